// Closing and reopening an order, the automatic close on a load list, the save and leave rules,
// the card payment link through the checkout simulator, and the screen's situation and state.
#include "DetalhePedidoFixture.h"

#include "CieloCheckoutSimulator.h"
#include "module/U_Erro.h"
#include "orders/U_CieloCheckout.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "sys/Settings.h"

#include <QPalette>

namespace {

// Runs the order detail form against a real database and checks what closing, reopening, saving
// and leaving do to the stored order, to the open record and to the buttons. A test arranges rows
// with host(), opens order 801 with abre() or a new one with novo(), calls the form's methods, and
// compares pedidoDb(), which reads the table, with campo(), which reads the open record. host()
// writes past the open record, so a value the form may take from either place is set in both.
// Answers to dialogs and modal forms are queued before the call that shows them. The derived card
// fixture adds a local checkout server whose received requests can be counted.
class FechamentoPedido : public DetalhePedido {
protected:
    // The base rows must exist first, because the updates here change them. Order 801 starts open
    // (FECHADO 0) with one item of 10 units at 20, a total of 200, which the card tests later
    // expect as the link's price.
    void SetUp() override
    {
        DetalhePedido::SetUp();
        // Entity 200 is the one behind the order's agent, number 20.
        host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 200");
        host("UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = 10");
        pedido(801, {{"FECHADO", 0}, {"SEQUENCIAL_REGIAO_VENDA", 4}, {"CODIGO_MODALIDADE_FRETE", 0}});
        item(1, 801, 51, "U", 10, 20);
    }
    // The column name goes into the SQL text unquoted, so an expression works too: "COUNT(*)"
    // tells whether the order still exists, giving 0 once it is deleted. The value comes from the
    // table and can differ from what the open form shows.
    QVariant pedidoDb(const char *coluna, int id = 801)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QLatin1String(coluna)).arg(id));
    }
    // The error form's text for what the action raised, as the global handler shows it.
    QString erroDe(const std::function<void()> &acao)
    {
        QString texto;
        // The answer is queued before the action runs, since the error form opens while Translate
        // is working. If the action raises nothing, the form never opens and the returned text
        // stays empty, which makes the caller's comparison fail.
        modal->expect([&](TForm *f) {
            texto = static_cast<TF_Erro *>(f)->Memo1->Text();
            return mrOk;
        });
        try {
            acao();
        } catch (...) {
            // std::current_exception() yields the raised exception only while its handler is
            // running, so the translation has to happen inside this catch block.
            F_Erro->Translate(nullptr, std::current_exception());
        }
        return texto;
    }
};

