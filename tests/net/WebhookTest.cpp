// The configured JSON API client and the reclassification webhook against the webhook simulator,
// with the module bound to a test host's session.
#include "ModuleFixture.h"
#include "NetFixture.h"
#include "WebhookSimulator.h"
#include "framework/U_Conexao.h"
#include "framework/U_Reclassificacao.h"
#include "sys/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Fixture of the webhook tests: a simulator, a random password and the rows that make load list
// 700 a postable document. A test changes one condition, calls posta(), then compares what the
// simulator received with the rows the client wrote to the integration log. Every test starts from
// the same state because SetUp builds it anew.
class Webhook : public ModuleFixture {
protected:
    // The base fixture is set up first, since the statements below already go through host().
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The entry differs from the configured API name in case and has a blank before it, so the
        // posts below succeed only if the list is split at commas, trimmed and compared without
        // regard to case. Without the entry the client refuses to send, as
        // CredentialsGoOverPlainHttpOnlyWhenTheSettingNamesTheApi shows.
        sys::setSetting("integracao/basic_sem_tls", "OutraApi, brelvanawebhooks");  // the simulator is plain http
        // Random per test, so finding it in a log column can only mean that the password itself
        // was written there.
        senha = randomSecret(16);
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Frigorífico Modelo Ltda', '11.222.333/0001-81')");
        // The address ends in a slash and the resource path has none in front; the simulator must
        // still see "/api/v1/reclassificacao", with no slash doubled or lost.
        configura(sim.url() + "/");
        // The path of the endpoint is kept in the STORED_PROCEDURE column. The row's id 1 is what
        // logs() expects in every log row.
        host("INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
             "VALUES (1, 1, 'Reclassificacao', 'api/v1/reclassificacao')");
        romaneio();
    }

    // Points the API at another address, also in the middle of a test. The row is replaced under
    // the same id 1, so the resource row inserted once by SetUp goes on referring to it. User and
    // password are stored with blanks around them; the simulator is expected to receive both
    // trimmed.
    void configura(const QString &url)
    {
        host("DELETE NOVRA_MAT.INTEGRACAO_API");
        host("INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (1, 'BrelvanaWebhooks', :url, "
             "' integrador ', :senha)",
             {{"url", url}, {"senha", QStringLiteral("  ") + senha + QStringLiteral(" ")}});
    }

    // Load list 700: boxes of products 3001 and 2001 drawn from the entry account of product 3002,
    // and boxes of 3003 from 3003's own account (no reclassification).
    void romaneio()
    {
        // Items 900 and 902 draw on account 500, which belongs to sequence 11, code 3002. Their
        // boxes are of sequence 10 (code 3001, three boxes) and 13 (code 2001, one box), so both
        // differ from the account's product and become 3001 to 3002 and 2001 to 3002. Item 901
        // draws on account 501 of sequence 12, the very product of its box, and yields nothing.
        // Boxes are matched by SEQUENCIAL_PRODUTO, while the JSON carries CODIGO_PRODUTO.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (10, 3001, 'Traseiro serrote')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (11, 3002, 'Traseiro em conta de entrada')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (12, 3003, 'Costela')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (13, 2001, 'Alcatra')",
                 "INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (500, 11)",
                 "INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (501, 12)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (700, 1, TO_DATE('05/03/2024', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (800, 700, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, SEQ_CONTA_CORRENTE_ENTRADA) VALUES (900, 800, 11, 2, 500)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, SEQ_CONTA_CORRENTE_ENTRADA) VALUES (901, 800, 12, 3, 501)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, SEQ_CONTA_CORRENTE_ENTRADA) VALUES (902, 800, 11, 2, 500)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (1, 900, 10, 20.5)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (2, 900, 10, 21.25)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (3, 900, 10, 19)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (4, 901, 12, 30)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (5, 902, 13, 8.4)",
             })
            host(sql);
    }

    // One log row as the tests compare it. logs() fills it by position, so the order of the fields
    // must follow the order of the columns in its SELECT.
    struct Log {
        double id;
        QString identificador, chave, situacao, envio, retorno, mensagem;
        int resolve;
        // Kept as a QVariant because a row that no later one has resolved may hold null here.
        QVariant idResolve;
    };
    // Reads the whole log in id order, so back() is the newest row and an index is the order of
    // writing. The resource id and the timestamp are not returned but checked here for every row,
    // which gives each test that calls this those two checks as well.
    std::vector<Log> logs()
    {
        std::vector<Log> out;
        const auto r = host("SELECT ID_INTEGRACAO_LOG, IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, "
                            "RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG FROM NOVRA_MAT.INTEGRACAO_LOG "
                            "ORDER BY ID_INTEGRACAO_LOG");
        for (const auto &row : r.result.rows) {
            EXPECT_EQ(row[9].toInt(), 1);
            EXPECT_FALSE(row[10].toString().isEmpty());
            out.push_back(Log{row[0].toDouble(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString(),
                              row[5].toString(), row[6].toString(), row[7].toInt(), row[8]});
        }
        return out;
    }
    // Needs no WHERE: the tests keep a single resource row.
    QString ultimaMensagem() { return hostScalar("SELECT ULTIMA_MENSAGEM FROM NOVRA_MAT.INTEGRACAO_RECURSO").toString(); }

    // The screens' call; the message of what it raised, or empty.
    QString posta(const QString &id = QStringLiteral("700"))
    {
        // An empty result means only that nothing was raised, not that something was sent; tests
        // where it matters also look at sim.count(). Other exception types are not caught and fail
        // the test.
        try {
            EnviaReclassificacaoWebHooks(id, "I", "FAT");
            return QString();
        } catch (const Exception &e) {
            return e.Message();
        }
    }

    // Plain http, and new for each test, so its count starts at zero and no answer set by another
    // test remains.
    WebhookSimulator sim;
    // The password without the blanks that configura() stores around it.
    QString senha;
};

