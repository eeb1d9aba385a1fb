#include "print/PaperForms.h"

#include "db/DatabaseError.h"
#include "print/PageDocument.h"

#include <QHash>
#include <QMutex>
#include <QPageSize>
#include <QPrinterInfo>

namespace prn {

namespace {

struct Printer {
    QList<PaperForm> added;
    PaperForm selected;
    int paperSize = 0;
};

QMutex &guard()
{
    static QMutex m;
    return m;
}

QHash<QString, Printer> &printers()
{
    static QHash<QString, Printer> p;
    return p;
}

// The default printer and its name are one printer.
QString key(const QString &printerName)
{
    const QString nome = printerName.trimmed();
    return nome.isEmpty() ? defaultPrinterName() : nome;
}

PaperForm form(const QPageSize &size) { return PaperForm{size.name(), size.size(QPageSize::Millimeter)}; }

// The page sizes the print server lists for the printer; a printer it does not know, or one
// without sizes, takes the standard sizes a dot-matrix or laser printer of the plants takes.
QList<PaperForm> ownForms(const QString &printer)
{
    QList<PaperForm> r;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (!info.isNull())
        for (const QPageSize &s : info.supportedPageSizes())
            r << form(s);
    if (r.isEmpty())
        for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::Legal, QPageSize::A5, QPageSize::A3, QPageSize::Executive})
            r << form(QPageSize(id));
    return r;
}

int indexOf(const QList<PaperForm> &forms, const QString &name)
{
    for (int i = 0; i < forms.size(); ++i)
        if (forms.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

QList<PaperForm> printerForms(const QString &printerName)
{
    const QString p = key(printerName);
    QMutexLocker lock(&guard());
    return ownForms(p) + printers().value(p).added;
}

int setCustomForm(const QString &printerName, const QString &formName, const QSizeF &sizeMm)
{
    if (formName.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o nome do formulário."));
    if (!(sizeMm.width() > 0 && sizeMm.height() > 0))
        throw Exception(QStringLiteral("Tamanho inválido para o formulário %1.").arg(formName));
    const QString p = key(printerName);
    QMutexLocker lock(&guard());
    Printer &printer = printers()[p];
    int count = ownForms(p).size() + printer.added.size();
    // Only a user form can be deleted; the printer's own sizes stay.
    const int old = indexOf(printer.added, formName);
    if (old >= 0) {
        printer.added.removeAt(old);
        --count;
    }
    const PaperForm added{formName, sizeMm};
    printer.added << added;
    printer.selected = added;
    printer.paperSize = count + 1;
    return printer.paperSize;
}

void setDefaultForm(const QString &printerName, const QString &formName)
{
    const QString p = key(printerName);
    if (p.isEmpty())
        throw Exception(QStringLiteral("OpenPrinter() failed."));
    QMutexLocker lock(&guard());
    Printer &printer = printers()[p];
    const QList<PaperForm> forms = ownForms(p) + printer.added;
    const int i = indexOf(forms, formName);
    if (i < 0)
        throw Exception(QStringLiteral("Falha no WinSpool.SetPrinter()."));
    // By name: the paper size number is no longer what selects it.
    printer.selected = forms.at(i);
    printer.paperSize = 0;
}

PaperForm selectedPaperForm(const QString &printerName)
{
    QMutexLocker lock(&guard());
    return printers().value(key(printerName)).selected;
}

int selectedPaperSize(const QString &printerName)
{
    QMutexLocker lock(&guard());
    return printers().value(key(printerName)).paperSize;
}

void clearPaperForms()
{
    QMutexLocker lock(&guard());
    printers().clear();
}

}  // namespace prn
