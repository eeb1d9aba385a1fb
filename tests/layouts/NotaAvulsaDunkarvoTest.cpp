// The Dunkarvo stand-alone invoice form: golden pages of one page and of twelve products over two
// pages, built here from the form's field map; the ICMS-group observations as empty product lines;
// services over their area with the withheld income tax; titles two to a line, stopped above the
// products; the additional data; written back only when the preview was switched off.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaDunkarvo.h"

namespace {

class NotaAvulsaDunkarvoTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA_FIN.CLIENTE SET NOME_FANTAZIA = 'ACOUGUE DO CENTRO' WHERE CODIGO_CLIENTE = 10");
    }
    void roda(const QVariantList &notas) { imprime(&ex_impressao_nota_avulsa_dunkarvo, notas); }
    void imprimeSemPreview(const QVariantList &notas)
    {
        configura(false);
        roda(notas);
        ASSERT_EQ(erro.toStdString(), "");
    }
};

// Header and recipient, all in the default pitch (lines 4 to 20).
void cabecalho(Pagina &p)
{
    p.em(4, 110, QStringLiteral("XX"));
    p.em(4, 155, QStringLiteral("000121"));                                               // "000000", never expanded
    p.em(11, 2, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));  // first 40
    p.em(11, 62, QStringLiteral("5.102"));
    p.em(15, 2, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(15, 110, QStringLiteral("12.345.678/0001-95"));
    p.em(15, 151, QStringLiteral("16/12/2026"));
    p.em(17, 2, QStringLiteral("RUA A 10"));
    p.em(17, 90, QStringLiteral("CENTRO"));
    p.em(17, 130, QStringLiteral("77000000"));
    p.em(17, 151, QStringLiteral("17/12/2026"));
    p.em(20, 2, QStringLiteral("PALMAS"));
    p.em(20, 75, QStringLiteral("6332150000"));
    p.em(20, 103, QStringLiteral("TO"));
    p.em(20, 115, QStringLiteral("290000000"));
}

// A product line: code own 5 at 1, classification at 87, tax situation at 93, unit at 100,
// weight "##,###.000" own 12 at 69, quantity own 7 at 103, unit value own 9 at 122, total own 10
// at 145, ICMS at 160, the description's first 27 at 11.
void produto(Pagina &p, int l, const QString &descricao, const QString &unit, const QString &total)
{
    p.em(l, 1, direita(QStringLiteral("101"), 5));
    p.em(l, 87, QStringLiteral("A"));
    p.em(l, 93, QStringLiteral("000"));
    p.em(l, 100, QStringLiteral("KG"));
    p.em(l, 69, direita(QStringLiteral("10,000"), 12));
    p.em(l, 103, direita(QStringLiteral("001"), 7));
    p.em(l, 122, direita(unit, 9));
    p.em(l, 145, direita(total, 10));
    p.em(l, 160, QStringLiteral("12"));
    p.em(l, 11, descricao.left(27));
}