// The plain good case, checked from end to end: headers and credentials, the JSON document, its
// items, the log row and the state of the resource.
TEST_F(Webhook, SuccessfulPostSendsTheReclassificationAndLogsIt)
{
    EXPECT_EQ(posta(), QString());
    // The global object must be null once the call has returned.
    EXPECT_EQ(Reclassificacao, nullptr);
    const auto got = sim.received();
    ASSERT_EQ(got.size(), 1u);
    const auto &r = got[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/v1/reclassificacao");
    EXPECT_EQ(r.contentType, QByteArray("application/json"));
    // The headers are compared in full, so a change in what the client sends by default shows up
    // here.
    EXPECT_EQ(r.contentEncoding, QByteArray("UTF-8"));
    EXPECT_EQ(r.accept, QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    EXPECT_EQ(r.userAgent, QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(r.user, "integrador");
    EXPECT_EQ(r.password, senha);

    const QJsonObject m = r.json();
    EXPECT_EQ(m.value("documento").toString(), "Reclassificacao");
    EXPECT_EQ(m.value("operacao").toString(), "insert");
    // The id goes in as the text "700" and must come out as a JSON number; in quotes it would fail
    // here.
    EXPECT_TRUE(m.value("id_integracao").isDouble());
    EXPECT_EQ(m.value("id_integracao").toInt(), 700);
    const QJsonObject dados = m.value("dados").toObject();
    EXPECT_EQ(dados.value("codigo_empresa").toInt(), 1);
    // The stored date is 05/03/2024 read as day and month, hence 5 March and not 3 May.
    EXPECT_EQ(dados.value("data").toString(), "2024-03-05T00:00:00");
    EXPECT_EQ(dados.value("documento").toString(), "ROM700");
    const QJsonArray itens = dados.value("itens").toArray();
    ASSERT_EQ(itens.size(), 2);  // the boxes of 3003 stay what they were
    const QJsonObject a = itens[0].toObject();
    const QJsonObject b = itens[1].toObject();
    // Items are expected in order of the source product: 2001 comes first although its box was
    // inserted last. The checks by index rely on that order.
    EXPECT_EQ(a.value("codigo_produto_origem").toInt(), 2001);
    EXPECT_EQ(b.value("codigo_produto_origem").toInt(), 3001);
    EXPECT_EQ(b.value("codigo_produto_destino").toInt(), 3002);
    // Only the product changes, so source and destination share the warehouse of the order item.
    EXPECT_EQ(b.value("codigo_almoxarifado_origem").toInt(), 2);
    EXPECT_EQ(b.value("codigo_almoxarifado_destino").toInt(), 2);
    // isNull() is false for a missing key, so the key must be present with the value null.
    EXPECT_TRUE(b.value("id_endereco_origem").isNull());
    EXPECT_TRUE(b.value("id_endereco_destino").isNull());
    // The three boxes of order item 900: 20.5 + 21.25 + 19 = 60.75.
    EXPECT_EQ(b.value("quantidade").toInt(), 3);
    EXPECT_DOUBLE_EQ(b.value("peso").toDouble(), 60.75);

    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].identificador, QStringLiteral("INCLUSÃO"));
    EXPECT_EQ(l[0].chave, "700");
    EXPECT_EQ(l[0].situacao, QStringLiteral("Integração Concluida"));
    EXPECT_EQ(l[0].resolve, 0);
    // The log holds the very text that went over the wire, not a second rendering of the document.
    EXPECT_EQ(l[0].envio, QString::fromUtf8(r.body));
    EXPECT_EQ(l[0].retorno, QStringLiteral(R"({"status":"OK","message":"Reclassificação recebida"})"));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Integração OK"));
    // SetUp leaves this column unset, so any value in it comes from the post.
    EXPECT_FALSE(hostScalar("SELECT PONTEIRO_INTEGRACAO FROM NOVRA_MAT.INTEGRACAO_RECURSO").toString().isEmpty());
}

// Billing posts inside its transaction and rolls back when the post fails: the log must stay.
TEST_F(Webhook, LogRowsOutliveTheCallersRollback)
{
    // Declared before the cases because a lambda in them refers to it.
    ClosedPort fechada;
    // The cases build on each other and their order matters: the log is not cleared between them,
    // the third leaves the API pointing at the closed port, and the checks after the loop address
    // the rows by position.
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString expectedError;  // after "Erro ao comunicar com o WebHooks \r"; empty: success
        QString situacao;
        int resolve;
    } cases[] = {
        {"aceito", [] {}, QString(), QStringLiteral("Integração Concluida"), 0},
        {"recusado pelo servidor",
         [&] { sim.answerWith(400, QStringLiteral(R"({"status":"Erro","message":"Produto 3001 sem conta de entrada"})").toUtf8()); },
         QStringLiteral(R"({"status":"Erro","message":"Produto 3001 sem conta de entrada"})"), QStringLiteral("Integração Pendente (Cliente)"), 1},
        {"porta fechada", [&] { configura(fechada.url()); }, QStringLiteral("Socket Error # 10061\r\nConnection refused."),
         QStringLiteral("Conexão Recusada (Servidor não está online)"), 1},
    };
    // One row more per pass, although each pass ends in a rollback.
    int expectedRows = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        TDatabase *db = DataModule_Library->Database1;
        db->StartTransaction();
        // A control row in the caller's transaction. It must be gone after the rollback; otherwise
        // the surviving log row would prove nothing about a separate transaction.
        host("INSERT INTO NOVRA.LOG_NOVRA (USUARIO, FORM, ACTION) VALUES ('FATURISTA', 'faturamento', :acao)", {{"acao", QString::fromUtf8(c.name)}});
        // Posts while the caller's transaction is still open, as billing does. The log row
        // therefore has to be committed apart from it.
        const QString erro = posta();
        db->Rollback();
        if (c.expectedError.isEmpty())
            EXPECT_EQ(erro, QString());
        else
            EXPECT_EQ(erro, QStringLiteral("Erro ao comunicar com o WebHooks \r") + c.expectedError);
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.LOG_NOVRA").toInt(), 0);
        const auto l = logs();
        ASSERT_EQ(int(l.size()), ++expectedRows);
        // Compared right after the post, since a later post of the same key changes the flag of an
        // earlier row.
        EXPECT_EQ(l.back().situacao, c.situacao);
        EXPECT_EQ(l.back().resolve, c.resolve);
        EXPECT_EQ(l.back().chave, "700");
    }
    // Read again because the third post has altered the second row: its flag was 1 inside the loop
    // and is 0 now.
    const auto l = logs();
    EXPECT_EQ(l[1].retorno, QStringLiteral(R"({"status":"Erro","message":"Produto 3001 sem conta de entrada"})"));
    // No server answered, so the client composes this text from the socket error. The \r\n here
    // are JSON escapes, whereas the message raised to the caller holds the real characters,
    // decoded.
    EXPECT_EQ(l[2].retorno, QStringLiteral(R"({"errorCode":"10061","status":"Erro","message":"Socket Error # 10061\r\nConnection refused."})"));
    // The pointer moves only while nothing is pending.
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Integração com pendências"));
    // The refused post superseded the earlier pending one of the same key.
    EXPECT_EQ(l[1].resolve, 0);
    // The superseded row names its successor: row 2 carries the id of row 3.
    EXPECT_EQ(l[1].idResolve.toDouble(), l[2].id);
    // The third post never reached the simulator.
    EXPECT_EQ(sim.count(), 2);
}

TEST_F(Webhook, AnswersTheApiGivesInAnswerModeN)
{
    // Each case fixes the status and body of the answer and states the three results: the message
    // raised, the situation of every row written, and the message stored in the last one. A 4xx
    // status, or a 200 without the expected fields, is pending on the client's side; 503 is
    // pending on the server's.
    struct Case {
        const char *name;
        int status;
        QByteArray answer;
        QString error;  // what the screens raise (after the common prefix); empty: success
        // More than one when the exchange worked but the answer refuses the document: a 200 with
        // status "ERRO" first logs a concluded row, then a pending one whose message carries
        // errorCode 404, although the HTTP status was 200.
        std::vector<QString> situacoes;
        QString mensagem;  // mensagem_retorno of the last row
    } cases[] = {
        {"mensagem em vez de message", 200, R"({"status":"OK","mensagem":"gravado"})", QString(), {QStringLiteral("Integração Concluida")},
         QStringLiteral(R"({"status":"OK","message":"gravado"})")},
        {"status de erro", 200, R"({"status":"ERRO","message":"Almoxarifado bloqueado"})", QStringLiteral("Almoxarifado bloqueado"),
         {QStringLiteral("Integração Concluida"), QStringLiteral("Integração Pendente (Cliente)")},
         QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Almoxarifado bloqueado"})")},
        {"fora do padrão", 200, R"({"resultado":"ok"})",
         QStringLiteral("Atenção Json fora do padrão esperado pelo Brelvana ERP! Campos esperados: status e message, por favor verifique!"),
         {QStringLiteral("Integração Pendente (Cliente)")},
         QStringLiteral("Atenção Json fora do padrão esperado pelo Brelvana ERP! Campos esperados: status e message, por favor verifique!")},
        {"proibido sem texto", 403, "", QStringLiteral(R"({"errorCode":"403","status":"Erro","message":"403 : Permissão negada"})"),
         {QStringLiteral("Integração Pendente (Cliente)")}, QStringLiteral(R"({"errorCode":"403","status":"Erro","message":"403 : Permissão negada"})")},
        {"erro do servidor", 503, "Serviço em manutenção", QStringLiteral("Serviço em manutenção"), {QStringLiteral("Integração Pendente (Servidor)")},
         QStringLiteral("Serviço em manutenção")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only the rows of this case, so their number can be compared with situacoes.
        host("DELETE NOVRA_MAT.INTEGRACAO_LOG");
        sim.answerWith(c.status, c.answer, c.status == 503 ? QByteArrayLiteral("text/plain") : QByteArrayLiteral("application/json"));
        const QString erro = posta();
        // The prefix ends in a lone carriage return, without a line feed.
        EXPECT_EQ(erro, c.error.isEmpty() ? QString() : QStringLiteral("Erro ao comunicar com o WebHooks \r") + c.error);
        const auto l = logs();
        // Must stop on a mismatch, since the loop indexes the expected situations by the number of
        // rows read.
        ASSERT_EQ(l.size(), c.situacoes.size());
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_EQ(l[i].situacao, c.situacoes[i]);
        EXPECT_EQ(l.back().mensagem, c.mensagem);
    }
}

TEST_F(Webhook, NothingIsSentWithoutConfigurationOrDocument)
{
    // No document of that id, and an id that is no number: nothing to post.
    EXPECT_EQ(posta("701"), QString());
    // Text that is no number must neither raise nor send, just like an unknown id.
    EXPECT_EQ(posta("setecentos"), QString());
    // A load list whose orders have no reclassified item.
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (702, 1)");
    // An order without any item: the document is found but its list of items is empty. That is
    // reported to the user, unlike an id that finds no document.
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (802, 702, 1)");
    EXPECT_EQ(posta("702"), QStringLiteral("Erro ao comunicar com o WebHooks \rNão foi encontrado o item para a Reclassificacao informada: 702"));
    EXPECT_EQ(sim.count(), 0);

    // The resource not configured, then the API without an address: "OK" without a request.
    host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'Outro'");
    // With the resource renamed, the lookup by name finds nothing, and the caller sees no error.
    EXPECT_EQ(posta(), QString());
    // The name is restored first, so that the missing address is the only reason left for not
    // sending.
    host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'Reclassificacao'");
    host("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = NULL");
    EXPECT_EQ(posta(), QString());
    EXPECT_EQ(sim.count(), 0);
    EXPECT_TRUE(logs().empty());

    // The client called directly does report the missing address, as an error JSON; through the
    // screens' call the same state passes silently. Neither way writes a log row.
    TConexao conexao;
    int status = -1;
    EXPECT_EQ(conexao.RequestJson("BrelvanaWebhooks", "I", "api/v1/reclassificacao", "700", QJsonObject{{"a", 1}}, status, "I", "N"),
              QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})"));
    EXPECT_EQ(sim.count(), 0);
    EXPECT_TRUE(logs().empty());
}

