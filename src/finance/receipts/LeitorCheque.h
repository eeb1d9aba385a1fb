#pragma once
// The cheque reader of the post-dated cheque editor: the CMC-7 line at the foot of a Brazilian
// cheque, from a reader on a serial port (framed by STX "<" ... ":" ETX) or typed into the
// barcode field by a keyboard-like reader, cut into bank, agency, cheque number and account.
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TComPort;
class TComDataPacket;
class TComLed;

namespace cheque {

// A cleaned CMC-7 line (30 characters) and the fields it gives.
struct CamposCMC7 {
    QString banco;    // positions 1-3
    QString agencia;  // 4-7
    QString cheque;   // 12-17
    QString conta;    // 24-29
    QString codigoBarra;  // the whole cleaned line
};
// The line cleaned of its separators; nothing when what is left is not 30 characters.
std::optional<CamposCMC7> cortaCMC7(const QString &linha);

}  // namespace cheque

// The reader of one cheque editor: the port, its packet splitter and the status lamp, set from
// the workstation's peripheral parameters.
class TLeitorCheque : public QObject {
    Q_OBJECT
public:
    // `form`: the editor, whose lamp the reader places and whose lines only it handles.
    explicit TLeitorCheque(QWidget *form, QWidget *paiLampada);
    ~TLeitorCheque() override;

    TComPort *ComPort;
    TComDataPacket *ComDataPacket1;
    TComLed *ComLed1;
    // The workstation's reader type: "S" serial, "L" keyboard; empty without a parameter row.
    QString Tipo_Leitor;

    // Reads the parameters; a serial reader gets its port set and opened. A failure shows the
    // set-up box and leaves the editor usable (false).
    bool ConfiguraLeitor();
    // "Configurar": the port's own set-up dialog, the port closed around it; errors ignored.
    void Configurar();
    // A line received or typed: its fields to OnLeitura, or the box "Erro na leitura do cheque!"
    // and nothing set.
    bool TrataLinha(const QString &texto);

    std::function<void(const cheque::CamposCMC7 &)> OnLeitura;
    // Lines that arrive while this is false are ignored (another form is active).
    std::function<bool()> Ativo;

private:
    QWidget *m_form;
};
