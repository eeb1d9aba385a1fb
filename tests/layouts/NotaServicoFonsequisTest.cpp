// The Fonsequis service-invoice layout called by the host with its manual-invoice screen and a
// printer component: golden pages of a run of two notes (one with a description of three lines,
// one continuing on a second page), and the notes' records marked only after real output.
#include "BillingFixture.h"
#include "NotasFaturadasFixture.h"
#include "layouts/U_ImpressaoNotaSaidaAvulsaServicoFonsequis.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/ExportacaoModulo.h"

namespace {

class NotaServicoFonsequisTest : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        host("UPDATE NOVRA_FIN.CLIENTE SET CGC = '12345678000195', TIPO_PESSOA = 'J', ENDERECO = 'Rua A', NUMERO = '10', CIDADE = 'Palmas', "
             "INSCRICAO_ESTADUAL = '290000000' WHERE CODIGO_CLIENTE = 10");
        host("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) VALUES (5933, 'S', 'Prestação de serviço')");
        nota(6001, 3001, "REVISAO DA CAMARA FRIA");
        nota(6002, 3002, QString());
        // A description of 200 characters: three lines; a quantity of 0 leaves its column empty.
        item(1, 6001, 2, QStringLiteral("Manutenção ") + QString(189, QLatin1Char('M')), 150);
        item(2, 6001, 0, QStringLiteral("Deslocamento"), 50);
        // 26 items: 24 fill the first page of the note, two go on a second page.
        for (int i = 0; i < 26; ++i)
            item(10 + i, 6002, 1, QStringLiteral("Servico %1").arg(i + 1), 10);
        host("INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, "
             "TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (1, 6001, 5933, 11, 1, 200, 5, 10)");
        for (int n : {6001, 6002})
            InsereClausulaIn(3, n);
        tela = new TF_Nota_Avulsa;
        impressora = new TRDprint;
    }
    void TearDown() override
    {
        delete tela;
        delete impressora;
        BillingFixture::TearDown();
    }

    void nota(int seq, int numero, const QString &observacao)
    {
        host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (%1, 'P', 1)").arg(seq));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, ORIGEM, "
                            "SITUACAO, DATA_EMISSAO, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, OBSERVACOES_CORPO) "
                            "VALUES (%1, %1, %2, 1, 10, 'M', 'G', TO_DATE('16/12/2026', 'DD/MM/YYYY'), 5933, 200, %3)")
                 .arg(seq)
                 .arg(numero)
                 .arg(observacao.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + observacao + QLatin1Char('\'')));
    }
    void item(int id, int nota, double quantidade, const QString &descricao, double total)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, DESCRICAO, "
                            "UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, %2, 1, '%3', 'UN', %4, %5, %5)")
                 .arg(id)
                 .arg(nota)
                 .arg(descricao)
                 .arg(quantidade)
                 .arg(total));
    }
    void setup(bool preview)
    {
        modal->expect([preview](TForm *f) {
            qobject_cast<TPrintSetupForm *>(f)->CK_Preview->setChecked(preview);
            return mrOk;
        });
    }
    QString situacoes() { return hostList("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL"); }

    TF_Nota_Avulsa *tela = nullptr;
    TRDprint *impressora = nullptr;
};

TEST_F(NotaServicoFonsequisTest, OneDocumentForTheRunWithTheHeaderOnEveryPageAndTheRecordsMarkedAfterOutput)
{
    auto exportacao = reinterpret_cast<void (*)(void *, void *)>(ExportacaoPropria("ex_impressao_nota_saida_avulsa_servico_Fonsequis"));
    ASSERT_EQ(exportacao, &ex_impressao_nota_saida_avulsa_servico_Fonsequis);
    QByteArray dados;
    TRDprint::SpoolFunction guardado = TRDprint::Spooler();
    TRDprint::Spooler() = [&](const QString &, const QString &, const QByteArray &d) { dados = d; };
    setup(false);
    exportacao(tela, impressora);
    TRDprint::Spooler() = guardado;
    EXPECT_FALSE(dados.isEmpty());
    ASSERT_EQ(impressora->PageCount(), 3);
    for (int p = 1; p <= 3; ++p)
        confereGolden(QStringLiteral("fonsequis_pagina_%1").arg(p), impressora->PageText(p));
    EXPECT_EQ(impressora->PageText(3).section('\n', 21, 21).trimmed().left(6), "000101") << "the continued note's items go on on line 22";
    EXPECT_EQ(situacoes(), "A,A");
}

// The tax line: below an observation that reaches past line 54 it goes on the observation's last
// line (each carriage return advances a line, the text after the last one does not); a note
// without ISS prints zeros in the three boxes.
TEST_F(NotaServicoFonsequisTest, TaxLineBelowALongObservationAndZerosWithoutIss)
{
    // Nine parts from line 47: lines 47 to 55.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = 6001",
         {{"o", QStringLiteral("O1\rO2\rO3\rO4\rO5\rO6\rO7\rO8\rO9")}});
    setup(true);
    modal->expectClose(mrCancel);  // the preview window
    ImpressaoNotaSaidaAvulsaServicoFonsequis(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 3);
    auto linha = [&](int pagina, int n) { return impressora->PageText(pagina).section('\n', n - 1, n - 1); };
    const QString moeda = QStringLiteral("###,###,##0.00");
    EXPECT_EQ(linha(1, 47).mid(1, 2), "O1");
    EXPECT_EQ(linha(1, 55).mid(1, 2), "O9");
    // ISS base 200, rate 5, tax 10 and the note's 200 on line 55, nothing on line 56.
    EXPECT_EQ(linha(1, 55).mid(29, 7).trimmed(), FormatFloat(moeda, 200));
    EXPECT_EQ(linha(1, 55).mid(47, 7).trimmed(), FormatFloat("00#.###", 5));
    EXPECT_EQ(linha(1, 55).mid(78, 10).trimmed(), FormatFloat(moeda, 10));
    EXPECT_EQ(linha(1, 55).mid(149, 10).trimmed(), FormatFloat(moeda, 200));
    EXPECT_TRUE(linha(1, 56).trimmed().isEmpty()) << linha(1, 56).toStdString();
    // Note 6002 has no ISS row: zeros in the three boxes of its line 54 (its last page).
    EXPECT_EQ(linha(3, 54).mid(29, 7).trimmed(), FormatFloat(moeda, 0));
    EXPECT_EQ(linha(3, 54).mid(47, 7).trimmed(), FormatFloat("00#.###", 0));
    EXPECT_EQ(linha(3, 54).mid(78, 10).trimmed(), FormatFloat(moeda, 0));
}

TEST_F(NotaServicoFonsequisTest, APreviewOrACancelledSetupMarksNothing)
{
    setup(true);
    modal->expectClose(mrCancel);  // the preview window
    ImpressaoNotaSaidaAvulsaServicoFonsequis(tela, impressora);
    EXPECT_EQ(impressora->PageCount(), 3);
    EXPECT_EQ(situacoes(), "P,P");

    modal->expectClose(mrCancel);  // the set-up dialog
    ImpressaoNotaSaidaAvulsaServicoFonsequis(tela, impressora);
    EXPECT_FALSE(impressora->Aberto());
    EXPECT_EQ(situacoes(), "P,P");

    // Never reached through a configured name: it takes other arguments.
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_avulsa_servico_Fonsequis'");
    EXPECT_THROW(ChamaExportacaoConfigurada(QStringLiteral("imprime_nota_saida"), nullptr), ErroCarregandoDll);
}

}  // namespace
