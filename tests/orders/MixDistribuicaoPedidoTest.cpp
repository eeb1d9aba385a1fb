// Product-mix orders (missing quantity, "Calcular", minimum prices, the units hint, the price
// release hand-over through stand-in screens) and the distribution of an order over the stores
// of the client's chain (the store picker, the banded grid, the totals at the cell and the post).
#include "DetalhePedidoFixture.h"

#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/U_LiberacaoPrecoPedido.h"
#include "vcl/cxGridBanded.h"

#include <QPalette>

namespace {

// Turns the base fixture's price table 7 into a product-mix table and adds order 801, still open,
// with two items of which just one has a minimum price.
class MixPedido : public DetalhePedido {
protected:
    void SetUp() override
    {
        // Must come first: the updates below change entity 200 and price table 7, which nothing in
        // this class inserts.
        DetalhePedido::SetUp();
        host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 200");
        host("UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 7");
        // Only product 50 gets a price row, with a minimum of 15. Product 51 has none and serves
        // as the item without a minimum.
        host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PRECO_MINIMO) VALUES (7, 50, 18, 15)");
        // The negotiated quantity is 10 and the items reach 5 + 7.5 = 12.5, so nothing is missing
        // at the start.
        pedido(801, {{"FECHADO", 0}, {"QUANTIDADE_PREVISTA", 10}, {"SEQUENCIAL_REGIAO_VENDA", 4}});
        item(1, 801, 50, "U", 5, 17);
        item(2, 801, 51, "U", 7.5, 20);
    }
    // Reads the stored value from the database and not from the screen's dataset, so it shows what
    // was really saved. The column name is pasted into the SQL text and must be an existing
    // column.
    QVariant itemDb(int id, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(QLatin1String(coluna)).arg(id));
    }
};

TEST_F(MixPedido, DecimalRoutines)
{
    // 0.125 is an exact tie and goes to the even digit, 0.12, where rounding half up would give
    // 0.13. The tie in 0.135 goes to 0.14, since 4 is even.
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::arredondaValor(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::arredondaValor(2, 0.135), 0.14);
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::arredondaValor(4, 1.23455), 1.2346);
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::truncaValor(4, 1.23459), 1.2345);
    // Truncation goes towards zero: rounding down would give -1.2346 here.
    EXPECT_DOUBLE_EQ(TF_DigitacaoPedidoDetalhe::truncaValor(4, -1.23459), -1.2345);
}

TEST_F(MixPedido, MissingQuantityNeverNegativeAndWholeItemsHalfToEven)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The flag is set while the order opens and depends on the price table. Without it the
    // quantity group stays hidden and the rest of the test means nothing.
    ASSERT_TRUE(F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto);
    EXPECT_TRUE(d->gbQtdeNegociadaMixProduto->isVisibleTo(d));
    // Item 1 always holds 5, so the second item sets the total, and the negative quantities are
    // there only to reach a tie. A total of 2.5 rounds to 2 and leaves 10 - 2 = 8; 3.5 rounds to 4
    // and leaves 6; 12.5 is over 10 and leaves 0, not a negative number.
    const struct {
        double segundoItem;
        double restante;
    } casos[] = {{7.5, 0}, {-2.5, 8}, {-1.5, 6}};  // totals 12.5, 2.5 (gives 2) and 3.5 (gives 4)
    for (const auto &c : casos) {
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = :q WHERE SEQUENCIAL_ITEM_PEDIDO = 2", {{"q", c.segundoItem}});
        // The update went past the open dataset, so the items are read again before the exit
        // handler works out what is missing.
        d->AbreItens();
        d->edtQuantidadePrevistaExit(d->edtQuantidadePrevista);
        EXPECT_DOUBLE_EQ(campo("RESTANTE_MIX_PRODUTO")->AsFloat(), c.restante) << c.segundoItem;
        // True in all three cases, even with 8 still missing: the flag does not depend on the
        // quantity being reached.
        EXPECT_TRUE(d->QuantidadePrevista_OK);
    }
}

