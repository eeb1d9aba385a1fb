// The box transfer: the orders and lists of both sides, and the moves of selected and of all
// boxes in both directions, in this database and between it and the master database.
#include "DevolucaoFixture.h"
#include "Server.h"
#include "oracle/Session.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

#include <QItemSelectionModel>
#include <gtest/gtest.h>

namespace {

class ExportacaoCaixas : public DevolucaoFixture {
protected:
    TF_ExportacaoProdutosExpedidos *f = nullptr;
    QString masterPath;

    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET GERA_CONSISTENCIA_ENTRADA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (52, 520, 'Alcatra', 1)",
                 // A kit of two products, and a kit holding that kit.
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (53, 530, 'Kit Churrasco')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) VALUES (54, 540, 'Kit Festa', 1)",
                 "INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (53, 52, 1)",
                 "INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (54, 53, 1)",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) "
                 "VALUES (700, 700, 1, 30, 'A', 5)",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) "
                 "VALUES (800, 800, 1, 30, 'A', 5)",
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) "
                 "VALUES (850, 850, 1, 30, 'A', 6)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (7001, 700, 50, 3)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (7002, 700, 52, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (8001, 800, 50, 3)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (8501, 850, 54, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (1, 7001, 'A1', 50, 20.5, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (2, 7001, 'A2', 50, 21, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (3, 7001, 'A3', 50, 19, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (4, 7002, 'B1', 52, 10, 1)",
                 "INSERT INTO NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA) VALUES (100, 700, 'A1')",
             })
            host(QString::fromUtf8(sql));
        host("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL");  // the local keys go on past the fixture's
        for (int i = 0; i < 10; ++i)
            host("SELECT NOVRA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL");
        f = CreateForm<TF_ExportacaoProdutosExpedidos>();
        F_ExportacaoProdutosExpedidos = f;
    }

    void TearDown() override
    {
        delete f;
        DevolucaoFixture::TearDown();
    }

    // A new form, as the NF-e cancellation creates one for each call.
    TF_ExportacaoProdutosExpedidos *novo()
    {
        delete f;
        f = CreateForm<TF_ExportacaoProdutosExpedidos>();
        F_ExportacaoProdutosExpedidos = f;
        return f;
    }

    // The master database, reached over the link, with an order 900 of product 50.
    void comMaster()
    {
        masterPath = database.dir() + QStringLiteral("/master.db");
        server::ServerOptions o;
        o.rolePassword = database.rolePassword();
        o.users = {{database.user(), database.password()}};
        o.templateDir = qEnvironmentVariable("NOVRA_TEST_TEMPLATES");
        server::createDatabase(masterPath, o);
        const bool aberta = DataModule_Library->Database1->InTransaction();
        ASSERT_FALSE(aberta);
        host("CREATE DATABASE LINK MASTER USING 'master.db'");
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.CLIENTE@MASTER (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (40, 'Cliente da Matriz')",
                 "INSERT INTO NOVRA_VEN.PRODUTO@MASTER (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (50, 500, 'Contrafilé')",
                 "INSERT INTO NOVRA_VEN.PEDIDO@MASTER (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (900, 900, 1, 40, 'A')",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO@MASTER (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (9001, 900, 50, 3)",
             })
            host(QString::fromUtf8(sql));
    }

    void lados(double origem, double produtoOrigem, double destino, double produtoDestino)
    {
        f->nedtPedOrigem->SetValue(origem);
        f->nedtPedOrigemExit();
        f->nedtPedDestino->SetValue(destino);
        f->nedtPedDestinoExit();
        f->Edt_ItemOrigem->SetValue(produtoOrigem);
        f->Edt_ItemOrigemExit();
        f->Edt_ItemDestino->SetValue(produtoDestino);
        f->Edt_ItemDestinoExit();
    }

    // Selects the rows of a list that show these boxes.
    static void seleciona(TcxGridDBTableView *v, const QStringList &caixas)
    {
        v->clearSelection();
        const int col = v->ColumnIndex(QStringLiteral("NUMERO_CAIXA"));
        for (int r = 0; r < v->ViewRowCount(); ++r)
            if (caixas.contains(v->ViewCellText(r, col)))
                v->selectionModel()->select(v->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Presses a move button with Yes to its question; false when the move stopped.
    bool move(TSpeedButton *b)
    {
        dialogs->expect(IDYES);
        try {
            b->Click();
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }

    QString caixasDoItem(int item)
    {
        auto q = host(QStringLiteral("SELECT NUMERO_CAIXA FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = %1 ORDER BY NUMERO_CAIXA").arg(item));
        QStringList l;
        for (const auto &r : q.result.rows)
            l << r[0].toString();
        return l.join(QLatin1Char(','));
    }
    QString controles()
    {
        auto q = host(QStringLiteral("SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, USUARIO_TRANSFERENCIA "
                                     "FROM NOVRA_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA, ID_CONTROLE_ETIQUETA"));
        QStringList l;
        for (const auto &r : q.result.rows)
            l << QStringLiteral("%1:%2>%3:%4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
        return l.join(QLatin1Char(' '));
    }
};

TEST_F(ExportacaoCaixas, OrdersAndProductsOfBothSides)
{
    // Both at 0.
    EXPECT_THROW(f->nedtPedDestinoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    // An invoiced origin, an unknown destination.
    f->nedtPedOrigem->SetValue(500);
    EXPECT_THROW(f->nedtPedOrigemExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Pedido Inexistente ou já Faturado!"));
    f->nedtPedDestino->SetValue(4242);
    EXPECT_THROW(f->nedtPedDestinoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));

    f->nedtPedOrigem->SetValue(700);
    f->nedtPedOrigemExit();
    EXPECT_EQ(f->lblPedidoOrigem->Caption(), QStringLiteral("Açougue São Jorge Ltda"));
    EXPECT_EQ(f->link_PedidoOrigem, QStringLiteral("LOCAL"));
    f->nedtPedDestino->SetValue(800);
    f->nedtPedDestinoExit();
    // One product, then all; lists open only then.
    EXPECT_FALSE(f->Q_Origem->Active());
    f->Edt_ItemOrigem->SetValue(500);
    f->Edt_ItemOrigemExit();
    EXPECT_EQ(f->lb_ItemOrigem->Caption(), QStringLiteral("Contrafilé"));
    EXPECT_EQ(f->nSeqItemPedidoOrigem, 7001);
    EXPECT_EQ(f->Q_Origem->RecordCount(), 3);
    EXPECT_EQ(f->Q_Origem->FieldByName("TIPO")->AsString(), QStringLiteral("LOCAL"));
    EXPECT_FALSE(f->btnOrigemDestino->isEnabled());  // the destination list is not open yet
    f->Edt_ItemOrigem->SetValue(0);
    f->Edt_ItemOrigemExit();
    EXPECT_EQ(f->lb_ItemOrigem->Caption(), QStringLiteral("<Todos>"));
    EXPECT_EQ(f->Q_Origem->RecordCount(), 4);
    // A destination product the order lacks still opens its list, for any item.
    f->Edt_ItemDestino->SetValue(520);
    f->Edt_ItemDestinoExit();
    EXPECT_EQ(f->nSeqItemPedidoDestino, 0);
    EXPECT_TRUE(f->Q_Destino->Active());
    EXPECT_TRUE(f->btnOrigemDestino->isEnabled());
    EXPECT_FALSE(f->btnDestinoOrigem->isEnabled());  // nothing on the destination side
    f->Edt_ItemDestino->SetValue(999);
    EXPECT_THROW(f->Edt_ItemDestinoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Item Pedido inexistente!"));

    // An origin holding a composed product is moved item by item.
    f->Edt_ItemDestino->SetValue(0);  // the focus leaves this field on the way
    f->nedtPedOrigem->SetValue(850);
    f->nedtPedOrigemExit();
    f->Edt_ItemOrigem->SetValue(0);
    EXPECT_THROW(f->Edt_ItemOrigemExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"));
}

TEST_F(ExportacaoCaixas, SelectedBoxesGoAndComeBackCancellingTheirRecord)
{
    lados(700, 500, 800, 500);
    seleciona(f->cxGridOrigemDBTableView1, {QStringLiteral("A1"), QStringLiteral("A3")});
    ASSERT_TRUE(move(f->btnOrigemDestino));
    EXPECT_EQ(dialogs->shown[dialogs->shown.size() - 1].caption, QStringLiteral(".:: Confirmação ::."));
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("A1,A3"));
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A2"));
    EXPECT_EQ(controles(), QStringLiteral("A1:700>800:FATURISTA A3:700>800:FATURISTA"));
    // Both items follow their boxes; the receiving one is shipped.
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8001").toInt(), 2);
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8001").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7001").toInt(), 1);
    // The box's consistency leaves the giving order and comes to the receiving one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 700"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 800"), 2);
    // Both lists show the new state.
    EXPECT_EQ(f->Q_Origem->RecordCount(), 1);
    EXPECT_EQ(f->Q_Destino->RecordCount(), 2);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());

    // All of them back: the record of each is cancelled, none added.
    ASSERT_TRUE(move(f->btnDestinoOrigemTodos));
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(controles(), QString());
    EXPECT_EQ(f->nTodos, 2);
}

TEST_F(ExportacaoCaixas, BoxesWhoseProductTheReceivingOrderLacksStayAndTheOthersAreRecorded)
{
    lados(700, 0, 800, 0);
    ASSERT_TRUE(move(f->btnOrigemDestinoTodos));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r"
                                                  " 00000520 - Alcatra"));
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(caixasDoItem(7002), QStringLiteral("B1"));
    EXPECT_EQ(controles(), QStringLiteral("A1:700>800:FATURISTA A2:700>800:FATURISTA A3:700>800:FATURISTA"));
}

