// A field's typed reads (IsNull, AsFloat, AsInteger, AsString, AsDateTime) read the current
// value in place; each must give what converting its value gives, for every kind of value and
// wherever the value is held: a fetched row (the server's text and binary results on PostgreSQL),
// the edit buffer, a calculated field, an in-memory table, a field being validated and a closed
// dataset. The values expected come from the table below, converted by the rules written here.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "db/Query.h"
#include "sys/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

quint64 bitsOf(double d)
{
    quint64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// Days from 1899-12-30, the time of day carried away from the epoch (as the module's dates count).
double daysOf(const QDateTime &t)
{
    const double days = double(QDate(1899, 12, 30).daysTo(t.date()));
    const double part = t.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + part : days - part;
}

// What each typed read gives for a value, by the getters' rules: a Null reads as nothing, a number
// as itself, a date as its days, a text as the number or date it writes (or a refusal).
struct Reads {
    bool isNull = true;
    std::optional<double> asFloat;       // none: refused
    std::optional<int> asInteger;        // none: refused, unless past an int (not compared)
    bool pastInt = false;
    QString asString;
    std::optional<QDateTime> asDateTime;  // none: refused
};

// A text's number and date, as the table gives them.
struct TextReads {
    TextReads() = default;
    TextReads(std::optional<double> n, std::optional<int> i, std::optional<QDateTime> d) : number(n), integer(i), date(std::move(d)) {}
    std::optional<double> number;
    std::optional<int> integer;
    std::optional<QDateTime> date;
};

Reads readsOf(const QVariant &v, const TextReads &text = {})
{
    Reads r;
    if (!v.isValid()) {
        r.asFloat = 0;
        r.asInteger = 0;
        r.asDateTime = QDateTime();
        return r;
    }
    r.isNull = false;
    r.asString = valueToText(v);
    if (v.typeId() == QMetaType::Double) {
        r.asFloat = v.toDouble();
        if (std::fabs(v.toDouble()) < 2147483647.0)
            r.asInteger = int(std::nearbyint(v.toDouble()));
        else
            r.pastInt = true;
        r.asDateTime = sys::daysToDateTime(v.toDouble());
    } else if (v.typeId() == QMetaType::QDateTime) {
        r.asFloat = daysOf(v.toDateTime());
        r.asInteger = int(std::nearbyint(daysOf(v.toDateTime())));
        r.asDateTime = v.toDateTime();
        r.asString = sys::dateTimeToStr(v.toDateTime());
    } else {
        r.asString = v.toString();
        r.asFloat = text.number;
        r.asInteger = text.integer;
        r.asDateTime = text.date;
    }
    return r;
}

// Each typed read of the field against the reads expected; a refusal must be a refusal.
void expectReads(const TField *f, const Reads &r)
{
    SCOPED_TRACE(testing::Message() << f->FieldName().toStdString());
    EXPECT_EQ(f->IsNull(), r.isNull);
    if (r.asFloat) {
        double d = -1;
        EXPECT_NO_THROW(d = f->AsFloat());
        EXPECT_EQ(bitsOf(d), bitsOf(*r.asFloat)) << d << " against " << *r.asFloat;
    } else {
        EXPECT_THROW(f->AsFloat(), Exception);
    }
    if (r.asInteger) {
        int i = -1;
        EXPECT_NO_THROW(i = f->AsInteger());
        EXPECT_EQ(i, *r.asInteger);
    } else if (!r.pastInt) {
        EXPECT_THROW(f->AsInteger(), Exception);
    }
    EXPECT_EQ(f->AsString(), r.asString);
    if (r.asDateTime) {
        QDateTime t;
        EXPECT_NO_THROW(t = f->AsDateTime());
        EXPECT_EQ(t, *r.asDateTime);
        EXPECT_EQ(t.isValid(), r.asDateTime->isValid());
    } else {
        EXPECT_THROW(f->AsDateTime(), Exception);
    }
}

// The value a field gives, against the one stored: numbers bit for bit.
void expectValue(const TField *f, const QVariant &stored)
{
    SCOPED_TRACE(testing::Message() << f->FieldName().toStdString());
    const QVariant v = f->Value();
    ASSERT_EQ(v.isValid(), stored.isValid());
    if (!stored.isValid())
        return;
    ASSERT_EQ(v.typeId(), stored.typeId());
    if (stored.typeId() == QMetaType::Double)
        EXPECT_EQ(bitsOf(v.toDouble()), bitsOf(stored.toDouble())) << v.toDouble() << " against " << stored.toDouble();
    else
        EXPECT_EQ(v, stored);
}

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// One row of the table: a whole NUMBER, a NUMBER(15,3), a text (and what it reads as), a date.
struct Stored {
    const char *n, *p;  // SQL literals
    std::optional<QString> t;
    TextReads text;
    std::optional<QDateTime> d;
};

QVariant numberOf(const char *literal) { return QString::fromLatin1(literal) == QLatin1String("NULL") ? QVariant() : QVariant(std::strtod(literal, nullptr)); }

const QString kLong = QStringLiteral("CARNE BOVINA RESFRIADA ").repeated(8);  // past the texts a result keeps once

const std::vector<Stored> kStored = {
    {"NULL", "NULL", std::nullopt, {}, std::nullopt},
    {"0", "0", QStringLiteral("0"), {0, 0, std::nullopt}, at(1899, 12, 30)},
    {"-1", "-0.5", QStringLiteral("-12,5"), {-12.5, std::nullopt, std::nullopt}, at(1899, 12, 29, 23, 59, 59)},
    {"2147483648", "9999999999.999", QStringLiteral("  42  "), {42, 42, std::nullopt}, at(2024, 2, 29)},
    {"127", "2.675", QStringLiteral("Açougue São João"), {}, at(2024, 12, 31, 23, 59, 59)},
    {"128", "1.5", kLong, {}, at(9999, 12, 31, 23, 59, 59)},
    {"-2147483649", "2.5", QStringLiteral("31/12/2024"), {std::nullopt, std::nullopt, at(2024, 12, 31)}, at(1, 1, 1)},
    {"1234567890123456789", "-1123.375", QStringLiteral("abc"), {}, at(1970, 1, 1, 12)},
    {"0.1", "-2.5", QStringLiteral("Açougue São João"), {}, at(2024, 2, 29)},  // texts and a date met again
    {"-32769", "NULL", kLong, {}, std::nullopt},
    {"8388608", "0.001", QStringLiteral("0"), {0, 0, std::nullopt}, at(2024, 12, 31, 23, 59, 59)},
};

QVariant textOf(const Stored &s) { return s.t ? QVariant(*s.t) : QVariant(); }
QVariant dateOf(const Stored &s) { return s.d ? QVariant(*s.d) : QVariant(); }

class TypedReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_LEITURA (ID NUMBER(4) PRIMARY KEY, N NUMBER, P NUMBER(15,3),"
                                            " T VARCHAR2(200), D DATE)")});
        db::Connection &c = database.host().connection();
        for (size_t i = 0; i < kStored.size(); ++i) {
            const Stored &s = kStored[i];
            const QString day = s.d ? s.d->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).rightJustified(19, QLatin1Char('0')) : QString();
            c.execute(QStringLiteral("INSERT INTO NOVRA.TESTE_LEITURA VALUES (:ID, %1, %2, :T, TO_DATE(:D, 'YYYY-MM-DD HH24:MI:SS'))")
                          .arg(QLatin1String(s.n), QLatin1String(s.p)),
                      {db::Param{QStringLiteral("ID"), int(i + 1)}, db::Param{QStringLiteral("T"), textOf(s)},
                       db::Param{QStringLiteral("D"), s.d ? QVariant(day) : QVariant()}});
        }
    }

    std::unique_ptr<TQuery> rows()
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(database.host().DatabaseName());
        q->SQL.SetText(QStringLiteral("SELECT ID, N, P, T, D FROM NOVRA.TESTE_LEITURA ORDER BY ID"));
        q->SetCachedUpdates(true);  // edits stay in memory
        return q;
    }

    // Every field of the current row, typed reads before and after its value is read (a value read
    // or not yet read for the row), against the stored row i.
    static void expectRow(TDataSet &ds, size_t i)
    {
        const Stored &s = kStored[i];
        const QVariant stored[] = {double(i + 1), numberOf(s.n), numberOf(s.p), textOf(s), dateOf(s)};
        const Reads reads[] = {readsOf(stored[0]), readsOf(stored[1]), readsOf(stored[2]), readsOf(stored[3], s.text), readsOf(stored[4])};
        const char *names[] = {"ID", "N", "P", "T", "D"};
        for (int k = 0; k < 5; ++k)
            expectReads(ds.FieldByName(QLatin1String(names[k])), reads[k]);
        for (int k = 0; k < 5; ++k)
            expectValue(ds.FieldByName(QLatin1String(names[k])), stored[k]);
        for (int k = 4; k >= 0; --k)
            expectReads(ds.FieldByName(QLatin1String(names[k])), reads[k]);
    }

    TestDatabase database;
};

