// The order list "Digitação Pedido Venda" as the host ERP shows it from its own menu, for the GUI
// cases of the screens that open only from there: the host's session (tests/gui: the same
// settings file), the module bound to it in process, the list shown; the probe of the host
// writes what the cases read.
//   gui_pedidos --settings FILE
#include "GuiTestHost.h"
#include "TelasHost.h"

int main(int argc, char **argv)
{
    return rodaModuloEmProcesso(argc, argv, "gui_pedidos", {}, [](QApplication &app, const QCommandLineParser &) { return AbreTelaDoHost(app, QStringLiteral("pedidos")); });
}
