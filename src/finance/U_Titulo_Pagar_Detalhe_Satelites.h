#pragma once
// The forms the payable title editor creates with itself and releases with itself: the cost-line
// dialog, the payment modality form, the instalment dialog and the occurrence and attachment
// editors. Their screens are filled in by their own units.
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "vcl/Forms.h"

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TForm {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget *owner = nullptr);
};
class TF_Titulo_Pagar_Detalhe_Anexos : public TForm {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget *owner = nullptr);
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia;
extern TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos;
