#pragma once
// The Cotrivalia stand-alone invoice form: after the printer's own set-up, the titles one after
// the other on flowing lines, a fixed body of 13 lines for the items, observations and the freight
// clause (a longer note refused once it is composed) and no blocks below the carrier's.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoCotrivalia();
}

void ImpressaoNotaAvulsaCotrivalia(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_ImpressaoNotaAvulsaCotrivalia(void *dono, void *impressora);
