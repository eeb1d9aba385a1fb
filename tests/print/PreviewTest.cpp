// The shared report preview, driven through its buttons, page field, zoom choice and keys.
#include "PrintTestSupport.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "db/Query.h"
#include "framework/U_Preview.h"
#include "print/PrintDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void press(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &e);
}

// Rows 1..n built in SQL, no table needed.
QString numbers(int n)
{
    QStringList parts;
    for (int i = 1; i <= n; ++i)
        parts << QString("SELECT %1 N, 'Linha %2' TEXTO FROM DUAL").arg(i).arg(i, 3, 10, QChar('0'));
    return parts.join(" UNION ALL ") + " ORDER BY 1";
}

TEST(Preview, MovesBetweenPagesZoomsAndPrints)
{
    TestDatabase db;
    db.host();
    TQuery q;
    q.SetDatabaseName("HOST_DB");
    q.SQL.Add(numbers(100));
    TppReport r;
    r.DataSet = &q;
    TReportBand *detail = r.Band(TBandType::rbDetail);
    detail->Height = 10;
    auto *t = new TReportDBText(detail, "TEXTO");
    t->Width = 60;
    TReportBand *footer = r.Band(TBandType::rbPageFooter);
    footer->Height = 10;
    auto *pag = new TReportSysData(footer, TSysDataKind::sdPageNofM);
    pag->Text = "Pag.: ";
    pag->Width = 40;
    // 297 - 20 - 10 = 267 mm: 26 rows a page, 4 pages for 100 rows.

    QTemporaryDir dir;
    const QString pdf = dir.filePath("preview.pdf");
    ScopedModal modal;
    F_Preview = CreateForm<TF_Preview>();
    bool ran = false;
    modal->expect([&](TForm *form) {
        ran = true;
        TF_Preview *f = F_Preview;
        EXPECT_EQ(form, f);
        TppViewer *v = f->ppViewer1;
        EXPECT_EQ(f->Caption(), "Visualização");
        // Opening: generated on the page field's first focus, first page at page width.
        EXPECT_TRUE(f->Executed);
        EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
        EXPECT_EQ(v->PageCount(), 4);
        EXPECT_EQ(v->AbsolutePageNo(), 1);
        EXPECT_EQ(f->NumEdit1->Value(), 1);
        EXPECT_EQ(f->AdrockComboBox1->Text(), "Largura da Página");
        EXPECT_EQ(v->ZoomSetting(), TppZoomSetting::zsPageWidth);
        EXPECT_NEAR(v->PageSizePixels().width(), v->viewport()->width() - 2 * v->DeadSpace, 4);
        EXPECT_EQ(f->L_Status->Caption(), "Página 1 de 4");

        // Typing 3 and Enter shows page 3; the buttons page and update the field.
        f->NumEdit1->selectAll();
        press(f->NumEdit1, Qt::Key_3, Qt::NoModifier, "3");
        press(f->NumEdit1, Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(v->AbsolutePageNo(), 3);
        EXPECT_EQ(f->NumEdit1->Value(), 3);
        EXPECT_EQ(f->L_Status->Caption(), "Página 3 de 4");
        f->B_Proxima->Click();
        EXPECT_EQ(f->NumEdit1->Value(), 4);
        f->B_Proxima->Click();  // no page after the last
        EXPECT_EQ(v->AbsolutePageNo(), 4);
        f->B_Primeira->Click();
        EXPECT_EQ(f->NumEdit1->Value(), 1);
        f->B_Ultima->Click();
        EXPECT_EQ(f->NumEdit1->Value(), 4);
        f->B_Anterior->Click();
        EXPECT_EQ(f->NumEdit1->Value(), 3);
        f->NumEdit1->selectAll();
        press(f->NumEdit1, Qt::Key_9, Qt::NoModifier, "9");
        press(f->NumEdit1, Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(v->AbsolutePageNo(), 4);  // beyond the last page: the last one
        EXPECT_EQ(f->NumEdit1->Value(), 4);

        // Page Down scrolls to the bottom of the page, then shows the next page at its top;
        // Page Up at the top shows the previous page at its bottom.
        press(f->NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v->AbsolutePageNo(), 1);
        EXPECT_GT(v->verticalScrollBar()->maximum(), 0);
        int steps = 0;
        while (!v->AtBottom() && steps < 200) {
            const int before = v->ScrollPosition();
            press(f->NumEdit1, Qt::Key_PageDown);
            EXPECT_EQ(v->ScrollPosition(), std::min(before + 10 * v->ScrollStep(), v->verticalScrollBar()->maximum()));
            ++steps;
        }
        EXPECT_GT(steps, 0);
        EXPECT_EQ(v->AbsolutePageNo(), 1);
        press(f->NumEdit1, Qt::Key_PageDown);
        EXPECT_EQ(v->AbsolutePageNo(), 2);
        EXPECT_TRUE(v->AtTop());
        EXPECT_EQ(f->NumEdit1->Value(), 2);
        press(f->NumEdit1, Qt::Key_PageUp);
        EXPECT_EQ(v->AbsolutePageNo(), 1);
        EXPECT_TRUE(v->AtBottom());
        press(f->NumEdit1, Qt::Key_Home);
        EXPECT_TRUE(v->AtTop());
        press(f->NumEdit1, Qt::Key_PageUp);  // top of the first page: nothing before it
        EXPECT_EQ(v->AbsolutePageNo(), 1);
        press(f->NumEdit1, Qt::Key_Down);
        EXPECT_EQ(v->ScrollPosition(), v->ScrollStep());
        press(f->NumEdit1, Qt::Key_End);
        EXPECT_TRUE(v->AtBottom());
        EXPECT_EQ(v->AbsolutePageNo(), 1);
        press(f->NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v->AbsolutePageNo(), 4);

        // Zoom: normal size, then 50 % halves the page; the focus goes back to the page field.
        f->AdrockComboBox1->SetItemIndex(f->AdrockComboBox1->findText("Tamanho Normal"));
        EXPECT_EQ(v->ZoomPercentage(), 100);
        const QSize normal = v->PageSizePixels();
        EXPECT_EQ(normal.width(), qRound(210 * 96 / 25.4));
        f->SetActiveControl(f->AdrockComboBox1);
        f->AdrockComboBox1->SetItemIndex(f->AdrockComboBox1->findText("50%"));
        EXPECT_EQ(v->ZoomPercentage(), 50);
        EXPECT_NEAR(v->PageSizePixels().width(), normal.width() / 2.0, 1);
        EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
        f->AdrockComboBox1->SetItemIndex(f->AdrockComboBox1->findText("Página Inteira"));
        EXPECT_LE(v->PageSizePixels().height(), v->viewport()->height() - 2 * v->DeadSpace);
        EXPECT_EQ(v->ZoomSetting(), TppZoomSetting::zsWholePage);

        // Menu keys.
        press(f->NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f->ActiveControl(), f->AdrockComboBox1);
        press(f->AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(f->ActiveControl(), f->NumEdit1);

        // Printing with the engine's print dialog, to a PDF file.
        modal->expect([&](TForm *d) {
            auto *setup = qobject_cast<TPrintSetupForm *>(d);
            EXPECT_NE(setup, nullptr);
            setup->CK_Arquivo->setChecked(true);
            setup->E_Arquivo->SetText(pdf);
            return mrOk;
        });
        press(f->NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(pdfInfo(pdf, "Pages"), "4");
        EXPECT_TRUE(pdfText(pdf, 4).contains("Linha 100"));
        EXPECT_TRUE(pdfText(pdf, 4).contains("Pag.: 4/4"));

        press(f->NumEdit1, Qt::Key_Escape);  // "Sair"
        return mrNone;
    });
    F_Preview->Execute(&r);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(F_Preview->isVisible());
    EXPECT_EQ(modal->pending(), 0);
    delete F_Preview;
    F_Preview = nullptr;
}

// Print on the "Screen" device opens the engine's own preview window over the laid-out pages.
TEST(Preview, ScreenDeviceShowsTheEnginesPreview)
{
    TppReport r;
    r.ReportTitle = "Recibo";
    TReportBand *detail = r.Band(TBandType::rbDetail);
    detail->Height = 20;
    new TReportLabel(detail, "Recebemos a quantia de");
    auto *title = new TReportSysData(detail, TSysDataKind::sdReportTitle);
    title->Top = 6;
    EXPECT_EQ(r.DeviceType, "Screen");
    ScopedModal modal;
    modal->expect([](TForm *f) {
        auto *pv = qobject_cast<TReportPreviewForm *>(f);
        EXPECT_NE(pv, nullptr);
        EXPECT_EQ(pv->Caption(), "Recibo");
        EXPECT_EQ(pv->Viewer->PageCount(), 1);  // a report without a dataset prints its detail once
        EXPECT_EQ(prn::pageText(pv->Viewer->Document().pages[0]), "Recebemos a quantia de\nRecibo");
        EXPECT_EQ(pv->L_Pagina->Caption(), "Página 1 de 1");
        pv->B_Fechar->Click();
        return mrNone;
    });
    r.Print();
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace
