// Fetched rows keep small whole numbers and dates at midnight in fewer bytes: every value comes
// back as it was given, at each size's edges, whichever way it is read (by place, row by row
// through the reader a dataset uses, or raw), with the values after it still found; and a query
// over such values gives them back through the dataset on either server.
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/PackedRows.h"
#include "db/Query.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

quint64 bitsOf(double d)
{
    quint64 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// A row begun with a text and a date, as its first two columns.
void beginRowWithTextAndDate(db::PackedRows &packed, const QString &text, double day)
{
    packed.beginRow();
    const QByteArray t = text.toUtf8();
    packed.addText(t.constData(), t.size());
    packed.addDate(day);
}

// Each size's edges on both sides, the values just past them, and values kept in 8 bytes.
const std::vector<double> kNumbers = {0,           -0.0,         1,           -1,          127,          128,         -128,
                                      -129,        32767,        32768,       -32768,      -32769,       8388607,     8388608,
                                      -8388608,    -8388609,     2147483647., 2147483648., -2147483648., -2147483649., 0.5,
                                      -1.25,       1e15,         -4503599627370497., 1e300, 4.9e-324};

// Days from 1899-12-30: whole ones (midnight) small and large, before the epoch, and with hours.
struct Day {
    double days;
    QDateTime expected;
};
const QDate kEpoch(1899, 12, 30);
const std::vector<Day> kDays = {
    {0, QDateTime(kEpoch, QTime(0, 0))},
    {45292, QDateTime(kEpoch.addDays(45292), QTime(0, 0))},  // 2024-01-01
    {127, QDateTime(kEpoch.addDays(127), QTime(0, 0))},
    {-1, QDateTime(kEpoch.addDays(-1), QTime(0, 0))},
    {-40000, QDateTime(kEpoch.addDays(-40000), QTime(0, 0))},
    {45292.25, QDateTime(kEpoch.addDays(45292), QTime(6, 0))},
    {2958465, QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
};

TEST(PackedRows, SmallWholeNumbersAndDatesComeBackAsGivenWithTheValuesAfterThem)
{
    db::PackedRows rows;
    // Per row: a number, a text, a date, a number again, a text: a wrong size read for the first
    // number would move every value after it.
    const size_t n = std::max(kNumbers.size(), kDays.size());
    for (size_t i = 0; i < n; ++i) {
        rows.beginRow();
        rows.addNumber(kNumbers[i % kNumbers.size()]);
        const QByteArray after = "after " + QByteArray::number(qulonglong(i));
        rows.addText(after.constData(), after.size());
        rows.addDate(kDays[i % kDays.size()].days);
        rows.addNumber(-kNumbers[i % kNumbers.size()]);
        rows.addText("end", 3);
        rows.endRow();
    }
    db::PackedRows::Unpacked reader;
    for (size_t i = 0; i < n; ++i) {
        const double number = kNumbers[i % kNumbers.size()];
        const Day &day = kDays[i % kDays.size()];
        const QString after = QStringLiteral("after %1").arg(i);
        SCOPED_TRACE(testing::Message() << "row " << i << " number " << number << " days " << day.days);
        const char *row = rows.row(i);

        const std::vector<QVariant> v = rows.values(row, 5);
        ASSERT_EQ(v[0].typeId(), QMetaType::Double);
        EXPECT_EQ(bitsOf(v[0].toDouble()), bitsOf(number));  // -0 keeps its sign
        EXPECT_EQ(v[1].toString(), after);
        EXPECT_EQ(v[2].toDateTime(), day.expected);
        EXPECT_EQ(bitsOf(v[3].toDouble()), bitsOf(-number));
        EXPECT_EQ(v[4].toString(), QStringLiteral("end"));
        EXPECT_EQ(rows.value(row, 3), QVariant(-number));

        // The dataset's reader, the columns out of order, each row after the one before.
        rows.select(row, 5, reader);
        EXPECT_EQ(rows.read(reader, 4).toString(), QStringLiteral("end"));
        EXPECT_EQ(rows.read(reader, 2).toDateTime(), day.expected);
        EXPECT_EQ(bitsOf(rows.read(reader, 0).toDouble()), bitsOf(number));
        EXPECT_EQ(rows.read(reader, 1).toString(), after);
        EXPECT_EQ(bitsOf(rows.read(reader, 3).toDouble()), bitsOf(-number));

        // Raw: the kinds, and the texts found where they are.
        db::PackedRows::Raw raw;
        const char *p = rows.raw(row, raw);
        EXPECT_EQ(raw.kind, db::PackedRows::Raw::Number);
        p = rows.raw(p, raw);
        ASSERT_EQ(raw.kind, db::PackedRows::Raw::Text);
        EXPECT_EQ(QString::fromUtf8(raw.text, raw.size), after);
        const char *date = p;
        p = rows.raw(p, raw);
        EXPECT_EQ(raw.kind, db::PackedRows::Raw::Date);
        EXPECT_EQ(rows.decodeAt(date).toDateTime(), day.expected);
        p = rows.raw(p, raw);
        EXPECT_EQ(raw.kind, db::PackedRows::Raw::Number);
        rows.raw(p, raw);
        ASSERT_EQ(raw.kind, db::PackedRows::Raw::Text);
        EXPECT_EQ(QByteArray(raw.text, raw.size), QByteArray("end"));
    }
}

// The same values stored and read back through a query, which keeps its rows packed.
TEST(PackedRows, AQueryGivesBackTheStoredWholeNumbersAndDays)
{
    TestDatabase database;
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_PACOTE (ID NUMBER(4) PRIMARY KEY, INTEIRO NUMBER(12), VALOR NUMBER(15,3),"
                                        " DIA DATE, NOME VARCHAR2(10))")});
    db::Connection &c = database.host().connection();
    struct Stored {
        double inteiro, valor;
        QDateTime dia;
    };
    const std::vector<Stored> stored = {
        {0, 0.5, QDateTime(QDate(2024, 1, 1), QTime(0, 0))},      {127, -128, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {128, -129, QDateTime(QDate(1899, 12, 29), QTime(0, 0))}, {32767, 32768, QDateTime(QDate(2024, 1, 1), QTime(6, 0))},
        {-32769, 8388608, QDateTime(QDate(1790, 6, 1), QTime(0, 0))}, {2147483647., -2147483648., QDateTime(QDate(2050, 12, 31), QTime(23, 59, 59))},
        {2147483648., -2147483649., QDateTime(QDate(9999, 12, 31), QTime(0, 0))}, {-8388609, 1234567.125, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
    };
    for (size_t i = 0; i < stored.size(); ++i)
        c.execute(QStringLiteral("INSERT INTO NOVRA.TESTE_PACOTE VALUES (:ID, :I, :V, :D, :N)"),
                  {db::Param{QStringLiteral("ID"), int(i + 1)}, db::Param{QStringLiteral("I"), stored[i].inteiro},
                   db::Param{QStringLiteral("V"), stored[i].valor}, db::Param{QStringLiteral("D"), stored[i].dia},
                   db::Param{QStringLiteral("N"), QStringLiteral("linha %1").arg(i + 1)}});
    TQuery q;
    q.SetDatabaseName(database.host().DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT ID, INTEIRO, VALOR, DIA, NOME FROM NOVRA.TESTE_PACOTE ORDER BY ID"));
    q.SetCachedUpdates(true);  // editable in memory
    q.Open();
    size_t i = 0;
    for (; !q.Eof(); q.Next(), ++i) {
        ASSERT_LT(i, stored.size());
        SCOPED_TRACE(testing::Message() << "row " << i + 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), int(i + 1));
        EXPECT_EQ(q.FieldByName(QStringLiteral("INTEIRO"))->AsFloat(), stored[i].inteiro);
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), stored[i].valor);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DIA"))->AsDateTime(), stored[i].dia);
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("linha %1").arg(i + 1));
    }
    EXPECT_EQ(i, stored.size());
    // An edited row keeps the values it was read with beside the new one.
    q.First();
    q.Next();
    q.Edit();
    q.FieldByName(QStringLiteral("INTEIRO"))->SetAsFloat(5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("INTEIRO"))->OldValue().toDouble(), 127.0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DIA"))->AsDateTime(), stored[1].dia);
    q.Cancel();
    EXPECT_EQ(q.FieldByName(QStringLiteral("INTEIRO"))->AsFloat(), 127.0);
}

