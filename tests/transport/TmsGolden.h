#pragma once
// A golden request: one element or text per line for reading, compared joined (the written
// document ends with a line break).
#include "TestSupport.h"

#include <QFile>
#include <QString>

inline QString golden(const QString &name)
{
    QFile f(testFixturePath(QStringLiteral("transport/golden/") + name));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("golden file missing: ") + name;
    QByteArray out;
    for (const QByteArray &line : f.readAll().split('\n'))
        out += line.trimmed();
    return QString::fromUtf8(out) + QLatin1Char('\n');
}
