// A user typing into a cell of the data grid: the keys open the cell's editor and the value
// reaches the field when the cell is left, whatever key leaves it.
#include "db/MemoryData.h"
#include "sys/FormatSettings.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct GridTyping : ::testing::Test {
    void SetUp() override
    {
        data.AddField("PRODUTO", TFieldType::String, 20);
        data.AddField("VALOR_UNITARIO", TFieldType::Float);
        data.Open();
        for (const char *p : {"Picanha", "Fraldinha"}) {
            data.Append();
            data.FieldByName("PRODUTO")->SetAsString(QString::fromLatin1(p));
            data.FieldByName("VALOR_UNITARIO")->SetAsFloat(0);
            data.Post();
        }
        data.First();
        source.SetDataSet(&data);
        form.KeyPreview = true;
        grid = new TDBGrid(&form);
        grid->AddColumn("PRODUTO", "Produto").ReadOnly = true;
        grid->AddColumn("VALOR_UNITARIO", "Unitário");
        grid->SetDataSource(&source);
        other = new TEdit(&form);
        other->move(0, 200);
        grid->resize(300, 150);
        form.resize(320, 240);
        form.show();
        QApplication::setActiveWindow(&form);
        form.SetActiveControl(grid);
        grid->SetSelectedIndex(1);
    }
    // A key as a person types it: to the widget that has the focus, pressed and released.
    static void tecla(int key, const QString &texto = QString())
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        QApplication::processEvents();
    }
    static void digita(const QString &texto)
    {
        for (QChar c : texto)
            tecla(c.isDigit() ? Qt::Key_0 + c.digitValue() : c == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period, QString(c));
    }
    TRxMemoryData data;
    TDataSource source;
    TForm form;
    TDBGrid *grid = nullptr;
    TEdit *other = nullptr;
};

TEST_F(GridTyping, TheTypedValueReachesTheFieldOnLeavingTheCell)
{
    // Leaving by Tab or Enter, with the row already in edit or still browsing (the first key then
    // puts it into edit), with as many decimals as the user typed.
    const struct {
        Qt::Key sai;
        bool editando;
        const char *digitado;
        double esperado;
    } casos[] = {{Qt::Key_Tab, true, "12,5", 12.5}, {Qt::Key_Return, true, "24,90", 24.9}, {Qt::Key_Tab, false, "7,125", 7.125},
                 {Qt::Key_Return, false, "3", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        data.First();
        form.SetActiveControl(grid);
        grid->SetSelectedIndex(1);
        if (c.editando)
            data.Edit();
        digita(QString::fromLatin1(c.digitado));
        ASSERT_NE(QApplication::focusWidget(), grid) << "the first key opens the cell's editor";
        tecla(c.sai, c.sai == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\t"));
        if (c.sai == Qt::Key_Tab) {
            // Tab goes on to the next row's cell: leaving the row posted it with the value.
            EXPECT_EQ(data.RecNo(), 2);
            data.First();
        } else {
            EXPECT_EQ(data.State(), TDataSetState::dsEdit);
        }
        EXPECT_DOUBLE_EQ(data.FieldByName("VALOR_UNITARIO")->AsFloat(), c.esperado);
        if (data.State() == TDataSetState::dsEdit)
            data.Post();
        EXPECT_EQ(grid->CellText(0, 1), sys::floatToStr(c.esperado));
    }
}

TEST_F(GridTyping, DownOnTheLastRowPostsWhatWasTypedInIt)
{
    int posts = 0;
    data.BeforePost = [&](TDataSet *) { ++posts; };
    data.Last();
    form.SetActiveControl(grid);
    grid->SetSelectedIndex(1);
    digita(QStringLiteral("8,75"));
    tecla(Qt::Key_Down);  // straight from the open editor
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(posts, 1);
    EXPECT_DOUBLE_EQ(data.FieldByName("VALOR_UNITARIO")->AsFloat(), 8.75);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // Nothing in edit: Down there posts nothing.
    tecla(Qt::Key_Down);
    EXPECT_EQ(posts, 1);
}

}  // namespace
