// The incoming-invoice detail form opened from the workspace as a clerk opens it: new and
// existing notes, "&Grava", "&Novo" and the close with its questions, the number-change audit,
// the layout by configuration and the screen state by situation. The same cases run on the
// embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <functional>

namespace {

// The detail with its close action scripted: the close comes with its own piece, and these
// cases only need to know that the save runs it first and stops when it stops.
class DetalheComFechamento : public TF_Nota_Entrada_Detalhe_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo;
    void b_conferir_notaClick(QObject *) override
    {
        ++fechamentos;
        if (aoFechar)
            aoFechar();
    }
    // The key's check with the tax authority comes with its own piece: counted here.
    void DBEdit_ChaveAcessoNFeExit(QObject *) override { ++verificacoesChave; }
    int fechamentos = 0;
    int verificacoesChave = 0;
    std::function<void()> aoFechar;
};

class Detalhe : public NotaEntradaWorkspaceFixture {
public:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = 0"));
        TelaComAuditoria = true;
    }
    void TearDown() override
    {
        TelaComAuditoria = false;
        NotaEntradaWorkspaceFixture::TearDown();
    }
    // The workspace, shown unattended on every situation, with the scripted detail in place of
    // its own (the workspace reaches its detail through the global instance).
    void abre()
    {
        cria();
        ws->FormShow();
        auto *d = CreateForm<DetalheComFechamento>(ws.get());
        d->LigaNota(ws->DS_Nota_Entrada);
        delete F_Nota_Entrada_Detalhe_Novo;
        F_Nota_Entrada_Detalhe_Novo = d;
        detalhe = d;
        fechamento = d;
        for (TCheckBox *c : {ws->CkbAbertas, ws->CkbDivergentes, ws->CkbFechadas, ws->CkbAdvertencia, ws->CkbCanceladas, ws->CkbDenegadas,
                             ws->ChkAgAnalise, ws->ChkAnalisado})
            c->setChecked(true);
        ws->btnLocalizaClick(ws->btnLocaliza);
    }
    void altera(int chave, const ScriptedModal::Handler &acao)
    {
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        modal->expect(acao);
        ws->B_AlteraClick(ws->B_Altera);
    }
    int linhasAuditoria() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA.LOG_NOVRA WHERE FORM = 'F_Nota_Entrada_Detalhe'")).toInt(); }
    // The handler's click, as the form's button runs it: a silent abort ends the click only.
    template <class F>
    static QString clica(F &&f)
    {
        try {
            f();
            return QString();
        } catch (const EAbort &) {
            return QStringLiteral("Abort");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }

    ScopedModal modal;
    DetalheComFechamento *fechamento = nullptr;
};

TEST_F(Detalhe, ANewNoteIsTypedAndSavedThroughTheCloseActionWithoutAudit)
{
    abre();
    modal->expect([&](TForm *f) {
        EXPECT_EQ(f, detalhe);
        EXPECT_EQ(detalhe->Caption(), QStringLiteral("Detalhes Nota Entrada"));
        EXPECT_EQ(detalhe->auxT, 0);
        EXPECT_TRUE(detalhe->DBEdit28->isEnabled());
        EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->TabSheetItens);
        EXPECT_EQ(detalhe->b_conferir_nota->Caption(), QStringLiteral("&Fechar Nota"));
        EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("N"));
        const std::pair<const char *, QVariant> valores[] = {
            {"CODIGO_FORNECEDOR", 10}, {"RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("Fornecedor Sul")}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
            {"ID_MODELO_DOCUMENTO_EFD", 2}, {"CODIGO_MODELO_DOCUMENTO", QStringLiteral("01")}, {"NOTA_ENTRADA", 777}, {"SERIE", QStringLiteral("1")},
            {"VALOR_TOTAL", 10.0}};
        for (const auto &[c, v] : valores)
            this->f(c)->SetValue(v);
        EXPECT_EQ(clica([&] { detalhe->B_GravaClick(detalhe->B_Grava); }), QString());
        return mrNone;
    });
    ws->B_NovoClick(ws->B_Novo);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 777")).toInt(), 1);
    EXPECT_EQ(fechamento->fechamentos, 1);  // an open note is closed by its save
    EXPECT_EQ(linhasAuditoria(), 0);
    // The list was read again, on the saved note.
    EXPECT_EQ(f("NOTA_ENTRADA")->AsInteger(), 777);
    EXPECT_EQ(nota()->State(), TDataSetState::dsBrowse);
}

TEST_F(Detalhe, AChangedNumberOfAnExistingNoteWritesOneAuditLineOnceSaved)
{
    notaGravada(501, "A", 1500);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 501"));
    abre();
    altera(501, [&](TForm *) {
        EXPECT_EQ(detalhe->auxT, 1);
        EXPECT_EQ(detalhe->numero_antigo, 1500.0);
        EXPECT_FALSE(detalhe->DBEdit28->isEnabled());
        f("NOTA_ENTRADA")->SetAsFloat(1501);
        EXPECT_EQ(clica([&] { detalhe->B_GravaClick(detalhe->B_Grava); }), QString()) << qPrintable(dialogs->lastText());
        return mrNone;
    });
    ASSERT_EQ(linhasAuditoria(), 1);
    const QString texto = hostScalar(QStringLiteral("SELECT OBSERVACAO FROM NOVRA.LOG_NOVRA")).toString();
    const QString usuario = hostScalar(QStringLiteral("SELECT USER FROM DUAL")).toString();
    EXPECT_EQ(texto, QStringLiteral("(Alteração) Numero Antigo da Nota: 1500 - Numero Novo da Nota: 1501 - Usuário: ") + usuario + QStringLiteral(" - Data: ")
                         + DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ACTION FROM NOVRA.LOG_NOVRA")).toString(), QStringLiteral("update"));

    // A new note right after, with a number of its own, writes none.
    modal->expect([&](TForm *) {
        EXPECT_EQ(detalhe->auxT, 0);
        const std::pair<const char *, QVariant> valores[] = {
            {"CODIGO_FORNECEDOR", 10}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1}, {"ID_MODELO_DOCUMENTO_EFD", 2},
            {"CODIGO_MODELO_DOCUMENTO", QStringLiteral("01")}, {"NOTA_ENTRADA", 1600}, {"SERIE", QStringLiteral("1")}, {"VALOR_TOTAL", 1.0}};
        for (const auto &[c, v] : valores)
            this->f(c)->SetValue(v);
        EXPECT_EQ(clica([&] { detalhe->B_GravaClick(detalhe->B_Grava); }), QString()) << qPrintable(dialogs->lastText());
        return mrNone;
    });
    ws->B_NovoClick(ws->B_Novo);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 1600")).toInt(), 1);
    EXPECT_EQ(linhasAuditoria(), 1);
}

