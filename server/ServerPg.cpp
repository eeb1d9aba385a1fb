// The server stand-in on PostgreSQL: the module's schemas and the server functions SQL calls.
#include "Server.h"

#include "db/DatabaseError.h"
#include "oracle/Dialect.h"
#include "pg/Session.h"

#include <QDir>
#include <QFile>

namespace server {

QStringList serverFunctionScripts()
{
    QStringList names = QDir(QStringLiteral(":/server/routines")).entryList({QStringLiteral("*.pg.sql")}, QDir::Files, QDir::Name);
    for (QString &n : names)
        n.prepend(QStringLiteral(":/server/routines/"));
    return names;
}

void installServerFunctions(pg::Session &owner)
{
    owner.installCompatibility();
    // SYS is skipped because installCompatibility, which runs first, is responsible for it.
    for (const QString &schema : oracle::knownSchemas())
        if (schema != QLatin1String("SYS"))
            owner.createSchema(schema);
    for (const QString &script : serverFunctionScripts()) {
        QFile f(script);
        // Scripts before this one have already run on the owner's session, and nothing here undoes
        // them.
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Script do servidor não encontrado: %1").arg(script));
        try {
            owner.runServerScript(QString::fromUtf8(f.readAll()));
        } catch (const EDatabaseError &e) {
            // Only database errors gain the script's path, with their code kept; other exceptions
            // pass through unchanged.
            throw EDatabaseError(e.Message() + QStringLiteral("\nem: ") + script, e.ErrorCode());
        }
    }
}

}  // namespace server
