// Sending a coupon to the document manager (NFC-e and NF-e of a coupon), resolving and resending
// it, and the CF-e through the SAT client: send, query, resend and cancellation.
#include "CupomEnvioFixture.h"

#include "db/Database.h"
#include "module/Rotinas.h"

namespace {

// Differs from the fixture's key in the 35th digit, the emission type, which is 9 instead of 1,
// and in the check digit. Company, model, series and number stay the same, so it can stand in for
// the key of coupon 1.
const QString kChaveOffline = QStringLiteral("17241211222333000181650010000001239000001230");

}  // namespace

// --- Send ------------------------------------------------------------------------------------------

TEST_F(CupomEnvio, ACouponInProcessingIsRefusedWithoutARequest)
{
    // Puts the coupon in processing, the state in which an earlier send may still be open at the
    // manager.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    TF_eDoc *f = conectado();
    // Cleared after connecting, so that the count of zero below speaks of the send alone.
    sim.clearChamadas();
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown.at(0).text,
              QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha NFCe em Processamento."));
    EXPECT_EQ(sim.count(), 0);
    // The refusal leaves the row as it was; the coupon must remain in processing for the resolve
    // to accept it.
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("P"));
}

// The motive is checked after the type and the date have been written, so a refused send still
// leaves its traces: type 9 and a fresh date, with the situation unchanged at 'D'. Moving the
// check forward would break the expectations on these two columns.
TEST_F(CupomEnvio, ContingencyWithoutMotiveIsRefusedAfterTheTypeAndDateUpdates)
{
    // An emission date of this month is brought to now; the type follows the chosen form.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET DATA_EMISSAO = TRUNC(SYSDATE, 'MM') WHERE ID_CUPOM = 1"));
    TF_eDoc *f = conectado();
    sim.clearChamadas();
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(9, QStringLiteral("OFFLINE")), TTipoEnvioNFCe::teNFCE));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown.at(0).text, QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    EXPECT_EQ(sim.count(), 0);
    EXPECT_EQ(coluna("TIPO_EMISSAO_NFCE"), QStringLiteral("9"));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
    // Subtracting two Oracle dates gives days, so the factor 86400 turns the difference into
    // seconds. Two minutes leave room for a slow run, while the date set above is midnight on the
    // first of the month.
    EXPECT_LT(hostScalar(QStringLiteral("SELECT ABS(DATA_EMISSAO - SYSDATE) * 86400 FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = 1")).toDouble(), 120.0);
    // A transmitted coupon keeps its type.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_TRANSMITIDO = 1 WHERE ID_CUPOM = 1"));
    // The result is left aside because this send lacks a motive as well. What counts is the
    // column: it would read 5 if the type were still rewritten after transmission.
    f->EnviarNFCe(1, &pane, forma(5, QStringLiteral("FS-DA")), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(coluna("TIPO_EMISSAO_NFCE"), QStringLiteral("9"));
}

