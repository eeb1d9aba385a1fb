// The PAGFOR Bradesco and HSBC tabs, whose payment-form lists switch the pages themselves, their
// radio-group exits and the balance-check time default of the DOC sheet.
#include "ModalidadeFixture.h"

namespace {

// Each helper works on the payment form while it is open: a test passes its steps as a lambda,
// which pagfor or hsbc runs inside the modal form on a new row that is never saved.
struct Pagfor : Formulario {
    static TField *c(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna)); }
    static bool visivel(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *nome) { return TF_Titulo_Pagar_Detalhe_Modalidade::Visivel(f->Controle(QString::fromLatin1(nome))); }
    // Chooses an item as the user does: the index is set first and OnCloseUp is then fired by
    // hand, as it is the event that applies the choice. Positions count from zero.
    static void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *combo, int posicao)
    {
        auto *l = f->Controle<TDBComboBox>(QString::fromLatin1(combo));
        ASSERT_NE(l, nullptr) << combo;
        l->SetItemIndex(posicao);
        l->OnCloseUp(l, posicao);
    }
    // Returns the object names of the visible tabs in page order. Comparing it with a list of one
    // name also proves that the remaining pages are hidden.
    static QStringList abas(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *controle)
    {
        QStringList out;
        auto *pc = f->Controle<TPageControl>(QString::fromLatin1(controle));
        for (int i = 0; i < pc->PageCount(); ++i)
            if (pc->Pages(i)->TabVisible())
                out << pc->Pages(i)->objectName();
        return out;
    }
    // A new PAGFOR Bradesco (layout other than CNAB 240) or HSBC row.
    void pagfor(const char *forma, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade *)> &acao, const QVariantMap &campos = {})
    {
        novo(1, 237, forma, QStringLiteral("PAGFOR"), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            acao(f);
            return mrCancel;
        }, campos);
        // Drops the unsaved row from the editor's query, so that tests that call this helper
        // several times start each visit without leftovers.
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    void hsbc(const char *forma, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade *)> &acao, const QVariantMap &campos = {})
    {
        // Same steps for bank 399, which is given no layout name.
        novo(1, 399, forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            acao(f);
            return mrCancel;
        }, campos);
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
};

// The panel needs a supplier's bank that is filled in and is not 237: bank 341 shows it, while 237
// itself and an empty bank hide it.
TEST_F(Pagfor, DdaShowsTheSlipDataOnlyForAnotherBanksSlip)
{
    titulo(1, {{"VALOR", 1000}});
    for (const auto &caso : {std::pair{341, true}, std::pair{237, false}, std::pair{0, false}}) {
        const int banco = caso.first;
        const bool painel = caso.second;
        SCOPED_TRACE(banco);
        pagfor("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // 0 in the case list stands for no bank and is written as null, not as the number 0.
            c(f, "CODIGO_BANCO_FORNECEDOR")->SetValue(banco ? QVariant(banco) : QVariant());
            escolhe(f, "DBComboBox1", 7);
            EXPECT_EQ(c(f, "MODALIDADE_PAGAMENTO")->AsString(), "30");
            EXPECT_EQ(abas(f, "PageControl2"), QStringList{"TabDDA"});
            EXPECT_EQ(f->Controle<TTabSheet>("TabDDA")->Caption(), QStringLiteral("Rastreamento de Titulos (DDA)"));
            EXPECT_EQ(visivel(f, "Panel14"), painel);
        });
    }
}

