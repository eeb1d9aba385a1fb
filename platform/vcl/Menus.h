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
    // Enabled as the screens set it; a hidden item keeps it (Qt disables hidden actions), so its
    // shortcut still acts.
    void setEnabled(bool on);
    bool Enabled() const { return m_enabled; }
    int ShortCut = 0;
    TNotifyEventM OnClick;
    void Click();

private:
    bool m_enabled = true;
};

class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget *owner);
    TMenuItem *Add(const QString &caption, const QString &shortCut = QString());
    QList<TMenuItem *> Items() const;
    // The control's popup menu: shown on its right click; its shortcuts then act only while the
    // focus is in that control or inside it, as a control's own menu does.
    void AttachTo(QWidget *control);
    // The popup menu attached to a control, or null.
    static TPopupMenu *AttachedTo(const QWidget *control);
    // A menu meant for controls only acts through them; attached to none, its shortcuts never
    // act. A menu not so marked is the form's: its shortcuts act anywhere on the form.
    bool ControlsOnly = false;
    // An item standing for a button: it clicks the button while the button is enabled.
    template <class Button>
    TMenuItem *AddForButton(const QString &caption, const QString &shortCut, Button *button)
    {
        TMenuItem *item = Add(caption, shortCut);
        item->OnClick = [button](QObject *) {
            if (button->isEnabled())
                button->Click();
        };
        return item;
    }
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
