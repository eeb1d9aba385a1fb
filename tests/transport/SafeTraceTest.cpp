// The traceability export: one document per order built from the production, slaughter and
// cattle-purchase records (locally or at another plant's database link), stored, sent to the
// service simulator, with the load list's status and the warning e-mail of a failure.
#include "ModuleFixture.h"
#include "SafeTraceSimulator.h"
#include "Server.h"
#include "TmsGolden.h"

#include "oracle/Session.h"
#include "sys/Settings.h"
#include "transport/traceability/WSIntegracaoSafeTrace.h"

namespace {

// The slaughter side of one animal: record, carcass, group, purchase, property and owner.
void abate(const std::function<void(const QString &)> &exec, int id, int sequencia, const char *sexo, double peso1, const char *empresaSif)
{
    // Every id in the slaughter chain is derived from this one number, so rows join by
    // construction: animal 1 gets group 1, purchase 1, property 1, owner 51 and company 10.
    // Calling abate twice with the same id in one database would insert the same ids again.
    const QString n = QString::number(id);
    // The company code is the id with a 0 appended, giving 10 for animal 1 and 20 for animal 2.
    // That keeps it apart from company 1, the exporter, and gives the slaughterhouse a SIF of its
    // own.
    exec(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, CGC, UF, CIDADE, SIF) "
                        "VALUES (%1, 'Abatedouro %1', 'x', '44.555.666/0001-%1', 'GO', 'Goiânia', '%2')")
             .arg(n + QStringLiteral("0"), QString::fromLatin1(empresaSif)));
    // The second weight is fixed at 120 while the first comes from the caller, so an assertion can
    // tell which of the two was exported. The chained arg calls fill the lowest remaining marker
    // each time: n first, then peso1.
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, PESO1, PESO2) VALUES (%1, %2, 120)").arg(n).arg(peso1));
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (%1, 'Mediano')").arg(n));
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA, SEQUENCIA, ID_ORDEM_COMPRA_GADO) "
                        "VALUES (%1, TO_DATE('2026-12-01', 'YYYY-MM-DD'), 3, %1)")
             .arg(n));
    // After n and sequencia are filled in, the two-argument arg takes the markers left, %3 and %4.
    // Animal 1 with sequence 12 and sex M becomes VALUES (1, 1, 1, 1, 12, 'M', 4, 10).
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_QUALIDADE_CARCACA, "
                        "SEQUENCIA_ABATE, SEXO, NUMERO_DENTES, CODIGO_EMPRESA) VALUES (%1, %1, %1, %1, %2, '%3', 4, %4)")
             .arg(n)
             .arg(sequencia)
             .arg(QString::fromLatin1(sexo), n + QStringLiteral("0")));
    // The owner key is the digit 5 followed by the id, 51 for animal 1. The property and the
    // ENTIDADE row below build it the same way, so the three must change together.
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO) VALUES (%1, %1, 5%1)")
             .arg(n));
    // This CEP has to be the one cidade inserts, because that row is what leads from the property
    // to its city and coordinates.
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, NIRF, NUMERO_CAR, CEP) "
                        "VALUES (%1, 'Fazenda %1', 5%1, 'N%1', 'TO-%1', '77001002')")
             .arg(n));
    exec(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF) VALUES (5%1, 'Produtor %1', '123.456.789-0%1')").arg(n));
    // The receipt hangs on the purchase order; the producer's invoice, the GTA and the received
    // item below all hang on the receipt. For animal 1 the invoice number is 4451 and the GTA
    // number 99881.
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (%1, %1)").arg(n));
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, NUMERO_NOTA_FISCAL_PRODUTOR) "
                        "VALUES (%1, %1, 445%1)")
             .arg(n));
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, NUMERO_GTA) VALUES (%1, %1, 9988%1)").arg(n));
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (%1, 'BOVINO')").arg(n));
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE) VALUES (%1, %1)").arg(n));
    exec(QStringLiteral("INSERT INTO NOVRA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO) VALUES (%1, %1, %1)")
             .arg(n));
}

// Kept apart from abate because its keys are fixed: it runs once per database, however many
// animals are added, and a second database needs its own copy.
void cidade(const std::function<void(const QString &)> &exec)
{
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, LATITUDE, LONGITUDE) VALUES (1, 'Palmas', 'TO', '-10.18', '-48.33')"));
    exec(QStringLiteral("INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('77001002', 1)"));
}

