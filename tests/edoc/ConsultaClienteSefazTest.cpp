// The customer check of a load list before billing and shipping, against the registry of the
// document-manager simulator, and the supervisor's release of orders that could not be consulted.
#include "EdocFixture.h"
#include "db/DatabaseError.h"
#include "edoc/U_ConsultaClienteSefaz.h"
#include "edoc/U_SEFAZ.h"
#include "framework/U_Login_Confirmacao.h"
#include "TestDatabase.h"
#include "module/Library.h"
#include "oracle/Session.h"

namespace {

using Cadastro = ManagerEdocSimulator::Cadastro;

// Runs the check of load list `r` through its dialog, closed with "Sair"; the pane's lines come back.
QStringList rodaVerificacao(ScriptedModal &modal, TConsultaClienteSefaz *f, double r)
{
    // The lambda captures linhas and f by reference, so it has to run before this function
    // returns. The pane is copied before the click on Sair, while the dialog is still up.
    QStringList linhas;
    modal.expect([&](TForm *) {
        linhas = f->redtResultado->Lines();
        f->B_Sair->Click();
        return mrNone;
    });
    f->gerenciaConsultaClienteSefaz(r);
    // If the check finds no order it shows no dialog, the script stays queued and this fails.
    // Tests that expect no dialog therefore call gerenciaConsultaClienteSefaz directly.
    EXPECT_EQ(modal.pending(), 0);
    return linhas;
}

// Seeds one customer per outcome: 10 is enabled in the registry, 11 is suspended there, 12 is a
// natural person and passes without a query, 13 already has a block row, and 14 is unknown to the
// registry and comes out as ISENTO. Tests add orders, create a form with cria and run it with
// roda.
class Verificacao : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        host("DELETE FROM NOVRA_VEN.PEDIDO");
        // A NULL flag still means that the order's customer is checked; only category 2, with 0,
        // leaves its orders out.
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (1, 'Venda', NULL)");
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (2, 'Bonificação', 0)");
        cliente(10, "J", "10", "Açougue São Jorge");
        cliente(11, "J", "11", "Mercearia Suspensa");
        cliente(12, "F", "12", "Pedro Produtor");
        cliente(13, "J", "13", "Casa Bloqueada");
        cliente(14, "J", "14", "Cooperativa Isenta");
        // cSit keeps its default here, which reads as enabled; the "0" below is what makes
        // customer 11 suspended.
        Cadastro habilitado;
        habilitado.xNome = QStringLiteral("Açougue São Jorge Ltda");
        sim.cadastro("10", {habilitado});
        Cadastro suspenso;
        suspenso.cSit = QStringLiteral("0");
        suspenso.xNome = QStringLiteral("Mercearia Suspensa");
        sim.cadastro("11", {suspenso});
        // Dated three days back so that a test can add newer rows that override it.
        host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO) "
             "VALUES (900, SYSDATE - 3, 'Inadimplente', 'B', 13, 'FINANCEIRO')");
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down. A test that deletes it earlier must
        // set check to null or create another form, or it would be deleted twice.
        delete check;
        EdocFixture::TearDown();
    }

    void cliente(int codigo, const char *tipo, const char *cgc, const char *fantasia)
    {
        // One bind fills both name columns, decoded as UTF-8 because the names carry accents.
        host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, TIPO_PESSOA) VALUES (:c, :f, :f, :g, 'TO', :t)",
             {{"c", codigo}, {"f", QString::fromUtf8(fantasia)}, {"g", cgc}, {"t", tipo}});
    }
    void pedido(int seq, int romaneio, int cliente, int categoria = 1, const char *local = nullptr)
    {
        // Without a local the column gets NULL, an order with no shipping place, which the
        // shipping check treats differently from one that matches.
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "LOCAL_EXPEDICAO) VALUES (:p, :r, 1, :c, :k, :l)",
             {{"p", seq}, {"r", romaneio}, {"c", cliente}, {"k", categoria}, {"l", local ? QVariant(QString::fromLatin1(local)) : QVariant()}});
    }
    // With mestre set, the list hangs under that master, and the billing check of the master takes
    // its orders too.
    void romaneio(int seq, QVariant mestre = QVariant(), const char *local = nullptr)
    {
        host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, LOCAL_EXPEDICAO) VALUES (:r, :m, :l)",
             {{"r", seq}, {"m", mestre}, {"l", local ? QVariant(QString::fromLatin1(local)) : QVariant()}});
    }
    QString situacao(int pedido, const char *coluna = "SITUACAO_SEFAZ_FATURAMENTO")
    {
        // The column name goes into the SQL text because identifiers cannot be bound. A NULL
        // column comes back as an empty string, which the tests read as "never written".
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QString::fromLatin1(coluna)).arg(pedido)).toString();
    }
    int contagem(const QString &sql) { return hostScalar(sql).toInt(); }

    template <class F>
    F *cria()
    {
        // check keeps only the latest form, so a test that creates a second one has to delete the
        // first itself.
        auto *f = CreateForm<F>();
        check = f;
        return f;
    }
    QStringList roda(TConsultaClienteSefaz *f, double r) { return rodaVerificacao(*modal, f, r); }

    TConsultaClienteSefaz *check = nullptr;
};

