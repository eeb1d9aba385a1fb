#pragma once
// The Masquedo stand-alone invoice forms: the plant forms Velquira (company 4) and Pescoba
// (company 5), 96 x 150, with one counted body of 20 lines, the inspection line and the foot
// summary (Velquira also with a copy of the items); and the main form, 86 x 160, with the amount
// in words, which prints each note of companies 4 and 5 on its plant's form.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoVelquira();
FormularioAvulso FormularioAvulsoPescoba();
FormularioAvulso FormularioAvulsoMasquedo();
// The stand-alone form on the paper of an outgoing Masquedo form: its positions and what every
// Masquedo stand-alone form prints alike.
FormularioAvulso FormularioAvulsoDoPapel(const Formulario &saida);
// The plant form of a note of Masquedo (4: Velquira, 5: Pescoba); false for the other companies.
bool PlantaAvulsaMasquedo(int empresa, FormularioAvulso &destino);
// The inspection line's producer of the Masquedo forms: none for company 15.
std::optional<QString> ProdutorSemEmpresa15(const NotaAvulsaAberta &n);
}  // namespace layout

void ImpressaoNotaAvulsaMasquedoVelquira(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaMasquedoPescoba(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaMasquedo(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_masquedo_velquira(void *dono, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_avulsa_masquedo_pescoba(void *dono, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_avulsa_masquedo(void *dono, void *impressora);
