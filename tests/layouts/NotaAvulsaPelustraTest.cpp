// The Pelustra stand-alone invoice form: the raw job the print queue receives, compared byte by
// byte with lines worked out here from the form's line map (control sequences, fixed widths,
// 36 lines a page, carry-forward lines), every selected note in one job, the notes marked only
// once the queue took it, and the note number by configuration.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaPelustra.h"

namespace {

const QString kEsc = QString(QChar(0x1b));

// Blanks, a text cut or filled to a width, a number right-aligned in a width (never cut).
QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString esq(const QString &t, int n) { return t.left(n) + b(n - int(t.left(n).size())); }
QString dir(const QString &t, int n) { return b(std::max(0, n - int(t.size()))) + t; }

// The job as lines; every line ends CR LF, the text in Latin-1.
class Esperado {
public:
    void l(const QString &t = QString()) { bytes += t.toLatin1() + "\r\n"; }
    void vazias(int n)
    {
        for (int i = 0; i < n; ++i)
            l();
    }
    // Lines 1 to 16 of a page for client 10's note; after a break 13 blanks before the postal code.
    void cabecalho(const QString &numero, bool aposQuebra = false)
    {
        l(kEsc + QLatin1Char('0'));                              // 1/8 inch
        l(kEsc + QLatin1Char('2'));                              // 1/6 inch
        l(kEsc + QLatin1Char('G'));                              // double strike on
        l(kEsc + QChar(0x12) + b(69) + dir(numero, 8));          // number in columns 70-77
        l(kEsc + QLatin1Char('H'));                              // double strike off
        l();
        l(b(60) + esq(QStringLiteral("5102"), 7));               // CFOP, columns 61-67
        l(b(60) + QStringLiteral("16/12/2026"));                 // issue date from 61
        vazias(2);
        l(b(8) + esq(QStringLiteral("Açougue Teste"), 44) + b(aposQuebra ? 13 : 4) + QStringLiteral("77500000"));
        l(b(8) + esq(QStringLiteral("RUA DO CLIENTE 20"), 35) + b(13) + esq(QStringLiteral("VILA NOVA"), 17));
        l(b(8) + esq(QStringLiteral("PORTO NACIONAL"), 27) + b(21) + QStringLiteral("TO"));
        l(b(8) + esq(documento, 23) + b(24) + esq(QStringLiteral("291111111"), 16));
        vazias(2);
    }
    // An item: quantity "#,###,##0" right 8, description left 38, unit value "##,###,##0.0000"
    // right 9, total "#,###,##0.00" right 10.
    void item(const QString &qtd, const QString &descricao, const QString &unitario, const QString &total)
    {
        l(b(1) + dir(qtd, 8) + b(1) + esq(descricao, 38) + b(1) + dir(unitario, 9) + b(2) + dir(total, 10));
    }
    void desconto(const QString &descricao, const QString &percentual, const QString &valor)
    {
        l(b(2) + esq(descricao + QStringLiteral(" (") + dir(percentual, 7) + QStringLiteral(" )"), 40) + b(16) + dir(valor, 12));
    }
    void cabecalhoTitulos() { l(b(12) + QStringLiteral("VENCIMENTO(s):")); }
    void titulo(const QString &vencimento, const QString &valor) { l(b(13) + vencimento + QStringLiteral("  -  ") + dir(valor, 12)); }
    void aTransportar(const QString &valor) { l(kEsc + QChar(0x12) + b(5) + QStringLiteral("A TRANSPORTAR") + b(40) + dir(valor, 12)); }
    void deTransporte(const QString &valor) { l(b(7) + QStringLiteral("DE TRANSPORTE") + b(40) + dir(valor, 12)); }
    // Without observation: two empty lines and the total from column 59; then three empty lines.
    void fecho(const QString &total)
    {
        vazias(2);
        l(b(58) + dir(total, 12));
        vazias(3);
    }

