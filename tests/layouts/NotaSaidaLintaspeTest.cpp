// The Lintaspe outgoing-invoice form: a job per note behind the set-up dialog, trade bills in four
// columns, the 20-line body limit, the driver with its document, SUFRAMA or reference prices, the
// write-back of a note printed for the first time only; pages built from the form's field map.
#include "NotaSaidaCemColunas.h"
#include "PaginaEsperada.h"
#include "layouts/U_ImpressaoNotaSaidaLintaspe.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "print/Viewer.h"

namespace {

class NotaSaidaLintaspeTest : public NotaSaidaCemColunasTest {
protected:
    void SetUp() override
    {
        NotaSaidaCemColunasTest::SetUp();
        for (const char *sql : {
                 // The driver of load list 500 is an employee whose entity is a person.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, TIPO_ENTIDADE) VALUES (70, 'Motorista Silva', '123.456.789-09', 'F')",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET ID_ENTIDADE = 70 WHERE CODIGO_FUNCIONARIO = 7",
             })
            host(QString::fromUtf8(sql));
    }

    void imprime(std::initializer_list<int> notas, bool preview = false) { NotaSaidaCemColunasTest::imprime("ex_impressao_nota_saida_lintaspe", notas, preview); }

    // Note 5010 as the form's field map places it, numbered 1500, with `produtos` product rows.
    static PaginaEsperada esperada(int produtos)
    {
        PaginaEsperada p(100, 165);
        // Header: the counter at 1499 gives 1500.
        p.campo(7, 106, "001500")                  // "000000", expanded
            .campo(13, 58, "5.101")                // first character, ".", characters 2 to 16
            .campo(17, 12, "10 - Açougue Teste")
            .campo(17, 110, "12.345.678/0001-95")  // "J": 2, 3, 3, 4, 2
            .campo(17, 149, "16/12/2026")          // DATA_EMISSAO
            .campo(19, 12, "Rua A, 10")
            .campo(19, 86, "Centro")
            .campo(19, 120, "77800000")
            .campo(19, 149, "16/12/2026")          // DATA_SAIDA
            .campo(22, 12, "Araguaína")
            .campo(22, 66, "6333334444")
            .campo(22, 97, "TO")
            .campo(22, 104, "290000000");
        // Trade bills in the order of the query: numbers on 25, due dates on 27, values on 28, AD 20.
        p.campo(25, 59, ad("1500-1", 20)).campo(27, 59, ad("30/12/2026", 20)).campo(28, 59, ad("60,00", 20));
        p.campo(25, 85, ad("1500-2", 20)).campo(27, 85, ad("13/01/2027", 20)).campo(28, 85, ad("40,00", 20));
        // Body from line 34: the product rows; with one, the seal's text row (its 0,00 not printed),
        // then one line further the tax observation.
        for (int i = 0; i < produtos; ++i)
            produto(p, 34 + i);
        if (produtos == 1) {
            p.campo(35, 20, "NUMERO DO LACRE..........:  L-77");
            p.campo(36, 20, "ICMS CONFORME DECRETO 1.234/2026");
        }
        // Totals: base, ICMS, substitution base and ICMS, products; freight (0,00: not printed by the
        // company, no rate), insurance, expenses, IPI, total.
        p.campo(60, 23, "100,00").campo(60, 52, "12,00").campo(60, 83, "0,00").campo(60, 111, "0,00").campo(60, 141, "100,00");
        p.campo(63, 23, "0,00").campo(63, 52, "0,00").campo(63, 83, "0,00").campo(63, 111, "0,00").campo(63, 141, "100,00");
        // Driver and his CPF, freight type, plate; volumes.
        p.campo(67, 12, "Motorista Silva").campo(67, 99, "1").campo(67, 104, "ABC1234").campo(67, 133, "123.456.789-09");
        p.campo(72, 15, "2").campo(72, 45, "CAIXA").campo(72, 125, "13,00").campo(72, 145, "12,50");  // "###.00"
        p.campo(76, 10, "Pedido No. - 501");
        // Reference price 9,50 above the unit price 8,00 on every product row, at most 12 entries: the
        // block's two headings, the first entry on 80, each later one on 81, 24 columns right of the
        // one before; past the page's 165 columns nothing is printed.
        p.campo(78, 12, "Pauta Fiscal:").campo(79, 12, "Produto   Valor Pauta");
        for (int k = 0; k < std::min(produtos, 12); ++k) {
            const int l = k == 0 ? 80 : 81, c = 12 + 24 * k;
            if (c <= 165)
                p.campo(l, c, ad("1234", 7));
            if (c + 9 <= 165)
                p.campo(l, c + 9, ad("9,50", 12));
        }
        return p;
    }
    // The product row of the fixture's item: 1234, 2 units, 12,5 kg at 8,00, 100,00, ICMS 12.
    static void produto(PaginaEsperada &p, int l, bool aliquota = true)
    {
        p.campo(l, 10, "   1234")              // "#######", r 7
            .campo(l, 20, "PICANHA BOVINA")    // first 45 characters
            .campo(l, 79, "    002")           // "00#.###", r 7
            .campo(l, 91, "000")               // CST
            .campo(l, 98, "KG")                // unit, 3 characters
            .campo(l, 109, "  12,50")          // "#####.00", c 7
            .campo(l, 115, "      8,00")       // "###,###,##0.00", r 10
            .campo(l, 143, "    100,00");      // "###,###,##0.00", r 10
        if (aliquota)
            p.campo(l, 156, "12,0");           // "#0.0", SUFRAMA off
    }
};

TEST_F(NotaSaidaLintaspeTest, AOnePageNoteFieldByFieldAndItsWriteBack)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_lintaspe"), reinterpret_cast<void *>(&ex_impressao_nota_saida_lintaspe));
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const TRDprint *P = F_Nota_Faturada->RDprint;
    EXPECT_EQ(P->TamanhoQteLinhas, 100);
    EXPECT_EQ(P->TamanhoQteColunas, 165);
    EXPECT_EQ(P->TamanhoQteLPP, TLpp::Oito);
    EXPECT_EQ(P->FonteTamanhoPadrao, TFonteTamanho::S20cpp);

