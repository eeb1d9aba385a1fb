// "Cancela" against the simulated service: NF-e, NFS-e and CT-e cancelled one by one, the
// database's cancellation committed only when the service cancelled the document; the facade's
// checks, the dialog, the cancellation records and the CT-e setters and entry points.
#include "AverbacaoGravada.h"
#include "EdocFixture.h"

#include <functional>

#include "db/Database.h"
#include "edoc/U_eDocCancelamento.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/DataModule_Library.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

namespace {

// Fixture for all cancellation tests. A document lives in two places that are set up separately:
// the database, written through host and read through hostScalar, and the simulated service,
// reached through sim. A test makes the two agree or differ, queues the answers for message boxes
// (dialogs) and forms (modal), runs the code, then checks both places again. CancelamentoCTe and
// CancelamentoTransferencia build on it.
class Cancelamento : public EdocFixture {
protected:
    // Gives the same key for the same number and model, so a test can rebuild it in its assertions
    // instead of keeping it. The number is padded with zeros to nine digits: 700 goes in as
    // 000000700. CT-e tests pass "57", so an NF-e and a CT-e with the same number do not share a
    // key.
    static QString chave(int numero, const char *modelo = "55")
    {
        return QStringLiteral("17261211222333000181%1001%2%3").arg(QLatin1String(modelo)).arg(numero, 9, 10, QLatin1Char('0')).arg(QStringLiteral("1000000177"));
    }

    void SetUp() override
    {
        EdocFixture::SetUp();
        // The CT-e cancellation sends the state's time zone; CodesTheServiceAnswers expects this
        // value back as "fuso=-03:00".
        host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('TO', 'Tocantins', '-03:00')");
    }

    // An authorised note the service holds as authorised.
    void autorizada(int id, int numero, int romaneio = 100)
    {
        // The row has to exist before the UPDATE below can give it its key and issue date. The
        // service's copy gets the same key and number, so database and service start out in
        // agreement and a test changes just the side it is about.
        nota(id, numero, QStringLiteral("A"), 1, romaneio);
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1', DATA_EMISSAO = SYSDATE WHERE ID_NOTA_FISCAL = %2").arg(chave(numero)).arg(id));
        guarda(chave(numero), QString::number(numero), QStringLiteral("1"));
    }

    // Puts an authorised document into the simulator under company, group and key. Calling it
    // again with the same key sets the document back to authorised, which RefusalsOfOneNote needs
    // after a case that really cancelled it.
    void guarda(const QString &k, const QString &numero, const QString &serie)
    {
        ManagerEdocSimulator::Documento d;
        d.chave = k;
        d.situacao = QStringLiteral("AUTORIZADA");
        d.numero = numero;
        d.serie = serie;
        d.protocolo = QStringLiteral("317000000000001");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }

    // The load-list tab connected, every note ticked.
    TF_eDoc *aba()
    {
        // Notes that are to be cancelled must be inserted before this call, because the ticks are
        // set on the list as it stands now. A test that changes the data afterwards ticks the list
        // again itself.
        TF_eDoc *f = pronto();
        f->b_SelecionarTodosClick(nullptr);
        return f;
    }

    // The dialog's answer: the justification typed and "&OK", or "&Sair".
    void dialogo(const QString &justificativa, bool confirma = true)
    {
        // The handler runs later, when the code under test opens the dialog, so it captures by
        // value: the justification is copied and outlives this call.
        modal->expect([=](TForm *form) {
            auto *d = qobject_cast<TF_eDocCancelamento *>(form);
            EXPECT_NE(d, nullptr);
            // EXPECT_NE records the failure but does not stop the handler, so a form of another
            // type has to be left here before the pointer is used.
            if (!d)
                return mrCancel;
            d->MemoJustificativaCancelamento->SetText(justificativa);
            if (confirma)
                d->SpeedButton3->Click();
            else
                d->B_Sair->Click();
            // mrNone adds no answer of its own: the button clicked above decides how the dialog
            // ends, which is why the same return value serves both "&OK" and "&Sair".
            return mrNone;
        });
    }

    QString situacao(int id) { return hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(); }
    // Tells a commit from a rollback: 1 after a cancellation that was kept, 0 after one that was
    // undone or not begun. A 2 would show that the database's cancellation ran twice for the note.
    int registros(int id)
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO WHERE ID_NOTA_FISCAL = %1").arg(id)).toInt();
    }
    // Counts the calls the simulator received for one kind of document and one operation, ignoring
    // case in the operation's name. A result of 0 proves that a refusal was made before anything
    // was sent.
    int chamadas(const QString &kind, const QString &operacao)
    {
        int n = 0;
        for (const auto &c : sim.chamadas())
            n += c.kind == kind && c.operation.compare(operacao, Qt::CaseInsensitive) == 0;
        return n;
    }
    // Runs through the whole list without stopping, so the last match wins; tests that cancel
    // several times in a loop see the call of the current pass. Without a match it returns a
    // default object, whose empty values make the callers' checks fail.
    ManagerEdocSimulator::Chamada ultimaCancela(const QString &kind)
    {
        ManagerEdocSimulator::Chamada ultima;
        for (const auto &c : sim.chamadas())
            if (c.kind == kind && c.operation == QLatin1String("cancela"))
                ultima = c;
        return ultima;
    }
    QString log(TF_eDoc *f) { return f->RichProgresso->Lines().join(QLatin1Char('\n')); }
    // Looks at the application's own database connection. Every path, whether it commits, rolls
    // back or refuses, should leave it without an open transaction, or the next operation would
    // join the old one.
    bool emTransacao() { return DataModule_Library->Database1->InTransaction(); }
    // Reads the replication mode from the database package. The tests expect 0 after a
    // cancellation, after a denial and after a failing update, so a setter that switches it on
    // must also switch it back on its error path.
    int replicacao() { return hostScalar("SELECT NOVRA.PKG_RPL.REPLICATION_MODE FROM DUAL").toInt(); }
};

// The double space, the accents and the colon are there to be preserved: trimming, collapsing
// spaces or a wrong conversion between service, database and screen would change the text and fail
// the comparison. It is stored as UTF-8, so each use goes through QString::fromUtf8. It is also
// long enough to pass the dialog's length check.
const char *const kJustificativa = "Cliente desistiu  da compra: pedido em duplicidade, não é mais necessário ação";

// The full successful path from the button to the stored record. Later tests change one condition
// at a time and check how the outcome moves away from this one.
TEST_F(Cancelamento, ConfirmedAndCancelledAtTheServiceIsCommittedOnce)
{
    autorizada(1, 700);
    // A supplier-payment sale: its billing is cancelled at that service too.
    host("UPDATE NOVRA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'TX-1' WHERE SEQUENCIAL_PEDIDO = 1");
    TF_eDoc *f = aba();
    // Both answers are queued before the click, because btnCancelaClick runs through the question
    // and the dialog before it returns. The question takes IDYES from dialogs, the form takes its
    // handler from modal.
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    f->btnCancelaClick(nullptr);

    EXPECT_EQ(situacao(1), "C") << log(f).toStdString();
    // The simulator creates protocol, date and XML while it cancels, so the expected values are
    // read from its copy after the click and not written into the test.
    const auto d = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(700));
    EXPECT_EQ(hostScalar("SELECT PROTOCOLO_CANCELAMENTO || '|' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM NOVRA_NFE.NOTA_FISCAL "
                         "WHERE ID_NOTA_FISCAL = 1")
                  .toString(),
              d.protocoloCancelamento + "|" + d.dtCancelamento);
    EXPECT_EQ(hostScalar("SELECT XML_CANCELAMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), d.xmlCancelamento);
    EXPECT_TRUE(d.xmlCancelamento.startsWith("<procCancNFe>"));
    // The checks from here on look at what a commit must leave behind: a single record,
    // replication mode off and no open transaction.
    EXPECT_EQ(registros(1), 1);  // the database's cancellation ran once
    EXPECT_EQ(replicacao(), 0);
    EXPECT_FALSE(emTransacao());
    EXPECT_FALSE(hostScalar("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").isNull());
    // The justification reaches the service as typed, and the record keeps it with the user.
    const auto c = ultimaCancela("nfe");
    EXPECT_TRUE(c.valores.contains(QStringLiteral("Justificativa=") + QString::fromUtf8(kJustificativa))) << c.valores.join(" / ").toStdString();
    EXPECT_TRUE(c.valores.contains(QStringLiteral("ChaveNota=") + chave(700)));
    EXPECT_TRUE(c.valores.contains(QStringLiteral("CNPJ=") + QString::fromLatin1(kCnpj)));
    // In Oracle a null joined with || adds nothing to the text, so NVL turns the two empty
    // references into visible words. The motive is D because dialogo clicks neither radio button
    // and the dialog's initial choice is kept.
    EXPECT_EQ(hostScalar("SELECT JUSTIFICATIVA || '|' || MOTIVO_CANCELAMENTO || '|' || USUARIO || '|' || NVL(TO_CHAR(ID_RECEPCAO_FISICA), 'nula') || '|' || "
                         "NVL(TO_CHAR(SEQUENCIA_PEDIDO_DESTINO), 'nulo') FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO")
                  .toString(),
              QString::fromUtf8(kJustificativa) + "|D|FATURISTA|nula|nulo");
    EXPECT_TRUE(log(f).contains("Evento registrado e vinculado a NF-e"));
    // Only on the NF-e tab does the cancellation group show.
    EXPECT_FALSE(f->GroupCancelamento->isVisibleTo(f));
    EXPECT_TRUE(f->btnCancela->isEnabled());
}

TEST_F(Cancelamento, TheAuthorityRefusesByWhatItHolds)
{
    // Three notes the database holds authorised; the service holds one rejected (never
    // authorised), one denied and one already cancelled. Each refusal comes from that state
    // alone; the note's fate is the consultation's: the first two stay in processing with the
    // database's cancellation undone, the third is stored cancelled as the authority has it.
    struct Caso {
        // naAutoridade is the state given to the service's copy; situacao and registros are what
        // the database should hold after the click. The two states differ in the first two cases
        // because a refusal leaves the note in processing rather than copying the service's state.
        int id, numero;
        const char *naAutoridade, *mensagem, *situacao;
        int registros;
    } casos[] = {
        {1, 700, "REJEITADA", "Rejeição: NF-e não consta na base de dados da SEFAZ", "P", 0},
        {2, 701, "DENEGADA", "Rejeição: O evento exige uma NF-e autorizada", "P", 0},
        {3, 702, "CANCELADA", "Rejeição: Duplicidade de Evento", "C", 1},
    };
    for (const Caso &c : casos) {
        // Just the service's copy is altered. The database still says authorised, so the facade's
        // own checks let all three notes pass and the refusal has to come from the service.
        autorizada(c.id, c.numero, 100);
        ManagerEdocSimulator::Documento d = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(c.numero));
        d.situacao = QString::fromLatin1(c.naAutoridade);
        // A cancelled document needs its protocol and date, since these are the values the third
        // note must take over. The other two states carry neither, and note 1 is checked below for
        // an empty cancellation date.
        if (d.situacao == QLatin1String("CANCELADA"))
            d.protocoloCancelamento = QStringLiteral("917000000000009"), d.dtCancelamento = QStringLiteral("16/12/2026 17:20:00");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }
    TF_eDoc *f = aba();
    // One question and one dialog serve the whole selection. The refusal of the first note must
    // therefore not stop the loop, or the messages of the other two would be missing below.
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    f->btnCancelaClick(nullptr);
    const QStringList linhas = f->RichProgresso->Lines();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.naAutoridade);
        EXPECT_EQ(situacao(c.id), c.situacao) << log(f).toStdString();
        EXPECT_EQ(registros(c.id), c.registros);
        // An empty green line, then the service's message in green.
        const int i = int(linhas.indexOf(QString::fromUtf8(c.mensagem)));
        // indexOf gives -1 for a missing message and 0 for one without a line before it. Both have
        // to stop the test here, because the next check reads line i - 1.
        ASSERT_GT(i, 0) << log(f).toStdString();
        EXPECT_EQ(linhas.at(i - 1), QString());
        EXPECT_EQ(f->RichProgresso->LineColor(i), QColor(0, 128, 0));
    }
    EXPECT_TRUE(hostScalar("SELECT DATA_CANCELAMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").isNull());
    EXPECT_EQ(hostScalar("SELECT PROTOCOLO_CANCELAMENTO || '|' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM NOVRA_NFE.NOTA_FISCAL "
                         "WHERE ID_NOTA_FISCAL = 3")
                  .toString(),
              "917000000000009|16/12/2026 17:20:00");
    EXPECT_FALSE(emTransacao());
    // The authority's own state, unchanged by the refusals.
    EXPECT_EQ(sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(701)).situacao, "DENEGADA");
}

