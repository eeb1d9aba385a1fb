// CT-e sending, resolve and discard against the document-manager simulator, the checks of the
// selection, and the CT-e status, emission mode and communication state.
#include "CTeFixture.h"
#include "TestSupport.h"
#include "AverbacaoGravada.h"


namespace {

using D = ManagerEdocSimulator::Desfecho;

// Adds what the sending tests share: shortcuts for the two facade calls, a count of what reached
// the simulator, and a recorder handed to each tab. The tests look at the stored row, the log on
// the form and the requests received, so a refusal can be told from a request that failed.
class CTeEnvio : public CTeFixture {
protected:
    // Call it after the CT-e rows are in place, because abaCTe opens and ticks the list as it
    // stands at that moment. Tests that change the data in between call it again. The recorder is
    // a member of the fixture, so the pointer stays valid for the whole test.
    TF_eDoc *pronta()
    {
        TF_eDoc *f = abaCTe();
        f->averbacaoSeguro = &averbacao;
        return f;
    }

    void envia(TF_eDoc *f) { f->enviarFacade(); }
    void resolve(TF_eDoc *f) { f->resolverFacade(); }

    // Counts requests since the test began or since the last clearChamadas. The kind must match
    // exactly, while the operation is compared without regard to case.
    int chamadas(const QString &operacao, const QString &kind = QStringLiteral("cte"))
    {
        int n = 0;
        for (const auto &c : sim.chamadas())
            if (c.kind == kind && c.operation.compare(operacao, Qt::CaseInsensitive) == 0)
                ++n;
        return n;
    }

    // A trigger that fails the update of one CT-e, in each server's own words.
    void gatilhoFalha()
    {
        // Only a change of CT-e 1 to 'A' fails. Its change to 'P' still passes, so a test can see
        // the row stay at the earlier step. The first list is for SQLite, the second for
        // PostgreSQL, where the function must exist before the trigger that names it.
        database.administerNative({QStringLiteral("CREATE TRIGGER TR_CTE_FALHA BEFORE UPDATE OF SITUACAO ON \"NOVRA_FIS.CTE\" "
                                                  "WHEN NEW.ID_CTE = 1 AND NEW.SITUACAO = 'A' BEGIN SELECT RAISE(ABORT, 'falha ao autorizar'); END")},
                                  {QStringLiteral("CREATE FUNCTION novra_fis.tr_cte_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                                  "IF NEW.id_cte = 1 AND NEW.situacao = 'A' THEN RAISE EXCEPTION 'falha ao autorizar'; END IF; "
                                                  "RETURN NEW; END $$; "
                                                  "CREATE TRIGGER tr_cte_falha BEFORE UPDATE OF situacao ON novra_fis.cte FOR EACH ROW "
                                                  "EXECUTE FUNCTION novra_fis.tr_cte_falha()")});
    }

    // Joined with line breaks, so one contains() searches the whole log and an expected text need
    // not be a full line.
    QString textoLog(TF_eDoc *f) { return log(f).join(QLatin1Char('\n')); }

    // A CT-e the service holds, in the situation its words give.
    void guarda(int numero, const QString &situacao, const QString &cstat, const QString &motivo)
    {
        // The key comes from chaveCTe, as in cte(), so the service's document and the row of the
        // same number meet. The authorisation date and protocol are filled in whatever the
        // situation, also for one that is only ENVIADA.
        ManagerEdocSimulator::Documento d;
        d.chave = chaveCTe(numero);
        d.numero = QString::number(numero);
        d.serie = QStringLiteral("1");
        d.situacao = situacao;
        d.cstat = cstat;
        d.motivo = motivo;
        d.dtAutorizacao = QStringLiteral("15/12/2026 08:00:00");
        d.protocolo = QStringLiteral("317260000000099");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }

    AverbacaoGravada averbacao;
};

TEST_F(CTeEnvio, BatchAnswersAreStoredOnEachCTe)
{
    // Each line gives the row id, the service's outcome and the letter expected in SITUACAO
    // afterwards. The number is 200 plus the id, so row 3 is CT-e 203. A rejected CT-e ends in
    // 'P', the same as one still processing.
    const struct {
        int id;
        D desfecho;
        const char *situacao;
    } casos[] = {{1, D::Autoriza, "A"}, {2, D::Denega, "G"}, {3, D::Cancelada, "C"}, {4, D::Processando, "P"}, {5, D::Rejeita, "P"}};
    for (const auto &c : casos) {
        cte(c.id, 200 + c.id);
        sim.desfecho(chaveCTe(200 + c.id), c.desfecho);
    }
    // A known text in every row shows later which XML was replaced and which was left alone.
    host("UPDATE NOVRA_FIS.CTE SET ARQUIVO_CTE = 'XML ANTERIOR'");
    TF_eDoc *f = pronta();
    envia(f);
    for (const auto &c : casos)
        EXPECT_EQ(campo(c.id, "SITUACAO"), c.situacao) << c.id;
    EXPECT_TRUE(campo(1, "ARQUIVO_CTE").startsWith("<cteProc"));
    EXPECT_FALSE(campo(1, "NUMERO_PROTOCOLO").isEmpty());
    EXPECT_FALSE(campo(1, "DATA_AUTORIZACAO").isEmpty());
    // Only an authorised or cancelled CT-e gets an XML: the refused one keeps its own.
    EXPECT_EQ(campo(5, "ARQUIVO_CTE"), "XML ANTERIOR");
    EXPECT_EQ(campo(2, "ARQUIVO_CTE"), "XML ANTERIOR");
    EXPECT_EQ(campo(1, "FORMA_EMISSAO"), "1");
    // One batch with its header, then each CT-e's text.
    ASSERT_EQ(sim.lotes().size(), 1);
    // The batch text is split at CR LF: the first five lines are the header, and each CT-e then
    // opens with its own incluirCTe line.
    const QStringList lote = sim.lotes().first().split("\r\n");
    EXPECT_EQ(lote.mid(0, 5), QStringList({"incluirenviCTe", "idLote=1", "versao=3.00", "salvarenviCTe", "Formato=tx2"}));
    EXPECT_EQ(lote.count("incluirCTe"), 5);
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("CTe: 201 : Resultado: 100  Autorizado o uso do CT-e")));
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("CTe 205 adicionado ao lote.")));
    EXPECT_EQ(chamadas("consulta"), 1 + 1 + 1);  // the batch, and the cancelled CT-e's key and XML
    // One call for the whole batch, with all five ids in order, including the refused CT-e and the
    // one still processing.
    EXPECT_EQ(averbacao.chamadas, QList<QList<int>>({{1, 2, 3, 4, 5}}));
}

TEST_F(CTeEnvio, ForeignKeysAreSkippedAndAFailingLineDoesNotStopTheOthers)
{
    cte(1, 211);
    cte(2, 212);
    // Another batch of the service holds a CT-e that is not in this selection.
    ManagerEdocSimulator::Documento alheio;
    alheio.chave = chaveCTe(999);
    // The number matches the header idLote=1 seen in the batch test, so a consultation by batch
    // can bring this key along with the two that were sent.
    alheio.lote = QStringLiteral("1");
    alheio.situacao = QStringLiteral("AUTORIZADA");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), alheio);
    // The first CT-e's authorisation cannot be stored.
    gatilhoFalha();
    TF_eDoc *f = pronta();
    envia(f);
    // Sending had already moved the row to 'P'. The trigger blocks only the step to 'A', so the
    // row stays there while the second CT-e goes on to 'A'.
    EXPECT_EQ(campo(1, "SITUACAO"), "P");
    EXPECT_EQ(campo(2, "SITUACAO"), "A");
    EXPECT_TRUE(textoLog(f).contains("falha ao autorizar"));
    EXPECT_FALSE(textoLog(f).contains(chaveCTe(999)));
    // The unknown key is passed over: it is not logged and no row is created for it.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.CTE").toInt(), 2);
}

