// Cargo-insurance endorsement of CT-e against the insurer simulator: the answers by kind and what
// they write to the CT-e's insurance, the trip order's insurance and the MDF-e endorsement lists,
// the pending cancellations, the refusal without the service's mode, and the insurer's wire.
#include "AverbacaoSimulator.h"
#include "CTeFixture.h"
#include "TestSupport.h"
#include "edoc/U_AverbacaoSeguro.h"
#include "db/DatabaseError.h"
#include "sys/Settings.h"

#include <QElapsedTimer>

namespace {

using M = AverbacaoSimulator::Mode;

// Stored in ARQUIVO_CTE and later compared whole with the xmlCTe parameter the simulator received.
// It goes through fromLatin1 on both sides, so keep it plain ASCII.
const char *const kXmlCTe = "<CTe><infCte><ide><serie>1</serie><nCT>1001</nCT></ide><emit><CNPJ>11222333000181</CNPJ></emit></infCte></CTe>";
// The cancellation test expects this text under the same operation and parameter name as an
// endorsement; only the XML sent tells the two apart.
const char *const kXmlCanc = "<procEventoCTe><eventoCTe><infEvento><chCTe>17261211222333000181570010000010011000000007</chCTe>"
                             "<tpEvento>110111</tpEvento></infEvento></eventoCTe></procEventoCTe>";

// Each test gets a new fixture object, so the simulator's call list starts empty and absolute call
// counts hold. Insurers 1 and 2 are present from SetUp; CT-e, trip orders and MDF-e rows are added
// by the test through cteSegurado and pedidoEMdfe.
class AverbacaoSeguro : public CTeFixture {
protected:
    AverbacaoSimulator seg;

    void SetUp() override
    {
        // The rows below are written through the base fixture's host(), so its set-up has to come
        // first.
        CTeFixture::SetUp();
        sys::setSetting("averbacao/endpoint", seg.baseUrl() + "/");
        // These three values must equal the ones in the row of insurer 1 below: the request is
        // built from that row, and the tests compare what arrives with the same user and code.
        seg.setCredentials("atm-user", "s3cr3t-pw", "9876");
        // Insurer 1 uses the web service, resends pending cancellations and has a window of 30
        // days. Insurer 2 has the service switched off and serves as the case where no call may be
        // made.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE, "
                 "BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) VALUES (1, 'ATM Seguros', 1, '9876', 'atm-user', 's3cr3t-pw', 1, 30)",
                 "INSERT INTO NOVRA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE) VALUES (2, 'Seguradora Papel', 0)",
             })
            host(QString::fromUtf8(sql));
    }

    // An authorised CT-e with its XML and cancellation event, insured by the issuer with `seguradora`,
    // in trip order 71 and carried by MDF-e 81 and 82.
    void cteSegurado(int id, int numero, int seguradora = 1, int responsavel = 4, const QString &situacao = "A")
    {
        // The CT-e row has to exist before the UPDATE that follows, which would otherwise match
        // nothing and leave both XML columns empty without an error.
        cte(id, numero, "3.00", situacao);
        host(QStringLiteral("UPDATE NOVRA_FIS.CTE SET ARQUIVO_CTE = :x, XML_CANCELAMENTO = :c WHERE ID_CTE = %1").arg(id),
             {{"x", QString::fromLatin1(kXmlCTe)}, {"c", QString::fromLatin1(kXmlCanc)}});
        // Keys are derived from the CT-e so that several can be inserted in one test: 501 gives
        // 5011 and 502 gives 5021.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA) VALUES (%1, %2, %3, %4)")
                 .arg(id * 10 + 1)
                 .arg(id)
                 .arg(responsavel)
                 .arg(seguradora));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE, ID_VIAGEM_PEDIDO) VALUES (%1, %1, 71)").arg(id));
        // For CT-e 501 the keys are 50181 and 50182, for 502 they are 50281 and 50282. They stay
        // distinct as long as the MDF-e number is below 100.
        for (int m : {81, 82})
            host(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (%1, %2, %3)").arg(id * 100 + m).arg(m).arg(id));
    }
    // Call this once per test, however many CT-e there are, because its keys are fixed. Of the
    // three order rows only the first has both order 71 and insurer 1; the second differs in the
    // insurer and the third in the order, so they show an update that reaches too far.
    void pedidoEMdfe()
    {
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_VIAGEM_PEDIDO, ID_SEGURADORA) VALUES (1, 71, 1)",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_VIAGEM_PEDIDO, ID_SEGURADORA) VALUES (2, 71, 2)",
                 "INSERT INTO NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_VIAGEM_PEDIDO, ID_SEGURADORA) VALUES (3, 72, 1)",
                 "INSERT INTO NOVRA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (811, 81)",
                 "INSERT INTO NOVRA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (821, 82)",
             })
            host(QString::fromUtf8(sql));
    }
    // The column name is pasted into the SQL, so pass literals only. The result is a QVariant so
    // that a caller can tell NULL with isNull(); after toString() NULL and an empty text look the
    // same.
    QVariant seguro(int id, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIS.CTE_SEGURO WHERE ID_CTE = %2").arg(QLatin1String(coluna)).arg(id));
    }
    // Sums up the table in one string, for example "2 811:PROT-1 821:PROT-1". The leading number
    // counts every row, because MAX shows just one number per MDF-e insurance and would hide a
    // duplicate. An insurance without entries reads "811:".
    QString averbacoesMdfe()
    {
        QStringList out;
        const int n = hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO").toInt();
        for (int m : {811, 821})
            out << QStringLiteral("%1:%2").arg(m).arg(hostScalar(QStringLiteral("SELECT MAX(NUMERO_AVERBACAO) FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO "
                                                                              "WHERE ID_MDFE_SEGURO = %1").arg(m)).toString());
        return QString::number(n) + " " + out.join(' ');
    }
    QString texto(TF_eDoc *f) { return log(f).join('\n'); }
    // Text and colour must match on the same line, so the index in log(f) has to be the line index
    // of RichProgresso. A line with the right text in another colour does not end the search.
    bool temLinha(TF_eDoc *f, const QString &linha, const QColor &cor)
    {
        const QStringList l = log(f);
        for (int i = 0; i < l.size(); ++i)
            if (l[i] == linha && f->RichProgresso->LineColor(i) == cor)
                return true;
        return false;
    }
};

