// "Exporta XML", "Reenvia Email" and "Inutiliza" by kind: the folder choice, answers that are
// exceptions, the CT-e taker's role, the slip question, the MDF-e tab and a voided range.
#include "EdocFixture.h"

#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "framework/U_PesquisaGlobal5.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

// Tests drive the document form through its facade methods and handlers, with a database the host
// statements fill and a simulator that stands for the document service. A test sets up rows, opens
// the form with pronto(), queues the answers for dialogs and modal forms, and then calls the
// action, because the queued callbacks run while that call is still in progress. Results are read
// from three places: the stored rows, the calls the simulator recorded, and the form's progress
// text.
class ExportaEmail : public EdocFixture {
protected:
    // Builds a 44-digit access key: 25 fixed digits, the number padded with zeros to nine, and 10
    // fixed digits. Number 604 becomes 000000604 in the middle, so two keys differ only by their
    // note number.
    static QString chave(int numero) { return QStringLiteral("1726121122233300018155001%1%2").arg(numero, 9, 10, QLatin1Char('0')).arg(QStringLiteral("1000000177")); }

    // Puts the same note on both sides, under one key: a row in the database and an authorised
    // document in the simulator. The recipient is entity 50, so a test that needs an e-mail
    // address has to register it for that id.
    void notaChave(int id, int numero, const QString &situacao)
    {
        nota(id, numero, situacao);
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1', ID_ENTIDADE_DEST = 50 WHERE ID_NOTA_FISCAL = %2").arg(chave(numero)).arg(id));
        ManagerEdocSimulator::Documento d;
        d.chave = chave(numero);
        d.situacao = QStringLiteral("AUTORIZADA");
        d.xml = QStringLiteral("<nfeProc>%1</nfeProc>").arg(numero);
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }

    // Counts the recorded calls of one operation, ignoring case. The count covers what the
    // simulator still holds, so a test that cares about a single action calls clearChamadas first.
    int chamadas(const QString &operacao)
    {
        int n = 0;
        // The comparison is evaluated before the addition, so each call adds 1 when its name
        // matches and 0 otherwise.
        for (const auto &c : sim.chamadas())
            n += c.operation.compare(operacao, Qt::CaseInsensitive) == 0;
        return n;
    }

    QString log(TF_eDoc *f) { return f->RichProgresso->toPlainText(); }
};

TEST_F(ExportaEmail, ACancelledFolderChoiceExportsNothing)
{
    notaChave(1, 604, "A");
    TF_eDoc *f = pronto();
    f->b_SelecionarTodosClick(nullptr);
    // Drops the calls made while the form was opened and the note selected, so the zero below
    // speaks of the export alone.
    sim.clearChamadas();
    dialogs->expect(IDYES);    // "Deseja realmente Exportar o XML?"
    dialogs->expect(IDCANCEL);  // the folder
    f->exportarXmlFacade();
    EXPECT_EQ(chamadas("xml"), 0);
    EXPECT_FALSE(log(f).contains("Xml gerado com Sucesso"));
    // The button has to come back after the cancelled choice, or the clerk could not try again.
    EXPECT_TRUE(f->btnExportaXml->isEnabled());

    // The same export with a folder chosen, without selecting again: it shows that the cancel
    // above, and not a missing selection, kept the file from being written.
    QTemporaryDir pasta;
    dialogs->expect(IDYES);
    dialogs->expect(IDOK, pasta.path());
    f->exportarXmlFacade();
    // The file takes its name from the access key, not from the note number.
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(chave(604) + ".xml"))) << log(f).toStdString();
    EXPECT_TRUE(log(f).contains("Xml gerado com Sucesso no caminho: " + pasta.path()));
}

