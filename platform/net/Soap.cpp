/*
 * Calls SOAP services over HTTP and turns their answers into generic nodes or typed objects.
 * BindTransport gives a THTTPRIO its address; each Invoke method then looks up the interface in
 * InvRegistry, builds an envelope, lets execute post it and parses the answer. Both registries are
 * shared by the whole process and have to be filled before a call, since an unknown interface,
 * operation or result type raises an exception. A SOAP fault comes out as ERemotableException with
 * the server's code and text, while transport, format and registration errors come out as
 * Exception. Answers are limited in size and nesting before a tree is built from them.
 */
#include "net/Soap.h"
#include "xml/XmlErrorText.h"

#include "sys/Settings.h"

#include <QDateTime>
#include <QUrl>
#include <QDomDocument>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

namespace {

// Elements are recognised by comparing these namespaces as exact strings, whatever prefix the
// server chose. The first belongs to SOAP 1.1 and the second to SOAP 1.2; both are accepted in an
// answer.
const QString kEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEnv12Ns = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");

// Used for rpc calls when a parameter names no type of its own. An unsigned int maps to long
// because its upper half, such as 4294967295, does not fit in xsd:int. The cases have to agree
// with xsdText, which writes the value: a QDate is declared as dateTime here and written with a
// time there.
QString xsdTypeOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("xsd:int");
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QStringLiteral("xsd:long");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("xsd:double");
    case QMetaType::Bool:
        return QStringLiteral("xsd:boolean");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return QStringLiteral("xsd:dateTime");
    case QMetaType::QByteArray:
        return QStringLiteral("xsd:base64Binary");
    default:
        return QStringLiteral("xsd:string");
    }
}

// Writes a value in the form XML Schema expects, independent of the user's locale. Types without a
// case of their own, integers and strings among them, go through QVariant's own text conversion.
QString xsdText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough for any double to be read back as the same
        // value; the price is that 0.1 goes out as 0.10000000000000001.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate:
        // A plain date gets midnight, so the text ends in T00:00:00 and is valid for the dateTime
        // type that xsdTypeOf declares. The time is local and carries no offset.
        return QDateTime(v.toDate(), QTime(0, 0)).toString(Qt::ISODate);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Drops the prefix of a qualified name: in "xsd:string" the colon is at 3, so the text from 4 on,
// "string", is returned. A name without a colon comes back unchanged.
QString localPart(const QString &qname)
{
    const int colon = int(qname.indexOf(QLatin1Char(':')));
    return colon < 0 ? qname : qname.mid(colon + 1);
}

// Skips the text and comments that may stand before the first element; gives a null element when
// there is none.
QDomElement firstElement(const QDomNode &parent)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement())
            return n.toElement();
    return QDomElement();
}

// Looks at direct children only and ignores their namespace. A null parent has no children and
// gives a null element, so calls can be nested without testing each step, as SoapBodyContent does
// for Code and Value. The document must have been parsed with namespaces on, or localName would be
// empty.
QDomElement childNamed(const QDomElement &parent, const QString &localName)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && n.toElement().localName() == localName)
            return n.toElement();
    return QDomElement();
}

// Deepest nesting of an envelope this reader accepts.
constexpr int kMaxSoapDepth = 64;
// Largest answer this reader parses (the PDFs of a load's documents travel inside it).
constexpr qsizetype kMaxSoapBytes = qsizetype(64) * 1024 * 1024;

// Walks the tokens without building a tree, so its own cost does not grow with the depth. The
// depth counts open elements: 64 inside one another pass and the 65th raises.
void checkNesting(QXmlStreamReader &scan, const QString &what)
{
    int depth = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType t = scan.readNext();
        if (t == QXmlStreamReader::DTD)
            throw Exception(QStringLiteral("%1 inválido: declaração de tipo de documento não permitida").arg(what));
        if (t == QXmlStreamReader::StartElement && ++depth > kMaxSoapDepth)
            throw Exception(QStringLiteral("%1 inválido: elementos aninhados em mais de %2 níveis (linha %3)")
                                .arg(what).arg(kMaxSoapDepth).arg(scan.lineNumber()));
        if (t == QXmlStreamReader::EndElement)
            --depth;
        // Malformed XML only ends the scan and raises nothing here; ParseSoapDocument leaves it to
        // setContent, which reports the error with its line.
        if (t == QXmlStreamReader::Invalid)
            break;
    }
}

}  // namespace

// Applies the limits of ParseSoapDocument to text already decoded, without building a tree. The
// size is counted in UTF-16 units here, not in bytes. A normal return does not mean the XML is
// well formed, since the scan stops quietly at a syntax error.
void CheckXmlNesting(const QString &xml, const QString &what)
{
    if (xml.size() > kMaxSoapBytes)
        throw Exception(QStringLiteral("%1 inválido: maior que %2 MB").arg(what).arg(kMaxSoapBytes / (1024 * 1024)));
    QXmlStreamReader scan(xml);
    checkNesting(scan, what);
}

