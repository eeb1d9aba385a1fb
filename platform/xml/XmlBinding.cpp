#include "xml/XmlBinding.h"

void TXMLNodeCollection::SetupCollection(TXMLNode *owner, const QString &itemTag, const QString &itemNamespaceURI,
                                         TItemTest isItem)
{
    FOwner = owner;
    FItemTag = itemTag;
    FItemNamespaceURI = itemNamespaceURI;
    FIsItem = isItem;
}

const std::vector<IXMLNode> &TXMLNodeCollection::Items()
{
    if (!FOwner) {
        FItems.clear();
        return FItems;
    }
    const quint64 document = FOwner->FDocument->FGeneration;
    if (FItemsFound && FItemsGeneration == FOwner->FChildGeneration && FItemsDocGeneration == document)
        return FItems;
    // After a change elsewhere in the tree the owner checks its children (cheap when unchanged);
    // a change made through another object of the same element shows there.
    const std::vector<IXMLNode> &children = FOwner->children();
    FItemsDocGeneration = document;
    if (FItemsFound && FItemsGeneration == FOwner->FChildGeneration)
        return FItems;
    FItems.clear();
    for (const IXMLNode &child : children)
        if (XMLNodeMatches(child->FDOMNode, FItemTag, FItemNamespaceURI) && FIsItem(*child))
            FItems.push_back(child);
    FItemsGeneration = FOwner->FChildGeneration;
    FItemsFound = true;
    return FItems;
}

int TXMLNodeCollection::Count()
{
    return int(Items().size());
}

IXMLNode TXMLNodeCollection::ItemAt(int index)
{
    const std::vector<IXMLNode> &items = Items();
    if (index < 0 || index >= int(items.size()))
        throw EXMLDocError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items[size_t(index)];
}

IXMLNode TXMLNodeCollection::Nodes(int index)
{
    return ItemAt(index);
}

IXMLNode TXMLNodeCollection::AddItem(int index)
{
    if (!FOwner || FItemTag.isEmpty())
        throw EXMLDocError(QStringLiteral("ItemTag property is not initialized"));
    return FOwner->AddChild(FItemTag, FItemNamespaceURI, index);
}

void TXMLNodeCollection::Clear()
{
    const std::vector<IXMLNode> items = Items();  // removing changes the list
    for (const IXMLNode &item : items)
        FOwner->removeChild(item);
}

void TXMLNodeCollection::Delete(int index)
{
    FOwner->removeChild(ItemAt(index));
}

int TXMLNodeCollection::Remove(const IXMLNode &node)
{
    const std::vector<IXMLNode> items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == node) {
            FOwner->removeChild(node);
            return int(i);
        }
    }
    return -1;
}

void TXMLTextCollection::InitCollection(TXMLNode *owner, const QString &itemTag, const QString &itemNamespaceURI)
{
    SetupCollection(owner, itemTag, itemNamespaceURI, [](const TXMLNode &) { return true; });
}

IXMLNode TXMLTextCollection::Insert(int index, const QString &text)
{
    IXMLNode item = AddItem(index);
    item->SetText(text);
    return item;
}

QString TXMLTextCollection::Get_Item(int index)
{
    return ItemAt(index)->Text();
}
