/*
 * Sends one parameterised statement to "Data_Base" between two calls of novra.pkg_rpl, each call
 * and the statement being an ExecSQL of its own.
 */
#include "edoc/U_eDoc_Replicacao.h"

#include "db/Database.h"
#include "db/Query.h"
#include "module/DataModule_Library.h"

namespace {

void executa(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TQuery q(dono);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.SetText(sql);
    for (const auto &p : parametros)
        q.ParamByName(p.first)->SetValue(p.second);
    q.ExecSQL();
}

}  // namespace

void ExecutaEmModoReplicacao(QObject *dono, const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    executa(dono, QStringLiteral("BEGIN novra.pkg_rpl.enable_replication_mode; END;"), {});
    try {
        executa(dono, sql, parametros);
    } catch (...) {
        // A second error while the mode is turned off is swallowed, so the caller gets the
        // statement's own error.
        try {
            executa(dono, QStringLiteral("BEGIN novra.pkg_rpl.disable_replication_mode; END;"), {});
        } catch (...) {
        }
        throw;
    }
    executa(dono, QStringLiteral("BEGIN novra.pkg_rpl.disable_replication_mode; END;"), {});
    // An open transaction is committed whole, including what the caller did in it before this
    // call.
    TDatabase *db = DataModule_Library ? DataModule_Library->Database1 : nullptr;
    if (db && db->InTransaction())
        db->Commit();
    else
        executa(dono, QStringLiteral("BEGIN COMMIT; END;"), {});
}
