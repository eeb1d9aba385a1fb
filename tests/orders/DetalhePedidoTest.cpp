// The order detail around its header and items: the client's credit and the limit tests, the
// replicated history refresh, the minimum order value, leaving the client field, the header
// lookups, and the item list with its editor.
#include "DetalhePedidoFixture.h"

#include "db/DatabaseError.h"
#include "oracle/Registry.h"
#include "orders/U_CreditoCliente.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include <functional>

namespace {

// Covers the limit per order with its fallback to the head office, the available credit with its
// two locks, the write to the item row, and the exemption of card orders. The argument of both
// tests is an amount still to be added to the order's 900.00.
TEST_F(DetalhePedido, LimitTests)
{
    // Order 801: 10 boxes at 90.00, so the order holds 900.00; client 30's limits per case.
    pedido(801, {{"FECHADO", 0}, {"SITUACAO", "A"}});
    item(1, 801, 51, "U", 10, 90);
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 2000, BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 30");
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_DOUBLE_EQ(campo("VALOR_TOTAL")->AsFloat(), 900.0);

    // A null QVariant in the limits stores NULL, which is a different case from 0 and from a
    // negative limit.
    struct Caso {
        const char *nome;
        QVariant proprio, matriz;  // client's and head office's order limits
        double pendente;
        bool excede;
    };
    // This tax number makes client 31 the head office of client 30, so the limit set on 31 is the
    // fallback.
    host("UPDATE NOVRA_FIN.CLIENTE SET CGC_MATRIZ = '12345678909' WHERE CODIGO_CLIENTE = 30");
    // The order's 900 is added to the pending amount: 900 + 100 = 1000 equals the limit and
    // passes, 1000.01 does not. An own limit of 0 hands over to the head office, where 900 already
    // exceeds 500 and 1000 stays under 5000. An own limit of -1 ends the search, so the 500 of the
    // head office is not applied.
    const Caso casos[] = {
        {"equal to the limit passes", 1000.0, QVariant(), 100.0, false},
        {"a cent above exceeds", 1000.0, QVariant(), 100.01, true},
        {"no own limit: the head office's", 0.0, 500.0, 0, true},
        {"no own limit, head office above", 0.0, 5000.0, 100, false},
        {"negative limit means none", -1.0, 500.0, 1e6, false},
        {"no limit at all", QVariant(), QVariant(), 1e6, false},
    };
    for (const Caso &c : casos) {
        host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = :l WHERE CODIGO_CLIENTE = 30", {{"l", c.proprio}});
        host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = :l WHERE CODIGO_CLIENTE = 31", {{"l", c.matriz}});
        // The credit row has to be loaded again after the updates for the new limits to count.
        d->CarregaCreditoCliente();
        EXPECT_EQ(d->UltrapassouLimitePedido(c.pendente), c.excede) << c.nome;
    }

    // Available credit: 2000 less the client's pending orders (this one, 900).
    d->CarregaCreditoCliente();
    EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL")->AsFloat(), 1100.0);
    EXPECT_FALSE(d->UltrapassouLimiteCredito(1100.0, false)) << "equality with the available credit passes";
    EXPECT_TRUE(d->UltrapassouLimiteCredito(1100.01, false));
    // The two locks are switched off in turn, with the other left on. The credit row is not
    // reloaded in between, so the calls themselves must notice the change.
    host("UPDATE NOVRA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0 WHERE CODIGO_CLIENTE = 30");
    EXPECT_FALSE(d->UltrapassouLimiteCredito(1e6, false)) << "the client's lock is needed too";
    host("UPDATE NOVRA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 30");
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    EXPECT_FALSE(d->UltrapassouLimiteCredito(1e6, false)) << "the category's lock is needed too";
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");

    // With atualizaItem the item row gets the available credit.
    EXPECT_TRUE(d->UltrapassouLimiteCredito(5000, true));
    // The available credit is written into the open row without posting it, so the dataset is left
    // in edit state. The Cancel drops that edit; the card case below relies on finding the row in
    // browse state.
    EXPECT_EQ(d->Q_Item_Pedido->State(), TDataSetState::dsEdit);
    EXPECT_DOUBLE_EQ(d->Q_Item_Pedido->FieldByName("LIMITE_CREDITO_CLIENTE")->AsFloat(), 1100.0);
    d->Q_Item_Pedido->Cancel();

    // A card order is never stopped and its item row is not touched.
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 100 WHERE CODIGO_CLIENTE = 30");
    // The limit of 100 is far below the 900 of the order and the pending amount is a million, so
    // both tests would stop it if the species were not a card.
    campo("TIPO_ESPECIE_COBRANCA")->SetAsString("CT");
    EXPECT_FALSE(d->UltrapassouLimiteCredito(1e6, true));
    EXPECT_FALSE(d->UltrapassouLimitePedido(1e6));
    EXPECT_EQ(d->Q_Item_Pedido->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(d->Q_Item_Pedido->FieldByName("LIMITE_CREDITO_CLIENTE")->IsNull());
}

// Replaces the stored procedure with one that fails, to see the retries end and the screen still
// open with a warning in the credit row. The real procedure is then put back, and the columns for
// client and head office are checked.
TEST_F(DetalhePedido, ReplicatedHistoryFailingThreeTimesStillOpensTheCreditRow)
{
    pedido(801, {{"FECHADO", 0}});
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 1");
    const QString nome = QStringLiteral("NOVRA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");
    // The registered body is kept so that it can be put back later in the test and again by the
    // guard.
    const oracle::Routine original = oracle::findRoutine(nome)->body;
    int chamadas = 0;
    // Counts its calls, checks the client it was asked for and raises an application error, which
    // makes the caller try again.
    oracle::registerProcedure(nome, [&](oracle::Session &, oracle::Args &a) -> QVariant {
        ++chamadas;
        EXPECT_EQ(a.value(0, "P_CODIGO_CLIENTE").toInt(), 30);
        oracle::raiseApplicationError(20001, QStringLiteral("registro em uso"));
    });
    // Puts the real procedure back when the test ends, also when an ASSERT leaves it early. It is
    // declared after chamadas and so destroyed before it, which means the lambda is unregistered
    // while the counter it refers to still exists.
    struct Restaura {
        QString nome;
        oracle::Routine corpo;
        ~Restaura() { oracle::registerProcedure(nome, corpo); }
    } restaura{nome, original};

    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // Three failures end the attempts. With the pause set to 0 by the fixture they cost no waiting
    // time.
    EXPECT_EQ(chamadas, 3);
    ASSERT_TRUE(d->Q_Credito_Cliente->Active());
    // The credit row is there in spite of the failures, marked as out of date with state 0; after
    // a successful refresh the state is 1.
    EXPECT_EQ(d->Q_Credito_Cliente->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "LIMITE DESATUALIZADO!!!");
    EXPECT_EQ(d->Q_Credito_Cliente->FieldByName("SITUACAO_ATUALIZACAO")->AsInteger(), 0);
    // Refreshed once per opening: a second load asks no more.
    d->CarregaCreditoCliente();
    EXPECT_EQ(chamadas, 3);

    // With a history the last row is shown; the real procedure refreshes it.
    oracle::registerProcedure(nome, original);
    // The flag remembers that the refresh was already tried in this detail. It is lowered by hand,
    // or the next load would skip the procedure and the limit of 750 would not arrive.
    d->vExecutouAtualizacaoLimiteCredCliente = false;
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 750 WHERE CODIGO_CLIENTE = 30");
    d->CarregaCreditoCliente();
    EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL")->AsFloat(), 750.0);
    EXPECT_EQ(d->Q_Credito_Cliente->FieldByName("SITUACAO_ATUALIZACAO")->AsInteger(), 1);

    // Without head office only the client's column shows and the distribution box is off.
    d->ExibeLimiteRede();
    // isHidden tells the panel's own setting. isVisible would also depend on the window being on
    // screen, which FormShow alone does not bring about.
    EXPECT_FALSE(d->pnlColunaCliente->isHidden());
    EXPECT_TRUE(d->pnlColunaRede->isHidden());
    EXPECT_FALSE(d->cbDistribuicaoRede->isEnabled());
    EXPECT_FALSE(d->cbDistribuicaoRede->isChecked());
    host("UPDATE NOVRA_FIN.CLIENTE SET CGC_MATRIZ = '12345678909' WHERE CODIGO_CLIENTE = 30");
    // The head office is found when the credit is loaded, so the load must come before
    // ExibeLimiteRede.
    d->CarregaCreditoCliente();
    d->ExibeLimiteRede();
    EXPECT_TRUE(d->pnlColunaCliente->isHidden());
    EXPECT_FALSE(d->pnlColunaRede->isHidden());
    EXPECT_TRUE(d->cbDistribuicaoRede->isEnabled());
}

// The same check behaves in three ways: when saving it refuses, when leaving it asks, and with a
// shipped item it lets the order pass. The flags GravandoPedido, FechandoPedido and sair are set
// by hand to stand for the action under way.
TEST_F(DetalhePedido, MinimumOrderValueOfTheSpeciesForTheAgent)
{
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 51, "U", 10, 90);
    // With no species of the client's own, the minimum of 1000 set for agent 20 applies, and the
    // order's 10 boxes at 90.00 make 900.
    host("DELETE FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE");
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (20, 9, 1000)");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_EQ(d->especie_pagamento_cliente, 0);

    // Saving below the minimum is refused.
    d->GravandoPedido = true;
    EXPECT_THROW(d->ValidaPedidoMinimo(), EAbort);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // The amount between the two halves is formatted, so only the fixed beginning and end are
    // compared.
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( "))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral(" ) para a Espécie Pagamento ( 9 )!"))) << dialogs->lastText().toStdString();
    // The refusal takes back the saving state and keeps the screen from closing, so the user can
    // go on with the order.
    EXPECT_FALSE(d->GravandoPedido);
    EXPECT_FALSE(d->permiteFechar);

    // Leaving: OK goes on typing, Cancel drops the items and lets the screen close.
    d->FechandoPedido = d->sair = true;
    dialogs->expect(IDOK);
    EXPECT_THROW(d->ValidaPedidoMinimo(), EAbort);
    EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("\nDeseja continuar digitando o pedido?")));
    EXPECT_FALSE(d->sair);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO").toInt(), 1);
    // Answering OK had lowered sair, so the flags are raised again to act out a second attempt to
    // leave.
    d->FechandoPedido = d->sair = true;
    dialogs->expect(IDCANCEL);
    // Here the check returns false instead of aborting: the caller goes on to close, with the
    // items already deleted from the database.
    EXPECT_FALSE(d->ValidaPedidoMinimo());
    EXPECT_TRUE(d->permiteFechar);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO").toInt(), 0);

    // An item marked shipped with nothing shipped yet does not stop the order; above the
    // minimum it goes on too.
    item(2, 801, 51, "U", 1, 90, {{"EXPEDIDO", 1}, {"QUANTIDADE_EXPEDIDO", 0}});
    // The item was inserted by SQL, behind the dataset, so the items are opened again before the
    // check reads them.
    d->AbreItens();
    d->sair = false;
    d->GravandoPedido = true;
    const size_t antes = dialogs->shown.size();
    // One box at 90.00 is far below 1000; the shipped mark alone lets it pass.
    EXPECT_TRUE(d->ValidaPedidoMinimo());
    EXPECT_EQ(d->qtd_item_expedido, 1);
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE = 20");
    d->AbreItens();
    // 20 boxes at 90.00 make 1800, above the minimum, so the order passes on its value with the
    // shipped mark taken off.
    EXPECT_TRUE(d->ValidaPedidoMinimo());
    EXPECT_TRUE(d->permiteFechar);
    EXPECT_EQ(dialogs->shown.size(), antes);
}

