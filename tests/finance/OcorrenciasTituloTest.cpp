// Around a payable title: its occurrences (types, complements, the change they make to the title
// and its undoing, the deletion guards), its attachments (required fields, the stored file, the
// opening through the viewers' list) and the incoming notes it pays with their due dates.
#include "TituloFixture.h"

#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"
#include "finance/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "module/U_NOVRA_Controles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Joins the box texts with " | " so that a failed EXPECT names every box that was shown: "A" and
// "B" come out as "A | B". It returns std::string because googletest prints that as plain text.
std::string texto(const QStringList &l) { return l.join(" | ").toStdString(); }

// The tests act as the user does, adding through the dialog with adiciona and deleting through the
// editor's button with exclui, and then check the result with SQL. A change that reached only the
// editor's datasets therefore does not pass as a stored one.
struct Ocorrencias : TituloFixture {
    void SetUp() override
    {
        // The base set-up runs first, since the statements below already go through the inherited
        // host().
        TituloFixture::SetUp();
        // Type 6 is tied to the user OUTRO while the tests run as FATURISTA, which is what makes
        // it forbidden to them. The last statement has no WHERE: each employee row present gets
        // the permission to delete, and DeletionGuards takes it away again by emptying that table.
        for (const char *sql : {
                 // 1 prorrogation (date, updates), 2 new number (text "U", updates), 3 note without complement,
                 // 4 rebate amount (updates), 5 bank number (text "R"), 6 restricted to another user, 7 text "G".
                 "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (1, 'Prorrogação', 1, 'D', NULL, 1)",
                 "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (2, 'Troca de número', 1, 'C', 'U', 1)",
                 "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (3, 'Aviso', 0, NULL, NULL, 0)",
                 "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (4, 'Abatimento', 1, 'N', 'A', 'A', 1)",
                 "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (5, 'Número banco', 1, 'C', 'R', 0)",
                 "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (6, 'Restrita', 0, NULL, 0)",
                 "INSERT INTO NOVRA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (6, 'OUTRO')",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1",
             })
            host(QString::fromUtf8(sql));
    }

    // An occurrence added through the dialog: the type typed and left, the complement typed when
    // given, then "&Grava". Returns the texts of the boxes shown meanwhile.
    QStringList adiciona(int tipo, const QString &complemento = QString(), const QString &observacao = QString())
    {
        // dialogs->shown grows through the whole test, so the count before the dialog marks where
        // this call's boxes begin. With two boxes shown earlier and one now, only index 2 is
        // returned.
        const size_t antes = dialogs->shown.size();
        // The handler is queued before the click because it runs while b_add_ocorrenciaClick is
        // still showing the form. It plays the user's whole visit, and has run by the time the
        // click returns, so capturing the arguments by reference holds.
        modal->expect([&](TForm *f) {
            auto *d = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia *>(f);
            d->FormShow();
            // Writing the field does not move the focus, so the exit handler is called by hand
            // right after. When it returns false, neither the complement nor the save is tried.
            d->MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->SetAsInteger(tipo);
            if (d->OcorrenciaExit()) {
                // isNull() and not isEmpty(): a default QString() leaves whatever OcorrenciaExit
                // filled in, while QStringLiteral("") is empty but not null and wipes the edit.
                // The check for a missing complement depends on that difference.
                if (!complemento.isNull())
                    d->edtComplemento->setText(complemento);
                // Unlike the complement, an empty observation counts as none given.
                if (!observacao.isEmpty())
                    d->MainTable->FieldByName("OBSERVACAO")->SetAsString(observacao);
                // A refused save may leave by EAbort once its message is shown. It is caught here
                // so that the handler still cleans up and closes the form; the caller judges the
                // refusal by the returned texts.
                try {
                    d->B_GravaClick(nullptr);
                } catch (const EAbort &) {
                }
            }
            // A row still in insert state was not saved. It is cancelled so that the next adiciona
            // of the same test does not start on top of it; after a completed save the state is no
            // longer dsInsert and nothing is undone.
            if (d->MainTable->State() == TDataSetState::dsInsert)
                d->MainTable->Cancel();
            // The form closes with mrCancel even after a good save: the storing is B_GravaClick's
            // work, and the tests find the row in the table all the same.
            return mrCancel;
        });
        editor()->b_add_ocorrenciaClick();
        // Proves that the form really opened. Without this, a button that did nothing would return
        // an empty list, which the callers read as success.
        EXPECT_EQ(modal->pending(), 0);
        QStringList textos;
        for (size_t i = antes; i < dialogs->shown.size(); ++i)
            textos << dialogs->shown[i].text;
        return textos;
    }

