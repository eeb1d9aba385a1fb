#pragma once
// Look-up dialogs over an SQL text the caller passes: the text is wrapped as a derived table, so
// the condition built from a column, an operator and the typed value (always a bound parameter)
// and the title sort refer to the names the grid shows.
#include "framework/U_PesquisaGlobal.h"

// What TF_PesquisaGlobal2 and TF_PesquisaGlobal5 share; they differ in the operator order, the
// place of the search button and what a search does after it ran.
class TPesquisaPorSQL : public TForm {
    Q_OBJECT
public:
    explicit TPesquisaPorSQL(QWidget *owner);

    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TPanel *Panel1;
    TComboBox *ComboBox1;  // the result's columns
    TComboBox *ComboBox2;  // the operators
    TEdit *Word_Search;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioIdentico;
    TDBGrid *DBGrid1;
    TQuery *Query;
    TDataSource *DataSource1;
    TPopupMenu *PopupMenu1;  // OK (Enter in the grid), Cancela (Esc), the search item (F3)
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TMenuItem *Pesquisar1;
    TPopupMenu *PopupMenu2;  // the search panel's: &Localizar (Enter)
    TMenuItem *Localizar1;

    TPredicado Predicado(const QString &operador, const QString &valor) const { return PredicadoPesquisa(operador, valor); }

    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void B_OKClick(QObject *sender);
    void B_CancelaClick(QObject *sender);
    void DBGrid1TitleClick(int column);

protected:
    // `binds` are the caller's bound values of the text; they stay bound through every search.
    QVariant abre(const QString &sql, int resultField, int defaultField, int defaultOperator, pgStyle style, const QString &orderField,
                  const QVariantMap &binds = {});
    // Runs the search; false when it ended where the user stays (the focus does not move on).
    virtual bool pesquisa();
    virtual void preparaPainel(pgStyle style, int defaultField, int defaultOperator);
    // The search button of the dialog (in the panel or in the toolbar).
    virtual QWidget *botaoPesquisa() const = 0;
    TCaixaPesquisa caixa() const;
};

class TF_PesquisaGlobal2 : public TPesquisaPorSQL {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner = nullptr);

    TButton *B_Pesquisa;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style, const QVariantMap &binds = {});

    void FormShow() override;
    void B_PesquisaClick(QObject *sender);

protected:
    QWidget *botaoPesquisa() const override { return B_Pesquisa; }
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
