// NOVRA_VEN.PKG_DEVOLUCAO_PEDIDO: the record of a return of goods.
//   INCLUI_DEVOLUCAO (order, invoice, reason, kind, abatement order, out id): records the return
//     of an order and gives its key;
//   ATUALIZA_PEDIDO (return, order, reason, product, kind, discount, quantity, abatement order):
//     the returned quantity and the discount of one product go onto the returned order's item, with
//     the reason and the kind of the return, and into the return's items.
//   RELACIONA_INSTRUCAO (return, stored instruction): records that the return made the
//     collection instruction (NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO), once.
// All three refuse (ORA-20001) what they cannot attach to rows that exist.
// NOVRA_MAT.COMPOSICAO_VIRTUAL (material code): 1 when the material is a kit of virtual composition.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// Turns both null and 0 into null, so a caller that sends 0 for "none" leaves the optional key
// column NULL; 7 goes through as 7. Text that cannot be read as a number converts to 0 and becomes
// null too.
QVariant numeroOuNulo(const QVariant &v) { return v.isNull() || v.toDouble() == 0 ? QVariant() : QVariant(v.toDouble()); }

// The lambda runs when this namespace-scope constant is initialized, and that is what puts the
// handlers into the registry; the bool only gives the calls a place to run. The handlers keep no
// state between calls: they work on the Session and Args they are given.
const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO"), [](Session &s, Args &a) -> QVariant {
        const QVariant pedido = a.value(0, "P_SEQUENCIAL_PEDIDO");
        // COUNT yields a row even when nothing matches, so a null or unknown order reads as 0 and
        // is refused before a sequence number is drawn.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"), {{QStringLiteral("p"), pedido}}).toInt() == 0)
            raiseApplicationError(20001, QStringLiteral("Pedido %1 não encontrado para a devolução.").arg(pedido.toString()));
        // A return without a reason page ("Instruções") comes without one; a given one must exist.
        const QVariant motivo = numeroOuNulo(a.value(2, "P_CODIGO_MOTIVO_DEVOLUCAO"));
        // The null test comes first, so an absent or 0 reason skips the query altogether. A reason
        // of 5 is looked up, and refused by its number when no row carries it.
        if (!motivo.isNull() && s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :m"),
                     {{QStringLiteral("m"), motivo}})
                .toInt()
            == 0)
            raiseApplicationError(20001, QStringLiteral("Motivo de devolução %1 não cadastrado.").arg(motivo.toString()));
        // The key is drawn ahead of the INSERT because it is needed twice: as the new row's key
        // and as the out argument.
        const double id = s.nextVal(QStringLiteral("NOVRA_VEN.SQ_DEVOLUCAO_PEDIDO"));
        // SYSDATE and USER are evaluated by the database, so the date and user recorded are the
        // session's and not values sent by the caller. The invoice and the abatement order pass
        // through numeroOuNulo, so 0 is stored as NULL.
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA,\n"
                              "  CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, DATA_DEVOLUCAO, USUARIO_DEVOLUCAO)\n"
                              "VALUES (:id, :p, :n, :m, :t, :a, SYSDATE, USER)"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("p"), pedido},
                {QStringLiteral("n"), numeroOuNulo(a.value(1, "P_SEQUENCIAL_NOTA_SAIDA"))},
                {QStringLiteral("m"), motivo},
                {QStringLiteral("t"), a.value(3, "P_TIPO_DEVOLUCAO")},
                {QStringLiteral("a"), numeroOuNulo(a.value(4, "P_SEQUENCIAL_PEDIDO_ABATIMENTO"))}});
        // Set after the INSERT has gone through, so a refused call hands back no key.
        a.setOut(5, id, "P_ID_DEVOLUCAO_PEDIDO");
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO"), [](Session &s, Args &a) -> QVariant {
        const QVariant devolucao = a.value(0, "ID_DEVOLUCAO_PEDIDO");
        const QVariant pedido = a.value(1, "SEQUENCIAL_PEDIDO");
        const QVariant produto = a.value(3, "SEQUENCIAL_PRODUTO");
        // Return and order are checked as a pair. Return 10 recorded for order 5 but called with
        // order 6 counts 0 and is refused, so a return cannot touch the items of another order.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :d AND SEQUENCIAL_PEDIDO = :p"),
                     {{QStringLiteral("d"), devolucao}, {QStringLiteral("p"), pedido}})
                .toInt()
            == 0)
            raiseApplicationError(20001, QStringLiteral("Devolução %1 do pedido %2 não encontrada.").arg(devolucao.toString(), pedido.toString()));
        // A product may stand on several lines of the order, and MIN settles on one: with items 11
        // and 14 for the same product, the whole quantity goes onto 11. With no such line MIN
        // still gives a row, holding NULL, which the next test catches.
        const QVariant item = s.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM NOVRA_VEN.ITEM_PEDIDO\n"
                                                      " WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_PRODUTO = :pr"),
                                       {{QStringLiteral("p"), pedido}, {QStringLiteral("pr"), produto}});
        if (item.isNull())
            raiseApplicationError(20001, QStringLiteral("O produto %1 não pertence ao pedido %2.").arg(produto.toString(), pedido.toString()));
        // A null quantity or discount converts to 0 here, so the additions below leave the item's
        // totals as they are; adding NULL in SQL would wipe them out.
        const double quantidade = a.value(6, "QUANTIDADE_DEVOLVIDA").toDouble();
        const double desconto = a.value(5, "DESCONTO").toDouble();
        // Quantity and discount accumulate over the returns of an item: 2 already returned plus 3
        // now gives 5, and NVL lets the first return start from 0. Reason and kind are overwritten
        // instead, so the item shows those of its latest return. Since the totals are added to,
        // call it once per returned quantity.
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NVL(QUANTIDADE_DEVOLVIDA, 0) + :q,\n"
                              "       DESCONTO_DEVOLUCAO = NVL(DESCONTO_DEVOLUCAO, 0) + :d,\n"
                              "       CODIGO_MOTIVO_DEVOLUCAO = :m, TIPO_DEVOLUCAO = :t\n"
                              " WHERE SEQUENCIAL_ITEM_PEDIDO = :i"),
               {{QStringLiteral("q"), quantidade},
                {QStringLiteral("d"), desconto},
                {QStringLiteral("m"), a.value(2, "CODIGO_MOTIVO_DEVOLUCAO")},
                {QStringLiteral("t"), a.value(4, "TIPO_DEVOLUCAO")},
                {QStringLiteral("i"), item}});
        // Keeps the share of this return alone, while the order's item holds the running total of
        // all its returns. It uses the same item key as the UPDATE, so the two can be matched.
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,\n"
                              "  QUANTIDADE_DEVOLVIDA, DESCONTO) VALUES (:dv, :i, :pr, :q, :d)"),
               {{QStringLiteral("dv"), devolucao}, {QStringLiteral("i"), item}, {QStringLiteral("pr"), produto},
                {QStringLiteral("q"), quantidade}, {QStringLiteral("d"), desconto}});
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO"), [](Session &s, Args &a) -> QVariant {
        const QVariant devolucao = a.value(0, "P_ID_DEVOLUCAO_PEDIDO");
        const QVariant instrucao = a.value(1, "P_SEQUENCIAL_INSTRUCAO_RECEBER");
        // Both ends of the link are checked first, so each refusal can name the key that is
        // missing, the return before the instruction.
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :d"), {{QStringLiteral("d"), devolucao}})
                .toInt()
            == 0)
            raiseApplicationError(20001, QStringLiteral("Devolução %1 não encontrada.").arg(devolucao.toString()));
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :i"),
                     {{QStringLiteral("i"), instrucao}})
                .toInt()
            == 0)
            raiseApplicationError(20001, QStringLiteral("Instrução %1 não encontrada.").arg(instrucao.toString()));
        // FROM DUAL offers one candidate row and NOT EXISTS drops it when the pair is already
        // stored, so a repeated call inserts nothing and raises no error. :d and :i each stand
        // twice in the statement but are bound once, by name.
        s.exec(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)\n"
                              "SELECT :d, :i FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM NOVRA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO\n"
                              "  WHERE ID_DEVOLUCAO_PEDIDO = :d AND SEQUENCIAL_INSTRUCAO_RECEBER = :i)"),
               {{QStringLiteral("d"), devolucao}, {QStringLiteral("i"), instrucao}});
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA_MAT.COMPOSICAO_VIRTUAL"), [](Session &s, Args &a) -> QVariant {
        // A null code is answered without a query.
        if (a.value(0).isNull())
            return 0;
        // MAX gives one row whether or not the material exists, and NVL turns a missing material
        // or a null flag into 0. The result is 1 for a flag of exactly 1; a flag of 2, for
        // example, gives 0.
        return s.scalar(QStringLiteral("SELECT NVL(MAX(COMPOSICAO_VIRTUAL), 0) FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :c"),
                        {{QStringLiteral("c"), a.value(0)}})
                       .toInt()
                   == 1
            ? 1
            : 0;
    });
    return true;
}();

}  // namespace
