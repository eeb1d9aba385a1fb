#pragma once
// "ATENÇÃO": which entry tax rules were not found for the item being entered. Made by the item
// editor's material entry for one call and freed when it closes.
#include "vcl/Forms.h"

class TDataSource;
class TDBEdit;
class TEdit;
class TGroupBox;
class TPanel;
class TButton;

class TF_MsgRegraNaoLocalizada : public TForm {
    Q_OBJECT
public:
    explicit TF_MsgRegraNaoLocalizada(QWidget *owner = nullptr);
    ~TF_MsgRegraNaoLocalizada() override;

    // Shows the groups of the missing rules, stacked in order under the item, and waits for the
    // user. The note and the item are those the incoming-invoice detail is on.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);
    void cxButton1Click(QObject *sender);
    void FormClose(TCloseAction &action) override;

    TPanel *pnlTopo = nullptr, *pnlBotoes = nullptr;
    TGroupBox *gbItem = nullptr, *gbICMS = nullptr, *gbIPI = nullptr, *gbPISCOFINS = nullptr;
    TEdit *DBEdit6 = nullptr;   // "Natureza"
    TEdit *DBEdit7 = nullptr;   // "Enquadramento" of the ICMS group
    TEdit *DBEdit15 = nullptr;  // "Enquadramento" of the PIS/COFINS group
    TButton *cxButton1 = nullptr;
    TDataSource *DS_Nota = nullptr, *DS_Item = nullptr;

private:
    void arruma();
};

extern TF_MsgRegraNaoLocalizada *F_MsgRegraNaoLocalizada;
