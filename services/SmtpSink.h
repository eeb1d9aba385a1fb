#pragma once
// A local SMTP server on 127.0.0.1 at a free port that accepts every message and keeps it (the
// tests' mail sink). It speaks plain SMTP with AUTH PLAIN and LOGIN; it never relays.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SmtpSink {
public:
    struct Mensagem {
        QString de;
        QStringList para;
        QByteArray dados;  // headers and body as received (dot-stuffing removed)
        QString usuario;   // who authenticated, empty without AUTH
        QString senha;
        QString assunto() const;  // the Subject header, RFC 2047 decoded
        QString corpo() const;    // the body, UTF-8
    };

    SmtpSink();
    ~SmtpSink();
    SmtpSink(const SmtpSink &) = delete;
    SmtpSink &operator=(const SmtpSink &) = delete;

    int port() const { return m_port; }
    std::vector<Mensagem> recebidas() const;
    // Every following transaction is refused at MAIL FROM with this reply (empty: accept).
    void recusaCom(const QByteArray &resposta);

private:
    void atende(int cliente);
    void loop();

    int m_escuta = -1;
    int m_port = 0;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Mensagem> m_recebidas;
    QByteArray m_recusa;
};
