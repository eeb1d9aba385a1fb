// The trip-monitoring providers for the demo: the Pathfind, Trafegus and Ravex simulators on loopback with
// the accounts of the companies that hand their trips to them, until it is ended (SIGTERM).
//   novra_monitoramento_simulator --configuracoes FILE --porta-arquivo PORTFILE [--arquivo STORE]
// The database is the one of the host's settings file FILE, reached as the host reaches it. The
// account (domain, user, uuid) is the integration console's, so no secret travels on a command
// line. The routes it knows, confirms and holds as released are kept in STORE across restarts; a
// store made now is seeded with the routes of those companies' orders, the ones of the load lists
// the database says were released as released. Trafegus keeps its
// records and trips in STORE.trafegus, seeded with the vehicles and people the database says it
// knows, and expects the application identifier of the settings. Ravex keeps its billed trips in
// STORE.ravex and accepts the installation's Ravex account of the settings. Once they listen, the
// console's addresses are pointed at them, and then Pathfind's port (else Trafegus's, else Ravex's)
// is written to PORTFILE.
#include "SimuladorDemo.h"
#include "MonitoramentoSimulator.h"
#include "Server.h"
#include "sys/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>


int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QCommandLineParser p;
    if (!simulador_demo::leOpcoes(app, p, "novra_monitoramento_simulator", QStringLiteral("the store of released routes")))
        return 2;
    MonitoramentoSimulator sim(MonitoramentoSimulator::Provedor::Pathfind);
    MonitoramentoSimulator trafegus(MonitoramentoSimulator::Provedor::Trafegus);
    MonitoramentoSimulator ravex(MonitoramentoSimulator::Provedor::Ravex);
    const int portaFinal = simulador_demo::preparaNoBanco("novra_monitoramento_simulator", [&](db::Connection &banco) {
        int porta = 0;
        const db::ExecResult contas = banco.execute(QStringLiteral(
            "SELECT DISTINCT A.ID_INTEGRACAO_API, TRIM(A.DOMINIO), A.USUARIO, A.SENHA FROM NOVRA_VEN.PARAMETROS P\n"
            "  JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_API_CARGA_PATHFIND\n"
            " WHERE P.LAYOUT_INTEGRACAO = 'P' AND P.UTILIZA_MONITORAMENTO_VIAGEM = 1"), {});
        const db::ExecResult contasTrafegus = banco.execute(QStringLiteral(
            "SELECT DISTINCT A.ID_INTEGRACAO_API, A.USUARIO, A.SENHA FROM NOVRA_VEN.PARAMETROS P\n"
            "  JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_API_CARGA_TRAFEGUS\n"
            " WHERE P.LAYOUT_INTEGRACAO = 'T' AND P.UTILIZA_MONITORAMENTO_VIAGEM = 1"), {});
        const db::ExecResult contasRavex = banco.execute(QStringLiteral(
            "SELECT DISTINCT A.ID_INTEGRACAO_API FROM NOVRA_VEN.PARAMETROS P\n"
            "  JOIN NOVRA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_API_RAVEX\n"
            " WHERE P.LAYOUT_INTEGRACAO = 'X' AND P.UTILIZA_MONITORAMENTO_VIAGEM = 1"), {});
        if (contas.result.rows.empty() && contasTrafegus.result.rows.empty() && contasRavex.result.rows.empty())
            throw Exception(QStringLiteral("no company hands its trips to Pathfind, Trafegus or Ravex"));
        const QString store = p.value(QStringLiteral("arquivo"));
        if (!contasRavex.result.rows.empty()) {
            ravex.conta(QString(), sys::setting(QStringLiteral("monitoramento/ravex_usuario")).toString(),
                        sys::setting(QStringLiteral("monitoramento/ravex_senha")).toString());
            if (!store.isEmpty())
                ravex.setArquivo(store + QStringLiteral(".ravex"));
            for (const auto &c : contasRavex.result.rows)
                banco.execute(QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = :A"),
                              {db::Param{QStringLiteral("U"), ravex.url()}, db::Param{QStringLiteral("A"), c[0]}});
            porta = ravex.port();
        }
        if (!contasTrafegus.result.rows.empty()) {
            const auto &conta = contasTrafegus.result.rows.front();
            trafegus.conta(QString(), conta[1].toString(), conta[2].toString());
            trafegus.aplicacao(sys::setting(QStringLiteral("monitoramento/trafegus_aplicacao")).toString().trimmed());
            const QString arquivo = store.isEmpty() ? QString() : store + QStringLiteral(".trafegus");
            const bool novo = arquivo.isEmpty() || !QFile::exists(arquivo);
            if (!arquivo.isEmpty())
                trafegus.setArquivo(arquivo);
            if (novo) {
                using C = MonitoramentoSimulator::Cadastro;
                for (const auto &r : banco.execute(QStringLiteral("SELECT NUMERO_PLACA, ID_INTEGRACAO_TRAFEGUS FROM NOVRA_FRO.EQUIPAMENTO\n"
                                                                  " WHERE ID_INTEGRACAO_TRAFEGUS IS NOT NULL AND NUMERO_PLACA IS NOT NULL"), {})
                                        .result.rows)
                    trafegus.cadastra(C::Veiculo, r[0].toString(), r[1].toString());
                for (const auto &r : banco.execute(QStringLiteral("SELECT DISTINCT E.CNPJ_CPF, F.ID_MOTORISTA_TRAFEGUS FROM NOVRA_RH.FUNCIONARIO F\n"
                                                                  "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                                                                  " WHERE F.ID_MOTORISTA_TRAFEGUS IS NOT NULL AND E.CNPJ_CPF IS NOT NULL"), {})
                                        .result.rows)
                    trafegus.cadastra(C::Motorista, r[0].toString(), r[1].toString());
            }
            for (const auto &c : contasTrafegus.result.rows)
                banco.execute(QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = :A"),
                              {db::Param{QStringLiteral("U"), trafegus.url()}, db::Param{QStringLiteral("A"), c[0]}});
            porta = trafegus.port();
        }
        if (!contas.result.rows.empty()) {
            // One account serves: the demo's companies share their console row.
            const auto &conta = contas.result.rows.front();
            sim.conta(conta[1].toString(), conta[2].toString(), conta[3].toString());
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
                // Every route of those companies' orders is one Pathfind knows.
                const db::ExecResult conhecidas = banco.execute(QStringLiteral(
                    "SELECT DISTINCT PE.ROTA_MONITORAMENTO_ID FROM NOVRA_VEN.PEDIDO PE\n"
                    "  JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = PE.CODIGO_EMPRESA\n"
                    " WHERE P.LAYOUT_INTEGRACAO = 'P' AND PE.ROTA_MONITORAMENTO_ID IS NOT NULL"), {});
                for (const auto &r : conhecidas.result.rows)
                    sim.conheceRota(r[0].toString());
            }
            for (const auto &c : contas.result.rows)
                banco.execute(QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = :A"),
                              {db::Param{QStringLiteral("U"), sim.url()}, db::Param{QStringLiteral("A"), c[0]}});
            porta = sim.port();
        }
        return porta;
    });
    if (portaFinal == 0)
        return 1;
    if (!simulador_demo::publicaPorta(p, portaFinal))
        return 2;
    return app.exec();
}