    EXPECT_EQ(cap.paginas[0], esperada(1).texto());

    // Written back as the company's next number, its titles renamed with it.
    EXPECT_EQ(situacao(5010), "I/1500");
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), "1500-1,1500-2");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1500);
    EXPECT_FALSE(F_Nota_Faturada->Q_Imprime_Nota->database()->InTransaction());
}

TEST_F(NotaSaidaLintaspeTest, TwentyRowsFillTheBodyAsTheFieldMapPlacesThem)
{
    linhasDoCorpo(20);
    observacao(0);
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(cap.paginas[0], esperada(20).texto());
    EXPECT_EQ(situacao(5010), "I/1500");
}

// Where a form prints the note's number and its first body row, the column of its product code.
struct Forma {
    const char *nome, *exportacao;
    int linhaNumero, colunaNumero, primeiraLinha, colunaCodigo;
};
const Forma formas[] = {
    {"Lintaspe", "ex_impressao_nota_saida_lintaspe", 7, 106, 34, 10},
    {"Tolvemarsa", "ex_impressao_nota_saida_tolvemarsa", 4, 106, 35, 11},
    {"Pelvit", "ex_ImpressaoNotaSaidaPelvit", 1, 127, 32, 11},
};
std::string nomeDaForma(const Forma &f) { return f.nome; }

// Rows of the item query, length of the tax observation (pieces of 133), refused.
struct Limite {
    int linhas, observacao;
    bool recusada;
};
class NotaSaidaLimiteCorpoTest : public NotaSaidaCemColunasTest, public testing::WithParamInterface<std::tuple<Forma, Limite>> {};

