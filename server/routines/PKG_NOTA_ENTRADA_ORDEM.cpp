// novra_mat.pkg_nota_entrada.AtualizaOrdemCompra (note): the received quantity of each item of
// the purchase orders the note delivers, recomputed from the items of every note that delivers
// the order (cancelled notes left out), material by material.
// novra_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada (note): the boxes entered for
// each transfer order whose load's outgoing invoice the note is (the same access key), recomputed
// from the items of every incoming invoice of that load's outgoing ones (cancelled left out).
// Neither commits.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA"), [](Session &s, Args &a) -> QVariant {
        s.exec(QStringLiteral(
                   "UPDATE NOVRA_MAT.ITEM_COMPRA\n"
                   "   SET QUANTIDADE_RECEBIDA = (SELECT NVL(SUM(IE.QUANTIDADE), 0)\n"
                   "                                FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                   "                                JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
                   "                                JOIN NOVRA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
                   "                               WHERE E.ANO_ORDEM_COMPRA = NOVRA_MAT.ITEM_COMPRA.ANO_ORDEM_COMPRA\n"
                   "                                 AND E.NUMERO_ORDEM_COMPRA = NOVRA_MAT.ITEM_COMPRA.NUMERO_ORDEM_COMPRA\n"
                   "                                 AND IE.CODIGO_MATERIAL = NOVRA_MAT.ITEM_COMPRA.CODIGO_MATERIAL\n"
                   "                                 AND NVL(N.SITUACAO, 'A') <> 'C')\n"
                   " WHERE EXISTS (SELECT 1 FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                   "                WHERE E.SEQUENCIAL_NOTA_ENTRADA = :k\n"
                   "                  AND E.ANO_ORDEM_COMPRA = NOVRA_MAT.ITEM_COMPRA.ANO_ORDEM_COMPRA\n"
                   "                  AND E.NUMERO_ORDEM_COMPRA = NOVRA_MAT.ITEM_COMPRA.NUMERO_ORDEM_COMPRA)"),
               {{QStringLiteral("k"), a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA")}});
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA"), [](Session &s, Args &a) -> QVariant {
        // The loads first, each then recomputed alone: most notes came on no load of the plant's
        // own, and a read of three keyed tables is planned in a fraction of the update's time.
        const db::ExecResult cargas = s.exec(QStringLiteral("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO\n"
                                                            "  FROM NOVRA_MAT.NOTA_ENTRADA NE\n"
                                                            "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.CHAVE_ACESSO = NE.CHAVE_ACESSO_NFE AND NF.TIPO_DOCUMENTO = 1\n"
                                                            "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA\n"
                                                            " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :k AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"),
                                             {{QStringLiteral("k"), a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA")}});
        for (const auto &carga : cargas.result.rows)
            s.exec(QStringLiteral(
                       "UPDATE NOVRA_PCP.ORDEM_TRANSFERENCIA\n"
                       "   SET QUANTIDADE_CAIXA_ENTRADA = (SELECT NVL(SUM(IE.QUANTIDADE_CAIXA), 0)\n"
                       "                                     FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                       "                                     JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA AND NF.TIPO_DOCUMENTO = 1\n"
                       "                                     JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.CHAVE_ACESSO_NFE = NF.CHAVE_ACESSO\n"
                       "                                     JOIN NOVRA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
                       "                                    WHERE NS.SEQUENCIAL_ROMANEIO = :r\n"
                       "                                      AND NVL(NE.SITUACAO, 'A') <> 'C')\n"
                       " WHERE TRANSF_ROMANEIO = :r"),
                   {{QStringLiteral("r"), carga.at(0)}});
        return QVariant();
    });
    return true;
}();

}  // namespace
