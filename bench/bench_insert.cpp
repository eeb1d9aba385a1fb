// 100,000 parameterised inserts in one transaction through TQuery.ExecSQL, against the same
// inserts through the raw SQLite C API (prepared once, bound and stepped per row); then 20,000 on
// a PostgreSQL cluster when there is one, against raw libpq (prepared once, one row per call in a
// transaction, as the job writes them).
#include "Bench.h"
#include "BenchDatabase.h"
#include "BenchPg.h"
#include "db/Query.h"
#include "sys/FormatSettings.h"

#include <QCoreApplication>

static const QString kDescricao = QStringLiteral("CARNE BOVINA DESOSSADA CONGELADA");
// What job and floor must both have written: the rows, their keys, quantities, products and days.
static const char *kSummary =
    "COUNT(*), SUM(ID), SUM(CODIGO_EMPRESA), SUM(QUANTIDADE), SUM(VALOR_UNITARIO), COUNT(DISTINCT CODIGO_PRODUTO), MIN(DATA_MOVIMENTO),"
    " MAX(DATA_MOVIMENTO), MIN(DESCRICAO), MAX(SITUACAO)";

// Compares two summary lines byte for byte. Both must be produced by the same engine and the same
// column list, because the way sums and dates are turned into text differs between engines. On a
// mismatch both lines are printed, so the differing column can be found by position.
static bool same(const char *job, const QByteArray &written, const QByteArray &floor)
{
    if (written == floor)
        return true;
    std::printf("%s: the job wrote %s, the floor %s\n", job, written.constData(), floor.constData());
    return false;
}

// Just the column list, so that different table names can be put in front. The SQLite floor passes
// it to the engine unchanged, which works because SQLite accepts arbitrary type names and derives
// a column affinity from them. The PostgreSQL floor spells out its own types instead, so a new
// column has to be added there too.
static const char *kTable =
    " (ID NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(4), CODIGO_PRODUTO VARCHAR2(14), DESCRICAO VARCHAR2(60),"
    " QUANTIDADE NUMBER(15,3), VALOR_UNITARIO NUMBER(15,4), DATA_MOVIMENTO DATE, SITUACAO VARCHAR2(1))";

// The job: `rows` inserts through the query in one transaction of database "BENCH", into the
// table it makes (the caller drops it).
static void insertThroughQuery(TDatabase &db, oracle::Session &session, int rows, const QDateTime &day)
{
    // The query finds its database by name, while the transaction is opened on db. The caller must
    // pass the database registered as BENCH, or the inserts would run outside that transaction.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("BENCH"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO NOVRA_MAT.MOVIMENTO_BENCH (ID, CODIGO_EMPRESA, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO,\n"
        "  DATA_MOVIMENTO, SITUACAO)\n"
        "VALUES (:ID, :CODIGO_EMPRESA, :CODIGO_PRODUTO, :DESCRICAO, :QUANTIDADE, :VALOR_UNITARIO, :DATA_MOVIMENTO, :SITUACAO)"));
    // The parameters are looked up once, after the SQL text that names them is set, so the loop
    // assigns values without searching by name for each row.
    TParam *id = q.ParamByName(QStringLiteral("ID"));
    TParam *empresa = q.ParamByName(QStringLiteral("CODIGO_EMPRESA"));
    TParam *produto = q.ParamByName(QStringLiteral("CODIGO_PRODUTO"));
    TParam *descricao = q.ParamByName(QStringLiteral("DESCRICAO"));
    TParam *quantidade = q.ParamByName(QStringLiteral("QUANTIDADE"));
    TParam *valor = q.ParamByName(QStringLiteral("VALOR_UNITARIO"));
    TParam *data = q.ParamByName(QStringLiteral("DATA_MOVIMENTO"));
    TParam *situacao = q.ParamByName(QStringLiteral("SITUACAO"));
    // Table creation belongs to the job's time, as it does in both floors. It also means the table
    // must be gone before the next call.
    session.exec(QStringLiteral("CREATE TABLE NOVRA_MAT.MOVIMENTO_BENCH") + QLatin1String(kTable));
    db.StartTransaction();
    // The values depend on i alone, and the floors repeat the same formulas. Row 0 gets ID 1,
    // company 1, code 100000 and quantity 10.5; row 5000 gets ID 5001 and the other three again.
    // Over 100,000 rows the IDs sum to 5,000,050,000, the companies to 250,000 and the quantities
    // to 6,000,000, with 5000 distinct codes. Changing a formula here without the floors makes the
    // summaries differ.
    for (int i = 0; i < rows; ++i) {
        id->SetAsInteger(i + 1);
        empresa->SetAsInteger(1 + i % 4);
        produto->SetAsString(QString::number(100000 + i % 5000));
        descricao->SetAsString(kDescricao);
        quantidade->SetAsFloat(10.5 + i % 100);
        valor->SetAsFloat(28.9);
        data->SetAsDateTime(day);
        situacao->SetAsString(QStringLiteral("A"));
        q.ExecSQL();
    }
    db.Commit();
}

