/*
 * Parses XML into a tree of nodes, hands out shared objects over that tree on demand, and writes
 * it back as text. TXMLDocument keeps the source and builds the tree when it becomes active;
 * DocumentElement makes the root's object, and each TXMLNode makes those of its children in
 * objectFor, by the classes registered for them. An object shares ownership of the tree and a
 * parent holds its children's objects, while a tree node points to its object by a plain pointer
 * that the object's destructor clears. Child lists are found again when the node's change count
 * moves.
 */
#include "xml/XmlDom.h"
#include "xml/XmlErrorText.h"
#include "xml/XmlTree.h"

#include <unordered_map>

#include <QFile>
#include <QStringDecoder>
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
    QString text = QStringLiteral("Documento XML recusado: elementos aninhados em mais de %1 níveis").arg(kMaxXmlDepth);
    if (line > 0)
        text += QStringLiteral(", linha %1").arg(line);
    return text;
}

using xmltree::sameNamespace;


} // namespace


using xmltree::Attr;
using xmltree::Node;
using xmltree::nodeMatches;

namespace {

// Names and the white space between elements repeat all through a document: one string each.
// Most are found in a small table indexed by their length and a few of their characters, so
// the common case costs one comparison instead of a hash of the whole text and a map look-up.
class Interner {
public:
    const QString &operator()(QStringView text)
    {
        // A clash of slots costs only time: the newer text takes the slot, and the older one is
        // still found in the map.
        const QString *&slot = m_recent[slotOf(text)];
        if (slot && xmltree::sameName(*slot, text))
            return *slot;
        auto it = m_strings.find(text);
        if (it == m_strings.end()) {
            QString s = text.toString();
            // The key is a view of the characters of s. The stored value shares them, so the view
            // stays good after s is gone.
            it = m_strings.emplace(QStringView(s), s).first;
        }
        slot = &it->second;  // the map's nodes stay where they are
        return it->second;
    }

private:
    struct Hash {
        size_t operator()(QStringView v) const { return qHash(v); }
    };
    static constexpr size_t kRecent = 512;
    static size_t slotOf(QStringView v)
    {
        const size_t n = size_t(v.size());
        if (n == 0)
            return 0;
        // For "ab" the sum is 2*131 + 97*31 + 98*7 + 98 = 4053; 4053 ^ 7 is 4050, and the
        // remainder by 512 gives slot 466.
        const size_t h = n * 131 + v[0].unicode() * 31 + v[n / 2].unicode() * 7 + v[n - 1].unicode();
        return (h ^ (h >> 9)) % kRecent;
    }
    std::unordered_map<QStringView, QString, Hash> m_strings;
    const QString *m_recent[kRecent] = {};
};

// Builds the tree from a stream reader: every text node is kept, white space included, and a
// document type declaration stops the parse before any entity it declares can be used.
void parseDocument(QXmlStreamReader &reader, xmltree::Tree &tree)
{
    Interner intern;
    // current is the innermost open element, or the document node outside the root: a start tag
    // goes down to the new element, an end tag climbs to the parent.
    Node *current = tree.document();
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // The declaration is kept as a processing instruction named xml, so the writer gives
            // it back in its place. A document without one gets no such node.
            if (!reader.documentVersion().isEmpty()) {
                QString declaration = QStringLiteral("version=\"%1\"").arg(reader.documentVersion());
                if (!reader.documentEncoding().isEmpty())
                    declaration += QStringLiteral(" encoding=\"%1\"").arg(reader.documentEncoding());
                if (reader.isStandaloneDocument())
                    declaration += QStringLiteral(" standalone=\"yes\"");
                Node *pi = tree.makeValue(QDomNode::ProcessingInstructionNode, declaration);
                pi->name = QStringLiteral("xml");
                current->append(pi);
            }
            break;
        case QXmlStreamReader::DTD:
            throw EXMLDocError(QStringLiteral("Documento XML recusado: declaração de tipo de documento (<!DOCTYPE>) "
                                              "não é aceita, linha %1")
                                   .arg(reader.lineNumber()));
        // Predefined entities such as &amp; and character references arrive already resolved as
        // Characters, so they are not refused here.
        case QXmlStreamReader::EntityReference:
            throw EXMLDocError(QStringLiteral("Documento XML recusado: referência de entidade \"&%1;\" na linha %2")
                                   .arg(reader.name().toString())
                                   .arg(reader.lineNumber()));
        case QXmlStreamReader::StartElement: {
            // Counted before the test, so an element at level kMaxXmlDepth passes and the next
            // level is refused before a node is made for it.
            if (++depth > kMaxXmlDepth)
                throw EXMLDocError(tooDeep(reader.lineNumber()));
            // The reader has split the name already: its prefix's length is where the colon is.
            Node *element = tree.make(QDomNode::ElementNode);
            element->name = intern(reader.qualifiedName());
            element->namespaceURI = intern(reader.namespaceUri());
            element->nsAware = true;
            const QStringView prefix = reader.prefix();
            // For ds:Signature the prefix has 2 characters and the colon is at index 2; -1 stands
            // for no prefix.
            element->setPrefixEnd(prefix.isEmpty() ? -1 : prefix.size());
            const QXmlStreamAttributes attributes = reader.attributes();
            if (!attributes.isEmpty())
                element->ownAttrs().reserve(size_t(attributes.size()));
            for (const QXmlStreamAttribute &attribute : attributes) {
                // An attribute without a prefix is in no namespace, even inside an element with a
                // default one, so it is stored as not aware.
                const bool nsAware = !attribute.namespaceUri().isEmpty();
                element->ownAttrs().push_back({intern(attribute.qualifiedName()),
                                               nsAware ? intern(attribute.namespaceUri()) : QString(),
                                               attribute.value().toString(), nsAware});
            }
            current->append(element);
            current = element;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            if (current->type == QDomNode::DocumentNode)
                break; // white space around the root element
            if (reader.isCDATA()) {
                // A section stays a node of its own and is written back as a section. An element
                // with text beside it therefore has two children, which textOf refuses.
                current->append(tree.makeValue(QDomNode::CDATASectionNode, reader.text().toString()));
            } else if (current->last && current->last->type == QDomNode::TextNode) {
                // The reader may give one run of text in several pieces; joined here, they keep
                // the element to a single text node. A value that came from the interner is
                // shared, so appending detaches it and leaves the interner's string alone.
                current->last->value += reader.text();
            } else {
                current->append(tree.makeValue(QDomNode::TextNode, reader.isWhitespace() ? intern(reader.text())
                                                                                          : reader.text().toString()));
            }
            break;
        case QXmlStreamReader::Comment:
            current->append(tree.makeValue(QDomNode::CommentNode, reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction: {
            Node *pi = tree.makeValue(QDomNode::ProcessingInstructionNode, reader.processingInstructionData().toString());
            pi->name = reader.processingInstructionTarget().toString();
            current->append(pi);
            break;
        }
        default:
            break;
        }
    }
    // The loop also ends on an error, so this test is what turns a malformed or cut-off document
    // into an exception.
    if (reader.hasError())
        throw EXMLDocError(XmlParseErrorText(reader.lineNumber(), reader.columnNumber(), reader.errorString()));
}

// ---- writing

void escape(QString &out, const QString &text, bool attribute)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        // In text, a]]>b is written as a]]&gt;b, while a>b stays as it is.
        case '>':  // only where it would close a character-data marker
            out += !attribute && i >= 2 && text[i - 1] == u']' && text[i - 2] == u']' ? QLatin1String("&gt;")
                                                                                   : QLatin1String(">");
            break;
        // A parser turns a raw carriage return into a line feed, and raw line feeds and tabs in an
        // attribute into spaces, so each is escaped where it would not be read back unchanged.
        case '\r':
            out += QLatin1String("&#xd;");
            break;
        case '\n':
            out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        default:
            out += c;
        }
    }
}

