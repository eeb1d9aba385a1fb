// The "Imp&ostos" tab of the incoming-invoice detail: the tax lines listed by note kind and
// country, the typed line and its editor "Nota Entrada Tributação Detalhe ", the delete rules, and
// the other taxes and withholdings with "Detalhes Imposto": the checks of a line against the
// note's country, category, retention codes and total, the value following base and rate, and a
// save that regenerates the note's tax lines in its own transaction. Both servers run them.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "framework/U_PesquisaGlobal.h"

#include <QRadioButton>
#include <functional>

namespace {

using EditorLinha = TF_Nota_Entrada_Detalhe_Tributacao_Novo;
using EditorOutra = TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;

// Shared ground of the tests below: SetUp stores the tax types, their country links and two open
// notes, and the helpers then store lines, open a note in edit, read the two lists and drive the
// modal editors. Rows written by linha or frete must be there before abre, which is what reads the
// note and its lists. A test that opened a note ends, or ends its round, with nota()->Cancel(), so
// that the next open does not meet a note still in edit.
class Impostos : public NotaEntradaFixture {
public:
    // The base set-up goes first: the notes name companies 1 and 2, supplier 10, category 1 and
    // document model 2, and none of these is inserted here.
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('DE', 1102, 'Compra', 'E')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('FE', 2102, 'Compra fora', 'E')",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA) VALUES (20, 'Serviços tomados', 1)",
                 // Note 800 of company 1 (Brazil) and note 801 of company 2 (Uruguay), open,
                 // total 4,999.99; both of supplier 10 of SP.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (800, 1, 10, 1, 8000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 4999.99, 4999.99, 0, 2)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (801, 2, 10, 1, 8001, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 4999.99, 4999.99, 0, 2)",
                 // A freight note is one of a freight category.
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, EH_FRETE) VALUES (30, 'Frete', 1, 1)",
                 // Tax types: the item taxes, 20 withheld income tax with a retention code, 21 a
                 // fixed 11 %, 22 a cumulative base, 23 only for category 20, 24 of no country of
                 // the firm, 25 not for entries.
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (1, 'ICMS', 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (2, 'IPI', 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (3, 'PIS', 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (4, 'COFINS', 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (8, 'ICMS ST', 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (11, 'ISS', 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, INCLUIR_DIRF, BASE_CALCULO_CUMULATIVA) "
                 "VALUES (20, 'IRRF', 1, 1, 1, 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, TIPO_ALIQUOTA_IMP_RETENCAO, ALIQUOTA_FIXA_IMP_RETENCAO, "
                 "BASE_CALCULO_CUMULATIVA) VALUES (21, 'INSS', 1, 'F', 11, 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, BASE_CALCULO_CUMULATIVA) VALUES (22, 'CSLL', 1, 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA, PERMITIR_TODAS_CATEGORIAS) VALUES (23, 'Funrural', 1, 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (24, 'IRPF Uruguai', 1)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO (TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (25, 'IOF', 0)",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (TIPO_IMPOSTO, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (23, 20)",
                 "INSERT INTO NOVRA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES (1, 1708, 'Serviços profissionais')",
                 "INSERT INTO NOVRA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES (2, 5952, 'CSRF')",
                 "INSERT INTO NOVRA_FIS.TIPO_IMPOSTO_RET_PERMITIDO (TIPO_IMPOSTO, ID_TIPO_RETENCAO_IRRF) VALUES (20, 1)",
             })
            host(QString::fromUtf8(sql));
        // Country 1 gets each type except 24, so 24 on note 800 can only fail for its country.
        // Type 25 is linked on purpose: its refusal then comes from ENTRADA = 0 alone, not from a
        // missing country. Country 2 gets just 1, 11, 20 and 24.
        for (int tipo : {1, 2, 3, 4, 8, 11, 20, 21, 22, 23, 25})
            host(QStringLiteral("INSERT INTO NOVRA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, TIPO_IMPOSTO) VALUES (1, :T)"), {{"T", tipo}});
        for (int tipo : {1, 11, 20, 24})
            host(QStringLiteral("INSERT INTO NOVRA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, TIPO_IMPOSTO) VALUES (2, :T)"), {{"T", tipo}});
        // The table may or may not hold a row already. Either way the test starts with country 55
        // in force, and since a row surely exists afterwards, a test can change the country with a
        // plain UPDATE.
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (CODIGO_PAIS_EMPRESA) VALUES (55)"));
        else
            host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 55"));
    }

    // A stored tax line of note 800 (or another).
    void linha(int chave, int imposto, int tributacao, const char *origem, double base = 100, int nota = 800)
    {
        // Rate and credited value start at 0 and the nature is 1102 for each stored line, so a
        // value other than 0 found later was computed or typed by the test. A null origem is bound
        // as SQL NULL, not as text: the lines without origin are a case of their own in the list
        // and delete tests.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
                            "VALUES (:K, :N, :I, :T, 1102, :B, 0, 0, :O)"),
             {{"K", chave}, {"N", nota}, {"I", imposto}, {"T", tributacao}, {"B", base}, {"O", origem ? QVariant(QString::fromLatin1(origem)) : QVariant()}});
    }
    // The notes made freight notes (their category) or goods notes.
    void frete(int sim)
    {
        // There is no WHERE: notes 800 and 801 change together. Category 30 is the one inserted
        // with EH_FRETE = 1. The tests call this before the list is opened, so that the note is
        // loaded with its new category.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = :C"), {{"C", sim ? 30 : 1}});
    }
    // The note chosen and in edit, the tab's lists read for nature 1102.
    void abre(int chave = 800)
    {
        // The note is put in edit before the lists are read, because the tab's buttons and editors
        // are tested on a note being changed. A failed ASSERT here leaves this helper only; the
        // calling test runs on and reports its own failures after it.
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        nota()->Edit();
        mostra();
    }
    void mostra()
    {
        // The box is filled first because the refresh reads the nature from it: with "0" in the
        // box the result differs, as the tests of "0" show. No exit handler of the box is called
        // here.
        detalhe->Edit1->setText(QStringLiteral("1102"));
        detalhe->AtualizaGradesTributacao();
    }
    // The column's values of a list, in its order.
    static QStringList coluna(TQuery *q, const char *c)
    {
        // The walk leaves the list's cursor behind the last row, so a test that needs a certain
        // line afterwards has to Locate it again.
        QStringList v;
        for (q->First(); !q->Eof(); q->Next())
            v << q->FieldByName(QString::fromLatin1(c))->AsString();
        return v;
    }
    // The two lists of the tab. Lines of linhas() are typed in EditorLinha, those of outras() in
    // EditorOutra; both read the same table TRIBUTACAO_ENTRADA, told apart by tax type, kind,
    // country and freight.
    TQuery *linhas() { return detalhe->Q_Grid_Tributacao; }
    TQuery *outras() { return detalhe->Q_Outra_Tributacao; }
    int conta(const QString &condicao)
    {
        // The condition is put into the statement as it stands, so text values come with their
        // quotes. The count runs over the lines of both notes unless the condition names one.
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE ") + condicao).toInt();
    }
    QString dumpLinhas()
    {
        // The fixed order by key makes two dumps comparable as plain text: they are equal when the
        // same lines stand there with the same tax, base, value and origin. NVL shows a missing
        // origin as "-", so a change from NULL to a letter is seen too.
        return hostList(QStringLiteral("SELECT SEQUENCIAL_TRIBUTACAO_ENTRADA || ':' || CODIGO_TIPO_IMPOSTO || ':' || BASE_CALCULO || ':' || "
                                       "IMPOSTO_CREDITADO || ':' || NVL(ORIGEM, '-') FROM NOVRA_MAT.TRIBUTACAO_ENTRADA ORDER BY SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    }
    // An editor opened by its list's button with the steps; left with Esc (No to its question).
    void noEditor(const std::function<void(TForm *, TQuery *)> &passos, TQuery *lista, const std::function<void()> &abreEditor)
    {
        // The handler is registered before the button is pressed, since the press opens the form
        // and the handler runs inside it. FormShow is called by hand ahead of the steps. The
        // answer No is queued after the steps, and only when they left the list in insert or edit
        // with changes: after a successful save there is no question, and an answer queued anyway
        // would be left over.
        modal->expect([&](TForm *f) {
            f->FormShow();
            passos(f, lista);
            if ((lista->State() == TDataSetState::dsInsert || lista->State() == TDataSetState::dsEdit)
                && (lista->UpdatesPending() || DataSetModificado(lista)))
                dialogs->expect(IDNO);
            return mrCancel;
        });
        // The steps run within this call, so the references held by the handler are still valid. A
        // pending count of 0 proves that the button did open its editor; without it, a locked
        // button would skip all checks inside the steps and the test would still pass.
        abreEditor();
        EXPECT_EQ(modal->pending(), 0);
    }
    static QString grava(TF_DetailGrid2 *e)
    {
        // Gives the outcome of a save as text: empty when it went through, "Abort" when a check
        // refused it with a message, else the text of the error raised, such as the ORA-01438 of
        // the transaction test.
        return tenta([&] { e->B_GravaClick(e->B_Grava); });
    }
    // A member, not a global: googletest builds a new fixture object for each test, so no expected
    // dialog passes from one test to the next.
    ScopedModal modal;
};

TEST_F(Impostos, TheTaxLinesShownFollowTheNoteKindAndTheCompanysCountry)
{
    linha(9001, 1, 1, "A");
    linha(9002, 2, 2, "M");
    linha(9003, 11, 1, "A");
    linha(9004, 3, 1, nullptr);
    linha(9005, 20, 1, "M");  // a withholding: the other list's
    linha(9006, 4, 6, "A");   // no taxation kind of the list
    // The names are compared in order, which is alphabetical. That is why the third case does not
    // simply swap the first entry: ICMS leaves the front of the list and "IVA" comes after ISS.
    const struct {
        int frete, paisEmpresa;
        const char *natureza;
        QStringList tipos;
    } casos[] = {
        {0, 55, "1102", {QStringLiteral("ICMS"), QStringLiteral("IPI"), QStringLiteral("ISS"), QStringLiteral("PIS")}},
        {1, 55, "1102", {QStringLiteral("ICMS"), QStringLiteral("IPI"), QStringLiteral("PIS")}},
        // "IVA" in place of ICMS, and a nature of another state's scope takes no box.
        {0, 5860, "2102", {QStringLiteral("IPI"), QStringLiteral("ISS"), QStringLiteral("IVA"), QStringLiteral("PIS")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paisEmpresa * 10 + c.frete);
        // Country and category are written before abreLista, so that note and lines are read under
        // them. The trace numbers are country times ten plus freight: 550, 551 and 58600.
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = :P"), {{"P", c.paisEmpresa}});
        frete(c.frete);
        dialogs->shown.clear();
        abreLista();
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 800));
        detalhe->Edit1->setText(QString::fromLatin1(c.natureza));
        // Reset in each round, as is the record of shown dialogs: a divergence set in an earlier
        // round, or while the list was opened, would otherwise be taken for one of this refresh.
        detalhe->encontrouDivergencia = false;
        detalhe->AtualizaGradesTributacao();
        EXPECT_EQ(coluna(linhas(), "TIPO_IMPOSTO"), c.tipos);
        EXPECT_TRUE(dialogs->shown.empty());
        EXPECT_FALSE(detalhe->encontrouDivergencia);
        EXPECT_TRUE(detalhe->b_gera_tributacao->isEnabled());
    }
    // The grid's formats after the nature: amounts with two places, the rate with four.
    EXPECT_EQ(linhas()->FieldByName(QStringLiteral("BASE_CALCULO"))->DisplayFormat, QStringLiteral("#,###,###,##0.00"));
    EXPECT_EQ(linhas()->FieldByName(QStringLiteral("ALIQUOTA"))->DisplayFormat, QStringLiteral("#,###,###,##0.0000"));
    // "0" takes no nature: "Processar" stays off.
    detalhe->Edit1->setText(QStringLiteral("0"));
    // Lines exist here, so the "0" does not last through the refresh.
    detalhe->AtualizaGradesTributacao();
    EXPECT_EQ(detalhe->Edit1->text(), QStringLiteral("1102"));  // the first line's nature replaces it
    // With the query closed and the lines deleted, the next refresh has no first line to take a
    // nature from. Only then does "0" stay in the box and the button's state for "no nature" show.
    linhas()->Close();
    host(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA"));
    detalhe->Edit1->setText(QStringLiteral("0"));
    detalhe->AtualizaGradesTributacao();
    EXPECT_FALSE(detalhe->b_gera_tributacao->isEnabled());
}

// Two things decide together: whether the items tab is visible and where the line came from. A
// line without origin counts as generated, so with the tab visible just the "M" line can go, and
// with it hidden the generated "A" line can go too.
TEST_F(Impostos, AGeneratedLineIsDeletedOnlyWithTheItemsTabHidden)
{
    const struct {
        bool itensVisiveis;
        const char *origem;
        bool exclui;
    } casos[] = {{true, "A", false}, {true, nullptr, false}, {true, "M", true}, {false, "A", true}};
    // Each round uses its own key, 9101 to 9104, so the count of 0 or 1 at its end speaks of this
    // round's line and not of one left by an earlier round.
    int chave = 9100;
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.itensVisiveis).arg(QString::fromLatin1(c.origem ? c.origem : "-")).toStdString());
        host(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA"));
        linha(++chave, 1, 2, c.origem);
        // The visibility is set before abre, because the refresh inside abre is what enables or
        // locks the delete button and its action.
        detalhe->TabSheetItens->SetTabVisible(c.itensVisiveis);
        abre();
        ASSERT_EQ(linhas()->RecordCount(), 1);
        EXPECT_EQ(detalhe->b_exclui_tributacao->isEnabled(), c.exclui);
        EXPECT_EQ(detalhe->ExcluiTributacao->Enabled(), c.exclui);
        // The button is what deletes: off, a click leaves the line.
        if (c.exclui)
            dialogs->expect(IDYES);
        // The handler is called directly, which a locked button would not let a user do. It must
        // then return quietly: the empty result tells that it raised no Abort, and no IDYES was
        // queued because no question is to come.
        EXPECT_EQ(tenta([&] { detalhe->b_exclui_tributacaoClick(detalhe->b_exclui_tributacao); }), QString());
        EXPECT_EQ(conta(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA = %1").arg(chave)), c.exclui ? 0 : 1);
        nota()->Cancel();
    }
    // Entering the tab unlocks the screen's controls; a generated line stays undeletable.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA"));
    linha(9190, 1, 2, "A");
    detalhe->TabSheetItens->SetTabVisible(true);
    abre();
    // The page is set and its change handler is called by hand, so the unlocking done on entering
    // the tab surely runs. It comes after abre had locked the delete button, and so could undo
    // that lock.
    detalhe->PageControl1->SetActivePage(detalhe->TabSheetImpostos);
    detalhe->PageControl1Change(detalhe->PageControl1);
    EXPECT_TRUE(detalhe->b_adiciona_tributacao->isEnabled());
    EXPECT_FALSE(detalhe->b_exclui_tributacao->isEnabled());
    // Up to here the button's state guarded the line. Forced on, it shows that the handler judges
    // the line by itself as well.
    detalhe->b_exclui_tributacao->setEnabled(true);  // whatever enabled it, the line stays
    EXPECT_EQ(tenta([&] { detalhe->b_exclui_tributacaoClick(detalhe->b_exclui_tributacao); }), QString());
    EXPECT_EQ(conta(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA = 9190")), 1);
    nota()->Cancel();
    // Nothing left to delete: the warning.
    host(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA"));
    abre();
    dialogs->shown.clear();
    // Forced on again, since the handler is to be reached with an empty list. Here it does not
    // return quietly as for a generated line: it warns and ends with Abort.
    detalhe->b_exclui_tributacao->setEnabled(true);
    EXPECT_EQ(tenta([&] { detalhe->b_exclui_tributacaoClick(detalhe->b_exclui_tributacao); }), QStringLiteral("Abort"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Não existe Tributação gerada para ser removida!"));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral(".:: Advertência ::."));
    nota()->Cancel();
}

TEST_F(Impostos, ATypedLineTakesTheNaturesObservationForTheNotesCompany)
{
    // Two ways for an observation to match note 800 of company 1: this row names the company, the
    // next has a NULL company and so holds for any. Each also differs in tax and kind, so the
    // right text can only come from its own row.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
                        "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (1, 1102, 1, 2, 1, 'Isento: regime da empresa 1')"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
                        "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (2, 1102, 2, 3, NULL, 'Outras de IPI')"));
    abre();
    // No nature: refused before the note is touched.
    detalhe->Edit1->clear();
    // The nature is checked on the way into the editor, so no modal form is expected here. An
    // editor opening all the same would meet no registered handler.
    EXPECT_EQ(tenta([&] { detalhe->b_adiciona_tributacaoClick(detalhe->b_adiciona_tributacao); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a Natureza de Operação!"));
    detalhe->Edit1->setText(QStringLiteral("1102"));
    // The text alone is not enough: the box's exit is run as well, as when a user leaves it, so
    // that the screen takes up the nature again after it was empty.
    detalhe->Edit1Exit(detalhe->Edit1);

    // The first case keeps the preset kind 2 and takes the company's own observation, the second
    // changes to kind 3 and takes the one without company. The lines stay stored, so the list
    // after the loop has both.
    const struct {
        int imposto, tributacao;
        const char *observacao;
    } casos[] = {{1, 2, "Isento: regime da empresa 1"}, {2, 3, "Outras de IPI"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.imposto);
        noEditor(
            [&](TForm *f, TQuery *q) {
                auto *e = qobject_cast<EditorLinha *>(f);
                ASSERT_TRUE(e);
                // A new line is typed as exempt; only "Isentas" and "Outras" can be chosen, the
                // rate and the value stay locked.
                EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger(), 2);
                EXPECT_EQ(q->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("M"));
                EXPECT_TRUE(e->DBEdit1->isEnabled());
                EXPECT_TRUE(e->rtipoimposto->isEnabled());
                EXPECT_FALSE(e->DBEdit2->isEnabled());
                EXPECT_FALSE(e->DBEdit3->isEnabled());
                // The captions of the enabled buttons are collected instead of asking two known
                // ones, so a third kind unlocked by mistake fails the test too.
                QStringList livres;
                for (QRadioButton *b : e->cx->findChildren<QRadioButton *>())
                    if (b->isEnabled())
                        livres << b->text();
                EXPECT_EQ(livres, (QStringList{QStringLiteral("Isentas"), QStringLiteral("Outras")}));
                e->DBEdit1->setText(QStringLiteral("1000"));  // typed: the save hands it to the line
                q->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(c.imposto);
                q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(c.tributacao);
                // Leaving the kind's group is the step that looks up the observation. Tax and kind
                // must both be in the line before it, as the lookup needs the pair: 1 and 2 give
                // the text of company 1, 2 and 3 give "Outras de IPI".
                e->cxExit(e->cx);
                EXPECT_EQ(q->FieldByName(QStringLiteral("OBSERVACOES"))->AsString(), QString::fromUtf8(c.observacao));
                EXPECT_EQ(grava(e), QString());
            },
            linhas(), [&] { detalhe->b_adiciona_tributacaoClick(detalhe->b_adiciona_tributacao); });
        // Nature, origin, base and observation are all part of the condition, so the count of 1
        // checks the stored row itself and not what the editor shows. The line of the other round
        // has another tax and is not counted.
        EXPECT_EQ(conta(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = 800 AND ORIGEM = 'M' AND CODIGO_NATUREZA_OPERACAO = 1102 AND BASE_CALCULO = 1000 "
                                       "AND CODIGO_TIPO_IMPOSTO = %1 AND CODIGO_TIPO_TRIBUTACAO = %2 AND OBSERVACOES = '%3'")
                            .arg(c.imposto)
                            .arg(c.tributacao)
                            .arg(QString::fromUtf8(c.observacao))),
                  1);
    }
    // The list shows both typed lines, with the nature's name and the kind's caption.
    EXPECT_EQ(coluna(linhas(), "TRIBUTACAO"), (QStringList{QStringLiteral("Isentas"), QStringLiteral("Outras")}));
    // Both lines carry nature 1102, hence the same name twice.
    EXPECT_EQ(coluna(linhas(), "DESCRICAO_NATUREZA_OPERACAO"), (QStringList{QStringLiteral("Compra"), QStringLiteral("Compra")}));
    nota()->Cancel();
}

// The lock depends on two things: on a goods note a new or typed line is open and a generated one
// is closed; on a freight note even a new or a typed line is closed.
TEST_F(Impostos, TheLineEditorLocksWhatCannotBeTypedAndTheRateGivesTheValue)
{
    linha(9201, 1, 1, "A", 1000);
    linha(9202, 2, 2, "M", 1000);
    abre();
    EditorLinha *e = F_Nota_Entrada_Detalhe_Tributacao_Novo;
    // The editor is used here without its button and without a modal run, so the list it works on
    // has to be given to it by hand.
    e->MainTable = linhas();
    const struct {
        int frete;
        int chave;  // 0: a new line
        bool livre;
    } casos[] = {{0, 0, true}, {0, 9202, true}, {0, 9201, false}, {1, 0, false}, {1, 9202, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.frete * 100000 + c.chave);
        // Changed in the note's dataset only, which abre left in edit. Nothing is posted, and the
        // Cancel at the end of the test drops it, so the stored category stays the goods one.
        nota()->FieldByName(QStringLiteral("EH_FRETE"))->SetAsInteger(c.frete);
        if (c.chave) {
            ASSERT_TRUE(linhas()->Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), c.chave));
            linhas()->Edit();
        } else {
            linhas()->Insert();
        }
        // Called after Insert or Edit, because the result depends on the state and the origin of
        // the current line. The Cancel at the round's end frees the list for the next Locate.
        e->HabilitaDesabilita();
        for (QWidget *w : std::initializer_list<QWidget *>{e->DBEdit1, e->rtipoimposto, e->cx, e->DBEdit4})
            EXPECT_EQ(w->isEnabled(), c.livre) << w->objectName().toStdString();
        // The rate is locked in each case, even where the rest of the line is open.
        EXPECT_FALSE(e->DBEdit2->isEnabled());
        linhas()->Cancel();
    }
    // Rate 18 on 1,000.00.
    ASSERT_TRUE(linhas()->Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 9202));
    linhas()->Edit();
    // The rate box is locked for the user, so the rate goes into the field and the box's exit is
    // called by hand: 1000 * 18 / 100 gives 180. The note still has the freight mark of the last
    // round, which does not matter to this calculation.
    linhas()->FieldByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(18);
    e->DBEdit2Exit(e->DBEdit2);
    EXPECT_DOUBLE_EQ(linhas()->FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsFloat(), 1000.0 * 18 / 100);
    linhas()->Cancel();
    nota()->Cancel();
}

TEST_F(Impostos, TheOtherTaxesListKeepsTheItemTaxesOutForBrazilOnly)
{
    for (int nota : {800, 801}) {
        // Both notes get the same four lines, with keys 8001 to 8004 and 8011 to 8014. What
        // differs between their lists is then due to the company's country and the category, not
        // to the data.
        linha(nota * 10 + 1, 1, 1, "A", 100, nota);
        linha(nota * 10 + 2, 11, 1, "A", 100, nota);
        linha(nota * 10 + 3, 20, 1, "M", 100, nota);
        linha(nota * 10 + 4, 20, 2, "M", 100, nota);  // not taxed: never an other tax
    }
    // In Brazil a goods note keeps ICMS and ISS out, a freight note lets ISS in but still not
    // ICMS, and the note of company 2 keeps none out. IRRF is stored twice per note but listed
    // once, as its second line is not of kind 1. The order follows the type numbers 1, 11, 20; by
    // name IRRF would come before ISS.
    const struct {
        int nota, frete;
        QStringList impostos;
    } casos[] = {
        {800, 0, {QStringLiteral("IRRF")}},
        {800, 1, {QStringLiteral("ISS"), QStringLiteral("IRRF")}},
        {801, 0, {QStringLiteral("ICMS"), QStringLiteral("ISS"), QStringLiteral("IRRF")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nota * 10 + c.frete);
        frete(c.frete);
        abre(c.nota);
        EXPECT_EQ(coluna(outras(), "NOME_IMPOSTO"), c.impostos);
        nota()->Cancel();
    }
    EXPECT_EQ(outras()->FieldByName(QStringLiteral("BASE_CALCULO"))->DisplayFormat, QStringLiteral("##,###,##0.00"));
    EXPECT_EQ(outras()->FieldByName(QStringLiteral("ALIQUOTA"))->DisplayFormat, QStringLiteral("##,###,##0.0000"));
}

// A note without tax lines, its taxes tab entered: the box stands on its first entry "0", which
// names no nature (no box, no divergence, "Processar" off), and the other taxes are listed and
// added there. The withheld income tax 20 at 1.5 % on 1,000.00 is worth 15.
TEST_F(Impostos, ANoteWithoutTaxLinesStartsOnZeroAndTakesItsOtherTaxes)
{
    host(QStringLiteral("DELETE FROM NOVRA_MAT.TRIBUTACAO_ENTRADA"));
    // The steps of abre are written out without its last one, because that would put 1102 in the
    // box. Here the tab has to find its starting nature by itself.
    abreLista();
    ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 800));
    nota()->Edit();
    dialogs->shown.clear();
    // Cleared after the note is in edit and before the tab is entered, so that what is checked
    // next was caused by the entry alone.
    detalhe->encontrouDivergencia = false;
    detalhe->PageControl1->SetActivePage(detalhe->TabSheetImpostos);
    detalhe->PageControl1Change(detalhe->PageControl1);
    ASSERT_EQ(conta(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = 800")), 0) << "a note without items generates no line";
    EXPECT_EQ(detalhe->Edit1->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(detalhe->encontrouDivergencia);
    ASSERT_TRUE(outras()->Active());
    EXPECT_TRUE(outras()->IsEmpty());
    detalhe->Edit1Exit(detalhe->Edit1);  // leaving the box on "0" is as quiet
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(detalhe->encontrouDivergencia);
    EXPECT_FALSE(detalhe->b_gera_tributacao->isEnabled());

    // The order of the steps matters. The type's exit comes first, because it sets the rate for a
    // fixed type and drops the retention code of a type that has none; code, base and rate are
    // typed after it. The value is then 1000 * 1.5 / 100 = 15.
    noEditor(
        [&](TForm *f, TQuery *q) {
            auto *e = qobject_cast<EditorOutra *>(f);
            ASSERT_TRUE(e);
            q->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(20);
            e->DBEdit4Exit(e->DBEdit4);
            q->FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetAsInteger(1708);
            q->FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(1000);
            e->DBEdit1Exit(e->DBEdit1);
            q->FieldByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(1.5);
            e->DBEdit2Exit(e->DBEdit2);
            EXPECT_EQ(grava(e), QString());
        },
        outras(), [&] { detalhe->b_adiciona_outraClick(detalhe->b_adiciona_outra); });
    // One string holds base, rate, value and nature. The closing 0 is the nature taken from the
    // box, so the line is stored although "0" names no nature.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT BASE_CALCULO || ':' || ALIQUOTA || ':' || IMPOSTO_CREDITADO || ':' || CODIGO_NATUREZA_OPERACAO "
                                        "FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800 AND CODIGO_TIPO_IMPOSTO = 20"))
                  .toString(),
              QStringLiteral("1000:1.5:15:0"));
    EXPECT_EQ(coluna(outras(), "NOME_IMPOSTO"), QStringList{QStringLiteral("IRRF")});
    nota()->Cancel();
}

TEST_F(Impostos, AnOtherTaxIsCheckedAgainstTheCountryCategoryRetentionAndTotal)
{
    const QString invalido = QStringLiteral("Tipo imposto inválido !");
    const QString semRetencao = QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.");
    const QString retencaoNegada = QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!");
    // Base 5,000.00 over the note's 4,999.99, in the module's number format.
    const QString baseMaior = QStringLiteral("ATENÇÃO: a base de cálculo informada (5000,00) está maior que o total da nota (4999,99)");
    // Each refused row breaks one rule and meets the others, so the message tells which check
    // spoke. The total is an inclusive limit: 4999.99 is stored and 5000 is refused, one cent
    // apart, while type 22 passes with the same 5000.
    const struct {
        int frete, imposto;
        double base;
        QVariant retencao;
        QString mensagem;  // empty: stored
    } casos[] = {
        {0, 3, 100, QVariant(), invalido},    // an item tax in Brazil
        {0, 8, 100, QVariant(), invalido},
        {0, 11, 100, QVariant(), invalido},   // ISS on a goods note
        {1, 11, 100, QVariant(), QString()},  // ISS on a freight note
        // Not for the note's category: the save runs the type's exit first, which refuses it.
        {0, 23, 100, QVariant(), QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro de Tipo Imposto!")},
        {0, 24, 100, QVariant(), invalido},   // not of the company's country
        {0, 25, 100, QVariant(), invalido},   // not for entries
        {0, 20, 100, QVariant(), semRetencao},
        {0, 20, 100, 5952, retencaoNegada},
        {0, 20, 100, 1708, QString()},
        {0, 21, 5000, QVariant(), baseMaior},
        {0, 22, 5000, QVariant(), QString()},  // a cumulative base may pass the total
        {0, 21, 4999.99, QVariant(), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.frete).arg(c.imposto).arg(c.base).toStdString());
        frete(c.frete);
        abre();
        // Lines stored by earlier rounds remain, so the count is compared with the one before and
        // not with a fixed number. Type 21, for example, goes from 0 to 0 at base 5000 and then
        // from 0 to 1 at 4999.99.
        const int antes = conta(QStringLiteral("CODIGO_TIPO_IMPOSTO = %1").arg(c.imposto));
        dialogs->shown.clear();
        noEditor(
            [&](TForm *f, TQuery *q) {
                auto *e = qobject_cast<EditorOutra *>(f);
                ASSERT_TRUE(e);
                q->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(c.imposto);
                tenta([&] { e->DBEdit4Exit(e->DBEdit4); });  // a type of another category is refused here too
                // Base and retention code are set after the type's exit, since that exit may clear
                // the code; set earlier, a code could be gone before the save checks it.
                q->FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(c.base);
                q->FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetValue(c.retencao);
                EXPECT_EQ(grava(e), c.mensagem.isEmpty() ? QString() : QStringLiteral("Abort"));
                // Read while the editor is still open: the question asked on leaving with unsaved
                // changes would otherwise be the last text. For a stored line the text is empty,
                // so the save raised no dialog at all.
                EXPECT_EQ(dialogs->lastText(), c.mensagem);
            },
            outras(), [&] { detalhe->b_adiciona_outraClick(detalhe->b_adiciona_outra); });
        EXPECT_EQ(conta(QStringLiteral("CODIGO_TIPO_IMPOSTO = %1").arg(c.imposto)), antes + (c.mensagem.isEmpty() ? 1 : 0));
        nota()->Cancel();
    }
    // The withheld income tax: its retention's id stored, not shown on the document.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ID_TIPO_RETENCAO_IRRF || ':' || DESTACADO || ':' || CODIGO_TIPO_TRIBUTACAO || ':' || ORIGEM "
                                        "FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE CODIGO_TIPO_IMPOSTO = 20"))
                  .toString(),
              QStringLiteral("1:0:1:M"));
    // A type without withholding is marked as shown on the document, the opposite of the 0 stored
    // for type 20 above. Type 20 was stored in one round only, the one with code 1708, so that
    // query has a single row to read.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT DESTACADO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE CODIGO_TIPO_IMPOSTO = 22")).toInt(), 1);
}

// The exits are called directly on the editor, without its button, so a refusal is seen at the
// field itself and not first at the save.
TEST_F(Impostos, TheTypeExitLocksAFixedRateAndAsksForTheRetentionCode)
{
    abre();
    EditorOutra *e = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    e->MainTable = outras();
    // Type 21 brings its fixed 11 and locks the rate, 20 keeps the rate open and shows the
    // retention panel, 22 has neither. Type 23 is allowed for category 20 only and the note is of
    // category 1, so its exit ends with Abort.
    const struct {
        int imposto;
        bool taxaLivre, retencao;
        double aliquota;
        QString mensagem;
    } casos[] = {
        {21, false, false, 11, QString()},
        {20, true, true, 0, QString()},
        {22, true, false, 0, QString()},
        {23, true, false, 0, QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro de Tipo Imposto!")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.imposto);
        dialogs->shown.clear();
        outras()->Insert();
        outras()->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(c.imposto);
        // A code is put in for each type before the exit runs. It must survive for type 20 and be
        // gone for 21 and 22; without it, an empty field after the exit would prove nothing.
        outras()->FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetAsInteger(1708);
        const QString r = tenta([&] { e->DBEdit4Exit(e->DBEdit4); });
        EXPECT_EQ(r, c.mensagem.isEmpty() ? QString() : QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        // After a refusal only the Abort and its message are checked, as the exit did not run to
        // its end.
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(e->DBEdit2->isEnabled(), c.taxaLivre);
            EXPECT_DOUBLE_EQ(outras()->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat(), c.aliquota);
            // The form itself is not on screen here, and isVisible() would be false for any child
            // of it. isVisibleTo(e) asks whether the panel would be seen if the form were.
            EXPECT_EQ(e->pnRetencao->isVisibleTo(e), c.retencao);
            // Without the panel the retention code goes.
            EXPECT_EQ(outras()->FieldByName(QStringLiteral("CODIGO_RETENCAO"))->IsNull(), !c.retencao);
        }
        outras()->Cancel();
    }
    // A retention code: zero, not allowed for the type, allowed with its description.
    outras()->Insert();
    // The type is set without its exit, so the retention exit below has to compare the code with
    // the type in the line by itself.
    outras()->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(20);
    // Code 0 does not exist at all, 5952 exists but is not linked to type 20, 1708 is linked. The
    // accepted one comes last, so the empty descriptions before it are not the remains of an
    // earlier hit.
    const struct {
        int codigo;
        QString mensagem, descricao;
    } retencoes[] = {
        {0, QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."), QString()},
        {5952, QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"), QString()},
        {1708, QString(), QStringLiteral("Serviços profissionais")},
    };
    for (const auto &r : retencoes) {
        SCOPED_TRACE(r.codigo);
        dialogs->shown.clear();
        // All three codes go through the same inserted line, which stays in insert after a
        // refusal, as it does for a user who corrects the code.
        outras()->FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetAsInteger(r.codigo);
        EXPECT_EQ(tenta([&] { e->DBEdit5Exit(e->DBEdit5); }), r.mensagem.isEmpty() ? QString() : QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), r.mensagem);
        EXPECT_EQ(outras()->FieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO"))->AsString(), r.descricao);
    }
    outras()->Cancel();
    nota()->Cancel();
}

TEST_F(Impostos, TheValueFollowsBaseAndRateUnlessReleasedUntilTheBaseChanges)
{
    abre();
    EditorOutra *e = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    noEditor(
        [&](TForm *, TQuery *q) {
            // Looks the field up by name at each call, so the checks read the line as it is now
            // and not a value kept from before an exit.
            auto f = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
            f("CODIGO_TIPO_IMPOSTO")->SetAsInteger(22);
            e->DBEdit4Exit(e->DBEdit4);
            // The rate comes while the base is still empty; the value is due once the base is
            // there too: 1.5 / 100 * 1000 = 15, then 30 for base 2000.
            f("ALIQUOTA")->SetAsFloat(1.5);
            e->DBEdit2Exit(e->DBEdit2);
            f("BASE_CALCULO")->SetAsFloat(1000);
            e->DBEdit1Exit(e->DBEdit1);
            EXPECT_DOUBLE_EQ(f("IMPOSTO_CREDITADO")->AsFloat(), 1.5 / 100 * 1000);
            f("BASE_CALCULO")->SetAsFloat(2000);
            e->DBEdit1Exit(e->DBEdit1);
            EXPECT_DOUBLE_EQ(f("IMPOSTO_CREDITADO")->AsFloat(), 1.5 / 100 * 2000);
            // Released: the typed value stays while the base is the same.
            e->chkLiberadoImposto->SetChecked(true);
            // The box is ticked and its click handler called by hand; the handler is what writes
            // the release into the line and opens the value for typing.
            e->chkLiberadoImpostoClick(e->chkLiberadoImposto);
            EXPECT_EQ(f("LIBERADO_IMPOSTO_CREDITADO")->AsInteger(), 1);
            EXPECT_FALSE(e->DBEdit3->ReadOnly());
            // 27.5 is not the computed 30, so it can only remain if the base's exit leaves a
            // released value alone. The exit runs with the base still at 2000: it is the change of
            // base that counts, not the leaving of the box.
            f("IMPOSTO_CREDITADO")->SetAsFloat(27.5);
            e->DBEdit1Exit(e->DBEdit1);
            EXPECT_DOUBLE_EQ(f("IMPOSTO_CREDITADO")->AsFloat(), 27.5);
            // A new base takes the release back and computes again.
            f("BASE_CALCULO")->SetAsFloat(3000);
            // With base 3000 the release goes in all three places, the box, the field and the
            // value's lock, and the value is 45 again. Nothing was saved, so noEditor answers the
            // question on leaving with No.
            e->DBEdit1Exit(e->DBEdit1);
            EXPECT_FALSE(e->chkLiberadoImposto->Checked());
            EXPECT_EQ(f("LIBERADO_IMPOSTO_CREDITADO")->AsInteger(), 0);
            EXPECT_TRUE(e->DBEdit3->ReadOnly());
            EXPECT_DOUBLE_EQ(f("IMPOSTO_CREDITADO")->AsFloat(), 1.5 / 100 * 3000);
        },
        outras(), [&] { detalhe->b_adiciona_outraClick(detalhe->b_adiciona_outra); });
    nota()->Cancel();
}

TEST_F(Impostos, AClosedOrCancelledNoteOpensTheOtherTaxLocked)
{
    // One typed and one generated line, both kept through all three rounds; only the note's state
    // changes between them.
    linha(9301, 20, 1, "M");
    linha(9302, 11, 1, "A");
    const struct {
        const char *situacao;
        bool livre;
    } casos[] = {{"A", true}, {"F", false}, {"C", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.situacao);
        frete(1);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 800"), {{"S", QString::fromLatin1(c.situacao)}});
        abre();
        // The generated ISS line is neither changed nor deleted by hand.
        ASSERT_TRUE(outras()->Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 9302));
        EXPECT_FALSE(detalhe->b_modifica_outra->isEnabled());
        EXPECT_FALSE(detalhe->b_exclui_outra->isEnabled());
        ASSERT_TRUE(outras()->Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 9301));
        // Changing stays possible in each state, because the same button opens a closed or
        // cancelled note's line for reading. The lock is then inside the editor, while deleting is
        // already stopped at the button.
        EXPECT_TRUE(detalhe->b_modifica_outra->isEnabled());
        EXPECT_EQ(detalhe->b_exclui_outra->isEnabled(), c.livre);
        noEditor(
            [&](TForm *f, TQuery *) {
                auto *e = qobject_cast<EditorOutra *>(f);
                ASSERT_TRUE(e);
                // The steps only look. The line is left without changes, so noEditor expects no
                // question on the way out.
                for (QWidget *w : std::initializer_list<QWidget *>{e->B_Grava, e->B_Novo, e->DBEdit1, e->DBEdit2, e->DBEdit3, e->chkLiberadoImposto})
                    EXPECT_EQ(w->isEnabled(), c.livre) << w->objectName().toStdString();
                // The save can be reached by the button and by the action Grava1, so both have to
                // be locked.
                EXPECT_EQ(e->Grava1->Enabled(), c.livre);
                // The type and the retention of a stored line stay as they are.
                EXPECT_FALSE(e->DBEdit4->isEnabled());
                EXPECT_FALSE(e->b_imposto->isEnabled());
            },
            outras(), [&] { detalhe->b_modifica_outraClick(detalhe->b_modifica_outra); });
        nota()->Cancel();
    }
}

TEST_F(Impostos, APostAndTheRegenerationAreOneTransactionAndTenPostsLeaveTheGeneratedLinesOnce)
{
    // The material and an item are needed because a note without items generates no line, and then
    // a regeneration could not be seen to double or lose anything.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (901, 9001, 'Sal', 'KG')"));
    // One item with ICMS 12 % on 1,000.00: the generator's one ICMS line of 120.00.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_NATUREZA_OPERACAO, "
                        "BASE_CALCULO_ICMS, VALOR_ICMS_NFE, ALIQUOTA_ICMS_NFE, VALOR_TOTAL, VALOR_MERCADORIA, QUANTIDADE) "
                        "VALUES (1, 800, 9001, 1102, 1000, 120, 12, 1000, 1000, 10)"));
    abre();
    EditorOutra *e = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    // Kept for two uses: the failing step below still calls it, and it is put back for the good
    // saves.
    const auto regeneracao = e->OnCommit;

