// NOVRA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA: the typeable line of the first slip (by due
// date) of the titles of an NF-e's outgoing note; Null when the note has no slip. Called once per
// row of the workspace's selection, so it reads through one native statement.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <sqlite3.h>

using namespace oracle;

namespace {

const char *const kSql =
    "SELECT T.LINHA_DIGITAVEL FROM \"NOVRA_MAT.NOTA_SAIDA\" NS "
    "JOIN \"NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER\" R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
    "JOIN \"NOVRA_FIN.TITULO_RECEBER\" T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
    "WHERE NS.ID_NOTA_FISCAL = ?1 AND T.LINHA_DIGITAVEL IS NOT NULL "
    "ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER LIMIT 1";

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_ID_NOTA_FISCAL");
        if (nota.isNull())
            return QVariant();
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(s.handle(), kSql, -1, &st, nullptr);
        if (rc != SQLITE_OK)
            raiseSqliteError(s.handle(), rc, QString::fromLatin1(kSql));
        sqlite3_bind_double(st, 1, nota.toDouble());
        QVariant out;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            raiseSqliteError(s.handle(), rc, QString::fromLatin1(kSql));
        return out;
    });
    return true;
}();

}  // namespace
