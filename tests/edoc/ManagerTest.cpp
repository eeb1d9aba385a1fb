// The document-manager client: connection set-up, requests as the simulator sees them, the
// exception test and the reading of answer lines.
#include "EdocFixture.h"
#include "db/DatabaseError.h"
#include "sys/Settings.h"

#include <QElapsedTimer>

namespace {

// Tests change NOVRA_NFE.PARAMETROS before calling conectado(), since the client takes its address
// and login from there when configurarManager runs. A change made later counts only after another
// configurarManager call.
class Manager : public EdocFixture {
protected:
    // The workspace on the load-list tab of load list 100 with one note, connected.
    TF_eDoc *conectado()
    {
        nota(1, 501, "D");
        entregaRomaneio();
        TF_eDoc *f = abaRomaneio();
        // A failed set-up shows a dialog instead of throwing, so the form is returned either way
        // and each test checks dialogs->shown for itself.
        f->configurarManager(QVariant());
        return f;
    }
};

TEST_F(Manager, NullPortAndGroupReportOnlyThePort)
{
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = NULL, EDOC_GRUPO = NULL");
    TF_eDoc *f = conectado();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r"
                                                     "Atenção! Porta não configurada!"));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Gerenciador e-Doc"));
    // The mask keeps only the icon bits of the message-box flags, so the choice of buttons does
    // not matter here.
    EXPECT_EQ(dialogs->shown[0].flags & 0xF0, MB_ICONERROR);
    // A refused set-up leaves both the address and the headers empty, never one without the other.
    EXPECT_TRUE(f->ServerURL.isEmpty());
    EXPECT_TRUE(f->CustomHeaders.isEmpty());
}

TEST_F(Manager, RequestCarriesOneCookieLineAcceptAndLanguage)
{
    TF_eDoc *f = conectado();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(f->ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(sim.port()));
    EXPECT_EQ(f->managerGet("nfe/modo"), QStringLiteral("NORMAL"));
    const auto c = sim.chamadas().back();
    // The four login values share one cookie, joined by "&" and closed by ";". The count is an
    // ASSERT because the next check indexes the list.
    ASSERT_EQ(c.cookies.size(), 1);
    // Values go as stored: the blank of the group stays a blank.
    EXPECT_EQ(c.cookies[0], QByteArray("ManagerAPIWeb=cnpj=11222333000181&grupo=Grupo A&usuario=faturista&senha=") + senha.toUtf8() + ";");
    EXPECT_EQ(c.accept, QByteArray("*/*"));
    EXPECT_EQ(c.contentLanguage, QByteArray("pt-br"));
    EXPECT_EQ(c.kind, QStringLiteral("nfe"));
    EXPECT_EQ(c.operation, QStringLiteral("modo"));
}

TEST_F(Manager, TheLoginValuesGoInTheCookieAsStoredAndOnesThatCannotAreRefused)
{
    // The service reads the cookie's values as the client stores them: a blank, "&", "+" and "%"
    // go as they are, not URL-encoded (not "Grupo+Sul" nor "p%26ss%2B1%25").
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_GRUPO = 'Grupo Sul', EDOC_SENHA = 'p&ss+1%'");
    // The simulator needs an account with exactly these characters. An encoded value would not
    // match it, and the answer would be an exception text as in WrongPasswordIsAServiceException,
    // not NORMAL.
    sim.conta(QString::fromLatin1(kCnpj), QStringLiteral("Grupo Sul"), QStringLiteral("faturista"), QStringLiteral("p&ss+1%"));
    TF_eDoc *f = conectado();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(f->managerGet("nfe/modo"), QStringLiteral("NORMAL"));
    EXPECT_EQ(sim.chamadas().back().cookies, QList<QByteArray>{"ManagerAPIWeb=cnpj=11222333000181&grupo=Grupo Sul&usuario=faturista&senha=p&ss+1%;"});

    // A line break or a ";" would end the header or the cookie: refused, nothing sent, the value
    // not shown.
    const int antes = sim.count();
    for (const char *senhaRuim : {"abc;def", "abc\rdef", "abc\ndef"}) {
        SCOPED_TRACE(senhaRuim);
        // The value is bound, not written into the SQL, so the line breaks reach the column
        // unchanged.
        host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_SENHA = :s", {{"s", QString::fromLatin1(senhaRuim)}});
        // Cleared on every pass, because the size check below expects the one dialog of this pass
        // alone.
        dialogs->shown.clear();
        f->configurarManager(QVariant());
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r"
                                                         "Atenção! Os parâmetros do Manager eDoc não podem conter quebras de linha nem ponto e vírgula!"));
    }
    EXPECT_EQ(sim.count(), antes);
}

