// The standard trade bill of the slip service form: one A4 page per title of the invoices under
// key 8, two copies of the bill on it, read back from the PDF.
#include "../print/PrintTestSupport.h"
#include "GeracaoFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using boletoteste::u;

namespace {

class DuplicataPadrao : public GeracaoBoleto {
protected:
    void SetUp() override
    {
        GeracaoBoleto::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL",
                 "UPDATE NOVRA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = '123456', FONE = '(19) 3333-0000', UF = 'SP' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_FIN.CLIENTE SET CIDADE = 'Campinas', UF = 'SP', INSCRICAO_ESTADUAL = '998877' WHERE CODIGO_CLIENTE = 90",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1800 WHERE SEQUENCIAL_NOTA_SAIDA = 7001",
                 "UPDATE NOVRA_FIN.TITULO_RECEBER SET DESCONTO = 2, DATA_DESCONTO = TO_DATE('2030-06-01', 'YYYY-MM-DD') WHERE SEQUENCIAL_TITULO_RECEBER = 502",
                 // A title of the invoice's order only.
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, CODIGO_CLIENTE, "
                 "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (506, 1, 5, 341, 90, '4711/3', TO_DATE('2024-04-10', 'YYYY-MM-DD'), "
                 "TO_DATE('2030-08-10', 'YYYY-MM-DD'), 300)",
                 "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (506, 3001)",
                 // An invoice of a company the user may not see.
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (2, 'Outra Empresa SA', '60.701.190/0001-04')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR_TOTAL) VALUES (7003, 9999, 2, 90, 50)",
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, NUMERO_TITULO, "
                 "DATA_EMISSAO, DATA_VENCIMENTO, VALOR) VALUES (507, 2, 5, 90, '9999/1', TO_DATE('2024-04-10', 'YYYY-MM-DD'), "
                 "TO_DATE('2030-05-10', 'YYYY-MM-DD'), 50)",
                 "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (507, 7003)",
             })
            host(QString::fromUtf8(sql));
        chave(8, 7001);
        chave(8, 7003);
    }
};

TEST_F(DuplicataPadrao, OnePagePerTitleWithTwoCopiesAndTheTitlesOwnValue)
{
    auto s = servico();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("duplicatas.pdf");
    s->ppRpDuplicata->PrintToPdf(pdf);
    // Titles 502, 504 and 506 of invoice 4711, by due date; the other company's invoice gives none.
    ASSERT_EQ(pdfInfo(pdf, "Pages"), "3");
    struct Pagina {
        const char *duplicata, *valor, *extenso;
    };
    const Pagina paginas[] = {{"4711/1", "800,00", "oitocentos reais"},
                              {"4711/2", "700,00", "setecentos reais"},
                              {"4711/3", "300,00", "trezentos reais"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(paginas[i].duplicata);
        const QString t = pdfText(pdf, i + 1);
        EXPECT_EQ(t.count(QString::fromLatin1(paginas[i].duplicata)), 2) << t.toStdString();
        EXPECT_EQ(t.count(QRegularExpression(QStringLiteral("(?<![.0-9])") + QString::fromLatin1(paginas[i].valor))), 2);
        EXPECT_EQ(t.count(u("**") + QString::fromUtf8(paginas[i].extenso) + u("**")), 2);
        // The invoice total on every bill, never as the bill value of the order's title.
        EXPECT_EQ(t.count("1.800,00"), 2);
        EXPECT_TRUE(t.contains(u("1ª Via")) && t.contains(u("2ª Via")));
        EXPECT_TRUE(t.contains(u("Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL")));
        EXPECT_FALSE(t.contains("9999/1"));
        EXPECT_EQ(t.count("Desconto de"), 2);
    }
    // The discount prints as the plain number; without one the place stays empty.
    EXPECT_TRUE(pdfText(pdf, 1).contains("01/06/2030"));
    EXPECT_FALSE(pdfText(pdf, 2).contains("01/06/2030"));
}

}  // namespace
