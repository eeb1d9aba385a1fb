// Printing without NF-e by stored layout: the pre-print checks, the form-number confirmation, one
// document per note with the note's own fields and items on the "Custom" 18 × 18 cm form of the
// preference's printer, the note becoming 'A', and the runs that stop.
#include "../print/PrintTestSupport.h"
#include "EdocFixture.h"
#include "module/Library.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "print/PaperForms.h"
#include "print/Report.h"
#include "print/ReportTemplate.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// A layout as a user would design it: the note's fields in the detail, its items in a sub-report.
QByteArray layoutAmostra()
{
    // The two queries carry no SQL. They stand in for the form's datasets while the layout is
    // built and are stored under the names passed to saveTemplate.
    TQuery nota, itens;
    TCustomReport r;
    r.DataSet = &nota;
    TReportBand *detalhe = r.Band(TBandType::rbDetail);
    detalhe->Height = 60;
    // Running position of the next row: six fields take 0 to 25, the two tax rows 30 and 35, and
    // the sub-report starts at 40 inside the band of 60.
    double topo = 0;
    for (const char *campo : {"NUMERO_DOCUMENTO", "TIPO", "NOME_DEST", "CONDICAO_VENDA", "VALOR_TOTAL_EXTENSO", "RODAPE"}) {
        auto *t = new TReportDBText(detalhe, QString::fromLatin1(campo));
        t->Top = topo;
        t->Width = 160;
        topo += 5;
    }
    for (const char *campo : {"VALOR_IVA_5", "VALOR_IVA_10"}) {
        auto *l = new TReportLabel(detalhe, QString::fromLatin1(campo) + QStringLiteral(":"));
        l->Top = topo;
        l->Width = 30;
        auto *t = new TReportDBText(detalhe, QString::fromLatin1(campo));
        t->Top = topo;
        t->Left = 32;
        // Two decimals are set here, so a tax prints as 25,00; TOTAL_ITEM below has no format and
        // prints as 500,00000.
        t->DisplayFormat = QStringLiteral("0.00");
        topo += 5;
    }
    auto *sub = new TReportSubReport(detalhe);
    sub->Top = topo;
    sub->Width = 160;
    TCustomReport *filho = sub->Report();
    filho->DataSet = &itens;
    TReportBand *linha = filho->Band(TBandType::rbDetail);
    linha->Height = 5;
    new TReportDBText(linha, QStringLiteral("DESC_ITEM"));
    auto *total = new TReportDBText(linha, QStringLiteral("TOTAL_ITEM"));
    total->Left = 120;
    return rpt::saveTemplate(&r, {{QStringLiteral("RBpp_NotaFiscal"), &nota}, {QStringLiteral("RBpp_ItemNota"), &itens}});
}

// Catches every report at the printer hook in place of a real device and keeps what it would have
// printed. A test creates its notes first, ticks them with marcadas(), queues the answer with
// confirmaNumero() and then starts the run, since the dialog opens during it.
class ImpressaoLayout : public EdocFixture {
protected:
    // One entry for each document sent to the printer, in printing order, taken from its first
    // page.
    struct Impresso {
        QString impressora, papel, texto;
        QSizeF tamanho;
    };
    std::vector<Impresso> impressos;
    QTemporaryDir pasta;
    QString pdf;  // the first document, as the printer received it
    // Runs before the document is recorded, so a throw from it leaves no entry in impressos.
    std::function<void()> aoImprimir;

