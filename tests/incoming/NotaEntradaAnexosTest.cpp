// The "Anexos" tab of the incoming detail: a file attached through "Detalhes Anexos" with its
// required fields, its bytes stored by the row's save (or nothing stored when the file cannot be
// read), changed and deleted; the attachments of the invoice's titles listed beside its own and
// kept read-only, also for a cattle settlement that includes the invoice; the buttons by the row
// and the invoice's situation; and a stored file opened only through the viewers' list. The same
// cases run on both servers.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "module/U_NOVRA_Controles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The expected refusals are written out whole. The tests compare them with the full list of boxes
// a save showed, so a changed word or a second box both fail.
const QString kSemArquivo = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
const QString kSemDescricao = QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");

// The tests work on invoice 930, whose key is written into several helpers here (abre, linhas,
// anexoNota) and into the tests' own rows, so it has to change in all of them together. A usual
// test inserts its rows, calls abre() and then acts on the current row of anexos().
class NotaEntradaAnexos : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        NotaEntradaFixture::SetUp();
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                            "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ID_MODELO_DOCUMENTO_EFD) "
                            "VALUES (930, 1, 10, 1, 9300, '1', 'NFE', 'M', 'A', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('02/12/2026', 'DD/MM/YYYY'), "
                            "300, 300, 2)"));
    }
    TQuery *anexos() { return detalhe->Q_NotaEntradaAnexos; }
    // Also used after the modal run has ended (the first test reads arquivoAnexado once adiciona()
    // has returned), so the editor must still exist then.
    TF_Nota_Entrada_Detalhe_Anexos_Novo *editor() { return F_Nota_Entrada_Detalhe_Anexos_Novo; }

    // The invoice opened in the detail, in edit, on the "Anexos" tab.
    void abre(const char *situacao = "A")
    {
        // The situation is written before the list is opened, so that the detail loads the invoice
        // with it. Calling abre() again with another letter reuses the same invoice and its
        // attachments.
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = 930"), {{"S", QString::fromLatin1(situacao)}});
        abreLista();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 930));
        nota()->Edit();
        detalhe->FormShow();
        // The items tab is made active first so that going to tabAnexos is a change of page even
        // when that tab was already the active one.
        detalhe->PageControl1->SetActivePage(detalhe->TabSheetItens);
        detalhe->PageControl1->SetActivePage(detalhe->tabAnexos);
        // Boxes shown while opening are dropped, so what the tests read afterwards comes from
        // their own steps.
        dialogs->shown.clear();
    }
    // Writes a file for the dialog to choose. The file is closed when the function returns, so its
    // bytes are on disk before the caller uses the path; a name used twice is overwritten.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }
    // The editor's save: the boxes shown meanwhile (the error's text when one escaped).
    QStringList grava()
    {
        // Only boxes from this position on belong to this save; earlier ones of the same test stay
        // out of the result.
        const size_t antes = dialogs->shown.size();
        QStringList textos;
        const QString erro = tenta([&] { editor()->B_Grava->Click(); });
        for (size_t i = antes; i < dialogs->shown.size(); ++i)
            textos << dialogs->shown[i].text;
        // "Abort" is left out because it stops the save without a message of its own. Kept, it
        // would be a second entry beside the refusal's box, and comparisons with a list of one
        // text would fail.
        if (!erro.isEmpty() && erro != QLatin1String("Abort"))
            textos << erro;
        return textos;
    }
    // "Adiciona" with the file chosen in the dialog (none when empty) and the description typed;
    // `antesDeGravar` runs in the editor just before "&Grava". The boxes (or error) of the save.
    QStringList adiciona(const QString &caminho, const QString &descricao, const std::function<void()> &antesDeGravar = {})
    {
        QStringList textos;
        // The script is queued before the click below, which runs it while the editor is open. It
        // fills textos by reference, which is sound because the modal run ends before this
        // function returns.
        modal->expect([&](TForm *f) {
            EXPECT_EQ(f, editor());
            EXPECT_EQ(editor()->windowTitle(), QStringLiteral("Detalhes Anexos"));
            // A file chosen in an earlier attempt of the same test must not be carried into this
            // one.
            EXPECT_TRUE(editor()->arquivoAnexado.isEmpty());
            if (!caminho.isEmpty()) {
                // The dialog's answer is queued before the click that asks for it.
                dialogs->expect(IDOK, caminho);
                editor()->B_AnexoClick(editor()->B_Anexo);
            }
            editor()->MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
            // Runs after the file is chosen and the description is set, so it can replace the
            // description or remove the file while the save is still to come.
            if (antesDeGravar)
                antesDeGravar();
            textos = grava();
            // A refused save can leave the new row pending; it is dropped here so that the next
            // attempt starts without it. After a successful save nothing is being edited and this
            // does nothing.
            if (editando(anexos()))
                anexos()->CancelUpdates();
            // Closing with mrCancel does not undo a successful save: B_Grava has already stored
            // the row, and the first test still counts it afterwards.
            return mrCancel;
        });
        detalhe->B_AdicionaAnexosClick(detalhe->B_AdicionaAnexos);
        // Without this check an editor that never opened would go unnoticed: textos would stay
        // empty, which is also the result of a successful save.
        EXPECT_EQ(modal->pending(), 0);
        return textos;
    }
    static bool editando(TDataSet *d) { return nota_entrada::editando(d); }
    // Counts the stored rows of the invoice's own attachments. anexos()->RecordCount() is another
    // measure: it counts the list, which also holds the attachments of titles.
    int linhas() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 930")).toInt(); }
    QByteArray bytes(const QVariant &id)
    {
        return hostScalar(QStringLiteral("SELECT ARQUIVO FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :I"), {{"I", id}}).toByteArray();
    }
    // The list's rows as "ORIGEM|DESCRICAO", sorted.
    QStringList lista()
    {
        // Leaves the cursor after the last row, so a caller that needs a current row has to
        // position it again. Sorting keeps the comparison free of the list's own order.
        QStringList r;
        TQuery *q = anexos();
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName(QStringLiteral("ORIGEM"))->AsString() + QLatin1Char('|') + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        r.sort();
        return r;
    }
    // True only with both buttons on; false means at least one is off. The test of the locked
    // screen therefore asks each button separately.
    bool botoes() { return detalhe->B_ModificaAnexos->isEnabled() && detalhe->B_ExcluiAnexos->isEnabled(); }
    // The invoice is a QVariant so that a null one can be given: QVariant() makes a title tied to
    // no invoice, as the settlements' titles 5 and 6 are. The number comes back in the list's
    // ORIGEM, "NF9300/1" as "Título - NF9300/1".
    void titulo(int chave, QVariant nota, const char *numero)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, ORIGEM, VALOR, "
                            "SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, 1, 10, :N, 'M', 100, :NE)"),
             {{"K", chave}, {"N", QString::fromLatin1(numero)}, {"NE", nota}});
    }
    // The file name is the same for every title's attachment, which is why the opening test
    // expects and removes a boleto.pdf.
    void anexoTitulo(int id, int titulo, const char *descricao, const QByteArray &conteudo = QByteArray("%PDF-1.4 titulo"))
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO) "
                            "VALUES (:I, :T, :D, 'boleto.pdf', :A)"),
             {{"I", id}, {"T", titulo}, {"D", QString::fromLatin1(descricao)}, {"A", conteudo}});
    }
    // Writes the row straight to the table, past the editor. The tests call it before abre(), so
    // the list has the row when it is loaded.
    void anexoNota(int id, const char *descricao, const char *nome, const QByteArray &conteudo)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO, ARQUIVO) "
                            "VALUES (:I, 930, :D, :N, :A)"),
             {{"I", id}, {"D", QString::fromLatin1(descricao)}, {"N", QString::fromLatin1(nome)}, {"A", conteudo}});
    }
    bool vaiPara(const char *origem)
    {
        // The text is decoded as UTF-8 because of the accent in "Título"; read as Latin-1 it would
        // match no row. Moving to the row also makes the buttons follow it.
        return anexos()->Locate(QStringLiteral("ORIGEM"), QString::fromUtf8(origem));
    }

    // Each test gets its own folder, removed with its files when the test's fixture is destroyed.
    QTemporaryDir pasta;
    ScopedModal modal;
};

