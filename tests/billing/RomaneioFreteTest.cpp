// The freight of a load list: the server's automatic and manual calculation, "Calcular Frete",
// closing and reopening with the right or a confirming user, the confirmed change and the ICMS
// retained on the freight.
#include "RomaneioFixture.h"
#include "billing/U_Romaneio_FreteAlteracao.h"
#include "billing/U_Romaneio_IcmsFrete.h"
#include "billing/U_Romaneio_SQL.h"
#include "framework/U_Login_Confirmacao.h"
#include "oracle/Session.h"

namespace {

// Adds a complete freight price to the load list: carrier 5 leads to calculation 1, that to
// destination table 1, and that to sector 3, fleet type 1 and a distance band of 0 to 100 km.
// Tests change one link of this chain to reach another kind of price or a refusal.
class RomaneioFrete : public RomaneioFixture {
protected:
    QString gerente, conferente;  // the logins of the users with and without the right
    void SetUp() override
    {
        // Goes first, as the UPDATEs below have no WHERE and act on the vehicles, sector and load
        // list it inserts.
        RomaneioFixture::SetUp();
        // The starting price is 2.50 per kilo ('P') with a toll of 30 that may be changed, for a
        // sector 40 km away. The load list gets vehicle 70, sector 3 and modality 0 in place of
        // the 1 given by the base fixture. FATURISTA, the user recorded when the tests close a
        // freight, starts with the closing right.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (1, 'Truck', 14000)",
                 "UPDATE NOVRA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 1",
                 "UPDATE NOVRA_VEN.SETOR_ENTREGA SET DISTANCIA_KM = 40",
                 "INSERT INTO NOVRA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO) VALUES (1, 'Norte')",
                 "INSERT INTO NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (1, 1, 3, 'P')",
                 "INSERT INTO NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, VALOR, PESO_MAXIMO) VALUES (1, 1, 1, 2.5, 0)",
                 "INSERT INTO NOVRA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KM_INICIAL, FAIXA_KM_FINAL, FATOR, TIPO, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) VALUES (1, 1, 0, 100, 0, NULL, 0, 0)",
                 "INSERT INTO NOVRA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, ID_PRECO_FRETE_DESTINO, UTILIZA_DESPESAS_PEDAGIO, VALOR_PEDAGIO, PERMITE_ALTERAR_PEDAGIO) VALUES (1, 1, 1, 30, 1)",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, ID_CALCULO_FRETE) VALUES (1, 5, 1, 1)",
                 "UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_VEICULO = 70, ID_SETOR_ENTREGA = 3, CODIGO_MODALIDADE_FRETE = 0",
                 "UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1, CALCULA_FRETE_AUTOMATICO = 1",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) VALUES (90, 'Faturista', 'FATURISTA', 1)",
             })
            host(QString::fromUtf8(sql));
        // The returned logins are kept and also written to FUNCIONARIO.USERNAME below, so the name
        // typed in the login form matches the row that holds the right.
        gerente = database.makeUser(QStringLiteral("GERENTE"), QStringLiteral("Ger3nte-Frete"));
        conferente = database.makeUser(QStringLiteral("CONFERENTE"), QStringLiteral("C0nf-erente"));
        const QString funcionario = QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
                                                   "VALUES (:ID, :NOME, :USUARIO, :PERMITE)");
        // The values are bound because the login is known only at run time. The two rows differ in
        // PERMITE, 1 for the manager and 0 for the checker.
        host(funcionario, {{"ID", 91}, {"NOME", "Gerente"}, {"USUARIO", gerente}, {"PERMITE", 1}});
        host(funcionario, {{"ID", 92}, {"NOME", "Conferente"}, {"USUARIO", conferente}, {"PERMITE", 0}});
        // Gross weights: order 11 is 10 kg plus ten boxes of 0.5 kg, order 12 is 5 kg.
    }
    double pedido(int seq, const char *coluna = "VALOR_FRETE_PAGAR")
    {
        return banco(QStringLiteral("SELECT %1 FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QLatin1String(coluna)).arg(seq)).toDouble();
    }
    // Returns the QVariant unconverted so that callers can test for NULL, which is how an open
    // freight is recognised in DATA_FECHAMENTO_FRETE.
    QVariant romaneioBanco(const char *coluna)
    {
        return banco(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").arg(QLatin1String(coluna)));
    }
    // Queues the answer to the next modal form, so call it before the click that asks for the
    // login. The handler runs after this method has returned, which is why it captures the user
    // and password by value.
    void entra(const QString &usuario, const QString &senha)
    {
        modal->expect([=](TForm *form) {
            auto *login = dynamic_cast<TF_Login_Confirmacao *>(form);
            EXPECT_NE(login, nullptr);
            if (!login)
                return mrCancel;
            login->Usuario->SetText(usuario);
            login->Senha->SetText(senha);
            login->B_OK->Click();
            // Whether the form is still visible after the click is what tells a refused login from
            // an accepted one.
            return login->isVisible() ? mrCancel : mrNone;  // refused: the user gives up
        });
    }
    // True only when the action ends in EAbort; other exceptions go on to the test and fail it.
    bool aborta(const std::function<void()> &acao)
    {
        try {
            acao();
        } catch (const EAbort &) {
            return true;
        }
        return false;
    }
};

// Calls the two database procedures directly, without the form. The orders weigh 15 kg and 5 kg
// gross, so a shared amount splits three to one between them.
TEST_F(RomaneioFrete, TheServerComputesBothModesFromTheTablesAndWeights)
{
    // `preparo` may hold several statements. They are split at "; ", so that sequence must not
    // occur inside a statement.
    struct Caso {
        const char *nome;
        const char *preparo;
        const char *rotina;
        double pedido11, pedido12, total;
    };
    // Closed value: 100 splits into 75 and 25. Per km: 1 x 40 x 2 = 80. Bonus: 90 + 0.5 x (40 -
    // 10) = 105, of which three quarters are 78.75. Manual below capacity: 14000 x 0.01 = 140,
    // giving 105 and 35. Above capacity, 20 kg against 10: 15 x 3 = 45 and 5 x 3 + 1.5 = 16.5.
    // With order 12 outside the apportionment, order 11 bears the whole 140.
    const std::vector<Caso> casos = {
        // 2.50 per kg over 20 kg plus a toll of 30, shared 15:5.
        {"per kg", "UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 2.5, VALOR_PEDAGIO = 30", "CALCULAR_FRETE_AUTOMATICO", 60, 20, 80},
        {"closed value", "UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'F'; UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 100",
         "CALCULAR_FRETE_AUTOMATICO", 75, 25, 100},
        // 1.00 per km over 40 km, factor 2 by the fleet's capacity.
        {"per km", "UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'M'; UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FATOR = 2, TIPO = 'C'; "
                   "UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 1",
         "CALCULAR_FRETE_AUTOMATICO", 60, 20, 80},
        // 90 closed plus 0.5 per km beyond the band's start at 10 km.
        {"bonus", "UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'FB'; UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 90; "
                  "UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FAIXA_KM_INICIAL = 10, VALOR_BONUS_KM = 0.5",
         "CALCULAR_FRETE_AUTOMATICO", 78.75, 26.25, 105},
        // Manual, below the truck's 14 t: a full truck at 0.01 per kg shared by weight.
        {"manual below capacity", "UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.01", "CALCULAR_FRETE_MANUAL", 105, 35, 140},
        // Manual above capacity: each order pays its own weight, plus its extra expense.
        {"manual above capacity", "UPDATE NOVRA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = 10; UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 3; "
                                  "UPDATE NOVRA_VEN.PEDIDO SET DESPESA_ADICIONAL = 1.5 WHERE SEQUENCIAL_PEDIDO = 12",
         "CALCULAR_FRETE_MANUAL", 45, 16.5, 61.5},
        {"manual outside apportionment", "UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.01; UPDATE NOVRA_VEN.PEDIDO SET RATEIO_FRETE = 0 WHERE SEQUENCIAL_PEDIDO = 12",
         "CALCULAR_FRETE_MANUAL", 140, 0, 140},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString &sql : QString::fromLatin1(c.preparo).split(QLatin1String("; ")))
            host(sql);
        // The cases share one database, so the procedure sees whatever the earlier ones left.
        // VALOR_FRETE_TABELA is not reset: it still stands at 1 in the bonus case, whose 90
        // therefore comes from the fleet price.
        host(QStringLiteral("BEGIN NOVRA_VEN.PKG_ROMANEIO.%1(1); END;").arg(QLatin1String(c.rotina)));
        EXPECT_DOUBLE_EQ(pedido(11), c.pedido11);
        EXPECT_DOUBLE_EQ(pedido(12), c.pedido12);
        EXPECT_DOUBLE_EQ(romaneioBanco("VALOR_FRETE").toDouble(), c.total);
        // back to the fixture's set-up
        host("UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'P'");
        host("UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 2.5");
        host("UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FATOR = 0, TIPO = NULL, FAIXA_KM_INICIAL = 0, VALOR_BONUS_KM = 0");
        host("UPDATE NOVRA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = 14000 WHERE CODIGO_EQUIPAMENTO = 70");
        // NULL in RATEIO_FRETE counts as taking part, as the manual case below capacity shows by
        // giving order 12 its 35; only the explicit 0 leaves an order out.
        host("UPDATE NOVRA_VEN.PEDIDO SET DESPESA_ADICIONAL = NULL, RATEIO_FRETE = NULL");
        // Only the per-kilo case has a toll. Left in place, the 30 would turn the next total of
        // 100 into 130.
        host("UPDATE NOVRA_VEN.ROMANEIO SET VALOR_PEDAGIO = NULL");
    }
}

// Each refusal is provoked alone: first a distance that no band covers, then a freight that is
// already closed.
TEST_F(RomaneioFrete, TheServerRefusesWithoutATableAndAClosedFreight)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 2.5");
    host("UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FAIXA_KM_FINAL = 30");  // 40 km lies outside
    EXPECT_THROW(host("BEGIN NOVRA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(1); END;"), std::exception);
    // The band is mended before the freight is closed, so that the second exception cannot come
    // from the distance.
    host("UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FAIXA_KM_FINAL = 100");
    host("UPDATE NOVRA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = SYSDATE");
    EXPECT_THROW(host("BEGIN NOVRA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(1); END;"), std::exception);
    // Neither refused call may leave a total behind; NULL is expected here, not 0.
    EXPECT_EQ(romaneioBanco("VALOR_FRETE"), QVariant());
}

