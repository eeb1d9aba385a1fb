#pragma once
// "Banco Extrato Bancário": one history text of a bank's statement mapped to the firm's credit
// and debit bank histories, with its matching mode.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(QWidget *owner = nullptr);

    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *edtDescCredito, *edtDescDebito;
    TSpeedButton *b_banco, *b_bancoDeb;
    TDBCheckBox *chkAtualizaExtrato;
    TDBRadioGroup *rgFormaBusca;

    void Liga(TDataSource *historicos);
    // Leaving a history field: `credito` tells the credit field from the debit one.
    void HistoricoExit(bool credito);
    void PesquisaHistorico(bool credito);
};
