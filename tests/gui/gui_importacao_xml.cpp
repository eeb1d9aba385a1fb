// "Importação de XML CTe 3.00 e NFe 4.00" as the XML intake dialog opens it, for the GUI cases of
// the import: the host's session (tests/gui: the same settings file), the module bound to it in
// process, and the form created over the intake, the received file loaded and bound, then shown
// modally (its show loads the document) and released; as many times as asked. The program ends
// when the last one closes.
//   gui_importacao_xml --settings FILE --xml FILE [--especie CTE|NFE] [--empresa N] [--vezes N]
#include "GuiProbe.h"
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/Library.h"
#include "sys/Settings.h"
#include "xml/XmlDom.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QApplication::setApplicationName(QStringLiteral("novra_host"));
    startGuiProbe(&app);
    QCommandLineParser parser;
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file."), QStringLiteral("file"));
    QCommandLineOption xml(QStringLiteral("xml"), QStringLiteral("Received document."), QStringLiteral("file"));
    QCommandLineOption especie(QStringLiteral("especie"), QStringLiteral("CTE or NFE."), QStringLiteral("kind"), QStringLiteral("CTE"));
    QCommandLineOption empresa(QStringLiteral("empresa"), QStringLiteral("Company."), QStringLiteral("code"), QStringLiteral("1"));
    QCommandLineOption vezes(QStringLiteral("vezes"), QStringLiteral("Times the form is opened."), QStringLiteral("n"), QStringLiteral("1"));
    for (const QCommandLineOption &o : {settings, xml, especie, empresa, vezes})
        parser.addOption(o);
    parser.process(app);
    if (parser.isSet(settings))
        sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());
    try {
        const HostConfig config = HostConfig::fromSettings();
        HostSession host(config);
        host.writeSessionRows();
        LibInit();
        DBSync(nullptr, host.database().Handle());
        QFile arquivo(parser.value(xml));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("file %1 not read").arg(parser.value(xml)));
        const QString texto = QString::fromUtf8(arquivo.readAll());
        const QString tipo = parser.value(especie);
        int rc = 0;
        for (int i = 0; i < parser.value(vezes).toInt(); ++i) {
            QWidget intake;
            auto *f = new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(&intake);
            f->Create();
            F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = f;
            try {
                f->CarregaTextoXML(texto);
                f->ExecutaWS(tipo);
                f->CodigoEmpresa = parser.value(empresa).toDouble();
                f->nEspecie = tipo;
                f->ShowModal();
            } catch (const EXMLDocError &e) {
                std::fprintf(stderr, "gui_importacao_xml: %s\n", e.message().toLocal8Bit().constData());
                rc = 1;
            } catch (const Exception &e) {
                std::fprintf(stderr, "gui_importacao_xml: %s\n", e.Message().toLocal8Bit().constData());
                rc = 1;
            }
            f->Release();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        LibExit();
        return rc;
    } catch (const Exception &e) {
        std::fprintf(stderr, "gui_importacao_xml: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gui_importacao_xml: %s\n", e.what());
        return 1;
    }
}
