// What the user did on a window: bringing its pages forward only, or more (a key typed into a
// field, a click on a control, a wheel turned); input on another window does not count.
#include "vcl/PageGestures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Sends the press and release straight to the widget, so neither focus nor an active window is
// needed. The release carries NoButton as its held buttons, since the left one is already up by
// then.
void clica(QWidget *w)
{
    const QPointF local(3, 3);
    QMouseEvent aperta(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

// Only the press is sent, so a key counts, or not, by its press alone.
void tecla(QWidget *w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString &texto = QString())
{
    QKeyEvent e(QEvent::KeyPress, key, mod, texto);
    QApplication::sendEvent(w, &e);
}

// The window owns the tab widget, and addTab hands it the field, so both raw pointers last as long
// as w. w must stay declared first, because the initializer of abas already uses it.
struct Janela {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QTabWidget *abas = new QTabWidget(w.get());
    QLineEdit *campo = new QLineEdit;
    Janela()
    {
        auto *l = new QVBoxLayout(w.get());
        l->addWidget(abas);
        abas->addTab(campo, QStringLiteral("ICMS"));
        abas->addTab(new QWidget, QStringLiteral("IPI"));
        w->show();
    }
};

}  // namespace

TEST(PageGestures, OnlyPagesWhenNothingButPagesWasBroughtForward)
{
    struct Caso {
        const char *nome;
        std::function<void(Janela &)> faz;
        bool soPaginas;
    };
    // Every case that mixes gestures starts with a click on a tab, so a false there comes from
    // what follows and not from a lack of page gestures. With nothing done the answer is false
    // too: at least one page gesture is needed.
    const Caso casos[] = {
        {"nothing done", [](Janela &) {}, false},
        {"a tab clicked", [](Janela &j) { clica(j.abas->tabBar()); }, true},
        {"Ctrl+Tab, Ctrl with it, then Esc", [](Janela &j) {
             // The keys go to the field, yet none counts as typing into it: Ctrl alone and Esc are
             // neutral, and Ctrl+Tab is the page gesture that makes the answer true.
             tecla(j.campo, Qt::Key_Control, Qt::ControlModifier);
             tecla(j.campo, Qt::Key_Tab, Qt::ControlModifier);
             tecla(j.campo, Qt::Key_Escape);
         }, true},
        {"a tab clicked, then a letter typed", [](Janela &j) {
             clica(j.abas->tabBar());
             tecla(j.campo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
         }, false},
        {"a tab clicked, then Delete in a field", [](Janela &j) {
             clica(j.abas->tabBar());
             // Delete carries no text but still changes a field, so looking only at a key's text
             // would miss it.
             tecla(j.campo, Qt::Key_Delete);
         }, false},
        {"a tab clicked, then a click on a field", [](Janela &j) {
             clica(j.abas->tabBar());
             clica(j.campo);
         }, false},
        {"a tab clicked, then a wheel turned", [](Janela &j) {
             clica(j.abas->tabBar());
             // An angle delta of 120 is one notch of a common wheel.
             QWheelEvent roda(QPointF(3, 3), j.campo->mapToGlobal(QPointF(3, 3)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
             QApplication::sendEvent(j.campo, &roda);
         }, false},
        {"a tab clicked, a letter typed on another window", [](Janela &j) {
             clica(j.abas->tabBar());
             // Without a parent this field is a window of its own, so the letter leaves the answer
             // for the watched window at true.
             QLineEdit outra;
             tecla(&outra, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
         }, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window and watcher for each case, so no gesture carries over; the watcher must
        // exist before the gestures are made.
        Janela j;
        auto *gestos = new TPageGestures(j.w.get());
        c.faz(j);
        EXPECT_EQ(gestos->OnlyPages(), c.soPaginas);
    }
}
