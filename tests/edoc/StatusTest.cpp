// The service status labels and mode list, the mode switch, FS-DA refused when not permitted, the
// EPEC alert panel and its list of notes to transmit.
#include "EdocFixture.h"
#include "edoc/U_eDocContingenciaEPEC.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// Drives the eDoc form against a simulated manager service and a test database, calling the form's
// handlers directly as a click or a timer tick would. A test stores its notes and parameters
// first, opens the form with pronto(), then changes the simulator or a row and looks at labels,
// the mode combo and the recorded messages. The simulator's request count, taken before an action
// and compared after it, shows that a handler asked nothing. Expected dialogs and modal lists are
// registered before the click that opens them.
class Status : public EdocFixture {
protected:
};

// Two names share an index in two cases: FS and FSDA both select 1, SVCAN and SVCRS both select 2.
// NORMAL comes last, so the contingency motive box has to be hidden again after five modes that
// showed it.
TEST_F(Status, AnswerFillsLabelsAndModeList)
{
    nota(1, 501, "D");
    TF_eDoc *f = pronto();
    const struct {
        const char *modo;
        int indice;
    } casos[] = {{"FS", 1}, {"FSDA", 1}, {"SVCAN", 2}, {"SVCRS", 2}, {"EPEC", 3}, {"NORMAL", 0}};
    for (const auto &c : casos) {
        // Fields are parted by "|", and a line break stands before NORMAL that must not become
        // part of its key. "999 Inativo" gives the label "Inativo" without its code, while the
        // environment keeps the whole "2 - Homologação".
        const QString lido = f->validarStatus(QStringLiteral("AMBIENTE=2 - Homologação|MODOATUAL=%1|SCAN=999 Inativo|\r\nNORMAL=107 Serviço em Operação|"
                                                             "[Estatística]|Documentos=3")
                                                  .arg(QLatin1String(c.modo)));
        EXPECT_EQ(f->comboModo->currentIndex(), c.indice) << c.modo;
        EXPECT_EQ(lido.toUpper(), QString::fromLatin1(c.modo));
        EXPECT_EQ(f->GroupBoxMotivoContingencia->isHidden(), c.indice == 0) << c.modo;
    }
    EXPECT_EQ(f->lblAmbiente->Caption(), "2 - Homologação");
    EXPECT_EQ(f->lblScan->Caption(), "Inativo");
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em Operação");
}

TEST_F(Status, QueryRearmsOrStopsTheTimer)
{
    nota(1, 501, "D");
    TF_eDoc *f = pronto();
    // Stopped by hand, so that finding it running after the click proves that the click started
    // it.
    f->TimerAtualizaStatus->SetEnabled(false);
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_FALSE(f->btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em Operação");
    // Asked again only after the timer's tick.
    const int antes = sim.count();
    // Calling the handler directly bypasses the disabled button, so the handler itself has to
    // decline while the wait is on.
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_EQ(sim.count(), antes);
    f->TimerAtualizaStatusTimer(nullptr);
    EXPECT_TRUE(f->btnAtualizaStatus->isEnabled());
    EXPECT_FALSE(f->TimerAtualizaStatus->Enabled());
    // The service in EPEC: the timer stays off, "Atualiza" is not enabled again by it.
    sim.setModo(QStringLiteral("nfe"), QStringLiteral("EPEC"));
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_EQ(f->comboModo->currentText(), "EPEC");
    EXPECT_FALSE(f->TimerAtualizaStatus->Enabled());
    // In EPEC or FS-DA mode no status is asked at all; nor for country 5860.
    f->btnAtualizaStatus->setEnabled(true);
    const int emEpec = sim.count();
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_EQ(sim.count(), emEpec);
    // Back to Normal first, so that the mode cannot be what holds the next query back when the
    // country is tested.
    f->comboModo->setCurrentIndex(0);
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 5860");
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_EQ(sim.count(), emEpec);
    host("UPDATE NOVRA.CONFIG_NOVRA SET CODIGO_PAIS_EMPRESA = 1058");
    // An expired certificate shows the communication panel and nothing else.
    sim.setCertificadoVencido(QStringLiteral("01/12/2026"));
    f->btnAtualizaStatusClick(nullptr);
    EXPECT_FALSE(f->pnlStatusComunicacaoManager->isHidden());
    EXPECT_TRUE(f->MemoMensagemFalhaComunicacao->toPlainText().contains("Certificado vencido em 01/12/2026"));
}

TEST_F(Status, VirtualAuthoriserByStateAndTheSwitch)
{
    nota(1, 501, "D");
    host("UPDATE NOVRA_FIS.EMPRESA SET UF = 'BA'");
    TF_eDoc *f = pronto();
    EXPECT_EQ(f->comboModo->Items(), QStringList({"Normal", "FS-DA", "SVC-RS", "EPEC"}));
    host("UPDATE NOVRA_FIS.EMPRESA SET UF = 'SP'");
    // The list is built from the company's state at the time of the call, so a changed UF needs
    // this reload: BA gave SVC-RS, SP gives SVC-AN.
    f->carregarModosNFe();
    EXPECT_EQ(f->comboModo->itemText(2), "SVC-AN");
    f->comboModo->setCurrentIndex(2);
    EXPECT_EQ(f->formaEmissaoNFe().codigo, 6);
    // The handler asks for confirmation before it switches the service, so the answer must be
    // queued before the call.
    dialogs->expect(IDYES);
    f->comboModoCloseUp(nullptr);
    EXPECT_EQ(sim.modo(QStringLiteral("nfe")), "SVCAN");
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->isHidden());
    EXPECT_TRUE(textos().contains("Modo de Emissão alterado com sucesso para Contingência SVC-AN\rInforme o Motivo da Contingência."));
    EXPECT_TRUE(f->RichProgresso->Lines().contains("Modo alterado para SVCAN"));
}