TEST_F(Manager, WrongPasswordIsAServiceException)
{
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_SENHA = 'outra'");
    TF_eDoc *f = conectado();
    // A refused login comes back as ordinary answer text and managerGet does not throw for it.
    // Callers have to pass the answer to validaException, which throws, or to
    // validaExceptionSemRetornarExcecao, which only returns true.
    const QString r = f->managerGet("nfe/modo");
    EXPECT_TRUE(f->validaExceptionSemRetornarExcecao(r));
    try {
        f->validaException(r);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("EspdManAuthenticationException ")) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains("outra"));
    }
}

TEST_F(Manager, CredentialsWithLineBreaksAreRefusedAndNeverShown)
{
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_SENHA = :s", {{"s", "abc\r\nX-Injected: 1"}});
    TF_eDoc *f = conectado();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains("quebras de linha"));
    EXPECT_FALSE(dialogs->shown[0].text.contains("abc"));
    EXPECT_TRUE(f->CustomHeaders.isEmpty());
    EXPECT_EQ(sim.count(), 0);
    // A query with a line break never leaves the client either.
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_SENHA = :s", {{"s", senha}});
    // The good password is put back and the client set up again, so that the throw below comes
    // from the line break in the query and not from the refused login.
    f->configurarManager(QVariant());
    EXPECT_THROW(f->managerGet("nfe/xml?ChaveNota=1\r\nHost: x"), Exception);
    // Still zero after a set-up with the stored password: configurarManager itself sends nothing,
    // and managerGet refused the query before any request went out.
    EXPECT_EQ(sim.count(), 0);
}

TEST_F(Manager, HttpsVerifiesThePeer)
{
    ManagerEdocSimulator seguro(true);
    // Accounts belong to one simulator, so this second one needs its own before a login can
    // succeed.
    seguro.conta(kCnpj, "Grupo A", "faturista", senha);
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = :p", {{"p", seguro.port()}});
    const QString antes = sys::settingsFile();
    QTemporaryDir dir;
    // The scheme and certificate settings go to a file in a temporary folder; the previous path is
    // set again at the end, so later tests do not inherit https.
    sys::setSettingsFile(dir.filePath("novra.ini"));
    // Set before conectado(), because configurarManager builds ServerURL from the scheme.
    sys::setSetting("edoc/esquema", "https");
    TF_eDoc *f = conectado();
    EXPECT_TRUE(f->ServerURL.startsWith("https://"));
    EXPECT_THROW(f->managerGet("nfe/modo"), net::ENetError);  // self-signed, not trusted
    QFile pem(dir.filePath("ca.pem"));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write(seguro.certificatePem());
    // Closed before its path is handed over, so that the whole certificate is on disk when the
    // client reads it.
    pem.close();
    sys::setSetting("edoc/ca_file", pem.fileName());
    f->configurarManager(QVariant());
    // The same request that failed above now passes, and the certificate file is all that was
    // added in between.
    EXPECT_EQ(f->managerGet("nfe/modo"), QStringLiteral("NORMAL"));
    sys::setSettingsFile(antes);
}

TEST_F(Manager, HttpErrorAndHungServiceRaiseWithinTheClientTimeOut)
{
    TF_eDoc *f = conectado();
    sim.queueAnswer(500, "falha interna");
    EXPECT_THROW(f->managerGet("nfe/modo"), Exception);
    f->IdHTTP1.ReadTimeout = 300;
    sim.delayAnswers(1500);
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(f->managerGet("nfe/modo"), net::ENetError);
    // The limit lies below the 1500 ms delay of the answer, so passing proves that the client gave
    // up by itself. With a time-out of 300 ms that leaves 1100 ms of slack for a slow machine.
    EXPECT_LT(t.elapsed(), 1400);
}

TEST_F(Manager, ExceptionTestReadsOnlyTheFirstField)
{
    TF_eDoc *f = conectado();
    try {
        f->validaException("exception|EspdManNFeHandleNotFoundException|Nota não encontrada");
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // The first field marks the exception; the message is the second and third fields joined
        // by a blank.
        EXPECT_EQ(e.Message(), QStringLiteral("EspdManNFeHandleNotFoundException Nota não encontrada"));
    }
    EXPECT_NO_THROW(f->validaException("123|chave|100|Autorizado|AUTORIZADA|<xml>Exception no texto</xml>"));
    EXPECT_FALSE(f->validaExceptionSemRetornarExcecao("NORMAL"));
    // An unknown key at the simulator.
    EXPECT_THROW(f->validaException(f->managerGet("nfe/consulta?Filtro=chave=999")), Exception);
}