TEST_F(FechamentoPedido, ClosingThroughTheServerAndReopening)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_EQ(d->B_FecharPedido->Caption(), "&Fechar");

    // The server's refusal arrives as -20001 with its text; nothing changed.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0");
    // A refusal by the server travels as a database error and is read from the error form. The
    // form's own refusals below show a dialog and raise EAbort, so those are checked with
    // EXPECT_THROW and the last dialog text.
    const QString texto = erroDe([&] { d->fecharPedido(); });
    EXPECT_EQ(texto, QStringLiteral("O produto 510 do pedido 801 está com quantidade ou valor unitário zerado."));
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 0);
    EXPECT_EQ(campo("FECHADO")->AsInteger(), 0);
    EXPECT_EQ(F_DigitacaoPedido->MainTable->State(), TDataSetState::dsEdit);
    EXPECT_EQ(d->B_FecharPedido->Caption(), "&Fechar");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 20");

    // A failing second save leaves the order open in the database and the screen editing it.
    int commits = 0;
    // The hook runs on each commit of the form. Letting the first pass and failing the second hits
    // the close halfway, after something has already been saved, so the checks below show that the
    // whole operation is undone and not just its last step.
    d->OnCommit = [&](bool) {
        if (++commits == 2)
            throw Exception(QStringLiteral("falha na segunda gravação"));
    };
    EXPECT_THROW(d->fecharPedido(), Exception);
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 0);
    EXPECT_EQ(campo("FECHADO")->AsInteger(), 0);
    EXPECT_EQ(F_DigitacaoPedido->MainTable->State(), TDataSetState::dsEdit);
    // The counter has passed 2 and would not throw again, but the hook still refers to the local
    // variable. Replacing it keeps a later commit, for instance while the fixture tears down, from
    // touching a variable that is gone.
    d->OnCommit = [](bool) {};

    // Closing sets REVALIDAR_PEDIDO to 0 and exibeMensagem to false; the reopening at the end of
    // the test turns both round.
    d->fecharPedido();
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 1);
    EXPECT_EQ(pedidoDb("REVALIDAR_PEDIDO").toInt(), 0);
    EXPECT_EQ(d->B_FecharPedido->Caption(), "&Reabrir");
    EXPECT_FALSE(d->exibeMensagem);

    // Reopening needs the right; a refusal keeps the caption.
    EXPECT_THROW(d->reabrirPedido(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"));
    EXPECT_EQ(d->B_FecharPedido->Caption(), "&Reabrir");
    // From here each step removes just the obstacle that caused the last refusal and adds the next
    // one: the right, the sealed load list, the card payment. The message that follows therefore
    // identifies the rule that stopped it. The right is looked up at each attempt, so the update
    // works without opening the order again.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1");
    // A load list with plate and seal holds it; the plate alone does not.
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, NUMERO_LACRE) VALUES (900, 1, 'ABC1D23', 'L-77')");
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900 WHERE SEQUENCIAL_PEDIDO = 801");
    EXPECT_THROW(d->reabrirPedido(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! O Pedido 801 já teve seu romaneio encerrado ao receber o lacre."));
    // The plate stays on the load list. That the next refusal is about the card, and that the last
    // attempt succeeds, shows that the seal was what held the order.
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    // A card order whose pre-authorisation was requested.
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (12, 'Cartão', 'CT')");
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 12, CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 801");
    // The species changes in the open record as well as in the table, so the form and its queries
    // agree that this is a card order. Both are put back to 9 before the reopening that must
    // succeed.
    campo("ID_ESPECIE_COBRANCA")->SetAsInteger(12);
    EXPECT_THROW(d->reabrirPedido(), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento")));
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9, CARTAO_SITUACAO = NULL WHERE SEQUENCIAL_PEDIDO = 801");
    campo("ID_ESPECIE_COBRANCA")->SetAsInteger(9);

    d->reabrirPedido();
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 0);
    EXPECT_EQ(pedidoDb("REVALIDAR_PEDIDO").toInt(), 1);
    EXPECT_EQ(d->B_FecharPedido->Caption(), "&Fechar");
    EXPECT_TRUE(d->exibeMensagem);
}

TEST_F(FechamentoPedido, ANewOrderWhoseCloseFailsIsStillSavedOnce)
{
    // Only the record's state after the rollback is looked at here, not the save validation.
    lista()->validarGravacaoPedido = false;
    TF_DigitacaoPedidoDetalhe *d = novo();
    // These fields are filled by hand in place of the lookups a user would go through. No item is
    // added, and that is what makes the close fail.
    for (const auto &[nome, valor] : std::initializer_list<std::pair<const char *, int>>{
             {"CODIGO_CLIENTE", 30}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 5}, {"SEQUENCIAL_TABELA_PRECO", 7},
             {"SEQUENCIAL_CONDICAO_PAGAMENTO", 8}, {"ID_ESPECIE_COBRANCA", 9}, {"SEQUENCIAL_REGIAO_VENDA", 4},
             {"CODIGO_MODALIDADE_FRETE", 0}})
        campo(nome)->SetAsInteger(valor);
    // The number is on the record before anything is saved, so the same count can show 0 after the
    // rollback and 1 after the save.
    const int id = campo("SEQUENCIAL_PEDIDO")->AsInteger();
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(id);

    // No items: the close is refused after its first save, which the rollback takes back.
    EXPECT_THROW(d->fecharPedido(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! É Necessário informar os itens do pedido."));
    EXPECT_EQ(hostScalar(conta).toInt(), 0);
    // This is the delicate state: the record is in edit, as if it had been stored, while the table
    // has no such row. A save that trusted the state alone would update nothing, so Grava has to
    // insert here.
    EXPECT_EQ(F_DigitacaoPedido->MainTable->State(), TDataSetState::dsEdit);

    d->Grava();
    EXPECT_EQ(hostScalar(conta).toInt(), 1);
    EXPECT_EQ(pedidoDb("FECHADO", id).toInt(), 0);
    EXPECT_EQ(pedidoDb("CODIGO_CLIENTE", id).toInt(), 30);
    // Saved again, it is changed, not written twice.
    F_DigitacaoPedido->MainTable->Edit();
    campo("PEDIDO_CLIENTE")->SetAsString("OC-9");
    d->Grava();
    EXPECT_EQ(hostScalar(conta).toInt(), 1);
    EXPECT_EQ(pedidoDb("PEDIDO_CLIENTE", id).toString(), "OC-9");
}

TEST_F(FechamentoPedido, ProductMixNeedsItsNegotiatedQuantity)
{
    // Price table and order are changed before abre(), because the mix setting asserted below is
    // worked out while the order is being opened.
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    host("UPDATE NOVRA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 20");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = 19.5");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_EQ(F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto, 1);
    // 19.5 is below the expected 20. Rounded to even it would become 20 and pass, so the refusal
    // shows that the comparison uses the unrounded total.
    EXPECT_THROW(d->fecharPedido(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista para realizar o "
                                                  "Fechamento do Pedido!"));
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 0);

    // 20.5 units close the order, which then holds 20 (halves to even).
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = 20.5");
    // The quantity was changed behind the form's back; the items are read again so that the close
    // works with 20.5 and not with 19.5.
    d->AbreItens();
    d->fecharPedido();
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 1);
    // 21 here would mean that halves round up, and 20.5 that the total was stored unrounded.
    EXPECT_DOUBLE_EQ(pedidoDb("QUANTIDADE_PREVISTA").toDouble(), 20.0);
}

TEST_F(FechamentoPedido, SaveAndLeave)
{
    // "S/N" is no purchase order when the client demands one.
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The client's demand is set directly on the form, which avoids preparing a client that has
    // it. It is switched off again further down so that it plays no part in the save.
    d->vExigeInfPedidoCompraXML = 1;
    campo("PEDIDO_CLIENTE")->SetAsString("S/N");
    EXPECT_THROW(d->ValidaPedidoCliente(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"));
    // The refusal also leaves permiteFechar false, apart from raising EAbort.
    EXPECT_FALSE(d->permiteFechar);
    campo("PEDIDO_CLIENTE")->SetAsString("OC-4471");
    EXPECT_NO_THROW(d->ValidaPedidoCliente());
    d->vExigeInfPedidoCompraXML = 0;

    // Off a load list the save asks; "No" stores it open.
    dialogs->expect(IDNO);
    // The order number typed above is still pending in the open record. Declining the close must
    // not lose it: the save writes OC-4471 and FECHADO stays 0.
    d->B_GravaClick(d->B_Grava);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Fechar o pedido?"));
    EXPECT_EQ(pedidoDb("PEDIDO_CLIENTE").toString(), "OC-4471");
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 0);
}

// The commission tab lists the agent's entries of the order with their running total, credits
// up and every other operation down; the observations are writable until the order is billed.
TEST_F(FechamentoPedido, TabsShowTheCommissionAndLockTheObservationsOfABilledOrder)
{
    // The three entries of order 801 are dated two days ago, yesterday and today, so the running
    // total has a definite order. The amounts are chosen to make a wrong sign visible: adding the
    // second entry would give 60.00 where 40.00 is expected.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (1, 'Comissão Venda', 'C')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (2, 'Estorno Devolução', 'D')",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, "
             "DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) VALUES (1, 20, 801, 1, TRUNC(SYSDATE) - 2, 'NF 120', 1000, 5, 50)",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, "
             "DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) VALUES (2, 20, 801, 2, TRUNC(SYSDATE) - 1, 'DEV 7', 200, 5, 10)",
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, "
             "DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) VALUES (3, 20, 801, 1, TRUNC(SYSDATE), 'NF 121', 1234.5, 2, 24.69)",
             // Another order's entry stays out.
             "INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, "
             "DATA_CRIACAO, VALOR) VALUES (4, 20, 802, 1, TRUNC(SYSDATE), 99)",
             "UPDATE NOVRA_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'Entregar pela manhã', OBSERVACAO_CORPO_NOTA = 'Pedido 801' WHERE SEQUENCIAL_PEDIDO = 801",
         })
        host(QString::fromUtf8(sql));
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_EQ(d->DBMemo5->Text(), QStringLiteral("Entregar pela manhã"));
    EXPECT_EQ(d->DBMemo6->Text(), QStringLiteral("Pedido 801"));

    // Nothing in the test opens the commission query itself; choosing the tab has to do it. The
    // assertion on Active stops the test before the loop would read a closed query.
    d->PageControl1->SetActivePage(d->tabComissao);
    TQuery *q = d->Q_ItemComissao;
    ASSERT_TRUE(q->Active());
    QStringList linhas;
    for (q->First(); !q->Eof(); q->Next())
        linhas << q->FieldByName("DOCUMENTO")->AsString() + "=" + q->FieldByName("OPERACAO")->AsString() + "/" +
                      QString::number(q->FieldByName("VALOR_COMISSAO_TOTAL")->AsFloat(), 'f', 2);
    // 50.00; 50.00 - 10.00; 40.00 + 24.69.
    EXPECT_EQ(linhas, (QStringList{"NF 120=C/50.00", "DEV 7=D/40.00", "NF 121=C/64.69"}));
    // The last entry has a base of 1234.5, large enough to show both the thousands point and the
    // padding to two decimals.
    q->Last();
    EXPECT_EQ(q->FieldByName("VALOR_BASE")->DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_FALSE(d->DBMemo5->isReadOnly());
    EXPECT_FALSE(d->DBMemo6->isReadOnly());

    // Billed: both observations are read only at the next tab change.
    campo("DATA_FATURAMENTO")->SetAsDateTime(QDateTime::currentDateTime());
    d->PageControl1->SetActivePage(d->Tab_Produto);
    EXPECT_TRUE(d->DBMemo5->isReadOnly());
    EXPECT_TRUE(d->DBMemo6->isReadOnly());
}

TEST_F(FechamentoPedido, AnOrderOnALoadListClosesByItself)
{
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
    // The order is opened while it is still off the load list and joined to it afterwards, in the
    // table and in the record, so the decision has to be made at the moment of saving.
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 900 WHERE SEQUENCIAL_PEDIDO = 801");
    campo("SEQUENCIAL_ROMANEIO")->SetAsInteger(900);
    // Saved without the question (a scripted dialog would fail on it), and closed.
    d->B_GravaClick(d->B_Grava);
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 1);
    // Other messages may appear during the save; what must not be among them is the question about
    // closing.
    for (const auto &m : dialogs->shown)
        EXPECT_NE(m.text, QStringLiteral("Fechar o pedido?"));
}

