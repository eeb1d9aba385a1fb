// The banded report engine: listings and grouped reports written to PDF and read back, growing
// memos over page breaks, sub-reports, pictures from blobs, band events and the print devices.
#include "PrintTestSupport.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "db/Query.h"
#include "print/PrintDialogs.h"
#include "print/Report.h"
#include "sys/FormatSettings.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds reports band by band over rows inserted into a test database, then checks the result as
// laid-out page items, as text read back from a PDF, or as pixels. The fixture gives each of its
// tests a database, a temporary folder and a sales table; the free helpers place items on bands.
// Queries are handed over as plain pointers and must outlive the printing, while band and report
// events fill in or reopen data during the layout. The last test needs no database and formats
// fields of a record held in memory.
struct Reports : ::testing::Test {
    TestDatabase db;
    QTemporaryDir dir;

    void SetUp() override
    {
        // A table of its own in one of the module's schemas, where the host's login may make tables on both servers.
        exec("CREATE TABLE NOVRA.TESTE_VENDA (SEQ NUMBER(5), EMPRESA NUMBER(5), CLIENTE VARCHAR2(60), VALOR NUMBER(15,2), FOTO BLOB)");
    }
    void exec(const QString &sql, const db::ParamList &params = {}) { db.host().connection().execute(sql, params); }
    // Rows 1..n: client "Cliente NNN", value i * 1000 + 0.5, company 1 up to split, 2 after.
    void fill(int n, int split)
    {
        // fill(6, 3) gives rows 1 to 3 to company 1 and 4 to 6 to company 2; a split equal to n
        // leaves one company. The number is padded to three digits so that a search for "Cliente
        // 004" can't match another row. FOTO stays null.
        for (int i = 1; i <= n; ++i)
            exec("INSERT INTO NOVRA.TESTE_VENDA (SEQ, EMPRESA, CLIENTE, VALOR) VALUES (:s, :e, :c, :v)",
                 {db::Param{"S", i}, db::Param{"E", i <= split ? 1 : 2}, db::Param{"C", QString("Cliente %1").arg(i, 3, 10, QChar('0'))},
                  db::Param{"V", i * 1000 + 0.5}});
    }
    // The query comes back closed: some tests open it, others leave that to the report or to a
    // band event.
    std::unique_ptr<TQuery> query(const QString &sql)
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("HOST_DB");
        q->SQL.Add(sql);
        return q;
    }
    QString file(const QString &name) const { return dir.filePath(name); }
};

// Positions and widths are in millimetres from the band's corner. The item is built on its band
// and no test deletes it; the pointer is returned for further settings such as the font.
TReportLabel *label(TReportBand *band, const QString &caption, double left, double top, double width = 40)
{
    auto *l = new TReportLabel(band, caption);
    l->Left = left;
    l->Top = top;
    l->Width = width;
    return l;
}

TReportDBText *field(TReportBand *band, const QString &name, double left, double top, double width = 40)
{
    auto *t = new TReportDBText(band, name);
    t->Left = left;
    t->Top = top;
    t->Width = width;
    return t;
}

// The text is a prefix to the computed value: "Pag.: " with sdPageNofM prints "Pag.: 1/3" on the
// first of three pages.
TReportSysData *sysData(TReportBand *band, TSysDataKind kind, const QString &text, double left, double top, double width = 50)
{
    auto *s = new TReportSysData(band, kind);
    s->Text = text;
    s->Left = left;
    s->Top = top;
    s->Width = width;
    return s;
}

