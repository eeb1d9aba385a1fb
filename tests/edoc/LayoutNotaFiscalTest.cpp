// The invoice layouts screen: a layout made, renamed, designed and deleted through the list and its
// editor (ids from the layouts' sequence, the description typed in upper case), the designer's
// save question (Cancel stays, Yes stores the template the workspace prints with, no change asks
// nothing), an empty description refused before the designer; the VAT-withholding receipt the
// layouts are offered; and the printer's paper forms.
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

// A supplier's VAT-withholding receipt over two of its invoices, as a layout reads it through the
// editor's query: the receipt's own values, its creation day, its titles' numbers, the withheld
// total in Spanish words, the supplier, the company's parameters and the currency's sign. A second
// receipt, of another company and supplier, keeps its own.
TEST_F(LayoutNotaFiscal, TheWithholdingReceiptOfferedToTheLayouts)
{
    // Invoices with the VAT included: 10 % on the first (a eleventh of it), 5 % on the second (a
    // twenty-first); the company withholds 70 % of the 10 % VAT and 30 % of the 5 % VAT.
    const double iva10 = 2002.10, iva5 = 501.30;
    const double fatura1 = 11 * iva10, fatura2 = 21 * iva5;
    const double aliquota5 = 30, aliquota10 = 70;
    const double retencao10 = iva10 * aliquota10 / 100, retencao5 = iva5 * aliquota5 / 100;
    const double total = fatura1 + fatura2, iva = iva10 + iva5, retencao = retencao5 + retencao10;
    ASSERT_NEAR(retencao, 1551.86, 0.001);
    // 1551.86 by the routine's rule: MIL, QUINIENTOS, CINCUENTA Y UNO with UNO shortened before the
    // currency, the plural currency word, the cents over 100.
    const QString extenso = QStringLiteral("MIL QUINIENTOS CINCUENTA Y UN DOLARES CON 86/100");

    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (412, 'Ganadera Chaco SA', '80012345-6')",
             "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (413, 'Estancia Norte SRL', '80099887-1')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MOEDA_SINGULAR_ESPANHOL, MOEDA_PLURAL_ESPANHOL) "
             "VALUES (6, 'DOLAR', 'U$', 'DOLAR', 'DOLARES')",
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (8, 'GUARANI', 'G$')",
             "INSERT INTO NOVRA_FIS.PARAMETRO_RETENCAO_IVA (CODIGO_EMPRESA, ID_LAYOUT_COMPROVANTE_RETENCAO, RETENCAO_ALIQUOTA_5, RETENCAO_ALIQUOTA_10) "
             "VALUES (2, 1077, 100, 100)",
             "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR, "
             "ID_RELACIONAMENTO_RETENCAO_IVA) VALUES (9103, 2, 413, 'FAT-990', 400, 7302)",
             "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR) "
             "VALUES (9104, 1, 412, 'FAT-883', 900)",
             "INSERT INTO NOVRA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_INDICE, "
             "NUMERO_COMPROVANTE_RETENCAO, DATA_CRIACAO, VALOR_TOTAL_RETENCAO) VALUES (7302, 2, 413, 8, '002-001-0000009', "
             "TO_DATE('03/12/2026 08:00', 'DD/MM/YYYY HH24:MI'), 40)",
         })
        host(QString::fromUtf8(sql));
    host(QStringLiteral("INSERT INTO NOVRA_FIS.PARAMETRO_RETENCAO_IVA (CODIGO_EMPRESA, ID_LAYOUT_COMPROVANTE_RETENCAO, RETENCAO_ALIQUOTA_5, "
                        "RETENCAO_ALIQUOTA_10) VALUES (1, 1043, :a5, :a10)"),
         {{"a5", aliquota5}, {"a10", aliquota10}});
    for (const auto &[sequencial, numero, valor] : {std::tuple{9101, "FAT-881", fatura1}, std::tuple{9102, "FAT-882", fatura2}})
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR, "
                            "ID_RELACIONAMENTO_RETENCAO_IVA) VALUES (:s, 1, 412, :n, :v, 7301)"),
             {{"s", sequencial}, {"n", QString::fromLatin1(numero)}, {"v", valor}});
    host(QStringLiteral("INSERT INTO NOVRA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                        "CODIGO_INDICE, NUMERO_COMPROVANTE_RETENCAO, DATA_PAGAMENTO_FATURA, DATA_CRIACAO, VALOR_TRANSACAO, IVA_INCLUIDO, "
                        "VALOR_TOTAL_TRANSACAO, VALOR_RETENCAO5, VALOR_RETENCAO10, VALOR_TOTAL_RETENCAO) VALUES (7301, 1, 412, 6, "
                        "'001-001-0000123', TO_DATE('15/11/2026', 'DD/MM/YYYY'), TO_DATE('16/11/2026 14:35:10', 'DD/MM/YYYY HH24:MI:SS'), "
                        ":transacao, :iva, :total, :r5, :r10, :retencao)"),
         {{"transacao", total - iva}, {"iva", iva}, {"total", total}, {"r5", retencao5}, {"r10", retencao10}, {"retencao", retencao}});

    lista();
    TF_LayoutNotaFiscalDetalhe *e = F_LayoutNotaFiscalDetalhe;
    ASSERT_NE(e, nullptr);
    TQuery *q = e->Q_Imprime_Comprovante_Retencao;
    EXPECT_EQ(e->DS_Imprime_Comprovante_Retencao->DataSet(), q);
    auto le = [q](int relacionamento) {
        q->Close();
        q->ParamByName("ID_RELACIONAMENTO_RETENCAO_IVA")->SetValue(relacionamento);
        q->Open();
    };
    le(7301);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("ID_RELACIONAMENTO_RETENCAO_IVA")->AsInteger(), 7301);
    EXPECT_EQ(q->FieldByName("NUMERO_COMPROVANTE_RETENCAO")->AsString(), "001-001-0000123");
    EXPECT_EQ(q->FieldByName("DATA_PAGAMENTO_FATURA")->AsDateTime(), QDateTime(QDate(2026, 11, 15), QTime(0, 0)));
    EXPECT_EQ(q->FieldByName("DATA_COMPROVANTE")->AsDateTime(), QDateTime(QDate(2026, 11, 16), QTime(0, 0))) << "the day, without the time";
    EXPECT_NEAR(q->FieldByName("VALOR_TRANSACAO")->AsFloat(), total - iva, 0.001);
    EXPECT_NEAR(q->FieldByName("IVA_INCLUIDO")->AsFloat(), iva, 0.001);
    EXPECT_NEAR(q->FieldByName("VALOR_TOTAL_TRANSACAO")->AsFloat(), total, 0.001);
    EXPECT_NEAR(q->FieldByName("VALOR_RETENCAO5")->AsFloat(), retencao5, 0.001);
    EXPECT_NEAR(q->FieldByName("VALOR_RETENCAO10")->AsFloat(), retencao10, 0.001);
    EXPECT_NEAR(q->FieldByName("VALOR_TOTAL_RETENCAO")->AsFloat(), retencao, 0.001);
    EXPECT_EQ(q->FieldByName("NUMERO_TITULOS")->AsString(), "FAT-881, FAT-882") << "its two titles, not the supplier's third";
    EXPECT_EQ(q->FieldByName("VALOR_TOTAL_EXTENSO")->AsString(), extenso);
    EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL")->AsString(), "Ganadera Chaco SA");
    EXPECT_EQ(q->FieldByName("CGC")->AsString(), "80012345-6");
    EXPECT_EQ(q->FieldByName("ID_LAYOUT_COMPROVANTE_RETENCAO")->AsInteger(), 1043);
    EXPECT_NEAR(q->FieldByName("RETENCAO_ALIQUOTA_5")->AsFloat(), aliquota5, 0.001);
    EXPECT_NEAR(q->FieldByName("RETENCAO_ALIQUOTA_10")->AsFloat(), aliquota10, 0.001);
    EXPECT_EQ(q->FieldByName("CIFRA")->AsString(), "U$");

    // The other receipt: its one title, its company's parameters; an index without currency words
    // gives the amount alone (CUARENTA, no cents).
    le(7302);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NUMERO_TITULOS")->AsString(), "FAT-990");
    EXPECT_EQ(q->FieldByName("VALOR_TOTAL_EXTENSO")->AsString(), "CUARENTA CON 00/100");
    EXPECT_EQ(q->FieldByName("DATA_COMPROVANTE")->AsDateTime(), QDateTime(QDate(2026, 12, 3), QTime(0, 0)));
    EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL")->AsString(), "Estancia Norte SRL");
    EXPECT_EQ(q->FieldByName("ID_LAYOUT_COMPROVANTE_RETENCAO")->AsInteger(), 1077);
    EXPECT_NEAR(q->FieldByName("RETENCAO_ALIQUOTA_10")->AsFloat(), 100, 0.001);
    EXPECT_EQ(q->FieldByName("CIFRA")->AsString(), "G$");
    le(7303);
    EXPECT_TRUE(q->IsEmpty());

    // The designer offers it as a report data pipeline beside the note and its items.
    e->DestroiFonteDados();
    e->AtualizaQuerysReport();
    auto *fonte = e->findChild<TDataSource *>("RBpp_Imprime_Comprovante_Retencao", Qt::FindDirectChildrenOnly);
    ASSERT_NE(fonte, nullptr);
    EXPECT_EQ(fonte->DataSet(), q);
    e->DestroiFonteDados();
    EXPECT_EQ(e->findChild<TDataSource *>("RBpp_Imprime_Comprovante_Retencao", Qt::FindDirectChildrenOnly), nullptr);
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
