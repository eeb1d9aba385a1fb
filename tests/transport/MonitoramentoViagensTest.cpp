// The trip-monitoring workspace of the REST providers: its checks and state table, the call frame
// (console resources, credentials and tokens, the integration log, the JSON search, a call's time
// limit and failure path) and the Pathfind release reversal, against the provider simulators.
#include "ModuleFixture.h"
#include "MonitoramentoSimulator.h"

#include "edoc/U_eDoc.h"
#include "sys/Settings.h"
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "vcl/ComCtrls.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

using Sim = MonitoramentoSimulator;
// Expected red line when the layout has no usable API. The checks test meets it for P and T with
// their API column null and for layout X with no further change; the comparison is on the exact
// text, accents included.
const QString kApiMensagem = QStringLiteral(
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");

// Each test gets its own simulators and a freshly seeded database. SetUp writes the console and
// load-list rows, abre() opens the form on them, and the test then clicks a button or calls a form
// method. Results are read in three places: the form's memo, the NOVRA tables and the requests the
// simulators received. Rows changed after abre() may not reach the open form, so tests change the
// tables first and open again.
class MonitoramentoViagens : public ModuleFixture {
protected:
    // The simulators are members, so what they have received adds up over a whole test, however
    // often the form is reopened. Counts such as pedidosDeToken() are therefore cumulative.
    Sim pathfind{Sim::Provedor::Pathfind};
    Sim trafegus{Sim::Provedor::Trafegus};
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> tela;
    QStringList chamadas;  // "operation resource" of every operation the chains dispatched

    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The account the simulator accepts. The console row below stores the domain as " frigo "
        // with blanks, and the token test expects "frigo" in the request, so the form has to trim
        // it.
        pathfind.conta(QStringLiteral("frigo"), QStringLiteral("integra"), QStringLiteral("uuid-secreto"));
        trafegus.conta(QString(), QStringLiteral("traf"), QStringLiteral("senha-traf"));
        // Loopback in plain http: the credentials may travel unencrypted to these two only.
        sys::setSetting(QStringLiteral("integracao/basic_sem_tls"), QStringLiteral("Pathfind Teste,Trafegus Teste"));
        sys::setSetting(QStringLiteral("monitoramento/trafegus_aplicacao"), QStringLiteral("042"));
        insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_API"), {{"ID_INTEGRACAO_API", 10}, {"NOME", "Pathfind Teste"}, {"URL", pathfind.url()},
                                                                {"DOMINIO", " frigo "}, {"USUARIO", "integra"}, {"SENHA", "uuid-secreto"}});
        insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_API"), {{"ID_INTEGRACAO_API", 20}, {"NOME", "Trafegus Teste"}, {"URL", trafegus.url()},
                                                                {"USUARIO", "traf"}, {"SENHA", "senha-traf"}});
        // Lower case here, while the tests ask for "Authenticate": the resource lookup must ignore
        // letter case.
        recurso(101, 10, QStringLiteral("authenticate"), QStringLiteral("/auth/token"));
        // ":idRoute" stands for the order's ROTA_MONITORAMENTO_ID. With order 5001 and its route
        // R-1 the address called becomes /routes/R-1/revert.
        recurso(102, 10, QStringLiteral("reverterliberacaoViagem"), QStringLiteral("/routes/:idRoute/revert"));
        recurso(201, 20, QStringLiteral("Authenticate"), QStringLiteral("/login"));
        recurso(202, 20, QStringLiteral("BuscarVeiculo"), QStringLiteral("/veiculo"));
        parametros(1, QStringLiteral("P"));
        // Vehicle 7 is the one romaneio() puts on each load list. Its "03" is expected back from
        // the form's query as tipo_rodado 2.
        insereLinha(QStringLiteral("NOVRA_FRO.EQUIPAMENTO"), {{"CODIGO_EQUIPAMENTO", 7}, {"DESCRICAO", "Scania"}, {"NUMERO_PLACA", "ABC1D23"},
                                                             {"TIPO_RODADO", "03"}});
        insereLinha(QStringLiteral("NOVRA_VEN.ENTIDADE"), {{"ID_ENTIDADE", 70}, {"NOME", "Motorista Um"}, {"CNPJ_CPF", "12345678909"}});
        // The driver is reached in two steps: the load list holds employee 71, the employee points
        // to entity 70, and the CPF comes from that entity.
        insereLinha(QStringLiteral("NOVRA_RH.FUNCIONARIO"), {{"ID_FUNCIONARIO", 71}, {"NOME", "Motorista Um"}, {"CODIGO_FUNCIONARIO", 71},
                                                            {"ID_ENTIDADE", 70}});
        // State 3 is the released one for Pathfind, the state from which "Cancela" goes through.
        // Tests that need another state call estado() before abre().
        romaneio(500, 1, QStringLiteral("3"));
        pedido(5001, 500, 1, QStringLiteral("R-1"), QStringLiteral("POI-1"));
        // This order has a route but no point of interest, and the checks still pass: one order
        // with a POI is enough for the load list. The route id, by contrast, is demanded of each
        // order.
        pedido(5002, 500, 1, QStringLiteral("R-2"), QString());
        // Only R-1 is released at the provider; R-2 is not. The reversal test succeeds because the
        // call goes out for the first order's route.
        pathfind.liberaRota(QStringLiteral("R-1"));
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down; left to the member's destructor, it
        // would outlive whatever ModuleFixture::TearDown() takes away.
        tela.reset();
        ModuleFixture::TearDown();
    }

    void recurso(int id, int api, const QString &nome, const QString &caminho)
    {
        // The resource's path is kept in the STORED_PROCEDURE column, relative to the URL of its
        // API row.
        insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_RECURSO"),
                    {{"ID_INTEGRACAO_RECURSO", id}, {"ID_INTEGRACAO_API", api}, {"NOME_RECURSO", nome}, {"STORED_PROCEDURE", caminho}});
    }
    void parametros(int empresa, const QString &layout)
    {
        // Deleting first lets a test call this again for the same company without leaving two
        // rows. It also restores API ids and the PGR code that an earlier case set to null.
        host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e", {{"e", empresa}});
        // Both API ids are filled whatever the layout, so the layout alone decides which provider
        // is used: P gives API 10, T gives 20. ID_API_RAVEX is not among the columns, so the Ravex
        // test sets it afterwards.
        insereLinha(QStringLiteral("NOVRA_VEN.PARAMETROS"), {{"CODIGO_EMPRESA", empresa}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1}, {"LAYOUT_INTEGRACAO", layout},
                                                            {"ID_API_CARGA_PATHFIND", 10}, {"ID_API_CARGA_TRAFEGUS", 20}, {"CODIGO_PGR_PADRAO", 5}});
    }
    void romaneio(int n, int empresa, const QString &estado)
    {
        // The plate is stored with a blank, "ABC 1D23", while the form is expected to show
        // "ABC1D23". An empty estado is written as NULL, not as an empty text.
        insereLinha(QStringLiteral("NOVRA_VEN.ROMANEIO"), {{"SEQUENCIAL_ROMANEIO", n}, {"CODIGO_EMPRESA", empresa}, {"CODIGO_VEICULO", 7},
                                                          {"CODIGO_MOTORISTA", 71}, {"PLACA_VEICULO", "ABC 1D23"},
                                                          {"STATUS_MONITORAMENTO", estado.isEmpty() ? QVariant() : QVariant(estado)}});
    }
    void pedido(int n, int romaneio, int empresa, const QString &rota, const QString &poi)
    {
        // Empty route and POI arguments become NULL, the same value the checks test writes to
        // provoke its refusals.
        insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO"), {{"SEQUENCIAL_PEDIDO", n}, {"SEQUENCIAL_ROMANEIO", romaneio}, {"CODIGO_EMPRESA", empresa},
                                                        {"ROTA_MONITORAMENTO_ID", rota.isEmpty() ? QVariant() : QVariant(rota)},
                                                        {"ROTA_MONITORAMENTO_POI", poi.isEmpty() ? QVariant() : QVariant(poi)}});
    }
    void estado(const QString &s) { host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s WHERE SEQUENCIAL_ROMANEIO = 500", {{"s", s}}); }

    // The workspace as billing opens it, every provider operation replaced by a double that records it.
    TF_IntegracaoMonitoramentoViagens *abre(int empresa = 1, double romaneio = 500)
    {
        // The new form is built before reset() destroys the previous one, so the two exist
        // together for a moment. Operations a test has replaced are lost here; replacements must
        // be made after abre().
        tela.reset(CreateForm<TF_IntegracaoMonitoramentoViagens>());
        // Company and load list must be set before FormShow(), which reads the parameters and the
        // load list for them.
        tela->vCodigoEmpresa = empresa;
        tela->vSequencialRomaneio = romaneio;
        // ReverterLiberacaoViagem is not in this list, so the real reversal runs when a test
        // confirms "Cancela" on a released Pathfind trip.
        for (const char *nome : {"ConfirmarCarregamento", "LiberarViagem", "ConsultarLiberacaoViagem", "BuscarVeiculoTrafegus", "BuscarMotorista",
                                 "BuscarAjudante", "BuscarTransportador", "InserirViagem", "AtualizarViagem", "CancelarViagem", "enviarViagemFaturada",
                                 "cancelarViagemFaturada"}) {
            const QString n = QString::fromLatin1(nome);
            // The name is captured by value because n ends with each turn of the loop. Returning
            // true lets the chain go on to its next operation, so chamadas shows the full order,
            // for example "BuscarVeiculoTrafegus BuscarVeiculo" first for Trafegus.
            tela->Operacoes[n] = [this, n](TF_IntegracaoMonitoramentoViagens &, double, const QString &recurso) {
                chamadas << n + QLatin1Char(' ') + recurso;
                return true;
            };
        }
        tela->FormShow();
        return tela.get();
    }
    QStringList linhas() const { return tela->memoRetorno->Lines(); }
    // The condition is pasted into the SQL as it stands, so it must be a literal written in the
    // test. Without one, the whole table is counted.
    int logs(const QString &condicao = QStringLiteral("1 = 1"))
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG WHERE ") + condicao).toInt();
    }
    // The pointer is the text of the resource's last successful use; a resource never used gives
    // an empty string.
    QString ponteiro(int recurso)
    {
        return hostScalar("SELECT PONTEIRO_INTEGRACAO FROM NOVRA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = :r", {{"r", recurso}}).toString();
    }
    // Ages the pointer by rewriting it in the format the form parses. At 14:00:00, 121 minutes
    // give 11:59:00 of the same day, just past the two hours a token is reused.
    void ponteiroHa(int recurso, int minutos)
    {
        const QString texto = QDateTime::currentDateTime().addSecs(-60 * minutos).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :p WHERE ID_INTEGRACAO_RECURSO = :r", {{"p", texto}, {"r", recurso}});
    }
    // Counts token requests since the test began, refused ones included, because the simulator
    // keeps each request it received.
    int pedidosDeToken() const
    {
        int n = 0;
        for (const auto &r : pathfind.received())
            n += r.path == QLatin1String("/auth/token");
        return n;
    }
};

