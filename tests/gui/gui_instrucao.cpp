// The collection-instruction screen in its standalone mode, as the host ERP's instruction program
// opens it (no screen of the module does), for its GUI case: the host's session (tests/gui: the
// same settings file), the module bound to it in process, and the screen shown modally. The
// program ends when the screen closes.
//   gui_instrucao --settings FILE
#include "GuiTestHost.h"
#include "TelasHost.h"

int main(int argc, char **argv)
{
    return rodaModuloEmProcesso(argc, argv, "gui_instrucao", {}, [](QApplication &app, const QCommandLineParser &) { return AbreTelaDoHost(app, QStringLiteral("instrucao")); });
}
