#include "vcl/Forms.h"

#include "vcl/Activation.h"

#include "db/DatabaseError.h"
#include "sys/Application.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/Mnemonics.h"
#include "vcl/WindowFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QSet>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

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
            return w == form && keyNobodyTook(form, m_lastTarget, ke);
        m_lastKey = ke;
        m_lastTarget = w;
        const bool consumed = form->dispatchKey(w, ke->key(), ke->modifiers(), ke->text());
        return consumed || (w == form && keyNobodyTook(form, form, ke));
    }

private:
    // A key that neither the form's handlers nor its control took: Enter presses the form's
    // default button (a button or a grid keeps its own Enter), Esc closes a modal form.
    static bool keyNobodyTook(TForm *form, const QWidget *target, QKeyEvent *ke)
    {
        if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (qobject_cast<const QAbstractButton *>(target) || qobject_cast<const QAbstractItemView *>(target))
                return false;
            for (QPushButton *b : form->findChildren<QPushButton *>())
                if (b->isDefault() && b->window() == form && b->isVisible() && b->isEnabled()) {
                    b->click();
                    return true;
                }
            return false;
        }
        if (ke->key() == Qt::Key_Escape && form->Modal()) {
            form->Close();
            return true;
        }
        return false;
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
            TForm *f = GetParentForm(now);
            // A form already hidden can still be handed the focus by a late activation (its box's
            // focus coming back after the form closed): its controls are left as they are.
            if (!f || !f->isVisible() || f->ActiveControl() == now || now == f)
                return;
            // No handler of ours is under way here: what an exit or enter handler raises is shown
            // now, never let out through Qt's signal.
            try {
                f->SetActiveControl(now);
            } catch (const EAbort &) {
            } catch (...) {
                Application()->HandleException(std::current_exception());
            }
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
        // The end callback knows this loop only while it lives: a show handler that raises leaves
        // through here, and the form destroyed later must find nothing to end.
        struct Desliga {
            QPointer<TForm> &form;
            ~Desliga()
            {
                if (form)
                    setEndModal(form, nullptr);
            }
        } desliga{guard};
        setEndModal(form, [&loop] { loop.quit(); });
        beginModal(form);
        if (guard && guard->isVisible() && guard->ModalResult() == mrNone)
            loop.exec();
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

// The wait cursors of the work below are lifted, not covered by an arrow: an arrow over them would
// hide the widgets' own cursors (the text cursor of a field) for as long as the user is asked. The
// scopes nest, so what each one lifted is kept on a stack.
static std::vector<std::vector<QCursor>> &liftedCursors()
{
    static std::vector<std::vector<QCursor>> lifted;
    return lifted;
}

TUserCursor::TUserCursor() : m_set(guiCursor() && QApplication::overrideCursor())
{
    if (!m_set)
        return;
    std::vector<QCursor> cursors;
    while (const QCursor *c = QApplication::overrideCursor()) {
        cursors.push_back(*c);
        QApplication::restoreOverrideCursor();
    }
    liftedCursors().push_back(std::move(cursors));
}

TUserCursor::~TUserCursor()
{
    if (!m_set)
        return;
    const std::vector<QCursor> cursors = std::move(liftedCursors().back());
    liftedCursors().pop_back();
    for (auto it = cursors.rbegin(); it != cursors.rend(); ++it)
        QApplication::setOverrideCursor(*it);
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

static void acompanhaJanela(QWidget *janela);

TForm::TForm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QString());
    ensureKeyRouter();
    acompanhaJanela(this);
}

