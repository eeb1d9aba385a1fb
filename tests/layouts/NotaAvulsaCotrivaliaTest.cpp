// The Cotrivalia stand-alone invoice form: golden pages of a run of two notes built here from the
// form's field map (titles on flowing lines, the items' weight and four-decimal unit value, the
// observations and the freight clause below the items); the 13-line body refused once composed,
// writing nothing of the run; where the freight clause falls.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaCotrivalia.h"

namespace {

class NotaAvulsaCotrivaliaTest : public NotaAvulsaTest {
protected:
    void notaCotrivalia(int seq, int numero, const QString &colunas = QString(), const QString &valores = QString())
    {
        nota(seq, numero, 1, colunas, valores);
        tributo(seq * 10, seq, 1, 1205, 12, 144.6);
    }
    void itens(int nota, int quantos)
    {
        for (int i = 1; i <= quantos; ++i)
            item(nota * 100 + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 12.34, 10, 10);
    }
    void setup() { dialogo(); }
    QStringList linhas(int p) { return pagina(p).split(QLatin1Char('\n')); }
};

// Header and recipient: "XX" in the default pitch, the number in comp12, client 10.
void cabecalhoCotrivalia(Pagina &p, const QString &numero)
{
    p.em(4, 96, QStringLiteral("XX"));
    p.em(4, 128, numero);
    p.em(9, 1, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));
    p.em(9, 52, QStringLiteral("5.102"));
    p.em(12, 1, QStringLiteral("1010 - ACOUGUE TESTE"));
    p.em(12, 96, QStringLiteral("12.345.678/0001-95"));
    p.em(12, 138, QStringLiteral("16/12/2026"));
    p.em(14, 1, QStringLiteral("RUA A 10"));
    p.em(14, 83, QStringLiteral("CENTRO"));
    p.em(14, 111, QStringLiteral("77000000"));
    p.em(14, 138, QStringLiteral("17/12/2026"));
    p.em(16, 1, QStringLiteral("PALMAS"));
    p.em(16, 68, QStringLiteral("6332150000"));
    p.em(16, 89, QStringLiteral("TO"));
    p.em(16, 96, QStringLiteral("290000000"));
}

// An item line: the code right-aligned to 5 at 1, the description whole at 9, the letter code's
// first 4 at 76, the tax situation at 84, the unit at 93, the weight "#####.00" to 6 at 97, the
// unit value "###,###,##0.0000" to 10 at 108, the total to 10 at 127, ICMS "#0.0" at 145.
void itemCotrivalia(Pagina &p, int l, const QString &codigo, const QString &descricao, const QString &classe, const QString &unidade)
{
    p.em(l, 1, direita(codigo, 5));
    p.em(l, 9, descricao);
    p.em(l, 76, classe);
    p.em(l, 84, QStringLiteral("000"));
    p.em(l, 93, unidade);
    p.em(l, 97, direita(QStringLiteral("12,34"), 6));
    p.em(l, 108, direita(QStringLiteral("10,0000"), 10));
    p.em(l, 127, direita(QStringLiteral("10,00"), 10));
    p.em(l, 145, QStringLiteral("12,0"));
}