// A short text packed again is kept once, and the reader a dataset walks rows with takes a text
// again from the row before or the column's recent ones, stops looking for a column whose texts
// keep differing and looks again later, and converts a date once for the result: the texts of a
// column that differ on every row, then repeat, then differ again, dates of a wide range with
// hours in two columns, and numbers between nulls all read back as stored, in any order of
// columns, by place and raw too, and the values taken from earlier rows stay as they were read.
TEST(PackedRows, ARowByRowReadGivesEachRowsOwnValuesWhateverRepeatsDownTheColumns)
{
    const int rows = 1800;
    const auto text = [](int i) -> QString {
        if (i < 200 || (i >= 500 && i < 900))  // each row its own, of 1 to 20 characters
            return QString::number(i * 7919).rightJustified(1 + i % 20, QLatin1Char('0'));
        if (i < 500) {  // three names by turns, one of them accented
            static const QString names[] = {QStringLiteral("MERCADO SUL"), QString::fromUtf8("AÇOUGUE CENTRAL LTDA"), QStringLiteral("SP")};
            return names[i % 3];
        }
        if (i < 1200) {  // two texts of the same length that differ in their last character, by turns
            const QString base = QStringLiteral("LOTE-ABCDEFGH").left(4 + i % 9);
            return i % 2 ? base : base.left(base.size() - 1) + QLatin1Char('#');
        }
        return QStringLiteral("CLIENTE %1").arg(i % 300);  // 300 texts met twice each: more than a byte numbers
    };
    const auto day = [](int i) { return double(45292 + (i * 7919) % 4000) + double(i % 24) / 24.0; };  // 2024-01-01 on
    const auto dateOf = [](double days) {
        const int whole = int(std::floor(days));
        return QDateTime(kEpoch.addDays(whole), QTime(0, 0).addSecs(int(std::lround((days - whole) * 86400))));
    };
    db::PackedRows packed;
    for (int i = 0; i < rows; ++i) {
        beginRowWithTextAndDate(packed, text(i), day(i));
        if (i % 3 == 0)
            packed.addNull();
        else
            packed.addNumber(i * 0.5);
        packed.addDate(day(i + 17));
        packed.endRow();
    }
    db::PackedRows::Unpacked reader;
    std::vector<std::array<QVariant, 4>> kept;
    // The columns asked for in another order on every row, one of them twice.
    const std::array<std::array<size_t, 5>, 3> orders = {{{0, 1, 2, 3, 0}, {3, 1, 0, 2, 3}, {2, 0, 3, 1, 2}}};
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        packed.select(packed.row(size_t(i)), 4, reader);
        std::array<QVariant, 4> values;
        for (size_t column : orders[size_t(i) % orders.size()])
            values[column] = packed.read(reader, column);
        ASSERT_EQ(values[0].toString(), text(i));
        ASSERT_EQ(values[1].toDateTime(), dateOf(day(i)));
        if (i % 3 == 0)
            ASSERT_FALSE(values[2].isValid());
        else
            ASSERT_EQ(values[2].toDouble(), i * 0.5);
        ASSERT_EQ(values[3].toDateTime(), dateOf(day(i + 17)));
        kept.push_back(values);
    }
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(testing::Message() << "kept row " << i);
        ASSERT_EQ(kept[size_t(i)][0].toString(), text(i));
        ASSERT_EQ(kept[size_t(i)][1].toDateTime(), dateOf(day(i)));
        ASSERT_EQ(kept[size_t(i)][2].isValid(), i % 3 != 0);
        ASSERT_EQ(kept[size_t(i)][3].toDateTime(), dateOf(day(i + 17)));
        // By place and raw (the TX2 writers' way), a text met before as well.
        ASSERT_EQ(packed.value(packed.row(size_t(i)), 0).toString(), text(i));
        ASSERT_EQ(packed.values(packed.row(size_t(i)), 4)[3].toDateTime(), dateOf(day(i + 17)));
        db::PackedRows::Raw raw;
        const char *next = packed.raw(packed.row(size_t(i)), raw);
        ASSERT_EQ(raw.kind, db::PackedRows::Raw::Text);
        ASSERT_EQ(QByteArray(raw.text, raw.size), text(i).toUtf8());
        packed.raw(next, raw);
        ASSERT_EQ(raw.kind, db::PackedRows::Raw::Date);
    }
    // The names by turns are each kept once: their rows give the very bytes of the first one.
    const auto textAt = [&](int i) {
        db::PackedRows::Raw raw;
        packed.raw(packed.row(size_t(i)), raw);
        return raw.text;
    };
    for (int i = 206; i < 500; ++i)
        ASSERT_EQ(textAt(i), textAt(i - 3)) << i;
    // Of the 300 texts met twice, nearly all are kept (another text may have taken a slot between
    // the two: packed again, not wrong), numbered past one byte.
    int shared = 0;
    for (int i = 1500; i < rows; ++i)
        shared += textAt(i) == textAt(i - 300);
    EXPECT_GE(shared, 250);
    ASSERT_NE(textAt(601), textAt(602));
}