// Walks one new row through three states of the same sheet: TED CIP, TED CIP with the same holder,
// and DOC. Each later step also checks that the controls of the one before were switched back.
TEST_F(Pagfor, TedCipOnANewRowAndTheSameHolderPurposes)
{
    titulo(1, {{"VALOR", 1000}});
    pagfor("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        escolhe(f, "DBComboBox1", 4);
        EXPECT_EQ(c(f, "MODALIDADE_PAGAMENTO")->AsString(), "07");
        // Choosing this form also fills CAMPO_LIVRE, which was not touched by the test.
        EXPECT_EQ(c(f, "CAMPO_LIVRE")->AsString(), "C");
        EXPECT_EQ(abas(f, "PageControl2"), QStringList{"TabSheet_doc"});
        EXPECT_EQ(f->Controle<TTabSheet>("TabSheet_doc")->Caption(), QStringLiteral("TED CIP"));
        EXPECT_TRUE(f->Controle<TDBEdit>("DBEdit1")->ReadOnly());
        EXPECT_TRUE(visivel(f, "AdrockDBDateTimeEdit4"));
        EXPECT_TRUE(visivel(f, "AdrockRadioGroup3"));
        EXPECT_FALSE(visivel(f, "AdrockRadioGroup4"));
        // "D (Mesma Titularidade)": the second purpose group, with items 1 and 12 only.
        f->Controle<TCustomRadioGroup>("AdrockRadioGroup2")->SetItemIndex(1);
        // Setting the index from code is followed by the click handler, in that order, because the
        // handler decides by the chosen item which purpose group to show.
        f->AdrockRadioGroup2Click();
        EXPECT_FALSE(visivel(f, "AdrockRadioGroup3"));
        EXPECT_TRUE(visivel(f, "AdrockRadioGroup4"));
        // The inner parentheses keep the macro from taking the comma of the list as the start of
        // another argument.
        EXPECT_EQ(f->Controle<TDBRadioGroup>("AdrockRadioGroup4")->Values, (QStringList{"1", "12"}));
        // DOC: the amount is writable again and the balance-check time leaves.
        escolhe(f, "DBComboBox1", 2);
        EXPECT_FALSE(f->Controle<TDBEdit>("DBEdit1")->ReadOnly());
        EXPECT_FALSE(visivel(f, "AdrockDBDateTimeEdit4"));
        EXPECT_EQ(f->Controle<TTabSheet>("TabSheet_doc")->Caption(), QStringLiteral("DOC - Documento de Ordem de Crédito"));
    });
}

// Goes from cheque to credit and on to real-time credit. The last two share a sheet, so its
// caption and the swap between the radio group and the date edit are what tell them apart.
TEST_F(Pagfor, CreditAfterChequeOpEmptiesTheInstruction)
{
    titulo(1, {{"VALOR", 1000}});
    pagfor("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        escolhe(f, "DBComboBox1", 1);
        EXPECT_EQ(abas(f, "PageControl2"), QStringList{"TabSheet_ChequeOp"});
        EXPECT_TRUE(f->Controle<TDBEdit>("DBEdit1")->ReadOnly());
        // Both values are set so that the next choice has something to overwrite: the instruction
        // must become null and "02" must become "05".
        c(f, "INSTRUCAO")->SetAsString("Retirar na agência");
        c(f, "TIPO_DOCUMENTO")->SetAsString("02");
        escolhe(f, "DBComboBox1", 0);
        EXPECT_TRUE(c(f, "INSTRUCAO")->IsNull());
        EXPECT_EQ(c(f, "TIPO_DOCUMENTO")->AsString(), "05");
        EXPECT_TRUE(visivel(f, "AdrockRadioGroup5"));
        EXPECT_FALSE(visivel(f, "AdrockDBDateTimeEdit1"));
        escolhe(f, "DBComboBox1", 3);
        EXPECT_FALSE(visivel(f, "AdrockRadioGroup5"));
        EXPECT_TRUE(visivel(f, "AdrockDBDateTimeEdit1"));
        EXPECT_EQ(f->Controle<TTabSheet>("TabSheet_cc")->Caption(), QStringLiteral("Crédito em Conta Corrente Real Time"));
    });
}

