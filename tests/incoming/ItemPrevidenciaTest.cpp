// The item editor's social-security withholding: the tick and the base it fills, the tax type's
// rates (the gross-revenue rate for a supplier that contributes on it), the server's withholding,
// the release boxes and the totals less the subcontracted part and the processes, the lookups'
// refusals, and the suspension processes dialog with the item saved before it opens.
// The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include <memory>

namespace {

// Seeds a service item of 1000 without withholding, tax types 11 to 14 and suspension processes of
// two companies, then opens the item in edit with an editor linked to it. The tests imitate the
// user by setting a field or a tick and then running the control's own handler. Amounts are read
// back from the item's fields, while rows written by the processes dialog are counted in the
// database.
class ItemPrevidencia : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // The search helper is created before the editor and released after it, so it exists for
        // as long as a lookup can be started from the editor.
        pesquisa.cria();
        // The types differ in what the lookup has to test: 11 is open to every category with fixed
        // rates, 12 allows other rates, 13 is tied to category 4 and 14 is not for entry. The note
        // is of category 1. Suspension 21 belongs to a process of company 1, suspension 22 to one
        // of company 2.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) "
                 "VALUES (902, 9002, 'Limpeza da sala de abate', 'UN', 'S')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 1000, 1000, 0, 2)",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR_TOTAL, VALOR_MERCADORIA, VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, "
                 "PERCENTUAL_DESCONTO_ITEM, UTILIZACAO, PREV_POSSUI_CONTRIBUICAO) VALUES (7001, 700, 9002, 1, 1000, 1000, 1000, 1, 1, 'UN', 0, 0, 'C', 0)",
                 // Two entry types with withholding (the second allowing other rates), one only for category 4, one not of entry.
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, REINF_ALIQUOTA_PRINCIPAL, "
                 "REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_15_ANOS, REINF_ALIQUOTA_20_ANOS, REINF_ALIQUOTA_25_ANOS, PERMITIR_TODAS_CATEGORIAS, "
                 "PERMITIR_ALIQUOTAS_DIVERSAS) VALUES (11, 'INSS retido', 1, 1, 11, 3.5, 4, 3, 2, 1, 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, REINF_ALIQUOTA_PRINCIPAL, "
                 "PERMITIR_ALIQUOTAS_DIVERSAS) VALUES (12, 'INSS negociado', 1, 1, 11, 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, REINF_ALIQUOTA_PRINCIPAL, "
                 "PERMITIR_TODAS_CATEGORIAS) VALUES (13, 'INSS da recepção', 1, 1, 11, 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (TIPO_IMPOSTO, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (13, 4)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA) VALUES (14, 'ICMS', 0, 0)",
                 // Processes of company 1 (head of branch 3) and of company 2.
                 "INSERT INTO NOVRA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (1, 3, 0)",
                 "INSERT INTO NOVRA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO) "
                 "VALUES (1, 1, '00012342020401000012', 2)",
                 "INSERT INTO NOVRA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO) "
                 "VALUES (2, 2, '00099992021401000099', 1)",
                 "INSERT INTO NOVRA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, CODIGO_SUSPENSAO, "
                 "CODIGO_INDICATIVO_SUSPENSAO, DATA_DECISAO) VALUES (21, 1, '1', '01', TO_DATE('10/03/2026', 'DD/MM/YYYY'))",
                 "INSERT INTO NOVRA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, CODIGO_SUSPENSAO, "
                 "CODIGO_INDICATIVO_SUSPENSAO) VALUES (22, 2, '2', '90')",
             })
            host(QString::fromUtf8(sql));
        // Another owner may already have created this search form. It is created here only when
        // absent, and the flag records that, so TearDown deletes no form it did not create.
        if (!F_PesquisaGlobal2) {
            F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(nullptr);
            pesquisa2Propria = true;
        }
        editor = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>();
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        // The editor shares detalhe's item query, so fields set through i() are the ones its
        // handlers read and write.
        editor->LigaItem(detalhe->DS_Item_Entrada);
        reabre();
    }
    void TearDown() override
    {
        // Teardown reverses SetUp: the global is cleared before its form is deleted, then the
        // search forms go, and the base, which the editor's data source depends on, goes last.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        if (pesquisa2Propria) {
            delete F_PesquisaGlobal2;
            F_PesquisaGlobal2 = nullptr;
        }
        pesquisa.libera();
        NotaEntradaFixture::TearDown();
    }
    // Positions the list on note 700, reopens the item query for it and leaves the item in edit,
    // so tests can assign fields at once. The emptiness check comes before Edit because, as in the
    // VCL, editing an empty dataset would start a new row instead.
    void reabre()
    {
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
        ASSERT_FALSE(itens()->IsEmpty());
        itens()->Edit();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    double v(const char *c) { return i(c)->AsFloat(); }
    // Sets the state first and then calls the click handler, which therefore finds the box already
    // ticked, as after a user's click. The handler may still undo the tick.
    void tica()
    {
        editor->chkPossuiContribuicao->SetChecked(true);
        editor->chkPossuiContribuicaoClick(editor->chkPossuiContribuicao);
    }
    // Puts the code in the field and runs the edit's exit handler, which does the lookup. Any
    // message it raises must have been expected by the caller beforehand.
    void tipoImposto(const QVariant &codigo)
    {
        i("CODIGO_TIPO_IMPOSTO")->SetValue(codigo);
        editor->edtTipoImpostoExit(editor->edtTipoImposto);
    }
    // Counts the whole table, whatever item or company the rows belong to, so rows hidden from the
    // dialog are included.
    int processosGravados() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_PROCESSO")).toInt(); }

    TF_Nota_Entrada_Detalhe_Item_Novo *editor = nullptr;
    PesquisaDoTeste pesquisa;
    // True only when this fixture created F_PesquisaGlobal2 and so has to delete it.
    bool pesquisa2Propria = false;
};

