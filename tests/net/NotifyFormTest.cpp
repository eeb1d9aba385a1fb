// The notification composer's screen: recipients and senders shown, ticks, template and address
// searches, attachments through the file dialog and the send that queues the e-mails.
#include "ModuleFixture.h"
#include "NetFixture.h"
#include "ScriptedModal.h"
#include "framework/U_Notify_Form.h"
#include "framework/U_PesquisaGlobal2.h"

#include <QTreeWidget>

namespace {

// Drives the composer's form through its own controls and then reads the database to see what was
// queued. SetUp seeds the tables, builds a list of two recipients and prepares the form, which is
// not shown yet. A test queues a script on the modal helper and calls ShowModal, which runs it;
// inside the script, answers for message boxes and file dialogs are queued before the click that
// opens them. A script returns mrNone when a click has already ended the form and mrCancel when
// the script itself ends it.
class NotifyForm : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Entity 10 has two "FI" addresses and one "CO", so a test can tell which of them are
        // proposed as recipients and which are only offered by the search. Entity 20 belongs to
        // the employee, and its address becomes the second sender.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (10, 1010, 'Açougue Central')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (11, 1011, 'Mercado do Porto')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (20, 2020, 'Faturista de Teste')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (101, 10, 'FI', 'financeiro@acougue.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (102, 10, 'CO', 'compras@acougue.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (103, 10, 'FI', 'contas@acougue.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (104, 11, 'FI', 'cobranca@porto.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (105, 20, 'PE', 'faturista@frigorifico.com.br')",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (1, 'Faturista de Teste', 'FATURISTA', 20)",
                 "INSERT INTO NOVRA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) VALUES (1, 'Boletos e NF-e', 'nfe@frigorifico.com.br')",
             })
            host(sql);
        // The number tags are doubles but must come out as "4501", without decimals. <LISTA_ANEXO>
        // starts empty and gets its text from the attachments when the e-mail is built.
        entidades = std::make_shared<TListaEntidades>();
        for (int id : {10, 11}) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = double(id);
            e->adicionarTag(QStringLiteral("<NUMERO_NOTA>"), id == 10 ? 4501.0 : 4502.0);
            e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
            entidades->AddObject(QString::number(id), e);
        }
        // Taken before the form exists, because creating the form may set the global. Read any
        // later, TearDown would compare the pointer with itself and leave the dialog behind.
        pesquisaDoInicio = F_PesquisaGlobal2;
        f = CreateForm<TF_Notify>();
        // The last argument decides whether the attachment panel is visible; the attachments test
        // calls this again with false.
        f->gerenciarNotificacoes(1, "NOVRA_MAT.NOTA_SAIDA", entidades, 1, true);
    }
    void TearDown() override
    {
        // The form goes before the search dialog it uses, and both go before the base fixture is
        // taken down.
        delete f;
        // The screen made the search dialog for want of one; it goes with the test.
        if (F_PesquisaGlobal2 != pesquisaDoInicio) {
            delete F_PesquisaGlobal2;
            F_PesquisaGlobal2 = pesquisaDoInicio;
        }
        ModuleFixture::TearDown();
    }

    // Looks the column up by field name, so the checks do not depend on the order of the grid's
    // columns.
    int col(const char *field) { return f->tvDestinatarios->ColumnIndex(QString::fromLatin1(field)); }
    // Reads the displayed texts in view order, one per shown row, so a comparison covers the
    // number and order of rows as well as their contents.
    QStringList cells(const char *field)
    {
        QStringList out;
        for (int r = 0; r < f->tvDestinatarios->ViewRowCount(); ++r)
            out << f->tvDestinatarios->ViewCellText(r, col(field));
        return out;
    }
    // Joins both columns of a row, as in "danfe_4501.pdf|21 bytes", so one comparison checks name,
    // size and number of attachments.
    QStringList anexos()
    {
        QStringList out;
        for (int i = 0; i < f->lvAnexos->topLevelItemCount(); ++i)
            out << f->lvAnexos->topLevelItem(i)->text(0) + QLatin1Char('|') + f->lvAnexos->topLevelItem(i)->text(1);
        return out;
    }

    // Removed with its files when the fixture is destroyed, which is after TearDown has deleted
    // the form.
    QTemporaryDir pasta;
    std::shared_ptr<TListaEntidades> entidades;
    TF_PesquisaGlobal2 *pesquisaDoInicio = nullptr;
    TF_Notify *f = nullptr;
    ScopedModal modal;
};

