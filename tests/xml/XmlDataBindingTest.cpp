/*
 * Exercises the XML binding layer through a small shelf binding, from parsing and typed access to
 * writing the tree back. Most tests build a document from a string with load or shelfOf, reach the
 * root through GetShelf, then read or change it through generated getters, lists or generic node
 * calls. Nodes, lists and documents are handles on one shared tree, so a change made through one
 * is expected to show in the others. Under the default option a getter may itself add nodes, which
 * makes the order of reads matter wherever child names or counts are checked.
 */
#include "xml/XmlBinding.h"

#include <QStringList>

#include <gtest/gtest.h>

// A small binding of its own, declared the way every document binding is.
namespace shelf {

// GetShelf binds against this URI and shelfOf spells the same one out in its wrapper; if the two
// differ, binding the root fails with "Interface not supported".
inline QString Ns()
{
    return QStringLiteral("urn:novra:shelf");
}

XML_DECLARE_NODE(Shelf)
XML_DECLARE_NODE(Box)
XML_DECLARE_NODE(Lid)
XML_DECLARE_LIST(Box)

class TXMLLid : public TXMLNode
{
public:
    XML_TEXT(colour)
};

class TXMLBox : public TXMLNode
{
public:
    XML_ATTRIBUTE(code)
    XML_TEXT(label)
    XML_NODE(lid, TXMLLid)
protected:
    // Ties the element name to its class, so that the node behind Get_lid is a TXMLLid with its
    // own getters and not a plain node.
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLLid>(QStringLiteral("lid"));
        TXMLNode::AfterConstruction();
    }
};

class TXMLShelf : public TXMLNode
{
public:
    XML_ATTRIBUTE(versao)
    XML_TEXT(name)
    XML_NODE(box, TXMLBox)
    XML_LIST(item, TXMLBoxList, FItem)
    XML_LIST(tag, TXMLTextCollection, FTag)
protected:
    // Two element names share the class TXMLBox: "box" is a single child, "item" is repeated and
    // collected in FItem. "tag" has a collection but no registered class, because its entries are
    // read as plain strings.
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLBox>(QStringLiteral("box"));
        RegisterChildNode<TXMLBox>(QStringLiteral("item"));
        CreateCollection(FItem, QStringLiteral("item"));
        CreateCollection(FTag, QStringLiteral("tag"));
        TXMLNode::AfterConstruction();
    }
};

// Binds the root as a shelf. A root with another name or namespace raises "Interface not
// supported", while a document with no root gets one created. Each call makes a new binding, so
// two results for one document are different objects over the same tree.
IXMLShelf GetShelf(const IXMLDocument &doc)
{
    return As<TXMLShelf>(doc->GetDocBinding<TXMLShelf>(QStringLiteral("shelf"), Ns()));
}

} // namespace shelf

using namespace shelf;

// Lets gtest print a QString as readable text in failure messages. It is found by
// argument-dependent lookup in QString's own namespace, the global one, so it would no longer be
// found if moved into the unnamed namespace below.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Options are set before the text is parsed. A parse error leaves as EXMLDocError, which tests
// catch through failure().
IXMLDocument load(const QString &xml, TXMLDocOptions options = doNodeAutoCreate)
{
    IXMLDocument doc = TXMLDocument::Create();
    doc->SetOptions(options);
    doc->LoadFromXML(xml);
    return doc;
}

// Wraps the body in a root whose default namespace is the binding's, so unprefixed elements in it
// belong to the shelf. The local document handle goes away on return; the returned root keeps the
// tree usable.
IXMLShelf shelfOf(const QString &body, TXMLDocOptions options = doNodeAutoCreate)
{
    return GetShelf(load(QStringLiteral("<shelf xmlns=\"urn:novra:shelf\">%1</shelf>").arg(body), options));
}

// Names of a node's child nodes, text nodes as "#text", to see where things landed.
QStringList childNames(const IXMLNode &node)
{
    QStringList names;
    TXMLNodeList children = node->ChildNodes();
    for (int i = 0; i < children.Count(); ++i)
        names << children[i]->NodeName();
    return names;
}

// Runs the callable and returns the message of the EXMLDocError it raises. When nothing is raised
// the marker text comes back, so a comparison with an expected message fails visibly. Exceptions
// of other types pass through and fail the test.
template <class F>
QString failure(F &&f)
{
    try {
        f();
    } catch (const EXMLDocError &e) {
        return e.message();
    }
    return QStringLiteral("<no failure>");
}

} // namespace