TEST_F(MixPedido, CalcularTakesTheMinimumPriceAndKeepsItemsWithoutOne)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The list shows each item's minimum, and an item with none 0.
    d->Q_Item_Pedido->First();
    // Product 50 has the price row with 15. The second item, product 51, shows a formatted 0 in
    // place of an empty cell.
    EXPECT_EQ(d->Q_Item_Pedido->FieldByName("PRECO_MINIMO")->AsString(), FormatFloat("###,##0.0000", 15));
    d->Q_Item_Pedido->Next();
    EXPECT_EQ(d->Q_Item_Pedido->FieldByName("PRECO_MINIMO")->AsString(), FormatFloat("###,##0.0000", 0));
    EXPECT_FALSE(d->Q_Item_Pedido->UpdatesPending()) << "shown only";

    // Still missing: declining the question changes nothing.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
    d->AbreItens();
    d->edtQuantidadePrevistaExit(d->edtQuantidadePrevista);
    // The items now reach 5 + 1 = 6, so 10 - 6 = 4 are missing and the click below has to ask.
    ASSERT_DOUBLE_EQ(campo("RESTANTE_MIX_PRODUTO")->AsFloat(), 4);
    // The answer is queued before the click, because the question comes up while the click handler
    // is running.
    dialogs->expect(IDNO);
    d->btnCalcularClick(d->btnCalcular);
    EXPECT_TRUE(dialogs->lastText().startsWith("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida."));
    EXPECT_DOUBLE_EQ(itemDb(1, "VALOR_UNITARIO").toDouble(), 17);

    // Yes: the negotiated quantity becomes what the items reach, then the items are priced.
    dialogs->expect(IDYES);
    d->btnCalcularClick(d->btnCalcular);
    // The negotiated quantity drops from 10 to 6, the sum of the items, and only then are the
    // prices set.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT QUANTIDADE_PREVISTA FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toDouble(), 6);
    // The price falls from 17 to the minimum of 15, and the minimum and table price columns are
    // stored with the same value.
    EXPECT_DOUBLE_EQ(itemDb(1, "VALOR_UNITARIO").toDouble(), 15);
    EXPECT_DOUBLE_EQ(itemDb(1, "VALOR_UNITARIO_MINIMO").toDouble(), 15);
    EXPECT_DOUBLE_EQ(itemDb(1, "VALOR_UNITARIO_TABELA").toDouble(), 15);
    EXPECT_DOUBLE_EQ(itemDb(2, "VALOR_UNITARIO").toDouble(), 20) << "no minimum: the item keeps its price";
    // The list shows 0 for this item, but the stored column stays null: the displayed zero is
    // never written back.
    EXPECT_TRUE(itemDb(2, "VALOR_UNITARIO_MINIMO").isNull());
}

TEST_F(MixPedido, ClosedOrderShowsNoMinimumAndTheUnitsColumnHasItsHint)
{
    // Closed in the database before the screen opens, so the items are loaded as those of a closed
    // order.
    host("UPDATE NOVRA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 801");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    d->Q_Item_Pedido->First();
    // Product 50 does have a minimum of 15, so this zero comes from the order being closed and not
    // from a missing price.
    EXPECT_EQ(d->Q_Item_Pedido->FieldByName("PRECO_MINIMO")->AsString(), "0.0000");
    EXPECT_FALSE(d->btnCalcular->isEnabled());
    // The columns are looked up by field name, so the test does not depend on their position. A
    // column that is not found leaves -1.
    int unidades = -1, quantidade = -1;
    for (int c = 0; c < d->grdItens->ColumnCount(); ++c) {
        if (d->grdItens->Columns[size_t(c)].FieldName == "QUANTIDADE_ITEM")
            unidades = c;
        if (d->grdItens->Columns[size_t(c)].FieldName == "QUANTIDADE")
            quantidade = c;
    }
    EXPECT_EQ(d->hintColunaItens(0, unidades), QStringLiteral("Base de calculo para variação de preços por unidade vendida"));
    EXPECT_TRUE(d->hintColunaItens(0, quantidade).isEmpty());
}

