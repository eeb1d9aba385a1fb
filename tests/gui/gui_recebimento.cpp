// The receipt screen in its ordinary mode, as the host ERP's receipt program opens it (no screen
// of the module does), for its GUI case. The program ends when the screen closes.
//   gui_recebimento --settings FILE
#include "GuiTestHost.h"
#include "TelasHost.h"

int main(int argc, char **argv)
{
    return rodaModuloEmProcesso(argc, argv, "gui_recebimento", {}, [](QApplication &app, const QCommandLineParser &) { return AbreTelaDoHost(app, QStringLiteral("recebimento")); });
}
