#pragma once
// A fresh database per test: built from the server DDL into a temporary folder, with random
// credentials written to a settings file of its own, and a "host" session open on it.
// With NOVRA_TEST_BACKEND=pg the database is one of its own on the PostgreSQL test cluster
// instead (see PgServer.h), and the parameter lists name that server's driver.
#include "db/Database.h"

#include <QTemporaryDir>
#include <memory>

class PgTestDatabase;

class TestDatabase {
public:
    explicit TestDatabase(bool demoData = false);
    ~TestDatabase();

    // The embedded server's file, or host:port/database on PostgreSQL.
    QString path() const { return m_path; }
    // The database's name as the server reports it (SYS_CONTEXT's DB_NAME): the file's base name,
    // or the cluster database's.
    QString databaseName() const;
    static bool onPostgres();
    // Databases built from the DDL are shared through the machine's temporary folder, each built
    // once per build (NOVRA_TEST_TEMPLATES, unless it names a folder already).
    static void shareTemplates();
    QString user() const { return QStringLiteral("FATURISTA"); }
    QString password() const { return m_password; }
    QString rolePassword() const { return m_rolePassword; }
    QString ownerPassword() const { return m_ownerPassword; }  // the schema owner NOVRA
    QString dir() const { return m_dir.path(); }
    // The parameter list a host would hand over (server, user, password, company).
    QStringList connectionParams() const;
    // The same for another login of this database.
    QStringList loginParams(const QString &user, const QString &password) const;

    // The host's own open session (role, NLS and company set up as the host ERP does).
    TDatabase &host();
    // Takes the application role on another open login, as the host does on its own.
    void takeRole(TDatabase &d) const;
    // Writes the "*BDE*" rows the host leaves for DBSync.
    void writeSessionRows(const QStringList &params);

    // ---- what a plant's DBA does beside the module, for a test's set-up ----
    // A login of this database made as a DBA would: a user of the embedded server's file, or a
    // role of the cluster named for this database (so parallel tests keep apart), dropped with it.
    // Returns the name to log in with.
    QString makeUser(const QString &name, const QString &password);
    // Statements in the module's SQL run by the database's administrator (on the embedded server,
    // where any login may, by the host's session); the application role keeps its rights on the
    // tables they make.
    void administer(const QStringList &sql);
    // Statements in the server's own SQL, straight on the database beside the module's
    // connection: SQLite's on the embedded server's file, PostgreSQL's on an administrator's login.
    void administerNative(const QStringList &sqlite, const QStringList &postgres);
    // The module's tables as SCHEMA.TABLE, sorted, from the server's own catalogue.
    QStringList tableNames();

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_password;
    QString m_rolePassword;
    QString m_ownerPassword;
    std::unique_ptr<PgTestDatabase> m_pg;
    std::unique_ptr<TDatabase> m_host;
};

// A random password of capital letters and digits.
QString randomSecret(int length = 24);
