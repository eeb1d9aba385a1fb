// The collection-instruction screen in its standalone mode, as the host ERP's instruction program
// opens it (no screen of the module does), for its GUI case: the host's session (tests/gui: the
// same settings file), the module bound to it in process, and the screen shown modally. The
// program ends when the screen closes.
//   gui_instrucao --settings FILE
#include "GuiTestHost.h"
#include "finance/banks/U_Instrucao_Titulo.h"

#include <memory>

int main(int argc, char **argv)
{
    return rodaHostDeTeste(argc, argv, "gui_instrucao", {}, [](QApplication &, const QCommandLineParser &) {
        std::unique_ptr<TF_Instrucao_Titulo> tela(CreateForm<TF_Instrucao_Titulo>());
        F_Instrucao_Titulo = tela.get();
        struct Solta {
            ~Solta() { F_Instrucao_Titulo = nullptr; }
        } solta;
        tela->ShowModal();
        return 0;
    });
}