// Tax totals (60, 63) own 10, carrier (67, 69), volumes (72).
void totais(Pagina &p, const QString &produtos)
{
    alinhadoEm(p, 60, 3, QStringLiteral("1.205,00"), 10);
    alinhadoEm(p, 60, 40, QStringLiteral("144,60"), 10);
    alinhadoEm(p, 60, 145, produtos, 10);                   // sum of the product items
    alinhadoEm(p, 63, 3, QStringLiteral("30,00"), 10);      // freight whatever its type
    alinhadoEm(p, 63, 60, QStringLiteral("0,00"), 10);
    alinhadoEm(p, 63, 110, QStringLiteral("2,50"), 10);
    alinhadoEm(p, 63, 145, QStringLiteral("2.287,50"), 10);
    p.em(67, 2, QStringLiteral("TRANSPORTES RIO"));
    p.em(67, 89, QStringLiteral("2"));
    p.em(67, 105, QStringLiteral("ABC1234"));
    p.em(69, 2, QStringLiteral("AV B"));
    p.em(69, 75, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(69, 124, QStringLiteral("TO"));
    p.em(69, 135, QStringLiteral("29111"));
    p.em(72, 6, QStringLiteral("3"));
    p.em(72, 30, QStringLiteral("CAIXAS"));
    alinhadoEm(p, 72, 90, QStringLiteral("130,50"), 10);
    alinhadoEm(p, 72, 150, QStringLiteral("122,00"), 10);
    p.em(67, 135, QStringLiteral("99.888.777/0001-66"));    // the CNPJ mask
}

// The foot: trade name and plate on every page; the number on the last.
void pe(Pagina &p, bool ultima)
{
    p.em(90, 80, QStringLiteral("ACOUGUE DO CENTRO"));
    p.em(90, 132, QStringLiteral("ABC1234"));
    if (ultima)
        p.em(90, 151, QStringLiteral("000121"));
}

TEST_F(NotaAvulsaDunkarvoTest, OnePageGoldenWithTheObservationRowAndTheServicesArea)
{
    notaDeUmaPagina();
    imprimeSemPreview({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 1);

    Pagina p(96, 175);
    cabecalho(p);
    // Titles two to a line from 25: due date at 90, value AlinhaDireita 10 at 52; 149 and 120.
    p.em(25, 90, QStringLiteral("10/01/2027"));
    p.em(25, 52, direita(QStringLiteral("500,00"), 10));
    p.em(25, 149, QStringLiteral("10/02/2027"));
    p.em(25, 120, direita(QStringLiteral("755,50"), 10));
    produto(p, 31, QStringLiteral("DIANTEIRO"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    produto(p, 32, QStringLiteral("TRASEIRO"), QStringLiteral("245,00"), QStringLiteral("245,00"));
    // Line 33 stays empty for the product query's observation row; the body observation and
    // then the ICMS-group observation follow from the current line at column 1.
    p.em(34, 1, QStringLiteral("ENTREGA NA DOCA 3"));
    p.em(35, 1, QStringLiteral("ICMS CONFORME RICMS"));
    // The service's description (comp12) at 45, 8 and its withheld tax without rate below it.
    p.em(45, 8, QStringLiteral("FRETE DE CARGA"));
    p.em(46, 8, QStringLiteral("Imposto de Renda Retido na Fonte 15,00"));
    totais(p, QStringLiteral("255,00"));
    p.em(82, 26, QStringLiteral("PEDIDO 55"));  // additional data, 60 a line
    pe(p, true);
    EXPECT_EQ(pagina(1).toStdString(), p.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1,121-2");
    EXPECT_EQ(sequencia(), 121);
}

TEST_F(NotaAvulsaDunkarvoTest, TwelveProductsOverTwoPagesGolden)
{
    nota(7001, 121);
    tributo(1, 7001, 1, 1205, 12, 144.6);
    for (int i = 1; i <= 12; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 10, 10, 10);
    imprimeSemPreview({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 2);

    Pagina p1(96, 175);
    cabecalho(p1);
    for (int i = 1; i <= 10; ++i)
        produto(p1, 30 + i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,00"), QStringLiteral("10,00"));
    p1.em(41, 28, QStringLiteral("A TRANSPORTAR....    100,00"));  // the sum of the ten
    for (int l : {60, 63})
        for (int c : {3, 40, 77, 115, 145})
            p1.em(l, c, QString(10, QLatin1Char('*')));
    p1.em(67, 3, QString(20, QLatin1Char('*')));
    p1.em(67, 89, QStringLiteral("**"));
    p1.em(67, 105, QString(10, QLatin1Char('*')));
    p1.em(67, 124, QStringLiteral("**"));
    p1.em(67, 135, QString(10, QLatin1Char('*')));
    p1.em(69, 3, QString(20, QLatin1Char('*')));
    p1.em(69, 75, QString(20, QLatin1Char('*')));
    p1.em(69, 124, QStringLiteral("**"));
    p1.em(69, 135, QString(10, QLatin1Char('*')));
    p1.em(72, 3, QStringLiteral("**"));
    for (int c : {30, 45, 75, 105, 150})
        p1.em(72, c, QString(10, QLatin1Char('*')));
    p1.em(69, 71, QStringLiteral("000121"));  // on the carrier line, over the mask's first columns
    pe(p1, false);
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());

    Pagina p2(96, 175);
    cabecalho(p2);
    p2.em(31, 8, QStringLiteral("DE TRANSPORTE ..... 100,00"));
    produto(p2, 32, QStringLiteral("ITEM 11"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    produto(p2, 33, QStringLiteral("ITEM 12"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    // The observation row leaves 34 empty; the group observation at 35.
    p2.em(35, 1, QStringLiteral("ICMS CONFORME RICMS"));
    totais(p2, QStringLiteral("120,00"));
    pe(p2, true);
    EXPECT_EQ(semHora(pagina(2), 20, 152, 8).toStdString(), p2.texto().toStdString());
}

TEST_F(NotaAvulsaDunkarvoTest, ServicesOverTheirAreaWithTheWithheldIncomeTax)
{
    nota(7001, 121);
    for (int i = 0; i < 7; ++i)
        item(20 + i, 7001, "S", QVariant(), QStringLiteral("SERVICO %1").arg(i + 1), 1, 0, 1000, 1000, 1.5);
    imprimeSemPreview({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    // Five services a page from 45, each with its tax line (not counted) below it: the running
    // sum of 1.5% of 1000 per service.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(em(1, 45 + 2 * i, 8, 9), QStringLiteral("SERVICO %1").arg(i + 1)) << i;
        EXPECT_EQ(em(1, 46 + 2 * i, 8, 60).trimmed(),
                  QStringLiteral("Imposto de Renda Retido na Fonte ") + FormatFloat(QStringLiteral("###,###,##0.00"), 15.0 * (i + 1)))
            << i;
    }
    EXPECT_EQ(em(1, 55, 28, 30).trimmed(), "A TRANSPORTAR....    5.000,00");
    EXPECT_EQ(em(2, 45, 2, 30).trimmed(), "DE TRANSPORTE ..... 5.000,00");
    EXPECT_EQ(em(2, 46, 8, 9), "SERVICO 6");
    EXPECT_EQ(em(2, 47, 8, 60).trimmed(), "Imposto de Renda Retido na Fonte 90,00");
    EXPECT_EQ(em(2, 48, 8, 9), "SERVICO 7");
    EXPECT_EQ(em(2, 49, 8, 60).trimmed(), "Imposto de Renda Retido na Fonte 105,00");
}

TEST_F(NotaAvulsaDunkarvoTest, TitlesTwoToALineStopAboveTheProductsAndTheAdditionalDataTakeTwoLines)
{
    const QString adicionais = QString(60, QLatin1Char('A')) + QString(60, QLatin1Char('B')) + QString(10, QLatin1Char('C'));
    nota(7001, 121, 1, QStringLiteral("OBSERVACOES_ADICIONAIS"), QLatin1Char('\'') + adicionais + QLatin1Char('\''));
    // Fourteen titles: two a line from 25; the area ends at 30 above the products, so twelve print.
    for (int i = 0; i < 14; ++i)
        titulo(900 + i, 7001, QStringLiteral("T-%1").arg(i), QStringLiteral("%1/01/2027").arg(i + 1, 2, 10, QLatin1Char('0')), 100 + i);
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    imprimeSemPreview({7001});
    for (int i = 0; i < 12; ++i) {
        const int l = 25 + i / 2;
        const bool primeiro = i % 2 == 0;
        EXPECT_EQ(em(1, l, primeiro ? 90 : 149, 10), QStringLiteral("%1/01/2027").arg(i + 1, 2, 10, QLatin1Char('0'))) << i;
        EXPECT_EQ(em(1, l, primeiro ? 52 : 120, 10), direita(QStringLiteral("%1,00").arg(100 + i), 10)) << i;
    }
    EXPECT_FALSE(todas().contains(QStringLiteral("13/01/2027")));
    EXPECT_EQ(em(1, 31, 11, 9), "DIANTEIRO");
    // Additional data of 130: 60 at 82, 60 at 83 (column 26); the last 10 lost.
    EXPECT_EQ(em(1, 82, 26, 61), QString(60, QLatin1Char('A')));
    EXPECT_EQ(em(1, 83, 26, 61), QString(60, QLatin1Char('B')));
    EXPECT_FALSE(todas().contains(QString(10, QLatin1Char('C'))));
}

TEST_F(NotaAvulsaDunkarvoTest, LongObservationsStopAboveTheTaxTotals)
{
    // Ten items fill 31 to 40; a body observation of 26 pieces of 150 from line 41: its lines
    // end at 59.
    QString corpo;
    for (int i = 0; i < 26; ++i)
        corpo += QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')) + QString(147, QLatin1Char('x'));
    nota(7001, 121, 1, QStringLiteral("OBSERVACOES_CORPO"), QLatin1Char('\'') + corpo + QLatin1Char('\''));
    tributo(1, 7001, 1, 1205, 12, 144.6);
    for (int i = 0; i < 10; ++i)
        item(1 + i, 7001, "P", 999, QStringLiteral("AVULSO"), 1, 1, 1, 1);
    imprimeSemPreview({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(em(1, 41, 1, 3), "P00");  // the current line after the items
    EXPECT_EQ(em(1, 59, 1, 3), "P18");
    EXPECT_FALSE(todas().contains(QStringLiteral("P19")));
    EXPECT_EQ(em(1, 60, 3, 10), direita(QStringLiteral("1.205,00"), 10));
}

TEST_F(NotaAvulsaDunkarvoTest, WrittenBackOnlyWithThePreviewSwitchedOff)
{
    nota(7001, 121);
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    titulo(900, 7001, QStringLiteral("77-1"), QStringLiteral("10/01/2027"), 10);
    // Preview left on and printed from its (active) button: sent, but nothing written.
    configura(true);
    preview(true);
    roda({7001});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(titulos(7001), "77-1");
    EXPECT_EQ(sequencia(), 120);
    // A cancelled set-up: nothing.
    modal->expectClose(mrCancel);
    roda({7001});
    EXPECT_EQ(erro.toStdString(), "abort");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "D/121");
    // Preview off: marked, titles renumbered, the company's sequence set.
    imprimeSemPreview({7001});
    EXPECT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1");
    EXPECT_EQ(sequencia(), 121);
}

TEST_F(NotaAvulsaDunkarvoTest, ItemLoopAlwaysEndsWithEveryRowPrintedOnce)
{
    struct Caso {
        int produtos, servicos;
    };
    for (const Caso c : {Caso{1, 14}, Caso{11, 13}, Caso{0, 7}, Caso{3, 1}, Caso{10, 6}}) {
        produtosEServicos(c.produtos, c.servicos);
        imprimeSemPreview({7001});
        cadaLinhaUmaVez(c.produtos, c.servicos);
    }
}

}  // namespace
