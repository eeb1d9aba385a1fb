// The TO_CHAR masks and ROUND calls the module's SQL writes, with the texts Oracle gives for
// them: a number's mask is as wide as its positions plus one for the sign (FM drops the blanks
// and the trailing zeros of 9s), decimals round half away from zero on the written decimal
// value, and a date's elements print at their fixed widths (names padded to the longest).
// Run through the session, so the same table holds on the embedded server and on PostgreSQL.
#include "PgServer.h"
#include "oracle/Session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using oracle::Session;

namespace {

// Holds one session per test and the two helpers that turn an SQL expression into a checked value.
// gtest builds a new fixture for each TEST_F, so each test has its own directory and its own call
// of emptyTestSession.
class FormatMasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp with s still null; gtest then skips the test body, so one()
        // is not reached.
        ASSERT_TRUE(dir.isValid());
        s = emptyTestSession(dir.filePath(QStringLiteral("t.db")), pgdb);
    }
    // The expression is pasted into the statement as it is, so quotes inside an SQL literal must
    // already be doubled by the caller: '',.'' within a literal reaches the server as ',.' in
    // single quotes.
    QVariant one(const QString &expr) { return s->scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(expr)); }

    struct TextCase {
        const char *expr;
        const char *expected;  // nullptr: Null
    };
    // Uses EXPECT rather than ASSERT, so a wrong text does not hide the cases after it, and the
    // trace names the expression that failed. The comparison is on the whole text, leading and
    // trailing blanks included, which is what checks the widths.
    void expectTexts(std::initializer_list<TextCase> cases)
    {
        for (const TextCase &c : cases) {
            SCOPED_TRACE(c.expr);
            const QVariant got = one(QString::fromUtf8(c.expr));
            // Null has its own branch because toString() turns a null into an empty text, which
            // would not tell the two apart.
            if (!c.expected)
                EXPECT_TRUE(got.isNull()) << '[' << got.toString().toStdString() << ']';
            else
                EXPECT_EQ(got.toString(), QString::fromUtf8(c.expected));
        }
    }

    // Members are destroyed in reverse order: the session is released first, then the database,
    // and the directory holding the database path goes last.
    QTemporaryDir dir;
    std::unique_ptr<PgTestDatabase> pgdb;
    std::shared_ptr<Session> s;
};

// Worked width: '990.00' has 6 characters, plus one for the sign makes 7, so 5 prints as three
// blanks and 5.00, and -5 as two blanks and -5.00. FM drops the blanks, but a 0 position still
// prints: FM000000 gives 000042 for 42. In NLS_NUMERIC_CHARACTERS the first character is the
// decimal one (D) and the second the group separator (G), so ',.' prints 1.234,50. 0.125 giving
// 0.13 tells half away from zero from half to even, which would give 0.12.
TEST_F(FormatMasks, NumberMasksOfTheModule)
{
    // Width of a mask without FM: its digits, separators and decimal character, plus the sign.
    expectTexts({
                    {"TO_CHAR(1234.5, 'FM999999999999990.00')", "1234.50"},
                    {"TO_CHAR(0, 'FM999999999999990.00')", "0.00"},
                    {"TO_CHAR(-1234.567, 'FM999999999999990.00')", "-1234.57"},
                    {"TO_CHAR(0.125, 'FM999999999999990.00')", "0.13"},
                    {"TO_CHAR(1.005, 'FM999999999999990.00')", "1.01"},  // the written decimal, not the binary one
                    {"TO_CHAR(-0.5, 'FM999999999999990.00')", "-0.50"},
                    {"TO_CHAR(999.995, 'FM999999999999990.00')", "1000.00"},
                    {"TO_CHAR(1234567.125, 'FM999999999999990.00')", "1234567.13"},
                    {"TO_CHAR(0.1234567895, 'FM0.000000000')", "0.123456790"},
                    {"TO_CHAR(2.5, 'FM99999999990.0000')", "2.5000"},
                    {"TO_CHAR(0.00005, 'FM99999999990.0000')", "0.0001"},
                    {"TO_CHAR(19.9 * 3, 'FM99999999990.0000')", "59.7000"},
                    {"TO_CHAR(5, 'FM99990.00')", "5.00"},
                    {"TO_CHAR(0.5, 'FM990.00')", "0.50"},
                    {"TO_CHAR(2.5, 'FM999999999990.000')", "2.500"},
                    {"TO_CHAR(1234.5, 'FM999999990D00')", "1234.50"},
                    {"TO_CHAR(1/3, 'FM99999999990.0000000000')", "0.3333333333"},
                    {"TO_CHAR(1234.5, 'FM999990D00000')", "1234.50000"},
                    {"TO_CHAR(12.5, 'FM9990D000')", "12.500"},
                    {"TO_CHAR(1234567.891, 'FM99G999G990D00')", "1,234,567.89"},
                    {"TO_CHAR(1234.5, 'FM999G999G990D90')", "1,234.50"},
                    {"TO_CHAR(12, 'FM999G999G999G990D00')", "12.00"},
                    {"TO_CHAR(42, 'FM000000')", "000042"},
                    {"TO_CHAR(7, 'FM00')", "07"},
                    {"TO_CHAR(1234, 'FM99999999990')", "1234"},
                    {"TO_CHAR(2.5, 'FM99999999990')", "3"},
                    {"TO_CHAR(-2.5, 'FM99999999990')", "-3"},
                    {"TO_CHAR(5, '990.00')", "   5.00"},
                    {"TO_CHAR(-5, '990.00')", "  -5.00"},
                    {"TO_CHAR(12.34, '9999.9')", "   12.3"},
                    {"TO_CHAR(42, '9999')", "   42"},
                    {"TO_CHAR(12.345, '9999999999990D99')", "            12.35"},
                    {"TO_CHAR(1234.5, '999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''')", "       1.234,50"},
                    {"TRIM(TO_CHAR(-1234567.5, '999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.'''))", "-1.234.567,50"},
                    {"TO_CHAR(CAST(NULL AS NUMBER), 'FM990.00')", nullptr},
    });
}

