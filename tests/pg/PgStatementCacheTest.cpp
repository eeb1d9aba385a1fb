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

#include <algorithm>
#include <cmath>
#include <functional>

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
    const QString sql = QStringLiteral("select id, nome, valor, dia, valor * 2 \"Dobro\", count(*) over () \"linhas\" from novra_ven.guardada order by id");
    // Unquoted names come in upper case, quoted ones as written, at every run; kinds and sizes
    // as the first run (sent as it is) gave them.
    const QStringList nomes = {"ID", "NOME", "VALOR", "DIA", "Dobro", "linhas"};
    std::vector<db::ColumnInfo> primeiras;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        const db::ExecResult r = s().exec(sql);
        ASSERT_EQ(r.result.columns.size(), size_t(nomes.size()));
        if (run == 0)
            primeiras = r.result.columns;
        for (size_t c = 0; c < r.result.columns.size(); ++c) {
            EXPECT_EQ(r.result.columns[c].name, nomes[qsizetype(c)]);
            EXPECT_EQ(r.result.columns[c].type, primeiras[c].type);
            EXPECT_EQ(r.result.columns[c].size, primeiras[c].size);
        }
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

// A join of eight sources over a table of a few rows: planning it takes the server tens of
// milliseconds, running it a fraction of one.
QString juncaoDeOito(const QString &tabela)
{
    QString de, onde;
    for (int k = 0; k < 8; ++k) {
        de += QStringLiteral("%1%2 a%3").arg(k ? QStringLiteral(", ") : QString(), tabela).arg(k);
        if (k)
            onde += QStringLiteral(" and a%1.id = a%2.id").arg(k).arg(k - 1);
    }
    return QStringLiteral("select a0.id, a7.nome from %1 where a0.id >= :I%2 order by a0.id").arg(de, onde);
}

struct Planos {
    int genericos = 0, especificos = 0;
};

Planos planos(pg::Session &session, const QString &trecho)
{
    const db::ExecResult r = session.exec(QStringLiteral("select generic_plans, custom_plans from pg_prepared_statements where statement like :T"),
                                          {{"T", QLatin1Char('%') + trecho + QLatin1Char('%')}});
    if (r.result.rows.size() != 1)
        return {-1, -1};
    return {r.result.rows[0][0].toInt(), r.result.rows[0][1].toInt()};
}

// A read of twelve sources over the rows from :I on: the columns given after the id, then eleven
// counts per row (each quick to plan).
QString leituraDeDozeFontes(const QString &colunas)
{
    QString sql = QStringLiteral("select g.id, ") + colunas;
    for (int k = 1; k < 12; ++k)
        sql += QStringLiteral(", (select count(*) from novra_ven.guardada c%1 where c%1.id <= g.id) c%1").arg(k);
    return sql + QStringLiteral(" from novra_ven.guardada g where g.id >= :I order by g.id");
}

