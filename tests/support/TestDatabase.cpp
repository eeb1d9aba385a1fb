#include "TestDatabase.h"

#include "PgServer.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "oracle/Session.h"
#include "sys/Settings.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

QString randomSecret(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(36)]);
    return s;
}

bool TestDatabase::onPostgres() { return PgTestDatabase::selected(); }

TestDatabase::TestDatabase(bool demoData)
{
    sys::setSettingsFile(m_dir.filePath(QStringLiteral("novra.ini")));
    if (onPostgres()) {
        m_pg = std::make_unique<PgTestDatabase>(demoData ? PgTestDatabase::Content::SchemaAndDemo : PgTestDatabase::Content::Schema);
        m_path = m_pg->serverName();
        m_password = PgTestDatabase::clusterPassword(user());
        m_rolePassword = PgTestDatabase::clusterPassword(QStringLiteral("NOVRA_USER"));
        m_ownerPassword = PgTestDatabase::clusterPassword(QStringLiteral("NOVRA"));
        sys::setSetting(QStringLiteral("database/role_password"), m_rolePassword);
        return;
    }
    m_path = m_dir.filePath(QStringLiteral("novra.db"));
    m_password = randomSecret();
    m_rolePassword = randomSecret(29);
    m_ownerPassword = randomSecret();
    sys::setSetting(QStringLiteral("database/role_password"), m_rolePassword);
    server::ServerOptions options;
    options.rolePassword = m_rolePassword;
    options.users = {{user(), m_password}, {QStringLiteral("NOVRA"), m_ownerPassword}};
    options.demoData = demoData;
    options.templateDir = qEnvironmentVariable("NOVRA_TEST_TEMPLATES");
    server::createDatabase(m_path, options);
}

TestDatabase::~TestDatabase()
{
    m_host.reset();
    m_pg.reset();
    sys::setSettingsFile(QString());
}

QStringList TestDatabase::loginParams(const QString &user, const QString &password) const
{
    QStringList params = {QStringLiteral("SERVER NAME=") + m_path, QStringLiteral("USER NAME=") + user, QStringLiteral("PASSWORD=") + password};
    if (m_pg)
        params << QStringLiteral("DRIVER NAME=POSTGRES");
    return params;
}

QStringList TestDatabase::connectionParams() const
{
    QStringList params = loginParams(user(), m_password);
    params.insert(3, QStringLiteral("DEFAULT COMPANY=1"));
    return params;
}

TDatabase &TestDatabase::host()
{
    if (!m_host) {
        m_host = std::make_unique<TDatabase>();
        m_host->SetDatabaseName(QStringLiteral("HOST_DB"));
        m_host->Params.Assign(connectionParams());
        m_host->Open();
        const db::ParamList none;
        takeRole(*m_host);
        m_host->connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), none);
        m_host->connection().execute(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"), none);
    }
    return *m_host;
}

void TestDatabase::takeRole(TDatabase &d) const
{
    d.connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + m_rolePassword, {});
}

void TestDatabase::writeSessionRows(const QStringList &params)
{
    int order = 1;
    for (const QString &line : params) {
        const int eq = int(line.indexOf(QLatin1Char('=')));
        host().connection().execute(QStringLiteral("INSERT INTO NOVRA.NOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
                                    {db::Param{QStringLiteral("N"), QStringLiteral("*BDE*") + line.left(eq)},
                                     db::Param{QStringLiteral("V"), line.mid(eq + 1)}, db::Param{QStringLiteral("O"), order++}});
    }
}

// ---- what a plant's DBA does beside the module ----------------------------------------------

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

QStringList TestDatabase::tableNames()
{
    const QString sql = m_pg ? QStringLiteral("SELECT UPPER(schemaname) || '.' || UPPER(tablename) FROM pg_catalog.pg_tables")
                             : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%.%'");
    oracle::Session &s = m_pg ? static_cast<oracle::Session &>(m_pg->owner()) : static_cast<oracle::Session &>(host().connection());
    const QStringList schemas = server::moduleSchemas();
    QStringList out;
    for (const auto &row : s.exec(sql).result.rows) {
        const QString name = row.at(0).toString();
        if (schemas.contains(name.section(QLatin1Char('.'), 0, 0)))
            out << name;
    }
    std::sort(out.begin(), out.end());
    return out;
}
