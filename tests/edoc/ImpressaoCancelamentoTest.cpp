// Cancelling self-printed notes: "Integral" and "Formulário" pass their reprint flag, and the
// "Formulário" button comes back only on the load-list tab; a confirmed run on the NF-e tab shows
// the cancellation area, a failed one reopens the list and logs in red.
#include "EdocFixture.h"
#include "edoc/U_eDocCancelamento.h"

namespace {

// Clicks the cancel buttons of the workspace and follows each run from the question and the modal
// dialog to the note row, the panels and the buttons. One test cancels the dialog after reading
// the flag it was given; the other two confirm it on the NF-e tab, once with success and once with
// a table missing. The answers to the question and to the dialog have to be queued before the
// click, because the click runs the whole flow.
class ImpressaoCancelamento : public EdocFixture {
protected:
    // The NF-e tab on a printed note of a company without NF-e.
    TF_eDoc *abaNFe()
    {
        host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
        nota(1, 501, "A");
        TF_eDoc *f = workspace();
        for (TTabSheet *t : {f->TabSheetCTe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetRomaneio})
            t->SetTabVisible(false);
        f->PageControl1->SetActivePage(f->TabSheetNFe);
        f->Q_NFe->ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsInteger(1);
        f->Q_NFe->Open();
        return f;
    }
    // The dialog confirmed with a justification.
    void confirma(TF_eDoc *f)
    {
        // The form passed in is ignored: the lambda gives the justification straight to the
        // workspace and then closes the dialog with mrOk.
        modal->expect([f](TForm *) {
            f->dadosCancelamento(QStringLiteral("Nota impressa com erro de digitação"), QStringLiteral("D"), 0, 0, 0, true);
            return mrOk;
        });
    }
    bool emTransacao() { return DataModule_Library->Database1->InTransaction(); }
    QString situacao() { return hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(); }
};

TEST_F(ImpressaoCancelamento, ReprintFlagByButtonAndTheFormButtonsState)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    for (int pImprime : {0, 1}) {
        SCOPED_TRACE(pImprime);
        // Both passes create note 1, so the rows of the pass before have to go first.
        host("DELETE FROM NOVRA.CLAUSULA_IN");
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(1, 501, "A");
        entregaRomaneio();
        // The form is a global. It is destroyed and nulled so that no button state or dangling
        // pointer reaches the next pass.
        delete F_eDoc;
        F_eDoc = nullptr;
        TF_eDoc *f = abaRomaneio();
        f->b_SelecionarTodosClick(nullptr);
        // Old values planted on purpose, so that the dialog's lambda can see them cleared.
        f->m_dadosCancelamento.justificativa = "antiga";
        f->m_dadosCancelamento.cancelamento_nota = true;
        dialogs->expect(IDYES);
        // -1 is neither flag, so the comparison after the click also fails when the dialog never
        // opened or was of another type.
        int imprime = -1;
        modal->expect([&](TForm *form) {
            auto *d = qobject_cast<TF_eDocCancelamento *>(form);
            EXPECT_NE(d, nullptr);
            // The stored justification and confirmation were cleared before the dialog.
            EXPECT_TRUE(f->m_dadosCancelamento.justificativa.isEmpty());
            EXPECT_FALSE(f->m_dadosCancelamento.cancelamento_nota);
            EXPECT_FALSE(f->BtnCancelaIntegral->isEnabled());
            if (d)
                imprime = d->imprime;
            return mrCancel;
        });
        (pImprime ? f->btnCancelaFormulario : f->BtnCancelaIntegral)->click();
        EXPECT_EQ(imprime, pImprime);
        EXPECT_TRUE(f->BtnCancelaIntegral->isEnabled());
        EXPECT_TRUE(f->btnCancelaFormulario->isEnabled());
        EXPECT_TRUE(f->btnDocumentosPy->isEnabled());
        EXPECT_TRUE(f->btnComprovantePy->isEnabled());
    }
}

TEST_F(ImpressaoCancelamento, ConfirmedOnTheNFeTabShowsTheCancellationAreaAndLeavesFormularioOff)
{
    TF_eDoc *f = abaNFe();
    // The panels start in the opposite state, so the checks below prove that the run changed them.
    f->GroupCancelamento->hide();
    f->PnlProtocolo->show();
    dialogs->expect(IDYES);
    confirma(f);
    f->BtnCancelaIntegral->click();
    EXPECT_EQ(situacao(), "C");
    // isVisibleTo asks whether the panel would show once its tab does, which works even while the
    // tab itself is not on screen.
    EXPECT_TRUE(f->GroupCancelamento->isVisibleTo(f->TabSheetNFe));
    EXPECT_EQ(f->GroupCancelamento->height(), 50);
    EXPECT_FALSE(f->PnlProtocolo->isVisibleTo(f->TabSheetNFe));
    EXPECT_TRUE(f->BtnCancelaIntegral->isEnabled());
    EXPECT_FALSE(f->btnCancelaFormulario->isEnabled());
}

TEST_F(ImpressaoCancelamento, ADatabaseFailureReopensTheListAndLogsInRed)
{
    TF_eDoc *f = abaNFe();
    // Without this table the confirmed cancellation fails in the database, and its name is what
    // the log check looks for.
    database.administer({QStringLiteral("DROP TABLE NOVRA_NFE.NOTA_FISCAL_CANCELAMENTO")});
    dialogs->expect(IDYES);
    confirma(f);
    // Changed behind the query's back: the new name can appear in Q_NFe only if the rows were read
    // again.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET NOME_DEST = 'Lida de novo' WHERE ID_NOTA_FISCAL = 1");
    f->BtnCancelaIntegral->click();
    EXPECT_EQ(situacao(), "A");
    // Reopened with the note ticked again.
    ASSERT_TRUE(f->Q_NFe->Active());
    EXPECT_EQ(f->Q_NFe->FieldByName("NOME_DEST")->AsString(), "Lida de novo");
    EXPECT_EQ(f->Q_NFe->FieldByName("SEL")->AsInteger(), 1);
    const QStringList linhas = f->RichProgresso->Lines();
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[linhas.size() - 2], "");
    EXPECT_TRUE(linhas.last().contains("NOTA_FISCAL_CANCELAMENTO", Qt::CaseInsensitive)) << linhas.last().toStdString();
    EXPECT_EQ(f->RichProgresso->LineColor(int(linhas.size()) - 1), clr::clRed);
    EXPECT_EQ(f->RichProgresso->LineColor(int(linhas.size()) - 2), clr::clRed);
    EXPECT_TRUE(f->BtnCancelaIntegral->isEnabled());
    // The failed run must not leave a transaction open for the next operation on this connection.
    EXPECT_FALSE(emTransacao());
}

}  // namespace
