// Point-of-sale coupons at the document manager: the host's coupon connection, the coupon
// parameters, status, mode and emission type, the answers and situations, the operation log,
// cancellation, discard, voiding, printing, e-mail and XML.
#include "EdocFixture.h"
#include "TestSupport.h"

#include "module/Global_Library.h"
#include "module/Library.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/TempFiles.h"

#include <QDir>
#include <QFile>

namespace {

// Both keys are 44 digits and carry the company's CNPJ, 11222333000181, but they name different
// documents, so a test can hold two coupons at once. Cancellation accepts a key made only of
// digits, which the refusal cases depend on when they build broken keys from kChave.
const QString kChave = QStringLiteral("17241211222333000181650010000001231000001236");
const QString kChave2 = QStringLiteral("17241211222333000181650010000001241000001242");

// The service's text as kept in a golden file (NOVRA_WRITE_GOLDEN writes it anew).
QString golden(const char *nome, const QString &texto)
{
    // With the variable set, the text just received is written and then read back by the code
    // below, so the caller's comparison passes whatever the text was. Only a run without the
    // variable checks anything.
    if (qEnvironmentVariableIsSet("NOVRA_WRITE_GOLDEN")) {
        // The file object lives only in this block, so its destructor flushes and closes it before
        // the same path is opened for reading below.
        QFile out(testFixturePath(QStringLiteral("edoc/golden/") + QString::fromLatin1(nome)));
        if (out.open(QIODevice::WriteOnly))
            out.write(texto.toUtf8());
    }
    QFile f(testFixturePath(QStringLiteral("edoc/golden/") + QString::fromLatin1(nome)));
    // A golden file that can't be opened gives an empty string, so the caller's comparison against
    // a non-empty service text fails instead of being skipped.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

}  // namespace

// Sets up a company with its document-manager settings and five points of sale, opens the second
// connection the module uses for coupons, and records shell calls instead of running them. A test
// usually inserts a coupon, stores the matching document in the simulator, calls the form, then
// checks three places: the coupon row, the requests the simulator received, and the lines in the
// pane.
class Cupom : public EdocFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below use the fixture's host
        // database, simulator port and password.
        EdocFixture::SetUp();
        host(QStringLiteral("INSERT INTO NOVRA_PDV.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81')"));
        // The port is the simulator's own, so the module's requests end there. The contingency
        // reasons hold a blank entry between two semicolons on purpose: loading them into a combo
        // must give two reasons, not three.
        host(QStringLiteral("INSERT INTO NOVRA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_SENHA, "
                            "EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, 'faturista', '127.0.0.1', :porta, 'Grupo A', :senha, '|', "
                            "'Sem internet; ;SEFAZ fora do ar')"),
             {{"porta", sim.port()}, {"senha", senha}});
        host(QStringLiteral("INSERT INTO NOVRA_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE_NOTA, SERIE_NFE) VALUES (1, '65', '1')"));
        // The rows differ so that each filter can be told apart. 10, 11 and 12 are active and
        // online and print by "E", "L" and "P"; 13 is inactive; 14 is active but offline. Logging
        // an emission type therefore touches three rows, and updating it touches four.
        for (const char *sql : {"INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, FORMA_IMPRESSAO) VALUES (10, 1, 1, 'ONLINE', 'E')",
                                "INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, FORMA_IMPRESSAO) VALUES (11, 1, 1, 'ONLINE', 'L')",
                                "INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, FORMA_IMPRESSAO) VALUES (12, 1, 1, 'ONLINE', 'P')",
                                "INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO) VALUES (13, 1, 0, 'ONLINE')",
                                "INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO) VALUES (14, 1, 1, 'OFFLINE')"})
            host(QString::fromUtf8(sql));
        // The host's global form with its second connection on the same file.
        dbx = std::make_unique<TDatabase>();
        // A database object of its own, opened with the same parameters, gives a second session.
        // Work left open there stays invisible to the statements the tests run through host().
        dbx->SetDatabaseName(QStringLiteral("HOST_DBX"));
        dbx->Params.Assign(database.connectionParams());
        dbx->Open();
        // An enabled role and the NLS settings belong to one Oracle session, so this session needs
        // its own even though the fixture's connection goes to the same database.
        dbx->connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + database.rolePassword(), {});
        dbx->connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), {});
        dbx->connection().execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"), {});
        DBXSync(nullptr, dbx->Handle());
        // Every shell request is kept as verb, space and path, for example "print " followed by
        // the PDF's path, and is reported as successful. Nothing is launched, and a test can
        // compare the whole list to prove that a file was opened exactly once.
        m_anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) {
            shell << verbo + QLatin1Char(' ') + arquivo;
            return true;
        });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so the earlier executor goes back before the fixture
        // dies. The form is deleted while the coupon connection is still registered, and the
        // module lets go of that connection before the member owning it is destroyed.
        DefineExecutorArquivo(m_anterior);
        delete F_eDoc;
        F_eDoc = nullptr;
        DBXSync(nullptr, nullptr);
        EdocFixture::TearDown();
    }

    // Settings are read from the database at this call. A test that changes the point of sale's
    // row, such as its printer name, has to call this again before the form works with the new
    // value. Missing settings make it throw.
    TF_eDoc *conectado(double pdv = 10, TOrigemEnvio_Log origem = TOrigemEnvio_Log::oePDV)
    {
        TF_eDoc *f = workspace();
        f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, pdv, origem);
        return f;
    }

    void cupom(int id, const QString &situacao, const QString &chave = kChave, int pdv = 10)
    {
        // The coupon number equals the id, and creation lies one day back, so a cash closing dated
        // SYSDATE - 0.5 falls after it. The row is inserted through the host's connection, not the
        // coupon connection. An empty key is stored as NULL, as Oracle treats the empty string.
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, NUMERO_CUPOM, SITUACAO, CHAVE_ACESSO, CRIACAO_DATA, "
                            "DATA_EMISSAO) VALUES (%1, %2, 1, %1, '%3', '%4', SYSDATE - 1, SYSDATE - 1)")
                 .arg(id)
                 .arg(pdv)
                 .arg(situacao, chave));
    }
    // A document the manager holds, in the service's words.
    void documento(const QString &chave, const QString &situacao, const QString &cstat = QStringLiteral("100"),
                   const QString &motivo = QStringLiteral("Autorizado o uso da NFC-e"))
    {
        // The defaults describe an authorised document. Tests call this again with the same key to
        // put the document into another situation between two steps.
        ManagerEdocSimulator::Documento d;
        d.chave = chave;
        d.situacao = situacao;
        d.cstat = cstat;
        d.motivo = motivo;
        d.protocolo = QStringLiteral("117240000012345");
        d.dtAutorizacao = QStringLiteral("10/12/2024 14:30:00");
        d.numero = QStringLiteral("123");
        d.serie = QStringLiteral("1");
        // The XML recovery test compares the saved file with this text character by character, so
        // a change here has to be made there too.
        d.xml = QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"/></NFe></nfeProc>").arg(chave);
        // Documents are filed under CNPJ and group. Both must match the company row and the
        // EDOC_GRUPO value from the set-up, or the module's requests would not find the document.
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }
    QString coluna(const char *col, int id = 1)
    {
        // The column text goes straight into the SELECT, so an expression such as TO_CHAR(...)
        // works as well as a plain name. The read uses the host's connection and so sees only
        // committed work, and a NULL comes back as an empty string.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = %2").arg(QLatin1String(col)).arg(id)).toString();
    }
    ManagerEdocSimulator::Chamada ultima() const
    {
        // Before the first request there is no last element to take, so an empty call is returned;
        // assertions on its fields then fail normally instead of reading past the list.
        const auto c = sim.chamadas();
        return c.empty() ? ManagerEdocSimulator::Chamada{} : c.back();
    }

    std::unique_ptr<TDatabase> dbx;
    // The pane gathers lines over a whole test. Assertions therefore often look at LineCount() -
    // 2, the line before the last, because an operation's closing line follows its result; the
    // e-mail test shows that closing line to be a row of dashes.
    TRichEdit pane;
    QStringList shell;
    TExecutorArquivo m_anterior;
};

