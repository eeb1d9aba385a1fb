#pragma once
// An expense contract's open instalments, as the invoice detail and the import form offer them:
// its payables (alias T) not settled and attached to no incoming invoice other than `notaPropria`
// (an SQL expression: a bind of the note being edited, or the payable's own note).
#include <QString>

namespace contrato_despesa {

inline QString ParcelaLivre(const QString &notaPropria)
{
    return QStringLiteral("T.DATA_BAIXA IS NULL\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA NO WHERE NO.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                          "                      AND NO.SEQUENCIAL_NOTA_ENTRADA <> ")
           + notaPropria + QStringLiteral(")");
}

// The pending value of the contract of alias C: the sum of its open instalments, 0 when none.
inline QString ValorPendente(const QString &notaPropria)
{
    return QStringLiteral("NVL((SELECT SUM(T.VALOR) FROM NOVRA_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = C.ID_CONTRATO AND ") + ParcelaLivre(notaPropria)
           + QStringLiteral("), 0)");
}

}  // namespace contrato_despesa
