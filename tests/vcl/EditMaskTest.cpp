// Edit masks in Delphi's notation: shown and stored by the text helpers, typed over by the mask
// edit and the data-aware edit through one conversion to Qt's notation.
#include "db/EditMask.h"
#include "db/MemoryData.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"

#include "TestSupport.h"
#include "Teclado.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The access key's mask: 44 digits in twelve groups, stored without its separators.
const QString kMascaraChave = QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
const QString kChave = QStringLiteral("35240112345678000199550010000012341000012345");

TEST(EditMask, FormatMaskTextAppliesLiteralsAndCase)
{
    struct Case {
        const char *mask, *value, *expected;
    } cases[] = {
        // Groups of the key: 2-4-2-3.3.3/4-2-2-3-9-9-1 digits.
        {"99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_", "35240112345678000199550010000012341000012345",
         "35-2401-12.345.678/0001-99-55-001-000001234-100001234-5"},
        // ">" upper-cases what follows, "<" lower-cases, "<>" (not "><") stops converting.
        {">LL<>ll;0;_", "abcd", "ABcd"},
        {">LL<ll;0;_", "abCD", "ABcd"},
        {">L<>L<L;0;_", "aBC", "ABc"},
        // A backslash makes the next mask character a literal; "_" shows as a blank.
        {"\\A00_00;0;_", "1234", "A12 34"},
        // Masks that save their literals leave the stored value alone.
        {"99/99/9999;1;_", "01/02/2024", "01/02/2024"},
        // A mask of positions only holds as many characters as it has positions.
        {"AAAAA", "UNIDADES", "UNIDA"},
        {"AAAAA", "KG", "KG"},
        {"00000", "123", "123"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatMaskText(QString::fromLatin1(c.mask), QString::fromLatin1(c.value)), QString::fromLatin1(c.expected)) << c.mask;
}

TEST(EditMask, ConversionSwapsRequiredAndOptionalDigits)
{
    struct Case {
        const char *delphi, *qt;
    } cases[] = {
        // Delphi: 0 required digit, 9 optional; Qt: 9 required, 0 optional.
        {"!99/99/0000;0;", "00/00/9999;_"},
        {"!99/99/9999;1;_", "00/00/0000;_"},
        {"00000\\-000;0;_", "99999-999;_"},
        // Letters and any characters: L/l letter, A/a alphanumeric, C/c any; case marks kept,
        // "<>" is Qt's "!"; Qt's own mask letters used as literals are escaped.
        {">LLL<>-AaCc;1;*", ">AAA!-NnXx;*"},
        {"\\N\\B 99;1;_", "\\N\\B 00;_"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditMaskToInputMask(QString::fromLatin1(c.delphi)), QString::fromLatin1(c.qt)) << c.delphi;
    EXPECT_EQ(EditMaskToInputMask(QString()), QString());
}

TEST(EditMask, MaskEditTakesTheConvertedMask)
{
    TMaskEdit edit;
    edit.SetEditMask(QStringLiteral("!99/99/0000;0;"));
    EXPECT_EQ(edit.inputMask(), QStringLiteral("00/00/9999;_"));
    // The day and month may stay short; the year is required.
    digita(&edit, QStringLiteral("01022024"));
    EXPECT_EQ(edit.text(), QStringLiteral("01/02/2024"));
    EXPECT_TRUE(edit.hasAcceptableInput());
    edit.clear();
    digita(&edit, QStringLiteral("0102"));
    EXPECT_FALSE(edit.hasAcceptableInput());
}

struct DBEditMask : ::testing::Test {
    void SetUp() override
    {
        data.AddField("CHAVE_ACESSO_NFE", TFieldType::String, 44);
        data.AddField("NOME", TFieldType::String, 40);
        data.Open();
        data.Append();
        data.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kChave);
        data.Post();
        data.FieldByName("CHAVE_ACESSO_NFE")->EditMask = kMascaraChave;
        source.SetDataSet(&data);
        form.show();
    }
    TRxMemoryData data;
    TDataSource source;
    TForm form;
};

TEST_F(DBEditMask, TheKeyIsShownWithItsSeparatorsAndStoredAsFortyFourDigits)
{
    auto *edit = new TDBEdit(&form);
    auto *other = new TEdit(&form);
    edit->SetDataSource(&source);
    edit->SetDataField("CHAVE_ACESSO_NFE");
    EXPECT_EQ(edit->text(), QStringLiteral("35-2401-12.345.678/0001-99-55-001-000001234-100001234-5"));

    // Typed over from empty: digits only, the separators are the mask's.
    form.SetActiveControl(edit);
    data.Edit();
    edit->selectAll();
    tecla(edit, Qt::Key_Delete);
    edit->home(false);
    const QString nova = QStringLiteral("41230298765432000110550020000099991999999991");
    digita(edit, nova);
    EXPECT_EQ(edit->displayText(), QStringLiteral("41-2302-98.765.432/0001-10-55-002-000009999-199999999-1"));
    form.SetActiveControl(other);
    EXPECT_EQ(data.FieldByName("CHAVE_ACESSO_NFE")->AsString(), nova);
    data.Post();
    EXPECT_EQ(data.FieldByName("CHAVE_ACESSO_NFE")->AsString().size(), 44);

    // Half a key keeps only what was typed.
    form.SetActiveControl(edit);
    data.Edit();
    edit->selectAll();
    tecla(edit, Qt::Key_Delete);
    edit->home(false);
    digita(edit, QStringLiteral("123456"));
    form.SetActiveControl(other);
    EXPECT_EQ(data.FieldByName("CHAVE_ACESSO_NFE")->AsString(), QStringLiteral("123456"));
    data.Cancel();
}

TEST_F(DBEditMask, AFieldWithoutMaskIsTypedAsItStands)
{
    auto *edit = new TDBEdit(&form);
    edit->SetDataSource(&source);
    edit->SetDataField("NOME");
    EXPECT_TRUE(edit->inputMask().isEmpty());
    EXPECT_EQ(edit->maxLength(), 40);
}

// Upper case: what is typed and what is pasted; an edit in normal case keeps the text as given.
TEST(EditCharCase, UpperCaseTakesTypedAndPastedText)
{
    TForm form;
    auto *edit = new TEdit(&form);
    auto *normal = new TEdit(&form);
    edit->SetCharCase(TEditCharCase::ecUpperCase);
    form.show();
    digita(edit, QStringLiteral("vp-10a"));
    EXPECT_EQ(edit->text(), QStringLiteral("VP-10A"));
    QApplication::clipboard()->setText(QStringLiteral("bc"));
    edit->paste();
    EXPECT_EQ(edit->text(), QStringLiteral("VP-10ABC"));
    digita(normal, QStringLiteral("vp"));
    EXPECT_EQ(normal->text(), QStringLiteral("vp"));
}

// No form sets an edit mask or a character case as a property no control reads: masks go to the
// field or the mask edit, the case to the edit.
TEST(EditCharCase, NoFormLeavesAMaskOrCaseAsAnUnreadProperty)
{
    const QRegularExpression propriedade(QStringLiteral(R"re(setProperty\(\s*"(EditMask|CharCase|DisplayFormat|MaxLength)")re"));
    QStringList achados;
    for (const char *pasta : {"src", "host", "platform"}) {
        QDirIterator it(testSourceDir() + QLatin1Char('/') + QLatin1String(pasta), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const QString texto = QString::fromUtf8(f.readAll());
            if (propriedade.match(texto).hasMatch())
                achados << f.fileName();
        }
    }
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