// Reaches the stored cancellation without the dialog and without a new request to cancel:
// resolverUmaNFe finds the service's state and writes protocol, date, XML and the cancellation
// record from it.
TEST_F(Cancelamento, ResolveStoresACancellationTheServiceMadeAfterAll)
{
    // Left in processing by a cancellation the service answered late; "Resolve" finds it cancelled.
    autorizada(1, 700);
    // The database says in processing while the service already holds the document as cancelled,
    // with its own protocol, date and XML. Those exact values have to appear in the note.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
    ManagerEdocSimulator::Documento d = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(700));
    d.situacao = QStringLiteral("CANCELADA");
    d.dtCancelamento = QStringLiteral("16/12/2026 17:20:00");
    d.protocoloCancelamento = QStringLiteral("917000000000002");
    d.xmlCancelamento = QStringLiteral("<procCancNFe><nProt>917000000000002</nProt></procCancNFe>");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    TF_eDoc *f = aba();
    f->resolverUmaNFe(1, chave(700));
    // Four columns are joined into one text so that a single comparison covers them all; on a
    // mismatch the failure shows which part differs.
    EXPECT_EQ(hostScalar("SELECT SITUACAO || '|' || PROTOCOLO_CANCELAMENTO || '|' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') || '|' || "
                         "XML_CANCELAMENTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1")
                  .toString(),
              "C|917000000000002|16/12/2026 17:20:00|" + d.xmlCancelamento)
        << log(f).toStdString();
    EXPECT_EQ(registros(1), 1);
    EXPECT_EQ(replicacao(), 0);
    EXPECT_FALSE(emTransacao());
}

TEST_F(Cancelamento, ServiceExceptionShowsTheBoxOfTheCompanyAndRollsBack)
{
    // Both passes use note 1 with the same failure at the service. What changes is the company's
    // parameter, so any difference in the box comes from it.
    for (int usaNFe : {1, 0}) {
        SCOPED_TRACE(usaNFe);
        // The note and its outgoing record are removed first because each pass inserts them again
        // under the same ids.
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        autorizada(1, 700);
        TF_eDoc *f = aba();
        sim.queueException(QStringLiteral("EspdManCancelException"), QStringLiteral("Prazo de cancelamento superior ao previsto"));
        // Stands in for the dialog: justification, motive D, zeros for the values not given, and
        // true as the user's confirmation. Without that last value cancelarNFe leaves the note
        // alone, as the end of RefusalsOfOneNote shows.
        f->dadosCancelamento(QString::fromUtf8(kJustificativa), QStringLiteral("D"), 0, 0, 0, true);
        // The error box follows the company's use of electronic notes.
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = %1").arg(usaNFe));
        // The parameter was changed after the form had been prepared. Closing the query drops the
        // rows it may already hold, so the next use reads the new value.
        f->Q_ParametrosVendas->Close();
        dialogs->shown.clear();
        try {
            // Called directly, cancelarNFe shows its box and passes the exception on. The button's
            // handler catches it and writes it to the progress field, which
            // FacadeLogsTheExceptionInRed covers.
            f->cancelarNFe(chave(700), 1);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Prazo de cancelamento superior ao previsto"));
        }
        ASSERT_FALSE(dialogs->shown.empty());
        const QString caixa = dialogs->shown.back().text;
        // With electronic notes in use the box sends the user to the progress field, so its text
        // is fixed and can be compared in full. Otherwise the box carries the error itself after
        // the introduction, and just the beginning is compared.
        if (usaNFe)
            EXPECT_EQ(caixa, "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !");
        else
            EXPECT_TRUE(caixa.startsWith("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\rEspdManCancelException"))
                << caixa.toStdString();
        // The note does not go back to authorised. The record of the cancellation is undone, but
        // the note stays in processing, since after an exception nobody knows whether the service
        // cancelled it; "Resolve" can settle that later.
        EXPECT_EQ(situacao(1), "P");
        EXPECT_EQ(registros(1), 0);
        EXPECT_FALSE(emTransacao());
        // The global pointer is cleared together with the form, so the next pass builds a fresh
        // workspace and nothing is left pointing at the deleted one.
        delete F_eDoc;
        F_eDoc = nullptr;
    }
}

// Same failure as in the test before, but through the button: the click returns normally, the
// exception's class and message stand as one line in the progress field, and the button can be
// used again.
TEST_F(Cancelamento, FacadeLogsTheExceptionInRed)
{
    autorizada(1, 700);
    TF_eDoc *f = aba();
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    // The status is not asked while the buttons are off: the cancellation gets the exception.
    sim.queueException(QStringLiteral("EspdManCancelException"), QStringLiteral("Falha no serviço"));
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(situacao(1), "P");
    EXPECT_TRUE(f->RichProgresso->Lines().contains("EspdManCancelException Falha no serviço")) << log(f).toStdString();
    EXPECT_TRUE(f->btnCancela->isEnabled());
}

// The first question is answered with yes and the text is typed, so the test shows that "&Sair"
// alone is enough to stop: the note stays authorised, nothing is sent and no record is written.
TEST_F(Cancelamento, LeavingTheDialogChangesNothing)
{
    autorizada(1, 700);
    TF_eDoc *f = aba();
    dialogs->expect(IDYES);
    dialogo(QStringLiteral("qualquer coisa escrita aqui"), false);
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(chamadas("nfe", "cancela"), 0);
    EXPECT_EQ(registros(1), 0);
    EXPECT_TRUE(f->btnCancela->isEnabled());
}

TEST_F(Cancelamento, RefusalsOfOneNote)
{
    // One MDF-e is linked to note 1 for the whole test. The cases change its state instead of the
    // link, so the refusals depend on the state and not on the link as such.
    host("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (1, 1, 'A')");
    host("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL) VALUES (1, 1, 1)");
    // Each row combines the note's state with that of the MDF-e. With the note authorised, an
    // MDF-e in A or E blocks the cancellation while C or D lets it through; with the note in P or
    // D, its own state is refused although the MDF-e would allow it.
    const struct {
        const char *nota;
        const char *mdfe;
        const char *aviso;  // empty: cancelled
    } casos[] = {
        {"P", "D", "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"},
        {"D", "D", "Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"},
        {"A", "A", "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação \"Autorizado\"!"},
        {"A", "E", "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação \"Encerrado\"!"},
        {"A", "C", ""},
        {"A", "D", ""},
    };
    autorizada(1, 700);
    TF_eDoc *f = aba();
    f->dadosCancelamento(QString::fromUtf8(kJustificativa), QStringLiteral("D"), 0, 0, 0, true);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nota) + "/" + c.mdfe);
        // The cases share one note, so each starts by undoing what the last one left: the note's
        // state and date here, its cancellation record and the service's copy below. Without this
        // the sixth case would meet a document already cancelled by the fifth.
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = '%1', DATA_CANCELAMENTO = NULL").arg(QLatin1String(c.nota)));
        host(QStringLiteral("UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = '%1'").arg(QLatin1String(c.mdfe)));
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO");
        guarda(chave(700), QStringLiteral("700"), QStringLiteral("1"));
        dialogs->shown.clear();
        // A refusal here is a box and a normal return, not an exception, so the loop needs no try
        // block.
        f->cancelarNFe(chave(700), 1);
        // Tests the first character: an empty text marks the cases in which the cancellation has
        // to go through without any box.
        if (*c.aviso) {
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->shown.back().text, QString::fromUtf8(c.aviso));
            EXPECT_EQ(situacao(1), QString::fromLatin1(c.nota));
            EXPECT_EQ(registros(1), 0);
        } else {
            EXPECT_TRUE(dialogs->shown.empty());
            EXPECT_EQ(situacao(1), "C");
            EXPECT_EQ(registros(1), 1);
        }
    }
    // Without the confirmation the note is not touched.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    // The last argument is the confirmation, now false. The note is authorised again, and the
    // MDF-e was left in D by the last case, so neither can be the reason that nothing happens.
    f->dadosCancelamento(QString(), QString(), 0, 0, 0, false);
    // Two cases above really reached the service, so the count is compared with its value before
    // the call and not with 0.
    const int antes = chamadas("nfe", "cancela");
    f->cancelarNFe(chave(700), 1);
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(chamadas("nfe", "cancela"), antes);
}

