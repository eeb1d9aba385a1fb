#include "vcl/Activation.h"

#include <QApplication>
#include <memory>
#include <QTimer>
#include <QWidget>

void BringToFront(QWidget *window)
{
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

TRestoreActiveWindow::TRestoreActiveWindow() : m_previous(QApplication::activeWindow()) {}

TRestoreActiveWindow::~TRestoreActiveWindow()
{
    if (m_previous && m_previous->isVisible() && !m_previous->isActiveWindow())
        BringToFront(m_previous);
}
