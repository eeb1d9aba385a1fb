// Binds typed for where they go before a statement first runs on PostgreSQL: a Null of any
// declared type, a day number where a date goes, a text where a number goes, inside calls, in an
// INSERT ... SELECT and in UNION branches. Each statement gives Oracle's answer the first time, with
// no statement failing at the server and no second run.
#include "PgServer.h"

#include "db/DatabaseError.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using db::FieldType;

class PgBindTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        db = std::make_unique<PgTestDatabase>();
        s().exec(QStringLiteral("CREATE TABLE NOVRA_VEN.LUGAR (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(24,6), DIA DATE)"));
        s().exec(QStringLiteral("INSERT INTO NOVRA_VEN.LUGAR VALUES (11, 'um', 10.5, TO_DATE('15/12/2026', 'DD/MM/YYYY'))"));
        s().exec(QStringLiteral("INSERT INTO NOVRA_VEN.LUGAR VALUES (12, NULL, NULL, NULL)"));
        s().exec(QStringLiteral("INSERT INTO NOVRA_VEN.LUGAR VALUES (13, 'três', 3, TO_DATE('15/12/2026 10:30', 'DD/MM/YYYY HH24:MI'))"));
    }
    pg::Session &s() { return db->owner(); }
    std::unique_ptr<PgTestDatabase> db;
};

const QDateTime kDia(QDate(2026, 12, 15), QTime(0, 0));
// The embedded server's day number of a date, as its routines bind dates.
double dias(const QDateTime &d) { return sys::dateTimeToDays(d); }

struct Caso {
    const char *sql;
    std::vector<db::Param> binds;
    QVariant expected;  // a Null QVariant: Null
};

db::Param nulo(const char *name, FieldType declared) { return db::Param{QString::fromLatin1(name), QVariant(), false, declared}; }
db::Param valor(const char *name, const QVariant &v) { return db::Param{QString::fromLatin1(name), v}; }

void expectValue(const QVariant &got, const QVariant &expected)
{
    if (expected.isNull()) {
        EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
    } else if (expected.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(got.toDateTime(), expected.toDateTime());
    } else if (expected.typeId() == QMetaType::Double) {
        EXPECT_DOUBLE_EQ(got.toDouble(), expected.toDouble()) << got.toString().toStdString();
    } else {
        EXPECT_EQ(got.toString(), expected.toString());
    }
}

// Each case: its answer, and not one statement failing at the server on the way.
void expectEach(pg::Session &session, const std::vector<Caso> &casos)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        for (const db::Param &p : c.binds)
            SCOPED_TRACE(p.name.toStdString() + " declared " + std::to_string(int(p.type)));
        const pg::StatementCounts before = pg::statementCounts();
        try {
            const db::ExecResult r = session.execute(QString::fromUtf8(c.sql), c.binds);
            ASSERT_FALSE(r.result.rows.empty());
            expectValue(r.result.rows.at(0).at(0), c.expected);
        } catch (const EDatabaseError &e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        const pg::StatementCounts after = pg::statementCounts();
        EXPECT_EQ(after.bindRetries - before.bindRetries, 0);
        EXPECT_EQ(after.failed - before.failed, 0);
    }
}

