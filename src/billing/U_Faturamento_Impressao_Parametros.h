#pragma once
// "Impressão": the load-list range of a billing print and, for slips, the first slip number typed
// twice, the bank, the print type and the base date. Created with the billing workspace; its values
// stay in the controls after it closes.
#include "framework/C_Filter.h"
#include "framework/U_NumEdit.h"
#include "vcl/Controls.h"

class TF_Faturamento_Impressao_Parametros : public TFilter {
    Q_OBJECT
public:
    explicit TF_Faturamento_Impressao_Parametros(QWidget *owner = nullptr);

    TNumEdit *Romaneio_Inicial;
    TNumEdit *Romaneio_Final;
    TLabel *lblBoleto1, *lblBoleto2;
    TNumEdit *boleto_1;
    TNumEdit *boleto_2;
    TLabel *lblBanco;
    TNumEdit *CurrencyEdit1;
    TSpeedButton *b_banco;
    TLabel *Label5;
    TRadioGroup *rgTipoImpressao;
    TLabel *lblDataBase;
    TcxDateEdit *AdrockDateTimeEdit1;

    QString Metodo_Impressao;
    double Banco = 0;

    // Hides or shows the slip, bank and print-type controls (the delivery-order print has none).
    void MostraControlesBoleto(bool mostra);

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_OKClick(QObject *sender) override;
    void rgTipoImpressaoClick(QObject *sender);
    void Romaneio_FinalExit(QObject *sender);
    void b_bancoClick(QObject *sender);
    void CurrencyEdit1Exit(QObject *sender);
};

extern TF_Faturamento_Impressao_Parametros *F_Faturamento_Impressao_Parametros;
