// The session's cache of rewritten and prepared statements: a changed text is never served from
// it, a statement failing mid-run leaves it sound, binds of one run never reach the next, a
// statement run again from inside itself, bounds, and schema changes.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const bool routines = [] {
    // Fails on the value 3, to break a statement in the middle of its rows.
    oracle::registerFunction("TESTE.PKG_CACHE.CONFERE", [](oracle::Session &, oracle::Args &a) -> QVariant {
        if (a.value(0).toDouble() == 3)
            oracle::raiseApplicationError(20002, "valor recusado");
        return a.value(0);
    });
    // Runs the statement that called it again, one level less deep.
    oracle::registerFunction("TESTE.PKG_CACHE.NIVEL", [](oracle::Session &s, oracle::Args &a) -> QVariant {
        const double n = a.value(0).toDouble();
        if (n <= 0)
            return 0.0;
        return 1 + s.scalar("SELECT TESTE.PKG_CACHE.NIVEL(:N) FROM DUAL", {{"N", n - 1}}).toDouble();
    });
    return true;
}();

class StatementCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TestDatabase::onPostgres())
            GTEST_SKIP() << "the embedded server's own statement cache";
        s().exec("CREATE TABLE NOVRA.CACHE_TESTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER(15,2))");
    }
    oracle::SqliteSession &s() { return *dynamic_cast<oracle::SqliteSession *>(static_cast<db::Connection *>(database.host().Handle())); }
    QVariant scalar(const QString &sql, const QVariantMap &binds = {}) { return s().scalar(sql, binds); }
    // Statements of the connection that are stepping (not reset).
    int busyStatements()
    {
        int busy = 0;
        for (sqlite3_stmt *st = sqlite3_next_stmt(s().handle(), nullptr); st; st = sqlite3_next_stmt(s().handle(), st))
            busy += sqlite3_stmt_busy(st) ? 1 : 0;
        return busy;
    }
    TestDatabase database;
};

TEST_F(StatementCache, AChangedTextIsNotServedFromTheCache)
{
    // Texts alike but for a literal, a case, a bind name: each its own result.
    EXPECT_EQ(scalar("SELECT 1 FROM DUAL").toInt(), 1);
    EXPECT_EQ(scalar("SELECT 2 FROM DUAL").toInt(), 2);
    EXPECT_EQ(scalar("SELECT 1 FROM DUAL").toInt(), 1);
    EXPECT_EQ(scalar("SELECT 'a' FROM DUAL").toString(), QStringLiteral("a"));
    EXPECT_EQ(scalar("SELECT 'A' FROM DUAL").toString(), QStringLiteral("A"));
    EXPECT_EQ(scalar("SELECT :X FROM DUAL", {{"X", 5}, {"Y", 6}}).toInt(), 5);
    EXPECT_EQ(scalar("SELECT :Y FROM DUAL", {{"X", 5}, {"Y", 6}}).toInt(), 6);

    // A table made again with other columns: the same text reads the new shape.
    s().exec("INSERT INTO NOVRA.CACHE_TESTE (ID, NOME) VALUES (1, 'Alcatra')");
    const QString all = QStringLiteral("SELECT * FROM NOVRA.CACHE_TESTE");
    EXPECT_EQ(s().exec(all).result.columns.size(), 3u);
    EXPECT_GT(s().statements().preparedCount(), 0u);
    s().exec("DROP TABLE NOVRA.CACHE_TESTE");
    EXPECT_EQ(s().statements().preparedCount(), 0u);
    s().exec("CREATE TABLE NOVRA.CACHE_TESTE (ID NUMBER(10), CODIGO VARCHAR2(5))");
    s().exec("INSERT INTO NOVRA.CACHE_TESTE VALUES (7, 'X7')");
    const db::ExecResult r = s().exec(all);
    ASSERT_EQ(r.result.columns.size(), 2u);
    EXPECT_EQ(r.result.columns[1].name, QStringLiteral("CODIGO"));
    EXPECT_EQ(r.result.rows.at(0).at(1).toString(), QStringLiteral("X7"));
}