// A function of 20 ms that a plan made for the binds calls once while planning when its argument
// is a bind (then a constant), and a generic plan calls where the rows make it.
void criaDevagar(pg::Session &session)
{
    session.runServerScript(QStringLiteral(R"(
CREATE FUNCTION novra_ven.devagar(n numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN PERFORM pg_sleep(0.02); RETURN n; END $$;
)"));
}

// A function `novra_ven.<nome>` that sleeps `segundos` whenever it is called: immutable, a plan made
// for the binds calls it once while planning when its argument is a bind; volatile, where the rows
// make it whatever the plan.
void criaPausa(pg::Session &session, const char *nome, double segundos, bool imutavel)
{
    session.runServerScript(QStringLiteral("CREATE FUNCTION novra_ven.%1(n numeric) RETURNS numeric LANGUAGE plpgsql %2 AS $$\n"
                                           "BEGIN PERFORM pg_sleep(%3); RETURN n; END $$;\n")
                                .arg(QLatin1String(nome), QLatin1String(imutavel ? "IMMUTABLE" : "VOLATILE"))
                                .arg(segundos));
}

// A read of twelve sources whose long binds (:L 7) call `longa` for each row from :I on whatever
// the plan, and whose plan made for the binds folds `curta` while planning (a generic plan never
// calls it).
QString leituraLongaOuCurta(const char *longa, const char *curta)
{
    return leituraDeDozeFontes(QStringLiteral("case when g.id <= :L then novra_ven.%1(g.id) else 0 end longa, "
                                              "case when g.id < 0 then novra_ven.%2(:I) else 0 end curta")
                                   .arg(QLatin1String(longa), QLatin1String(curta)));
}

// The settings a weighed run changes for itself alone.
QString modosDoPlano(pg::Session &session)
{
    return session
        .scalar(QStringLiteral("select current_setting('plan_cache_mode') || current_setting('statement_timeout') || "
                               "current_setting('transaction_read_only') from dual"))
        .toString();
}

// A statement whose planning outweighs its run keeps one generic plan after its first runs; the
// rows stay its binds' own, and a table changed or made again under it (another session's DDL,
// another search path) is read as it is now.
TEST_F(PgStatementCache, AStatementCostlierToPlanThanToRunKeepsAGenericPlan)
{
    insere(s());
    const QString sql = juncaoDeOito(QStringLiteral("novra_ven.guardada"));
    const auto ids = [&](pg::Session &session, const QString &texto, int desde) {
        QList<int> out;
        for (const auto &row : session.exec(texto, {{"I", desde}}).result.rows)
            out << row[0].toInt();
        return out;
    };
    constexpr int kVezes = 12;
    for (int run = 0; run < kVezes; ++run)
        ASSERT_EQ(ids(s(), sql, run % 2 ? 6 : 3), (run % 2 ? QList<int>{6, 7} : QList<int>{3, 4, 5, 6, 7})) << run;
    const Planos p = planos(s(), QStringLiteral("a7.nome from novra_ven.guardada a0"));
    EXPECT_GE(p.genericos, kVezes - 5);
    EXPECT_LE(p.especificos, 3);

    // A run that fails leaves the session planning as before, in a transaction or not; the
    // statement and the transaction's work before it stand.
    QString divide = sql;
    divide.replace(QStringLiteral("a7.nome from"), QStringLiteral("a7.nome, 10 / :D dez from"));
    for (int run = 0; run < kVezes; ++run)
        ASSERT_EQ(s().exec(divide, {{"I", 7}, {"D", 5}}).result.rows.at(0).at(2).toInt(), 2);
    const auto modo = [&] { return s().scalar(QStringLiteral("select current_setting('plan_cache_mode') from dual")).toString(); };
    const QString antes = modo();
    EXPECT_THROW(s().exec(divide, {{"I", 7}, {"D", 0}}), EDatabaseError);
    EXPECT_EQ(modo(), antes);
    s().startTransaction();
    s().exec(QStringLiteral("insert into novra_ven.guardada (id, nome) values (20, 'vinte')"));
    EXPECT_THROW(s().exec(divide, {{"I", 7}, {"D", 0}}), EDatabaseError);
    EXPECT_EQ(modo(), antes);
    EXPECT_EQ(ids(s(), sql, 20), QList<int>{20});
    s().rollback();
    EXPECT_EQ(ids(s(), sql, 8), QList<int>{});

    // Another session adds a row and an index, then makes the table again with other rows.
    auto other = db->connectAdmin();
    other->exec(QStringLiteral("insert into novra_ven.guardada (id, nome) values (8, 'oito')"));
    other->exec(QStringLiteral("CREATE INDEX NOVRA_VEN.IX_GUARDADA_NOME ON NOVRA_VEN.GUARDADA (NOME)"));
    EXPECT_EQ(ids(s(), sql, 7), (QList<int>{7, 8}));
    other->exec(QStringLiteral("DROP TABLE NOVRA_VEN.GUARDADA"));
    other->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.GUARDADA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))"));
    other->exec(QStringLiteral("insert into novra_ven.guardada values (40, 'quarenta')"));
    other->exec(QStringLiteral("insert into novra_ven.guardada values (41, 'quarenta e um')"));
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(ids(s(), sql, 41), QList<int>{41}) << run;

    // The same text read through another search path reads that path's table.
    s().exec(QStringLiteral("CREATE TABLE NOVRA_FIN.CAMINHO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))"));
    s().exec(QStringLiteral("CREATE TABLE NOVRA_VEN.CAMINHO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))"));
    s().exec(QStringLiteral("insert into novra_fin.caminho values (1, 'fin')"));
    s().exec(QStringLiteral("insert into novra_ven.caminho values (2, 'ven')"));
    const QString porCaminho = juncaoDeOito(QStringLiteral("caminho"));
    s().runServerScript(QStringLiteral("SET search_path = novra_fin, ora, pg_catalog, public"));
    for (int run = 0; run < kVezes; ++run)
        ASSERT_EQ(ids(s(), porCaminho, 0), QList<int>{1}) << run;
    EXPECT_GE(planos(s(), QStringLiteral("a7.nome from caminho a0")).genericos, kVezes - 5);
    s().runServerScript(QStringLiteral("SET search_path = novra_ven, ora, pg_catalog, public"));
    EXPECT_EQ(ids(s(), porCaminho, 0), QList<int>{2});
    s().runServerScript(QStringLiteral("SET search_path = ora, pg_catalog, public"));
}