// The page frame of the module's listings: title and rule, column titles, footer with the
// emission date and the page number.
void pageFrame(TCustomReport &r, const QString &title)
{
    // A fixed moment in place of the clock, so the tests can compare the emission date to the
    // second.
    r.PrintDateTime = QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0));
    TReportBand *header = r.Band(TBandType::rbPageHeader);
    header->Height = 20;
    auto *t = label(header, title, 0, 2, r.PrintableWidth());
    t->Alignment = TAlignment::taRightJustify;
    t->Font.setPointSize(14);
    t->Font.setBold(true);
    // The line runs along the bottom of its 18 mm box, which leaves 2 mm free before the 20 mm
    // header ends.
    auto *rule = new TReportLine(header, TLinePosition::lpBottom);
    rule->Width = r.PrintableWidth();
    rule->Height = 18;
    TReportBand *footer = r.Band(TBandType::rbPageFooter);
    footer->Height = 12;
    label(footer, "NOVRA - Sistemas Corporativos", 0, 2, 70);
    sysData(footer, TSysDataKind::sdDateTime, "Emissão: ", 80, 2, 60);
    // "N of M" on page 1 already needs the total, which is known once the last page is laid out.
    auto *pag = sysData(footer, TSysDataKind::sdPageNofM, "Pag.: ", 140, 2, 50);
    pag->Alignment = TAlignment::taRightJustify;
}

TEST_F(Reports, ListingOverThreePagesReadsBackFromPdf)
{
    fill(100, 100);
    auto q = query("SELECT SEQ, CLIENTE, VALOR FROM NOVRA.TESTE_VENDA ORDER BY SEQ");
    TCustomReport r;
    r.DataSet = q.get();  // opened by the report
    pageFrame(r, "Listagem de Clientes");
    TReportBand *columns = r.Band(TBandType::rbColumnHeader);
    columns->Height = 8;
    columns->Color = QColor(192, 192, 192);
    label(columns, "Cliente", 0, 1)->Font.setBold(true);
    auto *valueTitle = label(columns, "Valor", 60, 1);
    valueTitle->Alignment = TAlignment::taRightJustify;
    TReportBand *detail = r.Band(TBandType::rbDetail);
    detail->Height = 6;
    field(detail, "CLIENTE", 0, 0.5);
    auto *valor = field(detail, "VALOR", 60, 0.5);
    valor->DisplayFormat = "#,0.00";
    valor->Alignment = TAlignment::taRightJustify;

    // 297 - 20 (margins) - 20 (header) - 8 (titles) - 12 (footer) = 237 mm: 39 rows of 6 mm a page.
    const QString pdf = file("listagem.pdf");
    r.PrintToPdf(pdf);
    // 100 rows at 39 a page: 39 + 39 + 22.
    ASSERT_EQ(r.PageCount(), 3);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "3");
    EXPECT_TRUE(pdfInfo(pdf, "Page size").contains("A4")) << pdfInfo(pdf, "Page size").toStdString();

    const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2), p3 = pdfText(pdf, 3);
    for (const QString &p : {p1, p2, p3}) {
        EXPECT_TRUE(p.contains("Listagem de Clientes"));
        EXPECT_TRUE(p.contains("Cliente\n") || p.contains("Cliente "));  // the column titles on every page
        EXPECT_TRUE(p.contains("NOVRA - Sistemas Corporativos"));
        EXPECT_TRUE(p.contains("Emissão: 16/12/2026 10:30:00"));
    }
    EXPECT_TRUE(p1.contains("Pag.: 1/3"));
    EXPECT_TRUE(p2.contains("Pag.: 2/3"));
    EXPECT_TRUE(p3.contains("Pag.: 3/3"));
    EXPECT_TRUE(p1.contains("Cliente 001"));
    EXPECT_TRUE(p1.contains("1.000,50"));
    // The rows on both sides of each break are checked, 39/40 and 78/79, so a change of one row in
    // a page's capacity shows up here.
    EXPECT_TRUE(p1.contains("Cliente 039"));
    EXPECT_FALSE(p1.contains("Cliente 040"));
    EXPECT_TRUE(p2.contains("Cliente 040"));
    EXPECT_TRUE(p2.contains("Cliente 078"));
    EXPECT_FALSE(p2.contains("Cliente 079"));
    EXPECT_TRUE(p3.contains("Cliente 100"));
    EXPECT_TRUE(p3.contains("100.000,50"));
}

