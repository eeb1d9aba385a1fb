// The Lodrinha layouts through their configured exports: golden pages of a one-page note and of
// a note carried on to a second page, the break by the lines the rows take (an observation row
// with its blank line among them), numbering and write-back, reprints, the new form's CNPJ rule
// and IPI columns, and an empty or foreign selection.
#include "NotasFaturadasFixture.h"
#include "layouts/U_ImpressaoNotaSaidaLodrinha.h"
#include "module/ExportacaoModulo.h"
#include "sys/Settings.h"

namespace {

class NotaSaidaLodrinhaTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        for (const char *sql : {
                 // Not a meat packer: the selected notes go to the form's list.
                 "UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1",
                 // Two more observations of the product's ICMS group: three observation rows.
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (32, 3, 1, '000')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (33, 3, 1, '000')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (32, 12, 'DIFERIMENTO PARCIAL')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (33, 12, 'REDUCAO DE BASE')",
                 "UPDATE NOVRA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'DIANTEIRO BOVINO RESFRIADO' WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA) VALUES (3, 'Representante', 'REPRES NORTE')",
                 "UPDATE NOVRA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 3, PEDIDO_CLIENTE = 'PC-77', OBSERVACAO_NOTA = 'ENTREGAR\r\nNA DOCA 2' "
                 "WHERE SEQUENCIAL_PEDIDO = 501",
                 "UPDATE NOVRA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N' WHERE SEQUENCIAL_PEDIDO = 502",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES = 'OBS GERAL', VALOR_ICMS_FRETE = 3.5, TIPO_TRANSPORTE = 'PR', "
                 "DATA_SAIDA = TO_DATE('16/12/2026 07:45:00', 'DD/MM/YYYY HH24:MI:SS') WHERE SEQUENCIAL_NOTA_SAIDA = 5010",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (1, 5010, 'CO', 5)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (2, 5010, 'XX', 9)",
             })
            host(QString::fromUtf8(sql));
    }
    void imprime(const char *exportacao, std::initializer_list<int> notas) { abreParaImprimir(exportacao, notas)->b_imprime_notaClick(nullptr); }
    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
};

TEST_F(NotaSaidaLodrinhaTest, GoldenPagesAndABreakByTheLinesTheRowsTake)
{
    // Note 10: 17 products and three observation rows, 20 rows: its first page holds the
    // products, two observations and the blank line between them; the third goes on a second
    // page, after the total brought forward, and nothing prints below the item area.
    for (int i = 0; i < 16; ++i)
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE, SEQUENCIAL_ITEM_PEDIDO) VALUES (%1, 5020, 1, 3, 2, 5, 10, 'KG', %2)")
                 .arg(7000 + i)
                 .arg(100 + i));
    sys::setSetting(QStringLiteral("lodrinha/posto_fiscal"), QStringLiteral("123-4"));
    Capture cap(&TF_Nota_Faturada::RDprint1);
    imprime("ex_impressao_nota_saida_lodrinha", {10, 20});
    ASSERT_EQ(cap.dados.size(), 1u);    // one document for the run
    ASSERT_EQ(cap.paginas.size(), 3u);  // note 10 on two pages, note 20 on one
    const QString p1 = cap.paginas[0], p2 = cap.paginas[1], p3 = cap.paginas[2];
    EXPECT_TRUE(linha(p1, 36).contains("(3) DIFERIMENTO PARCIAL")) << linha(p1, 36).toStdString();
    EXPECT_TRUE(linha(p1, 37).trimmed().isEmpty());
    EXPECT_TRUE(linha(p1, 38).contains("(3) ICMS CONFORME DECRETO")) << linha(p1, 38).toStdString();
    EXPECT_TRUE(linha(p1, 39).contains("A TRANSPORTAR....    260,00")) << linha(p1, 39).toStdString();
    EXPECT_TRUE(linha(p1, 41).contains("******"));
    EXPECT_FALSE(linha(p1, 41).contains("260,00"));
    EXPECT_TRUE(linha(p2, 19).contains("DE TRANSPORTE .....  260,00")) << linha(p2, 19).toStdString();
    EXPECT_TRUE(linha(p2, 20).contains("(3) REDUCAO DE BASE"));
    for (int l = 21; l <= 38; ++l)
        EXPECT_TRUE(linha(p2, l).trimmed().isEmpty()) << "line " << l;
    EXPECT_TRUE(linha(p2, 41).contains("100,00")) << "the closing blocks on the last page";
    EXPECT_FALSE(linha(p2, 41).contains("******"));
    confereGolden("lodrinha_continua_1", p1);
    confereGolden("lodrinha_continua_2", p2);
    confereGolden("lodrinha_uma_pagina", p3);

    // Numbered in note order, each stored as it got its number; titles renamed.
    EXPECT_EQ(situacao(5020), "I/1500");
    EXPECT_EQ(situacao(5010), "I/1501");
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (901, 902) ORDER BY 1"),
              "1501-1,1501-2");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1501);

    // A reprint keeps the stored numbers and writes nothing.
    Capture reimpressao(&TF_Nota_Faturada::RDprint1);
    imprime("ex_impressao_nota_saida_lodrinha", {1501});
    ASSERT_EQ(reimpressao.paginas.size(), 1u);
    EXPECT_EQ(reimpressao.paginas[0], p3);
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1501);
}