TEST_F(CTeEnvio, AutomaticNumberingRefusesTheBatch)
{
    cte(1, 221);
    // With this setting the service would number the documents itself, so sending stops before
    // anything is posted and the CT-e keeps its 'D'.
    sim.setNumeroAutomatico(QStringLiteral("cte"), true);
    TF_eDoc *f = pronta();
    envia(f);
    // The message is matched letter for letter, in two pieces, which leaves open how the log
    // breaks the line between them.
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("O ducumento CT-e está com numeração"))) << textoLog(f).toStdString();
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("automática ativa no ManagerEdoc.")));
    EXPECT_EQ(chamadas("envia"), 0);
    EXPECT_EQ(campo(1, "SITUACAO"), "D");
    EXPECT_TRUE(averbacao.chamadas.isEmpty());
}

TEST_F(CTeEnvio, Version400AnswersAreReadByKey)
{
    host("UPDATE NOVRA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00'");
    // The version is set twice, in the parameters above and on each row, since cte() would
    // otherwise store 3.00.
    cte(1, 231, "4.00");
    cte(2, 232, "4.00");
    sim.desfecho(chaveCTe(232), D::Denega);
    TF_eDoc *f = pronta();
    envia(f);
    EXPECT_EQ(campo(1, "SITUACAO"), "A");
    EXPECT_EQ(campo(2, "SITUACAO"), "G");
    ASSERT_EQ(sim.lotes().size(), 1);
    // In this version the batch has no incluirenviCTe header: it opens with the format line and
    // the first CT-e follows at once.
    EXPECT_TRUE(sim.lotes().first().startsWith("Formato=tx2\r\nincluirCTe"));
    // Counts only consultations filtered by key that also ask for the authorised XML. Two are
    // expected, one for each CT-e, the denied one included.
    int porChave = 0;
    for (const auto &c : sim.chamadas())
        if (c.operation == QLatin1String("consulta") && c.query.value("filtro").startsWith("chave=") && c.query.value("campos").contains("xmlcteautorizado"))
            ++porChave;
    EXPECT_EQ(porChave, 2);
}

TEST_F(CTeEnvio, ValidationLeavesOutOneCTeAndABatchOfNoneIsStillPosted)
{
    cte(1, 241, "2.00");
    cte(2, 242, "2.00");
    // 1234567 has seven digits and the field takes six, so CT-e 1 fails validation while CT-e 2
    // keeps the 25000 from cte().
    host("UPDATE NOVRA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567 WHERE ID_CTE = 1");
    TF_eDoc *f = pronta();
    envia(f);
    // A CT-e left out of the batch is not moved to 'P': it stays in 'D' and can be corrected and
    // sent again.
    EXPECT_EQ(campo(1, "SITUACAO"), "D");
    EXPECT_EQ(campo(2, "SITUACAO"), "A");
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("ERRO TAG CTe 241.O campo Capacidade (KG) do Veículo ABC1D23 ultrapassou 6 caracteres.")));

    // Every CT-e left out: the header alone is posted and the batch consulted.
    host("UPDATE NOVRA_FIS.CTE SET SITUACAO = 'D'");
    // CT-e 1 still has its seven-digit capacity, and this reduced-base tax code without a tax
    // value makes CT-e 2 fail as well, so no CT-e is left for the batch.
    host("UPDATE NOVRA_FIS.CTE SET ICMS_CST = '20', ICMS_REDUCAO_BASE = 10, ICMS_VALOR = NULL WHERE ID_CTE = 2");
    // Clears the recorded requests but not the batches: below, the consultation count covers the
    // second sending alone, while lotes() holds both.
    sim.clearChamadas();
    f = pronta();
    envia(f);
    EXPECT_EQ(campo(2, "SITUACAO"), "D");
    ASSERT_EQ(sim.lotes().size(), 2);
    // The batch number has moved on to 2, and the text ends after the format line with no line
    // break.
    EXPECT_EQ(sim.lotes().last(), "incluirenviCTe\r\nidLote=2\r\nversao=3.00\r\nsalvarenviCTe\r\nFormato=tx2");
    EXPECT_EQ(chamadas("consulta"), 1);
    EXPECT_FALSE(textoLog(f).contains("Enviando Lote"));
}