// Follows the automatic mode through the form: prices arrive when it is shown, the button runs the
// calculation, and the shares are in the database while the form is still open.
TEST_F(RomaneioFrete, CalcularFreteTakesTheTablesValuesAndStoresTheShares)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->TBS_frete->TabVisible());
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE_TABELA")->AsFloat(), 2.5);  // from the table at show
        EXPECT_DOUBLE_EQ(campo("VALOR_PEDAGIO")->AsFloat(), 30);
        // The calculation row sets PERMITE_ALTERAR_PEDAGIO to 1 and gives no such permission for
        // the insurance, so the two flags differ.
        EXPECT_TRUE(d->vPermiteAlterarPedagio);
        EXPECT_FALSE(d->vPermiteAlterarSeguro);
        EXPECT_EQ(d->lblValorFrete->Caption(), QStringLiteral("Valor Frete (Kg)"));
        dialogs->expect(IDYES);
        d->b_CalcularFrete->Click();
        // Two dialogs for one queued answer: the question takes the IDYES, and the closing message
        // needs none.
        ASSERT_EQ(dialogs->shown.size(), 2u);
        EXPECT_EQ(dialogs->shown[1].text, QStringLiteral("Frete Calculado !"));
        // 20 kg x 2.50 + 30 of toll = 80, of which order 11 with 15 of the 20 kg bears 60.
        EXPECT_DOUBLE_EQ(pedido(11), 60);
        EXPECT_DOUBLE_EQ(pedido(12), 20);
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE")->AsFloat(), 80);
        EXPECT_EQ(d->Q_FretePedidoAutomatico->RecordCount(), 2);
    });
}

