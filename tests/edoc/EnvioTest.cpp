// "Envia" and "Resolve" of NF-e against the simulated service: one batch posted and consulted
// once, each answer stored on its note; the refusals; the settling of notes still pending.
#include "Tx2Fixture.h"

namespace {

// Sends through the form's own handlers, then compares three records of the result: the note's
// row, the progress log and what the simulator received.
class Envio : public Tx2Fixture {
protected:
    static QString chave(int numero, char forma = '1')
    {
        // The key has 44 digits: a fixed head of 25 with the company's CNPJ inside, the number
        // padded to 9, the emission form, and a fixed tail of 9. chave(604) gives
        // 1726121122233300018155001, 000000604, 1, 000000177. Only number and form tell two keys
        // apart.
        return QStringLiteral("1726121122233300018155001%1%2%3").arg(numero, 9, 10, QLatin1Char('0')).arg(QLatin1Char(forma)).arg(QStringLiteral("000000177"));
    }


    // Modes go by list position: 0 is normal, 1 gives the notes form 5 and 3 gives them form 4.
    // The first reason is always selected too, so a contingency mode is not refused for lack of
    // one.
    void modo(TF_eDoc *f, int indice)
    {
        f->comboModo->setCurrentIndex(indice);
        f->comboMotivoContingencia->setCurrentIndex(0);
    }

