// novra_host: the host ERP stand-in.
//   novra_host [--settings FILE] [--create-demo] [--check] [--screenshot FILE] [--modal]
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "sys/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

static int fail(const QString &message)
{
    std::fprintf(stderr, "novra_host: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int main(int argc, char **argv)
{
    // Without a display (servers, CI) the host still runs: offscreen.
    // Its screen has a desktop's size, so the maximised workspace is laid out as on a desktop.
    QTemporaryFile telaOffscreen(QDir::tempPath() + QStringLiteral("/novra_host_XXXXXX.json"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (telaOffscreen.open()) {
            telaOffscreen.write(R"({"screens": [{"name": "offscreen", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
            telaOffscreen.flush();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(telaOffscreen.fileName()));
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("novra_host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host of the outgoing-billing module"));
    parser.addHelpOption();
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file (connection, role password)."), QStringLiteral("file"));
    QCommandLineOption createDemo(QStringLiteral("create-demo"), QStringLiteral("Create the demo database named in the settings and exit."));
    QCommandLineOption check(QStringLiteral("check"), QStringLiteral("Load the module, hand it the session, unload it and exit."));
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Write the open workspace to a PNG file and exit."), QStringLiteral("file"));
    QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Open the billing workspace modally."));
    parser.addOptions({settings, createDemo, check, screenshot, modal});
    parser.process(app);
    if (parser.isSet(settings))
        sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());

    try {
        const HostConfig config = HostConfig::fromSettings();
        if (config.serverName.isEmpty())
            return fail(QStringLiteral("connection/server_name is not set in %1").arg(sys::settingsFile()));
        if (parser.isSet(createDemo)) {
            server::ServerOptions options;
            options.rolePassword = config.rolePassword;
            options.users = {{config.userName, config.password}};
            options.demoData = true;
            server::createDatabase(config.serverName, options);
            std::printf("Banco de demonstração criado: %s\n", config.serverName.toLocal8Bit().constData());
            return 0;
        }

        HostSession host(config);
        host.loadModule();
        if (parser.isSet(check)) {
            host.unloadModule();
            std::printf("Módulo carregado, sessão entregue e módulo descarregado.\n");
            return 0;
        }
        host.openBilling(parser.isSet(modal));
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown = w;
        if (!shown) {
            std::printf("Módulo ligado à sessão; nenhuma janela aberta.\n");
            return 0;
        }
        if (parser.isSet(screenshot)) {
            // The picture shows every state, as a user ticking the state boxes would see it.
            for (const char *box : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
                if (auto *b = shown->findChild<QCheckBox *>(QLatin1String(box)))
                    b->setChecked(true);
            QApplication::processEvents();
            const bool ok = shown->grab().save(parser.value(screenshot), "PNG");
            host.unloadModule();
            return ok ? 0 : fail(QStringLiteral("could not write %1").arg(parser.value(screenshot)));
        }
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // Nobody can see or close an offscreen window: report and leave instead of waiting.
            std::printf("Área de faturamento aberta sem tela (plataforma offscreen); nada a exibir.\n");
            host.unloadModule();
            return 0;
        }
        QApplication::setQuitOnLastWindowClosed(true);
        const int rc = app.exec();
        host.unloadModule();
        return rc;
    } catch (const Exception &e) {
        return fail(e.Message());
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}
