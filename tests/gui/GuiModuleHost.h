#pragma once
// The frame of the programs that stand for a host ERP screen opening one of the module's screens:
// the host's session (the settings file given), the module bound to it in process, the screen
// shown by `mostra`, and the exit status (1 with the error on stderr).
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

inline int runModuleScreen(int argc, char **argv, const char *programa, const std::function<void()> &mostra)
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
        mostra();
        LibExit();
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s: %s\n", programa, e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", programa, e.what());
        return 1;
    }
}
