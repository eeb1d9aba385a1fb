#pragma once
// The invoiced-notes form of a load list (500 unless told), opened from the billing workspace with
// every load-list switch on.
#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "module/Library.h"

#include <gtest/gtest.h>

inline TF_Nota_Faturada *AbreNotasFaturadas(double romaneio = 500)
{
    executa_faturamento(nullptr, 0);
    TF_Faturamento *f = F_Faturamento;
    f->cbFaturados->SetChecked(true);
    f->cbAptosFaturar->SetChecked(true);
    f->cbPendentes->SetChecked(true);
    f->cbAutorizados->SetChecked(true);
    EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio));
    F_Nota_Faturada->FormShow();
    return F_Nota_Faturada;
}
