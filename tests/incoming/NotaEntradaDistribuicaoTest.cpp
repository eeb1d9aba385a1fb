// " Distribuição Financeira " of the incoming detail: adding follows what is left to distribute
// and the cost system's start, changes and removals follow the line's origin and the user's
// rights over every title, a line's saving checks, the title buttons following the totals, and
// an apportionment table's lines written in one unit. The same cases run on both servers.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "module/U_NOVRA.h"
#include "oracle/Registry.h"
#include "vcl/Menus.h"

#include <QApplication>
#include <QCursor>
#include <cmath>

namespace {

// Base fixture of the tests below. The shared starting point is invoice 920 with 100.00 to
// distribute and no line stored. A test first shapes the database with host, hostSql or linha,
// then calls abre, clicks through the detail's handlers, and reads the result back with linhas.
class Distribuicao : public NotaEntradaFixture {
public:
    // The base SetUp comes first because the inserts need the connection it prepares. Within the
    // list a row comes after the rows it refers to: groups before commitments, commitments and
    // objects before their links, and account 71 before 70, which names it as parent.
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        // The three shares of table 5 add up to exactly 100 (33.3333 + 33.3333 + 33.3334). The
        // last one is larger by 0.0001, so changing one of them alone breaks the totals expected
        // by the apportionment test.
        for (const char *sql : {
                 // Invoice 920 of company 1: 100.00, entered on 01/12/2026, the cost system from 01/11/2026.
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (920, 1, 10, 1, 900, '1', 'NFE', 'M', 'A', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
                 "100, 100, 2)",
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')",
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'Receitas', 'R')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (50, 'Manutenção', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (51, 'Vendas', 1, 1, 2)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (52, 'Frota', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (60, 'Abate', 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (61, 'Desossa', 1)",
                 // 60 may go with 50 in company 1; 61 only in company 2.
                 "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (50, 1, 60)",
                 "INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (50, 2, 61)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (60, 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (61, 1)",
                 // 3.1 is a parent of 3.1.1; 4.1 belongs to company 2 only.
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (71, '3.1', 'Custos', 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, CODIGO_CONTA_PAI) "
                 "VALUES (70, '3.1.1', 'Custos de manutenção', 1, 71)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES (72, '4.1', 'Outra empresa', 2)",
                 "INSERT INTO NOVRA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'Terços')",
                 "INSERT INTO NOVRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) "
                 "VALUES (1, 5, 50, 60, 33.3333)",
                 "INSERT INTO NOVRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) "
                 "VALUES (2, 5, 52, NULL, 33.3333)",
                 "INSERT INTO NOVRA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) "
                 "VALUES (3, 5, 50, NULL, 33.3334)",
             })
            host(QString::fromUtf8(sql));
        // The employee's USERNAME is the database user of the session, which ties the running test
        // to employee 1, the one the OBJETO_CUSTO_FUNCIONARIO rows name. Both rights start
        // granted; a test that needs a refusal takes one away or deletes the row.
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO) "
                            "SELECT 1, 'Faturista', USER, 1, 1 FROM DUAL"));
        // The UPDATE that follows would change nothing on an empty table, so a configuration row
        // is created first, and only when there is none, to avoid a second one.
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.CONFIG_NOVRA")).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA.CONFIG_NOVRA (PLANO_CONTAS_UNIFICADO) VALUES (0)"));
        // Has no WHERE: it resets the configuration whatever an earlier test left there. With the
        // start on 01/11/2026 and the entry on 01/12/2026, the invoice falls inside the cost
        // system by default.
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('01/11/2026', 'DD/MM/YYYY'), APROVACAO_PAGAMENTO = 0, "
                            "PLANO_CONTAS_UNIFICADO = 0"));
    }
    // Opens the detail on invoice 920 in edit state. Call it after the database has been prepared,
    // so that the list and the detail load the rows of the case; the loops below call it again
    // after changing data.
    void abre()
    {
        abreLista();
        // A failing ASSERT leaves only this helper, not the test that called it, so a test whose
        // invoice is not found goes on and fails further down as well.
        ASSERT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 920));
        ws->Q_Nota_Entrada->Edit();
        detalhe->FormShow();
        // Boxes raised while opening are dropped, so that lastText and the counts of
        // dialogs->shown in a test speak only of what the test itself did.
        dialogs->shown.clear();
    }
    // Stores a line directly, past the editor and its checks, which allows states the editor would
    // refuse. The key is 900 + id, so id must differ between the lines of one test. The account is
    // left null and shows as an empty part in linhas.
    void linha(int id, QVariant empenho, double valor, const char *origem = "M", QVariant objeto = QVariant())
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                            "VALOR, ORIGEM) VALUES (:I, 920, :E, :O, :V, :OR)"),
             {{"I", 900 + id}, {"E", empenho}, {"O", objeto}, {"V", valor}, {"OR", QString::fromLatin1(origem)}});
    }
    // The invoice's lines as "commitment/object/account/value/origin", sorted.
    QStringList linhas()
    {
        // Reads the table itself and not the grid's query, so it shows what was really stored. A
        // null column becomes an empty part: commitment 50 with neither object nor account and a
        // value of 80 gives "50///80.00/M".
        auto q = NovaConsulta(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = 920 ORDER BY ID_NOTA_ENTRADA_CUSTO"));
        q->Open();
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << q->Fields(0)->AsString() + QLatin1Char('/') + q->Fields(1)->AsString() + QLatin1Char('/') + q->Fields(2)->AsString() + QLatin1Char('/')
                     + QString::number(q->Fields(3)->AsFloat(), 'f', 2) + QLatin1Char('/') + q->Fields(4)->AsString();
        // Sorting as text makes the result independent of the keys given to the lines. A list of
        // several expected lines has to be in the same order: '/' sorts before the digits, so
        // "50///5.00/A" comes before "50/60//33.33/M".
        r.sort();
        return r;
    }
    // True only when the three buttons are enabled together. A false result therefore proves that
    // at least one is disabled, not that they all are; a test that needs more must look at the
    // buttons one by one.
    bool botoesTitulo()
    {
        return detalhe->b_add_vencimento->isEnabled() && detalhe->b_modifica_vencimento->isEnabled() && detalhe->b_exclui_vencimento->isEnabled();
    }
    // Reads the total as the detail's query holds it at that moment, without reopening it. After
    // an add, a right value here also shows that the handler refreshed the query.
    double aDistribuir() { return detalhe->Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat(); }
    // On a fresh invoice a new line typed and saved in the editor: refused with `mensagem` (the
    // line staying in the editor) or, without one, stored.
    void novaLinha(const QVariant &empenho, const QVariant &objeto, const QVariant &conta, const char *mensagem)
    {
        // Deletes without a WHERE, so the whole 100.00 is left again and the add button opens the
        // editor. This lets a loop call novaLinha once per case without one stored line blocking
        // the next.
        hostSql("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO");
        abre();
        // The handler must be queued before the click at the end, because the click itself opens
        // the editor and returns only after the handler has given its result.
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_Nota_Entrada_Detalhe_Custo_Novo *>(f);
            TDataSet *t = e->MainTable;
            t->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(empenho);
            t->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
            t->FieldByName(QStringLiteral("CONTA"))->SetValue(conta);
            // tenta turns an exception of the save into a text. The text is dropped here, since
            // the message box and the dataset state say more about a refusal.
            tenta([&] { e->B_Grava->Click(); });
            if (mensagem) {
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(mensagem));
                // A refused save must leave the line pending, with what was typed still there to
                // correct. The row is then cancelled by hand, so the editor closes without another
                // attempt to store it.
                EXPECT_EQ(t->State(), TDataSetState::dsInsert);
                t->Cancel();
                return mrCancel;
            }
            // With no message expected, nothing is checked at this point: the caller compares
            // linhas, which would come back empty if the save had been refused.
            return mrOk;
        });
        detalhe->b_AdicionaCustoClick(detalhe->b_AdicionaCusto);
    }
    void hostSql(const char *sql) { host(QString::fromUtf8(sql)); }
    // The editor's handler: checks the proposed value, types the line's fields and saves.
    ScriptedModal::Handler gravaLinha(double proposto, QVariant empenho, QVariant objeto = QVariant(), QVariant conta = QVariant(), bool *aberto = nullptr)
    {
        // Captures by copy because the handler runs after gravaLinha has returned. For aberto only
        // the pointer is copied, so the caller's variable must still exist when the editor opens.
        return [=](TForm *f) {
            // The cast gives null when some other form was opened. EXPECT_TRUE only records that
            // failure and goes on, hence the explicit return before e is used.
            auto *e = qobject_cast<TF_Nota_Entrada_Detalhe_Custo_Novo *>(f);
            EXPECT_TRUE(e);
            if (!e)
                return mrCancel;
            // Set before the checks and the save, so a test can tell an editor that never opened
            // from one that opened and then failed.
            if (aberto)
                *aberto = true;
            TDataSet *t = e->MainTable;
            EXPECT_EQ(t->State(), TDataSetState::dsInsert);
            // The value proposed is what the invoice still has to distribute, and it is saved
            // unchanged unless the test edits it: 100.0 on the untouched invoice, 0.0 on an
            // invoice of value 0.
            EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("VALOR"))->AsFloat(), proposto);
            EXPECT_EQ(t->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("M"));
            t->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(empenho);
            t->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(objeto);
            // The account is given by its number, as a user types it, never by its key. Finding
            // CODIGO_CONTA_CONTABIL is left to the editor: "3.1.1" has to be stored as 70.
            t->FieldByName(QStringLiteral("CONTA"))->SetValue(conta);
            // Not wrapped in tenta: these lines are expected to be accepted, so an exception here
            // has to surface and not be swallowed.
            e->B_Grava->Click();
            return mrOk;
        };
    }
    // googletest builds a new fixture object for every test, so handlers queued in one test and
    // the list of forms shown do not carry over to the next.
    ScopedModal modal;
};

