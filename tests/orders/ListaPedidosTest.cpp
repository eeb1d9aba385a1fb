// The order list's main query on fixture orders: the display situation rule by rule, the order's
// condition, the value and weight of shipped and unshipped items, one row per outgoing note, and
// which orders a user sees.
#include "PedidoFixture.h"

namespace {

// Adds one positioning helper to PedidoFixture. Its tests insert orders and items with pedido()
// and item(), open the list with abreLista() and compare the rows it returns.
class ListaPedidos : public PedidoFixture {
protected:
    // Scans from the first row and stops at the first match, leaving the query there, so the
    // caller can read fields straight away. On false the query stands at Eof, which is why callers
    // wrap it in ASSERT_TRUE before reading.
    static bool vaiPara(TQuery *q, int pedido)
    {
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() == pedido)
                return true;
        return false;
    }
};

TEST_F(ListaPedidos, DisplaySituationRules)
{
    // Species 10 has a minimum of 1000 for agent 20, while one item in the cases below is worth 2
    // x 10 = 20. That makes order 104 incomplete, and client 31, with this single species of its
    // own, is the exception order 112 needs.
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (10, 'Depósito', 'DP')");
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (20, 10, 1000)");
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (31, 10)");
    // Each case states only the order fields that differ from what pedido() fills in. An empty
    // situacao means the query returns the row with no situation text.
    const struct {
        int id;
        QVariantMap campos;
        int itens, expedidos;  // items, and how many of them are shipped
        const char *situacao;
    } casos[] = {
        {101, {{"SITUACAO", "E"}}, 1, 0, "Pendente"},
        {102, {{"FECHADO", 0}}, 1, 0, "Incompleto"},
        {103, {}, 0, 0, "Incompleto"},
        {104, {{"ID_ESPECIE_COBRANCA", 10}}, 1, 0, "Incompleto"},     // below the agent's minimum
        {105, {{"SITUACAO_SINTEGRA", "N"}}, 1, 0, "Incompleto"},
        {106, {}, 2, 2, "Expedido"},
        {107, {}, 2, 1, "Em Expedição"},
        {108, {}, 1, 0, "Aprovado"},
        {109, {{"SITUACAO", "C"}}, 1, 0, "Cancelado"},
        {110, {{"SITUACAO", "F"}}, 1, 0, "Faturado"},
        {111, {{"SITUACAO", "R"}}, 0, 0, "Reprovado"},
        // Closed, waiting, below the minimum but the client has exactly one species of its own:
        // neither pending nor incomplete.
        {112, {{"SITUACAO", "E"}, {"ID_ESPECIE_COBRANCA", 10}, {"CODIGO_CLIENTE", 31}}, 1, 0, ""},
    };
    // Runs on across all the orders, because item keys must not repeat between them.
    int seq = 1;
    QStringList esperado;
    for (const auto &c : casos) {
        pedido(c.id, c.campos);
        for (int i = 0; i < c.itens; ++i)
            item(seq++, c.id, 51, "U", 2, 10, i < c.expedidos ? QVariantMap{{"EXPEDIDO", 1}, {"QUANTIDADE_EXPEDIDO", 2}} : QVariantMap{});
        // Prepended because the list shows the highest order key first: the expectation starts at
        // 112 and ends at 101.
        esperado.prepend(QStringLiteral("%1=%2").arg(c.id).arg(QString::fromUtf8(c.situacao)));
    }
    TQuery *q = abreLista();
    EXPECT_EQ(linhas(q, "SITUACAO_PED"), esperado);

    // The situation filter leaves out the order that has none.
    q->Close();
    // The marker in the SQL text is replaced by a real condition while the query is closed, and
    // the reopening below runs the changed text. "Reprovado" is absent from the IN list, so order
    // 111 drops out together with 112.
    SubstituiTextoSQL(q, "/*FILTRO_SITUACAO*/", " AND (SITUACAO_PED IN ( 'Pendente','Incompleto','Expedido','Em Expedição','Aprovado',"
                                                "'Cancelado','Faturado' ) ) ");
    q->Open();
    const QStringList filtradas = linhas(q, "SITUACAO_PED");
    // Twelve orders less 111 and 112.
    EXPECT_EQ(filtradas.size(), 10);
    EXPECT_FALSE(filtradas.contains("112="));
    EXPECT_FALSE(filtradas.contains("111=Reprovado"));
}

