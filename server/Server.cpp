/*
 * Builds a database from embedded SQL scripts, either straight into the target file or by copying
 * a cached template. createDatabase takes the template named by buildFingerprint, has
 * ensureTemplate build it under a lock when it is absent, copies its files and then adds the role
 * and users. Without a template folder it adds them first and runs buildSchema on the new file
 * itself. Templates hold no users or role password, so one serves installations that differ only
 * in those. buildSchema also accepts a PostgreSQL session, which gets its server functions before
 * the schema scripts run.
 */
#include "Server.h"

#include "db/DatabaseError.h"
#include "db/SqlTokenizer.h"
#include "oracle/Dialect.h"
#include "oracle/Session.h"
#include "oracle/Trigger.h"
#include "pg/Session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <dlfcn.h>

namespace server {

// The scripts of a resource folder, in name order.
static QStringList scriptsIn(const QString &folder, const QString &pattern)
{
    // A folder that is missing or has no match gives an empty list, not an error.
    QStringList names = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n.prepend(folder + QLatin1Char('/'));
    return names;
}

QStringList schemaScripts() { return scriptsIn(QStringLiteral(":/server/schema"), QStringLiteral("*.sql")); }

QStringList serverFunctionScripts() { return scriptsIn(QStringLiteral(":/server/routines"), QStringLiteral("*.pg.sql")); }

static QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Script do servidor não encontrado: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

void runScript(db::Connection &session, const QString &script)
{
    const std::vector<db::Token> tokens = db::tokenize(script);
    QString statement;
    auto flush = [&] {
        // Blank text is skipped, so a script ending in ";" or holding ";;" sends no empty
        // statement.
        if (!statement.trimmed().isEmpty()) {
            try {
                session.execute(statement, {});
            } catch (const EDatabaseError &e) {
                // The failing statement is appended to the message, while the error code is kept
                // for callers that test it.
                throw EDatabaseError(e.Message() + QStringLiteral("\nem: ") + statement.trimmed(), e.ErrorCode());
            }
        }
        statement.clear();
    };
    for (const db::Token &t : tokens) {
        // A ";" ends the statement only if endsScriptStatement accepts the text gathered so far,
        // and is then dropped; otherwise it stays in the text. Comments are left out unless they
        // contain AUTONOMOUS.
        if (t.sym(";") && oracle::endsScriptStatement(statement))
            flush();
        else if (t.kind != db::TokenKind::Comment || t.text.contains(QLatin1String("AUTONOMOUS")))
            statement += t.text;
    }
    // The last statement may lack its ";": in "A; B", A runs at the separator and B here.
    flush();
}

static QStringList demoScripts() { return scriptsIn(QStringLiteral(":/server/demo"), QStringLiteral("*.sql")); }

void installServerFunctions(pg::Session &owner)
{
    installCompatibilityAndSchemas(owner);
    for (const QString &script : serverFunctionScripts()) {
        try {
            owner.runServerScript(readResource(script));
        } catch (const EDatabaseError &e) {
            throw EDatabaseError(e.Message() + QStringLiteral("\nem: ") + script, e.ErrorCode());
        }
    }
}

void buildSchema(db::Connection &session, bool demoData)
{
    if (auto *pgSession = dynamic_cast<pg::Session *>(&session))
        installServerFunctions(*pgSession);
    for (const QString &script : schemaScripts())
        runScript(session, readResource(script));
    // Reached only when every schema script succeeded, so a build that fails earlier records no
    // version here.
    recordSchemaVersions(session);
    if (demoData)
        for (const QString &d : demoScripts())
            runScript(session, readResource(d));
}

static void addUsers(oracle::Session &session, const ServerOptions &options)
{
    session.createRole(QStringLiteral("NOVRA_USER"), options.rolePassword);
    for (const DatabaseUser &u : options.users)
        session.createUser(u.name, u.password);
}

static void removeDatabase(const QString &path)
{
    for (const QString &f : oracle::SqliteSession::files(path)) {
        // SQLite's side files go too: a -wal left behind could be taken as belonging to a new
        // database of the same name. Removing a missing file just returns false, which is ignored.
        QFile::remove(f);
        QFile::remove(f + QStringLiteral("-wal"));
        QFile::remove(f + QStringLiteral("-shm"));
    }
}

// The file a function's code was loaded from; the program's own when it is linked in.
static QString fileOf(const void *code)
{
    Dl_info info{};
    // dladdr may report a relative name for the main program, so only an absolute, existing path
    // is accepted; anything else falls back to the running executable.
    if (code && dladdr(code, &info) != 0 && info.dli_fname && info.dli_fname[0] != '\0') {
        const QFileInfo f(QString::fromLocal8Bit(info.dli_fname));
        if (f.isAbsolute() && f.exists())
            return f.canonicalFilePath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QStringList builderFiles()
{
    // This library runs the scripts; the platform's rewrites them for the server.
    QStringList files = {fileOf(reinterpret_cast<const void *>(&buildSchema)), fileOf(reinterpret_cast<const void *>(&db::tokenize))};
    // With both functions linked into one file the two paths are equal, and that file is hashed
    // once.
    files.removeDuplicates();
    return files;
}

QString buildFingerprint(bool demoData)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QStringList scripts = schemaScripts() + serverFunctionScripts();
    // Migrations count because recordSchemaVersions writes them into the built database.
    for (const Migration &m : migrations(QString()))
        scripts << m.file;
    if (demoData)
        scripts += demoScripts();
    for (const QString &s : scripts) {
        h.addData(s.toUtf8());
        h.addData(readResource(s).toUtf8());
    }
    for (const QString &file : builderFiles()) {
        const QFileInfo code(file);
        h.addData(code.absoluteFilePath().toUtf8());
        // Size and time stand in for the content, so relinking the library changes the fingerprint
        // even when its code is the same.
        h.addData(QByteArray::number(code.size()));
        h.addData(QByteArray::number(code.lastModified().toMSecsSinceEpoch()));
    }
    h.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(32));
}

static QString templatePath(const ServerOptions &options)
{
    return QDir(options.templateDir).filePath(buildFingerprint(options.demoData) + QStringLiteral(".db"));
}

// Built once, by one process at a time (the others wait on the lock and take what it built), into
// a file of its own that is moved into place main file last: a template whose main file is there
// is whole.
static QString ensureTemplate(const ServerOptions &options)
{
    const QString tpl = templatePath(options);
    if (QFile::exists(tpl))
        return tpl;
    QDir dir(options.templateDir);
    dir.mkpath(QStringLiteral("."));
    QLockFile lock(tpl + QStringLiteral(".lock"));
    // Zero means a lock is never judged stale by age, so a long build does not lose it to a
    // waiting process.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw Exception(QStringLiteral("Modelo do banco bloqueado: %1").arg(tpl));
    // Looked up again because another process may have finished this template during the wait.
    if (QFile::exists(tpl))
        return tpl;
    // Templates of earlier builds and days are not taken again; a busy day's builds leave
    // gigabytes of them, so only those of the last hours (other checkouts building now) stay.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-6 * 3600);
    // Goes by age alone, whatever the file's name, so the folder should hold nothing else worth
    // keeping.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files))
        if (f.lastModified() < old)
            QFile::remove(f.absoluteFilePath());
    const QString building = tpl + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    // An interrupted run with the same process id may have left files under this name.
    removeDatabase(building);
    {
        // The inner scope closes the session before its files are renamed.
        auto session = oracle::SqliteSession::create(building);
        session->skipSyncWhileBuilding();
        buildSchema(*session, options.demoData);
    }
    const QStringList from = oracle::SqliteSession::files(building), to = oracle::SqliteSession::files(tpl);
    // Relies on files() listing the main file first and both lists in the same order: three files
    // move as 2, 1, 0.
    for (int i = int(from.size()) - 1; i >= 0; --i) {
        QFile::remove(to[i]);
        if (!QFile::rename(from[i], to[i]))
            throw Exception(QStringLiteral("Modelo do banco não gravado: %1").arg(to[i]));
    }
    return tpl;
}

void createDatabase(const QString &path, const ServerOptions &options)
{
    if (!options.templateDir.isEmpty()) {
        const QString tpl = ensureTemplate(options);
        // QFile::copy does not overwrite, so the old database must go first. It goes only once the
        // template is there, so a failed template build leaves it in place.
        removeDatabase(path);
        const QStringList from = oracle::SqliteSession::files(tpl), to = oracle::SqliteSession::files(path);
        for (int i = 0; i < int(from.size()); ++i)
            if (!QFile::copy(from[i], to[i]))
                throw Exception(QStringLiteral("Banco não copiado do modelo: %1").arg(to[i]));
        auto session = oracle::SqliteSession::administer(path);
        addUsers(*session, options);
        return;
    }
    auto session = oracle::SqliteSession::create(path);
    session->skipSyncWhileBuilding();
    // On the template path the schema is built before any user exists, so the scripts cannot
    // depend on the users added here.
    addUsers(*session, options);
    buildSchema(*session, options.demoData);
}

}  // namespace server
