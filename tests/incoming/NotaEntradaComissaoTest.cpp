// The commission closings of the incoming detail: which representatives' and entities' entries the
// lookups offer and the exits accept (closed, from the configured start, free for this note, of
// the supplier's entity under any of its supplier codes), the purchase type chosen by the
// category, and the supplier change that clears a chosen closing. The same cases run on the
// embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal5.h"

#include <QCoreApplication>

namespace {

// Categories: 20 sales commission; 21 both purchase flags; 22 purchase freight only.
constexpr int kVenda = 20, kAmbas = 21, kFrete = 22;

// Each seeded entry departs from a plainly acceptable one (agent entry 1, entity entry 11) in a
// single respect, so a refusal in a test points to one rule. The tests use the ids as bare
// numbers; changing a row here changes what they expect.
class ComissaoNota : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        // The base runs first because the statements below rely on its connection and on rows not
        // inserted here, such as the entities. The CONFIG_NOVRA row is inserted before the UPDATE
        // that sets both starts, since that UPDATE has no WHERE and can only touch rows already
        // there.
        NotaEntradaFixture::SetUp();
        // Supplier 10 and 12 share entity 100; supplier 11 is entity 101's. Both closings start
        // on 2026-03-10 at noon. Note 920 (the edited one) holds agent entry 6 and entity entry
        // 16; note 925 holds 5 and 15.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, VALIDA_COMISSAO) VALUES (20, 'Comissão venda', 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, VALIDA_COMISSAO_COMPRA, "
                 "VALIDA_FECHAMENTO_FRETE_COMPRA) VALUES (21, 'Comissão e frete compra', 1, 1, 1)",
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, VALIDA_FECHAMENTO_FRETE_COMPRA) "
                 "VALUES (22, 'Frete compra', 1, 1)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, "
                 "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD, "
                 "ID_CONTA_CORRENTE_AGENTE, ID_CONTA_CORRENTE_ENTIDADE) VALUES (920, 1, 10, 20, 900, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), "
                 "100, 100, 2, 6, 16)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, SITUACAO, "
                 "ID_CONTA_CORRENTE_AGENTE, ID_CONTA_CORRENTE_ENTIDADE) VALUES (925, 1, 10, 901, '1', 'A', 5, 15)",
                 "INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (0)",
                 "UPDATE NOVRA.CONFIG_NOVRA SET INICIO_FECHAMENTO_COMISSAO = TO_DATE('2026-03-10 12:00:00', 'YYYY-MM-DD HH24:MI:SS'), "
                 "INI_FECHAMENTO_COMISSAO_COMPRA = TO_DATE('2026-03-10 12:00:00', 'YYYY-MM-DD HH24:MI:SS')",
                 "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (50, 100, 'Rep Sul')",
                 "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (51, 101, 'Rep Norte')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, GERAR_TITULO) VALUES (1, 'Sem título', 0)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, GERAR_TITULO) VALUES (2, 'Gera título', 1)",
             })
            host(QString::fromUtf8(sql));
        // Agent entries: id, representative, creation, closing history.
        const struct {
            int id, representante;
            // The time of day matters: entry 2, at 09:00 on the start day, is offered by the
            // lookup but refused by the exit, because the start is at 12:00.
            const char *criacao;
            // A default QVariant is stored as NULL, which is what marks entry 4 as not closed.
            QVariant historico;
        } agentes[] = {
            {1, 50, "2026-03-11 08:00:00", 1},         // free and closed
            {2, 50, "2026-03-10 09:00:00", 1},         // the start day, before its noon
            {3, 50, "2026-03-09 23:00:00", 1},         // the day before
            {4, 50, "2026-03-11 08:00:00", QVariant()},  // not closed
            {5, 50, "2026-03-11 08:00:00", 1},         // held by 925
            {6, 50, "2026-03-11 08:00:00", 1},         // held by 920 itself
            {7, 51, "2026-03-11 08:00:00", 1},         // another entity's representative
        };
        // VALOR is ten times the id, so entry 6 is worth 60; no expectation below reads it. The
        // creation text has to fit the TO_DATE mask.
        for (const auto &a : agentes)
            host(QStringLiteral("INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, DATA_CRIACAO, "
                                "ID_HISTORICO_CALCULO_COMISSAO) VALUES (:I, :R, :V, TO_DATE(:D, 'YYYY-MM-DD HH24:MI:SS'), :H)"),
                 {{"I", a.id}, {"R", a.representante}, {"V", 10 * a.id}, {"D", QString::fromLatin1(a.criacao)}, {"H", a.historico}});
        // Entity entries: id, entity, type, creation, species, payable title, history, origin.
        const struct {
            int id, entidade;
            // "CG" is a commission entry and "FG" a freight one. The category of the note decides
            // which of the two is wanted.
            const char *tipo, *criacao;
            // Points at the two ESPECIE_COMISSAO rows above. Species 2 has GERAR_TITULO = 1, which
            // alone makes entry 17 unacceptable.
            int especie;
            // A title means the entry is already paid. Either a history or the origin "E" counts
            // as closed: 14 has no history but is accepted through its origin, while 19 has
            // neither and is refused.
            QVariant titulo, historico, origem;
        } entidades[] = {
            {11, 100, "CG", "2026-03-11 08:00:00", 1, QVariant(), 1, QVariant()},  // free closed commission
            {12, 100, "FG", "2026-03-11 08:00:00", 1, QVariant(), 1, QVariant()},  // free closed freight
            {13, 100, "CG", "2026-03-10 09:00:00", 1, QVariant(), 1, QVariant()},  // the start day, before noon
            {14, 100, "CG", "2026-03-11 08:00:00", 1, QVariant(), QVariant(), QStringLiteral("E")},  // closed by its origin
            {15, 100, "CG", "2026-03-11 08:00:00", 1, QVariant(), 1, QVariant()},  // held by 925
            {16, 100, "CG", "2026-03-11 08:00:00", 1, QVariant(), 1, QVariant()},  // held by 920 itself
            {17, 100, "CG", "2026-03-11 08:00:00", 2, QVariant(), 1, QVariant()},  // its species makes its own title
            {18, 100, "CG", "2026-03-11 08:00:00", 1, 77, 1, QVariant()},          // paid by a title
            {19, 100, "CG", "2026-03-11 08:00:00", 1, QVariant(), QVariant(), QVariant()},  // not closed
            {20, 101, "CG", "2026-03-11 08:00:00", 1, QVariant(), 1, QVariant()},  // another entity's
        };
        for (const auto &e : entidades)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, TIPO, VALOR, DATA_CRIACAO, "
                                "SEQUENCIAL_ESPECIE_COMISSAO, SEQUENCIAL_TITULO_PAGAR, ID_HISTORICO_COMISSAO_ENTIDADE, ORIGEM) "
                                "VALUES (:I, :E, :T, :V, TO_DATE(:D, 'YYYY-MM-DD HH24:MI:SS'), :S, :P, :H, :O)"),
                 {{"I", e.id}, {"E", e.entidade}, {"T", QString::fromLatin1(e.tipo)}, {"V", 10 * e.id}, {"D", QString::fromLatin1(e.criacao)},
                  {"S", e.especie}, {"P", e.titulo}, {"H", e.historico}, {"O", e.origem}});
        // Makes the entity's code differ from its id, 100 becoming 1100, so a query that mixed up
        // the two columns would find no match among these rows.
        host(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET CODIGO_ENTIDADE = ID_ENTIDADE + 1000, FANTASIA = NOME"));
        // Must come before any lookup click, because oferecidos() reads the global
        // F_PesquisaGlobal5. TearDown pairs it with libera().
        m_pesquisa.cria();
    }
    void TearDown() override
    {
        // Most tests end with note 920 still in edit, so the edit is dropped before anything is
        // released. The test on ws covers a SetUp that stopped before it was set.
        if (ws && ws->Q_Nota_Entrada->State() != TDataSetState::dsBrowse)
            ws->Q_Nota_Entrada->Cancel();
        // Released in the reverse order of SetUp: the search form first, then what the base built.
        m_pesquisa.libera();
        NotaEntradaFixture::TearDown();
    }
    // Note 920 under `categoria`, edited in the detail.
    void abre(int categoria)
    {
        // Written to the table before the list is opened, so that the record put in edit already
        // carries the category under test.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = :C WHERE SEQUENCIAL_NOTA_ENTRADA = 920"), {{"C", categoria}});
        abreLista();
        // A fatal assertion returns from the function it stands in, which is why this helper must
        // be void. It ends abre() only; the calling test goes on.
        ASSERT_TRUE(ws->Q_Nota_Entrada->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 920));
        ws->Q_Nota_Entrada->Edit();
        // Called by hand, and only after Edit(), so the detail sets itself up for a record in
        // edit. The panel visibility and group title that tests read next follow from the category
        // loaded here.
        detalhe->FormShow();
    }
    // The lookup's offered closings (its result column) and the choice of `escolha` in it.
    QStringList oferecidos(const std::function<void()> &clica, int escolha)
    {
        // Captured by reference in the handler below. That is sound because the handler runs
        // inside clica(), before this function returns.
        QStringList r;
        // The answer has to be queued before the click, since the lookup is modal and the click
        // does not return until it is closed.
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next())
                r << q->Fields(3)->AsString();
            // The loop leaves the query at its end, so Locate() has to move it back onto the
            // chosen row before the form closes with mrOk. A choice that is not offered, or an
            // empty list, ends in mrCancel.
            return q->Locate(q->Fields(3)->FieldName(), escolha) ? mrOk : mrCancel;
        });
        clica();
        return r;
    }
    ScopedModal modal;
    PesquisaDoTeste m_pesquisa;
};