TEST_F(TypedReads, FetchedRowsReadAsTheirValuesConvertAtEveryOpenForwardsAndBackwards)
{
    auto q = rows();
    // On PostgreSQL the first two opens read the server's text, the later ones its binary values.
    for (int open = 1; open <= 4; ++open) {
        q->Open();
        size_t i = 0;
        for (; !q->Eof(); q->Next(), ++i) {
            ASSERT_LT(i, kStored.size());
            SCOPED_TRACE(testing::Message() << "open " << open << ", row " << i + 1);
            expectRow(*q, i);
        }
        EXPECT_EQ(i, kStored.size());
        // Backwards, each row after the one that follows it.
        for (q->Last(), i = kStored.size(); i-- > 0; q->Prior()) {
            SCOPED_TRACE(testing::Message() << "open " << open << ", back at row " << i + 1);
            expectRow(*q, i);
        }
        q->Close();
    }
}

TEST_F(TypedReads, TheEditBufferACalculatedFieldAndAValidatedValueReadAsTheirValuesConvert)
{
    auto q = rows();
    // N doubled, or Null.
    TField *doubled = q->AddField(QStringLiteral("DOBRO"), TFieldType::Float, 0, TFieldKind::fkCalculated);
    q->OnCalcFields = [](TDataSet *ds) {
        if (!ds->FieldByName(QStringLiteral("N"))->IsNull())
            ds->FieldByName(QStringLiteral("DOBRO"))->SetAsFloat(ds->FieldByName(QStringLiteral("N"))->AsFloat() * 2);
    };
    q->Open();
    for (size_t i = 0; !q->Eof(); q->Next(), ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        const QVariant n = numberOf(kStored[i].n);
        expectReads(doubled, readsOf(n.isValid() ? QVariant(n.toDouble() * 2) : QVariant()));
        // While editing: the row's own values, then the values just given.
        q->Edit();
        expectRow(*q, i);
        q->FieldByName(QStringLiteral("T"))->SetAsString(QStringLiteral(" 7,25 "));
        expectReads(q->FieldByName(QStringLiteral("T")), readsOf(QStringLiteral(" 7,25 "), {7.25, std::nullopt, std::nullopt}));
        q->FieldByName(QStringLiteral("N"))->SetAsFloat(-3.5);
        expectReads(q->FieldByName(QStringLiteral("N")), readsOf(-3.5));
        expectReads(doubled, readsOf(-7.0));
        q->FieldByName(QStringLiteral("D"))->Clear();
        expectReads(q->FieldByName(QStringLiteral("D")), readsOf(QVariant()));
        q->Cancel();
        expectRow(*q, i);
    }

    // A field being validated reads the value it is given.
    int validated = 0;
    TField *p = q->FieldByName(QStringLiteral("P"));
    p->OnValidate = [&](TField *f) {
        expectReads(f, readsOf(0.125));
        ++validated;
    };
    q->First();
    q->Edit();
    p->SetAsFloat(0.125);
    EXPECT_EQ(validated, 1);
    p->OnValidate = nullptr;
    q->Post();
    expectReads(p, readsOf(0.125));

    // A closed dataset's field reads as a Null.
    q->Close();
    expectReads(doubled, readsOf(QVariant()));
}

