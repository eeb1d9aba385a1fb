// The Quorvela outgoing-invoice form and the one-job run it prints through: the run behind the
// print dialog (numbers, order, write-back, failure, reprint, the host's open work), the page's
// blocks on their edge cases, golden pages built from the form's field map, and the form's queries
// the outgoing forms read.
#include "NotasFaturadasFixture.h"
#include "PaginaEsperada.h"
#include "db/DatabaseError.h"
#include "layouts/NotaSaidaTexto.h"
#include "layouts/U_ImpressaoNotaSaidaQuorvela.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "print/PrintDialogs.h"

namespace {

// Right-aligned to a width, and an amount with a decimal comma and thousands points.
QString direita(const QString &t, int largura) { return QString(std::max(0, largura - int(t.size())), QLatin1Char(' ')) + t; }
// The German locale writes 1000 as "1.000,00", the same grouping point and decimal comma the
// printed page uses, so the expected amounts don't depend on the locale of the machine running the
// tests.
QString moeda(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }

// Drives the print run from both its entrances and reads the result back from two places: the
// captured pages and the database rows. imprime goes through the form's button and picks notes by
// their number; exporta goes through the exported function and picks them by key. Key 5010 holds
// number 20, 5020 holds 10 and 5030 holds 30, so key order and number order differ, and the
// sorting of a run shows in the results.
class NotaSaidaQuorvelaTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the statements below are updates, and an update on a row
        // that isn't there yet would change nothing without any error.
        NotaFaturadaTest::SetUp();
        // Gives the note form values that can be told apart on the page, such as product 1234,
        // region 7 and seal SF-77, and selects this layout for outgoing notes. METODO_C is the
        // starting calculation method; tests that need another one change the row again before
        // they open the form. The order date is set to a day before the note's date, so a mix-up
        // of the two would show.
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_quorvela', CALCULO_FATURAMENTO = 'METODO_C'",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_PRODUTO = 1234, DESCRICAO = 'PICANHA BOVINA' WHERE SEQUENCIAL_PRODUTO = 1",
                 "UPDATE NOVRA_FIN.CLIENTE SET FONE = '6333334444', SEQUENCIAL_REGIAO_VENDA = 7 WHERE CODIGO_CLIENTE = 10",
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET DESTACA_ICMS = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1",
                 "UPDATE NOVRA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('15/12/2026', 'DD/MM/YYYY')",
                 "UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = 1, UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-77'",
             })
            host(QString::fromUtf8(sql));
    }

    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
    // The text at a column of a line, `n` characters long.
    static QString em(const QString &pagina, int l, int coluna, int n) { return linha(pagina, l).mid(coluna - 1, n); }
    // The field at a column of a line, up to the next blank.
    static QString campo(const QString &pagina, int l, int coluna) { return linha(pagina, l).mid(coluna - 1).section(' ', 0, 0); }

    // The run the print button starts for these ticked notes, the print dialog confirmed.
    TF_Nota_Faturada *imprime(std::initializer_list<int> notas)
    {
        // The list holds note numbers, not keys: {20, 10} ticks the notes with keys 5010 and 5020.
        // A note printed by an earlier run has a new number and has to be put back with gerada
        // before it can be picked by its old one.
        TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_quorvela", notas);
        // The answer has to be registered before the click, because the print dialog opens and
        // closes inside b_imprime_notaClick.
        modal->expectClose(mrOk);
        n->b_imprime_notaClick(nullptr);
        return n;
    }
    // The host's call of the export with these notes under key 0.
    void exporta(std::initializer_list<int> chaves)
    {
        // Key 0 is emptied before the keys go in, so a second call in the same test, as in the
        // failing-note test, runs with its own notes and not with those of the first call as well.
        LimpaClausulaIn(0);
        for (int c : chaves)
            InsereClausulaIn(0, c);
        modal->expectClose(mrOk);
        // The export works on the form behind the global F_Nota_Faturada, so a test calls
        // abreNotas before exporta. Fields set on that form in between, such as the start number,
        // take part in the run.
        ex_impressao_nota_saida_quorvela(&F_Nota_Faturada);
    }
    // Items of product 1 added to a note up to `total` items.
    void itens(int seq, int total, double peso = 12.5)
    {
        // Starts at 1 because the note already has one item: a total of 5 inserts four rows, and a
        // total of 1 inserts none. The new ids begin at seq + 101, for note 5020 at 5121, clear of
        // the item 5021 it starts with. The stored VALOR_TOTAL stays 100 whatever the weight,
        // while the page's subtotal at 25 kg counts 200,00 an item, that is weight times price.
        for (int i = 1; i < total; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, %2, 1, 2, %3, 8, 100, 'KG')")
                     .arg(seq + 100 + i)
                     .arg(seq)
                     .arg(peso));
    }
    // A note printed by an earlier case generated again under its old number.
    void gerada(int seq, int numero) { host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(numero).arg(seq)); }
    // The counter holds the last number given out, not the next one: at 41 a run of two notes
    // takes 42 and 43 and leaves it at 43.
    int sequencia(int empresa = 1) { return hostScalar(QStringLiteral("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = %1").arg(empresa)).toInt(); }
    // Reads the titles of every note in key order, so a title changed on a note outside the run
    // would show here too.
    QString titulos() { return hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"); }

    // The page of a fixture note of company 1 (one item of 12,5 kg at 8,00, ICMS 100,00 / 12,00),
    // field by field from the form's map: header, items, observations, totals, carrier, summary
    // and closing lines.
    static PaginaEsperada paginaFixture(const QString &numero, const QString &pedido, bool resumo)
    {
        // campo takes the line first and then the column, counted from 1 like em and linha, so a
        // position can be carried over between the golden page and the single checks.
        PaginaEsperada p(72, 170);
        // Blanks in front of a value are part of its field, since the form aligns numbers to the
        // right. The item's total is written as ten characters from column 147, so "    100,00"
        // ends at column 156. Removing those blanks would move the digits to the left and break
        // the comparison. Values without leading blanks are given at the column where their first
        // character stands.
        p.campo(8, 105, "XX")                                  // imprime_tipo_nota 1
            .campo(7, 148, numero)                             // form number "000000", expanded
            .campo(14, 48, "5101")                             // operation code as selected
            .campo(17, 5, "10 - Açougue Teste")                // NOME_CLIENTE
            .campo(17, 115, "12.345.678/0001-95")              // "J": 2.3.3/4-2
            .campo(17, 150, "16/12/2026")                      // DATA_EMISSAO
            .campo(19, 5, "Rua A, 10")
            .campo(19, 85, "Centro")
            .campo(19, 128, "77800000")
            .campo(19, 150, "16/12/2026")                      // DATA_SAIDA
            .campo(21, 5, "Araguaína")
            .campo(21, 70, "6333334444")
            .campo(21, 98, "TO")
            .campo(21, 120, "290000000")                       // "J": the state registration
            .campo(24, 9, "ESTA NF ACOMPANHA SELO FISCAL N. SF-77")  // utiliza_selo_fiscal 1
            .campo(26, 65, "NCM")
            // The item, columns of IMPRIME_IPI_NOTA not 1.
            .campo(28, 5, "   1234")                           // "#######", r 7
            .campo(28, 15, "PICANHA BOVINA")
            .campo(28, 60, "02013000")                         // r 8
            .campo(28, 77, "      12,500")                     // "#,###,###.000", r 12
            .campo(28, 92, "000")
            .campo(28, 97, "KG")
            .campo(28, 105, "    002")                         // "00#.###", r 7
            .campo(28, 121, "      8,00")                      // r 10
            .campo(28, 147, "    100,00")                      // 12,5 x 8,00, r 10
            .campo(28, 159, "12,00")                           // "##0.00"
            // One item: observations from line 39.
            .campo(39, 9, "ICMS CONFORME DECRETO 1.234/2026")
            .campo(45, 26, "100,00")                           // BASE_ICMS
            .campo(45, 60, "12,00")                            // destaca_icms 1
            .campo(45, 85, "0,00")
            .campo(45, 120, "0,00")
            .campo(45, 148, "100,00")                          // total_produtos
            .campo(47, 26, "0,00")                             // categoria_serosa 0
            .campo(47, 60, "0,00")
            .campo(47, 85, "0,00")
            .campo(47, 120, "0,00")
            .campo(47, 148, "100,00")                          // valor_total
            .campo(50, 9, "O PROPRIO")                         // no carrier
            .campo(50, 94, "1")                                // freight "C"
            .campo(50, 103, "ABC1234")                         // the load list's plate, comp12
            .campo(54, 20, "2")
            .campo(54, 34, "CAIXA")
            .campo(54, 130, "13,000")                          // "###.000"
            .campo(54, 152, "12,500")                          // the items' weight
            .campo(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");  // PERCENTUAL_BASE 0
        int l = 57;
        if (resumo) {
            ++l;  // the note's taxation row 5101: 100,00 at 12 with 12,00
            p.campo(l, 10, "   5101").campo(l, 19, "      100,00").campo(l, 32, "VENDA                 ").campo(l, 57, "       12,00").campo(l, 74, "12,00");
        }
        p.campo(l + 1, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.")
            .campo(l + 2, 10, "Pedido No. - " + pedido)
            .campo(l + 2, 33, " - 7")                           // the customer's sales region
            .campo(l + 2, 38, " - 15/12/2026")                  // the order's date
            .campo(68, 107, numero);                           // the stub's number, expanded
        return p;
    }
};

// Follows one complete run: ticked notes, numbering, pages, hand-over to the spooler, write-back.
// The notes are ticked as 20 and then 10, so a run that kept the ticking order would give the two
// new numbers the wrong way round.
TEST_F(NotaSaidaQuorvelaTest, TwoNotesInOneJobNumberedInNoteOrderAndWrittenBackAfterTheJob)
{
    // Looking the layout up by its name has to give this very function, since the configuration
    // row in SetUp names the layout only as text.
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_quorvela"), reinterpret_cast<void *>(&ex_impressao_nota_saida_quorvela));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 41 WHERE CODIGO_EMPRESA = 1");
    // The title gets a different text before its "-" than the other one. Both end up beginning
    // with 43, which shows that the whole part up to the "-" is replaced, whatever it was, and
    // that the "-2" stays.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '000455-2' WHERE SEQUENCIAL_TITULO_RECEBER = 902");
    // Of these two account entries only this one belongs to a printed note, and its document goes
    // from 20 to 43. The entry of note 5030 has to keep 30, as that note isn't in the run.
    host("INSERT INTO NOVRA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, DOCUMENTO) "
         "VALUES (1, 10, 5010, 'D', 100, '20')");
    host("INSERT INTO NOVRA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, DOCUMENTO) "
         "VALUES (2, 10, 5030, 'D', 100, '30')");
    Capture cap;
    int paginasNoSpool = 0;
    // This handler collects the data and the pages itself, since it also has to look at the
    // database at the moment of hand-over. Note 5020 must still be "G/10" then: if numbers were
    // written before the spooler has the job, a failed print could leave notes marked as printed.
    // It refers to local variables, which outlive the run because the click returns only after
    // printing.
    TRDprint::Spooler() = [&](const QString &, const QString &, const QByteArray &d) {
        cap.dados.push_back(d);
        paginasNoSpool = F_Nota_Faturada->RDprint->PageCount();
        for (int i = 1; i <= paginasNoSpool; ++i)
            cap.paginas.push_back(F_Nota_Faturada->RDprint->PageText(i));
        // Handed over before anything is written back.
        EXPECT_EQ(situacao(5020), "G/10");
    };
    TF_Nota_Faturada *n = imprime({20, 10});
    // One job, a page per note, no page after the last.
    ASSERT_EQ(cap.dados.size(), 1u);
    // An assertion that stops the test, because the pages are read by index further down.
    ASSERT_EQ(paginasNoSpool, 2);
    // In the order of their previous numbers: 10 then 20.
    EXPECT_EQ(situacao(5020), "I/42");
    EXPECT_EQ(situacao(5010), "I/43");
    EXPECT_EQ(situacao(5030), "G/30");
    EXPECT_EQ(sequencia(), 43);
    // Numbered from the counter, the form's start number ends on the last number used. With a
    // start number given by the caller it ends one past the last, as the next test shows with 103.
    EXPECT_EQ(n->numero_nota_inicial, 43);
    EXPECT_EQ(hostList("SELECT SERIE || '/' || ESPECIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (5010, 5020) ORDER BY 1"), "1/NF,1/NF");
    // The printing date is set on the orders of the two printed notes. The check after this one
    // makes sure that order 503, whose note was left out, stays without a date.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE DATA_IMPRESSAO_NOTA IS NOT NULL").toInt(), 2);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 503 AND DATA_IMPRESSAO_NOTA IS NULL").toInt(), 1);
    // The note's titles follow its number, keeping their part from the first "-".
    EXPECT_EQ(titulos(), "43-1,43-2");
    EXPECT_EQ(hostList("SELECT DOCUMENTO FROM NOVRA_VEN.CONTA_CORRENTE_ENTIDADE ORDER BY 1"), "30,43");
    // The run has to end its own transaction here, since nobody had one open before it. The
    // opposite case, with work of the host already open, has its own test.
    EXPECT_FALSE(n->Q_Imprime_Nota->database()->InTransaction());
    // Golden pages from the field map.
    EXPECT_EQ(cap.paginas[0], paginaFixture("000042", "502", false).texto());
    EXPECT_EQ(cap.paginas[1], paginaFixture("000043", "501", true).texto());
}

// Here the numbers come from the form and not from the counter. The keys are given as 5010, 5020,
// 5030, but numbering follows the old numbers 10, 20, 30, so 5020 takes 100, 5010 takes 101 and
// 5030 takes 102.
TEST_F(NotaSaidaQuorvelaTest, AStartNumberFromTheCallerAdvancesPerNoteAndNeverLowersTheCounter)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_F'");  // the items with their class too
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    // The two fields belong together: this control value and the start number make the run count
    // from 100. Runs in this class that leave them alone take their numbers from the company's
    // counter.
    n->controla_formulario = 5;
    n->numero_nota_inicial = 100;
    exporta({5010, 5020, 5030});
    ASSERT_EQ(cap.paginas.size(), 3u);
    EXPECT_EQ(situacao(5020), "I/100");
    EXPECT_EQ(situacao(5010), "I/101");
    EXPECT_EQ(situacao(5030), "I/102");
    // The form is left at the next number to use, so a following run could go on from 103 without
    // repeating 102.
    EXPECT_EQ(n->numero_nota_inicial, 103);
    EXPECT_EQ(em(cap.paginas[2], 7, 148, 6), "000102");
    EXPECT_EQ(em(cap.paginas[2], 28, 60, 8), "02013000");
    // The counter stood at 1499: a lower number on paper leaves it there.
    EXPECT_EQ(sequencia(), 1499);
}

