// The bank lookups of the modality form: the paying bank's exit and its proposal from the
// supplier, the favoured's bank of the credit and DDA sheets, the barcode type of the slip
// sheets, their searches, F3, and the bank registry opened from the form.
#include "ModalidadeFixture.h"

#include "finance/U_Banco.h"
#include "framework/U_PesquisaGlobal.h"

namespace {

using namespace modalidade;

// The three barcode types seeded here decide the slip tests' results: bank 341 has two, of which
// only type 1 is the default, bank 1 has one default, and no other bank gets one here. Changing an
// id, a bank or a default flag changes the types that those tests expect.
struct Consultas : Formulario {
    void SetUp() override
    {
        Formulario::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (1, 'Cobrança Itaú', 341, 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (2, 'Itaú Escritural', 341, 0)",
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (3, 'Cobrança BB', 1, 1)",
             })
            host(QString::fromUtf8(sql));
    }
    // Writing through this accessor sets the dataset field, after which the tests call the form's
    // exit method themselves.
    static TField *c(TF_Titulo_Pagar_Detalhe_Modalidade *f, const char *coluna) { return f->MainTable->FieldByName(QString::fromLatin1(coluna)); }
    // Calls the edit's key handler directly instead of sending a key event, so the result does not
    // depend on which control has the focus.
    static void f3(QWidget *edit)
    {
        int key = VK_F3;
        controlEvents(edit)->OnKeyDown(edit, key, Qt::NoModifier);
    }
};

// An empty bank and bank 0 both count as no bank: the exit stays silent and no sheet is visible.
// Banks 104 and 399 end in the same message and EAbort for different reasons: the paying-bank
// search further down lists 399 but not 104, so only 104 lacks electronic remittance.
TEST_F(Consultas, PayingBankExitNamesTheBankOrReportsOneWithoutRemittanceOrLayout)
{
    titulo(1, {{"VALOR", 1000}});
    // achado means that the exit passes without a message, so it is also true for the empty and
    // zero banks; aba is null wherever no sheet may be visible.
    struct Caso {
        QVariant banco;
        bool achado;
        const char *aba;
    } casos[] = {{QVariant(), true, nullptr}, {0, true, nullptr}, {341, true, "TabItau"}, {104, false, nullptr}, {399, false, nullptr}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.banco.toString().toStdString());
        novo(1, 341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            c(f, "CODIGO_BANCO_MODALIDADE")->SetValue(k.banco);
            const size_t caixas = dialogs->shown.size();
            if (k.achado) {
                f->BancoModalidadeExit();
                EXPECT_EQ(dialogs->shown.size(), caixas);
            } else {
                EXPECT_THROW(f->BancoModalidadeExit(), EAbort);
                EXPECT_EQ(dialogs->lastText(), "Banco não Localizado! Por favor, verifique!");
            }
            // Checked after both branches, because a rejected bank must also leave no sheet
            // visible, although the form was opened with 341.
            EXPECT_EQ(abasVisiveis(), k.aba ? QStringList{QString::fromLatin1(k.aba)} : QStringList{});
            if (k.aba) {
                EXPECT_EQ(c(f, "BANCO_MODALIDADE")->AsString(), "Itaú");
                EXPECT_EQ(f->leiaute_pagfor, "CNAB 240");
            }
            return mrCancel;
        });
        // Cancelling the form is not enough here: the pending row is dropped as well, so the next
        // case starts without it.
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
}

