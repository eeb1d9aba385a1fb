#pragma once
// The SOAP 1.1 and 1.2 runtime of the web-service clients: interfaces and remotable classes
// registered by name (as the units' initialization sections register them), envelopes for
// RPC/encoded and document/literal calls with optional header elements or header objects, answers
// as a tree of nodes (multi-referenced values resolved) or as typed objects, request and response
// hooks, and faults raised as ERemotableException.
#include "net/HttpClient.h"
#include "net/SoapTyped.h"

#include <QDomDocument>
#include <atomic>
#include <functional>

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>

namespace soap {

enum class TSOAPStyle { RpcEncoded, DocumentLiteral };
enum class TSOAPVersion { Soap11, Soap12 };

QString EnvelopeNamespace(TSOAPVersion version);

struct TInterfaceInfo {
    QString Name;
    QString Guid;
    QString Namespace;
    QString Encoding = QStringLiteral("utf-8");
    QString SOAPAction;  // "%operationName%" stands for the operation called
    TSOAPStyle Style = TSOAPStyle::RpcEncoded;
    const TServiceInfo *Service = nullptr;  // operations and types of a typed service

    QString ActionFor(const QString &operation) const;
    // The typed operation of that name; raises when there is none.
    const TOperationInfo &Operation(const QString &operation) const;
};

class TInvokableRegistry {
public:
    void RegisterInterface(const QString &name, const QString &guid, const QString &ns, const QString &encoding = QStringLiteral("utf-8"));
    void RegisterDefaultSOAPAction(const QString &name, const QString &action);
    void RegisterInvokeOptions(const QString &name, TSOAPStyle style);
    // A typed service: the interface in its namespace with "utf-8", the action "namespace +
    // interface + / + operation", document style, its operations and all its types. Once is
    // enough; registering again changes nothing.
    void RegisterService(const TServiceInfo &service);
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
    // Typed classes, enumerations and lists, by their description (services may share names).
    void RegisterTyped(const TTypeInfo *type);
    void RegisterTyped(const TEnumInfo *enumeration);
    void RegisterTyped(const TListInfo *list);
    bool IsRegistered(const void *info) const { return m_typed.contains(info); }
    int TypedCount() const { return int(m_typed.size()); }
    // The first class registered under that namespace and XML name (a record before its element
    // class), or null.
    const TTypeInfo *FindType(const QString &ns, const QString &xsName) const;

private:
    QMap<QString, TRemotableClassInfo> m_items;
    QSet<const void *> m_typed;
    QList<const TTypeInfo *> m_types;  // in registration order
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

// A header object: writes its own elements into the SOAP header of every request (an element
// written in w.EnvelopeNamespace takes the envelope's prefix).
class TSOAPHeaderObject {
public:
    virtual ~TSOAPHeaderObject() = default;
    virtual void WriteHeader(TSOAPWriter &w) const = 0;
};
using TSOAPHeaderObjects = QList<std::shared_ptr<const TSOAPHeaderObject>>;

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
                         const QList<TSOAPHeader> &headers = {}, TSOAPVersion version = TSOAPVersion::Soap11,
                         const TSOAPHeaderObjects &headerObjects = {});
// A document/literal wrapped request of a typed operation: one element per parameter, in order.
QByteArray BuildTypedEnvelope(const TInterfaceInfo &intf, const TOperationInfo &op, const QList<TArg> &args,
                              const QList<TSOAPHeader> &headers = {}, TSOAPVersion version = TSOAPVersion::Soap11,
                              const TSOAPHeaderObjects &headerObjects = {});
// The body's element of an answer ("<operation>Response" in RPC style); a fault raises
// ERemotableException, a text that is no SOAP envelope raises Exception.
TSOAPNode ParseResponse(const QByteArray &xml);
// The reply object of a typed operation, read from "<operation>Response"/"<operation>Result";
// null when the result element is absent or nil. Faults raise as ParseResponse does.
std::unique_ptr<TRemotable> ParseTypedResponse(const QByteArray &xml, const TOperationInfo &op);
// The items of a typed operation whose reply is a list, read from the result element's item
// elements; none when the result element is absent or nil.
TRemotableList ParseTypedListResponse(const QByteArray &xml, const TOperationInfo &op);
// A namespace-aware document of a peer (no document type declaration, bounded nesting).
QDomDocument ParseSoapDocument(const QByteArray &xml, const QString &what);
// The same checks on XML text read elsewhere (an answer carried inside an answer), in one linear
// pass before any tree is built of it: no document type declaration, no nesting deeper than the
// SOAP reader takes.
void CheckXmlNesting(const QString &xml, const QString &what);
// The first element of a SOAP 1.1 or 1.2 envelope's body; a fault raises ERemotableException.
QDomElement SoapBodyContent(const QDomDocument &doc);

// The remote-interface client: one endpoint (given, or read from a WSDL by service and port).
class THTTPRIO {
public:
    THTTPRIO();
    ~THTTPRIO();
    THTTPRIO(const THTTPRIO &) = delete;
    THTTPRIO &operator=(const THTTPRIO &) = delete;

