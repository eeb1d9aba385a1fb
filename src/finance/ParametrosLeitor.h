#pragma once
// The serial reader of a workstation (NOVRA_PCP.PARAMETRO_BALANCA, "/*PRG #6018 */"): its row for
// the current company and workstation, and the port settings it gives. Both the payment
// modality's barcode reader and the cheque reader set their ports from it.
#include <memory>

class QWidget;
class TComPort;
class TQuery;

// The row of the current company and this workstation (upper case), opened; empty when none.
std::unique_ptr<TQuery> ParametrosLeitor();
// Port name, speed, data bits, stop bits, parity and flow control from the row: a speed or data
// bits not understood and an unknown flow control keep the port's; stop bits other than 1 or
// 1.5 mean two; a parity other than the four names means space.
void AplicaParametrosLeitor(TComPort *porta, TQuery *parametros);
// The box of a reader that could not be set up.
void AvisaLeitorIndisponivel();
// The reader's set-up button: the port's own dialog, the port closed around it; errors ignored.
void ConfiguraPortaLeitor(TComPort *porta, QWidget *dono);