TEST(XmlDataBinding, MissingChildIsCreatedOnReadUnderAutoCreateAndFailsWithout)
{
    IXMLShelf root = shelfOf(QStringLiteral("<name>Cold room 1</name>"));
    EXPECT_EQ(root->Get_name(), "Cold room 1");

    // A read that writes: neither box nor label exists, so this one call creates both, box being
    // appended after name.
    EXPECT_EQ(root->Get_box()->Get_label(), "");
    EXPECT_EQ(childNames(root), QStringList({"name", "box"}));
    EXPECT_EQ(childNames(root->Get_box()), QStringList({"label"}));
    EXPECT_EQ(root->Get_box()->Get_label(), ""); // found again, not made twice
    EXPECT_EQ(childNames(root), QStringList({"name", "box"}));
    EXPECT_EQ(root->Get_box()->NamespaceURI(), Ns());

    // With empty options the same reads raise an error, for a child and for an attribute alike,
    // and the tree must stay as it was parsed.
    IXMLShelf strict = shelfOf(QStringLiteral("<name>x</name>"), {});
    EXPECT_EQ(failure([&] { strict->Get_box(); }), "Node \"box\" not found");
    EXPECT_EQ(failure([&] { strict->Get_versao(); }), "Node \"versao\" not found");
    EXPECT_EQ(childNames(strict), QStringList({"name"}));
}

TEST(XmlDataBinding, TextIsReadAsWrittenUnderTheSingleTextNodeRule)
{
    // The items cover the ways a label can break the rule: item 0 has a text and a comment, item 1
    // an element instead of text. Item 2 is empty, which is allowed.
    IXMLShelf root = shelfOf(QStringLiteral("<name>  18.0000 </name><box><label><![CDATA[a < b]]></label></box>"
                                            "<item><label>x<!-- note --></label></item>"
                                            "<item><label><b>bold</b></label></item><item><label/></item>"));
    EXPECT_EQ(root->Get_name(), "  18.0000 ");
    EXPECT_EQ(root->Get_box()->Get_label(), "a < b");
    EXPECT_EQ(failure([&] { root->Get_item()->Get_Item(0)->Get_label(); }),
              "Element \"label\" does not contain a single text node");
    EXPECT_EQ(failure([&] { root->Get_item()->Get_Item(1)->Get_label(); }),
              "Element \"label\" does not contain a single text node");
    // Writing obeys the same rule as reading, so a label holding markup is not silently
    // overwritten.
    EXPECT_EQ(failure([&] { root->Get_item()->Get_Item(1)->Set_label("y"); }),
              "Element \"label\" does not contain a single text node");
    EXPECT_EQ(failure([&] { root->Text(); }), "Element \"shelf\" does not contain a single text node");

    // An empty element reads empty and then holds an empty text node.
    IXMLBox empty = root->Get_item()->Get_Item(2);
    EXPECT_EQ(empty->Get_label(), "");
    EXPECT_TRUE(empty->GetChildNode("label")->IsTextElement());

    // Setting an empty text keeps the element: name is still there once, not removed and not
    // doubled.
    root->Set_name("");
    EXPECT_EQ(root->Get_name(), "");
    EXPECT_EQ(childNames(root).count("name"), 1);
    // This label was read from a CDATA section, and "]]>" cannot stand inside one. Saving and
    // loading again shows that the written form still gives back the same text.
    root->Get_box()->Set_label("x ]]> y");
    EXPECT_EQ(root->Get_box()->Get_label(), "x ]]> y");
    IXMLDocument again = load(root->OwnerDocument()->XML());
    EXPECT_EQ(GetShelf(again)->Get_box()->Get_label(), "x ]]> y");
}