// Another vehicle in "Detalhes Romaneio" prices the freight again: the freight price of its
// fleet type and the unloading by its capacity, as the freight screen shows them.
TEST_F(RomaneioFrete, ANewVehicleRefreshesTheFreightScreenValues)
{
    // Fleet type 2 gets its own price of 3.75 under the same destination item, so only the vehicle
    // decides which of the two prices applies.
    for (const char *sql : {
             "INSERT INTO NOVRA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (2, 'Toco', 6000)",
             "UPDATE NOVRA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 2, CAPACIDADE_CARGA = 6000 WHERE CODIGO_EQUIPAMENTO = 72",
             "INSERT INTO NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM, TIPO_FROTA, VALOR, PESO_MAXIMO) "
             "VALUES (2, 1, 2, 3.75, 0)",
         })
        host(QString::fromUtf8(sql));
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        ASSERT_DOUBLE_EQ(campo("VALOR_FRETE_TABELA")->AsFloat(), 2.5);  // the truck's, at show
        // A field accepts a value only while its dataset is in edit or insert state, and the form
        // may already have put it there.
        if (!EmEdicao(f->Q_Romaneio))
            f->Q_Romaneio->Edit();
        // The field and the edit's text get the same code, then the exit handler is called by
        // hand, as if a user had typed 72 and moved on.
        campo("CODIGO_VEICULO")->SetAsInteger(72);
        d->DBEdit7->setText("72");
        d->DBEdit7Exit(d->DBEdit7);
        EXPECT_DOUBLE_EQ(campo("CAPACIDADE_CARGA")->AsFloat(), 6000);
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE_TABELA")->AsFloat(), 3.75);
        // Leaving it again without a change reads nothing new and keeps the values.
        d->DBEdit7Exit(d->DBEdit7);
        // Guards against a second exit that would empty the price or bring back the truck's 2.50.
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE_TABELA")->AsFloat(), 3.75);
    });
}

// Tries one obstacle at a time and compares the exact message, since each refusal has its own
// text.
TEST_F(RomaneioFrete, CalcularFreteRefusesInItsOrder)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        const char *mensagem;
    };
    // Type 'K' is the weight-band price, which this screen does not calculate. Fleet type 9 has no
    // price row, so the price field stays empty and the last message asks for it.
    const std::vector<Caso> casos = {
        {"weight bands", "UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'K'",
         "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no programa de Fechamento Frete Venda."},
        {"closed", "UPDATE NOVRA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = SYSDATE",
         "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação deverá ser desfeito o fechamento do mesmo !"},
        // no table for the vehicle's fleet type: no price comes from it
        {"no table", "UPDATE NOVRA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 9",
         "ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete (Kg), existente no quadro \"Fretes\" !"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        host(QString::fromUtf8(c.preparo));
        // Assigning f makes abreDetalhe use a workspace opened after the case's SQL, not the one
        // left from the case before.
        f = abreWorkspace();
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            d->b_CalcularFrete->setEnabled(true);  // a closed freight disables it: the refusal still holds
            // The calculation asks for confirmation before it refuses, so each case needs this
            // answer.
            dialogs->expect(IDYES);
            // Calls the handler itself, so that the EAbort which ends it reaches aborta.
            EXPECT_TRUE(aborta([&] { d->b_CalcularFreteClick(d->b_CalcularFrete); }));
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            // The list of shown dialogs is shared by the cases; clearing it keeps one case's
            // message from satisfying the next.
            dialogs->shown.clear();
        });
        // The amount was never calculated: pedido reads the NULL as 0.
        EXPECT_EQ(pedido(11), 0);
        host("UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'P'");
        host("UPDATE NOVRA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL");
        host("UPDATE NOVRA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 1");
    }
}

// One button both closes and reopens. The database is read while the form stays open, which proves
// that the stamp is stored by the click and not by a later save.
TEST_F(RomaneioFrete, ClosingWithTheRightStampsAndLocksAndReopeningClears)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_EQ(d->b_FecharFrete->Caption(), QStringLiteral("Fechar Frete"));
        // Answering No must leave the freight open, so the date is read before the second attempt.
        dialogs->expect(IDNO);
        d->b_FecharFrete->Click();
        EXPECT_TRUE(romaneioBanco("DATA_FECHAMENTO_FRETE").isNull());
        dialogs->expect(IDYES);
        d->b_FecharFrete->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja fechar o cálculo do frete ?"));
        EXPECT_FALSE(romaneioBanco("DATA_FECHAMENTO_FRETE").isNull());
        // The user recorded is the one working in the program, as no confirming login was asked
        // for.
        EXPECT_EQ(romaneioBanco("USUARIO_FECHAMENTO_FRETE").toString(), QStringLiteral("FATURISTA"));
        EXPECT_EQ(d->b_FecharFrete->Caption(), QStringLiteral("Reabrir Frete"));
        // Closing locks the calculation, the change button and the whole freight tab at once; only
        // reopening lifts this.
        EXPECT_FALSE(d->b_CalcularFrete->isEnabled());
        EXPECT_FALSE(d->b_AlterarFrete->isEnabled());
        EXPECT_FALSE(d->TBS_frete->isEnabled());
        // The same button now asks the opposite question, and a Yes clears both the date and the
        // user.
        dialogs->expect(IDYES);
        d->b_FecharFrete->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja desfazer o fechamento do cálculo do frete ?"));
        EXPECT_TRUE(romaneioBanco("DATA_FECHAMENTO_FRETE").isNull());
        EXPECT_TRUE(romaneioBanco("USUARIO_FECHAMENTO_FRETE").isNull());
        EXPECT_EQ(d->b_FecharFrete->Caption(), QStringLiteral("Fechar Frete"));
        EXPECT_TRUE(d->b_CalcularFrete->isEnabled());
    });
}

