#pragma once
// "Tipo de CodBar": a barcode type of a bank with the layout of its slip fields; "Detalhes
// Pagamento Eletrônico": one field of that layout; and the dialog that copies a type with its
// fields to another bank.
#include "framework/C_DetailGrid.h"
#include "framework/C_Filter.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

class TF_Config_Boleto;

// Whether a column of the payment modality is named so (the live catalogue answers).
bool NomeCampoModalidadeValido(const QVariant &nome);

class TF_TipoCodBar : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_TipoCodBar(QWidget *owner = nullptr);
    ~TF_TipoCodBar() override;

    TDBEdit *edtCodigo, *dbDescricaoTipo;
    TDBCheckBox *Chk_Padrao;
    TQuery *Q_Config_Boleto;
    TUpdateSQL *UPD_Config_Boleto;
    TDataSource *DS_Config_Boleto;
    TDBGrid *grdCfgBoleto;
    TSpeedButton *btAdicionaCampo, *btModificaCampo, *btExcluiCampo;
    TF_Config_Boleto *F_Config_Boleto = nullptr;

    // Binds the type controls to the bank editor's types.
    void LigaTipos(TDataSource *tipos);
    void AbreCampos();
    void ChamaCadastroConfigBoleto(QObject *sender);
    // Removes the current type and its fields in one transaction, without asking again.
    void ExcluiComCampos(TQuery *&tipos);

    void FormCreate() override;
    void FormShow() override;

private:
    void Q_Config_BoletoAfterInsert(TDataSet *ds);
    void Q_Config_BoletoBeforePost(TDataSet *ds);
};

class TF_Config_Boleto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Config_Boleto(QWidget *owner = nullptr);

    TDBEdit *edtOrdem, *edtCampo, *edtDescricao, *edtPosicao, *edtTamanho;
    TSpeedButton *B_Campo;
    TDBRadioGroup *rgTipo;

    void Liga(TDataSource *campos);
    void edtCampoExit();
    void B_CampoClick();
};

class TF_Copia_Config_Boleto : public TFilter {
    Q_OBJECT
public:
    explicit TF_Copia_Config_Boleto(QWidget *owner = nullptr);

    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;
    TLabel *L_BancoOrigem, *L_TipoCodBarOrigem, *L_NomeBancoDestino;
    TEdit *edtBanco;
    TSpeedButton *b_banco;

    void edtBancoExit();
    void b_bancoClick();
    void B_OKClick(QObject *sender) override;

private:
    void copia(double destino);
};
