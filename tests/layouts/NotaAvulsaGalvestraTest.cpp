// The Galvestra stand-alone invoice form: golden pages of one page and of fourteen products over
// two pages, built here from the form's field map; the discounts in the services or the products
// area; the payment condition and six titles; the body observation of a note of services on every
// page; the ICMS-group text and the tax observations; written back (without the counter) only when
// printed from the preview; the item loop that always ends.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaGalvestra.h"

namespace {

class NotaAvulsaGalvestraTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (77, '30/60', '30/60 DIAS')");
        inscricao = hostScalar(QStringLiteral("SELECT novra.formata_rg_inscricao('290000000', 'J', 'TO') FROM DUAL")).toString();
    }
    void roda(const QVariantList &notas) { imprime(&ex_impressao_nota_avulsa_galvestra, notas); }
    // Through the screen's dialog into the preview, printed from there.
    void imprimeDaPrevia(const QVariantList &notas)
    {
        dialogo();
        preview(true);
        roda(notas);
        ASSERT_EQ(erro.toStdString(), "");
    }
    void desconto(int id, int nota, const QString &tipo, double valor, double percentual)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) "
                            "VALUES (%1, %2, '%3', %4, %5)")
                 .arg(id)
                 .arg(nota)
                 .arg(tipo)
                 .arg(valor)
                 .arg(percentual));
    }
    QString inscricao;  // the fixture client's registration as the database formats it
};

// Header and recipient, all in the default pitch (lines 3 to 18); the nature "code-description"
// cut to 30 (25 on a continuation page).
void cabecalho(Pagina &p, const QString &inscricao, bool continuacao = false)
{
    p.em(4, 63, QStringLiteral("XX"));
    p.em(3, 86, QStringLiteral("000121"));
    p.em(11, 33, QStringLiteral("5102"));  // as the database gives it, no point
    p.em(14, 2, QStringLiteral("ACOUGUE TESTE"));  // the entity's name alone
    p.em(14, 63, QStringLiteral("12.345.678/0001-95"));
    p.em(14, 86, QStringLiteral("16/12/2026"));
    p.em(16, 2, QStringLiteral("RUA A 10"));
    p.em(16, 49, QStringLiteral("CENTRO"));
    p.em(16, 73, QStringLiteral("77000000"));
    p.em(16, 86, QStringLiteral("17/12/2026"));
    p.em(18, 2, QStringLiteral("PALMAS"));
    p.em(18, 45, QStringLiteral("6332150000"));
    p.em(18, 59, QStringLiteral("TO"));
    p.em(18, 63, inscricao);
    p.em(11, 1, QStringLiteral("5102-Venda de mercadoria adquirida de terceiros").left(continuacao ? 25 : 30));
}

// A product line: code "######" right in 6 at 1, tax situation at 57, unit at 62, quantity right
// in 7 at 65, unit value "###,##0.0000" right in 10 at 74, total right in 10 at 84, ICMS right in
// 2 at 95; the description's first 45 left in 38 at 8. Right-aligned values by their characters.
void produto(Pagina &p, int l, const QString &descricao, const QString &unit, const QString &total)
{
    alinhadoEm(p, l, 1, QStringLiteral("101"), 6);
    p.em(l, 57, QStringLiteral("000"));
    p.em(l, 62, QStringLiteral("KG"));
    alinhadoEm(p, l, 65, QStringLiteral("001"), 7);
    alinhadoEm(p, l, 74, unit, 10);
    alinhadoEm(p, l, 84, total, 10);
    alinhadoEm(p, l, 95, QStringLiteral("12"), 2);
    p.em(l, 8, descricao.left(45));
}