TEST_F(AverbacaoSeguro, EndorsedAnswerWritesTheRowTheTripOrderAndTheFirstMdfeLackingTheNumber)
{
    cteSegurado(501, 1001);
    pedidoEMdfe();
    // MDF-e 81 already lists this number: the number goes to 82.
    host("INSERT INTO NOVRA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES (90, 811, 'PROT-1')");
    // Set before the click, since the simulator answers during it. The date is read day first:
    // "10/03/2026" must end up as 10 March, which the DATA_AVERBACAO check below confirms.
    seg.setProtocolo("PROT-1", "10/03/2026", "14:25:30");
    TF_eDoc *f = abaCTe();
    f->btnAverbarSeguroClick(nullptr);

    EXPECT_TRUE(temLinha(f, "Averbação Seguro. CTe 1001 Averbado com Sucesso! Protocolo Averbação: PROT-1", QColor(0, 128, 0))) << texto(f).toStdString();
    EXPECT_EQ(seguro(501, "SITUACAO_AVERBACAO").toString(), "A");
    EXPECT_EQ(seguro(501, "ORIGEM_AVERBACAO").toString(), "A");
    EXPECT_EQ(seguro(501, "NUMERO_AVERBACAO").toString(), "PROT-1");
    EXPECT_TRUE(seguro(501, "XML_RETORNO_AVERBACAO").toString().contains("<AVERBADO>"));
    EXPECT_FALSE(seguro(501, "USUARIO_AVERBACAO").toString().isEmpty());
    EXPECT_EQ(seguro(501, "DATA_AVERBACAO").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(14, 25, 30)));
    // Row 1 matches the order and the insurer and takes the number; rows 2 and 3 each miss one of
    // the two and must stay NULL.
    EXPECT_EQ(hostScalar("SELECT NUMERO_AVERBACAO FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 1").toString(), "PROT-1");
    EXPECT_TRUE(hostScalar("SELECT NUMERO_AVERBACAO FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 2").isNull());
    EXPECT_TRUE(hostScalar("SELECT NUMERO_AVERBACAO FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 3").isNull());
    // Two rows in all: the seeded one under 811 and the new one under 821. A repeated entry under
    // 811 would raise the count to 3 while the rest of the string stayed the same.
    EXPECT_EQ(averbacoesMdfe(), "2 811:PROT-1 821:PROT-1");

    // An ASSERT, because the next line indexes the list and would read past its end if no call had
    // been made.
    ASSERT_EQ(seg.calls().size(), 1u);
    const auto c = seg.calls()[0];
    EXPECT_EQ(c.operation, "averbaCTe20");
    EXPECT_EQ(c.params.value("usuario"), "atm-user");
    EXPECT_EQ(c.params.value("codatm"), "9876");
    EXPECT_EQ(c.params.value("xmlCTe"), QString::fromLatin1(kXmlCTe));
    // The insurer's password never reaches the log.
    EXPECT_FALSE(texto(f).contains("s3cr3t-pw"));
}

