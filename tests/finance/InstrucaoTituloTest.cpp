// The instruction screen on its own: the search (company, period, closed folders, free filter,
// pending titles left out), the instruction and species checks, adding one title, several and
// through "Pesquisar e &Incluir", the confirmation in one transaction with the late charges of
// a new species, the title sort and the rounding of Truncar.
#include "InstrucaoFixture.h"

#include <QApplication>
#include <cmath>

namespace {

// Adds the six titles most tests share. A test that needs further rows before the form is shown
// calls cenario() and tela() itself instead of aberta().
class InstrucaoTitulo : public InstrucaoFixture {
protected:
    // Titles 1-3 of company 1, 4 of company 2 (local company 2), 5 settled, 6 of client 21.
    void cenario()
    {
        // The open titles are worth 500, 150, 80, 100 and 40, all different, so totals and sort
        // order identify them. Title 4 takes its 100 from the default row.
        titulo(1, {{"VALOR", 500}});
        titulo(2, {{"VALOR", 150}, {"NUMERO_TITULO", "AB-2"}});
        titulo(3, {{"VALOR", 80}});
        titulo(4, {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL", 2}});
        titulo(5, {{"DATA_BAIXA", QDateTime(QDate::currentDate(), QTime(0, 0))}});
        titulo(6, {{"CODIGO_CLIENTE", 21}, {"VALOR", 40}});
    }

    TF_Instrucao_Titulo *aberta()
    {
        // The titles go in before FormShow(), because showing the form already fills the list.
        cenario();
        TF_Instrucao_Titulo *t = tela();
        t->FormShow();
        return t;
    }
};

TEST_F(InstrucaoTitulo, TruncarRoundsToCentsHalfUpByTheThirdDecimal)
{
    // The third decimal alone decides: 1.235 goes up to 1.24, while 7.124999 has a 4 there and
    // stays at 7.12 instead of being rounded first to 7.125 and then to 7.13. The results are
    // doubles, hence the small tolerance.
    const std::pair<double, double> casos[] = {{1.234, 1.23}, {1.235, 1.24}, {2.999, 3.00}, {10.0, 10.0}, {0.005, 0.01}, {7.124999, 7.12}};
    for (const auto &[valor, esperado] : casos)
        EXPECT_NEAR(TF_Instrucao_Titulo::Truncar(valor), esperado, 1e-9) << valor;
}

TEST_F(InstrucaoTitulo, TheSearchFiltersByCompanyPeriodAndFieldAndLeavesSettledTitlesOut)
{
    TF_Instrucao_Titulo *t = aberta();
    // The defaults matter to the rest of the file: searches with an empty text use this field and
    // operator to list everything the other filters let through.
    EXPECT_EQ(t->ComboBox1->Text(), QStringLiteral("Favorecido"));
    EXPECT_EQ(t->ComboBox2->Text(), QStringLiteral("Contendo"));
    // "<Todas>": every open title of every company.
    EXPECT_EQ(t->DBLookupComboBox1->KeyValue().toInt(), 0);
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 2, 3, 4, 6}));
    EXPECT_TRUE(t->b_adiciona->isEnabled());