TEST_F(FormatMasks, PlainDigitMasksAsTheGeneralOnes)
{
    // A mask of digits and a point gives the text of the same mask with D for the point and '.'
    // as the decimal character: halves away from zero, the overflow, signs, zero, values below 1.
    const char *values[] = {"0",      "0.5",       "-0.5",       "0.004", "-0.004", "-0.005",        "0.125", "-0.125",
                            "1.005",  "2.5",       "-2.5",       "7",     "-7",     "999.994",       "999.995", "-999.995",
                            "9999.5", "12345.678", "-12345.678", "1/3",   "-2/3",   "123456789.125", "1e15",  "NULL"};
    // Chosen for their shapes: with and without FM, no digit before the point, none after it,
    // zeros mixed with 9s, and a lower-case fm. 1e15 has 16 digits before the point, more than
    // these masks hold, so overflow is compared for each of them.
    const char *masks[] = {"FM9990.00", "9990.00",   "990.0000", "FM990.0000", "99.99",              "FM99.99", ".99",
                           "FM.99",     "0.000",     "FM00.9990", "999.",      "FM999.", "fm9999999999990.00", "9.9"};
    // 14 masks by 24 values make 336 pairs, with two queries for each pair.
    for (const char *mask : masks)
        for (const char *value : values) {
            // The CAST makes one NUMBER operand out of expressions such as 1/3 and gives the bare
            // NULL a type.
            const QString number = QStringLiteral("CAST(%1 AS NUMBER)").arg(QLatin1String(value));
            const QString plain = QString::fromLatin1(mask);
            QString general = plain;
            // FM9990.00 becomes FM9990D00. The D form is given its characters in the third
            // argument, so its decimal character does not depend on the session's setting.
            general.replace(QLatin1Char('.'), QLatin1Char('D'));
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(value), plain).toStdString());
            EXPECT_EQ(one(QStringLiteral("TO_CHAR(%1, '%2')").arg(number, plain)),
                      one(QStringLiteral("TO_CHAR(%1, '%2', 'NLS_NUMERIC_CHARACTERS = ''.,''')").arg(number, general)));
        }
    // Masks without a point, and what neither the session's characters nor the point change.
    expectTexts({
        {"TO_CHAR(7, '0000')", " 0007"},
        {"TO_CHAR(-7, '0000')", "-0007"},
        {"TO_CHAR(7, 'FM0000')", "0007"},
        {"TO_CHAR(12345, '0000')", "######"},
        {"TO_CHAR(12345, 'FM9999')", "######"},
        {"TO_CHAR(0, '9999')", "    0"},
        {"TO_CHAR(0, 'FM9999')", "0"},
        {"TO_CHAR(-0.4, 'FM9999')", "0"},
        {"TO_CHAR(0.5, 'FM9999')", "1"},
        {"TO_CHAR(-0.5, '9999')", "   -1"},
        {"TO_CHAR(0.5, '99.99')", "   .50"},
        {"TO_CHAR(-0.5, 'FM99.99')", "-.5"},
        {"TO_CHAR(-0.004, 'FM990.00')", "0.00"},
        {"TO_CHAR(-0.005, 'FM990.00')", "-0.01"},
        {"TO_CHAR(999.995, '990.00')", "########"},
        {"TO_CHAR(999.994, '990.0000')", " 999.9940"},
        {"TO_CHAR(1.5, 'FM999.')", "2."},  // a point that ends the mask is kept, FM or not
        {"TO_CHAR(-1.5, 'FM999.')", "-2."},
        {"TO_CHAR(0.4, 'fm990.')", "0."},
        {"TO_CHAR(12, 'FM9.')", "####"},
        {"TO_CHAR(1.5, '999.')", "   2."},
        {"TO_CHAR(-1.5, '999.')", "  -2."},
        {"TO_CHAR('12.345', 'FM9990.00')", "12.35"},
        {"TO_CHAR(CAST(NULL AS NUMBER), 'FM0000')", nullptr},
        {"TO_CHAR(CAST(NULL AS NUMBER), '9990.00')", nullptr},
    });
    // The setting lasts for the rest of the session, so this block comes last. D and G now follow
    // it while a written point stays a point: 1234.5 gives 1234.50 with FM9990.00, 1234,50 with
    // FM9990D00 and 1.234,50 with FM9G990D00. A third argument overrides the session, as the last
    // two rows show with "2," and "2.".
    s->exec(QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'"));
    expectTexts({
        {"TO_CHAR(1234.5, 'FM9990.00')", "1234.50"},
        {"TO_CHAR(1234.5, 'FM9990D00')", "1234,50"},
        {"TO_CHAR(1234.5, 'FM9G990D00')", "1.234,50"},
        {"TO_CHAR(1.5, 'FM999D')", "2,"},
        {"TO_CHAR(1.5, 'FM999D', 'NLS_NUMERIC_CHARACTERS = ''.,''')", "2."},
    });
}

