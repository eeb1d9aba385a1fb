// The Marvesto stand-alone invoice form: golden pages of one and of two pages built here from the
// form's field map; the items and the body observation in one list of 17 lines a page (16 after a
// brought-forward line) with masks and the foot on every page; the unit-dependent quantity and
// weight; the carrier's number by its entity's person type; the additional data's last piece.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaMarvesto.h"

namespace {

class NotaAvulsaMarvestoTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        // The carrier's entity: a legal person.
        host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, ATIVA) VALUES (20, 2020, 'TRANSPORTES RIO', 'J', 1)");
        host("UPDATE NOVRA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 20 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    }
    void notaMarvesto(int seq, int numero, const QString &colunas = QString(), const QString &valores = QString())
    {
        nota(seq, numero, 1, colunas, valores);
        tributo(seq * 10, seq, 1, 1205, 12, 144.6, QStringLiteral("VENDA"));
    }
    void itens(int nota, int quantos, int primeiro = 1)
    {
        for (int i = 0; i < quantos; ++i)
            item(nota * 100 + primeiro + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(primeiro + i), 1, 12.34, 10, 10);
    }
    // Both confirmations: the host's print dialog, then the printer's own set-up.
    void confirma()
    {
        dialogo();
        dialogo();
    }
    QStringList linhas(int p) { return pagina(p).split(QLatin1Char('\n')); }
};

