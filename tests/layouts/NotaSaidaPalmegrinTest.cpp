// The Palmegrin outgoing-invoice form through its configured export: pages built from the form's
// field map on a one-page note and a two-page note, the 18-row page and its carried total, text
// rows, bills two to a line, the number's last six digits, the write-back after the document was
// handed over, the set-up cancelled; and the selection of the form's own list shared with the
// Vescadura form (bound numbers, an empty or foreign list).
#include "NotaSaidaListaFixture.h"
#include "PaginaEsperada.h"
#include "layouts/U_ImpressaoNotaSaidaPalmegrin.h"
#include "layouts/U_ImpressaoNotaSaidaVescadura.h"
#include "module/ExportacaoModulo.h"
#include "print/PrintDialogs.h"

namespace {

class NotaSaidaPalmegrinTest : public NotaSaidaListaTest {
protected:
    void imprime(std::initializer_list<int> notas, bool confirma = true)
    {
        TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_palmegrin", notas);
        modal->expectClose(confirma ? mrOk : mrCancel);  // the set-up dialog
        n->b_imprime_notaClick(nullptr);
    }

    // The header of every page of the note numbered `numero`, from the form's field map.
    static void cabecalho(PaginaEsperada &p, const QString &numero)
    {
        p.campo(2, 90, "XX")
            .campo(3, 124, numero)                  // N: the plain number, its last six digits
            .campo(7, 2, "VENDA DE PRODUCAO")       // DESCRICAO_NATUREZA_OPERACAO
            .campo(7, 47, "5101")                   // CODIGO_NATUREZA_OPERACAO
            .campo(10, 2, "Açougue Teste")          // RAZAO_SOCIAL_CLIENTE
            .campo(10, 90, "12.345.678/0001-95")    // "J": 1-2 . 3-5 . 6-8 / 9-12 - 13-14
            .campo(10, 125, "16/12/2026")           // DATA_EMISSAO
            .campo(12, 2, "Rua A 10")               // street, a blank, number
            .campo(12, 65, "Centro")                // BAIRRO_CLIENTE
            .campo(12, 104, "77800000")             // CEP_CLIENTE
            .campo(12, 125, "16/12/2026")           // DATA_SAIDA, first 10 characters
            .campo(14, 2, "Araguaína")              // CIDADE_CLIENTE
            .campo(14, 84, "TO")                    // UF_CLIENTE
            .campo(14, 90, "290000000")             // INSCRICAO_ESTADUAL_CLIENTE
            .campo(14, 126, "HH:MM:SS");            // the workstation's time
    }
    // A product row of product 101: quantity ",0.00" AD 6, unit "#,##0.00####" AD 12, total
    // "##,###,##0.00#" AD 14 (ending on column 132), the rule's rate 12.
    static void produto(PaginaEsperada &p, int l, const QString &qtd, const QString &unit, const QString &total)
    {
        p.campo(l, 1, QStringLiteral("101").rightJustified(8))
            .campo(l, 10, "Dianteiro")
            .campo(l, 62, "A")                      // classificacao_fiscal
            .campo(l, 67, "000")                    // codigo_situacao_tributaria
            .campo(l, 74, "KG")
            .campo(l, 84, qtd.rightJustified(6))
            .campo(l, 95, unit.rightJustified(12))
            .campo(l, 119, total.rightJustified(14))
            .campo(l, 134, "12%");                  // "0%" AD 5 at 132, its blanks not over the total's last digit
    }
    // The last page's totals, carrier, volumes and foot ("###,###,##0.00"; note without carrier).
    static void fechamento(PaginaEsperada &p, const QString &numero)
    {
        p.campo(42, 10, QStringLiteral("100,00").rightJustified(15))    // base_icms
            .campo(42, 35, QStringLiteral("12,00").rightJustified(15))  // imposto_icms
            .campo(42, 72, "0,00")
            .campo(42, 99, "0,00")
            .campo(42, 114, QStringLiteral("100,00").rightJustified(21))  // total_produtos
            .campo(44, 10, QStringLiteral("0,00").rightJustified(15))     // frete
            .campo(44, 72, "0,00")
            .campo(44, 91, QStringLiteral("0,00").rightJustified(12))     // valor_total_ipi
            .campo(44, 114, QStringLiteral("100,00").rightJustified(21))  // valor_total
            .campo(47, 2, "O PROPRIO")                                    // no carrier
            .campo(47, 81, "1")                                           // freight "C"
            .campo(47, 85, "ABC1234")                                     // the load list's plate
            .campo(47, 107, "../-")                                       // the "J" pattern of no document
            .campo(51, 4, "2")                                            // quantidade_volumes
            .campo(51, 21, "CAIXA")
            .campo(51, 103, QStringLiteral("13,000").rightJustified(9))   // Peso_Bruto "#,##0.000"
            .campo(51, 126, QStringLiteral("12,500").rightJustified(9))   // Peso_Liquido
            .campo(63, 124, numero);
    }
    // The totals area of a page that continues.
    static void mascaras(PaginaEsperada &p, const QString &numero)
    {
        for (int l : {42, 44})
            for (int c : {14, 40, 63, 93, 123})
                p.campo(l, c, "******");
        p.campo(47, 6, QString(16, '*')).campo(47, 82, "***").campo(47, 87, "********").campo(47, 102, "***").campo(47, 114, "********");
        p.campo(49, 6, QString(16, '*')).campo(49, 65, QString(16, '*')).campo(49, 102, "***").campo(49, 114, "*********");
        p.campo(51, 6, "***").campo(51, 28, "*****").campo(51, 103, "*******").campo(51, 127, "*******");
        p.campo(63, 124, numero);
    }
};

TEST_F(NotaSaidaPalmegrinTest, GoldenPagesOfAOnePageNoteAndOfANoteCarriedOnToASecondPage)
{
    semObservacaoFiscal();
    produtos(5010, 9);          // note 20: ten rows
    produtos(5030, 19, 7100);   // note 30: twenty rows
    Capture cap(&TF_Nota_Faturada::RDprint2);
    imprime({20, 30});
    ASSERT_EQ(cap.dados.size(), 1u);  // one document for the run
    ASSERT_EQ(cap.paginas.size(), 3u);
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_palmegrin"), reinterpret_cast<void *>(&ex_impressao_nota_saida_palmegrin));

    // Note 20: its rows on lines 21 to 30 (the note's item first: 2 x 8,00), the totals below.
    PaginaEsperada um(66, 136);
    cabecalho(um, "20");
    produto(um, 21, "2,00", "8,00", "16,00");
    for (int l = 22; l <= 30; ++l)
        produto(um, l, "1,00", "5,00", "5,00");
    fechamento(um, "20");
    EXPECT_EQ(semHora(cap.paginas[0]).toStdString(), um.texto().toStdString());

    // Note 30: rows 1 to 18 on lines 21 to 38, the total of those 18 carried on line 39 at column
    // 28 over the masked totals; the second page brings it forward on line 21 at column 10.
    const double carregado = 16 + 17 * 5;
    PaginaEsperada p1(66, 136);
    cabecalho(p1, "30");
    produto(p1, 21, "2,00", "8,00", "16,00");
    for (int l = 22; l <= 38; ++l)
        produto(p1, l, "1,00", "5,00", "5,00");
    p1.campo(39, 28, QStringLiteral("A TRANSPORTAR....    ") + QString::number(carregado, 'f', 2).replace('.', ','));  // "##,###,##0.00"
    mascaras(p1, "30");
    EXPECT_EQ(semHora(cap.paginas[1]).toStdString(), p1.texto().toStdString());
    PaginaEsperada p2(66, 136);
    cabecalho(p2, "30");
    p2.campo(21, 10, QStringLiteral("DE TRANSPORTE .....  ") + QString::number(carregado, 'f', 2).replace('.', ','));
    produto(p2, 22, "1,00", "5,00", "5,00");
    produto(p2, 23, "1,00", "5,00", "5,00");
    fechamento(p2, "30");
    EXPECT_EQ(semHora(cap.paginas[2]).toStdString(), p2.texto().toStdString());

    // The numbering off: each note under its own number, only marked printed.
    EXPECT_EQ(serie(5010), "I/20/1");
    EXPECT_EQ(serie(5030), "I/30/1");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1499);
}

