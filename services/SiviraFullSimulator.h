#pragma once
// Simulator of the older trip-monitoring SOAP service (path /sivirafull/Service.asmx, SOAP 1.1,
// document style): ImportarViagem and CancelarViagem answer Id and Mensagem after checking login
// and password. It answers by what it holds (in a file across restarts when given one): the
// vehicles registered on the account, whose plate a trip must name, and the trips it imported (by
// Id, with their Identificador, started or cancelled). It refuses with Id 0 and its message a trip
// of a plate it does not know, and the cancellation of a trip it never imported, of another
// Identificador, cancelled before or already on the road. Tests can make the next call fail as a
// server that is down does (a SOAP fault) and read what came.
#include "LocalServer.h"

#include <QString>
#include <QStringList>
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
    // The service's namespace, as the installation's setting names it.
    SiviraFullSimulator(const QString &ns, const QString &login, const QString &senha, const QString &arquivo = QString());

    QString url() const { return m_server->baseUrl() + QStringLiteral("/sivirafull/Service.asmx"); }
    // A vehicle registered on the account: the service takes trips of its plate.
    void cadastraVeiculo(const QString &placa);
    // The trip left on the road (as the vehicle's tracker reports it): it can no longer be cancelled.
    void iniciaViagem(int id);
    // The next call fails with a SOAP fault of this text, as a server that is down answers.
    void queueFault(const QString &texto);
    void delayAnswers(int ms);
    std::vector<Received> received() const;

private:
    LocalServer::Response handle(const LocalServer::Request &r);

    struct Viagem {
        QString identificador;
        bool cancelada = false;
        bool iniciada = false;
    };
    void carrega();
    void salva() const;

    QString m_ns, m_login, m_senha, m_arquivo;
    std::map<int, Viagem> m_viagens;
    QStringList m_placas;
    mutable std::mutex m_mutex;
    std::deque<QString> m_falhas;
    std::vector<Received> m_received;
    int m_next = 7001;
    int m_delay = 0;
    std::unique_ptr<LocalServer> m_server;
};
