// The host's return-invoice screen "Devoluções Notas Saída" as the host ERP shows it: the host's
// session (tests/gui: the same settings file), the module bound to it in process, the returns
// listed, and "Imprimir" calling the return-invoice export the customer is configured with
// (--exportacao NAME, the Velquira plant form when not given), found among the module's exports.
// The print queue may be a file (--spool), for the forms that print without the set-up dialog.
//   gui_devolucao_nota_saida --settings FILE [--exportacao NAME] [--spool FILE]
#include "GuiTestHost.h"
#include "U_Devolucao_Nota_Saida.h"
#include "module/ExportacaoModulo.h"

int main(int argc, char **argv)
{
    const QCommandLineOption exportacao(QStringLiteral("exportacao"), QStringLiteral("Return-invoice export."), QStringLiteral("name"),
                                        QStringLiteral("ex_impressao_nota_devolucao_masquedo_velquira"));
    const QCommandLineOption fila(QStringLiteral("spool"), QStringLiteral("File the print queue appends its jobs to."), QStringLiteral("file"));
    return rodaModuloEmProcesso(argc, argv, "gui_devolucao_nota_saida", {exportacao, fila}, [&](QApplication &app, const QCommandLineParser &parser) {
        if (parser.isSet(fila))
            FilaEmArquivo(parser.value(fila));
        const QString nome = parser.value(exportacao);
        void *simbolo = ExportacoesHost().contains(nome) ? ExportacaoPropria(nome) : nullptr;
        if (!simbolo)
            throw Exception(QStringLiteral("Exportação de nota de devolução desconhecida: %1").arg(nome));
        auto *tela = new TF_Devolucao_Nota_Saida;
        tela->Exportacao = reinterpret_cast<void (*)(void *, void *)>(simbolo);
        tela->Abre();
        tela->Show();
        QApplication::setQuitOnLastWindowClosed(true);
        const int rc = app.exec();
        delete tela;
        return rc;
    });
}
