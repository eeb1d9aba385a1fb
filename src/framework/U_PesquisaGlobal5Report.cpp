/*
 * Runs a look-up that can return several values, with optional tick boxes and an active/inactive
 * filter. The caller fills parametrosPesquisa and calls Open, which opens the plain query to learn
 * its columns, binds the grid, runs a first search and shows the dialog unless exactly one row
 * matched. Each search rebuilds the SQL from the stored text, and resultado turns the current row
 * or the ticked rows into a list. The parameters are reset when Open ends, so they have to be
 * filled again before each use.
 */
#include "framework/U_PesquisaGlobal5Report.h"

#include "db/DatabaseError.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// With multiple selection the query must return this field first, since ligaColunas starts the
// data columns at field 1.
const QString kSel = QStringLiteral("SEL");

class CoresDaLinha : public QStyledItemDelegate {
public:
    CoresDaLinha(TF_PesquisaGlobal5Report *form, QObject *parent) : QStyledItemDelegate(parent), m_form(form) {}

protected:
    // The colours are worked out whenever a cell is styled, so they follow the row's data without
    // being stored. The base call comes first because it fills the option that is then adjusted.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool selecionada = option->state & QStyle::State_Selected;
        option->palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
        // Selected rows take their text colour from the same function, which answers white for
        // them, so an inactive row is not red while it is selected.
        option->palette.setColor(QPalette::HighlightedText, m_form->CorTexto(index.row(), true));
        option->palette.setColor(QPalette::Text, m_form->CorTexto(index.row(), selecionada));
    }