TEST_F(FechamentoPedido, LeavingARebillingOrderWithAZeroPriceRemovesIt)
{
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0");
    host("INSERT INTO NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (1, 801, 5)");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The origin marks the form as opened for a rebilling, and the row inserted above ties the
    // order to it. The item at price 0 is the third condition of this case.
    F_DigitacaoPedido->origem = QStringLiteral("BO");
    // FormCloseQuery answers through its argument: false keeps the form open. It starts as true
    // before each call, so a false afterwards comes from the form.
    bool pode = true;
    dialogs->expect(IDNO);
    d->FormCloseQuery(pode);
    EXPECT_FALSE(pode);
    EXPECT_EQ(pedidoDb("COUNT(*)").toInt(), 1);
    // With "Yes" the order, its items and the rebilling row go together; the three counts that
    // follow check that none of them is left behind.
    dialogs->expect(IDYES);
    pode = true;
    d->FormCloseQuery(pode);
    EXPECT_TRUE(pode);
    EXPECT_EQ(pedidoDb("COUNT(*)").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.BOLETIM_PEDIDO_REFATURADO").toInt(), 0);
}

// Turns order 801 into a card order whose species points at a checkout server running inside the
// test, so that requests can be counted, read and answered by script.
class LinkCartao : public FechamentoPedido {
protected:
    void SetUp() override
    {
        FechamentoPedido::SetUp();
        // The server has to be running before the integration row is written, because the row
        // stores its address. The user and password in that row must match the ones given here.
        sim = std::make_unique<CieloCheckoutSimulator>(QStringLiteral("cliente-cielo"), QStringLiteral("segredo-cielo"));
        sys::setSetting("integracao/basic_sem_tls", "Cielo Checkout");  // the simulator is plain http
        host("INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (3, 'Cielo Checkout', :url, 'cliente-cielo', 'segredo-cielo')",
             {{"url", sim->url() + QStringLiteral("/")}});
        // Each row maps an operation name to its path at the checkout, with the path kept in
        // STORED_PROCEDURE. Operations are found by name, so renaming a row is enough to switch
        // one off, as a later test does. Several share a path, so counting requests by path does
        // not tell creating a link from deleting one.
        int id = 1;
        for (const auto &[nome, caminho] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"Token", CieloCheckoutSimulator::kToken},
                 {"CriarLinkPagamento", CieloCheckoutSimulator::kLinks},
                 {"ExcluirLinkPagamento", CieloCheckoutSimulator::kLinks},
                 {"ConsultarPagamentoIDLink", CieloCheckoutSimulator::kLinks},
                 {"ConsultarPagamentoCheckoutOrderNumber", CieloCheckoutSimulator::kOrders},
                 {"CapturarTransacao", CieloCheckoutSimulator::kOrders},
                 {"CancelarTransacao", CieloCheckoutSimulator::kOrders}})
            host("INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (:id, 3, :n, :c)",
                 {{"id", id++}, {"n", nome}, {"c", caminho}});
        // A link is requested when the type is 'CT' and the integration type is 1; the species
        // cases below change one of these at a time.
        host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (12, 'Cartão', 'CT', 1, 3)");
        // The detail checks on activation that the order's species is among the client's, so
        // species 12 has to be listed for client 30.
        host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (30, 12)");
        // Entity 300 is the client's; this address is the one expected as recipient of the message
        // that carries the link.
        host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 300, 'FI', 'financeiro@saojorge.example')");
        host("UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 12");
    }
    void TearDown() override
    {
        // The base is torn down while the server still answers, and the server goes last.
        FechamentoPedido::TearDown();
        sim.reset();
    }
    std::unique_ptr<CieloCheckoutSimulator> sim;
};

