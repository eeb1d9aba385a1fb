#pragma once
// The Masquedo continuous forms (88 x 165): the firm's own and those of its plants Sorvanta and
// Orlandil. A note is never refused for its length: a full page ends with the carried total and
// the asterisk fill, and the note goes on on a page that repeats the header. Notes of companies
// 4 and 5 print on the Velquira and Pescoba forms.
#include "module/Library.h"

class TF_Nota_Faturada;
namespace layout {
struct Formulario;
// The continuous form's positions, which the stand-alone form of the same paper starts from.
Formulario FormularioSaidaMasquedoContinuo();
}

void ImpressaoNotaSaidaMasquedoContinuo(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaMasquedoSorvanta(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaMasquedoOrlandil(TF_Nota_Faturada **F);

NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_continuo(void *F);
NOVRA_EXPORT void ex_impressao_nota_saida_sorvanta(void *F);
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_orlandil(void *F);
