// The Brascorne and Dunkarvo outgoing-invoice forms: a job per note in the preview under the note's
// own number, written back only when printed from the preview; the row kinds of their item
// queries; rows over continuation pages with the carried totals, the page count of the pages
// printed; installments, ICMS texts, observations, classifications and the carrier's document;
// pages built from the forms' field maps.
#include "NotasFaturadasFixture.h"
#include "PaginaEsperada.h"
#include "layouts/U_ImpressaoNotaSaidaBrascorne.h"
#include "layouts/U_ImpressaoNotaSaidaDunkarvo.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"

namespace {

QString direita(const QString &t, int largura) { return QString(std::max(0, largura - int(t.size())), QLatin1Char(' ')) + t; }
QString moeda(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }
const QString kPontos(43, QLatin1Char('.'));

class NotaSaidaBrascorneTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_brascorne'",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_PRODUTO = 1234, DESCRICAO = 'PICANHA BOVINA', CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1",
                 // Items billed by weight: no unit of their own.
                 "UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET UNIDADE = NULL",
                 "UPDATE NOVRA_FIN.CLIENTE SET FONE = '6333334444' WHERE CODIGO_CLIENTE = 10",
                 "UPDATE NOVRA_VEN.PARAMETROS SET SERIE = 'U', CONTROLA_NUMERACAO_NOTA = 1, UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-77'",
                 // The ICMS rule of the customer's region with its operation.
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 1)",
                 "UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 1, CODIGO_NATUREZA_OPERACAO = 5101 WHERE ID_ITEM_GRUPO_ICMS = 31",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, TIPO_NATUREZA) VALUES (5101, 'VENDA DE PRODUCAO', 'S')",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_NATUREZA_OPERACAO = 5101",
                 // Order 501 is the first of the load list.
                 "UPDATE NOVRA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = SEQUENCIAL_PEDIDO - 500, CODIGO_REPRESENTANTE = 7",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FONE) VALUES (70, 'Joao', '6332221111')",
                 "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, NOME_FANTASIA) VALUES (7, 'Joao', 70, 'JOAO VENDAS')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, CIDADE, UF, INSCRICAO_ESTADUAL) "
                 "VALUES (1, 'TRANSPORTES RAPIDOS LTDA', '11222333000181', 'J', 'Rod. BR-153 km 10', 'Gurupi', 'TO', '0')",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 1",
                 "INSERT INTO NOVRA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (3, 'LPT1')",
             })
            host(QString::fromUtf8(sql));
    }

    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
    static QString em(const QString &pagina, int l, int coluna, int n) { return linha(pagina, l).mid(coluna - 1, n); }
    QString pagina(int i) const { return semHora(F_Nota_Faturada->RDprint->PageText(i)); }
    int paginas() const { return F_Nota_Faturada->RDprint->PageCount(); }

    // The printer set-up confirmed, then the preview printed or closed, for each note of the run.
    void preview(bool imprime, int notas = 1)
    {
        for (int i = 0; i < notas; ++i) {
            setup(true);
            if (imprime)
                modal->expect([](TForm *f) {
                    qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
                    return mrCancel;
                });
            else
                modal->expectClose(mrCancel);
        }
    }
    void exporta(void (*exportacao)(void *), std::initializer_list<int> chaves)
    {
        if (!F_Nota_Faturada)
            abreNotas();
        LimpaClausulaIn(0);
        for (int c : chaves)
            InsereClausulaIn(0, c);
        exportacao(&F_Nota_Faturada);
    }
    void brascorne(std::initializer_list<int> chaves, bool imprime = false)
    {
        preview(imprime, int(chaves.size()));
        exporta(ex_impressao_nota_saida_brascorne, chaves);
    }
    // `mais` items of 12,5 kg at 8,00 (100,00) added to a note.
    void itens(int seq, int mais)
    {
        for (int i = 0; i < mais; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, %2, 1, 2, 12.5, 8, 100)")
                     .arg(proximoItem++)
                     .arg(seq));
    }
    int proximoItem = 9001;
    QString escrita(int seq)
    {
        return hostScalar(QStringLiteral("SELECT N.SITUACAO || '/' || N.NOTA_SAIDA || '/' || NVL(N.SERIE, '-') || '/' || "
                                         "DECODE(P.DATA_IMPRESSAO_NOTA, NULL, 'N', 'S') FROM NOVRA_MAT.NOTA_SAIDA N "
                                         "JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = %1")
                              .arg(seq))
            .toString();
    }

    // Header A of note 20 (order 501): the time and the seal line on the first page only.
    static void cabecalho(PaginaEsperada &p, bool primeira)
    {
        p.campo(6, 52, "XX")
            .campo(6, 70, "000020")                    // the note's own number, expanded
            .campo(11, 2, "VENDA DE PRODUCAO")         // first 40, comp17
            .campo(11, 28, "5.101")                    // first character, ".", characters 2-16, comp20
            .campo(14, 2, "10 - Açougue Teste")        // first 94, comp17
            .campo(14, 53, "12.345.678/0001-95")       // "J": 2.3.3/4-2
            .campo(14, 73, "16/12/2026")
            .campo(16, 2, "Rua A, 10")                 // first 77, comp17
            .campo(16, 49, "Centro")                   // first 23, comp17
            .campo(16, 62, "77800000")
            .campo(16, 73, "16/12/2026")
            .campo(18, 2, "Araguaína")
            .campo(18, 38, "6333334444")               // comp17
            .campo(18, 49, "TO")
            .campo(18, 53, "290000000");               // not "E": the registration
        if (primeira)
            p.campo(18, 74, "HH:MM:SS")                 // server time, first page only
                .campo(19, 14, "ESTA NF ACOMPANHA SELO FISCAL N. SF-77");  // utiliza_selo_fiscal 1
    }
    // Product row C of one item: 1234, 12,5 kg, 2 at 8,00, 100,00, ICMS 12 (comp12), each field
    // in the order printed, later ones over earlier ones.
    static void produto(PaginaEsperada &p, int l)
    {
        p.campo(l, 2, " 1234")                          // "#####" right 5
            .campo(l, 8, "PICANHA BOVINA - 002")        // unit "KG": first 20, " - ", quantity "00#.###"
            .campo(l, 31, "5101")                       // the rule's operation, first 25
            .campo(l, 36, "A")                          // classification, first 4
            .campo(l, 40, "000")                        // CST
            .campo(l, 44, "KG")                         // unit, first 3
            .campo(l, 45, direita("12,500", 12))        // "KG": weight "##,###.000" right 12
            .campo(l, 55, direita("8,00", 9))           // right 9
            .campo(l, 65, direita("100,00", 10))        // right 10
            .campo(l, 76, "12");                        // "#0" right 2
    }
    // The foot of every page.
    static void pe(PaginaEsperada &p, const QString &total)
    {
        p.campo(69, 24, "10 - Açougue Teste")          // first 60, comp17
            .campo(69, 57, direita(total, 10))         // "#0.00" right 10
            .campo(69, 71, "000020");                  // expanded
    }
    // Footer E of note 20: ICMS base 90,00, the carrier of type "J", the volumes, salesman, order.
    static void rodape(PaginaEsperada &p, const QString &produtos)
    {
        p.campo(47, 3, direita("90,00", 10))            // BASE_ICMS
            .campo(47, 20, direita("12,00", 10))        // IMPOSTO_ICMS
            .campo(47, 70, direita(produtos, 10))       // total_produtos
            .campo(49, 3, direita("0,00", 10))          // imprime_frete_nota 0, no freight rate
            .campo(49, 36, direita("0,00", 10))
            .campo(49, 50, direita("0,00", 10))
            .campo(49, 70, direita("100,00", 10))       // valor_total
            .campo(52, 2, "TRANSPORTES RAPIDOS LTDA")
            .campo(52, 50, "1")                         // tipo_frete of a "C" note
            .campo(52, 53, "ABC1234")                   // comp12
            .campo(52, 65, "11.222.333/0001-81")        // FormataCNPJ of a "J" carrier
            .campo(54, 2, "Rod. BR-153 km 10")
            .campo(54, 44, "Gurupi")
            .campo(54, 63, "TO")                        // registration "0": not printed
            .campo(56, 6, "2")
            .campo(56, 19, "CAIXA")
            .campo(56, 70, direita("12,50", 10))        // peso_liquido "###.00"; no gross weight but for "E"
            .campo(57, 13, "Vendedor: JOAO VENDAS6332221111")  // comp17
            .campo(58, 7, "501")                        // Numero_Pedido, comp17
            .campo(58, 28, "7")                         // codigo_representante, comp17
            .campo(58, 35, "Seq.001");                  // ORDEM_CARREGAMENTO "000"
    }
};

