#pragma once
// The Lodrinha stand-alone invoice forms, the earlier one and the new one with the items' IPI: 68
// lines at 8 a inch in 17 cpi, the recipient from the rural property chosen on the host screen,
// the items and the ICMS-group observations in a body of 14 lines a page continued over further
// pages, and, when the configuration leaves the numbering to the form, the company's next number
// under the numbering lock with the note's state, in a unit of work of each note.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioLodrinha(bool novo);
}

void ImpressaoNotaAvulsaLodrinha(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaLodrinhaNovo(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_lodrinha(void *dono, void *impressora);
NOVRA_EXPORT void ex_ImpressaoNotaAvulsaLodrinhaNovo(void *dono, void *impressora);
