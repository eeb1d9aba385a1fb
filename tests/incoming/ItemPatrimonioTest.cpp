// The asset data of an incoming asset item: the asset of the item's initial code, in the item's
// company, follows the item when the item is saved again.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_NumEdit.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "sys/Application.h"

#include <tuple>

namespace {

// Sets up one posted entry note, 700, with one item, 7001, opens the detail form's item query on
// it and links an item editor to that same query. The tests change the item through i() and then
// call editor methods directly, so both sides work on one current row. Results are read either
// from that row or from the asset table in the database.
class ItemPatrimonio : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        // The rows below and the editor's link to detalhe build on what the base sets up, so the
        // base runs first.
        NotaEntradaFixture::SetUp();
        // The statements run in order, one per call. Category 1 is updated rather than inserted,
        // so it has to exist before this loop. The item row names no CODIGO_BEM_INICIAL, so it
        // starts without an initial asset code, which the first test relies on.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) "
                 "VALUES (901, 9001, 'Trator', 'UN', 'P')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1551, 'Ativo', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1551)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens do ativo')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1551)",
                 "UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 0, CREDITA_IPI = 0, ESTOQUE = 1, CONTROLE_PATRIMONIAL = 1, "
                 "OPERACAO_CONTROLE_PATRIMONIAL = 'T' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 1000, 1000, 0, 2)",
                 // One tractor of 1000 with a CIAP credit of 120 over 4 instalments and a depreciation base of 500.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_TIPO_CREDITO, "
                 "CODIGO_BASE_CREDITO, ICMS, VALOR_ICMS_NFE, VALOR_ICMS_DESTACADO_NFE, BASE_CALCULO_ICMS, VALOR_TOTAL, VALOR_MERCADORIA, "
                 "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, UTILIZACAO, "
                 "GERAR_CIAP_BEM, VALOR_BASE_CIAP_BEM, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, VALOR_UNITARIO, VALOR_BASE_DEPRECIACAO_BEM) "
                 "VALUES (7001, 700, 9001, 1, 1551, '000', '03', '70', 101, 1, 12, 0, 0, 0, 1000, 1000, 1000, 1, 1, 'UN', 0, 0, 'C', 1, 120, 4, 150, 1000, 500)",
             })
            host(QString::fromUtf8(sql));
        editor = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>();
        // An editor still held by the global pointer is freed before the new one takes its place;
        // with a null pointer the delete does nothing.
        delete F_Nota_Entrada_Detalhe_Item_Novo;
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        // From here the editor and i() share detalhe's item query: a value set by a test is what
        // the editor's methods read, with no save in between.
        editor->LigaItem(detalhe->DS_Item_Entrada);
        detalhe->Estoque = 1;
        detalhe->b_modifica_item->setEnabled(true);
        // A fatal assertion inside abre() ends abre() alone, but as it is reached from SetUp,
        // GoogleTest then skips the test body, so no test runs on an unopened item.
        abre();
    }
    void TearDown() override
    {
        // The global is cleared before the form it points to is deleted, so nothing can reach a
        // dead editor through it. The base comes last because the editor is linked to a data
        // source of detalhe.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    // Looks the field up in the item query on each call, so it refers to whatever row is current
    // at that moment.
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    // Leaves the note list on note 700 and the item query open on that note's items. The query is
    // closed first because a new parameter value takes effect when the query is opened.
    void abre()
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
    }
    void modifica(const ScriptedModal::Handler &acao)
    {
        ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
        modal->expect(acao);
        detalhe->b_modifica_itemClick(detalhe->b_modifica_item);
    }
    void edita()
    {
        if (itens()->State() != TDataSetState::dsEdit && itens()->State() != TDataSetState::dsInsert)
            itens()->Edit();
    }
    QVariant armazenado(const char *coluna)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001").arg(QString::fromLatin1(coluna)));
    }
    int parcelas() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toInt(); }
    double somaParcelas()
    {
        return hostScalar(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toDouble();
    }
    void parcelasProntas(int quantas, double valor)
    {
        host(QStringLiteral("DELETE FROM NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP"));
        for (int p = 1; p <= quantas; ++p)
            host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA, VALOR) "
                                "VALUES (:K, 7001, :K, :V)"),
                 {{"K", p}, {"V", valor}});
    }
    // Whatever the check leaves, the close asks nothing more of an unchanged item.
    static int fecha(TForm *) { return mrCancel; }

    ScopedModal modal;
    // Owned by the fixture: created in SetUp, deleted in TearDown. The global pointer to the same
    // form is just a second reference.
    TF_Nota_Entrada_Detalhe_Item_Novo *editor = nullptr;
};

// An asset is found by company and code together. Assets 1 and 2 share code 500 and differ in
// company; assets 1 and 3 share company 1 and differ in code, so a match on one half of the key
// alone would reach a wrong row.
TEST_F(ItemPatrimonio, TheAssetOfTheInitialCodeInTheItemsCompanyTakesTheItemsData)
{
    // Code 500 in the item's company 1 and in company 2, and code 501 in company 1.
    for (const auto &b : {std::tuple<int, int, int>{1, 1, 500}, {2, 2, 500}, {3, 1, 501}})
        host(QStringLiteral("INSERT INTO NOVRA_FIS.BEM (ID_BEM, CODIGO_EMPRESA, CODIGO_BEM, DESCRICAO, VALOR_AQUISICAO) VALUES (:I, :E, :C, 'ANTES', 1)"),
             {{"I", std::get<0>(b)}, {"E", std::get<1>(b)}, {"C", std::get<2>(b)}});
    // The arguments are company and code, and the result is the asset's ID as a double. The same
    // code 500 gives 1 or 2 depending on the company, and 502, which no company has, gives 0
    // instead of an error.
    EXPECT_EQ(TF_Nota_Entrada_Detalhe_Item_Novo::retornaIdBem(1, 500), 1.0);
    EXPECT_EQ(TF_Nota_Entrada_Detalhe_Item_Novo::retornaIdBem(2, 500), 2.0);
    EXPECT_EQ(TF_Nota_Entrada_Detalhe_Item_Novo::retornaIdBem(1, 502), 0.0);
    // Reads the asset straight from the database, so the checks see what was really written and
    // not a value held in a dataset.
    auto bem = [&](int id, const char *coluna) {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIS.BEM WHERE ID_BEM = :I").arg(QString::fromLatin1(coluna)), {{"I", id}});
    };
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    // Without an initial code no asset is the item's: nothing changes.
    i("DESCRICAO_BEM")->SetValue(QStringLiteral("TRATOR 4X4"));
    // The item already carries a new description here, so an update that ignored the missing code
    // would show up as a changed asset.
    editor->atualizaDadosBemPatrimonio();
    EXPECT_EQ(bem(1, "DESCRICAO").toString(), QStringLiteral("ANTES"));
    i("CODIGO_BEM_INICIAL")->SetValue(500);
    i("VIDA_UTIL_BEM")->SetValue(10);
    i("TAXA_DEPRECIACAO_BEM")->SetValue(10);
    i("CODIGO_OBJETO_CUSTO_BEM")->SetValue(77);
    // The test has not posted the item: the asset takes the values as they stand in the open edit.
    // Company 1 with code 500 selects asset 1.
    editor->atualizaDadosBemPatrimonio();
    EXPECT_EQ(bem(1, "DESCRICAO").toString(), QStringLiteral("TRATOR 4X4"));
    EXPECT_EQ(bem(1, "VALOR_AQUISICAO").toDouble(), 1000.0) << "the item's unit value";
    // The credit figures were not set in this test. They come from the seeded item: base 120, 4
    // instalments and original value 150, each copied to its own column of the asset.
    EXPECT_EQ(bem(1, "VALOR_BASE_CIAP").toDouble(), 120.0);
    EXPECT_EQ(bem(1, "NUMERO_PARCELA_CIAP").toInt(), 4);
    EXPECT_EQ(bem(1, "VALOR_ORIGINAL_CIAP").toDouble(), 150.0);
    EXPECT_EQ(bem(1, "VIDA_UTIL").toDouble(), 10.0);
    EXPECT_EQ(bem(1, "CODIGO_OBJETO_CUSTO").toInt(), 77);
    // Asset 2 has the right code in another company, asset 3 the right company with another code.
    // Both must keep the description and the value of 1 they were inserted with.
    for (int outro : {2, 3}) {
        EXPECT_EQ(bem(outro, "DESCRICAO").toString(), QStringLiteral("ANTES"));
        EXPECT_EQ(bem(outro, "VALOR_AQUISICAO").toDouble(), 1.0);
    }
    // Drops the unposted changes so that the query is not left in edit when TearDown runs.
    itens()->Cancel();
}

// The computed base is 1000 - 120 = 880. It replaces a zero base, or a typed one once a remembered
// old value differs from its new value; the control flag must be on in either case.
TEST_F(ItemPatrimonio, TheDepreciationBaseIsTheUnitCostLessTheCiapCreditUntilTyped)
{
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    // Without asset control nothing is computed; with it a zero base becomes the unit cost less the credit.
    editor->controle_patrimonial = 0;
    // The seeded item has a base of 500. Setting zero first leaves the control flag as the one
    // thing that decides whether the next call computes.
    i("VALOR_BASE_DEPRECIACAO_BEM")->SetValue(0.0);
    editor->Base_Depreciacao_Bem();
    EXPECT_EQ(i("VALOR_BASE_DEPRECIACAO_BEM")->AsFloat(), 0.0);
    editor->controle_patrimonial = 1;
    // Same zero base as before, flag now on: the unit cost of 1000 less the credit of 120 is
    // written into the field.
    editor->Base_Depreciacao_Bem();
    EXPECT_EQ(i("VALOR_BASE_DEPRECIACAO_BEM")->AsFloat(), 1000.0 - 120.0);
    // A typed base stays while the remembered pairs agree, and goes when one of them moved.
    i("VALOR_BASE_DEPRECIACAO_BEM")->SetValue(700.0);
    // No remembered value has moved at this point, so a non-zero base counts as typed and the 700
    // survives the call.
    editor->Base_Depreciacao_Bem();
    EXPECT_EQ(i("VALOR_BASE_DEPRECIACAO_BEM")->AsFloat(), 700.0);
    // Moves one pair, 100 against 120, and leaves the others alone: one difference is enough to
    // discard the typed 700. The new value equals the item's own credit of 120, so the result is
    // 880 again.
    editor->valorBaseCiapOld = 100;
    editor->valorBaseCiapNew = 120;
    editor->Base_Depreciacao_Bem();
    EXPECT_EQ(i("VALOR_BASE_DEPRECIACAO_BEM")->AsFloat(), 880.0);
    itens()->Cancel();
}

}  // namespace
