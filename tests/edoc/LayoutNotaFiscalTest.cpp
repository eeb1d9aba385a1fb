// The invoice layouts screen: a layout made, renamed, designed and deleted through the list and its
// editor (ids from the layouts' sequence, the description typed in upper case), the designer's
// save question (Cancel stays, Yes stores the template the workspace prints with, no change asks
// nothing), an empty description refused before the designer; and the printer's paper forms.
#include "EdocFixture.h"
#include "edoc/U_LayoutNotaFiscal.h"
#include "print/PaperForms.h"
#include "print/Report.h"
#include "print/ReportTemplate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

class LayoutNotaFiscal : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        prn::clearPaperForms();
    }
    void TearDown() override
    {
        delete F_LayoutNotaFiscal;
        prn::clearPaperForms();
        EdocFixture::TearDown();
    }
    TF_LayoutNotaFiscal *lista()
    {
        F_LayoutNotaFiscal = CreateForm<TF_LayoutNotaFiscal>(nullptr);
        F_LayoutNotaFiscal->FormShow();
        return F_LayoutNotaFiscal;
    }
    static void digita(TDBEdit *e, const QString &texto)
    {
        e->clear();
        for (const QChar c : texto) {
            const int codigo = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : int(c.unicode());
            QKeyEvent tecla(QEvent::KeyPress, codigo, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &tecla);
        }
        e->DoExit(e);
    }
    // A layout with one label, as the designer's text.
    static QByteArray layoutTexto(const QString &rotulo)
    {
        TCustomReport r;
        r.Band(TBandType::rbDetail)->Height = 10;
        new TReportLabel(r.Band(TBandType::rbDetail), rotulo);
        return rpt::saveTemplate(&r, {});
    }
};

TEST_F(LayoutNotaFiscal, ALayoutIsMadeRenamedDesignedAndDeletedOnTheScreen)
{
    const int primeiro = hostScalar("SELECT NOVRA_FIS.SQ_LAYOUT_NOTA_FISCAL.NEXTVAL FROM DUAL").toInt() + 1;
    TF_LayoutNotaFiscal *f = lista();
    EXPECT_TRUE(f->MainTable->IsEmpty());
    EXPECT_FALSE(f->B_Altera->isEnabled());
    EXPECT_TRUE(f->B_Print->isHidden());
    EXPECT_TRUE(f->B_Localiza->isHidden());
    ASSERT_EQ(f->cxGridTV->Columns.size(), 2u);
    EXPECT_EQ(f->cxGridTV->Columns[0].Caption, "Código");
    EXPECT_EQ(f->cxGridTV->Columns[1].Caption, "Descrição");
    EXPECT_TRUE(f->cxGridTV->ReadOnly);

    // New: the id from the sequence, the description typed in upper case.
    modal->expect([&](TForm *form) {
        auto *e = qobject_cast<TF_LayoutNotaFiscalDetalhe *>(form);
        EXPECT_NE(e, nullptr);
        EXPECT_EQ(e->Caption(), "Detalhes Layout Nota Fiscal");
        EXPECT_EQ(e->MainTable->FieldByName("ID_LAYOUT_NOTA_FISCAL")->AsInteger(), primeiro);
        EXPECT_EQ(e->DBText1->text(), QString::number(primeiro));
        digita(e->DBEditDescricao, "nota talao");
        e->B_GravaClick(e->B_Grava);
        return mrOk;
    });
    f->B_NovoClick(f->B_Novo);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostList("SELECT ID_LAYOUT_NOTA_FISCAL || ' ' || DESCRICAO || ' ' || NVL2(LAYOUT, 'L', '-') FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL"),
              QString::number(primeiro) + " NOTA TALAO -");
    ASSERT_EQ(f->MainTable->RecordCount(), 1);
    EXPECT_TRUE(f->B_Altera->isEnabled());

    // Change by the grid's double click: renamed, then designed. The designer asks at closing;
    // Cancel keeps it open, Yes stores the template into the row.
    const QByteArray desenho = layoutTexto("TALAO");
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LayoutNotaFiscalDetalhe *>(form);
        digita(e->DBEditDescricao, "nota balcao");
        e->B_AbrirArquivoClick(e->B_AbrirArquivo);
        e->B_GravaClick(e->B_Grava);
        return mrOk;
    });
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_GeradorRelatorios *>(form);
        EXPECT_NE(d, nullptr);
        EXPECT_EQ(d->Caption(), "Gerador de Relatórios");
        EXPECT_EQ(hostScalar("SELECT DESCRICAO FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL").toString(), "NOTA BALCAO") << "the row is saved first";
        d->Texto->setPlainText(QString::fromUtf8(desenho));
        dialogs->expect(IDCANCEL);
        d->Close();
        EXPECT_EQ(dialogs->lastText(), "Deseja salvar as alterações?");
        EXPECT_TRUE(d->isVisible()) << "Cancel keeps the designer";
        return mrNone;
    });
    modal->expect([&](TForm *form) {
        dialogs->expect(IDYES);
        form->Close();
        return mrNone;
    });
    f->cxGridTV->OnDblClick(f->cxGridTV);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostScalar("SELECT DESCRICAO FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL").toString(), "NOTA BALCAO");
    EXPECT_EQ(hostScalar("SELECT LAYOUT FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL").toByteArray(), desenho);
    // The stored template builds the report again.
    TCustomReport lido;
    rpt::loadTemplate(&lido, hostScalar("SELECT LAYOUT FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL").toByteArray(), {});

    // Opened again without changes: the designer shows the stored layout and closes asking nothing;
    // a changed one closed with No keeps the stored template.
    const size_t caixas = dialogs->shown.size();
    modal->expect([&](TForm *form) {
        static_cast<TF_LayoutNotaFiscalDetalhe *>(form)->B_AbrirArquivoClick(nullptr);
        return mrCancel;
    });
    modal->expect([&](TForm *form) {
        auto *d = static_cast<TF_GeradorRelatorios *>(form);
        EXPECT_EQ(d->Texto->toPlainText().toUtf8(), desenho);
        d->Close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(dialogs->shown.size(), caixas) << "no change, no question";
        return mrNone;
    });
    f->B_AlteraClick(f->B_Altera);
    modal->expect([&](TForm *form) {
        static_cast<TF_LayoutNotaFiscalDetalhe *>(form)->B_AbrirArquivoClick(nullptr);
        return mrCancel;
    });
    modal->expect([&](TForm *form) {
        auto *d = static_cast<TF_GeradorRelatorios *>(form);
        d->Texto->setPlainText(QString::fromUtf8(layoutTexto("OUTRO")));
        dialogs->expect(IDNO);
        d->Close();
        return mrNone;
    });
    f->B_AlteraClick(f->B_Altera);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostScalar("SELECT LAYOUT FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL").toByteArray(), desenho);

    // Delete asks first.
    dialogs->expect(IDNO);
    f->B_ExcluiClick(f->B_Exclui);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL").toInt(), 1);
    dialogs->expect(IDYES);
    f->B_ExcluiClick(f->B_Exclui);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL").toInt(), 0);
    EXPECT_FALSE(f->B_Altera->isEnabled());
}

