#pragma once
// What the user did on one window since a moment: whether all of it was bringing pages forward
// (a click on a tab, Ctrl+Tab, Ctrl+PgUp/PgDn). An editor whose pages' own rules write values as
// their fields take the keyboard tells by it that the clerk changed nothing himself.
#include <QObject>
#include <QPointer>

class QWidget;

class TPageGestures : public QObject {
public:
    // Watches the window's input from now on, until the window hides; owned by the window.
    explicit TPageGestures(QWidget *window);
    ~TPageGestures() override;
    // True once a page was brought forward and nothing else was pressed, clicked, typed or turned
    // (Esc, which leaves, and bare modifier keys aside).
    bool OnlyPages() const { return m_pages && !m_other; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_pages = false;
    bool m_other = false;
};
