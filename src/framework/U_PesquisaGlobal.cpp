/*
 * Runs a modal search grid over SQL supplied by the caller and returns the chosen row, and offers
 * helpers that rewrite a query's SQL to filter or sort it. PesquisaGlobal loads the SQL and
 * parameters into the shared form F_PesquisaGlobal and calls Open, whose FormShow binds the search
 * word and opens the query. The filter helpers build a condition line with a bound value, then
 * place it between marker lines in the SQL. Clicking a grid title goes through OrdenaGridTitulo,
 * which reorders the query and keeps its parameters.
 */
#include "framework/U_PesquisaGlobal.h"

#include "db/DatabaseError.h"
#include "db/SqlTokenizer.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

// Holds the wait cursor for the life of the object. The destructor gives it back on early returns
// and exceptions too, and because Qt stacks override cursors, instances may be nested.
TAmpulheta::TAmpulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
TAmpulheta::~TAmpulheta() { QApplication::restoreOverrideCursor(); }

// Searches from the bottom, so when a marker occurs more than once the last one wins. The match is
// case-sensitive and may be anywhere in the line; -1 means no line has it.
int UltimaLinhaCom(const TStrings &linhas, const QString &marcador)
{
    for (int i = linhas.Count() - 1; i >= 0; --i)
        if (linhas[i].contains(marcador))
            return i;
    return -1;
}

// Splits an operator into SQL text and the value to bind, so the typed value never becomes part of
// the SQL. "Iniciado" with ANA gives a LIKE on the parameter and the value "ANA%". The wildcards
// belong to the value, and a % typed by the user acts as one too.
TPredicado PredicadoPesquisa(const QString &operador, const QString &valor)
{
    const QString bind = QLatin1Char(':') + kParamPesquisa;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + bind, QLatin1Char('%') + valor + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + bind, valor + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + bind, QLatin1Char('%') + valor};
    static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                         QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // The operator is copied into the SQL text, so it must be one of this fixed list; anything
    // else throws.
    if (comparacoes.contains(operador))
        return {operador + QLatin1Char(' ') + bind, valor};
    throw Exception(QStringLiteral("Operador de pesquisa desconhecido: ") + operador);
}

// Applies the same case change to the column and the value, since changing one side alone would
// miss matches. Column NOME with Maiusculas, "Contendo" and " ana " gives WHERE UPPER("NOME") LIKE
// on the parameter, with "%ANA%" in valorLigado. The value is trimmed before the wildcards are
// added, so stray blanks do not end up inside the pattern.
QString LinhaCondicaoPesquisa(const QString &coluna, TCaixaPesquisa caixa, const QString &operador, const QString &valor,
                              QString &valorLigado)
{
    // The column comes from the result's own names; a quote inside one cannot be written.
    if (coluna.isEmpty() || coluna.contains(QLatin1Char('"')))
        throw Exception(QStringLiteral("Campo de pesquisa inválido: ") + coluna);
    QString col = QLatin1Char('"') + coluna + QLatin1Char('"');
    QString v = valor.trimmed();
    switch (caixa) {
    case TCaixaPesquisa::Maiusculas:
        col = QStringLiteral("UPPER(") + col + QLatin1Char(')');
        v = v.toUpper();
        break;
    case TCaixaPesquisa::Minusculas:
        col = QStringLiteral("LOWER(") + col + QLatin1Char(')');
        v = v.toLower();
        break;
    case TCaixaPesquisa::Identico:
        break;
    }
    const TPredicado p = PredicadoPesquisa(operador, v);
    valorLigado = p.Valor;
    return QStringLiteral("WHERE ") + col + QLatin1Char(' ') + p.Texto;
}

// Replaces the condition block of the query, then binds the value and reopens. linhaCondicao must
// use the parameter kParamPesquisa, as the lines from LinhaCondicaoPesquisa do, and valor is the
// valorLigado that came with it.
void AplicaCondicaoPesquisa(TQuery *query, const QString &linhaCondicao, const QString &valor)
{
    query->Close();
    QStringList linhas = query->SQL.Lines();
    TStrings tmp;
    tmp.Assign(linhas);
    const int w = UltimaLinhaCom(tmp, kClausulaWhere);
    const int o = UltimaLinhaCom(tmp, kClausulaOrderBy);
    if (w >= 0) {
        const int fim = o > w ? o : int(linhas.size());
        linhas.erase(linhas.begin() + w, linhas.begin() + fim);
        // Both inserts use the same index, so the condition goes in first and the marker then
        // pushes it down one line. The marker has to stay in the SQL for the next search to find
        // and replace this block.
        linhas.insert(w, linhaCondicao);
        linhas.insert(w, kClausulaWhere);
    } else {
        linhas << kClausulaWhere << linhaCondicao;
    }
    query->SQL.Assign(linhas);
    query->ParamByName(kParamPesquisa)->SetAsString(valor);
    query->Open();
}

