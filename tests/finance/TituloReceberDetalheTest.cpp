// The receivable title editor over the list's query: its origin items, the field access by state,
// origin, approval and user, the load-list and instruction locks, the bordero tab, the save with
// its refusals and emission window, the approval button, the locked opening for the approval
// screen and the return mode of the goods-return wizard.
#include "TituloReceberEditorFixture.h"
#include "U_AprovacaoTituloPagar.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "sys/FormatSettings.h"
#include "vcl/Controls.h"

namespace {

// The receipt history lists every receipt of the title by day, whichever way it was received,
// with its net amount; a receipt taken back is gone from it.
TEST_F(DetalheReceber, TheReceiptHistoryListsTheTitlesReceipts)
{
    titulo(1, {{"VALOR", 100}});
    // The latest receipt is inserted first and in the other table, so the expected order can come
    // only from sorting both sources together by date. Its gross 60 and net 61 differ, which shows
    // that the net column is the one listed.
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "VALUES (4, 1, 60, 61, TO_DATE('05/12/2026', 'DD/MM/YYYY'))");
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "VALUES (1, 30, 30, TO_DATE('01/12/2026', 'DD/MM/YYYY'))");
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "VALUES (1, 10, 10, TO_DATE('02/12/2026', 'DD/MM/YYYY'))");
    // Takes back the receipt of 02/12, leaving one row from each table: 30 on 01/12 and 61 on
    // 05/12.
    host("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA WHERE VALOR_BRUTO = 10");
    QStringList linhas;
    altera(1, [&](Editor *e) {
        for (e->Q_Baixa->First(); !e->Q_Baixa->Eof(); e->Q_Baixa->Next())
            linhas << e->Q_Baixa->FieldByName("DATA")->AsDateTime().toString(QStringLiteral("dd/MM")) + QLatin1Char(' ')
                          + QString::number(e->Q_Baixa->FieldByName("VALOR_LIQUIDO")->AsFloat());
    });
    EXPECT_EQ(linhas, (QStringList{"01/12 30", "05/12 61"}));
}

TEST_F(DetalheReceber, OriginItemsFollowTheAcademicSwitch)
{
    const struct {
        int academico;
        QStringList itens;
    } casos[] = {
        {0, {"Diversos", "Previsões", "Faturamento", "Contrato", "Adiantamento", "Conversão"}},
        {1, {"Diversos", "Previsões", "Faturamento", "Contrato", "Adiantamento", "Mensalidades", "Conversão"}},
    };
    for (const auto &c : casos) {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET UTILIZA_ACADEMICO = %1").arg(c.academico));
        // The list is rebuilt in each pass, so that the editor is created after the switch was
        // written and takes its items from the new setting.
        delete F_Titulo_Receber_Novo;
        lista();
        Editor *e = F_Titulo_Receber_Novo_Detalhe;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parent(), F_Titulo_Receber_Novo);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Detalhes do Título a Receber"));
        EXPECT_EQ(e->AdrockDBRadioGroup1->Items(), c.itens) << c.academico;
        // Values and items match by position. With the switch on, "Mensalidades" and M take index
        // 5 and push "Conversão" and O to index 6; with it off, O sits at index 5. An origin
        // therefore has to be found by its value, not by a fixed index.
        const QStringList valores = c.academico ? QStringList{"D", "P", "F", "T", "A", "M", "O"} : QStringList{"D", "P", "F", "T", "A", "O"};
        EXPECT_EQ(e->OrigensValores(), valores);
    }
}