TEST(XmlDataBinding, AttributesByNameWhateverTheirNamespace)
{
    IXMLShelf root = GetShelf(load(QStringLiteral(
        "<shelf xmlns=\"urn:novra:shelf\" xmlns:x=\"urn:other\" x:versao=\"2.00\"><box code=\"B7\"/></shelf>")));
    // The getter asks for "versao" and finds x:versao, so attributes match on the local name
    // alone, unlike child elements.
    EXPECT_EQ(root->Get_versao(), "2.00");
    EXPECT_EQ(root->Get_box()->Get_code(), "B7");

    IXMLBox box = root->Get_item()->Add();
    EXPECT_FALSE(box->HasAttribute("code"));
    // Reading a missing attribute under auto-create adds it empty, which is why HasAttribute
    // changes from false to true across this line.
    EXPECT_EQ(box->Get_code(), "");
    EXPECT_TRUE(box->HasAttribute("code"));
    box->Set_code("C1");
    EXPECT_EQ(box->Get_code(), "C1");
    // An empty value is still a value: the attribute stays present.
    box->Set_code("");
    EXPECT_TRUE(box->HasAttribute("code"));
    EXPECT_EQ(box->Get_code(), "");
}

TEST(XmlDataBinding, ChildrenAreSoughtInTheParentsNamespace)
{
    // The foreign box has the right local name but another namespace and must be passed over. The
    // namespace of name differs from the shelf's only in letter case and must still match.
    IXMLShelf root = shelfOf(QStringLiteral("<o:box xmlns:o=\"urn:other\"><label>foreign</label></o:box>"
                                            "<name xmlns=\"URN:NOVRA:SHELF\">case differs</name>"));
    EXPECT_EQ(root->Get_name(), "case differs");
    IXMLBox box = root->Get_box();
    EXPECT_EQ(box->Get_label(), "");
    EXPECT_EQ(box->NamespaceURI(), Ns());
    // Reading the label created a second box beside the foreign one, hence three children.
    EXPECT_EQ(childNames(root), QStringList({"o:box", "name", "box"}));

    // A node outside any namespace accepts children of any namespace.
    IXMLDocument doc = load(QStringLiteral("<plain><x:name xmlns:x=\"urn:any\">found</x:name></plain>"));
    EXPECT_EQ(doc->DocumentElement()->GetChildValue("name"), "found");

    // A prefixed parent gives its prefix to the children it creates.
    IXMLDocument prefixed = load(QStringLiteral("<s:shelf xmlns:s=\"urn:novra:shelf\"/>"));
    IXMLShelf prefixedRoot = GetShelf(prefixed);
    prefixedRoot->Set_name("n");
    EXPECT_EQ(childNames(prefixedRoot), QStringList({"s:name"}));
    EXPECT_EQ(GetShelf(load(prefixed->XML()))->Get_name(), "n");
}

TEST(XmlDataBinding, ListsAreLiveViewsInDocumentOrder)
{
    // Four elements have the local name "item", but the one from urn:other is not the shelf's, so
    // the list counts three.
    IXMLShelf root = shelfOf(QStringLiteral("<item code=\"a\"/><name>n</name><item code=\"b\"/>"
                                            "<o:item xmlns:o=\"urn:other\" code=\"foreign\"/><tag>t1</tag><item code=\"c\"/>"));
    IXMLBoxList items = root->Get_item();
    EXPECT_EQ(items, root->Get_item());
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Get_Item(0)->Get_code(), "a");
    EXPECT_EQ(items->Get_Item(1)->Get_code(), "b");
    EXPECT_EQ(items->Get_Item(2)->Get_code(), "c");
    // The two nearest invalid positions: one below zero, and the count itself.
    for (int index : {-1, 3})
        EXPECT_EQ(failure([&] { items->Get_Item(index); }), QStringLiteral("List index out of bounds (%1)").arg(index));

    items->Add()->Set_code("d");
    EXPECT_EQ(childNames(root).last(), "item");
    EXPECT_EQ(items->Get_Item(3)->Get_code(), "d");
    items->Insert(0)->Set_code("first");
    EXPECT_EQ(childNames(root).first(), "item");
    EXPECT_EQ(items->Get_Item(0)->Get_code(), "first");
    // The position counts every child node, not only the items.
    items->Insert(2)->Set_code("after-a");
    // Before this insert the children began first, a, name, b. Child position 2 is between a and
    // name, giving three items in a row; list position 2 would have put the new one after name.
    EXPECT_EQ(childNames(root).mid(0, 4), QStringList({"item", "item", "item", "name"}));
    EXPECT_EQ(items->Get_Item(2)->Get_code(), "after-a");
    EXPECT_EQ(items->Count(), 6);

    // Remove returns the list index the node had. The list is then first, after-a, b, c, d, so
    // deleting index 0 brings after-a to the front.
    EXPECT_EQ(items->Remove(items->Get_Item(1)), 1);
    items->Delete(0);
    EXPECT_EQ(items->Get_Item(0)->Get_code(), "after-a");
    items->Clear();
    EXPECT_EQ(items->Count(), 0);
    // Clear takes out only the list's own items; the foreign item and the other children stay.
    EXPECT_EQ(childNames(root), QStringList({"name", "o:item", "tag"}));

    // For a text collection Add gives back the new node, while Get_Item gives its text directly.
    IXMLNode added = root->Get_tag()->Add("t2");
    EXPECT_EQ(added->Text(), "t2");
    root->Get_tag()->Insert(0, "t0");
    EXPECT_EQ(root->Get_tag()->Count(), 3);
    EXPECT_EQ(root->Get_tag()->Get_Item(0), "t0");
    EXPECT_EQ(root->Get_tag()->Get_Item(2), "t2");
}