// The base offered is goods plus additional expenses less the note discount: 1000 + 50 - 30 =
// 1020. With the discount disregarded it is 1050. A null and a zero base both count as empty,
// while a typed 700 is left alone.
TEST_F(ItemPrevidencia, TheTickFillsAnEmptyBaseFromTheGoodsAndOpensTheControls)
{
    struct Caso {
        const char *nome;
        QVariant base;
        bool semDesconto;
        double esperado;
    };
    const Caso casos[] = {
        {"base vazia", QVariant(), false, 1000 + 50 - 30},
        {"base zero, sem considerar desconto", 0, true, 1000 + 50},
        {"base informada", 700, false, 700},
    };
    EXPECT_FALSE(editor->edtPrevBaseCalculo->isEnabled()) << "off until ticked";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Cancel takes the item back to its stored row, so the base filled in one case does not
        // pass for a typed base in the next.
        itens()->Cancel();
        itens()->Edit();
        i("DESPESAS_ACESSORIAS")->SetValue(50);
        i("DESCONTO_NOTA")->SetValue(30);
        i("NAO_CONSIDERA_DESCONTO")->SetValue(c.semDesconto ? 1 : 0);
        i("PREV_BASE_CALCULO")->SetValue(c.base);
        tica();
        EXPECT_DOUBLE_EQ(v("PREV_BASE_CALCULO"), c.esperado);
        EXPECT_TRUE(editor->edtPrevBaseCalculo->isEnabled());
        EXPECT_FALSE(editor->edtPrevBaseCalculo->ReadOnly());
        EXPECT_TRUE(editor->chkLiberaRetencaoPrincipal->isEnabled());
        // The button answers through a handler that is assigned while the box is ticked, so the
        // test looks at OnClick itself and not just at the enabled state.
        EXPECT_TRUE(editor->btnTipoImposto->OnClick != nullptr);
    }
    // Unticking has to reverse each part: the base edit is disabled and read-only again, the
    // release box is disabled and the process link loses its handler.
    editor->chkPossuiContribuicao->SetChecked(false);
    editor->chkPossuiContribuicaoClick(editor->chkPossuiContribuicao);
    EXPECT_FALSE(editor->edtPrevBaseCalculo->isEnabled());
    EXPECT_TRUE(editor->edtPrevBaseCalculo->ReadOnly());
    EXPECT_FALSE(editor->chkLiberaRetencaoAdicional->isEnabled());
    EXPECT_FALSE(editor->lblPrevProcessoPrincipal->OnClick) << "the link answers only while ticked";
}

