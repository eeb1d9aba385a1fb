// The laser slips of invoiced notes: one slip per open title of the selected notes, each numbered
// by the database and printed on its own as a PDF, every note checked before anything prints.
#include "../print/PrintTestSupport.h"
#include "GeracaoFixture.h"
#include "billing/U_Nota_Faturada_Boleto.h"

using boletoteste::u;

namespace {

class LaserNotaFaturada : public GeracaoBoleto {
protected:
    void SetUp() override
    {
        GeracaoBoleto::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 5 WHERE SEQUENCIAL_PEDIDO = 3001",
                 "UPDATE NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = 3001 WHERE SEQUENCIAL_NOTA_SAIDA = 7001",
                 "INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 5, 10, 0)",
             })
            host(QString::fromUtf8(sql));
    }

    // A second note of the load list whose NF-e has not gone out yet, with title 505.
    void notaNaoTransmitida()
    {
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) "
             "VALUES (3002, 1, 90, 89, 7, 5)");
        host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, SERIE, FORMA_EMISSAO) VALUES (62, 'E', 4712, '1', 1)");
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
             "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, SITUACAO) VALUES (7002, 4712, 1, 3002, 90, 800, 62, 'I')");
        titulo(505, "4712/1", "2030-08-10", 900, false);
        host("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (505, 7002, 3002)");
    }

    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> formulario()
    {
        std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> f(CreateForm<TF_Nota_Faturada_Detalhe_Impressao>());
        f->Empresa = 1;
        f->Q_Nota->ParamByName("romaneio")->SetAsFloat(800);
        f->Q_Nota->Open();
        f->FormShow();
        return f;
    }
    QString numeros()
    {
        QStringList n;
        for (const auto &row : host("SELECT SEQUENCIAL_TITULO_RECEBER || ':' || NVL(NUMERO_TITULO_BANCO, '-') FROM NOVRA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER > 501 ORDER BY SEQUENCIAL_TITULO_RECEBER")
                                   .result.rows)
            n << row[0].toString();
        return n.join(QLatin1Char(','));
    }
};

TEST_F(LaserNotaFaturada, EachTitlePrintsItsOwnNumberedSlip)
{
    auto f = formulario();
    // Laser printing only: the dot-matrix print and its slip numbers are off.
    EXPECT_FALSE(f->B_ImpressaoLaser->isHidden());
    EXPECT_FALSE(f->b_imprime->isEnabled());
    EXPECT_FALSE(f->boleto_1->isEnabled());
    EXPECT_EQ(f->boleto_1->Value(), 0);
    ASSERT_EQ(f->CurrencyEdit1->Value(), 341);
    f->B_ImpressaoLaserClick(nullptr);
    // One print per title, in note order, each numbered and committed before it printed.
    ASSERT_EQ(shell.size(), 2) << shell.join(' ').toStdString();
    EXPECT_TRUE(shell[0].startsWith("print Tit"));
    EXPECT_EQ(numeros(), "502:1001,504:1002");
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    const QString primeiro = pdfText(arquivos[0]);
    const QString segundo = pdfText(arquivos[1]);
    EXPECT_TRUE(primeiro.contains("109/00001001")) << primeiro.toStdString();
    EXPECT_TRUE(primeiro.contains("800,00"));
    EXPECT_TRUE(segundo.contains("109/00001002")) << segundo.toStdString();
    EXPECT_TRUE(segundo.contains("700,00"));
    // Each slip starts clean: nothing of the first title is on the second.
    EXPECT_FALSE(segundo.contains("109/00001001"));
    EXPECT_FALSE(segundo.contains("800,00"));
}

// The payer's inscription on the slip reads as the client's register holds it: the 15 digits
// the title is filled with (a leading zero for the remittances) do not shift it in the mask.
TEST_F(LaserNotaFaturada, ThePayersCnpjOrCpfIsPrintedAsStored)
{
    struct Caso {
        const char *cgc, *tipo, *impresso;
    };
    for (const Caso &c : {Caso{"33.000.167/0001-01", "J", "CNPJ: 33.000.167/0001-01"}, Caso{"012.345.678-90", "F", "CPF: 012.345.678-90"}}) {
        SCOPED_TRACE(c.impresso);
        host(QStringLiteral("UPDATE NOVRA_FIN.CLIENTE SET CGC = '%1', TIPO_PESSOA = '%2' WHERE CODIGO_CLIENTE = 90").arg(QLatin1String(c.cgc), QLatin1String(c.tipo)));
        arquivos.clear();
        auto f = formulario();
        f->B_ImpressaoLaserClick(nullptr);
        ASSERT_EQ(arquivos.size(), 2);
        for (const QString &arquivo : arquivos) {
            const QString texto = pdfText(arquivo);
            EXPECT_TRUE(texto.contains(QLatin1String(c.impresso))) << texto.toStdString();
        }
    }
}

TEST_F(LaserNotaFaturada, EveryNoteIsCheckedBeforeAnySlipPrints)
{
    notaNaoTransmitida();
    auto f = formulario();
    f->B_ImpressaoLaserClick(nullptr);
    // The first note passes; the second, whose NF-e has not been transmitted, stops the run.
    EXPECT_EQ(dialogs->lastText(), u("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"));
    EXPECT_TRUE(shell.isEmpty());
    EXPECT_EQ(numeros(), "502:-,504:-,505:-");
}

TEST_F(LaserNotaFaturada, RefusalsBeforeThePrint)
{
    struct Caso {
        double banco;
        bool seleciona;
        const char *mensagem;
    };
    for (const Caso &c : {Caso{0, true, "Não é possível imprimir os boletos para o banco 000!!!"},
                          Caso{341, false, "Selecione alguma Nota para poder imprimir o boleto!!!"},
                          Caso{237, true, "Não há boletos a serem impressos para este banco!"}}) {
        SCOPED_TRACE(c.mensagem);
        auto f = formulario();
        f->CurrencyEdit1->SetValue(c.banco);
        if (!c.seleciona)
            f->DBGrid1->clearSelection();
        EXPECT_THROW(f->B_ImpressaoLaserClick(nullptr), EAbort);
        EXPECT_EQ(dialogs->lastText(), u(c.mensagem));
    }
    EXPECT_TRUE(shell.isEmpty());
    EXPECT_EQ(numeros(), "502:-,504:-");
}

}  // namespace
