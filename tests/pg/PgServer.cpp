/*
 * Gives each test its own database on a running PostgreSQL cluster found through environment
 * variables. The constructor creates the database, opens the owner session and installs the
 * compatibility schemas; the destructor closes that session, then drops the database and the roles
 * named through roleName. Check available() first, since construction throws when the password
 * file cannot be read.
 */
#include "PgServer.h"

#include "db/DatabaseError.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>

static QString adminPassword()
{
    QFile f(qEnvironmentVariable("NOVRA_PG_ADMIN_PASSWORD_FILE"));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Senha do administrador do PostgreSQL não lida: %1").arg(f.fileName()));
    return QString::fromUtf8(f.readAll()).trimmed();
}

static pg::ServerAddress clusterAddress(const QString &database)
{
    pg::ServerAddress a;
    a.host = qEnvironmentVariable("NOVRA_PG_HOST", QStringLiteral("127.0.0.1"));
    a.port = qEnvironmentVariableIntValue("NOVRA_PG_PORT");
    a.database = database;
    return a;
}

bool PgTestDatabase::available() { return qEnvironmentVariableIntValue("NOVRA_PG_PORT") > 0; }

PgTestDatabase::PgTestDatabase()
    : m_admin(qEnvironmentVariable("NOVRA_PG_ADMIN", QStringLiteral("novra_admin"))), m_adminPassword(adminPassword())
{
    // Process id plus counter keeps names distinct across concurrent processes and within one:
    // process 4711 gets novra_t4711_1, then novra_t4711_2.
    static std::atomic<int> counter{0};
    m_address = clusterAddress(QStringLiteral("novra_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter));
    server::createEmptyDatabase(m_address, admin(), true);
    m_owner = pg::Session::connect(m_address, m_admin, m_adminPassword);
    server::installCompatibilityAndSchemas(*m_owner);
}

PgTestDatabase::~PgTestDatabase()
{
    // PostgreSQL refuses to drop a database with open sessions, so this one closes first.
    m_owner.reset();
    try {
        server::dropDatabase(m_address, admin());
        // Roles belong to the cluster and cannot go while they own objects in a database, so they
        // are dropped after it.
        auto postgres = pg::Session::connect(clusterAddress(QStringLiteral("postgres")), m_admin, m_adminPassword);
        for (const QString &role : m_roles)
            postgres->execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role), {});
    } catch (const Exception &) {
        // A database left behind goes with the cluster.
    }
}

pg::ServerAddress PgTestDatabase::clusterServer() { return clusterAddress(QString()); }

server::AdminLogin PgTestDatabase::clusterAdmin()
{
    return {qEnvironmentVariable("NOVRA_PG_ADMIN", QStringLiteral("novra_admin")), adminPassword()};
}

std::shared_ptr<pg::Session> PgTestDatabase::connectAdmin() const { return pg::Session::connect(m_address, m_admin, m_adminPassword); }

QString PgTestDatabase::roleName(const QString &base) const
{
    // Roles are cluster-wide, so the database name keeps concurrent tests' roles apart.
    const QString n = base.toLower() + QLatin1Char('_') + m_address.database;
    const_cast<PgTestDatabase *>(this)->m_roles << n;
    return n;
}
