#pragma once
// The Vantrelo outgoing-invoice form (66 lines at 6 lines per inch, on the form's RDprint): each
// note a job of its own, sent straight to the printer port of its billing type, under its own
// number, with 14-row continuation pages, the NCM line, the tax and order observations, the ICMS
// summary and the guideline-price block or the export block, and the series write-back. A note of
// company 6 prints on that company's form, behind the print dialog asked once for the run.
#include "layouts/NotaSaidaTexto.h"
#include "module/Library.h"

class TF_Nota_Faturada;

namespace layout {
// The Vantrelo form's table, the start of the forms of the same family.
Formulario FormularioVantrelo();
// The masks of a page that continues: six asterisks over each total of the totals line `linha`
// and of the second below it; the Vantrelo fills over the carrier and volumes on the line
// `linha` and the second and fourth below it.
void MascarasTotaisVantrelo(Formulario &f, int linha);
void MascarasTransporteVantrelo(Formulario &f, int linha);
}  // namespace layout

void ImpressaoNotaSaidaVantrelo(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_vantrelo(void *F);
