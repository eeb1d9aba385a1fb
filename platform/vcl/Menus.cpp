/*
 * Turns menu choices, action triggers and timer ticks into calls of the handlers set on them, with
 * the object itself as sender. The signal connections go through DispatchEvent, while direct calls
 * of Click, Execute or Tick don't. Items and actions also register with the form found up their
 * parent chain, which handles their shortcuts.
 */
#include "vcl/Menus.h"

#include "vcl/Controls.h"

#include "db/DatabaseError.h"
#include "sys/Application.h"

// The form owning a menu or action (a pop-up menu is a window of its own, so not GetParentForm).
static TForm *formOf(QObject *o)
{
    // Starts at the object itself, so a form passed as owner is found; for a pop-up's item the
    // search goes from the menu to its owner and up.
    for (QObject *p = o; p; p = p->parent())
        if (auto *f = qobject_cast<TForm *>(p))
            return f;
    return nullptr;
}

TMenuItem::TMenuItem(QObject *menu, const QString &caption, const QString &shortCut) : QAction(caption, menu)
{
    ShortCut = shortCut.isEmpty() ? 0 : ShortCutFromText(shortCut);
    if (TForm *f = formOf(menu))
        f->registerShortCut(this);
    connect(this, &QAction::triggered, this, [this] { DispatchEvent([this] { Click(); }); });
    // Hiding an enabled item makes Qt disable it while isVisible is already false, so m_enabled
    // stays true. A visible item switched through a plain QAction pointer is still picked up here.
    connect(this, &QAction::enabledChanged, this, [this](bool on) {
        if (isVisible())
            m_enabled = on;
    });
}

void TMenuItem::setEnabled(bool on)
{
    // Set directly, because the handler of enabledChanged ignores a hidden item.
    m_enabled = on;
    QAction::setEnabled(on);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

TPopupMenu::TPopupMenu(QWidget *owner) : QMenu(owner) {}

TMenuItem *TPopupMenu::Add(const QString &caption, const QString &shortCut)
{
    auto *item = new TMenuItem(this, caption, shortCut);
    addAction(item);
    return item;
}

void TPopupMenu::AttachTo(QWidget *control)
{
    ControlsOnly = true;
    // Stored as a QObject pointer, the type AttachedTo reads back before its cast.
    control->setProperty("vclPopupMenu", QVariant::fromValue(static_cast<QObject *>(this)));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint &p) { popup(control->mapToGlobal(p)); });
}

TPopupMenu *TPopupMenu::AttachedTo(const QWidget *control)
{
    return control ? qobject_cast<TPopupMenu *>(control->property("vclPopupMenu").value<QObject *>()) : nullptr;
}

QList<TMenuItem *> TPopupMenu::Items() const
{
    QList<TMenuItem *> out;
    for (QAction *a : actions())
        if (auto *m = qobject_cast<TMenuItem *>(a))
            out << m;
    return out;
}

TAction::TAction(QWidget *owner, const QString &caption, const QString &shortCut) : QAction(caption, owner)
{
    ShortCut = shortCut.isEmpty() ? 0 : ShortCutFromText(shortCut);
    if (TForm *f = formOf(owner))
        f->registerShortCut(this);
    connect(this, &QAction::triggered, this, [this] { DispatchEvent([this] { Execute(); }); });
}

void TAction::Execute()
{
    if (OnExecute)
        OnExecute(this);
}

TTimer::TTimer(QObject *owner) : QObject(owner)
{
    m_timer.setInterval(1000);
    m_timer.start();  // enabled from creation, as a designed timer is
    connect(&m_timer, &QTimer::timeout, this, [this] { DispatchEvent([this] { Tick(); }); });
}

void TTimer::SetEnabled(bool on)
{
    m_enabled = on;
    // Starting a running timer begins its interval afresh: 700 ms into 1000, the next tick is
    // again a full 1000 away.
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void TTimer::Tick()
{
    if (OnTimer)
        OnTimer(this);
}
