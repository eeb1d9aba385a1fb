#pragma once
// "Detalhes Imposto": one other tax or withholding of the incoming invoice, on the detail's
// Q_Outra_Tributacao. The tax type must be one the note's country and category allow; a type
// reported in the withholding declaration needs an allowed retention code; a fixed-rate type
// locks the rate; the value follows base and rate unless the clerk releases it for typing. Every
// save regenerates the note's tax lines in the same transaction.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(QWidget *owner = nullptr);

    TDBEdit *DBEdit4;  // "Tipo Imposto" (CODIGO_TIPO_IMPOSTO)
    TSpeedButton *b_imposto;
    TDBText *DBTextNomeImposto;
    TPanel *pnRetencao;
    TDBEdit *DBEdit5;  // "Código Retenção"
    TSpeedButton *b_CodigoRetencao;
    TDBText *DBTextRetencao;
    TDBEdit *DBEdit1;  // "Base Cálculo"
    TDBEdit *DBEdit2;  // "Alíquota"
    TDBEdit *DBEdit3;  // "Valor"
    TCheckBox *chkLiberadoImposto;  // "Alterar o valor do imposto"
    TMenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void DBEdit4Exit(QObject *sender);
    void b_impostoClick(QObject *sender);
    void DBEdit5Exit(QObject *sender);
    void b_CodigoRetencaoClick(QObject *sender);
    void DBEdit1Exit(QObject *sender);
    void DBEdit2Exit(QObject *sender);
    void chkLiberadoImpostoClick(QObject *sender);
    void Liga(TDataSource *lista);

    // The allowed retention's id for the tax type and the typed code, Null when not allowed.
    static QVariant RetencaoPermitida(const QVariant &tipoImposto, const QVariant &codigoRetencao);

private:
    double baseCalculo_Old = 0, baseCalculo_New = 0, aliquota_Old = 0, aliquota_New = 0;
    bool situacaoFinal() const;  // "F" or "C"
    void valorPelaAliquota();
};

extern TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo *F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;

// The condition on NOVRA_FIS.TIPO_IMPOSTO T that a tax type is usable on the entries of a country
// (:CODIGO_PAIS) and an entry category (:CATEGORIA).
extern const char *const kTipoImpostoEntradaPermitido;