TEST_F(Cancelamento, SelectionChecksOfTheFacade)
{
    autorizada(1, 700);
    autorizada(2, 701);
    // Note 2 is moved to an order of its own, so the return occurrence registered on order 2
    // touches that note and not note 1.
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (2, 100, 1, 10)");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 2 WHERE ID_NOTA_FISCAL = 2");
    host("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO) VALUES (1, 2)");
    TF_eDoc *f = aba();
    // One note with a return occurrence: its message, and only the other one is cancelled.
    dialogs->expect(IDOK);
    // The answers are consumed in order: IDOK closes the message about the occurrence, IDYES then
    // confirms the cancellation of what is left of the selection.
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    f->btnCancelaClick(nullptr);
    EXPECT_TRUE(textos().contains("Nota fiscal [00000701] \rcontem Ocorrencia de Devolução não podendo ser cancelada!")) << textos().join(" / ").toStdString();
    EXPECT_EQ(situacao(1), "C");
    EXPECT_EQ(situacao(2), "A");
    EXPECT_EQ(chamadas("nfe", "cancela"), 1);

    // Every selected note with an occurrence: nothing to cancel.
    host("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO) VALUES (2, 1)");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    f->b_SelecionarTodosClick(nullptr);
    dialogs->shown.clear();
    // EAbort is the silent exception of this framework: the box has already told the user why, and
    // the exception merely ends the click. So both the exception and the last text are checked.
    EXPECT_THROW(f->btnCancelaClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Atenção! Selecione uma nota para prosseguir! ");

    // A note not authorised, and one issued in SCAN (that contingency has ended: always refused).
    host("DELETE FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM");
    // The second statement also sets the state back to authorised. Otherwise the check on the
    // state, which the first statement triggers, would refuse the note before the issue mode is
    // looked at.
    for (const auto &c : {std::pair{"UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 2",
                                    "Não é permitido o cancelamento da(s) nota(s) 701 pois somente é permitido o cancelamento de notas fiscais Autorizadas! "},
                          {"UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A', FORMA_EMISSAO = 3 WHERE ID_NOTA_FISCAL = 2",
                           "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em Contigência SCAN "}}) {
        host(QString::fromLatin1(c.first));
        // The notes are ticked again after each change so that the facade works on a selection
        // that includes note 2 in its new state.
        f->b_SelecionarTodosClick(nullptr);
        EXPECT_THROW(f->btnCancelaClick(nullptr), EAbort);
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.second));
    }
    // Still the one call from the first click: none of the three later refusals reached the
    // service.
    EXPECT_EQ(chamadas("nfe", "cancela"), 1);
}

// The parameter is set before the workspace is prepared. The user sees the same question and
// dialog and the record is written as usual, but neither the cancellation nor even the service's
// status is requested.
TEST_F(Cancelamento, CompanyWithoutElectronicNotesCancelsInTheDatabaseOnly)
{
    autorizada(1, 700);
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    TF_eDoc *f = aba();
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(situacao(1), "C");
    EXPECT_EQ(registros(1), 1);
    EXPECT_EQ(chamadas("nfe", "cancela"), 0);
    EXPECT_EQ(chamadas("nfe", "status"), 0);
    EXPECT_FALSE(emTransacao());
}

// The counterpart of the first test, where the load-list tab is active and the group stays hidden
// after a success. Here the NF-e tab is active, and the same form is used twice so that the
// dialog's answer is the one difference between hidden and shown.
TEST_F(Cancelamento, GroupBoxOnTheNFeTabAfterAConfirmedDialog)
{
    autorizada(1, 700);
    TF_eDoc *f = workspace();
    for (TTabSheet *t : {f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetRomaneio})
        t->SetTabVisible(false);
    f->PageControl1->SetActivePage(f->TabSheetNFe);
    // Loads the tab by hand for note 1. The query has to be open and the connection and modes set
    // up before the click, since the button works on what the active tab shows.
    f->Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(1);
    f->Q_NFe->Open();
    f->configurarManager(QVariant());
    f->carregarModosNFe();
    // Left with "&Sair": no group box.
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa), false);
    f->btnCancelaClick(nullptr);
    EXPECT_FALSE(f->GroupCancelamento->isVisibleTo(f));
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(situacao(1), "C");
    EXPECT_TRUE(f->GroupCancelamento->isVisibleTo(f->TabSheetNFe));
}

TEST_F(Cancelamento, NFSeFormAndItsConsultation)
{
    // An NFS-e without series: "SerieRPS" is left out. The city hall cancels the RPS it holds
    // authorised; one it holds only sent is refused, and the note stays in processing with the
    // database's cancellation undone; one it had already cancelled is stored cancelled.
    struct Caso {
        // naPrefeitura is the state of the RPS at the city hall, the rest is what should follow
        // from it. An RPS that is already cancelled gives the same result and message as one
        // cancelled now.
        const char *naPrefeitura, *situacao;
        int registros;
        const char *mensagem;
    } casos[] = {
        {"AUTORIZADA", "C", 1, "Cancelamento de NFSe feito com sucesso!"},
        {"ENVIADA", "P", 0, "Somente uma NFS-e autorizada pode ser cancelada; o RPS 88 está ENVIADA"},
        {"CANCELADA", "C", 1, "Cancelamento de NFSe feito com sucesso!"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.naPrefeitura);
        // Each pass inserts note 5 again and counts dates and records over what is left in the
        // tables, so all three have to be emptied first.
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO");
        nota(5, 88, QStringLiteral("A"));
        host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SERIE = NULL, CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 5");
        ManagerEdocSimulator::RpsNFSe rps;
        rps.handle = QStringLiteral("31");
        // The integration id is the note's own id as text, which is how the cancellation finds the
        // RPS: the call checked below carries "IDIntegracao=5" next to the RPS number 88.
        rps.idIntegracao = QStringLiteral("5");
        rps.nrps = QStringLiteral("88");
        rps.situacao = QString::fromLatin1(caso.naPrefeitura);
        rps.protocolo = QStringLiteral("NFSE-88");
        sim.guardaRpsNFSe(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), rps);
        TF_eDoc *f = aba();
        // The active tab makes the cancellation treat the note as an NFS-e. It is activated by
        // hand because aba prepares the load list.
        f->PageControl1->SetActivePage(f->TabSheetNFSe);
        f->TabSheetNFSe->SetTabVisible(true);
        f->show();
        // The NFS-e tab's own list is not built here: the company's parameters as it would leave them.
        f->Q_Parametros->Close();
        f->Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(1);
        f->Q_Parametros->Open();
        f->dadosCancelamento(QString(), QStringLiteral("D"), 0, 0, 0, true);
        // An NFS-e has no access key, so the key is empty and the note is found by its id.
        f->cancelarNFe(QString(), 5);
        const auto c = ultimaCancela("nfse");
        // The whole list is compared, order included. That is how the test proves that the series
        // is left out: an extra "SerieRPS" entry would make the lists differ.
        EXPECT_EQ(c.valores, QStringList({QStringLiteral("NomeCidade=Araguaína"), QStringLiteral("NumRPS=88"), QStringLiteral("IDIntegracao=5"),
                                          QStringLiteral("CNPJ=") + QString::fromLatin1(kCnpj), QStringLiteral("Grupo=Grupo A")}));
        EXPECT_EQ(registros(5), caso.registros);
        EXPECT_EQ(situacao(5), caso.situacao) << log(f).toStdString();
        // The date is held to the same number as the record: 1 and 1 when the cancellation is
        // kept, 0 and 0 when it is undone. A half-finished rollback would break one of the two.
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE DATA_CANCELAMENTO IS NOT NULL").toInt(), caso.registros);
        EXPECT_TRUE(f->RichProgresso->Lines().contains(QString::fromUtf8(caso.mensagem))) << log(f).toStdString();
        // No cancellation XML is asked of an NFS-e.
        EXPECT_EQ(chamadas("nfe", "consulta"), 0);
        EXPECT_FALSE(emTransacao());
        // This form was really shown, so it is hidden before it is deleted and the next pass
        // starts with a new one.
        f->hide();
        delete F_eDoc;
        F_eDoc = nullptr;
    }
    EXPECT_EQ(sim.rpsNFSe(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), QStringLiteral("5"))->situacao, "CANCELADA");
}

