#pragma once
// "Selecione o Romaneio": one open load list of the user's sales regions or teams, chosen instead
// of a new one while orders are added to a load list. Created, shown and released by the
// assignment screen, which receives the chosen number.
#include "framework/C_Global_Form5.h"
#include "framework/U_NumEdit.h"

class TMontagemRomaneio;

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(QWidget *owner = nullptr);

    TNumEdit *NumEdit1;
    TSpeedButton *SpeedButton1;
    TSpeedButton *SpeedButton3;
    TPopupMenu *PopupMenu1;
    TMenuItem *Confirma1;

    QString vFiltroDigitacaoPedido = QStringLiteral("R");
    bool cancela = true;

    // The load lists offered in the current mode; with the number condition for the Ok step.
    QString SqlRomaneios(bool porNumero) const;

    void FormCreate() override;
    void FormClose(TCloseAction &action) override;
    void SpeedButton1Click();
    void B_SairClick(QObject *sender) override;
    void Sair1Click(QObject *sender) override;
    void SpeedButton3Click();

private:
    TMontagemRomaneio *m_tela;
    bool m_confirmado = false;
};

extern TF_DigitacaoPedidoSelecionaRomaneio *F_DigitacaoPedidoSelecionaRomaneio;
