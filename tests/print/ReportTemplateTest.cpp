// Report layouts kept as text: a layout written and read back prints the same pages, datasets
// are found by pipeline name, a custom paper reaches the output, and broken layouts are refused.
#include "PrintTestSupport.h"
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "print/Report.h"
#include "print/ReportTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Templates : ::testing::Test {
    TestDatabase db;
    QTemporaryDir dir;
    std::unique_ptr<TQuery> notas, itens;
    rpt::Pipelines pipes;

    void SetUp() override
    {
        exec("CREATE TABLE NOVRA.T_NOTA (ID NUMBER(5), CLIENTE VARCHAR2(60))");
        exec("CREATE TABLE NOVRA.T_ITEM (ID NUMBER(5), PRODUTO VARCHAR2(60), VALOR NUMBER(15,2))");
        exec("INSERT INTO NOVRA.T_NOTA VALUES (1, 'Açougue Boi & Cia')");
        exec("INSERT INTO NOVRA.T_NOTA VALUES (2, 'Frigorífico Sul')");
        exec("INSERT INTO NOVRA.T_ITEM VALUES (1, 'Picanha', 10.5)");
        exec("INSERT INTO NOVRA.T_ITEM VALUES (1, 'Alcatra', 20)");
        exec("INSERT INTO NOVRA.T_ITEM VALUES (2, 'Costela', 7.25)");
        notas = query("SELECT ID, CLIENTE FROM NOVRA.T_NOTA ORDER BY ID");
        itens = query("SELECT PRODUTO, VALOR FROM NOVRA.T_ITEM WHERE ID = :ID ORDER BY PRODUTO");
        // The names stand in the layout text in place of the query pointers, so saving and loading
        // need the same pairs.
        pipes = {{"RBpp_NotaFiscal", notas.get()}, {"RBpp_ItemNota", itens.get()}};
    }
    void exec(const QString &sql) { db.host().connection().execute(sql, {}); }
    std::unique_ptr<TQuery> query(const QString &sql)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("HOST_DB");
        q->SQL.Add(sql);
        return q;
    }
    // Items follow the note being printed, as the screens reopen them.
    void followNote(TCustomReport &r)
    {
        // The band event runs before the note's sub-report is laid out. Close, bind, open in that
        // order makes the items belong to the current note: 1 gives Alcatra and Picanha, 2 gives
        // Costela.
        r.Band(TBandType::rbDetail)->BeforePrint = [this](TReportBand *, bool &) {
            itens->Close();
            itens->ParamByName("ID")->SetAsInteger(notas->FieldByName("ID")->AsInteger());
            itens->Open();
        };
    }
    void design(TCustomReport &r)
    {
        r.ReportTitle = "Nota";
        r.Page.PaperWidth = 180;
        r.Page.PaperHeight = 180;
        r.Page.PaperName = "Custom";
        r.DataSet = notas.get();
        TReportBand *detail = r.Band(TBandType::rbDetail);
        detail->Height = 30;
        // The equals sign, the spaces and the literal %20 could be mistaken for syntax in a
        // key=value text, so they must come back unchanged.
        auto *l = new TReportLabel(detail, "Cliente: a=b %20 x");
        l->Width = 40;
        l->Font.setBold(true);
        auto *t = new TReportDBText(detail, "CLIENTE");
        t->Left = 42;
        t->Width = 80;
        auto *sub = new TReportSubReport(detail);
        sub->Top = 8;
        sub->Width = 150;
        TCustomReport *child = sub->Report();
        child->DataSet = itens.get();
        TReportBand *cd = child->Band(TBandType::rbDetail);
        cd->Height = 5;
        new TReportDBText(cd, "PRODUTO");
        auto *v = new TReportDBText(cd, "VALOR");
        v->Left = 60;
        v->DisplayFormat = "#,##0.00";
        v->Alignment = TAlignment::taRightJustify;
        child->Band(TBandType::rbSummary)->Height = 5;
        // Without a calculation type the item adds up the field.
        auto *sum = new TReportDBCalc(child->Band(TBandType::rbSummary), "VALOR");
        sum->Left = 60;
        sum->DisplayFormat = "#,##0.00";
        auto *line = new TReportLine(child->Band(TBandType::rbSummary), TLinePosition::lpTop);
        line->Width = 80;
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        auto *pic = new TReportImage(detail);
        pic->Left = 160;
        pic->Picture = img;
    }
};

