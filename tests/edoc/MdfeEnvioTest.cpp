// MDF-e on its tab against the simulated document manager: the checks before sending, one batch
// and its consulted answers, resolve, the status and the emission mode, the situation setters,
// and the events of an authorised manifest (cancellation, closing, a further driver).
#include "MdfeFixture.h"

#include "edoc/U_eDocCancelamento.h"
#include "framework/U_PesquisaGlobal5.h"

#include <QRegularExpression>

namespace {

using D = ManagerEdocSimulator::Desfecho;

// The database row and the service's document are created apart, by manifesto() and guarda(), so a
// test can make the two disagree, for example a row in P whose document is already AUTORIZADA, and
// watch how the form settles it.
class MdfeEnvio : public MdfeFixture {
protected:
    // The nine-digit number is the only variable part of the 44 digits. chave(999) is a
    // well-formed key that no test stores, used to provoke an error from the service.
    static QString chave(int numero)
    {
        return QStringLiteral("1726121122233300018158001%1%2").arg(numero, 9, 10, QLatin1Char('0')).arg(QStringLiteral("1000000015"));
    }
    // A manifest handed over under key 16.
    void manifesto(int id, int numero, const QString &situacao = QStringLiteral("D"))
    {
        // Creates the row and its place in the list, but no document at the service; tests that
        // consult or send events add one with guarda().
        mdfe(id, numero, chave(numero), situacao);
        host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, %1)").arg(id));
    }
    // A manifest the service holds, in the situation its words give.
    void guarda(int numero, const QString &situacao, const QString &cstat, const QString &motivo)
    {
        ManagerEdocSimulator::Documento d;
        d.chave = chave(numero);
        d.numero = QString::number(numero);
        d.serie = QStringLiteral("1");
        // The service's word, such as AUTORIZADA, and not the one-letter situation kept in the
        // database.
        d.situacao = situacao;
        d.cstat = cstat;
        d.motivo = motivo;
        // For number 45 this gives 95826000000045, the same value that the event tests build in
        // SQL from NUMERO_MDFE.
        d.protocolo = QStringLiteral("958260000000%1").arg(numero);
        d.dtAutorizacao = QStringLiteral("16/12/2026 10:11:12");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }
    // Connects first and then fills the two combos. Both must be filled before contingencia() or a
    // test picks an entry by its index.
    TF_eDoc *pronta()
    {
        TF_eDoc *f = abaMDFe();
        f->configurarManager(QString::fromLatin1(kCnpj));
        f->carregarModosMDFe();
        f->carregarMotivosContingencia();
        return f;
    }
    // Reads the table itself and not the form's datasets, which may be stale. A null column comes
    // back as an empty string, so isEmpty() also covers null.
    QString campo(int id, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = %2").arg(QLatin1String(coluna)).arg(id)).toString();
    }
    QString textoLog(TF_eDoc *f) { return f->RichProgresso->Lines().join(QLatin1Char('\n')); }
    // The colour of the first log line holding `texto`.
    QColor cor(TF_eDoc *f, const QString &texto)
    {
        const QStringList l = f->RichProgresso->Lines();
        for (int i = 0; i < l.size(); ++i)
            if (l.at(i).contains(texto))
                return f->RichProgresso->LineColor(i);
        // An invalid colour differs from the red and the green expected by the tests, so a missing
        // log line fails the comparison.
        return QColor();
    }
    // Counts MDF-e requests only, ignoring the case of the operation. Comparing the count with 0
    // is how the tests show that a refusal came before any request.
    int chamadas(const QString &operacao)
    {
        int n = 0;
        for (const auto &c : sim.chamadas())
            if (c.kind == QLatin1String("mdfe") && c.operation.compare(operacao, Qt::CaseInsensitive) == 0)
                ++n;
        return n;
    }
    // The decoded form fields of the last request of `operacao`, in order.
    QStringList campos(const QString &operacao)
    {
        // Each match overwrites the list, so the last request wins. Without a match it stays
        // empty, and callers therefore assert its size before indexing.
        QStringList v;
        for (const auto &c : sim.chamadas())
            if (c.kind == QLatin1String("mdfe") && c.operation == operacao)
                v = c.valores;
        return v;
    }
    // A trigger that fails the update of one manifest, in each server's own words.
    void gatilhoFalha()
    {
        // Takes one list of statements for SQLite and one for PostgreSQL. In both the trigger
        // fires only when manifest 1 goes to 'A', so putting it in processing still works and the
        // failure comes when the answer is stored.
        database.administerNative({QStringLiteral("CREATE TRIGGER TR_MDFE_FALHA BEFORE UPDATE OF SITUACAO_MDFE ON \"NOVRA_FIS.MDFE\" "
                                                  "WHEN NEW.ID_MDFE = 1 AND NEW.SITUACAO_MDFE = 'A' BEGIN SELECT RAISE(ABORT, 'falha ao autorizar'); END")},
                                  {QStringLiteral("CREATE FUNCTION novra_fis.tr_mdfe_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                                  "IF NEW.id_mdfe = 1 AND NEW.situacao_mdfe = 'A' THEN RAISE EXCEPTION 'falha ao autorizar'; END IF; "
                                                  "RETURN NEW; END $$; "
                                                  "CREATE TRIGGER tr_mdfe_falha BEFORE UPDATE OF situacao_mdfe ON novra_fis.mdfe FOR EACH ROW "
                                                  "EXECUTE FUNCTION novra_fis.tr_mdfe_falha()")});
    }
    // The setters must bring this back to 0 whether they succeed or fail; the tests read it after
    // both.
    int replicacao() { return hostScalar("SELECT NOVRA.PKG_RPL.REPLICATION_MODE FROM DUAL").toInt(); }
    bool emTransacao() { return DataModule_Library->Database1->InTransaction(); }
    // Sets the form's combos only. The service keeps its own mode, which tests set through
    // sim.setModo(). A motive of -1 means that none is chosen.
    void contingencia(TF_eDoc *f, int motivo)
    {
        f->comboModo->setCurrentIndex(1);
        f->comboMotivoContingencia->setCurrentIndex(motivo);
    }
    // The cancellation dialog shown next: the justification typed, then confirmed or left.
    void dialogo(const QString &justificativa, bool confirma)
    {
        // The handler runs later, inside cancelarFacade(), when the parameters of dialogo() no
        // longer exist. The text and the flag are therefore captured by value.
        modal->expect([=, this](TForm *form) {
            auto *d = qobject_cast<TF_eDocCancelamento *>(form);
            EXPECT_NE(d, nullptr);
            // EXPECT_NE records the failure but does not stop, so this return keeps the lines
            // below from using a null pointer.
            if (!d)
                return mrCancel;
            // The memo must start empty each time: a justification typed in an earlier dialog may
            // not reappear.
            EXPECT_TRUE(d->MemoJustificativaCancelamento->Text().isEmpty());
            d->MemoJustificativaCancelamento->SetText(justificativa);
            if (confirma)
                d->SpeedButton3->Click();
            else
                d->B_Sair->Click();
            return mrNone;
        });
    }
};

