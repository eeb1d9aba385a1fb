// The text functions on plain ASCII texts (worked on SQLite's bytes) and on wider ones (worked
// through QString) give the same answers, Null for an empty result, with numbers and Nulls as
// arguments.
#include "PgServer.h"
#include "oracle/Session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using oracle::Session;

namespace {

// Runs each expression as a one-value SELECT in a single session and compares the answer by the
// kind of value expected: an invalid QVariant asks for Null, a double for a number, anything else
// for text. The cases only read from DUAL, so none depends on another and their order is free.
// Many come in pairs, one ASCII and one accented, with the same positions and lengths.
TEST(TextFunctions, AsciiAndWiderTextsAnswerAlike)
{
    // Declared before the session so that it is destroyed after it: the directory is deleted only
    // once this test has let go of its session and database.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // On the PostgreSQL run the same SQL goes to a database of the test cluster.
    std::unique_ptr<PgTestDatabase> pgdb;
    const std::shared_ptr<Session> s = emptyTestSession(dir.filePath(QStringLiteral("t.db")), pgdb);
    struct Case {
        const char *sql;
        // A number has to be written as a double, such as 5.0; an int would fall through to the
        // text comparison.
        QVariant expected;  // invalid: Null
    };
    // Fractional arguments are cut, not rounded: substr('abc', 1.9, 1.9) is substr('abc', 1, 1),
    // 'a', where rounding would give 'bc'. Replacement goes left to right without overlap, so
    // 'aaa' becomes 'b' plus the 'a' left over. instr counts from the start of the text even when
    // the search begins later: 'bc' sought from 3 in 'abcabc' is at 5.
    const Case cases[] = {
        {"substr('abcdef', 2, 3)", QStringLiteral("bcd")},
        {"substr('ábcdef', 2, 3)", QStringLiteral("bcd")},
        {"substr('ação', 2, 2)", QStringLiteral("çã")},
        {"substr('abcdef', -2)", QStringLiteral("ef")},
        {"substr('abcdef', 3, 100)", QStringLiteral("cdef")},
        {"substr('abcdef', 7)", QVariant()},
        {"substr('abcdef', 2, 0)", QVariant()},
        {"substr('abcdef', -10, 2)", QVariant()},
        {"substr('abc', 1.9, 1.9)", QStringLiteral("a")},
        {"substr(12345, 2, 2)", QStringLiteral("23")},
        {"substr(1.5, 1, 2)", QStringLiteral("1.")},
        {"substr('abc', null)", QVariant()},
        {"trim(' \t ab c \n ')", QStringLiteral("\t ab c \n")},  // blanks only, as Oracle's
        {"trim(' \tã ')", QStringLiteral("\tã")},
        {"trim('   ')", QVariant()},
        {"trim(' ã ')", QStringLiteral("ã")},
        {"trim(' ' || 42 || ' ')", QStringLiteral("42")},
        {"replace('0201.30.00', '.', '')", QStringLiteral("02013000")},
        {"replace('aaa', 'aa', 'b')", QStringLiteral("ba")},
        {"replace('abc', 'b', 'xyz')", QStringLiteral("axyzc")},
        {"replace('abc', 'b')", QStringLiteral("ac")},
        {"replace('abc', null, 'x')", QStringLiteral("abc")},
        {"replace('abc', 'abc')", QVariant()},
        {"replace('ação.ã', '.', '')", QStringLiteral("açãoã")},
        {"replace(12321, 2, 9)", QStringLiteral("19391")},
        {"lpad('ab', 7, 'xy')", QStringLiteral("xyxyxab")},
        {"rpad('ab', 7, 'xy')", QStringLiteral("abxyxyx")},
        {"lpad('ã', 3, '*')", QStringLiteral("**ã")},
        {"rpad('ã', 3, 'é')", QStringLiteral("ãéé")},
        {"lpad('abc', 2)", QStringLiteral("ab")},
        {"lpad('abc', 0)", QVariant()},
        {"lpad('abc', 5, null)", QVariant()},
        {"lpad(42, 5, 0)", QStringLiteral("00042")},
        {"lpad('9', 2.7, '0')", QStringLiteral("09")},
        {"upper('abc-xyz 09')", QStringLiteral("ABC-XYZ 09")},
        {"upper('visa electron ção')", QStringLiteral("VISA ELECTRON ÇÃO")},
        {"lower('ABC-Xyz')", QStringLiteral("abc-xyz")},
        {"upper(12)", QStringLiteral("12")},
        {"instr('abcabc', 'bc', 3)", 5.0},
        {"instr('ãbcãbc', 'bc', 3)", 5.0},
        {"instr('abcabc', 'c', 1, 3)", 0.0},
        {"instr('abcabc', 'z')", 0.0},
        {"instr('VISA ELECTRON', 'ELECTRON')", 6.0},
        {"instr(12312, 12, 2)", 4.0},
        {"concat('ab', 'cd')", QStringLiteral("abcd")},
        {"concat('a', null)", QStringLiteral("a")},
        {"concat(null, null)", QVariant()},
        {"'x' || 1.5 || 'y'", QStringLiteral("x1.5y")},
        {"'n' || 7 || 'ã'", QStringLiteral("n7ã")},
    };
    for (const Case &c : cases) {
        // The literals hold accents as UTF-8; read as Latin-1, 'ã' would become two characters and
        // shift every position and padding length.
        const QString sql = QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(c.sql));
        SCOPED_TRACE(sql.toStdString());
        const QVariant got = s->scalar(sql);
        // Null is tested first and by itself: an invalid QVariant turns into an empty string, so
        // the text comparison would also accept an empty text that is not Null.
        if (!c.expected.isValid())
            EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
        else if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(got.toString(), c.expected.toString());
    }
}

}  // namespace
