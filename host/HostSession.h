#pragma once
// What the host ERP does around the module: its own session on the database and the module's
// load, hand-over and unload.
#include "db/Database.h"

#include <QString>
#include <memory>

struct HostConfig {
    QString serverName;
    QString userName;
    QString password;
    QString language = QStringLiteral("1");
    QString defaultCompany = QStringLiteral("1");
    QString rolePassword;
    QString timeZone;  // connection/time_zone, "-03:00"; empty: the machine's
    QString modulePath;
    // The server's driver (connection/driver): ORACLE, the embedded server, or POSTGRES.
    QString driver = QStringLiteral("ORACLE");

    static HostConfig fromSettings();
};

class HostSession {
public:
    explicit HostSession(const HostConfig &config);
    ~HostSession();

    TDatabase &database() { return m_db; }
    // The second connection of the host's global form, handed to the module after DBSync.
    TDatabase &dbxConnection() { return m_dbx; }
    // Loads the module, writes the connection rows and calls DBSync.
    void loadModule();
    // The "*BDE*" rows the module reads its connection from at DBSync.
    void writeSessionRows();
    void openBilling(bool modal);
    void unloadModule();
    // An export of the loaded module, or null.
    void *symbol(const char *name) const;

private:
    HostConfig m_config;
    TDatabase m_db;
    TDatabase m_dbx;
    void *m_module = nullptr;
};
