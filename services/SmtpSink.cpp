/*
 * Runs a small SMTP server on the loopback interface that keeps the mail it receives for a test to
 * read. The constructor opens the port and starts a thread, which serves one connection at a time:
 * loop accepts and atende holds the whole dialogue. A message is stored when its DATA ends, and
 * recebidas hands out copies. The mutex guards the stored messages and the scripted refusal, which
 * both threads use.
 */
#include "SmtpSink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

bool envia(int s, const QByteArray &linha)
{
    const QByteArray d = linha + "\r\n";
    qsizetype feito = 0;
    // send may take only part of the bytes, so the rest is sent again from where it stopped.
    // MSG_NOSIGNAL turns a connection closed by the client into an error return instead of a
    // signal that would end the process.
    while (feito < d.size()) {
        const ssize_t n = ::send(s, d.constData() + feito, size_t(d.size() - feito), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

// Reads one CRLF line (without it); false at the end of the connection or after 10 s of silence.
bool leLinha(int s, QByteArray &buffer, QByteArray &linha)
{
    for (;;) {
        // The buffer is searched before waiting, because one recv can bring several lines: the
        // rest stays in it for the next call. A connection therefore has to keep the same buffer
        // throughout.
        const qsizetype fim = buffer.indexOf("\r\n");
        if (fim >= 0) {
            linha = buffer.left(fim);
            buffer.remove(0, fim + 2);
            return true;
        }
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return false;
        char tmp[4096];
        const ssize_t n = ::recv(s, tmp, sizeof tmp, 0);
        if (n <= 0)
            return false;
        buffer.append(tmp, n);
    }
}

QString endereco(const QByteArray &argumento)
{
    // "FROM:<x> SIZE=10" gives "x", and the empty sender "<>" gives an empty string. Without
    // brackets the whole argument is taken, trimmed.
    const qsizetype a = argumento.indexOf('<'), b = argumento.indexOf('>');
    if (a >= 0 && b > a)
        return QString::fromUtf8(argumento.mid(a + 1, b - a - 1));
    return QString::fromUtf8(argumento.trimmed());
}

}  // namespace

QString SmtpSink::Mensagem::assunto() const
{
    for (const QByteArray &l : dados.split('\n')) {
        // The first blank line ends the headers, so a line of the body that starts with "Subject:
        // " is not taken.
        if (l.trimmed().isEmpty())
            break;
        if (l.startsWith("Subject: ")) {
            QByteArray v = l.mid(9).trimmed();
            // The opening mark has 10 characters and the closing one 2, hence size - 12 for the
            // Base64 text between them.
            if (v.startsWith("=?UTF-8?B?") && v.endsWith("?="))
                return QString::fromUtf8(QByteArray::fromBase64(v.mid(10, v.size() - 12)));
            return QString::fromUtf8(v);
        }
    }
    return QString();
}

QString SmtpSink::Mensagem::corpo() const
{
    // The body is what follows the first blank line, with no transfer encoding undone; without
    // such a line it is empty.
    const qsizetype i = dados.indexOf("\r\n\r\n");
    return i < 0 ? QString() : QString::fromUtf8(dados.mid(i + 4));
}

SmtpSink::SmtpSink()
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_escuta < 0)
        throw std::runtime_error("smtp sink: socket");
    const int um = 1;
    ::setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back after the bind.
    a.sin_port = 0;
    if (::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_escuta, 8) != 0)
        throw std::runtime_error("smtp sink: bind");
    socklen_t n = sizeof a;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n);
    m_port = ntohs(a.sin_port);
    // Started last, since the thread uses the listening socket at once.
    m_thread = std::thread([this] { loop(); });
}

SmtpSink::~SmtpSink()
{
    // The flag is set before the join, or loop would not end. A conversation under way is not
    // interrupted: the join waits for atende to return.
    m_parar = true;
    ::shutdown(m_escuta, SHUT_RDWR);
    ::close(m_escuta);
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<SmtpSink::Mensagem> SmtpSink::recebidas() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_recebidas;
}

void SmtpSink::recusaCom(const QByteArray &resposta)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stays in force for each MAIL that follows until it is replaced; an empty answer makes the
    // sink accept again.
    m_recusa = resposta;
}

