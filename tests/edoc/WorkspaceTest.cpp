// The workspace's entry points, opening check, log pane, selection and small checks.
#include "EdocFixture.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDocObservacao.h"
#include "oracle/Session.h"

namespace {

// Drives the TF_eDoc window against database rows and a simulated document service. A test first
// writes its rows with host() and nota(), usually hands them over with entregaRomaneio(), then
// opens the window through an entry point or takes the load tab from abaRomaneio(). Callbacks
// given to modal->expect stand in for the user while a window is up, and their return value is the
// modal result. Answers given to dialogs->expect must be queued before the call that raises the
// box. The ticked notes travel through NOVRA.CLAUSULA_IN under key 1, while key 14 must be empty
// once the load entry point returns.
class Workspace : public EdocFixture {};

TEST_F(Workspace, EmptyHandOverShowsNothingAndClearsTheKey)
{
    // Number 999 belongs to no note created here, so key 14 holds a row but there is nothing to
    // list. The row must still go, although no window opens, and the service must not be called.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 999)");
    workspace()->gerenciarRomaneio();
    EXPECT_TRUE(modal->shown.isEmpty());
    EXPECT_EQ(clausula(14), 0);
    EXPECT_EQ(sim.count(), 0);
}

TEST_F(Workspace, LoadListOpensConnectedWithCertificateAndLog)
{
    nota(1, 501, "D");
    nota(2, 502, "A");
    entregaRomaneio();
    TF_eDoc *f = workspace();
    // The expectations inside the callback prove nothing if the window never opens; this flag,
    // checked after the call, shows that they ran.
    bool visto = false;
    modal->expect([&](TForm *form) {
        visto = true;
        EXPECT_EQ(form, f);
        EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetRomaneio);
        EXPECT_FALSE(f->TabSheetNFe->TabVisible());
        EXPECT_EQ(f->Q_Romaneio->RecordCount(), 2);
        EXPECT_FALSE(f->FSemControle);
        EXPECT_FALSE(f->pnlStatusComunicacaoManager->isVisible());
        EXPECT_TRUE(f->pnlServico->isVisible());
        EXPECT_TRUE(f->btnCancela->isEnabled());
        EXPECT_TRUE(f->btnTermoCompromisso->isVisible());
        // A certificate with 200 days left is well beyond the 50-day warning limit, which is why
        // the test can also demand that no message box appears.
        EXPECT_EQ(f->lblInfoDataCertificado->Caption(), QDate::currentDate().addDays(200).toString("dd/MM/yyyy") + " 10:00:00");
        EXPECT_EQ(f->comboMotivoContingencia->Items(), QStringList({"Falha na SEFAZ", "Sem internet"}));
        // Notes in entry come ticked.
        f->Q_Romaneio->First();
        EXPECT_EQ(f->Q_Romaneio->FieldByName("SEL")->AsInteger(), 1);
        return mrCancel;
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(visto);
    EXPECT_EQ(clausula(14), 0);
    EXPECT_TRUE(dialogs->shown.empty()) << textos().join(" / ").toStdString();
    const auto c = sim.chamadas();
    // ASSERT stops the test before c[1] is read when fewer than two calls arrived. The lower bound
    // leaves room for further calls; only the first two are fixed: the certificate's expiry date,
    // then the mode.
    ASSERT_GE(c.size(), 2u);
    EXPECT_TRUE(c[0].query.contains("getvencimentocertificado"));
    EXPECT_EQ(c[0].query.value("cnpj"), kCnpj);
    EXPECT_EQ(c[0].query.value("grupo"), "Grupo A");
    EXPECT_EQ(c[1].operation, "modo");
}

TEST_F(Workspace, PrintingModeWithoutTheService)
{
    // UTILIZA_NFE = 0 turns the window into a plain printing tool: the service and certificate
    // panels go, the printing panel comes, and cancelling a form is disabled.
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    nota(1, 501, "D");
    entregaRomaneio();
    TF_eDoc *f = workspace();
    modal->expect([&](TForm *) {
        EXPECT_FALSE(f->pnlServico->isVisible());
        EXPECT_FALSE(f->pnlCertificado->isVisible());
        EXPECT_TRUE(f->pnlImpressao->isVisible());
        EXPECT_FALSE(f->btnCancelaFormulario->isEnabled());
        // The window gives up exactly the height of the hidden service panel, measured from a full
        // height of 607, so no empty strip remains where the panel was.
        EXPECT_EQ(f->height(), 607 - f->pnlServico->height());
        return mrCancel;
    });
    f->gerenciarRomaneio();
    // No connection configured: not even the opening check reaches the service.
    EXPECT_TRUE(f->ServerURL.isEmpty());
    EXPECT_EQ(sim.count(), 0);
}

TEST_F(Workspace, ServiceDownShowsThePanelAndCancelRefuses)
{
    nota(1, 501, "D");
    entregaRomaneio();
    host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = :p", {{"p", sim.port()}});
    // A port nobody listens on.
    {
        // fechado lives only inside this block, so the parameter row keeps its port number after
        // the simulator behind it is gone. The workspace is opened only afterwards.
        ManagerEdocSimulator fechado;
        host("UPDATE NOVRA_NFE.PARAMETROS SET EDOC_PORTA = :p", {{"p", fechado.port()}});
    }
    TF_eDoc *f = workspace();
    modal->expect([&](TForm *) {
        EXPECT_TRUE(f->FSemControle);
        EXPECT_TRUE(f->pnlStatusComunicacaoManager->isVisible());
        EXPECT_TRUE(f->MemoMensagemFalhaComunicacao->Text().contains(
            QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo.")));
        EXPECT_FALSE(f->GroupBoxProgresso->isVisible());
        EXPECT_FALSE(f->btnEnvia->isEnabled());
        EXPECT_TRUE(f->btnDocumentos->isEnabled());
        // Opening the window has already raised at least the certificate box, so the click is
        // measured against the count taken here and not against zero.
        const size_t antes = dialogs->shown.size();
        // The refusal has two parts: exactly one box is shown, then EAbort ends the click handler
        // before anything is cancelled.
        EXPECT_THROW(f->btnCancelaClick(f->btnCancela), EAbort);
        EXPECT_EQ(dialogs->shown.size(), antes + 1);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."));
        return mrCancel;
    });
    // The failed certificate query raises a box during the opening itself, so its answer has to be
    // queued before gerenciarRomaneio runs.
    dialogs->expect(IDOK);  // the certificate box
    f->gerenciarRomaneio();
    EXPECT_TRUE(f->RichProgresso->LineColor(f->RichProgresso->LineCount() - 1) == clr::clRed);
}

TEST_F(Workspace, HungServiceGivesARedLine)
{
    nota(1, 501, "D");
    entregaRomaneio();
    TF_eDoc *f = workspace();
    // The client gives up after 300 ms while the simulator holds its answer for 1000 ms, so the
    // read times out although the connection was accepted. The outcome must match a dead service:
    // FSemControle is set and the log ends in red.
    f->IdHTTP1.ReadTimeout = 300;
    sim.delayAnswers(1000);
    dialogs->expect(IDOK);  // certificate
    modal->expect([&](TForm *) {
        EXPECT_TRUE(f->FSemControle);
        EXPECT_EQ(f->RichProgresso->Lines().last(), QStringLiteral("Read timed out."));
        EXPECT_TRUE(f->RichProgresso->LineColor(f->RichProgresso->LineCount() - 1) == clr::clRed);
        return mrCancel;
    });
    f->gerenciarRomaneio();
}

TEST_F(Workspace, NfeAndPurchaseOrderEntryPoints)
{
    nota(1, 501, "C");
    TF_eDoc *f = workspace();
    // No note 77 exists. A returned id_nota of 0 is how the caller learns that nothing was
    // managed; no modal callback is queued because no window may open.
    EXPECT_EQ(f->gerenciarNFe(77).id_nota, 0);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    // ORIGEM decides whether an existing note can be managed here: with T note 1 comes back as id
    // 0, just like a missing one, and with A the same note opens the window.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ORIGEM = 'T' WHERE ID_NOTA_FISCAL = 1");
    EXPECT_EQ(f->gerenciarNFe(1).id_nota, 0);
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 1");
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetNFe);
        EXPECT_TRUE(f->GroupCancelamento->isVisibleTo(f));
        EXPECT_FALSE(f->pnlSelecao->isVisibleTo(f));
        return mrCancel;
    });
    // The returned record describes the note even though the window was left with mrCancel: the
    // caller gets the situation and its description, not the way the window was closed.
    const TNFe r = f->gerenciarNFe(1);
    EXPECT_EQ(r.id_nota, 1);
    EXPECT_EQ(r.situacao, "C");
    EXPECT_EQ(r.descricao_situacao, "Cancelada");

    // Order 55 reaches note 20 through settlement 1 and its ACERTO_NOTA_FISCAL row, which gives
    // the single line in Q_OrdemCompra. The parameter row and the numbered guide together are what
    // turn V_ExistGuiaRecolhimento on.
    for (const char *sql : {"INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO) VALUES (20, 'D', 1, 1, 900)",
                            "INSERT INTO NOVRA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO) VALUES (1, 55, 1, 'F')",
                            "INSERT INTO NOVRA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO, ID_NOTA_FISCAL) VALUES (1, 1, 'E', 20)",
                            "INSERT INTO NOVRA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) VALUES (1, 1)",
                            "INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA_REC_ICMS, ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (1, 55, 'G1')"})
        host(sql);
    modal->expect([&](TForm *) {
        EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetOrdemCompra);
        EXPECT_EQ(f->Q_OrdemCompra->RecordCount(), 1);
        EXPECT_TRUE(f->V_ExistGuiaRecolhimento);
        EXPECT_FALSE(f->V_ValidaSigSifApuracaoFechamentoAbate);
        return mrCancel;
    });
    f->gerenciarOrdemCompra(55);
    // The flag is true while the window is up and must drop again on return, since the same
    // workspace can be opened later for another order.
    EXPECT_FALSE(f->V_ExistGuiaRecolhimento);
}

