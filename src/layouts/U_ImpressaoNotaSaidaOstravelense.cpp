#include "layouts/U_ImpressaoNotaSaidaOstravelense.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

#include <algorithm>

using namespace layout;

namespace {

Formulario ostravelense()
{
    Formulario f{};
    f.tag = QStringLiteral("4492");
    f.linhas = 66;
    f.colunas = 166;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S12cpp;
    f.umTrabalho = true;
    f.larguraQuebra = 61;
    // Fourteen rows would reach the first observation line.
    f.maxItens = 13;
    f.metodoItens = QStringLiteral("METODO_J");
    f.atualizaSemSerie = true;
    // Header.
    f.marca = {2, 61};
    f.numero = {2, 88};
    f.numeroExpandido = false;
    f.natureza = {7, 2};
    f.corteNatureza = 28;
    f.operacao = {7, 31};
    f.operacaoComPonto = false;
    f.campoNome = QStringLiteral("NOME_ENTIDADE_CLIENTE");
    f.nome = {10, 2}, f.documento = {10, 62}, f.emissao = {10, 86};
    f.documentoPorJuridica = true;
    f.endereco = {12, 2}, f.bairro = {12, 53}, f.cep = {12, 73}, f.saida = {12, 86};
    f.cidade = {14, 2}, f.fone = {14, 37}, f.uf = {14, 57}, f.inscricao = {14, 62};
    f.inscricaoFormatada = true;
    f.selo = {15, 10};
    // Items: code, description, tax situation, unit, quantity, weight, unit price, total, rate.
    f.linhaItem = 23;
    f.colItem.cod = 1, f.colItem.desc = 7, f.colItem.cst = 51, f.colItem.un = 55, f.colItem.qtd = 57;
    f.colItem.peso = 65, f.colItem.unit = 72, f.colItem.total = 83, f.colItem.aliq = 94;
    f.colObsRodada = 11;
    // Totals, carrier, volumes, order.
    f.observacoesNota = {38, 40};
    f.linhaTotais1 = 40;
    f.linhaTotais2 = 42;
    const int t[5] = {14, 30, 55, 70, 82};
    std::copy(t, t + 5, f.tCol);
    f.transp = {45, 2}, f.tipoFrete = {45, 57}, f.placa = {45, 59}, f.cgcTransp = {45, 75};
    f.endTransp = {47, 2}, f.cidTransp = {47, 48}, f.ufTransp = {47, 70}, f.ieTransp = {47, 75};
    f.volumes = {49, 10}, f.especie = {49, 20}, f.bruto = {49, 67}, f.liquido = {49, 84};
    f.pedido = {51, 20};
    // Closing block from line 52.
    f.linhaResumo = 52;
    const int r[5] = {2, 11, 24, 49, 66};
    std::copy(r, r + 5, f.rCol);
    const int rs[4] = {2, 10, 25, 39};
    std::copy(rs, rs + 4, f.rColSemFrete);
    f.largObs = 22;
    f.colServico = 5;
    const int fc[4] = {2, 31, 57, 66};
    std::copy(fc, fc + 4, f.fCol);
    // Receipt line.
    f.numeroCanhotoNormal = {61, 86};
    f.rodapeNome = {63, 20};
    f.rodapeValor = {63, 75};
    return f;
}

}  // namespace

void ImpressaoNotaSaidaOstravelense(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, ostravelense()); }

NOVRA_EXPORT void ex_impressao_nota_saida_ostravelense(void *F) { ImpressaoNotaSaidaOstravelense(static_cast<TF_Nota_Faturada **>(F)); }
