// The receipt screen in its ordinary mode, as the host ERP's receipt program opens it (no screen
// of the module does), for its GUI case. The program ends when the screen closes.
//   gui_recebimento --settings FILE
#include "GuiTestHost.h"
#include "finance/receipts/U_Recebimento_Titulo.h"

#include <memory>

int main(int argc, char **argv)
{
    return rodaHostDeTeste(argc, argv, "gui_recebimento", {}, [](QApplication &, const QCommandLineParser &) {
        std::unique_ptr<TF_Recebimento_Titulo> tela(CreateForm<TF_Recebimento_Titulo>());
        F_Recebimento_Titulo = tela.get();
        struct Solta {
            ~Solta() { F_Recebimento_Titulo = nullptr; }
        } solta;
        tela->ShowModal();
        return 0;
    });
}
