#pragma once
// XML document object model over QtXml, in the shape the data bindings expect of it:
// a document that parses its text when activated and binds its root element to a node
// class; node objects over elements that look children and attributes up by name and
// create missing ones on access; shared node objects, kept alive by whoever holds them.
#include <QDomDocument>
#include <QFlags>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

// Deepest element nesting a document may have (fiscal documents need fewer than 20): deeper
// input is refused before it costs quadratic time or the stack.
constexpr int kMaxXmlDepth = 256;

class TXMLNode;
class TXMLDocument;
class TXMLNodeList;
class TXMLNodeCollection;

// Interfaces are counted references to the node objects.
using IXMLNode = std::shared_ptr<TXMLNode>;
using IXMLDocument = std::shared_ptr<TXMLDocument>;

// Failures of the document model; the message is the text the user sees.
class EXMLDocError : public std::runtime_error
{
public:
    explicit EXMLDocError(const QString &message);
    QString message() const { return FMessage; }

private:
    QString FMessage;
};

// A node converted to an interface it does not implement.
class EIntfCastError : public EXMLDocError
{
public:
    EIntfCastError();
};

enum TXMLDocOption {
    doNodeAutoCreate = 0x1, // a missing child or attribute is created when looked up
};
Q_DECLARE_FLAGS(TXMLDocOptions, TXMLDocOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TXMLDocOptions)

using TXMLNodeFactory = IXMLNode (*)();

template <class T>
IXMLNode XMLNodeFactory()
{
    return std::make_shared<T>();
}

// The node as the interface T; no node gives none, a node of another class fails.
template <class T>
std::shared_ptr<T> Supports(const IXMLNode &node)
{
    return std::dynamic_pointer_cast<T>(node);
}

template <class T>
std::shared_ptr<T> As(const IXMLNode &node)
{
    if (!node)
        return nullptr;
    auto result = std::dynamic_pointer_cast<T>(node);
    if (!result)
        throw EIntfCastError();
    return result;
}

class TXMLDocument : public std::enable_shared_from_this<TXMLDocument>
{
public:
    static IXMLDocument Create();
    TXMLDocument(const TXMLDocument &) = delete;
    TXMLDocument &operator=(const TXMLDocument &) = delete;

    TXMLDocOptions Options() const { return FOptions; }
    void SetOptions(TXMLDocOptions options) { FOptions = options; }

    // The text to parse on activation; setting it deactivates the document.
    void SetXML(const QString &text);
    // The document's text: the current tree when active, else the text last set.
    QString XML() const;
    // Read the file as bytes, so that its own encoding declaration applies, and activate.
    void LoadFromFile(const QString &fileName);
    void LoadFromXML(const QString &text);

    bool Active() const { return FActive; }
    // Activation parses the text; white space is kept and document type declarations refused.
    void SetActive(bool active);

    // The root element's node object (activating the document first), none when it has no root.
    IXMLNode DocumentElement();

    // Bind a root element name and namespace to a node class, (re)activate and give the root,
    // creating it when the document has none.
    IXMLNode GetDocBinding(const QString &tagName, TXMLNodeFactory nodeClass, const QString &namespaceURI);
    template <class T>
    IXMLNode GetDocBinding(const QString &tagName, const QString &namespaceURI)
    {
        return GetDocBinding(tagName, &XMLNodeFactory<T>, namespaceURI);
    }

private:
    friend class TXMLNode;
    friend class TXMLNodeCollection;
    TXMLDocument() = default;

    void parse();
    void dropNodes() { FDocumentElement.reset(); }
    IXMLNode makeNode(TXMLNodeFactory nodeClass, const QDomNode &domNode, const IXMLNode &parent);
    // The live node object of any node of the tree, made along the path from the root when needed.
    IXMLNode nodeFor(const QDomNode &domNode);

    struct Binding {
        QString tagName;
        QString namespaceURI;
        TXMLNodeFactory nodeClass;
    };

    TXMLDocOptions FOptions = doNodeAutoCreate;
    QString FXMLText;
    QByteArray FXMLData;
    bool FFromData = false;
    bool FActive = false;
    QDomDocument FDOMDocument;
    std::vector<Binding> FDocBindings;
    // Node objects hold the document; the document only remembers its root object.
    std::weak_ptr<TXMLNode> FDocumentElement;
    // Grows with every change of the tree, so node objects check their children only after one.
    quint64 FGeneration = 1;
};

// The child nodes of a node (elements, text, comments, ...), in document order.
class TXMLNodeList
{
public:
    explicit TXMLNodeList(IXMLNode owner) : FOwner(std::move(owner)) {}
    int Count() const;
    IXMLNode Nodes(int index) const;
    IXMLNode operator[](int index) const { return Nodes(index); }
    IXMLNode First() const;
    IXMLNode Last() const;
    int IndexOf(const IXMLNode &node) const;
    // The first child element of that name in the owner's namespace (or in namespaceURI);
    // none when absent, nothing is created.
    IXMLNode FindNode(const QString &name) const;
    IXMLNode FindNode(const QString &name, const QString &namespaceURI) const;

private:
    IXMLNode FOwner;
};

