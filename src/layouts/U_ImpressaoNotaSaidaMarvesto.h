#pragma once
// The Marvesto outgoing-invoice form (66 x 160, 6 lines per inch): every note prints with its own
// number after the printer dialog; a long item list goes on on further pages with the carried
// total, the asterisk fill, a page stamp and the receipt stub.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaMarvesto(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_marvesto(void *F);
