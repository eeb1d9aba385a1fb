// The eDoc workspace on its CT-e tab as the host ERP's CT-e screen opens it (no screen of the
// module calls gerenciarCTe), for the GUI cases of the screens reached from that tab: the host's
// session (tests/gui: the same settings file), the module bound to it in process, the CT-e
// handed over under NOVRA.CLAUSULA_IN key 15 and the workspace shown modally. The program ends
// when the workspace closes.
//   gui_cte --settings FILE [--cte ID]
#include "GuiProbe.h"
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "module/Library.h"
#include "module/U_NOVRA.h"
#include "sys/Settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The server routines answer the session's calls, as they do for the host.
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QApplication::setApplicationName(QStringLiteral("novra_host"));
    startGuiProbe(&app);
    QCommandLineParser parser;
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file."), QStringLiteral("file"));
    QCommandLineOption cte(QStringLiteral("cte"), QStringLiteral("CT-e handed over."), QStringLiteral("id"), QStringLiteral("9501"));
    parser.addOption(settings);
    parser.addOption(cte);
    parser.process(app);
    if (parser.isSet(settings))
        sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());
    try {
        const HostConfig config = HostConfig::fromSettings();
        HostSession host(config);
        host.writeSessionRows();
        LibInit();
        DBSync(nullptr, host.database().Handle());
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
        LibExit();
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "gui_cte: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gui_cte: %s\n", e.what());
        return 1;
    }
}