TEST_F(Workspace, GuideAndSlaughterTallyChecks)
{
    TF_eDoc *f = workspace();
    EXPECT_FALSE(f->verificaGuiaRecolhimento(1, 55));  // no parameter row
    host("INSERT INTO NOVRA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) VALUES (1, 1)");
    host("INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA_REC_ICMS, ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (1, 55, NULL)");
    EXPECT_FALSE(f->verificaGuiaRecolhimento(1, 55));  // a guide without number does not count
    host("INSERT INTO NOVRA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA_REC_ICMS, ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (2, 55, 'G')");
    EXPECT_TRUE(f->verificaGuiaRecolhimento(1, 55));
    // Guide 2 still has its number, yet a null parameter counts as switched off. Both conditions
    // are needed: the company's parameter set and at least one guide with a number.
    host("UPDATE NOVRA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = NULL");
    EXPECT_FALSE(f->verificaGuiaRecolhimento(1, 55));

    // The check walks from order 55 to settlement 1, to slaughter lot 7, to tally 1. A missing
    // link anywhere would give false for the wrong reason, so all the rows are in place before the
    // first call.
    for (const char *sql : {"INSERT INTO NOVRA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (1, 55)",
                            "INSERT INTO NOVRA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES (7, TO_DATE('10/03/2024', 'DD/MM/YYYY'))",
                            "INSERT INTO NOVRA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 7)",
                            "INSERT INTO NOVRA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, SITUACAO) "
                            "VALUES (1, TO_DATE('10/03/2024', 'DD/MM/YYYY'), NULL, 'F')",
                            "INSERT INTO NOVRA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) VALUES (1, 7)"})
        host(sql);
    EXPECT_FALSE(f->apuracaoAbateFechada(55));
    // The tally counts as closed only with both a closing date and situation F. No date with F is
    // false, a date with A is false, and a date with F is true.
    host("UPDATE NOVRA_PCP.SIGSIF_APURACAO_ABATE SET FECHAMENTO_DATA = SYSDATE, SITUACAO = 'A'");
    EXPECT_FALSE(f->apuracaoAbateFechada(55));
    host("UPDATE NOVRA_PCP.SIGSIF_APURACAO_ABATE SET SITUACAO = 'F'");
    EXPECT_TRUE(f->apuracaoAbateFechada(55));
}

