#pragma once
// The Pelvit outgoing-invoice form: the Tolvemarsa form's run and rules at the positions of
// Pelvit's paper, without the "XX" mark.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaPelvit(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_ImpressaoNotaSaidaPelvit(void *F);
