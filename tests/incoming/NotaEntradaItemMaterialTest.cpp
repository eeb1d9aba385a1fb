// The item editor's material entry: the material by own or supplier code with its master data,
// purchase unit and default warehouse, the refusals of its failure table, the automatic entry
// taxes that fill and lock the tax fields from the rules, the material search, the stock
// quantity by the unit's factor, the warehouse against the note's reception and the returned
// storage shipment. The same cases run on the embedded server and on PostgreSQL.
#include "EditorRecalculoGravado.h"
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_MsgRegraNaoLocalizada.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

using EditorMaterial = EditorRecalculoGravado;

// Shared ground for the tests below. They call the editor's exit and click handlers directly and
// then read the outcome from three places: the pending item through i(), the recorded dialogs in
// dialogs->shown, and the state of the editor's widgets. Expected values come from the rows seeded
// in SetUp, so a changed seed row usually changes several tests.
class ItemMaterial : public NotaEntradaFixture {
public:
    // Works in a fixed order: rows first, then the editor bound to the detail's item source, then
    // the list placed on note 700, then that note's items, and last the category, which writes to
    // the header of the located note.
    void SetUp() override
    {
        // Runs before the rest because the inserts and the binding to detalhe build on what the
        // base fixture has prepared.
        NotaEntradaFixture::SetUp();
        // The rows are inserted in list order, so a row that is referred to comes before the ones
        // that name it: units and warehouses before materials, materials before stock and
        // conversions, notes 690, 691 and 700 before their items. Keep that order when adding
        // rows.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (500, '0201.20.00', 'Carnes')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')",
                 "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 2, 'Montevidéu')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 1, 'Desativado')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (4, 1, 'Câmara fria')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (5, 1, 'Expedição')",
                 // 9001 in kilos, bought by the box of 12; 9002 blocked; 9003 coded only by supplier 11;
                 // 9004 without warehouse; 9005 kept in another company's warehouse, stocked in 3 (off),
                 // 4 and 5; 9006 likewise without stock rows.
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO, "
                 "CODIGO_ALMOXARIFADO, ID_CLASSIFICACAO_FISCAL, CODIGO_GRUPO, CODIGO_FAMILIA) VALUES (901, 9001, 'Sal grosso', 'KG', 'E', 'D', 1, 500, 7, 3)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO, CODIGO_ALMOXARIFADO) "
                 "VALUES (902, 9002, 'Faca', 'UN', 'E', 'B', 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO, CODIGO_ALMOXARIFADO) "
                 "VALUES (903, 9003, 'Luva', 'UN', 'E', 'D', 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO) "
                 "VALUES (904, 9004, 'Avental', 'UN', 'E', 'D')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO, CODIGO_ALMOXARIFADO) "
                 "VALUES (905, 9005, 'Gelo', 'KG', 'E', 'D', 2)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO, CODIGO_ALMOXARIFADO) "
                 "VALUES (906, 9006, 'Lona', 'UN', 'E', 'D', 2)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9001, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (4, 9001, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9002, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9005, 0)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 9005, 1)",
                 "INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (4, 9005, 1)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (9001, 'CX', 12)",
                 "INSERT INTO NOVRA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (9001, 'KG', 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (10, 9001, 'SAL-10')",
                 "INSERT INTO NOVRA_MAT.MATERIAL_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (11, 9003, 'LUV-11')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'E', 'Não tributada', 2)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens para revenda')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1102)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO) VALUES (8, 'Devolução', 1, 1)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TO_DATE('20/12/2026', 'DD/MM/YYYY'), TO_DATE('18/12/2026', 'DD/MM/YYYY'), 100, 100, 0, 2)",
                 // Supplier 10 sold 9001 by the box on an earlier note; supplier 11 by the kilo later.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA) VALUES (690, 1, 10, 1, 6900, '1', 'NFE', 'M', 'F', TO_DATE('02/11/2026', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA) VALUES (691, 1, 11, 1, 6901, '1', 'NFE', 'M', 'F', TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_UNIDADE_MEDIDA) "
                 "VALUES (6900, 690, 9001, 1, 'CX')",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_UNIDADE_MEDIDA) "
                 "VALUES (6910, 691, 9001, 1, 'KG')",
                 // The stored item of note 700: 10 kg of 9001 in warehouse 1.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, ICMS, VALOR_MERCADORIA, "
                 "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, CODIGO_UNIDADE_MEDIDA, UTILIZACAO) "
                 "VALUES (7001, 700, 9001, 1, 1102, '000', '03', '70', 12, 100, 10, 10, 10, 'KG', 'KG', 'C')",
             })
            host(QString::fromUtf8(sql));
        // The same object is reachable through this member and through the global form pointer set
        // on the next line. Both are cleared or deleted together in TearDown.
        editor = CreateForm<EditorMaterial>();
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        // Ties the editor to the dataset that itens() returns, so a value a test writes with i()
        // is the value the editor's handlers work on.
        editor->LigaItem(detalhe->DS_Item_Entrada);
        // Created without an owner, so TearDown has to delete it.
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(nullptr);
        abreLista();
        // The header edits that follow change whichever note is current. If 700 cannot be located,
        // the fatal assertion ends the setup and the test body does not run on another note.
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        // Both states are SP because regraIcms writes its rule for SP to SP. With another pair
        // here that rule would not describe this note.
        cabecalho({{"UF_EMPRESA", QStringLiteral("SP")}, {"UF_CLIENTE_FORNECEDOR", QStringLiteral("SP")}});
        // The query is closed before its parameter changes and opened again afterwards, so the
        // rows read are those of note 700. The later Locate of item 7001 depends on this.
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
        ASSERT_FALSE(itens()->IsEmpty());
        // Needs the note located above, since it puts the category into that note's header as well
        // as into the editor's own query.
        categoria(1);
        editor->executaVerificaSituacao = true;
    }
    // Takes things down in reverse: the search form, the global pointers, the editor, and then the
    // base fixture.
    void TearDown() override
    {
        delete F_PesquisaGlobal2;
        F_PesquisaGlobal2 = nullptr;
        // Cleared before the editor is deleted, so the global pointer does not outlive the object
        // it names.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        // The editor goes while detalhe still exists, because it is bound to the detail's item
        // source.
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    // Looks the field up in the current row at each call, so after an Insert, Cancel or Locate the
    // same name gives the value of the new current row.
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    // Writes the values into the edit buffer of the current note and leaves the note in edit mode.
    // Nothing is posted, so the tests see these values in the dataset and the table keeps the
    // stored ones.
    void cabecalho(std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        // A note already being edited keeps its pending values, which lets SetUp and later calls
        // to categoria() add to the same edit.
        if (nota()->State() != TDataSetState::dsEdit)
            nota()->Edit();
        for (const auto &v : valores)
            f(v.first)->SetValue(v.second);
    }
    // Keeps two copies of the category in step: the note's field and the row loaded in the
    // editor's Q_Categoria. Reopening the query also rereads the row, so a test that changes the
    // category with an UPDATE calls this afterwards to make the editor see it.
    void categoria(int c)
    {
        cabecalho({{"SEQUENCIAL_CATEGORIA_ENTRADA", c}});
        editor->Q_Categoria->Close();
        editor->Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(c);
        editor->Q_Categoria->Open();
    }
    // A new item of note 700, as the items tab's "Adiciona" starts it.
    void novoItem()
    {
        // Leaves the new item pending. A test that starts a second item cancels the first one
        // beforehand.
        itens()->Insert();
        i("SEQUENCIAL_NOTA_ENTRADA")->SetValue(700);
    }
    // The material typed and left: empty when the entry ran to its end, "Abort" when it stopped.
    QString entra(const QVariant &material)
    {
        // A stored item has to enter edit mode before its field can be set. An item in insert mode
        // is left as it is, so the values novoItem wrote survive.
        if (itens()->State() == TDataSetState::dsBrowse)
            itens()->Edit();
        i("CODIGO_MATERIAL")->SetValue(material);
        // The exit handler is called directly, without moving the focus. tenta reports a stopped
        // entry as text, so a test can compare the outcome and go on to look at the item.
        return tenta([&] { editor->DBEdit1Exit(editor->DBEdit1); });
    }
    // Gives the texts in the order the dialogs appeared. The record grows through the whole test,
    // so a test with several steps either clears dialogs->shown in between or counts the earlier
    // texts too.
    QStringList mensagens()
    {
        QStringList l;
        for (const auto &r : dialogs->shown)
            l << r.text;
        return l;
    }
    // The automatic entry taxes from a day on.
    void automatico(const QDate &inicio) { configuraNovra("INICIO_IMPOSTO_ENTRADA_AUTO", QDateTime(inicio, QTime(0, 0))); }
    // The rule fits category 1, SP to SP. Its three kinds of value are all checked later: the rate
    // 12 is copied and locks its field, the reduction 0 leaves its field open, and the ICMS credit
    // 1 is stored and locks its box.
    void regraIcms(int id)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                            "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, CREDITA_ICMS, CREDITA_ICMS_ST, "
                            "CREDITA_DIFERENCIAL_ALIQUOTA) VALUES (:ID, 1, 'SP', 'SP', 1102, '000', 12, 0, 1, 0, 0)"),
             {{"ID", id}});
    }
    // Without an entity the column gets NULL and the rule is tied to no partner. With 100 it is
    // tied to that entity, which is the one the editor finds for the partner of note 700.
    void regraIpi(int id, const QVariant &entidade = QVariant())
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, "
                            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI) VALUES (:ID, 1, :E, '03', 0, 0)"),
             {{"ID", id}, {"E", entidade}});
    }
    // The base and credit type are written as text here, and the type is read back from the item
    // as the integer 101. Both rates and both credit flags are 0.
    void regraPis(int id)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                            "CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS) "
                            "VALUES (:ID, 1, '1', '101', '70', 0, 0, 0, 0)"),
             {{"ID", id}});
    }

    // Answers modal forms without a user. expect queues a handler for the next form, pending()
    // tells how many queued handlers have not run, and shown tells whether a form appeared at all.
    ScopedModal modal;
    // Owned by the fixture: created in SetUp and deleted in TearDown.
    EditorMaterial *editor = nullptr;
};

