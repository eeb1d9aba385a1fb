/*
 * Keeps a list of an owner node's children that match a tag, a namespace and a class test, and
 * adds or removes such children through the owner. Readers go through Items(), which searches
 * again only when the owner's children or child classes have changed. SetupCollection must run
 * first: without an owner the list is empty and AddItem throws.
 */
#include "xml/XmlBinding.h"
#include "xml/XmlTree.h"

using xmltree::nodeMatches;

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
    // Any change of the owner's children, through whichever object, shows in its tree node.
    const quint64 changes = FOwner->FNode->childChanges;
    // The class generation matters as well as the children: registering a class makes the objects
    // anew, and other ones may then pass FIsItem.
    if (FItemsFound && FItemsAt == changes && FItemsClassAt == FOwner->FClassGeneration)
        return FItems;
    FItems.clear();
    for (xmltree::Node *child = FOwner->FNode->first; child; child = child->next) {
        if (!nodeMatches(child, FItemTag, FItemNamespaceURI))
            continue;
        // The object comes before the test, because FIsItem looks at its class.
        IXMLNode item = FOwner->objectFor(child);
        if (FIsItem(*item))
            FItems.push_back(std::move(item));
    }
    FItemsAt = changes;
    FItemsClassAt = FOwner->FClassGeneration;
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
    // With children text, item, text, item, the second item is 1 for ItemAt but 3 here.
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
    // Without an owner ItemAt throws, so removeChild is not reached.
    FOwner->removeChild(ItemAt(index));
}

int TXMLNodeCollection::Remove(const IXMLNode &node)
{
    const std::vector<IXMLNode> items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        // Compares objects, not names; the result is the position before removal.
        if (items[i] == node) {
            FOwner->removeChild(node);
            return int(i);
        }
    }
    return -1;
}

void TXMLTextCollection::InitCollection(TXMLNode *owner, const QString &itemTag, const QString &itemNamespaceURI)
{
    // The test accepts every object, so tag and namespace alone choose the items.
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
