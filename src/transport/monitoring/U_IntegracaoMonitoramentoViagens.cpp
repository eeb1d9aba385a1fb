/*
 * Drives the form that shows one load list and runs the provider chains for its trip monitoring,
 * with layouts "P", "T" and "X" each taking their own steps. FormShow must run first, since it
 * loads the company's parameters, picks the API id and opens the load list that the chains read. A
 * click goes through executaBotao, which locks the buttons, then to an Operacao method that
 * validates, authenticates and calls the provider steps in order. The steps share state through
 * form fields: vErro stops a chain, m_statusLido carries the state read by validation, and the
 * vJson fields feed the integration log. Results reach the user through the log pane, not through
 * return values.
 */
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/ComCtrls.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVBoxLayout>

TF_IntegracaoMonitoramentoViagens *F_IntegracaoMonitoramentoViagens = nullptr;

// A fixed RGB value can be built before the application object exists; corDestaque depends on the
// palette and is therefore a method.
const QColor TF_IntegracaoMonitoramentoViagens::corSucesso = QColor(0, 128, 0);

// The table is a function-local static, built on the first call, so code that registers operations
// during static initialisation finds it ready. It is returned by reference so that callers can add
// to it.
QHash<QString, OperacaoMonitoramento> &OperacoesMonitoramentoRegistradas()
{
    static QHash<QString, OperacaoMonitoramento> operacoes;
    return operacoes;
}