TEST_F(ListaPedidos, ConditionOfTheOrderAndOneRowPerOutgoingNote)
{
    // Orders 202, 203 and 204 all point to this shipped row, so the conditions they end with show
    // which rule wins over shipping.
    host("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE, EXPEDIDO) VALUES (900, 1, 'L-77', 1)");
    pedido(201);
    pedido(202, {{"SEQUENCIAL_ROMANEIO", 900}});
    pedido(203, {{"SEQUENCIAL_ROMANEIO", 900}});
    pedido(204, {{"SITUACAO", "C"}, {"SEQUENCIAL_ROMANEIO", 900}});
    pedido(205, {{"SITUACAO", "F"}, {"DESCONTO_ESPECIAL", 100}});
    // Both notes belong to order 203 and get the numbers 5001 and 5002. The join then yields two
    // rows for that order.
    for (int n : {1, 2})
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, %2, '1', 'NFE', 1, 203)")
                 .arg(n)
                 .arg(5000 + n));
    TQuery *q = abreLista();
    // A note (203) and a cancellation (204) both outrank the shipped ROMANEIO, which alone gives
    // EXPEDIDO (202). Order 205 is FATURADO through its SITUACAO, without a note.
    EXPECT_EQ(linhas(q, "CONDICAO_PEDIDO"),
              (QStringList{"205=FATURADO", "204=CANCELADO", "203=FATURADO", "203=FATURADO", "202=EXPEDIDO", "201=ABERTO"}));
    // Collected and then sorted, since the order of the two rows within order 203 is not part of
    // what is checked.
    QStringList notas;
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() == 203) {
            notas << q->FieldByName("NR_NF")->AsString();
            // Both rows carry the same 2, matching the order's two notes, while NR_NF differs from
            // row to row.
            EXPECT_EQ(q->FieldByName("NOTA_SAIDA")->AsInteger(), 2);
            EXPECT_EQ(q->FieldByName("NUMERO_LACRE")->AsString(), "L-77");
        }
    notas.sort();
    EXPECT_EQ(notas, (QStringList{"5001", "5002"}));
    // Counts rows and not orders: five orders, with 203 listed twice, give 6. The loop has run to
    // Eof, so this and the next read use the row the cursor was left on.
    EXPECT_EQ(q->FieldByName("TOTAL_PEDIDO")->AsInteger(), 6);
    EXPECT_EQ(q->FieldByName("SITUACAO_PEDIDO")->AsString(), "E");  // no items
}

