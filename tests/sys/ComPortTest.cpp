// The serial port over a pseudo-terminal: the line settings it applies (speed, stop bits and flow
// control; a pseudo-terminal has no data bits or parity), packets framed by the stop string
// (split across reads, several in one read, with a start string), the lamp that follows the
// connection, and a port that cannot be opened.
#include "PseudoTerminal.h"
#include "sys/ComPort.h"

#include <gtest/gtest.h>

namespace {

TEST(ComPort, AppliesSpeedStopBitsAndFlowControlToTheLine)
{
    // One set of line settings with what the terminal must then report: esperada is the termios
    // speed and duas tells whether CSTOPB must be set. One and a half stop bits count as two,
    // because termios has a single flag for one or two. The values of bits and paridade differ
    // from case to case to show that they leave a pseudo-terminal's line alone.
    struct Caso {
        TBaudRate velocidade;
        speed_t esperada;
        TDataBits bits;
        TStopBits parada;
        bool duas;
        TParityBits paridade;
        TFlowControl fluxo;
    } casos[] = {
        {TBaudRate::br19200, B19200, TDataBits::dbSeven, TStopBits::sbTwoStopBits, true, TParityBits::prEven, TFlowControl::fcHardware},
        {TBaudRate::br2400, B2400, TDataBits::dbFive, TStopBits::sbOneStopBit, false, TParityBits::prOdd, TFlowControl::fcSoftware},
        {TBaudRate::br38400, B38400, TDataBits::dbEight, TStopBits::sbOne5StopBits, true, TParityBits::prMark, TFlowControl::fcNone},
        {TBaudRate::br9600, B9600, TDataBits::dbSix, TStopBits::sbOneStopBit, false, TParityBits::prSpace, TFlowControl::fcNone},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(BaudRateToInt(k.velocidade));
        // A new terminal and port for each case, so flags left by one case cannot satisfy the
        // next.
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        TComPort porta;
        porta.Port = pty.path;
        porta.BaudRate = k.velocidade;
        porta.DataBits = k.bits;
        porta.StopBits = k.parada;
        porta.Parity = k.paridade;
        porta.FlowControl.SetFlowControl(k.fluxo);
        ASSERT_NO_THROW(porta.Open());
        ASSERT_TRUE(porta.Connected());
        const termios t = pty.settings();
        EXPECT_EQ(cfgetospeed(&t), k.esperada);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, k.duas);
        // The pseudo-terminal keeps eight bits without parity whatever was asked.
        EXPECT_TRUE(porta.IsPseudoTerminal());
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        // Both flags are checked in every case: hardware control must leave IXON off, software
        // control must leave CRTSCTS off, and fcNone must have neither.
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, k.fluxo == TFlowControl::fcHardware);
        EXPECT_EQ((t.c_iflag & IXON) != 0, k.fluxo == TFlowControl::fcSoftware);
        EXPECT_EQ(porta.FlowControl.FlowControl(), k.fluxo);
        porta.Close();
        EXPECT_FALSE(porta.Connected());
    }
}

TEST(ComPort, PacketsEndAtTheStopStringAcrossAndWithinReads)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TComPort porta;
    porta.Port = pty.path;
    porta.FlowControl.SetFlowControl(TFlowControl::fcNone);
    TComDataPacket pacote;
    pacote.SetComPort(&porta);
    pacote.StopString = QStringLiteral("\r\n");
    QStringList lidos;
    pacote.OnPacket = [&lidos](QObject *, const QString &p) { lidos << p; };
    porta.Open();
    pty.write("0019412340");
    // The condition never holds, so this waits out its whole limit. Checking at once would pass
    // merely because nothing had been read yet.
    waitFor([] { return false; }, 100);
    EXPECT_TRUE(lidos.isEmpty()) << "no packet before its stop string";
    // This one write ends the first packet, holds a whole second one and begins a third whose stop
    // string is cut after the \r. Just two packets may come out: 0019412340 joined to 0000150000,
    // and 836 with its leading spaces kept.
    pty.write("0000150000\r\n  836\r\n4\r");
    ASSERT_TRUE(waitFor([&lidos] { return lidos.size() == 2; }));
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("00194123400000150000"), QStringLiteral("  836")}));
    pty.write("\n");
    ASSERT_TRUE(waitFor([&lidos] { return lidos.size() == 3; }));
    // The \r left from the earlier read has to pair with this \n; otherwise the packet would never
    // end or would carry the \r in its text.
    EXPECT_EQ(lidos.last(), "4");

    // With a start string, what comes before it is dropped.
    lidos.clear();
    pacote.StartString = QStringLiteral("\x02");
    // The literal is in two pieces because a \x escape takes in every hex digit that follows, so
    // 123 written directly after it would become part of the escape.
    pty.write("lixo\x02" "123\r\n");
    ASSERT_TRUE(waitFor([&lidos] { return lidos.size() == 1; }));
    EXPECT_EQ(lidos.first(), "123");
}

TEST(ComPort, LampFollowsTheConnectionAndAMissingDeviceRaises)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TComPort porta;
    porta.Port = pty.path;
    porta.FlowControl.SetFlowControl(TFlowControl::fcNone);
    TComLed lampada;
    int mudancas = 0;
    lampada.OnChange = [&mudancas](QObject *) { ++mudancas; };
    lampada.SetComPort(&porta);
    EXPECT_FALSE(lampada.Lit());
    porta.Open();
    EXPECT_TRUE(lampada.Lit());
    porta.Close();
    EXPECT_FALSE(lampada.Lit());
    // One change for opening and one for closing. The handler was set before the lamp was
    // attached, so attaching it to a closed port must not count as a change.
    EXPECT_EQ(mudancas, 2);

    TComPort ausente;
    ausente.Port = QStringLiteral("/dev/nao-existe-leitor");
    TComLed apagada;
    apagada.SetComPort(&ausente);
    EXPECT_THROW(ausente.Open(), EComPort);
    EXPECT_FALSE(ausente.Connected());
    EXPECT_FALSE(apagada.Lit());
    // COM names count from 1 and ttyS devices from 0, hence COM2 gives ttyS1. A bare device name
    // just gets /dev/ in front.
    EXPECT_EQ(TComPort::DevicePath(QStringLiteral("COM2")), "/dev/ttyS1");
    EXPECT_EQ(TComPort::DevicePath(QStringLiteral("ttyUSB0")), "/dev/ttyUSB0");
}

}  // namespace