// A text repeated down its column is kept once even where another kept text has its slot (here a
// state's two letters and a situation's one), beside texts that differ on every row: once kept,
// every row gives the very bytes of the one kept, and every value reads back as packed.
TEST(PackedRows, ATextRepeatedDownItsColumnIsKeptOnceWhateverTextSharesItsSlot)
{
    const int rows = 600;
    static const char *const situations[] = {"P", "A", "F", "X"};
    static const char *const cities[] = {"SAO PAULO", "CAMPINAS", "RIBEIRAO PRETO", "SANTOS", "BAURU", "MARILIA"};
    // Each column's text at a row, and the rows after which it repeats.
    const auto text = [](int i, int column) -> QByteArray {
        switch (column) {
        case 0: return situations[i % 4];
        case 1: return "SP";
        case 2: return i % 3 ? "P" : "C";
        case 3: return QByteArray::number(100000 + i);
        default: return cities[i % 6];
        }
    };
    const int periods[] = {4, 1, 3, 0, 6};
    db::PackedRows packed;
    for (int i = 0; i < rows; ++i) {
        packed.beginRow();
        for (int c = 0; c < 5; ++c) {
            const QByteArray t = text(i, c);
            packed.addText(t.constData(), t.size());
        }
        packed.endRow();
    }
    const auto textAt = [&](int i, int column) {
        db::PackedRows::Raw raw;
        const char *p = packed.row(size_t(i));
        for (int c = 0; c <= column; ++c)
            p = packed.raw(p, raw);
        EXPECT_EQ(raw.kind, db::PackedRows::Raw::Text);
        return raw.text;
    };
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const std::vector<QVariant> values = packed.values(packed.row(size_t(i)), 5);
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(values[size_t(c)].toString(), QString::fromLatin1(text(i, c))) << "column " << c;
        if (i < 300)
            continue;
        for (int c = 0; c < 5; ++c)
            if (periods[c])
                ASSERT_EQ(textAt(i, c), textAt(i - periods[c], c)) << "column " << c;
        ASSERT_NE(textAt(i, 3), textAt(i - 1, 3));
    }
}

