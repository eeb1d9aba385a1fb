// Schema versions: the numbered migration scripts of server/migrations, each run once per
// database, in order, with its record.
#include "Server.h"

#include "db/DatabaseError.h"
#include "pg/Session.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace server {

// Moves a database's schema forward by comparing two lists: the scripts found in a folder and the
// version rows kept in the table below. A new database gets its rows as it is built; an existing
// one goes through the upgrade, which first refuses databases it can't handle, then runs each
// script without a row in a transaction of its own. The start-up style check only reads and
// compares the newest numbers. Error 942 (no such table) is read as an answer, not a failure: it
// tells a database without records from one with them.
static const char *const kRecordTable =
    "CREATE TABLE NOVRA.MIGRACAO_ESQUEMA (\n"
    "  VERSAO       NUMBER(6) PRIMARY KEY,\n"
    "  NOME         VARCHAR2(200) NOT NULL,\n"
    "  APLICADA_EM  DATE NOT NULL\n"
    ")";

QString programMigrationFolder() { return QStringLiteral(":/server/migrations"); }

// An empty folder name means the program's own scripts. The list returned is never empty, starts
// at version 1 and rises strictly; callers take first() and last() without asking.
QList<Migration> migrations(const QString &folder)
{
    // "0002_add_index.sql" gives version 2 and name "add_index". Any other file in the folder
    // stops the whole run, so a misnamed script can't be skipped silently.
    static const QRegularExpression fileName(QStringLiteral("^(\\d{4})_([a-z0-9_]+)\\.sql$"));
    const QString dir = folder.isEmpty() ? programMigrationFolder() : folder;
    QList<Migration> out;
    for (const QString &name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = fileName.match(name);
        if (!m.hasMatch())
            throw Exception(QStringLiteral("Arquivo de migração com nome fora do padrão NNNN_nome.sql: %1").arg(name));
        const int version = m.captured(1).toInt();
        // Numbers have four digits, so name order is number order and two files with one number
        // come next to each other: comparing with the last one is enough. Gaps are accepted, 0001
        // followed by 0003 passes.
        if (!out.isEmpty() && out.last().version == version)
            throw Exception(QStringLiteral("Duas migrações com o número %1: %2 e %3").arg(version).arg(out.last().name, m.captured(2)));
        out << Migration{version, m.captured(2), QDir(dir).filePath(name)};
    }
    if (out.isEmpty() || out.first().version != 1)
        throw Exception(QStringLiteral("A pasta de migrações %1 não começa pela versão 1 (a base).").arg(dir));
    return out;
}

int programSchemaVersion(const QString &folder) { return migrations(folder).last().version; }

static QString scriptOf(const Migration &m)
{
    QFile f(m.file);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Migração não lida: %1").arg(m.file));
    return QString::fromUtf8(f.readAll());
}

static void record(db::Connection &session, const Migration &m)
{
    session.execute(QStringLiteral("INSERT INTO NOVRA.MIGRACAO_ESQUEMA (VERSAO, NOME, APLICADA_EM) VALUES (:V, :N, SYSDATE)"),
                    {db::Param{QStringLiteral("V"), m.version}, db::Param{QStringLiteral("N"), m.name}});
}

