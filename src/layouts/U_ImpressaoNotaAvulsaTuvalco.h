#pragma once
// The Tuvalco and Tuvalco Norte stand-alone invoice forms (66 lines of 96 and of 166 columns): one
// item list continued over further pages with carried amounts; each note, when the configuration
// leaves the numbering to the form, gets the company's next number under the numbering lock, in
// one unit with its printing and its write-back.
#include "layouts/NotaAvulsaTexto.h"
#include "module/Library.h"

class QObject;
class TRDprint;

namespace layout {
// The page, numbering and item list the Tuvalco family shares, on a page of `colunas`.
FormularioAvulso FormularioTuvalcoBase(int colunas);
// The totals and carrier positions, with the asterisk runs a page that continues puts over them.
void PosicoesTuvalco(FormularioAvulso &f, const Pos (&totais)[NTotais], const Pos (&transporte)[NTransporte]);
FormularioAvulso FormularioTuvalco();
FormularioAvulso FormularioTuvalcoNorte();
}

void ImpressaoNotaAvulsaTuvalco(QObject *dono, TRDprint *impressora);
void ImpressaoNotaAvulsaTuvalcoNorte(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_tuvalco(void *dono, void *impressora);
NOVRA_EXPORT void ex_impressao_nota_avulsa_tuvalconorte(void *dono, void *impressora);
