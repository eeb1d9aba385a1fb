#pragma once
// The host's session with the module bound to it in process, for the host's own screens (which no
// screen of the module opens) and the GUI test hosts: the host's application name and probe,
// "--settings FILE" and the program's own options, the session on that settings file, and the
// program's screen run by `tela`; an error is printed under the program's name with status 1.
#include "GuiProbe.h"
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "module/Library.h"
#include "sys/Settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <functional>

inline int rodaModuloEmProcesso(int argc, char **argv, const char *programa, const QList<QCommandLineOption> &opcoes,
                           const std::function<int(QApplication &app, const QCommandLineParser &parser)> &tela)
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
    parser.addOptions(opcoes);
    parser.process(app);
    if (parser.isSet(settings))
        sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());
    try {
        const HostConfig config = HostConfig::fromSettings();
        HostSession host(config);
        host.writeSessionRows();
        LibInit();
        DBSync(nullptr, host.database().Handle());
        const int rc = tela(app, parser);
        LibExit();
        return rc;
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s: %s\n", programa, e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", programa, e.what());
        return 1;
    }
}
