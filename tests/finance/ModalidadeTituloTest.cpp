// The payment modalities of a payable title: the page's proposal and portfolio value, the checks
// a modality passes before it is stored, the modality form's tabs, save and supplier update, and
// the bank and payment-form mapping as a table.
#include "ModalidadeFixture.h"

#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"
#include "module/Rotinas.h"

#include <QRadioButton>

namespace {

using namespace modalidade;

// Amounts traced through the test: 1000 less the 600 already launched proposes 400. Typing 500
// gives 1100 and is refused, and 400 gives exactly 1000 and passes, so the limit is inclusive. The
// second half repeats the check while editing the first row, where that row's own stored amount
// must not be counted twice.
TEST_F(Modalidade, TheSecondRowProposesTheRestAndTheTotalMayNotPassTheNetValue)
{
    titulo(1, {{"VALOR", 1000}});
    linha(1, 500, 600);
    TQuery *m = modalidades(1);
    m->Insert();
    EXPECT_DOUBLE_EQ(m->FieldByName("VALOR")->AsFloat(), 400);
    EXPECT_EQ(m->FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
    EXPECT_EQ(m->FieldByName("DESCRICAO_MODALIDADE")->AsString(), "Crédito Conta Corrente");
    EXPECT_EQ(m->FieldByName("TIPO_CONTA")->AsString(), "1");
    m->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsFloat(104);
    m->FieldByName("VALOR")->SetAsFloat(500);
    // With false as the last argument the refused row stays in the dataset, so the next lines can
    // correct VALOR and post the same row again.
    posta(m, "O valor a pagar não pode ser maior que o valor do título!", false);
    m->FieldByName("VALOR")->SetAsFloat(400);
    posta(m, "", false);
    grava(m);
    // Read from the database after grava, so it proves that both rows were stored: 600 + 400.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT SUM(VALOR) FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1").toDouble(), 1000);
    editor()->AbreModalidade();
    // The edit below must hit the row of 600. If the row is not found the test stops here instead
    // of changing whichever row is current.
    ASSERT_TRUE(m->Locate("ID_TITULO_PAGAR_MODALIDADE", 500));
    // A row without an account shows the supplier's, and stores it when it is saved.
    EXPECT_EQ(m->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 104);
    EXPECT_EQ(m->FieldByName("CONTA_CORRENTE_FORNECEDOR")->AsInteger(), 98765);
    m->Edit();
    m->FieldByName("VALOR")->SetAsFloat(700);
    // 700 plus the other row's 400 is 1100, above the net value of 1000.
    posta(m, "O valor a pagar não pode ser maior que o valor do título!", false);
    m->FieldByName("VALOR")->SetAsFloat(600);
    // 600 + 400 is 1000 again. If the stored 600 of this same row were added to the new one, the
    // sum would be 1600 and this post would be refused.
    posta(m, "", false);
    grava(m);
    // The account was never typed in this row. Finding it in the table shows that the supplier's
    // values displayed on opening are written along with the amount.
    EXPECT_EQ(guardado(500, "CODIGO_BANCO_FORNECEDOR").toInt(), 104);
    EXPECT_EQ(guardado(500, "DIGITO_CONTA_FORNECEDOR").toString(), "4");
}

TEST_F(Modalidade, RejectedPaymentsFreeTheirAmountAndRegisteredOnesDoNotCount)
{
    // A rejected payment frees its amount; an item settled by the bank still counts; a payment
    // registered for a modality is in the title's open value, so the modality no longer counts.
    struct Caso {
        // In the SQL, %1 is the title and %2 the modality row. The field proposta is what a new
        // row must propose, and lancado is what the test then types in its place.
        const char *nome, *sql;
        double proposta, lancado;
        bool aceito;
    } casos[] = {
        {"rejected", "INSERT INTO NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
                     "VALUES (1, %1, %2, 'R')", 1000, 1000, true},
        {"settled item", "INSERT INTO NOVRA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
                         "VALUES (2, %1, %2, 'O')", 400, 1000, false},
        {"registered", "INSERT INTO NOVRA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, VALOR_BRUTO) "
                       "VALUES (3, %1, %2, 600)", 400, 400, true},
    };
    // Each case gets a title of its own, with modality row 101, 102 or 103, so the amounts of one
    // case cannot enter the sum of the next.
    int chave = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        titulo(chave, {{"VALOR", 1000}});
        linha(chave, 100 + chave, 600);
        // QString::arg replaces the lowest numbered marker first, so the title's key must come
        // before the modality's: for the first case %1 becomes 1 and %2 becomes 101.
        host(QString::fromLatin1(c.sql).arg(chave).arg(100 + chave));
        TQuery *m = modalidades(chave);
        m->Insert();
        // Rejected: the 600 is released and 1000 is proposed. Settled: 1000 - 600 = 400.
        // Registered: the payment has already brought the open value down to 400, and subtracting
        // the modality as well would give -200.
        EXPECT_DOUBLE_EQ(m->FieldByName("VALOR")->AsFloat(), c.proposta);
        // A row without a paying bank is refused with a message of its own, so the bank is filled
        // in to let the amount decide the result.
        m->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsFloat(104);
        m->FieldByName("VALOR")->SetAsFloat(c.lancado);
        // An empty text means that the post must be accepted. In the settled case, typing 1000 on
        // top of the 600 that still counts makes 1600, which is refused.
        posta(m, c.aceito ? QString() : QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
        ++chave;
    }
}

TEST_F(Modalidade, BankRulesOfTheFavouredPartyAccountsAndPix)
{
    // The CNPJ and CPF refusals expected below are tested with this setting switched on.
    host("UPDATE NOVRA.CONFIG_NOVRA SET VALIDAR_CNPJ_CPF = 1");
    titulo(1, {{"VALOR", 1000}});
    // Same base number as the valid CNPJ used further down, but ending in 00 where the check
    // digits are 81.
    const QString cnpjRuim = QStringLiteral("11222333000100");
    // Each case is a new row for that bank and form with campos written over it; a QVariant()
    // there sets the column to null. An empty recusa means that the row is accepted. The CNPJ that
    // passes for person type J is refused as a CPF for type F, so the type decides which check is
    // applied.
    struct Caso {
        const char *nome;
        int banco;
        const char *forma;
        QVariantMap campos;
        const char *recusa;
    } casos[] = {
        {"bank 1 form 11 skips the favoured check", 1, "11", {{"RAZAO_SOCIAL_FAVORECIDO", "X"}, {"TIPO_PESSOA_FAVORECIDO", "J"}, {"CNPJ_CPF_FAVORECIDO", cnpjRuim}}, ""},
        {"bank 1 form 01 checks it", 1, "01", {{"RAZAO_SOCIAL_FAVORECIDO", "X"}, {"TIPO_PESSOA_FAVORECIDO", "J"}, {"CNPJ_CPF_FAVORECIDO", cnpjRuim}},
         "CNPJ do Favorecido inválido !"},
        {"a valid CNPJ passes", 1, "01", {{"RAZAO_SOCIAL_FAVORECIDO", "X"}, {"TIPO_PESSOA_FAVORECIDO", "J"}, {"CNPJ_CPF_FAVORECIDO", "11222333000181"}}, ""},
        {"14 digits of a natural person", 1, "01", {{"RAZAO_SOCIAL_FAVORECIDO", "X"}, {"TIPO_PESSOA_FAVORECIDO", "F"}, {"CNPJ_CPF_FAVORECIDO", "11222333000181"}},
         "CPF do Favorecido inválido !"},
        {"HSBC 03 within the bank", 399, "03", {{"CODIGO_BANCO_FORNECEDOR", 399}, {"FINALIDADE_DOC", "22"}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {"HSBC 01 to another bank", 399, "01", {{"CODIGO_BANCO_FORNECEDOR", 237}, {"FINALIDADE_DOC", "22"}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {"Unibanco 02 to bank 1", 409, "02", {{"CODIGO_BANCO_FORNECEDOR", 1}, {"RAZAO_SOCIAL_FAVORECIDO", " "}, {"CNPJ_CPF_FAVORECIDO", " "}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
        {"Unibanco 02 within 409", 409, "02", {{"CODIGO_BANCO_FORNECEDOR", 409}, {"RAZAO_SOCIAL_FAVORECIDO", " "}, {"CNPJ_CPF_FAVORECIDO", " "}}, ""},
        {"Bradesco PIX without account type", 237, "45",
         {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "abc-123"}, {"FINALIDADE_DOC", "01"}, {"TIPO_CONTA", QVariant()}, {"CNPJ_CPF_FAVORECIDO", "11222333000181"},
          {"TIPO_PESSOA_FAVORECIDO", "J"}},
         "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 45.\r\nFavor Verificar!"},
        {"Itaú PIX e-mail without at sign", 341, "45", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro.boi"}, {"FINALIDADE_DOC", "20"}},
         "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."},
        {"Sicoob 11 without barcode", 756, "11", {{"CNPJ_CPF_FAVORECIDO", "11222333000181"}, {"TIPO_PESSOA_FAVORECIDO", "J"}},
         "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."},
        {"no paying bank", 0, "01", {{"CODIGO_BANCO_MODALIDADE", QVariant()}}, "É necessário informar o Banco! "},
    };
    TQuery *m = modalidades(1);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novaLinha(m, c.banco, c.forma, c.campos);
        // 100 is far below the title's 1000, so a refusal here comes from the bank rule under test
        // and not from the limit on the sum.
        m->FieldByName("VALOR")->SetAsFloat(100);
        // The expected messages contain accented letters, so they are decoded as UTF-8; reading
        // them as Latin-1 would break the comparison.
        posta(m, QString::fromUtf8(c.recusa));
    }
}

TEST_F(Modalidade, PostCompletesTheRowPerBank)
{
    titulo(1, {{"VALOR", 1000}});
    // Gives the row below an existing INSS parameter to point to, so that finding the column null
    // afterwards is the work of the post.
    host("INSERT INTO NOVRA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) VALUES (7, 2100, 'Empresas')");
    TQuery *m = modalidades(1);
    novaLinha(m, 756, "01", {{"NUMERO_REFERENCIA_TRIBUTO", "REF"}, {"ID_PARAMETRO_PAGAMENTO_INSS", 7}});
    // Accepted, not refused: for this bank and form the post itself empties the tribute columns.
    // The false keeps the row available for the checks that follow.
    posta(m, "", false);
    EXPECT_TRUE(m->FieldByName("NUMERO_REFERENCIA_TRIBUTO")->IsNull());
    EXPECT_TRUE(m->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->IsNull());
    // The paying bank was given in CODIGO_BANCO_MODALIDADE; the post copies its code here as text.
    EXPECT_EQ(m->FieldByName("CODIGO_BANCO")->AsString(), "756");
    // Drops the posted row that has not been saved, so the next case starts without it in the sum
    // or in the dataset.
    m->CancelUpdates();
    // Bradesco slips of another bank get the digits of branch and account.
    novaLinha(m, 237, "31", {{"CODIGO_BANCO_FORNECEDOR", 237}, {"CODIGO_AGENCIA_FORNECEDOR", 1234}, {"CONTA_CORRENTE_FORNECEDOR", 1234567}});
    posta(m, "", false);
    // The expected digit comes from the same function the program offers, so these two lines check
    // that each digit reaches its own column, not how a digit is calculated.
    EXPECT_EQ(m->FieldByName("DIGITO_AGENCIA_FORNECEDOR")->AsString(), DigitoAgenciaConta("1234"));
    EXPECT_EQ(m->FieldByName("DIGITO_CONTA_FORNECEDOR")->AsString(), DigitoAgenciaConta("1234567"));
    m->CancelUpdates();
    // A longer account has no check digit: refused instead of stored without one.
    novaLinha(m, 237, "31", {{"CODIGO_BANCO_FORNECEDOR", 237}, {"CODIGO_AGENCIA_FORNECEDOR", 1234}, {"CONTA_CORRENTE_FORNECEDOR", 12345678}});
    // The limit is seven digits: 1234567 passed just above, and 12345678 has eight.
    posta(m, "Atenção! A Agência/Conta Corrente informada(12345678) possui mais de 7 dígitos. Verifique o cadastro de Entidades!");
    // Santander keeps the barcode only for the slip and bill forms.
    novaLinha(m, 33, "01", {{"CODIGO_BARRA_BOLETO", "123"}});
    // The barcode does not cause a refusal. The row is accepted and the value is removed from it.
    posta(m, "", false);
    EXPECT_TRUE(m->FieldByName("CODIGO_BARRA_BOLETO")->IsNull());
    m->CancelUpdates();
}

TEST_F(Modalidade, TheSlipValueMustBeOneOfTheTitlesValues)
{
    // The title is worth 149.90 and the slip will say 150, a difference of 0.10 that must be
    // enough to refuse it.
    titulo(1, {{"VALOR", 149.90}});
    TQuery *m = modalidades(1);
    // The two rows differ in the supplier's bank alone. With bank 1 the difference is refused, and
    // with bank 33 the same amounts are accepted.
    for (int bancoFornecedor : {1, 33}) {
        SCOPED_TRACE(bancoFornecedor);
        novaLinha(m, 104, "31", {{"CODIGO_BANCO_FORNECEDOR", bancoFornecedor}, {"VALOR_DOCUMENTO", 150}});
        // Equal to the title's value, so the limit on the sum is respected and the slip value is
        // left as the one thing to object to.
        m->FieldByName("VALOR")->SetAsFloat(149.90);
        posta(m, bancoFornecedor == 33 ? QString()
                                       : QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"));
    }
}

TEST_F(Modalidade, TheAmountsTheModalitiesCompareAreRoundedHalfToEven)
{
    // 0.125 and 0.375 have exact binary forms, so they are true ties. Rounding half up would give
    // 0.13 for the first, while half to even goes to the even digit, 0.12; for the second both
    // ways give 0.38. The third value is not a tie and simply loses its 0.004.
    EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaDecimais(0.125), 0.12);
    EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaDecimais(0.375), 0.38);
    EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaDecimais(1000.004), 1000);
}

// Opening the page stores the portfolio value (the updated value less what the modalities
// launched): on a title opened to change, and on one shown read-only. A read-only opening (no
// edit, or no update right) stores that value alone and keeps the row as it is: what was typed
// there is never saved with it.
TEST_F(Modalidade, OpeningThePageStoresThePortfolioValue)
{
    // One title for each way of opening: 1 is shown read-only, 2 is opened to change, and 3 is
    // opened to change without the update right.
    titulo(1, {{"VALOR", 1000}});
    titulo(2, {{"VALOR", 1000}});
    titulo(3, {{"VALOR", 1000}});
    linha(2, 10, 300);
    // Shown read-only: stored, the row left unedited.
    TQuery *q = abrePorChave(1);
    // Checked before the page opens, because the later check that the state is still dsBrowse
    // means nothing unless it started that way.
    ASSERT_EQ(q->State(), TDataSetState::dsBrowse);
    editor()->AbreModalidade();
    EXPECT_DOUBLE_EQ(armazenado(1, "VALOR_CARTEIRA").toDouble(), 1000);
    // The portfolio value reached the table although the title's dataset never stayed in edit
    // state, so a user who was just looking is not left with a pending change.
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    // The label uses the Brazilian format, with a point for thousands and a comma for decimals.
    EXPECT_EQ(editor()->lblValorCarteira->Caption(), "1.000,00");
    // Opened to change: 1000 less the 300 launched, stored at once, and left in edit state.
    modalidades(2);
    // The value is already in the table while the title is still being edited, so it does not wait
    // for the user to save and is not lost by the Cancel below.
    EXPECT_DOUBLE_EQ(armazenado(2, "VALOR_CARTEIRA").toDouble(), 700);
    EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->State(), TDataSetState::dsEdit);
    EXPECT_FALSE(editor()->edtFavorecido->isEnabled());
    // Ends the edit of title 2 before title 3 is opened.
    F_Titulo_Pagar->Q_TituloPagar->Cancel();
    // Without the update right: the number typed into the opening stays unsaved.
    const QString numero = armazenado(3, "NUMERO_TITULO").toString();
    TDataSet *t3 = edita(3);
    // Set after the title has entered edit state and before the page opens, so that AbreModalidade
    // meets an edited row without the right to save it. It is switched off again right after the
    // call.
    editor()->NO_Update = true;
    t3->FieldByName("NUMERO_TITULO")->SetAsString(QStringLiteral("ALTERADO"));
    editor()->AbreModalidade();
    editor()->NO_Update = false;
    EXPECT_DOUBLE_EQ(armazenado(3, "VALOR_CARTEIRA").toDouble(), 1000);
    // Only the portfolio value was written. Had the page posted the whole row, ALTERADO would now
    // be in the table.
    EXPECT_EQ(armazenado(3, "NUMERO_TITULO").toString(), numero);
    t3->Cancel();
}

// --- The modality form -------------------------------------------------------------------


TEST_F(Formulario, EachPayingBankShowsItsOwnTabAndNoneForAnotherBank)
{
    titulo(1, {{"VALOR", 1000}});
    // The layout matters for bank 237: CNAB 240 has a tab of its own, while PAGFOR and an empty
    // layout share the other. A null aba, as for bank 104, means that no tab may be visible.
    struct Caso {
        int banco;
        const char *leiaute, *aba;
    } casos[] = {{1, "", "TabBrasil"}, {33, "", "TabSantander"}, {41, "", "tabBanrisul"}, {237, "CNAB 240", "TabBradescoCNAB240"},
                 {237, "PAGFOR", "TabBradesco"}, {237, "", "TabBradesco"}, {341, "", "TabItau"}, {356, "", "TabReal"}, {399, "", "TabHSBC"},
                 {409, "", "TabUnibanco"}, {422, "", "tabSafra"}, {637, "", "tabSofisa"}, {745, "", "TabCitibank"}, {756, "", "TbSSicoob"},
                 {104, "", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        // The lambda runs while the form is open, and what it returns is the modal result. With
        // mrCancel the form closes without saving.
        novo(1, c.banco, "01", QString::fromLatin1(c.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *) {
            EXPECT_EQ(abasVisiveis(), c.aba ? QStringList{QString::fromLatin1(c.aba)} : QStringList{});
            return mrCancel;
        });
        // The form worked on a new row of the page's dataset, and cancelling the form is followed
        // by dropping that row so the next bank begins with an empty set.
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    // A handler still pending would belong to a form that did not open, and the expectations
    // inside it would then not have run.
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(Formulario, ASaveWithoutATabStoresTheRowAndTheSupplierAccountFillsTheEmptyColumns)
{
    titulo(1, {{"VALOR", 1000}});
    // A paying bank with electronic remittance and a layout of its own, but no tab.
    host("UPDATE NOVRA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = '1', LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 104");
    // The digit 7 is given in the last argument, before the form is shown. The branch is left
    // empty, so the test sees one column filled from the supplier and one kept.
    novo(1, 104, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_EQ(abasVisiveis(), QStringList{});
        TDataSet *ds = f->MainTable;
        EXPECT_EQ(ds->FieldByName("CODIGO_AGENCIA_FORNECEDOR")->AsString(), "1234");
        EXPECT_EQ(ds->FieldByName("DIGITO_CONTA_FORNECEDOR")->AsString(), "7");  // filled before: kept
        ds->FieldByName("VALOR")->SetAsFloat(250);
        f->B_Grava->Click();
        // mrNone leaves the closing of the form to the save button that was just clicked; the
        // handlers that do not save return mrCancel.
        return mrNone;
    }, {{"DIGITO_CONTA_FORNECEDOR", "7"}});
    // No grava is called here, unlike in the page tests: the form's save button takes the row all
    // the way to the table.
    EXPECT_DOUBLE_EQ(hostScalar("SELECT VALOR FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1").toDouble(), 250);
    EXPECT_EQ(hostScalar("SELECT DIGITO_CONTA_FORNECEDOR FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1").toString(), "7");
}

TEST_F(Formulario, PixFormsClearTheAccountOnShow)
{
    titulo(1, {{"VALOR", 1000}});
    // A new "47" keeps the supplier's account; "45" loses it and the QR code.
    novo(1, 341, "47", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // 104 is the supplier's bank, which a new row receives on its own. This case is the
        // contrast for the next one, where the same column must end up null.
        EXPECT_EQ(f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 104);
        return mrCancel;
    });
    editor()->Q_Titulo_Modalidade->CancelUpdates();
    // The QR code is given a value beforehand, so a null column shows that the form cleared it and
    // not that it was empty from the start.
    novo(1, 341, "45", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_TRUE(f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(f->MainTable->FieldByName("PIX_QRCODE")->IsNull());
        return mrCancel;
    }, {{"PIX_QRCODE", "000201"}});
    editor()->Q_Titulo_Modalidade->CancelUpdates();
    // An existing "47" loses the account and its key.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, "
         "MODALIDADE_PAGAMENTO, TIPO_CHAVE, CHAVE_PIX, CODIGO_BANCO_FORNECEDOR) VALUES (5, 1, 100, 341, '47', '04', 'k', 1)");
    // The query is opened after the insert above, so that row 5 is in it.
    TQuery *m = modalidades(1);
    // The handler must be registered before AlteraRegistro, since that call opens the form and the
    // checks have to run while it is shown.
    modal->expect([&](TForm *) {
        TDataSet *ds = form()->MainTable;
        EXPECT_TRUE(ds->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(ds->FieldByName("TIPO_CHAVE")->IsNull());
        EXPECT_TRUE(ds->FieldByName("CHAVE_PIX")->IsNull());
        // Showing the form has already changed the row, so the edit is cancelled along with the
        // form.
        ds->Cancel();
        return mrCancel;
    });
    form()->AlteraRegistro(m);
}

TEST_F(Formulario, BanrisulPixNeedsAKeyUnlessItIsTheBankAccount)
{
    titulo(1, {{"VALOR", 1000}});
    // Type 05 is accepted with a blank key, type 01 is refused for the key, and an empty type is
    // refused for the type itself, before the key is mentioned.
    struct Caso {
        const char *tipo;
        const char *recusa;
    } casos[] = {{"05", ""},
                 {"01", "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique"},
                 {"", "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        novo(1, 41, "45", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            TDataSet *ds = f->MainTable;
            ds->FieldByName("CODIGO_COMPENSACAO")->SetAsString("009");
            // An empty string in the table becomes a null column, which stands for a type that was
            // not chosen.
            ds->FieldByName("TIPO_CHAVE")->SetValue(*c.tipo ? QVariant(QString::fromLatin1(c.tipo)) : QVariant());
            // Two spaces instead of null: a key of blanks counts as not filled in, which is why
            // type 01 is refused.
            ds->FieldByName("CHAVE_PIX")->SetAsString("  ");
            ds->FieldByName("VALOR")->SetAsFloat(10);
            if (*c.recusa) {
                // The refusal shows its message and then raises EAbort, which stops the save. The
                // row is still in insert state, so it can be corrected and saved again.
                EXPECT_THROW(f->B_Grava->Click(), EAbort);
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.recusa));
                EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
                return mrCancel;
            }
            f->B_Grava->Click();
            return mrNone;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    // Of the three attempts just the one with type 05 was stored.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 41").toInt(), 1);
}

TEST_F(Formulario, GoodsReturnModePostsWithoutATransactionOfItsOwn)
{
    titulo(1, {{"VALOR", 1000}});
    // Puts the form in goods return mode. The row below is for bank 41 and form 45 without a key
    // type, exactly what the normal save refuses in the test above.
    lista()->utiliza_devolucao = 1;
    TQuery *m = modalidades(1);
    m->Insert();
    m->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsFloat(41);
    m->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("45");
    m->FieldByName("VALOR")->SetAsFloat(10);
    TDatabase *db = m->database();
    // Plays the part of the caller that owns the transaction; the form must post inside it and
    // leave commit or rollback to that caller.
    db->StartTransaction();
    modal->expect([&](TForm *) {
        form()->MainTable = m;
        EXPECT_FALSE(form()->B_Novo->isEnabled());
        // The Banrisul checks of the normal save do not run, and the wizard's transaction stays open.
        form()->B_Grava->Click();
        // If the save had committed or rolled back by itself, no transaction would be open at this
        // point.
        EXPECT_TRUE(db->InTransaction());
        return mrNone;
    });
    form()->ShowModal();
    db->Rollback();
    // The rollback takes the row away again, so nothing was committed on the way.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE").toInt(), 0);
}

TEST_F(Formulario, UpdatingTheSupplierWritesTheKeyOrTheAccount)
{
    titulo(1, {{"VALOR", 1000}});
    struct Caso {
        const char *forma;
        bool chave;
    } casos[] = {{"45", true}, {"01", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forma);
        // Restores the supplier before each case. Without it the key written by form 45 would
        // still be there when form 01 expects none.
        host("UPDATE NOVRA_MAT.FORNECEDOR SET TIPO_CHAVE = NULL, CHAVE_PIX = NULL, CODIGO_BANCO = 104 WHERE CODIGO_FORNECEDOR = 10");
        novo(1, 341, c.forma, QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            EXPECT_TRUE(f->B_AtualizaCadForn->isEnabled());
            // Both the key and the account are typed in both cases, so the payment form alone
            // decides which of them reaches the supplier. They are typed after the form is shown,
            // because showing a 45 clears the account.
            TDataSet *ds = f->MainTable;
            ds->FieldByName("TIPO_CHAVE")->SetAsString("04");
            ds->FieldByName("CHAVE_PIX")->SetAsString("chave-aleatoria");
            ds->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
            ds->FieldByName("CODIGO_AGENCIA_FORNECEDOR")->SetAsFloat(4321);
            // The click asks for confirmation, so the answer has to be queued before it.
            dialogs->expect(IDYES);
            f->B_AtualizaCadForn->Click();
            // The form is cancelled, yet the supplier keeps the new data: updating the registry
            // does not depend on saving the modality.
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
        auto fornecedor = [this](const char *c) {
            return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10").arg(QLatin1String(c)));
        };
        // For form 01 the key is still the null set by the reset, and toString turns that into an
        // empty text.
        EXPECT_EQ(fornecedor("CHAVE_PIX").toString(), c.chave ? "chave-aleatoria" : "");
        // With 45 the bank stays at 104 although 341 was typed; with 01 it becomes 341.
        EXPECT_EQ(fornecedor("CODIGO_BANCO").toInt(), c.chave ? 104 : 341);
        if (!c.chave) {
            EXPECT_EQ(fornecedor("CODIGO_AGENCIA").toInt(), 4321);
            EXPECT_EQ(dialogs->lastText(), "Dados atualizados!");
        }
    }
    // A title with a favoured party of its own keeps the supplier's registry out of reach.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 11 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    // The same bank and form as in the last case above, where the button was enabled, so the
    // favoured party is what locks it.
    novo(1, 341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_FALSE(f->B_AtualizaCadForn->isEnabled());
        EXPECT_TRUE(f->Controle<TDBEdit>("dbCcFornItau")->ReadOnly());
        return mrCancel;
    });
}

TEST_F(Formulario, AClosedNoteOpensTheFormLockedAndTheNextOpeningFree)
{
    titulo(1, {{"VALOR", 1000}});
    linha(1, 20, 100, 341, "01");
    // The closed note comes first on purpose: a lock left behind by that opening would show up in
    // the second one, where the controls must be free again.
    for (bool fechado : {true, false}) {
        SCOPED_TRACE(fechado);
        // The flag is read when the form opens, so it is set before AlteraRegistro.
        editor()->v_nota_entrada_fechado = fechado;
        TQuery *m = modalidades(1);
        modal->expect([&](TForm *) {
            TF_Titulo_Pagar_Detalhe_Modalidade *f = form();
            // These controls are disabled as a group, and the name added to the message tells
            // which one failed. The account field is checked apart because it is made read-only,
            // not disabled.
            for (QWidget *w : std::initializer_list<QWidget *>{f->B_Grava, f->B_Novo, f->B_AtualizaCadForn, f->B_Leitor, f->dbeCodBancoModalidade,
                                                                f->psqBancoModalidade, f->btnCadastrarBancos})
                EXPECT_EQ(w->isEnabled(), !fechado) << w->objectName().toStdString();
            EXPECT_EQ(f->Controle<TDBEdit>("dbCcFornItau")->isReadOnly(), fechado);
            f->MainTable->Cancel();
            return mrCancel;
        });
        form()->AlteraRegistro(m);
    }
}

TEST_F(Formulario, TheDatabaseListBanksReadTheirOwnRows)
{
    titulo(1, {{"VALOR", 1000}});
    // Bank 41 gets a row in the form list and one in the CTS list, so rows that leak into the
    // lists of bank 756 would be noticed. Form 30 is inserted before 01, so insertion order would
    // fail the check on sorting.
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO) VALUES (756, '30', 'Liquidação', 'T')",
             "INSERT INTO NOVRA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO) VALUES (756, '01', 'Crédito', 'C')",
             "INSERT INTO NOVRA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, TIPO) VALUES (41, '45', 'PIX', 'C')",
             "INSERT INTO NOVRA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO) VALUES (756, 'DOC', '20', 'Fornecedor')",
             "INSERT INTO NOVRA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO) VALUES (756, 'TED', '5', 'Fornecedores')",
             "INSERT INTO NOVRA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO) VALUES (41, 'CTS', '01', 'Crédito em Conta')",
         })
        host(QString::fromUtf8(sql));
    novo(1, 756, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        QStringList formas;
        // Walks the whole list, so the comparison also fails if the 45 of bank 41 appears in it.
        for (f->Q_ModalidadePagFor->First(); !f->Q_ModalidadePagFor->Eof(); f->Q_ModalidadePagFor->Next())
            formas << f->Q_ModalidadePagFor->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
        EXPECT_EQ(formas, (QStringList{"01", "30"}));  // by description
        EXPECT_EQ(f->Q_FinalidadeDocPagto->FieldByName("FINALIDADE_DOC")->AsString(), "20");
        EXPECT_EQ(f->Q_FinalidadeTedPagto->FieldByName("DESCRICAO_FINALIDADE_TED")->AsString(), "Fornecedores");
        // A CTS row exists, but it belongs to bank 41; for bank 756 the list has to stay empty.
        EXPECT_TRUE(f->Q_CompTipoServicoPagto->IsEmpty());
        return mrCancel;
    });
}

