// The item editor's tax fields: a changed field re-locks its release boxes and asks the
// recomputation for the dependent amounts, the release boxes and their refusals, the credit flags,
// the withheld ICMS ST format, the PIS/COFINS situation's default rates and credit boxes, the
// credit base and type checks, the presumed PIS/COFINS credit rate and the injunction exclusions.
// The same cases run on the embedded server and on PostgreSQL.
#include "EditorRecalculoGravado.h"
#include "NotaEntradaFixture.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/VerificacoesImpostoItem.h"

#include <QLabel>
#include <QLayout>

namespace {

using EditorImpostos = EditorRecalculoGravado;
using Flags = EditorRecalculoGravado::Flags;

// Puts each test on the same ground: note 700 is current and in edit, its only item 7001 is in
// edit, and the editor is bound to that item. Tests write dataset fields and call the editor's
// handlers directly, so the order of enter, write and exit is in the test's hands. Amounts are
// read back from the dataset through i(), not from the widgets.
class ItemImpostos : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // The rows go in list order, and a row that names another seeded here comes after it:
        // classification 500 before material 901, CFOP 1102 before its credit links, note 700
        // before item 7001. Keep that order when adding rows. Company 1 and supplier 10 are used
        // by the tests but not inserted here, so they must exist once the base SetUp has run.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (500, '0201', 'Carnes')",
                 "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (501, '0202', 'Miúdos')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (901, 9001, 'Sal grosso', 'KG', 'E', 500)",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('090', 'Outras', 0, 3)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'E', 'Tributada', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'S', 'Saída', 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO, "
                 "ALIQUOTA_PIS_NAO_CUMULATIVO, ALIQUOTA_COFINS_NAO_CUMULATIVO, ALIQUOTA_PIS_CUMULATIVO, ALIQUOTA_COFINS_CUMULATIVO, "
                 "POSSUI_EXCECAO_BASE_PIS_COFINS, DEDUZ_ICMS_BASE_PIS) VALUES ('50', 'E', 'Com crédito', 1, 1, 1.65, 7.6, 0.65, 3, 1, 1)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) "
                 "VALUES ('70', 'E', 'Sem crédito', 2, 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'Alíquota básica')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (102, 'Alíquota diferenciada')",
                 "INSERT INTO NOVRA_FIS.TIPO_CREDITO_CFOP (CODIGO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1102)",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (1, 'Bens para revenda')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO) VALUES (3, 'Energia')",
                 "INSERT INTO NOVRA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1102)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, NOTA_TRANSFERENCIA_ICMS) VALUES (9, 'Transferência', 1, 1)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 0, 2)",
                 // 100.00 of goods taxed ICMS 12 on 100, IPI "00" at 5 on 100, PIS/COFINS "50", ISS 2 on 100.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_TIPO_CREDITO, "
                 "CODIGO_BASE_CREDITO, ICMS, VALOR_ICMS_NFE, BASE_CALCULO_ICMS, IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, "
                 "ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS, VALOR_TOTAL, VALOR_MERCADORIA, "
                 "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, UTILIZACAO) "
                 "VALUES (7001, 700, 9001, 1, 1102, '000', '00', '50', 101, 1, 12, 12, 100, 5, 100, 5, 100, 100, 1.65, 7.6, 100, 2, 2, 100, 100, 10, 10, 10, "
                 "'KG', 0, 0, 'C')",
             })
            host(QString::fromUtf8(sql));
        editor = CreateForm<EditorImpostos>();
        // The form's global pointer has to name this editor too, so that code reaching the form
        // through the global meets the instance under test.
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        editor->LigaItem(detalhe->DS_Item_Entrada);
        abreLista();
        // Everything below works on the current note, so a failed search must stop here. A fatal
        // failure in SetUp makes the framework skip the test body, while TearDown still runs.
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        // Closed first, because a changed parameter only takes effect when the query is opened
        // again. Without this the items could still be those of the note that was current before.
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
        ASSERT_FALSE(itens()->IsEmpty());
        // Field writes need the dataset in edit state, and every test relies on finding it so. A
        // test that cancels has to call Edit() again.
        itens()->Edit();
        categoria(1);
        editor->executaVerificaSituacao = true;
    }
    void TearDown() override
    {
        // The global is cleared before the delete so that it never points at a destroyed form. The
        // editor goes before the base TearDown because it is bound to the fixture's data source.
        // If SetUp stopped before creating it, the pointer is null and the delete does nothing.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    // Sets the category in two places that have to agree: the note's own field and the editor's
    // category query, reopened on the same code. Changing only one would leave the editor judging
    // the note by the former category's flags.
    void categoria(int c)
    {
        // The note may already be in edit from an earlier call, as when a test switches from
        // category 1 to 9, so Edit() is called only when needed.
        if (nota()->State() != TDataSetState::dsEdit)
            nota()->Edit();
        f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(c);
        editor->Q_Categoria->Close();
        editor->Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(c);
        editor->Q_Categoria->Open();
    }
    // The six release boxes, listed once so that a test can tick them all and then check the ones
    // that must not change as well as those that must.
    std::vector<TDBCheckBox *> caixas() const
    {
        return {editor->chkLiberadaBaseICMS, editor->chkLiberadoICMS, editor->chkLiberadoIPI, editor->chkLiberadoPIS, editor->chkLiberadoCOFINS,
                editor->chkLiberadoISS};
    }
    // The field entered, given a value (Null when empty) and left.
    void digita(TDBEdit *e, const QVariant &v)
    {
        // OnEnter has to run before the write: the editor remembers the value found on entering,
        // and the exit compares against it to decide whether the field changed.
        if (e->OnEnter)
            e->OnEnter(e);
        // The field comes from the edit's own data link, so a case names only the edit and the
        // value lands in the column that edit shows.
        TField *c = itens()->FieldByName(e->DataLink.FieldName());
        if (v.isNull())
            c->Clear();
        else
            c->SetValue(v);
        if (e->OnExit)
            e->OnExit(e);
    }
    // The texts of the dialogs in the order they were shown, so that one comparison checks
    // content, count and order together.
    QStringList mensagens()
    {
        QStringList l;
        for (const auto &r : dialogs->shown)
            l << r.text;
        return l;
    }

    // Owned by the fixture: created in SetUp and deleted in TearDown. It stays null if SetUp fails
    // before the form is created.
    EditorImpostos *editor = nullptr;
};