    QString URL;
    QString WSDLLocation;
    QString Service;
    QString Port;
    QList<TSOAPHeader> SOAPHeaders;
    TSOAPHeaderObjects HeaderObjects;
    net::HttpClient HTTPWebNode;
    // The envelope writer's version and the HTTP layer's (content type, SOAPAction header).
    TSOAPVersion EnvelopeVersion = TSOAPVersion::Soap11;
    TSOAPVersion HttpVersion = TSOAPVersion::Soap11;
    // Called with the operation and the written request before it is sent (what it leaves in the
    // request is sent), and with the response as it arrives, before it is read.
    std::function<void(const QString &methodName, QByteArray &request)> OnBeforeExecute;
    std::function<void(const QString &methodName, QByteArray &response)> OnAfterExecute;

    TSOAPNode Invoke(const QString &interfaceName, const QString &operation, const QList<TSOAPParam> &params);
    // A typed operation of a registered service; the reply object belongs to the caller (none
    // from an operation without a result).
    std::unique_ptr<TRemotable> InvokeTyped(const QString &interfaceName, const QString &operation, const QList<TArg> &args);
    // A typed operation whose reply is a list of objects; the items belong to the caller.
    TRemotableList InvokeTypedList(const QString &interfaceName, const QString &operation, const QList<TArg> &args);
    // The address calls go to: URL, or the WSDL's address of Service and Port.
    QString ResolvedURL();

    QByteArray LastRequest;
    QByteArray LastResponse;

    static int LiveInstances();

private:
    QByteArray execute(const TInterfaceInfo &intf, const QString &operation, QByteArray request);
    QString m_wsdlAddress;
    static std::atomic<int> s_live;
};

template <class T>
std::unique_ptr<T> InvokeAs(THTTPRIO &rio, const QString &interfaceName, const QString &operation, const QList<TArg> &args)
{
    std::unique_ptr<TRemotable> r = rio.InvokeTyped(interfaceName, operation, args);
    return std::unique_ptr<T>(static_cast<T *>(r.release()));
}

template <class T>
std::vector<std::unique_ptr<T>> InvokeListAs(THTTPRIO &rio, const QString &interfaceName, const QString &operation, const QList<TArg> &args)
{
    return CastList<T>(rio.InvokeTypedList(interfaceName, operation, args));
}

// The transport of a typed service's proxy: HTTPRIO, or a new one; Addr, or when empty the
// default base address (the service's setting) with the endpoint path (and "?wsdl" with UseWSDL);
// with UseWSDL the WSDL location, service and port, else the URL. An empty address of a service
// without a setting, or an address that is no http(s) address, raises before anything is sent,
// and a transport made here goes with the failure.
std::shared_ptr<THTTPRIO> BindTransport(const TServiceInfo &service, bool UseWSDL, const QString &Addr,
                                        std::shared_ptr<THTTPRIO> HTTPRIO);

}  // namespace soap