TEST_F(NotaSaidaQuorvelaTest, ACancelledDialogTouchesNothing)
{
    Capture cap;
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_quorvela", {10, 20});
    // The texts of the three queries are kept from before the click, so that a dialog cancelled
    // after a query was rewritten would be noticed at the end of the test.
    const QString imprime = n->Q_Imprime_Nota->SQL.Text(), item = n->Q_Item_Nota->SQL.Text(), obs = n->Q_Observacao->SQL.Text();
    modal->expectClose(mrCancel);
    n->b_imprime_notaClick(nullptr);
    EXPECT_TRUE(cap.dados.empty());
    // No job may stay open on the printer component, or the next run would begin with one already
    // under way.
    EXPECT_FALSE(n->RDprint->Aberto());
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_EQ(sequencia(), 1499);
    EXPECT_EQ(titulos(), "501-1,501-2");
    EXPECT_EQ(n->Q_Imprime_Nota->SQL.Text(), imprime);
    EXPECT_EQ(n->Q_Item_Nota->SQL.Text(), item);
    EXPECT_EQ(n->Q_Observacao->SQL.Text(), obs);
}

// The component left on preview by an earlier run: the job is looked at only, and its preview
// closed without printing writes nothing of the run.
TEST_F(NotaSaidaQuorvelaTest, APreviewClosedWithoutPrintingWritesNothing)
{
    Capture cap;
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_quorvela", {10, 20});
    // Set straight on the component, as a leftover of an earlier run would be; the print dialog
    // itself is confirmed as usual.
    n->RDprint->OpcoesPreview.Preview = true;
    const double digitado = n->numero_nota_inicial;
    // Two windows open one after the other, and the answers are registered in that order: the
    // print dialog first, then the preview.
    modal->expectClose(mrOk);  // the print dialog
    bool previa = false;
    // Checks the kind of window before closing it. Without this flag the test would also pass if
    // no preview appeared at all, since nothing is printed or written in that case either.
    modal->expect([&previa](TForm *f) {
        previa = qobject_cast<TReportPreviewForm *>(f) != nullptr;
        return mrCancel;
    });
    n->b_imprime_notaClick(nullptr);
    EXPECT_TRUE(previa);
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_EQ(sequencia(), 1499);
    EXPECT_EQ(titulos(), "501-1,501-2");
    // Pages in a preview already carry numbers, but the form's start number has to be what it was
    // before the click, so that the same numbers are used when the notes are really printed.
    EXPECT_EQ(n->numero_nota_inicial, digitado);
    EXPECT_FALSE(n->Q_Imprime_Nota->database()->InTransaction());
}

