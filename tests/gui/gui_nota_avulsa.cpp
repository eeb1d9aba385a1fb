// The host's manual-invoice screen (the module's stand-in of it) with its list of stand-alone
// notes, as the host ERP shows it, printing the ticked notes on the stand-alone form it is given:
// the host's session (tests/gui: the same settings file), the module bound to it in process.
// The print queue is a file (--spool), as the cases read what reached the printer.
//   gui_nota_avulsa --settings FILE [--exportacao NAME] [--spool FILE]
#include "GuiTestHost.h"
#include "layouts/U_ImpressaoNotaAvulsaCotrivalia.h"
#include "layouts/U_ImpressaoNotaAvulsaFonsequisTerpelonga.h"
#include "layouts/U_ImpressaoNotaAvulsaHondarvo.h"
#include "layouts/U_ImpressaoNotaAvulsaLodrinha.h"
#include "layouts/U_ImpressaoNotaAvulsaMarvesto.h"
#include "layouts/U_ImpressaoNotaAvulsaMasquedo.h"
#include "layouts/U_ImpressaoNotaAvulsaPelustra.h"
#include "layouts/U_ImpressaoNotaAvulsaTolvemarsa.h"
#include "layouts/U_ImpressaoNotaAvulsaQuorvela.h"
#include "layouts/U_ImpressaoNotaAvulsaTuvalco.h"
#include "layouts/U_ImpressaoNotaAvulsaVescadura.h"
#include "layouts/U_ImpressaoNotaAvulsaZelmor.h"
#include "layouts/U_ImpressaoNotaAvulsaBrascorne.h"
#include "layouts/U_ImpressaoNotaAvulsaDunkarvo.h"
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
        // The host calls the export by its own name; this program has them linked in.
        const QString nome = parser.value(exportacao);
        const TF_Nota_Avulsa::Exportacao escolhida = nome == QLatin1String("ex_impressao_nota_avulsa_tuvalco")       ? &ex_impressao_nota_avulsa_tuvalco
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_tuvalconorte") ? &ex_impressao_nota_avulsa_tuvalconorte
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_zelmor")       ? &ex_impressao_nota_avulsa_zelmor
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_masquedo")     ? &ex_impressao_nota_avulsa_masquedo
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_hondarvo")     ? &ex_impressao_nota_avulsa_hondarvo
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_lodrinha")     ? &ex_impressao_nota_avulsa_lodrinha
                                                     : nome == QLatin1String("ex_ImpressaoNotaAvulsaLodrinhaNovo")    ? &ex_ImpressaoNotaAvulsaLodrinhaNovo
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_pelustra")     ? &ex_impressao_nota_avulsa_pelustra
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_marvesto")     ? &ex_impressao_nota_avulsa_marvesto
                                                     : nome == QLatin1String("ex_ImpressaoNotaAvulsaFonsequisTerpelonga") ? &ex_ImpressaoNotaAvulsaFonsequisTerpelonga
                                                     : nome == QLatin1String("ex_ImpressaoNotaAvulsaCotrivalia")      ? &ex_ImpressaoNotaAvulsaCotrivalia
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_tolvemarsa")   ? &ex_impressao_nota_avulsa_tolvemarsa
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_quorvela")     ? &ex_impressao_nota_avulsa_quorvela
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_vescadura")    ? &ex_impressao_nota_avulsa_vescadura
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_brascorne")    ? &ex_impressao_nota_avulsa_brascorne
                                                     : nome == QLatin1String("ex_impressao_nota_avulsa_dunkarvo")     ? &ex_impressao_nota_avulsa_dunkarvo
                                                                                                                     : nullptr;
        if (!escolhida)
            return 2;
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
