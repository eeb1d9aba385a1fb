#pragma once
// Reading back what the print layer wrote: PDF text and page sizes through poppler's tools.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

// The text of a PDF (one page when page > 0), in reading order (pdftotext's own layout analysis)
// or, with drawingOrder, in the order the page drew its texts: boxes side by side on a layout then
// follow one another whatever the font, where the reading order moves with the font's metrics.
inline QString pdfText(const QString &file, int page = 0, bool drawingOrder = false)
{
    QStringList args;
    if (drawingOrder)
        args << QStringLiteral("-raw");
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << file << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << file.toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Pages:" and "Page size:" of pdfinfo.
inline QString pdfInfo(const QString &file, const QString &key)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo failed on " << file.toStdString();
        return QString();
    }
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return QString();
}