// What an exit can do with a typed entry. An accepted one stays in the field without a message;
// the other two both abort and clear the field, and differ only in the message shown.
enum Resultado { aceita, invalida, outroFornecedor };

// Builds the expected refusal of the purchase exit. Two fragments vary between commission and
// freight, article and participle included; the rest is shared.
QString avisoCompra(bool comissao)
{
    // The lines are parted by a lone carriage return, without a line feed, and the comparison is
    // exact, down to the spaces before it.
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Código de Fechamento não Localizado!") + cr + QStringLiteral("Verifique se ")
           + (comissao ? QStringLiteral("a Comissão Compra foi fechada ou ") : QStringLiteral("o Frete Compra foi fechado ou ")) + cr
           + QStringLiteral("Se este fechamento já foi relacionado a um outra Nota Entrada ou ") + cr
           + QStringLiteral("Se está setado a Data de Início do Processo de Fechamento de ")
           + (comissao ? QStringLiteral("Comissão de Compra") : QStringLiteral("Frete Compra")) + QStringLiteral(" no Config do Sistema ou ") + cr
           + QStringLiteral("Se a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
}

TEST_F(ComissaoNota, TheSalesExitAcceptsAClosedFreeEntryOfTheSuppliersEntityUnderAnyOfItsCodes)
{
    abre(kVenda);
    // isVisibleTo() asks whether the panel would show if the detail did, so the check does not
    // depend on the form being on screen.
    EXPECT_TRUE(detalhe->pnComissaoVenda->isVisibleTo(detalhe));
    const struct {
        // The supplier code and the entry typed. The match is made through the entity: entry 1 is
        // representative 50's, of entity 100, so suppliers 10 and 12 pass, while 11, of entity
        // 101, does not.
        int fornecedor, entrada;
        Resultado r;
    } casos[] = {
        {10, 1, aceita},
        {10, 6, aceita},           // held by this very note
        {12, 1, aceita},           // the entity's other supplier code
        {10, 2, invalida},         // the start day, before the configured time
        {10, 3, invalida},
        {10, 4, invalida},
        {10, 5, invalida},         // held by note 925
        {10, 999, invalida},
        {10, 7, outroFornecedor},  // entity 101's representative
        {11, 1, outroFornecedor},
    };
    // All cases share one open edit of note 920, so each sets both fields again; a refused case
    // leaves the entry null.
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.fornecedor).arg(c.entrada).toStdString());
        // Without this, a message from the previous case would break the check for silence or
        // satisfy the one on the last text.
        dialogs->shown.clear();
        // The supplier goes in before the entry, because a change of supplier can clear a chosen
        // closing.
        f("CODIGO_FORNECEDOR")->SetValue(c.fornecedor);
        f("ID_CONTA_CORRENTE_AGENTE")->SetValue(c.entrada);
        // tenta() gives back the text of what the handler raised, so an empty string means the
        // exit returned normally and "Abort" that it stopped the user.
        const QString r = tenta([&] { detalhe->DBContaCorrenteExit(detalhe->DBContaCorrente); });
        if (c.r == aceita) {
            EXPECT_EQ(r, QString());
            EXPECT_TRUE(dialogs->shown.empty());
            EXPECT_EQ(f("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), c.entrada);
        } else {
            EXPECT_EQ(r, QStringLiteral("Abort"));
            EXPECT_EQ(dialogs->lastText(), c.r == invalida ? QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!")
                                                           : QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!"));
            // The refused number must not stay in the record, where a later save could store it.
            EXPECT_TRUE(f("ID_CONTA_CORRENTE_AGENTE")->IsNull());
        }
    }
}

TEST_F(ComissaoNota, TheSalesLookupOffersTheStartDayAndThisNotesEntryAndChecksTheChoice)
{
    abre(kVenda);
    // Clears the edit buffer only. The row in the table still holds 6, and the lookup still offers
    // it as this note's own entry.
    f("ID_CONTA_CORRENTE_AGENTE")->Clear();
    // 2 is offered (its day is the start's) though the exit refuses it.
    EXPECT_EQ(oferecidos([&] { EXPECT_EQ(tenta([&] { detalhe->SbtContaCorrenteClick(detalhe->SbtContaCorrente); }), QStringLiteral("Abort")); }, 2),
              (QStringList{"1", "2", "6"}));
    // A choice made in the lookup passes through the same check as a typed one: entry 2 is picked,
    // then refused with the exit's message and removed.
    EXPECT_TRUE(f("ID_CONTA_CORRENTE_AGENTE")->IsNull());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!"));
    dialogs->shown.clear();
    // Of the seven entries, 3 is from the day before the start, 4 is not closed, 5 is held by note
    // 925 and 7 belongs to another entity.
    EXPECT_EQ(oferecidos([&] { detalhe->SbtContaCorrenteClick(detalhe->SbtContaCorrente); }, 1), (QStringList{"1", "2", "6"}));
    EXPECT_EQ(f("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 1);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(ComissaoNota, WithoutASupplierTheLookupsAskForIt)
{
    abre(kVenda);
    f("CODIGO_FORNECEDOR")->Clear();
    // Called without tenta() and with no modal answer queued: the click has to show its message
    // and return normally, without raising Abort.
    detalhe->SbtContaCorrenteClick(detalhe->SbtContaCorrente);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o Fornecedor!"));
    EXPECT_EQ(modal->pending(), 0u);
}

TEST_F(ComissaoNota, BothPurchaseFlagsMeanThePurchaseCommission)
{
    // Category 21 sets both the commission and the freight flag; the commission takes precedence
    // in the title, the lookup and the exit.
    abre(kAmbas);
    EXPECT_FALSE(detalhe->pnComissaoVenda->isVisibleTo(detalhe));
    EXPECT_TRUE(detalhe->GrComissaoCompra->isVisibleTo(detalhe));
    EXPECT_EQ(detalhe->GrComissaoCompra->title(), QStringLiteral("Fechamento Comissão Compra"));
    f("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    // "CG" entries only: 12 is freight.
    EXPECT_EQ(oferecidos([&] { detalhe->b_comissaoentidadeClick(detalhe->b_comissaoentidade); }, 14), (QStringList{"11", "13", "14", "16"}));
    // Entry 14 is picked on purpose, as the one closed by its origin instead of a history. The
    // lookup also lists 13, from the morning of the start day, which the exit refuses below.
    EXPECT_EQ(f("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 14);
    EXPECT_TRUE(dialogs->shown.empty());

    const struct {
        int fornecedor, entrada;
        Resultado r;
    } casos[] = {
        {10, 11, aceita}, {10, 14, aceita}, {10, 16, aceita}, {12, 11, aceita},  // 12: the entity's other supplier code
        {10, 12, invalida},                                                      // freight
        {10, 13, invalida}, {10, 15, invalida}, {10, 17, invalida}, {10, 18, invalida}, {10, 19, invalida},
        {10, 20, outroFornecedor}, {11, 11, outroFornecedor},
    };
    // Same scheme as the sales exit, on the entity entry. Here the entry names its entity
    // directly: 20 is of entity 101 and fails for supplier 10, as 11, of entity 100, fails for
    // supplier 11.
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.fornecedor).arg(c.entrada).toStdString());
        dialogs->shown.clear();
        f("CODIGO_FORNECEDOR")->SetValue(c.fornecedor);
        f("ID_CONTA_CORRENTE_ENTIDADE")->SetValue(c.entrada);
        const QString r = tenta([&] { detalhe->DBE_ComissaoEntidadeExit(detalhe->DBE_ComissaoEntidade); });
        if (c.r == aceita) {
            EXPECT_EQ(r, QString());
            EXPECT_TRUE(dialogs->shown.empty());
            EXPECT_EQ(f("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), c.entrada);
        } else {
            EXPECT_EQ(r, QStringLiteral("Abort"));
            // The purchase refusal is one text for several causes, so the freight entry 12 and the
            // already paid 18 get the same message.
            EXPECT_EQ(dialogs->lastText(), c.r == invalida ? avisoCompra(true)
                                                           : QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!"));
            EXPECT_TRUE(f("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
        }
    }
}

TEST_F(ComissaoNota, TheFreightFlagAloneMeansThePurchaseFreight)
{
    abre(kFrete);
    EXPECT_EQ(detalhe->GrComissaoCompra->title(), QStringLiteral("Fechamento Frete Compra"));
    f("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    // Entry 12 is the only "FG" row seeded, so the list shows that the type filter has switched
    // over from commission.
    EXPECT_EQ(oferecidos([&] { detalhe->b_comissaoentidadeClick(detalhe->b_comissaoentidade); }, 12), QStringList{"12"});
    EXPECT_EQ(f("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 12);
    // Entry 11 is accepted under category 21; here its type alone makes it invalid, and the
    // message is the freight wording.
    f("ID_CONTA_CORRENTE_ENTIDADE")->SetValue(11);
    EXPECT_EQ(tenta([&] { detalhe->DBE_ComissaoEntidadeExit(detalhe->DBE_ComissaoEntidade); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), avisoCompra(false));
}

TEST_F(ComissaoNota, ChangingTheSupplierCodeClearsTheClosingTypingInTheCnpjDoesNot)
{
    // The edits are the note's own fields.
    abre(kVenda);
    ASSERT_NE(detalhe->DBContaCorrente, nullptr);
    EXPECT_EQ(detalhe->DBContaCorrente->DataLink.FieldName(), QStringLiteral("ID_CONTA_CORRENTE_AGENTE"));
    EXPECT_EQ(detalhe->DBE_ComissaoEntidade->DataLink.FieldName(), QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"));
    // Shows that the edit is bound to the open record: 6 is the agent entry stored in note 920.
    EXPECT_EQ(detalhe->DBContaCorrente->text(), QStringLiteral("6"));

    detalhe->SetActiveControl(detalhe->DBEdtCNPJPessoa);
    const QString cnpj = detalhe->DBEdtCNPJPessoa->text();
    // A CNPJ one digit short, as it stands in the middle of typing.
    detalhe->DBEdtCNPJPessoa->setText(QStringLiteral("11.222.333/0001-8"));
    // Lets pending events run before the field is read, so that a clearing done through the event
    // queue would not be missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(f("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 6);
    // Back to the supplier's own CNPJ before leaving it.
    detalhe->DBEdtCNPJPessoa->setText(cnpj);
    QCoreApplication::processEvents();

    // Moving the focus leaves the CNPJ edit, which is why its full text was put back first.
    detalhe->SetActiveControl(detalhe->DBEdit1);
    // Supplier 12 belongs to the same entity as 10, so entry 6 would still be valid for it. The
    // closing is cleared all the same: the change of code is enough.
    detalhe->DBEdit1->setText(QStringLiteral("12"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f("ID_CONTA_CORRENTE_AGENTE")->IsNull());
    // Under a sales category the purchase closing stays.
    EXPECT_EQ(f("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 16);
    // Nothing was posted, so note 920 still has 6 and 16 in the table and the second half starts
    // with both closings filled.
    ws->Q_Nota_Entrada->Cancel();

    abre(kAmbas);
    detalhe->SetActiveControl(detalhe->DBEdit1);
    detalhe->DBEdit1->setText(QStringLiteral("12"));
    QCoreApplication::processEvents();
    // The mirror of the sales case: under a purchase category the entity entry is cleared and the
    // agent entry stays.
    EXPECT_TRUE(f("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    EXPECT_EQ(f("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 6);
}

}  // namespace

namespace {

// No start configured: the closing process has not begun, nothing is offered nor accepted.
TEST_F(ComissaoNota, WithoutAConfiguredStartNothingIsOfferedNorAccepted)
{
    // Replaces the starts set by SetUp. The entries tried below, 1 and 11, are accepted in the
    // earlier tests, so the missing start is the only reason left to refuse them.
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_FECHAMENTO_COMISSAO = NULL, INI_FECHAMENTO_COMISSAO_COMPRA = NULL"));
    abre(kVenda);
    f("ID_CONTA_CORRENTE_AGENTE")->SetValue(1);
    EXPECT_EQ(tenta([&] { detalhe->DBContaCorrenteExit(detalhe->DBContaCorrente); }), QStringLiteral("Abort"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!"));
    // With no rows, Locate() cannot find 1 and the scripted answer is mrCancel, so no choice is
    // applied.
    EXPECT_EQ(oferecidos([&] { detalhe->SbtContaCorrenteClick(detalhe->SbtContaCorrente); }, 1), QStringList());
    // Ends the sales edit so that abre() can change the category in the table and open the note
    // afresh.
    ws->Q_Nota_Entrada->Cancel();

    abre(kAmbas);
    f("ID_CONTA_CORRENTE_ENTIDADE")->SetValue(11);
    EXPECT_EQ(tenta([&] { detalhe->DBE_ComissaoEntidadeExit(detalhe->DBE_ComissaoEntidade); }), QStringLiteral("Abort"));
    // Category 21 again counts as commission, hence the commission wording for a refusal caused by
    // the missing start.
    EXPECT_EQ(dialogs->lastText(), avisoCompra(true));
}

}  // namespace
