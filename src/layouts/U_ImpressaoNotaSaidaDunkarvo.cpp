/*
 * Describes one invoice form as data and passes it to the shared printing routine. Page size,
 * pitch and tag are set on the Formulario, while positions, row limits and masks go into its
 * folhas part. Each call builds its own description.
 */
#include "layouts/U_ImpressaoNotaSaidaDunkarvo.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

using namespace layout;

namespace {

Formulario dunkarvo()
{
    Formulario f{};
    f.tag = QStringLiteral("6197");
    // 96 lines at eight per inch make a page 12 inches high.
    f.linhas = 96;
    f.colunas = 175;
    f.lpp = TLpp::Oito;
    f.fonte = TFonteTamanho::S20cpp;
    FolhasSaida &c = f.folhas;
    c.capacidade = 20;
    c.linhaItens = 31;
    c.itensGeral = true;
    c.parametrosSoComPaginas = true;
    // Header, the time on every page.
    c.marca = {4, 110};
    c.numero = {4, 155};
    c.natureza = {11, 2};
    c.operacao = {11, 62};
    c.nome = {15, 2}, c.documento = {15, 110}, c.emissao = {15, 151};
    c.documentoExterior = QStringLiteral("00.000.000/0000-0        0");
    c.endereco = {17, 2}, c.bairro = {17, 90}, c.cep = {17, 130}, c.saida = {17, 151};
    c.cidade = {20, 2}, c.fone = {20, 75}, c.uf = {20, 103}, c.inscricao = {20, 115};
    c.hora = {20, 152};
    c.horaTodasPaginas = true;
    // Installments, two to a line: date and amount columns.
    c.linhaParcelas = 25;
    c.parcelas = {{90, 52}, {149, 120}};
    // Rows.
    c.cCod = 1, c.cDesc = 11, c.cClas = 87, c.cCst = 93, c.cUn = 100, c.cPeso = 69, c.cQtd = 103, c.cUnit = 122, c.cTotal = 145, c.cAliq = 160;
    c.texto = {0, 2, TFonte::comp20};
    c.cDescricaoLacre = 11, c.cDescricaoOutras = 2, c.cValorTexto = 65;
    // A page that continues.
    Mascaras(c.asteriscos, {60, 63}, {3, 40, 77, 115, 145}, 10);
    Mascaras(c.asteriscos, {{67, 3, 20}, {67, 89, 2}, {67, 105, 10}, {67, 124, 2}, {67, 135, 10}, {69, 3, 20}, {69, 75, 20}, {69, 124, 2}, {69, 135, 10}, {72, 3, 2}});
    Mascaras(c.asteriscos, {72}, {30, 45, 75, 105, 150}, 10);
    c.folha = {89, 153};
    // Both kinds of page share one text, so the last of three reads "3 / 3" with no word to set it
    // apart.
    c.folhaContinua = c.folhaFinal = QStringLiteral("%1 / %2");
    c.rodapeFantasia = {90, 80};
    c.rodapePlaca = {90, 132};
    c.rodapeNumero = {90, 151};
    // The last page.
    c.base = {60, 3}, c.icms = {60, 40}, c.produtos = {60, 145};
    c.frete = {63, 3}, c.despesas = {63, 40}, c.ipi = {63, 110}, c.total = {63, 145};
    c.transp = {67, 2}, c.tipoFrete = {67, 89}, c.placa = {67, 105}, c.cgcTransp = {67, 135};
    c.endTransp = {69, 2}, c.cidTransp = {69, 75}, c.ufTransp = {69, 124}, c.ieTransp = {69, 135};
    c.volumes = {72, 6}, c.especie = {72, 30}, c.marcaVol = {72, 50}, c.bruto = {72, 90}, c.liquido = {72, 150};
    c.linhaClass = 77;
    c.clCol = {2};
    c.maxClass = 8;
    return f;
}

}  // namespace

void ImpressaoNotaSaidaDunkarvo(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, dunkarvo()); }

NOVRA_EXPORT void ex_impressao_nota_saida_dunkarvo(void *F) { ImpressaoNotaSaidaDunkarvo(static_cast<TF_Nota_Faturada **>(F)); }
