#pragma once
// "ATENÇÃO": which entry tax rules were not found for the item being entered. Made by the item
// editor's material entry for one call and freed when it closes.
#include "vcl/Forms.h"

class TF_MsgRegraNaoLocalizada : public TForm {
    Q_OBJECT
public:
    explicit TF_MsgRegraNaoLocalizada(QWidget *owner = nullptr);
    ~TF_MsgRegraNaoLocalizada() override;

    // Shows the groups of the missing rules and waits for the user.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);
};

extern TF_MsgRegraNaoLocalizada *F_MsgRegraNaoLocalizada;
