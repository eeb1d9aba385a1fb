// NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(returned item): the batch numbers the item came
// back in, in the order they were recorded, joined by ", "; null when it has none. Its PostgreSQL
// twin is in PKG_DEVOLUCAO_CLIENTE_ITEM.pg.sql.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = a.value(0, "P_ID_DEVOLUCAO_CLIENTE_ITEM");
        if (item.isNull())
            return QVariant();
        const db::ExecResult r = s.exec(QStringLiteral("SELECT TRIM(NUMERO_LOTE) FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE "
                                                       "WHERE ID_DEVOLUCAO_CLIENTE_ITEM = :i AND TRIM(NUMERO_LOTE) IS NOT NULL "
                                                       "ORDER BY ID_DEVOLUCAO_CLIENTE_ITEM_LOTE"),
                                        {{QStringLiteral("i"), item.toDouble()}});
        QStringList lotes;
        for (const auto &row : r.result.rows)
            lotes << row[0].toString();
        return lotes.isEmpty() ? QVariant() : QVariant(lotes.join(QStringLiteral(", ")));
    });
    return true;
}();

}  // namespace
