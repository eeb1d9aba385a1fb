// The statements a PostgreSQL session keeps prepared on the server, and the rows they send in
// binary: nothing of it may change what a statement gives. A statement is prepared the second
// time it runs, so each case runs its statements more often than that.
#include "PgServer.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kRuns = 4;  // the first as sent, the second prepared, then kept

class PgStatementCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        db = std::make_unique<PgTestDatabase>();
        s().exec(QStringLiteral("CREATE TABLE NOVRA_VEN.GUARDADA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(24,6), DIA DATE)"));
    }
    pg::Session &s() { return db->owner(); }
    int kept(pg::Session &session, const QString &text)
    {
        return session.scalar(QStringLiteral("select count(*) from pg_prepared_statements where statement like :T"), {{"T", QLatin1Char('%') + text + QLatin1Char('%')}})
            .toInt();
    }
    std::unique_ptr<PgTestDatabase> db;
};

struct Linha {
    int id;
    const char *nome;
    double valor;
    QDateTime dia;
};

// Numbers and dates whose text and binary forms differ most: decimals that no double holds,
// negatives, more digits than a double keeps, days before the server's epoch (2000) and before
// the embedded server's (1899-12-30), seconds of a day.
const Linha kLinhas[] = {
    {1, "Açougue São João", 0.1, QDateTime(QDate(2026, 12, 15), QTime(10, 30, 0))},
    {2, nullptr, -1.1, QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
    {3, "x", 123456789.123456, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
    {4, "", -0.000001, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    {5, "frigorífico", 123456789012345678.5, QDateTime(QDate(1850, 6, 15), QTime(13, 45, 10))},
    {6, "zero", 0, QDateTime()},
    {7, "grande", -99999999999999.999999, QDateTime(QDate(2199, 3, 1), QTime(6, 0, 1))},
};

void insere(pg::Session &s)
{
    for (const Linha &l : kLinhas)
        s.exec(QStringLiteral("insert into novra_ven.guardada (id, nome, valor, dia) values (:I, :N, :V, :D)"),
               {{"I", l.id}, {"N", l.nome ? QString::fromUtf8(l.nome) : QString()}, {"V", l.valor}, {"D", l.dia.isValid() ? QVariant(l.dia) : QVariant()}});
}

// The double a NUMBER(24,6) column gives back for the value bound: its decimal rounded to six
// places, read as a double.
double guardado(double v) { return QByteArray::number(v, 'f', 6).toDouble(); }

TEST_F(PgStatementCache, RowsReadFromAKeptStatementAreTheRowsReadAsText)
{
    insere(s());
    const QString sql = QStringLiteral("select id, nome, valor, dia, valor * 2 dobro, count(*) over () linhas from novra_ven.guardada order by id");
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        const db::ExecResult r = s().exec(sql);
        ASSERT_EQ(r.result.rows.size(), std::size(kLinhas));
        for (size_t i = 0; i < std::size(kLinhas); ++i) {
            const Linha &l = kLinhas[i];
            const auto &row = r.result.rows[i];
            SCOPED_TRACE(l.id);
            EXPECT_EQ(row[0].toDouble(), l.id);
            if (!l.nome || !*l.nome)
                EXPECT_TRUE(row[1].isNull());
            else
                EXPECT_EQ(row[1].toString(), QString::fromUtf8(l.nome));
            EXPECT_EQ(row[2].toDouble(), guardado(l.valor));
            EXPECT_EQ(row[3].toDateTime(), l.dia);
            EXPECT_EQ(row[4].toDouble(), 2 * guardado(l.valor));
            EXPECT_EQ(row[5].toDouble(), double(std::size(kLinhas)));
        }
    }
    EXPECT_EQ(kept(s(), QStringLiteral("from novra_ven.guardada order by id")), 1);

    // The same through a query, whose rows come packed.
    TDatabase database;
    database.SetDatabaseName(QStringLiteral("GUARDADA"));
    database.SetHandle(&s());
    TQuery q;
    q.SetDatabaseName(QStringLiteral("GUARDADA"));
    q.SQL.SetText(sql);
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        q.Open();
        for (const Linha &l : kLinhas) {
            SCOPED_TRACE(l.id);
            ASSERT_FALSE(q.Eof());
            EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), l.id);
            EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QString::fromUtf8(l.nome ? l.nome : ""));
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), guardado(l.valor));
            EXPECT_EQ(q.FieldByName(QStringLiteral("DIA"))->Value().toDateTime(), l.dia);
            q.Next();
        }
        EXPECT_TRUE(q.Eof());
        q.Close();
    }
    database.SetHandle(nullptr);
}

