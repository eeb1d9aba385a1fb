// The bank editor's barcode types with their field layouts (default type, field order and name
// check, copy to another bank, deletion with the fields), a type made there cutting a slip in the
// modality form, and the bank-statement histories.
#include "ModalidadeFixture.h"

#include "finance/U_Banco.h"
#include "finance/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/U_TipoCodBar.h"

namespace {

// Works the dialogs that the bank editor opens on top of itself: barcode types, their field
// layouts, the copy to another bank and the statement histories. Dialogs nest up to three deep,
// and each handler is queued just before the call that opens its dialog. The bank row is always
// thrown away at the end, so what the tests find in the database was written by the nested dialogs
// on their own. The fixture builds on the modality form's fixture because one test carries a type
// made here into that form and cuts a slip with it.
struct BancoTipos : Formulario {
    void SetUp() override
    {
        Formulario::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (10, 'Cobrança', 1, 1)",
                 "INSERT INTO NOVRA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO, CODIGO_BARRA_PADRAO) VALUES (11, 'Convênio', 1, 0)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'Depósito', 'C')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('TAR', 'Tarifa', 'D')",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (5, 'DEPOSITO EM CONTA', 'DEP')",
                 "INSERT INTO NOVRA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (7, 'TARIFA BANCARIA', 'TAR')",
             })
            host(QString::fromUtf8(sql));
        // Type 11: barcode fields of order 1 to 4 and two of the typeable line.
        struct P {
            int ordem;
            const char *campo;
            // The last number goes into the TIPO column: 0 for the barcode, 1 for the typeable
            // line. ORDEM is counted separately within each, which is why 1 and 2 occur twice.
            int posicao, tamanho, leiaute;
        } campos[] = {{1, "CODIGO_BANCO", 1, 3, 0}, {2, "VALOR_DOCUMENTO", 10, 10, 0}, {3, "NOSSO_NUMERO", 20, 6, 0},
                      {4, "CARTEIRA", 26, 2, 0},    {1, "CODIGO_BANCO", 1, 3, 1},      {2, "FATOR_VENCIMENTO", 34, 4, 1}};
        // The six layout rows take keys 1 to 6.
        int seq = 1;
        for (const P &p : campos)
            host(QStringLiteral("INSERT INTO NOVRA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, "
                                "POSICAO, TAMANHO, TIPO) VALUES (:s, 1, 11, :o, :c, :c, :p, :n, :l)"),
                 {{"s", seq++}, {"o", p.ordem}, {"c", QString::fromLatin1(p.campo)}, {"p", p.posicao}, {"n", p.tamanho}, {"l", p.leiaute}});
        // The keys the fixture rows took are behind the sequences.
        for (int i = 0; i < 20; ++i)
            hostScalar("SELECT NOVRA_FIN.SQ_TIPO_CODBAR.NEXTVAL FROM DUAL");
        // Ten draws carry the field sequence past keys 1 to 6, as the twenty above carry the type
        // sequence past 10 and 11. Without them a row added by the editor could be given a key
        // already taken.
        for (int i = 0; i < 10; ++i)
            hostScalar("SELECT NOVRA_FIN.SQ_CONFIG_BOLETO.NEXTVAL FROM DUAL");
        lista = CreateForm<TF_Banco>();
        lista->Q_Banco->Open();
    }
    void TearDown() override
    {
        // The list goes first, while the database set up by the base fixture is still there.
        delete lista;
        lista = nullptr;
        Formulario::TearDown();
    }
    // The bank editor shown on that bank, the handler acting on it; the bank row is left unchanged.
    void banco(int codigo, const std::function<void(TF_Banco_Detalhe *)> &acao)
    {
        // A failed ASSERT leaves only this helper: the editor is not opened, and the calling test
        // carries on after it.
        ASSERT_TRUE(lista->Q_Banco->Locate("CODIGO_BANCO", codigo));
        modal->expect([&](TForm *) {
            acao(F_Banco_Detalhe);
            // Two steps are needed: Cancel abandons an edit still in progress, and CancelUpdates
            // then discards changes already posted to the cache.
            if (lista->Q_Banco->State() != TDataSetState::dsBrowse)
                lista->Q_Banco->Cancel();
            lista->Q_Banco->CancelUpdates();
            return mrCancel;
        });
        F_Banco_Detalhe->AlteraRegistro(lista->MainTable);
    }
    // Returns the first value as a number; used for counts and for fetching a key alike.
    int conta(const QString &sql) { return hostScalar(sql).toInt(); }
    void recusa(const std::function<void()> &acao, const QString &texto)
    {
        SCOPED_TRACE(texto.toStdString());
        // The box list grows through the whole test, so a refusal is measured as exactly one box
        // more than before the action.
        const size_t caixas = dialogs->shown.size();
        // A refusal both shows its message and throws EAbort, which stops the caller without
        // producing a second message.
        EXPECT_THROW(acao(), EAbort);
        // An ASSERT, so that when no new box appeared the text of an older one is not compared.
        ASSERT_EQ(dialogs->shown.size(), caixas + 1);
        EXPECT_EQ(dialogs->lastText(), texto);
    }

    TF_Banco *lista = nullptr;
};