TEST_P(NotaSaidaLimiteCorpoTest, TheBodyLimitOfTwentyLinesCountsRowsAndObservationPieces)
{
    const Forma f = std::get<0>(GetParam());
    const Limite c = std::get<1>(GetParam());
    linhasDoCorpo(c.linhas);
    observacao(c.observacao);
    const QString antes = estado();
    Capture cap;
    if (c.recusada) {
        EXPECT_THROW(imprime(f.exportacao, {20}), EAbort);
        EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
        // Nothing on paper, nothing written, no title renamed, the job dropped.
        EXPECT_TRUE(cap.dados.empty());
        EXPECT_EQ(estado(), antes);
        EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
        EXPECT_FALSE(F_Nota_Faturada->Q_Imprime_Nota->database()->InTransaction());
        return;
    }
    imprime(f.exportacao, {20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(situacao(5010), "I/1500");
    const int ultima = f.primeiraLinha + c.linhas - 1;
    EXPECT_EQ(em(cap.paginas[0], ultima, f.colunaCodigo, 7), "   1234");
    if (!c.observacao) {
        EXPECT_EQ(linha(cap.paginas[0], ultima + 1), "");
    } else {
        // The pieces one a line from the line below the rows: 133, 133 and 34 characters.
        EXPECT_EQ(linha(cap.paginas[0], ultima + 1), QString(19, ' ') + QString(133, 'O'));
        EXPECT_EQ(linha(cap.paginas[0], ultima + 2), QString(19, ' ') + QString(133, 'O'));
        EXPECT_EQ(linha(cap.paginas[0], ultima + 3), QString(19, ' ') + QString(34, 'O'));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, NotaSaidaLimiteCorpoTest,
                         testing::Combine(testing::ValuesIn(formas),
                                          testing::Values(Limite{18, 300, true},    // 18 + 3 pieces = 21
                                                          Limite{17, 300, false},   // 17 + 3 = 20
                                                          Limite{20, 0, false},     // the body full
                                                          Limite{21, 0, true})),
                         [](const testing::TestParamInfo<std::tuple<Forma, Limite>> &i) {
                             const Limite &c = std::get<1>(i.param);
                             return nomeDaForma(std::get<0>(i.param)) + "_" + std::to_string(c.linhas) + "linhas_obs" + std::to_string(c.observacao);
                         });

class NotaSaidaTresNotasTest : public NotaSaidaCemColunasTest, public testing::WithParamInterface<Forma> {};

TEST_P(NotaSaidaTresNotasTest, ThreeNotesAreThreeJobsEachWrittenBackUnderTheNextNumber)
{
    const Forma f = GetParam();
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    for (int seq : {5010, 5020, 5030})
        for (int i = 1; i < 8; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, %2, 1, 2, 12.5, 8, 100, 'KG')")
                     .arg(seq * 10 + i)
                     .arg(seq));
    Capture cap;
    imprime(f.exportacao, {10, 20, 30});
    // One job a note, in note-number order: 10, 20, 30.
    ASSERT_EQ(cap.dados.size(), 3u);
    ASSERT_EQ(cap.paginas.size(), 3u);
    const char *numeros[] = {"001500", "001501", "001502"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(em(cap.paginas[size_t(i)], f.linhaNumero, f.colunaNumero, 6), numeros[i]);
        // Eight rows each, the observation on the line below them: the limit is each note's own.
        EXPECT_EQ(em(cap.paginas[size_t(i)], f.primeiraLinha + 7, f.colunaCodigo, 7), "   1234");
        EXPECT_EQ(linha(cap.paginas[size_t(i)], f.primeiraLinha + 8), QString(19, ' ') + "ICMS CONFORME DECRETO 1.234/2026");
    }
    EXPECT_EQ(situacao(5020), "I/1500");
    EXPECT_EQ(situacao(5010), "I/1501");
    EXPECT_EQ(situacao(5030), "I/1502");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1502);
}

INSTANTIATE_TEST_SUITE_P(Formas, NotaSaidaTresNotasTest, testing::ValuesIn(formas),
                         [](const testing::TestParamInfo<Forma> &i) { return nomeDaForma(i.param); });

TEST_F(NotaSaidaLintaspeTest, APreviewAndAReprintWriteNothingAndRenameNoTitle)
{
    Capture cap;
    const QString antes = estado();
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_lintaspe", {20});
    setup(true);
    modal->expect([](TForm *f) {
        EXPECT_NE(qobject_cast<TReportPreviewForm *>(f), nullptr);
        return mrCancel;
    });
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(n->RDprint->OpcoesPreview.BotaoImprimir, TBotaoImprimir::Inativo);
    EXPECT_TRUE(cap.dados.empty());
    // The preview shows the number the note would take and its titles under it.
    const QString pagina = n->RDprint->PageText(1);
    EXPECT_EQ(em(pagina, 7, 106, 6), "001500");
    EXPECT_EQ(em(pagina, 25, 59, 20), ad("1500-1", 20));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(n->numero_nota_inicial, 1500);

    // Printed before as 20: printed again under 20, its titles and the counter untouched.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    const QString impressa = estado();
    n->RDprint->OpcoesPreview.Preview = false;
    marca(n, {20});
    setup();
    n->b_imprime_notaClick(nullptr);
    ASSERT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(n->RDprint->OpcoesPreview.BotaoImprimir, TBotaoImprimir::Ativo);
    EXPECT_EQ(em(cap.paginas[0], 7, 106, 6), "000020");
    EXPECT_EQ(em(cap.paginas[0], 25, 59, 20), ad("20-1", 20));
    EXPECT_EQ(estado(), impressa);
}

TEST_F(NotaSaidaLintaspeTest, FiveTradeBillsPrintTheFirstFourInTheirColumns)
{
    // Five bills summing to the note's 100,00: 10, 15, 20, 25 and 30.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 901");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 15 WHERE SEQUENCIAL_TITULO_RECEBER = 902");
    for (int t = 903; t <= 905; ++t) {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                            "VALUES (%1, '501-%2', TO_DATE('%3/02/2027', 'DD/MM/YYYY'), %4, 1)")
                 .arg(t)
                 .arg(t - 900)
                 .arg(t - 890)
                 .arg((t - 899) * 5));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, 5010, 501)").arg(t));
    }
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const QString &p = cap.paginas[0];
    // In due-date order: 30/12, 13/01, 13/02, 14/02; 15/02 not printed.
    const int colunas[] = {59, 85, 113, 139};
    const char *numeros[] = {"1500-1", "1500-2", "1500-3", "1500-4"};
    const char *datas[] = {"30/12/2026", "13/01/2027", "13/02/2027", "14/02/2027"};
    const char *valores[] = {"10,00", "15,00", "20,00", "25,00"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(em(p, 25, colunas[i], 20), ad(numeros[i], 20));
        EXPECT_EQ(em(p, 27, colunas[i], 20), ad(datas[i], 20));
        EXPECT_EQ(em(p, 28, colunas[i], 20), ad(valores[i], 20));
    }
    EXPECT_FALSE(p.contains("15/02/2027"));
    EXPECT_FALSE(p.contains("30,00"));
    // All five renamed by the write-back.
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), "1500-1,1500-2,1500-3,1500-4,1500-5");
}