TEST_F(TypedReads, AnInMemoryTableReadsAsItsValuesConvert)
{
    auto q = rows();
    q->Open();
    TRxMemoryData copy;
    ASSERT_EQ(copy.LoadFromDataSet(q.get()), int(kStored.size()));
    size_t i = 0;
    for (copy.First(); !copy.Eof(); copy.Next(), ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        expectRow(copy, i);
    }
    EXPECT_EQ(i, kStored.size());
}

// Numbers given to an in-memory table's fields read back as themselves (whole or not, past an
// int in a float field) and a Null as 0, whatever kind of number the field was given.
TEST(HeldNumbers, AnInMemoryTablesNumbersReadAsThemselves)
{
    TRxMemoryData d;
    d.AddField("I", TFieldType::Integer);
    d.AddField("F", TFieldType::Float);
    d.Open();
    const struct {
        QVariant dado;
        double numero;
        bool nulo;
    } casos[] = {
        {QVariant(7), 7, false},
        {QVariant(-2147483647 - 1), -2147483648.0, false},
        {QVariant(qlonglong(1) << 40), 1099511627776.0, false},
        {QVariant(2.5), 2.5, false},
        {QVariant(-0.125), -0.125, false},
        {QVariant(), 0, true},
    };
    for (const auto &c : casos) {
        for (const char *nome : {"I", "F"}) {
            if (QByteArray(nome) == "I" && (c.numero != std::trunc(c.numero) || std::fabs(c.numero) > 2147483648.0))
                continue;  // a whole-number field takes an int's whole numbers
            d.Append();
            d.FieldByName(QString::fromLatin1(nome))->SetValue(c.dado);
            d.Post();
            const TField *f = d.FieldByName(QString::fromLatin1(nome));
            EXPECT_EQ(f->AsFloat(), c.numero) << nome << " " << c.dado.toString().toStdString();
            EXPECT_EQ(f->IsNull(), c.nulo) << nome;
        }
    }
}

