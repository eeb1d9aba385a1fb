#pragma once
// Forms: the stand-in for the VCL form with its creation, show, activate, close and destroy
// handlers, key preview, shortcuts of its menus and actions, and modal shows through a
// replaceable modal runner (tests act on the shown form instead of waiting on an event loop).
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TMenuItem;
class TAction;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8 };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Virtual-key codes the handlers compare with.
enum : int { VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_INSERT = 45, VK_DELETE = 46, VK_F3 = 114, VK_F4 = 115, VK_F8 = 119, VK_F9 = 120 };

// Key combination as the menus write it ("Ctrl+S", "Esc", "Ins", "Alt+Enter", "F3").
int ShortCutFromText(const QString &text);
int ShortCutFromKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers);

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget *owner = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &c) { setWindowTitle(c); }
    bool KeyPreview = false;
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult r);
    bool Modal() const { return m_modal; }

    // Two-phase creation, so the descendant's FormCreate runs as the form's OnCreate does.
    void Create();
    void Show();
    TModalResult ShowModal();
    // Asks FormCloseQuery, runs FormClose and hides (or frees) the form; ends a modal show.
    void Close();
    void Release();  // frees the form after the current handler returns

    // The control with the focus, as the form tracks it (also without a platform focus).
    QWidget *ActiveControl() const { return m_activeControl; }
    // Moves the focus: the old control's exit handling, then the new one's enter handling.
    bool SetActiveControl(QWidget *control);
    void SelectNext(QWidget *from, bool forward = true);
    void ClearFocus() { SetActiveControl(nullptr); }

    // Menu items and actions owned by the form take part in its shortcut handling.
    void registerShortCut(TMenuItem *item);
    void registerShortCut(TAction *action);

    // Handlers descendants override; each calls the inherited one first, as the original does.
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool &canClose) { Q_UNUSED(canClose); }
    virtual void FormClose(TCloseAction &action) { Q_UNUSED(action); }
    virtual void FormDestroy() {}
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers shift) { Q_UNUSED(key); Q_UNUSED(shift); }
    virtual void FormKeyPress(QChar &key) { Q_UNUSED(key); }

    // The show handler can be taken away and given back (read-only openings of the editors).
    bool ShowHandlerAttached() const { return m_showHandlerAttached; }
    void SetShowHandlerAttached(bool on) { m_showHandlerAttached = on; }

    // Handlers set from outside, as a form's events can be assigned at run time.
    std::function<void()> OnShow;
    std::function<void()> OnActivate;

    // Delivers a key to the form as the platform would: shortcuts, key preview, then the control.
    // Returns true when the key was consumed before reaching the control.
    bool dispatchKey(QWidget *target, int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);

    // Every window fits the screen it opens on (a page taller or wider than the screen scrolls)
    // and opens centred on the window it was opened from, unless its code placed it.
    void setVisible(bool visible) override;

    // Alt plus the underlined letter of a caption: presses that button, opens that tab or focuses
    // that label's field. True when a control of the form took it.
    bool Mnemonic(QChar letter);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void fitOnScreen();
    void scrollContents();
    void keepFrameOnScreen();
    QPoint m_autoPosition{-1, -1};
    bool m_scrolls = false;
    friend class ModalRunner;
    void endModal();
    bool runCloseQuery();
    TModalResult m_modalResult = mrNone;
    bool m_modal = false;
    bool m_closing = false;
    bool m_showHandlerAttached = true;
    bool m_closeAccepted = false;
    bool closeRules(TCloseAction &action);
    // Guarded: a control, menu item or action may go before the form does.
    QPointer<QWidget> m_activeControl;
    std::vector<QPointer<TMenuItem>> m_menuItems;
    std::vector<QPointer<TAction>> m_actions;
    std::function<void()> m_endModal;
};

// Creates a form of class F owned by owner and runs its creation handler.
template <class F, class... A>
F *CreateForm(QWidget *owner = nullptr, A &&...args)
{
    auto *f = new F(owner, std::forward<A>(args)...);
    f->Create();
    return f;
}

// The wait cursor for the scope of a piece of work (event handlers, sorting, long loops), restored
// also when the work fails. TUserCursor gives the normal cursor back while a box or a modal form
// waits for the user inside such work.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    bool m_set;
};
class TUserCursor {
public:
    TUserCursor();
    ~TUserCursor();
    TUserCursor(const TUserCursor &) = delete;
    TUserCursor &operator=(const TUserCursor &) = delete;

private:
    bool m_set;
};

// Runs modal shows. The interactive runner waits in an event loop until the form closes; tests
// install one that hands them the shown form.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual void run(TForm *form) = 0;

protected:
    // Helpers for runners.
    static void beginModal(TForm *form);
    static void setEndModal(TForm *form, std::function<void()> end) { form->m_endModal = std::move(end); }
};

ModalRunner &modalRunner();
void setModalRunner(std::shared_ptr<ModalRunner> runner);  // null puts the interactive one back

// The class name a control answers (its VCL class) and the ancestry test the screens use.
QString ClassName(const QObject *control);
bool InheritsFrom(const QObject *control, const char *vclClass);

// The form a widget sits on, if any: the form of the widget's own window (a message box or a
// drop-down over a form is a window of its own and belongs to no form).
TForm *GetParentForm(const QWidget *w);
