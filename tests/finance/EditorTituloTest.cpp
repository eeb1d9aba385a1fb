// The payable title editor: its satellite forms, its save and close questions, the control
// state it gives each kind of title on show, the money rules with a fixed workstation date, and
// the goods-return wizard's way of creating a title.
#include "TestSupport.h"
#include "TituloFixture.h"

#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"

#include <QRadioButton>
#include <cmath>

namespace {

// Drives the payable title editor over stored titles and checks its effects in three places: the
// dataset's fields, the recorded message boxes and the row read back from the database. A test
// usually stores a title, puts it in edit (or inserts a new row after opening on key 0), changes
// fields through the dataset and then calls the editor's own handler, so nothing depends on real
// focus changes. Steps that need the open form are queued in modal before ShowModal runs them, and
// answers are queued in dialogs before the action that asks. The dataset, the form and the date in
// hoje are shared through the fixture, so loops cancel or undo their changes before the next case.
struct Editor : TituloFixture {
    // Writes the day at midnight, or clears the field when the date is invalid. An empty {} in a
    // case table therefore stands for a null column.
    void data(TDataSet *ds, const char *campo, const QDate &d)
    {
        if (d.isValid())
            ds->FieldByName(campo)->SetAsDateTime(QDateTime(d, QTime(0, 0)));
        else
            ds->FieldByName(campo)->Clear();
    }
};

// The satellites belong to the editor, and the editor goes when the list form is deleted, so one
// delete must bring down the whole chain.
TEST_F(Editor, SatelliteFormsLiveAndDieWithTheEditor)
{
    editor();
    const QList<TForm *> satelites = F_Titulo_Pagar_Detalhe->Satelites();
    ASSERT_EQ(satelites.size(), 5);
    for (TForm *f : satelites)
        ASSERT_NE(f, nullptr);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Modalidade->windowTitle(), QStringLiteral("Modalidade de Pagamento"));
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Modalidade->parent(), F_Titulo_Pagar_Detalhe);
    // Only the list form's pointer is reset by hand. The five satellite pointers checked below
    // must become null through the destruction itself, or later code could use a dead form.
    delete F_Titulo_Pagar;
    F_Titulo_Pagar = nullptr;
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Custo, nullptr);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Modalidade, nullptr);
    EXPECT_EQ(F_GerarParcelasContasPagar, nullptr);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Ocorrencia, nullptr);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Anexos, nullptr);
}

// The position of an origin in the list depends on the configuration. Without the academic one, C
// is missing (-1) and O stands at 5; with it, C takes 5 and L is found at 7. Code should ask
// IndiceOrigem for a position and not keep a fixed number.
TEST_F(Editor, TheAcademicOriginIsOfferedOnlyWhenConfigured)
{
    EXPECT_EQ(editor()->IndiceOrigem("C"), -1);
    EXPECT_EQ(editor()->IndiceOrigem("O"), 5);
    EXPECT_FALSE(editor()->ItemOrigemHabilitado("A"));
    // The form is dropped before the setting changes, so the next editor() call builds a new one
    // that starts from the new configuration.
    delete F_Titulo_Pagar;
    F_Titulo_Pagar = nullptr;
    host("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_ACADEMICO = 1");
    EXPECT_EQ(editor()->IndiceOrigem("C"), 5);
    EXPECT_EQ(editor()->IndiceOrigem("L"), 7);
}

// A refused save must leave the user where he was: the dataset still in edit, the form still open
// and the stored row untouched.
TEST_F(Editor, SaveRefusesAMissingNumberOrCurrencyAndKeepsTheEditorOpen)
{
    titulo(1);
    struct Caso {
        const char *campo, *mensagem;
    } casos[] = {{"NUMERO_TITULO", "Numero do Titulo Precisa Ser Preenchido !"}, {"CODIGO_INDICE", "Moeda Inválida"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        TDataSet *ds = edita(1);
        // The lambda runs inside ShowModal further down. It captures by reference, which works
        // because ds and c outlive that call within the same pass.
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
            ds->FieldByName(c.campo)->Clear();
            // The handler is called directly, and not through Click, so that its EAbort reaches
            // the assertion.
            EXPECT_THROW(e->B_GravaClick(nullptr), EAbort);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
            // The cleared field is still an unsaved change, so leaving asks whether to save. The
            // answer No has to be queued before the click.
            dialogs->expect(IDNO);
            e->B_Sair->Click();
            return mrCancel;
        });
        editor()->ShowModal();
        // Zero pending steps proves that the lambda really ran; otherwise its assertions would be
        // skipped in silence.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_TRUE(editor()->nao_gravou);
        // The column still holds a value in the database, so neither the refused save nor the
        // answer No let the cleared field through.
        EXPECT_EQ(armazenado(1, c.campo).isNull(), false);
    }
}

