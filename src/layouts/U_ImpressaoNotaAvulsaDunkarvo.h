#pragma once
// The Dunkarvo stand-alone invoice form (96 lines of 175 columns, 8 lines an inch, 20 characters
// an inch): a products area with the ICMS-group observations as empty lines among them, a
// services area below it, continuation pages, titles two to a line; behind the printer's own
// set-up, and written back only when the preview was switched off there.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoDunkarvo();
}

void ImpressaoNotaAvulsaDunkarvo(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_dunkarvo(void *dono, void *impressora);
