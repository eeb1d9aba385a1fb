#pragma once
// "Consulta Saldo Estoque": for the list's company and start date, what of each product was
// allocated for sale to the typed region or team, what was sold and what is left; "&Imprime"
// previews the same as a report.
#include "framework/C_EntryGrid.h"
#include "print/Report.h"

class TF_DigitacaoPedido;

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(QWidget *owner = nullptr);

    QString vFiltro_digitacao_pedido;
    TQuery *Q_ConsultaEstoqueR;
    TQuery *Q_ConsultaEstoqueE;
    TDataSource *DS_ConsultaEstoque;
    TDBGrid *DBGrid1;
    TSpeedButton *SpeedButton1;
    TppReport *RB_RelatorioR;
    TppReport *RB_RelatorioE;

    void FormShow() override;
    void SpeedButton1Click();

private:
    TppReport *criaRelatorio(TQuery *q, const QString &rotulo, const QString &campo);
    TF_DigitacaoPedido *m_lista;
};

extern TF_DigitacaoPedidoConsultaSaldo *F_DigitacaoPedidoConsultaSaldo;
