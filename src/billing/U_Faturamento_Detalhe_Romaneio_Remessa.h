#pragma once
// "Detalhes Pedidos Remessa Armazenagem": every shipped pack of a load list's order items, by
// order and product, with the total weight, the total quantity and the average weight per unit.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form5.h"
#include "vcl/cxGrid.h"

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Remessa(QWidget *owner = nullptr);

    TQuery *Q_Lotes;
    TDataSource *DS_Lotes;
    TcxGrid *grdLotes;
    TcxGridDBTableView *viewLotes;
    TLabel *lblPesoTotal, *lblQuantidadeTotal, *lblPesoMedio;

    // Opens the packs of load list `romaneio` and their totals.
    void AbreLotes(double romaneio);
};