    // Puts the editor on the title and then opens its pages. exclui searches Q_Ocorrencia, so a
    // test calls this first; the dataset is returned for tests that compare the editor's row with
    // the stored one.
    TDataSet *abre(int chave)
    {
        TDataSet *ds = edita(chave);
        editor()->AbrePaginasTitulo();
        return ds;
    }

    // Counts in the table and not in Q_Ocorrencia, so a row that is still being inserted is not
    // included.
    int ocorrencias(int chave) { return hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", chave}}).toInt(); }

    // Deletes the occurrence of that id from the editor's page, answering Yes to the question.
    void exclui(const QVariant &id, bool pergunta = true)
    {
        TQuery *q = editor()->Q_Ocorrencia;
        // The row must already be loaded in the page. A fatal assertion leaves only this helper,
        // not the test that called it, so the test's own checks still run afterwards.
        ASSERT_TRUE(q->Locate("ID_HISTORICO_OCORRENCIA", id));
        // Pass false where the deletion is refused before the question is asked; otherwise the
        // queued Yes would be left waiting for some later box.
        if (pergunta)
            dialogs->expect(IDYES);
        // A refusal may end in EAbort. Callers look at dialogs->lastText() and at the row count
        // instead.
        try {
            editor()->b_del_ocorrenciaClick();
        } catch (const EAbort &) {
        }
    }
};

// Leaving the type prefills the complement: type 2 with the title's number "T1", type 5 with its
// bank number "BB-77", and type 3, which takes none, with "." in a disabled edit. The dialog is
// driven here without adiciona because the values have to be read between the exit and the cancel.
TEST_F(Ocorrencias, TheComplementFollowsTheType)
{
    // The bank number is given so that type 5 has a value that cannot be confused with the title's
    // own number.
    titulo(1, {{"NUMERO_TITULO_BANCO", "BB-77"}});
    abre(1);
    struct Caso {
        int tipo;
        const char *complemento;
        bool habilitado;
    } casos[] = {{2, "T1", true}, {5, "BB-77", true}, {3, ".", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        modal->expect([&](TForm *f) {
            auto *d = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia *>(f);
            d->FormShow();
            d->MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->SetAsInteger(c.tipo);
            EXPECT_TRUE(d->OcorrenciaExit());
            EXPECT_EQ(d->edtComplemento->text(), QString::fromUtf8(c.complemento));
            EXPECT_EQ(d->edtComplemento->isEnabled(), c.habilitado);
            // The edit and the dataset field are both checked, so a prefill that reached only the
            // screen would fail.
            EXPECT_EQ(d->MainTable->FieldByName("COMPLEMENTO")->AsString(), QString::fromUtf8(c.complemento));
            d->MainTable->Cancel();
            return mrCancel;
        });
        editor()->b_add_ocorrenciaClick();
    }
    // Three visits ended in a cancel, so choosing a type must not have stored anything. The zero
    // also lets the next queries find their row by title alone.
    EXPECT_EQ(ocorrencias(1), 0);
    // A type without complement is stored with "." and passes the check.
    { const QStringList t = adiciona(3); EXPECT_TRUE(t.isEmpty()) << texto(t); }
    EXPECT_EQ(hostScalar("SELECT COMPLEMENTO FROM NOVRA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 1").toString(), QStringLiteral("."));
    // The user was never typed in the dialog; the row has to take it from the session.
    EXPECT_EQ(hostScalar("SELECT USUARIO FROM NOVRA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 1").toString(), QStringLiteral("FATURISTA"));
}

// Each try is compared with a list of exactly one text, so a second box fails the test as surely
// as a missing one.
TEST_F(Ocorrencias, UnknownOrForbiddenTypesAreRefusedAndNeverSaved)
{
    titulo(1);
    abre(1);
    // An unknown code is refused before any permission is asked.
    EXPECT_EQ(adiciona(99), QStringList{QStringLiteral("Ocorrência a pagar não cadastrada! Por favor, verifique!")});
    // Type 6 lists only OUTRO as its user. The message has to carry both the current user and the
    // description of the type, "Restrita".
    EXPECT_EQ(adiciona(6), QStringList{QStringLiteral("Operação não permitida! Usuário: \"FATURISTA\", não tem permissão na oocorrencia a pagar: "
                                                      "\"Restrita\".  Por favor, verifique!")});
    // An emptied complement is asked for.
    EXPECT_EQ(adiciona(2, QStringLiteral("")), QStringList{QStringLiteral("Por Favor informe o Complemento!")});
    // One count at the end covers the three refused tries.
    EXPECT_EQ(ocorrencias(1), 0);
}

// Three updating occurrences are added in the order 1, 2, 4. Deleting the first one is refused
// while newer ones exist; deleting in the order 4, 2, 1 is accepted, and each step brings back the
// value the title had before that occurrence.
TEST_F(Ocorrencias, UpdatingTypesChangeTheTitleAndGoInCreationOrder)
{
    titulo(1);
    TDataSet *ds = abre(1);
    // Forty days ahead differs from the title's first due date, ten days ahead, so both the change
    // and its undoing at the end can be seen. The date is typed as bare digits, day first.
    const QDate novo = hoje.addDays(40);
    { const QStringList t = adiciona(1, novo.toString("ddMMyyyy")); EXPECT_TRUE(t.isEmpty()) << texto(t); }
    // armazenado is checked first and the editor's dataset after it, as the two could differ until
    // the editor reloads its row.
    EXPECT_EQ(armazenado(1, "DATA_VENCIMENTO").toDateTime().date(), novo);
    // The editor's row shows the stored title again, and nothing waits to be written.
    EXPECT_EQ(ds->FieldByName("DATA_VENCIMENTO")->AsDateTime().date(), novo);
    EXPECT_FALSE(ds->UpdatesPending());
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN").toInt(), 0);
    EXPECT_FALSE(editor()->DBEdit7->isEnabled());

    // The whole test runs within seconds and SYSDATE counts in whole seconds. Moving the
    // prorrogation, the only row so far, back a day makes it clearly older than the ones added
    // next.
    host("UPDATE NOVRA_FIN.HISTORICO_OCORRENCIA SET DATA_CRIACAO = SYSDATE - 1");
    { const QStringList t = adiciona(2, QStringLiteral("NOVO-9")); EXPECT_TRUE(t.isEmpty()) << texto(t); }
    EXPECT_EQ(armazenado(1, "NUMERO_TITULO").toString(), QStringLiteral("NOVO-9"));
    { const QStringList t = adiciona(4, QStringLiteral("15")); EXPECT_TRUE(t.isEmpty()) << texto(t); }
    // The complement is typed as the text "15" and has to arrive in the title as a number.
    EXPECT_DOUBLE_EQ(armazenado(1, "ABATIMENTO").toDouble(), 15);

    // The id is kept because the same row is deleted twice: refused now, and accepted at the end
    // when it is the last one left.
    const QVariant prorrogacao = hostScalar("SELECT ID_HISTORICO_OCORRENCIA FROM NOVRA_FIN.HISTORICO_OCORRENCIA WHERE ID_OCORRENCIA_PAGAR = 1");
    exclui(prorrogacao);
    // Only the beginning of the message is compared.
    EXPECT_TRUE(dialogs->lastText().startsWith("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo"));
    // The refusal must leave both sides alone: the three occurrences are still there and the title
    // keeps the postponed date.
    EXPECT_EQ(ocorrencias(1), 3);
    EXPECT_EQ(armazenado(1, "DATA_VENCIMENTO").toDateTime().date(), novo);

    // The newest goes first and takes its change back.
    exclui(hostScalar("SELECT ID_HISTORICO_OCORRENCIA FROM NOVRA_FIN.HISTORICO_OCORRENCIA WHERE ID_OCORRENCIA_PAGAR = 4"));
    // No rebate was set when the title was made, so the undoing has to give 0 again and not the 15
    // of the deleted row.
    EXPECT_DOUBLE_EQ(armazenado(1, "ABATIMENTO").toDouble(), 0);
    host("UPDATE NOVRA_FIN.HISTORICO_OCORRENCIA SET DATA_CRIACAO = SYSDATE - 2 WHERE ID_OCORRENCIA_PAGAR = 1");
    // The creation date was changed behind the editor's back, so the page is reloaded; otherwise
    // Q_Ocorrencia would still hold the old date of the prorrogation.
    editor()->AbreOcorrencias();
    exclui(hostScalar("SELECT ID_HISTORICO_OCORRENCIA FROM NOVRA_FIN.HISTORICO_OCORRENCIA WHERE ID_OCORRENCIA_PAGAR = 2"));
    EXPECT_EQ(armazenado(1, "NUMERO_TITULO").toString(), QStringLiteral("T1"));
    // The same id that was refused above goes through now, as no newer updating occurrence is
    // left, and the due date returns from forty to ten days ahead.
    exclui(prorrogacao);
    EXPECT_EQ(armazenado(1, "DATA_VENCIMENTO").toDateTime().date(), hoje.addDays(10));
    EXPECT_EQ(ocorrencias(1), 0);
}

// Each row isolates one guard: 10 has the "(CVF)" text and an incoming note, 11 belongs to a
// logistics occurrence, and 12 repeats the "(CVF)" text without a note.
TEST_F(Ocorrencias, DeletionGuards)
{
    titulo(1);
    titulo(2);
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA) VALUES (700, 4711)");
    // Rows go in by SQL so that the origin, the note and the id can be chosen freely. All are of
    // type 3, which does not update the title, so the rule about deleting the newest first cannot
    // be what refuses them.
    auto insere = [&](int id, int titulo, const char *obs, QVariant nota, const char *origem) {
        host("INSERT INTO NOVRA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, "
             "OBSERVACAO, DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM) VALUES (:i, 3, :t, TRUNC(SYSDATE), 'FATURISTA', '.', :o, SYSDATE, :n, :g)",
             {{"i", id}, {"t", titulo}, {"o", QString::fromUtf8(obs)}, {"n", nota}, {"g", QString::fromLatin1(origem)}});
    };
    insere(10, 1, "(CVF) vencimento em dia fixo", 700, "A");
    insere(11, 1, "criada pela logística", QVariant(), "M");
    // Ties occurrence 11 to logistics occurrence 345, the number that the refusal has to quote.
    host("INSERT INTO NOVRA_FIN.OCORRENCIA_LOGISTICA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_LOGISTICA) VALUES (11, 345)");
    insere(12, 2, "(CVF) sem nota", QVariant(), "A");
    // Opened only after the inserts, so that the page loads rows 10 and 11.
    abre(1);
    exclui(10);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. "
                                                  "Por favor verifique."));
    // No Yes is queued: this refusal comes before the question.
    exclui(11, false);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (345). Por favor, efetue a "
                                                  "exclusão pela tela de Ocorrência de Logística."));
    EXPECT_EQ(ocorrencias(1), 2);
    // The same observation without an incoming note may go.
    abre(2);
    // Row 12 has the same origin and "(CVF)" mark as row 10 and lacks only the note, so its
    // deletion shows that the guard needs the note as well as the text.
    exclui(12);
    EXPECT_EQ(ocorrencias(2), 0);
    // Without an employee row nobody deletes.
    host("DELETE FROM NOVRA_RH.FUNCIONARIO");
    // Title 1 is opened again because the page was showing the rows of title 2, where exclui would
    // not find occurrence 10.
    abre(1);
    exclui(10, false);
    // Occurrence 10 also meets the "(CVF)" guard, yet the message is the one about permission, so
    // the permission is checked first.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"));
    EXPECT_EQ(ocorrencias(1), 2);
}

