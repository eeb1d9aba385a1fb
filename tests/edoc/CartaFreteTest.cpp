// Freight letters: the first print records one issue, a reprint goes through the second-copy
// control; normal CT-e not authorised are skipped, contingency ones printed; the CIOT texts
// follow each letter.
#include "CTeFixture.h"

#include "framework/U_Preview.h"
#include "module/U_NOVRA_Controles.h"
#include "print/PageDocument.h"
#include "print/Viewer.h"
#include "print/Report.h"

#include "../print/PrintTestSupport.h"
#include <QTemporaryDir>

namespace {

// Runs the freight letter printing of the CT-e form against a test database and catches the output
// as text instead of sending it to a printer. TCustomReport has one shared printer hook; SetUp
// swaps it for a lambda and TearDown puts the old one back. Each call of the hook adds one entry
// to impressos, so the list size counts print runs, not letters or pages. Tests insert CT-es
// before their letters, print through the form, then compare the captured text with the issue rows
// in the database.
class CartaFrete : public CTeFixture {
protected:
    void SetUp() override
    {
        CTeFixture::SetUp();
        // Saved before the replacement below, since PrinterDevice() hands out the shared hook
        // itself and the old value would be lost.
        m_impressora = TCustomReport::PrinterDevice();
        TCustomReport::PrinterDevice() = [this](TCustomReport *r, const QString &) {
            QStringList paginas;
            // Pages of one run are joined by a form feed, so a test can split the entry again and
            // look at a single page.
            for (const prn::Page &p : r->Document().pages)
                paginas << prn::pageText(p);
            impressos << paginas.join(QStringLiteral("\f"));
        };
    }
    void TearDown() override
    {
        // The installed lambda holds this fixture's address, so it has to go before the fixture is
        // destroyed; a later print would otherwise write to a dead impressos.
        TCustomReport::PrinterDevice() = m_impressora;
        CTeFixture::TearDown();
    }

    // Adds letter seq for an existing CT-e, worth 1000 with an advance of 200, to subcontractor
    // 604. The CIOT is stored on the CT-e row and not on the letter, so the CT-e must be inserted
    // first or the UPDATE matches nothing, and two letters of one CT-e would share it.
    void carta(int seq, int cte, const QString &ciot = QString())
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, ID_ENTIDADE_SUBCONTRATADO, VALOR_SUBCONTRATACAO, "
                            "TOTAL_SUBCONTRATACAO, SUBCONTRATADO_ADIANTAMENTO) VALUES (%1, %2, 604, 1000, 1000, 200)")
                 .arg(seq)
                 .arg(cte));
        if (!ciot.isEmpty())
            host(QStringLiteral("UPDATE NOVRA_FIS.CTE SET CIOT = '%1' WHERE ID_CTE = %2").arg(ciot).arg(cte));
    }

    // Counts the issue rows of all letters together; it stands for one letter's issues only where
    // the test prints a single letter.
    int emissoes() { return hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.CTE_CARTA_FRETE_EMISSAO").toInt(); }

    QStringList impressos;
    std::function<void(TCustomReport *, const QString &)> m_impressora;
};