TEST_F(ExportaEmail, AnExceptionAnswerIsNotSavedAsTheCTeXml)
{
    TF_eDoc *f = pronto();
    QTemporaryDir pasta;
    // The queued exception becomes the service's answer to the export below. Its text must not end
    // up in a file as if it were the XML.
    sim.queueException(QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CTe não encontrado"));
    EXPECT_THROW(f->exportarXmlCTe(chave(700), pasta.path()), std::exception);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    // The failure is both told in a box and thrown to the caller. Only the start is compared, up
    // to the carriage return, as the details follow it.
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Problemas ao exportar XML!\r"))) << dialogs->lastText().toStdString();
}

TEST_F(ExportaEmail, ATakerRoleOutsideTheTableGivesTheRedLineWithAnEmptyName)
{
    // The last value, 7, is the taker's role that the test is about; the CT-e is otherwise an
    // authorised one of company 1.
    host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, NUMERO_CTE, SERIE, SITUACAO, CHAVE_ACESSO, FORMA_EMISSAO, CODIGO_EMPRESA, TOMADOR_PAPEL) "
                        "VALUES (1, 321, 1, 'A', '%1', 1, 1, 7)")
             .arg(chave(321)));
    TF_eDoc *f = pronto();
    InsereClausulaIn(1, 1.0);
    // Closed and opened again after InsereClausulaIn, so that the query runs with CT-e 1 already
    // selected instead of keeping its earlier result.
    f->Q_CTeSelecionado->Close();
    f->Q_CTeSelecionado->Open();
    f->gerenciaReenvioEmailsCte(f->Q_CTeSelecionado);
    // Nothing stands between the colon and the comma: the name is empty, yet the line is still
    // written with the CT-e's number, and no e-mail is asked for.
    EXPECT_TRUE(log(f).contains("Não existe email cadastrado para destinatário: , cte :321")) << log(f).toStdString();
    EXPECT_EQ(chamadas("email"), 0);
}

TEST_F(ExportaEmail, TheSlipQuestionIsAskedAfterANo)
{
    notaChave(1, 604, "A");
    // This parameter of company 1 is set before the form opens; with it the action has a second
    // question, about the slips.
    host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (1, 1)");
    TF_eDoc *f = pronto();
    f->b_SelecionarTodosClick(nullptr);
    // The answers are used in the order they are queued, so the first No belongs to the notes. It
    // must not end the action, or the slips' question would never appear.
    dialogs->expect(IDNO);  // the notes' e-mail
    dialogs->expect(IDNO);  // the slips' e-mail
    f->reenviarEmailFacade();
    EXPECT_EQ(chamadas("email"), 0);
    EXPECT_TRUE(textos().contains("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")) << textos().join(" / ").toStdString();
}

TEST_F(ExportaEmail, ResendPostsTheWholeFormAsOneValue)
{
    notaChave(1, 604, "A");
    // Entity 50 is the recipient that notaChave gives the note; this address is the one expected
    // in the posted form.
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 50, 'FA', 'compras@cliente.test')");
    TF_eDoc *f = pronto();
    f->b_SelecionarTodosClick(nullptr);
    dialogs->expect(IDYES);
    f->reenviarEmailFacade();
    // Stops the test when no call was made, since the loop below would then check nothing and
    // pass.
    ASSERT_EQ(chamadas("email"), 1) << log(f).toStdString();
    for (const auto &c : sim.chamadas())
        if (c.operation == QLatin1String("email")) {
            // One value means that the form's fields travel joined in a single string, so the
            // address is looked for inside it rather than as an entry of its own.
            ASSERT_EQ(c.valores.size(), 1);
            EXPECT_TRUE(c.valores[0].contains("EmailDestinatario=compras@cliente.test")) << c.valores[0].toStdString();
        }
    EXPECT_TRUE(log(f).contains("! Nota: 604 ! Destinatário :Cliente 604")) << log(f).toStdString();
}

TEST_F(ExportaEmail, VoidingOnTheMdfeTabIsNotThere)
{
    TF_eDoc *f = pronto();
    f->TabSheetMDFe->SetTabVisible(true);
    // The voiding action goes by the active page: here it only shows a message, while on the CT-e
    // page it opens that document's own dialog.
    f->PageControl1->SetActivePage(f->TabSheetMDFe);
    f->inutilizarFacade();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Falta Desenvolver!"));
    EXPECT_TRUE(modal->shown.isEmpty());
}