// Tax totals as formatted (58, 60), carrier (63, 65) and volumes (67).
void totais(Pagina &p, const QString &produtos)
{
    p.em(58, 8, QStringLiteral("1.205,00"));
    p.em(58, 24, QStringLiteral("144,60"));
    p.em(58, 50, QStringLiteral("0,00"));
    p.em(58, 70, QStringLiteral("0,00"));
    p.em(58, 82, produtos);  // the sum of the product items
    p.em(60, 8, QStringLiteral("30,00"));
    p.em(60, 24, QStringLiteral("0,00"));
    p.em(60, 50, QStringLiteral("0,00"));
    p.em(60, 70, QStringLiteral("2,50"));
    p.em(60, 82, QStringLiteral("2.287,50"));
    p.em(63, 4, QStringLiteral("TRANSPORTES RIO"));
    p.em(63, 56, QStringLiteral("2"));
    p.em(63, 60, QStringLiteral("ABC1234"));
    p.em(63, 75, QStringLiteral("99888777000166"));  // as stored
    p.em(65, 4, QStringLiteral("AV B"));
    p.em(65, 48, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(65, 70, QStringLiteral("TO"));
    p.em(65, 75, QStringLiteral("29111"));
    p.em(67, 10, QStringLiteral("3"));
    p.em(67, 20, QStringLiteral("CAIXAS"));
    p.em(67, 72, QStringLiteral("130,500"));
    p.em(67, 85, QStringLiteral("122,000"));
}

TEST_F(NotaAvulsaGalvestraTest, OnePageGoldenWithConditionTitlesServiceAndDiscount)
{
    notaDeUmaPagina();
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 77");
    desconto(1, 7001, QStringLiteral("PR"), 12.75, 5);
    imprimeDaPrevia({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 1);

    Pagina p(88, 166);
    cabecalho(p, inscricao);
    // Payment condition, then the titles top to bottom: due date at 28, value right in 13 at 36.
    p.em(21, 1, QStringLiteral("Condicao.:30/60 DIAS"));
    p.em(21, 28, QStringLiteral("10/01/2027"));
    alinhadoEm(p, 21, 36, QStringLiteral("500,00"), 13);
    p.em(22, 28, QStringLiteral("10/02/2027"));
    alinhadoEm(p, 22, 36, QStringLiteral("755,50"), 13);
    produto(p, 26, QStringLiteral("DIANTEIRO"), QStringLiteral("10,0000"), QStringLiteral("10,00"));
    produto(p, 27, QStringLiteral("TRASEIRO"), QStringLiteral("245,0000"), QStringLiteral("245,00"));
    // Line 28 holds the products' discount row, not printed as the note has services; the body
    // observation one line further, at 7.
    p.em(30, 7, QStringLiteral("ENTREGA NA DOCA 3"));
    // The service at 42: quantity at 50, unit value at 65, total at 74, description at 5; the
    // discount one empty line below it, at 8, with its percentage and value.
    alinhadoEm(p, 42, 50, QStringLiteral("001"), 7);
    alinhadoEm(p, 42, 65, QStringLiteral("1.000,0000"), 10);
    alinhadoEm(p, 42, 74, QStringLiteral("1.000,00"), 10);
    p.em(42, 5, QStringLiteral("FRETE DE CARGA"));
    p.em(44, 8, QStringLiteral("DESCONTO PROMOCIONAL"));
    alinhadoEm(p, 44, 65, QStringLiteral("5,00%"), 10);
    alinhadoEm(p, 44, 74, QStringLiteral("12,75"), 10);
    // ISS (no ISS line) at 48, 84 and the services total at 53, 84, right in 10.
    p.em(48, 84, direita(QStringLiteral("0,00"), 10));
    p.em(53, 84, direita(QStringLiteral("1.000,00"), 10));
    totais(p, QStringLiteral("255,00"));
    // The ICMS-group text of the order category in place of the additional data.
    p.em(70, 7, QStringLiteral("ICMS CONFORME RICMS"));
    p.em(84, 87, QStringLiteral("000121"));
    EXPECT_EQ(pagina(1).toStdString(), p.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1,121-2");
    EXPECT_EQ(sequencia(), 120);  // the counter untouched
}

TEST_F(NotaAvulsaGalvestraTest, FourteenProductsOverTwoPagesGolden)
{
    nota(7001, 121);
    tributo(1, 7001, 1, 1205, 12, 144.6);
    for (int i = 1; i <= 14; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 10, 10, 10);
    imprimeDaPrevia({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 2);

    Pagina p1(88, 166);
    cabecalho(p1, inscricao);
    for (int i = 1; i <= 12; ++i)
        produto(p1, 25 + i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("10,00"));
    p1.em(38, 28, QStringLiteral("A TRANSPORTAR....    120,00"));
    for (int l : {58, 60})
        for (int c : {8, 24, 50, 70, 82})
            p1.em(l, c, QStringLiteral("******"));
    p1.em(63, 4, QString(16, QLatin1Char('*')));
    p1.em(63, 56, QStringLiteral("*"));
    p1.em(63, 60, QString(8, QLatin1Char('*')));
    p1.em(63, 75, QString(8, QLatin1Char('*')));
    p1.em(65, 4, QString(16, QLatin1Char('*')));
    p1.em(65, 48, QString(16, QLatin1Char('*')));
    p1.em(65, 70, QStringLiteral("**"));
    p1.em(65, 75, QString(9, QLatin1Char('*')));
    p1.em(67, 10, QStringLiteral("***"));
    p1.em(67, 20, QStringLiteral("*****"));
    p1.em(67, 72, QString(7, QLatin1Char('*')));
    p1.em(67, 85, QString(7, QLatin1Char('*')));
    p1.em(84, 87, QStringLiteral("121"));  // the shortest decimal text on a page that continues
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());

    Pagina p2(88, 166);
    cabecalho(p2, inscricao, true);
    p2.em(26, 2, QStringLiteral("DE TRANSPORTE ..... 120,00"));
    produto(p2, 27, QStringLiteral("ITEM 13"), QStringLiteral("10,0000"), QStringLiteral("10,00"));
    produto(p2, 28, QStringLiteral("ITEM 14"), QStringLiteral("10,0000"), QStringLiteral("10,00"));
    totais(p2, QStringLiteral("140,00"));
    p2.em(70, 7, QStringLiteral("ICMS CONFORME RICMS"));
    p2.em(84, 87, QStringLiteral("000121"));
    EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());
}

TEST_F(NotaAvulsaGalvestraTest, WrittenBackOnlyWhenPrintedFromThePreview)
{
    nota(7001, 121);
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    titulo(900, 7001, QStringLiteral("77-1"), QStringLiteral("10/01/2027"), 10);
    // The dialog cancelled: nothing.
    dialogo(false);
    roda({7001});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(tela->RDprint->PageCount(), 0);
    // The preview closed unprinted: nothing written.
    dialogo();
    preview(false);
    roda({7001});
    EXPECT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(titulos(7001), "77-1");
    // Printed from the preview: marked with its number, the title renumbered, the counter kept.
    imprimeDaPrevia({7001});
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1");
    EXPECT_EQ(sequencia(), 120);
    // A second print of the printed note writes nothing.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '77-1'");
    imprimeDaPrevia({7001});
    EXPECT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(titulos(7001), "77-1");
}

TEST_F(NotaAvulsaGalvestraTest, DiscountsInTheProductsAreaAndSevenTitles)
{
    nota(7001, 121);
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 10, 10);
    desconto(1, 7001, QStringLiteral("PR"), 12.75, 5);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 77");
    for (int i = 0; i < 7; ++i)
        titulo(900 + i, 7001, QStringLiteral("T-%1").arg(i), QStringLiteral("%1/01/2027").arg(i + 1, 2, 10, QLatin1Char('0')), 100 + i);
    imprimeDaPrevia({7001});
    // No services: the discount on the line after the product, at 8, its percentage at 74 and
    // value at 84 right in 10.
    EXPECT_EQ(em(1, 27, 8, 20), "DESCONTO PROMOCIONAL");
    EXPECT_EQ(em(1, 27, 74, 10), direita(QStringLiteral("5,00%"), 10));
    EXPECT_EQ(em(1, 27, 84, 10), direita(QStringLiteral("12,75"), 10));
    // Six titles in three columns of two lines; the seventh is not printed.
    const int colunas[3] = {28, 51, 74};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(em(1, 21 + i % 2, colunas[i / 2], 10), QStringLiteral("%1/01/2027").arg(i + 1, 2, 10, QLatin1Char('0'))) << i;
        // The value right in 13 from 8 columns further, by its characters: the due date's last
        // two stand in its first columns.
        EXPECT_EQ(em(1, 21 + i % 2, colunas[i / 2] + 8, 13), QStringLiteral("27") + direita(QStringLiteral("%1,00").arg(100 + i), 11)) << i;
    }
    EXPECT_FALSE(todas().contains(QStringLiteral("07/01/2027")));
    EXPECT_EQ(em(1, 21, 1, 20), "Condicao.:30/60 DIAS");
}

