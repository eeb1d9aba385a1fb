#pragma once
// The Masquedo continuous stand-alone invoice forms (88 x 165), the firm's own and its plants': the amount in words, four titles,
// one item area of 25 lines a page with the body observations, continued on pages that repeat
// the header, carry the item total and mask the fields of the last page. Notes of companies 4 and
// 5 print on their plants' forms.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoMasquedoContinuo();
// The plant forms Sorvanta and Orlandil: the continuous form at their positions.
FormularioAvulso FormularioAvulsoSorvanta();
FormularioAvulso FormularioAvulsoOrlandil();
}

void ImpressaoNotaAvulsaMasquedoContinuo(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaMasquedoSorvanta(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaMasquedoOrlandil(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_masquedo_continuo(void *dono, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_avulsa_masquedo_sorvanta(void *dono, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_avulsa_masquedo_orlandil(void *dono, void *impressora);