// The failure sits in the middle on purpose: note 5020 comes first and is fine, 5500 fails, and
// 5030 comes after it. A run that printed or saved note by note would have finished 5020 before
// reaching the error.
TEST_F(NotaSaidaQuorvelaTest, AFailingNotePrintsAndWritesNothingOfTheRun)
{
    // Three notes in number order 10, 500, 600; the second one's company has no numbering row.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 600 WHERE SEQUENCIAL_NOTA_SAIDA = 5030");
    Capture cap;
    abreNotas();
    QString erro;
    // The exception leaves the exported function and reaches the caller. It is caught here for its
    // text, because any other error would also leave the database untouched and make the remaining
    // checks pass for the wrong reason.
    try {
        exporta({5020, 5500, 5030});
    } catch (const Exception &e) {
        erro = e.Message();
    }
    // Only the beginning of the message is compared, so text following it may change.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A empresa 5 não possui numeração de notas cadastrada"))) << erro.toStdString();
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(situacao(5500), "G/500");
    EXPECT_EQ(situacao(5030), "G/600");
    // Note 5020 would have taken 1500 from this counter. It still stands at 1499, so the failed
    // run leaves no gap in the numbering.
    EXPECT_EQ(sequencia(), 1499);
    EXPECT_FALSE(F_Nota_Faturada->Q_Imprime_Nota->database()->InTransaction());

    // Without the fiscal class of METODO_C and METODO_F the first item line fails: nothing either.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_A'");
    // The form is opened again after the method was changed in the configuration, and the item
    // query then gets the text of Q_Item_Nota_Frig before the export is called.
    TF_Nota_Faturada *n = abreNotas();
    n->Q_Item_Nota->SQL.SetText(n->Q_Item_Nota_Frig->SQL.Text());  // as designed
    EXPECT_ANY_THROW(exporta({5020, 5030}));
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(sequencia(), 1499);
}

