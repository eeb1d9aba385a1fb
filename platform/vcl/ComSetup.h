#pragma once
// The setup dialog of a serial port: port, speed, data bits, stop bits, parity and flow control,
// shown modally; OK applies the choices to the port (reopening it when it was connected).
#include "sys/ComPort.h"
#include "vcl/Controls.h"

class TComSetup : public TForm {
    Q_OBJECT
public:
    explicit TComSetup(TComPort *port, QWidget *owner = nullptr);
    TComboBox *cbPorta, *cbVelocidade, *cbBitsDados, *cbBitsParada, *cbParidade, *cbFluxo;
    TButton *btOk, *btCancela;
    // Takes the dialog's choices into the port.
    void Aplica();

private:
    TComPort *m_port;
};

// Shows the setup dialog of the port; true when the user confirmed it.
bool ShowComSetupDialog(TComPort *port, QWidget *owner = nullptr);