TEST_F(ExportaEmail, AVoidedRangeIsStoredWithItsProtocol)
{
    TF_eDoc *f = pronto();
    // Sets the session's company through the package before the voiding, which is stored by
    // company.
    NovaConsulta(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"))->ExecSQL();
    modal->expect([](TForm *form) {
        auto *d = qobject_cast<TF_Inutilizacao_eDoc *>(form);
        if (!d)
            return mrCancel;
        d->DBEdit1->SetText("1");
        d->DBEdit2->SetText("700");
        d->DBEdit3->SetText("705");
        // The double space counts: 5 letters, 2 spaces, 7 letters and the dot make 15. With a
        // single space the text has 14 and is refused, as the table of refusals in the next test
        // shows.
        d->DBEdit4->SetText("Falha  sistema.");  // exactly 15 characters are enough
        d->B_GravaClick(nullptr);
        // Closing with cancel does not undo the voiding, because B_GravaClick has already sent and
        // stored it.
        return mrCancel;
    });
    dialogs->expect(IDYES);  // "Deseja realmente Inutilizar essa faixa de numeração?"
    f->inutilizarFacade();
    EXPECT_EQ(modal->shown, QStringList{"TF_Inutilizacao_eDoc"});
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 700 AND NUMERO_FINAL = 705 "
                         "AND NUMERO_PROTOCOLO LIKE '8%' AND INDICADOR_OPERACAO = 1")
                  .toInt(),
              1)
        << textos().join(" / ").toStdString();

    // A range holding a number the authority authorised this year is rejected: nothing stored,
    // and the box says why.
    ManagerEdocSimulator::Documento usada;
    // The two-digit year comes from today's date, so the number counts as used this year whenever
    // the test runs. The pieces add up to 2 + 2 + 40 = 44 digits.
    usada.chave = QStringLiteral("17") + QDate::currentDate().toString(QStringLiteral("yy")) + QStringLiteral("1211222333000181550010000007111000007110");
    usada.situacao = QStringLiteral("AUTORIZADA");
    // Number 711 is the upper end of the range tried below, 710 to 711, so one used number at the
    // very edge is enough for the rejection.
    usada.numero = QStringLiteral("711");
    usada.serie = QStringLiteral("1");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), usada);
    modal->expect([](TForm *form) {
        auto *d = static_cast<TF_Inutilizacao_eDoc *>(form);
        d->DBEdit1->SetText("1");
        d->DBEdit2->SetText("710");
        d->DBEdit3->SetText("711");
        d->DBEdit4->SetText("Numeração pulada por falha do sistema");
        d->B_GravaClick(nullptr);
        return mrCancel;
    });
    dialogs->expect(IDYES);
    f->inutilizarFacade();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 710").toInt(), 0);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Rejeição: Um número da faixa já foi utilizado"))) << dialogs->lastText().toStdString();
    // The simulator still holds only the first range, series 1 from 700 to 705; the rejected one
    // left no trace there either.
    EXPECT_EQ(sim.inutilizadas(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A")), QStringList{"nfe|1|700|705"});
}

TEST_F(ExportaEmail, ARangeThatIsNoRangeIsRefusedBeforeAnythingIsSent)
{
    TF_eDoc *f = pronto();
    NovaConsulta(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"))->ExecSQL();
    struct Caso {
        const char *serie, *inicial, *final, *motivo, *mensagem;
    };
    // A reason long enough to be accepted, shared by the rows that test another field, so that it
    // cannot cause their refusal.
    const char *motivo = "Numeração pulada por falha do sistema";
    // Each row gives the exact message expected. Blanks count as empty, a sign or a comma is not a
    // digit, and zero is judged by value, so "000" is refused like "0". The row with -3 gets the
    // digits message, not the one about zero.
    const Caso casos[] = {
        {"1", "", "705", motivo, "O Campo faixa inicial deve ser preenchido!"},
        {"1", "700", "  ", motivo, "O Campo faixa final deve ser preenchido!"},
        {"", "700", "705", motivo, "O Campo Série deve ser preenchido!"},
        {"abc", "700", "705", motivo, "O Campo Série deve conter somente números!"},
        {"1-", "700", "705", motivo, "O Campo Série deve conter somente números!"},
        {"1", "7a0", "705", motivo, "O Campo faixa inicial deve conter somente números!"},
        {"1", "700", "70,5", motivo, "O Campo faixa final deve conter somente números!"},
        {"1", "-3", "5", motivo, "O Campo faixa inicial deve conter somente números!"},
        {"1", "0", "5", motivo, "O Campo faixa inicial deve ser maior que zero!"},
        {"1", "000", "0", motivo, "O Campo faixa inicial deve ser maior que zero!"},
        {"1", "705", "700", motivo, "O campo faixa inicial não pode ser maior que o campo faixa final!"},
        // 14 characters are too few (15 are voided in AVoidedRangeIsStoredWithItsProtocol).
        {"1", "700", "705", "Falha sistema.", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"},
    };
    QStringList mensagens, digitados;
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Inutilizacao_eDoc *>(form);
        if (!d)
            return mrCancel;
        // Typed keys: the series and the range fields keep the digits alone.
        for (TEdit *e : {d->DBEdit1, d->DBEdit2, d->DBEdit3}) {
            e->setFocus();
            // Typed in this order: 7, a, minus, 0, comma, 1. With the letter and the signs
            // dropped, 701 remains in the field.
            const std::pair<int, const char *> teclas[] = {{Qt::Key_7, "7"}, {Qt::Key_A, "a"},     {Qt::Key_Minus, "-"},
                                                           {Qt::Key_0, "0"}, {Qt::Key_Comma, ","}, {Qt::Key_1, "1"}};
            for (const auto &[tecla, texto] : teclas) {
                // sendEvent delivers the key before it returns, so the field's text can be read
                // right after the loop.
                QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString::fromLatin1(texto));
                QApplication::sendEvent(e, &aperta);
                QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString::fromLatin1(texto));
                QApplication::sendEvent(e, &solta);
            }
            digitados << e->Text();
        }
        for (const Caso &c : casos) {
            // SetText puts the text in without the key filter tested above, so values such as
            // "7a0" do reach the checks made on saving.
            d->DBEdit1->SetText(QString::fromUtf8(c.serie));
            d->DBEdit2->SetText(QString::fromUtf8(c.inicial));
            d->DBEdit3->SetText(QString::fromUtf8(c.final));
            d->DBEdit4->SetText(QString::fromUtf8(c.motivo));
            dialogs->expect(IDYES);  // "Deseja realmente Inutilizar essa faixa de numeração?"
            try {
                d->B_GravaClick(nullptr);
            } catch (const EAbort &) {
                // the refusal stops the action silently
            }
            // Taken after the catch, so a message is collected for each row whether or not the
            // save was aborted, and the list stays in step with the table.
            mensagens << dialogs->lastText();
        }
        return mrCancel;
    });
    sim.clearChamadas();
    f->inutilizarFacade();
    EXPECT_EQ(digitados, QStringList({"701", "701", "701"}));
    QStringList esperadas;
    for (const Caso &c : casos)
        esperadas << QString::fromUtf8(c.mensagem);
    // Comparing whole lists checks the order and the number of messages as well as their wording.
    EXPECT_EQ(mensagens, esperadas);
    EXPECT_EQ(chamadas("inutiliza"), 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.INUTILIZACAO_NFE").toInt(), 0);
}

