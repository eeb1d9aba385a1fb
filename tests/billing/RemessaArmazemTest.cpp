// The warehouse shipment file of a load list: cut by the warehouse's layout, validated and
// imported in one transaction; an unreadable line refuses the whole file with its number and
// writes nothing; lines the server finds inconsistent leave the items as they were.
#include "BillingFixture.h"

#include "billing/U_Romaneio_Remessa.h"

#include <QTemporaryDir>

namespace {

class RemessaArmazem : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_LAYOUT_INTEGRACAO_RET_FAT) VALUES (1, 'Armazém Porto', 40)",
                 "INSERT INTO NOVRA_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_IMP, DESCRICAO) VALUES (41, 40, 'Retorno')",
                 "INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) "
                 "VALUES (1, 41, 'SEQUENCIAL_PEDIDO', 1, 6)",
                 "INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) "
                 "VALUES (2, 41, 'CODIGO_PRODUTO', 7, 6)",
                 "INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) "
                 "VALUES (3, 41, 'QUANTIDADE', 13, 5)",
                 "INSERT INTO NOVRA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO) "
                 "VALUES (4, 41, 'PESO', 18, 8)",
             })
            host(QString::fromUtf8(sql));
        romaneio(950, 1, QStringLiteral("AAA1B11"), QStringLiteral("TO"), QString(), QStringLiteral("ID_ARMAZEM_EXPORTACAO, LOCAL_EXPEDICAO"),
                 QStringLiteral("1, 'A'"));
        pedido(9500, 950, QStringLiteral("A"));
    }

    // The file the open dialog would give: written now, its path handed over when asked.
    std::function<QString()> arquivo(const QStringList &linhas)
    {
        const QString caminho = dir.filePath(QStringLiteral("retorno%1.txt").arg(++n));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return [caminho] { return caminho; };
    }

    QString item() { return hostScalar("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9500").toString(); }

    QTemporaryDir dir;
    int n = 0;
};

TEST_F(RemessaArmazem, FileIsImportedIntoTheOrderItemsAndUndone)
{
    const QString antes = item();
    // Leading zeros of the product code drop: 000101 is product 101.
    ASSERT_TRUE(ImportaArquivoRemessa(950, arquivo({QStringLiteral("009500000101    5  60.250"), QStringLiteral("009500000101    3  36.250")}),
                                      QStringLiteral("Detalhes Romaneio")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Arquivo Importado com Sucesso! "));
    EXPECT_EQ(item(), QStringLiteral("8/96.5"));
    EXPECT_TRUE(RemessaImportada(950));
    EXPECT_EQ(InconsistenciasRemessa(950), 0);

    DesfazImportacaoRemessa(950);
    EXPECT_FALSE(RemessaImportada(950));
    EXPECT_NE(item(), QStringLiteral("8/96.5"));
    Q_UNUSED(antes);
}

TEST_F(RemessaArmazem, BadLineRefusesTheWholeFileWithNothingWritten)
{
    const QString antes = item();
    EXPECT_FALSE(ImportaArquivoRemessa(950, arquivo({QStringLiteral("009500000101    5  60.250"), QStringLiteral("00950000A101    3  36.250")}),
                                       QStringLiteral("Detalhes Romaneio")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Linha 2 do arquivo: o produto \"00A101\" não é um número. Nenhuma linha foi importada."));
    EXPECT_FALSE(RemessaImportada(950));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.TEMP_REMESSA_ARMAZENAGEM").toInt(), 0);
    EXPECT_EQ(item(), antes);
}

TEST_F(RemessaArmazem, InconsistentLinesAreRecordedAndNothingIsShipped)
{
    const QString antes = item();
    // A weight that is not a number reads 0; a product outside the order is a mandatory inconsistency.
    ASSERT_TRUE(ImportaArquivoRemessa(950, arquivo({QStringLiteral("009500000101    5  abcdef"), QStringLiteral("009500000999    3  36.250")}),
                                      QStringLiteral("Detalhes Romaneio")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Arquivo possui inconsistências. Por favor, verifique! "));
    EXPECT_EQ(InconsistenciasRemessa(950), 1);
    EXPECT_TRUE(hostScalar("SELECT DESCRICAO FROM NOVRA_VEN.ROMANEIO_DIVERGENCIA").toString().startsWith(QStringLiteral("Linha 2:")));
    EXPECT_EQ(item(), antes);
    EXPECT_EQ(hostScalar("SELECT PESO FROM NOVRA_VEN.TEMP_REMESSA_ARMAZENAGEM WHERE CODIGO_PRODUTO = '101'").toDouble(), 0);

    // No layout configured for the warehouse: said before any file is asked for, so that a
    // cancelled file dialog cannot hide it.
    host("DELETE FROM NOVRA_VEN.LAYOUT_IMP_CAMPO");
    bool pediu = false;
    EXPECT_FALSE(ImportaArquivoRemessa(950, [&] { pediu = true; return QString(); }, QStringLiteral("Detalhes Romaneio")));
    EXPECT_FALSE(pediu);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! "));
}

}  // namespace
