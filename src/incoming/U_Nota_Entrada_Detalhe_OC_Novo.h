#pragma once
// "Notas de Entrada vinculadas ao Item da Ordem de Compra": one order line (the detail's current
// Q_ItensOrdemCompra row) with every incoming invoice linked to its order that received its
// material, read-only, with the sums of quantity and value.
#include "framework/C_DetailGrid.h"

class TcxGrid;
class TcxGridDBTableView;
class TcxGridFooter;
class TDataSource;

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_OC_Novo(QWidget *owner = nullptr);

    TLabel *lblMaterial;  // code " - " name of the material
    TLabel *lblOrdem, *lblUnitario, *lblImpostos, *lblFrete, *lblAcrescimos, *lblDescontos, *lblTotal;
    TLabel *lblComprada, *lblRecebida, *lblSaldo;
    TQuery *Q_Notas;
    TDataSource *DS_Notas;
    TcxGrid *grdNotas;
    TcxGridDBTableView *viewNotas;
    TcxGridFooter *footerNotas;

    // The header from the order line of the list and the invoices of its order and material.
    void Abre(TDataSet *linha);
    QString FooterText(int coluna) const;

private:
    double m_somaQuantidade = 0, m_somaTotal = 0;  // the footer's sums of the invoices read
};
