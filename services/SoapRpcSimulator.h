#pragma once
// What the RPC/encoded SOAP simulators share: the envelope around an answer, the fault, the call
// read from a request (operation, namespace, action and the parameters' texts) and the WSDL that
// names the endpoint of one service and port.
#include "LocalServer.h"

#include <QMap>
#include <QString>
#include <QXmlStreamWriter>
#include <optional>

namespace soapsim {

extern const QString kEnv;
extern const QString kEnc;
extern const QString kXsd;
extern const QString kXsi;

struct RpcCall {
    QString operation;
    QString ns;
    QString soapAction;
    QMap<QString, QString> params;
};

void startEnvelope(QXmlStreamWriter &w);
void endEnvelope(QXmlStreamWriter &w);
LocalServer::Response fault(const QString &code, const QString &text);
// The call of a POSTed envelope; none (and `erro` the fault to answer) when it is no envelope.
std::optional<RpcCall> readCall(const LocalServer::Request &request, LocalServer::Response &erro);
QByteArray wsdl(const QString &service, const QString &port, const QString &location);

}  // namespace soapsim
