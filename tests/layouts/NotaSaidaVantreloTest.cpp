// The Vantrelo outgoing-invoice form: a job per note on the printer port of its billing type, the
// ports refused before a job, continuation pages of 14 rows, the page's blocks (observations, ICMS
// summary, guideline prices with reduction, export block, classifications), the series check and
// the write-back, golden pages built from the form's field map.
#include "NotaSaidaVantreloFixture.h"
#include "layouts/U_ImpressaoNotaSaidaVantrelo.h"

namespace {

class NotaSaidaVantreloTest : public NotaSaidaVantreloFixture {
protected:
    void SetUp() override
    {
        NotaSaidaVantreloFixture::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_vantrelo'");
    }
    void chama() override { ex_impressao_nota_saida_vantrelo(&F_Nota_Faturada); }

    // Header of table A, its seal line on the first page only.
    static void cabecalho(PaginaEsperada &p, const QString &numero, bool selo)
    {
        p.campo(4, 106, "XX")
            .campo(4, 144, numero)                    // "000000", expanded
            .campo(9, 49, "5.101")                    // first character, ".", the rest
            .campo(12, 2, "10 - Açougue Teste")
            .campo(12, 104, "12.345.678/0001-95")     // "J": 2.3.3/4-2
            .campo(12, 148, "16/12/2026")             // DATA_EMISSAO
            .campo(14, 4, "Rua A, 10")
            .campo(14, 90, "Centro")
            .campo(14, 124, "77800000")
            .campo(14, 148, "16/12/2026")             // DATA_SAIDA
            .campo(16, 4, "Araguaína")
            .campo(16, 66, "6333334444")
            .campo(16, 95, "TO")
            .campo(16, 106, "290000000");
        if (selo)
            p.campo(17, 10, "ESTA NF ACOMPANHA SELO FISCAL N. SF-77");  // utiliza_selo_fiscal 1
    }
    // A product row of table B: product 1234, 12,5 kg, 2 units at 8,00, 100,00, ICMS 12.
    static void produto(PaginaEsperada &p, int l)
    {
        p.campo(l, 2, "   1234")            // "#######", r 7
            .campo(l, 12, "PICANHA BOVINA")
            .campo(l, 58, "  12,50")        // "#####.00", r 7
            .campo(l, 70, "A")              // class, 4 characters
            .campo(l, 75, "000")            // CST
            .campo(l, 81, "KG")
            .campo(l, 87, "    002")        // "00#.###", r 7
            .campo(l, 100, "      8,00")    // r 10
            .campo(l, 120, "    100,00")    // r 10
            .campo(l, 136, "12,0");         // "#0.0"
    }
    // Footer of every page: customer, total, the form number.
    static void rodape(PaginaEsperada &p, const QString &numero, const QString &total)
    {
        p.campo(61, 30, "Cliente: 10 - Açougue Teste").campo(61, 95, "Valor Total: " + total).campo(62, 144, numero);
    }
    // The last page's totals, carrier and volumes of a fixture note (BASE_ICMS 100, ICMS 12).
    static void totais(PaginaEsperada &p, const QString &produtos, const QString &total, bool marca)
    {
        p.campo(39, 12, "100,00").campo(39, 44, "12,00").campo(39, 80, "0,00").campo(39, 110, "0,00").campo(39, 138, produtos);
        p.campo(41, 12, "0,00")             // imprime_frete_nota 0, no freight rate
            .campo(41, 44, "0,00").campo(41, 80, "0,00").campo(41, 110, "0,00").campo(41, 138, total);
        p.campo(44, 2, "O PROPRIO").campo(44, 99, "1").campo(44, 102, "ABC1234");  // freight "C", the load's plate
        p.campo(48, 12, "2").campo(48, 20, "CAIXA");
        if (marca)
            p.campo(48, 50, "VTR");         // species and category not of the NS/NA forms
        p.campo(48, 116, "13,00").campo(48, 142, "12,50");  // "###.00"
    }
};

TEST_F(NotaSaidaVantreloTest, EachNoteIsAJobOfItsOwnOnThePortOfItsBillingTypeAndIsWrittenBackWithTheSeries)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_vantrelo"), reinterpret_cast<void *>(&ex_impressao_nota_saida_vantrelo));
    especie(5020, "NS", 99);   // billing type 4
    especie(5030, "NA", 150);  // billing type 5
    Capture fila;
    Portas portas;
    abreNotas();
    exporta({5010, 5020, 5030});
    EXPECT_TRUE(fila.dados.empty());  // straight to the ports, never the queue
    ASSERT_EQ(portas.jobs.size(), 3u);
    // In note-number order: 10, 20, 30.
    EXPECT_EQ(portas.jobs[0].porta, "LPT2");
    EXPECT_EQ(portas.jobs[0].dispositivo, "/dev/lp1");
    EXPECT_EQ(portas.jobs[1].porta, "LPT1");
    EXPECT_EQ(portas.jobs[1].dispositivo, "/dev/lp0");
    EXPECT_EQ(portas.jobs[2].dispositivo, "/dev/usb/lp0");
    for (const auto &j : portas.jobs)
        EXPECT_EQ(j.paginas.size(), 1u);
    // Each page under its note's own number; the mark only outside the NS/NA forms.
    EXPECT_EQ(em(portas.jobs[0].paginas[0], 4, 144, 6), "000010");
    EXPECT_EQ(em(portas.jobs[2].paginas[0], 4, 144, 6), "000030");
    EXPECT_EQ(em(portas.jobs[0].paginas[0], 48, 50, 3), "   ");
    EXPECT_EQ(escrita(5020), "I/10/U/S");
    EXPECT_EQ(escrita(5010), "I/20/U/S");
    EXPECT_EQ(escrita(5030), "I/30/U/S");
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 30);
    EXPECT_FALSE(F_Nota_Faturada->Q_Imprime_Nota->database()->InTransaction());

    // The golden page of 5010, field by field from the form's map.
    PaginaEsperada p(66, 157);
    cabecalho(p, "000020", true);
    produto(p, 20);
    p.campo(21, 12, "NUMERO DO LACRE..........:  L-77");  // a text row; its 0,00 not printed
    p.campo(22, 2, "NCM: 02013000");                       // the line after the rows
    totais(p, "100,00", "100,00", true);
    p.campo(49, 30, "Pedido No. - 501");
    // ICMS summary (PERCENTUAL_BASE 0): heading on 50, the taxation row on 51.
    p.campo(50, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")
        .campo(51, 2, "   5101").campo(51, 11, "      100,00").campo(51, 24, "VENDA                 ").campo(51, 49, "       12,00").campo(51, 66, "12,00");
    // Guideline price 9,50 above 8,00: heading on 52 (the summary ended on 51), the product on
    // 53 with 12,5 x 9,50 - 100,00 = 18,75 and no ICMS rule for the state (0,00).
    p.campo(52, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS").campo(53, 16, "   1234").campo(53, 28, "       18,75").campo(53, 43, "0,00");
    p.campo(57, 2, "A-02013000");  // one page: no "Folha", the list on 57
    rodape(p, "000020", "100,00");
    EXPECT_EQ(portas.jobs[1].paginas[0], p.texto());

    // Species NS with category 150 is billing type 3.
    especie(5030, "NS", 150);
    exporta({5030});
    ASSERT_EQ(portas.jobs.size(), 4u);
    EXPECT_EQ(portas.jobs[3].porta, "LPT1");
}

TEST_F(NotaSaidaVantreloTest, ABillingTypeWithoutAPortStopsBeforeItsJobAndABadPortNameIsRefused)
{
    host("DELETE FROM NOVRA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4");
    especie(5030, "NS", 99);
    Portas portas;
    abreNotas();
    EXPECT_THROW(exporta({5010, 5020, 5030}), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Não há cadastro de porta para impressão para o tipo de faturamento.");
    // The notes before it printed and written, nothing of it.
    ASSERT_EQ(portas.jobs.size(), 2u);
    EXPECT_EQ(escrita(5020), "I/10/U/S");
    EXPECT_EQ(escrita(5010), "I/20/U/S");
    EXPECT_EQ(escrita(5030), "G/30/1/N");
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());

    for (const char *porta : {"LPT1 & del", "/etc/passwd"}) {
        SCOPED_TRACE(porta);
        host(QStringLiteral("UPDATE NOVRA_VEN.TIPO_FATURAMENTO SET PORTA_IMPRESSORA = '%1' WHERE ID_TIPO_FATURAMENTO = 5").arg(QString::fromLatin1(porta)));
        especie(5030, "NA", 150);
        try {
            exporta({5030});
            ADD_FAILURE() << "a port that is no printer port was accepted";
        } catch (const EAbort &) {
            ADD_FAILURE() << "refused silently";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Porta de impressão inválida: ") + porta);
        }
        EXPECT_EQ(portas.jobs.size(), 2u);
        EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
        EXPECT_EQ(escrita(5030), "G/30/1/N");
    }
}

TEST_F(NotaSaidaVantreloTest, ACompanyWithoutSeriesGetsTheWarningAndNothingOfItsNote)
{
    // Company 4 has no sales parameters; its note (400) comes after 5010 (20).
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, ATIVAR_CONTROLE_DT_FATURAMENTO) VALUES (4, 0, 0)");
    Portas portas;
    abreNotas();
    EXPECT_THROW(exporta({5400, 5010}), EAbort);
    EXPECT_EQ(dialogs->lastText(), "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 4.");
    ASSERT_EQ(portas.jobs.size(), 1u);
    EXPECT_EQ(em(portas.jobs[0].paginas[0], 4, 144, 6), "000020");
    EXPECT_EQ(escrita(5010), "I/20/U/S");
    EXPECT_EQ(escrita(5400), "G/400/1/N");
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
}

