#pragma once
// The TX2 benchmarks' floor: the rows a text is made of read raw from the database the module's
// session is on (the SQLite C API on the session's own handle, whose connection has the server's
// functions the views call; a libpq connection of its own on PostgreSQL), each statement
// prepared once, and the text written by plain code. Statements are written once for both
// engines: tables as SCHEMA.NAME, binds as $1, $2..., a batch's keys as "IN (:LOTE)" (see batch).
#include "Bench.h"
#include "BenchModulo.h"
#include "BenchPg.h"
#include "PgServer.h"
#include "TestDatabase.h"
#include "oracle/Session.h"

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace bench {

// One statement's rows, every value as the engine's text (a Null apart).
struct RawRows {
    QList<QByteArray> names;
    std::vector<QByteArray> values;
    std::vector<char> nulls;
    int columns = 0;
    int rows() const { return columns ? int(values.size() / size_t(columns)) : 0; }
    const QByteArray &at(int row, int column) const { return values[size_t(row) * size_t(columns) + size_t(column)]; }
    bool isNull(int row, int column) const { return nulls[size_t(row) * size_t(columns) + size_t(column)] != 0; }
    // Found once per name: the floors ask by a literal for every row, as a hand-written reader
    // would keep the column's place in a variable.
    int column(const char *name) const
    {
        if (const auto k = places.constFind(name); k != places.constEnd())
            return k.value();
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                places.insert(name, i);
                return i;
            }
        throw std::runtime_error(std::string("no column ") + name);
    }
    mutable QHash<const char *, int> places;
};

