// The bank registry: a new bank's defaults, the number typed, the identification locked by a
// homologated slip, the electronic-payment fields, the columns without controls, the cheque
// position dialogs and the financial products.
#include "ModuleFixture.h"
#include "ScriptedModal.h"

#include "finance/U_Banco.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"

namespace {

// Drives the bank list and its modal editor against seeded rows, comparing what the open record
// shows with what the database holds afterwards. A test that needs the editor queues a handler
// first and then opens the dialog, so its checks run while the dialog is up. List and editor share
// one dataset: the handlers set fields through the list's query and the editor saves that same
// record. A handler ends either by pressing the editor's save button or by cancelling the dataset,
// and stored values are read back by a separate query.
struct Banco : ModuleFixture {
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Parents go in before children: banks, agencies, accounts, then products and their links.
        // Account 300 of bank 237 names account 200 as its correspondent, and account 200 belongs
        // to bank 341 through agency 20. Bank 1 starts with one linked product out of three.
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, BANCO_CORRESPONDENTE, COLUNA_VALOR_CHEQUE2, TAXA, NUMERO_INICIAL_REMESSA_PAGFOR) "
                 "VALUES (1, 'Banco do Brasil', 'www.bb.com.br', 0, 7, 1.5, 3)",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (10, 1, '1234')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (20, 341, '0500')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (30, 237, '0700')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (100, '11111', 10)",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (200, '22222', 20)",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, SEQ_CONTA_CORRESPONDENTE) "
                 "VALUES (300, '33333', 30, 200)",
                 "INSERT INTO NOVRA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (1, 'Capital de Giro')",
                 "INSERT INTO NOVRA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (2, 'Conta Garantida')",
                 "INSERT INTO NOVRA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (3, 'Desconto de Duplicatas')",
                 "INSERT INTO NOVRA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) VALUES (90, 1, 1)",
             })
            host(QString::fromUtf8(sql));
        // The list is opened after the inserts, so its query already holds the three banks when a
        // test calls Locate.
        lista = CreateForm<TF_Banco>();
        lista->Q_Banco->Open();
    }
    void TearDown() override
    {
        // The form and its open query go before the base fixture is torn down, the reverse of the
        // order in SetUp.
        delete lista;
        lista = nullptr;
        ModuleFixture::TearDown();
    }
    // Reads the list's current record, which inside a handler is the row being edited or inserted,
    // saved or not.
    TField *c(const char *coluna) { return lista->Q_Banco->FieldByName(QString::fromLatin1(coluna)); }
    QVariant guardado(int banco, const char *coluna)
    {
        // The column name is spliced into the text because a bind variable cannot stand for an
        // identifier; the bank code is bound. Being a fresh query, it sees what was stored and not
        // what is pending in the list.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIN.BANCO WHERE CODIGO_BANCO = :b").arg(QLatin1String(coluna)), {{"b", banco}});
    }
    // The editor shown on the list's current bank (or a new one), the handler acting on it.
    void editor(bool novo, const std::function<TModalResult(TF_Banco_Detalhe *)> &acao)
    {
        // Queued before the call that opens the dialog. The action is captured by reference, so
        // the dialog has to run before this method returns.
        modal->expect([&](TForm *) { return acao(F_Banco_Detalhe); });
        if (novo)
            F_Banco_Detalhe->NovoRegistro(lista->MainTable);
        else
            F_Banco_Detalhe->AlteraRegistro(lista->MainTable);
    }

    TF_Banco *lista = nullptr;
    ScopedModal modal;
};

