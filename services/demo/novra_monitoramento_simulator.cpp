// The trip-monitoring provider for the demo: the Pathfind simulator on loopback with the account of
// each company that hands its trips to Pathfind, until it is ended (SIGTERM).
//   novra_monitoramento_simulator --configuracoes FILE --porta-arquivo PORTFILE [--arquivo STORE]
// The database is the one of the host's settings file FILE, reached as the host reaches it. The
// account (domain, user, uuid) is the integration console's, so no secret travels on a command
// line. The routes it holds as released are kept in STORE across restarts; a store made now is
// seeded with the routes of the load lists the database says were released. Once it listens, the
// console's address is pointed at it, and then the port is written to PORTFILE.
#include "HostSession.h"
#include "MonitoramentoSimulator.h"
#include "Server.h"
#include "db/DatabaseError.h"
#include "sys/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("configuracoes"), QStringLiteral("the host's settings file (its database)"), QStringLiteral("arquivo")},
                  {QStringLiteral("porta-arquivo"), QStringLiteral("file that receives the port"), QStringLiteral("arquivo")},
                  {QStringLiteral("arquivo"), QStringLiteral("the store of released routes"), QStringLiteral("arquivo")}});
    p.process(app);
    if (p.value(QStringLiteral("configuracoes")).isEmpty() || p.value(QStringLiteral("porta-arquivo")).isEmpty()) {
        std::fprintf(stderr, "novra_monitoramento_simulator: --configuracoes and --porta-arquivo are required\n");
        return 2;
    }
    sys::setSettingsFile(QFileInfo(p.value(QStringLiteral("configuracoes"))).absoluteFilePath());
    MonitoramentoSimulator sim(MonitoramentoSimulator::Provedor::Pathfind);
    try {
        auto host = std::make_unique<HostSession>(HostConfig::fromSettings());
        db::Connection &banco = host->database().connection();
        const db::ExecResult contas = banco.execute(QStringLiteral(
            "SELECT DISTINCT A.ID_INTEGRACAO_API, TRIM(A.DOMINIO), A.USUARIO, A.SENHA FROM NOVRA_VEN.PARAMETROS P\n"
            "  JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_API_CARGA_PATHFIND\n"
            " WHERE P.LAYOUT_INTEGRACAO = 'P' AND P.UTILIZA_MONITORAMENTO_VIAGEM = 1"), {});
        if (contas.result.rows.empty()) {
            std::fprintf(stderr, "novra_monitoramento_simulator: no company hands its trips to Pathfind\n");
            return 1;
        }
        // One account serves: the demo's companies share their console row.
        const auto &conta = contas.result.rows.front();
        sim.conta(conta[1].toString(), conta[2].toString(), conta[3].toString());
        const QString store = p.value(QStringLiteral("arquivo"));
        const bool novo = store.isEmpty() || !QFile::exists(store);
        if (!store.isEmpty())
            sim.setArquivo(store);
        if (novo) {
            const db::ExecResult rotas = banco.execute(QStringLiteral(
                "SELECT DISTINCT PE.ROTA_MONITORAMENTO_ID FROM NOVRA_VEN.ROMANEIO R\n"
                "  JOIN NOVRA_VEN.PEDIDO PE ON PE.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
                "  JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
                " WHERE P.LAYOUT_INTEGRACAO = 'P' AND R.STATUS_MONITORAMENTO = '3' AND PE.ROTA_MONITORAMENTO_ID IS NOT NULL"), {});
            for (const auto &r : rotas.result.rows)
                sim.liberaRota(r[0].toString());
        }
        for (const auto &c : contas.result.rows)
            banco.execute(QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = :A"),
                          {db::Param{QStringLiteral("U"), sim.url()}, db::Param{QStringLiteral("A"), c[0]}});
        if (banco.inTransaction())
            banco.commit();
    } catch (const Exception &e) {
        std::fprintf(stderr, "novra_monitoramento_simulator: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "novra_monitoramento_simulator: %s\n", e.what());
        return 1;
    }
    QFile f(p.value(QStringLiteral("porta-arquivo")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    f.write(QByteArray::number(sim.port()) + '\n');
    f.close();
    return app.exec();
}
