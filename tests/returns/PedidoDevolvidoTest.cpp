// "&Atualiza Pedido Devolvido" records the return once and updates the returned order, in a unit
// that a failure undoes; a new re-billing header gets its defaults and every save its checks.
#include "DevolucaoFixture.h"

#include <gtest/gtest.h>

namespace {

// Adds what recording a return needs: reason 3, item 5001 with 40 units of product 50 in order
// 500, and product 51, which exists but is given no item in that order, so that a test can provoke
// a failure.
class PedidoDevolvido : public DevolucaoFixture {
protected:
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (3, 'Avaria', 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (5001, 500, 50, 40)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (51, 510, 'Picanha', 1)",
             })
            host(QString::fromUtf8(sql));
    }

    // Opens the wizard for a kind of return and enters reason 3, the code later expected in
    // CODIGO_MOTIVO_DEVOLUCAO.
    TF_DevolucaoMercadoriaAssistente *naPagina0(int tipo)
    {
        TF_DevolucaoMercadoriaAssistente *a = assistente(tipo);
        a->CurrencyEdit1->SetValue(3);
        return a;
    }

    // Presses the button as the clerk does (the failure reaches the error handler).
    bool atualiza(TF_DevolucaoMercadoriaAssistente *a, std::string *falha = nullptr)
    {
        // Exactly one Yes is queued for the question. A test that wants to answer No must press
        // the button itself.
        dialogs->expect(IDYES);
        try {
            a->B_GerarPedido->Click();
            return true;
        } catch (const std::exception &e) {
            // The failure's text is handed out only when the caller asks for it; the result alone
            // tells success from failure.
            if (falha)
                *falha = e.what();
            return false;
        }
    }
};

TEST_F(PedidoDevolvido, RecordsTheReturnAndTheReturnedQuantitiesOnce)
{
    TF_DevolucaoMercadoriaAssistente *a = naPagina0(0);
    ASSERT_TRUE(atualiza(a));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500 AND TIPO_DEVOLUCAO = 'D' "
                    "AND CODIGO_MOTIVO_DEVOLUCAO = 3 AND SEQUENCIAL_PEDIDO_ABATIMENTO IS NULL"),
              1);
    // 15 of the 40 ordered units are returned; the ordered quantity itself is not what changes.
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_DEVOLVIDA FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001").toDouble(), 15);
    EXPECT_EQ(tela->id_devolucao_pedido, hostScalar("SELECT ID_DEVOLUCAO_PEDIDO FROM NOVRA_VEN.DEVOLUCAO_PEDIDO").toDouble());
    EXPECT_TRUE(a->atualiza_item);
    // With the return recorded, the button is locked against a second recording and the way to the
    // next page opens.
    EXPECT_FALSE(a->B_GerarPedido->isEnabled());
    EXPECT_TRUE(a->Avancar[0]->isEnabled());
}

TEST_F(PedidoDevolvido, AFailureInTheItemsLeavesNothingAndTheRetryGivesExactlyOne)
{
    // The second returned product is not in the order: its update fails after the first applied.
    tela->AdicionaItem(51, 2, 1, QStringLiteral("P"), 20);
    TF_DevolucaoMercadoriaAssistente *a = naPagina0(0);
    std::string falha;
    EXPECT_FALSE(atualiza(a, &falha));
    EXPECT_NE(falha.find("não pertence ao pedido"), std::string::npos) << falha;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO"), 0);
    // The first product's update had already been applied, so a null here, rather than 15, shows
    // that it was undone with the rest.
    EXPECT_TRUE(hostScalar("SELECT QUANTIDADE_DEVOLVIDA FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001").isNull());
    // The screen's own state must follow the database: no return id, the flag still false, the
    // button free for a retry and the next page closed.
    EXPECT_EQ(tela->id_devolucao_pedido, 0);
    EXPECT_FALSE(a->atualiza_item);
    EXPECT_TRUE(a->B_GerarPedido->isEnabled());
    EXPECT_FALSE(a->Avancar[0]->isEnabled());
    // The wizard's unit is still open.
    EXPECT_TRUE(DataModule_Library->Database1->InTransaction());

    // Last() reaches the row for product 51, added at the top of this test, so only the item that
    // caused the failure is taken out.
    tela->Q_WorkItemPedido->Last();
    tela->Q_WorkItemPedido->Delete();
    ASSERT_TRUE(atualiza(a));
    // One return and a quantity of 15, not 30, show that the failed attempt left nothing for the
    // retry to add to.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO"), 1);
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_DEVOLVIDA FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001").toDouble(), 15);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO"), 2);
}

