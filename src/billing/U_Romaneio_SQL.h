#pragma once
// SQL texts and small helpers of the load-list detail form shared by its files.
#include <QString>
#include <functional>

class QObject;
class TDataSet;
class TQuery;
class TDatabase;

// The dataset is open and in edit or insert state.
bool EmEdicao(TDataSet *ds);
// Runs work in a transaction of its own, or inside the caller's when one is
// open; a failure rolls back what it started.
void NumaTransacao(TDatabase *db, const std::function<void()> &trabalho);

namespace romaneio_sql {

// The closing base quantity of an order item (alias `item`) of a product (alias
// `produto`): unit items of a product sold by the kilo by weight, other unit
// items by count, the rest by weight, each falling back to the ordered quantity
// while nothing is shipped.
QString baseFechamento(const QString &item, const QString &produto);
QString itensPedido();
QString gravaItemPedido();
QString totalItem();
QString itensSemLeitorOutr();

}  // namespace romaneio_sql