TEST_F(ItemImpostos, AChangedFieldReLocksItsBoxesAndAsksForTheDependentAmounts)
{
    struct Caso {
        const char *nome;
        TDBEdit *edit;
        QVariant novo;  // Null: emptied
        std::vector<TDBCheckBox *> reLocked;
        // Counting from 0, the rows show position 0 as the ICMS base, 1 the ICMS value, 3 IPI, 6
        // PIS, 7 COFINS and 8 ISS. Position 4 comes on together with PIS and COFINS when the ICMS
        // base changes.
        Flags flags;
    };
    auto *e = editor;
    const Caso casos[] = {
        // The reduction: the ICMS value box re-locked; the base box stays ticked, so no base.
        {"reducao", e->DBEdit16, 10, {e->chkLiberadoICMS}, {false, true, false, false, false, false, false, false, false, false}},
        // An emptied base of 100 counts as 0: a change that re-locks three boxes.
        {"base vazia", e->DBEdit43, QVariant(), {e->chkLiberadoICMS, e->chkLiberadoPIS, e->chkLiberadoCOFINS},
         {false, true, false, false, true, false, true, true, false, false}},
        // Left unchanged: nothing re-locked, and the ticked boxes keep their amounts.
        {"base igual", e->DBEdit43, 100, {}, {false, false, false, false, false, false, false, false, false, false}},
        {"base IPI", e->DBEdit47, 90, {e->chkLiberadoIPI}, {false, false, false, true, false, false, false, false, false, false}},
        {"PIS", e->DBEdit53, 2, {e->chkLiberadoPIS}, {false, false, false, false, false, false, true, false, false, false}},
        {"base COFINS", e->Edt_BaseCalculoCofins, 80, {e->chkLiberadoCOFINS}, {false, false, false, false, false, false, false, true, false, false}},
        {"alíquota ISS", e->DBEdit59, 5, {e->chkLiberadoISS}, {false, false, false, false, false, false, false, false, true, false}},
    };
    // From here the editor records the flags of each recomputation asked for in verificacoes,
    // which is what the rows compare.
    editor->gravaVerificacao = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (TDBCheckBox *b : caixas())
            b->setChecked(true);
        // The remembered value is the one on entering; the base case starts from 100 again.
        i("BASE_CALCULO_ICMS")->SetValue(100);
        // Emptied for each row; otherwise a row whose exit asked for nothing would be compared
        // with the flags left by the row before it.
        editor->verificacoes.clear();
        digita(c.edit, c.novo);
        // Checked in both directions: a listed box must be unticked, and an unlisted one must
        // still be ticked. A handler that re-locked too much would fail here just as one that
        // re-locked too little.
        for (TDBCheckBox *b : caixas()) {
            const bool relocked = std::find(c.reLocked.begin(), c.reLocked.end(), b) != c.reLocked.end();
            EXPECT_EQ(b->isChecked(), !relocked) << b->objectName().toStdString();
            // The stored flag has to follow the box. A box that only looked unticked would leave
            // the item saved as released.
            if (relocked)
                EXPECT_EQ(i(b->DataLink.FieldName().toLatin1().constData())->AsInteger(), 0) << b->objectName().toStdString();
        }
        // Also holds for the unchanged base: the exit still asks for a recomputation, with every
        // flag off. The assertion comes first because back() on an empty vector is undefined.
        ASSERT_FALSE(editor->verificacoes.empty());
        EXPECT_EQ(editor->verificacoes.back(), c.flags);
    }
}