TEST_F(NotaSaidaBrascorneTest, ANoteInThePreviewIsWrittenBackOnlyWhenPrintedAndOnlyOnce)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_brascorne"), reinterpret_cast<void *>(&ex_impressao_nota_saida_brascorne));
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET BASE_ICMS = 90 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    abreNotas();
    F_Nota_Faturada->RDprint->OpcoesPreview.Preview = false;
    F_Nota_Faturada->RDprint->UsaGerenciadorImpr = false;
    Capture cap;
    brascorne({5010}, false);
    // The preview closed without printing: nothing sent, nothing written.
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(escrita(5010), "G/20/1/N");
    EXPECT_TRUE(F_Nota_Faturada->RDprint->OpcoesPreview.Preview);
    EXPECT_TRUE(F_Nota_Faturada->RDprint->UsaGerenciadorImpr) << "through the print queue; the port is only checked";
    EXPECT_EQ(F_Nota_Faturada->RDprint->PortaComunicacao, "LPT1");
    EXPECT_EQ(F_Nota_Faturada->RDprint->TamanhoQteLinhas, 72);
    EXPECT_EQ(F_Nota_Faturada->RDprint->TamanhoQteColunas, 83);
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 20);

    // The page from the field map: header, installments three to a line, the product row, the
    // seal of the first order of the load list, the observation (products 100,00 differ from the
    // ICMS base 90,00), the classification, footer and foot.
    ASSERT_EQ(paginas(), 1);
    PaginaEsperada p(72, 83);
    cabecalho(p, true);
    p.campo(21, 8, "30/12/2026").campo(21, 19, direita("60,00", 10))   // first installment
        .campo(21, 34, "13/01/2027").campo(21, 45, direita("40,00", 10));  // second
    produto(p, 25);
    p.campo(26, 8, "NUMERO DO LACRE..........:  L-77");               // kind 3, first 40, comp12
    rodape(p, "100,00");
    p.campo(60, 2, "ICMS CONFORME DECRETO 1.234/2026")                 // the line after the ICMS texts, comp17
        .campo(61, 2, "A-02013000");                                  // classification code "-" NCM, comp17
    pe(p, "100,00");
    EXPECT_EQ(pagina(1), p.texto());

    // Printed from the preview: the company numbers its notes, so its series 'U'.
    brascorne({5010}, true);
    ASSERT_EQ(cap.dados.size(), 1u);
    EXPECT_EQ(semHora(cap.paginas.at(0)), p.texto());
    EXPECT_EQ(escrita(5010), "I/20/U/S");
    EXPECT_FALSE(F_Nota_Faturada->Q_Imprime_Nota->database()->InTransaction());

    // Printed again: nothing written (the order's date and the series stay as they are).
    host("UPDATE NOVRA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL");
    host("UPDATE NOVRA_VEN.PARAMETROS SET SERIE = 'X' WHERE CODIGO_EMPRESA = 1");
    brascorne({5010}, true);
    EXPECT_EQ(cap.dados.size(), 2u);
    EXPECT_EQ(escrita(5010), "I/20/U/N");

    // A company that does not number its notes writes series "1".
    host("UPDATE NOVRA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
    brascorne({5020}, true);
    EXPECT_EQ(escrita(5020), "I/10/1/S");
}

