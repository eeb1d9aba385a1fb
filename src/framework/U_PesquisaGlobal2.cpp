/*
 * Drives a modal look-up over a SELECT passed in by the caller and hands back one value of the
 * chosen row. abre wraps the text, opens the query, has preparaPainel fill the search panel, shows
 * the dialog and reads the result before it closes the query. While the dialog is up, searches and
 * title clicks rewrite the lines behind the two SQL markers of the same Query, so a search keeps
 * the current ordering and a sort keeps the current condition. A derived dialog supplies the
 * operator list and the search button.
 */
#include "framework/U_PesquisaGlobal2.h"

#include "db/DatabaseError.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TPesquisaPorSQL::TPesquisaPorSQL(QWidget *owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Pesquisa "));
    KeyPreview = true;
    resize(640, 440);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(this);
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *pl = new QHBoxLayout(Panel1);
    ComboBox1 = new TComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new TComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    auto *caixas = new QWidget(Panel1);
    auto *cl = new QVBoxLayout(caixas);
    cl->setContentsMargins(0, 0, 0, 0);
    RadioMaiuscula = new TRadioButton(caixas, QStringLiteral("&Maiúsculas"));
    RadioMinuscula = new TRadioButton(caixas, QStringLiteral("Mi&núsculas"));
    RadioIdentico = new TRadioButton(caixas, QStringLiteral("&Idêntico"));
    RadioMaiuscula->SetChecked(true);
    cl->addWidget(RadioMaiuscula);
    cl->addWidget(RadioMinuscula);
    cl->addWidget(RadioIdentico);
    pl->addWidget(ComboBox1);
    pl->addWidget(ComboBox2);
    pl->addWidget(Word_Search, 1);
    pl->addWidget(caixas);

    Query = new TQuery(this);
    Query->SetName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Query);
    DataSource1->AutoEdit = false;
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);

    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new TPopupMenu(this);
    OK1 = PopupMenu1->Add(QStringLiteral("OK"));
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela"));
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("&Pesquisar"));
    PopupMenu2 = new TPopupMenu(this);
    Localizar1 = PopupMenu2->Add(QStringLiteral("&Localizar"));

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    // The double click and the menu items press the buttons instead of setting a modal result
    // themselves, so closing the dialog goes through one handler for OK and one for cancel.
    DBGrid1->OnDblClick = [this](QObject *) { B_OK->Click(); };
    DBGrid1->OnTitleClick = [this](QObject *, int column) { DBGrid1TitleClick(column); };
    OK1->OnClick = [this](QObject *) { B_OK->Click(); };
    Cancela1->OnClick = [this](QObject *) { B_Cancela->Click(); };
    Pesquisar1->OnClick = [this](QObject *) { pesquisa(); };
    // The focus moves to the grid only when pesquisa returns true; an override that returns false
    // keeps the user in the panel.
    Localizar1->OnClick = [this](QObject *) {
        if (pesquisa())
            SetActiveControl(DBGrid1);
    };
}

void TPesquisaPorSQL::B_OKClick(QObject *) { SetModalResult(mrOk); }
void TPesquisaPorSQL::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

// Maiusculas is also the fallback, matching the radio button the constructor ticks.
TCaixaPesquisa TPesquisaPorSQL::caixa() const
{
    if (RadioMinuscula->Checked())
        return TCaixaPesquisa::Minusculas;
    if (RadioIdentico->Checked())
        return TCaixaPesquisa::Identico;
    return TCaixaPesquisa::Maiusculas;
}

// The column and the operator shape the condition text, while the typed word comes back in valor
// and is bound. This version has no false result: a failing query leaves as an exception, and the
// hourglass is undone on the way out.
bool TPesquisaPorSQL::pesquisa()
{
    TAmpulheta ampulheta;
    QString valor;
    const QString linha = LinhaCondicaoPesquisa(ComboBox1->currentText(), caixa(), ComboBox2->currentText(), Word_Search->Text(), valor);
    AplicaCondicaoPesquisa(Query, linha, valor);
    return true;
}

void TPesquisaPorSQL::DBGrid1TitleClick(int column)
{
    // With four columns the valid positions are 0 to 3; any other is ignored, because it would
    // index past Columns.
    if (column < 0 || column >= DBGrid1->ColumnCount())
        return;
    TAmpulheta ampulheta;
    AplicaOrdemPesquisa(Query, DBGrid1->Columns[size_t(column)].FieldName);
}