// A procedure replaced for one test, put back afterwards.
struct Substituta {
    // The name must already be registered, because the routine found is dereferenced straight
    // away.
    Substituta(const char *nome, oracle::Routine corpo) : m_nome(QString::fromLatin1(nome))
    {
        // The current body has to be copied before the new one is registered; in the reverse order
        // the replacement would be kept as the original and put back at the end.
        m_original = oracle::findRoutine(m_nome)->body;
        oracle::registerProcedure(m_nome, std::move(corpo));
    }
    // Restoring in the destructor covers a test that leaves early through a failed ASSERT or an
    // exception. Without it later tests in the same process would run the substitute.
    ~Substituta() { oracle::registerProcedure(m_nome, m_original); }
    QString m_nome;
    oracle::Routine m_original;
};

// Follows the balance from 100.00 to 0.00 and checks three things that depend on it: the value
// proposed for a new line, the title buttons, and whether the add button still opens the editor.
TEST_F(Distribuicao, ANewLineProposesWhatIsLeftAndTheTitleButtonsOpenWhenNothingIsLeft)
{
    abre();
    // Loads the distribution tab, which shows the totals and sets the title buttons from them.
    detalhe->abreDistribuicao();
    EXPECT_FALSE(botoesTitulo());  // 100.00 left to distribute
    // The totals as the tab shows them.
    EXPECT_EQ(detalhe->DBTextValorNota->text(), QStringLiteral("100,00"));
    // These are the texts of the controls, with a decimal comma, and not the numbers behind them;
    // aDistribuir covers the numeric side.
    EXPECT_EQ(detalhe->DBTextDistribuido->text(), QStringLiteral("0,00"));
    EXPECT_EQ(detalhe->DBTextADistribuir->text(), QStringLiteral("100,00"));
    bool aberto = false;
    modal->expect(gravaLinha(100.0, 50, 60, QStringLiteral("3.1.1"), &aberto));
    detalhe->b_AdicionaCustoClick(detalhe->b_AdicionaCusto);
    EXPECT_TRUE(aberto);
    // The account number typed became its key.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("50/60/70/100.00/M")});
    // 100.00 less the stored 100.00. The test reopens nothing itself, so the zero comes from the
    // refresh made once the editor had closed.
    EXPECT_DOUBLE_EQ(aDistribuir(), 0.0);
    EXPECT_EQ(detalhe->DBTextADistribuir->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(botoesTitulo());

    // Nothing left: a further line is refused before the editor opens.
    dialogs->shown.clear();
    detalhe->b_AdicionaCustoClick(detalhe->b_AdicionaCusto);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há mais Saldo a ser Distribuído!!!"));
    // One form in total, the editor of the first add: the second click was answered by the box
    // alone. No handler was queued for it either.
    EXPECT_EQ(modal->shown.size(), 1);
}

// Covers the two edges of the balance: zero left on an invoice worth zero, which still accepts a
// line, and a negative balance, which is allowed but does not count as finished for the titles.
TEST_F(Distribuicao, AZeroInvoiceMayAddAZeroLineAndOverDistributionKeepsTheTitlesWaiting)
{
    // Value 0, nothing distributed: the editor opens on 0.
    hostSql("UPDATE NOVRA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 920");
    abre();
    bool aberto = false;
    // What is left is 0 here as well, yet the editor must open. So the refusal tested above cannot
    // rest on the balance alone: 100 - 100 is refused, 0 - 0 with no line is not.
    modal->expect(gravaLinha(0.0, 50, QVariant(), QVariant(), &aberto));
    detalhe->b_AdicionaCustoClick(detalhe->b_AdicionaCusto);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("50///0.00/M")});

    // 100.00 invoice with 80 distributed: a line of 30 is stored; 10 over keeps the titles disabled.
    hostSql("DELETE FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO");
    // The invoice's value goes back to 100 before the detail is reopened, so that the next
    // proposal is 100 - 80 = 20.
    hostSql("UPDATE NOVRA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100 WHERE SEQUENCIAL_NOTA_ENTRADA = 920");
    linha(1, 50, 80);
    abre();
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Nota_Entrada_Detalhe_Custo_Novo *>(f);
        EXPECT_DOUBLE_EQ(e->MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 20.0);
        e->MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(52);
        // 30 replaces the proposed 20. The proposal is only a starting value and no upper limit:
        // the save accepts more than is left.
        e->MainTable->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(30);
        e->B_Grava->Click();
        return mrOk;
    });
    detalhe->b_AdicionaCustoClick(detalhe->b_AdicionaCusto);
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("50///80.00/M"), QStringLiteral("52///30.00/M")}));
    // 100 - (80 + 30) = -10. The balance is kept with its sign and not cut off at zero, which is
    // how an excess remains visible.
    EXPECT_DOUBLE_EQ(aDistribuir(), -10.0);
    // The buttons are looked at separately, because a false botoesTitulo would also pass with just
    // one of them disabled. Together with the test above: more or less than zero disables, exactly
    // zero enables.
    EXPECT_FALSE(detalhe->b_add_vencimento->isEnabled());
    EXPECT_FALSE(detalhe->b_exclui_vencimento->isEnabled());
}

