#include "PgServer.h"

#include "db/DatabaseError.h"
#include "oracle/Dialect.h"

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
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("novra_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    {
        auto postgres = pg::Session::connect(clusterAddress(QStringLiteral("postgres")), m_admin, m_adminPassword);
        postgres->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name), {});
        postgres->execute(QStringLiteral("CREATE DATABASE %1").arg(name), {});
    }
    m_address = clusterAddress(name);
    m_owner = pg::Session::connect(m_address, m_admin, m_adminPassword);
    m_owner->installCompatibility();
    for (const QString &schema : oracle::knownSchemas())
        if (schema != QLatin1String("SYS"))
            m_owner->createSchema(schema);
}

PgTestDatabase::~PgTestDatabase()
{
    m_owner.reset();
    try {
        auto postgres = pg::Session::connect(clusterAddress(QStringLiteral("postgres")), m_admin, m_adminPassword);
        postgres->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_address.database), {});
        for (const QString &role : m_roles)
            postgres->execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role), {});
    } catch (const Exception &) {
        // A database left behind goes with the cluster.
    }
}

std::shared_ptr<pg::Session> PgTestDatabase::connectAdmin() const { return pg::Session::connect(m_address, m_admin, m_adminPassword); }

QString PgTestDatabase::roleName(const QString &base) const
{
    const QString n = base.toLower() + QLatin1Char('_') + m_address.database;
    const_cast<PgTestDatabase *>(this)->m_roles << n;
    return n;
}