// ---- Sending ---------------------------------------------------------------------------------

TEST_F(MdfeEnvio, ChecksBeforeSending)
{
    manifesto(1, 45);
    manifesto(2, 46);
    // The second manifest carries another load list, with a note still in processing.
    host("UPDATE NOVRA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 101 WHERE ID_MDFE = 2");
    // Note 10 is authorised and goes with list 100, so only the second manifest, with note 11 in
    // list 101, has something to be refused for.
    nota(10, 500, "A", 1, 100);
    nota(11, 501, "P", 1, 101);
    TF_eDoc *f = pronta();
    // One manifest with an unfit note stops the whole batch: the message names 46 alone, yet
    // nothing is sent for 45 either.
    EXPECT_THROW(f->enviarMDFe(f->selecionarMDFe()), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 46\rPossui nota(s) em que a situação não está "
                                                  "Autorizada, Cancelada ou Contingência."));
    EXPECT_EQ(chamadas("envia"), 0);
    EXPECT_EQ(campo(2, "SITUACAO_MDFE"), "D");

    // Contingency without a motive; then a manifest not in entry.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 11");
    contingencia(f, -1);
    // The returned query is not needed, but the selection is: verificaSituacaoMDFe() receives only
    // a letter for the action, so the rows it judges come from the form.
    f->selecionarMDFe();
    EXPECT_FALSE(f->verificaSituacaoMDFe(QStringLiteral("E")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    f->comboModo->setCurrentIndex(0);
    // Now 1 is in P and 2 in D. This mixture is refused for 'E' and for 'R' alike.
    host("UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 1");
    EXPECT_FALSE(f->verificaSituacaoMDFe(QStringLiteral("E")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso tenha MDFe em Processamento."));
    EXPECT_TRUE(f->verificaSituacaoMDFe(QStringLiteral("R")) == false);
    host("UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'D'");

    // Automatic numbering at the service: refused before any manifest is put in processing.
    sim.setNumeroAutomatico(QStringLiteral("mdfe"), true);
    // This refusal does not raise, unlike the one for the note: enviarMDFe() returns normally and
    // the reason goes to the log in red.
    f->enviarMDFe(f->selecionarMDFe());
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("O ducumento MDF-e está com numeração")));
    EXPECT_EQ(cor(f, QStringLiteral("automática ativa no ManagerEdoc.")), clr::clRed);
    // Joining the two letters checks both manifests at once and shows both if the comparison
    // fails.
    EXPECT_EQ(campo(1, "SITUACAO_MDFE") + campo(2, "SITUACAO_MDFE"), "DD");
    EXPECT_EQ(chamadas("envia"), 0);

    // The note in entry with form 2 lets the batch go.
    sim.setNumeroAutomatico(QStringLiteral("mdfe"), false);
    f->enviarMDFe(f->selecionarMDFe());
    EXPECT_EQ(campo(1, "SITUACAO_MDFE") + campo(2, "SITUACAO_MDFE"), "AA");
}

// Sends three manifests in one batch and gives each a different outcome: 45 is authorised, 46
// rejected and 47 denied. Each answer must be stored on its own row without affecting the other
// two.
TEST_F(MdfeEnvio, BatchAnswersAreStoredOnEachManifest)
{
    // The first with every group of the text (nested groups included), as the service parses it.
    mdfeCompleto(1);
    // mdfeCompleto() does not hand the manifest over, so its entry under key 16 is added here.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, 1)");
    manifesto(2, 46);
    manifesto(3, 47);
    // Outcomes are set by key before sending; 45 has none set and gets the authorisation.
    sim.desfecho(chave(46), D::Rejeita);
    sim.desfecho(chave(47), D::Denega);
    TF_eDoc *f = pronta();
    f->enviarMDFe(f->selecionarMDFe());
    // The service assigns the date and the protocol while it handles the batch, so the expected
    // values are read from its document and not written here as constants.
    const auto d = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(45));
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "A");
    // The date is formatted as the service writes it, so the two texts can be compared directly.
    EXPECT_EQ(hostScalar("SELECT TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 1").toString(), d.dtAutorizacao);
    EXPECT_EQ(campo(1, "NUMERO_PROTOCOLO"), d.protocolo);
    EXPECT_TRUE(campo(1, "ARQUIVO_MDFE").startsWith("<mdfeProc")) << campo(1, "ARQUIVO_MDFE").toStdString();
    EXPECT_EQ(campo(1, "USUARIO_TRANSMISSAO"), "FATURISTA");
    EXPECT_EQ(campo(1, "FORMA_EMISSAO"), "1");
    // A rejection right after sending stays in processing until resolved; a denial is "G".
    EXPECT_EQ(campo(2, "SITUACAO_MDFE"), "P");
    // The XML is stored only with an authorisation: a rejected manifest must not end up with a
    // file.
    EXPECT_TRUE(campo(2, "ARQUIVO_MDFE").isEmpty());
    EXPECT_EQ(campo(3, "SITUACAO_MDFE"), "G");
    EXPECT_EQ(replicacao(), 0);
    // The expected line has two blanks between the code and the reason. Authorisation is logged in
    // dark green and rejection in red.
    EXPECT_EQ(cor(f, QStringLiteral("MDFe: 45 : Resultado: 100  Autorizado o uso do MDF-e")), QColor(0, 128, 0));
    EXPECT_EQ(cor(f, QStringLiteral("MDFe: 46 : Resultado: 225  Rejeição: Falha no Schema XML do MDF-e")), clr::clRed);
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("MDFe 47 adicionado ao lote.")));
    // One batch: the format line, then each manifest's text, which the service read as nested.
    ASSERT_EQ(sim.lotes().size(), 1);
    const QStringList lote = sim.lotes().first().split("\r\n");
    EXPECT_EQ(lote.first(), "Formato=tx2");
    // Counts whole lines equal to this text, one opening for each manifest.
    EXPECT_EQ(lote.count("incluirenviMDFe"), 3);
    EXPECT_EQ(lote.at(2), "idLote=1");
    // Each key consulted with the batch field, then the authorised XML fetched (the line has none).
    int porChave = 0, xml = 0;
    for (const auto &c : sim.chamadas()) {
        if (c.operation != QLatin1String("consulta"))
            continue;
        // Tells the consultation by key from the other kinds: it ends with these extra fields and
        // sets no limit. The fetch of the XML asks for that one field.
        if (c.query.value("campos").endsWith(",dtencerramento,nprotenc,nlote") && !c.query.contains("limite"))
            ++porChave;
        if (c.query.value("campos") == QLatin1String("xml"))
            ++xml;
    }
    EXPECT_EQ(porChave, 3);
    // The XML is asked for once per manifest, although the rejected one stores none.
    EXPECT_EQ(xml, 3);
    // The ticks are back on the sent manifests.
    EXPECT_EQ(f->selecionarMDFe()->RecordCount(), 3);
}