TEST_F(StatementCache, AStatementFailingMidRunLeavesTheCacheSound)
{
    const QString insert = QStringLiteral("INSERT INTO NOVRA.CACHE_TESTE (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
    for (int id = 1; id <= 5; ++id)
        s().exec(insert, {{"ID", id}, {"NOME", QStringLiteral("n%1").arg(id)}, {"VALOR", id}});
    // The insert fails on its key, then runs again on the same prepared statement.
    try {
        s().exec(insert, {{"ID", 2}, {"NOME", "dup"}, {"VALOR", 0}});
        FAIL() << "a repeated key was written";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1);
    }
    EXPECT_EQ(busyStatements(), 0);
    s().exec(insert, {{"ID", 6}, {"NOME", "n6"}, {"VALOR", 6}});

    // A query breaking off at its third row: nothing stays open, and it reads whole next time.
    const QString walk = QStringLiteral("SELECT TESTE.PKG_CACHE.CONFERE(VALOR) FROM NOVRA.CACHE_TESTE WHERE ID >= :DE ORDER BY ID");
    EXPECT_THROW(s().exec(walk, {{"DE", 1}}), EDatabaseError);
    EXPECT_EQ(busyStatements(), 0);
    EXPECT_EQ(s().exec(walk, {{"DE", 4}}).result.rows.size(), 3u);
    EXPECT_THROW(s().exec(walk, {{"DE", 2}}), EDatabaseError);

    // Transactions still work on the connection afterwards.
    s().startTransaction();
    s().exec(insert, {{"ID", 7}, {"NOME", "n7"}, {"VALOR", 7}});
    s().rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NOVRA.CACHE_TESTE").toInt(), 6);
    EXPECT_EQ(busyStatements(), 0);
}

TEST_F(StatementCache, BindsNeverLeakFromOneRunToTheNext)
{
    const QString insert = QStringLiteral("INSERT INTO NOVRA.CACHE_TESTE (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
    s().exec(insert, {{"ID", 1}, {"NOME", "Alcatra"}, {"VALOR", 10.5}});
    s().exec(insert, {{"ID", 2}});  // NOME and VALOR not given: Null, not the first run's values
    s().exec(insert, {{"ID", 3}, {"NOME", ""}, {"VALOR", 3}});
    const db::ExecResult r = s().exec("SELECT NOME, VALOR FROM NOVRA.CACHE_TESTE ORDER BY ID");
    ASSERT_EQ(r.result.rows.size(), 3u);
    EXPECT_EQ(r.result.rows[0][0].toString(), QStringLiteral("Alcatra"));
    EXPECT_FALSE(r.result.rows[1][0].isValid());
    EXPECT_FALSE(r.result.rows[1][1].isValid());
    EXPECT_FALSE(r.result.rows[2][0].isValid());

    const QString echo = QStringLiteral("SELECT NVL(:P, 'nada') FROM DUAL");
    EXPECT_EQ(scalar(echo, {{"P", "valor"}}).toString(), QStringLiteral("valor"));
    EXPECT_EQ(scalar(echo).toString(), QStringLiteral("nada"));
    // A failed run's binds are gone too.
    EXPECT_THROW(s().exec(insert, {{"ID", 1}, {"NOME", "dup"}}), EDatabaseError);
    s().exec(insert, {{"ID", 4}});
    EXPECT_FALSE(scalar("SELECT NOME FROM NOVRA.CACHE_TESTE WHERE ID = 4").isValid());
}

// An insert's run through its fitted text leaves that statement's binds in place (it binds every
// place at each run); a lease of the same text that binds fewer places finds none of them.
TEST_F(StatementCache, ALeaseBindingFewerPlacesFindsNoneOfTheRunBefore)
{
    const QString insert = QStringLiteral("INSERT INTO NOVRA.CACHE_TESTE (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
    s().exec(insert, {{"ID", 1}, {"NOME", "Alcatra"}, {"VALOR", 10.5}});
    const oracle::StatementCache::Rewrite *rewrite = s().statements().rewrite(insert);
    ASSERT_TRUE(rewrite && !rewrite->lean.isNull());
    const QString lean = rewrite->lean;
    {
        const oracle::StatementCache::Lease lease = s().statements().lease(s().handle(), lean);
        ASSERT_TRUE(lease);
        for (int i = 1; i <= sqlite3_bind_parameter_count(lease.get()); ++i)
            if (lease.binds()[size_t(i - 1)] == QLatin1String("ID"))
                sqlite3_bind_int(lease.get(), i, 2);
        ASSERT_EQ(sqlite3_step(lease.get()), SQLITE_DONE);
    }
    s().exec(insert, {{"ID", 3}, {"NOME", "Picanha"}});
    EXPECT_EQ(s().exec("SELECT ID, NVL(NOME, '-'), NVL(VALOR, -1) FROM NOVRA.CACHE_TESTE ORDER BY ID").result.rows,
              (std::vector<std::vector<QVariant>>{{1.0, "Alcatra", 10.5}, {2.0, "-", -1.0}, {3.0, "Picanha", -1.0}}));
}

TEST_F(StatementCache, AStatementRunAgainFromInsideItselfAndTheBound)
{
    EXPECT_EQ(scalar("SELECT TESTE.PKG_CACHE.NIVEL(:N) FROM DUAL", {{"N", 4}}).toInt(), 4);
    EXPECT_EQ(busyStatements(), 0);
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(i)).toInt(), i);
    EXPECT_LE(s().statements().preparedCount(), 256u);
    EXPECT_LE(s().statements().rewrittenCount(), 256u);
    EXPECT_EQ(scalar("SELECT 399 FROM DUAL").toInt(), 399);
}

