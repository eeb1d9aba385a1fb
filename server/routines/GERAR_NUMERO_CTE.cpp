// NOVRA_MAT.GERAR_NUMERO_CTE: the next CT-e number of a company in production: 1 + the largest
// number already taken in the parameters' CT-e series, by its freight bills or by its CT-e.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <algorithm>

using namespace oracle;

namespace {

// The function is registered as a side effect of initialising this constant.
const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.GERAR_NUMERO_CTE"), [](Session &s, Args &a) -> QVariant {
        const QVariant empresa = a.value(0, "P_CODIGO_EMPRESA");
        if (empresa.isNull())
            return QVariant();
        const QVariantMap b{{QStringLiteral("e"), empresa.toDouble()}};
        // The comparison replaces a null series by a blank on both sides, because null never
        // equals null in SQL. The left join lets a company without parameters still match its
        // bills that have no series.
        const double fretes = s.scalar(QStringLiteral("SELECT NVL(MAX(F.NUMERO_CTRC), 0) FROM NOVRA_PEC.FRETE_CTRC F\n"
                                                      "  LEFT JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
                                                      " WHERE F.CODIGO_EMPRESA = :e AND NVL(F.SERIE, ' ') = NVL(P.SERIE_CTE, ' ')"),
                                       b)
                                  .toDouble();
        // The same series rule is applied to the CT-e table, so both maxima refer to one numbering
        // sequence.
        const double ctes = s.scalar(QStringLiteral("SELECT NVL(MAX(C.NUMERO_CTE), 0) FROM NOVRA_FIS.CTE C\n"
                                                    "  LEFT JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                                                    " WHERE C.CODIGO_EMPRESA = :e AND NVL(C.SERIE, ' ') = NVL(P.SERIE_CTE, ' ')"),
                                     b)
                                .toDouble();
        // With 120 in the bills and 118 in the CT-e the result is 121. With nothing found both are
        // 0 and numbering starts at 1. Nothing is stored here.
        return std::max(fretes, ctes) + 1;
    });
    return true;
}();

}  // namespace
