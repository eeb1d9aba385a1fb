// The rules an order item passes before it is stored (table, count, floors and ceiling, FIFO
// campaign, client limits, items per invoice) and the order header's save validation.
#include "DetalhePedidoFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"

namespace {

class RegrasItem : public DetalhePedido {
protected:
    void SetUp() override
    {
        DetalhePedido::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_TABELA_PRECO = 1",
                 "UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = 10.0001 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51",
             })
            host(QString::fromUtf8(sql));
        pedido(801, {{"FECHADO", 0}});
    }

    // Posts the item row as given (a new one unless `item` names a stored one); true when stored.
    bool posta(const QVariantMap &campos, int item = 0)
    {
        TQuery *q = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
        dialogs->shown.clear();
        if (item) {
            EXPECT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
            q->Edit();
        } else {
            q->Insert();
            q->FieldByName("CODIGO_PRODUTO")->SetAsInteger(510);
            q->FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(51);
            q->FieldByName("QUANTIDADE")->SetAsFloat(1);
        }
        for (auto it = campos.begin(); it != campos.end(); ++it)
            q->FieldByName(it.key())->SetValue(it.value());
        if (!campos.contains("VALOR_TOTAL"))
            q->FieldByName("VALOR_TOTAL")->SetAsFloat(q->FieldByName("QUANTIDADE")->AsFloat() * q->FieldByName("VALOR_UNITARIO")->AsFloat());
        try {
            q->Post();
            return true;
        } catch (const EAbort &) {
            q->Cancel();
            return false;
        }
    }
    QVariant guardado(int item, const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(QLatin1String(coluna)).arg(item));
    }
    int itens() { return hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toInt(); }
};

TEST_F(RegrasItem, FloorsAfterTruncationAndThePromotion)
{
    // Table 7 prices over base table 9 (20.00 there), so a price below the base meets the floors.
    host("INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (9, 1, 90, 'Base', 'UN')");
    host("INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (9, 51, 20)");
    host("UPDATE NOVRA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 9 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    TF_DigitacaoPedidoDetalhe *d = abre(801);

    // T4(10.00004) is 10.0000, below the table's 10.0001.
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 10.00004}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor unitário não pode ser menor que 10,0001 !"));
    EXPECT_EQ(itens(), 0);

    // A promotion of 10.0000 in force is the floor, and the price passes; stored cut at 4 places.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 10 WHERE SEQUENCIAL_TABELA_PRECO = 7 AND SEQUENCIAL_PRODUTO = 51");
    ASSERT_TRUE(posta({{"VALOR_UNITARIO", 10.00004}, {"SEQUENCIAL_TABELA_PRECO", 7}})) << dialogs->lastText().toStdString();
    const int novo = d->Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    EXPECT_DOUBLE_EQ(guardado(novo, "VALOR_UNITARIO").toDouble(), 10.0);
    // The order's own table is stored as none.
    EXPECT_TRUE(guardado(novo, "SEQUENCIAL_TABELA_PRECO").isNull());
    EXPECT_EQ(guardado(novo, "TIPO_UNIDADE_MEDIDA").toString(), "U");

    // A product the base table lacks.
    host("DELETE FROM NOVRA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 9");
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 10.5}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Produto 510 não está informado na Tabela Base 90 .Verifique!"));
}

TEST_F(RegrasItem, FifoCampaignAndCeiling)
{
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 1, 'Giro de estoque')");
    host("INSERT INTO NOVRA_VEN.CAMPANHA_FIFO_PRODUTO (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 51, 10.5)");
    // A minimum and a ceiling far from the campaign's price: a campaign item meets neither.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET PRECO_MINIMO = 50, PRECO_MAXIMO = 5 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    abre(801);

    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 10.4}, {"ID_CAMPANHA_FIFO", 3}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 10,5000 ) !"));
    // Equal after R4 but smaller before: stored at the campaign's price, with no other message.
    ASSERT_TRUE(posta({{"VALOR_UNITARIO", 10.49996}, {"ID_CAMPANHA_FIFO", 3}})) << dialogs->lastText().toStdString();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_DOUBLE_EQ(hostScalar("SELECT VALOR_UNITARIO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 801").toDouble(), 10.5);

    // Without the campaign the minimum is the floor; the ceiling, a released price above it.
    host("UPDATE NOVRA_VEN.ITEM_PRECO SET PRECO_MINIMO = 10, PRECO_MAXIMO = 12 WHERE SEQUENCIAL_TABELA_PRECO = 7");
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 13}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor máximo permitido é de R$ 12,0000"));
    host("INSERT INTO NOVRA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA) "
         "VALUES (1, 30, 1, 51, 15, TRUNC(SYSDATE))");
    EXPECT_TRUE(posta({{"VALOR_UNITARIO", 14}})) << dialogs->lastText().toStdString();
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 15.5}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor máximo permitido é de R$ 15,0000"));
    // A category that needs approval under METODO_O lets it go with a warning.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_O'");
    EXPECT_TRUE(posta({{"VALOR_UNITARIO", 15.5}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor máximo permitido é de R$ 15,0000. O Pedido será enviado para Aprovação!"));
}

TEST_F(RegrasItem, CountsAndLimits)
{
    for (int i = 1; i <= 3; ++i)
        item(i, 801, 51, "U", 1, 100);
    host("UPDATE NOVRA.CONFIG_NOVRA SET LIMITE_ITENS_PEDIDO = 3");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 100}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantidade de itens maior que a quantidade permitida."));
    EXPECT_TRUE(posta({{"QUANTIDADE", 2}}, 1)) << "a change is not counted";

    // The per-order limit is asked only for what raises the order; "D" clients the daily one.
    d->limite_itens_pedido = 0;
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 300 WHERE CODIGO_CLIENTE = 30");
    d->CarregaCreditoCliente();
    EXPECT_TRUE(posta({{"QUANTIDADE", 1}}, 1)) << "a lowering change runs no limit test";
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 100}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));

    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 500 WHERE CODIGO_CLIENTE = 30");
    d->CarregaCreditoCliente();
    EXPECT_TRUE(posta({{"VALOR_UNITARIO", 100}})) << "400 of the day, order limit not asked";
    pedido(802);
    item(20, 802, 51, "U", 1, 50);
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 100}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
}

TEST_F(RegrasItem, ItemsPerInvoiceInCountry5860)
{
    for (int i = 1; i <= 20; ++i)
        item(i, 801, 51, "U", 1, 20);
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860, TOTAL_ITENS_NOTA = 20");
    abre(801);
    EXPECT_TRUE(posta({{"QUANTIDADE", 2}}, 20)) << dialogs->lastText().toStdString();
    EXPECT_FALSE(posta({{"VALOR_UNITARIO", 20}}));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este pedido excedeu o total de 20 itens! Por favor, gere um novo pedido! "));
    EXPECT_EQ(itens(), 20);
}

}  // namespace