TEST_F(DetalheReceber, ANewTitleOffersOnlyDiversosAndPrevisoesWithTheListsDefaults)
{
    lista()->Show();
    // Company 2 is chosen so that the default checked below can be told apart from company 1, the
    // one the other rows of this test file mostly use.
    lista()->DBLookupComboBox1->SetKeyValue(2);
    novo([this](Editor *e) {
        TDataSet *q = e->MainTable;
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        // The greatest species code and the company chosen in the list.
        EXPECT_EQ(q->FieldByName("CODIGO_ESPECIE")->AsString(), "TIT");
        EXPECT_EQ(e->DBEdit12->text(), "TIT");
        EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
        EXPECT_EQ(e->DBEdit30->text(), "2");
        EXPECT_EQ(e->AdrockDBRadioGroup1->ItemIndex(), 0);
        // With the academic switch off there are six items, 0 to 5, and just the first two may be
        // picked for a new title. ItemIndex 0 above is "Diversos", the default.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(e->OrigemHabilitada(i), i <= 1) << i;
        for (QWidget *w : std::initializer_list<QWidget *>{e->DBEdit1, e->DBEdit2, e->DBEdit4, e->DBEdit3, e->AdrockDBDateTimeEdit2})
            EXPECT_TRUE(editavel(w)) << w->objectName().toStdString();
        // Switching to "Previsões" writes its origin.
        auto botoes = e->AdrockDBRadioGroup1->findChildren<QAbstractButton *>();
        // findChildren returns the buttons in the order they were added to the group, so index 1
        // is "Previsões". A real click is used so that the group's own handling writes the field.
        botoes[1]->click();
        EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), "P");
    });
}

TEST_F(DetalheReceber, FieldAccessOfAChangedTitleByOriginAndUser)
{
    const struct {
        const char *origem, *alterar;
        bool cliente, valor, banco, numero;
    } casos[] = {
        {"F", "0", false, false, true, false},  // billing: the bank only, the value with the note editor open
        {"P", "0", false, true, true, true},    // forecast: all but the customer
        {"T", "1", true, true, true, true},     // a user who may change titles: the customer too
        {"T", "0", false, false, true, false},  // any other user: identity and amounts locked
    };
    // Keys run from 41 to 44, a fresh title per case, so no case sees the changes of another. The
    // user's right is set before the title opens, because access is worked out for the opened row.
    // MANUAL 0 keeps the approval lock, tested separately below, out of the result.
    int chave = 40;
    for (const auto &c : casos) {
        alterar(c.alterar);
        titulo(++chave, {{"ORIGEM", c.origem}, {"MANUAL", 0}});
        altera(chave, [&c](Editor *e) {
            const std::string caso = std::string(c.origem) + "/" + c.alterar;
            EXPECT_EQ(editavel(e->DBEdit2), c.cliente) << caso;
            EXPECT_EQ(editavel(e->DBEdit4), c.valor) << caso;
            EXPECT_EQ(editavel(e->DBEdit27), c.banco) << caso;
            EXPECT_EQ(editavel(e->DBEdit1), c.numero) << caso;
            // An existing title cannot change its origin.
            for (int i = 0; i < e->AdrockDBRadioGroup1->Items().size(); ++i)
                EXPECT_FALSE(e->OrigemHabilitada(i)) << caso << " item " << i;
        });
    }
}

TEST_F(DetalheReceber, AManualTitleOutOfPendingOpensLockedWhateverTheParameter)
{
    alterar("1");  // the user may change titles: only the approval locks them
    host("UPDATE NOVRA_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 0");
    // An empty approval state locks the title just as N, A and R do; P alone leaves it open. The
    // parameter written above is 0, so the lock has to come from the title's own state and not
    // from the company's setting.
    const struct {
        QVariant situacao;
        bool aberto;
    } casos[] = {{"N", false}, {"A", false}, {"R", false}, {QVariant(), false}, {"P", true}};
    int chave = 60;
    for (const auto &c : casos) {
        titulo(++chave, {{"MANUAL", 1}, {"SITUACAO_APROVACAO", c.situacao}});
        altera(chave, [&c](Editor *e) {
            const std::string caso = c.situacao.isNull() ? "empty" : c.situacao.toString().toStdString();
            for (QWidget *w : std::initializer_list<QWidget *>{e->DBEdit1, e->DBEdit2, e->DBEdit4, e->DBEdit16, e->AdrockDBDateTimeEdit3})
                EXPECT_EQ(editavel(w), c.aberto) << caso << " " << w->objectName().toStdString();
            // isHidden() reports that the button itself was hidden. isVisible() would also be
            // false for a button whose window is not shown, and would prove nothing here.
            EXPECT_TRUE(e->B_EnviarAprovacao->isHidden());  // the company asks no approval
        });
    }
}

