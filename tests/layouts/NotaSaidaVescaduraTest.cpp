// The Vescadura outgoing-invoice form through its configured export: pages built from the form's
// field map on a one-page note and a note continued on a second form; the continuation rule by
// the lines the rows take; the product observation, ICMS rates, bills in the bills' index; the
// numbering under the lock committed with the write-back once the document was handed over, the
// six-zero skip, reprints, controlled forms, two stations, and failures that leave everything as
// it was.
#include "NotaSaidaListaFixture.h"
#include "OutraEstacao.h"
#include "PaginaEsperada.h"
#include "layouts/U_ImpressaoNotaSaidaVescadura.h"
#include "db/DatabaseError.h"
#include "module/ExportacaoModulo.h"
#include "print/PrintDialogs.h"
#include "sys/Settings.h"

namespace {

const QString kRegistro = QStringLiteral("MAPA-TO 0123 45678");  // 19 characters, as the installation sets it
// The return site: address, district, city and state, blanks, the label and the telephone (104).
const QString kDevolucao = QStringLiteral("Rua das Embalagens 100 Distrito Industrial Araguaina TO").leftJustified(80) +
                           QStringLiteral("Agendamento: 6334140000").rightJustified(24);

class NotaSaidaVescaduraTest : public NotaSaidaListaTest {
protected:
    void SetUp() override
    {
        NotaSaidaListaTest::SetUp();
        sys::setSetting(QStringLiteral("vescadura/inscricao"), kRegistro);
        sys::setSetting(QStringLiteral("vescadura/coleta_embalagens"), kDevolucao);
        for (const char *sql : {
                 // Order 501's item with two batches, each naming a product movement; a third movement
                 // of no batch of the note.
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (801, 501, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 801, 61)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_CONTA_CORRENTE) VALUES (2, 801, 62)",
                 "INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE) VALUES (61, 1, 61)",
                 "INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE) VALUES (62, 1, 62)",
                 "INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE) VALUES (63, 1, 63)",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 5.2)",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 9)",
             })
            host(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        TRDprint::Spooler() = salvo;
        segunda.reset();
        NotaSaidaListaTest::TearDown();
    }

    void imprime(std::initializer_list<int> notas, bool confirma = true)
    {
        TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_vescadura", notas);
        modal->expectClose(confirma ? mrOk : mrCancel);  // the set-up dialog
        n->b_imprime_notaClick(nullptr);
    }
    // The notes of the form's list straight through the export (the form already open).
    void imprimeLista(const QString &lista)
    {
        F_Nota_Faturada->clausula_in = lista;
        modal->expectClose(mrOk);
        ex_impressao_nota_saida_vescadura(&F_Nota_Faturada);
    }

