#pragma once
// The Lodrinha outgoing-invoice forms (68 lines at 8 lines per inch, 17 characters per inch, on
// the form's second text printer): the notes of the form's own list in one document, a page per
// note, long item lists carried on to further pages, the form number stored as it is allocated.
// The new form adds the rural property's CNPJ for natural persons and the IPI item columns.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaLodrinha(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaLodrinhaNovo(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_lodrinha(void *F);
NOVRA_EXPORT void ex_ImpressaoNotaSaidaLodrinhaNovo(void *F);