TEST_F(ExportaEmail, TheCTeVoidingDialogOpensOnTheCTeTab)
{
    TF_eDoc *f = pronto();
    f->TabSheetCTe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    f->show();
    // The dialog is only closed here; the test asks which form the CT-e page opens, not what it
    // does.
    modal->expectClose();
    f->inutilizarFacade();
    f->hide();
    EXPECT_EQ(modal->shown, QStringList{"TF_Inutilizacao_CTe"});
}

TEST_F(ExportaEmail, TheCTeVoidingStoresEachRangeOfTheCompanysEmitterAndListsIt)
{
    // The company issues CT-e as its own carrier entity.
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CNPJ_CPF) VALUES (800, 800, 'Frigorífico Teste Ltda', '11.222.333/0001-81')");
    // The carrier row ties entity 800 to the issuing of CT-e, which lets the dialog open with 800
    // as its emitter without anything typed.
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (9, 'Frota', 800, 1)");
    TF_eDoc *f = pronto();
    f->TabSheetCTe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    std::vector<int> listadas;
    modal->expect([&listadas](TForm *form) {
        auto *d = qobject_cast<TF_Inutilizacao_CTe *>(form);
        EXPECT_NE(d, nullptr);
        if (!d)
            return mrCancel;
        EXPECT_EQ(d->emitente(), 800);
        EXPECT_EQ(d->lblEmitente->Caption(), "Frigorífico Teste Ltda");
        // Two ranges one after the other on the same form: each is stored and the list follows.
        for (const char *faixa : {"1502", "1510"}) {
            // A new row takes its emitter when the emitter edit is left.
            d->edtEmitenteExit();
            d->DBEdit1->SetText("1");
            // The same number goes to both ends, so each range holds one number: 1502 to 1502,
            // then 1510 to 1510.
            d->DBEdit2->SetText(faixa);
            d->DBEdit3->SetText(faixa);
            d->DBEdit4->SetText("Numeração pulada por falha do sistema");
            d->B_GravaClick(nullptr);
            // A closed list gives -1, which tells it apart from an open but empty one. The
            // expected 1 and then 2 show that the list is refreshed after each save.
            listadas.push_back(d->Q_Inutilizacoes->Active() ? d->Q_Inutilizacoes->RecordCount() : -1);
        }
        return mrCancel;
    });
    // One confirmation for each of the two saves, queued before the dialog opens.
    dialogs->expect(IDYES);
    dialogs->expect(IDYES);
    f->inutilizarFacade();
    EXPECT_EQ(listadas, (std::vector<int>{1, 2}));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.CTE_INUTILIZACAO WHERE ID_ENTIDADE_EMIT = 800 AND CODIGO_EMPRESA = 1 AND SERIE = '1' "
                         "AND NUMERO_INICIAL = NUMERO_FINAL AND NUMERO_PROTOCOLO LIKE '8%'")
                  .toInt(),
              2);
    // A failed voiding announces itself in a box starting with this word, so no text shown during
    // the test may begin with it.
    for (const QString &t : textos())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Problemas"))) << t.toStdString();
}