// Makes campo the only sort key: everything from the last order marker to the end is dropped and a
// new block appended. Lines above the marker, the search condition among them, are kept.
void AplicaOrdemPesquisa(TQuery *query, const QString &campo)
{
    query->Close();
    QStringList linhas = query->SQL.Lines();
    TStrings tmp;
    tmp.Assign(linhas);
    const int o = UltimaLinhaCom(tmp, kClausulaOrderBy);
    if (o >= 0)
        linhas.erase(linhas.begin() + o, linhas.end());
    linhas << kClausulaOrderBy << QStringLiteral("ORDER BY ") + db::quotedName(campo);
    query->SQL.Assign(linhas);
    query->Open();
}

// ---------------------------------------------------------------------------------------------

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    SetCaption(QStringLiteral("Pesquisa "));
    // Lets FormKeyDown see Enter, Esc and F3 before the focused control does.
    KeyPreview = true;
    resize(560, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new TToolBar(this);
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *pl = new QHBoxLayout(Panel1);
    RadioConteudo = new TRadioButton(Panel1, QStringLiteral("Conteúdo"));
    RadioIniciado = new TRadioButton(Panel1, QStringLiteral("Iniciado por"));
    RadioFinalizado = new TRadioButton(Panel1, QStringLiteral("Finalizado por"));
    RadioConteudo->SetChecked(true);
    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new TButton(Panel1, QStringLiteral("&Pesquisar"));
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    for (QWidget *w : std::initializer_list<QWidget *>{RadioConteudo, RadioIniciado, RadioFinalizado, Word_Search, B_Pesquisa})
        pl->addWidget(w);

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

    // Shortcuts act only where the original menus were attached (FormKeyDown).
    PopupMenu1 = new TPopupMenu(this);
    OK1 = PopupMenu1->Add(QStringLiteral("OK"));
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela"));
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("&Pesquisar"));
    PopupMenu2 = new TPopupMenu(this);
    Localizar1 = PopupMenu2->Add(QStringLiteral("&Localizar"));

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](QObject *) { B_OK->Click(); };
    DBGrid1->OnTitleClick = [this](QObject *, int column) { DBGrid1TitleClick(column); };
    OK1->OnClick = [this](QObject *) { B_OK->Click(); };
    Cancela1->OnClick = [this](QObject *) { B_Cancela->Click(); };
    Pesquisar1->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    // Moving the focus to the grid after the search means a second Enter goes to OK1 and accepts
    // the current row.
    Localizar1->OnClick = [this](QObject *s) {
        B_PesquisaClick(s);
        SetActiveControl(DBGrid1);
    };
}

void TF_PesquisaGlobal::B_OKClick(QObject *) { SetModalResult(mrOk); }
void TF_PesquisaGlobal::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

// Binds the typed word in upper case with the wildcards of the chosen radio button: "ana" with
// RadioIniciado gives "ANA%". The caller's SQL must therefore have a WordSearch parameter and
// compare it with upper-case text. An empty word leaves only wildcards.
void TF_PesquisaGlobal::ligaParametro()
{
    QString v = Word_Search->Text().trimmed().toUpper();
    if (RadioConteudo->Checked())
        v = QLatin1Char('%') + v + QLatin1Char('%');
    else if (RadioIniciado->Checked())
        v = v + QLatin1Char('%');
    else if (RadioFinalizado->Checked())
        v = QLatin1Char('%') + v;
    Query->ParamByName(QStringLiteral("WordSearch"))->SetAsString(v);
}

void TF_PesquisaGlobal::FormShow()
{
    TForm::FormShow();
    try {
        // Without WordSearch the panel is hidden, F3 does nothing and no parameter is bound, so
        // SQL without a WordSearch parameter can be used.
        Pesquisar1->setEnabled(WordSearch);
        // Cleared before ligaParametro, so each showing starts with an unfiltered list. The radio
        // choice is not reset and carries over from the previous use.
        Word_Search->clear();
        Panel1->setVisible(WordSearch);
        if (WordSearch) {
            SetActiveControl(Word_Search);
            ligaParametro();
        } else {
            SetActiveControl(DBGrid1);
        }
        Query->Close();
        Query->Open();
    } catch (const EAbort &) {
    } catch (...) {
        // A failed query is reported here and does not leave FormShow. Open later tests that the
        // query is active before reading a row.
        Application()->HandleException(std::current_exception());
    }
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    ligaParametro();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { OrdenaGridTitulo(DBGrid1, column); }

// Gives each key a meaning that depends on the focus: Enter accepts in the grid but searches in
// the panel, while Esc and F3 act only in the grid. Combinations with Ctrl or Alt are left alone.
void TF_PesquisaGlobal::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TForm::FormKeyDown(key, shift);
    if (shift & (Qt::ControlModifier | Qt::AltModifier))
        return;
    QWidget *ativo = ActiveControl();
    const bool naGrade = ativo == DBGrid1;
    const bool noPainel = ativo && Panel1->isAncestorOf(ativo);
    TMenuItem *item = nullptr;
    if (key == VK_RETURN)
        item = naGrade ? OK1 : noPainel ? Localizar1 : nullptr;
    else if (key == VK_ESCAPE && naGrade)
        item = Cancela1;
    else if (key == VK_F3 && naGrade)
        item = Pesquisar1;
    if (item && item->isEnabled()) {
        // Marks the key as handled so the focused control does not act on it as well. A disabled
        // item leaves the key untouched.
        key = 0;
        item->Click();
    }
}

