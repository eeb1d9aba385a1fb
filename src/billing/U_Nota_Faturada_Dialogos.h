#pragma once
// The small dialogs of the invoiced-notes form: the first pre-printed form number, the two-line
// yes/no message of the value check and the cancellation of one outgoing note.
#include "framework/C_Filter.h"
#include "vcl/Controls.h"

class TF_Numero_Nota : public TFilter {
    Q_OBJECT
public:
    explicit TF_Numero_Nota(QWidget *owner = nullptr);
    TEdit *CurrencyEdit1;
    bool ok = false;
    void FormShow() override;
    void B_OKClick(QObject *sender) override;
    void B_CancelaClick(QObject *sender) override;
};

class TF_Faturamento_Mensagem : public TForm {
    Q_OBJECT
public:
    explicit TF_Faturamento_Mensagem(QWidget *owner = nullptr);
    TLabel *Label1;
    TLabel *Label2;
    TBitBtn *BitBtn3;  // "&Sim"
    TBitBtn *BitBtn2;  // "&Não"
    bool confirma = false;
    void FormKeyPress(QChar &key) override;
};

class TF_Nota_Fiscal_Cancela : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Fiscal_Cancela(QWidget *owner = nullptr);
    TEdit *Edit1;
    TCheckBox *CheckBox1;
    void FormShow() override;
    void B_OKClick(QObject *sender) override;
};

class TF_AtualizaObservacaoNota : public TFilter {
    Q_OBJECT
public:
    explicit TF_AtualizaObservacaoNota(QWidget *owner = nullptr);
    TMemo *Memo1;
    TRadioButton *AdrockRadioButton1;  // "Sobrepor"
    TRadioButton *AdrockRadioButton2;  // "Acrescentar"
    void FormShow() override;
    void B_OKClick(QObject *sender) override;
};

extern TF_Numero_Nota *F_Numero_Nota;
extern TF_AtualizaObservacaoNota *F_AtualizaObservacaoNota;
extern TF_Faturamento_Mensagem *F_Faturamento_Mensagem;
extern TF_Nota_Fiscal_Cancela *F_Nota_Fiscal_Cancela;