TEST_F(DetalheReceber, ALoadListTitleKeepsCustomerAndCompanies)
{
    // Without this right a forecast title has its customer locked anyway, as the access table
    // above shows, and title 71 could not serve as the free counterpart of title 70.
    alterar("1");
    titulo(70, {{"SEQUENCIAL_ROMANEIO", 5}, {"ORIGEM", "P"}});
    titulo(71, {{"ORIGEM", "P"}});
    for (int chave : {70, 71})
        altera(chave, [chave](Editor *e) {
            // The two titles differ only in the load list key, so any difference between them
            // comes from the load list.
            const bool livre = chave == 71;
            EXPECT_EQ(e->DBEdit2->isEnabled(), livre);
            EXPECT_EQ(e->DBEdit11->isEnabled(), livre);
            EXPECT_EQ(e->DBEdit30->isEnabled(), livre);
            EXPECT_EQ(e->b_empresa->isEnabled(), livre);
        });
}

TEST_F(DetalheReceber, InstructionsLockTheDiscountAndTheLocalCompany)
{
    host("INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) VALUES (1, 'Desconto', 'T')");
    host("INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) VALUES (2, 'Local', 'L')");
    titulo(80);
    titulo(81);
    titulo(82);
    host("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 81, 1)");
    host("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (2, 82, 2)");
    // Title 80 has no instruction and shows the unlocked state. The instruction with mark T, on
    // 81, closes the discount value and its date but leaves the local company open; mark L, on 82,
    // does the reverse. Each lock is thus seen to act alone.
    const struct {
        int chave;
        bool desconto, local;
    } casos[] = {{80, true, true}, {81, false, true}, {82, true, false}};
    for (const auto &c : casos)
        altera(c.chave, [&c](Editor *e) {
            EXPECT_EQ(e->DBEdit7->isEnabled(), c.desconto) << c.chave;
            EXPECT_EQ(e->DBDateEdit4->isEnabled(), c.desconto) << c.chave;
            EXPECT_EQ(e->DBEdit11->isEnabled(), c.local) << c.chave;
            // A tab change applies the same locks.
            e->PageControl1->SetActivePage(e->TabBoleto);
            // Calling the handler directly means the check does not depend on SetActivePage
            // raising the change event. The locks must survive it, since a tab change works out
            // access again.
            e->PageControl1Change();
            EXPECT_EQ(e->DBEdit7->isEnabled(), c.desconto) << c.chave;
        });
}

TEST_F(DetalheReceber, TheNegotiationTabShowsOnlyWithABorderoRow)
{
    host("INSERT INTO NOVRA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, VALOR) VALUES (9, 1, 500)");
    host("INSERT INTO NOVRA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO) VALUES ('109', 'Cobrança simples')");
    titulo(90, {{"SEQUENCIAL_BORDERO", 9}});
    host("INSERT INTO NOVRA_FIN.CARTEIRA_ATUAL (SEQUENCIAL_TITULO_RECEBER, CODIGO_CARTEIRA) VALUES (90, '109')");
    titulo(91, {{"SEQUENCIAL_BORDERO", 8}});  // a bordero key without its row
    titulo(92);
    // Title 91 carries key 8 while the one bordero stored is 9, so it separates having a key from
    // having a row: the tab follows the row. Testing the key for null would wrongly show the tab
    // for 91.
    const std::pair<int, bool> casos[] = {{90, true}, {91, false}, {92, false}};
    for (const auto &caso : casos) {
        const int chave = caso.first;
        const bool visivel = caso.second;
        altera(chave, [chave, visivel](Editor *e) {
            EXPECT_EQ(e->TabSheet4->TabVisible(), visivel) << chave;
            if (visivel)
                EXPECT_EQ(e->DBTextBordero->text(), "9");
        });
    }
}