TEST(XmlDataBinding, ListsFollowChangesMadeOutsideThem)
{
    IXMLShelf root = shelfOf(QStringLiteral("<item code=\"a\"/><item code=\"b\"/>"));
    IXMLBoxList items = root->Get_item();
    ASSERT_EQ(items->Count(), 2);
    // Reading the last item before the tree is changed matters: a list that had remembered its
    // items would now give stale answers below.
    EXPECT_EQ(items->Get_Item(1)->Get_code(), "b");
    // Through the owner's own node operations.
    As<TXMLBox>(root->AddChild(QStringLiteral("item"), QString(), 0))->Set_code("z");
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Get_Item(0)->Get_code(), "z");
    EXPECT_EQ(items->Get_Item(2)->Get_code(), "b");
    // Reads that create missing nodes, inside an item and beside the items.
    items->Get_Item(1)->Get_lid()->Set_colour("red");
    root->Get_box()->Set_label("caixa");
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Get_Item(1)->Get_lid()->Get_colour(), "red");
    // The list is now z, a, b. Deleting index 1 through a newly fetched list removes a, and the
    // handle taken earlier must then show b at index 1.
    root->Get_item()->Delete(1);
    EXPECT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Get_Item(1)->Get_code(), "b");
}

TEST(XmlDataBinding, RootIsBoundByNameAndNamespace)
{
    EXPECT_EQ(GetShelf(load(QStringLiteral("<shelf xmlns=\"urn:novra:shelf\" versao=\"1.10\"/>")))->Get_versao(), "1.10");
    // In turn: no namespace, a wrong namespace, and the right namespace with a wrong name. The
    // refusal concerns the binding only, so the document stays active.
    for (const char *xml : {"<shelf/>", "<shelf xmlns=\"urn:other\"/>", "<box xmlns=\"urn:novra:shelf\"/>"}) {
        IXMLDocument doc = load(QString::fromLatin1(xml));
        EXPECT_EQ(failure([&] { GetShelf(doc); }), "Interface not supported") << xml;
        EXPECT_TRUE(doc->Active());
    }

    // A document without any text: binding creates the root with the name and namespace asked for.
    IXMLDocument empty = TXMLDocument::Create();
    IXMLShelf created = GetShelf(empty);
    EXPECT_EQ(created->NodeName(), "shelf");
    EXPECT_EQ(created->NamespaceURI(), Ns());

    IXMLDocument doc = load(QStringLiteral("<shelf xmlns=\"urn:novra:shelf\"><name>n</name></shelf>"));
    IXMLShelf first = GetShelf(doc);
    IXMLShelf second = GetShelf(doc);
    // Two bindings of one document are separate objects, and making the second must not disturb
    // reads through the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Get_name(), "n");
    EXPECT_EQ(first->Get_name(), "n");
}

