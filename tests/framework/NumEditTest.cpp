// The numeric edit: typing, sign, decimals, display with separators and the range check.
#include "ScriptedModal.h"
#include "framework/U_NumEdit.h"

#include <gtest/gtest.h>

namespace {

struct NumEdit : ::testing::Test {
    void SetUp() override
    {
        TNumEdit::Beep = [this] { ++beeps; };
        form = new TForm;
        e = new TNumEdit(form);
        e->setObjectName("E_Valor");
        other = new TEdit(form);
        form->show();
        form->SetActiveControl(e);
    }
    void TearDown() override
    {
        delete form;
        TNumEdit::Beep = [] {};
    }
    void type(const QString &keys)
    {
        for (const QChar c : keys)
            e->TypeChar(c);
    }
    int beeps = 0;
    TForm *form;
    TNumEdit *e;
    TEdit *other;
};

TEST_F(NumEdit, TypedNumberShowsWithSeparatorsAfterLeaving)
{
    e->selectAll();
    type("1234,5");
    EXPECT_EQ(e->text(), QStringLiteral("1234,5"));
    form->SetActiveControl(other);
    EXPECT_EQ(e->DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(e->Value(), 1234.5);
    EXPECT_EQ(beeps, 0);
    form->SetActiveControl(e);  // entering shows the plain number, all selected
    EXPECT_EQ(e->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(e->selectedText(), e->text());
}

TEST_F(NumEdit, KeyRulesTable)
{
    struct Case {
        const char *start;   // text, caret at the end unless marked with |
        const char *keys;
        const char *text;
        int beeps;
    } cases[] = {
        {"12,34", "5", "12,34", 1},       // a third decimal at the end beeps
        {"12,3|4", "9", "12,39", 0},      // in the middle of a full part it pushes the last out
        {"12,00", "-", "-12,00", 0},      // the sign toggles
        {"-12,00", "-", "12,00", 0},
        {"0,00", "-", "0,00", 0},         // zero keeps no sign
        {"12", "a", "12", 1},             // letters are refused
        {"12", ".5", "12,5", 0},          // "." becomes the decimal separator
        {"12,5", ",", "12,5", 0},         // a second separator jumps behind the first
        {"|-5,00", "1", "-5,00", 1},      // nothing before the minus sign
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.keys);
        beeps = 0;
        QString start = QString::fromUtf8(c.start);
        const int caret = int(start.indexOf('|'));
        start.remove('|');
        e->setText(start);
        e->deselect();
        e->setCursorPosition(caret >= 0 ? caret : int(start.size()));
        type(QString::fromUtf8(c.keys));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(beeps, c.beeps);
    }
    e->SetDecimals(0);
    beeps = 0;
    e->setText("12");
    e->setCursorPosition(2);
    type(",");
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 1);
    EXPECT_DOUBLE_EQ(e->TextToValue("-1.234,5"), -1234.5);
    e->setText("E_Valor");
    EXPECT_EQ(e->Value(), 0);
}

TEST_F(NumEdit, RangeCheckKeepsTheFocus)
{
    e->MinValue = 1;
    e->MaxValue = 10;
    e->SetValue(11);
    EXPECT_FALSE(form->SetActiveControl(other));
    EXPECT_EQ(form->ActiveControl(), e);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(e->selectedText(), e->text());
    int called = 0;
    e->OnOutOfRange = [&](QObject *) { ++called; };
    EXPECT_FALSE(form->SetActiveControl(other));
    EXPECT_EQ(called, 1);
    e->SetValue(10);
    EXPECT_TRUE(form->SetActiveControl(other));
}

}  // namespace