// The seal state enables the closing button for everyone when the form is shown; without the
// right it asks for the login of a user who has it.
TEST_F(RomaneioFrete, WithoutTheRightClosingAndReopeningAskForAUserWhoHasIt)
{
    // The right is taken away before the workspace opens, so the form is built for a user without
    // it.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0 WHERE USERNAME = 'FATURISTA'");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_FALSE(d->b_CalcularFrete->isEnabled());
        EXPECT_TRUE(d->b_FecharFrete->isEnabled());
        struct Caso {
            const char *nome;
            QString usuario;
            const char *senha;
            bool fecha;
        };
        // The order matters: the first two logins must leave the freight open for the third to
        // close it.
        for (const Caso &c : std::vector<Caso>{{"wrong password", gerente, "errada", false},
                                               {"user without the right", conferente, "C0nf-erente", false},
                                               {"user with the right", gerente, "Ger3nte-Frete", true}}) {
            SCOPED_TRACE(c.nome);
            // The question and the login are answered from separate queues, and both must be
            // filled before the click.
            dialogs->expect(IDYES);
            entra(c.usuario, QString::fromLatin1(c.senha));
            d->b_FecharFrete->Click();
            // The login form must have appeared in each case, even where the attempt fails.
            EXPECT_EQ(modal->pending(), 0);
            EXPECT_EQ(romaneioBanco("DATA_FECHAMENTO_FRETE").isNull(), !c.fecha);
        }
        // Index 3 follows from two dialogs per failed attempt: the question and a message for the
        // wrong password are 0 and 1, the question and this refusal for the second user are 2 and
        // 3.
        EXPECT_EQ(dialogs->shown[3].text, QStringLiteral("Usuário sem permissão para alterar o frete !"));
        // Once closed, the refresh leaves the user without the right a disabled "Fechar Frete".
        EXPECT_EQ(d->b_FecharFrete->Caption(), QStringLiteral("Fechar Frete"));
        EXPECT_FALSE(d->b_FecharFrete->isEnabled());
    });
    // Reopening, on the form opened again, follows the same right.
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // The caption reads "Fechar Frete" for this user even though the freight is closed. The
        // stored date, not the caption, decides that the click reopens.
        dialogs->expect(IDYES);
        entra(conferente, QStringLiteral("C0nf-erente"));
        d->b_FecharFrete->Click();
        // Still closed: a confirming user without the right changes nothing on reopening either.
        EXPECT_FALSE(romaneioBanco("DATA_FECHAMENTO_FRETE").isNull());
        dialogs->expect(IDYES);
        entra(gerente, QStringLiteral("Ger3nte-Frete"));
        d->b_FecharFrete->Click();
        EXPECT_TRUE(romaneioBanco("DATA_FECHAMENTO_FRETE").isNull());
    });
}

// Modality 0 without the right, in automatic mode: nothing of the freight and of the transport
// data can change, open or closed: "Calcular Frete", "&Alterar", the Frete tab and the
// transport-data panel are disabled, and the closing button reads "Fechar Frete" (the seal state
// enables it for the confirmed closing of the test above).
TEST_F(RomaneioFrete, WithoutTheRightTheFreightAndTheTransportDataAreLocked)
{
    // Again before the first opening, as the right decides the controls when the form is shown.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0 WHERE USERNAME = 'FATURISTA'");
    for (bool fechado : {false, true}) {
        SCOPED_TRACE(fechado ? "closed" : "open");
        // Date and user are written together, as a real closing does, so the second pass starts
        // from a complete closed state.
        host(fechado ? "UPDATE NOVRA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = SYSDATE, USUARIO_FECHAMENTO_FRETE = 'GERENTE'"
                     : "UPDATE NOVRA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = NULL, USUARIO_FECHAMENTO_FRETE = NULL");
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            // The expectations are the same in both passes, which is the point: without the right,
            // the stored state makes no difference to these controls.
            EXPECT_EQ(d->b_FecharFrete->Caption(), QStringLiteral("Fechar Frete"));
            EXPECT_FALSE(d->b_CalcularFrete->isEnabled());
            EXPECT_FALSE(d->b_AlterarFrete->isEnabled());
            EXPECT_FALSE(d->TBS_frete->isEnabled());
            EXPECT_FALSE(d->pnlPainelDados->isEnabled());
        });
    }
}

