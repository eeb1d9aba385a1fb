// The payment modality form of a payable title as the title editor's "Adiciona" opens it, for the
// GUI cases of the screens reached from it (no host menu opens the payables): the host's session
// (tests/gui: the same settings file), the module bound to it in process, the payables list and
// its editor created without showing them on the demo title, and the form shown on a new row.
// The program ends when the form closes.
//   gui_modalidade --settings FILE [--titulo KEY]
#include "GuiProbe.h"
#include "HostSession.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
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
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QApplication::setApplicationName(QStringLiteral("novra_host"));
    startGuiProbe(&app);
    QCommandLineParser parser;
    QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings file."), QStringLiteral("file"));
    QCommandLineOption titulo(QStringLiteral("titulo"), QStringLiteral("Payable title."), QStringLiteral("key"), QStringLiteral("9001"));
    parser.addOption(settings);
    parser.addOption(titulo);
    parser.process(app);
    if (parser.isSet(settings))
        sys::setSettingsFile(QFileInfo(parser.value(settings)).absoluteFilePath());
    try {
        const HostConfig config = HostConfig::fromSettings();
        HostSession host(config);
        host.writeSessionRows();
        LibInit();
        DBSync(nullptr, host.database().Handle());
        int rc = 0;
        {
            // As another screen opens a title: the list not shown, its query on the key, in edit.
            F_Titulo_Pagar = CreateForm<TF_Titulo_Pagar>();
            F_Titulo_Pagar->Q_Empresa->Open();
            TQuery *q = F_Titulo_Pagar->Q_TituloPagar;
            q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(parser.value(titulo).toDouble());
            q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
            q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
            q->ParamByName(QStringLiteral("ABERTO"))->SetAsString(QStringLiteral("S"));
            q->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(QStringLiteral("N"));
            q->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(QStringLiteral("N"));
            q->Open();
            if (q->IsEmpty())
                throw Exception(QStringLiteral("title %1 not found").arg(parser.value(titulo)));
            F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
            q->Edit();
            F_Titulo_Pagar_Detalhe->AbreModalidade();
            TQuery *linhas = F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
            F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(linhas);
            delete F_Titulo_Pagar;
            F_Titulo_Pagar = nullptr;
        }
        LibExit();
        return rc;
    } catch (const Exception &e) {
        std::fprintf(stderr, "gui_modalidade: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gui_modalidade: %s\n", e.what());
        return 1;
    }
}