// These texts are compared whole, including accents and the space before an exclamation mark, so a
// change of wording in the editor has to be made here as well.
const QString kNaoCadastrado = QStringLiteral("Código Informado não é um material cadastrado!");
const QString kBloqueado = QStringLiteral("Código informado pertence a um material Bloqueado, verifique!");
const QString kSemAlmoxarifado = QStringLiteral("Este material não possui almoxarifado !");

TEST_F(ItemMaterial, ANewItemTakesTheMastersDataThePurchaseUnitAndTheDefaultWarehouse)
{
    novoItem();
    EXPECT_EQ(entra(9001), QString());
    EXPECT_TRUE(dialogs->shown.empty()) << qPrintable(dialogs->lastText());
    EXPECT_EQ(i("NOME_MATERIAL")->AsString(), QStringLiteral("Sal grosso"));
    // The entry unit comes from the material's master record and differs from the purchase unit
    // checked below: 9001 is kept in KG and bought in CX.
    EXPECT_EQ(i("UNIDADE_ENTRADA")->AsString(), QStringLiteral("KG"));
    EXPECT_EQ(i("DESCRICAO_UNIDADE_ENTRADA")->AsString(), QStringLiteral("Quilograma"));
    EXPECT_EQ(i("ID_CLASSIFICACAO_FISCAL")->AsInteger(), 500);
    // The classification is seeded as 0201.20.00 and the item holds it without the dots.
    EXPECT_EQ(i("NCM")->AsString(), QStringLiteral("02012000"));
    // The unit supplier 10 sold it in on its other note (supplier 11's later kilos are not his).
    EXPECT_EQ(i("CODIGO_UNIDADE_MEDIDA")->AsString(), QStringLiteral("CX"));
    // The unit list holds the two conversion rows of 9001, CX with factor 12 and KG with factor 1.
    EXPECT_EQ(editor->Q_Unidade->RecordCount(), 2);
    // 9001 has active stock in warehouses 1 and 4. The master's default, 1, belongs to the note's
    // company and is taken.
    EXPECT_EQ(i("CODIGO_ALMOXARIFADO")->AsInteger(), 1);
    EXPECT_EQ(i("NOME_ALMOXARIFADO")->AsString(), QStringLiteral("Central"));
    EXPECT_EQ(i("QUANTIDADE_CAIXA")->DisplayFormat, QStringLiteral(",0"));
    EXPECT_EQ(editor->difal, 1);
}