// Cancel on the close question means staying: the close is vetoed, the edit goes on with the typed
// value and nao_gravou stays false. It turns true once the user leaves with No.
TEST_F(Editor, CloseWithChangesAnsweredCancelKeepsThem)
{
    titulo(1);
    TDataSet *ds = edita(1);
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        ds->FieldByName("VALOR")->SetAsFloat(321);
        dialogs->expect(IDCANCEL);
        bool pode = true;
        // The close query is called directly with a flag that starts as true, so a false
        // afterwards can come only from the handler.
        e->FormCloseQuery(pode);
        EXPECT_FALSE(pode);
        EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
        EXPECT_EQ(ds->FieldByName("VALOR")->AsFloat(), 321.0);
        EXPECT_FALSE(e->nao_gravou);
        // A second answer is needed, because the value 321 is still unsaved when the exit button
        // asks again.
        dialogs->expect(IDNO);
        e->B_Sair->Click();
        return mrCancel;
    });
    editor()->ShowModal();
    EXPECT_TRUE(editor()->nao_gravou);
    // The stored title keeps its 100: the 321 lived in the edit buffer alone and was dropped by
    // No.
    EXPECT_EQ(armazenado(1, "VALOR").toDouble(), 100.0);
}

// A title due 3 days after its issue in a company whose minimum term is 5 days cannot be closed
// with its changes unsaved, unless it is the destination of a conversion.
TEST_F(Editor, TheMinimumDueTermStopsTheCloseExceptForAConversionDestination)
{
    // With a minimum of 5 days, the title due in 3 falls short, so the first pass must be refused.
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 5)");
    titulo(1, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 3"}});
    // The order matters: the conversion row inserted in the second pass stays in the table, so the
    // plain title has to be tried first.
    for (bool conversao : {false, true}) {
        SCOPED_TRACE(conversao);
        if (conversao)
            host("INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (1, 9, 1)");
        TDataSet *ds = edita(1);
        editor()->NO_Update = true;  // no save question: the changes stay cached
        ds->FieldByName("OBSERVACAO")->SetAsString("x");
        ds->Post();  // cached, with nothing left unposted in the buffer
        // The number of boxes is taken just before the close, so that the refusal can be shown to
        // raise exactly one.
        const size_t caixas = dialogs->shown.size();
        bool pode = true;
        editor()->FormCloseQuery(pode);
        EXPECT_EQ(pode, conversao);
        if (!conversao) {
            ASSERT_EQ(dialogs->shown.size(), caixas + 1);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("O prazo de vencimento deve ser maior que 5 dias!"));
            // The refused change is still cached after the Post. It is discarded here so that the
            // next pass begins again from the stored row.
            static_cast<TQuery *>(ds)->CancelUpdates();
        }
        // The flag sits on the form, which the next pass uses again, so it is put back here.
        editor()->NO_Update = false;
    }
}

// The commitments of the stored cost lines replace the company's term with their smallest one.
TEST_F(Editor, TheCostLinesCommitmentsSetTheMinimumTerm)
{
    // The company's own term is 0, so any refusal in this test must come from a commitment.
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, ID_PARAMETRO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 1, 0)");
    host("INSERT INTO NOVRA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 500, 7)");
    host("INSERT INTO NOVRA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 501, 0)");
    // Due in 5 days, the title passes with a term of 0 and fails with one of 7, which makes the
    // term in force visible in the result.
    titulo(1, {{"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) + 5"}});
    // The cost lines pile up from case to case. With none, the company's 0 applies and the form
    // closes. With 500 the term is 7, and 5 days are too few. With 501 added the smallest of 7 and
    // 0 is 0, so it closes again. Changing the order of the rows changes what each one tests.
    struct Caso {
        const char *nome;
        QList<int> empenhos;
        bool fecha;
    } casos[] = {{"no cost lines", {}, true}, {"a 7-day commitment", {500}, false}, {"and a 0-day one", {501}, true}};
    // Runs on across the cases to give each cost line its own key, since earlier lines are not
    // removed.
    int linha = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (int empenho : c.empenhos)
            host(QStringLiteral("INSERT INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) "
                                "VALUES (%1, 1, %2, 50)").arg(++linha).arg(empenho));
        TDataSet *ds = edita(1);
        editor()->NO_Update = true;
        ds->FieldByName("OBSERVACAO")->SetAsString("x");
        ds->Post();
        bool pode = true;
        editor()->FormCloseQuery(pode);
        EXPECT_EQ(pode, c.fecha);
        // On a refusal the message names the term taken from the commitment, 7, and not the
        // company's 0, and TabSheet1 is the active page.
        if (!c.fecha) {
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("O prazo de vencimento deve ser maior que 7 dias!"));
            EXPECT_EQ(editor()->PageControl1->ActivePage(), editor()->TabSheet1);
            static_cast<TQuery *>(ds)->CancelUpdates();
        }
        editor()->NO_Update = false;
    }
}