// Mixes a note already printed with a new one in the same run. Note 5010 keeps number 20 on the
// page and in the table, and its titles stay as they were, while note 5020 takes the next number.
// The counter therefore moves by one, from 1499 to 1500, for two pages.
TEST_F(NotaSaidaQuorvelaTest, AReprintPrintsItsStoredNumberAndWritesNothing)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    Capture cap;
    imprime({20, 10});
    ASSERT_EQ(cap.paginas.size(), 2u);
    // Page order still follows the old numbers: note 10 comes first and already carries its new
    // number 1500, the reprinted note 20 comes second.
    EXPECT_EQ(em(cap.paginas[0], 7, 148, 6), "001500");
    EXPECT_EQ(em(cap.paginas[1], 7, 148, 6), "000020");
    EXPECT_EQ(em(cap.paginas[1], 68, 107, 6), "000020");
    EXPECT_EQ(situacao(5020), "I/1500");
    EXPECT_EQ(situacao(5010), "I/20");
    EXPECT_EQ(titulos(), "501-1,501-2");
    EXPECT_EQ(sequencia(), 1500);
}

// The host program may call the export while it has a transaction of its own open. The run then
// has to work inside that transaction and leave the commit or rollback to the host.
TEST_F(NotaSaidaQuorvelaTest, TheHostsOpenWorkStaysOpenAndUncommitted)
{
    TDatabase &db = database.host();
    db.StartTransaction();
    // This row stands for the host's unfinished work. If the run committed anything on the
    // connection, the row would survive the rollback below.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)");
    Capture cap;
    abreNotas();
    exporta({5020});
    ASSERT_EQ(cap.paginas.size(), 1u);
    // A run of one page, from the field map.
    EXPECT_EQ(cap.paginas[0], paginaFixture("001500", "502", false).texto());
    EXPECT_TRUE(db.InTransaction());
    // Read over the same connection, the number is already visible inside the open transaction;
    // after the rollback the note is back at "G/10".
    EXPECT_EQ(situacao(5020), "I/1500");
    db.Rollback();
    // Undone with the host's own work: printing committed nothing of it.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 77").toInt(), 0);
    EXPECT_EQ(situacao(5020), "G/10");
}

TEST_F(NotaSaidaQuorvelaTest, TheDiscountBlockAndTheObservationsMoveWithTheItemCount)
{
    struct Caso {
        int itens;
        double desconto;
        int linhaDesconto;  // 0: no block
        int linhaObs;
    };
    const Caso casos[] = {{5, 0, 0, 39}, {5, 10, 35, 39}, {10, 0, 0, 38}, {10, 10, 38, 41}, {11, 10, 36, 39}, {13, 0, 0, 41}, {13, 10, 37, 41}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.itens);
        SCOPED_TRACE(c.desconto);
        // Brings the note back to its one original item, so the rows added by the case before
        // don't count in this one.
        host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 5020 AND ID_ITEM_SAIDA_PRODUTO <> 5021");
        host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 25 WHERE ID_ITEM_SAIDA_PRODUTO = 5021");
        itens(5020, c.itens, 25);  // 25 kg at 8,00: 200,00 an item
        host(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = %1 WHERE SEQUENCIAL_PEDIDO = 502").arg(c.desconto));
        // The total in the block comes from the note's stored value and isn't worked out from the
        // lines above it. With ten items the subtotal is 2.000,00 and the discount 200,00, yet the
        // block still ends with 900,00.
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
        // The case before left the note printed under a new number. It has to be generated again
        // as number 10, because imprime looks for that number.
        gerada(5020, 10);
        Capture cap;
        imprime({10});
        ASSERT_EQ(cap.paginas.size(), 1u);
        const QString p = cap.paginas[0];
        EXPECT_EQ(em(p, 27 + c.itens, 5, 7), "   1234") << "the last item";
        const double total = c.itens * 200.0;
        if (c.linhaDesconto) {
            const int l = c.linhaDesconto;
            EXPECT_EQ(em(p, l, 121, 19), "SUBTOTAL.........: ");
            EXPECT_EQ(em(p, l, 147, 10), direita(moeda(total), 10));
            EXPECT_EQ(em(p, l + 1, 121, 19), "DESCONTO (10,00%) :");
            EXPECT_EQ(em(p, l + 1, 147, 10), direita(moeda(total / 10), 10));
            EXPECT_EQ(em(p, l + 2, 147, 18), ".................");  // its closing blank ends the line
            EXPECT_EQ(em(p, l + 3, 121, 19), "VALOR TOTAL......: ");
            EXPECT_EQ(em(p, l + 3, 147, 10), "    900,00");
        } else {
            EXPECT_FALSE(p.contains("SUBTOTAL"));
        }
        EXPECT_EQ(em(p, c.linhaObs, 9, 32), "ICMS CONFORME DECRETO 1.234/2026");
    }
    // The Part's own case: five items worth 1.000,00.
    Capture cap;
    // The last round of the loop left the order with its discount of 10 %, so it isn't set again
    // here. Five items of 200,00 give the subtotal 1.000,00 and the discount 100,00, this time
    // written out as plain text and not computed by the test.
    gerada(5020, 10);
    host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 5020 AND ID_ITEM_SAIDA_PRODUTO <> 5021");
    itens(5020, 5, 25);
    imprime({10});
    EXPECT_EQ(em(cap.paginas[0], 35, 147, 10), "  1.000,00");
    EXPECT_EQ(em(cap.paginas[0], 36, 147, 10), "    100,00");
}