// A material the master keeps for direct application, entered on a new item, ticks the item's
// "Aplicação Direta" and locks the box; a material without it leaves the box free.
TEST_F(ItemMaterial, AMaterialForDirectApplicationTicksAndLocksTheBox)
{
    // The two materials differ in the flag under test, 1 for 9007 and 0 for 9008. Unit, warehouse
    // and an active stock row are the same, so both entries can run to their end.
    host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO, CODIGO_ALMOXARIFADO, "
         "APLICACAO_DIRETA) VALUES (917, 9007, 'Detergente', 'UN', 'M', 'D', 1, 1)");
    host("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, SITUACAO, CODIGO_ALMOXARIFADO, "
         "APLICACAO_DIRETA) VALUES (918, 9008, 'Esponja', 'UN', 'M', 'D', 1, 0)");
    host("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9007, 1)");
    host("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1, 9008, 1)");
    novoItem();
    EXPECT_EQ(entra(9007), QString()) << qPrintable(dialogs->lastText());
    EXPECT_EQ(i("APLICACAO_DIRETA")->AsInteger(), 1);
    EXPECT_FALSE(editor->cbTipoAplicacao->isEnabled());
    // Drops the first item, so the second entry starts from a new row while the editor still has
    // the box locked. The check on 9008 therefore also shows that the lock is lifted again.
    itens()->Cancel();
    novoItem();
    EXPECT_EQ(entra(9008), QString()) << qPrintable(dialogs->lastText());
    // Compared as not 1, so the test accepts both an empty flag and a stored 0.
    EXPECT_NE(i("APLICACAO_DIRETA")->AsInteger(), 1);
    EXPECT_TRUE(editor->cbTipoAplicacao->isEnabled());
}

TEST_F(ItemMaterial, TheMaterialsStateRefusesOrWarns)
{
    // A null nome skips the check of the description, and a null almoxarifado means the warehouse
    // must still be empty after the entry.
    struct Caso {
        int material;
        QString resultado;  // "Abort" when the entry stops
        QStringList mensagens;
        const char *nome;  // the description the item keeps
        QVariant almoxarifado;
    };
    // The row for 9005 needs its seed data: stock in 3 is inactive, and 5 is inserted before 4.
    // Taking the first inserted active row would give 5, so the expected 4 proves that the lowest
    // active number is chosen.
    const Caso casos[] = {
        {9999, QStringLiteral("Abort"), {kNaoCadastrado}, nullptr, QVariant()},
        // Blocked: told, and the entry goes on.
        {9002, QString(), {kBloqueado}, "Faca", 1},
        {9004, QStringLiteral("Abort"), {kSemAlmoxarifado}, "Avental", QVariant()},
        // The default warehouse belongs to company 2: the lowest active stock warehouse of company 1.
        {9005, QString(), {}, "Gelo", 4},
        // No stock row: the material's own warehouse, which the warehouse check refuses.
        {9006, QStringLiteral("Abort"),
         {QStringLiteral("ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao material 9006! Por favor, verifique! ")}, "Lona", 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.material);
        // The messages of the previous case are dropped, because each case compares the complete
        // list.
        dialogs->shown.clear();
        // An aborted entry leaves its item pending, so it is cancelled before the next one is
        // inserted.
        if (itens()->State() != TDataSetState::dsBrowse)
            itens()->Cancel();
        novoItem();
        EXPECT_EQ(entra(c.material), c.resultado);
        EXPECT_EQ(mensagens(), c.mensagens);
        if (c.nome)
            EXPECT_EQ(i("NOME_MATERIAL")->AsString(), QString::fromUtf8(c.nome));
        // Emptiness is compared first because an empty field read as an integer cannot be told
        // from a stored 0.
        EXPECT_EQ(i("CODIGO_ALMOXARIFADO")->Value().isNull(), c.almoxarifado.isNull());
        if (!c.almoxarifado.isNull())
            EXPECT_EQ(i("CODIGO_ALMOXARIFADO")->AsInteger(), c.almoxarifado.toInt());
    }
}

TEST_F(ItemMaterial, AnIvaInstallationWarnsOfAMaterialWithoutItsDataAndGoesOn)
{
    // This setting turns on the IVA checks in the editor; the other tests of this fixture run
    // without it.
    configuraNovra("CODIGO_PAIS_EMPRESA", 5860);
    novoItem();
    EXPECT_EQ(entra(9001), QString());
    // The complete list is compared, so exactly one dialog may appear. Its text is built from the
    // material's code and description.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("ATENÇÃO! \nO Produto informado 9001 - Sal grosso\n não possui Parametros IVA cadastrado para o mesmo! "
                                                      "Por favor, verifique!")});
    // The warehouse is filled although the warning came up, which shows that the entry went on
    // past it.
    EXPECT_EQ(i("CODIGO_ALMOXARIFADO")->AsInteger(), 1);
}

