// The Vescadura stand-alone invoices and the Brumaspe form of its company 7: golden pages (one
// page; two pages) built here from each form's field map; each note on its own company's form (3
// on Quinvel's, 7 on Brumaspe's); the numbering under controla_formulario with the six-zero skip,
// written with the note once the job was handed over, and given back on any failure; the page
// changes by each page's real capacity; the foot's packaging declaration or additional data.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaBrumaspe.h"
#include "layouts/U_ImpressaoNotaAvulsaVescadura.h"
#include "sys/Settings.h"

#include <QLocale>

namespace {

QString moedaV(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
QString unitarioV(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4); }

// The return site of the installation: address, blanks, the scheduling telephone (104).
const QString kDevolucao = QStringLiteral("Rua das Embalagens 100 Distrito Industrial Araguaina TO").leftJustified(80) +
                           QStringLiteral("Agendamento: 6334140000").rightJustified(24);
// The product observation of code 101: 60 characters, with accents.
const QString kObservacao = QStringLiteral("Conservar sob refrigeração entre 0 e 4 graus; após aberto: 2");

class NotaAvulsaVescaduraTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        sys::setSetting(QStringLiteral("vescadura/coleta_embalagens"), kDevolucao);
        for (const char *sql : {"UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0",
                                "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 4500)",
                                "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 500)",
                                "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (7, 7000)",
                                // Product 202, under batch and validity control, with an observation.
                                "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, UTILIZA_LOTE_VALIDADE) VALUES (902, 902, 'Vacina', 'S')",
                                "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, OBSERVACAO) "
                                "VALUES (902, 202, 'Vacina', 902, 'Aplicar conforme bula')",
                                // Product 203: the same material, no observation.
                                "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (903, 203, 'Vacina', 902)"})
            host(QString::fromUtf8(sql));
        host(QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET OBSERVACAO = '%1' WHERE CODIGO_PRODUTO = 101").arg(kObservacao));
    }
    // The printer's set-up confirmed, then the Vescadura form on the notes.
    void roda(const QVariantList &notas, bool confirma = true)
    {
        dialogo(confirma);
        imprime(&ex_impressao_nota_avulsa_vescadura, notas);
    }
    QString linha(int p, int l)
    {
        const QStringList ls = pagina(p).split(QLatin1Char('\n'));
        return l <= ls.size() ? ls[l - 1] : QString();
    }
    // Single-line items "ITEM i" without product, worth i each.
    void itens(int nota, int quantos, int primeiro = 1)
    {
        for (int i = primeiro; i < primeiro + quantos; ++i)
            item(nota * 1000 + i, nota, "P", QVariant(), QStringLiteral("ITEM %1").arg(i), 1, 1, i, i);
    }
    QString uf(int seq) { return hostScalar(QStringLiteral("SELECT UF FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq)).toString(); }
    void desmarca() { host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D', NOTA_SAIDA = 0"); }
};

// ---- Vescadura's field map -------------------------------------------------------------------

void cabecalhoVescadura(Pagina &p)
{
    p.em(2, 63, QStringLiteral("XX"));
    p.em(7, 1, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(25));
    p.em(7, 33, QStringLiteral("5102"));
    p.em(10, 2, QStringLiteral("ACOUGUE TESTE"));  // the entity's name alone
    p.em(10, 63, QStringLiteral("12.345.678/0001-95"));
    p.em(10, 86, QStringLiteral("16/12/2026"));
    p.em(12, 2, QStringLiteral("RUA A 10"));
    p.em(12, 48, QStringLiteral("CENTRO"));
    p.em(12, 73, QStringLiteral("77000000"));
    p.em(12, 86, QStringLiteral("17/12/2026"));
    p.em(14, 2, QStringLiteral("PALMAS"));
    p.em(14, 45, QStringLiteral("6332150000"));
    p.em(14, 59, QStringLiteral("TO"));
}

// An item line: code "#####" to 5 at 1 (none without product), description at 7, situation at 48,
// unit at 52, quantity "00#.###" to 7 at 53, unit value "###,##0.0000" to 8 at 65, total
// "###,###,##0.00" to 10 at 79, ICMS "#0" at 94; the aligned ones by their characters.
void itemVescadura(Pagina &p, int l, const QString &codigo, const QString &descricao, double quantidade, double unitario, double total)
{
    if (!codigo.isEmpty())
        p.em(l, 1, direita(codigo, 5));
    p.em(l, 7, descricao);
    p.em(l, 48, QStringLiteral("000"));
    p.em(l, 52, QStringLiteral("KG"));
    alinhadoEm(p, l, 53, QStringLiteral("00") + QString::number(int(quantidade)), 7);
    alinhadoEm(p, l, 65, unitarioV(unitario), 8);
    alinhadoEm(p, l, 79, moedaV(total), 10);
    p.em(l, 94, QStringLiteral("12"));
}

// The last page's totals (42, 44) and carrier block (47, 49, 51).
void fechoVescadura(Pagina &p, const QString &transportadora = QStringLiteral("TRANSPORTES RIO"))
{
    p.em(42, 8, moedaV(1205));  // NOVRA_FIS.BASE_ICMS of the ICMS row
    p.em(42, 24, moedaV(144.6));
    p.em(42, 50, QStringLiteral("0,00"));
    p.em(42, 70, QStringLiteral("0,00"));
    p.em(42, 82, moedaV(1255));  // TOTAL_PRODUTOS
    p.em(44, 8, moedaV(30));     // FRETE
    p.em(44, 24, QStringLiteral("0,00"));
    p.em(44, 50, QStringLiteral("0,00"));  // DESPESAS_ACESSORIAS
    p.em(44, 70, moedaV(2.5));            // VALOR_TOTAL_IPI
    p.em(44, 82, moedaV(2287.5));         // VALOR_TOTAL
    p.em(47, 4, transportadora);
    if (transportadora == QLatin1String("O PROPRIO")) {
        p.em(47, 58, QStringLiteral("2"));
        p.em(47, 60, QStringLiteral("ABC1234"));
    } else {
        p.em(47, 58, QStringLiteral("2"));
        p.em(47, 60, QStringLiteral("ABC1234"));
        p.em(47, 75, QStringLiteral("99888777000166"));
        p.em(49, 4, QStringLiteral("AV B"));
        p.em(49, 48, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));  // the state and registration print over its end
        p.em(49, 71, QStringLiteral("TO"));
        p.em(49, 75, QStringLiteral("29111"));
    }
    p.em(51, 10, QStringLiteral("3"));
    p.em(51, 20, QStringLiteral("CAIXAS"));
    p.em(51, 72, QStringLiteral("130,500"));
    p.em(51, 85, QStringLiteral("122,000"));
}

void mascarasVescadura(Pagina &p)
{
    for (const int l : {42, 44})
        for (const int c : {8, 24, 50, 70, 82})
            p.em(l, c, QStringLiteral("******"));
    const int outras[][3] = {{47, 4, 16}, {47, 58, 3}, {47, 60, 8}, {47, 75, 3}, {49, 4, 16}, {49, 48, 16},
                             {49, 71, 3}, {49, 75, 9}, {51, 10, 3}, {51, 20, 5}, {51, 72, 7}, {51, 85, 7}};
    for (const auto &m : outras)
        p.em(m[0], m[1], QString(m[2], QLatin1Char('*')));
}

TEST_F(NotaAvulsaVescaduraTest, GoldenOnePageFromTheFieldMapAndItsNumbering)
{
    nota(8001, 0, 1, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'ENTREGA NO CAIS 3', 'PEDIDO 77 - CLIENTE RETIRA'"));
    tributo(80010, 8001, 1, 1205, 12, 144.6);
    item(1, 8001, "P", 101, QStringLiteral("COSTELA BOVINA"), 2, 20, 15, 30);
    const QString longa = QString(36, QLatin1Char('L')) + QStringLiteral("M");  // 37: 36 and 1
    item(2, 8001, "P", QVariant(), longa, 1, 1, 500, 500);
    titulo(901, 8001, QStringLiteral("000455-1"), QStringLiteral("10/02/2027"), 500);
    titulo(902, 8001, QStringLiteral("000455-2"), QStringLiteral("10/01/2027"), 1787.5);
    roda({8001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(tela->RDprint->TamanhoQteLinhas, 66);
    EXPECT_EQ(tela->RDprint->TamanhoQteColunas, 166);
    EXPECT_EQ(tela->RDprint->FonteTamanhoPadrao, TFonteTamanho::S12cpp);

    Pagina p(66, 166);
    cabecalhoVescadura(p);
    p.em(14, 63, QStringLiteral("290000000"));  // novra.formata_rg_inscricao: TO as stored
    // Titles by due date, as the write-back renumbers them (121 and the tail from the first "-"),
    // the value "###,###,##0.00" right-aligned to 15; the first at 17, the second at 18.
    p.em(17, 2, QStringLiteral("121-2"));
    p.em(17, 17, QStringLiteral("10/01/2027"));
    p.em(17, 31, direita(moedaV(1787.5), 15));
    p.em(18, 2, QStringLiteral("121-1"));
    p.em(18, 17, QStringLiteral("10/02/2027"));
    p.em(18, 31, direita(moedaV(500), 15));
    itemVescadura(p, 22, QStringLiteral("101"), QStringLiteral("COSTELA BOVINA"), 2, 15, 30);
    p.em(23, 7, kObservacao.left(55));  // the observation as stored, below its item, 55 and the rest
    p.em(24, 7, kObservacao.mid(55));
    itemVescadura(p, 25, QString(), longa.left(36), 1, 500, 500);
    p.em(26, 7, QStringLiteral("M"));
    p.em(36, 7, QStringLiteral("ENTREGA NO CAIS 3"));  // body observation
    fechoVescadura(p);
    p.em(54, 1, QStringLiteral("PEDIDO 77 - CLIENTE RETIRA"));  // additional data of 42 or less: plain
    EXPECT_EQ(pagina(1).toStdString(), p.texto().toStdString());

    // Numbered under the company's counter: state, number, recipient's state, titles and counter.
    EXPECT_EQ(estado(8001), "I/121");
    EXPECT_EQ(uf(8001), "TO");
    EXPECT_EQ(titulos(8001), "121-1,121-2");
    EXPECT_EQ(sequencia(1), 121);
    EXPECT_EQ(trabalhos.size(), 1u);
}

// Fourteen single-line items: page 1 holds thirteen (22 to 34), "A TRANSPORTAR" with their sum on
// 35, the masks and the number in the stub (its last six digits); page 2 the continuation header
// with the number at 2/86, "DE TRANSPORTE" on 22, item 14 on 23, then the boxes. The counter at
// 999999 gives 1000001.
TEST_F(NotaAvulsaVescaduraTest, GoldenTwoPagesFromTheFieldMap)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    nota(8001, 0);
    tributo(80010, 8001, 1, 1205, 12, 144.6);
    itens(8001, 14);
    roda({8001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    auto itemN = [](Pagina &p, int l, int i) { itemVescadura(p, l, QString(), QStringLiteral("ITEM %1").arg(i), 1, i, i); };

    Pagina p1(66, 166);
    cabecalhoVescadura(p1);
    p1.em(14, 63, QStringLiteral("290000000"));
    for (int i = 1; i <= 13; ++i)
        itemN(p1, 21 + i, i);
    p1.em(35, 28, QStringLiteral("A TRANSPORTAR....    ") + moedaV(13 * 14 / 2));
    mascarasVescadura(p1);
    p1.em(63, 5, QStringLiteral("000001"));  // the last six of 1000001
    EXPECT_EQ(pagina(1).toStdString(), p1.texto().toStdString());

    Pagina p2(66, 166);
    cabecalhoVescadura(p2);  // the continuation header: no registration
    p2.em(2, 86, QStringLiteral("1000001"));
    p2.em(7, 1, QStringLiteral("5102-Venda de mercadoria adquirida de terceiros").left(25));
    p2.em(22, 1, QStringLiteral("DE TRANSPORTE ..... ") + moedaV(91));
    itemN(p2, 23, 14);
    fechoVescadura(p2);
    EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(8001), "I/1000001");
    EXPECT_EQ(sequencia(1), 1000001);
}

// With controla_formulario 0 the next number skips one whose last six digits are zero (999999 and
// 2000001 stay); a note already printed keeps its number and nothing is written. With it 1 no
// number is allocated: the note is only marked printed after its page, and the continuation marks
// show its own number.
TEST_F(NotaAvulsaVescaduraTest, NumberingUnderTheConfiguration)
{
    struct Caso {
        int contador, esperado;
    };
    for (const Caso &c : {Caso{999998, 999999}, Caso{999999, 1000001}, Caso{1999999, 2000001}, Caso{2000000, 2000001}}) {
        host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER");
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1 WHERE CODIGO_EMPRESA = 1").arg(c.contador));
        nota(8001, 0);
        itens(8001, 1);
        titulo(901, 8001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 10);
        roda({8001});
        ASSERT_EQ(erro.toStdString(), "") << c.contador;
        EXPECT_EQ(estado(8001), QStringLiteral("I/%1").arg(c.esperado)) << c.contador;
        EXPECT_EQ(titulos(8001), QStringLiteral("%1-1").arg(c.esperado)) << c.contador;
        EXPECT_EQ(sequencia(1), c.esperado) << c.contador;
    }

    // A reprint: its stored number and titles, nothing written.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 1");
    roda({8001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(linha(1, 17).mid(1, 9), QStringLiteral("2000001-1"));
    EXPECT_EQ(estado(8001), "I/2000001");
    EXPECT_EQ(sequencia(1), 5000);

    // The form not numbered by the module: a two-page note under its own number 4321.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1");
    nota(8002, 4321);
    itens(8002, 14);
    titulo(902, 8002, QStringLiteral("000456-1"), QStringLiteral("10/01/2027"), 10);
    roda({8002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    EXPECT_EQ(linha(1, 63).mid(4), QStringLiteral("4321"));    // the stub: its decimal text
    EXPECT_EQ(linha(2, 2).mid(85, 6), QStringLiteral("004321"));  // the continuation header: "000000"
    EXPECT_EQ(linha(1, 17).mid(1, 8), QStringLiteral("000456-1"));
    EXPECT_EQ(estado(8002), "I/4321");
    EXPECT_EQ(titulos(8002), "000456-1");
    EXPECT_EQ(uf(8002), QString());
    EXPECT_EQ(sequencia(1), 5000);

    // A cancelled set-up ends the run silently with nothing written.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D' WHERE SEQUENCIAL_NOTA_SAIDA = 8002");
    roda({8002}, false);
    EXPECT_EQ(erro, "abort");
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(8002), "D/4321");
    EXPECT_EQ(sequencia(1), 5000);
}

// Each note on its own company's form: company 3 on Quinvel's (its mark on line 1), 7 on
// Brumaspe's (the client on line 11, no mark), any other on Vescadura's (its mark on line 2), each
// numbered under its company's counter; an empty selection opens and closes the job with no page.
TEST_F(NotaAvulsaVescaduraTest, EachNoteOnItsCompanysForm)
{
    nota(8101, 0, 1);
    nota(8103, 0, 3);
    nota(8105, 0, 5);
    nota(8107, 0, 7);
    for (int n : {8101, 8103, 8105, 8107})
        itens(n, 1);
    auto forma = [this](int p) {
        if (linha(p, 1).mid(62, 2) == QLatin1String("XX"))
            return QStringLiteral("Quinvel");
        if (linha(p, 2).mid(62, 2) == QLatin1String("XX"))
            return QStringLiteral("Vescadura");
        if (linha(p, 11).mid(1, 13) == QLatin1String("ACOUGUE TESTE"))
            return QStringLiteral("Brumaspe");
        return QStringLiteral("?");
    };
    struct Caso {
        QVariantList notas;
        QStringList formas;
        QStringList estados;
    };
    const Caso casos[] = {
        {{8103, 8107}, {"Quinvel", "Brumaspe"}, {"I/4501", "I/7001"}},
        {{8101, 8107}, {"Vescadura", "Brumaspe"}, {"I/121", "I/7001"}},
        {{8103, 8105}, {"Quinvel", "Vescadura"}, {"I/4501", "I/501"}},
        {{8107}, {"Brumaspe"}, {"I/7001"}},
        {{8103}, {"Quinvel"}, {"I/4501"}},
    };
    for (const Caso &c : casos) {
        desmarca();
        host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = CASE CODIGO_EMPRESA WHEN 1 THEN 120 WHEN 3 THEN 4500 WHEN 5 THEN 500 "
             "ELSE 7000 END");
        roda(c.notas);
        const QString nome = c.notas.first().toString();
        ASSERT_EQ(erro.toStdString(), "") << nome.toStdString();
        ASSERT_EQ(tela->RDprint->PageCount(), int(c.formas.size())) << nome.toStdString();
        EXPECT_EQ(trabalhos.size(), 1u);  // one job for the run
        trabalhos.clear();
        for (int i = 0; i < int(c.formas.size()); ++i) {
            EXPECT_EQ(forma(i + 1), c.formas[i]) << nome.toStdString() << " page " << i + 1;
            EXPECT_EQ(estado(c.notas[i].toInt()), c.estados[i]) << nome.toStdString();
        }
    }
    // The empty selection: the set-up shown, the job opened and closed with nothing on it.
    roda({});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(trabalhos.size(), 1u);
    EXPECT_LE(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(pagina(1), QString());
    EXPECT_FALSE(tela->RDprint->Aberto());
}

// The page changes by each page's real capacity: 13 lines, 12 after a "DE TRANSPORTE" line,
// observation lines included, so a full page always carries over and nothing runs into line 35
// or the boxes below it; a line waiting to print opens the new page.
TEST_F(NotaAvulsaVescaduraTest, ContinuationByTheRealCapacity)
{
    struct Caso {
        const char *nome;
        int itens, comObservacao, linhaLonga;  // single-line items; of those, the first with observations; one more of 37
        int linhas;                             // what the note takes
        int produto = 202;                      // the observation's product: 202 one line, 101 two
    };
    const Caso casos[] = {
        {"exactly full", 13, 0, 0, 13},
        {"one line more", 14, 0, 0, 14},
        {"a description opens the page", 12, 0, 1, 14},
        {"short observations outgrow the estimate", 13, 13, 0, 26},
        {"long observations outgrow the estimate", 7, 7, 0, 21, 101},
    };
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(8001, 0);
        for (int i = 1; i <= c.itens; ++i)
            item(i, 8001, "P", i <= c.comObservacao ? QVariant(c.produto) : QVariant(), QStringLiteral("ITEM %1").arg(i), 1, 1, 1, 1);
        if (c.linhaLonga)
            item(99, 8001, "P", QVariant(), QString(36, QLatin1Char('L')) + QStringLiteral("M"), 1, 1, 1, 1);
        roda({8001});
        ASSERT_EQ(erro.toStdString(), "") << c.nome;
        // The pages the lines fill: 13 on the first, 12 on each after it.
        int paginas = 1;
        for (int resto = c.linhas - 13; resto > 0; resto -= 12)
            ++paginas;
        ASSERT_EQ(tela->RDprint->PageCount(), paginas) << c.nome;
        for (int p = 1; p <= paginas; ++p) {
            const QString carry = linha(p, 35);
            if (p < paginas)
                EXPECT_TRUE(carry.startsWith(QString(27, QLatin1Char(' ')) + QStringLiteral("A TRANSPORTAR"))) << c.nome << " page " << p;
            else
                EXPECT_EQ(carry, QString()) << c.nome << " page " << p;
            for (int l = 36; l <= 41; ++l)
                EXPECT_EQ(linha(p, l), QString()) << c.nome << " page " << p << " line " << l;
            if (p > 1) {
                EXPECT_TRUE(linha(p, 22).startsWith(QStringLiteral("DE TRANSPORTE ..... "))) << c.nome << " page " << p;
            }
        }
        // The waiting description piece is the new page's first line, below "DE TRANSPORTE".
        if (c.linhaLonga) {
            EXPECT_EQ(linha(2, 23), QStringLiteral("      M")) << c.nome;
        }
        // Every item printed once; the last page shows all the items' total.
        EXPECT_EQ(todas().count(QStringLiteral("ITEM ")), c.itens) << c.nome;
        EXPECT_EQ(linha(paginas, 44).mid(81).trimmed(), moedaV(2287.5)) << c.nome;
    }
}

// The foot: an item under batch control with an observation prints the packaging declaration from
// line 54 at column 2, one piece a line (six of 60, one of 40), the return site from the
// installation, and not the additional data; without it the additional data: 42 characters on one
// line, 43 on two (42 and 1).
TEST_F(NotaAvulsaVescaduraTest, FootDeclarationOrAdditionalData)
{
    const QString declaracao = QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
                               QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
                               QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") + kDevolucao;
    const QString adicionais43 = QString(42, QLatin1Char('A')) + QStringLiteral("B");
    struct Caso {
        const char *nome;
        QVariant produto;
        QString adicionais;
        QStringList pe;  // lines from 54
    };
    QStringList pecas;
    for (int k = 0; k < 7; ++k) {
        QString l = QStringLiteral(" ") + declaracao.mid(k * 60, k < 6 ? 60 : 40);
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);  // a page line has no trailing blanks
        pecas << l;
    }
    const Caso casos[] = {
        {"batch and observation", 202, adicionais43, pecas},
        {"batch without observation", 203, QString(42, QLatin1Char('A')), {QString(42, QLatin1Char('A'))}},
        {"no batch, 43 characters", QVariant(), adicionais43, {QString(42, QLatin1Char('A')), QStringLiteral("B")}},
    };
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(8001, 0, 1, QStringLiteral("OBSERVACOES_ADICIONAIS"), QLatin1Char('\'') + c.adicionais + QLatin1Char('\''));
        item(1, 8001, "P", c.produto, QStringLiteral("VACINA"), 1, 1, 1, 1);
        roda({8001});
        ASSERT_EQ(erro.toStdString(), "") << c.nome;
        QStringList pe;
        for (int l = 54; l < 54 + int(c.pe.size()) + 1; ++l)
            pe << linha(1, l);
        EXPECT_EQ(pe.mid(0, c.pe.size()), c.pe) << c.nome;
        EXPECT_EQ(pe.last(), QString()) << c.nome;
    }
}

// A note without carrier prints "O PROPRIO"; a foreign client's note ("EX") keeps its state when
// numbered, a client of a state stores it.
TEST_F(NotaAvulsaVescaduraTest, CarrierAndTheRecipientsState)
{
    nota(8001, 0, 1, QStringLiteral("UF"), QStringLiteral("'MG'"));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 8001");
    itens(8001, 1);
    host("UPDATE NOVRA_VEN.ENTIDADE SET UF = 'EX' WHERE ID_ENTIDADE = 10");
    roda({8001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(linha(1, 47).mid(3, 9), QStringLiteral("O PROPRIO"));
    EXPECT_EQ(estado(8001), "I/121");
    EXPECT_EQ(uf(8001), "MG");
}

// While the job is with the printer the other station cannot take a number; once written it takes
// the next. A failure after the allocation (the printer refusing, a later note failing, a failing
// write-back) leaves the counter, the notes and their titles as they were and the lock free; inside
// the host's open transaction the host's own row stays as the host left it.
TEST_F(NotaAvulsaVescaduraTest, TwoStationsAndAFailureAfterTheAllocation)
{
    nota(8001, 0);
    itens(8001, 1);
    titulo(901, 8001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 10);
    TDatabase &outra = outraEstacao();
    auto proximo = [&outra] {
        outra.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = 1"),
                                   db::ParamList());
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(outra.DatabaseName());
        q->SQL.SetText(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"));
        q->Open();
        return q->FieldByName(QStringLiteral("PROXIMA"))->AsInteger();
    };
    auto livre = [&](int esperado) {
        outra.StartTransaction();
        EXPECT_EQ(proximo(), esperado);
        outra.Rollback();
    };
    QString bloqueio;
    duranteImpressao = [&] {
        outra.StartTransaction();
        try {
            proximo();
        } catch (const EDatabaseError &e) {
            bloqueio = e.Message();
        }
        if (outra.InTransaction())
            outra.Rollback();
    };
    roda({8001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_FALSE(TDatabase::FindDatabase(QStringLiteral("Data_Base"))->InTransaction());
    EXPECT_FALSE(bloqueio.isEmpty());
    duranteImpressao = nullptr;
    EXPECT_EQ(estado(8001), "I/121");
    livre(122);

    // The printer refuses.
    nota(8002, 0);
    itens(8002, 1);
    titulo(902, 8002, QStringLiteral("000456-1"), QStringLiteral("10/01/2027"), 10);
    falhaImpressao = true;
    roda({8002});
    falhaImpressao = false;
    EXPECT_EQ(erro, "Impressora desligada");
    EXPECT_EQ(estado(8002), "D/0");
    EXPECT_EQ(titulos(8002), "000456-1");
    EXPECT_EQ(sequencia(1), 121);
    livre(122);

    // A later note of the run fails (its company has no counter): the first one's page and number
    // go too.
    nota(8009, 0, 9);
    itens(8009, 1);
    roda({8002, 8009});
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A empresa 9 não possui numeração de notas cadastrada"))) << erro.toStdString();
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(8002), "D/0");
    EXPECT_EQ(titulos(8002), "000456-1");
    EXPECT_EQ(sequencia(1), 121);
    livre(122);

    // A failing write-back (the other station holds the note's title; on the embedded server, whose
    // file the other station's write locks, the failure comes at the numbering lock).
    outra.StartTransaction();
    outra.connection().execute(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 902"), db::ParamList());
    roda({8002});
    outra.Rollback();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(estado(8002), "D/0");
    EXPECT_EQ(titulos(8002), "000456-1");
    EXPECT_EQ(sequencia(1), 121);
    livre(122);

    // Inside the host's open transaction a failure gives back the note's work only.
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    db->StartTransaction();
    host("INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'NP', 'Promissoria')");
    falhaImpressao = true;
    roda({8002});
    falhaImpressao = false;
    EXPECT_EQ(erro, "Impressora desligada");
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 2").toInt(), 1);
    EXPECT_EQ(estado(8002), "D/0");
    db->Rollback();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 2").toInt(), 0);
    livre(122);
}

// ---- Brumaspe's field map ---------------------------------------------------------------------

// The header of every page, the client's texts without accents (the time at 15/86 is blanked by
// the comparison).
void cabecalhoBrumaspe(Pagina &p)
{
    p.em(8, 2, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(25));
    p.em(8, 30, QStringLiteral("5102"));
    p.em(11, 2, QStringLiteral("ACOUGUE TESTE"));
    p.em(11, 62, QStringLiteral("12.345.678/0001-95"));
    p.em(11, 85, QStringLiteral("16/12/2026"));
    p.em(13, 2, QStringLiteral("RUA A 10"));
    p.em(13, 53, QStringLiteral("CENTRO"));
    p.em(13, 71, QStringLiteral("77000000"));
    p.em(13, 85, QStringLiteral("17/12/2026"));
    p.em(15, 2, QStringLiteral("PALMAS"));
    p.em(15, 39, QStringLiteral("6332150000"));
    p.em(15, 58, QStringLiteral("TO"));
    p.em(15, 63, QStringLiteral("290000000"));
}

// An item line: description at 14, quantity "00#.###" to 7 at 57, unit value "###,##0.0000" to 8
// at 69, total "###,###,##0.00" to 10 at 81.
void itemBrumaspe(Pagina &p, int l, const QString &descricao, double quantidade, double unitario, double total)
{
    p.em(l, 14, descricao);
    alinhadoEm(p, l, 57, QStringLiteral("00") + QString::number(int(quantidade)), 7);
    alinhadoEm(p, l, 69, unitarioV(unitario), 8);
    alinhadoEm(p, l, 81, moedaV(total), 10);
}

// The last page's tax box of type 11 beside the note's total (43), and the carrier (46, 48, 50).
void fechoBrumaspe(Pagina &p, double base, double imposto)
{
    p.em(43, 6, moedaV(base));
    p.em(43, 21, moedaV(imposto));
    p.em(43, 75, moedaV(2287.5));
    p.em(46, 2, QStringLiteral("TRANSPORTES RIO"));
    p.em(46, 56, QStringLiteral("2"));
    p.em(46, 59, QStringLiteral("ABC1234"));
    p.em(46, 77, QStringLiteral("99888777000166"));
    p.em(48, 2, QStringLiteral("AV B"));
    p.em(48, 50, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
    p.em(48, 73, QStringLiteral("TO"));
    p.em(48, 77, QStringLiteral("29111"));
    p.em(50, 6, QStringLiteral("3"));
    p.em(50, 15, QStringLiteral("CAIXAS"));
    p.em(50, 71, QStringLiteral("130,500"));
    p.em(50, 86, QStringLiteral("122,000"));
}

TEST_F(NotaAvulsaVescaduraTest, BrumaspeGoldenOnePageFromTheFieldMap)
{
    EXPECT_EQ(ExportacaoPropria("ImpressaoNotaAvulsaBrumaspe"), nullptr);  // reached only through Vescadura's dispatch
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_brumaspe"), nullptr);
    host("UPDATE NOVRA_VEN.ENTIDADE SET NOME = 'AÇOUGUE TESTE' WHERE ID_ENTIDADE = 10");
    nota(8701, 0, 7, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'ENTREGA NO CAIS 3 às 8h', 'RETIRADA NO ARMAZÉM'"));
    tributo(87010, 8701, 11, 500, 5, 25);
    tributo(87011, 8701, 1, 1205, 12, 144.6);
    item(1, 8701, "P", 101, QStringLiteral("COSTELA BOVINA"), 2, 20, 15, 30);
    const QString longa = QString(40, QLatin1Char('L')) + QStringLiteral("M");  // 41: 40 and 1
    item(2, 8701, "P", QVariant(), longa, 1, 1, 500, 500);
    titulo(901, 8701, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
    roda({8701});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);

    Pagina p(66, 166);
    cabecalhoBrumaspe(p);
    itemBrumaspe(p, 18, QStringLiteral("COSTELA BOVINA"), 2, 15, 30);
    const QString obs = QStringLiteral("Conservar sob refrigeracao entre 0 e 4 graus; apos aberto: 2");  // without accents
    p.em(19, 5, obs.left(55));
    p.em(20, 5, obs.mid(55));
    itemBrumaspe(p, 21, longa.left(40), 1, 500, 500);
    p.em(22, 14, QStringLiteral("M"));
    p.em(38, 5, QStringLiteral("ENTREGA NO CAIS 3 as 8h"));
    fechoBrumaspe(p, 500, 25);
    p.em(52, 2, QStringLiteral("RETIRADA NO ARMAZEM"));  // 41 or less: plain
    EXPECT_EQ(semHora(pagina(1), 15, 86, 8).toStdString(), p.texto().toStdString());

    // Numbered though the form shows no number: state, titles and counter.
    EXPECT_EQ(estado(8701), "I/7001");
    EXPECT_EQ(titulos(8701), "7001-1");
    EXPECT_EQ(sequencia(7), 7001);
    EXPECT_EQ(uf(8701), "TO");
}

// Twenty single-line items: page 1 holds nineteen (18 to 36), "A TRANSPORTAR" on 37 and the masks;
// page 2 the header again with its time, "DE TRANSPORTE" on 18 at 28, item 20 on 19, then the boxes;
// without a tax row of type 11 the box shows 0,00 twice.
TEST_F(NotaAvulsaVescaduraTest, BrumaspeGoldenTwoPagesFromTheFieldMap)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1999999 WHERE CODIGO_EMPRESA = 7");
    nota(8701, 0, 7);
    itens(8701, 20);
    roda({8701});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    auto itemN = [](Pagina &p, int l, int i) { itemBrumaspe(p, l, QStringLiteral("ITEM %1").arg(i), 1, i, i); };

    Pagina p1(66, 166);
    cabecalhoBrumaspe(p1);
    for (int i = 1; i <= 19; ++i)
        itemN(p1, 17 + i, i);
    p1.em(37, 28, QStringLiteral("A TRANSPORTAR....    ") + moedaV(19 * 20 / 2));
    const int mascaras[][3] = {{43, 2, 10}, {43, 19, 10}, {43, 72, 19}, {46, 2, 40}, {46, 56, 1},  {46, 59, 10}, {46, 76, 12}, {48, 2, 40},
                               {48, 50, 21}, {48, 73, 2}, {48, 76, 13}, {50, 2, 7},  {50, 12, 7}, {50, 70, 10}, {50, 85, 10}};
    for (const auto &m : mascaras)
        p1.em(m[0], m[1], QString(m[2], QLatin1Char('*')));
    EXPECT_EQ(semHora(pagina(1), 15, 86, 8).toStdString(), p1.texto().toStdString());

    Pagina p2(66, 166);
    cabecalhoBrumaspe(p2);
    p2.em(18, 28, QStringLiteral("DE TRANSPORTE ..... ") + moedaV(190));
    itemN(p2, 19, 20);
    fechoBrumaspe(p2, 0, 0);
    EXPECT_EQ(semHora(pagina(2), 15, 86, 8).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(8701), "I/2000001");  // the six-zero skip
}

// Brumaspe's capacity: 19 lines, 18 after "DE TRANSPORTE", observation lines included; and its foot:
// nothing with the batch flag, else the additional data, 41 characters plain, 42 on one line, 43
// on two (42 and 1), without accents.
TEST_F(NotaAvulsaVescaduraTest, BrumaspeCapacityAndFoot)
{
    struct Caso {
        const char *nome;
        int itens, comObservacao, linhas;
        int produto = 202;  // the observation's product: 202 one line, 101 two
    };
    for (const Caso &c : {Caso{"exactly full", 19, 0, 19}, Caso{"one line more", 20, 0, 20}, Caso{"observations outgrow the estimate", 19, 19, 38},
                          Caso{"long observations outgrow the estimate", 10, 10, 30, 101}}) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(8701, 0, 7);
        for (int i = 1; i <= c.itens; ++i)
            item(i, 8701, "P", i <= c.comObservacao ? QVariant(c.produto) : QVariant(), QStringLiteral("ITEM %1").arg(i), 1, 1, 1, 1);
        roda({8701});
        ASSERT_EQ(erro.toStdString(), "") << c.nome;
        int paginas = 1;
        for (int resto = c.linhas - 19; resto > 0; resto -= 18)
            ++paginas;
        ASSERT_EQ(tela->RDprint->PageCount(), paginas) << c.nome;
        for (int p = 1; p <= paginas; ++p) {
            if (p < paginas)
                EXPECT_TRUE(linha(p, 37).startsWith(QString(27, QLatin1Char(' ')) + QStringLiteral("A TRANSPORTAR"))) << c.nome << " page " << p;
            else
                EXPECT_EQ(linha(p, 37), QString()) << c.nome << " page " << p;
            for (int l = 38; l <= 42; ++l)
                EXPECT_EQ(linha(p, l), QString()) << c.nome << " page " << p << " line " << l;
        }
        EXPECT_EQ(todas().count(QStringLiteral("ITEM ")), c.itens) << c.nome;
    }

    struct Pe {
        const char *nome;
        QVariant produto;
        QString adicionais;
        QStringList linhas;  // from 52
    };
    const QString a42 = QString(41, QLatin1Char('A')) + QStringLiteral("É");
    const Pe pes[] = {
        {"batch and observation", 202, QStringLiteral("RETIRADA"), {}},
        {"41 characters", QVariant(), QString(41, QLatin1Char('A')), {QStringLiteral(" ") + QString(41, QLatin1Char('A'))}},
        {"42 characters", QVariant(), a42, {QStringLiteral(" ") + QString(41, QLatin1Char('A')) + QStringLiteral("E")}},
        {"43 characters", QVariant(), a42 + QStringLiteral("B"), {QStringLiteral(" ") + QString(41, QLatin1Char('A')) + QStringLiteral("E"), QStringLiteral(" B")}},
    };
    for (const Pe &c : pes) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(8701, 0, 7, QStringLiteral("OBSERVACOES_ADICIONAIS"), QLatin1Char('\'') + c.adicionais + QLatin1Char('\''));
        item(1, 8701, "P", c.produto, QStringLiteral("VACINA"), 1, 1, 1, 1);
        roda({8701});
        ASSERT_EQ(erro.toStdString(), "") << c.nome;
        QStringList pe;
        for (int l = 52; l <= 52 + int(c.linhas.size()); ++l)
            pe << linha(1, l);
        EXPECT_EQ(pe.mid(0, c.linhas.size()), c.linhas) << c.nome;
        EXPECT_EQ(pe.last(), QString()) << c.nome;
    }
}

// A note naming a rural property: on the Vescadura form the property's name "-" its street, on
// both headers, and its state registration; in the same run a company-7 note of that property on
// the Brumaspe form shows its street alone.
TEST_F(NotaAvulsaVescaduraTest, RuralPropertyOnEachForm)
{
    host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (5, 'GURUPI', 'TO')");
    host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, INSCRICAO_PRODUTOR, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, CEP, "
         "CODIGO_CIDADE) VALUES (1, 'FAZENDA BOA VISTA', 'P-2900001', '291234567', 'ESTRADA VICINAL', 'KM 4', '77400000', 5)");
    nota(8001, 0, 1, QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("1"));
    nota(8701, 0, 7, QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("1"));
    itens(8001, 14);
    itens(8701, 1);
    roda({8001, 8701});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(linha(p, 12).mid(1, 40).trimmed(), QStringLiteral("FAZENDA BOA VISTA-ESTRADA VICINAL")) << p;
    EXPECT_EQ(linha(1, 14).mid(62, 9), QStringLiteral("291234567"));
    EXPECT_EQ(linha(3, 13).mid(1, 40).trimmed(), QStringLiteral("ESTRADA VICINAL"));
    EXPECT_EQ(linha(3, 15).mid(62, 9), QStringLiteral("291234567"));
}

// Two notes of fourteen items in one run: the second starts on a page of its own with nothing
// carried, thirteen lines on its first page and its own carried amount on its second.
TEST_F(NotaAvulsaVescaduraTest, TwoContinuedNotesInOneRun)
{
    nota(8001, 0);
    nota(8002, 0);
    itens(8001, 14);
    itens(8002, 14, 101);  // items 101 to 114
    roda({8001, 8002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 4);
    EXPECT_EQ(linha(3, 22).mid(6, 8), QStringLiteral("ITEM 101"));
    EXPECT_EQ(linha(3, 34).mid(6, 8), QStringLiteral("ITEM 113"));
    double soma = 0;
    for (int i = 101; i <= 113; ++i)
        soma += i;
    EXPECT_EQ(linha(3, 35).mid(27), QStringLiteral("A TRANSPORTAR....    ") + moedaV(soma));
    EXPECT_EQ(linha(4, 22), QStringLiteral("DE TRANSPORTE ..... ") + moedaV(soma));
    EXPECT_EQ(linha(4, 23).mid(6, 8), QStringLiteral("ITEM 114"));
    EXPECT_EQ(linha(4, 2).mid(85), QStringLiteral("000122"));  // the second note's own number
    EXPECT_EQ(estado(8001), "I/121");
    EXPECT_EQ(estado(8002), "I/122");
    EXPECT_EQ(sequencia(1), 122);
}

}  // namespace
