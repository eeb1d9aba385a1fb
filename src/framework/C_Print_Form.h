#pragma once
// Report-parameter screens with "&Visualiza", "&Imprime" and "&Sair"; the two print buttons are
// guarded against a second click while the first one still runs.
#include "framework/PlanilhaXLS.h"
#include "print/PrintDialogs.h"
#include "sys/LangDispatcher.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

class TPrintButtonGuard {
public:
    // Keeps the descendant's handlers of the two buttons and puts guarded ones in their place.
    void install(TForm *form, TSpeedButton *visualiza, TSpeedButton *imprime);
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;
    bool BotaoClicado = false;

private:
    void guarded(TForm *form, const TNotifyEvent &handler, QObject *sender);
};

class TF_Print_Form : public TForm {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget *owner = nullptr);
    TToolBar *ToolBar1;
    TSpeedButton *B_Visualiza;
    TSpeedButton *B_Imprime;
    TSpeedButton *B_Sair;
    TPopupMenu *PopupMenu1;
    TPrintDialog *PrintDialog1;  // page numbers allowed
    QWidget *Panel_Client;
    TPrintButtonGuard Guarda;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar &key) override;
    virtual void B_VisualizaClick(QObject *) {}
    virtual void B_ImprimeClick(QObject *) {}
};

class TF_Print_Form5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *owner = nullptr);
    TToolBar *ToolBar1;
    TSpeedButton *B_Visualiza;
    TSpeedButton *B_Imprime;
    TSpeedButton *B_Exportar;
    TSpeedButton *B_Envia;
    TSpeedButton *B_Sair;
    TPrintDialog *PrintDialog1;  // page numbers allowed
    TsiLang *siLang;             // the form's translations
    TXLSFile *XLS;               // spreadsheet file of the descendant's export
    QWidget *Panel_Client;
    TPrintButtonGuard Guarda;

    void FormCreate() override;
    void FormShow() override { TForm::FormShow(); }
    void FormKeyPress(QChar &key) override;
    virtual void B_VisualizaClick(QObject *) {}
    virtual void B_ImprimeClick(QObject *) {}
};