// The state before showing is checked first, then the script attaches, edits and sends, and the
// tables are read only after ShowModal has returned.
TEST_F(NotifyForm, ScreenQueuesOneEmailWithAFileChosenInTheDialog)
{
    EXPECT_EQ(f->Caption(), QStringLiteral("Notificação"));
    EXPECT_EQ(f->btnEnviar->Caption(), QStringLiteral("&Enviar"));
    // The process's default sender comes first and is preselected; the address of the employee's
    // entity follows.
    EXPECT_EQ(f->cmbRemetente->Items(), QStringList({"nfe@frigorifico.com.br", "faturista@frigorifico.com.br"}));
    EXPECT_EQ(f->cmbRemetente->Text(), "nfe@frigorifico.com.br");
    EXPECT_EQ(f->tvDestinatarios->ViewCellValue(0, col("SELECIONADO")).toInt(), 1);
    EXPECT_EQ(f->tvDestinatarios->ViewCellValue(1, col("SELECIONADO")).toInt(), 1);
    EXPECT_EQ(cells("CODIGO_CLIENTE"), QStringList({"1010", "1011"}));
    EXPECT_EQ(cells("RAZAO_SOCIAL"), QStringList({QStringLiteral("Açougue Central"), "Mercado do Porto"}));
    // Both "FI" addresses of entity 10 are joined with a semicolon, and its "CO" address is left
    // out.
    EXPECT_EQ(cells("EMAIL"), QStringList({"financeiro@acougue.com.br;contas@acougue.com.br", "cobranca@porto.com.br"}));
    EXPECT_TRUE(f->pnlAnexo->isVisibleTo(f));
    EXPECT_EQ(f->meMensagens->maximumHeight(), 248);

    // The length is given because the text contains a zero byte, where a plain conversion would
    // stop: 19 visible characters plus the two bytes 0 and 1 make 21. Reading the same bytes back
    // later proves that the content is stored as binary.
    const QByteArray pdf("%PDF-1.4 danfe 4501\x00\x01", 21);
    const QString arquivo = writeFile(pasta, "danfe_4501.pdf", pdf);
    // Queued before ShowModal, which would otherwise have no script to run. The captures by
    // reference hold because the script runs while this test is still inside ShowModal.
    modal->expect([&](TForm *) {
        dialogs->expect(IDOK, arquivo);
        f->btnAnexarArquivo->Click();
        EXPECT_EQ(dialogs->shown.back().kind, "OpenFile");
        EXPECT_EQ(dialogs->shown.back().value, "Todos os arquivos (*.*)|*.*");
        EXPECT_EQ(anexos(), QStringList({"danfe_4501.pdf|21 bytes"}));
        // Choosing the same file twice brings a warning and leaves the list as it was.
        dialogs->expect(IDOK, arquivo);
        f->btnAnexarArquivo->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: O Arquivo \" danfe_4501.pdf\" já foi anexado. Por favor verifique."));
        // Neither a cancelled dialog nor a path without a file adds an entry; the rows shown and
        // the list behind them are both checked afterwards.
        dialogs->expect(IDCANCEL);
        f->btnAnexarArquivo->Click();
        dialogs->expect(IDOK, pasta.filePath("nao_existe.pdf"));
        f->btnAnexarArquivo->Click();
        EXPECT_EQ(anexos(), QStringList({"danfe_4501.pdf|21 bytes"}));
        EXPECT_EQ(f->listaAnexos.Count(), 1);

        // Both rows start ticked, so one toggle clears this one and a single e-mail remains to be
        // queued.
        f->tvDestinatarios->ToggleCheck(1, col("SELECIONADO"));  // the second recipient stays out
        f->cmbRemetente->SetItemIndex(1);
        f->edtAssunto->SetText("Nota <NUMERO_NOTA>");
        // The tags were registered in upper case and are written here in lower case, so they must
        // be matched without regard to case.
        f->meMensagens->SetText("Segue a nota <numero_nota>.\nAnexos: <lista_anexo>");
        // An address typed into the cell and not posted yet still goes.
        QAbstractItemModel *m = f->tvDestinatarios->model();
        EXPECT_TRUE(m->setData(m->index(0, col("EMAIL")), "financeiro@acougue.com.br;Novo.Contato@Acougue.com.br", Qt::EditRole));
        // Confirms that the edit is still open at the moment of sending; had the model posted it
        // already, the case would not be tested.
        EXPECT_EQ(f->mdDestinatarios->State(), TDataSetState::dsEdit);

        // Answers the question asked before sending; the success message comes after it.
        dialogs->expect(IDYES);
        f->btnEnviar->Click();
        // No closing result is given, so the check after ShowModal shows that the send closed the
        // form.
        return mrNone;
    });
    f->ShowModal();
    EXPECT_FALSE(f->isVisible());
    // A script that never ran would leave its checks unexecuted and the test green, so the queue
    // must be empty.
    EXPECT_EQ(modal->pending(), 0);
    const size_t n = dialogs->shown.size();
    // Stops here if fewer than two dialogs appeared, since n - 2 on an unsigned size would wrap
    // around to a huge index.
    ASSERT_GE(n, 2u);
    EXPECT_EQ(dialogs->shown[n - 2].text, QStringLiteral("Deseja Enviar as Notificações?"));
    EXPECT_EQ(dialogs->shown[n - 1].text, QStringLiteral("Notificações Geradas com Sucesso!"));

    const auto rows = host("SELECT ID_NOTIFICACAO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, CHAVE, TABELA, TIPO, ENVIADO FROM NOVRA.NOTIFICACAO").result.rows;
    // One row for the one ticked recipient. The checks below index rows[0], so a wrong count has
    // to end the test.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toString(), "faturista@frigorifico.com.br");
    EXPECT_EQ(rows[0][2].toString(), "financeiro@acougue.com.br;Novo.Contato@Acougue.com.br");
    EXPECT_EQ(rows[0][3].toString(), "Nota 4501");
    EXPECT_EQ(rows[0][4].toString(), "Segue a nota 4501.\nAnexos: danfe_4501.pdf");
    EXPECT_EQ(rows[0][5].toString(), "10");
    EXPECT_EQ(rows[0][6].toString(), "NOVRA_MAT.NOTA_SAIDA");
    EXPECT_EQ(rows[0][7].toString(), "E");
    EXPECT_EQ(rows[0][8].toInt(), 0);
    const auto anexo = host("SELECT ID_NOTIFICACAO, NOME_ARQUIVO, ANEXO FROM NOVRA.NOTIFICACAO_ANEXO").result.rows;
    ASSERT_EQ(anexo.size(), 1u);
    // Ties the attachment to the e-mail by its id.
    EXPECT_EQ(anexo[0][0], rows[0][0]);
    EXPECT_EQ(anexo[0][1].toString(), "danfe_4501.pdf");
    EXPECT_EQ(anexo[0][2].toByteArray(), pdf);
    // The e-mail keeps the address as typed, while the stored copy is found here by its lower-case
    // form.
    EXPECT_EQ(hostScalar("SELECT TIPO_MAIL FROM NOVRA_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'novo.contato@acougue.com.br'").toString(), "FI");
}

// Starts from two ticked rows and passes through the ways a send can end without an e-mail: no
// tick, "No" and a failed check. Just the last of them closes the form.
TEST_F(NotifyForm, TickButtonsWalkTheShownRowsAndSendingNeedsATick)
{
    auto tick = [&](int row) { return f->tvDestinatarios->ViewCellValue(row, col("SELECIONADO")).toInt(); };
    modal->expect([&](TForm *) {
        f->btnDesmarcarTodos->Click();
        EXPECT_EQ(tick(0), 0);
        EXPECT_EQ(tick(1), 0);
        f->edtAssunto->SetText("Aviso");
        f->meMensagens->SetText("Texto");
        // The question comes before the check for ticks, so a "Yes" is needed to reach the
        // warning.
        dialogs->expect(IDYES);
        f->btnEnviar->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        // The mask keeps the icon bits of the message box flags and drops those of buttons and
        // defaults.
        EXPECT_EQ(dialogs->shown.back().flags & 0xF0, MB_ICONWARNING);
        EXPECT_TRUE(f->isVisible());

        // From 0 and 0 the toggle gives 1 and 0, and inverting gives 0 and 1. Without the toggle,
        // inverting would look the same as selecting everything.
        f->tvDestinatarios->ToggleCheck(0, col("SELECIONADO"));
        f->btnInverterSelecao->Click();
        EXPECT_EQ(tick(0), 0);
        EXPECT_EQ(tick(1), 1);
        f->btnSelecionarTodos->Click();
        EXPECT_EQ(tick(0), 1);
        EXPECT_EQ(tick(1), 1);

        // Only the rows the grid shows are walked.
        f->tvDestinatarios->ViewFilter = [](TDataSet *ds, int row) { return ds->rowValue(row, ds->FieldByName("ID_ENTIDADE")->Index()).toInt() == 11; };
        // With just entity 11 shown, clearing all must leave the hidden entity 10 ticked, giving 1
        // and 0 once the filter is off.
        f->tvDestinatarios->RefreshFilter();
        f->btnDesmarcarTodos->Click();
        // The filter is lifted before the ticks are read, because tick() takes a view row and row
        // 0 would otherwise be entity 11.
        f->tvDestinatarios->ViewFilter = nullptr;
        f->tvDestinatarios->RefreshFilter();
        EXPECT_EQ(tick(0), 1);
        EXPECT_EQ(tick(1), 0);

        // "No" sends nothing and keeps the screen.
        dialogs->expect(IDNO);
        f->btnEnviar->Click();
        EXPECT_TRUE(f->isVisible());

        // A failed check closes the screen without writing anything.
        f->meMensagens->SetText("   ");
        // Spaces alone count as no message. Entity 10 is the one still ticked, so the error names
        // it.
        dialogs->expect(IDYES);
        f->btnEnviar->Click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: 10 - Açougue Central!"));
        return mrNone;
    });
    f->ShowModal();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO").toInt(), 0);
}