// Showing a stored "01" row writes nothing: it keeps its instruction and document type (only the
// user's choice of the form empties the instruction); a new row takes the document type "05" of
// its insert default.
TEST_F(Pagfor, ShowingARowWritesNothing)
{
    titulo(1, {{"VALOR", 1000}});
    // The row is not made by pagfor here, so the layout that it would pass is set on the bank
    // itself.
    host("UPDATE NOVRA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237");
    // The instruction is filled and the document type "02" differs from the default "05", so any
    // write made by merely showing the row would be noticed.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, "
         "MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, INSTRUCAO, TIPO_DOCUMENTO) VALUES (9, 1, 100, 237, '01', 'Crédito Conta Corrente', "
         "'Retirar na agência', '02')");
    TQuery *m = modalidades(1);
    // AlteraRegistro works on the current row of the query, so the test stops here if row 9 is not
    // found.
    ASSERT_TRUE(m->Locate("ID_TITULO_PAGAR_MODALIDADE", 9));
    modal->expect([&](TForm *) {
        TF_Titulo_Pagar_Detalhe_Modalidade *f = form();
        EXPECT_TRUE(f->Controle<TTabSheet>("TabBradesco")->TabVisible());
        EXPECT_EQ(c(f, "INSTRUCAO")->AsString(), QStringLiteral("Retirar na agência"));
        EXPECT_EQ(c(f, "TIPO_DOCUMENTO")->AsString(), "02");
        EXPECT_EQ(c(f, "MODALIDADE_PAGAMENTO")->AsString(), "01");
        f->MainTable->Cancel();
        return mrCancel;
    });
    form()->AlteraRegistro(m);
    m->CancelUpdates();
    // Read from the table after the cancel, so it tells whether showing the row changed what is
    // stored.
    EXPECT_EQ(guardado(9, "INSTRUCAO").toString(), QStringLiteral("Retirar na agência"));

    pagfor("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) { EXPECT_EQ(c(f, "TIPO_DOCUMENTO")->AsString(), "05"); });
}

// The exit handlers are called directly, each with the field first missing or foreign and then
// with a valid value. They may fill or correct, but must leave a valid choice alone.
TEST_F(Pagfor, ExitsOfTheDocTedAndDdaGroupsFillWhatIsMissing)
{
    titulo(1, {{"VALOR", 1000}});
    pagfor("03", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // Leaving "Tipo DOC/TED" without a purpose gives purpose 1; one chosen stays.
        c(f, "FINALIDADE_DOC")->Clear();
        f->AdrockRadioGroup2Exit();
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "1");
        c(f, "FINALIDADE_DOC")->SetAsString("12");
        f->AdrockRadioGroup2Exit();
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "12");
        // The purpose's exit turns an HSBC account type into this page's "01".
        for (const char *tipo : {"", "2"}) {
            // An empty string in the list is written as null, so the loop covers both a missing
            // account type and the foreign "2".
            c(f, "TIPO_CONTA")->SetValue(*tipo ? QVariant(QString::fromLatin1(tipo)) : QVariant());
            f->AdrockRadioGroup3Exit();
            EXPECT_EQ(c(f, "TIPO_CONTA")->AsString(), "01") << tipo;
        }
        c(f, "TIPO_CONTA")->SetAsString("12");
        f->AdrockRadioGroup3Exit();
        // "12" is a value of this page, so the exit that replaced null and "2" keeps it.
        EXPECT_EQ(c(f, "TIPO_CONTA")->AsString(), "12");
        // The balance-check time: an empty or foreign kind becomes "C", "D" survives.
        for (const auto &caso : {std::pair{"", "C"}, std::pair{"X", "C"}, std::pair{"D", "D"}}) {
            const char *antes = caso.first;
            c(f, "CAMPO_LIVRE")->SetValue(*antes ? QVariant(QString::fromLatin1(antes)) : QVariant());
            f->AdrockDBDateTimeEdit4Exit();
            // Null and "X" both end as "C", while "D" is kept.
            EXPECT_EQ(c(f, "CAMPO_LIVRE")->AsString(), QString::fromLatin1(caso.second)) << antes;
        }
        // The DDA account type gives a document type only while that group is shown.
        c(f, "TIPO_DOCUMENTO")->Clear();
        // The group's visibility is set by hand to try the same exit both ways: hidden, the
        // document type stays null; shown, it becomes "01".
        f->Controle("cxDBRadioGroup18")->setVisible(false);
        f->cxDBRadioGroup10Exit();
        EXPECT_TRUE(c(f, "TIPO_DOCUMENTO")->IsNull()) << c(f, "TIPO_DOCUMENTO")->AsString().toStdString();
        f->Controle("cxDBRadioGroup18")->setVisible(true);
        f->cxDBRadioGroup10Exit();
        EXPECT_EQ(c(f, "TIPO_DOCUMENTO")->AsString(), "01");
    });
}

