/*
 * Drives a serial line through QSerialPort, cuts the received bytes into text packets and shows
 * the connection as a lamp. Open applies the settings before it announces the connection; from
 * then on each readyRead drains the device, hands the chunk to OnRxBuf and then to the attached
 * packet components. Each component keeps its own buffer, so one stream can be framed in several
 * ways at once. Port and packets point at each other, and both SetComPort and the port's
 * destructor keep the two ends in step.
 */
#include "sys/ComPort.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSerialPort>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Finds the preset by applying each one to a scratch copy and comparing all six fields, so the
// presets are defined only in SetFlowControl. A default-constructed value has DTR disabled,
// matches no preset and gives fcCustom.
TFlowControl TComFlowControl::FlowControl() const
{
    TComFlowControl p;
    for (TFlowControl f : {TFlowControl::fcHardware, TFlowControl::fcSoftware, TFlowControl::fcNone}) {
        p.SetFlowControl(f);
        if (p.OutCTSFlow == OutCTSFlow && p.OutDSRFlow == OutDSRFlow && p.ControlDTR == ControlDTR && p.ControlRTS == ControlRTS &&
            p.XonXoffOut == XonXoffOut && p.XonXoffIn == XonXoffIn)
            return f;
    }
    return TFlowControl::fcCustom;
}

void TComFlowControl::SetFlowControl(TFlowControl preset)
{
    switch (preset) {
    case TFlowControl::fcHardware:
        *this = TComFlowControl{true, false, TDTRFlowControl::dtrEnable, TRTSFlowControl::rtsHandshake, false, false};
        break;
    case TFlowControl::fcSoftware:
        *this = TComFlowControl{false, false, TDTRFlowControl::dtrEnable, TRTSFlowControl::rtsEnable, true, true};
        break;
    case TFlowControl::fcNone:
        *this = TComFlowControl{false, false, TDTRFlowControl::dtrEnable, TRTSFlowControl::rtsEnable, false, false};
        break;
    // Custom names no particular mix, so the fields stay as they are.
    case TFlowControl::fcCustom:
        break;
    }
}

int BaudRateToInt(TBaudRate rate)
{
    switch (rate) {
    case TBaudRate::br110: return 110;
    case TBaudRate::br300: return 300;
    case TBaudRate::br600: return 600;
    case TBaudRate::br1200: return 1200;
    case TBaudRate::br2400: return 2400;
    case TBaudRate::br4800: return 4800;
    case TBaudRate::br9600: return 9600;
    case TBaudRate::br14400: return 14400;
    case TBaudRate::br19200: return 19200;
    case TBaudRate::br38400: return 38400;
    case TBaudRate::br56000: return 56000;
    case TBaudRate::br57600: return 57600;
    case TBaudRate::br115200: return 115200;
    // brCustom carries no number of its own and falls through to 9600.
    case TBaudRate::brCustom: break;
    }
    return 9600;
}

TComPort::TComPort(QObject *owner) : TComponent(owner), m_port(new QSerialPort(this))
{
    Port = QStringLiteral("COM1");
    connect(m_port, &QSerialPort::readyRead, this, [this] { received(); });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A device that went away closes the connection, and the lamps go dark.
        if (e == QSerialPort::ResourceError && m_port->isOpen())
            Close();
    });
}

TComPort::~TComPort()
{
    // Packets may outlive the port; with the pointer cleared, their destructors do not reach into
    // a freed list.
    for (TComDataPacket *p : m_packets)
        p->m_port = nullptr;
    // Closing the device directly raises neither connectionChanged nor OnAfterClose during
    // destruction.
    if (m_port->isOpen())
        m_port->close();
}

QString TComPort::DevicePath(const QString &port)
{
    // "COM3" gives /dev/ttyS2. "COM0", or a number too large for an int, fails the test below and
    // is taken as a name under /dev.
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(port.trimmed());
    if (m.hasMatch() && m.captured(1).toInt() > 0)
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (port.startsWith(QLatin1Char('/')))
        return port;
    return QStringLiteral("/dev/") + port.trimmed();
}

