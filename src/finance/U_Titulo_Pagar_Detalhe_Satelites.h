#pragma once
// The forms the payable title editor creates with itself and releases with itself: the cost-line
// dialog, the payment modality form, the instalment dialog and the occurrence and attachment
// editors. Their screens are filled in by their own units.
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "vcl/Forms.h"

