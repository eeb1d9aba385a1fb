#pragma once
// Simulator of the card checkout: OAuth2 tokens for basic credentials, payment links, their
// payments by link id and by order number, capture and void. Every request is recorded; each
// order (by its number, "Pedido" + number in the link's SoftDescriptor) can be scripted to be
// refused, to fail with an HTTP error, to answer an empty 404 (an expired link) or to wait.
#include "LocalServer.h"

#include <QJsonObject>
#include <QMap>
#include <mutex>
#include <vector>

class CieloCheckoutSimulator {
public:
    struct Received {
        QString method;
        QString path;
        QString query;
        QByteArray body;
        QByteArray authorization;
        QJsonObject json() const;
    };
    struct Script {
        int status = 0;            // an HTTP status to answer instead (400 refusal, 500 error, ...)
        QByteArray body;           // with that status
        bool expired404 = false;   // payment queries answer 404 with no body
        int delayMs = 0;
        QString paymentStatus = QStringLiteral("PAID");  // what the payment queries report
    };
    // Paths the resources of the API are configured with.
    static constexpr const char *kToken = "oauth/token";
    static constexpr const char *kLinks = "links";
    static constexpr const char *kOrders = "orders";

    CieloCheckoutSimulator(const QString &clientId, const QString &clientSecret);

    void script(const QString &orderNumber, const Script &s);
    void tokenLifetime(int seconds);
    std::vector<Received> received() const;
    int count(const QString &pathPrefix) const;
    QString url() const { return m_server->baseUrl(); }
    QString issuedToken() const;

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    static LocalServer::Response json(int status, const QJsonObject &o);

    mutable std::mutex m_mutex;
    QString m_id, m_secret, m_token;
    int m_lifetime = 1200;
    int m_next = 1;
    QMap<QString, Script> m_scripts;
    QMap<QString, QString> m_linkOrder;   // link id -> order number
    QMap<QString, qint64> m_linkPrice;
    QMap<QString, QString> m_checkoutOrder;  // checkout order number -> order number
    std::vector<Received> m_received;
    std::unique_ptr<LocalServer> m_server;
};
