// The load-list search of bench_search on a PostgreSQL server: the same query over the day range
// of 100,000 load lists, every field of every row read by FieldByName through the driver, against
// the same rewritten statement run raw through libpq, each value turned into what a hand-written
// client would use; untimed, job and floor are checked value by value against the server's own
// text. Needs the throw-away cluster of scripts/pg-cluster (NOVRA_PG_PORT and the administrator's
// password file); without one it says so and stops.
#include "Bench.h"
#include "BenchPg.h"
#include "SearchQuery.h"
#include "db/Query.h"
#include "pg/Dialect.h"

#include <QDateTime>
#include <QtEndian>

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

// A column of a binary result as the floor reads it, chosen once per column.
enum class RawKind { Int4, Int8, Numeric, Timestamp, Text };
using RawRows = std::vector<std::vector<QVariant>>;

static quint32 be32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromBigEndian(v);
}
static quint64 be64(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return qFromBigEndian(v);
}

// A binary NUMERIC (base-10000 groups) as the double its text gives: the groups as one whole
// number, scaled by one exact power of ten (one rounding, as strtod's).
static double numeric(const char *v)
{
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const int groups = qint16(be32(v) >> 16), weight = qint16(be32(v) & 0xffff);
    const bool negative = (be32(v + 4) >> 16) == 0x4000;
    quint64 whole = 0;
    for (int i = 0; i < groups; ++i)
        whole = whole * 10000 + (be32(v + 8 + 2 * i) >> 16);
    const int exponent = 4 * (weight - groups + 1);
    const double d = exponent >= 0 ? double(whole) * kTens[exponent] : double(whole) / kTens[-exponent];
    return negative ? -d : d;
}

// Reads every value of a binary result; `keep` also gives them as values, to be compared.
template <bool keep>
static double readRaw(const PGresult *r, RawRows *out)
{
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::vector<RawKind> kinds(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const Oid t = PQftype(r, c);
        kinds[size_t(c)] = t == 23 ? RawKind::Int4 : t == 20 ? RawKind::Int8 : t == 1700 ? RawKind::Numeric : t == 1114 ? RawKind::Timestamp : RawKind::Text;
    }
    double sum = 0;
    for (int i = 0; i < rows; ++i) {
        std::vector<QVariant> *row = nullptr;
        if constexpr (keep)
            row = &out->emplace_back(size_t(cols));
        for (int c = 0; c < cols; ++c) {
            // Only an empty value can be a null.
            const int n = PQgetlength(r, i, c);
            if (n == 0 && PQgetisnull(r, i, c))
                continue;
            const char *v = PQgetvalue(r, i, c);
            double d = 0;
            switch (kinds[size_t(c)]) {
            case RawKind::Int4: d = qint32(be32(v)); break;
            case RawKind::Int8: d = double(qint64(be64(v))); break;
            case RawKind::Numeric: d = numeric(v); break;
            case RawKind::Timestamp: {
                // Microseconds from 2000-01-01 as days from 1899-12-30, whole seconds.
                const qint64 s = qint64(be64(v)) / 1000000;
                const qint64 day = s / 86400 - (s % 86400 < 0);
                d = double(day + 36526) + double(s - day * 86400) / 86400.0;
                if constexpr (keep)
                    (*row)[size_t(c)] = QDateTime(QDate(2000, 1, 1).addDays(day), QTime(0, 0).addSecs(int(s - day * 86400)));
                sum += d;
                continue;
            }
            case RawKind::Text: {
                if constexpr (keep)
                    (*row)[size_t(c)] = QString::fromUtf8(v, n);
                sum += n ? n + v[0] : 0;
                continue;
            }
            }
            if constexpr (keep)
                (*row)[size_t(c)] = d;
            sum += d;
        }
    }
    return sum;
}

// The text result's values: numbers by strtod, dates by their digits, texts as they are.
static RawRows textRows(const PGresult *r)
{
    RawRows out;
    for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<QVariant> &row = out.emplace_back(size_t(PQnfields(r)));
        for (int c = 0; c < PQnfields(r); ++c) {
            if (PQgetisnull(r, i, c))
                continue;
            const char *v = PQgetvalue(r, i, c);
            const Oid t = PQftype(r, c);
            if (t == 23 || t == 20 || t == 1700)
                row[size_t(c)] = std::strtod(v, nullptr);
            else if (t == 1114)
                row[size_t(c)] = QDateTime::fromString(QString::fromLatin1(v, 19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (PQgetlength(r, i, c) > 0)  // an empty text is a null, as in Oracle
                row[size_t(c)] = QString::fromUtf8(v, PQgetlength(r, i, c));
        }
    }
    return out;
}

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

static bool sameValues(const char *who, const RawRows &a, const RawRows &text)
{
    if (a.size() != text.size()) {
        std::printf("search on PostgreSQL: %s gave %zu rows, the server's text %zu\n", who, a.size(), text.size());
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t c = 0; c < text[i].size(); ++c)
            if (c >= a[i].size() || a[i][c] != text[i][c] || a[i][c].isNull() != text[i][c].isNull()) {
                std::printf("search on PostgreSQL: %s differs from the server's text at row %zu, column %s\n", who, i, kColumns[c]);
                return false;
            }
    return true;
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
    job();  // warm both
    floor();
    const bench::Pair p = bench::paired(o.runs, job, floor);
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
        const std::vector<std::vector<QVariant>> textValues = textRows(t);
        PQclear(t);
        const std::vector<std::vector<QVariant>> jobValues = valuesOf(q, names, from, to);
        if (!sameValues("the job", jobValues, textValues) || !sameValues("the floor", floorValues, textValues))
            return 1;
    }
    return sink == -1;  // keeps the reads
}
