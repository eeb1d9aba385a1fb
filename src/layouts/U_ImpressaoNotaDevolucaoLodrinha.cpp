#include "layouts/U_ImpressaoNotaDevolucaoLodrinha.h"

#include "db/Query.h"

namespace layout {
namespace {

// The customer's code, "- " and its name; the tax number as stored, without its mask.
void clienteLodrinha(ClienteImpresso &c)
{
    c.nome = c.cabecalho->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString() + QStringLiteral("- ") + c.nome;
    c.documento = c.cabecalho->FieldByName(QStringLiteral("CGC_CLIENTE"))->AsString();
}

}  // namespace

FormularioDevolucao FormularioDevolucaoLodrinha()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoLodrinha");
    f.linhas = 68;
    // The map reaches column 137 (the rate at 133, five wide): the page is that wide.
    f.colunas = 137;
    f.lpp = TLpp::Oito;
    f.fonte = TFonteTamanho::S17cpp;
    f.preparo = Preparo::S2;
    f.numeracao = Numeracao::Sempre;
    f.pulaMilhao = true;
    f.guardaNotaEntrada = true;
    f.capacidade = 0;
    f.semHora = f.semTipoNota = f.semSubstituicao = true;
    f.observacaoDevolucao = f.volumesZero = f.propriedadeDaNota = true;

    f.formatoNumero = FormatoNumero::SeisUltimos;
    f.numeroExpandido = false;
    f.textoMarca = QStringLiteral("X");
    f.marca = {3, 112};
    f.numero = {3, 130};
    f.natureza = {8, 24};
    f.corteNatureza = 25;
    f.operacao = {8, 50};
    f.nome_ = {11, 24};
    f.ajusteCliente = clienteLodrinha;
    f.documento = {11, 101};
    f.emissao = {11, 126};
    f.endereco = {13, 24};
    f.bairro = {13, 81};
    f.cep = {13, 109};
    f.cepContinuacao = true;
    f.entrada = {13, 126};
    f.cidade = {15, 24};
    f.fone = {15, 75};
    f.uf = {15, 92};
    f.inscricao = {15, 102};
    f.horaDaEntrada = {15, 126};

    f.linhaItens = 18;
    f.soProdutos = f.totalPorQuantidade = f.ordemItem = true;
    f.formatoCodigo = QStringLiteral("######");
    f.cCod = 24, f.cDesc = 33, f.cCst = 89, f.cQtd = 95, f.cUnit = 107, f.cTotal = 122, f.cAliq = 133;
    f.corteDescricao = 25;
    f.formatoQtd = QStringLiteral("##0.000#");
    f.largQtd = 10;
    f.largTotal = 11;
    f.largAliquota = 5;
    f.cObsItem = 33, f.pedacoObsItem = 80;
    f.adicionalFixo = {36, 33, {80, 80, 80}};

    // Substitution and IPI print "0,00"; the other-expenses place stays empty.
    f.linhaTotais1 = 41, f.linhaTotais2 = 43;
    ColunasTotais(f, {24, 41, 72, 94, 105}, {24, 52, 0, 94, 105});
    f.largTotais1 = {15, 15, 0, 0, 21};
    f.largTotais2 = {15, 0, 0, 0, 21};
    f.ipiZero = true;
    f.transp = {46, 24}, f.tipoFrete = {46, 91}, f.ufTransp = {46, 109}, f.cgcTransp = {46, 114};
    f.endTransp = {48, 24}, f.cidTransp = {48, 81};
    f.volumes = {50, 30}, f.especie = {50, 46}, f.bruto = {50, 102}, f.liquido = {50, 119};
    f.postoFiscal = {53, 78};
    f.chavePostoFiscal = QStringLiteral("lodrinha/posto_fiscal");
    f.numeroInferior = {64, 124};

    // 19 counted lines on the first sheet, 18 once a total was brought forward; the count of
    // sheets is the counted lines by 20, and a return that needs one sheet never breaks.
    Continuacao &c = f.folhas;
    c.porFolha = 19;
    c.divisorFolhas = 20;
    c.folhasPorLinhas = true;
    c.descontaTransporte = true;
    c.quebraNoUltimo = true;
    c.limitaFolhas = true;
    c.linhaRetomada = 18;
    c.aTransportar = {32, QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("##,###,##0.00")};
    c.deTransporte = {32, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,###,##0.00")};
    const QString k6 = QStringLiteral("******");
    Preenche(c, 41, k6, {24, 52, 72, 94, 114});
    Preenche(c, 43, k6, {24, 52, 94, 114});
    Preenche(c, 46, QString(16, QLatin1Char('*')), {24});
    Preenche(c, 46, QStringLiteral("***"), {109});
    Preenche(c, 46, QStringLiteral("********"), {114});
    Preenche(c, 48, QString(16, QLatin1Char('*')), {24});
    Preenche(c, 48, QStringLiteral("*******"), {81});
    Preenche(c, 48, QStringLiteral("*********"), {114});
    Preenche(c, 50, QStringLiteral("***"), {30});
    Preenche(c, 50, QStringLiteral("*****"), {46});
    Preenche(c, 50, QStringLiteral("DIVERSAS"), {64});
    Preenche(c, 50, QStringLiteral("*******"), {102, 119});
    return f;
}

// The first form with the outgoing item's IPI rate and value, the columns from the tax situation
// on moved to make room, two-digit rate fields.
FormularioDevolucao FormularioDevolucaoLodrinhaNovo()
{
    FormularioDevolucao f = FormularioDevolucaoLodrinha();
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoLodrinhaNovo");
    f.cCst = 80, f.cQtd = 88, f.cUnit = 96, f.cTotal = 111, f.cAliq = 123, f.cAliqIpi = 127, f.cValorIpi = 129;
    f.largAliquota = 3;
    f.largAliquotaIpi = 3;
    f.ipiDoItemSaida = true;
    f.formatoValorIpi = QStringLiteral("###,##0.00");
    f.largValorIpi = 9;
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoLodrinha(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoLodrinha());
}

void ImpressaoNotaDevolucaoLodrinhaNovo(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoLodrinhaNovo());
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_lodrinha, ImpressaoNotaDevolucaoLodrinha)
NOVRA_LEIAUTE_EXPORTADO(ex_ImpressaoNotaDevolucaoLodrinhaNovo, ImpressaoNotaDevolucaoLodrinhaNovo)
