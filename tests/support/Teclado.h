#pragma once
// Keys as the keyboard gives them to a widget: a press and its release, each with its text.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void tecla(QWidget *w, int key, const QString &texto = QString(), Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mod, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mod, texto);
    QApplication::sendEvent(w, &release);
}

// Each character typed in turn (a digit by its key, any other by its character code).
inline void digita(QWidget *w, const QString &texto)
{
    for (QChar c : texto)
        tecla(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()), QString(c));
}