    t->DBLookupComboBox1->SetKeyValue(1);
    // The text is upper-cased before it is compared, so "boi" finds "CARNES BOI LTDA". Title 6
    // belongs to company 1 too, but its client is "Açougue Sul".
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QStringLiteral("boi"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 2, 3}));
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Iniciado"), QStringLiteral("Açougue"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{}));  // upper case: "AÇOUGUE%"
    EXPECT_FALSE(t->b_adiciona->isEnabled());
    // The text is now compared as typed, so the mixed-case name is found. The option stays on for
    // the searches that follow, which is why "BOI" is in capitals there.
    t->RadioIdentico->SetChecked(true);
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Iniciado"), QStringLiteral("Açougue"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{6}));
    EXPECT_TRUE(t->b_adiciona->isEnabled());
    t->DBLookupComboBox1->SetKeyValue(2);
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QStringLiteral("BOI"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{4}));
    t->DBLookupComboBox1->SetKeyValue(0);
    // From here on all companies again. Of 500, 150, 80, 100 and 40, two values reach 150, the
    // limit itself included.
    busca(t, QStringLiteral("Valor"), QStringLiteral(">="), QStringLiteral("150"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 2}));
    // A quote in the typed value is a value, bound, not SQL.
    busca(t, QStringLiteral("Numero"), QStringLiteral("="), QStringLiteral("AB-2' OR '1'='1"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{}));
    // A match at the end: "-2" fits "AB-2" but not "T1" or the other default numbers.
    busca(t, QStringLiteral("Numero"), QStringLiteral("Finalizado"), QStringLiteral("-2"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{2}));

    // The period by due date: every title is due in 10 days; by issue, two days ago.
    t->CheckBox1->SetChecked(true);
    // Setting the box and running its handler are separate steps here; the handler is what shows
    // the dates.
    t->CheckBox1Click();
    EXPECT_TRUE(t->DateInicial->isVisibleTo(t));
    // With an empty text only the period filters, and the default one ends before the due date in
    // 10 days.
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{}));
    // The last day counts: a period that ends exactly on the due date brings all five titles back.
    t->DateFinal->SetDate(QDate::currentDate().addDays(10));
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 2, 3, 4, 6}));
    // Switches the period from due date to issue date. Nothing was issued inside the current range
    // until its start moves back to the day of issue, which also counts.
    t->RadioButton2->SetChecked(true);
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{}));
    t->DateInicial->SetDate(QDate::currentDate().addDays(-2));
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 2, 3, 4, 6}));

    // A field that is not one of the list's never reaches the statement.
    t->ComboBox1->addItem(QStringLiteral("\"Chave\" = 1 OR \"Chave\""));
    // The added entry is the last of the combo. It plays a field name with SQL in it, and the
    // search has to refuse it with an exception instead of running it.
    t->ComboBox1->SetItemIndex(t->ComboBox1->count() - 1);
    EXPECT_THROW(t->B_PesquisaClick(), Exception);
}

TEST_F(InstrucaoTitulo, ClosedFoldersListTitlesOfClosedLoadListsWithoutARemittanceInstruction)
{
    // cenario() and not aberta(), as the load lists and instructions below must be stored before
    // the form first searches.
    cenario();
    titulo(7, {{"SEQUENCIAL_ESPECIE_TITULO", 2}});  // its species is not remitted
    titulo(8, {{"ID_ESPECIE_COBRANCA", 9}});        // a wallet charge
    titulo(9);                                      // on an open load list
    // A title reaches its load list through its outgoing note: 700 is on list 70, which is closed,
    // and 710 on list 71, which has no closing date. Each linked title but 1 and 3 fails for one
    // reason: 2 has an instruction that remits, 5 is settled, 7 and 8 have the wrong species or
    // charge, 9 is on the open list. Titles 4 and 6 have no link to any list.
    for (const char *sql : {
             "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA_BAIXA) VALUES (70, TRUNC(SYSDATE) - 1)",
             "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (71)",
             "INSERT INTO NOVRA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 70, 700)",
             "INSERT INTO NOVRA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 71, 710)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 700)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 700)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 700)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (5, 700)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (7, 700)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (8, 700)",
             "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (9, 710)",
             // Title 2 already has a remitting instruction, title 3 one that remits nothing.
             "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
             "VALUES (900, 2, 3, '.')",
             "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
             "VALUES (901, 3, 4, '01/01/2030')",
         })
        host(QString::fromUtf8(sql));
    TF_Instrucao_Titulo *t = tela();
    t->FormShow();
    t->CheckBox2->SetChecked(true);
    t->CheckBox2Click();
    EXPECT_TRUE(t->cbEspecie->isVisibleTo(t));
    // The species filter is optional: its field opens only once its own box is checked.
    EXPECT_FALSE(t->edEspecie->isEnabled());
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 3}));
    EXPECT_EQ(t->Q_Titulo->FieldByName(QStringLiteral("Especie"))->AsString(), QStringLiteral("DUP"));
    t->cbEspecie->SetChecked(true);
    t->cbEspecieClick();
    EXPECT_TRUE(t->edEspecie->isEnabled());
    // Title 7 is an NP on the closed list, yet the search stays empty: choosing its species does
    // not lift the rule that the species must be remitted.
    t->edEspecie->SetText(QStringLiteral("NP"));
    t->edEspecieExit();
    EXPECT_EQ(t->lbEspecie->Caption(), QStringLiteral("Promissória"));
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{}));
    // No exit is simulated this time, and the search still follows the new code, so it takes the
    // text from the field itself.
    t->edEspecie->SetText(QStringLiteral("DUP"));
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 3}));
    // Checking the period unchecks the closed folders.
    t->CheckBox1->SetChecked(true);
    // The two filters exclude each other, and the handler of the one just checked clears the
    // other.
    t->CheckBox1Click();
    EXPECT_FALSE(t->CheckBox2->Checked());
}