// On insert a typed bank wins, then the supplier's active account, then 0. Title 1 with nothing
// typed gets 237, the same title with 1 typed keeps 1, and title 2 gets 0 with an empty name. On
// edit the order turns round and the stored bank wins over the typed one.
TEST_F(Consultas, PayingBankProposesTheSuppliersBankOnInsertOnlyIntoAnEmptyOneAndReplacesOnEdit)
{
    host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, ATIVA) VALUES (1, 101, 237, 1)");
    // This account belongs to the same entity but is inactive, so 399 must not be proposed in
    // place of 237.
    host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, ATIVA) VALUES (2, 101, 399, 0)");
    titulo(1, {{"VALOR", 1000}, {"CODIGO_FORNECEDOR", 11}});  // no bank of its own, an active account at 237
    host("INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, ID_ENTIDADE) VALUES (14, 'Delta Ltda', 'A', 100)");
    titulo(2, {{"VALOR", 1000}, {"CODIGO_FORNECEDOR", 14}});  // neither
    struct Caso {
        int titulo;
        QVariant digitado;
        int proposto;
        const char *nome;
    } casos[] = {{1, QVariant(), 237, "Bradesco"}, {1, 1, 1, "Banco do Brasil"}, {2, QVariant(), 0, ""}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.titulo);
        novo(k.titulo, 341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
            c(f, "CODIGO_BANCO_FORNECEDOR")->SetValue(k.digitado);
            f->BancoModalidadeExit();
            EXPECT_EQ(c(f, "CODIGO_BANCO_FORNECEDOR")->AsInteger(), k.proposto);
            // AsInteger also reads a null field as 0, so title 2 needs this check to prove that a
            // real 0 was written.
            EXPECT_FALSE(c(f, "CODIGO_BANCO_FORNECEDOR")->IsNull());
            EXPECT_EQ(c(f, "BANCO_CREDITO")->AsString(), QString::fromUtf8(k.nome));
            return mrCancel;
        });
        editor()->Q_Titulo_Modalidade->CancelUpdates();
    }
    // Editing a stored row: its stored bank replaces one typed since.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, "
         "MODALIDADE_PAGAMENTO, CODIGO_BANCO_FORNECEDOR) VALUES (9, 1, 100, 341, '01', 1)");
    TQuery *m = modalidades(1);
    ASSERT_TRUE(m->Locate("ID_TITULO_PAGAR_MODALIDADE", 9));
    // The callback is queued before AlteraRegistro because that call runs the form modally; the
    // callback acts while the form is open, and its return value closes it.
    modal->expect([&](TForm *) {
        TF_Titulo_Pagar_Detalhe_Modalidade *f = form();
        // The stored row has 1, so 341 plays the part of the typed value, and the exit must bring
        // back 1.
        c(f, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
        f->BancoModalidadeExit();
        EXPECT_EQ(c(f, "CODIGO_BANCO_FORNECEDOR")->AsInteger(), 1);
        f->MainTable->Cancel();
        return mrCancel;
    });
    form()->AlteraRegistro(m);
}

TEST_F(Consultas, CreditSheetExitsNameTheBankClearTheChamberAndDriveTheDdaPanel)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 1, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        for (int banco : {237, 1}) {
            SCOPED_TRACE(banco);
            // Set again on each pass so that both banks start with a chamber code. It survives for
            // 237 and is cleared for 1, which is also the paying bank this form was opened with.
            c(f, "CODIGO_COMPENSACAO")->SetAsString("018");
            c(f, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(banco);
            f->BancoCreditoExit("dbeCodBancoForn");
            EXPECT_EQ(c(f, "BANCO_CREDITO")->AsString(), banco == 1 ? "Banco do Brasil" : "Bradesco");
            EXPECT_EQ(c(f, "CODIGO_COMPENSACAO")->IsNull(), banco == 1);
        }
        struct Dda {
            QVariant banco;
            bool painel;
        } casos[] = {{237, false}, {QVariant(), false}, {104, true}};
        for (const Dda &d : casos) {
            c(f, "CODIGO_BANCO_FORNECEDOR")->SetValue(d.banco);
            f->BancoCreditoExit("DBEdit115");
            // isHidden tells whether the panel itself was hidden, whereas isVisible would also be
            // false when a parent is not shown.
            EXPECT_EQ(!f->Controle("Panel14")->isHidden(), d.painel) << d.banco.toString().toStdString();
        }
        // Sicoob, Banrisul, Safra and Sofisa hold the focus on an unknown bank.
        f->Controle<TDBEdit>("DBEdit156")->setText("999");
        c(f, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(999);
        EXPECT_THROW(f->BancoCreditoExit("DBEdit156"), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Banco do Fornecedor não Localizado! Por favor, verifique!");
        EXPECT_EQ(c(f, "BANCO_CREDITO")->AsString(), "");
        // The CNAB 240 Bradesco sheet reports it and keeps it.
        f->BancoCreditoExit("dbeCodBancoFornBradesco");
        EXPECT_EQ(dialogs->lastText(), "Banco não encontrado. Verifique!");
        EXPECT_EQ(c(f, "CODIGO_BANCO_FORNECEDOR")->AsInteger(), 999);
        return mrCancel;
    });
}