TEST_F(LinkCartao, ClosingACardOrderCreatesItsLinkFirst)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    d->GeraSuperLinkCartao();
    d->fecharPedido();
    // The link is created by the call before the close, and a count of 1 shows that closing does
    // not ask for a second one.
    EXPECT_EQ(sim->count("/links"), 1);
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 1);
    EXPECT_EQ(pedidoDb("CARTAO_SITUACAO").toString(), "P");
    EXPECT_TRUE(pedidoDb("URL_LINK").toString().startsWith(QStringLiteral("https://checkout.example/")));
    EXPECT_FALSE(pedidoDb("ID_LINK").toString().isEmpty());
    // The link asked for 200.00 (10 boxes at 20.00) and 100 kg; the history and the e-mail queue have it.
    const QJsonObject enviado = sim->received().back().json();
    // The checkout receives whole numbers as text: 200.00 becomes 20000 cents and 100 kg becomes
    // 100000 grams.
    EXPECT_EQ(enviado.value("price").toString(), "20000");
    EXPECT_EQ(enviado.value("weight").toString(), "100000");
    EXPECT_EQ(enviado.value("SoftDescriptor").toString(), "Pedido801");
    EXPECT_EQ(hostScalar("SELECT OPERACAO || '/' || STATUS || '/' || VALOR FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 801").toString(), "A/1/200");
    EXPECT_EQ(hostScalar("SELECT DESTINATARIO FROM NOVRA.NOTIFICACAO WHERE CHAVE = '801'").toString(), "financeiro@saojorge.example");
    EXPECT_TRUE(hostScalar("SELECT MENSAGEM FROM NOVRA.NOTIFICACAO").toString().contains(pedidoDb("URL_LINK").toString()));
    // The log keeps the call, never the token or the secret.
    auto noLog = [this](const QString &t) {
        return hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INTEGRACAO_LOG WHERE INSTR(NVL(IDENTIFICADOR, ' ') || NVL(JSON_ENVIO, ' ') || NVL(JSON_RETORNO, ' ') "
                          "|| NVL(MENSAGEM_RETORNO, ' '), :t) > 0",
                          {{"t", t}})
            .toInt();
    };
    // This search must find its row; it shows that the query works, which gives the two zeros
    // after it their meaning.
    EXPECT_EQ(noLog(QStringLiteral("INCLUSÃO")), 1);
    EXPECT_EQ(noLog(sim->issuedToken()), 0);
    EXPECT_EQ(noLog(QStringLiteral("segredo-cielo")), 0);

    // Removing it at the checkout clears it on the order.
    QString retorno;
    EXPECT_EQ(TCieloCheckout().ExcluirLinkPagamento("801", retorno), "OK");
    EXPECT_TRUE(pedidoDb("ID_LINK").isNull());
    EXPECT_EQ(pedidoDb("CARTAO_SITUACAO").toString(), "C");
}