TEST_F(InstrucaoTitulo, TheInstructionIsCheckedWhenTypedAndTheSearchOffersOnlyPermittedCodesUpToTheLimit)
{
    TF_Instrucao_Titulo *t = aberta();
    // Unknown code.
    t->Edit_Instrucao->SetText(QStringLiteral("99"));
    // The handler shows the message first and then throws EAbort, so both are checked, along with
    // the caption going back to its empty state.
    EXPECT_THROW(t->Edit_InstrucaoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Instrução cobrança inválida !"));
    EXPECT_EQ(t->Lb_Instrucao->Caption(), QStringLiteral("< Nenhum >"));
    // Without the permission.
    t->Edit_Instrucao->SetText(QStringLiteral("9"));
    // Code 9 is in the catalogue but has no row for this user, hence a message other than the one
    // for an unknown code.
    EXPECT_THROW(t->Edit_InstrucaoExit(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: "
                                                  "\"Sem permissão\".  Por favor, verifique")
                                       .arg(UsuarioBanco()));
    // Above the company's limit of 50, typed: accepted.
    instrucao(t, QStringLiteral("60"));
    EXPECT_EQ(t->Lb_Instrucao->Caption(), QStringLiteral("Instrução especial"));
    // The species can be entered only for an instruction that changes it, and 60 does not.
    EXPECT_FALSE(t->Edit_Especie->isEnabled());

    // The search lists the permitted codes up to 50: not 9, not 60.
    QList<int> oferecidos;
    // Runs while the search window is open, the only time its query can be read. The closing
    // Locate() is part of the answer: the window returns the current row, so code 5 becomes the
    // choice once mrOk closes it.
    modal->expect([&](TForm *) {
        TDataSet *q = F_PesquisaGlobal2->Query;
        for (q->First(); !q->Eof(); q->Next())
            oferecidos << q->FieldByName(QStringLiteral("Código"))->AsInteger();
        EXPECT_TRUE(q->Locate(QStringLiteral("Código"), 5));
        return mrOk;
    });
    t->b_instrucaoClick();
    // Sorted because the test is about which codes are offered, not about their order. Of the 18
    // in the catalogue, 9 and 60 are missing, which leaves 16.
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18}));
    // The chosen species-change instruction opens the species.
    EXPECT_EQ(t->Edit_Instrucao->Text(), QStringLiteral("5"));
    // Code 5 modifies the field "I", so picking it in the search window must open the species just
    // as typing it would.
    EXPECT_TRUE(t->Edit_Especie->isEnabled());
    EXPECT_TRUE(t->b_especie->isEnabled());
}

