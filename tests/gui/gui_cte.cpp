// The eDoc workspace on its CT-e tab as the host ERP's CT-e screen opens it (no screen of the
// module calls gerenciarCTe), for the GUI cases of the screens reached from that tab: the host's
// session (tests/gui: the same settings file), the module bound to it in process, the CT-e
// handed over under NOVRA.CLAUSULA_IN key 15 and the workspace shown modally. The program ends
// when the workspace closes.
//   gui_cte --settings FILE [--cte ID]
#include "GuiTestHost.h"
#include "edoc/U_eDoc.h"
#include "module/U_NOVRA.h"

int main(int argc, char **argv)
{
    const QCommandLineOption cte(QStringLiteral("cte"), QStringLiteral("CT-e handed over."), QStringLiteral("id"), QStringLiteral("9501"));
    return rodaModuloEmProcesso(argc, argv, "gui_cte", {cte}, [&cte](QApplication &, const QCommandLineParser &parser) {
        LimpaClausulaIn(15);
        InsereClausulaIn(15, parser.value(cte).toDouble());
        F_eDoc = CreateForm<TF_eDoc>();
        try {
            F_eDoc->gerenciarCTe();
        } catch (...) {
            delete F_eDoc;
            F_eDoc = nullptr;
            throw;
        }
        delete F_eDoc;
        F_eDoc = nullptr;
        return 0;
    });
}
