#pragma once
// "Gerar Parcelas Contas Pagar": copies the title open in the payable title editor into further
// numbered instalments, each with its due date, value and a copy of the title's cost lines.
#include "framework/C_Global_Form.h"
#include "framework/U_NumEdit.h"

#include <QDate>

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget *owner = nullptr);

    TSpeedButton *B_OK;
    TEdit *edtParcelas;
    TLabel *lblValorParcela, *lblValorParcelaValor;
    TRadioGroup *rgPrazo;  // "Data Fixa", "Dia Fixo", "Projeção Dias"
    TDateTimePicker *dtInicio;
    TEdit *edtDias;
    TNumEdit *edtDiaFixo;
    TRadioGroup *rgOrigem;  // "Manter  Origem", "Previsão"
    TPanel *pnlPrevisao;
    TEdit *edtLocal;
    TSpeedButton *b_Local;
    TLabel *lblLocal;
    TDateTimePicker *dtEmissao;

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    // The pieces of a title number: what comes before the instalment, the next instalment and
    // what follows it ("1234-1/3" gives "1234", 2 and "3").
    struct PartesNumero {
        QString prefixo;
        qint64 proxima = 1;
        QString sufixo;
    };
    static PartesNumero DivideNumero(const QString &numero);
    static QString NumeroParcela(const PartesNumero &p, qint64 k);

    // The cost lines of an instalment from the lines of the title it copies: lines that add up
    // to more than the instalment are scaled down to it, and the last line takes the cents.
    static QList<double> CustosDaParcela(const QList<double> &linhas, double valor);

    void FormShow() override;
    void rgPrazoClick();
    void rgOrigemClick();
    void edtParcelasExit();
    void edtLocalExit();
    void b_LocalClick();
    void B_OKClick();
};

extern TF_GerarParcelasContasPagar *F_GerarParcelasContasPagar;
