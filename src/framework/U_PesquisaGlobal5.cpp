/*
 * Specialises the SQL look-up dialog so that a search matching exactly one row accepts it and
 * closes. It hooks three points of the base flow: after each opening of the query it hides ROWID,
 * preparaPainel records the style in Tag for FormShow to place the focus, and pesquisa acts on the
 * number of rows found.
 */
#include "framework/U_PesquisaGlobal5.h"

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner) : TPesquisaPorSQL(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    // The positions differ from those of TF_PesquisaGlobal2: a default operator of 1 means
    // "Iniciado" here, and "Contendo" is 3.
    ComboBox2->SetItems({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    Word_Search->OnChange = [this](QObject *) { B_Localiza->setEnabled(!Word_Search->Text().isEmpty()); };
    Query->AfterOpen = [this](TDataSet *ds) { QueryAfterOpen(ds); };
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *) { pesquisa(); }

// Searches and title sorts reopen the query, so the hiding is applied again after each of them.
void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet *)
{
    // A ROWID column can be returned without being shown.
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i) {
        const bool rowid = DBGrid1->Columns[size_t(i)].FieldName.toUpper() == QLatin1String("ROWID");
        if (rowid)
            DBGrid1->Columns[size_t(i)].Visible = false;
        // The flag is passed on for visible columns too, so a position hidden earlier shows again
        // when its column is visible.
        DBGrid1->setColumnHidden(i, !DBGrid1->Columns[size_t(i)].Visible);
    }
}

void TF_PesquisaGlobal5::preparaPainel(pgStyle style, int defaultField, int defaultOperator)
{
    TPesquisaPorSQL::preparaPainel(style, defaultField, defaultOperator);
    if (style == pgWordSearch) {
        // Going from the last item down keeps a removal from shifting items not yet visited.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID"))
                ComboBox1->removeItem(i);
        // The button follows the text kept from the previous use.
        B_Localiza->setEnabled(!Word_Search->Text().isEmpty());
    }
    // Set before the dialog is shown, because FormShow reads it to choose between the search box
    // and the grid.
    Tag = style == pgWordSearch ? 1 : 0;
}

void TF_PesquisaGlobal5::FormShow()
{
    TPesquisaPorSQL::FormShow();
    if (Tag == 1) {
        SetActiveControl(Word_Search);
        Word_Search->selectAll();
    } else {
        SetActiveControl(DBGrid1);
    }
}

// One row presses OK. Several rows return false, so after Enter the focus stays in the panel for a
// narrower search; no rows return true and the focus goes to the grid.
bool TF_PesquisaGlobal5::pesquisa()
{
    TPesquisaPorSQL::pesquisa();
    const int linhas = Query->RecordCount();
    if (linhas == 1) {
        B_OK->Click();
        return true;
    }
    if (linhas > 1) {
        Query->First();
        return false;
    }
    return true;
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString &OrderField)
{
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant PesquisaGlobal5(const QString &sql, const QVariantMap &binds, int resultField, int defaultField, int defaultOperator, pgStyle style,
                         const QString &orderField)
{
    TQuery *q = F_PesquisaGlobal5->Query;
    q->Close();
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        // A parameter with this name is reused, and one is created only when none exists yet.
        TParam *p = q->Params.FindParam(it.key());
        (p ? p : q->Params.CreateParam(it.key()))->SetValue(it.value());
    }
    return F_PesquisaGlobal5->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
}