TEST_F(ExportacaoCaixas, ABoxGoesToTheItemOfAKitThatHoldsItsProduct)
{
    // 52 is in kit 53, which is in kit 54: order 850's item of 54 takes the box.
    lados(700, 520, 850, 540);
    seleciona(f->cxGridOrigemDBTableView1, {QStringLiteral("B1")});
    ASSERT_TRUE(move(f->btnOrigemDestino));
    EXPECT_EQ(caixasDoItem(8501), QStringLiteral("B1"));
    // Category 6 generates no consistency.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 850"), 0);
}

TEST_F(ExportacaoCaixas, TheChecksBeforeAMove)
{
    lados(700, 500, 800, 500);
    // Nothing selected.
    f->cxGridOrigemDBTableView1->clearSelection();
    EXPECT_FALSE(move(f->btnOrigemDestino));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    // An origin product with the destination left at all, in either direction.
    f->Edt_ItemDestino->SetValue(0);
    f->Edt_ItemDestinoExit();
    EXPECT_FALSE(move(f->btnOrigemDestinoTodos));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione o item de destino!"));
    // An invoiced origin outside a return.
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 700");
    f->Edt_ItemDestino->SetValue(500);
    f->Edt_ItemDestinoExit();
    EXPECT_FALSE(move(f->btnOrigemDestinoTodos));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
    // In a return it moves, inside the wizard's unit, which stays open.
    f->executandoDevolucao = true;
    DataModule_Library->Database1->StartTransaction();
    ASSERT_TRUE(move(f->btnOrigemDestinoTodos));
    EXPECT_TRUE(DataModule_Library->Database1->InTransaction());
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("A1,A2,A3"));
    DataModule_Library->Database1->Rollback();
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
}