TEST_F(Reports, GroupsBreakOnTheFieldWithTotalsAndANewPageEach)
{
    fill(6, 3);
    auto q = query("SELECT SEQ, EMPRESA, CLIENTE, VALOR FROM NOVRA.TESTE_VENDA ORDER BY EMPRESA, SEQ");
    q->Open();
    TCustomReport r;
    r.DataSet = q.get();
    pageFrame(r, "Vendas por Empresa");
    TReportBand *title = r.Band(TBandType::rbTitle);
    title->Height = 8;
    auto *periodo = label(title, "", 0, 1, 100);

    TReportGroup *g = r.AddGroup("EMPRESA");
    // The first group stays under the title on page 1 and the second starts page 2, so two groups
    // make two pages and no blank one comes first.
    g->NewPage = true;
    g->Header()->Height = 8;
    label(g->Header(), "Empresa:", 0, 1, 20);
    field(g->Header(), "EMPRESA", 22, 1, 20);
    g->Footer()->Height = 8;
    label(g->Footer(), "Total da empresa:", 0, 1, 40);
    auto *groupTotal = new TReportDBCalc(g->Footer(), "VALOR");
    groupTotal->Left = 60;
    groupTotal->Width = 40;
    groupTotal->Top = 1;
    groupTotal->DisplayFormat = "#,0.00";
    // Ties the sum to the group, so it starts from zero for company 2: 4.000,50 + 5.000,50 +
    // 6.000,50 = 15.001,50. Without it the second footer would show the running 21.003,00.
    groupTotal->ResetGroup = g;
    field(g->Footer(), "CLIENTE", 110, 1);  // the group's last record is still current

    TReportBand *detail = r.Band(TBandType::rbDetail);
    detail->Height = 6;
    field(detail, "CLIENTE", 0, 0);
    auto *valor = field(detail, "VALOR", 60, 0);
    valor->DisplayFormat = "#,0.00";
    QStringList seen;
    // Called once for each of the six records, before the band prints. Clearing print hides the
    // row and nothing else: record 5 is missing from the page but still counts in the group total,
    // the grand total and the number of records.
    detail->BeforePrint = [&](TReportBand *, bool &print) {
        seen << q->FieldByName("CLIENTE")->AsString();
        print = q->FieldByName("SEQ")->AsInteger() != 5;  // the band event hides one row
    };

    TReportBand *summary = r.Band(TBandType::rbSummary);
    summary->Height = 14;
    label(summary, "Total geral:", 0, 1);
    auto *total = new TReportDBCalc(summary, "VALOR");
    total->Left = 60;
    total->Width = 40;
    total->Top = 1;
    total->DisplayFormat = "#,0.00";
    field(summary, "SEQ", 110, 1);  // past the end the last record still shows
    label(summary, "Registros:", 0, 7);
    // Counts records instead of adding up SEQ, which would give 21.
    auto *count = new TReportDBCalc(summary, "SEQ", TCalcType::dcCount);
    count->Left = 60;
    count->Width = 40;
    count->Top = 7;

    int before = 0, after = 0;
    // The label was created empty; its text is set here, so the event has to run before the title
    // band is laid out.
    r.BeforePrint = [&](TCustomReport *) {
        ++before;
        periodo->Caption = "Período: 01/12/2026 a 16/12/2026";  // filled just before printing
    };
    r.AfterPrint = [&](TCustomReport *) { ++after; };

    const QString pdf = file("grupos.pdf");
    r.PrintToPdf(pdf);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(seen.size(), 6);
    ASSERT_EQ(r.PageCount(), 2);
    const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2);
    EXPECT_TRUE(p1.contains("Período: 01/12/2026 a 16/12/2026"));
    EXPECT_FALSE(p2.contains("Período:"));  // the title prints once
    EXPECT_TRUE(p1.contains("Empresa:"));
    EXPECT_TRUE(p1.contains("Cliente 003"));
    EXPECT_FALSE(p1.contains("Cliente 004"));
    EXPECT_TRUE(p1.contains("6.001,50"));  // 1000,50 + 2000,50 + 3000,50
    EXPECT_FALSE(p1.contains("Total geral"));
    EXPECT_TRUE(p2.contains("Cliente 004"));
    EXPECT_FALSE(p2.contains("Cliente 005"));  // hidden by the band event
    EXPECT_TRUE(p2.contains("Cliente 006"));
    EXPECT_TRUE(p2.contains("15.001,50"));  // the second group's total starts again
    EXPECT_FALSE(p2.contains("6.001,50"));
    EXPECT_TRUE(p2.contains("21.003,00"));
    EXPECT_TRUE(p2.contains("Registros:"));
    EXPECT_TRUE(p2.contains("Pag.: 2/2"));
    // pageText puts texts that share a row on one line, joined by a space, so label and value can
    // be compared as a whole line, which ties each total to its own group.
    const QStringList t1 = prn::pageText(r.Document().pages[0]).split('\n');
    const QStringList t2 = prn::pageText(r.Document().pages[1]).split('\n');
    EXPECT_TRUE(t1.contains("Empresa: 1"));
    EXPECT_TRUE(t1.contains("Total da empresa: 6.001,50 Cliente 003"));
    EXPECT_TRUE(t2.contains("Empresa: 2"));
    EXPECT_TRUE(t2.contains("Total da empresa: 15.001,50 Cliente 006"));
    // The trailing 6 is the SEQ of the last record, not a count; the count is on the next row,
    // "Registros: 6".
    EXPECT_TRUE(t2.contains("Total geral: 21.003,00 6"));
    EXPECT_TRUE(t2.contains("Registros: 6"));
}