TEST_F(NotaSaidaBrascorneTest, EachNoteIsAJobOfItsOwnUnderItsStoredNumberWhateverTheStartNumber)
{
    abreNotas();
    F_Nota_Faturada->controla_formulario = 5;
    F_Nota_Faturada->numero_nota_inicial = 100;
    Capture cap;
    brascorne({5010, 5020, 5030}, true);
    ASSERT_EQ(cap.dados.size(), 3u);
    // In note-number order, each its own number.
    EXPECT_EQ(em(semHora(cap.paginas[0]), 6, 70, 6), "000010");
    EXPECT_EQ(em(semHora(cap.paginas[1]), 6, 70, 6), "000020");
    EXPECT_EQ(em(semHora(cap.paginas[2]), 6, 70, 6), "000030");
    EXPECT_EQ(escrita(5020), "I/10/U/S");
    EXPECT_EQ(escrita(5030), "I/30/U/S");
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 30);
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1499);
    // The seal row prints only on the note of the load list's first order (order 501, note 20).
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(cap.paginas[i].contains("NUMERO DO LACRE"), i == 1) << i;
}

TEST_F(NotaSaidaBrascorneTest, RowsOverPagesOfElevenWithTheCarriedTotals)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    struct Caso {
        int linhas, paginas;
    };
    // 11 rows: one page; 12: two; 22 (an exact multiple): two, the last page never empty.
    const Caso casos[] = {{11, 1}, {12, 2}, {22, 2}};
    int feitas = 1;
    abreNotas();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        itens(5020, c.linhas - feitas);
        feitas = c.linhas;
        brascorne({5020});
        ASSERT_EQ(paginas(), c.paginas);
        const QString p1 = pagina(1);
        EXPECT_EQ(em(p1, 35, 2, 5), " 1234") << "the eleventh row";
        if (c.paginas == 1) {
            EXPECT_EQ(linha(p1, 36), "");
            EXPECT_EQ(linha(p1, 65), "") << "no page label on one page";
            EXPECT_EQ(linha(p1, 37), "") << "no authorisation text";
            continue;
        }
        // 11 rows of 100,00 carried: "##,###,##0.00" right 9, "###,###,##0.00" right 10.
        EXPECT_EQ(linha(p1, 36), QString(7, ' ') + "A TRANSPORTAR" + kPontos + "  " + direita(moeda(1100), 9));
        EXPECT_EQ(linha(p1, 37).mid(7), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        PaginaEsperada mascaras(72, 83);
        for (int col : {2, 20, 36, 50, 67})
            mascaras.campo(47, col, QString(10, '*')).campo(49, col, QString(10, '*'));
        mascaras.campo(52, 2, QString(20, '*')).campo(52, 53, QString(10, '*')).campo(52, 63, "**").campo(52, 67, QString(10, '*'));
        mascaras.campo(56, 2, "**");
        for (int col : {15, 33, 44, 57, 71})
            mascaras.campo(56, col, QString(10, '*'));
        for (int l : {47, 49, 52, 56})
            EXPECT_EQ(linha(p1, l), linha(mascaras.texto(), l)) << l;
        EXPECT_EQ(linha(p1, 65).mid(12), "Folha 01 / 02 - Continua...");
        EXPECT_EQ(linha(p1, 69).mid(70), "000010");
        EXPECT_EQ(em(p1, 18, 74, 8), "HH:MM:SS");
        const QString p2 = pagina(2);
        EXPECT_EQ(em(p2, 18, 74, 8), "") << "the time on the first page only";
        EXPECT_EQ(linha(p2, 19), "") << "the seal text on the first page only";
        EXPECT_EQ(em(p2, 6, 70, 6), "000010");
        EXPECT_EQ(linha(p2, 25), QString(7, ' ') + "DE TRANSPORTE" + kPontos + " " + direita(moeda(1100), 10));
        const int ultima = 25 + (c.linhas - 11);
        EXPECT_EQ(em(p2, ultima, 2, 5), " 1234") << "the last row";
        EXPECT_FALSE(p2.contains("A TRANSPORTAR")) << "no carry after the last row";
        EXPECT_EQ(linha(p2, 37).mid(7), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        EXPECT_EQ(linha(p2, 65).mid(12), "Folha 02 / 02");
        EXPECT_EQ(em(p2, 47, 70, 10), direita(moeda(100), 10)) << "total_produtos of the note as stored";
        // The classification a line further on a note of several pages.
        EXPECT_EQ(linha(p2, 60), "");
        EXPECT_EQ(linha(p2, 61).mid(1), "A-02013000");
    }
}

