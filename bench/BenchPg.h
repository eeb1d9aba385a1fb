#pragma once
// A scratch database on the throw-away PostgreSQL cluster of scripts/pg-cluster (NOVRA_PG_PORT and
// the administrator's password file) for a benchmark: the driver's session on it with Oracle's
// built-ins, the TDatabase "BENCH" over that session, and a raw libpq connection to it for the
// floor. Without a cluster, available() is false and the program says so.
#include "db/Database.h"
#include "pg/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <libpq-fe.h>

#include <cstdio>

namespace bench {

// A floor's raw libpq connection to the database at `a`, as `user`. It runs without JIT, as the
// driver's session does: a hand-written client would not pay the compiling of a wide list's
// expressions at every run (about 0.25 s of the receivable titles' one-second list, whose
// estimates pass the server's JIT threshold at some sizes and not at others).
inline PGconn *rawPgLogin(const pg::ServerAddress &a, const QString &user, const QString &password)
{
    const QByteArray host = a.host.toUtf8(), port = QByteArray::number(a.port), db = a.database.toUtf8(), login = user.toUtf8(),
                     pw = password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", "options", nullptr};
    const char *values[] = {host.constData(), port.constData(), db.constData(), login.constData(), pw.constData(), "-c jit=off", nullptr};
    return PQconnectdbParams(keys, values, 0);
}

class PgDatabase {
public:
    PgDatabase()
    {
        const int port = qEnvironmentVariableIntValue("NOVRA_PG_PORT");
        QFile pwFile(qEnvironmentVariable("NOVRA_PG_ADMIN_PASSWORD_FILE"));
        if (port <= 0 || !pwFile.open(QIODevice::ReadOnly))
            return;
        m_admin = qEnvironmentVariable("NOVRA_PG_ADMIN", QStringLiteral("novra_admin"));
        m_password = QString::fromUtf8(pwFile.readAll()).trimmed();
        m_address.host = qEnvironmentVariable("NOVRA_PG_HOST", QStringLiteral("127.0.0.1"));
        m_address.port = port;
        m_address.database = QStringLiteral("postgres");
        m_name = QStringLiteral("novra_bench_%1").arg(QCoreApplication::applicationPid());
        pg::Session::connect(m_address, m_admin, m_password)->exec(QStringLiteral("CREATE DATABASE %1").arg(m_name));
        m_address.database = m_name;
        m_session = pg::Session::connect(m_address, m_admin, m_password);
        m_session->installCompatibility();
        m_db.SetDatabaseName(QStringLiteral("BENCH"));
        m_db.SetHandle(m_session.get());
        m_raw = rawPgLogin(m_address, m_admin, m_password);
        PQclear(PQexec(m_raw, "SET search_path = ora, pg_catalog, public"));
    }
    ~PgDatabase()
    {
        if (!m_session)
            return;
        m_db.SetHandle(nullptr);
        if (m_beside)
            PQfinish(m_beside);
        PQfinish(m_raw);
        m_session.reset();
        m_address.database = QStringLiteral("postgres");
        pg::Session::connect(m_address, m_admin, m_password)->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
    PgDatabase(const PgDatabase &) = delete;
    PgDatabase &operator=(const PgDatabase &) = delete;

    // False (after saying so under the job's name) when there is no cluster to run on.
    bool available(const char *job) const
    {
        if (!m_session)
            std::printf("%-34s skipped: no PostgreSQL cluster (scripts/pg-cluster)\n", job);
        return bool(m_session);
    }
    pg::Session &session() { return *m_session; }
    PGconn *raw() { return m_raw; }
    // A second raw connection to the same database, opened at the first call: a result read
    // beside the first connection's, row by row, as a check of both that holds neither whole.
    PGconn *rawBeside()
    {
        if (!m_beside) {
            m_beside = rawPgLogin(m_address, m_admin, m_password);
            PQclear(PQexec(m_beside, "SET search_path = ora, pg_catalog, public"));
        }
        return m_beside;
    }
    // A command on the raw connection, its result dropped.
    void rawCommand(const char *sql) { PQclear(PQexec(m_raw, sql)); }

private:
    pg::ServerAddress m_address;
    QString m_admin, m_password, m_name;
    std::shared_ptr<pg::Session> m_session;
    TDatabase m_db;
    PGconn *m_raw = nullptr;
    PGconn *m_beside = nullptr;
};

}  // namespace bench