TEST_F(Cancelamento, RecordsDefaultsAndTheSelectedNotesReception)
{
    // Three calls of registrarCancelamentoNFe on one note show where the justification comes from:
    // the text given by the dialog, then the one stored on the note, then the default.
    autorizada(1, 700);
    TF_eDoc *f = aba();
    // No justification anywhere: the package gets the default one; no reception or destination.
    f->dadosCancelamento(QString(), QStringLiteral("D"), 0, 0, 0, true);
    // registrarCancelamentoNFe takes the note's own data from this query, so it must be open on
    // the right note before the call. After a change in the database it has to be closed and
    // opened again, as further down.
    f->Q_cancelamento->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(1);
    f->Q_cancelamento->Open();
    f->registrarCancelamentoNFe(1, QDateTime::currentDateTime());
    EXPECT_EQ(hostScalar("SELECT JUSTIFICATIVA || '|' || NVL(TO_CHAR(ID_RECEPCAO_FISICA), 'nula') || '|' || NVL(TO_CHAR(SEQUENCIA_PEDIDO_DESTINO), 'nulo') "
                         "FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO")
                  .toString(),
              "Erro na Digitação da Nota Fiscal|nula|nulo");
    // The note's own justification comes before the default.
    host("DELETE FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO");
    // Besides storing a justification, this clears the cancellation date left by the first call,
    // so that the note can be cancelled a second time.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = 'Justificativa gravada na nota', DATA_CANCELAMENTO = NULL");
    f->dadosCancelamento(QString(), QStringLiteral("N"), 0, 0, 0, true);
    f->Q_cancelamento->Close();
    f->Q_cancelamento->Open();
    f->registrarCancelamentoNFe(1, QDateTime::currentDateTime());
    EXPECT_EQ(hostScalar("SELECT JUSTIFICATIVA || '|' || MOTIVO_CANCELAMENTO FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO").toString(),
              "Justificativa gravada na nota|N");
    // A reception that is not a closed one of the note is refused by the package.
    host("DELETE FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = NULL");
    // The fourth argument is the reception. There is no reception 44 in the database, so the
    // package raises an error, and the count below shows that no record is left behind.
    f->dadosCancelamento(QStringLiteral("x"), QStringLiteral("D"), 0, 44, 0, true);
    EXPECT_THROW(f->registrarCancelamentoNFe(1, QDateTime::currentDateTime()), std::exception);
    EXPECT_EQ(registros(1), 0);
}

TEST_F(Cancelamento, NumberRefreshOfANoteAbsentFromTheGrid)
{
    autorizada(1, 700);
    TF_eDoc *f = aba();
    nota(9, 0, QStringLiteral("P"), 1, 999);  // on another load list: not in the tab's list
    // Key 1 of the clause table decides which notes Q_NFeSelecionada returns. It is emptied and
    // filled with note 9 alone, then the query is reopened to pick that up.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 9);
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    // Changes the row behind the open query. atualizarNumeroNota has to carry number, series and
    // key into the record that is already loaded, without the query being reopened.
    host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 812, SERIE = '2', CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = 9").arg(chave(812)));
    f->atualizarNumeroNota(f->Q_NFeSelecionada);
    EXPECT_EQ(f->Q_NFeSelecionada->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 812);
    EXPECT_EQ(f->Q_NFeSelecionada->FieldByName("SERIE")->AsString(), "2");
    EXPECT_EQ(f->Q_NFeSelecionada->FieldByName("CHAVE_ACESSO")->AsString(), chave(812));
    // Confirms the premise: the tab's list does not contain note 9, so the refresh had to cope
    // with a note it cannot locate there.
    EXPECT_FALSE(f->Q_Romaneio->Locate("ID_NOTA_FISCAL", 9));
}

// --- CT-e ------------------------------------------------------------------------------------

class CancelamentoCTe : public Cancelamento {
protected:
    // Inserts all that one CT-e needs: issuer, category, the CT-e itself as closed, the service's
    // copy and its entry under key 15, which the CT-e tab reads. The category has the same id as
    // the CT-e, so each CT-e can have its own value for being issued outside the system.
    void cte(int id, int numero, const QString &situacao = QStringLiteral("A"), int foraSistema = 0)
    {
        // Tests call this several times, and the issuer is shared. The NOT EXISTS keeps the second
        // call from inserting entity 800 again.
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF) SELECT 800, 'Frigorífico Teste Ltda', '11.222.333/0001-81' FROM DUAL "
             "WHERE NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = 800)");
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (%1, 'Categoria %1', %2)")
                 .arg(id)
                 .arg(foraSistema));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, SITUACAO, EMITENTE_ID_ENTIDADE, ID_CATEGORIA_CTE, FECHADO, "
                            "FORMA_EMISSAO, CHAVE_ACESSO) VALUES (%1, 1, %2, '1', '%3', 800, %1, 1, 1, '%4')")
                 .arg(id)
                 .arg(numero)
                 .arg(situacao, chave(numero, "57")));
        // The service's copy is stored as authorised whatever situacao says, so a test can start
        // with a CT-e in processing here that is authorised there.
        guarda(chave(numero, "57"), QString::number(numero), QStringLiteral("1"));
        host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, %1)").arg(id));
    }

    // The CT-e tab open on the CT-e under key 15, connected, every CT-e ticked.
    TF_eDoc *abaCTe()
    {
        TF_eDoc *f = workspace();
        for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetRomaneio})
            t->SetTabVisible(false);
        f->PageControl1->SetActivePage(f->TabSheetCTe);
        f->Q_Cte->Open();
        // Ticks each row by editing its SEL field, which is what the facade reads as the
        // selection. A CT-e inserted after this point is not in the open list and can be cancelled
        // by id alone.
        for (f->Q_Cte->First(); !f->Q_Cte->Eof(); f->Q_Cte->Next()) {
            f->Q_Cte->Edit();
            f->Q_Cte->FieldByName("SEL")->SetAsInteger(1);
            f->Q_Cte->Post();
        }
        f->configurarManager(QVariant());
        return f;
    }

    QString cteCampo(int id, const char *campo)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIS.CTE WHERE ID_CTE = %2").arg(QLatin1String(campo)).arg(id)).toString();
    }
};

TEST_F(CancelamentoCTe, CodesTheServiceAnswers)
{
    // What the authority answers follows what it holds of the CT-e: authorised under the 3.00
    // layout (135) or the 2.00 one (101), authorised eight days ago (past the 168 hours),
    // already cancelled.
    const QString oitoDiasAtras = QDateTime::currentDateTime().addDays(-8).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // estado changes the service's copy before the call, so the answer follows from what the
    // service holds and no answer is scripted. cancela tells whether the CT-e should end up
    // cancelled or raise an exception.
    const struct {
        const char *codigo;
        const char *texto;
        bool cancela;
        std::function<void(ManagerEdocSimulator::Documento &)> estado;
    } casos[] = {
        {"135", "Evento registrado e vinculado a CT-e", true, [](ManagerEdocSimulator::Documento &) {}},
        {"101", "Cancelamento de CT-e homologado", true,
         [](ManagerEdocSimulator::Documento &d) { d.xml = QStringLiteral("<cteProc versao=\"2.00\"><CTe/></cteProc>"); }},
        {"220", "Rejeição: CT-e autorizado há mais de 7 dias (168 horas)", false,
         [&](ManagerEdocSimulator::Documento &d) { d.dtAutorizacao = oitoDiasAtras; }},
        {"218", "Rejeição: CT-e já está cancelado na base de dados da SEFAZ", false,
         [](ManagerEdocSimulator::Documento &d) { d.situacao = d.autoridade = QStringLiteral("CANCELADA"); }},
    };
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Each case gets a CT-e of its own: id 1 has number 301, id 4 has number 304. Earlier ones
        // stay in the list, which does no harm because cancelarCTe is called with the id.
        ++id;
        cte(id, 300 + id);
        auto guardado = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(300 + id, "57"));
        c.estado(guardado);
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), guardado);
        const QString resposta = QString::fromUtf8(c.texto);
        TF_eDoc *f = abaCTe();
        f->dadosCancelamento(QString::fromUtf8(kJustificativa), QStringLiteral("D"), 0, 0, 0, true);
        if (c.cancela) {
            f->cancelarCTe(id);
            EXPECT_EQ(cteCampo(id, "SITUACAO"), "C");
            const auto d = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(300 + id, "57"));
            // As with the NF-e, the expected protocol, XML and date come from the simulator's copy
            // after the cancellation, while justification and user come from the application.
            EXPECT_EQ(cteCampo(id, "NUMERO_PROTOCOLO_CANCELAMENTO"), d.protocoloCancelamento);
            EXPECT_EQ(cteCampo(id, "JUSTIFICATIVA_CANCELAMENTO"), QString::fromUtf8(kJustificativa));
            EXPECT_EQ(cteCampo(id, "USUARIO_CANCELAMENTO"), "FATURISTA");
            EXPECT_EQ(cteCampo(id, "XML_CANCELAMENTO"), d.xmlCancelamento);
            EXPECT_EQ(cteCampo(id, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"), d.dtCancelamento);
            EXPECT_TRUE(f->RichProgresso->Lines().contains(resposta));
        } else {
            try {
                f->cancelarCTe(id);
                ADD_FAILURE() << "no exception";
            } catch (const std::exception &e) {
                // When the CT-e is refused, the message of the exception is exactly the service's
                // text, with no class name or prefix. The box is separate and refers to the
                // progress field.
                EXPECT_EQ(QString::fromUtf8(e.what()), resposta);
            }
            EXPECT_EQ(dialogs->lastText(), "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !");
            EXPECT_EQ(cteCampo(id, "SITUACAO"), "P");
            // Joining the three columns tests them at once: in Oracle the result is null just when
            // protocol, date and justification are all empty.
            EXPECT_TRUE(hostScalar(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO || DATA_CANCELAMENTO || JUSTIFICATIVA_CANCELAMENTO FROM NOVRA_FIS.CTE "
                                                  "WHERE ID_CTE = %1").arg(id)).isNull());
        }
        EXPECT_EQ(replicacao(), 0);
        EXPECT_FALSE(emTransacao());
        // The form: key, justification and the state's time zone as typed, the issuer's CNPJ.
        const auto chamada = ultimaCancela("cte");
        EXPECT_TRUE(chamada.valores.contains(QStringLiteral("Justificativa=") + QString::fromUtf8(kJustificativa)));
        EXPECT_TRUE(chamada.valores.contains(QStringLiteral("fuso=-03:00")));
        EXPECT_TRUE(chamada.valores.contains(QStringLiteral("CNPJ=") + QString::fromLatin1(kCnpj)));
        delete F_eDoc;
        F_eDoc = nullptr;
    }
}

