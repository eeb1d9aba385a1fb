#pragma once
// Paper forms of a printer, the way a print server keeps them: the printer's own page sizes (the
// module's list of standard sizes where the print server gives none), then the user forms the
// application added. Adding a form under a name replaces the one of that name and selects it as the
// printer's paper, so the pages the application prints there afterwards come out on it.
#include <QList>
#include <QSizeF>
#include <QString>

namespace prn {

struct PaperForm {
    QString name;
    QSizeF size;  // mm
    bool isNull() const { return name.isEmpty(); }
};

// The printer's forms in the print server's order: its page sizes, then the forms added.
// printerName empty: the default printer.
QList<PaperForm> printerForms(const QString &printerName);
// Adds the form (replacing one of that name) and selects it; returns the paper size selected: the
// number of forms the printer had besides it, plus one. Raises on an empty name or a size that is
// not positive.
int setCustomForm(const QString &printerName, const QString &formName, const QSizeF &sizeMm);
// Makes one of the printer's forms its default paper, by name. Raises "OpenPrinter() failed." when
// there is no printer, "Falha no WinSpool.SetPrinter()." when the printer has no form of that name.
void setDefaultForm(const QString &printerName, const QString &formName);
// The form selected on the printer; a null form when none was.
PaperForm selectedPaperForm(const QString &printerName);
// The paper size number setCustomForm selected on the printer; 0 when none was, or when a form
// was made the default by name.
int selectedPaperSize(const QString &printerName);
// Forgets every form added (tests, and a printer set-up started over).
void clearPaperForms();

}  // namespace prn