QDomDocument ParseSoapDocument(const QByteArray &xml, const QString &what)
{
    // SOAP forbids document type declarations: refuse them before any entity could be declared.
    // The nesting is bounded before the tree is built: a deep answer would exhaust the stack.
    if (xml.size() > kMaxSoapBytes)
        throw Exception(QStringLiteral("%1 inválido: maior que %2 MB").arg(what).arg(kMaxSoapBytes / (1024 * 1024)));
    QXmlStreamReader scan(xml);
    checkNesting(scan, what);
    QDomDocument doc;
    QString error;
    int line = 0;
    // The second argument turns on namespace processing; without it localName and namespaceURI
    // would be empty and the lookups in this code would find nothing.
    if (!doc.setContent(xml, true, &error, &line))
        throw Exception(QStringLiteral("%1 inválido: %2 (linha %3)").arg(what, XmlReaderErrorText(error)).arg(line));
    return doc;
}

namespace {

QDomDocument parseXml(const QByteArray &xml, const QString &what) { return ParseSoapDocument(xml, what); }

// Answers may carry multi-referenced values (href="#id" pointing to an element with id="id").
class NodeReader {
public:
    // Indexes the ids before anything is read, because a reference may point to an element that
    // comes later in the body.
    explicit NodeReader(const QDomElement &body) { collect(body); }

    // Builds a node from an element and, recursively, from its children. Where the element is a
    // reference, its name, namespace and attributes are kept but the value comes from the target:
    // an element "item" with href "#2", whose target has id "2" and text "abc", becomes a node
    // named "item" with the text "abc".
    TSOAPNode read(const QDomElement &e, int depth = 0)
    {
        // The document itself is already held to 64 levels, Envelope and Body included, so this
        // limit is reached only by following references, which can make the result deeper than the
        // XML.
        if (depth > kMaxSoapDepth)
            throw Exception(QStringLiteral("Resposta SOAP aninhada demais"));
        TSOAPNode node;
        node.Name = e.localName().isEmpty() ? e.tagName() : e.localName();
        node.NamespaceURI = e.namespaceURI();
        const QDomNamedNodeMap attrs = e.attributes();
        for (int i = 0; i < attrs.count(); ++i) {
            const QDomAttr a = attrs.item(i).toAttr();
            node.Attributes.insert(a.localName().isEmpty() ? a.name() : a.localName(), a.value());
        }
        QDomElement source = e;
        const QString href = e.attribute(QStringLiteral("href"));
        if (href.startsWith(QLatin1Char('#'))) {
            const QString id = href.mid(1);
            if (!m_ids.contains(id))
                throw Exception(QStringLiteral("Resposta SOAP com referência desconhecida: %1").arg(href));
            // The set holds just the ids being expanded on the current path. Finding one again
            // means the target contains a reference to itself, which would recurse without end.
            // Two siblings may still share a target, since the id is removed once its content has
            // been read.
            if (m_resolving.contains(id))
                throw Exception(QStringLiteral("Resposta SOAP com referência circular: %1").arg(href));
            m_resolving.insert(id);
            source = m_ids.value(id);
        }
        // Type and nil describe the value, so they are read from the target of a reference and not
        // from the element that refers to it.
        const QString type = source.attributeNS(kXsiNs, QStringLiteral("type"));
        node.XsiType = localPart(type);
        const QString nil = source.attributeNS(kXsiNs, QStringLiteral("nil"));
        node.Nil = nil == QLatin1String("true") || nil == QLatin1String("1");
        // Text and CDATA pieces are joined in document order, so "ab" followed by a CDATA section
        // "c" gives "abc".
        for (QDomNode n = source.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isElement())
                node.Children.append(read(n.toElement(), depth + 1));
            else if (n.isText() || n.isCDATASection())
                node.Text += n.nodeValue();
        }
        if (href.startsWith(QLatin1Char('#')))
            m_resolving.remove(href.mid(1));
        return node;
    }

private:
    // Visits the descendants in document order and stores an element before its own children. If
    // an id occurs twice, the later element replaces the earlier one. The recursion is bounded
    // because the document has passed the nesting check.
    void collect(const QDomElement &e)
    {
        for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (!n.isElement())
                continue;
            const QDomElement c = n.toElement();
            const QString id = c.attribute(QStringLiteral("id"));
            if (!id.isEmpty())
                m_ids.insert(id, c);
            collect(c);
        }
    }

    // Elements by id. They are handles to nodes of the parsed document, not copies of their
    // content.
    QMap<QString, QDomElement> m_ids;
    // Ids whose targets are being read at this moment, for detecting circular references.
    QSet<QString> m_resolving;
};

// Serialises the element with its tags; the indent of -1 adds no white space, so the detail of a
// fault keeps the form the server gave it.
QString subtreeText(const QDomElement &e)
{
    QString out;
    QTextStream s(&out);
    e.save(s, -1);
    return out;
}

}  // namespace