TEST_F(NotaSaidaVantreloTest, ANoteOfFifteenRowsContinuesOnASecondPage)
{
    itens(5010, 15);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1500, TOTAL_PRODUTOS = 1500 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    Portas portas;
    abreNotas();
    exporta({5010});
    ASSERT_EQ(portas.jobs.size(), 1u);
    ASSERT_EQ(portas.jobs[0].paginas.size(), 2u);

    // Page 1: rows 1 to 14 on lines 20 to 33, the carried total on 34, the legal text and the
    // masks of a page that continues, its label, the footer.
    PaginaEsperada p1(66, 157);
    cabecalho(p1, "000020", true);
    for (int l = 20; l <= 33; ++l)
        produto(p1, l);
    p1.campo(34, 28, "A TRANSPORTAR....    " + moeda(1400));  // "##,###,##0.00"
    p1.campo(36, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    for (int l : {39, 41})
        for (int c : {12, 44, 80, 110, 138})
            p1.campo(l, c, "******");
    p1.campo(44, 2, QString(16, '*')).campo(44, 98, "**").campo(44, 102, QString(8, '*')).campo(44, 128, QString(8, '*'));
    p1.campo(46, 2, QString(16, '*')).campo(46, 82, QString(16, '*')).campo(46, 120, "***").campo(46, 128, QString(9, '*'));
    p1.campo(48, 12, "***").campo(48, 20, "*****").campo(48, 116, QString(7, '*')).campo(48, 142, QString(7, '*'));
    p1.campo(56, 2, "Folha 01 / 02 - Continua...");
    rodape(p1, "000020", "1.500,00");
    EXPECT_EQ(portas.jobs[0].paginas[0].toStdString(), p1.texto().toStdString());

    // Page 2: the header without the seal, the brought-forward line on 20, row 15 on 21, the NCM
    // line, the legal text at 88, the last page's blocks and label.
    PaginaEsperada p2(66, 157);
    cabecalho(p2, "000020", false);
    p2.campo(20, 10, "DE TRANSPORTE .....  " + moeda(1400));
    produto(p2, 21);
    p2.campo(22, 2, "NCM: 02013000");
    p2.campo(36, 88, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    totais(p2, "1.500,00", "1.500,00", true);
    // The products total differs from the ICMS base: the tax observation from line 34.
    p2.campo(34, 2, "ICMS CONFORME DECRETO 1.234/2026");
    p2.campo(49, 30, "Pedido No. - 501");
    p2.campo(50, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")
        .campo(51, 2, "   5101").campo(51, 11, "      100,00").campo(51, 24, "VENDA                 ").campo(51, 49, "       12,00").campo(51, 66, "12,00");
    // Several pages: the price-list rows end at 55; one line per product row while room is left.
    p2.campo(52, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
    for (int l = 53; l <= 55; ++l)
        p2.campo(l, 16, "   1234").campo(l, 28, "       18,75").campo(l, 43, "0,00");
    p2.campo(56, 2, "Folha 02 / 02");
    p2.campo(57, 2, "A-02013000");
    rodape(p2, "000020", "1.500,00");
    EXPECT_EQ(portas.jobs[0].paginas[1].toStdString(), p2.texto().toStdString());
}

// Pages by the rows a note has: 14 fit one page; after a brought-forward line a page holds 13;
// a note that outgrows the first estimate still turns its page for every carried total.
TEST_F(NotaSaidaVantreloTest, EveryPageHoldsItsRealCapacity)
{
    struct Caso {
        int linhas, paginas;
        int ultimaLinha;  // line of the last row on the last page
    } casos[] = {{14, 1, 33}, {27, 2, 33}, {28, 3, 21}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 5010 AND ID_ITEM_SAIDA_PRODUTO <> 5011");
        itens(5010, c.linhas);
        Portas portas;
        abreNotas();
        exporta({5010});
        ASSERT_EQ(portas.jobs.size(), 1u);
        const auto &pg = portas.jobs[0].paginas;
        ASSERT_EQ(int(pg.size()), c.paginas);
        for (int i = 0; i + 1 < int(pg.size()); ++i) {
            // Every page but the last: full, its carried total, its label.
            const int primeira = i == 0 ? 20 : 21;
            EXPECT_EQ(em(pg[size_t(i)], 33, 2, 7), "   1234");
            EXPECT_EQ(em(pg[size_t(i)], primeira, 2, 7), "   1234");
            EXPECT_EQ(em(pg[size_t(i)], 34, 28, 17), "A TRANSPORTAR....");
            EXPECT_EQ(em(pg[size_t(i)], 56, 2, 27), QStringLiteral("Folha %1 / %2 - Continua...").arg(i + 1, 2, 10, QLatin1Char('0')).arg(c.paginas, 2, 10, QLatin1Char('0')));
            if (i > 0)
                EXPECT_EQ(em(pg[size_t(i)], 20, 10, 13), "DE TRANSPORTE");
        }
        const QString &ultima = pg.back();
        EXPECT_EQ(em(ultima, c.ultimaLinha, 2, 7), "   1234");
        EXPECT_EQ(em(ultima, c.ultimaLinha + 1, 2, 5), "NCM: ");
        EXPECT_EQ(linha(ultima, 34).contains("A TRANSPORTAR"), false);
        if (c.paginas == 1)
            EXPECT_FALSE(ultima.contains("Folha"));
        else
            EXPECT_EQ(em(ultima, 56, 2, 13), QStringLiteral("Folha %1 / %1").arg(c.paginas, 2, 10, QLatin1Char('0')));
    }
}

}  // namespace

namespace {

// A domestic note: the tax observation in three pieces of 143 when the products total differs
// from the ICMS base, the order's body observation, and the guideline-price row with the base
// reduction and rate of the product's ICMS rule for the customer's state.
TEST_F(NotaSaidaVantreloTest, TheObservationsAndTheGuidelinePriceWithItsReductionAndRate)
{
    const QString obs = letras(300);
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1' WHERE ID_ITEM_GRUPO_ICMS = 31").arg(obs));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET BASE_ICMS = 90 WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    host("DELETE FROM NOVRA_MAT.ESTADO WHERE UF = 'TO'");
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 1)");
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 1, ALIQUOTA = 12, REDUCAO = 20 WHERE ID_ITEM_GRUPO_ICMS = 31");
    Portas portas;
    abreNotas();
    exporta({5020});
    ASSERT_EQ(portas.jobs.size(), 1u);
    const QString &p = portas.jobs[0].paginas[0];
    EXPECT_EQ(linha(p, 34), " " + obs.mid(0, 143));
    EXPECT_EQ(linha(p, 35), " " + obs.mid(143, 143));
    EXPECT_EQ(linha(p, 36), " " + obs.mid(286));
    EXPECT_EQ(linha(p, 39).mid(11, 5), "90,00");
    // 12,5 kg x 9,50 = 118,75 against 100,00: 18,75 less 20 % = 15,00 at 12 % = 1,80.
    EXPECT_EQ(linha(p, 52), " Pauta Fiscal:   Produto   Base Calculo   ICMS");
    EXPECT_EQ(linha(p, 53).toStdString(), (QString(15, ' ') + "   1234" + "     " + "       15,00" + "   1,80").toStdString());  // 16, 28, ending on 46

    // The order's body observation, cut to 85, from line 36 (over the third piece).
    host(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET OBSERVACAO_CORPO_NOTA = 'ENTREGAR NA DOCA 3 ' || '%1' WHERE SEQUENCIAL_PEDIDO = 502").arg(letras(100)));
    exporta({5020});
    ASSERT_EQ(portas.jobs.size(), 2u);
    EXPECT_EQ(linha(portas.jobs[1].paginas[0], 36).left(87), " ENTREGAR NA DOCA 3 " + letras(66));
    EXPECT_EQ(linha(portas.jobs[1].paginas[0], 37), "");
}

// An export customer: no state, so the document and registration of the export form; the
// contract, the order observation in three pieces of 73, the exchange rate, the label lines two
// lower, and nine classes: eight in the list, all nine in the "NCM: " line.
TEST_F(NotaSaidaVantreloTest, AnExportNoteHasItsContractObservationExchangeRateAndClassList)
{
    const QString obs = letras(200);
    exportacaoComNoveClasses(obs);
    Portas portas;
    abreNotas();
    exporta({5010});
    ASSERT_EQ(portas.jobs.size(), 1u);
    const QString &p = portas.jobs[0].paginas[0];
    EXPECT_EQ(em(p, 12, 104, 18), "00.000.000/0000-00");
    EXPECT_EQ(em(p, 16, 106, 6), "ISENTO");
    // Nine product rows and the seal row on 20 to 29, the NCM line on 30.
    EXPECT_EQ(linha(p, 30), " NCM: 02013000 / 02013002 / 02013003 / 02013004 / 02013005 / 02013006 / 02013007 / 02013008 / 02013009");
    EXPECT_EQ(em(p, 49, 60, 10), "CT-2026/15");
    EXPECT_EQ(linha(p, 50), " " + obs.mid(0, 73));
    EXPECT_EQ(linha(p, 51), " " + obs.mid(73, 73));
    EXPECT_EQ(linha(p, 52), " " + obs.mid(146));
    EXPECT_EQ(linha(p, 53), " COTACAO DOLAR R$5,432");
    EXPECT_FALSE(p.contains("Pauta Fiscal"));
    EXPECT_FALSE(p.contains("Nat. Op."));
    EXPECT_EQ(linha(p, 59), " A-02013000      B-02013002      C-02013003      D-02013004");
    EXPECT_EQ(linha(p, 60), " E-02013005      F-02013006      G-02013007      H-02013008");
}

}  // namespace

namespace {

// Company 6 and its note 5600 (number 600) on the same load list, its sales parameters with their
// series, the ICMS rule of the product for the customer's state and one due date.
class NotaSaidaVantreloQuimicaTest : public NotaSaidaVantreloTest {
protected:
    void SetUp() override
    {
        NotaSaidaVantreloTest::SetUp();
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS) VALUES (6, 'Quimica Ltda', '11.222.333/0001-81', 'TO', 'FRIG', 1)");
        host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, ATIVAR_CONTROLE_DT_FATURAMENTO, SERIE) VALUES (6, 0, 0, 'Q')");
        pedido(560, 500, "F", 10, 6);
        notaImpressa(560, 600, "G", 6);
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET MARCA = 'VTR' WHERE SEQUENCIAL_NOTA_SAIDA = 5600");
        host("DELETE FROM NOVRA_MAT.ESTADO WHERE UF = 'TO'");
        host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 1)");
        host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 1 WHERE ID_ITEM_GRUPO_ICMS = 31");
        titulo(903, "20/01/2027");
    }
    void titulo(int seq, const char *vencimento)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                            "VALUES (%1, '600-%1', TO_DATE('%2', 'DD/MM/YYYY'), 50, 1)")
                 .arg(seq)
                 .arg(QString::fromLatin1(vencimento)));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, 5600, 560)")
                 .arg(seq));
    }
};

