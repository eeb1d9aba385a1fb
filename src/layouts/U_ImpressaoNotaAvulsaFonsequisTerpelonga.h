#pragma once
// The Fonsequis Terpelonga stand-alone invoice form: after the printer's own set-up, the amount in
// words, the titles one below the other, one item area of 32 lines a page continued with the
// carried total under the masks, the substitution amounts, the producer line and the receipt.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoFonsequisTerpelonga();
}

void ImpressaoNotaAvulsaFonsequisTerpelonga(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_ImpressaoNotaAvulsaFonsequisTerpelonga(void *dono, void *impressora);
