// The Brascorne stand-alone invoice form: golden pages of one page and of a note continued on a
// second page, built here from the form's field map; the preview that writes nothing and the run
// printed without it; a cancelled set-up; titles three to a line; long descriptions; the item
// loop that always ends; the additional-data area of reduced bases and of public-body sales.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaBrascorne.h"

namespace {

class NotaAvulsaBrascorneTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('000', 'Tributada integralmente')");
    }
    // The preview closed without printing; whether its print button was active.
    void fechaPreview(bool *ativo)
    {
        modal->expect([ativo](TForm *f) {
            *ativo = qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->isEnabled();
            return mrCancel;
        });
    }
    void roda(const QVariantList &notas) { imprime(&ex_impressao_nota_avulsa_brascorne, notas); }
    // Printed without preview: the page text of the job.
    void imprimeSemPreview(const QVariantList &notas)
    {
        configura(false);
        roda(notas);
        ASSERT_EQ(erro.toStdString(), "");
    }
};

// Header and recipient of note 121 of the fixture's client (field map lines 6 to 18).
void cabecalho(Pagina &p)
{
    p.em(6, 52, QStringLiteral("XX"));                                                    // exit mark
    p.em(6, 70, QStringLiteral("000121"));                                                // "000000" expanded
    p.em(14, 53, QStringLiteral("12.345.678/0001-95"));                                   // person type J: CNPJ mask
    p.em(14, 73, QStringLiteral("16/12/2026"));                                           // issue date
    p.em(16, 62, QStringLiteral("77000000"));                                             // postal code
    p.em(16, 73, QStringLiteral("17/12/2026"));                                           // exit date
    p.em(18, 2, QStringLiteral("PALMAS"));                                                // city
    p.em(18, 49, QStringLiteral("TO"));                                                   // state
    p.em(18, 53, QStringLiteral("290000000"));                                            // state registration
    p.em(11, 2, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));  // nature, first 40, comp17
    p.em(11, 28, QStringLiteral("5.102"));                                                // CFOP with its point, comp20, over the nature
    p.em(14, 2, QStringLiteral("1010 - ACOUGUE TESTE"));                                  // name, first 94, comp17
    p.em(16, 2, QStringLiteral("RUA A 10"));                                              // street and number, first 77
    p.em(16, 49, QStringLiteral("CENTRO"));                                               // district, first 23
    p.em(18, 38, QStringLiteral("6332150000"));                                           // phone, comp17
}

// A product line (comp12): code own 5 at 2, operation nature at 31, classification at 36, tax
// situation at 40, unit at 44, quantity "00#.###" own 7 at 46, unit value own 9 at 55, total own
// 10 at 65, ICMS "#0" at 76; the description's first 27 characters at 8.
void produto(Pagina &p, int l, const QString &descricao, const QString &unit, const QString &total)
{
    p.em(l, 2, direita(QStringLiteral("101"), 5));
    p.em(l, 36, QStringLiteral("A"));
    p.em(l, 40, QStringLiteral("000"));
    p.em(l, 44, QStringLiteral("KG"));
    p.em(l, 46, direita(QStringLiteral("001"), 7));
    p.em(l, 55, direita(unit, 9));
    p.em(l, 65, direita(total, 10));
    p.em(l, 76, QStringLiteral("12"));
    p.em(l, 8, descricao.left(27));
}

// The lower blocks of the fixture's note: tax totals (47, 49) right in 10, carrier (52, 54) and
// volumes (56).
void totais(Pagina &p, const QString &produtos)
{
    alinhadoEm(p, 47, 3, QStringLiteral("1.205,00"), 10);  // BASE_ICMS of the tax line
    alinhadoEm(p, 47, 20, QStringLiteral("144,60"), 10);   // its ICMS
    alinhadoEm(p, 47, 70, produtos, 10);                   // sum of the product items
    alinhadoEm(p, 49, 3, QStringLiteral("30,00"), 10);     // freight, whatever the freight type
    alinhadoEm(p, 49, 36, QStringLiteral("0,00"), 10);     // other expenses
    alinhadoEm(p, 49, 50, QStringLiteral("2,50"), 10);     // the note's own IPI (no IPI line)
    alinhadoEm(p, 49, 70, QStringLiteral("2.287,50"), 10); // note total
    p.em(52, 2, QStringLiteral("TRANSPORTES RIO"));
    p.em(52, 50, QStringLiteral("2"));                     // not CIF
    p.em(52, 53, QStringLiteral("ABC1234"));               // plate, comp12
    p.em(54, 2, QStringLiteral("AV B"));                   // street and (no) number
    p.em(54, 44, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(54, 62, QStringLiteral("TO"));                    // over the city, as the map places it
    p.em(54, 66, QStringLiteral("29111"));
    p.em(56, 6, QStringLiteral("3"));
    p.em(56, 19, QStringLiteral("CAIXAS"));
    alinhadoEm(p, 56, 56, QStringLiteral("130,50"), 10);  // "###.00"
    alinhadoEm(p, 56, 70, QStringLiteral("122,00"), 10);
    p.em(52, 65, QStringLiteral("99.888.777/0001-66"));    // carrier CNPJ through its mask
}

// The foot of the note's last page: name (first 60, comp17), total "#0.00" own 10, number.
void pe(Pagina &p)
{
    p.em(69, 24, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(69, 57, direita(QStringLiteral("2287,50"), 10));
    p.em(69, 71, QStringLiteral("000121"));
}

TEST_F(NotaAvulsaBrascorneTest, OnePageGoldenWithProductsServiceTitlesAndTheGroupObservation)
{
    notaDeUmaPagina();
    imprimeSemPreview({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 1);

    Pagina p(72, 83);
    cabecalho(p);
    // Titles by due date, three to a line from 21: due date at 8, value AlinhaDireita 10 at 19;
    // the second at 34 and 45.
    p.em(21, 8, QStringLiteral("10/01/2027"));
    p.em(21, 19, direita(QStringLiteral("500,00"), 10));
    p.em(21, 34, QStringLiteral("10/02/2027"));
    p.em(21, 45, direita(QStringLiteral("755,50"), 10));
    produto(p, 25, QStringLiteral("DIANTEIRO"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    produto(p, 26, QStringLiteral("TRASEIRO"), QStringLiteral("245,00"), QStringLiteral("245,00"));
    // The body observation on its fixed lines 36 and 37 (95 a line).
    p.em(36, 2, QStringLiteral("ENTREGA NA DOCA 3"));
    // Services from 39: the description only, then the withheld tax (1.5% of 1000) without rate.
    p.em(39, 8, QStringLiteral("FRETE DE CARGA"));
    p.em(40, 8, QStringLiteral("Imposto de Renda Retido na Fonte 15,00"));
    // ISS (no ISS line: 0) at 42, 70 and the services total at 44, 70, own 10.
    p.em(42, 70, direita(QStringLiteral("0,00"), 10));
    p.em(44, 70, direita(QStringLiteral("1.000,00"), 10));
    totais(p, QStringLiteral("255,00"));
    // Additional-data area: not a public-body sale, no reduced base, a registered product: the
    // additional data do not print; the ICMS-group observation of the product does, comp17.
    p.em(59, 2, QStringLiteral("ICMS CONFORME RICMS"));
    pe(p);
    EXPECT_EQ(pagina(1).toStdString(), p.texto().toStdString());
    // Printed without preview: written back, the titles under the note's number.
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1,121-2");
    EXPECT_EQ(sequencia(), 121);
}

TEST_F(NotaAvulsaBrascorneTest, TwelveProductsContinueOnASecondPageWithTheServerTime)
{
    nota(7001, 121);
    tributo(1, 7001, 1, 1205, 12, 144.6);
    for (int i = 1; i <= 12; ++i)
        item(10 + i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 10, 10, 10);
    imprimeSemPreview({7001});
    ASSERT_EQ(tela->RDprint->PageCount(), 2);

    Pagina p1(72, 83);
    cabecalho(p1);
    for (int i = 1; i <= 10; ++i)
        produto(p1, 24 + i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,00"), QStringLiteral("10,00"));
    // Ten lines counted: the carried total on the next line at 28 ("##,###,##0.00").
    p1.em(35, 28, QStringLiteral("A TRANSPORTAR....    100,00"));
    // The masks, without the two of a note with services (42 and 44).
    for (int l : {47, 49})
        for (int c : {2, 20, 36, 50, 67})
            p1.em(l, c, QString(10, QLatin1Char('*')));
    p1.em(52, 2, QString(20, QLatin1Char('*')));
    p1.em(52, 53, QString(10, QLatin1Char('*')));
    p1.em(52, 63, QStringLiteral("**"));
    p1.em(52, 67, QString(10, QLatin1Char('*')));
    p1.em(54, 2, QString(20, QLatin1Char('*')));
    p1.em(54, 44, QString(20, QLatin1Char('*')));
    p1.em(54, 63, QStringLiteral("**"));
    p1.em(54, 67, QString(10, QLatin1Char('*')));
    p1.em(56, 2, QStringLiteral("**"));
    for (int c : {15, 33, 44, 57, 71})
        p1.em(56, c, QString(10, QLatin1Char('*')));
    p1.em(69, 71, QStringLiteral("000121"));  // the number on the page that continues
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());

    Pagina p2(72, 83);
    cabecalho(p2);  // no titles again
    p2.em(25, 8, QStringLiteral("DE TRANSPORTE ..... 100,00"));
    produto(p2, 26, QStringLiteral("ITEM 11"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    produto(p2, 27, QStringLiteral("ITEM 12"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    totais(p2, QStringLiteral("120,00"));
    p2.em(59, 2, QStringLiteral("ICMS CONFORME RICMS"));
    pe(p2);
    // The server's time at 18, 74 on the continuation page only.
    EXPECT_EQ(semHora(pagina(2), 18, 74, 8).toStdString(), p2.texto().toStdString());
    EXPECT_NE(pagina(1).split(QLatin1Char('\n'))[17].mid(73).trimmed().size(), 8);
}

TEST_F(NotaAvulsaBrascorneTest, APreviewWritesNothingAndThePrintWithoutItWritesTheNotes)
{
    nota(7001, 121);
    nota(7002, 122);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    item(2, 7002, "P", 101, QStringLiteral("DIANTEIRO"), 1, 1, 1, 1);
    titulo(900, 7001, QStringLiteral("77-1"), QStringLiteral("10/01/2027"), 10);
    titulo(901, 7002, QStringLiteral("78-1"), QStringLiteral("10/01/2027"), 10);
    // Left in preview: the pages shown, the print button inactive, nothing sent or written.
    bool ativo = true;
    configura(true);
    fechaPreview(&ativo);
    roda({7001, 7002});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_FALSE(ativo);
    EXPECT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(titulos(7001), "77-1");
    EXPECT_EQ(sequencia(), 120);
    // A cancelled set-up: no preview, nothing printed or written.
    modal->expectClose(mrCancel);
    roda({7001});
    EXPECT_EQ(erro.toStdString(), "abort");
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7001), "D/121");
    // The preview switched off: one job; the note not yet marked is marked and its title
    // renumbered, the printed one keeps its title.
    imprimeSemPreview({7001, 7002});
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1");
    EXPECT_EQ(titulos(7002), "78-1");
    EXPECT_EQ(sequencia(), 121);
}

TEST_F(NotaAvulsaBrascorneTest, TitlesThreeToALineAndLongDescriptions)
{
    nota(7001, 121);
    // Thirteen titles due on consecutive days, on a note of one service (its line is 39): the
    // thirteenth reaches line 25, where the products begin.
    for (int i = 0; i < 13; ++i)
        titulo(900 + i, 7001, QStringLiteral("T-%1").arg(i), QStringLiteral("%1/01/2027").arg(i + 1, 2, 10, QLatin1Char('0')), 100 + i);
    item(1, 7001, "S", QVariant(), QStringLiteral("SERVICO"), 1, 0, 1, 1);
    imprimeSemPreview({7001});
    for (int i = 0; i < 13; ++i) {
        const int l = 21 + i / 3, c = (i % 3) * 26 + 8;  // due dates at 8, 34, 60; values 11 further
        EXPECT_EQ(em(1, l, c, 10), QStringLiteral("%1/01/2027").arg(i + 1, 2, 10, QLatin1Char('0'))) << i;
        EXPECT_EQ(em(1, l, c + 11, 10), direita(QStringLiteral("%1,00").arg(100 + i), 10)) << i;
    }
    EXPECT_EQ(em(1, 25, 34, 10).trimmed(), "");

    // 250 characters: 27 at 8 of the product's line, then six pieces of 32 (to 219), the last
    // 31 lost.
    host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    QString descricao;
    for (int i = 0; i < 250; ++i)
        descricao += QChar(u'A' + i % 26);
    item(2, 7001, "P", 101, descricao, 1, 1, 1, 1);
    imprimeSemPreview({7001});
    EXPECT_EQ(em(1, 25, 8, 27), descricao.left(27));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(em(1, 26 + k, 8, 32), descricao.mid(27 + k * 32, 32)) << k;
    EXPECT_EQ(em(1, 32, 1, 83).trimmed(), "");
    EXPECT_FALSE(todas().contains(descricao.mid(219, 31)));
}

TEST_F(NotaAvulsaBrascorneTest, ItemLoopAlwaysEndsWithEveryRowPrintedOnce)
{
    struct Caso {
        int produtos, servicos;
    };
    // The last product held back with more than 12 services left, a page of products and one of
    // services, services only, one service waiting for the last product.
    for (const Caso c : {Caso{1, 14}, Caso{11, 13}, Caso{0, 7}, Caso{3, 1}, Caso{10, 6}}) {
        produtosEServicos(c.produtos, c.servicos);
        imprimeSemPreview({7001});
        cadaLinhaUmaVez(c.produtos, c.servicos);
    }
}

TEST_F(NotaAvulsaBrascorneTest, AdditionalDataAreaByReducedBaseAndPublicBodySale)
{
    const QString adicionais = QStringLiteral("PEDIDO 55");
    // An item outside the registered products, so that the additional data may print.
    auto notaCom = [&](double icms, double reducao, double desconto) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121, 1, QStringLiteral("OBSERVACOES_ADICIONAIS"), QLatin1Char('\'') + adicionais + QLatin1Char('\''));
        item(1, 7001, "P", 999, QStringLiteral("AVULSO"), 1, 1, 100, 100, 0, icms);
        host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET REDUCAO_BASE_ICMS = %1").arg(reducao));
        if (desconto > 0)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) "
                                "VALUES (1, 7001, 'PR', 10, %1)")
                     .arg(desconto));
    };
    auto area = [&](int l) { return em(1, l, 1, 83).trimmed(); };

    // Not a public-body sale, no reduced base, no registered product: the additional data.
    notaCom(12, 0, 0);
    imprimeSemPreview({7001});
    EXPECT_EQ(area(59), adicionais);

    // A public-body sale (the order category's mark), ICMS 0: no discount line, the additional data.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    notaCom(0, 0, 0);
    imprimeSemPreview({7001});
    EXPECT_EQ(area(59), adicionais);
    EXPECT_FALSE(todas().contains(QStringLiteral("Valor do ICMS descontado")));

    // ICMS 12 on 100 less 10% reduction less a 5% discount: round(85 * 12) / 100 = 10,20, comp12.
    notaCom(12, 10, 5);
    imprimeSemPreview({7001});
    EXPECT_EQ(area(59), QStringLiteral("Valor do ICMS descontado R$ 10,20"));
    EXPECT_EQ(area(60), adicionais);

    // Reduced-base rows: the registered product of the ICMS group whose rule reduces, its tax
    // lines summed by rate; no additional data.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 0");
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 33.33 WHERE ID_ITEM_GRUPO_ICMS = 1");
    notaCom(12, 33.33, 0);
    host("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 101");
    tributo(1, 7001, 1, 800, 12, 96);
    tributo(2, 7001, 1, 150, 7, 10.5);
    tributo(3, 7001, 1, 50, 7, 3.5);
    imprimeSemPreview({7001});
    EXPECT_EQ(em(1, 59, 2, 24), "Base Calc.Reduzida7%.R$ ");
    EXPECT_EQ(em(1, 59, 29, 10), direita(QStringLiteral("200,00"), 10));
    EXPECT_EQ(em(1, 60, 2, 24), "Base Calc.Reduzida12%.R$");
    EXPECT_EQ(em(1, 60, 29, 10), direita(QStringLiteral("800,00"), 10));
    EXPECT_EQ(area(61), QStringLiteral("ICMS CONFORME RICMS"));
    EXPECT_FALSE(todas().contains(adicionais));

    // A registered product without reduced base: no additional data.
    host("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET REDUCAO_BASE_ICMS = 0");
    imprimeSemPreview({7001});
    EXPECT_EQ(area(59), QStringLiteral("ICMS CONFORME RICMS"));
    EXPECT_FALSE(todas().contains(adicionais));
}

TEST_F(NotaAvulsaBrascorneTest, CarrierNumberAsTheFormPrintsIt)
{
    struct Caso {
        const char *cgc, *impresso;
    };
    for (const Caso c : {Caso{".", "."}, Caso{"", ""}, Caso{"99888777000166", "99.888.777/0001-66"}}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.TRANSPORTADORA SET CGC = '%1'").arg(QString::fromLatin1(c.cgc)));
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121);
        imprimeSemPreview({7001});
        EXPECT_EQ(em(1, 52, 65, 18).trimmed().toStdString(), c.impresso) << c.cgc;
    }
}

}  // namespace