// Calls the field's exit handler again and again on the same new order, changing one thing in the
// database each time. The agent is left unconfirmed, so the item editor does not open and the
// header can be watched by itself.
TEST_F(DetalhePedido, LeavingTheClientFieldFillsTheHeaderFromTheClient)
{
    // Client 30's entity code is 3000: its species, registration data and credit are found
    // through its own entity.
    TF_DigitacaoPedidoDetalhe *d = novo();
    campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
    // An abort carries no reason in itself, so the texts of the boxes shown so far are reported
    // before the exception goes on and fails the test.
    try {
        d->DBEdit4Exit(d->DBEdit4);
    } catch (...) {
        ADD_FAILURE() << textos().join('|').toStdString();
        throw;
    }
    EXPECT_TRUE(d->Cliente_OK);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->AsInteger(), 30);
    EXPECT_EQ(campo("NOME_CLIENTE")->AsString(), QStringLiteral("São Jorge"));
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 4);
    EXPECT_EQ(campo("REGIAO_VENDA")->AsString(), "Norte");
    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 5);
    EXPECT_TRUE(d->Categoria_OK);
    EXPECT_EQ(campo("NUMERO_TABELA")->AsInteger(), 70);
    EXPECT_FALSE(d->DBEdit5->isEnabled()) << "one table of its own locks the field";
    EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->AsString(), "30D");
    EXPECT_TRUE(d->CondicaoPagamento_OK);
    // Exactly one species: filled, locked, flag raised.
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->AsInteger(), 9);
    EXPECT_TRUE(d->EspeciePagamento_OK);
    EXPECT_FALSE(d->b_especie_cobranca->isEnabled());
    // The export tab stays hidden for a client in the country; a UF of 'EX' brings it up further
    // down.
    EXPECT_FALSE(d->Tab_Exp->TabVisible());
    EXPECT_TRUE(d->Q_Credito_Cliente->Active());
    EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();

    // Two species, one of them default: the default is taken but the flag stays down.
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (10, 'Carteira', 'CA')");
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (30, 10, 1)");
    // Lowered by hand, because the first exit had raised it. If it is still down after the second
    // exit, the handler did not confirm the species for the user.
    d->EspeciePagamento_OK = false;
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->AsInteger(), 10);
    // Counts the client's species, 9 and 10. With more than one the default is just a proposal.
    EXPECT_EQ(d->especie_pagamento_cliente, 2);
    EXPECT_FALSE(d->EspeciePagamento_OK);

    // A foreign client shows the export tab.
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 30");
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_TRUE(d->Tab_Exp->TabVisible());

    // An inactive entity is refused after the header was filled.
    host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 300");
    // The check for an inactive entity comes after the lookups, so the client's code is still in
    // the header when the abort arrives.
    EXPECT_THROW(d->DBEdit4Exit(d->DBEdit4), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    EXPECT_EQ(campo("CODIGO_CLIENTE")->AsInteger(), 30);

    // The entity's own postal code is checked.
    host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1, CEP = NULL WHERE ID_ENTIDADE = 300");
    // The entity is active again, or that refusal would come first. The client's own row still has
    // its postal code, which shows that the entity's is the one looked at.
    EXPECT_THROW(d->DBEdit4Exit(d->DBEdit4), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!"));

    // An empty field only clears the client's code and name.
    const int caixas = int(dialogs->shown.size());
    campo("CODIGO_ENTIDADE_CLIENTE")->Clear();
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_TRUE(campo("CODIGO_CLIENTE")->IsNull());
    EXPECT_TRUE(campo("NOME_CLIENTE")->IsNull());
    // The price table filled in earlier stays; emptying the client does not reset the rest of the
    // header.
    EXPECT_EQ(campo("NUMERO_TABELA")->AsInteger(), 70);
    EXPECT_EQ(int(dialogs->shown.size()), caixas);
}

// A client typed before its agent: the client's code, name and region come first, then the
// client's agents of that region decide: none refuses, exactly one becomes the order's agent and
// the header fills as it does with the agent typed first.
TEST_F(DetalhePedido, AClientTypedWithoutAnAgentBringsItsOnlyAgent)
{
    host("INSERT INTO NOVRA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (4, 'FATURISTA')");
    host("DELETE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 31");
    TF_DigitacaoPedidoDetalhe *d = novo();
    // novo fills in agent 20, so both agent fields are cleared to act out a client typed first.
    campo("CODIGO_REPRESENTANTE")->Clear();
    campo("CODIGO_ENTIDADE_REPRESENTANTE")->Clear();
    // Client 31 (entity 3001) has no agent.
    campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3001);
    // Client 31 lost its one agent link above. The client's data is filled before the agents are
    // looked up, so it is there although the exit aborts.
    EXPECT_THROW(d->DBEdit4Exit(d->DBEdit4), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não existe Representante relacionado com este cliente!"));
    EXPECT_EQ(campo("CODIGO_CLIENTE")->AsInteger(), 31);
    EXPECT_EQ(campo("NOME_CLIENTE")->AsString(), QStringLiteral("Maria"));
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 4);
    EXPECT_TRUE(campo("CODIGO_ENTIDADE_REPRESENTANTE")->IsNull());
    EXPECT_FALSE(d->Cliente_OK);

    // Client 30 (entity 3000) has one, agent 20 of entity 200 in region 4.
    bool editor = false;
    // Once the agent is found the header is complete, and leaving the field goes straight on to
    // the first item. The callback closes the editor at once and notes whether it was the item
    // editor.
    modal->expect([&](TForm *f) {
        editor = qobject_cast<TF_DigitacaoPedidoDetalheProduto *>(f) != nullptr;
        return mrCancel;
    });
    dialogs->expect(IDNO);  // the empty item is not kept
    campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE")->AsInteger(), 200);
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->AsInteger(), 20);
    EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE")->AsString(), QStringLiteral("Carlos"));
    // novo left this flag down, so it was the handler that confirmed the agent it found.
    EXPECT_TRUE(d->Agente_OK);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->AsInteger(), 30);
    EXPECT_EQ(campo("NOME_CLIENTE")->AsString(), QStringLiteral("São Jorge"));
    EXPECT_EQ(campo("REGIAO_VENDA")->AsString(), QStringLiteral("Norte"));
    EXPECT_TRUE(d->Cliente_OK);
    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 5);
    EXPECT_TRUE(editor) << "the complete header starts the items";
}