// "Calcular" and the negotiated quantity follow the order: open with items, open without, closed,
// derived from a distribution.
TEST_F(MixPedido, TheNegotiatedQuantityControlsFollowTheOrdersState)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // Joins four states into one text, so a single comparison shows them all. isVisibleTo(d) tells
    // whether the group would show within the screen, whether or not the screen itself is on
    // display.
    auto estado = [d] {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(d->gbQtdeNegociadaMixProduto->isVisibleTo(d) ? "visivel" : "oculto", d->btnCalcular->isEnabled() ? "calcula" : "-",
                 d->edtQuantidadePrevista->isReadOnly() ? "leitura" : "escrita", d->B_FecharPedido->Caption());
    };
    EXPECT_EQ(estado(), "visivel calcula escrita &Fechar");
    EXPECT_TRUE(d->QuantidadePrevista_OK);

    // Only the dataset field changes. The controls follow when atualizaControlesFechamento() reads
    // it, so every change in this test is followed by that call.
    campo("FECHADO")->SetAsInteger(1);
    d->atualizaControlesFechamento();
    EXPECT_EQ(estado(), "visivel - leitura &Reabrir");
    EXPECT_EQ(d->edtQuantidadePrevista->palette().color(QPalette::Base), clr::clBtnFace);

    campo("FECHADO")->SetAsInteger(0);
    // With the order open again and items present, "Calcular" is enabled even at a quantity of 0.
    // Only QuantidadePrevista_OK reports that the quantity is missing.
    campo("QUANTIDADE_PREVISTA")->SetAsFloat(0);
    d->atualizaControlesFechamento();
    EXPECT_EQ(estado(), "visivel calcula escrita &Fechar");
    EXPECT_FALSE(d->QuantidadePrevista_OK) << "no negotiated quantity yet";

    // The items are deleted in the database and must be reopened before the update, or the button
    // would still be judged by the old rows.
    host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO");
    d->AbreItens();
    d->atualizaControlesFechamento();
    EXPECT_EQ(estado(), "visivel - escrita &Fechar") << "nothing to calculate without items";

    // QUANTIDADE_PREVISTA is still 0 here, yet the flag turns true: having an order of origin
    // outweighs the missing quantity.
    campo("SEQUENCIAL_PEDIDO_ORIGEM")->SetAsInteger(800);
    d->atualizaControlesFechamento();
    EXPECT_FALSE(d->gbQtdeNegociadaMixProduto->isVisibleTo(d));
    EXPECT_TRUE(d->QuantidadePrevista_OK) << "a derived order never asks for it";
}

// Stand-in price-release screens: the detail's element as the release detail would get it.
struct LiberacaoSubstituta : TLiberacaoPrecoTelas {
    // Hold the last company and the last release key that the caller passed in, for the test to
    // compare afterwards.
    double empresa = 0, localizada = 0;
    int buscas = 0;
    // One entry per opening: whether it edits an existing release, and a copy of the element. The
    // copy is needed because the caller's list is empty again once the screen has closed.
    std::vector<std::pair<bool, TLiberacaoTelaPedido>> aberturas;
    void DefineEmpresa(double e) override { empresa = e; }
    void B_LocalizaClick() override { ++buscas; }
    // Always reports the release as found, which lets the caller go on to edit it.
    bool Localiza(double id) override
    {
        localizada = id;
        return true;
    }
    // The caller must have put an element in vLiberacaoTelaPedido first, since front() needs a
    // list that is not empty. The bare form gives the test a modal window to answer through
    // modal->expect.
    void B_NovoClick(bool altera) override
    {
        aberturas.push_back({altera, vLiberacaoTelaPedido.front()});
        std::unique_ptr<TForm> detalhe(CreateForm<TForm>());
        detalhe->ShowModal();
    }
};