TEST_F(LayoutNotaFiscal, AnEmptyDescriptionOpensNoDesigner)
{
    TF_LayoutNotaFiscal *f = lista();
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_LayoutNotaFiscalDetalhe *>(form);
        e->B_AbrirArquivoClick(e->B_AbrirArquivo);
        EXPECT_EQ(dialogs->lastText(), "É necessário preencher o campo Descrição! Por favor, verifique!");
        return mrCancel;
    });
    f->B_NovoClick(f->B_Novo);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(modal->shown, QStringList{"TF_LayoutNotaFiscalDetalhe"});
    // The row is saved before the check, as the designer's row must be stored; it stays without a layout.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO IS NULL AND LAYOUT IS NULL").toInt(), 1);
}

TEST_F(LayoutNotaFiscal, ThePrintersPaperForms)
{
    TF_LayoutNotaFiscal *f = lista();
    f->CB_Impressora->setCurrentText("Epson LX-300");
    const int antes = prn::printerForms("Epson LX-300").size();
    ASSERT_GT(antes, 0) << "the printer's own sizes, or the standard ones";
    EXPECT_EQ(f->CB_Formulario->Items().size(), antes);

    // A form the printer lacks: the paper size is the number of its forms plus one; the same name
    // again replaces it, the paper size the number the printer had before the call.
    f->SetCustomForm("Custom", 18, 18);
    EXPECT_EQ(prn::selectedPaperSize("Epson LX-300"), antes + 1);
    EXPECT_EQ(prn::printerForms("Epson LX-300").size(), antes + 1);
    f->SetCustomForm("Custom", 21, 30);
    EXPECT_EQ(prn::selectedPaperSize("Epson LX-300"), antes + 1);
    ASSERT_EQ(prn::printerForms("Epson LX-300").size(), antes + 1);
    EXPECT_EQ(prn::printerForms("Epson LX-300").last().size, QSizeF(210, 300));

    // The screen makes one of the printer's forms its default, by name.
    f->CB_ImpressoraChange(f->CB_Impressora);
    ASSERT_EQ(f->CB_Formulario->Items().size(), antes + 1);
    f->CB_Formulario->SetItemIndex(0);
    const QString primeiro = f->CB_Formulario->Text();
    f->B_DefineFormularioClick(f->B_DefineFormulario);
    EXPECT_EQ(prn::selectedPaperForm("Epson LX-300").name, primeiro);
    EXPECT_EQ(prn::selectedPaperSize("Epson LX-300"), 0);
    f->CB_Formulario->setCurrentIndex(f->CB_Formulario->findText("Custom"));
    f->B_DefineFormularioClick(f->B_DefineFormulario);
    EXPECT_EQ(prn::selectedPaperForm("Epson LX-300").size, QSizeF(210, 300));
    EXPECT_TRUE(dialogs->shown.empty());

    // A form the printer does not have is refused by the printer.
    f->PrinterName = "Epson LX-300";
    try {
        f->SetFormToPrinter("Bobina 80mm");
        ADD_FAILURE() << "no such form";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Falha no WinSpool.SetPrinter().");
    }
    EXPECT_EQ(prn::selectedPaperForm("Epson LX-300").name, "Custom");
}

}  // namespace
