#pragma once
// The Vescadura outgoing-invoice form (66 lines at 12 characters per inch on the form's RDprint3):
// the notes of the form's own list in one document behind the printer's set-up, no number on the
// paper, rows over continuation forms of 16 lines with the total carried, up to four trade bills
// in the bills' index, the tax observations, the carrier and the packaging declaration. Form
// numbers taken under the lock; the notes, titles, counter and product movements written in one
// unit of work confirmed once the document was handed over.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaVescadura(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_vescadura(void *F);
