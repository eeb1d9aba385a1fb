#pragma once
// "Formulário de Confirmação": before invoices print on the paper form, the user types the number
// of the first form; printing goes on only when it is the note's number.
#include "framework/C_Filter.h"
#include "vcl/Controls.h"

class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QWidget *owner = nullptr);
    TEdit *Edit1;
    double v_numero_nota = 0;
    void SpeedButton2Click(QObject *sender) override;
    // Esc leaves the dialog as "&Cancela" does: nothing is printed.
    void FormKeyPress(QChar &key) override;
};
