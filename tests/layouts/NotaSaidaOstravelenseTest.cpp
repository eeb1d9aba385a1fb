// The Ostravelense outgoing-invoice form: the word wrap of its observations, the run behind the
// print dialog (numbers under the lock or from the start number, write-back after the job), the
// page built from the form's field map, the observation line by the row count, the refusal of a
// note whose rows reach the observations, the packing rule and the closing blocks.
#include "NotasFaturadasFixture.h"
#include "PaginaEsperada.h"
#include "layouts/NotaSaidaTexto.h"
#include "layouts/U_ImpressaoNotaSaidaOstravelense.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"

#include <functional>

namespace {

QString direita(const QString &t, int largura) { return QString(std::max(0, largura - int(t.size())), QLatin1Char(' ')) + t; }

TEST(QuebraTextoTest, LinesOfAtMostTheWidthBrokenOnlyAtBlanksAndTabsOutsideQuotes)
{
    const QString x61(61, 'x'), x70(70, 'y');
    // Without the quote rule the passage would break at its first blank, still inside column 61.
    struct Caso {
        const char *nome;
        QString texto;
        QStringList linhas;
    };
    const QString a30(30, 'a'), b30(30, 'b'), b31(31, 'b');
    const Caso casos[] = {
        {"empty", QString(), {}},
        {"exactly 61 in one word", x61, {x61}},
        // 30 + blank + 30 = 61: one line; 30 + blank + 31 = 62: broken at the blank.
        {"61 with a blank", a30 + ' ' + b30, {a30 + ' ' + b30}},
        {"62 with a blank", a30 + ' ' + b31, {a30 + ' ', b31}},
        // The blank that breaks a line ends it and is not counted in it.
        {"61 and a blank", x61 + " fim", {x61 + ' ', "fim"}},
        {"a word of 70 stays whole", "inicio " + x70 + " fim", {"inicio ", x70 + ' ', "fim"}},
        // The quoted passage would cross column 61 at its blanks: it goes whole to the next line.
        {"double quotes over the edge", QString(50, 'c') + " \"nao quebre aqui\" depois",
         {QString(50, 'c') + ' ', "\"nao quebre aqui\" depois"}},
        {"single quotes over the edge", QString(55, 'd') + " 'um dois tres' fim", {QString(55, 'd') + ' ', "'um dois tres' fim"}},
        // A tab is a break point like a blank and counts as one character.
        {"tabs", a30 + '\t' + b30 + '\t' + "zz", {a30 + '\t' + b30 + '\t', "zz"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(layout::QuebraTexto(c.texto, 61), c.linhas);
    }
}

class NotaSaidaOstravelenseTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_ostravelense', CALCULO_FATURAMENTO = 'METODO_J'",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_PRODUTO = 1234, DESCRICAO = 'PICANHA BOVINA' WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (10, 'ACOUGUE TESTE DO CENTRO', 10)",
                 // A registration of São Paulo, which the database prints as ###.###.###.###.
                 "UPDATE NOVRA_FIN.CLIENTE SET FONE = '1133334444', UF = 'SP', INSCRICAO_ESTADUAL = '110042490114' WHERE CODIGO_CLIENTE = 10",
                 "UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-77'",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 41 WHERE CODIGO_EMPRESA = 1",
             })
            host(QString::fromUtf8(sql));
    }

    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }

    // The host's call of the export with these notes under key 0, the print dialog answered.
    void exporta(std::initializer_list<int> chaves, TModalResult resposta = mrOk)
    {
        if (!F_Nota_Faturada)
            abreNotas();
        LimpaClausulaIn(0);
        for (int c : chaves)
            InsereClausulaIn(0, c);
        modal->expectClose(resposta);
        ex_impressao_nota_saida_ostravelense(&F_Nota_Faturada);
    }
    // Items of product 1 added to a note up to `total` items.
    // `mais` items of product 1 added to a note.
    void itens(int seq, int mais)
    {
        for (int i = 0; i < mais; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, %2, 1, 2, 12.5, 8, 100, 'KG')")
                     .arg(proximoItem++)
                     .arg(seq));
    }
    int proximoItem = 9001;
    void gerada(int seq, int numero) { host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(numero).arg(seq)); }
    int sequencia() { return hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(); }

    // The page of a fixture note of company 1 (one item: 2 of 12,5 kg at 8,00, ICMS 100,00 at
    // 12 %), field by field from the form's map.
    static PaginaEsperada paginaFixture(const QString &numero, const QString &pedido)
    {
        PaginaEsperada p(66, 166);
        p.campo(2, 61, "XX")                                   // A: fixed mark
            .campo(2, 88, numero)                              // A: numero_nota_inicial "000000", plain
            .campo(7, 2, "VENDA DE PRODUCAO DO ESTABEL")       // A: DESCRICAO_NATUREZA_OPERACAO, first 28
            .campo(7, 31, "5101")                              // A: CODIGO_NATUREZA_OPERACAO unchanged
            .campo(10, 2, "ACOUGUE TESTE DO CENTRO")           // A: NOME_ENTIDADE_CLIENTE
            .campo(10, 62, "12.345.678/0001-95")               // A: "J": 1-2 . 3-5 . 6-8 / 9-12 - 13-14
            .campo(10, 86, "16/12/2026")                       // A: DATA_EMISSAO
            .campo(12, 2, "Rua A, 10")                         // A: ENDERECO_CLIENTE
            .campo(12, 53, "Centro")                           // A: BAIRRO_CLIENTE
            .campo(12, 73, "77800000")                         // A: CEP_CLIENTE
            .campo(12, 86, "16/12/2026")                       // A: DATA_SAIDA
            .campo(14, 2, "Araguaína")                         // A: CIDADE_CLIENTE
            .campo(14, 37, "1133334444")                       // A: FONE_CLIENTE
            .campo(14, 57, "SP")                               // A: UF_CLIENTE
            .campo(14, 62, "110.042.490.114")                  // A: novra.formata_rg_inscricao (SP, 12 digits)
            .campo(15, 10, "ESTA NF ACOMPANHA SELO FISCAL N. SF-77")  // A: utiliza_selo_fiscal 1
            // B: the item line at 23.
            .campo(23, 1, " 1234")                             // "#####" RetRec 5
            .campo(23, 7, "PICANHA BOVINA")                    // first 40
            .campo(23, 51, "000")                              // CODIGO_SITUACAO_TRIBUTARIA
            .campo(23, 55, "KG")                               // first 3
            .campo(23, 57, "    002")                          // "00#.###" RetRec 7
            .campo(23, 65, direita("12,50", 6))                // "#####.00" RetRec 6
            .campo(23, 72, direita("8,00", 8))                 // "###,##0.00" RetRec 8
            .campo(23, 83, direita("100,00", 10))              // 12,5 x 8,00 "###,###,##0.00" RetRec 10
            .campo(23, 94, "12")                               // "#0"
            // One row: the observations from line 34, at column 11.
            .campo(34, 11, "ICMS CONFORME DECRETO 1.234/2026")
            // C: totals, not aligned.
            .campo(40, 14, "100,00")                           // BASE_ICMS
            .campo(40, 30, "12,00")                            // IMPOSTO_ICMS
            .campo(40, 55, "0,00")
            .campo(40, 70, "0,00")
            .campo(40, 82, "100,00")                           // total_produtos
            .campo(42, 14, "0,00")                             // imprime_frete_nota 0 and no freight rate
            .campo(42, 30, "0,00")
            .campo(42, 55, "0,00")                             // despesas_acessorias
            .campo(42, 70, "0,00")                             // VALOR_TOTAL_IPI
            .campo(42, 82, "100,00")                           // valor_total
            .campo(45, 2, "O PROPRIO")                         // no carrier
            .campo(45, 57, "1")                                // tipo_frete of a "C" note
            .campo(45, 59, "ABC1234")                          // the load list's plate
            .campo(49, 10, "2")                                // quantidade_volumes
            .campo(49, 20, "DIVERSOS")                         // the last row's quantity 2 > 1
            .campo(49, 67, "13,000")                           // peso_bruto "###.000"
            .campo(49, 84, "12,500")                           // Q_PesoNota "###.000"
            .campo(51, 20, "Pedido No. - " + pedido)
            // percentual_base 0: the ICMS summary heading (rows follow per note).
            .campo(52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq")
            .campo(61, 86, numero)                             // C: numero_nota_inicial "000000"
            .campo(63, 20, "10 - Açougue Teste")               // C: NOME_CLIENTE
            .campo(63, 75, "R$ 100,00");                       // C: valor_total
        return p;
    }
};