TEST_F(NotaSaidaBrascorneTest, ANoteWithoutRowsHasNoPageLabelNoCarryAndNoAuthorisation)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    Capture cap;
    brascorne({5020}, true);
    ASSERT_EQ(paginas(), 1);
    const QString p = pagina(1);
    for (int l = 25; l <= 37; ++l)
        EXPECT_EQ(linha(p, l), "") << l;
    EXPECT_EQ(linha(p, 65), "");
    EXPECT_EQ(em(p, 47, 3, 10), direita("100,00", 10)) << "the footer as usual";
    EXPECT_EQ(escrita(5020), "I/10/U/S");
}

TEST_F(NotaSaidaBrascorneTest, SevenInstallmentsOnThreeLines)
{
    for (int i = 1; i <= 7; ++i) {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                            "VALUES (%1, '10-%2', TO_DATE('%2/01/2027', 'DD/MM/YYYY'), %3, 1)")
                 .arg(910 + i)
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(1000 * i + 0.5));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, 5020, 502)")
                 .arg(910 + i));
    }
    brascorne({5020});
    const QString p = pagina(1);
    PaginaEsperada e(72, 83);
    // The first slot of a further line takes "###,##0.00", which prints these amounts as
    // "###,###,##0.00" does.
    auto valor = [](int i) { return direita(moeda(1000 * i + 0.5), 10); };
    const int data[3] = {8, 34, 60}, montante[3] = {19, 45, 71};
    for (int i = 1; i <= 7; ++i) {
        const int slot = (i - 1) % 3, l = 21 + (i - 1) / 3;
        e.campo(l, data[slot], QStringLiteral("%1/01/2027").arg(i, 2, 10, QLatin1Char('0')))
            .campo(l, montante[slot], valor(i));
    }
    const QString esperado = e.texto();
    for (int l = 21; l <= 23; ++l)
        EXPECT_EQ(linha(p, l), linha(esperado, l)) << l;
}

TEST_F(NotaSaidaBrascorneTest, AnExportCustomerSufframaAndTheCarrierWithoutDigits)
{
    // An export customer ("E"): the fixed document, "ISENTO", the gross weight.
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 10");
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'Exterior', 1)");
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET CGC = 'NAO INFORMADO', INSCRICAO_ESTADUAL = NULL");
    brascorne({5020});
    QString p = pagina(1);
    EXPECT_EQ(em(p, 14, 53, 18), "00.000.000/0000-00");
    EXPECT_EQ(em(p, 18, 53, 6), "ISENTO");
    EXPECT_EQ(em(p, 56, 56, 10), direita("13,00", 10));
    EXPECT_EQ(em(p, 25, 76, 2), "12") << "no SUFRAMA: the rate";
    // A carrier of type "J" without a digit: the text as stored, no failure.
    EXPECT_EQ(linha(p, 52).mid(64), "NAO INFORMADO");
    EXPECT_EQ(linha(p, 54).size(), 64) << "no registration";

    // "F" without a document at all; SUFRAMA in force: no rate on the product row, the discount
    // and the code among the text rows.
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'TO', SUFRAMA = '200100300', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2026', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 10");
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (1, 5020, 'SF', 7, 7)");
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET CGC = NULL, TIPO_PESSOA = 'F'");
    brascorne({5020});
    p = pagina(1);
    EXPECT_EQ(em(p, 25, 76, 2), "") << "SUFRAMA in force";
    EXPECT_EQ(em(p, 25, 65, 10), direita("100,00", 10));
    EXPECT_EQ(linha(p, 26), "") << "the seal of a later order of the load list counts, unprinted";
    EXPECT_EQ(linhaDe(p, "Desconto de 7.00% (Art. 84 do anexo I do RICMS)"), 27);
    EXPECT_EQ(em(p, 27, 65, 10), direita("7,00", 10)) << "DESCONTO_SUFRAMA";
    EXPECT_EQ(linhaDe(p, "Cod. Suframa: 200100300"), 28);
    EXPECT_EQ(linha(p, 52).size(), 59) << "no carrier document";
}

}  // namespace

