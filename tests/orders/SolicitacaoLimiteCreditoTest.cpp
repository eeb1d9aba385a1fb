// Credit-limit change requests: a request recorded pending and listed, the list's period and
// customer filters, the screen's permission checks, and the request made from an order.
#include "PedidoFixture.h"

#include "orders/U_SolicitacaoLimiteCredito.h"

namespace {

// Drives the request list and its editor through their event handlers and compares the screen with
// the stored rows. SetUp() gives the screen what it needs to open, lista() creates the list form,
// and a test then calls FormShow() or Show() itself. The editor is modal, so its steps are queued
// with modal->expect() before the click or call that opens it, and modal->pending() tells
// afterwards whether they ran. The list form lives in a global pointer, which TearDown() deletes.
class SolicitacaoLimite : public PedidoFixture {
protected:
    void SetUp() override
    {
        PedidoFixture::SetUp();
        // The parameter here and the right in the next statement are both needed: without either
        // of them the screen closes as soon as it is shown.
        host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1");
        host("INSERT INTO NOVRA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) VALUES (1, USER, 1)");
        // The editor shows these figures, 2000 and 700, in its labels.
        host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 2000, LIMITE_PEDIDO = 700 WHERE CODIGO_CLIENTE = 30");
        usuario = hostScalar("SELECT USER FROM DUAL").toString();
    }
    void TearDown() override
    {
        // The pointer has to be null or name a live form here; deleting null does nothing. The
        // form goes before the fixture it was running on.
        delete F_Solicita_Alteracao_Limite_Credito;
        PedidoFixture::TearDown();
    }

    TF_Solicita_Alteracao_Limite_Credito *lista()
    {
        // Creating the list is also what lets a test use the editor's global pointer, as the
        // request from the order does. Nothing is loaded yet.
        F_Solicita_Alteracao_Limite_Credito = CreateForm<TF_Solicita_Alteracao_Limite_Credito>(nullptr);
        return F_Solicita_Alteracao_Limite_Credito;
    }

    // A stored request made `dias` days ago at the given time.
    void solicitacao(int id, int cliente, int dias, const QString &hora, const QString &situacao = "P")
    {
        // The time is added as a fraction of a day: 23:59 is 86340000 ms of 86400000, about
        // 0.9993, so with dias 5 the row falls one minute before the end of the day five days
        // back.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, VALOR_SOLICITADO, "
                            "SITUACAO, ORIGEM) VALUES (:id, :c, TRUNC(SYSDATE) - :d + :h, 'VENDAS', 'Safra', 1000, :s, 'TE')"),
             {{"id", id}, {"c", cliente}, {"d", dias}, {"h", QTime::fromString(hora, "hh:mm").msecsSinceStartOfDay() / 86400000.0}, {"s", situacao}});
    }

    // Keeps the order of the query, so a comparison checks the sorting as well as the filter. The
    // cursor ends up past the last row.
    QStringList ids(TQuery *q)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName("ID_LIMITE_SOLICITACAO")->AsString();
        return r;
    }

    // The database user, which is what a new request records as its author.
    QString usuario;
};