class RawTx2 {
public:
    explicit RawTx2(TestDatabase &database)
    {
        if (auto *embutido = dynamic_cast<oracle::SqliteSession *>(&database.host().connection())) {
            m_sqlite = embutido->handle();
            return;
        }
        const server::AdminLogin admin = PgTestDatabase::clusterAdmin();
        m_pg = rawPgLogin(pg::parseServerName(database.path()), admin.user, admin.password);
        if (PQstatus(m_pg) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_pg));
        command("SET search_path = ora, pg_catalog, public");
        // A statement prepared once is planned once, as a batch reader written by hand means it:
        // the server's own cache plans its first five runs for their binds, and the NF-e view
        // took 55-80 ms to plan a run and 450-550 ms to run on those plans, 60 ms on the generic
        // one (every TX2 floor was as fast or faster so).
        command("SET plan_cache_mode = force_generic_plan");
    }
    ~RawTx2()
    {
        for (sqlite3_stmt *s : m_sqliteStatements)
            sqlite3_finalize(s);
        if (m_pg)
            PQfinish(m_pg);
    }
    RawTx2(const RawTx2 &) = delete;
    RawTx2 &operator=(const RawTx2 &) = delete;

    bool onPostgres() const { return m_pg != nullptr; }
    const char *serverName() const { return m_pg ? "PostgreSQL" : "embedded"; }

    // The binds of a batch of documents' keys (a clerk's ticked documents, not consecutive at a
    // site) for the statements naming it "IN (:LOTE)", in the form each server reads fastest by
    // hand (batchText): on PostgreSQL the keys as one array, on the embedded server each key a
    // bind of fifty places, a place left over a Null (which no key equals).
    std::vector<QVariant> batch(const std::vector<int> &keys) const
    {
        if (keys.size() > size_t(kBatch))
            throw std::runtime_error("a batch of more than 50 documents");
        if (m_pg) {
            QStringList t;
            for (int k : keys)
                t << QString::number(k);
            return {QString(QLatin1Char('{') + t.join(QLatin1Char(',')) + QLatin1Char('}'))};
        }
        std::vector<QVariant> b(kBatch);
        for (size_t i = 0; i < keys.size(); ++i)
            b[i] = keys[i];
        return b;
    }

    void command(const char *sql)
    {
        if (m_sqlite) {
            if (sqlite3_exec(m_sqlite, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(m_sqlite));
            return;
        }
        PGresult *r = PQexec(m_pg, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(m_pg));
    }

    // Runs `sql` with `binds` (whole numbers, texts, a null QVariant a Null) and returns its rows.
    RawRows query(const char *sql, const std::vector<QVariant> &binds = {})
    {
        RawRows out;
        if (m_sqlite) {
            sqlite3_stmt *s = sqliteStatement(sql);
            for (size_t i = 0; i < binds.size(); ++i) {
                const QVariant &b = binds[i];
                if (b.isNull()) {
                    sqlite3_bind_null(s, int(i) + 1);
                } else if (b.typeId() == QMetaType::Int || b.typeId() == QMetaType::LongLong) {
                    sqlite3_bind_int64(s, int(i) + 1, b.toLongLong());
                } else {
                    const QByteArray t = b.toString().toUtf8();
                    sqlite3_bind_text(s, int(i) + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                }
            }
            out.columns = sqlite3_column_count(s);
            for (int c = 0; c < out.columns; ++c)
                out.names << QByteArray(sqlite3_column_name(s, c));
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                for (int c = 0; c < out.columns; ++c) {
                    const bool nulo = sqlite3_column_type(s, c) == SQLITE_NULL;
                    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
                    out.values.emplace_back(t, nulo ? 0 : sqlite3_column_bytes(s, c));
                    if (sqlite3_column_type(s, c) == SQLITE_FLOAT)
                        semZeros(out.values.back());
                    out.nulls.push_back(nulo);
                }
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(m_sqlite));
            return out;
        }
        PGresult *r = pgRun(sql, binds);
        rowsOf(r, out);
        PQclear(r);
        return out;
    }

    // Statements that do not depend on one another, each run with `binds`, their rows in order:
    // on PostgreSQL sent in one pipeline of their prepared statements, as a reader written by hand
    // sends them (the job reads a batch's groups so); the embedded server has no round trip to save.
    std::vector<RawRows> queries(const std::vector<const char *> &sqls, const std::vector<QVariant> &binds)
    {
        return queries(sqls, std::vector<const std::vector<QVariant> *>(sqls.size(), &binds));
    }
    // The same, each statement with its own binds (`listas[i]` those of `sqls[i]`).
    std::vector<RawRows> queries(const std::vector<const char *> &sqls, const std::vector<const std::vector<QVariant> *> &listas)
    {
        std::vector<RawRows> out;
        out.reserve(sqls.size());
        if (m_sqlite) {
            for (size_t i = 0; i < sqls.size(); ++i)
                out.push_back(query(sqls[i], *listas[i]));
            return out;
        }
        std::vector<QByteArray> nomes;
        for (const char *sql : sqls)
            nomes.push_back(pgPrepared(sql));
        size_t falha = sqls.size();  // the first that failed
        const std::string erro = pgPipeline(nomes, listas, PGRES_TUPLES_OK, [&](size_t i, PGresult *r) {
            if (PQresultStatus(r) != PGRES_TUPLES_OK && falha == sqls.size())
                falha = i;
            out.emplace_back();
            rowsOf(r, out.back());
        });
        if (!erro.empty() || out.size() != sqls.size())
            throw std::runtime_error(erro.empty() ? std::string("pipeline broken off") : erro + ": " + (falha < sqls.size() ? sqls[falha] : ""));
        return out;
    }

    // Runs a statement that gives no rows.
    void execute(const char *sql, const std::vector<QVariant> &binds) { query(sql, binds); }

    // Runs `sql` (giving no rows) once for each list of binds: on PostgreSQL all the runs of the
    // prepared statement go in one round trip, as a batch writer by hand sends them (the job's
    // writes of a batch go so too); the embedded server has no round trip to save.
    void executeEach(const char *sql, const std::vector<std::vector<QVariant>> &runs)
    {
        if (m_sqlite) {
            for (const std::vector<QVariant> &binds : runs)
                query(sql, binds);
            return;
        }
        const std::vector<QByteArray> nomes(runs.size(), pgPrepared(sql));
        std::vector<const std::vector<QVariant> *> listas;
        for (const std::vector<QVariant> &binds : runs)
            listas.push_back(&binds);
        const std::string erro = pgPipeline(nomes, listas, PGRES_COMMAND_OK, [](size_t, PGresult *) {});
        if (!erro.empty())
            throw std::runtime_error(erro + ": " + sql);
    }

private:
    // The prepared statements `nomes`, each with its binds, sent in one pipeline; each result handed
    // to `cada` in turn. The first failure's message (empty when none, or when the pipeline could
    // not be sent: then no result is handed).
    std::string pgPipeline(const std::vector<QByteArray> &nomes, const std::vector<const std::vector<QVariant> *> &binds, ExecStatusType bom,
                           const std::function<void(size_t, PGresult *)> &cada)
    {
        if (PQenterPipelineMode(m_pg) != 1)
            throw std::runtime_error(PQerrorMessage(m_pg));
        bool sent = true;
        for (size_t i = 0; i < nomes.size(); ++i) {
            const PgTexts t(*binds[i]);
            sent = sent && PQsendQueryPrepared(m_pg, nomes[i].constData(), int(t.values.size()), t.values.data(), nullptr, nullptr, 0) == 1;
        }
        sent = sent && PQpipelineSync(m_pg) == 1;
        std::string erro = sent ? std::string() : std::string(PQerrorMessage(m_pg));
        // Each statement answers with its result and a null, then the sync.
        for (size_t i = 0; sent && i < nomes.size(); ++i) {
            PGresult *r = PQgetResult(m_pg);
            if (!r)
                break;
            if (PQresultStatus(r) != bom && erro.empty())
                erro = PQresultErrorMessage(r);
            cada(i, r);
            PQclear(r);
            PQclear(PQgetResult(m_pg));
        }
        while (PGresult *r = PQgetResult(m_pg)) {
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
        PQexitPipelineMode(m_pg);
        return erro;
    }
    static void rowsOf(PGresult *r, RawRows &out)
    {
        out.columns = PQnfields(r);
        for (int c = 0; c < out.columns; ++c)
            out.names << QByteArray(PQfname(r, c));
        const int n = PQntuples(r);
        out.values.reserve(size_t(n) * size_t(out.columns));
        constexpr Oid kNumeric = 1700;
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < out.columns; ++c) {
                out.values.emplace_back(PQgetvalue(r, i, c), PQgetlength(r, i, c));
                out.nulls.push_back(PQgetisnull(r, i, c));
                if (PQftype(r, c) == kNumeric)
                    semZeros(out.values.back());
            }
    }
    // A number as its shortest text, as a NUMBER reads: "9000.000" and "9000.0" are "9000".
    static void semZeros(QByteArray &v)
    {
        if (!v.contains('.') || v.contains('e') || v.contains('E'))
            return;
        while (v.endsWith('0'))
            v.chop(1);
        if (v.endsWith('.'))
            v.chop(1);
    }
    static constexpr int kBatch = 50;
    // "IN (:LOTE)" as batch() binds it. PostgreSQL: `= ANY($1::numeric[])` (the keys' columns are
    // NUMERIC), one bind: its server time for a batch's reads ~11% under fifty binds' `IN ($1, ...)`
    // (server log, the CT-e and MDF-e floors). SQLite: the fifty binds; this build has no carray,
    // and `IN (SELECT value FROM json_each(?))` read no faster.
    static QByteArray batchText(const char *sql, bool pg)
    {
        QByteArray t(sql);
        if (!t.contains("IN (:LOTE)"))
            return t;
        if (pg)
            return t.replace("IN (:LOTE)", "= ANY($1::numeric[])");
        static const QByteArray lugares = [] {
            QList<QByteArray> l;
            for (int i = 1; i <= kBatch; ++i)
                l << '$' + QByteArray::number(i);
            return "IN (" + l.join(", ") + ')';
        }();
        return t.replace("IN (:LOTE)", lugares);
    }
    // SCHEMA.NAME as the embedded server stores it ("SCHEMA.NAME"), binds as SQLite numbers them.
    static QByteArray sqliteText(const char *sql)
    {
        static const QRegularExpression nome(QStringLiteral("\\b(NOVRA[A-Z_]*)\\.([A-Z0-9_]+)\\b"));
        QString t = QString::fromUtf8(batchText(sql, false));
        t.replace(nome, QStringLiteral("\"\\1.\\2\""));
        t.replace(QLatin1Char('$'), QLatin1Char('?'));
        return t.toUtf8();
    }
    sqlite3_stmt *sqliteStatement(const char *sql)
    {
        sqlite3_stmt *&s = m_sqliteStatements[sql];
        if (!s) {
            const QByteArray t = sqliteText(sql);
            if (sqlite3_prepare_v2(m_sqlite, t.constData(), int(t.size()), &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string(sqlite3_errmsg(m_sqlite)) + ": " + t.constData());
        }
        return s;
    }
    // The binds as the texts libpq sends (a null QVariant a Null).
    struct PgTexts {
        explicit PgTexts(const std::vector<QVariant> &binds)
        {
            textos.reserve(binds.size());
            for (const QVariant &b : binds) {
                textos.push_back(b.isNull() ? QByteArray() : b.toString().toUtf8());
                values.push_back(b.isNull() ? nullptr : textos.back().constData());
            }
        }
        std::vector<QByteArray> textos;
        std::vector<const char *> values;
    };
    // The name `sql` is prepared under on the connection, prepared at its first use.
    QByteArray pgPrepared(const char *sql)
    {
        QByteArray &nome = m_pgStatements[sql];
        if (nome.isEmpty()) {
            nome = "tx2_" + QByteArray::number(m_pgStatements.size());
            const QByteArray texto = batchText(sql, true);
            PGresult *p = PQprepare(m_pg, nome.constData(), texto.constData(), 0, nullptr);
            const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
            PQclear(p);
            if (!ok) {
                nome.clear();
                throw std::runtime_error(std::string(PQerrorMessage(m_pg)) + ": " + sql);
            }
        }
        return nome;
    }
    PGresult *pgRun(const char *sql, const std::vector<QVariant> &binds)
    {
        const QByteArray nome = pgPrepared(sql);
        const PgTexts t(binds);
        PGresult *r = PQexecPrepared(m_pg, nome.constData(), int(t.values.size()), t.values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
            const std::string e = PQerrorMessage(m_pg);
            PQclear(r);
            throw std::runtime_error(e + ": " + sql);
        }
        return r;
    }

    sqlite3 *m_sqlite = nullptr;
    PGconn *m_pg = nullptr;
    QHash<const char *, sqlite3_stmt *> m_sqliteStatements;
    QHash<const char *, QByteArray> m_pgStatements;
};

// One line per value that is not Null: "name=value", the value's lines joined and its ends
// trimmed, as the TX2 writers write a row's fields; `name` is the tag as the text spells it.
inline void tx2Tag(QByteArray &text, const char *name, const QByteArray &value)
{
    QByteArray v = value;
    if (v.contains('\n') || v.contains('\r')) {
        v.replace("\r\n", "\n");
        v.replace('\r', '\n');
        QList<QByteArray> linhas = v.split('\n');
        for (QByteArray &l : linhas)
            l = l.trimmed();
        v = linhas.join(' ');
    }
    text += name;
    text += '=';
    text += v.trimmed();
    text += "\r\n";
}

// The row's columns from `first` up to (not including) `end` as tags named as `names` spells them
// (the tags' case, which PostgreSQL's folded names lose).
inline void tx2Tags(QByteArray &text, const RawRows &rows, int row, const std::vector<const char *> &names, int first = 0)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (!rows.isNull(row, first + int(i)))
            tx2Tag(text, names[i], rows.at(row, first + int(i)));
}

