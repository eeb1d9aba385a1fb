// "Imprime" and "Preview" by kind: the service prints authorised and contingency documents on a
// printer or as PDFs merged into one file; the others are named, or go to the conference reports.
#include "EdocFixture.h"

#include "framework/U_Preview.h"
#include "module/U_NOVRA_Controles.h"
#include "print/PageDocument.h"
#include "print/Report.h"
#include "print/Viewer.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Runs the print and preview commands of the workspace form against a simulated document service
// and checks where the output ends up. SetUp swaps two shared hooks, the file executor and the
// printer device, for recorders that fill abertos and impressos, and TearDown puts the earlier
// ones back. A test inserts its notes, opens the workspace with them selected through todas(),
// runs a command, and compares the requests, files, reports, dialogs or progress text that result.
// Parameters and queued answers must be in place before the command that depends on them.
class Impressao : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        // The call returns the earlier executor, kept for TearDown. The recorder answers true, so
        // the workspace sees a success although no file is opened.
        m_anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) {
            abertos << verbo + QLatin1Char(' ') + arquivo;
            return true;
        });
        m_impressora = TCustomReport::PrinterDevice();
        TCustomReport::PrinterDevice() = [this](TCustomReport *r, const QString &) {
            // A report without pages is recorded as its name and a colon, which avoids reading
            // pages[0] of an empty list.
            impressos << r->objectName() + QLatin1Char(':') + (r->PageCount() > 0 ? prn::pageText(r->Document().pages[0]) : QString());
        };
    }
    void TearDown() override
    {
        // Both recorders capture this fixture, so they must be unhooked before it is destroyed; a
        // later print would otherwise write into a dead object.
        TCustomReport::PrinterDevice() = m_impressora;
        DefineExecutorArquivo(m_anterior);
        EdocFixture::TearDown();
    }

    // A prefix of 25 digits, the number padded to 9 and a suffix of 10 make 44 characters; 604
    // becomes 000000604 in the middle. Different numbers give different keys, so a request can be
    // traced to its note.
    static QString chave(int numero) { return QStringLiteral("1726121122233300018155001%1%2").arg(numero, 9, 10, QLatin1Char('0')).arg(QStringLiteral("1000000177")); }

    // A note with its key, the service holding its document.
    void notaChave(int id, int numero, const QString &situacao, int forma = 1)
    {
        nota(id, numero, situacao, forma);
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = %2").arg(chave(numero)).arg(id));
        ManagerEdocSimulator::Documento d;
        d.chave = chave(numero);
        // The service's copy is authorised whatever situacao the row has, so a note in entry is
        // left out because of its row, not because the service lacks the document.
        d.situacao = QStringLiteral("AUTORIZADA");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }

    TF_eDoc *todas()
    {
        TF_eDoc *f = pronto();
        f->b_SelecionarTodosClick(nullptr);
        return f;
    }

    // Gives one key per matching request in the order sent, so a note printed twice would appear
    // twice.
    QStringList pedidos(const QString &operacao)
    {
        QStringList r;
        for (const auto &c : sim.chamadas())
            if (c.operation.compare(operacao, Qt::CaseInsensitive) == 0)
                r << c.query.value(QStringLiteral("chavenota"));
        return r;
    }

    QString log(TF_eDoc *f) { return f->RichProgresso->toPlainText(); }

    // The report a modal preview shows and the text of its first page.
    void esperaPreview(QString &nome, QString &texto)
    {
        // The handler runs later, when the modal form opens, and writes through the references, so
        // the caller's strings must still be alive then. Another kind of form leaves both empty,
        // and the caller's comparisons fail.
        modal->expect([&nome, &texto](TForm *form) {
            auto *p = qobject_cast<TF_Preview *>(form);
            if (!p)
                return mrCancel;
            TCustomReport *r = p->ppViewer1->Report();
            nome = r->objectName();
            r->Prepare();
            texto = r->PageCount() > 0 ? prn::pageText(r->Document().pages[0]) : QString();
            return mrCancel;
        });
    }

    QStringList abertos, impressos;
    TExecutorArquivo m_anterior;
    std::function<void(TCustomReport *, const QString &)> m_impressora;
};

TEST_F(Impressao, PrinterModePrintsTheAuthorisedAndNamesTheOneInEntry)
{
    notaChave(1, 604, "A");
    notaChave(2, 605, "D");
    TF_eDoc *f = todas();
    f->imprimeFacade();
    EXPECT_EQ(pedidos("imprime"), QStringList{chave(604)});
    // The second sentence depends on another note having been printed, here 604; the
    // cancelled-note test below selects one note and gets the first sentence alone.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os Documentos 605 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\r"
                                                  "OS outros Documentos Selecionados foram impressos!"));
    EXPECT_TRUE(abertos.isEmpty());
}

// The manager's own printer: before the company's printers are loaded the list holds only the
// default entry, which names no printer to the service.
TEST_F(Impressao, TheDefaultEntryNamesNoPrinter)
{
    notaChave(1, 604, "A");
    TF_eDoc *f = todas();
    f->CheckUtilizaImpressaoEdoc->SetChecked(true);
    ASSERT_EQ(f->ComboBoxImpressoras->currentText(), QStringLiteral("Impressora Padrão eDoc"));
    f->imprimeFacade();
    QStringList impressoras;
    for (const auto &c : sim.chamadas())
        if (c.operation.compare(QLatin1String("imprime"), Qt::CaseInsensitive) == 0)
            impressoras << c.query.value(QStringLiteral("impressora"));
    // The list must hold exactly one empty string, so the test also fails when no print request is
    // sent.
    EXPECT_EQ(impressoras, QStringList{QString()});
}

