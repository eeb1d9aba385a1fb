#pragma once
// The clipboard's text and the mouse pointer's place on the screen, as the screens read them
// (Clipboard.AsText, Mouse.CursorPos); a popup menu shown at the pointer is
// menu->popup(Mouse()->CursorPos()).
#include <QPoint>
#include <QString>

class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString &text);
};
TClipboard *Clipboard();

class TMouse {
public:
    QPoint CursorPos() const;
};
TMouse *Mouse();
