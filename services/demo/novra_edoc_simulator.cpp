// The document manager for the demo: the simulator on loopback with one account, until it is
// ended (SIGTERM). novra_edoc_simulator --cnpj DIGITS --grupo G --usuario U --porta-arquivo FILE
// [--arquivo STORE] [--banco DB --empresa N]; the password comes from the environment
// (NOVRA_EDOC_SENHA), never from the command line. The port it listens on is written to FILE. Its
// documents are kept in STORE across restarts; a store made now is seeded with the documents the
// company's database DB says were sent; the taxpayer registry knows DB's clients.
#include "ManagerEdocSimulator.h"
#include "oracle/Session.h"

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
                  {QStringLiteral("porta-arquivo"), QStringLiteral("file that receives the port"), QStringLiteral("arquivo")},
                  {QStringLiteral("arquivo"), QStringLiteral("the store of documents"), QStringLiteral("arquivo")},
                  {QStringLiteral("banco"), QStringLiteral("database that seeds a new store"), QStringLiteral("banco")},
                  {QStringLiteral("empresa"), QStringLiteral("company of the account"), QStringLiteral("empresa"), QStringLiteral("1")}});
    p.process(app);
    const QString senha = qEnvironmentVariable("NOVRA_EDOC_SENHA");
    if (p.value(QStringLiteral("cnpj")).isEmpty() || senha.isEmpty()) {
        std::fprintf(stderr, "novra_edoc_simulator: --cnpj and NOVRA_EDOC_SENHA are required\n");
        return 2;
    }
    ManagerEdocSimulator sim;
    sim.conta(p.value(QStringLiteral("cnpj")), p.value(QStringLiteral("grupo")), p.value(QStringLiteral("usuario")), senha);
    sim.setVencimentoCertificado(QDate::currentDate().addDays(365).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59"));
    if (!p.value(QStringLiteral("banco")).isEmpty()) {
        try {
            auto banco = oracle::SqliteSession::administer(p.value(QStringLiteral("banco")));
            sim.semeiaCadastro(*banco);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "novra_edoc_simulator: the registry was not seeded: %s\n", e.what());
        }
    }
    const QString store = p.value(QStringLiteral("arquivo"));
    if (!store.isEmpty()) {
        const bool novo = !QFile::exists(store);
        sim.setArquivo(store);
        if (novo && !p.value(QStringLiteral("banco")).isEmpty()) {
            try {
                auto banco = oracle::SqliteSession::administer(p.value(QStringLiteral("banco")));
                sim.semeia(*banco, p.value(QStringLiteral("empresa")).toDouble(), p.value(QStringLiteral("cnpj")), p.value(QStringLiteral("grupo")));
            } catch (const std::exception &e) {
                std::fprintf(stderr, "novra_edoc_simulator: the store was not seeded: %s\n", e.what());
            }
        }
    }
    QFile f(p.value(QStringLiteral("porta-arquivo")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    f.write(QByteArray::number(sim.port()) + '\n');
    f.close();
    return app.exec();
}
