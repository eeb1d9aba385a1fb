// The NFS-e tab: its opening, the selection, the e-mail resend to the taker's billing addresses
// and the conference report's bands.
#include "../print/PrintTestSupport.h"
#include "NfseFixture.h"
#include "TestSupport.h"
#include "framework/U_Preview.h"
#include "print/PageDocument.h"
#include "print/Viewer.h"

#include <QTemporaryDir>

namespace {

// Adds a count of e-mail requests to the fixture. Each test puts its own notes and addresses in
// the database and then calls the workspace form directly.
class NfseAba : public NfseFixture {
protected:
    // Goes through the simulator's whole list of recorded calls and adds one for each whose
    // operation is "email", so a test expecting 0 shows that nothing was mailed up to that point.
    int emailsEnviados()
    {
        int n = 0;
        for (const auto &c : sim.chamadas())
            n += c.operation == "email";
        return n;
    }
};

TEST_F(NfseAba, OpeningWithoutHandedOverNotesWarnsAndShowsNothing)
{
    TF_eDoc *f = workspace();
    // No CLAUSULA_IN row was written under 4242, so the key selects no notes: the call returns
    // false and no modal form is shown.
    EXPECT_FALSE(f->gerenciarNFSe(4242));
    EXPECT_TRUE(textos().contains("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    EXPECT_EQ(modal->shown.size(), 0);
}

TEST_F(NfseAba, CompanyWithoutNFeGetsThePrintOnlyPanel)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    notaServico(1, 101, 1, 1);
    // Hands note 1 over under key 77, the same key that is passed to gerenciarNFSe below.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)");
    TF_eDoc *f = workspace();
    int altura = 0;
    // The panels and the height are read inside the callback, while the form is being shown
    // modally. mrCancel then ends the modal loop so that gerenciarNFSe can return.
    modal->expect([&](TForm *) {
        altura = f->height();
        EXPECT_FALSE(f->pnlServico->isVisibleTo(f));
        EXPECT_TRUE(f->pnlImpressao->isVisibleTo(f));
        EXPECT_TRUE(f->TabSheetNFSe->TabVisible());
        EXPECT_FALSE(f->TabSheetRomaneio->TabVisible());
        return mrCancel;
    });
    EXPECT_TRUE(f->gerenciarNFSe(77));
    // The form shrinks by exactly the height of the hidden service panel, so no gap is left where
    // it stood.
    EXPECT_EQ(altura, 607 - f->pnlServico->height());
    EXPECT_FALSE(f->btnCancelaFormulario->isEnabled());
    EXPECT_EQ(f->comboModo->count(), 1);
    EXPECT_EQ(f->comboModo->itemText(0), "Normal");
}

TEST_F(NfseAba, SelectionTakesTheTickedRows)
{
    notaServico(1, 101, 1, 1);
    notaServico(2, 102, 1, 1, "A");
    TF_eDoc *f = conectado({1, 2});
    TQuery *s = f->selecionarNFSe();
    ASSERT_EQ(s->RecordCount(), 1);  // a note in entry is ticked, an authorised one not
    EXPECT_EQ(s->FieldByName("ID_NOTA_FISCAL")->AsInteger(), 1);
}

TEST_F(NfseAba, ResendChecksTheSelection)
{
    notaServico(1, 101, 1, 1);
    TF_eDoc *f = conectado({1});
    TQuery *s = f->selecionarNFSe();
    // Note 101 is in entry (D): it is ticked on opening, yet the resend refuses it by number,
    // makes no request and leaves the send button enabled.
    f->gerenciaReenvioemailsNFSe(s);
    EXPECT_TRUE(textos().value(0).startsWith("Para a(s) NFSe(s) 101 selecionada(s) não é permitido envio de email!")) << textos().value(0).toStdString();
    EXPECT_EQ(emailsEnviados(), 0);
    EXPECT_TRUE(f->btnEnvia->isEnabled());
    // The exact comparison below needs the first refusal out of the list of shown messages.
    dialogs->shown.clear();
    // Unticks the only row, so the next selection is empty and gets a different warning from the
    // one for a note that may not be mailed.
    f->DBTVNFSe->ToggleCheck(0, 0);
    f->gerenciaReenvioemailsNFSe(f->selecionarNFSe());
    EXPECT_EQ(textos(), QStringList({"Atenção! Selecione uma NFS-e para prosseguir! "}));
}

TEST_F(NfseAba, TwoAddressesTwoRequestsOfSixFields)
{
    notaServico(1, 101, 1, 1, "A");
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 500, 'FA', 'a@boigordo.com.br')");
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (2, 500, 'FA', 'b@boigordo.com.br')");
    // The stored RPS ties handle 31 to integration id 1, which is the note's id, and to RPS 101 of
    // series 1. The requests below must carry that handle.
    sim.guardaRpsNFSe(kCnpj, "Grupo A", {"31", "1", "101", "1", "AUTORIZADA", "", "", "", "", "", "", "", ""});
    TF_eDoc *f = conectado({1});
    // An authorised note opens unticked, so this toggle ticks it.
    f->DBTVNFSe->ToggleCheck(0, 0);
    // The answer to the confirmation has to be queued before the call that asks for it.
    dialogs->expect(IDYES);
    f->gerenciaReenvioemailsNFSe(f->selecionarNFSe());
    QList<QByteArray> corpos;
    for (const auto &c : sim.chamadas())
        if (c.operation == "email")
            corpos << c.body;
    ASSERT_EQ(corpos.size(), 2) << f->RichProgresso->Lines().join(QLatin1Char(0x0a)).toStdString();
    // The requests are expected in the order of the address rows: index 0 goes to a@ and index 1
    // to b@.
    for (int i = 0; i < 2; ++i) {
        // The whole body is encoded as one value, so even the "=" inside each field and any
        // separator must arrive escaped. Only after decoding do the CRLF-separated "name=value"
        // lines appear.
        EXPECT_FALSE(corpos[i].contains('&'));
        EXPECT_FALSE(corpos[i].contains('='));
        // Each "+" becomes a blank before the percent decoding. In the opposite order a real plus
        // sign, sent as %2B, would be turned into a blank too.
        const QStringList campos = QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(corpos[i]).replace('+', ' '))).split("\r\n");
        ASSERT_EQ(campos.size(), 6);
        EXPECT_EQ(campos[0], QStringLiteral("EmailTomador=%1@boigordo.com.br").arg(i == 0 ? "a" : "b"));
        EXPECT_EQ(campos[1], "Handle=31");
        EXPECT_EQ(campos[2], QStringLiteral("CNPJ=") + kCnpj);
        EXPECT_EQ(campos[4], "Assunto=Envio de Nota de Serviço Eletronica - 101");
    }
    EXPECT_TRUE(f->RichProgresso->Lines().join(QLatin1Char(0x0a)).contains("! Nota: 101 ! Destinatário :Açougue Boi Gordo Ltda"));
}

