#pragma once
// The Zelmor stand-alone invoice form (100 lines of 165 columns, 8 lines an inch): products and
// services, titles, continuation pages with their masks, the ICMS summary and the classification
// legend; the run goes to the preview, and its notes are marked printed once printed from there.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioZelmor();
}

void ImpressaoNotaAvulsaZelmor(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_zelmor(void *dono, void *impressora);