// A save that fails after the post leaves the note as stored, the row in edit, and no audit line
// (the audit commits on its own: written first, it would record a change never made).
TEST_F(Detalhe, AFailingSaveKeepsTheNoteInEditAndWritesNoAudit)
{
    notaGravada(502, "A", 2500);
    abre();
    altera(502, [&](TForm *) {
        f("NOTA_ENTRADA")->SetAsFloat(2501);
        fechamento->aoFechar = [&] {
            // The note's update statement refused by the server.
            ws->Upd_Nota_Entrada->ModifySQL.SetText(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 'x' || NULL_NAO_EXISTE"));
        };
        EXPECT_NE(clica([&] { detalhe->B_GravaClick(detalhe->B_Grava); }), QString());
        EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
        EXPECT_TRUE(detalhe->isVisible());
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 502")).toInt(), 2500);
    EXPECT_EQ(linhasAuditoria(), 0);
}

// Closed, cancelled and denied notes save without the requester check, the close action or the
// audit.
TEST_F(Detalhe, AFinishedNoteSavesWithoutCloseActionOrAudit)
{
    host(QStringLiteral("INSERT INTO NOVRA_GER.GRUPO_WORKFLOW (ID_GRUPO_WORKFLOW, ID_TABELA_BASE, ATIVO) VALUES (1, 1, 1)"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET OBRIGATORIO_ORDEM_COMPRA = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    const std::pair<int, const char *> casos[] = {{511, "F"}, {512, "C"}, {513, "R"}};
    for (const auto &[chave, situacao] : casos)
        notaGravada(chave, situacao, chave);
    abre();
    for (const auto &[chave, situacao] : casos) {
        altera(chave, [&, chave = chave, situacao = situacao](TForm *) {
            f("NOTA_ENTRADA")->SetAsFloat(chave + 1000);
            EXPECT_EQ(clica([&] { detalhe->B_GravaClick(detalhe->B_Grava); }), QString()) << situacao;
            return mrNone;
        });
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", chave}}).toInt(),
                  chave + 1000)
            << situacao;
    }
    EXPECT_EQ(fechamento->fechamentos, 0);
    EXPECT_EQ(linhasAuditoria(), 0);
}

TEST_F(Detalhe, TheCloseActionStoppingSavesNothingAndNewKeepsANoteLeftInDivergence)
{
    notaGravada(521, "A", 3100);
    abre();
    altera(521, [&](TForm *) {
        f("OBSERVACOES")->SetAsString(QStringLiteral("alterada"));
        fechamento->aoFechar = [] { Abort(); };
        EXPECT_EQ(clica([&] { detalhe->B_GravaClick(detalhe->B_Grava); }), QStringLiteral("Abort"));
        EXPECT_TRUE(detalhe->isVisible());
        // "&Novo" on a note that the close left with divergences: it stays, in edit.
        fechamento->aoFechar = [&] { f("SITUACAO")->SetAsString(QStringLiteral("D")); };
        EXPECT_EQ(clica([&] { detalhe->B_NovoClick(detalhe->B_Novo); }), QStringLiteral("Abort"));
        EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
        EXPECT_EQ(f("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 521);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 521")).isNull());
}

TEST_F(Detalhe, TheRequesterIsAskedForWhenTheWorkflowWantsIt)
{
    host(QStringLiteral("INSERT INTO NOVRA_GER.GRUPO_WORKFLOW (ID_GRUPO_WORKFLOW, ID_TABELA_BASE, ATIVO) VALUES (1, 1, 1)"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET OBRIGATORIO_ORDEM_COMPRA = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    notaGravada(531, "A", 3200);
    abre();
    altera(531, [&](TForm *) {
        EXPECT_EQ(detalhe->utiliza_workflow, 1);
        EXPECT_TRUE(detalhe->pnSolicitante->isVisible());
        f("OBSERVACOES")->SetAsString(QStringLiteral("sem solicitante"));
        EXPECT_EQ(clica([&] { detalhe->B_GravaClick(detalhe->B_Grava); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o solicitante da ordem de compra!"));
        EXPECT_EQ(detalhe->PageControl1->currentIndex(), 0);
        EXPECT_EQ(fechamento->fechamentos, 0);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 531")).isNull());
}

// Leaving: the invoices' sum against the note's total to the cent, a note with divergences, and
// the base form's question on unsaved changes.
TEST_F(Detalhe, LeavingAsksOnTheInvoicesSumDivergencesAndUnsavedChanges)
{
    notaGravada(541, "A", 4100);
    notaGravada(542, "D", 4200);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100 WHERE SEQUENCIAL_NOTA_ENTRADA = 541"));
    // The notes' category carries invoices: the show lays out the "Invoices" tab.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_INVOICE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    abre();
    const std::pair<double, bool> somas[] = {{100.0, false}, {100.01, true}, {99.99, true}};
    for (const auto &[soma, pergunta] : somas) {
        altera(541, [&, soma = soma, pergunta = pergunta](TForm *) {
            detalhe->valor_total_invoice = soma;
            const size_t antes = dialogs->shown.size();
            if (pergunta)
                dialogs->expect(IDNO);
            detalhe->Close();
            EXPECT_EQ(dialogs->shown.size(), antes + (pergunta ? 1 : 0)) << soma;
            EXPECT_EQ(detalhe->isVisible(), pergunta) << soma;
            if (pergunta) {
                EXPECT_EQ(dialogs->lastText(), QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"));
                detalhe->valor_total_invoice = QVariant();
                detalhe->Close();
            }
            return mrNone;
        });
    }
    altera(542, [&](TForm *) {
        dialogs->expect(IDNO);
        detalhe->Close();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"));
        EXPECT_TRUE(detalhe->isVisible());
        EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
        // A change, then Yes to leave and No to saving it: nothing stored.
        f("OBSERVACOES")->SetAsString(QStringLiteral("descartada"));
        dialogs->expect(IDYES);
        dialogs->expect(IDNO);
        detalhe->Close();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_FALSE(detalhe->isVisible());
        return mrNone;
    });
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 542")).isNull());
}

// Text typed in the observation and not yet left is a change like any other: leaving asks
// about it, and Yes stores it.
TEST_F(Detalhe, TextStillInTheMemoIsAskedAboutAndSaved)
{
    notaGravada(545, "A", 4500);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 545"));
    abre();
    altera(545, [&](TForm *) {
        detalhe->DBMemoObservacao->setFocus();
        detalhe->DBMemoObservacao->setPlainText(QStringLiteral("digitada no memo"));
        EXPECT_TRUE(f("OBSERVACOES")->IsNull());  // still the control's
        dialogs->expect(IDYES);
        detalhe->Close();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_FALSE(detalhe->isVisible());
        return mrNone;
    });
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 545")).toString(),
              QStringLiteral("digitada no memo"));
}

// A value of one note never reaches the next: divergences found on a note do not open the next
// new note on "Conferência".
TEST_F(Detalhe, ANewNoteAfterOneWithDivergencesOpensOnTheItems)
{
    notaGravada(551, "A", 5100);
    abre();
    altera(551, [&](TForm *) {
        detalhe->encontrouDivergencia = true;
        detalhe->numero_antigo = 5100;
        nota()->Cancel();
        return mrCancel;
    });
    modal->expect([&](TForm *) {
        EXPECT_FALSE(detalhe->encontrouDivergencia);
        EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->TabSheetItens);
        EXPECT_EQ(detalhe->numero_antigo, 0.0);
        nota()->Cancel();
        return mrCancel;
    });
    ws->B_NovoClick(ws->B_Novo);
}

TEST_F(Detalhe, TheNumberFieldsAndTheDistributionFollowTheConfiguration)
{
    notaGravada(561, "A", 6100, 0);
    abre();
    struct Caso {
        int documento, complemento;
        bool v25, vA, v30;
    };
    // DBEdit4 always; DBEdit25 with "Documento_Nota_Entrada"; "a" only between two shown numbers.
    const Caso casos[] = {{0, 1, false, false, true}, {1, 1, true, true, true}, {0, 0, false, false, false}, {1, 0, true, false, false}};
    for (const Caso &c : casos) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET DOCUMENTO_NOTA_ENTRADA = :D, VISUALIZA_NUMERO_COMPLEMENTO = :V"),
             {{"D", c.documento}, {"V", c.complemento}});
        altera(561, [&](TForm *) {
            EXPECT_TRUE(detalhe->DBEdit4->isVisible());
            EXPECT_EQ(detalhe->DBEdit25->isVisible(), c.v25) << c.documento << c.complemento;
            EXPECT_EQ(detalhe->lblA->isVisible(), c.vA) << c.documento << c.complemento;
            EXPECT_EQ(detalhe->DBEdit30->isVisible(), c.v30) << c.documento << c.complemento;
            nota()->Cancel();
            return mrCancel;
        });
    }
    // The financial distribution of an existing note from the configured day on: the day before
    // and on its entry date shown, the day after hidden.
    const QDate entrada = hostScalar(QStringLiteral("SELECT DATA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 561")).toDateTime().date();
    const std::pair<int, bool> dias[] = {{-1, true}, {0, true}, {1, false}};
    for (const auto &[dia, visivel] : dias) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = :D"), {{"D", QDateTime(entrada.addDays(dia), QTime(0, 0))}});
        altera(561, [&, visivel = visivel, dia = dia](TForm *) {
            EXPECT_EQ(detalhe->GrCusto->isVisibleTo(detalhe->TabSheetCusto), visivel) << dia;
            nota()->Cancel();
            return mrCancel;
        });
    }
    // Company country 5860 reads "IVA".
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860"));
    ws->Q_ConfigNovra->Close();
    ws->Q_ConfigNovra->Open();
    altera(561, [&](TForm *) {
        EXPECT_EQ(detalhe->GrIcmsIpi->title(), QStringLiteral("IVA"));
        nota()->Cancel();
        return mrCancel;
    });
}

// The payables' buttons of a new note: free, unless the cost system applies to it (its titles
// wait for the distribution); an existing note of a fixed-asset category takes none.
TEST_F(Detalhe, ThePayablesButtonsFollowTheCostSystemAndTheCategory)
{
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO, "
                        "CREDITO_ICMS_ATIVO_PERMANENTE) VALUES (12, 'Ativo com crédito', 1, 0, 1)"));
    notaGravada(565, "A", 6500);
    notaGravada(566, "F", 6600);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 12 WHERE SEQUENCIAL_NOTA_ENTRADA = 565"));
    abre();
    auto botoes = [&](bool livres, const char *caso) {
        for (TSpeedButton *b : {detalhe->b_add_vencimento, detalhe->b_modifica_vencimento, detalhe->b_exclui_vencimento})
            EXPECT_EQ(b->isEnabled(), livres) << caso << " " << qPrintable(b->objectName());
        EXPECT_TRUE(detalhe->grd_Titulo_Pagar->isEnabled()) << caso;
    };
    const std::pair<QVariant, bool> configuracoes[] = {{QVariant(), true}, {QDateTime(QDate(2020, 1, 1), QTime(0, 0)), false}};
    for (const auto &c : configuracoes) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = :D"), {{"D", c.first}});
        modal->expect([&, livres = c.second](TForm *) {
            botoes(livres, livres ? "no cost system" : "cost system");
            nota()->Cancel();
            return mrCancel;
        });
        ws->B_NovoClick(ws->B_Novo);
    }
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = NULL"));
    altera(565, [&](TForm *) {
        botoes(false, "fixed asset");
        nota()->Cancel();
        return mrCancel;
    });
    // A closed note of an ordinary category: the screen locked with its titles.
    altera(566, [&](TForm *) {
        for (TSpeedButton *b : {detalhe->b_add_vencimento, detalhe->b_modifica_vencimento, detalhe->b_exclui_vencimento})
            EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
        EXPECT_FALSE(detalhe->grd_Titulo_Pagar->isEnabled());
        nota()->Cancel();
        return mrCancel;
    });
}

// The screen by the note's situation.
TEST_F(Detalhe, TheScreenFollowsTheSituation)
{
    struct Caso {
        int chave;
        const char *situacao;
        const char *legenda;
        bool fechar, protocolo, baixar;
    };
    const Caso casos[] = {
        {571, "A", "&Fechar Nota", true, false, false}, {572, "V", "&Fechar Nota", true, false, true},
        {573, "O", "&Fechar Nota", false, false, false}, {574, "F", "&Reabrir Nota", true, true, false},
        {575, "C", "&Reabrir Nota", false, false, false}, {576, "R", "&Reabrir Nota", false, false, false},
    };
    for (const Caso &c : casos)
        notaGravada(c.chave, c.situacao, c.chave);
    abre();
    for (const Caso &c : casos) {
        altera(c.chave, [&](TForm *) {
            EXPECT_EQ(detalhe->b_conferir_nota->Caption(), QString::fromLatin1(c.legenda)) << c.situacao;
            EXPECT_EQ(detalhe->b_conferir_nota->isEnabled(), c.fechar) << c.situacao;
            EXPECT_EQ(detalhe->btnProtocolo->isEnabled(), c.protocolo) << c.situacao;
            EXPECT_EQ(detalhe->b_baixar->isEnabled(), c.baixar) << c.situacao;
            EXPECT_TRUE(detalhe->btnEnviarAnalise->isEnabled()) << c.situacao;
            EXPECT_EQ(detalhe->B_Grava->isEnabled(), QLatin1String(c.situacao) != QLatin1String("O")) << c.situacao;
            nota()->Cancel();
            return mrCancel;
        });
    }
}

TEST_F(Detalhe, ImportedNotesPayablesAndTheCategoryLockWhatThePartsSay)
{
    notaGravada(581, "A", 8100);
    notaGravada(582, "F", 8200);
    notaGravada(583, "A", 8300);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA IN (581, 582)"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 583)"));
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET PERMITIR_DIGITACAO_MANUAL = '0' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    abre();
    altera(581, [&](TForm *) {
        EXPECT_TRUE(detalhe->DBEdtIPI->isEnabled());
        EXPECT_FALSE(detalhe->DBEdtIPI->isReadOnly());
        EXPECT_TRUE(detalhe->DBEdit_ChaveAcessoNFe->isReadOnly());
        nota()->Cancel();
        return mrCancel;
    });
    altera(582, [&](TForm *) {
        EXPECT_TRUE(!detalhe->DBEdtIPI->isEnabled() || detalhe->DBEdtIPI->isReadOnly());
        nota()->Cancel();
        return mrCancel;
    });
    // One payable and no item: number, issuer, currency, species, series and dates locked.
    altera(583, [&](TForm *) {
        for (QWidget *w : std::initializer_list<QWidget *>{detalhe->DBEdit4, detalhe->DBEdit1, detalhe->DBEdtCNPJPessoa, detalhe->DBEdit31,
                                                           detalhe->DBEdit2, detalhe->DBEdit3, detalhe->DBDateEdit1, detalhe->dbDataEmissao})
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        // A category without manual typing of related documents locks their tab.
        for (TDBEdit *e : detalhe->tsDocumentosRelacionados->findChildren<TDBEdit *>())
            EXPECT_TRUE(e->isReadOnly()) << qPrintable(e->objectName());
        nota()->Cancel();
        return mrCancel;
    });
}

// The header discount is typed only while no item carries one; the item editor's check counts
// the note's other items and the discount being typed.
TEST_F(Detalhe, TheHeaderDiscountIsFreeOnlyWhileNoItemCarriesOne)
{
    notaGravada(591, "A", 9100);
    notaGravada(592, "A", 9200);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_DESCONTO_ITEM) VALUES (1, 592, 5)"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_DESCONTO_ITEM) VALUES (2, 592, 2.5)"));
    abre();
    ASSERT_NE(F_Nota_Entrada_Detalhe_Item_Novo, nullptr);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_Novo->Caption(), QStringLiteral("Detalhes Item Entrada"));
    altera(591, [&](TForm *) {
        EXPECT_TRUE(detalhe->DBEdtDescontos->isEnabled());
        nota()->Cancel();
        return mrCancel;
    });
    altera(592, [&](TForm *) {
        TF_Nota_Entrada_Detalhe_Item_Novo *item = F_Nota_Entrada_Detalhe_Item_Novo;
        EXPECT_FALSE(detalhe->DBEdtDescontos->isEnabled());  // the show's check: 7.50 on the items
        struct Caso {
            double desconto, item, total;
            bool livre;
        };
        // Item 1 being typed: the other carries 2.50; both cleared, the header is free.
        const Caso casos[] = {{0, 0, 7.5, false}, {0, 1, 2.5, false}, {3, 1, 5.5, false}, {-2.5, 1, 0, true}};
        for (const Caso &c : casos) {
            EXPECT_EQ(item->configurarCampoDesconto(QStringLiteral("S"), c.desconto, c.item), c.livre) << c.desconto << " " << c.item;
            EXPECT_EQ(detalhe->DBEdtDescontos->isEnabled(), c.livre);
            EXPECT_DOUBLE_EQ(f("DESCONTOS")->AsFloat(), c.total);
        }
        // "N" leaves the note's discount alone.
        f("DESCONTOS")->SetAsFloat(1);
        item->configurarCampoDesconto(QStringLiteral("N"), 0, 0);
        EXPECT_DOUBLE_EQ(f("DESCONTOS")->AsFloat(), 1.0);
        nota()->Cancel();
        return mrCancel;
    });
}

