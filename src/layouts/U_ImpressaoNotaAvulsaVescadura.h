#pragma once
// The Vescadura stand-alone invoice form (66 lines of 166 columns, 12 characters an inch) behind
// the printer's own set-up: numbered in the job when the module numbers the forms (no number ends
// in six zeros), four titles in a box, 13 item lines a page with the amount carried, and at the
// foot the packaging declaration or the additional data. Each note of company 3 goes on the
// Quinvel form, of company 7 on the Brumaspe form.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoVescadura();
// What the Vescadura group's forms (its own, Quinvel's and Brumaspe's) share: 66 lines of 166
// columns at 12 characters an inch behind the printer's set-up; every note not yet printed
// numbered in the job, no number ending in six zeros; the recipient's state stored; a client
// without entity still printed; a property's street alone and its state registration; the
// carrier's street with its number; the nature cut to 25, the operation as stored, the name
// without code, the registration formatted, a foreign client's number as stored.
FormularioAvulso FormularioAvulsoGrupoVescadura(const QString &tag);
}

void ImpressaoNotaAvulsaVescadura(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_vescadura(void *dono, void *impressora);