// Moves the start of the cost system to the day after the invoice's entry, 02/12/2026 against
// 01/12/2026, the nearest date at which the entry is too early.
TEST_F(Distribuicao, AnEntryBeforeTheCostSystemRefusesAddingAndApplyingAndLeavesTheTitleButtons)
{
    hostSql("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('02/12/2026', 'DD/MM/YYYY')");
    abre();
    // The buttons are switched on by hand first. Otherwise the last check could not tell buttons
    // left alone from buttons that refreshing the totals had switched.
    detalhe->habilitaBotoesTitulo(true);
    const QString mensagem = QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!");
    detalhe->b_AdicionaCustoClick(detalhe->b_AdicionaCusto);
    EXPECT_EQ(dialogs->lastText(), mensagem);
    dialogs->shown.clear();
    // A valid table code is typed, so the refusal can only come from the date and not from a
    // missing or malformed code.
    detalhe->Edit2->setText(QStringLiteral("5"));
    detalhe->SpeedButton3Click(detalhe->SpeedButton3);
    EXPECT_EQ(dialogs->lastText(), mensagem);
    EXPECT_EQ(dialogs->shown.size(), 1u);  // no confirmation
    // Covers both attempts: neither adding nor applying a table went as far as opening a form.
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_TRUE(linhas().isEmpty());
    // Outside the cost system the totals switch nothing, though 100.00 is left.
    detalhe->reabreTotalCusto();
    EXPECT_TRUE(botoesTitulo());
}

// Each case stores one line of 40.00 with commitment 50, applies its own statements, then tries
// first the change and then the removal. Both are in one table because their rules differ: an
// item's commitment blocks the change but not the removal.
TEST_F(Distribuicao, ChangeAndRemovalAreRefusedByTheLinesOriginAndTheUsersRights)
{
    struct Caso {
        const char *nome;
        // Run after the rows common to the cases have been reset and the line inserted, so these
        // statements win over the defaults.
        std::vector<const char *> prepara;
        const char *origem;
        const char *alteracao, *exclusao;  // the box of each; nullptr: the editor or the delete runs
    };
    // Carries commitment 50, the same as the line under test. It is this row of the item's
    // distribution, and not the line's own origin, that makes a line of origin M unchangeable.
    const char *item = "INSERT INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                       "CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (1, 920, 1, 1, 50, 10)";
    // An approved title first and the list's cursor left on the later, open one.
    const char *aprovado = "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
                           "VALOR, DATA_VENCIMENTO, SITUACAO_APROVACAO) VALUES (800, 1, 10, 920, 'M', 50, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 'A')";
    const char *aberto = "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
                         "VALOR, DATA_VENCIMENTO, SITUACAO_APROVACAO) VALUES (801, 1, 10, 920, 'M', 50, TO_DATE('20/12/2026', 'DD/MM/YYYY'), 'N')";
    // Takes key 800 like the approved title, so the two cannot be used in the same case. It
    // differs from it in origin P and approval state V.
    const char *previsao = "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, "
                           "VALOR, DATA_VENCIMENTO, SITUACAO_APROVACAO) VALUES (800, 1, 10, 920, 'P', 50, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 'V')";
    const char *semAlterar = "UPDATE NOVRA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0";
    const char *comAprovacao = "UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = 1";
    // The approval cases differ by one condition at a time. A refusal needs three together: an
    // approved title, ALTERAR_DISTRIBUICAO at 0 and APROVACAO_PAGAMENTO at 1. Giving the right
    // back or turning approval off lets both actions through, and so does a title of origin P in
    // state V.
    const Caso casos[] = {
        {"item commitment", {item}, "M",
         "Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item. Por favor, altere a distribuição pelo item !",
         nullptr},
        {"origin A", {}, "A",
         "Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item.\nCaso deseje alterá-lo, verifique as "
         "configurações de Conta Contábil e Objeto de Custo do Material!",
         nullptr},
        {"no permission", {"UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0"}, "M",
         "Usuário não possui permissão para alterar a Distribuição Financeira !", "Usuário não possui permissão para excluir a Distribuição Financeira !"},
        {"no employee row", {"DELETE FROM NOVRA_RH.FUNCIONARIO"}, "M", "Usuário não possui permissão para alterar a Distribuição Financeira !",
         "Usuário não possui permissão para excluir a Distribuição Financeira !"},
        {"approved title before the cursor", {aprovado, aberto, semAlterar, comAprovacao}, "M",
         "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !",
         "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !"},
        {"approved title, user may change", {aprovado, aberto, comAprovacao}, "M", nullptr, nullptr},
        {"approved title, no approval in use", {aprovado, aberto, semAlterar}, "M", nullptr, nullptr},
        {"endorsed forecast", {previsao, aberto, semAlterar, comAprovacao}, "M", nullptr, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the tables back to a known state, so a case does not depend on those before it. The
        // employee row is deleted too and inserted again below, because one case removes it and
        // others change its rights.
        for (const char *sql : {"DELETE FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO", "DELETE FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", "DELETE FROM NOVRA_FIN.TITULO_PAGAR",
                                "DELETE FROM NOVRA_RH.FUNCIONARIO", "UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = 0"})
            hostSql(sql);
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO) "
                            "SELECT 1, 'Faturista', USER, 1, 1 FROM DUAL"));
        linha(1, 50, 40, c.origem);
        for (const char *sql : c.prepara)
            hostSql(sql);
        abre();
        // Moves to title 801, due on 20/12, while the approved 800 is due on 10/12. A check that
        // looked only at the current title would let the change through; the rule has to consider
        // the other titles as well.
        detalhe->Q_Titulo_Pagar->Last();
        // Change: the box, or the editor opened on the line.
        bool editor = false;
        // A handler is queued only where the editor should open. In the refused cases nothing is
        // waiting, and the flag editor stays false.
        if (!c.alteracao)
            modal->expect([&](TForm *f) {
                editor = qobject_cast<TF_Nota_Entrada_Detalhe_Custo_Novo *>(f) != nullptr;
                // Opening for a change must already have put the line in edit state. The edit is
                // then cancelled, so the removal below meets the line exactly as it was stored.
                EXPECT_EQ(static_cast<TF_DetailGrid2 *>(f)->MainTable->State(), TDataSetState::dsEdit);
                static_cast<TF_DetailGrid2 *>(f)->MainTable->Cancel();
                return mrCancel;
            });
        detalhe->b_ModificaCustoClick(detalhe->b_ModificaCusto);
        EXPECT_EQ(editor, c.alteracao == nullptr);
        if (c.alteracao) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.alteracao));
        }
        // Removal (a line of origin A has the button disabled by the list).
        if (QLatin1String(c.origem) == QLatin1String("A")) {
            // For this origin the button's state is the protection, so the check ends here; the
            // click handler is not called, since a user could not reach it.
            EXPECT_FALSE(detalhe->b_ExcluiCusto->isEnabled());
            continue;
        }
        dialogs->shown.clear();
        // The question is answered in advance only when the removal should run. In the refused
        // cases the message has to come without a confirmation.
        if (!c.exclusao)
            dialogs->expect(IDYES);
        detalhe->b_ExcluiCustoClick(detalhe->b_ExcluiCusto);
        if (c.exclusao) {
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.exclusao));
            // A refusal must also leave the stored line alone; the message on its own would not
            // prove that nothing was deleted.
            EXPECT_EQ(linhas().size(), 1);
        } else {
            EXPECT_TRUE(linhas().isEmpty());
        }
    }
}

