// The item editor's rate difference and DIFAL: the split of "Calcular" between the states and the
// poverty fund, its refusals, the automatic "DIF (+)", the DIFAL base release, the closed notes
// that keep the difference, and the value-added-tax edits that mark a hand-typed change.
// The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <cmath>

namespace {

// The editor with the tax recomputation recorded (which flags it was asked with) and not run.
class EditorDifal : public TF_Nota_Entrada_Detalhe_Item_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo;
    // The recomputation flags the tests look at, in the order the push below fills them: the two
    // for the ICMS base and value, then the PIS/COFINS base, the PIS and the COFINS.
    struct Pedido {
        bool base, valor, basePisCofins, pis, cofins;
    };
    // Replaces the editor's own recomputation, so the fields keep what the tested handler wrote.
    // Of the ten flags the first, second, fifth, seventh and eighth are recorded. The unnamed ones
    // are dropped, so a test cannot tell whether they were set.
    void verifica_situacao(const QString &, const QString &, const QString &, bool a, bool b, bool, bool, bool e, bool, bool g, bool h, bool,
                           bool) override
    {
        // The braces fill Pedido by position: reordering its fields without reordering these
        // arguments would swap flags with no compile error.
        pedidos.push_back({a, b, e, g, h});
    }
    // Grows over the whole test, across clicks and field changes. A test either compares the
    // running count or clears it before the step it measures.
    std::vector<Pedido> pedidos;
};

// Half to even at the cent, as the split rounds.
double r2(double x) { return std::nearbyint(x * 100) / 100; }

// Gives each test note 700 with the one item 7001, already in edit mode behind a fresh
// EditorDifal. Tests change the item's fields in the open record and the supplier or company rows
// directly in the database, then fire a button or handler and read the fields back.
class ItemIvaDifal : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // Rows go in before those that name them: classification 500 before material 9001, note
        // 700 before item 7001. The item's figures agree with each other (1000 at 12 % is 120),
        // and the expected values in the tests are derived from them.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (500, '0201', 'Carnes')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (901, 9001, 'Faca de desossa', 'UN', 'E', 500)",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2556, 'Uso e consumo', 'E')",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, DIFERIMENTO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'Tributada', 0, 1)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 1000, 1000, 0, 2)",
                 // 1000.00 of goods from another state, ICMS 12 on 1000.
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, VALOR_ICMS_NFE, BASE_CALCULO_ICMS, VALOR_TOTAL, VALOR_MERCADORIA, "
                 "VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, PERCENTUAL_DESCONTO_ITEM, UTILIZACAO, "
                 "CREDITA_DIFERENCIAL_ALIQUOTA) VALUES (7001, 700, 9001, 1, 2556, '000', 12, 120, 1000, 1000, 1000, 100, 10, 10, 'UN', 0, 0, 'C', 0)",
             })
            host(QString::fromUtf8(sql));
        // The rows must exist by now, since the item query is opened further down. The global
        // pointer is set to this same editor, so code that goes through the global reaches the
        // recording subclass.
        editor = CreateForm<EditorDifal>();
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        editor->LigaItem(detalhe->DS_Item_Entrada);
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        // The item query is closed, given the note's key and opened again, so that it holds the
        // items of note 700 whatever it was opened with before.
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
        ASSERT_FALSE(itens()->IsEmpty());
        // Left in edit so the tests can set fields at once; nothing here posts the item.
        itens()->Edit();
    }
    void TearDown() override
    {
        // The global is cleared before the editor it points to is deleted, and the editor goes
        // before the base fixture takes down what it is bound to.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    // Writes the calculation form on supplier 10, the one note 700 names; a null pointer stores
    // NULL. It has to run before the click that should see it.
    void formaDoFornecedor(const char *forma)
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = :F WHERE CODIGO_FORNECEDOR = 10"),
             {{"F", forma ? QVariant(QString::fromLatin1(forma)) : QVariant()}});
    }
    // Changes the note's status in the open record without posting, so the editor is tested
    // against the value in the dataset and not the stored one. The state check lets it be called
    // several times in one test.
    void situacaoDaNota(const char *s)
    {
        if (nota()->State() != TDataSetState::dsEdit)
            nota()->Edit();
        f("SITUACAO")->SetValue(QString::fromLatin1(s));
    }
    // Deletes before inserting, so repeated calls leave a single row for company 1 holding the
    // last value.
    void marcaAutomatico(int v)
    {
        host(QStringLiteral("DELETE FROM NOVRA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1"));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, MARCAR_AUTO_NOTA_ENTRADA_DIFAL) VALUES (1, :V)"), {{"V", v}});
    }
    double v(const char *c) { return i(c)->AsFloat(); }

    // Null until SetUp creates it, so the delete in TearDown does nothing if SetUp stops earlier.
    EditorDifal *editor = nullptr;
};