// A value can be released only while the data it depends on is there: the tax situation for ICMS,
// IPI, PIS and COFINS, and both the base and the rate for ISS. PIS and COFINS depend on the same
// situation field.
TEST_F(ItemImpostos, ABoxTickedWithoutItsSituationIsUntickedAndItsEditStaysLocked)
{
    struct Caso {
        TDBCheckBox *caixa;
        const char *campo;  // emptied
        TDBEdit *edit;
    };
    const Caso casos[] = {
        {editor->chkLiberadoICMS, "CODIGO_SITUACAO_TRIBUTARIA", editor->DBEdit44},
        {editor->chkLiberadoIPI, "SITUACAO_TRIBUTARIA_IPI", editor->DBEdit5},
        {editor->chkLiberadoPIS, "SITUACAO_TRIBUTARIA_PIS", editor->DBEdit56},
        {editor->chkLiberadoCOFINS, "SITUACAO_TRIBUTARIA_PIS", editor->DBEdit57},
        {editor->chkLiberadoISS, "BASE_CALCULO_ISS", editor->DBEdit60},
        {editor->chkLiberadoISS, "ALIQUOTA_ISS", editor->DBEdit60},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caixa->objectName().toStdString() + " " + c.campo);
        // Cancel drops the field emptied by the previous row and Edit starts again from the stored
        // item, so exactly one value is missing each time. Without it the last row would lack the
        // ISS base as well as the rate and would prove nothing about the rate.
        itens()->Cancel();
        itens()->Edit();
        i(c.campo)->Clear();
        c.caixa->setChecked(true);
        // The one click handler serves all the release boxes and tells them apart by the sender,
        // so the box itself has to be passed.
        editor->chkLiberadoICMSClick(c.caixa);
        EXPECT_FALSE(c.caixa->isChecked());
        // The refusal must reach the stored flag too, since the dataset is what gets posted.
        EXPECT_EQ(i(c.caixa->DataLink.FieldName().toLatin1().constData())->AsInteger(), 0);
        EXPECT_TRUE(c.edit->isReadOnly());
    }
}

TEST_F(ItemImpostos, ATickedBoxOpensItsEditLightYellowAndAnUntickedOneLocksItGrey)
{
    // A colour string of this form lists blue, green and red after the leading 00: AE, FF and FF,
    // full red and green with less blue, which gives the light yellow.
    const QColor amarelo = StringToColor(QStringLiteral("$00AEFFFF"));
    editor->chkLiberadoICMS->setChecked(true);
    editor->chkLiberadoICMSClick(editor->chkLiberadoICMS);
    EXPECT_EQ(i("LIBERADO_VALOR_ICMS_NFE1")->AsInteger(), 1);
    // The helper, the read-only state and the colour are three signs of one release, and they have
    // to agree.
    EXPECT_TRUE(imposto_item::liberado(editor->DBEdit44));
    EXPECT_FALSE(editor->DBEdit44->isReadOnly());
    EXPECT_EQ(GetColor(editor->DBEdit44), amarelo);
    editor->chkLiberadoICMS->setChecked(false);
    editor->chkLiberadoICMSClick(editor->chkLiberadoICMS);
    EXPECT_EQ(i("LIBERADO_VALOR_ICMS_NFE1")->AsInteger(), 0);
    // Locked again: the amount is the computation's.
    EXPECT_TRUE(editor->DBEdit44->isReadOnly());
    EXPECT_NE(GetColor(editor->DBEdit44), amarelo);
}

// The rate difference's edits carry their captions, each just before its edit.
TEST_F(ItemImpostos, TheRateDifferenceEditsCarryTheirCaptions)
{
    const std::pair<QWidget *, const char *> campos[] = {{editor->DBEdit37, "Aliq. ICMS Interno"},
                                                          {editor->Edt_DiferencialAliquota, "Diferencial Aliquota"},
                                                          {editor->Edt_AliquotaEstadoOrigem, "Alíquota Origem"}};
    for (const auto &[edit, rotulo] : campos) {
        QWidget *pai = edit->parentWidget();
        // The caption is searched for through the parent's layout, so an edit without a parent or
        // a layout has to stop the test before the pointer is used.
        ASSERT_TRUE(pai && pai->layout());
        // This local hides the fixture's i() inside the loop, so item fields can't be read by that
        // name here.
        const int i = pai->layout()->indexOf(edit);
        // indexOf gives -1 for a widget that is not in the layout and 0 for the first one. In
        // neither case is there an entry before it to read.
        ASSERT_GT(i, 0);
        // The cast gives null when the entry before the edit is a spacer, a nested layout or
        // another kind of widget, and the next assertion reports that with the caption expected.
        auto *l = qobject_cast<QLabel *>(pai->layout()->itemAt(i - 1)->widget());
        ASSERT_NE(l, nullptr) << rotulo;
        EXPECT_EQ(l->text(), QString::fromUtf8(rotulo));
    }
}

