/*
 * Defines the cost-object line dialog's global pointer, its constructor, which names the form over
 * TF_DetailGrid2, and its destructor.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Item_Satelites.h"

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"));
}

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo()
{
    // Clears the global only if it refers to this instance, so destroying another leaves it valid.
    if (F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;
}
