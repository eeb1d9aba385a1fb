// Cached updates of 10,000 rows: a query opened, every row edited and posted, then written by
// ApplyUpdates through TUpdateSQL; against the raw client library of each server (the SQLite C
// API, then libpq on a PostgreSQL cluster when there is one) reading the same rows (every value
// of each, as the query holds them) and writing each with one prepared UPDATE in a transaction
// (on PostgreSQL a hundred to a round trip, in libpq's pipeline mode, as the fastest client would).
#include "Bench.h"
#include "BenchDatabase.h"
#include "BenchPg.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"

#include <QCoreApplication>

static const QString kTable = QStringLiteral(
    "CREATE TABLE NOVRA_VEN.ITEM_BENCH (ID NUMBER(10) PRIMARY KEY, CODIGO_PRODUTO VARCHAR2(14), DESCRICAO VARCHAR2(60),"
    " QUANTIDADE NUMBER(15,3), VALOR NUMBER(15,2), OBSERVACAO VARCHAR2(40))");

static void fill(oracle::Session &s, int rows)
{
    s.exec(kTable);
    s.startTransaction();
    for (int i = 0; i < rows; ++i)
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_BENCH VALUES (:I, :C, :D, :Q, :V, NULL)"),
               {{"I", i + 1}, {"C", QString::number(500000 + i)}, {"D", "CONTRAFILE BOVINO RESFRIADO"}, {"Q", 10.0 + i % 50}, {"V", 100.0}});
    s.commit();
}

// What a run must have written: every row's quantity one more than before, the value of the run,
// the remark on every row. `summary` gives the rows, their quantities' sum, the least and greatest
// value and the remarks.
struct Written {
    double rows = 0, quantities = 0, least = 0, greatest = 0, remarks = 0;
};
static const char *kWrittenSql =
    "SELECT COUNT(*), SUM(QUANTIDADE), MIN(VALOR), MAX(VALOR), COUNT(OBSERVACAO) FROM %s";

template <class Summary, class Run>
static bool writesAsAsked(const char *name, Summary &&summary, Run &&run, int rows, int runNumber)
{
    const Written before = summary();
    run();
    const Written after = summary();
    const double value = 100.0 + runNumber;
    if (after.rows == rows && after.quantities == before.quantities + rows && after.least == value && after.greatest == value
        && after.remarks == rows)
        return true;
    std::printf("%s: wrong rows written (%.0f rows, quantities %.3f after %.3f, values %.2f-%.2f, %.0f remarks)\n", name, after.rows,
                after.quantities, before.quantities, after.least, after.greatest, after.remarks);
    return false;
}

// The job on database "BENCH": every row of the query edited, posted and applied.
class Job {
public:
    Job()
    {
        q.SetDatabaseName(QStringLiteral("BENCH"));
        q.SQL.SetText(QStringLiteral("SELECT ID, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR, OBSERVACAO FROM NOVRA_VEN.ITEM_BENCH ORDER BY ID"));
        upd.ModifySQL.SetText(QStringLiteral(
            "UPDATE NOVRA_VEN.ITEM_BENCH\n   SET QUANTIDADE = :QUANTIDADE, VALOR = :VALOR, OBSERVACAO = :OBSERVACAO\n WHERE ID = :OLD_ID"));
        q.SetUpdateObject(&upd);
        q.SetCachedUpdates(true);
    }
    void operator()(int run)
    {
        q.Open();
        TField *quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
        TField *valor = q.FieldByName(QStringLiteral("VALOR"));
        TField *obs = q.FieldByName(QStringLiteral("OBSERVACAO"));
        for (; !q.Eof(); q.Next()) {
            q.Edit();
            quantidade->SetAsFloat(quantidade->AsFloat() + 1);
            valor->SetAsFloat(100.0 + run);
            obs->SetAsString(QStringLiteral("REVISADO"));
            q.Post();
        }
        q.ApplyUpdates();
        q.CommitUpdates();
        q.Close();
    }

private:
    TQuery q;
    TUpdateSQL upd;
};

