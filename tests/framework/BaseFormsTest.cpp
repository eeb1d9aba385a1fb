// Dialog, single-record, parameter and print form bases: keys, closing and the print guard.
#include "ScriptedModal.h"
#include "XlsxReader.h"
#include "framework/C_Filter.h"
#include "framework/C_Global_Form.h"
#include "framework/C_Global_Form5.h"
#include "framework/C_Print_Form.h"
#include "db/DatabaseError.h"
#include "sys/Application.h"
#include "vcl/DBGrids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// sendEvent delivers the key before it returns, so the next line of a test can already check the
// focus. It does not take ownership of the event, which is why the event can live on the stack.
// text is the character the key types, such as "\r" for Enter, and stays empty for Escape.
void press(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &e);
}

// Puts the same controls on either form family, so one script can drive both. The controls are
// created in the order Enter is expected to walk them: edit, memo, after. Panel_Client comes from
// a base that depends on the template parameter, hence the this-> in front of it.
template <class Base>
struct Screen : Base {
    explicit Screen(QWidget *o = nullptr) : Base(o)
    {
        edit = new TEdit(this->Panel_Client);
        memo = new TMemo(this->Panel_Client);
        after = new TEdit(this->Panel_Client);
        grid = new TDBGrid(this->Panel_Client);
        // Three columns make 2 the last index, which the wrap check in the Enter test relies on.
        grid->AddColumn("A", "A");
        grid->AddColumn("B", "B");
        grid->AddColumn("C", "C");
    }
    TEdit *edit, *after;
    TMemo *memo;
    TDBGrid *grid;
};

TEST(BaseForms, EnterRulesOfBothFamilies)
{
    ScopedModal modal;
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "TF_Single_Form5" : "TF_Single_Form");
        // The two Screen instantiations are different types, so the conditional needs TForm as
        // their common type. The real type is restored by the casts before run, and second must
        // pick the same family in both places.
        TForm *form = second ? static_cast<TForm *>(CreateForm<Screen<TF_Single_Form5>>()) : CreateForm<Screen<TF_Single_Form>>();
        // Takes the form as auto because the two screens share no base that has edit, memo and
        // grid. The script is registered before ShowModal, which does not return until the form
        // closes.
        auto run = [&](auto *f) {
            modal->expect([&, f](TForm *) {
                f->SetActiveControl(f->edit);
                press(f->edit, Qt::Key_Return, "\r");
                EXPECT_EQ(f->ActiveControl(), f->memo);
                press(f->memo, Qt::Key_Return, "\r");
                // The second family leaves Enter to the memo (a new line); the first moves on.
                EXPECT_EQ(f->ActiveControl(), second ? static_cast<QWidget *>(f->memo) : f->after);
                // Enter in the empty memo splits it into two lines in the second family. In the
                // first the key is used up by the move and the memo stays without lines.
                EXPECT_EQ(f->memo->Lines().size(), second ? 2 : 0);
                f->SetActiveControl(f->grid);
                f->grid->SetSelectedIndex(2);
                press(f->grid, Qt::Key_Return, "\r");
                EXPECT_EQ(f->grid->SelectedIndex(), 0);  // last column wraps to the first
                EXPECT_EQ(f->ActiveControl(), f->grid);
                // The script returns mrNone, so the mrCancel checked after ShowModal comes from
                // this key.
                press(f->grid, Qt::Key_Escape);  // Escape runs "&Sair"
                return mrNone;
            });
            EXPECT_EQ(f->ShowModal(), mrCancel);
            EXPECT_FALSE(f->isVisible());
        };
        if (second)
            run(static_cast<Screen<TF_Single_Form5> *>(form));
        else
            run(static_cast<Screen<TF_Single_Form> *>(form));
        delete form;
    }
    // A script that had not run would skip its checks silently; nothing pending shows that both
    // passes used theirs.
    EXPECT_EQ(modal->pending(), 0);
}

