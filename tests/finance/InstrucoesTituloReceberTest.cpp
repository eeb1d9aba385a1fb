// The receivable title editor's "Instruções" tab: an instruction added through "Detalhes
// Instrução" (the complement by the instruction's type, the refusals before a post, the title
// read again after the database applied it), a change that writes the observation alone, the
// deletion rules (remittance and return, newest updating instruction first, the employee's right
// and the instruction's permission) and the endorsement columns.
#include "TituloReceberEditorFixture.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "module/U_NOVRA.h"

namespace {

using Dialogo = TF_Titulo_Receber_Novo_Detalhe_Instrucao;

// Fixture shared by the tests below: title 30, with no rebate, and a small catalogue in which each
// instruction code reaches a different rule. Tests store rows with instrucao() or drive the
// editor's dialog, then compare what the editor shows with what the tables hold.
class InstrucoesReceber : public DetalheReceber {
protected:
    void SetUp() override
    {
        DetalheReceber::SetUp();
        // The rebate starts at 0, so any value read later comes from instructions alone: 12.5 from
        // one, or 10 + 5 = 15 from two.
        titulo(30, {{"ABATIMENTO", 0}});
        // code, description, field changed, complement type, takes a complement, updates the title
        const struct {
            // Codes 1 and 5 both update the title, but 5 is refused in this dialog. Codes 3 and 8
            // take no complement, and 2 and 4 cover the read-only and date edits. Changing a row
            // here changes the case that a test relies on.
            int codigo;
            const char *descricao, *campo, *tipo;
            int complemento, atualiza;
        } catalogo[] = {{1, "Conceder abatimento", "A", "N", 1, 1}, {2, "Protestar", "G", "V", 1, 0}, {3, "Pedido de baixa", "G", "C", 0, 0},
                        {4, "Prorrogar", "G", "D", 1, 0},           {5, "Alterar espécie", "I", "N", 1, 1}, {8, "Sem permissão", "G", "C", 0, 0}};
        for (const auto &c : catalogo) {
            // Only code 2 needs approval, which is why the approval cases store that code.
            insereLinha(QStringLiteral("NOVRA_FIN.INSTRUCAO_COBRANCA"),
                        {{"CODIGO_INSTRUCAO_COBRANCA", c.codigo}, {"DESCRICAO", QString::fromUtf8(c.descricao)}, {"CAMPO_MODIFICACAO", c.campo},
                         {"TIPO_COMPLEMENTO", c.tipo}, {"COMPLEMENTO", c.complemento}, {"ATUALIZA_TITULO", c.atualiza}, {"VISIVEL_TITULO_RECEBER", 1},
                         {"NECESSITA_APROVACAO", c.codigo == 2 ? 1 : 0}});
            // Code 8 stays in the catalogue, visible but without a grant for the user, so its
            // refusal comes from the missing permission and not from an unknown code.
            if (c.codigo != 8)
                host("INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) VALUES (:C, :U)", {{"C", c.codigo}, {"U", UsuarioBanco()}});
        }
        // There is no WHERE, so every employee row gets the right to delete. DeletionRules takes
        // it away again for its last cases.
        host("UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1");
    }
    // A stored instruction of title 30, made `minutos` minutes ago.
    void instrucao(int chave, int codigo, const QString &complemento, int minutos, const QVariantMap &extra = {})
    {
        // The dates are server expressions: 1440 is the minutes in a day, so minutos = 5 gives
        // SYSDATE - 5 / 1440. Creation order is thus set by the argument and not by the order of
        // the calls.
        QVariantMap v{{"SEQUENCIAL_INSTRUCAO_RECEBER", chave},
                      {"SEQUENCIAL_TITULO_RECEBER", 30},
                      {"CODIGO_INSTRUCAO_COBRANCA", codigo},
                      {"COMPLEMENTO", complemento},
                      {"OBSERVACAO", "Pedido do cliente"},
                      {"USUARIO_CRIACAO", "OUTRO"},
                      {"DATA", QStringLiteral("SQL:SYSDATE - %1 / 1440").arg(minutos)},
                      {"DATA_CRIACAO", QStringLiteral("SQL:SYSDATE - %1 / 1440").arg(minutos)}};
        // Entries in extra are written last, so they add columns or replace the defaults above.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        // The insert alone moves the title when the instruction updates it: DeletionRules finds a
        // rebate of 15 after two such rows, with no dialog opened.
        insereLinha(QStringLiteral("NOVRA_FIN.INSTRUCAO_TITULO"), v);
    }
    int instrucoes() { return hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.INSTRUCAO_TITULO").toInt(); }
    // Reads the stored row, to be set against the value in the editor's own dataset. A null would
    // come back as 0.
    double abatimento() { return hostScalar("SELECT ABATIMENTO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30").toDouble(); }
    static void abreAba(Editor *e)
    {
        e->PageControl1->SetActivePage(e->TabInstrucao);
        // The handler is called directly after the page is set, because the tests read the buttons
        // and Q_Instrucao straight afterwards.
        e->PageControl1Change();
    }
    // Types a code in the dialog and leaves the field.
    static void digita(Dialogo *d, int codigo)
    {
        // Sets the field through the dataset and then runs the exit handler by hand. Once both
        // have run, the description and the state of the complement edit match the code; for a
        // code without permission EAbort leaves this method.
        d->MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsInteger(codigo);
        d->DBEdit1Exit();
    }
};

// The complement follows the instruction: none gives "." and a disabled edit, type "V" gives "."
// read-only, type "D" a date mask; the stored row carries the user, the server's time and the
// complement. A rebate instruction changes the stored title, which the editor reads again.
TEST_F(InstrucoesReceber, ANewInstructionTakesItsComplementAndTheTitleIsReadAgain)
{
    // One second of slack: an Oracle DATE holds whole seconds, so a row made at 10:00:00.7 is
    // stored as 10:00:00 and could otherwise look older than the start.
    const QDateTime antes = DataHoraServidor().addSecs(-1);
    altera(30, [&](Editor *e) {
        abreAba(e);
        EXPECT_FALSE(e->b_del_instrucao->isEnabled());
        EXPECT_FALSE(e->b_mod_Instrucao->isEnabled());
        // The handler has to be registered before the click, since the click opens the dialog
        // modally and returns only once the handler has driven it and given its result.
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<Dialogo *>(f);
            EXPECT_EQ(d->Caption(), "Detalhes Instrução");
            EXPECT_FALSE(d->AdrockDBDateTimeEdit1->isEnabled());  // the title is in edit
            EXPECT_TRUE(d->DBEdit1->isEnabled());
            digita(d, 3);
            EXPECT_EQ(d->MainTable->FieldByName("COMPLEMENTO")->AsString(), ".");
            EXPECT_FALSE(d->DBEdit2->isEnabled());
            EXPECT_EQ(d->MainTable->FieldByName("DESCRICAO")->AsString(), "Pedido de baixa");
            digita(d, 2);
            EXPECT_TRUE(d->DBEdit2->isEnabled());
            // Type "V" differs from no complement at all: the edit stays enabled here but refuses
            // typing, while code 3 disables it.
            EXPECT_TRUE(d->DBEdit2->ReadOnly());
            digita(d, 4);
            EXPECT_EQ(d->DBEdit2->inputMask(), "00/00/0000");
            EXPECT_FALSE(d->DBEdit2->ReadOnly());
            // Going back to 3 after the date mask checks that nothing of code 4 stays behind; the
            // row stored below must hold "." again.
            digita(d, 3);
            d->MainTable->FieldByName("OBSERVACAO")->SetAsString("Baixar no banco");
            d->Grava();
            return mrOk;
        });
        e->b_add_instrucaoClick();
        ASSERT_EQ(e->Q_Instrucao->RecordCount(), 1);
        EXPECT_TRUE(e->b_del_instrucao->isEnabled());

        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<Dialogo *>(f);
            digita(d, 1);
            EXPECT_TRUE(d->ComplementoEditavel());
            // The complement is text with a decimal comma; "12,5" must reach the title as the
            // number 12.5.
            d->MainTable->FieldByName("COMPLEMENTO")->SetAsString("12,5");
            d->Grava();
            return mrOk;
        });
        e->b_add_instrucaoClick();
        EXPECT_DOUBLE_EQ(e->MainTable->FieldByName("ABATIMENTO")->AsFloat(), 12.5);
        // Reading the title again must not end the edit that was open when the instruction was
        // added.
        EXPECT_EQ(e->MainTable->State(), TDataSetState::dsEdit);
    });
    // Ordering by key puts the first instruction added, code 3, in r[0] and the rebate in r[1].
    const auto r = host("SELECT CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, OBSERVACAO, USUARIO_CRIACAO, USUARIO, DATA_CRIACAO FROM NOVRA_FIN.INSTRUCAO_TITULO "
                        "ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER")
                       .result.rows;
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].toInt(), 3);
    EXPECT_EQ(r[0][1].toString(), ".");
    EXPECT_EQ(r[0][2].toString(), "Baixar no banco");
    EXPECT_EQ(r[0][3].toString(), UsuarioBanco());
    EXPECT_EQ(r[0][4].toInt(), CodigoUsuarioBanco());
    EXPECT_GE(r[0][5].toDateTime(), antes);
    EXPECT_DOUBLE_EQ(abatimento(), 12.5);
}

