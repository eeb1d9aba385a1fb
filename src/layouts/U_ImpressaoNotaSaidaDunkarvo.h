#pragma once
// The Dunkarvo outgoing-invoice form (96 x 175 at 8 lines and 20 characters per inch): the
// Brascorne run on its own page, 20 rows a page, the ICMS rules' observations among the rows, no
// port lookup, seal line, tax texts or observations.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaDunkarvo(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_dunkarvo(void *F);