// Local net value of one title with the workstation's date fixed.
TEST_F(Editor, NetValueFollowsTheDueDateFineMoraAndDiscounts)
{
    titulo(1);
    // A known Saturday is the anchor for all the dates below, because a due date on a weekend has
    // its own rule. The assertion after it guards the premise if the date is ever changed.
    QDate sabado = QDate(2026, 1, 3);
    ASSERT_EQ(sabado.dayOfWeek(), Qt::Saturday);
    struct Caso {
        const char *nome;
        // A title due on Saturday or Sunday is not late on the Monday. Once it is late, the days
        // count from the due date itself and not from that Monday: from Saturday to Tuesday is 3
        // days, so 100 + 20 + 3 * 1.5 = 124.5, and from Sunday to Friday is 5, so 100 + 20 + 5 * 1
        // = 125.
        QDate hoje, vencimento;
        // The fine and the daily mora count only for a late title: due today, the 100 stays 100
        // despite a fine of 20.
        double valor, multa, mora, abatimento, desconto;
        // Tells how desconto is read: with "%", 10 takes 50 off 500; with "$", it takes off 10.
        const char *tipo;
        // The last day of the fixed discount, itself included: with the limit today 500 becomes
        // 450, with the limit yesterday it stays 500.
        QDate limite;
        // An amount for each day paid early: 5 days at 2 bring 500 down to 490. With an abatement
        // of 50 and a fixed discount of 10 it is left out, so the result is 500 - 50 - 10 = 440
        // and not 430.
        double diario;
        // A null here means that no value can be worked out, which happens without an original due
        // date. It is a different result from zero.
        QVariant esperado;
    } casos[] = {
        {"due Saturday, Monday: not late", sabado.addDays(2), sabado, 100, 20, 1.5, 0, 0, "%", {}, 0, 100.0},
        {"due Saturday, Tuesday: 3 days late", sabado.addDays(3), sabado, 100, 20, 1.5, 0, 0, "%", {}, 0, 124.5},
        {"due Sunday, Friday after: 5 days late", sabado.addDays(6), sabado.addDays(1), 100, 20, 1, 0, 0, "%", {}, 0, 125.0},
        {"due today", sabado.addDays(3), sabado.addDays(3), 100, 20, 1.5, 0, 0, "%", {}, 0, 100.0},
        {"10 % until today", sabado.addDays(3), sabado.addDays(10), 500, 0, 0, 0, 10, "%", sabado.addDays(3), 0, 450.0},
        {"10 % until yesterday", sabado.addDays(3), sabado.addDays(10), 500, 0, 0, 0, 10, "%", sabado.addDays(2), 0, 500.0},
        {"daily discount alone", sabado.addDays(3), sabado.addDays(8), 500, 0, 0, 0, 0, "%", {}, 2, 490.0},
        {"abatement: only the fixed discount", sabado.addDays(3), sabado.addDays(8), 500, 0, 0, 50, 10, "$", sabado.addDays(4), 2, 440.0},
        {"no original due date", sabado.addDays(3), {}, 500, 0, 0, 0, 0, "%", {}, 0, QVariant()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The workstation's date is set before the calculation, so the result doesn't depend on
        // the day the tests run.
        hoje = c.hoje;
        TDataSet *ds = edita(1);
        data(ds, "DATA_VENCIMENTO_ORIGINAL", c.vencimento);
        ds->FieldByName("VALOR")->SetAsFloat(c.valor);
        ds->FieldByName("MULTA")->SetAsFloat(c.multa);
        ds->FieldByName("MORA_DIARIA")->SetAsFloat(c.mora);
        ds->FieldByName("ABATIMENTO")->SetAsFloat(c.abatimento);
        ds->FieldByName("DESCONTO")->SetAsFloat(c.desconto);
        ds->FieldByName("DESC_TIPO_DESCONTO")->SetAsString(c.tipo);
        data(ds, "DATA_DESCONTO", c.limite);
        ds->FieldByName("DESCONTO_DIARIO")->SetAsFloat(c.diario);
        const QVariant v = editor()->CalculaValorAtualizado();
        // Nullness is compared first, because a null QVariant converts to 0.0 and would pass for a
        // real amount.
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble());
        }
        // A settlement date overrides everything else in the row: nothing is left to pay, whatever
        // the fine, mora or discounts.
        data(ds, "DATA_BAIXA", c.hoje);
        EXPECT_EQ(editor()->CalculaValorAtualizado().toDouble(), 0.0);  // settled
        // Throws away the edit, so the settlement date and the amounts of this case don't leak
        // into the next.
        ds->Cancel();
    }
}

