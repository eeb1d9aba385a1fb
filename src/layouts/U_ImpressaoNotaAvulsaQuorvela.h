#pragma once
// The Quorvela stand-alone invoice form, on the host's page (72 lines of 170 columns as the screen
// designs it): behind the screen's print dialog, always in the preview, numbered when the module
// numbers the forms, 14 item lines a page with the amount carried over continuation pages, the
// tax summary or the freight-service block, the company-6 ICMS base and the stub notice.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoQuorvela();
}

void ImpressaoNotaAvulsaQuorvela(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_quorvela(void *dono, void *impressora);