// Runs the same recording for several kinds of return and compares the stored letter. Kinds 0 and
// 7 share "D", 3 and 4 share "B", and the weight-loss box overrides the kind: 1 gives "R" without
// it and "Q" with it.
TEST_F(PedidoDevolvido, TheKindOfReturnGivesItsType)
{
    struct Caso {
        int tipo;
        bool quebra;
        const char *esperado;
    };
    const Caso casos[] = {{0, false, "D"}, {1, false, "R"}, {3, false, "B"}, {4, false, "B"}, {8, false, "O"}, {7, false, "D"},
                          {1, true, "Q"},  {3, true, "Q"},  {8, true, "Q"}};
    for (const Caso &c : casos) {
        // The previous case's return is removed, items before their header, so that the query
        // below finds a single row.
        host("DELETE FROM NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO");
        host("DELETE FROM NOVRA_VEN.DEVOLUCAO_PEDIDO");
        // The box belongs to the screen and outlives a case, so each case sets it, to false as
        // well as true, before the wizard is opened.
        tela->CheckBox1->SetChecked(c.quebra);
        TF_DevolucaoMercadoriaAssistente *a = naPagina0(c.tipo);
        // A recording leaves this flag true, so it is put back to its state before a recording.
        a->atualiza_item = false;
        ASSERT_TRUE(atualiza(a)) << c.tipo;
        EXPECT_EQ(hostScalar("SELECT TIPO_DEVOLUCAO FROM NOVRA_VEN.DEVOLUCAO_PEDIDO").toString(), QString::fromLatin1(c.esperado))
            << c.tipo << " " << c.quebra;
    }
}

