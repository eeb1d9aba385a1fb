/*
 * Sets up one test's database, on the PostgreSQL cluster or in an embedded file, and the host's
 * session on it. The constructor points the settings at a file in the test's own folder and stores
 * the role's password there; the session is opened only when host() is first called. The same
 * members then serve both servers, and the presence of m_pg tells which one is in use.
 */
#include "TestDatabase.h"

#include "PgServer.h"
#include "Server.h"
#include "db/Query.h"
#include "sys/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

QString randomSecret(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    // The bound of 36 covers the 26 letters and 10 digits and leaves out the array's closing zero.
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(36)]);
    return s;
}

bool TestDatabase::onPostgres() { return PgTestDatabase::selected(); }

void TestDatabase::shareTemplates()
{
    // Must run before the first embedded database is made, as the constructor reads the variable
    // then. A folder already named is kept.
    if (qEnvironmentVariableIsEmpty("NOVRA_TEST_TEMPLATES"))
        qputenv("NOVRA_TEST_TEMPLATES", QDir(QDir::tempPath()).filePath(QStringLiteral("novra-test-databases")).toLocal8Bit());
}

TestDatabase::TestDatabase(bool demoData)
{
    // Comes before any setting is written, so that the password lands in this test's file.
    sys::setSettingsFile(m_dir.filePath(QStringLiteral("novra.ini")));
    if (onPostgres()) {
        m_pg = std::make_unique<PgTestDatabase>(demoData ? PgTestDatabase::Content::SchemaAndDemo : PgTestDatabase::Content::Schema);
        m_path = m_pg->serverName();
        // Cluster roles outlive this database and serve the other tests too, so their passwords
        // are looked up and not drawn at random.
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
    // The host's session goes first, so that it is not still open on the database when that is
    // dropped.
    m_host.reset();
    m_pg.reset();
    sys::setSettingsFile(QString());
}

QString TestDatabase::databaseName() const
{
    return m_pg ? m_pg->address().database : QFileInfo(m_path).completeBaseName();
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
    // Goes in after server, user and password, which puts it ahead of the driver name on
    // PostgreSQL.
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
        // The role is taken before the module's own procedures are called, and later calls of
        // host() return this same prepared session.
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
        // Splits at the first equals sign, so a value may hold others: "PASSWORD=a=b" gives the
        // name "*BDE*PASSWORD" and the value "a=b". The third column numbers the rows from 1 in
        // list order.
        const int eq = int(line.indexOf(QLatin1Char('=')));
        host().connection().execute(QStringLiteral("INSERT INTO NOVRA.NOVRA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
                                    {db::Param{QStringLiteral("N"), QStringLiteral("*BDE*") + line.left(eq)},
                                     db::Param{QStringLiteral("V"), line.mid(eq + 1)}, db::Param{QStringLiteral("O"), order++}});
    }
}