TEST_F(MdfeEnvio, ForeignKeysAreSkippedAndAFailingLineDoesNotStopTheOthers)
{
    manifesto(1, 45);
    manifesto(2, 46);
    // All three documents are equally authorised at the service, so the different results below
    // come from the form: 99 has no row here, and storing 45 fails.
    for (int n : {45, 46, 99})
        guarda(n, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e"));
    TF_eDoc *f = pronta();
    // consultarStatusMDFe() asks nothing while this button is disabled, so no status request can
    // use up the first queued answer.
    f->btnAtualizaStatus->setEnabled(false);  // no status read: the answers below are the batch's
    // Queued answers are handed out in order. This one goes to the question about automatic
    // numbering and the next one to the batch.
    sim.queueAnswer(200, "NumeroAutomatico=0");
    const QString d = QStringLiteral("|");
    // The last line has no delimiter: it is kept whole, so it is the key itself.
    sim.queueAnswer(200, (QStringLiteral("7") + d + chave(99) + d + "103" + d + "Lote recebido\r\n" + QStringLiteral("7") + d + chave(45) + d + "103" + d +
                          "Lote recebido\r\n" + chave(46))
                             .toUtf8());
    // Has to exist before the batch is sent, because the answers are stored inside enviarMDFe().
    gatilhoFalha();
    f->enviarMDFe(f->selecionarMDFe());
    // Manifest 1 was put in processing before sending; its authorisation then failed, so P is what
    // remains and it can still be resolved later.
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "P");
    EXPECT_EQ(campo(2, "SITUACAO_MDFE"), "A");
    EXPECT_EQ(cor(f, QStringLiteral("falha ao autorizar")), clr::clRed);
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("MDFe: 46 : Resultado: 100")));
    EXPECT_FALSE(textoLog(f).contains(QStringLiteral("MDFe: 99 ")));
    // The answer for 99 must not create a row: the table still holds just the two manifests.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDFE").toInt(), 2);
}

TEST_F(MdfeEnvio, ContingencyIsRegisteredInProcessingAndOnlyItKeepsDateAndMotive)
{
    manifesto(1, 45);
    manifesto(2, 46);
    // Parks manifest 2 under another key so that the first run sees only manifest 1. It is brought
    // back for the run in normal mode.
    host("UPDATE NOVRA.CLAUSULA_IN SET CHAVE = 17 WHERE CHAVE = 16 AND NUMERO = 2");
    // The mode is set at the service as well as in the form's combo below, so that both agree
    // before the batch is made.
    sim.setModo(QStringLiteral("mdfe"), QStringLiteral("CONTINGENCIA"));
    TF_eDoc *f = pronta();
    contingencia(f, 0);
    const TRetornoManager r = f->gerarLoteMDFe(f->selecionarMDFe());
    EXPECT_EQ(r.codigoRetorno, "999");
    EXPECT_EQ(r.situacao, "P");
    EXPECT_EQ(r.descricaoSituacao, "Processamento");
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("MDFe emitido em Contingência"));
    // In contingency the manifest stays in P, with the form, the date and the motive stored on it.
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "P");
    EXPECT_EQ(campo(1, "FORMA_EMISSAO"), "2");
    EXPECT_FALSE(campo(1, "CONTINGENCIA_DATA").isEmpty());
    // Entry 0 of the motives list, chosen by contingencia(f, 0); its text is stored, not its
    // index.
    EXPECT_EQ(campo(1, "CONTINGENCIA_JUSTIFICATIVA"), "Falha na SEFAZ");
    EXPECT_EQ(cor(f, QStringLiteral("MDFe: 45 : Resultado: MDFe emitido em Contingência")), QColor(0, 128, 0));

    // In normal mode the date and motive are cleared, whatever was kept before.
    host("UPDATE NOVRA.CLAUSULA_IN SET CHAVE = 16 WHERE CHAVE = 17");
    host("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 16 AND NUMERO = 1");
    // Fills the contingency columns beforehand, so that finding them empty afterwards shows they
    // were cleared and not just never written.
    host("UPDATE NOVRA_FIS.MDFE SET CONTINGENCIA_DATA = SYSDATE, CONTINGENCIA_JUSTIFICATIVA = 'antiga', FORMA_EMISSAO = 2 WHERE ID_MDFE = 2");
    sim.setModo(QStringLiteral("mdfe"), QStringLiteral("NORMAL"));
    // A new form reads the changed list, which now holds only manifest 2.
    f = pronta();
    f->comboModo->setCurrentIndex(0);
    f->gerarLoteMDFe(f->selecionarMDFe());
    EXPECT_EQ(campo(2, "SITUACAO_MDFE"), "A");
    EXPECT_EQ(campo(2, "FORMA_EMISSAO"), "1");
    EXPECT_TRUE(campo(2, "CONTINGENCIA_DATA").isEmpty());
    EXPECT_TRUE(campo(2, "CONTINGENCIA_JUSTIFICATIVA").isEmpty());
}