namespace {

TEST_F(NotaSaidaBrascorneTest, EveryRowKindInItsPlaceOverTwoPages)
{
    // Note 20 (order 501, the load list's first): one product, two discounts (the special one is
    // left out), the seal, the body observation in three pieces, the delivery place, SUFRAMA.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (1, 5010, 'PR', 5, 5)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (2, 5010, 'CO', 2, 2)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (3, 5010, 'ES', 1, 1)",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (4, 5010, 'SF', 7, 7)",
             "INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF) "
             "VALUES (1, 10, 'FILIAL NORTE', 'Rua B', '200', 'Industrial', 'Palmas', '77000000', 'TO')",
             "UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 501",
             "UPDATE NOVRA_VEN.PARAMETROS SET OBSERVACAO_LOCAL_ENTREGA = 'ENTREGAR NO LOCAL INDICADO PELO CLIENTE' WHERE CODIGO_EMPRESA = 1",
             "UPDATE NOVRA_FIN.CLIENTE SET SUFRAMA = '200100300', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2026', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 10",
             "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1",
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET BASE_ICMS = 90 WHERE SEQUENCIAL_NOTA_SAIDA = 5010",
         })
        host(QString::fromUtf8(sql));
    const QString a(130, 'A'), b(130, 'B'), c(40, 'C');
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 5010").arg(a + b + c));
    Capture cap;
    brascorne({5010}, true);
    ASSERT_EQ(cap.dados.size(), 1u);
    ASSERT_EQ(cap.paginas.size(), 2u) << "twelve rows";

    // Page 1: eleven rows, the carried total of the product and the two discounts.
    // Wider than the 83 columns: a condensed text holds more characters in them.
    PaginaEsperada p1(72, 140);
    cabecalho(p1, true);
    p1.campo(21, 8, "30/12/2026").campo(21, 19, direita("60,00", 10)).campo(21, 34, "13/01/2027").campo(21, 45, direita("40,00", 10));
    produto(p1, 25);
    p1.campo(25, 76, "  ")                                             // SUFRAMA in force: no rate
        .campo(26, 8, "DESCONTO PROMOCIONAL.....:  5.00%").campo(26, 65, direita("5,00", 10))   // kind 2 "PR"
        .campo(27, 8, "DESCONTO CONCEDIDO.......:  2.00%").campo(27, 65, direita("2,00", 10))   // kind 2 "CO"
        .campo(28, 8, "NUMERO DO LACRE..........:  L-77")                                      // kind 3
        .campo(29, 2, a).campo(30, 2, b).campo(31, 2, c)                                        // kinds 4-6, comp17
        .campo(32, 2, "ENTREGAR NO LOCAL INDICADO PELO CLIENTE")                                 // kind 7
        .campo(33, 2, "Local de Entrega: FILIAL NORTE Endereco: Rua B 200")                      // kind 8
        .campo(34, 2, "Bairro: Industrial Cidade: Palmas Cep: 77000000 UF: TO")                  // kind 9
        .campo(35, 2, "Desconto de 7.00% (Art. 84 do anexo I do RICMS)").campo(35, 65, direita("7,00", 10))  // kind 10
        // The eleventh row of a note of more rows: 100,00 + 5,00 + 2,00 carried.
        .campo(36, 8, "A TRANSPORTAR" + kPontos).campo(36, 66, direita("107,00", 9))
        .campo(37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");            // D, comp12
    for (int l : {47, 49})
        for (int col : {2, 20, 36, 50, 67})
            p1.campo(l, col, QString(10, '*'));
    p1.campo(52, 2, QString(20, '*')).campo(52, 53, QString(10, '*')).campo(52, 63, "**").campo(52, 67, QString(10, '*'));
    p1.campo(54, 2, QString(20, '*')).campo(54, 44, QString(20, '*')).campo(54, 63, "**").campo(54, 67, QString(10, '*'));
    p1.campo(56, 2, "**");
    for (int col : {15, 33, 44, 57, 71})
        p1.campo(56, col, QString(10, '*'));
    p1.campo(65, 13, "Folha 01 / 02 - Continua...");
    pe(p1, "100,00");
    EXPECT_EQ(semHora(cap.paginas[0]).toStdString(), p1.texto().toStdString());

    // Page 2: the header without time and seal line, the total brought forward, the last row,
    // the authorisation text, footer, observation, classification one line further, page label.
    PaginaEsperada p2(72, 140);
    cabecalho(p2, false);
    p2.campo(25, 8, "DE TRANSPORTE" + kPontos).campo(25, 65, direita("107,00", 10))
        .campo(26, 2, "Cod. Suframa: 200100300")                      // kind 11
        .campo(37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");  // plain
    rodape(p2, "100,00");
    p2.campo(60, 2, "ICMS CONFORME DECRETO 1.234/2026")
        .campo(62, 2, "A-02013000")
        .campo(65, 13, "Folha 02 / 02");
    pe(p2, "100,00");
    EXPECT_EQ(semHora(cap.paginas[1]).toStdString(), p2.texto().toStdString());
}

TEST_F(NotaSaidaBrascorneTest, TheReducedBaseRatesAndThePublicBodySale)
{
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10, ALIQUOTA = 12 WHERE ID_ITEM_GRUPO_ICMS = 31");
    // Taxation rows of note 10: (7, 50) twice, (7, 30), (12, 100), (18, 20), one without text.
    const struct {
        int id;
        double aliquota, base;
        const char *obs;
    } linhas[] = {{11, 7, 50, "RED"}, {12, 7, 50, "RED"}, {13, 7, 30, "RED"}, {14, 12, 100, "RED"}, {15, 18, 20, "RED"}, {16, 25, 999, " "}};
    for (const auto &l : linhas)
        host(QStringLiteral("INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, "
                            "TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, 5020, 5101, 1, 1, %2, %3, 0, '%4')")
                 .arg(l.id)
                 .arg(l.base)
                 .arg(l.aliquota)
                 .arg(QString::fromLatin1(l.obs)));
    brascorne({5020});
    PaginaEsperada e(72, 83);
    // The distinct pairs summed per rate; the later rates over each other at 27 and 40 (comp17).
    e.campo(59, 2, "Base C.Reduz.7%.R$").campo(59, 15, direita("80,00", 10))
        .campo(59, 27, "Base C.Reduz.12%.R$").campo(59, 40, direita("100,00", 10))
        .campo(59, 27, "Base C.Reduz.18%.R$").campo(59, 40, direita("20,00", 10));
    EXPECT_EQ(linha(pagina(1), 59), linha(e.texto(), 59));

    // A sale to a public body: the ICMS given off instead, two items of 100,00 with the base
    // reduced by 10 % at 12 %.
    itens(5020, 1);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    brascorne({5020});
    const double porItem = std::round((100 - std::round(100 * 10 / 100.0 * 100) / 100) * 12 / 100 * 100) / 100;
    EXPECT_EQ(linha(pagina(1), 59), " Valor do ICMS descontado R$ " + moeda(2 * porItem));
    // A rule without a rate gives nothing off: no line.
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = 0 WHERE ID_ITEM_GRUPO_ICMS = 31");
    brascorne({5020});
    EXPECT_EQ(linha(pagina(1), 59), "");
}

TEST_F(NotaSaidaBrascorneTest, EightOfNineClassificationsFourToALine)
{
    for (int i = 2; i <= 9; ++i) {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO) VALUES (%1, '0201300%1', '%2')")
                 .arg(i)
                 .arg(QChar('A' + i - 1)));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL, CODIGO_MATERIAL, ID_CLASSIFICACAO_FISCAL, "
                            "CODIGO_UNIDADE_MEDIDA) VALUES (%1, %2, 'CORTE %1', 1, 501, %1, 'KG')")
                 .arg(i)
                 .arg(2000 + i));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 5020, %2, 1, 1, 1, 1)")
                 .arg(9100 + i)
                 .arg(i));
    }
    brascorne({5020});
    const QString p = pagina(1);
    ASSERT_EQ(paginas(), 1) << "nine products and the seal: ten rows";
    // Products as stored equal the ICMS base: no observation, the list from line 60.
    PaginaEsperada e(72, 83);
    const char *codigos = "ABCDEFGH";
    for (int i = 0; i < 8; ++i)
        e.campo(60 + i / 4, 2 + 16 * (i % 4), QStringLiteral("%1-0201300%2").arg(QChar(codigos[i])).arg(i == 0 ? QString("0") : QString::number(i + 1)));
    e.campo(60, 2, "A-02013000");
    EXPECT_EQ(linha(p, 60), linha(e.texto(), 60));
    EXPECT_EQ(linha(p, 61), linha(e.texto(), 61));
    EXPECT_FALSE(p.contains("I-02013009"));
}

