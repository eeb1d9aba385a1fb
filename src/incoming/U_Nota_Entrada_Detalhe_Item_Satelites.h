#pragma once
// The item editor's dialogs, made with it: the cost-object line editor, the import addition
// (and, from its own file, the entry tax rules viewer). Their pages come with their own pieces.
#include "framework/C_DetailGrid.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItemAdicao_Novo(QWidget *owner = nullptr);
    ~TF_NotaEntradaDetalheItemAdicao_Novo() override;
};

extern TF_NotaEntradaDetalheItemAdicao_Novo *F_NotaEntradaDetalheItemAdicao_Novo;
