#pragma once
// Customer Cotrivalia's return invoice: a short sheet at six lines per inch through the print
// queue, with the tariff classification of each product and no referenced notes.
#include "layouts/NotaDevolucaoTexto.h"
#include "module/Library.h"

namespace layout {
FormularioDevolucao FormularioDevolucaoCotrivalia();
}

void ImpressaoNotaDevolucaoCotrivalia(void *tela, TRDprint *impressora);

NOVRA_EXPORT void ex_ImpressaoNotaDevolucaoCotrivalia(void *tela, void *impressora);