// Shows the form and returns the field ResultField of the current row, or an invalid QVariant on
// cancel or an empty result. Results is cleared first, so a cancelled search does not leave the
// previous row behind for GetResults.
QVariant TF_PesquisaGlobal::Open()
{
    Results.clear();
    QVariant resultado;
    try {
        if (ShowModal() == mrOk && Query->Active() && !Query->IsEmpty()) {
            // The whole row is copied while the query is still open, so GetResults can supply the
            // other fields after Close.
            for (int i = 0; i < Query->FieldCount(); ++i)
                Results << Query->Fields(i)->Value();
            resultado = GetResults(ResultField);
        }
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
    return resultado;
}

// Indexes count from 1: 1 is the first field of the row. An index of 0 or past the last field
// gives an invalid QVariant instead of failing.
QVariant TF_PesquisaGlobal::GetResults(int index) const { return Results.value(index - 1); }

// F_PesquisaGlobal must already exist. SQL is set before the binds because the parameters are
// looked up by name, and WordSearch needs no entry in binds, as FormShow sets it. The form is
// shared, so each call replaces the SQL, ResultField and flag of the one before.
QVariant PesquisaGlobal(const QString &sql, int resultField, bool wordSearch, const QVariantMap &binds)
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL.SetText(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    F_PesquisaGlobal->ResultField = resultField;
    F_PesquisaGlobal->WordSearch = wordSearch;
    return F_PesquisaGlobal->Open();
}

// ---------------------------------------------------------------------------------------------

void OrdenaGridTitulo(TDBGrid *Grid, int Column)
{
    TAmpulheta ampulheta;
    auto *query = Grid && Grid->DataSource() ? qobject_cast<TQuery *>(Grid->DataSource()->DataSet()) : nullptr;
    if (!query || Column < 0 || Column >= Grid->ColumnCount())
        return;
    const QString campo = db::quotedName(Grid->Columns[size_t(Column)].FieldName);

    struct Guardado {
        QString nome;
        TFieldType tipo;
        TParamType direcao;
        QVariant valor;
        bool ligado;
    };
    // The parameters are copied by value because the SQL is cleared and refilled below; the copies
    // are then put back by name.
    std::vector<Guardado> guardados;
    for (int i = 0; i < query->Params.Count(); ++i) {
        const TParam *p = query->Params.Items(i);
        guardados.push_back({p->Name(), p->DataType, p->ParamType, p->Value(), p->Bound});
    }
    auto devolveParametros = [&] {
        for (const Guardado &g : guardados)
            if (TParam *p = query->Params.FindParam(g.nome)) {
                p->DataType = g.tipo;
                p->ParamType = g.direcao;
                p->SetValue(g.valor);
                // Set after SetValue, so the saved flag holds whatever assigning the value does to
                // it.
                p->Bound = g.ligado;
            }
    };

    const QStringList anterior = query->SQL.Lines();
    QString texto = query->SQL.Text();
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    // Positions are found in a lower-case copy, so keywords match in any case, while the pieces
    // are cut from the unchanged text.
    const QString minusculo = texto.toLower();
    const int iw = int(minusculo.indexOf(QLatin1String("where")));
    const int io = int(minusculo.indexOf(QLatin1String("order by")));
    QString cabeca;
    QString condicao;
    if (iw >= 0) {
        cabeca = texto.left(iw);
        // Skips the five letters of "where" and the one character after it. In "select A from T
        // where X = 1 order by A" the word is at 16, so the condition starts at 22 and ends before
        // "order by".
        const int inicio = iw + 6;
        const int fim = io > iw ? io : int(texto.size());
        condicao = inicio < fim ? texto.mid(inicio, fim - inicio) : QString();
    } else if (io >= 0) {
        cabeca = texto.left(io);
    } else {
        cabeca = texto;
    }
    QString novo = cabeca;
    if (!condicao.trimmed().isEmpty())
        novo += QStringLiteral(" where ") + condicao.trimmed();
    // The tag names the field, so only a clause written here for this same column counts as
    // ascending. A first click gives ASC, the second DESC, the third ASC again, and another column
    // starts at ASC.
    const bool eraAscendente = texto.contains(QStringLiteral(" order by ") + campo + QStringLiteral(" ASC /* ORDER ASC */"));
    novo += QStringLiteral(" order by ") + campo + (eraAscendente ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));

    query->Close();
    query->SQL.Clear();
    query->SQL.Add(novo);
    devolveParametros();
    try {
        query->Open();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        MessageBox(QStringLiteral("Erro no filtro!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        query->Close();
        // If the sorted query cannot be opened, the earlier SQL and its parameters are restored,
        // in that order, and the query is reopened so the grid shows its rows again. An error in
        // this second Open goes to the caller.
        query->SQL.Assign(anterior);
        devolveParametros();
        query->Open();
    }
}