// On a note in situation F the click handler takes the tick back by itself and shows no message.
// The withholding flag stays 0, and the base stays null, which shows that the refusal comes before
// the base is filled.
TEST_F(ItemPrevidencia, AClosedNoteRefusesTheTick)
{
    nota()->Edit();
    // The test does not post the note, so the refusal rests on the value in the open dataset and
    // not on the stored row, which still has A.
    f("SITUACAO")->SetValue(QStringLiteral("F"));
    editor->chkPossuiContribuicao->SetChecked(true);
    editor->chkPossuiContribuicaoClick(editor->chkPossuiContribuicao);
    EXPECT_FALSE(editor->chkPossuiContribuicao->isChecked());
    EXPECT_EQ(i("PREV_POSSUI_CONTRIBUICAO")->AsInteger(), 0);
    EXPECT_TRUE(i("PREV_BASE_CALCULO")->IsNull());
    EXPECT_FALSE(editor->edtPrevBaseCalculo->isEnabled());
    EXPECT_TRUE(dialogs->shown.empty());
}

// The supplier's flag picks the principal rate: 1 takes the gross-revenue rate of 3.5, while null
// or another value such as 2 takes the normal 11. The rates for 15, 20 and 25 years come from the
// type in every case.
TEST_F(ItemPrevidencia, TheTaxTypeBringsItsRatesAndTheServerComputesTheWithholdings)
{
    struct Caso {
        const char *nome;
        QVariant receitaBruta;  // the supplier's gross-revenue contribution
        double aliquota;
    };
    const Caso casos[] = {{"principal", QVariant(), 11}, {"receita bruta", 1, 3.5}, {"outro valor", 2, 11}};
    // The tick comes first because it fills the base: with no expenses or discount set it is 1000,
    // the amount the withholdings below are computed on.
    tica();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Changed directly in the database between cases, so the lookup has to read the supplier's
        // flag again each time and cannot rely on an earlier value.
        host(QStringLiteral("UPDATE NOVRA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = :V WHERE CODIGO_FORNECEDOR = 10"), {{"V", c.receitaBruta}});
        // Emptied before each lookup, so the zeros expected below must come from this case's
        // lookup and not from the one before.
        for (const char *b : {"PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
            i(b)->Clear();
        tipoImposto(11);
        EXPECT_EQ(i("DESCRICAO_TIPO_IMPOSTO")->AsString(), QStringLiteral("INSS retido"));
        EXPECT_DOUBLE_EQ(v("PREV_ALIQUOTA"), c.aliquota);
        EXPECT_DOUBLE_EQ(v("PREV_ALIQUOTA_15_ANOS"), 4);
        EXPECT_DOUBLE_EQ(v("PREV_ALIQUOTA_20_ANOS"), 3);
        EXPECT_DOUBLE_EQ(v("PREV_ALIQUOTA_25_ANOS"), 2);
        for (const char *b : {"PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS"}) {
            // Checked apart from the amount because a null number can also read as 0; the lookup
            // must store a real zero.
            EXPECT_FALSE(i(b)->IsNull()) << b;
            EXPECT_DOUBLE_EQ(v(b), 0) << b;
        }
        // 1000 at 11 percent gives 110 and at 3.5 percent gives 35. The special bases are zero, so
        // the general total equals the principal withholding.
        EXPECT_DOUBLE_EQ(v("PREV_RETENCAO_PRINCIPAL"), 1000 * c.aliquota / 100);
        EXPECT_DOUBLE_EQ(v("PREV_TOTAL_GERAL"), 1000 * c.aliquota / 100);
        // Type 11 does not permit other rates, so its rate cannot be typed over.
        EXPECT_TRUE(editor->edtPrincipalAliq->ReadOnly());
    }
    // The additional withholding: each special base at its own rate, summed.
    i("PREV_BASE_15_ANOS")->SetValue(100);
    i("PREV_BASE_20_ANOS")->SetValue(200);
    i("PREV_BASE_25_ANOS")->SetValue(300);
    // Leaving one of the three edits recomputes the whole additional amount: 4 + 6 + 6 = 16. The
    // last case of the loop left the principal rate at 11, so the general total is 110 + 16 = 126.
    editor->edt20anos->OnExit(editor->edt20anos);
    const double adicional = 100 * 4 / 100.0 + 200 * 3 / 100.0 + 300 * 2 / 100.0;
    EXPECT_DOUBLE_EQ(v("PREV_RETENCAO_ADICIONAL"), adicional);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_ADICIONAL"), adicional);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_GERAL"), 110 + adicional);
    // A type that allows other rates opens the rate edits, also when the page is shown again.
    tipoImposto(12);
    EXPECT_FALSE(editor->edtPrincipalAliq->ReadOnly());
    EXPECT_FALSE(editor->edtAliq25Anos->ReadOnly());
    // Locked by hand so that the next line has something to restore: showing the page must apply
    // the type's permission again and not keep whatever state the edit was in.
    editor->edtPrincipalAliq->SetReadOnly(true);
    editor->tbPrevidenciaShow(editor->TabPrevidencia);
    EXPECT_FALSE(editor->edtPrincipalAliq->ReadOnly());
    EXPECT_TRUE(dialogs->shown.empty());
}