// A routine's statement prepared once: each run binds only its own values, a failing run leaves
// it ready for the next, the same text run meanwhile gets a statement of its own, and a block
// runs the usual way.
TEST_F(StatementCache, ARoutinesCommandBindsEachRunAloneAndSurvivesAFailure)
{
    const QString texto = QStringLiteral("INSERT INTO NOVRA.CACHE_TESTE (ID, NOME, VALOR) VALUES (:id, :nome, :Valor)");
    oracle::Command insert(s(), texto, {"ID", "nome", "valor"});
    EXPECT_EQ(insert.run({1, "Alcatra", 10.5}).rowsAffected, 1);
    insert.run({2});  // NOME and VALOR not given: Null, not the first run's
    try {
        insert.run({1, "dup", 1});
        FAIL() << "a repeated key was written";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1);
    }
    EXPECT_EQ(busyStatements(), 0);
    insert.run({3, QVariant(), 3});
    s().exec(texto, {{"ID", 4}, {"NOME", "Picanha"}});
    insert.run({5, "", 5});
    EXPECT_EQ(s().exec("SELECT ID, NVL(NOME, '-'), NVL(VALOR, -1) FROM NOVRA.CACHE_TESTE ORDER BY ID").result.rows,
              (std::vector<std::vector<QVariant>>{{1.0, "Alcatra", 10.5}, {2.0, "-", -1.0}, {3.0, "-", 3.0}, {4.0, "Picanha", -1.0}, {5.0, "-", 5.0}}));

    // A name used twice in the text takes one value; a query gives its rows.
    oracle::Command conta(s(), "SELECT COUNT(*) FROM NOVRA.CACHE_TESTE WHERE (ID >= :de AND ID <= :ate) OR ID = :de * 2", {"de", "ate"});
    EXPECT_EQ(conta.scalar({2, 3}).toInt(), 3);
    EXPECT_EQ(conta.scalar({1, 1}).toInt(), 2);

    // Breaking off at the third row: nothing stays open and the next run reads whole.
    oracle::Command walk(s(), "SELECT TESTE.PKG_CACHE.CONFERE(VALOR) FROM NOVRA.CACHE_TESTE WHERE ID >= :DE ORDER BY ID", {"DE"});
    EXPECT_THROW(walk.run({1}), EDatabaseError);
    EXPECT_EQ(busyStatements(), 0);
    EXPECT_EQ(walk.run({4}).result.rows.size(), 2u);

    // A block: through the session, its out-parameter back.
    oracle::Command bloco(s(), "BEGIN :R := TESTE.PKG_CACHE.NIVEL(:N); END;", {"N", "R"});
    EXPECT_EQ(bloco.run({3}).outParams.value("R").toInt(), 3);

    // The schema changes while the command is kept: it writes the changed table.
    s().exec("ALTER TABLE NOVRA.CACHE_TESTE ADD EXTRA NUMBER(5)");
    insert.run({6, "depois", 6});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NOVRA.CACHE_TESTE WHERE EXTRA IS NULL").toInt(), 6);
}

