// Credit routines of a client: NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO (the
// client's credit limit), VALOR_DEBITO (the sum of its open receivable titles),
// PEDIDOS_PENDENTES (the value of its orders not yet billed nor cancelled, each
// item by its shipped quantities once shipped, else as ordered), and
// NOVRA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE, which writes a new row of the
// replicated limit history from those three figures, marked as up to date.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;

namespace {

// Rounds to cents, halves away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. It also clears
// the tiny residue that adding doubles leaves, as in 0.1 + 0.2.
double arredonda(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// MAX makes the query return one row even for an unknown client, so both a missing client and an
// empty limit give 0.
double limite(Session &s, const QVariant &cliente)
{
    return s
        .scalar(QStringLiteral("SELECT NVL(MAX(LIMITE_CREDITO), 0) FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c"),
                {{QStringLiteral("c"), cliente}})
        .toDouble();
}

// A title counts with its full VALOR as long as it has no settlement date; a client without such
// titles gives 0.
double debito(Session &s, const QVariant &cliente)
{
    return arredonda(
        s.scalar(QStringLiteral(
                     "SELECT NVL(SUM(NVL(T.VALOR, 0)), 0) FROM NOVRA_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = :c AND T.DATA_BAIXA IS NULL"),
                 {{QStringLiteral("c"), cliente}})
            .toDouble());
}

// Builds the value of one item as an SQL expression, quantity times unit price, and sums it over
// the client's open orders. For an item sold by unit of a product kept in KG the quantity is a
// weight: 10 units of 2.5 kg at 4.00 are worth 100.00 before shipping, and 99.20 once shipped with
// 24.8 kg. A shipped item with no shipped figure falls back to the ordered one.
double pendentes(Session &s, const QVariant &cliente)
{
    // A shipped item counts by what was shipped; one still to ship by what was
    // ordered.
    const QString valor = QStringLiteral(
        "CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN\n"
        "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG'\n"
        "              THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) ELSE I.QUANTIDADE_PESO END\n"
        "            WHEN I.TIPO_UNIDADE_MEDIDA = 'U'\n"
        "              THEN CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN NVL(I.QUANTIDADE, 0) ELSE I.QUANTIDADE_EXPEDIDO END\n"
        "            ELSE CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN NVL(I.QUANTIDADE, 0) ELSE I.QUANTIDADE_PESO END END\n"
        "     ELSE CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG'\n"
        "                 THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) ELSE NVL(I.QUANTIDADE, 0) END END\n"
        "   * NVL(I.VALOR_UNITARIO, 0)");
    // Each item is rounded before the sum, so two items of 1.004 add up to 2.00, not 2.01. NVL on
    // SITUACAO keeps orders with an empty situation, which NOT IN would otherwise drop.
    return arredonda(s.scalar(QStringLiteral("SELECT NVL(SUM(ROUND(%1, 2)), 0) FROM NOVRA_VEN.PEDIDO P\n"
                                             "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                             "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                             " WHERE P.CODIGO_CLIENTE = :c AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'F')\n"
                                             "   AND P.DATA_FATURAMENTO IS NULL")
                                  .arg(valor),
                              {{QStringLiteral("c"), cliente}})
                         .toDouble());
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_CLIENTE.LIMITE_CREDITO"), [](Session &s, Args &a) -> QVariant { return limite(s, a.value(0)); });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_CLIENTE.VALOR_DEBITO"), [](Session &s, Args &a) -> QVariant { return debito(s, a.value(0)); });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES"),
                     [](Session &s, Args &a) -> QVariant { return pendentes(s, a.value(0)); });
    // The out flag sits at position 1, between the client and the company.
    registerProcedure(QStringLiteral("NOVRA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"), [](Session &s, Args &a) -> QVariant {
        const QVariant cliente = a.value(0, "P_CODIGO_CLIENTE");
        const QVariant empresa = a.value(2, "P_EMPRESA_LOCAL");
        const QVariant existe =
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c"), {{QStringLiteral("c"), cliente}});
        // The three helpers return 0 for an unknown client, so without this exit a history row
        // full of zeros would be inserted for it.
        if (existe.toInt() == 0) {
            a.setOut(1, 0, "P_ATUALIZOU");
            return QVariant();
        }
        // These are the same helpers behind the three registered functions, so the history row
        // agrees with what those return.
        const double credito = limite(s, cliente), financeiro = debito(s, cliente), pedidos = pendentes(s, cliente);
        // With a limit of 1000, titles of 300 and orders of 250.50, the total debt is 550.50 and
        // 449.50 is available. The available value is not floored: a limit of 500 would store
        // -50.50.
        s.exec(
            QStringLiteral(
                "INSERT INTO NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, CODIGO_EMPRESA, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_FINANCEIRO, VALOR_DEBITO_PEDIDOS_PENDENTES, VALOR_DEBITO_TOTAL, VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) VALUES (NOVRA_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL, :c, :e, SYSDATE, :cr, :fi, :pe, :dt, :di, ' ', 1)"),
            {{QStringLiteral("c"), cliente},
             {QStringLiteral("e"), empresa},
             {QStringLiteral("cr"), credito},
             {QStringLiteral("fi"), financeiro},
             {QStringLiteral("pe"), pedidos},
             {QStringLiteral("dt"), arredonda(financeiro + pedidos)},
             {QStringLiteral("di"), arredonda(credito - financeiro - pedidos)}});
        // Set after the INSERT, so 1 is reported once the row has been written.
        a.setOut(1, 1, "P_ATUALIZOU");
        return QVariant();
    });
    return true;
}();

}  // namespace