// Namespace declarations are written where a prefix is not yet bound to the element's or an
// attribute's namespace.
class Writer {
public:
    QString out;

    void write(const Node *n)
    {
        switch (n->type) {
        case QDomNode::ElementNode:
            element(n);
            break;
        case QDomNode::TextNode:
            escape(out, n->value, false);
            break;
        case QDomNode::CDATASectionNode:
            out += QLatin1String("<![CDATA[") + n->value + QLatin1String("]]>");
            break;
        case QDomNode::CommentNode:
            out += QLatin1String("<!--") + n->value + QLatin1String("-->");
            break;
        case QDomNode::ProcessingInstructionNode:
            out += QLatin1String("<?") + n->name + u' ' + n->value + QLatin1String("?>");
            break;
        default:
            break;
        }
    }

    void document(const Node *doc)
    {
        for (const Node *n = doc->first; n; n = n->next) {
            write(n);
            // Puts the declaration and top-level comments on lines of their own. When one of them
            // comes last, XML() takes its line break off again.
            if (!n->isElement())
                out += u'\n';
        }
    }

private:
    // A stack with the innermost declaration last. element() cuts it back to the size it found, so
    // a declaration ends with its element.
    std::vector<std::pair<QString, QString>> m_scope;  // prefix, namespace

    const QString *bound(const QString &prefix) const
    {
        // Searched from the back, so an inner declaration hides an outer one. Null means the
        // prefix was not declared, which is not the same as bound to an empty namespace.
        for (auto it = m_scope.rbegin(); it != m_scope.rend(); ++it)
            if (it->first == prefix)
                return &it->second;
        return nullptr;
    }

