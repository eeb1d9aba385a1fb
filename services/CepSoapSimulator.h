#pragma once
// Simulator of the postal-code SOAP service (interface IZVKCep, RPC/encoded): ConsultaCep and
// ConsultaEndereco over a few known addresses, its WSDL, a client-token check and scripted faults.
#include "LocalServer.h"

#include <QMap>
#include <QString>
#include <mutex>
#include <vector>

class CepSoapSimulator {
public:
    struct Endereco {
        QString cod_munic;
        QString cep;  // digits only, as the service writes it
        QString endereco;
        QString uf;
        QString nome_munic;
        QString bairro;
    };
    struct Call {
        QString operation;
        QString soapAction;
        QMap<QString, QString> params;
    };

    CepSoapSimulator();

    QString baseUrl() const { return m_server->baseUrl(); }
    int port() const { return m_server->port(); }
    static QString soapPath() { return QStringLiteral("/WS/ConsultaCepWS.dll/soap/IZVKCep"); }
    static QString wsdlPath() { return QStringLiteral("/WS/ConsultaCepWS.dll/wsdl/IZVKCep"); }

    // Calls whose pHashAut differs get the fault "Cliente não autorizado" (empty: any token).
    void expectToken(const QString &token);
    // Every call answers this fault (empty: none).
    void failWith(const QString &faultString);
    // Array items as references to values after the answer (href/id), as some servers write them.
    void useMultiRef(bool on);
    void add(const Endereco &endereco);

    std::vector<Call> calls() const;
    QList<Endereco> enderecos() const;

private:
    LocalServer::Response handle(const LocalServer::Request &request);
    QByteArray wsdl() const;
    QByteArray answer(const QString &operation, const QList<Endereco> &rows) const;
    static LocalServer::Response fault(const QString &code, const QString &text);

    mutable std::mutex m_mutex;
    QList<Endereco> m_enderecos;
    QString m_token;
    QString m_fault;
    bool m_multiRef = false;
    std::vector<Call> m_calls;
    std::unique_ptr<LocalServer> m_server;
};