// The return wizard hands over its returned order, invoiced as returned orders are: the origin
// lookup admits that order, and its boxes go to the re-billing order.
TEST_F(ExportacaoCaixas, TheReturnWizardsInvoicedOrderIsAnOrigin)
{
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 700");
    delete f;
    f = nullptr;
    F_ExportacaoProdutosExpedidos = nullptr;
    TF_DevolucaoMercadoriaAssistente *a = assistente(1);
    tela->pedido_devolvido = 700;
    a->pedido = 800;
    QString origem, destino;
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_ExportacaoProdutosExpedidos *>(form);
        if (!e)
            return mrCancel;
        origem = e->lblPedidoOrigem->Caption() + '|' + e->link_PedidoOrigem;
        destino = e->lblPedidoDestino->Caption();
        e->Edt_ItemOrigem->SetValue(500);
        e->Edt_ItemOrigemExit();
        e->Edt_ItemDestino->SetValue(500);
        e->Edt_ItemDestinoExit();
        dialogs->expect(IDYES);
        e->btnOrigemDestinoTodos->Click();
        return mrOk;
    });
    a->passos.exportacaoProdutos();
    EXPECT_EQ(origem, QStringLiteral("Açougue São Jorge Ltda|LOCAL"));
    EXPECT_EQ(destino, QStringLiteral("Açougue São Jorge Ltda"));
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("A1,A2,A3"));
    a->CancelarClick(6);
}