// ---- Resolve ---------------------------------------------------------------------------------

TEST_F(MdfeEnvio, ResolveSettlesProcessingAndAFailedResolveGoesBackToEntry)
{
    // Ids 1 to 5 get numbers 45 to 49, all in P. The service's documents decide how each one
    // leaves that situation.
    for (int i = 1; i <= 5; ++i)
        manifesto(i, 44 + i, QStringLiteral("P"));
    guarda(45, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));  // P, then A
    guarda(46, QStringLiteral("REJEITADA"), QStringLiteral("225"), QStringLiteral("Rejeição: Falha no Schema"));
    // Stored without a reason, so the text logged after code 100 for this manifest cannot be taken
    // from the document.
    guarda(47, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QString());
    guarda(48, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    guarda(49, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    sim.recusaResolve(chave(48), QStringLiteral("EspdManMDFeHandleNotFoundException"), QStringLiteral("MDFe não encontrado"));
    sim.recusaResolve(chave(49), QStringLiteral("EspdManSefazException"), QStringLiteral("SEFAZ fora do ar"));
    TF_eDoc *f = pronta();

    // The form's mode is checked before any request: in contingency the resolve is refused for the
    // whole selection.
    contingencia(f, 0);
    f->resolverMDFe(f->selecionarMDFe());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
    EXPECT_EQ(chamadas("resolve"), 0);

    f->comboModo->setCurrentIndex(0);
    f->resolverMDFe(f->selecionarMDFe());
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "A");
    EXPECT_TRUE(campo(1, "ARQUIVO_MDFE").startsWith("<mdfeProc"));
    // The consultation already shows the rejection, so the manifest returns to entry without a
    // resolve request.
    EXPECT_EQ(campo(2, "SITUACAO_MDFE"), "D");
    EXPECT_EQ(campo(3, "SITUACAO_MDFE"), "A");
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("MDFe: 47 : Resultado: 100  MDFe Resolvido, faça as correções e transmita novamente")));
    // The service does not know it: back in entry, nothing to discard.
    EXPECT_EQ(campo(4, "SITUACAO_MDFE"), "D");
    EXPECT_EQ(cor(f, QStringLiteral("MDFe não encontrado")), clr::clRed);
    // Any other failure also puts it back in entry, and the service's copy is discarded.
    EXPECT_EQ(campo(5, "SITUACAO_MDFE"), "D");
    EXPECT_EQ(cor(f, QStringLiteral("SEFAZ fora do ar")), clr::clRed);
    // 46 was rejected and 49 failed, so both copies are discarded. 48 is missing because the
    // service did not know it. The order is that of the selection.
    EXPECT_EQ(sim.descartadas(), QStringList({chave(46), chave(49)}));
    // The three requests are for 45, 48 and 49, the ones the service still reported as received.
    EXPECT_EQ(chamadas("resolve"), 3);  // the rejected and the authorised ones need none
}

TEST_F(MdfeEnvio, AResolveWithoutAnswerGoesBackToEntryAndIsDiscarded)
{
    manifesto(1, 45, QStringLiteral("P"));
    guarda(45, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    TF_eDoc *f = pronta();
    // A limit of 300 ms against an answer delayed by 1500 ms: the resolve times out even though
    // its text would have been a success.
    f->IdHTTP1.ReadTimeout = 300;
    // The consultation answers; the resolve request does not in time.
    sim.queueAnswer(200, (QStringLiteral("|") + chave(45) + "|105|Lote em processamento|RECEBIDA|||||45|1|||").toUtf8());
    sim.queueAnswer(200, "OK|MDFe resolvido", "text/plain; charset=utf-8", 1500);
    // The timeout must be handled inside this call; an exception escaping from it would fail the
    // test here.
    f->resolverDocumentoMDFe(1, chave(45));
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "D");
    // A request without an answer is not sent a second time.
    EXPECT_EQ(chamadas("resolve"), 1);
    EXPECT_EQ(sim.descartadas(), QStringList{chave(45)});
    // The last line of the log is the error, shown in red.
    EXPECT_EQ(f->RichProgresso->LineColor(f->RichProgresso->LineCount() - 1), clr::clRed);
}

TEST_F(MdfeEnvio, TheConsultationKeepsTheIssuersConnection)
{
    // The manifest's issuer has an account of its own: the tab connected with its CNPJ.
    manifesto(1, 45, QStringLiteral("P"));
    // A second account, under another CNPJ but in the same group. The document is stored only
    // there, so a consultation made with the default CNPJ would not find it.
    sim.conta(QStringLiteral("99888777000166"), QStringLiteral("Grupo A"), QStringLiteral("faturista"), senha);
    ManagerEdocSimulator::Documento d;
    d.chave = chave(45);
    d.numero = QStringLiteral("45");
    d.situacao = QStringLiteral("AUTORIZADA");
    d.cstat = QStringLiteral("100");
    sim.guardaDocumento(QStringLiteral("99888777000166"), QStringLiteral("Grupo A"), d);
    TF_eDoc *f = pronta();
    // pronta() has connected with the default CNPJ; this call must replace that connection for the
    // requests that follow.
    f->configurarManager(QStringLiteral("99888777000166"));
    EXPECT_EQ(f->consultarMDFe(chave(45), 1).situacao, "A");
    EXPECT_EQ(f->resolverDocumentoMDFe(1, chave(45)).situacao, "A");
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "A");
    // Checks each recorded request, not just the last: one cookie, with the issuer's CNPJ. It
    // would also catch a request that pronta() had made on the first connection.
    for (const auto &c : sim.chamadas())
        EXPECT_TRUE(c.cookies.size() == 1 && c.cookies.first().contains("cnpj=99888777000166")) << c.operation.toStdString();
}

// ---- Status and emission mode ----------------------------------------------------------------