    void SetUp() override
    {
        EdocFixture::SetUp();
        // Paper forms outlive a single report. They are cleared here and again in TearDown, so
        // that no test finds a Custom form left by another.
        prn::clearPaperForms();
        host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
        host("INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MOEDA_SINGULAR_ESPANHOL, MOEDA_PLURAL_ESPANHOL) "
             "VALUES (91, 'GUARANI', 'GUARANI', 'GUARANIES')");
        // The type of the condition decides the printed word: the tests expect CONTADO for type 0
        // and CREDITO for type 1.
        host("INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO) VALUES (1, 'A VISTA', 0)");
        host("INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO) VALUES (2, '30 DIAS', 1)");
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) VALUES (1, 'VENDA', 7)");
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) VALUES (2, 'BONIFICACAO', 0)");
        // Category 1 leads to the layout inserted next; this one and category 2 lead to none and
        // serve the test of the stopped batch.
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) VALUES (3, 'AMOSTRA', 99)");
        host("INSERT INTO NOVRA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (7, 'NOTA PADRAO', :layout)",
             {{"layout", layoutAmostra()}});
        // No WHERE: each order already present gets category 1, condition 1 and number 4001.
        // Orders added later by notaPedido() bring their own values.
        host("UPDATE NOVRA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1, SEQUENCIAL_CONDICAO_PAGAMENTO = 1, CODIGO_INDICE = 91, NUMERO_PEDIDO = 4001");
        host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES (9, 'Faturista', '%1', 1)")
                 .arg(UsuarioBanco().trimmed().toUpper()));
        // The blank at the end of the printer name is deliberate: the tests expect the report to
        // reach the printer as "Epson LX-300", without it.
        host("INSERT INTO NOVRA.USUARIO_PREFERENCIAS (ID_ENTIDADE, ID_USUARIO_PREFERENCIAS, USERNAME, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) "
             "VALUES (1, 1, USER, 0, 'Epson LX-300 ')");
        // The hook is static and captures this fixture, so TearDown has to reset it before the
        // fixture is destroyed.
        TCustomReport::PrinterDevice() = [this](TCustomReport *r, const QString &impressora) {
            if (aoImprimir)
                aoImprimir();
            const prn::Page &p = r->Document().pages.at(0);
            impressos.push_back({impressora, p.sizeName, prn::pageText(p), p.size});
            if (pdf.isEmpty()) {
                pdf = pasta.filePath(QStringLiteral("nota.pdf"));
                prn::writePdf(r->Document(), pdf);
            }
        };
    }

    void TearDown() override
    {
        // Reset before the base class tears down, so that no later report calls into a fixture
        // that is gone.
        TCustomReport::PrinterDevice() = nullptr;
        prn::clearPaperForms();
        EdocFixture::TearDown();
    }

    // A note in entry of order `pedido` (its own order row, in load list 100) with its items.
    void notaPedido(int id, int numero, int pedido, int categoria, int condicao, const QString &situacao = QStringLiteral("D"))
    {
        // The order is inserted only when it is missing; for one that exists, categoria and
        // condicao have no effect. A new order 2 gets number 4000 + 2 = 4002.
        if (!hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toInt())
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_PEDIDO, "
                                "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_INDICE) VALUES (%1, 100, 1, 10, %2, %3, %4, 91)")
                     .arg(pedido)
                     .arg(4000 + pedido)
                     .arg(categoria)
                     .arg(condicao));
        // The note is created first and its outgoing row is then pointed at the wanted order,
        // which is where its category and payment condition come from.
        nota(id, numero, situacao);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = %1 WHERE ID_NOTA_FISCAL = %2").arg(pedido).arg(id));
    }

    // Adds one item, with unit price and tax derived from the total: 500 at 5 % gives a tax of 500
    // x 5 / 100 = 25. The quantity must not be zero, as the total is divided by it.
    void item(int id, int nota, int numero, const QString &descricao, const QString &unidade, double quantidade, double total, double aliquota)
    {
        host(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, "
                            "VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ICMS, VALOR_ICMS, CST_ICMS, NCM) "
                            "VALUES (%1, %2, %3, 'P%1', :descricao, :unidade, %4, %5, %6, %7, %8, '0', '02013000')")
                 .arg(id)
                 .arg(nota)
                 .arg(numero)
                 .arg(quantidade)
                 .arg(total / quantidade)
                 .arg(total)
                 .arg(aliquota)
                 .arg(total * aliquota / 100),
             {{"descricao", descricao}, {"unidade", unidade}});
    }

    QString situacao(int id) { return hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString(); }

    // The load-list tab with every listed note ticked (no 50-row limit).
    TF_eDoc *marcadas()
    {
        entregaRomaneio();
        TF_eDoc *f = abaRomaneio();
        // Each row is ticked through the dataset and not by the select-all button, so a test can
        // go past the limit, as the case with 51 notes does.
        for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next()) {
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("SEL")->SetAsInteger(1);
            f->Q_Romaneio->Post();
        }
        return f;
    }

    // The number dialog: checks the expected number, types `digitado` and confirms (or cancels).
    void confirmaNumero(double esperado, const QString &digitado, bool confirma = true)
    {
        // Captured by value, because the lambda runs during the later click, when this helper has
        // already returned and its arguments are gone.
        modal->expect([=](TForm *form) {
            auto *d = qobject_cast<TF_eDocValidaNumeroNota *>(form);
            EXPECT_NE(d, nullptr);
            if (!d)
                return mrCancel;
            EXPECT_EQ(d->v_numero_nota, esperado);
            // With no text the dialog is left untouched. With text, the confirm button is clicked
            // even when the dialog is to be cancelled, so that its check of the number runs.
            if (!digitado.isEmpty()) {
                d->Edit1->SetText(digitado);
                d->SpeedButton2->click();
            }
            // After a good number, ModalResult holds what the confirm button set; returning
            // mrCancel instead closes the dialog whatever was typed.
            return confirma ? d->ModalResult() : mrCancel;
        });
    }
};

