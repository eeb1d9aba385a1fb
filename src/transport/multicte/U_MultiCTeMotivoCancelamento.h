#pragma once
// "Motivo Cancelamento Carga MultiCTe": the reason a load's cancellation is asked with; only a
// reason of at least 20 characters confirms it.
#include "framework/C_Global_Form5.h"

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MultiCTeMotivoCancelamento(QWidget *owner = nullptr);

    TLabel *lblMotivo;
    TMemo *edtMotivo;
    TSpeedButton *B_Confirmar;

    // The text box's lines, each followed by a line break.
    QString Motivo() const;

    void FormShow() override;
    void B_ConfirmarClick(QObject *sender);
    void B_SairClick(QObject *sender) override;
};
