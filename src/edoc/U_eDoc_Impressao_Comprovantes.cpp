/*
 * Builds a dialog with two check boxes, both ticked at construction, and turns each button into a
 * modal result for the caller to read. Print and preview both end in confirma, which refuses an
 * empty choice and otherwise stores vVisualiza and closes with mrOk; leaving gives mrCancel.
 * FormShow clears the modal result and the preview flag, so a form shown again does not start from
 * its last answer.
 */
#include "edoc/U_eDoc_Impressao_Comprovantes.h"

#include "vcl/Dialogs.h"

#include <QVBoxLayout>

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget *owner) : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_eDoc_Impressao_Comprovantes"));
    SetCaption(QStringLiteral("Impressão Comprovantes"));
    B_Imprime->setText(QStringLiteral("Im&prime"));
    auto *l = new QVBoxLayout(Panel_Client);
    cbxComprovanteEntrega = new TCheckBox(Panel_Client, QStringLiteral("Comprovante de Entrega"));
    cbxComprovanteEntrega->setObjectName(QStringLiteral("cbxComprovanteEntrega"));
    cbxComprovanteEntrega->SetChecked(true);
    cbxRelacaoCanhotos = new TCheckBox(Panel_Client, QStringLiteral("Relação de Canhotos"));
    cbxRelacaoCanhotos->setObjectName(QStringLiteral("cbxRelacaoCanhotos"));
    cbxRelacaoCanhotos->SetChecked(true);
    l->addWidget(cbxComprovanteEntrega);
    l->addWidget(cbxRelacaoCanhotos);
    l->addStretch(1);
    B_Imprime->OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    B_Visualiza->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    B_Sair->OnClick = [this](QObject *s) { B_SairClick(s); };
    resize(360, 200);
}

void TF_eDoc_Impressao_Comprovantes::FormShow()
{
    TF_Print_Form5::FormShow();
    SetModalResult(mrNone);
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::confirma(bool visualiza)
{
    // Returning before SetModalResult leaves the dialog open, so the user can tick a box and press
    // the button again.
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        MessageBox(QStringLiteral("Não foi selecionado uma opção para impressão!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Stored before the result is set, so whoever sees mrOk also finds the matching print or
    // preview choice.
    vVisualiza = visualiza;
    SetModalResult(mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(QObject *) { confirma(false); }

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(QObject *sender)
{
    TF_Print_Form5::B_VisualizaClick(sender);
    confirma(true);
}

void TF_eDoc_Impressao_Comprovantes::B_SairClick(QObject *) { SetModalResult(mrCancel); }
