/*
 * Declares the history form: the caller stores the order number, then shows the form, and FormShow
 * runs the query with it.
 */
#pragma once
// "Histórico Transação Pagamento": the card transactions of one order, read-only.
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "vcl/cxGrid.h"

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HistoricoTransacaoPagamento(QWidget *owner = nullptr);

    TQuery *Q_HistoricoTransacaoPagamento;
    TDataSource *DS_HistoricoTransacaoPagamento;
    TcxGrid *cxGridTransacao;
    TcxGridDBTableView *cxGridTransacaoDBTV;
    // Stays 0 until set, and showing the form then queries order 0.
    double VSequencialPedido = 0;

    void SetSequencialPedido(double sequencialPedido) { VSequencialPedido = sequencialPedido; }
    void FormShow() override;
};