// Order 500 is an item of distribution 1, whose own order is 600 with invoice 900. The return
// carries the returned invoice 800 until order 600 has a title; from then on it carries 900.
TEST_F(PedidoDevolvido, AGroupedOrderSendsItsGroupingInvoiceWhenTheGroupingHasATitle)
{
    tela->nota_devolvida = 800;
    tela->pedido_agrupado = 1;
    for (const char *sql : {"INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (600, 1, 30)",
                            "INSERT INTO NOVRA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (1, 600)",
                            "INSERT INTO NOVRA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO, ID_DISTRIBUICAO_PEDIDO) VALUES (1, 500, 1)",
                            "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA, VALOR_TOTAL) VALUES (900, 600, 9, 100)"})
        host(QString::fromUtf8(sql));
    TF_DevolucaoMercadoriaAssistente *a = naPagina0(0);
    ASSERT_TRUE(atualiza(a));
    // Without a title of the grouping order: the returned invoice itself.
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_VEN.DEVOLUCAO_PEDIDO").toInt(), 800);
    host("DELETE FROM NOVRA_VEN.ITEM_DEVOLUCAO_PEDIDO");
    host("DELETE FROM NOVRA_VEN.DEVOLUCAO_PEDIDO");
    host("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 600)");
    // The same wizard records a second time, so besides the deleted rows its flag must be reset
    // too.
    a->atualiza_item = false;
    ASSERT_TRUE(atualiza(a));
    EXPECT_EQ(hostScalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_VEN.DEVOLUCAO_PEDIDO").toInt(), 900);
}

TEST_F(PedidoDevolvido, NoToTheQuestionChangesNothing)
{
    TF_DevolucaoMercadoriaAssistente *a = naPagina0(0);
    // The button is pressed directly because atualiza() would queue a Yes.
    dialogs->expect(IDNO);
    a->B_GerarPedido->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.DEVOLUCAO_PEDIDO"), 0);
    EXPECT_TRUE(a->B_GerarPedido->isEnabled());
}

// ---- the re-billing header ----------------------------------------------------------------

class CabecalhoDevolucao : public DevolucaoFixture {
protected:
    TF_DevolucaoMercadoriaAssistente *a = nullptr;

    // Opens the wizard for kind 1 and reopens its order query on key 0, so that the tests begin
    // without an order loaded and insert their own header.
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        a = assistente(1);
        // The query is closed before its parameter changes, and Open then runs it with the new
        // value.
        a->Q_Pedido->Close();
        a->Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(0);
        a->Q_Pedido->Open();
    }

    TField *campo(const char *n) { return a->Q_Pedido->FieldByName(QString::fromLatin1(n)); }

    // A header that passes every check.
    void novo()
    {
        // Insert itself draws the number and fills in the defaults, so the values below must come
        // after it to stand.
        a->Q_Pedido->Insert();
        campo("CODIGO_CLIENTE")->SetAsInteger(30);
        campo("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(3000);
        campo("CODIGO_REPRESENTANTE")->SetAsInteger(20);
        campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsInteger(200);
        campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(5);
        // The price table and the payment condition are entered by number and code. The save looks
        // up their keys: 70 becomes table 7 and "30D" becomes condition 8.
        campo("NUMERO_TABELA")->SetAsInteger(70);
        campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(QStringLiteral("30D"));
        campo("ID_ESPECIE_COBRANCA")->SetAsInteger(9);
        campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(4);
    }

    // The save's refusal text, empty when it went through.
    QString grava()
    {
        // The number of dialogs before the save tells a new message from an old one: without it, a
        // save that aborts silently would be reported with the text of an earlier dialog.
        const size_t antes = dialogs->shown.size();
        try {
            // Only EAbort counts as a refusal. Any other exception leaves this helper and fails
            // the test. After a refusal the row stays in edit, so a test can correct a field and
            // call grava() again.
            a->Q_Pedido->Post();
            return QString();
        } catch (const EAbort &) {
            return dialogs->shown.size() > antes ? dialogs->lastText() : QStringLiteral("(silencioso)");
        }
    }
};

TEST_F(CabecalhoDevolucao, ANewHeaderTakesItsNumberAndDefaults)
{
    // With this setting on, the order's visible number is expected to equal its sequence number.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_NUMERACAO_PEDIDO = 1");
    novo();
    const double numero = campo("SEQUENCIAL_PEDIDO")->AsFloat();
    EXPECT_GT(numero, 0);
    EXPECT_EQ(a->pedido, numero);
    // The 'f' format with no decimals writes the number out in full; the default format would turn
    // 1234567 into "1.23457e+06".
    EXPECT_EQ(campo("NUMERO_PEDIDO")->AsString(), QString::number(numero, 'f', 0));
    EXPECT_EQ(campo("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(campo("MERCADO")->AsString(), QStringLiteral("I"));
    EXPECT_EQ(campo("SITUACAO")->AsString(), QStringLiteral("A"));
    EXPECT_EQ(campo("ORDEM_CARREGAMENTO")->AsInteger(), 0);
    EXPECT_EQ(campo("USUARIO_DIGITACAO")->AsString(), QStringLiteral("FATURISTA"));
    EXPECT_EQ(campo("DATA_EMISSAO")->AsDateTime().date(), QDate::currentDate());
    // The status row is already there although nothing has been posted, so it is written as the
    // header is inserted.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + QString::number(numero, 'f', 0)
                    + " AND STATUS_PEDIDO = 0 AND USUARIO_ULT_ALT_PEDIDO = 'FATURISTA'"),
              1);
    a->Q_Pedido->Cancel();

    // The company's own sequence, when it names one.
    host("CREATE SEQUENCE NOVRA_VEN.SQ_PEDIDO_EMPRESA1 START WITH 70000 INCREMENT BY 1");
    host("UPDATE NOVRA_VEN.PARAMETROS SET SQ_PEDIDO = 'NOVRA_VEN.SQ_PEDIDO_EMPRESA1' WHERE CODIGO_EMPRESA = 1");
    novo();
    // The sequence starts at 70000 and has not been used, so its first value is exactly that.
    EXPECT_EQ(campo("SEQUENCIAL_PEDIDO")->AsFloat(), 70000);
    a->Q_Pedido->Cancel();
}

// One name carries more SQL behind a sequence, the other is well formed but names no sequence.
// Both must end in the same message, raised by Insert before a header can be filled in.
TEST_F(CabecalhoDevolucao, AConfiguredSequenceThatIsNoPlainNameOfASequenceIsRefused)
{
    for (const char *nome : {"NOVRA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL UNION SELECT 1", "NOVRA_VEN.SQ_NAO_EXISTE"}) {
        // The name is bound as a parameter, so its text reaches the setting unchanged.
        host("UPDATE NOVRA_VEN.PARAMETROS SET SQ_PEDIDO = :S WHERE CODIGO_EMPRESA = 1", {{"S", QString::fromLatin1(nome)}});
        try {
            a->Q_Pedido->Insert();
            FAIL() << nome;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Sequence ") + QString::fromLatin1(nome) + QStringLiteral(" não existe!"));
        }
        // A failure during Insert can leave the dataset in insert state; cancelling lets the next
        // name start from browse.
        if (a->Q_Pedido->State() == TDataSetState::dsInsert)
            a->Q_Pedido->Cancel();
    }
}

TEST_F(CabecalhoDevolucao, EverySaveChecksTheHeader)
{
    // One case: a name for the trace, a step that alters a valid header or its surroundings, and
    // the expected refusal, where an empty text means the save must succeed.
    struct Caso {
        const char *nome;
        // The steps work through the captured this. The argument is passed as null in the loop
        // below, so a new step must not use it.
        std::function<void(CabecalhoDevolucao *)> prepara;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"válido", [this](CabecalhoDevolucao *) {}, QString()},
        {"bloqueado pelo último registro",
         [this](CabecalhoDevolucao *) {
             // The latest date decides: released five days ago but blocked yesterday counts as
             // blocked. The next case swaps the two letters and must pass.
             this->host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, SYSDATE - 5, 'L', 30)");
             this->host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (2, SYSDATE - 1, 'B', 30)");
         },
         QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!")},
        {"desbloqueado depois",
         [this](CabecalhoDevolucao *) {
             this->host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, SYSDATE - 5, 'B', 30)");
             this->host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (2, SYSDATE - 1, 'L', 30)");
         },
         QString()},
        {"cliente de outro agente", [this](CabecalhoDevolucao *) { this->host("DELETE FROM NOVRA_FIN.CLIENTE_REPRESENTANTE"); },
         QStringLiteral("Esse Cliente não é desse Representante!")},
        {"sem região",
         [this](CabecalhoDevolucao *) {
             // The region is emptied in both the header and the client, since the message offers
             // either place as the remedy.
             this->campo("SEQUENCIAL_REGIAO_VENDA")->Clear();
             this->host("UPDATE NOVRA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 30");
         },
         QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma região \r"
                        " na tela de seleção de pedidos.")},
        {"categoria de outro agente", [this](CabecalhoDevolucao *) { this->campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(6); },
         QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!")},
        {"categoria do cliente com regra 2",
         [this](CabecalhoDevolucao *) {
             // Category 6 was refused in the case before; under rule 2 a row linking it to client
             // 30 is enough to have it accepted.
             this->host("UPDATE NOVRA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 2");
             this->host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) VALUES (6, 30)");
             this->campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(6);
         },
         QString()},
        {"condição da outra situação", [this](CabecalhoDevolucao *) { this->campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(QStringLiteral("AV")); },
         QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"espécie de outro agente", [this](CabecalhoDevolucao *) { this->campo("ID_ESPECIE_COBRANCA")->SetAsInteger(91); },
         QStringLiteral("Essa Espécie de Pagamento não é desse Representante!")},
        {"agente fora da região (modo R)",
         [this](CabecalhoDevolucao *) { this->entrada()->vFiltro_digitacao_pedido = QStringLiteral("R"); },
         QStringLiteral("Este não é um agente válido! ")},
        {"seção de outro cliente",
         [this](CabecalhoDevolucao *) {
             // The client has section 1, so section 2 is refused. For a client with no section at
             // all it is cleared instead, as a later test shows.
             this->host("INSERT INTO NOVRA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL) VALUES (30, 1)");
             this->campo("ID_SECAO_COMERCIAL")->SetAsInteger(2);
         },
         QStringLiteral("Seção inválida para o cliente informado !")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        database.host().Savepoint(QStringLiteral("CASO"));  // inside the wizard's unit of work
        // The valid header comes first, because many steps overwrite one of its fields.
        novo();
        c.prepara(nullptr);
        EXPECT_EQ(grava(), c.mensagem);
        // A refused save leaves the row in insert state, while a successful one is back in browse
        // and has nothing to cancel.
        if (a->Q_Pedido->State() != TDataSetState::dsBrowse)
            a->Q_Pedido->Cancel();
        // Drops a header that did go through from the dataset's pending changes, so that it does
        // not reach the next case.
        a->Q_Pedido->CancelUpdates();
        // Undoes the rows and settings the step wrote; the release then frees the name for the
        // next round.
        database.host().RollbackToSavepoint(QStringLiteral("CASO"));
        database.host().ReleaseSavepoint(QStringLiteral("CASO"));
        // The entry form's filter mode lives in memory, where the rollback cannot reach it; mode
        // "R" would otherwise carry over into the following cases.
        if (F_DevolucaoDigitacaoPedido)
            F_DevolucaoDigitacaoPedido->vFiltro_digitacao_pedido.clear();
    }
}

