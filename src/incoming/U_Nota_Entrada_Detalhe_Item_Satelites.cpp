#include "incoming/U_Nota_Entrada_Detalhe_Item_Satelites.h"

TF_NotaEntradaDetalheItemAdicao_Novo *F_NotaEntradaDetalheItemAdicao_Novo = nullptr;

TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItemAdicao_Novo"));
}

TF_NotaEntradaDetalheItemAdicao_Novo::~TF_NotaEntradaDetalheItemAdicao_Novo()
{
    if (F_NotaEntradaDetalheItemAdicao_Novo == this)
        F_NotaEntradaDetalheItemAdicao_Novo = nullptr;
}
