#pragma once
// "Exportação dos Produtos Expedidos - Manual": instead of moving shipped boxes, the clerk types
// the shipped quantity and weight of each item of a re-billing order the return wizard handed
// over (key 0 of NOVRA.CLAUSULA_IN); the shipped quantity becomes the quantity to invoice too.
// Each edited row is written as soon as it is left.
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_Global_Form.h"
#include "framework/U_NumEdit.h"
#include "vcl/DBGrids.h"

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget *owner = nullptr);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    TNumEdit *EditPedido;
    TSpeedButton *b_pedido;
    TLabel *Label4;
    TQuery *Q_Item_Pedido;
    TUpdateSQL *Upd_Item;
    TDataSource *DS_Item_Pedido;
    TDBGrid *DBGrid1;

    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    void EditPedidoExit();
    void b_pedidoClick();

private:
    void gravaPendente();
};

extern TF_DevolucaoExportacaoProdutosManual *F_DevolucaoExportacaoProdutosManual;