// Numbers of one to eight base-10000 groups, scales 0 to 6, negative weights and trailing zero
// groups: each is read (as sent, prepared, then in binary from the kept statement) as the double
// its decimal text gives.
TEST_F(PgStatementCache, NumbersReadInBinaryAreTheDoublesOfTheirText)
{
    const char *const numeros[] = {"0", "7", "-7", "10000", "100000000", "54321", "99999999", "1121.625", "-28123.25",
                                   "0.5", "0.0001", "-0.000001", "0.00010001", "9999.9999", "1234567.891", "999999999999999",
                                   "-123456789012.345", "12345678901234567", "123456789.123456", "0.1234567", "1e20", "-1.1"};
    const QString sql = QStringLiteral("select n from (select cast(:N as numeric) n) x where n is not null");
    for (const char *n : numeros) {
        SCOPED_TRACE(n);
        const double esperado = QByteArray(n).toDouble();  // strtod of the decimal text
        for (int run = 0; run < kRuns; ++run) {
            const db::ExecResult r = s().exec(sql, {{"N", QString::fromLatin1(n)}});
            ASSERT_EQ(r.result.rows.size(), 1u);
            EXPECT_EQ(r.result.rows[0][0].toDouble(), esperado) << "run " << run;
        }
    }
}

TEST_F(PgStatementCache, ABindWhoseTypeChangesGivesEachValueAsItIs)
{
    const QDateTime dia(QDate(2026, 5, 4), QTime(3, 2, 1));
    const struct {
        QVariant valor;
        QVariant esperado;
    } casos[] = {{7, 7.0}, {QStringLiteral("sete"), QStringLiteral("sete")}, {dia, dia}, {2.5, 2.5}, {QVariant(), QVariant()}, {QStringLiteral("8"), QStringLiteral("8")}};
    for (int round = 0; round < 2; ++round)
        for (const auto &c : casos) {
            SCOPED_TRACE(c.valor.toString().toStdString());
            for (int run = 0; run < kRuns; ++run) {
                const QVariant got = s().scalar(QStringLiteral("select :V from dual"), {{"V", c.valor}});
                if (c.esperado.isNull())
                    EXPECT_TRUE(got.isNull());
                else if (c.esperado.typeId() == QMetaType::QDateTime)
                    EXPECT_EQ(got.toDateTime(), dia);
                else
                    EXPECT_EQ(got.toString(), c.esperado.toString());
            }
        }
    // A number compared with a bound text and a bound number alike.
    insere(s());
    for (const QVariant &id : {QVariant(3), QVariant(QStringLiteral("3")), QVariant(3.0)})
        for (int run = 0; run < kRuns; ++run)
            EXPECT_EQ(s().scalar(QStringLiteral("select nome from novra_ven.guardada where id = :I"), {{"I", id}}).toString(), QStringLiteral("x"));
}

TEST_F(PgStatementCache, ATableChangedUnderAKeptStatementIsReadAsItIsNow)
{
    insere(s());
    const QString sql = QStringLiteral("select * from novra_ven.guardada where id = :I");
    const auto columns = [&] { return s().exec(sql, {{"I", 1}}).result.columns.size(); };
    for (int run = 0; run < kRuns; ++run)
        EXPECT_EQ(columns(), 4u);
    // This session adds a column.
    s().exec(QStringLiteral("ALTER TABLE NOVRA_VEN.GUARDADA ADD OBS VARCHAR2(10)"));
    for (int run = 0; run < kRuns; ++run)
        EXPECT_EQ(columns(), 5u);
    // Another session makes the table again with other columns, then adds one while this
    // session's transaction has work in it that must stand.
    auto other = db->connectAdmin();
    other->exec(QStringLiteral("DROP TABLE NOVRA_VEN.GUARDADA"));
    other->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.GUARDADA (ID NUMBER(10) PRIMARY KEY, NOME NUMBER(5))"));
    other->exec(QStringLiteral("insert into novra_ven.guardada values (1, 42)"));
    for (int run = 0; run < kRuns; ++run) {
        const db::ExecResult r = s().exec(sql, {{"I", 1}});
        ASSERT_EQ(r.result.columns.size(), 2u);
        EXPECT_EQ(r.result.columns[1].type, db::FieldType::Float);
        EXPECT_EQ(r.result.rows.at(0).at(1).toDouble(), 42.0);
    }
    other->exec(QStringLiteral("ALTER TABLE NOVRA_VEN.GUARDADA ADD DIA DATE"));
    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.guardada (id, nome) values (2, 43)"));
    const db::ExecResult r = s().exec(sql, {{"I", 2}});
    ASSERT_EQ(r.result.columns.size(), 3u);
    ASSERT_EQ(r.result.rows.size(), 1u);
    s().commit();
    EXPECT_EQ(other->scalar(QStringLiteral("select nome from novra_ven.guardada where id = 2")).toInt(), 43);
}

