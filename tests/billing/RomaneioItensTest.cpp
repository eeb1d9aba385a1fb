// Items shipped without reader and the client's credit: typing writes the order item and the
// totals at once, "Em Falta", filling from the orders, the "OUTR" variant, and the credit checks
// an increase of an order's value must pass.
#include "RomaneioFixture.h"
#include "module/U_NOVRA.h"
#include "orders/U_CreditoCliente.h"

namespace {

class RomaneioItens : public RomaneioFixture {
protected:
    // Types a count and weight on an item and posts it; true when it was written.
    bool digita(TF_Faturamento_Detalhe_Romaneio *d, int item, double quantidade, double peso)
    {
        EXPECT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        d->Q_Item_Pedido->Edit();
        d->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(quantidade);
        d->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->SetAsFloat(peso);
        try {
            d->Q_Item_Pedido->Post();
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
    QVariant item(int seq, const char *coluna)
    {
        return banco(QStringLiteral("SELECT %1 FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(QLatin1String(coluna)).arg(seq));
    }
};

TEST_F(RomaneioItens, TypingWritesTheItemAndTheTotalsAtOnce)
{
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = NULL");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_EQ(d->Q_TotalItem->FieldByName("VALOR_TOTAL")->AsFloat(), 0);
        ASSERT_TRUE(digita(d, 111, 10, 95));
        EXPECT_EQ(item(111, "QUANTIDADE_PESO").toDouble(), 95);
        EXPECT_EQ(item(111, "QUANTIDADE_EXPEDIDO").toDouble(), 10);
        EXPECT_EQ(item(111, "QUANTIDADE_FATURAR").toDouble(), 10);
        EXPECT_EQ(item(111, "EXPEDIDO").toInt(), 1);  // Null is written as shipped
        EXPECT_DOUBLE_EQ(item(111, "QUANTIDADE_PESO_BRUTO").toDouble(), 100);  // ten boxes of 0.5 kg
        EXPECT_DOUBLE_EQ(d->Q_TotalItem->FieldByName("VALOR_TOTAL")->AsFloat(), 950);
        EXPECT_DOUBLE_EQ(d->Q_TotalItem->FieldByName("QUANTIDADE_QUILOS")->AsFloat(), 95);
        // Unit items of a product not sold by the kilo are valued by their count.
        ASSERT_TRUE(digita(d, 121, 4, 8));
        EXPECT_DOUBLE_EQ(d->Q_TotalItem->FieldByName("VALOR_TOTAL")->AsFloat(), 950 + 16);
        // The credit panel shows the client's figures: 2000 of limit, 300 open in titles.
        ASSERT_TRUE(d->Q_Credito_Cliente->Active());
        EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL")->AsFloat(), 2000);
        EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DEBITO_FINANCEIRO")->AsFloat(), 300);
        EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DEBITO_PEDIDOS_PENDENTES")->AsFloat(), 950 + 16);
        EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL")->AsFloat(), 2000 - 300 - 966);
        EXPECT_TRUE(d->colunaCliente->isVisibleTo(d));
        EXPECT_FALSE(d->colunaRede->isVisibleTo(d));
    });
}

TEST_F(RomaneioItens, MissingItemsAndTheirWayBack)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 121));
        d->Q_Item_Pedido->Edit();
        d->Q_Item_Pedido->FieldByName("CANCELADO")->SetAsInteger(1);
        d->Q_Item_Pedido->Post();
        EXPECT_EQ(item(121, "QUANTIDADE").toDouble(), 0);
        EXPECT_EQ(item(121, "ROTULO").toString(), QStringLiteral("CANCELADO"));
        EXPECT_EQ(item(121, "EXPEDIDO").toInt(), 1);
        EXPECT_EQ(item(121, "CANCELADO").toInt(), 1);
        // Back on the missing item its quantities are read only.
        d->Q_Item_Pedido->First();
        ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 121));
        auto editavel = [d](const char *c) {
            return d->grdFamiliaGrupoDBTableView1->Columns[size_t(d->grdFamiliaGrupoDBTableView1->ColumnIndex(c))].Editing;
        };
        EXPECT_FALSE(editavel("QUANTIDADE_EXPEDIDO"));
        EXPECT_FALSE(editavel("QUANTIDADE_PESO"));
        EXPECT_FALSE(editavel("CANCELADO"));
        ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 111));
        EXPECT_TRUE(editavel("QUANTIDADE_PESO"));
        // Found again: the ordered quantity comes back, the shipped ones stay 0 until typed.
        ASSERT_TRUE(d->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 121));
        d->Q_Item_Pedido->Edit();
        d->Q_Item_Pedido->FieldByName("CANCELADO")->SetAsInteger(0);
        d->Q_Item_Pedido->Post();
        EXPECT_EQ(item(121, "QUANTIDADE").toDouble(), 5);
        EXPECT_EQ(item(121, "QUANTIDADE_EXPEDIDO").toDouble(), 0);
        EXPECT_TRUE(item(121, "ROTULO").isNull());
        EXPECT_EQ(item(121, "EXPEDIDO").toInt(), 0);
    });
}

