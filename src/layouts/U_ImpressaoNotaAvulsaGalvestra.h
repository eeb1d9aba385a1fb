#pragma once
// The Galvestra stand-alone invoice form (88 lines of 166 columns, 8 lines an inch, 12 characters
// an inch): products and services areas with the note's discounts as item lines, the payment
// condition and six titles, the ISS and services total, the ICMS-group text or the additional
// data and the tax observations of the note's operations; behind the screen's print dialog, always
// in the preview, written back (without the company's counter) when printed from there.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoGalvestra();
}

void ImpressaoNotaAvulsaGalvestra(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_galvestra(void *dono, void *impressora);