// F3 typed in the emitter edit reaches it as the keyboard gives it and opens the emitters' search;
// the one picked there becomes the voiding's emitter.
TEST_F(ExportaEmail, F3InTheCTeEmitterEditOpensTheEmitterSearch)
{
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CNPJ_CPF) VALUES (800, 800, 'Frigorífico Teste Ltda', '11.222.333/0001-81')");
    // A second emitter besides 800, the one the dialog proposes by itself in the test above.
    // Ending with 801 therefore proves that the search changed the value.
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (801, 801, 'Transportes Sul')");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (9, 'Frota', 800, 1)");
    host("INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (10, 'Sul', 801, 1)");
    TF_eDoc *f = pronto();
    f->TabSheetCTe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    int emitente = 0;
    QString lido;
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_Inutilizacao_CTe *>(form);
        EXPECT_NE(d, nullptr);
        if (!d)
            return mrCancel;
        // Queued inside the dialog's callback and before the key is pressed, because the search
        // opens as a nested modal form while F3 is being handled.
        modal->expect([](TForm *p) {
            auto *pesquisa = qobject_cast<TF_PesquisaGlobal5 *>(p);
            EXPECT_NE(pesquisa, nullptr);
            if (!pesquisa)
                return mrCancel;
            // Places the search on the row of 801; the OK returned next accepts the row it stands
            // on.
            EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("Emitente"), 801));
            return mrOk;
        });
        // Shown before the edit is made active, as a hidden widget cannot hold the keyboard focus.
        d->show();
        d->SetActiveControl(d->edtEmitente);
        pressKey(d->edtEmitente, Qt::Key_F3);
        // Both values are read while the dialog is still open: the emitter it will use and the
        // text the clerk sees must agree.
        emitente = int(d->emitente());
        lido = d->edtEmitente->Text();
        return mrCancel;
    });
    f->inutilizarFacade();
    EXPECT_EQ(modal->shown, (QStringList{"TF_Inutilizacao_CTe", "TF_PesquisaGlobal5"}));
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(emitente, 801);
    EXPECT_EQ(lido, QStringLiteral("801"));
}

}  // namespace
