#pragma once
// Simulator of the maker's XML-store SOAP service (interface IZVK, RPC/encoded): its consultation
// of the NF-e issued to a company (ConsultaNotasDestinadas) answered from the document manager's
// own store, so what a synchronisation moved there is found by the next consultation; its WSDL.
// An unknown group, or a condition other than one access key, is answered with a fault.
#include "LocalServer.h"
#include "ManagerEdocSimulator.h"

#include <QMap>
#include <QString>
#include <mutex>
#include <vector>

class XmlStoreSoapSimulator {
public:
    struct Call {
        QString operation;
        QString soapAction;
        QMap<QString, QString> params;
    };

    explicit XmlStoreSoapSimulator(ManagerEdocSimulator &store);

    QString baseUrl() const { return m_server->baseUrl(); }
    static QString soapPath() { return QStringLiteral("/XmlDbWS.dll/soap/IZVK"); }
    static QString wsdlPath() { return QStringLiteral("/XmlDbWS.dll/wsdl/IZVK"); }

    std::vector<Call> calls() const;
    // Every answer comes this late (a slow service; the caller's wait is what is tested).
    void delayAnswers(int ms);

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    LocalServer::Response atende(const LocalServer::Request &request);
    QByteArray wsdl() const;
    LocalServer::Response consultaNotasDestinadas(const Call &call) const;

    ManagerEdocSimulator &m_store;
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    int m_delay = 0;
    std::unique_ptr<LocalServer> m_server;
};
