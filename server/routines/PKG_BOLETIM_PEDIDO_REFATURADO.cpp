// NOVRA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO (bulletin, product, re-billing
// order to leave out or 0, destination client or null; out quantity, weight, gross weight): what
// is still to be re-billed of a product of a bulletin: the bulletin's lines of the product for the
// destination (or without one), less what the bulletin's re-billing orders already carry of it;
// never below 0.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <algorithm>

using namespace oracle;

namespace {

// The initializer runs while the program's static objects are set up, so the procedure is
// registered without being called from anywhere. The bool exists just to trigger it.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO"), [](Session &s, Args &a) -> QVariant {
        // One set of binds serves both queries. A null client narrows the first to bulletin lines
        // without a destination, while in the second it lifts the client condition, so the orders
        // of every client count.
        const QVariantMap b{{QStringLiteral("b"), a.value(0)}, {QStringLiteral("p"), a.value(1)}, {QStringLiteral("o"), a.value(2)}, {QStringLiteral("c"), a.value(3)}};
        const db::ExecResult boletim = s.exec(QStringLiteral("SELECT NVL(SUM(BI.QUANTIDADE), 0), NVL(SUM(BI.PESO), 0) FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI\n"
                                                             " WHERE BI.ID_BOLETIM_OCORRENCIA = :b AND BI.SEQUENCIAL_PRODUTO = :p\n"
                                                             "   AND (BI.CLIENTE_DESTINO_REFATURAMENTO IS NULL OR BI.CLIENTE_DESTINO_REFATURAMENTO = :c)"),
                                              b);
        // Items measured in 'P' keep the weight in QUANTIDADE and the count in
        // QUANTIDADE_EXPEDIDO, the other items keep the count in QUANTIDADE and the weight in
        // QUANTIDADE_PESO, hence the swapped CASE branches. NVL(:o, 0) matters because a
        // comparison with Null would drop every row.
        const db::ExecResult feito = s.exec(QStringLiteral("SELECT NVL(SUM(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(IT.QUANTIDADE_EXPEDIDO, 0) ELSE NVL(IT.QUANTIDADE, 0) END), 0),\n"
                                                           "       NVL(SUM(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(IT.QUANTIDADE, 0) ELSE NVL(IT.QUANTIDADE_PESO, 0) END), 0)\n"
                                                           "  FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO R\n"
                                                           "  JOIN NOVRA_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
                                                           "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
                                                           " WHERE R.ID_BOLETIM_OCORRENCIA_DEV = :b AND IT.SEQUENCIAL_PRODUTO = :p AND R.SEQUENCIAL_PEDIDO <> NVL(:o, 0)\n"
                                                           "   AND (:c IS NULL OR P.CODIGO_CLIENTE = :c)"),
                                            b);
        auto valor = [](const db::ExecResult &r, int i) { return r.result.rows.empty() ? 0.0 : r.result.rows[0][size_t(i)].toDouble(); };
        // Quantity and weight are floored separately. With 10 pieces and 25 kg in the bulletin and
        // 4 pieces and 12.5 kg already in orders, 6 and 12.5 remain; with 12 pieces in orders the
        // quantity is 0, not -2.
        const double quantidade = std::max(0.0, valor(boletim, 0) - valor(feito, 0));
        const double peso = std::max(0.0, valor(boletim, 1) - valor(feito, 1));
        // The gross weight comes from the remaining figures, so it must be asked for after the
        // subtraction.
        const double bruto = s.scalar(QStringLiteral("SELECT NOVRA_VEN.PESO_BRUTO_PRODUTO(:p, :peso, 0, :q) FROM DUAL"),
                                      {{QStringLiteral("p"), a.value(1)}, {QStringLiteral("peso"), peso}, {QStringLiteral("q"), quantidade}})
                                 .toDouble();
        // Positions 4 to 6 follow the four inputs, 0 to 3.
        a.setOut(4, quantidade, "P_QUANTIDADE_REFATURAR");
        a.setOut(5, peso, "P_PESO_REFATURAR");
        a.setOut(6, bruto, "P_QTDE_PESO_BRUTO_REFATURA");
        return QVariant();
    });
    return true;
}();

}  // namespace
