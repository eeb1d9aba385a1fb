// NOVRA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA: the typeable line of the first slip (by due
// date) of the titles of an NF-e's outgoing note; Null when the note has no slip.
#include "oracle/Functions.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <sqlite3.h>

using namespace oracle;

namespace {

// Every titled slip of the note, first due first; the first row is the answer.
const QString kLinha = QStringLiteral(
    "SELECT T.LINHA_DIGITAVEL FROM NOVRA_MAT.NOTA_SAIDA NS "
    "JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
    "JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
    "WHERE NS.ID_NOTA_FISCAL = :n AND T.LINHA_DIGITAVEL IS NOT NULL "
    "ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER");

// The eDoc selection asks it per note: straight on SQLite's value, through the query prepared once.
bool linhaSql(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (n < 1)
        return false;
    if (const NumberArgument a = numberArgument(c, v[0]); a != NumberArgument::Number)
        return a == NumberArgument::Null;  // a text key is read as the routine's body reads it
    bool feito = false;
    return firstValue(c, kLinha, {{"n", v[0]}}, [&](sqlite3_value *linha) { feito = resultPlain(c, linha); }) && feito;
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_ID_NOTA_FISCAL");
        if (nota.isNull())
            return QVariant();
        const db::ExecResult r = s.exec(kLinha, {{QStringLiteral("n"), nota.toDouble()}});
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }, linhaSql, false);
    return true;
}();

}  // namespace
