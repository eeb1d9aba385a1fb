#pragma once
// The one place unhandled errors end: the user text the database's error package gives for the
// message, with the technical text kept for support; accounting errors ("CTB_ONLINE") list the
// recorded inconsistencies instead.
#include "vcl/Controls.h"
#include "vcl/Menus.h"

#include <exception>

class TF_Erro : public TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner = nullptr);

    TMemo *Memo1;
    TSpeedButton *SpeedButton1;
    TPopupMenu *PopupMenu1;
    TMenuItem *Copiarinformaestcnicas1;
    TMenuItem *Fechar1;
    QString sMensagemTecnica;

    // The application's exception handler.
    void Translate(QObject *sender, std::exception_ptr error);
    void SpeedButton1Click(QObject *sender);
    void Copiarinformaestcnicas1Click(QObject *sender);
    // The clipboard text "Copiar informações técnicas" writes.
    QString InformacoesTecnicas() const;

private:
    void accountingPath();
};

extern TF_Erro *F_Erro;

// The message of any exception, as the error form shows it.
QString MensagemDaExcecao(std::exception_ptr error);
