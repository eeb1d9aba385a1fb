#pragma once
// Paper forms the application adds to a printer, the way a print server keeps user forms: adding a
// form under a name replaces the one of that name and selects it as the printer's paper, so the
// pages the application prints there afterwards come out on it.
#include <QSizeF>
#include <QString>

namespace prn {

struct PaperForm {
    QString name;
    QSizeF size;  // mm
    bool isNull() const { return name.isEmpty(); }
};

// printerName empty: the default printer. Raises on an empty name or a size that is not positive.
void setCustomForm(const QString &printerName, const QString &formName, const QSizeF &sizeMm);
// The form selected on the printer by setCustomForm; a null form when none was.
PaperForm selectedPaperForm(const QString &printerName);
// Forgets every form added (tests, and a printer set-up started over).
void clearPaperForms();

}  // namespace prn