// With the parameter on "R" a client must be linked to the agent and lie in one of the agent's
// regions; without it the link alone decides.
TEST_F(DetalhePedido, RegionFilterAndAnAgentsClient)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 1");
    // Client 31 keeps its link to agent 20 and is moved to region 9, so the region is the one
    // condition that fails.
    host("UPDATE NOVRA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 9 WHERE CODIGO_CLIENTE = 31");
    TF_DigitacaoPedidoDetalhe *d = novo();
    // The parameter is taken when the detail opens, so it has to be in the database before novo;
    // this makes sure it arrived.
    ASSERT_EQ(d->vFiltro_digitacao_pedido, "R");
    // Client 31 is the agent's but outside the agent's regions.
    campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3001);
    EXPECT_THROW(d->DBEdit4Exit(d->DBEdit4), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!"));
    // The refused code is emptied, so the field has to be filled again for the next attempt.
    EXPECT_TRUE(campo("CODIGO_ENTIDADE_CLIENTE")->IsNull());
    // Client 30 is in region 4, one of the agent's.
    campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->AsInteger(), 30);
    EXPECT_EQ(clausula(2), 1);

    // Without "R", a client the agent has no link to is refused.
    d->vFiltro_digitacao_pedido.clear();
    // The filter was cleared on the form because the parameter is not read again after opening.
    // Client 31 now loses its link, so the region plays no part in this refusal.
    host("DELETE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 31");
    campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3001);
    EXPECT_THROW(d->DBEdit4Exit(d->DBEdit4), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Cliente não é deste Representante!"));
}

TEST_F(DetalhePedido, ACompleteNewHeaderOpensTheItemEditor)
{
    TF_DigitacaoPedidoDetalhe *d = novo(true);
    bool editor = false;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<TF_DigitacaoPedidoDetalheProduto *>(f);
        EXPECT_NE(e, nullptr);
        // While the editor is open the global points at it; it must be null again once the editor
        // has closed.
        EXPECT_EQ(e, F_DigitacaoPedidoDetalheProduto);
        EXPECT_EQ(e->Caption(), "Detalhe Itens");
        // The new item row is already open for insertion when the editor appears, and the editor
        // works on that row.
        EXPECT_EQ(d->Q_Item_Pedido->State(), TDataSetState::dsInsert);
        editor = true;
        return mrCancel;
    });
    dialogs->expect(IDNO);  // the empty item is not kept
    campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_TRUE(editor);
    EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
    // The header was stored before the items.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE CODIGO_CLIENTE = 30").toInt(), 1);
}