TEST_F(Verificacao, BillingCheckOfAMixedLoadList)
{
    romaneio(100);
    pedido(1, 100, 10);
    pedido(2, 100, 11);
    pedido(3, 100, 12);
    pedido(4, 100, 13);
    pedido(5, 100, 14);
    pedido(6, 100, 11);
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    // Creating the check form also creates the global registry form, through which the customers
    // are asked.
    ASSERT_NE(F_SEFAZ, nullptr);
    const QStringList linhas = roda(f, 100);
    // The comparison is exact, including the uneven spelling: the natural person's line says NAO
    // without the tilde, the other unblocked ones NÃO.
    const QStringList esperadas = {
        "+--------+-------------------------------+-----------------+------------+",
        QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |"),
        "+--------+-------------------------------+-----------------+------------+",
        QStringLiteral("|       1|      10-Açougue São Jorge     | HABILITADO      |     NÃO    |"),
        QStringLiteral("|       2|      11-Mercearia Suspensa    | BLOQUEADO       |     SIM    |"),
        QStringLiteral("|       3|      12-Pedro Produtor        | HABILITADO      |     NAO    |"),
        QStringLiteral("|       4|      13-Casa Bloqueada        | NAO CONSULTADO  |     SIM    |"),
        QStringLiteral("|       5|      14-Cooperativa Isenta    | ISENTO          |     NÃO    |"),
        // Blocked by the first order, the customer is not asked again.
        QStringLiteral("|       6|      11-Mercearia Suspensa    | NAO CONSULTADO  |     SIM    |"),
        "+--------+-------------------------------+-----------------+------------+",
    };
    EXPECT_EQ(linhas, esperadas);
    EXPECT_EQ(f->redtResultado->LineColor(3), QColor(0, 128, 0));
    EXPECT_EQ(f->redtResultado->LineColor(4), QColor(255, 0, 0));
    EXPECT_EQ(f->redtResultado->LineColor(6), QColor(255, 0, 0));
    EXPECT_FALSE(f->redtResultado->LineBold(4));
    EXPECT_EQ(f->lblConsultandoRomaneio->Caption(), "Consultando o Romaneio... 100");
    EXPECT_TRUE(f->bloqueado);
    // One code per blocked order, in list order and joined by \r: orders 2, 4 and 6. Customer 11
    // is not merged into one entry.
    EXPECT_EQ(f->sMsg, "11\r13\r11");
    // Orders 4 and 6 read NAO CONSULTADO but were skipped because of a block; only queries that
    // failed are counted.
    EXPECT_EQ(f->qtdeNaoConsultado, 0);
    EXPECT_EQ(situacao(1), "H");
    EXPECT_EQ(situacao(2), "B");
    EXPECT_EQ(situacao(3), "H");
    // Order 4 was never asked about, so its column stays NULL, while the ISENTO of order 5 is
    // stored as H like an enabled customer.
    EXPECT_EQ(situacao(4), QString());
    EXPECT_EQ(situacao(5), "H");
    EXPECT_EQ(situacao(1, "SITUACAO_SEFAZ_EXPEDICAO"), QString());
    // Only the customers asked get an occurrence; only the one found suspended a block row.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE"), 3);
    // The answer is kept under a file name made of the customer code and the current day, here 11
    // followed by eight digits.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 11 AND TIPO_CONSULTA = 'Z' AND TIPO_OCORRENCIA = 0 "
                         "AND HISTORICO = 'Consulta Automática Sefaz' AND USUARIO = 'FATURISTA' AND ARQUIVO LIKE '%<cSit>0</cSit>%' "
                         "AND NOME_ARQUIVO = :n",
                         {{"n", "11" + QDate::currentDate().toString("ddMMyyyy") + ".xml"}})
                  .toInt(),
              1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 11 AND TIPO = 'B' "
                       "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ' AND TIPO_MOTIVO = 7 AND USUARIO = 'FATURISTA'"),
              1);
    // The seeded row of customer 13 and the new one of 11; the second order of 11 adds no further
    // row.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE"), 2);
    // The form of the registry lives as long as the dialog.
    delete check;
    check = nullptr;
    EXPECT_EQ(F_SEFAZ, nullptr);
}