TEST(BaseForms, Filter5OkHandsThePendingEditOver)
{
    ScopedModal modal;
    auto *f = CreateForm<TFilter5>();
    auto *edit = new TEdit(f->Panel_Client);
    QString committed;
    // The text is copied when the edit loses the focus, so committed stays empty unless OK makes
    // the edit exit before ShowModal returns.
    edit->OnExit = [&](QObject *) { committed = edit->Text(); };
    modal->expect([&](TForm *) {
        f->SetActiveControl(edit);
        edit->SetText("123");
        f->SpeedButton2->Click();
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(committed, QStringLiteral("123"));
    // The same form is shown a second time, so the mrOk of the first showing must not stick.
    modal->expect([&](TForm *) {
        f->SpeedButton1->Click();
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    delete f;

    auto *filter = CreateForm<TFilter>();
    modal->expect([&](TForm *) {
        filter->B_OK->Click();
        return mrNone;
    });
    EXPECT_EQ(filter->ShowModal(), mrCancel);  // closing gives Cancel; descendants report in fields
    delete filter;
}

// A print form whose preview handler clicks its own button again, so the guard is tried from
// inside a running handler and not by two clicks in a row.
struct Relatorio : TF_Print_Form5 {
    explicit Relatorio(QWidget *o = nullptr) : TF_Print_Form5(o)
    {
        B_Visualiza->OnClick = [this](QObject *) {
            // Counted before the nested click and before the throw, so a failing run counts too.
            ++previews;
            B_Visualiza->Click();  // a second click while the first runs does nothing
            if (fail)
                throw Exception("impressora indisponível");
        };
    }
    int previews = 0;
    bool fail = false;
};

TEST(BaseForms, PrintButtonsAreGuardedAgainstASecondClick)
{
    std::vector<QString> errors;
    // The handler's exception ends up here instead of reaching the test. The lambda holds a
    // reference to the local errors, so it has to be taken off before the test returns.
    Application()->OnException = [&](std::exception_ptr) { errors.push_back("erro"); };
    auto *r = CreateForm<Relatorio>();
    r->B_Visualiza->click();
    EXPECT_EQ(r->previews, 1);
    r->fail = true;
    r->B_Visualiza->click();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(r->Guarda.BotaoClicado);  // a failed handler leaves the buttons usable
    r->fail = false;
    r->B_Visualiza->click();
    // One run for each outer click: the first, the one that failed and the one after it. The
    // nested clicks add nothing.
    EXPECT_EQ(r->previews, 3);
    EXPECT_TRUE(r->B_Exportar->isHidden());
    Application()->OnException = nullptr;
    delete r;
}

TEST(BaseForms, PrintBasesCarryTheirPrintDialogTranslationsAndSpreadsheet)
{
    auto *classica = CreateForm<TF_Print_Form>();
    ASSERT_TRUE(classica->PrintDialog1);
    EXPECT_TRUE(classica->PrintDialog1->PageNumbers);
    EXPECT_EQ(classica->PrintDialog1->objectName(), QStringLiteral("PrintDialog1"));
    delete classica;

    auto *r = CreateForm<TF_Print_Form5>();
    ASSERT_TRUE(r->PrintDialog1);
    EXPECT_TRUE(r->PrintDialog1->PageNumbers);
    EXPECT_EQ(r->B_Visualiza->Caption(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(r->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    // The dispatcher is a local object while the form is on the heap, so the form is detached from
    // it further down, before either goes away.
    TsiLangDispatcher idioma;
    r->siLang->SetDispatcher(&idioma);
    // Language 3 gives the English texts, 2 the Spanish and 1 the Portuguese ones. Captions and
    // hints change on the open form, without creating it again.
    idioma.SetActiveLanguage(3);
    EXPECT_EQ(r->B_Imprime->Caption(), QStringLiteral("&Print"));
    EXPECT_EQ(r->B_Sair->Caption(), QStringLiteral("E&xit"));
    EXPECT_EQ(r->Caption(), QStringLiteral("Report"));
    idioma.SetActiveLanguage(2);
    EXPECT_EQ(r->B_Sair->Caption(), QStringLiteral("&Salir"));
    idioma.SetActiveLanguage(1);
    EXPECT_EQ(r->B_Exportar->toolTip(), QStringLiteral("Exportar"));
    r->siLang->SetDispatcher(nullptr);

    // The spreadsheet component writes its cells to a file.
    QTemporaryDir dir;
    r->XLS->SetCell(0, 0, QStringLiteral("Cliente"));
    r->XLS->SetCell(0, 1, QStringLiteral("Valor"));
    r->XLS->SetCell(1, 0, QString::fromUtf8("Açougue"));
    r->XLS->SetCell(1, 1, 12.5);
    EXPECT_EQ(r->XLS->RowCount(), 2);
    r->XLS->SaveAs(dir.filePath("relatorio.xls"));
    // The file is named .xls but is read back as xlsx. The number 12.5 returns as the text "12.5",
    // so the comparison is between strings.
    const auto rows = readXlsxCells(dir.filePath("relatorio.xls"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (QStringList{QString::fromUtf8("Açougue"), "12.5"}));
    delete r;
}

}  // namespace