TEST_F(LinkCartao, NoRequestUnlessTheSpeciesAsksAndARefusalKeepsTheOrderOpen)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // An entry without a name is no case of its own: its SQL restores the species and the loop
    // ends there.
    struct Caso {
        const char *sql;
        const char *nome;
    };
    // The updates build on one another: first the type is wrong, then the type is right and the
    // integration wrong, and the last one leaves both right for the rest of the test.
    for (const Caso &c : {Caso{"UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET TIPO = 'BO' WHERE ID_ESPECIE_COBRANCA = 12", "not a card species"},
                          Caso{"UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', TIPO_INTEGRACAO_API = 2 WHERE ID_ESPECIE_COBRANCA = 12", "another integration"},
                          Caso{"UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 1 WHERE ID_ESPECIE_COBRANCA = 12", nullptr}}) {
        host(QString::fromLatin1(c.sql));
        if (!c.nome)
            break;
        d->GeraSuperLinkCartao();
        // The list of requests must be empty altogether, so not even a token may be asked for.
        EXPECT_TRUE(sim->received().empty()) << c.nome;
    }
    // The resource switched off: "OK" with nothing sent, and the order closes.
    host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'CriarLinkPagamento (desligado)' WHERE NOME_RECURSO = 'CriarLinkPagamento'");
    QString retorno;
    EXPECT_EQ(TCieloCheckout().CriarLinkPagamento("801", retorno), "OK");
    EXPECT_TRUE(sim->received().empty());
    // The pattern has a blank before the percent sign, so it matches the switched-off name and
    // would not match the plain one.
    host("UPDATE NOVRA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'CriarLinkPagamento' WHERE NOME_RECURSO LIKE 'CriarLinkPagamento %'");

    // A refusal of the checkout: the error with its text, and the order stays open.
    CieloCheckoutSimulator::Script recusa;
    recusa.status = 400;
    recusa.body = R"({"message":"Valor inválido"})";
    sim->script("801", recusa);
    // Both calls share one action: when the first raises, the close after it is never reached,
    // which is how a refused link keeps the order open.
    const QString texto = erroDe([&] {
        d->GeraSuperLinkCartao();
        d->fecharPedido();
    });
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro ao comunicar com a Cielo "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor inválido"))) << texto.toStdString();
    EXPECT_EQ(pedidoDb("FECHADO").toInt(), 0);
    EXPECT_TRUE(pedidoDb("ID_LINK").isNull());
    // The refused call still leaves a row in the log, with a situation that puts the problem on
    // the client's side.
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'INCLUSÃO'").toString(), "Integração Pendente (Cliente)");
}

