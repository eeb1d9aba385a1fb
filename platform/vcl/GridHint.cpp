/*
 * Watches a grid's viewport and shows the text HintText gives for the cell under the mouse, with
 * m_row and m_shown remembering what is up so that repeated moves don't show it again.
 */
#include "vcl/GridHint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <QToolTip>

TGridHint::TGridHint(QAbstractItemView *view) : QObject(view), m_view(view)
{
    // Without tracking, moves arrive only while a button is held.
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

void TGridHint::MouseMove(const QPoint &pos)
{
    if (!m_view)
        return;
    const QModelIndex i = m_view->indexAt(pos);
    const QString texto = i.isValid() && HintText ? HintText(i.row(), i.column()) : QString();
    if (texto.isEmpty()) {
        esconde();
        return;
    }
    // Moving from column 1 to 2 of row 4 with the same text leaves the tooltip where it is; a
    // different text shows anew.
    if (i.row() == m_row && m_shown == texto)
        return;
    m_row = i.row();
    m_shown = texto;
    QToolTip::showText(m_view->viewport()->mapToGlobal(pos), texto, m_view->viewport());
}

void TGridHint::MouseLeave() { esconde(); }

void TGridHint::esconde()
{
    if (!m_shown.isEmpty())
        QToolTip::hideText();
    // Forgetting text and row lets the same hint appear again on return.
    m_shown.clear();
    m_row = -1;
}

bool TGridHint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
    else if (event->type() == QEvent::Leave)
        MouseLeave();
    else if (event->type() == QEvent::ToolTip)
        return true;  // the grid's own hint alone
    return QObject::eventFilter(watched, event);
}