const QString kPadrao = QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.");
const QString kNomeInvalido = QStringLiteral("Nome de Campo Inválido!");

TEST_F(BancoTipos, FieldNamesAreTheModalityColumnsOfTheLiveCatalogue)
{
    // A layout's field name must be a column of the modality table because the piece cut from a
    // slip is written into the column of that name.
    for (const char *nome : {"NOSSO_NUMERO", "VALOR_DOCUMENTO", "ID_TIPO_CODBAR", "CODIGO_BANCO_MODALIDADE"})
        EXPECT_TRUE(NomeCampoModalidadeValido(QString::fromLatin1(nome))) << nome;
    // A column of another table, a made-up name, nothing.
    for (const char *nome : {"HOME_PAGE", "XPTO", ""})
        EXPECT_FALSE(NomeCampoModalidadeValido(QString::fromLatin1(nome))) << nome;
}

TEST_F(BancoTipos, OneDefaultTypePerBankAndSwappingItIsAccepted)
{
    banco(1, [&](TF_Banco_Detalhe *e) {
        EXPECT_EQ(e->Q_TipoCodBar->rowCount(), 2);
        TF_TipoCodBar *t = e->F_TipoCodBar;
        // Opens the type dialog on one type, sets its default flag and saves. An empty text means
        // that the save must be accepted; otherwise it must be refused with that text.
        auto padrao = [&](int tipo, int valor, const QString &recusado) {
            ASSERT_TRUE(e->Q_TipoCodBar->Locate("ID_TIPO_CODBAR", tipo));
            modal->expect([&](TForm *f) {
                EXPECT_EQ(f, t);
                EXPECT_EQ(t->Caption(), "Tipo de CodBar");
                // Goes through the field bound to the check box, so the test also depends on that
                // binding.
                t->Chk_Padrao->DataLink.Field()->SetAsInteger(valor);
                if (recusado.isEmpty()) {
                    EXPECT_NO_THROW(t->Grava());
                } else {
                    recusa([&] { t->Grava(); }, recusado);
                    // A refused save leaves the row in edit with the flag set, so it is undone
                    // here before the dialog closes.
                    e->Q_TipoCodBar->Cancel();
                    e->Q_TipoCodBar->CancelUpdates();
                }
                return mrCancel;
            });
            e->TipoCodBarClick(false);
            // Leaves the dataset browsing with no pending change, so that the next call can move
            // to another type and start from stored values.
            if (e->Q_TipoCodBar->State() != TDataSetState::dsBrowse)
                e->Q_TipoCodBar->Cancel();
            e->Q_TipoCodBar->CancelUpdates();
        };
        // Type 10 is the seeded default, so flagging 11 as well is refused and the stored count
        // stays at one.
        padrao(11, 1, kPadrao);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 1 AND CODIGO_BARRA_PADRAO = 1"), 1);
        // The swap takes two saves: the flag comes off type 10 first and then goes to 11. In
        // between the bank has no default at all, which is allowed.
        padrao(10, 0, QString());
        padrao(11, 1, QString());
        EXPECT_EQ(conta("SELECT ID_TIPO_CODBAR FROM NOVRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 1 AND CODIGO_BARRA_PADRAO = 1"), 11);
        // The second argument is the type left out of the search. With 11 as default, asking on
        // behalf of 10 finds one, while asking for 11 finds none; otherwise the default type would
        // block its own save. Bank 237 has no types.
        EXPECT_TRUE(e->ExisteTipoCodBarPadrao(1, 10));
        EXPECT_FALSE(e->ExisteTipoCodBarPadrao(1, 11));
        EXPECT_FALSE(e->ExisteTipoCodBarPadrao(237, 0));
    });
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(BancoTipos, ANewFieldFollowsTheStoredOrderAndItsNameMustBeAColumn)
{
    banco(1, [&](TF_Banco_Detalhe *e) {
        ASSERT_TRUE(e->Q_TipoCodBar->Locate("ID_TIPO_CODBAR", 11));
        TF_TipoCodBar *t = e->F_TipoCodBar;
        modal->expect([&](TForm *) {
            // Both layouts are listed together: four barcode fields and two of the typeable line.
            EXPECT_EQ(t->Q_Config_Boleto->rowCount(), 6);
            EXPECT_EQ(t->Q_Config_Boleto->FieldByName("DESCRICAO_TIPO")->AsString(), "Código Barra");
            // The third level: the field dialog opens over the type dialog, which is itself open
            // over the editor.
            modal->expect([&](TForm *f) {
                EXPECT_EQ(f->Caption(), "Detalhes Pagamento Eletrônico");
                TDataSet *c = t->Q_Config_Boleto;
                // The next order follows the highest one within the layout. The barcode fields end
                // at 4, so the new one gets 5; counting all six rows would give 7.
                EXPECT_EQ(c->FieldByName("ORDEM")->AsInteger(), 5);
                EXPECT_FALSE(c->FieldByName("TIPO")->IsNull());
                EXPECT_EQ(c->FieldByName("TIPO")->AsInteger(), 0);
                EXPECT_EQ(c->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 11);
                // This name is not a modality column, so leaving the field and saving must both
                // object to it.
                c->FieldByName("NOME_CAMPO")->SetAsString("NUMERO_DO_BOLETO");
                // Leaving the field tells at once, without holding the user there.
                TF_Config_Boleto *cb = t->F_Config_Boleto;
                // Focus enters the control and then moves on, so the exit check runs as it does
                // for a user. It shows the message but must not throw, unlike Grava, which stops
                // the save for the same name.
                cb->SetActiveControl(cb->edtCampo);
                const size_t caixas = dialogs->shown.size();
                EXPECT_NO_THROW(cb->SetActiveControl(cb->edtDescricao));
                EXPECT_EQ(dialogs->shown.size(), caixas + 1);
                EXPECT_EQ(dialogs->lastText(), kNomeInvalido);
                // A rejected name is not copied into the description.
                EXPECT_TRUE(c->FieldByName("DESCRICAO")->IsNull());
                recusa([&] { t->F_Config_Boleto->Grava(); }, kNomeInvalido);
                c->FieldByName("NOME_CAMPO")->SetAsString("CAMPO_LIVRE");
                // Setting the field in code moves no focus, so the exit handler is called to fill
                // the empty description from the accepted name.
                t->F_Config_Boleto->edtCampoExit();
                EXPECT_EQ(c->FieldByName("DESCRICAO")->AsString(), "CAMPO_LIVRE") << "a valid name names the new field";
                c->FieldByName("POSICAO")->SetAsInteger(28);
                c->FieldByName("TAMANHO")->SetAsInteger(6);
                t->F_Config_Boleto->Grava();
                return mrCancel;
            });
            // Moves off the first row before adding, so that returning to the same field
            // afterwards can be told apart from a plain jump to the top.
            EXPECT_TRUE(t->Q_Config_Boleto->Locate("NOME_CAMPO", "NOSSO_NUMERO"));
            t->ChamaCadastroConfigBoleto(t->btAdicionaCampo);
            EXPECT_EQ(t->Q_Config_Boleto->rowCount(), 7);
            EXPECT_EQ(t->Q_Config_Boleto->FieldByName("NOME_CAMPO")->AsString(), "NOSSO_NUMERO") << "the field current before stays current";
            return mrCancel;
        });
        e->TipoCodBarClick(false);
    });
    // One joined string checks five columns at once: order 5, layout 0, position 28, length 6 and
    // the description taken from the name.
    EXPECT_EQ(hostScalar("SELECT ORDEM || '|' || TIPO || '|' || POSICAO || '|' || TAMANHO || '|' || DESCRICAO FROM NOVRA_FIN.CONFIG_BOLETO "
                         "WHERE ID_TIPO_CODBAR = 11 AND NOME_CAMPO = 'CAMPO_LIVRE'")
                  .toString(),
              "5|0|28|6|CAMPO_LIVRE");
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(BancoTipos, ATypeIsCopiedWholeToAKnownBankOnly)
{
    const QString kDestino = QStringLiteral("Banco Destino informado (999) não encontrado !\nInforme um Banco válido!");
    banco(1, [&](TF_Banco_Detalhe *e) {
        ASSERT_TRUE(e->Q_TipoCodBar->Locate("ID_TIPO_CODBAR", 11));
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<TF_Copia_Config_Boleto *>(f);
            // An EXPECT because a fatal ASSERT returns no value, and this handler has to return a
            // modal result.
            EXPECT_TRUE(d);
            EXPECT_EQ(d->Caption(), "Copiar Configuração do Boleto de um Banco para Outro");
            EXPECT_EQ(d->L_BancoOrigem->Caption(), "1 - Banco do Brasil");
            EXPECT_EQ(d->L_TipoCodBarOrigem->Caption(), "11 - Convênio");
            // An unknown bank copies nothing and the dialog stays for a correction.
            d->edtBanco->setText("999");
            d->B_OKClick(nullptr);
            EXPECT_EQ(dialogs->lastText(), kDestino);
            // Counts whole tables rather than one bank, so a row written under any code before the
            // refusal would show up.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_CODBAR"), 2);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.CONFIG_BOLETO"), 6);
            // With no modal result set the dialog remains open, which lets the same instance go on
            // to a valid bank below.
            EXPECT_EQ(d->ModalResult(), mrNone);
            d->edtBanco->setText("237");
            d->edtBancoExit();
            EXPECT_EQ(d->L_NomeBancoDestino->Caption(), "Bradesco");
            // A successful copy is silent: the number of boxes must not change.
            const size_t caixas = dialogs->shown.size();
            d->B_OKClick(nullptr);
            EXPECT_EQ(dialogs->shown.size(), caixas);
            return mrCancel;
        });
        e->CopiaTipoCodBarClick();
        EXPECT_EQ(e->Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsInteger(), 11) << "back on the copied type";
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237"), 1);
    // The source type does not carry the default flag, and the copy arrives without it too, so
    // bank 237 gains a type but no default.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237 AND CODIGO_BARRA_PADRAO = 1"), 0);
    EXPECT_EQ(hostScalar("SELECT DESCRICAO FROM NOVRA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237").toString(), "Convênio");
    // Every field of the source, field by field, on the new type of bank 237.
    const QString campos = QStringLiteral("SELECT %1 || '|' || C.TIPO || '|' || C.ORDEM || '|' || C.NOME_CAMPO || '|' || C.DESCRICAO || '|' || C.POSICAO "
                                          "|| '|' || C.TAMANHO FROM NOVRA_FIN.CONFIG_BOLETO C JOIN NOVRA_FIN.TIPO_CODBAR T ON T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR "
                                          "WHERE T.CODIGO_BANCO = %2 ORDER BY C.TIPO, C.ORDEM");
    // The first argument is an SQL expression for the bank column. The copy passes the stored
    // column and the source passes the literal 237, so the lists match only if each copied field
    // carries the destination bank. The first source row, for example, reads
    // "237|0|1|CODIGO_BANCO|CODIGO_BANCO|1|3".
    auto linhas = [&](const char *banco, int codigo) {
        QStringList out;
        for (const auto &r : host(campos.arg(QLatin1String(banco)).arg(codigo)).result.rows)
            out << r.at(0).toString();
        return out;
    };
    const QStringList copia = linhas("C.CODIGO_BANCO", 237);
    // Checked separately because two empty lists would also compare equal.
    EXPECT_EQ(copia.size(), 6);
    QStringList esperado = linhas("237", 1);
    EXPECT_EQ(copia, esperado);
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(BancoTipos, DeletingATypeAsksOnceAndTakesItsFieldsOrNothing)
{
    // Bank 237 has no types, so both buttons stop at a message, with no question asked and no copy
    // dialog opened.
    banco(237, [&](TF_Banco_Detalhe *e) {
        e->ExcluiTipoCodBarClick();
        EXPECT_EQ(dialogs->lastText(), "Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!");
        e->CopiaTipoCodBarClick();
        EXPECT_EQ(dialogs->lastText(), "Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!");
    });
    banco(1, [&](TF_Banco_Detalhe *e) {
        const QString kCampos = QStringLiteral("Existem registros de campos para esse tipo de CodBar.\nDeseja excluir eles para poder continuar?");
        ASSERT_TRUE(e->Q_TipoCodBar->Locate("ID_TIPO_CODBAR", 11));
        size_t caixas = dialogs->shown.size();
        // Declining must leave both tables as they were: the type and its six fields.
        dialogs->expect(IDNO);
        e->ExcluiTipoCodBarClick();
        EXPECT_EQ(dialogs->shown.size(), caixas + 1);
        EXPECT_EQ(dialogs->lastText(), kCampos);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 11"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 11"), 6);
        // Measured again because the declined attempt has already added a box.
        caixas = dialogs->shown.size();
        dialogs->expect(IDYES);
        e->ExcluiTipoCodBarClick();
        EXPECT_EQ(dialogs->shown.size(), caixas + 1) << "one question for the type and its fields";
        // The rows are gone while the editor is still open, so the deletion does not wait for the
        // bank to be saved.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 11"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 11"), 0);
        // A type without fields asks the editor's own question.
        ASSERT_TRUE(e->Q_TipoCodBar->Locate("ID_TIPO_CODBAR", 10));
        dialogs->expect(IDNO);
        e->ExcluiTipoCodBarClick();
        EXPECT_EQ(dialogs->lastText(), "Deseja excluir registro?");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 10"), 1);
    });
}

TEST_F(BancoTipos, ATypeMadeInTheEditorCutsASlipInTheModalityForm)
{
    // Takes the flag off type 10; with it in place, a new type marked as default would be refused.
    host("UPDATE NOVRA_FIN.TIPO_CODBAR SET CODIGO_BARRA_PADRAO = 0 WHERE CODIGO_BANCO = 1");
    banco(1, [&](TF_Banco_Detalhe *e) {
        TF_TipoCodBar *t = e->F_TipoCodBar;
        modal->expect([&](TForm *) {
            TDataSet *tipo = e->Q_TipoCodBar;
            EXPECT_EQ(tipo->FieldByName("CODIGO_BANCO")->AsInteger(), 1);
            EXPECT_EQ(tipo->FieldByName("CODIGO_BARRA_PADRAO")->AsInteger(), 0);
            tipo->FieldByName("DESCRICAO")->SetAsString("Novo");
            tipo->FieldByName("CODIGO_BARRA_PADRAO")->SetAsInteger(1);
            // These positions match the slip typed further down: the value in 10 to 19 and our
            // number in 20 to 25.
            struct {
                const char *campo;
                int posicao, tamanho;
            } pecas[] = {{"VALOR_DOCUMENTO", 10, 10}, {"NOSSO_NUMERO", 20, 6}};
            for (const auto &p : pecas) {
                // The layout entry is captured by reference, which holds because the dialog opens
                // and closes within the same pass of the loop.
                modal->expect([&](TForm *) {
                    TDataSet *c = t->Q_Config_Boleto;
                    c->FieldByName("NOME_CAMPO")->SetAsString(QString::fromLatin1(p.campo));
                    // Fills the description from the name, as leaving the control would.
                    t->F_Config_Boleto->edtCampoExit();
                    c->FieldByName("POSICAO")->SetAsInteger(p.posicao);
                    c->FieldByName("TAMANHO")->SetAsInteger(p.tamanho);
                    t->F_Config_Boleto->Grava();
                    return mrCancel;
                });
                t->ChamaCadastroConfigBoleto(t->btAdicionaCampo);
            }
            EXPECT_EQ(t->Q_Config_Boleto->rowCount(), 2);
            // The handler never calls the type's own Grava, yet the query after the editor closes
            // must find the type stored.
            return mrCancel;
        });
        // True asks for a new type, where the other tests pass false to open the current one.
        e->TipoCodBarClick(true);
    });
    const int tipo = conta("SELECT ID_TIPO_CODBAR FROM NOVRA_FIN.TIPO_CODBAR WHERE DESCRICAO = 'Novo'");
    // Also catches a type that was never stored, since the lookup would then give 0.
    EXPECT_GT(tipo, 11);
    titulo(1, {{"VALOR", 1000}, {"DATA_EMISSAO", "SQL:TO_DATE('01/01/2024', 'DD/MM/YYYY')"}});
    // Value 750 cents; our number 001234 from position 20.
    const QString slip = QStringLiteral("00194123400000007500012349999005678012347777");
    novo(1, 1, "01", QString(), [&](TF_Titulo_Pagar_Detalhe_Modalidade *f) {
        // The modality form must find the type made in the editor as the default of bank 1.
        EXPECT_EQ(f->TipoCodBarPadrao(1), tipo);
        f->MainTable->FieldByName("ID_TIPO_CODBAR")->SetAsInteger(tipo);
        f->Controle<TEdit>("edtCodBarBB")->setText(slip);
        // The handler takes the key code by reference, so it needs a variable. Enter is what cuts
        // the slip; setting the text alone does not stand for it.
        int key = VK_RETURN;
        auto *edit = f->Controle<TEdit>("edtCodBarBB");
        edit->OnKeyDown(edit, key, Qt::NoModifier);
        // Positions 10 to 19 hold 0000000750; the last two digits are cents, which gives 7.50.
        EXPECT_DOUBLE_EQ(f->MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 7.5);
        // Compared as text because the leading zeros are part of the number.
        EXPECT_EQ(f->MainTable->FieldByName("NOSSO_NUMERO")->AsString(), "001234");
        return mrCancel;
    });
}

// Reuses the seeded histories: code 5 is of a credit kind (DEP, type C) and code 7 of a debit kind
// (TAR, type D).
struct BancoExtrato : BancoTipos {
    // The statement-history editor on a new row or the current one, the handler acting on it.
    void historico(TF_Banco_Detalhe *e, QObject *botao, const std::function<void(TF_Banco_Detalhe_Extrato_Bancario *, TDataSet *)> &acao)
    {
        modal->expect([&](TForm *f) {
            auto *x = qobject_cast<TF_Banco_Detalhe_Extrato_Bancario *>(f);
            EXPECT_TRUE(x);
            acao(x, e->Q_HistConcBanco);
            return mrCancel;
        });
        // The button passed in decides the mode: b_adiciona starts a new row and b_modifica opens
        // the current one.
        e->HistoricoClick(botao);
    }
};

TEST_F(BancoExtrato, RowsNeedADescriptionAndEachHistoryItsOwnKind)
{
    banco(1, [&](TF_Banco_Detalhe *e) {
        historico(e, e->b_adiciona, [&](TF_Banco_Detalhe_Extrato_Bancario *x, TDataSet *h) {
            EXPECT_EQ(x->Caption(), "Banco Extrato Bancário");
            EXPECT_EQ(h->FieldByName("CODIGO_BANCO")->AsInteger(), 1);
            EXPECT_EQ(h->FieldByName("ATUALIZA_EXTRATO")->AsInteger(), 1);
            EXPECT_TRUE(x->chkAtualizaExtrato->isChecked());
            EXPECT_EQ(h->FieldByName("FORMA_BUSCA_HIST_BANCARIO")->AsInteger(), 0);
            EXPECT_EQ(x->rgFormaBusca->ItemIndex(), 0);
            EXPECT_EQ(x->rgFormaBusca->Items().value(0), "Texto Exato");
            // The refusal leaves the new row open, so the same row is completed on the next line
            // and saved.
            recusa([&] { x->Grava(); }, "Campo descrição precisa ser preenchido.");
            h->FieldByName("HISTORICO_CORRESPONDENTE")->SetAsString("TAR PACOTE");
            x->Grava();
        });
        EXPECT_EQ(hostScalar("SELECT COALESCE(CODIGO_HISTORICO_BANCARIO, 0) + COALESCE(CODIGO_HISTORICO_BANCARIO_DEB, 0) FROM "
                             "NOVRA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE HISTORICO_CORRESPONDENTE = 'TAR PACOTE' AND CODIGO_BANCO = 1")
                      .toInt(),
                  0)
            << "stored with the description only";
        // The bank's only history row is the one just added, so that is the row this dialog edits.
        historico(e, e->b_modifica, [&](TF_Banco_Detalhe_Extrato_Bancario *x, TDataSet *h) {
            struct {
                bool credito;
                int codigo;
                const char *recusa;
            } casos[] = {
                {true, 7, "Histórico Bancário não é do tipo 'Crédito'."},
                {false, 5, "Histórico Bancário não é do tipo 'Débito'."},
                {true, 99, "Histórico Bancário Inexistente."},
            };
            // Debit history 7 is tried as a credit, credit history 5 as a debit, and 99 does not
            // exist. The flag selects both the field to fill and the check to run.
            for (const auto &c : casos) {
                h->FieldByName(c.credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB")->SetAsInteger(c.codigo);
                recusa([&] { x->HistoricoExit(c.credito); }, QString::fromUtf8(c.recusa));
                // Empties the code and leaves the field again: an empty code must pass without an
                // exception, and the next case starts from a blank field.
                h->FieldByName(c.credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB")->Clear();
                x->HistoricoExit(c.credito);
            }
            // With each code on its own side, both are accepted and bring in their descriptions.
            h->FieldByName("CODIGO_HISTORICO_BANCARIO")->SetAsInteger(5);
            x->HistoricoExit(true);
            h->FieldByName("CODIGO_HISTORICO_BANCARIO_DEB")->SetAsInteger(7);
            x->HistoricoExit(false);
            EXPECT_EQ(h->FieldByName("DESC_HIST_CRE")->AsString(), "DEPOSITO EM CONTA");
            EXPECT_EQ(h->FieldByName("DESC_HIST_DEB")->AsString(), "TARIFA BANCARIA");
            // A cleared code clears its description.
            h->FieldByName("CODIGO_HISTORICO_BANCARIO_DEB")->Clear();
            x->HistoricoExit(false);
            EXPECT_TRUE(h->FieldByName("DESC_HIST_DEB")->IsNull());
            x->Grava();
        });
        // After the dialog closes, the editor's list still shows the description that belongs to
        // the saved code.
        EXPECT_EQ(e->Q_HistConcBanco->FieldByName("DESC_HIST_CRE")->AsString(), "DEPOSITO EM CONTA");
    });
    // Credit history 5, no debit history (the cleared code is turned from null into 0), statement
    // update on and exact-text search.
    EXPECT_EQ(hostScalar("SELECT CODIGO_HISTORICO_BANCARIO || '|' || COALESCE(CODIGO_HISTORICO_BANCARIO_DEB, 0) || '|' || ATUALIZA_EXTRATO || '|' || "
                         "FORMA_BUSCA_HIST_BANCARIO FROM NOVRA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 1")
                  .toString(),
              "5|0|1|0");
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace
