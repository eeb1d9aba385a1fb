// The VantreloKM outgoing-invoice form: each note a job of its own through the print queue behind
// its own set-up dialog, the port of its billing type still read and checked, 13-row continuation
// pages labelled by the pages really printed, the address-change lines of species NS/99, the
// export block of seven lines, pages built from the form's field map.
#include "NotaSaidaVantreloFixture.h"
#include "layouts/U_ImpressaoNotaSaidaVantreloKM.h"
#include "sys/Settings.h"

namespace {

class NotaSaidaVantreloKMTest : public NotaSaidaVantreloFixture {
protected:
    void SetUp() override
    {
        NotaSaidaVantreloFixture::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_vantrelokm'");
    }
    void chama() override { ex_impressao_nota_saida_vantrelokm(&F_Nota_Faturada); }
    // The set-up dialog confirmed for each of `n` notes, then the run.
    void imprime(std::initializer_list<int> chaves)
    {
        for (size_t i = 0; i < chaves.size(); ++i)
            setup();
        exporta(chaves);
    }

    // Table A; the seal line on the first page only.
    static void cabecalho(PaginaEsperada &p, bool selo)
    {
        p.campo(4, 144, "000020")                  // the note's own number, "000000", expanded
            .campo(8, 102, "XX")
            .campo(14, 49, "5.101")                // first character, ".", characters 2 to 16
            .campo(17, 2, "10 - Açougue Teste")
            .campo(17, 104, "12.345.678/0001-95")  // "J": 1-2 . 3-5 . 6-8 / 9-12 - 13-14
            .campo(17, 148, "16/12/2026")          // DATA_EMISSAO
            .campo(19, 4, "Rua A, 10")
            .campo(19, 79, "Centro")
            .campo(19, 124, "77800000")
            .campo(19, 148, "16/12/2026")          // DATA_SAIDA
            .campo(21, 4, "Araguaína")
            .campo(21, 66, "6333334444")
            .campo(21, 95, "TO")
            .campo(21, 106, "290000000");
        if (selo)
            p.campo(22, 10, "ESTA NF ACOMPANHA SELO FISCAL N. SF-77");  // utiliza_selo_fiscal 1
    }
    // Table B, a product row: 1234, 12,5 kg, 2 units at 8,00, 100,00, ICMS 12.
    static void produto(PaginaEsperada &p, int l)
    {
        p.campo(l, 2, "   1234")           // "#######", right-aligned to 7
            .campo(l, 12, "PICANHA BOVINA")
            .campo(l, 72, "  12,50")       // "#####.00", blanks on the left to 7
            .campo(l, 83, "A")             // classification, 4 characters
            .campo(l, 88, "000")           // CST
            .campo(l, 94, "KG")
            .campo(l, 99, "    002")       // "00#.###", right-aligned to 7
            .campo(l, 119, "      8,00")   // amount mask, right-aligned to 10
            .campo(l, 145, "    100,00")
            .campo(l, 156, "12,0");        // "#0.0"
    }
    // Table D's totals, carrier and volumes of the fixture note (base 100, ICMS 12).
    static void totais(PaginaEsperada &p, const QString &total)
    {
        p.campo(42, 12, "100,00").campo(42, 44, "12,00").campo(42, 80, "0,00").campo(42, 110, "0,00").campo(42, 138, total);
        p.campo(44, 12, "0,00")            // imprime_frete_nota 0 and no freight rate 1
            .campo(44, 44, "0,00").campo(44, 80, "0,00").campo(44, 110, "0,00").campo(44, 138, total);
        p.campo(47, 2, "O PROPRIO").campo(47, 99, "1").campo(47, 102, "ABC1234");
        p.campo(51, 12, "2").campo(51, 20, "CAIXA").campo(51, 50, "VTR")  // the mark: not an NS/NA note
            .campo(51, 116, "13,00").campo(51, 142, "12,50");                 // "###.00"
        p.campo(52, 30, "Pedido No. - 501");
        // ICMS summary (PERCENTUAL_BASE 0): its heading on 53, the taxation row on 54.
        p.campo(53, 2, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")
            .campo(54, 2, "   5101").campo(54, 11, "      100,00").campo(54, 24, "VENDA                 ").campo(54, 49, "       12,00").campo(54, 66, "12,00");
    }
    // The footer: "Valor Total: " on a page that continues, "Total: " on the last.
    static void rodape(PaginaEsperada &p, const QString &rotulo)
    {
        p.campo(63, 63, "Cliente: 10 - Açougue Teste").campo(63, 115, rotulo).campo(63, 144, "000020");
    }
    static void mascaras(PaginaEsperada &p)
    {
        p.campo(39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        for (int l : {42, 44})
            for (int c : {12, 44, 80, 110, 138})
                p.campo(l, c, "******");
        p.campo(47, 2, QString(16, '*')).campo(47, 98, "**").campo(47, 102, QString(8, '*')).campo(47, 128, QString(8, '*'));
        p.campo(49, 2, QString(16, '*')).campo(49, 82, QString(16, '*')).campo(49, 120, "***").campo(49, 128, QString(9, '*'));
        p.campo(51, 12, "***").campo(51, 20, "*****").campo(51, 116, QString(7, '*')).campo(51, 142, QString(7, '*'));
    }
    // The pages of each job the queue received.
    static std::vector<std::vector<QString>> trabalhos(const Capture &fila, const std::vector<int> &paginasPorTrabalho)
    {
        std::vector<std::vector<QString>> r;
        size_t k = 0;
        for (int n : paginasPorTrabalho) {
            r.emplace_back();
            for (int i = 0; i < n && k < fila.paginas.size(); ++i)
                r.back().push_back(fila.paginas[k++]);
        }
        return r;
    }
};

TEST_F(NotaSaidaVantreloKMTest, AOnePageNoteThroughTheQueueFromTheFieldMapAndWrittenBack)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_vantrelokm"), reinterpret_cast<void *>(&ex_impressao_nota_saida_vantrelokm));
    Capture fila;
    Portas portas;
    abreNotas();
    imprime({5010});
    EXPECT_TRUE(portas.jobs.empty());  // the queue, although the port was read
    ASSERT_EQ(fila.dados.size(), 1u);
    ASSERT_EQ(fila.paginas.size(), 1u);
    EXPECT_EQ(escrita(5010), "I/20/U/S");
    EXPECT_FALSE(F_Nota_Faturada->Q_Imprime_Nota->database()->InTransaction());

    PaginaEsperada p(66, 159);
    cabecalho(p, true);
    produto(p, 25);                                          // K9: line 24, advanced before the row
    p.campo(26, 12, "NUMERO DO LACRE..........:  L-77");    // a text row; its 0,00 not printed
    p.campo(27, 2, "NCM: 02013000");                         // K11: the line after the rows
    p.campo(37, 3, "ICMS CONFORME DECRETO 1.234/2026");      // K12: always, at column 3
    totais(p, "100,00");
    // The price-list block: the summary left the line on 54, so it starts on 55; 9,50 over 8,00:
    // 12,5 x 9,50 - 100,00 = 18,75, no ICMS rule for the state (0,00 ending on column 46).
    p.campo(55, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS").campo(56, 16, "   1234").campo(56, 28, "       18,75").campo(56, 43, "0,00");
    p.campo(60, 2, "A-02013000");                            // K18: one page, no "Folha"
    rodape(p, "Total: 100,00");
    EXPECT_EQ(fila.paginas[0].toStdString(), p.texto().toStdString());
}

TEST_F(NotaSaidaVantreloKMTest, FourteenRowsOnTwoPagesFromTheFieldMap)
{
    itens(5010, 14);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1400, TOTAL_PRODUTOS = 1400 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    Capture fila;
    abreNotas();
    imprime({5010});
    ASSERT_EQ(fila.dados.size(), 1u);
    ASSERT_EQ(fila.paginas.size(), 2u);

    // Page 1: rows 1 to 13 on 25 to 37, the carried total of 13 x 100,00 on 38, table C.
    PaginaEsperada p1(66, 159);
    cabecalho(p1, true);
    for (int l = 25; l <= 37; ++l)
        produto(p1, l);
    p1.campo(38, 28, "A TRANSPORTAR....    " + moeda(1300));  // "##,###,##0.00"
    mascaras(p1);
    p1.campo(52, 2, "Folha 01 / 02 - Continua...");
    rodape(p1, "Valor Total: 1.400,00");
    EXPECT_EQ(fila.paginas[0].toStdString(), p1.texto().toStdString());

    // Page 2: the header without the seal, the brought-forward line on 25, row 14 on 26, table D,
    // the legal text of a note of several pages, the price-list rows up to line 59.
    PaginaEsperada p2(66, 159);
    cabecalho(p2, false);
    p2.campo(25, 10, "DE TRANSPORTE .....  " + moeda(1300));
    produto(p2, 26);
    p2.campo(27, 2, "NCM: 02013000");
    p2.campo(37, 3, "ICMS CONFORME DECRETO 1.234/2026");
    p2.campo(39, 88, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    totais(p2, "1.400,00");
    p2.campo(55, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
    for (int l = 56; l <= 59; ++l)
        p2.campo(l, 16, "   1234").campo(l, 28, "       18,75").campo(l, 43, "0,00");
    p2.campo(52, 2, "Folha 02 / 02");
    p2.campo(60, 2, "A-02013000");
    rodape(p2, "Total: 1.400,00");
    EXPECT_EQ(fila.paginas[1].toStdString(), p2.texto().toStdString());
}

// 13 rows on the first page, 12 after a brought-forward line; the labels count the pages really
// printed, so 26 rows read 1, 2 and 3 of 3. A note of more than 13 rows changes page after its
// last row too when that row fills the page: 25 rows are 13 on page 1 and a brought-forward line
// and 12 (lines 26 to 37) on page 2, which closes with its carried total; page 3 holds no row,
// the NCM line on 25 after the header's 24, so no row stands under the tax observation of 37.
TEST_F(NotaSaidaVantreloKMTest, EveryPageHoldsItsRealCapacityAndTheLabelsCountThePagesPrinted)
{
    struct Caso {
        int linhas, paginas;
        int ultimaLinha;  // line of the last row on the last page (24: none, the header's last)
    } casos[] = {{13, 1, 37}, {14, 2, 26}, {25, 3, 24}, {26, 3, 26}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 5010 AND ID_ITEM_SAIDA_PRODUTO <> 5011");
        itens(5010, c.linhas);
        Capture fila;
        abreNotas();
        imprime({5010});
        ASSERT_EQ(fila.dados.size(), 1u);
        const auto &pg = fila.paginas;
        ASSERT_EQ(int(pg.size()), c.paginas);
        auto dois = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        for (int i = 0; i + 1 < int(pg.size()); ++i) {
            EXPECT_EQ(em(pg[size_t(i)], i == 0 ? 25 : 26, 2, 7), "   1234");
            EXPECT_EQ(em(pg[size_t(i)], 37, 2, 7), "   1234");
            EXPECT_EQ(em(pg[size_t(i)], 38, 28, 17), "A TRANSPORTAR....");
            EXPECT_EQ(em(pg[size_t(i)], 52, 2, 27), "Folha " + dois(i + 1) + " / " + dois(c.paginas) + " - Continua...");
            if (i > 0)
                EXPECT_EQ(em(pg[size_t(i)], 25, 10, 13), "DE TRANSPORTE");
            EXPECT_FALSE(pg[size_t(i)].contains("ICMS CONFORME DECRETO"));  // the tax observation is the last page's
        }
        // (Line 37 also takes the tax observation from column 3: the weight column tells the row.)
        const QString &ultima = pg.back();
        if (c.ultimaLinha > 24)
            EXPECT_EQ(em(ultima, c.ultimaLinha, 72, 7), "  12,50");
        else
            EXPECT_FALSE(linha(ultima, 25).contains("DE TRANSPORTE"));  // no row follows to bring it forward
        EXPECT_EQ(em(ultima, 37, 72, 7).trimmed(), c.ultimaLinha == 37 ? "12,50" : "");
        EXPECT_EQ(em(ultima, 37, 3, 13), "ICMS CONFORME");
        EXPECT_EQ(em(ultima, c.ultimaLinha + 1, 2, 5), "NCM: ");
        EXPECT_FALSE(linha(ultima, 38).contains("A TRANSPORTAR"));
        if (c.paginas == 1)
            EXPECT_FALSE(ultima.contains("Folha"));
        else
            EXPECT_EQ(linha(ultima, 52).left(14), " Folha " + dois(c.paginas) + " / " + dois(c.paginas));
    }
}

TEST_F(NotaSaidaVantreloKMTest, TwoNotesOfTwoPagesAreTwoJobs)
{
    itens(5010, 14);
    itens(5020, 14);
    Capture fila;
    abreNotas();
    imprime({5010, 5020});
    ASSERT_EQ(fila.dados.size(), 2u);
    const auto t = trabalhos(fila, {2, 2});
    ASSERT_EQ(fila.paginas.size(), 4u);
    // In note-number order: 5020 (10), then 5010 (20); each labels its own pages.
    const char *numeros[] = {"000010", "000020"};
    for (size_t j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(em(t[j][0], 4, 144, 6), numeros[j]);
        EXPECT_EQ(em(t[j][1], 4, 144, 6), numeros[j]);
        EXPECT_EQ(em(t[j][0], 52, 2, 27), "Folha 01 / 02 - Continua...");
        EXPECT_EQ(em(t[j][1], 52, 2, 13), "Folha 02 / 02");
    }
    EXPECT_EQ(escrita(5020), "I/10/U/S");
    EXPECT_EQ(escrita(5010), "I/20/U/S");
}

// A billing type without a port stops before its note's job, a name that is no port is refused
// before the job opens; a set-up cancelled for the second note leaves the first printed and
// written, the second neither.
TEST_F(NotaSaidaVantreloKMTest, APortMissingOrInvalidAndACancelledSetupStopBeforeTheNote)
{
    host("DELETE FROM NOVRA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4");
    especie(5010, "NS", 99);
    Capture fila;
    Portas portas;
    abreNotas();
    setup();  // only the first note's job opens
    EXPECT_THROW(exporta({5020, 5010}), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Não há cadastro de porta para impressão para o tipo de faturamento.");
    EXPECT_EQ(fila.dados.size(), 1u);
    EXPECT_EQ(escrita(5020), "I/10/U/S");
    EXPECT_EQ(escrita(5010), "G/20/1/N");
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());

    host("UPDATE NOVRA_VEN.TIPO_FATURAMENTO SET PORTA_IMPRESSORA = '/etc/passwd' WHERE ID_TIPO_FATURAMENTO = 3");
    especie(5010, "NA", 1);
    try {
        exporta({5010});
        ADD_FAILURE() << "a port that is no printer port was accepted";
    } catch (const EAbort &) {
        ADD_FAILURE() << "refused silently";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Porta de impressão inválida: /etc/passwd"));
    }
    EXPECT_EQ(fila.dados.size(), 1u);
    EXPECT_EQ(escrita(5010), "G/20/1/N");

    host("UPDATE NOVRA_VEN.TIPO_FATURAMENTO SET PORTA_IMPRESSORA = 'LPT1' WHERE ID_TIPO_FATURAMENTO = 3");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    setup();
    modal->expect([](TForm *) { return mrCancel; });
    EXPECT_THROW(exporta({5020, 5010}), EAbort);
    EXPECT_EQ(fila.dados.size(), 2u);
    EXPECT_EQ(escrita(5020), "I/10/U/S");
    EXPECT_EQ(escrita(5010), "G/20/1/N");
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
    EXPECT_TRUE(portas.jobs.empty());
}

// The series is read before the note's job opens: a company without one gets the warning with no
// set-up window and nothing of its note printed; the note before it stays printed and written.
TEST_F(NotaSaidaVantreloKMTest, ACompanyWithoutSeriesGetsTheWarningBeforeItsJobOpens)
{
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, ATIVAR_CONTROLE_DT_FATURAMENTO) VALUES (4, 0, 0)");
    Capture fila;
    abreNotas();
    setup();  // 5010 (20) only; 5400 (400) comes after it
    EXPECT_THROW(exporta({5400, 5010}), EAbort);
    EXPECT_EQ(dialogs->lastText(), "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 4.");
    ASSERT_EQ(fila.dados.size(), 1u);
    EXPECT_EQ(em(fila.paginas[0], 4, 144, 6), "000020");
    EXPECT_EQ(escrita(5010), "I/20/U/S");
    EXPECT_EQ(escrita(5400), "G/400/1/N");
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
}

}  // namespace

namespace {

// Species NS of category 99 for a domestic customer: the three address-change lines from the
// installation settings after the ICMS summary, and no price-list block.
TEST_F(NotaSaidaVantreloKMTest, TheAddressChangeLinesOfSpeciesNSCategory99FromTheSettings)
{
    sys::setSetting(QStringLiteral("vantrelokm/nova_inscricao_estadual"), QStringLiteral("29.111.222-3"));
    sys::setSetting(QStringLiteral("vantrelokm/novo_endereco"), QStringLiteral("ROD. BR-153, KM 12"));
    sys::setSetting(QStringLiteral("vantrelokm/novo_bairro_cidade_uf_cep"), QStringLiteral("DISTRITO INDUSTRIAL - ARAGUAINA - TO - 77804-000"));
    especie(5010, "NS", 99);
    Capture fila;
    abreNotas();
    imprime({5010});
    ASSERT_EQ(fila.paginas.size(), 1u);
    const QString &p = fila.paginas[0];
    EXPECT_EQ(em(p, 54, 2, 7), "   5101");  // the summary's row
    EXPECT_EQ(linha(p, 55).toStdString(), std::string(" NOVA INSCRIÇÃO ESTADUAL: 29.111.222-3"));
    EXPECT_EQ(linha(p, 56).toStdString(), std::string(" NOVO ENDEREÇO: ROD. BR-153, KM 12"));
    EXPECT_EQ(linha(p, 57).toStdString(), std::string(" DISTRITO INDUSTRIAL - ARAGUAINA - TO - 77804-000"));
    EXPECT_FALSE(p.contains("Pauta Fiscal"));
    EXPECT_EQ(em(p, 51, 50, 3), "   ");  // no mark on an NS note

    // Species NS of another category: the price-list block.
    especie(5010, "NS", 150);
    imprime({5010});
    ASSERT_EQ(fila.paginas.size(), 2u);
    EXPECT_EQ(linha(fila.paginas[1], 55), " Pauta Fiscal:   Produto   Base Calculo   ICMS");
    EXPECT_FALSE(fila.paginas[1].contains("NOVO ENDEREÇO"));
}

// An export customer: the contract, the order observation of 439 characters on seven lines of 73
// (the seventh holding character 439 alone), the exchange rate on 55; a tax observation of 300
// characters on three lines; nine classifications, eight in the list and all in the NCM line.
TEST_F(NotaSaidaVantreloKMTest, AnExportNoteWithSevenObservationLinesAndNineClassifications)
{
    const QString obs = letras(439), fiscal = letras(300);
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1' WHERE ID_ITEM_GRUPO_ICMS = 31").arg(fiscal));
    exportacaoComNoveClasses(obs);
    Capture fila;
    abreNotas();
    imprime({5010});
    ASSERT_EQ(fila.paginas.size(), 1u);
    const QString &p = fila.paginas[0];
    EXPECT_EQ(em(p, 17, 104, 18), "00.000.000/0000-00");
    EXPECT_EQ(em(p, 21, 106, 6), "ISENTO");
    // Nine product rows and the seal row on 25 to 34, the NCM line on 35.
    EXPECT_EQ(linha(p, 35), " NCM: 02013000 / 02013002 / 02013003 / 02013004 / 02013005 / 02013006 / 02013007 / 02013008 / 02013009");
    // The tax observation in pieces of 143 from line 37, at column 3.
    EXPECT_EQ(linha(p, 37), "  " + fiscal.mid(0, 143));
    EXPECT_EQ(linha(p, 38).left(145), "  " + fiscal.mid(143, 143));
    EXPECT_EQ(linha(p, 39), "  " + fiscal.mid(286));
    EXPECT_EQ(em(p, 52, 60, 10), "CT-2026/15");
    // The exchange rate on 55 stands over the first 21 characters of the observation's third line.
    for (int i = 0; i < 7; ++i) {
        const int salto = i == 2 ? 21 : 0;
        EXPECT_EQ(linha(p, 53 + i).mid(1 + salto, 73 - salto), obs.mid(i * 73 + salto, 73 - salto)) << i;
    }
    EXPECT_EQ(linha(p, 59), " " + obs.mid(438));
    EXPECT_EQ(obs.mid(438).size(), 1);
    EXPECT_EQ(em(p, 55, 2, 21), "COTACAO DOLAR R$5,432");  // over the observation's third line
    EXPECT_FALSE(p.contains("Pauta Fiscal"));
    EXPECT_FALSE(p.contains("Nat. Op."));
    EXPECT_EQ(linha(p, 60), " A-02013000      B-02013002      C-02013003      D-02013004");
    EXPECT_EQ(linha(p, 61), " E-02013005      F-02013006      G-02013007      H-02013008");
}

}  // namespace

namespace {

// The print button of the invoiced-notes form reaches the form through the configured export.
TEST_F(NotaSaidaVantreloKMTest, ThePrintButtonReachesTheFormThroughTheConfiguredExport)
{
    Capture fila;
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_vantrelokm", {20});
    setup();
    n->b_imprime_notaClick(nullptr);
    ASSERT_EQ(fila.paginas.size(), 1u);
    EXPECT_EQ(em(fila.paginas[0], 4, 144, 6), "000020");
    EXPECT_EQ(escrita(5010), "I/20/U/S");
}

}  // namespace
