// The incoming-invoice workspace "Notas Entrada" as the host ERP shows it from its own menu (no
// screen of the module opens it interactively), for the GUI cases of the workspace and the
// screens reached from it: the host's session (tests/gui: the same settings file), the module
// bound to it in process, the workspace created into its global and shown. The program ends when
// the workspace closes.
//   gui_nota_entrada --settings FILE
#include "GuiTestHost.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

int main(int argc, char **argv)
{
    return rodaHostDeTeste(argc, argv, "gui_nota_entrada", {}, [](QApplication &app, const QCommandLineParser &) {
        F_Nota_Entrada_Novo = CreateForm<TF_Nota_Entrada_Novo>();
        F_Nota_Entrada_Novo->Show();
        QApplication::setQuitOnLastWindowClosed(true);
        const int rc = app.exec();
        delete F_Nota_Entrada_Novo;
        F_Nota_Entrada_Novo = nullptr;
        return rc;
    });
}
