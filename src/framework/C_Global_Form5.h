#pragma once
// The second family of dialog and single-record bases: as the first, with Enter leaving memos
// alone and the "Fechar a tela" close button.
#include "vcl/Controls.h"
#include "vcl/Menus.h"

class TF_Global_Form5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *owner = nullptr);

    TPanel *Panel_ToolBar;
    TBevel *Bevel_Panel;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TPanel *Panel_Separator_1;
    QWidget *Panel_Client;
};

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *owner = nullptr);

    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1;

    void FormCreate() override;
    void FormKeyPress(QChar &key) override;
    virtual void B_SairClick(QObject *sender);
    virtual void Sair1Click(QObject *sender);
};
