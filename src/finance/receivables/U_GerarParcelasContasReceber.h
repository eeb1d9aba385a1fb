#pragma once
// "Gerar Parcelas Contas Receber": copies the receivable title open in its editor into further
// numbered instalments, each with its own key, number and due date and the title's value. The
// whole series is checked for numbers already in use before anything is written, and written in
// one transaction.
#include "framework/C_Global_Form.h"

#include <QDate>

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(QWidget *owner = nullptr);

    TSpeedButton *B_OK;
    TEdit *Edit1;                      // Parcelas
    TRadioGroup *AdrockRadioGroup1;    // "Fixo", "Projeção Dias"
    TLabel *Label3;                    // the source title's due date (set by the opener)
    TEdit *Edit2;                      // days between instalments
    TLabel *Label4;                    // "Valor Parcela"
    TLabel *Label7;                    // the source title's value (set by the opener)

    // The key of the last title created (0 when none was) and the last number built.
    double v_new_sequencial = 0;
    QString v_numero_titulo;

    // The due dates of a series: every one on the first date ("Fixo") or each the number of
    // days after the one before.
    static QList<QDate> Vencimentos(const QDate &inicio, int parcelas, bool fixo, int dias);

    void FormShow() override;
    void AdrockRadioGroup1Click();
    void Edit1Exit();
    void B_OKClick();
};
