#pragma once
// Puts a window that was just shown in front with the keyboard, as a window manager does for a
// new window; asks again for a moment, since a request made before the window is on screen (or
// with no window manager to grant it) can be lost.
#include <QPointer>
#include <QWidget>

void BringToFront(QWidget *window);

// For the scope of a box or modal form: the window that had the keyboard gets it back when the
// box closes, as a window manager gives it back.
class TRestoreActiveWindow {
public:
    TRestoreActiveWindow();
    ~TRestoreActiveWindow();
    TRestoreActiveWindow(const TRestoreActiveWindow &) = delete;
    TRestoreActiveWindow &operator=(const TRestoreActiveWindow &) = delete;

private:
    QPointer<QWidget> m_previous;
};