    QString situacao(int id) { return hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(); }
    int forma(int id) { return hostScalar(QStringLiteral("SELECT FORMA_EMISSAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toInt(); }
    QString log(TF_eDoc *f) { return f->RichProgresso->Lines().join(QLatin1Char('\n')); }

    // Counts the calls to one operation since the test began, whatever the case of its name.
    int chamadas(const QString &operacao)
    {
        int n = 0;
        for (const auto &c : sim.chamadas())
            n += c.operation.compare(operacao, Qt::CaseInsensitive) == 0;
        return n;
    }

    // Two notes authorised in one batch; a line of another key in the batch's answer is skipped.
    void loteAutorizado()
    {
        notaCompleta(1, 604, chave(604));
        notaCompleta(2, 605, chave(605));
        // Makes the answer for 605 come without its XML, which forces the separate request counted
        // below.
        sim.desfecho(chave(605), ManagerEdocSimulator::Desfecho::AutorizaSemXml);
        // A stranger stored under batch 1, the number the first send takes, so that the
        // consultation of that batch returns a line with no note here.
        ManagerEdocSimulator::Documento outra;
        outra.chave = chave(999);
        outra.lote = QStringLiteral("1");
        outra.situacao = QStringLiteral("AUTORIZADA");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), outra);
        TF_eDoc *f = pronto();
        f->btnEnviaClick(nullptr);
        ASSERT_EQ(sim.lotes().size(), 1) << textos().join(" / ").toStdString() << log(f).toStdString();
        const QString lote = sim.lotes().first();
        EXPECT_TRUE(lote.startsWith("NumLote=1\r\nFormato=tx2\r\nINCLUIR\r\n"));
        // The last SALVAR ends the text with no line break after it, so the count misses it and
        // endsWith adds it: 1 + 1 = 2.
        EXPECT_EQ(lote.count("\r\nSALVAR\r\n") + lote.endsWith("\r\nSALVAR"), 2);
        EXPECT_LT(lote.indexOf("NNF_B08=604"), lote.indexOf("NNF_B08=605"));
        for (int id : {1, 2}) {
            // Ids 1 and 2 map to numbers 604 and 605, hence 603 + id.
            const auto d = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(603 + id));
            EXPECT_EQ(situacao(id), "A") << log(f).toStdString();
            // Date, protocol and user are read as one string, so a single comparison shows that
            // all three came from the same answer.
            EXPECT_EQ(hostScalar(QStringLiteral("SELECT TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') || '|' || NUMERO_PROTOCOLO || '|' || "
                                                "USUARIO_TRANSMISSAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                     .arg(id))
                          .toString(),
                      d.dtAutorizacao + "|" + d.protocolo + "|FATURISTA");
            EXPECT_EQ(hostScalar(QStringLiteral("SELECT ARQUIVO_NFE FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(), d.xml);
        }
        // Only the note whose line carried no XML asked for it.
        EXPECT_EQ(chamadas("xml"), 1);
        EXPECT_EQ(chamadas("consulta"), 1);
        EXPECT_TRUE(log(f).contains("NFe 604 adicionado ao lote."));
        EXPECT_TRUE(log(f).contains("NFe: 605 : "));
        // Looks at the whole table, so a row created for the stranger's key in another situation
        // would show up too.
        EXPECT_TRUE(hostScalar("SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE SITUACAO <> 'A'").toInt() == 0);
    }
};

TEST_F(Envio, BatchOfTwoAuthorised) { loteAutorizado(); }

TEST_F(Envio, BatchOfTwoAuthorisedWithSemicolonDelimiter)
{
    // The delimiter must change on both sides, in the parameter row and in the simulator, and
    // before loteAutorizado() connects the form.
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_DELIMITADOR = ';'");
    sim.setDelimitador(QStringLiteral(";"));
    loteAutorizado();
}

TEST_F(Envio, RejectedDuplicateAndDenied)
{
    // 604's items declare PIS and COFINS at a rate without the rate's values; 605's key the
    // authority authorised before (the database lost it); 606's taker is irregular, which only
    // the authority's registry knows.
    notaCompleta(1, 604, chave(604));
    notaCompleta(2, 605, chave(605));
    notaCompleta(3, 606, chave(606));
    // Code 01 is set without a base, rate or value beside it, which is what the rejection text
    // checked below lists as missing for item 1.
    host("UPDATE NOVRA_NFE.ITEM_NOTA SET CST_PIS = '01', CST_COFINS = '01' WHERE ID_NOTA_FISCAL = 1");
    ManagerEdocSimulator::Documento antes;
    antes.chave = chave(605);
    antes.lote = QStringLiteral("7");
    antes.situacao = QStringLiteral("AUTORIZADA");
    antes.numero = QStringLiteral("605");
    antes.protocolo = QStringLiteral("117260000000605");
    antes.dtAutorizacao = QStringLiteral("09/12/2026 10:00:00");
    antes.xml = QStringLiteral("<nfeProc><protNFe><infProt><nProt>117260000000605</nProt></infProt></protNFe></nfeProc>");
    // Stored before the send, so the batch meets a key that the service already holds as
    // authorised in batch 7.
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), antes);
    sim.desfecho(chave(606), ManagerEdocSimulator::Desfecho::Denega);
    TF_eDoc *f = pronto();
    modo(f, 1);  // FS-DA: the notes take form 5 and the reason before the batch
    f->btnEnviaClick(nullptr);
    EXPECT_EQ(situacao(1), "D");
    // The mode had put the note in form 5. A rejection takes it back to form 1 and to situation D,
    // ready for another send.
    EXPECT_EQ(forma(1), 1);
    EXPECT_TRUE(log(f).contains("Código 225")) << log(f).toStdString();
    EXPECT_TRUE(log(f).contains("Rejeição: Falha no Schema XML da NFe: item 1 com CST_Q06=01 sem VBC_Q07, PPIS_Q08, VPIS_Q09"));
    // The duplicate is held in processing; the authority's authorisation stands.
    EXPECT_EQ(situacao(2), "P");
    // Unlike the rejected note, the duplicate keeps its contingency form and reason, because its
    // document may still stand at the authority.
    EXPECT_EQ(forma(2), 5);
    // The 7 is the batch of the document stored earlier, not of the batch just sent.
    EXPECT_TRUE(log(f).contains("Rejeição: Duplicidade de NF-e [nRec:7]"));
    EXPECT_EQ(hostScalar("SELECT JUSTIFICATIVA_CONTINGENCIA FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2").toString(), "Falha na SEFAZ");
    EXPECT_EQ(situacao(3), "G");
    // Only the rejected key is discarded. Dropping the duplicate would lose the authorisation that
    // the resolve step below depends on.
    EXPECT_EQ(sim.descartadas(), QStringList({chave(604)}));
    // "Resolve" then finds it authorised under its first protocol.
    modo(f, 0);
    // Settles this one note directly, in normal mode. The row must take the protocol and date of
    // the first authorisation, not new ones.
    f->resolverUmaNFe(2, chave(605));
    EXPECT_EQ(hostScalar("SELECT SITUACAO || '|' || NUMERO_PROTOCOLO || '|' || TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM NOVRA_NFE.NOTA_FISCAL "
                         "WHERE ID_NOTA_FISCAL = 2")
                  .toString(),
              "A|117260000000605|09/12/2026 10:00:00")
        << log(f).toStdString();
    EXPECT_EQ(sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(605)).protocolo, "117260000000605");
}

TEST_F(Envio, MissingTechnicianCodeIsSaidOncePerBatch)
{
    host("UPDATE NOVRA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1");
    // Clears the code for company 1 while the parameter above still asks for the hash, so each
    // note of a batch runs into the same lack.
    sys::setSetting(QStringLiteral("edoc/csrt_1"), QVariant());
    for (int id = 1; id <= 4; ++id)
        notaCompleta(id, 603 + id, chave(603 + id));
    TF_eDoc *f = pronto();
    // Sends just the given notes: the selection under key 1 is replaced, the query reopened to
    // read it, and the log cleared so the count covers this batch alone.
    auto lote = [&](QList<int> notas) {
        LimpaClausulaIn(1);
        for (int id : notas)
            InsereClausulaIn(1, id);
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        f->RichProgresso->Clear();
        f->enviarLoteNFe(f->Q_NFeSelecionada);
        return int(log(f).count(QStringLiteral("Código de segurança do responsável técnico (CSRT) não configurado para a empresa 1")));
    };
    EXPECT_EQ(lote({1, 2}), 1) << log(f).toStdString();
    // The next batch says it again, once.
    EXPECT_EQ(lote({3, 4}), 1);
    // The missing code is only a warning. All four notes are still authorised.
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(situacao(id), "A") << id;
}

TEST_F(Envio, EpecNoteIsDroppedAndSentAloneOnce)
{
    notaCompleta(1, 604, chave(604));
    // The first answer reports the note as EPEC, which leads the form to discard the document and
    // post the note again.
    sim.desfecho(chave(604), ManagerEdocSimulator::Desfecho::EPEC);
    TF_eDoc *f = pronto();
    modo(f, 3);
    f->btnEnviaClick(nullptr);
    ASSERT_EQ(sim.lotes().size(), 2) << log(f).toStdString();
    // The first batch goes out in the ordinary way. Only the second carries ignorarmodo=true,
    // after the last SALVAR, and it takes the next batch number. Exactly two batches also proves
    // that the retry does not repeat.
    EXPECT_FALSE(sim.lotes().at(0).contains("ignorarmodo"));
    EXPECT_TRUE(sim.lotes().at(1).endsWith("SALVAR\r\nignorarmodo=true"));
    EXPECT_TRUE(sim.lotes().at(1).startsWith("NumLote=2\r\n"));
    EXPECT_EQ(sim.descartadas(), QStringList({chave(604)}));
    EXPECT_EQ(situacao(1), "A");
    // The resend keeps form 4, the one given by mode 3.
    EXPECT_EQ(forma(1), 4);
}

// "Envia" in normal emission over notes in normal emission and one left in contingency by an
// earlier send: each note's text in the batch sent and in its stored copy is its text alone.
TEST_F(Envio, BatchTextsAreEachNoteTextAlone)
{
    for (int id = 1; id <= 3; ++id)
        notaCompleta(id, 603 + id, chave(603 + id, id == 2 ? '4' : '1'));
    TF_eDoc *f = pronto();
    modo(f, 3);
    // Leaves note 2 in form 4 as an earlier contingency send would, with its key already built for
    // that form. The mode then returns to normal, so the batch mixes both forms.
    TNFe contingencia;
    contingencia.id_nota = 2;
    f->aplicarFormaEmissaoNFe(contingencia);
    modo(f, 0);
    // Without this precondition the test would pass on three notes of the same form and prove
    // nothing about mixing.
    ASSERT_EQ(forma(2), 4);
    f->btnEnviaClick(nullptr);
    ASSERT_EQ(sim.lotes().size(), 1) << log(f).toStdString();
    const QString lote = sim.lotes().first();
    QStringList copias;
    for (int id = 1; id <= 3; ++id)
        copias << hostScalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString();
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(situacao(id), "A") << log(f).toStdString();
        // The note's text generated by itself, joined with the same line break the batch uses, is
        // the reference for both comparisons.
        const QString sozinha = texto(id).join("\r\n");
        // Equality matters here. Lines carried over from the note before would still let the batch
        // contain this text, but would make the stored copy longer.
        EXPECT_EQ(copias.at(id - 1), sozinha);
        EXPECT_TRUE(lote.contains(sozinha));
        EXPECT_TRUE(sozinha.contains(id == 2 ? "TPEMIS_B22=4" : "TPEMIS_B22=1", Qt::CaseInsensitive));
    }
    // Nothing may follow the last note's text, not even a line break.
    EXPECT_TRUE(lote.endsWith(texto(3).join("\r\n")));
}

TEST_F(Envio, Refusals)
{
    notaCompleta(1, 604, chave(604));
    TF_eDoc *f = pronto();
    // The service numbers the notes itself: nothing is sent.
    sim.setNumeroAutomatico(QStringLiteral("nfe"), true);
    f->btnEnviaClick(nullptr);
    EXPECT_TRUE(log(f).contains("automática ativa no ManagerEdoc."));
    // The refusal must be the last line of the log and in red, so nothing was written after it.
    EXPECT_EQ(f->RichProgresso->LineColor(f->RichProgresso->LineCount() - 1), clr::clRed);
    // Turned off again, otherwise this refusal would hide the next one.
    sim.setNumeroAutomatico(QStringLiteral("nfe"), false);
    EXPECT_EQ(situacao(1), "D");
    // A contingency mode without a reason.
    f->comboModo->setCurrentIndex(1);
    f->comboMotivoContingencia->setCurrentIndex(-1);
    // Both the selected item and the typed text are cleared, so the combo offers no reason from
    // either.
    f->comboMotivoContingencia->setEditText(QString());
    f->btnEnviaClick(nullptr);
    EXPECT_TRUE(textos().contains("Atenção! Informe o motivo da Contingência para prosseguir! "));
    // Entry and return notes together on the purchase-order tab.
    nota(2, 700, "D");
    // nota() writes an outgoing document, type 1. Type 0 makes this the entry note, so the
    // selection mixes both types.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 2");
    // Back to normal mode, so the missing reason cannot be what stops this third send.
    f->comboModo->setCurrentIndex(0);
    f->PageControl1->SetActivePage(f->TabSheetOrdemCompra);
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 1);
    InsereClausulaIn(1, 2);
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    f->enviarLoteNFe(f->Q_NFeSelecionada);
    EXPECT_TRUE(textos().contains("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"));
    // Covers all three refusals at once: none of them reached the service.
    EXPECT_EQ(chamadas("envia"), 0);
    EXPECT_EQ(situacao(1), "D");
}

TEST_F(Envio, ResolveSettlesPendingNotes)
{
    const QString conta = QString::fromLatin1(kCnpj);
    // 1 authorised by the resolve; 2 unknown to the service; 3 expired certificate; 4 refused;
    // 5 without key.
    for (int id = 1; id <= 5; ++id) {
        nota(id, 600 + id, "P");
        if (id < 5)
            host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1', FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = %2").arg(chave(600 + id)).arg(id));
        // Every note gets a document in the simulator, even the fifth, whose row has no key. Note
        // 5 therefore returns to D for its missing key, not for a missing document.
        ManagerEdocSimulator::Documento d;
        d.chave = chave(600 + id);
        d.situacao = QStringLiteral("RECEBIDA");
        d.numero = QString::number(600 + id);
        sim.guardaDocumento(conta, QStringLiteral("Grupo A"), d);
    }
    // The three refusals differ in exception class, and the outcome differs with them: the unknown
    // document and the expired certificate leave the form at 5, while the plain NF-e exception
    // resets it to 1.
    sim.recusaResolve(chave(602), QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Documento não encontrado"));
    sim.recusaResolve(chave(603), QStringLiteral("EspdManCertificateException"), QStringLiteral("Certificado vencido em 01/12/2026"));
    sim.recusaResolve(chave(604), QStringLiteral("EspdManNFeException"), QStringLiteral("Rejeição: Falha no Schema"));
    TF_eDoc *f = pronto();
    f->btnResolveClick(nullptr);
    EXPECT_EQ(situacao(1), "A") << log(f).toStdString();
    // Resolving has to bring the XML along, not just the new situation.
    EXPECT_FALSE(hostScalar("SELECT ARQUIVO_NFE FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString().isEmpty());
    // Whatever the cause, a note that could not be settled leaves P for D and can be sent again.
    for (int id : {2, 3, 4, 5})
        EXPECT_EQ(situacao(id), "D") << id;
    // Only the refused one is dropped and back to form 1.
    EXPECT_EQ(sim.descartadas(), QStringList({chave(604)}));
    EXPECT_EQ(forma(2), 5);
    EXPECT_EQ(forma(3), 5);
    EXPECT_EQ(forma(4), 1);
    EXPECT_TRUE(log(f).contains("NFe Resolvida!!"));
    EXPECT_TRUE(log(f).contains("Certificado vencido em 01/12/2026"));
    // Resolve works only in the normal mode.
    dialogs->shown.clear();
    // Any mode other than 0 would do. The dialogs were cleared first, so the message found must
    // come from this click.
    modo(f, 2);
    f->btnResolveClick(nullptr);
    EXPECT_TRUE(textos().contains("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
}

TEST_F(Envio, BadBatchNestingIsAnException)
{
    // Posts by hand, without the form, to give the simulator a malformed batch and check that it
    // refuses it as the tests above assume.
    net::HttpClient http;
    http.AllowBasicOverHttp = true;  // the account cookie to the loopback simulator, on plain http
    const auto r = http.send([&] {
        net::HttpRequest q;
        q.method = "POST";
        q.url = sim.baseUrl() + "/ManagerAPIWeb/nfe/envia";
        // The account travels in this cookie, so company, group, user and password must match the
        // account registered in SetUp.
        q.headers = {{"Cookie", ("ManagerAPIWeb=cnpj=" + QString::fromLatin1(kCnpj) + "&grupo=Grupo A&usuario=faturista&senha=" + senha + ";").toUtf8()}};
        // Decoded, the lines are NumLote=9, Formato=tx2, INCLUIR, INCLUIRITEM and SALVAR. The note
        // is saved while its item is still open.
        q.body = "arquivo=NumLote%3D9%0D%0AFormato%3Dtx2%0D%0AINCLUIR%0D%0AINCLUIRITEM%0D%0ASALVAR";
        q.contentType = "application/x-www-form-urlencoded";
        return q;
    }());
    // The failure is read from the body, as EXCEPTION, class and message separated by bars, not
    // from the HTTP status.
    EXPECT_TRUE(r.decodedText().startsWith("EXCEPTION|EspdManTX2Exception|SALVAR sem INCLUIR")) << r.decodedText().toStdString();
}

}  // namespace

namespace {

// Adds nothing to the fixture. It only gives the test below its own suite name.
class EnvioXml : public Envio {};

// A service exception is no document: the stored XML stays as it was, never two blanks.
TEST_F(EnvioXml, ExceptionAnswerKeepsTheStoredXml)
{
    // Only the database gets this note. The simulator holds no document for its key, so asking for
    // the XML is answered with an exception.
    nota(1, 604, "A");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc>antigo</nfeProc>' WHERE ID_NOTA_FISCAL = 1");
    TF_eDoc *f = pronto();
    // xmlDestinatario stays empty here, so gravarXMLNFe has to ask the service for the XML.
    TRetornoManager r;
    r.id_documento = 1;
    r.situacao = "A";
    r.chaveAcesso = chave(604);
    r.numero_documento = "604";
    f->gravarXMLNFe(r);
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_NFE FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), "<nfeProc>antigo</nfeProc>");
    EXPECT_EQ(f->RichProgresso->LineColor(f->RichProgresso->LineCount() - 1), clr::clRed);
    // With the XML already in the answer the stored text is replaced, which shows that the first
    // call kept the old one because of the exception and not because a filled column is never
    // overwritten.
    r.xmlDestinatario = "<nfeProc>novo</nfeProc>";
    f->gravarXMLNFe(r);
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_NFE FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), "<nfeProc>novo</nfeProc>");
}

}  // namespace