TEST_F(ItemIvaDifal, CalcularSplitsTheDifalBetweenTheStatesAndThePovertyFund)
{
    struct Caso {
        const char *nome;
        const char *forma;  // the supplier's calculation form
        double destino, pobreza, interestadual, reducao, partilha;
        double base, pobrezaValor, valorDestino, valorInicio, partilhaGravada;
    };
    // The base with the tax inside it: goods less the origin's ICMS, grossed up by destination
    // plus poverty; the DIFAL is that base's tax less the origin's, the poverty on the goods.
    const double w = r2(1000 * 12.0 / 100), h = r2(1000 - w), k = (18 + 2) / 100.0, baseDentro = r2(h / (1 - k));
    // Worked through: 1100 at 20 % is 220, less the origin's 120 leaves 100. The poverty share is
    // 2 % of the 1000 of goods, 20, and not of the 1100 base. That leaves 80 to split between the
    // states.
    const double bDentro = r2(baseDentro * k) - w, pobreza = r2(2.0 / 100 * 1000);
    // The single base with a 10 % destination reduction: the stored base is the goods value,
    // the DIFAL and the poverty on the reduced base.
    const double reduzida = 1000 - 10 * 1000 / 100.0, bUnica = r2(18.0 / 100 * reduzida) - w;
    // At a share of 60 the 80 splits into 48 for the destination and 32 for the origin, the origin
    // taking the remainder so the cents add up. In the reduced case 18 % of 900 is 162, less 120
    // gives 42, and the poverty is 18; that 18 is not taken out of the 42, unlike in the "D"
    // cases.
    const Caso casos[] = {
        {"dentro, toda ao destino", "D", 18, 2, 12, 0, 100, 1100, 20, 80, 0, 100},
        {"partilha 0 vira 100", "D", 18, 2, 12, 0, 0, 1100, 20, 80, 0, 100},
        {"partilha 60", "D", 18, 2, 12, 0, 60, baseDentro, pobreza, r2((bDentro - pobreza) * 0.6), r2(bDentro - pobreza - r2((bDentro - pobreza) * 0.6)),
         60},
        {"base única reduzida", "U", 18, 2, 12, 10, 100, 1000, r2(2.0 / 100 * reduzida), r2(bUnica), 0, 100},
    };
    // The first two cases spell out 1100, 20 and 80 as literals; these checks tie them to the
    // formulas above, so a changed input fails here first.
    EXPECT_DOUBLE_EQ(baseDentro, 1100);
    EXPECT_DOUBLE_EQ(bDentro, 100);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        formaDoFornecedor(c.forma);
        // All five inputs are set again for each case because the record stays open and the
        // previous click has written to it, the share included.
        i("DIFAL_ALIQUOTA_ICMS_DESTINO")->SetValue(c.destino);
        i("DIFAL_PERCENTUAL_POBREZA")->SetValue(c.pobreza);
        i("DIFAL_ALIQUOTA_INTERESTADUAL")->SetValue(c.interestadual);
        i("DIFAL_ALIQUOTA_REDUCAO_DESTINO")->SetValue(c.reducao);
        i("DIFAL_PERCENTUAL_PARTILHA")->SetValue(c.partilha);
        editor->btnCalculoDifal->Click();
        EXPECT_DOUBLE_EQ(v("DIFAL_BASE_ICMS_DESTINO"), c.base);
        EXPECT_DOUBLE_EQ(v("DIFAL_VALOR_COMBATE_POBREZA"), c.pobrezaValor);
        EXPECT_DOUBLE_EQ(v("DIFAL_VALOR_ICMS_DESTINO"), c.valorDestino);
        EXPECT_DOUBLE_EQ(v("DIFAL_VALOR_ICMS_INICIO"), c.valorInicio);
        EXPECT_DOUBLE_EQ(v("DIFAL_PERCENTUAL_PARTILHA"), c.partilhaGravada);
        EXPECT_EQ(i("FORMA_CALCULO_DIFAL")->AsString(), QString::fromLatin1(c.forma));
    }
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(ItemIvaDifal, CalcularRefusesWhatCannotBeSplitAndZeroesTheResults)
{
    struct Caso {
        const char *nome;
        double destino, interestadual, mercadoria, pobreza;
        QString aviso;  // empty: none
        bool zerado;
    };
    const QString semDestino = QStringLiteral("A Alíquota UF Término não foi informada.") + QLatin1Char('\r') + QStringLiteral("Por Favor Verifique!");
    const Caso casos[] = {
        {"sem alíquota de destino", 0, 12, 1000, 0, semDestino, true},
        {"sem interestadual: sem aviso", 18, 0, 1000, 0, QString(), true},
        // A destination of 100 % leaves no base to gross up: nothing is divided by 1 - K.
        {"destino de 100 %", 100, 12, 1000, 2,
         QStringLiteral("A Alíquota UF Término não pode ser igual ou superior a 100%.") + QLatin1Char('\r') + QStringLiteral("Por Favor Verifique!"), true},
        // No goods: only the share, the poverty percentage and the form change.
        {"sem mercadoria", 18, 12, 0, 0, QString(), false},
    };
    formaDoFornecedor("D");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied per case so the count after the click is that case's alone.
        dialogs->shown.clear();
        // 5 is a marker no case computes: afterwards 0 means the click zeroed the field and 5
        // means it left it alone.
        for (const char *r : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
            i(r)->SetValue(5);
        i("DIFAL_ALIQUOTA_ICMS_DESTINO")->SetValue(c.destino);
        i("DIFAL_ALIQUOTA_INTERESTADUAL")->SetValue(c.interestadual);
        // A percentage of 0 is entered as an empty field, so the checks below also show that the
        // click turns an empty one into a stored 0.
        if (c.pobreza > 0)
            i("DIFAL_PERCENTUAL_POBREZA")->SetValue(c.pobreza);
        else
            i("DIFAL_PERCENTUAL_POBREZA")->Clear();
        i("DIFAL_PERCENTUAL_PARTILHA")->Clear();
        i("FORMA_CALCULO_DIFAL")->Clear();
        i("VALOR_MERCADORIA")->SetValue(c.mercadoria);
        // The answer is queued before the click, because the message is shown and answered while
        // the click is still running.
        if (!c.aviso.isEmpty())
            dialogs->expect(IDOK);
        editor->btnCalculoDifal->Click();
        ASSERT_EQ(dialogs->shown.size(), c.aviso.isEmpty() ? 0u : 1u);
        if (!c.aviso.isEmpty()) {
            EXPECT_EQ(dialogs->lastText(), c.aviso);
        }
        for (const char *r : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
            EXPECT_DOUBLE_EQ(v(r), c.zerado ? 0 : 5) << r;
        // Share, poverty percentage and form are filled in even when the split is refused, so
        // these checks do not depend on the case.
        EXPECT_DOUBLE_EQ(v("DIFAL_PERCENTUAL_PARTILHA"), 100);
        // Checked apart from the value, so a field left empty cannot pass for a stored 0.
        EXPECT_FALSE(i("DIFAL_PERCENTUAL_POBREZA")->IsNull());
        EXPECT_DOUBLE_EQ(v("DIFAL_PERCENTUAL_POBREZA"), c.pobreza);
        EXPECT_EQ(i("FORMA_CALCULO_DIFAL")->AsString(), QStringLiteral("D"));
    }
}

TEST_F(ItemIvaDifal, CalcularAndThePovertyExitRecomputeThePisCofinsUnderAnInjunction)
{
    formaDoFornecedor("D");
    i("DIFAL_ALIQUOTA_ICMS_DESTINO")->SetValue(18);
    i("DIFAL_ALIQUOTA_INTERESTADUAL")->SetValue(12);
    i("VALOR_ICMS_DESTACADO_NFE")->SetValue(120);
    editor->btnCalculoDifal->Click();
    EXPECT_TRUE(editor->pedidos.empty()) << "no injunction, no recomputation";
    // The item is not reopened after this update: the next click has to notice the supplier's new
    // flag by itself.
    host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10"));
    editor->chkLiberadoCOFINS->SetChecked(true);
    editor->btnCalculoDifal->Click();
    ASSERT_EQ(editor->pedidos.size(), 1u);
    EXPECT_TRUE(editor->pedidos[0].basePisCofins);
    EXPECT_TRUE(editor->pedidos[0].pis);
    EXPECT_FALSE(editor->pedidos[0].cofins) << "a released COFINS keeps its value";
    // The exit handler is called directly, without moving the focus. The count going from 1 to 2
    // shows that leaving the poverty value asks for its own recomputation.
    editor->edtDifaValorCombatePobreza->OnExit(editor->edtDifaValorCombatePobreza);
    EXPECT_EQ(editor->pedidos.size(), 2u);
    // Without a stated ICMS the injunction has nothing to take out.
    i("VALOR_ICMS_DESTACADO_NFE")->SetValue(0);
    editor->btnCalculoDifal->Click();
    EXPECT_EQ(editor->pedidos.size(), 2u);
}

TEST_F(ItemIvaDifal, TheRateDifferenceTicksDifByTheCompanyParameter)
{
    struct Caso {
        const char *nome;
        // With -1 the table is emptied for all companies, so no other company's row can stand in.
        int parametro;  // -1: no parameters row
        double origem, interno;
        int marcadoAntes;
        double diferenca;
        int marcadoDepois;
    };
    // The difference is absolute: 12 to 18 and 18 to 12 both give 6. The fourth case starts
    // ticked, since from 0 it could not show the untick.
    const Caso casos[] = {
        {"parâmetro liga", 1, 12, 18, 0, 6, 1},
        {"parâmetro desligado", 0, 12, 18, 0, 6, 0},
        {"sem parâmetros", -1, 7, 18, 0, 11, 0},
        // A difference of 0 unticks it, also when ticked by hand.
        {"sem diferença", 1, 18, 18, 1, 0, 0},
        {"diferença absoluta", 1, 18, 12, 0, 6, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.parametro < 0)
            host(QStringLiteral("DELETE FROM NOVRA_MAT.PARAMETRO_MATERIAIS"));
        else
            marcaAutomatico(c.parametro);
        i("CREDITA_DIFERENCIAL_ALIQUOTA")->SetValue(c.marcadoAntes);
        i("ALIQUOTA_ESTADO_ORIGEM")->SetValue(c.origem);
        i("ALIQUOTA_ICMS_INTERNO")->SetValue(c.interno);
        editor->AtualizaDiferencialAliquota();
        EXPECT_DOUBLE_EQ(v("DIFERENCIAL_ALIQUOTA"), c.diferenca);
        EXPECT_EQ(i("CREDITA_DIFERENCIAL_ALIQUOTA")->AsInteger(), c.marcadoDepois);
        EXPECT_EQ(editor->cbxDifAliquota->isChecked(), c.marcadoDepois == 1);
    }
}

TEST_F(ItemIvaDifal, ClosedNotesKeepTheRateDifference)
{
    marcaAutomatico(1);
    for (const char *s : {"C", "F", "O", "R"}) {
        SCOPED_TRACE(s);
        situacaoDaNota(s);
        // 3 is a value the rates cannot give (12 and 18 make 6), so finding it afterwards proves
        // nothing was recomputed. The automatic tick is switched on, yet the flag has to stay 0.
        i("DIFERENCIAL_ALIQUOTA")->SetValue(3);
        i("ALIQUOTA_ESTADO_ORIGEM")->SetValue(12);
        i("ALIQUOTA_ICMS_INTERNO")->SetValue(18);
        editor->AtualizaDiferencialAliquota();
        EXPECT_DOUBLE_EQ(v("DIFERENCIAL_ALIQUOTA"), 3);
        EXPECT_EQ(i("CREDITA_DIFERENCIAL_ALIQUOTA")->AsInteger(), 0);
    }
    // The rates are still 12 and 18 from the loop; with the status alone changed the difference
    // becomes 6, so it was the status that held it back.
    situacaoDaNota("A");
    editor->AtualizaDiferencialAliquota();
    EXPECT_DOUBLE_EQ(v("DIFERENCIAL_ALIQUOTA"), 6);
}

TEST_F(ItemIvaDifal, UntickingTheBaseReleaseRecomputesOnlyWhileTheBaseCanTakeTheFocus)
{
    // The single base is the ICMS base, the DIFAL that base at the difference.
    formaDoFornecedor("U");
    i("DIFERENCIAL_ALIQUOTA")->SetValue(6);
    i("ALIQUOTA_ESTADO_ORIGEM")->SetValue(12);
    i("ALIQUOTA_ICMS_INTERNO")->SetValue(18);
    for (bool naFrente : {false, true}) {
        SCOPED_TRACE(naFrente ? "DIFAL page shown" : "another page shown");
        // The page is chosen before the click because the base field can take the focus only while
        // its page is shown.
        editor->PageControl4->SetActivePage(naFrente ? editor->TabDIFAL : editor->TabSheet12);
        // Starts each round released, with a typed base of 500 and its matching 30 (6 %). A
        // recomputation replaces them with 1000 and 60; without one both stay. The release flag
        // and the read-only state change in either case.
        i("LIBERA_BASE_DIF_ALIQUOTA")->SetValue(1);
        i("BASE_DIFERENCIAL_ALIQUOTA")->SetValue(500);
        i("VALOR_DIFERENCIAL_ALIQUOTA")->SetValue(30);
        ASSERT_TRUE(editor->CKLIBERABASEDIF->isChecked());
        editor->CKLIBERABASEDIF->click();
        EXPECT_EQ(i("LIBERA_BASE_DIF_ALIQUOTA")->AsInteger(), 0);
        EXPECT_DOUBLE_EQ(v("BASE_DIFERENCIAL_ALIQUOTA"), naFrente ? 1000 : 500);
        EXPECT_DOUBLE_EQ(v("VALOR_DIFERENCIAL_ALIQUOTA"), naFrente ? 1000 * 6 / 100.0 : 30);
        EXPECT_TRUE(editor->DBEditBASEDIFERENCIAL->ReadOnly());
    }
    // The loop leaves the box unticked, so this click ticks it again.
    editor->CKLIBERABASEDIF->click();
    EXPECT_FALSE(editor->DBEditBASEDIFERENCIAL->ReadOnly()) << "a released base is typed";
}

TEST_F(ItemIvaDifal, TheIvaBaseAndValueTypedByHandMarkTheTaxationAsChanged)
{
    struct Caso {
        const char *nome;
        // A pointer to member lets one loop drive both edits; it is resolved against the live
        // editor below.
        TDBEdit *EditorDifal::*edit;
        const char *campo;
        QVariant novo;  // Null: cleared
        bool alterada;
        bool recalcula;
    };
    const Caso casos[] = {
        {"base limpa", &EditorDifal::DBEditBaseIVA, "BASE_CALCULO_ICMS", QVariant(), true, true},
        {"base igual", &EditorDifal::DBEditBaseIVA, "BASE_CALCULO_ICMS", 1000, false, false},
        {"valor mudado", &EditorDifal::DBEditImpostoIVA, "VALOR_ICMS_NFE", 100, true, false},
        {"valor igual", &EditorDifal::DBEditImpostoIVA, "VALOR_ICMS_NFE", 120, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Cancel drops the previous case's changes, so each case starts from the stored base of
        // 1000 and value of 120, which the "igual" cases rely on.
        itens()->Cancel();
        itens()->Edit();
        i("TRIBUTACAO_ALTERADA_MANUAL")->SetValue(0);
        // Cleared after the fields are prepared, so that requests made by the setup do not count.
        editor->pedidos.clear();
        TDBEdit *e = editor->*c.edit;
        // Enter, change, exit: the handlers are called by hand in the order a user's visit to the
        // field would raise them.
        e->OnEnter(e);
        if (c.novo.isNull())
            i(c.campo)->Clear();
        else
            i(c.campo)->SetValue(c.novo);
        e->OnExit(e);
        EXPECT_EQ(i("TRIBUTACAO_ALTERADA_MANUAL")->AsInteger(), c.alterada ? 1 : 0);
        // Looks at the last request and its value flag alone: a request that leaves the ICMS value
        // out counts as none.
        const bool pediu = !editor->pedidos.empty() && editor->pedidos.back().valor;
        EXPECT_EQ(pediu, c.recalcula);
    }
}

}  // namespace