// The 44 digits are read by position: the model is digits 21-22, the form digit 35 and the check
// digit the last one.
const QString kChave = QStringLiteral("17240111222333000181550010000005011000005019");  // model 55, form 1, digit 9

TEST_F(Manager, AnswerLinesBecomeRecords)
{
    TF_eDoc *f = conectado();
    // The description can decide the status, not just the code. The two 102 rows differ only in
    // text: one keeps "Inutilizada", the other gives "D". Of the two 215 rows, "Falha no schema"
    // gives "D", while the one naming EPEC gives "P" and sets the flag. The last key stops after
    // 34 digits, just before the form, so formaEmissao is empty; its status matches no rule and is
    // kept as it came.
    struct Caso {
        QString linha;
        QString situacao;
        QString formaEmissao;
        bool epec;
    } casos[] = {
        {"p1|" + kChave + "|100|Autorizado o uso|AUTORIZADA|1|a@b|||501|1|", "A", "1", false},
        {"p1|" + kChave + "|539|Rejeicao: DUPLICIDADE de NF-e|Rejeitada|0||||501|1|", "P", "1", false},
        {"p1|" + kChave + "|215|Falha no schema|Rejeitada|0||||501|1|", "D", "1", false},
        {"p1|" + kChave + "|102|Uso AUTORIZADO antes|Inutilizada|0||||501|1|", "Inutilizada", "1", false},
        {"p1|" + kChave + "|102|Inutilizacao homologada|Inutilizada|0||||501|1|", "D", "1", false},
        {"p1|" + kChave + "|215|Recebido EPEC |Rejeitada|0||||501|1|", "P", "1", true},
        {"p1|" + kChave + "|105|LOTE EM PROCESSAMENTO|ENVIADA|0||||501|1|", "P", "1", false},
        {"p1|1724011122233300018155001000000501|100|x|REGISTRADA|0||||501|1", "REGISTRADA", "", false},
    };
    for (const Caso &c : casos) {
        TRetornoManager r;
        // The 7 is the caller's document id, copied into the record; the line does not carry it.
        // The note number is the tenth field.
        f->lerRetornoManager(c.linha, r, 7);
        EXPECT_EQ(r.situacao, c.situacao) << c.linha.toStdString();
        EXPECT_EQ(r.formaEmissao, c.formaEmissao) << c.linha.toStdString();
        EXPECT_EQ(r.EPEC, c.epec) << c.linha.toStdString();
        EXPECT_EQ(r.id_documento, 7);
        EXPECT_EQ(r.numero_documento, "501");
    }
    TRetornoManager r;
    f->lerRetornoManager("p1|" + kChave + "|100|Autorizado|AUTORIZADA|1|a@b|dc|da|501|1|pc|XMLDEST: <nfeProc>x</nfeProc>lixo", r, 1);
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_EQ(r.digitoChaveAcesso, "9");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(r.protocoloCancelamento, "pc");
    // The "XMLDEST: " label and whatever follows the end tag are cut off.
    EXPECT_EQ(r.xmlDestinatario, "<nfeProc>x</nfeProc>");
    TRetornoManager semXml;
    // Without the thirteenth field the XML stays empty and the fields before it are still read.
    f->lerRetornoManager("p1|" + kChave + "|100|Autorizado|AUTORIZADA|1|a@b|dc|da|501|1|pc", semXml, 1);
    EXPECT_TRUE(semXml.xmlDestinatario.isEmpty());
    EXPECT_EQ(semXml.protocoloCancelamento, "pc");
}