    static const Attr *plainAttribute(const Node *n, const QString &name)
    {
        // The stream reader keeps namespace declarations apart from attributes, so an xmlns found
        // here was put on the node by a call, not by the parser.
        for (const Attr &a : n->attrs())
            if (!a.nsAware && a.name == name)
                return &a;
        return nullptr;
    }

    // Declares prefix for namespaceURI unless it is bound to it already.
    void declare(const Node *n, const QString &prefix, const QString &namespaceURI)
    {
        const QString *now = bound(prefix);
        // An empty prefix that is not bound already means no namespace, so nothing is written for
        // it. Inside an element whose default is u, a child without a namespace finds u here and
        // goes on to get xmlns="".
        if (now ? *now == namespaceURI : namespaceURI.isEmpty())
            return;
        if (!prefix.isEmpty() && namespaceURI.isEmpty())
            return;  // a prefix cannot be unbound
        const QString attribute = prefix.isEmpty() ? QStringLiteral("xmlns") : QLatin1String("xmlns:") + prefix;
        // Writing the declaration as well would give the element two attributes of one name, which
        // is not well-formed.
        if (const Attr *own = plainAttribute(n, attribute)) {
            m_scope.emplace_back(prefix, own->value);  // written with the attributes
            return;
        }
        m_scope.emplace_back(prefix, namespaceURI);
        out += u' ' + attribute + QLatin1String("=\"");
        escape(out, namespaceURI, true);
        out += u'"';
    }

    void element(const Node *n)
    {
        const size_t scope = m_scope.size();
        out += u'<' + n->name;
        // An element that is not namespace-aware still asks for the empty default, or it would be
        // read back in its parent's namespace. If its name has a colon, it is written as it
        // stands.
        if (n->nsAware)
            declare(n, n->prefixEnd() >= 0 ? n->name.left(n->prefixEnd()) : QString(), n->namespaceURI);
        else if (n->name.indexOf(u':') < 0)
            declare(n, QString(), QString());
        // Declarations go out in a pass of their own, before the attributes. Each one enters the
        // scope at once, so two attributes with the same prefix and namespace declare it once.
        for (const Attr &a : n->attrs()) {
            const qsizetype colon = a.name.indexOf(u':');
            if (a.nsAware && colon > 0)
                declare(n, a.name.left(colon), a.namespaceURI);
        }
        for (const Attr &a : n->attrs()) {
            out += u' ' + a.name + QLatin1String("=\"");
            escape(out, a.value, true);
            out += u'"';
        }
        // An element without children is written as <a/>, but one that holds an empty text node as
        // <a></a>.
        if (!n->first) {
            out += QLatin1String("/>");
        } else {
            out += u'>';
            for (const Node *c = n->first; c; c = c->next)
                write(c);
            out += QLatin1String("</") + n->name + u'>';
        }
        m_scope.resize(scope);
    }
};

