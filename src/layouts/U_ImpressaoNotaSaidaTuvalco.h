#pragma once
// The Tuvalco outgoing-invoice forms (66 lines of 96 columns, and Tuvalco Norte of 166, one line
// higher): the handed-over notes in one document, one page each, the slaughterhouse legend and
// the receipt stub; printed notes not yet printed before are stored with their numbers.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaTuvalco(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaTuvalcoNorte(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_tuvalco(void *F);
NOVRA_EXPORT void ex_impressao_nota_saida_tuvalconorte(void *F);