// Each test starts from load 100 with three orders that export without error, then breaks or
// redirects one link of the chain. For order n the chain is item n, box 10 + n, batch 900 + n,
// boned entry 600 + n, then a quarter of animal 1. Tests pick a row by that arithmetic: box 12
// belongs to order 2.
class SafeTrace : public ModuleFixture {
protected:
    // These credentials must match the ones SetUp stores in PARAMETROS, apart from the spaces
    // around the stored user name.
    SafeTraceSimulator sim{QStringLiteral("safe"), QStringLiteral("p4ss")};

    void SetUp() override
    {
        ModuleFixture::SetUp();
        sim.cadastraEstabelecimento(QStringLiteral("1234"));  // company 1's SIF
        sys::setSetting(QStringLiteral("integracao/basic_sem_tls"), QStringLiteral("SafeTrace"));
        auto exec = [this](const QString &sql) { host(sql); };
        // The user name is stored as ' safe ' with spaces on purpose, so that an export which did
        // not trim it would be refused. The literals hold accented text, hence fromUtf8 when they
        // are run.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, CGC, UF, CIDADE, SIF) "
                 "VALUES (1, 'Frigorífico Teste Ltda', 'x', '11222333000181', 'TO', 'Palmas', '1234')",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, INTEGRA_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE) "
                 "VALUES (1, 1, ' safe ', 'p4ss', 'qualidade@teste.com.br')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ATIVO_SAFE_TRACE) VALUES (10, 'Rede Um', '22.333.444/0001-55', 1)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (100, 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA) "
                 "VALUES (7, 77, 'Picanha bovina resfriada em peça', '7891234567895')",
                 "INSERT INTO NOVRA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (1, 'Traseiro')",
             })
            host(QString::fromUtf8(sql));
        // The simulator's address is known only at run time, so it is bound here instead of being
        // written into the literals above.
        host("UPDATE NOVRA_VEN.PARAMETROS SET URL_SAFE_TRACE = :u", {{"u", sim.url()}});
        cidade(exec);
        abate(exec, 1, 12, "M", 130.5, "SIF1");
        for (int p = 1; p <= 3; ++p)
            pedido(p, 900 + p);
        // Batches 901..903 boned entry 600 + n, whose quarter is animal 1.
        for (int p = 1; p <= 3; ++p)
            desossa(900 + p, 600 + p, 1);
    }

    // One number drives the whole sales side. Order 2 gets invoice number 502, item 2, box id 12
    // and box number CX0002. The prefix 'CX000' gives four digits only while n is below 10.
    void pedido(int n, int lote)
    {
        // The same map is bound to all the statements, including those that mention only :n.
        const QVariantMap b{{"n", n}, {"l", lote}};
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (:n, 100, 1, 10)", b);
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
             "SITUACAO) VALUES (:n, :n, 500 + :n, 100, :n, 10, 'I')",
             b);
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (:n, :n, 7)", b);
        // The box carries its own slaughter date and SIF, 2026-12-01 and SIF9, different from
        // those desossa gives the production order, so a document shows which source was used.
        // ID_TABELA_PCP is the batch that desossa must create under the same number.
        host("INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_ABATE, "
             "CODIGO_SIF, ID_PALLET_EXPEDICAO) VALUES (10 + :n, :l, 7, 'CX000' || :n, TO_DATE('2026-12-03 14:05:09', 'YYYY-MM-DD HH24:MI:SS'), "
             "TO_DATE('2026-12-01', 'YYYY-MM-DD'), 'SIF9', 3)",
             b);
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO) VALUES (:n, :n, 10 + :n, 1234.5)", b);
    }
    // Joins a batch to the animal it came from: production order, boning weighing, received entry,
    // quarter, slaughter record. The entry shares the LOTE_ENTRADA table with the boxes, so its id
    // must stay clear of 11 to 13; the 600 range does that.
    void desossa(int lote, int entrada, int registro)
    {
        const QVariantMap b{{"l", lote}, {"e", entrada}, {"r", registro}};
        host("INSERT INTO NOVRA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_FAMILIA) VALUES (:l, 1, 1)", b);
        host("INSERT INTO NOVRA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, DATA_ABATE, CODIGO_SIF) "
             "VALUES (:l, :l, TO_DATE('2026-11-30', 'YYYY-MM-DD'), 'SIFOP')",
             b);
        host("INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF) VALUES (:e, 'SIFD')", b);
        host("INSERT INTO NOVRA_PCP.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, DATA_MOVIMENTO) "
             "VALUES (:e, :l, :e, TO_DATE('2026-12-02 06:00:00', 'YYYY-MM-DD HH24:MI:SS'))",
             b);
        // BANDA selects the carcass half. The database link test switches it to 2 and then expects
        // the second weight, 120, in the document.
        host("INSERT INTO NOVRA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (:e, :e, :r, 1)", b);
    }

    // Text of the last exception caught by exporta. A successful export does not clear it, so it
    // means something only after a false result.
    QString falha;
    // Turns the export's exception into a bool, keeping the message in falha. True means only that
    // nothing was thrown: it is also the result when the integration is switched off or the client
    // is inactive, so tests check the simulator and the tables as well.
    bool exporta(double empresa = 1)
    {
        QString xml;
        try {
            EnviaRomaneioSafeTrace(xml, true, empresa, 100);
            return true;
        } catch (const std::exception &e) {
            falha = QString::fromUtf8(e.what());
            return false;
        }
    }
    QString documento(int pedido)
    {
        return hostScalar("SELECT XML_REMESSA FROM NOVRA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}}).toString();
    }
    // The load's status: the tests expect E when the export ran through, even with nothing to
    // send, and P when an order was refused.
    QString situacao() { return hostScalar("SELECT SITUACAO FROM NOVRA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 100").toString(); }
};

