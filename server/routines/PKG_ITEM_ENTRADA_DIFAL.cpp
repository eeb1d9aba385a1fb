// NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA and CALCULA_VALOR_DIF_ALIQUOTA: the DIFAL
// base and value of an incoming item. Single base ('U', and any form but 'D'): the base is the
// goods value and the value the base times the rate difference. Double base ('D'): the goods
// value without the origin state's ICMS, grossed up by the internal rate; the value is the
// internal ICMS on it less the origin's. A released base (1) stays as the item holds it. Both to
// the cent.
#include "Linhas.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;
using routines::centavos;

namespace {

bool dupla(const QVariant &forma) { return forma.toString().trimmed().toUpper() == QLatin1String("D"); }

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA"), [](Session &, Args &a) -> QVariant {
        const QVariant forma = a.value(0, "P_FORMA_CALCULO_DIFAL");
        const double mercadoria = a.value(1, "P_VALOR_MERCADORIA").toDouble();
        const double origem = a.value(3, "P_ALIQUOTA_ESTADO_ORIGEM").toDouble();
        const double interno = a.value(4, "P_ALIQUOTA_ICMS_INTERNO").toDouble();
        if (a.value(5, "P_LIBERA_BASE_DIF_ALIQUOTA").toInt() == 1)
            return a.value(6, "P_BASE_DIFERENCIAL_ALIQUOTA").toDouble();
        if (!dupla(forma))
            return centavos(mercadoria);
        if (interno >= 100)
            return 0.0;
        return centavos((mercadoria - mercadoria * origem / 100.0) / (1.0 - interno / 100.0));
    });
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA"), [](Session &, Args &a) -> QVariant {
        const QVariant forma = a.value(0, "P_FORMA_CALCULO_DIFAL");
        const double mercadoria = a.value(1, "P_VALOR_MERCADORIA").toDouble();
        const double base = a.value(2, "P_BASE_DIFERENCIAL_ALIQUOTA").toDouble();
        const double diferencial = a.value(3, "P_DIFERENCIAL_ALIQUOTA").toDouble();
        const double interno = a.value(4, "P_ALIQUOTA_ICMS_INTERNO").toDouble();
        const double origem = a.value(5, "P_ALIQUOTA_ESTADO_ORIGEM").toDouble();
        if (!dupla(forma))
            return centavos(base * diferencial / 100.0);
        return centavos(base * interno / 100.0 - mercadoria * origem / 100.0);
    });
    return true;
}();

}  // namespace
