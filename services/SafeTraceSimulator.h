#pragma once
// Simulator of the traceability service: takes one XML document per request with basic
// credentials and answers "OK", or what the test scripted (a text holding "FALHA", an HTTP error).
#include "LocalServer.h"

#include <QString>
#include <deque>
#include <mutex>
#include <vector>

class SafeTraceSimulator {
public:
    struct Received {
        QByteArray body;
        QString user;
        QString password;
    };

    SafeTraceSimulator(const QString &user, const QString &password, bool tls = false);

    QString url() const { return m_server->baseUrl() + QStringLiteral("/safetrace/xml"); }
    QByteArray certificatePem() const { return m_server->certificatePem(); }
    // The answer text of the next request (status 200 unless given).
    void queueAnswer(const QString &text, int status = 200);
    std::vector<Received> received() const;

private:
    LocalServer::Response handle(const LocalServer::Request &r);

    QString m_user, m_password;
    mutable std::mutex m_mutex;
    std::deque<std::pair<int, QString>> m_queue;
    std::vector<Received> m_received;
    std::unique_ptr<LocalServer> m_server;
};
