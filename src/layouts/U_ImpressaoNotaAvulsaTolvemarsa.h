#pragma once
// The Tolvemarsa and Pelvit stand-alone invoice forms (100 lines of 165 columns, 8 lines an inch,
// 20 characters an inch): one note a page, four title slots, items and observations in a body of
// at most 20 lines, behind the printer's own set-up; the notes of company 3 go to the Zelmor form.
// Pelvit's form is Tolvemarsa's with its blocks higher and no exit mark.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoTolvemarsa();
FormularioAvulso FormularioAvulsoPelvit();
}

void ImpressaoNotaAvulsaTolvemarsa(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaPelvit(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_tolvemarsa(void *dono, void *impressora);
NOVRA_EXPORT void ex_ImpressaoNotaAvulsaPelvit(void *dono, void *impressora);