// --- The bank and payment-form mapping -----------------------------------------------------

struct Mapa : Formulario {
    // The mapping run on a new row of that bank, form and layout; the check sees the form.
    void mapeia(int banco, const QString &forma, const QString &leiaute, const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade *)> &confere,
                const QVariantMap &campos = {})
    {
        // The temporary byte array lives until the end of this whole call, and the form opens and
        // closes within it, so the pointer remains valid. The check has no result of its own: the
        // wrapper always answers mrCancel.
        novo(1, banco, forma.toLatin1().constData(), leiaute, [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            confere(f);
            return mrCancel;
        }, campos);
        // The row is dropped here, so a test can call mapeia in a loop without cleaning up between
        // calls.
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    // The pages of a bank's page control whose tab is shown, and the current one.
    static QStringList paginas(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba)
    {
        QStringList out;
        // The names come out in the order of the bank's table, so expected lists with two pages
        // must be written in that order.
        for (const TPaginaAba &p : aba.paginas)
            if (f->Controle<TTabSheet>(p.nome)->TabVisible())
                out << p.nome;
        return out;
    }
    static QString atual(TF_Titulo_Pagar_Detalhe_Modalidade *f, const TAbaBanco &aba)
    {
        TTabSheet *p = f->Controle<TPageControl>(aba.controlePaginas)->ActivePage();
        // An empty text means that no page is active.
        return p ? p->objectName() : QString();
    }
    static bool visivel(TF_Titulo_Pagar_Detalhe_Modalidade *f, const QString &nome)
    {
        QWidget *w = f->Controle(nome);
        // isHidden looks at the control's own setting. isVisible would also be false for a control
        // whose page or form is not on screen. A name that is not found gives false too, the same
        // answer as a hidden control.
        return w && !w->isHidden();
    }
};

