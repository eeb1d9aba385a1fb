#pragma once
// Beside the billing run: "Faturamento Antecipado" picks the invoice already issued for a container
// load list's client, "Pedidos" lists the load list's orders and bills from there, and "Detalhe
// do Romaneio" lists them too and sends a shipped order back to shipping.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_Global_Form.h"
#include "framework/C_Global_Form5.h"
#include "vcl/cxGrid.h"

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoAntecipadoContainer(QWidget *owner = nullptr);

    double SequencialNotaFiscalAntecipada = 0;
    TLabel *lblEmpresa;
    TEdit *edtNotaFiscal;
    TSpeedButton *btnNotaFiscal;
    TLabel *txtNotaFiscal;
    TCheckBox *ckbPeriodo;
    TcxDateEdit *edtDataInicial;
    TcxDateEdit *edtDataFinal;
    TButton *btnConfirmar;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_SairClick(QObject *sender) override;
    void ckbPeriodoClick();
    void btnNotaFiscalClick(QObject *sender);
    void edtNotaFiscalExit(QObject *sender);
    // The eligible invoices of the workspace's current load list (conditions only, no period).
    static QString notasElegiveis();
};

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Consulta_Pedidos(QWidget *owner = nullptr);

    TQuery *Q_Pedidos;
    TDataSource *DS_Pedidos;
    TcxGrid *grdPedidos;
    TcxGridDBTableView *grdPedidosDBTableView1;
    TButton *b_faturar;

    void b_faturarClick(QObject *sender);
};

class TF_Faturamento_Detalhe : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe(QWidget *owner = nullptr);

    QString v_forma_faturamento;
    TQuery *Q_Pedido;
    TDataSource *DS_Pedido;
    TcxGrid *grdPedido;
    TcxGridDBTableView *grdPedidoDBTableView1;
    TSpeedButton *btnVoltarExpedicao;

    void FormShow() override;
    void Q_PedidoAfterScroll(TDataSet *dataSet);
    void btnVoltarExpedicaoClick(QObject *sender);
};
