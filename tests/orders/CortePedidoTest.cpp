// Cuts of order items: the cut dialog, the pending and discarded lists with their filters, the
// discard, and the reclaim into the open order after the credit check, in the caller's
// transaction when there is one.
#include "PedidoFixture.h"
#include "TestSupport.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "orders/U_CortePedido.h"
#include "orders/U_CreditoCliente.h"

namespace {

// Seeds the data through host, drives the real forms and corte_pedido's functions, then reads the
// stored rows back with coluna. Product 51 is counted in boxes and product 50 is weighed in kilos,
// and both ways of cutting are tested.
class CortePedido : public PedidoFixture {
protected:
    void SetUp() override
    {
        PedidoFixture::SetUp();
        // The tests that reclaim over a limit go through the credit check, so its pause between
        // attempts is zeroed to keep them quick.
        credito_cliente::PausaEntreTentativas = 0;
        // The first statement must come before the stock rows make sense: it gives product 51
        // material 5100 and product 50 material 5000, the ids the two stock movements use. The
        // credit lock is switched on at the client and at the category, as the credit refusal
        // needs both.
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.PRODUTO SET ID_MATERIAL = SEQUENCIAL_PRODUTO * 100",
                 // 20 boxes of hamburger and 500 kg of sirloin in stock today.
                 "INSERT INTO NOVRA_MAT.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, ID_MATERIAL, OPERACAO, QUANTIDADE, PESO) VALUES (1, 5100, 'E', 20, 200)",
                 "INSERT INTO NOVRA_MAT.MOVIMENTO_ESTOQUE (ID_MOVIMENTO_ESTOQUE, ID_MATERIAL, OPERACAO, QUANTIDADE, PESO) VALUES (2, 5000, 'E', 200, 500)",
                 "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 100000, BLOQUEIO_LIMITE = 1",
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1",
             })
            host(QString::fromUtf8(sql));
        // Order 901 holds the cuts; 902, of the same client, is the one open in the detail.
        pedido(901, {{"FECHADO", 0}});
        pedido(902, {{"FECHADO", 0}});
        // Order 903 belongs to client 31, so its cuts must stay out of the lists and reclaims of
        // order 902.
        pedido(903, {{"FECHADO", 0}, {"CODIGO_CLIENTE", 31}});
        // The user who cuts or discards is compared with the database's own USER, so the tests do
        // not depend on the login they run under.
        usuario = hostScalar("SELECT USER FROM DUAL").toString();
    }

    // The detail has no record of its own: it works on the list's query, at the row the cursor is
    // on. The cursor must therefore be placed and MainTable assigned before FormShow.
    TF_DigitacaoPedidoDetalhe *abre(int id)
    {
        lista()->origem = QStringLiteral("CA");
        TQuery *q = abreLista();
        EXPECT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), id));
        F_DigitacaoPedidoDetalhe = CreateForm<TF_DigitacaoPedidoDetalhe>(lista());
        F_DigitacaoPedidoDetalhe->MainTable = q;
        F_DigitacaoPedidoDetalhe->FormShow();
        return F_DigitacaoPedidoDetalhe;
    }

    // A pending cut: the item keeps `quantidade` of `original`, `corte` of it cut.
    void corte(int id, int pedido, int produto, const QString &tipo, double original, double corte, double unitario, const QVariantMap &extra = {})
    {
        // These defaults describe a cut that was neither reclaimed nor discarded. What is still
        // pending is QUANTIDADE_CORTE less QUANTIDADE_RESGATADA, so 12 cut with 5 reclaimed leaves
        // 7.
        QVariantMap v{{"QUANTIDADE_ORIGINAL", original}, {"QUANTIDADE_CORTE", corte}, {"QUANTIDADE_RESGATADA", 0},
                      {"DATA_CORTE", QDateTime::currentDateTime()}, {"USUARIO_CORTE", "VENDAS"}, {"JUSTIFICATIVA_CORTE", "Sem produto"},
                      {"MODO_EMBARQUE", "B"}};
        // Values in extra replace the defaults of the same name, so a test can set a quantity that
        // is not original less cut.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        // An item first ordered at 10 with 4 cut is stored with quantity 6; one cut in full is
        // stored with 0.
        item(id, pedido, produto, tipo, original - corte, unitario, v);
    }

    QVariant coluna(int item, const char *c)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(QLatin1String(c)).arg(item));
    }

    // The dialog takes the open detail as its argument and works for that detail's order. FormShow
    // loads the lists without a window on screen, and the caller deletes the form.
    TF_DigitacaoPedidoListaCortesProdutos *listaCortes(TF_DigitacaoPedidoDetalhe *d)
    {
        auto *f = CreateForm<TF_DigitacaoPedidoListaCortesProdutos>(d, d);
        f->FormShow();
        return f;
    }

    // Gives one "item=value" text per row in the query's own order, so a comparison checks content
    // and sorting together. AsString writes a decimal comma, hence "1=30,5" for 30.5 kg. The
    // cursor ends on the first row, which lets the caller read further fields of it directly.
    QStringList pendentes(TQuery *q, const char *c = "QTDE_CORTE")
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsString() + QLatin1Char('=') + q->FieldByName(QString::fromLatin1(c))->AsString();
        q->First();
        return r;
    }

    // Flags a row as the user would tick it in the grid; the buttons act on rows whose FLAG is 1.
    // The ASSERT leaves just this helper when the item is not listed, and the test itself goes on.
    void marcaItem(TQuery *q, int item)
    {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        q->Edit();
        q->FieldByName("FLAG")->SetAsInteger(1);
        q->Post();
    }

    // Filled in SetUp and compared with USUARIO_CORTE and USUARIO_DESCARTE.
    QString usuario;
};