TEST_F(Mapa, EachCodeSelectsItsPageAndPanelsOnItsBank)
{
    titulo(1, {{"VALOR", 1000}});
    // The same code leads to different pages by bank: 19 is the slip page on 341 and on 237 with
    // CNAB 240, but the tribute page on 356. The two flags say whether the favoured panel and its
    // data panel are shown; for 341 with code 16 the first is and the second is not.
    struct Caso {
        int banco;
        const char *leiaute, *codigo, *pagina;
        bool fav, dados;
    } casos[] = {
        {1, "", "01", "TabCreditoCCBB", true, true},        {1, "", "31", "TabDupBancariaBB", true, true},
        {1, "", "17", "TabTributoBB", false, false},        {33, "", "11", "TabContasTributosComCodigoBarrasSantander", true, true},
        {33, "", "25", "TabIpvaSantander", false, false},   {341, "", "19", "TabDupBancariaItau", true, true},
        {341, "", "16", "TabTributoItau", true, false},     {356, "", "19", "TabTributoReal", false, false},
        {356, "", "25", "TabIpvaReal", false, false},       {409, "", "05", "TabTributoUnb", true, false},
        {745, "", "081", "TabDupBancariaCtb", true, true},  {237, "CNAB 240", "19", "TabDupBancariaBradesco", true, true},
        {237, "CNAB 240", "11", "TabContasTributosComCodigoBarras", true, true}, {237, "CNAB 240", "45", "TabPix", true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.codigo)).toStdString());
        mapeia(c.banco, QString::fromLatin1(c.codigo), QString::fromLatin1(c.leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            const TAbaBanco *aba = AbaDoBanco(c.banco, QString::fromLatin1(c.leiaute));
            // ASSERT macros leave the function with a plain return, so they need a lambda without
            // a result. That is why the checks passed to mapeia return nothing.
            ASSERT_NE(aba, nullptr);
            // Compared as a complete list: the other pages of the bank must have their tabs
            // hidden, not just the expected one shown.
            EXPECT_EQ(paginas(f, *aba), QStringList{QString::fromLatin1(c.pagina)});
            EXPECT_EQ(atual(f, *aba), QString::fromLatin1(c.pagina));
            // The PIX page is checked by its name alone; the panel flags in its row of the table
            // are not used.
            if (QString::fromLatin1(c.codigo) != QLatin1String("45")) {
                // The panel names of each bank are the common name plus the bank's suffix.
                EXPECT_EQ(visivel(f, QStringLiteral("pnlFavorecido") + aba->sufixo), c.fav);
                EXPECT_EQ(visivel(f, QStringLiteral("pnlDadosFavorecido") + aba->sufixo), c.dados);
            }
        });
    }
}