// Each refusal before a post keeps the dialog's row unposted and writes nothing.
TEST_F(InstrucoesReceber, RefusalsBeforeThePostWriteNothing)
{
    // Code 5 also takes a complement and none is typed, yet its own message is expected, so that
    // check must run before the one for an empty complement.
    const struct {
        int codigo;  // 0: none typed
        const char *texto, *titulo;
    } casos[] = {
        {0, "É necessário informar uma instrução de cobrança! Por Favor verifique! .", "Erro"},
        {5, "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa específico para inclusão de "
            "instruções -> \"Cadastro de Instruções\"",
         ".:: Atenção ::."},
        {1, "É necessário preencher o complemento para esta instrução! Por Favor verifique! .", "Erro"},
    };
    altera(30, [&](Editor *e) {
        abreAba(e);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.codigo);
            modal->expect([&](TForm *f) {
                auto *d = qobject_cast<Dialogo *>(f);
                if (c.codigo)
                    digita(d, c.codigo);
                // The refusal shows its message and then raises EAbort, so both the exception and
                // the dialog text are checked.
                EXPECT_THROW(d->Grava(), EAbort);
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.texto));
                EXPECT_EQ(dialogs->shown.back().caption, QString::fromUtf8(c.titulo));
                // Drops the pending row before the dialog closes, so the next case starts from a
                // new one.
                d->MainTable->Cancel();
                return mrCancel;
            });
            e->b_add_instrucaoClick();
        }
        // An instruction the user may not use is refused when its code is left.
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<Dialogo *>(f);
            // Here leaving the code raises the exception, so Grava is never reached.
            EXPECT_THROW(digita(d, 8), EAbort);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: \"Sem "
                                                          "permissão\".  Por favor, verifique")
                                               .arg(UsuarioBanco()));
            d->MainTable->Cancel();
            return mrCancel;
        });
        e->b_add_instrucaoClick();
        EXPECT_EQ(e->Q_Instrucao->RecordCount(), 0);
    });
    EXPECT_EQ(instrucoes(), 0);
}

