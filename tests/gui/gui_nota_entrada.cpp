// The incoming-invoice workspace "Notas Entrada" as the host ERP shows it from its own menu (no
// screen of the module opens it interactively), for the GUI cases of the workspace and the
// screens reached from it: the host's session (tests/gui: the same settings file), the module
// bound to it in process, the workspace created into its global and shown. The program ends when
// the workspace closes.
//   gui_nota_entrada --settings FILE
#include "GuiTestHost.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"

// The host screen's buttons for the workspace's published print operations (at the end).
static void ligaImpressoesDoHost(TF_Nota_Entrada_Novo *ws);
// The host screen's button for the supplier XML intake (at the end).
static void ligaImportacaoXmlDoHost(TF_Nota_Entrada_Novo *ws);

int main(int argc, char **argv)
{
    return rodaHostDeTeste(argc, argv, "gui_nota_entrada", {}, [](QApplication &app, const QCommandLineParser &) {
        F_Nota_Entrada_Novo = CreateForm<TF_Nota_Entrada_Novo>();
        ligaImpressoesDoHost(F_Nota_Entrada_Novo);
        ligaImportacaoXmlDoHost(F_Nota_Entrada_Novo);
        F_Nota_Entrada_Novo->Show();
        QApplication::setQuitOnLastWindowClosed(true);
        const int rc = app.exec();
        delete F_Nota_Entrada_Novo;
        F_Nota_Entrada_Novo = nullptr;
        return rc;
    });
}

// The host ERP starts the three print operations of the current note from controls of its own;
// here they sit on the workspace's toolbar: "Imprime Nota", "Recibo", "Nota de Entrada".
static void ligaImpressoesDoHost(TF_Nota_Entrada_Novo *ws)
{
    struct Botao {
        const char *nome, *caption;
        void (TF_Nota_Entrada_Novo::*operacao)(QObject *);
    };
    for (const Botao &b : {Botao{"HostImprimeNota", "Imprime Nota", &TF_Nota_Entrada_Novo::b_imprime_notaClick},
                           Botao{"HostRecibo", "Recibo", &TF_Nota_Entrada_Novo::b_reciboClick},
                           Botao{"HostNotaEntradaUnica", "Nota de Entrada", &TF_Nota_Entrada_Novo::BtnImprime1Click}}) {
        TSpeedButton *botao = ws->ToolBar1->AddButton(QString::fromLatin1(b.nome), QString::fromUtf8(b.caption));
        const auto operacao = b.operacao;
        botao->OnClick = [ws, operacao](QObject *sender) { (ws->*operacao)(sender); };
    }
}

// No control of the workspace opens the supplier XML intake: the host ERP starts it for the
// workspace's company from a control of its own, here "Importa XML" on the toolbar.
static void ligaImportacaoXmlDoHost(TF_Nota_Entrada_Novo *ws)
{
    TSpeedButton *botao = ws->ToolBar1->AddButton(QStringLiteral("HostImportaXML"), QStringLiteral("Importa XML"));
    botao->OnClick = [ws](QObject *) { ws->ImportaXmlFornecedor(); };
}