TEST_F(NotaSaidaPalmegrinTest, EighteenRowsTurnThePageAndTextRowsTakeTheirLines)
{
    // Exactly 18 rows: the page turns after the 18th, the totals stand on a page of their own.
    semObservacaoFiscal();
    produtos(5010, 17);
    {
        Capture cap(&TF_Nota_Faturada::RDprint2);
        imprime({20});
        ASSERT_EQ(cap.paginas.size(), 2u);
        EXPECT_TRUE(linha(cap.paginas[0], 39).startsWith(QString(27, ' ') + "A TRANSPORTAR....    101,00"));
        for (int l = 21; l <= 38; ++l)
            EXPECT_TRUE(linha(cap.paginas[1], l).trimmed().isEmpty()) << "line " << l;
        EXPECT_EQ(linha(cap.paginas[1], 42).mid(113), QStringLiteral("100,00").rightJustified(21));
    }

    // A discount row leaves its line empty; a tax-group observation prints at column 15 and takes
    // the line after it too.
    host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 7000");
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = 'ICMS CONFORME DECRETO 1.234/2026'");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (1, 5020, 'CO', 5, 2)");
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
         "VALOR_TOTAL, UNIDADE) VALUES (7500, 5020, 1, 3, 2.5, 7.5, 'KG')");
    Capture cap(&TF_Nota_Faturada::RDprint2);
    imprime({10});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const QString p = cap.paginas[0];
    EXPECT_TRUE(linha(p, 21).contains("2,00")) << linha(p, 21).toStdString();   // the products first, by id
    EXPECT_TRUE(linha(p, 22).contains("7,50")) << linha(p, 22).toStdString();
    EXPECT_TRUE(linha(p, 23).isEmpty()) << "the discount row";
    EXPECT_EQ(linha(p, 24), QString(14, ' ') + "ICMS CONFORME DECRETO 1.234/2026");
    EXPECT_TRUE(linha(p, 25).isEmpty());
    EXPECT_EQ(serie(5020), "I/10/1");
}