TEST_F(ItemImpostos, TheCofinsBoxStoresThePisBoxAndAHandUntickRecomputesOnlyCofins)
{
    // With its signals blocked the box changes on screen without its handler storing anything.
    // That makes the gap between what is shown and what is stored that the COFINS click has to
    // close.
    editor->chkLiberadoPIS->blockSignals(true);
    editor->chkLiberadoPIS->setChecked(true);  // shown ticked, not yet stored
    editor->chkLiberadoPIS->blockSignals(false);
    // Confirms the gap is really there; if the flag were already 1, the check after the COFINS
    // click would pass without proving anything.
    ASSERT_EQ(i("LIBERADO_VALOR_PIS_NFE1")->AsInteger(), 0);
    editor->chkLiberadoCOFINS->setChecked(true);
    editor->chkLiberadoICMSClick(editor->chkLiberadoCOFINS);
    EXPECT_EQ(i("LIBERADO_VALOR_PIS_NFE1")->AsInteger(), 1);
    EXPECT_EQ(i("LIBERADO_VALOR_COFINS_NFE1")->AsInteger(), 1);
    // Switched on only after the ticking click, so that the single request counted below belongs
    // to the untick.
    editor->gravaVerificacao = true;
    // An untick counts as made by hand when the box is the form's active control. The next line
    // checks that the focus really moved, since otherwise a missing recomputation would point at
    // the wrong cause.
    editor->SetActiveControl(editor->chkLiberadoCOFINS);
    ASSERT_EQ(editor->ActiveControl(), editor->chkLiberadoCOFINS);
    editor->chkLiberadoCOFINS->setChecked(false);
    editor->chkLiberadoICMSClick(editor->chkLiberadoCOFINS);
    // Exactly one request, with only the COFINS flag on: the PIS box was stored along the way, but
    // its amount is not recomputed.
    ASSERT_EQ(editor->verificacoes.size(), 1u);
    EXPECT_EQ(editor->verificacoes.back(), (Flags{false, false, false, false, false, false, false, true, false, false}));
}

// The value box can't stay released once the base is computed again, so unticking the base box
// takes the value box with it.
TEST_F(ItemImpostos, UntickingTheBaseBoxByHandUnticksTheValueBoxAndRecomputesTheBases)
{
    editor->chkLiberadaBaseICMS->setChecked(true);
    editor->chkLiberadoICMS->setChecked(true);
    editor->gravaVerificacao = true;
    editor->SetActiveControl(editor->chkLiberadaBaseICMS);
    editor->chkLiberadaBaseICMS->setChecked(false);
    editor->chkLiberadoICMSClick(editor->chkLiberadaBaseICMS);
    // The base box keeps its state in this field, unlike the value boxes, whose fields are named
    // LIBERADO_VALOR_.
    EXPECT_EQ(i("TRIBUTACAO_ALTERADA_MANUAL")->AsInteger(), 0);
    EXPECT_FALSE(editor->chkLiberadoICMS->isChecked());
    EXPECT_EQ(i("LIBERADO_VALOR_ICMS_NFE1")->AsInteger(), 0);
    ASSERT_FALSE(editor->verificacoes.empty());
    // The same flags as for an emptied base, plus the first one. There the base box was still
    // ticked and kept the typed base; here it has just been unticked, so the base is computed too.
    EXPECT_EQ(editor->verificacoes.back(), (Flags{true, true, false, false, true, false, true, true, false, false}));
}

