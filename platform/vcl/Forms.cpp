#include "vcl/Forms.h"

#include "vcl/Activation.h"

#include "db/DatabaseError.h"
#include "sys/Application.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSet>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QPointer>

namespace {

// One filter for the whole application routes keys of widgets on forms through their form, and
// follows the platform focus so enter and exit handling run for real users too.
class FormKeyRouter : public QObject {
    const QKeyEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastTarget;

public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        TForm *form = GetParentForm(w);
        if (!form)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Our own shortcut handling decides; keep Qt's from stealing the key.
            event->accept();
            return false;
        }
        // Qt hands a key the control ignored on to its parents: the form sees it once.
        if (ke == m_lastKey && m_lastTarget && w != m_lastTarget && w->isAncestorOf(m_lastTarget))
            return false;
        m_lastKey = ke;
        m_lastTarget = w;
        const bool consumed = form->dispatchKey(w, ke->key(), ke->modifiers(), ke->text());
        return consumed;
    }
};

void ensureKeyRouter()
{
    static FormKeyRouter *router = nullptr;
    if (!router && QApplication::instance()) {
        router = new FormKeyRouter;
        QApplication::instance()->installEventFilter(router);
        QObject::connect(qApp, &QApplication::focusChanged, router, [](QWidget *, QWidget *now) {
            if (!now)
                return;
            // A cell editor is part of its grid: the grid stays the active control, so opening
            // it runs no exit handler and Enter still finds the grid.
            for (QWidget *p = now->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
                if (auto *view = qobject_cast<QAbstractItemView *>(p)) {
                    now = view;
                    break;
                }
            if (TForm *f = GetParentForm(now))
                if (f->ActiveControl() != now && now != f)
                    f->SetActiveControl(now);
        });
    }
}

class InteractiveModalRunner : public ModalRunner {
public:
    void run(TForm *form) override
    {
        QPointer<TForm> guard(form);
        const TUserCursor cursor;
        const TRestoreActiveWindow restore;
        QEventLoop loop;
        setEndModal(form, [&loop] { loop.quit(); });
        beginModal(form);
        if (guard && guard->isVisible() && guard->ModalResult() == mrNone)
            loop.exec();
        if (guard)
            setEndModal(guard, nullptr);
    }
};

std::shared_ptr<ModalRunner> &currentRunner()
{
    static std::shared_ptr<ModalRunner> runner = std::make_shared<InteractiveModalRunner>();
    return runner;
}

}  // namespace

static bool guiCursor() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

TWaitCursor::TWaitCursor() : m_set(guiCursor())
{
    if (m_set)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    if (m_set)
        QApplication::restoreOverrideCursor();
}

TUserCursor::TUserCursor() : m_set(guiCursor() && QApplication::overrideCursor())
{
    if (m_set)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
}

TUserCursor::~TUserCursor()
{
    if (m_set)
        QApplication::restoreOverrideCursor();
}

ModalRunner &modalRunner() { return *currentRunner(); }

void setModalRunner(std::shared_ptr<ModalRunner> runner)
{
    currentRunner() = runner ? std::move(runner) : std::make_shared<InteractiveModalRunner>();
}

void ModalRunner::beginModal(TForm *form)
{
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    BringToFront(form);
}

int ShortCutFromText(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1String("Enter"), QLatin1String("Return"));
    const QKeySequence seq = QKeySequence::fromString(t, QKeySequence::PortableText);
    return seq.isEmpty() ? 0 : seq[0].toCombined();
}

int ShortCutFromKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey == Qt::Key_Enter)
        qtKey = Qt::Key_Return;
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeyCombination(m, Qt::Key(qtKey)).toCombined();
}

TForm::TForm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QString());
    ensureKeyRouter();
}

TForm::~TForm()
{
    if (m_endModal)
        m_endModal();
}

void TForm::Create()
{
    FormCreate();
}

void TForm::Show()
{
    show();
    BringToFront(this);
}

TModalResult TForm::ShowModal()
{
    m_modal = true;
    m_modalResult = mrNone;
    QPointer<TForm> guard(this);
    try {
        modalRunner().run(this);
    } catch (...) {
        if (guard) {
            guard->m_modal = false;
            guard->hide();
        }
        throw;
    }
    if (!guard)
        return mrCancel;
    m_modal = false;
    if (isVisible())
        hide();
    return m_modalResult;
}