TEST_F(CabecalhoDevolucao, ASavedHeaderIsHandedOverAndLosesASectionItsClientLacks)
{
    // Key 0 is emptied first, so that the single row counted at the end must come from this save.
    LimpaClausulaIn(0);
    novo();
    campo("ID_SECAO_COMERCIAL")->SetAsInteger(2);
    EXPECT_EQ(grava(), QString());
    EXPECT_TRUE(campo("ID_SECAO_COMERCIAL")->IsNull());
    EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 7);
    EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 8);
    EXPECT_EQ(campo("FORMA_PEDIDO")->AsString(), QStringLiteral("T"));
    // Outside team mode the save fills in no sales team.
    EXPECT_TRUE(campo("ID_EQUIPE_VENDA")->IsNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = " + QString::number(a->pedido, 'f', 0)), 1);
}

// Follows one header through the team rules: no team refuses, a single team is taken by itself,
// several need a code, and the code must be one of the user's teams.
TEST_F(CabecalhoDevolucao, TheSalesTeamInTeamMode)
{
    entrada()->vFiltro_digitacao_pedido = QStringLiteral("E");
    const QString sem = QStringLiteral("O usuário \"FATURISTA\" não possui permissão de cadastro de pedidos\r"
                                       "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.");
    novo();
    EXPECT_EQ(grava(), sem);
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 11, 'Norte')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'FATURISTA')");
    // The refused row is still in insert state, so the same header is posted again now that a team
    // exists.
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(campo("ID_EQUIPE_VENDA")->AsInteger(), 1);
    EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA")->AsInteger(), 11);

    a->Q_Pedido->Edit();
    // The earlier save filled in code 11; it is cleared so that two teams without a choice are
    // really tested.
    campo("CODIGO_EQUIPE_VENDA")->Clear();
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 12, 'Sul')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'FATURISTA')");
    EXPECT_EQ(grava(), QStringLiteral("O usuário \"FATURISTA\" possui permissão de cadastro de pedidos \r"
                                      "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."));
    // No team has code 13, which gives the refusal; 12 is then accepted and resolved to id 2.
    campo("CODIGO_EQUIPE_VENDA")->SetAsInteger(13);
    EXPECT_EQ(grava(), QStringLiteral("O usuário \"FATURISTA\" não possui permissão de cadastro de pedidos\r"
                                      "na Equipe de Venda informada ou a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!"));
    campo("CODIGO_EQUIPE_VENDA")->SetAsInteger(12);
    EXPECT_EQ(grava(), QString());
    EXPECT_EQ(campo("ID_EQUIPE_VENDA")->AsInteger(), 2);
}

TEST_F(CabecalhoDevolucao, AnotherOrderOfTheClientTodayAsksFirst)
{
    // Adding 0.9 of a day to midnight gives 21:36 today, so the two orders can only match by date
    // and not by time.
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO) VALUES (501, 1, 30, TRUNC(SYSDATE) + 0.9)");
    novo();
    dialogs->expect(IDNO);
    // Answering No aborts the save, and the last text shown is the question itself.
    EXPECT_EQ(grava(), QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"));
    dialogs->expect(IDYES);
    EXPECT_EQ(grava(), QString());
}

}  // namespace