TEST_F(NotaSaidaLintaspeTest, ExportCustomerBodyTextInLinesAndTheDriversDocument)
{
    // An export customer (type "E"), a body text of two lines, a driver whose entity is a firm.
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 10");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :texto WHERE SEQUENCIAL_NOTA_SAIDA = 5010", {{"texto", "PRIMEIRA LINHA\r\nSEGUNDA LINHA"}});
    host("UPDATE NOVRA_VEN.ENTIDADE SET CNPJ_CPF = '60701190000104', TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 70");
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const QString &p = cap.paginas[0];
    EXPECT_EQ(em(p, 17, 110, 18), "00.000.000/0000-00");
    EXPECT_EQ(em(p, 22, 104, 6), "ISENTO");
    EXPECT_EQ(em(p, 67, 133, 18), "60.701.190/0001-04");
    // The rows: product on 34, seal on 35, the body text's lines on 36 and 37.
    EXPECT_EQ(linha(p, 36).mid(19), "PRIMEIRA LINHA");
    EXPECT_EQ(linha(p, 37).mid(19), "SEGUNDA LINHA");
    // An export customer has no state: no reference-price block.
    EXPECT_EQ(linhaDe(p, "Pauta Fiscal:"), 0);
}

TEST_F(NotaSaidaLintaspeTest, SuframaInForceOrExpiredAndReferencePricesAtOrBelowTheUnitPrice)
{
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    // Printed before: each case prints it again under its number 20.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    // Validity (against the issue date 16/12/2026), reference price: the SUFRAMA line, the rate on
    // the product line, the reference-price entry.
    struct Caso {
        const char *validade;
        double pauta;
        bool suframa, entrada;
    } casos[] = {
        {"16/12/2026", 9.5, true, false},   // in force on the issue date
        {"15/12/2026", 9.5, false, true},   // expired the day before
        {"15/12/2026", 8, false, false},    // price equal to the unit price
        {"15/12/2026", 7.99, false, false}, // below it
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.validade << " " << c.pauta);
        host(QStringLiteral("UPDATE NOVRA_FIN.CLIENTE SET SUFRAMA = '200100300', DATA_VALIDADE_SUFRAMA = TO_DATE('%1', 'DD/MM/YYYY')")
                 .arg(QString::fromLatin1(c.validade)));
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PRECO SET VALOR_UNITARIO = %1").arg(c.pauta));
        Capture cap;
        imprime({20});
        ASSERT_EQ(cap.paginas.size(), 1u);
        const QString &p = cap.paginas[0];
        // The order line stays whole; the registration on the line below it.
        EXPECT_EQ(linha(p, 76), QString(9, ' ') + "Pedido No. - 501");
        EXPECT_EQ(linha(p, 77), c.suframa ? QString(11, ' ') + "CADASTRO SUFRAMA Nº 200100300" : QString());
        EXPECT_EQ(em(p, 34, 156, 4), c.suframa ? "" : "12,0");
        EXPECT_EQ(linhaDe(p, "Pauta Fiscal:"), c.entrada ? 78 : 0);
        EXPECT_EQ(linhaDe(p, "Produto   Valor Pauta"), c.entrada ? 79 : 0);
    }
}

}  // namespace