// Follows one request from entry through change to deletion, so each part needs the row left by
// the one before.
TEST_F(SolicitacaoLimite, ARequestIsRecordedPendingAndListed)
{
    TF_Solicita_Alteracao_Limite_Credito *f = lista();
    f->FormShow();
    EXPECT_TRUE(f->MainTable->IsEmpty());
    // Queued before the click, because B_NovoClick() doesn't return until the editor is closed.
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe *>(form);
        EXPECT_NE(e, nullptr);
        EXPECT_TRUE(e->DBE_Codigo->isEnabled());
        e->MainTable->FieldByName("CODIGO_CLIENTE")->SetAsInteger(30);
        // Setting the field in code doesn't leave the edit, so its exit handler is called by hand;
        // it looks up the customer's name.
        e->DBE_CodigoExit(e->DBE_Codigo);
        EXPECT_EQ(e->MainTable->FieldByName("RAZAO_SOCIAL")->AsString(), "Açougue São Jorge Ltda");
        EXPECT_EQ(e->LBL_CNPJ->Caption(), "CNPJ ");
        e->MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(5000);
        e->MainTable->FieldByName("MOTIVO")->SetAsString("Aumento das compras na safra");
        e->B_GravaClick(e->B_Grava);
        return mrOk;
    });
    f->B_NovoClick(f->B_Novo);
    // The checks inside the handler count only if it ran; a queue left unused would mean that the
    // editor did not open.
    EXPECT_EQ(modal->pending(), 0);

    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 30 AND SITUACAO = 'P' AND ORIGEM = 'MA' "
                         "AND VALOR_SOLICITADO = 5000 AND MOTIVO = 'Aumento das compras na safra' AND USUARIO = USER "
                         "AND TRUNC(DATA) = TRUNC(SYSDATE) AND VALOR_APROVADO IS NULL AND DATA_APROVACAO IS NULL")
                  .toInt(),
              1);
    // No search was made in between, so the list refreshes itself after the editor closes. The
    // lines below read this row, hence ASSERT.
    ASSERT_EQ(f->MainTable->RecordCount(), 1);
    EXPECT_EQ(f->MainTable->FieldByName("INFO_SITUACAO")->AsString(), "Pendente");
    EXPECT_EQ(f->MainTable->FieldByName("ORIGEM_SOLICITACAO")->AsString(), "Manual");
    EXPECT_EQ(f->MainTable->FieldByName("RAZAO_SOCIAL")->AsString(), "Açougue São Jorge Ltda");
    EXPECT_EQ(f->MainTable->FieldByName("USUARIO")->AsString(), usuario);
    EXPECT_EQ(f->gridManutencaoCreditoView->RowColor(f->MainTable, 0), QColor(Qt::red)) << "pending rows in red";
    EXPECT_TRUE(f->B_Altera->isEnabled());

    // The editor shows the customer's credit: 2000 of limit, nothing owed or pending.
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe *>(form);
        EXPECT_FALSE(e->DBE_Codigo->isEnabled()) << "the customer of a stored request is fixed";
        EXPECT_EQ(e->lblLimiteCredito->Caption(), "2.000,00");
        // The balance equals the whole limit, because this customer has nothing that reduces it.
        EXPECT_EQ(e->lblSaldo->Caption(), "2.000,00");
        EXPECT_EQ(e->lblLimitePedido->Caption(), "700,00");
        EXPECT_EQ(e->lblDescricaoSituacao->Caption(), "Normal");
        // Asks whether the panel would be visible if the form were; isVisible() would also be
        // false for a form that is not on screen.
        EXPECT_FALSE(e->pnlRede->isVisibleTo(e)) << "no head office";
        e->MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(6000);
        e->B_GravaClick(e->B_Grava);
        return mrOk;
    });
    f->B_AlteraClick(f->B_Altera);
    EXPECT_EQ(hostScalar("SELECT VALOR_SOLICITADO FROM NOVRA_FIN.LIMITE_SOLICITACAO").toDouble(), 6000.0);

    // Deleting asks first.
    dialogs->expect(IDNO);
    // The answer No is queued before the click and must leave the row in place; Yes then deletes
    // it.
    f->B_ExcluiClick(f->B_Exclui);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.LIMITE_SOLICITACAO").toInt(), 1);
    dialogs->expect(IDYES);
    f->B_ExcluiClick(f->B_Exclui);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.LIMITE_SOLICITACAO").toInt(), 0);
    // With the list empty there is nothing to change.
    EXPECT_FALSE(f->B_Altera->isEnabled());
}

// Places requests on both edges of a period from ten to five days ago, two inside the edges and
// two just outside.
TEST_F(SolicitacaoLimite, TheListsPeriodAndCustomerFilters)
{
    solicitacao(1, 30, 10, "08:00");
    solicitacao(2, 30, 5, "23:59");  // the last minute of the period's last day
    solicitacao(3, 31, 5, "10:00");
    solicitacao(4, 30, 4, "00:00");  // the day after the period
    solicitacao(5, 30, 11, "23:59");  // the day before
    TF_Solicita_Alteracao_Limite_Credito *f = lista();
    f->FormShow();
    f->edtDataInicial->SetDate(QDate::currentDate().addDays(-10));
    f->edtDataFinal->SetDate(QDate::currentDate().addDays(-5));
    f->B_LocalizaClick(f->B_Localiza);
    // Request 3 comes before 2 because 10:00 is earlier than 23:59 on the same day, so the order
    // is by time and not by key. Request 4, at midnight after the last day, stays out.
    EXPECT_EQ(ids(f->MainTable), (QStringList{"1", "3", "2"})) << "by date, the end day whole";
    EXPECT_EQ(f->lblCliente->Caption(), "< Todos >");

    f->edtCliente->SetText("31");
    f->B_LocalizaClick(f->B_Localiza);
    EXPECT_EQ(ids(f->MainTable), QStringList{"3"});
    EXPECT_EQ(f->lblCliente->Caption(), "Maria da Silva");

    // An unknown customer: the warning, the edit emptied.
    f->edtCliente->SetText("99");
    // Leaving the edit does the check; the emptied edit then means all customers, so the search
    // below finds three requests again.
    f->edtClienteExit(f->edtCliente);
    EXPECT_EQ(dialogs->shown.back().text, "Cliente não Cadastrado no Sistema!");
    EXPECT_TRUE(f->edtCliente->Text().isEmpty());
    f->B_LocalizaClick(f->B_Localiza);
    EXPECT_EQ(ids(f->MainTable).size(), 3);
}

