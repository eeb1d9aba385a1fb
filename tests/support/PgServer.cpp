#include "PgServer.h"

#include "Server.h"
#include "db/DatabaseError.h"
#include "oracle/Dialect.h"
#include "oracle/Session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>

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

static QString adminName() { return qEnvironmentVariable("NOVRA_PG_ADMIN", QStringLiteral("novra_admin")); }

static bool databaseExists(pg::Session &postgres, const QString &name)
{
    return postgres.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :n"), {{QStringLiteral("n"), name}}).toInt() > 0;
}

using server::moduleSchemas;

bool PgTestDatabase::available() { return qEnvironmentVariableIntValue("NOVRA_PG_PORT") > 0; }

bool PgTestDatabase::selected() { return qEnvironmentVariable("NOVRA_TEST_BACKEND").compare(QLatin1String("pg"), Qt::CaseInsensitive) == 0; }

QString PgTestDatabase::clusterPassword(const QString &role)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray mac = QMessageAuthenticationCode::hash(role.toUpper().toUtf8(), adminPassword().toUtf8(), QCryptographicHash::Sha256);
    QString pw;
    for (int i = 0; i < 24; ++i)
        pw += QLatin1Char(alphabet[quint8(mac.at(i)) % 36]);
    return pw;
}

// The cluster's roles of the schema databases, made once (under the caller's lock), and their
// rights on one database.
static void grantClusterRoles(pg::Session &owner)
{
    const QStringList users = {QStringLiteral("FATURISTA"), QStringLiteral("NOVRA")};
    const QString role = QStringLiteral("NOVRA_USER");
    auto missing = [&](const QString &name) {
        return owner.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = :n"), {{QStringLiteral("n"), name.toLower()}}).toInt() == 0;
    };
    if (missing(role))
        owner.createRole(role, PgTestDatabase::clusterPassword(role));
    for (const QString &user : users)
        if (missing(user)) {
            owner.createUser(user, PgTestDatabase::clusterPassword(user));
            owner.grantRole(role, user);
        }
    owner.grantSchemaRights(role, moduleSchemas());
    // The schema owner reaches its tables without taking the role.
    owner.grantSchemaRights(QStringLiteral("NOVRA"), moduleSchemas());
    // Tests make tables of their own beside the module's, as the embedded server lets any login.
    QString grants;
    for (const QString &schema : moduleSchemas())
        grants += QStringLiteral("GRANT CREATE ON SCHEMA %1 TO novra_user, novra;\n").arg(schema.toLower());
    owner.runServerScript(grants);
}

// The template of the schema databases of this build (every test program of one build folder
// shares it): built once per cluster, by one process at a time (the others wait on the lock and
// copy what it built), under a name it takes only once whole. A template of an earlier build of
// the same folder is dropped.
static QString ensureTemplate(const QString &admin, const QString &password, bool demo)
{
    const QByteArray build = server::builderFiles().join(QLatin1Char('|')).toUtf8() + (demo ? "+demo" : "");
    const QString family = QStringLiteral("novra_tpl_") + QString::fromLatin1(QCryptographicHash::hash(build, QCryptographicHash::Sha256).toHex().left(10));
    const QString name = family + QLatin1Char('_') + server::buildFingerprint(demo).left(16);
    auto postgres = pg::Session::connect(clusterAddress(QStringLiteral("postgres")), admin, password);
    if (databaseExists(*postgres, name))
        return name;
    // The lock is the session's: it goes with the session, whatever happens while building.
    postgres->exec(QStringLiteral("SELECT pg_advisory_lock(71504110)"));
    if (databaseExists(*postgres, name))
        return name;
    const QString building = name + QStringLiteral("_b");
    postgres->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
    postgres->exec(QStringLiteral("CREATE DATABASE %1").arg(building));
    {
        auto owner = pg::Session::connect(clusterAddress(building), admin, password);
        server::buildSchema(*owner, demo);
        grantClusterRoles(*owner);
    }
    postgres->exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
    const db::ExecResult old = postgres->exec(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE :f AND datname <> :n"),
                                              {{QStringLiteral("f"), family + QStringLiteral("\\_%")}, {QStringLiteral("n"), name}});
    for (const auto &row : old.result.rows) {
        try {
            postgres->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(row.at(0).toString()));
        } catch (const EDatabaseError &) {
            // Still being copied by a test of that build: it goes with the cluster.
        }
    }
    return name;
}

PgTestDatabase::PgTestDatabase(Content content) : m_admin(adminName()), m_adminPassword(adminPassword())
{
    if (!available())
        throw Exception(QStringLiteral("Sem cluster PostgreSQL de teste (scripts/pg-cluster)"));
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("novra_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    const QString tpl = content == Content::Empty ? QString() : ensureTemplate(m_admin, m_adminPassword, content == Content::SchemaAndDemo);
    m_address = clusterAddress(name);
    if (tpl.isEmpty()) {
        server::createEmptyDatabase(m_address, admin(), true);
    } else {
        auto postgres = pg::Session::connect(clusterAddress(QStringLiteral("postgres")), m_admin, m_adminPassword);
        postgres->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        postgres->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, tpl));
    }
    m_owner = pg::Session::connect(m_address, m_admin, m_adminPassword);
    if (content == Content::Empty)
        server::installCompatibilityAndSchemas(*m_owner);
}

PgTestDatabase::~PgTestDatabase()
{
    m_owner.reset();
    try {
        server::dropDatabase(m_address, admin());
        auto postgres = pg::Session::connect(clusterAddress(QStringLiteral("postgres")), m_admin, m_adminPassword);
        for (const QString &role : m_roles)
            postgres->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    } catch (const Exception &) {
        // A database left behind goes with the cluster.
    }
}

QString PgTestDatabase::serverName() const { return QStringLiteral("%1:%2/%3").arg(m_address.host).arg(m_address.port).arg(m_address.database); }

pg::ServerAddress PgTestDatabase::clusterServer() { return clusterAddress(QString()); }

server::AdminLogin PgTestDatabase::clusterAdmin() { return {adminName(), adminPassword()}; }

std::shared_ptr<pg::Session> PgTestDatabase::connectAdmin() const { return pg::Session::connect(m_address, m_admin, m_adminPassword); }

QString PgTestDatabase::roleName(const QString &base) const
{
    const QString n = base.toLower() + QLatin1Char('_') + m_address.database;
    const_cast<PgTestDatabase *>(this)->m_roles << n;
    return n;
}

std::shared_ptr<oracle::Session> emptyTestSession(const QString &sqliteFile, std::unique_ptr<PgTestDatabase> &pgdb)
{
    if (PgTestDatabase::selected()) {
        pgdb = std::make_unique<PgTestDatabase>();
        return pgdb->connectAdmin();
    }
    return oracle::SqliteSession::create(sqliteFile);
}