// Changing a line saves the pending invoice first. When that save fails, the change has to stop
// there, and nothing the user typed in the invoice may be lost.
TEST_F(Distribuicao, AFailingInvoiceSaveBeforeAChangeStopsAndKeepsTheInvoicesChanges)
{
    linha(1, 50, 40);
    abre();
    // The supplier cleared: the invoice's save refuses it.
    f("CODIGO_FORNECEDOR")->Clear();
    detalhe->b_ModificaCustoClick(detalhe->b_ModificaCusto);
    // The failure came before the editor: a box was shown and no form opened.
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_FALSE(dialogs->shown.empty());
    // The invoice is still being edited and the supplier is still empty, so the failed save
    // neither cancelled the edit nor brought the old supplier 10 back.
    EXPECT_TRUE(nota_entrada::editando(nota()));
    EXPECT_TRUE(f("CODIGO_FORNECEDOR")->IsNull());
}

// Tries one line per check, each wrong in a single respect, and ends with a correct one, which
// shows that the same path does store when nothing is wrong.
TEST_F(Distribuicao, EachSavingCheckStopsTheLineWithItsMessage)
{
    struct Caso {
        const char *nome;
        QVariant empenho, objeto, conta;
        const char *mensagem;  // nullptr: stored
        const char *guardada;
    };
    // Why each is refused: object 61 belongs to the user but goes with commitment 50 only in
    // company 2; commitment 51 is in group 2, of type R; account 4.1 is of company 2; account 3.1
    // has 3.1.1 below it.
    const Caso casos[] = {
        {"object not of the commitment in the company", 50, 61, QVariant(), "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", nullptr},
        {"commitment of a revenue group", 51, QVariant(), QVariant(), "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
         nullptr},
        {"account of another company", 50, QVariant(), QStringLiteral("4.1"), "Conta Contábil inválida !", nullptr},
        {"parent account", 50, QVariant(), QStringLiteral("3.1"), "Conta Contábil não é do último nível !", nullptr},
        {"valid", 50, 60, QStringLiteral("3.1.1"), nullptr, "50/60/70/100.00/M"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novaLinha(c.empenho, c.objeto, c.conta, c.mensagem);
        // For a refused line the list must be empty: novaLinha deleted the earlier lines, so a
        // single leftover would be the line that should have been stopped.
        EXPECT_EQ(linhas(), c.guardada ? QStringList{QString::fromLatin1(c.guardada)} : QStringList());
    }
}

// Applying a table replaces the lines typed by hand but keeps those that came from an item. Shares
// are taken from the full invoice value and not from what is left.
TEST_F(Distribuicao, ATableIsAppliedAfterItsQuestionWithLinesAddingUpToTheInvoice)
{
    linha(1, 52, 10);            // a typed line: replaced
    linha(2, 50, 5, "A");       // an item's line: kept
    abre();
    detalhe->Edit2->setText(QStringLiteral("5"));
    // Leaving the field looks the table up by its code. The description found also appears in the
    // confirmation checked below.
    detalhe->Edit2Exit(detalhe->Edit2);
    EXPECT_EQ(detalhe->Label39->text(), QStringLiteral("Terços"));
    bool espera = false;
    // Wraps the real procedure to observe the screen while it runs. The lambda takes its copy of
    // the original as it is created, before the constructor registers the wrapper; looked up
    // later, inside the body, the name would lead back to the wrapper itself.
    Substituta observa("NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO", [&, original = oracle::findRoutine(QStringLiteral(
                                                                                                   "NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO"))->body](
                                                                                               oracle::Session &s, oracle::Args &a) {
        // overrideCursor returns null when no cursor is set, so it is tested before its shape. As
        // espera starts false, a true value also proves that the procedure was called.
        espera = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return original(s, a);
    });
    dialogs->expect(IDYES);
    detalhe->SpeedButton3Click(detalhe->SpeedButton3);
    // abre emptied the list of boxes, so the first one is the question, whatever may follow it.
    EXPECT_EQ(dialogs->shown.front().text, QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela Terços?"));
    EXPECT_TRUE(espera);
    // 100.00 by 33.3333 / 33.3333 / 33.3334 (of 100): 33.33, 33.33 and the rest, 33.34.
    const double primeira = std::round(100.0 * 33.3333 / 100.0 * 100) / 100;
    // The first two shares are rounded to 33.33 and the last takes the remainder, 100 - 66.66 =
    // 33.34, so the three add up to the invoice. The item's 5.00 stays beside them and is not
    // deducted; the typed 10.00 is gone.
    QStringList esperadas{QStringLiteral("50///5.00/A"), QStringLiteral("50/60//%1/M").arg(primeira, 0, 'f', 2),
                          QStringLiteral("52///%1/M").arg(primeira, 0, 'f', 2), QStringLiteral("50///%1/M").arg(100.0 - 2 * primeira, 0, 'f', 2)};
    esperadas.sort();
    EXPECT_EQ(linhas(), esperadas);
    // Three lines from the table plus the item's one. This counts the rows in the screen's own
    // query, so it also shows that the list was refreshed after the procedure.
    EXPECT_EQ(detalhe->Q_DistribuicaoCusto->RecordCount(), 4);
}

// Two ways to fail, one before the procedure is reached and one inside it, with the same
// requirement: the typed line of 10.00 must survive.
TEST_F(Distribuicao, ATableCodeNotANumberOrAFailingApplyLeavesTheLinesAsTheyWere)
{
    linha(1, 52, 10);
    abre();
    detalhe->Edit2->setText(QStringLiteral("5x"));
    detalhe->SpeedButton3Click(detalhe->SpeedButton3);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código da Tabela de Rateio deve ser um número!"));
    // Only the error box appeared. The code is checked before the confirmation, so the user is not
    // asked about a table that cannot be looked up.
    EXPECT_EQ(dialogs->shown.size(), 1u);

    // The procedure fails after writing all its lines: nothing of it stays.
    const oracle::Routine original = oracle::findRoutine(QStringLiteral("NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO"))->body;
    // The original runs in full first, so its deletes and inserts have already happened when the
    // error is raised. The return type is written out because the body has no return statement to
    // deduce it from.
    Substituta falha("NOVRA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO", [original](oracle::Session &s, oracle::Args &a) -> QVariant {
        original(s, a);
        oracle::raiseApplicationError(20099, QStringLiteral("falha injetada"));
    });
    detalhe->Edit2->setText(QStringLiteral("5"));
    dialogs->expect(IDYES);
    // A non-empty text means the error reached the caller and was not silently absorbed by the
    // click handler.
    EXPECT_NE(tenta([&] { detalhe->SpeedButton3Click(detalhe->SpeedButton3); }), QString());
    // A successful apply would have replaced this line. Finding it again with its 10.00 shows that
    // the deletion was undone together with the inserts.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("52///10.00/M")});
}

// The editor's lookups on a new line, without the unified chart: a commitment reaching the user
// gets its description and proposes its account; the account search follows the referenced
// invoices' rule.
class Editor : public Distribuicao {
public:
    // The search forms are created after the base fixture is ready and released before it is taken
    // down, the reverse order, so they do not outlive what the base prepared.
    void SetUp() override
    {
        Distribuicao::SetUp();
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        m_pesquisa.libera();
        Distribuicao::TearDown();
    }
    // Opens the editor on a new line and runs `passos` on it; the line is dropped afterwards.
    void naLinha(const std::function<void(TF_Nota_Entrada_Detalhe_Custo_Novo *, TDataSet *)> &passos)
    {
        // Adding works only while something is left to distribute. On an invoice already fully
        // distributed the click would end in a box, the editor would not open and the steps would
        // never run.
        modal->expect([&](TForm *f) {
            auto *e = static_cast<TF_Nota_Entrada_Detalhe_Custo_Novo *>(f);
            e->vchecaFormShow = true;
            passos(e, e->MainTable);
            // Cancelling and returning mrCancel stores nothing, so the balance stays the same and
            // naLinha can be called several times after a single abre.
            e->MainTable->Cancel();
            return mrCancel;
        });
        detalhe->b_AdicionaCustoClick(detalhe->b_AdicionaCusto);
    }
    PesquisaDoTeste m_pesquisa;
};

// Runs the exit of the commitment field, which does two jobs: it refuses a commitment outside the
// user's reach, and for an accepted one it fills in the description and, where one is configured,
// the account.
TEST_F(Editor, TheCommitmentProposesItsAccountOrRefusesACommitmentTheUserDoesNotReach)
{
    struct Caso {
        const char *nome;
        std::vector<const char *> prepara;
        int empenho;
        QVariant objeto;
        const char *aviso;   // nullptr: accepted
        const char *conta;   // the proposed account number
    };
    // The account can come from two places: the commitment itself, which holds the key 70, or its
    // link with the company and object, which holds the number '3.1.1'. Both must end in the same
    // account. With neither set the account stays empty and the commitment is still accepted.
    const Caso casos[] = {
        {"the commitment's own account", {"UPDATE NOVRA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 70 WHERE CODIGO_EMPENHO = 50"}, 50, QVariant(), nullptr, "3.1.1"},
        {"the link's account for the object", {"UPDATE NOVRA_GER.EMPENHO_CONTA SET CONTA = '3.1.1' WHERE CODIGO_EMPENHO = 50 AND CODIGO_EMPRESA = 1"}, 50, 60,
         nullptr, "3.1.1"},
        {"no account", {}, 50, 60, nullptr, ""},
        // 52 has no cost object of the user in company 1.
        {"not reaching the user", {}, 52, QVariant(),
         "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um empenho financeiro! Verifique no "
         "cadastro de empenho!",
         ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears both sources of an account before each case, so that a proposal can only come
        // from the source the case sets.
        hostSql("UPDATE NOVRA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = NULL");
        hostSql("UPDATE NOVRA_GER.EMPENHO_CONTA SET CONTA = NULL");
        for (const char *sql : c.prepara)
            hostSql(sql);
        abre();
        naLinha([&](TF_Nota_Entrada_Detalhe_Custo_Novo *e, TDataSet *t) {
            // The object is filled in before the exit runs, because the link's account depends on
            // it: the link in company 1 is for object 60.
            t->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(c.objeto);
            t->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(c.empenho);
            // A refusal arrives as the exception Abort, raised after the box, which keeps the user
            // from leaving the field; an empty text means the exit finished normally.
            const QString r = tenta([&] { e->DBEdit2Exit(e->DBEdit2); });
            if (c.aviso) {
                EXPECT_EQ(r, QStringLiteral("Abort"));
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.aviso));
            } else {
                EXPECT_EQ(r, QString());
                EXPECT_EQ(t->FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString(), QStringLiteral("Manutenção"));
            }
            EXPECT_EQ(t->FieldByName(QStringLiteral("CONTA"))->AsString(), QString::fromLatin1(c.conta));
            // When an account is proposed, its number, key and description have to agree,
            // whichever source it came from.
            if (*c.conta) {
                EXPECT_EQ(t->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->AsInteger(), 70);
                EXPECT_EQ(t->FieldByName(QStringLiteral("DESCRICAO_CONTA_CONTABIL"))->AsString(), QStringLiteral("Custos de manutenção"));
            }
        });
    }
}

// Opens the search from the editor and compares the rows offered, in order, with those expected.
// It then picks the first one to see the line take it over.
TEST_F(Editor, TheAccountSearchOffersOnlyWhatTheReferencedInvoicesAllow)
{
    // Last-level accounts of company 1: 3.1.1 (70) and 3.2 (73); 3.1 has a child, 4.1 is company 2's.
    hostSql("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, CLASSIFICACAO) VALUES (73, '3.2', 'Fretes', 1, '1')");
    hostSql("UPDATE NOVRA_FIS.CONTA_CONTABIL SET CLASSIFICACAO = '2' WHERE CODIGO_CONTA_CONTABIL = 70");
    // An account that would qualify in every other way, being of company 1 and without children.
    // It must be absent from the three expected lists because it is inactive.
    hostSql("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, ATIVA) VALUES (74, '3.3', 'Inativa', 1, 0)");
    hostSql("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO) VALUES (921, 1, 901, 'F')");
    struct Caso {
        const char *nome;
        std::vector<const char *> prepara;
        QStringList contas;
    };
    // The restrictions follow links. A related invoice, 921, has a line on account 73, so only 3.2
    // is offered. An item of material 500 leads to family 1 and group 1, whose stock-expense
    // account in company 1 is 70, so only 3.1.1 is offered.
    const Caso casos[] = {
        {"no restriction", {}, {QStringLiteral("3.2"), QStringLiteral("3.1.1")}},  // by classification
        {"related invoice's cost account",
         {"INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, TIPO) VALUES (1, 920, 921, 'E')",
          "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) "
          "VALUES (90, 921, 50, 73, 10, 'M')"},
         {QStringLiteral("3.2")}},
        {"items' stock-expense account",
         {"INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (1, 500, 'Sal', 1, 1)",
          "INSERT INTO NOVRA_MAT.GRUPO_CONTA_CONTABIL (ID_GRUPO_CONTA_CONTABIL, CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_DESPESA_ESTOQUE) "
          "VALUES (1, 1, 1, 1, 70)",
          "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (1, 920, 500)"},
         {QStringLiteral("3.1.1")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the links of the previous case, since a leftover would narrow the next search.
        // Deleting the cost lines also gives back the full balance that the add button needs.
        for (const char *sql : {"DELETE FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS", "DELETE FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO", "DELETE FROM NOVRA_MAT.ITEM_ENTRADA",
                                "DELETE FROM NOVRA_MAT.GRUPO_CONTA_CONTABIL", "DELETE FROM NOVRA_MAT.MATERIAL"})
            hostSql(sql);
        for (const char *sql : c.prepara)
            hostSql(sql);
        abre();
        QStringList oferecidas;
        naLinha([&](TF_Nota_Entrada_Detalhe_Custo_Novo *e, TDataSet *t) {
            // The first offered is picked: the line takes its key and description.
            modal->expect([&](TForm *) {
                // This second handler is queued from inside the first because the search opens on
                // top of the editor, while the editor's handler is still running.
                TQuery *q = F_PesquisaGlobal5->Query;
                for (q->First(); !q->Eof(); q->Next())
                    oferecidas << q->Fields(0)->AsString();
                // After the walk the query stands at its end. It is moved back because mrOk takes
                // the current row; with an empty result the search is cancelled instead.
                q->First();
                return q->IsEmpty() ? mrCancel : mrOk;
            });
            e->b_ContaContabilClick(e->b_ContaContabil);
            // value(0) gives an empty text when the expected list is empty, where indexing the
            // list would fail.
            EXPECT_EQ(t->FieldByName(QStringLiteral("CONTA"))->AsString(), c.contas.value(0));
        });
        EXPECT_EQ(oferecidas, c.contas);
    }
}

// Runs the exit of the account field with a number typed by hand, which must obey the same limits
// as the search.
TEST_F(Editor, AnUnknownOrInactiveAccountNumberIsRefused)
{
    hostSql("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, ATIVA) VALUES (74, '3.3', 'Inativa', 1, 0)");
    abre();
    // Four different reasons with one and the same message: 9.9 does not exist, 3.3 is inactive,
    // 4.1 belongs to company 2, and 3.1 is not a last-level account.
    for (const char *conta : {"9.9", "3.3", "4.1", "3.1"}) {
        SCOPED_TRACE(conta);
        dialogs->shown.clear();
        naLinha([&](TF_Nota_Entrada_Detalhe_Custo_Novo *e, TDataSet *t) {
            t->FieldByName(QStringLiteral("CONTA"))->SetAsString(QString::fromLatin1(conta));
            EXPECT_EQ(tenta([&] { e->DBEdit3Exit(e->DBEdit3); }), QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conta contábil não cadastrada ou inativa!"));
            // No key may be left behind: a number that was refused must not point to an account
            // when the line is saved later.
            EXPECT_TRUE(t->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->IsNull());
        });
    }
}

// The editor must lock itself by the invoice's state, and its search handlers must do nothing even
// when they are called in spite of the disabled buttons.
TEST_F(Editor, AClosedInvoiceDisablesTheEditorAndItsLookupsWriteNothing)
{
    hostSql("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 920");
    linha(1, 50, 40);
    // Opened without abre because that helper puts the invoice in edit state; here the closed
    // invoice is only being looked at.
    abreLista();
    ASSERT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 920));
    detalhe->FormShow();
    detalhe->b_ModificaCusto->setEnabled(true);  // the editor locks itself whoever opens it
    bool aberto = false;
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Nota_Entrada_Detalhe_Custo_Novo *>(f);
        aberto = true;
        for (QWidget *w : std::initializer_list<QWidget *>{e->B_Novo, e->B_Grava, e->b_empenho, e->b_ObjetoCusto, e->b_ContaContabil})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (TDBEdit *w : {e->DBEdit1, e->DBEdit2, e->DBEdit3, e->DBEdit4})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Called directly, since a disabled button would never deliver the click. This tests the
        // guard inside the handlers and not just the look of the buttons.
        e->b_empenhoClick(e->b_empenho);
        e->b_ContaContabilClick(e->b_ContaContabil);
        EXPECT_EQ(e->MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsInteger(), 50);
        // The line may or may not be in edit state at this point, so it is cancelled only if
        // something is pending.
        if (e->MainTable->State() != TDataSetState::dsBrowse)
            e->MainTable->Cancel();
        return mrCancel;
    });
    detalhe->b_ModificaCustoClick(detalhe->b_ModificaCusto);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(modal->shown.size(), 1);  // no search opened
}

