// Cancelling self-printed notes: "Integral" and "Formulário" pass their reprint flag, and the
// "Formulário" button comes back only on the load-list tab.
#include "EdocFixture.h"
#include "edoc/U_eDocCancelamento.h"

namespace {

class ImpressaoCancelamento : public EdocFixture {};

TEST_F(ImpressaoCancelamento, ReprintFlagByButtonAndTheFormButtonsState)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    for (int pImprime : {0, 1}) {
        SCOPED_TRACE(pImprime);
        host("DELETE FROM NOVRA.CLAUSULA_IN");
        host("DELETE FROM NOVRA_NFE.NOTA_FISCAL");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(1, 501, "A");
        entregaRomaneio();
        delete F_eDoc;
        F_eDoc = nullptr;
        TF_eDoc *f = abaRomaneio();
        f->b_SelecionarTodosClick(nullptr);
        f->m_dadosCancelamento.justificativa = "antiga";
        f->m_dadosCancelamento.cancelamento_nota = true;
        dialogs->expect(IDYES);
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
        f->PageControl1->SetActivePage(f->TabSheetNFe);
        f->habilitaControlesImpressao(true, false);
        EXPECT_FALSE(f->btnCancelaFormulario->isEnabled());
    }
}

}  // namespace