TEST_F(NotaSaidaBrascorneTest, ABillingTypeWithoutAPortStopsTheRunAfterTheNotesBefore)
{
    host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (99, 'Remessa', 1)");
    // Note 20 goes species "NS" of category 99: billing type 4, which has no port.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    Capture cap;
    preview(true);
    EXPECT_THROW(exporta(ex_impressao_nota_saida_brascorne, {5010, 5020}), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Não há cadastro de porta para impressão para o tipo de faturamento.");
    EXPECT_EQ(cap.dados.size(), 1u);
    EXPECT_EQ(escrita(5020), "I/10/U/S") << "the note before stays printed";
    EXPECT_EQ(escrita(5010), "G/20/1/N");
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
}

}  // namespace

namespace {

// The Dunkarvo form on the same fixture.
class NotaSaidaDunkarvoTest : public NotaSaidaBrascorneTest {
protected:
    void SetUp() override
    {
        NotaSaidaBrascorneTest::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_dunkarvo'");
        host("UPDATE NOVRA_FIN.CLIENTE SET NOME_FANTAZIA = 'ACOUGUE DO CENTRO' WHERE CODIGO_CLIENTE = 10");
    }
    void dunkarvo(std::initializer_list<int> chaves, bool imprime = false)
    {
        preview(imprime, int(chaves.size()));
        exporta(ex_impressao_nota_saida_dunkarvo, chaves);
    }
    // Header A of note 20 on every page, the time included.
    static void cabecalho(PaginaEsperada &p, bool primeira, bool exterior = false)
    {
        p.campo(4, 110, "XX")
            .campo(4, 155, "000020")
            .campo(11, 2, "VENDA DE PRODUCAO")
            .campo(11, 62, "5.101")
            .campo(15, 2, "10 - Açougue Teste")
            .campo(15, 110, !exterior ? "12.345.678/0001-95" : primeira ? "00.000.000/0000-0        0" : "00.000.000/0000-00")
            .campo(15, 151, "16/12/2026")
            .campo(17, 2, "Rua A, 10")
            .campo(17, 90, "Centro")
            .campo(17, 130, "77800000")
            .campo(17, 151, "16/12/2026")
            .campo(20, 2, "Araguaína")
            .campo(20, 75, "6333334444")
            .campo(20, 103, "TO")
            .campo(20, 115, exterior ? "ISENTO" : "290000000")
            .campo(20, 152, "HH:MM:SS");
    }
    // The foot of every page.
    static void pe(PaginaEsperada &p) { p.campo(90, 80, "ACOUGUE DO CENTRO").campo(90, 132, "ABC1234").campo(90, 151, "000020"); }
};

TEST_F(NotaSaidaDunkarvoTest, ANoteOnOnePageFromTheFieldMapWithTheIcmsRuleObservationAmongTheRows)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_dunkarvo"), reinterpret_cast<void *>(&ex_impressao_nota_saida_dunkarvo));
    host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'PRODUTO COM BASE REDUZIDA\r\nCONFORME DECRETO' WHERE ID_ITEM_GRUPO_ICMS = 31"));
    host("DELETE FROM NOVRA_VEN.TIPO_FATURAMENTO");  // no port lookup
    abreNotas();
    F_Nota_Faturada->RDprint->PortaComunicacao = "LPT9";
    Capture cap;
    dunkarvo({5010}, true);
    ASSERT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(F_Nota_Faturada->RDprint->PortaComunicacao, "LPT9") << "the port as the form defines it";
    EXPECT_EQ(F_Nota_Faturada->RDprint->TamanhoQteLinhas, 96);
    EXPECT_EQ(F_Nota_Faturada->RDprint->TamanhoQteColunas, 175);
    EXPECT_EQ(F_Nota_Faturada->RDprint->TamanhoQteLPP, TLpp::Oito);
    EXPECT_EQ(escrita(5010), "I/20/U/S");

