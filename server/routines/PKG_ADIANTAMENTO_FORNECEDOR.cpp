// What is left of a supplier's advance: NOVRA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO
// (the refunds asked of the supplier: the receivable titles tied to the advance record, 0 when
// none) and NOVRA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento (what of an advance title
// has paid other titles; null when it paid none, as the callers wrap it in NVL).
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT NVL(SUM(NVL(TR.VALOR, 0)), 0) FROM NOVRA_FIN.ADIANTAMENTO_RESARCIMENTO AR "
                                       "JOIN NOVRA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER "
                                       "WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = :a"),
                        {{QStringLiteral("a"), a.value(0, "P_ID_ADIANTAMENTO_FORNECEDOR")}});
    });
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT SUM(NVL(VALOR_PAGO, 0)) FROM NOVRA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO "
                                       "WHERE SEQUENCIAL_TITULO_ADIANTAMENTO = :s"),
                        {{QStringLiteral("s"), a.value(0, "P_SEQUENCIAL_TITULO_PAGAR")}});
    });
    return true;
}();

}  // namespace
