// Input the stand-in server must survive as Oracle does: several statements in one text, quoted
// names that are not columns, function arguments at their limits, ROWNUM bounds and LIKE patterns
// that would take exponential time.
#include "PgServer.h"
#include "db/DatabaseError.h"
#include "oracle/Session.h"

#include <QRegularExpression>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using oracle::Session;
using oracle::SqliteSession;

namespace {

class Robust : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // On the PostgreSQL run the same SQL goes to a database of the test cluster.
        s = emptyTestSession(dir.filePath(QStringLiteral("t.db")), pgdb);
        s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.PEDIDO (NUMERO NUMBER(10) NOT NULL, CLIENTE VARCHAR2(80), VALOR NUMBER(15,2))"));
        s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.ITEM (NUMERO NUMBER(10), PESO NUMBER(15,3))"));
        for (int i = 1; i <= 3; ++i)
            s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO VALUES (%1, 'cliente %1', %1)").arg(i));
        s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM VALUES (1, 10)"));
    }
    int rows(const QString &sql) { return int(s->exec(sql).result.rows.size()); }
    int errorOf(const QString &sql, const QVariantMap &binds = {})
    {
        try {
            s->exec(sql, binds);
        } catch (const EDatabaseError &e) {
            return e.ErrorCode();
        }
        return 0;
    }
    // Another workstation's session on the same database.
    std::shared_ptr<Session> another()
    {
        if (pgdb)
            return pgdb->connectAdmin();
        return SqliteSession::administer(dir.filePath(QStringLiteral("t.db")));
    }
    QTemporaryDir dir;
    std::unique_ptr<PgTestDatabase> pgdb;
    std::shared_ptr<Session> s;
};

TEST_F(Robust, OneStatementPerCall)
{
    EXPECT_EQ(errorOf("select numero from novra_ven.pedido; DROP TABLE NOVRA_VEN.PEDIDO"), 911);
    EXPECT_EQ(errorOf("delete novra_ven.item where numero = 1; delete novra_ven.pedido"), 911);
    EXPECT_EQ(errorOf("COMMIT; DROP TABLE NOVRA_VEN.PEDIDO"), 911);
    EXPECT_EQ(rows("select numero from novra_ven.pedido"), 3);
    EXPECT_EQ(rows("select numero from novra_ven.item"), 1);

    // A closing ';', a ';' inside a literal, a comment after the end: still one statement.
    EXPECT_EQ(rows("select numero from novra_ven.pedido where cliente <> 'a;b' ; -- fim"), 3);
    // Anonymous blocks run each of their statements.
    s->exec("BEGIN INSERT INTO NOVRA_VEN.ITEM VALUES (2, 1); INSERT INTO NOVRA_VEN.ITEM VALUES (3, 1); END;");
    EXPECT_EQ(rows("select numero from novra_ven.item"), 3);
}

TEST_F(Robust, DoubleQuotedWordsAreAlwaysNames)
{
    // A misspelt quoted column fails as in Oracle instead of comparing with the text "CLIENT".
    EXPECT_EQ(errorOf("select numero from novra_ven.pedido where \"CLIENT\" = 'x'"), 904);
    EXPECT_EQ(errorOf("select \"NAO_EXISTE\" from novra_ven.pedido"), 904);
    EXPECT_EQ(rows("select \"NUMERO\" from novra_ven.pedido where \"CLIENTE\" = 'cliente 2'"), 1);
    // A quote doubled inside a name stays inside it.
    EXPECT_EQ(s->scalar("select 1 \"a\"\"; drop\" from dual").toInt(), 1);
    EXPECT_EQ(rows("select numero from novra_ven.pedido"), 3);
}

