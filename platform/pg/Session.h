#pragma once
// One session on a PostgreSQL server through libpq, speaking the module's Oracle SQL through the
// dialect of this folder. Several workstations share the server; the login and the role password
// are checked by the server itself.
#include "db/Driver.h"

#include <QVariantMap>

#include <memory>

struct pg_conn;

namespace pg {

struct ServerAddress {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
};

// "SERVER NAME" of a parameter list: host:port/database (the port and host have defaults).
ServerAddress parseServerName(const QString &serverName);

class Session : public db::Connection {
public:
    // Opens a session; a wrong user or password is refused by the server (ORA-01017).
    static std::shared_ptr<Session> connect(const ServerAddress &address, const QString &user, const QString &password);
    ~Session() override;

    db::ExecResult execute(const QString &sql, const db::ParamList &params) override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    void releaseSavepoint(const QString &name) override;
    QString userName() const override { return m_user; }

    db::ExecResult exec(const QString &sql, const QVariantMap &binds = {});
    QVariant scalar(const QString &sql, const QVariantMap &binds = {});

    // For the server's set-up, on the owner's session: Oracle's built-ins (schema "ora"), the
    // schemas of the module, users and the application role as PostgreSQL roles.
    void installCompatibility();
    void createSchema(const QString &name);
    void createUser(const QString &name, const QString &password);
    void createRole(const QString &name, const QString &password);
    // The user may take the role (with its password, SET ROLE ... IDENTIFIED BY).
    void grantRole(const QString &role, const QString &user);

    const QStringList &enabledRoles() const { return m_roles; }
    ServerAddress address() const { return m_address; }

private:
    Session() = default;
    db::ExecResult run(const QString &pgSql, const QStringList &bindNames, const db::ParamList &params, const QString &context);
    void runPlain(const QString &pgSql);
    db::ExecResult runDdl(const QString &sql, const QString &first, bool &handled);
    void setRole(const QString &role, const QString &password);
    void createSessionTable(const QString &name, const QString &columns);

    pg_conn *m_conn = nullptr;
    ServerAddress m_address;
    QString m_user;
    QStringList m_roles;
    int m_savepoints = 0;
};

}  // namespace pg
