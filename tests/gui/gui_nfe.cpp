// The eDoc workspace on its NF-e tab as the host ERP's invoice screens open it for one note (no
// screen of the module's billing road does), for the GUI cases of the commands of that tab: the
// host's session (tests/gui: the same settings file), the module bound to it in process and the
// workspace shown modally on the NF-e. The program ends when the workspace closes.
//   gui_nfe --settings FILE [--nfe ID]
#include "GuiTestHost.h"
#include "edoc/U_eDoc.h"

int main(int argc, char **argv)
{
    const QCommandLineOption nfe(QStringLiteral("nfe"), QStringLiteral("NF-e managed."), QStringLiteral("id"), QStringLiteral("9006"));
    return rodaModuloEmProcesso(argc, argv, "gui_nfe", {nfe}, [&nfe](QApplication &, const QCommandLineParser &parser) {
        F_eDoc = CreateForm<TF_eDoc>();
        try {
            F_eDoc->gerenciarNFe(parser.value(nfe).toInt());
        } catch (...) {
            delete F_eDoc;
            F_eDoc = nullptr;
            throw;
        }
        delete F_eDoc;
        F_eDoc = nullptr;
        return 0;
    });
}