// The accounting-inconsistency list: title, header labels, column titles, a detail line with the
// full description as a growing text, footer with emission date and page number.
TEST_F(Reports, GrowingMemoPushesTheBandDownAndSplitsOverPages)
{
    QStringList lines;
    // Numbered lines of equal length make a lost, repeated or misplaced line visible after the
    // page break.
    for (int i = 1; i <= 80; ++i)
        lines << QString("Linha %1 da descrição").arg(i, 3, 10, QChar('0'));
    exec("INSERT INTO NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
         "VALUES (1, TO_DATE('15/12/2026', 'dd/mm/yyyy'), 'CH-1', 'NFS', '1001', :d)",
         {db::Param{"D", lines.join("\n")}});
    exec("INSERT INTO NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
         "VALUES (1, TO_DATE('16/12/2026', 'dd/mm/yyyy'), 'CH-2', 'NFE', '1002', 'Erro curto')");
    auto q = query("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO FROM NOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO I ORDER BY DATA, ESPECIE");

    TCustomReport r;
    r.DataSet = q.get();
    r.PrintDateTime = QDateTime(QDate(2026, 12, 16), QTime(8, 0, 0));
    TReportBand *title = r.Band(TBandType::rbTitle);
    title->Height = 24;
    label(title, "Relação Inconsistências Contabilização", 0, 0, 190)->Font.setBold(true);
    label(title, "Empresa:", 0, 8, 20);
    auto *pplbEmpresa = label(title, "", 22, 8, 100);
    label(title, "Período:", 0, 14, 20);
    auto *pplbPeriodo = label(title, "", 22, 14, 100);
    r.BeforePrint = [&](TCustomReport *) {
        pplbEmpresa->Caption = "FRIGORIFICO MODELO LTDA";
        pplbPeriodo->Caption = "16/12/2026 a 16/12/2026";
    };
    TReportBand *columns = r.Band(TBandType::rbColumnHeader);
    columns->Height = 7;
    int x = 0;
    for (const char *c : {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}) {
        label(columns, c, x, 1, 25)->Font.setBold(true);
        x += 27;
    }
    TReportBand *detail = r.Band(TBandType::rbDetail);
    detail->Height = 12;
    field(detail, "CODIGO_EMPRESA", 0, 1, 25);
    field(detail, "DATA", 27, 1, 25)->DisplayFormat = "dd/mm/yyyy";
    field(detail, "CHAVE", 54, 1, 25);
    field(detail, "ESPECIE", 81, 1, 25);
    field(detail, "DOCUMENTO", 108, 1, 25);
    auto *memo = new TReportDBMemo(detail, "DESCRICAO_ERRO");
    memo->Left = 135;
    memo->Top = 1;
    memo->Width = 55;
    memo->Height = 5;
    // The 5 mm height is a minimum: the memo grows with its text, the band grows with it, and what
    // doesn't fit continues on the next page.
    memo->Stretch = true;
    auto *below = label(detail, "--- fim ---", 135, 7, 55);  // below the memo: pushed down as it grows
    auto *frame = new TReportShape(detail);
    frame->Width = 190;
    frame->Height = 12;
    // Makes the shape follow the band's final height instead of staying at 12 mm; when the band is
    // split, a part of the frame is drawn on both pages.
    frame->StretchWithParent = true;
    TReportBand *footer = r.Band(TBandType::rbPageFooter);
    footer->Height = 10;
    label(footer, "Novra - Sistemas Corporativos - RB", 0, 2, 70);
    sysData(footer, TSysDataKind::sdDateTime, "Emissão: ", 80, 2, 60);
    sysData(footer, TSysDataKind::sdPageNumber, "Pag.: ", 150, 2, 40);

    const prn::Document &doc = r.Prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    const QString t1 = prn::pageText(doc.pages[0]);
    const QString t2 = prn::pageText(doc.pages[1]);
    // Every line once, in order, the first part on the first page and the rest on the second.
    QStringList printed;
    for (const QString &t : {t1, t2})
        for (const QString &l : t.split('\n'))
            if (const int at = int(l.indexOf("Linha ")); at >= 0)
                printed << l.mid(at, QString("Linha 001 da descrição").size());
    // Cut to the length of one memo line, because the first one shares its row with the other
    // fields of the record. Comparing the whole list proves count and order together.
    EXPECT_EQ(printed, lines);
    EXPECT_TRUE(t1.contains("Linha 001"));
    EXPECT_FALSE(t1.contains("Linha 080"));
    EXPECT_TRUE(t2.contains("Linha 080"));
    EXPECT_TRUE(t1.contains("CH-1"));
    EXPECT_FALSE(t2.contains("CH-1"));  // the band's other fields print once, at its top
    EXPECT_TRUE(t1.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(t1.contains("FRIGORIFICO MODELO LTDA"));
    EXPECT_TRUE(t2.contains("Espécie"));  // column titles again on the second page
    // The label under the memo follows its last line, and the next record follows that.
    const QStringList l2 = t2.split('\n');
    // indexOf with a regular expression must match the whole string, hence the ".*" at both ends.
    const int last = int(l2.indexOf(QRegularExpression(".*Linha 080.*")));
    const int fim = int(l2.indexOf(QRegularExpression(".*--- fim ---.*")));
    const int next = int(l2.indexOf(QRegularExpression(".*CH-2.*")));
    // A missing text gives -1. With this one known to be found, the two comparisons after it also
    // prove that theirs exist.
    ASSERT_GE(last, 0);
    EXPECT_GT(fim, last);
    EXPECT_GT(next, fim);
    EXPECT_TRUE(t2.contains("Erro curto"));
    // The frame that follows the band is drawn on both pages.
    for (const prn::Page &page : doc.pages)
        EXPECT_TRUE(std::any_of(page.items.begin(), page.items.end(), [](const prn::Item &i) { return std::holds_alternative<prn::ShapeItem>(i); }));
    Q_UNUSED(below);

    const QString pdf = file("inconsistencias.pdf");
    r.PrintToPdf(pdf);
    const QString p1 = pdfText(pdf, 1), p2 = pdfText(pdf, 2);
    EXPECT_TRUE(p1.contains("Pag.: 1"));
    EXPECT_TRUE(p2.contains("Pag.: 2"));
    EXPECT_TRUE(p1.contains("Emissão: 16/12/2026 08:00:00"));
    EXPECT_TRUE(p1.contains("15/12/2026"));
    EXPECT_TRUE(p2.contains("Linha 080 da descrição"));
}

TEST_F(Reports, SubReportRowsFlowInsideTheMasterBand)
{
    fill(5, 3);
    auto empresas = query("SELECT DISTINCT EMPRESA FROM NOVRA.TESTE_VENDA ORDER BY EMPRESA");
    auto itens = query("SELECT CLIENTE, VALOR FROM NOVRA.TESTE_VENDA WHERE EMPRESA = :EMPRESA ORDER BY SEQ");
    TCustomReport r;
    r.DataSet = empresas.get();
    TReportBand *detail = r.Band(TBandType::rbDetail);
    detail->Height = 20;
    label(detail, "Empresa", 0, 0, 20);
    field(detail, "EMPRESA", 22, 0, 20);
    // The sub-report is planned 6 mm high but company 1 needs 3 x 5 mm of rows and 5 mm of
    // summary, 20 mm in all. The closing label at 13 mm must therefore move down to stay after
    // "Itens: 3".
    auto *sub = new TReportSubReport(detail);
    sub->Left = 10;
    sub->Top = 6;
    sub->Width = 150;
    sub->Height = 6;
    label(detail, "=== fim da empresa ===", 0, 13, 80);
    // As the screens do: the detail query is reopened for the master row about to print.
    detail->BeforePrint = [&](TReportBand *, bool &) {
        // The order matters: close, bind the company of the current master row, open. The child
        // report then reads a fresh result from its first row. The print flag is left alone, so
        // the band prints.
        itens->Close();
        itens->ParamByName("EMPRESA")->SetAsInteger(empresas->FieldByName("EMPRESA")->AsInteger());
        itens->Open();
    };
    TCustomReport *child = sub->Report();
    child->DataSet = itens.get();
    child->Band(TBandType::rbDetail)->Height = 5;
    field(child->Band(TBandType::rbDetail), "CLIENTE", 0, 0);
    child->Band(TBandType::rbSummary)->Height = 5;
    label(child->Band(TBandType::rbSummary), "Itens:", 0, 0, 20);
    // The same child report runs once per company and its count starts again with each run: 3,
    // then 2, not 5.
    auto *n = new TReportDBCalc(child->Band(TBandType::rbSummary), "CLIENTE", TCalcType::dcCount);
    n->Left = 22;
    n->Alignment = TAlignment::taLeftJustify;
    // The child takes its width from the sub-report's box and has no page margins of its own.
    EXPECT_DOUBLE_EQ(child->PrintableWidth(), 150);

    r.Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    QStringList text = prn::pageText(r.Document().pages[0]).split('\n');
    EXPECT_EQ(text, QStringList({"Empresa 1", "Cliente 001", "Cliente 002", "Cliente 003", "Itens: 3", "=== fim da empresa ===",
                                 "Empresa 2", "Cliente 004", "Cliente 005", "Itens: 2", "=== fim da empresa ==="}));
    // Child rows sit at the sub-report's left edge.
    const prn::Page &page = r.Document().pages[0];
    for (const prn::Item &i : page.items) {
        const auto *t = std::get_if<prn::TextItem>(&i);
        // value(0) gives an empty string for an item without lines. The prefix picks out the
        // child's client names and leaves the labels aside.
        if (t && t->lines.value(0).startsWith("Cliente")) {
            EXPECT_DOUBLE_EQ(t->box.left(), 10 + 10);  // margin + sub-report
        }
    }
}

TEST_F(Reports, PictureFromABlobAndShapes)
{
    // Twice as wide as high, like the 20 x 10 mm box it is stretched into, so the picture fills
    // the box with or without keeping its proportions.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    // The column holds an encoded PNG file, not raw pixels, so the report has to decode it.
    red.save(&buf, "PNG");
    exec("INSERT INTO NOVRA.TESTE_VENDA (SEQ, EMPRESA, CLIENTE, VALOR, FOTO) VALUES (1, 1, 'Com foto', 1, :f)", {db::Param{"F", png}});
    exec("INSERT INTO NOVRA.TESTE_VENDA (SEQ, EMPRESA, CLIENTE, VALOR, FOTO) VALUES (2, 1, 'Sem foto', 1, NULL)");
    auto q = query("SELECT SEQ, CLIENTE, FOTO FROM NOVRA.TESTE_VENDA ORDER BY SEQ");
    TCustomReport r;
    r.DataSet = q.get();
    TReportBand *detail = r.Band(TBandType::rbDetail);
    detail->Height = 30;
    auto *img = new TReportDBImage(detail, "FOTO");
    img->Left = 10;
    img->Top = 5;
    img->Width = 20;
    img->Height = 10;
    img->Stretch = true;
    auto *box = new TReportShape(detail, TShapeType::stRectangle);
    box->Left = 50;
    box->Width = 30;
    box->Height = 20;
    box->BrushColor = Qt::blue;
    new TReportLine(detail, TLinePosition::lpTop);

    r.Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    const prn::Page &page = r.Document().pages[0];
    int images = 0;
    for (const prn::Item &i : page.items)
        if (const auto *im = std::get_if<prn::ImageItem>(&i)) {
            ++images;
            // Stretching changes the box on the page; the picture keeps its own pixels.
            EXPECT_EQ(im->image.size(), QSize(40, 20));
            EXPECT_EQ(im->box, QRectF(20, 15, 20, 10));  // margins 10 + place in the band
        }
    EXPECT_EQ(images, 1);  // the row without a picture prints none
    const QImage shot = prn::renderPageImage(page, 96);
    // Pixels per millimetre at 96 dpi, about 3.78. The points below are in page millimetres and
    // lie well inside the areas: the picture covers 20 to 40 across and 15 to 25 down, so 30, 20
    // is its centre. The second row starts at 40 mm, which puts its blue box at 40 to 60.
    const double d = 96 / 25.4;
    EXPECT_EQ(shot.pixelColor(int(30 * d), int(20 * d)), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(int(75 * d), int(20 * d)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(int(75 * d), int(50 * d)), QColor(Qt::blue));  // second row's shape
    EXPECT_EQ(shot.pixelColor(int(150 * d), int(25 * d)), QColor(Qt::white));
}

TEST_F(Reports, PrinterDeviceLandscapeAndErrors)
{
    fill(50, 50);
    auto q = query("SELECT SEQ, CLIENTE FROM NOVRA.TESTE_VENDA ORDER BY SEQ");
    TCustomReport r;
    r.DataSet = q.get();
    pageFrame(r, "Listagem");
    r.Band(TBandType::rbDetail)->Height = 10;
    field(r.Band(TBandType::rbDetail), "CLIENTE", 0, 0);

    // The inner handler checks the message and throws again, because EXPECT_THROW has to see the
    // exception itself.
    EXPECT_THROW(
        {
            try {
                r.PrintToPrinter("NAO_EXISTE");
            } catch (const Exception &e) {
                EXPECT_EQ(e.Message(), "Impressora \"NAO_EXISTE\" não encontrada.");
                throw;
            }
        },
        Exception);
    // An unknown device name is refused by Print instead of falling back to a known one.
    r.DeviceType = "Fax";
    EXPECT_THROW(r.Print(), Exception);
    try {
        r.PrintToPdf(file("sem/pasta/x.pdf"));
        ADD_FAILURE() << "a PDF was written where no folder exists";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QString("Não foi possível gravar o arquivo \"%1\".").arg(file("sem/pasta/x.pdf")));
    }

    // "Printer" with the print dialog: printing to a file gives a PDF of the pages chosen.
    ScopedModal modal;
    r.DeviceType = "Printer";
    r.AllowPrintToFile = true;
    const QString pdf = file("pagina2.pdf");
    // This just registers the handler; it runs when Print opens the dialog, and then plays the
    // user.
    modal->expect([&](TForm *f) {
        auto *d = qobject_cast<TPrintSetupForm *>(f);
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d->CK_Arquivo->isVisibleTo(d));
        EXPECT_FALSE(d->CK_Preview->isVisibleTo(d));
        d->CK_Arquivo->setChecked(true);
        // The refusal must leave the dialog open, so that the name can be filled in and OK pressed
        // again.
        d->B_OK->click();  // no file name yet: refused with a message
        EXPECT_TRUE(d->isVisible());
        d->E_Arquivo->SetText(pdf);
        d->RB_Intervalo->setChecked(true);
        d->SE_De->setValue(2);
        d->SE_Ate->setValue(2);
        d->B_OK->click();
        // The second click has already accepted the dialog, so the handler adds no result of its
        // own.
        return mrNone;
    });
    // Has to be in place before Print, since the refused click shows its message while the print
    // dialog is open.
    ScopedDialogs dialogs;
    r.Print();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->lastText(), "Informe o nome do arquivo.");
    // The whole report is laid out, 24 + 24 + 2 rows, and the range applies to the file alone: one
    // page with rows 25 to 48, still numbered 2/3.
    ASSERT_EQ(r.PageCount(), 3);  // 245 mm hold 24 rows of 10 mm
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    EXPECT_FALSE(pdfText(pdf).contains("Cliente 024"));
    EXPECT_TRUE(pdfText(pdf).contains("Cliente 025"));
    EXPECT_TRUE(pdfText(pdf).contains("Cliente 048"));
    EXPECT_TRUE(pdfText(pdf).contains("Pag.: 2/3"));

    // Cancelled: nothing is written.
    const QString none = file("nada.pdf");
    modal->expect([&](TForm *f) {
        // A file name is given, so the missing file below is the effect of the cancel and not of
        // an empty name.
        static_cast<TPrintSetupForm *>(f)->E_Arquivo->SetText(none);
        return mrCancel;
    });
    EXPECT_FALSE(r.PrintWithDialog());
    EXPECT_FALSE(QFile::exists(none));

    // Landscape: the page turns and the bands widen with it.
    r.Page.Orientation = TPrintOrientation::poLandscape;
    // 297 mm less two margins of 10. The width follows the orientation at once, before a new
    // layout is made.
    EXPECT_DOUBLE_EQ(r.Band(TBandType::rbDetail)->Width(), 277);
    r.DeviceType = "PDF";
    r.PdfFileName = file("paisagem.pdf");
    r.Print();
    // The text reads "width x height ...", so the parts 0 and 2 are the numbers: 297 mm / 25.4 x
    // 72 = 841.89 points.
    const QStringList size = pdfInfo(r.PdfFileName, "Page size").split(' ');
    ASSERT_GE(size.size(), 3);
    EXPECT_NEAR(size[0].toDouble(), 841.89, 1);  // points
    EXPECT_NEAR(size[2].toDouble(), 595.28, 1);
    // Both registered handlers were used, so neither dialog was skipped.
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace

namespace {

TEST(ReportDates, ADateReadAsItsNumberOfDaysPrintsAsTheDateInADateFormat)
{
    // A computed date column (the fuel order's "SYSDATE DATA") comes as a number of days.
    TRxMemoryData d;
    // Both fields are plain floats: nothing but the display format can tell the date from the
    // amount.
    d.AddField("DATA", TFieldType::Float);
    d.AddField("VALOR", TFieldType::Float);
    d.Open();
    // The values are set between Append and Post, and the new record stays current, so the items
    // below read it.
    d.Append();
    d.FieldByName("DATA")->SetAsFloat(sys::dateTimeToDays(QDateTime(QDate(2026, 12, 19), QTime(0, 0))));
    d.FieldByName("VALOR")->SetAsFloat(46375.5);
    d.Post();
    TppReport r;
    r.DataSet = &d;
    TReportBand *detail = r.Band(TBandType::rbDetail);
    auto *data = new TReportDBText(detail, "DATA");
    data->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    auto *valor = new TReportDBText(detail, "VALOR");
    valor->DisplayFormat = QStringLiteral("#,##0.00");
    // PrintText formats the current record directly, with no layout or page; the item finds the
    // dataset through its band's report.
    EXPECT_EQ(data->PrintText(), QStringLiteral("19/12/2026"));
    EXPECT_EQ(valor->PrintText(), QStringLiteral("46.375,50")) << "a number format stays a number's";
}

}  // namespace
