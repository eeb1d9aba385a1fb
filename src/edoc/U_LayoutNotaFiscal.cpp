#include "edoc/U_LayoutNotaFiscal.h"

#include "print/PaperForms.h"

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_LayoutNotaFiscal"));
    SetCaption(QStringLiteral("Layout Nota Fiscal"));
}

void TF_LayoutNotaFiscal::SetCustomForm(const QString &FormName, int ax, int ay)
{
    // Whole centimetres, as the print server takes them (thousandths of a millimetre: × 10000).
    prn::setCustomForm(PrinterName, FormName, QSizeF(ax * 10.0, ay * 10.0));
}
