// Shipped boxes and CT-e orders:
// NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO (an order item's shipped
// count, net, gross and invoiced quantities from its boxes), ATUALIZA_CONSIST_ITEM_RECEPCAO (a box's
// reception consistency in the order it belongs to), NOVRA_VEN.
// PESO_BRUTO_PRODUTO (a net weight plus the packaging of the boxes and pieces)
// and NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE (a CT-e order's value less what
// its CT-e consumed).
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;

namespace {

// Initialising this constant calls the lambda on the spot, so the four routines enter the registry
// during static initialisation and their bodies run later, when called by name. None of them
// issues a commit, so keeping or undoing the writes stays with whoever holds the session.
const bool registered = [] {
    // Totals are summed again from the box rows on each call, never added to the stored ones, so
    // repeating the call gives the same result. Two boxes weighing 10.5 and 12, with packaging 0.5
    // and null, give net 22.5 and gross 23. With quantities 6 and null the shipped count is 6 for
    // form 'L' and 2 for any other form. A box without a matching product also counts as one,
    // thanks to the LEFT JOIN.
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b{{QStringLiteral("i"), a.value(0)}};
        const QVariant caixas = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :i"), b);
        if (caixas.toInt() == 0)
            return QVariant();  // an item without boxes keeps what was typed for
                                // it
        // A product moved by quantity counts each box's quantity; any other,
        // one per box.
        s.exec(
            QStringLiteral(
                "UPDATE NOVRA_VEN.ITEM_PEDIDO SET\n"
                "  QUANTIDADE_PESO = (SELECT NVL(SUM(L.PESO), 0) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = :i),\n"
                "  QUANTIDADE_PESO_BRUTO = (SELECT NVL(SUM(NVL(L.PESO, 0) + NVL(L.PESO_EMBALAGEM, 0)), 0) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                "                            WHERE L.SEQUENCIAL_ITEM_PEDIDO = :i),\n"
                "  QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(CASE WHEN P.FORMA_MOVIMENTACAO = 'L' THEN NVL(L.QUANTIDADE, 0) ELSE 1 END), 0)\n"
                "                          FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L LEFT JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
                "                         WHERE L.SEQUENCIAL_ITEM_PEDIDO = :i),\n"
                "  EXPEDIDO = 1\n"
                " WHERE SEQUENCIAL_ITEM_PEDIDO = :i"),
            b);
        // This needs its own statement: within one UPDATE, Oracle reads the right-hand columns as
        // they were before the change, so a joint SET would copy the previous shipped count.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = QUANTIDADE_EXPEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :i"), b);
        return QVariant();
    });
    // A box's reception consistency follows the order it now belongs to: an order whose category
    // generates consistency expects the box back once.
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b{{QStringLiteral("l"), a.value(0)}};
        // The category is LEFT JOINed and its flag defaults to 0, so an order without a category
        // ends quietly below instead of being reported as a box not found. The item and order
        // joins are inner: a box lacking either returns no row.
        const db::ExecResult caixa = s.exec(QStringLiteral("SELECT I.SEQUENCIAL_PEDIDO, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO, L.PESO,\n"
                                                           "       NVL(C.GERA_CONSISTENCIA_ENTRADA, 0)\n"
                                                           "  FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                                           "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                                           "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                                           "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                                           " WHERE L.ID_ITEM_PEDIDO_LOTE = :l"),
                                            b);
        if (caixa.result.rows.empty())
            raiseApplicationError(20001, QStringLiteral("Caixa %1 não encontrada em pedido algum.").arg(a.value(0).toString()));
        const auto &r = caixa.result.rows[0];
        if (r[4].toInt() != 1)
            return QVariant();
        const QVariantMap c{{QStringLiteral("p"), r[0]}, {QStringLiteral("n"), r[1]}};
        // The key is order plus box number, not the box's row id. A repeated call therefore adds
        // nothing, and it also leaves the weight and product already recorded unchanged.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = :p AND NUMERO_CAIXA = :n"), c).toInt() > 0)
            return QVariant();
        // The sequence number is drawn only here, after the early returns, so skipped calls use
        // none.
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA,\n"
                              "  SEQUENCIAL_PRODUTO, PESO) VALUES (:id, :p, :n, :pr, :peso)"),
               {{QStringLiteral("id"), s.nextVal(QStringLiteral("NOVRA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO"))},
                {QStringLiteral("p"), r[0]},
                {QStringLiteral("n"), r[1]},
                {QStringLiteral("pr"), r[2]},
                {QStringLiteral("peso"), r[3]}});
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA_VEN.PESO_BRUTO_PRODUTO"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b{{QStringLiteral("p"), a.value(0)}};
        // MAX without GROUP BY always yields one row, so a product with no packaging gives 0.
        const double embalagem =
            s.scalar(
                 QStringLiteral(
                     "SELECT NVL(MAX(E.PESO), 0) FROM NOVRA_VEN.PRODUTO P JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = P.SEQUENCIAL_EMBALAGEM WHERE P.SEQUENCIAL_PRODUTO = :p"),
                 b)
                .toDouble();
        // Weight per individual package times their number, plus the production tare: 0.02 * 10 +
        // 0.3 = 0.5.
        const double individual =
            s.scalar(
                 QStringLiteral(
                     "SELECT NVL(MAX(NVL(EMBALAGEM_INDIVIDUAL, 0) * NVL(QUANTIDADE_EMBALAGEM, 0) + NVL(TARA_PRODUCAO, 0)), 0) FROM NOVRA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :p"),
                 b)
                .toDouble();
        const double peso = a.value(1).toDouble(), pecas = a.value(2).toDouble(), caixas = a.value(3).toDouble();
        // Each box adds its packaging and the individual part, each piece the individual part
        // alone, rounded to three decimals. Net 100, 2 boxes, 4 pieces, packaging 1.5 and
        // individual 0.5 give 100 + 2 * 2 + 4 * 0.5 = 106.
        return std::round((peso + caixas * (embalagem + individual) + pecas * individual) * 1000.0) / 1000.0;
    });
    // An order with a null value returns 0 before consumption is summed. In that sum a null status
    // becomes a blank, since NULL <> 'C' is not true in SQL and would drop the row.
    registerFunction(QStringLiteral("NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap b{{QStringLiteral("id"), a.value(0)}};
        const QVariant valor = s.scalar(QStringLiteral("SELECT VALOR_PEDIDO FROM NOVRA_FIS.CTE_PEDIDO WHERE ID_CTE_PEDIDO = :id"), b);
        if (valor.isNull())
            return 0.0;
        // Cancelled CT-e give their share back.
        const double usado =
            s.scalar(
                 QStringLiteral(
                     "SELECT NVL(SUM(NVL(VALOR_TOTAL, 0)), 0) FROM NOVRA_FIS.CONHECIMENTO_TRANSPORTE WHERE ID_CTE_PEDIDO = :id AND NVL(SITUACAO, ' ') <> 'C'"),
                 b)
                .toDouble();
        // The balance is not held at zero: 500 ordered and 620 consumed give -120.
        return std::round((valor.toDouble() - usado) * 100.0) / 100.0;
    });
    return true;
}();

}  // namespace
