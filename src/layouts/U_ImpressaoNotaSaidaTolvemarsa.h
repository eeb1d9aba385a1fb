#pragma once
// The Tolvemarsa outgoing-invoice form (100 x 165 at 8 lines and 20 characters per inch, on the
// form's RDprint): each note a job of its own behind the set-up dialog, up to four installments
// in columns, at most 20 body lines, the customer's SUFRAMA registration or the ICMS summary and
// the fiscal reference prices, the classification list; a note printed for the first time
// written back.
#include "module/Library.h"

class TF_Nota_Faturada;
namespace layout {
struct Formulario;
// The form's positions, from which the Pelvit form moves its own.
Formulario FormularioSaidaTolvemarsa();
}

void ImpressaoNotaSaidaTolvemarsa(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_tolvemarsa(void *F);
