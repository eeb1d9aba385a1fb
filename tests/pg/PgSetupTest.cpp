// A plant's database set up on the server by an administrator: built whole or not at all, the
// configured user able to log in and take the application role, a second set-up refused.
#include "PgServer.h"

#include "Server.h"
#include "db/Database.h"
#include "db/DatabaseError.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The application role is the whole cluster's: every test that makes it gives it the password the
// tests' databases give it.
QString rolePassword() { return PgTestDatabase::clusterPassword(QStringLiteral("NOVRA_USER")); }

class PgSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PgTestDatabase::available())
            GTEST_SKIP() << "no PostgreSQL cluster (scripts/pg-cluster)";
        admin = PgTestDatabase::clusterAdmin();
        address = PgTestDatabase::clusterServer();
        static int counter = 0;
        const QString suffix = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        address.database = QStringLiteral("novra_planta_") + suffix;
        user = QStringLiteral("faturista_") + suffix;
        roleWasThere = count(QStringLiteral("postgres"), QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = 'novra_user'")) > 0;
    }
    void TearDown() override
    {
        if (address.database.isEmpty())
            return;
        try {
            server::dropDatabase(address, admin);
            auto postgres = connect(QStringLiteral("postgres"));
            postgres->execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(user), {});
            if (!roleWasThere)
                postgres->execute(QStringLiteral("DROP ROLE IF EXISTS novra_user"), {});
        } catch (const Exception &) {
            // Still used by another test's database: it goes with the cluster.
        }
    }

    std::shared_ptr<pg::Session> connect(const QString &database) const
    {
        pg::ServerAddress a = address;
        a.database = database;
        return pg::Session::connect(a, admin.user, admin.password);
    }
    double count(const QString &database, const QString &sql) const
    {
        return connect(database)->execute(sql, {}).result.rows.at(0).at(0).toDouble();
    }
    bool databaseExists() const
    {
        return connect(QStringLiteral("postgres"))
                   ->execute(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_database WHERE datname = :N"), {db::Param{QStringLiteral("N"), address.database}})
                   .result.rows.at(0).at(0)
                   .toDouble()
               > 0;
    }
    server::ServerOptions options(const QString &userName) const
    {
        server::ServerOptions o;
        o.rolePassword = rolePassword();
        o.users = {{userName, QStringLiteral("Senha-do-faturista")}};
        return o;
    }

    server::AdminLogin admin;
    pg::ServerAddress address;
    QString user;
    bool roleWasThere = false;
};