// With the action "urn:x#%operationName%" and the operation "Get" the result is "urn:x#Get". An
// action without the placeholder is the same for all operations. The "{ns}" mark is not handled
// here: Interface has replaced it by then.
QString TInterfaceInfo::ActionFor(const QString &operation) const
{
    QString a = SOAPAction;
    a.replace(QLatin1String("%operationName%"), operation);
    return a;
}

// Finds or creates the entry under the upper-case name, so names differing only in case share one
// entry and the first spelling is kept for display. As each registration method goes through here,
// they can be called in any order.
TInterfaceInfo &TInvokableRegistry::entry(const QString &name)
{
    TInterfaceInfo &i = m_items[name.toUpper()];
    if (i.Name.isEmpty())
        i.Name = name;
    return i;
}

// The namespace "urn:x" gives the default action "urn:x#%operationName%". It is set only when
// there is no action yet, so one given earlier through RegisterDefaultSOAPAction survives; the
// other values are overwritten when the name is registered again.
void TInvokableRegistry::RegisterInterface(const QString &name, const QString &guid, const QString &ns, const QString &encoding)
{
    TInterfaceInfo &i = entry(name);
    i.Guid = guid;
    i.Namespace = ns;
    i.Encoding = encoding;
    if (i.SOAPAction.isEmpty())
        i.SOAPAction = ns + QLatin1Char('#') + QStringLiteral("%operationName%");
}

void TInvokableRegistry::RegisterDefaultSOAPAction(const QString &name, const QString &action) { entry(name).SOAPAction = action; }

void TInvokableRegistry::RegisterInvokeOptions(const QString &name, TSOAPStyle style) { entry(name).Style = style; }

// Registers a described service together with its enumerations, lists and types. Only pointers to
// the descriptions are stored, so they must live as long as the registries.
void TInvokableRegistry::RegisterService(const TServiceInfo &service)
{
    const QString name = QString::fromUtf8(service.Interface);
    // A namespace of a setting is read when a call is made (Interface below).
    const QString ns = QString::fromUtf8(service.Namespace);
    RegisterInterface(name, QString::fromUtf8(service.Guid), ns, QStringLiteral("utf-8"));
    QString action = service.ActionForm ? QString::fromUtf8(service.ActionForm) : QStringLiteral("{ns}{interface}/{operation}");
    // The default form for an interface IStock becomes "{ns}IStock/%operationName%". The namespace
    // mark stays in the text until Interface resolves it, and the operation until ActionFor does.
    action.replace(QLatin1String("{interface}"), name).replace(QLatin1String("{operation}"), QLatin1String("%operationName%"));
    // Has to follow RegisterInterface, which fills in a "#" action when none is set; this call
    // replaces it.
    RegisterDefaultSOAPAction(name, action);
    RegisterInvokeOptions(name, TSOAPStyle::DocumentLiteral);
    entry(name).Service = &service;
    for (int i = 0; i < service.EnumCount; ++i)
        RemClassRegistry().RegisterTyped(service.Enums[i]);
    for (int i = 0; i < service.ListCount; ++i)
        RemClassRegistry().RegisterTyped(service.Lists[i]);
    for (int i = 0; i < service.TypeCount; ++i)
        RemClassRegistry().RegisterTyped(service.Types[i]);
}

// True once any registration call has used the name, whereas Interface also asks for a namespace.
bool TInvokableRegistry::HasInterface(const QString &name) const { return m_items.contains(name.toUpper()); }

// Returns a copy in which the settings are resolved, while the stored entry keeps its marks, so a
// changed setting takes effect at the next call. An entry that got only an action or a style has
// no namespace and counts as not registered.
TInterfaceInfo TInvokableRegistry::Interface(const QString &name) const
{
    auto it = m_items.constFind(name.toUpper());
    if (it == m_items.constEnd() || it->Namespace.isEmpty())
        throw Exception(QStringLiteral("Interface não registrada: %1").arg(name));
    TInterfaceInfo i = it.value();
    if (i.Service) {
        i.Namespace = ResolveNamespace(i.Service->Namespace);
        // With the namespace "urn:a/" the stored action "{ns}IStock/%operationName%" becomes
        // "urn:a/IStock/%operationName%".
        i.SOAPAction.replace(QLatin1String("{ns}"), i.Namespace);
    } else if (i.Namespace.startsWith(QLatin1String("@setting:"))) {
        // An untyped interface in an installation's namespace: read when a call is made too.
        i.Namespace = ResolveNamespace(i.Namespace.toUtf8().constData());
        i.SOAPAction.replace(QLatin1String("{ns}"), i.Namespace);
    }
    return i;
}

