// NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA (note[, order year, order number]): the items of a
// note from the purchase orders it delivers (or from the one order given), each order item's
// approved quantity still to be received at its unit price, with its discount in the share of that
// quantity, into the warehouse of the item's purchase request or else the company's default one; a
// service of the order (material of TIPO_MATERIAL 'S') comes in as an item the same way.
// Without an order a note that already has items gets none; with one, the order items the note
// already received are left out, so a second order adds its own and a repeated call never doubles
// them. It does not commit: the caller's unit of work decides.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;
using routines::centavos;

namespace {

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA");
        const QVariantMap chave{{QStringLiteral("n"), nota}};
        QVariantMap b = chave;
        QString daOrdem;
        const QVariant ano = a.value(1, "P_ANO_ORDEM_COMPRA"), ordem = a.value(2, "P_NUMERO_ORDEM_COMPRA");
        if (!ano.isNull() && !ordem.isNull()) {
            daOrdem = QStringLiteral("   AND E.ANO_ORDEM_COMPRA = :ano AND E.NUMERO_ORDEM_COMPRA = :ordem\n"
                                     "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.ITEM_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = :n\n"
                                     "                     AND X.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA)\n");
            b.insert(QStringLiteral("ano"), ano);
            b.insert(QStringLiteral("ordem"), ordem);
        } else if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"), chave).toInt() > 0) {
            return QVariant();
        }
        const db::ExecResult r = s.exec(
            QStringLiteral("SELECT I.CODIGO_MATERIAL, I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0), NVL(I.VALOR_UNITARIO, 0), M.CODIGO_UNIDADE_MEDIDA,\n"
                           "       I.ID_ITEM_COMPRA, NVL(I.DESCONTO_VALOR, 0), I.QUANTIDADE,\n"
                           "       NVL((SELECT MAX(SC.CODIGO_ALMOXARIFADO) FROM NOVRA_MAT.SOLICITACAO_COMPRA SC WHERE SC.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA),\n"
                           "           (SELECT MAX(P.ALMOXARIFADO_PADRAO) FROM NOVRA_VEN.PARAMETROS P JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                           "             WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n))\n"
                           "  FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                           "  JOIN NOVRA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
                           "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                           " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :n\n")
                + daOrdem
                + QStringLiteral("   AND NVL(I.APROVADO, 0) = 1 AND I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0) > 0\n"
                           " ORDER BY E.ANO_ORDEM_COMPRA, E.NUMERO_ORDEM_COMPRA, I.ID_ITEM_COMPRA"),
            b);
        for (const auto &l : r.result.rows) {
            const double quantidade = l[1].toDouble(), unitario = l[2].toDouble(), pedida = l[6].toDouble();
            // The order item's discount in the share of what is still to be received.
            const double desconto = pedida > 0 ? centavos(l[5].toDouble() * quantidade / pedida) : 0.0;
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, "
                                  "QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, ID_ITEM_COMPRA, VALOR_DESCONTO_ITEM, CODIGO_ALMOXARIFADO) "
                                  "VALUES (NOVRA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :n, :m, :q, :q, :u, :t, :un, :ic, :d, :al)"),
                   {{QStringLiteral("n"), nota}, {QStringLiteral("m"), l[0]}, {QStringLiteral("q"), quantidade}, {QStringLiteral("u"), unitario},
                    {QStringLiteral("t"), centavos(quantidade * unitario)}, {QStringLiteral("un"), l[3]}, {QStringLiteral("ic"), l[4]},
                    {QStringLiteral("d"), desconto}, {QStringLiteral("al"), l[7]}});
        }
        return QVariant();
    });
    return true;
}();

}  // namespace