// --- Connection and parameters -------------------------------------------------------------------

TEST_F(Cupom, CouponConnectionIsTheHostsSecondOneWithItsOwnTransaction)
{
    TF_eDoc *f = conectado();
    cupom(1, QStringLiteral("A"));
    TDatabase *db = f->conexaoCupom();
    EXPECT_EQ(db, Global_Library->DBXConnection);
    // Both connections on one file: the coupon connection's open work is its own.
    db->StartTransaction();
    f->setarSituacaoNFCeCancelada(QStringLiteral("11/12/2024 09:00:00"), QStringLiteral("Motivo"), QStringLiteral("CAIXA"), 1);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    db->Rollback();
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    // With no transaction open on the coupon connection, the setter's change is visible to the
    // host at once, so it commits by itself.
    f->setarSituacaoNFCeProcessamento(1);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("P"));

    // Without the host's form every coupon operation says so.
    DBXSync(nullptr, nullptr);
    // The message has to name DBXConnection so that a host that never handed over its connection
    // can be told apart from wrong settings.
    try {
        f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 10, TOrigemEnvio_Log::oePDV);
        FAIL() << "no connection, no operation";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("DBXConnection"))) << e.Message().toStdString();
    }
    EXPECT_THROW(f->ServerDate(), Exception);
}

// One required column at a time is set to NULL and the exact message is expected. After that,
// calls for a company or a point of sale that doesn't exist must leave the connection already set
// up untouched.
TEST_F(Cupom, EachMissingSettingInOrderAndNoRowChangesNothing)
{
    const struct {
        const char *coluna;
        const char *mensagem;
    } casos[] = {{"EDOC_HOST", "Atenção! Host não configurado!"},   {"EDOC_PORTA", "Atenção! Porta não configurada!"},
                 {"EDOC_GRUPO", "Atenção! Grupo não configurado!"}, {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
                 {"EDOC_SENHA", "Atenção! Senha não configurada!"}, {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    // Blanked one after the other: each time the first missing one is named.
    for (const auto &c : casos) {
        host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET %1 = NULL").arg(QLatin1String(c.coluna)));
        try {
            conectado();
            FAIL() << c.coluna;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        // All six columns are put back at the end of a pass, so only one setting is missing at a
        // time. The condition holds for any row because of 1 = 1; without it the column just
        // blanked would keep its own row from being restored.
        host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, EDOC_GRUPO = 'Grupo A', EDOC_USUARIO = 'faturista', "
                            "EDOC_SENHA = '%2', EDOC_DELIMITADOR = '|' WHERE %3 IS NOT NULL OR 1 = 1")
                 .arg(sim.port())
                 .arg(senha)
                 .arg(QLatin1String(c.coluna)));
    }
    // An origin other than the default is chosen here, so that the two calls below, which pass
    // oePDV for rows that don't exist, would show up if they changed the form's state.
    TF_eDoc *f = conectado(11, TOrigemEnvio_Log::oeThreadEnvio);
    EXPECT_EQ(f->ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(sim.port()));
    EXPECT_EQ(f->delimitador, QStringLiteral("|"));
    EXPECT_EQ(f->fOrigemEnvioNota, TOrigemEnvio_Log::oeThreadEnvio);
    // Another company or point of sale without a row: the connection stays as it was.
    f->setarParametrosEDocNFCe(2, TTipoConexao::tcDBE, 10, TOrigemEnvio_Log::oePDV);
    f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 99, TOrigemEnvio_Log::oePDV);
    EXPECT_EQ(f->ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(sim.port()));
    EXPECT_EQ(f->fOrigemEnvioNota, TOrigemEnvio_Log::oeThreadEnvio);
    EXPECT_TRUE(f->verificarManagerAtivoNFCe());

    // Loading the reasons adds to what the combo already holds and does not clear it. "Sem
    // internet; ;SEFAZ fora do ar" gives two new entries, the blank one being dropped, and nothing
    // is left selected, so the user has to choose a reason.
    f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 10, TOrigemEnvio_Log::oePDV);
    TComboBox combo;
    combo.addItem(QStringLiteral("Já estava"));
    f->CarregarMotivosContingenciaNFCe(&combo);
    EXPECT_EQ(combo.Items(), QStringList({QStringLiteral("Já estava"), QStringLiteral("Sem internet"), QStringLiteral("SEFAZ fora do ar")}));
    EXPECT_EQ(combo.currentIndex(), -1);
}

// --- Status and mode -------------------------------------------------------------------------------

