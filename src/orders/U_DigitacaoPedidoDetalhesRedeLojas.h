#pragma once
// "Redes Lojas": the stores of the order client's chain, of which at most 50 are ticked as the
// order's distribution destinations; the choice is written into the order's distribution rows.
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "framework/C_Global_Form5.h"
#include "vcl/cxGrid.h"

namespace distribuicao_rede {
constexpr int kLojas = 50;
// (CODIGO_CLIENTE, COLUNA): for each store column of the order's distribution rows that holds a
// store, that store (parameter SEQUENCIAL_PEDIDO).
QString SqlColunas();
// The order's items without a distribution row get one (key and item only).
void GeraLinhas(double sequencialPedido);
}  // namespace distribuicao_rede

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalhesRedeLojas(QWidget *owner, double sequencialPedido);

    TSpeedButton *B_Adicionar;
    TQuery *Q_RedesLojas;
    TDataSource *DS_RedesLojas;
    TQuery *Q_LocalizaColuna;
    TcxGrid *cxGridRedesLojas;
    TcxGridDBTableView *cxGridRedesLojasDBTV;
    int qtdeAdicionada = 0;

    void FormShow() override;
    // The tick of the current store changed (already in the row).
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange();
    void B_AdicionarClick(QObject *sender);

private:
    double m_pedido;
    bool m_desfazendo = false;
};

extern TF_DigitacaoPedidoDetalhesRedeLojas *F_DigitacaoPedidoDetalhesRedeLojas;
