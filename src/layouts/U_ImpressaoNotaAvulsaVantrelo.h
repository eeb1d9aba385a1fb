#pragma once
// The Vantrelo stand-alone invoice forms (66 lines of 166 columns, 6 lines an inch, 20 characters
// an inch): every item of the note in one list carried over continuation pages, the ICMS-group
// observations, the summary, the additional data and the legend below it, and a foot line. The
// main form (behind the print dialog and the printer's set-up) hands company 6's notes to the
// company-6 form, which adds the due dates; the KM form stands its blocks lower.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoVantrelo();
FormularioAvulso FormularioAvulsoVantreloQuimica();
FormularioAvulso FormularioAvulsoVantreloKM();
}

void ImpressaoNotaAvulsaVantrelo(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaVantreloQuimica(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaVantreloKM(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_vantrelo(void *dono, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_avulsa_vantrelokm(void *dono, void *impressora);