TEST_F(MixPedido, PriceReleaseHandsOneElementToTheReleaseScreens)
{
    // Shared between the test and the factory below, so the calls recorded by the screens can
    // still be read after the click.
    auto telas = std::make_shared<LiberacaoSubstituta>();
    const auto registradas = CriaLiberacaoPreco;
    CriaLiberacaoPreco = [telas](QWidget *) { return telas; };
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    d->Q_Item_Pedido->First();
    // Any quantity above zero still missing blocks the release: the message appears and no screen
    // is opened.
    campo("RESTANTE_MIX_PRODUTO")->SetAsFloat(3);
    d->btnLiberarPrecoVendaClick(d->btnLiberarPrecoVenda);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"));
    EXPECT_TRUE(telas->aberturas.empty());

    campo("RESTANTE_MIX_PRODUTO")->SetAsFloat(0);
    modal->expect([](TForm *) { return mrOk; });
    d->btnLiberarPrecoVendaClick(d->btnLiberarPrecoVenda);
    ASSERT_EQ(telas->aberturas.size(), 1u);
    const auto &[altera, e] = telas->aberturas[0];
    EXPECT_FALSE(altera);
    EXPECT_EQ(telas->empresa, 1);
    // The element carries the codes 3000, 200 and 500, while the database keys of the same client,
    // agent and product are 30, 20 and 50.
    EXPECT_EQ(e.CODIGO_CLIENTE, 3000);
    EXPECT_EQ(e.CODIGO_REPRESENTANTE, 200);
    EXPECT_EQ(e.CODIGO_PRODUTO, 500);
    EXPECT_EQ(e.PRECO_LIBERADO, 17);
    EXPECT_EQ(e.PRECO_ANTERIOR, 0);
    // This is the order's QUANTIDADE_PREVISTA of 10 and not the 5 units of the item.
    EXPECT_EQ(e.PESO_MINIMO_LIBERACAO, 10) << "a mix table releases for the negotiated quantity";
    EXPECT_EQ(e.SEQUENCIAL_ITEM_PEDIDO, 1);
    EXPECT_EQ(e.CODIGO_CONDICAO_PAGAMENTO, "30D");
    EXPECT_EQ(e.DATA, QDate::currentDate());
    // The element is taken off the list after the screen closes, so the next release starts with
    // an empty list.
    EXPECT_TRUE(telas->vLiberacaoTelaPedido.empty());

    // A release of that item already exists: the list goes to it and edits it.
    host("INSERT INTO NOVRA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
         "SEQUENCIAL_PRODUTO, DATA_VENCIMENTO, PESO_MINIMO_LIBERACAO, SEQUENCIAL_ITEM_PEDIDO) VALUES (44, 30, 20, 7, 1, 50, TRUNC(SYSDATE), 10, 1)");
    modal->expect([](TForm *) { return mrOk; });
    // Back on item 1, the item that release 44 was stored for.
    d->Q_Item_Pedido->First();
    d->btnLiberarPrecoVendaClick(d->btnLiberarPrecoVenda);
    ASSERT_EQ(telas->aberturas.size(), 2u);
    // The flag is now true and Localiza received key 44, so the existing release is edited and no
    // second one is created.
    EXPECT_TRUE(telas->aberturas[1].first);
    EXPECT_EQ(telas->localizada, 44);
    EXPECT_EQ(telas->aberturas[1].second.PRECO_LIBERADO, 17);
    CriaLiberacaoPreco = registradas;
}

