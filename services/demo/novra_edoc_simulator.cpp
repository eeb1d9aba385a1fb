// The document manager for the demo: the simulator on loopback with one company's account, until
// it is ended (SIGTERM).
//   novra_edoc_simulator --configuracoes FILE --porta-arquivo PORTFILE [--arquivo STORE] [--empresa N]
// The database is the one of the host's settings file FILE, reached as the host reaches it (its
// login and application role, on the embedded file or a PostgreSQL server). The account (CNPJ,
// group, user, password) is company N's as the database holds it, so no secret travels on a
// command line. The taxpayer registry knows the database's clients; the documents are kept in
// STORE across restarts, a store made now seeded with the documents the database says were sent.
// Once it listens, the company's connection is pointed at its port, and then the port is written
// to PORTFILE (whoever waits on that file finds the database ready too). The XML store of the
// same documents listens beside it, its address written to the settings file (xmlstore/endpoint).
#include "SimuladorDemo.h"
#include "ManagerEdocSimulator.h"
#include "XmlStoreSoapSimulator.h"
#include "Server.h"
#include "sys/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRegularExpression>


int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The server routines answer the session's calls, as they do for the host.
    volatile auto servidor = &server::schemaScripts;
    (void)servidor;
    QCommandLineParser p;
    if (!simulador_demo::leOpcoes(app, p, "novra_edoc_simulator", QStringLiteral("the store of documents"),
                                  {{QStringLiteral("empresa"), QStringLiteral("company of the account"), QStringLiteral("empresa"), QStringLiteral("1")}}))
        return 2;
    const double empresa = p.value(QStringLiteral("empresa")).toDouble();
    ManagerEdocSimulator sim;
    XmlStoreSoapSimulator xml(sim);
    const int porta = simulador_demo::preparaNoBanco("novra_edoc_simulator", [&](db::Connection &banco) {
        const db::ExecResult conta = banco.execute(
            QStringLiteral("SELECT E.CNPJ, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA FROM NOVRA_NFE.PARAMETROS P\n"
                           "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = :E"),
            {db::Param{QStringLiteral("E"), empresa}});
        if (conta.result.rows.empty())
            throw Exception(QStringLiteral("company %1 has no document manager account").arg(p.value(QStringLiteral("empresa"))));
        const auto &linha = conta.result.rows.front();
        const QString cnpj = linha[0].toString().remove(QRegularExpression(QStringLiteral("[./-]")));
        const QString grupo = linha[1].toString();
        if (cnpj.isEmpty() || linha[3].toString().isEmpty())
            throw Exception(QStringLiteral("company %1 has no CNPJ or no document manager password").arg(p.value(QStringLiteral("empresa"))));
        sim.conta(cnpj, grupo, linha[2].toString(), linha[3].toString());
        sim.setVencimentoCertificado(QDate::currentDate().addDays(365).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59"));
        sim.semeiaCadastro(banco);
        const QString store = p.value(QStringLiteral("arquivo"));
        if (!store.isEmpty()) {
            const bool novo = !QFile::exists(store);
            sim.setArquivo(store);
            if (novo) {
                sim.semeia(banco, empresa, cnpj, grupo);
                sim.semeiaRecebidos(banco, empresa, cnpj, grupo);
            }
        }
        banco.execute(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = :P,\n"
                                     "       XML_PORTA = CASE WHEN XML_HOST IS NULL THEN XML_PORTA ELSE :P END WHERE CODIGO_EMPRESA = :E"),
                      {db::Param{QStringLiteral("P"), sim.port()}, db::Param{QStringLiteral("E"), empresa}});
        // The XML store answers from the same documents; the host finds it by its setting.
        sys::setSetting(QStringLiteral("xmlstore/endpoint"), xml.baseUrl());
        return sim.port();
    });
    if (porta == 0)
        return 1;
    if (!simulador_demo::publicaPorta(p, porta))
        return 2;
    return app.exec();
}
