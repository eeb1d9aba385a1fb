/*
 * Describes one invoice form as data and hands it to the shared printing routine. The builder
 * fills a Formulario, mostly through its folhas part, with the positions, fonts and limits for the
 * header, the rows, a page that continues and the last page. The entry points build a fresh
 * description for each call, so no setting carries over from one run to the next.
 */
#include "layouts/U_ImpressaoNotaSaidaBrascorne.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

using namespace layout;

namespace {

Formulario brascorne()
{
    Formulario f{};
    f.tag = QStringLiteral("6197");
    f.linhas = 72;
    f.colunas = 83;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S10cpp;
    // A reference, so that what is set through c lands in the f that is returned; a copy would
    // lose it.
    FolhasSaida &c = f.folhas;
    c.capacidade = 11;
    c.linhaItens = 24;
    c.portaPorTipo = true;
    // Header.
    c.marca = {6, 52};
    c.numero = {6, 70, TFonte::expandido};
    c.natureza = {11, 2, TFonte::comp17};
    c.operacao = {11, 28, TFonte::comp20};
    c.nome = {14, 2, TFonte::comp17}, c.corteNome = 94;
    c.documento = {14, 53}, c.emissao = {14, 73};
    // At 17 characters per inch, 77 characters take about 45 of the form's 10-per-inch columns, so
    // the address ends near column 47, before the district at 49.
    c.endereco = {16, 2, TFonte::comp17}, c.corteEndereco = 77;
    c.bairro = {16, 49, TFonte::comp17}, c.corteBairro = 23;
    c.cep = {16, 62}, c.saida = {16, 73};
    c.cidade = {18, 2}, c.fone = {18, 38, TFonte::comp17}, c.uf = {18, 49}, c.inscricao = {18, 53};
    c.hora = {18, 74};
    c.selo = {19, 14};
    // Installments, three to a line: date and amount columns.
    c.linhaParcelas = 21;
    c.parcelas = {{8, 19}, {34, 45}, {60, 71}};
    // Rows.
    c.fonteLinha = TFonte::comp12;
    c.cCod = 2, c.cDesc = 8, c.cNat = 31, c.cClas = 36, c.cCst = 40, c.cUn = 44, c.cPesoOuQtd = 45, c.cUnit = 55, c.cTotal = 65, c.cAliq = 76;
    c.descricaoKg = true;
    c.texto = {0, 2, TFonte::comp17};
    c.cDescricaoLacre = 8, c.cDescricaoOutras = 8, c.cValorTexto = 65;
    // A page that continues.
    c.legalContinua = {37, 8, TFonte::comp12};
    Mascaras(c.asteriscos, {47, 49}, {2, 20, 36, 50, 67}, 10);
    Mascaras(c.asteriscos, {{52, 2, 20}, {52, 53, 10}, {52, 63, 2}, {52, 67, 10}, {54, 2, 20}, {54, 44, 20}, {54, 63, 2}, {54, 67, 10}, {56, 2, 2}});
    Mascaras(c.asteriscos, {56}, {15, 33, 44, 57, 71}, 10);
    c.folha = {65, 13};
    // With 1 and 3 in the markers, a continuing page reads "Folha 1 / 3 - Continua...".
    c.folhaContinua = QStringLiteral("Folha %1 / %2 - Continua...");
    c.folhaFinal = QStringLiteral("Folha %1 / %2");
    c.rodapeNome = {69, 24, TFonte::comp17};
    c.rodapeValor = {69, 57};
    c.rodapeNumero = {69, 71, TFonte::expandido};
    // The last page.
    c.legal = {37, 8};
    c.base = {47, 3}, c.icms = {47, 20}, c.produtos = {47, 70};
    c.frete = {49, 3}, c.despesas = {49, 36}, c.ipi = {49, 50}, c.total = {49, 70};
    c.transp = {52, 2}, c.tipoFrete = {52, 50}, c.placa = {52, 53, TFonte::comp12}, c.cgcTransp = {52, 65};
    c.endTransp = {54, 2}, c.cidTransp = {54, 44}, c.ufTransp = {54, 63}, c.ieTransp = {54, 66};
    c.volumes = {56, 6}, c.especie = {56, 19}, c.marcaVol = {56, 33}, c.bruto = {56, 56}, c.liquido = {56, 70};
    c.vendedor = {57, 13, TFonte::comp17};
    c.pedido = {58, 7, TFonte::comp17}, c.representante = {58, 28, TFonte::comp17};
    c.sequencia = {58, 35};
    c.textosIcms = true;
    c.linhaIcms = 59;
    Colunas(c.icmsCol, {2, 15, 27, 40});
    c.observacoes = true;
    // Three pieces of 70, 210 characters in all, set on f itself and not on its folhas part.
    for (int i = 0; i < 3; ++i)
        f.obsPedaco[i] = 70, f.obsColuna[i] = 2;
    f.fonteObs = TFonte::comp17;
    c.clCol = {2, 18, 34, 50};
    c.fonteClass = TFonte::comp17;
    // Eight entries over the four columns above come to two lines.
    c.maxClass = 8;
    return f;
}

}  // namespace

void ImpressaoNotaSaidaBrascorne(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, brascorne()); }

// The cast back from void is unchecked: the caller must pass the address of a TF_Nota_Faturada
// pointer, which is then dereferenced.
NOVRA_EXPORT void ex_impressao_nota_saida_brascorne(void *F) { ImpressaoNotaSaidaBrascorne(static_cast<TF_Nota_Faturada **>(F)); }