TEST_F(AverbacaoSeguro, AnswersByKind)
{
    // One row of the table below: the simulator's mode and the insurance set-up going in, then the
    // state expected after one click.
    struct Caso {
        const char *nome;
        M modo;
        // Insurer 2 has no web service. Responsible party 4 is the issuer; with 0 the insurance
        // belongs to someone else, and nothing may be sent.
        int seguradora, responsavel;
        const char *situacao;  // of the insurance row afterwards
        // Compared after toString(), so "" is met by NULL as well as by an empty text.
        const char *numero;
        const char *linha;  // the result line, empty for none
        bool vermelho;
        size_t chamadas;
    };
    const Caso casos[] = {
        {"erro", M::Erro, 1, 4, "P", "", "Averbação Seguro. CTe 1001. Erro: 900 | Valor da carga acima do limite da apólice", true, 1},
        // Code "001" is logged in red with the answer's number and leaves the insurance row untouched.
        {"já averbado", M::ErroJaAverbado, 1, 4, "", "", "Averbação Seguro. CTe 1001. Erro: 001 | Documento já averbado", true, 1},
        // The insurer's test mode is recorded as endorsed, with its number on the trip order and
        // the MDF-e, and logged as a real endorsement.
        {"modo de teste", M::Teste, 1, 4, "A", "PROT-1", "Averbação Seguro. CTe 1001 Averbado com Sucesso! Protocolo Averbação: PROT-1", false, 1},
        {"sem web service", M::Averbado, 2, 4, "", "", "", false, 0},
        {"seguro do remetente", M::Averbado, 1, 0, "", "", "", false, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Every case inserts the same keys again, such as 501, 5011 and 50181, so the rows of the
        // case before have to go first.
        host("DELETE FROM NOVRA_FIS.CTE");
        host("DELETE FROM NOVRA_FIS.CTE_SEGURO");
        host("DELETE FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO");
        host("DELETE FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO");
        host("DELETE FROM NOVRA_FIS.MDFE_DOCUMENTO");
        host("DELETE FROM NOVRA_FIS.MDFE_SEGURO");
        host("DELETE FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO");
        host("DELETE FROM NOVRA_FIS.CTE_VEICULO");
        host("DELETE FROM NOVRA.CLAUSULA_IN");
        cteSegurado(501, 1001, k.seguradora, k.responsavel);
        pedidoEMdfe();
        seg.setMode(k.modo);
        seg.setProtocolo("PROT-1", "10/03/2026", "14:25:30");
        // One simulator serves the whole loop and its call list keeps growing, so each case counts
        // only the calls added after this point.
        const size_t antes = seg.calls().size();
        // A new form starts with an empty log; lines left from the case before could satisfy
        // temLinha or break the check for no line. The global pointer is cleared so that nothing
        // uses the deleted form.
        delete F_eDoc;
        F_eDoc = nullptr;
        TF_eDoc *f = abaCTe();
        f->btnAverbarSeguroClick(nullptr);
        EXPECT_EQ(seg.calls().size() - antes, k.chamadas);
        EXPECT_EQ(seguro(501, "SITUACAO_AVERBACAO").toString(), k.situacao);
        EXPECT_EQ(seguro(501, "NUMERO_AVERBACAO").toString(), k.numero);
        // Taken from the expected row and not from the simulator's mode, so the insurer's test
        // mode counts as endorsed here too.
        const bool averbado = QString(k.situacao) == "A";
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE NUMERO_AVERBACAO IS NOT NULL").toInt(), averbado ? 1 : 0);
        // One and not two, although the CT-e travels in MDF-e 81 and 82: a number is added to a
        // single MDF-e insurance per endorsement.
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO").toInt(), averbado ? 1 : 0);
        // Looks at the first character: an empty expected line means the log must hold no result
        // line for a CT-e at all.
        if (*k.linha)
            EXPECT_TRUE(temLinha(f, k.linha, k.vermelho ? clr::clRed : QColor(0, 128, 0))) << texto(f).toStdString();
        else
            EXPECT_FALSE(texto(f).contains("Averbação Seguro. CTe")) << texto(f).toStdString();
    }
}

TEST_F(AverbacaoSeguro, CancellationSendsTheEventAndRemovesTheMdfeEntry)
{
    cteSegurado(501, 1001, 1, 4, "C");
    cteSegurado(502, 1002, 1, 4, "C");
    // Has to follow cteSegurado, which puts each CT-e into both MDF-e. From here on 501 has MDF-e
    // links and 502 has none.
    host("DELETE FROM NOVRA_FIS.MDFE_DOCUMENTO WHERE ID_CTE = 502");
    pedidoEMdfe();
    // Without a WHERE on purpose: both CT-e become endorsed under the same number, so each has
    // something to cancel.
    host("UPDATE NOVRA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'A', NUMERO_AVERBACAO = 'PROT-1'");
    host("INSERT INTO NOVRA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES (90, 811, 'PROT-1')");
    // A second entry under the same MDF-e insurance but with another number. It shows that the
    // removal goes by the number and does not empty the whole list.
    host("INSERT INTO NOVRA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES (91, 811, 'OUTRO')");
    seg.setProtocolo("PROT-1", "", "");
    TF_eDoc *f = abaCTe();
    // Five seconds of slack, since the stored time may lack fractions of a second or come from a
    // clock slightly behind this one.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
    f->btnAverbarSeguroClick(nullptr);

    EXPECT_TRUE(temLinha(f, "Averbação Seguro. CTe 1001 Cancelamento Averbação com Sucesso! Protocolo Averbação: PROT-1", QColor(0, 128, 0)))
        << texto(f).toStdString();
    for (int id : {501, 502}) {
        EXPECT_EQ(seguro(id, "SITUACAO_AVERBACAO").toString(), "C");
        EXPECT_TRUE(seguro(id, "XML_RETORNO_CANCELAMENTO").toString().contains("<AVERBADO>"));
        EXPECT_FALSE(seguro(id, "USUARIO_CANCELAMENTO").toString().isEmpty());
        // No date in the answer: the server's.
        EXPECT_GE(seguro(id, "DATA_CANCELAMENTO").toDateTime(), antes);
    }
    // The entry of 501 is gone; 502 is in no MDF-e and changed only its row.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO").toInt(), 1);
    // The count above is 1, so this unfiltered query has a single row to return, and it must be
    // the entry that was not cancelled.
    EXPECT_EQ(hostScalar("SELECT NUMERO_AVERBACAO FROM NOVRA_FIS.MDFE_SEGURO_AVERBACAO").toString(), "OUTRO");
    // At least two calls, one for each cancelled CT-e; the checks below need only the first.
    ASSERT_GE(seg.calls().size(), 2u);
    EXPECT_EQ(seg.calls()[0].operation, "averbaCTe20");
    EXPECT_EQ(seg.calls()[0].params.value("xmlCTe"), QString::fromLatin1(kXmlCanc));
}

TEST_F(AverbacaoSeguro, PendingCancellationsAreRetriedWithinTheInsurersDaysEvenWithoutSelection)
{
    cteSegurado(501, 1001, 1, 4, "C");
    cteSegurado(502, 1002, 1, 4, "C");
    cteSegurado(503, 1003, 1, 4, "C");
    // Makes all three look pending with an answer on file. The later updates then take one
    // condition away from 502 and one from 503, leaving 501 as the one that qualifies.
    host("UPDATE NOVRA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P', XML_RETORNO_AVERBACAO = '<Resposta/>'");
    // The edge of the insurer's 30 days: an issue date 30 days back is still sent, 31 days back is
    // not. TRUNC drops the time of day, so the result does not depend on when the test runs.
    host("UPDATE NOVRA_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) - 30 WHERE ID_CTE = 501");
    host("UPDATE NOVRA_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) - 31 WHERE ID_CTE = 502");
    // Without an endorsement answer nothing was ever endorsed: nothing to cancel.
    host("UPDATE NOVRA_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) WHERE ID_CTE = 503");
    // Must come after the update of all rows above, which would fill this column again.
    host("UPDATE NOVRA_FIS.CTE_SEGURO SET XML_RETORNO_AVERBACAO = NULL WHERE ID_CTE = 503");
    TF_eDoc *f = abaCTe();
    // Unticks every CT-e in the grid, so whatever is sent comes from the pending list and not from
    // the user's selection.
    for (f->Q_Cte->First(); !f->Q_Cte->Eof(); f->Q_Cte->Next()) {
        f->Q_Cte->Edit();
        f->Q_Cte->FieldByName("SEL")->SetAsInteger(0);
        f->Q_Cte->Post();
    }
    f->btnAverbarSeguroClick(nullptr);
    EXPECT_EQ(seguro(501, "SITUACAO_AVERBACAO").toString(), "C");
    EXPECT_EQ(seguro(502, "SITUACAO_AVERBACAO").toString(), "P");
    EXPECT_EQ(seguro(503, "SITUACAO_AVERBACAO").toString(), "P");
    EXPECT_EQ(seg.calls().size(), 1u);
    // The pending list is the selection afterwards.
    ASSERT_EQ(f->Q_CTeSelecionado->RecordCount(), 1);
    // The button leaves Q_CTeSelecionado on the pending CT-e it worked through, so code reading
    // that dataset after a click does not find the ticked rows.
    EXPECT_EQ(f->Q_CTeSelecionado->FieldByName("ID_CTE")->AsInteger(), 501);
}

TEST_F(AverbacaoSeguro, WithoutTheServiceModeTheButtonRefuses)
{
    cteSegurado(501, 1001);
    TF_eDoc *f = abaCTe();
    // Set after the form is built and just before the click, so the refusal is seen to come from
    // the flag's value at the time of the click.
    f->FSemControle = true;
    f->btnAverbarSeguroClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), "Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle.");
    // The refusal comes before any work: no request went out, and the insurance row checked next
    // was not touched.
    EXPECT_TRUE(seg.calls().empty());
    EXPECT_TRUE(seguro(501, "SITUACAO_AVERBACAO").isNull());
}