// Column 4 opens the observation and column 2 does not. The page is reloaded after the insert so
// that it stands on the new row.
TEST_F(Ocorrencias, TheObservationOpensFromTheDescriptionColumn)
{
    titulo(1);
    abre(1);
    { const QStringList t = adiciona(3, QString(), QString(300, QLatin1Char('x'))); EXPECT_TRUE(t.isEmpty()) << texto(t); }
    editor()->AbreOcorrencias();
    QString visto;
    modal->expect([&](TForm *f) {
        visto = static_cast<TF_Titulo_Pagar_Ocorrencia *>(f)->Memo1->toPlainText();
        return mrCancel;
    });
    editor()->MostraObservacaoOcorrencia(4);
    // 300 characters were given and 250 come back, so the text is cut on its way to the memo.
    EXPECT_EQ(visto.size(), 250);
    // No handler is queued for this call; the count of one below shows that the form did not open
    // a second time.
    editor()->MostraObservacaoOcorrencia(2);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(modal->shown.count("TF_Titulo_Pagar_Ocorrencia"), 1);
}

// pasta is a temporary folder that Qt removes together with the fixture, so the files made by
// arquivo need no clean-up of their own.
struct Anexos : TituloFixture {
    QTemporaryDir pasta;
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        // QFile flushes and closes when f goes out of scope on return, so the whole content is on
        // disk before the caller uses the path.
        f.write(conteudo);
        return caminho;
    }
    // An attachment added through the dialog with the file chosen (empty: none) and the description.
    QStringList adiciona(const QString &caminho, const QString &descricao)
    {
        const size_t antes = dialogs->shown.size();
        modal->expect([&](TForm *f) {
            auto *d = static_cast<TF_Titulo_Pagar_Detalhe_Anexos *>(f);
            d->FormShow();
            // The answer for the file dialog is queued only when the button is going to be
            // pressed. With an empty path the button is left alone, which is the case of no file
            // chosen.
            if (!caminho.isEmpty()) {
                dialogs->expect(IDOK, caminho);
                d->b_ArquivoClick();
            }
            d->memDescricao->setPlainText(descricao);
            // The field is filled from the memo and not from descricao, so whatever the memo does
            // to the text on entry counts: 251 characters given end up as 250 stored.
            d->MainTable->FieldByName("DESCRICAO")->SetAsString(d->memDescricao->toPlainText());
            try {
                d->B_GravaClick(nullptr);
            } catch (const EAbort &) {
            }
            // As with the occurrences, a row that was not saved is dropped before the next try.
            if (d->MainTable->State() == TDataSetState::dsInsert)
                d->MainTable->Cancel();
            return mrCancel;
        });
        editor()->b_adiciona_anexoClick();
        QStringList textos;
        // The list of shown dialogs can also hold the file choice made above, so only message
        // boxes are collected; otherwise a successful attachment would look like one with a
        // complaint.
        for (size_t i = antes; i < dialogs->shown.size(); ++i)
            if (dialogs->shown[i].kind == QLatin1String("MessageBox"))
                textos << dialogs->shown[i].text;
        return textos;
    }
};

