#pragma once
// The Lintaspe outgoing-invoice form (100 x 165 at 8 lines and 20 characters per inch, on the
// form's RDprint): each note a job of its own behind the set-up dialog, up to four trade bills in
// columns, at most 20 body lines, the load's driver with its document, the customer's SUFRAMA
// registration or the fiscal reference prices; a note printed for the first time written back.
#include "module/Library.h"

class TF_Nota_Faturada;
namespace layout {
struct Formulario;
// The form's positions and rules, from which the Tolvemarsa form moves its own.
Formulario FormularioSaidaLintaspe();
}

void ImpressaoNotaSaidaLintaspe(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_lintaspe(void *F);