// Reuses order 801 as a distribution over four stores of the client's chain. destinos() drives the
// store picker and coluna() finds a store's quantity column in the banded grid.
class DistribuicaoRede : public MixPedido {
protected:
    void SetUp() override
    {
        MixPedido::SetUp();
        host("UPDATE NOVRA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 801");
        // Undoes the mix settings of the parent class, so its negotiated quantity rules do not
        // interfere with the distribution.
        host("UPDATE NOVRA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = NULL, VARIACAO_UNIDADE_VENDIDA = 0 WHERE SEQUENCIAL_TABELA_PRECO = 7");
        // Both items get 10 units, which is the limit each distribution row is checked against.
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE = 10 WHERE SEQUENCIAL_PEDIDO = 801");
        // Client 30 belongs to a chain whose head office is 99.888.777/0001-66; store 43 is blocked.
        host("UPDATE NOVRA_FIN.CLIENTE SET CGC_MATRIZ = '99888777000166' WHERE CODIGO_CLIENTE = 30");
        // The four stores share the client's CGC_MATRIZ, and that is what puts them in the same
        // chain.
        for (auto [codigo, fantasia] : {std::tuple{40, "Supermercado Central"}, std::tuple{41, "Loja Dois"}, std::tuple{42, "Loja Tres"},
                                        std::tuple{43, "Loja Bloqueada"}})
            host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, UF, CODIGO_SITUACAO) "
                 "VALUES (:c, :f, :f, :c, '99888777000166', 'TO', 1)",
                 {{"c", codigo}, {"f", fantasia}});
        // The history of store 43 has a 'D' two days ago and a 'B' yesterday. The store counts as
        // blocked, so the later entry decides.
        host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (1, 43, SYSDATE - 2, 'D')");
        host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (2, 43, SYSDATE - 1, 'B')");
    }
    // The store picker: the stores ticked in order (by code), then "&Confirmar".
    void destinos(TF_DigitacaoPedidoDetalhe *d, const QList<int> &marca, QStringList *mensagens = nullptr)
    {
        // Set up before the click, because the picker is modal and btnDestinosClick does not
        // return until it closes.
        modal->expect([=, this](TForm *f) {
            auto *r = dynamic_cast<TF_DigitacaoPedidoDetalhesRedeLojas *>(f);
            EXPECT_NE(r, nullptr);
            // EXPECT_NE reports the failure but does not stop the handler, so the null pointer has
            // to be left here.
            if (!r)
                return mrCancel;
            TcxGridDBTableView *v = r->cxGridRedesLojasDBTV;
            // Column 3 holds the store's code and column 0 its tick. ToggleCheck flips the tick,
            // so naming a store that is already chosen takes it off again.
            for (int codigo : marca)
                for (int linha = 0; linha < v->ViewRowCount(); ++linha)
                    if (v->ViewCellValue(linha, 3).toInt() == codigo)
                        v->ToggleCheck(linha, 0);
            // Copied before the confirmation, so the list includes the messages that ticking a
            // store brought up.
            if (mensagens)
                for (const DialogRequest &q : dialogs->shown)
                    *mensagens << q.text;
            r->B_Adicionar->Click();
            return mrNone;
        });
        d->btnDestinosClick(d->btnDestinos);
    }
    // Returns the grid index for store column n, counted from 1 as in the field names
    // QUANTIDADE_1, QUANTIDADE_2 and so on.
    int coluna(TF_DigitacaoPedidoDetalhe *d, int n) { return d->cxGridDistribuicaoRedeDBBTV->ColumnIndex(QStringLiteral("QUANTIDADE_%1").arg(n)); }
};

