// The collection-instruction screen in its standalone mode, as the host ERP's instruction program
// opens it (no screen of the module does), for its GUI case: the host's session (tests/gui: the
// same settings file), the module bound to it in process, and the screen shown modally. The
// program ends when the screen closes.
//   gui_instrucao --settings FILE
#include "GuiProbe.h"
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "finance/banks/U_Instrucao_Titulo.h"
#include "module/Library.h"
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
    parser.addOption(settings);
    parser.process(app);
    if (parser.isSet(settings))
        sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());
    try {
        const HostConfig config = HostConfig::fromSettings();
        HostSession host(config);
        host.writeSessionRows();
        LibInit();
        DBSync(nullptr, host.database().Handle());
        F_Instrucao_Titulo = CreateForm<TF_Instrucao_Titulo>();
        F_Instrucao_Titulo->ShowModal();
        delete F_Instrucao_Titulo;
        F_Instrucao_Titulo = nullptr;
        LibExit();
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "gui_instrucao: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gui_instrucao: %s\n", e.what());
        return 1;
    }
}
