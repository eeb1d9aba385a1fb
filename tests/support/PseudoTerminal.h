#pragma once
// A pseudo-terminal pair standing in for a serial line: the port under test opens the slave's
// path, the test writes into and reads the line settings from the master.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

struct PseudoTerminal {
    int master = -1, slave = -1;
    QString path;
    PseudoTerminal()
    {
        char nome[256] = {};
        if (openpty(&master, &slave, nome, nullptr, nullptr) == 0)
            path = QString::fromLocal8Bit(nome);
    }
    ~PseudoTerminal()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    bool ok() const { return master >= 0; }
    void write(const QByteArray &dados) { (void)!::write(master, dados.constData(), size_t(dados.size())); }
    termios settings() const
    {
        termios t{};
        tcgetattr(master, &t);
        return t;
    }
};

// Runs the event loop until the condition holds or two seconds passed.
inline bool waitFor(const std::function<bool()> &condicao, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condicao();
}