TEST_F(Robust, OracleFunctionsAtTheirLimits)
{
    struct Case {
        const char *sql;
        QVariant expected;  // an int is the expected ORA code
        bool error;
    };
    const Case cases[] = {
        {"select greatest() from dual", 938, true},
        {"select least() from dual", 938, true},
        {"select greatest(3, 7, 5) from dual", 7.0, false},
        {"select to_char(to_date(1e300), 'DD/MM/YYYY') from dual", 1841, true},
        {"select to_char(to_date(-1e12), 'Month') from dual", 1841, true},
        {"select to_char(to_date(1e7), 'Mon') from dual", 1841, true},
        {"select add_months(to_date('01/01/2024', 'DD/MM/YYYY'), 1e12) from dual", 1841, true},
        {"select to_date('01/01/0000', 'DD/MM/YYYY') from dual", 1841, true},
        {"select to_char(to_date('31/12/9999', 'DD/MM/YYYY'), 'DD/Mon/YYYY') from dual", QStringLiteral("31/Dec/9999"), false},
        {"select round(123.456, 3000000000) from dual", 123.456, false},
        {"select round(123.456, 400) from dual", 123.456, false},
        {"select round(123.456, -400) from dual", 0.0, false},
        {"select round(1234.5, -2) from dual", 1200.0, false},
        {"select trunc(123.456, 400) from dual", 123.456, false},
        {"select trunc(-123.456, 1e10) from dual", -123.456, false},
        {"select trunc(123.456, -400) from dual", 0.0, false},
        {"select trunc(1299, -2) from dual", 1200.0, false},
        {"select trunc(1.2345, 2.9) from dual", 1.23, false},
        {"select length(lpad('x', 1e10)) from dual", 4000.0, false},
        {"select length(rpad('x', 5000, 'ab')) from dual", 4000.0, false},
        {"select lpad('7', 3.9, '0') from dual", QStringLiteral("007"), false},
        {"select lpad('x', -5) from dual", QVariant(), false},
        {"select round(1e308 * 10, 2) from dual", 1426, true},
        {"select to_char(-1e308 * 10, '999') from dual", 1426, true},
        {"select substr('abcdef', 1e300, 1e300) from dual", QVariant(), false},
        {"select substr('abcdef', -2, 1e300) from dual", QStringLiteral("ef"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            const QVariant v = s->scalar(QString::fromLatin1(c.sql));
            EXPECT_FALSE(c.error) << "no error";
            if (c.expected.typeId() == QMetaType::Double)
                EXPECT_NEAR(v.toDouble(), c.expected.toDouble(), 1e-9) << v.toString().toStdString();
            else
                EXPECT_EQ(v, c.expected);
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(c.error) << e.Message().toStdString();
            if (c.error) {
                EXPECT_EQ(e.ErrorCode(), c.expected.toInt()) << e.Message().toStdString();
            }
        }
    }
}

TEST_F(Robust, RownumBoundsAndCountsAsOracle)
{
    struct Case {
        const char *sql;
        double expected;  // rows of the answer, or the value of a single-value answer
        bool value;
    };
    const Case cases[] = {
        {"select numero from novra_ven.pedido where rownum < 0", 0, false},
        {"select numero from novra_ven.pedido where rownum <= -1", 0, false},
        {"select numero from novra_ven.pedido where rownum <= 1.5", 1, false},
        {"select numero from novra_ven.pedido where rownum < 2.5", 2, false},
        {"select numero from novra_ven.pedido where rownum = 1", 1, false},
        {"select numero from novra_ven.pedido where rownum = 2", 0, false},
        {"select numero from novra_ven.pedido where numero > 1 and rownum <= 5", 2, false},
        {"select count(*) from novra_ven.pedido where rownum <= 2", 2, true},
        {"select count(*) from NOVRA_VEN.PEDIDO p where p.numero > 0 and rownum <= 1", 1, true},
        {"select sum(novra_ven.pedido.valor) from novra_ven.pedido where rownum <= 2", 3, true},
        {"select count(distinct numero) from novra_ven.pedido where rownum < 3", 2, true},
        {"select count(*) from (select numero from novra_ven.pedido where rownum <= 1)", 1, true},
        {"select cliente from novra_ven.pedido where rownum <= 2 group by cliente", 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.value)
            EXPECT_EQ(s->scalar(QString::fromLatin1(c.sql)).toDouble(), c.expected);
        else
            EXPECT_EQ(rows(QString::fromLatin1(c.sql)), int(c.expected));
    }
    // Counting over a join cannot be limited before the count here: an error, never a wrong count.
    EXPECT_NE(errorOf("select count(*) from novra_ven.pedido p, novra_ven.item i where p.numero = i.numero and rownum <= 1"), 0);
}

TEST_F(Robust, LikeIsLinearWhateverThePattern)
{
    const QString name(60, QLatin1Char('A'));
    s->exec("INSERT INTO NOVRA_VEN.PEDIDO (NUMERO, CLIENTE) VALUES (9, :c)", {{"c", name}});
    // Exponential backtracking would never finish these.
    EXPECT_EQ(rows("select numero from novra_ven.pedido where cliente like '%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%B'"), 0);
    EXPECT_EQ(rows("select numero from novra_ven.pedido where cliente like '%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A'"), 1);
    struct Case {
        const char *text, *pattern;
        bool match;
    } cases[] = {
        {"abc", "abc", true},   {"abc", "a%", true},    {"abc", "%c", true},   {"abc", "%b%", true},
        {"abc", "a_c", true},   {"abc", "a_", false},   {"abc", "%d%", false}, {"abc", "ABC", false},
        {"abcbxd", "%b_d", true}, {"abcbd", "%b_d", false}, {"a", "%%a%%", true}, {"50%", "50!%", true},
        {"505", "50!%", false}, {"mississippi", "%iss%ppi", true}, {"ab", "a%b%", true}, {"x", "%_%_%", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " like " + c.pattern);
        EXPECT_EQ(rows(QStringLiteral("select 1 from dual where :t like :p escape '!'").replace(":t", QStringLiteral("'%1'").arg(c.text)).replace(":p", QStringLiteral("'%1'").arg(c.pattern))),
                  c.match ? 1 : 0);
    }
}

// A write cut short after its table name is refused as any other wrong statement, also inside a
// block (the value fitting of the embedded server once read past the statement's end).
TEST_F(Robust, WritesCutShortAfterTheTableAreRefused)
{
    for (const char *sql : {"INSERT INTO NOVRA_VEN.ITEM", "UPDATE NOVRA_VEN.ITEM", "INSERT INTO NOVRA_VEN.ITEM I",
                            "BEGIN INSERT INTO NOVRA_VEN.ITEM", "BEGIN UPDATE NOVRA_VEN.ITEM; END;"}) {
        SCOPED_TRACE(sql);
        EXPECT_NE(errorOf(QString::fromLatin1(sql)), 0);
    }
    EXPECT_EQ(rows("select numero from novra_ven.item"), 1);
}

// A NUL cuts the text a server parses: the statement would not be the one written (and SQLite's
// reader never got past one at the start).
TEST_F(Robust, StatementsHoldingANulAreRefused)
{
    const QString nul(QChar(0));
    for (const QString &sql : {nul + QStringLiteral("select 1 from dual"), QStringLiteral("select numero from novra_ven.pedido") + nul + QStringLiteral(" where 1 = 0"),
                               QStringLiteral("delete novra_ven.item where numero = 2") + nul + QStringLiteral(" or 1 = 1"),
                               QStringLiteral("BEGIN DELETE NOVRA_VEN.ITEM WHERE NUMERO = 2") + nul + QStringLiteral(" OR 1 = 1; END;")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(errorOf(sql), 911);
    }
    EXPECT_EQ(rows("select numero from novra_ven.item"), 1);
}

// A failing statement is named by its first line and a tag, not written out whole.
TEST_F(Robust, ErrorTextsCarryTheFirstLineAndATag)
{
    QString sql = QStringLiteral("select numero, cliente\n  from novra_ven.pedido\n where ");
    for (int i = 0; i < 400; ++i)
        sql += QStringLiteral("numero = %1 or ").arg(i);
    sql += QStringLiteral("coluna_que_nao_existe = 1");
    QString message;
    try {
        s->exec(sql);
    } catch (const EDatabaseError &e) {
        message = e.Message();
        EXPECT_EQ(e.ErrorCode(), 904);
    }
    ASSERT_FALSE(message.isEmpty());
    EXPECT_LT(message.size(), 600) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("cliente"), Qt::CaseInsensitive)) << message.toStdString();  // the first line
    EXPECT_FALSE(message.contains(QLatin1String("399"))) << message.toStdString();                          // not the rest
    static const QRegularExpression tag(QStringLiteral("\\[SQL [0-9a-f]{8}\\]"));
    EXPECT_TRUE(tag.match(message).hasMatch()) << message.toStdString();

    // Two statements in one text: the same short form.
    try {
        s->exec(QStringLiteral("select numero from novra_ven.pedido;\ndelete novra_ven.item"));
        ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_FALSE(e.Message().contains(QLatin1String("delete"))) << e.Message().toStdString();
    }
}