    static void cabecalho(PaginaEsperada &p)
    {
        p.campo(2, 63, "XX")
            .campo(7, 2, "VENDA DE PRODUCAO")      // DESCRICAO_NATUREZA_OPERACAO
            .campo(7, 34, "5101")                  // CODIGO_NATUREZA_OPERACAO
            .campo(10, 2, "Açougue Teste")         // RAZAO_SOCIAL_CLIENTE
            .campo(10, 64, "12.345.678/0001-95")   // CNPJ text ("J")
            .campo(10, 87, "16/12/2026")           // DATA_EMISSAO
            .campo(12, 2, "Rua A 10")              // street, a blank, number
            .campo(12, 48, "Centro")
            .campo(12, 73, "77800000")
            .campo(12, 87, "16/12/2026")           // DATA_SAIDA, first 10 characters
            .campo(14, 2, "Araguaína")
            .campo(14, 60, "TO")
            .campo(14, 64, "290000000");
    }
    // A product row of product 101 (no line): name "/" line in comp17, quantity ",0.00" AD 6, unit
    // "#,##0.000000" AD 12, total "##,###,##0.00#" AD 14, the rule's rate "0%" AD 5.
    static void produto(PaginaEsperada &p, int l, const QString &qtd, const QString &unit, const QString &total)
    {
        p.campo(l, 2, "101")
            .campo(l, 8, "Dianteiro/")
            .campo(l, 48, "000")
            .campo(l, 52, "KG")
            .campo(l, 55, qtd.rightJustified(6))
            .campo(l, 65, unit.rightJustified(12))
            .campo(l, 79, total.rightJustified(14))
            .campo(l, 94, "12%");  // "0%" AD 5 at 92, its blanks not over the total's last digit on 92
    }
    static void pedidoERegistro(PaginaEsperada &p, const QString &pedido)
    {
        p.campo(39, 8, "Nr. Pedido: " + pedido).campo(40, 78, kRegistro);
    }
    // The last form: totals ("###,###,##0.00", no alignment), carrier and driver, volumes, the
    // declaration in pieces of 60 (the last of 40), accents removed.
    static void fechamento(PaginaEsperada &p, const QString &pedido)
    {
        pedidoERegistro(p, pedido);
        p.campo(42, 3, "100,00").campo(42, 22, "12,00").campo(42, 50, "0,00").campo(42, 70, "0,00").campo(42, 82, "100,00");
        p.campo(44, 3, "0,00").campo(44, 22, "0,00").campo(44, 50, "0,00").campo(44, 70, "0,00").campo(44, 82, "100,00");
        p.campo(47, 4, "O PROPRIO - Motorista Silva")  // no carrier: "O PROPRIO", " - ", the load list's driver
            .campo(47, 58, "1")                         // freight "C"
            .campo(47, 60, "ABC1234")
            .campo(47, 75, "../-")                      // the CNPJ text of no document
            .campo(51, 10, "2")
            .campo(51, 20, "CAIXA")
            .campo(51, 72, QStringLiteral("13,000").rightJustified(9))
            .campo(51, 85, QStringLiteral("12,500").rightJustified(9));
        const QString declaracao = QStringLiteral(
                                       "Declaramos que o(s) produto(s) esta(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
                                       "os riscos de carregamento, transporte, descarga e transbordo conf. Legislacao em vigor."
                                       "Siga as instrucoes contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
                                   kDevolucao;
        EXPECT_EQ(declaracao.size(), 374);
        for (int k = 0; k < 7; ++k)
            p.campo(53 + k, 2, declaracao.mid(k * 60, k < 6 ? 60 : 40));
    }
    static void mascaras(PaginaEsperada &p, const QString &pedido)
    {
        for (int l : {42, 44})
            for (int c : {8, 24, 50, 70, 82})
                p.campo(l, c, "******");
        p.campo(47, 4, QString(16, '*')).campo(47, 58, "**").campo(47, 60, "********").campo(47, 75, "***");
        p.campo(49, 4, QString(16, '*')).campo(49, 48, QString(16, '*')).campo(49, 71, "***").campo(49, 75, "*********");
        p.campo(51, 10, "***").campo(51, 20, "*****").campo(51, 72, "*******").campo(51, 85, "*******");
        pedidoERegistro(p, pedido);
    }

    QString documentos() { return hostList("SELECT NVL(TO_CHAR(DOCUMENTO), '-') FROM NOVRA_VEN.CONTA_CORRENTE_PRODUTO ORDER BY SEQ_CONTA_CORRENTE_PRODUTO"); }
    QString titulos() { return hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (901, 902) ORDER BY 1"); }
    int contador() { return hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(); }
    // The other station takes the numbering lock and the next number, as the layouts do.
    static int proximoComTrava(TDatabase &db)
    {
        const db::ParamList none;
        db.connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = 1"), none);
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(db.DatabaseName());
        q->SQL.SetText(QStringLiteral("SELECT MAX(SEQUENCIA_NOTA) + 1 PROXIMA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"));
        q->Open();
        return q->FieldByName(QStringLiteral("PROXIMA"))->AsInteger();
    }
    TDatabase &outraEstacao()
    {
        segunda = AbreOutraEstacao(database);
        return *segunda;
    }
    TRDprint::SpoolFunction salvo = TRDprint::Spooler();
    std::unique_ptr<TDatabase> segunda;
};

TEST_F(NotaSaidaVescaduraTest, GoldenPagesOfAOnePageNoteAndOfANoteContinuedOnASecondForm)
{
    semObservacaoFiscal();
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES = 'ENTREGA PROGRAMADA' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    produtos(5010, 9);          // note 20: T = 10
    produtos(5030, 19, 7100);   // note 30: T = 20
    Capture cap(&TF_Nota_Faturada::RDprint3);
    imprime({20, 30});
    ASSERT_EQ(cap.dados.size(), 1u);
    ASSERT_EQ(cap.paginas.size(), 3u);
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_vescadura"), reinterpret_cast<void *>(&ex_impressao_nota_saida_vescadura));

    // Note 20: rows on lines 21 to 30, its observation on line 34, the totals on the same form.
    PaginaEsperada um(66, 98);
    cabecalho(um);
    // Its titles renamed after the new number: 1st bill on line 17, 2nd on 18 (number at 2, due
    // date at 17, value "###,###,##0.00" AD 15 at 31), no index: times 1.
    um.campo(17, 2, "1500-1").campo(17, 17, "30/12/2026").campo(17, 31, QStringLiteral("60,00").rightJustified(15));
    um.campo(18, 2, "1500-2").campo(18, 17, "13/01/2027").campo(18, 31, QStringLiteral("40,00").rightJustified(15));
    produto(um, 21, "2,00", "8,000000", "16,00");
    for (int l = 22; l <= 30; ++l)
        produto(um, l, "1,00", "5,000000", "5,00");
    um.campo(34, 2, "ENTREGA PROGRAMADA");  // Q_Obs_Vesca: the note's OBSERVACOES
    fechamento(um, "501");
    EXPECT_EQ(cap.paginas[0].toStdString(), um.texto().toStdString());

    // Note 30: rows 1 to 16 on lines 21 to 36, their total carried on line 38 at column 28 over
    // the masks; the second form brings it forward on line 22 at column 1, rows 17 to 20 below.
    const QString carregado = QStringLiteral("91,00");  // 16,00 + 15 x 5,00
    PaginaEsperada p1(66, 98);
    cabecalho(p1);
    produto(p1, 21, "2,00", "8,000000", "16,00");
    for (int l = 22; l <= 36; ++l)
        produto(p1, l, "1,00", "5,000000", "5,00");
    p1.campo(38, 28, "A TRANSPORTAR....    " + carregado);
    mascaras(p1, "503");
    EXPECT_EQ(cap.paginas[1].toStdString(), p1.texto().toStdString());
    PaginaEsperada p2(66, 98);
    cabecalho(p2);
    p2.campo(22, 1, "DE TRANSPORTE .....  " + carregado);
    for (int l = 23; l <= 26; ++l)
        produto(p2, l, "1,00", "5,000000", "5,00");
    fechamento(p2, "503");
    EXPECT_EQ(cap.paginas[2].toStdString(), p2.texto().toStdString());

    // Numbered in note order under the lock, committed with the write-back: the titles renamed,
    // the counter, the product movements of note 20's batches.
    EXPECT_EQ(serie(5010), "I/1500/1");
    EXPECT_EQ(serie(5030), "I/1501/1");
    EXPECT_EQ(titulos(), "1500-1,1500-2");
    EXPECT_EQ(contador(), 1501);
    EXPECT_EQ(documentos(), "1500,1500,-");
}

TEST_F(NotaSaidaVescaduraTest, TheFormTurnsByTheLinesTheRowsTake)
{
    struct Caso {
        const char *nome;
        int produtos;     // one of 2 x 8,00 and the others of 1 x 5,00
        int paginas;
        int linhaTransportar;  // on the first form (0: none)
        int ultimaLinha;       // the last row's line on the last form
        int linhaObservacao;   // the first observation's: line 34, or the line below the rows
    };
    // The advance PIS and COFINS text: an observation that is no row of the items.
    host("UPDATE NOVRA_VEN.PRODUTO SET SUBSTITUICAO_PIS_COFINS = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    // T = 16 fills the form exactly; T = 40 fills 16, then 15 after each brought-forward line.
    for (const Caso &c : {Caso{"T = 16", 16, 1, 0, 36, 37}, Caso{"T = 40", 40, 3, 38, 31, 34}}) {
        SCOPED_TRACE(c.nome);
        semObservacaoFiscal();
        host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 7000");
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
        produtos(5010, c.produtos - 1);
        Capture cap(&TF_Nota_Faturada::RDprint3);
        imprime({20});
        ASSERT_EQ(cap.paginas.size(), size_t(c.paginas));
        const QString &ultima = cap.paginas.back();
        EXPECT_TRUE(linha(ultima, c.ultimaLinha).contains("5,00")) << linha(ultima, c.ultimaLinha).toStdString();
        EXPECT_FALSE(linha(ultima, c.ultimaLinha + 1).contains("5,00"));
        if (c.linhaTransportar) {
            EXPECT_TRUE(linha(cap.paginas[0], c.linhaTransportar).contains("A TRANSPORTAR....    91,00"));
            // The second form: the brought-forward line, 15 rows on lines 23 to 37, its carried total.
            const QString &p2 = cap.paginas[1];
            EXPECT_TRUE(linha(p2, 22).startsWith("DE TRANSPORTE .....  91,00"));
            EXPECT_TRUE(linha(p2, 37).contains("5,00"));
            EXPECT_TRUE(linha(p2, 39).contains("A TRANSPORTAR....    166,00")) << linha(p2, 39).toStdString();
            EXPECT_TRUE(linha(ultima, 22).startsWith("DE TRANSPORTE .....  166,00"));
        }
        // The totals only on the last form.
        EXPECT_EQ(linha(ultima, 42).mid(81), "100,00");
        EXPECT_EQ(linha(ultima, c.linhaObservacao), " * Pis e Cofins recolhido antecipado conf. Lei 10.147/00");
        EXPECT_EQ(cap.paginas.size() == 1 ? 0 : linhaDe(cap.paginas[0], "Pis e Cofins"), 0) << "observations on the last form only";
    }

    // Text rows (two discounts, the tax-group observation, the note's observation, a retention
    // line) print nothing in the item area but count a line each: 12 products and 5 such rows
    // (T = 17) turn the form after 16 counted lines.
    host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 7000");
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = 'ICMS CONFORME DECRETO 1.234/2026'");
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET CALCULA_ICMSST_RETIDO_ANT = 1, ALIQUOTA_ST = 17 WHERE ID_ITEM_GRUPO_ICMS = 31");
    host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET BASE_ICMS_ST_RETIDO = 50 WHERE ID_ITEM_SAIDA_PRODUTO = 5011");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES = 'OBS DA NOTA' WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (1, 5010, 'CO', 5, 2)");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) VALUES (2, 5010, 'PR', 3, 1)");
    host("UPDATE NOVRA_VEN.PRODUTO SET SUBSTITUICAO_PIS_COFINS = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    produtos(5010, 11);
    Capture cap(&TF_Nota_Faturada::RDprint3);
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 2u);
    const QString p1 = cap.paginas[0], p2 = cap.paginas[1];
    EXPECT_TRUE(linha(p1, 32).contains("5,00"));  // the 12th product
    EXPECT_TRUE(linha(p1, 33).isEmpty());
    EXPECT_EQ(linha(p1, 34), QString(27, ' ') + "A TRANSPORTAR....    71,00");  // 16,00 + 11 x 5,00, a line below the print line
    EXPECT_EQ(linha(p2, 22), "DE TRANSPORTE .....  71,00");
    for (int l = 23; l <= 33; ++l)
        EXPECT_TRUE(linha(p2, l).isEmpty()) << "line " << l;
    // The observations of the last form, one a line at column 2 from line 34.
    const QString retencao = QStringLiteral("PRODUTO 101 (") + QStringLiteral("Dianteiro").leftJustified(35) +
                             ")  B.C.S.T.: 50,00    ICMS ST RETIDO: 8,50";  // 50,00 x 17%
    QStringList esperadas{" * Pis e Cofins recolhido antecipado conf. Lei 10.147/00", " (3) ICMS CONFORME DECRETO 1.234/2026", " OBS DA NOTA",
                          " " + retencao};
    QStringList impressas;
    for (int l = 34; l <= 37; ++l)
        impressas << linha(p2, l);
    esperadas.sort();
    impressas.sort();
    EXPECT_EQ(impressas, esperadas);
    EXPECT_TRUE(linha(p2, 38).isEmpty());
}

TEST_F(NotaSaidaVescaduraTest, ProductObservationRatesAndBillsInTheirIndex)
{
    // A product observation of 60 characters: 1 to 55 under the product, 56 to 60 on the next line.
    const QString obs = QString(55, 'a') + "bcdef";
    host(QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET OBSERVACAO = '%1' WHERE SEQUENCIAL_PRODUTO = 1").arg(obs));
    semObservacaoFiscal();
    // Bills of 100,00 and 50,00 of the order, with the index of each case.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 100 WHERE SEQUENCIAL_TITULO_RECEBER = 901");
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET VALOR = 50 WHERE SEQUENCIAL_TITULO_RECEBER = 902");
    struct Caso {
        QVariant aliquota;
        const char *taxa;        // "0%" AD 5; null: "##%" of 0
        QVariant indice;
        const char *valor1, *valor2;
    };
    const Caso casos[] = {
        {QVariant(), "    %", 1, "100,00", "50,00"},         // "Real" in any case: 1
        {0, "   0%", 2, "520,00", "260,00"},                 // 5,2 on the issue date (16/12)
        {17, "  17%", QVariant(), "100,00", "50,00"},        // no index: 1, not 0,00
    };
    abreNotas();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.taxa);
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET ALIQUOTA_ICMS = %1").arg(c.aliquota.isNull() ? "NULL" : c.aliquota.toString()));
        host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET CODIGO_INDICE = %1").arg(c.indice.isNull() ? "NULL" : c.indice.toString()));
        Capture cap(&TF_Nota_Faturada::RDprint3);
        imprimeLista(QStringLiteral("5010"));
        ASSERT_EQ(cap.paginas.size(), 1u);
        const QString p = cap.paginas[0];
        EXPECT_EQ(linha(p, 21).mid(91), QStringLiteral("0") + QString(c.taxa).mid(1));  // the total "16,00" ends on 92
        EXPECT_EQ(linha(p, 22), QString(6, ' ') + obs.left(55));
        EXPECT_EQ(linha(p, 23), QString(6, ' ') + "bcdef");
        EXPECT_TRUE(linha(p, 24).isEmpty());
        // Bill 1 on line 17 (2, 17, value AD 15 at 31), bill 2 on line 18; the note numbered 1500.
        EXPECT_EQ(linha(p, 17), QStringLiteral(" 1500-1         30/12/2026") + QString(c.valor1).rightJustified(19));
        EXPECT_EQ(linha(p, 18), QStringLiteral(" 1500-2         13/01/2027") + QString(c.valor2).rightJustified(19));
    }

