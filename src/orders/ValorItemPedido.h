#pragma once
// The value of an order item as every order screen values it, in SQL: the unit price times the
// billable quantity. A shipped item bills what was shipped: a unit item of a product weighed in
// "KG" its shipped weight (else its units times the average weight), another unit item its
// shipped units (else its units), a weight item its shipped weight (else its quantity). An item
// not shipped bills its units times the average weight (unit items of a "KG" product) or its
// quantity. Each screen says which weight per unit it takes for shipped and for unshipped items,
// whether quantities are rounded first and whether the value is taken to cents.
#include <QString>

#include <functional>

namespace pedidos {

struct RegraValorItem {
    QString item = QStringLiteral("IT");     // alias of NOVRA_VEN.ITEM_PEDIDO
    QString produto = QStringLiteral("PR");  // alias of NOVRA_VEN.PRODUTO
    QString pesoExpedido;                    // SQL of the weight of a shipped unit without shipped weight
    QString pesoMedio;                       // SQL of the weight of an unshipped unit
    std::function<QString(const QString &)> quantidade;  // applied to every quantity (none: as stored)
    bool centavos = true;                                 // the value rounded to 2 decimals
};

// The item's value; 0 for an item without price.
QString valorItemSql(const RegraValorItem &regra);

}  // namespace pedidos