// A failed lookup shows its message and clears the description but leaves the typed code in the
// field. Tax types and service types follow the same rule with different messages.
TEST_F(ItemPrevidencia, UnknownTaxAndServiceTypesAreRefusedAndKeepTheCode)
{
    tica();
    struct Caso {
        const char *nome;
        QVariant codigo;
    };
    // Not of entry, only for another category, none at all.
    const Caso casos[] = {{"não é de entrada", 14}, {"outra categoria", 13}, {"inexistente", 99}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Without clearing the list, a message from the previous case could satisfy the check on
        // this one.
        dialogs->shown.clear();
        // A description is put in place first, so finding it null afterwards proves that the
        // refusal cleared it.
        i("DESCRICAO_TIPO_IMPOSTO")->SetValue(QStringLiteral("antes"));
        // The answer is queued before the lookup because the message box appears inside the exit
        // handler.
        dialogs->expect(IDOK);
        tipoImposto(c.codigo);
        EXPECT_EQ(dialogs->lastText(),
                  QStringLiteral("Código tipo imposto informado não foi encontrado.") + QLatin1Char('\r') + QStringLiteral(" Verifique o cadastro de Tipo Imposto!"));
        EXPECT_TRUE(i("DESCRICAO_TIPO_IMPOSTO")->IsNull());
        EXPECT_EQ(i("CODIGO_TIPO_IMPOSTO")->AsInteger(), c.codigo.toInt());
    }
    // Category 4 may use the type kept for it.
    nota()->Edit();
    // Type 13 was refused above while the note had category 1. The row linking it to category 4
    // now matches, and the same code is accepted without a message.
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(4);
    dialogs->shown.clear();
    tipoImposto(13);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(i("DESCRICAO_TIPO_IMPOSTO")->AsString(), QStringLiteral("INSS da recepção"));

    i("CODIGO_TIPO_SERVICO")->SetValue(100000002);
    // The known code fills the description first, so the refusal of 123 that follows has a
    // description to clear.
    editor->edtTipoServicoExit(editor->edtTipoServico);
    EXPECT_EQ(i("DESCRICAO_TIPO_SERVICO")->AsString(), QStringLiteral("Vigilância ou segurança"));
    i("CODIGO_TIPO_SERVICO")->SetValue(123);
    dialogs->expect(IDOK);
    editor->edtTipoServicoExit(editor->edtTipoServico);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código tipo serviço informado não foi encontrado."));
    EXPECT_TRUE(i("DESCRICAO_TIPO_SERVICO")->IsNull());
    EXPECT_EQ(i("CODIGO_TIPO_SERVICO")->AsInteger(), 123);
}