// Steps of several sequences taken in one write: each one's values in a run, CURRVAL the last,
// a sequence named twice stepping on from its first run; an unknown sequence takes nothing from
// the others.
TEST_F(StatementCache, SequenceStepsTakenTogether)
{
    s().exec("CREATE SEQUENCE NOVRA.SQ_CACHE_A START WITH 1000 INCREMENT BY 1000");
    s().exec("CREATE SEQUENCE NOVRA.SQ_CACHE_B START WITH 1 INCREMENT BY 1");
    EXPECT_EQ(s().nextVal("NOVRA.SQ_CACHE_A"), 1000);
    const auto v = s().nextVals({{"NOVRA.SQ_CACHE_A", 3}, {"novra.sq_cache_b", 2}, {"NOVRA.SQ_CACHE_A", 1}});
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].values, (std::vector<double>{2000, 3000, 4000}));
    EXPECT_EQ(v[0].increment, 1000);
    EXPECT_EQ(v[1].values, (std::vector<double>{1, 2}));
    EXPECT_EQ(v[2].values, (std::vector<double>{5000}));
    EXPECT_EQ(s().currVal("NOVRA.SQ_CACHE_A"), 5000);
    EXPECT_EQ(scalar("SELECT NOVRA.SQ_CACHE_B.CURRVAL FROM DUAL").toInt(), 2);
    EXPECT_THROW(s().nextVals({{"NOVRA.SQ_CACHE_A", 1}, {"NOVRA.SQ_NAO_HA", 1}}), EDatabaseError);
    EXPECT_EQ(scalar("SELECT NOVRA.SQ_CACHE_A.NEXTVAL FROM DUAL").toInt(), 6000);
    EXPECT_EQ(s().nextVal("NOVRA.SQ_CACHE_B"), 3);
}

}  // namespace

namespace {

// A library loaded after the session opened (the module, in the host) registers a function: the
// open session calls it, also through a statement it had rewritten before the registration.
TEST_F(StatementCache, AFunctionRegisteredAfterTheSessionOpenedIsCallable)
{
    EXPECT_THROW(scalar("SELECT TESTE.PKG_TARDIA.DOBRO(21) FROM DUAL"), std::exception);
    oracle::registerFunction("TESTE.PKG_TARDIA.DOBRO", [](oracle::Session &, oracle::Args &a) -> QVariant { return a.value(0).toDouble() * 2; });
    EXPECT_EQ(scalar("SELECT TESTE.PKG_TARDIA.DOBRO(21) FROM DUAL").toInt(), 42);
    oracle::Command c(s(), "SELECT TESTE.PKG_TARDIA.DOBRO(:N) FROM DUAL", {"N"});
    EXPECT_EQ(c.scalar({5}).toInt(), 10);
}

}  // namespace
