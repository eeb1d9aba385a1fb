// The items of a re-billing order: the returned goods added, a kit replaced by its components,
// the item limit of a save, the price table and the minimum price.
#include "DevolucaoFixture.h"

#include <gtest/gtest.h>

namespace {

class ItensDevolucao : public DevolucaoFixture {
protected:
    TF_DevolucaoDigitacaoPedido *e = nullptr;

    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO) VALUES (52, 520, 'Alcatra', 2, 2.5)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (53, 530, 'Kit Churrasco')",
                 "INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (53, 52, 3)",
                 "INSERT INTO NOVRA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (53, 50, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PRECO_MINIMO) VALUES (7, 50, 25, 18)",
                 "INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PRECO_MINIMO) VALUES (7, 52, 30, 0)",
                 // The re-billing order, saved.
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                 "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, "
                 "SITUACAO, DATA_EMISSAO) VALUES (9100, 9100, 1, 30, 20, 5, 7, 8, 9, 4, 'A', TRUNC(SYSDATE))",
             })
            host(QString::fromUtf8(sql));
        // The returned goods: 10 kg of 50 billed by the kilo, 4 boxes of 52 without a billing unit.
        tela->Q_WorkItemPedido->First();
        tela->Q_WorkItemPedido->Edit();
        tela->Q_WorkItemPedido->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsString("KG");
        tela->Q_WorkItemPedido->Post();
        tela->AdicionaItem(52, 8, 4, QStringLiteral("U"), 30);
    }

    TF_DevolucaoDigitacaoPedido *abreEntrada(int tipo = 0)
    {
        TF_DevolucaoMercadoriaAssistente *a = assistente(tipo);
        a->Q_Pedido->Close();
        a->Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(9100);
        a->Q_Pedido->Open();
        e = entrada();
        e->FormShow();
        return e;
    }

    QString itens()
    {
        auto q = host("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, NVL(EXPEDIDO, 0) "
                      "FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9100 ORDER BY SEQUENCIAL_ITEM_PEDIDO");
        QStringList l;
        for (const auto &r : q.result.rows)
            l << QStringLiteral("%1:%2x%3%4%5%6").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(), r[5].toString());
        return l.join(QLatin1Char(' '));
    }

    // Saves the current item with these values; the refusal text, empty when saved.
    QString grava(double quantidade, double unitario)
    {
        TQuery *q = e->Q_Item_Pedido;
        if (q->State() == TDataSetState::dsBrowse)
            q->Edit();
        q->FieldByName("QUANTIDADE")->SetAsFloat(quantidade);
        q->FieldByName("VALOR_UNITARIO")->SetAsFloat(unitario);
        const size_t antes = dialogs->shown.size();
        try {
            q->Post();
            return QString();
        } catch (const EAbort &) {
            return dialogs->shown.size() > antes ? dialogs->lastText() : QStringLiteral("(silencioso)");
        }
    }
};

TEST_F(ItensDevolucao, TheReturnedGoodsBecomeItemsOnce)
{
    abreEntrada(1);
    e->b_adicionaClick();
    // The product returned twice is added once; boxes for a unit item; no billing unit, no price.
    EXPECT_EQ(itens(), QStringLiteral("50:10x20PB1 52:4x0UB1"));
    EXPECT_FALSE(e->b_adiciona->isEnabled());
    EXPECT_TRUE(e->b_Composicao->isEnabled());
    EXPECT_EQ(e->Q_Item_Pedido->RecordCount(), 2);
    EXPECT_EQ(e->grdItens->SelectedIndex(), 3);
    EXPECT_EQ(e->Q_Item_Pedido->State(), TDataSetState::dsEdit);
    // The unit shown, the row and order totals over one weight column.
    e->Q_Item_Pedido->Cancel();
    e->Q_Item_Pedido->First();
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), QStringLiteral("KG"));
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL")->AsFloat(), 200);
    EXPECT_EQ(e->Q_Peso->Fields(0)->AsFloat(), 10 + 4 * 2);

    // Deleting an item lets the goods be added again: only what is missing comes back.
    e->Q_Item_Pedido->Last();
    e->SpeedButton4Click();
    EXPECT_TRUE(e->b_adiciona->isEnabled());
    EXPECT_EQ(itens(), QStringLiteral("50:10x20PB1"));
    e->b_adicionaClick();
    EXPECT_EQ(itens(), QStringLiteral("50:10x20PB1 52:4x0UB1"));
}

TEST_F(ItensDevolucao, AKitGivesWayToItsComponents)
{
    abreEntrada();
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
         "TIPO_UNIDADE_MEDIDA) VALUES (99999, 9100, 53, 2, 40, 'P')");
    e->b_adicionaClick();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 53));
    tela->Q_WorkItemPedido->First();
    e->b_ComposicaoClick();
    // Quantity and price 0, the current returned item's unit; the kit's own quantity not used.
    EXPECT_EQ(itens(), QStringLiteral("50:10x20PB1 52:4x0UB1 52:0x0PB0 50:0x0PB0"));
    EXPECT_TRUE(e->b_adiciona->isEnabled());

    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 52));
    e->b_ComposicaoClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este produto não possui composição!"));
}