TEST_F(Mapa, SameCodeOnBancoDoBrasilAndUnnamedCodesLeaveThePages)
{
    titulo(1, {{"VALOR", 1000}});
    // "19" names no Banco do Brasil row, "99" no Bradesco CNAB 240 row: the pages stay as the
    // previous code left them, and the bank's enable rules still apply.
    for (const auto &caso : {std::pair{1, ""}, std::pair{237, "CNAB 240"}}) {
        const int banco = caso.first;  // plain names: clang 14 cannot capture structured bindings in a lambda
        const char *const leiaute = caso.second;
        SCOPED_TRACE(banco);
        const TAbaBanco *aba = AbaDoBanco(banco, QString::fromLatin1(leiaute));
        // Code 31 comes first, to put the pages in a known state that the unnamed code must then
        // leave untouched.
        mapeia(banco, "31", QString::fromLatin1(leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            TDataSet *ds = f->MainTable;
            const QStringList antes = paginas(f, *aba);
            ds->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(banco == 1 ? "19" : "99");
            // Changing the field in the dataset is followed by an explicit call, so the mapping
            // runs with the new code before the pages are compared.
            f->MapeiaModalidadeCNAB();
            EXPECT_EQ(paginas(f, *aba), antes);
            // On bank 1 the group was off under 31 and is on under 19, which shows that the enable
            // rules ran even though the pages did not move.
            if (banco == 1)
                EXPECT_TRUE(f->Controle("rgTipoServicoDupBB")->isEnabled());  // off only for "30" and "31"
            else
                EXPECT_FALSE(f->Controle("rgTipoServicoDupBradesco")->findChildren<QRadioButton *>()[0]->isEnabled());
        });
    }
}

