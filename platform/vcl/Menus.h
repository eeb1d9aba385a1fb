#pragma once
// Popup menus, menu items, actions and timers. Their shortcuts are handled by the form that owns
// them, before the focused control sees the key, as the original menus do.
#include "vcl/Forms.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <functional>

using TNotifyEventM = std::function<void(QObject *sender)>;

class TMenuItem : public QAction {
    Q_OBJECT
public:
    // The item registers its shortcut with the form that owns it.
    TMenuItem(QObject *menu, const QString &caption, const QString &shortCut = QString());
    QString Caption() const { return text(); }
    int ShortCut = 0;
    TNotifyEventM OnClick;
    void Click();
};

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget *owner);
    TMenuItem *Add(const QString &caption, const QString &shortCut = QString());
    QList<TMenuItem *> Items() const;
};

class TAction : public QAction {
    Q_OBJECT
public:
    TAction(QWidget *owner, const QString &caption, const QString &shortCut = QString());
    int ShortCut = 0;
    TNotifyEventM OnExecute;
    void Execute();
};

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject *owner = nullptr);
    int Interval() const { return m_timer.interval(); }
    void SetInterval(int ms) { m_timer.setInterval(ms); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    TNotifyEventM OnTimer;
    // What a tick does; tests call it instead of waiting.
    void Tick();

private:
    QTimer m_timer;
    bool m_enabled = true;
};