TEST_F(InstrucaoTitulo, AnInstructionWithoutComplementGivesADotAndADisabledField)
{
    TF_Instrucao_Titulo *t = aberta();
    instrucao(t, QStringLiteral("3"));
    vaiPara(t, 2);
    // Starts as false and is set inside the dialog, so the check after the click also fails if the
    // dialog never opened.
    bool desabilitado = false;
    // Written out instead of using detalhe(), because the pending row has to be looked at while
    // the dialog is open: the "." is there before OK.
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Instrucao_Titulo_Detalhe *>(f);
        desabilitado = !d->DBEdit1->isEnabled();
        EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString(), QStringLiteral("."));
        d->DBMemo1->SetText(QStringLiteral("baixar"));
        d->DBMemo1->DoExit(d->DBMemo1);
        d->B_OK->Click();
        return mrNone;
    });
    t->b_adicionaClick();
    EXPECT_TRUE(desabilitado);
    // Asserted because the fields read next belong to this row.
    ASSERT_EQ(chaves(t->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (QList<int>{2}));
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString(), QStringLiteral("."));
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("DESCRICAO_INSTRUCAO"))->AsString(), QStringLiteral("Pedido de baixa"));
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), QStringLiteral("AB-2"));
    // Only a species change carries a species to the title, so the column stays null for other
    // instructions.
    EXPECT_TRUE(t->Q_Instrucao->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->IsNull());
    EXPECT_EQ(t->Label6->Caption(), QStringLiteral("150,00"));
    EXPECT_TRUE(t->b_confirmar->isEnabled());
    // The pending title has left the list and stays out of later searches.
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 3, 4, 6}));
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 3, 4, 6}));
    // The pending title must also stay out when a period and a numeric field filter at once: keys
    // up to 3 give 1, 2 and 3, less the pending 2.
    t->CheckBox1->SetChecked(true);
    t->CheckBox1Click();
    t->DateFinal->SetDate(QDate::currentDate().addDays(30));
    busca(t, QStringLiteral("Chave"), QStringLiteral("<="), QStringLiteral("3"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 3}));

    // Cancel in the dialog adds nothing.
    vaiPara(t, 1);
    // The row prepared for the dialog has to disappear again on cancel: title 2 is still the only
    // pending one and the total remains 150, without the 500 of title 1.
    modal->expectClose(mrCancel);
    t->b_adicionaClick();
    EXPECT_EQ(chaves(t->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (QList<int>{2}));
    EXPECT_EQ(t->valor_total, 150);

    // "&Remove" takes the one row and its value away.
    t->b_removeClick();
    EXPECT_TRUE(t->Q_Instrucao->IsEmpty());
    EXPECT_EQ(t->valor_total, 0);
    EXPECT_FALSE(t->b_confirmar->isEnabled());
    // A removed title becomes available again: it returns to the list without a new search.
    EXPECT_TRUE(chaves(t->Q_Titulo).contains(2));
}

TEST_F(InstrucaoTitulo, TwoSelectedTitlesWithADateComplementShareTheServerDateComplementAndObservation)
{
    TF_Instrucao_Titulo *t = aberta();
    instrucao(t, QStringLiteral("4"));
    t->DBGrid1->clearSelection();
    // The list reads 1, 2, 3, 4, 6, so rows 0 and 2 are titles 1 and 3.
    t->DBGrid1->selectRow(0);
    // The flags add the second row to the selection; selecting it with a clear would drop the
    // first.
    t->DBGrid1->selectionModel()->select(t->DBGrid1->model()->index(2, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QString dataMostrada;
    // The complement is refused until it is a date.
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Instrucao_Titulo_Detalhe *>(f);
        dataMostrada = d->AdrockDBDateTimeEdit1->text();
        // The instruction's date is shown but cannot be changed: it comes from the server.
        EXPECT_FALSE(d->AdrockDBDateTimeEdit1->isEnabled());
        EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->EditMask, QStringLiteral("99/99/0000"));
        // 31/02/2030 fits the mask 99/99/0000 but is no date, so this shows that OK checks the
        // value and not just its shape.
        t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(QStringLiteral("31/02/2030"));
        // The handler is called directly so that EAbort reaches the test. The dialog stays open
        // after the refusal, and the same row is corrected and accepted below.
        EXPECT_THROW(d->B_OKClick(nullptr), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data inválida. Por favor, verifique!"));
        t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->SetAsString(QStringLiteral("15/03/2030"));
        d->DBMemo1->SetText(QStringLiteral("cliente pediu"));
        d->DBMemo1->DoExit(d->DBMemo1);
        d->B_OK->Click();
        return mrNone;
    });
    // One answer is queued and one click made for two titles: the dialog opens once, and its
    // values are copied to the second row.
    t->b_adicionaClick();
    EXPECT_EQ(dataMostrada, DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_EQ(chaves(t->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (QList<int>{1, 3}));
    // Each row is made current before it is read, since FieldByName() gives the values of the
    // current one.
    for (int r = 0; r < 2; ++r) {
        t->Q_Instrucao->setCurrentRow(r);
        EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("DATA"))->AsDateTime().date(), DataHoraServidor().date());
        EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString(), QStringLiteral("15/03/2030"));
        EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("cliente pediu"));
    }
    // 500 of title 1 plus 80 of title 3.
    EXPECT_EQ(t->valor_total, 580);
    EXPECT_EQ(t->Label6->Caption(), QStringLiteral("580,00"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{2, 4, 6}));
}