TEST_F(NotaEntradaAnexos, ANewAttachmentNeedsItsFileAndDescriptionAndStoresTheFileWithTheRow)
{
    abre();
    // The invoice's pending change is saved before the editor opens.
    f("OBSERVACOES")->SetAsString(QStringLiteral("conferida com o pedido"));
    EXPECT_EQ(adiciona(QString(), QStringLiteral("sem arquivo")), QStringList{kSemArquivo});
    // Read from the table and not from the form: the invoice's change is stored although the
    // attachment itself was refused.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 930")).toString(),
              QStringLiteral("conferida com o pedido"));
    // Saving the pending change must not take the user out of editing the invoice.
    EXPECT_TRUE(editando(nota()));
    const QByteArray pdf("%PDF-1.4 nota 9300");
    const QString caminho = arquivo(QStringLiteral("nf9300.pdf"), pdf);
    // The file is there this time, so the refusal is about the description; one made only of
    // spaces, as in the next line, counts as empty.
    EXPECT_EQ(adiciona(caminho, QString()), QStringList{kSemDescricao});
    EXPECT_EQ(adiciona(caminho, QStringLiteral("   ")), QStringList{kSemDescricao});
    EXPECT_EQ(linhas(), 0);

    // 251 characters typed keep 250.
    QString typed;
    {
        const QStringList t = adiciona(caminho, QString(), [&] {
            // Goes through the edit box, because the limit tested is the box's: of 251 characters
            // it keeps 250.
            editor()->edtDescricao->setPlainText(QString(251, QLatin1Char('d')));
            typed = editor()->edtDescricao->toPlainText();
            // Copies what the box kept into the field. adiciona() had set an empty description,
            // which the save would refuse.
            editor()->MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(typed);
        });
        EXPECT_TRUE(t.isEmpty()) << t.join(" | ").toStdString();
    }
    EXPECT_EQ(typed.size(), 250);
    ASSERT_EQ(linhas(), 1);
    // No key is needed in this query and the next: the assertion above has just found a single
    // row.
    const QVariant id = hostScalar(QStringLiteral("SELECT ID_NOTA_ENTRADA_ANEXOS FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOME_ARQUIVO FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS")).toString(), QStringLiteral("nf9300.pdf"));
    EXPECT_EQ(bytes(id), pdf);
    // The save forgets the chosen file, so the next attachment cannot take it by accident.
    EXPECT_TRUE(editor()->arquivoAnexado.isEmpty());
    // The new row of the list: the note's own, keyed by the sequence.
    ASSERT_EQ(anexos()->RecordCount(), 1);
    EXPECT_EQ(anexos()->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("N"));
    EXPECT_EQ(anexos()->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("Nota Entrada"));
    EXPECT_EQ(anexos()->FieldByName(QStringLiteral("ID_ANEXO"))->AsInteger(), id.toInt());
    // On the invoice's own row both keys are equal. A title's row fills ID_ANEXO too but leaves
    // this one null, as the test of the titles checks.
    EXPECT_EQ(anexos()->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->AsInteger(), id.toInt());
    EXPECT_EQ(anexos()->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsInteger(), 930);
    EXPECT_TRUE(botoes());

    // Another one through "&Novo" after the first: two rows, two files.
    const QString segundo = arquivo(QStringLiteral("laudo.txt"), "laudo tecnico");
    modal->expect([&](TForm *) {
        dialogs->expect(IDOK, caminho);
        editor()->B_AnexoClick(editor()->B_Anexo);
        editor()->MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("primeiro"));
        // "&Novo" stores the first row with its file and begins another insert with no file
        // chosen. The second file then belongs to the second row alone.
        editor()->B_Novo->Click();
        EXPECT_TRUE(editor()->arquivoAnexado.isEmpty());
        EXPECT_EQ(anexos()->State(), TDataSetState::dsInsert);
        dialogs->expect(IDOK, segundo);
        editor()->B_AnexoClick(editor()->B_Anexo);
        editor()->MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("segundo"));
        editor()->B_Grava->Click();
        return mrOk;
    });
    detalhe->B_AdicionaAnexosClick(detalhe->B_AdicionaAnexos);
    // One row from the part above and two from this editor run.
    EXPECT_EQ(linhas(), 3);
    // The bytes and the name are checked on the second row, since a mix-up would give it the first
    // row's file.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ARQUIVO FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE DESCRICAO = 'segundo'")).toByteArray(), QByteArray("laudo tecnico"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOME_ARQUIVO FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE DESCRICAO = 'segundo'")).toString(), QStringLiteral("laudo.txt"));
}