TEST_F(CTeEnvio, SelectionChecks)
{
    cte(1, 251);
    cte(2, 252);
    host("UPDATE NOVRA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 2");
    // The tab lists closed CT-e only: tick the open one by its id.
    TF_eDoc *f = pronta();
    // The row was ticked while it was still closed and is opened only now, so the refusal shows
    // that sending looks at the database and not at the list as loaded.
    host("UPDATE NOVRA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 1");
    envia(f);
    EXPECT_EQ(textos().last(), "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver caso tenha CTe em Processamento.");
    host("UPDATE NOVRA_FIS.CTE SET SITUACAO = 'P'");
    // The rows are now 'P' but still open, and resolve refuses them with its own text, which
    // points to the other button.
    resolve(f);
    EXPECT_EQ(textos().last(), "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso tenha CTe em Digitação.");
    // Both refusals come before any request, so the service has seen neither operation.
    EXPECT_EQ(chamadas("envia") + chamadas("resolve"), 0);

    // A trip CT-e whose note is not authorised yet.
    host("UPDATE NOVRA_FIS.CTE SET FECHADO = 1, SITUACAO = 'D'");
    // The link runs from the CT-e through CTE_VIAGEM_PEDIDO and VIAGEM_PEDIDO to the note. Only
    // CT-e 1 has one, so the message names 251 and not 252.
    nota(50, 7001, "P");
    host("INSERT INTO NOVRA_FIS.VIAGEM_PEDIDO (ID_VIAGEM_PEDIDO, ID_NOTA_FISCAL) VALUES (1, 50)");
    host("INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE, ID_VIAGEM_PEDIDO) VALUES (1, 1, 1)");
    f = pronta();
    envia(f);
    EXPECT_EQ(textos().last(), "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \rCTe 251 - NFe 7001");

    // FS-DA needs a reason.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    // The note was authorised just above. Otherwise the previous check would stop the sending
    // before the contingency reason is looked at.
    f = pronta();
    f->comboModo->setCurrentIndex(1);
    f->comboMotivoContingencia->setCurrentIndex(-1);
    envia(f);
    EXPECT_EQ(textos().last(), "Atenção! Informe o motivo da Contingência para prosseguir! ");
    EXPECT_EQ(chamadas("envia"), 0);

    // Nothing ticked.
    f = pronta();
    // abaCTe ticks every row, so each tick is taken back through the same Edit and Post.
    for (f->Q_Cte->First(); !f->Q_Cte->Eof(); f->Q_Cte->Next()) {
        f->Q_Cte->Edit();
        f->Q_Cte->FieldByName("SEL")->SetAsInteger(0);
        f->Q_Cte->Post();
    }
    envia(f);
    EXPECT_EQ(textos().last(), "Atenção! Selecione um CTe para prosseguir! ");
    EXPECT_EQ(chamadas("envia"), 0);
}