// A release box makes its withholding the user's: the recalculation then skips that amount but
// still refreshes the others and the totals. The principal total is the withholding less the
// subcontracted part less the processes, and the general total adds the additional total.
TEST_F(ItemPrevidencia, AReleasedWithholdingIsKeptAndTheTotalsDeductTheSubcontractedPartAndTheProcesses)
{
    tica();
    tipoImposto(11);
    i("PREV_BASE_15_ANOS")->SetValue(100);
    editor->chkLiberaRetencaoPrincipal->SetChecked(true);
    // Runs the handler assigned to the box; it opens the amount, which until then can only be
    // computed.
    editor->chkLiberaRetencaoPrincipal->OnClick(editor->chkLiberaRetencaoPrincipal);
    EXPECT_FALSE(editor->edtPrincipalRetApurada->ReadOnly());
    // The released 100 differs from the 110 that the base of 1000 would give, so a recalculation
    // that overwrote it would be noticed.
    i("PREV_RETENCAO_PRINCIPAL")->SetValue(100);
    i("PREV_RETENCAO_SUBCONTRATADO")->SetValue(30);
    i("PREV_VALOR_PROCESSO_PRINCIPAL")->SetValue(20);
    // Leaving the edit refreshes the totals and keeps the typed amount: 100 - 30 - 20 = 50.
    editor->edtPrincipalRetApurada->OnExit(editor->edtPrincipalRetApurada);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_PRINCIPAL"), 100 - 30 - 20);
    // A base changed: the released principal stays, the additional and the totals follow.
    i("PREV_BASE_CALCULO")->SetValue(2000);
    i("PREV_BASE_15_ANOS")->SetValue(200);
    // Base 2000 at 11 percent would give 220, but the released 100 stays. The 15-year base of 200
    // at 4 percent gives 8, so the general total is 50 + 8 = 58.
    editor->edtPrevBaseCalculo->OnExit(editor->edtPrevBaseCalculo);
    EXPECT_DOUBLE_EQ(v("PREV_RETENCAO_PRINCIPAL"), 100);
    EXPECT_DOUBLE_EQ(v("PREV_RETENCAO_ADICIONAL"), 200 * 4 / 100.0);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_PRINCIPAL"), 50);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_GERAL"), 50 + 8);
    // Cents stay cents in the totals.
    i("PREV_RETENCAO_SUBCONTRATADO")->SetValue(30.25);
    // 100 - 30.25 - 20 = 49.75, and 57.75 with the additional 8. Rounding to whole units would
    // give 50 and 58.
    editor->edtPrincipalSub->OnExit(editor->edtPrincipalSub);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_PRINCIPAL"), 100 - 30.25 - 20);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_GERAL"), 100 - 30.25 - 20 + 8);
    i("PREV_RETENCAO_SUBCONTRATADO")->SetValue(30);
    // Unticked: the server's amount comes back.
    editor->chkLiberaRetencaoPrincipal->SetChecked(false);
    // Withdrawing the release recomputes at once from the current base: 2000 at 11 percent is 220,
    // and 220 - 30 - 20 = 170. The typed 100 is lost.
    editor->chkLiberaRetencaoPrincipal->OnClick(editor->chkLiberaRetencaoPrincipal);
    EXPECT_TRUE(editor->edtPrincipalRetApurada->ReadOnly());
    EXPECT_DOUBLE_EQ(v("PREV_RETENCAO_PRINCIPAL"), 2000 * 11 / 100.0);
    EXPECT_DOUBLE_EQ(v("PREV_TOTAL_PRINCIPAL"), 220 - 30 - 20);
}

