// NOVRA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO (order number, order year): the order's own
// payment days in their sequence, joined by "/" ("30/60/90"); Null when it has none. Read where
// the order's quotation gives no payment condition.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QStringList>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO"), [](Session &s, Args &a) -> QVariant {
        const QVariant numero = a.value(0, "P_NUMERO_ORDEM_COMPRA"), ano = a.value(1, "P_ANO_ORDEM_COMPRA");
        if (numero.isNull() || ano.isNull())
            return QVariant();
        const db::ExecResult r = s.exec(QStringLiteral("SELECT DIAS FROM NOVRA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO\n"
                                                       " WHERE NUMERO_ORDEM_COMPRA = :n AND ANO_ORDEM_COMPRA = :a ORDER BY SEQUENCIA"),
                                        {{QStringLiteral("n"), numero}, {QStringLiteral("a"), ano}});
        QStringList dias;
        for (const auto &l : r.result.rows)
            dias << QString::number(l[0].toLongLong());
        return dias.isEmpty() ? QVariant() : QVariant(dias.join(QLatin1Char('/')));
    });
    return true;
}();

}  // namespace
