// NOVRA_MAT.CALCULA_VALOR_UNITARIO (note, material, note discount, note products[, item]): the
// value of the given item after its share of the note's discount, by its value against the
// products; the caller divides it by that item's quantity. Two items of one material on a note
// are valued each by itself, or each would take the other's value into its unit value. Without
// the item, the note's items of the material together. Without products or discount the value
// as it stands.
//
// NOVRA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC (item, old discount share, old expenses
// share, new discount share, new expenses share): the item's cost-object lines follow the change
// of its value, (new expenses − old expenses) − (new discount − old discount), spread by their
// values with the cents left over on the line of the greatest id. An item without lines, or whose
// lines add up to nothing, keeps them as they are. Neither commits.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;
using routines::centavos;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.CALCULA_VALOR_UNITARIO"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA"), material = a.value(1, "P_CODIGO_MATERIAL");
        const double desconto = a.value(2, "P_DESCONTOS").toDouble(), produtos = a.value(3, "P_TOTAL_PRODUTOS").toDouble();
        const QVariant item = a.value(4, "P_SEQUENCIAL_ITEM_ENTRADA");
        const double valor =
            item.isNull() ? s.scalar(QStringLiteral("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM NOVRA_MAT.ITEM_ENTRADA "
                                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_MATERIAL = :m"),
                                     {{QStringLiteral("n"), nota}, {QStringLiteral("m"), material}})
                                .toDouble()
                          : s.scalar(QStringLiteral("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM NOVRA_MAT.ITEM_ENTRADA "
                                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_MATERIAL = :m AND SEQUENCIAL_ITEM_ENTRADA = :i"),
                                     {{QStringLiteral("n"), nota}, {QStringLiteral("m"), material}, {QStringLiteral("i"), item}})
                                .toDouble();
        if (produtos <= 0 || desconto <= 0)
            return valor;
        return centavos(valor - valor * desconto / produtos);
    });

    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = a.value(0, "P_SEQUENCIAL_ITEM_ENTRADA");
        const double descontoAntigo = a.value(1, "P_DESCONTO_ANTIGO").toDouble(), despesasAntigas = a.value(2, "P_DESPESAS_ANTIGAS").toDouble();
        const double descontoNovo = a.value(3, "P_DESCONTO_NOVO").toDouble(), despesasNovas = a.value(4, "P_DESPESAS_NOVAS").toDouble();
        const double variacao = centavos((despesasNovas - despesasAntigas) - (descontoNovo - descontoAntigo));
        if (variacao == 0)
            return QVariant();
        const db::ExecResult r = s.exec(QStringLiteral("SELECT O.ID_OBJETO_CUSTO_ITEM_ENTRADA, NVL(O.VALOR, 0)\n"
                                                       "  FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                                                       "  JOIN NOVRA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA\n"
                                                       "   AND I.CODIGO_MATERIAL = O.CODIGO_MATERIAL AND I.CODIGO_ALMOXARIFADO = O.CODIGO_ALMOXARIFADO\n"
                                                       " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :i\n"
                                                       " ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA"),
                                        {{QStringLiteral("i"), item}});
        double total = 0;
        for (const auto &l : r.result.rows)
            total += l[1].toDouble();
        if (r.result.rows.empty() || total == 0)
            return QVariant();
        double dado = 0;
        for (size_t k = 0; k < r.result.rows.size(); ++k) {
            const auto &l = r.result.rows[k];
            const double parte = k + 1 == r.result.rows.size() ? centavos(variacao - dado) : centavos(variacao * l[1].toDouble() / total);
            dado += parte;
            s.exec(QStringLiteral("UPDATE NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = :v WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :id"),
                   {{QStringLiteral("v"), centavos(l[1].toDouble() + parte)}, {QStringLiteral("id"), l[0]}});
        }
        return QVariant();
    });
    return true;
}();

}  // namespace