// The three rounds build on each other through the database: the issue count goes 1, 1, 2, while
// the watermark is absent, present, absent. Reordering them changes what each one proves.
TEST_F(CartaFrete, FirstPrintRecordsOneIssueAndAReprintTakesTheSecondCopyPath)
{
    cte(1, 321, QStringLiteral("3.00"), QStringLiteral("A"));
    carta(11, 1);
    TF_eDoc *f = abaCTe();
    f->imprimeCartaFrete(true);
    // ASSERT rather than EXPECT, because the lines below index impressos[0] and must not run on an
    // empty list.
    ASSERT_EQ(impressos.size(), 1) << textos().join(" / ").toStdString();
    EXPECT_EQ(emissoes(), 1);
    EXPECT_TRUE(impressos[0].contains("CARTA FRETE"));
    EXPECT_TRUE(impressos[0].contains("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"));
    EXPECT_FALSE(impressos[0].contains("Sem Valor"));

    // Again: a user without the second-copy right gets the watermark and no record, unasked.
    impressos.clear();
    f = abaCTe();
    f->imprimeCartaFrete(true);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(emissoes(), 1);
    EXPECT_TRUE(impressos[0].contains("Sem Valor"));
    EXPECT_TRUE(dialogs->shown.empty()) << textos().join(" / ").toStdString();

    // A listed user unticking the draft box gets a clean copy and one more record.
    host("INSERT INTO NOVRA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES ('" + UsuarioBanco().trimmed() + "')");
    impressos.clear();
    // The answer is queued before printing, as the question is asked inside imprimeCartaFrete.
    // IDYES accepts the reprint and "0" leaves the draft box unticked.
    dialogs->expect(IDYES, QStringLiteral("0"));
    f = abaCTe();
    f->imprimeCartaFrete(true);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(emissoes(), 2);
    EXPECT_FALSE(impressos[0].contains("Sem Valor"));
    // An exact comparison: the two blanks after "Frete" and the \r\n belong to the expected text.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Carta Frete  Nº [1321] já impressa.\r\nDeseja reimprimir?"));
}

// Neither CT-e is authorised and they differ in FORMA_EMISSAO, so that column decides: letter 11
// ends in a message, letter 12 is printed.
TEST_F(CartaFrete, NormalCTeNotAuthorisedIsSkippedAContingencyOnePrinted)
{
    cte(1, 321);  // in entry, normal emission
    cte(2, 322);
    host("UPDATE NOVRA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 2");
    carta(11, 1);
    carta(12, 2);
    TF_eDoc *f = abaCTe();
    f->imprimeCartaFrete(true);
    EXPECT_TRUE(textos().contains("O CT-e 321 Não esta com situação Autorizada! Por favor Verifique.")) << textos().join(" / ").toStdString();
    ASSERT_EQ(impressos.size(), 1);
    // The single print could be either letter; the recorded key 12 shows that it was the
    // contingency one.
    EXPECT_EQ(hostScalar("SELECT ID_CTE_CARTA_FRETE FROM NOVRA_FIS.CTE_CARTA_FRETE_EMISSAO").toInt(), 12);
    // Skipping a letter must not leave the print button disabled.
    EXPECT_TRUE(f->btnImprime->isEnabled());
}

// Both letters go out in one run, giving one entry with two pages. Letter 11 has a CIOT and letter
// 12 has none, so a text carried over from the first letter would show on the second page.
TEST_F(CartaFrete, TheCiotTextsFollowEachLetter)
{
    cte(1, 321, QStringLiteral("3.00"), QStringLiteral("A"));
    cte(2, 322, QStringLiteral("3.00"), QStringLiteral("A"));
    carta(11, 1, QStringLiteral("123456789012"));
    carta(12, 2);
    TF_eDoc *f = abaCTe();
    f->imprimeCartaFrete(true);
    ASSERT_EQ(impressos.size(), 1);
    const QStringList paginas = impressos[0].split(QLatin1Char('\f'));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("REGISTRO NO CIOT: 123456789012"));
    EXPECT_TRUE(paginas[0].contains("CONTRATO DE TRANSPORTES"));
    EXPECT_FALSE(paginas[1].contains("REGISTRO NO CIOT"));
    EXPECT_TRUE(paginas[1].contains("CARTA FRETE"));
}