TEST_F(DetalheReceber, ARefusedSaveKeepsTheRowInEditWithItsMessage)
{
    lista()->Show();
    novo([this](Editor *e) {
        TDataSet *q = e->MainTable;
        preenche(q, diaUtil(10));
        q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(501);  // a commitment of the expenses group
        clica(e->B_Grava);
        EXPECT_EQ(dialogs->lastText(), "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
        // The refused row never reached the table, so it stays in dsInsert rather than dsEdit,
        // with the typed values kept for correction. The count of zero confirms that nothing was
        // stored on the way to the refusal.
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO")->AsString(), "M-9");
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), 0);
        // Corrected, it is stored and the editor closes.
        q->FieldByName("CODIGO_EMPENHO")->SetAsFloat(500);
        clica(e->B_Grava);
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'M-9' AND SITUACAO_APROVACAO = 'P'").toInt(), 1);
    });
}

TEST_F(DetalheReceber, NovoInTheEditorSavesTheTitleAndStartsAnother)
{
    lista()->Show();
    novo([this](Editor *e) {
        TDataSet *q = e->MainTable;
        preenche(q, diaUtil(10));
        // Read before the click, because afterwards MainTable stands on the next title. The larger
        // key and the empty number then prove that a new row was started and not the saved one
        // reopened.
        const int primeira = q->FieldByName("CHAVE")->AsInteger();
        clica(e->B_Novo);
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'M-9'").toInt(), 1);
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        EXPECT_GT(q->FieldByName("CHAVE")->AsInteger(), primeira);
        EXPECT_TRUE(q->FieldByName("NUMERO_TITULO")->IsNull());
        EXPECT_TRUE(e->Label32->Caption().isEmpty());
        EXPECT_TRUE(editavel(e->DBEdit30));
        EXPECT_EQ(lista()->id_adiantamento_fornecedor, 0);
    });
}