TEST_F(ItemImpostos, Cst090UnderATransferCategoryFreesTheRateAndTheBase)
{
    // The situation is the same in both passes and only the category differs. Category 9 is seeded
    // with NOTA_TRANSFERENCIA_ICMS = 1, and category 1 shows that "090" alone frees nothing.
    for (bool transferencia : {false, true}) {
        SCOPED_TRACE(transferencia);
        categoria(transferencia ? 9 : 1);
        i("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(QStringLiteral("090"));
        // Both edits start disabled, so finding them enabled afterwards can only be the work of
        // the handlers run by digita().
        editor->DBEdit4->setEnabled(false);
        editor->DBEdit43->setEnabled(false);
        digita(editor->DBEdit4, 7);
        EXPECT_EQ(editor->DBEdit4->isEnabled(), transferencia);
        EXPECT_EQ(editor->DBEdit43->isEnabled(), transferencia);
    }
}

TEST_F(ItemImpostos, OnlyTheWithheldFormatsOneAndTwoCopyTheWithheldValue)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (1, 'Retido anteriormente')"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (2, 'Informado pelo fornecedor')"));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES (3, 'Outro')"));
    editor->Q_FormatoICMSSTRetido->Open();
    // The empty entry first, then every format.
    EXPECT_EQ(editor->Q_FormatoICMSSTRetido->RecordCount(), 4);
    // The two amounts differ, so the result tells where it came from: 9 was copied from the
    // withheld value, 4 is the original left alone. An empty format and format 3 both leave it.
    const struct {
        QVariant formato;
        double st;
    } casos[] = {{QVariant(), 4}, {1, 9}, {2, 9}, {3, 4}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formato.toString().toStdString());
        i("FORMATO_ICMS_ST_RETIDO")->SetValue(c.formato);
        // Set again for every row, because a copying row has left 9 in the field and a later row
        // that must not copy would start from the wrong amount.
        i("VALOR_ICMS_ST")->SetValue(4);
        i("VALOR_ICMS_ST_RETIDO")->SetValue(9);
        editor->DbEdtValorSAproveitamentoICMSSTExit(editor->DbEdtValorSAproveitamentoICMSST);
        EXPECT_DOUBLE_EQ(i("VALOR_ICMS_ST")->AsFloat(), c.st);
    }
}

