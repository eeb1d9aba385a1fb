// The workspace's small controls: the access key of the NF-e tab copied through its menu, which a
// click on the key pops up at the mouse, and the load-list grid exported to a spreadsheet.
#include "EdocFixture.h"
#include "XlsxReader.h"

#include "vcl/Clipbrd.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

// abaNFe opens the workspace on the NF-e tab with a single note, found by its id.
class ControlesWorkspace : public EdocFixture {
protected:
    TF_eDoc *abaNFe(int id_nota)
    {
        TF_eDoc *f = workspace();
        f->PageControl1->SetActivePage(f->TabSheetNFe);
        // The query is closed before the parameter changes, so that Open runs it again with the
        // new id. An id without a note gives an empty list, not an error.
        f->Q_NFe->Close();
        f->Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(id_nota);
        f->Q_NFe->Open();
        return f;
    }
};

TEST_F(ControlesWorkspace, AccessKeyMenuPopsUpAtTheMouseAndCopiesTheCurrentKey)
{
    nota(1, 604, "A");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '17261211222333000181550010000006041000006046'");
    TF_eDoc *f = abaNFe(1);
    ASSERT_EQ(f->DBText4->text(), QStringLiteral("17261211222333000181550010000006041000006046"));
    // The mouse is put at a known point, apart from the position carried by the events, so the
    // check on pos shows that the menu follows the cursor.
    QCursor::setPos(220, 160);
    const QPointF local(5, 5);
    // A click is a press and a release; in the release no button is held any more, hence NoButton.
    QMouseEvent aperta(QEvent::MouseButtonPress, local, f->DBText4->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent solta(QEvent::MouseButtonRelease, local, f->DBText4->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->DBText4, &aperta);
    QApplication::sendEvent(f->DBText4, &solta);
    EXPECT_TRUE(f->ppChaveAcesso->isVisible());
    EXPECT_EQ(f->ppChaveAcesso->pos(), QPoint(220, 160));
    f->CopiarChaveAcesso1->trigger();
    // Closed here so that the second visibility check sees a menu opened by its own click.
    f->ppChaveAcesso->close();
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("17261211222333000181550010000006041000006046"));

    // An empty list pops the menu up too and copies an empty text.
    abaNFe(99);
    // f is still the form in use, so this relies on workspace() giving back the same one.
    ASSERT_TRUE(f->Q_NFe->IsEmpty());
    f->DBText4Click(f->DBText4);
    EXPECT_TRUE(f->ppChaveAcesso->isVisible());
    f->CopiarChaveAcesso1->trigger();
    f->ppChaveAcesso->close();
    // The clipboard still held the key, so an empty text shows that it was overwritten.
    EXPECT_EQ(Clipboard()->AsText(), QString());
}

TEST_F(ControlesWorkspace, LoadListGridExportsOnlyWithRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TF_eDoc *f = abaRomaneio();
    ASSERT_TRUE(f->Q_Romaneio->IsEmpty());
    f->btnExportaRomaneioExcelClick(f->btnExportaRomaneioExcel);
    // Without rows not even the file dialog appears.
    EXPECT_TRUE(dialogs->shown.empty());

    nota(1, 604, "A");
    nota(2, 605, "D");
    entregaRomaneio();
    // Reopened to fetch the notes inserted since it was first opened.
    f->Q_Romaneio->Close();
    f->Q_Romaneio->Open();
    const QString arquivo = dir.filePath("romaneio.xlsx");
    // Queued before the click, which asks for the file name.
    dialogs->expect(IDOK, arquivo);
    f->btnExportaRomaneioExcelClick(f->btnExportaRomaneioExcel);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Exportação do grid concluída."));
    const auto linhas = readXlsxCells(arquivo);
    // The heading row and one row for each of the two notes.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("Romaneio")) && linhas[0].contains(QStringLiteral("Documento"))) << linhas[0].join('|').toStdString();
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("604"))) << linhas[1].join('|').toStdString();
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("605"))) << linhas[2].join('|').toStdString();
}

}  // namespace
