// NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA: the social-security withholding of an
// incoming service item. The principal withholding is the base at the rate; the additional one,
// for special retirement, the 15, 20 and 25 years' bases each at its own rate, summed. Both to the
// cent, written into the two in-out amounts.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;
using routines::centavos;

namespace {

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA"), [](Session &, Args &a) -> QVariant {
        auto n = [&a](int i, const char *nome) { return a.value(i, nome).toDouble(); };
        const double principal = n(0, "P_PREV_BASE_CALCULO") * n(1, "P_PREV_ALIQUOTA") / 100.0;
        const double adicional = n(2, "P_PREV_BASE_15_ANOS") * n(3, "P_PREV_ALIQUOTA_15_ANOS") / 100.0
                                 + n(4, "P_PREV_BASE_20_ANOS") * n(5, "P_PREV_ALIQUOTA_20_ANOS") / 100.0
                                 + n(6, "P_PREV_BASE_25_ANOS") * n(7, "P_PREV_ALIQUOTA_25_ANOS") / 100.0;
        a.setOut(8, centavos(principal), "P_VALOR_PRINCIPAL");
        a.setOut(9, centavos(adicional), "P_VALOR_ADICIONAL");
        return QVariant();
    });
    return true;
}();

}  // namespace