TEST_F(ImpressaoLayout, EachNotePrintsByItsLayoutOnTheCustomFormOfThePreferencesPrinter)
{
    notaPedido(1, 501, 1, 1, 1);
    notaPedido(2, 502, 2, 1, 2);
    item(11, 1, 1, "PICANHA", "KG", 10.5, 500, 5);
    item(12, 1, 2, "COSTELA", "CX", 2, 300, 10);
    item(21, 2, 1, "ALCATRA", "KG", 4, 100, 10);
    TF_eDoc *f = marcadas();
    // One answer is queued for two notes: the number is asked once for the run, and it is that of
    // the first note.
    confirmaNumero(501, "501");
    f->btnImprimeNota->click();

    ASSERT_EQ(impressos.size(), 2u);
    for (const Impresso &i : impressos) {
        EXPECT_EQ(i.impressora, "Epson LX-300");
        EXPECT_EQ(i.papel, "Custom");
        // 180 mm is 180 / 25.4 x 72 = 510.2 points, the 510 looked for below in the page size of
        // the PDF.
        EXPECT_EQ(i.tamanho, QSizeF(180, 180));
    }
    const QString &primeira = impressos[0].texto;
    // The amount in words says one hundred while the items add up to 800, so it does not come from
    // the sum of the items.
    for (const char *t : {"501", "Saída", "Cliente 501", "CONTADO", "CIEN GUARANIES CON 00/100", "EMBARQUE No.: 100 Pedido: 4001 NF: 501", "VALOR_IVA_5: 25,00",
                          "VALOR_IVA_10: 30,00", "PICANHA", "500,00000", "COSTELA", "300,00000"})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(t))) << t << "\n" << primeira.toStdString();
    // KG items: the weight is the item quantity; the units come from the shipped product (none here).
    EXPECT_TRUE(primeira.contains("UNID. PICANHA 10,50 KG.")) << primeira.toStdString();
    const QString &segunda = impressos[1].texto;
    for (const char *t : {"502", "CREDITO", "ALCATRA", "VALOR_IVA_5: 0,00", "VALOR_IVA_10: 10,00"})
        EXPECT_TRUE(segunda.contains(QString::fromUtf8(t))) << t << "\n" << segunda.toStdString();
    // The item dataset has to follow the note: no item of the first may appear in the second.
    EXPECT_FALSE(segunda.contains("PICANHA"));
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "A");
    // What reached the printer, as a file: the 180 mm square page holds the note.
    EXPECT_TRUE(pdfInfo(pdf, "Page size").startsWith("510 x 510")) << pdfInfo(pdf, "Page size").toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("PICANHA"));
    // The handled notes are ticked again.
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEL")->AsInteger(), 1);
    // The layouts are offered every column of the note row besides the computed fields.
    const db::ExecResult nota = host("SELECT * FROM NOVRA_NFE.NOTA_FISCAL WHERE 1 = 0");
    // The select returns no rows and serves only for its column list, so a column added to the
    // table is checked here without a change to the test.
    for (const db::ColumnInfo &c : nota.result.columns)
        EXPECT_NE(f->Q_NotaFiscal->FindField(c.name), nullptr) << c.name.toStdString();
    EXPECT_NE(f->Q_NotaFiscal->FindField("VALOR_IVA_5"), nullptr);
}

