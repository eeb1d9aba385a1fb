// The Masquedo continuous forms (its own, Sorvanta, Orlandil) and the Cotrivalia form, printed
// through their configured exports: golden pages of a one-page note and of a note that continues
// (with a text row of several lines across the break), the break by body lines, the carried total,
// the per-note dispatch and producer, titles renamed only by the write-back, the MS freight
// clause, and Cotrivalia's body limit. Each golden page is checked first for the nature of
// operation where its form prints it (kPosicoesNatureza); against the pages without the nature's
// row the golden files differ by that one line only.
#include "NotasFaturadasFixture.h"
#include "layouts/U_ImpressaoNotaSaidaCotrivalia.h"
#include "layouts/U_ImpressaoNotaSaidaMasquedoContinuo.h"
#include "module/ExportacaoModulo.h"

namespace {

// The nature of operation of the notes' items (5101), longer than the 40 characters the forms print.
const QString kNatureza = QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO NO PAIS");

// Where each form prints the first 40 characters of the nature's description (line, column, both
// counted from 1), as their layouts place it.
struct PosicaoNatureza {
    const char *forma;
    int linha, coluna;
};
const PosicaoNatureza kPosicoesNatureza[] = {{"continuo", 10, 3}, {"sorvanta", 9, 2}, {"orlandil", 9, 3}, {"cotrivalia", 9, 1}};

class NotaSaidaContinuoTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, '%1')")
                 .arg(kNatureza));
    }

    // The golden page of a form, after its nature of operation is found where the form prints it:
    // the golden files hold it there too, so a page that lost it fails here first.
    void confereGoldenComNatureza(const QString &nome, const QString &pagina)
    {
        const QString forma = nome.section(QLatin1Char('_'), 0, 0);
        const PosicaoNatureza *pos = nullptr;
        for (const PosicaoNatureza &p : kPosicoesNatureza)
            if (forma == QLatin1String(p.forma))
                pos = &p;
        ASSERT_TRUE(pos) << nome.toStdString();
        const QStringList linhas = pagina.split(QLatin1Char('\n'));
        ASSERT_GE(linhas.size(), pos->linha) << nome.toStdString();
        EXPECT_EQ(linhas[pos->linha - 1].mid(pos->coluna - 1, 40), kNatureza.left(40)) << nome.toStdString();
        EXPECT_TRUE(linhas[pos->linha - 1].left(pos->coluna - 1).trimmed().isEmpty()) << nome.toStdString();
        confereGolden(nome, pagina);
    }

    // Prints the notes through the export of that name, as the print button does.
    void imprime(const char *exportacao, std::initializer_list<int> notas, int setups, bool preview = false)
    {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = '%1'").arg(QString::fromLatin1(exportacao)));
        TF_Nota_Faturada *n = abreNotas();
        marca(n, notas);
        for (int i = 0; i < setups; ++i) {
            setup(preview);
            if (preview)
                modal->expectClose(mrCancel);  // the preview window of the note
        }
        n->b_imprime_notaClick(nullptr);
    }

    // Note 10 (order 502) with `itens` more product rows and a body text of three lines.
    void notaLonga(int itens)
    {
        for (int i = 0; i < itens; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 5020, 1, 1, 2, 5, 10)")
                     .arg(7000 + i));
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'PRIMEIRA LINHA\r\nSEGUNDA LINHA\rTERCEIRA' WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
    }
};

TEST_F(NotaSaidaContinuoTest, TheNewExportsResolveByTheirExactNames)
{
    const std::pair<const char *, void (*)(void *)> exportacoes[] = {
        {"ex_impressao_nota_saida_masquedo_continuo", &ex_impressao_nota_saida_masquedo_continuo},
        {"ex_impressao_nota_saida_sorvanta", &ex_impressao_nota_saida_sorvanta},
        {"ex_impressao_nota_saida_masquedo_orlandil", &ex_impressao_nota_saida_masquedo_orlandil},
        {"ex_ImpressaoNotaSaidaCotrivalia", &ex_ImpressaoNotaSaidaCotrivalia},
    };
    for (const auto &[nome, funcao] : exportacoes) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(ExportacoesImpressao().contains(QString::fromLatin1(nome)));
        EXPECT_EQ(ExportacaoPropria(QString::fromLatin1(nome)), reinterpret_cast<void *>(funcao));
    }
    EXPECT_EQ(ExportacaoPropria("ex_impressaonotasaidacotrivalia"), nullptr);
}

