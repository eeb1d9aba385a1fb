#pragma once
// "Limite da Faixa de Nosso Número atingido ...": the warning that an account's range of slip
// numbers is ending or has ended, with how to switch the warning off.
#include "framework/C_Global_Form5.h"

#include <QVariant>

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget *owner = nullptr);
    TLabel *lblMensagem;
    TLabel *lblObservacao;
    QVariant SeqNumeroConta;
};

extern TF_MensagemNossoNumero *F_MensagemNossoNumero;