void SmtpSink::loop()
{
    while (!m_parar) {
        pollfd p{m_escuta, POLLIN, 0};
        // The 200 ms limit lets the loop look at m_parar even when no client connects.
        if (::poll(&p, 1, 200) <= 0)
            continue;
        const int cliente = ::accept(m_escuta, nullptr, nullptr);
        if (cliente < 0)
            continue;
        atende(cliente);
        ::close(cliente);
    }
}

void SmtpSink::atende(int s)
{
    QByteArray buffer, linha;
    // Lives as long as the connection, so the credentials of one AUTH go into every message sent
    // over it.
    Mensagem atual;
    if (!envia(s, "220 127.0.0.1 sink ESMTP"))
        return;
    while (leLinha(s, buffer, linha)) {
        const QByteArray verbo = linha.left(linha.indexOf(' ') < 0 ? linha.size() : linha.indexOf(' ')).toUpper();
        const QByteArray resto = linha.indexOf(' ') < 0 ? QByteArray() : linha.mid(linha.indexOf(' ') + 1);
        if (verbo == "EHLO" || verbo == "HELO") {
            // A hyphen after the code announces another line; the space in the third line marks
            // the last.
            envia(s, "250-127.0.0.1");
            envia(s, "250-AUTH PLAIN LOGIN");
            envia(s, "250 8BITMIME");
        } else if (verbo == "AUTH") {
            const QList<QByteArray> partes = resto.split(' ');
            const QByteArray mecanismo = partes.value(0).toUpper();
            if (mecanismo == "PLAIN") {
                // The credential may come on the AUTH line itself or, after a 334 prompt, on a
                // line of its own.
                QByteArray credencial = partes.value(1);
                if (credencial.isEmpty()) {
                    envia(s, "334 ");
                    if (!leLinha(s, buffer, credencial))
                        return;
                }
                // The decoded text has three parts separated by NUL: an identity that is often
                // empty, the user and the password, so 1 and 2 are read. They are recorded, not
                // checked.
                const QList<QByteArray> c = QByteArray::fromBase64(credencial).split('\0');
                atual.usuario = QString::fromUtf8(c.value(1));
                atual.senha = QString::fromUtf8(c.value(2));
                envia(s, "235 2.7.0 Authentication successful");
            } else if (mecanismo == "LOGIN") {
                QByteArray u, p;
                envia(s, "334 VXNlcm5hbWU6");
                if (!leLinha(s, buffer, u))
                    return;
                envia(s, "334 UGFzc3dvcmQ6");
                if (!leLinha(s, buffer, p))
                    return;
                atual.usuario = QString::fromUtf8(QByteArray::fromBase64(u));
                atual.senha = QString::fromUtf8(QByteArray::fromBase64(p));
                envia(s, "235 2.7.0 Authentication successful");
            } else {
                envia(s, "504 5.5.4 Unrecognized authentication type");
            }
        } else if (verbo == "MAIL") {
            QByteArray recusa;
            {
                // Copied under the lock and sent after it is released, so a slow client does not
                // hold up the test's calls.
                std::lock_guard<std::mutex> lock(m_mutex);
                recusa = m_recusa;
            }
            if (!recusa.isEmpty()) {
                envia(s, recusa);
                continue;
            }
            atual.de = endereco(resto);
            // A new MAIL starts a new envelope; without this the recipients of the previous
            // message would be kept.
            atual.para.clear();
            envia(s, "250 2.1.0 Ok");
        } else if (verbo == "RCPT") {
            atual.para << endereco(resto);
            envia(s, "250 2.1.5 Ok");
        } else if (verbo == "DATA") {
            envia(s, "354 End data with <CR><LF>.<CR><LF>");
            QByteArray dados;
            for (;;) {
                // A connection lost before the final dot drops the message.
                if (!leLinha(s, buffer, linha))
                    return;
                if (linha == ".")
                    break;
                // The client doubles a dot that starts a line so that it is not taken for the end:
                // "..x" is stored as ".x".
                if (linha.startsWith(".."))
                    linha.remove(0, 1);
                dados += linha + "\r\n";
            }
            atual.dados = dados;
            {
                // Stored before the reply goes out, so a client that has read the 250 finds its
                // message in recebidas.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_recebidas.push_back(atual);
            }
            envia(s, "250 2.0.0 Ok: queued");
        } else if (verbo == "RSET" || verbo == "NOOP") {
            envia(s, "250 2.0.0 Ok");
        } else if (verbo == "QUIT") {
            envia(s, "221 2.0.0 Bye");
            return;
        } else {
            envia(s, "502 5.5.2 Command not recognized");
        }
    }
}
