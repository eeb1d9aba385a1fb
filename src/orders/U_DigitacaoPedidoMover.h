/*
 * Declares the form that shows an order's data in labels and lists companies in a lookup combo,
 * with a private pointer to the list form.
 */
#pragma once
// "Mover Pedido": moves the list's current order to another permitted company.
#include "framework/C_Global_Form5.h"
#include "db/Query.h"
#include "vcl/DBCtrls.h"

// A forward declaration is enough here, since the class holds just a pointer.
class TF_DigitacaoPedido;

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoMover(QWidget *owner = nullptr);

    TLabel *txtEmpresa;
    TLabel *txtPedido;
    TLabel *txtAgente;
    TLabel *txtCliente;
    TLabel *txtCategoria;
    TLabel *txtTotalPedido;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TDBLookupComboBox *ComboEmpresa;
    TSpeedButton *B_Confirmar;

    void FormShow() override;
    void CarregaDadosPedido();
    void B_ConfirmarClick();

private:
    TF_DigitacaoPedido *m_lista;
};

extern TF_DigitacaoPedidoMover *F_DigitacaoPedidoMover;
