#pragma once
// Customers Tolvemarsa's and Pelvit's return invoices: one flow on two forms that differ only in
// their lines and columns.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoTolvemarsa();
FormularioDevolucao FormularioDevolucaoPelvit();
}  // namespace layout

void ImpressaoNotaDevolucaoTolvemarsa(void *tela, TRDprint *impressora);
void ImpressaoNotaDevolucaoPelvit(void *tela, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_devolucao_tolvemarsa(void *tela, void *impressora);
NOVRA_EXPORT void ex_ImpressaoNotaDevolucaoPelvit(void *tela, void *impressora);