TEST_F(NotaSaidaOstravelenseTest, TwoNotesInOneJobNumberedUnderTheLockAndWrittenBackAfterTheJob)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_ostravelense"), reinterpret_cast<void *>(&ex_impressao_nota_saida_ostravelense));
    host("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, TIPO_NATUREZA) "
         "VALUES (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 'S')");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_NATUREZA_OPERACAO = 5101");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '000455-2' WHERE SEQUENCIAL_TITULO_RECEBER = 902");
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '9'");
    Capture cap;
    TRDprint::Spooler() = [&](const QString &, const QString &, const QByteArray &d) {
        cap.dados.push_back(d);
        for (int i = 1; i <= F_Nota_Faturada->RDprint->PageCount(); ++i)
            cap.paginas.push_back(F_Nota_Faturada->RDprint->PageText(i));
        EXPECT_EQ(situacao(5020), "G/10") << "handed over before anything is written back";
    };
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_ostravelense", {20, 10});
    modal->expectClose(mrOk);
    n->b_imprime_notaClick(nullptr);
    ASSERT_EQ(cap.dados.size(), 1u);
    ASSERT_EQ(cap.paginas.size(), 2u);
    EXPECT_EQ(n->RDprint->TamanhoQteLinhas, 66);
    EXPECT_EQ(n->RDprint->TamanhoQteColunas, 166);
    EXPECT_EQ(n->RDprint->FonteTamanhoPadrao, TFonteTamanho::S12cpp);
    // In the order of their previous numbers, from the counter's 41.
    EXPECT_EQ(situacao(5020), "I/42");
    EXPECT_EQ(situacao(5010), "I/43");
    EXPECT_EQ(situacao(5030), "G/30");
    EXPECT_EQ(sequencia(), 43);
    // Series '1' whatever the category says; the titles follow the number from their first "-".
    EXPECT_EQ(hostList("SELECT SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (5010, 5020)"), "1,1");
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"), "43-1,43-2");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE DATA_IMPRESSAO_NOTA IS NOT NULL").toInt(), 2);
    EXPECT_FALSE(n->Q_Imprime_Nota->database()->InTransaction());

    // Golden pages from the field map; note 20 has its taxation row in the summary (ifn 0).
    EXPECT_EQ(cap.paginas[0], paginaFixture("000042", "502").texto());
    PaginaEsperada segunda = paginaFixture("000043", "501");
    segunda.campo(53, 2, "   5101")                   // CODIGO_NATUREZA_OPERACAO AlinhaDireita 7
        .campo(53, 10, direita("100,00", 12))        // BASE_CALCULO AlinhaDireita 12
        .campo(53, 25, direita("12,00", 12))         // IMPOSTO_DEBITADO AlinhaDireita 12
        .campo(53, 39, "12,00");                     // Aliquota "##0.00"
    EXPECT_EQ(cap.paginas[1], segunda.texto());
}