TEST_F(Verificacao, NothingToCheckShowsNoDialog)
{
    // Order 1 is in the list but its category is not checked; order 2 is checked but belongs to
    // list 101. List 100 is left with nothing.
    pedido(1, 100, 11, 2);
    pedido(2, 101, 11, 1);
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    // Leftovers of an earlier run: the check must reset both fields even when it returns without
    // showing the dialog.
    f->bloqueado = true;
    f->qtdeNaoConsultado = 3;
    f->gerenciaConsultaClienteSefaz(100);  // a modal show here fails the test
    EXPECT_FALSE(f->bloqueado);
    EXPECT_EQ(f->qtdeNaoConsultado, 0);
    EXPECT_EQ(f->romaneioConsulta, 100);
    // A load list that does not exist behaves like an empty one, and neither call sends a request.
    f->gerenciaConsultaClienteSefaz(999);
    EXPECT_FALSE(f->bloqueado);
    EXPECT_EQ(sim.count(), 0);
    EXPECT_TRUE(modal->shown.isEmpty());
}

TEST_F(Verificacao, AnOlderBlockFollowedByANewerRowDoesNotBlock)
{
    // One day old against three for the block, so this row is the latest and customer 13 is free
    // again.
    host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE) VALUES (901, SYSDATE - 1, 'Pago', 'D', 13)");
    // Same moment: the highest id decides.
    host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE) VALUES (903, TRUNC(SYSDATE), 'x', 'D', 10)");
    // Inserted last but with the lower id, so insertion order cannot pass for the rule: 903 must
    // win over 902.
    host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE) VALUES (902, TRUNC(SYSDATE), 'x', 'B', 10)");
    pedido(1, 100, 13);
    pedido(2, 100, 10);
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    const QStringList linhas = roda(f, 100);
    // The pane has three header lines, one line per order and a closing rule, so n orders give n +
    // 4 lines: here 2 + 4.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_TRUE(linhas[3].endsWith(QStringLiteral("| ISENTO          |     NÃO    |")));  // asked: unknown to the registry
    EXPECT_TRUE(linhas[4].endsWith(QStringLiteral("| HABILITADO      |     NÃO    |")));
    EXPECT_FALSE(f->bloqueado);
    // Both customers were asked, which shows that neither was stopped by its old block.
    EXPECT_EQ(sim.count(), 2);
}

