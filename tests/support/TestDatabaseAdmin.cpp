// What a plant's DBA does beside the module, for the tests' set-up (apart from TestDatabase.cpp,
// which the benchmarks build without SQLite's own library).
#include "TestDatabase.h"

#include "PgServer.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "oracle/Session.h"

#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

QString TestDatabase::makeUser(const QString &name, const QString &password)
{
    if (!m_pg) {
        static_cast<oracle::Session &>(host().connection()).createUser(name, password);
        return name.toUpper();
    }
    // Cluster roles are shared by every test database: this one's carry its name.
    const QString role = m_pg->roleName(name);
    m_pg->owner().createUser(role, password);
    return role.toUpper();
}

void TestDatabase::administer(const QStringList &sql)
{
    if (!m_pg) {
        for (const QString &s : sql)
            host().connection().execute(s, {});
        return;
    }
    for (const QString &s : sql)
        m_pg->owner().execute(s, {});
    // Tables the administrator makes are his own until granted, as the set-up grants the module's.
    m_pg->owner().grantSchemaRights(QStringLiteral("NOVRA_USER"), server::moduleSchemas());
    m_pg->owner().grantSchemaRights(QStringLiteral("NOVRA"), server::moduleSchemas());
}

void TestDatabase::administerNative(const QStringList &sqlite, const QStringList &postgres)
{
    if (m_pg) {
        for (const QString &s : postgres)
            m_pg->owner().runServerScript(s);
        return;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open(m_path.toUtf8().constData(), &db) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw Exception(error);
    }
    sqlite3_busy_timeout(db, 5000);
    for (const QString &s : sqlite) {
        char *error = nullptr;
        if (sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString text = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
            sqlite3_free(error);
            sqlite3_close(db);
            throw Exception(text + QStringLiteral("\n") + s);
        }
    }
    sqlite3_close(db);
}

// The tables written by sessions of their own, whatever the host's transaction does (the
// integration log): the embedded server keeps them in its side file, out of sqlite_master.
static QStringList autonomousTables()
{
    static const QRegularExpression created(QStringLiteral("CREATE\\s*/\\*AUTONOMOUS\\*/\\s*TABLE\\s+([A-Za-z0-9_.]+)"));
    QStringList out;
    for (const QString &script : server::schemaScripts()) {
        QFile f(script);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = created.globalMatch(text); m.hasNext();)
            out << m.next().captured(1).toUpper();
    }
    return out;
}

// The module's tables that the host's transactions cover.
QStringList TestDatabase::tableNames()
{
    const QString sql = m_pg ? QStringLiteral("SELECT UPPER(schemaname) || '.' || UPPER(tablename) FROM pg_catalog.pg_tables")
                             : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%.%'");
    oracle::Session &s = m_pg ? static_cast<oracle::Session &>(m_pg->owner()) : static_cast<oracle::Session &>(host().connection());
    const QStringList schemas = server::moduleSchemas();
    static const QStringList autonomous = autonomousTables();
    QStringList out;
    for (const auto &row : s.exec(sql).result.rows) {
        const QString name = row.at(0).toString();
        if (schemas.contains(name.section(QLatin1Char('.'), 0, 0)) && !autonomous.contains(name))
            out << name;
    }
    std::sort(out.begin(), out.end());
    return out;
}
