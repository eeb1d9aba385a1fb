/*
 * Modal dialog that collects a cancellation reason as text. The confirm button closes it with mrOk
 * once the text is long enough, and the exit button ends it with mrCancel. The caller reads the
 * text through Motivo() after the dialog returns, while the object still exists.
 */
#include "transport/multicte/U_MultiCTeMotivoCancelamento.h"

#include "vcl/Dialogs.h"

#include <QVBoxLayout>

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_MultiCTeMotivoCancelamento"));
    SetCaption(QStringLiteral("Motivo Cancelamento Carga MultiCTe"));
    B_Confirmar = ToolBar1->AddButton(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"), QStringLiteral("Fechar a tela"));
    // The new button is taken out of the toolbar's list and put back at its head, so it comes
    // before the inherited ones.
    QList<QWidget *> ordem = ToolBar1->Controls();
    ordem.removeAll(B_Confirmar);
    ToolBar1->Reorder(QList<QWidget *>{B_Confirmar} + ordem);
    B_Confirmar->OnClick = [this](QObject *s) { B_ConfirmarClick(s); };
    auto *corpo = new QVBoxLayout(Panel_Client);
    lblMotivo = new TLabel(Panel_Client, QStringLiteral("Motivo Cancelamento"));
    corpo->addWidget(lblMotivo);
    edtMotivo = new TMemo(Panel_Client);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    corpo->addWidget(edtMotivo);
    resize(480, 260);
}

QString TF_MultiCTeMotivoCancelamento::Motivo() const
{
    QString motivo;
    for (const QString &linha : edtMotivo->Lines())
        motivo += linha + QStringLiteral("\r\n");
    return motivo;
}

void TF_MultiCTeMotivoCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    // Emptied on show, not on close, so the text is still there for the caller once the dialog has
    // closed.
    edtMotivo->clear();
}

void TF_MultiCTeMotivoCancelamento::B_ConfirmarClick(QObject *)
{
    if (Motivo().length() < 20) {
        MessageBox(QStringLiteral("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres."), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    SetModalResult(mrOk);
}

void TF_MultiCTeMotivoCancelamento::B_SairClick(QObject *)
{
    SetModalResult(mrCancel);
    if (isVisible())
        Close();
}
