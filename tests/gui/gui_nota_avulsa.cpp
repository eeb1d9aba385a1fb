// The host's manual-invoice screen (the module's stand-in of it) with its list of stand-alone
// notes, as the host ERP shows it, printing the ticked notes on the stand-alone form it is given:
// the host's session (tests/gui: the same settings file), the module bound to it in process.
// The print queue is a file (--spool), as the cases read what reached the printer.
//   gui_nota_avulsa --settings FILE [--exportacao NAME] [--spool FILE]
#include "GuiTestHost.h"
#include "TelasHost.h"
#include "layouts/U_Nota_Avulsa.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"

#include <QFile>

int main(int argc, char **argv)
{
    const QCommandLineOption exportacao(QStringLiteral("exportacao"), QStringLiteral("The stand-alone invoice form's export."), QStringLiteral("name"),
                                        QStringLiteral("ex_impressao_nota_avulsa_zelmor"));
    const QCommandLineOption fila(QStringLiteral("spool"), QStringLiteral("File the print queue appends its jobs to."), QStringLiteral("file"));
    return rodaModuloEmProcesso(argc, argv, "gui_nota_avulsa", {exportacao, fila}, [&](QApplication &app, const QCommandLineParser &parser) {
        if (parser.isSet(fila))
            FilaEmArquivo(parser.value(fila));
        // The host calls the export by its own name, as novra_host --abre nota-avulsa does.
        const TF_Nota_Avulsa::Exportacao escolhida = FormularioNotaAvulsa(parser.value(exportacao));
        auto *tela = CreateForm<TF_Nota_Avulsa>();
        tela->exportacao = escolhida;
        // What the screen's print dialog offers is the host's: here a file, as no printer is
        // installed where the cases run.
        tela->PrintDialog1->PrintToFile = true;
        tela->Show();
        QApplication::setQuitOnLastWindowClosed(true);
        const int rc = app.exec();
        delete tela;
        return rc;
    });
}