TEST_F(ListaPedidos, ValueAndWeightOfShippedAndUnshippedItems)
{
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 11, 'Equipe Norte')");
    // Order 302 belongs to team 1, and without this membership the user would not see it in the
    // list.
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (1, 'FATURISTA', 1)");
    pedido(301);
    pedido(302, {{"ID_EQUIPE_VENDA", 1}});
    int seq = 1;
    // Both orders get the same seven items, so any difference between their totals comes from the
    // team alone.
    for (int p : {301, 302}) {
        item(seq++, p, 50, "P", 10.5, 20);                                                    // weight, not shipped: 210
        item(seq++, p, 51, "U", 3, 15);                                                       // boxes, not shipped: 45
        item(seq++, p, 52, "U", 2, 40, {{"PESO_MEDIO_ESTOQUE", 2.9}});                        // pieces by the kilo: 2 x 2.9 x 40
        // A shipped item is valued by what was shipped: 11.2 x 20 = 224, not the ordered 11 x 20 =
        // 220. The next line does the same with 4 of 5 boxes, 4 x 15 = 60.
        item(seq++, p, 50, "P", 11, 20, {{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 11.2}});        // 224
        item(seq++, p, 51, "U", 5, 15, {{"EXPEDIDO", 1}, {"QUANTIDADE_EXPEDIDO", 4}});        // 60
        item(seq++, p, 52, "U", 2, 40, {{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 6.1}});          // 244
        item(seq++, p, 50, "P", 0.3333, 10.01);                                               // 3.336333, 3.34 rounded
    }
    TQuery *q = abreLista();
    ASSERT_TRUE(vaiPara(q, 301));
    // Adds up to 1018.34. Without a team the pieces by the kilo use the stock's average weight, 2
    // x 2.9 x 40 = 232, and the last item is rounded to 3.34.
    EXPECT_NEAR(q->FieldByName("VALOR_TOTAL")->AsFloat(), 210 + 45 + 232 + 224 + 60 + 244 + 3.34, 1e-9);
    // Boxes weigh 10 each, so the unshipped 3 give 30 and the line ordered as 5 gives 50. The sum
    // is 113.9333.
    EXPECT_NEAR(q->FieldByName("PESO")->AsFloat(), 10.5 + 30 + 5.8 + 11.2 + 50 + 6.1 + 0.3333, 1e-9);
    EXPECT_EQ(q->FieldByName("QUANTIA_ITENS")->AsInteger(), 7);
    EXPECT_EQ(q->FieldByName("COUNT_EXPEDIDO")->AsInteger(), 3);
    EXPECT_EQ(q->FieldByName("SITUACAO_PED")->AsString(), QStringLiteral("Em Expedição"));
    EXPECT_EQ(q->FieldByName("CODIGO_EQUIPE_VENDA")->AsString(), "");
    // A team order takes the product's own weight and keeps every decimal.
    ASSERT_TRUE(vaiPara(q, 302));
    // The pieces now weigh 3 each, so 2 x 3 x 40 = 240 replaces 232, and 3.336333 stays unrounded.
    // The total is 1026.336333.
    EXPECT_NEAR(q->FieldByName("VALOR_TOTAL")->AsFloat(), 210 + 45 + 240 + 224 + 60 + 244 + 0.3333 * 10.01, 1e-9);
    EXPECT_EQ(q->FieldByName("CODIGO_EQUIPE_VENDA")->AsInteger(), 11);
    EXPECT_EQ(q->FieldByName("DESCRICAO_EQUIPE_VENDA")->AsString(), "Equipe Norte");
    // The grand total repeats on the row and covers both orders: 1015 is the part they share, 3.34
    // the rounded item of 301, 8 the extra 240 - 232 of 302. That is 1018.34 + 1026.336333 =
    // 2044.676333.
    EXPECT_NEAR(q->FieldByName("VALOR_TOTAL_GERAL")->AsFloat(), 2 * 1015 + 3.34 + 8 + 0.3333 * 10.01, 1e-9);
    // The derived texts of the row.
    EXPECT_EQ(q->FieldByName("NOME_CLIENTE")->AsString(), QStringLiteral("São Jorge"));
    EXPECT_EQ(q->FieldByName("TIPO_PESSOA")->AsString(), QStringLiteral("Jurídica"));
    EXPECT_EQ(q->FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsInteger(), 3000);
    EXPECT_EQ(q->FieldByName("DATA_EMISSAO")->AsDateTime().date(), QDate::currentDate());
    EXPECT_EQ(q->FieldByName("DESCR_VALOR_MIN_PARCELA")->AsString(), QStringLiteral("Não há"));

    // The item level of the listed orders.
    EXPECT_TRUE(lista()->Q_ItemPedido->Active());
    // Seven items for each of the two orders, so the item query covers the whole list and not just
    // the current row.
    EXPECT_EQ(lista()->Q_ItemPedido->RecordCount(), 14);
}

