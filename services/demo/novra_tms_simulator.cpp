// The transport-management system for the demo: the simulator of its SOAP services on loopback,
// answering with the token of the companies whose multi-CT-e integration is on, until it is ended
// (SIGTERM).
//   novra_tms_simulator --configuracoes FILE --porta-arquivo PORTFILE [--arquivo STORE]
// The database is the one of the host's settings file FILE, reached as the host reaches it. The
// token is the integration console's, so no secret travels on a command line. The loads, invoices
// and CT-e it was given are kept in STORE across restarts. Once it listens, the console's address
// of those APIs is pointed at it, and then its port is written to PORTFILE.
#include "SimuladorDemo.h"
#include "Server.h"
#include "TmsSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>

#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QCommandLineParser p;
    if (!simulador_demo::leOpcoes(app, p, "novra_tms_simulator", QStringLiteral("the store of loads, invoices and CT-e")))
        return 2;
    std::unique_ptr<TmsSimulator> sim;
    const int porta = simulador_demo::preparaNoBanco("novra_tms_simulator", [&](db::Connection &banco) {
        const db::ExecResult apis = banco.execute(QStringLiteral(
            "SELECT DISTINCT A.ID_INTEGRACAO_API, A.TOKEN FROM NOVRA_VEN.PARAMETROS P\n"
            "  JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_INTEGRACAO_API_MULTI_CTE\n"
            " WHERE P.ATIVAR_INTEGRACAO_MULTI_CTE = 1 AND A.TOKEN IS NOT NULL"), {});
        if (apis.result.rows.empty())
            throw Exception(QStringLiteral("no company hands its loads to the transport-management system"));
        sim = std::make_unique<TmsSimulator>(p.value(QStringLiteral("arquivo")));
        // One token serves: the demo's companies share their console row.
        sim->expectToken(apis.result.rows.front()[1].toString());
        for (const auto &a : apis.result.rows)
            banco.execute(QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = :A"),
                          {db::Param{QStringLiteral("U"), sim->serviceUrl()}, db::Param{QStringLiteral("A"), a[0]}});
        return QUrl(sim->hostUrl()).port();
    });
    if (porta <= 0)
        return 1;
    if (!simulador_demo::publicaPorta(p, porta))
        return 2;
    return app.exec();
}