// A freight change passes two forms, the login and then the change form. FATURISTA has the right
// and must still confirm with a login that has it.
TEST_F(RomaneioFrete, TheFreightChangeNeedsAConfirmingUserWithTheRightAndAJustification)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        entra(conferente, QStringLiteral("C0nf-erente"));
        d->b_AlterarFrete->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário sem permissão para alterar o frete !"));
        // The login was asked for and used up. No second handler is queued here, because the
        // change form must not open after a refusal.
        EXPECT_EQ(modal->pending(), 0);

        entra(gerente, QStringLiteral("Ger3nte-Frete"));
        // Queued after the login because the handlers are taken in that order.
        modal->expect([&](TForm *form) {
            auto *a = qobject_cast<TF_Faturamento_Detalhe_Romaneio_Frete *>(form);
            EXPECT_TRUE(a);
            if (!a)
                return mrCancel;
            // The flag stands while the change form is open and is down again once the button's
            // click returns.
            EXPECT_TRUE(F_Faturamento->GravandoFreteRomaneio);
            // A control may be locked by being disabled or by being read-only, so both are looked
            // at. The toll on the next line is open because the calculation permits changing it.
            EXPECT_FALSE(a->edtValorSeguro->isEnabled() && !a->edtValorSeguro->isReadOnly());  // the calculation does not let it change
            EXPECT_TRUE(a->edtValorPedagio->isEnabled() && !a->edtValorPedagio->isReadOnly());
            campo("VALOR_FRETE_TABELA")->SetAsFloat(3.1);
            campo("JUSTIFICATIVA_ALTERACAO_FRETE")->SetAsString("curta");
            // The refused save must keep the row in edit state, as the next line sets the
            // justification again on the same row.
            EXPECT_ANY_THROW(a->B_GravaClick(a->B_Grava));  // too short a justification
            campo("JUSTIFICATIVA_ALTERACAO_FRETE")->SetAsString("Combinado com a transportadora por telefone");
            a->B_GravaClick(a->B_Grava);
            return mrOk;
        });
        d->b_AlterarFrete->Click();
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_FALSE(F_Faturamento->GravandoFreteRomaneio);
        // Already in the database although the detail form is still open, so closing that form
        // without saving does not lose the change.
        EXPECT_DOUBLE_EQ(romaneioBanco("VALOR_FRETE_TABELA").toDouble(), 3.1);
        EXPECT_EQ(romaneioBanco("JUSTIFICATIVA_ALTERACAO_FRETE").toString(), QStringLiteral("Combinado com a transportadora por telefone"));
        // with a justification the table no longer overwrites the freight
        d->AtualizaValoresTela();
        // Without the justification the refresh would bring back the table's 2.50, as happens when
        // the form is first shown.
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE_TABELA")->AsFloat(), 3.1);
    });
}

// The freight mode is worked out again when the load list is closed, so a change made meanwhile in
// the database has to reach the controls of the open form.
TEST_F(RomaneioFrete, ClosingTheLoadListRefreshesTheFreightControlsForTheRecomputedMode)
{
    // Modality 3 with an order charging the client freight: the form opens in freight mode, the
    // automatic list editable.
    host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 3");
    // Only order 11 charges freight; one such order is enough to put modality 3 into freight mode.
    host("UPDATE NOVRA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 11");
    // The weights agree with the products: 10 units at 10 kg net make 100, and 5 units at 2 kg
    // make 10 on the next line.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 100, QUANTIDADE_EXPEDIDO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 111");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 10, QUANTIDADE_EXPEDIDO = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 121");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // Must hold before the closing, or the false expected afterwards would prove nothing.
        ASSERT_TRUE(F_Faturamento->frete);
        EXPECT_FALSE(d->tvFretePedidoAutomatico->ReadOnly);
        // No order charges freight any more: closing leaves freight mode and its controls follow.
        host("UPDATE NOVRA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 0");
        campo("NUMERO_LACRE")->SetAsString("L-31");
        dialogs->expect(IDYES);  // "Deseja fechar o Romaneio? "
        d->btnEncerrarClick(d->btnEncerrar);
        // If the closing is refused, the text of the last dialog is printed with the failure and
        // tells why.
        EXPECT_EQ(d->btnEncerrar->text(), QStringLiteral("&Reabrir Romaneio")) << dialogs->lastText().toStdString();
        EXPECT_FALSE(F_Faturamento->frete);
        // The automatic list was editable at the start, so this proves that the controls were
        // refreshed and not merely the flag.
        EXPECT_TRUE(d->tvFretePedidoAutomatico->ReadOnly);
    });
}

// A container of order 11 carries its own freight of 123.45. Both ways of starting a calculation
// must ask which amount to use when the two differ.
TEST_F(RomaneioFrete, AContainersOtherFreightIsAskedAboutWhenCalculatingAndWhenLeavingThePrice)
{
    host("INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, VALOR_FRETE) VALUES (1, 11, 'MSCU1234565', 123.45)");
    const QString formato = QStringLiteral("#,###,###,##0.0000");
    // Built with FormatFloat so that the separators match those of the running program. The second
    // amount is 0 because the load list has no freight yet.
    const QString pergunta = QStringLiteral("O Valor do Frete informado no Container(") + FormatFloat(formato, 123.45)
                             + QStringLiteral(") está diferente do valor informado no Fechamento dessa tela(") + FormatFloat(formato, 0)
                             + QStringLiteral(").\rDeseja usar o valor informado no Container?");
    struct Caso {
        const char *nome;
        int automatico;
        std::function<void(TF_Faturamento_Detalhe_Romaneio *)> acao;
    };
    // The automatic way asks twice, first whether to calculate and then about the container, so
    // the answers are queued in that order. Leaving the price field in manual mode asks only about
    // the container.
    const std::vector<Caso> casos = {
        {"Calcular Frete", 1,
         [this](TF_Faturamento_Detalhe_Romaneio *d) {
             dialogs->expect(IDYES);  // "Deseja calcular o frete ?"
             dialogs->expect(IDNO);   // keep the load list's freight
             d->b_CalcularFrete->Click();
         }},
        {"leaving the freight price", 0,
         [this](TF_Faturamento_Detalhe_Romaneio *d) {
             // A price is needed first, since leaving the field empty sets the total to 0 without
             // calculating.
             campo("VALOR_FRETE_TABELA")->SetAsFloat(0.01);
             dialogs->expect(IDNO);
             d->DBEdit101Exit(d->DBEdit101);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The mode is stored before the workspace opens, so the form is set up for it.
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = %1").arg(c.automatico));
        host("UPDATE NOVRA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = NULL");  // no freight calculated yet
        // The first case may have stored a total; if it stayed, the second question would show
        // that amount in place of 0.
        host("UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE = NULL");
        f = abreWorkspace();
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            dialogs->shown.clear();
            c.acao(d);
            QStringList textos;
            for (const auto &m : dialogs->shown)
                textos << m.text;
            // The question is looked for among all the texts, because its place differs: the
            // automatic way shows another question first.
            EXPECT_TRUE(textos.contains(pergunta)) << textos.join(QStringLiteral(" || ")).toStdString();
        });
    }
}