TEST_F(Mapa, HsbcAndTablessBanksRunOnlyTheEntryStep)
{
    titulo(1, {{"VALOR", 1000}});
    for (int banco : {399, 104}) {
        SCOPED_TRACE(banco);
        mapeia(banco, "30", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // The entry step hides the Bradesco PIX page and the Santander observation.
            f->Controle<TTabSheet>("TabPix")->SetTabVisible(true);
            // Both controls are first forced to be visible, so finding them hidden afterwards can
            // be credited to the mapping.
            f->pnlObservacao->setVisible(true);
            TPageControl *hsbc = f->Controle<TPageControl>("PageControl3");
            TTabSheet *antes = hsbc->ActivePage();
            f->MapeiaModalidadeCNAB();
            EXPECT_FALSE(f->Controle<TTabSheet>("TabPix")->TabVisible());
            EXPECT_TRUE(f->pnlObservacao->isHidden());
            // The active page of the HSBC page control is the same before and after, for bank 399
            // as well as for bank 104, which has no tab.
            EXPECT_EQ(hsbc->ActivePage(), antes);
        });
    }
}

TEST_F(Mapa, FgtsBoxShowsTheTributeTabBesideTheSlip)
{
    titulo(1, {{"VALOR", 1000}});
    for (int banco : {1, 356}) {
        SCOPED_TRACE(banco);
        const TAbaBanco *aba = AbaDoBanco(banco, QString());
        mapeia(banco, "11", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            TDataSet *ds = f->MainTable;
            // Opening with code 11 and the FGTS box off makes the mapping write 98 as the purpose.
            EXPECT_EQ(ds->FieldByName("FINALIDADE_DOC")->AsString(), "98");
            EXPECT_EQ(paginas(f, *aba), QStringList{NomePagina(*aba, Pagina::Boleto)});
            EXPECT_TRUE(visivel(f, banco == 1 ? "ckPagFGTSBB" : "ckPagFGTSReal"));
            ds->FieldByName("PAGAMENTO_FGTS")->SetAsFloat(1);
            // A purpose different from 98, typed together with the box, to see whether the mapping
            // overwrites it.
            ds->FieldByName("FINALIDADE_DOC")->SetAsString("22");
            f->MapeiaModalidadeCNAB();
            // The slip page stays and the tribute page is added to it, instead of replacing it.
            EXPECT_EQ(paginas(f, *aba), (QStringList{NomePagina(*aba, Pagina::Boleto), NomePagina(*aba, Pagina::Tributo)}));
            EXPECT_TRUE(visivel(f, PainelGrupo(*aba, gFGTS)));
            EXPECT_FALSE(visivel(f, PainelGrupo(*aba, gExercicio)));
            // With the box on the typed 22 is respected. When the box is cleared below, the
            // mapping writes 98 again.
            EXPECT_EQ(ds->FieldByName("FINALIDADE_DOC")->AsString(), "22");
            ds->FieldByName("PAGAMENTO_FGTS")->SetAsFloat(0);
            // The way back matters as much: the tribute page and the FGTS panel must be taken away
            // again on the same open form.
            f->MapeiaModalidadeCNAB();
            EXPECT_EQ(paginas(f, *aba), QStringList{NomePagina(*aba, Pagina::Boleto)});
            EXPECT_FALSE(visivel(f, PainelGrupo(*aba, gFGTS)));
            EXPECT_EQ(ds->FieldByName("FINALIDADE_DOC")->AsString(), "98");
        });
    }
}

