/*
 * Counts the jobs waiting for a printer and turns a PDF into a document of page pictures, in both
 * cases by running a command-line tool and reading what it leaves behind.
 */
#include "print/PrintQueue.h"

#include "db/DatabaseError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace prn {

std::function<int(const QString &)> &QueueReader()
{
    static std::function<int(const QString &)> reader;
    return reader;
}

int queuedJobs(const QString &printerName)
{
    // A reader that is set answers alone and gets the name as passed, before an empty one is
    // replaced by the default printer.
    if (QueueReader())
        return QueueReader()(printerName);
    const QString printer = printerName.isEmpty() ? defaultPrinterName() : printerName;
    if (printer.isEmpty())
        return 0;
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), printer});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    // lpstat -o prints one line per job, so the non-blank lines are the count.
    int jobs = 0;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            ++jobs;
    return jobs;
}

Document documentFromPdf(const QString &fileName, int dpi)
{
    // The folder and its pictures are deleted when this function returns; each QImage has been
    // read into memory by then.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da visualização."));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QFileInfo(fileName).absoluteFilePath(),
                                         dir.filePath(QStringLiteral("p"))});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(fileName));
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("p-*.png")}, QDir::Files);
    // pdftoppm pads the page numbers to the same width, so the names sort as the pages.
    files.sort();
    Document doc;
    doc.title = QFileInfo(fileName).completeBaseName();
    for (const QString &f : files) {
        QImage image(dir.filePath(f));
        if (image.isNull())
            continue;
        Page page;
        // Pixels become millimetres at the resolution asked for: 910 pixels at 110 dpi give 910 *
        // 25.4 / 110, about 210 mm, the width of A4.
        page.size = QSizeF(image.width() * 25.4 / dpi, image.height() * 25.4 / dpi);
        ImageItem item;
        item.box = QRectF(QPointF(0, 0), page.size);
        item.image = image;
        item.stretch = true;
        page.items.push_back(item);
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

}  // namespace prn