TEST_F(InstrucaoTitulo, ANegativeNumberComplementIsRefusedInTheDialog)
{
    TF_Instrucao_Titulo *t = aberta();
    // Instruction 6, a discount, takes a number as its complement.
    instrucao(t, QStringLiteral("6"));
    vaiPara(t, 3);
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Instrucao_Titulo_Detalhe *>(f);
        d->DBEdit1->setText(QStringLiteral("-5"));
        EXPECT_THROW(d->B_OKClick(nullptr), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não são permitidos valores negativos!"));
        // OK was refused, so the dialog has to be closed in another way. Cancel also makes sure
        // that the refused row is not left behind as pending.
        return mrCancel;
    });
    t->b_adicionaClick();
    EXPECT_TRUE(t->Q_Instrucao->IsEmpty());
}

TEST_F(InstrucaoTitulo, SearchAndAddOverThreeTitlesShowsThemAndAddsTheFirstOnly)
{
    TF_Instrucao_Titulo *t = aberta();
    // Instruction 2 needs no typed value: the empty complement given below ends up as ".".
    instrucao(t, QStringLiteral("2"));
    t->DBLookupComboBox1->SetKeyValue(1);
    t->ComboBox1->SetItemIndex(t->ComboBox1->findText(QStringLiteral("Favorecido")));
    t->Word_Search->SetText(QStringLiteral("BOI"));
    // A single answer for three titles found: a dialog for each of them would have no answer
    // waiting.
    detalhe(QString(), QStringLiteral("protesto"));
    t->SpeedButton2Click();
    // The keys found are handed over through this table, under CHAVE 0. All three are there
    // although only one is added.
    EXPECT_EQ(hostList(QStringLiteral("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO")), QStringLiteral("1,2,3"));
    ASSERT_EQ(t->Q_Instrucao->RecordCount(), 1);
    // Which of the three comes first is not fixed, so the test takes the key that was added and
    // works out the rest from it.
    const int primeiro = t->Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger();
    EXPECT_TRUE(primeiro >= 1 && primeiro <= 3);
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString(), QStringLiteral("."));
    // The list shows the others found.
    QList<int> resto{1, 2, 3};
    resto.removeAll(primeiro);
    EXPECT_EQ(chaves(t->Q_Titulo), resto);
}

TEST_F(InstrucaoTitulo, ConfirmWritesOneRowPerPendingTitleAndEmptiesTheList)
{
    TF_Instrucao_Titulo *t = aberta();
    instrucao(t, QStringLiteral("4"));
    vaiPara(t, 1);
    detalhe(QStringLiteral("01/06/2030"), QStringLiteral("novo vencimento"));
    t->b_adicionaClick();
    vaiPara(t, 3);
    // The observation is left empty on purpose; it is expected to be stored as null and appears as
    // "-" in the list below.
    detalhe(QStringLiteral("02/06/2030"), QString());
    t->b_adicionaClick();
    t->b_confirmarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação confirmada !"));
    // Each stored row is read as title, instruction, complement, observation, account, user and
    // date, and the rows are joined by commas. No account was chosen, so NVL gives 0. The time is
    // 00:00 because the instruction keeps the day only. Ordering by the key shows that the rows
    // were written in the order they were added.
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || '|' || CODIGO_INSTRUCAO_COBRANCA || '|' || COMPLEMENTO || '|' ||\n"
                                      "       NVL(OBSERVACAO, '-') || '|' || NVL(SEQ_CONTA_CORRENTE, 0) || '|' || USUARIO || '|' ||\n"
                                      "       TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI')\n"
                                      "  FROM NOVRA_FIN.INSTRUCAO_TITULO ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER")),
              QStringLiteral("1|4|01/06/2030|novo vencimento|0|%1|%2,3|4|02/06/2030|-|0|%1|%2")
                  .arg(CodigoUsuarioBanco())
                  .arg(DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00")));
    // The creation columns are checked apart, as the exact time cannot be predicted.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE USUARIO_CRIACAO = USER AND DATA_CRIACAO IS NOT NULL")).toInt(), 2);
    EXPECT_TRUE(t->Q_Instrucao->IsEmpty());
    // After a successful confirmation the screen is ready for another instruction, with no code
    // and nothing to confirm or remove.
    EXPECT_EQ(t->Edit_Instrucao->Text(), QString());
    EXPECT_FALSE(t->b_confirmar->isEnabled());
    EXPECT_FALSE(t->b_remove->isEnabled());
    // A transaction left open would keep the rows locked and uncommitted, even with the success
    // message on screen.
    EXPECT_FALSE(TDatabase::FindDatabase(QStringLiteral("Data_Base"))->InTransaction());
}