// The example title gives 1038,5 in the editor and on the server.
TEST_F(Editor, EditorAndServerAgreeOnTheNetValue)
{
    // Ten days late: 1000 + 20 of fine + 10 * 1.5 of mora + 3.5 of bank slip fee = 1038.5. Ten
    // days are enough to be late even when the due date falls on a weekend.
    titulo(1, {{"VALOR", 1000}, {"MULTA", 20}, {"MORA_DIARIA", 1.5}, {"TAXA_BOLETO", 3.5},
               {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 10"}, {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) - 10"},
               {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 20"}});
    // The editor counts from hoje and the server from SYSDATE, so both must be on the same day for
    // the two results to match.
    hoje = QDate::currentDate();
    TDataSet *ds = edita(1);
    editor()->Calcula_Valor_Liquido();
    EXPECT_DOUBLE_EQ(ds->FieldByName("VALOR_LIQUIDO")->AsFloat(), 1038.5);
    EXPECT_DOUBLE_EQ(ds->FieldByName("VALOR_ATUALIZADO")->AsFloat(), 1038.5);
    // The server works from the stored row by its key, while the editor works from the row in
    // edit. The two agree here because no input has been changed since the title was stored.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT NOVRA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(1, TRUNC(SYSDATE)) FROM DUAL").toDouble(), 1038.5);
    ds->Cancel();
}

// The fields of each pair are alternatives, and the one left last wins. Each exit handler clears
// its rivals so that interest or a discount is not counted twice.
TEST_F(Editor, InterestAndMoraClearEachOtherAndTheFixedAndDailyDiscountsToo)
{
    titulo(1);
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    // Both rivals are given values first, so that the zeros after ValorJurosExit show a real
    // clearing.
    ds->FieldByName("MORA_DIARIA")->SetAsFloat(2);
    ds->FieldByName("JUROS_MORA")->SetAsFloat(2);
    ds->FieldByName("VALOR_JUROS")->SetAsFloat(7);
    e->ValorJurosExit();
    EXPECT_EQ(ds->FieldByName("MORA_DIARIA")->AsFloat(), 0.0);
    EXPECT_EQ(ds->FieldByName("JUROS_MORA")->AsFloat(), 0.0);
    ds->FieldByName("JUROS_MORA")->SetAsFloat(1);
    // The percentage is turned into a daily amount on the title's value, and the 7 typed as fixed
    // interest goes away.
    e->JurosMoraExit();
    EXPECT_EQ(ds->FieldByName("MORA_DIARIA")->AsFloat(), 1.0);  // 1 % of 100
    EXPECT_EQ(ds->FieldByName("VALOR_JUROS")->AsFloat(), 0.0);
    ds->FieldByName("DESCONTO")->SetAsFloat(5);
    data(ds, "DATA_DESCONTO", hoje);
    ds->FieldByName("DESCONTO_DIARIO")->SetAsFloat(1);
    // The fixed discount goes together with its limit date; a date left behind would belong to no
    // discount.
    e->DescontoDiarioExit();
    EXPECT_EQ(ds->FieldByName("DESCONTO")->AsFloat(), 0.0);
    EXPECT_TRUE(ds->FieldByName("DATA_DESCONTO")->IsNull());
    ds->Cancel();
}

// VALOR_TOTAL keeps the amount in the title's own currency, and VALOR_TITULO holds it converted.
// Index 2 at 5.2 turns 10 into 52, while index 1 leaves 10 as it is.
TEST_F(Editor, ANewTitleSplitsItsValueByTheIndex)
{
    struct Caso {
        int indice;
        double total, titulo;
    } casos[] = {{2, 10, 52}, {1, 10, 10}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.indice);
        // Key 0 matches no title, so the query opens empty and the Insert below makes the row
        // under test.
        TQuery *q = abrePorChave(0);
        // Marks the editor as open for changes, and is set before the row is inserted.
        editor()->AtivaOuDesativa = true;
        q->Insert();
        q->FieldByName("CODIGO_INDICE")->SetAsInteger(c.indice);
        q->FieldByName("VALOR")->SetAsFloat(10);
        editor()->ValorExit();
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), c.total);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TITULO")->AsFloat(), c.titulo);
        q->Cancel();
    }
}

// Leaving the value of a stored title applies the percentages to the new value and recomputes
// the net value; the exchange-closing rate goes through the same rule.
TEST_F(Editor, LeavingTheValueOfAStoredTitleRecomputesItsNetValue)
{
    // Late by ten days, a 2 % fine: 1000 + 20 = 1020 before, 2000 + 2 % of 2000 after.
    titulo(1, {{"VALOR", 1000}, {"JUROS_MULTA", 2}, {"MULTA", 20}, {"DATA_VENCIMENTO", "SQL:TRUNC(SYSDATE) - 10"},
               {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) - 10"}, {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 20"}});
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->Calcula_Valor_Liquido();
    EXPECT_DOUBLE_EQ(ds->FieldByName("VALOR_LIQUIDO")->AsFloat(), 1000 + 1000 * 0.02);
    ds->FieldByName("VALOR")->SetAsFloat(2000);
    // Calling the control's own OnExit also tests that the handler is attached to it, which a
    // direct call to the method would not show.
    e->DBEdit7->OnExit(e->DBEdit7);
    EXPECT_DOUBLE_EQ(ds->FieldByName("MULTA")->AsFloat(), 2000 * 0.02);
    EXPECT_DOUBLE_EQ(ds->FieldByName("VALOR_LIQUIDO")->AsFloat(), 2000 + 2000 * 0.02);
    // Only the percentage changes here; the fine still holds the 40 worked out from 2 %. Leaving
    // the exchange-closing rate must bring it to 20 for the net value to reach 2020.
    ds->FieldByName("JUROS_MULTA")->SetAsFloat(1);
    ds->FieldByName("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(5.1);
    e->DBEdit3->OnExit(e->DBEdit3);
    EXPECT_DOUBLE_EQ(ds->FieldByName("VALOR_LIQUIDO")->AsFloat(), 2000 + 2000 * 0.01);
    ds->Cancel();
}