// Works on the order object alone, without a database or form, so it needs no fixture.
TEST(PedidoFrete, RetainedIcmsRoundsToTheEvenCentAndABaseOfZeroGivesZero)
{
    // Exact halves go to the even cent: 0.25 at 50% is 0.125 and gives 0.12, 0.75 gives 0.375 and
    // so 0.38, and 1234.5 at 17% is 209.865 and gives 209.86. Other values round as usual: 33.33
    // at 7% is 2.3331, so 2.33.
    struct Caso {
        double base, aliquota, valor;
    } casos[] = {{0.25, 50, 0.12}, {0.75, 50, 0.38}, {0, 12, 0}, {0, 0, 0}, {100, 12, 12}, {33.33, 7, 2.33}, {1234.5, 17, 209.86}, {0.05, 50, 0.02}};
    for (const Caso &c : casos) {
        // A new object for each case, so no result can carry over from the one before.
        TPedidoFrete p;
        p.FBase = c.base;
        p.FAliquota = c.aliquota;
        SCOPED_TRACE(c.base);
        EXPECT_DOUBLE_EQ(p.CalcularManualRetencaoICMSFrete(false).toDouble(), c.valor);
    }
}

// In manual mode with retention switched on, leaving the price field first shares the freight and
// then stores the retained tax for orders that cross a state border.
TEST_F(RomaneioFrete, TheRetentionPassStoresOnlyInterstateOrders)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0, RETENCAO_ICMS_FRETE = 1");
    host("UPDATE NOVRA_VEN.PEDIDO SET CODIGO_CLIENTE = 11 WHERE SEQUENCIAL_PEDIDO = 12");  // to MA
    // The rate is stored on the order itself, and the pass must use it instead of replacing it.
    host("UPDATE NOVRA_VEN.PEDIDO SET FRETE_ALIQUOTA_ICMS_RETENCAO = 7 WHERE SEQUENCIAL_PEDIDO = 12");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->TabSheet2->TabVisible());
        EXPECT_FALSE(d->b_CalcularFrete->isVisible());
        // 14000 kg x 0.01 = 140 for a full truck, shared 105 and 35 by the weights of 15 and 5 kg.
        campo("VALOR_FRETE_TABELA")->SetAsFloat(0.01);
        // Switches the retention pass on for the next exit of the price field; the last step turns
        // it off again.
        d->vReterICMSFrete = true;
        d->DBEdit101Exit(d->DBEdit101);
        EXPECT_DOUBLE_EQ(pedido(11), 105);
        EXPECT_DOUBLE_EQ(pedido(12), 35);
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE")->AsFloat(), 140);
        // order 12 keeps its own rate; order 11, in the company's state, is not touched
        EXPECT_DOUBLE_EQ(pedido(12, "FRETE_BASE_ICMS_RETENCAO"), 35);
        // 7% of the base of 35.
        EXPECT_DOUBLE_EQ(pedido(12, "FRETE_VALOR_ICMS_RETENCAO"), 2.45);
        EXPECT_DOUBLE_EQ(pedido(12, "FRETE_VALOR_SERVICO_RETENCAO"), 35);
        // Asks for NULL through banco, because pedido would turn a missing base into 0 and hide a
        // stored zero.
        EXPECT_TRUE(banco("SELECT FRETE_BASE_ICMS_RETENCAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11").isNull());
        // an empty price sets the total to 0 without running the calculation
        campo("VALOR_FRETE_TABELA")->Clear();
        d->vReterICMSFrete = false;
        d->DBEdit101Exit(d->DBEdit101);
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE")->AsFloat(), 0);
        // Order 11 keeps its share from the run before, which shows that only the total was reset.
        EXPECT_DOUBLE_EQ(pedido(11), 105);
    });
}