TEST_F(Anexos, RequiredFieldsTheStoredFileAndADescriptionChange)
{
    titulo(1);
    edita(1);
    editor()->AbrePaginasTitulo();
    // With no attachment there is nothing to change, so the button starts disabled and has to be
    // enabled once the first one is stored.
    EXPECT_FALSE(editor()->b_modifica_anexo->isEnabled());
    EXPECT_EQ(adiciona(QString(), QStringLiteral("sem arquivo")),
              QStringList{QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.")});
    const QString pdf = arquivo("nota.pdf", "%PDF-1.4 conteudo");
    EXPECT_EQ(adiciona(pdf, QString()), QStringList{QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.")});
    // 251 characters do not enter the description.
    { const QStringList t = adiciona(pdf, QString(251, QLatin1Char('d'))); EXPECT_TRUE(t.isEmpty()) << texto(t); }
    // The queries need no WHERE because this is the first attachment stored; the two refused tries
    // must not have left a row.
    EXPECT_EQ(hostScalar("SELECT LENGTH(DESCRICAO) FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS").toInt(), 250);
    // Only the file's own name is kept, without the temporary folder it was chosen from.
    EXPECT_EQ(hostScalar("SELECT NOME_ARQUIVO FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS").toString(), QStringLiteral("nota.pdf"));
    EXPECT_EQ(hostScalar("SELECT ARQUIVO FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS").toByteArray(), QByteArray("%PDF-1.4 conteudo"));
    EXPECT_TRUE(editor()->b_modifica_anexo->isEnabled());
    // A change of the description alone keeps the file.
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Titulo_Pagar_Detalhe_Anexos *>(f);
        d->FormShow();
        d->MainTable->FieldByName("DESCRICAO")->SetAsString("nova descrição");
        // There is no catch for EAbort here: this save is meant to succeed, so an abort should not
        // be hidden.
        d->B_GravaClick(nullptr);
        return mrCancel;
    });
    editor()->b_modifica_anexoClick();
    EXPECT_EQ(hostScalar("SELECT DESCRICAO FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS").toString(), QStringLiteral("nova descrição"));
    // The file button was not pressed in this visit, so the stored bytes must be the same as
    // before and not replaced by an empty file.
    EXPECT_EQ(hostScalar("SELECT ARQUIVO FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS").toByteArray(), QByteArray("%PDF-1.4 conteudo"));
    dialogs->expect(IDYES);
    editor()->b_exclui_anexoClick();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR_ANEXOS").toInt(), 0);
}

TEST_F(Anexos, OpeningWritesABaseNamedCopyAndRefusesPrograms)
{
    QStringList abertos;
    // Swaps the function that opens files for one that records "verb:path", so no viewer starts
    // during the test. The previous one is kept to be put back, since the lambda refers to the
    // local list abertos.
    const TExecutorArquivo anterior = DefineExecutorArquivo([&](const QString &verbo, const QString &a) {
        abertos << verbo + ":" + a;
        return true;
    });
    // The folder is expected to end in its separator, as names are joined straight onto it below.
    const QString temp = DiretorioTemporario();
    // The folder part of a stored name is dropped; the same name twice writes the same copy.
    const QString primeiro = AbreAnexo(QStringLiteral("..\\..\\outra\\pasta\\recibo.txt"), "primeiro");
    // The stored name uses backslashes, which are not separators on every platform Qt runs on, yet
    // only "recibo.txt" may remain of it.
    EXPECT_EQ(primeiro, temp + "recibo.txt");
    EXPECT_EQ(AbreAnexo(QStringLiteral("recibo.txt"), "segundo"), primeiro);
    QFile f(primeiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The second call replaces the content written by the first, so the copy holds "segundo" and
    // not "primeiro".
    EXPECT_EQ(f.readAll(), QByteArray("segundo"));
    EXPECT_FALSE(QFileInfo(primeiro).isExecutable());
    EXPECT_EQ(abertos, (QStringList{"open:" + primeiro, "open:" + primeiro}));
    // Three names are refused by suffix, while "foto.txt" has a plain suffix and only its ELF
    // header gives it away. Binary contents carry an explicit length so that a zero byte does not
    // cut them short. "\x7f" and "ELF" are separate literals because E is a hex digit and would be
    // read into the escape.
    for (const auto &[nome, conteudo] : std::initializer_list<std::pair<const char *, QByteArray>>{
             {"instala.exe", QByteArray("MZ\x90\x00\x03", 5)}, {"roda.sh", "#!/bin/sh\nrm -rf /\n"}, {"foto.txt", QByteArray("\x7f" "ELF\x02\x01\x01", 7)},
             {"pagina.desktop", "[Desktop Entry]\nExec=xterm\n"}}) {
        SCOPED_TRACE(nome);
        // A refusal shows in three ways: an empty path is returned, a box names the file, and no
        // copy is left in the folder.
        EXPECT_TRUE(AbreAnexo(QString::fromLatin1(nome), conteudo).isEmpty());
        EXPECT_TRUE(dialogs->lastText().contains(QString::fromLatin1(nome)));
        EXPECT_FALSE(QFile::exists(temp + QString::fromLatin1(nome)));
    }
    // With empty content, the suffix alone has to be enough to allow these names.
    for (const char *nome : {"a.pdf", "b.png", "c.docx", "d.xlsx", "e.odt", "f.csv"})
        EXPECT_TRUE(TipoAnexoPermitido(QString::fromLatin1(nome), QByteArray())) << nome;
    // Still the two openings of recibo.txt: none of the refused files reached the executor.
    EXPECT_EQ(abertos.size(), 2);
    // Put back before the test ends, because the recording lambda refers to a list that is gone
    // afterwards.
    DefineExecutorArquivo(anterior);
    // This copy lies in the folder of DiretorioTemporario and not in pasta, so it is not removed
    // with the fixture.
    QFile::remove(primeiro);
}

// Documents a viewer runs script from are refused by their content as well as their name: a web
// page or an SVG picture under any suffix, anything in their namespaces, office files with macros.
TEST_F(Anexos, DocumentsThatRunScriptAreRefusedByContent)
{
    // An OOXML package as it starts on disk: its first part's name in the clear.
    const auto pacote = [](const char *parte) { return QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(22, '\0') + parte; };
    // The comment before the root element means that the check cannot judge by what directly
    // follows the XML declaration.
    const QByteArray svg = "<?xml version=\"1.0\"?>\n<!-- desenho -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>";
    const QByteArray xhtml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body onload=\"x()\"/></html>";
    // The root looks like an ordinary invoice; the XHTML namespace is declared only on an inner
    // element and under a prefix, so a look at the root alone would miss it.
    const QByteArray embutido = "<?xml version=\"1.0\"?><nfeProc><h:script xmlns:h=\"http://www.w3.org/1999/xhtml\">x()</h:script></nfeProc>";
    // Blank space before the doctype and an upper-case tag: neither may hide the page.
    const QByteArray html = "\n  <!DOCTYPE html>\n<HTML><script>x()</script></HTML>";
    // pacote makes 8 + 22 = 30 bytes, the length of a zip local header, so the part name starts
    // where it would in a real package. The empty contents show that the suffix alone refuses
    // .dotm or .xlsb. The .xls case looks for "_VBA_PROJECT" in two-byte characters, 12 x 2 = 24
    // bytes, and the .rtf one puts a byte order mark before the tag.
    for (const auto &[nome, conteudo] : std::initializer_list<std::pair<const char *, QByteArray>>{
             {"desenho.svg", svg}, {"desenho.xml", svg}, {"desenho.txt", svg}, {"desenho.svgz", QByteArray("\x1f\x8b\x08", 3)},
             {"pagina.xhtml", xhtml}, {"pagina.xml", xhtml}, {"nota.xml", embutido},
             {"pagina.html", html}, {"pagina.htm", "<p>oi</p>"}, {"pagina.txt", html}, {"pagina.pdf", "<script>x()</script>"},
             {"pagina.csv", "<iframe src=x>"}, {"pagina.rtf", "\xef\xbb\xbf<body onload=x()>"},
             {"macro.docm", pacote("[Content_Types].xml")}, {"macro.xlsm", pacote("[Content_Types].xml")},
             {"macro.pptm", pacote("[Content_Types].xml")}, {"macro.dotm", QByteArray()}, {"macro.xlam", QByteArray()},
             {"macro.xlsb", QByteArray()}, {"macro.ppsm", QByteArray()},
             {"macro.docx", pacote("word/vbaProject.bin")}, {"macro.xlsx", pacote("xl/vbaProject.bin")},
             {"macro.xls", QByteArray("\xd0\xcf\x11\xe0", 4) + QByteArray("_\0V\0B\0A\0_\0P\0R\0O\0J\0E\0C\0T\0", 24)}}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(TipoAnexoPermitido(QString::fromLatin1(nome), conteudo));
    }
    // What a plant attaches stays allowed: a received NF-e, a signed one, plain text with markup
    // signs in it, an office document without macros.
    for (const auto &[nome, conteudo] : std::initializer_list<std::pair<const char *, QByteArray>>{
             {"nfe.xml", "<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe/></nfeProc>"},
             {"assinada.xml", "<NFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></NFe>"},
             {"leia.txt", "preço < 10 e > 5; <br> no meio não abre página"}, {"planilha.xlsx", pacote("[Content_Types].xml")},
             {"carta.docx", pacote("word/document.xml")}}) {
        SCOPED_TRACE(nome);
        // These are near misses of the refused cases. The signature's namespace shares its host
        // with XHTML, "<br>" stands in the middle of a text instead of opening it, and
        // planilha.xlsx has the same content as macro.xlsm, which only its suffix condemns.
        EXPECT_TRUE(TipoAnexoPermitido(QString::fromLatin1(nome), conteudo));
    }
}

// An OpenDocument file keeps its Basic macros in a Basic folder of the package (or its scripts in
// Scripts), named in each part's header; a flat file holds the modules in line.
TEST_F(Anexos, OpenDocumentFilesWithMacrosAreRefused)
{
    // Parts stored as a zip writes them: a local header with the name's length, the name, the data.
    const auto odf = [](std::initializer_list<const char *> partes) {
        QByteArray zip;
        for (const char *parte : partes) {
            const QByteArray nome(parte);
            // Ten bytes and 16 of filler put the name length at offset 26, its place in a zip
            // local header. The filler also covers the size fields, which therefore do not match
            // the four data bytes: a check that jumps from part to part by size would miss the
            // later ones.
            zip += QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + QByteArray(16, '\x01');
            // The length goes low byte first: "mimetype" has 8 characters and gives 08 00.
            zip += char(nome.size() & 0xff);
            zip += char(nome.size() >> 8);
            // Two zero bytes for an empty extra field complete the 30-byte header, then come the
            // name and four bytes of data.
            zip += QByteArray(2, '\0') + nome + QByteArray("\x78\x9c\x03\x00", 4);
        }
        return zip;
    };
    // Only the opening tag of a flat document; each use adds its own body and the closing tag.
    const QByteArray plano = "<?xml version=\"1.0\"?><office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                             "xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\" xmlns:ooo=\"http://openoffice.org/2004/office\">";
    const QByteArray comMacro = plano + "<office:scripts><office:script script:language=\"ooo:Basic\"><ooo:libraries><ooo:library-embedded ooo:name=\"Standard\">"
                                        "<ooo:module ooo:name=\"M\"><ooo:source-code>Shell(\"x\")</ooo:source-code></ooo:module></ooo:library-embedded>"
                                        "</ooo:libraries></office:script></office:scripts></office:document>";
    // The macro folder is refused under a .pdf suffix and in lower case too, and the flat document
    // both as .fodt and as .xml, so neither the suffix nor the case of the letters decides.
    for (const auto &[nome, conteudo] : std::initializer_list<std::pair<const char *, QByteArray>>{
             {"planilha.ods", odf({"mimetype", "content.xml", "Basic/Standard/Module1.xml", "Basic/script-lc.xml", "META-INF/manifest.xml"})},
             {"texto.odt", odf({"mimetype", "content.xml", "Scripts/python/x.py"})},
             {"texto.pdf", odf({"mimetype", "basic/Standard/script-lb.xml"})}, {"texto.fodt", comMacro}, {"texto.xml", comMacro}}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(TipoAnexoPermitido(QString::fromLatin1(nome), conteudo));
    }
    // "Pictures/Basic/foto.png" has a Basic folder that is not at the top of the package, so the
    // name has to be matched from its start. An empty scripts element is no macro either.
    for (const auto &[nome, conteudo] : std::initializer_list<std::pair<const char *, QByteArray>>{
             {"planilha.ods", odf({"mimetype", "content.xml", "styles.xml", "META-INF/manifest.xml"})},
             {"texto.odt", odf({"mimetype", "content.xml", "Pictures/Basic/foto.png"})},
             {"texto.fodt", plano + "<office:scripts/><office:body/></office:document>"}}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(TipoAnexoPermitido(QString::fromLatin1(nome), conteudo));
    }
}

// Note 700 has a category and note 701 has none. The total of 700, 300, is what the first test
// splits into due dates of 120 and 180.
struct Notas : Anexos {
    void SetUp() override
    {
        Anexos::SetUp();
        // The category goes in before note 700, which refers to it.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (5, 'Compras')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, VALOR_TOTAL, SEQUENCIAL_CATEGORIA_ENTRADA) "
                 "VALUES (700, 4711, 'NF', '1', 300, 5)",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, VALOR_TOTAL) VALUES (701, 4712, 'NF', '1', 80)",
             })
            host(QString::fromUtf8(sql));
    }
};