TEST_F(DetalheReceber, TheEmissionWindowRefusesSixDaysAgoAndLocksTodaysDate)
{
    // With a window of 5 days, today and the five days before it are accepted, so six days ago is
    // the nearest date that must be refused. The expected message names both ends of that range.
    host("INSERT INTO NOVRA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    lista()->Show();
    novo([this](Editor *e) {
        TDataSet *q = e->MainTable;
        const QDate hoje = QDate::currentDate();
        EXPECT_TRUE(editavel(e->AdrockDBDateTimeEdit1));  // a new manual title within a window
        // Fills the remaining required fields first; the date under test is written after it, so
        // the call cannot overwrite it.
        preenche(q, diaUtil(10));
        q->FieldByName("DATA_EMISSAO")->SetValue(QDateTime(hoje.addDays(-6), QTime(0, 0)));
        clica(e->B_Grava);
        auto curta = [](const QDate &d) { return sys::formatDateTime(sys::formatSettings().ShortDateFormat, QDateTime(d, QTime(0, 0))); };
        EXPECT_EQ(dialogs->lastText(), "Data de Emissão não permitida!\r Informe uma data entre " + curta(hoje.addDays(-5)) + " e " + curta(hoje));
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        q->FieldByName("DATA_EMISSAO")->SetValue(QDateTime(hoje, QTime(0, 0)));
        // The post that accepts the date locks the edit; the save then closes the editor.
        q->Post();
        EXPECT_TRUE(e->AdrockDBDateTimeEdit1->isReadOnly());
        clica(e->B_Grava);
    });
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'M-9'").toInt(), 1);
}

TEST_F(DetalheReceber, SendingAnApprovedTitleAsksAndBringsItBackToPending)
{
    titulo(100, {{"MANUAL", 1}, {"SITUACAO_APROVACAO", "A"}, {"DATA_APROVACAO", "SQL:TRUNC(SYSDATE)"}, {"USUARIO_APROVACAO", "CHEFE"}});
    altera(100, [this](Editor *e) {
        // Inside the lambda a failed ASSERT leaves only the lambda, not the test, but it does keep
        // the checks below from running against a hidden button.
        ASSERT_FALSE(e->B_EnviarAprovacao->isHidden());
        EXPECT_EQ(e->B_EnviarAprovacao->Caption(), "Retornar Edição");
        EXPECT_EQ(e->Label36->Caption(), "Aprovação");
        EXPECT_FALSE(editavel(e->DBEdit4));
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        dialogs->expect(IDYES);
        clica(e->B_EnviarAprovacao);
        EXPECT_EQ(dialogs->lastText(), "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
        // The stored row is read straight after the answer, without a click on the save button:
        // the button's action writes the new state itself and also clears the approving user.
        EXPECT_EQ(armazenado(100, "SITUACAO_APROVACAO").toString(), "P");
        EXPECT_TRUE(armazenado(100, "USUARIO_APROVACAO").isNull());
        EXPECT_EQ(e->B_EnviarAprovacao->Caption(), "Enviar Aprovação");
        EXPECT_EQ(e->MainTable->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), "Pendente");
    });
}

TEST_F(DetalheReceber, TheLockedOpeningChangesNothingAndWritesNothingOnClose)
{
    titulo(110, {{"ORIGEM", "P"}, {"DATA_BAIXA", "SQL:TRUNC(SYSDATE)"}, {"VALOR_RECEBIDO", 100}, {"ID_ESPECIE_COBRANCA", 7}});
    alterar("1");
    // A snapshot of the stored row, compared again after closing, so a change to any column it
    // covers is noticed and not just one to VALOR.
    const QStringList antes = linha(110);
    TF_AprovacaoTituloPagar aprovacao;
    // Switched off beforehand so that the check at the end means something: the timer can be
    // running again only if the opening turned it on.
    aprovacao.Timer1->SetEnabled(false);
    aprovacao.Q_Empresa->Open();
    aprovacao.Q_Titulo->SQL.SetText("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 110");
    aprovacao.Q_Titulo->Open();
    // The handler is registered before the opening, since the modal runs inside AbreTituloReceber.
    // It puts 999 in VALOR, against the stored row, to give the close something it must discard.
    modal->expect([](TForm *f) {
        auto *e = qobject_cast<Editor *>(f);
        // The settled title shows, every state being on.
        EXPECT_EQ(e->MainTable->FieldByName("CHAVE")->AsInteger(), 110);
        for (QWidget *w : std::initializer_list<QWidget *>{e->DBEdit1, e->DBEdit2, e->DBEdit4, e->DBEdit27, e->AdrockDBDateTimeEdit3})
            EXPECT_FALSE(editavel(w)) << w->objectName().toStdString();
        EXPECT_FALSE(e->B_Grava->isEnabled());
        EXPECT_TRUE(e->B_Sair->isEnabled());
        // The slip tab's rule would open the slip button for this species: the lock stays.
        e->PageControl1->SetActivePage(e->TabBoleto);
        e->PageControl1Change();
        EXPECT_FALSE(e->btnNovoBoleto->isEnabled());
        EXPECT_FALSE(editavel(e->DBEdit4));
        // A change that slipped into the row is not written and no question is asked.
        e->MainTable->FieldByName("VALOR")->SetAsFloat(999);
        e->Close();
        return mrCancel;
    });
    const size_t caixas = dialogs->shown.size();
    TF_Titulo_Receber_Novo::AbreTituloReceber(&aprovacao);
    // Proves that the handler ran. Otherwise its checks would have been skipped and the test could
    // pass without having opened the editor.
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_EQ(linha(110), antes);
    EXPECT_TRUE(aprovacao.Timer1->Enabled());
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
}

TEST_F(DetalheReceber, TheRefreshAfterAnInstructionReadsTheStoredRowAndWritesNothing)
{
    titulo(120, {{"DESCONTO", 0}});
    altera(120, [this](Editor *e) {
        TDataSet *q = e->MainTable;
        q->FieldByName("VALOR")->SetAsFloat(777);  // typed, not saved
        // An instruction gives the stored title a discount.
        host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DESCONTO = 15 WHERE SEQUENCIAL_TITULO_RECEBER = 120");
        const size_t caixas = dialogs->shown.size();
        // The reload drops the typed 777 and brings back the stored 100 together with the new
        // discount of 15. The row returns to dsEdit with no pending update, so a later save starts
        // from the stored values and cannot restore the old discount of 0.
        e->RecarregaTituloReceber(false);
        EXPECT_EQ(dialogs->shown.size(), caixas);
        EXPECT_EQ(q->State(), TDataSetState::dsEdit);
        EXPECT_DOUBLE_EQ(q->FieldByName("DESCONTO")->AsFloat(), 15);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 100);
        EXPECT_FALSE(static_cast<TQuery *>(q)->UpdatesPending());
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 43").toInt(), 0);
        // A later save keeps the instruction's change.
        q->FieldByName("NUMERO_TITULO")->SetAsString("T120-B");
        clica(e->B_Grava);
    });
    EXPECT_DOUBLE_EQ(armazenado(120, "DESCONTO").toDouble(), 15);
    EXPECT_DOUBLE_EQ(armazenado(120, "VALOR").toDouble(), 100);
    EXPECT_EQ(armazenado(120, "NUMERO_TITULO").toString(), "T120-B");
}

