// The Pathfind operations of the trip-monitoring workspace against the provider's simulator: the
// loading confirmation and its body, the release asked for and queried, their failures, and the
// buttons carrying a load list from 0 to 3.
#include "ModuleFixture.h"
#include "MonitoramentoSimulator.h"

#include "sys/Settings.h"
#include "transport/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "transport/monitoring/U_Pathfind.h"
#include "vcl/ComCtrls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPalette>

#include <memory>

namespace {

using Sim = MonitoramentoSimulator;
// The tests compare these with LineColor exactly: green marks a finished step, red a failed one.
// Pending lines use the palette's highlight colour instead, which is read at run time.
const QColor kVermelho(255, 0, 0), kVerde(0, 128, 0);

// Kept as the complete memo line, since corDe() matches whole lines and would find nothing for a
// shortened text.
const QString kLiberacaoEnviada = QStringLiteral(
    "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema de monitoramento");

// Each test starts from load list 500 of company 1, holding orders 5001 and 5002 on route R-1 with
// the same point, and from an API row whose URL is the simulator's. The tests click the form's
// buttons, then check the memo, the load list's state, the log rows and the requests the simulator
// received.
class Pathfind : public ModuleFixture {
protected:
    Sim sim{Sim::Provedor::Pathfind};
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> tela;

    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Domain, user and password are the same three values as DOMINIO, USUARIO and SENHA in the
        // API row below; change them together.
        sim.conta(QStringLiteral("frigo"), QStringLiteral("integra"), QStringLiteral("uuid-secreto"));
        sim.conheceRota(QStringLiteral("R-1"));
        // The value is the NOME of the API row inserted next, so renaming that row means changing
        // this text too.
        sys::setSetting(QStringLiteral("integracao/basic_sem_tls"), QStringLiteral("Pathfind Teste"));
        insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_API"), {{"ID_INTEGRACAO_API", 10}, {"NOME", "Pathfind Teste"}, {"URL", sim.url()},
                                                                {"DOMINIO", "frigo"}, {"USUARIO", "integra"}, {"SENHA", "uuid-secreto"}});
        // Incremented before use, so the five resources get the ids 101 to 105.
        int id = 100;
        // Three of the names share the release path; asking is told from querying by the HTTP
        // method, POST against GET. The ":idRoute" part gives way to the order's route, so R-1
        // yields /routes/R-1/release. The two spellings of the query's name are separate rows.
        for (const auto &[nome, caminho] : std::vector<std::pair<const char *, const char *>>{
                 {"authenticate", "/auth/token"},
                 {"confirmarCarregamento", "/routes/loading"},
                 {"consultarliberacaoViagem", "/routes/:idRoute/release"},
                 {"liberarViagem", "/routes/:idRoute/release"},
                 {"consultaliberacaoViagem", "/routes/:idRoute/release"}})
            insereLinha(QStringLiteral("NOVRA_MAT.INTEGRACAO_RECURSO"), {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 10},
                                                                        {"NOME_RECURSO", nome}, {"STORED_PROCEDURE", caminho}});
        // Clears company 1 first, so that the row inserted next is its single parameter row. Its
        // ID_API_CARGA_PATHFIND of 10 points at the API row above.
        host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        insereLinha(QStringLiteral("NOVRA_VEN.PARAMETROS"), {{"CODIGO_EMPRESA", 1}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1}, {"LAYOUT_INTEGRACAO", "P"},
                                                            {"ID_API_CARGA_PATHFIND", 10}});
        insereLinha(QStringLiteral("NOVRA_FRO.EQUIPAMENTO"), {{"CODIGO_EQUIPAMENTO", 7}, {"DESCRICAO", "Scania"}, {"NUMERO_PLACA", "ABC1D23"}});
        // STATUS_MONITORAMENTO is not given here; estado() reads a null as "0", the state from
        // which the send button starts.
        insereLinha(QStringLiteral("NOVRA_VEN.ROMANEIO"), {{"SEQUENCIAL_ROMANEIO", 500}, {"CODIGO_EMPRESA", 1}, {"CODIGO_VEICULO", 7},
                                                          {"PLACA_VEICULO", "ABC1D23"}});
        // Both orders carry the same route and point on purpose: the confirmation must then list
        // POI-1 once, not twice.
        pedido(5001, QStringLiteral("R-1"), QStringLiteral("POI-1"));
        pedido(5002, QStringLiteral("R-1"), QStringLiteral("POI-1"));
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, so it is not left alive over a
        // database the fixture has already closed down.
        tela.reset();
        ModuleFixture::TearDown();
    }
    // Adds an order to load list 500. An empty route or point is stored as null, not as an empty
    // text.
    void pedido(int n, const QString &rota, const QString &poi)
    {
        insereLinha(QStringLiteral("NOVRA_VEN.PEDIDO"), {{"SEQUENCIAL_PEDIDO", n}, {"SEQUENCIAL_ROMANEIO", 500}, {"CODIGO_EMPRESA", 1},
                                                        {"ROTA_MONITORAMENTO_ID", rota.isEmpty() ? QVariant() : QVariant(rota)},
                                                        {"ROTA_MONITORAMENTO_POI", poi.isEmpty() ? QVariant() : QVariant(poi)}});
    }
    // Builds a new form and drops the previous one, so the memo holds the lines of the latest
    // opening only. The company and the load list are set before FormShow() is called by hand; a
    // test that changes rows does so before calling this.
    TF_IntegracaoMonitoramentoViagens *abre()
    {
        tela.reset(CreateForm<TF_IntegracaoMonitoramentoViagens>());
        tela->vCodigoEmpresa = 1;
        tela->vSequencialRomaneio = 500;
        tela->FormShow();
        return tela.get();
    }
    QStringList linhas() const { return tela->memoRetorno->Lines(); }
    // The colour of the line holding exactly this text (invalid when none does).
    QColor corDe(const QString &texto) const
    {
        // The first line equal to the text wins. An invalid colour equals none of the expected
        // ones, so a missing line fails a colour check instead of passing unnoticed.
        const int i = linhas().indexOf(texto);
        return i < 0 ? QColor() : tela->memoRetorno->LineColor(i);
    }
    QString estado() { return hostScalar("SELECT NVL(STATUS_MONITORAMENTO, '0') FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500").toString(); }
    // Puts the load list straight into a state, without the clicks that would lead there.
    void estado(const char *s) { host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s WHERE SEQUENCIAL_ROMANEIO = 500", {{"s", s}}); }
    // The log row of an identifier: key, situation, request text.
    QStringList log(const QString &identificador)
    {
        const auto r = host("SELECT CHAVE, SITUACAO, JSON_ENVIO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = :i", {{"i", identificador}}).result.rows;
        // With no row, or several, the list has one element such as "2 rows". A comparison with
        // three fields then fails and shows the count.
        if (r.size() != 1)
            return {QString::number(r.size()) + QStringLiteral(" rows")};
        return {r[0][0].toString(), r[0][1].toString(), r[0][2].toString()};
    }
    // Copies the received requests whose method and path both match exactly. The method matters
    // because the release is asked for and queried on one path.
    std::vector<Sim::Received> pedidos(const QString &metodo, const QString &caminho) const
    {
        std::vector<Sim::Received> r;
        for (const auto &x : sim.received())
            if (x.method == metodo && x.path == caminho)
                r.push_back(x);
        return r;
    }
    // The release address with R-1 already in place, as the log keeps it; it does not suit a test
    // that moves the orders to another route.
    QString endereco() const { return sim.url() + QStringLiteral("/routes/R-1/release"); }
};