// The last row joins a number to a text, where a blank kept for the sign would show up in front of
// 121.
TEST_F(FormatMasks, NumbersWithoutAMask)
{
    // No leading zero, no trailing zeros, no point after a whole number.
    expectTexts({
                    {"TO_CHAR(121)", "121"},
                    {"TO_CHAR(0.5)", ".5"},
                    {"TO_CHAR(-0.5)", "-.5"},
                    {"TO_CHAR(1234.5)", "1234.5"},
                    {"TO_CHAR(-42)", "-42"},
                    {"TO_CHAR(0)", "0"},
                    {"TO_CHAR(121) || '-1'", "121-1"},
    });
}

// The day of the year is 31 + 28 + 5 = 64, printed as 064. Names take the case of the mask and are
// padded to 9 characters, the length of SEPTEMBER and WEDNESDAY: MARCH gets four blanks, thursday
// one, and FM removes them. For the numeric elements the mask's case makes no difference, hence
// the mixed spellings of the same mask.
TEST_F(FormatMasks, DateMasksOfTheModule)
{
    // Thursday 5 March 2026, 14:07:09: the 64th day of the year.
    const char *d = "TO_DATE('05/03/2026 14:07:09', 'DD/MM/YYYY HH24:MI:SS')";
    struct Case {
        const char *mask;
        const char *expected;
    };
    const Case cases[] = {
        {"YYYY-MM-DD", "2026-03-05"},
        {"DD/MM/YYYY", "05/03/2026"},
        {"HH24:MI:SS", "14:07:09"},
        {"DD/MM/YYYY HH24:MI:SS", "05/03/2026 14:07:09"},
        {"dd/mm/yyyy hh24:mi:ss", "05/03/2026 14:07:09"},
        {"dd/mm/yyyy HH24:MI:SS", "05/03/2026 14:07:09"},
        {"DD/MM/YYYY HH24:mi:ss", "05/03/2026 14:07:09"},
        {"DD/MM/YYYY HH24:MI", "05/03/2026 14:07"},
        {"HH24:MI", "14:07"},
        {"DD", "05"},
        {"MM", "03"},
        {"YY", "26"},
        {"YYYY", "2026"},
        {"YYMM", "2603"},
        {"MM/YYYY", "03/2026"},
        {"YYYYMMDD", "20260305"},
        {"DDMMYY", "050326"},
        {"DDMMYYYY_HH24MISS", "05032026_140709"},
        {"dd/mm/rrrr", "05/03/2026"},
        {"DD/MM/RRRR", "05/03/2026"},
        {"DDD", "064"},
        {"MONTH", "MARCH    "},
        {"FMMONTH", "MARCH"},
        {"day", "thursday "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(one(QStringLiteral("TO_CHAR(%1, '%2')").arg(QLatin1String(d), QLatin1String(c.mask))).toString(), QString::fromUtf8(c.expected));
    }
}

// A fraction such as 59/86400 has no exact binary form, so cutting off instead of rounding to the
// nearest second could print 58. The other rows cover the second that crosses into 29 February of
// a leap year, a time of day before 1970, a year that needs a leading zero, the last second of
// year 9999, and days 1 and 366 of a year.
TEST_F(FormatMasks, DateEdgesAndSecondsFromTheDayFraction)
{
    expectTexts({
                    // A date's seconds are whole: 59 seconds added as a fraction of a day stay 59.
                    {"TO_CHAR(TO_DATE('31/12/1999', 'DD/MM/YYYY') + 59/86400, 'DD/MM/YYYY HH24:MI:SS')", "31/12/1999 00:00:59"},
                    {"TO_CHAR(TO_DATE('31/12/1999', 'DD/MM/YYYY') + 86399/86400, 'DD/MM/YYYY HH24:MI:SS')", "31/12/1999 23:59:59"},
                    {"TO_CHAR(TO_DATE('28/02/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS') + 1/86400, 'DD/MM/YYYY HH24:MI:SS')", "29/02/2024 00:00:00"},
                    {"TO_CHAR(TO_DATE('01/03/1850 06:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS')", "01/03/1850 06:30:00"},
                    {"TO_CHAR(TO_DATE('15/06/0850', 'DD/MM/YYYY'), 'YYYY-MM-DD')", "0850-06-15"},
                    {"TO_CHAR(TO_DATE('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'YYYYMMDD HH24MISS')", "99991231 235959"},
                    {"TO_CHAR(TO_DATE('01/01/2026', 'DD/MM/YYYY'), 'DDD')", "001"},
                    {"TO_CHAR(TO_DATE('31/12/2024', 'DD/MM/YYYY'), 'DDD')", "366"},
                    {"TO_CHAR(CAST(NULL AS DATE), 'DD/MM/YYYY')", nullptr},
    });
}

// Days spread over the whole calendar, each printed with its weekday (Sunday 1) and day of the
// year, against the calendar's own count from 01/01/0001.
TEST_F(FormatMasks, DaysAcrossTheCalendar)
{
    const QDate first(1, 1, 1);
    // 4999 is 7 * 714 + 1, so each step moves the weekday on by one and the run meets all seven.
    // The range of 3652058 days gives 731 dates.
    for (qint64 n = 0; n <= first.daysTo(QDate(9999, 12, 31)); n += 4999) {
        const QDate d = first.addDays(n);
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        // Qt counts Monday as 1 and Sunday as 7, and the D element here has Sunday as 1: Sunday
        // gives 7 % 7 + 1 = 1, Monday 2, Saturday 7. The first date, a Monday, is expected as
        // "0001-01-01 2 001". The zero padding matches the fixed widths of YYYY, MM, DD and DDD.
        const QString expected = QStringLiteral("%1-%2-%3 %4 %5")
                                     .arg(d.year(), 4, 10, QLatin1Char('0'))
                                     .arg(d.month(), 2, 10, QLatin1Char('0'))
                                     .arg(d.day(), 2, 10, QLatin1Char('0'))
                                     .arg(d.dayOfWeek() % 7 + 1)
                                     .arg(d.dayOfYear(), 3, 10, QLatin1Char('0'));
        EXPECT_EQ(one(QStringLiteral("TO_CHAR(TO_DATE('01/01/0001', 'DD/MM/YYYY') + %1, 'YYYY-MM-DD D DDD')").arg(n)).toString(), expected);
    }
}

// One mask over many rows: each row its own text, and the masks of one statement kept apart.
TEST_F(FormatMasks, OneMaskOverManyRows)
{
    // Columns b and c format the same v under two masks, so a mask or text carried over from
    // another column or row would show. UNION ALL promises no order; the o column sorts the rows
    // to line up with expected[].
    const db::ExecResult r = s->exec(QStringLiteral(
        "SELECT TO_CHAR(d, 'DD/MM/YYYY HH24:mi:ss') a, TO_CHAR(v, 'FM999999999999990.00') b, TO_CHAR(v, '990.00') c, ROUND(v, 2) e FROM ("
        " SELECT TO_DATE('05/03/2024 14:30:07', 'DD/MM/YYYY HH24:MI:SS') d, 1.005 v, 1 o FROM DUAL UNION ALL"
        " SELECT TO_DATE('31/12/1999 00:00:00', 'DD/MM/YYYY HH24:MI:SS'), -7.125, 2 FROM DUAL UNION ALL"
        " SELECT TO_DATE('01/01/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), 0.004, 3 FROM DUAL UNION ALL"
        " SELECT TO_DATE('09/08/2025 09:05:00', 'DD/MM/YYYY HH24:MI:SS'), 123.456, 4 FROM DUAL) x ORDER BY o"));
    struct Row {
        const char *a, *b, *c;
        double e;
    };
    const Row expected[] = {
        {"05/03/2024 14:30:07", "1.01", "   1.01", 1.01},
        {"31/12/1999 00:00:00", "-7.13", "  -7.13", -7.13},
        {"01/01/2026 23:59:59", "0.00", "   0.00", 0},
        {"09/08/2025 09:05:00", "123.46", " 123.46", 123.46},
    };
    // Has to be an ASSERT, because the loop indexes four rows.
    ASSERT_EQ(r.result.rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.result.rows[i][0].toString(), QString::fromLatin1(expected[i].a));
        EXPECT_EQ(r.result.rows[i][1].toString(), QString::fromLatin1(expected[i].b));
        EXPECT_EQ(r.result.rows[i][2].toString(), QString::fromLatin1(expected[i].c));
        // The rounded value comes back as a number, so it is compared as a double, within gtest's
        // 4 ULP tolerance.
        EXPECT_DOUBLE_EQ(r.result.rows[i][3].toDouble(), expected[i].e);
    }
}

