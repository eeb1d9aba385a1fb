#pragma once
// Customers Brascorne and Dunkarvo: return invoices of the order's items on continuation sheets.
// Brascorne's short sheet asks the host screen's print dialog and carries the ICMS-rule
// observations and a stub; Dunkarvo's wide sheet opens in the preview.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoBrascorne();
FormularioDevolucao FormularioDevolucaoDunkarvo();
}  // namespace layout

void ImpressaoNotaDevolucaoBrascorne(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoDunkarvo(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_brascorne(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_dunkarvo(void *tela, void *impressora);