// The document model's exit, the series by the model's format and the energy fields.
TEST_F(Detalhe, TheModelDecidesTransportKeyAndEnergyAndTheSeriesTakesItsFormat)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (4, '06', 'Energia', 0)"));
    host(QStringLiteral("UPDATE NOVRA_FIS.MODELO_DOCUMENTO_EFD SET FORMATO_SERIE = '000' WHERE CODIGO = '55'"));
    host(QStringLiteral("INSERT INTO NOVRA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO) VALUES (1, 3, 4)"));
    notaGravada(601, "A", 6010);
    notaGravada(602, "A", 6020);
    notaGravada(603, "A", 6030);
    notaGravada(604, "A", 6040);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 3, TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 601"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2, TIPO_FRETE = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 602"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 1, CODIGO_TIPO_LIGACAO = 5, CODIGO_GRUPO_TENSAO = 6 "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA = 603"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 4 WHERE SEQUENCIAL_NOTA_ENTRADA = 604"));
    abre();
    auto modelo = [&](const char *codigo) {
        f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QString::fromLatin1(codigo));
        return clica([&] { detalhe->DBEdtModeloDocumentoExit(detalhe->DBEdtModeloDocumento); });
    };
    // "57" to "55": transport hidden, its freight cleared; the key open for an electronic model.
    altera(601, [&](TForm *) {
        detalhe->tbsTransporte->SetTabVisible(true);
        EXPECT_EQ(modelo("55"), QString());
        EXPECT_FALSE(detalhe->tbsTransporte->TabVisible());
        EXPECT_TRUE(f("TIPO_FRETE")->IsNull());
        EXPECT_EQ(f("ID_MODELO_DOCUMENTO_EFD")->AsInteger(), 1);
        EXPECT_TRUE(detalhe->DBEdit_ChaveAcessoNFe->isEnabled());
        // Back to "57": shown again.
        EXPECT_EQ(modelo("57"), QString());
        EXPECT_TRUE(detalhe->tbsTransporte->TabVisible());
        // An unknown model: its box, the description and id cleared.
        EXPECT_EQ(modelo("99"), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Modelo do Documento inválido ou não cadastrado!"));
        EXPECT_TRUE(f("ID_MODELO_DOCUMENTO_EFD")->IsNull());
        nota()->Cancel();
        return mrCancel;
    });
    // "01" to "55" clears nothing; the series under "000".
    altera(602, [&](TForm *) {
        EXPECT_EQ(modelo("55"), QString());
        EXPECT_EQ(f("TIPO_FRETE")->AsString(), QStringLiteral("C"));
        detalhe->Q_EspecieSerie->Close();
        detalhe->Q_EspecieSerie->ParamByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("55"));
        detalhe->Q_EspecieSerie->Open();
        f("SERIE")->SetAsString(QStringLiteral("1"));
        EXPECT_EQ(clica([&] { detalhe->DBEdit3Exit(detalhe->DBEdit3); }), QString());
        EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("001"));
        // Not a number: the server refuses it and the series stays as typed.
        f("SERIE")->SetAsString(QStringLiteral("A"));
        EXPECT_NE(clica([&] { detalhe->DBEdit3Exit(detalhe->DBEdit3); }), QString());
        EXPECT_EQ(f("SERIE")->AsString(), QStringLiteral("A"));
        // A note the firm prints itself never takes a typed key.
        f("IMPRIME_NOTA")->SetAsFloat(1);
        detalhe->ExibeChaveAcesso();
        EXPECT_FALSE(detalhe->DBEdit_ChaveAcessoNFe->isEnabled());
        nota()->Cancel();
        return mrCancel;
    });
    // Energy: "55" clears the codes; "06" without codes takes the company's.
    altera(603, [&](TForm *) {
        EXPECT_EQ(f("CODIGO_TIPO_LIGACAO")->AsInteger(), 0);
        EXPECT_EQ(f("CODIGO_GRUPO_TENSAO")->AsInteger(), 0);
        EXPECT_FALSE(detalhe->tbsEnergia->TabVisible());
        nota()->Cancel();
        return mrCancel;
    });
    altera(604, [&](TForm *) {
        EXPECT_TRUE(detalhe->tbsEnergia->TabVisible());
        EXPECT_EQ(f("CODIGO_TIPO_LIGACAO")->AsInteger(), 3);
        EXPECT_EQ(f("CODIGO_GRUPO_TENSAO")->AsInteger(), 4);
        // The lists of the EFD's connection types and voltage groups, by code.
        EXPECT_EQ(detalhe->cmbTipoLigacao->count(), 3);
        EXPECT_EQ(detalhe->cmbTipoLigacao->currentText(), QStringLiteral("Trifásico"));
        EXPECT_EQ(detalhe->cmbGrupoTensao->count(), 14);
        EXPECT_EQ(detalhe->cmbGrupoTensao->currentText(), QStringLiteral("A3a - Alta Tensão (30kV a 44kV)"));
        // Codes already chosen stay.
        f("CODIGO_TIPO_LIGACAO")->SetAsFloat(7);
        detalhe->ConfiguraNotaEnergia();
        EXPECT_EQ(f("CODIGO_TIPO_LIGACAO")->AsInteger(), 7);
        nota()->Cancel();
        return mrCancel;
    });
}