// An integral re-billing: the wizard asks once; No opens nothing, Yes moves every shipped box of
// the invoiced returned order to the new order, every product at once, through the form's own
// confirmation.
TEST_F(ExportacaoCaixas, AnIntegralRebillingMovesEveryBoxAtOnce)
{
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 700");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (8002, 800, 52, 1)");
    delete f;
    f = nullptr;
    F_ExportacaoProdutosExpedidos = nullptr;
    TF_DevolucaoMercadoriaAssistente *a = assistente(1, true);
    tela->pedido_devolvido = 700;
    a->pedido = 800;
    dialogs->expect(IDNO);
    a->B_Exportacao->Click();
    EXPECT_EQ(dialogs->lastText(), "Deseja exportar todas as caixas do pedido origem (700) para o pedido destino (800) gerado?");
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(caixasDoItem(8001), QString());

    dialogs->expect(IDYES);
    dialogs->expect(IDYES);
    a->B_Exportacao->Click();
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(F_ExportacaoProdutosExpedidos, nullptr);
    EXPECT_EQ(caixasDoItem(7001), QString());
    EXPECT_EQ(caixasDoItem(7002), QString());
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(caixasDoItem(8002), QStringLiteral("B1"));
    a->CancelarClick(6);
}

TEST_F(ExportacaoCaixas, BoxesCrossToTheMasterDatabaseAndBack)
{
    comMaster();
    lados(700, 500, 900, 500);
    EXPECT_EQ(f->link_PedidoDestino, QStringLiteral("REMOTO"));
    EXPECT_EQ(f->lblPedidoDestino->Caption(), QStringLiteral("Cliente da Matriz"));
    EXPECT_EQ(f->Q_Destino->FieldByName("TIPO")->AsString(), QString());  // empty list, but of the master
    seleciona(f->cxGridOrigemDBTableView1, {QStringLiteral("A2")});
    ASSERT_TRUE(move(f->btnOrigemDestino));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'A2'"), 0);
    auto copia = host("SELECT ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, LIBERADO, USUARIO_CRIACAO FROM NOVRA_VEN.ITEM_PEDIDO_LOTE@MASTER "
                      "WHERE NUMERO_CAIXA = 'A2'");
    ASSERT_EQ(copia.result.rows.size(), 1u);
    EXPECT_EQ(copia.result.rows[0][0].toInt(), 1);  // the master's own sequence
    EXPECT_EQ(copia.result.rows[0][1].toInt(), 9001);
    EXPECT_EQ(copia.result.rows[0][2].toDouble(), 21);
    EXPECT_EQ(copia.result.rows[0][3].toInt(), 1);
    EXPECT_EQ(copia.result.rows[0][4].toString(), QStringLiteral("FATURISTA"));
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO@MASTER WHERE SEQUENCIAL_ITEM_PEDIDO = 9001").toInt(), 1);
    EXPECT_EQ(controles(), QStringLiteral("A2:700>900:FATURISTA"));
    EXPECT_EQ(f->Q_Destino->RecordCount(), 1);
    EXPECT_EQ(f->Q_Destino->FieldByName("TIPO")->AsString(), QStringLiteral("REMOTO"));

    // And back: a new local key, the master's row gone, the record cancelled.
    ASSERT_TRUE(move(f->btnDestinoOrigemTodos));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE@MASTER"), 0);
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
    EXPECT_GT(hostScalar("SELECT ID_ITEM_PEDIDO_LOTE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE NUMERO_CAIXA = 'A2'").toInt(), 4);
    EXPECT_EQ(controles(), QString());
}