// Follows the good path from end to end: the coupon row, the batch as the manager received it, the
// document the manager made of it, the print request and the messages. Coupon and form both use
// point of sale 11, whose print form leads to the file executor; with 10 the shell record would
// not be the thing to look at.
TEST_F(CupomEnvio, AuthorisedNFCeIsStoredWithItsXmlAndPrinted)
{
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SEQUENCIAL_PDV = 11 WHERE ID_CUPOM = 1"));
    TF_eDoc *f = conectado(11);
    EXPECT_TRUE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    EXPECT_FALSE(coluna("NUMERO_PROTOCOLO").isEmpty());
    EXPECT_TRUE(coluna("XML_SEFAZ").startsWith(QLatin1String("<nfeProc")));
    // The stored XML begins at the nfeProc element and has lost the CDATA wrapping, so it can be
    // read as a document in its own right.
    EXPECT_FALSE(coluna("XML_SEFAZ").contains(QLatin1String("CDATA")));
    EXPECT_TRUE(coluna("RETORNO_SEFAZ").contains(QLatin1String("AUTORIZADA")));
    // The batch: its header, the numbered batch, the coupon's text as stored.
    const QString lote = sim.lotes().value(0);
    // Lines of a batch end in CR LF, unlike the text that the fixture's tx2 helper joins with a
    // line feed. The number is 1 because nothing was sent before in this database.
    EXPECT_TRUE(lote.startsWith(QLatin1String("Formato=tx2\r\nNumLote=1\r\nINCLUIR\r\n")));
    EXPECT_FALSE(lote.contains(QLatin1String("ignorarmodo")));
    // The column holds the batch exactly as sent, header included, which makes the row a faithful
    // record of the request.
    EXPECT_EQ(coluna("TXT2"), lote);
    EXPECT_EQ(sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QString::fromLatin1(kChaveCupom)).numero, QStringLiteral("123"));
    // Printed as a PDF of the manager.
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(shell.at(0).startsWith(QLatin1String("print "))) << shell.at(0).toStdString();
    const QString texto = pane.toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("Início do Envio da NFCe a SEFAZ")));
    EXPECT_TRUE(texto.contains(QLatin1String("   Autorizado o uso da NFCe")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Término do Envio da NFCe a SEFAZ")));
    // The next batch takes the next number.
    EXPECT_EQ(f->GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE), 2.0);
    EXPECT_EQ(f->GerarNFCeNumeroLote(TTipoEnvioNFCe::TeNFE), 1.0);
    EXPECT_EQ(f->GerarNFCeNumeroLote(TTipoEnvioNFCe::TeNFE), 2.0);
}

TEST_F(CupomEnvio, AnOfflineKeySentInNormalEmissionIgnoresTheMode)
{
    // The key says off-line emission, but the form passed below is the normal one with code 1;
    // this mismatch is what the test is about.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET CHAVE_ACESSO = '%1' WHERE ID_CUPOM = 1").arg(kChaveOffline));
    TF_eDoc *f = conectado();
    EXPECT_TRUE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    // The extra line comes last in the batch, after SALVAR, and has no line end behind it.
    EXPECT_TRUE(sim.lotes().value(0).endsWith(QLatin1String("SALVAR\r\nignorarmodo=true")));
    // Sent in its own off-line form, it does not.
    host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, ID_MODELO_DOCUMENTO_EFD, "
                        "DATA_EMISSAO) VALUES (2, 10, 1, 'D', '%1', 1, SYSDATE)")
             .arg(QStringLiteral("17241211222333000181650010000001249000001240")));
    f->EnviarNFCe(2, &pane, forma(9, QStringLiteral("OFFLINE"), QStringLiteral("Sem internet")), TTipoEnvioNFCe::teNFCE);
    EXPECT_FALSE(sim.lotes().value(1).contains(QLatin1String("ignorarmodo")));
}

TEST_F(CupomEnvio, AutomaticNumberingAtTheManagerRefusesTheSend)
{
    // The number is already part of the access key stored in the coupon, so a manager that numbers
    // documents by itself would contradict it. The setting is made before the form connects.
    sim.setNumeroAutomatico(QStringLiteral("nfce"), true);
    TF_eDoc *f = conectado();
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(sim.lotes().isEmpty());
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("O ducumento NFC-e está com numeração")));
    // No batch left the program, and the coupon ends in entry, where it can be sent once the
    // manager is set up differently.
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
}

// The same unsettled answer is judged by the form of emission: with normal emission the send
// reports false, with contingency it reports true, and in both cases the coupon remains 'P'. A
// caller therefore can't take true to mean authorised; the situation column tells that.
TEST_F(CupomEnvio, AFailedSendStaysInProcessingAndCountsOnlyInContingency)
{
    // The manager takes the batch but settles nothing yet.
    sim.desfecho(QString::fromLatin1(kChaveCupom), ManagerEdocSimulator::Desfecho::Processando);
    TF_eDoc *f = conectado();
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("P"));
    // Put back by hand, because a coupon in processing is refused before anything is sent.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 1"));
    EXPECT_TRUE(f->EnviarNFCe(1, &pane, forma(2, QStringLiteral("FSDA"), QStringLiteral("Sem internet")), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("P"));
}