// Goes through category, price table, payment condition and customer's order number in turn. Each
// part leaves a valid value behind, so that a later refusal comes from the field under test.
TEST_F(DetalhePedido, HeaderLookups)
{
    // The order of origin makes this a derived order, which the last part about the customer's
    // order number needs.
    pedido(801, {{"FECHADO", 0}, {"SEQUENCIAL_PEDIDO_ORIGEM", 700}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    campo("OBSERVACAO")->SetAsString("alterado");  // the lookups check only a changed record

    // A category not linked to the agent: its description is filled, then it is refused.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(6);
    // Category 6 is active, so the refusal is due to its having no link to agent 20.
    EXPECT_THROW(d->DBEdit3Exit(d->DBEdit3), EAbort);
    EXPECT_EQ(campo("DESCRICAO_CATEGORIA")->AsString(), QStringLiteral("Bonificação"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!"));
    EXPECT_FALSE(d->Categoria_OK);

    // A category billing missing products asks for the return note; another clears it.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(7);
    d->DBEdit3Exit(d->DBEdit3);
    // Category 7 has FATURAMENTO_PRODUTO_FALTA set. The note's panel appears and its flag goes
    // down until a note is given.
    EXPECT_FALSE(d->pnlNotaDevolucao->isHidden());
    EXPECT_FALSE(d->NotaDevolucao_Ok);
    // A number is entered so that the change back to category 5 has something to clear. With no
    // note required, the flag counts as satisfied again.
    campo("NOTA_DEVOLUCAO")->SetAsInteger(123);
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(5);
    d->DBEdit3Exit(d->DBEdit3);
    EXPECT_TRUE(campo("NOTA_DEVOLUCAO")->IsNull());
    EXPECT_TRUE(d->NotaDevolucao_Ok);
    EXPECT_TRUE(d->pnlNotaDevolucao->isHidden());

    // The agent's table is refused while the client has its own; another table's block at the
    // same date does not block the client's.
    campo("NUMERO_TABELA")->SetAsInteger(80);
    // Number 80 is table 8 of the agent. The agent's tables do not count as long as the client has
    // one, here number 70.
    EXPECT_THROW(d->DBEdit5Exit(d->DBEdit5), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
    host("INSERT INTO NOVRA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (7, TRUNC(SYSDATE) - 1, 'L')");
    host("INSERT INTO NOVRA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (8, TRUNC(SYSDATE) - 1, 'B')");
    campo("NUMERO_TABELA")->SetAsInteger(70);
    const size_t caixas = dialogs->shown.size();
    d->DBEdit5Exit(d->DBEdit5);
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_TRUE(d->TabelaPreco_OK);
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->AsString(), "Tabela Atacado");
    host("INSERT INTO NOVRA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (7, TRUNC(SYSDATE), 'B')");
    // The block dated today is newer than yesterday's release of the same table, and the latest
    // occurrence decides.
    EXPECT_THROW(d->DBEdit5Exit(d->DBEdit5), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    // Without occurrences table 70 is free again; the price index steps below leave the same field
    // and would otherwise abort.
    host("DELETE FROM NOVRA_VEN.OCORRENCIA_TABELA_PRECO");

    // Country 5860: the price index joins the description, or is 0 without an index row.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860");
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar')");
    d->DBEdit5Exit(d->DBEdit5);
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->AsString(), QStringLiteral("Tabela Atacado - Dólar"));
    // CodigoIndicePedido is a global taken from the table's index. It falls to 0 when the index
    // row is gone, although the table still names index 2.
    EXPECT_EQ(CodigoIndicePedido, 2);
    host("DELETE FROM NOVRA_FIN.INDICE");
    d->DBEdit5Exit(d->DBEdit5);
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->AsString(), "Tabela Atacado");
    EXPECT_EQ(CodigoIndicePedido, 0);
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 1058");

    // A condition "0" that does not exist stays as typed, without a message.
    const size_t antes = dialogs->shown.size();
    campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsString("0");
    d->DBEdit6Exit(d->DBEdit6);
    EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->AsString(), "0");
    EXPECT_EQ(dialogs->shown.size(), antes);
    campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsString("30D");
    d->DBEdit6Exit(d->DBEdit6);
    EXPECT_TRUE(d->CondicaoPagamento_OK);

    // The customer's order number of a derived order is written at once, as typed.
    for (const char *numero : {"S/N", "000123"}) {
        campo("PEDIDO_CLIENTE")->SetAsString(QString::fromLatin1(numero));
        d->DBEdit12Exit(d->DBEdit12);
        // Read from the database with no save in between, which shows that leaving the field wrote
        // it. "S/N" is not a number and "000123" would lose its zeros as one, so the value has to
        // stay text.
        EXPECT_EQ(hostScalar("SELECT PEDIDO_CLIENTE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toString(), QString::fromLatin1(numero));
    }
}

// Follows the item list from its calculated columns through the rules that allow or stop a change,
// down to the deletion of the last item, which opens the header fields again.
TEST_F(DetalhePedido, ItemList)
{
    // 10 pieces of a product kept in KG, 2.5 kg each, at 3.00 the kilo: 75.00.
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 50, "U", 10, 3);
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    TQuery *itens = d->Q_Item_Pedido;
    ASSERT_EQ(itens->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(itens->FieldByName("VALOR_TOTAL")->AsFloat(), 75.0);
    EXPECT_DOUBLE_EQ(itens->FieldByName("VALOR_TOTAL_GERAL_PEDIDO")->AsFloat(), 75.0);
    // The list shows "UN" for the stored "U", whereas a freshly inserted row, checked below, holds
    // "U" itself.
    EXPECT_EQ(itens->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "UN");
    EXPECT_DOUBLE_EQ(itens->FieldByName("PESO_ITEM")->AsFloat(), 25.0);
    EXPECT_EQ(d->lbPeso->Caption(), FormatFloat(QStringLiteral("#,###,###,##0.000"), 25));
    // Items were priced for this client, so the client field is locked as long as there are any.
    EXPECT_FALSE(d->DBEdit4->isEnabled());

    // A new item under "METODO_J" may load the day's production.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_J'");
    // The defaults of a new row are filled in by the insert, so the calculation method has to be
    // set before it.
    itens->Insert();
    EXPECT_EQ(itens->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")->AsInteger(), 1);
    EXPECT_EQ(itens->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "U");
    EXPECT_EQ(itens->FieldByName("MODO_EMBARQUE")->AsString(), "L");
    // Drops the new row before the next steps, which need the dataset out of insert state.
    itens->Cancel();
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = NULL");

    // A client blocked at the tax authority gets no new item; change and delete stay.
    campo("SITUACAO_SINTEGRA")->SetAsString("B");
    // The insert itself is refused, so it makes no difference which button or key started it.
    EXPECT_THROW(itens->Insert(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"));
    itens->First();
    // The buttons are set by this handler. Changing a field of the order does not move the item
    // cursor, so the handler is called by hand each time.
    d->Q_Item_PedidoAfterScroll(itens);
    EXPECT_TRUE(d->B_Altera->isEnabled());
    EXPECT_TRUE(d->B_Exclui->isEnabled());
    campo("SITUACAO_SINTEGRA")->Clear();

    // A closed order allows only the change.
    campo("FECHADO")->SetAsInteger(1);
    d->Q_Item_PedidoAfterScroll(itens);
    EXPECT_FALSE(d->B_Adiciona->isEnabled());
    EXPECT_TRUE(d->B_Altera->isEnabled());
    EXPECT_FALSE(d->B_Exclui->isEnabled());
    campo("FECHADO")->SetAsInteger(0);
    d->Q_Item_PedidoAfterScroll(itens);
    ASSERT_TRUE(d->B_Exclui->isEnabled());

    // Deleting the last item gives agent and client back.
    dialogs->expect(IDYES);
    // The question is answered with the Yes queued above. When the list becomes empty there is
    // nothing left that ties the order to its client, so the header fields are enabled again.
    d->B_Exclui->Click();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 0);
    EXPECT_TRUE(d->Q_Item_Pedido->IsEmpty());
    EXPECT_TRUE(d->DBEdit4->isEnabled());
    EXPECT_TRUE(d->DBEdit1->isEnabled());
    EXPECT_TRUE(d->B_Cliente->isEnabled());
    EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
}

// The callback plays the user inside the editor: a refused product, a save without a product, then
// a complete item. What was stored is checked after the click returns.
TEST_F(DetalhePedido, TheItemEditorStoresANewItem)
{
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_DigitacaoPedidoDetalheProduto *>(f);
        EXPECT_EQ(e->PageControl1->ActivePage(), e->TabSheet1);
        EXPECT_EQ(e->vUnidadeMedida, "UN");
        EXPECT_TRUE(e->Codigo_Produto->isEnabled());
        // A product outside the table is refused and emptied.
        e->MainTable->FieldByName("CODIGO_PRODUTO")->SetAsInteger(500);
        // Product 500 has no ITEM_PRECO row in table 7, where the fixture put product 51 alone.
        EXPECT_THROW(e->Codigo_ProdutoExit(e->Codigo_Produto), EAbort);
        EXPECT_TRUE(e->MainTable->FieldByName("CODIGO_PRODUTO")->IsNull());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "));
        // Saving without a product asks for it.
        EXPECT_THROW(e->B_GravaClick(e->B_Grava), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe os dados antes de gravar !"));
        e->MainTable->FieldByName("CODIGO_PRODUTO")->SetAsInteger(510);
        // The exit handler looks the product up from the typed code; quantity and price are
        // entered after it.
        e->Codigo_ProdutoExit(e->Codigo_Produto);
        e->MainTable->FieldByName("QUANTIDADE")->SetAsFloat(4);
        e->MainTable->FieldByName("VALOR_UNITARIO")->SetAsFloat(12.5);
        e->B_GravaClick(e->B_Grava);
        // Gravou tells the detail that the item was saved, and mrOk closes the editor as a
        // successful save does.
        EXPECT_TRUE(e->Gravou);
        return mrOk;
    });
    d->B_Adiciona->Click();
    // Shows that the editor was opened, since the expectations inside the callback would otherwise
    // not have run.
    EXPECT_EQ(modal->pending(), 0);
    // QUANTIDADE_ORIGINAL starts equal to the quantity; later cuts are measured against it.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801 AND SEQUENCIAL_PRODUTO = 51 "
                         "AND QUANTIDADE = 4 AND VALOR_UNITARIO = 12.5 AND TIPO_UNIDADE_MEDIDA = 'U' AND QUANTIDADE_ORIGINAL = 4")
                  .toInt(),
              1);
    ASSERT_EQ(d->Q_Item_Pedido->RecordCount(), 1);
    // Product 51 is priced per box, so its weight does not enter: 4 at 12.50 make 50.00.
    EXPECT_DOUBLE_EQ(d->Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 50.0);
    EXPECT_FALSE(d->DBEdit4->isEnabled()) << "with items the client is fixed";
    EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
}

// Creates the editor by hand instead of through the modal click, so that its methods can be called
// one by one on rows in chosen states.
TEST_F(DetalhePedido, ItemEditorMembersTheItemRulesRead)
{
    // 25 kg of a product of 12 kg a piece: 2 pieces on average; 5 kg: 1, never 0.
    host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (53, 530, 'Costela', 12, 'KG')");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES (7, 53)");
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 53, "P", 25, 10);
    // Item 2 stands for goods already out of the house: 100 kg shipped, which its quantity may not
    // go below.
    item(2, 801, 53, "P", 100, 10, {{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 100}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The global must be set, not just a local pointer, because other code reaches the editor
    // through it.
    F_DigitacaoPedidoDetalheProduto = CreateForm<TF_DigitacaoPedidoDetalheProduto>(d);
    TF_DigitacaoPedidoDetalheProduto *e = F_DigitacaoPedidoDetalheProduto;
    TQuery *itens = d->Q_Item_Pedido;
    e->MainTable = itens;
    itens->First();
    itens->Edit();
    // FormShow prepares the editor from the current row, so the dataset, its position and its edit
    // state have to be ready before.
    e->FormShow();
    EXPECT_EQ(itens->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "P");
    EXPECT_EQ(e->vUnidadeMedida, "KG");
    EXPECT_DOUBLE_EQ(e->Quantidade, 25);
    EXPECT_EQ(e->MediaQuantidade, 2);
    EXPECT_EQ(e->lbMedia->Caption(), "2");
    EXPECT_DOUBLE_EQ(e->xPeso, 12);
    itens->FieldByName("QUANTIDADE")->SetAsFloat(5);
    // Works from the field's present value: 5 kg over 12 kg a piece is 0.42, raised to one piece.
    e->CalculaMedia();
    EXPECT_EQ(e->MediaQuantidade, 1);
    EXPECT_TRUE(e->validaTabelaPrecoItem());
    itens->Cancel();

    // 100 kg shipped: 99 is refused, 100 accepted.
    itens->Next();
    itens->Edit();
    itens->FieldByName("QUANTIDADE")->SetAsFloat(99);
    EXPECT_THROW(e->VerificaExpedicao(), Exception);
    itens->FieldByName("QUANTIDADE")->SetAsFloat(100);
    EXPECT_NO_THROW(e->VerificaExpedicao());
    itens->Cancel();

    // Commission rights against the proposal.
    e->OldComissao = 3;
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 0");
    // The rights are kept in this open query. Closing it makes the next check read the changed
    // row; without that the old rights would still apply.
    e->Q_Parametro_Funcionario->Close();
    EXPECT_FALSE(e->ValidaPermissaoUsuario(2));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"));
    EXPECT_TRUE(e->ValidaPermissaoUsuario(4));
    host("UPDATE NOVRA_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = 1");
    e->Q_Parametro_Funcionario->Close();
    EXPECT_FALSE(e->ValidaPermissaoUsuario(4));
    EXPECT_TRUE(e->ValidaPermissaoUsuario(2));
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 0");
    e->Q_Parametro_Funcionario->Close();
    // A user who may not see the commission is not checked against it, so even 99 passes.
    EXPECT_TRUE(e->ValidaPermissaoUsuario(99));

    // A price table that does not take the order's condition is refused.
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 7");
    itens->First();
    // As 'UN' the table accepted the order without naming conditions. As 'CA' it needs a row for
    // the order's condition 8, which the insert below supplies.
    EXPECT_THROW(e->validaTabelaPrecoItem(), EAbort);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada neste Item !"));
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (7, 8)");
    EXPECT_TRUE(e->validaTabelaPrecoItem());
}

// The item editor on a new item of order 801, driven by `corpo`, then cancelled.
class ItemDetalhe : public DetalhePedido {
protected:
    // Opens order 801, clicks the add button and runs corpo inside the editor, so the calling test
    // must have created that order first. Each body starts on a new empty item row.
    void novoItem(const std::function<void(TF_DigitacaoPedidoDetalheProduto *, TQuery *)> &corpo)
    {
        TF_DigitacaoPedidoDetalhe *d = abre(801);
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_DigitacaoPedidoDetalheProduto *>(f);
            corpo(e, e->MainTable);
            // A row still being edited is cancelled so that nothing from the body is stored. In
            // browse state there is nothing to cancel.
            if (e->MainTable->State() != TDataSetState::dsBrowse)
                e->MainTable->Cancel();
            return mrCancel;
        });
        d->B_Adiciona->Click();
        // Shows that corpo really ran; if the editor had not opened, its expectations would have
        // been passed over in silence.
        EXPECT_EQ(modal->pending(), 0);
    }
    // A column of the order row, changed in place.
    void pedidoCampo(const char *nome, const QVariant &v)
    {
        TQuery *p = F_DigitacaoPedido->MainTable;
        // Edit is called just when the order row is in browse state; an edit already under way is
        // kept, with what was changed in it. The new value is not posted, and an empty QVariant
        // sets the field to NULL.
        if (p->State() == TDataSetState::dsBrowse)
            p->Edit();
        p->FieldByName(QString::fromLatin1(nome))->SetValue(v);
    }
};

// Takes three products through the same editor row: 500 for the agent's lines, 520 for the presets
// and the material's block, 510 for the return note. What is chosen first must not show through in
// what is chosen next.
TEST_F(ItemDetalhe, ProductChecksAndPresets)
{
    host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, TIPO_MATERIAL) VALUES (900, 900, 'N')");
    host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, TIPO_MATERIAL) VALUES (901, 901, 'S')");
    host("INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('PC', 'Peça')");
    host("UPDATE NOVRA_VEN.PRODUTO SET CODIGO_MATERIAL = 900, TIPO_UNIDADE_EXPEDICAO = 'P', FORMA_EXPEDICAO_PADRAO = 'L', "
         "PERMITE_CARREGAR_PRODUCAO_DIA = 1 WHERE SEQUENCIAL_PRODUTO = 52");
    host("UPDATE NOVRA_VEN.PRODUTO SET CODIGO_MATERIAL = 901, SEQUENCIAL_LINHA = 2 WHERE SEQUENCIAL_PRODUTO = 50");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES (7, 52)");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES (7, 50)");
    // The client's code of the product from an earlier order.
    pedido(800, {{"FECHADO", 0}});
    // An earlier order of the same client carries the client's own code for product 52, which the
    // new item is expected to take over.
    item(5, 800, 52, "P", 1, 1, {{"CODIGO_PRODUTO_CLIENTE", "CLI-52"}});
    pedido(801, {{"FECHADO", 0}});
    novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *it) {
        // Enter comes before the new code and Exit after it, as when the user passes through the
        // field. The exit handler can then tell that the code changed, even when a test chooses
        // the same product twice.
        auto escolhe = [&](int codigo) {
            e->Codigo_ProdutoEnter(e->Codigo_Produto);
            it->FieldByName("CODIGO_PRODUTO")->SetAsInteger(codigo);
            e->Codigo_ProdutoExit(e->Codigo_Produto);
        };
        // A line the agent does not sell: two lines of warning, the code emptied, no abort.
        escolhe(500);
        // This refusal does not abort, unlike the others: it warns, empties the code and returns,
        // so escolhe is called without an EXPECT_THROW.
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\n"
                                                      "Verifique as preferências do cadastro do agente."));
        EXPECT_TRUE(it->FieldByName("CODIGO_PRODUTO")->IsNull());
        // Released line, service material: manual shipping, group disabled.
        host("INSERT INTO NOVRA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, DESCONTO) VALUES (2, 20, 5)");
        escolhe(500);
        EXPECT_EQ(it->FieldByName("MODO_EMBARQUE")->AsString(), "B");
        EXPECT_TRUE(e->DBEdit5->isEnabled()) << "the agent's line gives a discount";
        // The line is kept on the detail, not on the editor.
        EXPECT_DOUBLE_EQ(F_DigitacaoPedidoDetalhe->sequencial_linha, 2);

        // Presets of a new product; its line gives no discount.
        F_DigitacaoPedidoDetalhe->vExigeInfPedidoCompraXML = 1;
        escolhe(520);
        EXPECT_EQ(it->FieldByName("NOME")->AsString(), QStringLiteral("Peça de picanha"));
        // Replaces the "B" that the service material had set, with the shipping mode from the
        // product's own record.
        EXPECT_EQ(it->FieldByName("MODO_EMBARQUE")->AsString(), "L");
        EXPECT_EQ(it->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "P");
        EXPECT_EQ(it->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString(), "KG");
        EXPECT_EQ(it->FieldByName("DESC_UNIDADE_PRODUTO")->AsString(), QStringLiteral("Peça"));
        EXPECT_EQ(it->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")->AsInteger(), 1);
        EXPECT_EQ(it->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 52);
        EXPECT_EQ(it->FieldByName("CODIGO_PRODUTO_CLIENTE")->AsString(), "CLI-52");
        EXPECT_FALSE(e->DBEdit5->isEnabled());

        // Blocking: only the latest entry counts.
        host("INSERT INTO NOVRA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO) VALUES (900, TRUNC(SYSDATE) - 2, 'B')");
        host("INSERT INTO NOVRA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO) VALUES (900, TRUNC(SYSDATE) - 1, 'D')");
        // The block of two days ago was followed by a 'D' entry yesterday, so the product is
        // accepted. The 'B' dated today then becomes the latest entry and stops it.
        EXPECT_NO_THROW(escolhe(520));
        host("INSERT INTO NOVRA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO) VALUES (900, TRUNC(SYSDATE), 'B')");
        EXPECT_THROW(escolhe(520), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar esta operação com um material bloqueado"));
        EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Material bloqueado"));

        // An order returning an incoming note takes only the note's materials.
        host("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (1, 77, 901)");
        pedidoCampo("NOTA_DEVOLUCAO", 77);
        // Note 77 lists material 901 alone. That is the material of product 500, so 510 is refused
        // and 500 goes through.
        EXPECT_THROW(escolhe(510), EAbort);
        EXPECT_NO_THROW(escolhe(500));
        pedidoCampo("NOTA_DEVOLUCAO", QVariant());
    });
}

