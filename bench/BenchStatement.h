#pragma once
// The raw floor of a job that runs one of the module's statements through the layers: the same
// statement as the server runs it, prepared once and then bound and read through the server's
// own client library (the SQLite C API on the session's handle, whose Oracle functions the text
// calls; libpq on a connection of its own to the same PostgreSQL database), every value of every
// row read. Each run keeps the first column of its rows, so a benchmark checks that job and floor
// gave the same rows. And the switch that runs a benchmark program again on PostgreSQL.
#include "BenchPg.h"
#include "db/DatabaseError.h"
#include "oracle/Session.h"
#include "pg/Dialect.h"
#include "pg/Session.h"
#include "sys/FormatSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

class RawStatement {
public:
    // `sql` in the module's dialect, as the job gives it to `connection`, which has run it once
    // (the embedded session's rewritten text is the one it keeps for it).
    RawStatement(db::Connection &connection, const QString &sql)
    {
        if (auto *pgSession = dynamic_cast<pg::Session *>(&connection)) {
            openPg(pgSession->address());
            const pg::Rewritten r = pg::rewrite(sql);
            m_pgSql = r.sql.toUtf8();
            m_names = r.binds;
            return;
        }
        auto *session = dynamic_cast<oracle::SqliteSession *>(&connection);
        const QString text = session ? session->statements().rewritten(sql) : QString();
        if (text.isNull() || sqlite3_prepare_v2(session->handle(), text.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK) {
            std::printf("the floor's statement is not known to the session\n");
            std::exit(1);
        }
        for (int i = 1; i <= sqlite3_bind_parameter_count(m_st); ++i) {
            const char *name = sqlite3_bind_parameter_name(m_st, i);
            m_names << (name ? QString::fromUtf8(name + 1).toUpper() : QString());
        }
    }
    ~RawStatement()
    {
        sqlite3_finalize(m_st);
        if (m_pg)
            PQfinish(m_pg);
    }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    // The statement run with these binds (by name, upper case), its rows read whole; the first
    // column of each row, in order, goes to `keys` (when given). The number of rows.
    int run(const db::ParamList &params, std::vector<double> *keys = nullptr)
    {
        return m_pg ? runPg(params, keys) : runSqlite(params, keys);
    }
    double sink = 0;  // keeps the reads

private:
    const QVariant *valueOf(const db::ParamList &params, const QString &name) const
    {
        for (const db::Param &p : params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return &p.value;
        return nullptr;
    }

    int runSqlite(const db::ParamList &params, std::vector<double> *keys)
    {
        std::vector<QByteArray> texts;
        texts.reserve(size_t(m_names.size()));
        for (int i = 0; i < m_names.size(); ++i) {
            const QVariant *v = valueOf(params, m_names[i]);
            if (!v || v->isNull()) {
                sqlite3_bind_null(m_st, i + 1);
            } else if (v->typeId() == QMetaType::QDateTime) {
                sqlite3_bind_double(m_st, i + 1, sys::dateTimeToDays(v->toDateTime()));
            } else if (v->typeId() == QMetaType::QDate) {
                sqlite3_bind_double(m_st, i + 1, sys::dateToDays(v->toDate()));
            } else if (v->typeId() == QMetaType::Int || v->typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(m_st, i + 1, v->toLongLong());
            } else if (v->typeId() == QMetaType::Double) {
                sqlite3_bind_double(m_st, i + 1, v->toDouble());
            } else {
                texts.push_back(v->toString().toUtf8());
                sqlite3_bind_text(m_st, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            }
        }
        int rows = 0;
        const int columns = sqlite3_column_count(m_st);
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(m_st, c)) {
                case SQLITE_TEXT: sink += sqlite3_column_text(m_st, c)[0]; break;
                case SQLITE_NULL: break;
                default: sink += sqlite3_column_double(m_st, c);
                }
            }
            if (keys)
                keys->push_back(sqlite3_column_double(m_st, 0));
        }
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        return rows;
    }