// The dialog works on the item's rows directly in the database, limited to processes of the head
// company, so its total can be lower than what the table holds. An added row starts as an insert
// filled from the picker and is stored by Post; a refused Post leaves that insert open.
TEST_F(ItemPrevidencia, TheProcessesDialogWritesEachRowAtOnceAndShowsTheHeadCompanysProcesses)
{
    ScopedModal modal;
    // A row of company 2's process is already on the item: not this company's, not shown.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, VALOR, "
                        "ID_REINF_PROCESSO_SUSPENSAO) VALUES (900, 7001, 'P', 5, 22)"));
    // Branch 3 sees its head company's processes.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Processos> d(CreateForm<TF_Nota_Entrada_Detalhe_Item_Processos>(nullptr, 7001.0, QStringLiteral("P"), 3.0));
    EXPECT_EQ(d->Caption(), QStringLiteral("Valores não retidos por Processos Administrativos/Judiciais"));
    // Called directly to load the rows, so the dialog need not run modally. The item has a stored
    // row, but it points to suspension 22 of company 2, hence the empty list and a total of 0.
    d->FormShow();
    EXPECT_TRUE(d->qryItemProcesso->IsEmpty());
    EXPECT_DOUBLE_EQ(d->valorTotalDosProcessos(), 0);
    // "Adiciona" with the picker cancelled leaves no row.
    modal->expectClose(mrCancel);
    // The picker opens inside this click, so its answer is queued first. Cancelling must also
    // withdraw the row begun for it. The one row still counted is row 900, inserted above.
    d->b_add_obj_custo_empenho->Click();
    EXPECT_TRUE(d->qryItemProcesso->IsEmpty());
    EXPECT_EQ(processosGravados(), 1);
    // A process chosen: the row carries it; without a value it is refused.
    modal->expect([](TForm *f) {
        auto *p = qobject_cast<TF_PesquisaGlobal5 *>(f);
        EXPECT_TRUE(p);
        // Chooses suspension 21 by placing the picker's query on it. If it is not offered, the
        // picker is cancelled and the insert-state check below fails.
        return p && p->Query->Locate(QStringLiteral("ID"), 21) ? mrOk : mrCancel;
    });
    d->b_add_obj_custo_empenho->Click();
    // Fatal because the following lines read and post this pending row, which exists only if the
    // picker returned a choice.
    ASSERT_EQ(d->qryItemProcesso->State(), TDataSetState::dsInsert);
    auto q = [&d](const char *c) { return d->qryItemProcesso->FieldByName(QString::fromLatin1(c)); };
    // The number, process type and suspension indicator come from the chosen process, the last two
    // shown as descriptions instead of codes. TIPO comes from the P the dialog was created with.
    EXPECT_EQ(q("NUMERO_PROCESSO")->AsString(), QStringLiteral("00012342020401000012"));
    EXPECT_EQ(q("DESCRICAO_TIPO_PROCESSO")->AsString(), QStringLiteral("Judicial"));
    EXPECT_EQ(q("DESCRICAO_INDICATIVO_SUSPENSAO")->AsString(), QStringLiteral("Liminar em Mandado de Segurança"));
    EXPECT_EQ(q("TIPO")->AsString(), QStringLiteral("P"));
    dialogs->expect(IDOK);
    // The missing value is reported and the Post is aborted, so nothing reaches the table. The row
    // stays in insert, which lets the value be filled in below and posted without choosing the
    // process again.
    EXPECT_EQ(tenta([&] { d->qryItemProcesso->Post(); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor retido não foi informado"));
    EXPECT_EQ(processosGravados(), 1);
    // With a value it is written at once.
    q("VALOR")->SetValue(20);
    d->qryItemProcesso->Post();
    EXPECT_EQ(processosGravados(), 2);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR FROM NOVRA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_REINF_PROCESSO_SUSPENSAO = 21")).toDouble(), 20);
    // Just the row on display is summed: 20, not the 25 that would include company 2's row of 5.
    EXPECT_DOUBLE_EQ(d->valorTotalDosProcessos(), 20);
    // Shown again: the stored row of this company only.
    d->FormShow();
    EXPECT_EQ(d->qryItemProcesso->RecordCount(), 1);
    // "Exclui" removes it from the database at once.
    d->b_exc_obj_custo_empenho->Click();
    // The remaining row is company 2's, so the removal touched the selected row alone.
    EXPECT_EQ(processosGravados(), 1);
}

// Opening the processes dialog first saves the item. The editor sets the detail's BeforePost aside
// during that save and must put it back, and return the item to edit, even when the save throws.
TEST_F(ItemPrevidencia, AFailedSaveOpensNoDialogAndGivesTheItemBackInEdit)
{
    ScopedModal modal;
    editor->MainTable = itens();  // as the detail hands it over when it opens the editor
    tica();
    int antes = 0;
    itens()->BeforePost = [&antes](TDataSet *) { ++antes; };
    // As in the VCL, AfterPost runs once the dataset has left the edit state. Throwing here
    // therefore gives a failure after which the item is in edit again only if the editor puts it
    // there.
    itens()->AfterPost = [](TDataSet *) { throw EDatabaseError(QStringLiteral("falha ao gravar")); };
    // The exception must reach the caller; swallowing it would hide the failed save.
    EXPECT_ANY_THROW(editor->lblPrevProcessoPrincipal->OnClick(editor->lblPrevProcessoPrincipal));
    EXPECT_TRUE(modal->shown.isEmpty()) << "no dialog after a failed save";
    EXPECT_EQ(antes, 0) << "the detail's own before-post does not run for this save";
    // Fatal because the handler is called below, which needs one to be assigned.
    ASSERT_TRUE(itens()->BeforePost);
    EXPECT_TRUE(itens()->State() == TDataSetState::dsEdit || itens()->State() == TDataSetState::dsInsert);
    // Calling the handler and seeing the counter go from 0 to 1 proves that the test's own handler
    // was put back, not merely some handler.
    itens()->BeforePost(itens());
    EXPECT_EQ(antes, 1) << "the handler is back";
}

}  // namespace