// Each of the three copies names the emitter's CNPJ, registration, address and CEP (a letter with
// a CIOT registration shows them), the payer, the driver, the goods, the places, the CT-e's
// vehicles and who printed it; the printed pages are read from the PDF.
TEST_F(CartaFrete, EachCopyShowsTheEmitterDriverGoodsPlacesAndVehicles)
{
    cte(1, 321, QStringLiteral("3.00"), QStringLiteral("A"));
    // A second vehicle, with plate and state of its own, so that the vehicle list has to show more
    // than ABC1D23.
    veiculo(12, 1, QStringLiteral("XYZ9K88"), QStringLiteral("00"), 30000, QStringLiteral("GO"));
    carta(11, 1, QStringLiteral("123456789012"));
    host("UPDATE NOVRA_VEN.ENTIDADE SET INSCRICAO_ESTADUAL = '29.777.888-1', ENDERECO = 'Rodovia BR-153', NUMERO = 'KM 12', CEP = '77800-000', "
         "CIDADE = 'Araguaína' WHERE ID_ENTIDADE = 800");
    host("UPDATE NOVRA_FIS.CTE SET EXPEDIDOR_ID_ENTIDADE = 602, RECEBEDOR_ID_ENTIDADE = 603 WHERE ID_CTE = 1");
    host("INSERT INTO NOVRA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (31, 1, 'João Motorista', '98765432100')");
    host("INSERT INTO NOVRA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE, TIPO_MEDIDA, QUANTIDADE) VALUES (41, 1, '01', 'PESO BRUTO', 12500)");
    // Points the parameters at entity 800, whose registration and address were filled in above.
    host("UPDATE NOVRA_VEN.PARAMETROS SET SEQUENCIAL_TRANSPORTADORA = 800, RETIRAR_CABECALHO_CARTA_FRETE = 1");
    // The employee's USERNAME is the database login, trimmed and in upper case; this row supplies
    // the name expected after "Reimpresso por:".
    host(QStringLiteral("INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (77, 7, 'Ana Faturista', '%1')")
             .arg(UsuarioBanco().trimmed().toUpper()));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("carta.pdf");
    // Replaces the fixture's hook for this test, so impressos stays empty here. It captures pdf by
    // reference and is valid only while this body runs; TearDown removes it.
    TCustomReport::PrinterDevice() = [&](TCustomReport *r, const QString &) { prn::writePdf(r->Document(), pdf); };
    TF_eDoc *f = abaCTe();
    f->imprimeCartaFrete(true);
    const QString texto = pdfText(pdf, 1, true);
    // Three copies mean at least three occurrences of each text. More are accepted because count()
    // finds substrings: "GO" is a vehicle's state and also ends "Goiânia - GO".
    for (const char *esperado : {"CNPJ", "11.222.333/0001-81", "Inscr. Estadual", "29.777.888-1", "Endereço", "Rodovia BR-153 - KM 12", "CEP",
                                 "77800-000", "Tomador:", "Frigorífico Remetente SA", "Motorista:", "João Motorista", "98765432100", "Produto:",
                                 "CARNE BOVINA", "12500 KG", "Coleta:", "Araguaína - TO", "Entrega:", "Goiânia - GO", "José Expedidor - Rua A",
                                 "Armazém Recebedor Ltda - Av. B", "Veículos:", "ABC1D23", "XYZ9K88", "GO", "Reimpresso por:", "Ana Faturista"})
        EXPECT_EQ(texto.count(QString::fromUtf8(esperado)) >= 3, true) << esperado << "\n" << texto.toStdString();
}

// geraNotaEntradaCartaFrete takes no arguments and is called on the same form right after the
// print. The second round repeats both steps for letter 11 and the count must stay at 1.
TEST_F(CartaFrete, PrintedLettersBecomeIncomingInvoicesOnce)
{
    cte(1, 321, QStringLiteral("3.00"), QStringLiteral("A"));
    carta(11, 1);
    TF_eDoc *f = abaCTe();
    f->imprimeCartaFrete(true);
    f->geraNotaEntradaCartaFrete();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 11").toInt(), 1);
    // As a reprint it already has one.
    f = abaCTe();
    f->imprimeCartaFrete(true);
    f->geraNotaEntradaCartaFrete();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 11").toInt(), 1);
}