// A run with notes of companies 1 and 6, whatever row the list stands on: the print dialog once,
// company 6 on its own form through the chosen printer's queue, company 1 on its port. (The
// runs without a company-6 note above show no dialog: an unexpected one fails the case.)
TEST_F(NotaSaidaVantreloQuimicaTest, EachNotePrintsOnItsOwnCompanysFormBehindOneDialog)
{
    Capture fila;
    Portas portas;
    TF_Nota_Faturada *n = abreNotas();
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", 20));  // the list on a company-1 note
    modal->expectClose(mrOk);
    exporta({5600, 5010});
    ASSERT_EQ(portas.jobs.size(), 1u);
    EXPECT_EQ(portas.jobs[0].porta, "LPT1");
    EXPECT_EQ(em(portas.jobs[0].paginas[0], 4, 144, 6), "000020");
    ASSERT_EQ(fila.paginas.size(), 1u);
    EXPECT_EQ(escrita(5600), "I/600/Q/S");
    EXPECT_EQ(escrita(5010), "I/20/U/S");

    // The golden page of 5600, field by field from the company-6 form's map.
    PaginaEsperada p(66, 166);
    p.campo(4, 108, "XX").campo(4, 144, "000600").campo(9, 50, "5.101");
    p.campo(12, 5, "10 - Açougue Teste").campo(12, 105, "12.345.678/0001-95").campo(12, 148, "16/12/2026");
    p.campo(14, 5, "Rua A, 10").campo(14, 90, "Centro").campo(14, 124, "77800000").campo(14, 148, "16/12/2026");
    p.campo(16, 5, "Araguaína").campo(16, 66, "6333334444").campo(16, 96, "TO").campo(16, 106, "290000000");
    // The product row (no weight column; ICMS and IPI rates "#0", the IPI value not aligned).
    p.campo(20, 6, "   1234").campo(20, 22, "PICANHA BOVINA").campo(20, 63, "A").campo(20, 67, "000").campo(20, 75, "KG").campo(20, 82, "    002");
    p.campo(20, 97, "      8,00").campo(20, 112, "    100,00").campo(20, 135, "12").campo(20, 142, "0").campo(20, 150, "0,00");
    p.campo(21, 12, "NUMERO DO LACRE..........:  L-77");
    p.campo(22, 2, "NCM: 02013000");
    // Its own tax observation, printed although the products total equals the ICMS base.
    p.campo(36, 3, "ICMS CONFORME DECRETO 1.234/2026");
    p.campo(39, 12, "100,00").campo(39, 44, "12,00").campo(39, 80, "0,00").campo(39, 110, "0,00").campo(39, 138, "100,00");
    p.campo(41, 12, "0,00").campo(41, 44, "0,00").campo(41, 80, "0,00").campo(41, 110, "0,00").campo(41, 138, "100,00");
    p.campo(44, 4, "O PROPRIO").campo(44, 100, "1").campo(44, 104, "ABC1234");
    p.campo(48, 12, "2").campo(48, 22, "CAIXA").campo(48, 52, "VTR").campo(48, 118, "13,00").campo(48, 144, "12,50");
    p.campo(50, 30, "Pedido No. - 560");
    p.campo(51, 3, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");  // no taxation rows
    p.campo(52, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS").campo(53, 16, "   1234").campo(53, 28, "       18,75").campo(53, 43, "0,00");
    p.campo(56, 5, "Data Vencimento: 20/01/2027");  // one due date
    p.campo(57, 3, "A-02013000");
    p.campo(61, 31, "Cliente: 10 - Açougue Teste").campo(61, 96, "Valor Total: 100,00").campo(62, 142, "000600");
    EXPECT_EQ(fila.paginas[0].toStdString(), p.texto().toStdString());
}

TEST_F(NotaSaidaVantreloQuimicaTest, CancellingTheDialogPrintsAndWritesNothing)
{
    Capture fila;
    Portas portas;
    abreNotas();
    modal->expectClose(mrCancel);
    EXPECT_THROW(exporta({5010, 5600}), EAbort);
    EXPECT_TRUE(portas.jobs.empty());
    EXPECT_TRUE(fila.paginas.empty());
    EXPECT_EQ(escrita(5010), "G/20/1/N");
    EXPECT_EQ(escrita(5600), "G/600/1/N");
}

// 15 counted rows fit one page; 16 continue; a seal row without a number is neither counted nor
// printed, another seal is.
TEST_F(NotaSaidaVantreloQuimicaTest, FifteenCountedRowsAPageAndTheEmptySealRowSkipped)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = '.'");
    for (int i = 1; i < 15; ++i)
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, 5600, 1, 2, 12.5, 8, 100, 'KG')")
                 .arg(5700 + i));
    Capture fila;
    abreNotas();
    modal->expectClose(mrOk);
    exporta({5600});
    ASSERT_EQ(fila.paginas.size(), 1u);
    EXPECT_EQ(em(fila.paginas[0], 34, 6, 7), "   1234");   // row 15 on 34
    EXPECT_EQ(em(fila.paginas[0], 35, 2, 5), "NCM: ");
    EXPECT_FALSE(fila.paginas[0].contains("LACRE"));
    EXPECT_FALSE(fila.paginas[0].contains("Folha"));

    // Row 16, and a numbered seal counted as a row: 17 counted rows on two pages.
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-9'");
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
         "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (5799, 5600, 1, 2, 12.5, 8, 100, 'KG')");
    modal->expectClose(mrOk);
    exporta({5600});
    ASSERT_EQ(fila.paginas.size(), 3u);
    const QString &p1 = fila.paginas[1], &p2 = fila.paginas[2];
    EXPECT_EQ(em(p1, 34, 6, 7), "   1234");
    EXPECT_EQ(linha(p1, 35), QString(27, ' ') + "A TRANSPORTAR....    " + moeda(1500));
    EXPECT_EQ(em(p1, 56, 3, 27), "Folha 01 / 02 - Continua...");
    EXPECT_EQ(em(p1, 44, 4, 16), QString(16, '*'));
    EXPECT_EQ(em(p1, 62, 142, 6), "000600");
    EXPECT_EQ(linha(p2, 20), QString(9, ' ') + "DE TRANSPORTE .....  " + moeda(1500));
    EXPECT_EQ(em(p2, 21, 6, 7), "   1234");
    EXPECT_EQ(em(p2, 22, 12, 31), "NUMERO DO LACRE..........:  L-9");
    EXPECT_EQ(em(p2, 56, 45, 13), "Folha 02 / 02");
    EXPECT_EQ(em(p2, 4, 144, 6), "000600");
}

