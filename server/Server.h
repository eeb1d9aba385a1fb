#pragma once
// Building a database of the stand-in server: every schema's DDL from server/schema, the users of
// the installation and the application role, optionally the demo data.
#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}
namespace pg {
class Session;
}

namespace server {

struct DatabaseUser {
    QString name;
    QString password;
};

struct ServerOptions {
    QString rolePassword;             // the application role's password (a setting)
    QList<DatabaseUser> users;        // database users able to log in
    bool demoData = false;
    // Where built databases are kept to be copied instead of built again (empty: always build).
    // A copy is taken only for the same scripts, the same program file and the same day.
    QString templateDir;
};

// Creates a new database file (replacing one that exists) from the DDL of every schema.
void createDatabase(const QString &path, const ServerOptions &options);

// Runs a script of statements separated by ";" (strings and comments respected).
void runScript(db::Connection &connection, const QString &script);

// Runs every schema script (and the demo's, when asked) on a connection of either backend.
void buildSchema(db::Connection &connection, bool demoData);

// The names of the schema scripts, in the order they run.
QStringList schemaScripts();

// What a database built now is made of: the scripts' text, the program that rewrites them (its
// file's size and time) and today's date (the demo's rows are of the day they were made). Equal
// fingerprints build equal databases, so a copy of one built before can stand for a new one.
QString buildFingerprint(bool demoData);

// ---- PostgreSQL ----
// The server functions that SQL statements call, in PostgreSQL's own SQL: one script beside each
// routine file that has such functions (routines/NAME.pg.sql), kept in step with its C++ routines.
QStringList serverFunctionScripts();
// On the owner's session of a PostgreSQL database: the module's schemas and the server functions,
// before the schema scripts run (buildSchema does it on a PostgreSQL session).
void installServerFunctions(pg::Session &owner);

}  // namespace server
