#pragma once
// Data binding over the document model: a binding is a set of node classes, each a table of
// its members written with the macros below, plus a construction step that registers the
// classes of its complex children and sets up its lists. Values are the document's text,
// read and written unchanged.
#include "xml/XmlDom.h"

// Live list over the item children of a node (its host, or the node itself when the node's
// whole content is the repeating element): children whose name is the item tag, in the item
// namespace, and whose node object implements the item interface, in document order.
class TXMLNodeCollection
{
public:
    int Count();
    IXMLNode Nodes(int index);
    void Clear();
    void Delete(int index);
    int Remove(const IXMLNode &node);
    QString ItemTag() const { return FItemTag; }

protected:
    using TItemTest = bool (*)(const TXMLNode &);
    void SetupCollection(TXMLNode *owner, const QString &itemTag, const QString &itemNamespaceURI, TItemTest isItem);
    // The items as last found, found again after the owner's children changed.
    const std::vector<IXMLNode> &Items();
    IXMLNode ItemAt(int index);
    // A new item element at a position among all the owner's child nodes (-1 appends).
    IXMLNode AddItem(int index);

private:
    TXMLNode *FOwner = nullptr;
    QString FItemTag;
    QString FItemNamespaceURI;
    TItemTest FIsItem = nullptr;
    std::vector<IXMLNode> FItems;
    quint64 FItemsAt = 0;       // the owner's children's change count when they were found
    quint64 FItemsClassAt = 0;  // the owner's child classes then
    bool FItemsFound = false;
};

// Items of a node class.
template <class T>
class TXMLNodeCollectionOf : public TXMLNodeCollection
{
public:
    std::shared_ptr<T> Add() { return As<T>(AddItem(-1)); }
    std::shared_ptr<T> Insert(int index) { return As<T>(AddItem(index)); }
    std::shared_ptr<T> Get_Item(int index) { return std::static_pointer_cast<T>(ItemAt(index)); }

    void InitCollection(TXMLNode *owner, const QString &itemTag, const QString &itemNamespaceURI)
    {
        SetupCollection(owner, itemTag, itemNamespaceURI,
                        [](const TXMLNode &node) { return dynamic_cast<const T *>(&node) != nullptr; });
    }
};

// Items that are plain text elements: read and added by their text.
class TXMLTextCollection : public TXMLNodeCollection
{
public:
    IXMLNode Add(const QString &text) { return Insert(-1, text); }
    IXMLNode Insert(int index, const QString &text);
    QString Get_Item(int index);

    void InitCollection(TXMLNode *owner, const QString &itemTag, const QString &itemNamespaceURI);
};

inline QString XMLSignatureNamespace()
{
    return QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
}

// Members of a node class: one line per attribute, text child, complex child or list.
#define XML_ATTRIBUTE(name)                                                                \
    QString Get_##name() { return GetAttribute(QStringLiteral(#name)); }                   \
    void Set_##name(const QString &value) { SetAttribute(QStringLiteral(#name), value); }

#define XML_TEXT(name)                                                                     \
    QString Get_##name() { return GetChildValue(QStringLiteral(#name)); }                  \
    void Set_##name(const QString &value) { SetChildValue(QStringLiteral(#name), value); }

#define XML_NODE(name, Type)                                                               \
    std::shared_ptr<Type> Get_##name() { return GetChildNodeAs<Type>(QStringLiteral(#name)); }

// A complex child whose class is completed after this one (a class that several bindings
// share, over a child class each binding defines for itself): cast when read.
#define XML_NODE_LATE(name, Type)                                                          \
    template <class T = Type>                                                              \
    std::shared_ptr<T> Get_##name()                                                        \
    {                                                                                      \
        return GetChildNodeAs<T>(QStringLiteral(#name));                                   \
    }

// A complex child sought in a namespace other than the node's own.
#define XML_NODE_NS(name, Type, namespaceURI)                                              \
    std::shared_ptr<Type> Get_##name() { return GetChildNodeAs<Type>(QStringLiteral(#name), namespaceURI); }

// A repeating child held as a list object in a field for the node's life.
#define XML_LIST(name, ListType, field)                                                    \
    std::shared_ptr<ListType> Get_##name() { return CollectionField(field); }              \
                                                                                           \
private:                                                                                   \
    ListType field;                                                                        \
                                                                                           \
public:

// Names of a binding type: TXML<Name> is the node class, IXML<Name> its interface.
#define XML_DECLARE_NODE(Name)                                                             \
    class TXML##Name;                                                                      \
    using IXML##Name = std::shared_ptr<TXML##Name>;

// A list type of a node type: TXML<Name>List of IXML<Name> items.
#define XML_DECLARE_LIST(Name)                                                             \
    using TXML##Name##List = TXMLNodeCollectionOf<TXML##Name>;                             \
    using IXML##Name##List = std::shared_ptr<TXML##Name##List>;