// One workstation holds a write; another reads and then writes: the second waits for the first
// to commit and then succeeds, as a plain write would, instead of a busy error at once.
TEST_F(Robust, AReadThenWriteTransactionWaitsForAnotherWriter)
{
    auto second = another();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        s->startTransaction();
        s->exec("UPDATE NOVRA_VEN.PEDIDO SET VALOR = VALOR + 1 WHERE NUMERO = 1");
        std::atomic<bool> done{false};
        QString failure;
        qint64 waited = 0;
        std::thread other([&] {
            QElapsedTimer t;
            t.start();
            try {
                second->startTransaction();
                second->scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE VALOR > 0"));
                second->exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET VALOR = VALOR + 10 WHERE NUMERO = 1"));
                second->commit();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                try {
                    second->rollback();
                } catch (const std::exception &) {
                }
            }
            waited = t.elapsed();
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const bool finishedWhileHeld = done.load();
        s->commit();
        other.join();
        EXPECT_FALSE(finishedWhileHeld) << failure.toStdString();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_GE(waited, 350);
        // Both writes are kept: 1 + (round + 1) times the first's 1 and the second's 10.
        EXPECT_EQ(s->scalar(QStringLiteral("SELECT VALOR FROM NOVRA_VEN.PEDIDO WHERE NUMERO = 1")).toDouble(), 1 + 11.0 * (round + 1));
    }
}

}  // namespace
