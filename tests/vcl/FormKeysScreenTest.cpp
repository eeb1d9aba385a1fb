// What every form does for the user without code of its own: Alt plus a caption's underlined
// letter acts on that control and types nothing, a page taller than the screen scrolls inside a
// window that fits, and a window opens centred on the one it was opened from.
#include "vcl/Controls.h"
#include "vcl/WindowFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void altKey(QWidget *target, Qt::Key k, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::AltModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::AltModifier, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

TEST(FormKeys, AltAndTheUnderlinedLetterPressesTheButtonOrOpensTheTabAndTypesNothing)
{
    TForm form;
    auto *l = new QVBoxLayout(&form);
    auto *edit = new TEdit(&form);
    auto *grava = new TSpeedButton(&form, QStringLiteral("&Grava"));
    auto *sair = new TButton(&form, QStringLiteral("Sai&r"));
    auto *pages = new TPageControl(&form);
    new TTabSheet(pages, QStringLiteral("Dados Gerais"));
    new TTabSheet(pages, QStringLiteral("&Frete"));
    auto *oculto = new TSpeedButton(&form, QStringLiteral("&Oculto"));
    for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(grava), static_cast<QWidget *>(sair), static_cast<QWidget *>(pages),
                       static_cast<QWidget *>(oculto)})
        l->addWidget(w);
    oculto->hide();
    QStringList log;
    grava->OnClick = [&](QObject *) { log << "grava"; };
    sair->OnClick = [&](QObject *) { log << "sair"; };
    oculto->OnClick = [&](QObject *) { log << "oculto"; };
    form.show();
    QApplication::setActiveWindow(&form);
    form.SetActiveControl(edit);
    edit->setText(QStringLiteral("7005"));

    const struct {
        Qt::Key key;
        const char *text;
        const char *logged;  // what ran; empty: nothing
        int page;            // the page on view afterwards
    } cases[] = {{Qt::Key_G, "g", "grava", 0}, {Qt::Key_R, "r", "sair", 0}, {Qt::Key_F, "f", "", 1},
                 {Qt::Key_O, "o", "", 1},  // the hidden button takes nothing
                 {Qt::Key_X, "x", "", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        altKey(QApplication::focusWidget() ? QApplication::focusWidget() : edit, c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(log.join(QLatin1Char(',')), QString::fromLatin1(c.logged));
        EXPECT_EQ(pages->currentIndex(), c.page);
        EXPECT_EQ(edit->text(), QStringLiteral("7005")) << "the letter is never typed into the field";
    }
}

TEST(FormScreen, APageTallerThanTheScreenScrollsInAWindowThatFits)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TForm form;
    auto *l = new QVBoxLayout(&form);
    auto *alto = new TPanel(&form);
    alto->setMinimumHeight(area.height() + 300);
    l->addWidget(alto);
    auto *ultimo = new TButton(&form, QStringLiteral("&Grava"));
    l->addWidget(ultimo);
    form.resize(600, area.height() + 400);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(form.frameGeometry())) << "the window fits the screen";
    EXPECT_LE(form.minimumSizeHint().height(), area.height());
    auto *rolagem = form.findChild<QScrollArea *>();
    ASSERT_NE(rolagem, nullptr) << "the page scrolls";
    EXPECT_TRUE(rolagem->widget()->isAncestorOf(ultimo));
    EXPECT_TRUE(ultimo->isVisibleTo(&form)) << "its last button is still there";
    rolagem->ensureWidgetVisible(ultimo);
    EXPECT_TRUE(ultimo->visibleRegion().boundingRect().height() > 0) << "and reachable by scrolling";
}

TEST(FormScreen, AWindowOpensCentredOnItsOwnerAndAPlacedOneStaysWhereItsCodePutIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TForm owner;
    owner.setGeometry(area.left() + 20, area.top() + 10, area.width() / 2, area.height() / 2);
    owner.show();
    QApplication::processEvents();

    auto *box = new TForm(&owner);
    box->resize(200, 100);
    box->show();
    QApplication::processEvents();
    const QPoint expected = owner.frameGeometry().center() - QPoint(box->width() / 2, box->height() / 2);
    EXPECT_LE(std::abs(box->geometry().x() - expected.x()), 1);
    EXPECT_LE(std::abs(box->geometry().y() - expected.y()), 1);
    box->hide();
    // Shown again once the owner moved: centred on it again.
    owner.move(owner.pos() + QPoint(40, 30));
    QApplication::processEvents();
    box->show();
    QApplication::processEvents();
    const QPoint again = owner.frameGeometry().center() - QPoint(box->width() / 2, box->height() / 2);
    EXPECT_LE(std::abs(box->geometry().x() - again.x()), 1);
    EXPECT_LE(std::abs(box->geometry().y() - again.y()), 1);

    auto *placed = new TForm(&owner);
    placed->setGeometry(area.left() + 50, area.top() + 60, 150, 80);
    placed->show();
    QApplication::processEvents();
    EXPECT_EQ(placed->geometry().topLeft(), QPoint(area.left() + 50, area.top() + 60));
}

// No window manager frames the windows here: the frame is the room the platform keeps for one
// (a title bar and thin borders), and that whole frame is on the screen.
TEST(FormScreen, AWindowPlacedAtTheScreensCornerOrAsLargeAsTheScreenKeepsItsTitleBarAndEdgesOnIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TForm janela;
    const QMargins quadro = FrameMargins(&janela);
    EXPECT_GE(quadro.top(), 20) << "room for a title bar";
    const QRect casos[] = {{area.topLeft(), QSize(300, 200)}, {area.topLeft(), area.size()}, {QPoint(area.right() - 100, area.bottom() - 50), QSize(400, 300)}};
    for (const QRect &r : casos) {
        TForm form;
        auto *l = new QVBoxLayout(&form);
        l->addWidget(new TButton(&form, QStringLiteral("&Grava")));
        form.setGeometry(r);
        form.show();
        QApplication::processEvents();
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString());
        const QRect f = FrameRect(&form);
        EXPECT_TRUE(area.contains(f)) << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
        // Placed before its frame was known, with room for the frame the platform expects.
        EXPECT_GE(form.geometry().top(), area.top() + std::min(quadro.top(), r.top()));
    }
}

// A caption that grows after the window opened (a text read from the rows) is shown whole: the
// window grows with it, within the screen.
TEST(FormScreen, AWindowGrowsWithItsControlsAfterItOpened)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TForm form;
    auto *l = new QHBoxLayout(&form);
    auto *rotulo = new TLabel(&form, QStringLiteral("Abertura:"));
    l->addWidget(rotulo);
    form.show();
    QApplication::processEvents();
    const int antes = form.width();
    rotulo->setText(QStringLiteral("FATURISTA 30/12/2026 06:00:00, aberta por quem fechou o dia anterior"));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_GT(form.width(), antes);
    EXPECT_GE(rotulo->width(), rotulo->sizeHint().width()) << "the caption is not cut";
    EXPECT_TRUE(area.contains(FrameRect(&form)));
    // Past the screen's width it stops at the screen.
    rotulo->setText(QString(400, QLatin1Char('M')));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(FrameRect(&form)));
}

}  // namespace