TEST_F(PgSetup, AFailureMidwayLeavesTheServerAsItWasAndARunAfterwardsSetsItUp)
{
    struct Case {
        const char *name;
        bool databaseBefore;  // an empty database the administrator made beforehand
    };
    for (const Case &c : {Case{"database made by the run", false}, Case{"empty database made beforehand", true}}) {
        SCOPED_TRACE(c.name);
        if (c.databaseBefore)
            server::createEmptyDatabase(address, admin, true);
        // The second user's name is refused after every schema was built and the first user made.
        server::ServerOptions o = options(user);
        o.users << server::DatabaseUser{QStringLiteral("FATURISTA-1"), QStringLiteral("x")};
        try {
            server::setUpPgDatabase(address, admin, o);
            ADD_FAILURE() << "a user name the server cannot take was accepted";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.ErrorCode(), 911);
        }
        EXPECT_EQ(databaseExists(), c.databaseBefore);
        if (c.databaseBefore) {
            EXPECT_EQ(count(address.database, QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname IN ('novra', 'novra_ven', 'ora')")), 0);
        }
        EXPECT_EQ(count(QStringLiteral("postgres"), QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = '%1'").arg(user)), 0);
        if (!c.databaseBefore)
            continue;
        // The empty database left is set up by the next run.
        server::setUpPgDatabase(address, admin, options(user));
        EXPECT_GT(count(address.database, QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = 'novra_ven'")), 0);
    }
}

// Another set-up on the server (here its lock, held for longer than a workstation's 10-second
// row-lock wait) is waited for, not taken as a failure.
TEST_F(PgSetup, ASetUpWaitsForAnotherOneLongerThanTheRowLockWait)
{
    auto outra = connect(QStringLiteral("postgres"));
    outra->execute(QStringLiteral("SELECT pg_advisory_lock(581339012)"), {});
    std::thread solta([outra] {
        std::this_thread::sleep_for(std::chrono::seconds(12));
        outra->execute(QStringLiteral("SELECT pg_advisory_unlock(581339012)"), {});
    });
    const auto inicio = std::chrono::steady_clock::now();
    try {
        server::setUpPgDatabase(address, admin, options(user));
    } catch (...) {
        solta.join();
        throw;
    }
    solta.join();
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(11));
    EXPECT_GT(count(address.database, QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = 'novra_ven'")), 0);
}

TEST_F(PgSetup, TheConfiguredUserLogsInAndASecondSetUpIsRefused)
{
    server::ServerOptions o = options(user);
    o.demoData = true;
    server::setUpPgDatabase(address, admin, o);

    // The user logs in and takes the application role as the host does, and reads the demo's rows.
    TDatabase host;
    host.SetDatabaseName(QStringLiteral("HostPlanta"));
    host.Params.Add(QStringLiteral("DRIVER NAME=POSTGRES"));
    host.Params.Add(QStringLiteral("SERVER NAME=%1:%2/%3").arg(address.host).arg(address.port).arg(address.database));
    host.Params.Add(QStringLiteral("USER NAME=") + user);
    host.Params.Add(QStringLiteral("PASSWORD=Senha-do-faturista"));
    host.LoginPrompt = false;
    host.Open();
    EXPECT_THROW(host.connection().execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO"), {}), EDatabaseError);
    try {
        host.connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY \"%1x\"").arg(rolePassword()), {});
        ADD_FAILURE() << "a wrong role password was taken";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1979);
    }
    host.connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY \"%1\"").arg(rolePassword()), {});
    const double orders = host.connection().execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO"), {}).result.rows.at(0).at(0).toDouble();
    EXPECT_GT(orders, 0);
    host.connection().execute(QStringLiteral("INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 77)"), {});
    host.Close();

    // The application role is no login of its own: only a user that holds it takes it.
    EXPECT_EQ(count(QStringLiteral("postgres"), QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = 'novra_user' AND rolcanlogin")), 0);
    try {
        pg::Session::connect(address, QStringLiteral("NOVRA_USER"), rolePassword());
        ADD_FAILURE() << "the application role logged in by itself";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1017);
    }

    // A second run finds the schemas: refused, and what the plant wrote is still there.
    for (const bool demo : {false, true}) {
        o.demoData = demo;
        try {
            server::setUpPgDatabase(address, admin, o);
            ADD_FAILURE() << "a second set-up was accepted";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("já tem as tabelas"))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(count(address.database, QStringLiteral("SELECT COUNT(*) FROM novra.usuario_empresa WHERE codigo_empresa = 77")), 1);
    EXPECT_EQ(count(address.database, QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO")), orders);
}

TEST_F(PgSetup, AWrongAdministratorPasswordOrAnExistingRoleOfAnotherPasswordIsRefused)
{
    server::AdminLogin wrong = admin;
    wrong.password += QStringLiteral("x");
    try {
        server::setUpPgDatabase(address, wrong, options(user));
        ADD_FAILURE() << "a wrong administrator password was accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.ErrorCode(), 1017);
    }
    EXPECT_FALSE(databaseExists());

    // A user of that name made for another database with another password is not taken over.
    connect(QStringLiteral("postgres"))->createUser(user, QStringLiteral("Outra-senha"));
    try {
        server::setUpPgDatabase(address, admin, options(user));
        ADD_FAILURE() << "a user of another password was taken";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("outra senha"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(databaseExists());
}

TEST_F(PgSetup, ADatabaseNameThatWouldChangeTheStatementIsRefused)
{
    for (const char *name : {"novra\"; DROP DATABASE postgres; --", "planta-1", ""}) {
        address.database = QString::fromUtf8(name);
        EXPECT_THROW(server::setUpPgDatabase(address, admin, options(user)), Exception) << name;
    }
    address.database.clear();
}

}  // namespace
