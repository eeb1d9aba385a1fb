// The load-list search: a query over the day range of 100,000 load lists, every field of every
// row read by FieldByName, against the same rows stepped through the raw SQLite C API. Then the
// peak memory of the search against the size of the values themselves.
#include "Bench.h"
#include "SearchQuery.h"
#include "BenchDatabase.h"
#include "db/Query.h"
#include "oracle/Dialect.h"
#include "sys/FormatSettings.h"

#include <QCoreApplication>
#include <QDateTime>

static const auto &kColumns = bench::kSearchColumns;
static const QString &kSearch = bench::kSearchSql;

static void fill(bench::Database &d, int rows)
{
    d.session().exec(QStringLiteral(
        "CREATE TABLE NOVRA_VEN.ROMANEIO_BENCH (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4),"
        " NUMERO_ROMANEIO VARCHAR2(10), NOME_CLIENTE VARCHAR2(60), CIDADE VARCHAR2(40), UF VARCHAR2(2),"
        " PESO_LIQUIDO NUMBER(15,3), VALOR_TOTAL NUMBER(15,2), DATA_ROMANEIO DATE, DATA_SAIDA DATE,"
        " SITUACAO VARCHAR2(1), TIPO_ROMANEIO VARCHAR2(1))"));
    static const char *clients[] = {"ACOUGUE CENTRAL LTDA", "MERCADO SUL", "CASA DE CARNES BOI GORDO", "SUPERMERCADO PAULISTA",
                                    "FRIGORIFICO DO VALE", "EMPORIO DAS CARNES", "DISTRIBUIDORA NORTE"};
    static const char *cities[] = {"SAO PAULO", "CAMPINAS", "RIBEIRAO PRETO", "SANTOS", "BAURU", "MARILIA"};
    const QString insert = QStringLiteral(
        "INSERT INTO NOVRA_VEN.ROMANEIO_BENCH VALUES (:S, :E, :N, :C, :CI, :UF, :P, :V, :D, :DS, :SI, :T)");
    const QDate start(2023, 1, 2);
    d.session().startTransaction();
    for (int i = 0; i < rows; ++i) {
        const QDate day = start.addDays(i % 730);
        QVariantMap b{{"S", i + 1},
                      {"E", 1 + i % 4},
                      {"N", QString::number(100000 + i)},
                      {"C", QString::fromLatin1(clients[i % 7])},
                      {"CI", QString::fromLatin1(cities[i % 6])},
                      {"UF", "SP"},
                      {"P", 1000.0 + (i % 997) * 1.125},
                      {"V", 25000.0 + (i % 1999) * 3.25},
                      {"D", QDateTime(day, QTime(0, 0))},
                      {"SI", QString(QChar(u"PAFX"[i % 4]))},
                      {"T", i % 3 ? "P" : "C"}};
        if (i % 100 < 44)  // leaves the plant on the day, at a whole hour
            b.insert("DS", QDateTime(day, QTime(6 + i % 13, 0)));
        d.session().exec(insert, b);
    }
    d.session().commit();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int rows = o.small ? 5000 : 100000;
    bench::Database d;
    fill(d, rows);
    const QDateTime from(QDate(2023, 1, 1), QTime(0, 0)), to(QDate(2025, 1, 1), QTime(0, 0));

    QStringList names;  // as the screens name them: literals, no conversion per read
    for (const char *c : kColumns)
        names << QString::fromLatin1(c);
    TQuery q;
    q.SetDatabaseName(QStringLiteral("BENCH"));
    q.SQL.SetText(kSearch);
    double sink = 0;
    auto job = [&] { bench::searchAndRead(q, names, from, to, sink); };
    // The floor: the same rewritten statement prepared, bound and stepped, each column read as
    // its stored type. Its values' size is what any reader must hold at least.
    const QByteArray rawSql = oracle::rewriteSql(kSearch).toUtf8();
    qint64 valueBytes = 0;
    auto floor = [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(d.rawHandle(), rawSql.constData(), -1, &st, nullptr);
        sqlite3_bind_double(st, 1, sys::dateTimeToDays(from));
        sqlite3_bind_double(st, 2, sys::dateTimeToDays(to));
        qint64 bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_TEXT:
                    sink += sqlite3_column_text(st, c)[0];
                    bytes += sqlite3_column_bytes(st, c);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sink += sqlite3_column_double(st, c);
                    bytes += 8;
                }
            }
        }
        sqlite3_finalize(st);
        valueBytes = bytes;
    };
    job();  // warm both: page cache, statement cache
    floor();
    const bench::Pair p = bench::paired(bench::steadyPairs(o), job, floor);
    bench::report(QStringLiteral("search, %1 rows").arg(rows), p, QStringLiteral("raw SQLite C API"), 1.5);

    // Untimed: job and floor give the same keys in the same order, and as many values per column.
    const bench::SearchRows jobRows = bench::searchRowsOf(q, names, from, to);
    bench::SearchRows floorRows(std::size(kColumns));
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(d.rawHandle(), rawSql.constData(), -1, &st, nullptr);
        sqlite3_bind_double(st, 1, sys::dateTimeToDays(from));
        sqlite3_bind_double(st, 2, sys::dateTimeToDays(to));
        while (sqlite3_step(st) == SQLITE_ROW) {
            floorRows.keys.push_back(sqlite3_column_double(st, 0));
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                floorRows.values[size_t(c)] += sqlite3_column_type(st, c) == SQLITE_NULL ? 0 : 1;
        }
        sqlite3_finalize(st);
    }
    if (!bench::sameSearchRows("search", jobRows, floorRows))
        return 1;

    // Peak memory of one search held open (the rows a screen would show) over the values' size;
    // the blocks of rows the thread kept from the searches before are freed first, so that the
    // peak counts this search's own.
    TDataSet::releaseSpareRows();
    const long base = bench::resetPeak();
    q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(from);
    q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(to);
    q.Open();
    for (; !q.Eof(); q.Next())
        for (const QString &c : names)
            sink += q.FieldByName(c)->Value().isNull() ? 0 : 1;
    const long peak = bench::peakKiB() - base;
    const double values = double(valueBytes) / 1024.0;
    std::printf("%-34s %10.1f MiB   values %7.1f MiB   ratio %5.2f   limit 3.0 %s\n",
                qPrintable(QStringLiteral("search peak memory")), peak / 1024.0, values / 1024.0, peak / values,
                bench::verdict(QStringLiteral("search peak memory"), peak / values, 3.0));
    q.Close();
    return sink == -1;  // keeps the reads
}