TEST_F(ItemMaterial, AnIvaMaterialBringsItsDataAndRunsTheCfopAndRubroExits)
{
    configuraNovra("CODIGO_PAIS_EMPRESA", 5860);
    // The CFOP 1102 and the situation '000' are both seeded in SetUp, so the exits that the entry
    // triggers can find them. The rate 21 differs from every seeded or rule rate, so finding it in
    // ICMS shows that it came from the material.
    host(QStringLiteral("UPDATE NOVRA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1102, IVA_RUBRO = '000', IVA_INCISO = 3, IVA_CAIXA = 7, IVA_ALIQUOTA = 21 "
                        "WHERE CODIGO_MATERIAL = 9001"));
    novoItem();
    EXPECT_EQ(entra(9001), QString()) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(i("CODIGO_NATUREZA_OPERACAO")->AsInteger(), 1102);
    EXPECT_EQ(i("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(i("ICMS")->AsFloat(), 21);
    // The "Rubro" exit names the situation; the CFOP and the IVA page are locked.
    EXPECT_EQ(i("DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("Tributada"));
    // The CFOP edit is disabled, while the Rubro edit is made read-only and its button disabled. A
    // change to the locking has to respect the different means.
    EXPECT_FALSE(editor->DBEdit18->isEnabled());
    EXPECT_TRUE(editor->DBEditRubro->isReadOnly());
    EXPECT_FALSE(editor->B_Rubro->isEnabled());
}

TEST_F(ItemMaterial, TheSuppliersCodeFindsTheMaterialOrSaysSoAndStillTakesTheUnit)
{
    novoItem();
    // Edit1 is filled through its text and then left. The code is looked up for the supplier of
    // the note, 10, and SAL-10 is his code for 9001.
    editor->Edit1->setText(QStringLiteral("SAL-10"));
    EXPECT_EQ(tenta([&] { editor->Edit1Exit(editor->Edit1); }), QString());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(i("CODIGO_MATERIAL")->AsInteger(), 9001);
    EXPECT_EQ(i("NOME_MATERIAL")->AsString(), QStringLiteral("Sal grosso"));
    EXPECT_EQ(i("CODIGO_MATERIAL_FORNECEDOR")->AsString(), QStringLiteral("SAL-10"));
    EXPECT_EQ(i("UNIDADE_ENTRADA")->AsString(), QStringLiteral("KG"));
    // The same purchase unit as when the material is entered by its own code, so this path also
    // reaches the step that looks at the supplier's earlier notes.
    EXPECT_EQ(i("CODIGO_UNIDADE_MEDIDA")->AsString(), QStringLiteral("CX"));
    EXPECT_EQ(i("CODIGO_ALMOXARIFADO")->AsInteger(), 1);
    // Supplier 11's code is no code of supplier 10: told, and the unit and warehouse steps still
    // run for the item's material.
    itens()->Cancel();
    novoItem();
    i("CODIGO_MATERIAL")->SetValue(9002);
    editor->Edit1->setText(QStringLiteral("LUV-11"));
    // An unknown supplier code brings a message but does not abort, so the result is empty here in
    // spite of the dialog checked next.
    EXPECT_EQ(tenta([&] { editor->Edit1Exit(editor->Edit1); }), QString());
    // 9002 is a blocked material, yet the unknown code is the one text reported. The notice about
    // a blocked material belongs to the entry by own code.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Código Material Fornecedor não Cadastrado !")});
    EXPECT_EQ(i("CODIGO_MATERIAL")->AsInteger(), 9002);
    // The unit comes from the master record of 9002, the material put in the item by hand and not
    // one found by the code.
    EXPECT_EQ(i("UNIDADE_ENTRADA")->AsString(), QStringLiteral("UN"));
    EXPECT_EQ(i("DESCRICAO_UNIDADE_ENTRADA")->AsString(), QStringLiteral("Unidade"));
    EXPECT_EQ(i("CODIGO_ALMOXARIFADO")->AsInteger(), 1);
    // A material without warehouse stops after saying so.
    dialogs->shown.clear();
    itens()->Cancel();
    novoItem();
    i("CODIGO_MATERIAL")->SetValue(9004);
    // The detail fills the supplier's code from each item it moves to.
    editor->Edit1->setText(QStringLiteral("LUV-11"));
    EXPECT_EQ(tenta([&] { editor->Edit1Exit(editor->Edit1); }), QStringLiteral("Abort"));
    // The unknown code is reported first and the absent warehouse second, hence index 1. With
    // fewer messages value() returns an empty string, so the comparison fails without reading past
    // the end.
    EXPECT_EQ(mensagens().value(1), kSemAlmoxarifado);
}

TEST_F(ItemMaterial, TheAutomaticModeStartsOnItsDayAndNeverForAReturn)
{
    // Each case is measured against the entry date of note 700, 20/12/2026. A start on that day
    // switches the mode on, and a start on the 21st leaves it off.
    struct Caso {
        QDate inicio;  // invalid: no start date configured
        int categoria;
        bool ligado;
    };
    const Caso casos[] = {
        {QDate(2026, 12, 20), 1, true},   // the entry day itself
        {QDate(2026, 12, 21), 1, false},  // the day before the start
        {QDate(2026, 1, 1), 8, false},    // a return category
        {QDate(), 1, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio.toString().toStdString() + " " + std::to_string(c.categoria));
        // The configuration is emptied for each case. Otherwise the start date of the case before
        // would remain, and the last case needs none at all.
        host(QStringLiteral("DELETE FROM NOVRA.CONFIG_NOVRA"));
        if (c.inicio.isValid())
            automatico(c.inicio);
        categoria(c.categoria);
        // Undoes a lock left by the case before, so the state checked below is the work of this
        // call.
        editor->DBEdit4->setEnabled(true);
        editor->VerificaImpostoEntradaAutomatico();
        EXPECT_EQ(editor->vImpostoEntradaAutomatico, c.ligado);
        // isVisibleTo asks whether the button would show if the editor did, so the check does not
        // need the form on the screen.
        EXPECT_EQ(editor->btnVisualizaRegrasImpostos->isVisibleTo(editor), c.ligado);
        EXPECT_EQ(editor->DBEdit4->isEnabled(), !c.ligado);
    }
}

TEST_F(ItemMaterial, FoundRulesFillAndLockTheTaxFields)
{
    // The start lies before the entry date of note 700, 20/12/2026, so the automatic mode applies
    // to this entry.
    automatico(QDate(2026, 12, 1));
    regraIcms(31);
    regraIpi(32);
    regraPis(33);
    novoItem();
    EXPECT_EQ(entra(9001), QString()) << qPrintable(dialogs->lastText());
    // All three rules are found, so the dialog for missing rules must not open.
    EXPECT_TRUE(modal->shown.isEmpty());
    // The item keeps the key of each rule that was applied. The three rules have different
    // numbers, so a mix-up between the taxes would show here.
    EXPECT_EQ(i("ID_PARAMETRO_IMP_ENT_ICMS")->AsInteger(), 31);
    EXPECT_EQ(i("ID_PARAMETRO_IMP_ENT_IPI")->AsInteger(), 32);
    EXPECT_EQ(i("ID_PARAMETRO_IMP_ENT_PISCOFINS")->AsInteger(), 33);
    EXPECT_EQ(i("CODIGO_NATUREZA_OPERACAO")->AsInteger(), 1102);
    EXPECT_EQ(i("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(i("ICMS")->AsFloat(), 12);
    EXPECT_EQ(i("SITUACAO_TRIBUTARIA_IPI")->AsString(), QStringLiteral("03"));
    EXPECT_EQ(i("SITUACAO_TRIBUTARIA_PIS")->AsString(), QStringLiteral("70"));
    EXPECT_EQ(i("CODIGO_TIPO_CREDITO")->AsInteger(), 101);
    // The rule's values are locked; a 0 leaves its field open.
    for (QWidget *w : std::initializer_list<QWidget *>{editor->DBEdit18, editor->b_cfop, editor->DBEdit20, editor->DBEdit4, editor->DBEdit38, editor->DBEdit51,
                                                       editor->DBEdit49, editor->DBEdit50})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // These fields stay enabled although the automatic mode is on. The seeded rules hold 0 for the
    // reduction and for the IPI, PIS and COFINS rates.
    for (QWidget *w : std::initializer_list<QWidget *>{editor->DBEdit16, editor->DBEdit5, editor->DBEdit53, editor->DBEdit54})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // A positive credit flag is stored and its box locked.
    EXPECT_EQ(i("CREDITA_ICMS")->AsInteger(), 1);
    EXPECT_FALSE(editor->cbIcms->isEnabled());
    // A credit flag of 0 is stored as 0 and not left for the user to guess from an empty field.
    EXPECT_EQ(i("CREDITA_IPI")->AsInteger(), 0);
    EXPECT_EQ(editor->difal, 1);
    // The ICMS value's release box ticked by hand keeps its tick and opens the value.
    editor->SetActiveControl(editor->chkLiberadoICMS);
    // Setting the tick from code does not raise a click, so the handler is called by hand on the
    // next line.
    editor->chkLiberadoICMS->setChecked(true);
    editor->chkLiberadoICMSClick(editor->chkLiberadoICMS);
    EXPECT_TRUE(editor->chkLiberadoICMS->isChecked());
    EXPECT_FALSE(editor->DBEdit44->isReadOnly());
}

TEST_F(ItemMaterial, AMissingIcmsRuleShowsTheDialogClearsAndLocksAndSkipsTheRest)
{
    automatico(QDate(2026, 12, 1));
    // The IPI and PIS/COFINS rules exist on purpose. The ICMS rule alone is missing, which lets
    // the test see that the dialog names just that tax and that the found rules are not applied
    // either.
    regraIpi(32);
    regraPis(33);
    novoItem();
    // Only the ICMS group of the dialog shows.
    modal->expect([](TForm *f) {
        auto *d = qobject_cast<TF_MsgRegraNaoLocalizada *>(f);
        EXPECT_TRUE(d);
        // A form of another class gives a null pointer. The expectation above reports it and this
        // guard keeps the test from reading through it.
        if (d) {
            EXPECT_TRUE(d->gbICMS->isVisibleTo(d));
            EXPECT_FALSE(d->gbIPI->isVisibleTo(d));
            EXPECT_FALSE(d->gbPISCOFINS->isVisibleTo(d));
        }
        return mrOk;
    });
    // A missing rule does not abort the entry, unlike a lookup that fails.
    EXPECT_EQ(entra(9001), QString());
    // Proves that the dialog did open. Without this check the expectations inside the handler
    // could be skipped unnoticed.
    EXPECT_EQ(modal->pending(), 0);
    // Every tax field the rules fill is cleared, the found ones too, and locked.
    for (const char *c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS",
                          "CODIGO_TIPO_CREDITO", "CODIGO_BASE_CREDITO"})
        EXPECT_TRUE(i(c)->IsNull()) << c;
    for (QWidget *w : std::initializer_list<QWidget *>{editor->DBEdit18, editor->DBEdit4, editor->DBEdit16, editor->DBEdit38, editor->DBEdit5, editor->DBEdit51,
                                                       editor->DBEdit53})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The opposite of the 1 that is left when the rules are found.
    EXPECT_EQ(editor->difal, 0);
}

TEST_F(ItemMaterial, AFailingRuleLookupClearsTheTaxFieldsAndStops)
{
    automatico(QDate(2026, 12, 1));
    regraIcms(31);
    regraIpi(32);
    // Each lookup fails in turn, the later ones first so the earlier still run.
    struct Caso {
        // tabela is the table dropped for the case, prefixo the start of the expected text, and
        // focaMaterial tells whether the focus must end on the material code.
        const char *tabela;
        QString prefixo;
        bool focaMaterial;
    };
    const Caso casos[] = {
        {"NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS", QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse produto: "), true},
        {"NOVRA_FIS.PARAMETRO_IMP_ENT_IPI", QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: "), false},
        {"NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS", QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: "), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        // A dropped table stays dropped, so later cases have several missing. The lookups run in
        // the order ICMS, IPI, PIS/COFINS and stop at the first failure, so with IPI and
        // PIS/COFINS both gone the IPI text is the one expected.
        database.administer({QStringLiteral("DROP TABLE ") + QString::fromLatin1(c.tabela)});
        dialogs->shown.clear();
        if (itens()->State() != TDataSetState::dsBrowse)
            itens()->Cancel();
        novoItem();
        // Starts the focus on another control, so a move to DBEdit1 can be seen. The IPI case
        // expects no such move.
        editor->SetActiveControl(editor->DBEdit13);
        // Set here so that a 1 left by an earlier entry cannot reach the final check.
        editor->difal = 0;
        EXPECT_EQ(entra(9001), QStringLiteral("Abort"));
        // One dialog per failure. The assertion is fatal because the checks below read the last
        // text.
        ASSERT_EQ(dialogs->shown.size(), 1u) << qPrintable(mensagens().join(QLatin1Char('|')));
        EXPECT_TRUE(dialogs->lastText().startsWith(c.prefixo + QLatin1Char('\n'))) << qPrintable(dialogs->lastText());
        // Some error detail must follow the prefix and the line break. Its wording is left open,
        // since the embedded server and PostgreSQL report a missing table differently.
        EXPECT_GT(dialogs->lastText().size(), c.prefixo.size() + 1);
        EXPECT_TRUE(i("CODIGO_NATUREZA_OPERACAO")->IsNull());
        EXPECT_FALSE(editor->DBEdit18->isEnabled());
        EXPECT_EQ(editor->ActiveControl() == editor->DBEdit1, c.focaMaterial);
        EXPECT_EQ(editor->difal, 0);
    }
}

// The IPI rule of supplier 10's entity is found also when the material of a stored item is left
// unchanged (its entry is not run again).
TEST_F(ItemMaterial, AnUnchangedMaterialOfAStoredItemAppliesTheRulesForTheNotesPartner)
{
    automatico(QDate(2026, 12, 1));
    regraIcms(31);
    // Tied to entity 100, so this rule is found only if the editor has worked out the partner's
    // entity on this path too.
    regraIpi(32, 100);
    regraPis(33);
    // Item 7001 is stored in KG, while a full entry of 9001 for supplier 10 gives CX. The unit
    // therefore tells at the end whether the entry ran again.
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    // Called directly and not through entra, which would write the material field first.
    EXPECT_EQ(tenta([&] { editor->DBEdit1Exit(editor->DBEdit1); }), QString()) << qPrintable(dialogs->lastText());
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(i("ID_PARAMETRO_IMP_ENT_IPI")->AsInteger(), 32);
    EXPECT_EQ(editor->vIdEntidadeParceiro, 100);
    // Stage A did not run: the stored warehouse and unit stay.
    EXPECT_EQ(i("CODIGO_UNIDADE_MEDIDA")->AsString(), QStringLiteral("KG"));
}

TEST_F(ItemMaterial, TheSearchListsTheSuppliersCodesAndPaintsABlockedMaterialRed)
{
    // With this switch on, the search gains the supplier code column and leaves out 9003, which
    // has a code from supplier 11 alone.
    configuraNovra("UTILIZA_MATERIAL_FORNECEDOR", 1);
    novoItem();
    // Queued before the key is sent, because the handler runs while the search is open. The row on
    // which it leaves the query is the row chosen: it ends on 9002 and returns mrOk, and the item
    // then holds 9002.
    modal->expect([&](TForm *) {
        TQuery *q = F_PesquisaGlobal2->Query;
        EXPECT_TRUE(q->FindField(QStringLiteral("Código Fornecedor")));
        // 9003 is coded only for supplier 11.
        EXPECT_FALSE(q->Locate(QStringLiteral("Código"), 9003));
        // 9001 has supplier 10's code SAL-10 and 9002 has no supplier code at all. Both are
        // listed, so a material without a code is not hidden by the switch.
        EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 9001));
        EXPECT_EQ(q->FieldByName(QStringLiteral("Código Fornecedor"))->AsString(), QStringLiteral("SAL-10"));
        // RecNo counts from 1 and the colour function from 0, hence the minus one. An invalid
        // colour means that the row has no colour of its own.
        EXPECT_FALSE(editor->CorGridPesquisa(q, q->RecNo() - 1).isValid());
        EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 9002));
        EXPECT_EQ(q->FieldByName(QStringLiteral("Situação"))->AsString(), QStringLiteral("Bloqueado"));
        EXPECT_EQ(editor->CorGridPesquisa(q, q->RecNo() - 1), clr::clRed);
        return mrOk;
    });
    // F3 (key 114) in the material code opens the search.
    int f3 = VK_F3;
    // The key handler is called directly, with the search's answer already queued.
    editor->DBEdit1->OnKeyDown(editor->DBEdit1, f3, Qt::NoModifier);
    // The blocked material is chosen: told, and entered.
    EXPECT_EQ(i("CODIGO_MATERIAL")->AsInteger(), 9002);
    EXPECT_EQ(mensagens(), QStringList{kBloqueado});
    EXPECT_EQ(i("NOME_MATERIAL")->AsString(), QStringLiteral("Faca"));
    // Without the switch every material, without the column; a report category only the
    // report's materials.
    configuraNovra("UTILIZA_MATERIAL_FORNECEDOR", 0);
    // Links the occurrence report to a material in two steps: report item 1 names product 1, and
    // product 1 names material 9003.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (1, 1, 'Luva', 9003)"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA, SEQUENCIAL_PEDIDO, "
                        "SEQUENCIAL_PRODUTO) VALUES (1, 1, 1, 1)"));
    // Changes the table but not the category row the editor has already loaded. That row is read
    // again when categoria(1) runs in the second pass.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    // The first pass still works with the category as loaded before the UPDATE and lists
    // everything. The second reloads it and gets the report's materials.
    for (bool boletim : {false, true}) {
        SCOPED_TRACE(boletim);
        if (boletim)
            categoria(1);
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal2->Query;
            EXPECT_FALSE(q->FindField(QStringLiteral("Código Fornecedor")));
            EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 9003));
            // Six are the materials 9001 to 9006 of SetUp, including the blocked one and the one
            // without a warehouse. One is 9003, the material of the report's product.
            EXPECT_EQ(q->RecordCount(), boletim ? 1 : 6);
            // Cancels, so the item keeps its material and the second pass starts from the same
            // state.
            return mrCancel;
        });
        editor->b_fornecedorClick(editor->b_fornecedor);
    }
}