TEST_F(Impressao, PdfModeMergesIntoOneDanfeFileAndNamesNoNoteInEntry)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
    notaChave(1, 604, "A");
    notaChave(2, 606, "A");
    notaChave(3, 605, "D");
    TF_eDoc *f = todas();
    f->imprimeFacade();
    ASSERT_EQ(abertos.size(), 1) << log(f).toStdString();
    EXPECT_TRUE(abertos[0].startsWith("print ")) << abertos[0].toStdString();
    const QString nome = QFileInfo(abertos[0].mid(6)).fileName();
    // Danfe.pdf has 9 characters, so the name must have 23: 14 more between prefix and extension,
    // whose content is not compared.
    EXPECT_TRUE(nome.startsWith("Danfe") && nome.endsWith(".pdf") && nome.size() == int(QStringLiteral("Danfe.pdf").size()) + 14) << nome.toStdString();
    QFile pdf(abertos[0].mid(6));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Documentos impressos na impressora padrão!"));
    EXPECT_FALSE(textos().join(" ").contains("605"));
}

TEST_F(Impressao, CancelledNoteWithTheStripePrintsAsCancelledWithoutItNamed)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 1");
    // Made with nota, not notaChave, so the test stores no document at the service; the print is
    // expected on the local printer device instead.
    nota(1, 610, "C");
    TF_eDoc *f = todas();
    f->imprimeFacade();
    ASSERT_EQ(impressos.size(), 1) << log(f).toStdString();
    EXPECT_TRUE(impressos[0].startsWith("Relatorio:"));
    EXPECT_TRUE(impressos[0].contains("Cancelado")) << impressos[0].toStdString();
    // The conference report carries the same object name, Relatorio, so its title must be absent
    // to tell the two apart.
    EXPECT_FALSE(impressos[0].contains("Conferência"));

    impressos.clear();
    // The parameter changes while the form stays open, so the next print must work from the new
    // value without a reopening.
    host("UPDATE NOVRA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 0");
    f->imprimeFacade();
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os Documentos 610 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"));
    // Its preview refuses.
    f->previewFacade();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
    EXPECT_TRUE(modal->shown.isEmpty());
}

TEST_F(Impressao, PreviewOfANoteInEntryIsTheConferenceReport)
{
    notaChave(1, 605, "D");
    // Two instalments of the note and one of no value, which the report leaves out.
    for (const char *sql : {"INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO, VALOR) "
                            "VALUES (71, TO_DATE('09/01/2027', 'DD/MM/YYYY'), 60)",
                            "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO, VALOR) "
                            "VALUES (72, TO_DATE('24/01/2027', 'DD/MM/YYYY'), 40)",
                            "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO, VALOR) "
                            "VALUES (73, TO_DATE('28/02/2027', 'DD/MM/YYYY'), 0)"})
        host(sql);
    // The title without value is linked too, so its absence from the report comes from its value
    // and not from a missing link.
    for (int t : {71, 72, 73})
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1)").arg(t));
    TF_eDoc *f = todas();
    QString nome, texto;
    esperaPreview(nome, texto);
    f->previewFacade();
    EXPECT_EQ(nome, "Relatorio");
    EXPECT_TRUE(texto.contains("Conferência")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2027-01-09")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2027-01-24"));
    EXPECT_FALSE(texto.contains("2027-02-28"));
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(Impressao, AnExceptionAnswerIsNamedInRedAndKeepsTheAllPrintedMessageAway)
{
    notaChave(1, 604, "A");
    notaChave(2, 606, "A");
    TF_eDoc *f = todas();
    sim.queueAnswer(200, "OK|Configuração alterada");  // the taxable-unit request
    // Answers are used in order: the unit request takes the first, note 604 this exception, and
    // 606 is then answered from its stored document.
    sim.queueException(QStringLiteral("EspdManPrinterException"), QStringLiteral("Impressora offline"));
    f->imprimeFacade();
    EXPECT_TRUE(log(f).contains("Documento 604 não impresso")) << log(f).toStdString();
    EXPECT_FALSE(textos().contains("Documentos impressos na impressora padrão!"));
    // Two requests show that the failure of 604 does not stop the batch before 606.
    EXPECT_EQ(pedidos("imprime").size(), 2);
}

TEST_F(Impressao, AForeignAddressIsNotDownloaded)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
    notaChave(1, 604, "A");
    TF_eDoc *f = todas();
    sim.queueAnswer(200, "OK|Configuração alterada");
    // This answers the print request with an address on another host; the note must then be logged
    // as not printed and no file opened.
    sim.queueAnswer(200, "http://192.0.2.1/ManagerAPIWeb/nfe/pdf?ChaveNota=x");
    f->imprimeFacade();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(log(f).contains("Documento 604 não impresso")) << log(f).toStdString();
}

TEST_F(Impressao, TaxableUnitToldToTheServiceFromTheItems)
{
    notaChave(1, 604, "A");
    // The two units differ, CX against KG, which is the case where the service must be told 1.
    host("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, UNIDADE, UNIDADE_TRIBUTAVEL) VALUES (1, 1, 1, 'CX', 'KG')");
    TF_eDoc *f = todas();
    f->imprimeFacade();
    QString valor;
    for (const auto &c : sim.chamadas())
        if (c.query.contains(QStringLiteral("imprimirunidadetributada")))
            valor = c.query.value(QStringLiteral("imprimirunidadetributada"));
    EXPECT_EQ(valor, "1");
}

}  // namespace