TEST_F(DetalheReceber, DeletingAsksAndRemovesOnlyOnYes)
{
    titulo(130);
    TF_Titulo_Receber_Novo *l = lista();
    l->AbreUmTitulo(0, 130);
    // Each answer is queued just before its click. After No the row is still stored; after Yes it
    // is gone from both the table and the open dataset, so the list needs no further reopening to
    // show it.
    dialogs->expect(IDNO);
    l->B_ExcluiClick(l->B_Exclui);
    EXPECT_EQ(dialogs->lastText(), "Deseja excluir registro?");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 130").toInt(), 1);
    dialogs->expect(IDYES);
    l->B_ExcluiClick(l->B_Exclui);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 130").toInt(), 0);
    EXPECT_TRUE(l->Q_Titulo_Receber->IsEmpty());
}

TEST_F(DetalheReceber, TheLockedOpeningWithoutTheApprovalScreenSaysSo)
{
    // A try block is used instead of EXPECT_THROW because the message is checked too; ADD_FAILURE
    // covers the case where no error is raised. The empty modal list afterwards shows that the
    // error comes before a form is opened.
    try {
        TF_Titulo_Receber_Novo::AbreTituloReceber(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A tela de Aprovação Financeiro não está aberta."));
    }
    EXPECT_EQ(modal->shown, QStringList{});
}

TEST_F(DetalheReceber, ReturnModeAppliesWithoutCommitAndClosesWithoutAsking)
{
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente(CreateForm<TF_DevolucaoMercadoriaAssistente>());
    // Return mode is read from this global form and its flag, so both are set before the list and
    // the editor are used.
    F_DevolucaoMercadoriaAssistente = assistente.get();
    assistente->titulo_devolucao = true;
    TDatabase *db = nullptr;
    lista()->Show();
    novo([&db, this](Editor *e) {
        TDataSet *q = e->MainTable;
        db = static_cast<TQuery *>(q)->database();
        db->StartTransaction();  // the wizard's own transaction
        preenche(q, diaUtil(10));
        clica(e->B_Grava);
        EXPECT_FALSE(e->isVisible());
        EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
        EXPECT_TRUE(db->InTransaction());
        // Uncommitted rows are visible only to the connection that wrote them. Finding 1 here and
        // 0 after the rollback shows that the save applied the row but left the decision to the
        // caller's transaction.
        auto c = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'M-9'"));
        c->Open();
        EXPECT_EQ(c->Fields(0)->AsInteger(), 1);  // applied inside the wizard's transaction
    });
    // The pointer is set inside the editor's lambda, so null would mean that the editor never
    // opened.
    ASSERT_NE(db, nullptr);
    db->Rollback();
    auto c = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'M-9'"));
    c->Open();
    EXPECT_EQ(c->Fields(0)->AsInteger(), 0);  // nothing of it was committed

    // Closing with typed changes asks nothing in return mode.
    const size_t caixas = dialogs->shown.size();
    novo([](Editor *e) {
        e->MainTable->FieldByName("VALOR")->SetAsFloat(10);
        bool fecha = true;
        // The handler may veto the close through its argument. It starts as true and must stay
        // true, with no new box shown, although VALOR was just typed.
        e->FormCloseQuery(fecha);
        EXPECT_TRUE(fecha);
    });
    EXPECT_EQ(dialogs->shown.size(), caixas);
    // Cleared while the wizard still exists: the unique_ptr destroys it at the end of the test,
    // and the global would then point at a deleted form.
    F_DevolucaoMercadoriaAssistente = nullptr;
}

// The hidden "&Reabertura": a new manual title copied from the current one, its number with
// "-1", naming the title it reopens, the user's numeric id and the workstation's day, stored
// through the editor.
TEST_F(DetalheReceber, ReopeningCopiesTheTitleAsANewOneThroughTheEditor)
{
    const QDate vence = diaUtil(15);
    titulo(41, {{"NUMERO_TITULO", "R-41"}, {"VALOR", 250}, {"MULTA", 2}, {"MORA_DIARIA", 0.5}, {"DESCONTO", 5}, {"COMISSAO", 3},
                {"DESPESAS", 1.25}, {"TERMO_RESPONSABILIDADE", 1}, {"SEQUENCIAL_ESPECIE_TITULO", 2},
                {"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 40"},
                {"DATA_VENCIMENTO", QDateTime(vence, QTime(0, 0))}, {"DATA_VENCIMENTO_ORIGINAL", "SQL:TRUNC(SYSDATE) - 10"}});
    hoje = QDate::currentDate().addDays(-1);  // the workstation's day, not the server's
    TF_Titulo_Receber_Novo *l = lista();
    // The list is not shown here, so isVisibleTo() is asked whether the button would appear along
    // with it. Since the button is hidden and disabled, the handler is called directly below.
    EXPECT_FALSE(l->b_reabertura->isVisibleTo(l));
    EXPECT_FALSE(l->b_reabertura->isEnabled());
    EXPECT_EQ(l->b_reabertura->text(), "&Reabertura");
    l->AbreUmTitulo(0, 41);
    double nova = 0;
    modal->expect([&](TForm *f) {
        auto *e = qobject_cast<Editor *>(f);
        TDataSet *q = e->MainTable;
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        // The key is kept before the save, because the stored row is looked up by it once the
        // editor has closed. It stays 0 if the modal never ran, which the ASSERT below catches.
        nova = q->FieldByName("CHAVE")->AsFloat();
        EXPECT_NE(nova, 41);
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO")->AsString(), "R-41-1");
        EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), "D");
        clica(e->B_Grava);
        return descarta(e);
    });
    l->b_reaberturaClick(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    ASSERT_GT(nova, 0);
    const int uid = hostScalar("SELECT UID FROM DUAL").toInt();
    const QString dia = hoje.toString("dd/MM/yyyy");
    // Copied and renewed fields are checked side by side. The original due date stays ten days
    // back, while the emission date, forty days back in the source, becomes the workstation's day.
    // Dates go through TO_CHAR, so they compare as plain text without a time part.
    const std::pair<const char *, QVariant> esperados[] = {
        {"NUMERO_TITULO", "R-41-1"}, {"SEQUENCIAL_ESPECIE_TITULO", 2}, {"CODIGO_CLIENTE", 20}, {"CODIGO_EMPENHO", 500}, {"VALOR", 250},
        {"MULTA", 2}, {"MORA_DIARIA", 0.5}, {"DESCONTO", 5}, {"DESPESAS", 1.25}, {"COMISSAO", 3}, {"TERMO_RESPONSABILIDADE", 1},
        {"SEQUENCIAL_TITULO_ANTERIOR", 41}, {"ORIGEM", "D"}, {"USUARIO_REABERTURA", uid}, {"CODIGO_EMPRESA", 1},
        {"TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", vence.toString("dd/MM/yyyy")},
        {"TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY')", QDate::currentDate().addDays(-10).toString("dd/MM/yyyy")},
        {"TO_CHAR(DATA_REABERTURA, 'DD/MM/YYYY')", dia}, {"TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')", dia}};
    for (const auto &[coluna, valor] : esperados) {
        const QVariant v = hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :c").arg(QLatin1String(coluna)),
                                      {{"c", nova}});
        // Text compares as text and the rest as doubles, so it does not matter which numeric type
        // the driver returns: an expected 250 matches 250.0.
        if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray || valor.typeId() == QMetaType::Char)
            EXPECT_EQ(v.toString(), valor.toString()) << coluna;
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), valor.toDouble()) << coluna;
    }
    // The reopened title is left as it was.
    EXPECT_EQ(armazenado(41, "NUMERO_TITULO").toString(), "R-41");
}

}  // namespace