// Under the unified chart the commitment's code is itself the account number, so leaving that
// field decides the cost object too: fixed, emptied or left open.
TEST_F(Editor, UnderTheUnifiedChartTheAccountFixesFreesOrClearsTheCostObject)
{
    hostSql("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 1");
    // 3101: cost centre with exactly object 60; 3102: no cost centre; 3103: cost centre, two objects.
    for (const char *sql : {
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'Manutenção', 1, 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3102, 'Impostos', 1, 1, 1)",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3103, 'Fretes', 1, 1, 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (80, '3101', 'Manutenção', 1, 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (81, '3102', 'Impostos', 1, 0)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (82, '3103', 'Fretes', 1, 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (80, 60)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (82, 60)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (82, 61)",
         })
        hostSql(sql);
    struct Caso {
        int empenho;
        const char *objeto, *descricao;  // the line's object after the exit
        bool livre;
    };
    // Every case starts with object 61 on the line. Account 3101 has only object 60, which
    // replaces it and is locked; 3102 has no cost centre, so it is emptied and locked; 3103 has 61
    // among its two, so it is kept and may be changed.
    const Caso casos[] = {{3101, "60", "Abate", false}, {3102, "", "", false}, {3103, "61", "Desossa", true}};
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.empenho);
        naLinha([&](TF_Nota_Entrada_Detalhe_Custo_Novo *e, TDataSet *t) {
            EXPECT_EQ(e->lblEmpenho->text(), QStringLiteral("Conta Contábil"));
            // The panel's visibility is asked relative to the editor, which gives the right answer
            // even if the editor itself is not on the screen.
            EXPECT_FALSE(e->Panel1->isVisibleTo(e));
            // An earlier object on the new line.
            t->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsInteger(61);
            // The description is preset along with the code, because the exit has to replace or
            // empty both; a code without its description, or the reverse, would show the user a
            // wrong object.
            t->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->SetAsString(QStringLiteral("Desossa"));
            t->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(c.empenho);
            EXPECT_EQ(tenta([&] { e->DBEdit2Exit(e->DBEdit2); }), QString());
            EXPECT_EQ(t->FieldByName(QStringLiteral("CONTA"))->AsString(), QString::number(c.empenho));
            EXPECT_EQ(t->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString(), QString::fromLatin1(c.objeto));
            EXPECT_EQ(t->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString(), QString::fromUtf8(c.descricao));
            // The search button and the field must agree: locking just one of them would leave the
            // other as a way to change a fixed object.
            EXPECT_EQ(e->b_ObjetoCusto->isEnabled(), c.livre);
            EXPECT_EQ(e->DBEdit1->ReadOnly(), !c.livre);
        });
    }
    // A commitment that is no account of the company is warned.
    naLinha([&](TF_Nota_Entrada_Detalhe_Custo_Novo *e, TDataSet *t) {
        // 50 is a valid commitment, but no account of the company has the number 50, and under
        // this chart that is what counts.
        t->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(50);
        EXPECT_EQ(tenta([&] { e->DBEdit2Exit(e->DBEdit2); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                                                      "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"));
    });
}