TEST_F(Consultas, SlipSheetProposesTheBanksDefaultTypeAndKeepsAHandChoice)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 341, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        auto *banco = f->Controle<TDBEdit>("dbtCodBancoFornItau");
        auto *rotulo = f->Controle<TLabel>("lblTipoCodBarItau");
        // Leaves the bank edit with the given code: the field and the edit's text are set alike
        // before the exit runs, so both hold the same bank.
        auto sai = [&](QVariant codigo) {
            c(f, "CODIGO_BANCO_FORNECEDOR")->SetValue(codigo);
            banco->setText(codigo.toString());
            f->BancoLiquidacaoExit("TabItau");
        };
        sai(341);
        EXPECT_EQ(c(f, "ID_TIPO_CODBAR")->AsInteger(), 1);
        EXPECT_EQ(rotulo->Caption(), "Cobrança Itaú");
        EXPECT_EQ(f->Controle<TLabel>("lblBancoFornItau")->Caption(), "Itaú");
        // A type chosen by hand survives leaving the bank again with the same bank.
        c(f, "ID_TIPO_CODBAR")->SetAsInteger(2);
        sai(341);
        EXPECT_EQ(c(f, "ID_TIPO_CODBAR")->AsInteger(), 2);
        EXPECT_EQ(rotulo->Caption(), "Itaú Escritural");
        // Type 2 belongs to 341, so moving to bank 1 replaces even a hand choice with that bank's
        // default, type 3.
        sai(1);
        EXPECT_EQ(c(f, "ID_TIPO_CODBAR")->AsInteger(), 3);
        // A bank without a default keeps the type, whose description belongs to another bank.
        sai(104);
        EXPECT_EQ(c(f, "ID_TIPO_CODBAR")->AsInteger(), 3);
        EXPECT_EQ(rotulo->Caption(), "");
        // Without a bank the type is not looked at, and its search opens nothing.
        const size_t caixas = dialogs->shown.size();
        const int mostrados = int(modal->shown.size());
        c(f, "CODIGO_BANCO_FORNECEDOR")->Clear();
        EXPECT_THROW(f->TipoCodBarExit("TabItau"), EAbort);
        EXPECT_EQ(dialogs->shown.size(), caixas + 1);
        EXPECT_EQ(dialogs->lastText(), "Informe o banco do fornecedor/pagamento para continuar!");
        // The exit has already added one message; the search aborts without adding another and
        // without opening a window, hence the unchanged counts below.
        EXPECT_THROW(f->PesquisaTipoCodBar("TabItau"), EAbort);
        EXPECT_EQ(int(modal->shown.size()), mostrados);
        EXPECT_EQ(dialogs->shown.size(), caixas + 1);
        return mrCancel;
    });
}