TEST_F(NotaSaidaLodrinhaTest, TheNewFormTakesTheRuralPropertysCnpjAndPrintsTheIpi)
{
    EXPECT_EQ(ExportacaoPropria("ex_ImpressaoNotaSaidaLodrinhaNovo"), reinterpret_cast<void *>(&ex_ImpressaoNotaSaidaLodrinhaNovo));
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_lodrinha"), reinterpret_cast<void *>(&ex_impressao_nota_saida_lodrinha));
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678909' WHERE CODIGO_CLIENTE = 10");
    host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, BAIRRO, CNPJ, INSCRICAO_ESTADUAL, CIDADE, CEP, UF) "
         "VALUES (1, 'Fazenda Boa Vista', 'Rodovia TO-222 km 5', 'Zona Rural', '98765432000198', '29111', 'Colinas', '77760000', 'TO')");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 5, VALOR_IPI = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    // Next number 1000000: the form never shows six zeros.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    Capture cap(&TF_Nota_Faturada::RDprint1);
    imprime("ex_ImpressaoNotaSaidaLodrinhaNovo", {20, 30});
    ASSERT_EQ(cap.paginas.size(), 2u);
    const QString p = cap.paginas[0];
    EXPECT_TRUE(linha(p, 3).endsWith("000001")) << linha(p, 3).toStdString();
    EXPECT_TRUE(linha(p, 11).contains("98.765.432/0001-98")) << "the property's CNPJ, as a CNPJ";
    EXPECT_TRUE(linha(p, 13).contains("Rodovia TO-222 km 5"));
    EXPECT_TRUE(linha(p, 15).contains("Colinas"));
    confereGolden("lodrinha_novo_uma_pagina", p);
    // The other note's natural person without a property: the CPF mask of the customer.
    EXPECT_TRUE(linha(cap.paginas[1], 11).contains("123.456.789-09")) << linha(cap.paginas[1], 11).toStdString();
    EXPECT_EQ(situacao(5010), "I/1000001");
    EXPECT_EQ(situacao(5030), "I/1000002");
}

TEST_F(NotaSaidaLodrinhaTest, AnEmptySelectionPrintsNothingAndSaysSoAndTheListReachesSqlAsBinds)
{
    // Notes of a meat packer go to NOVRA.CLAUSULA_IN, not to the form's list.
    host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    Capture cap(&TF_Nota_Faturada::RDprint1);
    imprime("ex_impressao_nota_saida_lodrinha", {20});
    EXPECT_EQ(dialogs->lastText(), "Nenhuma nota selecionada para impressão!");
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(situacao(5010), "G/20");

    // What is not a number in the list never reaches the statement.
    F_Nota_Faturada->clausula_in = QStringLiteral("5020, 5010) OR (1 = 1");
    ex_impressao_nota_saida_lodrinha(&F_Nota_Faturada);
    ASSERT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(situacao(5020), "I/1500");
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_EQ(situacao(5030), "G/30");
}

}  // namespace
