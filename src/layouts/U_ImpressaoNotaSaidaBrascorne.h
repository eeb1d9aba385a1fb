#pragma once
// The Brascorne outgoing-invoice form (72 x 83 at 10 characters per inch, on the form's RDprint):
// each note a job of its own in the preview, on the port of its billing type, under its own
// number; 11 rows a page with the carried total, the reduced-base or public-body ICMS texts, the
// observations in pieces, the classification list, the series write-back once printed.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaBrascorne(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_brascorne(void *F);