TEST_F(NotaSaidaQuorvelaTest, ALongBodyObservationPrintsThreePiecesOf150)
{
    // 500 characters: three full pieces of 150 are printed, and the last 50 are dropped. Each
    // piece has its own letter, so a piece cut one character too early or too late shows up in the
    // comparison.
    const QString texto = QString(150, 'A') + QString(150, 'B') + QString(150, 'C') + QString(50, 'D');
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 5020").arg(texto));
    Capture cap;
    imprime({10});
    const QString p = cap.paginas.at(0);
    EXPECT_EQ(linha(p, 39), QString(8, ' ') + QString(150, 'A'));
    EXPECT_EQ(linha(p, 40), QString(8, ' ') + QString(150, 'B'));
    EXPECT_EQ(linha(p, 41), QString(8, ' ') + QString(150, 'C'));
    EXPECT_EQ(linha(p, 42), QString(8, ' ') + "ICMS CONFORME DECRETO 1.234/2026");
    // Looks for five D in a row, because a single D also appears in ordinary words on the page.
    EXPECT_FALSE(p.contains(QString(5, 'D')));
}

// The mask depends on the kind of person: a company's 14 digits are split 2.3.3/4-2 and a person's
// 11 digits 3.3.3-2. For a person the state registration gives way to "ISENTO", though the
// customer's row still holds a number.
TEST_F(NotaSaidaQuorvelaTest, TheCustomersDocumentByPersonType)
{
    struct Caso {
        const char *tipo, *cgc, *uf, *documento, *inscricao;
    };
    const Caso casos[] = {
        {"J", "12345678000195", "TO", "12.345.678/0001-95", "290000000"},
        {"F", "12345678901", "TO", "123.456.789-01", "ISENTO"},
        // An export customer: the selection leaves the document empty; only the separators.
        {"F", "12345678901", "EX", "..-", "ISENTO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.documento);
        host(QStringLiteral("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = '%1', CGC = '%2', UF = '%3' WHERE CODIGO_CLIENTE = 10").arg(c.tipo, c.cgc, c.uf));
        gerada(5020, 10);
        Capture cap;
        imprime({10});
        const QString p = cap.paginas.at(0);
        // The document is read up to the first pair of blanks, which cuts off the date standing
        // further right on the same line.
        EXPECT_EQ(linha(p, 17).mid(114).section("  ", 0, 0), c.documento);
        // Reads to the end of the line, so the check also fails if anything else is printed after
        // the registration.
        EXPECT_EQ(linha(p, 21).mid(119), c.inscricao);
    }
}

TEST_F(NotaSaidaQuorvelaTest, TheRoadTransportBlockAndItsResponsibilityLineFollowTheNoteOnThePage)
{
    // The percentage reduces the freight to its taxable part: 20 % of 500,00 is 100,00, and 12 %
    // of that gives the 12,00 to be retained.
    host("UPDATE NOVRA_VEN.PARAMETROS SET PERCENTUAL_BASE = 20, IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_FIS.EMPRESA SET UF = 'SP' WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 500");
    host("INSERT INTO NOVRA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, CIDADE, UF, TIPO_FRETE, ALIQUOTA_ICMS) VALUES (1, 1, 'Araguaína', 'TO', 1, 12)");
    host("INSERT INTO NOVRA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, CIDADE, UF, TIPO_FRETE, ALIQUOTA_ICMS) VALUES (2, 1, 'Araguaína', 'TO', 2, 12)");
    // Note 10 goes freight "F", note 20 "C"; the list stands on note 20.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    Capture cap;
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_quorvela", {10, 20});
    // The precondition of the test: the form's list stays on note 20 during the whole run. If the
    // freight were read from the list and not from the note being printed, both pages would show
    // the line of note 20.
    ASSERT_EQ(n->Q_Nota_Fiscal->FieldByName("NOTA_SAIDA")->AsInteger(), 20);
    modal->expectClose(mrOk);
    n->b_imprime_notaClick(nullptr);
    ASSERT_EQ(cap.paginas.size(), 2u);
    auto valor12 = [](const char *v) { return direita(QString::fromLatin1(v), 12); };
    for (const QString &p : cap.paginas) {
        EXPECT_EQ(linha(p, 57), QString(9, ' ') + "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
        EXPECT_EQ(linha(p, 58), QString(9, ' ') + "VALOR DA PRESTACAO R$        " + valor12("500,00"));
        // Issued in SP for TO: base 20 % of 500,00 and 12 % ICMS on it.
        EXPECT_EQ(linha(p, 59), QString(9, ' ') + "BASE DE CALCULO    R$        " + valor12("100,00"));
        EXPECT_EQ(linha(p, 60), QString(9, ' ') + "ICMS A SER RETIDO  R$        " + valor12("12,00"));
        EXPECT_EQ(linha(p, 62), QString(9, ' ') + "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    }
    EXPECT_EQ(linha(cap.paginas[0], 61), "") << "note 10 goes freight F";
    EXPECT_EQ(linha(cap.paginas[1], 61), QString(9, ' ') + "RESPONSAVEL PELO ICMS - KESTROVA EXPORT. DE ALIM. E LOGISTICA LTDA");

    // Both in one state: no base and retention lines.
    host("UPDATE NOVRA_FIS.EMPRESA SET UF = 'TO' WHERE CODIGO_EMPRESA = 1");
    gerada(5010, 20);
    Capture cap2;
    imprime({20});
    // With the base and retention lines gone, the responsibility line moves up from 61 to 59. Only
    // note 20 is printed again, since it is the one with freight "C".
    EXPECT_EQ(linha(cap2.paginas.at(0), 59), QString(9, ' ') + "RESPONSAVEL PELO ICMS - KESTROVA EXPORT. DE ALIM. E LOGISTICA LTDA");
}

// The taxation row holds 100,00 and 12,00 for the goods and the freight together. Where the
// freight is shown on a line of its own, its share has to leave the row above, or it would be
// counted twice.
TEST_F(NotaSaidaQuorvelaTest, TheIcmsSummaryTakesTheFreightOutWhereItEnteredTheBase)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 50 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    host("INSERT INTO NOVRA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, CIDADE, UF, TIPO_FRETE, ALIQUOTA_ICMS) VALUES (1, 1, 'Araguaína', 'TO', 1, 12)");
    struct Caso {
        int imprimeFrete, serosa, sobreFrete;
        const char *base, *imposto;  // the summary row of 100,00 / 12,00
        bool linhaFrete;
    };
    // The freight line appears when either the company's flag or the order category's flag is set.
    // The amounts are reduced when the company's flag is set, or when the category also calculates
    // ICMS over freight. The third case has the line but keeps 100,00, as its freight was not part
    // of the base.
    const Caso casos[] = {
        {0, 0, 0, "100,00", "12,00", false},
        {1, 0, 0, "50,00", "6,00", true},   // 100,00 - 50,00; 12,00 - 12 % of 50,00
        {0, 1, 0, "100,00", "12,00", true},
        {0, 1, 1, "50,00", "6,00", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.imprimeFrete << c.serosa << c.sobreFrete);
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = %1 WHERE CODIGO_EMPRESA = 1").arg(c.imprimeFrete));
        host(QStringLiteral("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CATEGORIA_SEROSA = %1, CALCULA_ICMS_SOBRE_FRETE = %2").arg(c.serosa).arg(c.sobreFrete));
        gerada(5010, 20);
        Capture cap;
        imprime({20});
        const QString p = cap.paginas.at(0);
        // Built from the widths of the columns: the code fills seven characters from column 10,
        // the base twelve from 19, and the description 22 from 32. "VENDA" has five letters, so 17
        // blanks fill its field and three more separate it from the tax at column 57.
        EXPECT_EQ(linha(p, 58), QString(9, ' ') + "   5101" + QString(2, ' ') + direita(QString::fromLatin1(c.base), 12) + " VENDA" +
                                    QString(17 + 3, ' ') + direita(QString::fromLatin1(c.imposto), 12) + "     12,00");
        // The freight among the totals depends on the category's flag alone. In the second case it
        // stays 0,00 although the summary prints its freight line.
        EXPECT_EQ(campo(p, 47, 26), c.serosa ? "50,00" : "0,00");
        if (c.linhaFrete)
            EXPECT_EQ(linha(p, 59), QString(9, ' ') + "Base Cálculo FRETE: " + direita("50,00", 9) +
                                        // the rate's value at 58 covers the label's colon
                                        "   Valor ICMS Frete" +
                                        direita("6,00", 9) + " Aliq:" + QString(1, ' ') + "12,00");
        else
            EXPECT_TRUE(linha(p, 59).trimmed().startsWith("FAVOR DEVOLVER"));
    }
}

// Prints four notes of four companies in a single job, so what one company prints at the end of
// its page must not carry over to the next page.
TEST_F(NotaSaidaQuorvelaTest, TheClosingLinesOfCompanies6And60AndOfTheSoapLine)
{
    // Companies 6, 60 and 8 are created here and each takes over one fixture note; note 5010 stays
    // with company 1. Notes 5010 and 5400 get the same substitution base of 40, which leaves the
    // line of business as the reason for their different totals.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS) VALUES (6, 'Seis', '1', 'TO', 'FRIG', 1)",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS) VALUES (60, 'Sessenta', '1', 'TO', 'FRIG', 1)",
             "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS) VALUES (8, 'Sabao', '1', 'TO', 'SOAP', 1)",
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA = 5020",
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 60 WHERE SEQUENCIAL_NOTA_SAIDA = 5030",
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 8, BASE_ICMS_SUBSTITUICAO = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 5400",
             "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, "
             "TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (2, 5020, 5101, 1, 1, 1234.5, 12, 148.14)",
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET BASE_ICMS_SUBSTITUICAO = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 5010",
         })
        host(QString::fromUtf8(sql));
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    n->controla_formulario = 5;
    // The start number is given by the form because the statements above add no numbering rows for
    // the new companies, and a run that counts from the counter stops at a company without one.
    n->numero_nota_inicial = 700;
    exporta({5020, 5010, 5030, 5400});
    ASSERT_EQ(cap.paginas.size(), 4u);
    const QString seis = cap.paginas[0], um = cap.paginas[1], sessenta = cap.paginas[2], sabao = cap.paginas[3];
    // Company 6 with positive ICMS: the base after its summary row.
    EXPECT_EQ(linha(seis, 59), QString(9, ' ') + "BASE ICMS(R$ 1.234,50)");
    EXPECT_EQ(linha(seis, 60).trimmed(), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    // Company 1 has positive ICMS too, and never the line.
    EXPECT_FALSE(um.contains("BASE ICMS(R$"));
    // With ICMS substitution a company outside "SOAP" shows no own ICMS; the "SOAP" one does.
    EXPECT_EQ(campo(um, 45, 26), "0,00");
    EXPECT_EQ(campo(um, 45, 60), "0,00");
    EXPECT_EQ(campo(um, 45, 85), "40,00");
    EXPECT_EQ(campo(sabao, 45, 26), "100,00");
    EXPECT_EQ(campo(sabao, 45, 60), "12,00");
    EXPECT_EQ(linha(sabao, 58).trimmed(), "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS");
    EXPECT_EQ(linha(sabao, 59).trimmed(), "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278");
    EXPECT_EQ(linha(sabao, 60).trimmed(), "DO RICMS.");
    EXPECT_EQ(linha(sabao, 61).trimmed(), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    EXPECT_FALSE(um.contains("RICMS"));
    // Company 60: the order number once more in the lower right.
    EXPECT_EQ(linha(sessenta, 69).mid(114), "Pedido No. - 503");
    EXPECT_EQ(linha(um, 69), "");
}

// The header's mark "XX" (line 8, column 105) only under the company's IMPRIME_TIPO_NOTA 1 or 3.
TEST_F(NotaSaidaQuorvelaTest, TheMarkPrintsOnlyForNoteTypesOneAndThree)
{
    // Both neighbours of the marked types are in the table, so a condition written as a range,
    // such as 1 to 3, would fail at type 2.
    const struct {
        int tipo;
        bool marca;
    } casos[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = %1 WHERE CODIGO_EMPRESA = 1").arg(c.tipo));
        Capture cap;
        TF_Nota_Faturada *n = abreNotas();
        n->controla_formulario = 5;
        n->numero_nota_inicial = 700;
        exporta({5010});
        ASSERT_EQ(cap.paginas.size(), 1u);
        // campo gives an empty text when its first character is a blank, so it can be compared
        // with "" where the mark is absent.
        EXPECT_EQ(campo(cap.paginas[0], 8, 105), c.marca ? "XX" : "");
        // Setting the note back to generated is enough for the next round: exporta picks it by
        // key, so the number left by this run doesn't matter.
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    }
}

// Each query the outgoing forms read, opened on a fixture note: the rows and columns they give.
TEST_F(NotaSaidaQuorvelaTest, TheFormsQueriesGiveTheirColumns)
{
    for (const char *sql : {
             "UPDATE NOVRA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10, SEQUENCIAL_LOCAL_ENTREGA = 3 WHERE SEQUENCIAL_PEDIDO = 501",
             "INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (3, 10, 'FILIAL NORTE')",
             "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CATEGORIA_SEROSA = 1, CALCULA_ICMS_SOBRE_FRETE = 1",
             "UPDATE NOVRA_VEN.PARAMETROS SET SERIE = '2', IMPRIME_IPI_NOTA = 1, DESCONTO_FRETE_ITEM = 1, CFOP_FRETE_DE = '5352', "
             "CFOP_FRETE_FE = '6352', FORNECEDOR_FRETE = 44 WHERE CODIGO_EMPRESA = 1",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, ID_MATERIAL, CODIGO_MATERIAL, "
             "SEQUENCIAL_GRUPO_ICMS, ID_CLASSIFICACAO_FISCAL) VALUES (2, 99, 'Costela', 'COSTELA BOVINA', 1, 501, 3, 1)",
             // By unit at 3 units of 10,00 less 10 %, with IPI.
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
             "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, ALIQUOTA_IPI, VALOR_IPI, UNIDADE) VALUES (5019, 5010, 2, 3, 9, 10, 'U', 10, 5, 1.35, 'UN')",
         })
        host(QString::fromUtf8(sql));
    TF_Nota_Faturada *n = abreNotas();
    // Turns a query into one line of text: fields joined by "|" and rows by "; ". It starts from
    // the first row each time, so the cursor's position doesn't matter beforehand. The conversion
    // to std::string lets a failed comparison show readable text.
    auto linhas = [](TQuery *q, const QStringList &colunas) {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            for (const QString &nome : colunas)
                c << q->FieldByName(nome)->AsString();
            r << c.join('|');
        }
        return r.join(QStringLiteral("; ")).toStdString();
    };

    // Key 0 is the list AbreNotasSelecionadas reads. It stays filled with note 5010 for the whole
    // test, which is why the selection can be opened again further down without filling it anew.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 5010);
    layout::AbreNotasSelecionadas(n);
    EXPECT_EQ(linhas(n->Q_Imprime_Nota, {"DESCONTO_PROMOCIONAL", "DESTACA_ICMS", "CATEGORIA_SEROSA", "CALCULA_ICMS_SOBRE_FRETE", "SEQUENCIAL_REGIAO_VENDA",
                                         "FILIAL_LOCAL_ENTREGA", "TIPO_FRETE_NOTA"}),
              "10|1|1|1|7|FILIAL NORTE|C");
    EXPECT_EQ(n->Q_Imprime_Nota->FieldByName("DATA_PEDIDO")->AsDateTime().date(), QDate(2026, 12, 15));

    // Under METODO_C and METODO_F the customer's document, registration, address and state come
    // from its entity; under another method from the customer.
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, "
         "FONE, UF) VALUES (10, 10, 'Entidade Teste', '98.765.432/0001-10', '291111111', 'Av Entidade', '99', 'Norte', '77001000', 'Palmas', "
         "'6312345678', 'PA')");
    const QStringList cliente = {"CGC_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE", "ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CEP_CLIENTE",
                                 "CIDADE_CLIENTE", "FONE_CLIENTE", "UF_CLIENTE"};
    // Opened again because the rows read before don't know the new entity. Its document is stored
    // with points and dashes but comes out as digits only, and street and number are joined to "Av
    // Entidade, 99", so the form can apply its own mask and print one address field.
    layout::AbreNotasSelecionadas(n);
    EXPECT_EQ(linhas(n->Q_Imprime_Nota, cliente), "98765432000110|291111111|Av Entidade, 99|Norte|77001000|Palmas|6312345678|PA");
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_A'");
    layout::AbreNotasSelecionadas(n);
    EXPECT_EQ(linhas(n->Q_Imprime_Nota, cliente), "12345678000195|290000000|Rua A, 10|Centro|77800000|Araguaína|6333334444|TO");

    // The query is closed before its parameter is set, and opened after it, because an open query
    // would go on showing the rows of the previous note.
    TQuery *it = n->Q_Item_Nota_MetodoC;
    it->Close();
    it->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(5010);
    it->Open();
    // By product code; the unit item 3 x 10,00 less 10 % = 27,00, the weight item 12,5 x 8,00.
    EXPECT_EQ(linhas(it, {"CODIGO_PRODUTO", "DESCRICAO", "TIPO_FRETE", "TOTAL_ITEM", "CODIGO_NCM", "ALIQUOTA_IPI", "VALOR_IPI", "ALIQUOTA_ICMS",
                          "QUANTIDADE_REGISTROS", "TOTAL_PRODUTOS"}),
              "99|COSTELA BOVINA|1|27|02013000|5|1,35|12|2|127; 1234|PICANHA BOVINA|1|100|02013000|0|0|12|2|127");

    n->Q_Parametros->Close();
    n->Q_Parametros->ParamByName("codigo_empresa")->SetAsFloat(1);
    n->Q_Parametros->Open();
    EXPECT_EQ(linhas(n->Q_Parametros, {"IMPRIME_FRETE_NOTA", "UTILIZA_SELO_FISCAL", "PERCENTUAL_BASE", "SERIE", "IMPRIME_TIPO_NOTA", "IMPRIME_IPI_NOTA",
                                       "DESCONTO_FRETE_ITEM", "CFOP_FRETE_DE", "CFOP_FRETE_FE", "FORNECEDOR_FRETE", "TRAVAR_FAT_VALOR_DIVERGENTE"}),
              "0|1|0|2|1|1|1|5352|6352|44|0");

    // The company gets another state than the note's customer, so swapped columns would be
    // noticed.
    host("UPDATE NOVRA_FIS.EMPRESA SET UF = 'SP' WHERE CODIGO_EMPRESA = 1");
    n->Q_PesquisaEmpresa->Close();
    n->Q_PesquisaEmpresa->ParamByName("codigo_empresa")->SetAsFloat(1);
    n->Q_PesquisaEmpresa->ParamByName("sequencial_nota_saida")->SetAsFloat(5010);
    n->Q_PesquisaEmpresa->Open();
    EXPECT_EQ(linhas(n->Q_PesquisaEmpresa, {"CODIGO_EMPRESA", "UF_EMPRESA", "UF_NOTA"}), "1|SP|TO");

    // The rule of the customer's region only.
    host("DELETE FROM NOVRA_MAT.ESTADO WHERE UF IN ('TO', 'MA')");
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 2)");
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MA', 'Maranhão', 3)");
    // Two rules for the same group and order category differ in their destination: region 2 with
    // 12 and a reduction of 41,5, region 3 with 7 and none. The customer lives in TO, which was
    // just put in region 2, so one row is expected. Without the comparison of regions both would
    // come back.
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 2, ALIQUOTA = 12, REDUCAO = 41.5 WHERE ID_ITEM_GRUPO_ICMS = 31");
    host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, ALIQUOTA, REDUCAO) "
         "VALUES (32, 3, 1, 3, 7, 0)");
    n->Q_VerificaReducao->Close();
    n->Q_VerificaReducao->ParamByName("Sequencial_Pedido")->SetAsFloat(501);
    n->Q_VerificaReducao->ParamByName("Sequencial_Produto")->SetAsFloat(1);
    n->Q_VerificaReducao->Open();
    EXPECT_EQ(linhas(n->Q_VerificaReducao, {"ALIQUOTA", "REDUCAO"}), "12|41,5");

    // The designed pages of the other printers.
    for (TRDprint *p : {n->RDprint2, n->RDprint3}) {
        EXPECT_EQ(p->TamanhoQteLinhas, 66);
        EXPECT_EQ(p->TamanhoQteColunas, 80);
        EXPECT_EQ(p->FonteTamanhoPadrao, TFonteTamanho::S12cpp);
    }
    // Only the first of the two printers has something to do when a job is cancelled.
    EXPECT_TRUE(bool(n->RDprint2->OnCancel));
    EXPECT_FALSE(bool(n->RDprint3->OnCancel));
}

}  // namespace

