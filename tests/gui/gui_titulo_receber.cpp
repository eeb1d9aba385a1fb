// The receivable titles list, as the host ERP's receivables menu opens it (no screen of the module
// opens it on its own), for its GUI case: the editor, its searches, instalments and history tabs
// are reached from it. The program ends when the list closes.
//   gui_titulo_receber --settings FILE
#include "GuiTestHost.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include <memory>

int main(int argc, char **argv)
{
    return rodaHostDeTeste(argc, argv, "gui_titulo_receber", {}, [](QApplication &, const QCommandLineParser &) {
        std::unique_ptr<TF_Titulo_Receber_Novo> tela(CreateForm<TF_Titulo_Receber_Novo>());
        F_Titulo_Receber_Novo = tela.get();
        struct Solta {
            ~Solta() { F_Titulo_Receber_Novo = nullptr; }
        } solta;
        tela->ShowModal();
        return 0;
    });
}
