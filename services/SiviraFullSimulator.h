#pragma once
// Simulator of the older trip-monitoring SOAP service (path /sivirafull/Service.asmx, SOAP 1.1,
// document style): ImportarViagem and CancelarViagem answer Id and Mensagem after checking login
// and password; tests script the answers (Id 0 and a message, faults, delays) and read what came.
// It holds the trips it imported (by Id, with their Identificador; in a file across restarts when
// given one): a cancellation of a trip it never imported, of another Identificador or of one
// cancelled before is refused with Id 0 and its message, as the service refuses.
#include "LocalServer.h"

#include <QString>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

class SiviraFullSimulator {
public:
    struct Received {
        QString operation;   // ImportarViagem, CancelarViagem
        QByteArray soapAction;
        QByteArray contentType;
        QByteArray body;     // the request as sent
        QString login;
    };
    struct Answer {
        int id = 0;
        QString mensagem;
        QString fault;  // not empty: a SOAP fault with this text
        int delayMs = 0;
    };

    // The service's namespace, as the installation's setting names it.
    SiviraFullSimulator(const QString &ns, const QString &login, const QString &senha, const QString &arquivo = QString());

    QString url() const { return m_server->baseUrl() + QStringLiteral("/sivirafull/Service.asmx"); }
    // The answer of the next call; without one, a trip gets the next number from 7001 and a
    // cancellation the trip's own number.
    void queueAnswer(const Answer &a);
    void delayAnswers(int ms);
    std::vector<Received> received() const;

private:
    LocalServer::Response handle(const LocalServer::Request &r);

    struct Viagem {
        QString identificador;
        bool cancelada = false;
    };
    void carrega();
    void salva() const;

    QString m_ns, m_login, m_senha, m_arquivo;
    std::map<int, Viagem> m_viagens;
    mutable std::mutex m_mutex;
    std::deque<Answer> m_queue;
    std::vector<Received> m_received;
    int m_next = 7001;
    int m_delay = 0;
    std::unique_ptr<LocalServer> m_server;
};
