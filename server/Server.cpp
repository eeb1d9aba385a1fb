#include "Server.h"

#include "db/DatabaseError.h"
#include "db/SqlTokenizer.h"
#include "oracle/Session.h"

#include <QDir>
#include <QFile>

namespace server {

QStringList schemaScripts()
{
    QStringList names = QDir(QStringLiteral(":/server/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n.prepend(QStringLiteral(":/server/schema/"));
    return names;
}

static QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Script do servidor não encontrado: %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

void runScript(oracle::Session &session, const QString &script)
{
    const std::vector<db::Token> tokens = db::tokenize(script);
    QString statement;
    auto flush = [&] {
        if (!statement.trimmed().isEmpty()) {
            try {
                session.exec(statement);
            } catch (const EDatabaseError &e) {
                throw EDatabaseError(e.Message() + QStringLiteral("\nem: ") + statement.trimmed(), e.ErrorCode());
            }
        }
        statement.clear();
    };
    for (const db::Token &t : tokens) {
        if (t.sym(";"))
            flush();
        else if (t.kind != db::TokenKind::Comment || t.text.contains(QLatin1String("AUTONOMOUS")))
            statement += t.text;
    }
    flush();
}

void createDatabase(const QString &path, const ServerOptions &options)
{
    auto session = oracle::Session::create(path);
    session->createRole(QStringLiteral("NOVRA_USER"), options.rolePassword);
    for (const DatabaseUser &u : options.users)
        session->createUser(u.name, u.password);
    for (const QString &script : schemaScripts())
        runScript(*session, readResource(script));
    if (options.demoData) {
        const QStringList demo = QDir(QStringLiteral(":/server/demo")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString &d : demo)
            runScript(*session, readResource(QStringLiteral(":/server/demo/") + d));
    }
}

}  // namespace server
