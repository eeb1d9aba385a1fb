#pragma once
// A database of its own on the throw-away PostgreSQL cluster of scripts/pg-cluster, for one test,
// dropped at the end. Without a cluster (NOVRA_PG_PORT unset) the tests that need one are skipped.
#include "Server.h"
#include "pg/Session.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

class PgTestDatabase {
public:
    enum class Content {
        Empty,          // Oracle's built-ins and the module's schemas only
        Schema,         // the server's schema, copied from a template built once per cluster
        SchemaAndDemo,  // the same with the demo's rows
    };
    static bool available();
    // NOVRA_TEST_BACKEND=pg: the tests' own databases live on the cluster.
    static bool selected();
    explicit PgTestDatabase(Content content = Content::Empty);
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase &) = delete;
    PgTestDatabase &operator=(const PgTestDatabase &) = delete;

    pg::ServerAddress address() const { return m_address; }
    // "SERVER NAME" of a parameter list: host:port/database.
    QString serverName() const;
    // The owner's session on this database.
    pg::Session &owner() { return *m_owner; }
    // A new login of the cluster's administrator on this database.
    std::shared_ptr<pg::Session> connectAdmin() const;
    // A name for a role of this test (roles are the cluster's, not the database's).
    QString roleName(const QString &base) const;
    server::AdminLogin admin() const { return {m_admin, m_adminPassword}; }
    // The cluster (no database named) and its administrator, for tests that make databases.
    static pg::ServerAddress clusterServer();
    static server::AdminLogin clusterAdmin();

    // The roles the schema databases grant: the user FATURISTA, the schema owner NOVRA and the
    // application role NOVRA_USER. Roles are the cluster's, so their passwords are fixed for it:
    // derived from the administrator's password, never written anywhere.
    static QString clusterPassword(const QString &role);

private:
    pg::ServerAddress m_address;
    QString m_admin;
    QString m_adminPassword;
    std::shared_ptr<pg::Session> m_owner;
    QStringList m_roles;
};

// An empty database of the test's server: on the PostgreSQL run one of the cluster's (kept
// in `pgdb`), else an embedded one in the file given.
std::shared_ptr<oracle::Session> emptyTestSession(const QString &sqliteFile, std::unique_ptr<PgTestDatabase> &pgdb);

// The statements PostgreSQL failed, and those it refused for a bind's type and that ran again,
// since the watch began (in this process; none on the embedded server). A step of the module's
// own code runs with neither.
class ServerRefusals {
public:
    ServerRefusals() : m_from(pg::statementCounts()) {}
    void expectNone(const char *step)
    {
        const pg::StatementCounts now = pg::statementCounts();
        EXPECT_EQ(now.bindRetries - m_from.bindRetries, 0) << step;
        EXPECT_EQ(now.failed - m_from.failed, 0) << step;
        m_from = now;
    }

private:
    pg::StatementCounts m_from;
};