TEST_F(RomaneioItens, FillingFromTheOrdersKeepsWhatWasWeighed)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET IMPORTA_PESOS_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    itemPedido(12, 122, 1, "P", 3, 10);
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 31, QUANTIDADE_EXPEDIDO = 3, EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 122");
    itemPedido(11, 112, 2, "U", 1, 4);
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L', EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 112");
    host("UPDATE NOVRA_VEN.PEDIDO SET EXPEDIDO = 0");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *) {
        EXPECT_EQ(item(121, "QUANTIDADE_EXPEDIDO").toDouble(), 5);  // unit items: the ordered count
        EXPECT_EQ(item(121, "QUANTIDADE_PESO").toDouble(), 10);  // and its net weight
        EXPECT_EQ(item(111, "QUANTIDADE_EXPEDIDO").toDouble(), 1);
        EXPECT_EQ(item(111, "QUANTIDADE_PESO").toDouble(), 10);
        EXPECT_EQ(item(122, "QUANTIDADE_PESO").toDouble(), 31);  // already weighed
        EXPECT_EQ(item(112, "QUANTIDADE_PESO").toDouble(), 0);  // shipped with a reader
        // An order is shipped only when all its items are.
        EXPECT_EQ(banco("SELECT EXPEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 12").toInt(), 1);
        EXPECT_EQ(banco("SELECT EXPEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11").toInt(), 0);
    });
}

TEST_F(RomaneioItens, TheOtherBusinessLineTypesGrossWeightAndQuantity)
{
    host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    // Two boxes already shipped of the weighed item.
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE) VALUES (901, 111, 1234.5, 1)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE) VALUES (902, 111, 2.25, 1.5)");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->TabPedidoSemLeitorLodrinha->TabVisible());
        EXPECT_FALSE(d->TabPedidoSemLeitor->TabVisible());
        // The load list's totals below the grid: ordered 5 units and 10 kg, the boxes' 2.5 units
        // and 1236.75 kg, each with its hint and format.
        const std::tuple<TDBText *, const char *, const char *> totais[] = {
            {d->lblTotalPedidoUnidade, "Total Pedido Unidade", "5"},
            {d->lblTotalExpedidoUnidade, "Total Expedido Unidade", "2,50"},
            {d->lblTotalPedidoPeso, "Total Pedido Peso", "10,000"},
            {d->lblTotalExpedidoPeso, "Total Expedido Peso", "1.236,750"}};
        for (const auto &[texto, dica, valor] : totais) {
            EXPECT_EQ(texto->toolTip(), QString::fromUtf8(dica));
            EXPECT_EQ(texto->text(), QString::fromUtf8(valor)) << dica;
        }
        TQuery *q = d->Q_ItensSemLeitorLodrinha;
        ASSERT_EQ(q->RecordCount(), 2);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", 111));
        q->Edit();
        q->FieldByName("PESO_BRUTO")->SetAsFloat(51);
        q->FieldByName("QUANTIDADE_EXPEDIDA")->SetAsFloat(2);
        q->Post();
        EXPECT_DOUBLE_EQ(item(111, "QUANTIDADE_PESO").toDouble(), 50);  // less two boxes of 0.5 kg
        EXPECT_DOUBLE_EQ(item(111, "QUANTIDADE_PESO_BRUTO").toDouble(), 51);
        EXPECT_EQ(item(111, "QUANTIDADE_FATURAR").toDouble(), 2);
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), 111);  // back on the same item
        // A gross weight of 0 stores the quantity as both weights; a quantity of 0 is refused.
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", 121));
        q->Edit();
        q->FieldByName("PESO_BRUTO")->SetAsFloat(0);
        q->FieldByName("QUANTIDADE_EXPEDIDA")->SetAsFloat(3);
        q->Post();
        EXPECT_EQ(item(121, "QUANTIDADE_PESO").toDouble(), 3);
        EXPECT_EQ(item(121, "QUANTIDADE_PESO_BRUTO").toDouble(), 3);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", 121));
        q->Edit();
        q->FieldByName("QUANTIDADE_EXPEDIDA")->SetAsFloat(0);
        EXPECT_THROW(q->Post(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"));
        EXPECT_EQ(item(121, "QUANTIDADE_EXPEDIDO").toDouble(), 3);
        q->Cancel();
    });
}

