#pragma once
// "Detalhes Ocorrências": one occurrence of a payable title, bound to the editor's occurrence
// list; the type's permission and complement rules run as the type is chosen and again before
// the save. "Observação" shows an occurrence's observation read-only.
#include "framework/C_DetailGrid.h"
#include "framework/C_Global_Form5.h"
#include "vcl/DBCtrls.h"

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget *owner = nullptr);

    TDBDateEdit *edtData;
    TDBEdit *edtOcorrencia;
    TSpeedButton *b_Ocorrencia;
    TLabel *lblDescricao;
    TMaskEdit *edtComplemento;
    TDBMemo *memObservacao;

    void LigaDados(TDataSource *fonte);
    // The type's rules: false when the user may not use it (the message was shown).
    bool OcorrenciaExit();
    void b_OcorrenciaClick();
    // The permission message of a type, or empty when the user may use it or the type is unknown.
    static QString RecusaPermissao(const QVariant &tipo);

    // The base sets its own commit hook: the file, or the change to the title, is set after it.
    void FormCreate() override;
    void FormShow() override;
    void B_NovoClick(QObject *sender) override;
    void Grava() override;

private:
    TDataSet *linha() const;
};

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget *owner = nullptr);
    TMemo *Memo1;
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia;