// Note 700 is paid by two titles through two due date rows. The page of title 1 has to list the
// note once, with the 120 of its own row and neither the 180 of title 2 nor the total of 300.
TEST_F(Notas, ATitleListsItsNoteOnceThroughItsDueDateRow)
{
    titulo(1, {{"SEQUENCIAL_NOTA_ENTRADA", 700}, {"ORIGEM", "M"}});
    titulo(2, {{"SEQUENCIAL_NOTA_ENTRADA", 700}, {"ORIGEM", "X"}});
    host("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (700, 1, 120)");
    host("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (700, 2, 180)");
    edita(1);
    editor()->AbrePaginasTitulo();
    TQuery *n = editor()->Q_NotaEntrada;
    // A fatal check, since the fields read below mean nothing without exactly this row.
    ASSERT_EQ(n->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(n->FieldByName("VALOR_PAGO")->AsFloat(), 120);
    // The text joins the number and the description of the category: 5 and "Compras".
    EXPECT_EQ(n->FieldByName("DESC_CATEGORIA")->AsString(), QStringLiteral("5 - Compras"));
    EXPECT_TRUE(editor()->b_anexos_nota->isEnabled());
    QStringList origens;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada *>(f);
        // The editor hands over the note's key before the form is shown, so it is checked ahead of
        // FormShow.
        EXPECT_EQ(d->pb_Sequencial_Nota_Entrada, 700);
        d->FormShow();
        // Unlike the editor's page, this form lists the due dates of the whole note, so the row of
        // title 2 appears as well and its origin "X" gives the empty text.
        for (d->Q_Vencimentos->First(); !d->Q_Vencimentos->Eof(); d->Q_Vencimentos->Next())
            origens << d->Q_Vencimentos->FieldByName("ORIGEM")->AsString();
        return mrCancel;
    });
    editor()->b_vencimentosClick();
    EXPECT_EQ(modal->pending(), 0);
    // An origin code outside the eight gives an empty text.
    EXPECT_EQ(origens, (QStringList{QStringLiteral("Notas de Entradas"), QString()}));
}