TEST_F(SafeTrace, OffOrMissingRecipientTouchesNothing)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0");
    EXPECT_TRUE(exporta());
    host("UPDATE NOVRA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, DESTINATARIO_SAFE_TRACE = NULL");
    EXPECT_FALSE(exporta());
    EXPECT_EQ(falha, "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!");
    // The counts are taken after both calls, so they cover the switched-off export and the one
    // rejected for lack of a recipient. The second must fail before its first insert, and without
    // queuing a warning.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.SAFETRACE").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.SAFETRACE_PEDIDO").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(), 0);
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(SafeTrace, GoldenOrderDocumentSentWithTrimmedCredentials)
{
    ASSERT_TRUE(exporta()) << falha.toStdString();
    EXPECT_EQ(situacao(), "E");
    QString doc = documento(1);
    EXPECT_TRUE(doc.startsWith("<?xml version=\"1.0\"?>\r\n<pedido>"));
    EXPECT_TRUE(doc.endsWith("</pedido>\r\n"));
    // The document is an XML declaration and one line of content, each ended by CRLF. After this
    // replacement, section 1 is the content line, and the newline put back matches the end of the
    // golden file.
    doc.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(doc.section(QLatin1Char('\n'), 1, 1) + QLatin1Char('\n'), golden(QStringLiteral("safetrace_pedido.xml"))) << doc.toStdString();
    const auto r = sim.received();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].user, "safe");
    EXPECT_EQ(r[0].password, "p4ss");
    // The document is read again because doc was altered above; the body sent must equal the
    // stored text, CRLFs included.
    EXPECT_EQ(QString::fromUtf8(r[0].body), documento(1));
    EXPECT_TRUE(hostScalar("SELECT XML_REMESSA FROM NOVRA_VEN.SAFETRACE").toString().contains("<pedidos><pedido>"));
}

// The service refuses the second order by what it is sent: box CX0002 has no slaughter date nor
// SIF of origin, so its document traces it to nothing.
TEST_F(SafeTrace, FailureOfTheSecondOrderLeavesTheFirstSentAndQueuesTheWarning)
{
    host("UPDATE NOVRA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL, CODIGO_SIF = NULL WHERE ID_LOTE_ENTRADA = 12");
    EXPECT_FALSE(exporta());
    EXPECT_EQ(falha, "Falha no envio do XML. Erro: Registro com falha: caixa CX0002 sem origem Pedido: 2");
    EXPECT_EQ(situacao(), "P");
    // The refused request counts as received, so two requests mean that the export stopped at
    // order 2. Order 3 was then neither sent nor stored.
    EXPECT_EQ(sim.received().size(), 2u);
    EXPECT_FALSE(documento(1).isEmpty());
    EXPECT_TRUE(documento(3).isEmpty());
    const auto n = host("SELECT DESTINATARIO, ASSUNTO, MENSAGEM, TABELA, CHAVE, CODIGO_EMPRESA, TIPO, ENVIADO FROM NOVRA.NOTIFICACAO");
    // An assertion that ends the test, because the lines below index row 0. Their column numbers
    // follow the order of the SELECT list.
    ASSERT_EQ(n.result.rows.size(), 1u);
    EXPECT_EQ(n.result.rows[0][0].toString(), "qualidade@teste.com.br");
    EXPECT_EQ(n.result.rows[0][1].toString(), "Falha envio/estrutura Integração Safe Trace");
    // The mail carries the service's reply without the order number, whereas the exception text
    // adds its own prefix and " Pedido: 2". Both are compared letter for letter.
    EXPECT_EQ(n.result.rows[0][2].toString(),
              "Falha ao enviar o XML de Integração Safe Trace para o romanenio 100.Registro com falha: caixa CX0002 sem origem");
    EXPECT_EQ(n.result.rows[0][3].toString(), "NOVRA_VEN.SAFETRACE");
    // CHAVE with TABELA points the warning at the load's export row, so the id is read back and
    // not assumed.
    EXPECT_EQ(n.result.rows[0][4].toString(), hostScalar("SELECT ID_SAFETRACE FROM NOVRA_VEN.SAFETRACE").toString());
    EXPECT_EQ(n.result.rows[0][5].toInt(), 1);
}