// The dates of a note printed here stay while an occurrence bulletin is tied to it; the entry
// date shows the returns' financial rule from the configured first day on.
TEST_F(Detalhe, TheDatesFollowTheBulletinAndTheReturnsFinancialRule)
{
    host(QStringLiteral("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'Cartão', 'CT')"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (7001, 1, 3)"));
    // Bulletin 70 of order 7001 (billed by outgoing invoice 7002) is tied to note 611.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA) VALUES (7002, 7001, 55)"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, OPERACAO, "
                        "SEQUENCIAL_NOTA_ENTRADA) VALUES (70, 1, 7001, 'I', 611)"));
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_NOVA_DEV_FINANCEIRA = TRUNC(SYSDATE)"));
    notaGravada(611, "A", 6110);
    notaGravada(612, "A", 6120);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 5 WHERE SEQUENCIAL_NOTA_ENTRADA = 611"));
    // Note 611's category prints its notes (the note's IMPRIME_NOTA follows the category's
    // IMPRIME_NOTA_DEVOLUCAO once the show lays it out) and asks for bulletins.
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPRIME_NOTA_DEVOLUCAO = 1, SOLICITAR_BOLETIM_OCORRENCIA = 1 "
                        "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5"));
    abre();
    detalhe->SetsolicitarBoletimOcorrencia(1);
    struct Caso {
        int nota;
        bool presa;
    };
    for (const Caso c : {Caso{611, true}, Caso{612, false}}) {
        altera(c.nota, [&](TForm *) {
            const size_t antes = dialogs->shown.size();
            detalhe->DBDateEdit1Enter(detalhe->DBDateEdit1);
            detalhe->dbDataEmissaoEnter(detalhe->dbDataEmissao);
            EXPECT_EQ(dialogs->shown.size(), antes + (c.presa ? 2 : 0)) << c.nota;
            if (c.presa)
                EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível alterar a \"Data de Emissão\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "));
            EXPECT_EQ(detalhe->DBDateEdit1->isReadOnly(), c.presa) << c.nota;
            EXPECT_EQ(detalhe->dbDataEmissao->isReadOnly(), c.presa) << c.nota;
            // Yesterday's entry is before the rule's first day; today is on it.
            detalhe->DBDateEdit1Exit(detalhe->DBDateEdit1);
            EXPECT_FALSE(detalhe->GrRegraFinanceira->isVisibleTo(detalhe->GrBoletim));
            f("DATA_ENTRADA")->SetValue(DataHoraServidor());
            detalhe->DBDateEdit1Exit(detalhe->DBDateEdit1);
            EXPECT_TRUE(detalhe->GrRegraFinanceira->isVisibleTo(detalhe->GrBoletim));
            // Its choice is closed when the bulletin's order was charged by card.
            detalhe->ativaDesativaTela(true);
            EXPECT_EQ(detalhe->GrRegraFinanceira->isEnabled(), !c.presa) << c.nota;
            nota()->Cancel();
            return mrCancel;
        });
    }
}

