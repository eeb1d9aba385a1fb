#pragma once
// Customer Vescadura's return invoice: each return numbered in a transaction of its own, its
// products with their batches and the ICMS rules' observations, the referenced notes as a row, the
// address of the property of its first referenced note, continuation sheets with starred boxes, the
// transport declaration, and its batch movements marked with the printed number.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoVescadura();
}

void ImpressaoNotaDevolucaoVescadura(void *tela, TRDprint *impressora);

// Called by the host's return-invoice screen with itself and its printer component.
NOVRA_EXPORT void ex_impressao_nota_devolucao_vescadura(void *tela, void *impressora);
