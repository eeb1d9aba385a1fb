// The receivable titles list, as the host ERP's receivables menu opens it (no screen of the module
// opens it on its own), for its GUI case: the editor, its searches, instalments and history tabs
// are reached from it. The program ends when the list closes.
//   gui_titulo_receber --settings FILE
#include "GuiTestHost.h"
#include "TelasHost.h"

int main(int argc, char **argv)
{
    return rodaModuloEmProcesso(argc, argv, "gui_titulo_receber", {}, [](QApplication &app, const QCommandLineParser &) { return AbreTelaDoHost(app, QStringLiteral("titulos-receber")); });
}