TEST_F(Workspace, TickingFollowsTheFilteredAndSortedGrid)
{
    // Odd ids are in entry and so start ticked; even ids are authorised and start unticked. The
    // two halves therefore begin in opposite states, which makes it visible which rows a command
    // touched.
    for (int i = 1; i <= 6; ++i)
        nota(i, 500 + i, i % 2 ? "D" : "A");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    // The grid shows only even note ids, sorted by number descending.
    f->DBTVRomaneio->ViewFilter = [](TDataSet *ds, int row) { return ds->rowValue(row, ds->FieldByName("ID_NOTA_FISCAL")->Index()).toInt() % 2 == 0; };
    f->DBTVRomaneio->SortBy(f->DBTVRomaneio->ColumnIndex("NUMERO_DOCUMENTO"), Qt::DescendingOrder);
    // Clearing and then inverting must leave the shown rows 2, 4 and 6 ticked. Had both commands
    // walked the whole dataset, rows 1, 3 and 5 would end up freshly ticked as well.
    f->b_DesmarcarTodosClick(nullptr);
    f->b_InverterSelecaoClick(nullptr);
    // Notes 1, 3 and 5 are still ticked but filtered out, and the selection written under key 1
    // leaves them out. A note must be both ticked and shown to be picked.
    f->selecionarNFe();
    QStringList chaves;
    for (const auto &row : host("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO").result.rows)
        chaves << QString::number(row[0].toInt());
    EXPECT_EQ(chaves, QStringList({"2", "4", "6"}));
    // Hidden odd rows kept their tick (entry notes come ticked): only the shown rows changed.
    EXPECT_TRUE(f->Q_Romaneio->Locate("ID_NOTA_FISCAL", 1));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEL")->AsInteger(), 1);
    f->b_SelecionarTodosClick(nullptr);
    EXPECT_EQ(f->selecionarNFe()->RecordCount(), 3);
}

