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

QString checkedDatabaseName(const QString &name)
{
    bool ok = !name.isEmpty() && name.size() <= 63 && !name.at(0).isDigit();
    for (QChar c : name)
        ok = ok && ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                    || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'));
    if (!ok)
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

void setUpPgDatabase(const pg::ServerAddress &address, const AdminLogin &admin, const ServerOptions &options)
{
    const QString name = checkedDatabaseName(address.database);
    if (options.rolePassword.isEmpty())
        throw Exception(QStringLiteral("A senha do perfil da aplicação (role_password em [database]) não está configurada."));
    auto postgres = pg::Session::connect(maintenance(address), admin.user, admin.password);
    // Held by this connection to the end: a second set-up on the server waits for this one.
    postgres->execute(QStringLiteral("SELECT pg_advisory_lock(581339012)"), {});
    bool created = false;
    if (databaseExists(*postgres, address.database) && options.replace
        && holdsSchema(*pg::Session::connect(address, admin.user, admin.password))) {
        // Replaced, the database is kept under another name, never dropped.
        const QString kept = address.database.left(40) + QStringLiteral("_anterior_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        postgres->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(name, checkedDatabaseName(kept)), {});
    }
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
