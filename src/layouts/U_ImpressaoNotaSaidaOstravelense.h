#pragma once
// The Ostravelense outgoing-invoice form (66 x 166 at 12 characters per inch, on the form's
// RDprint): the notes of a run in one job behind the print dialog, numbered through the common
// numbering, one line per item, the observations word-wrapped to 61 columns, the transport-service
// block or the ICMS summary, the write-back with series '1'.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaOstravelense(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_ostravelense(void *F);