TEST_F(AverbacaoSeguro, TransportFailuresAreLoggedInRed)
{
    // An HTTP error status and a reply that is not XML fail at different steps, the transfer and
    // the reading, yet must leave the same trace.
    for (M m : {M::Http500, M::NaoXml}) {
        host("DELETE FROM NOVRA_FIS.CTE");
        host("DELETE FROM NOVRA_FIS.CTE_SEGURO");
        host("DELETE FROM NOVRA_FIS.CTE_VIAGEM_PEDIDO");
        host("DELETE FROM NOVRA_FIS.MDFE_DOCUMENTO");
        host("DELETE FROM NOVRA_FIS.CTE_VEICULO");
        host("DELETE FROM NOVRA.CLAUSULA_IN");
        cteSegurado(501, 1001);
        seg.setMode(m);
        delete F_eDoc;
        F_eDoc = nullptr;
        TF_eDoc *f = abaCTe();
        f->btnAverbarSeguroClick(nullptr);
        // Guards the next line, where an empty log would give index -1.
        ASSERT_GE(log(f).size(), 1) << texto(f).toStdString();
        // Checks the last line by position and colour only, as the wording differs between the two
        // failures.
        EXPECT_EQ(f->RichProgresso->LineColor(log(f).size() - 1), clr::clRed) << texto(f).toStdString();
        // Still NULL, unlike an error answered by the insurer, which sets "P" in AnswersByKind. A
        // failed transfer says nothing about the document.
        EXPECT_TRUE(seguro(501, "SITUACAO_AVERBACAO").isNull());
    }
}