TEST_F(ItemMaterial, TheStockQuantityFollowsTheUnitsFactor)
{
    // compra is the quantity in the purchase unit and estoque the expected quantity in the stock
    // unit.
    struct Caso {
        const char *unidade;
        double compra, estoque;
    };
    // Factors of 9001: the box 12, the kilo 1.
    const Caso casos[] = {{"CX", 5, 5 * 12}, {"KG", 5, 5}, {"CX", 0, 0}, {"CX", 2.5, 2.5 * 12}};
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    editor->gravaVerificacao = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.unidade);
        // Unit and quantity are both set before the exit is called, because the result is their
        // product: 5 boxes give 60 kg, 2.5 boxes give 30 kg.
        i("CODIGO_UNIDADE_MEDIDA")->SetValue(QString::fromLatin1(c.unidade));
        i("QUANTIDADE_CONVERSAO")->SetValue(c.compra);
        // The handler is called with the unit's combo as sender, and at the end of the test with
        // the quantity's edit. It serves both controls.
        editor->DBEdit13Exit(editor->DBLookupComboBox1);
        EXPECT_DOUBLE_EQ(i("QUANTIDADE_UND")->AsFloat(), c.estoque);
    }
    // A typed stock quantity is left as typed.
    editor->vCalculaQtdeEstoque = false;
    i("QUANTIDADE_UND")->SetValue(33);
    // The unit is still CX from the last case, so a calculation would give 48. The 33 therefore
    // shows that the switch set above held it back.
    i("QUANTIDADE_CONVERSAO")->SetValue(4);
    editor->DBEdit13Exit(editor->DBEdit13);
    EXPECT_DOUBLE_EQ(i("QUANTIDADE_UND")->AsFloat(), 33);
}