TEST_F(CTeEnvio, FsdaStoresTheContingencyOnTheCTe)
{
    cte(1, 261);
    TF_eDoc *f = pronta();
    f->comboModo->setCurrentIndex(1);
    f->comboMotivoContingencia->setCurrentIndex(0);
    // The service is put in the same mode as the form, so the answer is that of a contingency and
    // not an authorisation.
    sim.setModo(QStringLiteral("cte"), QStringLiteral("FSDA"));
    envia(f);
    // cte() stores 1, so the 5 was written by the sending. The reason and its date are stored with
    // it, and the batch text carries both.
    EXPECT_EQ(campo(1, "FORMA_EMISSAO"), "5");
    EXPECT_EQ(campo(1, "CONTINGENCIA_JUSTIFICATIVA"), "Falha na SEFAZ");
    EXPECT_FALSE(campo(1, "CONTINGENCIA_DATA").isEmpty());
    // Printing in contingency authorises nothing: the row waits in 'P' for a later answer.
    EXPECT_EQ(campo(1, "SITUACAO"), "P");
    EXPECT_TRUE(sim.lotes().first().contains("DHCONT_602=") && sim.lotes().first().contains("XJUST_603=Falha na SEFAZ"));
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("CTe: 261 : Resultado: NFe emitida em Contingência FS-DA")));
}

TEST_F(CTeEnvio, ResolveSettlesDiscardsAndKeeps)
{
    cte(1, 271, "3.00", "P");
    cte(2, 272, "3.00", "P");
    cte(3, 273, "3.00", "P");
    cte(4, 274, "3.00", "P");
    guarda(271, "ENVIADA", "103", "Lote recebido");
    guarda(272, "ENVIADA", "103", "Lote recebido");
    guarda(273, "ENVIADA", "103", "Lote recebido");
    guarda(274, "AUTORIZADA", "100", "");
    // Four cases in one run: 271 is resolved by the simulator's default, 272 gets status 108, 273
    // is refused because its handle is unknown, and 274 is already authorised.
    sim.respostaResolveCTe(chaveCTe(272), QStringLiteral("108|Serviço Paralisado Momentaneamente"));
    sim.recusaResolve(chaveCTe(273), QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("Handle do CTe não encontrado"));
    TF_eDoc *f = pronta();

    // Only in the Normal mode.
    f->comboModo->setCurrentIndex(2);
    // Index 2 is SVC-RS. The mode is checked first, so not even a consultation goes out.
    resolve(f);
    EXPECT_EQ(textos().last(), "Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    EXPECT_EQ(chamadas("resolve") + chamadas("consulta"), 0);

    f->comboModo->setCurrentIndex(0);
    resolve(f);
    EXPECT_EQ(campo(1, "SITUACAO"), "A");
    EXPECT_EQ(campo(2, "SITUACAO"), "D");
    EXPECT_EQ(campo(3, "SITUACAO"), "D");
    EXPECT_EQ(campo(4, "SITUACAO"), "A");
    // CT-e 272 and 273 both return to 'D', but only 272 is discarded at the service, which has no
    // handle for 273.
    EXPECT_EQ(sim.descartadas(), QStringList{chaveCTe(272)});
    // The log line uses the program's own wording for status 108, not the text the service sent.
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente")));
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("CTe: 274 : Resultado: 100  CTe Resolvido, faça as correções e transmita novamente")));
    // The one already authorised asked for nothing but its consultation.
    int resolves = 0;
    for (const auto &c : sim.chamadas())
        if (c.operation == QLatin1String("resolve") && c.valores.contains("chaveNota=" + chaveCTe(274)))
            ++resolves;
    EXPECT_EQ(resolves, 0);
    // One request each for 271, 272 and 273.
    EXPECT_EQ(chamadas("resolve"), 3);
    EXPECT_EQ(averbacao.chamadas.size(), 1);
}

