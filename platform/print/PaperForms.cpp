#include "print/PaperForms.h"

#include "db/DatabaseError.h"
#include "print/PageDocument.h"

#include <QHash>
#include <QMutex>

namespace prn {

namespace {

QMutex &guard()
{
    static QMutex m;
    return m;
}

QHash<QString, PaperForm> &forms()
{
    static QHash<QString, PaperForm> f;
    return f;
}

// The default printer and its name are one printer.
QString key(const QString &printerName)
{
    const QString nome = printerName.trimmed();
    return nome.isEmpty() ? defaultPrinterName() : nome;
}

}  // namespace

void setCustomForm(const QString &printerName, const QString &formName, const QSizeF &sizeMm)
{
    if (formName.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o nome do formulário."));
    if (!(sizeMm.width() > 0 && sizeMm.height() > 0))
        throw Exception(QStringLiteral("Tamanho inválido para o formulário %1.").arg(formName));
    QMutexLocker lock(&guard());
    forms().insert(key(printerName), PaperForm{formName, sizeMm});
}

PaperForm selectedPaperForm(const QString &printerName)
{
    QMutexLocker lock(&guard());
    return forms().value(key(printerName));
}

void clearPaperForms()
{
    QMutexLocker lock(&guard());
    forms().clear();
}

}  // namespace prn
