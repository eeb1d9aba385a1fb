#pragma once
// "Informe a data": the payment-date dialog of the payables list and the payment receipts it
// holds, one report per layout (A to F) built on one receipt engine, with the receipt queries
// over the titles handed over under key 0 of NOVRA.CLAUSULA_IN.
#include "framework/C_Filter.h"
#include "module/Extenso.h"
#include "print/Report.h"

class TQuery;

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget *owner = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    TcxDateEdit *data_pagamento;
    QString v_lista_valor_liquidado = QStringLiteral("N");
    double v_valor_titulo = 0;
    TExtenso *Extenso1;

    TQuery *Q_Empresa_Report, *Q_Firma, *Q_Recibo, *Q_Pagamento, *Q_FormaPagamento, *Q_HistoricoPagamento, *Q_Recibo_layoutA;
    TppReport *ppReport1 = nullptr;    // B
    TppReport *ppReport2 = nullptr;    // C
    TppReport *ppReport3 = nullptr;    // D
    TppReport *ppReport4 = nullptr;    // A
    TppReport *ppReport5 = nullptr;    // E
    TppReport *ppRLayout_F = nullptr;  // F

    // The layout letter of a configured value ("LAYOUT_B" ... "LAYOUT_F"; anything else A).
    static QString LayoutConfigurado(const QVariant &valor);
    // The report of a layout letter.
    TppReport *Relatorio(const QString &layout) const;
    // The dialog's date, or Null when empty or outside 01/01/1970 .. today + 3650 days.
    QVariant DataRecibo() const;
    bool DataVazia() const;
    void SetData(const QDate &d);
    // "(" + the amount in words + ")".
    QString PorExtenso(double valor) const;

    // The receipt queries: the selection of key 0 for the layout, and per payee.
    void AbreRecibo(const QString &layout);
    void AbreRecibo_layoutA();
    void AbrePagamento(const QVariant &fornecedor);
    void AbreFormaPagamento(const QVariant &fornecedor);
    void AbreHistoricoPagamento(const QVariant &fornecedor);
    void AbreEmpresa(const QVariant &empresa);

    void B_OKClick(QObject *sender) override;

private:
    void montaRelatorios();
};

extern TF_Titulo_Pagar_DataPagamento *F_Titulo_Pagar_DataPagamento;