TEST_F(CTeEnvio, DiscardOfAnUnknownCTeIsNoFailure)
{
    cte(1, 281);
    TF_eDoc *f = pronta();
    // The simulator holds no document with this key, and discarding it must still end quietly.
    EXPECT_NO_THROW(f->descartarCTe(chaveCTe(281)));
    // Makes the next request fail with an error other than a missing document, and that one has to
    // reach the caller.
    sim.queueException(QStringLiteral("EspdManException"), QStringLiteral("Falha interna"));
    try {
        f->descartarCTe(chaveCTe(281));
        ADD_FAILURE() << "no exception";
    } catch (const std::exception &e) {
        // The exception's class and text follow the program's sentence with no space after the
        // exclamation mark.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Problemas ao descartar CTe do Manager e-Doc!EspdManException Falha interna");
    }
}

// --- Status, mode and communication --------------------------------------------------------

TEST_F(CTeEnvio, StatusIsAskedOnceEvery180Seconds)
{
    cte(1, 291);
    TF_eDoc *f = pronta();
    f->btnAtualizaStatusClick(nullptr);
    // The second click falls within the waiting time and sends nothing.
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_EQ(chamadas("status"), 1);
    EXPECT_EQ(f->TimerAtualizaStatus->Interval(), 180000);
    EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
    // Running the handler by hand stands for the time having passed. The handler and the click
    // after it add one request between them, from 1 to 2.
    f->TimerAtualizaStatusTimer(nullptr);
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_EQ(chamadas("status"), 2);
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em Operação");
    EXPECT_EQ(f->lblScan->Caption(), "Inativo");
    EXPECT_EQ(f->lblAmbiente->Caption(), "2 - Homologação");
}

TEST_F(CTeEnvio, StatusInFsdaSelectsItAndShowsTheReasons)
{
    cte(1, 292);
    sim.setModo(QStringLiteral("cte"), QStringLiteral("FSDA"));
    TF_eDoc *f = pronta();
    // The test leaves the mode box alone: the update takes FSDA from the service and selects index
    // 1 itself, which makes the emission code 5.
    f->atualizarStatusFacade();
    EXPECT_EQ(f->comboModo->currentIndex(), 1);
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
    // whenever the window around it is not shown.
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->isHidden());
    EXPECT_EQ(f->formaEmissaoCTe().codigo, 5);
}

TEST_F(CTeEnvio, ExpiredCertificateLocksTheWorkspace)
{
    cte(1, 293);
    sim.setCertificadoVencido(QStringLiteral("01/12/2026 10:00:00"));
    TF_eDoc *f = pronta();
    f->atualizarStatusFacade();
    EXPECT_FALSE(f->pnlStatusComunicacaoManager->isHidden());
    // The text begins with two line breaks, which are part of the comparison.
    EXPECT_EQ(f->MemoMensagemFalhaComunicacao->Text(), "\n\nAtenção! Certificado vencido em 01/12/2026 10:00:00.");
    EXPECT_FALSE(f->btnEnvia->isEnabled());
    EXPECT_FALSE(f->btnAtualizaStatus->isEnabled());
    // The timer is stopped along with the buttons, so no later tick asks for the status while the
    // workspace is locked.
    EXPECT_FALSE(f->TimerAtualizaStatus->Enabled());
}

TEST_F(CTeEnvio, ModeSwitchSendsTheModeWithoutItsDash)
{
    cte(1, 294);
    TF_eDoc *f = pronta();
    f->comboModo->setCurrentIndex(2);
    f->alterarModoFacade();
    QString modo;
    // Keeps the last match. The same operation also occurs without a modo value, and those
    // requests are passed over.
    for (const auto &c : sim.chamadas())
        if (c.operation == QLatin1String("modo") && c.query.contains("modo"))
            modo = c.query.value("modo");
    EXPECT_EQ(modo, "SVCRS");
    EXPECT_EQ(sim.modo(QStringLiteral("cte")), "SVCRS");
    EXPECT_EQ(textos().last(), "Modo de Emissão alterado com sucesso para SVC-RS");
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->isHidden());

    // FS-DA loses its dash in the same way. Unlike SVC-RS it needs a reason, so the message gets a
    // second line and the reasons are shown.
    f->comboModo->setCurrentIndex(1);
    f->alterarModoFacade();
    EXPECT_EQ(sim.modo(QStringLiteral("cte")), "FSDA");
    EXPECT_EQ(textos().last(), "Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da Contingência.");
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->isHidden());
}

