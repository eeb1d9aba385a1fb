// NOVRA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA (item, count, credit, instalment):
// the item's CIAP instalments generated again: `count` rows numbered from 1, each of the
// instalment value (the credit over the count when none is given), the last taking what is left
// of the credit so that the instalments always add up to it. Values are kept at four decimals.
// Nothing is generated without an item, a positive count or a positive credit. It does not
// commit: the caller's unit of work decides.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;

namespace {

double quatroCasas(double v) { return std::round(v * 10000.0) / 10000.0; }

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = a.value(0, "SEQUENCIAL_ITEM_ENTRADA");
        const int parcelas = a.value(1, "NUMERO_PARCELAS").toInt();
        const double credito = quatroCasas(a.value(2, "VALOR_CREDITO").toDouble());
        double parcela = quatroCasas(a.value(3, "VALOR_PARCELA").toDouble());
        if (item.isNull() || parcelas <= 0 || credito <= 0)
            return QVariant();
        if (parcela <= 0)
            parcela = quatroCasas(credito / parcelas);
        s.exec(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :i"), {{QStringLiteral("i"), item.toDouble()}});
        double lancado = 0;
        for (int n = 1; n <= parcelas; ++n) {
            const double valor = n < parcelas ? parcela : quatroCasas(credito - lancado);
            lancado = quatroCasas(lancado + valor);
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) "
                                  "VALUES (NOVRA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP.NEXTVAL, :i, :n, :v)"),
                   {{QStringLiteral("i"), item.toDouble()}, {QStringLiteral("n"), n}, {QStringLiteral("v"), valor}});
        }
        return QVariant();
    });
    return true;
}();

}  // namespace
