#pragma once
// The Quorvela outgoing-invoice form (72 x 170, 6 lines per inch, the form's RDprint as
// designed): the notes of a run in one job behind the print dialog, items with the fiscal class,
// the promotional-discount block, the ICMS summary or the road-transport block, the order line.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaQuorvela(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_quorvela(void *F);
