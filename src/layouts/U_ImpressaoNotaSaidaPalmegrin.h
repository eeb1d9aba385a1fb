#pragma once
// The Palmegrin outgoing-invoice form (66 lines at 17 characters per inch on the form's RDprint2):
// the notes of the form's own list in one document behind the printer's set-up, the note's own
// number or the typed one, its trade bills two to a line, its rows over pages of 18 with the total
// carried, and each note marked printed once the document was handed over.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaPalmegrin(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_palmegrin(void *F);
