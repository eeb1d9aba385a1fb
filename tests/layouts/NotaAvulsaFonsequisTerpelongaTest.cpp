// The Fonsequis Terpelonga stand-alone invoice form: golden pages of one and of two pages built
// here from the form's field map (the amount in words, six titles one below the other, one item
// area of 32 counted lines a page carried over under the masks, the freight clause, the
// substitution amounts, the producer line, the receipt), and the recipient, reprint and receipt
// cases.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaCotrivalia.h"
#include "layouts/U_ImpressaoNotaAvulsaFonsequisTerpelonga.h"

namespace {

class NotaAvulsaFonsequisTerpelongaTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA_FIS.EMPRESA SET RAZAO_SOCIAL = 'FRIGORIFICO TERPELONGA LTDA', SIF = '2345' WHERE CODIGO_EMPRESA = 1");
    }
    void notaTerpelonga(int seq, int numero, const QString &colunas = QString(), const QString &valores = QString())
    {
        nota(seq, numero, 1, QStringLiteral("BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO") + (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas),
             QStringLiteral("500, 60") + (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        tributo(seq * 10, seq, 1, 1205, 12, 144.6);
    }
    void itens(int nota, int quantos)
    {
        for (int i = 1; i <= quantos; ++i)
            item(nota * 100 + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 12.34, 10, 10);
    }
    // The printer's own set-up, confirmed.
    void setup() { dialogo(); }
    // A page with the exit time (the server's clock) blanked.
    QString folha(int p) { return semHora(pagina(p), 16, 142, 8); }
};

// Header and recipient of every page: "XX", the number at the top and at the foot, the nature's
// first 40, the CFOP with its point, client 10 (code " - " name, CNPJ mask, the entity's address).
void cabecalhoTerpelonga(Pagina &p, const QString &numero)
{
    p.em(3, 107, QStringLiteral("XX"));
    p.em(3, 147, numero);
    p.em(83, 147, numero);
    p.em(9, 1, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
    p.em(9, 62, QStringLiteral("5.102"));
    p.em(12, 1, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(12, 112, QStringLiteral("12.345.678/0001-95"));
    p.em(12, 142, QStringLiteral("16/12/2026"));
    p.em(14, 1, QStringLiteral("RUA A 10"));
    p.em(14, 83, QStringLiteral("CENTRO"));
    p.em(14, 120, QStringLiteral("77000000"));
    p.em(14, 142, QStringLiteral("17/12/2026"));
    p.em(16, 1, QStringLiteral("PALMAS"));
    p.em(16, 72, QStringLiteral("6332150000"));
    p.em(16, 101, QStringLiteral("TO"));
    p.em(16, 107, QStringLiteral("290000000"));
}

// An item of product 101 (unit "KG", letter code "A"): code own 8 at 1, the description's piece at
// 10, the letter code at 66, the tax situation at 73, the unit at 79, the quantity "000#.###" own
// 8 at 85, the unit value "###,###,##0.0000" own 10 at 104, the total own 10 at 136, ICMS and
// IPI "#0.0" at 150 and 157.
void itemTerpelonga(Pagina &p, int l, const QString &descricao, const QString &total = QStringLiteral("10,00"))
{
    alinhadoEm(p, l, 1, QStringLiteral("101"), 8);
    p.em(l, 10, descricao);
    p.em(l, 66, QStringLiteral("A"));
    p.em(l, 73, QStringLiteral("000"));
    p.em(l, 79, QStringLiteral("KG"));
    alinhadoEm(p, l, 85, QStringLiteral("0001"), 8);
    alinhadoEm(p, l, 104, QStringLiteral("10,0000"), 10);
    alinhadoEm(p, l, 136, total, 10);
    p.em(l, 150, QStringLiteral("12,0"));
    p.em(l, 157, QStringLiteral("0,0"));
}

// The lower blocks of the note's last page: totals in "###,###,##0.00" (the substitution amounts
// of the database's functions, the freight only for FOB), the carrier as stored, the weights
// "###.00" right-aligned to 10, the producer line, the receipt.
void inferioresTerpelonga(Pagina &p, const QString &frete, const QString &total)
{
    const int colunas[5] = {17, 50, 82, 115, 150};
    const QString totais[10] = {QStringLiteral("1.205,00"), QStringLiteral("144,60"), QStringLiteral("500,00"), QStringLiteral("60,00"),
                                QStringLiteral("1.255,00"), frete, QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("2,50"), total};
    for (int i = 0; i < 10; ++i)
        p.em(i < 5 ? 59 : 61, colunas[i % 5], totais[i]);
    p.em(64, 3, QStringLiteral("TRANSPORTES RIO"));
    p.em(64, 101, frete == QLatin1String("0,00") ? QStringLiteral("1") : QStringLiteral("2"));
    p.em(64, 107, QStringLiteral("ABC1234"));
    p.em(64, 135, QStringLiteral("99888777000166"));
    p.em(66, 3, QStringLiteral("AV B"));
    p.em(66, 76, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(66, 129, QStringLiteral("TO"));
    p.em(66, 135, QStringLiteral("29111"));
    p.em(68, 5, QStringLiteral("3"));
    p.em(68, 27, QStringLiteral("CAIXAS"));
    p.em(68, 123, direita(QStringLiteral("130,50"), 10));
    p.em(68, 150, direita(QStringLiteral("122,00"), 10));
    p.em(71, 3, QStringLiteral("MERCADORIA PRODUZIDA POR FRIGORIFICO TERPELONGA LTDA SIF 2345"));
    p.em(83, 35, QStringLiteral("Cliente: 1010 - ACOUGUE TESTE"));
    p.em(83, 100, QStringLiteral("Valor Total: ") + total);
}

// The asterisk runs of a page that continues.
void mascarasTerpelonga(Pagina &p)
{
    const QString oito(8, QLatin1Char('*'));
    for (int l : {59, 61})
        for (int c : {17, 50, 82, 115, 150})
            p.em(l, c, oito);
    p.em(64, 3, oito), p.em(64, 101, QStringLiteral("*")), p.em(64, 107, oito), p.em(64, 135, oito);
    p.em(66, 3, oito), p.em(66, 76, oito), p.em(66, 129, QStringLiteral("**")), p.em(66, 135, oito);
    for (int c : {5, 27, 125, 150})
        p.em(68, c, oito);
}

TEST_F(NotaAvulsaFonsequisTerpelongaTest, GoldenPageOfOneNote)
{
    EXPECT_EQ(ExportacaoPropria("ex_ImpressaoNotaAvulsaFonsequisTerpelonga"),
              reinterpret_cast<void *>(&ex_ImpressaoNotaAvulsaFonsequisTerpelonga));
    const QString adicionais = QString(70, QLatin1Char('A')) + QString(70, QLatin1Char('B')) + QString(60, QLatin1Char('C'));
    // CIF with a freight of 150: the clause closes the item area, the freight field prints "0,00".
    notaTerpelonga(7001, 121, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'ENTREGA NO CAIS 3', '%1'").arg(adicionais));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 150, VALOR_TOTAL = 1234567.89");
    item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO BOVINO"), 1, 12.34, 10, 10);
    const QString longa = QStringLiteral("Peça ") + QString(195, QLatin1Char('P'));
    item(2, 7001, "P", 101, longa, 1, 12.34, 10, 10);
    // Eight titles, inserted out of order: the six earliest due dates on lines 18 to 23.
    for (int i : {8, 3, 1, 5, 2, 7, 4, 6})
        titulo(900 + i, 7001, QStringLiteral("501-%1").arg(i), QStringLiteral("10/%1/2027").arg(i, 2, 10, QLatin1Char('0')), 100 * i);
    setup();
    imprime(&ex_ImpressaoNotaAvulsaFonsequisTerpelonga, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);

    Pagina p(88, 165);
    cabecalhoTerpelonga(p, QStringLiteral("000121"));
    // The words of 1.234.567,89 in capitals without accents, 80 and 25 characters from line 19.
    const QString extenso =
        QStringLiteral("UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS");
    p.em(19, 17, extenso.left(80));
    p.em(20, 17, extenso.mid(80));
    for (int i = 1; i <= 6; ++i) {
        p.em(17 + i, 107, QStringLiteral("501-%1").arg(i));
        p.em(17 + i, 130, QStringLiteral("10/%1/2027").arg(i, 2, 10, QLatin1Char('0')));
        p.em(17 + i, 149, direita(FormatFloat(QStringLiteral("###,###,##0.00"), 100 * i), 10));
    }
    itemTerpelonga(p, 24, QStringLiteral("DIANTEIRO BOVINO"));
    // 200 characters without accents: four pieces of 45 and one of 20, each on a line of its own.
    const QString semAcento = QStringLiteral("Peca ") + QString(195, QLatin1Char('P'));
    itemTerpelonga(p, 25, semAcento.left(45));
    for (int i = 1; i <= 4; ++i)
        p.em(25 + i, 10, semAcento.mid(45 * i, 45));
    p.em(30, 7, QStringLiteral("ENTREGA NO CAIS 3"));     // the body observation at 7
    p.em(31, 11, QStringLiteral("ICMS CONFORME RICMS"));  // the group observation at 11
    p.em(32, 11, QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00"));
    inferioresTerpelonga(p, QStringLiteral("0,00"), QStringLiteral("1.234.567,89"));
    p.em(72, 3, adicionais.left(70));  // 200 characters: two lines of 70, the rest dropped
    p.em(73, 3, adicionais.mid(70, 70));
    EXPECT_EQ(folha(1).toStdString(), p.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1,121-2,121-3,121-4,121-5,121-6,121-7,121-8");
    EXPECT_EQ(sequencia(), 121);
}

// 32 counted lines fill the first page's item area (24 to 55); the 33rd, here the items' group
// observation, goes to a second page after the carried total on 56 and the brought-forward line on 24.
TEST_F(NotaAvulsaFonsequisTerpelongaTest, GoldenPagesOfAThirtyThreeLineNote)
{
    notaTerpelonga(7001, 121);
    itens(7001, 32);
    setup();
    imprime(&ex_ImpressaoNotaAvulsaFonsequisTerpelonga, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    const QString extenso = QStringLiteral("DOIS MIL, DUZENTOS E OITENTA E SETE REAIS E CINQUENTA CENTAVOS");
    Pagina p1(88, 165);
    cabecalhoTerpelonga(p1, QStringLiteral("000121"));
    p1.em(19, 17, extenso);
    for (int i = 1; i <= 32; ++i)
        itemTerpelonga(p1, 23 + i, QStringLiteral("ITEM %1").arg(i));
    p1.em(56, 10, QStringLiteral("A TRANSPORTAR....           320,00"));
    mascarasTerpelonga(p1);
    EXPECT_EQ(folha(1).toStdString(), p1.texto().toStdString());
    // The continuation page: header, recipient and both numbers, no words, titles or lower blocks.
    Pagina p2(88, 165);
    cabecalhoTerpelonga(p2, QStringLiteral("000121"));
    p2.em(24, 10, QStringLiteral("DE TRANSPORTE....           320,00"));
    p2.em(25, 11, QStringLiteral("ICMS CONFORME RICMS"));
    inferioresTerpelonga(p2, QStringLiteral("30,00"), QStringLiteral("2.287,50"));
    EXPECT_EQ(folha(2).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/121");
}

// 31 items and the group observation are 32 lines: one page. A third page carries again from 56
// after 31 lines (25 to 55), with the total of everything before it.
TEST_F(NotaAvulsaFonsequisTerpelongaTest, PagesCarryEverythingPrintedBeforeThem)
{
    struct Caso {
        int itens, paginas;
    };
    for (const Caso c : {Caso{31, 1}, Caso{63, 3}}) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        notaTerpelonga(7001, 121);
        itens(7001, c.itens);
        setup();
        imprime(&ex_ImpressaoNotaAvulsaFonsequisTerpelonga, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        ASSERT_EQ(tela->RDprint->PageCount(), c.paginas) << c.itens;
        if (c.paginas == 1) {
            EXPECT_EQ(pagina(1).split(QLatin1Char('\n'))[54].mid(10, 19), QStringLiteral("ICMS CONFORME RICMS"));
            continue;
        }
        // Page 2: items 33 to 63 on 25 to 55, then the carried 630,00 on 56.
        const QStringList l2 = pagina(2).split(QLatin1Char('\n'));
        EXPECT_EQ(l2[24].mid(9, 7), QStringLiteral("ITEM 33"));
        EXPECT_EQ(l2[54].mid(9, 7), QStringLiteral("ITEM 63"));
        EXPECT_EQ(l2[55].mid(9), QStringLiteral("A TRANSPORTAR....           630,00"));
        const QStringList l3 = pagina(3).split(QLatin1Char('\n'));
        EXPECT_EQ(l3[23].mid(9), QStringLiteral("DE TRANSPORTE....           630,00"));
        EXPECT_EQ(l3[24].mid(10, 19), QStringLiteral("ICMS CONFORME RICMS"));
    }
}

// A foreign client, a reprint, a long name in the receipt, FOB freight without clause.
TEST_F(NotaAvulsaFonsequisTerpelongaTest, RecipientReprintReceiptAndFreight)
{
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 10");
    host(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET NOME = '%1' WHERE ID_ENTIDADE = 10").arg(QString(60, QLatin1Char('N'))));
    notaTerpelonga(7001, 121);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I', FRETE = 150");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5");
    itens(7001, 1);
    setup();
    imprime(&ex_ImpressaoNotaAvulsaFonsequisTerpelonga, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    const QStringList l = pagina(1).split(QLatin1Char('\n'));
    EXPECT_EQ(l[11].mid(111, 18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(l[15].mid(106, 6), QStringLiteral("ISENTO"));
    EXPECT_EQ(l[2].mid(146), QStringLiteral("000121"));  // its own number
    // "Cliente: " and the name, cut to 60 together.
    EXPECT_EQ(l[82].mid(34, 60), (QStringLiteral("Cliente: 1010 - ") + QString(60, QLatin1Char('N'))).left(60));
    EXPECT_EQ(l[82].mid(94, 5).trimmed(), QString());
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("CLAUSULA CIF")));  // FOB: no clause
    EXPECT_EQ(l[60].mid(16, 6), QStringLiteral("150,00"));             // and the freight in the totals
    // Already printed: nothing written.
    EXPECT_EQ(sequencia(), 5);
    EXPECT_EQ(estado(7001), "I/121");
}

// Neither this form nor Cotrivalia needs the host's screen: with the screen closed the notes
// handed over still print after the printer's own set-up and are written back.
TEST_F(NotaAvulsaFonsequisTerpelongaTest, TheFormsWithoutTheHostsDialogPrintWithTheScreenClosed)
{
    const struct {
        void (*forma)(QObject *, TRDprint *);
        const char *nome;
    } formas[] = {{&ImpressaoNotaAvulsaFonsequisTerpelonga, "Terpelonga"}, {&ImpressaoNotaAvulsaCotrivalia, "Cotrivalia"}};
    notaTerpelonga(7001, 121);
    itens(7001, 1);
    delete tela;
    tela = nullptr;
    ASSERT_EQ(F_Nota_Avulsa, nullptr);
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7001)");
    for (const auto &f : formas) {
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
        TRDprint impressora;
        setup();
        f.forma(nullptr, &impressora);
        EXPECT_EQ(impressora.PageCount(), 1) << f.nome;
        EXPECT_TRUE(impressora.PageText(1).contains(QStringLiteral("ITEM 1"))) << f.nome;
        EXPECT_EQ(estado(7001), "I/121") << f.nome;
    }
    tela = new TF_Nota_Avulsa;
}

}  // namespace
