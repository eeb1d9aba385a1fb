// The incoming-invoice detail form opened from the workspace as a clerk opens it: new and
// existing notes, "&Grava", "&Novo" and the close with its questions, the number-change audit,
// the layout by configuration and the screen state by situation. The same cases run on the
// embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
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
    int fechamentos = 0;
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
        // Codes already chosen stay.
        f("CODIGO_TIPO_LIGACAO")->SetAsFloat(7);
        detalhe->ConfiguraNotaEnergia();
        EXPECT_EQ(f("CODIGO_TIPO_LIGACAO")->AsInteger(), 7);
        nota()->Cancel();
        return mrCancel;
    });
}

}  // namespace