// Operation names are compared with their case, unlike interface names. The reference points into
// the service's description and not into this object, so it outlives the copy that Interface
// returned. An interface registered without a description has no operations to find and raises.
const TOperationInfo &TInterfaceInfo::Operation(const QString &operation) const
{
    if (Service)
        for (int i = 0; i < Service->OperationCount; ++i)
            if (operation == QLatin1String(Service->Operations[i].Name))
                return Service->Operations[i];
    throw Exception(QStringLiteral("Operação não registrada: %1.%2").arg(Name, operation));
}

// Created at first use, so it is ready even for registrations made while other static objects are
// being initialised. The registration methods take no lock; finish them before calls start on
// other threads.
TInvokableRegistry &InvRegistry()
{
    static TInvokableRegistry r;
    return r;
}

// Classes and arrays share one table keyed by the upper-case name, so registering a name again,
// here or in RegisterXSInfo, replaces what was there. A class has members and no item class; an
// array has the reverse.
void TRemotableClassRegistry::RegisterXSClass(const QString &className, const QString &ns, const QString &xsName, const QStringList &members)
{
    m_items.insert(className.toUpper(), TRemotableClassInfo{className, ns, xsName, members, QString()});
}

void TRemotableClassRegistry::RegisterXSInfo(const QString &arrayName, const QString &ns, const QString &xsName, const QString &itemClass)
{
    m_items.insert(arrayName.toUpper(), TRemotableClassInfo{arrayName, ns, xsName, {}, itemClass});
}

// Null when the name is unknown. The pointer leads into the table, so copy what has to outlast a
// later registration.
const TRemotableClassInfo *TRemotableClassRegistry::Find(const QString &className) const
{
    auto it = m_items.constFind(className.toUpper());
    return it == m_items.constEnd() ? nullptr : &it.value();
}

// Services may share a type, so a repeated one is ignored. The set answers whether a type is
// known; the list keeps the order of registration, in which FindType searches.
void TRemotableClassRegistry::RegisterTyped(const TTypeInfo *type)
{
    if (m_typed.contains(type))
        return;
    m_typed.insert(type);
    m_types.append(type);
}

// A type whose namespace setting is empty matches nothing.
static QString typeNamespace(const TTypeInfo *t)
{
    // A namespace that cannot be resolved must not end the search in FindType: one service left
    // unconfigured would otherwise stop the types of the others from being found.
    try {
        return ResolveNamespace(t->Namespace);
    } catch (const Exception &) {
        return QString();
    }
}

// The name is compared first, so the namespace is resolved only for types whose name fits. If two
// types have the same name and namespace, the one registered first is returned; null means no
// match.
const TTypeInfo *TRemotableClassRegistry::FindType(const QString &ns, const QString &xsName) const
{
    for (const TTypeInfo *t : m_types)
        if (xsName == QLatin1String(t->XSName) && ns == typeNamespace(t))
            return t;
    return nullptr;
}
// Enumerations and lists go into the set alone, so FindType does not return them.
void TRemotableClassRegistry::RegisterTyped(const TEnumInfo *enumeration) { m_typed.insert(enumeration); }
void TRemotableClassRegistry::RegisterTyped(const TListInfo *list) { m_typed.insert(list); }

TRemotableClassRegistry &RemClassRegistry()
{
    static TRemotableClassRegistry r;
    return r;
}

// Gives the first direct child with exactly this name, or null. The pointer is valid while this
// node exists and its list of children is unchanged.
const TSOAPNode *TSOAPNode::Child(const QString &localName) const
{
    for (const TSOAPNode &c : Children)
        if (c.Name == localName)
            return &c;
    return nullptr;
}

// A missing child and an empty one both read as empty text; use Child where the difference
// matters.
QString TSOAPNode::ChildText(const QString &localName) const
{
    const TSOAPNode *c = Child(localName);
    return c ? c->Text : QString();
}

// Flattens one level: what lies inside a child's own children is left out, and a nil child gives a
// null text. When a name repeats, the last child wins, whereas Child returns the first.
QMap<QString, QString> TSOAPNode::Members() const
{
    QMap<QString, QString> m;
    for (const TSOAPNode &c : Children)
        m.insert(c.Name, c.Nil ? QString() : c.Text);
    return m;
}

// Makes one map per child, in order and whatever the child's name, which suits an array of
// structures. A child holding only text gives an empty map.
QList<QMap<QString, QString>> TSOAPNode::StructItems() const
{
    QList<QMap<QString, QString>> items;
    for (const TSOAPNode &c : Children)
        items.append(c.Members());
    return items;
}

QString EnvelopeNamespace(TSOAPVersion version) { return version == TSOAPVersion::Soap12 ? kEnv12Ns : kEnvNs; }