TEST_F(Cupom, StatusWordsAndBothServiceTexts)
{
    TF_eDoc *f = conectado();
    // The mode becomes a number that depends on the document kind. FS and FSDA share 1, while
    // SVCRS is 0 for NFC-e and 5 for NF-e. Words without a number of their own, such as OFFLINE,
    // give 0, the same as Normal, so 0 alone doesn't prove normal operation.
    const struct {
        const char *modo;
        bool nfe;
        int esperado;
    } casos[] = {{"Normal", false, 0}, {"FS", false, 1}, {"FSDA", false, 1}, {"DPEC", false, 2}, {"SCAN", false, 3}, {"SVCRS", false, 0},
                 {"SVCAN", true, 4},   {"EPEC", true, 4}, {"SVCRS", true, 5}, {"OFFLINE", true, 0}};
    for (const auto &c : casos) {
        const QString modo = QString::fromLatin1(c.modo);
        // The two texts differ in form: NF-e separates its entries with "|" and pads after the
        // code, NFC-e uses line breaks. The NFC-e text also has NORMAL twice, and the entry with
        // the service's state must win over "Ativo". The numeric code and its padding are cut, so
        // "999          Inativo" reads as "Inativo".
        const TStatusNFCe s = c.nfe ? f->ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=1 - Produção|MODOATUAL=%1|SCAN=999          Inativo|"
                                                                                      "NORMAL=107          Serviço em Operação|[Estatística]")
                                                                         .arg(modo))
                                    : f->ValidarStatusNFCe(QStringLiteral("AMBIENTE=1 - Produção\r\nMODOATUAL=%1\r\nNORMAL=Ativo\r\nSCAN=999 Inativo\r\n"
                                                                          "NORMAL=107 Serviço em Operação\r\n[Estatística]")
                                                               .arg(modo));
        EXPECT_EQ(s.Modo, c.esperado) << c.modo << c.nfe;
        EXPECT_EQ(s.Ambiente, QStringLiteral("1 - Produção"));
        EXPECT_EQ(s.SitScan, QStringLiteral("Inativo"));
        EXPECT_EQ(s.SitSefaz, QStringLiteral("Serviço em Operação"));
    }

    // The service's own texts, as kept: read by this parser and, for NF-e, by the workspace's.
    sim.setModo(QStringLiteral("nfce"), QStringLiteral("FSDA"));
    // The two kinds are given different modes, so a query that asked for the wrong kind would
    // return the wrong number: 1 is expected for NFC-e and 5 for NF-e.
    sim.setModo(QStringLiteral("nfe"), QStringLiteral("SVCRS"));
    const TStatusNFCe nfce = f->ConsultarStatusNFCe(&pane);
    EXPECT_EQ(nfce.Modo, 1);
    EXPECT_EQ(nfce.Ambiente, QStringLiteral("2 - Homologação"));
    EXPECT_EQ(nfce.SitScan, QStringLiteral("Inativo"));
    EXPECT_EQ(nfce.SitSefaz, QStringLiteral("Serviço em Operação"));
    EXPECT_EQ(pane.Lines().first(), QStringLiteral("   Consultando Status do Serviço..."));
    // The second line is indexed below, so the count is asserted first and stops the test if the
    // answer was never written to the pane.
    ASSERT_EQ(pane.LineCount(), 2);
    // The pane indents the answer by six spaces; cutting them leaves the service's text as the
    // golden file keeps it.
    const QString textoNFCe = pane.Lines().at(1).mid(6);
    EXPECT_EQ(textoNFCe.toStdString(), golden("status_nfce.txt", textoNFCe).toStdString());
    const TStatusNFCe nfe = f->ConsultarStatusNFe(&pane);
    EXPECT_EQ(nfe.Modo, 5);
    EXPECT_EQ(nfe.SitScan, QStringLiteral("Inativo"));
    EXPECT_EQ(nfe.SitSefaz, QStringLiteral("Serviço em Operação"));
    const QString textoNFe = f->ConsultarStatusNFeParametros();
    EXPECT_EQ(textoNFe.toStdString(), golden("status_nfe.txt", textoNFe).toStdString());
    // The workspace's own reading of the NF-e text gives the same.
    EXPECT_EQ(f->validarStatus(textoNFe), QStringLiteral("SVCRS"));
    EXPECT_EQ(f->lblScan->Caption(), QStringLiteral("Inativo"));
    EXPECT_EQ(f->lblSefaz->Caption(), QStringLiteral("Serviço em Operação"));

    // An expired certificate is shown, not read.
    sim.setCertificadoVencido(QStringLiteral("01/12/2024"));
    const TStatusNFCe vencido = f->ConsultarStatusNFe(&pane);
    EXPECT_EQ(vencido.Modo, 0);
    EXPECT_TRUE(vencido.Ambiente.isEmpty());
    EXPECT_FALSE(f->pnlStatusComunicacaoManager->isHidden());
    EXPECT_TRUE(f->ConsultarStatusNFeParametros().isEmpty());
}

