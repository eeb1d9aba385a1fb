#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

TF_Nota_Entrada_Detalhe_Item_RegrasImposto *F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"));
}

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::~TF_Nota_Entrada_Detalhe_Item_RegrasImposto()
{
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto == this)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double idIcms, double idIpi, double idPisCofins)
{
    ID_ParametroICMS = idIcms;
    ID_ParametroIPI = idIpi;
    ID_ParametroPISCOFINS = idPisCofins;
    ShowModal();
}
