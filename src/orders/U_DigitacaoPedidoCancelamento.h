#pragma once
// "Motivo Cancelamento Pedido": the reason for cancelling an order; confirming first undoes the
// order's card payment link, then cancels it at the server.
#include "framework/C_Global_Form5.h"
#include "db/Query.h"
#include "vcl/DBCtrls.h"

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCancelamento(QWidget *owner = nullptr);

    double vSequencialPedido = 0;
    TQuery *Q_Motivo;
    TDataSource *DS_Motivo;
    TQuery *Q_Pedido;
    TDBLookupComboBox *cmbMotivo;
    TSpeedButton *btnConfirmar;

    void FormShow() override;
    void btnConfirmarClick();
    // Undoes the card payment link of an order; false when the order must stay as it is.
    bool CancelaPagamentoCartao(const QString &sequencialPedido);
};

extern TF_DigitacaoPedidoCancelamento *F_DigitacaoPedidoCancelamento;
