// Manual shipping in the billing workspace: an order's shipping concluded on the Expedição tab, a
// load list built from shipped orders and saved in one transaction on the Romaneio tab, and the
// saves that fail or are cancelled leaving no order attached.
#include "BillingFixture.h"

#include "db/DatabaseError.h"

namespace {

// Each test stages its orders with pedidoAprovado(), opens the billing workspace, drives the
// form's datasets and buttons as a user would, and then reads the outcome back from the database.
// The answers to confirmation questions are queued in `dialogs` before the click that raises them.
class ExpedicaoManual : public BillingFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the two UPDATE statements below change rows
        // that must already be there; on empty tables they would match nothing and raise no error.
        BillingFixture::SetUp();
        // The commission type is inserted before the representative that refers to it, and
        // representative 5 before the orders that name him. The cost object 77 is a marker: the
        // load list test expects to find it again on a list built from orders of this category.
        // FATURISTA starts with ALTERAR_PEDIDOS = 1, which the last test takes away.
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0, CODIGO_OBJETO_CUSTO = 77",
                 "INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Normal', 'N')",
                 "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (5, 'Vendedor', 99, 1)",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ALTERAR_PEDIDOS) VALUES (1, 'Faturista', 'FATURISTA', 1)",
                 // A user whose name only looks like the database user's must not lend it his rights.
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ALTERAR_PEDIDOS) VALUES (2, 'Outro', 'FATURISTA2', 1)",
             })
            host(QString::fromUtf8(sql));
    }

    // An approved order of company 1 with one item shipped in boxes ("B").
    void pedidoAprovado(int seq, bool expedido, int cliente = 10)
    {
        // The two strings are a column list and its value list, so they must keep the same length
        // and order. For a shipped order the values become "5, 1, TRUNC(SYSDATE), 0": the
        // representative, the shipped flag, today's date and the freight mode.
        pedido(seq, 0, QStringLiteral("A"), 10, 1, cliente, QStringLiteral("CODIGO_REPRESENTANTE, EXPEDIDO, DATA_EMISSAO, CODIGO_MODALIDADE_FRETE"),
               QStringLiteral("5, %1, TRUNC(SYSDATE), 0").arg(expedido ? 1 : 0));
        // The order was created with load list 0. Setting the column to NULL makes it an order on
        // no load list at all, which is how the tests need it before it is added to one.
        host(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = %1").arg(seq));
        // The item's shipped flag follows the order's, so both levels agree. QString::arg fills
        // the lowest marker first, so the sequence goes to %1 and the flag to %2 although %2 comes
        // first in the text.
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'B', TIPO_UNIDADE_MEDIDA = 'U', VALOR_UNITARIO = 2, EXPEDIDO = %2 "
                            "WHERE SEQUENCIAL_PEDIDO = %1")
                 .arg(seq)
                 .arg(expedido ? 1 : 0));
    }

    // The workspace opens on the Expedição tab, as the first test asserts, so the Romaneio tab has
    // to be selected before its controls are used.
    TF_Faturamento *abreRomaneio()
    {
        TF_Faturamento *f = abreWorkspace();
        f->pgcPrincipal->SetActivePage(f->tbsRomaneio);
        return f;
    }

    // The cursor must be on the order before Edit(), and the tick counts only once it is posted. A
    // failed ASSERT ends this helper but not the test that called it.
    void marcaExpedido(TF_Faturamento *f, int pedido)
    {
        ASSERT_TRUE(f->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", pedido));
        f->Q_PedidosExpedidos->Edit();
        f->Q_PedidosExpedidos->FieldByName("SELECIONA")->SetAsInteger(1);
        f->Q_PedidosExpedidos->Post();
    }

    // This counts attached orders in the database and not in the form's temporary dataset, so it
    // tells a saved load list from one that is still being edited.
    int pedidosNoRomaneio(double romaneio)
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1").arg(romaneio)).toInt();
    }
};