TEST_F(NotaAvulsaGalvestraTest, ServicesOnlyNotePrintsItsBodyObservationOnEveryPage)
{
    nota(7001, 121, 1, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'SERVICOS DO MES'"));
    for (int i = 0; i < 14; ++i)
        item(20 + i, 7001, "S", QVariant(), QStringLiteral("SERVICO %1").arg(i + 1, 2, 10, QLatin1Char('0')), 1, 0, 10, 10);
    imprimeDaPrevia({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    // Thirteen service lines from 42, the observation one line below the next service line.
    EXPECT_EQ(em(1, 54, 5, 10), "SERVICO 13");
    EXPECT_EQ(em(1, 55, 28, 30).trimmed(), "A TRANSPORTAR....    130,00");
    EXPECT_EQ(em(1, 56, 7, 15), "SERVICOS DO MES");
    EXPECT_EQ(em(2, 42, 2, 30).trimmed(), "DE TRANSPORTE ..... 130,00");
    EXPECT_EQ(em(2, 43, 5, 10), "SERVICO 14");
    EXPECT_EQ(em(2, 45, 7, 15), "SERVICOS DO MES");
    EXPECT_EQ(todas().count(QStringLiteral("SERVICOS DO MES")), 2);
}

TEST_F(NotaAvulsaGalvestraTest, IcmsGroupTextAndTaxObservations)
{
    nota(7001, 121, 1, QStringLiteral("OBSERVACOES_ADICIONAIS"), QStringLiteral("'PEDIDO 55'"));
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    // Up to 48 characters print whole in the default pitch; 49 in comp12 pieces of 45.
    for (int tamanho : {48, 49}) {
        const QString texto = QString(tamanho - 1, QLatin1Char('G')) + QLatin1Char('Z');
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1'").arg(texto));
        imprimeDaPrevia({7001});
        if (tamanho == 48) {
            EXPECT_EQ(em(1, 70, 7, 49), texto);
            EXPECT_TRUE(em(1, 71, 1, 100).trimmed().isEmpty());
        } else {
            EXPECT_EQ(em(1, 70, 7, 46), texto.left(45));
            EXPECT_EQ(em(1, 71, 7, 5), texto.mid(45));
        }
        EXPECT_FALSE(todas().contains(QStringLiteral("PEDIDO 55")));  // only one of the two
    }
    // No ICMS-group text and no additional data: two tax observations of 50 for the note's
    // operation and its tax types 1 and 11, in pieces of 46, one after the other from line 70.
    host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = NULL");
    tributo(1, 7001, 1, 1, 12, 0.12);
    tributo(2, 7001, 11, 1, 5, 0.05);
    const QString a = QString(49, QLatin1Char('A')) + QLatin1Char('Y'), b = QString(49, QLatin1Char('B')) + QLatin1Char('W');
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) "
                        "VALUES (1, 5102, 1, '%1')")
             .arg(a));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) "
                        "VALUES (2, 5102, 11, '%1')")
             .arg(b));
    // Another operation's observation is not the note's.
    host("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) "
         "VALUES (3, 6102, 1, 'OUTRA OPERACAO')");
    imprimeDaPrevia({7001});
    EXPECT_EQ(em(1, 70, 7, 47), a.left(46));
    EXPECT_EQ(em(1, 71, 7, 5), a.mid(46));
    EXPECT_EQ(em(1, 72, 7, 47), b.left(46));
    EXPECT_EQ(em(1, 73, 7, 5), b.mid(46));
    EXPECT_FALSE(todas().contains(QStringLiteral("OUTRA OPERACAO")));
}

TEST_F(NotaAvulsaGalvestraTest, ItemLoopAlwaysEndsWithEveryRowPrintedOnce)
{
    struct Caso {
        int produtos, servicos;
    };
    // The last product waiting while more than 12 services are left, full areas of 12 products
    // and 13 service lines, services only, one service waiting for the last product.
    for (const Caso c : {Caso{1, 14}, Caso{13, 15}, Caso{0, 14}, Caso{3, 1}, Caso{12, 27}}) {
        produtosEServicos(c.produtos, c.servicos);
        imprimeDaPrevia({7001});
        cadaLinhaUmaVez(c.produtos, c.servicos);
    }
}

}  // namespace