// Tables a migration made are the application role's to use as the schema's others are.
static void grantRights(db::Connection &session)
{
    // Other kinds of session have no role to grant to, and nothing is done for them.
    auto *pgSession = dynamic_cast<pg::Session *>(&session);
    if (!pgSession)
        return;
    // The role may not exist on this server yet, and a grant to it would then fail and undo the
    // migration. The catalog holds the name in lower case.
    const bool role = pgSession->execute(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = 'novra_user'"), {})
                          .result.rows.at(0).at(0).toDouble() > 0;
    if (role)
        grantApplicationRights(*pgSession, QStringLiteral("NOVRA_USER"));
}

static void apply(db::Connection &session, const Migration &m)
{
    // Script and record belong in one transaction, which the caller opens: a script that fails
    // leaves no row, and a row is never there without its changes.
    runScript(session, scriptOf(m));
    record(session, m);
}

void recordSchemaVersions(db::Connection &session)
{
    const QList<Migration> all = migrations(QString());
    session.execute(QString::fromLatin1(kRecordTable), {});
    // Version 1 is recorded without running its script, so its tables must be there already; the
    // later scripts do run. No transaction is started here.
    record(session, all.first());
    for (int i = 1; i < int(all.size()); ++i)
        apply(session, all[i]);
}

// The versions a database records, in order; nullopt when it records none (no record table).
static std::optional<QList<int>> recorded(db::Connection &session)
{
    try {
        QList<int> out;
        for (const auto &row : session.execute(QStringLiteral("SELECT VERSAO FROM NOVRA.MIGRACAO_ESQUEMA ORDER BY VERSAO"), {}).result.rows)
            out << row.at(0).toInt();
        return out;
    } catch (const EDatabaseError &e) {
        // Only a missing table means "no records"; a lost connection or a refused right must not
        // pass for an old database.
        if (e.ErrorCode() != 942)
            throw;
        return std::nullopt;
    }
}

bool holdsModuleTables(db::Connection &session)
{
    try {
        // The condition is never true, so no row is counted: only the table's existence matters,
        // and an empty table answers true.
        session.execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE 1 = 0"), {});
        return true;
    } catch (const EDatabaseError &e) {
        if (e.ErrorCode() != 942)
            throw;
        return false;
    }
}

// A database built before versions were recorded is version 1.
static int newestOf(const std::optional<QList<int>> &done) { return !done ? 1 : done->isEmpty() ? 0 : done->last(); }

std::optional<QList<int>> appliedMigrations(db::Connection &session) { return recorded(session); }

// One migration's transaction: on PostgreSQL upgrades of one database run one at a time; the
// embedded server's transaction holds its file's write lock from its first statement.
static void begin(db::Connection &session)
{
    session.startTransaction();
    // The lock goes with the transaction, at commit or rollback, so no path has to release it. Its
    // number differs from the one database set-up takes, so the two don't wait for each other.
    if (dynamic_cast<pg::Session *>(&session))
        session.execute(QStringLiteral("SELECT pg_advisory_xact_lock(581339013)"), {});
}

UpgradeResult upgradeSchema(db::Connection &session, const QString &folder)
{
    const QList<Migration> all = migrations(folder);
    UpgradeResult result;
    std::optional<QList<int>> done = recorded(session);
    if (!done) {
        // Built before versions were recorded: its tables are version 1's.
        if (!holdsModuleTables(session))
            throw Exception(QStringLiteral("O banco de dados não tem as tabelas do faturamento; crie-o com --create-database."));
        begin(session);
        try {
            // Asked again inside the transaction: another upgrade may have made the table since
            // the first look, and creating it twice would fail.
            if (!recorded(session)) {
                session.execute(QString::fromLatin1(kRecordTable), {});
                record(session, all.first());
                grantRights(session);
                result.applied << QStringLiteral("%1_%2").arg(1, 4, 10, QLatin1Char('0')).arg(all.first().name);
            }
            session.commit();
        } catch (...) {
            session.rollback();
            throw;
        }
        // Read again so that the list has a value from here on, whichever upgrade wrote it.
        done = recorded(session);
    }
    const int newest = done->isEmpty() ? 0 : done->last();
    result.from = newest;
    if (newest > all.last().version)
        throw Exception(QStringLiteral("O banco de dados está na versão %1 do esquema, mais nova que a deste programa (%2); "
                                       "nada foi alterado. Atualize o programa.")
                            .arg(newest)
                            .arg(all.last().version));
    // With 1 and 3 recorded and a script 2 in the folder, the upgrade stops here, because 2 would
    // run on tables 3 has already changed.
    for (const Migration &m : all)
        if (m.version < newest && !done->contains(m.version))
            throw Exception(QStringLiteral("A migração %1 (%2) não foi aplicada e o banco já está na versão %3; nada foi alterado.")
                                .arg(m.version)
                                .arg(m.name)
                                .arg(newest));
    for (const Migration &m : all) {
        if (done->contains(m.version))
            continue;
        // One transaction per migration: if 4 fails after 2 and 3, those two stay and the next
        // upgrade resumes at 4.
        begin(session);
        try {
            // Another upgrade of the same database may have run it meanwhile.
            const bool already = session.execute(QStringLiteral("SELECT COUNT(*) FROM NOVRA.MIGRACAO_ESQUEMA WHERE VERSAO = :V"),
                                                 {db::Param{QStringLiteral("V"), m.version}})
                                     .result.rows.at(0).at(0).toDouble() > 0;
            if (!already) {
                apply(session, m);
                grantRights(session);
                result.applied << QStringLiteral("%1_%2").arg(m.version, 4, 10, QLatin1Char('0')).arg(m.name);
            }
            session.commit();
        } catch (const Exception &e) {
            // The rollback comes first, so the version named in the message is the one really left
            // in the database.
            session.rollback();
            throw Exception(QStringLiteral("A migração %1 (%2) falhou e foi desfeita; o banco ficou na versão %3.\n%4")
                                .arg(m.version)
                                .arg(m.name)
                                .arg(newestOf(recorded(session)))
                                .arg(e.Message()));
        }
    }
    // The server functions read the tables by their columns' names, which a migration may rename;
    // an upgraded database would keep the functions of the program that built it.
    if (auto *pgSession = dynamic_cast<pg::Session *>(&session)) {
        // Reached even when no migration was due, so running the upgrade again is enough to repeat
        // a failed installation.
        begin(session);
        try {
            installServerFunctions(*pgSession);
            session.commit();
        } catch (const Exception &e) {
            session.rollback();
            throw Exception(QStringLiteral("As funções do servidor não foram reinstaladas (as migrações aplicadas ficam); "
                                           "execute --upgrade-database de novo.\n%1")
                                .arg(e.Message()));
        }
    }
    // Read from the database, not worked out from the list, so it also counts what another upgrade
    // applied meanwhile.
    result.to = newestOf(recorded(session));
    return result;
}

void checkSchemaVersion(db::Connection &session)
{
    // A database without the record table counts as version 1, so a program that needs only
    // version 1 accepts it as it is.
    const int database = newestOf(recorded(session));
    const int program = programSchemaVersion(QString());
    if (database > program)
        throw Exception(QStringLiteral("O banco de dados está na versão %1 do esquema, mais nova que a deste programa (%2). Atualize o programa.")
                            .arg(database)
                            .arg(program));
    if (database < program)
        throw Exception(QStringLiteral("O banco de dados está na versão %1 do esquema e este programa precisa da %2: "
                                       "atualize-o com novra_host --upgrade-database.")
                            .arg(database)
                            .arg(program));
}

}  // namespace server
