// The Marvesto layout through its configured export: golden pages of a one-page note and of a
// note whose items go on on a second page (a text row of three lines among them), the break by
// the lines the items take, every note with its own number, the write-back with the company's
// series, and a cancelled printer dialog.
#include "NotasFaturadasFixture.h"
#include "layouts/U_ImpressaoNotaSaidaMarvesto.h"
#include "module/ExportacaoModulo.h"

namespace {

class NotaSaidaMarvestoTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        // The company's series comes with the per-client invoicing schema; alone, this branch
        // adds it here.
        try {
            hostScalar("SELECT COUNT(SERIE) FROM NOVRA_VEN.PARAMETROS");
        } catch (const std::exception &) {
            host("ALTER TABLE NOVRA_VEN.PARAMETROS ADD SERIE VARCHAR2(3)");
        }
    }
    void imprime(std::initializer_list<int> notas, bool confirma = true)
    {
        host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_marvesto'");
        TF_Nota_Faturada *n = abreNotas();
        marca(n, notas);
        modal->expectClose(confirma ? mrOk : mrCancel);  // the printer dialog, once for the run
        n->b_imprime_notaClick(nullptr);
    }
    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
};

TEST_F(NotaSaidaMarvestoTest, GoldenPagesAndABreakByTheLinesTheItemsTake)
{
    // Note 10: 14 more products, the seal line and a text of three lines: 19 item lines, 17 on
    // the first page (the text's first line the last of them) and two after the brought-forward
    // line.
    for (int i = 0; i < 14; ++i)
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, 5020, 1, 3, 2, 5, 10, 'CX')")
                 .arg(7000 + i));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'PRIMEIRA LINHA\r\nSEGUNDA LINHA\rTERCEIRA' WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, SERIE) VALUES (9, 0, NULL)");
    host("UPDATE NOVRA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '3' WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    Capture cap;
    imprime({10, 20});
    ASSERT_EQ(cap.paginas.size(), 3u);  // note 10 on two pages, note 20 on one
    const QString p1 = cap.paginas[0], p2 = cap.paginas[1];
    EXPECT_TRUE(linha(p1, 35).contains("PRIMEIRA LINHA")) << "the 17th item line";
    EXPECT_TRUE(linha(p1, 36).contains("A TRANSPORTAR....    240,00")) << linha(p1, 36).toStdString();
    EXPECT_TRUE(linha(p1, 59).contains("Folha 01 / 02 - Continua..."));
    EXPECT_TRUE(linha(p2, 19).contains("DE TRANSPORTE .....  240,00")) << linha(p2, 19).toStdString();
    EXPECT_TRUE(linha(p2, 20).contains("SEGUNDA LINHA"));
    EXPECT_TRUE(linha(p2, 21).contains("TERCEIRA"));
    for (int l = 22; l <= 36; ++l)
        EXPECT_TRUE(linha(p2, l).trimmed().isEmpty()) << "line " << l;
    confereGolden("marvesto_continua_1", semHora(p1));
    confereGolden("marvesto_continua_2", semHora(p2));
    confereGolden("marvesto_uma_pagina", semHora(cap.paginas[2]));
    // Each note with its own number; written back with the company's series, also the reprint.
    EXPECT_EQ(situacao(5020), "I/10");
    EXPECT_EQ(situacao(5010), "I/20");
    EXPECT_EQ(hostList("SELECT SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (5010, 5020) ORDER BY 1"),
              "3,3");
}

TEST_F(NotaSaidaMarvestoTest, ACancelledPrinterDialogPrintsAndWritesNothing)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_marvesto"), reinterpret_cast<void *>(&ex_impressao_nota_saida_marvesto));
    Capture cap;
    imprime({20}, false);
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(situacao(5010), "G/20");
    // Without a numbering parameter the series is "1".
    imprime({20});
    EXPECT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(hostScalar("SELECT SITUACAO || SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5010").toString(), "I1");
}

}  // namespace