TEST_F(NotaSaidaPalmegrinTest, FiveBillsOnThreeLinesAndTheTypedNumberOncePerNote)
{
    // Five bills of note 20 ("20-1" ... "20-5"; "20" less its last two characters), two a line.
    for (int i = 1; i <= 5; ++i) {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                            "VALUES (%1, '20-%2', TO_DATE('%3/01/2027', 'DD/MM/YYYY'), %4, 1)").arg(910 + i).arg(i).arg(10 + i).arg(1000 * i + 0.5));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, 5010, 501)").arg(910 + i));
    }
    abreNotas();
    F_Nota_Faturada->controla_formulario = 5;
    F_Nota_Faturada->numero_nota_inicial = 1234567;
    F_Nota_Faturada->clausula_in = QStringLiteral("5010,5020,5030");
    Capture cap(&TF_Nota_Faturada::RDprint2);
    modal->expectClose(mrOk);
    ex_impressao_nota_saida_palmegrin(&F_Nota_Faturada);
    ASSERT_EQ(cap.paginas.size(), 3u);
    // In note-number order (10, 20, 30): the typed number, one more per note, its last six digits.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(234567 + i);
        EXPECT_EQ(linha(cap.paginas[size_t(i)], 3).mid(123), n);
        EXPECT_EQ(linha(cap.paginas[size_t(i)], 63).mid(123), n);
    }
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 1234570);
    const QString p = cap.paginas[1];
    auto bill = [](int i) {  // number at 2, due date at 24, value "###,###,##0.00" AD 21 at 44 (66, 88, 108 for the second)
        const QString valor = QString::number(i) + QStringLiteral(".000,50");
        return std::make_tuple(QStringLiteral("20-%1").arg(i), QStringLiteral("%1/01/2027").arg(10 + i), valor.rightJustified(21));
    };
    for (int i = 1; i <= 5; ++i) {
        const int l = 17 + (i - 1) / 2, c = (i - 1) % 2 ? 64 : 0;
        const auto [num, venc, valor] = bill(i);
        EXPECT_EQ(linha(p, l).mid(1 + c, num.size()), num) << i;
        EXPECT_EQ(linha(p, l).mid(23 + c, 10), venc) << i;
        EXPECT_EQ(linha(p, l).mid(43 + c, 21), valor) << i;
    }
    EXPECT_TRUE(linha(p, 19).mid(65).isEmpty()) << "the fifth bill alone on line 19";
    // Controlled forms: printed, series "U", the note's number kept.
    EXPECT_EQ(serie(5020), "I/10/U");
    EXPECT_EQ(serie(5010), "I/20/U");
    EXPECT_EQ(serie(5030), "I/30/U");
}

