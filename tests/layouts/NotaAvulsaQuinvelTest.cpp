// The Quinvel form of Vescadura's company 3: its golden pages (one page; two pages) built here from
// the form's field map; the numbering under the lock with the six-zero skip, written with the
// note after the job was handed over; a failure after the allocation giving everything back; the
// item rules of the product and service areas; the retained taxes; and no export of its own.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaQuinvel.h"

#include <QLocale>

namespace {

QString moedaQ(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

class NotaAvulsaQuinvelTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        for (const char *sql : {"INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'ICMS')",
                                "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO) VALUES (2, 'IPI')",
                                "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO) VALUES (5, 'PIS')",
                                "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO) VALUES (6, 'COFINS')",
                                "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO) VALUES (7, 'CSLL')",
                                "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO) VALUES (8, 'IRRF')",
                                "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO) VALUES (11, 'ISS')",
                                "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 4500)"})
            host(QString::fromUtf8(sql));
    }
    // The printer's set-up confirmed, then the routine on the notes.
    void roda(const QVariantList &notas)
    {
        dialogo();
        erro.clear();
        try {
            LimpaClausulaIn(0);
            InsereClausulaIn(0, notas);
            ImpressaoNotaAvulsaQuinvel(tela, tela->RDprint);
        } catch (const EAbort &) {
            erro = QStringLiteral("abort");
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    QString linha(int p, int l)
    {
        const QStringList ls = pagina(p).split(QLatin1Char('\n'));
        return l <= ls.size() ? ls[l - 1] : QString();
    }
    QString em(int p, int l, int coluna, int largura) { return linha(p, l).mid(coluna - 1, largura); }
    QString paginaSemHora(int p) { return semHora(pagina(p), 13, 85, 5); }
    // Single-line products "ITEM i" of code 101, worth i each.
    void produtos(int nota, int quantos)
    {
        for (int i = 1; i <= quantos; ++i)
            item(nota * 1000 + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 1, i, i);
    }
};

// The first page's header of the field map (the time at 13/85 is blanked by the comparison).
void cabecalhoQuinvel(Pagina &p)
{
    p.em(1, 63, QStringLiteral("XX"));
    p.em(6, 1, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(25));
    p.em(6, 33, QStringLiteral("5102"));
    p.em(9, 2, QStringLiteral("ACOUGUE TESTE"));            // the entity's name alone
    p.em(9, 63, QStringLiteral("12.345.678/0001-95"));
    p.em(9, 85, QStringLiteral("16/12/2026"));
    p.em(11, 2, QStringLiteral("RUA A 10"));
    p.em(11, 48, QStringLiteral("CENTRO"));
    p.em(11, 73, QStringLiteral("77000000"));
    p.em(11, 85, QStringLiteral("17/12/2026"));
    p.em(13, 2, QStringLiteral("PALMAS"));
    p.em(13, 45, QStringLiteral("6332150000"));
    p.em(13, 59, QStringLiteral("TO"));
    p.em(13, 63, QStringLiteral("290000000"));               // novra.formata_rg_inscricao: TO as stored
}

// A product line: code "#####" to 5 at 1, description at 7, situation at 48, unit at 52, quantity
// "00#.###" to 7 at 53 by its characters, unit value "###,##0.0000" to 8 at 65, total
// "###,###,##0.00" to 10 at 79, ICMS "#0" at 94.
void produtoQuinvel(Pagina &p, int l, const QString &descricao, double quantidade, double unitario, double total)
{
    p.em(l, 1, direita(QStringLiteral("101"), 5));
    p.em(l, 7, descricao);
    p.em(l, 48, QStringLiteral("000"));
    p.em(l, 52, QStringLiteral("KG"));
    alinhadoEm(p, l, 53, QStringLiteral("00") + QString::number(int(quantidade)), 7);
    p.em(l, 65, direita(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(unitario, 'f', 4), 8));
    p.em(l, 79, direita(moedaQ(total), 10));
    p.em(l, 94, QStringLiteral("12"));
}

// The last page's boxes: ISS at 36/82, services at 38/82, the ICMS row on 41 (the products total
// of the items at 82), the freight row on 43 (TOTAL_PRODUTOS at 82), the carrier on 46, 48, 50.
void fechoQuinvel(Pagina &p, double iss, double servicos, double produtosTotal)
{
    p.em(36, 82, moedaQ(iss));
    p.em(38, 82, moedaQ(servicos));
    p.em(41, 8, moedaQ(1205));
    p.em(41, 24, moedaQ(144.6));
    p.em(41, 50, QStringLiteral("0,00"));
    p.em(41, 70, QStringLiteral("0,00"));
    p.em(41, 82, moedaQ(produtosTotal));
    p.em(43, 8, moedaQ(30));
    p.em(43, 24, QStringLiteral("0,00"));
    p.em(43, 50, QStringLiteral("0,00"));
    p.em(43, 70, moedaQ(2.5));
    p.em(43, 82, moedaQ(1255));
    p.em(46, 4, QStringLiteral("TRANSPORTES RIO"));
    p.em(46, 58, QStringLiteral("2"));
    p.em(46, 60, QStringLiteral("ABC1234"));
    p.em(46, 75, QStringLiteral("99888777000166"));
    p.em(48, 4, QStringLiteral("AV B"));
    p.em(48, 48, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));  // runs on under the state and registration
    p.em(48, 71, QStringLiteral("TO"));
    p.em(48, 75, QStringLiteral("29111"));
    p.em(50, 10, QStringLiteral("3"));
    p.em(50, 20, QStringLiteral("CAIXAS"));
    p.em(50, 72, QStringLiteral("130,500"));
    p.em(50, 85, QStringLiteral("122,000"));
}

TEST_F(NotaAvulsaQuinvelTest, GoldenOnePageFromTheFieldMapAndItsNumbering)
{
    EXPECT_EQ(ExportacaoPropria("ImpressaoNotaAvulsaQuinvel"), nullptr);  // reached only through Vescadura's dispatch
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_quinvel"), nullptr);
    nota(7001, 0, 3, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'ENTREGA NO CAIS 3'"));
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    tributo(70011, 7001, 5, 500, 0.65, 3.25);
    item(1, 7001, "P", 101, QStringLiteral("COSTELA BOVINA"), 2, 20, 15, 30);
    item(2, 7001, "S", QVariant(), QStringLiteral("Desossa e embalagem à vácuo"), 1, 0, 500, 500);
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
    titulo(902, 7001, QStringLiteral("000455-2"), QStringLiteral("10/02/2027"), 1787.5);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(tela->RDprint->TamanhoQteLinhas, 66);
    EXPECT_EQ(tela->RDprint->TamanhoQteColunas, 166);
    EXPECT_EQ(tela->RDprint->FonteTamanhoPadrao, TFonteTamanho::S12cpp);

    Pagina p(66, 166);
    cabecalhoQuinvel(p);
    // Titles as the write-back renumbers them (4501 and the tail from the first "-"), the value
    // "###,###,##0.00" right-aligned to 15.
    p.em(16, 2, QStringLiteral("4501-1"));
    p.em(16, 17, QStringLiteral("10/01/2027"));
    p.em(16, 31, direita(moedaQ(500), 15));
    p.em(17, 2, QStringLiteral("4501-2"));
    p.em(17, 17, QStringLiteral("10/02/2027"));
    p.em(17, 31, direita(moedaQ(1787.5), 15));
    produtoQuinvel(p, 21, QStringLiteral("COSTELA BOVINA"), 2, 15, 30);
    p.em(33, 2, QStringLiteral("Desossa e embalagem à vácuo"));  // 68 or less: whole, accents kept
    p.em(29, 7, QStringLiteral("ENTREGA NO CAIS 3"));            // body observation
    fechoQuinvel(p, 500 * 5 / 100.0, 500, 30);                    // ISS 5 % of the service
    p.em(53, 2, QStringLiteral("RETENCAO CONFORME LEI 10833/2003"));
    p.em(54, 2, QStringLiteral("PIS"));
    p.em(54, 14, QStringLiteral("0,65%"));
    p.em(54, 22, direita(moedaQ(3.25), 10));
    EXPECT_EQ(paginaSemHora(1).toStdString(), p.texto().toStdString());

    // Numbered under its company's counter, its state, titles and counter written with it.
    EXPECT_EQ(estado(7001), "I/4501");
    EXPECT_EQ(hostScalar("SELECT UF FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001").toString(), "TO");
    EXPECT_EQ(titulos(7001), "4501-1,4501-2");
    EXPECT_EQ(sequencia(3), 4501);
    EXPECT_EQ(trabalhos.size(), 1u);
}

// Exactly eight product lines stay on one page: the eighth on line 28, no carry line.
TEST_F(NotaAvulsaQuinvelTest, EightProductLinesOnOnePage)
{
    nota(7001, 0, 3);
    produtos(7001, 6);
    item(7001007, 7001, "P", 101, QString(36, QLatin1Char('L')) + QStringLiteral("M"), 1, 1, 15, 15);  // 37: lines 27 and 28
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(em(1, 28, 7, 1), QStringLiteral("M"));
    EXPECT_FALSE(pagina(1).contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_EQ(em(1, 41, 82, 5), moedaQ(36));
}

// Nine single-line products: page 1 holds eight (lines 21 to 28) with the carry line on 29, the
// masks and the number in the stub; page 2 repeats the header with the number at 1/86, the
// brought-forward line on 21, the ninth on 22, then the boxes. A seven-digit number shows its
// last six digits in the stub and all seven in the continuation header.
TEST_F(NotaAvulsaQuinvelTest, GoldenTwoPagesFromTheFieldMap)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234566 WHERE CODIGO_EMPRESA = 3");
    nota(7001, 0, 3);
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    produtos(7001, 9);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    auto itemN = [](Pagina &p, int l, int i) { produtoQuinvel(p, l, QStringLiteral("ITEM %1").arg(i), 1, i, i); };

    Pagina p1(66, 166);
    cabecalhoQuinvel(p1);
    for (int i = 1; i <= 8; ++i)
        itemN(p1, 20 + i, i);
    p1.em(29, 28, QStringLiteral("A TRANSPORTAR....    ") + moedaQ(36));  // 1 + ... + 8
    for (const int m : {35, 37})
        p1.em(m, 82, QStringLiteral("*****"));
    for (const int l : {41, 43})
        for (const int c : {8, 24, 50, 70, 82})
            p1.em(l, c, QStringLiteral("******"));
    const int outras[][3] = {{46, 4, 16}, {46, 58, 3}, {46, 60, 8}, {46, 75, 3}, {48, 4, 16}, {48, 48, 16},
                             {48, 71, 3}, {48, 75, 9}, {50, 10, 3}, {50, 20, 5}, {50, 72, 7}, {50, 85, 7}};
    for (const auto &m : outras)
        p1.em(m[0], m[1], QString(m[2], QLatin1Char('*')));
    p1.em(62, 5, QStringLiteral("234567"));  // the last six of 1234567
    EXPECT_EQ(paginaSemHora(1).toStdString(), p1.texto().toStdString());

    Pagina p2(66, 166);
    p2.em(1, 63, QStringLiteral("XX"));
    p2.em(1, 86, QStringLiteral("1234567"));
    p2.em(6, 1, QStringLiteral("5102-Venda de mercadoria adquirida de terceiros").left(25));
    p2.em(6, 33, QStringLiteral("5102"));
    p2.em(9, 2, QStringLiteral("ACOUGUE TESTE"));
    p2.em(9, 63, QStringLiteral("12.345.678/0001-95"));
    p2.em(9, 85, QStringLiteral("16/12/2026"));
    p2.em(11, 2, QStringLiteral("RUA A 10"));
    p2.em(11, 48, QStringLiteral("CENTRO"));
    p2.em(11, 73, QStringLiteral("77000000"));
    p2.em(11, 85, QStringLiteral("17/12/2026"));
    p2.em(13, 2, QStringLiteral("PALMAS"));
    p2.em(13, 45, QStringLiteral("6332150000"));
    p2.em(13, 59, QStringLiteral("TO"));
    p2.em(21, 1, QStringLiteral("DE TRANSPORTE ..... ") + moedaQ(36));
    itemN(p2, 22, 9);
    fechoQuinvel(p2, 0, 0, 45);
    EXPECT_EQ(pagina(2).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(estado(7001), "I/1234567");
}

// The next number skips one whose last six digits are zero; six digits or fewer are never changed;
// two notes of a company in one run take consecutive numbers; a note already printed keeps its
// number and titles and nothing is written; a company without its counter row is refused by name.
TEST_F(NotaAvulsaQuinvelTest, NumberingWithTheSixZeroSkip)
{
    struct Caso {
        int contador, esperado;
    };
    const Caso casos[] = {{999999, 1000001}, {1999999, 2000001}, {4500, 4501}, {998, 999}};
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1 WHERE CODIGO_EMPRESA = 3").arg(c.contador));
        nota(7001, 0, 3);
        produtos(7001, 1);
        roda({7001});
        ASSERT_EQ(erro.toStdString(), "") << c.contador;
        EXPECT_EQ(estado(7001), QStringLiteral("I/%1").arg(c.esperado)) << c.contador;
        EXPECT_EQ(sequencia(3), c.esperado) << c.contador;
    }
    // 999999 and 1000000 in one run: the second skips to 1000001.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999998 WHERE CODIGO_EMPRESA = 3");
    nota(7001, 0, 3);
    nota(7002, 0, 3);
    produtos(7001, 1);
    produtos(7002, 1);
    roda({7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(estado(7001), "I/999999");
    EXPECT_EQ(estado(7002), "I/1000001");
    EXPECT_EQ(sequencia(3), 1000001);

    // A reprint: its stored number and titles, nothing written.
    titulo(901, 7001, QStringLiteral("999999-1"), QStringLiteral("10/01/2027"), 10);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 3");
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(em(1, 16, 2, 8), QStringLiteral("999999-1"));
    EXPECT_EQ(estado(7001), "I/999999");
    EXPECT_EQ(sequencia(3), 5000);

    // No counter row: refused by name, nothing printed or written.
    nota(7003, 0, 9);
    produtos(7003, 1);
    roda({7003});
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A empresa 9 não possui numeração de notas cadastrada"))) << erro.toStdString();
    EXPECT_FALSE(tela->RDprint->Aberto());
    EXPECT_EQ(estado(7003), "D/0");

    // A cancelled set-up ends the run silently with nothing written.
    dialogo(false);
    erro.clear();
    try {
        LimpaClausulaIn(0);
        InsereClausulaIn(0, QVariantList{7002});
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D' WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
        ImpressaoNotaAvulsaQuinvel(tela, tela->RDprint);
    } catch (const EAbort &) {
        erro = QStringLiteral("abort");
    }
    EXPECT_EQ(erro, "abort");
    EXPECT_EQ(sequencia(3), 5000);
}

// While the job is with the printer the other station cannot take a number; once written, it
// takes the next. A failure after the allocation (the printer refusing, a failing write-back)
// leaves the counter, the note and its titles as they were and the lock free; inside the host's
// open transaction the host's own row stays as the host left it and a printed note goes with the
// host's rollback.
TEST_F(NotaAvulsaQuinvelTest, TwoStationsAndAFailureAfterTheAllocation)
{
    nota(7001, 0, 3);
    produtos(7001, 1);
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 10);
    TDatabase &outra = outraEstacao();
    auto proximo = [&outra] {
        outra.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = 3"),
                                   db::ParamList());
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(outra.DatabaseName());
        q->SQL.SetText(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 3"));
        q->Open();
        return q->FieldByName(QStringLiteral("PROXIMA"))->AsInteger();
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
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_FALSE(TDatabase::FindDatabase(QStringLiteral("Data_Base"))->InTransaction());
    EXPECT_FALSE(bloqueio.isEmpty());
    duranteImpressao = nullptr;
    EXPECT_EQ(estado(7001), "I/4501");
    outra.StartTransaction();
    EXPECT_EQ(proximo(), 4502);
    outra.Rollback();

    // The printer refuses: everything as before, the lock free.
    nota(7002, 0, 3);
    produtos(7002, 1);
    titulo(902, 7002, QStringLiteral("000456-1"), QStringLiteral("10/01/2027"), 10);
    falhaImpressao = true;
    roda({7002});
    falhaImpressao = false;
    EXPECT_EQ(erro, "Impressora desligada");
    EXPECT_EQ(estado(7002), "D/0");
    EXPECT_EQ(titulos(7002), "000456-1");
    EXPECT_EQ(sequencia(3), 4501);
    outra.StartTransaction();
    EXPECT_EQ(proximo(), 4502);
    outra.Rollback();

    // A failing write-back (the other station holds the note's title; on the embedded server,
    // whose file the other station's write locks, the failure comes at the numbering lock).
    outra.StartTransaction();
    outra.connection().execute(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 11 WHERE SEQUENCIAL_TITULO_RECEBER = 902"), db::ParamList());
    roda({7002});
    outra.Rollback();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(estado(7002), "D/0");
    EXPECT_EQ(titulos(7002), "000456-1");
    EXPECT_EQ(sequencia(3), 4501);
    outra.StartTransaction();
    EXPECT_EQ(proximo(), 4502);
    outra.Rollback();

    // Inside the host's open transaction the printer refusing gives back the note's work only: the
    // host's row stays, uncommitted, until the host rolls back.
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    db->StartTransaction();
    host("INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'NP', 'Promissoria')");
    falhaImpressao = true;
    roda({7002});
    falhaImpressao = false;
    EXPECT_EQ(erro, "Impressora desligada");
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 2").toInt(), 1);
    EXPECT_EQ(estado(7002), "D/0");
    EXPECT_EQ(titulos(7002), "000456-1");
    // Printed inside it: written there, and gone with the host's rollback.
    roda({7002});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(estado(7002), "I/4502");
    db->Rollback();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 2").toInt(), 0);
    EXPECT_EQ(estado(7002), "D/0");
    EXPECT_EQ(sequencia(3), 4501);
    outra.StartTransaction();
    EXPECT_EQ(proximo(), 4502);
    outra.Rollback();
}

// The item rules: product descriptions in pieces of 36; a service of 68 characters whole with its
// accents, of 69 in three lines without them; an observation of 55 one condensed piece, of 56 two;
// a service's observation on the next free product line; once the service line reaches 38 the
// next row goes to a new page; the body observation in pieces of 90 from line 29 of the last page,
// nothing after the 360th.
TEST_F(NotaAvulsaQuinvelTest, ItemAndObservationRules)
{
    const QString d36 = QString(36, QLatin1Char('A'));
    const QString d37 = QString(36, QLatin1Char('B')) + QLatin1Char('C');
    const QString s68 = QStringLiteral("SERVIÇO ") + QString(60, QLatin1Char('S'));
    const QString s69 = QStringLiteral("SERVIÇO ") + QString(61, QLatin1Char('T'));
    const QString o55 = QString(55, QLatin1Char('O'));
    const QString o56 = QString(55, QLatin1Char('P')) + QLatin1Char('Q');
    const QString corpo = QString(90, QLatin1Char('1')) + QString(90, QLatin1Char('2')) + QString(90, QLatin1Char('3')) +
                          QString(90, QLatin1Char('4')) + QStringLiteral("CORTADO");
    host("INSERT INTO NOVRA_VEN.PRODUTO (CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, DESCRICAO, OBSERVACAO) VALUES (201, 201, 'COM OBS', '" + o55 + "')");
    host("INSERT INTO NOVRA_VEN.PRODUTO (CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, DESCRICAO, OBSERVACAO) VALUES (202, 202, 'COM OBS LONGA', '" + o56 + "')");
    nota(7001, 0, 3, QStringLiteral("OBSERVACOES_CORPO"), QLatin1Char('\'') + corpo + QLatin1Char('\''));
    item(1, 7001, "P", 101, d36, 1, 1, 1, 1);
    item(2, 7001, "P", 101, d37, 1, 1, 2, 2);
    item(3, 7001, "P", 201, QStringLiteral("PRODUTO OBS"), 1, 1, 4, 4);
    item(4, 7001, "P", 202, QStringLiteral("PRODUTO OBS LONGA"), 1, 1, 8, 8);
    item(5, 7001, "S", QVariant(), s68, 1, 0, 16, 16);
    item(6, 7001, "S", QVariant(), s69, 1, 0, 32, 32);
    item(7, 7001, "S", 201, QStringLiteral("SERVICO COM OBS"), 1, 0, 64, 64);
    item(8, 7001, "X", QVariant(), QStringLiteral("OUTRO"), 1, 0, 128, 128);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    // Products: 36 on one line (21); 37 on two (22, 23); the short observation over its product's
    // line (24); the long one over its product's line (25) and on the next (26); the service's
    // observation on the next free product line (27).
    EXPECT_EQ(em(1, 21, 7, 37), d36 + QLatin1Char(' '));
    EXPECT_EQ(em(1, 22, 7, 36), d37.left(36));
    EXPECT_EQ(linha(1, 23).mid(6), QStringLiteral("C"));
    EXPECT_EQ(em(1, 24, 7, 55), o55);
    EXPECT_EQ(em(1, 24, 1, 5), direita(QStringLiteral("201"), 5));
    EXPECT_EQ(em(1, 25, 7, 55), o56.left(55));
    EXPECT_EQ(linha(1, 26).mid(6), QStringLiteral("Q"));
    EXPECT_EQ(em(1, 27, 7, 55), o55);
    // Services: 68 whole with accents (33); 69 without accents in three lines (34, 35, an empty
    // 36); the one with an observation (37). Line 38 reached: the carry line on the next free
    // product line (28) with every item so far, and the other kind's row on page 2.
    EXPECT_EQ(linha(1, 33).mid(1), s68);
    EXPECT_EQ(linha(1, 34).mid(1), QStringLiteral("SERVICO ") + QString(60, QLatin1Char('T')));
    EXPECT_EQ(em(1, 35, 2, 60).trimmed(), QStringLiteral("T"));
    EXPECT_EQ(em(1, 36, 2, 60).trimmed(), QString());
    EXPECT_EQ(em(1, 37, 2, 15), QStringLiteral("SERVICO COM OBS"));
    EXPECT_EQ(em(1, 28, 28, 27), QStringLiteral("A TRANSPORTAR....    ") + moedaQ(127));
    EXPECT_EQ(em(2, 21, 1, 26), QStringLiteral("DE TRANSPORTE ..... ") + moedaQ(127));
    EXPECT_FALSE(todas().contains(QStringLiteral("OUTRO")));
    // Totals by kind on the last page: products 15, services 112; the other kind in neither.
    EXPECT_EQ(em(2, 41, 82, 5), moedaQ(1 + 2 + 4 + 8));
    EXPECT_EQ(em(2, 38, 82, 6), moedaQ(16 + 32 + 64));
    // Body observation: pieces of 90 on 29 to 32, nothing after the 360th.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(em(2, 29 + i, 7, 90), corpo.mid(i * 90, 90)) << i;
    EXPECT_FALSE(todas().contains(QStringLiteral("CORTADO")));

    // An item of another kind uses a service line and is carried: four services (33 to 36) and
    // the first other-kind row (37) fill the area, so the carried amount includes it. A body
    // observation of 90 prints on line 29 alone, one of 91 on 29 and 30.
    for (const int tamanho : {90, 91}) {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7002, 0, 3, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'%1'").arg(QString(tamanho, QLatin1Char('Z'))));
        for (int i = 1; i <= 4; ++i)
            item(7002000 + i, 7002, "S", QVariant(), QStringLiteral("SERVICO %1").arg(i), 1, 0, i, i);
        item(7002900, 7002, "X", QVariant(), QStringLiteral("OUTRO"), 1, 0, 100, 100);
        item(7002901, 7002, "X", QVariant(), QStringLiteral("OUTRO"), 1, 0, 200, 200);
        roda({7002});
        ASSERT_EQ(erro.toStdString(), "") << tamanho;
        ASSERT_EQ(tela->RDprint->PageCount(), 2) << tamanho;
        EXPECT_EQ(em(1, 21, 28, 27), QStringLiteral("A TRANSPORTAR....    ") + moedaQ(110)) << tamanho;
        EXPECT_EQ(em(2, 21, 1, 26), QStringLiteral("DE TRANSPORTE ..... ") + moedaQ(110)) << tamanho;
        EXPECT_EQ(em(2, 38, 82, 5), moedaQ(10)) << tamanho;
        EXPECT_EQ(em(2, 29, 7, 91).trimmed(), QString(std::min(tamanho, 90), QLatin1Char('Z'))) << tamanho;
        EXPECT_EQ(em(2, 30, 7, 91).trimmed(), QString(tamanho - std::min(tamanho, 90), QLatin1Char('Z'))) << tamanho;
    }
}

// Services fill their area to service line 37; one more goes to the next page with the amount
// carried; a run of two notes prints each note's own totals; retained taxes: none without rows
// of other types, two types grouped by description and rate.
TEST_F(NotaAvulsaQuinvelTest, ServiceAreaTwoNotesAndRetainedTaxes)
{
    nota(7001, 0, 3);
    for (int i = 1; i <= 6; ++i)
        item(7001000 + i, 7001, "S", QVariant(), QStringLiteral("SERVICO %1").arg(i), 1, 0, i, i);
    nota(7002, 0, 3);
    produtos(7002, 2);
    tributo(70020, 7002, 5, 100, 0.65, 0.65);
    tributo(70021, 7002, 5, 200, 0.65, 1.30);
    tributo(70022, 7002, 6, 100, 3, 3);
    tributo(70023, 7002, 1, 1205, 12, 144.6);
    tributo(70024, 7002, 11, 100, 5, 5);
    roda({7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    // Note 1: services 1 to 5 on 33 to 37, the sixth on page 2 after the brought-forward line.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(em(1, 32 + i, 2, 9), QStringLiteral("SERVICO %1").arg(i)) << i;
    EXPECT_EQ(em(1, 21, 28, 26), QStringLiteral("A TRANSPORTAR....    ") + moedaQ(15));
    EXPECT_EQ(em(2, 21, 1, 25), QStringLiteral("DE TRANSPORTE ..... ") + moedaQ(15));
    EXPECT_EQ(em(2, 35, 2, 9), QStringLiteral("SERVICO 6"));
    EXPECT_EQ(em(2, 38, 82, 5), moedaQ(21));
    EXPECT_EQ(em(2, 41, 82, 4), QStringLiteral("0,00"));
    EXPECT_FALSE(pagina(2).contains(QStringLiteral("RETENCAO")));
    // Note 2 on its own page, its own totals.
    EXPECT_EQ(em(3, 38, 82, 4), QStringLiteral("0,00"));
    EXPECT_EQ(em(3, 41, 82, 4), moedaQ(3));
    EXPECT_EQ(linha(3, 21).contains(QStringLiteral("DE TRANSPORTE")), false);
    EXPECT_EQ(em(3, 53, 2, 32), QStringLiteral("RETENCAO CONFORME LEI 10833/2003"));
    const QStringList retidos = {linha(3, 54), linha(3, 55)};
    EXPECT_EQ(retidos[0].mid(1, 6).trimmed(), QStringLiteral("COFINS"));
    EXPECT_EQ(retidos[0].mid(13, 5), QStringLiteral("3,00%"));
    EXPECT_EQ(retidos[0].mid(21, 10), direita(moedaQ(3), 10));
    EXPECT_EQ(retidos[1].mid(1, 3), QStringLiteral("PIS"));
    EXPECT_EQ(retidos[1].mid(13, 5), QStringLiteral("0,65%"));
    EXPECT_EQ(retidos[1].mid(21, 10), direita(moedaQ(1.95), 10));  // 0,65 + 1,30 grouped
    EXPECT_EQ(linha(3, 56), QString());
    EXPECT_EQ(estado(7001), "I/4501");
    EXPECT_EQ(estado(7002), "I/4502");
}

// Eight products each with an observation of two pieces take 16 product lines: more pages than
// the estimate's allowance (16 / 8) foresees, as continuation pages hold 7. Every full page still
// changes page: the carry line and the brought-forward line never share a line, each page but the
// last has one carry line, and every product prints.
TEST_F(NotaAvulsaQuinvelTest, LongObservationsOutgrowTheEstimateAndStillBreakPage)
{
    host("INSERT INTO NOVRA_VEN.PRODUTO (CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, DESCRICAO, OBSERVACAO) VALUES (202, 202, 'COM OBS LONGA', '" +
         QString(55, QLatin1Char('P')) + "Q')");
    nota(7001, 0, 3);
    for (int i = 1; i <= 8; ++i)
        item(i, 7001, "P", 202, QStringLiteral("ITEM %1").arg(i), 1, 1, i, i);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    // 8 lines on the first page, 7 after the brought-forward line on the others: 16 lines on 3 pages.
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    int pieces = 0;
    for (int p = 1; p <= 3; ++p) {
        const QString t = pagina(p);
        EXPECT_EQ(t.count(QStringLiteral("A TRANSPORTAR")), p < 3 ? 1 : 0) << p;
        EXPECT_EQ(linha(p, 21).startsWith(QStringLiteral("DE TRANSPORTE")), p > 1) << p;
        for (const QString &l : t.split(QLatin1Char('\n'))) {
            EXPECT_FALSE(l.contains(QStringLiteral("A TRANSPORTAR")) && l.contains(QStringLiteral("DE TRANSPORTE"))) << p;
            if (l.mid(6).startsWith(QLatin1Char('Q')))
                ++pieces;
        }
        // Nothing of the items below the product area's last line (28) but the carry line on 29.
        for (int l = 30; l <= 34; ++l)
            EXPECT_EQ(linha(p, l), QString()) << p << " " << l;
    }
    EXPECT_EQ(pieces, 8);
    EXPECT_EQ(em(3, 41, 82, 5), moedaQ(36));
}

// A note naming a rural property prints the property's street alone, its state registration and
// the city and state of its postal code in place of the client's; its state goes with the note.
TEST_F(NotaAvulsaQuinvelTest, RuralPropertyInPlaceOfTheClient)
{
    host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (5, 'GURUPI', 'TO')");
    host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, INSCRICAO_PRODUTOR, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, CEP, "
         "CODIGO_CIDADE) VALUES (1, 'P-2900001', '291234567', 'ESTRADA VICINAL', 'KM 4', '77400000', 5)");
    nota(7001, 0, 3, QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("1"));
    produtos(7001, 1);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(em(1, 11, 2, 20).trimmed(), QStringLiteral("ESTRADA VICINAL"));
    EXPECT_EQ(em(1, 11, 73, 8), QStringLiteral("77400000"));
    EXPECT_EQ(em(1, 13, 2, 10).trimmed(), QStringLiteral("GURUPI"));
    EXPECT_EQ(em(1, 13, 63, 9), QStringLiteral("291234567"));  // formata_rg_inscricao: TO as stored
    EXPECT_EQ(hostScalar("SELECT UF FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001").toString(), "TO");
}

// The client's and the carrier's texts print without accents, on the first page as on the next.
TEST_F(NotaAvulsaQuinvelTest, TextsWithoutAccents)
{
    host("UPDATE NOVRA_VEN.ENTIDADE SET NOME = 'AÇOUGUE SÃO JOÃO', BAIRRO = 'JARDIM AURÉLIO', CIDADE = 'PARAÍSO' WHERE ID_ENTIDADE = 10");
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = 'TRANSPORTES PRÍNCIPE', CIDADE = 'ARAGUAÍNA' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    nota(7001, 0, 3);
    produtos(7001, 9);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(em(p, 9, 2, 16), QStringLiteral("ACOUGUE SAO JOAO")) << p;
        EXPECT_EQ(em(p, 11, 48, 14), QStringLiteral("JARDIM AURELIO")) << p;
        EXPECT_EQ(em(p, 13, 2, 7), QStringLiteral("PARAISO")) << p;
    }
    EXPECT_EQ(em(2, 46, 4, 20), QStringLiteral("TRANSPORTES PRINCIPE"));
    EXPECT_EQ(em(2, 48, 48, 9), QStringLiteral("ARAGUAINA"));
}

}  // namespace