// The price box is filled in three ways: when the form is shown, on a page change, and by the pair
// ReabreTabelaPreco and MostraTabelaFrete, which the cases call directly.
TEST_F(RomaneioFrete, ThePriceTableBoxShowsTheQualifyingPriceWithItsBonus)
{
    host("INSERT INTO NOVRA_FRO.TIPO_DESPESA (ID_TIPO_DESPESA, DESCRICAO) VALUES (1, 'Frete de venda')");
    host("UPDATE NOVRA_VEN.CALCULO_FRETE SET ID_TIPO_DESPESA = 1");
    // 10 here and 5 on the next line add up to the 15 kg that the weight bands are compared with.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 111");  // net weight 15
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 121");
    const QString dinheiro = QStringLiteral("##,###,##0.00");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // shown with the form: the per-kg price of the truck to sector 3
        EXPECT_EQ(d->lblTabela->Caption(), QStringLiteral("1 - Norte"));
        EXPECT_EQ(d->lblTabelaValor->Caption(), FormatFloat(dinheiro, 2.5));
        EXPECT_EQ(d->lblTabelaTipoValor->Caption(), QStringLiteral("Peso"));
        EXPECT_EQ(d->lblTipoFrota->Caption(), QStringLiteral("Truck"));
        EXPECT_EQ(d->lblCapacidadeKg->Caption(), FormatFloat(QStringLiteral(",0.000"), 14000));
        // isHidden tells the panel's own state, whereas isVisible would also be false when a
        // parent page is not on screen.
        EXPECT_TRUE(d->pnlBonus->isHidden());
        // the page-change refresh writes the load list and hides the price and, but for "Faixa Km", its type
        campo("VALOR_PEDAGIO")->SetAsFloat(33);
        // The toll is set on the row just before, so finding 33 in the database proves that the
        // page change saved it.
        d->pgc_dados_geraisChange(d->pgc_dados_gerais);
        EXPECT_DOUBLE_EQ(romaneioBanco("VALOR_PEDAGIO").toDouble(), 33);
        EXPECT_TRUE(d->lblTabelaValor->isHidden());
        EXPECT_TRUE(d->lblTabelaTipoValor->isHidden());

        // The cases are not undone, so each builds on the tables left by the one before and their
        // order matters. The factor 2 of the per-km case, for example, is still stored in the
        // bonus case, whose factor label must be empty all the same.
        struct Caso {
            const char *nome, *preparo;
            QString tabela, valor, tipo, fator;
            bool bonus;
        };
        // Net weight 15 lies in the bands 0-100 and 15-15, limits included, so the larger of 3 and
        // 4 is shown; the 9 begins at 16. With bonus, 30 km beyond the start x 0.5 = 15, and 30 x
        // 0.25 = 7.5 for the weight above 10 kg, so the total is 90 + 15 + 7.5 = 112.5.
        const std::vector<Caso> casos = {
            // the largest price of the weight bands holding the net weight of 15 kg
            {"weight bands",
             "UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'K'; "
             "INSERT INTO NOVRA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, FAIXA_KG_FINAL, VALOR) VALUES (1, 1, 0, 100, 3); "
             "INSERT INTO NOVRA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, FAIXA_KG_FINAL, VALOR) VALUES (2, 1, 15, 15, 4); "
             "INSERT INTO NOVRA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, FAIXA_KG_FINAL, VALOR) VALUES (3, 1, 16, 300, 9)",
             QStringLiteral("1 - Norte"), FormatFloat(dinheiro, 4), QStringLiteral("Faixa Kg"), QString(), false},
            {"per km by the real weight",
             "UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'M'; UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FATOR = 2, TIPO = 'R'",
             QStringLiteral("1 - Norte"), FormatFloat(dinheiro, 2.5), QStringLiteral("Faixa Km"),
             QStringLiteral("- Fator:") + FormatFloat(QStringLiteral("0.####"), 2) + QStringLiteral(" Peso Real(Bruto) qdo acima da capacidade"), false},
            // 90 closed, 0.50 per km beyond 10 km and 0.25 per km more for 20 kg above the agreed 10 kg
            {"closed value with bonus",
             "UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'FB'; UPDATE NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 90, PESO_MAXIMO = 10; "
             "UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FAIXA_KM_INICIAL = 10, VALOR_BONUS_KM = 0.5, VALOR_BONUS_KM_PESO = 0.25",
             QStringLiteral("1 - Norte"), FormatFloat(dinheiro, 90), QString(), QString(), true},
            // the only band ends before the sector's 40 km
            {"outside the band", "UPDATE NOVRA_VEN.PRECO_FRETE_FAIXA_KM SET FAIXA_KM_FINAL = 30", QString(), QString(), QString(), QString(), false},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            for (const QString &sql : QString::fromLatin1(c.preparo).split(QLatin1String("; ")))
                host(sql);
            // The price query must be read again before the box is drawn, or the labels would show
            // the previous case's price.
            d->ReabreTabelaPreco();
            d->MostraTabelaFrete(TF_Faturamento_Detalhe_Romaneio::TLayoutTabela::Botoes);
            EXPECT_EQ(d->lblTabela->Caption(), c.tabela);
            EXPECT_EQ(d->lblTabelaValor->Caption(), c.valor);
            EXPECT_EQ(d->lblTabelaTipoValor->Caption(), c.tipo);
            // Only the per-km price shows a factor; the other cases expect an empty label.
            EXPECT_EQ(d->lblTabelaFator->Caption(), c.fator);
            EXPECT_EQ(!d->pnlBonus->isHidden(), c.bonus);
            // The bonus panel takes the place of the plain price: its label keeps the 90 as
            // caption but is hidden.
            EXPECT_EQ(d->lblTabelaValor->isHidden(), c.bonus);
            if (c.bonus) {
                EXPECT_EQ(d->lblBonusKm->Caption(), FormatFloat(dinheiro, 15));
                EXPECT_EQ(d->lblBonusPeso->Caption(), FormatFloat(dinheiro, 7.5));
                EXPECT_EQ(d->lblTotalFreteTabela->Caption(), FormatFloat(dinheiro, 112.5));
                EXPECT_EQ(d->lblPesoAcima->Caption(), QStringLiteral("(Acima Peso Combinado 10,000 Kg)"));
            }
            // The page layout hides the price of a per-km table but keeps its type, unlike the
            // per-kilo price at the start.
            if (QString::fromLatin1(c.nome).startsWith(QLatin1String("per km"))) {
                d->MostraTabelaFrete(TF_Faturamento_Detalhe_Romaneio::TLayoutTabela::Pagina);
                EXPECT_TRUE(d->lblTabelaValor->isHidden());
                EXPECT_FALSE(d->lblTabelaTipoValor->isHidden());
            }
        }
    });
    // Called on the class after the form has closed, so it needs no instance. The large value
    // shows the thousands separators, which 10 kg cannot.
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::LabelPesoAcima(1234567.5), QStringLiteral("(Acima Peso Combinado 1.234.567,500 Kg)"));
}