// Header and recipient: "XX" and the number in comp12, the nature's first 40, the CFOP with its
// point, the recipient of client 10 (code " - " name, CNPJ mask, the entity's address).
void cabecalhoMarvesto(Pagina &p, const QString &numero)
{
    p.em(3, 103, QStringLiteral("XX"));
    p.em(3, 144, numero);
    p.em(8, 1, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
    p.em(8, 56, QStringLiteral("5.102"));
    p.em(11, 1, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(11, 104, QStringLiteral("12.345.678/0001-95"));
    p.em(11, 146, QStringLiteral("16/12/2026"));
    p.em(13, 1, QStringLiteral("RUA A 10"));
    p.em(13, 80, QStringLiteral("CENTRO"));
    p.em(13, 124, QStringLiteral("77000000"));
    p.em(13, 146, QStringLiteral("17/12/2026"));
    p.em(15, 1, QStringLiteral("PALMAS"));
    p.em(15, 66, QStringLiteral("6332150000"));
    p.em(15, 97, QStringLiteral("TO"));
    p.em(15, 106, QStringLiteral("290000000"));
}

// A "KG" item of product 101: code own 7 at 2, quantity "00#.###" own 7 at 58, letter code at 70,
// tax situation at 77, unit at 85, weight "#,###,###.000" own 12 at 91, unit value
// "###,###,##0.0000" own 10 at 106, total own 10 at 126, ICMS and IPI "#0.0" at 140 and 146, the
// IPI value own 8 at 150, the description's first 40 at 14.
void itemMarvesto(Pagina &p, int l, const QString &descricao)
{
    p.em(l, 2, direita(QStringLiteral("101"), 7));
    p.em(l, 58, direita(QStringLiteral("001"), 7));
    p.em(l, 70, QStringLiteral("A"));
    p.em(l, 77, QStringLiteral("000"));
    p.em(l, 85, QStringLiteral("KG"));
    p.em(l, 91, direita(QStringLiteral("12,340"), 12));
    p.em(l, 106, direita(QStringLiteral("10,0000"), 10));
    p.em(l, 126, direita(QStringLiteral("10,00"), 10));
    p.em(l, 140, QStringLiteral("12,0"));
    p.em(l, 146, QStringLiteral("0,0"));
    p.em(l, 150, direita(QStringLiteral("0,00"), 8));
    p.em(l, 14, descricao);
}

const int kColTotais[] = {12, 44, 80, 110, 138};
const Pos kTransporte[] = {{47, 1}, {47, 94}, {47, 102}, {47, 128}, {49, 1}, {49, 82}, {49, 120}, {49, 128}, {51, 5}, {51, 20}, {51, 116}, {51, 142}};

// The foot of every page: the name's first 60 at 40, "Valor Total: " at 105, the number at 144.
void peMarvesto(Pagina &p, const QString &numero)
{
    p.em(63, 40, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(63, 105, QStringLiteral("Valor Total: 2.287,50"));
    p.em(63, 144, numero);
}

// The last page's blocks: the ICMS-group observation from 37; totals in "###,###,##0.00" (the
// freight whatever its type); the carrier with its CNPJ masked ('J' entity), the volumes; the
// summary's heading at 54 and its row at 55; the legend at 59; the foot.
void inferioresMarvesto(Pagina &p, const QString &numero)
{
    p.em(37, 1, QStringLiteral("ICMS CONFORME RICMS"));
    const char *totais[] = {"1.205,00", "144,60", "0,00", "0,00", "1.255,00", "30,00", "0,00", "0,00", "2,50", "2.287,50"};
    for (int i = 0; i < 10; ++i)
        p.em(i < 5 ? 42 : 44, kColTotais[i % 5], QString::fromLatin1(totais[i]));
    const char *transporte[] = {"TRANSPORTES RIO", "2", "ABC1234", "99.888.777/0001-66", "AV B", "GURUPI DO NORTE DO TOCANTINS", "TO", "29111", "3",
                                "CAIXAS", "130,500", "122,000"};
    for (int i = 0; i < 12; ++i)
        p.em(kTransporte[i].linha, kTransporte[i].coluna, QString::fromLatin1(transporte[i]));
    p.em(54, 2, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    p.em(55, 2, direita(QStringLiteral("5102"), 7));
    p.em(55, 11, direita(QStringLiteral("1.205,00"), 12));
    p.em(55, 24, QStringLiteral("VENDA"));
    p.em(55, 49, direita(QStringLiteral("144,60"), 12));
    p.em(55, 66, QStringLiteral("12,00"));
    p.em(59, 1, QStringLiteral("A-02012010"));
    peMarvesto(p, numero);
}

// A page that continues: "******" over the ten totals, then the carrier and volume runs.
void mascarasMarvesto(Pagina &p)
{
    for (int l : {42, 44})
        for (int c : kColTotais)
            p.em(l, c, QStringLiteral("******"));
    const struct {
        int l, c, n;
    } runs[] = {{47, 2, 16}, {47, 94, 2}, {47, 102, 8}, {47, 128, 8}, {49, 2, 16}, {49, 82, 16},
                {49, 120, 3}, {49, 128, 9}, {51, 5, 3}, {51, 20, 5}, {51, 116, 7}, {51, 142, 7}};
    for (const auto &r : runs)
        p.em(r.l, r.c, QString(r.n, QLatin1Char('*')));
}

TEST_F(NotaAvulsaMarvestoTest, GoldenPagesOfOneAndOfTwoPages)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_marvesto"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_marvesto));
    // 17 items fill lines 19 to 35: one page, no carry line.
    notaMarvesto(7001, 121, QStringLiteral("OBSERVACOES_ADICIONAIS"), QStringLiteral("'PEDIDO 77'"));
    itens(7001, 17);
    titulo(900, 7001, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 600);
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    Pagina u(66, 160);
    cabecalhoMarvesto(u, QStringLiteral("000121"));
    for (int i = 1; i <= 17; ++i)
        itemMarvesto(u, 18 + i, QStringLiteral("ITEM %1").arg(i));
    inferioresMarvesto(u, QStringLiteral("000121"));
    u.em(56, 1, QStringLiteral("PEDIDO 77"));  // the additional data on the line after the summary's last row
    EXPECT_EQ(pagina(1).toStdString(), u.texto().toStdString());  // no titles block
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1");
    EXPECT_EQ(sequencia(), 121);

    // An 18th item: the first page carries the 17 items' total on line 36 under the masks and the
    // foot; the second repeats header and recipient, brings it forward on line 19, the item on 20.
    notaMarvesto(7002, 122);
    itens(7002, 18);
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    Pagina p1(66, 160);
    cabecalhoMarvesto(p1, QStringLiteral("000122"));
    for (int i = 1; i <= 17; ++i)
        itemMarvesto(p1, 18 + i, QStringLiteral("ITEM %1").arg(i));
    p1.em(36, 28, QStringLiteral("A TRANSPORTAR....    170,00"));
    mascarasMarvesto(p1);
    peMarvesto(p1, QStringLiteral("000122"));
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());
    Pagina p2(66, 160);
    cabecalhoMarvesto(p2, QStringLiteral("000122"));
    p2.em(19, 10, QStringLiteral("DE TRANSPORTE .....  170,00"));
    itemMarvesto(p2, 20, QStringLiteral("ITEM 18"));
    inferioresMarvesto(p2, QStringLiteral("000122"));
    EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7002), "I/122");
}

