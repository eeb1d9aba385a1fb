#pragma once
// How a load's cancellation stands in the details the loads service answered. The state is an
// optional member whose unassigned value is the enumeration's first one ("Cancelada"): an answer
// that leaves it out, or no details at all, is an unknown state, never a cancelled load.
#include "transport/cargas/Cargas.h"

#include <optional>

namespace tms::cargas {

inline std::optional<RetornoSolicitacaoCancelamento> SituacaoCancelamentoInformada(const CargaCancelamento4 *detalhes)
{
    if (!detalhes || !detalhes->SituacaoCancelamento_Specified())
        return std::nullopt;
    return detalhes->SituacaoCancelamento();
}

}  // namespace tms::cargas
