#include "incoming/U_MsgRegraNaoLocalizada.h"

TF_MsgRegraNaoLocalizada *F_MsgRegraNaoLocalizada = nullptr;

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_MsgRegraNaoLocalizada"));
}

TF_MsgRegraNaoLocalizada::~TF_MsgRegraNaoLocalizada()
{
    if (F_MsgRegraNaoLocalizada == this)
        F_MsgRegraNaoLocalizada = nullptr;
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool, bool, bool)
{
    ShowModal();
}