namespace {

// Envelope, header (elements and objects) and body started; the caller writes the body's content.
void startEnvelope(TSOAPWriter &w, TSOAPVersion version, bool rpc, const QString &intfNs, const QList<TSOAPHeader> &headers,
                   const TSOAPHeaderObjects &headerObjects)
{
    // The namespace is put in the writer before any header object runs, because WriteHeader is
    // given nothing but the writer.
    const QString env = EnvelopeNamespace(version);
    w.EnvelopeNamespace = env;
    w.StartDocument();
    w.StartElement(env, QStringLiteral("Envelope"), QStringLiteral("SOAP-ENV"));
    w.DeclarePrefix(kXsdNs, QStringLiteral("xsd"));
    w.DeclarePrefix(kXsiNs, QStringLiteral("xsi"));
    if (rpc)
        w.DeclarePrefix(kEncNs, QStringLiteral("SOAP-ENC"));
    // The Header element is left out when there is nothing to put in it.
    if (!headers.isEmpty() || !headerObjects.isEmpty()) {
        w.StartElement(env, QStringLiteral("Header"));
        for (const TSOAPHeader &h : headers) {
            // A header without a namespace of its own is written in that of the interface.
            w.StartElementDefaultNamespace(h.Namespace.isEmpty() ? intfNs : h.Namespace, h.Name);
            w.Characters(h.Value);
            w.EndElement();
        }
        for (const auto &h : headerObjects)
            if (h)
                h->WriteHeader(w);
        w.EndElement();
    }
    w.StartElement(env, QStringLiteral("Body"));
    if (rpc)
        w.Attribute(env, QStringLiteral("encodingStyle"), kEncNs);
}

// The operation's element must be closed before this, as EndElement takes no name and closes the
// innermost open one.
void endEnvelope(TSOAPWriter &w)
{
    w.EndElement();  // Body
    w.EndElement();  // Envelope
    w.EndDocument();
}

}  // namespace

QByteArray BuildEnvelope(const TInterfaceInfo &intf, const QString &operation, const QList<TSOAPParam> &params,
                         const QList<TSOAPHeader> &headers, TSOAPVersion version, const TSOAPHeaderObjects &headerObjects)
{
    // The style decides the form: rpc gives the operation the NS1 prefix and declares a type on
    // its parameters; otherwise the operation's namespace becomes the default one and no types are
    // written.
    const bool rpc = intf.Style == TSOAPStyle::RpcEncoded;
    QByteArray out;
    TSOAPWriter w(&out);
    startEnvelope(w, version, rpc, intf.Namespace, headers, headerObjects);
    if (rpc)
        w.StartElement(intf.Namespace, operation, QStringLiteral("NS1"));
    else
        w.StartElementDefaultNamespace(intf.Namespace, operation);
    for (const TSOAPParam &p : params) {
        w.StartElement(QString(), p.Name);
        // A parameter without a value is still written, marked nil, so that it keeps its place
        // among the others.
        if (!p.Value.isValid() || p.Value.isNull()) {
            w.Attribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
        } else {
            // A type given with the parameter goes before the one derived from the value; an int 5
            // without one is declared as xsd:int.
            if (rpc)
                w.Attribute(kXsiNs, QStringLiteral("type"), p.XsdType.isEmpty() ? xsdTypeOf(p.Value) : p.XsdType);
            w.Characters(xsdText(p.Value));
        }
        w.EndElement();
    }
    w.EndElement();  // operation
    endEnvelope(w);
    return out;
}

QByteArray BuildTypedEnvelope(const TInterfaceInfo &intf, const TOperationInfo &op, const QList<TArg> &args,
                              const QList<TSOAPHeader> &headers, TSOAPVersion version, const TSOAPHeaderObjects &headerObjects)
{
    // Arguments are matched to parameters by position alone. The count is checked before anything
    // is written, as the loop below reads args[i] up to ParamCount and would run past the end of a
    // shorter list.
    if (args.size() != op.ParamCount)
        throw Exception(QStringLiteral("%1.%2 recebe %3 parâmetros, não %4").arg(intf.Name, QString::fromUtf8(op.Name)).arg(op.ParamCount).arg(args.size()));
    QByteArray out;
    TSOAPWriter w(&out);
    startEnvelope(w, version, false, intf.Namespace, headers, headerObjects);
    // Wrapped: the operation's element and its parameters in the service's namespace; with
    // unqualified elements the operation's element takes a prefix and its parameters none.
    const bool unqualified = intf.Service && intf.Service->UnqualifiedElements;
    if (unqualified)
        w.StartElement(intf.Namespace, QString::fromUtf8(op.Name));
    else
        w.StartElementDefaultNamespace(intf.Namespace, QString::fromUtf8(op.Name));
    // Set after the headers, so they are written with the writer's initial value; the writer then
    // carries the choice to WriteValue, which gets no other word of it.
    w.UnqualifiedElements = unqualified;
    for (int i = 0; i < op.ParamCount; ++i) {
        const TMemberInfo &p = op.Params[i];
        w.StartElement(unqualified ? QString() : intf.Namespace, QString::fromUtf8(p.Name));
        WriteValue(w, p, args[i]);
        w.EndElement();
    }
    w.EndElement();
    endEnvelope(w);
    return out;
}