const QString &nodeName(const Node *n)
{
    // Static because the function returns a reference, which must outlive the call.
    static const QString text = QStringLiteral("#text"), cdata = QStringLiteral("#cdata-section"),
                         comment = QStringLiteral("#comment"), document = QStringLiteral("#document");
    switch (n->type) {
    case QDomNode::TextNode:
        return text;
    case QDomNode::CDATASectionNode:
        return cdata;
    case QDomNode::CommentNode:
        return comment;
    case QDomNode::DocumentNode:
        return document;
    default:
        return n->name;
    }
}

// Text of an element under the single-text-node rule (an empty one first gets an empty text
// node); other nodes give their value.
QString textOf(xmltree::Tree &tree, Node *n)
{
    if (!n->isElement())
        return n->value;
    // Reading an empty element adds a node to it, so the change count moves and the element is
    // then written with a start and an end tag.
    if (!n->first) {
        n->append(tree.makeValue(QDomNode::TextNode, QString()));
        return QString();
    }
    // A character-data section counts as text here. Several text nodes are not joined: they end in
    // the exception.
    if (!n->first->next && n->first->isText())
        return n->first->value;
    throw EXMLDocError(notSingleTextNode(n->name));
}

void setTextOf(xmltree::Tree &tree, Node *n, const QString &text)
{
    if (!n->isElement()) {
        n->value = text;
        return;
    }
    if (!n->first) {
        n->append(tree.makeValue(QDomNode::TextNode, text));
        return;
    }
    // The rule is checked before anything changes, so an element that is refused keeps its
    // content.
    Node *first = n->first;
    if (first->next || !first->isText())
        throw EXMLDocError(notSingleTextNode(n->name));
    // A character-data section cannot hold its own end marker.
    if (first->type == QDomNode::CDATASectionNode && text.contains(QStringLiteral("]]>"))) {
        // An ordinary text node takes the section's place, and there the writer can escape the
        // marker.
        n->remove(first);
        n->append(tree.makeValue(QDomNode::TextNode, text));
    } else {
        first->value = text;
    }
}

Attr *findAttribute(Node *n, const QString &name)
{
    // A namespaced attribute is also found by its local name: in xsi:type the colon is at 3, and
    // the part from 4 is type. Without a colon indexOf gives -1 and the whole name is compared.
    // The first match wins, and the pointer holds only until the attributes change.
    if (n->attributes)
        for (Attr &a : *n->attributes)
        if (a.name == name || (a.nsAware && QStringView(a.name).sliced(a.name.indexOf(u':') + 1) == name))
            return &a;
    return nullptr;
}

} // namespace

bool XMLNodeMatches(const QDomNode &node, const QString &name, const QString &namespaceURI)
{
    if (!node.isElement())
        return false;
    // Takes the name with or without its prefix: ds:Signature answers to both ds:Signature and
    // Signature. An empty namespaceURI below accepts an element of any namespace.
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
    // makeNode calls shared_from_this(), which needs a document already owned by a shared pointer.
    return IXMLDocument(new TXMLDocument);
}

void TXMLDocument::SetXML(const QString &text)
{
    // Closes the earlier document first. The new text is only stored here and is parsed when the
    // document next becomes active.
    SetActive(false);
    FXMLText = text;
    FXMLData.clear();
    FFromData = false;
}

QString TXMLDocument::XML() const
{
    // While active, the text is written from the tree, so it shows edits; SourceXML() goes on
    // giving the source as it was set.
    if (FActive) {
        Writer w;
        w.document(FTree->document());
        if (w.out.endsWith(u'\n'))
            w.out.chop(1);
        return w.out;
    }
    return FFromData ? QString::fromUtf8(FXMLData) : FXMLText;
}

QString TXMLDocument::SourceXML() const
{
    if (!FFromData)
        return FXMLText;
    // Bytes are read in the encoding their declaration names, as the parser read them.
    QXmlStreamReader reader(FXMLData);
    // The first token is the start of the document, where the declared encoding becomes known.
    reader.readNext();
    const QString encoding = reader.documentEncoding().toString();
    if (!encoding.isEmpty()) {
        QStringDecoder decoder(encoding.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(FXMLData);
    }
    // Reached when no encoding is declared or the decoder does not know its name.
    return QString::fromUtf8(FXMLData);
}

void TXMLDocument::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXMLDocError(QStringLiteral("Não foi possível abrir o arquivo XML \"%1\": %2")
                               .arg(fileName, file.exists() ? QStringLiteral("o arquivo não pode ser lido") : QStringLiteral("o arquivo não existe")));
    // Done only once the file is open, so a file that cannot be opened leaves the present document
    // as it was.
    SetActive(false);
    FXMLData = file.readAll();
    FXMLText.clear();
    FFromData = true;
    // Parses at once, so malformed content throws from here; the document is then inactive but
    // keeps the bytes.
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
    if (active)
        parse();
    else
        FTree.reset();
    // Set last: when parse() throws, the document stays inactive, and the next attempt parses
    // again.
    FActive = active;
}

void TXMLDocument::parse()
{
    auto tree = std::make_shared<xmltree::Tree>();
    // A blank source would be an error to the reader. Skipping it gives a tree without a root, for
    // which DocumentElement() returns null and GetDocBinding adds one.
    const bool empty = FFromData ? FXMLData.trimmed().isEmpty() : FXMLText.trimmed().isEmpty();
    if (!empty && FFromData) {
        QXmlStreamReader reader(FXMLData);
        parseDocument(reader, *tree);
    } else if (!empty) {
        QXmlStreamReader reader(FXMLText);
        parseDocument(reader, *tree);
    }
    // Moved in only when complete, so an exception above leaves FTree untouched.
    FTree = std::move(tree);
}

IXMLNode TXMLDocument::makeNode(TXMLNodeFactory nodeClass, Node *node, const IXMLNode &parent)
{
    IXMLNode object = nodeClass ? nodeClass() : std::make_shared<TXMLNode>();
    object->FDocument = shared_from_this();
    object->FTree = FTree;
    object->FNode = node;
    object->FParentNode = parent;
    // FMaker tells objectFor which parent object made this one, while FParentNode is weak, so
    // parent and child do not keep each other alive.
    object->FMaker = parent.get();
    node->object = object.get();
    // Runs last, when document, tree, node and parent are set; a constructor could use none of
    // them, nor shared_from_this().
    object->AfterConstruction();
    return object;
}

