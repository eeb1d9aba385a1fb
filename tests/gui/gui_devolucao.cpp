// The host's return screen on one order with its "&Assistente", for the GUI case of the return
// wizard's integral instruction and settlement pages (2 and 3). No route of the wizard's page
// graph leads a return there (page 8 goes on to page 2 only for an integral "Devolução", which
// never passes page 8), so here page 0's forward button, once the returned order was updated,
// leads to page 2 with the buttons page 8's would set. The program ends when the screen closes.
//   gui_devolucao --settings FILE --pedido ID
#include "GuiTestHost.h"
#include "U_DevolucaoMercadoria.h"
#include "module/U_NOVRA.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include <QScopeGuard>

int main(int argc, char **argv)
{
    const QCommandLineOption pedido(QStringLiteral("pedido"), QStringLiteral("Returned order."), QStringLiteral("id"));
    return rodaModuloEmProcesso(argc, argv, "gui_devolucao", {pedido}, [&](QApplication &app, const QCommandLineParser &parser) {
        TF_DevolucaoMercadoria tela;
        F_DevolucaoMercadoria = &tela;
        const auto fim = qScopeGuard([] { F_DevolucaoMercadoria = nullptr; });
        tela.PreparaPedido(parser.value(pedido).toDouble());
        tela.AbreAssistente = [&tela] {
            auto *a = CreateForm<TF_DevolucaoMercadoriaAssistente>(&tela);
            F_DevolucaoMercadoriaAssistente = a;
            const auto solta = qScopeGuard([a] { delete a; });
            a->SpeedButton2->OnClick = [a](QObject *) {
                a->Notebook1->setCurrentIndex(2);
                a->Voltar[2]->setEnabled(true);
                a->Avancar[2]->setEnabled(false);
            };
            a->ShowModal();
        };
        tela.Show();
        QApplication::setQuitOnLastWindowClosed(true);
        return app.exec();
    });
}