    PaginaEsperada p(96, 220);
    cabecalho(p, true);
    // B: two installments a line, amount then date columns.
    p.campo(25, 52, direita("60,00", 10)).campo(25, 90, "30/12/2026").campo(25, 120, direita("40,00", 10)).campo(25, 149, "13/01/2027");
    // C from line 32, plain, in the order printed.
    p.campo(32, 1, " 1234")                                  // "#####" right 5
        .campo(32, 11, "PICANHA BOVINA")                     // first 27
        .campo(32, 87, "A")
        .campo(32, 93, "000")
        .campo(32, 100, "KG")
        .campo(32, 69, direita("12,500", 12))                // weight "##,###.000" right 12
        .campo(32, 103, direita("2,000", 12))                // quantity "##,###.000" right 12
        .campo(32, 122, direita("8,00", 9))
        .campo(32, 145, direita("100,00", 10))
        .campo(32, 160, "12")
        .campo(33, 11, "NUMERO DO LACRE..........:  L-77")   // kind 3 at 11 on the first order's note
        // Kind 12: the rule's observation without carriage returns, joined, comp20.
        .campo(34, 2, "PRODUTO COM BASE REDUZIDA CONFORME DECRETO");
    // E.
    p.campo(60, 3, direita("100,00", 10)).campo(60, 40, direita("12,00", 10)).campo(60, 145, direita("100,00", 10))
        .campo(63, 3, direita("0,00", 10)).campo(63, 40, direita("0,00", 10)).campo(63, 110, direita("0,00", 10)).campo(63, 145, direita("100,00", 10))
        .campo(67, 2, "TRANSPORTES RAPIDOS LTDA").campo(67, 89, "1").campo(67, 105, "ABC1234").campo(67, 135, "11.222.333/0001-81")
        .campo(69, 2, "Rod. BR-153 km 10").campo(69, 75, "Gurupi").campo(69, 124, "TO")
        .campo(72, 6, "2").campo(72, 30, "CAIXA").campo(72, 150, direita("12,50", 10))
        .campo(77, 2, "A-02013000");                         // the list from 77 on one page
    pe(p);
    EXPECT_EQ(semHora(cap.paginas[0]).toStdString(), p.texto().toStdString());
}