// The insurer answers a few lines: an answer over the installation's bound (1 MB unless set) is
// refused as it arrives, before it is held or read, and the CT-e's insurance stays as it was.
TEST_F(AverbacaoSeguro, AnAnswerOverItsBoundIsRefusedUnread)
{
    cteSegurado(501, 1001);
    seg.setMode(M::Erro);
    // The long text sits in the error's description, so the reply is well formed and fails on its
    // size alone: 28 MB against a bound of 1024 KB.
    seg.setErro("900", QString(28 * 1024 * 1024, QLatin1Char('x')));
    // A try block instead of EXPECT_THROW, because the message is checked too: it differs from the
    // reader's own size message further down. ADD_FAILURE reports the case where nothing was
    // thrown.
    try {
        AverbaSeguroCTe(false, 501);
        ADD_FAILURE() << "accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A resposta do servidor passa do limite de 1024 KB e foi recusada."));
    }
    // The request did reach the insurer once; what is refused is the answer, and no second attempt
    // is made.
    EXPECT_EQ(seg.calls().size(), 1u);
    EXPECT_TRUE(seguro(501, "SITUACAO_AVERBACAO").isNull());

    // The reader bounds a text it is handed the same way; the installation may raise the bound.
    const QString resposta = QStringLiteral("<Resposta><ERRO><NUMDOC>7</NUMDOC><ERRODETALHE><CODIGO>900</CODIGO><DESCCOMPLETA>")
                             + QString(1024 * 1024, QLatin1Char('x')) + QStringLiteral("</DESCCOMPLETA></ERRODETALHE></ERRO></Resposta>");
    try {
        LeRetornoAverbacao(resposta);
        ADD_FAILURE() << "accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Retorno da averbação inválido: maior que o limite de 1024 KB"));
    }
    // The text refused just above, 1 MB of filler plus its tags, now fits under 2048 KB. The new
    // bound applies to the next call without any restart.
    sys::setSetting("averbacao/tamanho_maximo_retorno_kb", 2048);
    EXPECT_EQ(LeRetornoAverbacao(resposta).NumDoc, QStringLiteral("7"));
    // 1536 KB lies between the default and the raised bound, so this answer passes only if the
    // receiving side follows the setting as the reader does.
    seg.setErro("900", QString(1536 * 1024, QLatin1Char('x')));
    EXPECT_EQ(AverbaSeguroCTe(false, 501).CodigoErro, QStringLiteral("900"));
}

