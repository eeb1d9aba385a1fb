// The data-bound date and time edits: an empty field shows empty, a real date or time typed in
// the edit's format reaches the field, and a text that is no real date is refused in Portuguese,
// the field unchanged and the focus kept.
#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "sys/Application.h"
#include "vcl/DBCtrls.h"

#include "Teclado.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct DBDateEdits : ::testing::Test {
    void SetUp() override
    {
        data.AddField("DATA", TFieldType::DateTime);
        data.Open();
        data.Append();
        data.Post();
        source.SetDataSet(&data);
        edit = new TDBDateEdit(&form);
        other = new TEdit(&form);
        other->move(0, 40);
        edit->SetDataSource(&source);
        edit->SetDataField("DATA");
        form.show();
        QApplication::setActiveWindow(&form);
        Application()->OnException = [this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                errors << QString::fromUtf8(x.what());
            }
        };
    }
    void TearDown() override { Application()->OnException = nullptr; }
    // Types the text as a user does and leaves the edit for the other field.
    void typeAndLeave(const QString &text)
    {
        form.SetActiveControl(edit);
        edit->selectAll();
        edit->insert(text);
        emit edit->textEdited(edit->text());
        try {
            form.SetActiveControl(other);
        } catch (...) {
            Application()->HandleException(std::current_exception());
        }
    }
    TRxMemoryData data;
    TDataSource source;
    TForm form;
    TDBDateEdit *edit = nullptr;
    TEdit *other = nullptr;
    QStringList errors;
};

TEST_F(DBDateEdits, AnEmptyDateShowsEmpty)
{
    EXPECT_EQ(edit->text(), QString());
    data.Edit();
    data.FieldByName("DATA")->SetAsDateTime(QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    EXPECT_EQ(edit->text(), QStringLiteral("28/02/2026"));
    data.FieldByName("DATA")->Clear();
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(DBDateEdits, TypedDatesAndTimesReachTheFieldOrAreRefusedAsTheyStand)
{
    const QDateTime antes(QDate(2026, 12, 19), QTime(8, 0));
    const struct {
        const char *format, *typed;
        QDateTime stored;   // invalid: refused
        const char *error;  // the message of a refusal
    } cases[] = {
        {"dd/MM/yyyy", "19/12/2026", QDateTime(QDate(2026, 12, 19), QTime(0, 0)), ""},
        {"dd/MM/yyyy", "1/3/2026", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), ""},
        {"dd/MM/yyyy", "31/02/2026", QDateTime(), "'31/02/2026' não é uma data válida"},
        {"dd/MM/yyyy", "29/02/2026", QDateTime(), "'29/02/2026' não é uma data válida"},
        {"dd/MM/yyyy", "", QDateTime(), ""},  // emptied: Null
        // A time keeps the date part the field had.
        {"HH:mm", "14:30", QDateTime(QDate(2026, 12, 19), QTime(14, 30)), ""},
        {"HH:mm", "25:10", QDateTime(), "'25:10' não é uma hora válida"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        errors.clear();
        data.Edit();
        data.FieldByName("DATA")->SetAsDateTime(antes);
        edit->setDisplayFormat(QString::fromLatin1(c.format));
        typeAndLeave(QString::fromLatin1(c.typed));
        if (QString::fromLatin1(c.error).isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
            if (c.stored.isValid())
                EXPECT_EQ(data.FieldByName("DATA")->AsDateTime(), c.stored);
            else
                EXPECT_TRUE(data.FieldByName("DATA")->IsNull());
            EXPECT_EQ(form.ActiveControl(), other);
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_EQ(errors[0], QString::fromUtf8(c.error));
            EXPECT_EQ(data.FieldByName("DATA")->AsDateTime(), antes) << "never changed into another date";
            EXPECT_EQ(form.ActiveControl(), edit) << "the field keeps the focus";
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        }
        data.Cancel();
    }
}

// A masked edit takes the digits into "__/__/____" as they are typed; its bare mask is no text,
// so an emptied date is Null and reads as empty.
TEST_F(DBDateEdits, AMaskedEditTakesTheDigitsAndItsBareMaskIsEmpty)
{
    edit->SetMasked(true);
    EXPECT_EQ(edit->displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(edit->text(), QString());
    const struct {
        const char *format, *keys, *shown;
        QDateTime stored;   // invalid: Null or refused
        const char *error;  // the message of a refusal
    } cases[] = {
        {"dd/MM/yyyy", "25122025", "25/12/2025", QDateTime(QDate(2025, 12, 25), QTime(0, 0)), ""},
        {"dd/MM/yyyy", "25/12/2025", "25/12/2025", QDateTime(QDate(2025, 12, 25), QTime(0, 0)), ""},  // the separators typed too
        {"dd/MM/yyyy", "25ab12x2025", "25/12/2025", QDateTime(QDate(2025, 12, 25), QTime(0, 0)), ""},  // letters are not taken
        {"dd/MM/yyyy", "", "__/__/____", QDateTime(), ""},
        {"dd/MM/yyyy", "31022026", "31/02/2026", QDateTime(), "'31/02/2026' não é uma data válida"},
        {"dd/MM/yyyy HH:mm", "051220261430", "05/12/2026 14:30", QDateTime(QDate(2026, 12, 5), QTime(14, 30)), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        errors.clear();
        data.Edit();
        data.FieldByName("DATA")->SetAsDateTime(QDateTime(QDate(2020, 1, 2), QTime(0, 0)));
        edit->setDisplayFormat(QString::fromLatin1(c.format));
        form.SetActiveControl(edit);
        edit->setFocus();
        edit->selectAll();
        tecla(edit, Qt::Key_Backspace);
        digita(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->displayText(), QString::fromLatin1(c.shown));
        try {
            form.SetActiveControl(other);
        } catch (...) {
            Application()->HandleException(std::current_exception());
        }
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_EQ(errors[0], QString::fromUtf8(c.error));
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
            if (c.stored.isValid()) {
                EXPECT_EQ(data.FieldByName("DATA")->AsDateTime(), c.stored);
            } else {
                EXPECT_TRUE(data.FieldByName("DATA")->IsNull());
                EXPECT_EQ(edit->text(), QString());
                EXPECT_TRUE(edit->DateTime().isNull());
            }
        }
        data.Cancel();
    }
    // A date the program writes shows in the mask; cleared, the mask is bare again.
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setText(QStringLiteral("07/01/2026"));
    EXPECT_EQ(edit->text(), QStringLiteral("07/01/2026"));
    edit->setText(QString());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(edit->displayText(), QStringLiteral("__/__/____"));
}

}  // namespace