TEST_F(Workspace, FiftyFirstNotesOnYes)
{
    // 51 notes is the smallest number above the limit of 50. They are numbered 1001 to 1051 and
    // authorised, so none starts ticked.
    for (int i = 1; i <= 51; ++i)
        nota(i, 1000 + i, "A");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    // Sorted descending, the grid runs from 1051 down to 1001, so the first 50 are notes 51 to 2.
    // Counting in dataset order could keep note 1 and drop another, which the MIN check would
    // catch.
    f->DBTVRomaneio->SortBy(f->DBTVRomaneio->ColumnIndex("NUMERO_DOCUMENTO"), Qt::DescendingOrder);
    dialogs->expect(IDYES);
    f->b_SelecionarTodosClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"));
    TQuery *sel = f->selecionarNFe();
    EXPECT_EQ(sel->RecordCount(), 50);
    EXPECT_EQ(hostScalar("SELECT MIN(NUMERO) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1").toInt(), 2);  // note 1 is the 51st shown
    // Sending 51 is refused before any situation check; 50 pass that step.
    dialogs->expect(IDNO);
    f->b_SelecionarTodosClick(nullptr);
    f->selecionarNFe();
    // These notes are all authorised, a situation that sending refuses with another text. Getting
    // the limit message instead shows that the count is tested first.
    EXPECT_FALSE(f->verificaSelecaoEnvio("E"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
}

TEST_F(Workspace, SelectionChecks)
{
    // The four notes cover the situations: 501 in entry, 502 authorised, 503 in processing and
    // issued in contingency (form 4), 504 cancelled.
    nota(1, 501, "D");
    nota(2, 502, "A");
    nota(3, 503, "P", 4);
    nota(4, 504, "C");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    // Builds a selection from nothing: the ticks are cleared first because notes in entry arrive
    // ticked, then SEL is posted for the given ids. The query returned by selecionarNFe is placed
    // on its first row for the check that follows.
    auto seleciona = [&](std::initializer_list<int> ids) {
        f->b_DesmarcarTodosClick(nullptr);
        for (int id : ids) {
            f->Q_Romaneio->Locate("ID_NOTA_FISCAL", id);
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("SEL")->SetAsInteger(1);
            f->Q_Romaneio->Post();
        }
        TQuery *q = f->selecionarNFe();
        q->First();
        return q;
    };
    // One row of the table: the check to call, the notes to tick for it and the text it must
    // refuse with.
    struct Caso {
        std::function<void(TQuery *)> verifica;
        std::initializer_list<int> ids;
        QString mensagem;  // empty: passes
    };
    // A refusal names only the notes that caused it: with 501 and 502 ticked, the export message
    // lists 501 alone. Note 503 passes the printing check because contingency counts there, but
    // fails the e-mail check, which wants authorised or cancelled notes. The observations check
    // lets a cancelled note through and refuses an authorised one.
    const Caso casos[] = {
        {[&](TQuery *q) { f->verificaSelecaoExportaXml(q); }, {}, "Atenção! Selecione uma nota para prosseguir! "},
        {[&](TQuery *q) { f->verificaSelecaoExportaXml(q); }, {1, 2}, QStringLiteral("A(s) nota(s) 501 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais Autorizadas ou Canceladas! ")},
        {[&](TQuery *q) { f->verificaSelecaoExportaXml(q); }, {2, 4}, ""},
        {[&](TQuery *q) { f->verificaSelecaoReenviarEmail(q); }, {1, 3}, QStringLiteral("Para a(s) nota(s) 501,503 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas fiscais Autorizadas ou Canceladas! ")},
        {[&](TQuery *q) { f->verificaSelecaoAutorizada(q); }, {2, 3}, ""},
        {[&](TQuery *q) { f->verificaSelecaoAutorizada(q); }, {1, 4}, QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 501,504 pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ")},
        {[&](TQuery *q) { f->verificaSelecaoObservacoes(q); }, {}, "Selecione uma nota para prosseguir!"},
        {[&](TQuery *q) { f->verificaSelecaoObservacoes(q); }, {2}, QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!")},
        {[&](TQuery *q) { f->verificaSelecaoObservacoes(q); }, {1, 4}, ""},
    };
    for (const Caso &c : casos) {
        TQuery *q = seleciona(c.ids);
        const size_t antes = dialogs->shown.size();
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(c.verifica(q));
            EXPECT_EQ(dialogs->shown.size(), antes);
        } else {
            // These checks stop their caller by throwing EAbort after the message, unlike
            // verificaSelecaoEnvio below, which reports a refusal by returning false.
            EXPECT_THROW(c.verifica(q), EAbort) << c.mensagem.toStdString();
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
        }
    }
    seleciona({2});
    EXPECT_FALSE(f->verificaSelecaoEnvio("E"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe em Processamento."));
    // With R, the mode for resolving, the note in processing is accepted; with E only notes in
    // entry are. An empty selection fails in either case.
    seleciona({3});
    EXPECT_TRUE(f->verificaSelecaoEnvio("R"));
    seleciona({});
    EXPECT_FALSE(f->verificaSelecaoEnvio("R"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
}

TEST_F(Workspace, ButtonsKeptForDocuments)
{
    TF_eDoc *f = workspace();
    // The second argument makes the exception to the first: with (false, true) the actions on the
    // notes go dead, while documents, observations, receipts and the commitment term stay usable.
    f->habilitarBotoes(false, true);
    for (TButton *b : {f->btnEnvia, f->btnResolve, f->btnCancela, f->btnImprime, f->btnExportaXml, f->btnAtualizaStatus})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (TButton *b : {f->btnDocumentos, f->btnObservacoesRomaneio, f->btnObservacoesCompraGado, f->btnComprovantes, f->btnTermoCompromisso})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(Workspace, LogColoursAndCountry5860)
{
    TF_eDoc *f = workspace();
    f->exibirLog("progresso", clr::clBlack);
    f->exibirLog("", clr::clRed);
    f->exibirLog("falhou", clr::clRed);
    f->exibirLog("pronto", QColor(0, 128, 0));
    EXPECT_EQ(f->RichProgresso->Lines(), QStringList({"progresso", "", "falhou", "pronto"}));
    EXPECT_FALSE(f->RichProgresso->LineBold(0));
    EXPECT_TRUE(f->RichProgresso->LineBold(2));
    EXPECT_EQ(f->RichProgresso->LineColor(2), clr::clRed);
    EXPECT_EQ(f->RichProgresso->LineColor(3), QColor(0, 128, 0));
    // Four calls give four blocks: the log must not leave an empty paragraph at its end, or
    // last-line checks would read a blank.
    EXPECT_EQ(f->RichProgresso->document()->blockCount(), 4);
    EXPECT_TRUE(dialogs->shown.empty());
    // Under country code 5860 a log line also raises a message box, even one in black. The code is
    // read at the time of the call, so changing the row affects the window already created.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860");
    f->exibirLog("passo 1", clr::clBlack);
    f->exibirLog("", clr::clBlack);
    // Two calls but one box: the empty text raises none. ASSERT protects the access to shown[0].
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\rpasso 1"));

    TRetornoManager r;
    r.numero_documento = "501";
    r.situacao = "P";
    r.descricaoFormaEmissao = "EPEC";
    r.codigoRetorno = " 124 ";
    r.descricaoRetorno = "EPEC recebido";
    // Back to another country code, because under 5860 each non-empty line would raise a box.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 1058");
    f->exibirRetornoManager(r, "NFe");
    EXPECT_EQ(f->RichProgresso->Lines().last(), "NFe: 501 : EPEC recebido");
    EXPECT_EQ(f->RichProgresso->LineColor(f->RichProgresso->LineCount() - 1), QColor(0, 128, 0));
    // An accepted return prints the number and description in green. With the issue form cleared
    // and the situation back to D, the line turns red and carries the return code, without the
    // blank that came before 124.
    r.descricaoFormaEmissao.clear();
    r.situacao = "D";
    f->exibirRetornoManager(r, "NFe");
    EXPECT_EQ(f->RichProgresso->Lines().last(), QStringLiteral("NFe: 501 : Código 124  EPEC recebido"));
    EXPECT_EQ(f->RichProgresso->LineColor(f->RichProgresso->LineCount() - 1), clr::clRed);
}

TEST_F(Workspace, CertificateDaysLeft)
{
    nota(1, 501, "D");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    f->configurarManager(QVariant());
    // The limits below are built from the database server's day, not from the clock of the machine
    // running the test.
    const QDate hoje = oracle::serverNow().date();
    // Days are counted by date, whatever the hour: 49 days left warns and 50 does not. A
    // certificate ending today is reported as due today rather than expired, and three days past
    // is expired. A missing date gives a notice without the red style.
    struct Caso {
        QString resposta;
        QString aviso;
        bool vermelho;
    } casos[] = {
        {hoje.addDays(49).toString("dd/MM/yyyy") + " 08:00:00", QStringLiteral("Faltam 49 Dia(s) para vencer o Certificado Digital!"), true},
        {hoje.addDays(50).toString("dd/MM/yyyy") + " 08:00:00", QString(), false},
        {hoje.toString("dd/MM/yyyy") + " 23:59:59", QStringLiteral("O Certificado Digital Vence Hoje!"), true},
        {hoje.addDays(-3).toString("dd/MM/yyyy") + " 08:00:00", QStringLiteral("O Certificado Digital expirou!"), true},
        {"", QStringLiteral("Data de Validade do Certificado não encontrada!"), false},
    };
    for (const Caso &c : casos) {
        // The 49-day case leaves the label red, so without this reset the 50-day case could
        // inherit the colour, and later cases could pass without setting it.
        f->lblInfoDataCertificado->setStyleSheet(QString());
        sim.setVencimentoCertificado(c.resposta);
        f->VerificaVencimentoCertificado("nfe");
        EXPECT_EQ(f->lblInfoCertificado->Caption(), c.aviso) << c.resposta.toStdString();
        EXPECT_EQ(f->lblInfoDataCertificado->styleSheet().contains("255, 0, 0"), c.vermelho) << c.resposta.toStdString();
    }
    EXPECT_TRUE(dialogs->shown.empty());
    sim.queueException("EspdManCertificateException", "sem certificado");
    // The marker text shows that a failed query leaves the date label alone. The box carries the
    // exception's class and text as the service sent them, after the general advice.
    f->lblInfoDataCertificado->SetCaption("antes");
    f->VerificaVencimentoCertificado("nfe");
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\r"
                                                  "EspdManCertificateException sem certificado"));
    EXPECT_EQ(f->lblInfoDataCertificado->Caption(), "antes");
    // For NFS-e the city goes in the query.
    f->VerificaVencimentoCertificado("nfse");
    EXPECT_EQ(sim.chamadas().back().query.value("nomecidade"), QStringLiteral("Araguaína"));
}

TEST_F(Workspace, ExpiredCertificatePanel)
{
    nota(1, 501, "D");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    f->configurarManager(QVariant());
    sim.setCertificadoVencido("01/02/2024 10:00:00");
    // The expiry notice arrives as an ordinary answer text, not as an exception from managerGet,
    // so each answer has to be passed through certificadoVencido to be noticed.
    const QString resposta = f->managerGet("nfe/status");
    EXPECT_TRUE(f->certificadoVencido(resposta));
    EXPECT_TRUE(f->pnlStatusComunicacaoManager->isVisibleTo(f));
    // The panel shows only a slice of the answer: 43 characters starting at index 6, after two
    // line breaks and the word of warning.
    EXPECT_EQ(f->MemoMensagemFalhaComunicacao->Text(), QStringLiteral("\n\nAtenção! ") + resposta.mid(6, 43));
    EXPECT_FALSE(f->btnEnvia->isEnabled());
    // Clearing the expiry makes the next answer normal, and the same function must then undo its
    // own effect: the panel is hidden and sending is enabled again.
    sim.setCertificadoVencido(QString());
    EXPECT_FALSE(f->certificadoVencido(f->managerGet("nfe/status")));
    EXPECT_FALSE(f->pnlStatusComunicacaoManager->isVisibleTo(f));
    EXPECT_TRUE(f->btnEnvia->isEnabled());
}

TEST_F(Workspace, BillingDateRefusals)
{
    // Note 1 leaves on 10/03/2024 and is the one measured against the billing date. In the last
    // case that date passes, although note 2 is dated the day before.
    nota(1, 501, "D", 1, 100, "TO_DATE('10/03/2024', 'DD/MM/YYYY')");
    nota(2, 502, "D", 4, 100, "TO_DATE('09/03/2024', 'DD/MM/YYYY')");  // contingency: not examined
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    // With the parameter at 0 the check returns quietly, even though no billing day has been
    // opened in the control table.
    f->vParametroDataFaturamento = 0;
    EXPECT_NO_THROW(f->verificarDataFaturamento());
    f->vParametroDataFaturamento = 1;
    f->vCodigoEmpresa = 1;
    // The control row is judged before the note: the day must exist and be open. With situation A,
    // a billing date of 11/03, later than the exit on 10/03, is refused as not matching, while the
    // earlier 09/03 is refused with the movement-date text. Only 10/03 passes.
    struct Caso {
        QString dia;
        QString situacao;  // "-": no row
        QString mensagem;
    } casos[] = {
        {"10/03/2024", "-", QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ")},
        {"10/03/2024", "", QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ")},
        {"10/03/2024", "F", QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ")},
        {"11/03/2024", "A", QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela principal! "
                                           "(Data Saída Nota: 10/03/2024 Data de Faturamento: 11/03/2024)")},
        {"09/03/2024", "A", QStringLiteral("A Data Movimento 10/03/2024 maior que a Data do Faturamento 09/03/2024")},
        {"10/03/2024", "A", QString()},
    };
    for (const Caso &c : casos) {
        // The control row is rebuilt for each case, so that a day opened by one case cannot
        // satisfy the next.
        host("DELETE FROM NOVRA_FIS.CONTROLE_DATA_FATURAMENTO");
        if (c.situacao != "-")
            host("INSERT INTO NOVRA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
                 "VALUES (1, 1, TO_DATE(:d, 'DD/MM/YYYY'), :s)",
                 {{"d", c.dia}, {"s", c.situacao}});
        f->vDataFaturamento = c.dia;
        const size_t antes = dialogs->shown.size();
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(f->verificarDataFaturamento());
            EXPECT_EQ(dialogs->shown.size(), antes);
        } else {
            EXPECT_THROW(f->verificarDataFaturamento(), EAbort) << c.mensagem.toStdString();
            EXPECT_EQ(dialogs->lastText(), c.mensagem);
            // In message box flags, the mask 0xF0 keeps the icon bits and drops the button bits,
            // so the test fixes the error icon without fixing the buttons.
            EXPECT_EQ(dialogs->shown.back().flags & 0xF0, MB_ICONERROR);
        }
    }
}

TEST_F(Workspace, EmailLinesOfTheNote)
{
    nota(1, 501, "D");
    // Carrier 3 is entity 30, with two addresses of type FA and one of type CO. Only type FA may
    // be used, so the third must not appear in any line below.
    for (const char *sql : {"INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (3, 'Transp', 30)",
                            "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 30, 'FA', 't1@x.com')",
                            "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (2, 30, 'FA', 't2@x.com')",
                            "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (3, 30, 'CO', 'outro@x.com')",
                            "UPDATE NOVRA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 3, ID_ENTIDADE_DEST = 10"})
        host(sql);
    TF_eDoc *f = workspace();
    TNFe n;
    n.id_nota = 1;
    // Recipient 10 has no address yet, so the carrier's addresses move up to the main line. They
    // are joined with commas here and with semicolons in the NFS-e version, which also writes
    // three lines instead of four.
    f->incluirEmailNFe(n);
    EXPECT_EQ(n.NFe, QStringList({"EmailDestinatario=t1@x.com,t2@x.com", QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 501"),
                                  QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "), "AnexaPDF=1"}));
    TNFe s;
    s.id_nota = 1;
    f->incluirEmailNFSe(s);
    EXPECT_EQ(s.NFe.first(), "EmailDestinatario=t1@x.com;t2@x.com");
    EXPECT_EQ(s.NFe.size(), 3);
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (4, 10, 'FA', 'cliente@x.com')");
    TNFe ambos;
    ambos.id_nota = 1;
    f->incluirEmailNFe(ambos);
    // Once the recipient has an address it takes the main line, and the carrier's addresses go to
    // the blind copy.
    EXPECT_EQ(ambos.NFe.mid(0, 2), QStringList({"EmailDestinatario=cliente@x.com", "EmailCCo=t1@x.com,t2@x.com"}));
    host("DELETE FROM NOVRA_VEN.ENTIDADE_EMAIL");
    TNFe nenhum;
    nenhum.id_nota = 1;
    f->incluirEmailNFe(nenhum);
    // With no address at all, no line is added, not even subject or text.
    EXPECT_TRUE(nenhum.NFe.isEmpty());
    EXPECT_EQ(f->modeloDocumentoNota(1), "55");
    // Note 999 does not exist; the model falls back to 55 rather than coming back empty.
    EXPECT_EQ(f->modeloDocumentoNota(999), "55");
    EXPECT_EQ(f->tipoDocumentoNota(1), 1);
}

TEST_F(Workspace, ObservationsWrittenToTheSelection)
{
    nota(1, 501, "D");
    nota(2, 502, "D");
    nota(3, 503, "D");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_eDocObservacao *>(form);
        EXPECT_NE(d, nullptr);
        EXPECT_FALSE(d->DBMemo1->isReadOnly());
        d->DBMemo1->SetText("Entregar pela manhã");
        // The question comes from B_GravaClick, so its answer is queued just before the click.
        // Answering no must leave the stored observations untouched.
        dialogs->expect(IDNO);
        d->B_GravaClick(d->B_Grava);
        return mrNone;
    });
    f->observacoes();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE OBSERVACOES_CORPO IS NOT NULL").toInt(), 0);
    modal->expect([&](TForm *form) {
        auto *d = static_cast<TF_eDocObservacao *>(form);
        d->DBMemo1->SetText(QStringLiteral("Entregar pela manhã"));
        dialogs->expect(IDYES);
        d->B_GravaClick(d->B_Grava);
        // Saving happens inside the click, not because of the modal result: mrNone is returned
        // here too, and the text is still stored.
        return mrNone;
    });
    f->observacoes();
    // One text is written to the three ticked notes at once, not only to the current one.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE OBSERVACOES_CORPO = :o", {{"o", QStringLiteral("Entregar pela manhã")}}).toInt(), 3);
    // A cancelled note among them opens read-only; an authorised one alone is refused.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 1");
    f->b_SelecionarTodosClick(nullptr);
    modal->expect([&](TForm *form) {
        EXPECT_TRUE(static_cast<TF_eDocObservacao *>(form)->DBMemo1->isReadOnly());
        return mrCancel;
    });
    f->observacoes();
}

TEST_F(Workspace, EpecTimerFsdaAndCombo)
{
    nota(1, 501, "D");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    host("UPDATE NOVRA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    f->HabilitarControleContingenciaEPEC(true);
    EXPECT_TRUE(f->TimerStandBy->Enabled());
    // The parameter is in minutes and the timer in milliseconds: 5 × 60 × 1000 = 300000.
    EXPECT_EQ(f->TimerStandBy->Interval(), 300000);
    host("UPDATE NOVRA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 0");
    // The parameter query stays open between calls and would go on giving the old row. Closing it
    // makes the next call read the change.
    f->Q_Parametros->Close();
    f->HabilitarControleContingenciaEPEC(true);
    EXPECT_FALSE(f->TimerStandBy->Enabled());
    host("UPDATE NOVRA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 0");
    f->Q_Parametros->Close();
    // An interval of 0 with the control switched on is refused with EAbort instead of being handed
    // to the timer.
    EXPECT_THROW(f->HabilitarControleContingenciaEPEC(true), EAbort);

    EXPECT_TRUE(f->permiteContingenciaFSDA(1));  // null counts as permitted
    EXPECT_FALSE(f->permiteContingenciaFSDA(2));  // no row
    f->comboModo->SetItems({"Normal", "FS-DA"});
    f->vPermiteContigenciaFSDA = false;
    f->desabilitarItemCombo(f->comboModo, 1, true);
    // The second call is deliberate: the suffix must be added once, not doubled, however often the
    // item is disabled.
    f->desabilitarItemCombo(f->comboModo, 1, true);
    EXPECT_EQ(f->comboModo->itemText(1), "FS-DA (Desabilitado)");
    f->CheckUtilizaImpressaoEdoc->SetChecked(false);
    f->ComboBoxImpressoras->addItem("Laser 1");
    f->ComboBoxImpressoras->setCurrentIndex(1);
    // The printer chosen in the list counts only while the box is ticked; otherwise the function
    // returns an empty name although an item is selected.
    EXPECT_TRUE(f->impressoraSelecionadaEDoc().isEmpty());
    f->CheckUtilizaImpressaoEdoc->SetChecked(true);
    EXPECT_EQ(f->impressoraSelecionadaEDoc(), "Laser 1");
}

}  // namespace

namespace {

TEST_F(Workspace, SelectedNotesCarryTheFirstSlipsTypeableLine)
{
    nota(1, 501, "D");
    nota(2, 502, "D");
    // Both slips belong to note 1. The one inserted first falls due in 60 days, the second in 30,
    // so picking by insertion order or id would give the wrong line; the earliest due date must
    // win.
    for (const char *sql : {"INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, LINHA_DIGITAVEL, DATA_VENCIMENTO) VALUES (1, 'L-SEGUNDA', SYSDATE + 60)",
                            "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, LINHA_DIGITAVEL, DATA_VENCIMENTO) VALUES (2, 'L-PRIMEIRA', SYSDATE + 30)",
                            "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1)",
                            "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 1)"})
        host(sql);
    entregaRomaneio();
    TQuery *q = abaRomaneio()->selecionarNFe();
    // Two slips on note 1 must not double its row, and note 2, which has none, must not be
    // dropped; its typeable line is simply null.
    ASSERT_EQ(q->RecordCount(), 2);
    ASSERT_TRUE(q->Locate("ID_NOTA_FISCAL", 1));
    EXPECT_EQ(q->FieldByName("LINHA_DIGITAVEL")->AsString(), "L-PRIMEIRA");
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("REENTREGA")->AsString(), QStringLiteral("Não"));
    ASSERT_TRUE(q->Locate("ID_NOTA_FISCAL", 2));
    EXPECT_TRUE(q->FieldByName("LINHA_DIGITAVEL")->IsNull());
    // The package function must give the same slip as the selection query, so a change to the rule
    // has to reach both.
    EXPECT_EQ(hostScalar("SELECT NOVRA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(1) FROM DUAL").toString(), "L-PRIMEIRA");
}

}  // namespace
