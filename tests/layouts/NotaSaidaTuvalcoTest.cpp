// The Tuvalco layouts through their configured exports: golden pages of a run of two notes (ten
// items and a wrapped body observation on one), the legend, and the write-back only of printed
// notes not printed before; on Tuvalco Norte a preview takes no number and renames no title.
#include "NotasFaturadasFixture.h"
#include "layouts/U_ImpressaoNotaSaidaTuvalco.h"
#include "module/ExportacaoModulo.h"
#include "print/Viewer.h"
#include "sys/Settings.h"

namespace {

class NotaSaidaTuvalcoTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        for (int i = 0; i < 9; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, 5020, 1, 1, 2, 5, 10, 'KG')")
                     .arg(7000 + i));
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA ENTREGUE NO ENDERECO DO DESTINATARIO CONFORME PEDIDO DE COMPRA "
             "NUMERO 7788 DE DEZEMBRO', OBSERVACOES = 'OBS GERAL' WHERE SEQUENCIAL_NOTA_SAIDA = 5020");
        sys::setSetting(QStringLiteral("tuvalco/abatedouro_1_razao_social"), QStringLiteral("ABATEDOURO MODELO"));
        sys::setSetting(QStringLiteral("tuvalco/abatedouro_1_cidade"), QStringLiteral("BARRETOS"));
        sys::setSetting(QStringLiteral("tuvalco/abatedouro_1_cnpj"), QStringLiteral("11.222.333/0001-81"));
    }
    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
    QString titulo() { return hostScalar("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 901").toString(); }
    int sequencia() { return hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(); }
};

TEST_F(NotaSaidaTuvalcoTest, GoldenPagesAndOnlyNotesNotPrintedBeforeAreWrittenBack)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_tuvalco"), reinterpret_cast<void *>(&ex_impressao_nota_saida_tuvalco));
    // Note 20 was printed before, alone, on a controlled form under its own number typed as the
    // start: the print stored it printed and renamed its title after it; the company's counter
    // stayed. It prints again under its number.
    {
        Capture antes(&TF_Nota_Faturada::RDprint4);
        TF_Nota_Faturada *n = abreNotas();
        n->controla_formulario = 1;
        n->numero_nota_inicial = 20;
        LimpaClausulaIn(0);
        InsereClausulaIn(0, 5010);
        modal->expectClose(mrOk);  // the printer dialog
        ex_impressao_nota_saida_tuvalco(&F_Nota_Faturada);
        ASSERT_EQ(antes.paginas.size(), 1u);
        EXPECT_TRUE(linha(antes.paginas[0], 3).endsWith("000020"));
    }
    ASSERT_EQ(situacao(5010), "I/20");
    ASSERT_EQ(titulo(), "20-1");
    ASSERT_EQ(sequencia(), 1499);
    Capture cap(&TF_Nota_Faturada::RDprint4);
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_tuvalco", {10, 20});
    modal->expectClose(mrOk);  // the printer dialog
    n->b_imprime_notaClick(nullptr);
    ASSERT_EQ(cap.dados.size(), 1u);
    ASSERT_EQ(cap.paginas.size(), 2u);
    const QString p1 = cap.paginas[0];
    EXPECT_TRUE(linha(p1, 28).contains("Dianteiro")) << "the tenth item";
    // Ten items: the body observation from line 35, wrapped at 61.
    EXPECT_TRUE(linha(p1, 35).mid(10).startsWith("MERCADORIA ENTREGUE NO ENDERECO DO DESTINATARIO CONFORME")) << linha(p1, 35).toStdString();
    EXPECT_TRUE(linha(p1, 36).mid(10).startsWith("PEDIDO DE COMPRA NUMERO 7788 DE DEZEMBRO"));
    EXPECT_TRUE(linha(p1, 57).startsWith("GADO ABATIDO NO FRIGOIFICO ABATEDOURO MODELO LTDA"));
    EXPECT_TRUE(linha(p1, 58).startsWith("BARRETOS/SP - CNPJ 11.222.333/0001-81"));
    EXPECT_TRUE(linha(p1, 3).endsWith("001500"));
    EXPECT_TRUE(linha(cap.paginas[1], 3).endsWith("000020")) << "a reprint keeps its number";
    confereGolden("tuvalco_nota_1500", semHora(p1).replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d$"), QRegularExpression::MultilineOption), QStringLiteral("HH:MM")));
    // Only the new note is written back; the reprint renames no title and takes no number.
    EXPECT_EQ(situacao(5020), "I/1500");
    EXPECT_EQ(situacao(5010), "I/20");
    EXPECT_EQ(titulo(), "20-1");
    EXPECT_EQ(sequencia(), 1500);
}

TEST_F(NotaSaidaTuvalcoTest, ANorthPreviewTakesNoNumberAndRenamesNoTitle)
{
    Capture cap;
    TF_Nota_Faturada *n = abreParaImprimir("ex_impressao_nota_saida_tuvalconorte", {10, 20});
    setup(true);
    modal->expect([](TForm *f) {
        EXPECT_NE(qobject_cast<TReportPreviewForm *>(f), nullptr);
        return mrCancel;
    });
    n->b_imprime_notaClick(nullptr);
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_TRUE(n->RDprint->PageText(2).section('\n', 1, 1).endsWith("001501")) << "the numbers the notes would get";
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(situacao(5010), "G/20");
    EXPECT_EQ(titulo(), "501-1");
    EXPECT_EQ(sequencia(), 1499);

    n = abreParaImprimir("ex_impressao_nota_saida_tuvalconorte", {10, 20});
    setup(false);
    n->b_imprime_notaClick(nullptr);
    ASSERT_EQ(cap.paginas.size(), 2u);
    confereGolden("tuvalconorte_nota_1501", cap.paginas[1].replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d$"), QRegularExpression::MultilineOption), QStringLiteral("HH:MM")));
    EXPECT_EQ(situacao(5020), "I/1500");
    EXPECT_EQ(situacao(5010), "I/1501");
    EXPECT_EQ(titulo(), "1501-1");
    EXPECT_EQ(sequencia(), 1501);
}

// Under controlled forms the notes take the typed numbers: a preview only looked at leaves the
// typed start number as it was; the print stores the notes under it and moves it past them.
TEST_F(NotaSaidaTuvalcoTest, ANorthPreviewLeavesTheTypedStartNumberAsTyped)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_tuvalconorte'");
    TF_Nota_Faturada *n = abreNotas();
    n->controla_formulario = 1;
    n->numero_nota_inicial = 700;
    auto imprime = [] {
        LimpaClausulaIn(0);
        for (int seq : {5010, 5020})
            InsereClausulaIn(0, seq);
        ex_impressao_nota_saida_tuvalconorte(&F_Nota_Faturada);
    };
    Capture cap;
    setup(true);
    modal->expectClose(mrCancel);  // the preview, only looked at
    imprime();
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(n->numero_nota_inicial, 700);
    EXPECT_EQ(situacao(5010), "G/20");

    setup(false);
    imprime();
    ASSERT_EQ(cap.paginas.size(), 2u);
    // In note-number order: note 10 (sequence 5020) first.
    EXPECT_TRUE(cap.paginas[0].section('\n', 1, 1).endsWith("000700")) << cap.paginas[0].section('\n', 1, 1).toStdString();
    EXPECT_EQ(situacao(5020), "I/700");
    EXPECT_EQ(situacao(5010), "I/701");
    EXPECT_EQ(n->numero_nota_inicial, 702);
    EXPECT_EQ(sequencia(), 1499) << "typed numbers leave the company's counter";
}

}  // namespace