TEST_F(PgStatementCache, AFailedStatementLeavesItsTransactionAndTheKeptStatementsWorking)
{
    const QString insert = QStringLiteral("insert into novra_ven.guardada (id, nome) values (:I, 'n')");
    const auto code = [&](const QString &sql, const QVariantMap &binds) {
        try {
            s().exec(sql, binds);
        } catch (const EDatabaseError &e) {
            return e.ErrorCode();
        }
        return 0;
    };
    s().startTransaction();
    for (int id = 1; id <= kRuns; ++id)
        s().exec(insert, {{"I", id}});
    EXPECT_EQ(code(insert, {{"I", 2}}), 1);  // the key is taken: the kept insert fails mid-transaction
    s().exec(insert, {{"I", 10}});
    s().commit();
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.guardada")).toInt(), kRuns + 1);
    // Outside a transaction too.
    EXPECT_EQ(code(insert, {{"I", 10}}), 1);
    s().exec(insert, {{"I", 11}});

    // A statement first kept inside a transaction that is undone stays usable after it.
    const QString count = QStringLiteral("select count(*) from novra_ven.guardada where id > :I");
    s().startTransaction();
    for (int run = 0; run < kRuns; ++run)
        EXPECT_EQ(s().scalar(count, {{"I", 0}}).toInt(), kRuns + 2);
    s().exec(insert, {{"I", 12}});
    s().rollback();
    for (int run = 0; run < kRuns; ++run)
        EXPECT_EQ(s().scalar(count, {{"I", 0}}).toInt(), kRuns + 2);

    // A transaction the server aborted without the statement's savepoint (a failure of a script
    // of the server's own SQL): the statements fail until it is undone, then run again.
    s().startTransaction();
    s().exec(insert, {{"I", 13}});
    EXPECT_THROW(s().runServerScript(QStringLiteral("SELECT 1 / 0")), EDatabaseError);
    EXPECT_THROW(s().scalar(count, {{"I", 0}}), EDatabaseError);
    s().rollback();
    for (int run = 0; run < kRuns; ++run)
        EXPECT_EQ(s().scalar(count, {{"I", 0}}).toInt(), kRuns + 2);
}

TEST_F(PgStatementCache, TwoConnectionsKeepTheirOwnStatements)
{
    s().exec(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE NOVRA_VEN.TMP_GUARDADA (ID NUMBER(10)) ON COMMIT PRESERVE ROWS"));
    auto a = db->connectAdmin();
    auto b = db->connectAdmin();
    const QString insert = QStringLiteral("insert into novra_ven.tmp_guardada (id) values (:I)");
    const QString sum = QStringLiteral("select nvl(sum(id), 0) from novra_ven.tmp_guardada where id >= :I");
    for (int i = 1; i <= kRuns; ++i) {
        a->exec(insert, {{"I", i}});
        b->exec(insert, {{"I", 100 * i}});
        EXPECT_EQ(a->scalar(sum, {{"I", 0}}).toInt(), i * (i + 1) / 2);
        EXPECT_EQ(b->scalar(sum, {{"I", 0}}).toInt(), 100 * i * (i + 1) / 2);
    }
    EXPECT_EQ(kept(*a, QStringLiteral("from novra_ven.tmp_guardada where id >=")), 1);
    EXPECT_EQ(kept(*b, QStringLiteral("from novra_ven.tmp_guardada where id >=")), 1);
    a.reset();  // its statements go with its connection; the other's stay
    EXPECT_EQ(b->scalar(sum, {{"I", 200}}).toInt(), 900);
}

TEST_F(PgStatementCache, OnlyStatementsRunAgainAreKeptAndTheirNumberIsBounded)
{
    const auto texto = [](int i) { return QStringLiteral("select %1 + :I from dual").arg(i); };
    s().scalar(texto(0), {{"I", 1}});
    EXPECT_EQ(kept(s(), QStringLiteral("select 0 + ")), 0);
    EXPECT_EQ(s().scalar(texto(0), {{"I", 1}}).toInt(), 1);
    EXPECT_EQ(kept(s(), QStringLiteral("select 0 + ")), 1);
    for (int i = 1; i <= 400; ++i)
        for (int run = 0; run < 2; ++run)
            ASSERT_EQ(s().scalar(texto(i), {{"I", 1}}).toInt(), i + 1);
    const int all = s().scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toInt();
    EXPECT_LE(all, 260);
    EXPECT_GE(all, 200);
    EXPECT_EQ(kept(s(), QStringLiteral("select 0 + ")), 0);  // the least recently used went first
}

}  // namespace