TEST_F(CancelamentoCTe, RefusalsAndTheCTeIssuedOutsideTheSystem)
{
    cte(1, 301);
    // A receivable of 100 with 30 received: a partial receipt is already enough to block the
    // cancellation.
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (50, 100)");
    host("INSERT INTO NOVRA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1, 50)");
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (50, 30, 30)");
    TF_eDoc *f = abaCTe();
    f->dadosCancelamento(QString::fromUtf8(kJustificativa), QStringLiteral("D"), 0, 0, 0, true);
    f->cancelarCTe(1);
    EXPECT_TRUE(dialogs->lastText().startsWith("Atenção! O CTe não poderá ser cancelado pois possui Título a Receber baixado."));
    EXPECT_EQ(cteCampo(1, "SITUACAO"), "A");
    // A reversed receipt settles nothing; a CT-e on an authorised MDF-e is refused by it.
    host("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA");
    host("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (1, 1, 'A')");
    host("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (1, 1, 1)");
    // With the receipt gone the first refusal no longer applies and the check on the MDF-e is
    // reached.
    f->cancelarCTe(1);
    EXPECT_EQ(dialogs->lastText(), "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"Autorizado\"!");
    EXPECT_EQ(chamadas("cte", "cancela"), 0);

    // Issued outside the system: nothing is sent, the database's cancellation is committed.
    cte(2, 302, QStringLiteral("A"), 1);
    // This CT-e was inserted after the tab had been opened and is not in its list, yet it is
    // cancelled, because cancelarCTe goes by the id. The confirmation given further up still
    // holds.
    f->cancelarCTe(2);
    EXPECT_EQ(chamadas("cte", "cancela"), 0);
    EXPECT_EQ(cteCampo(2, "SITUACAO"), "C");
    EXPECT_FALSE(emTransacao());
    host("UPDATE NOVRA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 2");
    // Being issued outside the system does not exempt a CT-e from the check on its state: in
    // processing it is refused like any other.
    f->cancelarCTe(2);
    EXPECT_EQ(dialogs->lastText(), "Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");
}

TEST_F(CancelamentoCTe, FacadeOnTheCTeTab)
{
    cte(1, 301);
    TF_eDoc *f = abaCTe();
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    f->btnCancelaClick(nullptr);
    EXPECT_EQ(cteCampo(1, "SITUACAO"), "C") << log(f).toStdString();
    // The CT-e is ticked again in the reopened list.
    ASSERT_TRUE(f->Q_Cte->Locate("ID_CTE", 1));
    EXPECT_EQ(f->Q_Cte->FieldByName("SEL")->AsInteger(), 1);
    EXPECT_EQ(f->Q_Cte->FieldByName("SITUACAO")->AsString(), "C");
    // Nothing ticked.
    f->Q_Cte->Edit();
    // The tick is removed on the row that Locate made current. It is the one CT-e in the list, so
    // the selection is now empty.
    f->Q_Cte->FieldByName("SEL")->SetAsInteger(0);
    f->Q_Cte->Post();
    EXPECT_THROW(f->btnCancelaClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Atenção! Selecione uma CTe para prosseguir! ");
}

// Two CT-e, the second refused by the authority (220, authorised more than 7 days ago): the first
// is cancelled and the endorsement still runs once, on the selection, before the error is logged.
TEST_F(CancelamentoCTe, FacadeEndorsesWhatWasCancelledWhenALaterCancellationFails)
{
    cte(1, 301);
    cte(2, 302);
    auto guardado = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(302, "57"));
    // Eight days are 192 hours, past the 168 allowed, so the service refuses CT-e 302 with 220
    // while 301 still qualifies.
    guardado.dtAutorizacao = QDateTime::currentDateTime().addDays(-8).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), guardado);
    TF_eDoc *f = abaCTe();
    AverbacaoGravada averbacao;
    // Replaces the endorsement by a recorder that notes the ids of each call. It lives on the
    // stack of this test, so the pointer is cleared again before the object goes away.
    f->averbacaoSeguro = &averbacao;
    dialogs->expect(IDYES);
    dialogo(QString::fromUtf8(kJustificativa));
    f->btnCancelaClick(nullptr);
    f->averbacaoSeguro = nullptr;
    EXPECT_EQ(cteCampo(1, "SITUACAO"), "C");
    EXPECT_EQ(cteCampo(2, "SITUACAO"), "P");
    // One call with both ids: the endorsement receives the selection as a whole, including the
    // CT-e that was refused, and is not skipped because of the error.
    EXPECT_EQ(averbacao.chamadas, QList<QList<int>>({{1, 2}}));
    EXPECT_TRUE(log(f).contains(QStringLiteral("Rejeição: CT-e autorizado há mais de 7 dias (168 horas)")));
}

TEST_F(CancelamentoCTe, SettersBlocksAndPrefixes)
{
    // Starts in processing with issue mode 5, so that the first setter has two things to change:
    // "D1" below means state D and issue mode back to 1.
    cte(1, 301, QStringLiteral("P"));
    host("UPDATE NOVRA_FIS.CTE SET FORMA_EMISSAO = 5");
    TF_eDoc *f = abaCTe();
    f->setarSituacaoCTeDigitacao(1);
    EXPECT_EQ(cteCampo(1, "SITUACAO || FORMA_EMISSAO"), "D1");
    f->setarSituacaoCTeProcessamento(1);
    EXPECT_EQ(cteCampo(1, "SITUACAO || USUARIO_TRANSMISSAO"), "PFATURISTA");
    TRetornoManager r;
    r.id_documento = 1;
    r.situacao = QStringLiteral("P");
    r.protocolo = QStringLiteral("357000000000009");
    r.dataAutorizacao = QStringLiteral("16/12/2026 10:11:12");
    f->setarSituacaoCTeAutorizado(r);
    // The setter looks at the state in the result. With P it writes nothing, neither state nor
    // protocol, even though the protocol is filled in; with A the same result is stored in full.
    EXPECT_EQ(cteCampo(1, "SITUACAO"), "P");
    EXPECT_TRUE(hostScalar("SELECT NUMERO_PROTOCOLO FROM NOVRA_FIS.CTE").isNull());
    r.situacao = QStringLiteral("A");
    f->setarSituacaoCTeAutorizado(r);
    EXPECT_EQ(cteCampo(1, "SITUACAO || '|' || NUMERO_PROTOCOLO || '|' || TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"),
              "A|357000000000009|16/12/2026 10:11:12");
    // Denied: replication mode around the update, then the package with 'G' (open titles go).
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (50, 100)");
    host("INSERT INTO NOVRA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1, 50)");
    // The linked receivable of 100 was inserted just above with no receipt. Its cancellation date
    // shows that the package ran as well as the update of the state.
    f->setarSituacaoCTeDenegado(1);
    EXPECT_EQ(cteCampo(1, "SITUACAO"), "G");
    EXPECT_FALSE(hostScalar("SELECT DATA_CANCELAMENTO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 50").isNull());
    EXPECT_EQ(replicacao(), 0);

    // Each setter's prefix before the database's message; the replication mode is never left on.
    database.administerNative({QStringLiteral("ALTER TABLE \"NOVRA_FIS.CTE\" RENAME TO \"NOVRA_FIS.CTE_FORA\"")},
                              {QStringLiteral("ALTER TABLE novra_fis.cte RENAME TO cte_fora")});
    const std::vector<std::pair<std::function<void()>, QString>> setters = {
        {[&] { f->setarSituacaoCTeProcessamento(1); }, "Problemas ao setar a CTe em processamento\r"},
        {[&] { f->setarSituacaoCTeDigitacao(1); }, "Problemas ao setar a CTe em digitação\r"},
        {[&] { f->setarSituacaoCTeDenegado(1); }, "Problemas ao setar a CTe para Denegada\r"},
        {[&] { f->setarSituacaoCTeAutorizado(r); }, "Problemas ao setar a CTe para Autorizada\r"},
        {[&] { f->setarSituacaoCTeCancelado(chave(301, "57"), QStringLiteral("N"), 1); }, "Problemas ao setar a CTe Cancelado\r"},
    };
    // For each setter the message must begin with its prefix and be longer than it, which proves
    // that the database's own text follows. Replication mode and transaction are checked after
    // every failure, since the error path has to restore both.
    for (const auto &s : setters) {
        SCOPED_TRACE(s.second.toStdString());
        try {
            s.first();
            ADD_FAILURE() << "no exception";
        } catch (const std::exception &e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.startsWith(s.second) && m.size() > s.second.size()) << m.toStdString();
        }
        EXPECT_EQ(replicacao(), 0);
        EXPECT_FALSE(emTransacao());
    }
    // The table gets its name back, so that whatever runs after this block finds it again.
    database.administerNative({QStringLiteral("ALTER TABLE \"NOVRA_FIS.CTE_FORA\" RENAME TO \"NOVRA_FIS.CTE\"")},
                              {QStringLiteral("ALTER TABLE novra_fis.cte_fora RENAME TO cte")});
}

