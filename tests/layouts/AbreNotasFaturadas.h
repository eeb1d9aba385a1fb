#pragma once
// The invoiced-notes form of load list 500, opened from the billing workspace with every
// load-list switch on.
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "module/Library.h"

#include <gtest/gtest.h>

inline TF_Nota_Faturada *AbreNotasFaturadas()
{
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    f->cbFaturados->SetChecked(true);
    f->cbAptosFaturar->SetChecked(true);
    f->cbPendentes->SetChecked(true);
    EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 500));
    F_Nota_Faturada->FormShow();
    return F_Nota_Faturada;
}
