#include "layouts/U_ImpressaoNotaDevolucaoVescadura.h"

#include "db/Query.h"
#include "module/U_NOVRA.h"

namespace layout {
namespace {

// The return printed, and each movement its items' batches came back on carrying its number.
void marcaLotesVescadura(const QString &marcaSql, double id, double numero)
{
    auto w = NovaConsulta(QStringLiteral(" UPDATE %1novra_ven.devolucao_cliente \n"
                                         "    SET situacao = 'I' \n"
                                         "  WHERE id_devolucao_cliente = :id_devolucao_cliente")
                              .arg(marcaSql));
    w->ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsFloat(id);
    w->ExecSQL();
    auto m = NovaConsulta(QStringLiteral(
        " UPDATE novra_ven.conta_corrente_produto \n"
        "    SET documento = :nota \n"
        "  WHERE sequencial_conta_corrente IN (SELECT %1l.sequencial_conta_corrente \n"
        "                                        FROM novra_ven.devolucao_cliente_item_lote l \n"
        "                                        JOIN novra_ven.devolucao_cliente_item i ON i.id_devolucao_cliente_item = l.id_devolucao_cliente_item \n"
        "                                        JOIN novra_ven.devolucao_cliente_nota d ON d.id_devolucao_cliente_nota = i.id_devolucao_cliente_nota \n"
        "                                       WHERE d.id_devolucao_cliente = :id_devolucao_cliente)")
                              .arg(marcaSql));
    m->ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    m->ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsFloat(id);
    m->ExecSQL();
}

}  // namespace

FormularioDevolucao FormularioDevolucaoVescadura()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoVescadura");
    f.tag = QStringLiteral("PRG #6470");
    f.linhas = 66;
    f.colunas = 140;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S12cpp;
    f.preparo = Preparo::S3;
    // The next number under the lock while the configuration does not control the form, skipping
    // one that ends in six zeros; a return of kind 'T' keeps its entry note's.
    f.numeracao = Numeracao::N2;
    f.guardaNotaEntrada = true;
    f.pulaMilhao = true;
    f.tipoTSemNumero = true;
    f.marcaLotes = marcaLotesVescadura;
    f.capacidade = 0;
    f.semHora = f.semSubstituicao = f.semDespesas = true;
    f.observacaoDevolucao = f.clienteSemEntidade = f.volumesDasNotas = f.ordemNotaEntrada = true;
    f.itensLotes = f.propriedadeReferida = true;

    f.marca = {2, 75};
    f.natureza = {7, 2};
    f.corteNatureza = 25;
    f.operacao = {7, 34};
    f.nome_ = {10, 2};
    f.documento = {10, 64};
    f.emissao = {10, 87};
    f.endereco = {12, 2};
    f.bairro = {12, 48};
    f.cep = {12, 73};
    f.entrada = {12, 87};
    f.cidade = {14, 2};
    f.uf = {14, 60};
    f.inscricao = {14, 64};

    f.linhaItens = 21;
    f.linhasPorFolha = 15;
    f.cCod = 2, f.cDesc = 8, f.cCst = 48, f.cUn = 53, f.cQtd = 53, f.cUnit = 65, f.cTotal = 79, f.cAliq = 94;
    f.corteDescricao = 39;
    f.formatoQtd = QStringLiteral("##0.000#");
    f.largQtd = 10;
    f.largTotal = 11;
    f.cObsProduto = 8, f.cObsLinha = 2;
    f.adicionalFixo = {36, 2, {60, 60, 60}};
    f.adicionalFixoLivre = true;
    f.fonteAdicionalFixo = TFonte::comp17;
    f.registro = {40, 78};
    f.chaveRegistro = QStringLiteral("vescadura/inscricao");

    // Substitution, insurance and other expenses print "0,00".
    f.linhaTotais1 = 42, f.linhaTotais2 = 44;
    ColunasTotais(f, {8, 24, 50, 70, 82}, {8, 24, 50, 70, 82});
    f.transp = {47, 4}, f.tipoFrete = {47, 58}, f.placa = {47, 60}, f.cgcTransp = {47, 75};
    f.fontePlaca = TFonte::normal;
    f.endTransp = {49, 4}, f.cidTransp = {49, 48}, f.ufTransp = {49, 71}, f.ieTransp = {49, 75};
    f.volumes = {51, 10}, f.especie = {51, 20}, f.bruto = {51, 72}, f.liquido = {51, 85};
    f.declaracao = {53, 2};

    // The number at the foot: "000000" on the last sheet, its last six digits on the others.
    f.numeroExpandido = false;
    f.formatoNumero = FormatoNumero::SeisUltimos;
    f.numeroFinal = {61, 5};
    f.numeroContinuacao = {63, 5};

    Continuacao &c = f.folhas;
    c.aTransportar = {28, QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("##,###,##0.00")};
    c.deTransporte = {1, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,###,##0.00")};
    c.retomada = Retomada::TotalNaoZero;
    const QString k6 = QStringLiteral("******");
    Preenche(c, 42, k6, {8, 24, 50, 70, 82});
    Preenche(c, 44, k6, {8, 24, 50, 70, 82});
    Preenche(c, 47, QString(16, QLatin1Char('*')), {4});
    Preenche(c, 47, QStringLiteral("***"), {58});
    Preenche(c, 47, QStringLiteral("********"), {60});
    Preenche(c, 47, QStringLiteral("***"), {75});
    Preenche(c, 49, QString(16, QLatin1Char('*')), {4, 48});
    Preenche(c, 49, QStringLiteral("***"), {71});
    Preenche(c, 49, QStringLiteral("*********"), {75});
    Preenche(c, 51, QStringLiteral("***"), {10});
    Preenche(c, 51, QStringLiteral("*****"), {20});
    Preenche(c, 51, QStringLiteral("*******"), {72, 85});
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoVescadura(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoVescadura());
}

NOVRA_EXPORT void ex_impressao_nota_devolucao_vescadura(void *tela, void *impressora)
{
    ImpressaoNotaDevolucaoVescadura(tela, static_cast<TRDprint *>(impressora));
}
