#pragma once
// A fresh demo database bound to the module, and the document manager as scripts/demo runs it:
// the demo company's account, its store beside the database seeded from it, the registry knowing
// the demo's clients, and the company's connection on its port.
#include "ManagerEdocSimulator.h"
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "edoc/U_eDoc.h"
#include "module/Library.h"
#include "net/HttpClient.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

class DemoEdocFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
        // The account of the demo company, as scripts/edoc-simulator reads it.
        const auto conta = sql("SELECT E.CNPJ, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA FROM NOVRA_NFE.PARAMETROS P "
                               "JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = 1")
                               .result.rows.at(0);
        cnpj = conta[0].toString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
        grupo = conta[1].toString();
        usuario = conta[2].toString();
        senha = conta[3].toString();
        inicia();
        semeados = sim->semeia(database.host().connection(), 1, cnpj, grupo);
        sim->semeiaCadastro(database.host().connection());
    }
    void TearDown() override
    {
        delete F_eDoc;
        F_eDoc = nullptr;
        LibExit();
    }

    db::ExecResult sql(const QString &texto) { return database.host().connection().execute(texto, {}); }
    QVariant valor(const QString &texto)
    {
        const db::ExecResult r = sql(texto);
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }

    // The service (again) on the store beside the database, the company's connection on its port.
    void inicia()
    {
        sim.reset();
        sim = std::make_unique<ManagerEdocSimulator>();
        sim->conta(cnpj, grupo, usuario, senha);
        sim->setVencimentoCertificado(QDate::currentDate().addDays(200).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 10:00:00"));
        sim->setArquivo(QDir(database.dir()).filePath(QStringLiteral("novra.db.edoc")));
        sql(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = %1 WHERE CODIGO_EMPRESA = 1").arg(sim->port()));
    }

    QString chaveDe(int idNota) { return valor(QStringLiteral("SELECT CHAVE_ACESSO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(idNota)).toString(); }

    // A request as the module sends it, with the account's Cookie line.
    QString pede(const QString &caminho, const QByteArray &formulario = QByteArray())
    {
        net::HttpClient http;
        // The service speaks plain http, as the module's manager client allows for its cookie.
        http.AllowBasicOverHttp = true;
        const QByteArray cookie = "ManagerAPIWeb=cnpj=" + cnpj.toUtf8() + "&grupo=" + grupo.toUtf8() + "&usuario=" + usuario.toUtf8()
                                + "&senha=" + senha.toUtf8() + ";";
        const QString url = sim->baseUrl() + QStringLiteral("/ManagerAPIWeb/") + caminho;
        const net::HttpHeaders h{{"Cookie", cookie}};
        return (formulario.isNull() ? http.get(url, h) : http.post(url, formulario, QStringLiteral("application/x-www-form-urlencoded"), h)).text();
    }

    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
    std::unique_ptr<ManagerEdocSimulator> sim;
    QString cnpj, grupo, usuario, senha;
    int semeados = 0;
};

