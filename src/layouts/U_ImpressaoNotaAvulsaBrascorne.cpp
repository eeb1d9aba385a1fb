#include "layouts/U_ImpressaoNotaAvulsaBrascorne.h"

#include "layouts/U_ImpressaoNotaAvulsaZelmor.h"

#include <algorithm>

namespace layout {

FormularioAvulso FormularioAvulsoBrascorne()
{
    FormularioAvulso f;
    f.tag = QStringLiteral("BRASCORNE");
    f.linhas = 72;
    f.colunas = 83;
    f.lpp = TLpp::Seis;
    f.pitch = TFonteTamanho::S10cpp;
    f.spooler = true;
    f.preview = true;
    f.confirmacao = Confirmacao::Setup;
    f.impressaoNumero = ImpressaoNumero::Expandido;
    f.marca = {6, 52};
    f.numero = {6, 70};
    f.documento = {14, 53};
    f.emissao = {14, 73};
    f.cep = {16, 62};
    f.saida = {16, 73};
    f.cidade = {18, 2};
    f.uf = {18, 49};
    f.inscricao = {18, 53};
    f.horaContinuacao = {18, 74};
    f.itens = Itens::ProdutosServicos;
    f.linhaItens = 25;
    f.linhaItensContinuacao = 25;
    f.linhaServicos = 39;
    f.limiteProdutos = 10;
    f.limiteServicos = 5;
    f.mascaras = FormularioZelmor().mascaras;  // the same boxes at the same places
    f.numeroRodape = {69, 71};
    f.transportarProduto = {0, 28};
    f.deTransporteProduto = {25, 8};
    f.deTransporteServico = {39, 2};
    f.valorIss = {42, 70};
    f.totalServicos = {44, 70};
    f.totais[BaseIcms] = {47, 3};
    f.totais[ValorIcms] = {47, 20};
    f.totais[Frete] = {49, 3};
    f.totais[Despesas] = {49, 36};
    f.totais[Ipi] = {49, 50};
    f.totais[TotalNota] = {49, 70};
    for (int t : {BaseIcms, ValorIcms, Frete, Despesas, Ipi, TotalNota})
        f.larguraTotais[t] = 10;
    f.freteSoFob = false;
    f.enderecoTranspComNumero = true;
    const Pos transporte[NTransporte] = {{52, 2}, {52, 50}, {52, 53}, {}, {54, 2}, {54, 44}, {54, 62}, {54, 66}, {56, 6}, {56, 19}, {56, 56}, {56, 70}};
    std::copy(transporte, transporte + NTransporte, f.transporte);
    f.placaComp12 = true;
    f.formatoPeso = QStringLiteral("###.00");
    f.larguraPeso = 10;

    BlocosAvulsos b;
    b.pedacoOrcamento = 27;
    b.fonteProduto = b.fonteServico = TFonte::comp12;
    b.cod = 2, b.larguraCod = 5;
    b.desc = 8, b.primeiroPedaco = 27, b.pedaco = 32, b.pecas = 6;
    b.cfop = 31, b.corteCfop = 25;
    b.clas = 36, b.cst = 40, b.un = 44;
    b.qtd = {46, QStringLiteral("00#.###"), 7};
    b.unit = {55, QStringLiteral("###,###,##0.00"), 9};
    b.total = {65, QStringLiteral("###,###,##0.00"), 10};
    b.icms = {76, QStringLiteral("#0"), 0};
    b.colServico = 8, b.pedacoServico = 27;
    b.linhaTitulos = 21;
    b.colunasTitulos = {{8, 19}, {34, 45}, {60, 71}};
    b.camposCabecalho = {{BlocosAvulsos::Campo::Natureza, {11, 2}, TFonte::comp17, 40},
                         {BlocosAvulsos::Campo::Operacao, {11, 28}, TFonte::comp20},
                         {BlocosAvulsos::Campo::Nome, {14, 2}, TFonte::comp17, 94},
                         {BlocosAvulsos::Campo::Endereco, {16, 2}, TFonte::comp17, 77},
                         {BlocosAvulsos::Campo::Bairro, {16, 49}, TFonte::comp17, 23},
                         {BlocosAvulsos::Campo::Fone, {18, 38}, TFonte::comp17}};
    b.obsFixa = {36, 2};
    b.pedacoObsFixa = 95, b.pecasObsFixa = 2;
    b.linhaAreaAdicional = 59;
    b.ultimaLinhaObs = 68;  // the area ends above the foot
    b.totalProdutosItens = {47, 70};
    b.cnpjTransportadora = {52, 65};
    b.marcaVolumes = {56, 33};
    b.peNome = {69, 24};
    b.fontePeNome = TFonte::comp17;
    b.peTotal = {69, 57};
    b.peNumero = {69, 71};
    b.estiloPeNumero = ImpressaoNumero::Expandido;
    b.botao = BlocosAvulsos::Botao::InativoNaPrevia;
    b.gravaSoSemPrevia = true;
    f.blocos = b;
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaBrascorne(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoBrascorne()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_brascorne, ImpressaoNotaAvulsaBrascorne)