TEST_F(RomaneioItens, CreditChecksRefuseAnIncreaseWithTheirMessages)
{
    const QString geral = QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    const QString porPedido = QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    const QString porDia = QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    // Another order of the client that day, outside the load list, worth 300.
    itemPedido(13, 131, 1, "P", 30, 10, 0);
    struct Caso {
        const char *nome;
        const char *ajuste;
        QString mensagem;  // empty: written
    };
    // Typing 95 kg on order 11 (ordered at 100) raises it by 850. Pending orders: 100 + 20 + 300.
    const std::vector<Caso> casos = {
        {"over the general limit", "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 1000", geral},
        {"the category's tolerance covers it", "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 100", QString()},
        {"client not blocked by limit", "UPDATE NOVRA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0", QString()},
        {"category not blocking", "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0", QString()},
        {"per-order limit below the order", "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 900, TIPO_LIMITE_PEDIDO = 'P'", porPedido},
        {"per-order limit above the order", "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 960, TIPO_LIMITE_PEDIDO = 'P'", QString()},
        {"per-order limit 0 never refuses", "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 0, TIPO_LIMITE_PEDIDO = 'D'", QString()},
        {"per-day limit", "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 1200, TIPO_LIMITE_PEDIDO = 'D'", porDia},
        {"per-day limit used up by other orders", "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 300, TIPO_LIMITE_PEDIDO = 'D'", QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 2000, BLOQUEIO_LIMITE = 1, LIMITE_PEDIDO = NULL, TIPO_LIMITE_PEDIDO = NULL");
        host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1, TOLERANCIA = 0");
        host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = NULL, QUANTIDADE_EXPEDIDO = NULL, EXPEDIDO = NULL");
        if (std::string(c.nome) == "the category's tolerance covers it")
            host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 1000");
        host(QString::fromLatin1(c.ajuste));
        abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
            const size_t antes = dialogs->shown.size();
            const bool gravou = digita(d, 111, 10, 95);
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(gravou) << dialogs->lastText().toStdString();
                EXPECT_EQ(item(111, "QUANTIDADE_PESO").toDouble(), 95);
            } else {
                EXPECT_FALSE(gravou);
                ASSERT_EQ(dialogs->shown.size(), antes + 1);
                EXPECT_EQ(dialogs->lastText(), c.mensagem);
                EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral(".:: Advertência ::."));
                EXPECT_TRUE(item(111, "QUANTIDADE_PESO").isNull());  // nothing written
                EXPECT_EQ(d->Q_Item_Pedido->State(), TDataSetState::dsEdit);
                EXPECT_EQ(d->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), 95);
                d->Q_Item_Pedido->Cancel();
            }
            // Lowering the order's value runs no check, whatever the limits.
            host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 0");
            EXPECT_TRUE(digita(d, 111, 1, 5));
        });
    }
}

