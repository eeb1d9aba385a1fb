/*
 * Wraps Qt's clipboard and cursor in two shared objects without state of their own; with no
 * clipboard object, reading gives an empty string and writing does nothing.
 */
#include "vcl/Clipbrd.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

QString TClipboard::AsText() const
{
    const QClipboard *c = QGuiApplication::clipboard();
    return c ? c->text() : QString();
}

void TClipboard::SetAsText(const QString &text)
{
    if (QClipboard *c = QGuiApplication::clipboard())
        c->setText(text);
}

TClipboard *Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

QPoint TMouse::CursorPos() const { return QCursor::pos(); }

TMouse *Mouse()
{
    static TMouse mouse;
    return &mouse;
}
