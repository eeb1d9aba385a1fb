#pragma once
// "Detalhes Item Entrada": the editor of one item of the incoming invoice in the detail form. The
// detail creates it with itself and reads its fields; the item's own editing comes with its piece.
#include "framework/C_DetailGrid.h"

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(QWidget *owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;

    int controle_patrimonial = 0;         // 1: the note's category controls fixed assets
    QString vOperacaoControlePatrimonial;  // the asset operation ("A" and "T" create assets)
    bool ClickAdiciona = false;            // while the editor's own add runs

    // The note's header discount is typed only while its items carry none: the sum of the item
    // discounts of the note other than `item` (every item when 0) plus `desconto` decides. With
    // `salva` "S" the note's DESCONTOS takes that total. True when the header discount is free.
    bool configurarCampoDesconto(const QString &salva, double desconto, double item);
};

extern TF_Nota_Entrada_Detalhe_Item_Novo *F_Nota_Entrada_Detalhe_Item_Novo;