// Texts that differ in one byte only, at any place of any size a text is kept at (1 to 64 bytes:
// alike in their first and last eight, or all but one), each met three times so that it is kept and
// then found among the kept ones, read back as its own on every row: in a result of a few rows
// (fewer places for the texts met lately) and in a large one, more of them than it can hold.
TEST(PackedRows, TextsAlikeButForOneByteEachReadAsTheirOwn)
{
    const auto alike = [](const std::vector<int> &sizes) {
        std::vector<QByteArray> texts;
        for (const int n : sizes) {
            texts.push_back(QByteArray(n, 'A'));
            for (int k = 0; k < n; ++k) {
                QByteArray t(n, 'A');
                t[k] = 'B';
                texts.push_back(t);
            }
        }
        return texts;
    };
    std::vector<int> everySize;
    for (int n = 1; n <= 64; ++n)
        everySize.push_back(n);
    for (const std::vector<QByteArray> &texts : {alike({3, 9, 17, 20}), alike(everySize)}) {
        SCOPED_TRACE(testing::Message() << texts.size() << " texts");
        db::PackedRows packed;
        std::vector<const QByteArray *> written;
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < texts.size(); ++i) {
                // Each text beside its neighbour of the same size, by turns in either order.
                const QByteArray &t = texts[pass == 1 ? texts.size() - 1 - i : i];
                packed.beginRow();
                packed.addText(t.constData(), t.size());
                packed.addNumber(double(written.size()));
                packed.endRow();
                written.push_back(&t);
            }
        ASSERT_EQ(packed.rowCount(), written.size());
        db::PackedRows::Unpacked reader;
        for (size_t r = 0; r < written.size(); ++r) {
            packed.select(packed.row(r), 2, reader);
            ASSERT_EQ(packed.read(reader, 0).toString(), QString::fromLatin1(*written[r])) << "row " << r;
            ASSERT_EQ(packed.read(reader, 1).toDouble(), double(r));
            db::PackedRows::Raw raw;
            packed.raw(packed.row(r), raw);
            ASSERT_EQ(QByteArray(raw.text, raw.size), *written[r]) << "row " << r;
        }
    }
}