// Order 501 is approved and unshipped, and 502 is already invoiced. The test goes through the
// refused searches first, then corrects the one item of 501 and concludes its shipping, once
// answering "No" and once "Yes".
TEST_F(ExpedicaoManual, OrderSearchRefusesAndConcludingShipsEveryItem)
{
    pedidoAprovado(501, false);
    pedido(502, 0, QStringLiteral("F"), 10, 1, 10, QStringLiteral("EXPEDIDO"), QStringLiteral("1"));
    TF_Faturamento *f = abreWorkspace();
    ASSERT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    struct Caso {
        QString numero, mensagem;
    };
    // A box holding just a blank counts as no number, 999 matches no order and 502 is in situation
    // "F". Each search must show its text, abort and leave the item dataset closed, so nothing can
    // be edited after a refusal.
    for (const Caso &c : {Caso{QStringLiteral(" "), QStringLiteral("Informe o número do pedido!")},
                          Caso{QStringLiteral("999"), QStringLiteral("Pedido não encontrado!")},
                          Caso{QStringLiteral("502"), QStringLiteral("Pedido já faturado. Nenhuma alteração será permitida.")}}) {
        SCOPED_TRACE(c.numero.toStdString());
        f->edtPedidoExpedicao->SetText(c.numero);
        EXPECT_THROW(f->btnLocalizaPedidosClick(nullptr), EAbort);
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        EXPECT_FALSE(f->Q_Item_Pedido->Active());
    }

    f->edtPedidoExpedicao->SetText(QStringLiteral("501"));
    f->btnLocalizaPedidosClick(nullptr);
    ASSERT_EQ(f->Q_Item_Pedido->RecordCount(), 1);
    // Nothing shipped yet: the ordered quantity is proposed.
    EXPECT_DOUBLE_EQ(f->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat(), 10);
    f->Q_Item_Pedido->Edit();
    f->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(-1);
    EXPECT_THROW(f->Q_Item_Pedido->Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A \"quantidade\" não pode ser menor que zero!"));
    // The refused Post leaves the dataset in edit state, so the corrected quantity is set without
    // a second Edit(). Quantity and weight then go out together in the next Post.
    f->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(8);
    f->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->SetAsFloat(96.5);
    f->Q_Item_Pedido->Post();
    // Each item is written the moment it is posted.
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_FATURAR FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").toDouble(), 8);
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_PESO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").toDouble(), 96.5);

    // The reply is queued before the click because the question is answered while the click is
    // still running. With "No" the item must keep EXPEDIDO = 0.
    dialogs->expect(IDNO);
    f->btnConcluirExpedicaoClick(nullptr);
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").toInt(), 0);
    dialogs->expect(IDYES);
    // F5 must take the same way as the button: the same question appears, and this time "Yes"
    // marks the item as shipped.
    int f5 = 116;
    f->FormKeyDown(f5, Qt::NoModifier);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja concluir a expedição do pedido?"));
    EXPECT_EQ(hostScalar("SELECT EXPEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").toInt(), 1);
    // After the conclusion the order is closed and the number box emptied, so the tab is ready for
    // the next order.
    EXPECT_FALSE(f->Q_Pedido->Active());
    EXPECT_TRUE(f->edtPedidoExpedicao->Text().isEmpty());
}

