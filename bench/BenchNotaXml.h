#pragma once
// The import benchmarks' note: the fixture NF-e 4.00 with its items replaced by copies of its
// first one, its Id given a valid check digit.
#include "NotaComItens.h"

#include <QFile>
#include <QString>

inline QString noteWithItems(int items, bool ownCodes = false)
{
    QFile f(QStringLiteral(NOVRA_SOURCE_DIR "/tests/bindings/fixtures/nfe400_frigorifico.xml"));
    f.open(QIODevice::ReadOnly);
    return noteWithItems(QString::fromUtf8(f.readAll()), items, ownCodes);
}
