// Forms and controls of the VCL stand-in: handlers in order, keys, shortcuts, focus, modal shows.
#include "ScriptedModal.h"
#include "db/DatabaseError.h"
#include "sys/Application.h"
#include "sys/LangDispatcher.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class TF_Teste : public TForm {
    Q_OBJECT
public:
    explicit TF_Teste(QWidget *owner) : TForm(owner)
    {
        KeyPreview = true;
        E_Um = new TEdit(this);
        E_Dois = new TEdit(this);
        M_Obs = new TMemo(this);
        B_Sair = new TSpeedButton(this, QStringLiteral("&Sair"));
        PopupMenu3 = new TPopupMenu(this);
        Sair1 = PopupMenu3->Add(QStringLiteral("&Sair"), QStringLiteral("Esc"));
        Sair1->OnClick = [this](QObject *) { B_Sair->Click(); };
        B_Sair->OnClick = [this](QObject *) {
            log << "B_SairClick";
            Close();
        };
        E_Um->OnExit = [this](QObject *) { log << "E_Um.exit"; };
        E_Dois->OnEnter = [this](QObject *) { log << "E_Dois.enter"; };
    }
    void FormCreate() override { log << "create"; }
    void FormShow() override { log << "show"; }
    void FormCloseQuery(bool &canClose) override
    {
        log << "closequery";
        canClose = allowClose;
    }
    void FormClose(TCloseAction &) override { log << "close"; }
    void FormKeyPress(QChar &key) override
    {
        if (key.unicode() == 13) {
            SelectNext(ActiveControl());
            key = QChar(0);
        }
    }
    TEdit *E_Um, *E_Dois;
    TMemo *M_Obs;
    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1;
    QStringList log;
    bool allowClose = true;
};

void press(QWidget *target, int key, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &e);
}