TEST_F(ListaPedidos, TeamTypistRegionAndExportVisibility)
{
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 11, 'Norte')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 12, 'Sul')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (3, 13, 'Leste')");
    // The user is in team 1 without the right to see its orders, in team 3 with that right, and
    // not in team 2.
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (1, 'FATURISTA', 0)");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (3, 'FATURISTA', 1)");
    pedido(401, {{"ID_EQUIPE_VENDA", 1}});                                   // own team, typed by another: hidden
    pedido(402, {{"ID_EQUIPE_VENDA", 1}, {"USUARIO_DIGITACAO", "FATURISTA"}}); // own team, own order
    pedido(403, {{"ID_EQUIPE_VENDA", 2}, {"USUARIO_DIGITACAO", "FATURISTA"}}); // another team: hidden
    pedido(404, {{"ID_EQUIPE_VENDA", 3}});                                   // team whose orders the user sees
    pedido(405);
    pedido(406, {{"USUARIO_DIGITACAO", "FATURISTA"}, {"SEQUENCIAL_REGIAO_VENDA", 4}});
    pedido(407);
    // Order 407 differs from 405 only by this container, which is what keeps it out of the plain
    // list.
    host("INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (1, 407, 'MSKU1234567')");
    // Keys are kept in row order, so each comparison checks the sorting as well as the visibility.
    auto chaves = [this](TQuery *q) {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName("SEQUENCIAL_PEDIDO")->AsString();
        return r;
    };
    EXPECT_EQ(chaves(abreLista()), (QStringList{"406", "405", "404", "402"}));
    // The argument 1 brings in the container order and nothing else: 401 and 403 stay hidden by
    // the team rules.
    EXPECT_EQ(chaves(abreLista(1)), (QStringList{"407", "406", "405", "404", "402"}));

    // Only the user's own orders (typed by the user or the user as agent) when so restricted.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 1");
    // Agent 21, tied to entity 100 by the next insert, stands for the user, so 405 stays although
    // someone else typed it.
    host("UPDATE NOVRA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 21 WHERE SEQUENCIAL_PEDIDO = 405");
    host("INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (21, 100)");
    EXPECT_EQ(chaves(abreLista()), (QStringList{"406", "405", "404", "402"}));
    // With agent 20 back, 405 is neither typed by the user nor the user's as agent, and it goes.
    // Order 404 stays through the team right.
    host("UPDATE NOVRA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 20 WHERE SEQUENCIAL_PEDIDO = 405");
    EXPECT_EQ(chaves(abreLista()), (QStringList{"406", "404", "402"}));

    // Without the right to every region, only the user's regions.
    host("UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0, VISUALIZA_PEDIDOS_USUARIO = 0");
    // Region 4 keeps 406. Order 405 has neither a team nor that region and goes, while 402 and 404
    // remain through their teams.
    host("INSERT INTO NOVRA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (4, 'FATURISTA')");
    EXPECT_EQ(chaves(abreLista()), (QStringList{"406", "404", "402"}));
}

}  // namespace

namespace {

// A computed number column whose type the first row decides: the later rows keep their own
// values, zero included.
TEST_F(ListaPedidos, ComputedNumbersOfLaterRowsAreTheirOwn)
{
    pedido(501);
    pedido(502, {{"ID_EQUIPE_VENDA", 1}});
    pedido(503);
    // The first row yields 1 and the second 0, so a value carried over from the first row would
    // show up as 502=1.
    auto q = NovaConsulta(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, CASE WHEN ID_EQUIPE_VENDA IS NULL THEN 1 ELSE 0 END SEM_EQUIPE "
                                         "FROM NOVRA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"));
    q->Open();
    QStringList r;
    for (; !q->Eof(); q->Next())
        r << q->Fields(0)->AsString() + QLatin1Char('=') + q->Fields(1)->AsString();
    EXPECT_EQ(r, (QStringList{"501=1", "502=0", "503=1"}));
}

}  // namespace