TEST_F(NotaEntradaAnexos, AFileThatCannotBeReadAtTheSaveLeavesNoRow)
{
    abre();
    const QString caminho = arquivo(QStringLiteral("sumiu.pdf"), "%PDF-1.4");
    // The file exists when it is chosen and disappears just before the save, so the failure comes
    // from reading it at the save and not at the choice.
    const QStringList t = adiciona(caminho, QStringLiteral("arquivo removido"), [&] { QFile::remove(caminho); });
    ASSERT_EQ(t.size(), 1);
    // Only the file's name is looked for in the message, not its whole text.
    EXPECT_TRUE(t[0].contains(QStringLiteral("sumiu.pdf"))) << t[0].toStdString();
    EXPECT_EQ(linhas(), 0);
    // The failed row must be missing from the list as well as from the table.
    EXPECT_EQ(anexos()->RecordCount(), 0);
    // The next save of a readable file stores it alone.
    EXPECT_TRUE(adiciona(arquivo(QStringLiteral("ok.pdf"), "%PDF-1.4 ok"), QStringLiteral("bom")).isEmpty());
    EXPECT_EQ(linhas(), 1);
}

TEST_F(NotaEntradaAnexos, ChangingTheDescriptionKeepsTheFileANewFileReplacesItAndDeleteAsks)
{
    anexoNota(71, "nota fiscal", "nf.pdf", "%PDF-1.4 original");
    abre();
    ASSERT_TRUE(vaiPara("Nota Entrada"));
    ASSERT_TRUE(botoes());
    modal->expect([&](TForm *) {
        // The button edits the current row; dsInsert here would mean a second row was being made.
        EXPECT_EQ(anexos()->State(), TDataSetState::dsEdit);
        editor()->MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("nota fiscal conferida"));
        editor()->B_Grava->Click();
        return mrOk;
    });
    detalhe->B_ModificaAnexosClick(detalhe->B_ModificaAnexos);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT DESCRICAO FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = 71")).toString(),
              QStringLiteral("nota fiscal conferida"));
    // No file was chosen in that run, so the save must leave the stored bytes alone and not write
    // an empty file over them.
    EXPECT_EQ(bytes(71), QByteArray("%PDF-1.4 original"));

    // A double click modifies too; a file chosen now replaces the stored one and its name.
    const QString novo = arquivo(QStringLiteral("nf-corrigida.pdf"), "%PDF-1.4 corrigida");
    modal->expect([&](TForm *) {
        dialogs->expect(IDOK, novo);
        editor()->B_AnexoClick(editor()->B_Anexo);
        editor()->B_Grava->Click();
        return mrOk;
    });
    detalhe->view_Anexos->OnDblClick(detalhe->view_Anexos);
    // Shows that the double click did open the editor, without which the script above would still
    // be waiting.
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(bytes(71), QByteArray("%PDF-1.4 corrigida"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOME_ARQUIVO FROM NOVRA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = 71")).toString(),
              QStringLiteral("nf-corrigida.pdf"));

    // The first answer is no and the row stays. The second deletion goes through the menu item, so
    // both ways to delete are covered.
    dialogs->expect(IDNO);
    detalhe->B_ExcluiAnexosClick(detalhe->B_ExcluiAnexos);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(linhas(), 1);
    dialogs->expect(IDYES);
    detalhe->ExcluiAnexo->OnClick(detalhe->ExcluiAnexo);
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(anexos()->RecordCount(), 0);
}

