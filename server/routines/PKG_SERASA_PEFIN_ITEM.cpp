// NOVRA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN: the receivable title a credit-bureau item's
// slip is made on: the item's company, number, bank number, collection species (with its bank),
// emission, due date and value, and the client, title species, commitment and index of the first
// title the item lists (its bank and account too when the species names no other bank); recorded
// in the item's SEQUENCIAL_TITULO_GERADO. Gives the new key.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;
using routines::binds;

namespace {

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN"), [](Session &s, Args &a) -> QVariant {
        const QVariant item = a.value(0, "P_ID_SERASA_PEFIN_ITEM");
        const QVariant documento = s.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO "
                                                           "WHERE ID_SERASA_PEFIN_ITEM = :i"),
                                            binds({{"i", item}}));
        if (documento.isNull())
            raiseApplicationError(20311, QStringLiteral("O item %1 do Serasa PEFIN não lista nenhum título.").arg(item.toString()));
        const QVariant novo = s.scalar(QStringLiteral("SELECT NOVRA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
        s.exec(QStringLiteral(
                   "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,\n"
                   "       SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_INDICE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO,\n"
                   "       NUMERO_TITULO_BANCO,\n"
                   "       DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ABATIMENTO, DESCONTO, ORIGEM, USUARIO_CRIACAO)\n"
                   "SELECT :n, I.CODIGO_EMPRESA, I.CODIGO_EMPRESA, T.CODIGO_CLIENTE, T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_EMPENHO, T.CODIGO_INDICE,\n"
                   "       I.ID_ESPECIE_COBRANCA, NVL(E.CODIGO_BANCO, T.CODIGO_BANCO),\n"
                   "       CASE WHEN E.CODIGO_BANCO IS NULL OR E.CODIGO_BANCO = T.CODIGO_BANCO THEN T.SEQUENCIAL_CONTA_CORRENTE END,\n"
                   "       I.NUMERO_TITULO, I.NUMERO_TITULO_BANCO, I.DATA_EMISSAO, I.DATA_VENCIMENTO, I.DATA_VENCIMENTO, I.VALOR_BOLETO, 0, 0, 'D', USER\n"
                   "  FROM NOVRA_FIN.SERASA_PEFIN_ITEM I\n"
                   "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = :d\n"
                   "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = I.ID_ESPECIE_COBRANCA\n"
                   " WHERE I.ID_SERASA_PEFIN_ITEM = :i"),
               binds({{"n", novo}, {"i", item}, {"d", documento}}));
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :n WHERE ID_SERASA_PEFIN_ITEM = :i"),
               binds({{"n", novo}, {"i", item}}));
        return novo;
    });
    return true;
}();

}  // namespace
