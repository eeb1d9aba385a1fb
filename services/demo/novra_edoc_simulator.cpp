// The document manager for the demo: the simulator on loopback with one account, until it is
// ended (SIGTERM). novra_edoc_simulator --cnpj DIGITS --grupo G --usuario U --porta-arquivo FILE; the
// password comes from the environment (NOVRA_EDOC_SENHA), never from the command line. The port
// it listens on is written to FILE.
#include "ManagerEdocSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("cnpj"), QStringLiteral("CNPJ (digits)"), QStringLiteral("cnpj")},
                  {QStringLiteral("grupo"), QStringLiteral("group"), QStringLiteral("grupo")},
                  {QStringLiteral("usuario"), QStringLiteral("user"), QStringLiteral("usuario")},
                  {QStringLiteral("porta-arquivo"), QStringLiteral("file that receives the port"), QStringLiteral("arquivo")}});
    p.process(app);
    const QString senha = qEnvironmentVariable("NOVRA_EDOC_SENHA");
    if (p.value(QStringLiteral("cnpj")).isEmpty() || senha.isEmpty()) {
        std::fprintf(stderr, "novra_edoc_simulator: --cnpj and NOVRA_EDOC_SENHA are required\n");
        return 2;
    }
    ManagerEdocSimulator sim;
    sim.conta(p.value(QStringLiteral("cnpj")), p.value(QStringLiteral("grupo")), p.value(QStringLiteral("usuario")), senha);
    sim.setVencimentoCertificado(QDate::currentDate().addDays(365).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59"));
    QFile f(p.value(QStringLiteral("porta-arquivo")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    f.write(QByteArray::number(sim.port()) + '\n');
    f.close();
    return app.exec();
}