// FS-DA not permitted for the company: the CT-e mode list marks it disabled; the contingency
// reasons are offered and stored trimmed.
TEST_F(CTeEnvio, ModeListMarksFsdaDisabledAndTheReasonsAreTrimmed)
{
    cte(1, 296);
    host("UPDATE NOVRA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0");
    // Split at the semicolons this gives four pieces, two of them blank. The blank ones are
    // dropped and the others trimmed, leaving two reasons.
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = '  Falha na SEFAZ ;; Sem internet ; '");
    TF_eDoc *f = pronta();
    f->carregarModosNFe();  // reads the company's parameters again
    f->carregarMotivosContingencia();
    f->carregarModosCTe();
    EXPECT_FALSE(f->vPermiteContigenciaFSDA);
    // The disabled mode keeps its place and its data value 1, so the indexes of the modes after it
    // do not shift.
    EXPECT_EQ(f->comboModo->Items(), QStringList({"Normal", "FS-DA (Desabilitado)", "SVC-RS", "SVC-SP"}));
    EXPECT_EQ(f->comboModo->itemData(1).toInt(), 1);
    EXPECT_EQ(f->comboMotivoContingencia->Items(), QStringList({"Falha na SEFAZ", "Sem internet"}));
    // No reason is chosen in advance, so the user has to pick one.
    EXPECT_EQ(f->comboMotivoContingencia->currentIndex(), -1);
    f->comboMotivoContingencia->setCurrentIndex(1);
    EXPECT_EQ(f->motivoContingencia(), "Sem internet");
}

TEST_F(CTeEnvio, OpeningCheck)
{
    cte(1, 295);
    // In contingency: FS-DA selected, the environment from the configuration, no status asked.
    sim.setModo(QStringLiteral("cte"), QStringLiteral("FSDA"));
    TF_eDoc *f = pronta();
    f->verificarModoManager();
    EXPECT_EQ(f->comboModo->currentIndex(), 1);
    // The caption lacks the "2 - " that it has after a status answer, which shows where it came
    // from.
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
    EXPECT_EQ(chamadas("status"), 0);
    EXPECT_FALSE(f->FSemControle);

    // Normal: the status follows.
    sim.setModo(QStringLiteral("cte"), QStringLiteral("NORMAL"));
    // The list is loaded again because the check before left FS-DA selected.
    f->carregarModosCTe();
    f->verificarModoManager();
    EXPECT_EQ(chamadas("status"), 1);

    // A company of country 5860 never asks.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860");
    // Ends the waiting time first, so the unchanged count below is due to the country and not to
    // the 180 seconds.
    f->TimerAtualizaStatusTimer(nullptr);
    f->verificarModoManager();
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_EQ(chamadas("status"), 1);

    // Unreachable: the workspace is locked.
    sim.queueAnswer(500, "erro");
    // The country is still 5860, yet the check meets the queued error 500: it still contacts the
    // service and leaves out only the status request.
    f->verificarModoManager();
    EXPECT_TRUE(f->FSemControle);
    EXPECT_FALSE(f->pnlStatusComunicacaoManager->isHidden());
}

}  // namespace

namespace {

TEST_F(CTeEnvio, OpeningCheckOfTheOtherTabsAsksTheirStatus)
{
    nota(1, 500, "D");
    // This is pronto() and not pronta(): the CT-e tab is not opened, so the check asks for the
    // status of the NF-e and sends none for the CT-e.
    TF_eDoc *f = pronto();
    f->verificarModoManager();
    EXPECT_EQ(chamadas("status", QStringLiteral("nfe")), 1);
    EXPECT_EQ(chamadas("status"), 0);
}

}  // namespace