// The unified chart: a commitment's code is a ledger account number. 3101 takes a cost centre with
// exactly object 60; 3102 takes none; 3103 a cost centre with objects 60 and 61; 3104 one with
// object 63 only; 3105 a cost centre without objects. 62 and 63 are active objects of the user
// (62 free of accounts); 64 is inactive, linked to the user and to 3103.
class Unificado : public Editor {
public:
    void SetUp() override
    {
        Editor::SetUp();
        // Each commitment code is repeated as the number of an account in company 1, which is the
        // pairing the unified chart relies on. The keys differ from the numbers (3103 is account
        // 82), so a stored key cannot be mistaken for the number typed.
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 1",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (62, 'Expedição', 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (63, 'Embalagem', 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (64, 'Graxaria', 0)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (62, 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (63, 1)",
                 "INSERT INTO NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (64, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'Manutenção', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3102, 'Impostos', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3103, 'Fretes', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3104, 'Embalagens', 1, 1, 1)",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3105, 'Diversos', 1, 1, 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (80, '3101', 'Manutenção', 1, 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (81, '3102', 'Impostos', 1, 0)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (82, '3103', 'Fretes', 1, 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (84, '3104', 'Embalagens', 1, 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (85, '3105', 'Diversos', 1, 1)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (80, 60)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (82, 60)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (82, 61)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (82, 64)",
                 "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (84, 63)",
             })
            hostSql(sql);
    }
    // Switches between the charts. The tests call it before opening the invoice, so the detail and
    // the editor start under the chart of the case.
    void chart(int unificado) { host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = :U"), {{"U", unificado}}); }
};

// The saving checks of a line that only the unified chart has, and the same lines without it.
TEST_F(Unificado, TheSavingChecksOfTheUnifiedChartStopTheLineWithTheirMessage)
{
    struct Caso {
        const char *nome;
        int unificado;
        QVariant empenho, objeto, conta;
        const char *mensagem;  // nullptr: stored
        const char *guardada;
    };
    // Objects 63 and 62 are both refused on 3103, but by different checks with different messages,
    // as only 63 is linked to another account. In the one-object case 61 is typed and 60 is
    // stored: the account's only object overrides what the user gave.
    const Caso casos[] = {
        // 63 is linked to 3104 only, and 3103 has two objects.
        {"object of another account", 1, 3103, 63, QStringLiteral("3103"), "Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!",
         nullptr},
        // 62 is free of accounts, but 3103 takes only its own objects.
        {"object outside the account's", 1, 3103, 62, QStringLiteral("3103"),
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", nullptr},
        {"commitment that is no account", 1, 50, QVariant(), QVariant(),
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ",
         nullptr},
        {"the account's object", 1, 3103, 61, QStringLiteral("3103"), nullptr, "3103/61/82/100.00/M"},
        // A new line on a one-object account takes that object.
        {"one-object account", 1, 3101, 61, QStringLiteral("3101"), nullptr, "3101/60/80/100.00/M"},
        // Without the unified chart none of these checks apply.
        {"no account, separate chart", 0, 50, QVariant(), QVariant(), nullptr, "50///100.00/M"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Must come before novaLinha, which opens the detail and saves the line under whichever
        // chart is set.
        chart(c.unificado);
        novaLinha(c.empenho, c.objeto, c.conta, c.mensagem);
        EXPECT_EQ(linhas(), c.guardada ? QStringList{QString::fromUtf8(c.guardada)} : QStringList());
    }
}

// A changed line keeps its account, so the account is not re-applied: an object on an account
// without cost centre is refused.
TEST_F(Unificado, AChangedLineOnAnAccountWithoutCostCentreRefusesItsObject)
{
    // Stored directly with an object on 3102, an account without cost centre. On a new line the
    // object would be emptied as the commitment field is left, so this state is prepared here and
    // not typed.
    linha(1, 3102, 40, "M", 60);
    abre();
    bool aberto = false;
    modal->expect([&](TForm *f) {
        auto *e = static_cast<TF_Nota_Entrada_Detalhe_Custo_Novo *>(f);
        aberto = true;
        // The state tells a change from a new line, which is the difference this test depends on.
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsEdit);
        tenta([&] { e->B_Grava->Click(); });
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil 3102 não requer Objeto de Custo! Verifique o "
                                                      "Cadastro de Plano de Contas !"));
        // The refused save leaves the line in edit state, so the user can still correct it.
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsEdit);
        e->MainTable->Cancel();
        return mrCancel;
    });
    detalhe->b_ModificaCustoClick(detalhe->b_ModificaCusto);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("3102/60//40.00/M")});
}

