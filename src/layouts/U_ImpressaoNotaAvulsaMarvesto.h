#pragma once
// The Marvesto stand-alone invoice form: the host's print dialog and then the printer's own
// set-up; the items and the body observation's pieces in one list of 17 lines a page, carried
// over further pages under the masks, with the foot line on every page.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoMarvesto();
}

void ImpressaoNotaAvulsaMarvesto(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_marvesto(void *dono, void *impressora);