// First decides whether a price is proposed at all, then which one: a released price comes before
// an agreement, an agreement before a promotion, and the table's own price is last.
TEST_F(ItemDetalhe, UnitPriceFromTheTable)
{
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = 20, PRECO_MINIMO = 0 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51");
    host("INSERT INTO NOVRA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (1, 'Fixa', 0)");
    pedido(801, {{"FECHADO", 0}});
    // A table whose type lets the user type the price: the new item gets none.
    novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *it) {
        EXPECT_TRUE(e->AlteraPreco);
        it->FieldByName("CODIGO_PRODUTO")->SetAsInteger(510);
        e->Codigo_ProdutoExit(e->Codigo_Produto);
        EXPECT_TRUE(it->FieldByName("VALOR_UNITARIO")->IsNull());
        // A type that does not: the table's price is proposed.
        host("UPDATE NOVRA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 7");
        // The right to change prices was worked out when the editor opened, so it is worked out
        // again after the table gets type 1, which forbids it.
        e->AlteraPreco = e->PermiteAlterarPreco(e->vSequencialTabelaPreco);
        EXPECT_FALSE(e->AlteraPreco);
        // The code is emptied and entered anew, because the product is already 510 and leaving the
        // field unchanged would not price it again.
        it->FieldByName("CODIGO_PRODUTO")->Clear();
        e->Codigo_ProdutoEnter(e->Codigo_Produto);
        it->FieldByName("CODIGO_PRODUTO")->SetAsInteger(510);
        e->Codigo_ProdutoExit(e->Codigo_Produto);
        EXPECT_DOUBLE_EQ(it->FieldByName("VALOR_UNITARIO")->AsFloat(), 20.0);
        // The caption names the origin of a special price; the plain table price needs none.
        EXPECT_EQ(e->lb_descricao_preco->Caption(), QString());
        EXPECT_DOUBLE_EQ(e->v_preco_tabela, 20.0);

        struct Caso {
            const char *nome;
            // A null value means that the case has no such price: NULL in the price row, or no
            // release or agreement row at all.
            QVariant minimo, liberado, promocao, acordo;
            double preco;
            const char *rotulo;  // before " - Valor Tabela: "
        };
        // PRECO_LIBERADO keeps the released price's fifth place on both servers, so the screen's
        // own rounding to four places (halves to even) decides: 10.03125 gives 10.0312.
        const Caso casos[] = {
            {"minimum above 0 is the table value", 18.0, {}, {}, {}, 18.0, ""},
            {"released rounds halves to even (down)", {}, 10.03125, {}, {}, 10.0312, "(*Preço Liberado*)"},
            {"released rounds halves to even (up)", {}, 10.09375, 9.0, 9.5, 10.0938, "(*Preço Liberado*)"},
            {"promotion", {}, {}, 15.0, {}, 15.0, "(*Preço Promocional*)"},
            {"agreement wins over promotion", {}, {}, 15.0, 16.5, 16.5, "(*Acordo Comercial sobre Preço Tabela*)"},
        };
        for (const Caso &c : casos) {
            host("UPDATE NOVRA_VEN.ITEM_PRECO SET PRECO_MINIMO = :m, PRECO_PROMOCAO = :p WHERE SEQUENCIAL_PRODUTO = 51", {{"m", c.minimo}, {"p", c.promocao}});
            // Releases and agreements are removed before each case, so a row left by one case
            // cannot win in the next.
            host("DELETE FROM NOVRA_VEN.LIBERACAO_PRECO");
            host("DELETE FROM NOVRA_VEN.ACORDO_COMERCIAL_PRECO");
            // The release expires today, so this also shows that it still holds on its last day.
            if (!c.liberado.isNull())
                host("INSERT INTO NOVRA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
                     "VALUES (1, 30, 1, 51, :v, TRUNC(SYSDATE))",
                     {{"v", c.liberado}});
            if (!c.acordo.isNull())
                host("INSERT INTO NOVRA_VEN.ACORDO_COMERCIAL_PRECO (CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, PRECO) VALUES (30, 51, :v)", {{"v", c.acordo}});
            EXPECT_DOUBLE_EQ(e->BuscaPrecoTabela(QStringLiteral("510")), c.preco) << c.nome;
            // v_preco_tabela holds the table's value beside the price returned, so the caption can
            // show both what is charged and what it departs from.
            const QString tabela = FormatFloat(QStringLiteral("###,###,##0.0000"), e->v_preco_tabela);
            EXPECT_EQ(e->lb_descricao_preco->Caption(), *c.rotulo ? QString::fromUtf8(c.rotulo) + QStringLiteral(" - Valor Tabela: ") + tabela : QString())
                << c.nome;
        }
        // A campaign item is priced again when its quantity changes.
        it->FieldByName("VALOR_UNITARIO")->SetAsFloat(1);
        it->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(3);
        // Entering the field lets the exit notice that the quantity changed, which is what
        // triggers the new pricing.
        e->DBEdit2Enter(e->DBEdit2);
        it->FieldByName("QUANTIDADE")->SetAsFloat(7);
        e->DBEdit2Exit(e->DBEdit2);
        EXPECT_DOUBLE_EQ(it->FieldByName("VALOR_UNITARIO")->AsFloat(), 16.5);
        EXPECT_DOUBLE_EQ(it->FieldByName("VALOR_TOTAL")->AsFloat(), 115.5);
    });
}

