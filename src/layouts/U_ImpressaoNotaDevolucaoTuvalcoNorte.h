#pragma once
// Customer Tuvalco Norte's and customer Quorvela's return invoices: confirmed in the host screen's
// print dialog, numbered from the company's counter under the numbering lock while the
// configuration does not control the form, the returned products only, the return's observation
// at a fixed place and the summary of the entry note's ICMS records.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoTuvalcoNorte();
FormularioDevolucao FormularioDevolucaoQuorvela();
}  // namespace layout

void ImpressaoNotaDevolucaoTuvalcoNorte(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoQuorvela(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_tuvalconorte(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_quorvela(void *tela, void *impressora);
