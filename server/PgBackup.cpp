// A plant's PostgreSQL database copied out with pg_dump and back into a new database with
// pg_restore, by the administrator's login.
#include "Server.h"

#include "db/DatabaseError.h"
#include "pg/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

namespace server {

// The newest client programs installed (a dump needs one at least as new as the server).
static QString program(const QString &name)
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
        const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(*v, name);
        if (QFileInfo(p).isExecutable())
            return p;
    }
    const QString p = QStandardPaths::findExecutable(name);
    if (p.isEmpty())
        throw Exception(QStringLiteral("%1 não foi encontrado; instale o pacote postgresql-client.").arg(name));
    return p;
}

static QString passFileField(QString v)
{
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return v;
}

// Runs a client program with the administrator's login. The password reaches it in a password
// file of its own (readable by this account only, removed after), never on its command line.
static void runClient(const QString &name, const pg::ServerAddress &address, const AdminLogin &admin, QStringList args)
{
    QTemporaryFile pass(QDir::tempPath() + QStringLiteral("/novra-pgpass-XXXXXX"));
    if (!pass.open())
        throw Exception(QStringLiteral("Arquivo temporário da senha não criado em %1").arg(QDir::tempPath()));
    pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    pass.write(QStringLiteral("*:*:*:%1:%2\n").arg(passFileField(admin.user.toLower()), passFileField(admin.password)).toUtf8());
    pass.flush();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSFILE"), pass.fileName());
    env.remove(QStringLiteral("PGPASSWORD"));
    const QString sslMode = pg::effectiveSslMode(address);
    if (!sslMode.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), sslMode);
    if (!address.caFile.isEmpty())
        env.insert(QStringLiteral("PGSSLROOTCERT"), address.caFile);
    args = QStringList{QStringLiteral("--host"), address.host, QStringLiteral("--port"), QString::number(address.port), QStringLiteral("--username"),
                       admin.user.toLower(), QStringLiteral("--no-password"), QStringLiteral("--dbname"), address.database}
           + args;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program(name), args);
    if (!p.waitForStarted())
        throw Exception(QStringLiteral("%1 não pôde ser executado: %2").arg(name, p.errorString()));
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Exception(QStringLiteral("%1 falhou: %2").arg(name, err.isEmpty() ? QStringLiteral("código %1").arg(p.exitCode()) : err));
}

void dumpPgDatabase(const pg::ServerAddress &address, const AdminLogin &admin, const QString &file)
{
    checkedDatabaseName(address.database);
    if (QFileInfo::exists(file))
        throw Exception(QStringLiteral("O arquivo da cópia já existe e não foi alterado: %1").arg(file));
    if (!pgDatabaseExists(address, admin))
        throw Exception(QStringLiteral("O banco de dados %1 não existe no servidor.").arg(address.database));
    // Written beside its place, readable by its owner only, and put in place only when whole.
    const QString partial = file + QStringLiteral(".parcial");
    QFile::remove(partial);
    {
        QFile f(partial);
        if (!f.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("O arquivo da cópia não pôde ser criado: %1").arg(file));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    try {
        runClient(QStringLiteral("pg_dump"), address, admin, {QStringLiteral("--format=custom"), QStringLiteral("--file"), partial});
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, file)) {
        QFile::remove(partial);
        throw Exception(QStringLiteral("A cópia não pôde ser gravada como %1").arg(file));
    }
}

QString restorePgDatabase(const pg::ServerAddress &address, const AdminLogin &admin, const QString &file, const QString &rolePassword, bool replace)
{
    const QString name = checkedDatabaseName(address.database);
    if (!QFileInfo(file).isFile())
        throw Exception(QStringLiteral("O arquivo da cópia não foi encontrado: %1").arg(file));
    if (rolePassword.isEmpty())
        throw Exception(QStringLiteral("A senha do perfil da aplicação (role_password em [database]) não está configurada."));
    pg::ServerAddress maintenance = address;
    maintenance.database = QStringLiteral("postgres");
    auto postgres = pg::Session::connect(maintenance, admin.user, admin.password);
    // Held to the end, as a set-up holds it: the name is not taken meanwhile.
    postgres->execute(QStringLiteral("SELECT pg_advisory_lock(581339012)"), {});
    QString kept;
    if (pgDatabaseExists(address, admin)) {
        if (!replace)
            throw Exception(QStringLiteral("O banco de dados %1 já existe e não foi alterado (--replace o substitui, guardando-o com outro nome).").arg(address.database));
        kept = keepUnderOtherName(*postgres, address.database);
    }
    try {
        postgres->execute(QStringLiteral("CREATE DATABASE %1").arg(name), {});
        {
            // The copy grants its tables to the application role, which is the server's, not the
            // database's: a new server gets it here (the workstations' logins are added anew).
            auto owner = pg::Session::connect(address, admin.user, admin.password);
            ensureApplicationRole(*owner, address, rolePassword);
        }
        try {
            runClient(QStringLiteral("pg_restore"), address, admin,
                      {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"), file});
        } catch (...) {
            postgres->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), {});
            throw;
        }
    } catch (...) {
        if (!kept.isEmpty()) {
            try {
                postgres->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(checkedDatabaseName(kept), name), {});
            } catch (const Exception &) {
                // The restore's own failure is the one to report; the old database keeps its new name.
            }
        }
        throw;
    }
    return kept;
}

}  // namespace server