    // Six bills: the first four print, two on line 17 and two on line 18 (the second column at
    // 50, 65 and a value AD 21 at 78).
    for (int i = 3; i <= 6; ++i) {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                            "VALUES (%1, '1500-%2', TO_DATE('%3/02/2027', 'DD/MM/YYYY'), %4, 1)").arg(900 + i).arg(i).arg(10 + i).arg(i * 10));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, 5010, 501)").arg(900 + i));
    }
    Capture cap(&TF_Nota_Faturada::RDprint3);
    imprimeLista(QStringLiteral("5010"));
    const QString p = cap.paginas.at(0);
    EXPECT_EQ(linha(p, 17).mid(49), QStringLiteral("1500-3").leftJustified(15) + QStringLiteral("13/02/2027").leftJustified(13) +
                                        QStringLiteral("30,00").rightJustified(21));
    EXPECT_EQ(linha(p, 18).mid(49), QStringLiteral("1500-4").leftJustified(15) + QStringLiteral("14/02/2027").leftJustified(13) +
                                        QStringLiteral("40,00").rightJustified(21));
    EXPECT_FALSE(p.contains("1500-5"));
    EXPECT_FALSE(p.contains("1500-6"));
}

TEST_F(NotaSaidaVescaduraTest, NumbersUnderTheLockReprintsTheSixZeroSkipAndControlledForms)
{
    // A counter at 999999: the next number 1000000 ends in six zeros and is skipped.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    {
        Capture cap(&TF_Nota_Faturada::RDprint3);
        imprime({20});
        EXPECT_EQ(serie(5010), "I/1000001/1");
        EXPECT_EQ(contador(), 1000001);
        EXPECT_EQ(documentos(), "1000001,1000001,-");
    }

    // Printed again: its own number and no lock (another station takes it while the document is
    // printing), the block run again.
    host("UPDATE NOVRA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = NULL");
    TDatabase &outra = outraEstacao();
    int outraProxima = 0;
    TRDprint::Spooler() = [&](const QString &, const QString &, const QByteArray &) {
        outra.StartTransaction();
        outraProxima = proximoComTrava(outra);
        outra.Rollback();
    };
    imprime({1000001});
    EXPECT_EQ(outraProxima, 1000002);
    EXPECT_EQ(documentos(), "1000001,1000001,-");
    EXPECT_EQ(contador(), 1000001);
    TRDprint::Spooler() = salvo;

    // Controlled forms: the typed number, one more per note, written only to the movements.
    abreNotas();
    F_Nota_Faturada->controla_formulario = 5;
    F_Nota_Faturada->numero_nota_inicial = 700;
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_CONTA_CORRENTE = 63 WHERE ID_ITEM_PEDIDO_LOTE = 2");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (802, 502, 1)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (803, 503, 1)");
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 802 WHERE ID_ITEM_PEDIDO_LOTE = 1");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_CONTA_CORRENTE) VALUES (3, 803, 62)");
    Capture cap(&TF_Nota_Faturada::RDprint3);
    imprimeLista(QStringLiteral("5030,5010,5020"));
    ASSERT_EQ(cap.paginas.size(), 3u);
    // Note 10 (order 502, movement 61) 700, note 30 (order 503, movement 62) 701, note
    // 1000001 (order 501, movement 63) 702.
    EXPECT_EQ(documentos(), "700,701,702");
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 703);
    EXPECT_EQ(serie(5020), "I/10/U");
    EXPECT_EQ(serie(5030), "I/30/U");
    EXPECT_EQ(serie(5010), "I/1000001/U");
    EXPECT_EQ(contador(), 1000001);
}