// The two setters report differently. The NFC-e one is silent on success and shows a box only on
// failure; the NF-e one confirms a success as well. The tests therefore count boxes and don't only
// read the last text.
TEST_F(Cupom, ModeChangesAskTheServiceAndReportItsRefusal)
{
    TF_eDoc *f = conectado();
    // The code passed in isn't always what is sent: "9" goes out as "10" and puts the service in
    // OFFLINE, "5" goes out as FSDA, and "1" is sent unchanged. The last row leaves the NFC-e mode
    // at NORMAL, which the end of this test relies on.
    const struct {
        const char *codigo;
        const char *enviado;
        const char *modo;
    } casos[] = {{"9", "10", "OFFLINE"}, {"5", "FSDA", "FSDA"}, {"1", "1", "NORMAL"}};
    for (const auto &c : casos) {
        f->SetarModoManagerNFCe(QString::fromLatin1(c.codigo));
        EXPECT_EQ(ultima().query.value(QStringLiteral("modo")), QString::fromLatin1(c.enviado));
        EXPECT_EQ(sim.modo(QStringLiteral("nfce")), QString::fromLatin1(c.modo));
    }
    EXPECT_TRUE(dialogs->shown.empty());
    // A code outside the list asks for an empty mode, which the service refuses: a failure box.
    f->SetarModoManagerNFCe(QStringLiteral("7"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Problemas ao alterar Modo!\rEspdManModeException"))) << dialogs->lastText().toStdString();

    // The hyphen is dropped for the request but kept in the message to the user, which also ends
    // in a carriage return in the contingency case and not in the normal one.
    f->AlterarModoNFeParametros(QStringLiteral("FS-DA"));
    EXPECT_EQ(ultima().query.value(QStringLiteral("modo")), QStringLiteral("FSDA"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\r"));
    f->AlterarModoNFeParametros(QStringLiteral("Normal"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
    EXPECT_EQ(sim.modo(QStringLiteral("nfe")), QStringLiteral("NORMAL"));
    // Refused: the failure, and no success box before it.
    const size_t antes = dialogs->shown.size();
    f->AlterarModoNFeParametros(QStringLiteral("SVCXX"));
    ASSERT_EQ(dialogs->shown.size(), antes + 1);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Problemas ao alterar Modo!\r"))) << dialogs->lastText().toStdString();
    // An empty mode must not reach the service at all, so the number of requests is compared and
    // not just the boxes.
    const int pedidos = sim.count();
    f->AlterarModoNFeParametros(QString());
    EXPECT_EQ(sim.count(), pedidos);
    // NFC-e is still at NORMAL from the loop above: the refused code "7" changed nothing, and the
    // later calls concerned only NF-e.
    EXPECT_EQ(f->ConsultaFormaEmissaoNFCE(), QStringLiteral("NumeroAutomatico=0\r\nModoOperacao=NORMAL\r\nAmbiente=2"));
}

// --- Emission type of the points of sale --------------------------------------------------------

TEST_F(Cupom, EmissionTypeLoggedForEachOnlinePointOfSale)
{
    TF_eDoc *f = conectado();
    // Point of sale 11 already has a contingency date. Its log row must carry that date,
    // 09/12/2024 08:00:00, while 10, which has none, still gets a date that isn't null.
    host(QStringLiteral("UPDATE NOVRA_PDV.PDV SET CONTINGENCIA_DATA = TO_DATE('09/12/2024 08:00:00', 'DD/MM/YYYY HH24:MI:SS') WHERE SEQUENCIAL_PDV = 11"));
    f->InserirLogTipoEmissao(10, QStringLiteral("9"), 7, 1, QStringLiteral("Sem internet"), QStringLiteral("CAIXA"), QStringLiteral("OFFLINE"),
                             TTipoConexao::tcDBE);
    const db::ExecResult r = host(QStringLiteral("SELECT SEQUENCIAL_PDV, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA, "
                                                 "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS'), ID_PDV_LOG_TIPO_EMISSAO FROM NOVRA_PDV.PDV_LOG_TIPO_EMISSAO "
                                                 "ORDER BY SEQUENCIAL_PDV"));
    // Three rows come from 10, 11 and 12; the inactive 13 and the offline 14 are left out. The
    // query sorts by point of sale, so index 0 is the one that made the change and holds the plain
    // reason, while 1 and 2 name the point of sale it came from.
    ASSERT_EQ(r.result.rows.size(), 3u);
    EXPECT_EQ(r.result.rows[0][1].toString(), QStringLiteral("Sem internet"));
    for (int i : {1, 2})
        EXPECT_EQ(r.result.rows[size_t(i)][1].toString(), QStringLiteral("Tipo Emissão Alterado pelo PDV:  10 Motivo: Sem internet"));
    EXPECT_EQ(r.result.rows[1][6].toString(), QStringLiteral("09/12/2024 08:00:00"));
    EXPECT_FALSE(r.result.rows[0][6].isNull());
    QSet<int> ids;
    for (const auto &row : r.result.rows) {
        EXPECT_EQ(row[2].toString(), QStringLiteral("9"));
        EXPECT_EQ(row[3].toString(), QStringLiteral("CAIXA"));
        EXPECT_EQ(row[4].toInt(), 7);
        EXPECT_EQ(row[5].toString(), QStringLiteral("OFFLINE"));
        ids << row[7].toInt();
    }
    // A set drops duplicates, so a size of 3 proves that each log row received its own id.
    EXPECT_EQ(ids.size(), 3);

    const QDateTime quando(QDate(2024, 12, 10), QTime(15, 45, 30));
    // Unlike the log, this update also reaches the offline 14, which makes four rows. The inactive
    // 13 keeps type "1", checked separately below.
    f->AtualizarTipoEmissaoPDVs(QStringLiteral("9"), TTipoConexao::tcDBE, 1, QStringLiteral("Queda da SEFAZ"), quando);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PDV.PDV WHERE TIPO_EMISSAO = '9' AND CONTINGENCIA_MOTIVO = 'Queda da SEFAZ' "
                                        "AND TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI:SS') = '10/12/2024 15:45:30'"))
                  .toInt(),
              4);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT TIPO_EMISSAO FROM NOVRA_PDV.PDV WHERE SEQUENCIAL_PDV = 13")).toString(), QStringLiteral("1"));
    // Back to normal: no contingency date; the module's own connection works the same.
    f->AtualizarTipoEmissaoPDVs(QStringLiteral("1"), TTipoConexao::tcBDE, 1, QString(), QDateTime());
    // Five rows match although only the active ones are updated: 13 never left type "1" and never
    // had a contingency date. The invalid QDateTime passed above is stored as NULL.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PDV.PDV WHERE TIPO_EMISSAO = '1' AND CONTINGENCIA_DATA IS NULL")).toInt(), 5);
}

// --- Answers and situations -----------------------------------------------------------------------

TEST_F(Cupom, ConsultLinesReadIntoSituations)
{
    TF_eDoc *f = conectado();
    // The situation word is matched without regard to case, but it doesn't decide alone. REJEITADA
    // with code 204, a duplicate, stays in processing, while 539 goes back to entry. An answer
    // with "NULL" as its text counts as in processing, and one that is blank after the key gives
    // no situation.
    const struct {
        const char *linha;
        const char *situacao;
        const char *descricao;
    } casos[] = {
        {"1172|K1|100|Autorizado o uso da NFC-e|autorizada|1|a@b.com|||10/12/2024 14:30:00|123|1||", "A", "Autorizada"},
        {"|K1|204|Rejeicao: Duplicidade de NF-e|REJEITADA||||||123|1||", "P", "Em Processamento"},
        {"|K1|539|Rejeicao: CNPJ invalido|REJEITADA||||||123|1||", "D", "Em Digitação"},
        {"|K1||NULL||||||||||", "P", "Em Processamento"},
        {"|K1||||||||||||", "", ""},
        {"|K1|302|Uso Denegado|DENEGADA||||||123|1||", "G", "Denegada"},
        {"|K1|101|Cancelamento homologado|Cancelada|||11/12/2024 10:00:00|||123|1|9000|", "C", "Cancelada"},
        {"|K1|124|Lote ENVIADO ao SVC|REGISTRADA||||||||", "P", "Em Processamento"},
    };
    for (const auto &c : casos) {
        TRetornoManager r;
        f->lerRetornoConsultaNFCe(QString::fromUtf8(c.linha), r, 5);
        EXPECT_EQ(r.situacao, QString::fromUtf8(c.situacao)) << c.linha;
        EXPECT_EQ(r.descricaoSituacao, QString::fromUtf8(c.descricao)) << c.linha;
        EXPECT_EQ(r.id_documento, 5);
        EXPECT_EQ(r.chaveAcesso, QStringLiteral("K1"));
    }
    TRetornoManager r;
    // Counting from one, the ninth field is the authorisation date, the twelfth the cancellation
    // protocol and the thirteenth the XML. The XML is kept with its CDATA wrapper and line marker;
    // limparXMLRetorno takes both off and returns unwrapped text unchanged.
    f->lerRetornoConsultaNFCe(QStringLiteral("1|K1|100|ok|AUTORIZADA|1|x@y|c|10/12/2024 14:30:00|123|1|9001|<![CDATA[<nfeProc/>\\linedelimiter]]>"), r, 1);
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("9001"));
    EXPECT_EQ(r.dataAutorizacao, QStringLiteral("10/12/2024 14:30:00"));
    EXPECT_EQ(TF_eDoc::limparXMLRetorno(r.xmlDestinatario), QStringLiteral("<nfeProc/>"));
    EXPECT_EQ(TF_eDoc::limparXMLRetorno(QStringLiteral("<nfeProc/>")), QStringLiteral("<nfeProc/>"));

    // Authorised codes get the authorisation text by kind.
    documento(kChave, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("100"));
    documento(kChave2, QStringLiteral("AUTORIZADA"), QStringLiteral("150"), QStringLiteral("Autorizado fora de prazo"));
    TRetornoManager a, b, n;
    f->consultarChaveNFCe(kChave, TTipoEnvioNFCe::teNFCE, a, 1);
    f->consultarChaveNFCe(kChave2, TTipoEnvioNFCe::teNFCE, b, 1);
    // The same key is asked for as NF-e, and as the last of the three calls, so that the checks on
    // the last request see the kind and the view switch with the type.
    f->consultarChaveNFCe(kChave, TTipoEnvioNFCe::TeNFE, n, 1);
    EXPECT_EQ(a.descricaoRetorno, QStringLiteral("Autorizado o uso da NFCe"));
    EXPECT_EQ(b.descricaoRetorno, QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo"));
    EXPECT_EQ(n.descricaoRetorno, QStringLiteral("Autorizado o uso da NFe"));
    EXPECT_EQ(a.situacao, QStringLiteral("A"));
    EXPECT_TRUE(a.xmlDestinatario.startsWith(QStringLiteral("<![CDATA[<nfeProc")));
    EXPECT_EQ(ultima().kind, QStringLiteral("nfe"));
    EXPECT_EQ(ultima().query.value(QStringLiteral("visao")), QStringLiteral("TspdNFe"));

    const TRetornoManager c = f->ConsultarNFCe(1, kChave, &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(pane.Lines().mid(1, 2), QStringList({QStringLiteral("   Consultando NFCe..."), QStringLiteral("      Aguardando retorno da SEFAZ...")}));
    EXPECT_EQ(pane.Lines().at(3), QStringLiteral("      Autorizado o uso da NFCe"));
}

TEST_F(Cupom, SituationsAppliedToTheCoupon)
{
    TF_eDoc *f = conectado();
    // The coupon starts without a key, so the key read back below must have come from the denied
    // result along with the protocol and the date.
    cupom(1, QStringLiteral("P"), QString());
    TRetornoManager negado;
    negado.id_documento = 1;
    negado.situacao = QStringLiteral("G");
    negado.protocolo = QStringLiteral("117240000099999");
    negado.chaveAcesso = kChave;
    negado.dataAutorizacao = QStringLiteral("10/12/2024 14:30:00");
    f->aplicarSituacaoNFCe(negado, &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("G"));
    EXPECT_EQ(coluna("NUMERO_PROTOCOLO"), QStringLiteral("117240000099999"));
    EXPECT_EQ(coluna("CHAVE_ACESSO"), kChave);
    EXPECT_EQ(coluna("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), QStringLiteral("10/12/2024 14:30:00"));

    // Rejected: discarded at the service, then back in entry.
    cupom(2, QStringLiteral("P"), kChave2);
    // The service must hold the document, because a rejected result makes the module discard it
    // there before the coupon returns to entry. Discarding a key the service doesn't know raises
    // an error.
    documento(kChave2, QStringLiteral("REJEITADA"), QStringLiteral("539"), QStringLiteral("Rejeicao"));
    TRetornoManager rejeitado;
    rejeitado.id_documento = 2;
    rejeitado.situacao = QStringLiteral("D");
    rejeitado.chaveAcesso = kChave2;
    f->aplicarSituacaoNFCe(rejeitado, &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(sim.descartadas(), QStringList{kChave2});
    EXPECT_EQ(coluna("SITUACAO", 2), QStringLiteral("D"));
    EXPECT_TRUE(pane.Lines().contains(QStringLiteral("      Descartando NFCe...")));
    // The passes build on each other. The first puts the coupon in "P", so the "D" expected for
    // the empty situation is a real change back to entry. For "RECEBIDA" the coupon is already in
    // "D" and has to end there. No pane is passed, which must be accepted.
    for (const char *s : {"P", "", "RECEBIDA"}) {
        TRetornoManager r;
        r.id_documento = 2;
        r.situacao = QString::fromLatin1(s);
        f->aplicarSituacaoNFCe(r, nullptr, TTipoEnvioNFCe::teNFCE);
        EXPECT_EQ(coluna("SITUACAO", 2), QString::fromLatin1(*s == 'P' ? "P" : "D")) << s;
    }
    f->setarSituacaoNFCeNaoTransmitida(2);
    EXPECT_EQ(coluna("SITUACAO", 2), QStringLiteral("B"));
    // The wrapper is removed before the XML is stored, while the answer is stored as received. The
    // accents and the check mark show that both columns keep characters outside Latin-1.
    f->GravarXMLRetornoSefaz(QStringLiteral("<![CDATA[<nfeProc>ção ✓</nfeProc>\\linedelimiter]]>"), QStringLiteral("RETORNO ção ✓"), 2);
    EXPECT_EQ(coluna("XML_SEFAZ", 2), QStringLiteral("<nfeProc>ção ✓</nfeProc>"));
    EXPECT_EQ(coluna("RETORNO_SEFAZ", 2), QStringLiteral("RETORNO ção ✓"));

    // The setters' failure texts: without the coupon connection each names its own.
    DBXSync(nullptr, nullptr);
    // The connection is gone, so each call must fail. Only the start of each message is compared,
    // because the rest is the text of the underlying error.
    const struct {
        std::function<void()> chamada;
        const char *prefixo;
    } falhas[] = {{[&] { f->setarSituacaoNFCeAutorizada(negado); }, "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "},
                  {[&] { f->setarSituacaoNFCeDenegada(1); }, "Problemas ao setar a situação da NFCe para Denegada!\r"},
                  {[&] { f->setarSituacaoNFCeDigitacao(1); }, "Problemas ao setar a situação da NFCe para Digitação\r"},
                  {[&] { f->setarSituacaoNFCeProcessamento(1); }, "Problemas ao setar a situação da NFCe para Em Processamento!\r"},
                  {[&] { f->setarSituacaoNFCeNaoTransmitida(1); }, "Problemas ao setar a situação da NFCe para Não Transmitido\r"},
                  {[&] { f->GravarXMLRetornoSefaz(QString(), QString(), 1); }, "Ocorreu o seguinte erro ao gravar o XML de retorno: "},
                  {[&] { f->RegistrarLogNFCe(QStringLiteral("x"), &pane, 1); }, "Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: "}};
    for (const auto &c : falhas) {
        try {
            c.chamada();
            ADD_FAILURE() << c.prefixo;
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.prefixo))) << e.Message().toStdString();
        }
    }
}

// --- Operation log ----------------------------------------------------------------------------------

TEST_F(Cupom, LogByWhoCalls)
{
    cupom(1, QStringLiteral("D"));
    cupom(2, QStringLiteral("D"), kChave2);
    TF_eDoc *f = conectado(10, TOrigemEnvio_Log::oePDV);
    // The log is stored as rich text, so it is loaded into a pane and compared by lines instead of
    // comparing the raw column.
    auto log = [this](int id) {
        TRichEdit lido;
        lido.LoadRichText(coluna("LOG_OPERACAO_VENDA", id));
        return lido.Lines();
    };
    // Point of sale: each line rewrites the stored log with the pane as it stood before it.
    f->RegistrarLogNFCe(QStringLiteral("Primeira"), &pane, 1);
    f->RegistrarLogNFCe(QStringLiteral("Segunda"), &pane, 1);
    EXPECT_EQ(log(1), QStringList{QStringLiteral("   Primeira")});
    f->RegistrarLogNFCe(QStringLiteral("Gravar"), &pane, 1);
    EXPECT_EQ(log(1), QStringList({QStringLiteral("   Primeira"), QStringLiteral("   Segunda")}));
    EXPECT_EQ(pane.LineCount(), 2);
    // Without a pane the line itself is kept; id 0 records nothing.
    f->RegistrarLogNFCe(QStringLiteral("Enviado pela thread"), nullptr, 1);
    EXPECT_EQ(coluna("LOG_OPERACAO_ENVIO"), QStringLiteral("Enviado pela thread"));
    f->RegistrarLogNFCe(QStringLiteral("Nada"), nullptr, 0);
    f->RegistrarLogNFCe(QStringLiteral("Nada"), &pane, 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_PDV.CUPOM WHERE LOG_OPERACAO_ENVIO = 'Nada'")).toInt(), 0);

    // Document-manager screen: only "Gravar" writes, appending this pane to the stored log.
    f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 10, TOrigemEnvio_Log::oeGerenciadoreDOC);
    TRichEdit outro;
    // Colour and weight are set before the line is written, to prove that appending keeps the
    // formatting of the new line without spreading it to the old ones.
    outro.SetSelColor(QColor(255, 0, 0));
    outro.SetSelBold(true);
    f->RegistrarLogNFCe(QStringLiteral("Cancelando"), &outro, 1);
    EXPECT_EQ(log(1).size(), 2);
    f->RegistrarLogNFCe(QStringLiteral("Gravar"), &outro, 1);
    EXPECT_EQ(log(1), QStringList({QStringLiteral("   Primeira"), QStringLiteral("   Segunda"), QStringLiteral("   Cancelando")}));
    TRichEdit lido;
    lido.LoadRichText(coluna("LOG_OPERACAO_VENDA"));
    EXPECT_EQ(lido.LineColor(2), QColor(255, 0, 0));
    EXPECT_TRUE(lido.LineBold(2));
    EXPECT_FALSE(lido.LineBold(0));
    // From this screen a call without a pane stores nothing, in contrast to the point of sale,
    // where the text went to LOG_OPERACAO_ENVIO.
    f->RegistrarLogNFCe(QStringLiteral("Sem painel"), nullptr, 2);
    EXPECT_TRUE(coluna("LOG_OPERACAO_ENVIO", 2).isEmpty());
}

// --- Cancellation, discard, voiding ----------------------------------------------------------------

TEST_F(Cupom, CancellationChecksTransactionAndOutcome)
{
    TF_eDoc *f = conectado();
    cupom(1, QStringLiteral("D"));
    // A coupon that isn't authorised is turned away with a message and a plain return, without an
    // exception and without a request. The cases below raise EAbort, so a caller can't rely on an
    // exception alone to learn that nothing was cancelled.
    f->CancelarNFCe(1, kChave, QStringLiteral("Cliente desistiu da compra"), &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação \"Autorizada\"!"));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
    EXPECT_EQ(sim.count(), 0);

    // The cash of its point of sale was closed after the coupon was created.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'A'"));
    host(QStringLiteral("INSERT INTO NOVRA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (1, 10, SYSDATE - 0.5)"));
    // The service would accept the cancellation, so the refusal can come only from the closing,
    // half a day old against a coupon created a day ago. No request may be sent, as a cancellation
    // accepted there couldn't be undone by a local rollback.
    documento(kChave, QStringLiteral("AUTORIZADA"));
    EXPECT_THROW(f->CancelarNFCe(1, kChave, QStringLiteral("Cliente desistiu da compra"), &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(pane.Lines().at(pane.LineCount() - 2), QStringLiteral("      Fechamento de caixa já realizado."));
    EXPECT_EQ(pane.LineColor(pane.LineCount() - 2), QColor(255, 0, 0));
    EXPECT_EQ(sim.count(), 0);
    // A transaction left open would hold the coupon's row and swallow later work on the same
    // connection, so each way out of a cancellation is checked for it.
    EXPECT_FALSE(f->conexaoCupom()->InTransaction());

    // Refused by the service, which never had the coupon authorised: rolled back, the
    // service's text in red, no box.
    host(QStringLiteral("DELETE FROM NOVRA_PDV.FECHAMENTO"));
    // With the closing deleted, the local checks pass and the refusal now comes from the service.
    // This path doesn't raise: the text goes to the pane in red and the coupon row is rolled back,
    // the empty reason included.
    documento(kChave, QStringLiteral("REJEITADA"), QStringLiteral("225"), QStringLiteral("Rejeição: Falha no Schema XML da NFe"));
    const size_t caixas = dialogs->shown.size();
    f->CancelarNFCe(1, kChave, QStringLiteral("Cliente desistiu da compra"), &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    EXPECT_TRUE(coluna("CANCELAMENTO_MOTIVO").isEmpty());
    EXPECT_TRUE(pane.Lines().at(pane.LineCount() - 2).contains(QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"))) << pane.toPlainText().toStdString();
    EXPECT_EQ(pane.LineColor(pane.LineCount() - 2), QColor(255, 0, 0));
    EXPECT_FALSE(f->conexaoCupom()->InTransaction());
}

// A cancellation that goes through, checked from end to end: the coupon's columns, the protocol
// the service issued, the exact bytes sent, the stored log, and whether the coupon's receipts are
// marked to be sent again.
TEST_F(Cupom, AcceptedCancellationCommitsWithProtocolAndReceipts)
{
    TF_eDoc *f = conectado();
    cupom(1, QStringLiteral("A"));
    documento(kChave, QStringLiteral("AUTORIZADA"));
    host(QStringLiteral("INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, ATIVO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (1, 'Dinheiro', 1, '01')"));
    // The receipt begins as already sent (1), so a reset to 0 can be seen.
    host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, RECEBIMENTO_ENVIADO) VALUES (1, 1, 1, 10, 1)"));
    // "%", "+" and "=" stand in a line the service reads raw.
    const QString justificativa = QStringLiteral("Troca 100% + devolução=cliente");
    f->CancelarNFCe(1, kChave, justificativa, &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("C"));
    EXPECT_EQ(coluna("CANCELAMENTO_MOTIVO"), justificativa);
    EXPECT_EQ(coluna("CANCELAMENTO_USER"), QStringLiteral("CAIXA"));
    EXPECT_EQ(coluna("SITUACAO_WS_OFFLINE"), QStringLiteral("P"));
    EXPECT_FALSE(coluna("CANCELAMENTO_DATA").isEmpty());
    EXPECT_EQ(coluna("CANCELAMENTO_PROTOCOLO"), sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), kChave).protocoloCancelamento);
    // The comparison above would also hold if both sides were empty, so the protocol is checked
    // for content too.
    EXPECT_FALSE(coluna("CANCELAMENTO_PROTOCOLO").isEmpty());
    EXPECT_FALSE(f->conexaoCupom()->InTransaction());
    EXPECT_EQ(pane.Lines().at(pane.LineCount() - 2), QStringLiteral("      Evento Registrado e Vinculado a NFCe!"));
    // The key and the justification went out as stored, not encoded, and so did the company's
    // CNPJ and group; the service kept the justification as typed.
    const auto chamadas = sim.chamadas();
    const auto cancela = std::find_if(chamadas.begin(), chamadas.end(), [](const auto &c) { return c.operation == QLatin1String("cancela"); });
    ASSERT_NE(cancela, chamadas.end());
    EXPECT_EQ(cancela->kind, QStringLiteral("nfce"));
    // The body isn't percent-encoded, so "&" is the only thing that ends a field; "%", "+" and "="
    // inside the justification pass through as typed. That is why "&" and line breaks are refused,
    // as the next test covers.
    EXPECT_EQ(QString::fromUtf8(cancela->body), QStringLiteral("ChaveNota=") + kChave + QStringLiteral("&Justificativa=") + justificativa +
                                                    QStringLiteral("&CNPJ=") + QString::fromLatin1(kCnpj) + QStringLiteral("&Grupo=Grupo A"));
    EXPECT_TRUE(sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), kChave).xmlCancelamento.contains(QStringLiteral("<xJust>Troca 100% + devolu")));
    // No payment form with code 05: the receipts stay as sent.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT RECEBIMENTO_ENVIADO FROM NOVRA_PDV.CUPOM_RECEBIMENTO")).toInt(), 1);
    // The stored log is the point of sale's pane.
    TRichEdit lido;
    lido.LoadRichText(coluna("LOG_OPERACAO_VENDA"));
    // A point-of-sale log is saved before each new line, so finding the result line in it proves
    // that another write followed the result.
    EXPECT_TRUE(lido.Lines().contains(QStringLiteral("      Evento Registrado e Vinculado a NFCe!")));

    // With a store-credit form active, the receipts are to be sent again.
    cupom(2, QStringLiteral("A"), kChave2);
    documento(kChave2, QStringLiteral("AUTORIZADA"));
    host(QStringLiteral("INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, ATIVO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (2, 'Crédito loja', 1, '05')"));
    host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, RECEBIMENTO_ENVIADO) VALUES (2, 2, 2, 10, 1)"));
    f->CancelarNFCe(2, kChave2, QStringLiteral("Cliente desistiu da compra"), &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(coluna("SITUACAO", 2), QStringLiteral("C"));
    // The active form with code 05 makes the receipts of the coupon being cancelled go back to 0.
    // The receipt of coupon 1, cancelled earlier, must stay at 1, so the reset is limited to one
    // coupon.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT RECEBIMENTO_ENVIADO FROM NOVRA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 2")).toInt(), 0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT RECEBIMENTO_ENVIADO FROM NOVRA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 1")).toInt(), 1);
}

TEST_F(Cupom, CancellationRefusesWhatWouldChangeTheRawLine)
{
    // The service reads the line raw: a justification that would end its field, or a key that
    // is not digits only, is refused before anything is sent and the coupon stays authorised.
    TF_eDoc *f = conectado();
    cupom(1, QStringLiteral("A"));
    documento(kChave, QStringLiteral("AUTORIZADA"));
    const QString justificativaRecusada = QStringLiteral("Atenção! A justificativa do cancelamento não pode conter \"&\" nem quebras de linha!");
    // The justification cases share coupon 1, which works only because each refusal leaves it
    // authorised. The key cases need coupons of their own, since the broken key has to be in the
    // row as well.
    const struct {
        const char *caso;
        int id;
        QString chave, justificativa, mensagem;
    } casos[] = {
        {"e comercial", 1, kChave, QStringLiteral("Troca & devolução do cliente"), justificativaRecusada},
        {"e comercial que criaria um campo", 1, kChave, QStringLiteral("Cliente desistiu da compra&CNPJ=99"), justificativaRecusada},
        {"retorno de carro", 1, kChave, QStringLiteral("Cliente desistiu\rda compra"), justificativaRecusada},
        {"quebra de linha", 1, kChave, QStringLiteral("Cliente desistiu\nda compra"), justificativaRecusada},
        {"chave com letra", 2, kChave.left(43) + QLatin1Char('X'), QStringLiteral("Cliente desistiu da compra"),
         QStringLiteral("Atenção! A chave de acesso do cupom deve conter somente números!")},
        {"chave com &", 3, kChave.left(20) + QStringLiteral("&a=1"), QStringLiteral("Cliente desistiu da compra"),
         QStringLiteral("Atenção! A chave de acesso do cupom deve conter somente números!")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.id > 1)
            cupom(c.id, QStringLiteral("A"), c.chave);
        const int antes = sim.count();
        EXPECT_THROW(f->CancelarNFCe(c.id, c.chave, c.justificativa, &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + c.mensagem);
        EXPECT_EQ(sim.count(), antes);
        EXPECT_EQ(coluna("SITUACAO", c.id), QStringLiteral("A"));
        EXPECT_TRUE(coluna("CANCELAMENTO_MOTIVO", c.id).isEmpty());
        EXPECT_FALSE(f->conexaoCupom()->InTransaction());
    }
}

// Discarding raises when the service refuses. Voiding a number range either returns the answer or
// raises it, depending on the flag before the document type, and with that flag set even a
// successful voiding arrives as an exception.
TEST_F(Cupom, DiscardAndVoidingAnswers)
{
    TF_eDoc *f = conectado();
    cupom(1, QStringLiteral("P"));
    try {
        f->DescartarNFCe(1, kChave, &pane, TTipoEnvioNFCe::teNFCE);
        FAIL() << "an unknown key is refused";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Problemas ao descartar no Manager e-Doc! EspdManNFeHandleNotFoundException Documento %1 não encontrado").arg(kChave));
    }
    documento(kChave, QStringLiteral("REJEITADA"));
    f->DescartarNFCe(1, kChave, &pane, TTipoEnvioNFCe::TeNFE);
    EXPECT_EQ(ultima().kind, QStringLiteral("nfe"));
    EXPECT_EQ(sim.descartadas(), QStringList{kChave});
    EXPECT_EQ(pane.Lines().at(pane.LineCount() - 2), QStringLiteral("      OK|Documento descartado"));

    // Voided: "|102|" is raised only when asked to show it.
    const TRetornoManager r = f->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("Falha na numeração do PDV"),
                                                false, TTipoEnvioNFCe::teNFCE);
    // Code 102 means the range was voided, and only then is a protocol filled in; the authority's
    // refusals further down leave it empty.
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Inutilização de número homologado"));
    EXPECT_FALSE(r.protocolo.isEmpty());
    EXPECT_TRUE(r.retorno_completo.contains(QStringLiteral("|102|")));
    const auto c = ultima();
    EXPECT_EQ(c.kind, QStringLiteral("nfce"));
    EXPECT_TRUE(c.valores.contains(QStringLiteral("Ano=") + QDate::currentDate().toString(QStringLiteral("yy"))));
    EXPECT_TRUE(c.valores.contains(QStringLiteral("CNPJ=11222333000181")));
    EXPECT_TRUE(c.valores.contains(QStringLiteral("Justificativa=Falha na numeração do PDV")));
    try {
        // The exception carries the success text, and the range 21 to 30 really is voided: it
        // appears in the simulator's list below. A caller that took the exception for a failure
        // and tried again would be refused for overlap.
        f->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("30"), QStringLiteral("Falha na numeração do PDV"), true,
                          TTipoEnvioNFCe::teNFCE);
        FAIL() << "|102| raises when shown";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Inutilização de número homologado"));
    }
    // The authority refuses by what it holds: a range overlapping one voided, a reversed range, a
    // range holding a number it authorised this year.
    const QString ano = QDate::currentDate().toString(QStringLiteral("yy"));
    ManagerEdocSimulator::Documento usado;
    // The year is put into the key at run time because the authority's check looks at numbers
    // authorised this year; a fixed year would make the 241 case fail once that year is over.
    usado.chave = QStringLiteral("17") + ano + QStringLiteral("1211222333000181650010000000351000000356");
    usado.situacao = QStringLiteral("AUTORIZADA");
    usado.numero = QStringLiteral("35");
    usado.serie = QStringLiteral("1");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), usado);
    // Each range meets its own refusal. 15 to 25 overlaps the voided 10 to 20, 40 to 31 runs
    // backwards, and 31 to 40 is clear of both voided ranges but holds the authorised number 35.
    const struct {
        const char *inicio, *fim, *codigo, *texto;
    } recusas[] = {
        {"15", "25", "256", "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ"},
        {"40", "31", "224", "Rejeição: A faixa inicial é maior que a faixa final"},
        {"31", "40", "241", "Rejeição: Um número da faixa já foi utilizado"},
    };
    for (const auto &r : recusas) {
        const TRetornoManager recusa = f->InutilizarNFCe(QStringLiteral("1"), QString::fromLatin1(r.inicio), QString::fromLatin1(r.fim),
                                                         QStringLiteral("Falha na numeração do PDV"), false, TTipoEnvioNFCe::teNFCE);
        EXPECT_EQ(recusa.codigoRetorno, QString::fromLatin1(r.codigo));
        EXPECT_EQ(recusa.descricaoRetorno, QString::fromUtf8(r.texto));
        EXPECT_TRUE(recusa.protocolo.isEmpty());
    }
    EXPECT_EQ(sim.inutilizadas(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A")), QStringList({"nfce|1|10|20", "nfce|1|21|30"}));
    EXPECT_THROW(f->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("40"), QStringLiteral("Falha na numeração do PDV"), true,
                                   TTipoEnvioNFCe::teNFCE),
                 Exception);
    // A refusal of the service itself.
    const TRetornoManager curta = f->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("curta"), false,
                                                    TTipoEnvioNFCe::TeNFE);
    EXPECT_EQ(curta.protocolo, QStringLiteral("EXCEPTION"));
    try {
        f->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("curta"), true, TTipoEnvioNFCe::TeNFE);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Justificativa deve ter no mínimo 15 caracteres"));
    }
}