bool TForm::runCloseQuery()
{
    bool canClose = true;
    FormCloseQuery(canClose);
    return canClose;
}

void TForm::endModal()
{
    if (m_endModal) {
        auto end = m_endModal;
        end();
    }
}

void TForm::SetModalResult(TModalResult r)
{
    m_modalResult = r;
    if (!m_modal || r == mrNone || m_closing)
        return;
    m_closing = true;
    const bool ok = runCloseQuery();
    if (!ok) {
        m_modalResult = mrNone;
        m_closing = false;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    m_closing = false;
    if (action == TCloseAction::caNone) {
        m_modalResult = mrNone;
        return;
    }
    hide();
    endModal();
}

bool TForm::closeRules(TCloseAction &action)
{
    if (m_closing)
        return false;
    m_closing = true;
    const bool ok = runCloseQuery();
    action = TCloseAction::caHide;
    if (ok)
        FormClose(action);
    m_closing = false;
    return ok && action != TCloseAction::caNone;
}

void TForm::Close()
{
    if (m_modal) {
        SetModalResult(m_modalResult == mrNone ? mrCancel : m_modalResult);
        return;
    }
    TCloseAction action;
    if (!closeRules(action))
        return;
    // A real close, so the application learns that a window closed (the last one ends it).
    m_closeAccepted = true;
    close();
    m_closeAccepted = false;
    if (isVisible())
        hide();
    if (action == TCloseAction::caFree)
        Release();
}

void TForm::Release()
{
    deleteLater();
}

void TForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_showHandlerAttached) {
        FormShow();
        if (OnShow)
            OnShow();
    }
    FormActivate();
    if (OnActivate)
        OnActivate();
}

void TForm::closeEvent(QCloseEvent *e)
{
    if (m_closeAccepted) {
        e->accept();
        return;
    }
    // The window's own close button goes through the form's close rules.
    if (m_modal) {
        e->ignore();
        Close();
        return;
    }
    TCloseAction action;
    if (!closeRules(action)) {
        e->ignore();
        return;
    }
    e->accept();
    if (action == TCloseAction::caFree)
        Release();
}


static bool focusable(QWidget *w)
{
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<TForm *>(w);
}

bool TForm::SetActiveControl(QWidget *control)
{
    if (control == m_activeControl)
        return true;
    // While the active control's exit handler runs, a box it shows hands the focus back as it
    // closes; that must not run the same exit handler again, and the running one decides.
    static QSet<const TForm *> saindo;
    if (saindo.contains(this))
        return false;
    QPointer<QWidget> old = m_activeControl;
    if (old) {
        // An exit handler that refuses (a silent abort) or raises keeps the focus where it is.
        if (TControlEvents *ev = controlEvents(old)) {
            struct Saindo {
                QSet<const TForm *> &formas;
                const TForm *f;
                ~Saindo() { formas.remove(f); }
            } guarda{saindo, this};
            saindo.insert(this);
            try {
                ev->DoExit(old);
            } catch (...) {
                if (old->isVisible() && QApplication::focusWidget() != old)
                    old->setFocus(Qt::OtherFocusReason);
                try {
                    throw;
                } catch (const EAbort &) {
                    return false;
                }
            }
        }
    }
    m_activeControl = control;
    if (control) {
        // A grid whose cell editor has the focus keeps it there.
        QWidget *focused = QApplication::focusWidget();
        const bool editando = focused && qobject_cast<QAbstractItemView *>(control) && control->isAncestorOf(focused);
        if (control->isVisible() && focused != control && !editando)
            control->setFocus(Qt::OtherFocusReason);
        if (TControlEvents *ev = controlEvents(control))
            ev->DoEnter(control);
    } else if (QWidget *f = QApplication::focusWidget(); f && GetParentForm(f) == this) {
        setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void TForm::SelectNext(QWidget *from, bool forward)
{
    QList<QWidget *> chain;
    QWidget *w = this;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != this && isAncestorOf(w) && focusable(w) && !chain.contains(w))
            chain << w;
    } while (w && w != this);
    if (chain.isEmpty())
        return;
    int i = from ? int(chain.indexOf(from)) : -1;
    QWidget *next = chain[(i + 1) % chain.size()];
    SetActiveControl(next);
}