TEST_F(Mapa, SantanderCaptionsObservationAndFavouredBank)
{
    titulo(1, {{"VALOR", 1000}});
    // Codes 01, 03, 20 and 35 share one page, yet 35 hides the observation, so the code decides
    // and not the page. Code 01 is the only one here that disables the supplier's bank.
    struct Caso {
        const char *codigo, *descricao, *pagina, *legenda;
        bool observacao, bancoFornecedor;
    } casos[] = {
        {"01", "Crédito em Conta", "TabCreditoCCSantander", "Crédito em Conta", true, false},
        {"03", "DOC/TED", "TabCreditoCCSantander", "DOC/TED", true, true},
        {"20", "Autenticação", "TabCreditoCCSantander", "Autenticação", true, true},
        {"35", "OCT", "TabCreditoCCSantander", "OCT", false, true},
        {"16", "DARF Normal", "TabTributoSantander", "Tributos e Impostos SEM código de barras - DARF Normal", false, true},
        {"30", "Boleto", "TabDupBancariaSantander", "Boleto", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        mapeia(33, QString::fromLatin1(c.codigo), QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // The caption repeats the description of the modality. Code 16 puts a fixed text in
            // front of it, so DARF Normal becomes the longer caption in the table.
            EXPECT_EQ(f->Controle<TTabSheet>(QString::fromLatin1(c.pagina))->Caption(), QString::fromUtf8(c.legenda));
            EXPECT_EQ(!f->pnlObservacao->isHidden(), c.observacao);
            EXPECT_EQ(f->Controle("dbeCodBancoFornSantander")->isEnabled(), c.bancoFornecedor);
        }, {{"DESCRICAO_MODALIDADE", QString::fromUtf8(c.descricao)}});
    }
    // Observation panel on another bank: hidden.
    mapeia(1, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) { EXPECT_TRUE(f->pnlObservacao->isHidden()); });
    // A title with a favoured party keeps the Santander favoured bank locked.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 11 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    // Code 03 had this field enabled in the table above; the favoured party of the title now
    // overrides that.
    mapeia(33, "03", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) { EXPECT_FALSE(f->Controle("dbeCodBancoFornSantander")->isEnabled()); });
}