TEST_F(Verificacao, CustomersThatCouldNotBeConsultedAreCounted)
{
    pedido(1, 100, 10);
    pedido(2, 100, 14);
    pedido(3, 100, 12);
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
    };
    // The order matters: the last case deletes the parameters for good, and the billing run after
    // the loop relies on that. The first queues two errors because two customers, 10 and 14, are
    // asked; 12 never is.
    const Caso casos[] = {
        {"service error", [this] { sim.queueAnswer(500, "erro"); sim.queueAnswer(500, "erro"); }},
        {"time-out", [this] {
             // Answers held for 2000 against a read limit of 200. The limit is set on the current
             // registry form and disappears with it when the next case creates a new one.
             sim.delayAnswers(2000);
             F_SEFAZ->IdHTTP1.ReadTimeout = 200;
         }},
        {"no parameters", [this] { host("DELETE FROM NOVRA_NFE.PARAMETROS"); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied for each case: the occurrences so that the count of 2 is this
        // case's own, the cache so that no stored answer replaces a query that should fail.
        host("DELETE FROM NOVRA_FIN.OCORRENCIA_CLIENTE");
        host("DELETE FROM NOVRA.CACHE_CADASTRO");
        delete check;
        auto *f = cria<TF_ExpedicaoNovoConsultaClienteSefaz>();
        // Runs after cria because the time-out case changes F_SEFAZ, which exists only once the
        // check form does.
        c.prepara();
        const QStringList linhas = roda(f, 100);
        ASSERT_EQ(linhas.size(), 7);
        EXPECT_TRUE(linhas[3].endsWith(QStringLiteral("| NAO CONSULTADO  |     NÃO    |"))) << linhas[3].toStdString();
        EXPECT_TRUE(linhas[4].endsWith(QStringLiteral("| NAO CONSULTADO  |     NÃO    |"))) << linhas[4].toStdString();
        // Black, not red: a customer that could not be consulted is not treated as blocked.
        EXPECT_EQ(f->redtResultado->LineColor(3), QColor(0, 0, 0));
        EXPECT_TRUE(linhas[5].endsWith(QStringLiteral("| HABILITADO      |     NÃO    |")));
        // Customers 10 and 14. The natural person still passes, since no service is needed for it.
        EXPECT_EQ(f->qtdeNaoConsultado, 2);
        EXPECT_FALSE(f->bloqueado);
        EXPECT_EQ(situacao(1, "SITUACAO_SEFAZ_EXPEDICAO"), "N");
        EXPECT_EQ(situacao(3, "SITUACAO_SEFAZ_EXPEDICAO"), "H");
        // A failed query is recorded too, but with no file, as there is no answer to keep.
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_FIN.OCORRENCIA_CLIENTE WHERE HISTORICO LIKE 'Não foi possível efetuar a consulta%' "
                           "AND ARQUIVO IS NULL AND NOME_ARQUIVO IS NULL"),
                  2);
        // Takes the delay off again so that it does not reach the next case.
        sim.delayAnswers(0);
    }
    // The billing twin writes its own column and its own text.
    host("DELETE FROM NOVRA_FIN.OCORRENCIA_CLIENTE");
    // The parameters are still missing from the last case, and that is what makes the queries of
    // this run fail.
    delete check;
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    const QStringList linhas = roda(f, 100);
    // For this outcome billing pads with one blank after CONSULTADO and five after NÃO, where
    // shipping has two and four.
    EXPECT_TRUE(linhas[3].endsWith(QStringLiteral("| NAO CONSULTADO |     NÃO     |"))) << linhas[3].toStdString();
    EXPECT_EQ(situacao(1), "N");
    EXPECT_EQ(f->qtdeNaoConsultado, 2);
}

TEST_F(Verificacao, AFailureWhileRecordingOneCustomerGoesOnWithTheNext)
{
    pedido(1, 100, 10);
    pedido(2, 100, 12);
    // Without the table the occurrence of customer 10 cannot be written. Customer 12 is not asked,
    // needs no occurrence and so still passes.
    database.administer({QStringLiteral("DROP TABLE NOVRA_FIN.OCORRENCIA_CLIENTE")});
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    const QStringList linhas = roda(f, 100);
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[3], "***ERRO NA CONSULTA A SEFAZ***");
    EXPECT_EQ(f->redtResultado->LineColor(3), QColor(255, 0, 0));
    EXPECT_TRUE(linhas[4].endsWith("| HABILITADO      |     NAO    |"));
    EXPECT_FALSE(f->bloqueado);
    // The order that failed counts neither as blocked nor as not consulted.
    EXPECT_EQ(f->qtdeNaoConsultado, 0);
}