// A new title takes the rate and the index value of the quotation query (index 2 is worth 5.2
// today); leaving the index refreshes the history page's currency panels for the new currency.
TEST_F(Editor, ANewTitleTakesTheQuotationAndTheIndexRefreshesTheCurrencyPanels)
{
    TQuery *q = abrePorChave(0);
    TF_Titulo_Pagar_Detalhe *e = editor();
    e->AtivaOuDesativa = true;
    q->Insert();
    // Sets the panels for a row that has no currency yet, which gives the hidden state that the
    // index must then change.
    e->AjustaPaineisMoeda();
    // isVisibleTo asks whether the panel would show if its page did. Plain isVisible would be
    // false here for any panel while the form is not on screen.
    EXPECT_FALSE(e->pnlCotacao->isVisibleTo(e->TabSheet3));
    q->FieldByName("CODIGO_INDICE")->SetAsInteger(2);
    e->IndiceExit();
    EXPECT_TRUE(e->pnlCotacao->isVisibleTo(e->TabSheet3));
    EXPECT_TRUE(e->pnlMoedaEstrangeira->isVisibleTo(e->TabSheet3));
    EXPECT_EQ(e->pnlMoedaNacional->width(), 409);
    // The caption is a child label found by its object name, so renaming that label breaks this
    // look-up.
    const auto *legenda = e->pnlMoedaEstrangeira->findChild<TLabel *>(QStringLiteral("pnlMoedaEstrangeira_Legenda"));
    ASSERT_NE(legenda, nullptr);
    EXPECT_TRUE(legenda->text().startsWith(QStringLiteral("US$"))) << legenda->text().toStdString();
    q->FieldByName("VALOR")->SetAsFloat(10);
    // The rate and today's quotation are read once the value has been left, after the index is
    // chosen, and the amount in national currency follows as 10 * 5.2 = 52.
    e->ValorExit();
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_CAMBIO")->AsFloat(), 5.2);
    EXPECT_DOUBLE_EQ(q->FieldByName("COTACAO_HOJE")->AsFloat(), 5.2);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TITULO")->AsFloat(), 10 * 5.2);
    q->Cancel();
}