// In manual mode posting a grid row writes it to the database at once. The costly part, a new
// calculation for the load list, is expected only when the apportionment or the expense of the row
// changes.
TEST_F(RomaneioFrete, ManualRowsAreStoredAtOnceAndRerunTheFreightOnlyWhenTheirShareChanges)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // Both pointers belong to the form and are valid only inside this handler.
        TQuery *q = d->Q_PedidoFrete;
        TcxGridDBTableView *v = d->tvPedidoFrete;
        campo("VALOR_FRETE_TABELA")->SetAsFloat(0.01);
        d->DBEdit101Exit(d->DBEdit101);
        ASSERT_DOUBLE_EQ(pedido(12), 35);
        // order 12 leaves the apportionment: order 11 takes the whole truck
        v->ToggleCheck(1, v->ColumnIndex(QStringLiteral("RATEIO_FRETE")));
        // Row 1 is the second row, order 12. Its 0 is stored by the click alone, without an
        // explicit Post.
        EXPECT_EQ(pedido(12, "RATEIO_FRETE"), 0);
        EXPECT_DOUBLE_EQ(pedido(11), 140);
        EXPECT_DOUBLE_EQ(pedido(12), 0);
        // a row posted with its apportionment unchanged is stored without a new calculation
        campo("VALOR_FRETE_TABELA")->SetAsFloat(0.02);
        // The new price is put in the field without calling the exit handler, so nothing has been
        // calculated with it yet.
        ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 12));
        q->Edit();
        q->FieldByName(QStringLiteral("FRETE_CFOP_RETENCAO"))->SetAsFloat(5353);
        q->Post();
        EXPECT_EQ(pedido(12, "FRETE_CFOP_RETENCAO"), 5353);
        EXPECT_DOUBLE_EQ(romaneioBanco("VALOR_FRETE_TABELA").toDouble(), 0.02);  // the form was saved
        // A calculation at 0.02 would have given order 11 the whole 280; the old 140 proves that
        // none ran.
        EXPECT_DOUBLE_EQ(pedido(11), 140);
        // back in the apportionment: calculated again at the new price
        v->ToggleCheck(1, v->ColumnIndex(QStringLiteral("RATEIO_FRETE")));
        // 14000 x 0.02 = 280, shared again by weight: 210 for 15 of the 20 kg and 70 for the other
        // 5.
        EXPECT_DOUBLE_EQ(pedido(11), 210);
        EXPECT_DOUBLE_EQ(pedido(12), 70);
        // an additional expense goes to the load list's totals and into the order's share
        ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 11));
        q->Edit();
        q->FieldByName(QStringLiteral("DESPESA_ADICIONAL"))->SetAsFloat(5);
        q->Post();
        EXPECT_DOUBLE_EQ(pedido(11, "DESPESA_ADICIONAL"), 5);
        // The sum appears under two names: this field of the workspace row and the column
        // DESPESA_ADICIONAL_FRETE of the stored load list.
        EXPECT_DOUBLE_EQ(campo("DESPESA_ADICIONAL_PEDIDO")->AsFloat(), 5);
        EXPECT_DOUBLE_EQ(romaneioBanco("DESPESA_ADICIONAL_FRETE").toDouble(), 5);
        // The expense falls on its own order and is not shared: 210 + 5 = 215, order 12 stays at
        // 70, and the total becomes 285.
        EXPECT_DOUBLE_EQ(pedido(11), 215);
        EXPECT_DOUBLE_EQ(campo("VALOR_FRETE")->AsFloat(), 285);
    });
}

// The client's freight can be typed per order in automatic mode, but the column opens and closes
// with the current row, while closing the freight locks the whole list.
TEST_F(RomaneioFrete, AutomaticRowsTakeTheClientsFreightWhereChargedAndLockWhenClosed)
{
    host("UPDATE NOVRA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 11");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        TQuery *q = d->Q_FretePedidoAutomatico;
        TcxGridDBTableView *v = d->tvFretePedidoAutomatico;
        // A reference into the view's columns, not a copy, so the later expectations see the flag
        // change as the query moves from row to row.
        auto &cliente = v->Columns[size_t(v->ColumnIndex(QStringLiteral("VALOR_FRETE")))];
        EXPECT_TRUE(cliente.Visible);
        ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 11));
        // Order 11 is the only one marked to charge its client, so the column is open while the
        // query stands on it.
        EXPECT_TRUE(cliente.Editing);
        q->Edit();
        q->FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(12.5);
        q->Post();
        // Stored by the Post, before the form is closed.
        EXPECT_DOUBLE_EQ(pedido(11, "VALOR_FRETE"), 12.5);
        ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 12));
        EXPECT_FALSE(cliente.Editing);  // its client is not charged freight
        // The column is locked for this row alone; the list as a whole stays editable until the
        // freight is closed.
        EXPECT_FALSE(v->ReadOnly);
        dialogs->expect(IDYES);
        d->b_FecharFrete->Click();
        // Closing sets the view itself read-only, which overrides what the single columns allow.
        EXPECT_TRUE(v->ReadOnly);
    });
}

}  // namespace