TEST_F(NotaSaidaContinuoTest, GoldenPagesOfAOnePageAndAContinuedNoteOnEachForm)
{
    // 22 further products: with the first product, the seal line, the three-line text and the
    // fiscal observation the body takes 28 lines; the break falls inside the text on the
    // continuous and Orlandil forms, before it on the Sorvanta form.
    notaLonga(22);
    for (const char *nome : {"continuo", "sorvanta", "orlandil"}) {
        SCOPED_TRACE(nome);
        const QString exportacao = QString::fromLatin1(nome) == QLatin1String("sorvanta") ? QStringLiteral("ex_impressao_nota_saida_sorvanta")
                                                                                           : QStringLiteral("ex_impressao_nota_saida_masquedo_") + nome;
        imprime(exportacao.toLatin1().constData(), {10}, 1, true);
        EXPECT_EQ(situacao(5020), "G/10") << "a preview writes nothing back";
        TRDprint *p = F_Nota_Faturada->RDprint;
        ASSERT_EQ(p->PageCount(), 2);
        confereGoldenComNatureza(QString::fromLatin1(nome) + QStringLiteral("_continua_1"), semHora(p->PageText(1)));
        confereGoldenComNatureza(QString::fromLatin1(nome) + QStringLiteral("_continua_2"), semHora(p->PageText(2)));
    }
    // A one-page note of each form, printed: written back with the next number.
    for (const char *nome : {"ex_impressao_nota_saida_masquedo_continuo", "ex_impressao_nota_saida_sorvanta", "ex_impressao_nota_saida_masquedo_orlandil",
                             "ex_ImpressaoNotaSaidaCotrivalia"}) {
        SCOPED_TRACE(nome);
        Capture cap;
        imprime(nome, {20}, 1);
        ASSERT_EQ(cap.paginas.size(), 1u);
        EXPECT_EQ(situacao(5010), "I/1500");
        confereGoldenComNatureza(QString::fromLatin1(nome).section('_', -1).remove(QStringLiteral("ImpressaoNotaSaida")).toLower() +
                                     QStringLiteral("_uma_pagina"),
                                 semHora(cap.paginas[0]));
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
        host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1499 WHERE CODIGO_EMPRESA = 1");
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '501-' || SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-') + 1)");
    }
}

TEST_F(NotaSaidaContinuoTest, APageBreaksByItsBodyLinesWithTheCarriedTotal)
{
    // Body lines: the products and the fiscal observation (no seal). Continuous form: 25 on the
    // first page, the 26th opens a continuation page; Sorvanta 24; Orlandil 25.
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 500");
    struct Caso {
        const char *exportacao;
        int itens;  // product rows beside the note's first one
        int paginas, carry, trazido;
    } casos[] = {
        {"ex_impressao_nota_saida_masquedo_continuo", 23, 1, 0, 0},
        {"ex_impressao_nota_saida_masquedo_continuo", 24, 2, 53, 28},
        {"ex_impressao_nota_saida_sorvanta", 22, 1, 0, 0},
        {"ex_impressao_nota_saida_sorvanta", 23, 2, 52, 28},
        {"ex_impressao_nota_saida_masquedo_orlandil", 23, 1, 0, 0},
        {"ex_impressao_nota_saida_masquedo_orlandil", 24, 2, 52, 27},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + std::to_string(c.itens));
        host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO >= 7000");
        for (int i = 0; i < c.itens; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 5020, 1, 1, 2, 5, 10)")
                     .arg(7000 + i));
        imprime(c.exportacao, {10}, 1, true);
        TRDprint *p = F_Nota_Faturada->RDprint;
        ASSERT_EQ(p->PageCount(), c.paginas);
        if (c.paginas == 1)
            continue;
        // Carried: every product (the first 100,00, the others 10,00); the break falls on the
        // observation line.
        const QString total = FormatFloat(QStringLiteral("##,###,##0.00"), 100 + 10 * c.itens);
        EXPECT_EQ(linhaDe(p->PageText(1), QStringLiteral("A TRANSPORTAR....           ") + total), c.carry);
        EXPECT_EQ(linhaDe(p->PageText(2), QStringLiteral("DE TRANSPORTE....           ") + total), c.trazido);
        EXPECT_EQ(linhaDe(p->PageText(1), QStringLiteral("Valor Total: ")), 0) << "the stub prints on the last page only";
        EXPECT_NE(linhaDe(p->PageText(2), QStringLiteral("Valor Total: ")), 0);
        EXPECT_NE(linhaDe(p->PageText(1), QStringLiteral("********")), 0);
    }
}