// What the show leaves usable, by kind of title.
TEST_F(Editor, ShowEnablesWhatTheTitleAllows)
{
    titulo(1, {{"ORIGEM", "P"}, {"SITUACAO_APROVACAO", "V"}});
    titulo(2, {{"ORIGEM", "L"}});
    titulo(3, {{"SITUACAO_APROVACAO", "V"}});
    titulo(4);
    titulo(5);
    titulo(6, {{"SEQUENCIAL_TRIBUTACAO_ENTRADA", 7706}});
    // The payment of 10 against title 5 is what locks its DBEdit4 and its index button, while
    // DBEdit7 stays usable.
    host("INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO) VALUES (1, 5, 10)");
    // Controls are listed by object name: ligados must be enabled, desligados must be locked in
    // one way or another. A control in neither list is not checked.
    struct Caso {
        const char *nome;
        int chave, aprovacao;
        bool fechado, nota;
        QStringList ligados, desligados;
    } casos[] = {
        {"endorsed forecast under approval", 1, 1, false, false, {"DBEdit15", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7"}, {}},
        {"endorsed forecast without approval control", 1, 0, false, false, {"DBEdit1", "DBEdit15"}, {}},
        {"payroll title", 2, 0, false, false, {"edmObservacaoPagEletronico"},
         {"DBEdit1", "DBEdit2", "DBEdit13", "DBEdit15", "DBEdit20", "DBEdit4", "DBEdit7", "DBEdit8", "DBEdit9", "DBEdit12", "DBDateEdit2",
          "DBDateEdit3", "edmObservacao", "RG_Origem"}},
        {"endorsed expense beside the note", 3, 1, false, true, {"DBEdit1"}, {"DBEdit15", "DBDateEdit2", "DBDateEdit3", "DBEdit7", "DBEdit2"}},
        // A closed note: only the cost line's and the modality's "Modifica" stay, to view them.
        {"closed note", 4, 0, false, false, {"b_modifica", "SpeedButton2"},
         {"b_parcela", "B_Especie", "b_Fornecedor", "b_adiciona", "b_exclui", "SpeedButton3", "AdrockDBCalcEdit4", "DBComboBox1"}},
        {"with payments", 5, 0, false, false, {"DBEdit7"}, {"DBEdit4", "b_indice"}},
        // A withholding title of an open note: locked the same, but its observations, the modality's
        // "Excl&ui" and the occurrences come back.
        {"withholding title of an open note", 6, 0, false, false,
         {"b_modifica", "SpeedButton2", "SpeedButton3", "edmObservacao", "edmObservacaoPagEletronico", "TabSheet5", "b_add_ocorrencia", "b_del_ocorrencia"},
         {"b_adiciona", "b_exclui", "b_parcela", "B_Especie"}},
    };
    // Index 4, counted from zero, is the "closed note" row. A row added above it in the table must
    // move this index too.
    casos[4].fechado = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Approval control is a stored setting, so it is written before the title is opened for
        // the case.
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = %1").arg(c.aprovacao));
        TDataSet *ds = edita(c.chave);
        TF_Titulo_Pagar_Detalhe *e = editor();
        // The closed note and the context are inputs of AplicaEstado and have to be in place
        // before it runs.
        e->v_nota_entrada_fechado = c.fechado;
        e->Contexto.juntoNotaEntrada = c.nota;
        e->AplicaEstado();
        for (const QString &n : c.ligados)
            EXPECT_TRUE(e->findChild<QWidget *>(n)->isEnabled()) << n.toStdString();
        for (const QString &n : c.desligados) {
            QWidget *w = e->findChild<QWidget *>(n);
            ASSERT_NE(w, nullptr) << n.toStdString();
            // A data edit may be locked by read-only while it stays enabled, so both forms of
            // locking count. For other widgets only the enabled state does.
            auto *edit = qobject_cast<TDBEdit *>(w);
            EXPECT_TRUE(!w->isEnabled() || (edit && edit->isReadOnly())) << n.toStdString();
        }
        // Unlocks the controls again, so that what one kind of title disabled is not taken for the
        // effect of the next.
        e->HabilitaTudo();
        e->v_nota_entrada_fechado = false;
        ds->Cancel();
    }
}

// Under approval control an approved or endorsed title shows the "Nota Entrada" page whatever its
// origin; the cost buttons follow the user's right to change approved distributions, and in the
// read-only view they stay only for a user who has it.
TEST_F(Editor, TheCostButtonsFollowTheDistributionRightAndAnApprovedTitleShowsItsNote)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = 1");
    titulo(1, {{"SITUACAO_APROVACAO", "A"}});  // an expense (origin D)
    titulo(2, {{"SITUACAO_APROVACAO", "V"}});
    titulo(3);                                 // not approved
    // The buttons are on when the view is editable, or when the title is approved or endorsed and
    // the user has the right. The right alone is not enough: title 3 in the read-only view has it
    // and still gets no buttons. The page depends on the approval state alone.
    const struct {
        const char *nome;
        int chave, direito;
        bool editavel, botoes, pagina;
    } casos[] = {
        {"approved, read-only view, the right given", 1, 1, false, true, true},
        {"approved, read-only view, the right refused", 1, 0, false, false, true},
        {"endorsed, read-only view, the right given", 2, 1, false, true, true},
        // Editable: the buttons are there and each click checks the right.
        {"approved, editable, the right refused", 1, 0, true, true, true},
        {"not approved, read-only view", 3, 1, false, false, false},
        {"not approved, editable", 3, 0, true, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        host(QStringLiteral("UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = %1").arg(c.direito));
        TQuery *q = abrePorChave(c.chave);
        TF_Titulo_Pagar_Detalhe *e = editor();
        // Cleared on the form, so that a right granted in one case cannot carry over to a user
        // without it in the next.
        e->altera_distribuicao = false;
        e->AtivaOuDesativa = c.editavel;
        // The read-only cases leave the dataset browsing, as a mere view of the title would.
        if (c.editavel)
            q->Edit();
        e->AplicaEstado();
        for (QWidget *b : std::initializer_list<QWidget *>{e->b_adiciona, e->b_modifica, e->b_exclui})
            EXPECT_EQ(b->isEnabled(), c.botoes) << b->objectName().toStdString();
        EXPECT_EQ(e->TabSheet6->TabVisible(), c.pagina);
        e->HabilitaTudo();
        q->Cancel();
    }
}

// Each check shows what the handler leaves in the row as well as whether it refuses, since the two
// don't go together: an inactive supplier is refused with its name filled in, an unknown one is
// accepted with the name emptied.
TEST_F(Editor, HeaderFieldsAreCleanedAndChecked)
{
    // Accented letters lose their accent (Ã to A, é to e), but ç is kept, and signs such as $ and
    // ~ become a dot. The length stays the same.
    EXPECT_EQ(TF_Titulo_Pagar_Detalhe::LimpaNumero(QString::fromUtf8("R$1Ã2ç~é")), QString::fromUtf8("R.1A2ç.e"));
    titulo(1);
    TDataSet *ds = edita(1);
    TF_Titulo_Pagar_Detalhe *e = editor();

    // Inactive entity: written, then refused; unknown code: name cleared without a box.
    ds->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(13);
    size_t caixas = dialogs->shown.size();
    EXPECT_THROW(e->FornecedorExit(), EAbort);
    EXPECT_EQ(ds->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Gama Ltda"));
    ASSERT_EQ(dialogs->shown.size(), caixas + 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    ds->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(99);
    // Counted again, because the inactive supplier has just raised a box and this step must add
    // none.
    caixas = dialogs->shown.size();
    e->FornecedorExit();
    EXPECT_TRUE(ds->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString().isEmpty());
    EXPECT_EQ(dialogs->shown.size(), caixas);

    // A species not granted to the user, or none, is refused and cleared.
    for (const char *codigo : {"RPA", ""}) {
        ds->FieldByName("CODIGO_ESPECIE")->SetAsString(codigo);
        EXPECT_THROW(e->EspecieExit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
        // The refused code is cleared as well, so a later save cannot pick it up.
        EXPECT_TRUE(ds->FieldByName("CODIGO_ESPECIE")->IsNull());
    }
    // A granted species passes without an exception and brings its description into the row.
    ds->FieldByName("CODIGO_ESPECIE")->SetAsString("TIT");
    e->EspecieExit();
    EXPECT_EQ(ds->FieldByName("DESCRICAO_ESPECIE_TITULO")->AsString(), QStringLiteral("Título"));
    ds->Cancel();
}

// The goods-return wizard's contract: a new row with the return's company, supplier and value, no
// instalments, the new key read back.
TEST_F(Editor, TheReturnWizardCreatesItsTitleThroughTheEditor)
{
    TF_Titulo_Pagar *l = lista();
    // The wizard hands its data over in fields of the list form. They are filled before the
    // insert, so that the new row can take them.
    l->utiliza_devolucao = 1;
    l->v_EmpresaDevolucao = 2;
    l->v_ClienteDevolucao = 11;
    l->v_ValorDevolucao = 345.6;
    TQuery *q = abrePorChave(0);
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    // The instalments button is disabled before the form opens, and the check inside the modal
    // step proves that showing the editor doesn't enable it again.
    F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(false);
    q->Insert();
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
        EXPECT_EQ(q->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 11);
        // The wizard gives only the supplier's code, so the name must have been looked up on the
        // way.
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Beta Insumos"));
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 345.6);
        EXPECT_FALSE(e->b_parcela->isEnabled());
        EXPECT_FALSE(e->B_Novo->isEnabled());
        // Number and species are not part of what the wizard gives, and a save without either
        // would be refused.
        q->FieldByName("NUMERO_TITULO")->SetAsString("DEV1");
        q->FieldByName("CODIGO_ESPECIE")->SetAsString("DUP");
        e->B_Grava->Click();
        return mrOk;
    });
    F_Titulo_Pagar_Detalhe->ShowModal();
    EXPECT_EQ(modal->pending(), 0);
    // The query is still on the saved row, so the key can be read from it. A key above zero is
    // required before the stored values are looked up by it.
    const int chave = q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    ASSERT_GT(chave, 0);
    EXPECT_DOUBLE_EQ(armazenado(chave, "VALOR").toDouble(), 345.6);
    EXPECT_EQ(armazenado(chave, "CODIGO_FORNECEDOR").toInt(), 11);
}

// F3 typed in a look-up edit of the editor and its satellites reaches the edit as the keyboard
// gives it and presses the edit's search button; another key presses nothing.
TEST_F(Editor, F3InALookupEditPressesItsSearchButton)
{
    // The satellites are created with the editor, so this call must come before their global
    // pointers are read.
    editor();
    TF_Titulo_Pagar_Detalhe_Custo *custo = F_Titulo_Pagar_Detalhe_Custo;
    TF_GerarParcelasContasPagar *parcelas = F_GerarParcelasContasPagar;
    const struct {
        const char *nome;
        TForm *form;
        QWidget *edit;
        TSpeedButton *botao;
    } casos[] = {
        {"cost commitment", custo, custo->edtEmpenho, custo->b_Empenho},
        {"cost object", custo, custo->edtObjetoCusto, custo->b_ObjetoCusto},
        {"cost history", custo, custo->edtHistorico, custo->b_Historico},
        {"instalments place", parcelas, parcelas->edtLocal, parcelas->b_Local},
        {"apportionment table", F_Titulo_Pagar_Detalhe, F_Titulo_Pagar_Detalhe->edtTabelaRateio, F_Titulo_Pagar_Detalhe->b_TabelaRateio},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NE(c.edit, nullptr);
        ASSERT_NE(c.botao, nullptr);
        int cliques = 0;
        // A disabled button would ignore the press, and the state of the title must not decide
        // this test.
        c.botao->setEnabled(true);
        // A counter replaces the real search, so no look-up form opens. It captures a local
        // variable by reference, so the button must not be pressed after this pass ends.
        c.botao->OnClick = [&cliques](QObject *) { ++cliques; };
        // The form is shown so that its edit can receive the keys.
        c.form->show();
        pressKey(c.edit, Qt::Key_F2);
        EXPECT_EQ(cliques, 0);
        pressKey(c.edit, Qt::Key_F3);
        EXPECT_EQ(cliques, 1);
        c.form->hide();
    }
}

// The observations open on the general one, and each takes what its column holds: 1024
// characters, and 40 for the electronic payment's.
TEST_F(Editor, TheObservationsOpenOnTheGeneralPageAndKeepToTheirColumns)
{
    titulo(1);
    TDataSet *ds = edita(1);
    // Leaves the other observation page active on purpose, so that opening on the general one has
    // to be the work of the show.
    editor()->pgcObservacao->SetActivePage(editor()->tbsObservacaoPagEletronico);
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        EXPECT_EQ(e->pgcObservacao->ActivePage(), e->tbsObservacao);
        const struct {
            TDBMemo *memo;
            int maximo;
        } casos[] = {{e->edmObservacao, 1024}, {e->edmObservacaoPagEletronico, 40}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.maximo);
            c.memo->clear();
            // Seven characters too many are inserted in one go, as a paste would do. The text must
            // be cut at the limit, 1031 to 1024 and 47 to 40, and not refused as a whole.
            c.memo->insertPlainText(QString(c.maximo + 7, QLatin1Char('x')));
            EXPECT_EQ(c.memo->toPlainText(), QString(c.maximo, QLatin1Char('x')));
        }
        // With the edit cancelled there is nothing to save, so the exit button asks no question
        // and no answer is queued.
        ds->Cancel();
        e->B_Sair->Click();
        return mrCancel;
    });
    editor()->ShowModal();
    EXPECT_EQ(modal->pending(), 0);
}