TEST(Forms, ModalShowRunsHandlersInOrderAndHonoursCloseQuery)
{
    ScopedModal modal;
    TF_Teste *f = CreateForm<TF_Teste>(nullptr);
    modal->expect([](TForm *form) {
        auto *t = static_cast<TF_Teste *>(form);
        t->allowClose = false;
        t->Close();  // refused: stays open
        EXPECT_TRUE(t->isVisible());
        t->allowClose = true;
        return mrOk;
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->log, (QStringList{"create", "show", "closequery", "closequery", "close"}));
    EXPECT_EQ(modal->shown, QStringList{"TF_Teste"});
    delete f;
}

TEST(Forms, EnterMovesOnEscapeRunsTheExitMenuAndFocusHandlersRun)
{
    ScopedModal modal;
    TF_Teste *f = CreateForm<TF_Teste>(nullptr);
    modal->expect([](TForm *form) {
        auto *t = static_cast<TF_Teste *>(form);
        t->SetActiveControl(t->E_Um);
        press(t->E_Um, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(t->ActiveControl(), t->E_Dois);
        EXPECT_TRUE(t->log.contains("E_Um.exit"));
        EXPECT_TRUE(t->log.contains("E_Dois.enter"));
        press(t->E_Dois, Qt::Key_Escape);
        return mrNone;  // the Escape menu item closed it
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_TRUE(f->log.contains("B_SairClick"));
    delete f;
}

TEST(Forms, HandlerExceptionsReachTheApplicationHandlerAbortIsSilent)
{
    ScopedModal modal;
    QStringList seen;
    Application()->OnException = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception &ex) {
            seen << ex.Message();
        }
    };
    TF_Teste *f = CreateForm<TF_Teste>(nullptr);
    auto *b = new TButton(f, QStringLiteral("&Falha"));
    b->OnClick = [](QObject *) { throw Exception(QStringLiteral("falhou")); };
    auto *a = new TButton(f, QStringLiteral("&Aborta"));
    a->OnClick = [](QObject *) { Abort(); };
    modal->expect([&](TForm *) {
        b->click();
        a->click();
        return mrOk;
    });
    f->ShowModal();
    EXPECT_EQ(seen, QStringList{"falhou"});
    Application()->OnException = nullptr;
    delete f;
}

// A modal form whose opening raises: the error reaches the caller, the form is hidden and can be
// destroyed afterwards (its end of the modal show no longer points at the finished wait), and the
// next form shows modally as before.
TEST(Forms, ModalShowWhoseOpeningRaisesLeavesAFormThatCanGo)
{
    struct Falha : TForm {
        using TForm::TForm;
        void FormShow() override { throw Exception(QStringLiteral("Entidade não cadastrada")); }
    };
    for (int vez = 0; vez < 2; ++vez) {
        auto *f = CreateForm<Falha>(nullptr);
        QString erro;
        try {
            f->ShowModal();
        } catch (const Exception &e) {
            erro = e.Message();
        }
        EXPECT_EQ(erro, QStringLiteral("Entidade não cadastrada"));
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(f->Modal());
        f->Close();
        delete f;
    }
    TF_Teste *ok = CreateForm<TF_Teste>(nullptr);
    QTimer::singleShot(0, ok, [ok] { ok->SetModalResult(mrOk); });
    EXPECT_EQ(ok->ShowModal(), mrOk);
    delete ok;
}

// A key no control and no handler took: Enter presses the default button, Esc closes a modal form;
// a key a handler takes stays its own.
TEST(Forms, EnterPressesTheDefaultButtonEscClosesAModalForm)
{
    ScopedModal modal;
    TForm f(nullptr);
    auto *campo = new TEdit(&f);
    auto *ok = new TButton(&f, QStringLiteral("OK"));
    ok->setDefault(true);
    int cliques = 0;
    ok->OnClick = [&](QObject *) { ++cliques; };
    TModalResult fechou = mrNone;
    modal->expect([&](TForm *form) {
        form->SetActiveControl(campo);
        press(campo, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(cliques, 1);
        EXPECT_TRUE(form->isVisible());
        press(campo, Qt::Key_Escape, QStringLiteral("\x1b"));
        fechou = form->ModalResult();
        return fechou == mrNone ? mrOk : mrNone;
    });
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(fechou, mrCancel);
    // Not modal: Esc is left to the form's own keys.
    f.show();
    f.SetActiveControl(campo);
    press(campo, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_TRUE(f.isVisible());
    f.hide();
}

// A label's "&" underlines its letter whether or not it has a field to focus: the caption looks
// as the same label with a field does, never with the "&" drawn.
TEST(Forms, ALabelWithoutAFieldShowsItsLetterUnderlinedNotItsAmpersand)
{
    QWidget janela;
    auto *sem = new TLabel(&janela, QStringLiteral("T&ipo Baixa"));
    auto *com = new TLabel(&janela, QStringLiteral("T&ipo Baixa"));
    com->setBuddy(new TEdit(&janela));
    auto *literal = new QLabel(QStringLiteral("T&ipo Baixa"), &janela);
    for (QLabel *l : {static_cast<QLabel *>(sem), static_cast<QLabel *>(com), literal})
        l->setFixedSize(120, 20);
    const QImage a = sem->grab().toImage(), b = com->grab().toImage(), c = literal->grab().toImage();
    EXPECT_EQ(a, b);
    EXPECT_NE(b, c);  // what Qt draws for a label without a field: the "&" itself
    EXPECT_EQ(sem->Caption(), QStringLiteral("T&ipo Baixa"));
}

TEST(Forms, ClassNamesAndAncestry)
{
    TF_Teste f(nullptr);
    EXPECT_EQ(ClassName(f.E_Um), QStringLiteral("TEdit"));
    EXPECT_EQ(ClassName(f.B_Sair), QStringLiteral("TSpeedButton"));
    EXPECT_TRUE(InheritsFrom(f.M_Obs, "TCustomMemo"));
    EXPECT_TRUE(InheritsFrom(f.M_Obs, "TCustomEdit"));
    EXPECT_TRUE(InheritsFrom(f.E_Um, "TCustomEdit"));
    EXPECT_FALSE(InheritsFrom(f.B_Sair, "TCustomEdit"));
    EXPECT_EQ(GetParentForm(f.E_Um), &f);
    EXPECT_EQ(ShortCutFromText("Ctrl+S"), ShortCutFromKeyEvent(Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(ShortCutFromText("Alt+Enter"), ShortCutFromKeyEvent(Qt::Key_Return, Qt::AltModifier));
}

TEST(Forms, TabSheetsHideAndComeBackInPlace)
{
    TForm f(nullptr);
    auto *pc = new TPageControl(&f);
    auto *a = new TTabSheet(pc, "A");
    auto *b = new TTabSheet(pc, "B");
    auto *c = new TTabSheet(pc, "C");
    b->SetTabVisible(false);
    EXPECT_FALSE(b->TabVisible());
    b->SetTabVisible(true);
    EXPECT_EQ(pc->indexOf(b), 1);
    pc->SetActivePage(c);
    EXPECT_EQ(pc->ActivePage(), c);
    EXPECT_EQ(pc->Pages(0), a);
}

TEST(Forms, TranslationsFollowTheActiveLanguage)
{
    TsiLangDispatcher dispatcher;
    TsiLang lang;
    TForm f(nullptr);
    auto *b = new TSpeedButton(&f, "&Sair");
    lang.AddCaption([b](const QString &t) { b->SetCaption(t); }, "&Sair", "&Salir", "&Exit");
    lang.AddString("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?");
    lang.SetDispatcher(&dispatcher);
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(b->Caption(), QStringLiteral("&Salir"));
    EXPECT_EQ(lang.GetText("IDS_0"), QStringLiteral("Desea borrar el registro?"));
    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(b->Caption(), QStringLiteral("&Exit"));
    dispatcher.SetActiveLanguage(9);  // out of range: Portuguese
    EXPECT_EQ(b->Caption(), QStringLiteral("&Sair"));
}

// A message box or drop-down over a form is a window of its own: its keys are its own, and its
// widgets never become the form's controls (they are gone when the box closes).
TEST(Forms, WindowsOverAFormKeepTheirKeysAndNeverBecomeItsControls)
{
    TF_Teste f(nullptr);
    f.Create();
    f.show();
    f.SetActiveControl(f.E_Um);
    auto *box = new QDialog(&f);
    auto *yes = new QPushButton(QStringLiteral("&Sim"), box);
    bool pressed = false;
    QObject::connect(yes, &QPushButton::clicked, [&pressed] { pressed = true; });
    yes->setDefault(true);
    box->show();
    EXPECT_EQ(GetParentForm(yes), nullptr);
    EXPECT_EQ(GetParentForm(f.E_Dois), &f);

    // The platform moving the focus into the box leaves the form's control as it was.
    emit qApp->focusChanged(f.E_Um, yes);
    EXPECT_EQ(f.ActiveControl(), f.E_Um);

    // Enter in the box is the box's (its default button), not the form's Enter-as-Tab; Esc does
    // not run the form's Esc menu item.
    press(yes, Qt::Key_Escape);
    EXPECT_FALSE(f.log.contains("B_SairClick"));
    press(yes, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f.ActiveControl(), f.E_Um);
    delete box;
    emit qApp->focusChanged(nullptr, f.E_Dois);
    EXPECT_EQ(f.ActiveControl(), f.E_Dois);

    // A control deleted while active leaves no pointer behind.
    delete f.E_Dois;
    f.E_Dois = nullptr;
    EXPECT_EQ(f.ActiveControl(), nullptr);
    EXPECT_TRUE(f.SetActiveControl(f.E_Um));
    EXPECT_EQ(f.ActiveControl(), f.E_Um);
    f.hide();
}

// An exit handler that shows a box: as the box closes the platform hands the focus back to the
// control the user was going to, which must not run the same exit handler a second time; the
// move that was under way ends on that control.
TEST(Forms, FocusHandedBackWhileAnExitHandlerRunsDoesNotRunItAgain)
{
    TF_Teste f(nullptr);
    f.Create();
    f.show();
    f.SetActiveControl(f.E_Um);
    int saidas = 0;
    f.E_Um->OnExit = [&f, &saidas](QObject *) {
        ++saidas;
        // The box closing: the focus comes back to the control being entered.
        emit qApp->focusChanged(nullptr, f.E_Dois);
    };
    EXPECT_TRUE(f.SetActiveControl(f.E_Dois));
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(f.ActiveControl(), f.E_Dois);
    EXPECT_TRUE(f.log.contains("E_Dois.enter"));

    // A refusing handler keeps its control, and the next move runs it again.
    f.SetActiveControl(f.E_Um);
    saidas = 0;
    f.E_Um->OnExit = [&f, &saidas](QObject *) {
        ++saidas;
        emit qApp->focusChanged(nullptr, f.E_Dois);
        Abort();
    };
    EXPECT_FALSE(f.SetActiveControl(f.E_Dois));
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(f.ActiveControl(), f.E_Um);
    EXPECT_FALSE(f.SetActiveControl(f.E_Dois));
    EXPECT_EQ(saidas, 2);
    f.hide();
}

// The platform moves the focus outside any handler of ours: what an exit handler raises then is
// shown, never thrown through Qt (which ends the program); and a form already closed, handed the
// focus by a late activation, runs none of its controls' handlers.
TEST(Forms, PlatformFocusMovesKeepHandlerErrorsInsideAndLeaveClosedFormsAlone)
{
    QStringList seen;
    Application()->OnException = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception &ex) {
            seen << ex.Message();
        }
    };
    TF_Teste f(nullptr);
    f.Create();
    f.show();
    f.SetActiveControl(f.E_Um);
    int saidas = 0;
    f.E_Um->OnExit = [&saidas](QObject *) {
        ++saidas;
        throw Exception(QStringLiteral("Dataset not in edit or insert mode"));
    };
    EXPECT_NO_THROW(emit qApp->focusChanged(f.E_Um, f.E_Dois));
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(seen, QStringList{"Dataset not in edit or insert mode"});
    EXPECT_EQ(f.ActiveControl(), f.E_Um) << "a failed exit keeps the control";

    f.hide();
    seen.clear();
    EXPECT_NO_THROW(emit qApp->focusChanged(nullptr, f.E_Dois));
    EXPECT_EQ(saidas, 1) << "a hidden form's exit handler ran";
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(f.ActiveControl(), f.E_Um);
    Application()->OnException = nullptr;
}

// Closing a form that is not modal is a real close of its window (so the last one ends the
// program), and its close rules still decide.
TEST(Forms, CloseOfAWindowGoesThroughTheCloseRulesAndClosesForReal)
{
    TF_Teste f(nullptr);
    f.Create();
    f.show();
    struct CloseEvents : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            count += e->type() == QEvent::Close;
            return false;
        }
    } closeEvents;
    f.installEventFilter(&closeEvents);
    f.allowClose = false;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    f.allowClose = true;
    f.log.clear();
    EXPECT_TRUE(f.close());  // the window manager's close button
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.log, QStringList({"closequery", "close"}));
    f.show();
    closeEvents.count = 0;
    f.Close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(closeEvents.count, 1);
    EXPECT_EQ(f.log, QStringList({"closequery", "close", "show", "closequery", "close"}));  // the rules ran once
}

// Handlers run under the wait cursor; a box or modal form inside one leaves no override cursor
// while it waits (a field shows its text cursor), also when a handler of the modal form runs and
// asks again, and the wait cursors are back after it.
TEST(Forms, HandlersShowTheWaitCursorBoxesTheNormalOne)
{
    TForm f(nullptr);
    auto *b = new TSpeedButton(&f, QStringLiteral("&Localiza"));
    QList<int> shapes;
    auto shape = [] { return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1; };
    auto depth = [] {
        QList<QCursor> stack;
        while (QApplication::overrideCursor()) {
            stack.prepend(*QApplication::overrideCursor());
            QApplication::restoreOverrideCursor();
        }
        for (const QCursor &c : stack)
            QApplication::setOverrideCursor(c);
        return int(stack.size());
    };
    b->OnClick = [&](QObject *) {
        const TWaitCursor outer;  // a long piece of work inside the handler
        shapes << shape();
        {
            const TUserCursor box;
            shapes << shape();
            {
                const TWaitCursor modalHandler;
                shapes << shape();
                const TUserCursor innerBox;
                shapes << shape();
            }
            shapes << shape();
        }
        shapes << shape() << depth();
        throw std::runtime_error("falha");
    };
    Application()->OnException = [](std::exception_ptr) {};
    b->click();
    // Back after the boxes: the handler's wait cursor and the work's one.
    EXPECT_EQ(shapes, (QList<int>{Qt::WaitCursor, -1, Qt::WaitCursor, -1, -1, Qt::WaitCursor, 2}));
    EXPECT_EQ(shape(), -1);  // restored also after a failure
    Application()->OnException = nullptr;
}

TEST(Forms, QtsOwnTextsFollowTheActiveLanguage)
{
    TsiLangDispatcher dispatcher;
    const struct {
        int language;
        const char *yes;
        const char *january;
    } cases[] = {{2, "&S\u00ed", "enero"}, {3, "&Yes", "january"}, {1, "&Sim", "janeiro"}};
    for (const auto &c : cases) {
        dispatcher.SetActiveLanguage(c.language);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.yes)) << c.language;
        EXPECT_EQ(QLocale().standaloneMonthName(1, QLocale::LongFormat).toLower(), QString::fromUtf8(c.january)) << c.language;
    }
}

}  // namespace

#include "FormsTest.moc"
