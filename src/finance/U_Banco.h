/*
 * Declares a list form that owns the bank query and an editor that works on the list's current row
 * instead of loading its own copy. LigaLista hands the list's data source to the editor, and each
 * cheque dialog takes a data source through Liga in the same way, so edits land in one shared
 * record. The editor keeps separate query sets for products, barcode types and statement
 * histories. Binding has to come before a form is shown for editing, since the data-aware controls
 * have no dataset until then.
 */
#pragma once
// "Banco": the bank registry list, and "Detalhes do Banco", the editor of the list's current
// bank (identification, electronic-payment settings, cheque print positions, financial products),
// with the small dialogs that place each element of a printed cheque.
#include "framework/C_DetailGrid.h"
#include "framework/C_EntryGrid.h"
#include "framework/C_Global_Form.h"
#include "vcl/DBCtrls.h"

class TF_Banco_Detalhe;
class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;

// The shared search over `sql`: the chosen row's column `resultado` (1-based), or Null.
QVariant PesquisaCodigo(const QString &sql, int resultado, bool palavra);
// F3 in the edit searches as its button does, while the button is enabled.
void LigaPesquisaF3(QWidget *edit, TSpeedButton *botao);

class TF_Banco : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget *owner = nullptr);
    ~TF_Banco() override;

    TQuery *Q_Banco;
    // As in the VCL, this holds the insert, update and delete statements apart from the query's
    // SELECT, so a column added to one usually has to be added to the other.
    TUpdateSQL *UPD_Banco;
    TDataSource *DS_Banco;
    TDBGrid *DBGrid1;

    void FormCreate() override;
    void B_NovoClick(QObject *sender) override;
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void B_PrintClick(QObject *sender) override;

private:
    void Q_BancoAfterInsert(TDataSet *ds);
    void Q_BancoBeforePost(TDataSet *ds);
};

class TF_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco_Detalhe(QWidget *owner = nullptr);
    ~TF_Banco_Detalhe() override;

    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3;
    TDBCheckBox *chkBancoCorrespondente;
    TPageControl *PageControl1;
    TTabSheet *tsPagamentoEletronico, *tsCheque, *tsProdutos;
    TDBEdit *edtGeraRemessa, *edtProcessaRetorno, *edtCodigoIspb, *edtVersaoLeiaute, *edtDensidade, *edtNumeroInicialRemessa;
    TDBComboBox *cbLeiaute;
    TDBEdit *edtQuantidadeLinhas, *edtLargura, *edtDigitoImpressora, *edtQuantidadeCheques;
    TButton *b_valor, *b_extenso1, *b_extenso2, *b_nominal, *b_cidade, *b_ano, *btVencimento;
    TQuery *Q_ProdutoFinanceiro;
    TUpdateSQL *UPD_ProdutoFinanceiro;
    TDataSource *DS_ProdutoFinanceiro;
    TDBGrid *grdProdutos;
    TSpeedButton *btnAdicionaProduto, *btnExcluiProduto;

    TTabSheet *tsTiposCodBar, *tsExtrato;
    TQuery *Q_TipoCodBar;
    TUpdateSQL *UPD_TipoCodBar;
    TDataSource *DS_TipoCodBar;
    TDBGrid *DBGrid1;
    TSpeedButton *bt_AdicionaTpCodBar, *bt_ModificaTpCodBar, *bt_ExcluirTpCodBar, *b_copiaTpCodBar;
    TPopupMenu *pmTipoCodBar;
    TQuery *Q_HistConcBanco;
    TUpdateSQL *UPD_HistConcBanco;
    TDataSource *DS_HistConcBanco;
    TDBGrid *DBGrid3;
    TSpeedButton *b_adiciona, *b_modifica, *b_exclui;
    TPopupMenu *pmExtrato;
    // Both child dialogs start null, so code that uses them must create or assign them first.
    TF_TipoCodBar *F_TipoCodBar = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario *F_Banco_Detalhe_Extrato_Bancario = nullptr;

    // Binds the editor's controls to the list's bank row.
    void LigaLista(TDataSource *banco);
    bool PossuiBoletoHomologado(const QVariant &banco);
    void HabilitaIdentificacaoBanco(bool habilita);
    void DBEdit1Exit();
    void btnAdicionaProdutoClick();
    void btnExcluiProdutoClick();
    bool ExisteTipoCodBarPadrao(const QVariant &banco, const QVariant &tipo);
    void TipoCodBarClick(bool novo);
    void ExcluiTipoCodBarClick();
    void CopiaTipoCodBarClick();
    void HistoricoClick(QObject *sender);

    void FormCreate() override;
    void FormShow() override;

private:
    // Null until a data source is assigned; anything that reads the current bank through it
    // depends on that.
    TDataSource *m_banco = nullptr;
    void abreTipos();
    void abreHistoricos();
    void Q_TipoCodBarBeforePost(TDataSet *ds);
    // D appears in no parameter, so it can't be deduced and the call must name the dialog, as in
    // abreDialogo<SomeDialog>(). The body is not in this header, so it can be instantiated only
    // where its definition is visible.
    template <class D>
    void abreDialogo();
};

// A cheque position dialog: "Linha" and "Coluna" of one element of the bank row.
class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    Q_OBJECT
public:
    // Receives the two column names at construction but no dataset; Liga supplies that later. The
    // derived constructors take just an owner, so each has to pass its own caption and column pair
    // up to here.
    TF_Detalhe_Banco_Cheque(QWidget *owner, const QString &caption, const QString &linha, const QString &coluna);

    TDBEdit *SpinEditLinha, *SpinEditColuna;
    void Liga(TDataSource *banco);
    void FormShow() override;
    void B_SairClick(QObject *sender) override;

protected:
    // Has no default value, unlike m_focaLinha, so a derived constructor may use it only once the
    // base constructor has set it.
    QWidget *m_corpo;
    bool m_focaLinha = true;
};

// Adds nothing but a constructor, as do the Extenso, Extenso2, Nominal and Data dialogs: binding,
// showing and closing are inherited, so a change in the base reaches them all.
class TF_Detalhe_Banco_Cheque_Valores : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Valores(QWidget *owner = nullptr);
};
class TF_Detalhe_Banco_Cheque_Extenso : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso(QWidget *owner = nullptr);
};
class TF_Detalhe_Banco_Cheque_Extenso2 : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Extenso2(QWidget *owner = nullptr);
};
class TF_Detalhe_Banco_Cheque_Nominal : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Nominal(QWidget *owner = nullptr);
};
class TF_Detalhe_Banco_Cheque_Data : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Data(QWidget *owner = nullptr);
};
class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Ano(QWidget *owner = nullptr);
    // A plain combo box, not the data-aware kind used for cbLeiaute, so binding the dialog to a
    // data source doesn't fill or save it; code has to carry the value both ways.
    TComboBox *cbQtdCaracteres;  // 4 "4 - AAAA" or 2 "2 - AA"
    void FormShow() override;
};
class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(QWidget *owner = nullptr);
    // A third bound edit beside line and column. Liga is not overridden in this class, so this
    // control needs its own binding.
    TDBEdit *edtDescricao;
};

extern TF_Banco *F_Banco;
extern TF_Banco_Detalhe *F_Banco_Detalhe;
