#pragma once
// The Brumaspe form of Vescadura's company 7 (66 lines of 166 columns, 12 characters an inch)
// behind the printer's own set-up: every note not yet printed numbered in the job (no number ends
// in six zeros; the form shows none), 19 item lines a page with the amount carried and the header
// with the time again on every page, the tax of type 11 beside the note's total, and at the foot
// the additional data unless an item under batch control has an observation. Not exported:
// Vescadura's dispatch prints company 7 on it.
#include "layouts/NotaAvulsaTexto.h"

class QObject;
class TRDprint;

namespace layout {
FormularioAvulso FormularioAvulsoBrumaspe();
}

void ImpressaoNotaAvulsaBrumaspe(QObject *dono, TRDprint *impressora);