// The ten figures of the credit panel read "#,###,###,##0.00": a limit of 1234567.5 with 300 open
// in titles shows "1.234.567,50" and "300,00". A client missing from the client table leaves the
// figures closed, and the check of an increase fails instead of letting the item through.
TEST_F(RomaneioItens, TheCreditPanelFormatsItsFiguresAndAMissingClientFailsTheCheck)
{
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 1234567.5, LIMITE_PEDIDO = 0.5 WHERE CODIGO_CLIENTE = 10");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = NULL");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        ASSERT_TRUE(d->Q_Credito_Cliente->Active());
        for (const char *c : {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO",
                              "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_TOTAL", "VALOR_DISPONIVEL",
                              "VALOR_DISPONIVEL_EXIBICAO"})
            EXPECT_EQ(d->Q_Credito_Cliente->FieldByName(c)->DisplayFormat, QStringLiteral("#,###,###,##0.00")) << c;
        auto painel = [d](const char *c) {
            auto *t = d->findChild<TDBText *>(QStringLiteral("colunaCliente_") + QLatin1String(c));
            return t ? t->text() : QStringLiteral("(sem rótulo)");
        };
        EXPECT_EQ(painel("VALOR_CREDITO_TOTAL"), QStringLiteral("1.234.567,50"));
        EXPECT_EQ(painel("VALOR_DEBITO_FINANCEIRO"), QStringLiteral("300,00"));
        EXPECT_EQ(painel("VALOR_LIMITE_PEDIDO"), QStringLiteral("0,50"));
        EXPECT_EQ(painel("VALOR_TOLERANCIA_CTG"), QStringLiteral("0,00"));

        host("UPDATE NOVRA_FIN.CLIENTE SET CODIGO_CLIENTE = 99 WHERE CODIGO_CLIENTE = 10");
        EXPECT_THROW(digita(d, 111, 10, 95), EDatabaseError);
        EXPECT_TRUE(item(111, "QUANTIDADE_PESO").isNull());  // nothing written
        d->Q_Item_Pedido->Cancel();
    });
}

// The client's latest history row, for the load list and the order screens alike: the latest
// update day wins over a higher identifier of an earlier day, and within that day the highest
// identifier.
TEST_F(RomaneioItens, TheLatestHistoryRowIsTheLatestDaysHighest)
{
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, DATA_ATUALIZACAO, VALOR_DISPONIVEL) "
             "VALUES (905, 10, TRUNC(SYSDATE) - 1, 100)",
             "INSERT INTO NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, DATA_ATUALIZACAO, VALOR_DISPONIVEL) "
             "VALUES (903, 10, TRUNC(SYSDATE), 200)",
             "INSERT INTO NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, DATA_ATUALIZACAO, VALOR_DISPONIVEL) "
             "VALUES (904, 10, TRUNC(SYSDATE), 300)",
         })
        host(QString::fromLatin1(sql));
    auto q = NovaConsulta(QStringLiteral("SELECT H.ID_HISTORICO_LIMITE_CREDITO, H.VALOR_DISPONIVEL FROM NOVRA_FIN.CLIENTE C\n")
                          + credito_cliente::UltimoHistorico(QStringLiteral("C.CODIGO_CLIENTE")) + QStringLiteral(" WHERE C.CODIGO_CLIENTE = 10"));
    q->Open();
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->Fields(0)->AsInteger(), 904);
    EXPECT_EQ(q->Fields(1)->AsFloat(), 300);
}

TEST_F(RomaneioItens, ReplicatedHistoryIsRefreshedBeforeItIsRead)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 1");
    empresaDaSessao(1);
    // A stale row that would let anything through.
    host("INSERT INTO NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, "
         "VALOR_DISPONIVEL) VALUES (1000, 10, SYSDATE - 10, 99999, 99999)");
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 1000");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = NULL");
    auto linhas = [this] { return banco("SELECT COUNT(*) FROM NOVRA_VEN.HISTORICO_LIMITE_CREDITO_RPL").toInt(); };
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_EQ(linhas(), 2);  // refreshed once when shown
        EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL")->AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL")->AsFloat(), 1000 - 300 - 120);
        EXPECT_FALSE(digita(d, 111, 10, 95));  // 850 more than the 580 available
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        EXPECT_EQ(linhas(), 2);  // not more than once in between
        d->Q_Item_Pedido->Cancel();
        EXPECT_TRUE(digita(d, 111, 10, 60));  // 500 more
        EXPECT_EQ(linhas(), 3);  // and again after the item was written
        EXPECT_DOUBLE_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DEBITO_PEDIDOS_PENDENTES")->AsFloat(), 600 + 20);
    });
}

}  // namespace