// --- Printing, preview, e-mail, XML ----------------------------------------------------------------

TEST_F(Cupom, PrintingByTheWayThePointOfSalePrints)
{
    documento(kChave, QStringLiteral("AUTORIZADA"));
    TF_eDoc *f = conectado(10);  // "E", no printer named
    // "R" asks for a reprint, which adds the second-copy text to the request; "I" is the print at
    // issue. With no printer named the parameter is left out altogether, and the service uses its
    // default printer.
    EXPECT_EQ(f->ImprimirNFe_NFCeManagerEdoc(QString(), kChave, TTipoEnvioNFCe::teNFCE, QStringLiteral("R")),
              QStringLiteral("Documento %1 enviado para a impressora padrão").arg(kChave));
    EXPECT_FALSE(ultima().target.contains("Impressora="));
    EXPECT_TRUE(ultima().target.contains("&Url=0&ModoImpressao=impressora&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
    // The name holds spaces and an ampersand, so it arrives whole only if it was encoded in the
    // request. The form is set up again afterwards because the printer is read together with the
    // other settings.
    host(QStringLiteral("UPDATE NOVRA_PDV.PDV SET NFCE_IMPRESSORA = 'Elgin i9 & Caixa 1' WHERE SEQUENCIAL_PDV = 10"));
    f = conectado(10);
    f->ImprimirNFCe(kChave, &pane);
    EXPECT_EQ(ultima().query.value(QStringLiteral("impressora")), QStringLiteral("Elgin i9 & Caixa 1"));
    EXPECT_EQ(pane.Lines().at(1), QStringLiteral("     Imprimindo..."));
    // At issue with "E" or "P" the module asks nothing; nor for an empty key.
    int pedidos = sim.count();
    EXPECT_TRUE(f->ImprimirNFe_NFCeManagerEdoc(QString(), kChave, TTipoEnvioNFCe::teNFCE, QStringLiteral("I")).isEmpty());
    f = conectado(12);
    // Counted again after reconnecting as 12, so the comparison below covers the two calls that
    // must send nothing: printing at issue with "P", and a key made of blanks.
    pedidos = sim.count();
    EXPECT_TRUE(f->ImprimirNFe_NFCeManagerEdoc(QString(), kChave, TTipoEnvioNFCe::teNFCE, QStringLiteral("I")).isEmpty());
    EXPECT_TRUE(f->ImprimirNFe_NFCeManagerEdoc(QString(), QStringLiteral("  "), TTipoEnvioNFCe::teNFCE, QStringLiteral("R")).isEmpty());
    EXPECT_EQ(sim.count(), pedidos);
    // "P" reprints through the print manager.
    EXPECT_TRUE(f->ImprimirNFe_NFCeManagerEdoc(QString(), kChave, TTipoEnvioNFCe::teNFCE, QStringLiteral("R")).startsWith(QStringLiteral("OK|")));
    EXPECT_EQ(ultima().kind, QStringLiteral("printmanager"));
    EXPECT_EQ(ultima().valores, QStringList({QStringLiteral("chave=") + kChave, QStringLiteral("Visao=TspdNFCe"), QStringLiteral("sincronizadopm=0"),
                                             QStringLiteral("cnpj=11222333000181"), QStringLiteral("grupo=Grupo A")}));

    // "L": the PDF is fetched and printed here.
    f = conectado(11);
    const QString arquivo = sys::privateTempPath(kChave + QStringLiteral(".pdf"));
    // The path depends only on the key, so a file left by an earlier run is removed first; the PDF
    // read back must be the one fetched now.
    QFile::remove(arquivo);
    EXPECT_TRUE(f->ImprimirNFe_NFCeManagerEdoc(QString(), kChave, TTipoEnvioNFCe::teNFCE, QStringLiteral("I")).isEmpty());
    EXPECT_EQ(shell, QStringList{QStringLiteral("print ") + arquivo});
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    const auto chamadas = sim.chamadas();
    ASSERT_GE(chamadas.size(), 2u);
    // Printing by "L" takes two requests: the first asks for the document and the last one fetches
    // the PDF. The first is therefore found one place before the end.
    EXPECT_EQ(chamadas[chamadas.size() - 2].operation, QStringLiteral("imprime"));
    EXPECT_FALSE(chamadas[chamadas.size() - 2].target.contains("TextoLivre"));

    // Preview: the PDF route, opened once.
    shell.clear();
    QFile::remove(arquivo);
    f->PreviewNFCe(kChave, &pane);
    EXPECT_EQ(shell, QStringList{QStringLiteral("open ") + arquivo});
    EXPECT_TRUE(QFile::exists(arquivo));
    // A PDF address outside the service is refused.
    sim.queueAnswer(200, "http://192.0.2.1/danfe.pdf");
    EXPECT_THROW(f->ImprimirNFe_NFCeManagerEdoc(QString(), kChave, TTipoEnvioNFCe::teNFCE, QStringLiteral("R")), Exception);
    QFile::remove(arquivo);
}

TEST_F(Cupom, EmailAndXmlRecovery)
{
    documento(kChave, QStringLiteral("AUTORIZADA"));
    TF_eDoc *f = conectado();
    // Without a recipient the call returns without a request and without a line in the pane, so a
    // sale with no e-mail address leaves no trace in the log.
    f->EnviarEmailNFCe(1, QString(), kChave, &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(sim.count(), 0);
    EXPECT_EQ(pane.LineCount(), 0);
    f->EnviarEmailNFCe(1, QStringLiteral("cliente@exemplo.com.br"), kChave, &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(ultima().kind, QStringLiteral("nfce"));
    // The two fields are separated by a line break and not by "&", so the simulator sees the whole
    // body as a single value.
    EXPECT_EQ(ultima().valores, QStringList{QStringLiteral("EmailDestinatario=cliente@exemplo.com.br\r\nChaveNota=") + kChave});
    EXPECT_EQ(pane.Lines().mid(2), QStringList({QStringLiteral("      OK,E-mail enviado com sucesso"), QStringLiteral("      E-mail enviado para: cliente@exemplo.com.br"),
                                                QStringLiteral("   ----------------------------------------")}));
    // A refusal is logged with the recipients, then raised.
    EXPECT_THROW(f->EnviarEmailNFCe(1, QStringLiteral("a@b.com"), kChave2, &pane, TTipoEnvioNFCe::TeNFE), Exception);
    EXPECT_EQ(pane.Lines().at(pane.LineCount() - 2), QStringLiteral("      E-mail enviado para: a@b.com"));

    // No key: the message, and nobody asked.
    pane.Clear();
    const int pedidos = sim.count();
    // A key of one blank counts as missing. This is reported in the pane and doesn't raise, unlike
    // a document the service can't find.
    f->RecuperarXMLNFCe(QStringLiteral(" "), &pane, 1, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(sim.count(), pedidos);
    EXPECT_EQ(pane.Lines(), QStringList{QStringLiteral("   Não existe chave gerada para recuperar o xml.")});
    // Only an authorised document's XML is asked for, and saved under its key.
    const QString arquivo = sys::privateTempPath(kChave + QStringLiteral(".xml"));
    QFile::remove(arquivo);
    // The answer to the question box has to be queued before the call that shows it. "Yes" is what
    // makes the saved file be opened.
    dialogs->expect(IDYES);
    f->RecuperarXMLNFCe(kChave, &pane, 1, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(ultima().query.value(QStringLiteral("filtro")), QStringLiteral("chave=%1 and situacao=AUTORIZADA").arg(kChave));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº 1?"));
    EXPECT_EQ(shell, QStringList{QStringLiteral("open ") + arquivo});
    QFile xml(arquivo);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // The file must hold the bare XML: the CDATA wrapper that comes with a consultation answer may
    // not be saved with it.
    EXPECT_EQ(QString::fromUtf8(xml.readAll()), QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"/></NFe></nfeProc>").arg(kChave));
    // Closed before it is removed, because some systems refuse to delete a file that is still
    // open.
    xml.close();
    QFile::remove(arquivo);
    // Not authorised: the service finds none and says so.
    documento(kChave2, QStringLiteral("CANCELADA"));
    EXPECT_THROW(f->RecuperarXMLNFCe(kChave2, &pane, 2, TTipoEnvioNFCe::TeNFE), Exception);
}