TEST_F(LinkCartao, PaymentQueriesAndReplyFields)
{
    QString retorno;
    // An assertion and not an expectation, because every query below needs the link to exist.
    ASSERT_EQ(TCieloCheckout().CriarLinkPagamento("801", retorno), "OK");
    // Paid: the checkout's order number comes back and the order is authorised.
    EXPECT_EQ(TCieloCheckout().ConsultarPagamentoIDLink("801", retorno), "OK");
    // The query hands back the checkout's reply in retorno and also stores the order number, which
    // the capture that follows works with.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(retorno, "orderNumber"), "CK801");
    EXPECT_EQ(pedidoDb("ORDER_NUMBER_LINK").toString(), "CK801");
    EXPECT_EQ(pedidoDb("CARTAO_SITUACAO").toString(), "A");
    EXPECT_EQ(TCieloCheckout().CapturarTransacao("801", retorno), "OK");
    // The history gains a row per operation, so the highest id is the capture's, marked 'V'.
    EXPECT_EQ(hostScalar("SELECT OPERACAO FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO = "
                         "(SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO)")
                  .toString(),
              "V");

    // An expired link answers an empty 404: the order's card situation is cancelled.
    CieloCheckoutSimulator::Script expirado;
    expirado.expired404 = true;
    sim->script("801", expirado);
    // The authorisation's validity is moved to yesterday, so it has run out when the payment is
    // queried again.
    host("UPDATE NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE - 1");
    EXPECT_EQ(TCieloCheckout().ConsultarPagamentoIDLink("801", retorno), "OK");
    EXPECT_EQ(pedidoDb("CARTAO_SITUACAO").toString(), "C");
    // Cancelling the card situation leaves the stored order number in place.
    EXPECT_EQ(pedidoDb("ORDER_NUMBER_LINK").toString(), "CK801");

    // Reply fields: depth first, arrays by their first element; statuses in any case.
    const QString json = R"({"a":{"orders":[{"orderNumber":"X1"},{"extra":"não"}]},"b":[{"c":1},{"later":"y"}]})";
    // The search goes down a, orders and the first array element to X1; blanks around the name and
    // its case do not matter. "later" sits in the second element of b and is therefore not found.
    // A missing field and a text that is not JSON both give an empty string.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(json, " ORDERNUMBER "), "X1");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(json, "later"), "");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString("não é json", "a"), "");
    EXPECT_EQ(TCieloCheckout::RetornaStatusPagamento("Paid"), 2);
    EXPECT_EQ(TCieloCheckout::RetornaStatusPagamento("voided"), 5);
    // A status that is not recognised gives 0 and raises no error.
    EXPECT_EQ(TCieloCheckout::RetornaStatusPagamento("other"), 0);
}