TEST_F(NfseAba, NoAddressOrNoHandleSendsNothing)
{
    notaServico(1, 101, 1, 1, "A");
    TF_eDoc *f = conectado({1});
    // Called directly with note id, taker's name, note number and entity id, so neither the
    // selection nor the confirmation takes part. Entity 500 has no e-mail row yet.
    f->enviarEmailNFSeEntidade(1, "Açougue Boi Gordo Ltda", "101", 500);
    EXPECT_TRUE(f->RichProgresso->Lines().join(QLatin1Char(0x0a)).contains("Não existe email cadastrado para destinatário: Açougue Boi Gordo Ltda, nota :101"));
    // With an address present the call gets past the first check and stops at the next one,
    // because no RPS was stored in the simulator for this note.
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 500, 'FA', 'a@boigordo.com.br')");
    f->RichProgresso->Clear();
    f->enviarEmailNFSeEntidade(1, "Açougue Boi Gordo Ltda", "101", 500);
    EXPECT_TRUE(f->RichProgresso->Lines().join(QLatin1Char(0x0a)).contains("NFSe não encontrada no Manager e-Doc! CNPJ ")) << f->RichProgresso->Lines().join(QLatin1Char(0x0a)).toStdString();
    EXPECT_EQ(emailsEnviados(), 0);
}

