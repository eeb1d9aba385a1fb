/*
 * Unzips two entries of the workbook and walks each as an XML stream. The shared strings are
 * loaded first, because a sheet cell of type s holds only an index into them.
 */
#include "XlsxReader.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <unzip.h>

static QByteArray entry(unzFile zip, const char *name)
{
    QByteArray out;
    // A missing entry gives empty bytes, on which the XML loops stop at once, so a workbook
    // without shared strings still yields its numbers.
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return out;
    char buf[8192];
    int n;
    while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0)
        out.append(buf, n);
    unzCloseCurrentFile(zip);
    return out;
}

std::vector<QStringList> readXlsxCells(const QString &path)
{
    unzFile zip = unzOpen(QFile::encodeName(path).constData());
    if (!zip)
        return {};
    QStringList shared;
    QXmlStreamReader ss(entry(zip, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            shared << ss.readElementText();
    std::vector<QStringList> rows;
    QXmlStreamReader s(entry(zip, "xl/worksheets/sheet1.xml"));
    QString type;
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == QLatin1String("row"))
            rows.emplace_back();
        else if (s.isStartElement() && s.name() == QLatin1String("c"))
            type = s.attributes().value(QLatin1String("t")).toString();
        else if (s.isStartElement() && s.name() == QLatin1String("v") && !rows.empty()) {
            // With the shared strings Nome and Total, a cell of type s holding 1 gives Total,
            // while one without that type gives the text 1. An index out of range gives an empty
            // text.
            const QString v = s.readElementText();
            rows.back() << (type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        }
    }
    unzClose(zip);
    return rows;
}
