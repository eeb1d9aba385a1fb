#pragma once
// The Cotrivalia outgoing-invoice form (66 x 160, 6 lines per inch): every title side by side
// from line 18, at most 13 body lines per note, no amount in words and no receipt stub.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaCotrivalia(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_ImpressaoNotaSaidaCotrivalia(void *F);