// A read of many sources (twelve here, eleven of them a count per row, each quick to plan) is
// weighed at its first run on that run's own binds: planned for them, then run on a generic plan
// with the same binds. The function `devagar` takes 20 ms whenever it is called; a plan made for the
// binds calls it once while planning (its argument is then a constant), wherever the statement
// names it, and a generic plan calls it where and as often as the rows make it. So each case's
// generic run is known to be faster or plainly slower than its planned one, whatever the load.
TEST_F(PgStatementCache, AReadOfManySourcesKeepsAGenericPlanOnlyWhenItRunsNoSlowerOnTheSameBinds)
{
    insere(s());
    criaDevagar(s());
    s().exec(QStringLiteral("CREATE SEQUENCE NOVRA_VEN.SQ_TENTATIVA START WITH 1 INCREMENT BY 1"));
    const auto leitura = [&](const QString &coluna, const QString &nome) { return leituraDeDozeFontes(coluna + QLatin1Char(' ') + nome); };
    const auto modos = [&] { return modosDoPlano(s()); };
    const QString antes = modos();
    struct Caso {
        const char *nome;
        QString coluna;
        bool emTransacao;
        bool generico;  // kept on the generic plan
    };
    const Caso casos[] = {
        // Never called by a generic plan (no row has a negative id): faster on it.
        {"folded while planning only", QStringLiteral("case when g.id < 0 then novra_ven.devagar(:I) else 0 end"), false, true},
        // Called for each of the rows by a generic plan: plainly slower, cut off.
        {"called per row on a generic plan", QStringLiteral("novra_ven.devagar(:I) + g.id"), false, false},
        {"the same inside a transaction", QStringLiteral("novra_ven.devagar(:I) + g.id - 0"), true, false},
        // A generic run would be faster but takes a sequence's value: the run again writes nothing
        // and the statement is planned for its binds.
        {"writes", QStringLiteral("case when g.id < 0 then novra_ven.devagar(:I) else novra_ven.sq_tentativa.nextval end"), true, false},
    };
    int numeros = 0;  // the sequence's values taken
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString coluna = QStringLiteral("x%1").arg(++n);
        const QString sql = leitura(caso.coluna, coluna);
        const bool escreve = caso.coluna.contains(QLatin1String("nextval"));
        if (caso.emTransacao) {
            s().startTransaction();
            s().exec(QStringLiteral("insert into novra_ven.guardada (id, nome) values (30, 'trinta')"));
        }
        const QList<int> esperados = caso.emTransacao ? QList<int>{3, 4, 5, 6, 7, 30} : QList<int>{3, 4, 5, 6, 7};
        const auto roda = [&](int run) {
            const db::ExecResult r = s().exec(sql, {{"I", 3}});
            QList<int> ids, valores, seguintes;
            for (const auto &row : r.result.rows) {
                ids << row[0].toInt();
                valores << row[1].toInt();
                seguintes << (escreve ? ++numeros : caso.generico ? 0 : 3 + row[0].toInt());
            }
            EXPECT_EQ(ids, esperados) << run;
            std::sort(valores.begin(), valores.end());  // a sequence's values come in the server's order of the rows
            EXPECT_EQ(valores, seguintes) << run;
        };
        roda(0);
        const QString trecho = coluna + QStringLiteral(", (select count(*)");
        Planos p = planos(s(), trecho);
        EXPECT_EQ(p.especificos, 1);
        EXPECT_LE(p.genericos, 1);
        EXPECT_EQ(modos(), antes);
        for (int run = 1; run < 6; ++run)
            roda(run);
        p = planos(s(), trecho);
        EXPECT_EQ(p.especificos, caso.generico ? 1 : 6);
        EXPECT_EQ(p.genericos, caso.generico ? 6 : std::min(p.genericos, 1));
        if (caso.emTransacao) {
            // The transaction's work before the runs stands and goes on.
            EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.guardada where id = 30")).toInt(), 1);
            s().rollback();
        }
        EXPECT_EQ(modos(), antes);
    }
    EXPECT_EQ(s().scalar(QStringLiteral("select novra_ven.sq_tentativa.nextval from dual")).toInt(), numeros + 1);
}

// A read of one table whose generic plan ran slower than its planned one is planned for its binds
// at every run after that: the server, left the choice, would take the generic plan after five
// planned runs, its estimates counting the 20 ms function as cheap per row (seven rows, about two
// guessed) against planning. A plan made for the binds calls `devagar` once while planning; the
// generic plan calls it for each of the rows: plainly slower whatever the load.
TEST_F(PgStatementCache, AStatementWhoseGenericPlanRanSlowerIsPlannedForItsBindsFromThenOn)
{
    insere(s());
    criaDevagar(s());
    s().runServerScript(QStringLiteral("ANALYZE novra_ven.guardada"));
    const QString sql = QStringLiteral("select g.id, novra_ven.devagar(:I) + g.id lenta from novra_ven.guardada g where g.id >= :I order by g.id");
    const QString antes = modosDoPlano(s());
    constexpr int kVezes = 12;
    for (int run = 0; run < kVezes; ++run) {
        QList<int> ids, lentas;
        for (const auto &row : s().exec(sql, {{"I", 1}}).result.rows) {
            ids << row[0].toInt();
            lentas << row[1].toInt();
        }
        ASSERT_EQ(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7})) << run;
        ASSERT_EQ(lentas, (QList<int>{2, 3, 4, 5, 6, 7, 8})) << run;
    }
    // The first run is sent as it is; of the prepared statement's runs, one or two on the
    // generic plan (its trial), every other one planned for its binds.
    const Planos p = planos(s(), QStringLiteral("+ g.id lenta from"));
    EXPECT_GE(p.genericos, 1);
    EXPECT_LE(p.genericos, 2);
    EXPECT_EQ(p.especificos + p.genericos, kVezes - 1);
    EXPECT_EQ(modosDoPlano(s()), antes);
}