TEST_F(CupomEnvio, FsdaRegistrationIsAnNFCeIssuedInContingency)
{
    // The simulator settles this key as registered for FS-DA, an outcome that counts as issued
    // although the authority has not authorised it.
    sim.desfecho(QString::fromLatin1(kChaveCupom), ManagerEdocSimulator::Desfecho::FSDA);
    TF_eDoc *f = conectado();
    EXPECT_TRUE(f->EnviarNFCe(1, &pane, forma(5, QStringLiteral("FS-DA"), QStringLiteral("Sem internet")), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("   NFCe emitida em Contingência FS-DA")));
    EXPECT_EQ(coluna("TIPO_EMISSAO_NFCE"), QStringLiteral("5"));
}

TEST_F(CupomEnvio, AnExceptionOfTheManagerGivesFalse)
{
    // An exception from the manager differs from a batch that is merely pending: the send gives
    // false even though a contingency form with a motive was passed. The flag on the form lets the
    // caller tell stand-by from other failures.
    sim.desfecho(QString::fromLatin1(kChaveCupom), ManagerEdocSimulator::Desfecho::StandBy);
    TF_eDoc *f = conectado();
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(5, QStringLiteral("FS-DA"), QStringLiteral("Sem internet")), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(f->exceptionStandBy);
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("EspdManNFCeStandByException")));
}

// Takes one key through four sends: rejected, authorised, duplicate and denied. The order matters,
// since what the manager holds from one step decides the answer to the next.
TEST_F(CupomEnvio, RejectedCouponIsDiscardedAndBackInEntry)
{
    // An item at ICMS 00 without its tax values: the authority rejects the coupon.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET ICMS_BASE = NULL, ICMS_VALOR = NULL WHERE ID_CUPOM_ITEM = 11"));
    TF_eDoc *f = conectado();
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
    // Discarding the rejected document frees the key at the manager, which is why the same coupon
    // can be sent again below without a new number.
    EXPECT_EQ(sim.descartadas(), QStringList{QString::fromLatin1(kChaveCupom)});
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("item 1 com CST_N12=00 sem VBC_N15, VICMS_N17"))) << pane.toPlainText().toStdString();
    // Sent again once sound it is authorised; sent once more, the authority refuses the key as a
    // duplicate and the coupon is left to be resolved.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET ICMS_BASE = 89.85, ICMS_VALOR = 10.78 WHERE ID_CUPOM_ITEM = 11"));
    EXPECT_TRUE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    // Only the coupon row goes back to entry; the manager still holds the authorised document, and
    // this difference provokes the duplicate.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 1"));
    EXPECT_FALSE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    // Not 'D' as after the rejection: the key exists at the authority, so the coupon has to be
    // settled by a query and not edited and sent anew.
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("P"));
    EXPECT_EQ(sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QString::fromLatin1(kChaveCupom)).cstat, QStringLiteral("204"));
    // A denied one is recorded denied: only the authority's registry knows the taker is irregular.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 1"));
    // Overwrites the manager's document with a rejected one, so that the key is accepted once more
    // and the outcome set below can take effect instead of another duplicate.
    ManagerEdocSimulator::Documento limpo;
    limpo.chave = QString::fromLatin1(kChaveCupom);
    limpo.situacao = QStringLiteral("REJEITADA");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), limpo);
    sim.desfecho(QString::fromLatin1(kChaveCupom), ManagerEdocSimulator::Desfecho::Denega);
    // A denial is a final answer, so the send reports true; the situation 'G' keeps it apart from
    // an authorisation.
    EXPECT_TRUE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("G"));
}

