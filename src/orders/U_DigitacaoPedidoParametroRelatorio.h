#pragma once
// "Impressão de Pedidos": prints the orders the list handed over under key 2 in three layouts
// ("Venda", "Venda (Matricial)" on the text printer, "Distribuição") and three page formats.
#include "framework/C_Print_Form.h"
#include "db/Query.h"
#include "print/Report.h"
#include "print/TextPrinter.h"

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(QWidget *owner = nullptr);

    TQuery *Q_Pedidos;
    TQuery *Q_ItemPedido;
    TRadioGroup *RadioGroup1;  // "Layout"
    TRadioGroup *RadioGroup2;  // "Formato Página"
    TCheckBox *CheckBox2;
    TLabel *Label2;
    TppReport *Report1;
    TppReport *Report2;
    TppReport *RepModeloB;
    TRDprint *RDprint1;
    int vQtdePedidos = 0;
    QString codigo_representante;
    QString Sql_Relatorio;
    QString SQL_Impressos;
    QString ModeloImpressao;  // MODELO_IMPRESSAO_PEDIDO of the company

    void FormShow() override;
    void B_VisualizaClick(QObject *sender) override;
    void B_ImprimeClick(QObject *sender) override;
    void RadioGroup1Click();
    void RadioGroup2Click();
    // The orders of Q_Pedidos in text mode on an open text-printer document.
    void imprimeMatricial(TRDprint *rd);
    // One order from line s; returns after its footer (possibly on a later page).
    void imprimePedidoMatricial(TRDprint *rd, int s);
    // Marks the handed-over orders as printed.
    void marcaImpressos();

private:
    void imprime(bool visualiza);
    TppReport *criaRelatorio(int modelo);
    void abreItens();
};

extern TF_DigitacaoPedidoParametroRelatorio *F_DigitacaoPedidoParametroRelatorio;