void TComPort::ApplySettings()
{
    // Throws, so the first refused setting ends the method; those applied before it stay in force.
    auto falha = [this](const char *o) {
        throw EComPort(QStringLiteral("%1: %2 (%3)").arg(Port, QString::fromLatin1(o), m_port->errorString()).toStdString());
    };
    if (!m_port->setBaudRate(BaudRateToInt(BaudRate)))
        falha("speed");
    // A pseudo-terminal (a virtual port) carries bytes without character framing: its driver
    // refuses data bits and parity, which mean nothing there.
    const bool virtual_ = IsPseudoTerminal();
    // Indexed by the enum's value: the entries must keep the order of TDataBits, as those of the
    // parity table must keep that of TParityBits.
    static const QSerialPort::DataBits bits[] = {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8};
    if (!m_port->setDataBits(bits[int(DataBits)]) && !virtual_)
        falha("data bits");
    // POSIX lines have no one and a half stop bits; the nearest is two.
    if (!m_port->setStopBits(StopBits == TStopBits::sbOneStopBit ? QSerialPort::OneStop : QSerialPort::TwoStop))
        falha("stop bits");
    static const QSerialPort::Parity paridades[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                     QSerialPort::SpaceParity};
    if (!m_port->setParity(paridades[int(Parity)]) && !virtual_)
        falha("parity");
    // Qt offers one mode for the whole line, so hardware control wins when both kinds are asked
    // for. OutDSRFlow plays no part in the choice.
    QSerialPort::FlowControl fluxo = QSerialPort::NoFlowControl;
    if (FlowControl.OutCTSFlow || FlowControl.ControlRTS == TRTSFlowControl::rtsHandshake)
        fluxo = QSerialPort::HardwareControl;
    else if (FlowControl.XonXoffOut || FlowControl.XonXoffIn)
        fluxo = QSerialPort::SoftwareControl;
    if (!m_port->setFlowControl(fluxo))
        falha("flow control");
}

void TComPort::Open()
{
    if (m_port->isOpen())
        return;
    m_port->setPortName(DevicePath(Port));
    if (!m_port->open(QIODevice::ReadWrite))
        throw EComPort(QStringLiteral("%1: %2").arg(Port, m_port->errorString()).toStdString());
    try {
        ApplySettings();
    } catch (...) {
        // The connection has not been announced yet, so the device is closed directly; Close()
        // would report the end of a connection nobody saw begin.
        m_port->close();
        throw;
    }
    // DTR follows its setting where the line has one (a pseudo-terminal has none).
    if (FlowControl.ControlDTR != TDTRFlowControl::dtrHandshake)
        m_port->setDataTerminalReady(FlowControl.ControlDTR == TDTRFlowControl::dtrEnable);
    // Drops errors left by settings a pseudo-terminal refused and ApplySettings let pass.
    m_port->clearError();
    // Half a packet from an earlier connection must not be joined to the first bytes of this one.
    for (TComDataPacket *p : m_packets)
        p->ResetBuffer();
    emit connectionChanged(true);
    if (OnAfterOpen)
        OnAfterOpen(this);
}

void TComPort::Close()
{
    if (!m_port->isOpen())
        return;
    // The device closes before anyone is told, so listeners already see Connected() as false.
    m_port->close();
    emit connectionChanged(false);
    if (OnAfterClose)
        OnAfterClose(this);
}

