#pragma once
// The small dialogs of the invoiced-notes form: the first pre-printed form number, the two-line
// yes/no message of the value check, the cancellation of one outgoing note, the notes' volumes and
// the prescriptions to print.
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "framework/C_Filter.h"
#include "framework/C_Global_Form.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"

#include <QPointer>

class TF_Nota_Faturada;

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

// Edits the volumes of the invoiced-notes form's own query; the caller puts it into edit.
class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Volumes(QWidget *owner = nullptr);
    ~TF_Nota_Faturada_Volumes() override;
    TDBGrid *DBGrid1;
    void FormShow() override;
};

// The prescriptions issued for the items of the notes under key 1 of NOVRA.CLAUSULA_IN.
class TF_Receituarios : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Receituarios(QWidget *owner = nullptr);
    ~TF_Receituarios() override;
    TQuery *Q_ReceituarioB;
    TDataSource *DS_ReceituarioB;
    TDBGrid *DBGrid1;
    TSpeedButton *B_Selecionar;
    TSpeedButton *B_Imprimir;
    TMenuItem *Imprimir1;
    void B_SelecionarClick(QObject *sender);
    void B_ImprimirClick(QObject *sender);

private:
    QPointer<TF_Nota_Faturada> m_notas;
};

extern TF_Nota_Faturada_Volumes *F_Nota_Faturada_Volumes;
extern TF_Receituarios *F_Receituarios;
extern TF_Numero_Nota *F_Numero_Nota;
extern TF_AtualizaObservacaoNota *F_AtualizaObservacaoNota;
extern TF_Faturamento_Mensagem *F_Faturamento_Mensagem;
extern TF_Nota_Fiscal_Cancela *F_Nota_Fiscal_Cancela;