TEST_F(ExportacaoCaixas, AFailureMidMoveLeavesBothDatabasesAsBefore)
{
    comMaster();
    // The second copy meets a key the master already holds.
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO) "
         "VALUES (2, 9001, 'M9', 50)");
    lados(700, 500, 900, 500);
    seleciona(f->cxGridOrigemDBTableView1, {QStringLiteral("A1"), QStringLiteral("A2")});
    dialogs->expect(IDYES);
    try {
        f->btnOrigemDestino->Click();
        FAIL() << "the move went through";
    } catch (const EAbort &) {
        FAIL() << "the move stopped silently";
    } catch (const Exception &e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE@MASTER"), 1);
    EXPECT_EQ(controles(), QString());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 700"), 1);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    EXPECT_EQ(f->Q_Origem->RecordCount(), 3);
    auto master = oracle::SqliteSession::administer(masterPath);
    EXPECT_EQ(master->scalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE").toInt(), 1);
}

// ---- The NF-e cancellation's transfer and its undo ---------------------------------------------

const char *const kRestaramItens = "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
                                   "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" de todos os Pedidos de Destino";

TEST_F(ExportacaoCaixas, CancellationWithAnOrderZeroDoesNothing)
{
    f->SetarPedidoOrigemDestino(0, 800);
    f->SetarPedidoOrigemDestino(700, 0);
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(novo()->DesfazerTransferenciaPedidoOrigemDestino(0, 800));
    EXPECT_TRUE(novo()->DesfazerTransferenciaPedidoOrigemDestino(700, 0));
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
    EXPECT_TRUE(dialogs->shown.empty());
}

// Plain products: every box is on the destination when the form shows, and only closing is left.
// The origin is invoiced, as the order of an authorised note is. A product the destination lacks
// keeps its boxes, is listed, and the transfer is not complete.
TEST_F(ExportacaoCaixas, CancellationMovesPlainProductsAsTheFormOpens)
{
    host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 700");
    for (bool destinoTemAlcatra : {true, false}) {
        SCOPED_TRACE(destinoTemAlcatra);
        host("DELETE FROM NOVRA_VEN.CONTROLE_ETIQUETA");
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 7001 WHERE NUMERO_CAIXA LIKE 'A%'");
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 7002 WHERE NUMERO_CAIXA = 'B1'");
        host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8002");
        if (destinoTemAlcatra)
            host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (8002, 800, 52, 1)");
        novo();
        dialogs->shown.clear();
        QString aoAbrir;
        std::vector<bool> habilitados;
        modal->expect([&](TForm *form) {
            EXPECT_EQ(form, f);
            aoAbrir = caixasDoItem(8001) + '|' + caixasDoItem(8002) + '|' + QString::number(f->Q_Destino->RecordCount());
            for (QWidget *w : std::initializer_list<QWidget *>{f->nedtPedOrigem, f->nedtPedDestino, f->Edt_ItemOrigem, f->Edt_ItemDestino, f->Panel4,
                                                               f->Panel3, f->Panel5, f->btnOrigemDestinoTodos, f->btnDestinoOrigemTodos,
                                                               f->btnDestinoOrigem, f->b_item_origem, f->b_item_destino, f->btnPsqPedOrigem,
                                                               f->btnPsqPedDestino})
                habilitados.push_back(w->isEnabled());
            return mrOk;
        });
        f->SetarPedidoOrigemDestino(700, 800);
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(habilitados, std::vector<bool>(14, false));
        EXPECT_EQ(f->lblPedidoOrigem->Caption(), QStringLiteral("Açougue São Jorge Ltda"));
        if (destinoTemAlcatra) {
            EXPECT_EQ(aoAbrir, QStringLiteral("A1,A2,A3|B1|4"));
            EXPECT_TRUE(dialogs->shown.empty());  // no question either
            EXPECT_TRUE(f->vFinalizadaTransferencia);
        } else {
            EXPECT_EQ(aoAbrir, QStringLiteral("A1,A2,A3||3"));
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                                                          "transferidos.\r 00000520 - Alcatra"));
            EXPECT_EQ(caixasDoItem(7002), QStringLiteral("B1"));
            EXPECT_FALSE(f->vFinalizadaTransferencia);
        }
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    }
}