// ---- the issuer and the header's lookups ----------------------------------------------------------

class Cabecalho : public Detalhe {
public:
    void SetUp() override
    {
        Detalhe::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.ENTIDADE SET CODIGO_PAIS = 55, TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 100",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_PAIS, TIPO_ENTIDADE) VALUES (102, 'Exterior Inc', 1, 598, 'E')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_PAIS) VALUES (103, 'Grupo Carnes', 1, 55)",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (13, 'Exterior Inc', 102, '00.000.000/0000-00', 'EX')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (20, 'Carnes Matriz', 103, '55.666.777/0001-99', 'MT')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (21, 'Carnes Filial', 103, '55.666.777/0001-99', 'GO')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC, UF) VALUES (22, 'Carnes Depósito', 103, '55.666.777/0001-99', 'MS')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (31, 'Cliente Inativo', '77.888.999/0001-10', 'PR', 101)",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Cuiabá', 'MT')",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('78000-000', 'Rodovia', 1)",
                 "INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP, INSCRICAO_PRODUTOR, ENDERECO) "
                 "VALUES (40, 'Fazenda Boa Vista', 100, '78000-000', '13.123', 'Estrada 1')",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE) VALUES (1, 'Solicitante Ativo', 5, 100)",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE) VALUES (2, 'Solicitante Inativo', 6, 101)",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'DOLAR')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) VALUES (0, '###.###')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) VALUES (1, '###.###')",
             })
            host(QString::fromUtf8(sql));
    }
    // Leaving an issuer edit as the clerk does: entering it first, the value typed, then leaving.
    QString sai(TDBEdit *edit, const char *coluna, const QVariant &valor)
    {
        detalhe->DBEdit1Enter(edit);
        if (valor.isNull())
            f(coluna)->Clear();
        else
            f(coluna)->SetValue(valor);
        return clica([&] { detalhe->DBEdit1Exit(edit); });
    }
    // The codes the open search lists in a column.
    static QStringList coluna(TQuery *q, int c)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->Fields(c - 1)->AsString();
        return out;
    }
};