TEST_F(Verificacao, MasterLoadListsAndSeveralShippingPlaces)
{
    romaneio(100);
    romaneio(101, 100);
    romaneio(102, 100);
    pedido(1, 100, 10);
    pedido(2, 101, 11);
    pedido(3, 102, 12);
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    // 3 + 4 lines: the master's own order and one from each of the two lists under it.
    EXPECT_EQ(roda(f, 100).size(), 7);
    EXPECT_TRUE(f->bloqueado);
    EXPECT_EQ(f->sMsg, "11");

    // The shipping check of a load list shipped from several places takes the orders shipped here.
    host("DELETE FROM NOVRA_VEN.PEDIDO");
    // 'M' marks the list as shipped from several places. Of the orders below only 1 is taken: 2
    // has another place, 3 has none, and 4 is in list 101, which this check leaves out although
    // its master is 100.
    host("UPDATE NOVRA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'M' WHERE SEQUENCIAL_ROMANEIO = 100");
    pedido(1, 100, 10, 1, "L");
    pedido(2, 100, 11, 1, "R");
    pedido(3, 100, 12, 1, nullptr);
    pedido(4, 101, 11, 1, "L");
    delete check;
    auto *e = cria<TF_ExpedicaoNovoConsultaClienteSefaz>();
    const QStringList linhas = roda(e, 100);
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[3].startsWith("|       1|"));
    EXPECT_FALSE(e->bloqueado);
    // An order left out of the check keeps its column unwritten.
    EXPECT_EQ(situacao(2, "SITUACAO_SEFAZ_EXPEDICAO"), QString());
}

// Adds the login that releases orders not consulted. Three employees cover the cases: a supervisor
// with the right, a checker without it, and the connected user FATURISTA, who has it. entra has to
// be called before validarPedidosSemConsulta, which opens the login.
class Liberacao : public Verificacao {
protected:
    void SetUp() override
    {
        Verificacao::SetUp();
        supervisor = database.makeUser(QStringLiteral("SUPERVISOR"), QStringLiteral("Sup3r-Visor"));
        conferente = database.makeUser(QStringLiteral("CONFERENTE"), QStringLiteral("C0nf-erente"));
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (1, 'Supervisor', '%1', 1)").arg(supervisor));
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (2, 'Conferente', '%1', 0)").arg(conferente));
        host("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (3, 'Faturista', 'FATURISTA', 1)");
    }
    void entra(const QString &usuario, const QString &senhaDigitada, bool cancela = false)
    {
        // Captured by copy because entra returns before the dialog opens, when its arguments are
        // already gone.
        modal->expect([=](TForm *form) {
            auto *login = dynamic_cast<TF_Login_Confirmacao *>(form);
            EXPECT_NE(login, nullptr);
            if (!login)
                return mrCancel;
            if (cancela) {
                // The click itself closes the form, so mrNone adds no result of its own.
                login->B_Cancela->Click();
                return mrNone;
            }
            login->Usuario->SetText(usuario);
            login->Senha->SetText(senhaDigitada);
            login->B_OK->Click();
            return login->isVisible() ? mrCancel : mrNone;  // a refused login: the user gives up
        });
    }
    int liberacoes() { return contagem("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_ROMANEIO_SEFAZ"); }
    QString supervisor, conferente;  // the logins' names as the server keeps them
};

TEST_F(Liberacao, ASupervisorWhoHoldsTheRightReleasesAndIsRecorded)
{
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    // Set by hand in place of a check run; these two values are what the release row records.
    f->romaneioConsulta = 100;
    f->qtdeNaoConsultado = 2;
    entra(supervisor, "Sup3r-Visor");
    EXPECT_TRUE(f->validarPedidosSemConsulta());
    // TIPO tells the two checks apart, F for billing and E for shipping. The row keeps both who
    // released and who was connected.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_ROMANEIO_SEFAZ WHERE SEQUENCIAL_ROMANEIO = 100 AND TIPO = 'F' "
                                      "AND QTDE_NAO_CONSULTADO = 2 AND USUARIO_LIBERACAO = '%1' AND USUARIO = 'FATURISTA'").arg(supervisor)),
              1);
    EXPECT_TRUE(dialogs->shown.empty());

    auto *e = cria<TF_ExpedicaoNovoConsultaClienteSefaz>();
    e->romaneioConsulta = 100;
    entra("FATURISTA", database.password());  // the connected user, when he holds the right, logs in himself
    EXPECT_TRUE(e->validarPedidosSemConsulta());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM NOVRA_VEN.LIBERACAO_ROMANEIO_SEFAZ WHERE TIPO = 'E' AND USUARIO_LIBERACAO = 'FATURISTA'"), 1);
    // Two dialogs at once: each gives back the registry form it found, if it still exists.
    delete f;
    delete e;
    // check still points to e, deleted just above, and TearDown would delete it again.
    check = nullptr;
    EXPECT_EQ(F_SEFAZ, nullptr);
}

