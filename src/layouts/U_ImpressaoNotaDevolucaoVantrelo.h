#pragma once
// Customer Vantrelo's return invoices: its own form and the form of its company 6 (the chemical
// plant), both on continuation sheets and confirmed in the host screen's print dialog.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoVantrelo();
FormularioDevolucao FormularioDevolucaoVantreloQuimica();
}  // namespace layout

void ImpressaoNotaDevolucaoVantrelo(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoVantreloQuimica(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_vantrelo(void *tela, void *impressora);
