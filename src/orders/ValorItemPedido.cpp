/*
 * Builds one SQL expression as text and runs nothing: each quantity branch is wrapped by the
 * rule's optional quantidade function, then the chosen branch is multiplied by VALOR_UNITARIO and
 * optionally rounded.
 */
#include "orders/ValorItemPedido.h"

namespace pedidos {

QString valorItemSql(const RegraValorItem &r)
{
    const QString &it = r.item, &pr = r.produto;
    auto q = [&](const QString &x) { return r.quantidade ? r.quantidade(x) : x; };
    const QString kg = QStringLiteral("NVL(%1.CODIGO_UNIDADE_PESO, %1.CODIGO_UNIDADE_MEDIDA) = 'KG'").arg(pr);
    const QString quantidade = QStringLiteral("NVL(%1.QUANTIDADE, 0)").arg(it);
    // Both weight texts land inside NVL, so each must be a valid SQL expression; a null weight
    // counts as 0. With QUANTIDADE 10, weight 2.5 and price 4, the quantity is 25 and the value
    // 100.
    auto unidadesPeso = [&](const QString &peso) { return QStringLiteral("%1 * NVL(%2, 0)").arg(quantidade, peso); };
    const QString expedido = QStringLiteral(
                                 "CASE WHEN %1.TIPO_UNIDADE_MEDIDA = 'U' AND %2 THEN %3\n"
                                 "     WHEN %1.TIPO_UNIDADE_MEDIDA = 'U' THEN %4\n"
                                 "     ELSE %5 END")
                                 .arg(it, kg, q(QStringLiteral("CASE WHEN NVL(%1.QUANTIDADE_PESO, 0) <> 0 THEN %1.QUANTIDADE_PESO ELSE %2 END").arg(it, unidadesPeso(r.pesoExpedido))),
                                 q(QStringLiteral("CASE WHEN NVL(%1.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN %1.QUANTIDADE_EXPEDIDO ELSE %2 END").arg(it, quantidade)),
                                 q(QStringLiteral("CASE WHEN NVL(%1.QUANTIDADE_PESO, 0) <> 0 THEN %1.QUANTIDADE_PESO ELSE %2 END").arg(it, quantidade)));
    const QString naoExpedido =
        QStringLiteral("CASE WHEN %1.TIPO_UNIDADE_MEDIDA = 'U' AND %2 THEN %3 ELSE %4 END").arg(it, kg, q(unidadesPeso(r.pesoMedio)), q(quantidade));
    // The outer NVL covers the whole product, because a null price would otherwise make it null.
    const QString valor = QStringLiteral("NVL(CASE WHEN NVL(%1.EXPEDIDO, 0) = 1 THEN %2\n ELSE %3 END * %1.VALOR_UNITARIO, 0)").arg(it, expedido, naoExpedido);
    return r.centavos ? QStringLiteral("ROUND(%1, 2)").arg(valor) : valor;
}

}  // namespace pedidos