TEST_F(MdfeEnvio, StatusLabelsModeAndTheAtualizaWindow)
{
    manifesto(1, 45);
    TF_eDoc *f = pronta();
    // Starts from the other entry, so that index 0 below can come only from the status read.
    f->comboModo->setCurrentIndex(1);
    f->consultarStatusMDFe();
    EXPECT_EQ(f->lblAmbiente->Caption(), QStringLiteral("2 - Homologação"));
    EXPECT_EQ(f->lblSefaz->Caption(), QStringLiteral("Serviço em Operação"));
    EXPECT_EQ(f->comboModo->currentIndex(), 0);  // "Normal" as the service writes it
    // isVisibleTo() tells whether the box would show if the form did, so the check works without
    // the form being on screen.
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->isVisibleTo(f));
    // Reading the status disables the button and starts the timer. While the button is disabled,
    // further reads are skipped.
    EXPECT_FALSE(f->btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
    // Within the window a second read asks nothing.
    f->consultarStatusMDFe();
    EXPECT_EQ(chamadas("status"), 1);
    // Runs the timer's handler directly instead of waiting for the interval. It ends the window,
    // so the next call does ask the service.
    f->TimerAtualizaStatusTimer(nullptr);
    sim.setModo(QStringLiteral("mdfe"), QStringLiteral("CONTINGENCIA"));
    f->consultarStatusMDFe();
    EXPECT_EQ(f->comboModo->currentIndex(), 1);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->isVisibleTo(f));
    // Only the exact text "Normal" is the normal mode; "NORMAL" in capitals or "normal" is not.
    const struct {
        const char *texto;
        int item;
    } modos[] = {{"AMBIENTE=1 - Produção;MODOATUAL=Normal|SCAN=x|NORMAL=107 Em operação|[Estatística]", 0},
                 {"AMBIENTE=1|MODOATUAL=NORMAL|SCAN=x|NORMAL=107 Em operação|[Estatística]", 1},
                 {"AMBIENTE=1|MODOATUAL=normal|NORMAL=107 Ok", 1}};
    for (const auto &m : modos) {
        // Starts each case on the opposite entry: for item 0 the combo is first set to 1. A text
        // that changed nothing would fail.
        f->comboModo->setCurrentIndex(1 - m.item);
        f->lerStatusMDFe(QString::fromUtf8(m.texto));
        EXPECT_EQ(f->comboModo->currentIndex(), m.item) << m.texto;
        EXPECT_EQ(f->GroupBoxMotivoContingencia->isVisibleTo(f), m.item == 1) << m.texto;
    }
    // The caption comes from the last text, "NORMAL=107 Ok", with the code in front removed.
    EXPECT_EQ(f->lblSefaz->Caption(), QStringLiteral("Ok"));
}

TEST_F(MdfeEnvio, ModeSwitchMessagesAndAFailureReadsTheStatus)
{
    manifesto(1, 45);
    TF_eDoc *f = pronta();
    f->comboModo->setCurrentIndex(1);
    // Answers the question that comboModoCloseUp() asks before it changes the mode.
    dialogs->expect(IDYES);
    f->comboModoCloseUp(nullptr);
    EXPECT_EQ(sim.modo(QStringLiteral("mdfe")), QStringLiteral("CONTINGENCIA"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência."));
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->isVisibleTo(f));
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("Modo alterado para CONTINGENCIA")));
    // The switch itself, without the combo's question. The mode is passed in capitals, while the
    // message shows it as "Normal".
    f->alterarModoMDFe(QStringLiteral("NORMAL"));
    EXPECT_EQ(sim.modo(QStringLiteral("mdfe")), QStringLiteral("NORMAL"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->isVisibleTo(f));
    // Two successful switches cause no status request; the failed one below does.
    EXPECT_EQ(chamadas("status"), 0);

    sim.queueException(QStringLiteral("EspdManModeException"), QStringLiteral("Modo bloqueado"));
    f->alterarModoMDFe(QStringLiteral("CONTINGENCIA"));
    bool caixa = false;
    // All the boxes are searched, since the failure is followed by a status read and its box need
    // not be the last one shown.
    for (const auto &r : dialogs->shown)
        caixa |= r.text == QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\rEspdManModeException Modo bloqueado");
    EXPECT_TRUE(caixa);
    EXPECT_EQ(chamadas("status"), 1);
    // The refused change leaves the service in the mode it had before.
    EXPECT_EQ(sim.modo(QStringLiteral("mdfe")), QStringLiteral("NORMAL"));
}

// ---- Setters ---------------------------------------------------------------------------------