TEST_F(DistribuicaoRede, StoresBecomeColumnsAndTotalsStayWithinTheItem)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_TRUE(d->cbDistribuicaoRede->isChecked());
    QStringList mensagens;
    // Store 43 is refused with the message, and the other three stay ticked. Their columns come
    // out as 41, 42, 40, which follows the stores' names and not the order of ticking.
    destinos(d, {40, 41, 43, 42}, &mensagens);
    EXPECT_TRUE(mensagens.contains(QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."))) << mensagens.join("|").toStdString();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE").toInt(), 2) << "one row per item";
    // Each store got a column of its own.
    EXPECT_EQ(hostScalar("SELECT CODIGO_CLIENTE_1 || '/' || CODIGO_CLIENTE_2 || '/' || CODIGO_CLIENTE_3 || '/' || NVL(CODIGO_CLIENTE_4, 0) "
                         "FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
                  .toString(),
              "41/42/40/0");

    TcxGridDBBandedTableView *v = d->cxGridDistribuicaoRedeDBBTV;
    EXPECT_TRUE(v->Bands[1].Visible);
    // Three visible stores at 80 each. After one is taken off the band shrinks to 160.
    EXPECT_EQ(v->BandWidth(1), 240);
    // Store 40 landed in the third column. The caption is the code, a line break and the first 11
    // characters of the name.
    EXPECT_EQ(v->Columns[size_t(coluna(d, 3))].Caption, QStringLiteral("40\rSupermercad"));
    EXPECT_FALSE(v->Columns[size_t(coluna(d, 4))].Visible);

    // Item 1 has 10 units: 6 for the first store, then 5 for the second is refused and 4 taken.
    d->Q_Item_Pedido->First();
    // Filling the cell goes through the check: 6 + 5 = 11 is over the item's 10 and refused, while
    // 6 + 4 = 10 is accepted, so the limit itself is allowed.
    ASSERT_TRUE(v->SetCellValue(0, coluna(d, 1), 6));
    dialogs->shown.clear();
    EXPECT_FALSE(v->SetCellValue(0, coluna(d, 2), 5));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor verifique."));
    EXPECT_TRUE(v->SetCellValue(0, coluna(d, 2), 4));
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_1 || '/' || QUANTIDADE_2 FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toString(), "6/4");
    EXPECT_DOUBLE_EQ(d->Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO")->AsFloat(), 10);
    // Empty cells and a cleared value count as 0.
    EXPECT_DOUBLE_EQ(d->calculaTotalDistribuido(QString(), 1), 4);
    // The given text stands in for the stored value of that column. Empty for column 1 drops its 6
    // and leaves 4; empty for column 3, which held nothing, keeps 6 + 4 = 10.
    EXPECT_DOUBLE_EQ(d->calculaTotalDistribuido(QString(), 3), 10);

    // The same limit at the row's post.
    TQuery *q = d->Q_ItemDistribuicaoRede;
    // Writes the field directly and so passes by the cell check. The total would be 6 + 4 + 1 =
    // 11, and the post has to catch it.
    q->Edit();
    q->FieldByName("QUANTIDADE_3")->SetAsFloat(1);
    dialogs->shown.clear();
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor verifique."));
    // The aborted post leaves the row in edit, so it is cancelled before the next steps use the
    // query.
    q->Cancel();
    EXPECT_TRUE(hostScalar("SELECT QUANTIDADE_3 FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 1").isNull());

    // Taking store 41 off frees its column; its quantities stay where they were typed.
    destinos(d, {41});
    EXPECT_EQ(hostScalar("SELECT NVL(CODIGO_CLIENTE_1, 0) || '/' || QUANTIDADE_1 FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toString(),
              "0/6");
    EXPECT_EQ(v->BandWidth(1), 160);
    // Nothing ticked: the order's rows go, quantities included (the grid then starts empty rows again).
    destinos(d, {40, 42});
    // Counts rows that still hold a quantity or a store and not rows as such, because the grid may
    // already have started empty ones.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE QUANTIDADE_1 IS NOT NULL OR QUANTIDADE_2 IS NOT NULL "
                         "OR CODIGO_CLIENTE_2 IS NOT NULL OR CODIGO_CLIENTE_3 IS NOT NULL")
                  .toInt(),
              0);
    EXPECT_FALSE(v->Bands[1].Visible);
}

// A distribution row left in edit is stored before "Grava", "Fechar" or "Sair" act.
TEST_F(DistribuicaoRede, TheToolbarPostsTheRowStillInEdit)
{
    host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 801");
    // Each button gets its own quantity, so a value stored in an earlier round cannot pass for
    // this one.
    const struct {
        const char *botao;
        double quantidade;
    } casos[] = {{"&Grava", 3}, {"&Sair", 4}, {"&Fechar", 5}};
    bool primeiro = true;
    for (const auto &c : casos) {
        TF_DigitacaoPedidoDetalhe *d = abre(801);
        // The store is chosen in the first round only. Ticking 40 again in a later round would
        // take it off.
        if (primeiro)
            destinos(d, {40});
        primeiro = false;
        d->PageControl1->SetActivePage(d->tabDistribuicaoRede);
        TQuery *q = d->Q_ItemDistribuicaoRede;
        ASSERT_TRUE(q->Active()) << c.botao;
        q->First();  // item 1
        // The row is left in edit without a Post, so the value can reach the database only if the
        // button's handler posts it.
        q->Edit();
        q->FieldByName("QUANTIDADE_1")->SetAsFloat(c.quantidade);
        dialogs->expect(IDNO);  // "Fechar o pedido?" of the save, or a question on leaving
        const QString botao = QString::fromLatin1(c.botao);
        DispatchEvent([&] {
            if (botao == "&Grava")
                d->B_GravaClick(d->B_Grava);
            else if (botao == "&Sair")
                d->B_SairClick(d->B_Sair);
            else
                d->B_FecharPedidoClick(d->B_FecharPedido);
        });
        EXPECT_DOUBLE_EQ(hostScalar("SELECT QUANTIDADE_1 FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 1").toDouble(), c.quantidade)
            << c.botao;
        dialogs->shown.clear();
    }
}