TForm::~TForm()
{
    // Read by the grids' cell editors: the focus leaving an open editor while the widgets go
    // must not write into the datasets of a form whose own part is already destroyed.
    setProperty("novra_destruindo", true);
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

// The screen area a window may take: the screen of the window it opens over, else its own.
static QRect areaFor(const QWidget *w, const QWidget *over)
{
    QScreen *s = over ? over->screen() : w->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// The window a form opens over: its owner's when shown, else the one with the keyboard.
static QWidget *openedOver(const TForm *form)
{
    for (QWidget *over : {form->parentWidget() ? form->parentWidget()->window() : nullptr, QApplication::activeWindow()})
        if (over && over != form && over->isVisible())
            return over;
    return nullptr;
}

void TForm::setVisible(bool visible)
{
    if (visible && isWindow() && !isVisible())
        fitOnScreen();
    QWidget::setVisible(visible);
    // A window manager adds its frame once the window is mapped: the whole frame stays on screen.
    if (visible && isWindow())
        QTimer::singleShot(0, this, [this] { keepFrameOnScreen(); });
}

QMargins FrameMargins(const QWidget *window)
{
    const Qt::WindowType tipo = window->windowType();
    if ((window->windowFlags() & Qt::FramelessWindowHint) || tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen)
        return QMargins();
    const QRect g = window->geometry();
    const QRect f = window->frameGeometry();
    if (f != g)
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // The usual title bar and borders of a desktop's window manager.
    return QMargins(4, 32, 4, 4);
}

QRect FrameRect(const QWidget *window) { return window->geometry().marginsAdded(FrameMargins(window)); }

// The window's own area inside the screen area: the screen less its frame.
static QRect insideFrame(const QWidget *w, const QRect &area) { return area.marginsRemoved(FrameMargins(w)); }

// The place of a window of this size nearest to `at` with its frame on the screen.
static QPoint keptInside(QPoint at, const QSize &size, const QRect &inside)
{
    at.setX(std::max(inside.left(), std::min(at.x(), inside.right() + 1 - size.width())));
    at.setY(std::max(inside.top(), std::min(at.y(), inside.bottom() + 1 - size.height())));
    return at;
}

void TForm::fitOnScreen()
{
    QWidget *over = openedOver(this);
    const QRect area = areaFor(this, over);
    if (area.isEmpty())
        return;
    const QRect inside = insideFrame(this, area);
    // The size the window would take on showing, as Qt gives it to a window never sized.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    const QSize natural = size();
    if (layout() && !m_scrolls) {
        const QSize min = layout()->totalMinimumSize();
        if (min.height() > inside.height() || min.width() > inside.width())
            scrollContents();
    }
    setMinimumSize(minimumSize().boundedTo(inside.size()));
    setMaximumSize(maximumSize().boundedTo(inside.size()));
    resize(natural.boundedTo(inside.size()));
    // Placed by its code (or moved by the user since): it stays there, inside the screen.
    const bool placedByCode = testAttribute(Qt::WA_Moved) && geometry().topLeft() != m_autoPosition;
    QPoint at = geometry().topLeft();
    if (!placedByCode) {
        const QRect ref = over ? over->frameGeometry() : area;
        at = ref.center() - QPoint(width() / 2, height() / 2);
    }
    at = keptInside(at, size(), inside);
    // The window's own area is placed, its frame going around it where the screen has room for it.
    if (at != geometry().topLeft() || !testAttribute(Qt::WA_Moved))
        setGeometry(QRect(at, size()));
    if (!placedByCode)
        m_autoPosition = geometry().topLeft();
}

// Its frame on the screen: a window larger than the screen's room shrinks, one off it comes back.
static void keepInside(QWidget *w)
{
    const QRect area = areaFor(w, nullptr);
    if (area.isEmpty() || area.contains(FrameRect(w)))
        return;
    const QRect inside = insideFrame(w, area);
    w->setMaximumSize(w->maximumSize().boundedTo(inside.size()));
    w->resize(w->size().boundedTo(inside.size()));
    const QPoint at = keptInside(w->geometry().topLeft(), w->size(), inside);
    if (at != w->geometry().topLeft())
        w->setGeometry(QRect(at, w->size()));
}

void TForm::keepFrameOnScreen()
{
    if (!isVisible() || !isWindow())
        return;
    const bool automatic = geometry().topLeft() == m_autoPosition;
    keepInside(this);
    if (automatic)
        m_autoPosition = geometry().topLeft();
}

namespace {

// A window after it opened. Controls that grow (a panel shown, texts read) make it grow with them
// as far as the screen goes, and the window manager's frame, once it comes, stays on the screen.
class AcompanhaJanela : public QObject {
public:
    explicit AcompanhaJanela(QWidget *janela) : QObject(janela), m_janela(janela) { janela->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (!m_janela->isVisible() || !m_janela->isWindow())
            return false;
        if (e->type() == QEvent::LayoutRequest && !m_agendado) {
            // Once the layout has taken the change in.
            m_agendado = true;
            QTimer::singleShot(0, this, [this] {
                m_agendado = false;
                cresce();
            });
        }
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && !m_emoldurada && m_janela->frameGeometry() != m_janela->geometry()) {
            m_emoldurada = true;
            keepInside(m_janela);
        }
        // Grown past the screen's edge (by its controls or its code): back on the screen.
        if (e->type() == QEvent::Resize && !m_recolocando) {
            m_recolocando = true;
            QTimer::singleShot(0, this, [this] {
                m_recolocando = false;
                if (m_janela->isVisible())
                    keepInside(m_janela);
            });
        }
        return false;
    }

private:
    void cresce()
    {
        QWidget *w = m_janela;
        // A page that scrolls shows what grows by scrolling.
        if (!w->isVisible() || !w->layout() || w->findChild<QScrollArea *>(QStringLiteral("qt_rolagem"), Qt::FindDirectChildrenOnly))
            return;
        const QRect area = areaFor(w, nullptr);
        if (area.isEmpty())
            return;
        const QRect inside = insideFrame(w, area);
        // Maximised by a window manager, the window manager sizes it.
        if ((w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && w->width() >= inside.width())
            return;
        const QSize precisa = w->layout()->totalMinimumSize().boundedTo(inside.size());
        if (precisa.width() <= w->width() && precisa.height() <= w->height())
            return;
        w->setMinimumSize(w->minimumSize().expandedTo(precisa));
        const QSize tamanho = w->size().expandedTo(precisa).boundedTo(inside.size());
        // Grown about its centre, as it was placed.
        const QPoint at = keptInside(w->geometry().center() - QPoint(tamanho.width() / 2, tamanho.height() / 2), tamanho, inside);
        w->setGeometry(QRect(at, tamanho));
    }
    QWidget *m_janela;
    bool m_agendado = false;
    bool m_emoldurada = false;
    bool m_recolocando = false;
};

}  // namespace

static void acompanhaJanela(QWidget *janela) { new AcompanhaJanela(janela); }

// The form's page goes into a scroll area: every control stays reachable on a small screen.
void TForm::scrollContents()
{
    m_scrolls = true;
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("qt_pagina_rolagem"));
    // The toolbar of the base forms stays above the page, its buttons always in reach.
    QList<QWidget *> barras;
    for (int i = 0; i < layout()->count(); ++i)
        if (QWidget *w = layout()->itemAt(i)->widget(); w && (qobject_cast<TToolBar *>(w) || w->findChild<TToolBar *>(QString(), Qt::FindDirectChildrenOnly)))
            barras << w;
    for (QWidget *w : barras)
        layout()->removeWidget(w);
    // Controls placed by hand go with the page; the layout takes its own along.
    QList<QWidget *> soltos;
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && layout()->indexOf(w) < 0 && !barras.contains(w))
            soltos << w;
    pagina->setLayout(layout());
    for (QWidget *w : soltos) {
        const bool oculto = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const QPoint p = w->pos();
        w->setParent(pagina);
        w->move(p);
        if (!oculto)
            w->show();
    }
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("qt_rolagem"));
    // The page's controls take the keyboard, never the frame around them.
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(pagina);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (QWidget *w : barras)
        l->addWidget(w);
    l->addWidget(rolagem, 1);
}