    // A failure in the regeneration: neither the line nor any tax line changes.
    const QString antes = dumpLinhas();
    // The real regeneration runs first and the error follows, so at that moment both the typed
    // line and the new generated lines are written but not committed. Equal dumps before and after
    // then prove that all of it was rolled back. The capture is by value, since calling
    // e->OnCommit from inside would call this same function again.
    e->OnCommit = [regeneracao](bool excluindo) {
        regeneracao(excluindo);
        throw EDatabaseError(QStringLiteral("ORA-01438: value larger than specified precision"), 1438);
    };
    noEditor(
        [&](TForm *, TQuery *q) {
            q->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(22);
            e->DBEdit4Exit(e->DBEdit4);
            q->FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(100);
            // The error is not swallowed by the save: its text reaches the caller, where a refused
            // check would have given "Abort".
            EXPECT_TRUE(grava(e).contains(QStringLiteral("ORA-01438")));
        },
        outras(), [&] { detalhe->b_adiciona_outraClick(detalhe->b_adiciona_outra); });
    EXPECT_EQ(dumpLinhas(), antes);
    // Put back before the next save, which would otherwise fail the same way.
    e->OnCommit = regeneracao;

    // The line typed once, then saved ten times over.
    noEditor(
        [&](TForm *, TQuery *q) {
            q->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(22);
            e->DBEdit4Exit(e->DBEdit4);
            q->FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(100);
            EXPECT_EQ(grava(e), QString());
        },
        outras(), [&] { detalhe->b_adiciona_outraClick(detalhe->b_adiciona_outra); });
    // One insert above and nine changes here make the ten posts. The bases run from 200 to 208,
    // each one new, so each round has a real change to save and the last one can be recognised at
    // the end.
    for (int i = 0; i < 9; ++i) {
        // The lists are read again because the save rewrote the note's tax lines. Exactly one
        // other tax is expected: the generated ICMS line belongs to the first list on a goods note
        // of Brazil.
        detalhe->AtualizaGradesTributacao();
        ASSERT_EQ(outras()->RecordCount(), 1);
        noEditor(
            [&](TForm *, TQuery *q) {
                q->FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(200 + i);
                e->DBEdit1Exit(e->DBEdit1);
                EXPECT_EQ(grava(e), QString());
            },
            outras(), [&] { detalhe->b_modifica_outraClick(detalhe->b_modifica_outra); });
    }
    // NVL counts a line without origin as generated too. If a regeneration only added lines and
    // did not replace them, there would be one more after each post.
    EXPECT_EQ(conta(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = 800 AND NVL(ORIGEM, 'A') = 'A'")), 1);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT IMPOSTO_CREDITADO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'A'")).toDouble(), 120.0);
    // The typed line survived its own regenerations, with the last base.
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT BASE_CALCULO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE CODIGO_TIPO_IMPOSTO = 22")).toDouble(), 208.0);
    nota()->Cancel();
}

}  // namespace

