// NOVRA_PCP.NUMERO_CONTRATO: the number of the contract the note's order belongs to (export
// sales); Null for a note whose order names no contract.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_PCP.NUMERO_CONTRATO"), [](Session &s, Args &a) -> QVariant {
        const QVariant nota = a.value(0);
        if (nota.isNull())
            return QVariant();
        return s.scalar(QStringLiteral("SELECT C.NUMERO_CONTRATO FROM NOVRA_MAT.NOTA_SAIDA N\n"
                                       "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                                       "  JOIN NOVRA_FIN.CONTRATO C ON C.ID_CONTRATO = P.ID_CONTRATO\n"
                                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = :n"),
                        {{QStringLiteral("n"), nota.toDouble()}});
    });
    return true;
}();

}  // namespace