// A column whose texts differ on every row is read into the string its value holds, and a result
// of many distinct dates grows its cache of converted dates: every row still reads its own text
// (short after long and long after short, some not ASCII) and its own date, the values kept from
// earlier rows stay as they were read, and a second walk, backwards, reads the same again.
TEST(PackedRows, TextsAndDatesThatDifferOnEveryRowReadAsTheirOwnWhateverIsKeptOfEarlierRows)
{
    const int rows = 20000;
    const auto text = [](int i) {
        // Rows next to each other differ from their first character on.
        const QString own = QChar(u'A' + i % 26) + QString::number(100000 + i).repeated(1 + (i * 13) % 5).left((i * 7) % 30);
        return i % 7 == 3 ? QString::fromUtf8("ÇÃO ") + own : own;
    };
    // 20,000 distinct days with hours over a century (7919 and 40,000 share no factor).
    const auto day = [](int i) { return double(30000 + (i * 7919) % 40000) + double(i % 24) / 24.0; };
    const auto dateOf = [](int i) { return QDateTime(kEpoch.addDays(30000 + (i * 7919) % 40000), QTime(i % 24, 0)); };
    db::PackedRows packed;
    for (int i = 0; i < rows; ++i) {
        beginRowWithTextAndDate(packed, text(i), day(i));
        packed.addNumber(i);
        packed.endRow();
    }
    db::PackedRows::Unpacked reader;
    std::vector<std::pair<int, std::array<QVariant, 3>>> kept;
    const auto walk = [&](int from, int to, int step) {
        for (int i = from; i != to; i += step) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            packed.select(packed.row(size_t(i)), 3, reader);
            const std::array<QVariant, 3> values = {packed.read(reader, 0), packed.read(reader, 1), packed.read(reader, 2)};
            ASSERT_EQ(values[0].toString(), text(i));
            ASSERT_EQ(values[1].toDateTime(), dateOf(i));
            ASSERT_EQ(values[2].toDouble(), double(i));
            if (i % 10 == 0)
                kept.emplace_back(i, values);
        }
    };
    walk(0, rows, 1);
    walk(rows - 1, -1, -1);
    ASSERT_EQ(kept.size(), size_t(2 * rows / 10));
    for (const auto &[i, values] : kept) {
        SCOPED_TRACE(testing::Message() << "kept row " << i);
        ASSERT_EQ(values[0].toString(), text(i));
        ASSERT_EQ(values[1].toDateTime(), dateOf(i));
    }
}