TEST_F(AverbacaoSeguro, SettingsQueryReplyReaderAndTheRequestEnvelope)
{
    cteSegurado(501, 1001);
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE = 501");
    // With TIPO_CTE 1 the query finds nothing to send and reports -1; with 0 the same CT-e gives 1
    // below.
    EXPECT_EQ(BuscaDadosEnvioAverbacao(501).retorno, -1);
    host("UPDATE NOVRA_FIS.CTE SET TIPO_CTE = 0 WHERE ID_CTE = 501");
    host("UPDATE NOVRA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C'");
    // A cancelled insurance row ends the call before the network. The count of one call asserted
    // near the end of this test covers this line too.
    EXPECT_EQ(AverbaSeguroCTe(false, 501).tipoRetorno, TTipoRetorno::trNaoPossuiSeguradora);
    host("UPDATE NOVRA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = NULL");
    const TEnvioAverbacao e = BuscaDadosEnvioAverbacao(501);
    EXPECT_EQ(e.retorno, 1);
    EXPECT_EQ(e.usuario, "atm-user");
    EXPECT_EQ(e.codAtm, "9876");
    EXPECT_EQ(e.xmlCte, QString::fromLatin1(kXmlCTe));
    EXPECT_EQ(e.xmlCteCancel, QString::fromLatin1(kXmlCanc));

    // The protocol here is nested inside the error detail, and the reader must still return its
    // number, date and time. Date and time come back as the raw text; they are not converted.
    const TXMLAverbacao j = LeRetornoAverbacao(
        "<Resposta><ERRO><NUMDOC>1001</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Documento já averbado</DESCCOMPLETA>"
        "<PROTOCOLO><DATA>01/02/2026</DATA><HORA>08:00:00</HORA><PROTOCOLONUMERO>ANTIGO-9</PROTOCOLONUMERO></PROTOCOLO></ERRODETALHE></ERRO></Resposta>");
    // The workspace reads "001" as an error it only logs: the reader's meaning of the code holds.
    EXPECT_EQ(j.tipoRetorno, TTipoRetorno::trErroAverbacao);
    EXPECT_EQ(j.CodigoErro, "001");
    EXPECT_EQ(j.ProtocoloAverbacao, "ANTIGO-9");
    EXPECT_EQ(j.DataAverbacao, "01/02/2026");
    EXPECT_EQ(j.HoraAverbacao, "08:00:00");
    // A reply without any protocol is accepted, and its kind follows from the TESTE element alone.
    EXPECT_EQ(LeRetornoAverbacao("<Resposta><TESTE><NUMDOC>7</NUMDOC></TESTE></Resposta>").tipoRetorno, TTipoRetorno::trTeste);
    EXPECT_THROW(LeRetornoAverbacao("não é xml"), Exception);
    // A reply nested without end is refused in one pass, as deep SOAP answers are, before a tree is
    // built of it; one within the bound still reads.
    for (const int levels : {32000, 65}) {
        // 32000 levels shows that depth costs neither stack nor time; 65 lies just past the bound.
        // With Resposta and AVERBADO around them, 65 inner elements nest 67 deep and are refused,
        // while the 60 further down nest 62 deep and are read.
        SCOPED_TRACE(levels);
        const QString fundo = QStringLiteral("<Resposta><AVERBADO>") + QStringLiteral("<a>").repeated(levels) + QStringLiteral("</a>").repeated(levels)
                              + QStringLiteral("</AVERBADO></Resposta>");
        QElapsedTimer t;
        t.start();
        try {
            LeRetornoAverbacao(fundo);
            ADD_FAILURE() << "accepted";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("aninhados"))) << e.Message().toStdString();
        }
        // The time limit would expose a reader whose work grows much faster than the length of the
        // text.
        EXPECT_LT(t.elapsed(), 1000);
    }
    const QString raso = QStringLiteral("<Resposta><AVERBADO><NUMDOC>8</NUMDOC>") + QStringLiteral("<a>").repeated(60) + QStringLiteral("</a>").repeated(60)
                         + QStringLiteral("</AVERBADO></Resposta>");
    EXPECT_EQ(LeRetornoAverbacao(raso).NumDoc, QStringLiteral("8"));

    AverbaSeguroCTe(false, 501);
    // The first request of this test, since everything before it only read settings, stopped early
    // or parsed given text.
    ASSERT_EQ(seg.calls().size(), 1u);
    const auto c = seg.calls()[0];
    // The SOAPAction header may carry its value in quotes, so they are removed before comparing.
    EXPECT_EQ(QString(c.soapAction).remove('"'), "urn:ATMWebSvr#averbaCTe20");
    EXPECT_TRUE(c.contentType.toLower().contains("iso-8859-1")) << c.contentType.toStdString();
    // The body is decoded as Latin-1 to agree with the charset declared in the header; decoding it
    // as UTF-8 would spoil accented letters.
    EXPECT_EQ(QString::fromLatin1(c.body), golden("averbaCTe20.xml", QString::fromLatin1(c.body)));

    // No address set: nothing is built in.
    sys::setSetting("averbacao/endpoint", "");
    EXPECT_THROW(AverbaSeguroCTe(false, 501), Exception);
}

}  // namespace
