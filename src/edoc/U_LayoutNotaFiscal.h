#pragma once
// "Layout Nota Fiscal": the invoice layouts kept in NOVRA_FIS.LAYOUT_NOTA_FISCAL. Here only its
// paper-form routine, which the workspace uses before it prints invoices on the pre-printed form.
#include "vcl/Forms.h"

class TF_LayoutNotaFiscal : public TForm {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscal(QWidget *owner = nullptr);
    // The printer the paper-form routines work on; empty: the default printer.
    QString PrinterName;
    // Adds the form FormName of ax × ay centimetres to the printer (replacing one of that name)
    // and selects it as the printer's paper.
    void SetCustomForm(const QString &FormName, int ax, int ay);
};