// Returns the first element of the body, or raises the fault found there. The envelope may be of
// either SOAP version, whichever was sent. The element belongs to the document, which the callers
// keep alive while they use it.
QDomElement SoapBodyContent(const QDomDocument &doc)
{
    const QDomElement env = doc.documentElement();
    const QString envNs = env.namespaceURI();
    if (env.localName() != QLatin1String("Envelope") || (envNs != kEnvNs && envNs != kEnv12Ns))
        throw Exception(QStringLiteral("Resposta não é um envelope SOAP"));
    QDomElement body;
    for (QDomElement c = env.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.localName() == QLatin1String("Body") && c.namespaceURI() == envNs)
            body = c;
    if (body.isNull())
        throw Exception(QStringLiteral("Envelope SOAP sem corpo"));
    const QDomElement first = firstElement(body);
    if (first.isNull())
        throw Exception(QStringLiteral("Envelope SOAP com corpo vazio"));
    // The fault must be in the envelope's own namespace; an element a service itself calls "Fault"
    // is an ordinary answer.
    if (first.localName() == QLatin1String("Fault") && first.namespaceURI() == envNs) {
        if (envNs == kEnv12Ns) {
            // SOAP 1.2: Code/Value, Reason/Text, Role, Detail.
            const QDomElement code = childNamed(childNamed(first, QStringLiteral("Code")), QStringLiteral("Value"));
            const QDomElement detail = childNamed(first, QStringLiteral("Detail"));
            throw ERemotableException(code.text().trimmed(), childNamed(childNamed(first, QStringLiteral("Reason")), QStringLiteral("Text")).text().trimmed(),
                                      childNamed(first, QStringLiteral("Role")).text().trimmed(), detail.isNull() ? QString() : subtreeText(detail));
        }
        // SOAP 1.1 uses these lower-case names. A missing part gives an empty text, because the
        // text of a null element is empty.
        const QDomElement detail = childNamed(first, QStringLiteral("detail"));
        throw ERemotableException(childNamed(first, QStringLiteral("faultcode")).text().trimmed(),
                                  childNamed(first, QStringLiteral("faultstring")).text().trimmed(),
                                  childNamed(first, QStringLiteral("faultactor")).text().trimmed(),
                                  detail.isNull() ? QString() : subtreeText(detail));
    }
    return first;
}

TSOAPNode ParseResponse(const QByteArray &xml)
{
    const QDomDocument doc = parseXml(xml, QStringLiteral("Envelope SOAP"));
    const QDomElement first = SoapBodyContent(doc);
    // The reader gets the whole Body and not just its first element, because referenced values
    // usually stand beside that element as its siblings.
    NodeReader reader(first.parentNode().toElement());
    return reader.read(first);
}

namespace {

// The result element of "<operation>Response"; null when absent or nil.
QDomElement typedResult(const QDomDocument &doc, const TOperationInfo &op)
{
    const QDomElement first = SoapBodyContent(doc);
    const QString name = QString::fromUtf8(op.Name);
    // For an operation "GetItem" the answer must be "GetItemResponse"; the namespace is not
    // compared. The name received is cut to 80 characters to keep the message short.
    if (first.localName() != name + QLatin1String("Response"))
        throw Exception(QStringLiteral("Resposta SOAP inesperada: <%1> em vez de <%2Response>").arg(first.localName().left(80), name));
    const QDomElement result = childNamed(first, QString::fromUtf8(op.ResultName));
    const QString nil = result.attributeNS(kXsiNs, QStringLiteral("nil"));
    if (nil == QLatin1String("true") || nil == QLatin1String("1"))
        return QDomElement();
    return result;
}

}  // namespace

// A result that is absent or nil gives an empty list, the same as one without items, so callers
// cannot tell these apart.
TRemotableList ParseTypedListResponse(const QByteArray &xml, const TOperationInfo &op)
{
    if (!op.ResultList)
        throw Exception(QStringLiteral("A resposta de %1 não é uma lista").arg(QString::fromUtf8(op.Name)));
    const QDomDocument doc = parseXml(xml, QStringLiteral("Envelope SOAP"));
    const QDomElement result = typedResult(doc, op);
    if (result.isNull())
        return {};
    return ReadObjectItems(result, *op.ResultList, QString::fromUtf8(op.ResultItemName));
}

// Null means that the operation has no result or that the server sent none or nil, so callers must
// test for it before use.
std::unique_ptr<TRemotable> ParseTypedResponse(const QByteArray &xml, const TOperationInfo &op)
{
    if (!op.Result && op.ResultList)
        throw Exception(QStringLiteral("A resposta de %1 é uma lista").arg(QString::fromUtf8(op.Name)));
    const QDomDocument doc = parseXml(xml, QStringLiteral("Envelope SOAP"));
    const QDomElement result = typedResult(doc, op);
    // An operation without a result: its answer is checked (a fault raises) and gives nothing.
    if (!op.Result || result.isNull())
        return nullptr;
    // The object is owned from the moment it is created, so it is freed if ReadMembers raises.
    std::unique_ptr<TRemotable> r(op.Result->Create());
    ReadMembers(result, *r);
    return r;
}

