/*
 * Builds and reads the SOAP 1.1 messages of RPC-style simulators. For an answer, startEnvelope
 * opens Envelope and Body, the caller writes the content and endEnvelope closes both, as fault
 * does for its own reply. For a request, readCall yields either the call or a fault ready to send.
 * wsdl stands apart and describes one endpoint from its arguments.
 */
#include "SoapRpcSimulator.h"

#include <QDomDocument>

namespace soapsim {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// A namespace written before any element is open is declared on the next one started, so the
// prefixes land on Envelope and stay in scope for whatever the caller puts in Body.
void startEnvelope(QXmlStreamWriter &w)
{
    w.writeStartDocument();
    w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kEnc, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
}

// writeEndElement closes whichever element is innermost, so the caller must have closed its own
// elements first.
void endEnvelope(QXmlStreamWriter &w)
{
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
}

LocalServer::Response fault(const QString &code, const QString &text)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    startEnvelope(w);
    w.writeStartElement(kEnv, QStringLiteral("Fault"));
    // The prefix inside the value is plain text to the writer and must match the one startEnvelope
    // declares: "Client" becomes "SOAP-ENV:Client".
    w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("SOAP-ENV:") + code);
    w.writeTextElement(QStringLiteral("faultstring"), text);
    w.writeEndElement();
    endEnvelope(w);
    return LocalServer::Response{500, out, QByteArrayLiteral("text/xml; charset=utf-8"), 0};
}

std::optional<RpcCall> readCall(const LocalServer::Request &request, LocalServer::Response &erro)
{
    QDomDocument doc;
    // Namespace processing is switched on because localName() and namespaceURI() stay empty
    // without it.
    if (!doc.setContent(request.body, true)) {
        erro = fault(QStringLiteral("Client"), QStringLiteral("Envelope inválido"));
        return std::nullopt;
    }
    const QDomElement env = doc.documentElement();
    QDomElement body;
    for (QDomNode n = env.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && n.toElement().localName() == QLatin1String("Body") && n.toElement().namespaceURI() == kEnv)
            body = n.toElement();
    QDomElement op;
    for (QDomNode n = body.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement()) {
            op = n.toElement();
            break;
        }
    // A null node has no children, so a missing Body, or one without an element, also ends up here
    // as a null op.
    if (env.localName() != QLatin1String("Envelope") || env.namespaceURI() != kEnv || op.isNull()) {
        erro = fault(QStringLiteral("Client"), QStringLiteral("Envelope inválido"));
        return std::nullopt;
    }
    RpcCall call;
    call.operation = op.localName();
    call.ns = op.namespaceURI();
    call.soapAction = QString::fromUtf8(request.header("SOAPAction"));
    // Only direct child elements count; text() joins any nested text, and a repeated name keeps
    // its last value.
    for (QDomNode n = op.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement())
            call.params.insert(n.toElement().localName(), n.toElement().text());
    return call;
}

QByteArray wsdl(const QString &service, const QString &port, const QString &location)
{
    const QString soapNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
    const QString wsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(wsdlNs, QStringLiteral("wsdl"));
    w.writeNamespace(soapNs, QStringLiteral("soap"));
    w.writeStartElement(wsdlNs, QStringLiteral("definitions"));
    w.writeAttribute(QStringLiteral("name"), service);
    w.writeAttribute(QStringLiteral("targetNamespace"), QStringLiteral("http://tempuri.org/"));
    w.writeStartElement(wsdlNs, QStringLiteral("service"));
    w.writeAttribute(QStringLiteral("name"), service);
    w.writeStartElement(wsdlNs, QStringLiteral("port"));
    w.writeAttribute(QStringLiteral("name"), port);
    // Swaps the last four characters of the port name for "binding": "AbcPort" gives "Abcbinding".
    w.writeAttribute(QStringLiteral("binding"), port.left(port.size() - 4) + QStringLiteral("binding"));
    w.writeStartElement(soapNs, QStringLiteral("address"));
    w.writeAttribute(QStringLiteral("location"), location);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

}  // namespace soapsim
