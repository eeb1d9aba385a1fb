// The Palmegrin stand-alone invoice form: golden pages built here from the form's field map (one
// page with titles two to a line, items in code order and an observation row; two pages of 20
// items with the carried total); the note number's last six digits; the printed mark alone, with
// SERIE "U" when the form numbering is off; only stand-alone notes printed and marked; a failed
// job marks nothing.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaPalmegrin.h"

namespace {

class NotaAvulsaPalmegrinTest : public NotaAvulsaTest {
protected:
    void SetUp() override
    {
        NotaAvulsaTest::SetUp();
        host("UPDATE NOVRA_FIN.CLIENTE SET ENDERECO = 'RUA DO PORTO', NUMERO = '55', BAIRRO = 'CAIS', CIDADE = 'PALMAS', CEP = '77000111', "
             "INSCRICAO_ESTADUAL = '2901' WHERE CODIGO_CLIENTE = 10");
    }
    void roda(const QVariantList &notas) { imprime(&ex_impressao_nota_avulsa_palmegrin, notas); }
    // The note's state, number and series.
    QString marca(int seq)
    {
        return hostScalar(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || NVL(SERIE, '-') FROM NOVRA_MAT.NOTA_SAIDA "
                                         "WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                              .arg(seq))
            .toString();
    }
    // A page's header and recipient block, the time blanked: "X" at 2/90, the number at 3/124, the
    // nature of operation at 7/2 (25 characters, 30 on continuation pages), the CFOP as it comes
    // at 7/47; name, tax number and issue date on 10 at 2, 90, 125; address, district, postal code
    // and exit date on 12 at 2, 65, 104, 125; city, state and registration on 14 at 2, 84, 90.
    void cabecalho(Pagina &p, const QString &numero, bool continuacao)
    {
        p.em(2, 90, QStringLiteral("X"));
        p.em(3, 124, numero);
        p.em(7, 2, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(continuacao ? 30 : 25));
        p.em(7, 47, QStringLiteral("5102"));
        p.em(10, 2, QStringLiteral("Açougue Teste"));           // the client's own name
        p.em(10, 90, QStringLiteral("12.345.678/0001-95"));     // person type J: CNPJ mask
        p.em(10, 125, QStringLiteral("16/12/2026"));
        p.em(12, 2, QStringLiteral("RUA DO PORTO 55"));          // street, blank, number
        p.em(12, 65, QStringLiteral("CAIS"));
        p.em(12, 104, QStringLiteral("77000111"));
        p.em(12, 125, QStringLiteral("17/12/2026"));
        p.em(14, 2, QStringLiteral("PALMAS"));
        p.em(14, 84, QStringLiteral("TO"));
        p.em(14, 90, QStringLiteral("2901"));
        p.em(63, 124, numero);                                   // the number at the foot
    }
    // The lower blocks of the fixture's note: totals on 42 and 44 (AlinhaDireita widths 15, 15, 21;
    // 15, 12, 21; the zeros as they are), carrier on 47 and 49, volumes on 51.
    void blocos(Pagina &p)
    {
        alinhadoEm(p, 42, 10, QStringLiteral("1.205,00"), 15);  // ICMS base
        alinhadoEm(p, 42, 35, QStringLiteral("144,60"), 15);    // ICMS
        p.em(42, 72, QStringLiteral("0,00"));                    // substitution base
        p.em(42, 99, QStringLiteral("0,00"));                    // substitution value
        alinhadoEm(p, 42, 114, QStringLiteral("1.255,00"), 21); // products
        alinhadoEm(p, 44, 10, QStringLiteral("30,00"), 15);     // freight, whatever its type
        p.em(44, 72, QStringLiteral("0,00"));                    // insurance
        alinhadoEm(p, 44, 91, QStringLiteral("2,50"), 12);      // the note's IPI
        alinhadoEm(p, 44, 114, QStringLiteral("2.287,50"), 21); // the note's total
        p.em(47, 2, QStringLiteral("TRANSPORTES RIO"));
        p.em(47, 81, QStringLiteral("2"));
        p.em(47, 85, QStringLiteral("ABC1234"));
        p.em(47, 107, QStringLiteral("99888777000166"));
        p.em(49, 2, QStringLiteral("AV B"));
        p.em(49, 64, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
        p.em(49, 101, QStringLiteral("TO"));
        p.em(49, 107, QStringLiteral("29111"));
        p.em(51, 4, QStringLiteral("3"));
        p.em(51, 21, QStringLiteral("CAIXAS"));
        alinhadoEm(p, 51, 103, QStringLiteral("130,500"), 9);   // "#,##0.000"
        alinhadoEm(p, 51, 126, QStringLiteral("122,000"), 9);
    }
    // An item line: code AD 8 at 1, description at 10, classification at 62, tax situation at 67,
    // unit at 74, quantity ",0.00" AD 6 at 84, unit value "#,##0.00####" AD 12 at 95, total AD 14
    // at 115, ICMS rate AD 5 at 132.
    void item(Pagina &p, int l, const QString &codigo, const QString &descricao, const QString &clas, const QString &unidade,
              const QString &quantidade, const QString &unitario, const QString &total, const QString &icms)
    {
        alinhadoEm(p, l, 1, codigo, 8);
        p.em(l, 10, descricao);
        p.em(l, 62, clas);
        p.em(l, 67, QStringLiteral("000"));
        p.em(l, 74, unidade);
        alinhadoEm(p, l, 84, quantidade, 6);
        alinhadoEm(p, l, 95, unitario, 12);
        alinhadoEm(p, l, 115, total, 14);
        alinhadoEm(p, l, 132, icms, 5);
    }
    using NotaAvulsaTest::item;
};

// One page: three titles two to a line in the order of their due dates' text (05/02 before
// 10/01); the items by product code (12 before 101), a description of 60 characters in pieces of
// 50, a missing rate as "%"; the ICMS rule's observation of 60 characters after an empty line,
// 55 and 5 in comp17 at 7; the body observation at 36; the note marked "I" with SERIE "U" (the
// form numbering is on), its titles and the counter untouched.
TEST_F(NotaAvulsaPalmegrinTest, GoldenPageWithTitlesItemsAndAnObservationRow)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_avulsa_palmegrin"), reinterpret_cast<void *>(&ex_impressao_nota_avulsa_palmegrin));
    const QString regra = QStringLiteral("ICMS CONFORME RICMS ") + QString(35, QLatin1Char('X')) + QStringLiteral("FINAL");
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1'").arg(regra));
    nota(7001, 789, 1, QStringLiteral("OBSERVACOES_CORPO"), QStringLiteral("'ENTREGA NO CAIS 3'"));
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
    titulo(902, 7001, QStringLiteral("000455-2"), QStringLiteral("05/02/2027"), 300);
    titulo(903, 7001, QStringLiteral("000455-3"), QStringLiteral("20/01/2027"), 455.5);
    const QString descricao = QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PEÇAS DE 10 KG PARA DESOSSA XY");
    item(1, 7001, "P", 101, descricao, 2, 12.34, 12.5, 25);
    item(2, 7001, "P", 12, QStringLiteral("COSTELA"), 1, 1, 10, 10, 0, 12, 0, QStringLiteral("000"), QStringLiteral("CX"));
    host("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 1);
    EXPECT_EQ(tela->RDprint->TamanhoQteLinhas, 66);
    EXPECT_EQ(tela->RDprint->TamanhoQteColunas, 140);
    EXPECT_EQ(tela->RDprint->TamanhoQteLPP, TLpp::Seis);
    EXPECT_EQ(tela->RDprint->FonteTamanhoPadrao, TFonteTamanho::S17cpp);

    Pagina p(66, 140);
    cabecalho(p, QStringLiteral("789"), false);
    // Titles: number at 2, due date at 24, value AD 21 at 44; the second of a line at 70, 89, 108.
    p.em(17, 2, QStringLiteral("000455-2"));
    p.em(17, 24, QStringLiteral("05/02/2027"));
    p.em(17, 44, direita(QStringLiteral("300,00"), 21));
    p.em(17, 70, QStringLiteral("000455-1"));
    p.em(17, 89, QStringLiteral("10/01/2027"));
    p.em(17, 108, direita(QStringLiteral("500,00"), 21));
    p.em(18, 2, QStringLiteral("000455-3"));
    p.em(18, 24, QStringLiteral("20/01/2027"));
    p.em(18, 44, direita(QStringLiteral("455,50"), 21));
    // Items from 21 in code order.
    item(p, 21, QStringLiteral("12"), QStringLiteral("COSTELA"), QString(), QStringLiteral("CX"), QStringLiteral("1,00"), QStringLiteral("10,00"),
         QStringLiteral("10,00"), QStringLiteral("%"));
    const QString semAcento = QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PECAS DE 10 KG PARA DESOSSA XY");
    item(p, 22, QStringLiteral("101"), semAcento.left(50), QStringLiteral("A"), QStringLiteral("KG"), QStringLiteral("2,00"), QStringLiteral("12,50"),
         QStringLiteral("25,00"), QStringLiteral("12%"));
    p.em(23, 10, semAcento.mid(50));
    // Line 24 left empty; the observation in 55 and the rest.
    p.em(25, 7, regra.left(55));
    p.em(26, 7, regra.mid(55));
    p.em(36, 7, QStringLiteral("ENTREGA NO CAIS 3"));
    blocos(p);
    EXPECT_EQ(semHora(pagina(1), 14, 126, 8).toStdString(), p.texto().toStdString());

    EXPECT_EQ(marca(7001), "I/789/U");
    EXPECT_EQ(titulos(7001), "000455-1,000455-2,000455-3");
    EXPECT_EQ(sequencia(), 120);
    EXPECT_EQ(trabalhos.size(), 1u);
}

// Twenty one-line items: 1 to 14 on lines 21 to 34, "A TRANSPORTAR" with their total on 36, the
// masks and the foot number; the second page's header (the nature of operation in 30), the total
// brought forward on 20 and items 15 to 20 from 21, then the lower blocks.
TEST_F(NotaAvulsaPalmegrinTest, GoldenPagesOfTwentyItems)
{
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = NULL");
    nota(7001, 789);
    tributo(70010, 7001, 1, 1205, 12, 144.6);
    for (int i = 1; i <= 20; ++i)
        item(i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 1, 10, 10);
    roda({7001});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 2);
    auto linhaItem = [this](Pagina &p, int l, int i) {
        item(p, l, QStringLiteral("101"), QStringLiteral("ITEM %1").arg(i), QStringLiteral("A"), QStringLiteral("KG"), QStringLiteral("1,00"),
             QStringLiteral("10,00"), QStringLiteral("10,00"), QStringLiteral("12%"));
    };
    Pagina p1(66, 140);
    cabecalho(p1, QStringLiteral("789"), false);
    for (int i = 1; i <= 14; ++i)
        linhaItem(p1, 20 + i, i);
    p1.em(36, 28, QStringLiteral("A TRANSPORTAR....    ") + QStringLiteral("140,00"));  // 14 x 10,00 in "##,###,##0.00"
    // The masks of a page that continues.
    for (int l : {42, 44})
        for (int c : {14, 40, 63, 93, 123})
            p1.em(l, c, QStringLiteral("******"));
    p1.em(47, 6, QString(16, QLatin1Char('*')));
    p1.em(47, 82, QStringLiteral("***"));
    p1.em(47, 87, QString(8, QLatin1Char('*')));
    p1.em(47, 102, QStringLiteral("***"));
    p1.em(47, 114, QString(8, QLatin1Char('*')));
    p1.em(49, 6, QString(16, QLatin1Char('*')));
    p1.em(49, 65, QString(16, QLatin1Char('*')));
    p1.em(49, 102, QStringLiteral("***"));
    p1.em(49, 114, QString(9, QLatin1Char('*')));
    p1.em(51, 6, QStringLiteral("***"));
    p1.em(51, 28, QStringLiteral("*****"));
    p1.em(51, 103, QString(7, QLatin1Char('*')));
    p1.em(51, 127, QString(7, QLatin1Char('*')));
    EXPECT_EQ(semHora(pagina(1), 14, 126, 8).toStdString(), p1.texto().toStdString());

    Pagina p2(66, 140);
    cabecalho(p2, QStringLiteral("789"), true);
    p2.em(20, 10, QStringLiteral("DE TRANSPORTE .....  ") + QStringLiteral("140,00"));  // "###,###,##0.00"
    for (int i = 15; i <= 20; ++i)
        linhaItem(p2, 6 + i, i);
    blocos(p2);
    EXPECT_EQ(semHora(pagina(2), 14, 126, 8).toStdString(), p2.texto().toStdString());
    EXPECT_EQ(marca(7001), "I/789/U");
}

// The number prints as its shortest decimal text, a longer one as its last six digits, at the top
// and at the foot; it is the note's own whatever the form numbering, which only decides SERIE "U".
// A note already marked prints and is marked again.
TEST_F(NotaAvulsaPalmegrinTest, TheNotesOwnNumberAndThePrintedMark)
{
    struct Caso {
        int numero;
        const char *impresso;
        int controla;
        const char *situacao;
        std::string marca;
    };
    const Caso casos[] = {
        {1234567, "234567", 1, "D", "I/1234567/U"},
        {1234, "1234", 0, "D", "I/1234/-"},
        {1234, "1234", 1, "I", "I/1234/U"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.impresso);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
        nota(7001, c.numero);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = '%1'").arg(QString::fromLatin1(c.situacao)));
        item(1, 7001, "P", 101, QStringLiteral("ITEM"), 1, 1, 10, 10);
        roda({7001});
        ASSERT_EQ(erro.toStdString(), "");
        EXPECT_EQ(em(1, 3, 124, 7), QString::fromLatin1(c.impresso));
        EXPECT_EQ(em(1, 63, 124, 7), QString::fromLatin1(c.impresso));
        EXPECT_EQ(marca(7001).toStdString(), c.marca);
        EXPECT_EQ(sequencia(), 120);
    }
}

// Every note the host put under key 0 prints and is marked, whatever its origin (a billed note
// among them too). A job that fails at the printer marks none of the run's notes; the same run
// printed afterwards marks all three.
TEST_F(NotaAvulsaPalmegrinTest, EveryNoteUnderTheKeyWhateverItsOriginAndNothingMarkedWhenTheJobFails)
{
    nota(7001, 121);
    nota(7002, 122);
    nota(7003, 123);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
    for (int n : {7001, 7002, 7003})
        item(n, n, "P", 101, QStringLiteral("ITEM"), 1, 1, 10, 10);
    falhaImpressao = true;
    roda({7001, 7002, 7003});
    EXPECT_EQ(erro.toStdString(), "Impressora desligada");
    EXPECT_TRUE(trabalhos.empty());
    for (int n : {7001, 7002, 7003})
        EXPECT_EQ(marca(n), QStringLiteral("D/%1/-").arg(n - 7001 + 121)) << n;
    falhaImpressao = false;
    roda({7001, 7002, 7003});
    ASSERT_EQ(erro.toStdString(), "");
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    EXPECT_EQ(em(1, 3, 124, 3), QStringLiteral("121"));
    EXPECT_EQ(em(2, 3, 124, 3), QStringLiteral("122"));
    EXPECT_EQ(em(3, 3, 124, 3), QStringLiteral("123"));
    EXPECT_EQ(marca(7001), "I/121/U");
    EXPECT_EQ(marca(7002), "I/122/U");
    EXPECT_EQ(marca(7003), "I/123/U");
}

// The marks of a run are one unit of work: when the second note cannot be marked (another
// workstation holds its row while the job goes out), the first is not marked either.
TEST_F(NotaAvulsaPalmegrinTest, ASecondNoteThatCannotBeMarkedLeavesBothUnmarked)
{
    nota(7001, 121);
    nota(7002, 122);
    for (int n : {7001, 7002})
        item(n, n, "P", 101, QStringLiteral("ITEM"), 1, 1, 10, 10);
    TDatabase &outra = outraEstacao();
    duranteImpressao = [&outra] {
        outra.StartTransaction();
        outra.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'D' WHERE SEQUENCIAL_NOTA_SAIDA = 7002"), db::ParamList());
    };
    roda({7001, 7002});
    duranteImpressao = nullptr;
    if (outra.InTransaction())
        outra.Rollback();
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(marca(7001), "D/121/-");
    EXPECT_EQ(marca(7002), "D/122/-");
    // Free again: the run marks both.
    roda({7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    EXPECT_EQ(marca(7001), "I/121/U");
    EXPECT_EQ(marca(7002), "I/122/U");
}

// An observation of 200 characters prints 55 and 100 after its empty line, the last 45 lost; a
// run of two notes starts the second's list afresh on its own page.
TEST_F(NotaAvulsaPalmegrinTest, LongObservationAndTwoNotes)
{
    const QString regra = QString(55, QLatin1Char('A')) + QString(100, QLatin1Char('B')) + QString(45, QLatin1Char('C'));
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1'").arg(regra));
    nota(7001, 121);
    nota(7002, 122);
    for (int i = 1; i <= 13; ++i)
        item(i, 7001, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 1, 10, 10);
    item(50, 7002, "P", 101, QStringLiteral("UNICO"), 1, 1, 10, 10);
    roda({7001, 7002});
    ASSERT_EQ(erro.toStdString(), "");
    // 13 items and the observation's empty line and two pieces: 16 lines, a new page after 14.
    ASSERT_EQ(tela->RDprint->PageCount(), 3);
    EXPECT_EQ(em(1, 33, 10, 7), QStringLiteral("ITEM 13"));
    EXPECT_EQ(em(1, 34, 1, 140), QString());  // the observation's empty line, the 14th
    EXPECT_EQ(em(1, 36, 28, 27), QStringLiteral("A TRANSPORTAR....    130,00"));
    EXPECT_EQ(em(2, 20, 10, 27), QStringLiteral("DE TRANSPORTE .....  130,00"));
    EXPECT_EQ(em(2, 21, 7, 55), regra.left(55));
    EXPECT_EQ(em(2, 22, 1, 140), QString(6, QLatin1Char(' ')) + regra.mid(55, 100).left(134));
    EXPECT_EQ(em(2, 23, 1, 140), QString());
    // The second note: its item on 21, no carried line.
    EXPECT_EQ(em(3, 21, 10, 5), QStringLiteral("UNICO"));
    EXPECT_EQ(em(3, 20, 10, 13), QString());
    EXPECT_EQ(marca(7002), "I/122/U");
}

}  // namespace
