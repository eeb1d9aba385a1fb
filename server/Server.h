#pragma once
// Building a database of the stand-in server: every schema's DDL from server/schema, the users of
// the installation and the application role, optionally the demo data.
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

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

// The files of the code that builds a database from the scripts (the server's and the platform's
// libraries, or the program they are linked into): every program of one build shares them.
QStringList builderFiles();

// What a database built now is made of: the scripts' text, the code that runs and rewrites them
// (its files' paths, sizes and times) and today's date (the demo's rows are of the day they were
// made). Equal fingerprints build equal databases, so a copy of one built before can stand for a
// new one, whichever program of the same build made it.
QString buildFingerprint(bool demoData);

// ---- Schema versions ----
// The numbered migrations of a folder (NNNN_name.sql, in number order; by default the program's
// own, server/migrations). Version 1 is the base, what the schema scripts build; each later file
// changes a database of the version before it, in the module's SQL, on either server.
struct Migration {
    int version;
    QString name;
    QString file;
};
QString programMigrationFolder();
QList<Migration> migrations(const QString &folder);
// The newest version the program (or a folder) knows.
int programSchemaVersion(const QString &folder);
// On a database just built from the schema scripts (buildSchema does it): the record table,
// version 1 and every later migration of the program, recorded.
void recordSchemaVersions(db::Connection &connection);
// The versions a database records, in order; no value when it has no record (built before
// versions were recorded).
std::optional<QList<int>> appliedMigrations(db::Connection &connection);
struct UpgradeResult {
    int from = 0;
    int to = 0;
    QStringList applied;  // "0002_name", ...
};
// Brings a database to the folder's newest version: each migration it has not run, in order, in
// a transaction of its own with its record (a failing one is undone whole and reported, the ones
// before it stay). A database newer than the folder, or missing a migration older than its newest,
// is refused untouched. A database built before versions were recorded is taken as version 1.
// On PostgreSQL, on the owner's session; the application role gets its rights on new tables.
UpgradeResult upgradeSchema(db::Connection &connection, const QString &folder);
// Whether the database holds the module's tables (not only its empty schemas).
bool holdsModuleTables(db::Connection &connection);
// Refuses a database whose version is not the program's (newer, or one to upgrade first).
void checkSchemaVersion(db::Connection &connection);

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
bool pgDatabaseExists(const pg::ServerAddress &address, const AdminLogin &admin);
// Renames a database to <name>_anterior_STAMP (on the maintenance session); returns the new name.
QString keepUnderOtherName(pg::Session &postgres, const QString &database);
// The application role NOVRA_USER on the server: made when missing, taken when the password is its
// own, refused otherwise.
void ensureApplicationRole(pg::Session &owner, const pg::ServerAddress &address, const QString &rolePassword);

// A workstation's login on a plant's database (one that holds the module): a new login of the
// server that holds the application role, and so has its rights once it takes it. A login of that
// name already on the server is refused, as is an empty password.
void addWorkstationLogin(const pg::ServerAddress &address, const AdminLogin &admin, const DatabaseUser &login);
// Removes a workstation's login: only a plain login that holds the application role. It logs in
// no more, its open sessions end, and the role is dropped.
void removeWorkstationLogin(const pg::ServerAddress &address, const AdminLogin &admin, const QString &name);

// The database copied to `file` (pg_dump's custom format, readable by its owner only); an existing
// file is refused, and a failed copy leaves none.
void dumpPgDatabase(const pg::ServerAddress &address, const AdminLogin &admin, const QString &file);
// A copy restored as the database of `address`, which must not exist (with `replace`, one that does
// is kept under another name, whose name is returned). The application role is made when the server
// has none. A failed restore leaves no database and gives the kept one its name back.
QString restorePgDatabase(const pg::ServerAddress &address, const AdminLogin &admin, const QString &file, const QString &rolePassword, bool replace);

}  // namespace server