TEST_F(MdfeEnvio, SettersReplicationModeAndTheCancellationXml)
{
    manifesto(1, 45, QStringLiteral("P"));
    TF_eDoc *f = pronta();
    f->setarSituacaoMDFeDenegado(1);
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "G");
    EXPECT_EQ(replicacao(), 0);

    // Cancelled at the service: its date and cancellation XML, up to the end tag.
    guarda(45, QStringLiteral("CANCELADA"), QStringLiteral("135"), QStringLiteral("Cancelado"));
    // guarda() sets no cancellation fields, so the stored document is read, completed and stored
    // again under the same key.
    auto d = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(45));
    d.dtCancelamento = QStringLiteral("17/12/2026 09:08:07");
    d.xmlCancelamento = QStringLiteral("<procCancMDFe><xJust>erro</xJust></procCancMDFe>");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    // consultarMDFe() only fetches the answer; the row changes when aplicarRetornoMDFe() receives
    // it.
    TRetornoManager r = f->consultarMDFe(chave(45), 1);
    EXPECT_EQ(r.situacao, "C");
    f->aplicarRetornoMDFe(r, false);
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "C");
    EXPECT_EQ(campo(1, "XML_CANCELAMENTO"), "<procCancMDFe><xJust>erro</xJust></procCancMDFe>");
    EXPECT_EQ(hostScalar("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM NOVRA_FIS.MDFE").toString(), "17/12/2026 09:08:07");
    EXPECT_EQ(campo(1, "USUARIO_CANCELAMENTO"), "FATURISTA");
    EXPECT_EQ(replicacao(), 0);
    // Without its end tag nothing of it is kept, and the log says so.
    d.xmlCancelamento = QStringLiteral("<procCancMDFe><xJust>cortado");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    EXPECT_EQ(f->buscarXMLCancelamentoMDFe(chave(45)), QString());
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("XML de cancelamento do MDFe sem \"</procCancMDFe>\"")));
    EXPECT_EQ(f->buscarXMLCancelamentoMDFe(chave(999)), QString());  // an exception gives nothing

    // An exception instead of the authorised XML is stored as two blanks.
    host("UPDATE NOVRA_FIS.MDFE SET ARQUIVO_MDFE = 'XML ANTERIOR'");
    // Filled by hand with the id of a real row and a key unknown to the service, so that fetching
    // the XML fails while there is still a row to write to.
    TRetornoManager sem;
    sem.id_documento = 1;
    sem.chaveAcesso = chave(999);
    sem.numero_documento = QStringLiteral("45");
    f->gravarXMLMDFe(sem);
    // Two blanks can be told from both the former content and an empty column, so the check shows
    // that the failure was really written.
    EXPECT_EQ(campo(1, "ARQUIVO_MDFE"), "  ");

    // Each setter's own text before the database's; the replication mode is never left on.
    database.administerNative({QStringLiteral("ALTER TABLE \"NOVRA_FIS.MDFE\" RENAME TO \"NOVRA_FIS.MDFE_FORA\"")},
                              {QStringLiteral("ALTER TABLE novra_fis.mdfe RENAME TO mdfe_fora")});
    // r still holds the id and the key of manifest 1; only the situation is changed for the
    // authorising setter, and the copy below serves the closing one.
    r.situacao = QStringLiteral("A");
    TRetornoManager e = r;
    e.situacao = QStringLiteral("E");
    // With the table renamed, each of these six updates fails at the database. Every message must
    // start with the setter's own text, and something from the database must follow it.
    const std::vector<std::pair<std::function<void()>, QString>> setters = {
        {[&] { f->setarSituacaoMDFeProcessamento(1); }, "Problemas ao setar a MDFe em processamento\r"},
        {[&] { f->setarSituacaoMDFeDigitacao(1); }, "Problemas ao setar a MDFe em digitação\r"},
        {[&] { f->setarSituacaoMDFeDenegado(1); }, "Problemas ao setar a MDFe para Denegada\r"},
        {[&] { f->setarSituacaoMDFeAutorizado(r); }, "Problemas ao setar a MDFe para Autorizada\r"},
        {[&] { f->setarSituacaoMDFeEncerrado(e); }, "Problemas ao setar a MDFe para Enerrada\r"},
        {[&] { f->setarSituacaoMDFeCancelado(1, chave(45)); }, "Problemas ao setar a MDFe Cancelado\r"},
    };
    // SCOPED_TRACE adds the expected text to a failure, which tells which setter was running.
    for (const auto &s : setters) {
        SCOPED_TRACE(s.second.toStdString());
        try {
            s.first();
            // Reached only if the setter raised nothing. It records the failure and lets the loop
            // go on to the other setters.
            ADD_FAILURE() << "no exception";
        } catch (const std::exception &ex) {
            const QString m = QString::fromUtf8(ex.what());
            EXPECT_TRUE(m.startsWith(s.second) && m.size() > s.second.size()) << m.toStdString();
        }
        // After a failure too, the replication mode must be back at 0 and the transaction ended,
        // or the next setter would start in the wrong state.
        EXPECT_EQ(replicacao(), 0);
        EXPECT_FALSE(emTransacao());
    }
    // Restores the table's name after the loop, so that the database is left as it was found.
    database.administerNative({QStringLiteral("ALTER TABLE \"NOVRA_FIS.MDFE_FORA\" RENAME TO \"NOVRA_FIS.MDFE\"")},
                              {QStringLiteral("ALTER TABLE novra_fis.mdfe_fora RENAME TO mdfe")});
}

// ---- Cancellation ----------------------------------------------------------------------------

TEST_F(MdfeEnvio, CancellationChecksEachManifestAndRecordsTheEvent)
{
    manifesto(1, 45, QStringLiteral("D"));
    manifesto(2, 46, QStringLiteral("P"));
    manifesto(3, 47, QStringLiteral("A"));
    TF_eDoc *f = pronta();
    // The situations are checked before anything is asked: no question is queued and no dialog may
    // open. The message names 45 and 46, while the authorised 47 is left out.
    EXPECT_THROW(f->cancelarFacade(), EAbort);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) 45,46 pois somente é permitido o cancelamento de MDFe Autorizadas! "));
    EXPECT_TRUE(modal->shown.isEmpty());

    // An authorised, a closed and an authorised one: the closed one passes the check and gets
    // its own warning, the others go.
    host("UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '958000000000001'");
    // Situation E passes the first check but is refused later, manifest by manifest, so the other
    // two are still cancelled.
    host("UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 2");
    for (int n : {45, 46, 47})
        guarda(n, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e"));
    // The question first: "No" opens no dialog and sends nothing.
    dialogs->expect(IDNO);
    f->cancelarFacade();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"));
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(chamadas("cancela"), 0);
    // "Yes", then the dialog left without confirming: nothing sent, nothing changed; the sales
    // parameters were read again for the tab's company.
    f->Q_ParametrosVendas->Close();
    // Two answers are queued for one call: the question is confirmed, and the dialog that follows
    // is then left.
    dialogs->expect(IDYES);
    dialogo(QStringLiteral("qualquer justificativa longa"), false);
    f->cancelarFacade();
    EXPECT_EQ(chamadas("cancela"), 0);
    EXPECT_EQ(campo(1, "SITUACAO_MDFE") + campo(2, "SITUACAO_MDFE") + campo(3, "SITUACAO_MDFE"), "AEA");
    // The query was closed just before the call, so finding it open shows that cancelarFacade()
    // reads the parameters itself, even when the dialog is abandoned.
    EXPECT_TRUE(f->Q_ParametrosVendas->Active());

    // The accents, the & and the = all have a meaning in form encoding. Sent unencoded, the &
    // would split the justification into two fields.
    const QString justificativa = QStringLiteral("ação & 1 = erro de digitação");
    dialogs->expect(IDYES);
    // One dialog is queued but two manifests are cancelled: the justification is asked for once
    // and used for both.
    dialogo(justificativa, true);
    f->cancelarFacade();
    EXPECT_EQ(chamadas("cancela"), 2);
    bool aviso = false;
    // The warning for the closed manifest comes between the other two, so it is looked for in all
    // the boxes.
    for (const auto &r : dialogs->shown)
        aviso |= r.text == QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!");
    EXPECT_TRUE(aviso);
    for (int id : {1, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(campo(id, "SITUACAO_MDFE"), "C");
        EXPECT_EQ(campo(id, "JUSTIFICATIVA_CANCELAMENTO"), justificativa);
        EXPECT_EQ(campo(id, "USUARIO_CANCELAMENTO"), "FATURISTA");
        EXPECT_TRUE(campo(id, "NUMERO_PROTOCOLO_CANCELAMENTO").startsWith("9"));
    }
    EXPECT_EQ(campo(2, "SITUACAO_MDFE"), "E");
    EXPECT_FALSE(emTransacao());
    // The fields in order, the justification as typed, the event time with the connection's offset.
    const QStringList v = campos(QStringLiteral("cancela"));
    // campos() returns the last cancellation, which is the one for 47 because the manifests are
    // handled by number.
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v.at(0), QStringLiteral("ChaveNota=") + chave(47));
    EXPECT_EQ(v.at(1), QStringLiteral("Justificativa=") + justificativa);
    // A local date and time with its offset, anchored at both ends so that nothing may come before
    // or after it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^DHEvento=\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}-03:00$")).match(v.at(2)).hasMatch()) << v.at(2).toStdString();
    EXPECT_EQ(cor(f, QStringLiteral("Evento registrado e vinculado a MDF-e")), QColor(0, 128, 0));
}

