#pragma once
// "Regras de Impostos de Entrada": the entry tax rules (ICMS, IPI, PIS/COFINS) applied to an item.
// One instance lives in the global below; the item editor and the import forms make it and call
// ChamaTela on it.
#include "vcl/Forms.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public TForm {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() override;

    // Keeps the three rule ids on this instance and shows it modally until the user leaves.
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);

    double ID_ParametroICMS = 0;
    double ID_ParametroIPI = 0;
    double ID_ParametroPISCOFINS = 0;
};

extern TF_Nota_Entrada_Detalhe_Item_RegrasImposto *F_Nota_Entrada_Detalhe_Item_RegrasImposto;