TEST_F(Webhook, OperationsMethodsAndLogWords)
{
    TConexao conexao;
    // The resource is found although its name is given in another case and the API name is not the
    // configured one. A resource that is not configured comes back as it was given, as the next
    // check shows.
    EXPECT_EQ(conexao.RetornaNomeServico("Brelvana", "reclassificacao"), QStringLiteral("api/v1/reclassificacao"));
    EXPECT_EQ(conexao.RetornaNomeServico("BrelvanaWebhooks", "Estoque"), QStringLiteral("Estoque"));
    EXPECT_EQ(TConexao::RetornaOperacao("D"), "delete");
    EXPECT_EQ(TConexao::RetornaOperacao("I"), "insert");
    EXPECT_EQ(TConexao::RetornaOperacao("U"), "update");
    // A letter without an operation of its own falls back to update.
    EXPECT_EQ(TConexao::RetornaOperacao("X"), "update");

    // For each operation letter: the HTTP method it is sent with and the word it is logged under.
    // "G" and "P" send nothing, yet still write a log row, and the call raises the message about
    // JSON outside the expected format.
    struct Case {
        const char *operacao;
        const char *metodo;  // empty: nothing is sent
        const char *palavra;
    } cases[] = {{"I", "POST", "INCLUSÃO"}, {"U", "PUT", "ALTERAÇÃO"}, {"D", "DELETE", "EXCLUSÃO"}, {"G", "", "CONSULTA"}, {"P", "", "PATCH"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operacao);
        // The simulator counts over all cases, so each one is measured against the count before
        // it.
        const int before = sim.count();
        int status = 0;
        QString resultado, erro;
        try {
            resultado = conexao.RequestJson("BrelvanaWebhooks", c.operacao, "api/v1/reclassificacao", "55", QJsonObject{{"x", 1}}, status,
                                            c.operacao, "S");
        } catch (const Exception &e) {
            erro = e.Message();
        }
        if (*c.metodo) {
            ASSERT_EQ(sim.count(), before + 1);
            EXPECT_EQ(sim.received().back().method, QString::fromLatin1(c.metodo));
            // The body is compact JSON, and DELETE carries it too.
            EXPECT_EQ(sim.received().back().body, QByteArray(R"({"x":1})"));
            EXPECT_EQ(status, 200);
            EXPECT_EQ(resultado, QStringLiteral(R"({"status":"OK","message":"Reclassificação recebida"})"));
        } else {
            EXPECT_EQ(sim.count(), before);
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Atenção Json fora do padrão"))) << erro.toStdString();
        }
        // Also checked for the operations that were not sent.
        EXPECT_EQ(logs().back().identificador, QString::fromUtf8(c.palavra));
    }
}