// Numbers and dates come back as stored at every open of a query (on PostgreSQL its first runs
// read the server's text, later ones its binary values): a number is the double of its decimal
// (as strtod reads it), scale digits past the last group's or not, a date its calendar day with its
// time, from the first year to the last, across leap days and the turn of centuries.
TEST(PackedRows, NumbersAndDatesReadBackAsStoredAtEveryOpenOfAQuery)
{
    TestDatabase database;
    database.administer({QStringLiteral("CREATE TABLE NOVRA.TESTE_VALORES (ID NUMBER(4) PRIMARY KEY, PESO NUMBER(15,3), VALOR NUMBER,"
                                        " DIA DATE)")});
    struct Row {
        const char *peso, *valor;
        int year, month, day, hour, minute, second;
    };
    const std::vector<Row> stored = {
        {"1123.375", "0.000001", 1, 1, 1, 0, 0, 0},
        {"-1123.375", "-7.25", 1582, 10, 15, 12, 30, 0},
        {"1000", "100000000", 1600, 2, 29, 0, 0, 0},
        {"0.001", "2.675", 1899, 12, 30, 0, 0, 1},
        {"31493.5", "123.4500", 1899, 12, 31, 23, 59, 59},
        {"9999999999.999", "9007199254740993", 1900, 2, 28, 6, 0, 0},
        {"0", "12345678.87654321", 1900, 3, 1, 0, 0, 0},
        {"-0.5", "0.1", 1970, 1, 1, 0, 0, 0},
        {"2.675", "99999999999999.9", 2000, 2, 29, 18, 45, 30},
        {"100000.01", "-0.000001", 2024, 2, 29, 23, 59, 59},
        {"7", "1234567890123456789", 2100, 3, 1, 0, 0, 0},
        {"0.1", "0.0000000001", 9999, 12, 31, 23, 59, 59},
    };
    db::Connection &c = database.host().connection();
    for (size_t i = 0; i < stored.size(); ++i) {
        const Row &r = stored[i];
        const QString day = QStringLiteral("%1-%2-%3 %4:%5:%6")
                                .arg(r.year, 4, 10, QLatin1Char('0')).arg(r.month, 2, 10, QLatin1Char('0')).arg(r.day, 2, 10, QLatin1Char('0'))
                                .arg(r.hour, 2, 10, QLatin1Char('0')).arg(r.minute, 2, 10, QLatin1Char('0')).arg(r.second, 2, 10, QLatin1Char('0'));
        // The numbers as literals of the statement: the decimals themselves, whatever the session's separator.
        c.execute(QStringLiteral("INSERT INTO NOVRA.TESTE_VALORES VALUES (:ID, %1, %2, TO_DATE(:D, 'YYYY-MM-DD HH24:MI:SS'))")
                      .arg(QLatin1String(r.peso), QLatin1String(r.valor)),
                  {db::Param{QStringLiteral("ID"), int(i + 1)}, db::Param{QStringLiteral("D"), day}});
    }
    TQuery q;
    q.SetDatabaseName(database.host().DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT ID, PESO, VALOR, DIA FROM NOVRA.TESTE_VALORES ORDER BY ID"));
    for (int open = 1; open <= 4; ++open) {
        q.Open();
        size_t i = 0;
        for (; !q.Eof(); q.Next(), ++i) {
            ASSERT_LT(i, stored.size());
            const Row &r = stored[i];
            SCOPED_TRACE(testing::Message() << "open " << open << ", row " << i + 1);
            EXPECT_EQ(q.FieldByName(QStringLiteral("PESO"))->AsFloat(), std::strtod(r.peso, nullptr)) << r.peso;
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), std::strtod(r.valor, nullptr)) << r.valor;
            EXPECT_EQ(q.FieldByName(QStringLiteral("DIA"))->AsDateTime(),
                      QDateTime(QDate(r.year, r.month, r.day), QTime(r.hour, r.minute, r.second)));
        }
        EXPECT_EQ(i, stored.size());
        q.Close();
    }
}

}  // namespace
