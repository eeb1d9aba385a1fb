// Cancelling notes printed by the company itself (no NF-e): the cancellation dialog with the
// reprint choice, the NF-e tab's cancellation area, and the printing buttons' states.
#include "edoc/U_eDoc.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDocCancelamento.h"
#include "vcl/Dialogs.h"

// Cancels the selected notes without going through an NF-e. Both cancel buttons enter the same
// routine and differ in the value handed to the dialog as imprime: 0 for the integral button, 1
// for the form button. The routine checks the selection, asks for confirmation, runs the
// cancellation with the printing buttons disabled, and then reads the outcome from
// m_dadosCancelamento, which outlives the dialog.
void TF_eDoc::BtnCancelaIntegralClick(QObject *) { cancelarImpressao(0); }

void TF_eDoc::BtnCancelaFormularioClick(QObject *) { cancelarImpressao(1); }

// With habilitar false, habilitarCasoException can still keep the two document buttons usable. The
// form button also needs the Romaneio tab to be active.
void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException)
{
    BtnCancelaIntegral->setEnabled(habilitar);
    btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
    btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    btnCancelaFormulario->setEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
}

void TF_eDoc::cancelarImpressao(int pImprime)
{
    TQuery *selecao = nullptr;
    try {
        selecao = selecionarNFe();
        verificaSelecaoCancelamento(selecao);
        if (MessageBox(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            m_dialogoCancelamento = CreateForm<TF_eDocCancelamento>(this, this);
            F_eDocCancelamento = m_dialogoCancelamento;
            m_dialogoCancelamento->imprime = pImprime;
            m_dadosCancelamento.justificativa.clear();
            m_dadosCancelamento.cancelamento_nota = false;
            habilitaControlesImpressao(false, false);
            // The destructor frees the dialog and clears both pointers when this block ends, also
            // when gerenciaCancelamento throws, so neither is left dangling.
            struct Libera {
                TF_eDoc *f;
                ~Libera()
                {
                    delete f->m_dialogoCancelamento;
                    f->m_dialogoCancelamento = nullptr;
                    F_eDocCancelamento = nullptr;
                }
            } libera{this};
            gerenciaCancelamento(selecao);
        }
        if (m_dadosCancelamento.cancelamento_nota && TabSheetNFe->TabVisible()) {
            GroupCancelamento->show();
            GroupCancelamento->setFixedHeight(50);
            PnlProtocolo->hide();
        }
    } catch (const EAbort &) {
        // A refused selection has shown its warning.
    } catch (const std::exception &e) {
        // selecao is still null when selecionarNFe itself threw.
        if (selecao)
            remarcarNotas(selecao);
        exibirLog(QString(), clr::clRed);
        exibirLog(QString::fromUtf8(e.what()), clr::clRed);
    }
    habilitaControlesImpressao(true, false);
}