TEST_F(SolicitacaoLimite, TheScreenNeedsTheParameterAndTheUsersRight)
{
    const QString parametro = "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\" "
                              "estiver marcado. Por favor, verifique!";
    const QString direito = "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros de Vendas, "
                            "abas Crédito e Cobrança, Análise de Crédito.";
    struct Caso {
        const char *nome;
        // Changes are not undone between cases, so their order matters: the right is switched off,
        // then its row deleted, and the parameter goes last. "allowed" has to come first, and its
        // SELECT changes nothing.
        const char *sql;
        // Empty means that the screen may be used.
        QString mensagem;
    };
    const Caso casos[] = {
        {"allowed", "SELECT 1 FROM DUAL", QString()},
        {"right off", "UPDATE NOVRA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0", direito},
        {"no right row: the parameter message", "DELETE FROM NOVRA_VEN.PERMISSAO_ANALISE_CREDITO", parametro},
        {"parameter off", "UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 0", parametro},
    };
    for (const Caso &c : casos) {
        host(QString::fromLatin1(c.sql));
        dialogs->shown.clear();
        TF_Solicita_Alteracao_Limite_Credito *f = lista();
        f->Show();
        EXPECT_EQ(f->VerificaPermissao(), c.mensagem.isEmpty()) << c.nome;
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs->shown.empty()) << c.nome;
        } else {
            // If this ends the test early, TearDown() still deletes the form.
            ASSERT_FALSE(dialogs->shown.empty()) << c.nome;
            EXPECT_EQ(dialogs->shown.back().text, c.mensagem) << c.nome;
            EXPECT_FALSE(f->isVisible()) << c.nome << ": the form closes";
        }
        // Each case needs a form of its own; lista() overwrites the pointer without deleting what
        // it named.
        delete f;
    }
}

// The order supplies the customer, so the editor opens with the choice of customer locked. The
// stored request is then given other situations by SQL to see which of them can still be edited.
TEST_F(SolicitacaoLimite, ARequestFromTheOrderAndAnApprovedOne)
{
    // From the order detail: customer 31 (an individual), origin "PD".
    TF_Solicita_Alteracao_Limite_Credito *f = lista();
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe *>(form);
        EXPECT_FALSE(e->DBE_Codigo->isEnabled());
        EXPECT_FALSE(e->B_ProcuraCliente->isEnabled());
        EXPECT_FALSE(e->B_Novo->isEnabled());
        EXPECT_EQ(e->LBL_CNPJ->Caption(), "CPF ");
        EXPECT_EQ(e->LBL_RazaoSocial->Caption(), "Nome ");
        // The 0 in the mask's second part means that the dots and the dash are shown but not
        // stored with the number.
        EXPECT_EQ(e->MainTable->FieldByName("CGC")->EditMask, "999.999.999-99;0;_");
        EXPECT_EQ(e->MainTable->FieldByName("ORIGEM_SOLICITACAO")->AsString(), "Pedido Desktop");
        e->MainTable->FieldByName("VALOR_SOLICITADO")->SetAsFloat(800);
        e->B_GravaClick(e->B_Grava);
        return mrOk;
    });
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(31, "PD");
    EXPECT_EQ(modal->pending(), 0);
    // The editor is one shared form, so what the order locked has to be opened again for its next
    // use.
    EXPECT_TRUE(F_Solicita_Alteracao_Limite_Credito_Detalhe->DBE_Codigo->isEnabled()) << "closing enables again";
    // Three columns in one text: origin PD, situation P and customer 31 give PDP31.
    EXPECT_EQ(hostScalar("SELECT ORIGEM || SITUACAO || CODIGO_CLIENTE FROM NOVRA_FIN.LIMITE_SOLICITACAO").toString(), "PDP31");

    // Approved outside the module: only viewed. A refused one can still be changed.
    host("UPDATE NOVRA_FIN.LIMITE_SOLICITACAO SET SITUACAO = 'A', VALOR_APROVADO = 750");
    f->FormShow();
    ASSERT_EQ(f->MainTable->RecordCount(), 1);
    EXPECT_EQ(f->MainTable->FieldByName("INFO_SITUACAO")->AsString(), "Aprovada");
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe *>(form);
        EXPECT_FALSE(e->DBE_LimiteSolicitado->isEnabled());
        EXPECT_FALSE(e->DBM_Motivo->isEnabled());
        EXPECT_FALSE(e->B_Grava->isEnabled());
        // Closes without saving, so the request stays as the SQL left it.
        return mrCancel;
    });
    f->B_AlteraClick(f->B_Altera);
    host("UPDATE NOVRA_FIN.LIMITE_SOLICITACAO SET SITUACAO = 'C'");
    // The list still holds the row as approved, so it is searched again before the editor opens on
    // it.
    f->B_LocalizaClick(f->B_Localiza);
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe *>(form);
        EXPECT_TRUE(e->DBE_LimiteSolicitado->isEnabled());
        EXPECT_TRUE(e->B_Grava->isEnabled());
        return mrCancel;
    });
    f->B_AlteraClick(f->B_Altera);
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace
