#include "net/Soap.h"

#include <QDateTime>
#include <QDomDocument>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

namespace {

const QString kEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");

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

QString xsdText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0)).toString(Qt::ISODate);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

QString localPart(const QString &qname)
{
    const int colon = int(qname.indexOf(QLatin1Char(':')));
    return colon < 0 ? qname : qname.mid(colon + 1);
}

QDomElement firstElement(const QDomNode &parent)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement())
            return n.toElement();
    return QDomElement();
}

QDomElement childNamed(const QDomElement &parent, const QString &localName)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && n.toElement().localName() == localName)
            return n.toElement();
    return QDomElement();
}

// Deepest nesting of an envelope this reader accepts.
constexpr int kMaxSoapDepth = 64;

QDomDocument parseXml(const QByteArray &xml, const QString &what)
{
    // SOAP forbids document type declarations: refuse them before any entity could be declared.
    // The nesting is bounded before the tree is built: a deep answer would exhaust the stack.
    QXmlStreamReader scan(xml);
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
        if (t == QXmlStreamReader::Invalid)
            break;
    }
    QDomDocument doc;
    QString error;
    int line = 0;
    if (!doc.setContent(xml, true, &error, &line))
        throw Exception(QStringLiteral("%1 inválido: %2 (linha %3)").arg(what, error).arg(line));
    return doc;
}

// Answers may carry multi-referenced values (href="#id" pointing to an element with id="id").
class NodeReader {
public:
    explicit NodeReader(const QDomElement &body) { collect(body); }

    TSOAPNode read(const QDomElement &e, int depth = 0)
    {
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
            if (m_resolving.contains(id))
                throw Exception(QStringLiteral("Resposta SOAP com referência circular: %1").arg(href));
            m_resolving.insert(id);
            source = m_ids.value(id);
        }
        const QString type = source.attributeNS(kXsiNs, QStringLiteral("type"));
        node.XsiType = localPart(type);
        const QString nil = source.attributeNS(kXsiNs, QStringLiteral("nil"));
        node.Nil = nil == QLatin1String("true") || nil == QLatin1String("1");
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

    QMap<QString, QDomElement> m_ids;
    QSet<QString> m_resolving;
};

QString subtreeText(const QDomElement &e)
{
    QString out;
    QTextStream s(&out);
    e.save(s, -1);
    return out;
}

}  // namespace

QString TInterfaceInfo::ActionFor(const QString &operation) const
{
    QString a = SOAPAction;
    a.replace(QLatin1String("%operationName%"), operation);
    return a;
}

TInterfaceInfo &TInvokableRegistry::entry(const QString &name)
{
    TInterfaceInfo &i = m_items[name.toUpper()];
    if (i.Name.isEmpty())
        i.Name = name;
    return i;
}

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

bool TInvokableRegistry::HasInterface(const QString &name) const { return m_items.contains(name.toUpper()); }

TInterfaceInfo TInvokableRegistry::Interface(const QString &name) const
{
    auto it = m_items.constFind(name.toUpper());
    if (it == m_items.constEnd() || it->Namespace.isEmpty())
        throw Exception(QStringLiteral("Interface não registrada: %1").arg(name));
    return it.value();
}

TInvokableRegistry &InvRegistry()
{
    static TInvokableRegistry r;
    return r;
}

void TRemotableClassRegistry::RegisterXSClass(const QString &className, const QString &ns, const QString &xsName, const QStringList &members)
{
    m_items.insert(className.toUpper(), TRemotableClassInfo{className, ns, xsName, members, QString()});
}

void TRemotableClassRegistry::RegisterXSInfo(const QString &arrayName, const QString &ns, const QString &xsName, const QString &itemClass)
{
    m_items.insert(arrayName.toUpper(), TRemotableClassInfo{arrayName, ns, xsName, {}, itemClass});
}

const TRemotableClassInfo *TRemotableClassRegistry::Find(const QString &className) const
{
    auto it = m_items.constFind(className.toUpper());
    return it == m_items.constEnd() ? nullptr : &it.value();
}

TRemotableClassRegistry &RemClassRegistry()
{
    static TRemotableClassRegistry r;
    return r;
}

const TSOAPNode *TSOAPNode::Child(const QString &localName) const
{
    for (const TSOAPNode &c : Children)
        if (c.Name == localName)
            return &c;
    return nullptr;
}

QString TSOAPNode::ChildText(const QString &localName) const
{
    const TSOAPNode *c = Child(localName);
    return c ? c->Text : QString();
}

QMap<QString, QString> TSOAPNode::Members() const
{
    QMap<QString, QString> m;
    for (const TSOAPNode &c : Children)
        m.insert(c.Name, c.Nil ? QString() : c.Text);
    return m;
}

QList<QMap<QString, QString>> TSOAPNode::StructItems() const
{
    QList<QMap<QString, QString>> items;
    for (const TSOAPNode &c : Children)
        items.append(c.Members());
    return items;
}

