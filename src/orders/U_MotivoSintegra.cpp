/*
 * Collects a free-text reason and closes on confirmation once the text is not empty; cancelling
 * closes without one. The ok flag carries the outcome: B_SairClick raises it before closing, and
 * FormClose lowers it and keeps the form open when the memo is empty.
 */
#include "orders/U_MotivoSintegra.h"

#include "vcl/Dialogs.h"

#include <QVBoxLayout>

TF_MotivoSintegra::TF_MotivoSintegra(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_MotivoSintegra"));
    SetCaption(QStringLiteral("Motivo para Liberação do Pedido"));
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    B_Sair->setToolTip(QStringLiteral("Ok e Fechar a tela"));
    SpeedButton1 = ToolBar1->AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    auto *corpo = new QVBoxLayout(Panel_Client);
    Memo1 = new TMemo(Panel_Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    corpo->addWidget(Memo1);
    resize(460, 240);
}

void TF_MotivoSintegra::FormShow()
{
    TF_Single_Form5::FormShow();
    // The same form can be shown again, so a confirmation left from an earlier showing must not
    // survive into this one.
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(QObject *)
{
    ok = true;
    Close();
}

void TF_MotivoSintegra::SpeedButton1Click(QObject *) { Close(); }

void TF_MotivoSintegra::FormClose(TCloseAction &action)
{
    // Blanks count as a reason: only an empty text keeps the form open.
    if (ok && Memo1->Text().isEmpty()) {
        MessageBox(QStringLiteral("Informe um Motivo!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        ok = false;
        action = TCloseAction::caNone;
        return;
    }
    TF_Single_Form5::FormClose(action);
}