TEST(XmlDataBinding, NodesKeepTheirDocumentAndAncestorsReachable)
{
    const QString xml = QStringLiteral("<shelf xmlns=\"urn:novra:shelf\"><item code=\"a\"/>"
                                       "<box code=\"b\"><lid><colour>red</colour></lid></box></shelf>");
    // Declared outside the block so that it outlives the document and root handles, which are
    // released at the closing brace.
    IXMLBox box;
    {
        IXMLDocument doc = load(xml);
        box = GetShelf(doc)->Get_box();
    }
    // Document and root released: the node still reads its own tree...
    EXPECT_EQ(box->Get_lid()->Get_colour(), "red");
    // ...and its parent is made again, of its bound class, along the path from the root.
    EXPECT_TRUE(As<TXMLShelf>(box->ParentNode()));
    EXPECT_EQ(As<TXMLBox>(box->PreviousSibling())->Get_code(), "a");
    EXPECT_EQ(box->NextSibling(), nullptr);

    IXMLBoxList items;
    {
        IXMLDocument doc = load(xml);
        // The same for a list: it alone must keep its tree readable.
        items = GetShelf(doc)->Get_item();
    }
    EXPECT_EQ(items->Get_Item(0)->Get_code(), "a");
    EXPECT_EQ(items->Count(), 1);
}

TEST(XmlDataBinding, GenericNodeOperationsReachUnboundElements)
{
    IXMLShelf root = shelfOf(QStringLiteral("\n  <extra n=\"1\">one</extra>\n  <extra n=\"2\">two</extra>\n  <name>n</name>\n"));
    // FindNode only searches. It returns null for a missing child and adds nothing, even with
    // auto-create on, unlike the generated getters.
    EXPECT_EQ(root->ChildNodes().FindNode("missing"), nullptr);
    EXPECT_EQ(childNames(root).count("missing"), 0);

    QStringList seen;
    // NextSibling also steps through the white space and the name element, so the loop has to
    // check each node's name.
    for (IXMLNode node = root->ChildNodes().FindNode("extra"); node; node = node->NextSibling())
        if (node->NodeName() == "extra")
            seen << node->GetAttribute("n") + "=" + node->Text();
    EXPECT_EQ(seen, QStringList({"1=one", "2=two"}));
    // White space between elements is kept as text nodes.
    EXPECT_EQ(root->ChildNodes().Count(), 7);
    EXPECT_EQ(root->ChildNodes()[0]->Text(), "\n  ");
    EXPECT_EQ(failure([&] { root->ChildNodes()[7]; }), "List index out of bounds (7)");
}

TEST(XmlDataBinding, ParsingKeepsWhiteSpaceAndRefusesDocumentTypes)
{
    // A text made only of white space is a value too, and must not be trimmed or dropped.
    IXMLShelf root = shelfOf(QStringLiteral("<name> </name><box>\n<label>\t</label>\n</box>"));
    EXPECT_EQ(root->Get_name(), " ");
    EXPECT_EQ(root->Get_box()->Get_label(), "\t");

    const QString dtd = failure([] {
        // The entity is declared, so the failure must come from the document type itself and not
        // from an unknown name.
        load(QStringLiteral("<!DOCTYPE shelf [<!ENTITY e \"x\">]><shelf xmlns=\"urn:novra:shelf\">&e;</shelf>"));
    });
    EXPECT_TRUE(dtd.contains("<!DOCTYPE>")) << dtd.toStdString();
    EXPECT_TRUE(dtd.contains("não é aceita")) << dtd.toStdString();

    EXPECT_TRUE(failure([] { load(QStringLiteral("<shelf>&e;</shelf>")); }).contains("entidade 'e' não declarada"));
    const QString broken = failure([] { load(QStringLiteral("<shelf>\n<name></shelf>")); });
    EXPECT_TRUE(broken.startsWith("Documento XML inválido na linha 2")) << broken.toStdString();

    IXMLDocument doc = TXMLDocument::Create();
    // Setting the text raises nothing here; the error is expected on activation, and a failed
    // activation must leave the document inactive.
    doc->SetXML(QStringLiteral("<!DOCTYPE x><x/>"));
    EXPECT_THROW(doc->SetActive(true), EXMLDocError);
    EXPECT_FALSE(doc->Active());
}