// The cases build on each other, as the rows are not restored between them. The second adds order
// 5003 with POI-2 to the two on POI-1, giving two points; the third then clears the point of all
// three orders, and the route comes out empty although the orders still have R-1.
TEST_F(Pathfind, TheConfirmationBodySendsEachPointOnceUnderTheFirstRoute)
{
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        const char *rota;
        QStringList pois;
    } casos[] = {
        {"a point shared by two orders", [] {}, "R-1", {QStringLiteral("POI-1")}},
        {"two points", [this] { pedido(5003, QStringLiteral("R-1"), QStringLiteral("POI-2")); }, "R-1",
         {QStringLiteral("POI-1"), QStringLiteral("POI-2")}},
        {"no point", [this] { host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL"); }, "", {}},
    };
    for (const Caso &c : casos) {
        c.prepara();
        abre();
        const QString corpo = CorpoConfirmacaoCarregamento(*tela);
        const QJsonDocument d = QJsonDocument::fromJson(corpo.toUtf8());
        // One object inside the brackets: "idRoute" a string, "pois" an array of strings.
        ASSERT_TRUE(d.isArray()) << c.nome << corpo.toStdString();
        ASSERT_EQ(d.array().size(), 1) << c.nome;
        const QJsonObject o = d.array().first().toObject();
        // QJsonObject returns its keys sorted, so this checks the exact set of names, not the
        // order in which they were written.
        EXPECT_EQ(o.keys(), (QStringList{QStringLiteral("idRoute"), QStringLiteral("pois")})) << c.nome;
        // toString() gives an empty text for a missing or null value as well, so this check is
        // what proves that the third case sends a real empty string.
        EXPECT_TRUE(o.value(QStringLiteral("idRoute")).isString()) << c.nome;
        EXPECT_EQ(o.value(QStringLiteral("idRoute")).toString(), QString::fromLatin1(c.rota)) << c.nome;
        QJsonArray esperado;
        for (const QString &p : c.pois)
            esperado.append(p);
        // Array comparison includes the order: POI-1 must come before POI-2.
        EXPECT_EQ(o.value(QStringLiteral("pois")).toArray(), esperado) << c.nome;
    }
    // The rows are still those of the third case. Comparing the raw text also fixes the key order
    // and the absence of spaces, which the parsed checks above cannot see.
    EXPECT_EQ(CorpoConfirmacaoCarregamento(*tela), QStringLiteral(R"([{"idRoute":"","pois":[]}])"));
}

// A single click runs both steps, taking the state from 0 to 2: the confirmation of the loading,
// then the request for the release.
TEST_F(Pathfind, EnviaConfirmsTheLoadingAndAsksForTheRelease)
{
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(estado(), QStringLiteral("2")) << linhas().join('\n').toStdString();
    EXPECT_EQ(corDe(QStringLiteral("Carregamento de Pedidos confirmado")), kVerde);
    EXPECT_EQ(corDe(kLiberacaoEnviada), QApplication::palette().color(QPalette::Highlight));
    EXPECT_TRUE(linhas().indexOf(QStringLiteral("Enviando Carregamento dos Pedidos")) < linhas().indexOf(QStringLiteral("Enviando Liberação de Viagem")));
    EXPECT_TRUE(sim.rotaConfirmada(QStringLiteral("R-1")));
    EXPECT_TRUE(sim.liberacaoPedida(QStringLiteral("R-1")));
    const auto confirmacoes = pedidos(QStringLiteral("POST"), QStringLiteral("/routes/loading"));
    ASSERT_EQ(confirmacoes.size(), 1u);
    // Two orders went in and one point comes out, because both share POI-1.
    EXPECT_EQ(confirmacoes[0].body, QByteArrayLiteral(R"([{"idRoute":"R-1","pois":["POI-1"]}])"));
    EXPECT_TRUE(confirmacoes[0].authorization.startsWith("Bearer "));
    const auto liberacoes = pedidos(QStringLiteral("POST"), QStringLiteral("/routes/R-1/release"));
    ASSERT_EQ(liberacoes.size(), 1u);
    EXPECT_EQ(liberacoes[0].body, QByteArrayLiteral("{}"));
    // One row per step: the body, then the address as the request text; the load list as key.
    EXPECT_EQ(log(QStringLiteral("Confirmação de Careregamento Concluído INCLUSÃO")),
              (QStringList{QStringLiteral("500"), QStringLiteral("Integração Concluida"), QStringLiteral(R"([{"idRoute":"R-1","pois":["POI-1"]}])")}));
    EXPECT_EQ(log(QStringLiteral("Liberação de Viagem Concluído INCLUSÃO")),
              (QStringList{QStringLiteral("500"), QStringLiteral("Integração Concluida"), endereco()}));
    // The click must end its transaction itself; one left open would hold the changes checked
    // above uncommitted.
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

// Follows one load list through its states: 0 to 1 when the confirmation passes and the release
// fails, 1 to 2 when the release is accepted, 2 kept while the query is pending, and 2 to 3 when
// it is done. The same button does a different step depending on the state it finds.
TEST_F(Pathfind, ResolveAsksForTheReleaseAtOneAndQueriesItAtTwo)
{
    // A release answered 200 instead of 202 fails: the state stays at the confirmation.
    sim.roteiro(QStringLiteral("/routes/R-1/release"), 200, R"({"status":"OK"})");
    abre();
    tela->btn_Envia->Click();
    // The confirmation that succeeded is kept although the next step failed, so "Resolve" can go
    // on from there without confirming again.
    EXPECT_EQ(estado(), QStringLiteral("1"));
    EXPECT_EQ(corDe(QStringLiteral(R"(Atenção! Falha na Liberação da Viagem - {"status":"OK"})")), kVermelho) << linhas().join('\n').toStdString();
    EXPECT_EQ(log(QStringLiteral("Liberação de Viagem Pendente INCLUSÃO")),
              (QStringList{QStringLiteral("500"), QStringLiteral("Integração Concluida"), QStringLiteral("Apenas url: ") + endereco()}));

    // 1: "Resolve" asks for the release.
    sim.consultasAteConcluir(2);
    // The scripted 200 has been used by the first click; this request gets the simulator's own
    // answer and the state moves on.
    abre();
    tela->btnCorrige->Click();
    EXPECT_EQ(estado(), QStringLiteral("2"));
    EXPECT_EQ(linhas().last(), kLiberacaoEnviada);

    // 2: the first query is still processing, the second is done.
    abre();
    tela->btnCorrige->Click();
    EXPECT_EQ(estado(), QStringLiteral("2"));
    EXPECT_EQ(corDe(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind")), QApplication::palette().color(QPalette::Highlight));
    EXPECT_FALSE(sim.rotaLiberada(QStringLiteral("R-1")));
    abre();
    tela->btnCorrige->Click();
    EXPECT_EQ(estado(), QStringLiteral("3"));
    EXPECT_EQ(corDe(QStringLiteral("Processo de Liberação de Viagem Concluído")), kVerde);
    EXPECT_TRUE(sim.rotaLiberada(QStringLiteral("R-1")));
    EXPECT_EQ(log(QStringLiteral("Processo de Liberação de Viagem Concluído INCLUSÃO")),
              (QStringList{QStringLiteral("500"), QStringLiteral("Integração Concluida"), endereco()}));
    const auto consultas = pedidos(QStringLiteral("GET"), QStringLiteral("/routes/R-1/release"));
    // One GET for each of the two clicks made at state 2; the click at state 1 sent a POST and no
    // query.
    EXPECT_EQ(consultas.size(), 2u);
}

// Each case sets a starting state, provokes one failure and expects the state unchanged, the red
// line with the provider's reply in it, and one pending log row.
TEST_F(Pathfind, FailuresShowTheirRedTextsAndLeaveTheState)
{
    struct Caso {
        const char *nome, *estado;
        std::function<void()> prepara;
        const char *botao;  // "Envia" or "Resolve"
        QString linha;
        const char *pendente;
        QString envio;
    } casos[] = {
        // A route Pathfind does not know.
        {"unknown route", "0", [this] { host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R-9'"); }, "Envia",
         QStringLiteral(R"(Atenção! Falha na Confirmação do Carregamento de Pedidos - {"idRoute":"R-9","message":"Rota não encontrada"}, verique no console de integração)"),
         "Confirmação de Careregamento Pendente INCLUSÃO", QStringLiteral(R"([{"idRoute":"R-9","pois":["POI-1"]}])")},
        // The state says confirmed, Pathfind never was told: it refuses the release.
        {"release before the confirmation", "1", [] {}, "Resolve",
         QStringLiteral(R"(Atenção! Falha na Liberação da Viagem - {"idRoute":"R-1","status":"NOT_LOADED"})"), "Liberação de Viagem Pendente INCLUSÃO",
         QString()},
        // A query answer without a status.
        {"query without status", "2",
         [this] { sim.roteiro(QStringLiteral("/routes/R-1/release"), 200, R"({"idRoute":"R-1"})"); }, "Resolve",
         QStringLiteral(R"(Atenção! Falha na Liberação da Viagem - {"idRoute":"R-1"})"), "Processo de Liberação de Viagem Pendente INCLUSÃO", QString()},
        // The provider's server failing.
        {"server failure", "2", [this] { sim.roteiro(QStringLiteral("/routes/R-1/release"), 503, R"({"aviso":"tente depois"})"); },
         "Resolve", QStringLiteral(R"(Atenção! Falha na Liberação da Viagem - {"aviso":"tente depois"})"),
         "Processo de Liberação de Viagem Pendente INCLUSÃO", QString()},
    };
    for (const Caso &c : casos) {
        // The last two cases log under the same identifier. Without this, the fourth would find
        // two rows and log() would return a count instead of the fields.
        host("DELETE FROM NOVRA_MAT.INTEGRACAO_LOG");
        // Undoes the R-9 of the first case. This and the state come before prepara(), which may
        // change the rows again.
        host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R-1'");
        estado(c.estado);
        c.prepara();
        abre();
        if (QLatin1String(c.botao) == QLatin1String("Envia"))
            tela->btn_Envia->Click();
        else
            tela->btnCorrige->Click();
        EXPECT_EQ(estado(), QString::fromLatin1(c.estado)) << c.nome;
        EXPECT_EQ(corDe(c.linha), kVermelho) << c.nome << "\n" << linhas().join('\n').toStdString();
        const QStringList l = log(QString::fromUtf8(c.pendente));
        // Stops here when log() returned its one-element count, since the indexes below would be
        // out of range.
        ASSERT_EQ(l.size(), 3) << c.nome << l.join('|').toStdString();
        EXPECT_EQ(l[0], QStringLiteral("500")) << c.nome;
        // An empty envio stands for the release steps, whose request text is the address behind a
        // prefix; the confirmation case gives its body instead.
        EXPECT_EQ(l[2], c.envio.isEmpty() ? QStringLiteral("Apenas url: ") + endereco() : c.envio) << c.nome;
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction()) << c.nome;
    }
}

TEST_F(Pathfind, TheSimulatorKeepsItsRoutesAndReleasesAcrossARestart)
{
    // The process id in the name keeps test runs going on at the same time from sharing one file.
    const QString arquivo = QDir::temp().filePath(QStringLiteral("pathfind-%1.json").arg(QCoreApplication::applicationPid()));
    // A file left by an earlier run with the same process id would otherwise be loaded as this
    // simulator's state.
    QFile::remove(arquivo);
    {
        Sim s{Sim::Provedor::Pathfind};
        s.setArquivo(arquivo);
        s.conta(QStringLiteral("frigo"), QStringLiteral("integra"), QStringLiteral("uuid-secreto"));
        s.conheceRota(QStringLiteral("R-7"));
        s.consultasAteConcluir(3);
    }
    // This one is never told about R-7: the route can only come from the file the first simulator
    // left. The account is given again.
    Sim depois{Sim::Provedor::Pathfind};
    depois.setArquivo(arquivo);
    depois.conta(QStringLiteral("frigo"), QStringLiteral("integra"), QStringLiteral("uuid-secreto"));
    // The fixture's API row points at its own simulator, so the address has to be moved to the
    // restarted one before the form opens.
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :u", {{"u", depois.url()}});
    host("UPDATE NOVRA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R-7'");
    abre();
    tela->btn_Envia->Click();
    EXPECT_EQ(estado(), QStringLiteral("2")) << linhas().join('\n').toStdString();
    EXPECT_TRUE(depois.liberacaoPedida(QStringLiteral("R-7")));
    {
        // Read while the second simulator is still alive, so the confirmation and the release
        // request must reach the file as they happen, not at destruction.
        Sim denovo{Sim::Provedor::Pathfind};
        denovo.setArquivo(arquivo);
        EXPECT_TRUE(denovo.rotaConfirmada(QStringLiteral("R-7")));
        EXPECT_TRUE(denovo.liberacaoPedida(QStringLiteral("R-7")));
        // The release was asked for but no query followed, so it must not count as granted.
        EXPECT_FALSE(denovo.rotaLiberada(QStringLiteral("R-7")));
    }
    QFile::remove(arquivo);
}

}  // namespace