TEST_F(ItemMaterial, AChangedQuantityWithdrawsTheReleasesBeforeTheRecompute)
{
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    // Makes the test editor record the flags handed to the recompute in verificacoes, one entry
    // per call.
    editor->gravaVerificacao = true;
    // The six release boxes of the item. They control nine of the ten flags recorded below, as one
    // box can stand for several amounts.
    const std::vector<TDBCheckBox *> caixas = {editor->chkLiberadaBaseICMS, editor->chkLiberadoICMS, editor->chkLiberadoIPI,
                                               editor->chkLiberadoPIS, editor->chkLiberadoCOFINS, editor->chkLiberadoISS};
    auto marca = [&] {
        for (TDBCheckBox *c : caixas)
            c->setChecked(true);
    };
    // Unchanged (5 to 5): the boxes stay and their states go to the recompute.
    marca();
    i("QUANTIDADE_CONVERSAO")->SetValue(5);
    // Entering the field takes the quantity to compare with, so the 5 has to be in the item before
    // this call. The exit then finds no change.
    editor->DBEdit13Enter(editor->DBEdit13);
    editor->DBEdit13Exit(editor->DBEdit13);
    for (TDBCheckBox *c : caixas)
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    // One exit gives one record. The assertion is fatal because the next check reads the last
    // entry.
    ASSERT_EQ(editor->verificacoes.size(), 1u);
    // base, value, IPI base, IPI value, PIS/COFINS base, ISS base, PIS, COFINS, ISS, exemption
    EXPECT_EQ(editor->verificacoes.back(), (std::vector<bool>{false, false, false, false, false, false, false, false, false, false}));
    // 5 to 6: every box unticked first, so every amount is recomputed.
    editor->DBEdit13Enter(editor->DBEdit13);
    // Changed between enter and exit, which is how the editor notices that the quantity is no
    // longer 5.
    i("QUANTIDADE_CONVERSAO")->SetValue(6);
    editor->DBEdit13Exit(editor->DBEdit13);
    for (TDBCheckBox *c : caixas) {
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        // The linked field is checked as well as the box, so the release is withdrawn from the
        // item's data and not just from the screen.
        EXPECT_EQ(i(c->DataLink.FieldName().toLatin1().constData())->AsInteger(), 0) << c->objectName().toStdString();
    }
    ASSERT_EQ(editor->verificacoes.size(), 2u);
    // A flag is the reverse of its box: ticked gives false, unticked gives true. The last one, the
    // exemption, has no box in the list and stays false in both records.
    EXPECT_EQ(editor->verificacoes.back(), (std::vector<bool>{true, true, true, true, true, true, true, true, true, false}));
}