TEST_F(NotaSaidaDunkarvoTest, TwentyRowsAPageAndTheFixedDocumentOfAnExportCustomer)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 10");
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'Exterior', 1)");
    struct Caso {
        int linhas, paginas;
    };
    const Caso casos[] = {{20, 1}, {21, 2}, {40, 2}};
    int feitas = 1;
    abreNotas();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        itens(5010, c.linhas - feitas);
        feitas = c.linhas;
        dunkarvo({5010});
        ASSERT_EQ(paginas(), c.paginas);
        const QString p1 = pagina(1);
        EXPECT_EQ(em(p1, 51, 1, 5), " 1234") << "the twentieth row";
        EXPECT_EQ(em(p1, 15, 110, 26), "00.000.000/0000-0        0");
        EXPECT_EQ(em(p1, 20, 115, 6), "ISENTO");
        if (c.paginas == 1) {
            EXPECT_EQ(linha(p1, 52), "");
            EXPECT_EQ(linha(p1, 89), "");
            EXPECT_EQ(em(p1, 72, 90, 10), direita("13,00", 10)) << "gross weight of an export customer";
            continue;
        }
        const QString total = moeda(20 * 100);
        EXPECT_EQ(linha(p1, 52), QString(7, ' ') + "A TRANSPORTAR" + kPontos + "  " + direita(total, 9));
        EXPECT_EQ(em(p1, 60, 3, 10), QString(10, '*'));
        EXPECT_EQ(linha(p1, 89).mid(152), "01 / 02");
        EXPECT_EQ(linha(p1, 90).mid(150), "000020");
        const QString p2 = pagina(2);
        EXPECT_EQ(em(p2, 15, 110, 18), "00.000.000/0000-00");
        EXPECT_EQ(linha(p2, 15).size(), 109 + 18 + 23 + 10) << "the continuation text, the date";
        EXPECT_EQ(em(p2, 20, 152, 8), "HH:MM:SS") << "the time on every page";
        EXPECT_EQ(linha(p2, 32), QString(7, ' ') + "DE TRANSPORTE" + kPontos + " " + direita(total, 10));
        EXPECT_EQ(em(p2, 32 + (c.linhas - 20), 1, 5), " 1234") << "the last row";
        EXPECT_FALSE(p2.contains("A TRANSPORTAR"));
        EXPECT_EQ(linha(p2, 89).mid(152), "02 / 02");
        EXPECT_EQ(linha(p2, 77), "") << "the list one line further";
        EXPECT_EQ(linha(p2, 78).mid(1), "A-02013000");
    }
}

TEST_F(NotaSaidaDunkarvoTest, FiveInstallmentsOnThreeLinesAndTheParametersReReadOnlyForSeveralPages)
{
    for (int i = 1; i <= 5; ++i) {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                            "VALUES (%1, '10-%2', TO_DATE('%2/02/2027', 'DD/MM/YYYY'), %3, 1)")
                 .arg(920 + i)
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(10 * i));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, 5020, 502)")
                 .arg(920 + i));
    }
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 50");
    abreNotas();
    // Changed after the form read its parameters: a note of one page prints as they were read.
    host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    dunkarvo({5020});
    QString p = pagina(1);
    PaginaEsperada e(96, 175);
    const int valor[2] = {52, 120}, data[2] = {90, 149};
    for (int i = 1; i <= 5; ++i) {
        const int slot = (i - 1) % 2, l = 25 + (i - 1) / 2;
        e.campo(l, valor[slot], direita(moeda(10 * i), 10)).campo(l, data[slot], QStringLiteral("%1/02/2027").arg(i, 2, 10, QLatin1Char('0')));
    }
    for (int l = 25; l <= 27; ++l)
        EXPECT_EQ(linha(p, l), linha(e.texto(), l)) << l;
    EXPECT_EQ(em(p, 63, 3, 10), direita("0,00", 10)) << "the parameters as the form read them";
    // A note of several pages reads them again for the session's company before the freight.
    itens(5020, 20);
    dunkarvo({5020});
    ASSERT_EQ(paginas(), 2);
    EXPECT_EQ(em(pagina(2), 63, 3, 10), direita("50,00", 10));
}

}  // namespace

namespace {

// Two notes of two pages in one run: each its own job, each numbering its pages from 01.
TEST_F(NotaSaidaBrascorneTest, EachNoteOfARunNumbersItsPagesFromOne)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    itens(5010, 11);
    itens(5020, 11);
    Capture cap;
    brascorne({5010, 5020}, true);
    ASSERT_EQ(cap.dados.size(), 2u);
    ASSERT_EQ(cap.paginas.size(), 4u);
    for (int nota = 0; nota < 2; ++nota) {
        SCOPED_TRACE(nota);
        EXPECT_EQ(linha(cap.paginas[size_t(2 * nota)], 65).mid(12), "Folha 01 / 02 - Continua...");
        EXPECT_EQ(linha(cap.paginas[size_t(2 * nota + 1)], 65).mid(12), "Folha 02 / 02");
    }
    EXPECT_EQ(em(cap.paginas[0], 6, 70, 6), "000010");
    EXPECT_EQ(em(cap.paginas[3], 6, 70, 6), "000020");
}

}  // namespace