// Query must already be open, since the column list is read from its fields.
void TPesquisaPorSQL::preparaPainel(pgStyle style, int defaultField, int defaultOperator)
{
    const bool painel = style == pgWordSearch;
    botaoPesquisa()->setVisible(painel);
    botaoPesquisa()->setEnabled(painel);
    Panel1->setVisible(painel);
    Pesquisar1->setVisible(painel);
    // FormKeyDown looks at isEnabled, so hiding the item alone would leave F3 working.
    Pesquisar1->setEnabled(painel);
    if (!painel)
        return;
    QStringList colunas;
    for (int i = 0; i < Query->FieldCount(); ++i)
        colunas << Query->Fields(i)->FieldName();
    ComboBox1->SetItems(colunas);
    // The defaults count from 1 and the lists from 0: a defaultField of 2 selects item 1.
    ComboBox1->SetItemIndex(defaultField - 1);
    ComboBox2->SetItemIndex(defaultOperator - 1);
}

// The result stays Null when the dialog is cancelled or when OK is pressed over an empty result.
QVariant TPesquisaPorSQL::abre(const QString &sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                               const QString &orderField, const QVariantMap &binds)
{
    Query->Close();
    // The WHERE marker has to come before the ORDER BY marker: a search replaces the lines between
    // them, and a sort replaces those from the second one to the end.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kClausulaWhere, kClausulaOrderBy};
    // The quotes make this a delimited SQL identifier, so orderField must match the column name as
    // the wrapped text exposes it, letter case included.
    if (!orderField.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY \"") + orderField.trimmed() + QLatin1Char('"');
    Query->SQL.Assign(linhas);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        Query->ParamByName(it.key())->SetValue(it.value());
    Query->Open();
    QVariant resultado;
    try {
        preparaPainel(style, defaultField, defaultOperator);
        if (ShowModal() == mrOk && Query->Active() && !Query->IsEmpty()) {
            // resultField is 1-based: with three columns, 3 reads Fields(2), while 0 or 4 raises
            // the exception. The check runs only once a row was accepted.
            if (resultField < 1 || resultField > Query->FieldCount())
                throw Exception(QStringLiteral("A pesquisa não tem a coluna %1.").arg(resultField));
            resultado = Query->Fields(resultField - 1)->Value();
        }
    } catch (...) {
        // Query is a member that outlives the call, so it is closed on failure as well, before the
        // exception goes on to the caller.
        Query->Close();
        throw;
    }
    Query->Close();
    return resultado;
}

void TPesquisaPorSQL::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TForm::FormKeyDown(key, shift);
    if (shift & (Qt::ControlModifier | Qt::AltModifier))
        return;
    QWidget *ativo = ActiveControl();
    TMenuItem *item = nullptr;
    // Enter depends on the focus: it accepts from the grid and searches from a control inside
    // Panel1. Anywhere else no item is picked and the key passes on.
    if (key == VK_RETURN) {
        if (ativo == DBGrid1)
            item = OK1;
        else if (ativo && Panel1->isAncestorOf(ativo))
            item = Localizar1;
    } else if (key == VK_ESCAPE) {
        item = Cancela1;
    } else if (key == VK_F3) {
        item = Pesquisar1;
    }
    if (item && item->isEnabled()) {
        // The key is marked as consumed before the click, which may close the dialog. A disabled
        // item leaves the key untouched.
        key = 0;
        item->Click();
    }
}

// ---------------------------------------------------------------------------------------------

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner) : TPesquisaPorSQL(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    // Callers choose the default operator by its position here, so reordering the list changes
    // what they get: 1 is "Contendo" and 4 is "=".
    ComboBox2->SetItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    B_Pesquisa = new TButton(Panel1, QStringLiteral("&Pesquisar"));
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    Panel1->layout()->addWidget(B_Pesquisa);
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *) { pesquisa(); }

void TF_PesquisaGlobal2::FormShow()
{
    TPesquisaPorSQL::FormShow();
    // isVisibleTo ignores whether the form itself is on screen yet; it is false when preparaPainel
    // hid the panel, and then the focus is left alone.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        SetActiveControl(Word_Search);
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QVariantMap &binds)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), binds);
}