// Which titles' attachments the list shows beside the invoice's own, by how the titles reach it.
TEST_F(NotaEntradaAnexos, TheTitlesAttachmentsAreListedReadOnlyByHowTheTitlesReachTheInvoice)
{
    // A second invoice for titles and settlements that do not belong to 930. It is inserted once,
    // as the clean-up between the cases does not touch invoices.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                        "SERIE, ESPECIE, ORIGEM, SITUACAO) VALUES (931, 1, 10, 1, 9310, '1', 'NFE', 'M', 'A')"));
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        QStringList titulos;  // the "Título - " rows expected beside the note's own
    };
    const Caso casos[] = {
        {"three titles of the invoice, two with an attachment",
         [&] {
             titulo(1, 930, "NF9300/1");
             titulo(2, 930, "NF9300/2");
             // Title 3 has no attachment and so must give no row: the list shows attachments, not
             // titles.
             titulo(3, 930, "NF9300/3");
             anexoTitulo(11, 1, "boleto 1");
             anexoTitulo(12, 2, "boleto 2");
         },
         {"Título - NF9300/1|boleto 1", "Título - NF9300/2|boleto 2"}},
        {"due-date rows: only the titles they link, wherever the title points",
         [&] {
             titulo(1, 930, "NF9300/1");
             titulo(2, 930, "NF9300/2");
             titulo(4, 931, "NF9310/1");
             anexoTitulo(11, 1, "boleto 1");
             anexoTitulo(12, 2, "boleto 2");
             anexoTitulo(14, 4, "boleto 4");
             // The due-date rows link titles 1 and 4. Title 2 drops out although it points to
             // invoice 930, and title 4 comes in although it points to 931: once such rows exist,
             // they decide.
             host(QStringLiteral("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (930, 1, 100)"));
             host(QStringLiteral("INSERT INTO NOVRA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (930, 4, 50)"));
         },
         {"Título - NF9300/1|boleto 1", "Título - NF9310/1|boleto 4"}},
        {"a cattle settlement including the invoice: its titles once, the other settlement's not",
         [&] {
             titulo(1, 930, "NF9300/1");
             titulo(5, QVariant(), "ACERTO80/1");
             titulo(6, QVariant(), "ACERTO81/1");
             anexoTitulo(11, 1, "boleto 1");
             anexoTitulo(15, 5, "acerto");
             anexoTitulo(16, 6, "outro acerto");
             host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO (ID_ACERTO, CODIGO_EMPRESA, SITUACAO) VALUES (80, 1, 'F')"));
             host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO (ID_ACERTO, CODIGO_EMPRESA, SITUACAO) VALUES (81, 1, 'F')"));
             // Settlement 80 includes invoice 930 and is paid by titles 1 and 5; settlement 81
             // includes 931 and is paid by title 6. So "acerto" is listed and "outro acerto" is
             // not.
             host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 80, 'E', 930)"));
             host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO, SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 81, 'E', 931)"));
             // The invoice's own title 1 pays the settlement too: it is listed through it only.
             host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 80, 1)"));
             host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (2, 80, 5)"));
             host(QStringLiteral("INSERT INTO NOVRA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (3, 81, 6)"));
         },
         {"Título - ACERTO80/1|acerto", "Título - NF9300/1|boleto 1"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from empty tables. Rows that refer to others go first: attachments, due
        // dates and payment links before the titles, and the settlements' links before the
        // settlements. A table added here has to keep that order.
        for (const char *t : {"NOVRA_MAT.NOTA_ENTRADA_ANEXOS", "NOVRA_FIN.TITULO_PAGAR_ANEXOS", "NOVRA_MAT.VENCIMENTOS_NOTA", "NOVRA_PEC.ACERTO_FORMA_PAGAMENTO",
                              "NOVRA_PEC.ACERTO_NOTA_FISCAL", "NOVRA_PEC.ACERTO", "NOVRA_FIN.TITULO_PAGAR"})
            host(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        anexoNota(71, "nota fiscal", "nf.pdf", "%PDF-1.4");
        c.prepara();
        abre();
        QStringList esperado = c.titulos;
        esperado << QStringLiteral("Nota Entrada|nota fiscal");
        // Sorted as lista() sorts its result, so that the two can be compared directly.
        esperado.sort();
        EXPECT_EQ(lista(), esperado);
        // The titles' rows carry no key of the note's table and cannot be changed here.
        TQuery *q = anexos();
        // Starts again from the first row because lista() left the cursor at the end. Every move
        // must set the buttons for the row it reaches.
        for (q->First(); !q->Eof(); q->Next()) {
            const bool daNota = q->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("N");
            EXPECT_EQ(botoes(), daNota);
            EXPECT_EQ(detalhe->ModificaAnexo->isEnabled(), daNota);
            EXPECT_EQ(q->FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->IsNull(), !daNota);
            EXPECT_EQ(q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull(), !daNota);
            if (!daNota) {
                // The button's handlers and the double click are called directly, so they must
                // refuse a title's row themselves and not rely on a disabled button.
                detalhe->B_ModificaAnexosClick(detalhe->B_ModificaAnexos);
                detalhe->B_ExcluiAnexosClick(detalhe->B_ExcluiAnexos);
                detalhe->view_Anexos->OnDblClick(detalhe->view_Anexos);
            }
        }
        // No editor was scripted in this test, and none may have opened for a title's row.
        EXPECT_TRUE(modal->shown.isEmpty());
        // abre() leaves the invoice in edit; this ends it before the next case opens it again.
        nota()->Cancel();
    }
}