// The job's text against the floor's: the first line that differs, or nothing.
inline bool sameText(const char *job, const QByteArray &made, const QByteArray &floorText)
{
    if (made == floorText)
        return true;
    const QList<QByteArray> a = made.split('\n'), b = floorText.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a.at(i) : QByteArray("<end>"), y = i < b.size() ? b.at(i) : QByteArray("<end>");
        if (x != y) {
            std::fprintf(stderr, "%s: job and floor differ at line %d: job \"%s\", floor \"%s\"\n", job, i + 1, x.trimmed().constData(),
                         y.trimmed().constData());
            break;
        }
    }
    return false;
}

// Runs `run` (false on a wrong result) on the embedded server, then on the PostgreSQL cluster of
// scripts/pg-cluster when there is one, each on a fresh database; the program's exit status.
template <class R>
int onBothServers(R &&run)
{
    bool ok = run();
    if (PgTestDatabase::available()) {
        qputenv("NOVRA_TEST_BACKEND", "pg");
        ok = run() && ok;
        qunsetenv("NOVRA_TEST_BACKEND");
    }
    return ok ? 0 : 1;
}

// The loaded tables' statistics taken by `statement` (ANALYZE, or VACUUM ANALYZE where the site's
// tables are old enough to be all-visible), then kept from the server's autovacuum for the run:
// the load's counts reach the statistics only after that statement (its connection flushes them a
// second or more later) and the timed runs' rewrites of the stored texts pass the worker's
// thresholds within a few pairs, so it vacuumed and analyzed the tables in the middle of a run,
// for one side or both, and both planned again there (a median 2-4 ms off in some runs).
inline void statisticsForTheRun(TestDatabase &database, std::initializer_list<const char *> tables, const QString &statement)
{
    QStringList native;
    for (const char *table : tables)
        native << QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false, toast.autovacuum_enabled = false)").arg(QLatin1String(table));
    database.administerNative({}, native << statement);
}

