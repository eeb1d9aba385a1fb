#pragma once
// Customer Marvesto's and customer VantreloKM's return invoices: sheets of 66 lines confirmed in
// the host screen's print dialog, continued over further sheets with the running total carried;
// VantreloKM numbers its returns after the company's series "6" notes.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoMarvesto();
FormularioDevolucao FormularioDevolucaoVantreloKM();
}  // namespace layout

void ImpressaoNotaDevolucaoMarvesto(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoVantreloKM(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_marvesto(void *tela, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_devolucao_vantrelokm(void *tela, void *impressora);