// The session sends a plan setting only when a run needs another than it last gave, so it must
// know when the server's setting went back: a SET is undone with its transaction, its savepoint
// and a failed statement's pipeline (the statement's own savepoint in a transaction, the implicit
// transaction outside one). Each path is taken both ways: undoing the reset of a statement left
// to the server (a kept statement's forced setting comes back: the next such statement must still
// see the server's own), and undoing a kept statement's forced setting (its next run must still be
// on its generic plan: the server's own mode plans a statement run fewer than five times for
// its binds).
TEST_F(PgStatementCache, APlanSettingUndoneOnTheServerIsSentAgain)
{
    insere(s());
    s().runServerScript(QStringLiteral("CREATE TABLE novra_ven.adiada (id numeric, CONSTRAINT adiada_unica UNIQUE (id) DEFERRABLE INITIALLY DEFERRED)"));
    const auto modo = [&] { return s().scalar(QStringLiteral("select current_setting('plan_cache_mode') from dual")).toString(); };
    const QString antes = modo();
    // Two statements costlier to plan than to run, kept on their generic plans after their first runs.
    const QString mantida = juncaoDeOito(QStringLiteral("novra_ven.guardada"));
    QString divide = mantida;
    divide.replace(QStringLiteral("a7.nome from"), QStringLiteral("a7.nome, 10 / :D dez from"));
    const auto linhas = [&](const QString &sql, const QVariantMap &binds) { return s().exec(sql, binds).result.rows.size(); };
    const auto leMantida = [&] { EXPECT_EQ(linhas(mantida, {{"I", 3}}), 5u); };
    const auto leDivide = [&] { EXPECT_EQ(linhas(divide, {{"I", 3}, {"D", 5}}), 5u); };
    for (int run = 0; run < 6; ++run) {
        leMantida();
        leDivide();
    }
    ASSERT_GE(planos(s(), QStringLiteral("a7.nome from novra_ven.guardada a0")).genericos, 3);
    ASSERT_GE(planos(s(), QStringLiteral("dez from")).genericos, 3);

    int id = 100;
    const auto escreve = [&] { s().exec(QStringLiteral("insert into novra_ven.adiada (id) values (:I)"), {{"I", ++id}}); };
    const auto falhaDoServidor = [&] { EXPECT_THROW(s().scalar(QStringLiteral("select 10 / :D from dual"), {{"D", 0}}), EDatabaseError); };
    const auto falhaMantida = [&] { EXPECT_THROW(s().exec(divide, {{"I", 3}, {"D", 0}}), EDatabaseError); };
    using Passo = std::function<void()>;
    struct Caminho {
        const char *nome;
        bool falha;  // the step undone is the failing statement itself
        std::function<void(const Passo &)> toma;
    };
    const Caminho caminhos[] = {
        {"rollback", false,
         [&](const Passo &passo) {
             s().startTransaction();
             passo();
             s().rollback();
         }},
        {"rollback to a savepoint", false,
         [&](const Passo &passo) {
             s().startTransaction();
             escreve();
             s().savepoint(QStringLiteral("Antes"));
             passo();
             s().rollbackToSavepoint(QStringLiteral("Antes"));
             s().commit();
         }},
        {"a commit that fails", false,
         [&](const Passo &passo) {
             s().startTransaction();
             for (int k = 0; k < 2; ++k)
                 s().exec(QStringLiteral("insert into novra_ven.adiada (id) values (1)"));
             passo();
             EXPECT_THROW(s().commit(), EDatabaseError);
         }},
        {"a failed statement outside a transaction", true, [&](const Passo &passo) { passo(); }},
        {"a failed statement in a transaction", true,
         [&](const Passo &passo) {
             s().startTransaction();
             escreve();
             passo();
             s().commit();
         }},
    };
    for (const Caminho &caminho : caminhos) {
        SCOPED_TRACE(caminho.nome);
        // The reset of a statement left to the server undone: the kept statement's setting is back.
        leMantida();
        caminho.toma(caminho.falha ? Passo(falhaDoServidor) : Passo(escreve));
        EXPECT_EQ(modo(), antes);
        // The kept statement's setting undone: the server's own is back.
        const QString trecho = caminho.falha ? QStringLiteral("dez from") : QStringLiteral("a7.nome from novra_ven.guardada a0");
        const Planos antesDoCaminho = planos(s(), trecho);
        caminho.toma(caminho.falha ? Passo(falhaMantida) : Passo(leMantida));
        caminho.falha ? leDivide() : leMantida();
        const Planos depois = planos(s(), trecho);
        EXPECT_EQ(depois.genericos, antesDoCaminho.genericos + 2);
        EXPECT_EQ(depois.especificos, antesDoCaminho.especificos);
        EXPECT_EQ(modo(), antes);
    }
    // What the paths kept: the write before the savepoint and the one before the failed
    // statement, on each of their two ways.
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.adiada where id > 100")).toInt(), 4);
    EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.adiada where id = 1")).toInt(), 0);
}