TEST_F(CupomEnvio, CouponNFeGoesToTheNFeServiceWithItsOwnBatch)
{
    // Model id 2 and code 55 belong together in the seeded table, and number 456 is the one inside
    // the NF-e key. The coupon's own number 123 stays as it is.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET ID_MODELO_DOCUMENTO_EFD = 2, CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '1', NUMERO_DOCUMENTO = 456, "
                        "CHAVE_ACESSO = '%1' WHERE ID_CUPOM = 1")
             .arg(QLatin1String(kChaveNFe)));
    TF_eDoc *f = conectado();
    // A line left from earlier work. It must be gone after the send, which shows that the progress
    // text is cleared at the start.
    f->RichProgresso->AddLine(QStringLiteral("antes"));
    EXPECT_TRUE(f->EnviarNFCe(1, &pane, forma(), TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    EXPECT_FALSE(f->RichProgresso->toPlainText().contains(QLatin1String("antes")));
    EXPECT_TRUE(pane.toPlainText().contains(QLatin1String("   Autorizado o uso da NFe")));
    const QString lote = sim.lotes().value(0);
    EXPECT_TRUE(lote.startsWith(QLatin1String("Formato=tx2\r\nNumLote=1\r\n")));
    EXPECT_TRUE(lote.contains(QLatin1String("ID_A03=NFE") + QLatin1String(kChaveNFe)));
    // Other requests may surround the send, so the record is searched for one that has both the
    // nfe service and the envia operation, at whatever position.
    bool nfe = false;
    for (const auto &c : sim.chamadas())
        nfe = nfe || (c.kind == QLatin1String("nfe") && c.operation == QLatin1String("envia"));
    EXPECT_TRUE(nfe);
}

// --- Resolve and resend ----------------------------------------------------------------------------

TEST_F(CupomEnvio, ResolveRefusesSituationsItCannotSettle)
{
    // The manager's document is authorised while the coupon row is still 'D'. The refusal
    // therefore rests on the row's situation and not on what the manager holds, and no resolve
    // request goes out.
    documento(QString::fromLatin1(kChaveCupom), QStringLiteral("AUTORIZADA"));
    TF_eDoc *f = conectado();
    f->ResolverNFCe(1, QString::fromLatin1(kChaveCupom), &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(pane.toPlainText().contains(
        QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser resolvidos!")));
    EXPECT_EQ(chamadas(QStringLiteral("resolve")), 0);
}

// The two halves differ in the exception class alone. A lost handle leaves nothing to discard at
// the manager, whereas the second exception leads to a discard; either way the coupon returns to
// 'D' and can be sent again.
TEST_F(CupomEnvio, ResolveOfAHandleTheManagerLostIsNotDiscarded)
{
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    TF_eDoc *f = conectado();
    const QString k = QString::fromLatin1(kChaveCupom);
    documento(k, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    // The refusal is tied to the key, so it answers the resolve request while queries for the
    // document go on working.
    sim.recusaResolve(k, QStringLiteral("EspdManNFCeHandleNotFoundException"), QStringLiteral("Handle não encontrado"));
    f->ResolverNFCe(1, k, &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(sim.descartadas().isEmpty());
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
    // Another exception of the service discards the document.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    sim.recusaResolve(k, QStringLiteral("EspdManSefazException"), QStringLiteral("Falha de schema"));
    f->ResolverNFCe(1, k, &pane, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(sim.descartadas(), QStringList{k});
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
}

TEST_F(CupomEnvio, ResolveWithoutAnAnswerDiscardsTheCouponAndPutsItBackInEntry)
{
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    TF_eDoc *f = conectado();
    const QString k = QString::fromLatin1(kChaveCupom);
    documento(k, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    // In milliseconds. The resolve's answer is held back for 1500, five times as long, so the
    // client gives up first; keep a clear distance between the two when changing either.
    f->IdHTTP1.ReadTimeout = 300;
    // The consult answers; the resolve comes too late.
    sim.queueAnswer(200, (QStringLiteral("117240000012345|") + k + QStringLiteral("|105|Lote em processamento|RECEBIDA||||||1||")).toUtf8());
    sim.queueAnswer(200, QByteArrayLiteral("OK|Documento resolvido"), QByteArrayLiteral("text/plain"), 1500);
    f->ResolverNFCe(1, k, &pane, TTipoEnvioNFCe::teNFCE);
    // A network error is no handle, contingency or stand-by answer: discarded, back in entry.
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("D"));
    // One discard request, and the list below confirms that it named the coupon's key.
    EXPECT_EQ(chamadas(QStringLiteral("descarta")), 1);
    EXPECT_EQ(sim.descartadas(), QStringList{k});
    EXPECT_TRUE(pane.toHtml().contains(QLatin1String("color:#ff0000")) || pane.toHtml().contains(QLatin1String("#ff0000")));
}

// Three states of the manager's document drive three outcomes: AUTORIZADA brings the row up to
// date without sending, CANCELADA records the cancellation but counts as no success, and RECEBIDA
// leads to a resolve. The steps share one coupon, so each begins with the row the previous one
// left unless it is reset.
TEST_F(CupomEnvio, ResendSettlesTheCouponByWhatTheManagerHolds)
{
    const QString k = QString::fromLatin1(kChaveCupom);
    TF_eDoc *f = conectado();
    // Authorised at the manager only: updated, True.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    documento(k, QStringLiteral("AUTORIZADA"));
    EXPECT_TRUE(f->ReenviarNFCe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    // The protocol is the one that documento() stores, which shows that the row was filled from
    // the manager's answer.
    EXPECT_EQ(coluna("NUMERO_PROTOCOLO"), QStringLiteral("117240000012345"));
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("O Cupom está AUTORIZADO na SEFAZ e no sistema não.")));
    // Cancelled there: updated, False.
    documento(k, QStringLiteral("CANCELADA"), QStringLiteral("101"), QStringLiteral("Cancelamento homologado"));
    EXPECT_FALSE(f->ReenviarNFCe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("C"));
    // No one typed a motive here, so a fixed text is stored, with the user name handed to the
    // resend.
    EXPECT_EQ(coluna("CANCELAMENTO_MOTIVO"), QStringLiteral("Cancelamento da NFCe"));
    EXPECT_EQ(coluna("CANCELAMENTO_USER"), QStringLiteral("CAIXA"));
    // Still received: resolved, True when it ends authorised.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    documento(k, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    EXPECT_TRUE(f->ReenviarNFCe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    // Counted over the whole test: the first two steps were settled by the query alone, and only
    // the received document needed a resolve.
    EXPECT_EQ(chamadas(QStringLiteral("resolve")), 1);
}

// Nothing is stored at the manager beforehand, so its query finds no document. What follows is
// decided by the coupon row alone: an ignored coupon marked 'N' becomes 'B', and one in processing
// is sent.
TEST_F(CupomEnvio, ResendOfAKeyTheManagerDoesNotKnow)
{
    TF_eDoc *f = conectado();
    // An ignored coupon that must not be sent: annulled.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'I', SITUACAO_CUPOM_IGNORADO = 'N' WHERE ID_CUPOM = 1"));
    EXPECT_FALSE(f->ReenviarNFCe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("B"));
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("Documento Não encontrado. Cupom foi ANULADA")));
    EXPECT_TRUE(sim.lotes().isEmpty());
    // One in processing goes back to entry and is sent again.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P', SITUACAO_CUPOM_IGNORADO = NULL WHERE ID_CUPOM = 1"));
    EXPECT_TRUE(f->ReenviarNFCe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE, 0));
    // One batch in the whole test, so the annulled coupon did not send one.
    EXPECT_EQ(sim.lotes().size(), 1);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
}

// The last argument of the resend makes the difference. With 0 the column stays 1 after the
// stand-by refusal, with 1 it becomes 0. Both calls give false, and the first leaves the document
// undiscarded, since stand-by says nothing about the document itself.
TEST_F(CupomEnvio, StandByRejectionOfAPendingDocumentClearsTheOfflineResolve)
{
    const QString k = QString::fromLatin1(kChaveCupom);
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P', RESOLVER_CONTINGENCIA_OFFLINE = 1 WHERE ID_CUPOM = 1"));
    documento(k, QStringLiteral("RECEBIDA"), QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    sim.recusaResolve(k, QStringLiteral("EspdManNFCeStandByException"), QStringLiteral("O ManagerEdoc está em StandBy"));
    TF_eDoc *f = conectado();
    EXPECT_FALSE(f->ReenviarNFCe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna("RESOLVER_CONTINGENCIA_OFFLINE"), QStringLiteral("1"));
    EXPECT_TRUE(sim.descartadas().isEmpty());
    // Restores the starting situation, so that the second call differs from the first in its last
    // argument alone.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    EXPECT_FALSE(f->ReenviarNFCe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::teNFCE, 1));
    EXPECT_EQ(coluna("RESOLVER_CONTINGENCIA_OFFLINE"), QStringLiteral("0"));
    EXPECT_TRUE(f->exceptionStandBy);
}

// --- CF-e SAT ----------------------------------------------------------------------------------------

TEST_F(CupomEnvio, CFeIsIssuedByTheSatAndRecordedAuthorised)
{
    TF_eDoc *f = conectado();
    // The SAT path takes the kind of connection from this field, so the CF-e tests set it by hand
    // after connecting.
    f->FtipoConexao = TTipoConexao::tcDBE;
    const TRetornoManager r = f->EnviarCFeSAT(1, &pane, forma(), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Autorizado o uso da CFe pelo SAT.")) << r.descricaoRetorno.toStdString();
    // The simulator files its coupons under the id from the database, here "1". Its copy serves as
    // the reference for the row, because the SAT itself assigns the key, the number and the time
    // of a CF-e.
    const SatSimulator::Cupom cp = sat.cupom(QStringLiteral("1"));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    // The key seeded by the fixture has been replaced. Code that needs the key after a send has to
    // read it from the row again.
    EXPECT_EQ(coluna("CHAVE_ACESSO"), cp.chave);
    EXPECT_EQ(coluna("NUMERO_DOCUMENTO"), cp.numero);
    // This is the SAT series seeded for point of sale 10, not the series 1 of the coupon.
    EXPECT_EQ(coluna("SERIE_NFE"), QStringLiteral("900012345"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT TO_CHAR(DATA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI:SS') FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = 1")).toString(),
              cp.data + QLatin1Char(' ') + cp.hora);
    EXPECT_EQ(coluna("TXT2"), cp.tx2);
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("   Autorizado o uso da CFe")));
    // Send, query, print on the point of sale's printer; the account is the installation's.
    const auto c = sat.chamadas();
    // Stops the test on another count, since the lines below read three entries by position.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c.at(0).operation, QStringLiteral("envia"));
    EXPECT_EQ(c.at(1).operation, QStringLiteral("consultaoffline"));
    EXPECT_EQ(c.at(2).operation, QStringLiteral("imprime"));
    EXPECT_EQ(c.at(2).query.value(QStringLiteral("impressora")), QStringLiteral("CAIXA01"));
    // The password travels URL-encoded in the cookie, so the expected text has to be encoded the
    // same way. The next line makes sure that it does not show up in the messages.
    EXPECT_TRUE(c.at(0).cookie.contains("senha=" + CodificaURL(satSenha).toUtf8()));
    EXPECT_FALSE(pane.toPlainText().contains(satSenha));

    // A later query of an authorised coupon keeps its authorisation date.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P', DATA_AUTORIZACAO = TO_DATE('01/01/2024', 'DD/MM/YYYY') WHERE ID_CUPOM = 1"));
    // The client is built for coupon 1 directly, without the form, and reads its settings from the
    // database in the constructor.
    TSAT cliente(1, TTipoConexao::tcDBE);
    cliente.ConsultarCFeSAT();
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY') FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = 1")).toString(),
              QStringLiteral("01/01/2024"));
}

// The resend asks first and sends second. Unlike the first issue, this order protects against
// issuing the same sale twice when the earlier answer was lost.
TEST_F(CupomEnvio, CFeResendOfACouponTheSatDoesNotKnowSendsItAgain)
{
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1"));
    TF_eDoc *f = conectado();
    f->FtipoConexao = TTipoConexao::tcDBE;
    EXPECT_TRUE(f->ReenviarCFe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(sat.chamadas().at(0).operation, QStringLiteral("consultaoffline"));
    EXPECT_EQ(sat.chamadas().at(1).operation, QStringLiteral("envia"));
    // Known and authorised: nothing is sent again.
    const int antes = sat.count();
    EXPECT_TRUE(f->ReenviarCFe(1, &pane, forma(), QStringLiteral("CAIXA"), TTipoEnvioNFCe::TeCFE));
    // Exactly one more request: the query that found the coupon authorised. A second send would
    // have raised the count further.
    EXPECT_EQ(sat.count(), antes + 1);
}

TEST_F(CupomEnvio, CFeCancellationStoresTheTypedMotiveAndSendsTheFixedOne)
{
    TF_eDoc *f = conectado();
    f->FtipoConexao = TTipoConexao::tcDBE;
    f->EnviarCFeSAT(1, &pane, forma(), TTipoEnvioNFCe::TeCFE);
    // Read after the send, because the SAT's key replaces the seeded one and the cancellation must
    // name the new one.
    const QString chave = coluna("CHAVE_ACESSO");
    f->CancelarCFe(1, chave, QStringLiteral("Cliente desistiu"), &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("C"));
    EXPECT_EQ(coluna("CANCELAMENTO_MOTIVO"), QStringLiteral("Cliente desistiu"));
    // The request body is just the key, so the motive typed by the user stays in the database and
    // is not part of it.
    EXPECT_EQ(sat.chamadas().back().texto, QStringLiteral("chavenota=") + chave);
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("   Evento Registrado e Vinculado a CFe!")));

    // A second cancellation of the coupon (the database lost the first) is refused by the SAT's
    // own state, logged in red and rolled back.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET SITUACAO = 'A', CANCELAMENTO_MOTIVO = NULL WHERE ID_CUPOM = 1"));
    // Emptied so that the red text looked for below can only come from the second attempt.
    pane.Clear();
    f->CancelarCFe(1, chave, QStringLiteral("Cliente desistiu"), &pane, QStringLiteral("CAIXA"), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("A"));
    EXPECT_TRUE(coluna("CANCELAMENTO_MOTIVO").isEmpty());
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("07007: |Rejeição: Cancelamento para CF-e-SAT já cancelado"))) << pane.toPlainText().toStdString();
    EXPECT_TRUE(pane.toHtml().contains(QLatin1String("#ff0000")));
}

// The checks run in the constructor of the client, so a faulty setting raises an exception before
// there is an object to send with. The table takes away one setting at a time and compares the
// whole message.
TEST_F(CupomEnvio, SatClientChecksItsSettingsInOrder)
{
    conectado();
    // One step of the table: a statement to run and the message it must lead to. An empty message
    // marks a step that just repairs data, such as pointing the postal codes back to city 2 after
    // the unknown city 99 left the customer without a state.
    struct Caso {
        const char *ajuste;
        const char *mensagem;
    } casos[] = {
        {"UPDATE NOVRA_PDV.PDV SET SAT_PORTA = NULL WHERE SEQUENCIAL_PDV = 10",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
        {"UPDATE NOVRA_PDV.PARAMETRO_EMPRESA SET SAT_DELIMITADOR = NULL",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na novra_pdv.parametros campo sat_delimitador."},
        {"UPDATE NOVRA_PDV.PARAMETRO_EMPRESA SET CNPJ_SOFTWARE_HOUSE = NULL", "O CNPJ da Software House não está parametrizado."},
        {"UPDATE NOVRA_PDV.PDV SET SAT_VERSAO = NULL", "A versão do SAT utilizado não está parametrizada."},
        {"UPDATE NOVRA_PDV.PARAMETRO_EMPRESA SET SAT_ID_MODELO_DOCUMENTO = NULL", "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"UPDATE NOVRA_PDV.PDV SET SAT_SIGN_AC = NULL", "A assinatura do SAT não está parametrizada."},
        {"UPDATE NOVRA_PDV.CEP SET CODIGO_CIDADE = 99 WHERE CEP = '77000-000'",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
        {"UPDATE NOVRA_PDV.CEP SET CODIGO_CIDADE = 2", ""},
        {"UPDATE NOVRA_PDV.CLIENTE SET BAIRRO = NULL",
         "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente."},
        {"UPDATE NOVRA_PDV.CLIENTE SET ENDERECO = NULL, BAIRRO = 'Centro'",
         "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do cliente."},
    };
    // Each setting taken away, in order: the first missing one is named (the earlier ones stay missing).
    for (const Caso &c : casos) {
        host(QString::fromUtf8(c.ajuste));
        if (!*c.mensagem)
            continue;
        // Reaching the line after the constructor means that nothing was raised, which is reported
        // as a failure with the message that was expected.
        try {
            TSAT cliente(1, TTipoConexao::tcDBE);
            ADD_FAILURE() << c.mensagem;
        } catch (const Exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
        // Put back, so that the next check is the one that fails.
        host(QStringLiteral("UPDATE NOVRA_PDV.PDV SET SAT_PORTA = '%1', SAT_VERSAO = '0.07', SAT_SIGN_AC = 'SGR' WHERE SEQUENCIAL_PDV = 10").arg(sat.port()));
        host(QStringLiteral("UPDATE NOVRA_PDV.PARAMETRO_EMPRESA SET SAT_DELIMITADOR = '|', CNPJ_SOFTWARE_HOUSE = '16716114000172', SAT_ID_MODELO_DOCUMENTO = 3"));
    }
    EXPECT_EQ(sat.count(), 0);
    // A consumer without document needs no address.
    host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM SET CPF = '00000000000' WHERE ID_CUPOM = 1"));
    EXPECT_NO_THROW(TSAT(1, TTipoConexao::tcDBE));
}

// Canned answers with ';' instead of the configured '|' go through the send, the query and the
// cancellation in turn. They are queued just before the call that is to consume them; an answer
// left over would be given to the next request.
TEST_F(CupomEnvio, SatAnswerWithoutTheDelimiterOrEmptyIsAnError)
{
    TF_eDoc *f = conectado();
    f->FtipoConexao = TTipoConexao::tcDBE;
    const QString delimitador = QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
                                               "configurado no NeverStop, por favor verifique.");
    TSAT cliente(1, TTipoConexao::tcDBE);
    TNFCe c;
    c.id_NFCe = 1;
    sat.queueAnswer(QByteArrayLiteral("123;chave;06000;ok"));
    try {
        cliente.enviarCFESat(0, c, f->Q_Parametros_NFCe_DBE, &pane);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(delimitador)) << e.what();
        // The send puts its own introduction before the error text, so the delimiter message is
        // searched for within it. Query and cancellation pass the message on bare and are compared
        // for equality.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r")));
    }
    // An empty answer has its own message, distinct from an answer that merely lacks the
    // delimiter.
    sat.queueAnswer(QByteArray());
    try {
        cliente.enviarCFESat(0, c, f->Q_Parametros_NFCe_DBE, &pane);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT")));
    }
    sat.queueAnswer(QByteArrayLiteral("chave;1;06000"));
    // The inner block checks the wording and throws again, so that the macro around it can still
    // check the type.
    EXPECT_THROW(
        {
            try {
                cliente.ConsultarCFeSAT();
            } catch (const Exception &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), delimitador);
                throw;
            }
        },
        Exception);
    sat.queueAnswer(QByteArrayLiteral("1;07000;ok"));
    EXPECT_THROW(
        {
            try {
                cliente.CancelarCFESAT(QStringLiteral("chave"), QString());
            } catch (const Exception &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), delimitador);
                throw;
            }
        },
        Exception);
    // A coupon the SAT does not know is its own error.
    EXPECT_THROW(cliente.ConsultarCFeSAT(), TRegistroNaoEncontrado);
    // The send through the workspace never raises: the text is returned and the coupon stays in processing.
    sat.queueAnswer(QByteArrayLiteral("sem delimitador"));
    // Here the error arrives in the description of the result, so callers of the form must look at
    // that and not wait for an exception.
    const TRetornoManager r = f->EnviarCFeSAT(1, &pane, forma(), TTipoEnvioNFCe::TeCFE);
    EXPECT_TRUE(r.descricaoRetorno.contains(delimitador));
    EXPECT_EQ(coluna("SITUACAO"), QStringLiteral("P"));
}

TEST(SatCaracteres, AccentedLettersBecomePlain)
{
    // Letters are replaced one for one, so the length stays the same: ç becomes c, ã becomes a,
    // and the ordinal signs º and ª become a full stop. The expected text is exact, including the
    // lower-case e and u near its end.
    EXPECT_EQ(TF_SAT::ReplaceCaracteres(QStringLiteral("Açougue São João, nº 1ª Ë Ü ü")), QStringLiteral("Acougue Sao Joao, n. 1. e u ü"));
}