    // Each bind as text with the type of its value: a day as a timestamp, a whole number as int8, a
    // double as numeric (the NUMBER columns' type: a float8 bind made the server compare each row's
    // column as a float, with no index and no statistics to plan by).
    int runPg(const db::ParamList &params, std::vector<double> *keys)
    {
        const int n = int(m_names.size());
        std::vector<QByteArray> texts(static_cast<size_t>(n));
        std::vector<const char *> values(static_cast<size_t>(n), nullptr);
        std::vector<Oid> types(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            const QVariant *v = valueOf(params, m_names[i]);
            const int type = v ? v->typeId() : QMetaType::UnknownType;
            types[size_t(i)] = type == QMetaType::QDateTime || type == QMetaType::QDate ? 1114
                               : type == QMetaType::Int || type == QMetaType::LongLong ? 20
                               : type == QMetaType::Double                              ? 1700
                                                                                        : 25;
            if (!v || v->isNull())
                continue;
            if (type == QMetaType::QDateTime)
                texts[size_t(i)] = v->toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            else if (type == QMetaType::QDate)
                texts[size_t(i)] = v->toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
            else
                texts[size_t(i)] = v->toString().toUtf8();
            values[size_t(i)] = texts[size_t(i)].constData();
        }
        if (!m_prepared) {
            PQclear(PQprepare(m_pg, "floor", m_pgSql.constData(), n, types.data()));
            m_prepared = true;
        }
        PGresult *r = PQexecPrepared(m_pg, "floor", n, values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::printf("floor: %s\n", PQresultErrorMessage(r));
            std::exit(1);
        }
        const int rows = PQntuples(r), columns = PQnfields(r);
        for (int i = 0; i < rows; ++i) {
            for (int c = 0; c < columns; ++c)
                sink += PQgetisnull(r, i, c) ? 0 : PQgetvalue(r, i, c)[0];
            if (keys)
                keys->push_back(std::strtod(PQgetvalue(r, i, 0), nullptr));
        }
        PQclear(r);
        return rows;
    }

    // The administrator's login (scripts/pg-cluster's) to the job's database, with the
    // session's search path for Oracle's built-ins and its day order.
    void openPg(const pg::ServerAddress &a)
    {
        QFile pwFile(qEnvironmentVariable("NOVRA_PG_ADMIN_PASSWORD_FILE"));
        pwFile.open(QIODevice::ReadOnly);
        m_pg = rawPgLogin(a, qEnvironmentVariable("NOVRA_PG_ADMIN", QStringLiteral("novra_admin")), QString::fromUtf8(pwFile.readAll()).trimmed());
        if (PQstatus(m_pg) != CONNECTION_OK) {
            std::printf("floor: %s\n", PQerrorMessage(m_pg));
            std::exit(1);
        }
        PQclear(PQexec(m_pg, "SET search_path = ora, pg_catalog, public; SET DateStyle = 'ISO, DMY'; SET jit = off"));
    }

    sqlite3_stmt *m_st = nullptr;
    PGconn *m_pg = nullptr;
    QByteArray m_pgSql;
    QStringList m_names;
    bool m_prepared = false;
};

// Runs this program once more with its arguments on the PostgreSQL cluster of scripts/pg-cluster
// (NOVRA_TEST_BACKEND=pg: the module's database there), when there is one and this run is not
// that one already. False when the second run failed.
inline bool runAgainOnPostgres(const char *job)
{
    if (qEnvironmentVariable("NOVRA_TEST_BACKEND").compare(QLatin1String("pg"), Qt::CaseInsensitive) == 0)
        return true;
    if (qEnvironmentVariableIntValue("NOVRA_PG_PORT") <= 0) {
        std::printf("%-34s skipped: no PostgreSQL cluster (scripts/pg-cluster)\n", job);
        return true;
    }
    std::fflush(stdout);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NOVRA_TEST_BACKEND"), QStringLiteral("pg"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// " on PostgreSQL" in a report's name when this run is on the cluster.
inline QString onServer()
{
    return qEnvironmentVariable("NOVRA_TEST_BACKEND").compare(QLatin1String("pg"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" on PostgreSQL")
                                                                                                              : QString();
}

}  // namespace bench