TEST_F(FechamentoPedido, SituationLineAndScreenState)
{
    struct Caso {
        const char *sql;
        const char *situacao;
    };
    // The cases run in order on the same row. The first and third differ in SITUACAO_SINTEGRA
    // alone, 'N' against 'H', and that turns Incompleto into Aprovado. The last two do not set it,
    // so they run with the 'H' left by the third.
    const Caso casos[] = {
        {"UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 1, SITUACAO_SINTEGRA = 'N'", "Incompleto"},
        {"UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'E', FECHADO = 1, SITUACAO_SINTEGRA = 'N'", "Pendente"},
        {"UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 1, SITUACAO_SINTEGRA = 'H'", "Aprovado"},
        {"UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F', FECHADO = 1", "Faturado"},
        {"UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'C', FECHADO = 1", "Cancelado"},
    };
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    for (const Caso &c : casos) {
        host(QString::fromLatin1(c.sql));
        // The situation is read from the database at each call, so the order need not be opened
        // again between cases.
        EXPECT_EQ(d->situacaoDoPedido().value("SITUACAO_PED").toString(), QString::fromUtf8(c.situacao)) << c.sql;
    }
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 0");
    // Carries the situation from the database to the open record, the coloured label and the
    // button. Until this call the screen still shows what was loaded.
    d->atualizaSituacao();
    EXPECT_EQ(campo("SITUACAO_PED")->AsString(), "Incompleto");
    EXPECT_EQ(d->lbSituacaoPedido->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(d->B_FecharPedido->Caption(), "&Fechar");
    // A client with exactly one species never changes it.
    EXPECT_EQ(d->especie_pagamento_cliente, 1);
    EXPECT_FALSE(d->DBEdit11->isEnabled());

    // Billed or cancelled distribution orders.
    campo("FECHADO")->SetAsInteger(1);
    campo("DISTRIBUICAO_REDE")->SetAsInteger(1);
    campo("CONDICAO_PEDIDO")->SetAsString("FATURADO");
    d->configuraTelaPedido();
    EXPECT_EQ(d->B_FecharPedido->Caption(), "&Reabrir");
    EXPECT_FALSE(d->B_FecharPedido->isEnabled());
    EXPECT_TRUE(d->grdItens->isEnabled());
    campo("CONDICAO_PEDIDO")->SetAsString("CANCELADO");
    d->configuraTelaPedido();
    EXPECT_TRUE(d->B_FecharPedido->isEnabled());
    campo("DISTRIBUICAO_REDE")->SetAsInteger(0);
    d->configuraTelaPedido();
    EXPECT_FALSE(d->B_FecharPedido->isEnabled());

    // A closed order whose invoice was denied lets the observation be saved.
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (70, 801)");
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, SEQUENCIAL_NOTA) VALUES (71, 'D', 70)");
    campo("CONDICAO_PEDIDO")->SetAsString("FATURADO");
    // Switched off beforehand, so that finding the button enabled afterwards is the work of
    // configuraTelaPedido.
    d->B_Grava->setEnabled(false);
    d->configuraTelaPedido();
    EXPECT_TRUE(d->B_Grava->isEnabled());
    EXPECT_TRUE(d->gbObsPedido->isEnabled());
    EXPECT_TRUE(d->exibeMensagem);
}

}  // namespace

namespace {

TEST_F(FechamentoPedido, TheSpeciesIsCheckedWhenTheScreenBecomesActive)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // Returns true when activating the form showed no message. Old dialogs are dropped first, and
    // the species field is disabled so that a refusal can be seen to enable it again.
    auto ativa = [&] {
        dialogs->shown.clear();
        d->DBEdit11->setEnabled(false);
        d->FormActivate();
        return dialogs->shown.empty();
    };
    const QString recusa = QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!");
    // Species 9 is one of client 30's.
    EXPECT_TRUE(ativa()) << dialogs->lastText().toStdString();
    // The client keeps one species, now 10, while the order still has 9.
    host("UPDATE NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE SET ID_ESPECIE_COBRANCA = 10");
    EXPECT_FALSE(ativa());
    EXPECT_EQ(dialogs->lastText(), recusa);
    EXPECT_TRUE(d->DBEdit11->isEnabled());
    EXPECT_TRUE(d->b_especie_cobranca->isEnabled());
    // A client without species: the agent's decide.
    host("DELETE FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE");
    EXPECT_FALSE(ativa());
    EXPECT_EQ(dialogs->lastText(), recusa);
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (20, 9)");
    EXPECT_TRUE(ativa());
    // Searched by the system, or a new order: no check.
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (30, 10)");
    EXPECT_FALSE(ativa());
    host("UPDATE NOVRA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1");
    // The parameters are held in an open query, so the update is not seen until it is closed and
    // opened again. The species lists above needed no such step.
    F_DigitacaoPedido->Q_Parametros->Close();
    F_DigitacaoPedido->Q_Parametros->Open();
    EXPECT_TRUE(ativa());
}