namespace {

// The search dialog's offered first column; the row of `escolha` chosen (OK) or none (Cancel).
ScriptedModal::Handler escolhe(QStringList &oferecidos, const QVariant &escolha)
{
    // The handler keeps a reference to the caller's list, which therefore has to live until the
    // dialog was shown; the choice is copied. The form's type is checked with EXPECT and a return,
    // because googletest's ASSERT macros cannot be used in a function that returns a value.
    return [&oferecidos, escolha](TForm *f) {
        auto *p = qobject_cast<TF_PesquisaGlobal *>(f);
        EXPECT_TRUE(p);
        if (!p)
            return mrCancel;
        // The query is opened only if it is not open yet, so the handler works whether or not the
        // dialog has already filled its list.
        if (!p->Query->Active())
            p->Query->Open();
        // Offers are added to the list without clearing it, so the caller hands over an empty one
        // per dialog.
        for (p->Query->First(); !p->Query->Eof(); p->Query->Next())
            oferecidos << p->Query->Fields(0)->AsString();
        // Locate runs only for a choice that is not null, and it leaves the cursor on the row that
        // OK then takes. A value that is not offered ends in Cancel, so the checks after the
        // dialog fail instead of passing with a wrong row.
        return !escolha.isNull() && p->Query->Locate(p->Query->Fields(0)->FieldName(), escolha) ? mrOk : mrCancel;
    };
}

TEST_F(Impostos, TheLookupsOfferTheAllowedTypesAndRetentionsAndTheChoiceRunsTheExit)
{
    // The offers come in numeric order, "3" before "20". Types 23, 24 and 25 are missing in both
    // cases: the category, the country and the entry mark keep them out, whatever the freight.
    const struct {
        int frete;
        QStringList tipos;
    } casos[] = {
        {0, {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22")}},
        // A freight note keeps out only ICMS and IPI.
        {1, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("11"), QStringLiteral("20"), QStringLiteral("21"),
             QStringLiteral("22")}},
    };
    EditorOutra *e = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.frete);
        frete(c.frete);
        abre();
        // The editor is opened without its button, so the list, the new line and FormShow are
        // supplied here in turn before the lookup is used.
        e->MainTable = outras();
        outras()->Insert();
        e->FormShow();
        QStringList oferecidos;
        modal->expect(escolhe(oferecidos, 21));
        // The test does not call the type's exit itself. The name and the rate 11 found afterwards
        // can therefore only come from the lookup running it after the choice.
        EXPECT_EQ(tenta([&] { e->b_impostoClick(e->b_imposto); }), QString());
        EXPECT_EQ(oferecidos, c.tipos);
        // INSS chosen: its name and its fixed rate.
        EXPECT_EQ(outras()->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger(), 21);
        EXPECT_EQ(outras()->FieldByName(QStringLiteral("NOME_IMPOSTO"))->AsString(), QStringLiteral("INSS"));
        EXPECT_DOUBLE_EQ(outras()->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat(), 11);
        outras()->Cancel();
        nota()->Cancel();
    }
    abre();
    e->MainTable = outras();
    outras()->Insert();
    // The type has to be in the line before the lookup, as it decides the offer: 5952 is stored
    // too but not linked to type 20, so 1708 alone is listed.
    outras()->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(20);
    e->FormShow();
    QStringList retencoes;
    modal->expect(escolhe(retencoes, 1708));
    // As with the type, the description is filled without the test calling the code's exit: the
    // choice ran it.
    EXPECT_EQ(tenta([&] { e->b_CodigoRetencaoClick(e->b_CodigoRetencao); }), QString());
    EXPECT_EQ(retencoes, QStringList{QStringLiteral("1708")});
    EXPECT_EQ(outras()->FieldByName(QStringLiteral("CODIGO_RETENCAO"))->AsInteger(), 1708);
    EXPECT_EQ(outras()->FieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO"))->AsString(), QStringLiteral("Serviços profissionais"));
    outras()->Cancel();
    nota()->Cancel();
}

}  // namespace
