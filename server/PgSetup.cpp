// A plant's own database on a PostgreSQL server, set up by an administrator's login.
#include "Server.h"

#include "db/DatabaseError.h"
#include "oracle/Dialect.h"
#include "pg/Session.h"

#include <QDateTime>

namespace server {

static const QString kApplicationRole = QStringLiteral("NOVRA_USER");

QStringList moduleSchemas()
{
    QStringList out;
    for (const QString &schema : oracle::knownSchemas())
        if (schema != QLatin1String("SYS"))
            out << schema;
    return out;
}

void installCompatibilityAndSchemas(pg::Session &owner)
{
    owner.installCompatibility();
    for (const QString &schema : moduleSchemas())
        owner.createSchema(schema);
}

// A name the server takes unquoted: letters, digits and "_", not a digit first.
static bool plainIdentifier(const QString &name)
{
    bool ok = !name.isEmpty() && name.size() <= 63 && !name.at(0).isDigit();
    for (QChar c : name)
        ok = ok && ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                    || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'));
    return ok;
}

QString checkedDatabaseName(const QString &name)
{
    if (!plainIdentifier(name))
        throw Exception(QStringLiteral("Nome de banco de dados inválido: \"%1\" (letras, dígitos e \"_\")").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

static pg::ServerAddress maintenance(const pg::ServerAddress &address)
{
    pg::ServerAddress a = address;
    a.database = QStringLiteral("postgres");
    return a;
}

static double count(pg::Session &s, const QString &sql, const QString &value)
{
    return s.execute(sql, {db::Param{QStringLiteral("V"), value}}).result.rows.at(0).at(0).toDouble();
}

static bool databaseExists(pg::Session &postgres, const QString &name)
{
    return count(postgres, QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_database WHERE datname = :V"), name) > 0;
}

void createEmptyDatabase(const pg::ServerAddress &address, const AdminLogin &admin, bool replace)
{
    const QString name = checkedDatabaseName(address.database);
    auto postgres = pg::Session::connect(maintenance(address), admin.user, admin.password);
    if (replace)
        postgres->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), {});
    postgres->execute(QStringLiteral("CREATE DATABASE %1").arg(name), {});
}

void dropDatabase(const pg::ServerAddress &address, const AdminLogin &admin)
{
    const QString name = checkedDatabaseName(address.database);
    auto postgres = pg::Session::connect(maintenance(address), admin.user, admin.password);
    postgres->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), {});
}

void grantApplicationRights(pg::Session &owner, const QString &role) { owner.grantSchemaRights(role, moduleSchemas()); }

static bool roleExists(pg::Session &s, const QString &role)
{
    return count(s, QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = :V"), role.toLower()) > 0;
}

// A role of the server made before this run (for another database, say) is taken only when the
// configured password is its own: its password is never changed from here. Checked before anything
// is built, so a refusal costs nothing.
static bool existingLoginChecked(pg::Session &owner, const pg::ServerAddress &address, const QString &name, const QString &password, bool role)
{
    if (!roleExists(owner, name))
        return false;
    if (role) {
        // The application role is no login: its password is the one its mark was made from. A
        // login role of an earlier set-up is checked by logging in, and made over (no login, a
        // mark) when the password is its own.
        if (const std::optional<bool> matches = owner.rolePasswordMatches(name, password)) {
            if (!*matches)
                throw Exception(QStringLiteral("O perfil %1 já existe no servidor com outra senha (database/role_password).").arg(name));
            return true;
        }
        try {
            pg::Session::connect(address, name, password);
        } catch (const EDatabaseError &e) {
            if (e.ErrorCode() != 1017)
                throw;
            throw Exception(QStringLiteral("O perfil %1 já existe no servidor com outra senha (database/role_password).").arg(name));
        }
        return false;
    }
    try {
        pg::Session::connect(address, name, password);
    } catch (const EDatabaseError &e) {
        if (e.ErrorCode() != 1017)
            throw;
        throw Exception(QStringLiteral("O usuário %1 já existe no servidor com outra senha.").arg(name));
    }
    return true;
}

static bool holdsSchema(pg::Session &s)
{
    QStringList names;
    for (const QString &schema : moduleSchemas())
        names << schema.toLower();
    names << QStringLiteral("ora") << QStringLiteral("ora_session");
    return count(s, QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = ANY (string_to_array(:V, ','))"),
                 names.join(QLatin1Char(',')))
           > 0;
}

QString keepUnderOtherName(pg::Session &postgres, const QString &database)
{
    // Replaced, a database is kept under another name, never dropped.
    const QString kept = database.left(40) + QStringLiteral("_anterior_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    postgres.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(checkedDatabaseName(database), checkedDatabaseName(kept)), {});
    return kept;
}

void ensureApplicationRole(pg::Session &owner, const pg::ServerAddress &address, const QString &rolePassword)
{
    if (!existingLoginChecked(owner, address, kApplicationRole, rolePassword, true))
        owner.createRole(kApplicationRole, rolePassword);
}

bool pgDatabaseExists(const pg::ServerAddress &address, const AdminLogin &admin)
{
    return databaseExists(*pg::Session::connect(maintenance(address), admin.user, admin.password), address.database);
}

// The administrator's session on a plant's database that holds the module.
static std::shared_ptr<pg::Session> plantDatabase(const pg::ServerAddress &address, const AdminLogin &admin)
{
    checkedDatabaseName(address.database);
    if (!pgDatabaseExists(address, admin))
        throw Exception(QStringLiteral("O banco de dados %1 não existe no servidor.").arg(address.database));
    auto owner = pg::Session::connect(address, admin.user, admin.password);
    if (!holdsModuleTables(*owner) || !roleExists(*owner, kApplicationRole))
        throw Exception(QStringLiteral("O banco de dados %1 não tem as tabelas do faturamento; crie-o com --create-database.").arg(address.database));
    return owner;
}

// Login names go into statements that take no binds: letters, digits and "_" only.
static QString checkedLoginName(const QString &name)
{
    if (!plainIdentifier(name))
        throw Exception(QStringLiteral("Nome de login inválido: \"%1\" (letras, dígitos e \"_\")").arg(name));
    return QLatin1Char('"') + name.toLower() + QLatin1Char('"');
}

void addWorkstationLogin(const pg::ServerAddress &address, const AdminLogin &admin, const DatabaseUser &login)
{
    checkedLoginName(login.name);
    if (login.password.isEmpty())
        throw Exception(QStringLiteral("A senha do login %1 está vazia; nada foi alterado.").arg(login.name));
    auto owner = plantDatabase(address, admin);
    if (roleExists(*owner, login.name))
        throw Exception(QStringLiteral("O login %1 já existe no servidor; nada foi alterado.").arg(login.name));
    owner->startTransaction();
    try {
        // Its rights are the application role's, taken by membership (and the role's password).
        owner->createUser(login.name, login.password);
        owner->grantRole(kApplicationRole, login.name);
        owner->commit();
    } catch (...) {
        owner->rollback();
        throw;
    }
}

void removeWorkstationLogin(const pg::ServerAddress &address, const AdminLogin &admin, const QString &name)
{
    checkedLoginName(name);
    auto owner = plantDatabase(address, admin);
    const QString n = name.toLower();
    if (n == kApplicationRole.toLower() || n == admin.user.toLower())
        throw Exception(QStringLiteral("%1 não é login de uma estação; nada foi alterado.").arg(name));
    // Only a workstation's login: a plain role that holds the application role, nothing more (one
    // whose removal stopped half way logs in no more already).
    const double workstation = owner->execute(
        QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles r JOIN pg_catalog.pg_auth_members m ON m.member = r.oid\n"
                       "  JOIN pg_catalog.pg_roles a ON a.oid = m.roleid AND a.rolname = 'novra_user'\n"
                       " WHERE r.rolname = :V AND NOT r.rolsuper AND NOT r.rolcreaterole AND NOT r.rolcreatedb"),
        {db::Param{QStringLiteral("V"), n}}).result.rows.at(0).at(0).toDouble();
    if (workstation == 0)
        throw Exception(QStringLiteral("O login %1 não é de uma estação do faturamento neste servidor; nada foi alterado.").arg(name));
    const QString role = checkedLoginName(name);
    // No new session from here on; the open ones end; then the login goes.
    owner->runServerScript(QStringLiteral("ALTER ROLE %1 NOLOGIN").arg(role));
    owner->runServerScript(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_catalog.pg_stat_activity WHERE usename = '%1'").arg(n));
    // It owns nothing and holds no right of its own (its rights are the role's): the server
    // refuses the drop, naming what depends on it, if anything does.
    owner->runServerScript(QStringLiteral("DROP ROLE %1").arg(role));
}

void setUpPgDatabase(const pg::ServerAddress &address, const AdminLogin &admin, const ServerOptions &options)
{
    const QString name = checkedDatabaseName(address.database);
    if (options.rolePassword.isEmpty())
        throw Exception(QStringLiteral("A senha do perfil da aplicação (role_password em [database]) não está configurada."));
    auto postgres = pg::Session::connect(maintenance(address), admin.user, admin.password);
    // Held by this connection to the end: a second set-up on the server waits for this one. Making
    // a database takes longer than a workstation's row-lock wait, so this wait has a bound of its own.
    postgres->execute(QStringLiteral("SET lock_timeout = '300s'"), {});
    postgres->execute(QStringLiteral("SELECT pg_advisory_lock(581339012)"), {});
    bool created = false;
    if (databaseExists(*postgres, address.database) && options.replace
        && holdsSchema(*pg::Session::connect(address, admin.user, admin.password)))
        keepUnderOtherName(*postgres, address.database);
    if (!databaseExists(*postgres, address.database)) {
        postgres->execute(QStringLiteral("CREATE DATABASE %1").arg(name), {});
        created = true;
    }
    try {
        auto owner = pg::Session::connect(address, admin.user, admin.password);
        if (!created && holdsSchema(*owner))
            throw Exception(QStringLiteral("O banco de dados %1 já tem as tabelas do faturamento; nada foi alterado (--replace o substitui, guardando-o com outro nome).").arg(address.database));
        const bool roleThere = existingLoginChecked(*owner, address, kApplicationRole, options.rolePassword, true);
        QList<bool> usersThere;
        for (const DatabaseUser &u : options.users)
            usersThere << existingLoginChecked(*owner, address, u.name, u.password, false);
        owner->startTransaction();
        try {
            buildSchema(*owner, options.demoData);
            if (!roleThere)
                owner->createRole(kApplicationRole, options.rolePassword);
            for (int i = 0; i < int(options.users.size()); ++i) {
                if (!usersThere[i])
                    owner->createUser(options.users[i].name, options.users[i].password);
                owner->grantRole(kApplicationRole, options.users[i].name);
            }
            grantApplicationRights(*owner, kApplicationRole);
            owner->commit();
        } catch (...) {
            owner->rollback();
            throw;
        }
    } catch (...) {
        if (created) {
            try {
                postgres->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), {});
            } catch (const Exception &) {
                // The set-up's own failure is the one to report.
            }
        }
        throw;
    }
}

}  // namespace server
