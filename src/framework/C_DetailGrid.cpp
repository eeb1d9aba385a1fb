/*
 * Runs a modal editor over a query that the calling list owns: each opening stores the query in
 * MainTable, puts it in the wanted state and blocks in ShowModal. Activation then locks the
 * controls if updates are denied and keeps a snapshot of the record's values. Buttons, menu
 * entries and the closing question all end in Salva, which posts, applies and confirms as one
 * unit. Closing compares the record with the snapshot to decide whether to ask. The flag m_second
 * selects between the two families' differences in focus, exit handlers and button states.
 */
#include "framework/C_DetailGrid.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/BarraFerramentas.h"
#include "framework/EnterComoTab.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <memory>

namespace {

constexpr int kMaxSavedControls = 512;

// A null dataset counts as not editing, so callers may pass MainTable before any opening has set
// it.
bool editando(TDataSet *ds)
{
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

// A save or delete inside a caller's transaction (a wizard's unit of work) keeps to a savepoint.
const QString kUnidade = QStringLiteral("NOVRA_DETALHE");

}  // namespace

TDetailGridBase::TDetailGridBase(QWidget *owner, bool secondFamily) : TForm(owner), m_second(secondFamily)
{
    KeyPreview = true;
    const BarraFerramentas b = MontaBarraFerramentas(this, secondFamily);
    ToolBar1 = b.ToolBar1;
    Panel_Client = b.Panel_Client;
    B_Novo = ToolBar1->AddButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                   secondFamily ? QStringLiteral("Gravar e inserir um registro") : QStringLiteral("Grava e insere um novo registro"));
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), secondFamily ? QStringLiteral("Gravar e fechar a tela") : QStringLiteral("Grava e fecha a tela"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), secondFamily ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"));
    PopupMenu1 = new TPopupMenu(this);
    Novo1 = PopupMenu1->Add(QStringLiteral("&Novo"), QStringLiteral("Ins"));
    Grava1 = PopupMenu1->Add(QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"));
    Sair1 = PopupMenu1->Add(QStringLiteral("&Sair"), QStringLiteral("Esc"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->Add(QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    PopupMenu2->Add(QStringLiteral("&Modifica"), secondFamily ? QStringLiteral("Enter") : QStringLiteral("Alt+Enter"));
    PopupMenu2->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    B_Novo->OnClick = [this](QObject *s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject *s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    // The menu entries click the buttons instead of calling the handlers, so both ways run the
    // same virtual methods, including a descendant's override.
    Novo1->OnClick = [this](QObject *) { B_Novo->Click(); };
    Grava1->OnClick = [this](QObject *) { B_Grava->Click(); };
    Sair1->OnClick = [this](QObject *) { B_Sair->Click(); };
    // Entry 0 is for the form and entries 1 to 512 for controls, hence one more than the limit.
    // BloqueiaObjetos writes by index and relies on this size.
    SavedObjects.resize(kMaxSavedControls + 1);
}

void TDetailGridBase::FormCreate()
{
    TForm::FormCreate();
    // An empty callback replaces whatever was set before, so a descendant has to assign its
    // OnCommit after this base call.
    OnCommit = [](bool) {};
    SavedObjectsCount = 0;
    if (m_second)
        FirstTabField = ActiveControl();
}

// Reads the denials from the database package at each new or change opening. NVL turns an unset
// value into 0, and only 1 denies: a null NO_UPDATE gives NO_Update = false, so editing stays
// open.
void TDetailGridBase::LeDireitos()
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.Add(QStringLiteral("SELECT NVL(novra.pkg_novra.get_NO_INSERT,0) NO_INSERT, NVL(novra.pkg_novra.get_NO_UPDATE,0) NO_UPDATE, "
                              "NVL(novra.pkg_novra.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q->Open();
    NO_Insert = q->FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    NO_Update = q->FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    NO_Delete = q->FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
}

// Undoes BloqueiaObjetos from the saved entries and empties the list, which lets the next lock
// save fresh states. With nothing saved it leaves the form untouched.
void TDetailGridBase::RestauraObjetos()
{
    if (SavedObjectsCount == 0)
        return;
    SetShowHandlerAttached(SavedObjects[0].OnShow);
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject &o = SavedObjects[size_t(i)];
        if (o.SavedClass == QLatin1String("TSpeedButton")) {
            if (auto *w = qobject_cast<QWidget *>(o.SavedObject))
                w->setEnabled(o.Enabled);
        } else if (o.SavedClass == QLatin1String("TMenuItem")) {
            if (auto *a = qobject_cast<QAction *>(o.SavedObject))
                a->setEnabled(o.Enabled);
        } else if (o.SavedClass == QLatin1String("TDBGrid")) {
            if (auto *g = qobject_cast<TDBGrid *>(o.SavedObject))
                g->SetReadOnly(o.ReadOnly);
        }
    }
    SavedObjectsCount = 0;
}

// Disables buttons and menu entries and makes grids read-only, after saving what each was. B_Sair
// and Sair1 are left out so that the user can still leave the form.
void TDetailGridBase::BloqueiaObjetos()
{
    // A read-only opening after another one keeps the states saved by the first, so the next
    // new-record opening gives back what the screen had before any lock.
    const bool jaSalvo = SavedObjectsCount > 0;
    if (!jaSalvo) {
        SavedObjects[0] = TSavedObject{this, ClassName(this), false, false, ShowHandlerAttached()};
        SavedObjectsCount = 1;
    }
    SetShowHandlerAttached(false);
    for (QObject *o : findChildren<QObject *>()) {
        const QString cls = ClassName(o);
        const bool button = cls == QLatin1String("TSpeedButton") && o != B_Sair;
        const bool item = cls == QLatin1String("TMenuItem") && o != Sair1;
        const bool grid = cls == QLatin1String("TDBGrid");
        if (!button && !item && !grid)
            continue;
        // The test lets the count reach 513 at most: with 512 entries used, the last write goes to
        // index 511 and the next to 512, the final slot.
        if (!jaSalvo && SavedObjectsCount <= kMaxSavedControls) {
            TSavedObject s;
            s.SavedObject = o;
            s.SavedClass = cls;
            if (grid)
                s.ReadOnly = static_cast<TDBGrid *>(o)->ReadOnly();
            else if (button)
                s.Enabled = static_cast<QWidget *>(o)->isEnabled();
            else
                s.Enabled = static_cast<QAction *>(o)->isEnabled();
            SavedObjects[size_t(SavedObjectsCount++)] = s;
        }
        if (grid)
            static_cast<TDBGrid *>(o)->SetReadOnly(true);
        else if (button)
            static_cast<QWidget *>(o)->setEnabled(false);
        else
            static_cast<QAction *>(o)->setEnabled(false);
    }
}

// Runs after the modal loop, so the list doesn't get its query back with a row still in edit or
// insert state.
void TDetailGridBase::CancelaEdicaoAberta()
{
    if (MainTable && editando(MainTable))
        MainTable->Cancel();
}

void TDetailGridBase::NovoRegistro(TQuery *&MTable)
{
    if (m_second)
        MainTable = MTable;
    LeDireitos();
    RestauraObjetos();
    MainTable = MTable;
    // Keeps FormActivate from locking the controls that RestauraObjetos has just given back.
    SaveObjectsNow = false;
    Novo();
    ShowModal();
    CancelaEdicaoAberta();
}

void TDetailGridBase::AlteraRegistro(TQuery *&MTable)
{
    MainTable = MTable;
    LeDireitos();
    // A former lock detached the show handler; it is attached again here so that this opening runs
    // it, while the controls keep their locked state.
    if (!ShowHandlerAttached() && SavedObjectsCount > 0)
        SetShowHandlerAttached(SavedObjects[0].OnShow);
    // Only a request: the lock itself happens in FormActivate, once the form is being shown.
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    CancelaEdicaoAberta();
}

// Shows the row without calling Novo or Altera, so the dataset isn't put in edit state. Afterwards
// the second family gets back the states it had, while the first always enables all four: a B_Novo
// disabled before the call comes back enabled there.
void TDetailGridBase::ConsultaRegistro(TQuery *&MTable)
{
    MainTable = MTable;
    const bool antes[4] = {B_Grava->isEnabled(), B_Novo->isEnabled(), Grava1->isEnabled(), Novo1->isEnabled()};
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    ShowModal();
    B_Grava->setEnabled(m_second ? antes[0] : true);
    B_Novo->setEnabled(m_second ? antes[1] : true);
    Grava1->setEnabled(m_second ? antes[2] : true);
    Novo1->setEnabled(m_second ? antes[3] : true);
}

void TDetailGridBase::Novo() { MainTable->Insert(); }
void TDetailGridBase::Altera() { MainTable->Edit(); }
void TDetailGridBase::Cancela() { MainTable->CancelUpdates(); }

// Post, ApplyUpdates and OnCommit share one unit of work, so a failure in the callback also takes
// back the rows already applied. The exception goes on to the caller, which must not continue as
// if the record were stored.
void TDetailGridBase::Salva()
{
    TDatabase *db = MainTable->database();
    UnidadeTrabalho unidade(db, kUnidade);
    try {
        if (editando(MainTable))
            MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(false);
        unidade.confirma();
    } catch (...) {
        unidade.desfaz();
        Altera();  // the user's data stays, in edit state
        throw;
    }
    // The cached changes are dropped only after the confirm. Dropped earlier, a failed confirm
    // would leave nothing to apply on the next attempt.
    MainTable->CommitUpdates();
}

// The first family runs the pending exit handler here. The second family's callers run it before
// calling Grava, so an override there already finds the field updated.
void TDetailGridBase::Grava()
{
    if (!m_second)
        ExecutaOnExit();
    Salva();
}

// Deletes in the same kind of unit as Salva, with OnCommit told true. On failure Cancela drops the
// cached deletion, so the row shows again in the list, and the exception goes on.
void TDetailGridBase::Exclui(TQuery *&MTable)
{
    MainTable = MTable;
    TDatabase *db = MainTable->database();
    UnidadeTrabalho unidade(db, kUnidade);
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(true);
        unidade.confirma();
    } catch (...) {
        unidade.desfaz();
        Cancela();
        throw;
    }
    MainTable->CommitUpdates();
}

// Makes the focused control deliver its text and runs its exit handler before a save, since a
// shortcut or toolbar click may leave the focus where it was. In the first family nothing happens
// unless a TDBEdit has the focus; the second clears the focus for any control.
void TDetailGridBase::ExecutaOnExit()
{
    QWidget *focused = ActiveControl();
    auto *edit = qobject_cast<TDBEdit *>(focused);
    TNotifyEvent kept;
    if (edit) {
        kept = std::move(edit->OnExit);
        // A moved-from function has no defined content, so it is emptied explicitly; otherwise the
        // handler might run on the focus loss and again below.
        edit->OnExit = nullptr;
    }
    const bool limpa = m_second || edit;
    auto restaura = [&] {
        if (edit)
            edit->OnExit = kept;
        if (limpa && focused && focused->isEnabled() && (m_second || edit))
            SetActiveControl(focused);
    };
    try {
        if (limpa)
            ClearFocus();  // the edit hands its text to the field; its detached handler does not run
        // Called directly, after the field has the new text, so an exception from the handler
        // reaches the caller and stops the save.
        if (kept)
            kept(edit);
    } catch (...) {
        // Handler and focus are put back on failure too, leaving the user in the field that was
        // refused.
        restaura();
        throw;
    }
    restaura();
}

void TDetailGridBase::FormShow()
{
    TForm::FormShow();
    if (!FirstTabField)
        return;
    try {
        // A disabled control, or one outside the tab order, is passed over and the focus stays
        // where the form put it.
        if (FirstTabField->isEnabled() && (FirstTabField->focusPolicy() & Qt::TabFocus))
            SetActiveControl(FirstTabField);
    } catch (const std::exception &) {
        // The first family shows the form even when focusing fails with a standard exception; the
        // second lets the error out.
        if (m_second)
            throw;
    }
}

void TDetailGridBase::FormActivate()
{
    TForm::FormActivate();
    if (SaveObjectsNow) {
        BloqueiaObjetos();
        // Cleared so that a later activation doesn't lock again.
        SaveObjectsNow = false;
    }
    guardaAbertura();
}

void TDetailGridBase::guardaAbertura()
{
    TDataSet *ds = registroEditado();
    m_valoresAbertura = valoresDoRegistro();
    m_pendenteAbertura = ds && ds->Active() && ds->CachedUpdates() && ds->UpdatesPending();
    // The old recorder goes first, so OnlyPages answers just for what was done since this
    // snapshot. On the first call the pointer is null and the delete does nothing.
    delete m_gestosAbertura.data();
    m_gestosAbertura = new TPageGestures(this);
}

// Gives the field values as text in field order, or an empty list when no record is being edited.
// ComoNaAbertura reads an empty list as having no snapshot.
QStringList TDetailGridBase::valoresDoRegistro() const
{
    QStringList valores;
    TDataSet *ds = registroEditado();
    // A stored record opened for a change, or a new one with what its insert and opening gave it:
    // only a value typed since differs.
    if (!ds || !ds->Active() || (ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert))
        return valores;
    for (int i = 0; i < ds->FieldCount(); ++i)
        valores << TextoDoValor(ds->Fields(i)->Value());
    return valores;
}

// Compares values, not keystrokes: a field opened with "10", changed to "15" and typed back to
// "10" counts as unchanged. A different pending-updates state means a change whatever the values
// are.
bool TDetailGridBase::ComoNaAbertura() const
{
    TDataSet *ds = registroEditado();
    if (m_valoresAbertura.isEmpty() || !ds || !ds->Active())
        return false;
    const bool pendente = ds->CachedUpdates() && ds->UpdatesPending();
    if (pendente != m_pendenteAbertura)
        return false;
    return valoresDoRegistro() == m_valoresAbertura || (m_gestosAbertura && m_gestosAbertura->OnlyPages());
}

// Decides whether closing needs a question. With NO_Update set it asks nothing, and without cached
// or modified data it lets the form close.
void TDetailGridBase::FormCloseQuery(bool &canClose)
{
    TForm::FormCloseQuery(canClose);
    if (!MainTable || NO_Update)
        return;
    try {
        // The focused edit has to reach its field before the checks below, or its last text would
        // be missed.
        if (m_second && editando(MainTable))
            ExecutaOnExit();
        // What a control still holds (a memo being typed in) counts as a change of the record.
        if (editando(MainTable))
            MainTable->UpdateRecord();
        if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || DataSetModificado(MainTable)))
            return;
        // Nothing typed since the opening: the record goes back as it was, as "Não" leaves it.
        if (ComoNaAbertura()) {
            Cancela();
            return;
        }
        const int r = MessageBox(TextoAlteracao(), QStringLiteral("Confirmação"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (r == IDYES)
            Grava();
        else if (r == IDNO)
            Cancela();
        else
            canClose = false;
    } catch (...) {
        // A refused save keeps the form open with the user's data; the error form tells why.
        canClose = false;
        Application()->HandleException(std::current_exception());
    }
}

void TDetailGridBase::FormKeyPress(QChar &key)
{
    TForm::FormKeyPress(key);
    EnterComoTab(this, key, MemoEnter::QuebraLinha);
}

void TDetailGridBase::B_NovoClick(QObject *)
{
    if (m_second)
        ExecutaOnExit();
    // A refused save throws from here, so no insert starts and the unsaved row stays on screen.
    Grava();
    Novo();
    if (ShowHandlerAttached())
        FormShow();  // the descendant prepares the form for the next row
    guardaAbertura();  // the next row's defaults are no change either
}

void TDetailGridBase::B_GravaClick(QObject *)
{
    if (m_second)
        ExecutaOnExit();
    Grava();
    // Reached only when the save went through; an exception from Grava leaves the form open.
    Close();
}

void TDetailGridBase::B_SairClick(QObject *) { Close(); }

TF_DetailGrid2::TF_DetailGrid2(QWidget *owner) : TDetailGridBase(owner, false) {}

// Deletes straight from the list without showing the editor; any answer but yes leaves the query
// untouched.
void TF_DetailGrid2::ExcluiRegistro(TQuery *&MTable)
{
    if (MessageBox(TextoExclusao(), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Exclui(MTable);
}

TF_DetailGrid5::TF_DetailGrid5(QWidget *owner) : TDetailGridBase(owner, true)
{
    siLang = new TsiLang(this);
    // Each text is given in Portuguese, Spanish and English, in that order. The keys must match
    // those that TextoExclusao and TextoAlteracao ask for.
    siLang->AddString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
                      QStringLiteral("Do you delete record?"));
    siLang->AddString(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                      QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));
    if (DataModule_Library)
        siLang->SetDispatcher(DataModule_Library->siLangDispatcher_Main);
}

// With Pergunta false no question is shown and Retorno stands as the answer: IDYES deletes at
// once, while IDNO returns without touching the query.
void TF_DetailGrid5::ExcluiRegistro(TQuery *&MTable, bool Pergunta, int Retorno)
{
    const int resposta = Pergunta ? MessageBox(TextoExclusao(), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) : Retorno;
    if (resposta != IDYES)
        return;
    Exclui(MTable);
}
