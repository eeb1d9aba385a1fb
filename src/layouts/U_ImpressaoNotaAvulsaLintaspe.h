#pragma once
// The Lintaspe stand-alone invoice form (100 lines of 165 columns, 8 lines an inch, 20 characters
// an inch): one note a page, four title slots, a body of at most 20 lines of items and
// observations, behind the printer's own set-up; the notes of company 3 go to the Zelmor form.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoLintaspe();
}

void ImpressaoNotaAvulsaLintaspe(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_lintaspe(void *dono, void *impressora);