namespace {

// Shown when the API id column of the active layout is null, whichever of the three layouts it is.
const QString kMensagemApi = QStringLiteral(
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");

// Names a widget and hands back the same pointer with its concrete type, so that creation, naming
// and assignment fit in one expression.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The monitoring state of a load list: a number, 0 when empty (layout R's letters read as 0 too).
int estado(const QString &texto)
{
    // The ok flag separates a real number from text that fails to parse: " 3 " gives 3, while "R"
    // and "1.5" give 0.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    SetCaption(QStringLiteral("Integração Monitoramento de Viagens"));
    KeyPreview = true;
    resize(809, 468);
    setStyleSheet(QStringLiteral("TF_IntegracaoMonitoramentoViagens { background: white; }"));
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);

    restClient.ConnectTimeout = 30000;
    restClient.ReadTimeout = 30000;
    restClient.FollowRedirects = true;
    // This takes a copy: an operation registered after the form is created does not reach this
    // instance.
    Operacoes = OperacoesMonitoramentoRegistradas();

    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"), QStringLiteral(
        "SELECT layout_integracao, id_api_carga_pathfind, id_api_carga_trafegus, codigo_pgr_padrao, id_api_ravex, id_empresa_ravex,\n"
        "       id_embarcador_ravex\n"
        "  FROM novra_ven.parametros WHERE codigo_empresa = :codigo_empresa"));
    // Returns one row per order, with the load list columns repeated, so a load list without
    // orders comes back empty. The driver is left-joined and may be null. NVL turns a missing
    // route id into '0', which is why rota_monitoramento_pendente flags the null separately. Order
    // 12345 is padded to 000000000012345. Code that reads a single row gets the lowest order
    // number because of the ORDER BY.
    Q_Romaneio = NovaQuery(this, QStringLiteral("Q_Romaneio"), QStringLiteral(
        "SELECT NVL(R.ID_VIAGEM_TRAFEGUS, '0') id_viagem_trafegus, NVL(P.ROTA_MONITORAMENTO_ID, '0') rota_monitoramento_id,\n"
        "       LPAD(TO_CHAR(P.SEQUENCIAL_PEDIDO), 15, '0') sequencial_pedido, NVL(R.STATUS_MONITORAMENTO, '0') status_monitoramento,\n"
        "       R.SEQUENCIAL_ROMANEIO sequencial_romaneio,\n"
        "       CASE WHEN P.ROTA_MONITORAMENTO_ID IS NULL THEN 1 ELSE 0 END rota_monitoramento_pendente,\n"
        "       R.CODIGO_VEICULO codigo_veiculo, R.CODIGO_MOTORISTA codigo_motorista, REPLACE(R.PLACA_VEICULO, ' ', '') placa_veiculo,\n"
        "       DECODE(V.TIPO_RODADO, '00', 1, '03', 2, '01', 3, '04', 5, '05', 6, '02', 7, NULL) tipo_rodado,\n"
        "       EM.CNPJ_CPF cpf_cnpj_motorista, M.NOME nome, M.ID_ENTIDADE id_entidade_motorista, M.ID_MOTORISTA_TRAFEGUS id_motorista_trafegus,\n"
        "       R.POLYLINE_ROTEIRIZADOR polyline_roteirizador\n"
        "  FROM NOVRA_VEN.ROMANEIO R\n"
        "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "  JOIN NOVRA_FRO.EQUIPAMENTO V ON V.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = M.ID_ENTIDADE\n"
        " WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    // Validation reads the state through this small query at each click, so it does not depend on
    // the rows loaded when the form was shown.
    Q_ValidaStatusRomaneio = NovaQuery(this, QStringLiteral("Q_ValidaStatusRomaneio"), QStringLiteral(
        "SELECT NVL(STATUS_MONITORAMENTO, '0') status_monitoramento FROM NOVRA_VEN.ROMANEIO\n"
        " WHERE CODIGO_EMPRESA = :codigo_empresa AND SEQUENCIAL_ROMANEIO = :sequencial_romaneio"));
    // Lists the orders that lack a route id: here a returned row means a problem, and the first
    // one is named in the message.
    Q_ValidaRotaIdRomaneio = NovaQuery(this, QStringLiteral("Q_ValidaRotaIdRomaneio"), QStringLiteral(
        "SELECT P.ROTA_MONITORAMENTO_ID rota_monitoramento_id, P.SEQUENCIAL_PEDIDO sequencial_pedido FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        " WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND P.ROTA_MONITORAMENTO_ID IS NULL\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    // Works the other way round from the query above: it lists what is filled in, so an empty
    // result is the problem and one order with a POI is enough to pass.
    Q_ValidaRotaMonitoramentoPOI = NovaQuery(this, QStringLiteral("Q_ValidaRotaMonitoramentoPOI"), QStringLiteral(
        "SELECT DISTINCT P.ROTA_MONITORAMENTO_POI rota_monitoramento_poi, P.ROTA_MONITORAMENTO_ID rota_monitoramento_id FROM NOVRA_VEN.PEDIDO P\n"
        "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        " WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND P.ROTA_MONITORAMENTO_POI IS NOT NULL\n"
        " ORDER BY 2, 1"));
    // The left joins keep the load list's row even when carrier, driver or helpers are missing.
    // possui_entregador is 0 only when both helper codes are null, so a second helper alone still
    // counts.
    Q_BuscaAjudanteRomaneio = NovaQuery(this, QStringLiteral("Q_BuscaAjudanteRomaneio"), QStringLiteral(
        "SELECT T.RAZAO_SOCIAL razao_social, M.NOME motorista_nome,\n"
        "       A1.ID_ENTIDADE id_entidade_entregador, E1.CNPJ_CPF cpf_cnpj_entregador, A1.NOME entregador_nome,\n"
        "       A2.ID_ENTIDADE id_entidade_entregador2, E2.CNPJ_CPF cpf_cnpj_entregador2, A2.NOME entregador_nome2,\n"
        "       SUBSTR(NOVRA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) veiculo_descricao,\n"
        "       CASE WHEN R.CODIGO_ENTREGADOR IS NULL AND R.CODIGO_ENTREGADOR2 IS NULL THEN 0 ELSE 1 END possui_entregador\n"
        "  FROM NOVRA_VEN.ROMANEIO R\n"
        "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO A1 ON A1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE E1 ON E1.ID_ENTIDADE = A1.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO A2 ON A2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = A2.ID_ENTIDADE\n"
        " WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"));
    // Finds one resource of one API. The name is compared in upper case on both sides, so
    // "liberarViagem" matches whatever casing is stored. recurso joins the base URL and the
    // resource's path into the address that is called. The quoted alias keeps its mixed case in
    // Oracle.
    Q_ParametrosIntegracao = NovaQuery(this, QStringLiteral("Q_ParametrosIntegracao"), QStringLiteral(
        "SELECT A.ID_INTEGRACAO_API id_integracao_api, A.NOME integracao, TRIM(A.DOMINIO) operador, A.USUARIO usuario, A.SENHA senha,\n"
        "       TRIM(A.TOKEN) token, UPPER(R.NOME_RECURSO) nome_recurso, A.URL || R.STORED_PROCEDURE recurso,\n"
        "       R.ID_INTEGRACAO_RECURSO id_integracao_recurso,\n"
        "       TO_CHAR(TO_DATE(R.PONTEIRO_INTEGRACAO, 'dd/mm/yyyy hh24:mi:ss'), 'dd/mm/yyyy hh24:mi:ss') \"dataInicial\"\n"
        "  FROM NOVRA_MAT.INTEGRACAO_RECURSO R\n"
        "  JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
        " WHERE UPPER(R.NOME_RECURSO) = UPPER(:nome_recurso) AND A.ID_INTEGRACAO_API = :id_integracao_api"));
    // The validity is the stored pointer plus 120/1440 of a day, that is two hours: 08:30:00 gives
    // 10:30:00. The pointer must be text in the dd/mm/yyyy hh24:mi:ss format, or TO_DATE raises an
    // error.
    Q_ValidaToken = NovaQuery(this, QStringLiteral("Q_ValidaToken"), QStringLiteral(
        "SELECT A.NOME integracao, UPPER(R.NOME_RECURSO) nome_recurso, TRIM(A.TOKEN) token, R.PONTEIRO_INTEGRACAO ponteiro,\n"
        "       TO_CHAR(TO_DATE(R.PONTEIRO_INTEGRACAO, 'dd/mm/yyyy hh24:mi:ss') + 120 / 1440, 'dd/mm/yyyy hh24:mi:ss') validade_token,\n"
        "       R.FREQUENCIA frequencia\n"
        "  FROM NOVRA_MAT.INTEGRACAO_RECURSO R\n"
        "  JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
        " WHERE UPPER(R.NOME_RECURSO) = UPPER(:nome_recurso) AND A.ID_INTEGRACAO_API = :id_integracao_api"));

    // Top: the load list, its carrier and its plate.
    auto *topo = new QWidget(this);
    topo->setGeometry(0, 0, 809, 56);
    QFont negrito = font();
    negrito.setBold(true);
    auto dado = [&](const char *nome, int x, int largura) {
        auto *l = nomeado(new TLabel(topo), nome);
        l->setFont(negrito);
        l->setStyleSheet(QStringLiteral("color: navy;"));
        l->setGeometry(x, 18, largura, 20);
        return l;
    };
    lblRomaneio = nomeado(new TLabel(topo, QStringLiteral("Romaneio:")), "lblRomaneio");
    lblRomaneio->setGeometry(8, 18, 66, 20);
    txtRomaneio = dado("txtRomaneio", 76, 90);
    lblTransportador = nomeado(new TLabel(topo, QStringLiteral("Transportador:")), "lblTransportador");
    lblTransportador->setGeometry(180, 18, 88, 20);
    txtIdTransportador = dado("txtIdTransportador", 270, 60);
    txtTransportador = dado("txtTransportador", 334, 300);
    lblPlaca = nomeado(new TLabel(topo, QStringLiteral("Placa:")), "lblPlaca");
    lblPlaca->setGeometry(650, 18, 40, 20);
    txtPlaca = dado("txtPlaca", 692, 100);

    gbProgresso = nomeado(new TGroupBox(this, QStringLiteral(" Progresso ")), "gbProgresso");
    gbProgresso->setGeometry(8, 58, 793, 340);
    memoRetorno = nomeado(new TRichEdit(gbProgresso), "memoRetorno");
    memoRetorno->setReadOnly(true);
    memoRetorno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *l = new QVBoxLayout(gbProgresso);
    l->addWidget(memoRetorno);

    pnlOperacoes = nomeado(new TPanel(this), "pnlOperacoes");
    pnlOperacoes->Caption = QStringLiteral("Operações");
    pnlOperacoes->setGeometry(0, 404, 809, 64);
    // The last argument decides visibility; a hidden button is still created and named, so other
    // code can reach it.
    auto botao = [&](const char *nome, const QString &texto, int x, bool visivel) {
        auto *b = nomeado(new TButton(pnlOperacoes, texto), nome);
        b->setGeometry(x, 16, 75, 28);
        b->setVisible(visivel);
        return b;
    };
    btn_Envia = botao("btn_Envia", QStringLiteral("Envia"), 6, true);
    btnCorrige = botao("btnCorrige", QStringLiteral("Resolve"), 81, true);
    btnCancela = botao("btnCancela", QStringLiteral("Cancela"), 156, true);
    btnEnviaCarga = botao("btnEnviaCarga", QStringLiteral("Envia Carga"), 240, false);
    btnEnviaPedidos = botao("btnEnviaPedidos", QStringLiteral("Envia Pedidos"), 320, false);
    btnProcessaRetorno = botao("btnProcessaRetorno", QStringLiteral("Processa Retorno"), 400, false);
    btnCancelaRota = botao("btnCancelaRota", QStringLiteral("Cancelar Rotas"), 480, false);
    Button1 = botao("Button1", QStringLiteral("Button1"), 560, false);
    btn_Envia->OnClick = [this](QObject *) { btn_EnviaClick(); };
    btnCorrige->OnClick = [this](QObject *) { btnCorrigeClick(); };
    btnCancela->OnClick = [this](QObject *) { btnCancelaClick(); };
    // The routing screen's chains: that screen is the host's, so their buttons stay hidden here.
    btnEnviaCarga->OnClick = [this](QObject *) { btnEnviaCargaClick(); };
    btnEnviaPedidos->OnClick = [this](QObject *) { btnEnviaPedidosClick(); };
    btnProcessaRetorno->OnClick = [this](QObject *) { btnProcessaRetornoClick(); };
    btnCancelaRota->OnClick = [this](QObject *) { btnCancelaRotaClick(); };
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens()
{
    // The global is cleared only if it points to this instance, so destroying a second form does
    // not drop the reference to the first.
    if (F_IntegracaoMonitoramentoViagens == this)
        F_IntegracaoMonitoramentoViagens = nullptr;
}

// An empty string stands for parameters not opened, no row for the company, or a null column. It
// equals none of "P", "T" and "X", so no provider branch is taken.
QString TF_IntegracaoMonitoramentoViagens::Layout() const
{
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
        return QString();
    return Q_Parametros->FieldByName(QStringLiteral("layout_integracao"))->AsString();
}

void TF_IntegracaoMonitoramentoViagens::FormShow()
{
    TWaitCursor espera;
    // The workspace's own company: another company's layout and API keys never apply to it.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(vCodigoEmpresa);
    Q_Parametros->Open();
    const QString layout = Layout();
    // Without a parameters row the id is 0 instead of a read from an empty result.
    auto id = [&](const char *coluna) { return Q_Parametros->IsEmpty() ? 0 : Q_Parametros->FieldByName(QString::fromLatin1(coluna))->AsInteger(); };
    if (layout == QLatin1String("P"))
        vIdApi = id("id_api_carga_pathfind");
    else if (layout == QLatin1String("T"))
        vIdApi = id("id_api_carga_trafegus");
    else if (layout == QLatin1String("X"))
        vIdApi = id("id_api_ravex");
    // Layout "X" outside "Faturamento" stops here, with vIdApi already set but without opening the
    // load list or filling the labels.
    if (layout == QLatin1String("X") && vForm != QLatin1String("Faturamento"))
        return;
    // The helpers' query is opened only for layout "T", the one whose send chain looks up a
    // helper.
    for (TQuery *q : {Q_Romaneio, Q_BuscaAjudanteRomaneio}) {
        if (q == Q_BuscaAjudanteRomaneio && layout != QLatin1String("T"))
            continue;
        q->Close();
        q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(vCodigoEmpresa);
        q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(vSequencialRomaneio);
        q->Open();
    }
    mostraRomaneio();
}

// Fills the top labels from the current row of Q_Romaneio, or blanks them when there is none, so
// that no earlier load list stays on screen. The id shown is the driver's code for layout "P" and
// the driver's entity id for the others; the name is also the driver's.
void TF_IntegracaoMonitoramentoViagens::mostraRomaneio()
{
    const bool vazio = !Q_Romaneio->Active() || Q_Romaneio->IsEmpty();
    auto campo = [&](const char *nome) { return vazio ? QString() : Q_Romaneio->FieldByName(QString::fromLatin1(nome))->AsString(); };
    txtRomaneio->SetCaption(campo("sequencial_romaneio"));
    txtIdTransportador->SetCaption(campo(Layout() == QLatin1String("P") ? "codigo_motorista" : "id_entidade_motorista"));
    txtTransportador->SetCaption(campo("nome"));
    txtPlaca->SetCaption(campo("placa_veiculo"));
}

void TF_IntegracaoMonitoramentoViagens::FormKeyPress(QChar &key)
{
    if (key.unicode() == VK_ESCAPE) {
        // Clearing the key, which is passed by reference, marks Escape as consumed even when the
        // form stays open.
        key = QChar();
        if (btn_Envia->isEnabled())  // not while a chain runs
            Close();
    }
}

// The enabled state of btn_Envia doubles as the "chain running" flag read by executaBotao and
// FormKeyPress, so it must stay in this list. The hidden buttons are not disabled, but their
// clicks stop at the same check in executaBotao.
void TF_IntegracaoMonitoramentoViagens::travaBotoes(bool livre)
{
    for (TButton *b : {btn_Envia, btnCorrige, btnCancela})
        b->setEnabled(livre);
}

// The text given here becomes actionButton, and ValidaParametrizacao compares it with "Envia",
// "Resolve" and "Cancela". It is a key and not just a label: changing it in one place alone would
// switch off the state rules for that button.
void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick() { executaBotao(QStringLiteral("Envia"), &TF_IntegracaoMonitoramentoViagens::OperacaoEnvia); }
void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick() { executaBotao(QStringLiteral("Resolve"), &TF_IntegracaoMonitoramentoViagens::OperacaoResolve); }
void TF_IntegracaoMonitoramentoViagens::btnCancelaClick() { executaBotao(QStringLiteral("Cancela"), &TF_IntegracaoMonitoramentoViagens::OperacaoCancela); }
void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick()
{
    executaBotao(QStringLiteral("Envia Carga"), &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga);
}
void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick()
{
    executaBotao(QStringLiteral("Envia Pedido"), &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick()
{
    executaBotao(QStringLiteral("Processa Retorno"), &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno);
}
void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick()
{
    executaBotao(QStringLiteral("Cancelar Rotas"), &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas);
}

// Common frame for the buttons: refuses a second chain, confirms a cancellation, clears the shared
// fields, locks the buttons, runs the chain through the member pointer and turns exceptions into
// log entries. The chain's returned string is ignored.
void TF_IntegracaoMonitoramentoViagens::executaBotao(const QString &acao, QString (TF_IntegracaoMonitoramentoViagens::*cadeia)(double, const QString &))
{
    if (!btn_Envia->isEnabled())
        return;  // a chain is running: no second one on the shared client and fields
    // The question comes before any field is changed, so answering no leaves the form as it was.
    // The comparison is exact: "Cancelar Rotas" does not ask.
    if (acao == QLatin1String("Cancela")
        && MessageBox(QStringLiteral("Atenção! Confirma o cancelamento?!"), Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    actionButton = acao;
    // Cleared so that a failure early in this chain is not logged with the request, answer or
    // identifier of the previous one.
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    travaBotoes(false);
    // Records a failure twice: in the pane first, so the user sees it even if the database write
    // fails, and then in the integration log.
    auto registra = [this](const QString &mensagem) {
        vJsonRetorno = mensagem;
        exibirLog(vJsonRetorno, clr::clBlack);
        // The chain may have failed before any resource was looked up; the log entry then carries
        // an empty resource name.
        const QString recurso = Q_ParametrosIntegracao->Active() && !Q_ParametrosIntegracao->IsEmpty()
                                    ? Q_ParametrosIntegracao->FieldByName(QStringLiteral("nome_recurso"))->AsString()
                                    : QString();
        // A failure to write the log is only displayed. If it escaped from here, the buttons would
        // not be unlocked below.
        try {
            GravaLogIntegracao(recurso, 0, vIdentificador, vJsonRetorno, vJsonEnvio, TextoReal(vSequencialRomaneio), vStatusCode, vIdApi);
        } catch (const Exception &e) {
            exibirLog(e.Message(), clr::clRed);
        }
    };
    try {
        (this->*cadeia)(vIdApi, Layout());
    } catch (const Exception &e) {
        registra(e.Message());
    } catch (const std::exception &e) {
        registra(QString::fromLocal8Bit(e.what()));
    }
    // Reached after success and after either handler. A return added between the lock and this
    // line would leave the buttons disabled and Escape unable to close the form.
    travaBotoes(true);
}

// Checks whether the clicked action is allowed for the layout and the load list's state. Besides
// the result it leaves two things behind: the state in m_statusLido, which Resolve and Cancela use
// to choose their step, and vErro set on failure. It never resets vErro. Several rules can fail in
// one call, each with its own message.
bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(double AIdAPI, const QString &AIntegracao)
{
    Q_UNUSED(AIdAPI);
    Q_ValidaStatusRomaneio->Close();
    Q_ValidaStatusRomaneio->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(vCodigoEmpresa);
    Q_ValidaStatusRomaneio->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(vSequencialRomaneio);
    Q_ValidaStatusRomaneio->Open();
    // A load list that is not found counts as state 0, the same as one not sent yet.
    const int s = Q_ValidaStatusRomaneio->IsEmpty() ? 0 : estado(Q_ValidaStatusRomaneio->FieldByName(QStringLiteral("status_monitoramento"))->AsString());
    m_statusLido = s;
    const QString &a = actionButton;
    bool ok = true;
    // Logs in red and marks the failure without leaving the method, so the later rules are still
    // checked.
    auto falha = [&](const QString &texto) {
        exibirLog(texto, clr::clRed);
        vErro = true;
        ok = false;
    };
    auto nulo = [&](const char *coluna) { return Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(QString::fromLatin1(coluna))->IsNull(); };
    const bool p = AIntegracao == QLatin1String("P"), t = AIntegracao == QLatin1String("T"), x = AIntegracao == QLatin1String("X");
    // For "P", cancelling requires state 3: with state 2, "Cancela" is refused as not released.
    // The state is not examined here when the API id is missing.
    if (p) {
        if (nulo("id_api_carga_pathfind"))
            falha(kMensagemApi);
        else if (s != 3 && a == QLatin1String("Cancela"))
            falha(QStringLiteral("Atenção viagem não liberada!"));
    } else if (t) {
        if (nulo("id_api_carga_trafegus"))
            falha(kMensagemApi);
        else if (nulo("codigo_pgr_padrao"))
            falha(QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
                                 "Parâmetros Comerciais, aba Sistema Monitoramento"));
        // These tests do not hang on the parameter checks above, so a missing PGR code and a wrong
        // state are both reported.
        if (s == 1 && a == QLatin1String("Envia"))
            falha(QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!"));
        if (s == 3 && a == QLatin1String("Cancela"))
            falha(QStringLiteral("Atenção, Viagem Cancelada"));
    } else if (x) {
        if (nulo("id_api_ravex"))
            falha(kMensagemApi);
    }
    // Layout "X" skips the state rules altogether. For the others the same number reads
    // differently: state 3 on "Envia" gives "Viagem Liberada" for "P" and "Atenção Viagem
    // Cancelada" for "T".
    if (!x) {
        if (s == 0 && a == QLatin1String("Resolve"))
            falha(QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia"));
        if (s == 3 && (a == QLatin1String("Envia") || a == QLatin1String("Resolve"))) {
            if (p)
                falha(QStringLiteral("Viagem Liberada"));
            else if (t)
                falha(QStringLiteral("Atenção Viagem Cancelada"));
        }
        if (s == 2 && a == QLatin1String("Envia")) {
            if (p)
                falha(QStringLiteral("Viagem em Liberação, utilize a opção Resolve"));
            else if (t)
                falha(QStringLiteral("Atenção Viagem Enviada!"));
        }
    }
    // Only "P" needs the orders' route data, and these queries run for every action, cancelling
    // included.
    if (p) {
        for (TQuery *q : {Q_ValidaRotaIdRomaneio, Q_ValidaRotaMonitoramentoPOI}) {
            q->Close();
            q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(vCodigoEmpresa);
            q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(vSequencialRomaneio);
            q->Open();
        }
        // Only the first order without a route id is named, even if several lack one. The POI test
        // that follows runs only if nothing has failed so far, so it does not add to earlier
        // messages.
        if (!Q_ValidaRotaIdRomaneio->IsEmpty())
            falha(QStringLiteral("Atenção, pedido ") + TextoReal(Q_ValidaRotaIdRomaneio->FieldByName(QStringLiteral("sequencial_pedido"))->AsFloat())
                  + QStringLiteral(" não possui id de monitoramento informado "));
        else if (ok && Q_ValidaRotaMonitoramentoPOI->IsEmpty())
            falha(QStringLiteral("Atenção, pedido ") + QStringLiteral(" não possui poi de monitoramento informado "));
    }
    return ok;
}

// Runs the full send chain of the layout, each step only if the one before succeeded. Every path
// returns an empty string.
QString TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const QString &AIntegracao)
{
    // Must come before validation, which sets the flag but never clears it; a failure left from an
    // earlier click would otherwise stop this chain.
    vErro = false;
    if (!ValidaParametrizacao(AIdAPI, AIntegracao))
        return QString();
    if (!Autenticacao(AIdAPI, QStringLiteral("Authenticate")) || vErro)
        return QString();
    // Skips the call once vErro is set, so a step that reports failure only through the flag still
    // stops the chain.
    auto passo = [&](const char *nome, const char *recurso) {
        return !vErro && Operacao(QString::fromLatin1(nome), AIdAPI, QString::fromLatin1(recurso));
    };
    if (AIntegracao == QLatin1String("P")) {
        exibirLog(QStringLiteral("Integração Monitoramento de Viagens.."), clr::clBlack);
        if (passo("ConfirmarCarregamento", "confirmarCarregamento"))
            passo("LiberarViagem", "consultarliberacaoViagem");
    } else if (AIntegracao == QLatin1String("T")) {
        // The helper query is open only if FormShow ran with layout "T"; when closed or empty, the
        // load list is treated as having no helper.
        const bool ajudante = Q_BuscaAjudanteRomaneio->Active() && !Q_BuscaAjudanteRomaneio->IsEmpty()
                              && Q_BuscaAjudanteRomaneio->FieldByName(QStringLiteral("possui_entregador"))->AsInteger() == 1;
        // The vehicle, driver, helper and carrier lookups come before InserirViagem, and any that
        // fails ends the chain before a trip is inserted. The helper step is left out when there
        // is none, which is not a failure.
        if (!passo("BuscarVeiculoTrafegus", "BuscarVeiculo") || !passo("BuscarMotorista", "BuscarMotorista"))
            return QString();
        if (ajudante && !passo("BuscarAjudante", "BuscarAjudante"))
            return QString();
        if (passo("BuscarTransportador", "BuscarTransportador") && passo("InserirViagem", "InserirViagem"))
            passo("AtualizarViagem", "AtualizarViagem");
    } else if (AIntegracao == QLatin1String("X")) {
        passo("SequenciaViagemFaturada", "MonitoramentoRavex");
    }
    return QString();
}

// Resumes a trip from where its state says it stopped: for "P", state 1 releases the trip and
// state 2 asks about the release; for "T", state 1 repeats the update. Other combinations validate
// and authenticate but call no step.
QString TF_IntegracaoMonitoramentoViagens::OperacaoResolve(double AIdAPI, const QString &AIntegracao)
{
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    // Valid only after ValidaParametrizacao, which has just read it from the database in the
    // condition above.
    const int s = m_statusLido;
    if (AIntegracao == QLatin1String("P")) {
        if (s == 1)
            Operacao(QStringLiteral("LiberarViagem"), AIdAPI, QStringLiteral("liberarViagem"));
        else if (s == 2)
            Operacao(QStringLiteral("ConsultarLiberacaoViagem"), AIdAPI, QStringLiteral("consultaliberacaoViagem"));
    } else if (AIntegracao == QLatin1String("T") && s == 1) {
        Operacao(QStringLiteral("AtualizarViagem"), AIdAPI, QStringLiteral("AtualizarViagem"));
    }
    return QString();
}

// For "P" validation has already limited the state to 3, so it is not tested again. For "T" a trip
// in state 0 passes validation but matches no branch, so nothing is sent. "X" cancels whatever the
// state is.
QString TF_IntegracaoMonitoramentoViagens::OperacaoCancela(double AIdAPI, const QString &AIntegracao)
{
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, QStringLiteral("Authenticate")))
        return QString();
    const int s = m_statusLido;
    if (AIntegracao == QLatin1String("P"))
        ReverterLiberacaoViagem(AIdAPI, QStringLiteral("reverterliberacaoViagem"));
    else if (AIntegracao == QLatin1String("T") && (s == 1 || s == 2))
        Operacao(QStringLiteral("CancelarViagem"), AIdAPI, QStringLiteral("cancelarViagem"));
    else if (AIntegracao == QLatin1String("X"))
        Operacao(QStringLiteral("cancelarViagemFaturada"), AIdAPI, QStringLiteral("cancelarViagemFaturada"));
    return QString();
}

bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(double AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Cancelando Liberação de Viagem"), clr::clBlack);
    // This throw is outside the try block below, so it leaves the method without the "Pendente"
    // message of a failed call.
    if (!RecursoConfigurado(AIdAPI, ARecurso)) {
        vJsonEnvio.clear();
        throw EAbortMonitoramento();
    }
    // Declared outside the try so that the handler can report how far the call got: a failure
    // before any answer leaves the status at 0 and the answer empty, and the exception's own
    // message is shown instead.
    QString endereco, resposta;
    int status = 0;
    try {
        endereco = EnderecoDaRota();
        net::HttpResponse r;
        try {
            // The body is an empty JSON object; the route to revert is identified by the address
            // alone.
            r = Executa(QStringLiteral("POST"), endereco, QByteArrayLiteral("{}"));
        } catch (const EProvedorMonitoramento &e) {
            // The provider's status and text are copied before rethrowing, because the outer
            // handler sees only the general exception type.
            status = e.Status();
            resposta = e.Message();
            throw;
        }
        status = r.status;
        resposta = r.decodedText();
        const QJsonDocument doc = QJsonDocument::fromJson(r.body);
        // An answer that is not a JSON object becomes the error message whole.
        if (!doc.isObject())
            throw Exception(resposta);
        // Only the exact text "REVERTED" resets the stored state; with any other or missing status
        // the answer is logged in red and the state stays as it was.
        if (doc.object().value(QStringLiteral("status")).toString() != QLatin1String("REVERTED")) {
            exibirLog(QStringLiteral("statuscode: ") + QString::number(status) + QStringLiteral(" error: ") + resposta, clr::clRed);
            return true;
        }
        vStatusCode = status;
        // The provider holds the reversal already: the state follows it at once, whatever comes later.
        GravaStatusMonitoramento(0);
        exibirLog(QStringLiteral("Liberação de Viagem Cancelada"), corSucesso);
        // The address is logged in the place of the sent content, since the body is always the
        // same.
        GravaLogIntegracao(ARecurso, 0, QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído"), resposta, endereco,
                           TextoReal(vSequencialRomaneio), status, AIdAPI);
        return true;
    } catch (const Exception &e) {
        vStatusCode = status;
        vJsonEnvio = QStringLiteral("Apenas url: ") + endereco;
        vIdentificador = QStringLiteral("Processo de Cancelamento da Liberação de Viagem Pendente");
        exibirLog(QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - ") + (resposta.isEmpty() ? e.Message() : resposta), clr::clRed);
        return false;
    }
}

// Builds the address of the load list's route. Q_ParametrosIntegracao must already be open on the
// wanted resource. The load list is read again so that the current route id is used, taken from
// its first row, the lowest order number.
QString TF_IntegracaoMonitoramentoViagens::EnderecoDaRota()
{
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(vCodigoEmpresa);
    Q_Romaneio->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(vSequencialRomaneio);
    Q_Romaneio->Open();
    const QString rota = Q_Romaneio->IsEmpty() ? QString() : Q_Romaneio->FieldByName(QStringLiteral("rota_monitoramento_id"))->AsString();
    // The route id comes from the order: it goes into the path encoded.
    QString endereco = Q_ParametrosIntegracao->FieldByName(QStringLiteral("recurso"))->AsString();
    // Encoding keeps the id inside one path segment: "a/b c" becomes "a%2Fb%20c". An address
    // without ":idRoute" is left unchanged.
    endereco.replace(QStringLiteral(":idRoute"), QString::fromLatin1(QUrl::toPercentEncoding(rota)));
    return endereco;
}

// Asked of the palette on each call, so the colour follows a change of theme.
QColor TF_IntegracaoMonitoramentoViagens::corDestaque() { return QApplication::palette().color(QPalette::Highlight); }

// Stores the state in its own unit of work, confirmed only after the update has run; if ExecSQL
// throws, confirma is not reached. The number is written as text, the form in which the queries
// read the column. Inside this method the parameter hides the estado function.
void TF_IntegracaoMonitoramentoViagens::GravaStatusMonitoramento(int estado)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("status_monitoramento"));
    auto u = NovaConsulta(QStringLiteral("UPDATE novra_ven.romaneio SET status_monitoramento = :estado WHERE sequencial_romaneio = :romaneio"));
    u->ParamByName(QStringLiteral("estado"))->SetAsString(QString::number(estado));
    u->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(vSequencialRomaneio);
    u->ExecSQL();
    unidade.confirma();
}

// Optional hook for layout "X": runs the operation registered under "openQuerys", giving it this
// form, the API id and the process name. If none is registered, or the entry is empty, nothing
// happens and no message is shown.
void TF_IntegracaoMonitoramentoViagens::openQuerys(const QString &vProcesso)
{
    if (Layout() != QLatin1String("X"))
        return;
    const auto it = Operacoes.constFind(QStringLiteral("openQuerys"));
    if (it != Operacoes.constEnd() && *it)
        (*it)(*this, vIdApi, vProcesso);
}