// Two failures that log in different ways, an answer of 401 and a refused connection, each leaving
// one row to search for the password.
TEST_F(Webhook, CredentialsNeverReachTheLog)
{
    sim.answerWith(401, "Unauthorized", "text/plain");
    posta();
    ClosedPort fechada;
    configura(fechada.url());
    posta();
    // All columns are searched, including those that logs() does not return.
    const auto r = host("SELECT * FROM NOVRA_MAT.INTEGRACAO_LOG");
    // Without this check an empty log would let the loops below pass without looking at anything.
    ASSERT_EQ(r.result.rows.size(), 2u);
    for (const auto &row : r.result.rows)
        for (const QVariant &v : row)
            EXPECT_FALSE(v.toString().contains(senha));
    EXPECT_FALSE(hostScalar("SELECT ULTIMA_MENSAGEM FROM NOVRA_MAT.INTEGRACAO_RECURSO").toString().contains(senha));
}

TEST_F(Webhook, CredentialsGoOverPlainHttpOnlyWhenTheSettingNamesTheApi)
{
    // Replaces the value from SetUp with a list that lacks this API, while the address stays plain
    // http.
    sys::setSetting("integracao/basic_sem_tls", "OutraApi");
    const QString erro = posta();
    // The message has to show the reason, which is the scheme of the address.
    EXPECT_TRUE(erro.contains("http://")) << erro.toStdString();
    EXPECT_EQ(sim.count(), 0);
    const auto l = logs();
    // The refusal happens before any request, but it is logged as pending all the same.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Integração Pendente (Cliente)"));
}

