/*
 * Gives each test a running PlugBoletoSimulator and points the plugboleto settings at it, so the
 * client's requests land in an object the test can inspect. The identifiers given to the simulator
 * also go into the settings, and a test provokes a refusal by changing just one side. Rows from
 * titulos feed the registration; registrados and idDe then read back the ids it stored, and the
 * rows of registrados feed printing and storing. Messages to the user are read through textos.
 */
#pragma once
// The slip fixture with its account registering through the slip-registration service: the
// simulator on loopback, the client's settings with random values, nosso números on the titles.
#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_PlugBoleto.h"
#include "GeracaoFixture.h"
#include "PlugBoletoSimulator.h"

#include <QRandomGenerator>

class PlugBoleto : public GeracaoBoleto {
protected:
    // Draws one digit at a time, so the result has exactly n characters even when it begins with
    // zeros; base 16 also yields the letters a to f.
    static QString digitos(int n, int base = 10)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QString::number(QRandomGenerator::global()->bounded(base), base);
        return s;
    }

    void SetUp() override
    {
        GeracaoBoleto::SetUp();
        cnpjSh = digitos(14);
        tokenSh = digitos(32, 16);
        cnpjCedente = digitos(14);
        sim = std::make_unique<PlugBoletoSimulator>(cnpjSh, tokenSh, cnpjCedente);
        sys::setSetting("plugboleto/endereco", sim->url());
        sys::setSetting("integracao/basic_sem_tls", "PlugBoleto");  // the simulator is plain http
        sys::setSetting("plugboleto/endereco_impressao", sim->url() + QStringLiteral("/"));
        sys::setSetting("plugboleto/cnpj_sh", cnpjSh);
        sys::setSetting("plugboleto/token_sh", tokenSh);
        sys::setSetting("plugboleto/cnpj_cedente", cnpjCedente);
        // In seconds; the time-out test lowers it to 1.
        sys::setSetting("plugboleto/espera_pdf", 5);
        host("UPDATE NOVRA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
        // Title 501 gets 1000 + 501 - 500 = 1001, the number the tests look for in messages and
        // requests.
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 10, NUMERO_TITULO_BANCO = TO_CHAR(1000 + SEQUENCIAL_TITULO_RECEBER - 500)");
        // The trailing slash matters: tests append file names to pasta directly.
        pasta = DiretorioTemporario() + QStringLiteral("plug_%1/").arg(digitos(8));
        QDir().mkpath(pasta);
    }
    void TearDown() override
    {
        QDir(pasta).removeRecursively();
        sim.reset();
        GeracaoBoleto::TearDown();
    }

    // The titles of key 10 with every slip column, as the document workspace hands them over.
    std::unique_ptr<TQuery> titulos(std::initializer_list<int> seqs)
    {
        for (int s : seqs)
            chave(10, s);
        auto q = NovaConsulta(SqlImpressaoBoletoLaser());
        AtivaBlocosSQL(q.get(), {QStringLiteral("CRITERIO-00")}, true);
        // A fixed order lets a test pair the n-th registered slip with the n-th title.
        q->SQL.Add(QStringLiteral(" ORDER BY x.sequencial_titulo_receber "));
        q->ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
        q->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDate(QDate::currentDate());
        q->Open();
        return q;
    }
    // Comes back with its parameters set but not opened, unlike titulos.
    std::unique_ptr<TQuery> observacao(int conta = 10, int banco = 341)
    {
        auto q = NovaConsulta(SqlObservacaoBancoPlugBoleto());
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetAsInteger(conta);
        q->ParamByName(QStringLiteral("BANCO"))->SetAsInteger(banco);
        return q;
    }
    // Titles with their integration ids, as the slip routines read them.
    std::unique_ptr<TQuery> registrados(const char *condicao = "1 = 1")
    {
        // Also returned closed; the caller opens it where rows are needed. The condition goes into
        // the SQL text as it stands.
        return NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO FROM NOVRA_FIN.TITULO_RECEBER WHERE %1 "
                                           "ORDER BY SEQUENCIAL_TITULO_RECEBER")
                                .arg(QLatin1String(condicao)));
    }
    // A title without an id reads as an empty string, which the tests take as not registered.
    QString idDe(int seq)
    {
        return hostScalar(QString("SELECT ID_INTEGRACAO_PLUGBOLETO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(seq)).toString();
    }
    QStringList textos()
    {
        QStringList t;
        for (const auto &d : dialogs->shown)
            t << d.text;
        return t;
    }

    QString cnpjSh, tokenSh, cnpjCedente, pasta;
    std::unique_ptr<PlugBoletoSimulator> sim;
};
