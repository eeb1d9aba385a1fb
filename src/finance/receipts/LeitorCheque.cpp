/*
 * Reads cheques from a serial CMC-7 reader and hands the cut fields to the owning form.
 * ConfiguraLeitor loads the stored parameters and opens the port; from then on each framed packet
 * goes through the activity check to TrataLinha, which cuts it and calls OnLeitura. The lamp's
 * hint follows the port as it opens and closes.
 */
#include "finance/receipts/LeitorCheque.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "finance/ParametrosLeitor.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/ComPort.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QWidget>

namespace cheque {

// Yields nothing unless exactly 30 characters remain after cleaning, so the fixed offsets below
// stay in range.
std::optional<CamposCMC7> cortaCMC7(const QString &linha)
{
    const QString t = LimpaLeituraCMC7(linha);
    if (t.size() != 30)
        return std::nullopt;
    // Positions count from 0: the pieces cover 0-2, 3-6, 11-16 and 23-28. The characters between
    // them survive only in the full line, kept as the last member.
    return CamposCMC7{t.mid(0, 3), t.mid(3, 4), t.mid(11, 6), t.mid(23, 6), t};
}

}  // namespace cheque

TLeitorCheque::TLeitorCheque(QWidget *form, QWidget *paiLampada) : QObject(form), m_form(form)
{
    // As designed, before any parameters apply.
    ComPort = new TComPort(this);
    ComPort->SetName(QStringLiteral("ComPort"));
    ComPort->Port = QStringLiteral("COM2");
    ComPort->BaudRate = TBaudRate::br2400;
    ComPort->DataBits = TDataBits::dbSeven;
    ComPort->Parity = TParityBits::prNone;
    ComPort->StopBits = TStopBits::sbOneStopBit;
    ComPort->FlowControl.SetFlowControl(TFlowControl::fcNone);
    ComDataPacket1 = new TComDataPacket(this);
    ComDataPacket1->SetName(QStringLiteral("ComDataPacket1"));
    ComDataPacket1->SetComPort(ComPort);
    ComDataPacket1->OnPacket = [this](QObject *, const QString &p) {
        // Without an Ativo callback, the form's window must be the active one; otherwise the
        // packet is dropped, not queued. The text is captured by value because p is only a
        // reference.
        if (Ativo ? Ativo() : QApplication::activeWindow() == m_form->window())
            DispatchEvent([this, p] { TrataLinha(p); });
    };
    ComLed1 = new TComLed(paiLampada);
    ComLed1->setObjectName(QStringLiteral("ComLed1"));
    ComLed1->SetComPort(ComPort);
    ComLed1->setToolTip(QStringLiteral("Leitor Desativado"));
    ComPort->OnAfterOpen = [this](QObject *) { ComLed1->setToolTip(QStringLiteral("Leitor Ativado")); };
    ComPort->OnAfterClose = [this](QObject *) { ComLed1->setToolTip(QStringLiteral("Leitor Desativado")); };
}

TLeitorCheque::~TLeitorCheque()
{
    // The port is a QObject child, so it still exists here and is deleted after this body.
    if (ComPort->Connected())
        ComPort->Close();
}

// True does not mean the port is open: missing parameters or a type other than "S" also return
// true. False follows a failure the user has been told about.
bool TLeitorCheque::ConfiguraLeitor()
{
    try {
        auto q = ParametrosLeitor();
        Tipo_Leitor = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("TIPO_LEITOR"))->AsString();
        if (q->IsEmpty() || Tipo_Leitor != QLatin1String("S"))
            return true;
        if (ComPort->Connected())
            ComPort->Close();
        AplicaParametrosLeitor(ComPort, q.get());
        // A packet runs from STX and "<" to ":" and ETX. Framing is set and leftovers are cleared
        // before opening, so the first read starts clean.
        ComDataPacket1->StartString = QStringLiteral("\x02<");
        ComDataPacket1->StopString = QStringLiteral(":\x03");
        ComDataPacket1->ResetBuffer();
        ComPort->Open();
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        AvisaLeitorIndisponivel();
        return false;
    }
}

void TLeitorCheque::Configurar() { ConfiguraPortaLeitor(ComPort, m_form); }

// True means the line was cut and OnLeitura, if set, did not throw.
bool TLeitorCheque::TrataLinha(const QString &texto)
{
    // A line that is not a whole CMC-7 line sets nothing: half a cheque is worse than none.
    const auto campos = cheque::cortaCMC7(texto);
    if (!campos) {
        MessageBox(QStringLiteral("Erro na leitura do cheque!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return false;
    }
    try {
        if (OnLeitura)
            OnLeitura(*campos);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        MessageBox(QStringLiteral("Erro na leitura do cheque!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}