// The search is a static function, so no form is opened. It goes through the members in order and
// stops at the first match, turning numbers into text: {"data": {"codigo": 15}} searched for
// CODIGO gives "15".
TEST_F(MonitoramentoViagens, JsonSearchReadsTheFirstMatchAndAnyFaultAsEmpty)
{
    // Arrays are where the order matters. An empty array, or one of plain numbers, standing before
    // the key ends the search with an empty text, though "codigo" follows. An array of objects is
    // entered, so V1 inside the list wins over the later V2. Keys match without regard to case or
    // surrounding blanks, and a character outside ASCII comes back as "?".
    struct Caso {
        const char *json, *chave, *esperado;
    } casos[] = {
        {R"({"data": {"codigo": 15}})", "CODIGO", "15"},
        {R"({"a": [], "codigo": 1})", "codigo", ""},
        {"{\"nome\": \"S\xc3\xa3o\"}", "nome", "S?o"},
        {R"({"id": null, "x": {"id": "7"}})", "id", "7"},  // a null is no value: the search goes on
        {R"({"id": null})", "id", ""},
        {R"({"lista": [{"cod_viagem": "V1"}], "cod_viagem": "V2"})", "cod_viagem", "V1"},
        {R"({"ok": true, " Status ": "REVERTED"})", "status", "REVERTED"},
        {R"({"lista": [1, 2], "codigo": 3})", "codigo", ""},
        {"[1, 2]", "codigo", ""},
        {"não é json", "codigo", ""},
    };
    // The JSON is decoded as UTF-8 because two cases hold accented text; the keys are plain ASCII,
    // so Latin-1 is enough for them.
    for (const Caso &c : casos)
        EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::getCamposJsonString(QString::fromUtf8(c.json), QString::fromLatin1(c.chave)), QString::fromUtf8(c.esperado))
            << c.json;
}