// No list is touched here: the form code that the row starts with, "07" or "02", must by itself
// select the page, its caption and the read-only edits.
TEST_F(Pagfor, TheShownPageFollowsTheStoredFormWithoutTheChoicesWrites)
{
    titulo(1, {{"VALOR", 1000}});
    pagfor("07", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_TRUE(f->Controle<TTabSheet>("TabSheet_doc")->TabVisible());
        EXPECT_FALSE(f->Controle<TTabSheet>("TabSheet_cc")->TabVisible());
        EXPECT_EQ(f->Controle<TTabSheet>("TabSheet_doc")->Caption(), QStringLiteral("TED CIP"));
        EXPECT_TRUE(f->Controle<TDBEdit>("DBEdit1")->ReadOnly());
    });
    hsbc("02", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_EQ(abas(f, "PageControl3"), QStringList{"TabSheet1"});
        EXPECT_EQ(f->Controle<TTabSheet>("TabSheet1")->Caption(), QStringLiteral("Crédito Administrativo"));
        EXPECT_FALSE(f->Controle<TDBEdit>("DBEdit7")->ReadOnly());
        EXPECT_TRUE(f->Controle<TDBEdit>("DBEdit8")->ReadOnly());
        EXPECT_FALSE(visivel(f, "DBEdit11"));
    });
}

// Moves from form "01" to "34", then to "05" and last to the blank item, on one row, so each step
// also has to undo what the one before had set on the controls.
TEST_F(Pagfor, HsbcFormsSwitchPagesAccountEditsAndTheInssCode)
{
    titulo(1, {{"VALOR", 1000}});
    hsbc("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        c(f, "CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(2100);
        // A purpose other than the expected one is set first, so that the 95 below can only come
        // from the choice.
        c(f, "FINALIDADE_DOC")->SetAsString("20");
        escolhe(f, "DBComboBox2", 5);
        EXPECT_EQ(c(f, "MODALIDADE_PAGAMENTO")->AsString(), "34");
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "95");
        EXPECT_FALSE(f->Controle("AdrockDBRadioGroup12")->isEnabled());
        EXPECT_EQ(f->Controle<TTabSheet>("TabSheet1")->Caption(), QStringLiteral("Arrecadação de Tributos Federeais"));
        for (const char *n : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
            EXPECT_TRUE(visivel(f, n)) << n;
        for (const char *n : {"DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"})
            EXPECT_TRUE(f->Controle<TDBEdit>(n)->ReadOnly()) << n;
        EXPECT_EQ(c(f, "CODIGO_PARAMETRO_PAG_INSS")->AsInteger(), 2100);  // the code stays
        // Savings account: the INSS code goes, the account is writable and the branch is not.
        escolhe(f, "DBComboBox2", 3);
        // The 2100 kept by the tax form has to be emptied here, together with hiding its edit.
        EXPECT_TRUE(c(f, "CODIGO_PARAMETRO_PAG_INSS")->IsNull());
        EXPECT_FALSE(visivel(f, "DBEdit11"));
        EXPECT_TRUE(f->Controle("AdrockDBRadioGroup12")->isEnabled());
        EXPECT_EQ(c(f, "TIPO_CONTA")->AsString(), "2");
        EXPECT_TRUE(f->Controle<TDBEdit>("DBEdit7")->ReadOnly());
        EXPECT_FALSE(f->Controle<TDBEdit>("DBEdit8")->ReadOnly());
        // The blank item changes nothing.
        const QString descricao = c(f, "DESCRICAO_MODALIDADE")->AsString();
        escolhe(f, "DBComboBox2", 8);
        // Item 8 is the blank one. The row therefore keeps "05" and the description from item 3,
        // and the same page stays in view.
        EXPECT_EQ(c(f, "MODALIDADE_PAGAMENTO")->AsString(), "05");
        EXPECT_EQ(c(f, "DESCRICAO_MODALIDADE")->AsString(), descricao);
        EXPECT_EQ(abas(f, "PageControl3"), QStringList{"TabSheet1"});
    });
}

