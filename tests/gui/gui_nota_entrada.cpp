// The incoming-invoice workspace "Notas Entrada" as the host ERP shows it from its own menu (no
// screen of the module opens it interactively), for the GUI cases of the workspace and the
// screens reached from it: the host's session (tests/gui: the same settings file), the module
// bound to it in process, the workspace created into its global and shown. The program ends when
// the workspace closes.
//   gui_nota_entrada --settings FILE
#include "GuiTestHost.h"
#include "TelasHost.h"

int main(int argc, char **argv)
{
    return rodaModuloEmProcesso(argc, argv, "gui_nota_entrada", {}, [](QApplication &app, const QCommandLineParser &) { return AbreTelaDoHost(app, QStringLiteral("nota-entrada")); });
}