TEST_F(Mapa, PagforPagesUnibancoCitibankAndItau)
{
    titulo(1, {{"VALOR", 1000}});
    // PAGFOR "30": the slip-data panel only for a slip of another bank.
    struct Dda {
        // A QVariant, so that a slip without a supplier bank can be tested as null and not as bank
        // 0.
        QVariant banco;
        bool painel;
    } ddas[] = {{QVariant(), false}, {237, false}, {1, true}};
    for (const Dda &d : ddas) {
        SCOPED_TRACE(d.banco.toString().toStdString());
        mapeia(237, "30", "PAGFOR", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            // The panel depends on this column, so it is set on the open form and the mapping is
            // run again. Null and 237 hide the panel, and bank 1 shows it.
            f->MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetValue(d.banco);
            f->MapeiaModalidadeCNAB();
            TPageControl *pc = f->Controle<TPageControl>("PageControl2");
            EXPECT_EQ(pc->ActivePage()->objectName(), "TabDDA");
            EXPECT_EQ(pc->ActivePage()->Caption(), "Rastreamento de Titulos (DDA)");
            EXPECT_EQ(visivel(f, "Panel14"), d.painel);
        });
    }
    // An empty layout uses the same page control as PAGFOR. For code 07 the mapping also writes a
    // value to the row, not just to the screen.
    mapeia(237, "07", "", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_EQ(f->Controle<TPageControl>("PageControl2")->ActivePage()->Caption(), "TED CIP");
        EXPECT_EQ(f->MainTable->FieldByName("CAMPO_LIVRE")->AsString(), "C");
    });
    // Unibanco with an empty code: service types 5 and 6 on, 1 to 4 off.
    mapeia(409, "", "", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        const QList<QRadioButton *> itens = f->Controle("rgTipoServicoUnb")->findChildren<QRadioButton *>();
        // Stops the check before the loop indexes the list, which would go out of range with fewer
        // than six buttons.
        ASSERT_EQ(itens.size(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(itens[i]->isEnabled(), i >= 4) << i;
    });
    // Two codes of the same bank: 073 shows the branch panel and 071 hides it.
    for (const auto &caso : {std::pair{"073", true}, std::pair{"071", false}}) {
        const char *const codigo = caso.first;
        const bool filial = caso.second;
        mapeia(745, codigo, "", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) { EXPECT_EQ(visivel(f, "pnlFilialCCCtb"), filial) << codigo; });
    }
    // Itaú: "30" to "13" hides the payer panel; "01" to "16" leaves only the tribute tab.
    const TAbaBanco *itau = AbaDoBanco(341, QString());
    // The panel is first seen visible under 30, so its absence under 13 is a change made by the
    // second mapping on the same form.
    mapeia(341, "30", "", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        EXPECT_TRUE(visivel(f, "pnlPagadorItau"));
        f->MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("13");
        f->MapeiaModalidadeCNAB();
        EXPECT_FALSE(visivel(f, "pnlPagadorItau"));
    });
    // Starts on the credit form so that the pages it opened have to be closed: after the change to
    // 16 the tribute page must be the single one left.
    mapeia(341, "01", "", [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        f->MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("16");
        f->MapeiaModalidadeCNAB();
        EXPECT_EQ(paginas(f, *itau), QStringList{"TabTributoItau"});
        EXPECT_TRUE(visivel(f, "pnlCodigoPagamento"));
        EXPECT_FALSE(visivel(f, "pnlHonorarioItau"));
        EXPECT_EQ(f->Controle<TLabel>("lblExercicioItau")->Caption(), "Exercício (DDMMAAAA)");
    });
}

