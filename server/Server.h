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
struct ServerAddress;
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
    // On PostgreSQL: a database of the name that holds the module's tables is renamed (kept)
    // and a new one set up, instead of refusing.
    bool replace = false;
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

// ---- A plant's own PostgreSQL database ----
// The module's schemas as PostgreSQL schemas (SYS is the compatibility layer's).
QStringList moduleSchemas();
// Oracle's built-ins and the module's empty schemas, on the owner's session of a new database.
void installCompatibilityAndSchemas(pg::Session &owner);

struct AdminLogin {
    QString user;
    QString password;
};
// Database names go into statements that take no binds: letters, digits and "_" only.
QString checkedDatabaseName(const QString &name);
// A new, empty database on the server of `address` (its maintenance database "postgres" reached
// with the administrator's login); `replace` drops one of that name first.
void createEmptyDatabase(const pg::ServerAddress &address, const AdminLogin &admin, bool replace);
void dropDatabase(const pg::ServerAddress &address, const AdminLogin &admin);
// The application role NOVRA_USER may read and write what the module's schemas hold.
void grantApplicationRights(pg::Session &owner, const QString &role);
// Sets a plant's database up: created when missing (an empty one is taken), the schemas built
// (with the demo's rows when asked), the application role and the users made real roles of the
// server, the rights granted. Refused when the database already holds the module's schemas.
// Everything inside the database is one transaction and the database is dropped again when this
// run created it, so a failure leaves the server as it was. Roles are the whole server's: one of
// the same name is taken as it is when the configured password logs in to it, and refused
// otherwise. Set-ups on one server run one at a time.
void setUpPgDatabase(const pg::ServerAddress &address, const AdminLogin &admin, const ServerOptions &options);

}  // namespace server