TEST_F(NotaEntradaAnexos, AClosedCancelledOrDeniedInvoiceKeepsItsButtonsAsTheyWere)
{
    titulo(1, 930, "NF9300/1");
    anexoTitulo(11, 1, "boleto 1");
    anexoNota(71, "nota fiscal", "nf.pdf", "%PDF-1.4");
    for (const char *situacao : {"F", "C", "R"}) {
        SCOPED_TRACE(situacao);
        abre(situacao);
        // The screen state locks the buttons; no row enables them again.
        ASSERT_TRUE(vaiPara("Nota Entrada"));
        EXPECT_FALSE(detalhe->B_ModificaAnexos->isEnabled());
        EXPECT_FALSE(detalhe->B_ExcluiAnexos->isEnabled());
        EXPECT_FALSE(detalhe->B_AdicionaAnexos->isEnabled());
        // Locked buttons do nothing, through their menu either.
        detalhe->AdicionaAnexo->OnClick(detalhe->AdicionaAnexo);
        detalhe->ModificaAnexo->OnClick(detalhe->ModificaAnexo);
        EXPECT_TRUE(modal->shown.isEmpty());
        // Buttons enabled by someone else stay so on a title's row.
        detalhe->B_ModificaAnexos->setEnabled(true);
        detalhe->B_ExcluiAnexos->setEnabled(true);
        // The same move turns the buttons off on an open invoice, as the end of this test shows.
        // Here they stay on, because in these situations the row does not decide them.
        ASSERT_TRUE(vaiPara("Título - NF9300/1"));
        EXPECT_TRUE(botoes());
        // The list still opens its files.
        EXPECT_TRUE(detalhe->cxGridAnexos->isEnabled());
        nota()->Cancel();
    }
    // An open invoice follows the row.
    abre("A");
    ASSERT_TRUE(vaiPara("Título - NF9300/1"));
    EXPECT_FALSE(botoes());
    ASSERT_TRUE(vaiPara("Nota Entrada"));
    EXPECT_TRUE(botoes());
    EXPECT_TRUE(detalhe->B_AdicionaAnexos->isEnabled());
}

