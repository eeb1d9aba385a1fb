// NOVRA_VEN.PKG_TABELA_PRECO: the prices of a product in a price table for an order, one function
// per price (PRECO_MINIMO, PRECO_TABELA, PRECO_LIBERADO, PRECO_PROMOCAO, PRECO_ACORDO), each with
// the same arguments: table, product, company, client, payment condition, date, then the line,
// region, agent, species, section, weight, expected quantity, item and FIFO campaign, which these
// rules do not use. A price that does not apply is 0.
//   table and minimum: the product's row in the table (for a "CO" table, the condition's row;
//     otherwise a row without condition first);
//   promotional: the row's promotional price while the date is inside its promotion;
//   released: the latest release of the client, company and product up to the date;
//   agreement: the client's agreement for the product in force on the date.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

QVariantMap binds(Args &a)
{
    return {{QStringLiteral("t"), a.value(0)}, {QStringLiteral("p"), a.value(1)}, {QStringLiteral("e"), a.value(2)},
            {QStringLiteral("c"), a.value(3)}, {QStringLiteral("cp"), a.value(4)}, {QStringLiteral("d"), a.value(5)}};
}

QVariant linhaTabela(Session &s, Args &a, const QString &expressao)
{
    const QVariant v = s.scalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ITEM_PRECO IP JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = IP.SEQUENCIAL_TABELA_PRECO\n"
                                               " WHERE IP.SEQUENCIAL_TABELA_PRECO = :t AND IP.SEQUENCIAL_PRODUTO = :p\n"
                                               "   AND (NVL(T.TIPO_PRECO, ' ') <> 'CO' OR IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :cp)\n"
                                               " ORDER BY CASE WHEN IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :cp THEN 0\n"
                                               "               WHEN IP.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL THEN 1 ELSE 2 END")
                                    .arg(expressao),
                                binds(a));
    return v.isNull() ? QVariant(0.0) : QVariant(v.toDouble());
}

QVariant valorOuZero(const QVariant &v) { return v.isNull() ? QVariant(0.0) : QVariant(v.toDouble()); }

const bool registered = [] {
    const QString pacote = QStringLiteral("NOVRA_VEN.PKG_TABELA_PRECO.");
    registerFunction(pacote + QStringLiteral("PRECO_TABELA"),
                     [](Session &s, Args &a) -> QVariant { return linhaTabela(s, a, QStringLiteral("NVL(IP.VALOR_UNITARIO, 0)")); });
    registerFunction(pacote + QStringLiteral("PRECO_MINIMO"),
                     [](Session &s, Args &a) -> QVariant { return linhaTabela(s, a, QStringLiteral("NVL(IP.PRECO_MINIMO, 0)")); });
    registerFunction(pacote + QStringLiteral("PRECO_PROMOCAO"), [](Session &s, Args &a) -> QVariant {
        return linhaTabela(s, a,
                           QStringLiteral("CASE WHEN (IP.DATA_INICIO_PROMOCAO IS NULL OR TRUNC(IP.DATA_INICIO_PROMOCAO) <= TRUNC(NVL(:d, SYSDATE)))\n"
                                          "       AND (IP.DATA_FIM_PROMOCAO IS NULL OR TRUNC(IP.DATA_FIM_PROMOCAO) >= TRUNC(NVL(:d, SYSDATE)))\n"
                                          "      THEN NVL(IP.PRECO_PROMOCAO, 0) ELSE 0 END"));
    });
    registerFunction(pacote + QStringLiteral("PRECO_LIBERADO"), [](Session &s, Args &a) -> QVariant {
        return valorOuZero(s.scalar(QStringLiteral("SELECT L.PRECO_LIBERADO FROM NOVRA_VEN.LIBERACAO_PRECO L\n"
                                                   " WHERE L.CODIGO_CLIENTE = :c AND L.SEQUENCIAL_PRODUTO = :p AND (L.CODIGO_EMPRESA IS NULL OR L.CODIGO_EMPRESA = :e)\n"
                                                   "   AND (L.DATA IS NULL OR TRUNC(L.DATA) <= TRUNC(NVL(:d, SYSDATE)))\n"
                                                   " ORDER BY L.DATA DESC, L.ID_LIBERACAO_PRECO DESC"),
                                    binds(a)));
    });
    registerFunction(pacote + QStringLiteral("PRECO_ACORDO"), [](Session &s, Args &a) -> QVariant {
        return valorOuZero(s.scalar(QStringLiteral("SELECT A.PRECO FROM NOVRA_VEN.ACORDO_COMERCIAL_PRECO A\n"
                                                   " WHERE A.CODIGO_CLIENTE = :c AND A.SEQUENCIAL_PRODUTO = :p\n"
                                                   "   AND (A.DATA_INICIAL IS NULL OR TRUNC(A.DATA_INICIAL) <= TRUNC(NVL(:d, SYSDATE)))\n"
                                                   "   AND (A.DATA_FINAL IS NULL OR TRUNC(A.DATA_FINAL) >= TRUNC(NVL(:d, SYSDATE)))\n"
                                                   " ORDER BY A.DATA_INICIAL DESC"),
                                    binds(a)));
    });
    return true;
}();

}  // namespace