TEST_F(Cabecalho, TheSupplierComesByCodeOrCnpjAndASharedCnpjIsChosen)
{
    const QString partilhado = QStringLiteral("55.666.777/0001-99");
    notaGravada(701, "A", 7010);
    abre();
    altera(701, [&](TForm *) {
        TDBEdit *codigo = detalhe->DBEdit1, *cnpj = detalhe->DBEdtCNPJPessoa;
        // A CNPJ typed over a supplier already chosen changes nothing.
        EXPECT_EQ(sai(cnpj, "CGC_FORNECEDOR", partilhado), QString());
        EXPECT_EQ(f("CODIGO_FORNECEDOR")->AsInteger(), 10);
        EXPECT_EQ(modal->pending(), 0);
        // Clearing the code clears the CNPJ and the whole issuer.
        EXPECT_EQ(sai(codigo, "CODIGO_FORNECEDOR", QVariant()), QString());
        for (const char *c : {"CODIGO_FORNECEDOR", "CGC_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"})
            EXPECT_TRUE(f(c)->IsNull()) << c;
        // Then the shared CNPJ opens the choice among its three suppliers.
        QStringList listados;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            listados = coluna(q, 1);
            EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 21));
            return mrOk;
        });
        EXPECT_EQ(sai(cnpj, "CGC_FORNECEDOR", partilhado), QString());
        EXPECT_EQ(listados, (QStringList{"20", "21", "22"}));
        EXPECT_EQ(f("CODIGO_FORNECEDOR")->AsInteger(), 21);
        EXPECT_EQ(f("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Carnes Filial"));
        EXPECT_EQ(f("UF_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("GO"));
        EXPECT_EQ(f("CGC_FORNECEDOR")->AsString(), partilhado);
        // Cancelling the choice keeps the CNPJ and no supplier.
        EXPECT_EQ(sai(codigo, "CODIGO_FORNECEDOR", QVariant()), QString());
        modal->expectClose(mrCancel);
        EXPECT_EQ(sai(cnpj, "CGC_FORNECEDOR", partilhado), QString());
        EXPECT_TRUE(f("CODIGO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(f("RAZAO_SOCIAL_FORNECEDOR")->IsNull());
        EXPECT_EQ(f("CGC_FORNECEDOR")->AsString(), partilhado);
        // By code; then an empty CNPJ left clears the issuer again.
        EXPECT_EQ(sai(codigo, "CODIGO_FORNECEDOR", 10), QString());
        EXPECT_EQ(f("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Fornecedor Sul"));
        EXPECT_EQ(f("CGC_FORNECEDOR")->AsString(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(sai(cnpj, "CGC_FORNECEDOR", QVariant()), QString());
        EXPECT_TRUE(f("CODIGO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(f("RAZAO_SOCIAL_FORNECEDOR")->IsNull());
        // An inactive supplier: its box, and the note left without supplier.
        EXPECT_EQ(sai(codigo, "CODIGO_FORNECEDOR", 11), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        EXPECT_TRUE(f("CODIGO_FORNECEDOR")->IsNull());
        nota()->Cancel();
        return mrCancel;
    });
}

// The supplier's entity decides the plate mask and the note number's mask, and its rural
// properties whether the property panel shows.
TEST_F(Cabecalho, TheSuppliersEntityDecidesMasksAndTheRuralProperty)
{
    notaGravada(702, "A", 7020);
    abre();
    altera(702, [&](TForm *) {
        struct Caso {
            int fornecedor;
            const char *placa, *numero;
            bool propriedade;
        };
        // 20: Brazilian without a farm; 13: a foreign entity ("E"); 10: Brazilian with a farm (the
        // note's own supplier, looked up again once another was chosen).
        const Caso casos[] = {{20, "LLL 0A00", "###.###", false}, {13, "", "", false}, {10, "LLL 0A00", "###.###", true}};
        for (const Caso &c : casos) {
            EXPECT_EQ(sai(detalhe->DBEdit1, "CODIGO_FORNECEDOR", c.fornecedor), QString()) << c.fornecedor;
            EXPECT_EQ(f("PLACA_VEICULO")->EditMask, QString::fromLatin1(c.placa)) << c.fornecedor;
            EXPECT_EQ(f("NOTA_ENTRADA")->EditMask, QString::fromLatin1(c.numero)) << c.fornecedor;
            EXPECT_EQ(f("NOTA_ENTRADA")->DisplayFormat, QString::fromLatin1(c.numero)) << c.fornecedor;
            EXPECT_EQ(detalhe->pnPropriedadeRural->isVisibleTo(detalhe), c.propriedade) << c.fornecedor;
            EXPECT_EQ(detalhe->b_propriedade->isEnabled(), c.propriedade) << c.fornecedor;
            if (c.propriedade) {
                // The property chosen in its search: its name, and the state of its city.
                QStringList listados;
                modal->expect([&](TForm *) {
                    listados = coluna(F_PesquisaGlobal5->Query, 3);
                    return mrOk;
                });
                detalhe->b_propriedadeClick(detalhe->b_propriedade);
                EXPECT_EQ(listados, QStringList{QStringLiteral("Fazenda Boa Vista")});
                EXPECT_EQ(f("ID_PROPRIEDADE_RURAL")->AsInteger(), 40);
                EXPECT_EQ(f("DESC_PROPRIEDADE_RURAL")->AsString(), QStringLiteral("Fazenda Boa Vista"));
                EXPECT_EQ(f("UF_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("MT"));
            } else {
                EXPECT_TRUE(f("ID_PROPRIEDADE_RURAL")->IsNull()) << c.fornecedor;
            }
        }
        nota()->Cancel();
        return mrCancel;
    });
}

TEST_F(Cabecalho, AReturnNoteLooksUpItsClientAndRefusesAnInactiveOne)
{
    notaGravada(703, "A", 7030);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 7, CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 30 "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA = 703"));
    abre();
    altera(703, [&](TForm *) {
        EXPECT_EQ(detalhe->DBEdit1->DataLink.FieldName(), QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_EQ(detalhe->Label1->Caption(), QStringLiteral("Cliente"));
        // The client by CNPJ clears what a supplier left.
        f("CODIGO_FORNECEDOR")->SetAsInteger(10);
        f("CODIGO_CLIENTE")->Clear();
        EXPECT_EQ(sai(detalhe->DBEdtCNPJPessoa, "CGC_CLIENTE", QStringLiteral("44.555.666/0001-07")), QString());
        EXPECT_EQ(f("CODIGO_CLIENTE")->AsInteger(), 30);
        EXPECT_EQ(f("RAZAO_SOCIAL_CLIENTE")->AsString(), QStringLiteral("Cliente Norte"));
        EXPECT_EQ(f("NOME_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("Cliente Norte"));
        EXPECT_TRUE(f("CODIGO_FORNECEDOR")->IsNull());
        // A code without a client clears the client's columns.
        EXPECT_EQ(sai(detalhe->DBEdit1, "CODIGO_CLIENTE", 99), QString());
        EXPECT_TRUE(f("CODIGO_CLIENTE")->IsNull());
        EXPECT_TRUE(f("CGC_CLIENTE")->IsNull());
        // An inactive client: its box, the code typed stays.
        EXPECT_EQ(sai(detalhe->DBEdit1, "CODIGO_CLIENTE", 31), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        EXPECT_EQ(f("CODIGO_CLIENTE")->AsInteger(), 31);
        nota()->Cancel();
        return mrCancel;
    });
}

TEST_F(Cabecalho, CompanyCurrencyAndRequesterAreCheckedAsTyped)
{
    host(QStringLiteral("DELETE FROM NOVRA.USUARIO_EMPRESA"));
    host(QStringLiteral("INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL"));
    notaGravada(704, "A", 7040);
    notaGravada(705, "A", 7050, 1, "35261211222333000181550010000070501123456780");
    abre();
    altera(704, [&](TForm *) {
        // Company 2 exists but is not the user's; 99 does not exist.
        for (int empresa : {2, 99}) {
            f("CODIGO_EMPRESA")->SetAsInteger(empresa);
            EXPECT_EQ(clica([&] { detalhe->DBEdit5Exit(detalhe->DBEdit5); }), QStringLiteral("Abort")) << empresa;
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Empresa não permitida ou não cadastrada!")) << empresa;
            EXPECT_TRUE(f("CODIGO_EMPRESA")->IsNull()) << empresa;
        }
        // F3 in the company edit presses its search: the user's companies only.
        QStringList empresas;
        modal->expect([&](TForm *) {
            empresas = coluna(F_PesquisaGlobal->Query, 1);
            EXPECT_TRUE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Código Empresa"), 1));
            return mrOk;
        });
        int key = VK_F3;
        controlEvents(detalhe->DBEdit5)->OnKeyDown(detalhe->DBEdit5, key, Qt::NoModifier);
        EXPECT_EQ(empresas, QStringList{QStringLiteral("1")});
        EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), 1);
        EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA")->AsString(), QStringLiteral("Frigorífico Um"));
        EXPECT_EQ(fechamento->verificacoesChave, 0);  // no key to check again
        // The currency's description, empty for a code without a row.
        f("CODIGO_INDICE")->SetAsInteger(1);
        detalhe->DBEdit31Exit(detalhe->DBEdit31);
        EXPECT_EQ(f("DESCRICAO_INDICE")->AsString(), QStringLiteral("DOLAR"));
        f("CODIGO_INDICE")->SetAsInteger(9);
        detalhe->DBEdit31Exit(detalhe->DBEdit31);
        EXPECT_TRUE(f("DESCRICAO_INDICE")->IsNull());
        // The requester: the active one's name; the inactive one refused.
        f("CODIGO_FUNCIONARIO")->SetAsInteger(5);
        EXPECT_EQ(clica([&] { detalhe->DBEdit11Exit(detalhe->DBEdtSolicitante); }), QString());
        EXPECT_EQ(f("NOME")->AsString(), QStringLiteral("Solicitante Ativo"));
        f("CODIGO_FUNCIONARIO")->SetAsInteger(6);
        EXPECT_EQ(clica([&] { detalhe->DBEdit11Exit(detalhe->DBEdtSolicitante); }), QStringLiteral("Abort"));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        nota()->Cancel();
        return mrCancel;
    });
    // A note with a key has it checked again for its new company.
    altera(705, [&](TForm *) {
        f("CODIGO_EMPRESA")->SetAsInteger(1);
        EXPECT_EQ(clica([&] { detalhe->DBEdit5Exit(detalhe->DBEdit5); }), QString());
        EXPECT_EQ(fechamento->verificacoesChave, 1);
        EXPECT_EQ(detalhe->ErroChaveAcessoSefaz, QStringLiteral("N"));
        nota()->Cancel();
        return mrCancel;
    });
}

// The searches write what was chosen and run the field's exit: the issuer, the origin note of a
// complement (its issuer loaded with it) and the document model.
TEST_F(Cabecalho, TheSearchesWriteTheChoiceAndRunTheExit)
{
    notaGravada(706, "A", 7060);
    notaGravada(707, "F", 7070);
    notaGravada(708, "F", 7080);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SERIE = '2' WHERE SEQUENCIAL_NOTA_ENTRADA = 707"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 708"));
    abre();
    altera(706, [&](TForm *) {
        // The origin note among the supplier's own notes of the company.
        QStringList chaves;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            chaves = coluna(q, 5);
            EXPECT_TRUE(q->Locate(QStringLiteral("Chave NF"), 707));
            return mrOk;
        });
        detalhe->b_NF_OrigemClick(detalhe->b_nf_origem);
        chaves.sort();
        EXPECT_EQ(chaves, (QStringList{"706", "707"}));
        EXPECT_EQ(f("NOTA_COMPLEMENTO")->AsInteger(), 7070);
        EXPECT_EQ(f("SERIE_COMPLEMENTO")->AsString(), QStringLiteral("2"));
        EXPECT_EQ(f("CODIGO_FORNECEDOR")->AsInteger(), 10);
        // Choosing again the supplier who issued the origin note keeps it, without a word.
        size_t avisos = dialogs->shown.size();
        modal->expect([&](TForm *) {
            EXPECT_TRUE(F_PesquisaGlobal5->Query->Locate(QStringLiteral("Código"), 10));
            return mrOk;
        });
        detalhe->b_fornecedorClick(detalhe->b_fornecedor);
        EXPECT_EQ(dialogs->shown.size(), avisos);
        EXPECT_EQ(f("NOTA_COMPLEMENTO")->AsInteger(), 7070);
        EXPECT_EQ(f("SERIE_COMPLEMENTO")->AsString(), QStringLiteral("2"));
        // The issuer search, ordered by name: the chosen supplier is loaded; the origin note was
        // issued by another supplier, so it is told and cleared.
        avisos = dialogs->shown.size();
        QStringList nomes;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            nomes = coluna(q, 1);
            EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 22));
            return mrOk;
        });
        detalhe->b_fornecedorClick(detalhe->b_fornecedor);
        EXPECT_FALSE(nomes.isEmpty());
        QStringList ordenados = nomes;
        ordenados.sort();
        EXPECT_EQ(nomes, ordenados);
        EXPECT_EQ(f("CODIGO_FORNECEDOR")->AsInteger(), 22);
        EXPECT_EQ(f("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("Carnes Depósito"));
        EXPECT_EQ(detalhe->codigo_fornecedor_pesquisa_lupa, 22.0);
        EXPECT_EQ(dialogs->shown.size(), avisos + 1);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("A Nota Fiscal de origem informada não pertence a esse fornecedor!"));
        EXPECT_TRUE(f("NOTA_COMPLEMENTO")->IsNull());
        EXPECT_TRUE(f("SERIE_COMPLEMENTO")->IsNull());
        // The model's search runs its exit.
        modal->expect([&](TForm *) {
            EXPECT_TRUE(F_PesquisaGlobal->Query->Locate(QStringLiteral("Código"), QStringLiteral("55")));
            return mrOk;
        });
        detalhe->B_ModeloDocumentoClick(detalhe->B_ModeloDocumento);
        EXPECT_EQ(f("CODIGO_MODELO_DOCUMENTO")->AsString(), QStringLiteral("55"));
        EXPECT_EQ(f("ID_MODELO_DOCUMENTO_EFD")->AsInteger(), 1);
        nota()->Cancel();
        return mrCancel;
    });
}

}  // namespace

