// An NF-e item's taxes: the one computation every writer of NF-e items uses, on a table of
// situations worked out by hand, and the billing run filling each item from the rules that hold
// its rates (ICMS group, fiscal classification, company and product PIS/COFINS).
#include "BillingFixture.h"
#include "edoc/nfe_txt/NFeConsultas.h"
#include "routines/ImpostosItem.h"

namespace {

struct Caso {
    const char *nome;
    server::RegraImpostos regra;
    // Expected column values; a column not listed is null.
    std::vector<std::pair<const char *, QVariant>> esperado;
};

server::RegraImpostos regra(const char *cst, QVariant aliquota = QVariant(), QVariant reducao = QVariant())
{
    server::RegraImpostos r;
    r.cstIcms = QString::fromLatin1(cst);
    r.aliquotaIcms = aliquota;
    r.reducao = reducao;
    return r;
}

TEST(ImpostosItem, TableOfSituationsWorkedOutByHand)
{
    // Every case: goods worth 1000.00, 100 units.
    server::ValoresItem item;
    item.valor = 1000;
    item.quantidade = 100;
    std::vector<Caso> casos;
    // 00: the whole value at 12 %.
    casos.push_back({"00", regra("000", 12), {{"CST_ICMS", "000"}, {"MODALIDADE_BC", 3}, {"BASE_ICMS", 1000.0}, {"ALIQUOTA_ICMS", 12.0},
                                              {"VALOR_ICMS", 120.0}}});
    // 20: the base reduced by 33.33 % (1000 x 0.6667 = 666.70), 12 % of it is 80.004: 80.00.
    casos.push_back({"20 reduced", regra("020", 12, 33.33),
                     {{"CST_ICMS", "020"}, {"MODALIDADE_BC", 3}, {"BASE_ICMS", 666.7}, {"ALIQUOTA_ICMS", 12.0}, {"ALIQUOTA_REDUCAO", 33.33},
                      {"VALOR_ICMS", 80.0}}});
    // 10 with IPI 50 at 5 %: IPI 50.00; ST base (1000 + 50) x 1.40 = 1470.00, 18 % is 264.60 less the
    // own 120.00: 144.60; its FCP at 2 % of the same base: 29.40.
    {
        server::RegraImpostos r = regra("010", 12);
        r.mvaSt = 40;
        r.aliquotaSt = 18;
        r.aliquotaFcpSt = 2;
        r.cstIpi = QStringLiteral("50");
        r.aliquotaIpi = 5;
        casos.push_back({"10 with ST and IPI 50", r,
                         {{"CST_ICMS", "010"}, {"MODALIDADE_BC", 3}, {"BASE_ICMS", 1000.0}, {"ALIQUOTA_ICMS", 12.0}, {"VALOR_ICMS", 120.0},
                          {"MODALIDADE_BC_ST", 4}, {"MVA_ST", 40.0}, {"BASE_ICMS_ST", 1470.0}, {"ALIQUOTA_ICMS_ST", 18.0},
                          {"VALOR_ICMS_ST", 144.6}, {"BASE_FCP_ST", 1470.0}, {"ALIQUOTA_FCP_ST", 2.0}, {"VALOR_FCP_ST", 29.4}, {"CST_IPI", "50"},
                          {"BASE_IPI", 1000.0}, {"ALIQUOTA_IPI", 5.0}, {"VALOR_IPI", 50.0}}});
    }
    // 40: exempt, no base even with a rate on the rule.
    casos.push_back({"40", regra("040", 12), {{"CST_ICMS", "040"}}});
    // 60: retained before, 12.345 of base and 2.2225 of ICMS per unit of the entries: 1234.50 and 222.25.
    {
        server::RegraImpostos r = regra("060", 12);
        r.calculaRetido = true;
        r.baseRetidaUnitaria = 12.345;
        r.icmsRetidoUnitario = 2.2225;
        r.aliquotaSt = 18;
        casos.push_back({"60 retained", r,
                         {{"CST_ICMS", "060"}, {"BASE_ICMS_ST_RETIDO", 1234.5}, {"VALOR_ICMS_ST_RETIDO", 222.25}, {"ALIQUOTA_CONSUMIDOR_FINAL", 18.0}}});
    }
    // 90 with a 10 % reduction: base 900.00, ICMS 108.00; no margin, no ST; IPI 99 at 0 %.
    {
        server::RegraImpostos r = regra("090", 12, 10);
        r.cstIpi = QStringLiteral("99");
        r.aliquotaIpi = 0;
        casos.push_back({"90 and IPI 99", r,
                         {{"CST_ICMS", "090"}, {"MODALIDADE_BC", 3}, {"BASE_ICMS", 900.0}, {"ALIQUOTA_ICMS", 12.0}, {"ALIQUOTA_REDUCAO", 10.0},
                          {"VALOR_ICMS", 108.0}, {"CST_IPI", "99"}, {"BASE_IPI", 1000.0}, {"ALIQUOTA_IPI", 0.0}, {"VALOR_IPI", 0.0}}});
    }
    // PIS 01 at 1.65 % (16.50) and COFINS 01 at 7.6 % (76.00); 06 (zero rate): the situation alone.
    {
        server::RegraImpostos r = regra("040");
        r.cstPis = QStringLiteral("01");
        r.aliquotaPis = 1.65;
        r.cstCofins = QStringLiteral("01");
        r.aliquotaCofins = 7.6;
        casos.push_back({"PIS/COFINS 01", r,
                         {{"CST_ICMS", "040"}, {"CST_PIS", "01"}, {"BASE_PIS", 1000.0}, {"ALIQUOTA_PIS", 1.65}, {"VALOR_PIS", 16.5},
                          {"CST_COFINS", "01"}, {"BASE_COFINS", 1000.0}, {"ALIQUOTA_COFINS", 7.6}, {"VALOR_COFINS", 76.0}}});
        r.cstPis = r.cstCofins = QStringLiteral("06");
        casos.push_back({"PIS/COFINS 06", r, {{"CST_ICMS", "040"}, {"CST_PIS", "06"}, {"CST_COFINS", "06"}}});
    }
    // An IPI situation without a rate on its classification: the situation, never a made-up rate.
    {
        server::RegraImpostos r = regra("000");
        r.cstIpi = QStringLiteral("50");
        casos.push_back({"IPI 50 without rate", r, {{"CST_ICMS", "000"}, {"CST_IPI", "50"}}});
    }
    for (const Caso &c : casos) {
        const server::Impostos i = server::calculaImpostos(c.regra, item);
        for (const char *coluna : server::colunasImpostos()) {
            QVariant esperado;
            for (const auto &[nome, valor] : c.esperado)
                if (qstrcmp(nome, coluna) == 0)
                    esperado = valor;
            const QVariant atual = i.valor(coluna);
            if (esperado.isNull())
                EXPECT_TRUE(atual.isNull()) << c.nome << ": " << coluna << " = " << atual.toString().toStdString();
            else if (esperado.typeId() == QMetaType::Double)
                EXPECT_NEAR(atual.toDouble(), esperado.toDouble(), 1e-9) << c.nome << ": " << coluna;
            else
                EXPECT_EQ(atual.toString(), esperado.toString()) << c.nome << ": " << coluna;
        }
    }
}

class ImpostosFaturamento : public BillingFixture {};

// The billing run fills each NF-e item from its rules, and the note's total carries the ST and IPI.
TEST_F(ImpostosFaturamento, BillingRunFillsEachItemFromItsRules)
{
    for (const char *sql : {
             "UPDATE NOVRA_FIS.EMPRESA SET UF = 'TO', CST_PIS = '01', ALIQUOTA_PIS = 1.65, CST_COFINS = '01', ALIQUOTA_COFINS = 7.6",
             "UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1",
             "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '2', ESPECIE = 'NFE'",
             "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
             "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, CEST, CST_IPI, ALIQUOTA_IPI) "
             "VALUES (2, '1601.00.00', 'Embutidos', '1709700', '50', 5)",
             "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (1, '0201.20.90', 'Carne')",
             "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG', SEQUENCIAL_GRUPO_ICMS = 7, ID_CLASSIFICACAO_FISCAL = 1 WHERE SEQUENCIAL_PRODUTO = 1",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, "
             "ID_CLASSIFICACAO_FISCAL, CST_PIS, CST_COFINS) VALUES (2, 102, 'Linguica', 'CX', 8, 2, '06', '06')",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO) VALUES (1, 7, 1, 17, '020', 12, 10)",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, MVA_ST, ALIQUOTA_ST) VALUES (2, 8, 1, 17, '010', 12, 40, 18)",
         })
        host(QString::fromUtf8(sql));
    romaneio(701, 1, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QStringLiteral("LAC-1"));
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, EXPEDIDO) VALUES (7011, 7011, 701, 1, 10, 'L', 1, 2, 1)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
         "QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (70111, 7011, 1, 2, 2, 20.5, 'P', 10, 1)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
         "TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (70112, 7011, 2, 3, 3, 'U', 30, 1)");
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(701); END;");

    auto item = [&](int numero, const char *colunas) {
        const db::ExecResult r = host(QStringLiteral("SELECT %1 FROM NOVRA_NFE.ITEM_NOTA WHERE NUMERO_ITEM = %2").arg(QString::fromLatin1(colunas)).arg(numero));
        QStringList v;
        for (const QVariant &x : r.result.rows.at(0))
            v << (x.isNull() ? QStringLiteral("-") : QString::number(x.toDouble(), 'f', 2));
        return v.join(QLatin1Char('|'));
    };
    auto texto = [&](int numero, const char *colunas) {
        const db::ExecResult r = host(QStringLiteral("SELECT %1 FROM NOVRA_NFE.ITEM_NOTA WHERE NUMERO_ITEM = %2").arg(QString::fromLatin1(colunas)).arg(numero));
        QStringList v;
        for (const QVariant &x : r.result.rows.at(0))
            v << (x.isNull() ? QStringLiteral("-") : x.toString());
        return v.join(QLatin1Char('|'));
    };
    // 20.5 kg at 10.00 = 205.00, CST 20 at 12 % reduced by 10 %: base 184.50, ICMS 22.14; the company's
    // PIS 1.65 % (3.3825: 3.38) and COFINS 7.6 % (15.58); no IPI on its classification.
    EXPECT_EQ(texto(1, "CST_ICMS, NCM, CST_PIS, CST_COFINS, CST_IPI"), "020|02012090|01|01|-");
    EXPECT_EQ(item(1, "VALOR_TOTAL, BASE_ICMS, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, VALOR_ICMS, BASE_PIS, VALOR_PIS, BASE_COFINS, VALOR_COFINS"),
              "205.00|184.50|12.00|10.00|22.14|205.00|3.38|205.00|15.58");
    // 3 boxes at 30.00 = 90.00, CST 10: own ICMS 10.80; IPI 50 at 5 % = 4.50; ST base (90 + 4.50) x 1.40 =
    // 132.30, 18 % = 23.814 (23.81) less 10.80 = 13.01; the product's PIS/COFINS 06 replaces the company's.
    EXPECT_EQ(texto(2, "CST_ICMS, NCM, CEST, CST_PIS, CST_COFINS, CST_IPI"), "010|16010000|1709700|06|06|50");
    EXPECT_EQ(item(2, "VALOR_TOTAL, BASE_ICMS, VALOR_ICMS, BASE_IPI, VALOR_IPI, BASE_ICMS_ST, VALOR_ICMS_ST, BASE_PIS, VALOR_PIS"),
              "90.00|90.00|10.80|90.00|4.50|132.30|13.01|-|-");
    // The note is worth its goods, the ST and the IPI: 295.00 + 13.01 + 4.50; its title too.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT VALOR_TOTAL FROM NOVRA_NFE.NOTA_FISCAL").toDouble(), 312.51);
    EXPECT_DOUBLE_EQ(hostScalar("SELECT SUM(VALOR) FROM NOVRA_FIN.TITULO_RECEBER").toDouble(), 312.51);
    // The sales items keep the situation and rates they were billed with.
    const db::ExecResult saida = host("SELECT CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO "
                                      "WHERE SEQUENCIAL_PRODUTO = 1");
    ASSERT_EQ(saida.result.rows.size(), 1u);
    EXPECT_EQ(saida.result.rows[0][0].toString(), "020");
    EXPECT_DOUBLE_EQ(saida.result.rows[0][1].toDouble(), 12);
    EXPECT_DOUBLE_EQ(saida.result.rows[0][2].toDouble(), 10);

    // The NF-e text takes each item's ICMS modality and substitution from the billed item, as
    // the run taxed it: item 2's ST at modality 4 with the base, rate and value above, no ST
    // reduction; item 1 has no substitution, so its ST fields stay blank.
    const db::ExecResult st = host("SELECT ID_ITEM_SAIDA_PRODUTO, MODALIDADE_BC, MODALIDADE_BC_ST, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, "
                                   "VALOR_ICMS_ST, ALIQUOTA_REDUCAO_ICMS_ST FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO ORDER BY NUMERO_ITEM");
    ASSERT_EQ(st.result.rows.size(), 2u);
    EXPECT_EQ(st.result.rows[1][2].toInt(), 4);
    EXPECT_DOUBLE_EQ(st.result.rows[1][3].toDouble(), 132.30);
    EXPECT_DOUBLE_EQ(st.result.rows[1][4].toDouble(), 18);
    EXPECT_DOUBLE_EQ(st.result.rows[1][5].toDouble(), 13.01);
    EXPECT_TRUE(st.result.rows[1][6].isNull());
    EXPECT_TRUE(st.result.rows[0][2].isNull());
    nfe_txt::ConsultasTipo consultas;
    ASSERT_TRUE(nfe_txt::consultasDoTipo(QStringLiteral("F"), &consultas));
    const QVariant notaSaida = hostScalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA");
    const db::ExecResult itensTexto = host(QStringLiteral("SELECT X.modBC, X.modBCST, X.pRedBCST, X.vBCST, X.pICMSST, X.vICMSST FROM (")
                                               + consultas.itens + QStringLiteral(") X ORDER BY X.ID_ITEM_SAIDA_PRODUTO"),
                                           {{"SEQUENCIAL_NOTA", notaSaida}});
    ASSERT_EQ(itensTexto.result.rows.size(), 2u);
    auto campos = [&](int linha) {
        QStringList v;
        for (const QVariant &x : itensTexto.result.rows.at(linha))
            v << x.toString();
        return v.join(QLatin1Char('|'));
    };
    EXPECT_EQ(campos(0), "3| | | | | ");
    EXPECT_EQ(campos(1), "3|4| |132.30|18.00|13.01");

    // The item edited on its note (situation 00, no reduction) and rebuilt: the same computation on
    // what the sales item now says: 205.00 at 12 % = 24.60.
    host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = '000', ALIQUOTA_REDUCAO = 0 WHERE SEQUENCIAL_PRODUTO = 1");
    const QVariant itemSaida = hostScalar("SELECT ID_ITEM_SAIDA_PRODUTO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = 1");
    host("BEGIN NOVRA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:i, 'F'); END;", {{"i", itemSaida}});
    EXPECT_EQ(texto(1, "CST_ICMS, ALIQUOTA_REDUCAO, CST_PIS"), "000|-|01");
    EXPECT_EQ(item(1, "VALOR_TOTAL, BASE_ICMS, VALOR_ICMS, VALOR_PIS"), "205.00|205.00|24.60|3.38");
}

}  // namespace