// The dialog's path is tested first, with its refusals and then a full cut, and CortaItem is
// called directly afterwards for a case where the cut exceeds the current quantity.
TEST_F(CortePedido, TheCutIsRecordedOnTheItemWithinTheQuantityFirstOrdered)
{
    // First ordered 10, already cut 4, 6 left.
    corte(1, 901, 51, "U", 10, 4, 10.0);
    TF_DigitacaoPedidoDetalhe *d = abre(901);
    ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 1));
    // The dialog cuts the item its dataset stands on, so the Locate above has to succeed first.
    auto *f = CreateForm<TF_DigitacaoPedidoCorteProduto>(d, d->Q_Item_Pedido);
    f->FormShow();
    // An item sold by unit is cut in whole units; a kilo item gets three decimals instead.
    EXPECT_EQ(f->nedtQtdeCortar->Decimals(), 0);
    EXPECT_EQ(f->lblQuantidadeCortada->Caption(), "4 UNIDADE");

    struct Caso {
        double quantidade;
        const char *justificativa;
        const char *mensagem;
    };
    // The upper bound is what is left of the first order: 10 less the 4 already cut is 6, so 7 is
    // refused. The blank justification of two spaces counts as empty.
    const Caso recusas[] = {
        {0, "Falta", "A quantidade à cortar deve ser maior que zero!"},
        {2, "  ", "A Justificativa deve ser preenchida!"},
        {7, "Falta", "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!"},
    };
    for (const Caso &c : recusas) {
        dialogs->shown.clear();
        f->nedtQtdeCortar->SetValue(c.quantidade);
        f->mmJustificativa->SetText(QString::fromUtf8(c.justificativa));
        // A refusal shows one message and aborts before writing, so the stored quantity must still
        // be 6 after each case.
        EXPECT_THROW(f->btnCortarProdutoClick(nullptr), EAbort) << c.mensagem;
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE").toDouble(), 6.0);
    }
    // Read after the third refusal, so it also shows that the refusal over the quantity did not
    // move the focus away.
    EXPECT_EQ(f->ActiveControl(), f->mmJustificativa) << "the empty justification takes the focus";

    // The whole rest is cut, by Enter typed in the quantity: the item is left at 0 and counts as
    // shipped.
    f->show();
    f->nedtQtdeCortar->SetValue(6);
    f->mmJustificativa->SetText("Produto em falta na câmara");
    f->SetActiveControl(f->nedtQtdeCortar);
    // The key goes through the form's own key handling, which needs a shown form and the quantity
    // as active control; hence the two calls before it.
    pressKey(f->nedtQtdeCortar, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE").toDouble(), 0.0);
    // The new cut adds to the earlier one: 4 + 6 = 10.
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_CORTE").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 0.0);
    EXPECT_EQ(coluna(1, "EXPEDIDO").toInt(), 1);
    EXPECT_EQ(coluna(1, "USUARIO_CORTE").toString(), usuario);
    EXPECT_EQ(coluna(1, "JUSTIFICATIVA_CORTE").toString(), "Produto em falta na câmara");
    // The database subtracts its own dates, so 0 means the cut was stamped today whatever the
    // clock of the test machine says.
    EXPECT_EQ(hostScalar("SELECT TRUNC(DATA_CORTE) - TRUNC(SYSDATE) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toInt(), 0);
    EXPECT_EQ(hostScalar("SELECT NOVRA.PKG_RPL.REPLICATION_MODE FROM DUAL").toInt(), 0) << "replication mode switched off again";
    delete f;

    // A cut above the current quantity but within what is left of the first order leaves 0.
    corte(2, 901, 51, "U", 10, 0, 10.0, {{"QUANTIDADE", 3}});
    // The item holds 3 but was first ordered at 10 with nothing cut, so 5 is allowed. 3 - 5 would
    // be negative and the quantity stops at 0, while the full 5 is recorded as cut.
    corte_pedido::CortaItem(2, 5, "Falta");
    EXPECT_DOUBLE_EQ(coluna(2, "QUANTIDADE").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(coluna(2, "QUANTIDADE_CORTE").toDouble(), 5.0);
}

// Follows one cut through a refusal for credit, a successful reclaim and a second attempt with the
// same cut, then tries a cut of another client. After each refusal both sides are checked: the
// item that would receive and the cut that would be used up.
TEST_F(CortePedido, ReclaimAfterTheCreditCheckAndNeverTwice)
{
    corte(1, 901, 51, "U", 12, 12, 10.0);  // 12 boxes at 10.00 cut: 120.00 pending
    item(10, 902, 51, "U", 3, 10.0);
    TF_DigitacaoPedidoDetalhe *d = abre(902);

    // Over the limit: 60.00 less order 902 (30.00) leaves 30.00 for the 120.00 of the cut.
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 60 WHERE CODIGO_CLIENTE = 30");
    auto *f = listaCortes(d);
    EXPECT_EQ(pendentes(f->Q_Pendentes), QStringList{"1=12"});
    EXPECT_DOUBLE_EQ(f->Q_Pendentes->FieldByName("VALOR_TOTAL_ITEM")->AsFloat(), 120.0);
    EXPECT_DOUBLE_EQ(f->Q_Pendentes->FieldByName("DISPONIVEL_CAIXA")->AsFloat(), 17.0) << "20 in stock less the 3 to ship";
    marcaItem(f->Q_Pendentes, 1);
    EXPECT_THROW(f->btnRecuperarClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->shown.back().text, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 0.0);

    // Within the limit: the 12 boxes go onto order 902's item and exactly 12 are recorded.
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 1000 WHERE CODIGO_CLIENTE = 30");
    // The flag set before the refusal is still on, so the same list is simply used again once the
    // limit is raised. 1000 less 30 covers the 120 of the cut.
    f->btnRecuperarClick(nullptr);
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 12.0);
    // Order 902 already had product 51, so the boxes join that item (3 + 12 = 15) and no second
    // one appears.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 902").toInt(), 1);
    EXPECT_TRUE(f->Q_Pendentes->IsEmpty());
    delete f;

    // The same cut handed over again (a list left open elsewhere) is refused, nothing added.
    LimpaClausulaIn(corte_pedido::kChaveCortes);
    // ResgataCortes gets the order as its argument and the cuts from the ids stored under this
    // key. The key is cleared before it is filled, as an id left from an earlier reclaim would be
    // handed over too.
    InsereClausulaIn(corte_pedido::kChaveCortes, 1.0);
    dialogs->shown.clear();
    EXPECT_THROW(corte_pedido::ResgataCortes(902), EAbort);
    EXPECT_EQ(dialogs->shown.back().text, "O corte do produto 510 - Caixa de hambúrguer já foi recuperado ou descartado!");
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 15.0);

    // Another client's cut cannot go into this order.
    corte(3, 903, 51, "U", 2, 2, 10.0);
    LimpaClausulaIn(corte_pedido::kChaveCortes);
    InsereClausulaIn(corte_pedido::kChaveCortes, 3.0);
    // Cut 3 is on order 903 of client 31 while 902 belongs to client 30, so it is refused although
    // it is pending.
    EXPECT_THROW(corte_pedido::ResgataCortes(902), EAbort);
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(coluna(3, "QUANTIDADE_RESGATADA").toDouble(), 0.0);
}

// A client limited by day is held to the day's limit, with the client's other orders of the day,
// and never to the limit per order.
TEST_F(CortePedido, AClientLimitedByDayReclaimsWithinTheDaysLimit)
{
    // The day's sum goes by issue date, so both orders are dated today. The item of 901 was cut
    // down to 0 and adds nothing to it.
    for (int p : {901, 902})
        host("UPDATE NOVRA_VEN.PEDIDO SET DATA_EMISSAO = TRUNC(SYSDATE) WHERE SEQUENCIAL_PEDIDO = :p", {{"p", p}});
    // With the 20 boxes of SetUp, the 10 of order 904 and the 3 of order 902 would leave 7, fewer
    // than the 12 cut, and the amount tested would no longer be 150.00.
    host("UPDATE NOVRA_MAT.MOVIMENTO_ESTOQUE SET QUANTIDADE = 40 WHERE ID_MATERIAL = 5100");  // enough for the whole cut
    pedido(904, {{"FECHADO", 0}, {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE)"}});
    item(40, 904, 51, "U", 10, 10.0);       // 100.00 already ordered today
    corte(1, 901, 51, "U", 12, 12, 10.0);   // 120.00 pending
    item(10, 902, 51, "U", 3, 10.0);        // the open order: 30.00
    // 200.00 a day: 200 - 100 leaves 100.00 for 30 + 120 = 150.00. As a limit per order it would
    // pass (150.00 < 200.00).
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 200 WHERE CODIGO_CLIENTE = 30");
    TF_DigitacaoPedidoDetalhe *d = abre(902);
    auto *f = listaCortes(d);
    marcaItem(f->Q_Pendentes, 1);
    dialogs->shown.clear();
    // The credit limit is still the 100000 of SetUp, so the refusal can come from the day's limit
    // alone.
    EXPECT_THROW(f->btnRecuperarClick(nullptr), EAbort);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, "Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    EXPECT_EQ(dialogs->shown.back().caption, ".:: Advertência ::.");
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 0.0);

    // 300.00 a day leaves 200.00: the reclaim goes through.
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 300 WHERE CODIGO_CLIENTE = 30");
    // 300 less the 100 of order 904 leaves 200, enough for 30 + 120 = 150.
    f->btnRecuperarClick(nullptr);
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 12.0);
    delete f;
}

// Stock below the cut gives a partial reclaim instead of a refusal; the quantity added to the
// order and the quantity recorded on the cut must stay equal, or boxes would be lost or sold
// twice.
TEST_F(CortePedido, AReclaimAddsWhatTheStockCoversAndRecordsExactlyThat)
{
    // 12 boxes cut, 5 in stock: 5 go onto the order and 5 are recorded; 7 stay pending.
    host("UPDATE NOVRA_MAT.MOVIMENTO_ESTOQUE SET QUANTIDADE = 5 WHERE ID_MATERIAL = 5100");
    corte(1, 901, 51, "U", 12, 12, 10.0);
    // An item at 0 counts as shipped. Receiving boxes must take that mark off again, which the
    // EXPEDIDO check below looks for.
    item(10, 902, 51, "U", 0, 10.0, {{"EXPEDIDO", 1}});
    TF_DigitacaoPedidoDetalhe *d = abre(902);
    auto *f = listaCortes(d);
    f->btnSelecionarTodosClick(nullptr);
    f->btnRecuperarClick(nullptr);
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 5.0);
    EXPECT_EQ(coluna(10, "EXPEDIDO").toInt(), 0);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 5.0);
    // The lists are read again to show the rest of the partial reclaim: 12 - 5 = 7.
    f->AbreListas();
    EXPECT_EQ(pendentes(f->Q_Pendentes), QStringList{"1=7"});

    // Without stock the flagged cut is left alone and the list still closes.
    host("UPDATE NOVRA_MAT.MOVIMENTO_ESTOQUE SET QUANTIDADE = 0, PESO = 0 WHERE ID_MATERIAL = 5100");
    // Availability is a column of the pending list, so the list is reloaded after the stock is
    // emptied.
    f->AbreListas();
    f->btnSelecionarTodosClick(nullptr);
    f->btnRecuperarClick(nullptr);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(coluna(10, "QUANTIDADE").toDouble(), 5.0);
    delete f;
}