// The CT-e print request names no printer (the service's own), whatever printer is chosen for
// the other documents.
TEST_F(CartaFrete, TheCTePrintRequestNamesNoPrinter)
{
    cte(1, 321, QStringLiteral("3.00"), QStringLiteral("A"));
    // The simulated service has to know the key of CT-e 321 as authorised before the form asks it
    // to print.
    ManagerEdocSimulator::Documento d;
    d.chave = chaveCTe(321);
    d.situacao = QStringLiteral("AUTORIZADA");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    TF_eDoc *f = abaCTe();
    f->CheckUtilizaImpressaoEdoc->SetChecked(true);
    // Two printers are offered and "Faturamento" is chosen, so an empty name in the request cannot
    // come from having no selection.
    f->carregarImpressoras(QStringLiteral("Expedicao;Faturamento"), QStringLiteral("Faturamento"));
    f->imprimeFacade();
    QStringList impressoras;
    // Picks the CT-e print calls out of everything the simulator received, ignoring the case of
    // the operation name.
    for (const auto &c : sim.chamadas())
        if (c.kind == QLatin1String("cte") && c.operation.compare(QLatin1String("imprime"), Qt::CaseInsensitive) == 0)
            impressoras << c.query.value(QStringLiteral("impressora"));
    EXPECT_EQ(f->impressoraSelecionadaEDoc(), "Faturamento");
    // A list with one empty string: exactly one print request, with no printer in it. An empty
    // list would mean that nothing was requested.
    EXPECT_EQ(impressoras, QStringList{QString()});
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Documentos impressos na impressora padrão!"));
}

// One CT-e for each preview route: the first opens a file, the other two show a report in a modal
// preview.
TEST_F(CartaFrete, CTePreviewByModeAndTheManualReport)
{
    cte(1, 321);  // in entry under FS-DA: the service's DACTE
    host("UPDATE NOVRA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 1");
    ManagerEdocSimulator::Documento d;
    d.chave = chaveCTe(321);
    d.situacao = QStringLiteral("AUTORIZADA");
    sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    cte(2, 322);  // in entry, normal: the conference report
    cte(3, 323);  // typed by hand: the manual report
    host("UPDATE NOVRA_FIS.CTE SET DOCUMENTO_MANUAL = 1 WHERE ID_CTE = 3");
    QStringList abertos;
    // Records "verb file" instead of starting an outside program, and returns true as if the file
    // had opened. The previous opener is kept to be restored.
    const TExecutorArquivo anterior = DefineExecutorArquivo([&abertos](const QString &verbo, const QString &arquivo) {
        abertos << verbo + QLatin1Char(' ') + arquivo;
        return true;
    });
    QStringList relatorios;
    // Two modal previews are expected, for CT-es 2 and 3. Each handler notes the report's name and
    // closes the form with mrCancel; another kind of form adds no name, and the comparison at the
    // end fails.
    for (int i = 0; i < 2; ++i)
        modal->expect([&relatorios](TForm *form) {
            if (auto *p = qobject_cast<TF_Preview *>(form))
                relatorios << p->ppViewer1->Report()->objectName();
            return mrCancel;
        });
    TF_eDoc *f = abaCTe();
    f->previewFacade();
    // Restored before the first ASSERT, which may leave the function early while the replacement
    // still refers to the local abertos.
    DefineExecutorArquivo(anterior);
    ASSERT_EQ(abertos.size(), 1) << log(f).join(" / ").toStdString();
    EXPECT_TRUE(abertos[0].startsWith("open ") && abertos[0].contains("Dactes")) << abertos[0].toStdString();
    // The order counts too: the conference report of CT-e 2 comes before the manual report of CT-e
    // 3.
    EXPECT_EQ(relatorios, (QStringList{"DacteConferencia", "ppRCT"}));
}

}  // namespace
