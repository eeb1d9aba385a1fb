#pragma once
// The days a price release is in force, as the release screens write them: from DATA_VENCIMENTO
// to DATA_VENCIMENTO_FINAL, or that single day when the final one is empty. Shared by every
// routine that asks whether a release applies on a day.
#include <QString>

namespace routines {

// A condition on the release row `alias` for the day bound as `dia` (today when Null).
inline QString liberacaoVigente(const QString &alias, const QString &dia)
{
    return QStringLiteral("TRUNC(%1.DATA_VENCIMENTO) <= TRUNC(NVL(%2, SYSDATE))"
                          " AND TRUNC(NVL(%1.DATA_VENCIMENTO_FINAL, %1.DATA_VENCIMENTO)) >= TRUNC(NVL(%2, SYSDATE))")
        .arg(alias, dia);
}

}  // namespace routines
