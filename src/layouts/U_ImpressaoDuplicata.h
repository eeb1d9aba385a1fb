#pragma once
// The trade-bill layouts of the invoiced-notes form: the text-stream forms of Hondarvo, Quorvela
// and Ostravelense (every bill of the selection in one job of printer control bytes) and the page
// forms of Lodrinha and Vescadura (one job per title on the form's trade-bill printer).
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoDuplicataHondarvo(TF_Nota_Faturada **F);
void ImpressaoDuplicataQuorvela(TF_Nota_Faturada **F);
void ImpressaoDuplicataOstravelense(TF_Nota_Faturada **F);
void ImpressaoDuplicataLodrinha(TF_Nota_Faturada **F);
void ImpressaoDuplicataVescadura(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_duplicata_hondarvo(void *F);
NOVRA_EXPORT void ex_impressao_duplicata_quorvela(void *F);
NOVRA_EXPORT void ex_impressao_duplicata_ostravelense(void *F);
NOVRA_EXPORT void ex_impressao_duplicata_lodrinha(void *F);
NOVRA_EXPORT void ex_impressao_duplicata_vescadura(void *F);
