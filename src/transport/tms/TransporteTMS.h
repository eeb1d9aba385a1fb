#pragma once
// What the transport-management calls share: the "Token" SOAP header and the transport that the
// multi-CT-e workflow builds for each call (SOAP 1.2 on both the envelope and the HTTP layer, the
// token header, and the request and response hooks that fix the written request and keep copies
// for the integration log).
#include "net/Soap.h"

#include <QString>
#include <memory>

namespace tms {

// The integration token as one element "Token" in the SOAP header (written with the envelope's
// prefix; the request hook gives it the namespace the service reads).
class TSOAPCredentials : public soap::TSOAPHeaderObject {
public:
    explicit TSOAPCredentials(const QString &token = QString()) : Token(token) {}
    QString Token;
    void WriteHeader(soap::TSOAPWriter &w) const override;
};

class TTransporteTMS {
public:
    explicit TTransporteTMS(const QString &token);

    // A new transport for one call: SOAP 1.2, the token header, the hooks below.
    std::shared_ptr<soap::THTTPRIO> NovoHTTPRIO() const;

    // The request as written becomes what the service reads: "<SOAP-ENV:Token>" becomes
    // "<Token xmlns="Token">", and "<Produto>" and "<Motorista>" start tags get the default
    // namespace of their data contracts. The copy kept for the log has the token blanked.
    void httpRioBeforeExecute(const QString &MethodName, QByteArray &SOAPRequest) const;
    // Keeps a copy of the response for the log; changes nothing.
    void httpRioAfterExecute(const QString &MethodName, QByteArray &SOAPResponse) const;

    // Copies of the last request (token blanked) and response, for the integration log.
    QString RequisicaoLog() const;
    QString RespostaLog() const;

    static QByteArray ReescreveRequisicao(const QByteArray &request);
    static QString SemToken(const QString &request);

private:
    struct Copias;
    QString m_token;
    std::shared_ptr<Copias> m_copias;  // shared with the hooks of transports made here
};

}  // namespace tms