// The slip of another bank cannot keep 399 as its bank: 399 is emptied while 104 stays. The slip
// of bank 399 itself does the opposite and fills in 399.
TEST_F(Pagfor, HsbcSlipOfAnotherBankDropsBank399AndAccountTypeExitGivesPurpose20)
{
    titulo(1, {{"VALOR", 1000}});
    for (const auto &caso : {std::pair{399, true}, std::pair{104, false}}) {
        const int banco = caso.first;
        const bool limpa = caso.second;
        SCOPED_TRACE(banco);
        hsbc("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            c(f, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(banco);
            escolhe(f, "DBComboBox2", 7);
            EXPECT_EQ(c(f, "MODALIDADE_PAGAMENTO")->AsString(), "31");
            EXPECT_EQ(c(f, "CODIGO_BANCO_FORNECEDOR")->IsNull(), limpa);
            EXPECT_EQ(c(f, "TIPO_CONTA")->AsString(), "1");
            EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "1");
            EXPECT_EQ(abas(f, "PageControl3"), QStringList{"TabSheet2"});
            EXPECT_EQ(f->Controle<TTabSheet>("TabSheet2")->Caption(), QStringLiteral("Liquidação de Títulos em Carteira de Cobrança em outros Bancos"));
        });
    }
    hsbc("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // The HSBC slip defaults its bank to 399.
        c(f, "CODIGO_BANCO_FORNECEDOR")->Clear();
        escolhe(f, "DBComboBox2", 6);
        EXPECT_EQ(c(f, "CODIGO_BANCO_FORNECEDOR")->AsInteger(), 399);
        c(f, "FINALIDADE_DOC")->Clear();
        f->AdrockDBRadioGroup6Exit();
        // The exit gives purpose 20 only when none is set; the 10 written next has to survive the
        // same call.
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "20");
        c(f, "FINALIDADE_DOC")->SetAsString("10");
        f->AdrockDBRadioGroup6Exit();
        EXPECT_EQ(c(f, "FINALIDADE_DOC")->AsString(), "10");
    });
}

// The handlers take the key by reference, and setting it to zero or to a null character is how
// they consume it, so the lists cannot be changed by typing.
TEST_F(Pagfor, BothListsSwallowTheKeyboard)
{
    titulo(1, {{"VALOR", 1000}});
    pagfor("01", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        for (const char *nome : {"DBComboBox1", "DBComboBox2"}) {
            auto *l = f->Controle<TDBComboBox>(QString::fromLatin1(nome));
            int key = Qt::Key_Down;
            l->OnKeyDown(l, key, Qt::NoModifier);
            EXPECT_EQ(key, 0) << nome;
            QChar ch('a');
            l->OnKeyPress(l, ch);
            EXPECT_TRUE(ch.isNull()) << nome;
        }
        // Eight and nine items make 7 and 8 the last positions, the highest that the tests above
        // choose in each list.
        EXPECT_EQ(f->Controle<TDBComboBox>("DBComboBox1")->count(), 8);
        EXPECT_EQ(f->Controle<TDBComboBox>("DBComboBox2")->count(), 9);
    });
}

}  // namespace