// The line's cost object: under the unified chart an account with several objects admits only
// its own, otherwise any of the user's; without it, the commitment's for the company. An
// inactive object is refused either way.
TEST_F(Unificado, TheCostObjectExitFollowsTheAccountsObjectsOrTheCommitment)
{
    // Links the inactive object 64 to commitment 50 in company 1. Without this row it would be
    // refused as not allowed, and the message for an inactive object would not be reached under
    // the separate chart.
    hostSql("INSERT INTO NOVRA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (50, 1, 64)");
    const QString recusado = QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!");
    const QString inativo = QStringLiteral("Objeto de Custo não esta Ativo!!");
    struct Caso {
        int unificado, empenho, objeto;
        QString aviso;  // empty: accepted
        const char *descricao;
    };
    // Object 62 shows the difference between the accounts: 3103 has objects of its own and refuses
    // it, while 3105 has none and accepts it. Object 64 is linked to both 3103 and 50, so what
    // stops it is its state alone.
    const Caso casos[] = {
        {1, 3103, 61, QString(), "Desossa"}, {1, 3103, 62, recusado, ""},  {1, 3103, 64, inativo, ""},
        {1, 3105, 62, QString(), "Expedição"},  // no objects of its own: any of the user's
        {0, 50, 60, QString(), "Abate"},         {0, 50, 62, recusado, ""},   {0, 50, 64, inativo, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.unificado) + "/" + std::to_string(c.empenho) + "/" + std::to_string(c.objeto));
        chart(c.unificado);
        abre();
        naLinha([&](TF_Nota_Entrada_Detalhe_Custo_Novo *e, TDataSet *t) {
            t->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(c.empenho);
            t->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsInteger(c.objeto);
            const QString r = tenta([&] { e->DBEdit1Exit(e->DBEdit1); });
            EXPECT_EQ(r, c.aviso.isEmpty() ? QString() : QStringLiteral("Abort"));
            if (!c.aviso.isEmpty())
                EXPECT_EQ(dialogs->lastText(), c.aviso);
            // On a refusal the description has to stay empty, so that a rejected code does not
            // look like a recognised object.
            EXPECT_EQ(t->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->AsString(), QString::fromUtf8(c.descricao));
        });
    }
    // The search on 3103 offers its active objects only.
    chart(1);
    abre();
    QStringList oferecidos;
    naLinha([&](TF_Nota_Entrada_Detalhe_Custo_Novo *e, TDataSet *t) {
        t->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsInteger(3103);
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            // The object's code is in the second column of this search; in the account search
            // above, the number was read from the first.
            for (q->First(); !q->Eof(); q->Next())
                oferecidos << q->Fields(1)->AsString();
            return mrCancel;
        });
        e->b_ObjetoCustoClick(e->b_ObjetoCusto);
    });
    // The order of the rows is not part of this check. Object 64 is linked to 3103 but inactive,
    // which is why only two remain.
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("60"), QStringLiteral("61")}));
}

// "Contábil": the invoice's own commitment and cost object.
class Contabil : public Unificado {
public:
    // Writes the state every time, even for the default, because a previous case may have left the
    // invoice closed. It must precede abre, which reads the invoice.
    void abreNota(const char *situacao = "A")
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 920"), {{"S", QString::fromLatin1(situacao)}});
        abre();
    }
};

TEST_F(Contabil, UnderTheUnifiedChartTheAccountFixesFreesOrClearsTheInvoicesCostObject)
{
    struct Caso {
        const char *situacao;
        int empenho;
        const char *objeto, *descricao;
        bool livre;
    };
    // The same three outcomes as in the line's editor, now on the invoice's own fields. The two
    // last cases add that an unknown account empties the object without a warning, and that on a
    // closed invoice 3103 keeps object 61 but does not free it.
    const Caso casos[] = {
        {"A", 3101, "60", "Abate", false},
        {"A", 3102, "", "", false},
        {"A", 3103, "61", "Desossa", true},
        {"A", 9999, "", "", false},  // no such account: no cost centre
        {"F", 3103, "61", "Desossa", false},  // a closed invoice keeps the object locked
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + "/" + std::to_string(c.empenho));
        abreNota(c.situacao);
        EXPECT_EQ(detalhe->lblEmpenhoContabil->text(), QStringLiteral("Conta Contábil"));
        f("CODIGO_OBJETO_CUSTO")->SetAsInteger(61);
        f("DESCRICAO_OBJETO_CUSTO")->SetAsString(QStringLiteral("Desossa"));
        f("CODIGO_EMPENHO")->SetAsInteger(c.empenho);
        EXPECT_EQ(tenta([&] { detalhe->DBEdit23Exit(detalhe->DBEdit23); }), QString());
        EXPECT_EQ(f("CODIGO_OBJETO_CUSTO")->AsString(), QString::fromLatin1(c.objeto));
        EXPECT_EQ(f("DESCRICAO_OBJETO_CUSTO")->AsString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(detalhe->b_objeto_custo->isEnabled(), c.livre);
        EXPECT_EQ(detalhe->DBEdit24->ReadOnly(), !c.livre);
        // Drops the case's edits, so the next opening starts from the stored invoice and not from
        // a pending change.
        nota()->Cancel();
    }
    // Without the unified chart the label reads "Empenho" and the commitment leaves the object.
    chart(0);
    abreNota();
    EXPECT_EQ(detalhe->lblEmpenhoContabil->text(), QStringLiteral("Empenho"));
    // 3102 would empty the object under the unified chart. Under the separate one the same code
    // must leave 61 untouched and only bring its description.
    f("CODIGO_OBJETO_CUSTO")->SetAsInteger(61);
    f("CODIGO_EMPENHO")->SetAsInteger(3102);
    EXPECT_EQ(tenta([&] { detalhe->DBEdit23Exit(detalhe->DBEdit23); }), QString());
    EXPECT_EQ(f("CODIGO_OBJETO_CUSTO")->AsInteger(), 61);
    EXPECT_EQ(f("DESCRICAO_EMPENHO")->AsString(), QStringLiteral("Impostos"));
    nota()->Cancel();
}

