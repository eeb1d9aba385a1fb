#pragma once
// "Motivo para Liberação do Pedido": the reason typed for enabling an order whose client could not
// be checked at the taxpayer registry.
#include "framework/C_Global_Form5.h"

class TF_MotivoSintegra : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MotivoSintegra(QWidget *owner = nullptr);

    TMemo *Memo1;
    TSpeedButton *SpeedButton1;
    bool ok = false;

    void FormShow() override;
    void B_SairClick(QObject *sender) override;
    void SpeedButton1Click(QObject *sender);
    void FormClose(TCloseAction &action) override;
};
