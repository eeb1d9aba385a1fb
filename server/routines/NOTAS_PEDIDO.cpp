// NOVRA_VEN.NOTAS_PEDIDO (order): the numbers of the order's outgoing invoices that are not
// cancelled, as one text in number order separated by ", "; Null when the order has none.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QStringList>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_VEN.NOTAS_PEDIDO"), [](Session &s, Args &a) -> QVariant {
        if (a.value(0).isNull())
            return QVariant();
        const auto r = s.exec(QStringLiteral("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA\n"
                                             " WHERE SEQUENCIAL_PEDIDO = :p AND NOTA_SAIDA IS NOT NULL AND NVL(SITUACAO, ' ') <> 'C'\n"
                                             " ORDER BY NOTA_SAIDA"),
                              {{QStringLiteral("p"), a.value(0)}});
        QStringList numeros;
        for (const auto &linha : r.result.rows)
            numeros << QString::number(linha.at(0).toLongLong());
        return numeros.isEmpty() ? QVariant() : QVariant(numeros.join(QStringLiteral(", ")));
    });
    return true;
}();

}  // namespace