TEST_F(NotaSaidaOstravelenseTest, ACancelledDialogPrintsAndWritesNothing)
{
    Capture cap;
    exporta({5010, 5020}, mrCancel);
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(sequencia(), 41);
}

TEST_F(NotaSaidaOstravelenseTest, AStartNumberGivesConsecutiveNumbersAndTheWordWrapPrintsTheBodyObservation)
{
    // Cut by the join of its lines and the wrap at 61 into three lines at column 11.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA ENTREGUE NO DEPOSITO CENTRAL DO CLIENTE\r\n"
         "  \"URGENTE 77\" CONFERIDA NA DESCARGA', OBSERVACOES = 'ENTREGA PELA MANHA' WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    Capture cap;
    abreNotas();
    F_Nota_Faturada->controla_formulario = 5;
    F_Nota_Faturada->numero_nota_inicial = 100;
    exporta({5010, 5020, 5030});
    ASSERT_EQ(cap.paginas.size(), 3u);
    EXPECT_EQ(situacao(5020), "I/100");
    EXPECT_EQ(situacao(5010), "I/101");
    EXPECT_EQ(situacao(5030), "I/102");
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 103);
    EXPECT_EQ(linha(cap.paginas[2], 2).mid(87), "000102");
    const QString p = cap.paginas[0];
    // The lines joined by one blank: 50 characters and the blank, then the quoted passage that
    // would cross 61 goes whole to the next line; the tax observation after the body's.
    EXPECT_EQ(linha(p, 34), QString(10, ' ') + "MERCADORIA ENTREGUE NO DEPOSITO CENTRAL DO CLIENTE");
    EXPECT_EQ(linha(p, 35), QString(10, ' ') + "\"URGENTE 77\" CONFERIDA NA DESCARGA");
    EXPECT_EQ(linha(p, 36), QString(10, ' ') + "ICMS CONFORME DECRETO 1.234/2026");
    EXPECT_EQ(linha(p, 38).mid(39), "ENTREGA PELA MANHA");
}