// A text read as a number: digits alone, surrounded by blanks or not, read as their whole number
// up to and past fifteen digits; a sign, the thousands and decimal separators of the settings
// as those separators; anything else is no number.
TEST(TextNumbers, ATextReadsAsTheNumberItWrites)
{
    const sys::FormatSettings antes = sys::formatSettings();
    sys::formatSettings().DecimalSeparator = QLatin1Char(',');
    sys::formatSettings().ThousandSeparator = QLatin1Char('.');
    const struct {
        const char *texto;
        std::optional<double> numero;
    } casos[] = {
        {"1001", 1001.0},
        {" 0042\t", 42.0},
        {"0", 0.0},
        {"123456789012345", 123456789012345.0},
        {"9007199254740993", double(9007199254740993LL)},  // past a double's whole numbers: the nearest
        {"-7", -7.0},
        {"+8", 8.0},
        {"1.234,5", 1234.5},
        {"12,75", 12.75},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"--3", std::nullopt},
    };
    for (const auto &c : casos) {
        double v = -1;
        const bool ok = sys::strToFloat(QString::fromUtf8(c.texto), v);
        EXPECT_EQ(ok, c.numero.has_value()) << c.texto;
        if (ok && c.numero) {
            EXPECT_EQ(bitsOf(v), bitsOf(*c.numero)) << c.texto << ": " << v;
        }
    }
    sys::formatSettings() = antes;
}

}  // namespace