TEST_F(SafeTrace, RefusalOfTheFirstOrderQueuesOneWarning)
{
    host("UPDATE NOVRA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL, CODIGO_SIF = NULL WHERE ID_LOTE_ENTRADA = 11");
    EXPECT_FALSE(exporta());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(), 1);
    EXPECT_EQ(falha, "Falha no envio do XML. Erro: Registro com falha: caixa CX0001 sem origem Pedido: 1");
    EXPECT_EQ(sim.received().size(), 1u);
}

// The service refuses what it does not know, each refusal a failure of the first order with
// nothing marked sent: another password, an establishment it has not registered, a box without
// its number.
TEST_F(SafeTrace, TheServiceRefusesALoginEstablishmentOrBoxItDoesNotKnow)
{
    // Each case holds the statement that breaks one thing, the one that restores it, and the reply
    // expected from the simulator.
    const struct {
        const char *muda, *desfaz, *resposta;
    } casos[] = {
        {"UPDATE NOVRA_VEN.PARAMETROS SET SENHA_SAFE_TRACE = 'outra'", "UPDATE NOVRA_VEN.PARAMETROS SET SENHA_SAFE_TRACE = 'p4ss'",
         "FALHA: usuário ou senha inválidos"},
        {"UPDATE NOVRA_FIS.EMPRESA SET SIF = '9999' WHERE CODIGO_EMPRESA = 1", "UPDATE NOVRA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1",
         "FALHA: estabelecimento SIF 9999 não cadastrado"},
        {"UPDATE NOVRA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = NULL WHERE ID_LOTE_ENTRADA = 11",
         "UPDATE NOVRA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = 'CX0001' WHERE ID_LOTE_ENTRADA = 11", "FALHA: caixa sem número no pedido 1"},
    };
    // All cases run against the same load, so each change is undone before the next; otherwise a
    // later case could be refused for an earlier reason. The checks are EXPECT and not ASSERT so
    // that the undo still runs after a mismatch.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta);
        host(QString::fromUtf8(c.muda));
        EXPECT_FALSE(exporta());
        EXPECT_EQ(falha.toStdString(), std::string("Falha no envio do XML. Erro: ") + c.resposta + " Pedido: 1");
        EXPECT_EQ(situacao(), "P");
        host(QString::fromUtf8(c.desfaz));
    }
    // With everything restored, the same load goes through, which shows that earlier failures do
    // not block a new export and that its status moves from P to E.
    EXPECT_TRUE(exporta()) << falha.toStdString();
    EXPECT_EQ(situacao(), "E");
}

TEST_F(SafeTrace, InactiveOwnClientStoredButNotSent)
{
    // This runs before client 11 is inserted, since the UPDATE has no WHERE and would make that
    // client inactive too. Client 10 ends up inactive with a head-office number equal to its own;
    // client 11 is active under the same number, and must not cause the order to be sent.
    host("UPDATE NOVRA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0, CGC_MATRIZ = '22.333.444/0001-55'");
    host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ATIVO_SAFE_TRACE) VALUES (11, 'Rede Matriz', '22.333.444/0001-55', 1)");
    EXPECT_TRUE(exporta()) << falha.toStdString();
    EXPECT_FALSE(documento(1).isEmpty());
    EXPECT_TRUE(sim.received().empty());
    EXPECT_EQ(situacao(), "E");
}

