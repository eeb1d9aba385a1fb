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
    static bool onPostgres();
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
