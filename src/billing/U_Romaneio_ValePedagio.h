#pragma once
// "Detalhes CT-e Vale Pedagio": one toll voucher bought for the trip of the load list, stored at
// once on the detail form's voucher list.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Faturamento_Detalhe_Romaneio;

class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Faturamento_Detalhe_RomaneioValePedagio(QWidget *owner, TF_Faturamento_Detalhe_Romaneio *detalhe);

    TDBEdit *edtFornecedorCNPJ, *edtNumComprovante, *edtResponsavelCNPJ, *edtValor;
    TDBLookupComboBox *cmbTipo, *cmbCombinacaoVeicular;
    TQuery *Q_TipoValePedagio, *Q_CombinacaoVeicular;

    void FormShow() override;

private:
    TF_Faturamento_Detalhe_Romaneio *m_detalhe;
};