TEST_F(MdfeEnvio, ACancellationRefusedByTheServiceStaysInProcessing)
{
    manifesto(1, 45, QStringLiteral("A"));
    guarda(45, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e"));
    // The service answers the event itself with a refusal. This is a normal reply and not an
    // exception, so the form has to read its code.
    sim.respostaEventoMDFe(QStringLiteral("cancela"), chave(45), QStringLiteral("218"), QStringLiteral("Rejeição: prazo de cancelamento expirado"));
    TF_eDoc *f = pronta();
    dialogs->expect(IDYES);
    dialogo(QStringLiteral("Erro na digitação do manifesto"), true);
    f->cancelarFacade();
    // The manifest was in A and is now in P: it had been put in processing for the event, and a
    // refusal does not take it back.
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "P");
    EXPECT_TRUE(campo(1, "NUMERO_PROTOCOLO_CANCELAMENTO").isEmpty());
    EXPECT_EQ(cor(f, QStringLiteral("Rejeição: prazo de cancelamento expirado")), clr::clRed);
    // The form also keeps the service's reason in a member, apart from the log.
    EXPECT_EQ(f->m_mensagemCancelamentoMDFe, QStringLiteral("Rejeição: prazo de cancelamento expirado"));
    EXPECT_FALSE(emTransacao());
}

// ---- Closing ---------------------------------------------------------------------------------