TEST_F(PgBindTyping, NullsOfEveryDeclaredTypeAtNumberDateAndTextPlaces)
{
    std::vector<Caso> casos;
    for (const FieldType declared : {FieldType::Unknown, FieldType::String, FieldType::Float, FieldType::Integer, FieldType::DateTime}) {
        const auto p = [&](const char *name) { return nulo(name, declared); };
        const std::vector<Caso> daVez = {
            // A number place: compared, tested for Null beside it, taken by NVL.
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE VALOR = :P", {p("P")}, 0.0},
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE (:P IS NULL OR VALOR = :P)", {p("P")}, 3.0},
            {"SELECT NVL(:P, VALOR) FROM NOVRA_VEN.LUGAR WHERE ID = 11", {p("P")}, 10.5},
            {"SELECT COALESCE(:P, VALOR + 1) FROM NOVRA_VEN.LUGAR WHERE ID = 11", {p("P")}, 11.5},
            // A date place.
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE (:P IS NULL OR DIA >= :P)", {p("P")}, 3.0},
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE TRUNC(DIA) = :P", {p("P")}, 0.0},
            {"SELECT NVL(:P, DIA) FROM NOVRA_VEN.LUGAR WHERE ID = 11", {p("P")}, kDia},
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE TRUNC(:P) IS NULL", {p("P")}, 3.0},
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE TRUNC(:P) = DIA", {p("P")}, 0.0},
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE VALOR = ROUND(:P)", {p("P")}, 0.0},
            // A text place.
            {"SELECT NVL(:P, NOME) FROM NOVRA_VEN.LUGAR WHERE ID = 11", {p("P")}, QStringLiteral("um")},
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE NOME IN (:P, 'um')", {p("P")}, 1.0},
            {"SELECT DECODE(:P, NULL, 'vazio', 'cheio') FROM DUAL", {p("P")}, QStringLiteral("vazio")},
            // Only tested for Null, and only selected.
            {"SELECT CASE WHEN :P IS NOT NULL THEN 1 ELSE 0 END FROM DUAL", {p("P")}, 0.0},
            {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE ID = 11 AND :P IS NULL", {p("P")}, 1.0},
            {"SELECT :P FROM DUAL", {p("P")}, QVariant()},
            // UNION branches.
            {"SELECT MAX(V) FROM (SELECT :P V FROM DUAL UNION ALL SELECT VALOR FROM NOVRA_VEN.LUGAR WHERE ID = 11) X", {p("P")}, 10.5},
            {"SELECT MAX(V) FROM (SELECT DIA V FROM NOVRA_VEN.LUGAR WHERE ID = 11 UNION ALL SELECT :P FROM DUAL) X", {p("P")}, kDia},
        };
        casos.insert(casos.end(), daVez.begin(), daVez.end());
    }
    expectEach(s(), casos);
}

TEST_F(PgBindTyping, DayNumbersWhereDatesGoAndTextsWhereNumbersGo)
{
    const double dia = dias(kDia);
    expectEach(s(), {
        // A day number (the embedded server's date) at a date column, through a call and in a range.
        {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE DIA = :D", {valor("D", dia)}, 1.0},
        {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE TRUNC(DIA) = :D", {valor("D", dia)}, 2.0},
        {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE DIA BETWEEN :D1 AND :D2", {valor("D1", dia), valor("D2", dia + 0.5)}, 2.0},
        {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE (:D IS NULL OR DIA > :D)", {valor("D", dia)}, 1.0},
        {"SELECT NVL(DIA, :D) FROM NOVRA_VEN.LUGAR WHERE ID = 12", {valor("D", dia + 1)}, kDia.addDays(1)},
        {"SELECT COALESCE(DIA, :D) FROM NOVRA_VEN.LUGAR WHERE ID = 12", {valor("D", dia - 1)}, kDia.addDays(-1)},
        // A number through a call keeps the number's form.
        {"SELECT TRUNC(:N) FROM DUAL", {valor("N", 7.9)}, 7.0},
        {"SELECT ROUND(:N, 1) FROM DUAL", {valor("N", 2.25)}, 2.3},
        // A text at a number place, in a call and in DECODE.
        {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE VALOR = :V", {valor("V", QStringLiteral("10.5"))}, 1.0},
        {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE ID IN (:A, :B)", {valor("A", QStringLiteral("11")), valor("B", QStringLiteral("13"))}, 2.0},
        {"SELECT NVL(VALOR, :V) FROM NOVRA_VEN.LUGAR WHERE ID = 12", {valor("V", QStringLiteral("4"))}, 4.0},
        {"SELECT DECODE(ID, :V, 'sim', 'não') FROM NOVRA_VEN.LUGAR WHERE ID = 13", {valor("V", QStringLiteral("13"))}, QStringLiteral("sim")},
        // A date where a date goes stays one.
        {"SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE DIA = :D", {valor("D", kDia)}, 1.0},
    });
}

// The binds of an INSERT ... SELECT take the types of the columns they fill, in every UNION branch,
// and those of an UPDATE the columns they are written to.
TEST_F(PgBindTyping, InsertSelectAndUpdateBindsTakeTheirColumnsTypes)
{
    const double dia = dias(kDia);
    const char *insert =
        "INSERT INTO NOVRA_VEN.LUGAR (ID, NOME, VALOR, DIA) SELECT :I, :N, :V, :D FROM DUAL UNION ALL SELECT :I2, :N2, :V2, :D2 FROM DUAL";
    for (const FieldType declared : {FieldType::Unknown, FieldType::Float, FieldType::String}) {
        SCOPED_TRACE(int(declared));
        s().exec(QStringLiteral("DELETE FROM NOVRA_VEN.LUGAR WHERE ID > 20"));
        const pg::StatementCounts before = pg::statementCounts();
        s().execute(QString::fromLatin1(insert), {valor("I", QStringLiteral("21")), nulo("N", declared), nulo("V", declared), valor("D", dia),
                                                  valor("I2", 22.0), valor("N2", QStringLiteral("dois")), valor("V2", QStringLiteral("2.5")),
                                                  nulo("D2", declared)});
        s().execute(QStringLiteral("UPDATE NOVRA_VEN.LUGAR SET DIA = :D, VALOR = :V, NOME = :N WHERE ID = :I"),
                    {valor("D", dia + 2), nulo("V", declared), nulo("N", declared), valor("I", QStringLiteral("22"))});
        const pg::StatementCounts after = pg::statementCounts();
        EXPECT_EQ(after.bindRetries - before.bindRetries, 0);
        EXPECT_EQ(after.failed - before.failed, 0);
        const db::ExecResult r = s().exec(QStringLiteral("SELECT ID, NOME, VALOR, DIA FROM NOVRA_VEN.LUGAR WHERE ID > 20 ORDER BY ID"));
        ASSERT_EQ(r.result.rows.size(), 2u);
        EXPECT_EQ(r.result.rows[0][0].toDouble(), 21.0);
        EXPECT_TRUE(r.result.rows[0][1].isNull());
        EXPECT_TRUE(r.result.rows[0][2].isNull());
        EXPECT_EQ(r.result.rows[0][3].toDateTime(), kDia);
        EXPECT_EQ(r.result.rows[1][0].toDouble(), 22.0);
        EXPECT_TRUE(r.result.rows[1][1].isNull());
        EXPECT_TRUE(r.result.rows[1][2].isNull());
        EXPECT_EQ(r.result.rows[1][3].toDateTime(), kDia.addDays(2));
    }
}

// What one session learnt of a statement's binds another session of the process uses: its first
// run is typed without describing the statement again, in a transaction or out of one.
TEST_F(PgBindTyping, AnotherSessionRunsAKnownStatementWithoutDescribingIt)
{
    const char *sql = "SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE TRUNC(DIA) = :D AND (:N IS NULL OR NOME = :N)";
    const db::ParamList binds = {valor("D", dias(kDia)), nulo("N", FieldType::String)};
    EXPECT_EQ(s().execute(QString::fromLatin1(sql), binds).result.rows.at(0).at(0).toDouble(), 2.0);
    auto other = db->connectAdmin();
    other->startTransaction();
    const pg::StatementCounts before = pg::statementCounts();
    EXPECT_EQ(other->execute(QString::fromLatin1(sql), binds).result.rows.at(0).at(0).toDouble(), 2.0);
    const pg::StatementCounts after = pg::statementCounts();
    other->rollback();
    EXPECT_EQ(after.described - before.described, 0);
    EXPECT_EQ(after.bindRetries - before.bindRetries, 0);
    EXPECT_EQ(after.failed - before.failed, 0);
}

// A statement whose bind is typed wrong beforehand (a column's type changed after the process
// read it) still runs: the server's refusal is the last resort, counted.
TEST_F(PgBindTyping, ABindTypedWrongBeforehandStillRunsThroughTheCountedRetry)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE NOME = :N");
    EXPECT_EQ(s().execute(sql, {valor("N", QStringLiteral("um"))}).result.rows.at(0).at(0).toDouble(), 1.0);
    s().exec(QStringLiteral("ALTER TABLE NOVRA_VEN.LUGAR DROP COLUMN NOME"));
    s().exec(QStringLiteral("ALTER TABLE NOVRA_VEN.LUGAR ADD NOME DATE"));
    auto other = db->connectAdmin();
    const pg::StatementCounts before = pg::statementCounts();
    EXPECT_EQ(other->execute(sql, {valor("N", dias(kDia))}).result.rows.at(0).at(0).toDouble(), 0.0);
    const pg::StatementCounts after = pg::statementCounts();
    EXPECT_EQ(after.bindRetries - before.bindRetries, 1);
}

// What a session keeps of a statement's text (where its binds go, the types they took) follows
// the table: once a column's type changes under statements run before, the first run of each
// learns the new places through the counted retry and every later one binds for them, not for
// what the text was kept with. A session on another database, whose column kept its type, binds
// the same texts for its own table.
TEST_F(PgBindTyping, KeptStatementsBindForTheirColumnsTypeChangedAfterTheyRan)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE NOME = :N");
    const QString insert = QStringLiteral("INSERT INTO NOVRA_VEN.LUGAR (ID, NOME) VALUES (:I, :N)");
    constexpr int kRuns = 4;  // past the runs after which a statement is kept prepared
    const auto counted = [](pg::Session &session, const QString &sql, const QVariant &nome) {
        return session.execute(sql, {valor("N", nome)}).result.rows.at(0).at(0).toDouble();
    };
    for (int run = 0; run < kRuns; ++run) {
        s().execute(insert, {valor("I", 20 + run), valor("N", QStringLiteral("nome %1").arg(run))});
        EXPECT_EQ(counted(s(), count, QStringLiteral("nome %1").arg(run)), 1.0);
    }
    s().exec(QStringLiteral("DELETE FROM NOVRA_VEN.LUGAR WHERE ID >= 20"));
    s().exec(QStringLiteral("ALTER TABLE NOVRA_VEN.LUGAR DROP COLUMN NOME"));
    s().exec(QStringLiteral("ALTER TABLE NOVRA_VEN.LUGAR ADD NOME DATE"));
    const pg::StatementCounts before = pg::statementCounts();
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        s().execute(insert, {valor("I", 20 + run), valor("N", dias(kDia) + run)});  // day numbers, as the embedded server binds dates
        EXPECT_EQ(counted(s(), count, dias(kDia) + run), 1.0);
    }
    const pg::StatementCounts after = pg::statementCounts();
    EXPECT_EQ(after.bindRetries - before.bindRetries, 2);  // the insert's first run and the count's
    EXPECT_EQ(s().scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.LUGAR WHERE NOME >= TO_DATE('15/12/2026', 'DD/MM/YYYY') "
                                        "AND NOME < TO_DATE('15/12/2026', 'DD/MM/YYYY') + %1")
                             .arg(kRuns))
                  .toInt(),
              kRuns);

    PgTestDatabase outra;
    outra.owner().exec(QStringLiteral("CREATE TABLE NOVRA_VEN.LUGAR (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))"));
    const pg::StatementCounts there = pg::statementCounts();
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        outra.owner().execute(insert, {valor("I", 30 + run), valor("N", QStringLiteral("outra %1").arg(run))});
        EXPECT_EQ(counted(outra.owner(), count, QStringLiteral("outra %1").arg(run)), 1.0);
        EXPECT_EQ(counted(s(), count, dias(kDia) + run), 1.0);  // and this one still its own
    }
    const pg::StatementCounts done = pg::statementCounts();
    EXPECT_EQ(done.bindRetries - there.bindRetries, 0);
    EXPECT_EQ(done.failed - there.failed, 0);
}

}  // namespace
