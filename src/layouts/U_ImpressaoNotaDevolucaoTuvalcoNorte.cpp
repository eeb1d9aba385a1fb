/*
 * Builds the return-invoice layouts of Tuvalco Norte and Quorvela. comum supplies the settings
 * they share, and each form then sets its own page size, item area, totals, transport block and
 * summary. In both, the item area runs right up to the fixed text and the summary right up to the
 * lower number, so a row limit cannot be raised alone. The wrappers give the finished layout to
 * ImprimeNotasDevolucao.
 */
#include "layouts/U_ImpressaoNotaDevolucaoTuvalcoNorte.h"

namespace layout {
namespace {
// What the sister forms share: the print dialog, the numbering, the header without time, kind or
// volumes counted, the products only by returned item and the plain number in the expanded font.
FormularioDevolucao comum(const QString &nome)
{
    FormularioDevolucao f;
    f.nome = nome;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S20cpp;
    f.preparo = Preparo::S4;
    f.numeracao = Numeracao::N2;
    f.guardaNotaEntrada = true;
    f.capacidade = 0;
    f.semHora = f.semTipoNota = true;
    f.observacaoDevolucao = f.volumesZero = true;
    f.soProdutos = f.ordemItem = true;
    f.formatoNumero = FormatoNumero::Digitos;
    // From column 11 on Tuvalco Norte's form, 53 characters end at 63, well before cCst at 86.
    f.corteDescricao = 53;
    f.largPeso = 12;
    f.formatoPeso = QStringLiteral("###.000");
    f.largPesoVolumes = 0;
    return f;
}
}  // namespace

FormularioDevolucao FormularioDevolucaoTuvalcoNorte()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoTuvalcoNorte"));
    f.linhas = 66;
    f.colunas = 166;
    // Set here and not in comum, because Quorvela's form prints the substitution figures.
    f.semSubstituicao = true;
    f.marca = {2, 101};
    f.numero = {2, 145};
    f.natureza = {7, 2};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {7, 51};
    f.nome_ = {10, 2};
    f.documento = {10, 110};
    f.emissao = {10, 145};
    f.endereco = {12, 2};
    f.bairro = {12, 90};
    f.cep = {12, 123};
    f.entrada = {12, 145};
    f.cidade = {14, 2};
    f.fone = {14, 64};
    f.uf = {14, 94};
    f.inscricao = {14, 110};
    // Item area lines 22 to 35.
    f.linhaItens = 21;
    f.limiteItens = 14;
    f.cCod = 2, f.cDesc = 11, f.cCst = 86, f.cUn = 91, f.cQtd = 97, f.cPeso = 105, f.cUnit = 117, f.cTotal = 138, f.cAliq = 157;
    f.adicionalFixo = {36, 11, {150, 300}};
    f.linhaTotais1 = 40, f.linhaTotais2 = 42;
    ColunasTotais(f, {12, 44, 80, 110, 138}, {12, 44, 80, 110, 138});
    f.transp = {45, 4}, f.tipoFrete = {45, 94}, f.placa = {45, 103}, f.cgcTransp = {45, 128};
    f.endTransp = {47, 4}, f.cidTransp = {47, 82}, f.ufTransp = {47, 120}, f.ieTransp = {47, 128};
    f.volumes = {49, 15}, f.especie = {49, 34}, f.bruto = {49, 116}, f.liquido = {49, 142};
    // Summary lines 53 to 60.
    f.resumo.cabecalho = {52, 4};
    f.resumo.colunas = {4, 13, 26, 51, 68};
    f.resumo.limite = 8;
    f.numeroInferior = {61, 142};
    return f;
}

// Tuvalco Norte's form on a longer and wider sheet, with the substitution figures, in the
// component's preview; a return whose entry note is cancelled is written back too.
FormularioDevolucao FormularioDevolucaoQuorvela()
{
    FormularioDevolucao f = comum(QStringLiteral("ImpressaoNotaDevolucaoQuorvela"));
    f.linhas = 72;
    f.colunas = 170;
    f.preview = true;
    f.gravaNotaCancelada = true;
    f.numero = {7, 144};
    f.marca = {8, 119};
    f.natureza = {14, 8};
    f.operacao = {14, 52};
    f.nome_ = {17, 9};
    f.documento = {17, 115};
    f.emissao = {17, 150};
    f.endereco = {19, 9};
    f.bairro = {19, 89};
    f.cep = {19, 128};
    f.entrada = {19, 150};
    f.cidade = {21, 9};
    f.fone = {21, 70};
    f.uf = {21, 98};
    f.inscricao = {21, 120};
    // Item area lines 28 to 40; no product code.
    f.linhaItens = 27;
    f.limiteItens = 13;
    // The weight comes before cCst here, while Tuvalco Norte's form has it after the quantity.
    f.cDesc = 18, f.cPeso = 70, f.cCst = 91, f.cUn = 97, f.cQtd = 100, f.cUnit = 108, f.cTotal = 135, f.cAliq = 156;
    f.formatoAliquota = QStringLiteral("##0.00");
    f.adicionalFixo = {41, 9, {150, 300}};
    f.linhaTotais1 = 45, f.linhaTotais2 = 47;
    ColunasTotais(f, {26, 60, 90, 120, 148}, {26, 60, 90, 120, 148});
    f.transp = {50, 9}, f.tipoFrete = {50, 92}, f.placa = {50, 103}, f.cgcTransp = {50, 138};
    f.endTransp = {52, 9}, f.cidTransp = {52, 79}, f.ufTransp = {52, 122}, f.ieTransp = {52, 138};
    f.volumes = {54, 20}, f.especie = {54, 34}, f.bruto = {54, 130}, f.liquido = {54, 152};
    // Summary lines 58 to 67.
    f.resumo.cabecalho = {57, 10};
    f.resumo.colunas = {10, 19, 32, 57, 74};
    f.resumo.limite = 10;
    f.numeroInferior = {68, 107};
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoTuvalcoNorte(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoTuvalcoNorte());
}

void ImpressaoNotaDevolucaoQuorvela(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoQuorvela());
}

// Both exported names are lower case throughout, with tuvalconorte as one word, and must stay
// equal to the header's declarations.
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_tuvalconorte, ImpressaoNotaDevolucaoTuvalcoNorte)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_quorvela, ImpressaoNotaDevolucaoQuorvela)
