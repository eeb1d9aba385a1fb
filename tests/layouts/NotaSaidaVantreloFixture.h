#pragma once
// The invoiced-notes fixture of the Vantrelo family's forms: product 1234, the series and fiscal
// seal of company 1, categories 99 and 150, a printer port for billing types 3, 4 and 5, the jobs
// handed to the ports, and the write-back of a note read in one text.
#include "NotasFaturadasFixture.h"
#include "PaginaEsperada.h"
#include "db/DatabaseError.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"

namespace {

// A text of `n` letters, each piece telling where it was cut.
[[maybe_unused]] QString letras(int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar('A' + i % 26);
    return t;
}

QString moeda(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }

// The jobs handed to printer ports, each with its pages as they stood when it was sent.
struct Portas {
    struct Job {
        QString porta, dispositivo;
        std::vector<QString> paginas;
    };
    std::vector<Job> jobs;
    TRDprint::PortFunction saved = TRDprint::PortWriter();
    Portas()
    {
        TRDprint::PortWriter() = [this](const QString &porta, const QString &dispositivo, const QByteArray &) {
            Job j{porta, dispositivo, {}};
            TRDprint *p = F_Nota_Faturada->RDprint;
            for (int i = 1; i <= p->PageCount(); ++i)
                j.paginas.push_back(p->PageText(i));
            jobs.push_back(j);
        };
    }
    ~Portas() { TRDprint::PortWriter() = saved; }
};

class NotaSaidaVantreloFixture : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_PRODUTO = 1234, DESCRICAO = 'PICANHA BOVINA' WHERE SEQUENCIAL_PRODUTO = 1",
                 "UPDATE NOVRA_FIN.CLIENTE SET FONE = '6333334444' WHERE CODIGO_CLIENTE = 10",
                 "UPDATE NOVRA_VEN.PARAMETROS SET SERIE = 'U', UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-77', MARCA = 'VTR'",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (99, 'Remessa', 1)",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (150, 'Amostra', 1)",
                 "INSERT INTO NOVRA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (3, 'LPT1')",
                 "INSERT INTO NOVRA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (4, 'LPT2')",
                 "INSERT INTO NOVRA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (5, '/dev/usb/lp0')",
             })
            host(QString::fromUtf8(sql));
    }

    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
    static QString em(const QString &pagina, int l, int coluna, int n) { return linha(pagina, l).mid(coluna - 1, n); }

    // The form's export, called as the host calls it.
    virtual void chama() = 0;
    // The host's call of the export with these notes under key 0.
    void exporta(std::initializer_list<int> chaves)
    {
        LimpaClausulaIn(0);
        for (int c : chaves)
            InsereClausulaIn(0, c);
        chama();
    }
    void especie(int seq, const char *especie, int categoria)
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET ESPECIE = '%1', SEQUENCIAL_CATEGORIA_PEDIDO = %2 WHERE SEQUENCIAL_NOTA_SAIDA = %3")
                 .arg(QString::fromLatin1(especie))
                 .arg(categoria)
                 .arg(seq));
    }
    // Items of product 1 added to a note up to `total` items, without the load's seal row.
    void itens(int seq, int total)
    {
        host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
        for (int i = 1; i < total; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, %2, 1, 2, 12.5, 8, 100, 'KG')")
                     .arg(seq * 100 + i)
                     .arg(seq));
    }
    // Note 5010 for a customer abroad: its order's contract, observation `obs`, container and the
    // exchange rate of its sales order; eight more products, each of a classification of its own.
    void exportacaoComNoveClasses(const QString &obs)
    {
        host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 10");
        host("INSERT INTO NOVRA_FIN.CONTRATO (ID_CONTRATO, NUMERO_CONTRATO) VALUES (7, 'CT-2026/15')");
        host(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET ID_CONTRATO = 7, OBSERVACAO_NOTA = '%1' WHERE SEQUENCIAL_PEDIDO = 501").arg(obs));
        host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
        host("INSERT INTO NOVRA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, CODIGO_INDICE, VALOR_TAXA_CAMBIO) VALUES (1, 'OV 1', 2, 5.4321)");
        host("INSERT INTO NOVRA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (1, 'INV-1', 1)");
        host("INSERT INTO NOVRA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE) VALUES (1, 501, 'MSCU1', 1)");
        host("INSERT INTO NOVRA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)");
        for (int i = 2; i <= 9; ++i) {
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO) VALUES (%1, '0201300%1', '%2')")
                     .arg(i)
                     .arg(QChar('A' + i - 1)));
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_CLASSIFICACAO_FISCAL) VALUES (%1, %1, 'CORTE %1', %1)").arg(i));
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, 5010, %2, 1, 1, 1, 1, 'KG')")
                     .arg(5020 + i)
                     .arg(i));
        }
    }
    QString escrita(int seq)
    {
        return hostScalar(QStringLiteral("SELECT N.SITUACAO || '/' || N.NOTA_SAIDA || '/' || NVL(N.SERIE, '-') || '/' || "
                                         "DECODE(P.DATA_IMPRESSAO_NOTA, NULL, 'N', 'S') FROM NOVRA_MAT.NOTA_SAIDA N "
                                         "JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = %1")
                              .arg(seq))
            .toString();
    }
};

}  // namespace