TEST_F(InstrucaoTitulo, ASpeciesChangeToAnotherBankStoresTheNewLateChargesAndTheServerMovesTheTitle)
{
    TF_Instrucao_Titulo *t = aberta();
    instrucao(t, QStringLiteral("5"));
    // The titles are charged by species 7 through bank 1. Species 8 belongs to bank 2, and it is
    // this change of bank that brings new late charges and asks for an account.
    t->Edit_Especie->SetText(QStringLiteral("8"));
    t->Edit_EspecieExit();
    EXPECT_EQ(t->Lb_Especie->Caption(), QStringLiteral("Cobrança Banco Dois"));
    ASSERT_TRUE(t->pnlContaCorrente->isVisibleTo(t));
    // The account: a local company first, then a number of the species' bank and of that company.
    vaiPara(t, 1);
    t->b_adicionaClick();
    // Without a local company the add stops at the message, before any row is made.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a Empresa Local!"));
    EXPECT_TRUE(t->Q_Instrucao->IsEmpty());
    t->EdtEmpresaLocal->SetText(QStringLiteral("1"));
    t->ValidaEmpresaLocal(false);
    EXPECT_EQ(t->lblDescricaoEmpresaLocal->Caption(), QStringLiteral("Frigorífico Modelo"));
    // Each number fails on one side only: 777 is in bank 2 but belongs to company 3, and 555
    // belongs to company 1 but is in bank 1. The message is the same for both.
    for (const char *numero : {"777", "555"}) {
        t->EdtContaCorrente->SetText(QString::fromLatin1(numero));
        EXPECT_FALSE(t->SelecionaContaCorrente(false));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"));
    }
    t->EdtContaCorrente->SetText(QStringLiteral("12345"));
    ASSERT_TRUE(t->SelecionaContaCorrente(false));
    EXPECT_EQ(t->lblDescricaoContaCorrente->Caption(), QStringLiteral("Conta Movimento"));
    EXPECT_EQ(t->lblDescricaoBanco->Caption(), QStringLiteral("2 - Banco Dois"));
    EXPECT_EQ(t->lblDescricaoAgencia->Caption(), QStringLiteral("0001 - Centro"));
    // The key is what the pending row stores and the title finally receives, so it is checked
    // apart from the captions.
    EXPECT_EQ(t->contaCorrenteSelecionada->getSequencialContaCorrente(), 100);

    // No dialog for a species change: the species as complement, "." as observation.
    vaiPara(t, 1);
    // Title 1 has just been located again, because accepting the local company reran the search.
    t->b_adicionaClick();
    ASSERT_EQ(t->Q_Instrucao->RecordCount(), 1);
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString(), QStringLiteral("8"));
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QStringLiteral("."));
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsInteger(), 8);
    EXPECT_EQ(t->Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsInteger(), 100);
    // Nothing was queued for a dialog, and this confirms that none was opened.
    EXPECT_EQ(modal->shown, QStringList());
    t->b_confirmarClick();

    // Stored as the title editor stores them and the settlement reads them: interest by
    // METODO_C (the configuration in lower case) as the species' 2 %, the fine by METODO_A as
    // its 3 %. One day late the 500.00 owe 500 + 2 % of 500 (10.00) + 3 % of 500 (15.00).
    EXPECT_NEAR(coluna(QStringLiteral("SELECT MORA_DIARIA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).toDouble(), 2, 1e-9);
    EXPECT_NEAR(coluna(QStringLiteral("SELECT MULTA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).toDouble(), 3, 1e-9);
    EXPECT_NEAR(coluna(QStringLiteral("SELECT NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO + 1) "
                                      "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).toDouble(),
                525, 1e-9);
    // The server moved the title to the new species, its bank and the chosen account.
    EXPECT_EQ(hostList(QStringLiteral("SELECT ID_ESPECIE_COBRANCA || '|' || CODIGO_BANCO || '|' || SEQUENCIAL_CONTA_CORRENTE\n"
                                      "  FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")),
              QStringLiteral("8|2|100"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT COMPLEMENTO || '|' || OBSERVACAO || '|' || SEQ_CONTA_CORRENTE FROM NOVRA_FIN.INSTRUCAO_TITULO")),
              QStringLiteral("8|.|100"));
    // The confirmation clears the instruction, and the account panel, which belongs to the
    // species, goes with it.
    EXPECT_FALSE(t->pnlContaCorrente->isVisibleTo(t));
}

TEST_F(InstrucaoTitulo, TheLocalCompanyOfABankSpeciesNarrowsTheList)
{
    TF_Instrucao_Titulo *t = aberta();
    instrucao(t, QStringLiteral("5"));
    t->Edit_Especie->SetText(QStringLiteral("8"));
    t->Edit_EspecieExit();
    // Company 9 does not exist. The message is shown without an exception, and the description is
    // emptied so that no earlier name stays beside a wrong code.
    t->EdtEmpresaLocal->SetText(QStringLiteral("9"));
    t->ValidaEmpresaLocal(false);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Empresa Local não cadastrada!"));
    EXPECT_EQ(t->lblDescricaoEmpresaLocal->Caption(), QString());
    // Company 2 is title 4's local company: the search runs at once with it.
    t->EdtEmpresaLocal->SetText(QStringLiteral("2"));
    t->ValidaEmpresaLocal(false);
    EXPECT_EQ(t->lblDescricaoEmpresaLocal->Caption(), QStringLiteral("Filial Norte"));
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{4}));
    // A species without bank collection hides the account and the list is every local company's.
    t->Edit_Especie->SetText(QStringLiteral("9"));
    // Species 9 is a wallet charge without a bank. The company typed before is not cleared by the
    // test, yet it no longer narrows the list: all five open titles return.
    t->Edit_EspecieExit();
    EXPECT_FALSE(t->pnlContaCorrente->isVisibleTo(t));
    busca(t, QStringLiteral("Favorecido"), QStringLiteral("Contendo"), QString());
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 2, 3, 4, 6}));
}

TEST_F(InstrucaoTitulo, ASpeciesChangeWithinTheSameBankKeepsTheLateCharges)
{
    cenario();
    // The bank is set to 2 directly while the species stays 7, so the change to species 8 remains
    // within one bank. The charges 1 and 0.5 differ from the 3 and 2 of species 8, so an overwrite
    // would show.
    host(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET MULTA = 1, MORA_DIARIA = 0.5, CODIGO_BANCO = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 1"));
    TF_Instrucao_Titulo *t = tela();
    t->FormShow();
    instrucao(t, QStringLiteral("5"));
    t->Edit_Especie->SetText(QStringLiteral("8"));
    t->Edit_EspecieExit();
    t->EdtEmpresaLocal->SetText(QStringLiteral("1"));
    t->EdtContaCorrente->SetText(QStringLiteral("12345"));
    vaiPara(t, 1);
    t->b_adicionaClick();
    t->b_confirmarClick();
    // The server formats the expected text as well, so the way it writes 0.5, with or without a
    // zero and with a point or a comma, is the same on both sides.
    EXPECT_EQ(hostList(QStringLiteral("SELECT MULTA || '|' || MORA_DIARIA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")),
              hostList(QStringLiteral("SELECT 1 || '|' || 0.5 FROM DUAL")));
}

TEST_F(InstrucaoTitulo, AFailureAtTheSecondInsertLeavesNoInstructionAndThePendingListAsItWas)
{
    TF_Instrucao_Titulo *t = aberta();
    instrucao(t, QStringLiteral("1"));
    vaiPara(t, 1);
    // Rebates of 30 and 20: different amounts, so that each title can be recognised by its own at
    // the end.
    detalhe(QStringLiteral("30"), QStringLiteral("a"));
    t->b_adicionaClick();
    vaiPara(t, 2);
    detalhe(QStringLiteral("20"), QStringLiteral("b"));
    t->b_adicionaClick();
    // The key the second row will take is already stored.
    const double proxima = hostScalar(QStringLiteral("SELECT NOVRA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL FROM DUAL")).toDouble();
    // If NEXTVAL gave 50, the confirmation takes 51 for the first row and 52 for the second. The
    // key planted here is therefore the value read plus 2: the first insert succeeds and the
    // second meets a duplicate. The planted row belongs to title 6, which keeps it out of the
    // counts for titles 1 and 2.
    host(QStringLiteral("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                        "COMPLEMENTO) VALUES (:K, 6, 2, '.')"),
         {{"K", proxima + 2}});
    // Any exception will do: what matters is the state it leaves behind.
    EXPECT_ANY_THROW(t->b_confirmarClick());
    // The first insert had already succeeded, so a count of 0 shows that it was rolled back along
    // with the second.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2)")).toInt(), 0);
    // The rebate of the first row was taken back with it.
    EXPECT_EQ(coluna(QStringLiteral("SELECT NVL(ABATIMENTO, 0) FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")).toDouble(), 0);
    EXPECT_FALSE(TDatabase::FindDatabase(QStringLiteral("Data_Base"))->InTransaction());
    // The screen keeps everything needed for another try: both rows, the total of 500 + 150, the
    // button and the typed code.
    EXPECT_EQ(chaves(t->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER"), (QList<int>{1, 2}));
    EXPECT_EQ(t->valor_total, 650);
    EXPECT_TRUE(t->b_confirmar->isEnabled());
    EXPECT_EQ(t->Edit_Instrucao->Text(), QStringLiteral("1"));
    // A second try goes through once the conflict is gone.
    host(QStringLiteral("DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 6"));
    // The same pending rows are confirmed without being entered again, and each title now has its
    // own rebate.
    t->b_confirmarClick();
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER || '=' || ABATIMENTO FROM NOVRA_FIN.TITULO_RECEBER\n"
                                      " WHERE SEQUENCIAL_TITULO_RECEBER IN (1, 2) ORDER BY 1")),
              QStringLiteral("1=30,2=20"));
}

TEST_F(InstrucaoTitulo, TheTitleColumnSortsTheListUnderTheHourglass)
{
    TF_Instrucao_Titulo *t = aberta();
    // The grid's columns need not follow the order of the fields, so the column is looked up
    // through the field it shows. ColumnField() is tested for null before it is used.
    const int valor = t->Q_Titulo->FieldByName(QStringLiteral("Valor"))->Index();
    int coluna = -1;
    for (int c = 0; c < t->DBGrid1->ColumnCount(); ++c)
        if (t->DBGrid1->ColumnField(c) && t->DBGrid1->ColumnField(c)->Index() == valor)
            coluna = c;
    // Stops the test if no column shows the value: -1 must not reach the title click.
    ASSERT_GE(coluna, 0);
    // The list reopens under the hourglass.
    const TDataSetNotifyEvent antes = t->Q_Titulo->BeforeOpen;
    bool ampulheta = false;
    // The event fires at the moment the list reopens, the only time the cursor can be observed.
    // The screen's own handler is still called, so the query opens as it normally does. The
    // override cursor is null when none is set, hence the test before its shape.
    t->Q_Titulo->BeforeOpen = [&](TDataSet *d) {
        ampulheta = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        antes(d);
    };
    t->DBGrid1TitleClick(coluna);
    EXPECT_TRUE(ampulheta);
    // The hourglass has to be taken off again, or it would stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The sort is written after a marker in the SQL text, which gives the next sort a fixed place
    // to replace.
    EXPECT_TRUE(t->Q_Titulo->SQL.Text().contains(QStringLiteral("/* Clausula ORDER BY T */\nORDER BY \"Valor\"")));
    // Ascending by value: 40, 80, 100, 150 and 500 are titles 6, 3, 4, 2 and 1.
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{6, 3, 4, 2, 1}));
    // A second sort replaces the first instead of adding to it.
    t->DBGrid1TitleClick(0);
    // Two ORDER BY clauses would not be valid SQL. The quote in the counted text matches the
    // clause itself and not the marker's comment, and the order by key below shows that the new
    // sort took effect.
    EXPECT_EQ(t->Q_Titulo->SQL.Text().count(QStringLiteral("ORDER BY \"")), 1);
    EXPECT_EQ(chaves(t->Q_Titulo), (QList<int>{1, 2, 3, 4, 6}));
}

}  // namespace