// A note of 17 counted rows on two pages of the company-6 form, each page whole from the form's
// field map (tables A to D).
TEST_F(NotaSaidaVantreloQuimicaTest, ANoteOfTwoPagesFromTheFieldMap)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-9'");
    for (int i = 1; i < 16; ++i)
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, 5600, 1, 2, 12.5, 8, 100, 'KG')")
                 .arg(5700 + i));
    Capture fila;
    abreNotas();
    modal->expectClose(mrOk);
    exporta({5600});
    ASSERT_EQ(fila.paginas.size(), 2u);

    // Table A on every page.
    auto cabecalho6 = [](PaginaEsperada &p) {
        p.campo(4, 108, "XX").campo(4, 144, "000600")                 // the note's number, expanded
            .campo(9, 50, "5.101")                                    // first character, ".", the rest
            .campo(12, 5, "10 - Açougue Teste").campo(12, 105, "12.345.678/0001-95").campo(12, 148, "16/12/2026")
            .campo(14, 5, "Rua A, 10").campo(14, 90, "Centro").campo(14, 124, "77800000").campo(14, 148, "16/12/2026")
            .campo(16, 5, "Araguaína").campo(16, 66, "6333334444").campo(16, 96, "TO").campo(16, 106, "290000000");
    };
    // Table B: a product row of 12,5 kg, 2 at 8,00, 100,00, ICMS 12, no IPI.
    auto produto6 = [](PaginaEsperada &p, int l) {
        p.campo(l, 6, "   1234").campo(l, 22, "PICANHA BOVINA").campo(l, 63, "A").campo(l, 67, "000").campo(l, 75, "KG")
            .campo(l, 82, "    002").campo(l, 97, "      8,00").campo(l, 112, "    100,00").campo(l, 135, "12").campo(l, 142, "0").campo(l, 150, "0,00");
    };
    auto rodape6 = [](PaginaEsperada &p) {
        p.campo(61, 31, "Cliente: 10 - Açougue Teste").campo(61, 96, "Valor Total: 100,00").campo(62, 142, "000600");
    };

    // Page 1: rows 1-15 on lines 20-34, the carried total of 15 x 100,00 on 35, table C.
    PaginaEsperada p1(66, 166);
    cabecalho6(p1);
    for (int l = 20; l <= 34; ++l)
        produto6(p1, l);
    p1.campo(35, 28, "A TRANSPORTAR....    " + moeda(1500));   // "##,###,##0.00"
    for (int l : {39, 41})
        for (int c : {12, 44, 80, 110, 138})
            p1.campo(l, c, "******");
    p1.campo(44, 4, QString(16, '*')).campo(44, 100, "**").campo(44, 104, QString(8, '*')).campo(44, 128, QString(8, '*'));
    p1.campo(46, 4, QString(16, '*')).campo(46, 84, QString(16, '*')).campo(46, 122, "***").campo(46, 128, QString(9, '*'));
    p1.campo(48, 12, "***").campo(48, 22, "*****").campo(48, 118, QString(7, '*')).campo(48, 144, QString(7, '*'));
    p1.campo(56, 3, "Folha 01 / 02 - Continua...");
    rodape6(p1);
    EXPECT_EQ(fila.paginas[0].toStdString(), p1.texto().toStdString());

    // Page 2: the total brought forward on 20, row 16 and the numbered seal, the NCM line, the tax
    // observation at 36, table D, the ICMS summary heading, the price-list rows while above line
    // 55 (several pages), the due date, the last-page label, the classification, the footer.
    PaginaEsperada p2(66, 166);
    cabecalho6(p2);
    p2.campo(20, 10, "DE TRANSPORTE .....  " + moeda(1500));
    produto6(p2, 21);
    p2.campo(22, 12, "NUMERO DO LACRE..........:  L-9")
        .campo(23, 2, "NCM: 02013000")
        .campo(36, 3, "ICMS CONFORME DECRETO 1.234/2026");
    p2.campo(39, 12, "100,00").campo(39, 44, "12,00").campo(39, 80, "0,00").campo(39, 110, "0,00").campo(39, 138, "100,00");
    p2.campo(41, 12, "0,00").campo(41, 44, "0,00").campo(41, 80, "0,00").campo(41, 110, "0,00").campo(41, 138, "100,00");
    p2.campo(44, 4, "O PROPRIO").campo(44, 100, "1").campo(44, 104, "ABC1234");
    p2.campo(48, 12, "2").campo(48, 22, "CAIXA").campo(48, 52, "VTR").campo(48, 118, "13,00").campo(48, 144, "12,50");
    p2.campo(50, 30, "Pedido No. - 560");
    p2.campo(51, 3, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    // Guideline price 9,50 over 8,00: 12,5 x 9,50 - 100,00 = 18,75 without reduction or rate.
    p2.campo(52, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
    for (int l = 53; l <= 55; ++l)
        p2.campo(l, 16, "   1234").campo(l, 28, "       18,75").campo(l, 43, "0,00");
    p2.campo(56, 5, "Data Vencimento: 20/01/2027").campo(56, 45, "Folha 02 / 02");
    p2.campo(57, 3, "A-02013000");
    rodape6(p2);
    EXPECT_EQ(fila.paginas[1].toStdString(), p2.texto().toStdString());
}

// The tax observation by the decree-49113 regime, at column 3; the due-date line with several
// dates.
TEST_F(NotaSaidaVantreloQuimicaTest, TheRegimeDecidesTheTaxObservationAndSeveralDueDatesFollowTheLabel)
{
    const QString obs = letras(300);
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1' WHERE ID_ITEM_GRUPO_ICMS = 31").arg(obs));
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET REGIME_RICMS_DECRETO_49113 = 1 WHERE ID_ITEM_GRUPO_ICMS = 31");
    titulo(904, "05/02/2027");
    Capture fila;
    abreNotas();
    modal->expectClose(mrOk);
    exporta({5600});
    ASSERT_EQ(fila.paginas.size(), 1u);
    EXPECT_EQ(linha(fila.paginas[0], 36), "");  // the customer is not under the regime
    EXPECT_EQ(linha(fila.paginas[0], 56), "    Data Vencimento:  / 20/01/2027 / 05/02/2027");

    host("UPDATE NOVRA_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = 1 WHERE CODIGO_CLIENTE = 10");
    modal->expectClose(mrOk);
    exporta({5600});
    ASSERT_EQ(fila.paginas.size(), 2u);
    // The form's observation text takes the first 150 characters: one piece.
    EXPECT_EQ(linha(fila.paginas[1], 36), "  " + obs.mid(0, 150));
    EXPECT_EQ(linha(fila.paginas[1], 37), "");
}

}  // namespace

namespace {

// A note that fails mid-page: its job is dropped, never sent to the port, and it stays unwritten;
// the note before it stays printed and written.
TEST_F(NotaSaidaVantreloTest, ANoteFailingMidPageDropsItsJobAndIsNotWritten)
{
    Portas portas;
    TF_Nota_Faturada *n = abreNotas();
    // The second note's domestic block meets a query that fails.
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 10");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 11 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    n->Q_Resumo->SQL.SetText(QStringLiteral("SELECT NADA FROM NOVRA_VEN.TABELA_QUE_NAO_EXISTE WHERE 1 = :Sequencial_nota_saida"));
    EXPECT_THROW(exporta({5020, 5010}), Exception);
    ASSERT_EQ(portas.jobs.size(), 1u);
    EXPECT_EQ(em(portas.jobs[0].paginas[0], 4, 144, 6), "000010");
    EXPECT_EQ(escrita(5020), "I/10/U/S");
    EXPECT_EQ(escrita(5010), "G/20/1/N");
    EXPECT_FALSE(n->RDprint->Aberto());
    EXPECT_FALSE(n->Q_Imprime_Nota->database()->InTransaction());
}

}  // namespace
