// The order list "Digitação Pedido Venda" as the host ERP shows it from its own menu, for the GUI
// cases of the screens that open only from there: the host's session (tests/gui: the same
// settings file), the module bound to it in process, the list shown; the probe of the host
// writes what the cases read.
//   gui_pedidos --settings FILE
#include "GuiProbe.h"
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "module/Library.h"
#include "orders/U_DigitacaoPedido.h"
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
        F_DigitacaoPedido = CreateForm<TF_DigitacaoPedido>();
        F_DigitacaoPedido->Show();
        QApplication::setQuitOnLastWindowClosed(true);
        const int rc = app.exec();
        delete F_DigitacaoPedido;
        F_DigitacaoPedido = nullptr;
        LibExit();
        return rc;
    } catch (const Exception &e) {
        std::fprintf(stderr, "gui_pedidos: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gui_pedidos: %s\n", e.what());
        return 1;
    }
}