TEST_F(SafeTrace, WithoutSlaughterRecordsTheBoxOriginIsTheProductionOrderOrReceivedItem)
{
    host("DELETE FROM NOVRA_PEC.REGISTRO_ABATE");
    host("INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, DATA_ABATE, CODIGO_SIF) VALUES (50, 1, 7, TO_DATE('2026-11-28', 'YYYY-MM-DD'), 'SIFRC')");
    // The CASE has no ELSE, so box 11 gets a null received item and box 12 gets item 50. Only the
    // date is cleared: both boxes keep SIF9, yet SIFOP and SIFRC are expected, so the date and SIF
    // must come from the same source.
    host("UPDATE NOVRA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL, ID_ITEM_RECEPCAO_PRODUTO = CASE WHEN ID_LOTE_ENTRADA = 12 THEN 50 END "
         "WHERE ID_LOTE_ENTRADA IN (11, 12)");
    ASSERT_TRUE(exporta()) << falha.toStdString();
    EXPECT_TRUE(documento(1).contains("<loteDesossa><inter>2026-11-30 UTC</inter></loteDesossa><sifFrigorifico>SIFOP</sifFrigorifico>"));
    EXPECT_TRUE(documento(2).contains("<loteDesossa><inter>2026-11-28 UTC</inter></loteDesossa><sifFrigorifico>SIFRC</sifFrigorifico>"));
    // With no slaughter record there are no animals to list; either way of writing an empty
    // element is accepted.
    EXPECT_TRUE(documento(1).contains("<entradas></entradas>") || documento(1).contains("<entradas/>"));
}

TEST_F(SafeTrace, OrderWithADatabaseLinkReadsTheSlaughterSideThere)
{
    // Plant 2's database holds animal 2; order 2's batch boned an entry received from plant 2.
    const QString remoto = database.dir() + QStringLiteral("/planta2.db");
    // The second database gets the same role password, user and password as the main one, since
    // the link created below names no credentials. It lies in the same directory, and the link
    // refers to it by file name alone.
    server::ServerOptions o;
    o.rolePassword = database.rolePassword();
    o.users = {{database.user(), database.password()}};
    o.templateDir = qEnvironmentVariable("NOVRA_TEST_TEMPLATES");
    server::createDatabase(remoto, o);
    {
        auto planta2 = oracle::SqliteSession::administer(remoto);
        // The slaughter helpers take the executor as a parameter so that they can fill this
        // database as well as the main one.
        auto exec = [&](const QString &sql) { planta2->exec(sql); };
        cidade(exec);
        abate(exec, 2, 99, "F", 140.25, "SIF2");
    }
    host("CREATE DATABASE LINK PLANTA2 USING 'planta2.db'");
    host("INSERT INTO NOVRA.UNIDADE (ID_UNIDADE, CODIGO_EMPRESA, DBLINK) VALUES (1, 20, 'PLANTA2')");
    // The route to the link: order 2 has received item 60 from company 20, and UNIDADE maps
    // company 20 to PLANTA2. Orders 1 and 3 have no such row and stay local.
    host("INSERT INTO NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, ID_ITEM_RECEPCAO_PRODUTO, CODIGO_EMPRESA_ORIGEM) VALUES (1, 2, 60, 20)");
    host("UPDATE NOVRA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 60 WHERE ID_LOTE_ENTRADA = 602");
    // Animal 2 exists only in the second database, so a local lookup would find nothing for this
    // entry. Band 2 also moves the expected weight from the first half to the second.
    host("UPDATE NOVRA_PCP.QUARTEIO SET ID_REGISTRO_ABATE = 2, BANDA = 2 WHERE ID_LOTE_ENTRADA = 602");
    ASSERT_TRUE(exporta()) << falha.toStdString();
    const QString d2 = documento(2);
    EXPECT_TRUE(d2.contains("<sequencialAbateLote>99</sequencialAbateLote><sexo>F</sexo><idBanda>2</idBanda>")) << d2.toStdString();
    // The second half's fixed 120, not the 140.25 passed to abate for the first.
    EXPECT_TRUE(d2.contains("<pesoCarcacaQuente>120.000</pesoCarcacaQuente>"));
    EXPECT_TRUE(d2.contains("<sifFrigorifico>SIF2</sifFrigorifico>"));
    // The next order without a link reads the local tables.
    EXPECT_TRUE(documento(3).contains("<sequencialAbateLote>12</sequencialAbateLote>"));
    // Sequence 99 exists only at plant 2, so finding it here would mean that the link used for
    // order 2 had carried over to order 3.
    EXPECT_FALSE(documento(3).contains("<sequencialAbateLote>99</sequencialAbateLote>"));
}

}  // namespace
