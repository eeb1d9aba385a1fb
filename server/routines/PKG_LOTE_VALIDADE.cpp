// novra_mat.pkg_lote_validade.gera_lote_validade (item, material): the batches proposed for an
// item that has none of its own and none handed to it: one empty batch (quantity 0, no expiry)
// for each product of the material, in the order of the product codes, for the user to fill in
// or leave empty (the empty ones go when the item's editor closes). It does not commit: the
// caller's unit of work decides.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = a.value(0, "SEQUENCIAL_ITEM");
        const QVariant material = a.value(1, "CODIGO_MATERIAL");
        if (item.isNull() || material.isNull())
            return QVariant();
        const QVariantMap chave{{QStringLiteral("i"), item.toDouble()}};
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :i"), chave).toInt() > 0
            || s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.LOTE_VALIDADE_TRANSFERENCIA WHERE SEQUENCIAL_ITEM_ENTRADA = :i"), chave).toInt() > 0)
            return QVariant();
        const db::ExecResult r = s.exec(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM NOVRA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :m ORDER BY CODIGO_PRODUTO"),
                                        {{QStringLiteral("m"), material.toDouble()}});
        for (const auto &l : r.result.rows)
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE) "
                                  "VALUES (NOVRA_MAT.SQ_LOTE_VALIDADE.NEXTVAL, :i, :p, 0)"),
                   {{QStringLiteral("i"), item.toDouble()}, {QStringLiteral("p"), l[0]}});
        return QVariant();
    });
    return true;
}();

}  // namespace