// Many of these inputs have a nearest double just below the half: 2.675 is stored as 2.67499...,
// which would round to 2.67, yet 2.68 is expected. The same goes for computed values: 0.285 * 100
// is 28.5 in decimal and must give 29. A negative place rounds left of the point: 155 at -1 gives
// 160, 555 at -3 gives 1000, and 123.456 at -5 gives 0.
TEST_F(FormatMasks, RoundHalfAwayOnTheWrittenDecimal)
{
    struct Case {
        const char *expr;
        double expected;
    };
    const Case cases[] = {
        {"ROUND(2.675, 2)", 2.68},       {"ROUND(1.005, 2)", 1.01},     {"ROUND(-2.5)", -3},
        {"ROUND(2.5)", 3},               {"ROUND(0.49999)", 0},         {"ROUND(1.45, 1)", 1.5},
        {"ROUND(-1.45, 1)", -1.5},       {"ROUND(1234.5678, 2)", 1234.57}, {"ROUND(123.456, -1)", 120},
        {"ROUND(155, -1)", 160},         {"ROUND(10/3, 4)", 3.3333},    {"ROUND(19.9 * 3, 2)", 59.7},
        {"ROUND(0.285 * 100, 0)", 29},   {"ROUND(12345678.125, 2)", 12345678.13}, {"ROUND(123456789012.345, 2)", 123456789012.35},
        {"ROUND(7, 2)", 7},              {"ROUND(-0.004, 2)", 0},       {"ROUND(3.14159, 10)", 3.14159},
        // Halves the binary value misses, at magnitudes and places of every size.
        {"ROUND(4.35, 1)", 4.4},         {"ROUND(8.325, 2)", 8.33},     {"ROUND(-1234567.125, 2)", -1234567.13},
        {"ROUND(0.1234567895, 9)", 0.12345679}, {"ROUND(555, -3)", 1000}, {"ROUND(123.456, -5)", 0},
        {"ROUND(2500000000000000, -15)", 3e15}, {"ROUND(0.00000000000000000001, 2)", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        const QVariant got = one(QString::fromLatin1(c.expr));
        // Zero and negative zero compare equal here, so ROUND(-0.004, 2) may come back as either.
        EXPECT_DOUBLE_EQ(got.toDouble(), c.expected);
    }
    EXPECT_TRUE(one(QStringLiteral("ROUND(CAST(NULL AS NUMBER), 2)")).isNull());
    EXPECT_TRUE(one(QStringLiteral("ROUND(2.5, CAST(NULL AS NUMBER))")).isNull());
    EXPECT_TRUE(one(QStringLiteral("TRUNC(2.5, CAST(NULL AS NUMBER))")).isNull());
}

}  // namespace