// A read of many sources whose first run is long (a whole history: planning a small share of
// it) is planned for its binds at every run, with no generic run among them; a run of other binds
// much faster (a day) is weighed at once on its own binds, and when its generic run is no slower
// the shorter runs keep that plan. A long run on it again (found much slower) makes the next runs
// planned for their binds, and the first much faster one after them goes back to the generic
// plan without another generic trial. The long binds call a function that sleeps 100 ms for each
// of five rows whatever the plan; the short ones call none, and their plan made for the binds
// folds a 20 ms function while planning that a generic plan never calls: each time is known
// whatever the load.
TEST_F(PgStatementCache, ALongFirstRunIsPlannedForItsBindsAndAShortRunOfOtherBindsIsWeighedAtOnce)
{
    insere(s());
    criaDevagar(s());
    criaPausa(s(), "pausa", 0.1, false);
    const QString sql = leituraLongaOuCurta("pausa", "devagar");
    const QString antes = modosDoPlano(s());
    struct Passo {
        const char *nome;
        bool longa;
        int vezes;
        int especificos, genericos;  // the plans counted after the step's runs
    };
    const Passo passos[] = {
        {"long first runs: each planned for its binds", true, 3, 3, 0},
        {"a short run: planned, then its generic trial", false, 1, 4, 1},
        {"short runs on the generic plan kept", false, 2, 4, 3},
        {"a long run on the generic plan kept, found much slower", true, 1, 4, 4},
        {"long runs planned for their binds again", true, 2, 6, 4},
        {"a short run planned, found much faster: no trial", false, 1, 7, 4},
        {"short runs back on the generic plan", false, 2, 7, 6},
    };
    for (const Passo &passo : passos) {
        SCOPED_TRACE(passo.nome);
        for (int run = 0; run < passo.vezes; ++run) {
            const db::ExecResult r = s().exec(sql, {{"I", 3}, {"L", passo.longa ? 7 : 0}});
            QList<int> ids, longas;
            for (const auto &row : r.result.rows) {
                ids << row[0].toInt();
                longas << row[1].toInt();
                EXPECT_EQ(row[2].toInt(), 0);
                EXPECT_EQ(row[3].toInt(), row[0].toInt());  // ids 1..7: as many at or below it
            }
            EXPECT_EQ(ids, (QList<int>{3, 4, 5, 6, 7})) << run;
            EXPECT_EQ(longas, (passo.longa ? QList<int>{3, 4, 5, 6, 7} : QList<int>{0, 0, 0, 0, 0})) << run;
        }
        const Planos p = planos(s(), QStringLiteral("curta, (select count(*)"));
        EXPECT_EQ(p.especificos, passo.especificos);
        EXPECT_EQ(p.genericos, passo.genericos);
        EXPECT_EQ(modosDoPlano(s()), antes);
    }
}

// A short run of a list after a long one (a day after the whole history) is weighed on its own
// binds though its planned run takes more than the 300 ms that make a first run long (a day of a
// million orders: 350 ms, 30-50 of them planning): it is four times faster than the long run, and
// keeps the generic plan that runs it faster. The long binds call `pausa_longa` (300 ms) for each
// of five rows whatever the plan; a plan made for the binds folds `devagar_dia` (400 ms) while
// planning, which a generic plan never calls.
TEST_F(PgStatementCache, AShortRunOverThreeHundredMillisecondsAfterALongOneIsWeighedOnItsBinds)
{
    insere(s());
    criaPausa(s(), "pausa_longa", 0.3, false);
    criaPausa(s(), "devagar_dia", 0.4, true);
    const QString sql = leituraLongaOuCurta("pausa_longa", "devagar_dia");
    const QString antes = modosDoPlano(s());
    const auto roda = [&](int l) {
        QList<int> ids, longas;
        for (const auto &row : s().exec(sql, {{"I", 3}, {"L", l}}).result.rows) {
            ids << row[0].toInt();
            longas << row[1].toInt();
            EXPECT_EQ(row[2].toInt(), 0);
        }
        EXPECT_EQ(ids, (QList<int>{3, 4, 5, 6, 7}));
        EXPECT_EQ(longas, (l ? QList<int>{3, 4, 5, 6, 7} : QList<int>{0, 0, 0, 0, 0}));
    };
    roda(7);  // the long run: planned for its binds, no trial
    const QString trecho = QStringLiteral("curta, (select count(*)");
    Planos p = planos(s(), trecho);
    ASSERT_EQ(p.especificos, 1);
    ASSERT_EQ(p.genericos, 0);
    // The short runs: the first planned, then its generic trial; the next two on the generic plan.
    for (int run = 0; run < 3; ++run)
        roda(0);
    p = planos(s(), trecho);
    EXPECT_EQ(p.especificos, 2);
    EXPECT_EQ(p.genericos, 3);
    EXPECT_EQ(modosDoPlano(s()), antes);
}