// Follows one load list from ticking the orders to the saved rows. Orders 601 and 602 belong to
// different clients, which shows that one list can carry both.
TEST_F(ExpedicaoManual, NewLoadListIsBuiltOrderedAndSavedInOneTransaction)
{
    pedidoAprovado(601, true);
    pedidoAprovado(602, true, 11);
    pedidoAprovado(603, false);  // not shipped: not offered
    TF_Faturamento *f = abreRomaneio();
    EXPECT_EQ(f->edtRomaneio->Text(), QStringLiteral("Novo"));
    EXPECT_EQ(f->Q_PedidosExpedidos->RecordCount(), 2);

    EXPECT_THROW(f->btnAdicionarClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi selecionado nenhum pedido para adicionar o Romaneio."));
    marcaExpedido(f, 601);
    marcaExpedido(f, 602);
    f->btnAdicionarClick(nullptr);
    ASSERT_EQ(f->Q_Pedido_RomaneioTMP->RecordCount(), 2);
    EXPECT_TRUE(f->Q_PedidosExpedidos->IsEmpty());  // the added orders leave the list
    // The list already has its number before it is saved. It is kept here because the editor goes
    // back to "Novo" after the save, while the queries below still need the number.
    const double romaneio = f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    EXPECT_GT(romaneio, 0);
    EXPECT_EQ(f->Q_RomaneioTMP->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 77);
    EXPECT_TRUE(f->btnGravaRomaneio->isEnabled());

    // Loading order: the first cannot go up; the second goes up and swaps with it.
    ASSERT_TRUE(f->Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", 601));
    // Which order was given position 1 is left open. If 601 is first, the click must leave it at
    // 1; if it is second, the click takes it from 2 to 1. Either way 601 is first afterwards and
    // 602 second.
    const int antes = f->Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->AsInteger();
    f->btnOrdemUpClick(nullptr);
    EXPECT_EQ(f->Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->AsInteger(), antes == 1 ? 1 : antes - 1);
    ASSERT_TRUE(f->Q_Pedido_RomaneioTMP->Locate("SEQUENCIAL_PEDIDO", 602));
    if (f->Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->AsInteger() == 2)
        f->btnOrdemUpClick(nullptr);
    EXPECT_EQ(f->Q_Pedido_RomaneioTMP->FieldByName("ORDEM_CARREGAMENTO")->AsInteger(), 1);
    // Reading the order number without a new Locate also checks that the cursor stays on the moved
    // order and not on its old position.
    EXPECT_EQ(f->Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 602);

    f->Q_RomaneioTMP->Edit();
    f->Q_RomaneioTMP->FieldByName("PLACA_VEICULO")->SetAsString("ABC1D23");
    f->Q_RomaneioTMP->FieldByName("UF_PLACA")->SetAsString("TO");
    f->Q_RomaneioTMP->FieldByName("NUMERO_LACRE")->SetAsString("L-9");
    f->Q_RomaneioTMP->Post();
    dialogs->expect(IDYES);
    f->btnGravaRomaneioClick(nullptr);
    // Four columns are joined into one text, so a single comparison covers the shipped flag, the
    // plate, the seal and the cost object taken from the order category.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT EXPEDIDO || '/' || PLACA_VEICULO || '/' || NUMERO_LACRE || '/' || CODIGO_OBJETO_CUSTO "
                                        "FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                             .arg(romaneio))
                  .toString(),
              QStringLiteral("1/ABC1D23/L-9/77"));
    EXPECT_EQ(pedidosNoRomaneio(romaneio), 2);
    // The position reached with the button is the one stored, since UTILIZA_ORDEM_ENTREGA is not
    // switched on in this test. The last test covers the reversed case.
    EXPECT_EQ(hostScalar("SELECT ORDEM_CARREGAMENTO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 602").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 601").toString(), QStringLiteral("FATURISTA"));
    EXPECT_EQ(f->edtRomaneio->Text(), QStringLiteral("Novo"));
    EXPECT_FALSE(f->btnGravaRomaneio->isEnabled());
}

// Takes one load list through a refused save, a good save and a cancelled extension. Order 701
// ends up attached, and 702 must end as if it had never been added.
TEST_F(ExpedicaoManual, FailedSaveAttachesNothingAndCancelLeavesAddedOrdersOut)
{
    pedidoAprovado(701, true);
    pedidoAprovado(702, true);
    TF_Faturamento *f = abreRomaneio();
    marcaExpedido(f, 701);
    f->btnAdicionarClick(nullptr);
    const double romaneio = f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    // Without the company's sales parameters the save is refused at its end: everything rolls back.
    host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    dialogs->expect(IDYES);
    EXPECT_THROW(f->btnGravaRomaneioClick(nullptr), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("É necessário configurar o tipo da ordem do romaneio ")));
    // The list row and the order's link are checked separately, because both belong to the same
    // transaction and neither may remain after the refusal.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(romaneio)).toInt(), 0);
    EXPECT_EQ(pedidosNoRomaneio(romaneio), 0);
    EXPECT_TRUE(f->btnGravaRomaneio->isEnabled());  // the editor is back for another try

    // Saved with the parameters back; then 702 is added to the existing list and cancelled.
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, EXPEDICAO_MANUAL_SIMPLIFICADA, UTILIZA_ORDEM_ENTREGA) VALUES (1, 1, 0)");
    // The second try saves under the number taken before the failure: the check below finds order
    // 701 attached to the same `romaneio`.
    dialogs->expect(IDYES);
    f->btnGravaRomaneioClick(nullptr);
    ASSERT_EQ(pedidosNoRomaneio(romaneio), 1);
    f->RecarregaRomaneiosNaoFaturados();
    // findData() returns -1 when no entry carries the number, hence the check before the index is
    // used on the model.
    const int item = f->ComboRomaneio->findData(romaneio);
    ASSERT_GE(item, 0);
    // The list's columns: number, day and the load list's order count.
    QAbstractItemModel *lista = f->ComboRomaneio->model();
    EXPECT_EQ(lista->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Qtde. Pedidos"));
    EXPECT_EQ(lista->index(0, 0).data().toString(), QStringLiteral("Novo"));
    EXPECT_EQ(lista->index(item, 0).data().toString(), QString::number(qint64(romaneio)));
    EXPECT_EQ(lista->index(item, 2).data().toString(), QStringLiteral("1"));
    f->ComboRomaneio->setCurrentIndex(item);
    // Choosing the row sets the index; the close-up handler, called by hand here, is what the test
    // relies on to load the list into the editor.
    f->ComboRomaneioPropertiesCloseUp(nullptr);
    EXPECT_EQ(f->edtRomaneio->Text(), QString::number(qint64(romaneio)));
    ASSERT_EQ(f->Q_Pedido_RomaneioTMP->RecordCount(), 1);
    marcaExpedido(f, 702);
    f->btnAdicionarClick(nullptr);
    EXPECT_EQ(f->Q_Pedido_RomaneioTMP->RecordCount(), 2);
    EXPECT_EQ(pedidosNoRomaneio(romaneio), 1);  // attached only by the save
    dialogs->expect(IDYES);
    f->btnCancelaRomaneioClick(nullptr);
    EXPECT_EQ(pedidosNoRomaneio(romaneio), 1);
    EXPECT_TRUE(hostScalar("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 702").isNull());
    // Order 701 is on the saved list and no longer offered, so the single row left is 702, free to
    // be added again after the cancel.
    EXPECT_EQ(f->Q_PedidosExpedidos->RecordCount(), 1);
}

// The save itself must still go through without the right; what is dropped is the transport data
// typed by the user.
TEST_F(ExpedicaoManual, UserWithoutTheOrderChangeRightSavesNoTransportData)
{
    // FATURISTA2 keeps ALTERAR_PEDIDOS = 1. If the right were looked up by a partial name, that
    // row would supply it and the plate below would be saved.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'FATURISTA'");
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1 WHERE CODIGO_EMPRESA = 1");
    pedidoAprovado(801, true);
    pedidoAprovado(802, true);
    TF_Faturamento *f = abreRomaneio();
    marcaExpedido(f, 801);
    marcaExpedido(f, 802);
    f->btnAdicionarClick(nullptr);
    const double romaneio = f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO")->AsFloat();
    // The test does not fix which order loads first, so it notes the one at position 1. With two
    // orders, reversing the sequence must store that one at position 2.
    ASSERT_TRUE(f->Q_Pedido_RomaneioTMP->Locate("ORDEM_CARREGAMENTO", 1));
    const int primeiro = f->Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
    f->Q_RomaneioTMP->Edit();
    f->Q_RomaneioTMP->FieldByName("PLACA_VEICULO")->SetAsString("XYZ9K99");
    f->Q_RomaneioTMP->Post();
    dialogs->expect(IDYES);
    f->btnGravaRomaneioClick(nullptr);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT EXPEDIDO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(romaneio)).toInt(), 1);
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT PLACA_VEICULO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(romaneio)).isNull());
    // With UTILIZA_ORDEM_ENTREGA the loading order is reversed on save.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ORDEM_CARREGAMENTO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(primeiro)).toInt(), 2);
}

}  // namespace
