#pragma once
// The first family of dialog and single-record bases: white toolbar at the top, "&Sair",
// Escape closes, Enter moves to the next field (memos included).
#include "vcl/Controls.h"
#include "vcl/Menus.h"

class TF_Global_Form : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget *owner = nullptr);

    TPanel *Panel_ToolBar;
    TBevel *Bevel_Panel;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    // Where descendants put their controls, below the toolbar.
    QWidget *Panel_Client;

    virtual void B_SairClick(QObject *sender);
};

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *owner = nullptr);

    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1;

    void FormCreate() override;
    void FormKeyPress(QChar &key) override;
    void B_SairClick(QObject *sender) override;
    virtual void Sair1Click(QObject *sender);
};