TEST_F(CancelamentoCTe, EntryPointsAndCancellationXml)
{
    // Nothing under key 15: only the warning, the workspace is not shown.
    TF_eDoc *f = workspace();
    // The tab is still switched to the CT-e page and the load-list tab hidden before the list
    // turns out to be empty; what is left out is showing the form.
    f->gerenciarCTe();
    EXPECT_EQ(dialogs->lastText(), "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetCTe);
    EXPECT_FALSE(f->TabSheetRomaneio->TabVisible());
    f->gerenciarViagem();
    EXPECT_EQ(dialogs->lastText(), "Nenhum documento eletrônico a ser gerenciado");
    EXPECT_TRUE(modal->shown.isEmpty());

    // With a closed CT-e under key 15 the workspace opens on it, connected with its issuer.
    cte(1, 301);
    // CT-e 2 is under key 15 as well but has FECHADO 0. With two entries under the key and one row
    // expected, the test shows that the query filters the open one.
    host("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SITUACAO, FECHADO) VALUES (2, 1, 302, 'D', 0)");
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 2)");
    // Starts at -1 so that a handler that did not run can be told from one that found an empty
    // list. The count is taken inside the handler, while the workspace is open.
    int linhas = -1;
    modal->expect([&](TForm *) {
        linhas = f->Q_Cte->RecordCount();
        return mrCancel;
    });
    f->gerenciarCTe();
    EXPECT_EQ(linhas, 1);  // the open CT-e is left out
    // Works without any further setup, so gerenciarCTe has left the service connected for the
    // issuer of the CT-e.
    EXPECT_EQ(f->consultarCTe(chave(301, "57"), 1).situacao, "A");

    // The cancellation event XML: after the 9-character prefix, up to its end tag.
    EXPECT_EQ(TF_eDoc::extrairXMLEventoCTe("XMLCTEC: <procEventoCTe><a/></procEventoCTe>resto"), "<procEventoCTe><a/></procEventoCTe>");
    EXPECT_EQ(f->consultarXMLCancelamentoCTe(chave(999, "57")), QString());  // the service's exception gives nothing
}

// --- The dialog ------------------------------------------------------------------------------

TEST_F(Cancelamento, DialogChecksOfJustificationReceptionAndDestination)
{
    // Sets up a note that needs a reception: its item is shipped by label reading, the company's
    // parameter demands a reception on cancellation, and SEQUENCIAL_NOTA links the note to the
    // receptions below.
    autorizada(1, 700);
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (1, 1, 1, 'L')");
    host("UPDATE NOVRA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 1");
    // Reception 7 is closed and of this note; 8 is still open.
    host("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA) "
         "VALUES (7, 'N', SYSDATE, 1, 1)");
    host("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA) VALUES (8, 'N', 1, 1)");
    for (int r : {7, 8})
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (%1, %1, 1)").arg(r));
    TF_eDoc *f = aba();
    // The dialog works on the selected notes, so the ticked rows have to be turned into the
    // selection before it is created. It is then shown without waiting for an answer, which lets
    // one dialog serve all the cases.
    f->selecionarNFe();
    auto *d = CreateForm<TF_eDocCancelamento>(f, f);
    d->show();
    EXPECT_TRUE(d->pnlMotivoCancelamento->isVisible());
    EXPECT_TRUE(d->pnlRecepcaoFisica->isVisible());
    EXPECT_TRUE(d->edtRecepcaoFisica->isEnabled());

    // Each row breaks one rule and keeps to those checked before it. The first text has 14
    // characters and is refused, the others have 15 and pass. Giving up the sale needs a closed
    // reception, a new invoice needs a destination order that is valid, and the last row satisfies
    // everything.
    const struct {
        const char *justificativa;
        bool novo;
        const char *recepcao;
        const char *destino;
        const char *aviso;  // empty: confirmed
    } casos[] = {
        {"curta de mais.", false, "7", "", "A justificativa deve conter mais de 15 caracteres!"},
        {"quinze letras!!", false, "", "", "ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada e a mesma se "
                                           "encontra sem preenchimento! Por favor, verifique!"},
        {"quinze letras!!", false, "8", "", "Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!"},
        {"quinze letras!!", true, "", "", "ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o mesmo se encontra sem "
                                          "preenchimento! Por favor, verifique!"},
        {"quinze letras!!", true, "", "55", "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
                                            "situação de Aprovado! Por favor, verifique!"},
        {"quinze letras!!", false, "7", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aviso);
        // The confirmation is reset before each case. A true afterwards can therefore come from
        // this click alone and not from an earlier case.
        f->dadosCancelamento(QString(), QString(), 0, 0, 0, false);
        d->MemoJustificativaCancelamento->SetText(QString::fromUtf8(c.justificativa));
        (c.novo ? d->rdbNovoFaturamento : d->rdbDesistenciaVenda)->click();
        d->edtRecepcaoFisica->setText(QString::fromLatin1(c.recepcao));
        d->edtPedidoDestino->setText(QString::fromLatin1(c.destino));
        dialogs->shown.clear();
        // A refusal ends the click with EAbort after its box, which is expected here. Any other
        // exception still fails the test.
        try {
            d->SpeedButton3->Click();
        } catch (const EAbort &) {
        }
        if (*c.aviso) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.aviso));
            EXPECT_FALSE(f->m_dadosCancelamento.cancelamento_nota);
        } else {
            EXPECT_TRUE(dialogs->shown.empty());
            EXPECT_TRUE(f->m_dadosCancelamento.cancelamento_nota);
            EXPECT_EQ(f->m_dadosCancelamento.motivo, "D");
            // Reception 7, typed as text, has arrived as a number in the data that the
            // cancellation will use.
            EXPECT_EQ(f->m_dadosCancelamento.id_recepcao_produto, 7);
            EXPECT_EQ(f->m_dadosCancelamento.reimprime, 0);
        }
    }
    delete d;
}

// ---- "Novo Faturamento": the note's shipped boxes go to the destination order and come back -----

// Note 1's order 1 (invoiced) shipped by label reading: boxes A1 and A2 of Contrafilé, B1 of
// Alcatra. Load list 200, not shipped, holds the destinations: 2 carries both products, 3 only
// Contrafilé, 4 a similar product, 5 a composite one.
class CancelamentoTransferencia : public Cancelamento {
protected:
    void SetUp() override
    {
        Cancelamento::SetUp();
        // Products have an internal sequence and a code, 50 and 500 for Contrafilé; users type and
        // read the code. The GRUPO_PRODUTO row for 53 makes order 4 a similar case, and
        // ROMANEIO_COMPOSICAO on 54 makes order 5 a composite one. The boxes hang on items 11 and
        // 12 of order 1.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA) VALUES (10, 'Casa de Carnes Dez Ltda', 'Dez Carnes')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (10, 'Casa de Carnes Dez Ltda', 10)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (50, 500, 'Contrafilé')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (52, 520, 'Alcatra')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (53, 530, 'Picanha')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) VALUES (54, 540, 'Kit Festa', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (55, 550, 'Maminha')",
                 "INSERT INTO NOVRA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (53, 55)",
                 "UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (11, 1, 50, 'L')",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (12, 1, 52, 'L')",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (1, 11, 'A1', 50, 20, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (2, 11, 'A2', 50, 21, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (3, 12, 'B1', 52, 10, 1)",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, EXPEDIDO) VALUES (200, 0)",
             })
            host(QString::fromUtf8(sql));
        // All four destinations are approved, on load list 200 and issued today, so they qualify
        // as destinations and differ just in the items inserted below.
        for (int pedido : {2, 3, 4, 5})
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                                "SITUACAO, DATA_EMISSAO) VALUES (%1, %1, 200, 1, 10, 'A', TRUNC(SYSDATE))")
                     .arg(pedido));
        for (const char *sql : {"INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (21, 2, 50)",
                                "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (22, 2, 52)",
                                "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (31, 3, 50)",
                                "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (41, 4, 53)",
                                "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (51, 5, 54)"})
            host(QString::fromUtf8(sql));
        // Draws ten numbers from the sequence so that boxes inserted by the application get ids
        // beyond those the tests write by hand, the highest of which is 9.
        for (int i = 0; i < 10; ++i)
            host("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL");
    }

    void TearDown() override
    {
        // The dialog was created on the workspace, so it goes before the base class cleans up.
        // Deleting a null pointer does nothing, which covers tests that did not open it through
        // abre.
        delete d;
        Cancelamento::TearDown();
    }

    // The boxes on an order's items, in number order.
    QString caixas(int pedido)
    {
        // The sorted list in one text shows at a glance where the boxes are: "A1,A2,B1" is the
        // full shipment of order 1, an empty text an order without boxes.
        auto q = host(QStringLiteral("SELECT L.NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L JOIN NOVRA_VEN.ITEM_PEDIDO I "
                                     "ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1 ORDER BY L.NUMERO_CAIXA")
                          .arg(pedido));
        QStringList l;
        for (const auto &r : q.result.rows)
            l << r[0].toString();
        return l.join(QLatin1Char(','));
    }
    // Counts the label control rows in the whole table. Once all boxes are back on their orders
    // none may remain.
    int controles() { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ETIQUETA").toInt(); }

    // The dialog over the selected notes, shown as the workspace shows it.
    TF_eDocCancelamento *abre()
    {
        TF_eDoc *f = aba();
        f->selecionarNFe();
        // Overwrites the pointer, so a test that opens the dialog a second time has to delete the
        // first one itself.
        d = CreateForm<TF_eDocCancelamento>(f, f);
        d->show();
        return d;
    }
    // The destination typed and the edit left.
    void destino(const char *pedido)
    {
        // Setting the text does not count as leaving the field, so the exit handler is called as
        // well. It checks the order and brings boxes back from an earlier destination.
        d->edtPedidoDestino->setText(QString::fromLatin1(pedido));
        d->edtPedidoDestinoExit();
    }
    // Runs an action that may stop silently; false when it did.
    template <class F> bool segue(F acao)
    {
        // EAbort alone is turned into false. Any other exception goes through and fails the test,
        // so a false return means a deliberate stop.
        try {
            acao();
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }
    // The transfer form of a composite or similar origin: the user moves a product by hand.
    ScriptedModal::Handler aMao(int produto, bool paraDestino = true)
    {
        // Captures by value because the handler runs after aMao has returned. It expects the form
        // to be in its manual mode; produto is the product's code, such as 500, typed into both
        // fields. paraDestino picks the button, so the same handler also moves the boxes back.
        return [produto, paraDestino](TForm *form) {
            auto *e = qobject_cast<TF_ExportacaoProdutosExpedidos *>(form);
            EXPECT_TRUE(e && e->vSimilarComposicao);
            if (!e)
                return mrCancel;
            e->Edt_ItemOrigem->SetValue(produto);
            e->Edt_ItemOrigemExit();
            e->Edt_ItemDestino->SetValue(produto);
            e->Edt_ItemDestinoExit();
            (paraDestino ? e->btnOrigemDestinoTodos : e->btnDestinoOrigemTodos)->Click();
            return mrOk;
        };
    }

    TF_eDoc *f() { return F_eDoc; }

    // "Cancela" with the note's boxes transferred to order 2 and "&OK"; the service cancels the
    // note or, holding it as never authorised, refuses from that state alone. (A note it holds as
    // cancelled already is cancelled: ACancelledNoteLeavesTheBoxesOnTheNewOrder.)
    void cancelaComTransferencia(bool recusa)
    {
        // Plays the whole way from "Cancela" to the service's answer. The document is stored as
        // authorised first and then, for a refusal, changed at the service alone, so the dialog
        // and the facade behave the same in both variants.
        autorizada(1, 700);
        if (recusa) {
            ManagerEdocSimulator::Documento doc = sim.documento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), chave(700));
            doc.situacao = QStringLiteral("REJEITADA");
            sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), doc);
        }
        TF_eDoc *w = aba();
        dialogs->expect(IDYES);
        // A handler of its own is needed because dialogo neither picks "Novo Faturamento" nor
        // transfers boxes.
        modal->expect([this](TForm *form) {
            auto *c = qobject_cast<TF_eDocCancelamento *>(form);
            EXPECT_TRUE(c);
            if (!c)
                return mrCancel;
            c->MemoJustificativaCancelamento->SetText(QStringLiteral("pedido será faturado de novo"));
            c->rdbNovoFaturamento->click();
            c->edtPedidoDestino->setText(QStringLiteral("2"));
            c->edtPedidoDestinoExit();
            // Opens the transfer form from inside this handler. The nested form is answered by the
            // expectation queued second, below, so the order of the two must stay as it is.
            c->btnTranferenciaExpedicao->Click();
            // Checked before "&OK": the boxes are already on the new order when the service is
            // asked, so whatever the tests find afterwards is the effect of its answer.
            EXPECT_EQ(caixas(2), QStringLiteral("A1,A2,B1"));
            c->SpeedButton3->Click();
            return mrNone;
        });
        modal->expectClose(mrOk);  // the transfer form
        w->btnCancelaClick(nullptr);
        // Nothing pending means that the transfer form really opened and was answered.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_FALSE(emTransacao());
    }

    // The dialog under test, set by abre. The fixture owns it: TearDown deletes it, and a test
    // that deletes it earlier sets it back to null.
    TF_eDocCancelamento *d = nullptr;
};