private:
    TF_PesquisaGlobal5Report *m_form;
};

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    SetCaption(QStringLiteral("Pesquisa "));
    KeyPreview = true;
    resize(720, 460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(this);
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *pl = new QHBoxLayout(Panel1);
    ComboBox1 = new TComboBox(Panel1);
    ComboBox2 = new TComboBox(Panel1);
    ComboBox2->SetItems({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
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

    pnlAtivo = new TPanel(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *al = new QVBoxLayout(pnlAtivo);
    chkAtivos = new TCheckBox(pnlAtivo, QStringLiteral("Ativos"));
    chkAtivos->SetChecked(true);
    chkInativos = new TCheckBox(pnlAtivo, QStringLiteral("Inativos"));
    al->addWidget(chkAtivos);
    al->addWidget(chkInativos);
    pl->addWidget(pnlAtivo);

    pnlMultiplasSelecao = new TPanel(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto *ml = new QHBoxLayout(pnlMultiplasSelecao);
    b_SelecionarTodos = new TSpeedButton(pnlMultiplasSelecao);
    b_SelecionarTodos->setToolTip(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new TSpeedButton(pnlMultiplasSelecao);
    b_DesmarcarTodos->setToolTip(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new TSpeedButton(pnlMultiplasSelecao);
    b_InverterSelecao->setToolTip(QStringLiteral("Inverter Seleção"));
    ml->addWidget(b_SelecionarTodos);
    ml->addWidget(b_DesmarcarTodos);
    ml->addWidget(b_InverterSelecao);
    ml->addStretch(1);

    Query = new TQuery(this);
    Query->SetName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    Query->SetCachedUpdates(true);  // ticks never reach the database
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Query);
    cxGrid1 = new TcxGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1 = cxGrid1->AddView();
    // Column positions are fixed here and relied on by ligaColunas: 0 is the tick, 1 to
    // kColunasDados hold data, and the active flag comes last.
    TcxGridDBColumn &tick = cxGrid1DBTableView1->AddColumn(QString(), QString());
    tick.CheckBox = true;
    tick.Editing = true;
    // These must agree with the values marca writes and resultado looks for.
    tick.ValueChecked = QStringLiteral("1");
    tick.ValueUnchecked = QStringLiteral("0");
    // The columns are created empty once; each Open only assigns them fields, so the grid shows at
    // most kColunasDados fields of a query.
    for (int i = 1; i <= kColunasDados; ++i)
        cxGrid1DBTableView1->AddColumn(QString(), QString());
    cxGrid1DBTableView1->AddColumn(QString(), QString()).Visible = false;  // grdAtivo
    cxGrid1DBTableView1->SetDataSource(DataSource1);
    cxGrid1DBTableView1->setItemDelegate(new CoresDaLinha(this, cxGrid1DBTableView1));

    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    layout->addWidget(pnlMultiplasSelecao);
    layout->addWidget(cxGrid1, 1);

    PopupMenu1 = new TPopupMenu(this);
    OK1 = PopupMenu1->Add(QStringLiteral("OK"));
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela"));
    Localizar1 = PopupMenu1->Add(QStringLiteral("&Localizar"));

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    OK1->OnClick = [this](QObject *) { B_OK->Click(); };
    Cancela1->OnClick = [this](QObject *) { B_Cancela->Click(); };
    Localizar1->OnClick = [this](QObject *) { pesquisa(); };
    // Changing either box searches again at once, which can also close the dialog when a single
    // row remains.
    chkAtivos->OnClick = [this](QObject *) { pesquisa(); };
    chkInativos->OnClick = [this](QObject *) { pesquisa(); };
    b_SelecionarTodos->OnClick = [this](QObject *s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject *s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject *s) { b_InverterSelecaoClick(s); };
    cxGrid1DBTableView1->OnDblClick = [this](QObject *s) { cxGrid1DBTableView1DblClick(s); };
    Word_Search->OnChange = [this](QObject *) { B_Localiza->setEnabled(!Word_Search->Text().isEmpty()); };

    ReiniciaParametros();
}

void TF_PesquisaGlobal5Report::ReiniciaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::B_OKClick(QObject *) { SetModalResult(mrOk); }
void TF_PesquisaGlobal5Report::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }
void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *) { pesquisa(); }

// Starting from the caller's text each time drops the condition and the filter of the previous
// search, so they never pile up. The alias T closes the derived table.
void TF_PesquisaGlobal5Report::montaConsulta()
{
    Query->Close();
    Query->SQL.Assign({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), kClausulaWhere, kClausulaOrderBy});
}

// The outcome tells callers what to do next: Open skips the dialog on Uma, and the Enter key keeps
// the focus in the search box on Varias. Recusada means that no query was run and the previous
// rows remain.
TF_PesquisaGlobal5Report::FimPesquisa TF_PesquisaGlobal5Report::pesquisa()
{
    // isHidden reads the panel's own flag. isVisible would be false during the search Open runs
    // before the form is shown, and the filter would be skipped.
    const bool painelAtivo = !pnlAtivo->isHidden();
    if (painelAtivo && !chkAtivos->Checked() && !chkInativos->Checked()) {
        MessageBox(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
        return FimPesquisa::Recusada;
    }
    {
        // The inner block ends the hourglass before the row count is examined and the dialog
        // possibly closed.
        TAmpulheta ampulheta;
        montaConsulta();
        QString valor;
        const QString linha = LinhaCondicaoPesquisa(ComboBox1->currentText(), RadioMinuscula->Checked() ? TCaixaPesquisa::Minusculas
                                                                             : RadioIdentico->Checked() ? TCaixaPesquisa::Identico
                                                                                                        : TCaixaPesquisa::Maiusculas,
                                                    ComboBox2->currentText(), Word_Search->Text(), valor);
        QStringList linhas = Query->SQL.Lines();
        // The condition goes directly behind its marker, ahead of the ORDER BY marker.
        linhas.insert(linhas.indexOf(kClausulaWhere) + 1, linha);
        // A filter is needed only when exactly one box is ticked; both ticked means all rows. The
        // line lands after the ORDER BY marker, which is just a comment, so it still continues the
        // WHERE: with "Ativos" alone and the field ATIVO it reads "AND ATIVO = 1".
        if (painelAtivo && chkAtivos->Checked() != chkInativos->Checked())
            linhas << QStringLiteral("AND ") + parametrosPesquisa.nomeCampoAtivo + (chkAtivos->Checked() ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
        Query->SQL.Assign(linhas);
        // The parameter belongs to the condition line, so it is set after the new text is assigned
        // and before the query opens.
        Query->ParamByName(kParamPesquisa)->SetAsString(valor);
        Query->Open();
    }
    const int linhas = Query->RecordCount();
    if (linhas == 1) {
        // The single row is the current one, so resultado can read it without the user choosing
        // anything.
        B_OK->Click();
        return FimPesquisa::Uma;
    }
    if (linhas > 1) {
        Query->First();
        return FimPesquisa::Varias;
    }
    return FimPesquisa::Nenhuma;
}

// Needs an open query and nomeCampoAtivo already in upper case. The same grid columns serve
// queries of different shapes, so each column is either bound to a field or cleared.
void TF_PesquisaGlobal5Report::ligaColunas()
{
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    auto &cols = cxGrid1DBTableView1->Columns;
    int campo = 0;
    cols[0].FieldName = multi ? kSel : QString();
    cols[0].Caption = QString();
    cols[0].Visible = multi;
    // With ticks, field 0 is already taken by column 0 and column 1 shows field 1; without them,
    // column 1 shows field 0.
    if (multi)
        campo = 1;
    // A value of -1 matches no field, so without an active field every bound data column is shown.
    int indiceAtivo = -1;
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty())
        for (int i = 0; i < Query->FieldCount(); ++i)
            if (Query->Fields(i)->FieldName().toUpper() == parametrosPesquisa.nomeCampoAtivo)
                indiceAtivo = i;
    for (int c = 1; c <= kColunasDados; ++c, ++campo) {
        TcxGridDBColumn &col = cols[size_t(c)];
        if (campo < Query->FieldCount()) {
            col.FieldName = Query->Fields(campo)->FieldName();
            col.Caption = Query->Fields(campo)->DisplayLabel();
            col.Visible = campo != indiceAtivo;
        } else {
            // Columns beyond the last field are cleared, otherwise they would keep the names of an
            // earlier, wider query.
            col.FieldName.clear();
            col.Caption.clear();
            col.Visible = false;
        }
    }
    TcxGridDBColumn &ativo = cols[size_t(grdAtivo())];
    ativo.FieldName = parametrosPesquisa.nomeCampoAtivo;
    ativo.Visible = false;
    cxGrid1DBTableView1->ColumnsChanged();
}

// White on selected rows, red on rows whose active field is anything but 1, black on the rest.
// Without the active panel, or with the query closed, no row is red.
QColor TF_PesquisaGlobal5Report::CorTexto(int viewRow, bool selecionada) const
{
    if (selecionada)
        return clr::clWhite;
    if (!pnlAtivo->isHidden() && Query->Active()) {
        if (TField *f = Query->FindField(parametrosPesquisa.nomeCampoAtivo)) {
            // The painted row and the query record can have different numbers, so the view
            // translates one into the other; a negative record falls through to black.
            const int registro = cxGrid1DBTableView1->ViewRowRecord(viewRow);
            if (registro >= 0 && valueToText(Query->rowValue(registro, f->Index())) != QLatin1String("1"))
                return clr::clRed;
        }
    }
    return clr::clBlack;
}

// ResultField counts from 1 without counting the tick field. A value of 1 gives index 0 in a plain
// query and index 1 when SEL occupies index 0.
int TF_PesquisaGlobal5Report::indiceResultado() const
{
    const int posicao = parametrosPesquisa.ResultField.toInt();
    return parametrosPesquisa.utilizaMultiplasSelecao ? posicao : posicao - 1;
}

// Reads the open query, so it has to run before Open closes it.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::resultado() const
{
    auto lista = std::make_unique<QStringList>();
    const int indice = indiceResultado();
    // An empty result still gives one empty string in single selection, while multiple selection
    // gives an empty list.
    if (!Query->Active() || Query->IsEmpty()) {
        if (!parametrosPesquisa.utilizaMultiplasSelecao)
            lista->append(QString());
        return lista;
    }
    if (indice < 0 || indice >= Query->FieldCount())
        throw Exception(QStringLiteral("A pesquisa não tem a coluna %1.").arg(parametrosPesquisa.ResultField.toInt()));
    // A lone row counts as chosen even without a tick, which is what lets an automatic accept work
    // with multiple selection.
    if (!parametrosPesquisa.utilizaMultiplasSelecao || Query->RecordCount() == 1) {
        lista->append(Query->Fields(indice)->AsString());
        return lista;
    }
    const TField *sel = Query->FieldByName(kSel);
    // The rows are read by number, so the current record does not move. If several rows are
    // present and none is ticked, the list stays empty.
    for (int r = 0; r < Query->rowCount(); ++r)
        if (Query->rowValue(r, sel->Index()).toDouble() == 1)
            lista->append(valueToText(Query->rowValue(r, indice)));
    return lista;
}

// A null pointer means the look-up was cancelled or failed, which differs from a list without
// entries: there the user pressed OK but ticked nothing.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<QStringList> lista;
    try {
        TParametrosPesquisa &p = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        // Without a given name, a mention of ATIVO in the SQL, in any letter case, makes that the
        // active field and brings up the panel.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        // ligaColunas and the loop below compare against upper-cased field names, so the name is
        // normalised before either runs.
        p.nomeCampoAtivo = p.nomeCampoAtivo.toUpper();
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());

        // This first opening has no condition; its fields supply the column names that pesquisa
        // needs in ComboBox1.
        montaConsulta();
        Query->Open();
        Panel1->setVisible(true);
        Localizar1->setEnabled(true);
        QStringList colunas;
        for (int i = 0; i < Query->FieldCount(); ++i)
            colunas << Query->Fields(i)->FieldName();
        ligaColunas();
        // The active field is filtered through its boxes, so it is not offered as a search column.
        if (!p.nomeCampoAtivo.isEmpty())
            for (int i = int(colunas.size()) - 1; i >= 0; --i)
                if (colunas[i].toUpper() == p.nomeCampoAtivo)
                    colunas.removeAt(i);
        // SEL is still counted here, as it leaves the list only further down.
        if (colunas.size() > 3) {
            cxGrid1DBTableView1->resizeColumnsToContents();
        } else {
            int visiveis = 0;
            for (const TcxGridDBColumn &c : cxGrid1DBTableView1->Columns)
                visiveis += c.Visible ? 1 : 0;
            // Few columns share the width evenly: 600 pixels and three visible columns give 200
            // each. The inner max prevents a division by zero and the outer one a width of zero.
            const int largura = std::max(1, cxGrid1DBTableView1->viewport()->width() / std::max(1, visiveis));
            for (int i = 0; i < int(cxGrid1DBTableView1->Columns.size()); ++i)
                cxGrid1DBTableView1->setColumnWidth(i, largura);
        }
        colunas.removeAll(kSel);
        ComboBox1->SetItems(colunas);
        // DefaultField counts within the reduced list: for SEL, ID, NOME and ATIVO the list is ID,
        // NOME, and a default of 2 selects NOME.
        ComboBox1->SetItemIndex(p.DefaultField.toInt() - 1);
        ComboBox2->SetItemIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;

        // What showing the dialog does first: the boxes back to "Ativos" and a search with the
        // text kept from the previous use; a single row is taken at once.
        chkInativos->SetChecked(false);
        chkAtivos->SetChecked(true);
        // The search runs first and short-circuits: exactly one row is accepted without showing
        // the dialog, while none or several rows open it.
        const bool ok = pesquisa() == FimPesquisa::Uma || ShowModal() == mrOk;
        if (ok)
            lista = resultado();
    } catch (...) {
        // Any failure ends the look-up without a choice and without a message of its own.
        lista.reset();
    }
    // Reached after success, cancel and failure alike, so no setting leaks into the next look-up.
    ReiniciaParametros();
    Query->Close();
    return lista;
}

void TF_PesquisaGlobal5Report::FormShow()
{
    TForm::FormShow();
    SetActiveControl(Word_Search);
    Word_Search->selectAll();
}

void TF_PesquisaGlobal5Report::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TForm::FormKeyDown(key, shift);
    // Combinations with Ctrl or Alt are left to other handlers.
    if (shift & (Qt::ControlModifier | Qt::AltModifier))
        return;
    if (key == VK_RETURN) {
        key = 0;
        if (ActiveControl() == Word_Search) {
            // The search may already have accepted a single row and closed the form, hence the
            // visibility test before moving the focus. With several rows the user stays in the box
            // to refine the text.
            if (pesquisa() != FimPesquisa::Varias && isVisible())
                SetActiveControl(cxGrid1DBTableView1);
        } else {
            // Anywhere but in the search box, Enter accepts the dialog, even from a combo or a
            // check box.
            OK1->Click();
        }
    } else if (key == VK_ESCAPE) {
        key = 0;
        Cancela1->Click();
    } else if (key == VK_F3 && Localizar1->isEnabled()) {
        key = 0;
        Localizar1->Click();
    }
}