TEST_F(NfseAba, ReportBandsReopenTheirQueriesPerNote)
{
    // The two notes differ in both counts (2 items and 3 titles against 1 and 1), so a query still
    // holding the first note's rows would show up in the second round.
    notaServico(1, 101, 2, 3);
    notaServico(2, 102, 1, 1);
    TF_eDoc *f = conectado({1, 2});
    f->Q_DanfeConferenciaNFSe->ParamByName("id_nota_fiscal")->SetAsInteger(1);
    f->Q_DanfeConferenciaNFSe->Open();
    // The band handlers are called by hand with no sender. They take the note from the open
    // conference query, which is why that query is opened first.
    f->ppGroupHeaderBand9BeforePrint(nullptr);
    f->ppDetailBand19BeforePrint(nullptr);
    EXPECT_EQ(f->Q_DanfeConferenciaFatura->RecordCount(), 3);
    EXPECT_EQ(f->Q_DanfeConferenciaItem->RecordCount(), 2);
    // The query is closed and reopened around the new parameter so that its current row is note 2
    // when the handlers run again.
    f->Q_DanfeConferenciaNFSe->Close();
    f->Q_DanfeConferenciaNFSe->ParamByName("id_nota_fiscal")->SetAsInteger(2);
    f->Q_DanfeConferenciaNFSe->Open();
    f->ppGroupHeaderBand9BeforePrint(nullptr);
    f->ppDetailBand19BeforePrint(nullptr);
    EXPECT_EQ(f->Q_DanfeConferenciaFatura->RecordCount(), 1);
    EXPECT_EQ(f->Q_DanfeConferenciaItem->RecordCount(), 1);
}

// The conference report of a note in entry, read from its PDF: the issuer, the city hall's
// title, the RPS and note numbers, the taker, the note's invoice, its services and the
// approximate tributes of its items.
TEST_F(NfseAba, ConferenceReportShowsIssuerTakerServicesAndTributes)
{
    notaServico(1, 101, 2, 1);
    host("UPDATE NOVRA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Frigorifico Tarmindo Ltda', CGC = '11.222.333/0001-81', INSCRICAO_MUNICIPAL = '445566', "
         "ENDERECO = 'Rua das Carnes', NUMERO = '77', BAIRRO = 'Industrial', CEP = '77800-000' WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = 'NFSEKEY101' WHERE ID_NOTA_FISCAL = 1");
    // The two items' tributes, 4.25 and 8.5, add up to the 12,75 expected in the report's total.
    host("UPDATE NOVRA_NFE.ITEM_NOTA SET VALOR_TRIBUTOS = 4.25 WHERE ID_NOTA_FISCAL = 1 AND NUMERO_ITEM = 1");
    host("UPDATE NOVRA_NFE.ITEM_NOTA SET VALOR_TRIBUTOS = 8.5, UNIDADE = 'SV' WHERE ID_NOTA_FISCAL = 1 AND NUMERO_ITEM = 2");
    TF_eDoc *f = conectado({1});
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("nfse.pdf");
    QString relatorio;
    // The report is written to PDF while the preview is still open, since its document is reached
    // through the preview's viewer. Any other form leaves relatorio empty, and the assertion after
    // the call then prints which forms were shown.
    modal->expect([&](TForm *form) {
        if (auto *p = qobject_cast<TF_Preview *>(form)) {
            relatorio = p->ppViewer1->Report()->objectName();
            prn::writePdf(p->ppViewer1->Report()->Document(), pdf);
        }
        return mrCancel;
    });
    f->previewNFSe();
    ASSERT_EQ(relatorio, "RelatorioNFSe") << modal->shown.join(" ").toStdString() << f->RichProgresso->Lines().join(" | ").toStdString();
    const QString texto = pdfText(pdf, 1, true);
    // The values written in the fixture, as the report formats them.
    for (const char *esperado : {"Frigorifico Tarmindo Ltda", "11.222.333/0001-81", "445566", "Rua das Carnes, 77 - Industrial", "77800-000",
                                 "PREFEITURA MUNICIPAL DE TARMINDO - Nota Fiscal de Serviços Eletrônicos - NFS-e", "Número RPS:", "Número Nota Fiscal:",
                                 "Data Emissão:", "10/12/2026", "Chave:", "NFSEKEY101", "Tomador de Serviços", "Açougue Boi Gordo Ltda",
                                 "12345678000195", "Av. JK, 100", "Palmas - TO", "77001-000", "Discriminação dos Serviços", "Qtd", "Un", "Valor",
                                 "SERVICO DE ABATE 1", "SERVICO DE ABATE 2", "33,33", "66,66", "SV", "Valor Aprox. Tributos: R$", "12,75"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Both numbers are the note's own.
    EXPECT_TRUE(texto.contains("Número RPS: 101")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Número Nota Fiscal: 101")) << texto.toStdString();
}

}  // namespace