TEST_F(ItemMaterial, TheAddedAssetPageShowsForExactlyOneUnderOperationA)
{
    // Both categories have the asset control on and differ in the operation, A for 1 and T for 4.
    // The hidden page under category 4 is therefore due to the operation.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A' "
                        "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'T' "
                        "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 4"));
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    editor->gravaVerificacao = true;
    // The quantities 2 and 0.5 lie on both sides of 1, so neither "at least one" nor "at most one"
    // would satisfy the table.
    const struct {
        int categoria;
        double quantidade;
        bool agregado;
    } casos[] = {{1, 1, true}, {1, 2, false}, {1, 0.5, false}, {4, 1, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.quantidade);
        // Also loads the columns changed by the UPDATEs above, which the editor's category row
        // does not hold yet.
        categoria(c.categoria);
        i("QUANTIDADE_CONVERSAO")->SetValue(c.quantidade);
        editor->DBEdit13Exit(editor->DBEdit13);
        EXPECT_EQ(editor->TabSheet7->TabVisible(), c.agregado);
    }
}

TEST_F(ItemMaterial, TheWarehouseIsComparedWithTheFirstReceivedRowOfTheNote)
{
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    // The name is written by hand because the comparison is called without the warehouse's own
    // exit.
    i("NOME_ALMOXARIFADO")->SetValue(QStringLiteral("Central"));
    // No reception: nothing to compare.
    EXPECT_TRUE(editor->ValidaNotaAlmoxarifado());
    // A reception of note 700 with one row in warehouse 1, the same as item 7001, so the
    // comparison agrees.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (1, 700, 1)"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO) "
                        "VALUES (1, 1, 1, 1)"));
    EXPECT_TRUE(editor->ValidaNotaAlmoxarifado());
    // Another warehouse for the same material is refused with the pattern's text.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 9001, 1)"));
    // The new warehouse is pending in the edited item, while the stored row 7001 still has 1. This
    // is why the refusal can name both, 5 as entered and 1 as found in the note's items.
    i("CODIGO_ALMOXARIFADO")->SetValue(5);
    i("NOME_ALMOXARIFADO")->SetValue(QStringLiteral("Expedição"));
    editor->DBEdit11->setText(QStringLiteral("5"));
    // On a mismatch the function does not return false: it shows the text and aborts. Callers get
    // true or do not continue.
    EXPECT_EQ(tenta([&] { editor->ValidaNotaAlmoxarifado(); }), QStringLiteral("Abort"));
    // The text joins the entered warehouse, the one compared with, and the number, series and
    // issue date of note 700.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Almoxarifado: 5 - Expedição está Divergente do Almoxarifado 1 - Central Informado nos Itens da Nota: "
                                                  "7000 Série: 1 Emitida Dia: 18/12/2026 Por Favor, Verifique o Almoxarifado!"));
    // A second received row of warehouse 5 does not help: only the first row counts.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) "
                        "VALUES (7002, 700, 9001, 5)"));
    // Received row 2 would agree with the entered warehouse 5, but row 1 in warehouse 1 comes
    // first, so the refusal remains.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO) "
                        "VALUES (2, 1, 1, 5)"));
    EXPECT_EQ(tenta([&] { editor->ValidaNotaAlmoxarifado(); }), QStringLiteral("Abort"));
}