TEST_F(NotaEntradaAnexos, AFileNameOpensACopyOfTheStoredFileAndProgramsAreRefused)
{
    QStringList abertos;
    // Replaces the function that opens files with one that only records the call, so no viewer
    // starts. The previous one is kept to be put back at the end.
    const TExecutorArquivo anterior = DefineExecutorArquivo([&](const QString &verbo, const QString &a) {
        QFile f(a);
        f.open(QIODevice::ReadOnly);
        // The content is read at the moment of the call. Both openings use the same path, so
        // reading later would show only the second content twice.
        abertos << verbo + QLatin1Char(':') + a + QLatin1Char('=') + QString::fromLatin1(f.readAll());
        return true;
    });
    titulo(1, 930, "NF9300/1");
    anexoTitulo(11, 1, "boleto 1", "%PDF-1.4 do titulo");
    // The stored name carries a folder. Only its last part names the copy: pasta\nf9300.pdf is
    // opened as nf9300.pdf in the temporary folder.
    anexoNota(71, "nota fiscal", "pasta\\nf9300.pdf", "%PDF-1.4 primeira");
    // The length is given because the content has a zero byte; without it the array would end
    // after three bytes instead of five.
    anexoNota(72, "instalador", "instala.exe", QByteArray("MZ\x90\x00\x03", 5));
    anexoNota(73, "script", "roda.sh", "#!/bin/sh\necho oi\n");
    abre();
    const QString copia = DiretorioTemporario() + QStringLiteral("nf9300.pdf");
    // Located by key because the three attachments of the invoice share the same ORIGEM.
    ASSERT_TRUE(anexos()->Locate(QStringLiteral("ID_ANEXO"), 71));
    detalhe->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(detalhe->view_Anexos);
    // Opened again after the stored file changed: the copy is replaced.
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :A WHERE ID_NOTA_ENTRADA_ANEXOS = 71"), {{"A", QByteArray("%PDF-1.4 segunda")}});
    // The list is not reopened in between, so the new content shows that the click reads the
    // stored file again and does not reuse the copy.
    detalhe->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(detalhe->view_Anexos);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("open:") + copia + QStringLiteral("=%PDF-1.4 primeira"),
                                    QStringLiteral("open:") + copia + QStringLiteral("=%PDF-1.4 segunda")}));
    EXPECT_FALSE(QFileInfo(copia).isExecutable());
    // A title's row opens the title's file.
    ASSERT_TRUE(vaiPara("Título - NF9300/1"));
    detalhe->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(detalhe->view_Anexos);
    // Asserted because the next line reads the third entry.
    ASSERT_EQ(abertos.size(), 3);
    EXPECT_EQ(abertos[2], QStringLiteral("open:") + DiretorioTemporario() + QStringLiteral("boleto.pdf=%PDF-1.4 do titulo"));
    // A program or a script is refused with a box and never written nor opened.
    for (int id : {72, 73}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(anexos()->Locate(QStringLiteral("ID_ANEXO"), id));
        const QString nome = anexos()->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
        detalhe->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(detalhe->view_Anexos);
        EXPECT_TRUE(dialogs->lastText().contains(nome)) << dialogs->lastText().toStdString();
        // Checked on disk as well: a refusal given only after writing the copy would leave the
        // program in the temporary folder.
        EXPECT_FALSE(QFile::exists(DiretorioTemporario() + nome));
    }
    EXPECT_EQ(abertos.size(), 3);
    // The recorder refers to abertos, which is local to this test, so it has to be replaced before
    // the test ends.
    DefineExecutorArquivo(anterior);
    // The copies lie outside the test's own folder, so they are removed by hand.
    QFile::remove(copia);
    QFile::remove(DiretorioTemporario() + QStringLiteral("boleto.pdf"));
}

}  // namespace