// Names and white space are shared per document: ones of the same length and the same first,
// middle and last characters must still each keep their own text, prefix and namespace.
TEST(XmlDataBinding, NamesAndWhiteSpaceAlikeInShapeKeepTheirOwnText)
{
    // Both white space runs have five characters with a tab in the middle, and aXbYc and aZbWc
    // differ only in their second and fourth letters.
    const QString body = QStringLiteral("\n \t \n<aXbYc>1</aXbYc>\n\t\t\t\n<aZbWc>2</aZbWc>\n \t \n"
                                        "<x:aXbYc xmlns:x=\"urn:other\">3</x:aXbYc><aXbYc>4</aXbYc>");
    IXMLShelf root = shelfOf(body);
    EXPECT_EQ(childNames(root), QStringList({"#text", "aXbYc", "#text", "aZbWc", "#text", "x:aXbYc", "aXbYc"}));
    const struct {
        int child;
        const char *text, *localName, *prefix, *namespaceURI;
    } cases[] = {
        {0, "\n \t \n", "#text", "", ""},
        {1, "1", "aXbYc", "", "urn:novra:shelf"},
        {2, "\n\t\t\t\n", "#text", "", ""},
        {3, "2", "aZbWc", "", "urn:novra:shelf"},
        {4, "\n \t \n", "#text", "", ""},
        {5, "3", "aXbYc", "x", "urn:other"},
        {6, "4", "aXbYc", "", "urn:novra:shelf"},
    };
    for (const auto &c : cases) {
        const IXMLNode node = root->ChildNodes()[c.child];
        EXPECT_EQ(node->Text(), c.text) << c.child;
        EXPECT_EQ(node->LocalName(), c.localName) << c.child;
        EXPECT_EQ(node->Prefix(), c.prefix) << c.child;
        EXPECT_EQ(node->NamespaceURI(), c.namespaceURI) << c.child;
    }
    EXPECT_EQ(root->GetChildValue("aZbWc"), "2");
    EXPECT_EQ(root->ChildNodes().FindNode("aXbYc", "urn:other")->Text(), "3");
    // Writing gives back exactly the text that was read, white space and the local namespace
    // declaration included.
    EXPECT_EQ(root->OwnerDocument()->XML(), QStringLiteral("<shelf xmlns=\"urn:novra:shelf\">%1</shelf>").arg(body));
}

TEST(XmlDataBinding, NestingIsBoundedWhenParsedAndWhenBuilt)
{
    // For depth 2 this gives <a><a>x</a></a>, so depth counts elements and not the text inside
    // them.
    auto nested = [](int depth) {
        return QStringLiteral("<a>").repeated(depth) + QStringLiteral("x") + QStringLiteral("</a>").repeated(depth);
    };
    // The limit is inclusive: a document of exactly kMaxXmlDepth levels loads and can be written
    // again.
    IXMLDocument fine = load(nested(kMaxXmlDepth));
    EXPECT_EQ(fine->DocumentElement()->NodeName(), "a");
    EXPECT_TRUE(fine->XML().contains("x"));

    // Far deeper than any fiscal document: refused at once with the line, not a crash.
    const QString deep = failure([&] { load(nested(50000)); });
    EXPECT_TRUE(deep.startsWith("Documento XML recusado: elementos aninhados em mais de")) << deep.toStdString();

    // Built node by node, the tree stops at the same depth, so writing it never overflows.
    IXMLDocument doc = TXMLDocument::Create();
    doc->LoadFromXML(QStringLiteral("<a/>"));
    IXMLNode node = doc->DocumentElement();
    // Starts at 1 because the root is already one level. The counter grows only after AddChild has
    // returned, so when a call is refused it holds the depth reached. The bound of 10000 ends the
    // loop if no refusal comes.
    int built = 1;
    const QString refused = failure([&] {
        for (; built < 10000; ++built)
            node = node->AddChild(QStringLiteral("a"));
    });
    EXPECT_EQ(built, kMaxXmlDepth);
    EXPECT_TRUE(refused.startsWith("Documento XML recusado: elementos aninhados em mais de")) << refused.toStdString();
    EXPECT_TRUE(doc->XML().startsWith("<a>"));
}

