#pragma once
// The invoiced-notes form for the forms of its own list: company 1 outside the meat packers, each
// note on a goods or export item of the load list (note 20 on two), the ICMS rule of the
// customer's region, the operation's description.
#include "NotasFaturadasFixture.h"

namespace {

class NotaSaidaListaTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        for (const char *sql : {
                 // Not a meat packer: the selected notes go to the form's list.
                 "UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1",
                 // The ICMS rule of the customer's region.
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
                 "UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET DESTINO = 17 WHERE ID_ITEM_GRUPO_ICMS = 31",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, TIPO_NATUREZA) VALUES (5101, 'VENDA DE PRODUCAO', 'S')",
                 "UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_NATUREZA_OPERACAO = 5101",
                 // Each note on a goods or export item of the load list; 5010 on two of them.
                 "INSERT INTO NOVRA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (1, 500, 5010, 'GE')",
                 "INSERT INTO NOVRA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (2, 500, 5010, 'EX')",
                 "INSERT INTO NOVRA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (3, 500, 5020, 'GE')",
                 "INSERT INTO NOVRA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (4, 500, 5030, 'EX')",
             })
            host(QString::fromUtf8(sql));
    }

    // `quantos` more product rows of one piece at 5,00 on the note.
    void produtos(int nota, int quantos, int primeiro = 7000)
    {
        for (int i = 0; i < quantos; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, %2, 1, 1, 5, 5, 'KG')")
                     .arg(primeiro + i)
                     .arg(nota));
    }
    void semObservacaoFiscal() { host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = NULL"); }

    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
    QString serie(int seq) { return hostScalar(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq)).toString(); }
};

}  // namespace
