#include "xml/XmlDom.h"

#include <atomic>

#include <QFile>
#include <QXmlStreamReader>

namespace {

QString notFound(const QString &name)
{
    return QStringLiteral("Node \"%1\" not found").arg(name);
}

QString notSingleTextNode(const QString &name)
{
    return QStringLiteral("Element \"%1\" does not contain a single text node").arg(name);
}

QString outOfBounds(int index)
{
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

QString tooDeep(qint64 line)
{
    QString text = QStringLiteral("XML document refused: elements nested deeper than %1 levels").arg(kMaxXmlDepth);
    if (line > 0)
        text += QStringLiteral(", line %1").arg(line);
    return text;
}

bool sameNamespace(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A document with its private part made: QDomDocument() stays a null node until first used.
QDomDocument newDocument()
{
    QDomDocument dom;
    dom.createComment(QString());
    return dom;
}

// Builds the tree from a stream reader rather than QDomDocument::setContent: every text node
// is kept, white space included, and a document type declaration stops the parse before any
// entity it declares can be used.
QDomDocument parseDocument(QXmlStreamReader &reader)
{
    QDomDocument dom = newDocument();
    QDomNode current = dom;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (!reader.documentVersion().isEmpty()) {
                QString declaration = QStringLiteral("version=\"%1\"").arg(reader.documentVersion());
                if (!reader.documentEncoding().isEmpty())
                    declaration += QStringLiteral(" encoding=\"%1\"").arg(reader.documentEncoding());
                if (reader.isStandaloneDocument())
                    declaration += QStringLiteral(" standalone=\"yes\"");
                dom.appendChild(dom.createProcessingInstruction(QStringLiteral("xml"), declaration));
            }
            break;
        case QXmlStreamReader::DTD:
            throw EXMLDocError(QStringLiteral("XML document refused: a document type declaration (<!DOCTYPE>) "
                                              "is not accepted, line %1")
                                   .arg(reader.lineNumber()));
        case QXmlStreamReader::EntityReference:
            throw EXMLDocError(QStringLiteral("XML document refused: entity reference \"&%1;\" at line %2")
                                   .arg(reader.name().toString())
                                   .arg(reader.lineNumber()));
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxXmlDepth)
                throw EXMLDocError(tooDeep(reader.lineNumber()));
            QDomElement element = dom.createElementNS(reader.namespaceUri().toString(),
                                                      reader.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (attribute.namespaceUri().isEmpty())
                    element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
                else
                    element.setAttributeNS(attribute.namespaceUri().toString(),
                                           attribute.qualifiedName().toString(), attribute.value().toString());
            }
            current.appendChild(element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            if (current.isDocument())
                break; // white space around the root element
            if (reader.isCDATA()) {
                current.appendChild(dom.createCDATASection(reader.text().toString()));
            } else {
                QDomNode last = current.lastChild();
                if (last.isText() && !last.isCDATASection())
                    last.setNodeValue(last.nodeValue() + reader.text().toString());
                else
                    current.appendChild(dom.createTextNode(reader.text().toString()));
            }
            break;
        case QXmlStreamReader::Comment:
            current.appendChild(dom.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            current.appendChild(dom.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                                reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw EXMLDocError(QStringLiteral("XML parse error at line %1, column %2: %3")
                               .arg(reader.lineNumber())
                               .arg(reader.columnNumber())
                               .arg(reader.errorString()));
    return dom;
}

} // namespace

bool XMLNodeMatches(const QDomNode &node, const QString &name, const QString &namespaceURI)
{
    if (!node.isElement())
        return false;
    if (node.nodeName() != name && node.localName() != name)
        return false;
    return namespaceURI.isEmpty() || sameNamespace(namespaceURI, node.namespaceURI());
}

EXMLDocError::EXMLDocError(const QString &message) : std::runtime_error(message.toStdString()), FMessage(message)
{
}

EIntfCastError::EIntfCastError() : EXMLDocError(QStringLiteral("Interface not supported"))
{
}

// ---------------------------------------------------------------------------------------------
// Document

IXMLDocument TXMLDocument::Create()
{
    return IXMLDocument(new TXMLDocument);
}

void TXMLDocument::SetXML(const QString &text)
{
    SetActive(false);
    FXMLText = text;
    FXMLData.clear();
    FFromData = false;
}

QString TXMLDocument::XML() const
{
    if (FActive)
        return FDOMDocument.toString(-1);
    return FFromData ? QString::fromUtf8(FXMLData) : FXMLText;
}

void TXMLDocument::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXMLDocError(QStringLiteral("Cannot open XML file \"%1\": %2").arg(fileName, file.errorString()));
    SetActive(false);
    FXMLData = file.readAll();
    FXMLText.clear();
    FFromData = true;
    SetActive(true);
}

void TXMLDocument::LoadFromXML(const QString &text)
{
    SetXML(text);
    SetActive(true);
}

void TXMLDocument::SetActive(bool active)
{
    if (active == FActive)
        return;
    dropNodes();
    if (active) {
        parse();
    } else {
        FDOMDocument = QDomDocument();
        ++FGeneration;
    }
    FActive = active;
}

void TXMLDocument::parse()
{
    const bool empty = FFromData ? FXMLData.trimmed().isEmpty() : FXMLText.trimmed().isEmpty();
    if (empty) {
        FDOMDocument = newDocument();
        ++FGeneration;
        return;
    }
    if (FFromData) {
        QXmlStreamReader reader(FXMLData);
        FDOMDocument = parseDocument(reader);
        ++FGeneration;
    } else {
        QXmlStreamReader reader(FXMLText);
        FDOMDocument = parseDocument(reader);
        ++FGeneration;
    }
}

IXMLNode TXMLDocument::makeNode(TXMLNodeFactory nodeClass, const QDomNode &domNode, const IXMLNode &parent)
{
    IXMLNode node = nodeClass ? nodeClass() : std::make_shared<TXMLNode>();
    node->FDocument = shared_from_this();
    node->FDOMNode = domNode;
    node->FParentNode = parent;
    node->AfterConstruction();
    return node;
}

IXMLNode TXMLDocument::DocumentElement()
{
    SetActive(true);
    if (IXMLNode root = FDocumentElement.lock())
        return root;
    QDomElement element = FDOMDocument.documentElement();
    if (element.isNull())
        return nullptr;
    TXMLNodeFactory nodeClass = nullptr;
    for (const Binding &binding : FDocBindings) {
        if (XMLNodeMatches(element, binding.tagName, binding.namespaceURI)) {
            nodeClass = binding.nodeClass;
            break;
        }
    }
    IXMLNode root = makeNode(nodeClass, element, nullptr);
    FDocumentElement = root;
    return root;
}

IXMLNode TXMLDocument::GetDocBinding(const QString &tagName, TXMLNodeFactory nodeClass, const QString &namespaceURI)
{
    auto same = [&](const Binding &b) { return b.tagName == tagName && sameNamespace(b.namespaceURI, namespaceURI); };
    std::erase_if(FDocBindings, same);
    FDocBindings.push_back({tagName, namespaceURI, nodeClass});
    if (FActive)
        dropNodes();
    else
        SetActive(true);
    if (FDOMDocument.documentElement().isNull())
        FDOMDocument.appendChild(FDOMDocument.createElementNS(namespaceURI, tagName));
    ++FGeneration;
    return DocumentElement();
}

IXMLNode TXMLDocument::nodeFor(const QDomNode &domNode)
{
    if (domNode.isNull() || domNode.isDocument())
        return nullptr;
    if (domNode == FDOMDocument.documentElement())
        return DocumentElement();
    IXMLNode parent = nodeFor(domNode.parentNode());
    return parent ? parent->objectFor(domNode) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Node list

int TXMLNodeList::Count() const
{
    return int(FOwner->children().size());
}

IXMLNode TXMLNodeList::Nodes(int index) const
{
    const auto &children = FOwner->children();
    if (index < 0 || index >= int(children.size()))
        throw EXMLDocError(outOfBounds(index));
    return children[size_t(index)];
}

IXMLNode TXMLNodeList::First() const
{
    const auto &children = FOwner->children();
    return children.empty() ? nullptr : children.front();
}

IXMLNode TXMLNodeList::Last() const
{
    const auto &children = FOwner->children();
    return children.empty() ? nullptr : children.back();
}

int TXMLNodeList::IndexOf(const IXMLNode &node) const
{
    const auto &children = FOwner->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == node)
            return int(i);
    return -1;
}

IXMLNode TXMLNodeList::FindNode(const QString &name) const
{
    return FOwner->findChild(name, FOwner->NamespaceURI());
}

IXMLNode TXMLNodeList::FindNode(const QString &name, const QString &namespaceURI) const
{
    return FOwner->findChild(name, namespaceURI);
}

// ---------------------------------------------------------------------------------------------
// Node

QString TXMLNode::LocalName() const
{
    const QString local = FDOMNode.localName();
    return local.isEmpty() ? FDOMNode.nodeName() : local;
}

bool TXMLNode::autoCreate() const
{
    return FDocument->Options().testFlag(doNodeAutoCreate);
}

bool TXMLNode::IsTextElement() const
{
    if (!FDOMNode.isElement())
        return false;
    const QDomNode first = FDOMNode.firstChild();
    return !first.isNull() && first.nextSibling().isNull() && first.isText();
}

QString TXMLNode::Text()
{
    if (!FDOMNode.isElement())
        return FDOMNode.nodeValue();
    const QDomNode first = FDOMNode.firstChild();
    if (first.isNull()) {
        FDOMNode.appendChild(FDocument->FDOMDocument.createTextNode(QString()));
        treeChanged();
        return QString();
    }
    if (first.nextSibling().isNull() && first.isText())
        return first.nodeValue();
    throw EXMLDocError(notSingleTextNode(NodeName()));
}

void TXMLNode::SetText(const QString &text)
{
    if (!FDOMNode.isElement()) {
        FDOMNode.setNodeValue(text);
        return;
    }
    QDomNode first = FDOMNode.firstChild();
    if (first.isNull()) {
        FDOMNode.appendChild(FDocument->FDOMDocument.createTextNode(text));
        treeChanged();
        return;
    }
    if (!first.nextSibling().isNull() || !first.isText())
        throw EXMLDocError(notSingleTextNode(NodeName()));
    // A character-data section cannot hold its own end marker.
    if (first.isCDATASection() && text.contains(QStringLiteral("]]>"))) {
        FDOMNode.replaceChild(FDocument->FDOMDocument.createTextNode(text), first);
        treeChanged();
    } else
        first.setNodeValue(text);
}

TXMLNodeList TXMLNode::ChildNodes()
{
    return TXMLNodeList(shared_from_this());
}

void TXMLNode::RegisterChildNode(const QString &tagName, TXMLNodeFactory nodeClass, const QString &namespaceURI)
{
    FChildClasses.push_back({tagName, lookupNamespace(namespaceURI), nodeClass});
    // Children already made must be made again under the new class.
    FChildren.clear();
    FChildrenBuilt = false;
    childrenChanged();
}

void TXMLNode::childrenChanged()
{
    static std::atomic<quint64> generations{0};
    FChildGeneration = ++generations;
}

void TXMLNode::treeChanged()
{
    ++FDocument->FGeneration;
    childrenChanged();
}

IXMLNode TXMLNode::objectFor(const QDomNode &domNode)
{
    for (const IXMLNode &child : children())
        if (child->FDOMNode == domNode)
            return child;
    return nullptr;
}

// The node objects of the children, kept in step with the tree: objects of nodes still in
// place are reused, new nodes get the class registered for their name.
const std::vector<IXMLNode> &TXMLNode::children()
{
    if (FChildrenBuilt && FCheckedAt == FDocument->FGeneration)
        return FChildren;  // the tree did not change since
    if (FChildrenBuilt) {
        FCheckedAt = FDocument->FGeneration;
        size_t i = 0;
        QDomNode child = FDOMNode.firstChild();
        for (; !child.isNull() && i < FChildren.size(); child = child.nextSibling(), ++i)
            if (FChildren[i]->FDOMNode != child)
                break;
        if (child.isNull() && i == FChildren.size())
            return FChildren;
    }
    std::vector<IXMLNode> previous = std::move(FChildren);
    FChildren.clear();
    size_t hint = 0;
    const IXMLNode self = shared_from_this();
    for (QDomNode child = FDOMNode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        IXMLNode node;
        for (size_t k = 0; k < previous.size() && !node; ++k) {
            const size_t at = (hint + k) % previous.size();
            if (previous[at] && previous[at]->FDOMNode == child) {
                node = std::move(previous[at]);
                hint = at + 1;
            }
        }
        if (!node) {
            TXMLNodeFactory nodeClass = nullptr;
            for (const ChildClass &childClass : FChildClasses) {
                if (XMLNodeMatches(child, childClass.tagName, childClass.namespaceURI)) {
                    nodeClass = childClass.nodeClass;
                    break;
                }
            }
            node = FDocument->makeNode(nodeClass, child, self);
        }
        FChildren.push_back(std::move(node));
    }
    FChildrenBuilt = true;
    FCheckedAt = FDocument->FGeneration;
    childrenChanged();
    return FChildren;
}

IXMLNode TXMLNode::findChild(const QString &name, const QString &namespaceURI)
{
    for (const IXMLNode &child : children())
        if (XMLNodeMatches(child->FDOMNode, name, namespaceURI))
            return child;
    return nullptr;
}

IXMLNode TXMLNode::GetChildNode(const QString &name, const QString &namespaceURI)
{
    const QString ns = lookupNamespace(namespaceURI);
    if (IXMLNode child = findChild(name, ns))
        return child;
    if (!autoCreate())
        throw EXMLDocError(notFound(name));
    return AddChild(name, ns);
}

QString TXMLNode::GetChildValue(const QString &name, const QString &namespaceURI)
{
    return GetChildNode(name, namespaceURI)->Text();
}

void TXMLNode::SetChildValue(const QString &name, const QString &value, const QString &namespaceURI)
{
    GetChildNode(name, namespaceURI)->SetText(value);
}

IXMLNode TXMLNode::AddChild(const QString &name, const QString &namespaceURI, int index)
{
    const QString ns = lookupNamespace(namespaceURI);
    QString qualifiedName = name;
    // The node's own prefix goes with its own namespace; another namespace is declared as default.
    if (!Prefix().isEmpty() && !name.contains(u':') && sameNamespace(ns, NamespaceURI()))
        qualifiedName = Prefix() + u':' + name;
    QDomDocument &dom = FDocument->FDOMDocument;
    QDomElement element = ns.isEmpty() ? dom.createElement(qualifiedName) : dom.createElementNS(ns, qualifiedName);
    return insertChild(element, index);
}

IXMLNode TXMLNode::insertChild(const QDomNode &domNode, int index)
{
    if (index < -1)
        throw EXMLDocError(outOfBounds(index));
    if (domNode.isElement()) {
        int depth = 1;
        for (QDomNode n = FDOMNode; !n.isNull() && !n.isDocument(); n = n.parentNode())
            ++depth;
        if (depth > kMaxXmlDepth)
            throw EXMLDocError(tooDeep(0));
    }
    const int count = int(children().size());
    if (index == -1 || index >= count)
        FDOMNode.appendChild(domNode);
    else
        FDOMNode.insertBefore(domNode, FChildren[size_t(index)]->FDOMNode);
    treeChanged();
    return objectFor(domNode);
}

void TXMLNode::removeChild(const IXMLNode &node)
{
    FDOMNode.removeChild(node->FDOMNode);
    treeChanged();
}

IXMLNode TXMLNode::ParentNode()
{
    if (IXMLNode parent = FParentNode.lock())
        return parent;
    // The parent's object was released while this one was held: make the path again.
    return FDocument->nodeFor(FDOMNode.parentNode());
}

IXMLNode TXMLNode::NextSibling()
{
    IXMLNode parent = ParentNode();
    if (!parent)
        return nullptr;
    const auto &siblings = parent->children();
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i]->FDOMNode == FDOMNode)
            return siblings[i + 1];
    return nullptr;
}

IXMLNode TXMLNode::PreviousSibling()
{
    IXMLNode parent = ParentNode();
    if (!parent)
        return nullptr;
    const auto &siblings = parent->children();
    for (size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i]->FDOMNode == FDOMNode)
            return siblings[i - 1];
    return nullptr;
}

static QDomAttr findAttribute(const QDomElement &element, const QString &name)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.length(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        if (attribute.name() == name || attribute.localName() == name)
            return attribute;
    }
    return QDomAttr();
}

bool TXMLNode::HasAttribute(const QString &name) const
{
    return !findAttribute(element(), name).isNull();
}

QString TXMLNode::GetAttribute(const QString &name)
{
    const QDomAttr attribute = findAttribute(element(), name);
    if (!attribute.isNull())
        return attribute.value();
    if (!autoCreate() || !FDOMNode.isElement())
        throw EXMLDocError(notFound(name));
    element().setAttribute(name, QString());
    return QString();
}

void TXMLNode::SetAttribute(const QString &name, const QString &value)
{
    QDomAttr attribute = findAttribute(element(), name);
    if (!attribute.isNull())
        attribute.setValue(value);
    else
        element().setAttribute(name, value);
}
