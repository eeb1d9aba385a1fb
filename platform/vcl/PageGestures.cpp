/*
 * Sorts the input reaching one window into page changes and everything else, filtering events at
 * the application so that those of its child controls are seen too. Two flags hold the result;
 * each is only ever set, so a single other action settles the answer for good. The events
 * themselves always pass on untouched.
 */
#include "vcl/PageGestures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QWidget>

namespace {

bool onTabBar(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QTabBar *>(w))
            return true;
    return false;
}

bool pageKey(const QKeyEvent *k)
{
    if (!(k->modifiers() & Qt::ControlModifier))
        return false;
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown;
}

bool modifierOnly(int key) { return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr; }

}  // namespace

TPageGestures::TPageGestures(QWidget *window) : QObject(window), m_window(window)
{
    if (qApp)
        qApp->installEventFilter(this);
}

TPageGestures::~TPageGestures()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TPageGestures::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // A dialog or popup is a window of its own, so what happens in it counts for nothing here.
    if (!w || !m_window || w->window() != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        (onTabBar(w) ? m_pages : m_other) = true;
        break;
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Ctrl+Tab arrives as two presses: the bare Ctrl is left out by modifierOnly, then Tab
        // with Ctrl held sets m_pages.
        if (pageKey(k))
            m_pages = true;
        else if (k->key() != Qt::Key_Escape && !modifierOnly(k->key()))
            m_other = true;
        break;
    }
    case QEvent::Hide:
        // The window has gone: what it saw stays readable, nothing more is watched.
        if (w == m_window && qApp)
            qApp->removeEventFilter(this);
        break;
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Drop:
        m_other = true;
        break;
    default:
        break;
    }
    return false;
}