TEST_F(ItemMaterial, TheShipmentNumberFindsItsKeyOrClearsIt)
{
    // Notes 501 and 502 share company, customer and product and differ in the category's storage
    // flag, 1 and 0. The refusal of 502 can then be put down to that flag.
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES (1, 'Armazém', 1)",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES (2, 'Venda', 0)",
             "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (1, 1, 'Sal', 9001)",
             // 81: a storage shipment to supplier 10's entity (customer 30); 82: a sale.
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
             "DATA_SAIDA) VALUES (81, 1, 501, '1', 'I', 1, 30, TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
             "DATA_SAIDA) VALUES (82, 1, 502, '1', 'I', 2, 30, TO_DATE('02/12/2026', 'DD/MM/YYYY'))",
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 81, 1)",
             "INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (2, 82, 1)",
         })
        host(QString::fromUtf8(sql));
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    itens()->Edit();
    editor->edtNotaRemessa->setText(QStringLiteral("501"));
    EXPECT_EQ(tenta([&] { editor->edtNotaRemessaExit(editor->edtNotaRemessa); }), QString());
    // The typed number 501 is turned into the key 81 that the item stores.
    EXPECT_EQ(i("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 81);
    // The sale is no storage shipment.
    editor->edtNotaRemessa->setText(QStringLiteral("502"));
    EXPECT_EQ(tenta([&] { editor->edtNotaRemessaExit(editor->edtNotaRemessa); }), QStringLiteral("Abort"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique.")});
    // The key 81 found a moment ago is removed when the new number is refused, so the item does
    // not keep a shipment that no longer matches the number shown.
    EXPECT_TRUE(i("SEQUENCIAL_NOTA_SAIDA")->IsNull());
    // An emptied number clears the key silently.
    i("SEQUENCIAL_NOTA_SAIDA")->SetValue(81);
    editor->edtNotaRemessa->setText(QString());
    // An empty number counts as a valid entry and does not abort.
    EXPECT_EQ(tenta([&] { editor->edtNotaRemessaExit(editor->edtNotaRemessa); }), QString());
    EXPECT_TRUE(i("SEQUENCIAL_NOTA_SAIDA")->IsNull());
    // The record was not cleared, so the single text is the one for 502. Emptying the number added
    // none.
    EXPECT_EQ(dialogs->shown.size(), 1u);
}

TEST_F(ItemMaterial, AFuelMaterialIsOfTheCompanysFuelGroupAndFamily)
{
    ASSERT_TRUE(itens()->Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 7001));
    // 9001 has group 7 and family 3, but the company has no parameter row yet, so it is no fuel.
    EXPECT_FALSE(editor->MaterialFamiliaCombustivel());
    // The group 7 fits and the family 4 does not. Both must match for the material to count as
    // fuel.
    host(QStringLiteral("INSERT INTO NOVRA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_GRUPO_COMBUSTIVEL, CODIGO_FAMILIA_COMBUSTIVEL) VALUES (1, 7, 4)"));
    EXPECT_FALSE(editor->MaterialFamiliaCombustivel());
    // Now 7 and 3 both fit. The answer changes without reopening anything in the test, so the
    // parameters are read at each call.
    host(QStringLiteral("UPDATE NOVRA_FRO.PARAMETRO_EMPRESA SET CODIGO_FAMILIA_COMBUSTIVEL = 3"));
    EXPECT_TRUE(editor->MaterialFamiliaCombustivel());
    // Another company's parameters are not this note's.
    host(QStringLiteral("UPDATE NOVRA_FRO.PARAMETRO_EMPRESA SET CODIGO_EMPRESA = 2"));
    // The numbers still fit, but the row now belongs to company 2 and note 700 to company 1.
    EXPECT_FALSE(editor->MaterialFamiliaCombustivel());
}

}  // namespace
