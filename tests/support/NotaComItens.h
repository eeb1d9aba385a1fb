#pragma once
// An NF-e text with its items replaced by copies of its first one, its Id given a valid check
// digit: the notes of any size the import tests and benchmarks read.
#include "ChaveAcessoCasos.h"

#include <QString>

// `items` copies of the first item of `text`; with `ownCodes` item i comes under the product code
// "P<i>".
inline QString noteWithItems(const QString &text, int items, bool ownCodes = false)
{
    const qsizetype first = text.indexOf(QLatin1String("<det "));
    const qsizetype last = text.lastIndexOf(QLatin1String("</det>")) + 6;
    QString det = text.mid(first, text.indexOf(QLatin1String("</det>"), first) + 6 - first);
    det.replace(QLatin1String("nItem=\"1\""), QLatin1String("nItem=\"%1\""));
    if (ownCodes)
        det.replace(QLatin1String("<cProd>000123</cProd>"), QLatin1String("<cProd>P%1</cProd>"));
    QString all;
    for (int i = 1; i <= items; ++i)
        all += det.arg(i);
    return chaves::comDigitoNoId(text.left(first) + all + text.mid(last));
}