// Two similar texts for two places: this one appears after a transfer that left boxes behind, the
// next one when "&OK" is refused for that reason. They differ at the start and at the end, so they
// are not interchangeable.
const char *const kRestaramSimples = "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
                                     "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\"";
const char *const kRestaramConfirma = "ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos "
                                      "para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.";

// A complete transfer ticks the box and "&OK" keeps it; an incomplete one warns, "&OK" is refused,
// and "&Sair" brings the boxes back.
TEST_F(CancelamentoTransferencia, OneNoteTransferCompleteOrNot)
{
    autorizada(1, 700);
    abre();
    // The button and the panel for the transfer belong to "Novo Faturamento" and stay hidden until
    // that motive is chosen.
    EXPECT_FALSE(d->btnTranferenciaExpedicao->isVisibleTo(d));
    d->rdbNovoFaturamento->click();
    EXPECT_TRUE(d->btnTranferenciaExpedicao->isVisibleTo(d));
    EXPECT_TRUE(d->pnlRealizouTransferencia->isVisibleTo(d));
    EXPECT_TRUE(d->spBtnPesquisaPedidoDestino->isEnabled());
    destino("3");
    QString formulario;
    // Looks at the state while the transfer form is open: A1 and A2 are already on order 3 and the
    // origin field is disabled. Without similar or composite products the transfer is automatic,
    // and the form shows its result.
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_ExportacaoProdutosExpedidos *>(form);
        formulario = e ? e->Caption() + '|' + caixas(3) + '|' + QString::number(e->Edt_ItemOrigem->isEnabled()) : QString();
        return mrOk;
    });
    d->btnTranferenciaExpedicao->Click();
    EXPECT_EQ(formulario, QStringLiteral("Exportação de Produtos Expedidos|A1,A2|0"));
    // Two boxes in a row: the one before last names the product that order 3 does not carry, the
    // last one says that items remain on the origin.
    EXPECT_EQ(dialogs->shown.at(dialogs->shown.size() - 2).text,
              QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r 00000520 - Alcatra"));
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(kRestaramSimples));
    EXPECT_FALSE(d->ckbRealizaTransferencia->isChecked());
    d->MemoJustificativaCancelamento->SetText(QStringLiteral("pedido será faturado de novo"));
    EXPECT_FALSE(segue([&] { d->SpeedButton3->Click(); }));
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(kRestaramConfirma));
    EXPECT_TRUE(d->isVisible());
    // Leaving works even after the refused "&OK", and it returns a partial transfer too: A1 and A2
    // join B1 on order 1 again.
    d->B_Sair->Click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    EXPECT_EQ(controles(), 0);

    // Again, to an order that carries both products.
    delete d;
    d = nullptr;
    abre();
    d->rdbNovoFaturamento->click();
    destino("2");
    modal->expectClose(mrOk);
    // Cleared so that the size of 1 below proves that a complete transfer shows a single box, with
    // no list of missing products.
    dialogs->shown.clear();
    d->btnTranferenciaExpedicao->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Transferência Concluída"));
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(d->ckbRealizaTransferencia->isChecked());
    d->MemoJustificativaCancelamento->SetText(QStringLiteral("pedido será faturado de novo"));
    // Resets the stored answer, so the values checked after "&OK" must have been written by it:
    // motive N and destination order 2.
    f()->dadosCancelamento(QString(), QString(), 0, 0, 0, false);
    ASSERT_TRUE(segue([&] { d->SpeedButton3->Click(); }));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(f()->m_dadosCancelamento.cancelamento_nota);
    EXPECT_EQ(f()->m_dadosCancelamento.motivo, "N");
    EXPECT_EQ(f()->m_dadosCancelamento.sequencial_pedido_destino, 2);
    EXPECT_EQ(caixas(2), QStringLiteral("A1,A2,B1"));
}

// Another destination, "Desistência da Venda" and "&Sair" each bring the boxes back first.
TEST_F(CancelamentoTransferencia, BackingOutBringsTheBoxesBack)
{
    autorizada(1, 700);
    abre();
    d->rdbNovoFaturamento->click();
    destino("2");
    modal->expectClose(mrOk);
    d->btnTranferenciaExpedicao->Click();
    ASSERT_EQ(caixas(2), QStringLiteral("A1,A2,B1"));
    // Another destination.
    destino("3");
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    EXPECT_EQ(caixas(2), QString());
    EXPECT_FALSE(d->ckbRealizaTransferencia->isChecked());
    EXPECT_EQ(d->oldPedido, 3);
    // Typed and transferred at once (the edit not left first), then the sale given up.
    d->edtPedidoDestino->setText(QStringLiteral("2"));
    modal->expectClose(mrOk);
    // The exit handler was not called for the new text, so the click itself has to take over order
    // 2 before it moves the boxes.
    d->btnTranferenciaExpedicao->Click();
    ASSERT_EQ(caixas(2), QStringLiteral("A1,A2,B1"));
    // Changing the motive returns the boxes, empties the destination and hides the transfer
    // button, so nothing of the abandoned transfer can reach "&OK".
    d->rdbDesistenciaVenda->click();
    EXPECT_TRUE(d->rdbDesistenciaVenda->isChecked());
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    EXPECT_TRUE(d->edtPedidoDestino->text().isEmpty());
    EXPECT_FALSE(d->btnTranferenciaExpedicao->isVisibleTo(d));
    // "&Sair" after a transfer.
    d->rdbNovoFaturamento->click();
    destino("2");
    modal->expectClose(mrOk);
    d->btnTranferenciaExpedicao->Click();
    ASSERT_EQ(caixas(2), QStringLiteral("A1,A2,B1"));
    d->B_Sair->Click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    EXPECT_EQ(controles(), 0);
    EXPECT_EQ(modal->pending(), 0);
}