namespace {

// ---- the lower pages' entries ----------------------------------------------------------------------

class Abas : public Detalhe {
public:
    void SetUp() override
    {
        Detalhe::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET GERAR_ITEM_ENTRADA = 1",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (901, 9001, 'Sal grosso', 'KG')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (902, 9002, 'Embalagem', 'UN')",
                 "INSERT INTO NOVRA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2026, 1, 1)",
                 // Pending 6 of 10 at 2.50; 3 at 1.333; one not approved; one received in full.
                 "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, "
                 "VALOR_UNITARIO, APROVADO) VALUES (1, 2026, 1, 9001, 10, 4, 2.5, 1)",
                 "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, "
                 "APROVADO) VALUES (2, 2026, 1, 9002, 3, 1.333, 1)",
                 "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, "
                 "APROVADO) VALUES (3, 2026, 1, 9002, 5, 1, 0)",
                 "INSERT INTO NOVRA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, "
                 "VALOR_UNITARIO, APROVADO) VALUES (4, 2026, 1, 9001, 2, 2, 7, 1)",
             })
            host(QString::fromUtf8(sql));
    }
    // A stored note the record's rules let save again (its model set).
    void guardada(int chave, const char *situacao)
    {
        notaGravada(chave, situacao, chave * 10);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = :K"), {{"K", chave}});
    }
    void entrega(int nota)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (:N, 2026, 1)"),
             {{"N", nota}});
    }
    int linhas(const char *tabela, int nota, const char *condicao = "1 = 1")
    {
        return hostScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND %2").arg(QString::fromLatin1(tabela), QString::fromLatin1(condicao)),
                          {{"N", nota}})
            .toInt();
    }
    // The next key a sequence hands out taken by another row: the generator's second insert
    // fails after its first succeeded.
    void ocupaSegundaChave(const char *sequencia, const char *insercao)
    {
        const int proxima = hostScalar(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QString::fromLatin1(sequencia))).toInt();
        host(QString::fromLatin1(insercao), {{"K", proxima + 2}});
    }
    void entra(TTabSheet *aba)
    {
        detalhe->PageControl1->SetActivePage(detalhe->TabSheetFrete);
        detalhe->PageControl1->SetActivePage(aba);
    }
};

