#pragma once
// The item editor's dialogs, made with it: the cost-object line editor, the import addition
// (and, from its own file, the entry tax rules viewer). Their pages come with their own pieces.
#include "framework/C_DetailGrid.h"
#include "incoming/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() override;
};

extern TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