class TXMLNode : public std::enable_shared_from_this<TXMLNode>
{
public:
    TXMLNode() = default;
    virtual ~TXMLNode() = default;
    TXMLNode(const TXMLNode &) = delete;
    TXMLNode &operator=(const TXMLNode &) = delete;

    QString NodeName() const { return FDOMNode.nodeName(); }
    QString LocalName() const;
    QString NamespaceURI() const { return FDOMNode.namespaceURI(); }
    QString Prefix() const { return FDOMNode.prefix(); }
    QDomNode::NodeType NodeType() const { return FDOMNode.nodeType(); }
    IXMLDocument OwnerDocument() const { return FDocument; }

    // Text of an element: an empty element first gets an empty text node; one text or
    // character-data child gives its text; any other content fails. Other nodes: their value.
    QString Text();
    void SetText(const QString &text);
    bool IsTextElement() const;

    TXMLNodeList ChildNodes();
    bool HasChildNodes() const { return FDOMNode.hasChildNodes(); }
    IXMLNode ParentNode();
    IXMLNode NextSibling();
    IXMLNode PreviousSibling();

    // The first child element of that name in this node's namespace (or in namespaceURI),
    // created under doNodeAutoCreate, else "Node "%s" not found".
    IXMLNode GetChildNode(const QString &name, const QString &namespaceURI = {});
    QString GetChildValue(const QString &name, const QString &namespaceURI = {});
    void SetChildValue(const QString &name, const QString &value, const QString &namespaceURI = {});
    // A new child element, in this node's namespace unless one is given, at a position among
    // all child nodes (-1 or past the end appends).
    IXMLNode AddChild(const QString &name, const QString &namespaceURI = {}, int index = -1);

    // Attributes are found by name whatever their namespace.
    bool HasAttribute(const QString &name) const;
    QString GetAttribute(const QString &name);
    void SetAttribute(const QString &name, const QString &value);

protected:
    // Construction step of a node class: register its complex children, create its lists.
    virtual void AfterConstruction() {}

    template <class T>
    void RegisterChildNode(const QString &tagName, const QString &namespaceURI = {})
    {
        RegisterChildNode(tagName, &XMLNodeFactory<T>, namespaceURI);
    }
    void RegisterChildNode(const QString &tagName, TXMLNodeFactory nodeClass, const QString &namespaceURI = {});

    // A list hosted by this node: its items are this node's children with the item tag.
    template <class L>
    void CreateCollection(L &list, const QString &itemTag, const QString &itemNamespaceURI = {})
    {
        list.InitCollection(this, itemTag, itemNamespaceURI.isEmpty() ? NamespaceURI() : itemNamespaceURI);
    }
    // A hosted list handed out keeps its node alive.
    template <class L>
    std::shared_ptr<L> CollectionField(L &list)
    {
        return std::shared_ptr<L>(shared_from_this(), &list);
    }

    template <class T>
    std::shared_ptr<T> GetChildNodeAs(const QString &name, const QString &namespaceURI = {})
    {
        return As<T>(GetChildNode(name, namespaceURI));
    }

private:
    friend class TXMLDocument;
    friend class TXMLNodeList;
    friend class TXMLNodeCollection;

    struct ChildClass {
        QString tagName;
        QString namespaceURI;
        TXMLNodeFactory nodeClass;
    };

    const std::vector<IXMLNode> &children();
    IXMLNode objectFor(const QDomNode &domNode);
    IXMLNode findChild(const QString &name, const QString &namespaceURI);
    IXMLNode insertChild(const QDomNode &domNode, int index);
    void removeChild(const IXMLNode &node);
    QDomElement element() const { return FDOMNode.toElement(); }
    QString lookupNamespace(const QString &namespaceURI) const
    {
        return namespaceURI.isEmpty() ? NamespaceURI() : namespaceURI;
    }
    bool autoCreate() const;

    IXMLDocument FDocument;
    QDomNode FDOMNode;
    std::weak_ptr<TXMLNode> FParentNode;
    std::vector<ChildClass> FChildClasses;
    std::vector<IXMLNode> FChildren;
    bool FChildrenBuilt = false;
    // Changes whenever a child is added, removed or replaced through this node: lists over the
    // children keep what they found until it changes.
    quint64 FChildGeneration = 0;
    quint64 FCheckedAt = 0;  // the document generation the children were last found in step at
    void childrenChanged();
    void treeChanged();      // this node's children changed in the tree
};

// Name test shared by lookups, registrations and lists: the qualified or local name, and the
// namespace (compared without regard to case) unless the one asked for is empty.
bool XMLNodeMatches(const QDomNode &node, const QString &name, const QString &namespaceURI);
