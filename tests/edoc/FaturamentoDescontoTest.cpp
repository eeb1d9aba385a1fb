// The order item's discount through the billing run: the outgoing note, its items, its NF-e
// row and items, its title and its TX2 text all carry the discounted value.
#include "Tx2Fixture.h"

namespace {

class FaturamentoDesconto : public Tx2Fixture {};

TEST_F(FaturamentoDesconto, BillingRunBillsTheDiscountedItemsOnEveryRecordAndTheText)
{
    for (const char *sql : {
             "UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1",
             "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE) VALUES (3, 'Venda', 1, '1', 'NFE')",
             "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (4, 'Duplicata', 'CA')",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) "
             "VALUES (31, 3101, 'Dianteiro', 'KG', 7)",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) "
             "VALUES (32, 3102, 'Linguica', 'CX', 7)",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (5, 7, 3, 17, '000', 12)",
             "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (300, 1, TRUNC(SYSDATE))",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, EXPEDIDO) VALUES (3001, 3901, 300, 1, 10, 'L', 3, 4, 1)",
             // 20.5 kg at 10.00 less 10 %, and 3 boxes at 30.00 less 5 %.
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, DESCONTO, EXPEDIDO) VALUES (30011, 3001, 31, 2, 2, 20.5, 'P', 10, 10, 1)",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, DESCONTO, EXPEDIDO) VALUES (30012, 3001, 32, 3, 3, 'U', 30, 5, 1)",
         })
        host(QString::fromUtf8(sql));
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(300); END;");

    // By hand: 20.5 x (10.00 - 10 %) = 20.5 x 9.00 = 184.50 (gross 205.00, discount 20.50), ICMS
    // 12 % of 184.50 = 22.14; 3 x (30.00 - 5 %) = 3 x 28.50 = 85.50 (gross 90.00, discount 4.50),
    // ICMS 12 % of 85.50 = 10.26. The note: 270.00; gross 295.00, discount 25.00, ICMS 32.40.
    const double item1 = 20.5 * 9.0, item2 = 3 * 28.5, total = item1 + item2;
    const db::ExecResult nota = host("SELECT SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL, TOTAL_PRODUTOS, ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA "
                                     "WHERE SEQUENCIAL_PEDIDO = 3001");
    ASSERT_EQ(nota.result.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(nota.result.rows[0][1].toDouble(), total);
    EXPECT_DOUBLE_EQ(nota.result.rows[0][2].toDouble(), total);
    const QVariant sequencial = nota.result.rows[0][0], nfe = nota.result.rows[0][3];

    // The sales items keep the price and the discount percent; their value is the net one.
    const db::ExecResult saida = host("SELECT VALOR_UNITARIO, DESCONTO, VALOR_TOTAL FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO "
                                      "WHERE SEQUENCIAL_NOTA_SAIDA = :n ORDER BY NUMERO_ITEM",
                                      {{"n", sequencial}});
    ASSERT_EQ(saida.result.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(saida.result.rows[0][0].toDouble(), 10);
    EXPECT_DOUBLE_EQ(saida.result.rows[0][1].toDouble(), 10);
    EXPECT_DOUBLE_EQ(saida.result.rows[0][2].toDouble(), item1);
    EXPECT_DOUBLE_EQ(saida.result.rows[1][1].toDouble(), 5);
    EXPECT_DOUBLE_EQ(saida.result.rows[1][2].toDouble(), item2);

    // The NF-e items: gross value, the discount beside it, and the taxes on the net value.
    const db::ExecResult itens = host("SELECT VALOR_TOTAL, VALOR_DESCONTO, BASE_ICMS, VALOR_ICMS FROM NOVRA_NFE.ITEM_NOTA "
                                      "WHERE ID_NOTA_FISCAL = :n ORDER BY NUMERO_ITEM",
                                      {{"n", nfe}});
    ASSERT_EQ(itens.result.rows.size(), 2u);
    const double esperados[2][4] = {{205.00, 20.50, 184.50, 22.14}, {90.00, 4.50, 85.50, 10.26}};
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(itens.result.rows[size_t(i)][size_t(c)].toDouble(), esperados[i][c], 1e-9) << "item " << i + 1 << " column " << c;
    const db::ExecResult nf = host("SELECT VALOR_TOTAL, VALOR_PRODUTOS, VALOR_DESCONTO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n", {{"n", nfe}});
    EXPECT_NEAR(nf.result.rows.at(0)[0].toDouble(), 270.00, 1e-9);
    EXPECT_NEAR(nf.result.rows.at(0)[1].toDouble(), 295.00, 1e-9);
    EXPECT_NEAR(nf.result.rows.at(0)[2].toDouble(), 25.00, 1e-9);

    // The client is charged the net value.
    EXPECT_NEAR(hostScalar("SELECT SUM(T.VALOR) FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                           "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = :n",
                           {{"n", sequencial}})
                    .toDouble(),
                270.00, 1e-9);

    // The text: each item's gross value and discount, the ICMS on the net value; the totals.
    const QStringList l = texto(nfe.toInt());
    for (const char *linha : {"VPROD_I11=205.00", "VDESC_I17=20.50", "VBC_N15=184.50", "VICMS_N17=22.14", "VPROD_I11=90.00", "VDESC_I17=4.50",
                              "VBC_N15=85.50", "VICMS_N17=10.26", "VBC_W03=270.00", "VICMS_W04=32.40", "VPROD_W07=295.00", "VDESC_W10=25.00",
                              "VNF_W16=270.00"})
        EXPECT_TRUE(l.contains(QString::fromLatin1(linha))) << linha;
}

}  // namespace
