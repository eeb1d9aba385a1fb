#pragma once
// Modal parameter dialogs with "&OK" and "&Cancela" (password and release confirmations, print
// parameters, note cancellation and the like).
#include "vcl/Controls.h"

class TFilter : public TForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget *owner = nullptr);
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    QWidget *Panel_Client;

    virtual void B_OKClick(QObject *sender);
    virtual void B_CancelaClick(QObject *sender);
    void FormKeyPress(QChar &key) override;
};

class TFilter5 : public TForm {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *owner = nullptr);
    TToolBar *ToolBar1;
    TSpeedButton *SpeedButton2;  // "&OK"
    TSpeedButton *SpeedButton1;  // "&Cancela"
    QWidget *Panel_Client;

    virtual void SpeedButton2Click(QObject *sender);
    virtual void SpeedButton1Click(QObject *sender);
    void FormKeyPress(QChar &key) override;
};