TEST_F(ImpressaoLayout, PrePrintChecks)
{
    // Each case gives the number of notes, whether the second is already printed, whether the rows
    // stay ticked, the exact messages expected and whether the run gets as far as the number
    // dialog. 50 and 51 are the two sides of the limit.
    const struct {
        const char *caso;
        int notas;
        bool umaImpressa;
        bool marca;
        QStringList avisos;
        bool pedeNumero;
    } casos[] = {
        {"none", 1, false, false, {QStringLiteral("Atenção! Selecione uma nota para prosseguir! ")}, false},
        {"51", 51, false, true, {QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas")}, false},
        {"50", 50, false, true, {}, true},
        {"one printed", 3, true, true, {QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!")}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        host("DELETE FROM NOVRA.CLAUSULA_IN");
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        // A new form for each case, so that ticks and open queries do not carry over.
        delete F_eDoc;
        F_eDoc = nullptr;
        // The messages are compared as a whole list, so those of the case before must be dropped.
        dialogs->shown.clear();
        // Numbers start at 601, the one the dialog expects in the case of 50 notes.
        for (int i = 1; i <= c.notas; ++i)
            nota(i, 600 + i, c.umaImpressa && i == 2 ? QStringLiteral("A") : QStringLiteral("D"));
        TF_eDoc *f = marcadas();
        if (!c.marca)
            f->b_DesmarcarTodosClick(nullptr);
        if (c.pedeNumero)
            confirmaNumero(601, QString(), false);  // closed without a number: nothing prints
        f->btnImprimeNota->click();
        EXPECT_EQ(textos(), c.avisos);
        EXPECT_TRUE(impressos.empty());
        // The one note that may be 'A' is the one created so; the run itself must not have marked
        // another.
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'").toInt(), c.umaImpressa ? 1 : 0);
    }
}

TEST_F(ImpressaoLayout, AnotherNumberThenCancelPrintsNothing)
{
    notaPedido(1, 501, 1, 1, 1);
    TF_eDoc *f = marcadas();
    // 502 is typed and confirmed while 501 is due, which brings up the message; the dialog is then
    // cancelled.
    confirmaNumero(501, "502", false);
    f->btnImprimeNota->click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("O Número de Documento informado (502) não corresponde com a Sequencia correta de Numeração das "
                                                    "Notas (501). Por favor, verifique!")}));
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(situacao(1), "D");
}

TEST_F(ImpressaoLayout, CategoryWithoutLayoutStopsTheBatchAtItsNote)
{
    // Category 2 names layout 0; category 3 a layout row that does not exist.
    for (int categoria : {2, 3}) {
        SCOPED_TRACE(categoria);
        host("DELETE FROM NOVRA.CLAUSULA_IN");
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        // Needed because notaPedido() keeps an order that exists: order 2 would still have
        // category 2 in the second pass, and category 3 would go untested.
        host("DELETE FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO > 1");
        delete F_eDoc;
        F_eDoc = nullptr;
        dialogs->shown.clear();
        impressos.clear();
        notaPedido(1, 501, 1, 1, 1);
        notaPedido(2, 502, 2, categoria, 1);
        // This note has a valid layout and still has to stay 'D', which shows that the run stops
        // at note 2 and does not skip it.
        notaPedido(3, 503, 3, 1, 1);
        TF_eDoc *f = marcadas();
        confirmaNumero(501, "501");
        f->btnImprimeNota->click();
        const QString descricao = categoria == 2 ? QStringLiteral("BONIFICACAO") : QStringLiteral("AMOSTRA");
        EXPECT_EQ(textos(), QStringList({QStringLiteral("Layout não cadastrado na Categoria ") + descricao + QStringLiteral("! Por favor, verifique!")}));
        EXPECT_EQ(impressos.size(), 1u);
        EXPECT_EQ(situacao(1), "A");
        EXPECT_EQ(situacao(2), "D");
        EXPECT_EQ(situacao(3), "D");
    }
}

TEST_F(ImpressaoLayout, AFailureEndsTheRunAndTheNotesPrintedBeforeStayPrinted)
{
    notaPedido(1, 501, 1, 1, 1);
    notaPedido(2, 502, 2, 1, 1);
    int vez = 0;
    // The first document passes and the second throws, like a device failing in the middle of a
    // run.
    aoImprimir = [&] {
        if (++vez == 2)
            throw Exception(QStringLiteral("Impressora desligada"));
    };
    TF_eDoc *f = marcadas();
    confirmaNumero(501, "501");
    // Called directly, not through the button, so that the exception can be caught here as it
    // leaves the method; Qt does not support throwing through a signal's handler.
    EXPECT_THROW(f->imprimirNotasLayout(f->selecionarNFe()), Exception);
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(2), "D");
    // After the failure the list is still open with both notes.
    EXPECT_EQ(f->Q_Romaneio->RecordCount(), 2);
}