namespace {

// The printed-line rows of a note by kind: discounts, seal, body pieces, delivery place, SUFRAMA.
TEST_F(NotaSaidaQuorvelaTest, TheLineRowsOfANoteByKind)
{
    // The six discounts have six different values, so an amount that ends up in the wrong row can
    // be recognised. The delivery place reaches the note through its order, which is why order 501
    // is changed too.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF) "
             "VALUES (3, 10, 'FILIAL NORTE', 'Rua B', '5', 'Setor Sul', 'Palmas', '77000000', 'TO')",
             "UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 3 WHERE SEQUENCIAL_PEDIDO = 501",
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR PELA MANHA' WHERE SEQUENCIAL_NOTA_SAIDA = 5010",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (1, 5010, 'PR', 10, 10)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (2, 5010, 'ES', 4, 4)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (3, 5010, 'SF', 7, 7)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (4, 5010, 'IC', 2, 2)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (5, 5010, 'SP', 1, 1)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (6, 5010, 'SC', 3, 3)",
         })
        host(QString::fromUtf8(sql));
    TF_Nota_Faturada *n = abreNotas();
    TQuery *q = n->Q_Item_Nota_Frig;
    q->Close();
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(5010);
    q->Open();
    QStringList linhas;
    for (q->First(); !q->Eof(); q->Next()) {
        QStringList c;
        for (const char *nome : {"TIPO_LINHA", "CODIGO_PRODUTO", "DESCRICAO", "TOTAL_ITEM", "OBSERVACAO_CORPO", "DESCONTO_SUFRAMA"})
            c << q->FieldByName(QString::fromLatin1(nome))->AsString();
        linhas << c.join('|');
    }
    // The order of the kinds is part of what is checked: the goods, the promotional discount, the
    // seal, the body text, the delivery place on two rows and then the SUFRAMA rows. The
    // promotional discount carries its value in TOTAL_ITEM, whereas kinds 10 to 13 carry theirs in
    // DESCONTO_SUFRAMA and leave the total at 0, so adding up the totals doesn't include them.
    EXPECT_EQ(linhas.join('\n').toStdString(),
              "1|1234|PICANHA BOVINA|100||0\n"
              "2||DESCONTO PROMOCIONAL.....:  10%|10||0\n"  // the special discount "ES" is no line
              "3||NUMERO DO LACRE..........:  L-77|0||0\n"
              "4|||0|ENTREGAR PELA MANHA|0\n"
              "8||FILIAL NORTE - Rua B, 5|0||0\n"
              "9||Setor Sul - Palmas - 77000000 - TO|0||0\n"
              "10|||0|Desconto Referente ICMS Suframa|7\n"
              "11|||0|ICMS DISPENSADO|2\n"
              "12|||0|Desconto Referente PIS Suframa: 1|1\n"
              "13|||0|Desconto Referente Cofins Suframa: 3|3");
}

}  // namespace