TEST(XmlDataBinding, WrittenTextDeclaresNamespacesWhereNeededAndReadsBackTheSame)
{
    // The input mixes a prefixed attribute, a prefixed element, a comment and escaped characters.
    // The &#xa; in the attribute has to be written as a reference again, since a literal line
    // break there would be read back as a space.
    IXMLDocument doc = load(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<shelf xmlns=\"urn:novra:shelf\" xmlns:x=\"urn:other\" x:versao=\"2\">"
        "<name>a &lt; b &amp; c ]]&gt; d</name><x:box code=\"q&quot;&#xa;t\"><label>l</label></x:box>"
        "<box><label>inner</label></box><!-- kept --></shelf>"));
    IXMLShelf root = GetShelf(doc);
    root->Get_item()->Add()->Set_code("i1");
    const QString xml = doc->XML();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<shelf")) << xml.toStdString();
    // The added item belongs to the default namespace already in scope, so it needs no declaration
    // of its own.
    EXPECT_EQ(xml.count("xmlns=\"urn:novra:shelf\""), 1) << xml.toStdString();
    EXPECT_EQ(xml.count("xmlns:x=\"urn:other\""), 1) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<!-- kept -->"));

    IXMLShelf again = GetShelf(load(xml));
    EXPECT_EQ(again->Get_versao(), "2");
    EXPECT_EQ(again->Get_name(), "a < b & c ]]> d");
    EXPECT_EQ(again->Get_box()->Get_label(), "inner");
    EXPECT_EQ(again->Get_item()->Get_Item(0)->Get_code(), "i1");
    EXPECT_EQ(again->Get_item()->Get_Item(0)->NamespaceURI(), Ns());
    IXMLNode foreign = again->ChildNodes().FindNode("box", "urn:other");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->NodeName(), "x:box");
    EXPECT_EQ(foreign->GetAttribute("code"), "q\"\nt");
    // The namespace has to be given here: the parent is in urn:other, but its unprefixed label
    // belongs to the shelf's namespace.
    EXPECT_EQ(foreign->GetChildValue("label", Ns()), "l");  // the default namespace, not the prefix's

    // Children made without a namespace: none is declared for them.
    IXMLDocument none = load(QStringLiteral("<p/>"));
    none->DocumentElement()->AddChild("q")->SetText("v");
    EXPECT_EQ(none->XML(), "<p><q>v</q></p>");
}

TEST(XmlDataBinding, OneObjectPerNodeWhicheverWayItIsReached)
{
    // The children are white space, item a, white space, item b, white space. List indexes 0 and 1
    // are therefore child indexes 1 and 3.
    IXMLShelf root = shelfOf(QStringLiteral("\n<item code=\"a\"/>\n<item code=\"b\"/>\n"));
    IXMLBoxList items = root->Get_item();
    TXMLNodeList children = root->ChildNodes();
    ASSERT_EQ(children.Count(), 5);
    EXPECT_EQ(children[1], items->Get_Item(0));
    EXPECT_EQ(children[3], items->Get_Item(1));
    EXPECT_EQ(children.FindNode("item"), items->Get_Item(0));
    EXPECT_EQ(items->Get_Item(0)->NextSibling()->NextSibling(), items->Get_Item(1));
    EXPECT_EQ(children.IndexOf(items->Get_Item(1)), 3);
    items->Insert(0)->Set_code("z");
    // The new item takes child position 0 and moves the others up by one, so b goes from 3 to 4.
    // The child list was fetched before the insert and must follow it.
    EXPECT_EQ(children.IndexOf(items->Get_Item(2)), 4);
    EXPECT_EQ(children.First(), items->Get_Item(0));
    EXPECT_EQ(children.Last()->Text(), "\n");
    // An item taken out keeps its values; the list and the children no longer show it.
    IXMLBox gone = items->Get_Item(1);
    items->Delete(1);
    EXPECT_EQ(gone->Get_code(), "a");
    EXPECT_EQ(children.IndexOf(gone), -1);
    EXPECT_EQ(items->Count(), 2);
}

TEST(XmlDataBinding, NodesOfAReplacedTreeKeepReadingIt)
{
    IXMLDocument doc = load(QStringLiteral("<shelf xmlns=\"urn:novra:shelf\"><box code=\"old\"/></shelf>"));
    IXMLBox box = GetShelf(doc)->Get_box();
    // Loading again replaces the document's tree while box still points into the former one; each
    // must go on giving its own value.
    doc->LoadFromXML(QStringLiteral("<shelf xmlns=\"urn:novra:shelf\"><box code=\"new\"/></shelf>"));
    EXPECT_EQ(box->Get_code(), "old");
    EXPECT_EQ(box->ParentNode(), nullptr);  // its root is no longer the document's
    EXPECT_EQ(GetShelf(doc)->Get_box()->Get_code(), "new");
    doc->SetActive(false);
    // Even with the document closed, the detached node can be written as well as read.
    box->Set_code("still");
    EXPECT_EQ(box->Get_code(), "still");
}