// An explicit URL comes first, then the address already found in the WSDL, and only then is the
// WSDL downloaded. The address is kept, so later calls on this object make no second download. The
// first call may therefore send two requests and can fail before the service itself is reached.
QString THTTPRIO::ResolvedURL()
{
    if (!URL.isEmpty())
        return URL;
    if (WSDLLocation.isEmpty())
        throw Exception(QStringLiteral("Nenhum endereço nem WSDL informado para o serviço"));
    if (!m_wsdlAddress.isEmpty())
        return m_wsdlAddress;
    const net::HttpResponse r = HTTPWebNode.get(WSDLLocation);
    if (!r.ok())
        throw Exception(QStringLiteral("%1 (%2) - '%3'").arg(r.reason).arg(r.status).arg(WSDLLocation));
    QDomDocument doc = parseXml(r.body, QStringLiteral("WSDL"));
    const QDomNodeList services = doc.elementsByTagNameNS(kWsdlNs, QStringLiteral("service"));
    for (int i = 0; i < services.count(); ++i) {
        const QDomElement s = services.at(i).toElement();
        // An empty Service or Port accepts any name, so with both empty the first port that has an
        // address is taken.
        if (!Service.isEmpty() && s.attribute(QStringLiteral("name")) != Service)
            continue;
        for (QDomNode n = s.firstChild(); !n.isNull(); n = n.nextSibling()) {
            const QDomElement p = n.toElement();
            if (p.isNull() || p.localName() != QLatin1String("port"))
                continue;
            if (!Port.isEmpty() && p.attribute(QStringLiteral("name")) != Port)
                continue;
            // The address element is in the namespace of its binding, which differs between SOAP
            // versions, so it is matched by local name. A port without a location is passed over
            // and the search goes on.
            const QDomElement address = childNamed(p, QStringLiteral("address"));
            if (!address.isNull() && !address.attribute(QStringLiteral("location")).isEmpty()) {
                m_wsdlAddress = address.attribute(QStringLiteral("location"));
                return m_wsdlAddress;
            }
        }
    }
    throw Exception(QStringLiteral("Serviço \"%1\" e porta \"%2\" não encontrados no WSDL %3").arg(Service, Port, WSDLLocation));
}

// Number of THTTPRIO objects alive, raised by the constructor and lowered by the destructor. Being
// atomic, it stays exact when these run on different threads.
std::atomic<int> THTTPRIO::s_live{0};

THTTPRIO::THTTPRIO() { ++s_live; }

THTTPRIO::~THTTPRIO() { --s_live; }

int THTTPRIO::LiveInstances() { return s_live.load(); }

// Sends one request and returns the body of a successful answer. The address is resolved first, so
// a failure there comes before the hooks run and leaves LastRequest as it was. What
// OnBeforeExecute leaves in request is what is sent, and what OnAfterExecute leaves in response is
// what is kept and parsed.
QByteArray THTTPRIO::execute(const TInterfaceInfo &intf, const QString &operation, QByteArray request)
{
    const QString address = ResolvedURL();
    if (OnBeforeExecute)
        OnBeforeExecute(operation, request);
    net::HttpRequest http;
    http.method = QStringLiteral("POST");
    http.url = address;
    const QString actionText = intf.ActionFor(operation);
    // The action travels between double quotes, so an empty one becomes a pair of quotes and not
    // an empty header value.
    const QByteArray action = '"' + actionText.toUtf8() + '"';
    if (HttpVersion == TSOAPVersion::Soap12) {
        // SOAP 1.2 carries the action in the content type, when there is one, and has no
        // SOAPAction header.
        http.contentType = QStringLiteral("application/soap+xml; charset=") + intf.Encoding;
        if (!actionText.isEmpty())
            http.contentType += QStringLiteral(";action=") + QString::fromUtf8(action);
    } else {
        // SOAP 1.1 always sends the header; a service without an action gets the empty one.
        http.contentType = QStringLiteral("text/xml; charset=") + intf.Encoding;
        http.headers.append({QByteArrayLiteral("SOAPAction"), action});
    }
    http.body = request;
    LastRequest = request;
    // Cleared before sending: if send raises, the answer of an earlier call must not remain beside
    // the new request.
    LastResponse.clear();
    const net::HttpResponse r = HTTPWebNode.send(http);
    QByteArray response = r.body;
    if (OnAfterExecute)
        OnAfterExecute(operation, response);
    LastResponse = response;
    // A fault sent with a success status is returned from here like any answer; the caller's
    // parser raises it through SoapBodyContent.
    if (r.ok())
        return response;
    // A fault comes with an error status; anything else is an HTTP failure.
    if (response.contains("Fault")) {
        // The search for "Fault" spares parsing ordinary error pages. Only a real fault leaves
        // this block; if the body is malformed or holds something else, the HTTP status is
        // reported below.
        try {
            SoapBodyContent(parseXml(response, QStringLiteral("Envelope SOAP")));
        } catch (const ERemotableException &) {
            throw;
        } catch (const Exception &) {
        }
    }
    throw Exception(QStringLiteral("%1 (%2) - '%3'").arg(r.reason).arg(r.status).arg(address));
}

