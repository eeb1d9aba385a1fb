// The receipt screen in its ordinary mode, as the host ERP's receipt program opens it (no screen
// of the module does), for its GUI case. The program ends when the screen closes.
//   gui_recebimento --settings FILE
#include "GuiModuleHost.h"
#include "finance/receipts/U_Recebimento_Titulo.h"

int main(int argc, char **argv)
{
    return runModuleScreen(argc, argv, "gui_recebimento", [] {
        F_Recebimento_Titulo = CreateForm<TF_Recebimento_Titulo>();
        F_Recebimento_Titulo->ShowModal();
        delete F_Recebimento_Titulo;
        F_Recebimento_Titulo = nullptr;
    });
}
