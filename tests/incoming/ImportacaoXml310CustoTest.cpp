// The NF-e 3.10 / CT-e 2.00 import's average cost of the saved items: through the item screen's
// unit-cost routine, inside the save's transaction, only when an item was written with a credit.
#include "NotaEntradaFixture.h"
#include "ScriptedDialogs.h"

#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "module/DataModule_Library.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

class ImportacaoXml310Custo : public NotaEntradaFixture {
protected:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES (901, 9001, 'Sal grosso', 'KG', 'E')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 // The saved invoice: goods 200, discount 20, expenses 10; its item of goods 100
                 // in 10 stock units, at the unit cost it was written with.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS, FRETE, VALOR_TOTAL, IMPORTADA, "
                 "ID_MODELO_DOCUMENTO_EFD) VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 200, 20, 10, 0, 190, 1, 2)",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, VALOR_MERCADORIA, VALOR_UNITARIO_ITEM, VALOR_UNITARIO, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, "
                 "UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM) "
                 "VALUES (7001, 700, 9001, 1, 1102, 100, 100, 10, 7, 10, 10, 'KG', 0, 0)",
             })
            host(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        delete form.data();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
        NotaEntradaFixture::TearDown();
    }
    double custo() { return hostScalar(QStringLiteral("SELECT VALOR_UNITARIO FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble(); }
    QPointer<Form> form;
};

TEST_F(ImportacaoXml310Custo, TheSavedItemsAverageCostWithinTheSave)
{
    form = CreateForm<Form>();
    TDatabase *db = DataModule_Library->Database1;
    TF_Nota_Entrada_Detalhe_Item_Novo *editor = F_Nota_Entrada_Detalhe_Item_Novo;
    ASSERT_NE(editor, nullptr);
    TQuery *principal = detalhe->MainTable;
    // No item with a credit: nothing recomputed.
    form->geraCustoMedio = false;
    db->StartTransaction();
    form->atualizaDadosCustoMedioUnitario(700);
    db->Commit();
    EXPECT_DOUBLE_EQ(custo(), 7);

    // The item's share of the header's discount and expenses (100 of 200): 100 - 10 + 5, over 10.
    const double esperado = (100 - 20 * 100.0 / 200 + 10 * 100.0 / 200) / 10;
    form->geraCustoMedio = true;
    detalhe->solicita_boletim_ocorrencia = 1;
    db->StartTransaction();
    form->atualizaDadosCustoMedioUnitario(700);
    EXPECT_DOUBLE_EQ(custo(), esperado);
    EXPECT_DOUBLE_EQ(editor->Custo_medio_unit_old, 7);
    EXPECT_DOUBLE_EQ(editor->Custo_medio_unit_new, esperado);
    EXPECT_EQ(detalhe->solicita_boletim_ocorrencia, 0);
    EXPECT_EQ(detalhe->MainTable, principal) << "the detail's note is given back";
    // A later failure of the save undoes it with the invoice.
    db->Rollback();
    EXPECT_DOUBLE_EQ(custo(), 7);

    db->StartTransaction();
    form->atualizaDadosCustoMedioUnitario(700);
    db->Commit();
    EXPECT_DOUBLE_EQ(custo(), esperado);
    // The workspace after the commit, when it called the import.
    ws->telaChamadaNotaEntrada = true;
    form->atualizaNotasDaAreaDeTrabalho();
    EXPECT_TRUE(ws->Q_Nota_Entrada->Active());
}

TEST_F(ImportacaoXml310Custo, WithoutTheDetailScreenTheSaveIsTold)
{
    form = CreateForm<Form>();
    form->geraCustoMedio = true;
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    F_Nota_Entrada_Detalhe_Novo = nullptr;
    QString erro;
    try {
        form->atualizaDadosCustoMedioUnitario(700);
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    F_Nota_Entrada_Detalhe_Novo = d;
    EXPECT_EQ(erro, QStringLiteral("Custo médio dos itens não atualizado: a tela de detalhes da nota de entrada não está aberta."));
    EXPECT_DOUBLE_EQ(custo(), 7);
}

}  // namespace
