#pragma once
// XML document object model in the shape the data bindings expect of it: a document that
// parses its text when activated and binds its root element to a node class; node objects
// over elements that look children and attributes up by name and create missing ones on
// access; shared node objects, kept alive by whoever holds them. The tree under the objects is
// a compact one of our own (node types as QtXml names them); objects are made only for the
// nodes asked for.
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
namespace xmltree {
struct Node;
class Tree;
}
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
    // The text last set or loaded, as it came: what reads created in the tree since (empty
    // elements under doNodeAutoCreate) and writes changed are not in it.
    QString SourceXML() const;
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
    IXMLNode makeNode(TXMLNodeFactory nodeClass, xmltree::Node *node, const IXMLNode &parent);
    // The live node object of any node of the tree, made along the path from the root when needed.
    IXMLNode nodeFor(xmltree::Node *node);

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
    // Node objects hold the tree they were made over, so a tree replaced by a new parse stays
    // readable through them.
    std::shared_ptr<xmltree::Tree> FTree;
    std::vector<Binding> FDocBindings;
    // Node objects hold the document; the document only remembers its root object.
    std::weak_ptr<TXMLNode> FDocumentElement;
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
    virtual ~TXMLNode();
    TXMLNode(const TXMLNode &) = delete;
    TXMLNode &operator=(const TXMLNode &) = delete;

    QString NodeName() const;
    QString LocalName() const;
    QString NamespaceURI() const;
    QString Prefix() const;
    QDomNode::NodeType NodeType() const;
    IXMLDocument OwnerDocument() const { return FDocument; }

    // Text of an element: an empty element first gets an empty text node; one text or
    // character-data child gives its text; any other content fails. Other nodes: their value.
    QString Text();
    void SetText(const QString &text);
    bool IsTextElement() const;

    TXMLNodeList ChildNodes();
    bool HasChildNodes() const;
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

    // The object of a child node: the one this node made before, else a new one of the class
    // registered for its name.
    IXMLNode objectFor(xmltree::Node *child);
    xmltree::Node *findChildNode(const QString &name, const QString &namespaceURI) const;
    IXMLNode findChild(const QString &name, const QString &namespaceURI);
    // The child nodes in order, for access by position.
    const std::vector<xmltree::Node *> &childList();
    IXMLNode insertChild(xmltree::Node *node, int index);
    void removeChild(const IXMLNode &node);
    const QString &lookupNamespace(const QString &namespaceURI) const;
    bool autoCreate() const;
    bool isElement() const;

    IXMLDocument FDocument;
    std::shared_ptr<xmltree::Tree> FTree;
    xmltree::Node *FNode = nullptr;
    std::weak_ptr<TXMLNode> FParentNode;
    TXMLNode *FMaker = nullptr;          // the node object that made this one (none for the root)
    std::vector<ChildClass> FChildClasses;
    std::vector<IXMLNode> FMade;         // objects made for children, kept while this one lives
    quint64 FClassGeneration = 0;        // changes when the child classes change
    std::vector<xmltree::Node *> FChildList;
    quint64 FChildListAt = 0;            // the children's change count FChildList was taken at
};

// Name test shared by lookups, registrations and lists: the qualified or local name, and the
// namespace (compared without regard to case) unless the one asked for is empty.
bool XMLNodeMatches(const QDomNode &node, const QString &name, const QString &namespaceURI);