TEST_F(Contabil, AnInactiveOrNonFinancialCommitmentIsWarnedUnderEachChartAndAnUnknownOnePasses)
{
    // 3106 is financial but inactive and 3107 active but not financial. Each fails in one respect,
    // so each message can be traced to its own condition.
    hostSql("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3106, 'Parado', 0, 1, 1)");
    hostSql("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3107, 'Gerencial', 1, 0, 1)");
    struct Caso {
        int unificado, empenho;
        const char *aviso;  // nullptr: passes
        const char *descricao;
    };
    // The chart changes only the wording of a warning, not whether there is one. 8888 does not
    // exist and passes under both charts with an empty description; 3103 shows that a valid
    // commitment raises nothing.
    const Caso casos[] = {
        {1, 3106, "Conta Contábil Desativada!!", "Parado"},
        {0, 3106, "Empenho Desativado!!", "Parado"},
        {1, 3107, "Conta Contábil não ativada para Financeiro!!", "Gerencial"},
        {0, 3107, "Empenho não ativado para Financeiro!!", "Gerencial"},
        {1, 8888, nullptr, ""},
        {0, 8888, nullptr, ""},
        {0, 3103, nullptr, "Fretes"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.unificado) + "/" + std::to_string(c.empenho));
        chart(c.unificado);
        abreNota();
        dialogs->shown.clear();
        f("CODIGO_EMPENHO")->SetAsInteger(c.empenho);
        EXPECT_EQ(tenta([&] { detalhe->DBEdit23Exit(detalhe->DBEdit23); }), c.aviso ? QStringLiteral("Abort") : QString());
        // Exactly one box for a warned commitment and none for the others, so a second message or
        // a needless one also fails the test.
        EXPECT_EQ(dialogs->shown.size(), c.aviso ? 1u : 0u);
        if (c.aviso)
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.aviso));
        // A commitment that is warned about still gets its description, so the user can see which
        // one was meant; only the unknown code leaves it empty.
        EXPECT_EQ(f("DESCRICAO_EMPENHO")->AsString(), QString::fromUtf8(c.descricao));
        nota()->Cancel();
    }
}

TEST_F(Contabil, AnInactiveOrUnknownCostObjectIsWarned)
{
    abreNota();
    struct Caso {
        int objeto;
        bool aviso;
        const char *descricao;
    };
    // An unknown object gets the same message as an inactive one. The description tells them
    // apart: 64 shows "Graxaria", while 99 shows nothing.
    for (const Caso &c : {Caso{64, true, "Graxaria"}, Caso{99, true, ""}, Caso{60, false, "Abate"}}) {
        SCOPED_TRACE(c.objeto);
        dialogs->shown.clear();
        f("CODIGO_OBJETO_CUSTO")->SetAsInteger(c.objeto);
        EXPECT_EQ(tenta([&] { detalhe->DBEdit24Exit(detalhe->DBEdit24); }), c.aviso ? QStringLiteral("Abort") : QString());
        // The empty list is tested first, since there is no last box to read when the object is
        // accepted.
        EXPECT_EQ(dialogs->shown.empty() ? QString() : dialogs->lastText(), c.aviso ? QStringLiteral("Objeto de Custo não esta Ativo!!") : QString());
        EXPECT_EQ(f("DESCRICAO_OBJETO_CUSTO")->AsString(), QString::fromUtf8(c.descricao));
    }
    nota()->Cancel();
}

// The searches: under the unified chart only the company's last-level accounts, and for an
// account with several objects only its objects; a pick runs the field's exit.
TEST_F(Contabil, TheSearchesFollowTheChartAndTheAccount)
{
    // Giving 3105 (key 85) a child turns it into a parent account, so it must drop out of the
    // search while 3108 comes in.
    hostSql("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, CODIGO_CONTA_PAI) VALUES (86, '3108', 'Filha', 1, 85)");
    hostSql("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3108, 'Filha', 1, 1, 1)");
    // Clicks a search button, collects the codes offered and then picks escolhe. An empty value
    // finds no row, so the search is cancelled and the field keeps its content; that is how a list
    // is read without choosing.
    auto oferecidos = [&](const std::function<void()> &clica, const QVariant &escolhe) {
        QStringList r;
        modal->expect([&r, escolhe](TForm *) {
            TQuery *q = F_PesquisaGlobal->Query;
            for (q->First(); !q->Eof(); q->Next())
                r << q->Fields(1)->AsString();
            return q->Locate(QStringLiteral("Código"), escolhe) ? mrOk : mrCancel;
        });
        clica();
        r.sort();
        return r;
    };
    abreNota();
    // 3105 is a parent (of 3108); 50, 51 and 52 are no accounts.
    EXPECT_EQ(oferecidos([&] { detalhe->b_empenhoClick(detalhe->b_empenho); }, 3103),
              (QStringList{QStringLiteral("3101"), QStringLiteral("3102"), QStringLiteral("3103"), QStringLiteral("3104"), QStringLiteral("3108")}));
    // The description was not set by the test, so it shows that the pick ran the exit of the field
    // and did not just copy the code.
    EXPECT_EQ(f("CODIGO_EMPENHO")->AsInteger(), 3103);
    EXPECT_EQ(f("DESCRICAO_EMPENHO")->AsString(), QStringLiteral("Fretes"));
    // Relies on the 3103 picked just before: with that commitment on the invoice only its active
    // objects are offered, 64 again being left out.
    EXPECT_EQ(oferecidos([&] { detalhe->b_objeto_custoClick(detalhe->b_objeto_custo); }, 60), (QStringList{QStringLiteral("60"), QStringLiteral("61")}));
    EXPECT_EQ(f("CODIGO_OBJETO_CUSTO")->AsInteger(), 60);
    EXPECT_EQ(f("DESCRICAO_OBJETO_CUSTO")->AsString(), QStringLiteral("Abate"));
    nota()->Cancel();
    chart(0);
    abreNota();
    const QStringList todos = oferecidos([&] { detalhe->b_empenhoClick(detalhe->b_empenho); }, QVariant());
    // Checks only that these are present, because under the separate chart the other commitments
    // are offered too. 3105 is back: being a parent account matters only under the unified chart.
    for (const char *e : {"50", "51", "52", "3105"})
        EXPECT_TRUE(todos.contains(QString::fromLatin1(e))) << e;
    // The same 3103 that limited the list to two objects above. Under the separate chart it limits
    // nothing, and the four active objects linked to the user are offered; 64 is linked but
    // inactive.
    f("CODIGO_EMPENHO")->SetAsInteger(3103);
    EXPECT_EQ(oferecidos([&] { detalhe->b_objeto_custoClick(detalhe->b_objeto_custo); }, QVariant()),
              (QStringList{QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("62"), QStringLiteral("63")}));
    nota()->Cancel();
}

}  // namespace