TEST_F(Banco, ANewBankHasItsDefaultsAndTheFirstRemittanceNumberIsNeverBelowOne)
{
    // Zero is saved under code 104 and null under code 756, so the two inserts do not collide on
    // the bank code. Both must read back as 1.
    for (const QVariant &numero : {QVariant(0), QVariant()}) {
        SCOPED_TRACE(numero.toString().toStdString());
        const int codigo = numero.isNull() ? 756 : 104;
        editor(true, [&](TF_Banco_Detalhe *e) {
            EXPECT_EQ(c("BANCO_CORRESPONDENTE")->AsInteger(), 0);
            EXPECT_EQ(c("TIPO_NUMERACAO_BOLETO")->AsString(), "B");
            EXPECT_EQ(c("NUMERO_DOCUMENTO_BOLETO")->AsString(), "T");
            for (const char *z : {"LINHA_VALOR", "COLUNA_EXTENSO2", "COLUNA_ANO", "COLUNA_NOMINAL_CHEQUE3", "QUANTIDADE_LINHAS", "IMPRESSAO_OITAVOS"}) {
                // The null check comes first because a numeric read of 0 would not tell a real
                // zero from an empty field.
                EXPECT_FALSE(c(z)->IsNull()) << z;
                EXPECT_EQ(c(z)->AsInteger(), 0) << z;
            }
            // The due-date line and column stay empty, unlike the other positions, which start at
            // zero.
            EXPECT_TRUE(c("LINHA_VENCIMENTO")->IsNull());
            EXPECT_TRUE(c("COLUNA_VENCIMENTO")->IsNull());
            EXPECT_EQ(c("ANO_QUANTIDADE_CASAS")->AsInteger(), 4);
            EXPECT_EQ(c("DESCRICAO_VENCIMENTO")->AsString(), "BOM PARA ");
            EXPECT_EQ(c("LEIAUTE_PAGFOR")->AsString(), "CNAB 240");
            EXPECT_EQ(e->cbLeiaute->Text(), "CNAB 240");
            EXPECT_EQ(c("NUMERO_INICIAL_REMESSA_PAGFOR")->AsInteger(), 1);
            // A new bank is never locked.
            EXPECT_FALSE(e->DBEdit1->isReadOnly());
            EXPECT_TRUE(e->chkBancoCorrespondente->isEnabled());
            c("CODIGO_BANCO")->SetAsInteger(codigo);
            c("NOME")->SetAsString("Novo");
            // Overwrites the default of 1 just before saving, so the 1 read back below comes from
            // the save itself and not from the default.
            c("NUMERO_INICIAL_REMESSA_PAGFOR")->SetValue(numero);
            e->B_Grava->Click();
            return mrNone;
        });
        EXPECT_EQ(guardado(codigo, "NUMERO_INICIAL_REMESSA_PAGFOR").toInt(), 1);
        EXPECT_EQ(guardado(codigo, "COLUNA_VALOR_CHEQUE2").toInt(), 0);
    }
}

TEST_F(Banco, TypingANumberCopiesThatBanksNameOrClearsIt)
{
    editor(true, [&](TF_Banco_Detalhe *e) {
        c("CODIGO_BANCO")->SetAsInteger(1);
        // Assigning the field in code moves no focus, so the exit handler is called directly.
        e->DBEdit1Exit();
        EXPECT_EQ(c("NOME")->AsString(), "Banco do Brasil");
        EXPECT_EQ(c("HOME_PAGE")->AsString(), "www.bb.com.br");
        // No bank has code 999, so the name and home page copied from bank 1 a moment ago must go
        // back to null instead of staying on the wrong number.
        c("CODIGO_BANCO")->SetAsInteger(999);
        e->DBEdit1Exit();
        EXPECT_TRUE(c("NOME")->IsNull());
        EXPECT_TRUE(c("HOME_PAGE")->IsNull());
        // Drops the unsaved new row before the dialog closes.
        lista->Q_Banco->Cancel();
        return mrCancel;
    });
}

