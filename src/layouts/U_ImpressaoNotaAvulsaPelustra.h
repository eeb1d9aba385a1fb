#pragma once
// The Pelustra stand-alone invoice form: every selected note as fixed-width Latin-1 lines with a
// few ESC/P control sequences, 36 lines a page without form feed, built in memory and handed to
// the print queue as one raw job; the notes are marked printed only once the queue took it. The
// text printer the host passes is not used.
#include "module/Library.h"

#include <QByteArray>
#include <QString>

class QObject;
class TRDprint;

namespace layout {
// Blanks after the text up to `largura`, then cut to it: always `largura` characters.
QString PreencheDireita(const QString &texto, int largura);
}

void ImpressaoNotaAvulsaPelustra(QObject *dono, TRDprint *impressora);

NOVRA_EXPORT void ex_impressao_nota_avulsa_pelustra(void *dono, void *impressora);