TEST_F(Abas, EnteringTheItemsSavesTheHeaderAndGeneratesTheOrdersItemsOnce)
{
    guardada(801, "A");
    guardada(802, "A");
    guardada(803, "A");
    entrega(801);
    entrega(802);
    entrega(803);
    host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, ORIGEM) "
                        "VALUES (9001, 803, 1, 'M')"));
    abre();
    altera(801, [&](TForm *) {
        f("OBSERVACOES")->SetAsString(QStringLiteral("antes dos itens"));
        for (int vez = 0; vez < 2; ++vez)
            entra(detalhe->TabSheetItens);
        EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801")).toString(),
              QStringLiteral("antes dos itens"));
    // The two pending items, once: 6 x 2.50 and 3 x 1.333 (rounded to the cent).
    ASSERT_EQ(linhas("NOVRA_MAT.ITEM_ENTRADA", 801), 2);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801")).toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801 AND CODIGO_MATERIAL = 9001")).toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(hostScalar(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801 AND CODIGO_MATERIAL = 9002")).toDouble(), 4.0);

    // A failure inside the block leaves none of its rows.
    ocupaSegundaChave("NOVRA_MAT.SQ_ITEM_ENTRADA", "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, 1)");
    altera(802, [&](TForm *) {
        modal->expectClose(mrOk);
        entra(detalhe->TabSheetItens);
        EXPECT_EQ(modal->shown.last(), QStringLiteral("TF_Erro"));  // the server's refusal reached the error box
        EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(linhas("NOVRA_MAT.ITEM_ENTRADA", 802), 0);

    // Without the items tab the items follow the tax lines, also once.
    altera(803, [&](TForm *) {
        detalhe->TabSheetItens->SetTabVisible(false);
        for (int vez = 0; vez < 2; ++vez)
            entra(detalhe->TabSheetImpostos);
        detalhe->TabSheetItens->SetTabVisible(true);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(linhas("NOVRA_MAT.ITEM_ENTRADA", 803), 2);
}

TEST_F(Abas, EnteringTheTaxesGeneratesTheLinesOfTheItemsByNature)
{
    guardada(811, "A");
    guardada(812, "A");
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, BASE_CALCULO_ICMS, "
             "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_CALCULO_IPI, ALIQUOTA_IPI_NFE, VALOR_IPI_NFE) VALUES (5001, 811, 1102, 100, 100, 12, 12, 100, 5, 5)",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, BASE_CALCULO_ICMS, "
             "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE) VALUES (5002, 811, 1102, 50, 50, 12, 6)",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL) "
             "VALUES (5003, 811, 1403, 30)",
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, BASE_CALCULO_ICMS, "
             "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE) VALUES (5004, 812, 1102, 10, 10, 7, 0.7, 10, 1.65, 0.17)",
         })
        host(QString::fromUtf8(sql));
    abre();
    altera(811, [&](TForm *) {
        entra(detalhe->TabSheetImpostos);
        EXPECT_EQ(detalhe->Edit1->text(), QStringLiteral("1102"));
        nota()->Cancel();
        return mrCancel;
    });
    struct Linha {
        int tipo, tributacao, natureza;
        double base, aliquota, imposto;
    };
    // ICMS of 1102: 150 at 12% = 18; the untaxed item's 30 as "Outras" of 1403; IPI of 1102.
    const Linha esperadas[] = {{1, 1, 1102, 150, 12, 18}, {1, 3, 1403, 30, 0, 0}, {2, 1, 1102, 100, 5, 5}};
    auto confere = [&] {
        auto q = NovaConsulta(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                                             "IMPOSTO_CREDITADO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 811 AND ORIGEM = 'A' "
                                             "ORDER BY CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO"));
        q->Open();
        int i = 0;
        for (; !q->Eof(); q->Next(), ++i) {
            ASSERT_LT(i, 3);
            const Linha &e = esperadas[i];
            EXPECT_EQ(q->Fields(0)->AsInteger(), e.tipo) << i;
            EXPECT_EQ(q->Fields(1)->AsInteger(), e.tributacao) << i;
            EXPECT_EQ(q->Fields(2)->AsInteger(), e.natureza) << i;
            EXPECT_DOUBLE_EQ(q->Fields(3)->AsFloat(), e.base) << i;
            EXPECT_DOUBLE_EQ(q->Fields(4)->AsFloat(), e.aliquota) << i;
            EXPECT_DOUBLE_EQ(q->Fields(5)->AsFloat(), e.imposto) << i;
        }
        EXPECT_EQ(i, 3);
    };
    confere();
    // Run again over a typed line: the generated lines replaced, the typed one kept.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, ORIGEM) "
                        "VALUES (9100, 811, 1, 'M')"));
    altera(811, [&](TForm *) {
        EXPECT_EQ(clica([&] { detalhe->executaGeracao(QStringLiteral("novra_mat.pkg_tributacao_entrada.gera_tributacao_item")); }), QString());
        nota()->Cancel();
        return mrCancel;
    });
    confere();
    EXPECT_EQ(linhas("NOVRA_MAT.TRIBUTACAO_ENTRADA", 811, "ORIGEM = 'M'"), 1);
    // A failure in the block: none of the note's lines (ICMS and PIS would be two).
    ocupaSegundaChave("NOVRA_MAT.SQ_TRIBUTACAO_ENTRADA",
                      "INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, ORIGEM) VALUES (:K, 1, 'M')");
    altera(812, [&](TForm *) {
        modal->expectClose(mrOk);
        entra(detalhe->TabSheetImpostos);
        EXPECT_EQ(modal->shown.last(), QStringLiteral("TF_Erro"));
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(linhas("NOVRA_MAT.TRIBUTACAO_ENTRADA", 812), 0);
}

TEST_F(Abas, EnteringTheFinancialTabSavesAnOpenNoteAndSpreadsTheFreightCost)
{
    host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 30"));
    for (int k : {821, 822, 823, 825})
        guardada(k, "A");
    guardada(824, "F");
    for (const char *sql : {
             "UPDATE NOVRA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100 WHERE SEQUENCIAL_NOTA_ENTRADA IN (821, 825)",
             "INSERT INTO NOVRA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 821, 822)",
             "INSERT INTO NOVRA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 821, 823)",
             "INSERT INTO NOVRA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, SEQUENCIAL_NOTA_ENTRADA) VALUES (3, 825, 822)",
             // (500, 10): 300 + 100; (502, none): 200 + 100 of the covered notes.
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) "
             "VALUES (9001, 822, 500, 10, 300, 'M')",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) "
             "VALUES (9002, 823, 500, 10, 100, 'M')",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, ORIGEM) "
             "VALUES (9003, 822, 502, 200, 'M')",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, ORIGEM) "
             "VALUES (9004, 823, 502, 100, 'M')",
         })
        host(QString::fromUtf8(sql));
    abre();
    auto valor = [&](int nota, int empenho) {
        return hostScalar(QStringLiteral("SELECT SUM(VALOR) FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_EMPENHO = :E "
                                         "AND ORIGEM = 'A'"),
                          {{"N", nota}, {"E", empenho}})
            .toDouble();
    };
    altera(821, [&](TForm *) {
        f("OBSERVACOES")->SetAsString(QStringLiteral("frete"));
        entra(detalhe->TabSheetCusto);
        EXPECT_TRUE(detalhe->GrCusto->isVisibleTo(detalhe->TabSheetCusto));
        EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 821")).toString(), QStringLiteral("frete"));
    // 100 spread 400 : 300.
    EXPECT_DOUBLE_EQ(valor(821, 500), 57.14);
    EXPECT_DOUBLE_EQ(valor(821, 502), 42.86);
    // A typed line of 30: what it leaves is spread again, never added to what was there.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, ORIGEM) "
                        "VALUES (9005, 821, 600, 30, 'M')"));
    altera(821, [&](TForm *) {
        entra(detalhe->TabSheetCusto);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_DOUBLE_EQ(valor(821, 500), 40.0);
    EXPECT_DOUBLE_EQ(valor(821, 502), 30.0);
    EXPECT_EQ(linhas("NOVRA_MAT.NOTA_ENTRADA_CUSTO", 821), 3);
    // A closed note is not saved on entering.
    altera(824, [&](TForm *) {
        f("OBSERVACOES")->SetAsString(QStringLiteral("fechada"));
        entra(detalhe->TabSheetCusto);
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 824")).isNull());
    // A failure in the block: none of its lines.
    ocupaSegundaChave("NOVRA_MAT.SQ_NOTA_ENTRADA_CUSTO",
                      "INSERT INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR, ORIGEM) VALUES (:K, 1, 0, 'M')");
    altera(825, [&](TForm *) {
        modal->expectClose(mrOk);
        entra(detalhe->TabSheetCusto);
        EXPECT_EQ(modal->shown.last(), QStringLiteral("TF_Erro"));
        nota()->Cancel();
        return mrCancel;
    });
    EXPECT_EQ(linhas("NOVRA_MAT.NOTA_ENTRADA_CUSTO", 825), 0);
}

}  // namespace