// The index is on the "Documento" page: refused from another page, the save and the instalments
// bring that page forward with the field to correct.
TEST_F(Editor, ARefusedCurrencyOrValueBringsTheDocumentPageForward)
{
    titulo(1);
    // The two paths refuse in different ways: the save throws EAbort, while the instalments button
    // shows its message and returns.
    const struct {
        const char *campo, *mensagem;
        bool parcelas;
    } casos[] = {{"CODIGO_INDICE", "Moeda Inválida", false}, {"VALOR", "Valor deve ser digitado !", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        TDataSet *ds = edita(1);
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
            ds->FieldByName(c.campo)->Clear();
            // Moves away from the document page first; without this the check below would pass
            // even if the refusal changed no page.
            e->PageControl1->SetActivePage(e->tabAnexos);
            if (c.parcelas)
                e->b_parcelaClick();
            else
                EXPECT_THROW(e->B_GravaClick(nullptr), EAbort);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e->PageControl1->ActivePage(), e->TabSheet1);
            ds->Cancel();
            e->B_Sair->Click();
            return mrCancel;
        });
        editor()->ShowModal();
        EXPECT_EQ(modal->pending(), 0);
    }
}

// "Documento" tells who created, endorsed, approved and redirected the title, and when: the
// latest approval row of each kind, its time as day and clock.
TEST_F(Editor, TheDocumentPageShowsWhoCreatedEndorsedApprovedAndRedirectedTheTitle)
{
    const QDateTime criacao(QDate(2026, 11, 2), QTime(8, 5, 0));
    const QDateTime redirecionamento(QDate(2026, 11, 20), QTime(16, 45, 30));
    titulo(1, {{"DATA_CRIACAO", criacao}, {"USUARIO_REDIRECIONAMENTO", "TESOURARIA"}, {"DATA_REDIRECIONAMENTO", redirecionamento}});
    // The two endorsements, of 3 and 4 November, test the choice of the latest: CONFERENTE must be
    // shown and SUPERVISOR must not. The approval has a later date than both, so it would appear
    // as the endorsement if the kinds were mixed up.
    const struct {
        const char *tipo, *usuario;
        QDateTime data;
    } aprovacoes[] = {{"V", "SUPERVISOR", QDateTime(QDate(2026, 11, 3), QTime(9, 0, 0))},
                      {"V", "CONFERENTE", QDateTime(QDate(2026, 11, 4), QTime(10, 15, 5))},
                      {"A", "GERENTE", QDateTime(QDate(2026, 11, 5), QTime(11, 30, 45))}};
    for (const auto &a : aprovacoes)
        host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (1, :T, :U, :D)",
             {{"T", a.tipo}, {"U", a.usuario}, {"D", a.data}});
    // Opened after the approval rows are stored, so that the query can find them.
    TDataSet *ds = edita(1);
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Titulo_Pagar_Detalhe *>(f);
        const struct {
            TDBText *texto;
            const char *esperado;
        } casos[] = {{e->txtUsuarioCriacao, "FATURISTA"},          {e->txtUsuarioVisto, "CONFERENTE"},
                     {e->txtDataVisto, "04/11/2026 10:15:05"},     {e->txtUsuarioAprovacao, "GERENTE"},
                     {e->txtDataAprovacao, "05/11/2026 11:30:45"}, {e->txtUsuarioRedirecionamento, "TESOURARIA"},
                     {e->txtDataRedirecionamento, "20/11/2026 16:45:30"}};
        for (const auto &c : casos)
            EXPECT_EQ(c.texto->text(), QString::fromLatin1(c.esperado)) << c.texto->objectName().toStdString();
        // Only the day of the creation is compared here, while the other dates are checked down to
        // the second.
        EXPECT_TRUE(e->txtDataCriacao->text().startsWith(QStringLiteral("02/11/2026"))) << e->txtDataCriacao->text().toStdString();
        // Correct text is not enough: the label must also sit inside the document page, at
        // whatever depth.
        EXPECT_TRUE(e->TabSheet1->isAncestorOf(e->txtDataAprovacao));
        ds->Cancel();
        e->B_Sair->Click();
        return mrCancel;
    });
    editor()->ShowModal();
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace
