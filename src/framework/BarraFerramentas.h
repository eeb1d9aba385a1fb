#pragma once
// The white toolbar strip every base form has at its top, and the client area below it.
#include "vcl/Controls.h"

struct BarraFerramentas {
    TPanel *Panel_ToolBar;
    TBevel *Bevel_Panel;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TPanel *Panel_Separator_1;  // only the second family shows it
    QWidget *Panel_Client;
};

BarraFerramentas MontaBarraFerramentas(TForm *form, bool comSeparador);

// The plain toolbar of the parameter and print dialogs, and the client area below it.
QWidget *MontaDialogo(TForm *form, TToolBar *&toolbar);