// Continuation pages hold 16 lines (20 to 35); a note whose lines end a page exactly takes no
// empty page after it.
TEST_F(NotaAvulsaMarvestoTest, ContinuationPagesHoldSixteenLinesAndNoPageIsLeftEmpty)
{
    struct Caso {
        int itens, paginas, ultimaLinha;  // the last item's line on the last page
    };
    const Caso casos[] = {{33, 2, 35}, {34, 3, 20}, {49, 3, 35}, {50, 4, 20}};
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        notaMarvesto(7001, 121);
        itens(7001, c.itens);
        confirma();
        imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
        ASSERT_EQ(erro.toStdString(), "") << c.itens;
        ASSERT_EQ(tela->RDprint->PageCount(), c.paginas) << c.itens;
        for (int p = 2; p <= c.paginas; ++p) {
            const QStringList l = linhas(p);
            // Brought forward: every item before the page at 10,00.
            const int antes = 17 + 16 * (p - 2);
            EXPECT_EQ(l[18], QString(9, QLatin1Char(' ')) + QStringLiteral("DE TRANSPORTE .....  ") + FormatFloat(QStringLiteral("###,###,##0.00"), antes * 10.0))
                << c.itens << " page " << p;
            EXPECT_EQ(l[19].mid(13, 40).trimmed(), QStringLiteral("ITEM %1").arg(antes + 1)) << c.itens << " page " << p;
            if (p < c.paginas) {
                EXPECT_EQ(l[34].mid(13, 40).trimmed(), QStringLiteral("ITEM %1").arg(antes + 16)) << c.itens << " page " << p;
                EXPECT_EQ(l[35].mid(27), QStringLiteral("A TRANSPORTAR....    ") + FormatFloat(QStringLiteral("##,###,##0.00"), (antes + 16) * 10.0));
            }
        }
        const QStringList l = linhas(c.paginas);
        EXPECT_EQ(l[c.ultimaLinha - 1].mid(13, 40).trimmed(), QStringLiteral("ITEM %1").arg(c.itens)) << c.itens;
        EXPECT_FALSE(pagina(c.paginas).contains(QStringLiteral("A TRANSPORTAR"))) << c.itens;
        EXPECT_EQ(l[62].mid(39, 20).trimmed(), QStringLiteral("1010 - ACOUGUE TESTE")) << c.itens;  // the foot on the last page too
    }
}

