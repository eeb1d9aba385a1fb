#include "vcl/Activation.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <memory>
#include <QTimer>
#include <QWidget>

namespace {

// The windows that last had the keyboard, newest last: without a window manager nobody else
// remembers where the keyboard was before a box that has already closed.
QList<QPointer<QWidget>> &history()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void trackActiveWindows()
{
    static bool tracking = false;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (tracking || !app)
        return;
    tracking = true;
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget *, QWidget *now) {
        if (!now)
            return;
        QList<QPointer<QWidget>> &h = history();
        h.removeIf([now](const QPointer<QWidget> &w) { return !w || w == now->window(); });
        h.append(now->window());
        if (h.size() > 16)
            h.removeFirst();
    });
}

QWidget *lastVisibleWindow()
{
    const QList<QPointer<QWidget>> &h = history();
    for (auto it = h.rbegin(); it != h.rend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return nullptr;
}

}  // namespace

void BringToFront(QWidget *window)
{
    trackActiveWindows();
    window->raise();
    window->activateWindow();
    auto *timer = new QTimer(window);
    auto tries = std::make_shared<int>(0);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!window->isVisible() || window->isActiveWindow() || (modal && modal != window) || ++*tries > 40) {
            timer->deleteLater();
            return;
        }
        window->raise();
        window->activateWindow();
    });
    timer->start();
}

TRestoreActiveWindow::TRestoreActiveWindow() : m_previous(QApplication::activeWindow()) { trackActiveWindows(); }

TRestoreActiveWindow::~TRestoreActiveWindow()
{
    // The window that had the keyboard may itself have been a box that is gone by now.
    if (!m_previous || !m_previous->isVisible())
        m_previous = lastVisibleWindow();
    if (m_previous && m_previous->isVisible() && !m_previous->isActiveWindow())
        BringToFront(m_previous);
}