// A statement kept on its generic plan by runs of one period and then run for another that its
// generic plan serves far worse (seconds where planning for the binds takes milliseconds) is
// planned for its binds from then on: it never goes back to the generic plan, whichever binds
// come next; one whose generic plan serves both as well keeps it. Thirty rows; `devagar` takes
// 20 ms whenever it is called: a plan made for the binds calls it once while planning (its
// argument is then a constant), a generic plan for each row under :L. The first binds (:L 0)
// call it on no row, so the generic plan is kept for them; the second (:L 30) make the generic
// plan call it thirty times (600 ms) against one planning call. Each case runs through both
// ways a statement is weighed: across its runs (one table) and on one run's binds (a read of
// many sources).
TEST_F(PgStatementCache, AGenericPlanFoundFarSlowerForSomeBindsIsNeverGoneBackTo)
{
    insere(s());
    for (int id = 8; id <= 30; ++id)
        s().exec(QStringLiteral("insert into novra_ven.guardada (id, nome) values (:I, 'linha')"), {{"I", id}});
    criaDevagar(s());
    s().runServerScript(QStringLiteral("ANALYZE novra_ven.guardada"));
    const QString antes = modosDoPlano(s());
    struct Caso {
        const char *nome;
        const char *coluna;  // :L the period's bind; `devagar(:I)` gives :I
        bool muitasFontes;
        bool lentoNaSegunda;  // the generic plan far slower for the second binds
        int valor(int id, int l) const { return lentoNaSegunda ? (id <= l ? 3 : 0) + id : l + id; }
    };
    const Caso casos[] = {
        {"far slower, one table", "case when g.id <= :L then novra_ven.devagar(:I) else 0 end + g.id", false, true},
        {"far slower, many sources", "case when g.id <= :L then novra_ven.devagar(:I) else 0 end + g.id", true, true},
        {"as good, one table", "case when g.id < 0 then novra_ven.devagar(:I) else :L end + g.id", false, false},
        {"as good, many sources", "case when g.id < 0 then novra_ven.devagar(:I) else :L end + g.id", true, false},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString coluna = QStringLiteral("f%1").arg(++n);
        const QString expressao = QLatin1String(caso.coluna) + QLatin1Char(' ') + coluna;
        const QString sql = caso.muitasFontes ? leituraDeDozeFontes(expressao)
                                              : QStringLiteral("select g.id, %1 from novra_ven.guardada g where g.id >= :I order by g.id").arg(expressao);
        const QString trecho = caso.muitasFontes ? coluna + QStringLiteral(", (select count(*)") : coluna + QStringLiteral(" from novra_ven.guardada g where");
        const auto roda = [&](int l, int vezes) {
            for (int run = 0; run < vezes; ++run) {
                QList<int> ids, valores, esperados;
                for (const auto &row : s().exec(sql, {{"I", 3}, {"L", l}}).result.rows) {
                    ids << row[0].toInt();
                    valores << row[1].toInt();
                }
                for (int id = 3; id <= 30; ++id)
                    esperados << caso.valor(id, l);
                ASSERT_EQ(ids.size(), 28) << l << ' ' << run;
                ASSERT_EQ(ids.first(), 3);
                ASSERT_EQ(valores, esperados) << l << ' ' << run;
            }
        };
        // The first period's runs weigh the statement and keep its generic plan.
        roda(0, 4);
        const Planos primeiro = planos(s(), trecho);
        ASSERT_GE(primeiro.genericos, 2);
        // The second period, six opens in a row.
        roda(30, 6);
        const Planos segundo = planos(s(), trecho);
        // The first period again.
        roda(0, 2);
        const Planos terceiro = planos(s(), trecho);
        if (caso.lentoNaSegunda) {
            // One open on the generic plan found it far slower; every later one planned for its binds.
            EXPECT_EQ(segundo.genericos - primeiro.genericos, 1);
            EXPECT_EQ(segundo.especificos - primeiro.especificos, 5);
            EXPECT_EQ(terceiro.genericos, segundo.genericos);
            EXPECT_EQ(terceiro.especificos - segundo.especificos, 2);
        } else {
            EXPECT_EQ(segundo.genericos - primeiro.genericos, 6);
            EXPECT_EQ(segundo.especificos, primeiro.especificos);
            EXPECT_EQ(terceiro.genericos - segundo.genericos, 2);
        }
        EXPECT_EQ(modosDoPlano(s()), antes);
    }
}