// "embedded" or "PostgreSQL", for a report line.
inline QString serverName() { return TestDatabase::onPostgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("embedded"); }

// A side table the fixture leaves empty is still read by the floor for the whole batch; a row
// there is a case the floor does not write, which would make its text wrong.
inline void rawEmpty(const RawRows &rows, const char *what)
{
    if (rows.rows() != 0)
        throw std::runtime_error(std::string("the floor writes no ") + what);
}

// The digits of a text, as SO_NUMERO gives them.
inline QByteArray digits(const QByteArray &v)
{
    QByteArray d;
    for (char c : v)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// An offset from UTC as the texts write it: "+00:00", "-03:00".
inline QByteArray offsetText(int seconds)
{
    const int m = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3").arg(seconds < 0 ? '-' : '+').arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0')).toLatin1();
}

// The session's zone as SESSIONTIMEZONE writes it.
inline QByteArray sessionZone() { return offsetText(QDateTime::currentDateTime().offsetFromUtc()); }

// Each document's text of the job against the floor's; the first that differs is told.
inline bool sameTexts(const char *job, const std::vector<QByteArray> &made, const std::vector<QByteArray> &floorTexts)
{
    if (made.size() != floorTexts.size())
        return false;
    for (size_t i = 0; i < made.size(); ++i)
        if (!sameText(job, made[i], floorTexts[i]))
            return false;
    return true;
}

// A pair timed once and told without a verdict (never listed as over its target).
inline void inform(const QString &name, const Pair &p, const QString &floorName)
{
    std::printf("%-34s %10.3f ms   floor %10.3f ms (%s)   ratio %5.2f   no verdict\n", qPrintable(name), p.job * 1e3, p.floor * 1e3,
                qPrintable(floorName), p.ratio());
    std::fflush(stdout);
}

// The job and its floor run alternately (`job` does the work, then `texts`, untimed, fills `made`
// with each document's text from what it left, for the comparison alone; `floor` returns its
// own), reported under `name` on this run's server; false when a text differs.
// The first pair is each statement's first run in the process (the dialect's rewrite, the
// prepare, the datasets' setup: what a clerk's first batch of a session pays), so it is told on
// a line of its own, and the timed pairs after the untimed ones that follow give the steady
// ratio, as the lists' do.
template <class Job, class Texts, class Floor>
bool pairedTexts(const Options &o, const QString &name, const char *floorName, std::vector<QByteArray> &made, Job &&job, Texts &&texts, Floor &&floor)
{
    const QString line = QStringLiteral("%1 (%2)").arg(name, serverName());
    std::vector<QByteArray> floorTexts;
    Pair first;
    first.job = seconds([&] { job(); });
    first.floor = seconds([&] { floorTexts = floor(); });
    texts(made);
    bool ok = sameTexts(qPrintable(name), made, floorTexts);
    inform(line + QStringLiteral(" first run"), first, QString::fromLatin1(floorName));
    // The PostgreSQL session settles a statement's plan over its first five runs (two planned
    // for their binds, then up to three on a generic plan), and the server's own plan cache plans
    // five prepared runs before it weighs a generic plan; the session prepares a statement at its
    // second run, and the server took a generic plan at the seventh (the coupon's, server log): so
    // up to six more untimed pairs, or a second of them, before the timed ones (a batch runs
    // each statement once).
    QElapsedTimer settling;
    settling.start();
    for (int n = 1; n < 7 && settling.elapsed() < 1000; ++n) {
        job();
        floorTexts = floor();
    }
    texts(made);
    ok = sameTexts(qPrintable(name), made, floorTexts) && ok;
    // A batch's text takes milliseconds and commits once: at --small fifteen pairs (steadyPairs).
    const Pair p = paired(steadyPairs(o), [&] { job(); }, [&] { floorTexts = floor(); });
    texts(made);
    ok = sameTexts(qPrintable(name), made, floorTexts) && ok;
    report(line, p, QString::fromLatin1(floorName), 1.5);
    return ok;
}

// The same for a job that fills `made` itself, in its timed run.
template <class Job, class Floor>
bool pairedTexts(const Options &o, const QString &name, const char *floorName, std::vector<QByteArray> &made, Job &&job, Floor &&floor)
{
    return pairedTexts(
        o, name, floorName, made, [&] { job(made); }, [](std::vector<QByteArray> &) {}, floor);
}

// A TX2 benchmark's program: `measure` (false on a wrong result) on both servers, headless.
inline int tx2Main(int argc, char **argv, bool (*measure)(const Options &))
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The schema is built once and copied, as the tests take it (CI's short runs stay short).
    TestDatabase::shareBuiltDatabases();
    QApplication app(argc, argv);
    const Options o = options(argc, argv);
    return onBothServers([&] { return measure(o); });
}

}  // namespace bench