TEST_F(ItemImpostos, ThePisCofinsSituationSetsTheDefaultRatesOnlyWhenItChanged)
{
    struct Caso {
        QVariant incidencia;
        double pis, cofins;
    };
    // Non-cumulative by default and for 1; cumulative for 2.
    const Caso casos[] = {{QVariant(), 1.65, 7.6}, {1, 1.65, 7.6}, {2, 0.65, 3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.incidencia.toString().toStdString());
        // The company's regime changes in the database while the editor stays open. The last row
        // expects other rates than the first two, so the exit has to read the regime anew and not
        // keep an earlier answer.
        host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET INCIDENCIA_TRIB_PIS_COFINS = :I WHERE CODIGO_EMPRESA = 1"), {{"I", c.incidencia}});
        // Starting from "70" makes "50" a real change, and the 9 is no default of either regime,
        // so a rate that was not replaced shows at once. The enter handler must come after this
        // write, because it remembers the situation found then.
        i("SITUACAO_TRIBUTARIA_PIS")->SetValue(QStringLiteral("70"));
        i("ALIQUOTA_PERCENTUAL_PIS")->SetValue(9);
        editor->DBEdit51Enter(editor->DBEdit51);
        i("SITUACAO_TRIBUTARIA_PIS")->SetValue(QStringLiteral("50"));
        editor->DBEdit51Exit(editor->DBEdit51);
        EXPECT_DOUBLE_EQ(i("ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), c.pis);
        EXPECT_DOUBLE_EQ(i("ALIQUOTA_PERCENTUAL_COFINS")->AsFloat(), c.cofins);
        // Only the PIS situation was given; the COFINS one is filled with the same code by the
        // exit.
        EXPECT_EQ(i("SITUACAO_TRIBUTARIA_COFINS")->AsString(), QStringLiteral("50"));
        // Type 1 with cost: both credit boxes ticked and locked; the situation's exclusions copied.
        EXPECT_TRUE(editor->cbPis->isChecked());
        EXPECT_TRUE(editor->cbCofins->isChecked());
        EXPECT_EQ(i("CREDITA_PIS")->AsInteger(), 1);
        EXPECT_FALSE(editor->cbPis->isEnabled());
        EXPECT_EQ(i("POSSUI_EXCECAO_BASE_PIS_COFINS")->AsInteger(), 1);
        EXPECT_EQ(i("DEDUZ_ICMS_BASE_PIS")->AsInteger(), 1);
        // The same situation again keeps a typed rate.
        i("ALIQUOTA_PERCENTUAL_PIS")->SetValue(2);
        // Entering again remembers "50", so this exit sees no change and must leave the typed 2
        // alone.
        editor->DBEdit51Enter(editor->DBEdit51);
        editor->DBEdit51Exit(editor->DBEdit51);
        EXPECT_DOUBLE_EQ(i("ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), 2);
    }
    // Type 2: both boxes unticked.
    editor->DBEdit51Enter(editor->DBEdit51);
    i("SITUACAO_TRIBUTARIA_PIS")->SetValue(QStringLiteral("70"));
    editor->DBEdit51Exit(editor->DBEdit51);
    EXPECT_FALSE(editor->cbPis->isChecked());
    EXPECT_EQ(i("CREDITA_COFINS")->AsInteger(), 0);
}

// Base 3 and type 102 exist in their own tables, but only base 1 and type 101 are linked to CFOP
// 1102. The refusal is therefore about the link, not about an unknown code.
TEST_F(ItemImpostos, ACreditBaseOrTypeNotAllowedForTheCfopKeepsTheFocus)
{
    const struct {
        TDBEdit *edit;
        const char *campo;
        int codigo;
        QString mensagem;
    } casos[] = {
        {editor->DBEdit49, "CODIGO_BASE_CREDITO", 3, QStringLiteral("Base de Crédito não permitido para o CFOP 1102")},
        {editor->DBEdit50, "CODIGO_TIPO_CREDITO", 102, QStringLiteral("Tipo de Crédito não permitido para o CFOP 1102")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        // Cleared for each row, so that the count of one dialog below is the row's own.
        dialogs->shown.clear();
        i(c.campo)->SetValue(c.codigo);
        // tenta() gives the name of what was raised, or an empty string when nothing was. The
        // Abort breaks off the exit after the message, and this is what keeps the focus in the
        // field.
        EXPECT_EQ(tenta([&] { c.edit->OnExit(c.edit); }), QStringLiteral("Abort"));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dialogs->lastText().startsWith(c.mensagem)) << qPrintable(dialogs->lastText());
        // The CFOP's own code passes.
        i(c.campo)->SetValue(c.codigo == 3 ? 1 : 101);
        EXPECT_EQ(tenta([&] { c.edit->OnExit(c.edit); }), QString());
    }
}

// Unlike a refused credit base or type, this check only warns: the message is shown, the tab is
// brought forward and nothing is raised, so the rest of the exit still does its work. Code "50" is
// seeded as an exit situation (OPERACAO 'S'), "00" as an entry one.
TEST_F(ItemImpostos, AnIpiSituationOfNoEntryShowsItsMessageOnTheIpiTabAndTheExitGoesOn)
{
    // Another tab is made active first, so that ending on the IPI tab proves the handler switched
    // to it.
    editor->PageControl4->SetActivePage(editor->TabSheet10);
    editor->chkLiberadoIPI->setChecked(true);
    // Remembers the stored "00", against which "50" counts as a change and re-locks the value box.
    editor->DBEdit38Enter(editor->DBEdit38);
    i("SITUACAO_TRIBUTARIA_IPI")->SetValue(QStringLiteral("50"));
    EXPECT_EQ(tenta([&] { editor->DBEdit38Exit(editor->DBEdit38); }), QString());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!")});
    EXPECT_EQ(editor->PageControl4->ActivePage(), editor->TabSheet12);
    // The changed situation re-locked the IPI value's box; the description stays.
    EXPECT_FALSE(editor->chkLiberadoIPI->isChecked());
    EXPECT_EQ(i("LIBERADO_VALOR_IPI_NFE1")->AsInteger(), 0);
    // The entry code: its description, no message.
    dialogs->shown.clear();
    i("SITUACAO_TRIBUTARIA_IPI")->SetValue(QStringLiteral("00"));
    editor->DBEdit38Exit(editor->DBEdit38);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(i("DESCRICAO_SITUACAO_IPI")->AsString(), QStringLiteral("Tributada"));
}

TEST_F(ItemImpostos, AReleaseNeverUnlocksARuleDrivenRate)
{
    // A start date long before the note's entry date, which is today, puts the item under the
    // automatic tax rules.
    configuraNovra("INICIO_IMPOSTO_ENTRADA_AUTO", QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // Enabled by hand first, so that finding it disabled shows the click handler applied the rule
    // again after releasing the value.
    editor->DBEdit4->setEnabled(true);
    editor->chkLiberadoICMS->setChecked(true);
    editor->chkLiberadoICMSClick(editor->chkLiberadoICMS);
    EXPECT_TRUE(editor->vImpostoEntradaAutomatico);
    EXPECT_FALSE(editor->DBEdit4->isEnabled());
    EXPECT_FALSE(editor->cbIcms->isEnabled());
}

// The two boxes share a handler that finds the field from the sender, so each click must change
// its own flag. SetUp has left the item in edit, which the storing needs.
TEST_F(ItemImpostos, ACreditFlagStoresItsStateOnlyWhileTheItemIsEdited)
{
    editor->cbIcms->setChecked(true);
    editor->cbIcmsClick(editor->cbIcms);
    EXPECT_EQ(i("CREDITA_ICMS")->AsInteger(), 1);
    editor->cbIcmsSt->setChecked(false);
    editor->cbIcmsClick(editor->cbIcmsSt);
    EXPECT_EQ(i("CREDITA_ICMS_ST")->AsInteger(), 0);
}

TEST_F(ItemImpostos, ThePresumedCreditScalesTheObservationsRate)
{
    // Adds one rate for CFOP 1102. Tax type 3 is PIS and 4 is COFINS, and a null company makes the
    // rate valid for any company.
    auto observacao = [this](int id, int imposto, const QVariant &empresa, double aliquota) {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_EMPRESA, ALIQUOTA) VALUES (:ID, 1102, :T, :E, :A)"),
             {{"ID", id}, {"T", imposto}, {"E", empresa}, {"A", aliquota}});
    };
    observacao(1, 3, QVariant(), 1.65);  // PIS of any company
    observacao(2, 4, 2, 7.6);            // COFINS of company 2 only
    i("CODIGO_EMPRESA")->SetValue(1);
    // No presumed credit: the rate as a fraction; none for company 1's COFINS.
    EXPECT_DOUBLE_EQ(editor->BuscaAliquotaPisCofins(itens(), 3), 1.65 / 100);
    EXPECT_DOUBLE_EQ(editor->BuscaAliquotaPisCofins(itens(), 4), 0);
    // 60 % presumed on the material's classification: 0.6 × 1.65 / 100.
    host(QStringLiteral("UPDATE NOVRA_FIS.CLASSIFICACAO_FISCAL SET CREDITO_PRESUMIDO_PIS_COFINS = 60 WHERE ID_CLASSIFICACAO_FISCAL = 500"));
    // The percentage is read at each call: the same item and observation gave 0.0165 before the
    // classification was updated.
    EXPECT_NEAR(editor->BuscaAliquotaPisCofins(itens(), 3), 0.0099, 1e-12);
    // The product's classification comes before the material's.
    host(QStringLiteral("UPDATE NOVRA_FIS.CLASSIFICACAO_FISCAL SET CREDITO_PRESUMIDO_PIS_COFINS = 50 WHERE ID_CLASSIFICACAO_FISCAL = 501"));
    // The product is tied to the item through material 9001. It carries classification 501 at 50
    // %, so the expected rate falls to 0.00825; 0.0099 would mean the material's 60 % was still
    // used.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, ID_CLASSIFICACAO_FISCAL) "
                        "VALUES (1, 1, 'Sal', 9001, 501)"));
    EXPECT_NEAR(editor->BuscaAliquotaPisCofins(itens(), 3), 0.5 * 1.65 / 100, 1e-12);
    // The company is taken from the dataset passed in. For company 2 the COFINS observation now
    // applies, giving 0.5 × 7.6 / 100 = 0.038 where company 1 got 0.
    i("CODIGO_EMPRESA")->SetValue(2);
    EXPECT_NEAR(editor->BuscaAliquotaPisCofins(itens(), 4), 0.5 * 7.6 / 100, 1e-12);
    // A read that fails is raised, not taken for a rate of 0.
    database.administer({QStringLiteral("DROP TABLE NOVRA_MAT.OBSERVACAO_IMPOSTO")});
    // The table is gone from here on, so this has to stay the last check of the test.
    EXPECT_THROW(editor->BuscaAliquotaPisCofins(itens(), 3), EDatabaseError);
}

TEST_F(ItemImpostos, TheInjunctionTakesTheStatedIcmsAndPovertyFundOutOfTheBasesNeverBelowZero)
{
    struct Caso {
        const char *nome;
        int liminar;
        int excecao;  // the item's own flags (ICMS for PIS only) instead of the company's
        double icms, fecp;
        double pis, cofins;
    };
    // Goods 100 + expenses 10 - discount 5 + freight 5 = 110; the company deducts the ICMS from
    // both and the poverty fund from COFINS.
    const Caso casos[] = {
        {"sem liminar", 0, 0, 12, 3, 77, 66},
        {"empresa", 1, 0, 12, 3, 110 - 12, 110 - 12 - 3},
        {"item", 1, 1, 12, 3, 110 - 12, 110},
        {"negativa", 1, 0, 200, 3, 0, 0},
    };
    // The company does not deduct the poverty fund from PIS, so its row expects 110 - 12 = 98 for
    // PIS but 110 - 12 - 3 = 95 for COFINS.
    host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1, DEDUZ_FECP_BASE_COFINS = 1 WHERE CODIGO_EMPRESA = 1"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = :L WHERE CODIGO_FORNECEDOR = 10"), {{"L", c.liminar}});
        EXPECT_EQ(editor->LiminarExcluirICMSBasePis(10), c.liminar);
        // The 77 and 66 match no computed result. Without the injunction they must survive
        // untouched, and with it they must be replaced by a base built from the amounts passed in,
        // not reduced from what was there.
        i("BASE_CALCULO_PIS")->SetValue(77);
        i("BASE_CALCULO_COFINS")->SetValue(66);
        // Chooses whose flags count. The item's flags below are the same in every row, and with 0
        // here they are ignored: the company's row still deducts from COFINS although the item
        // says not to.
        i("POSSUI_EXCECAO_BASE_PIS_COFINS")->SetValue(c.excecao);
        i("DEDUZ_ICMS_BASE_PIS")->SetValue(1);
        i("DEDUZ_ICMS_BASE_COFINS")->SetValue(0);
        i("DEDUZ_FECP_BASE_PIS")->SetValue(0);
        i("DEDUZ_FECP_BASE_COFINS")->SetValue(0);
        i("VALOR_ICMS_DESTACADO_NFE")->SetValue(c.icms);
        i("DIFAL_VALOR_COMBATE_POBREZA")->SetValue(c.fecp);
        // Goods, expenses, discount and freight, in that order. In the last row 110 - 200 would be
        // -90, and the base stops at 0.
        editor->AplicaExclusoesBasePisCofins(100, 10, 5, 5);
        EXPECT_DOUBLE_EQ(i("BASE_CALCULO_PIS")->AsFloat(), c.pis);
        EXPECT_DOUBLE_EQ(i("BASE_CALCULO_COFINS")->AsFloat(), c.cofins);
    }
    // A supplier that doesn't exist counts as one without the injunction, not as an error.
    EXPECT_EQ(editor->LiminarExcluirICMSBasePis(99), 0);
}

