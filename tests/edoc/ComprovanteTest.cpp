// Delivery receipts in blocks of 13 items with the totals on the note's last block; notes that
// cannot be printed are named and the others still print; the stub list.
#include "EdocFixture.h"

#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "print/PageDocument.h"
#include "print/Report.h"

namespace {

// Fixture that reads the pages a report would print. SetUp puts a recording function in the
// reports' printer slot. A test then seeds notes and items, selects them with todas, queues the
// dialog's answer with imprime and only after that clicks the button, because the click is what
// opens the dialog. impresso finds the recorded text by the report's object name.
class Comprovante : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        // The slot is shared by all reports, so its former function is kept and put back in
        // TearDown; the new one captures this and must not outlive the fixture.
        m_impressora = TCustomReport::PrinterDevice();
        TCustomReport::PrinterDevice() = [this](TCustomReport *r, const QString &) {
            QStringList paginas;
            for (const prn::Page &p : r->Document().pages)
                paginas << prn::pageText(p);
            // One entry per print, as name:page1\fpage2. The colon lets impresso match a whole
            // name, not just its beginning.
            impressos << r->objectName() + QLatin1Char(':') + paginas.join(QStringLiteral("\f"));
        };
    }
    void TearDown() override
    {
        TCustomReport::PrinterDevice() = m_impressora;
        EdocFixture::TearDown();
    }

    void itens(int nota, int quantos)
    {
        // Ids are nota * 1000 + i, so item 27 of note 1 is 1027; notes stay apart while each has
        // fewer than 1000 items.
        for (int i = 1; i <= quantos; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO, UNIDADE, QUANTIDADE, VALOR_TOTAL) "
                                "VALUES (%1, %2, %3, 'Corte %3', 'KG', 10, 20)")
                     .arg(nota * 1000 + i)
                     .arg(nota)
                     .arg(i));
    }

    TF_eDoc *todas()
    {
        TF_eDoc *f = pronto();
        f->b_SelecionarTodosClick(nullptr);
        return f;
    }

    // The dialog answered with "Imprime" and both options as they come.
    void imprime(bool entrega = true, bool canhotos = true)
    {
        modal->expect([entrega, canhotos](TForm *form) {
            auto *d = qobject_cast<TF_eDoc_Impressao_Comprovantes *>(form);
            if (!d)
                return mrCancel;
            // FormShow comes first so that the two checks see the boxes as the form sets them on
            // opening; the wanted ticks go in afterwards.
            d->FormShow();
            EXPECT_TRUE(d->cbxComprovanteEntrega->Checked());
            EXPECT_TRUE(d->cbxRelacaoCanhotos->Checked());
            d->cbxComprovanteEntrega->SetChecked(entrega);
            d->cbxRelacaoCanhotos->SetChecked(canhotos);
            d->B_ImprimeClick(nullptr);
            // mrNone means the click left the dialog open, so the script cancels it.
            return d->ModalResult() == mrNone ? mrCancel : d->ModalResult();
        });
    }

    QString impresso(const QString &relatorio)
    {
        for (const QString &i : impressos)
            if (i.startsWith(relatorio + QLatin1Char(':')))
                return i.mid(relatorio.size() + 1);
        return QString();
    }

    QStringList impressos;
    std::function<void(TCustomReport *, const QString &)> m_impressora;
};

TEST_F(Comprovante, TwentySevenItemsPrintThreeBlocksWithTheTotalsOnTheThird)
{
    nota(1, 604, "A");
    // 27 items fill blocks of 13, 13 and 1, so item 27 stands alone on the third.
    itens(1, 27);
    TF_eDoc *f = todas();
    imprime(true, false);
    f->btnComprovanteClick(nullptr);
    const QString r = impresso("ppComprovante");
    ASSERT_FALSE(r.isEmpty()) << impressos.join(" | ").toStdString();
    EXPECT_TRUE(r.contains("Pag. 1/3") && r.contains("Pag. 2/3") && r.contains("Pag. 3/3")) << r.toStdString();
    EXPECT_EQ(r.count("Qtde Itens: 27"), 1);
    // QString::count counts overlapping matches: seven dots in a row would already give 2, so this
    // number depends on the exact length of the dotted text.
    EXPECT_EQ(r.count("......"), 2);
    EXPECT_LT(r.indexOf("Pag. 2/3"), r.indexOf("Qtde Itens"));
    EXPECT_TRUE(r.contains("Corte 27"));
    EXPECT_TRUE(impresso("ppCanhotos").isEmpty());
}

TEST_F(Comprovante, ANoteInEntryIsNamedAndTheOthersPrint)
{
    nota(1, 604, "A");
    nota(2, 605, "D");
    itens(1, 2);
    itens(2, 2);
    TF_eDoc *f = todas();
    imprime(true, false);
    f->btnComprovanteClick(nullptr);
    EXPECT_EQ(textos().first(), QStringLiteral("Os Documentos 605 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\r\n"
                                               "OS outros Documentos Selecionados foram impressos!"));
    const QString r = impresso("ppComprovante");
    EXPECT_TRUE(r.contains("604")) << impressos.join(" | ").toStdString();
    EXPECT_FALSE(r.contains("605"));
}

TEST_F(Comprovante, NothingTickedInTheDialogStaysAndWarns)
{
    nota(1, 604, "A");
    TF_eDoc *f = todas();
    imprime(false, false);
    f->btnComprovanteClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi selecionado uma opção para impressão!"));
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(Comprovante, TheStubListWithoutRowsPrintsNothing)
{
    nota(1, 604, "A");
    // This row marks note 1's stub as received, which leaves the list empty; deleting it below
    // brings the note back.
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_CANHOTO (SEQUENCIAL_NOTA_SAIDA, DATA_RECEBIMENTO) VALUES (1, SYSDATE)");
    TF_eDoc *f = todas();
    imprime(false, true);
    f->btnComprovanteClick(nullptr);
    EXPECT_TRUE(impressos.isEmpty()) << impressos.join(" | ").toStdString();

    host("DELETE FROM NOVRA_MAT.NOTA_SAIDA_CANHOTO");
    // One queued answer serves one dialog, so the second click needs its own.
    imprime(false, true);
    f->btnComprovanteClick(nullptr);
    EXPECT_TRUE(impresso("ppCanhotos").contains("Cliente 604"));
}

}  // namespace
