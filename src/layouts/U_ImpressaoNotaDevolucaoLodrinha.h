#pragma once
// Customer Lodrinha's return invoices, the first form and the new one with the IPI on the item
// line: each return numbered from the company's counter under the numbering lock at its first
// print, the customer block from the entry note's rural property, continuation sheets counted by
// item lines and the fiscal-post text at the foot.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoLodrinha();
FormularioDevolucao FormularioDevolucaoLodrinhaNovo();
}  // namespace layout

void ImpressaoNotaDevolucaoLodrinha(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoLodrinhaNovo(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_lodrinha(void *tela, void *impressora);
NOVRA_EXPORT void ex_ImpressaoNotaDevolucaoLodrinhaNovo(void *tela, void *impressora);