// The search dialog opens modally from within the form's own script, so each inner script is
// queued just before the click that opens it.
TEST_F(NotifyForm, TemplateAndAddressSearchesThroughTheGlobalSearch)
{
    // Two templates belong to process 1 and one to process 2, so a count of two shows that the
    // search is limited to the form's process.
    for (const char *sql : {
             "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (1, 1, 'Boleto <NUMERO_NOTA>', 'Segue o boleto.')",
             "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (2, 1, 'Nota fiscal', 'Segue a nota.')",
             "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (3, 2, 'Pedido de compra', 'Outro processo')",
         })
        host(sql);
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    TF_PesquisaGlobal2 *p = F_PesquisaGlobal2;
    // Lists the column names of the current search, which tells the template search from the
    // address search, as both use the same dialog.
    auto fields = [p] {
        QStringList out;
        for (int i = 0; i < p->Query->FieldCount(); ++i)
            out << p->Query->Fields(i)->FieldName();
        return out;
    };

    modal->expect([&](TForm *) {
        f->meMensagens->SetText("Prezado cliente,");
        modal->expect([&](TForm *) {
            EXPECT_EQ(fields(), QStringList({QStringLiteral("Código"), "Assunto", "Mensagem"}));
            EXPECT_EQ(p->Query->RecordCount(), 2);  // the templates of the process only
            EXPECT_EQ(p->ComboBox1->Text(), "Assunto");
            EXPECT_EQ(p->ComboBox2->Text(), "Finalizado");
            // Moves to the second template, since OK takes the current record and the first would
            // give a different subject.
            EXPECT_TRUE(p->Query->Locate(QStringLiteral("Código"), 2));
            p->B_OK->Click();
            return mrNone;
        });
        f->btnLocalizarAssunto->Click();
        EXPECT_EQ(f->edtAssunto->Text(), "Nota fiscal");
        // The template replaces the subject, but its message is added on a new line below what was
        // already typed.
        EXPECT_EQ(f->meMensagens->Text(), "Prezado cliente,\nSegue a nota.");

        // The recipient's addresses of the other types, with the type's name.
        modal->expect([&](TForm *) {
            EXPECT_EQ(fields(), QStringList({"Email", "Tipo de Email"}));
            // The two "FI" addresses are already in the cell, so the "CO" one is the only one
            // offered.
            EXPECT_EQ(p->Query->RecordCount(), 1);
            EXPECT_EQ(p->Query->FieldByName("Email")->AsString(), "compras@acougue.com.br");
            EXPECT_EQ(p->Query->FieldByName("Tipo de Email")->AsString(), "Comercial");
            p->B_OK->Click();
            return mrNone;
        });
        f->btnEmailDestinatario->Click();
        // The chosen address is added to the end of the cell after a semicolon, keeping the
        // earlier ones.
        EXPECT_EQ(cells("EMAIL")[0], "financeiro@acougue.com.br;contas@acougue.com.br;compras@acougue.com.br");

        // Cancelled searches change nothing.
        modal->expect([&](TForm *) {
            // Cancels with the dialog's button, while the next script cancels through its result;
            // neither way may alter the form.
            p->B_Cancela->Click();
            return mrNone;
        });
        f->btnEmailDestinatario->Click();
        modal->expect([&](TForm *) { return mrCancel; });
        f->btnLocalizarAssunto->Click();
        EXPECT_EQ(cells("EMAIL")[0], "financeiro@acougue.com.br;contas@acougue.com.br;compras@acougue.com.br");
        EXPECT_EQ(f->edtAssunto->Text(), "Nota fiscal");
        EXPECT_EQ(f->meMensagens->Text(), "Prezado cliente,\nSegue a nota.");
        return mrCancel;
    });
    f->ShowModal();
    // Lists the forms in the order they opened: the composer, then two accepted and two cancelled
    // searches.
    EXPECT_EQ(modal->shown, QStringList({"TF_Notify", "TF_PesquisaGlobal2", "TF_PesquisaGlobal2", "TF_PesquisaGlobal2", "TF_PesquisaGlobal2"}));
}

