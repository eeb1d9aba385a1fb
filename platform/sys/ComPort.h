#pragma once
// The serial-port components the screens were written on: TComPort (the port and its settings),
// TComDataPacket (text packets framed by a start and a stop string) and TComLed (a lamp that
// lights while its port is connected), over Qt Serial Port. Everything runs on the thread that
// owns the port (the interface thread): received bytes, packets and lamp changes arrive as its
// events, as the original components delivered them.
#include "sys/Component.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <functional>

class QSerialPort;
class TComDataPacket;

enum class TBaudRate { brCustom, br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000, br57600, br115200 };
enum class TDataBits { dbFive, dbSix, dbSeven, dbEight };
enum class TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class TFlowControl { fcHardware, fcSoftware, fcNone, fcCustom };
enum class TDTRFlowControl { dtrDisable, dtrEnable, dtrHandshake };
enum class TRTSFlowControl { rtsDisable, rtsEnable, rtsHandshake, rtsToggle };

// The line settings of a flow-control choice.
struct TComFlowControl {
    bool OutCTSFlow = false;
    bool OutDSRFlow = false;
    TDTRFlowControl ControlDTR = TDTRFlowControl::dtrDisable;
    TRTSFlowControl ControlRTS = TRTSFlowControl::rtsDisable;
    bool XonXoffOut = false;
    bool XonXoffIn = false;
    // Which preset these settings are (fcCustom for any other mix).
    TFlowControl FlowControl() const;
    void SetFlowControl(TFlowControl preset);
};

int BaudRateToInt(TBaudRate rate);

class TComPort : public TComponent {
    Q_OBJECT
public:
    explicit TComPort(QObject *owner = nullptr);
    ~TComPort() override;

    // A Windows name "COMn" opens /dev/ttyS(n-1); any other name is a device path or a name
    // under /dev.
    QString Port;
    TBaudRate BaudRate = TBaudRate::br9600;
    TDataBits DataBits = TDataBits::dbEight;
    TStopBits StopBits = TStopBits::sbOneStopBit;
    TParityBits Parity = TParityBits::prNone;
    TComFlowControl FlowControl;

    // Opens with the settings above; raises EComPort when the device cannot be opened or set.
    void Open();
    void Close();
    bool Connected() const;
    // The open device is a pseudo-terminal (a virtual port without character framing).
    bool IsPseudoTerminal() const;
    // Settings changed while open take effect here.
    void ApplySettings();
    // The device path that Port names.
    static QString DevicePath(const QString &port);

    // Raised after the connection opened or closed (the lamps follow it).
    std::function<void(QObject *sender)> OnAfterOpen, OnAfterClose;
    // Every received chunk, before the packets take it.
    std::function<void(QObject *sender, const QByteArray &data)> OnRxBuf;
    qint64 Write(const QByteArray &data);

    QSerialPort *Device() const { return m_port; }

signals:
    void connectionChanged(bool connected);

private:
    friend class TComDataPacket;
    void received();
    QSerialPort *m_port;
    QList<TComDataPacket *> m_packets;
};

// A failure to open or set up a port.
class EComPort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TComDataPacket : public TComponent {
    Q_OBJECT
public:
    explicit TComDataPacket(QObject *owner = nullptr);
    ~TComDataPacket() override;

    void SetComPort(TComPort *port);
    TComPort *ComPort() const { return m_port; }
    // Empty start: a packet begins at the first byte after the previous one. The stop string
    // ends it and is not part of the text.
    QString StartString, StopString;
    // Text of more than this many characters without a stop string is dropped (0: no limit).
    int MaxBufferSize = 1024;
    std::function<void(QObject *sender, const QString &packet)> OnPacket;

    // Resets the framing, dropping a partial packet.
    void ResetBuffer() { m_buffer.clear(); }
    void HandleData(const QByteArray &data);

private:
    friend class TComPort;
    TComPort *m_port = nullptr;
    QByteArray m_buffer;
};

// The connection lamp: lit (green) while its port is connected.
class TComLed : public QWidget {
    Q_OBJECT
public:
    explicit TComLed(QWidget *parent = nullptr);
    void SetComPort(TComPort *port);
    TComPort *ComPort() const { return m_port; }
    bool Lit() const { return m_lit; }
    std::function<void(QObject *sender)> OnChange;

protected:
    void paintEvent(QPaintEvent *e) override;
    QSize sizeHint() const override { return {14, 14}; }

private:
    void setLit(bool on);
    TComPort *m_port = nullptr;
    bool m_lit = false;
    QMetaObject::Connection m_link;
};