TEST_F(Webhook, SelfSignedHttpsEndpointIsRefused)
{
    // A second simulator, speaking TLS; the fixture's own stays idle because configura() turns the
    // API to this one.
    WebhookSimulator tls(true);
    configura(tls.url());
    const QString erro = posta();
    // Only the start is compared, because details of the TLS error may follow.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao comunicar com o WebHooks \rError connecting with SSL."))) << erro.toStdString();
    // The handshake fails before a request goes out, so the credentials are not sent either.
    EXPECT_EQ(tls.count(), 0);
    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Integração Pendente (Cliente)"));
}

// The other kinds of reclassification: their documents and items as the webhook receives them.
TEST_F(Webhook, ProductionNoteAndDeboningReclassifications)
{
    // Conversion 40: batches 1 and 2 turn 2001 into 3001, 10.5 + 11 = 21.5 in two pieces; batch 3
    // is of the consumed product itself and drops out. Note 60: material 5001 becomes 5002 and
    // 5003, the materials of products 10 and 11. Product 10, received as 1, goes out as 2, the
    // quantity in its composition row; product 11 goes out as the 3 received, its composition
    // quantity being null. Deboning 45: the two 'S' movements of material 5002 give 40 + 41 = 81
    // into 2001; the 'E' movement is left out.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (1, 5001, 'Boi casado')",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (2, 5002, 'Dianteiro')",
             "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (3, 5003, 'Traseiro')",
             "INSERT INTO NOVRA_MAT.COMPOSICAO_MATERIAL (ID_COMPOSICAO_MATERIAL, ID_MATERIAL, ID_MATERIAL_COMPONENTE, QUANTIDADE) VALUES (1, 1, 2, 2)",
             "INSERT INTO NOVRA_MAT.COMPOSICAO_MATERIAL (ID_COMPOSICAO_MATERIAL, ID_MATERIAL, ID_MATERIAL_COMPONENTE, QUANTIDADE) VALUES (2, 1, 3, NULL)",
             "UPDATE NOVRA_VEN.PRODUTO SET ID_MATERIAL = 2 WHERE SEQUENCIAL_PRODUTO = 10",
             "UPDATE NOVRA_VEN.PRODUTO SET ID_MATERIAL = 3, FORMA_MOVIMENTACAO = 'L' WHERE SEQUENCIAL_PRODUTO = 11",
             "UPDATE NOVRA_VEN.PRODUTO SET ID_MATERIAL = 1 WHERE SEQUENCIAL_PRODUTO = 13",
             // Conversion 40: orders consuming product 13 into batches of 10 (twice) and of 13 itself.
             "INSERT INTO NOVRA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_PRODUCAO, OPERACAO) VALUES (40, 1, TO_DATE('01/02/2024', 'DD/MM/YYYY'), 'C')",
             "INSERT INTO NOVRA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (41, 40, 13)",
             "INSERT INTO NOVRA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO) VALUES (42, 41, 10, 4)",
             "INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (1, 42, 10, 10.5, 4)",
             "INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (2, 42, 10, 11, 4)",
             "INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (3, 42, 13, 9, 4)",
             // Incoming note 60 of material 1, received as products 10 and 11.
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA) VALUES (60, 1, TO_DATE('02/02/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (61, 60, 5001, 1)",
             "INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (62, 60)",
             "INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, QUANTIDADE) VALUES (63, 62, 10, 1, 50, 1)",
             "INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, QUANTIDADE) VALUES (64, 62, 11, 1, 70, 3)",
             // Deboning 45: a weighing of product 13 consuming materials 2 and 3.
             "INSERT INTO NOVRA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_PRODUCAO) VALUES (45, 1, TO_DATE('03/02/2024', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (46, 45, 13)",
             "INSERT INTO NOVRA_PCP.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, PESO) VALUES (47, 46, 13, 100)",
             "INSERT INTO NOVRA_MAT.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, ID_MATERIAL, CODIGO_ALMOXARIFADO, CLASSIFICACAO, OPERACAO, ID_PESAGEM_DESOSSA, PESO) VALUES (1, 2, 5, 'R', 'S', 47, 40)",
             "INSERT INTO NOVRA_MAT.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, ID_MATERIAL, CODIGO_ALMOXARIFADO, CLASSIFICACAO, OPERACAO, ID_PESAGEM_DESOSSA, PESO) VALUES (2, 2, 5, 'R', 'S', 47, 41)",
             "INSERT INTO NOVRA_MAT.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, ID_MATERIAL, CODIGO_ALMOXARIFADO, CLASSIFICACAO, OPERACAO, ID_PESAGEM_DESOSSA, PESO) VALUES (3, 3, 5, 'R', 'E', 47, 19)",
         })
        host(sql);

    // A single warehouse, because it is compared with both the source and the destination.
    struct Item {
        int origem, destino, almoxarifado;
        double quantidade, peso;
    };
    // The document's prefix is not always the kind passed in: "NF" gives "NE60", while "OP" and
    // "EP" keep their letters.
    struct Case {
        const char *tipo;
        const char *id;
        const char *documento;
        const char *data;
        std::vector<Item> itens;
    } cases[] = {
        {"OP", "40", "OP40", "2024-02-01T00:00:00", {{2001, 3001, 4, 2, 21.5}}},
        {"NF", "60", "NE60", "2024-02-02T00:00:00", {{5001, 5002, 1, 2, 50}, {5001, 5003, 1, 3, 70}}},
        {"EP", "45", "EP45", "2024-02-03T00:00:00", {{5002, 2001, 5, 2, 81}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipo);
        TReclassificacao reclassificacao;
        // Called directly, without the screens' wrapper, so the result is the returned "OK" and an
        // exception would fail the test.
        EXPECT_EQ(reclassificacao.Post_Reclassificacao(c.id, "U", c.tipo, "N"), QStringLiteral("OK"));
        const QJsonObject m = sim.received().back().json();
        EXPECT_EQ(m.value("operacao").toString(), "update");
        const QJsonObject dados = m.value("dados").toObject();
        EXPECT_EQ(dados.value("documento").toString(), QString::fromLatin1(c.documento));
        EXPECT_EQ(dados.value("data").toString(), QString::fromLatin1(c.data));
        const QJsonArray itens = dados.value("itens").toArray();
        // Must stop on a mismatch, since the loop reads the received items by the expected index.
        ASSERT_EQ(size_t(itens.size()), c.itens.size());
        for (size_t i = 0; i < c.itens.size(); ++i) {
            const QJsonObject o = itens[int(i)].toObject();
            EXPECT_EQ(o.value("codigo_produto_origem").toInt(), c.itens[i].origem);
            EXPECT_EQ(o.value("codigo_produto_destino").toInt(), c.itens[i].destino);
            EXPECT_EQ(o.value("codigo_almoxarifado_origem").toInt(), c.itens[i].almoxarifado);
            EXPECT_EQ(o.value("codigo_almoxarifado_destino").toInt(), c.itens[i].almoxarifado);
            EXPECT_DOUBLE_EQ(o.value("quantidade").toDouble(), c.itens[i].quantidade);
            EXPECT_DOUBLE_EQ(o.value("peso").toDouble(), c.itens[i].peso);
        }
        EXPECT_EQ(logs().back().identificador, QStringLiteral("ALTERAÇÃO"));
    }
    // A production table of another operation is no conversion.
    host("UPDATE NOVRA_PCP.TABELA_PCP SET OPERACAO = 'P' WHERE ID_TABELA_PCP = 40");
    // The result is "OK" even when nothing is sent, so only the unchanged count shows that
    // conversion 40 is no longer picked up; all its other rows are as before.
    const int before = sim.count();
    TReclassificacao reclassificacao;
    EXPECT_EQ(reclassificacao.Post_Reclassificacao("40", "I", "OP", "N"), QStringLiteral("OK"));
    EXPECT_EQ(sim.count(), before);
}

}  // namespace