// "Modifica" opens the row with only the observation editable, and writes the observation alone.
TEST_F(InstrucoesReceber, AChangeWritesTheObservationAlone)
{
    instrucao(1, 2, "X", 5);
    altera(30, [&](Editor *e) {
        abreAba(e);
        ASSERT_TRUE(e->b_mod_Instrucao->isEnabled());
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<Dialogo *>(f);
            for (QWidget *w : std::initializer_list<QWidget *>{d->AdrockDBDateTimeEdit1, d->DBEdit1, d->b_instrucao, d->DBEdit2})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(d->DBMemo1->isEnabled());
            d->MainTable->FieldByName("OBSERVACAO")->SetAsString("Cartório avisado");
            // Set through the dataset, past the disabled edit, to show that Grava itself leaves
            // the complement out: the table must still hold "X" afterwards.
            d->MainTable->FieldByName("COMPLEMENTO")->SetAsString("Y");
            d->Grava();
            return mrOk;
        });
        e->b_mod_InstrucaoClick();
        EXPECT_EQ(e->Q_Instrucao->FieldByName("OBSERVACAO_MOSTRAR")->AsString(), "Cartório avisado");
    });
    // Joining the three columns lets one comparison show that the observation changed while the
    // complement and the code did not.
    EXPECT_EQ(hostScalar("SELECT COMPLEMENTO || '|' || OBSERVACAO || '|' || CODIGO_INSTRUCAO_COBRANCA FROM NOVRA_FIN.INSTRUCAO_TITULO").toString(),
              "X|Cartório avisado|2");
}