// Quantity and weight by unit; an item without product code is still an item: printed and carried.
TEST_F(NotaAvulsaMarvestoTest, UnitColumnsAndAnItemWithoutProductCode)
{
    notaMarvesto(7001, 121);
    item(1, 7001, "P", 101, QStringLiteral("QUILOS"), 2.5, 1234.5, 10, 25);
    item(2, 7001, "P", 101, QStringLiteral("CAIXAS"), 3, 40, 10, 30, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    item(3, 7001, "P", 101, QStringLiteral("SEM QUANTIDADE"), 0, 40, 10, 0, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    item(4, 7001, "S", QVariant(), QStringLiteral("FRETE INTERNO"), 1, 0, 7, 7, 0, 0, 0, QStringLiteral("040"), QStringLiteral("UN"));
    itens(7001, 14, 10);  // 18 rows: the 17th carries
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const QStringList l = linhas(1);
    EXPECT_EQ(l[18].mid(57, 7), direita(QStringLiteral("002,5"), 7));      // "KG": quantity at 58
    EXPECT_EQ(l[18].mid(90, 12), direita(QStringLiteral("1.234,500"), 12));  // and weight at 91
    EXPECT_EQ(l[19].mid(57, 7).trimmed(), QString());                       // another unit: no quantity at 58
    EXPECT_EQ(l[19].mid(90, 3).trimmed(), QString());                       // nor weight
    EXPECT_EQ(l[19].mid(93, 7), direita(QStringLiteral("003"), 7));        // its quantity at 94
    EXPECT_EQ(l[20].mid(57, 7).trimmed(), QString());                       // quantity 0: neither
    EXPECT_EQ(l[20].mid(90, 12).trimmed(), QString());
    EXPECT_EQ(l[21].left(13).trimmed(), QString());                         // no product code: none printed
    EXPECT_EQ(l[21].mid(13, 40).trimmed(), QStringLiteral("FRETE INTERNO"));
    EXPECT_EQ(l[21].mid(125, 10), direita(QStringLiteral("7,00"), 10));
    // Carried: 25 + 30 + 0 + 7 and 13 items of 10.
    EXPECT_EQ(l[35].mid(27), QStringLiteral("A TRANSPORTAR....    ") + FormatFloat(QStringLiteral("##,###,##0.00"), 25 + 30 + 0 + 7 + 13 * 10.0));
}

// The body observation after the items: pieces of 130 as rows of the list, each line ended by a
// carriage return one line; long descriptions in pieces of 40, each a line of the page.
TEST_F(NotaAvulsaMarvestoTest, BodyObservationRowsAndDescriptionPieces)
{
    QString obs;
    for (int i = 0; i < 300; ++i)
        obs += QChar(QLatin1Char('A' + i % 26));
    const QString descricao = QString(40, QLatin1Char('D')) + QString(40, QLatin1Char('E')) + QString(40, QLatin1Char('F')) +
                              QString(40, QLatin1Char('G')) + QString(40, QLatin1Char('H')) + QString(20, QLatin1Char('X'));
    notaMarvesto(7001, 121, QStringLiteral("OBSERVACOES_CORPO"), QLatin1Char('\'') + obs + QLatin1Char('\''));
    item(1, 7001, "P", 101, descricao, 1, 12.34, 10, 10);
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    QStringList l = linhas(1);
    for (int i = 0; i < 5; ++i)  // 200 characters on five lines; the last 20 lost
        EXPECT_EQ(l[18 + i].mid(13, 40), descricao.mid(i * 40, 40)) << i;
    EXPECT_EQ(l[23], obs.left(130));  // three rows of 130, 130 and 40 at column 1
    EXPECT_EQ(l[24], obs.mid(130, 130));
    EXPECT_EQ(l[25], obs.mid(260));
    EXPECT_EQ(l[26], QString());

    // Two short lines separated by CR LF: two lines at column 1.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
    notaMarvesto(7002, 122, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'PRIMEIRA LINHA\r\nSEGUNDA LINHA'"));
    itens(7002, 1);
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7002});
    ASSERT_EQ(erro.toStdString(), "");
    l = linhas(1);
    EXPECT_EQ(l[19], QStringLiteral("PRIMEIRA LINHA"));
    EXPECT_EQ(l[20], QStringLiteral("SEGUNDA LINHA"));
    EXPECT_EQ(l[21], QString());
}

// A page break inside the observation's lines carries the items' total and goes on below the
// brought-forward line.
TEST_F(NotaAvulsaMarvestoTest, ObservationLinesContinueOnTheNextPage)
{
    notaMarvesto(7001, 121, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'UM\r\nDOIS\r\nTRES'"));
    itens(7001, 16);
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const QStringList p1 = linhas(1), p2 = linhas(2);
    EXPECT_EQ(p1[34], QStringLiteral("UM"));
    EXPECT_EQ(p1[35].mid(27), QStringLiteral("A TRANSPORTAR....    160,00"));
    EXPECT_EQ(p2[18].mid(9), QStringLiteral("DE TRANSPORTE .....  160,00"));
    EXPECT_EQ(p2[19], QStringLiteral("DOIS"));
    EXPECT_EQ(p2[20], QStringLiteral("TRES"));
}

// The ICMS-group observation from line 37 in pieces of 152; the additional data from the line
// after the summary, the fifth piece only while the line before it stands above 59.
TEST_F(NotaAvulsaMarvestoTest, GroupObservationAndAdditionalDataPieces)
{
    QString grupo, adicionais;
    for (int i = 0; i < 400; ++i)
        grupo += QChar(QLatin1Char('a' + i % 26));
    for (int i = 0; i < 395; ++i)
        adicionais += QChar(QLatin1Char('0' + i % 10));
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1'").arg(grupo));
    struct Caso {
        bool resumo;
        int primeira, pecas;
    };
    // With the summary's row on 55 the data starts at 56 and its fifth piece would follow line 59;
    // without a row it starts at 54 and all five print.
    const Caso casos[] = {{true, 56, 4}, {false, 54, 5}};
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        nota(7001, 121, 1, QStringLiteral("OBSERVACOES_ADICIONAIS"), QLatin1Char('\'') + adicionais + QLatin1Char('\''));
        if (c.resumo)
            tributo(1, 7001, 1, 1205, 12, 144.6);
        itens(7001, 1);
        confirma();
        imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        const QStringList l = linhas(1);
        EXPECT_EQ(l[36], grupo.left(152));
        EXPECT_EQ(l[37], grupo.mid(152, 152));
        EXPECT_EQ(l[38], grupo.mid(304));
        for (int i = 0; i < 5; ++i) {
            const QString esperado = i < c.pecas ? adicionais.mid(i * 79, 79) : QString();
            const QString linha = l[c.primeira - 1 + i];
            // The legend shares line 59 from column 1: compare past its entry.
            if (c.primeira + i == 59)
                EXPECT_EQ(linha.mid(10, 10), esperado.mid(10, 10)) << c.resumo << " piece " << i;
            else
                EXPECT_EQ(linha.left(79), esperado) << c.resumo << " piece " << i;
        }
    }
}

// The carrier's number by its entity's person type; one without digits prints as stored.
TEST_F(NotaAvulsaMarvestoTest, TheCarriersNumberByItsPersonType)
{
    struct Caso {
        const char *tipo, *cgc, *transportadora;
        const char *razao, *esperado;
    };
    const Caso casos[] = {
        {"J", "99888777000166", "1", "TRANSPORTES RIO", "99.888.777/0001-66"},
        {"F", "12345678909", "1", "TRANSPORTES RIO", "123.456.789-09"},
        {"J", ".", "1", "TRANSPORTES RIO", "."},
        {"J", "ISENTO", "1", "TRANSPORTES RIO", "ISENTO"},  // no digit: as stored, the run goes on
        {"X", "99888777000166", "1", "TRANSPORTES RIO", "99888777000166"},
        {"J", "99888777000166", "NULL", "O PROPRIO", ""},
    };
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        host(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET TIPO_ENTIDADE = '%1' WHERE ID_ENTIDADE = 20").arg(QLatin1String(c.tipo)));
        host(QStringLiteral("UPDATE NOVRA_VEN.TRANSPORTADORA SET CGC = '%1'").arg(QLatin1String(c.cgc)));
        notaMarvesto(7001, 121);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = %1").arg(QLatin1String(c.transportadora)));
        confirma();
        imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
        ASSERT_EQ(erro.toStdString(), "") << c.cgc;
        const QStringList l = linhas(1);
        EXPECT_EQ(l[46].mid(127).trimmed(), QLatin1String(c.esperado)) << c.tipo << " " << c.cgc;
        EXPECT_EQ(l[46].left(20).trimmed(), QLatin1String(c.razao)) << c.transportadora;
    }
}

// A run of two long notes: the second starts its lines, its brought-forward line and its total at
// zero, on a page of its own; a reprint writes nothing; a cancelled dialog prints nothing.
TEST_F(NotaAvulsaMarvestoTest, ARunOfTwoLongNotesAndTheConfirmations)
{
    notaMarvesto(7001, 121);
    itens(7001, 20);
    notaMarvesto(7002, 122);
    item(7002 * 100 + 1, 7002, "P", 101, QStringLiteral("OUTRO 1"), 1, 12.34, 10, 4);
    for (int i = 2; i <= 18; ++i)
        item(7002 * 100 + i, 7002, "P", 101, QStringLiteral("OUTRO %1").arg(i), 1, 12.34, 10, 4);
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 4);
    EXPECT_EQ(linhas(3)[2].mid(143), QStringLiteral("000122"));
    EXPECT_EQ(linhas(3)[18].mid(13, 40).trimmed(), QStringLiteral("OUTRO 1"));  // the second note's first line is 19
    EXPECT_EQ(linhas(3)[35].mid(27), QStringLiteral("A TRANSPORTAR....    68,00"));  // 17 of 4,00, nothing of the first note
    EXPECT_EQ(linhas(4)[18].mid(9), QStringLiteral("DE TRANSPORTE .....  68,00"));
    EXPECT_EQ(linhas(4)[19].mid(13, 40).trimmed(), QStringLiteral("OUTRO 18"));
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "I/122");

    // Printed again: the same pages, nothing written.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5");
    confirma();
    imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(sequencia(), 5);

    // The host's dialog cancelled: no page, nothing written.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    const size_t antes = trabalhos.size();
    dialogo(false);
    imprime(&ex_impressao_nota_avulsa_marvesto, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), antes);
    EXPECT_EQ(estado(7001), "D/121");
}

// The host's dialog is the run's first confirmation: with the screen closed nothing prints.
TEST_F(NotaAvulsaMarvestoTest, WithTheScreenClosedNothingPrints)
{
    notaMarvesto(7001, 121);
    itens(7001, 1);
    delete tela;
    tela = nullptr;
    ASSERT_EQ(F_Nota_Avulsa, nullptr);
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7001)");
    TRDprint impressora;
    ImpressaoNotaAvulsaMarvesto(nullptr, &impressora);
    EXPECT_FALSE(impressora.Aberto());
    EXPECT_EQ(estado(7001), "D/121");
    tela = new TF_Nota_Avulsa;
}

}  // namespace