TEST_F(NotaSaidaPalmegrinTest, ACancelledSetUpOrAFailingNoteDropsTheDocumentAndWritesNothing)
{
    Capture cap(&TF_Nota_Faturada::RDprint2);
    try {
        imprime({20, 30}, false);
    } catch (...) {
        // the form's cancel handler stops the action silently
    }
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_FALSE(F_Nota_Faturada->RDprint2->Aberto());
    EXPECT_EQ(serie(5010), "G/20/1");

    // The spooler failing: no note marked.
    TRDprint::Spooler() = [](const QString &, const QString &, const QByteArray &) { throw std::runtime_error("spooler"); };
    EXPECT_ANY_THROW(imprime({20, 30}));
    EXPECT_FALSE(F_Nota_Faturada->RDprint2->Aberto());
    EXPECT_EQ(serie(5010), "G/20/1");
    EXPECT_EQ(serie(5030), "G/30/1");

    // A page failing (the bills cannot be read): the document dropped, nothing marked.
    abreNotas();
    F_Nota_Faturada->Q_TituloNota->SQL.SetText(QStringLiteral("SELECT NUMERO_TITULO FROM NOVRA_FIN.NAO_EXISTE WHERE 1 = :Sequencial_Nota_Saida"));
    F_Nota_Faturada->clausula_in = QStringLiteral("5010,5030");
    int enviados = 0;
    TRDprint::Spooler() = [&enviados](const QString &, const QString &, const QByteArray &) { ++enviados; };
    modal->expectClose(mrOk);
    EXPECT_ANY_THROW(ex_impressao_nota_saida_palmegrin(&F_Nota_Faturada));
    EXPECT_FALSE(F_Nota_Faturada->RDprint2->Aberto());
    EXPECT_EQ(enviados, 0);
    EXPECT_EQ(serie(5010), "G/20/1");
}

// The preview ticked in the set-up and closed without printing marks nothing; printed from the
// preview's button, the note is marked printed.
TEST_F(NotaSaidaPalmegrinTest, APreviewClosedUnprintedMarksNothing)
{
    Capture cap(&TF_Nota_Faturada::RDprint2);
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_palmegrin", {20});
    setup(true);
    modal->expectClose(mrCancel);  // the preview closed
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(serie(5010), "G/20/1");
    n = abreParaImprimir("ex_impressao_nota_saida_palmegrin", {20});
    setup(true);
    modal->expect([](TForm *f) {
        qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
        return mrCancel;
    });
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(cap.dados.size(), 1u);  // the one document sent
    EXPECT_EQ(serie(5010), "I/20/1");
}

// The form's own list reaches the statement as bound numbers, for both forms that read it.
TEST_F(NotaSaidaPalmegrinTest, TheFormsListIsBoundAndAnEmptySelectionSaysSo)
{
    struct Caso {
        const char *exportacao;
        TRDprint *TF_Nota_Faturada::*impressora;
    };
    for (const Caso &c : {Caso{"ex_impressao_nota_saida_palmegrin", &TF_Nota_Faturada::RDprint2},
                          Caso{"ex_impressao_nota_saida_vescadura", &TF_Nota_Faturada::RDprint3}}) {
        SCOPED_TRACE(c.exportacao);
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (5010, 5020, 5030)");
        host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
        dialogs->shown.clear();
        Capture cap(c.impressora);
        // A meat packer's notes go to key 0, not to the list: nothing is left to print.
        TF_Nota_Faturada *n = abreParaImprimir(c.exportacao, {20});
        n->b_imprime_notaClick(nullptr);
        EXPECT_EQ(dialogs->lastText(), "Nenhuma nota selecionada para impressão!");
        EXPECT_FALSE((F_Nota_Faturada->*c.impressora)->Aberto());
        EXPECT_TRUE(cap.dados.empty());
        EXPECT_EQ(situacao(5010), "G/20");
        // An empty list, and a list naming no note of a goods or export item.
        for (const char *lista : {"", " , ", "999"}) {
            dialogs->shown.clear();
            F_Nota_Faturada->clausula_in = QString::fromLatin1(lista);
            ChamaExportacaoConfigurada(QStringLiteral("imprime_nota_saida"), &F_Nota_Faturada);
            EXPECT_EQ(dialogs->lastText(), "Nenhuma nota selecionada para impressão!") << lista;
        }
        EXPECT_TRUE(cap.dados.empty());
        // What is not a number in the list never reaches the statement.
        host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
        F_Nota_Faturada->clausula_in = QStringLiteral("5020, 5010) OR (1 = 1");
        modal->expectClose(mrOk);
        ChamaExportacaoConfigurada(QStringLiteral("imprime_nota_saida"), &F_Nota_Faturada);
        ASSERT_EQ(cap.paginas.size(), 1u);
        EXPECT_EQ(situacao(5020).left(2), "I/");
        EXPECT_EQ(situacao(5010), "G/20");
        EXPECT_EQ(situacao(5030), "G/30");
    }
}

}  // namespace
