#pragma once
// The Masquedo outgoing-invoice layouts on the dot-matrix page printer of the invoiced-notes form:
// the main form (86 x 160) and the plant forms Velquira (company 4) and Pescoba (company 5),
// both 96 x 150. Each prints every note handed over under NOVRA.CLAUSULA_IN key 0, one document
// per note, numbers the forms when the configuration leaves it to the layout and writes the
// printed notes back.
#include "module/Library.h"

class TF_Nota_Faturada;
namespace layout {
struct Formulario;
// The three forms' positions, which the stand-alone forms of the same paper start from.
Formulario FormularioSaidaMasquedo();
Formulario FormularioSaidaVelquira();
Formulario FormularioSaidaPescoba();
}

// The plant form of a company of Masquedo (4: Velquira, 5: Pescoba); false for the others.
bool PlantaMasquedo(int empresa, layout::Formulario &destino);

void ImpressaoNotaSaidaMasquedo(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaMasquedoVelquira(TF_Nota_Faturada **F);
void ImpressaoNotaSaidaMasquedoPescoba(TF_Nota_Faturada **F);

// The module's print entries of these layouts (the names the configuration stores).
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo(void *F);
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_velquira(void *F);
NOVRA_EXPORT void ex_impressao_nota_saida_masquedo_pescoba(void *F);
