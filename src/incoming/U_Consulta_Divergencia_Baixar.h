#pragma once
// "Informe uma Justificativa...": the reason typed for writing an invoice's divergences off.
#include "framework/C_Filter.h"

class TF_Consulta_Divergencia_Baixar : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Baixar(QWidget *owner = nullptr);

    static constexpr int kTamanhoMaximo = 250;  // the stored justification's width on the request
    TMemo *Memo1;

    void SpeedButton2Click(QObject *sender) override;
    void FormKeyPress(QChar &key) override;
};