// The recomputation applies the exclusions after its own bases whenever ICMS is stated.
TEST_F(ItemImpostos, TheRecomputationExcludesTheStatedIcmsUnderTheInjunction)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10"));
    host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 1"));
    // With no exception on the item, the company's flags set above decide the deduction.
    i("POSSUI_EXCECAO_BASE_PIS_COFINS")->SetValue(0);
    for (double destacado : {0.0, 12.0}) {
        SCOPED_TRACE(destacado);
        i("VALOR_ICMS_DESTACADO_NFE")->SetValue(destacado);
        // Asks for PIS and COFINS but not for the ICMS value, so the stated ICMS set above is the
        // one excluded. With 12 the base is 88 and the PIS 88 × 1.65 % = 1.452; with 0 the full
        // 100 stays and gives 1.65.
        editor->verifica_situacao(QStringLiteral("000"), QStringLiteral("00"), QStringLiteral("50"), false, false, false, false, true, false, true, true,
                                  false, false);
        // The goods of 100 with no expenses, discount or freight.
        EXPECT_DOUBLE_EQ(i("BASE_CALCULO_PIS")->AsFloat(), 100 - destacado);
        EXPECT_DOUBLE_EQ(i("VALOR_PIS_NFE")->AsFloat(), (100 - destacado) * 1.65 / 100);
    }
}