// Returns true when no cluster is available, so a machine without PostgreSQL still ends with
// success. Otherwise the result is whether job and floor wrote the same data.
static bool onPostgres(const bench::Options &o, const QDateTime &day)
{
    bench::PgDatabase d;
    if (!d.available("insert on PostgreSQL"))
        return true;
    const int rows = o.small ? 2000 : 20000;
    d.session().createSchema(QStringLiteral("NOVRA_MAT"));
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("BENCH"));
    auto job = [&] {
        insertThroughQuery(*db, d.session(), rows, day);
        d.session().exec(QStringLiteral("DROP TABLE NOVRA_MAT.MOVIMENTO_BENCH"));
    };
    // Constant texts are converted once, outside the timed loop. The day becomes "2024-03-01
    // 00:00:00", a form PostgreSQL reads as a timestamp.
    const QByteArray desc = kDescricao.toUtf8(), dayText = day.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    bool keep = false;  // the last runs leave their tables, to be compared
    auto floor = [&] {
        d.rawCommand("CREATE TABLE novra_mat.movimento_raw (id numeric(10) PRIMARY KEY, codigo_empresa numeric(4), codigo_produto varchar(14),"
                     " descricao varchar(60), quantidade numeric(15,3), valor_unitario numeric(15,4), data_movimento timestamp(0),"
                     " situacao varchar(1))");
        d.rawCommand("BEGIN");
        // One type per placeholder, in the order of the column list; this array, the $ numbers and
        // the values array must stay in step.
        const Oid types[] = {1700, 1700, 1043, 1043, 1700, 1700, 1114, 1043};
        PQclear(PQprepare(d.raw(), "ins",
                          "INSERT INTO novra_mat.movimento_raw (id, codigo_empresa, codigo_produto, descricao, quantidade, valor_unitario,"
                          " data_movimento, situacao) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                          8, types));
        for (int i = 0; i < rows; ++i) {
            // These need to be named variables: the values array holds bare pointers into them,
            // which must stay valid until PQexecPrepared returns. Seventeen significant digits are
            // enough to carry a double through text without loss.
            const QByteArray key = QByteArray::number(i + 1), company = QByteArray::number(1 + i % 4),
                             code = QByteArray::number(100000 + i % 5000), qty = QByteArray::number(10.5 + i % 100, 'g', 17);
            const char *values[] = {key.constData(), company.constData(), code.constData(), desc.constData(), qty.constData(), "28.9",
                                    dayText.constData(), "A"};
            // Null lengths and formats mean all eight values go as null-terminated text. The
            // result is released for each row, or 20,000 of them would pile up.
            PQclear(PQexecPrepared(d.raw(), "ins", 8, values, nullptr, nullptr, 0));
        }
        d.rawCommand("COMMIT");
        // A prepared statement outlives its transaction and belongs to the connection, so the name
        // has to be freed before the next run can prepare "ins" again.
        d.rawCommand("DEALLOCATE ins");
        if (!keep)
            d.rawCommand("DROP TABLE novra_mat.movimento_raw");
    };
    const bench::Pair p = bench::paired(bench::steadyPairs(o), job, floor);
    bench::report(QStringLiteral("insert on PostgreSQL, %1 rows").arg(rows), p, QStringLiteral("raw libpq"), 1.5);
    // The floor sees keep by reference and now leaves its table in place. The job's side calls
    // insertThroughQuery directly, because the job lambda would drop the table that is to be
    // compared.
    keep = true;
    insertThroughQuery(*db, d.session(), rows, day);
    floor();
    // The aggregates have no GROUP BY, so there is a single row to read. Its columns are joined
    // with spaces into the line that same() compares.
    auto summary = [&](const char *table) {
        PGresult *r = PQexec(d.raw(), QByteArray("SELECT ").append(kSummary).append(" FROM novra_mat.").append(table).constData());
        QByteArray text;
        for (int c = 0; c < PQnfields(r); ++c)
            text.append(PQgetvalue(r, 0, c)).append(' ');
        PQclear(r);
        return text;
    };
    return same("insert on PostgreSQL", summary("movimento_bench"), summary("movimento_raw"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int rows = o.small ? 5000 : 100000;
    const QDateTime day(QDate(2024, 3, 1), QTime(0, 0));
    bool ok = true;
    {
        // The block closes the SQLite database before the PostgreSQL part sets up its own, which
        // is reached by the same name, BENCH.
        bench::Database d;
        auto job = [&] {
            insertThroughQuery(d.db(), d.session(), rows, day);
            d.session().exec(QStringLiteral("DROP TABLE NOVRA_MAT.MOVIMENTO_BENCH"));
        };
        bool keep = false;
        auto floor = [&] {
            // Inside the quotes the dot is part of one table name. Unquoted, SQLite would read
            // NOVRA_MAT as an attached database.
            const QByteArray create = QByteArray("CREATE TABLE \"NOVRA_MAT.MOVIMENTO_RAW\"") + kTable;
            d.raw(create.constData());
            d.raw("BEGIN");
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(d.rawHandle(),
                               "INSERT INTO \"NOVRA_MAT.MOVIMENTO_RAW\" (ID, CODIGO_EMPRESA, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE,"
                               " VALOR_UNITARIO, DATA_MOVIMENTO, SITUACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, &st, nullptr);
            const QByteArray desc = kDescricao.toUtf8();
            // The date is stored as a number of days, and the MIN and MAX of DATA_MOVIMENTO in the
            // summary show whether the job stored the same number.
            const double days = sys::dateTimeToDays(day);
            for (int i = 0; i < rows; ++i) {
                const QByteArray code = QByteArray::number(100000 + i % 5000);
                sqlite3_bind_int64(st, 1, i + 1);
                sqlite3_bind_int64(st, 2, 1 + i % 4);
                // SQLITE_TRANSIENT makes SQLite take its own copy; code is destroyed at the end of
                // each pass, while a binding survives the reset.
                sqlite3_bind_text(st, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 4, desc.constData(), int(desc.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 5, 10.5 + i % 100);
                sqlite3_bind_double(st, 6, 28.9);
                sqlite3_bind_double(st, 7, days);
                sqlite3_bind_text(st, 8, "A", 1, SQLITE_TRANSIENT);
                sqlite3_step(st);
                // A stepped statement must be reset before it accepts new bindings. The reset
                // keeps the compiled statement, so the SQL is parsed once for the whole run.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            d.raw("COMMIT");
            if (!keep)
                d.raw("DROP TABLE \"NOVRA_MAT.MOVIMENTO_RAW\"");
        };
        const bench::Pair p = bench::paired(bench::steadyPairs(o), job, floor);
        bench::report(QStringLiteral("insert, %1 rows").arg(rows), p, QStringLiteral("raw SQLite C API"), 1.5);
        keep = true;
        insertThroughQuery(d.db(), d.session(), rows, day);
        floor();
        // The table name is quoted here as well, since the job's table is also looked up as one
        // name containing a dot.
        auto summary = [&](const char *table) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(d.rawHandle(), QByteArray("SELECT ").append(kSummary).append(" FROM \"").append(table).append('"').constData(), -1, &st,
                               nullptr);
            QByteArray text;
            if (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    text.append(reinterpret_cast<const char *>(sqlite3_column_text(st, c))).append(' ');
            sqlite3_finalize(st);
            return text;
        };
        ok = same("insert", summary("NOVRA_MAT.MOVIMENTO_BENCH"), summary("NOVRA_MAT.MOVIMENTO_RAW"));
    }
    // The PostgreSQL part runs only if the SQLite summaries matched; && binds tighter than ?:, so
    // the status is 0 when both parts return true.
    return ok && onPostgres(o, day) ? 0 : 1;
}