TEST_F(Banco, AHomologatedSlipLocksTheIdentificationOnTheBankAndOnItsCorrespondentAccounts)
{
    // The Bradesco account has its slips homologated and names the Itaú account as correspondent.
    host("INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 300, 1)");
    // Bank 237 is locked by its own account 300, and bank 341 because account 300 names its
    // account 200 as correspondent. Bank 1 is reached by neither route, which shows that the lock
    // is decided bank by bank.
    struct Caso {
        int banco;
        bool travado;
    } casos[] = {{237, true}, {341, true}, {1, false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.banco);
        ASSERT_TRUE(lista->Q_Banco->Locate("CODIGO_BANCO", k.banco));
        editor(false, [&](TF_Banco_Detalhe *e) {
            EXPECT_EQ(e->PossuiBoletoHomologado(k.banco), k.travado);
            EXPECT_EQ(e->DBEdit1->isReadOnly(), k.travado);
            EXPECT_EQ(e->DBEdit2->isReadOnly(), k.travado);
            // The check box is disabled where the edits turn read-only, hence the inverted
            // expectation.
            EXPECT_EQ(e->chkBancoCorrespondente->isEnabled(), !k.travado);
            // Stays editable in all three cases: the lock covers the identification and does not
            // freeze the whole editor.
            EXPECT_FALSE(e->edtGeraRemessa->isReadOnly());
            lista->Q_Banco->Cancel();
            return mrCancel;
        });
    }
}

TEST_F(Banco, IspbTakesDigitsOnlyAndAtMostEight)
{
    TF_Banco_Detalhe *e = F_Banco_Detalhe;
    for (const QChar ch : {QChar('a'), QChar('-'), QChar(' ')}) {
        // The handler takes the key by reference and swallows it by setting it to null, so it
        // works on a copy and the original remains for comparison.
        QChar k = ch;
        e->edtCodigoIspb->OnKeyPress(e->edtCodigoIspb, k);
        EXPECT_TRUE(k.isNull()) << ch.toLatin1();
    }
    // Character 8 is backspace; if it were filtered like a letter, a typed digit could not be
    // erased.
    for (const QChar ch : {QChar('0'), QChar('9'), QChar(8)}) {
        QChar k = ch;
        e->edtCodigoIspb->OnKeyPress(e->edtCodigoIspb, k);
        EXPECT_EQ(k, ch);
    }
    EXPECT_EQ(e->edtCodigoIspb->maxLength(), 8);
    EXPECT_EQ(e->edtVersaoLeiaute->maxLength(), 3);
    EXPECT_EQ(e->edtDensidade->maxLength(), 5);
    EXPECT_EQ(e->edtNumeroInicialRemessa->maxLength(), 5);
}

TEST_F(Banco, ColumnsWithoutControlsAreNeverWrittenByAChange)
{
    ASSERT_TRUE(lista->Q_Banco->Locate("CODIGO_BANCO", 1));
    editor(false, [&](TF_Banco_Detalhe *e) {
        // Changed elsewhere while the editor is open; the edits are made past the bank code.
        e->SetActiveControl(e->DBEdit3);
        // Stands for another session changing 7 to 12 and 1.5 to 2.25 after the row was loaded. A
        // save that wrote back each loaded column would restore 7 and 1.5.
        host("UPDATE NOVRA_FIN.BANCO SET COLUNA_VALOR_CHEQUE2 = 12, TAXA = 2.25 WHERE CODIGO_BANCO = 1");
        c("HOME_PAGE")->SetAsString("www.bb.com.br/pj");
        c("CODIGO_ISPB")->SetAsString("00000000");
        e->B_Grava->Click();
        return mrNone;
    });
    EXPECT_EQ(guardado(1, "HOME_PAGE").toString(), "www.bb.com.br/pj");
    EXPECT_EQ(guardado(1, "CODIGO_ISPB").toString(), "00000000");
    EXPECT_EQ(guardado(1, "COLUNA_VALOR_CHEQUE2").toInt(), 12);
    EXPECT_DOUBLE_EQ(guardado(1, "TAXA").toDouble(), 2.25);
    // The seeded 3 survives the save, so the minimum of one does not reset a number that is
    // already valid.
    EXPECT_EQ(guardado(1, "NUMERO_INICIAL_REMESSA_PAGFOR").toInt(), 3);
}