TEST_F(Templates, WrittenLayoutReadsBackAndPrintsTheSamePages)
{
    TCustomReport original;
    design(original);
    followNote(original);
    const QByteArray text = rpt::saveTemplate(&original, pipes);
    EXPECT_TRUE(text.startsWith("NOVRA-REPORT 1\n"));
    original.Prepare();

    TCustomReport loaded;
    rpt::loadTemplate(&loaded, text, pipes);
    // The event is a C++ closure and not part of the text, so the loaded report gets its own.
    followNote(loaded);
    EXPECT_EQ(loaded.DataSet, notas.get());
    EXPECT_EQ(loaded.Page.PaperName, "Custom");
    loaded.Prepare();
    ASSERT_EQ(loaded.PageCount(), original.PageCount());
    const QString page = prn::pageText(loaded.Document().pages[0]);
    EXPECT_EQ(page, prn::pageText(original.Document().pages[0]));
    EXPECT_TRUE(page.contains("Cliente: a=b %20 x Açougue Boi & Cia")) << page.toStdString();
    // Total of note 1: 10.5 + 20, with the decimal comma of the output although the format is
    // written with a point.
    EXPECT_TRUE(page.contains("30,50")) << page.toStdString();
    EXPECT_TRUE(page.contains("Costela")) << page.toStdString();
    // Written again, the layout is the same text.
    EXPECT_EQ(rpt::saveTemplate(&loaded, pipes), text);
}

TEST_F(Templates, CustomPaperReachesThePdf)
{
    TCustomReport r;
    design(r);
    followNote(r);
    const QString pdf = dir.filePath("nota.pdf");
    r.PrintToPdf(pdf);
    // 180 mm are 510.2 points.
    EXPECT_TRUE(pdfInfo(pdf, "Page size").startsWith("510 x 510")) << pdfInfo(pdf, "Page size").toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("Costela")) << pdfText(pdf).toStdString();
}

TEST_F(Templates, BrokenLayoutsAndUnknownPipelinesAreRefused)
{
    TCustomReport original;
    design(original);
    const QByteArray text = rpt::saveTemplate(&original, pipes);
    // In order: empty text, a wrong first line, a pipeline name missing from the map, an unknown
    // band type, a last block left open, and a label outside a band. A replace that finds nothing
    // would leave a valid layout, and the test would then fail.
    const std::vector<QByteArray> bad = {
        "",
        "OUTRO 1\n",
        QByteArray(text).replace("RBpp_ItemNota", "RBpp_Outro"),
        QByteArray(text).replace("type=detail", "type=rodape"),
        QByteArray(text).left(text.lastIndexOf("end")),
        "NOVRA-REPORT 1\nlabel caption=x\n",
    };
    for (const QByteArray &b : bad) {
        // A fresh report for each text, so nothing half loaded carries over.
        TCustomReport r;
        EXPECT_THROW(rpt::loadTemplate(&r, b, pipes), Exception) << b.toStdString();
    }
    TCustomReport r;
    // Saving is refused too when a dataset, here the sub-report's items, has no name in the map.
    EXPECT_THROW(rpt::saveTemplate(&original, {{"RBpp_NotaFiscal", notas.get()}}), Exception);
}

}  // namespace

namespace {

TEST_F(Templates, PrinterDeviceHookReceivesTheLaidOutReportAndTheNamedPrinter)
{
    TCustomReport r;
    design(r);
    followNote(r);
    QString impressora;
    int paginas = 0;
    // The hook is static, shared by the reports of the whole process. Reading the page count
    // inside it shows that the pages are laid out before the device is called.
    TCustomReport::PrinterDevice() = [&](TCustomReport *rep, const QString &nome) {
        impressora = nome;
        paginas = rep->PageCount();
    };
    r.PrintToPrinter("Epson LX-300");
    // The closure refers to this test's local variables, so it must be gone before they are.
    TCustomReport::PrinterDevice() = nullptr;
    EXPECT_EQ(impressora, "Epson LX-300");
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(r.Document().pages[0].sizeName, "Custom");
}

}  // namespace