TEST_F(ImpressaoLayout, AnIncomingNotePrintsByItsEntryCategorysLayout)
{
    // Category 5 belongs to incoming notes and names layout 7 itself; no order is involved in
    // finding it.
    host("INSERT INTO NOVRA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) VALUES (5, 'DEVOLUCAO', 7)");
    // Document type 0 is what prints as "Entrada". No order gives this note a currency, so 45.07
    // is expected in words without one.
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, TIPO_DOCUMENTO, "
         "NOME_DEST, DATA_CRIACAO, VALOR_TOTAL) VALUES (3, 'D', 1, 1, 701, '1', 'NFE', 0, 'Fornecedor 701', SYSDATE, 45.07)");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (3, 3, 1, 5)");
    item(31, 3, 1, "CAIXA PLASTICA", "UN", 3, 45.07, 0);
    TF_eDoc *f = workspace();
    for (TTabSheet *t : {f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetRomaneio})
        t->SetTabVisible(false);
    f->PageControl1->SetActivePage(f->TabSheetNFe);
    // The tab is opened by the note's id, since an incoming note is on no load list here.
    f->Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(3);
    f->Q_NFe->Open();
    confirmaNumero(701, "701");
    f->btnImprimeNota->click();
    ASSERT_EQ(impressos.size(), 1u) << textos().join('|').toStdString();
    const QString &t = impressos[0].texto;
    for (const char *x : {"701", "Entrada", "Fornecedor 701", "CUARENTA Y CINCO CON 07/100", "CAIXA PLASTICA", "VALOR_IVA_5: 0,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x << "\n" << t.toStdString();
    EXPECT_EQ(situacao(3), "A");
}

// The demo's layout on the demo's load list 7003, its company printing its own invoices.
class ImpressaoLayoutDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
    }
    void TearDown() override
    {
        TCustomReport::PrinterDevice() = nullptr;
        prn::clearPaperForms();
        // The form and its open queries go before LibExit closes the library.
        delete F_eDoc;
        F_eDoc = nullptr;
        LibExit();
    }
    void host(const QString &sql) { database.host().connection().execute(sql, {}); }

    // Declared first and so destroyed last, after the dialog and modal helpers; TearDown has
    // already run by then.
    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
};

TEST_F(ImpressaoLayoutDemo, TheDemoLayoutPrintsTheLoadListsNotes)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    // Both notes are put back in entry, as a selection with a note in another state is refused.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (9004, 9005)");
    // The load list is handed over through this row, so it has to exist before Q_Romaneio is
    // opened.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 7003)");
    QStringList paginas;
    TCustomReport::PrinterDevice() = [&](TCustomReport *r, const QString &) {
        EXPECT_EQ(r->Document().pages.at(0).sizeName, "Custom");
        paginas << prn::pageText(r->Document().pages.at(0));
    };
    F_eDoc = CreateForm<TF_eDoc>();
    TF_eDoc *f = F_eDoc;
    for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe})
        t->SetTabVisible(false);
    f->PageControl1->SetActivePage(f->TabSheetRomaneio);
    f->Q_Romaneio->Open();
    f->b_SelecionarTodosClick(nullptr);
    modal->expect([](TForm *form) {
        auto *d = qobject_cast<TF_eDocValidaNumeroNota *>(form);
        EXPECT_NE(d, nullptr);
        if (!d)
            return mrCancel;
        // Types back the number the dialog expects, as plain digits: 21541 becomes "21541", with
        // no decimals or exponent.
        d->Edit1->SetText(QString::number(d->v_numero_nota, 'f', 0));
        d->SpeedButton2->click();
        return d->ModalResult();
    });
    f->btnImprimeNota->click();
    // One page for each note, in the order of their numbers.
    ASSERT_EQ(paginas.size(), 2) << dialogs->lastText().toStdString();
    EXPECT_TRUE(paginas[0].contains("21541")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains("EMBARQUE No.: 7003")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains("21542")) << paginas[1].toStdString();
    EXPECT_EQ(database.host().connection().execute("SELECT COUNT(*) FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9004, 9005) AND SITUACAO = 'A'", {})
                  .result.rows[0][0]
                  .toInt(),
              2);
}

}  // namespace