TEST_F(Banco, ChequeDialogsPostWhatIsTypedAndTheYearLengthList)
{
    ASSERT_TRUE(lista->Q_Banco->Locate("CODIGO_BANCO", 341));
    editor(false, [&](TF_Banco_Detalhe *e) {
        // Queued from inside the editor's handler, since this dialog opens on top of the editor
        // when the button below is clicked.
        modal->expect([&](TForm *d) {
            EXPECT_EQ(d->objectName(), "F_Detalhe_Banco_Cheque_Valores");
            EXPECT_EQ(d->Caption(), "Detalhes do Valor...");
            auto *linha = d->findChild<TDBEdit *>("SpinEditLinha");
            d->SetActiveControl(linha);
            linha->setText("5");
            // Focus has not left the edit, so closing the dialog is what must carry the typed 5
            // into LINHA_VALOR.
            static_cast<TF_Detalhe_Banco_Cheque *>(d)->B_SairClick(nullptr);
            return mrCancel;
        });
        e->b_valor->Click();
        EXPECT_EQ(c("LINHA_VALOR")->AsInteger(), 5);
        modal->expect([&](TForm *d) {
            auto *ano = static_cast<TF_Detalhe_Banco_Cheque_Ano *>(d);
            EXPECT_EQ(ano->cbQtdCaracteres->Items(), (QStringList{"4 - AAAA", "2 - AA"}));
            ano->cbQtdCaracteres->SetItemIndex(1);
            // Selecting an item in code does not count as a user's choice, so the close-up handler
            // is called by hand. Item 1 is "2 - AA", which must store a length of 2.
            ano->cbQtdCaracteres->OnCloseUp(ano->cbQtdCaracteres, 1);
            return mrCancel;
        });
        e->b_ano->Click();
        EXPECT_EQ(c("ANO_QUANTIDADE_CASAS")->AsInteger(), 2);
        e->B_Grava->Click();
        return mrNone;
    });
    EXPECT_EQ(guardado(341, "LINHA_VALOR").toInt(), 5);
    EXPECT_EQ(guardado(341, "ANO_QUANTIDADE_CASAS").toInt(), 2);
    // Nothing left in the queue proves that both cheque dialogs really opened.
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(Banco, TheProductSearchOffersOnlyProductsNotLinkedAndLinksAreStoredAtOnce)
{
    ASSERT_TRUE(lista->Q_Banco->Locate("CODIGO_BANCO", 1));
    editor(false, [&](TF_Banco_Detalhe *e) {
        // Bank 1 is linked to product 1 only, so the search below must offer 2 and 3.
        EXPECT_EQ(e->Q_ProdutoFinanceiro->rowCount(), 1);
        QStringList ofertados;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next())
                ofertados << q->Fields(0)->AsString();
            q->First();
            // The row the search is left on when it closes with mrOk is the product that gets
            // linked.
            q->Locate("Código", 3);
            return mrOk;
        });
        e->btnAdicionaProdutoClick();
        // Sorted because the test is about which products are offered, not their order.
        ofertados.sort();
        EXPECT_EQ(ofertados, (QStringList{"2", "3"}));
        // The link is already in the database while the editor is still open and the bank has not
        // been saved.
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 1 AND ID_PRODUTO_FINANCEIRO = 3").toInt(), 1);
        EXPECT_EQ(e->Q_ProdutoFinanceiro->rowCount(), 2);
        // A cancelled search adds nothing.
        modal->expectClose(mrCancel);
        e->btnAdicionaProdutoClick();
        EXPECT_EQ(e->Q_ProdutoFinanceiro->rowCount(), 2);
        // Deletion acts on the current row, so product 1 is selected first; the link to product 3
        // is the one that remains.
        EXPECT_TRUE(e->Q_ProdutoFinanceiro->Locate("ID_PRODUTO_FINANCEIRO", 1));
        dialogs->expect(IDYES);
        e->btnExcluiProdutoClick();
        EXPECT_EQ(dialogs->lastText(), "Deseja excluir o registro ?");
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 1").toInt(), 1);
        lista->Q_Banco->Cancel();
        return mrCancel;
    });
}

}  // namespace
