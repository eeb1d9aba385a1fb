#pragma once
// The SOAP 1.1 runtime of the web-service clients: interfaces and remotable classes registered by
// name (as the units' initialization sections register them), envelopes for RPC/encoded and
// document/literal calls with optional header elements, answers as a tree of nodes (multi-
// referenced values resolved), and faults raised as ERemotableException.
#include "net/HttpClient.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

namespace soap {

enum class TSOAPStyle { RpcEncoded, DocumentLiteral };

struct TInterfaceInfo {
    QString Name;
    QString Guid;
    QString Namespace;
    QString Encoding = QStringLiteral("utf-8");
    QString SOAPAction;  // "%operationName%" stands for the operation called
    TSOAPStyle Style = TSOAPStyle::RpcEncoded;

    QString ActionFor(const QString &operation) const;
};

class TInvokableRegistry {
public:
    void RegisterInterface(const QString &name, const QString &guid, const QString &ns, const QString &encoding = QStringLiteral("utf-8"));
    void RegisterDefaultSOAPAction(const QString &name, const QString &action);
    void RegisterInvokeOptions(const QString &name, TSOAPStyle style);
    bool HasInterface(const QString &name) const;
    // Raises when the interface was never registered.
    TInterfaceInfo Interface(const QString &name) const;

private:
    TInterfaceInfo &entry(const QString &name);
    QMap<QString, TInterfaceInfo> m_items;
};
TInvokableRegistry &InvRegistry();

struct TRemotableClassInfo {
    QString ClassName;
    QString Namespace;
    QString XSName;
    QStringList Members;  // a struct's members in their order
    QString ItemClass;    // an array's item class; empty for a struct
};

class TRemotableClassRegistry {
public:
    void RegisterXSClass(const QString &className, const QString &ns, const QString &xsName, const QStringList &members);
    void RegisterXSInfo(const QString &arrayName, const QString &ns, const QString &xsName, const QString &itemClass);
    const TRemotableClassInfo *Find(const QString &className) const;

private:
    QMap<QString, TRemotableClassInfo> m_items;
};
TRemotableClassRegistry &RemClassRegistry();

// One element of an answer.
class TSOAPNode {
public:
    QString Name;           // local name
    QString NamespaceURI;
    QString XsiType;        // xsi:type without its prefix, when given
    QString Text;           // the element's own text
    bool Nil = false;
    QMap<QString, QString> Attributes;  // by local name
    QList<TSOAPNode> Children;

    const TSOAPNode *Child(const QString &localName) const;  // first child of that name, or null
    QString ChildText(const QString &localName) const;
    // The return part of an RPC answer: the first child of the answer's element.
    const TSOAPNode *ReturnValue() const { return Children.isEmpty() ? nullptr : &Children.first(); }
    // A struct's members by name.
    QMap<QString, QString> Members() const;
    // An array of structs: one member map per item.
    QList<QMap<QString, QString>> StructItems() const;
};

// A typed parameter: its XML Schema type follows the value unless given ("xsd:string").
struct TSOAPParam {
    QString Name;
    QVariant Value;
    QString XsdType;
};

// A header element sent with every call of a client, such as an authentication token.
struct TSOAPHeader {
    QString Name;
    QString Namespace;
    QString Value;
};

class ERemotableException : public Exception {
public:
    ERemotableException(const QString &faultCode, const QString &faultString, const QString &faultActor = QString(),
                        const QString &faultDetail = QString())
        : Exception(faultString), FaultCode(faultCode), FaultActor(faultActor), FaultDetail(faultDetail)
    {
    }
    QString FaultCode;
    QString FaultActor;
    QString FaultDetail;
};

QByteArray BuildEnvelope(const TInterfaceInfo &intf, const QString &operation, const QList<TSOAPParam> &params,
                         const QList<TSOAPHeader> &headers = {});
// The body's element of an answer ("<operation>Response" in RPC style); a fault raises
// ERemotableException, a text that is no SOAP envelope raises Exception.
TSOAPNode ParseResponse(const QByteArray &xml);

// The remote-interface client: one endpoint (given, or read from a WSDL by service and port).
class THTTPRIO {
public:
    QString URL;
    QString WSDLLocation;
    QString Service;
    QString Port;
    QList<TSOAPHeader> SOAPHeaders;
    net::HttpClient HTTPWebNode;

    TSOAPNode Invoke(const QString &interfaceName, const QString &operation, const QList<TSOAPParam> &params);
    // The address calls go to: URL, or the WSDL's address of Service and Port.
    QString ResolvedURL();

    QByteArray LastRequest;
    QByteArray LastResponse;

private:
    QString m_wsdlAddress;
};

}  // namespace soap