TEST_F(DistribuicaoRede, NewItemRowsTakeTheStoresUnlessTheOrderIsCancelled)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The box marks the order and shows the tab with its query.
    d->cbDistribuicaoRede->setChecked(false);
    // setChecked() changes the box but not the order, so the click handler is called by hand after
    // it.
    d->ckbDistribuicaoRedeClick(d->cbDistribuicaoRede);
    EXPECT_EQ(campo("DISTRIBUICAO_REDE")->AsInteger(), 0);
    EXPECT_FALSE(d->tabDistribuicaoRede->TabVisible());
    // Unticking also closes the query, and ticking opens it again with one row for each of the two
    // items.
    EXPECT_FALSE(d->Q_ItemDistribuicaoRede->Active());
    d->cbDistribuicaoRede->setChecked(true);
    d->ckbDistribuicaoRedeClick(d->cbDistribuicaoRede);
    EXPECT_EQ(campo("DISTRIBUICAO_REDE")->AsInteger(), 1);
    EXPECT_TRUE(d->tabDistribuicaoRede->TabVisible());
    EXPECT_EQ(d->Q_ItemDistribuicaoRede->RecordCount(), 2);
    destinos(d, {40});
    // The cancelled state comes first with new item 3, then the active one with new item 4. Each
    // round adds its item after the stores were chosen, so only montaGridDistribuicaoRede() can
    // give it one.
    for (auto [situacao, esperado] : {std::pair{"C", 0}, std::pair{"A", 40}}) {
        item(situacao[0] == 'C' ? 3 : 4, 801, 52, "P", 2, 30);
        // The state is set in both the database and the open dataset, so the two agree whichever
        // one is read.
        host("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = :s WHERE SEQUENCIAL_PEDIDO = 801", {{"s", situacao}});
        campo("SITUACAO")->SetAsString(situacao);
        d->montaGridDistribuicaoRede();
        // MAX returns a row even when the item has no distribution row, and NVL turns that into 0.
        // The cancelled case therefore passes with no row or with a row without a store.
        EXPECT_EQ(hostScalar("SELECT NVL(MAX(CODIGO_CLIENTE_1), 0) FROM NOVRA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :i",
                             {{"i", situacao[0] == 'C' ? 3 : 4}})
                      .toInt(),
                  esperado)
            << situacao;
    }
}

TEST_F(DistribuicaoRede, TheFiftyFirstStoreIsRefused)
{
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // Created directly and not through btnDestinosClick, so it stays open and its counter can be
    // read and set between ticks.
    auto *r = CreateForm<TF_DigitacaoPedidoDetalhesRedeLojas>(d, 801.0);
    // Called by hand, since the form is never shown here and its rows have to be loaded first.
    r->FormShow();
    TcxGridDBTableView *v = r->cxGridRedesLojasDBTV;
    ASSERT_EQ(v->ViewRowCount(), 5) << "the chain's four stores and the client itself";
    // Finds a store's row by its code, so the test does not depend on how the picker sorts. It
    // gives -1 when the code is not listed.
    auto linha = [v](int codigo) {
        for (int l = 0; l < v->ViewRowCount(); ++l)
            if (v->ViewCellValue(l, 3).toInt() == codigo)
                return l;
        return -1;
    };
    // The blocked store: refused, the count unchanged.
    v->ToggleCheck(linha(43), 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
    // The refused tick is taken back in the cell as well, so the grid and the counter keep
    // agreeing.
    EXPECT_EQ(v->ViewCellValue(linha(43), 0).toInt(), 0);
    EXPECT_EQ(r->qtdeAdicionada, 0);
    // Set by hand to reach the limit with few stores: 41 brings it from 49 to 50, and 42 would be
    // the 51st.
    r->qtdeAdicionada = 49;
    v->ToggleCheck(linha(41), 0);
    EXPECT_EQ(r->qtdeAdicionada, 50) << "the 50th is accepted";
    v->ToggleCheck(linha(42), 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
    EXPECT_EQ(v->ViewCellValue(linha(42), 0).toInt(), 0);
    EXPECT_EQ(r->qtdeAdicionada, 50);
    v->ToggleCheck(linha(41), 0);
    EXPECT_EQ(r->qtdeAdicionada, 49) << "unticking frees a place";
    // Deleted here, while the detail screen passed to it at creation still exists.
    delete r;
}

}  // namespace