TEST_F(Status, FsdaNotPermittedFallsBackAndIsDrawnDisabled)
{
    nota(1, 501, "D");
    TF_eDoc *f = pronto();
    f->vPermiteContigenciaFSDA = false;
    f->carregarModosNFe();
    EXPECT_EQ(f->comboModo->itemText(1), "FS-DA (Desabilitado)");
    // The item keeps its object 1 although its label changed, so the mode can still be told by
    // object.
    EXPECT_EQ(f->comboModo->ItemObject(1).toInt(), 1);
    EXPECT_TRUE(f->comboModo->OwnerDraw());
    // Keyboard choice of the disabled item goes back to the last accepted one.
    f->comboModo->setCurrentIndex(3);
    f->comboModo->setCurrentIndex(1);
    EXPECT_EQ(f->comboModo->currentIndex(), 3);
    // Closing the list on it: back to Normal with the warning, and the service is not asked.
    const int antes = sim.count();
    // The combo stands at 3 here because the choice of 1 was just undone. The list's choice
    // therefore reaches the handler through this field.
    f->m_indiceEscolhido = 1;
    f->comboModoCloseUp(nullptr);
    EXPECT_EQ(f->comboModo->currentIndex(), 0);
    EXPECT_TRUE(textos().contains("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
    EXPECT_EQ(sim.count(), antes);
    // The owner-draw handler paints the disabled item grey, the others black.
    auto maisEscuro = [&](int indice) {
        QImage img(200, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem o;
        o.rect = QRect(0, 0, 200, 20);
        f->comboModo->itemDelegate()->paint(&p, o, f->comboModo->model()->index(indice, 0));
        p.end();
        int menor = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                menor = qMin(menor, qGray(img.pixel(x, y)));
        return menor;
    };
    EXPECT_LT(maisEscuro(0), 60);
    EXPECT_GE(maisEscuro(1), 100);
}

TEST_F(Status, EpecAlertAndItsListResolveTheTickedNotes)
{
    host("UPDATE NOVRA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    for (int id = 1; id <= 2; ++id) {
        const QString chave = QStringLiteral("1726121122233300018155001%1400000017%2").arg(600 + id, 9, 10, QLatin1Char('0')).arg(id);
        nota(id, 600 + id, "P", 4);
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = %2").arg(chave).arg(id));
        // The simulator holds a document under the same key as the row, which lets the
        // transmission further down find it and authorise the note.
        ManagerEdocSimulator::Documento d;
        d.chave = chave;
        d.situacao = QStringLiteral("RECEBIDA");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }
    TF_eDoc *f = pronto();
    f->TrataIndicadoresContingencia(f->formaEmissaoNFe());
    EXPECT_FALSE(f->pnlAlertaEPEC->isHidden());
    EXPECT_EQ(f->lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 2 (Transmitir)");
    EXPECT_EQ(f->btnContingencia->toolTip(), "Visualizar e Transmitir Documentos EPEC não Autorizados");
    // In a contingency mode the panel keeps its state.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 2");
    // Note 2 is now authorised, so a fresh count would give 1. The caption still saying 2 shows
    // that the tick in EPEC mode did not recount.
    f->comboModo->setCurrentIndex(3);
    f->TimerStandByTimer(nullptr);
    EXPECT_EQ(f->lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 2 (Transmitir)");
    f->btnContingenciaClick(nullptr);
    EXPECT_TRUE(textos().contains("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique"));
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 2");
    f->comboModo->setCurrentIndex(0);
    // Set inside the callback and checked after the click; without it, a list that did not open
    // would skip the checks in the callback unnoticed.
    bool visto = false;
    modal->expect([&](TForm *form) {
        visto = true;
        auto *lista = qobject_cast<TF_eDocContingenciaEPEC *>(form);
        EXPECT_NE(lista, nullptr);
        // EXPECT_NE does not stop the callback, and an ASSERT cannot be used in a lambda that
        // returns a value, so the null pointer needs its own exit.
        if (!lista)
            return mrCancel;
        EXPECT_EQ(lista->Q_Nota->RecordCount(), 2);
        EXPECT_EQ(lista->lblTransmQTD->Caption(), "0 / 2");
        EXPECT_EQ(lista->lblErrosQTD->Caption(), "2");
        // Only the first stays ticked.
        lista->Q_Nota->Locate("ID_NOTA_FISCAL", 2);
        // The tick is a dataset field: Edit and Post store the 0 before the button handler goes
        // through the notes.
        lista->Q_Nota->Edit();
        lista->Q_Nota->FieldByName("SEL")->SetAsInteger(0);
        lista->Q_Nota->Post();
        lista->B_GravaClick(nullptr);
        EXPECT_EQ(lista->lblAutorizadosQTD->Caption(), "1");
        EXPECT_TRUE(lista->RichProgresso->Lines().last() == "Processo Concluído");
        return mrCancel;
    });
    f->btnContingenciaClick(nullptr);
    EXPECT_TRUE(visto);
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), "A");
    // Note 2 has a received document in the simulator just as note 1 has, so the cleared tick is
    // what left it pending.
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2").toString(), "P");
}

}  // namespace