bool TComPort::IsPseudoTerminal() const
{
    const int fd = m_port->isOpen() ? int(m_port->handle()) : -1;
    if (fd < 0)
        return false;
    struct stat st {};
    // Unix 98 pseudo-terminal slaves have majors 136 to 143.
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

bool TComPort::Connected() const { return m_port->isOpen(); }

// Returns -1 when closed; otherwise the number of bytes accepted, which Qt sends later from the
// event loop.
qint64 TComPort::Write(const QByteArray &data) { return m_port->isOpen() ? m_port->write(data) : -1; }

void TComPort::received()
{
    const QByteArray dados = m_port->readAll();
    if (dados.isEmpty())
        return;
    if (OnRxBuf)
        OnRxBuf(this, dados);
    // A handler may close the port or drop a packet component: work on a copy.
    const QList<TComDataPacket *> pacotes = m_packets;
    // A packet deleted by a handler has left m_packets through its destructor, so the look-up
    // skips its stale pointer without dereferencing it.
    for (TComDataPacket *p : pacotes)
        if (m_packets.contains(p))
            p->HandleData(dados);
}

TComDataPacket::TComDataPacket(QObject *owner) : TComponent(owner) {}

TComDataPacket::~TComDataPacket() { SetComPort(nullptr); }

// Leaves the old port before joining the new one, so setting the same port twice still lists the
// packet once. Buffered bytes are dropped either way.
void TComDataPacket::SetComPort(TComPort *port)
{
    if (m_port)
        m_port->m_packets.removeAll(this);
    m_port = port;
    if (m_port)
        m_port->m_packets << this;
    m_buffer.clear();
}

// Takes as many packets as the buffer holds and keeps the remainder for the next chunk. With start
// "<" and stop ">", the buffer "<12><3" gives de = 1 and f = 3, delivers "12" and leaves "<3".
void TComDataPacket::HandleData(const QByteArray &data)
{
    m_buffer += data;
    const QByteArray inicio = StartString.toLatin1();
    const QByteArray fim = StopString.toLatin1();
    for (;;) {
        int de = 0;
        if (!inicio.isEmpty()) {
            const int i = m_buffer.indexOf(inicio);
            if (i < 0) {
                // Keep only what may still be the beginning of a start string.
                m_buffer = m_buffer.right(inicio.size() - 1);
                return;
            }
            de = i + int(inicio.size());
        }
        if (fim.isEmpty()) {
            // Without a stop string every chunk is a packet.
            const QByteArray pacote = m_buffer.mid(de);
            m_buffer.clear();
            if (!pacote.isEmpty() && OnPacket)
                OnPacket(this, QString::fromLatin1(pacote));
            return;
        }
        // Searching from de keeps a stop string equal to the start string from matching the start
        // itself.
        const int f = m_buffer.indexOf(fim, de);
        if (f < 0) {
            // The start string is still in the buffer and counts towards the limit.
            if (MaxBufferSize > 0 && m_buffer.size() > MaxBufferSize)
                m_buffer.clear();
            return;
        }
        const QByteArray pacote = m_buffer.mid(de, f - de);
        // The packet and its stop string leave the buffer before the handler runs, so a
        // ResetBuffer call there drops only what follows.
        m_buffer.remove(0, f + fim.size());
        if (OnPacket)
            OnPacket(this, QString::fromLatin1(pacote));
    }
}

TComLed::TComLed(QWidget *parent) : QWidget(parent) { setFixedSize(14, 14); }

void TComLed::SetComPort(TComPort *port)
{
    // Without this the previous port would go on switching the lamp.
    if (m_link)
        disconnect(m_link);
    m_port = port;
    if (m_port)
        m_link = connect(m_port, &TComPort::connectionChanged, this, [this](bool on) { setLit(on); });
    // The port may already be open, and the signal reports only later changes; a null port turns
    // the lamp off.
    setLit(m_port && m_port->Connected());
}

void TComLed::setLit(bool on)
{
    // OnChange is raised for real changes only, not when the same state is set again.
    if (on == m_lit)
        return;
    m_lit = on;
    update();
    if (OnChange)
        OnChange(this);
}

void TComLed::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    p.setBrush(m_lit ? QColor(0, 200, 0) : QColor(0, 70, 0));
    // Inset by one pixel so the smoothed outline is not cut off at the widget's edge.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}