    QByteArray bytes;
    QString documento = QStringLiteral("12.345.678/0001-95");
};

class NotaAvulsaPelustraTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
        host("UPDATE NOVRA_FIN.CLIENTE SET ENDERECO = 'RUA DO CLIENTE', NUMERO = '20', BAIRRO = 'VILA NOVA', CIDADE = 'PORTO NACIONAL', "
             "CEP = '77500000', INSCRICAO_ESTADUAL = '291111111' WHERE CODIGO_CLIENTE = 10");
    }
    void itens(int nota, int quantos, int primeiro = 1)
    {
        for (int i = 0; i < quantos; ++i)
            item(nota * 100 + primeiro + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(primeiro + i), 2, 1, 10, 20);
    }
    void desconto(int id, int nota, const char *tipo, double percentual, double valor)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                            "VALUES (%1, %2, '%3', %4, %5)")
                 .arg(id)
                 .arg(nota)
                 .arg(QLatin1String(tipo))
                 .arg(percentual)
                 .arg(valor));
    }
    // A title of the note by its own note column.
    void tituloProprio(int id, int nota, const QString &vencimento, double valor)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, "
                            "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 10, 'X', %2, %3, %4)")
                 .arg(id)
                 .arg(vencimento.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(vencimento))
                 .arg(valor)
                 .arg(nota));
    }
    QString serie(int seq) { return hostScalar(QStringLiteral("SELECT SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq)).toString(); }
    void roda(const QVariantList &notas) { imprime(&ex_impressao_nota_avulsa_pelustra, notas); }
    // The job's lines, to point at a difference.
    static std::string linhas(const QByteArray &job) { return QString::fromLatin1(job).replace(QLatin1String("\r\n"), QLatin1String("|\n")).toStdString(); }
};

TEST_F(NotaAvulsaPelustraTest, OnePageOfItemsDiscountsAndTitlesByteByByte)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_pelustra"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_pelustra));
    nota(7001, 121);
    itens(7001, 2);
    desconto(1, 7001, "PR", 5, 1.5);
    desconto(2, 7001, "ES", 10, 2);
    desconto(3, 7001, "CO", 2.5, 0.5);
    desconto(4, 7001, "TR", 1, 0.2);
    // Two titles of the same date and amount make one line; one without date.
    tituloProprio(901, 7001, QStringLiteral("10/01/2027"), 100);
    tituloProprio(902, 7001, QStringLiteral("10/01/2027"), 100);
    tituloProprio(903, 7001, QString(), 87.5);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(tela->RDprint->PageCount(), 0);  // the text printer is not used

    Esperado e;
    e.cabecalho(QStringLiteral("121"));
    e.item(QStringLiteral("2"), QStringLiteral("ITEM 1"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.item(QStringLiteral("2"), QStringLiteral("ITEM 2"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.desconto(QStringLiteral("DESCONTO PROMOCIONAL"), QStringLiteral("5,00%"), QStringLiteral("1,50"));
    e.desconto(QStringLiteral("(#) DESCONTO ESPECIAL"), QStringLiteral("10,00%"), QStringLiteral("2,00"));
    e.desconto(QStringLiteral("DESCONTO CONCEDIDO"), QStringLiteral("2,50%"), QStringLiteral("0,50"));
    e.desconto(QStringLiteral("DESCONTO PROMOCIONAL **"), QStringLiteral("1,00%"), QStringLiteral("0,20"));
    e.cabecalhoTitulos();
    e.titulo(QStringLiteral("10/01/2027"), QStringLiteral("100,00"));
    e.titulo(QStringLiteral("C/APRES"), QStringLiteral("87,50"));
    // 16 header lines, 14 of item area (9 rows and the heading, 4 empty), 3 of total, 3 empty.
    e.vazias(14 - 9);
    e.fecho(QStringLiteral("2.287,50"));
    EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes));
    EXPECT_EQ(trabalhos[0].count("\r\n"), 36);
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(serie(7001), "");  // the number is the note's own: SERIE untouched
}

TEST_F(NotaAvulsaPelustraTest, TwelveAndThirteenRowsBreakThePage)
{
    // Twelve rows: the carry-forward line, 7 empty lines, a second header and no brought-forward
    // line; the counter stands one further, so 13 empty lines of item area.
    nota(7001, 121);
    itens(7001, 12);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    Esperado e;
    e.cabecalho(QStringLiteral("121"));
    for (int i = 1; i <= 12; ++i)
        e.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.aTransportar(QStringLiteral("240,00"));
    e.vazias(7);
    e.cabecalho(QStringLiteral("121"), true);
    e.vazias(13);
    e.fecho(QStringLiteral("2.287,50"));
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes));

    // Thirteen: the second page opens with the first page's amount, then row 13, then 12 empty.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    itens(7001, 1, 13);
    trabalhos.clear();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    Esperado t;
    t.cabecalho(QStringLiteral("121"));
    for (int i = 1; i <= 12; ++i)
        t.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    t.aTransportar(QStringLiteral("240,00"));
    t.vazias(7);
    t.cabecalho(QStringLiteral("121"), true);
    t.deTransporte(QStringLiteral("240,00"));
    t.item(QStringLiteral("2"), QStringLiteral("ITEM 13"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    t.vazias(12);
    t.fecho(QStringLiteral("2.287,50"));
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(linhas(trabalhos[0]), linhas(t.bytes));
    EXPECT_EQ(trabalhos[0].count("\r\n"), 72);
}

TEST_F(NotaAvulsaPelustraTest, EachCarriedAmountHoldsOnlyTheItemsSinceThePreviousOne)
{
    // 25 items: every carry-forward line shows what was written since the last brought-forward one.
    nota(7001, 121);
    itens(7001, 25);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    Esperado e;
    e.cabecalho(QStringLiteral("121"));
    for (int i = 1; i <= 12; ++i)
        e.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.aTransportar(QStringLiteral("240,00"));
    e.vazias(7);
    e.cabecalho(QStringLiteral("121"), true);
    e.deTransporte(QStringLiteral("240,00"));
    for (int i = 13; i <= 23; ++i)  // the brought-forward line and 11 rows fill the area
        e.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.aTransportar(QStringLiteral("220,00"));
    e.vazias(7);
    e.cabecalho(QStringLiteral("121"), true);
    e.deTransporte(QStringLiteral("220,00"));
    e.item(QStringLiteral("2"), QStringLiteral("ITEM 24"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.item(QStringLiteral("2"), QStringLiteral("ITEM 25"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.vazias(14 - 1 - 2);  // the counter one further after the break
    e.fecho(QStringLiteral("2.287,50"));
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes));

    // Discounts and titles add nothing: a page of discounts carries 0,00 and the next opens
    // without a brought-forward line.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 700112");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D'");
    for (int i = 1; i <= 12; ++i)
        desconto(i, 7001, "CO", 1, 0.5);
    tituloProprio(901, 7001, QStringLiteral("10/01/2027"), 100);
    trabalhos.clear();
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    Esperado d;
    d.cabecalho(QStringLiteral("121"));
    for (int i = 1; i <= 12; ++i)
        d.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    d.aTransportar(QStringLiteral("240,00"));
    d.vazias(7);
    d.cabecalho(QStringLiteral("121"), true);
    d.deTransporte(QStringLiteral("240,00"));
    for (int i = 1; i <= 11; ++i)
        d.desconto(QStringLiteral("DESCONTO CONCEDIDO"), QStringLiteral("1,00%"), QStringLiteral("0,50"));
    d.aTransportar(QStringLiteral("0,00"));
    d.vazias(7);
    d.cabecalho(QStringLiteral("121"), true);
    d.desconto(QStringLiteral("DESCONTO CONCEDIDO"), QStringLiteral("1,00%"), QStringLiteral("0,50"));
    d.cabecalhoTitulos();
    d.titulo(QStringLiteral("10/01/2027"), QStringLiteral("100,00"));
    d.vazias(14 - 1 - 3);
    d.fecho(QStringLiteral("2.287,50"));
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(linhas(trabalhos[0]), linhas(d.bytes));
}

TEST_F(NotaAvulsaPelustraTest, ARowBeyondTheExpectedPagesStillOpensAPageOfItsOwn)
{
    // 24 rows make two expected pages, but the brought-forward line takes a line of the second:
    // its 24th row goes on a third page instead of below the second page's 36 lines.
    nota(7001, 121);
    itens(7001, 24);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    Esperado e;
    e.cabecalho(QStringLiteral("121"));
    for (int i = 1; i <= 12; ++i)
        e.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.aTransportar(QStringLiteral("240,00"));
    e.vazias(7);
    e.cabecalho(QStringLiteral("121"), true);
    e.deTransporte(QStringLiteral("240,00"));
    for (int i = 13; i <= 23; ++i)
        e.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.aTransportar(QStringLiteral("220,00"));
    e.vazias(7);
    e.cabecalho(QStringLiteral("121"), true);
    e.deTransporte(QStringLiteral("220,00"));
    e.item(QStringLiteral("2"), QStringLiteral("ITEM 24"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.vazias(14 - 1 - 1);
    e.fecho(QStringLiteral("2.287,50"));
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes));
    EXPECT_EQ(trabalhos[0].count("\r\n"), 3 * 36);
}

TEST_F(NotaAvulsaPelustraTest, RowsLeftOnceTheExpectedPagesAreUsedUpStillGoOnAPageOfTheirOwn)
{
    // 156 rows: 13 expected pages, but after the first every page holds the brought-forward line
    // and 11 rows, so 155 rows fill 14 pages; the 156th opens a 15th instead of running on
    // below the 14th page's carried amount.
    nota(7001, 121);
    itens(7001, 156);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    Esperado e;
    e.cabecalho(QStringLiteral("121"));
    int n = 0;
    for (int pagina = 1; pagina <= 14; ++pagina) {
        if (pagina > 1)
            e.deTransporte(QStringLiteral("%1,00").arg(n == 12 ? 240 : 220));
        const int linhas = pagina == 1 ? 12 : 11;
        for (int i = 0; i < linhas; ++i)
            e.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(++n), QStringLiteral("10,0000"), QStringLiteral("20,00"));
        e.aTransportar(QStringLiteral("%1,00").arg(linhas * 20));
        e.vazias(7);
        e.cabecalho(QStringLiteral("121"), true);
    }
    ASSERT_EQ(n, 155);
    e.deTransporte(QStringLiteral("220,00"));
    e.item(QStringLiteral("2"), QStringLiteral("ITEM 156"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.vazias(14 - 1 - 1);
    e.fecho(QStringLiteral("2.287,50"));
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes));
    EXPECT_EQ(trabalhos[0].count("\r\n"), 15 * 36);
}

TEST_F(NotaAvulsaPelustraTest, TheTitlesHeadingPastTheTwelfthLineStillBreaksThePage)
{
    // Eleven items, then the first title: the heading takes the count from 11 to 13.
    nota(7001, 121);
    itens(7001, 11);
    tituloProprio(901, 7001, QStringLiteral("10/01/2027"), 100);
    tituloProprio(902, 7001, QStringLiteral("10/02/2027"), 100);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    Esperado e;
    e.cabecalho(QStringLiteral("121"));
    for (int i = 1; i <= 11; ++i)
        e.item(QStringLiteral("2"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("10,0000"), QStringLiteral("20,00"));
    e.cabecalhoTitulos();
    e.titulo(QStringLiteral("10/01/2027"), QStringLiteral("100,00"));
    e.aTransportar(QStringLiteral("220,00"));
    e.vazias(7);
    e.cabecalho(QStringLiteral("121"), true);
    // The running amount carried over before the next row, a title, which adds nothing to it.
    e.deTransporte(QStringLiteral("220,00"));
    e.titulo(QStringLiteral("10/02/2027"), QStringLiteral("100,00"));
    // The counter starts one further after the break and the brought-forward line does not
    // raise it: 36 lines on this page.
    e.vazias(14 - 1 - 1);
    e.fecho(QStringLiteral("2.287,50"));
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes));
}

TEST_F(NotaAvulsaPelustraTest, EverySelectedNotePrintsAndIsMarkedOnlyOnceTheQueueTookTheJob)
{
    nota(7001, 121);
    nota(7002, 122);
    itens(7001, 1);
    itens(7002, 1);
    // The queue refuses: no note marked.
    falhaImpressao = true;
    roda({7001, 7002});
    falhaImpressao = false;
    EXPECT_EQ(erro, "Impressora desligada");
    EXPECT_EQ(estado(7001), "D/121");
    EXPECT_EQ(estado(7002), "D/122");

    // Both notes, one after the other in one job, both marked.
    roda({7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(trabalhos.size(), 1u);
    Esperado e;
    for (const char *n : {"121", "122"}) {
        e.cabecalho(QString::fromLatin1(n));
        e.item(QStringLiteral("2"), QStringLiteral("ITEM 1"), QStringLiteral("10,0000"), QStringLiteral("20,00"));
        e.vazias(13);
        e.fecho(QStringLiteral("2.287,50"));
    }
    EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes));
    EXPECT_EQ(estado(7001), "I/121");
    EXPECT_EQ(estado(7002), "I/122");

    // An outgoing note under the key is neither printed nor marked; nothing selected sends nothing.
    nota(7003, 123);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 7003");
    trabalhos.clear();
    roda({7003});
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(estado(7003), "D/123");
}

TEST_F(NotaAvulsaPelustraTest, TheNumberByConfigurationAndANoteWithoutOne)
{
    // Numbering left to the notes: the own number printed and stored with SERIE "U".
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1");
    nota(7001, 4567);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(QString::fromLatin1(trabalhos[0]).section(QLatin1String("\r\n"), 3, 3), kEsc + QChar(0x12) + b(69) + dir(QStringLiteral("4567"), 8));
    EXPECT_EQ(estado(7001), "I/4567");
    EXPECT_EQ(serie(7001), "U");

    // A note without number is refused under either setting: nothing sent, nothing written.
    for (int controla : {0, 1}) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = %1").arg(controla));
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
        nota(7002, 0);
        trabalhos.clear();
        roda({7002});
        EXPECT_EQ(erro, "abort") << controla;
        EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("não possui número"))) << dialogs->lastText().toStdString();
        EXPECT_TRUE(trabalhos.empty());
        EXPECT_EQ(estado(7002), "D/0");
    }
}

