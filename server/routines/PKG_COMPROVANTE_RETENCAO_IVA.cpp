// NOVRA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE (relation id): the numbers of
// the payable titles a VAT-withholding receipt covers, in the order the titles were made,
// separated by ", "; Null when it covers none.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QStringList>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE"), [](Session &s, Args &a) -> QVariant {
        const QVariant relacionamento = a.value(0, "P_ID_RELACIONAMENTO_RETENCAO_IVA");
        if (relacionamento.isNull())
            return QVariant();
        const auto r = s.exec(QStringLiteral("SELECT TRIM(NUMERO_TITULO) FROM NOVRA_FIN.TITULO_PAGAR\n"
                                             " WHERE ID_RELACIONAMENTO_RETENCAO_IVA = :r AND TRIM(NUMERO_TITULO) IS NOT NULL\n"
                                             " ORDER BY SEQUENCIAL_TITULO_PAGAR"),
                              {{QStringLiteral("r"), relacionamento}});
        QStringList numeros;
        for (const auto &linha : r.result.rows)
            numeros << linha.at(0).toString();
        return numeros.isEmpty() ? QVariant() : QVariant(numeros.join(QStringLiteral(", ")));
    });
    return true;
}();

}  // namespace
