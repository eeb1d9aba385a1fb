#pragma once
// "Valor Frete": the freight values of the workspace's load list changed by hand, with the
// justification the load-list record rules demand while the change is being saved.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Faturamento_Detalhe_Romaneio;

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_Romaneio_Frete(QWidget *owner, TF_Faturamento_Detalhe_Romaneio *detalhe);
    ~TF_Faturamento_Detalhe_Romaneio_Frete() override;

    TLabel *lblValorFrete;
    TDBEdit *edtValorFrete, *edtValorDescarga, *edtValorPedagio, *edtValorSeguro, *edtDespesaAdicional;
    TDBMemo *DBMemo1;

    void FormShow() override;
    void HabilitaDespesasFrete();

private:
    TF_Faturamento_Detalhe_Romaneio *m_detalhe;
};

extern TF_Faturamento_Detalhe_Romaneio_Frete *F_Faturamento_Detalhe_Romaneio_Frete;