// The same path in weight: a cut with decimals, its display in pieces and kilos, and a reclaim
// into an order that does not yet hold the product.
TEST_F(CortePedido, AKiloItemIsCutAndReclaimedInKilos)
{
    // Built with item instead of corte because nothing is cut yet; the dialog makes the cut
    // itself.
    item(1, 901, 50, "P", 100, 30.0, {{"QUANTIDADE_ORIGINAL", 100}, {"PESO_MEDIO_ESTOQUE", 2.5}, {"MODO_EMBARQUE", "B"}});
    TF_DigitacaoPedidoDetalhe *d = abre(901);
    ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 1));
    auto *c = CreateForm<TF_DigitacaoPedidoCorteProduto>(d, d->Q_Item_Pedido);
    c->FormShow();
    EXPECT_EQ(c->nedtQtdeCortar->Decimals(), 3);
    EXPECT_EQ(c->lblQuantidade->Caption(), "100,000 QUILOS");
    c->nedtQtdeCortar->SetValue(30.5);
    c->mmJustificativa->SetText("Peças fora do padrão");
    c->btnCortarProdutoClick(nullptr);
    delete c;
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE").toDouble(), 69.5);
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_CORTE").toDouble(), 30.5);
    // abre creates a new detail and overwrites the global, so the first one is deleted before
    // order 902 is opened.
    delete F_DigitacaoPedidoDetalhe;
    F_DigitacaoPedidoDetalhe = nullptr;

    // Order 902 has no sirloin: a new item of 30.5 kg, and 30.5 kg recorded as reclaimed.
    d = abre(902);
    auto *f = listaCortes(d);
    // For a kilo item the exact amount is in PESO_CORTE, while QTDE_CORTE is a count of pieces
    // derived from the average weight.
    EXPECT_EQ(pendentes(f->Q_Pendentes, "PESO_CORTE"), QStringList{"1=30,5"});
    EXPECT_EQ(f->Q_Pendentes->FieldByName("QTDE_CORTE")->AsInteger(), 13) << "12.2 pieces of 2.5 kg, rounded up";
    EXPECT_EQ(f->Q_Pendentes->FieldByName("CODIGO_UNIDADE_MEDIDO")->AsString(), "KG");
    // Priced by weight and not by the rounded pieces: 30.5 kg at 30.00 is 915.00, where 13 pieces
    // of 2.5 kg would give 975.00.
    EXPECT_DOUBLE_EQ(f->Q_Pendentes->FieldByName("VALOR_TOTAL_ITEM")->AsFloat(), 915.0);
    f->btnSelecionarTodosClick(nullptr);
    f->btnRecuperarClick(nullptr);
    delete f;
    // The reclaim creates the item, so its id has to be read back; order 902 had no items before,
    // which makes the result unambiguous.
    const QVariant novo = hostScalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 902");
    ASSERT_FALSE(novo.isNull());
    EXPECT_DOUBLE_EQ(coluna(novo.toInt(), "QUANTIDADE").toDouble(), 30.5);
    EXPECT_EQ(coluna(novo.toInt(), "TIPO_UNIDADE_MEDIDA").toString(), "P");
    EXPECT_DOUBLE_EQ(coluna(novo.toInt(), "VALOR_UNITARIO").toDouble(), 30.0);
    EXPECT_EQ(coluna(novo.toInt(), "MODO_EMBARQUE").toString(), "B");
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 30.5);
}

