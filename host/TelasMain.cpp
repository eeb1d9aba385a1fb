// novra_telas: the host ERP's own screens on the host's session, the module bound in process
// (novra_host --abre TELA runs it).
//   novra_telas [--settings FILE] TELA
#include "ModuloEmProcesso.h"
#include "TelasHost.h"

int main(int argc, char **argv)
{
    return rodaModuloEmProcesso(argc, argv, "novra_telas", {}, [](QApplication &app, const QCommandLineParser &parser) {
        const QStringList nomes = parser.positionalArguments();
        if (nomes.size() != 1)
            throw Exception(QStringLiteral("Informe a tela a abrir: %1").arg(TelasDoHost().join(QStringLiteral(", "))));
        return AbreTelaDoHost(app, nomes.first());
    });
}
