// The order list "Digitação Pedido Venda" as the host ERP shows it from its own menu, for the GUI
// cases of the screens that open only from there: the host's session (tests/gui: the same
// settings file), the module bound to it in process, the list shown; the probe of the host
// writes what the cases read.
//   gui_pedidos --settings FILE
#include "GuiTestHost.h"
#include "orders/U_DigitacaoPedido.h"

int main(int argc, char **argv)
{
    return rodaHostDeTeste(argc, argv, "gui_pedidos", {}, [](QApplication &app, const QCommandLineParser &) {
        F_DigitacaoPedido = CreateForm<TF_DigitacaoPedido>();
        F_DigitacaoPedido->Show();
        QApplication::setQuitOnLastWindowClosed(true);
        const int rc = app.exec();
        delete F_DigitacaoPedido;
        F_DigitacaoPedido = nullptr;
        return rc;
    });
}