// Totals, carrier and volumes; `cif`: freight type 1 and the freight field "0,00".
void inferioresCotrivalia(Pagina &p, bool cif)
{
    const int colunas[5] = {19, 50, 85, 115, 140};
    const QString totais[10] = {QStringLiteral("1.205,00"), QStringLiteral("144,60"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                QStringLiteral("1.255,00"), cif ? QStringLiteral("0,00") : QStringLiteral("30,00"), QStringLiteral("0,00"),
                                QStringLiteral("0,00"), QStringLiteral("2,50"), QStringLiteral("2.287,50")};
    for (int i = 0; i < 10; ++i)
        p.em(i < 5 ? 41 : 43, colunas[i % 5], totais[i]);
    p.em(46, 2, QStringLiteral("TRANSPORTES RIO"));
    p.em(46, 73, cif ? QStringLiteral("1") : QStringLiteral("2"));
    p.em(46, 79, QStringLiteral("ABC1234"));
    p.em(46, 105, QStringLiteral("99888777000166"));  // as stored
    p.em(48, 2, QStringLiteral("AV B"));
    p.em(48, 70, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(48, 97, QStringLiteral("TO"));  // over the city's last characters
    p.em(48, 105, QStringLiteral("29111"));
    p.em(50, 11, QStringLiteral("3"));
    p.em(50, 20, QStringLiteral("CAIXAS"));
    p.em(50, 105, QStringLiteral("130,500"));
    p.em(50, 138, QStringLiteral("122,000"));
}

TEST_F(NotaAvulsaCotrivaliaTest, GoldenPagesOfARunOfTwoNotes)
{
    EXPECT_EQ(ExportacaoPropria("ex_ImpressaoNotaAvulsaCotrivalia"), reinterpret_cast<void *>(&ex_ImpressaoNotaAvulsaCotrivalia));
    // CIF with 150,50: the clause after a blank line below the observations.
    notaCotrivalia(7001, 121, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'ENTREGA NO CAIS 3'"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 150.5 WHERE SEQUENCIAL_NOTA_SAIDA = 7001");
    item(1, 7001, "P", 101, QStringLiteral("Dianteiro Bovino Resfriado"), 1, 12.34, 10, 10);
    item(2, 7001, "P", 12, QStringLiteral("COSTELA"), 1, 12.34, 10, 10, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    // Five titles of 28 characters each.
    for (int i = 1; i <= 5; ++i)
        titulo(900 + i, 7001, QStringLiteral("501-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("10/%1/2027").arg(i, 2, 10, QLatin1Char('0')), 1500);
    // The second note: no titles, no observations, FOB.
    notaCotrivalia(7002, 122);
    itens(7002, 1);
    setup();
    imprime(&ex_ImpressaoNotaAvulsaCotrivalia, {7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);

    Pagina p1(66, 160);
    cabecalhoCotrivalia(p1, QStringLiteral("000121"));
    // Number, two blanks, due date, two blanks, value: 28 characters, the next 10 columns on; the
    // fifth would reach 153 + 28, past 146, and starts line 19.
    const int colunas[5] = {1, 39, 77, 115, 1};
    for (int i = 1; i <= 5; ++i)
        p1.em(i < 5 ? 18 : 19, colunas[i - 1],
              QStringLiteral("501-%1  10/%1/2027  1.500,00").arg(i, 2, 10, QLatin1Char('0')));
    itemCotrivalia(p1, 22, QStringLiteral("101"), QStringLiteral("Dianteiro Bovino Resfriado"), QStringLiteral("A"), QStringLiteral("KG"));
    itemCotrivalia(p1, 23, QStringLiteral("12"), QStringLiteral("COSTELA"), QString(), QStringLiteral("CX"));  // its own unit, no class
    p1.em(24, 9, QStringLiteral("ENTREGA NO CAIS 3"));
    p1.em(25, 9, QStringLiteral("ICMS CONFORME RICMS"));
    p1.em(27, 11, QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,50"));
    inferioresCotrivalia(p1, true);
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());

    Pagina p2(66, 160);
    cabecalhoCotrivalia(p2, QStringLiteral("000122"));
    itemCotrivalia(p2, 22, QStringLiteral("101"), QStringLiteral("ITEM 1"), QStringLiteral("A"), QStringLiteral("KG"));
    p2.em(23, 9, QStringLiteral("ICMS CONFORME RICMS"));
    inferioresCotrivalia(p2, false);
    EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "I/122");
    EXPECT_EQ(titulos(7001), "121-01,121-02,121-03,121-04,121-05");
    EXPECT_EQ(sequencia(), 122);
}

// Where the freight clause falls: after a blank line while fewer than 12 body lines are used.
TEST_F(NotaAvulsaCotrivaliaTest, TheFreightClauseLine)
{
    host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA");  // no group observation: items only
    struct Caso {
        int itens;
        const char *frete;
        double valor;
        int linha;  // 0: no clause
        const char *campo;
    };
    const Caso casos[] = {
        {3, "C", 150.5, 26, "0,00"},    // items on 22 to 24, a blank 25
        {12, "C", 150.5, 34, "0,00"},   // 12 body lines: no blank line, the 13th is the clause
        {3, "C", 0, 0, "0,00"},         // CIF without freight: no clause
        {3, "F", 150.5, 0, "150,50"},   // FOB: the freight in the totals
    };
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        notaCotrivalia(7001, 121);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = '%1', FRETE = %2").arg(QLatin1String(c.frete)).arg(c.valor));
        itens(7001, c.itens);
        setup();
        imprime(&ex_ImpressaoNotaAvulsaCotrivalia, {7001});
        ASSERT_EQ(erro.toStdString(), "") << c.itens;
        const QStringList l = linhas(1);
        EXPECT_EQ(l[20 + c.itens].mid(8, 8).trimmed(), QStringLiteral("ITEM %1").arg(c.itens)) << c.itens;  // the last item on 21 + n
        const QString clausula = QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,50");
        if (c.linha) {
            EXPECT_EQ(l[c.linha - 1].mid(10), clausula) << c.itens;
            EXPECT_EQ(l[c.linha - 2].mid(8).trimmed().isEmpty(), c.itens < 12) << c.itens;
        } else {
            EXPECT_FALSE(pagina(1).contains(QStringLiteral("CLAUSULA CIF"))) << c.frete;
        }
        EXPECT_EQ(l[42].mid(18, 12).trimmed(), QLatin1String(c.campo)) << c.frete;
    }
}

// 13 items fit; a 14th body line refuses the note once composed: the message, no page, nothing of
// the run written (an earlier note of the run is not marked printed either).
TEST_F(NotaAvulsaCotrivaliaTest, AFourteenthBodyLineRefusesTheNoteAndWritesNothingOfTheRun)
{
    host("DELETE FROM NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA");
    notaCotrivalia(7001, 121);
    itens(7001, 13);
    titulo(900, 7001, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 10);
    setup();
    imprime(&ex_ImpressaoNotaAvulsaCotrivalia, {7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(linhas(1)[33].mid(8, 7), QStringLiteral("ITEM 13"));
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(titulos(7001), "121-1");

    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '501-1'");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 120");
    notaCotrivalia(7002, 122);
    itens(7002, 14);
    const size_t antes = trabalhos.size();
    setup();
    imprime(&ex_ImpressaoNotaAvulsaCotrivalia, {7001, 7002});
    EXPECT_EQ(erro, "abort");
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
    EXPECT_EQ(trabalhos.size(), antes);
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(estado(7002), "D/122");
    EXPECT_EQ(titulos(7001), "501-1");
    EXPECT_EQ(sequencia(), 120);
}

// The printer's set-up cancelled: the component drops its document, so the run ends quietly with
// no job and no note marked printed that never reached a printer.
TEST_F(NotaAvulsaCotrivaliaTest, ACancelledSetUpPrintsAndWritesNothing)
{
    notaCotrivalia(7001, 121);
    itens(7001, 1);
    titulo(900, 7001, QStringLiteral("501-1"), QStringLiteral("10/01/2027"), 10);
    dialogo(false);
    imprime(&ex_ImpressaoNotaAvulsaCotrivalia, {7001});
    EXPECT_EQ(erro, "abort");
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(titulos(7001), "501-1");
    EXPECT_EQ(sequencia(), 120);
}

}  // namespace
