#pragma once
// Simulator of the traceability service: takes one order's XML document per request with basic
// credentials and answers "OK". It refuses, with a text holding "FALHA", what it does not know: a
// login other than its account, a document that is no order of the service (root "pedido",
// siglaWebService "SAFETRACE", an order number), an establishment (sifFrigorifico) not registered
// with it, a box that names another order or no box number, and a box with no origin (no slaughter date
// of its boning batch).
#include "LocalServer.h"

#include <QString>
#include <QStringList>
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
    // The establishment (its SIF) the account reports for.
    void cadastraEstabelecimento(const QString &sif);
    std::vector<Received> received() const;

private:
    LocalServer::Response handle(const LocalServer::Request &r);

    QString recusa(const QByteArray &documento) const;

    QString m_user, m_password;
    QStringList m_estabelecimentos;
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
    std::unique_ptr<LocalServer> m_server;
};
