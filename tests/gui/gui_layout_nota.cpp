// The invoice layouts list, as the host ERP's menu opens it (no screen of the module does), for
// its GUI case: the host's session (tests/gui: the same settings file), the module bound to it in
// process, and the list shown modally. The program ends when the list closes.
//   gui_layout_nota --settings FILE
#include "GuiTestHost.h"
#include "edoc/U_LayoutNotaFiscal.h"

#include <memory>

int main(int argc, char **argv)
{
    return rodaModuloEmProcesso(argc, argv, "gui_layout_nota", {}, [](QApplication &, const QCommandLineParser &) {
        std::unique_ptr<TF_LayoutNotaFiscal> tela(CreateForm<TF_LayoutNotaFiscal>());
        F_LayoutNotaFiscal = tela.get();
        tela->ShowModal();
        return 0;
    });
}