// A short read (well under 5 ms a run) is left to the server at first, whose estimates may plan it
// for its binds at every run however long the planning takes; the session weighs it on one run's
// binds and keeps the plan that ran faster. `pausa` takes 2 ms whenever it is called: a plan made
// for the binds calls it once while planning (its argument is then a constant), wherever the
// statement names it, and a generic plan calls it where and as often as the rows make it. Its
// declared cost decides the server's own choice: dear, the server's estimates keep planning each
// run for its binds; cheap, they take the generic plan after five runs. So each case's faster plan
// is known whatever the load, and the plans counted over the last runs say which the session ran.
TEST_F(PgStatementCache, AShortReadRunsOnThePlanThatRanFasterOnItsBinds)
{
    insere(s());
    s().runServerScript(QStringLiteral(R"(
CREATE FUNCTION novra_ven.pausa_cara(n numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE COST 1000000 AS $$
BEGIN PERFORM pg_sleep(0.002); RETURN n; END $$;
CREATE FUNCTION novra_ven.pausa_barata(n numeric) RETURNS numeric LANGUAGE plpgsql IMMUTABLE COST 1 AS $$
BEGIN PERFORM pg_sleep(0.002); RETURN n; END $$;
ANALYZE novra_ven.guardada;
)"));
    const QString antes = modosDoPlano(s());
    struct Caso {
        const char *nome;
        const char *coluna;
        int limite, limiteDepois;  // :J for the first runs, then for the last ones
        bool emTransacao;
        bool generico;  // the last runs on the generic plan
        int valor(int id, int j) const { return QByteArray(coluna).startsWith("case") ? (id < j ? 1 : 0) : 1 + id + j; }
    };
    const Caso casos[] = {
        // Planning calls it, a generic plan never does: the generic plan pays, which the server,
        // told the call is dear, never finds.
        {"planning outweighs the run", "case when g.id < :J then novra_ven.pausa_cara(:I) else 0 end", 0, 0, false, true},
        {"the same inside a transaction", "case when g.id < :J then novra_ven.pausa_cara(:I) + 0 else 0 end", 0, 0, true, true},
        // A generic plan calls it for each row: planning for the binds pays, though the server,
        // told the call is cheap, would take the generic plan.
        {"a generic plan calls it per row", "novra_ven.pausa_barata(:I) + g.id + :J", 0, 0, false, false},
        // Generic pays for the first binds (no row under :J), then binds come that make the generic
        // plan call it per row: planned for the binds from then on.
        {"skewed binds", "case when g.id < :J then novra_ven.pausa_cara(:I) * 1 else 0 end", 0, 100, true, false},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString coluna = QStringLiteral("p%1").arg(++n);
        const QString sql = QStringLiteral("select g.id, %1 %2 from novra_ven.guardada g where g.id >= :I order by g.id").arg(QLatin1String(caso.coluna), coluna);
        if (caso.emTransacao) {
            s().startTransaction();
            s().exec(QStringLiteral("insert into novra_ven.guardada (id, nome) values (30, 'trinta')"));
        }
        const QList<int> esperados = caso.emTransacao ? QList<int>{1, 2, 3, 4, 5, 6, 7, 30} : QList<int>{1, 2, 3, 4, 5, 6, 7};
        const auto roda = [&](int run, int j) {
            QList<int> ids, valores, calculados;
            for (const auto &row : s().exec(sql, {{"I", 1}, {"J", j}}).result.rows) {
                ids << row[0].toInt();
                valores << row[1].toInt();
                calculados << caso.valor(row[0].toInt(), j);
            }
            EXPECT_EQ(ids, esperados) << run;
            EXPECT_EQ(valores, calculados) << run;
        };
        constexpr int kPrimeiras = 8, kUltimas = 4;
        for (int run = 0; run < kPrimeiras; ++run)
            roda(run, caso.limite);
        for (int run = 0; run < 2; ++run)  // the first binds of another kind weighed
            roda(kPrimeiras + run, caso.limiteDepois);
        const QString trecho = QStringLiteral(" %1 from novra_ven.guardada g").arg(coluna);
        const Planos antesDasUltimas = planos(s(), trecho);
        for (int run = 0; run < kUltimas; ++run)
            roda(kPrimeiras + 2 + run, caso.limiteDepois);
        const Planos p = planos(s(), trecho);
        EXPECT_EQ(p.genericos - antesDasUltimas.genericos, caso.generico ? kUltimas : 0);
        EXPECT_EQ(p.especificos - antesDasUltimas.especificos, caso.generico ? 0 : kUltimas);
        if (caso.emTransacao) {
            // The transaction's work before the runs stands and goes on.
            EXPECT_EQ(s().scalar(QStringLiteral("select count(*) from novra_ven.guardada where id = 30")).toInt(), 1);
            s().rollback();
        }
        EXPECT_EQ(modosDoPlano(s()), antes);
    }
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
    // Those kept for the session's statements (its own steps have names of their own).
    const int all = s().scalar(QStringLiteral("select count(*) from pg_prepared_statements where regexp_like(name, '^ora_[0-9]+$')")).toInt();
    EXPECT_LE(all, 260);
    EXPECT_GE(all, 200);
    EXPECT_EQ(kept(s(), QStringLiteral("select 0 + ")), 0);  // the least recently used went first
}

// Inside a transaction a statement's round trip carries its savepoint anyway, so one with binds
// is kept at its first run (a statement run once a save is then not parsed again at its second);
// a text with its values written in (built per call) waits for its second run. The plan choice
// counts the runs as before: the first two planned for their binds, the generic plan from the third.
TEST_F(PgStatementCache, InsideATransactionAStatementWithBindsIsKeptAtItsFirstRun)
{
    insere(s());
    s().startTransaction();
    EXPECT_EQ(s().scalar(QStringLiteral("select 1 + :I from dual"), {{"I", 1}}).toInt(), 2);
    EXPECT_EQ(kept(s(), QStringLiteral("select 1 + ")), 1);
    EXPECT_EQ(s().scalar(QStringLiteral("select 2 + 1 from dual")).toInt(), 3);
    EXPECT_EQ(kept(s(), QStringLiteral("select 2 + 1")), 0);
    EXPECT_EQ(s().scalar(QStringLiteral("select 2 + 1 from dual")).toInt(), 3);
    EXPECT_EQ(kept(s(), QStringLiteral("select 2 + 1")), 1);
    const QString sql = juncaoDeOito(QStringLiteral("novra_ven.guardada"));
    constexpr int kVezes = 6;
    for (int run = 0; run < kVezes; ++run)
        ASSERT_EQ(s().exec(sql, {{"I", 6}}).result.rows.size(), 2u) << run;
    const Planos p = planos(s(), QStringLiteral("a7.nome from novra_ven.guardada a0"));
    EXPECT_EQ(p.especificos + p.genericos, kVezes);
    EXPECT_GE(p.especificos, 2);
    EXPECT_GE(p.genericos, kVezes - 3);
    // Kept statements are the connection's, not the transaction's: they outlive its rollback.
    s().rollback();
    EXPECT_EQ(s().scalar(QStringLiteral("select 1 + :I from dual"), {{"I", 2}}).toInt(), 3);
    EXPECT_EQ(kept(s(), QStringLiteral("select 1 + ")), 1);
}

// A statement run row after row keeps where its binds were in the caller's list: each run must
// still take every bind by its name, whatever the order, case or extra names of its list, and
// a list missing a name is refused without touching the transaction's work.
TEST_F(PgStatementCache, EachRunOfAStatementTakesItsBindsByNameWhateverItsListGives)
{
    const QString insert = QStringLiteral("insert into novra_ven.guardada (id, nome, valor) values (:I, :N, :V)");
    struct Caso {
        db::ParamList binds;
        int id;  // what the row must hold (its id tells it apart)
        const char *nome;
        double valor;
    };
    const auto p = [](const char *name, QVariant v) { return db::Param{QString::fromLatin1(name), std::move(v)}; };
    const std::vector<Caso> casos = {
        {{p("I", 1), p("N", "um"), p("V", 1.5)}, 1, "um", 1.5},
        {{p("V", 2.5), p("I", 2), p("N", "dois")}, 2, "dois", 2.5},           // another order
        {{p("I", 3), p("N", "tres"), p("V", 3.5)}, 3, "tres", 3.5},           // the first order again
        {{p("n", "quatro"), p("v", 4.5), p("i", 4)}, 4, "quatro", 4.5},       // lower case
        {{p("X", 99), p("I", 5), p("N", "cinco"), p("V", 5.5)}, 5, "cinco", 5.5},  // a name it does not use
        {{p("I", 6), p("N", "seis"), p("V", 6.5), p("I", 60)}, 6, "seis", 6.5},    // the first of a name counts
        {{p("N", "sete"), p("I", 7), p("V", 7.5)}, 7, "sete", 7.5},
    };
    const auto runAll = [&](int offset) {
        for (const Caso &c : casos) {
            db::ParamList binds = c.binds;
            for (db::Param &b : binds)
                if (b.name.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0)
                    b.value = b.value.toInt() + offset;
            s().execute(insert, binds);
        }
    };
    s().startTransaction();
    runAll(0);  // the first runs as sent, the second prepares it, then kept
    runAll(10);
    int code = 0;
    try {
        s().execute(insert, {p("I", 30), p("V", 1)});
    } catch (const EDatabaseError &e) {
        code = e.ErrorCode();
    }
    EXPECT_EQ(code, 1008);
    runAll(20);
    s().commit();
    runAll(30);  // outside a transaction: no statement savepoint
    const db::ExecResult r = s().exec(QStringLiteral("select id, nome, valor from novra_ven.guardada order by id"));
    ASSERT_EQ(r.result.rows.size(), casos.size() * 4);
    for (size_t k = 0; k < r.result.rows.size(); ++k) {
        const Caso &c = casos[k % casos.size()];
        const auto &row = r.result.rows[k];
        EXPECT_EQ(row[0].toInt(), c.id + 10 * int(k / casos.size())) << k;
        EXPECT_EQ(row[1].toString(), QString::fromLatin1(c.nome)) << k;
        EXPECT_DOUBLE_EQ(row[2].toDouble(), c.valor) << k;
    }
}

}  // namespace