// The untyped way: the answer comes back as a tree of nodes. EnvelopeVersion chooses the
// envelope's namespace, while HttpVersion chooses the HTTP headers in execute, so SOAP 1.2 needs
// both set.
TSOAPNode THTTPRIO::Invoke(const QString &interfaceName, const QString &operation, const QList<TSOAPParam> &params)
{
    const TInterfaceInfo intf = InvRegistry().Interface(interfaceName);
    return ParseResponse(execute(intf, operation, BuildEnvelope(intf, operation, params, SOAPHeaders, EnvelopeVersion, HeaderObjects)));
}

std::unique_ptr<TRemotable> THTTPRIO::InvokeTyped(const QString &interfaceName, const QString &operation, const QList<TArg> &args)
{
    const TInterfaceInfo intf = InvRegistry().Interface(interfaceName);
    const TOperationInfo &op = intf.Operation(operation);
    // These checks come before the request goes out, so a wrong registration is noticed before the
    // server has carried out the operation. An operation without a result is allowed and gives
    // null.
    if (op.ResultList)
        throw Exception(QStringLiteral("A resposta de %1 é uma lista").arg(operation));
    if (op.Result && !RemClassRegistry().IsRegistered(op.Result))
        throw Exception(QStringLiteral("Classe não registrada: %1").arg(QString::fromUtf8(op.Result->ClassName)));
    const QByteArray request = BuildTypedEnvelope(intf, op, args, SOAPHeaders, EnvelopeVersion, HeaderObjects);
    return ParseTypedResponse(execute(intf, operation, request), op);
}

TRemotableList THTTPRIO::InvokeTypedList(const QString &interfaceName, const QString &operation, const QList<TArg> &args)
{
    const TInterfaceInfo intf = InvRegistry().Interface(interfaceName);
    const TOperationInfo &op = intf.Operation(operation);
    // Checked before sending, as in InvokeTyped, but here a result list is required.
    if (!op.ResultList || !RemClassRegistry().IsRegistered(op.ResultList))
        throw Exception(QStringLiteral("Lista não registrada como resposta de %1.%2").arg(interfaceName, operation));
    const QByteArray request = BuildTypedEnvelope(intf, op, args, SOAPHeaders, EnvelopeVersion, HeaderObjects);
    return ParseTypedListResponse(execute(intf, operation, request), op);
}

// Prepares a transport for a service, using the object passed in or a new one. A non-empty Addr is
// taken as it stands, without the "?wsdl" ending, so with UseWSDL it must be the address of the
// WSDL itself. Otherwise the address is made from the service's setting and its endpoint path.
std::shared_ptr<THTTPRIO> BindTransport(const TServiceInfo &service, bool UseWSDL, const QString &Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    QString address = Addr.trimmed();
    if (address.isEmpty()) {
        const QString key = QString::fromUtf8(service.DefaultAddressSetting);
        // A service without a default address sends nowhere unless told where.
        if (key.isEmpty())
            throw Exception(QStringLiteral("Endereço do serviço %1 não informado.").arg(QString::fromUtf8(service.ServiceName)));
        QString base = sys::setting(key).toString().trimmed();
        if (base.isEmpty())
            throw Exception(QStringLiteral("Endereço padrão do serviço %1 não configurado: %2").arg(QString::fromUtf8(service.ServiceName), key));
        // Trailing slashes are removed before the path is added: a base ending in "/ws//" with the
        // path "/Stock" gives "/ws/Stock".
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        address = base + QString::fromUtf8(service.EndpointPath) + (UseWSDL ? QStringLiteral("?wsdl") : QString());
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host is required along with the scheme. A text such as "localhost:8080/x" is refused,
    // because "localhost" is read as its scheme.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw Exception(QStringLiteral("Endereço do serviço %1 inválido: %2").arg(QString::fromUtf8(service.ServiceName), address));
    // The object is touched only after the address has passed the checks, so a refused address
    // leaves the caller's transport unchanged.
    std::shared_ptr<THTTPRIO> rio = HTTPRIO ? std::move(HTTPRIO) : std::make_shared<THTTPRIO>();
    // Nothing is downloaded here: the service and port names are stored for ResolvedURL, which
    // uses them to pick the endpoint when a call needs it.
    if (UseWSDL) {
        rio->WSDLLocation = address;
        rio->Service = QString::fromUtf8(service.ServiceName);
        rio->Port = QString::fromUtf8(service.PortName);
    } else {
        rio->URL = address;
    }
    return rio;
}

}  // namespace soap