TEST_F(FechamentoPedido, ChangingAnItem)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The editor opens on the current item; the header is stored first while items may change.
    campo("PEDIDO_CLIENTE")->SetAsString("OC-1");
    bool aberto = false;
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_DigitacaoPedidoDetalheProduto *>(f);
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsEdit);
        EXPECT_EQ(e->MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), 1);
        aberto = true;
        // The editor's record is in edit when the form opens; cancelling it leaves nothing pending
        // when the form closes.
        e->MainTable->Cancel();  // left without changes
        return mrCancel;
    });
    d->B_Altera->Click();
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(d->modifica_item);
    // The editor was left without changes, so this value can only have been stored by the save of
    // the header.
    EXPECT_EQ(pedidoDb("PEDIDO_CLIENTE").toString(), "OC-1");
    EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
}


// Cancelling a card order from the list undoes its payment link first.
TEST_F(LinkCartao, CancellingACardOrderUndoesItsLink)
{
    QString retorno;
    ASSERT_EQ(TCieloCheckout().CriarLinkPagamento("801", retorno), "OK");
    ASSERT_TRUE(pedidoDb("ORDER_NUMBER_LINK").toString().isEmpty());
    // Reduces each request to its method and the first part of its path, so "/orders/CK801"
    // becomes "/orders".
    auto caminhos = [this] {
        QStringList r;
        for (const auto &x : sim->received())
            r << x.method + QLatin1Char(' ') + x.path.section(QLatin1Char('/'), 0, 1);
        return r;
    };
    // Creating the link has already produced requests; the position is kept so that just those of
    // the cancellation are looked at.
    const int antes = int(sim->received().size());
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> c(CreateForm<TF_DigitacaoPedidoCancelamento>());
    // No stored order number: the checkout is asked for it, the transaction cancelled, the link deleted.
    EXPECT_TRUE(c->CancelaPagamentoCartao("801"));
    const QStringList feitos = caminhos().mid(antes);
    EXPECT_EQ(pedidoDb("ORDER_NUMBER_LINK").toString(), "CK801");
    // At least three are expected, for the query, the cancellation and the deletion; the check
    // leaves room for further requests.
    EXPECT_GE(feitos.size(), 3) << feitos.join(", ").toStdString();
    EXPECT_GT(sim->count("/orders"), 0) << feitos.join(", ").toStdString();
    EXPECT_TRUE(pedidoDb("ID_LINK").toString().isEmpty());

    // A refusal of the checkout stops with its text: the order is not cancelled.
    ASSERT_EQ(TCieloCheckout().CriarLinkPagamento("801", retorno), "OK");
    host("UPDATE NOVRA_VEN.PEDIDO SET CARTAO_SITUACAO = 'C', ORDER_NUMBER_LINK = 'CK801' WHERE SEQUENCIAL_PEDIDO = 801");
    // DispatchEvent runs the call as an event of the application would: the exception ends there,
    // is shown as a dialog, and the result is false.
    EXPECT_FALSE(DispatchEvent([&] { c->CancelaPagamentoCartao("801"); }));
    EXPECT_EQ(dialogs->lastText(), "A Transação já está cancelado no sistema Cielo, Verifique.");

    // No order number found at the checkout: only the link is deleted.
    host("UPDATE NOVRA_VEN.PEDIDO SET CARTAO_SITUACAO = 'P', ORDER_NUMBER_LINK = NULL WHERE SEQUENCIAL_PEDIDO = 801");
    ASSERT_FALSE(pedidoDb("ID_LINK").toString().isEmpty());
    CieloCheckoutSimulator::Script expirado;
    expirado.expired404 = true;
    sim->script("801", expirado);
    // The server's counts run through the whole test, so the last case compares with the values
    // just before it. The link query finds no order number, hence no request to "/orders", while
    // "/links" still receives more.
    const int pedidosAntes = sim->count("/orders");
    const int linksAntes = sim->count("/links");
    EXPECT_TRUE(c->CancelaPagamentoCartao("801"));
    EXPECT_EQ(sim->count("/orders"), pedidosAntes);
    EXPECT_GT(sim->count("/links"), linksAntes);
}

}  // namespace
