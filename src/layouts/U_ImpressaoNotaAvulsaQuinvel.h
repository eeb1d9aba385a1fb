#pragma once
// The Quinvel form of Vescadura's company 3 (66 lines of 166 columns, 12 characters an inch): a
// conjugated invoice of products and services behind the printer's own set-up, every note not yet
// printed numbered under the lock (no number ends in six zeros), continuation pages with the
// amount carried, the ISS and services totals and the taxes retained. Not exported: Vescadura's
// dispatch calls it for company 3.
#include "layouts/NotaAvulsaTexto.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoQuinvel();
}

void ImpressaoNotaAvulsaQuinvel(QObject *dono, TRDprint *impressora);
