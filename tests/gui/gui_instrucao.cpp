// The collection-instruction screen in its standalone mode, as the host ERP's instruction program
// opens it (no screen of the module does), for its GUI case. The program ends when the screen
// closes.
//   gui_instrucao --settings FILE
#include "GuiModuleHost.h"
#include "finance/banks/U_Instrucao_Titulo.h"

int main(int argc, char **argv)
{
    return runModuleScreen(argc, argv, "gui_instrucao", [] {
        F_Instrucao_Titulo = CreateForm<TF_Instrucao_Titulo>();
        F_Instrucao_Titulo->ShowModal();
        delete F_Instrucao_Titulo;
        F_Instrucao_Titulo = nullptr;
    });
}
