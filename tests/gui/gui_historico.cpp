// The return order entry as the host ERP's client history opens it (no screen of the module opens
// it with its "&Devolução"), for the GUI cases of the return details: the host's session
// (tests/gui: the same settings file), the module bound to it in process, the client history on
// the given title of the order's client, the host's return screen on the order's company, and the
// entry shown modally on the order with "&Devolução". The program ends when the entry closes.
//   gui_historico --settings FILE --pedido ID --titulo ID
#include "GuiTestHost.h"
#include "U_DevolucaoMercadoria.h"
#include "U_Historico_Cliente_Detalhe.h"
#include "module/U_NOVRA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

#include <QScopeGuard>

int main(int argc, char **argv)
{
    const QCommandLineOption pedido(QStringLiteral("pedido"), QStringLiteral("Order shown."), QStringLiteral("id"));
    const QCommandLineOption titulo(QStringLiteral("titulo"), QStringLiteral("Current title of the client history."), QStringLiteral("id"));
    return rodaModuloEmProcesso(argc, argv, "gui_historico", {pedido, titulo}, [&](QApplication &, const QCommandLineParser &parser) {
        TF_DevolucaoMercadoria tela;
        TF_Historico_Cliente_Detalhe historico;
        auto *assistente = CreateForm<TF_DevolucaoMercadoriaAssistente>();
        auto *entrada = CreateForm<TF_DevolucaoDigitacaoPedido>();
        const auto fim = qScopeGuard([&] {
            delete entrada;
            delete assistente;
            F_DevolucaoDigitacaoPedido = nullptr;
            F_DevolucaoMercadoriaAssistente = nullptr;
            F_Historico_Cliente_Detalhe = nullptr;
            F_DevolucaoMercadoria = nullptr;
        });
        F_DevolucaoMercadoriaAssistente = assistente;
        F_DevolucaoDigitacaoPedido = entrada;
        TQuery *q = assistente->Q_Pedido;
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(parser.value(pedido).toDouble());
        q->Open();
        if (q->IsEmpty())
            throw Exception(QStringLiteral("Pedido %1 não encontrado.").arg(parser.value(pedido)));
        tela.Q_Empresa->Open();
        tela.DBLookupComboBox1->reloadList();
        tela.DBLookupComboBox1->SetKeyValue(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        tela.pedido_devolvido = parser.value(pedido).toDouble();
        tela.cliente = q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
        F_DevolucaoMercadoria = &tela;
        historico.AbreCliente(q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        if (!historico.Q_Titulo->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), parser.value(titulo).toDouble()))
            throw Exception(QStringLiteral("Título %1 não é do cliente do pedido.").arg(parser.value(titulo)));
        F_Historico_Cliente_Detalhe = &historico;
        entrada->Historico_Pedido = true;
        entrada->AlteraRegistro(q);
        return 0;
    });
}