TEST_F(Consultas, SearchesWriteThePickAndF3IsLockedWithAFavouredParty)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 341, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        QStringList tipos;
        c(f, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal->Query;
            for (q->First(); !q->Eof(); q->Next())
                tipos << q->Fields(1)->AsString();
            // Locate moves the search's cursor to the wanted row, and mrOk makes the search take
            // that row as the pick.
            q->Locate("Código", 2);
            return mrOk;
        });
        f->PesquisaTipoCodBar("TabItau");
        // Sorted before comparing, so the test fixes which types are listed and not their order.
        // Type 3 is absent because it belongs to bank 1.
        tipos.sort();
        EXPECT_EQ(tipos, (QStringList{"1", "2"}));
        EXPECT_EQ(c(f, "ID_TIPO_CODBAR")->AsInteger(), 2);
        EXPECT_EQ(f->Controle<TLabel>("lblTipoCodBarItau")->Caption(), "Itaú Escritural");
        // The paying-bank search lists only banks with electronic remittance.
        QStringList bancos;
        modal->expect([&](TForm *) {
            TQuery *q = F_PesquisaGlobal->Query;
            for (q->First(); !q->Eof(); q->Next())
                bancos << q->Fields(1)->AsString();
            q->Locate("Código", 1);
            return mrOk;
        });
        f3(f->dbeCodBancoModalidade);
        EXPECT_FALSE(bancos.contains("104"));
        // Being listed does not mean being accepted: 399 appears here, yet the paying bank's exit
        // rejects it.
        EXPECT_TRUE(bancos.contains("399"));
        EXPECT_EQ(c(f, "CODIGO_BANCO_MODALIDADE")->AsInteger(), 1);
        // Picking bank 1 also switches the sheet, just as typing a bank and leaving the edit does.
        EXPECT_EQ(abasVisiveis(), QStringList{"TabBrasil"});
        return mrCancel;
    });
    // Proves that both queued callbacks ran, and so that both searches really opened.
    EXPECT_EQ(modal->pending(), 0);
    editor()->Q_Titulo_Modalidade->CancelUpdates();
    // A title with a favoured party: the credit sheets' bank searches are off, and F3 with them.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 11 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    novo(1, 341, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        for (const char *nome : {"psqBancoItau1", "SpeedButton2", "SpeedButton8", "psqBancoBB1", "psqBancoSantander1", "SpeedButton29"})
            if (auto *b = f->Controle<TSpeedButton>(nome))
                EXPECT_FALSE(b->isEnabled()) << nome;
        EXPECT_TRUE(f->Controle<TSpeedButton>("btnBanrisulBancoFornecedor")->isEnabled());
        // No callback is queued for this key press, because no search may open. The total of 2 at
        // the end comes entirely from the type search and the paying-bank search above.
        f3(f->Controle("dbeCodBancoFornItau"));
        return mrCancel;
    });
    EXPECT_EQ(modal->shown.count("TF_PesquisaGlobal"), 2);
}

// Either button must open the registry modally with its bank list loaded, and F_Banco must be null
// again once the click returns.
TEST_F(Consultas, TheRegistryOpensFromTheFormModallyAndIsReleased)
{
    titulo(1, {{"VALOR", 1000}});
    novo(1, 341, "31", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        for (const char *botao : {"btnCadastrarBancos", "SpeedButton21"}) {
            SCOPED_TRACE(botao);
            bool listado = false;
            modal->expect([&](TForm *registro) {
                EXPECT_EQ(registro, F_Banco);
                // Read inside the callback, because F_Banco no longer exists after Click. As
                // listado starts out false, the check after the click also fails if the registry
                // never opened.
                listado = F_Banco->Q_Banco->Active() && F_Banco->Q_Banco->Locate("CODIGO_BANCO", 341);
                return mrCancel;
            });
            f->Controle<TSpeedButton>(botao)->Click();
            EXPECT_TRUE(listado);
            EXPECT_EQ(F_Banco, nullptr);
        }
        return mrCancel;
    });
    EXPECT_EQ(modal->shown.count("TF_Banco"), 2);
}

}  // namespace