// A modo of 1 ticks, 0 clears and a negative value inverts. Only the rows the view lists are
// touched, and a query without SEL is left alone.
void TF_PesquisaGlobal5Report::marca(int modo)
{
    if (!Query->Active())
        Query->Open();
    if (Query->IsEmpty())
        return;
    TField *sel = Query->FindField(kSel);
    if (!sel)
        return;
    // Bookmarks of all rows are gathered before the first edit, so changes made in the loop cannot
    // alter which rows are visited.
    std::vector<TBookmark> linhas;
    for (int v = 0; v < cxGrid1DBTableView1->ViewRowCount(); ++v)
        linhas.push_back(cxGrid1DBTableView1->ViewRowBookmark(v));
    const TBookmark atual = Query->GetBookmark();
    // The grid would otherwise follow the cursor through every row. Each way out of the loop has
    // to enable the controls again, or the grid would stay frozen.
    Query->DisableControls();
    try {
        for (TBookmark b : linhas) {
            Query->GotoBookmark(b);
            Query->Edit();
            // When inverting, 1 becomes 0 and any other value becomes 1.
            const int novo = modo >= 0 ? modo : (sel->AsInteger() == 1 ? 0 : 1);
            sel->SetAsInteger(novo);
            Query->Post();
        }
        // Puts the user back on the row that was current before the loop.
        Query->GotoBookmark(atual);
    } catch (...) {
        Query->EnableControls();
        throw;
    }
    Query->EnableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *) { marca(1); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *) { marca(0); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *) { marca(-1); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *)
{
    // Without a row there is nothing to accept, so the dialog stays open.
    if (!Query->Active() || Query->IsEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->Edit();
        // resultado collects ticked rows, so the clicked one is ticked first; rows ticked earlier
        // are returned along with it.
        Query->FieldByName(kSel)->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}
