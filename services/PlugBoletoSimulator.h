#pragma once
// Simulator of the slip-registration service: batch registration of slips, their query by
// integration id, the print batch with its protocol and the PDF download of that batch. It checks
// the three software-house headers and records every request. Tests script failures per purpose
// (a status and a body for the next request of that purpose), a slip's situation and reason, and
// how many downloads of a protocol answer "not ready" first. With a state file the slips it holds
// and its print protocols survive a restart, as the service's do (read at start, written after
// every call that changes them).
#include "LocalServer.h"

#include <QJsonObject>
#include <QMap>
#include <deque>
#include <mutex>
#include <vector>

class PlugBoletoSimulator {
public:
    enum Purpose { Registro, Consulta, Impressao, Download };

    struct Received {
        QString method;
        QString path;
        QByteArray target;  // path and query as sent, still encoded
        QByteArray body;
        QByteArray contentType;
        QByteArray authorization;
        QByteArray cnpjSh, tokenSh, cnpjCedente;
        QString queryValue(const QString &name) const;  // decoded
    };
    struct Slip {
        QString id;
        QJsonObject dados;  // the slip object as registered
        QString situacao = QStringLiteral("SALVO");
        QString motivo;
    };

    PlugBoletoSimulator(const QString &cnpjSh, const QString &tokenSh, const QString &cnpjCedente, const QString &stateFile = QString());

    // The next request of that purpose gets this answer instead of the service's own.
    void queueFailure(Purpose purpose, int status, const QByteArray &body,
                      const QByteArray &contentType = QByteArrayLiteral("application/json"));
    // Slips registered from now on get this situation (and reason); FALHA makes the print fail.
    void setNextSituation(const QString &situacao, const QString &motivo = QString());
    void setSituation(const QString &id, const QString &situacao, const QString &motivo = QString());
    // Downloads of a new protocol that answer 202 "processando" before the PDF.
    void setPendingDownloads(int count);

    std::vector<Received> received() const;
    std::vector<Received> received(Purpose purpose) const;
    std::vector<Slip> slips() const;
    // The PDF a protocol of these ids downloads as.
    static QByteArray pdfFor(const QStringList &ids);
    QString url() const { return m_server->baseUrl(); }

private:
    struct Failure {
        int status;
        QByteArray body, contentType;
    };
    struct Protocol {
        QStringList ids;
        int pending = 0;
    };
    LocalServer::Response handle(const LocalServer::Request &request);
    LocalServer::Response registro(const QByteArray &body);
    LocalServer::Response consulta(const QString &ids);
    LocalServer::Response impressao(const QByteArray &body);
    LocalServer::Response download(const QString &protocol);
    static Purpose purposeOf(const QString &method, const QString &path);
    void readState();
    void writeState() const;  // under m_mutex

    const QByteArray m_cnpjSh, m_tokenSh, m_cnpjCedente;
    const QString m_stateFile;
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
    std::vector<Purpose> m_purposes;
    QMap<int, std::deque<Failure>> m_failures;
    std::vector<Slip> m_slips;
    QMap<QString, Protocol> m_protocols;
    QString m_prefixo;
    QString m_nextSituacao = QStringLiteral("SALVO"), m_nextMotivo;
    int m_pending = 0;
    int m_sequence = 0;
    std::unique_ptr<LocalServer> m_server;
};
