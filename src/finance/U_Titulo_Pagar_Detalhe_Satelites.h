#pragma once
// The forms the payable title editor creates with itself and releases with itself: the cost-line
// dialog, the payment modality form, the instalment dialog and the occurrence and attachment
// editors. Their screens are filled in by their own units.
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "vcl/Forms.h"

class TF_Titulo_Pagar_Detalhe_Modalidade : public TForm {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QWidget *owner = nullptr);
};

extern TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade;
