#pragma once
// The Brascorne stand-alone invoice form (72 lines of 83 columns, 6 lines an inch, 10 characters
// an inch): products and services with continuation pages, titles three to a line, an
// additional-data area of reduced-base lines or the ICMS given off a public body; behind the
// printer's own set-up, in preview unless switched off there, and written back only when printed
// without preview.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoBrascorne();
}

void ImpressaoNotaAvulsaBrascorne(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_brascorne(void *dono, void *impressora);