QChar MnemonicOf(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return text[i + 1].toLower();
        }
    return QChar();
}

bool TForm::Mnemonic(QChar letter)
{
    letter = letter.toLower();
    const QList<QWidget *> controles = findChildren<QWidget *>();
    auto usavel = [this](const QWidget *w) { return w->window() == this && w->isVisible() && w->isEnabled(); };
    for (QWidget *w : controles)
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && usavel(b) && MnemonicOf(b->text()) == letter) {
            // A box or a choice takes the focus as it is ticked; a button is pressed where it is.
            if ((qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) && !SetActiveControl(b))
                return true;
            b->click();
            return true;
        }
    for (QWidget *w : controles)
        if (auto *abas = qobject_cast<QTabWidget *>(w); abas && usavel(abas))
            for (int i = 0; i < abas->count(); ++i)
                if (abas->isTabVisible(i) && abas->isTabEnabled(i) && MnemonicOf(abas->tabText(i)) == letter) {
                    abas->setCurrentIndex(i);
                    return true;
                }
    for (QWidget *w : controles)
        if (auto *rotulo = qobject_cast<QLabel *>(w); rotulo && usavel(rotulo) && rotulo->buddy() && usavel(rotulo->buddy())
                                                       && MnemonicOf(rotulo->text()) == letter) {
            SetActiveControl(rotulo->buddy());
            return true;
        }
    return false;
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
        // Alt with a letter or digit is a caption's underlined letter, never a typed character.
        const bool alt = (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) == Qt::AltModifier;
        const bool letra = alt && ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9));
        if (letra && Mnemonic(QChar(qtKey)))
            return true;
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
        if (alt && !text.isEmpty() && text[0].isPrint())
            return true;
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
