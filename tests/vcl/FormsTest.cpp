// Forms and controls of the VCL stand-in: handlers in order, keys, shortcuts, focus, modal shows.
#include "ScriptedModal.h"
#include "db/DatabaseError.h"
#include "sys/Application.h"
#include "sys/LangDispatcher.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <QApplication>
#include <QKeyEvent>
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

}  // namespace

#include "FormsTest.moc"