TEST_F(CortePedido, FiltersDiscardAndTheDiscardedTab)
{
    corte(1, 901, 51, "U", 10, 4, 10.0);
    // 20 kg cut at 2.5 kg a piece show as 8 pieces. This cut is on order 902 itself, so it is the
    // one the own-order filter must keep.
    corte(2, 902, 50, "P", 50, 20, 30.0, {{"PESO_MEDIO_ESTOQUE", 2.5}});
    corte(3, 903, 51, "U", 10, 1, 10.0);  // another client's
    TF_DigitacaoPedidoDetalhe *d = abre(902);
    auto *f = listaCortes(d);
    // Item 2 comes first because its product code is 500 and the other's is 510.
    EXPECT_EQ(pendentes(f->Q_Pendentes), (QStringList{"2=8", "1=4"})) << "by product code, the client's cuts only";
    f->rdgTipoFiltro->SetItemIndex(1);
    f->rdgTipoFiltroClick(nullptr);
    EXPECT_EQ(pendentes(f->Q_Pendentes), QStringList{"2=8"}) << "Meu Pedido";
    f->rdgTipoFiltro->SetItemIndex(0);
    f->rdgTipoFiltroClick(nullptr);

    // Nothing flagged: the warning, nothing discarded.
    f->btnDescartarClick(nullptr);
    EXPECT_EQ(dialogs->shown.back().text, "Não há itens selecionados para realizar o descarte!");
    // Inverting twice leaves nothing flagged; once flags both; one taken off again.
    f->btnInverterSelecaoClick(nullptr);
    f->btnInverterSelecaoClick(nullptr);
    f->btnDescartarClick(nullptr);
    EXPECT_EQ(dialogs->shown.back().text, "Não há itens selecionados para realizar o descarte!");
    f->btnSelecionarTodosClick(nullptr);
    ASSERT_TRUE(f->Q_Pendentes->Locate("SEQUENCIAL_ITEM_PEDIDO", 2));
    // With both rows flagged, taking the flag off item 2 leaves item 1 as the one to discard.
    f->Q_Pendentes->Edit();
    f->Q_Pendentes->FieldByName("FLAG")->SetAsInteger(0);
    f->Q_Pendentes->Post();
    // The answer is queued before the click, since the question is asked inside it. Answering No
    // must leave the row as it was.
    dialogs->expect(IDNO);
    f->btnDescartarClick(nullptr);
    EXPECT_TRUE(coluna(1, "DATA_DESCARTE").isNull()) << "answered No";
    dialogs->expect(IDYES);
    f->btnDescartarClick(nullptr);
    EXPECT_EQ(coluna(1, "USUARIO_DESCARTE").toString(), usuario);
    // The discard reloads both lists, so item 1 moves from the pending to the discarded one
    // without a further call.
    EXPECT_EQ(pendentes(f->Q_Pendentes), QStringList{"2=8"});
    ASSERT_EQ(f->Q_Descartados->RecordCount(), 1);
    EXPECT_EQ(f->Q_Descartados->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), 1);
    EXPECT_EQ(f->Q_Descartados->FieldByName("USUARIO_DESCARTE")->AsString(), usuario);
    EXPECT_EQ(f->Q_Descartados->FieldByName("DATA_DESCARTE")->AsDateTime().date(), QDate::currentDate());

    // A discarded cut cannot be reclaimed either.
    LimpaClausulaIn(corte_pedido::kChaveCortes);
    InsereClausulaIn(corte_pedido::kChaveCortes, 1.0);
    // Cut 1 still has 4 units not reclaimed; the discard date alone makes the reclaim refuse it.
    EXPECT_THROW(corte_pedido::ResgataCortes(902), EAbort);
    EXPECT_TRUE(coluna(1, "QUANTIDADE_RESGATADA").toDouble() == 0);
    delete f;
}

