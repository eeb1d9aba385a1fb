#pragma once
// The frame a window manager puts around a window: the real one once the window is framed, else
// the room the platform keeps for one (a title bar and thin borders), so that a window placed
// before its frame is known still has its title bar and edges on the screen.
#include <QMargins>
#include <QRect>

class QWidget;

QMargins FrameMargins(const QWidget *window);
// The window with that frame, where it stands on the screen.
QRect FrameRect(const QWidget *window);