// The enable rules of the service-type items are one table; each item on each bank follows it.
TEST_F(Mapa, ServiceTypeItemsFollowTheirTable)
{
    titulo(1, {{"VALOR", 1000}});
    for (const auto &caso : {std::tuple{341, "", "rgTipoServicoItau"}, std::tuple{237, "CNAB 240", "rgTipoServicoBradesco"}}) {
        const int banco = std::get<0>(caso);
        const char *const leiaute = std::get<1>(caso);
        const char *const grupo = std::get<2>(caso);
        // The codes are chosen to have items both on and off. Each one opens a new form, so a
        // state left by the previous code cannot help the next.
        for (const char *codigo : {"01", "05", "16", "43"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(banco).arg(QLatin1String(codigo)).toStdString());
            mapeia(banco, QString::fromLatin1(codigo), QString::fromLatin1(leiaute), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
                // The buttons are addressed by position, so the checks rely on the order in which
                // the group holds its items.
                const QList<QRadioButton *> itens = f->Controle(QString::fromLatin1(grupo))->findChildren<QRadioButton *>();
                for (const TRegraComum &r : RegrasComuns()) {
                    // Items in the rules count from 1 while the list counts from 0, hence the item
                    // - 1 below. Rules with item 0 do not point to a single button and are passed
                    // over.
                    if (r.controle == QLatin1String(grupo) && r.item > 0)
                        EXPECT_EQ(itens[r.item - 1]->isEnabled(), r.codigos.contains(QString::fromLatin1(codigo))) << r.item;
                }
                // The ninth item takes the later rule: on for "43".
                EXPECT_EQ(itens[8]->isEnabled(), QString::fromLatin1(codigo) == QLatin1String("01") ||
                                                     QString::fromLatin1(codigo) == QLatin1String("05") || QString::fromLatin1(codigo) == QLatin1String("43"));
            });
        }
    }
}

}  // namespace