// A composite item in the origin: nothing moves by itself, the user moves product by product,
// and the transfer is complete only once no product has a box left.
TEST_F(ExportacaoCaixas, CancellationOfACompositeOriginMovesProductByProduct)
{
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (7003, 700, 54, 1)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (8002, 800, 52, 1)");
    auto porProduto = [this](int produto) {
        return [this, produto](TForm *) {
            EXPECT_TRUE(f->Edt_ItemOrigem->isEnabled());
            EXPECT_TRUE(f->btnOrigemDestinoTodos->isEnabled() || !f->Q_Origem->Active());
            EXPECT_FALSE(f->btnPsqPedOrigem->isEnabled());
            EXPECT_FALSE(f->btnPsqPedDestino->isEnabled());
            EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));  // the first time: nothing moved on opening
            f->Edt_ItemOrigem->SetValue(produto);
            f->Edt_ItemOrigemExit();
            f->Edt_ItemDestino->SetValue(produto);
            f->Edt_ItemDestinoExit();
            f->btnOrigemDestinoTodos->Click();  // no question in this mode
            return mrOk;
        };
    };
    modal->expect(porProduto(500));
    novo()->SetarPedidoOrigemDestino(700, 800);
    EXPECT_TRUE(f->vSimilarComposicao);
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("A1,A2,A3"));
    EXPECT_FALSE(f->vFinalizadaTransferencia);  // Alcatra's box is still on the origin

    modal->expect([this](TForm *) {
        EXPECT_EQ(caixasDoItem(7002), QStringLiteral("B1"));
        f->Edt_ItemOrigem->SetValue(520);
        f->Edt_ItemOrigemExit();
        f->Edt_ItemDestino->SetValue(520);
        f->Edt_ItemDestinoExit();
        f->btnOrigemDestinoTodos->Click();
        return mrOk;
    });
    novo()->SetarPedidoOrigemDestino(700, 800);
    EXPECT_EQ(caixasDoItem(8002), QStringLiteral("B1"));
    EXPECT_TRUE(f->vFinalizadaTransferencia);
    EXPECT_TRUE(dialogs->shown.empty());

    // An origin without items is never complete.
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) "
         "VALUES (860, 860, 1, 30, 'A', 5)");
    novo();
    f->executandoCancelamentoNFe = true;
    f->vSimilarComposicao = true;
    f->nedtPedOrigem->SetValue(860);
    TCloseAction action = TCloseAction::caHide;
    f->FormClose(action);
    EXPECT_FALSE(f->vFinalizadaTransferencia);
}

// The undo of plain products brings back the boxes the transfer recorded and leaves the
// destination's own boxes where they are; with nothing left to undo it still answers True.
TEST_F(ExportacaoCaixas, CancellationUndoOfPlainProductsBringsBackWhatWasTransferred)
{
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (8002, 800, 52, 1)");
    modal->expectClose(mrOk);
    novo()->SetarPedidoOrigemDestino(700, 800);
    ASSERT_TRUE(f->vFinalizadaTransferencia);
    // A box the destination order has on its own, of a product both orders carry.
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
         "VALUES (50, 8001, 'C1', 50, 18, 1)");
    EXPECT_TRUE(novo()->DesfazerTransferenciaPedidoOrigemDestino(700, 800));
    EXPECT_TRUE(modal->shown.size() == 1);  // the undo shows no form
    EXPECT_EQ(caixasDoItem(7001), QStringLiteral("A1,A2,A3"));
    EXPECT_EQ(caixasDoItem(7002), QStringLiteral("B1"));
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("C1"));
    EXPECT_EQ(caixasDoItem(8002), QString());
    EXPECT_EQ(controles(), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    // Nothing left to undo.
    EXPECT_TRUE(novo()->DesfazerTransferenciaPedidoOrigemDestino(700, 800));
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("C1"));
    EXPECT_TRUE(dialogs->shown.empty());
}

// Composite products are moved back by hand: the undo refuses while transferred boxes remain on
// the destination, and answers True once they are back, whatever the destination holds of its own.
TEST_F(ExportacaoCaixas, CancellationUndoOfACompositeOriginWaitsForTheBoxesToComeBack)
{
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (7003, 700, 54, 1)");
    modal->expect([this](TForm *) {
        f->Edt_ItemOrigem->SetValue(500);
        f->Edt_ItemOrigemExit();
        f->Edt_ItemDestino->SetValue(500);
        f->Edt_ItemDestinoExit();
        f->btnOrigemDestinoTodos->Click();
        return mrOk;
    });
    novo()->SetarPedidoOrigemDestino(700, 800);
    ASSERT_EQ(caixasDoItem(8001), QStringLiteral("A1,A2,A3"));
    EXPECT_FALSE(novo()->DesfazerTransferenciaPedidoOrigemDestino(700, 800));
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(kRestaramItens));
    EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Erro"));
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("A1,A2,A3"));

    // Back by hand, and a box of the destination's own.
    novo();
    lados(800, 500, 700, 500);
    ASSERT_TRUE(move(f->btnOrigemDestinoTodos));
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
         "VALUES (50, 8001, 'C1', 50, 18, 1)");
    dialogs->shown.clear();
    EXPECT_TRUE(novo()->DesfazerTransferenciaPedidoOrigemDestino(700, 800));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(caixasDoItem(8001), QStringLiteral("C1"));
}

}  // namespace