IXMLNode TXMLDocument::DocumentElement()
{
    // Opens the document if needed, so this call may parse and may throw.
    SetActive(true);
    // The document holds the root's object only weakly. Once its holders let go, a new object is
    // made over the same tree node: the values stay, the object's own state does not.
    if (IXMLNode root = FDocumentElement.lock())
        return root;
    Node *element = FTree->documentElement();
    if (!element)
        return nullptr;
    TXMLNodeFactory nodeClass = nullptr;
    // The first binding that matches decides the class; with none, the root is a plain TXMLNode.
    for (const Binding &binding : FDocBindings) {
        if (nodeMatches(element, binding.tagName, binding.namespaceURI)) {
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
    // A name and namespace have one binding at most, so binding them again replaces the class.
    std::erase_if(FDocBindings, same);
    FDocBindings.push_back({tagName, namespaceURI, nodeClass});
    // An active document is not parsed again. Its objects are dropped so that the root can be made
    // with the class just bound.
    if (FActive)
        dropNodes();
    else
        SetActive(true);
    if (!FTree->documentElement())
        FTree->document()->append(FTree->makeElement(namespaceURI, tagName, true));
    return DocumentElement();
}

IXMLNode TXMLDocument::nodeFor(Node *node)
{
    if (!node || node->type == QDomNode::DocumentNode)
        return nullptr;
    if (FTree && node == FTree->documentElement())
        return DocumentElement();
    // Climbs to the root and makes the missing objects on the way back down. The document node has
    // no object, so comments beside the root give null, as does a node whose parents do not lead
    // to the root.
    IXMLNode parent = nodeFor(node->parent);
    return parent ? parent->objectFor(node) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Node list

int TXMLNodeList::Count() const
{
    return int(FOwner->childList().size());
}

IXMLNode TXMLNodeList::Nodes(int index) const
{
    // Counts children of every kind, so white space between elements takes up indexes too.
    const auto &children = FOwner->childList();
    if (index < 0 || index >= int(children.size()))
        throw EXMLDocError(outOfBounds(index));
    return FOwner->objectFor(children[size_t(index)]);
}

IXMLNode TXMLNodeList::First() const
{
    return FOwner->FNode->first ? FOwner->objectFor(FOwner->FNode->first) : nullptr;
}

IXMLNode TXMLNodeList::Last() const
{
    return FOwner->FNode->last ? FOwner->objectFor(FOwner->FNode->last) : nullptr;
}

int TXMLNodeList::IndexOf(const IXMLNode &node) const
{
    if (!node)
        return -1;
    const auto &children = FOwner->childList();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == node->FNode)
            return FOwner->objectFor(children[i]) == node ? int(i) : -1;
    return -1;
}

IXMLNode TXMLNodeList::FindNode(const QString &name) const
{
    // Looks in the owner's own namespace. A missing child gives null, where GetChildNode throws or
    // adds one.
    return FOwner->findChild(name, FOwner->FNode->namespaceURI);
}

IXMLNode TXMLNodeList::FindNode(const QString &name, const QString &namespaceURI) const
{
    return FOwner->findChild(name, namespaceURI);
}

// ---------------------------------------------------------------------------------------------
// Node

TXMLNode::~TXMLNode()
{
    // Another object may have been made for the node since, and its pointer must stay.
    if (FNode && FNode->object == this)
        FNode->object = nullptr;
    // Children held elsewhere outlive this object. If their FMaker stayed, a later parent made at
    // the same address would pass for their maker.
    for (const IXMLNode &child : FMade)
        if (child->FMaker == this)
            child->FMaker = nullptr;
}

QString TXMLNode::NodeName() const
{
    return nodeName(FNode);
}

QString TXMLNode::LocalName() const
{
    if (FNode->isElement() && FNode->nsAware)
        return FNode->localName().toString();
    return nodeName(FNode);
}

QString TXMLNode::NamespaceURI() const
{
    return FNode->namespaceURI;
}

QString TXMLNode::Prefix() const
{
    return FNode->nsAware && FNode->prefixEnd() > 0 ? FNode->name.left(FNode->prefixEnd()) : QString();
}

QDomNode::NodeType TXMLNode::NodeType() const
{
    return FNode->type;
}

bool TXMLNode::HasChildNodes() const
{
    return FNode->first != nullptr;
}

bool TXMLNode::isElement() const
{
    return FNode->isElement();
}

bool TXMLNode::autoCreate() const
{
    return FDocument->Options().testFlag(doNodeAutoCreate);
}

const QString &TXMLNode::lookupNamespace(const QString &namespaceURI) const
{
    // An empty namespace means the node's own. The result refers to the argument or to the node,
    // so it must not be kept longer than either.
    return namespaceURI.isEmpty() ? FNode->namespaceURI : namespaceURI;
}

bool TXMLNode::IsTextElement() const
{
    return FNode->isElement() && FNode->first && !FNode->first->next && FNode->first->isText();
}

QString TXMLNode::Text()
{
    return textOf(*FTree, FNode);
}

void TXMLNode::SetText(const QString &text)
{
    setTextOf(*FTree, FNode, text);
}

TXMLNodeList TXMLNode::ChildNodes()
{
    return TXMLNodeList(shared_from_this());
}

void TXMLNode::RegisterChildNode(const QString &tagName, TXMLNodeFactory nodeClass, const QString &namespaceURI)
{
    if (FChildClasses.empty())
        FChildClasses.reserve(8);
    FChildClasses.push_back({tagName, lookupNamespace(namespaceURI), nodeClass});
    // Children already made must be made again under the new class.
    for (const IXMLNode &child : FMade)
        if (child->FMaker == this)
            child->FMaker = nullptr;
    // Objects that callers still hold keep their tree nodes, but objectFor no longer returns them.
    // The new generation makes collections over this node search again.
    FMade.clear();
    ++FClassGeneration;
}

IXMLNode TXMLNode::objectFor(Node *child)
{
    // The short way, taken only when this object made the other: one made by an earlier object of
    // the same parent may have been built with other child classes.
    if (child->object && child->object->FMaker == this)
        return child->object->shared_from_this();
    // The tree node may point to nothing or to another maker's object while this parent still
    // holds its own. Returning that one keeps a single object per child here.
    for (const IXMLNode &made : FMade) {
        if (made->FNode == child) {
            child->object = made.get();
            return made;
        }
    }
    TXMLNodeFactory nodeClass = nullptr;
    // Classes are tried in the order they were registered and the first match wins; with none,
    // makeNode gives a plain TXMLNode.
    for (const ChildClass &childClass : FChildClasses) {
        if (nodeMatches(child, childClass.tagName, childClass.namespaceURI)) {
            nodeClass = childClass.nodeClass;
            break;
        }
    }
    IXMLNode node = FDocument->makeNode(nodeClass, child, shared_from_this());
    // Holding the object here makes later reads return the same one, with whatever state its class
    // keeps.
    FMade.push_back(node);
    return node;
}

const std::vector<Node *> &TXMLNode::childList()
{
    // Rebuilt only after a change, so a loop over Nodes(i) walks the sibling chain once and not at
    // each index.
    if (FChildListAt != FNode->childChanges) {
        FChildList.clear();
        for (Node *c = FNode->first; c; c = c->next)
            FChildList.push_back(c);
        FChildListAt = FNode->childChanges;
    }
    return FChildList;
}

Node *TXMLNode::findChildNode(const QString &name, const QString &namespaceURI) const
{
    for (Node *c = FNode->first; c; c = c->next)
        if (nodeMatches(c, name, namespaceURI))
            return c;
    return nullptr;
}

IXMLNode TXMLNode::findChild(const QString &name, const QString &namespaceURI)
{
    Node *c = findChildNode(name, namespaceURI);
    return c ? objectFor(c) : nullptr;
}

IXMLNode TXMLNode::GetChildNode(const QString &name, const QString &namespaceURI)
{
    const QString &ns = lookupNamespace(namespaceURI);
    if (Node *child = findChildNode(name, ns))
        return objectFor(child);
    // Without doNodeAutoCreate a missing child is an error. With it, even a read adds an empty
    // element to the document.
    if (!autoCreate())
        throw EXMLDocError(notFound(name));
    return AddChild(name, ns);
}

// Values are read and written on the tree itself: no object is made for a text child.
QString TXMLNode::GetChildValue(const QString &name, const QString &namespaceURI)
{
    if (Node *child = findChildNode(name, lookupNamespace(namespaceURI)))
        return textOf(*FTree, child);
    // Reached only when the child is missing: GetChildNode either throws or adds an element, whose
    // text is then empty.
    return GetChildNode(name, namespaceURI)->Text();
}

void TXMLNode::SetChildValue(const QString &name, const QString &value, const QString &namespaceURI)
{
    if (Node *child = findChildNode(name, lookupNamespace(namespaceURI)))
        setTextOf(*FTree, child, value);
    else
        GetChildNode(name, namespaceURI)->SetText(value);
}

IXMLNode TXMLNode::AddChild(const QString &name, const QString &namespaceURI, int index)
{
    const QString ns = lookupNamespace(namespaceURI);
    QString qualifiedName = name;
    // The node's own prefix goes with its own namespace; another namespace is declared as default.
    const QString prefix = Prefix();
    // Under ds:Signature, a KeyInfo in the same namespace becomes ds:KeyInfo. A name that already
    // has a colon is kept as given.
    if (!prefix.isEmpty() && !name.contains(u':') && sameNamespace(ns, NamespaceURI()))
        qualifiedName = prefix + u':' + name;
    return insertChild(FTree->makeElement(ns, qualifiedName, !ns.isEmpty()), index);
}

IXMLNode TXMLNode::insertChild(Node *node, int index)
{
    if (index < -1)
        throw EXMLDocError(outOfBounds(index));
    // Checked before the tree is touched and against the parser's own limit. Text and other nodes
    // are exempt, since they add no level of elements.
    if (node->isElement() && FNode->depth() + 1 > kMaxXmlDepth)
        throw EXMLDocError(tooDeep(0));
    // Stays null for -1 and for an index past the end, and both append: with two children, index 1
    // goes before the second and index 5 goes last.
    Node *before = nullptr;
    if (index >= 0) {
        before = FNode->first;
        for (int i = 0; before && i < index; ++i)
            before = before->next;
    }
    FNode->insertBefore(node, before);
    return objectFor(node);
}

void TXMLNode::removeChild(const IXMLNode &node)
{
    // A null, or a node with another parent, is ignored without an error.
    if (!node || node->FNode->parent != FNode)
        return;
    FNode->remove(node->FNode);
    // Ends this parent's hold on the object, which then lives only as long as a caller keeps it.
    std::erase(FMade, node);
}

IXMLNode TXMLNode::ParentNode()
{
    // If the document has since been loaded again, this node belongs to the earlier tree, and a
    // lost parent is not made again: the result is null.
    if (IXMLNode parent = FParentNode.lock())
        return parent;
    // The parent's object was released while this one was held: make the path again.
    return FDocument->FTree == FTree ? FDocument->nodeFor(FNode->parent) : nullptr;
}

IXMLNode TXMLNode::NextSibling()
{
    if (!FNode->next)
        return nullptr;
    // Goes through the parent because it holds the child classes and the objects already made;
    // without a parent object there is no sibling to give.
    IXMLNode parent = ParentNode();
    return parent ? parent->objectFor(FNode->next) : nullptr;
}

IXMLNode TXMLNode::PreviousSibling()
{
    if (!FNode->prev)
        return nullptr;
    IXMLNode parent = ParentNode();
    return parent ? parent->objectFor(FNode->prev) : nullptr;
}

bool TXMLNode::HasAttribute(const QString &name) const
{
    return findAttribute(FNode, name) != nullptr;
}

QString TXMLNode::GetAttribute(const QString &name)
{
    if (const xmltree::Attr *attribute = findAttribute(FNode, name))
        return attribute->value;
    // With doNodeAutoCreate, reading a missing attribute adds it with an empty value, and it is
    // written from then on. HasAttribute asks without adding.
    if (!autoCreate() || !FNode->isElement())
        throw EXMLDocError(notFound(name));
    FNode->ownAttrs().push_back({name, QString(), QString(), false});
    return QString();
}

void TXMLNode::SetAttribute(const QString &name, const QString &value)
{
    // Only elements have attributes; on other nodes the call does nothing.
    if (!FNode->isElement())
        return;
    // An attribute found by its local name keeps its prefix and namespace and only its value
    // changes. A new one is added without a namespace.
    if (xmltree::Attr *attribute = findAttribute(FNode, name))
        attribute->value = value;
    else
        FNode->ownAttrs().push_back({name, QString(), value, false});
}
