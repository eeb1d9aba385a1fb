#pragma once
// Simulator of an integration API that takes JSON documents (the reclassification webhook): it
// records every request and answers what the test scripted, by default {"status":"OK",...}.
#include "LocalServer.h"

#include <QJsonObject>
#include <deque>
#include <mutex>
#include <vector>

class WebhookSimulator {
public:
    struct Received {
        QString method;
        QString path;
        QByteArray body;
        QByteArray contentType;
        QByteArray contentEncoding;
        QByteArray accept;
        QByteArray userAgent;
        QByteArray authorization;  // the header as sent
        QString user;              // decoded basic authentication
        QString password;
        QJsonObject json() const;
    };

    explicit WebhookSimulator(bool tls = false);

    // The answer of every following request (unless one is queued).
    void answerWith(int status, const QByteArray &body, const QByteArray &contentType = QByteArrayLiteral("application/json"));
    // The answer of the next request only; queued answers go first, in order.
    void queueAnswer(int status, const QByteArray &body, const QByteArray &contentType = QByteArrayLiteral("application/json"));
    void delayAnswers(int ms);

    std::vector<Received> received() const;
    int count() const;
    QString url() const { return m_server->baseUrl(); }
    int port() const { return m_server->port(); }
    QByteArray certificatePem() const { return m_server->certificatePem(); }

private:
    LocalServer::Response handle(const LocalServer::Request &request);

    mutable std::mutex m_mutex;
    LocalServer::Response m_answer;
    std::deque<LocalServer::Response> m_queue;
    std::vector<Received> m_received;
    std::unique_ptr<LocalServer> m_server;
};