// Adding does not count against the limit; a save is refused only when the order holds exactly
// the limit (limit 1: two items added, saves pass; one item left, saves refused).
TEST_F(ItensDevolucao, TheItemLimitRefusesASaveOnlyAtTheLimitExactly)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET LIMITE_ITENS_PEDIDO = 1");
    abreEntrada();
    EXPECT_NO_THROW(e->b_adicionaClick());
    EXPECT_EQ(itens(), QStringLiteral("50:10x20PB1 52:4x0UB1"));
    EXPECT_FALSE(e->b_adiciona->isEnabled());
    EXPECT_TRUE(e->b_Composicao->isEnabled());
    // Two items, beyond the limit of 1: the save goes through.
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 50));
    EXPECT_EQ(grava(12, 20), QString());
    EXPECT_EQ(itens(), QStringLiteral("50:12x20PB1 52:4x0UB1"));
    // One item, exactly the limit: refused, the database as it was.
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 52));
    e->SpeedButton4Click();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 50));
    EXPECT_EQ(grava(11, 20), QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
    EXPECT_EQ(itens(), QStringLiteral("50:12x20PB1"));

    // A kit at the limit gives way to both its components, and the grid and buttons follow.
    host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9100");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
         "TIPO_UNIDADE_MEDIDA) VALUES (99999, 9100, 53, 2, 40, 'P')");
    e->b_adiciona->setEnabled(false);
    e->b_adicionaClick();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 53));
    tela->Q_WorkItemPedido->First();
    EXPECT_NO_THROW(e->b_ComposicaoClick());
    EXPECT_EQ(itens(), QStringLiteral("52:0x0PB0 50:0x0PB0"));
    EXPECT_EQ(e->Q_Item_Pedido->RecordCount(), 2);
    EXPECT_EQ(e->Q_Item_Pedido->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(e->b_adiciona->isEnabled());
}

// Each row shows the order total by its own unit: 10 kg of 50 at 20 and 4 boxes of 52 (net 2 kg,
// gross 2.5 kg) at 10. A weight row: 10 x 20 + 4 x 10 = 240; a unit row: 10 x 1 x 20 + 4 x 2 x 10 = 280.
TEST_F(ItensDevolucao, TheOrderTotalFollowsTheRowsUnit)
{
    abreEntrada();
    e->b_adicionaClick();
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 52));
    EXPECT_EQ(grava(4, 10), QString());
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 50));
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL")->AsFloat(), 10 * 20 + 4 * 10);
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 10 * 20);
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 52));
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL")->AsFloat(), 10 * 1 * 20 + 4 * 2 * 10);
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 4 * 2 * 10);
}

TEST_F(ItensDevolucao, AnItemSavesOnlyInTheTableAndAboveTheMinimumPrice)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_TABELA_PRECO = 1");
    abreEntrada();
    e->b_adicionaClick();
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 50));
    EXPECT_EQ(grava(10, 17.99), QStringLiteral("Valor unitário não pode ser menor que 18.00 !"));
    EXPECT_EQ(e->Q_Item_Pedido->State(), TDataSetState::dsEdit);  // the typed values stay
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsFloat(), 17.99);
    EXPECT_EQ(grava(10, 18), QString());
    EXPECT_EQ(hostScalar("SELECT VALOR_UNITARIO_TABELA FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9100 AND SEQUENCIAL_PRODUTO = 50").toDouble(), 18);
    EXPECT_EQ(hostScalar("SELECT VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9100 AND SEQUENCIAL_PRODUTO = 50").toDouble(), 18);
    // The saved row is current again, in edit on "Quantidade".
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), 50);
    EXPECT_EQ(e->Q_Item_Pedido->State(), TDataSetState::dsEdit);

    host("DELETE FROM NOVRA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 52");
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 52));
    EXPECT_EQ(grava(4, 30), QStringLiteral("Este produto não pertence à esta tabela! "));
}

TEST_F(ItensDevolucao, PricesCompareInCentsWithHalvesToTheEvenCent)
{
    EXPECT_EQ(TF_DevolucaoDigitacaoPedido::Centavos(0.125), 0.12);
    EXPECT_EQ(TF_DevolucaoDigitacaoPedido::Centavos(0.375), 0.38);
    EXPECT_EQ(TF_DevolucaoDigitacaoPedido::Centavos(17.994), 17.99);
    EXPECT_EQ(TF_DevolucaoDigitacaoPedido::Centavos(1.005), 1.0);
    EXPECT_EQ(TF_DevolucaoDigitacaoPedido::Centavos(2.675), 2.68);
}

// Leaving "Unitário" recomputes a unit row's total by the product's gross weight.
TEST_F(ItensDevolucao, TheGridTotalOfAUnitItemUsesTheGrossWeight)
{
    abreEntrada();
    e->b_adicionaClick();
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 52));
    e->Q_Item_Pedido->Edit();
    e->Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->SetAsFloat(10.0025);
    e->DBGrid1ColExit(5);
    // 4 boxes of 2.5 kg gross at 10.0025: 100.025, the half to the even cent.
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 100.02);
    // A weight row: quantity times price.
    e->Q_Item_Pedido->Cancel();
    ASSERT_TRUE(e->Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 50));
    e->Q_Item_Pedido->Edit();
    e->Q_Item_Pedido->FieldByName("QUANTIDADE")->SetAsFloat(3);
    e->DBGrid1ColExit(3);
    EXPECT_EQ(e->Q_Item_Pedido->FieldByName("VALOR_TOTAL")->AsFloat(), 60);
}

}  // namespace
