#pragma once
// Customer Palmegrine's return invoice: the entry note's number as at most six digits, the
// returned products with their ICMS rule's observation below them, continuation sheets with the
// running total carried, and the return marked printed once its job went to the printer.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoPalmegrine();
}

void ImpressaoNotaDevolucaoPalmegrine(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_palmegrine(void *tela, void *impressora);
