#pragma once
// The Hondarvo stand-alone invoice form: the Tuvalco Norte page with its own positions, the rural
// property's description and district as the recipient's address, no exit time and 14 item lines
// a page; numbered under the numbering lock like the Tuvalco forms.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioHondarvo();
}

void ImpressaoNotaAvulsaHondarvo(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_hondarvo(void *dono, void *impressora);