void TForm::registerShortCut(TMenuItem *item) { m_menuItems.push_back(item); }
void TForm::registerShortCut(TAction *action) { m_actions.push_back(action); }

static int vkOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
            return 112 + (qtKey - Qt::Key_F1);
        return qtKey;
    }
}

bool TForm::dispatchKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    if (qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta)
        return false;
    const TWaitCursor wait;
    try {
        const int combo = ShortCutFromKeyEvent(qtKey, modifiers);
        // A hidden item still answers its shortcut while it is enabled.
        auto dispara = [combo](TMenuItem *m) {
            if (m->ShortCut == 0 || m->ShortCut != combo || !m->Enabled() || !m->OnClick)
                return false;
            m->Click();
            return true;
        };
        // The popup menus of the focused control and of its containers first, then the form's own.
        for (QWidget *w = target; w && w != this; w = w->parentWidget())
            if (TPopupMenu *menu = TPopupMenu::AttachedTo(w))
                for (TMenuItem *m : menu->Items())
                    if (dispara(m))
                        return true;
        for (const QPointer<TMenuItem> &m : m_menuItems) {
            if (!m)
                continue;
            auto *menu = qobject_cast<TPopupMenu *>(m->parent());
            if (menu && menu->ControlsOnly)
                continue;
            if (dispara(m.data()))
                return true;
        }
        for (const QPointer<TAction> &a : m_actions)
            if (a && a->ShortCut != 0 && a->ShortCut == combo && a->isEnabled() && a->OnExecute) {
                a->Execute();
                return true;
            }
        int key = vkOf(qtKey);
        if (KeyPreview) {
            FormKeyDown(key, modifiers);
            if (key == 0)
                return true;
        }
        TControlEvents *ev = target && target != this ? controlEvents(target) : nullptr;
        if (ev && ev->OnKeyDown) {
            ev->OnKeyDown(target, key, modifiers);
            if (key == 0)
                return true;
        }
        QChar ch;
        if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
            ch = QChar(13);
        else if (qtKey == Qt::Key_Escape)
            ch = QChar(27);
        else if (qtKey == Qt::Key_Backspace)
            ch = QChar(8);
        else if (!text.isEmpty() && text[0].isPrint())
            ch = text[0];
        if (ch.isNull())
            return false;
        const QChar original = ch;
        if (KeyPreview) {
            FormKeyPress(ch);
            if (ch.isNull() || ch.unicode() == 0)
                return true;
        }
        if (ev && ev->OnKeyPress) {
            ev->OnKeyPress(target, ch);
            if (ch.isNull() || ch.unicode() == 0)
                return true;
        }
        if (ch != original && ch.isPrint()) {
            if (auto *le = qobject_cast<QLineEdit *>(target)) {
                le->insert(QString(ch));
                return true;
            }
        }
        return false;
    } catch (const EAbort &) {
        return true;
    } catch (...) {
        Application()->HandleException(std::current_exception());
        return true;
    }
}

QString ClassName(const QObject *control)
{
    return control ? QString::fromLatin1(control->metaObject()->className()) : QString();
}

bool InheritsFrom(const QObject *control, const char *vclClass)
{
    if (!control)
        return false;
    if (control->inherits(vclClass))
        return true;
    // Ancestors that Qt's single-inheritance classes cannot carry.
    const QString name = QString::fromLatin1(vclClass);
    if (name == QLatin1String("TCustomEdit"))
        return control->inherits("TCustomMemo") || control->inherits("TEdit") || control->inherits("TDBEdit") || control->inherits("TMaskEdit");
    if (name == QLatin1String("TWinControl"))
        return qobject_cast<const QWidget *>(control) != nullptr && !control->inherits("TLabel");
    if (name == QLatin1String("TControl"))
        return qobject_cast<const QWidget *>(control) != nullptr;
    return false;
}

TForm *GetParentForm(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *f = qobject_cast<const TForm *>(p))
            return const_cast<TForm *>(f);
        if (p->isWindow())
            break;
    }
    return nullptr;
}
