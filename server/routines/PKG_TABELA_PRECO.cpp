// NOVRA_VEN.PKG_TABELA_PRECO: the prices of a product in a price table for an order, one function
// per price (PRECO_MINIMO, PRECO_TABELA, PRECO_LIBERADO, PRECO_PROMOCAO, PRECO_ACORDO), each with
// the same arguments: table, product, company, client, payment condition, date, then the line,
// region, agent, species, section, weight, expected quantity, item and FIFO campaign, which these
// rules do not use. A price that does not apply is 0.
//   table and minimum: the product's row in the table (for a "CO" table, the condition's row;
//     otherwise a row without condition first);
//   promotional: the row's promotional price while the date is inside its promotion;
//   released: the client's release of the product (the company's or any company's) in force on
//     the date, the latest begun first (LiberacaoPreco.h);
//   agreement: the client's agreement for the product in force on the date.
// PPL_TABELA_PRECO gives all of them in one row (a table function), with what the item rules of an
// order need besides: whether the product sells under the table, the FIFO campaign's price, the
// floor (the row's minimum, else the table price, lowered by a release), the ceiling, and the base
// table's price. A promotion in force is the table price. VALOR_UNITARIO_TABELA is the row's price.
#include "LiberacaoPreco.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <algorithm>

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

QVariant precoPromocao(Session &s, Args &a)
{
    return linhaTabela(s, a,
                       QStringLiteral("CASE WHEN (IP.DATA_INICIO_PROMOCAO IS NULL OR TRUNC(IP.DATA_INICIO_PROMOCAO) <= TRUNC(NVL(:d, SYSDATE)))\n"
                                      "       AND (IP.DATA_FIM_PROMOCAO IS NULL OR TRUNC(IP.DATA_FIM_PROMOCAO) >= TRUNC(NVL(:d, SYSDATE)))\n"
                                      "      THEN NVL(IP.PRECO_PROMOCAO, 0) ELSE 0 END"));
}

QVariant precoLiberado(Session &s, Args &a, const QString &coluna = QStringLiteral("L.PRECO_LIBERADO"))
{
    return valorOuZero(s.scalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.LIBERACAO_PRECO L\n"
                                               " WHERE L.CODIGO_CLIENTE = :c AND L.SEQUENCIAL_PRODUTO = :p AND (L.CODIGO_EMPRESA IS NULL OR L.CODIGO_EMPRESA = :e)\n"
                                               "   AND %2\n"
                                               " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC")
                                    .arg(coluna, routines::liberacaoVigente(QStringLiteral("L"), QStringLiteral(":d"))),
                                binds(a)));
}

QVariant precoAcordo(Session &s, Args &a)
{
    return valorOuZero(s.scalar(QStringLiteral("SELECT A.PRECO FROM NOVRA_VEN.ACORDO_COMERCIAL_PRECO A\n"
                                               " WHERE A.CODIGO_CLIENTE = :c AND A.SEQUENCIAL_PRODUTO = :p\n"
                                               "   AND (A.DATA_INICIAL IS NULL OR TRUNC(A.DATA_INICIAL) <= TRUNC(NVL(:d, SYSDATE)))\n"
                                               "   AND (A.DATA_FINAL IS NULL OR TRUNC(A.DATA_FINAL) >= TRUNC(NVL(:d, SYSDATE)))\n"
                                               " ORDER BY A.DATA_INICIAL DESC"),
                                binds(a)));
}

// The greatest NUMBER(15,4): a product without a ceiling of its own.
constexpr double kSemTeto = 99999999999.9999;

QVariant linhaPpl(Session &s, Args &a)
{
    const QVariantMap b = binds(a);
    const bool vende = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PRECO IP JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = IP.SEQUENCIAL_TABELA_PRECO\n"
                                               " WHERE IP.SEQUENCIAL_TABELA_PRECO = :t AND IP.SEQUENCIAL_PRODUTO = :p\n"
                                               "   AND (NVL(T.TIPO_PRECO, ' ') <> 'CO' OR IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :cp)\n"
                                               "   AND NVL(T.CANCELADO, 0) = 0"),
                               b)
                          .toInt() > 0;
    const double tabelaLinha = linhaTabela(s, a, QStringLiteral("NVL(IP.VALOR_UNITARIO, 0)")).toDouble();
    const double promocao = precoPromocao(s, a).toDouble();
    const double tabela = promocao > 0 ? promocao : tabelaLinha;
    const double minimoLinha = linhaTabela(s, a, QStringLiteral("NVL(IP.PRECO_MINIMO, 0)")).toDouble();
    const double liberado = precoLiberado(s, a).toDouble();
    const double pesoLiberado = precoLiberado(s, a, QStringLiteral("NVL(L.PESO_MINIMO_LIBERACAO, 0)")).toDouble();
    const double acordo = precoAcordo(s, a).toDouble();
    const double minimoTabela = minimoLinha > 0 ? minimoLinha : tabela;
    // A release lowers the floor; it never raises it.
    const double minimo = liberado > 0 ? std::min(liberado, minimoTabela) : minimoTabela;
    const QVariant teto = s.scalar(QStringLiteral("SELECT MAX(IP.PRECO_MAXIMO) FROM NOVRA_VEN.ITEM_PRECO IP WHERE IP.SEQUENCIAL_TABELA_PRECO = :t AND IP.SEQUENCIAL_PRODUTO = :p"), b);
    const double maximo = teto.isNull() || teto.toDouble() <= 0 ? kSemTeto : teto.toDouble();
    double fifo = 0;
    if (a.value(14).toDouble() > 0)
        fifo = valorOuZero(s.scalar(QStringLiteral("SELECT MAX(CP.PRECO) FROM NOVRA_VEN.CAMPANHA_FIFO_PRODUTO CP JOIN NOVRA_VEN.CAMPANHA_FIFO C ON C.ID_CAMPANHA_FIFO = CP.ID_CAMPANHA_FIFO\n"
                                                   " WHERE CP.ID_CAMPANHA_FIFO = :f AND CP.SEQUENCIAL_PRODUTO = :p\n"
                                                   "   AND (C.DATA_VIGENCIA_INICIAL IS NULL OR TRUNC(C.DATA_VIGENCIA_INICIAL) <= TRUNC(NVL(:d, SYSDATE)))\n"
                                                   "   AND (C.DATA_VIGENCIA_FINAL IS NULL OR TRUNC(C.DATA_VIGENCIA_FINAL) >= TRUNC(NVL(:d, SYSDATE)))"),
                                    {{QStringLiteral("f"), a.value(14)}, {QStringLiteral("p"), a.value(1)}, {QStringLiteral("d"), a.value(5)}}))
                   .toDouble();
    // The base table the table is priced over, and the product's price there.
    const db::ExecResult base = s.exec(QStringLiteral("SELECT B.SEQUENCIAL_TABELA_PRECO, B.NUMERO_TABELA,\n"
                                                      "       (SELECT MAX(IP.SEQUENCIAL_PRODUTO) FROM NOVRA_VEN.ITEM_PRECO IP WHERE IP.SEQUENCIAL_TABELA_PRECO = B.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_PRODUTO = :p),\n"
                                                      "       (SELECT MAX(IP.VALOR_UNITARIO) FROM NOVRA_VEN.ITEM_PRECO IP WHERE IP.SEQUENCIAL_TABELA_PRECO = B.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_PRODUTO = :p)\n"
                                                      "  FROM NOVRA_VEN.TABELA_PRECO T JOIN NOVRA_VEN.TABELA_PRECO B ON B.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO_BASE\n"
                                                      " WHERE T.SEQUENCIAL_TABELA_PRECO = :t"),
                                       b);
    QVariant tabelaBase = 0, numeroBase = 0, produtoBase, precoBase = 0.0;
    if (!base.result.rows.empty()) {
        const auto &r = base.result.rows[0];
        tabelaBase = r[0];
        numeroBase = r[1];
        produtoBase = r[2];
        precoBase = valorOuZero(r[3]);
    }
    return QVariantList{QVariant(QVariantList{vende ? 1 : 0, fifo, tabela, promocao, liberado, acordo, minimo, minimoTabela, maximo, pesoLiberado,
                                              tabelaBase, produtoBase, numeroBase, precoBase})};
}

const bool registered = [] {
    const QString pacote = QStringLiteral("NOVRA_VEN.PKG_TABELA_PRECO.");
    registerFunction(pacote + QStringLiteral("PRECO_TABELA"),
                     [](Session &s, Args &a) -> QVariant { return linhaTabela(s, a, QStringLiteral("NVL(IP.VALOR_UNITARIO, 0)")); });
    registerFunction(pacote + QStringLiteral("PRECO_MINIMO"),
                     [](Session &s, Args &a) -> QVariant { return linhaTabela(s, a, QStringLiteral("NVL(IP.PRECO_MINIMO, 0)")); });
    registerFunction(pacote + QStringLiteral("PRECO_PROMOCAO"), [](Session &s, Args &a) -> QVariant { return precoPromocao(s, a); });
    registerFunction(pacote + QStringLiteral("PRECO_LIBERADO"), [](Session &s, Args &a) -> QVariant { return precoLiberado(s, a); });
    registerFunction(pacote + QStringLiteral("PRECO_ACORDO"), [](Session &s, Args &a) -> QVariant { return precoAcordo(s, a); });
    registerTableFunction(pacote + QStringLiteral("PPL_TABELA_PRECO"),
                          {QStringLiteral("VENDA_LIBERADA"), QStringLiteral("PRECO_FIFO"), QStringLiteral("PRECO_TABELA"), QStringLiteral("PRECO_PROMOCAO"),
                           QStringLiteral("PRECO_LIBERADO"), QStringLiteral("PRECO_ACORDO"), QStringLiteral("PRECO_MINIMO"), QStringLiteral("PRECO_MINIMO_TABELA"),
                           QStringLiteral("PRECO_MAXIMO"), QStringLiteral("PESO_MINIMO_NEGOCIADO"), QStringLiteral("TABELA_PRECO_BASE"),
                           QStringLiteral("SEQUENCIAL_PRODUTO_BASE"), QStringLiteral("NUMERO_TABELA_BASE"), QStringLiteral("PRECO_BASE")},
                          linhaPpl);
    // (table, product, line, condition, client, region): the row's own price for the condition.
    registerFunction(pacote + QStringLiteral("VALOR_UNITARIO_TABELA"), [](Session &s, Args &a) -> QVariant {
        Args r;
        for (int i : {0, 1})
            r.items.push_back(Arg{QString(), a.value(i), QString()});
        r.items.push_back(Arg{});
        r.items.push_back(Arg{QString(), a.value(4), QString()});
        r.items.push_back(Arg{QString(), a.value(3), QString()});
        return linhaTabela(s, r, QStringLiteral("NVL(IP.VALOR_UNITARIO, 0)"));
    });
    return true;
}();

}  // namespace
