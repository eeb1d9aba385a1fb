#pragma once
// Simulator of the transport-management system's SOAP services: NFe.svc, CTe.svc, MDFe.svc and
// Cargas.svc under one base address, SOAP 1.2 and 1.1 (the action checked against the
// operation), their WSDL, the "Token" header checked (a wrong or missing token answers the
// refusal code in a normal reply), a canned reply per operation, scripted faults, HTTP errors
// and delays, and a record of every request. The loads service keeps the loads it was given.
#include "LocalServer.h"

#include <QDomElement>

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <mutex>
#include <vector>

class TmsSimulator {
public:
    struct Call {
        QString service;  // "NFe", "CTe", "MDFe", "Cargas"
        QString operation;
        QString version;  // "1.1" or "1.2"
        QString contentType;
        QString action;          // from the SOAPAction header (1.1) or the content type (1.2), unquoted
        bool soapActionHeader = false;
        QString token;           // the header element Token in the namespace "Token"
        QByteArray body;
    };

    TmsSimulator();

    QString hostUrl() const { return m_server->baseUrl(); }                      // scheme, host and port
    QString serviceUrl() const { return hostUrl() + QStringLiteral("/ZAZ.WebService"); }  // + "/NFe.svc" ...
    static QString serviceNamespace() { return QStringLiteral("http://tempuri.org/"); }
    static int refusalCode() { return 401; }
    static QString defaultToken() { return QStringLiteral("TOKEN-TMS-SIMULADOR"); }

    void expectToken(const QString &token);
    // The content of "<operation>Result" (members in the prefix a:, xsi as i:) for that operation.
    void reply(const QString &service, const QString &operation, const QByteArray &resultContent);
    // Every call answers this SOAP fault (empty: none) / this HTTP status and body (0: none).
    void fault(const QString &faultString);
    void httpError(int status, const QByteArray &body);
    void delay(int ms);
    // Called on the simulator's thread with every call as it arrives (empty: none).
    void onCall(std::function<void(const Call &)> observer);

    // Cargas.svc: AdicionarCarga puts the order into the open load of its number (a new load, and
    // protocol, when there is none) and answers 200 with the load's and the order's protocols, 500
    // with them when the order is already in the load, 400 when a number is missing or the load is
    // closed; FecharCargaAutomaticamente closes the load. BuscarSituacaoCarga answers the load of
    // the protocol (or of the order's protocol; every load when neither is given).
    // The outcome given to the cancellations asked from now on ("Cancelada", "EmCancelamento",
    // "CancelamentoRejeitado" with its reason, "AguardandoAprovacao"; empty: the details leave
    // SituacaoCancelamento out). Until set, a cancellation is "Cancelada".
    void cancellationOutcome(const QString &situacao, const QString &motivoRejeicao = QString());
    static int firstLoadProtocol() { return 5001; }
    static int firstOrderProtocol() { return 7001; }

    std::vector<Call> calls() const;

    // A reply wrapper's members in order; objeto is the Objeto element's content (null: none),
    // whose children may take the prefix b: of objetoNamespace.
    static QByteArray result(int codigo, const QString &mensagem, const QByteArray &objeto, bool status,
                             const QByteArray &objetoNamespace = QByteArray());

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    LocalServer::Response faultResponse(bool soap12, const QString &code, const QString &text) const;
    QByteArray wsdl(const QString &service) const;
    QByteArray cannedResult(const QString &service, const QString &operation, const QDomElement &request);
    QByteArray cargasResult(const QString &operation, const QDomElement &request);

    struct Load {
        int protocolo = 0;
        QString numero;
        QList<QPair<QString, int>> pedidos;  // order number, order protocol
        bool fechada = false;
        QString situacao;
        bool cancelamentoPedido = false;
        QString dataCancelamento, motivoCancelamento, usuarioCancelamento, desfecho, motivoRejeicao;
    };
    Load *loadByProtocol(int protocolo);

    mutable std::mutex m_mutex;
    QString m_token = defaultToken();
    QMap<QString, QByteArray> m_replies;  // "service/operation"
    QString m_fault;
    int m_httpStatus = 0;
    QByteArray m_httpBody;
    int m_delayMs = 0;
    std::function<void(const Call &)> m_observer;
    int m_nfeTokens = 0;
    std::vector<Load> m_loads;
    int m_nextOrder = firstOrderProtocol();
    QString m_outcome = QStringLiteral("Cancelada");
    QString m_outcomeReason;
    std::vector<Call> m_calls;
    std::unique_ptr<LocalServer> m_server;
};