// "Exclui" is off for a remitted or answered instruction; "Modifica" is off for an approved one
// needing approval only when payments are approved.
TEST_F(InstrucoesReceber, ButtonsFollowRemittanceReturnAndApproval)
{
    host("INSERT INTO NOVRA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (1, 77, SYSDATE)");
    host("INSERT INTO NOVRA_FIN.RETORNO (SEQUENCIAL_RETORNO, DATA) VALUES (4, SYSDATE)");
    // The last two cases differ only in the payment approval setting: with 1 the approved
    // instruction can't be modified, with 0 it can. Approval never turns deletion off in these
    // cases.
    const struct {
        const char *caso;
        QVariantMap extra;
        int aprovacaoPagamento;
        bool exclui, modifica;
    } casos[] = {
        {"livre", {}, 1, true, true},
        {"remetida", {{"SEQUENCIAL_REMESSA", 1}}, 0, false, true},
        {"respondida", {{"SEQUENCIAL_RETORNO", 4}}, 0, false, true},
        {"aprovada", {{"SITUACAO_APROVACAO", "A"}}, 1, true, false},
        {"aprovada sem controle", {{"SITUACAO_APROVACAO", "A"}}, 0, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case stores its instruction under key 1 again, so the previous row has to go first.
        // The setting is also written before the editor opens.
        host("DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO");
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET APROVACAO_PAGAMENTO = %1").arg(c.aprovacaoPagamento));
        instrucao(1, 2, ".", 5, c.extra);
        altera(30, [&](Editor *e) {
            abreAba(e);
            EXPECT_EQ(e->b_del_instrucao->isEnabled(), c.exclui);
            EXPECT_EQ(e->Exclui2->Enabled(), c.exclui);
            EXPECT_EQ(e->b_mod_Instrucao->isEnabled(), c.modifica);
        });
    }
}

// Updating instructions go newest first, the title getting back what each replaced; the
// employee's right and the instruction's permission come before the question.
TEST_F(InstrucoesReceber, DeletionRules)
{
    // Key 2 is the newest instruction that updates the title. Key 3 is newer still, but code 8
    // updates nothing, so it must not hold back the deletion of 2.
    instrucao(1, 1, "10", 20);
    instrucao(2, 1, "5", 10);
    ASSERT_DOUBLE_EQ(abatimento(), 15);
    instrucao(3, 8, ".", 5);
    const QString ordem = QStringLiteral(
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de acordo com a ordem de "
        "criação das mesmas, a última criada deverá ser a primeira a ser excluída.");
    auto vaiPara = [](Editor *e, int chave) { ASSERT_TRUE(e->Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", chave)); };
    altera(30, [&](Editor *e) {
        abreAba(e);
        vaiPara(e, 1);
        // The order rule is checked only after the user answers Yes, so an answer is queued
        // although the deletion is refused.
        dialogs->expect(IDYES);
        clica(e->b_del_instrucao);
        EXPECT_EQ(dialogs->lastText(), ordem);
        vaiPara(e, 3);
        // No answer is queued: the missing permission is reported before the question is asked.
        clica(e->b_del_instrucao);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança.  Por favor, "
                                                      "verifique!")
                                           .arg(UsuarioBanco()));
        vaiPara(e, 2);
        dialogs->expect(IDYES);
        clica(e->b_del_instrucao);
        // Deleting the rebate of 5 takes the title from 15 back to 10, the value it had before
        // that instruction.
        EXPECT_DOUBLE_EQ(e->MainTable->FieldByName("ABATIMENTO")->AsFloat(), 10);
    });
    EXPECT_EQ(hostList("SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM NOVRA_FIN.INSTRUCAO_TITULO ORDER BY 1"), "1,3");
    EXPECT_DOUBLE_EQ(abatimento(), 10);

    // A flag of 0 and a missing employee row must both refuse. With key 2 gone, key 1 is the
    // newest updating instruction and its code is granted, so only the employee's right stands in
    // the way.
    for (const char *funcionario : {"UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0", "DELETE FROM NOVRA_RH.FUNCIONARIO"}) {
        SCOPED_TRACE(funcionario);
        host(QString::fromLatin1(funcionario));
        altera(30, [&](Editor *e) {
            abreAba(e);
            vaiPara(e, 1);
            clica(e->b_del_instrucao);
            EXPECT_EQ(dialogs->lastText(), "Usuário não possui permissão para excluir a Instrução !");
        });
    }
    EXPECT_EQ(instrucoes(), 2);
}

// The grid's endorsement and approval: the latest of each kind, who and when.
TEST_F(InstrucoesReceber, EndorsementAndApprovalColumnsTakeTheLatest)
{
    host("INSERT INTO NOVRA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (1, 77, TO_DATE('02/03/2026', 'DD/MM/YYYY'))");
    instrucao(1, 2, ".", 5, {{"SEQUENCIAL_REMESSA", 1}});
    // BETO's "V" is later than ANA's and must win. CAIO's row is the latest of all but of kind
    // "A", so it must not appear in the "V" columns.
    const struct {
        const char *tipo, *usuario, *quando;
    } aprovacoes[] = {{"V", "ANA", "01/03/2026 10:00:00"}, {"V", "BETO", "03/03/2026 09:30:00"}, {"A", "CAIO", "04/03/2026 08:15:00"}};
    // SEQUENCIAL_TITULO_PAGAR is 0 in these rows; they are tied to the receivable instruction by
    // its key, 1.
    for (const auto &a : aprovacoes)
        host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_INSTRUCAO_RECEBER, TIPO, USUARIO, DATA) "
             "VALUES (0, 1, :T, :U, TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'))",
             {{"T", a.tipo}, {"U", a.usuario}, {"D", a.quando}});
    altera(30, [&](Editor *e) {
        abreAba(e);
        TDataSet *q = e->Q_Instrucao;
        EXPECT_EQ(q->FieldByName("USUARIO_VISTO")->AsString(), "BETO");
        EXPECT_EQ(q->FieldByName("DATA_VISTO")->AsString(), "03/03/2026 09:30:00");
        EXPECT_EQ(q->FieldByName("USUARIO_APROVACAO")->AsString(), "CAIO");
        EXPECT_EQ(q->FieldByName("DATA_APROVACAO")->AsString(), "04/03/2026 08:15:00");
        // The grid shows the remittance's number, 77, and not its key, 1.
        EXPECT_EQ(q->FieldByName("NUMERO_REMESSA")->AsInteger(), 77);
        EXPECT_EQ(q->FieldByName("USERNAME")->AsString(), "OUTRO");
        EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "Protestar");
    });
}

}  // namespace
