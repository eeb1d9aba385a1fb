#pragma once
// The item editor's dialogs, made with it: the cost-object line editor, the import addition and
// the entry tax rules viewer, each from its own file.
#include "incoming/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