TEST_F(NotaSaidaContinuoTest, ANoteOfAPlantCompanyGoesToThePlantFormAndTitlesAreRenamedOnlyByTheWriteBack)
{
    // The grid stands on a note of company 1; the note of company 4 still prints on the Velquira
    // form, and each note names its own company as producer.
    Capture cap;
    TF_Nota_Faturada *n = abreNotas();
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_masquedo_continuo'");
    marca(n, {400, 20});
    for (int i = 0; i < 2; ++i) {
        setup(true);
        modal->expectClose(mrCancel);
    }
    n->b_imprime_notaClick(nullptr);
    // The preview shows the new title numbers; the titles keep theirs.
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), "501-1,501-2");
    EXPECT_EQ(situacao(5010), "G/20");

    marca(n, {400, 20});
    setup();
    setup();
    n->b_imprime_notaClick(nullptr);
    ASSERT_EQ(cap.paginas.size(), 2u);
    EXPECT_NE(cap.paginas[0].indexOf("1500-1"), -1);
    EXPECT_NE(cap.paginas[0].indexOf("MERCADORIA PRODUZIDA POR"), -1);
    EXPECT_EQ(linhaDe(cap.paginas[0], "A TRANSPORTAR"), 0);
    EXPECT_EQ(cap.paginas[1].section('\n', 2, 2).mid(119, 6), "000800") << "the Velquira form";
    EXPECT_NE(cap.paginas[1].indexOf("Planta 4 Ltda SIF 774"), -1);
    EXPECT_EQ(situacao(5400), "I/800");
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), "1500-1,1500-2");
}

TEST_F(NotaSaidaContinuoTest, TheProducerLineOfCompany9NamesItsPlantOnTheOrlandilFormOnly)
{
    host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS, SIF) "
         "VALUES (9, 'Unidade Nove Ltda', '11.222.333/0001-81', 'TO', 'FRIG', 1, '909')");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (9, 899)");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 9 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    struct Caso {
        const char *exportacao, *produtor;
    } casos[] = {
        {"ex_impressao_nota_saida_masquedo_orlandil", "ZELMARO IND. COM. ALIM. LTDA."},
        {"ex_impressao_nota_saida_masquedo_continuo", "Unidade Nove Ltda"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.exportacao);
        imprime(c.exportacao, {20}, 1, true);
        const QString pagina = F_Nota_Faturada->RDprint->PageText(1);
        EXPECT_NE(pagina.indexOf(QStringLiteral("MERCADORIA PRODUZIDA POR %1 SIF 909").arg(QString::fromLatin1(c.produtor))), -1) << pagina.toStdString();
    }
}

TEST_F(NotaSaidaContinuoTest, FreightClauseByTheStateOfTheNotesCompany)
{
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 40 WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    host("INSERT INTO NOVRA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, CIDADE, UF, TIPO_FRETE, ALIQUOTA_ICMS) VALUES (1, 1, 'Araguaína', 'TO', 1, 12)");
    struct Caso {
        const char *exportacao, *uf, *esperado;
    } casos[] = {
        {"ex_impressao_nota_saida_masquedo_continuo", "TO", "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 40,00"},
        {"ex_impressao_nota_saida_masquedo_continuo", "MS", "Base Cálculo FRETE:    40,00   Valor ICMS Frete     4,80 Aliq: 12,00"},
        {"ex_impressao_nota_saida_masquedo_orlandil", "MS", "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 40,00"},
        {"ex_impressao_nota_saida_sorvanta", "MS", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + c.uf);
        host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET UF = '%1' WHERE CODIGO_EMPRESA = 1").arg(QString::fromLatin1(c.uf)));
        imprime(c.exportacao, {20}, 1, true);
        const QString pagina = F_Nota_Faturada->RDprint->PageText(1);
        if (c.esperado)
            EXPECT_NE(pagina.indexOf(QString::fromUtf8(c.esperado)), -1) << pagina.toStdString();
        else
            EXPECT_EQ(pagina.indexOf("FRETE"), -1);
    }
}

TEST_F(NotaSaidaContinuoTest, CotrivaliaPrintsThirteenBodyLinesAndRefusesFourteen)
{
    // Nine products, the three-line text and the fiscal observation: 13 lines; one more: 14.
    host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 500");
    notaLonga(8);
    Capture cap;
    imprime("ex_ImpressaoNotaSaidaCotrivalia", {10}, 1, true);
    const QString pagina = F_Nota_Faturada->RDprint->PageText(1);
    EXPECT_EQ(linhaDe(pagina, "TERCEIRA"), 33);
    EXPECT_EQ(linhaDe(pagina, "ICMS CONFORME DECRETO"), 34) << "no blank line before the freight clause at 12 lines";
    confereGoldenComNatureza("cotrivalia_treze_linhas", semHora(pagina));

    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
         "VALOR_UNITARIO, VALOR_TOTAL) VALUES (7100, 5020, 1, 1, 2, 5, 10)");
    EXPECT_THROW(imprime("ex_ImpressaoNotaSaidaCotrivalia", {10}, 1), EAbort);
    EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_TRUE(cap.dados.empty());
}

}  // namespace
