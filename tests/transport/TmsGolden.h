#pragma once
// A golden request: one element or text per line for reading, compared joined (the written
// document ends with a line break).
#include "TestSupport.h"

#include <QFile>
#include <QtGlobal>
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

// The request as one element per line, as the golden files hold it.
inline QByteArray emLinhas(const QByteArray &xml)
{
    QByteArray out = xml;
    out.replace("><", ">\n<");
    return out;
}

// With CARGAS_GOLDEN_DIR set, a request is written there as a golden file would hold it (to be
// checked by hand before it becomes one).
inline void grava(const QString &name, const QByteArray &xml)
{
    if (!qEnvironmentVariableIsSet("CARGAS_GOLDEN_DIR"))
        return;
    QFile out(qEnvironmentVariable("CARGAS_GOLDEN_DIR") + QLatin1Char('/') + name);
    if (out.open(QIODevice::WriteOnly))
        out.write(emLinhas(xml));
}