TEST_F(MdfeEnvio, ClosingSendsTheIssuersPlaceAndRecordsTheClosedManifest)
{
    manifesto(1, 45, QStringLiteral("A"));
    manifesto(2, 46, QStringLiteral("D"));
    manifesto(3, 47, QStringLiteral("A"));
    // Gives each row the protocol that guarda() builds for its document: 46 becomes
    // 95826000000046.
    host("UPDATE NOVRA_FIS.MDFE SET NUMERO_PROTOCOLO = '958260000000' || NUMERO_MDFE");
    // Manifest 3 already has a closing date, unlike manifest 1. The test follows both cases.
    host("UPDATE NOVRA_FIS.MDFE SET DATA_ENCERRAMENTO = TO_DATE('01/12/2026', 'DD/MM/YYYY') WHERE ID_MDFE = 3");
    for (int n : {45, 46, 47})
        guarda(n, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e"));
    TF_eDoc *f = pronta();
    dialogs->expect(IDNO);
    f->encerrarFacade();
    EXPECT_EQ(chamadas("encerra"), 0);
    dialogs->expect(IDYES);
    f->encerrarFacade();
    // The two requests are for 45 and 47. 46 is in entry and only gets the warning, which does not
    // stop the manifest after it.
    EXPECT_EQ(chamadas("encerra"), 2);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
    EXPECT_EQ(campo(1, "SITUACAO_MDFE"), "E");
    // Without a date of its own, the manifest is closed with the current day.
    EXPECT_EQ(hostScalar("SELECT TO_CHAR(DATA_ENCERRAMENTO, 'YYYY-MM-DD') FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 1").toString(),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(campo(1, "NUMERO_PROTOCOLO_ENCERRAMENTO").startsWith("9"));
    EXPECT_EQ(campo(1, "USUARIO_ENCERRAMENTO"), "FATURISTA");
    EXPECT_EQ(campo(2, "SITUACAO_MDFE"), "D");
    EXPECT_EQ(campo(3, "SITUACAO_MDFE"), "E");
    // The date that was already there is kept, and it is also the one sent in DataEncerramento
    // below.
    EXPECT_EQ(hostScalar("SELECT TO_CHAR(DATA_ENCERRAMENTO, 'YYYY-MM-DD') FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 3").toString(), "2026-12-01");
    const QStringList v = campos(QStringLiteral("encerra"));
    ASSERT_EQ(v.size(), 7);
    // The last request is for 47, since the manifests are taken by number.
    EXPECT_EQ(v.at(2), QStringLiteral("NumProtocolo=95826000000047"));
    EXPECT_EQ(v.mid(3), QStringList({"SequenciaEvento=1", "DataEncerramento=2026-12-01", "CodUfEncerramento=17", "CodMunicipioEncerramento=1702109"}));
    EXPECT_TRUE(textoLog(f).contains(QStringLiteral("MDFe: 47 : Resultado: 135  Encerramento de MDF-e homologado")));
    EXPECT_TRUE(f->btnEnvia->isEnabled());
}

TEST_F(MdfeEnvio, AClosingErrorShowsItsBoxAndStopsTheRest)
{
    manifesto(1, 45, QStringLiteral("A"));
    manifesto(2, 46, QStringLiteral("A"));
    host("UPDATE NOVRA_FIS.MDFE SET NUMERO_PROTOCOLO = '958260000000' || NUMERO_MDFE");
    for (int n : {45, 46})
        guarda(n, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e"));
    // Only the first manifest is refused, so the single request counted below shows that the loop
    // stopped there.
    sim.respostaEventoMDFe(QStringLiteral("encerra"), chave(45), QStringLiteral("631"), QStringLiteral("Rejeição: duplicidade de evento"));
    TF_eDoc *f = pronta();
    dialogs->expect(IDYES);
    f->encerrarFacade();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !"));
    EXPECT_EQ(chamadas("encerra"), 1);
    // Unlike a refused cancellation, which leaves P, a refused closing leaves the manifest in A.
    // 46 is in A because it was never tried.
    EXPECT_EQ(campo(1, "SITUACAO_MDFE") + campo(2, "SITUACAO_MDFE"), "AA");
    EXPECT_EQ(cor(f, QStringLiteral("631 - Rejeição: duplicidade de evento")), clr::clRed);
    EXPECT_FALSE(emTransacao());
    // The send button is usable again after an error, as it is after a success.
    EXPECT_TRUE(f->btnEnvia->isEnabled());
}

// ---- A further driver ------------------------------------------------------------------------

TEST_F(MdfeEnvio, ADriverIsAddedToAuthorisedManifestsUntilOneIsNot)
{
    // Makes function 7 the driver's. The two employees below have functions 7 and 8, so the search
    // may list only the first.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_FUNCAO_MOTORISTA = 7");
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, TIPO_ENTIDADE) VALUES (703, 'João Condutor', '987.654.321-00', 'F')");
    host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, CODIGO_FUNCAO, ID_ENTIDADE) VALUES (1, 'João Condutor', 33, 7, 703)");
    host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, CODIGO_FUNCAO, ID_ENTIDADE) VALUES (2, 'Ana Caixa', 34, 8, 702)");
    manifesto(1, 45, QStringLiteral("A"));
    manifesto(2, 46, QStringLiteral("D"));
    manifesto(3, 47, QStringLiteral("A"));
    host("UPDATE NOVRA_FIS.MDFE SET NUMERO_PROTOCOLO = '958260000000' || NUMERO_MDFE");
    for (int n : {45, 46, 47})
        guarda(n, QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e"));
    TF_eDoc *f = pronta();

    // The search cancelled: nothing more.
    QStringList listados;
    modal->expect([&](TForm *) {
        // The search form is reached through its global pointer, which is set while the form is
        // being shown.
        TQuery *q = F_PesquisaGlobal5->Query;
        for (q->First(); !q->Eof(); q->Next())
            listados << q->Fields(2)->AsString();
        return mrCancel;
    });
    // The panel's button, hidden on the MDF-e page, runs it.
    EXPECT_EQ(f->btnInserirCondutor->text(), "Inserir Condutor");
    EXPECT_FALSE(f->btnInserirCondutor->isVisibleTo(f));
    // Click() runs the handler although the button is hidden, because hiding a button does not
    // disable it.
    f->btnInserirCondutor->Click();
    EXPECT_EQ(listados, QStringList({"João Condutor"}));  // drivers only
    // Cancelling the search leaves no trace in the log.
    EXPECT_EQ(f->RichProgresso->LineCount(), 0);

    // Chosen, but the employee has lost its entity meanwhile.
    modal->expect([&](TForm *) {
        // Breaks the employee's link while the search is open, after the list was read. The
        // driver's data must therefore be looked up again once the choice is made.
        host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_ENTIDADE = 999 WHERE ID_FUNCIONARIO = 1");
        return mrOk;
    });
    f->btnInserirCondutorClick(nullptr);
    EXPECT_EQ(cor(f, QStringLiteral("Condutor 33não localizado...")), clr::clRed);
    EXPECT_EQ(chamadas("inccond"), 0);

    host("UPDATE NOVRA_RH.FUNCIONARIO SET ID_ENTIDADE = 703 WHERE ID_FUNCIONARIO = 1");
    // Confirms the row on which the search opened, the only driver in the list.
    modal->expect([&](TForm *) { return mrOk; });
    f->btnInserirCondutorClick(nullptr);
    // 45 gets the driver, 46 is not authorised and ends the loop with this warning, and 47 is
    // never reached although it is authorised.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!"));
    // The entity's CPF is stored with dots and a dash; the service and the new row both get the
    // digits alone.
    EXPECT_EQ(sim.condutoresMDFe(), QStringList({chave(45) + QStringLiteral("|João Condutor|98765432100")}));
    EXPECT_EQ(hostScalar("SELECT ID_MDFE || '|' || ID_ENTIDADE || '|' || NOME || '|' || CPF FROM NOVRA_FIS.MDFE_MOTORISTA").toString(),
              QStringLiteral("1|703|João Condutor|98765432100"));
    EXPECT_FALSE(emTransacao());
    const QStringList v = campos(QStringLiteral("inccond"));
    ASSERT_EQ(v.size(), 7);
    // Skips the first two fields and compares the next three; the last two are covered only by the
    // size check.
    EXPECT_EQ(v.mid(2, 3), QStringList({"NumProtocolo=95826000000045", "SequenciaEvento=1", "Documento=ICO"}));

    // The next text of that manifest names the new driver.
    TMDFe m;
    m.id_mdfe = 1;
    // Builds the text for sending anew from the database, so the row stored by the event must show
    // up as a driver group.
    f->gerarTX2MDFe(m, 1);
    const int i = int(m.MDFe.indexOf(QStringLiteral("incluircondutor")));
    // Stops the test if the group is missing, because mid() with -1 would make the next comparison
    // misleading.
    ASSERT_GE(i, 0);
    EXPECT_EQ(m.MDFe.mid(i, 4), QStringList({"incluircondutor", QStringLiteral("XNOME_RODO_13=João Condutor"), "CPF_RODO_14=98765432100", "salvarcondutor"}));

    // A refused event rolls back and reaches the caller; no row is kept.
    host("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 16 AND NUMERO <> 3");
    sim.respostaEventoMDFe(QStringLiteral("inccond"), chave(47), QStringLiteral("999"), QStringLiteral("Rejeição: condutor já informado"));
    // The list now holds only 47, and the open query has to be read again to see that.
    f->Q_MDFe->Close();
    f->Q_MDFe->Open();
    modal->expect([&](TForm *) { return mrOk; });
    // Unlike the missing driver, which is only logged, a refusal by the service raises an
    // exception that the caller receives.
    EXPECT_THROW(f->btnInserirCondutorClick(nullptr), std::exception);
    // The one row left is the driver added to 45 earlier.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDFE_MOTORISTA").toInt(), 1);
    EXPECT_FALSE(emTransacao());
}

}  // namespace