// Covers attachments added before the form is shown, then preparing the same form a second time,
// then a form created without a search dialog.
TEST_F(NotifyForm, AttachmentsOfTheCallerAreListedOnShowAndCanBeRemoved)
{
    TAnexo boleto;
    boleto.nomeArquivo = "boleto_4501.pdf";
    // 1536 bytes divided by 1024 is 1.5, displayed with a decimal comma as "1,5 Kb".
    boleto.caminhoArquivo = writeFile(pasta, "boleto_4501.pdf", QByteArray(1536, 'x'));
    boleto.tamanhoArquivo = TNotificador::getTamanhoArquivoFormatado(boleto.caminhoArquivo.toString());
    ASSERT_TRUE(f->adicionarAnexo(boleto, 10));
    modal->expect([&](TForm *) {
        EXPECT_EQ(anexos(), QStringList({"boleto_4501.pdf|1,5 Kb"}));
        // Removing without a selection must do nothing, so the count stays at one.
        f->btnRemoverAnexo->Click();  // nothing selected
        EXPECT_EQ(f->listaAnexos.Count(), 1);
        f->lvAnexos->setCurrentItem(f->lvAnexos->topLevelItem(0));
        f->btnRemoverAnexo->Click();
        EXPECT_TRUE(anexos().isEmpty());
        EXPECT_EQ(f->listaAnexos.Count(), 0);
        return mrCancel;
    });
    f->ShowModal();

    // Without the attachment panel the message takes its room.
    f->gerenciarNotificacoes(1, "NOVRA_FIN.TITULO_RECEBER", entidades, 1, false);
    EXPECT_FALSE(f->pnlAnexo->isVisibleTo(f));
    EXPECT_EQ(f->meMensagens->maximumHeight(), 378);
    EXPECT_EQ(f->tvDestinatarios->ViewRowCount(), 2);
    EXPECT_EQ(f->vTabela, "NOVRA_FIN.TITULO_RECEBER");

    // Without the start-up's search dialog the screen makes one, which outlives the screen.
    TF_PesquisaGlobal2 *antes = F_PesquisaGlobal2;
    // The global is cleared to force the form to create a dialog, and restored at the end so that
    // TearDown can still compare it with the pointer kept in SetUp.
    F_PesquisaGlobal2 = nullptr;
    delete CreateForm<TF_Notify>();
    EXPECT_NE(F_PesquisaGlobal2, nullptr);
    delete F_PesquisaGlobal2;
    F_PesquisaGlobal2 = antes;
}

}  // namespace