TEST_F(NotaSaidaVescaduraTest, TheOtherStationCannotTakeTheNumberWhileTheDocumentIsPrinting)
{
    TDatabase &outra = outraEstacao();
    QString erro;
    TRDprint::Spooler() = [&](const QString &, const QString &, const QByteArray &) {
        // The document is with the printer, the number read and not yet committed.
        outra.StartTransaction();
        try {
            proximoComTrava(outra);
        } catch (const EDatabaseError &e) {
            erro = e.Message();
        }
        if (outra.InTransaction())
            outra.Rollback();
    };
    imprime({20});
    EXPECT_TRUE(erro.contains(QStringLiteral("resource busy"))) << erro.toStdString();
    EXPECT_EQ(serie(5010), "I/1500/1");
    outra.StartTransaction();
    EXPECT_EQ(proximoComTrava(outra), 1501);
    outra.Rollback();

    // While the other station holds it, a print is refused and uses nothing.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 5030");
    outra.StartTransaction();
    EXPECT_EQ(proximoComTrava(outra), 1501);
    bool falhou = false;
    try {
        imprime({30});
    } catch (const std::exception &) {
        falhou = true;
    }
    EXPECT_TRUE(falhou || !dialogs->shown.empty());
    EXPECT_EQ(serie(5030), "G/30/1");
    outra.Rollback();
}

// The preview ticked in the set-up and closed without printing writes nothing back: the note
// unprinted under its number, its titles, the counter and the movements as they were. Printed
// from the preview's button, all are written once: the counter's next number 1500.
TEST_F(NotaSaidaVescaduraTest, APreviewClosedUnprintedWritesNothingBack)
{
    Capture cap(&TF_Nota_Faturada::RDprint3);
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_vescadura", {20});
    setup(true);
    modal->expectClose(mrCancel);  // the preview closed
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(serie(5010), "G/20/1");
    EXPECT_EQ(titulos(), "501-1,501-2");
    EXPECT_EQ(contador(), 1499);
    EXPECT_EQ(documentos(), "-,-,-");
    n = abreParaImprimir("ex_impressao_nota_saida_vescadura", {20});
    setup(true);
    modal->expect([](TForm *f) {
        qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
        return mrCancel;
    });
    n->b_imprime_notaClick(nullptr);
    EXPECT_EQ(cap.dados.size(), 1u);  // the one document sent
    EXPECT_EQ(serie(5010), "I/1500/1");
    EXPECT_EQ(titulos(), "1500-1,1500-2");
    EXPECT_EQ(contador(), 1500);
    EXPECT_EQ(documentos(), "1500,1500,-");
}

TEST_F(NotaSaidaVescaduraTest, AFailureAfterTheNumberLeavesEverythingAsItWasAndTheLockFree)
{
    auto conferePosicao = [this] {
        EXPECT_EQ(serie(5010), "G/20/1");
        EXPECT_EQ(serie(5030), "G/30/1");
        EXPECT_EQ(titulos(), "501-1,501-2");
        EXPECT_EQ(contador(), 1499);
        EXPECT_EQ(documentos(), "-,-,-");
        EXPECT_FALSE(F_Nota_Faturada->RDprint3->Aberto());
        TDatabase &outra = outraEstacao();
        outra.StartTransaction();
        EXPECT_EQ(proximoComTrava(outra), 1500);  // the lock is free
        outra.Rollback();
        segunda.reset();
    };
    // The spooler refusing the document.
    TRDprint::Spooler() = [](const QString &, const QString &, const QByteArray &) { throw std::runtime_error("spooler"); };
    EXPECT_ANY_THROW(imprime({20, 30}));
    conferePosicao();
    TRDprint::Spooler() = salvo;

    // A page failing: the second note's observations cannot be read.
    abreNotas();
    F_Nota_Faturada->Q_Obs_Vesca->SQL.SetText(QStringLiteral("SELECT OBSERVACAO FROM NOVRA_MAT.NAO_EXISTE WHERE 1 = :SEQ_NOTA"));
    F_Nota_Faturada->clausula_in = QStringLiteral("5010,5030");
    modal->expectClose(mrOk);
    EXPECT_ANY_THROW(ex_impressao_nota_saida_vescadura(&F_Nota_Faturada));
    conferePosicao();

    // The connection's own open work stays open and its own.
    F_Nota_Faturada->Q_Obs_Vesca->SQL.SetText(QStringLiteral("SELECT OBSERVACAO FROM NOVRA_MAT.NAO_EXISTE WHERE 1 = :SEQ_NOTA"));
    TDatabase *db = F_Nota_Faturada->Q_Imprime_Nota->database();
    db->StartTransaction();
    modal->expectClose(mrOk);
    EXPECT_ANY_THROW(ex_impressao_nota_saida_vescadura(&F_Nota_Faturada));
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();

    // The numbering block failing once the number was taken.
    abreNotas();
    F_Nota_Faturada->Q_Atualiza_Nota->SQL.SetText(QStringLiteral("BEGIN UPDATE NOVRA_MAT.NAO_EXISTE SET X = :nota WHERE Y = :empresa + :sequencial_pedido + :sequencial_nota_saida; END;"));
    F_Nota_Faturada->clausula_in = QStringLiteral("5010,5030");
    modal->expectClose(mrOk);
    EXPECT_ANY_THROW(ex_impressao_nota_saida_vescadura(&F_Nota_Faturada));
    conferePosicao();

    // A cancelled set-up: nothing numbered, sent or written.
    Capture cap(&TF_Nota_Faturada::RDprint3);
    imprime({20}, false);
    EXPECT_TRUE(cap.dados.empty());
    conferePosicao();
}

}  // namespace

namespace {

TEST_F(NotaSaidaVescaduraTest, ARuralPropertyReplacesTheCustomersAddressAndGivesTheRegion)
{
    // The property in Maranhão: its address, city, postal code, state and registration print, the
    // district blank; the ICMS rule is the one of its region, not the customer's.
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MA', 'Maranhão', 21)");
    host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA) VALUES (34, 3, 1, 21, '040')");
    host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (34, 7, 'ISENCAO MA')");
    host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, BAIRRO, INSCRICAO_ESTADUAL, TELEFONE, CIDADE, CEP, UF) "
         "VALUES (1, 'Fazenda Boa Vista', 'Rodovia MA-010 km 5', 'Zona Rural', '12111', '9935550000', 'Balsas', '65800000', 'MA')");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    Capture cap(&TF_Nota_Faturada::RDprint3);
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const QString p = cap.paginas[0];
    EXPECT_EQ(linha(p, 12).left(72), QStringLiteral(" Fazenda Boa Vista-Rodovia MA-010 km 5").leftJustified(72));  // name "-" address; district " "
    EXPECT_EQ(linha(p, 12).mid(72, 8), "65800000");
    EXPECT_EQ(linha(p, 14).left(59).trimmed(), "Balsas");
    EXPECT_EQ(linha(p, 14).mid(59), "MA  12111");
    EXPECT_EQ(linha(p, 21).mid(47, 3), "040");
    EXPECT_EQ(linha(p, 21).mid(94), "7%");  // "0%" AD 5 at 92
    EXPECT_EQ(linha(p, 34), " (3) ISENCAO MA");
    EXPECT_TRUE(linha(p, 10).contains("12.345.678/0001-95")) << "the customer's own document";
}

}  // namespace
