#pragma once
// The tree under the XML node objects: nodes in blocks owned by their tree, children as a linked
// list, names and namespaces as parsed (shared strings). Only the document model uses it.
#include <QDomNode>
#include <QString>

#include <cstring>
#include <memory>
#include <vector>

class TXMLNode;

namespace xmltree {

struct Attr {
    QString name;  // qualified
    QString namespaceURI;
    QString value;
    bool nsAware = false;  // made with a namespace: its local name counts too
};

struct Node {
    // Kept small: a document has a node for every element, text and the white space between.
    QDomNode::NodeType type : 8 = QDomNode::ElementNode;
    bool nsAware = false;  // an element made with a namespace (empty or not): its local name counts
    qint16 colon = -1;     // where the prefix ends in the name (kFarColon: look it up)
    quint32 childChanges = 1;  // grows with every change of the children
    Node *parent = nullptr;
    Node *first = nullptr;
    Node *last = nullptr;
    Node *next = nullptr;
    Node *prev = nullptr;
    QString name;          // an element's qualified name, a processing instruction's target
    QString namespaceURI;
    QString value;         // text, character data, comment, instruction data
    std::unique_ptr<std::vector<Attr>> attributes;  // none until an element has one
    TXMLNode *object = nullptr;  // the object made for it last, if alive

    static constexpr qint16 kFarColon = 0x7fff;
    void setPrefixEnd(qsizetype at) { colon = at > kFarColon ? kFarColon : qint16(at); }
    qsizetype prefixEnd() const { return colon == kFarColon ? name.indexOf(u':') : colon; }
    const std::vector<Attr> &attrs() const
    {
        static const std::vector<Attr> none;
        return attributes ? *attributes : none;
    }
    std::vector<Attr> &ownAttrs()
    {
        if (!attributes)
            attributes = std::make_unique<std::vector<Attr>>();
        return *attributes;
    }

    bool isElement() const { return type == QDomNode::ElementNode; }
    bool isText() const { return type == QDomNode::TextNode || type == QDomNode::CDATASectionNode; }
    QStringView localName() const { return QStringView(name).sliced(prefixEnd() + 1); }
    int depth() const
    {
        int d = 0;
        for (const Node *n = this; n && n->type != QDomNode::DocumentNode; n = n->parent)
            ++d;
        return d;
    }

    void append(Node *child) { insertBefore(child, nullptr); }
    void insertBefore(Node *child, Node *before)
    {
        child->parent = this;
        child->next = before;
        child->prev = before ? before->prev : last;
        (child->prev ? child->prev->next : first) = child;
        (before ? before->prev : last) = child;
        ++childChanges;
    }
    void remove(Node *child)
    {
        (child->prev ? child->prev->next : first) = child->next;
        (child->next ? child->next->prev : last) = child->prev;
        child->parent = child->next = child->prev = nullptr;
        ++childChanges;
    }
};

// Nodes live in blocks owned by the tree; a node taken out of the tree stays until the tree goes,
// so objects over it keep reading it.
class Tree {
public:
    Tree() { m_document = make(QDomNode::DocumentNode); }
    Tree(const Tree &) = delete;
    Tree &operator=(const Tree &) = delete;

    Node *document() const { return m_document; }
    Node *documentElement() const
    {
        for (Node *n = m_document->first; n; n = n->next)
            if (n->isElement())
                return n;
        return nullptr;
    }

    Node *make(QDomNode::NodeType type)
    {
        if (m_free == 0) {
            m_blocks.push_back(std::make_unique<Node[]>(kBlock));
            m_free = kBlock;
        }
        Node *n = &m_blocks.back()[kBlock - m_free--];
        n->type = type;
        return n;
    }
    Node *makeElement(const QString &namespaceURI, const QString &qualifiedName, bool nsAware)
    {
        Node *n = make(QDomNode::ElementNode);
        n->name = qualifiedName;
        n->namespaceURI = namespaceURI;
        n->nsAware = nsAware;
        n->setPrefixEnd(nsAware ? qualifiedName.indexOf(u':') : -1);
        return n;
    }
    Node *makeValue(QDomNode::NodeType type, const QString &value)
    {
        Node *n = make(type);
        n->value = value;
        return n;
    }

private:
    static constexpr size_t kBlock = 256;
    std::vector<std::unique_ptr<Node[]>> m_blocks;
    size_t m_free = 0;
    Node *m_document = nullptr;
};


// Namespaces compare without regard to case; the same string is the common case.
inline bool sameNamespace(const QString &a, const QString &b)
{
    return a.constData() == b.constData() || a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

inline bool sameName(QStringView a, QStringView b)
{
    // An empty view may have no data at all: memcmp is not asked about it.
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0);
}

inline bool nodeMatches(const Node *node, const QString &name, const QString &namespaceURI)
{
    if (!node->isElement())
        return false;
    if (!sameName(node->name, name) && !(node->nsAware && node->colon >= 0 && sameName(node->localName(), name)))
        return false;
    return namespaceURI.isEmpty() || sameNamespace(namespaceURI, node->namespaceURI);
}

} // namespace xmltree