// Works on a stored item of 12.5 kg boxes priced by the kilo, so units and kilos give different
// totals and averages. The editor is created by hand and its handlers are called directly.
TEST_F(ItemDetalhe, UnitsTotalsAndBillingCriteria)
{
    host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_LINHA, CODIGO_MATERIAL) "
         "VALUES (54, 540, 'Caixa de costela', 12.5, 'KG', 1, 900)");
    host("INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES (7, 54)");
    // CX is the one unit that material 900 converts to; the billing unit is checked against these
    // rows.
    host("INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (900, 'CX', 12.5)");
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 54, "U", 10, 20);
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    F_DigitacaoPedidoDetalheProduto = CreateForm<TF_DigitacaoPedidoDetalheProduto>(d);
    TF_DigitacaoPedidoDetalheProduto *e = F_DigitacaoPedidoDetalheProduto;
    TQuery *it = d->Q_Item_Pedido;
    e->MainTable = it;
    it->First();
    it->Edit();
    e->FormShow();

    struct Caso {
        const char *nome;
        const char *tipo;
        double quantidade, unitario, desconto;
        bool dolar;
        double total;
    };
    // Units are turned into weight first: 10 * 12.5 kg * 20.00 = 2500, less 10% 2250. With type P
    // the quantity is already kilos, so 1 at 10.125 stays 10.125 until rounding. 10.125 and 10.375
    // are exact in binary, which makes them true halves: to even they give 10.12 and 10.38.
    const Caso casos[] = {
        {"10 boxes of 12.5 kg at 20.00 the kilo", "U", 10, 20, 0, false, 2500},
        {"with 10% off", "U", 10, 20, 10, false, 2250},
        {"half a cent rounds to even (down)", "P", 1, 10.125, 0, false, 10.12},
        {"half a cent rounds to even (up)", "P", 1, 10.375, 0, false, 10.38},
        {"foreign currency keeps the decimals", "P", 1, 10.125, 0, true, 10.125},
    };
    for (const Caso &c : casos) {
        // Foreign currency takes both settings together: country 5860, and an order index equal to
        // the configured foreign currency 3.
        host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = :p, MOEDA_ESTRANGEIRA1 = 3", {{"p", c.dolar ? 5860 : 1058}});
        CodigoIndicePedido = c.dolar ? 3 : 0;
        it->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(c.tipo);
        it->FieldByName("QUANTIDADE")->SetAsFloat(c.quantidade);
        it->FieldByName("VALOR_UNITARIO")->SetAsFloat(c.unitario);
        it->FieldByName("DESCONTO")->SetAsFloat(c.desconto);
        // Setting the fields does not run the exit handlers of their controls, so the total is
        // calculated by an explicit call.
        e->Valor_Total();
        EXPECT_DOUBLE_EQ(it->FieldByName("VALOR_TOTAL")->AsFloat(), c.total) << c.nome;
    }
    // A global outlives the test, so it is put back before the remaining checks and for the tests
    // that follow.
    CodigoIndicePedido = 0;
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 1058");

    // Kilos give the average units and units the average weight.
    it->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("P");
    it->FieldByName("QUANTIDADE")->SetAsFloat(50);
    e->dbRgTipoUnidadeMedidaExit(e->dbRgTipoUnidadeMedida);
    EXPECT_EQ(it->FieldByName("DESC_UNIDADE")->AsString(), "QUILOS");
    EXPECT_EQ(e->lbDescMedia->Caption(), QStringLiteral("Unidade Média :"));
    // 50 kg at 12.5 kg a box are 4 boxes on average.
    EXPECT_EQ(e->MediaQuantidade, 4);
    it->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("U");
    e->dbRgTipoUnidadeMedidaExit(e->dbRgTipoUnidadeMedida);
    EXPECT_EQ(it->FieldByName("DESC_UNIDADE")->AsString(), "UNIDADE");
    EXPECT_EQ(e->lbDescMedia->Caption(), QStringLiteral("Peso Médio :"));
    // Seen in units, the label turns round and shows the weight of one box instead of a number of
    // boxes.
    EXPECT_EQ(e->lbMedia->Caption(), FormatFloat(QStringLiteral(",0.000"), 12.5));
    e->dbRgTipoUnidadeMedidaClick(e->dbRgTipoUnidadeMedida);
    // A click on the unit empties the quantity, since a number typed as kilos means something else
    // as boxes. The exit handler above leaves it alone.
    EXPECT_TRUE(it->FieldByName("QUANTIDADE")->IsNull());

    // Billing criteria: a unit outside the product's conversions is refused.
    it->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsString("PC");
    // PC has no conversion row for material 900, so the unit is refused and gets no description.
    EXPECT_THROW(e->DBEdit6Exit(e->DBEdit6), EAbort);
    EXPECT_TRUE(it->FieldByName("DESC_UNIDADE_MEDIDA_FAT")->IsNull());
    it->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsString("CX");
    e->DBEdit6Exit(e->DBEdit6);
    EXPECT_EQ(it->FieldByName("DESC_UNIDADE_MEDIDA_FAT")->AsString(), "Caixa");
    it->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->SetAsInteger(520);
    e->DBEdit4Exit(e->DBEdit4);
    EXPECT_EQ(it->FieldByName("NOME_PRODUTO_FATURAMENTO")->AsString(), QStringLiteral("Peça de picanha"));
    it->FieldByName("QUANTIDADE_FATURAMENTO")->SetAsFloat(3);
    it->FieldByName("VALOR_UNITARIO_FATURAMENTO")->SetAsFloat(1.3333);
    e->CalculaValorFaturamento();
    // The billing total keeps its decimals: 3 * 1.3333 is 3.9999, not rounded to 4.00 as the
    // item's own total would be.
    EXPECT_DOUBLE_EQ(it->FieldByName("VALOR_TOTAL_FATURAMENTO")->AsFloat(), 3 * 1.3333);
    it->Cancel();
}

