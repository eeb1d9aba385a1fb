#pragma once
// The Palmegrin stand-alone invoice form (66 lines of 140 columns, 6 lines an inch, 17 characters
// an inch), printed at once without a dialog: titles two to a line, the items and the ICMS-group
// observations in one list of 14 lines a page carried over continuation pages, the note's own
// number; the printed notes marked 'I' alone.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoPalmegrin();
}

void ImpressaoNotaAvulsaPalmegrin(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_palmegrin(void *dono, void *impressora);