TEST_F(NotaAvulsaPelustraTest, MasksFixedWidthsAndTheObservationLines)
{
    struct Caso {
        const char *tipo;
        const char *cgc;
        const char *documento;
    };
    // Every type but "J" takes the CPF mask; the stored characters as they stand.
    const Caso casos[] = {{"J", "12345678000195", "12.345.678/0001-95"},
                          {"F", "12345678901", "123.456.789-01"},
                          {"E", "12345678901", "123.456.789-01"},
                          {"", "12345678901", "123.456.789-01"}};
    const QString longa(60, QLatin1Char('D'));
    for (const Caso &c : casos) {
        host(QStringLiteral("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = %1, CGC = '%2' WHERE CODIGO_CLIENTE = 10")
                 .arg(*c.tipo ? QStringLiteral("'%1'").arg(QLatin1String(c.tipo)) : QStringLiteral("NULL"), QLatin1String(c.cgc)));
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        // An observation of 200: three pieces of 55, the rest lost; a description cut at 38; a
        // number wider than its field written whole.
        nota(7001, 121, 1, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'%1'").arg(QString(100, QLatin1Char('A')) + QString(100, QLatin1Char('Z'))));
        item(1, 7001, "P", 101, longa, 123456789, 1, 10, 20);
        trabalhos.clear();
        roda({7001});
        ASSERT_EQ(erro.toStdString(), "") << c.tipo;
        ASSERT_EQ(trabalhos.size(), 1u);
        Esperado e;
        e.documento = QString::fromLatin1(c.documento);
        e.cabecalho(QStringLiteral("121"));
        e.item(QStringLiteral("123.456.789"), longa, QStringLiteral("10,0000"), QStringLiteral("20,00"));
        e.vazias(13);
        const QString obs = QString(100, QLatin1Char('A')) + QString(100, QLatin1Char('Z'));
        e.l(b(1) + obs.mid(0, 55));
        e.l(b(1) + esq(obs.mid(55, 55), 55));
        e.l(b(1) + esq(obs.mid(110, 55), 55) + b(1) + dir(QStringLiteral("2.287,50"), 12));  // the total in columns 58-69
        e.vazias(3);
        EXPECT_EQ(linhas(trabalhos[0]), linhas(e.bytes)) << c.tipo;
    }
}

}  // namespace