// A rate changed from 12 to 18 on the goods of 100: the recomputed ICMS is 18.00 and the stated
// ICMS follows it, so under the supplier's injunction the PIS base is 100 - 18 = 82 and the PIS
// 82 x 1.65 % = 1.353.
TEST_F(ItemImpostos, AfterARateChangeTheStatedIcmsFollowsTheRecomputedValue)
{
    host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10"));
    host(QStringLiteral("UPDATE NOVRA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 1"));
    i("POSSUI_EXCECAO_BASE_PIS_COFINS")->SetValue(0);
    // The stated amount before the change. If it did not follow the new value, the PIS base would
    // come out as 100 - 12 = 88, so the 82 below also proves that ICMS is settled before PIS.
    i("VALOR_ICMS_DESTACADO_NFE")->SetValue(12);
    editor->V_CodigoTipoTributacao = 1;  // situation "000", taxed
    digita(editor->DBEdit4, 18);
    EXPECT_DOUBLE_EQ(i("VALOR_ICMS_NFE")->AsFloat(), 18);
    EXPECT_DOUBLE_EQ(i("VALOR_ICMS_DESTACADO_NFE")->AsFloat(), 18);
    EXPECT_DOUBLE_EQ(i("BASE_CALCULO_PIS")->AsFloat(), 82);
    EXPECT_NEAR(i("VALOR_PIS_NFE")->AsFloat(), 82 * 1.65 / 100, 1e-9);
}

// Leaving the origin rate or the internal rate changed refreshes the rate difference and then
// recomputes the item's DIFAL; left unchanged, neither runs.
TEST_F(ItemImpostos, TheOriginAndInternalRateExitsRecomputeTheDifal)
{
    i("ID_CLASSIFICACAO_FISCAL")->SetValue(500);
    for (TDBEdit *e : {editor->Edt_AliquotaEstadoOrigem, editor->DBEdit37}) {
        SCOPED_TRACE(e->objectName().toStdString());
        // Both call counters start from zero for each edit, so the counts show that this edit's
        // exit ran each step once.
        editor->difal = editor->difalItem = 0;
        digita(e, 7);
        EXPECT_EQ(editor->difal, 1);
        EXPECT_EQ(editor->difalItem, 1);
        // The same 7 again: entering remembers it, the exit finds no change, and both counters
        // have to stay at 1.
        digita(e, 7);
        EXPECT_EQ(editor->difal, 1);
        EXPECT_EQ(editor->difalItem, 1);
    }
}

}  // namespace