// Calls the log writer directly, with no provider involved. It finds the resource by name within
// the API, writes one row and moves that resource's pointer.
TEST_F(MonitoramentoViagens, TheLogWriterClassifiesByStatusNamesTheOperationAndMovesThePointer)
{
    abre();
    // The statuses sit on both sides of the class borders: 299 still concludes while 300 is
    // pending at the client, 414 is the client's last and 415 unknown, 511 the server's last and
    // 512 unknown. Only the 2xx values leave RESOLVE_INTEGRACAO at 0.
    struct Caso {
        int status;
        const char *situacao;
        int resolve;
    } casos[] = {{200, "Integração Concluida", 0},           {299, "Integração Concluida", 0},
                 {300, "Integração Pendente (Cliente)", 1},  {414, "Integração Pendente (Cliente)", 1},
                 {415, "ERRO DESCONHECIDO", 1},              {500, "Integração Pendente (Servidor)", 1},
                 {511, "Integração Pendente (Servidor)", 1}, {512, "ERRO DESCONHECIDO", 1},
                 {999, "Integração Pendente (Falha)", 1}};
    for (const Caso &c : casos) {
        // Emptied at each turn, so that the single row read below belongs to this status.
        host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
        // The answer comes before the request in the argument list: {"r":1} ends in JSON_RETORNO
        // and {"e":1} in JSON_ENVIO. The name is in capitals on purpose of the check on row 102,
        // whose resource is stored in mixed case.
        tela->GravaLogIntegracao(QStringLiteral("REVERTERLIBERACAOVIAGEM"), 0, QStringLiteral("Passo"), QStringLiteral("{\"r\":1}"),
                                 QStringLiteral("{\"e\":1}"), QStringLiteral("500"), c.status, 10);
        const auto r = host("SELECT SITUACAO, RESOLVE_INTEGRACAO, ID_INTEGRACAO_RECURSO, CHAVE, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, "
                            "IDENTIFICADOR FROM NOVRA_MAT.INTEGRACAO_LOG").result.rows;
        ASSERT_EQ(r.size(), 1u) << c.status;
        EXPECT_EQ(r[0][0].toString(), QString::fromUtf8(c.situacao)) << c.status;
        EXPECT_EQ(r[0][1].toInt(), c.resolve) << c.status;
        EXPECT_EQ(r[0][2].toInt(), 102);
        EXPECT_EQ(r[0][3].toString(), QStringLiteral("500"));
        EXPECT_EQ(r[0][4].toString(), QStringLiteral("{\"e\":1}"));
        EXPECT_EQ(r[0][5].toString(), QStringLiteral("{\"r\":1}"));
        // The answer is stored twice, as JSON_RETORNO and as the message.
        EXPECT_EQ(r[0][6].toString(), QStringLiteral("{\"r\":1}"));
        // The identifier is the step's text, a blank and the word of the operation code; code 0
        // gives "INCLUSÃO".
        EXPECT_EQ(r[0][7].toString(), QStringLiteral("Passo INCLUSÃO"));
    }
    // The position in this array is the operation code passed to the writer, so the order of the
    // words is part of what is checked.
    const char *palavras[] = {"INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"};
    for (int op = 0; op < 5; ++op) {
        host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
        // With an empty step text the word stands alone, without a leading blank.
        tela->GravaLogIntegracao(QStringLiteral("reverterliberacaoViagem"), op, QString(), QString(), QString(), QStringLiteral("500"), 200, 10);
        EXPECT_EQ(hostScalar("SELECT IDENTIFICADOR FROM NOVRA_MAT.INTEGRACAO_LOG").toString(), QString::fromUtf8(palavras[op]));
    }
    // The pointer moved to now, in the text form the token check reads back.
    const QDateTime p = QDateTime::fromString(ponteiro(102), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    ASSERT_TRUE(p.isValid()) << ponteiro(102).toStdString();
    // The text holds whole seconds and the loops above take time, so the pointer is compared with
    // a tolerance of two minutes and not for equality.
    EXPECT_LE(std::abs(p.secsTo(QDateTime::currentDateTime())), 120);
    // A resource the console does not hold: nothing written.
    host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
    tela->GravaLogIntegracao(QStringLiteral("semRecurso"), 0, QStringLiteral("x"), QString(), QString(), QString(), 200, 10);
    EXPECT_EQ(logs(), 0);
}

// ValidaParametrizacao is called directly, without a click, to read its lines alone. It gathers
// the failures instead of stopping at the first, so the expected lines also fix the order of the
// checks.
TEST_F(MonitoramentoViagens, TheChecksRefuseWithTheirTextsAndSendNothing)
{
    struct Caso {
        const char *layout, *estado, *acao;
        std::function<void()> prepara;
        QStringList esperadas;
    };
    const QStringList nenhuma;
    // The route check names the first order without an id: 5002 when only that one lacks it, 5001
    // when both do. The POI message has two blanks where a number might stand, because it concerns
    // the load list as a whole. In the last case both are missing, yet no POI line appears: that
    // check runs only when the others have passed.
    const std::vector<Caso> casos = {
        {"P", "0", "Envia", [this] { host("UPDATE NOVRA_VEN.PARAMETROS SET ID_API_CARGA_PATHFIND = NULL"); }, {kApiMensagem}},
        // The API check does not spare the state's.
        {"P", "3", "Envia", [this] { host("UPDATE NOVRA_VEN.PARAMETROS SET ID_API_CARGA_PATHFIND = NULL"); },
         {kApiMensagem, QStringLiteral("Viagem Liberada")}},
        {"T", "0", "Envia", [this] { host("UPDATE NOVRA_VEN.PARAMETROS SET ID_API_CARGA_TRAFEGUS = NULL"); }, {kApiMensagem}},
        {"X", "0", "Envia", [] {}, {kApiMensagem}},
        {"T", "0", "Envia", [this] { host("UPDATE NOVRA_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL"); },
         {QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
                         "Comerciais, aba Sistema Monitoramento")}},
        {"P", "0", "Envia", [this] { host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = 5002"); },
         {QStringLiteral("Atenção, pedido 5002 não possui id de monitoramento informado ")}},
        {"P", "0", "Envia", [this] { host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL"); },
         {QStringLiteral("Atenção, pedido  não possui poi de monitoramento informado ")}},
        // Several failures together; the point-of-interest check waits for the others.
        {"P", "0", "Cancela",
         [this] { host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL, ROTA_MONITORAMENTO_POI = NULL"); },
         {QStringLiteral("Atenção viagem não liberada!"), QStringLiteral("Atenção, pedido 5001 não possui id de monitoramento informado ")}},
    };
    for (const Caso &c : casos) {
        // Undoes the previous case: order 5001 gets R-1 again, 5002 gets R-2, and both get a POI.
        host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R-' || (SEQUENCIAL_PEDIDO - 5000), ROTA_MONITORAMENTO_POI = 'POI'");
        parametros(1, QString::fromLatin1(c.layout));
        estado(QString::fromLatin1(c.estado));
        // The case's damage comes after the three resets, which would repair it, and before
        // abre(), which reads the tables.
        c.prepara();
        // Counted before the form opens, so a request sent by the opening itself would also be
        // noticed.
        const size_t antes = pathfind.received().size() + trafegus.received().size();
        abre();
        // A click would set the action; here it is given by hand, since the state check depends on
        // which button was used.
        tela->actionButton = QString::fromLatin1(c.acao);
        // Cleared first, so that the true value found below can only come from the checks.
        tela->vErro = false;
        EXPECT_FALSE(tela->ValidaParametrizacao(tela->vIdApi, tela->Layout())) << c.layout << c.acao;
        EXPECT_EQ(linhas(), c.esperadas) << c.layout << c.acao;
        EXPECT_TRUE(tela->vErro);
        for (int i = 0; i < tela->memoRetorno->LineCount(); ++i) {
            EXPECT_EQ(tela->memoRetorno->LineColor(i), QColor(255, 0, 0));
            EXPECT_TRUE(tela->memoRetorno->LineBold(i));
        }
        EXPECT_EQ(pathfind.received().size() + trafegus.received().size(), antes);
        // The log is not emptied between cases, so zero here covers all the cases run so far.
        EXPECT_EQ(logs(), 0);
    }
}

// Clicks the real buttons and compares the recorded doubles with a table of layout, state and
// action. The state numbers mean different things per layout: 3 is "Cancelada" for T but
// "Liberada" for P.
TEST_F(MonitoramentoViagens, EveryButtonAtEveryStateIsRefusedOrDispatchedToItsOperation)
{
    struct Caso {
        const char *layout;
        int estado;
        const char *acao;
        const char *recusa;     // the red line, or empty
        QStringList operacoes;  // dispatched in order
    };
    // Each entry pairs an operation with the resource passed to it, so both are checked:
    // LiberarViagem gets "consultarliberacaoViagem" when reached from "Envia" and "liberarViagem"
    // from "Resolve". P at 3 with "Cancela" is left to the reversal test, because that operation
    // is not a double.
    const std::vector<Caso> casos = {
        {"T", 0, "Envia", "", {"BuscarVeiculoTrafegus BuscarVeiculo", "BuscarMotorista BuscarMotorista", "BuscarTransportador BuscarTransportador",
                                "InserirViagem InserirViagem", "AtualizarViagem AtualizarViagem"}},
        {"T", 1, "Envia", "Atenção Viagem Agendada, utilize a opção resolve!", {}},
        {"T", 2, "Envia", "Atenção Viagem Enviada!", {}},
        {"T", 3, "Envia", "Atenção Viagem Cancelada", {}},
        {"T", 0, "Resolve", "Atenção, viagem não enviada, utilize o botão Envia", {}},
        {"T", 1, "Resolve", "", {"AtualizarViagem AtualizarViagem"}},
        {"T", 2, "Resolve", "", {}},  // nothing happens and nothing is shown
        {"T", 3, "Resolve", "Atenção Viagem Cancelada", {}},
        {"T", 0, "Cancela", "", {}},
        {"T", 1, "Cancela", "", {"CancelarViagem cancelarViagem"}},
        {"T", 2, "Cancela", "", {"CancelarViagem cancelarViagem"}},
        {"T", 3, "Cancela", "Atenção, Viagem Cancelada", {}},
        {"P", 0, "Envia", "", {"ConfirmarCarregamento confirmarCarregamento", "LiberarViagem consultarliberacaoViagem"}},
        {"P", 1, "Envia", "", {"ConfirmarCarregamento confirmarCarregamento", "LiberarViagem consultarliberacaoViagem"}},
        {"P", 2, "Envia", "Viagem em Liberação, utilize a opção Resolve", {}},
        {"P", 3, "Envia", "Viagem Liberada", {}},
        {"P", 0, "Resolve", "Atenção, viagem não enviada, utilize o botão Envia", {}},
        {"P", 1, "Resolve", "", {"LiberarViagem liberarViagem"}},
        {"P", 2, "Resolve", "", {"ConsultarLiberacaoViagem consultaliberacaoViagem"}},
        {"P", 3, "Resolve", "Viagem Liberada", {}},
        {"P", 0, "Cancela", "Atenção viagem não liberada!", {}},
        {"P", 1, "Cancela", "Atenção viagem não liberada!", {}},
        {"P", 2, "Cancela", "Atenção viagem não liberada!", {}},
    };
    for (const Caso &c : casos) {
        parametros(1, QString::fromLatin1(c.layout));
        estado(QString::number(c.estado));
        abre();
        // Drops what the previous case recorded, since chamadas belongs to the fixture and not to
        // the form.
        chamadas.clear();
        const QString acao = QString::fromLatin1(c.acao);
        if (acao == QLatin1String("Cancela"))
            dialogs->expect(IDYES);
        (acao == QLatin1String("Envia") ? tela->btn_Envia : acao == QLatin1String("Resolve") ? tela->btnCorrige : tela->btnCancela)->Click();
        const QString quem = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(c.layout)).arg(c.estado).arg(acao);
        EXPECT_EQ(chamadas, c.operacoes) << quem.toStdString();
        // Only red lines are refusals. Progress lines in other colours may stand in the memo and
        // are left out of the comparison.
        QStringList vermelhas;
        for (int i = 0; i < tela->memoRetorno->LineCount(); ++i)
            if (tela->memoRetorno->LineColor(i) == QColor(255, 0, 0))
                vermelhas << tela->memoRetorno->Lines().at(i);
        // An empty recusa starts with the terminating zero, so the condition is false and no red
        // line at all is expected.
        EXPECT_EQ(vermelhas, *c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList()) << quem.toStdString();
        // The red filter would let a progress line pass; for this case the memo must be wholly
        // empty.
        if (c.layout == QLatin1String("T") && c.estado == 2 && acao == QLatin1String("Resolve")) {
            EXPECT_TRUE(linhas().isEmpty());
        }
        // The buttons are free again once the chain has ended.
        EXPECT_TRUE(tela->btn_Envia->isEnabled() && tela->btnCorrige->isEnabled() && tela->btnCancela->isEnabled());
    }
    // Layout R: the checks and the basic authentication only (its console holds no resource).
    parametros(1, QStringLiteral("R"));
    estado(QStringLiteral("0"));
    abre();
    chamadas.clear();
    tela->btn_Envia->Click();
    EXPECT_TRUE(chamadas.isEmpty());
    // With no operation dispatched, the credential kind is the visible trace that the chain got as
    // far as authentication.
    EXPECT_EQ(tela->credencial, TF_IntegracaoMonitoramentoViagens::Credencial::Basica);
    // "Cancela" answered No: nothing at all.
    parametros(1, QStringLiteral("P"));
    // State 3 would allow the cancellation, so only the answer No can explain that nothing
    // changes.
    estado(QStringLiteral("3"));
    abre();
    // A marker: the reversal puts its own text in vJsonEnvio, so finding "antes" afterwards shows
    // that it never began.
    tela->vJsonEnvio = QStringLiteral("antes");
    dialogs->expect(IDNO);
    tela->btnCancela->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Confirma o cancelamento?!"));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(tela->vJsonEnvio, QStringLiteral("antes"));
    EXPECT_EQ(hostScalar("SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(), QStringLiteral("3"));
}

// Two companies with different layouts share the table, so reading the first parameter row, or
// company 1's, would give T and API 20 instead of P and 10.
TEST_F(MonitoramentoViagens, TheParametersAreTheWorkspacesCompanys)
{
    // Company 1 works with Trafegus, company 2 with Pathfind: company 2's load list is Pathfind's.
    parametros(1, QStringLiteral("T"));
    parametros(2, QStringLiteral("P"));
    romaneio(600, 2, QStringLiteral("3"));
    pedido(6001, 600, 2, QStringLiteral("R-1"), QStringLiteral("POI"));
    abre(2, 600);
    EXPECT_EQ(tela->Layout(), QStringLiteral("P"));
    EXPECT_EQ(tela->vIdApi, 10);
    // The top texts: the first order's row, the plate without blanks, for Pathfind the driver's code.
    EXPECT_EQ(tela->txtRomaneio->Caption(), QStringLiteral("600"));
    EXPECT_EQ(tela->txtPlaca->Caption(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(tela->txtIdTransportador->Caption(), QStringLiteral("71"));
    EXPECT_EQ(tela->txtTransportador->Caption(), QStringLiteral("Motorista Um"));
    // The query returns the order number as text filled with zeros to 15 places: 6001 becomes
    // 000000000006001.
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("sequencial_pedido")->AsString(), QStringLiteral("000000000006001"));
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("tipo_rodado")->AsInteger(), 2);
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("cpf_cnpj_motorista")->AsString(), QStringLiteral("12345678909"));
    // A load list whose vehicle is not registered: empty texts.
    host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_VEICULO = 99 WHERE SEQUENCIAL_ROMANEIO = 600");
    // Vehicle 99 has no EQUIPAMENTO row, so the load list's query returns nothing and the captions
    // stay empty instead of showing half a record. The form is reopened because the texts are
    // filled on opening.
    abre(2, 600);
    EXPECT_TRUE(tela->txtRomaneio->Caption().isEmpty());
    EXPECT_TRUE(tela->txtPlaca->Caption().isEmpty());
}

// Follows one token through its life: requested, stored in the API row, reused while the pointer
// of resource 101 is under two hours old, renewed, then refused. Secrets are looked for in both
// logged texts, the request and the answer.
TEST_F(MonitoramentoViagens, PathfindTokensAreRequestedStoredReusedForTwoHoursAndNeverLogged)
{
    abre();
    // The resource named in other letter case serves "Authenticate".
    ASSERT_TRUE(tela->Autenticacao(10, QStringLiteral("Authenticate")));
    ASSERT_EQ(pedidosDeToken(), 1);
    // Copied, so later requests to the simulator cannot change what is examined here.
    const auto pedidoToken = pathfind.received().back();
    EXPECT_EQ(pedidoToken.json().value("operationCode").toString(), QStringLiteral("frigo"));
    EXPECT_EQ(pedidoToken.json().value("userCode").toString(), QStringLiteral("integra"));
    EXPECT_EQ(pedidoToken.json().value("uuid").toString(), QStringLiteral("uuid-secreto"));
    EXPECT_EQ(pedidoToken.contentType, QByteArrayLiteral("application/json"));
    const QString token = hostScalar("SELECT TOKEN FROM NOVRA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 10").toString();
    EXPECT_FALSE(token.isEmpty());
    // The token must be the same in the form and in the table, since the next opening has only the
    // table to take it from.
    EXPECT_EQ(tela->accessToken, token);
    EXPECT_EQ(tela->credencial, TF_IntegracaoMonitoramentoViagens::Credencial::Portador);
    const auto linha = host("SELECT IDENTIFICADOR, JSON_ENVIO, JSON_RETORNO, SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG").result.rows;
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("Atualização Token INCLUSÃO"));
    EXPECT_FALSE(linha[0][1].toString().contains(QStringLiteral("uuid-secreto")));
    // The mask replaces the value only; the key stays, so the row still shows which fields were
    // sent.
    EXPECT_TRUE(linha[0][1].toString().contains(QStringLiteral("\"uuid\":\"***\"")));
    EXPECT_FALSE(linha[0][2].toString().contains(token));
    EXPECT_EQ(linha[0][3].toString(), QStringLiteral("Integração Concluida"));

    // 119 minutes after the last token answer the stored token serves; at 121 a new one is asked for.
    ponteiroHa(101, 119);
    // A new form holds no token in memory, so a match with the first one proves that it was read
    // from the table.
    abre();
    ASSERT_TRUE(tela->Autenticacao(10, QStringLiteral("Authenticate")));
    EXPECT_EQ(pedidosDeToken(), 1);
    EXPECT_EQ(tela->accessToken, token);
    ponteiroHa(101, 121);
    abre();
    ASSERT_TRUE(tela->Autenticacao(10, QStringLiteral("Authenticate")));
    EXPECT_EQ(pedidosDeToken(), 2);
    const QString novo = hostScalar("SELECT TOKEN FROM NOVRA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 10").toString();
    EXPECT_NE(novo, token);

    // A refused request: token and pointer as they were, the failure row with the password masked.
    ponteiroHa(101, 130);
    // Read after the pointer has been aged; it is compared again once the request has been
    // refused.
    const QString antes = ponteiro(101);
    // Only the console's password changes. The simulator still expects the old one and answers
    // 401.
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET SENHA = 'errada' WHERE ID_INTEGRACAO_API = 10");
    host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
    abre();
    EXPECT_FALSE(tela->Autenticacao(10, QStringLiteral("Authenticate")));
    EXPECT_TRUE(tela->vErro);
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Validação Token Pendente"));
    EXPECT_EQ(tela->vStatusCode, 401);
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_TRUE(linhas().at(0).startsWith(QStringLiteral("Erro ao executar {")));
    EXPECT_EQ(hostScalar("SELECT TOKEN FROM NOVRA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 10").toString(), novo);
    // Had the refused request moved the pointer, the stored token would look fresh for two more
    // hours and the next opening would use it.
    EXPECT_EQ(ponteiro(101), antes);
    const auto falha = host("SELECT IDENTIFICADOR, JSON_ENVIO, SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG").result.rows;
    ASSERT_EQ(falha.size(), 1u);
    EXPECT_EQ(falha[0][0].toString(), QStringLiteral("Atualização Token Falha INCLUSÃO"));
    EXPECT_FALSE(falha[0][1].toString().contains(QStringLiteral("errada")));
    // vStatusCode keeps the provider's 401, but the row carries the text the writer gives to 999,
    // not the client one that 401 would fall under.
    EXPECT_EQ(falha[0][2].toString(), QStringLiteral("Integração Pendente (Falha)"));
    // The next opening asks again rather than reusing what was refused.
    abre();
    EXPECT_FALSE(tela->Autenticacao(10, QStringLiteral("Authenticate")));
    // Four in all: the first token, the renewal at 121 minutes, and the two refused requests.
    EXPECT_EQ(pedidosDeToken(), 4);
}

// Here the account comes from the settings. The console row deliberately holds another user and
// password, so a request built from it would fail the field comparisons.
TEST_F(MonitoramentoViagens, RavexTokensComeFromThePasswordGrantOfTheInstallationsAccount)
{
    Sim ravex{Sim::Provedor::Ravex};
    // The blank and the "&" test the form encoding: sent raw, the "&" would end the field after
    // "senha ravex" and leave "1" as a field of its own.
    ravex.conta(QString(), QStringLiteral("conta-ravex"), QStringLiteral("senha ravex&1"));
    // Replaces the list written in SetUp, so only the Ravex name is on it during this test.
    sys::setSetting(QStringLiteral("integracao/basic_sem_tls"), QStringLiteral("Ravex Teste"));
    sys::setSetting(QStringLiteral("monitoramento/ravex_usuario"), QStringLiteral("conta-ravex"));
    sys::setSetting(QStringLiteral("monitoramento/ravex_senha"), QStringLiteral("senha ravex&1"));
    insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_API"), {{"ID_INTEGRACAO_API", 30}, {"NOME", "Ravex Teste"}, {"URL", ravex.url()},
                                                            {"USUARIO", "console"}, {"SENHA", "console-senha"}});
    recurso(301, 30, QStringLiteral("Authenticate"), QStringLiteral("/auth/token"));
    parametros(1, QStringLiteral("X"));
    // Set by hand after parametros(), which does not write this column. Without it layout X has no
    // API and is refused, as the checks test shows.
    host("UPDATE NOVRA_VEN.PARAMETROS SET ID_API_RAVEX = 30");
    abre();
    ASSERT_TRUE(tela->Autenticacao(30, QStringLiteral("Authenticate")));
    ASSERT_EQ(ravex.received().size(), 1u);
    const auto pedido = ravex.received().front();
    EXPECT_EQ(pedido.contentType, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QUrlQuery campos(QString::fromUtf8(pedido.body));
    EXPECT_EQ(campos.queryItemValue("grant_type"), QStringLiteral("password"));
    EXPECT_EQ(campos.queryItemValue("username"), QStringLiteral("conta-ravex"));
    // Fully decoded because the default form may leave reserved characters as percent escapes.
    // QUrlQuery does not read "+" as a blank, so the blank has to arrive as %20.
    EXPECT_EQ(campos.queryItemValue("password", QUrl::FullyDecoded), QStringLiteral("senha ravex&1"));
    EXPECT_FALSE(tela->accessToken.isEmpty());
    // The logged request is the empty object, never the account.
    EXPECT_EQ(hostScalar("SELECT JSON_ENVIO FROM NOVRA_MAT.INTEGRACAO_LOG").toString(), QStringLiteral("{}"));
    EXPECT_FALSE(hostScalar("SELECT JSON_RETORNO FROM NOVRA_MAT.INTEGRACAO_LOG").toString().contains(tela->accessToken));
    // A chain that reaches an operation this installation lacks ends there with a black line.
    tela->Operacoes.clear();
    // With the operation map emptied, the chain finds no entry under the name it looks up. It ends
    // with a line naming the operation, in black because this is not a refusal.
    tela->btn_Envia->Click();
    ASSERT_FALSE(linhas().isEmpty());
    EXPECT_EQ(linhas().last(), QStringLiteral("Operação SequenciaViagemFaturada não disponível nesta instalação."));
    EXPECT_EQ(tela->memoRetorno->LineColor(tela->memoRetorno->LineCount() - 1), QColor(0, 0, 0));
}

// Two ways to lack a login, with different ends: a resource without a row gives two lines and
// still attempts the token request, while a Trafegus row without a password gives one line and no
// request.
TEST_F(MonitoramentoViagens, AConsoleWithoutTheResourceOrTheLoginStopsTheChain)
{
    abre();
    // No row: both lines, and the chain's result false.
    EXPECT_FALSE(tela->Autenticacao(10, QStringLiteral("semLogin")));
    EXPECT_EQ(linhas().mid(0, 2), QStringList({QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"),
                                               QStringLiteral("Atenção, recurso semLogin não parametrizado na API 10, verifique no console de Integração.")}));
    // The token request still runs, to an address the console does not give, and fails too.
    EXPECT_EQ(linhas().value(2), QStringLiteral("Erro ao executar "));
    EXPECT_TRUE(tela->vErro);
    // A row without a password: the login line alone, and nothing sent for Trafegus.
    parametros(1, QStringLiteral("T"));
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET SENHA = NULL WHERE ID_INTEGRACAO_API = 20");
    abre();
    EXPECT_FALSE(tela->Autenticacao(20, QStringLiteral("Authenticate")));
    // The whole memo is compared, so a second line about the resource would fail: the row exists
    // and only its password is missing.
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração")}));
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Autenticação Pendente"));
    EXPECT_TRUE(trafegus.received().empty());
}

// Puts an operation of its own in place of one double and clicks "Envia" three times on the same
// form: accepted, 503, and no answer in time. The load list stays at state 0 throughout, since the
// other operations are doubles that change nothing.
TEST_F(MonitoramentoViagens, ACallCarriesTheCredentialsAndEndsInItsFailurePathOnTimeOutOr5xx)
{
    // Layout T at state 0 makes BuscarVeiculoTrafegus the first operation of the "Envia" chain.
    parametros(1, QStringLiteral("T"));
    estado(QStringLiteral("0"));
    abre();
    // An operation in the abort style, as the Trafegus operations run the frame.
    int statusVisto = -1;
    // Installed after abre(), which would overwrite it. The captured locals last until the end of
    // the test, beyond the last click.
    tela->Operacoes[QStringLiteral("BuscarVeiculoTrafegus")] = [&](TF_IntegracaoMonitoramentoViagens &t, double api, const QString &recurso) {
        // This comes first because the path for the call is then read from Q_ParametrosIntegracao,
        // the query that holds the resource's row.
        if (!t.RecursoConfigurado(api, recurso))
            throw EAbortMonitoramento();
        try {
            const net::HttpResponse r = t.Executa(QStringLiteral("GET"), t.Q_ParametrosIntegracao->FieldByName("recurso")->AsString(), QByteArray());
            statusVisto = r.status;
            return true;
        } catch (const EProvedorMonitoramento &e) {
            // The provider's own exception carries the HTTP status, 503 for example, and the log
            // row is classified by it. Any other failure, such as a time-out, has no status and is
            // given 999 below.
            t.vStatusCode = e.Status();
        } catch (const Exception &) {
            t.vStatusCode = 999;
        }
        // Must be set before the abort: the chain's handler writes the log row and takes its
        // identifier from here, adding "INCLUSÃO".
        t.vIdentificador = QStringLiteral("Busca Veículo Pendente");
        t.exibirLog(QStringLiteral("Falha ao buscar o veículo"), clr::clRed);
        // Thrown outside the try block, so the general handler above cannot catch it and replace
        // the status.
        throw EAbortMonitoramento();
    };
    // Accepted: basic credentials and the application header, JSON preferred.
    trafegus.roteiro(QStringLiteral("/veiculo"), 200, QByteArrayLiteral("{\"codigo\": 1}"));
    tela->btn_Envia->Click();
    EXPECT_EQ(statusVisto, 200);
    ASSERT_FALSE(trafegus.received().empty());
    const auto pedido = trafegus.received().back();
    // Basic credentials are user and password joined by a colon in Base64, built here from the
    // same values as the console row.
    EXPECT_EQ(pedido.authorization, "Basic " + QByteArrayLiteral("traf:senha-traf").toBase64());
    EXPECT_EQ(pedido.aplicacao, QByteArrayLiteral("042"));
    EXPECT_TRUE(pedido.accept.startsWith("application/json"));

    // A 503 with a JSON body takes the failure path; the handler's black line and a pending row.
    host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
    trafegus.roteiro(QStringLiteral("/veiculo"), 503, QByteArrayLiteral("{\"codigo\": 1}"));
    tela->btn_Envia->Click();
    // The last two lines show the order: the operation's red line first, then the black one from
    // the handler that ends the chain.
    EXPECT_EQ(linhas().mid(linhas().size() - 2), QStringList({QStringLiteral("Falha ao buscar o veículo"), QStringLiteral("Operation aborted")}));
    EXPECT_EQ(tela->memoRetorno->LineColor(tela->memoRetorno->LineCount() - 1), QColor(0, 0, 0));
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG").toString(), QStringLiteral("Integração Pendente (Servidor)"));
    EXPECT_EQ(hostScalar("SELECT IDENTIFICADOR FROM NOVRA_MAT.INTEGRACAO_LOG").toString(), QStringLiteral("Busca Veículo Pendente INCLUSÃO"));

    // No answer within the call's limit: 999, the window repainting and the wait cursor meanwhile.
    host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
    // The limit of 400 runs out long before the simulator's delay of 3000, so the answer never
    // arrives in time.
    tela->restClient.ReadTimeout = 400;
    trafegus.roteiro(QStringLiteral("/veiculo"), 200, QByteArrayLiteral("{}"), 3000);
    int passos = 0;
    bool espera = false, travado = false;
    // This timer lives in the same thread as the click, so it can only fire if the call keeps
    // processing events while it waits.
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++passos;
        // The flags stay true once set, because cursor and buttons are back to normal by the time
        // they are checked. The cursor pointer is tested first, as it is null when no override is
        // active.
        espera = espera || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        travado = travado || !tela->btn_Envia->isEnabled();
    });
    relogio.start(20);
    tela->btn_Envia->Click();
    relogio.stop();
    // A tick each 20 ms over a wait of 400 ms would give about 20; five leaves room for a slow
    // machine.
    EXPECT_GE(passos, 5);
    EXPECT_TRUE(espera);
    EXPECT_TRUE(travado);
    EXPECT_EQ(tela->vStatusCode, 999);
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG").toString(), QStringLiteral("Integração Pendente (Falha)"));
    EXPECT_EQ(hostScalar("SELECT RESOLVE_INTEGRACAO FROM NOVRA_MAT.INTEGRACAO_LOG").toInt(), 1);
}