TEST_F(NotaSaidaOstravelenseTest, TheObservationsStartByTheRowCountAndFourteenRowsAreRefused)
{
    struct Caso {
        int linhas, observacao;
    };
    // 9 rows: 34; 10: right after the last row (33); 11 and 12: 35; 13: 36.
    const Caso casos[] = {{9, 34}, {10, 33}, {11, 35}, {12, 35}, {13, 36}};
    int feitos = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        itens(5020, c.linhas - feitos);
        feitos = c.linhas;
        gerada(5020, 10);
        Capture cap;
        exporta({5020});
        ASSERT_EQ(cap.paginas.size(), 1u);
        EXPECT_EQ(linhaDe(cap.paginas[0], "ICMS CONFORME DECRETO"), c.observacao);
        EXPECT_EQ(linhaDe(cap.paginas[0], "PICANHA"), 23);
        EXPECT_EQ(linha(cap.paginas[0], 23 + c.linhas - 1).mid(6, 7), "PICANHA");
    }
    // Fourteen rows would reach the observation block: refused before the job reaches the printer.
    itens(5020, 1);
    gerada(5020, 10);
    const int antes = sequencia();
    Capture cap;
    EXPECT_THROW(exporta({5010, 5020}), EAbort);
    EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(sequencia(), antes);
}

TEST_F(NotaSaidaOstravelenseTest, APackingKindUnlessTheLastRowHoldsMoreThanOne)
{
    host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    Capture cap;
    exporta({5020});
    EXPECT_EQ(linha(cap.paginas.at(0), 49).mid(19, 8), "CAIXA   ");
}

TEST_F(NotaSaidaOstravelenseTest, TheClosingBlockByBasePercentageAndFreightPrinting)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 50 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    host("INSERT INTO NOVRA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, CIDADE, UF, TIPO_FRETE, ALIQUOTA_ICMS) VALUES (1, 1, 'Araguaína', 'SP', 1, 12)");
    auto v12 = [](const char *v) { return direita(QString::fromLatin1(v), 12); };
    struct Caso {
        double percentual;
        int imprimeFrete;
        std::function<void(PaginaEsperada &)> bloco;  // the fields from line 52
    };
    const Caso casos[] = {
        // Freight 50,00: base 20 % = 10,00, ICMS 12 % of it = 1,20.
        {20, 1,
         [&](PaginaEsperada &p) {
             p.campo(52, 2, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)")
                 .campo(53, 5, "VALOR DA PRESTACAO R$        " + v12("50,00"))
                 .campo(54, 5, "BASE DE CALCULO    R$        " + v12("10,00"))
                 .campo(55, 5, "ICMS A SER RETIDO  R$        " + v12("1,20"));
         }},
        {20, 0, [](PaginaEsperada &) {}},
        {-5, 1, [](PaginaEsperada &) {}},
        // The summary less the freight share (100,00 - 50,00; 12,00 - 12 % of 50,00), the row's
        // observation, then the freight line, each field in the order printed.
        {0, 1,
         [&](PaginaEsperada &p) {
             p.campo(52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq")
                 .campo(53, 2, "   5101")
                 .campo(53, 11, v12("50,00"))
                 .campo(53, 24, "VENDA" + QString(17, ' '))
                 .campo(53, 49, v12("6,00"))
                 .campo(53, 66, "12,00")
                 .campo(54, 2, "Base de Cálculo do Frete: ")
                 .campo(54, 31, v12("50,00"))
                 .campo(54, 57, "ICMS Frete: ")
                 .campo(54, 66, v12("6,00"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.percentual << "/" << c.imprimeFrete);
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET PERCENTUAL_BASE = %1, IMPRIME_FRETE_NOTA = %2 WHERE CODIGO_EMPRESA = 1")
                 .arg(c.percentual)
                 .arg(c.imprimeFrete));
        gerada(5010, 20);
        Capture cap;
        exporta({5010});
        const QString p = cap.paginas.at(0);
        PaginaEsperada esperada(66, 166);
        c.bloco(esperada);
        const QString e = esperada.texto();
        for (int l = 52; l <= 56; ++l)
            EXPECT_EQ(linha(p, l), linha(e, l)) << l;
        // The note's freight rate is of type 1: the freight is in the totals either way.
        EXPECT_EQ(linha(p, 42).mid(13, 5), "50,00");
    }
}

}  // namespace
