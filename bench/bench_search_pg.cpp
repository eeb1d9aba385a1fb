// The load-list search of bench_search on a PostgreSQL server: the same query over the day range
// of 100,000 load lists, every field of every row read by FieldByName through the driver, against
// the same rewritten statement run raw through libpq, each value turned into what a hand-written
// client would use; untimed, job and floor are checked value by value against the server's own
// text. Needs the throw-away cluster of scripts/pg-cluster (NOVRA_PG_PORT and the administrator's
// password file); without one it says so and stops.
#include "Bench.h"
#include "BenchPg.h"
#include "BenchPgRaw.h"
#include "SearchQuery.h"
#include "db/Query.h"
#include "pg/Dialect.h"

#include <QDateTime>

#include <cstring>

static const auto &kColumns = bench::kSearchColumns;
static const QString &kSearch = bench::kSearchSql;

// The rows of bench_search, made on the server in one statement.
static void fill(pg::Session &s, int rows)
{
    s.exec(QStringLiteral(
        "CREATE TABLE NOVRA_VEN.ROMANEIO_BENCH (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4),"
        " NUMERO_ROMANEIO VARCHAR2(10), NOME_CLIENTE VARCHAR2(60), CIDADE VARCHAR2(40), UF VARCHAR2(2),"
        " PESO_LIQUIDO NUMBER(15,3), VALOR_TOTAL NUMBER(15,2), DATA_ROMANEIO DATE, DATA_SAIDA DATE,"
        " SITUACAO VARCHAR2(1), TIPO_ROMANEIO VARCHAR2(1))"));
    s.runServerScript(QStringLiteral(
        "INSERT INTO novra_ven.romaneio_bench SELECT i + 1, 1 + i % 4, (100000 + i)::text,"
        " (ARRAY['ACOUGUE CENTRAL LTDA', 'MERCADO SUL', 'CASA DE CARNES BOI GORDO', 'SUPERMERCADO PAULISTA',"
        "        'FRIGORIFICO DO VALE', 'EMPORIO DAS CARNES', 'DISTRIBUIDORA NORTE'])[1 + i % 7],"
        " (ARRAY['SAO PAULO', 'CAMPINAS', 'RIBEIRAO PRETO', 'SANTOS', 'BAURU', 'MARILIA'])[1 + i % 6], 'SP',"
        " 1000.0 + (i % 997) * 1.125, 25000.0 + (i % 1999) * 3.25, DATE '2023-01-02' + (i % 730),"
        " CASE WHEN i % 100 < 44 THEN (DATE '2023-01-02' + (i % 730)) + make_interval(hours => 6 + i % 13) END,"
        " pg_catalog.substr('PAFX', 1 + i % 4, 1), CASE WHEN i % 3 <> 0 THEN 'P' ELSE 'C' END"
        " FROM generate_series(0, %1 - 1) AS i; ANALYZE novra_ven.romaneio_bench")
                          .arg(rows));
}

using bench::RawRows;
using bench::readRaw;

static RawRows valuesOf(TQuery &q, const QStringList &names, const QDateTime &from, const QDateTime &to)
{
    RawRows out;
    q.Close();
    q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(from);
    q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(to);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        std::vector<QVariant> &row = out.emplace_back();
        for (const QString &c : names)
            row.push_back(q.FieldByName(c)->Value());
    }
    q.Close();
    return out;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    bench::PgDatabase d;
    if (!d.available("search on PostgreSQL"))
        return 0;
    const int rows = o.small ? 5000 : 100000;
    double sink = 0;
    d.session().createSchema(QStringLiteral("NOVRA_VEN"));
    fill(d.session(), rows);
    const QDateTime from(QDate(2023, 1, 1), QTime(0, 0)), to(QDate(2025, 1, 1), QTime(0, 0));

    QStringList names;
    for (const char *c : kColumns)
        names << QString::fromLatin1(c);
    TQuery q;
    q.SetDatabaseName(QStringLiteral("BENCH"));
    q.SQL.SetText(kSearch);
    auto job = [&] { bench::searchAndRead(q, names, from, to, sink); };
    // The floor: the rewritten statement on a raw libpq connection, in binary, every value turned
    // into what a hand-written client would use (numbers and dates as doubles, a text as its UTF-8).
    const QByteArray rawSql = pg::rewrite(kSearch).sql.toUtf8();
    const QByteArray fromText = from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(),
                     toText = to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    const auto rawResult = [&](int format) {
        const char *params[] = {fromText.constData(), toText.constData()};
        const Oid types[] = {1114, 1114};
        return PQexecParams(d.raw(), rawSql.constData(), 2, types, params, nullptr, nullptr, format);
    };
    RawRows floorValues;
    auto floor = [&] {
        PGresult *r = rawResult(1);
        sink += readRaw<false>(r, nullptr);
        PQclear(r);
    };
    // Warm both, the job until the session has settled its kept statement's plan: sent, then
    // prepared and planned, then up to two generic trial runs (a statement's first runs pay
    // them once a session); the timed runs are the steady ones, as a screen's searches after its
    // first few.
    for (int i = 0; i < 4; ++i) {
        job();
        floor();
    }
    const bench::Pair p = bench::paired(bench::steadyPairs(o), job, floor);
    bench::report(QStringLiteral("search on PostgreSQL, %1 rows").arg(rows), p, QStringLiteral("raw libpq"), 1.5);

    // Untimed: job and floor give the same keys in the same order, and as many values per column.
    const bench::SearchRows jobRows = bench::searchRowsOf(q, names, from, to);
    bench::SearchRows floorRows(std::size(kColumns));
    {
        PGresult *r = rawResult(0);
        for (int i = 0; i < PQntuples(r); ++i) {
            floorRows.keys.push_back(std::strtod(PQgetvalue(r, i, 0), nullptr));
            for (int c = 0; c < PQnfields(r); ++c)
                floorRows.values[size_t(c)] += PQgetisnull(r, i, c) ? 0 : 1;
        }
        PQclear(r);
    }
    if (!bench::sameSearchRows("search on PostgreSQL", jobRows, floorRows))
        return 1;
    // And every value: the job's, the timed floor's binary reading and the server's own text
    // (numbers by strtod, dates by their digits, texts as written) are the same value by value.
    {
        PGresult *b = rawResult(1);
        readRaw<true>(b, &floorValues);
        PQclear(b);
        PGresult *t = rawResult(0);
        const RawRows textValues = bench::rawTextRows(t);
        PQclear(t);
        const RawRows jobValues = valuesOf(q, names, from, to);
        const std::vector<const char *> columns(std::begin(kColumns), std::end(kColumns));
        if (!bench::sameAsText("search on PostgreSQL", "the job", jobValues, textValues, columns)
            || !bench::sameAsText("search on PostgreSQL", "the floor", floorValues, textValues, columns))
            return 1;
    }
    return sink == -1;  // keeps the reads
}