static bool onPostgres(const bench::Options &o, int rows)
{
    bench::PgDatabase d;
    if (!d.available("cached updates on PostgreSQL"))
        return true;
    d.session().createSchema(QStringLiteral("NOVRA_VEN"));
    fill(d.session(), rows);
    d.rawCommand("ANALYZE novra_ven.item_bench");
    Job cached;
    int run = 0;
    auto job = [&] { cached(++run); };
    PGresult *prep = PQprepare(d.raw(), "up", "UPDATE novra_ven.item_bench SET quantidade = $1, valor = $2, observacao = $3 WHERE id = $4", 4,
                               nullptr);
    PQclear(prep);
    auto floor = [&] {
        ++run;
        PGresult *sel = PQexec(d.raw(), "SELECT id, codigo_produto, descricao, quantidade, valor, observacao FROM novra_ven.item_bench ORDER BY id");
        // Every value of every row read, as on the embedded server: the key as the text it is
        // bound back with, the numbers decoded, the texts kept in one buffer.
        struct Read {
            QByteArray id;
            double quantity, value;
        };
        std::vector<Read> read;
        std::string texts;
        for (int i = 0; i < PQntuples(sel); ++i) {
            read.push_back({QByteArray(PQgetvalue(sel, i, 0), PQgetlength(sel, i, 0)), std::strtod(PQgetvalue(sel, i, 3), nullptr),
                            std::strtod(PQgetvalue(sel, i, 4), nullptr)});
            for (const int c : {1, 2, 5})
                texts.append(PQgetvalue(sel, i, c), size_t(PQgetlength(sel, i, c))).push_back('\0');
        }
        PQclear(sel);
        d.rawCommand("BEGIN");
        const QByteArray valor = QByteArray::number(100.0 + run);
        for (size_t from = 0; from < read.size(); from += 100) {
            PQenterPipelineMode(d.raw());
            for (size_t i = from; i < std::min(read.size(), from + 100); ++i) {
                const QByteArray quantidade = QByteArray::number(read[i].quantity + 1, 'g', 17);
                const char *values[] = {quantidade.constData(), valor.constData(), "REVISADO", read[i].id.constData()};
                PQsendQueryPrepared(d.raw(), "up", 4, values, nullptr, nullptr, 0);
            }
            PQpipelineSync(d.raw());
            for (;;) {  // each UPDATE's result and its end, then the sync
                PGresult *r = PQgetResult(d.raw());
                if (!r) {
                    if (PQstatus(d.raw()) != CONNECTION_OK)
                        break;
                    continue;
                }
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync)
                    break;
            }
            PQexitPipelineMode(d.raw());
        }
        d.rawCommand("COMMIT");
    };
    job();
    floor();
    const bench::Pair p = bench::paired(bench::steadyPairs(o), job, floor);
    bench::report(QStringLiteral("cached updates on PostgreSQL, %1 rows").arg(rows), p, QStringLiteral("raw libpq"), 1.5);
    auto summary = [&] {
        char sql[200];
        std::snprintf(sql, sizeof sql, kWrittenSql, "novra_ven.item_bench");
        PGresult *r = PQexec(d.raw(), sql);
        Written w;
        double *at[] = {&w.rows, &w.quantities, &w.least, &w.greatest, &w.remarks};
        for (int c = 0; c < 5 && PQntuples(r) == 1; ++c)
            *at[c] = std::strtod(PQgetvalue(r, 0, c), nullptr);
        PQclear(r);
        return w;
    };
    return writesAsAsked("cached updates on PostgreSQL", summary, job, rows, run + 1)
        && writesAsAsked("cached updates on PostgreSQL (floor)", summary, floor, rows, run + 1);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int rows = o.small ? 1000 : 10000;
    {
        bench::Database d;
        fill(d.session(), rows);
        Job cached;
        int run = 0;
        auto job = [&] { cached(++run); };
        auto floor = [&] {
            ++run;
            sqlite3_stmt *sel = nullptr, *up = nullptr;
            sqlite3_prepare_v2(d.rawHandle(), "SELECT ID, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR, OBSERVACAO FROM \"NOVRA_VEN.ITEM_BENCH\" ORDER BY ID", -1, &sel, nullptr);
            // Every value of every row read, as the job's query reads them: the numbers kept, the
            // texts in one buffer (a hand-written reader holds its rows without a string a value).
            // Each value taken once from its column (each column call takes the connection's
            // lock), a text as the UTF-8 the file holds (read as text, SQLite would copy it to
            // end it with a zero).
            struct Read {
                double id, quantity, value;
            };
            std::vector<Read> read;
            std::string texts;
            while (sqlite3_step(sel) == SQLITE_ROW) {
                sqlite3_value *v[6];
                for (int c = 0; c < 6; ++c)
                    v[c] = sqlite3_column_value(sel, c);
                read.push_back({sqlite3_value_double(v[0]), sqlite3_value_double(v[3]), sqlite3_value_double(v[4])});
                for (const int c : {1, 2, 5}) {
                    const void *text = sqlite3_value_blob(v[c]);
                    texts.append(text ? static_cast<const char *>(text) : "", size_t(sqlite3_value_bytes(v[c]))).push_back('\0');
                }
            }
            sqlite3_finalize(sel);
            d.raw("BEGIN");
            sqlite3_prepare_v2(d.rawHandle(), "UPDATE \"NOVRA_VEN.ITEM_BENCH\" SET QUANTIDADE = ?, VALOR = ?, OBSERVACAO = ? WHERE ID = ?", -1, &up, nullptr);
            for (const Read &r : read) {
                sqlite3_bind_double(up, 1, r.quantity + 1);
                sqlite3_bind_double(up, 2, 100.0 + run);
                sqlite3_bind_text(up, 3, "REVISADO", 8, SQLITE_TRANSIENT);
                sqlite3_bind_double(up, 4, r.id);
                sqlite3_step(up);
                sqlite3_reset(up);
            }
            sqlite3_finalize(up);
            d.raw("COMMIT");
        };
        job();
        floor();
        const bench::Pair p = bench::paired(bench::steadyPairs(o), job, floor);
        bench::report(QStringLiteral("cached updates, %1 rows").arg(rows), p, QStringLiteral("raw SQLite C API"), 1.5);
        auto summary = [&] {
            char sql[200];
            std::snprintf(sql, sizeof sql, kWrittenSql, "\"NOVRA_VEN.ITEM_BENCH\"");
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(d.rawHandle(), sql, -1, &st, nullptr);
            Written w;
            double *at[] = {&w.rows, &w.quantities, &w.least, &w.greatest, &w.remarks};
            if (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < 5; ++c)
                    *at[c] = sqlite3_column_double(st, c);
            sqlite3_finalize(st);
            return w;
        };
        if (!writesAsAsked("cached updates", summary, job, rows, run + 1) || !writesAsAsked("cached updates (floor)", summary, floor, rows, run + 1))
            return 1;
    }
    return onPostgres(o, rows) ? 0 : 1;
}