QByteArray BuildEnvelope(const TInterfaceInfo &intf, const QString &operation, const QList<TSOAPParam> &params,
                         const QList<TSOAPHeader> &headers)
{
    const bool rpc = intf.Style == TSOAPStyle::RpcEncoded;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnvNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsdNs, QStringLiteral("xsd"));
    w.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    if (rpc)
        w.writeNamespace(kEncNs, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnvNs, QStringLiteral("Envelope"));
    if (!headers.isEmpty()) {
        w.writeStartElement(kEnvNs, QStringLiteral("Header"));
        for (const TSOAPHeader &h : headers) {
            const QString ns = h.Namespace.isEmpty() ? intf.Namespace : h.Namespace;
            w.writeStartElement(h.Name);
            w.writeDefaultNamespace(ns);
            w.writeCharacters(h.Value);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeStartElement(kEnvNs, QStringLiteral("Body"));
    if (rpc)
        w.writeAttribute(kEnvNs, QStringLiteral("encodingStyle"), kEncNs);
    if (rpc) {
        w.writeNamespace(intf.Namespace, QStringLiteral("NS1"));
        w.writeStartElement(intf.Namespace, operation);
    } else {
        w.writeStartElement(operation);
        w.writeDefaultNamespace(intf.Namespace);
    }
    for (const TSOAPParam &p : params) {
        w.writeStartElement(p.Name);
        if (!p.Value.isValid() || p.Value.isNull()) {
            w.writeAttribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
        } else {
            if (rpc)
                w.writeAttribute(kXsiNs, QStringLiteral("type"), p.XsdType.isEmpty() ? xsdTypeOf(p.Value) : p.XsdType);
            w.writeCharacters(xsdText(p.Value));
        }
        w.writeEndElement();
    }
    w.writeEndElement();  // operation
    w.writeEndElement();  // Body
    w.writeEndElement();  // Envelope
    w.writeEndDocument();
    return out;
}

TSOAPNode ParseResponse(const QByteArray &xml)
{
    const QDomDocument doc = parseXml(xml, QStringLiteral("Envelope SOAP"));
    const QDomElement env = doc.documentElement();
    if (env.localName() != QLatin1String("Envelope") || env.namespaceURI() != kEnvNs)
        throw Exception(QStringLiteral("Resposta não é um envelope SOAP 1.1"));
    const QDomElement body = childNamed(env, QStringLiteral("Body"));
    if (body.isNull())
        throw Exception(QStringLiteral("Envelope SOAP sem corpo"));
    const QDomElement first = firstElement(body);
    if (first.isNull())
        throw Exception(QStringLiteral("Envelope SOAP com corpo vazio"));
    if (first.localName() == QLatin1String("Fault") && first.namespaceURI() == kEnvNs) {
        const QDomElement detail = childNamed(first, QStringLiteral("detail"));
        throw ERemotableException(childNamed(first, QStringLiteral("faultcode")).text().trimmed(),
                                  childNamed(first, QStringLiteral("faultstring")).text().trimmed(),
                                  childNamed(first, QStringLiteral("faultactor")).text().trimmed(),
                                  detail.isNull() ? QString() : subtreeText(detail));
    }
    NodeReader reader(body);
    return reader.read(first);
}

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
        if (!Service.isEmpty() && s.attribute(QStringLiteral("name")) != Service)
            continue;
        for (QDomNode n = s.firstChild(); !n.isNull(); n = n.nextSibling()) {
            const QDomElement p = n.toElement();
            if (p.isNull() || p.localName() != QLatin1String("port"))
                continue;
            if (!Port.isEmpty() && p.attribute(QStringLiteral("name")) != Port)
                continue;
            const QDomElement address = childNamed(p, QStringLiteral("address"));
            if (!address.isNull() && !address.attribute(QStringLiteral("location")).isEmpty()) {
                m_wsdlAddress = address.attribute(QStringLiteral("location"));
                return m_wsdlAddress;
            }
        }
    }
    throw Exception(QStringLiteral("Serviço \"%1\" e porta \"%2\" não encontrados no WSDL %3").arg(Service, Port, WSDLLocation));
}

TSOAPNode THTTPRIO::Invoke(const QString &interfaceName, const QString &operation, const QList<TSOAPParam> &params)
{
    const TInterfaceInfo intf = InvRegistry().Interface(interfaceName);
    const QString address = ResolvedURL();
    net::HttpRequest request;
    request.method = QStringLiteral("POST");
    request.url = address;
    request.contentType = QStringLiteral("text/xml; charset=") + intf.Encoding;
    request.headers.append({QByteArrayLiteral("SOAPAction"), '"' + intf.ActionFor(operation).toUtf8() + '"'});
    request.body = BuildEnvelope(intf, operation, params, SOAPHeaders);
    LastRequest = request.body;
    LastResponse.clear();
    const net::HttpResponse r = HTTPWebNode.send(request);
    LastResponse = r.body;
    if (r.ok())
        return ParseResponse(r.body);
    // A fault comes with an error status; anything else is an HTTP failure.
    if (r.body.contains("Fault")) {
        try {
            ParseResponse(r.body);
        } catch (const ERemotableException &) {
            throw;
        } catch (const Exception &) {
        }
    }
    throw Exception(QStringLiteral("%1 (%2) - '%3'").arg(r.reason).arg(r.status).arg(address));
}

}  // namespace soap