// With several tables per client switched on, the item starts on the order's table and can move to
// another. The product has to be chosen again after the move, because its price belongs to the
// table.
TEST_F(ItemDetalhe, AnotherPriceTableForTheItem)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET MULTI_TABELA_APP_PEDIDO = 1");
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (9, 1, 90, 'Atacado', 'UN')");
    host("INSERT INTO NOVRA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) VALUES (30, 9)");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (9, 51, 7.5)");
    host("INSERT INTO NOVRA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (1, 'Fixa', 0)");
    // All the tables get the type that forbids typing a price, so the editor proposes one
    // whichever table is chosen.
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1");
    pedido(801, {{"FECHADO", 0}});
    novoItem([&](TF_DigitacaoPedidoDetalheProduto *e, TQuery *it) {
        // isVisibleTo asks whether the panel would show with its form, so it does not matter that
        // the editor is not on screen.
        ASSERT_TRUE(e->pnlTabelaPreco->isVisibleTo(e));
        EXPECT_EQ(e->Q_TabelaPreco->RecordCount(), 2) << "the client's tables; the agent's table 8 is not offered";
        EXPECT_DOUBLE_EQ(e->vSequencialTabelaPreco, 7);
        EXPECT_EQ(it->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 7);
        it->FieldByName("CODIGO_PRODUTO")->SetAsInteger(510);
        e->Codigo_ProdutoExit(e->Codigo_Produto);
        // Choosing table 90 empties the product; typed again, it takes that table's price.
        e->cmbTabelaPreco->SetKeyValue(9);
        // Setting the key chooses 9, the sequence of table number 90, but the close-up handler is
        // what applies it, so it is called by hand.
        e->cmbTabelaPrecoCloseUp(e->cmbTabelaPreco);
        EXPECT_DOUBLE_EQ(e->vSequencialTabelaPreco, 9);
        EXPECT_TRUE(it->FieldByName("CODIGO_PRODUTO")->IsNull());
        e->Codigo_ProdutoEnter(e->Codigo_Produto);
        it->FieldByName("CODIGO_PRODUTO")->SetAsInteger(510);
        e->Codigo_ProdutoExit(e->Codigo_Produto);
        // Table 9 has its own price row for product 51, so the item takes 7.5 and not the price of
        // table 7.
        EXPECT_DOUBLE_EQ(it->FieldByName("VALOR_UNITARIO")->AsFloat(), 7.5);
        // A table whose latest occurrence blocks it is refused; a later release frees it.
        host("INSERT INTO NOVRA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (9, TRUNC(SYSDATE) - 2, 'L')");
        host("INSERT INTO NOVRA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (9, TRUNC(SYSDATE) - 1, 'B')");
        // Release two days ago, block yesterday: the newer entry counts. The release dated today
        // then overrides the block without deleting it.
        EXPECT_THROW(e->validaTabelaPrecoItem(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
        host("INSERT INTO NOVRA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (9, TRUNC(SYSDATE), 'L')");
        EXPECT_TRUE(e->validaTabelaPrecoItem());
    });
}

}  // namespace