// An origin with a similar product (Alcatra stands for Maminha) is moved by hand: while its boxes are on the destination,
// "Desistência da Venda" keeps "Novo Faturamento" and the dialog does not close.
TEST_F(CancelamentoTransferencia, ASimilarOriginHoldsTheDialogUntilItsBoxesAreBack)
{
    // With this row the origin itself counts as similar, so the automatic transfer is off, in both
    // directions: the dialog cannot bring the boxes back on its own and has to insist that the
    // user does.
    host("INSERT INTO NOVRA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (55, 52)");
    autorizada(1, 700);
    abre();
    d->rdbNovoFaturamento->click();
    destino("3");
    modal->expect(aMao(500));
    d->btnTranferenciaExpedicao->Click();
    EXPECT_EQ(caixas(3), QStringLiteral("A1,A2"));
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(kRestaramSimples));  // Alcatra is still on the origin

    const QString recusa = QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
                                          "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" de todos os Pedidos de Destino");
    // The click is undone by the dialog: the radio button jumps back and destination 3 stays,
    // because the boxes still on that order would otherwise lose their link to this transfer.
    d->rdbDesistenciaVenda->click();
    EXPECT_EQ(dialogs->lastText(), recusa);
    EXPECT_TRUE(d->rdbNovoFaturamento->isChecked());
    EXPECT_EQ(d->edtPedidoDestino->text(), QStringLiteral("3"));
    dialogs->shown.clear();
    d->B_Sair->Click();
    EXPECT_EQ(dialogs->lastText(), recusa);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(caixas(3), QStringLiteral("A1,A2"));

    // Back by hand through the same button, then the dialog closes.
    modal->expect(aMao(500, false));
    // The same button opens the transfer form again; this time the handler presses the button
    // towards the origin. With all boxes back on order 1 "&Sair" closes without a message.
    d->btnTranferenciaExpedicao->Click();
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    d->B_Sair->Click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(controles(), 0);
}

// Several notes with reader items: each row has its destination and its transfer.
TEST_F(CancelamentoTransferencia, SeveralNotesTransferRowByRow)
{
    autorizada(1, 700);
    autorizada(2, 701);
    // Note 2 gets order 6 with one box of Alcatra, C1, also shipped by label reading. Two selected
    // notes with such items switch the dialog to its version by rows.
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (6, 100, 1, 10, 'F')");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 6 WHERE ID_NOTA_FISCAL = 2");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) VALUES (61, 6, 52, 'L')");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
         "VALUES (4, 61, 'C1', 52, 12, 1)");
    abre();
    d->rdbNovoFaturamento->click();
    ASSERT_TRUE(d->vVariosDocumentosComLeitor);
    EXPECT_TRUE(d->btnTranferenciaPedido->isVisibleTo(d));
    EXPECT_FALSE(d->btnTranferenciaExpedicao->isVisibleTo(d));
    EXPECT_FALSE(d->cxGridDocumentosView->isColumnHidden(d->cxGridDocumentosView->ColumnIndex("FINALIZADA_TRANFERENCIA_PEDIDO")));
    TQuery *q = f()->Q_NFeSelecionada;
    // Writes a destination into the row of a note and leaves the cursor there. That matters
    // because btnTranferenciaPedido works on the current row. The field is set directly, so no
    // exit or key handler runs. The ASSERT leaves just this lambda, not the test.
    auto linha = [&](int id, int destino) {
        ASSERT_TRUE(q->Locate("ID_NOTA_FISCAL", id));
        q->Edit();
        q->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->SetValue(destino);
        q->Post();
    };
    // Moves the cursor to the note as well, so a test has to position the row again before the
    // next transfer.
    auto finalizada = [&](int id) {
        q->Locate("ID_NOTA_FISCAL", id);
        return q->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO")->AsInteger();
    };
    linha(1, 2);
    modal->expectClose(mrOk);
    d->btnTranferenciaPedido->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Transferência Concluída"));
    EXPECT_EQ(finalizada(1), 1);
    EXPECT_EQ(caixas(2), QStringLiteral("A1,A2,B1"));
    // Only the transfer ticks the row: the user cannot.
    const int marca = d->cxGridDocumentosView->ColumnIndex("FINALIZADA_TRANFERENCIA_PEDIDO");
    // The flag is checked on every visible row, the finished one and the open one alike.
    for (int r = 0; r < d->cxGridDocumentosView->ViewRowCount(); ++r)
        EXPECT_FALSE(d->cxGridDocumentosView->model()->flags(d->cxGridDocumentosView->model()->index(r, marca)) & Qt::ItemIsUserCheckable);
    // Order 3 lacks Alcatra: nothing moves, the row is not done and "&OK" is refused.
    linha(2, 3);
    modal->expectClose(mrOk);
    d->btnTranferenciaPedido->Click();
    EXPECT_EQ(finalizada(2), 0);
    EXPECT_EQ(caixas(6), QStringLiteral("C1"));
    d->MemoJustificativaCancelamento->SetText(QStringLiteral("pedidos serão faturados de novo"));
    EXPECT_FALSE(segue([&] { d->SpeedButton3->Click(); }));
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(kRestaramConfirma));

    // Row 1 given another destination and Enter: its boxes come back from order 2.
    linha(1, 3);
    d->cxGridDocumentosView->setCurrentIndex(
        d->cxGridDocumentosView->model()->index(0, d->cxGridDocumentosView->ColumnIndex("SEQUENCIAL_PEDIDO_DESTINO")));
    // Guards the assumption that the first grid row is note 1; with another order of rows the key
    // press would act on the wrong note.
    ASSERT_EQ(q->FieldByName("ID_NOTA_FISCAL")->AsInteger(), 1);
    // The key is passed by reference, and the handler sets it to 0 to mark it as handled.
    int key = VK_RETURN;
    d->cxGridDocumentosKeyDown(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    EXPECT_EQ(finalizada(1), 0);
    // Both rows transferred to order 2, then "&Sair" brings every box back.
    linha(1, 2);
    modal->expectClose(mrOk);
    d->btnTranferenciaPedido->Click();
    linha(2, 2);
    modal->expectClose(mrOk);
    d->btnTranferenciaPedido->Click();
    EXPECT_EQ(finalizada(2), 1);
    // Both notes may share one destination: order 2 now holds the boxes of order 1 and of order 6.
    // "&Sair" must sort them out again, C1 to order 6 and the rest to order 1.
    EXPECT_EQ(caixas(2), QStringLiteral("A1,A2,B1,C1"));
    d->B_Sair->Click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    EXPECT_EQ(caixas(6), QStringLiteral("C1"));
    EXPECT_EQ(controles(), 0);
}

// Destinations with similar or composite items are refused; the search lists the approved orders
// of a load list that have no boxes yet, newest first.
TEST_F(CancelamentoTransferencia, DestinationChecksAndSearch)
{
    autorizada(1, 700);
    // Orders 7 to 10 each miss one condition of the search: 7 is invoiced, 8 has no load list, 9
    // already holds box D1 and 10 belongs to company 2. None of them may show up in the list
    // below.
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (7, 200, 1, 10, 'F')");
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (8, 1, 10, 'A')");
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (9, 200, 1, 10, 'A')");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (91, 9, 50)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO) VALUES (9, 91, 'D1', 50)");
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (10, 200, 2, 10, 'A')");
    abre();
    d->rdbNovoFaturamento->click();
    const QString manual = QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência "
                                          "de produtos Expedidos manualmente!");
    // The two messages differ by a space at the end, so each destination is compared with its own
    // text: order 4 with a similar product, order 5 with a composite one.
    for (const auto &caso : {std::pair<const char *, QString>{"4", manual + " "}, {"5", manual}}) {
        const char *pedido = caso.first;
        SCOPED_TRACE(pedido);
        EXPECT_FALSE(segue([&] { destino(pedido); }));
        EXPECT_EQ(dialogs->lastText(), caso.second);
    }

    QStringList pedidos, colunas;
    modal->expect([&](TForm *form) {
        auto *p = qobject_cast<TF_PesquisaGlobal5 *>(form);
        EXPECT_TRUE(p);
        if (!p)
            return mrCancel;
        // Reads the search form's query directly, the titles from its fields and the orders from
        // its first column. It then puts the cursor on order 2, which together with mrOk is the
        // user's choice.
        for (int c = 0; c < p->Query->FieldCount(); ++c)
            colunas << p->Query->Fields(c)->FieldName();
        for (int r = 0; r < p->Query->rowCount(); ++r)
            pedidos << p->Query->rowDisplayText(r, 0);
        p->Query->Locate(QStringLiteral("Nº Pedido Destino"), 2);
        return mrOk;
    });
    d->edtPedidoDestino->clear();
    // The text and the remembered order are both emptied, so the choice made in the search counts
    // as a change and the check of oldPedido below proves something.
    d->oldPedido = 0;
    d->spBtnPesquisaPedidoDestino->Click();
    EXPECT_EQ(colunas, QStringList({"Nº Pedido Destino", "Cliente", "Nome Fantasia", "Data Emissao"}));
    EXPECT_EQ(pedidos, QStringList({"5", "4", "3", "2"}));
    EXPECT_EQ(d->edtPedidoDestino->text(), QStringLiteral("2"));
    EXPECT_EQ(d->oldPedido, 2);  // the edit's exit ran
}

// After "&OK" the workspace cancels at the service: a note the service does not cancel gets its
// boxes back, a cancelled one keeps them on the new order.
TEST_F(CancelamentoTransferencia, TheServiceNotCancellingTheNoteBringsTheBoxesBack)
{
    cancelaComTransferencia(true);
    // The note ends in processing, as with any refusal by the service, but the shipment is
    // complete again: all boxes on order 1, none on order 2 and no label control rows.
    EXPECT_EQ(situacao(1), "P") << log(f()).toStdString();
    EXPECT_EQ(caixas(1), QStringLiteral("A1,A2,B1"));
    EXPECT_EQ(caixas(2), QString());
    EXPECT_EQ(controles(), 0);
}

TEST_F(CancelamentoTransferencia, ACancelledNoteLeavesTheBoxesOnTheNewOrder)
{
    cancelaComTransferencia(false);
    EXPECT_EQ(situacao(1), "C") << log(f()).toStdString();
    EXPECT_EQ(caixas(2), QStringLiteral("A1,A2,B1"));
    // The record keeps the motive N and order 2, the order that now holds the boxes.
    EXPECT_EQ(hostScalar("SELECT MOTIVO_CANCELAMENTO || '|' || SEQUENCIA_PEDIDO_DESTINO FROM NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO").toString(), "N|2");
}

}  // namespace