TEST_F(Liberacao, NoReleaseWithoutTheRightOrWithoutARealLogin)
{
    auto *f = cria<TF_FaturamentoConsultaClienteSefaz>();
    // A real login of someone without the right: warned, and the caller's action stops.
    entra(conferente, "C0nf-erente");
    // validarPedidosSemConsulta has three outcomes: true after a release, false when nobody logged
    // in, and EAbort when the login was good but the right is missing.
    EXPECT_THROW(f->validarPedidosSemConsulta(), EAbort);
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(textos()[0], QStringLiteral("Usuário sem permissão para Liberar Romaneio"));
    // 0xF0 keeps only the icon bits of the message-box flags, so the buttons do not affect the
    // comparison.
    EXPECT_EQ(dialogs->shown[0].flags & 0xF0, MB_ICONWARNING);

    // The supervisor's name with a wrong password is no release.
    entra(supervisor, "sup3r-visor");
    // The typed password differs from the real one only in upper and lower case, so this also
    // shows that case counts.
    EXPECT_FALSE(f->validarPedidosSemConsulta());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Senha e usuário não combinam !"));

    // Cancelling the login: no release, even for a user who holds the right.
    entra(QString(), QString(), true);
    EXPECT_FALSE(f->validarPedidosSemConsulta());

    // The connected user's right alone does not release: he must log in as well.
    host(QStringLiteral("UPDATE NOVRA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE USERNAME = '%1'").arg(supervisor));
    // FATURISTA still holds the right, yet the release is refused: the right of the person who
    // logs in decides.
    entra(supervisor, "Sup3r-Visor");
    EXPECT_THROW(f->validarPedidosSemConsulta(), EAbort);
    // None of the four attempts may leave a row behind.
    EXPECT_EQ(liberacoes(), 0);
}

// The demo's load lists: the registry's cached answer, a customer blocked yesterday and a
// service that refuses the demo's credentials.
class VerificacaoDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
        // Sends the demo's queries to the simulator's port. The forms are created after this, in
        // the test itself.
        database.host().connection().execute(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = %1").arg(sim.port()), {});
    }
    void TearDown() override
    {
        // The form is deleted while the library is still up; a null f, when the test never got to
        // create it, does no harm.
        delete f;
        LibExit();
    }
    QStringList roda(double romaneio) { return rodaVerificacao(*modal, f, romaneio); }

    // Members are destroyed in reverse order, so the database outlasts the simulator and the
    // scripted dialogs declared after it.
    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
    ManagerEdocSimulator sim;
    TF_FaturamentoConsultaClienteSefaz *f = nullptr;
};

TEST_F(VerificacaoDemo, DemoLoadLists)
{
    f = CreateForm<TF_FaturamentoConsultaClienteSefaz>();
    QStringList linhas = roda(7002);
    ASSERT_EQ(linhas.size(), 6);
    // Customer 1002 goes to the service and is refused, which gives the billing padding of a
    // failed query, not that of an order skipped for a block.
    EXPECT_EQ(linhas[3], QStringLiteral("|    8002|    1002-Central               | NAO CONSULTADO |     NÃO     |"));
    EXPECT_EQ(linhas[4], QStringLiteral("|    8003|    1001-Açougue São Jorge     | HABILITADO      |     NÃO    |"));
    EXPECT_EQ(sim.count(), 1);  // the cache answered for 1001
    EXPECT_EQ(f->qtdeNaoConsultado, 1);
    EXPECT_FALSE(f->bloqueado);
    // Pantanal, blocked yesterday, was released this morning: asked again, not blocked.
    linhas = roda(7004);
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[3].contains(QStringLiteral("1003-Pantanal"))) << linhas[3].toStdString();
    EXPECT_FALSE(linhas[3].contains(QStringLiteral("SIM"))) << linhas[3].toStdString();
    EXPECT_FALSE(f->bloqueado);
    // The count starts again with each run: the 1 of list 7002 is not carried over, or this would
    // be 2.
    EXPECT_EQ(f->qtdeNaoConsultado, 1);
}

}  // namespace