// ResgataCortes must neither commit nor roll back a transaction it did not start. Each half writes
// a marker into the order as the caller and then looks at what became of it.
TEST_F(CortePedido, TheReclaimKeepsToTheCallersTransaction)
{
    corte(1, 901, 51, "U", 12, 2, 10.0);
    corte(2, 901, 50, "P", 10, 1, 10.0);
    TDatabase *db = DataModule_Library->Database1;

    // A successful reclaim inside the caller's transaction leaves it open and uncommitted.
    db->StartTransaction();
    // The marker runs in the same session as Database1, so it shares the fate of the caller's
    // transaction.
    host("UPDATE NOVRA_VEN.PEDIDO SET OBSERVACAO = 'do chamador' WHERE SEQUENCIAL_PEDIDO = 902");
    LimpaClausulaIn(corte_pedido::kChaveCortes);
    InsereClausulaIn(corte_pedido::kChaveCortes, 1.0);
    corte_pedido::ResgataCortes(902);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 2.0);
    // Had the reclaim committed on its own, this rollback would find nothing to undo and the
    // marker and the 2 reclaimed units would remain.
    db->Rollback();
    EXPECT_TRUE(hostScalar("SELECT OBSERVACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 902").isNull());
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 0.0) << "the reclaim did not commit";

    // A refused one (the second cut discarded meanwhile) undoes only itself, all of it.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = 'X' WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
    // Started after the discard is written, so the discard is already in place and does not belong
    // to the transaction under test.
    db->StartTransaction();
    host("UPDATE NOVRA_VEN.PEDIDO SET OBSERVACAO = 'do chamador' WHERE SEQUENCIAL_PEDIDO = 902");
    // The key is not cleared here: cut 1 is still in it from the first half, so cuts 1 and 2 go in
    // together and the second makes the whole call fail.
    InsereClausulaIn(corte_pedido::kChaveCortes, 2.0);
    EXPECT_THROW(corte_pedido::ResgataCortes(902), EAbort);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_DOUBLE_EQ(coluna(1, "QUANTIDADE_RESGATADA").toDouble(), 0.0) << "the first cut's part undone with the refusal";
    // The item that cut 1 would have brought into the order has to disappear with the refusal as
    // well.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 902").toInt(), 0);
    // The marker was written before the call and survives, so the refusal goes back to the start
    // of the reclaim and no further.
    EXPECT_EQ(hostScalar("SELECT OBSERVACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 902").toString(), "do chamador");
    db->Commit();
}

}  // namespace
