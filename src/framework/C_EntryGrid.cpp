/*
 * Runs list screens over a database query: showing the form reads the user's rights and opens the
 * query, and later filters and title clicks rewrite its SQL text and reopen it. Sorting finds its
 * place in that text through marker strings, so the markers have to survive a rewrite.
 * TF_EntryGrid2 works on queries set by its descendants and remembers the last filter as text,
 * while TF_EntryGrid5 builds its own query and remembers the criteria as rows. Buttons lead to
 * virtual click methods and menu items press the buttons, so one override serves both.
 */
#include "framework/C_EntryGrid.h"

#include "framework/C_Relatorio.h"
#include "sys/Application.h"

#include "db/DatabaseError.h"
#include "db/SqlTokenizer.h"
#include "framework/EnterComoTab.h"
#include "framework/U_FiltroGlobal.h"
#include "framework/U_FiltroGlobal2.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"

#include <QCoreApplication>

// The single row from DUAL holds three flags, and NVL turns an unset one into 0, so a right is
// denied only by an explicit 1. The outputs are written after the query has opened; if it throws,
// the caller's flags keep their previous values.
void LeDireitosUsuario(bool &noInsert, bool &noUpdate, bool &noDelete)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.Add(QStringLiteral("SELECT NVL(novra.pkg_novra.get_NO_INSERT,0) NO_INSERT, NVL(novra.pkg_novra.get_NO_UPDATE,0) NO_UPDATE, "
                              "NVL(novra.pkg_novra.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q->Open();
    noInsert = q->FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    noUpdate = q->FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    noDelete = q->FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
}

namespace {

// The toolbar is passed to the button's constructor and also has to be told about the control
// through addControl. The object name is set to the member's name so the button can be looked up
// by it.
TSpeedButton *botao(TToolBar *barra, const QString &nome, const QString &caption, const QString &hint)
{
    auto *b = new TSpeedButton(barra, caption);
    b->setObjectName(nome);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->addControl(b);
    return b;
}

// A menu item presses its button, as long as the button may be pressed.
TMenuItem *item(TPopupMenu *menu, const QString &caption, const QString &atalho, TSpeedButton *b)
{
    TMenuItem *m = menu->Add(caption, atalho);
    // Without a button the item gets no handler at all, as with Permissoes1, and a descendant has
    // to supply one. The enabled state is read at click time, so later changes to the button
    // count.
    if (b)
        m->OnClick = [b](QObject *) {
            if (b->isEnabled())
                b->Click();
        };
    return m;
}

// Runs a show step so that no exception leaves it. EAbort, the silent exception, ends the step
// without a message; anything else goes to the application's handler. Either way the statements
// after the throwing one are skipped, so a failed rights query also means the list is not opened.
template <class F>
void protegido(F &&f)
{
    try {
        f();
    } catch (const EAbort &) {
    } catch (...) {
        Application()->HandleException(std::current_exception());
    }
}

// Finds the list a query belongs to by climbing the query's owners, starting at the query itself.
// A query owned elsewhere, such as by a data module, falls back to the form that holds the grid.
// The result is null when neither is a TF_EntryGrid2, and callers must allow for that.
TF_EntryGrid2 *listaDaConsulta(TQuery *q, QWidget *grid)
{
    for (QObject *p = q; p; p = p->parent())
        if (auto *l = qobject_cast<TF_EntryGrid2 *>(p))
            return l;
    return grid ? qobject_cast<TF_EntryGrid2 *>(GetParentForm(grid)) : nullptr;
}

// The title sort of the first list family: cut at the ORDER BY marker (the last one, so a
// filtered list whose own text carries the marker keeps its derived table whole), or wrap the
// text as a derived table, then order by the field.
void ordenaPeloMarcador(TField *campo, bool alterna, QWidget *grid)
{
    if (!campo)
        return;
    auto *q = qobject_cast<TQuery *>(campo->DataSet());
    if (!q)
        return;
    TAmpulheta ampulheta;
    const QString citado = db::quotedName(campo->FieldName());
    QString texto = q->SQL.Text();
    // The text of a string list ends with a line break, which would otherwise end up inside the
    // derived table or the remembered order.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    const int i = int(texto.lastIndexOf(kClausulaOrderBy));
    QString cabeca;
    QString ordemAtual;
    if (i >= 0) {
        cabeca = texto.left(i);
        ordemAtual = texto.mid(i);
    } else {
        // Without a marker the text may already end in an ORDER BY of its own. Wrapped, that
        // clause stays inside the parentheses and the new one applies to the outer query. The
        // marker added below means the next sort cuts here instead of wrapping again.
        cabeca = QStringLiteral("SELECT * FROM (\n") + texto + QStringLiteral("\n) X");
    }
    // Trailing breaks go because Assign puts the marker on a new line anyway; kept, they would add
    // blank lines on repeated sorts.
    while (cabeca.endsWith(QLatin1Char('\n')))
        cabeca.chop(1);
    QString ordem = QStringLiteral("ORDER BY ") + citado;
    if (alterna) {
        // The direction is read back from the SQL itself, so no separate state is needed. Clicking
        // NOME the first time finds no ascending clause for it and writes ASC; the second click
        // finds that ASC and writes DESC; the third finds DESC, which does not match, and writes
        // ASC again. A click on another column starts at ASC. The trailing comment is part of the
        // match, so both places must spell it alike.
        const bool eraAscendente = ordemAtual.contains(QStringLiteral("ORDER BY ") + citado + QStringLiteral(" ASC /* ORDER ASC */"), Qt::CaseInsensitive);
        ordem += eraAscendente ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */");
    }
    q->Close();
    q->SQL.Assign({cabeca, kClausulaOrderBy, ordem});
    // The filter dialog is given this column as its ordering later on, so a filter keeps the
    // clicked sort column. The direction is not stored. Sorting a detail query on the same form
    // must leave the value alone, hence the comparison with MainTableFiltro.
    if (TF_EntryGrid2 *lista = listaDaConsulta(q, grid); lista && lista->MainTableFiltro == q)
        lista->ULTIMO_ORDER_BY_Filtro = citado;
    q->Open();
}

// Replaces the rows of one criteria table with those of another. The destination is closed and
// reopened first because the loop only appends, and rows left over would be duplicated. Columns
// are matched by position, up to the smaller field count, so both tables need the same field
// order.
void copiaCriterios(TDataSet *origem, TDataSet *destino)
{
    destino->Close();
    destino->Open();
    for (int r = 0; r < origem->rowCount(); ++r) {
        destino->Append();
        for (int c = 0; c < std::min(origem->FieldCount(), destino->FieldCount()); ++c)
            destino->Fields(c)->SetValue(origem->rowValue(r, c));
        destino->Post();
    }
}

}  // namespace

// Writes no direction, which SQL takes as ascending, so repeated clicks on a title give the same
// order. A grid column without a field is ignored.
void OrdenaGridMarcador(TDBGrid *Grid, int Column)
{
    if (Grid)
        ordenaPeloMarcador(Grid->ColumnField(Column), false, Grid);
}

// ---------------------------------------------------------------------------------------------

TF_EntryGrid2::TF_EntryGrid2(QWidget *owner) : TF_Global_Form(owner)
{
    KeyPreview = true;
    // The base constructor has already created ToolBar1. The buttons must exist before the menu
    // below, because item captures their pointers by value.
    B_Novo = botao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = botao(ToolBar1, QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = botao(ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    B_Filtro = botao(ToolBar1, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = botao(ToolBar1, QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Sair = botao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    B_Print->setEnabled(false);  // descendants enable it

    PopupMenu1 = new TPopupMenu(this);
    Novo1 = item(PopupMenu1, QStringLiteral("&Novo"), QStringLiteral("Ins"), B_Novo);
    Altera1 = item(PopupMenu1, QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"), B_Altera);
    Exclui1 = item(PopupMenu1, QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"), B_Exclui);
    Filtro1 = item(PopupMenu1, QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"), B_Filtro);
    Imprime1 = item(PopupMenu1, QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"), B_Print);
    Sair1 = item(PopupMenu1, QStringLiteral("&Sair"), QStringLiteral("Alt+F4"), B_Sair);
    Permissoes1 = item(PopupMenu1, QStringLiteral("Permissões"), QString(), nullptr);

    // The lambdas call the virtual methods at click time, when the descendant is fully built, so
    // its overrides are reached.
    B_Novo->OnClick = [this](QObject *s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject *s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject *s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](QObject *s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject *s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
}

// Descendant destructors have already run here, so one that frees MainTable itself must also clear
// the pointer. It is null when no descendant set it.
TF_EntryGrid2::~TF_EntryGrid2()
{
    if (MainTable)
        MainTable->Close();
}

void TF_EntryGrid2::FormCreate()
{
    TF_Global_Form::FormCreate();
    TelaComAuditoria = true;
}

void TF_EntryGrid2::FormShow()
{
    TF_Global_Form::FormShow();
    protegido([this] {
        // A descendant may name another query to filter, but has to do so before the form is
        // shown.
        if (!MainTableFiltro)
            MainTableFiltro = MainTable;
        // The starting SQL is taken once, before any filter or sort has touched it. Taken again on
        // a second show, it would contain the previous criterion, and the next filter would be
        // built on top of that.
        if (!m_sqlInicialFixado && MainTableFiltro) {
            SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
            m_sqlInicialFixado = true;
        }
        // Pending events, painting among them, are handled before the database calls block the
        // thread.
        QCoreApplication::processEvents();
        LeDireitosUsuario(NO_Insert, NO_Update, NO_Delete);
        B_Novo->setEnabled(!NO_Insert);
        // A missing update right renames the button and leaves it enabled, so the record can still
        // be opened for viewing.
        B_Altera->SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
        B_Exclui->setEnabled(!NO_Delete);
        Novo1->setEnabled(B_Novo->isEnabled());
        Altera1->setEnabled(B_Altera->isEnabled());
        Exclui1->setEnabled(B_Exclui->isEnabled());
        if (MainTable)
            MainTable->Open();
    });
}

void TF_EntryGrid2::FormKeyPress(QChar &key)
{
    TF_Global_Form::FormKeyPress(key);
    if (key.unicode() != 13)
        return;
    // A zeroed key counts as handled, so Enter does not also reach the control that had the focus.
    key = QChar(0);
    SelectNext(ActiveControl());
}

// Empty hooks for descendants: until they are overridden, these buttons do nothing when pressed.
void TF_EntryGrid2::B_NovoClick(QObject *) {}
void TF_EntryGrid2::B_AlteraClick(QObject *) {}
void TF_EntryGrid2::B_ExcluiClick(QObject *) {}
void TF_EntryGrid2::B_SairClick(QObject *) { Close(); }

void TF_EntryGrid2::OnCliqueTitulo(TDBGrid *grid, int Column)
{
    if (grid)
        ordenaPeloMarcador(grid->ColumnField(Column), true, grid);
}

QString TF_EntryGrid2::TituloListagem() const { return QStringLiteral("Listagem ") + Caption(); }

// Lets the user edit the criterion in a dialog and reopens the query if the outcome differs. The
// dialog starts from the original SQL plus the last criterion, not from the current text, so a new
// filter replaces the old one instead of nesting in it.
void TF_EntryGrid2::B_FiltroClick(QObject *)
{
    if (!MainTableFiltro)
        return;
    const QString antes = MainTableFiltro->SQL.Text();
    std::unique_ptr<TF_FiltroGlobal> filtro(CreateForm<TF_FiltroGlobal>(this));
    filtro->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    filtro->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    filtro->CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
    filtro->SetOrdenacao(ULTIMO_ORDER_BY_Filtro);
    const QString novo = filtro->Filtro(MainTableFiltro, false);
    // Everything needed later is copied out now, because the dialog is destroyed by the reset
    // below.
    const std::vector<TParametroFiltro> parametros = filtro->ParametersValues;
    const QString criterio = filtro->MemoWhere->Text();
    const QString ordem = filtro->Ordenacao();
    filtro.reset();

    auto semQuebraFinal = [](QString s) {
        if (s.endsWith(QLatin1Char('\n')))
            s.chop(1);
        return s.toLower();
    };
    // The criterion's values are bound, so the same text with other values is another filter.
    bool mesmosValores = true;
    // With the same text and a parameter going from 5 to 7, the value differs and the query is
    // reopened. A parameter the current query lacks also counts as a change.
    for (const TParametroFiltro &p : parametros) {
        const TParam *atual = MainTableFiltro->Params.FindParam(p.Nome);
        if (!atual || atual->Value() != p.Valor)
            mesmosValores = false;
    }
    // Nothing changed, so the list keeps its open data and current row, and the remembered
    // criterion stays as it was.
    if (semQuebraFinal(novo) == semQuebraFinal(antes) && mesmosValores)
        return;

    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    TAmpulheta ampulheta;
    MainTableFiltro->Close();
    MainTableFiltro->SQL.Clear();
    MainTableFiltro->SQL.Add(novo);
    // Parameters are looked up once the new text is in place and filled before Open. A name the
    // query does not have is skipped.
    for (const TParametroFiltro &p : parametros)
        if (TParam *q = MainTableFiltro->Params.FindParam(p.Nome)) {
            q->DataType = p.Tipo;
            q->SetValue(p.Valor);
        }
    MainTableFiltro->Open();
}

// The run-time listing of what the grid shows: built, titled, previewed and freed in one go.
template <class Listagem, class G>
static void imprimeListagem(G *grid, const QString &titulo)
{
    // The listing is destroyed as soon as Preview returns, so nothing may keep a pointer to it.
    auto listagem = std::make_unique<Listagem>(Application());
    listagem->CriaRelatorio(grid);
    listagem->QRLabel1->Caption = titulo;
    listagem->QuickRep1->Preview();
}

// The first grid that is set wins, in the order Grid, cxGridTV, cxGridBandTV; a form with none of
// them prints nothing.
void TF_EntryGrid2::B_PrintClick(QObject *)
{
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    const QString titulo = TituloListagem();
    if (Grid)
        imprimeListagem<TF_Listagem>(Grid, titulo);
    else if (cxGridTV)
        imprimeListagem<TF_Listagem5>(cxGridTV, titulo);
    else
        imprimeListagem<TF_Listagem5>(cxGridBandTV, titulo);
}

// ---------------------------------------------------------------------------------------------

TF_EntryGrid5::TF_EntryGrid5(QWidget *owner) : TF_Global_Form5(owner)
{
    B_Novo = botao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = botao(ToolBar1, QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = botao(ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    B_Filtro = botao(ToolBar1, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Localiza = botao(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    B_Print = botao(ToolBar1, QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Pesquisa_Principal = botao(ToolBar1, QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"), QString());
    // Hidden and without a handler here; a descendant that wants it has to show it and assign
    // OnClick.
    B_Pesquisa_Principal->hide();
    B_Sair = botao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    PopupMenu1 = new TPopupMenu(this);
    Novo1 = item(PopupMenu1, QStringLiteral("&Novo"), QStringLiteral("Ins"), B_Novo);
    Altera1 = item(PopupMenu1, QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"), B_Altera);
    Exclui1 = item(PopupMenu1, QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"), B_Exclui);
    Filtro1 = item(PopupMenu1, QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"), B_Filtro);
    Imprime1 = item(PopupMenu1, QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"), B_Print);
    Sair1 = item(PopupMenu1, QStringLiteral("&Sair"), QStringLiteral("Alt+F4"), B_Sair);

    MainTable = new TQuery(this);
    MainTable->SetName(QStringLiteral("MainTable"));
    MainTable->SetDatabaseName(QStringLiteral("Data_Base"));
    // Edits stay in the cache until they are applied, and UPD_MainTable supplies the statements
    // for that.
    MainTable->SetCachedUpdates(true);
    UPD_MainTable = new TUpdateSQL(this);
    UPD_MainTable->SetName(QStringLiteral("UPD_MainTable"));
    MainTable->SetUpdateObject(UPD_MainTable);
    DS_MainTable = new TDataSource(this);
    DS_MainTable->SetDataSet(MainTable);
    // These events also pass through virtual methods. A descendant that overrides one should call
    // the base version, or the buttons stop following the list's contents.
    MainTable->AfterOpen = [this](TDataSet *ds) { MainTableAfterOpen(ds); };
    MainTable->AfterPost = [this](TDataSet *ds) { MainTableAfterPost(ds); };
    MainTable->AfterDelete = [this](TDataSet *ds) { MainTableAfterDelete(ds); };

    Q_Criterio_Filtro2 = new TRxMemoryData(this);
    Q_Criterio_Filtro2->SetName(QStringLiteral("Q_Criterio_Filtro2"));
    TF_FiltroGlobal2::DefineCriterios(Q_Criterio_Filtro2);

    siLang = new TsiLang(this);
    // The data module may not exist yet, in which case the dispatcher is null.
    siLang->SetDispatcher(DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr);
    siLang->AddString(QStringLiteral("Listagem"), QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report"));

    B_Novo->OnClick = [this](QObject *s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject *s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject *s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](QObject *s) { B_FiltroClick(s); };
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    B_Print->OnClick = [this](QObject *s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Normally null, since B_FiltroClick clears it; it is set only while the filter dialog is in
    // use.
    delete F_FiltroGlobal2;
    MainTable->Close();
}

void TF_EntryGrid5::FormCreate()
{
    TF_Global_Form5::FormCreate();
    TelaComAuditoria = true;
}

void TF_EntryGrid5::FormShow()
{
    TF_Global_Form5::FormShow();
    protegido([this] {
        Q_Criterio_Filtro2->Open();
        QCoreApplication::processEvents();
        // The rights must be read before the table opens, because opening it fires
        // MainTableAfterOpen, which uses them to set the buttons.
        LeDireitosUsuario(NO_Insert, NO_Update, NO_Delete);
        MainTable->Open();
        // Repeated here for descendants whose MainTableAfterOpen does not call the base.
        Ativa_Desativa_Botoes();
    });
}

void TF_EntryGrid5::FormClose(TCloseAction &action)
{
    TF_Global_Form5::FormClose(action);
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormKeyPress(QChar &key)
{
    TF_Global_Form5::FormKeyPress(key);
    EnterComoTab(this, key, MemoEnter::ProximoCampo);
}

// Derives the buttons from the rights and from whether the list has rows, then copies the result
// to the menu. With an open but empty list, change, print and delete go off while Novo depends on
// the right alone.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
    // isHidden reports an explicit hide. isVisible would also be false while the form itself is
    // not yet on screen, and the buttons would be skipped.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(temLinhas);
    if (!B_Print->isHidden())
        B_Print->setEnabled(temLinhas);
    // Without the delete right the button stays off whatever the list holds.
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(temLinhas && !NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet *) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(TDataSet *) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(TDataSet *) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_NovoClick(QObject *) {}
void TF_EntryGrid5::B_AlteraClick(QObject *) {}
void TF_EntryGrid5::B_ExcluiClick(QObject *) {}
void TF_EntryGrid5::B_LocalizaClick(QObject *) { ClearFocus(); }
void TF_EntryGrid5::B_SairClick(QObject *) { Close(); }

// Sorts by whole lines, without a toggle and without wrapping. Given a select line, the WHERE
// marker, the ORDER BY marker and ORDER BY "A", a click on B drops the last two lines and appends
// the marker and ORDER BY "B".
void TF_EntryGrid5::CliqueTitulo(int Column)
{
    auto *q = Grid && Grid->DataSource() ? qobject_cast<TQuery *>(Grid->DataSource()->DataSet()) : nullptr;
    if (!q || Column < 0 || Column >= Grid->ColumnCount())
        return;
    TAmpulheta ampulheta;
    QStringList linhas = q->SQL.Lines();
    TStrings atuais;
    atuais.Assign(linhas);
    const int o = UltimaLinhaCom(atuais, kClausulaOrderBy);
    if (o >= 0)
        linhas.erase(linhas.begin() + o, linhas.end());
    // The WHERE marker is added after the cut so that it stands ahead of the ORDER BY marker.
    if (!linhas.join(QLatin1Char('\n')).contains(kClausulaWhere))
        linhas << kClausulaWhere;
    linhas << kClausulaOrderBy << QStringLiteral("ORDER BY \"") + Grid->Columns[size_t(Column)].FieldName + QLatin1Char('"');
    q->Close();
    q->SQL.Assign(linhas);
    q->Open();
}

QString TF_EntryGrid5::TituloListagem() const { return siLang->GetText(QStringLiteral("Listagem")) + Caption(); }

// The dialog works on a copy of the saved criteria, and the copy goes back only after OK, so
// cancelling keeps the previous set.
void TF_EntryGrid5::B_FiltroClick(QObject *)
{
    F_FiltroGlobal2 = CreateForm<TF_FiltroGlobal2>(this);
    try {
        // FormClose closes this table, so it may need opening again.
        if (!Q_Criterio_Filtro2->Active())
            Q_Criterio_Filtro2->Open();
        copiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
        F_FiltroGlobal2->Filtro(MainTable);
        if (F_FiltroGlobal2->OK)
            copiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
    } catch (...) {
        delete F_FiltroGlobal2;
        // Cleared on both paths, otherwise the destructor would delete the dialog a second time.
        F_FiltroGlobal2 = nullptr;
        throw;
    }
    delete F_FiltroGlobal2;
    F_FiltroGlobal2 = nullptr;
}

void TF_EntryGrid5::B_PrintClick(QObject *)
{
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    const QString titulo = TituloListagem();
    if (Grid)
        imprimeListagem<TF_Listagem5>(Grid, titulo);
    else if (cxGridTV)
        imprimeListagem<TF_Listagem5>(cxGridTV, titulo);
    else
        imprimeListagem<TF_Listagem5>(cxGridBandTV, titulo);
}

// ---------------------------------------------------------------------------------------------

TF_Consult_Form5::TF_Consult_Form5(QWidget *owner) : TF_Single_Form5(owner)
{
    // B_Sair was added by the base constructor and so stands first until the reorder below. The
    // detail, print and chart buttons get no handler here; descendants assign them.
    B_Localiza = botao(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    b_detalhe = botao(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"), QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = botao(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = botao(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"), QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->hide();
    // "&Sair" stays the last button.
    ToolBar1->Reorder({B_Sair});
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
}

// Taking the focus away ends a pending edit; the search itself is left to overrides.
void TF_Consult_Form5::B_LocalizaClick(QObject *) { ClearFocus(); }
