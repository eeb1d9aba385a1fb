/*
 * Lays out a form as a toolbar strip on top and an empty client area that takes the remaining
 * height, then hands the created widgets to the caller for filling. The form must not have a
 * layout yet, since each function installs its own.
 */
#include "framework/BarraFerramentas.h"

#include <QVBoxLayout>

BarraFerramentas MontaBarraFerramentas(TForm *form, bool comSeparador)
{
    // Zero-initialised, so Panel_Separator_1 stays null when comSeparador is false; callers must
    // test it before use.
    BarraFerramentas b{};
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    b.Panel_ToolBar = new TPanel(form);
    b.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    SetColor(b.Panel_ToolBar, clr::clWhite);
    auto *bar = new QVBoxLayout(b.Panel_ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    b.Panel_TopToolBar = new TPanel(b.Panel_ToolBar);
    b.Panel_TopToolBar->setFixedHeight(2);
    SetColor(b.Panel_TopToolBar, clr::clWhite);
    b.ToolBar1 = new TToolBar(b.Panel_ToolBar);
    b.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    b.Bevel_Panel = new TBevel(b.Panel_ToolBar);
    bar->addWidget(b.Panel_TopToolBar);
    bar->addWidget(b.ToolBar1);
    bar->addWidget(b.Bevel_Panel);
    if (comSeparador) {
        b.Panel_Separator_1 = new TPanel(b.Panel_ToolBar);
        b.Panel_Separator_1->setFixedHeight(1);
        bar->addWidget(b.Panel_Separator_1);
    }
    b.Panel_Client = new QWidget(form);
    layout->addWidget(b.Panel_ToolBar);
    layout->addWidget(b.Panel_Client, 1);
    return b;
}

// Returns the client area, while the new toolbar comes back through the reference, replacing
// whatever pointer the caller held there.
QWidget *MontaDialogo(TForm *form, TToolBar *&toolbar)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    toolbar = new TToolBar(form);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    auto *client = new QWidget(form);
    layout->addWidget(toolbar);
    layout->addWidget(client, 1);
    return client;
}