// Title 3 has no incoming note: both buttons are called directly although one is disabled, and no
// form may open. Title 4 then goes from a note without attachments to one with an attachment.
TEST_F(Notas, AnInertNoteKeyAndTheAttachmentsOfTheNotesTitles)
{
    titulo(3);
    edita(3);
    editor()->AbrePaginasTitulo();
    EXPECT_FALSE(editor()->b_anexos_nota->isEnabled());
    editor()->b_vencimentosClick();
    editor()->b_anexos_notaClick();
    EXPECT_TRUE(modal->shown.isEmpty());

    titulo(4, {{"SEQUENCIAL_NOTA_ENTRADA", 701}, {"ORIGEM", "M"}, {"NUMERO_TITULO", "NF4712/1"}});
    edita(4);
    editor()->AbrePaginasTitulo();
    // A note without attachments warns and shows nothing.
    editor()->b_anexos_notaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
    EXPECT_TRUE(modal->shown.isEmpty());
    // The attachment is stored on title 4 and not on the note. The editor is not reopened after
    // this insert, so the click itself has to look for attachments again.
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) VALUES (1, 4, 'Boleto', 'b.pdf')");
    QStringList origens;
    modal->expect([&](TForm *f) {
        auto *d = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada *>(f);
        for (d->Q_Anexos->First(); !d->Q_Anexos->Eof(); d->Q_Anexos->Next())
            origens << d->Q_Anexos->FieldByName("ORIGEM")->AsString();
        return mrCancel;
    });
    editor()->b_anexos_notaClick();
    // The origin shown is built from the number of the title that holds the file.
    EXPECT_EQ(origens, QStringList{QStringLiteral("Título - NF4712/1")});
}

}  // namespace
