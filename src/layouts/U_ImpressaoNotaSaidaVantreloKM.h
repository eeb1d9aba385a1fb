#pragma once
// The VantreloKM outgoing-invoice form (66 lines at 6 lines per inch, on the form's RDprint): the
// Vantrelo run with each note's job through the print queue behind its own set-up dialog, the
// port of its billing type still read and checked, 13-row continuation pages, and for species
// "NS" of category 99 the plant's address-change lines instead of the price-list block.
#include "module/Library.h"

class TF_Nota_Faturada;

void ImpressaoNotaSaidaVantreloKM(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_vantrelokm(void *F);