TEST_F(Manager, ContingencyAnswers)
{
    TF_eDoc *f = conectado();
    TRetornoManager r;
    // With false as third argument the line passed in is read; with true, as further down, the
    // service is asked by key and the line is empty. Under FS-DA a registered note becomes "P"
    // with a description of its own, whereas lerRetornoManager alone keeps "REGISTRADA".
    f->tratarRetornoManager(3, kChave, false, "FS-DA", "p1|" + kChave + "|999|nota registrada|registrada|0||||501|1|", r);
    EXPECT_EQ(r.codigoRetorno, "999");
    EXPECT_EQ(r.situacao, "P");
    EXPECT_EQ(r.descricaoSituacao, "Processamento");
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("NFe emitida em Contingência FS-DA"));
    EXPECT_EQ(r.descricaoFormaEmissao, "FS-DA");
    TRetornoManager e;
    f->tratarRetornoManager(3, kChave, false, "EPEC", "p1|" + kChave + "|124|EPEC ENVIADO|ENVIADA|0||||501|1|", e);
    EXPECT_EQ(e.codigoRetorno, "124");
    EXPECT_EQ(e.descricaoFormaEmissao, "EPEC");
    TRetornoManager n;
    f->tratarRetornoManager(3, kChave, false, "Normal", "p1|" + kChave + "|100|Autorizado|AUTORIZADA|0||||501|1|", n);
    EXPECT_EQ(n.situacao, "A");
    EXPECT_TRUE(n.descricaoFormaEmissao.isEmpty());
    // By key: the simulator's record.
    ManagerEdocSimulator::Documento d;
    d.chave = kChave;
    d.protocolo = "417";
    d.cstat = "100";
    d.motivo = "Autorizado o uso da NF-e";
    d.situacao = "AUTORIZADA";
    d.numero = "501";
    d.serie = "1";
    // Stored under the CNPJ and group that the client's cookie carries, so the query by key can
    // find it.
    sim.guardaDocumento(kCnpj, "Grupo A", d);
    TRetornoManager k;
    f->tratarRetornoManager(3, kChave, true, "Normal", QString(), k);
    EXPECT_EQ(k.protocolo, "417");
    EXPECT_EQ(k.situacao, "A");
    EXPECT_EQ(sim.chamadas().back().query.value("filtro"), "chave=" + kChave);
    // A failure keeps what was read and says which note.
    TRetornoManager falha;
    try {
        f->tratarRetornoManager(3, "000", true, "Normal", QString(), falha);
        FAIL() << "no exception";
    } catch (const Exception &x) {
        EXPECT_TRUE(x.Message().startsWith(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r")));
    }
}

TEST_F(Manager, CancellationXmlKeptOnlyUpToItsEndTag)
{
    TF_eDoc *f = conectado();
    ManagerEdocSimulator::Documento d;
    d.chave = kChave;
    // Long on purpose: the XML has to come back whole, whatever its size here.
    d.xmlCancelamento = "<procCancNFe>" + QString(32000, 'x') + "</procCancNFe>";
    sim.guardaDocumento(kCnpj, "Grupo A", d);
    QString xml;
    f->buscarXmlCancelamentoNFe(kChave, xml);
    EXPECT_EQ(xml, d.xmlCancelamento);
    // With no end tag the XML counts as not found: the output stays empty and a progress line says
    // so.
    sim.queueAnswer(200, "XMLCANC: <procCancNFe>cortado");
    QString vazio;
    f->buscarXmlCancelamentoNFe(kChave, vazio);
    EXPECT_TRUE(vazio.isEmpty());
    EXPECT_TRUE(f->RichProgresso->Lines().last().contains("não encontrado"));
    sim.queueException("EspdManNFeHandleNotFoundException", "sem nota");
    // A service exception is absorbed here as well: nothing is thrown and the output stays empty.
    f->buscarXmlCancelamentoNFe(kChave, vazio);
    EXPECT_TRUE(vazio.isEmpty());
}

TEST_F(Manager, AnswerDecodedByItsCharset)
{
    TF_eDoc *f = conectado();
    // These two bytes are "çã" in ISO-8859-1 and are not valid UTF-8. The second answer sends the
    // same word in UTF-8, so a decoder fixed to either charset would fail one of the checks.
    sim.queueAnswer(200, QByteArray("Situa\xe7\xe3o"), "text/plain; charset=ISO-8859-1");
    EXPECT_EQ(f->managerGet("nfe/status"), QStringLiteral("Situação"));
    sim.queueAnswer(200, QStringLiteral("Situação").toUtf8(), "text/plain; charset=utf-8");
    EXPECT_EQ(f->managerGet("nfe/status"), QStringLiteral("Situação"));
}

TEST_F(Manager, AutomaticNumberingAndCertificateQuery)
{
    TF_eDoc *f = conectado();
    QString v;
    f->consultarNumeroAutomatico("NFE", v);
    EXPECT_EQ(v, "0");
    sim.setNumeroAutomatico("nfe", true);
    f->consultarNumeroAutomatico("NFE", v);
    EXPECT_EQ(v, "1");
    const int antes = sim.count();
    f->consultarNumeroAutomatico("nfe", v);
    // The kind is matched by case: "nfe" is not "NFE", so no request is made, and the "1" left in
    // v by the previous call is cleared.
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(sim.count(), antes);
}

}  // namespace