// Runs the real reversal through three answers: accepted, refused with 409, and no provider
// listening. The load list's state changes only in the first.
TEST_F(MonitoramentoViagens, TheReleaseReversalFollowsTheProvidersAnswer)
{
    abre();
    // Released at the provider: back to 0, the green line and its log row.
    dialogs->expect(IDYES);
    tela->btnCancela->Click();
    EXPECT_EQ(hostScalar("SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(), QStringLiteral("0"));
    ASSERT_FALSE(linhas().isEmpty());
    EXPECT_EQ(linhas().last(), QStringLiteral("Liberação de Viagem Cancelada"));
    EXPECT_EQ(tela->memoRetorno->LineColor(tela->memoRetorno->LineCount() - 1), QColor(0, 128, 0));
    EXPECT_TRUE(tela->memoRetorno->LineBold(tela->memoRetorno->LineCount() - 1));
    EXPECT_TRUE(linhas().contains(QStringLiteral("Cancelando Liberação de Viagem")));
    EXPECT_FALSE(pathfind.rotaLiberada(QStringLiteral("R-1")));
    // The last request received is the reversal; the token request comes before it, since a bearer
    // token is needed.
    EXPECT_EQ(pathfind.received().back().path, QStringLiteral("/routes/R-1/revert"));
    EXPECT_TRUE(pathfind.received().back().authorization.startsWith("Bearer "));
    // Filtering on resource 102 leaves out the row that the token request wrote for resource 101.
    const auto linha = host("SELECT IDENTIFICADOR, JSON_ENVIO, CHAVE, SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = 102").result.rows;
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO"));
    // The reversal logs the full address in place of a JSON request.
    EXPECT_EQ(linha[0][1].toString(), pathfind.url() + QStringLiteral("/routes/R-1/revert"));
    EXPECT_EQ(linha[0][2].toString(), QStringLiteral("500"));
    EXPECT_EQ(linha[0][3].toString(), QStringLiteral("Integração Concluida"));
    // A second "Cancela": refused by the state.
    dialogs->expect(IDYES);
    // The form was not reopened, so the refusal shows that it works with the state 0 left by the
    // first click and not with the 3 it was opened on.
    tela->btnCancela->Click();
    EXPECT_EQ(linhas().last(), QStringLiteral("Atenção viagem não liberada!"));

    // The provider does not hold the route as released: its answer in red, nothing changed.
    estado(QStringLiteral("3"));
    abre();
    dialogs->expect(IDYES);
    // The table says 3 again, but the simulator gave up R-1 in the first reversal, so it answers
    // 409.
    tela->btnCancela->Click();
    ASSERT_FALSE(linhas().isEmpty());
    EXPECT_TRUE(linhas().last().startsWith(QStringLiteral("statuscode: 409 error: {"))) << linhas().last().toStdString();
    EXPECT_EQ(hostScalar("SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(), QStringLiteral("3"));
    // Still the single row of the first reversal: a 409 is shown to the user but writes no row of
    // its own.
    EXPECT_EQ(logs(QStringLiteral("ID_INTEGRACAO_RECURSO = 102")), 1);

    // No provider at all: the failure line, no row, the state left at 3.
    {
        // This simulator ends with the block, after its address has been stored, so the console
        // then points to a port where nothing listens.
        Sim fechado{Sim::Provedor::Pathfind};
        host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 10", {{"u", fechado.url()}});
    }
    abre();
    // Autenticacao is bypassed by the direct call and could not reach the provider either; the
    // token's value does not matter because no request arrives.
    tela->accessToken = QStringLiteral("x");
    EXPECT_FALSE(tela->ReverterLiberacaoViagem(10, QStringLiteral("reverterliberacaoViagem")));
    EXPECT_TRUE(linhas().last().startsWith(QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - "))) << linhas().last().toStdString();
    EXPECT_EQ(tela->vIdentificador, QStringLiteral("Processo de Cancelamento da Liberação de Viagem Pendente"));
    EXPECT_TRUE(tela->vJsonEnvio.startsWith(QStringLiteral("Apenas url: ")));
    // The count is unchanged once more. The direct call leaves its identifier and vJsonEnvio set
    // on the form but writes no row itself.
    EXPECT_EQ(logs(QStringLiteral("ID_INTEGRACAO_RECURSO = 102")), 1);
    EXPECT_EQ(hostScalar("SELECT STATUS_MONITORAMENTO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(), QStringLiteral("3"));
}

// Two simulators in succession share a file: what the first released must be known to the second.
TEST_F(MonitoramentoViagens, TheSimulatorKeepsItsReleasedRoutesAndTokensAcrossARestart)
{
    // The process id in the name keeps test runs going on at the same time from sharing the file.
    const QString arquivo = QDir::temp().filePath(QStringLiteral("monitoramento-%1.json").arg(QCoreApplication::applicationPid()));
    QFile::remove(arquivo);
    {
        // The first simulator is destroyed at the end of this block, so the second can know R-9
        // only from the file.
        Sim s{Sim::Provedor::Pathfind};
        s.setArquivo(arquivo);
        s.liberaRota(QStringLiteral("R-9"));
    }
    Sim depois{Sim::Provedor::Pathfind};
    depois.setArquivo(arquivo);
    EXPECT_TRUE(depois.rotaLiberada(QStringLiteral("R-9")));
    // R-1 was released in the fixture's own simulator, which has no part in this file, so finding
    // it here would mean that state leaks between simulators.
    EXPECT_FALSE(depois.rotaLiberada(QStringLiteral("R-1")));
    QFile::remove(arquivo);
}

TEST_F(MonitoramentoViagens, EachLineAlsoReachesTheVisibleDocumentWorkspace)
{
    abre();
    // exibirLog finds the document workspace through the global F_eDoc. The unique_ptr owns the
    // same form, and the global is only a second view of it.
    F_eDoc = CreateForm<TF_eDoc>();
    std::unique_ptr<TF_eDoc> edoc(F_eDoc);
    // The form exists but is not shown yet, so the line goes to the monitoring memo alone.
    tela->exibirLog(QStringLiteral("oculto"), clr::clBlack);
    EXPECT_FALSE(edoc->RichProgresso->Lines().contains(QStringLiteral("oculto")));
    edoc->show();
    tela->exibirLog(QStringLiteral("visível"), clr::clRed);
    EXPECT_TRUE(edoc->RichProgresso->Lines().contains(QStringLiteral("visível")));
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("oculto"), QStringLiteral("visível")}));
    // Weight follows colour: the black line is plain, the red one bold.
    EXPECT_FALSE(tela->memoRetorno->LineBold(0));
    EXPECT_TRUE(tela->memoRetorno->LineBold(1));
    edoc->hide();
    edoc.reset();
    // Cleared before the next exibirLog, which would otherwise follow a pointer to the form just
    // destroyed.
    F_eDoc = nullptr;
    tela->exibirLog(QStringLiteral("fechado"), clr::clBlack);
    // With no document workspace the line still reaches the form's own memo, the third after
    // "oculto" and "visível".
    EXPECT_EQ(linhas().size(), 3);
}

}  // namespace
