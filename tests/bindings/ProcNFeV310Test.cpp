// The NF-e 3.10 binding: every member of every type read back on fixtures of our own, each read
// checked against the fixture's own text found without the binding; every setter written and
// read back; auto-created children and attributes, lists, failures and the root binding.
#include "bindings/procNFe_v310.h"
#include "bindings/procNFe_v400.h"

#include "ProcCTeTestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QStringList>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <typeindex>

#include <gtest/gtest.h>

using namespace procNFe_v310;

namespace {

const QString kFixtures = QStringLiteral("bindings/fixtures/");

using ctetest::countNamed;
using ctetest::FixtureText;
using ctetest::itemStep;
using ctetest::join;
using ctetest::failure;
using ctetest::lastElement;
using ctetest::loadFixture;

// Gives the class name without its namespace, taken from the object's dynamic type: typeid on a
// reference to a polymorphic class looks at the object and not at the declared TXMLNode. A node
// whose demangled type is procNFe_v310::TXMLIde gives TXMLIde, which Walk::read puts in front of
// the member name in its keys.
QString className(const TXMLNode &node)
{
    int status = 0;
    // The demangler returns a buffer from malloc that the caller has to free, or null when it
    // fails. On failure the raw typeid name is used instead, and free of a null pointer does
    // nothing, so both outcomes take the same path to the end.
    char *name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    // The text is copied into the QString before the buffer is freed on the next line; the two
    // must stay in this order.
    const QString text = QString::fromLatin1(status == 0 ? name : typeid(node).name());
    std::free(name);
    // The cut is made after the last pair of colons, and the 2 skips the colons themselves.
    return text.mid(text.lastIndexOf(QStringLiteral("::")) + 2);
}

// Every read of a walk by path, and per class and member whether any read of any walk gave a
// value.
class Walk
{
public:
    // Files one value twice: under its full path, for the comparison with the fixture or with the
    // written path, and under class and member, for the check that some fixture gives the member a
    // value. It takes the text already read, so a getter that fails does so in the macro's
    // argument, before anything is recorded.
    void read(const IXMLNode &node, const QString &at, const QString &member, const QString &text)
    {
        FReads[join(at, member)] = text;
        // section cuts the member at the first bracket, so the items of a repeated text member
        // share one key such as TXMLProd.NVE. Looking the key up through the map's brackets enters
        // it as false, which is how a member that is never given a value still turns up in
        // members() to be reported.
        bool &given = FMembers[className(*node) + u'.' + member.section(u'[', 0, 0)];
        // The flag only goes from false to true: an empty read in one fixture does not undo a
        // value seen in another.
        given = given || !text.isEmpty();
    }

    // A list's length is kept among the reads under the list's path with a # behind it, for
    // example a path ending in transp/vol# with the value 3. Nothing is entered in FMembers, so a
    // list of nodes that is empty in every fixture shows up through its item class missing from
    // FClasses and not through members().
    void count(const QString &at, const QString &member, int count) { FReads[join(at, member) + u'#'] = QString::number(count); }

    // A complex child or list item: never null, in its parent's namespace, but the signature.
    void reached(const IXMLNode &parent, const QString &member, const IXMLNode &child)
    {
        // ASSERT_TRUE leaves only this method, and needs it to return void. It keeps the two
        // checks below off a null child, but the macro that called goes on with its next
        // statement.
        ASSERT_TRUE(child) << member.toStdString();
        // The dynamic type is stored, so the set counts the classes the binding really made for
        // the nodes and not the types the getters declare.
        FClasses.insert(typeid(*child));
        // Only the step into Signature changes namespace. The elements below it are compared with
        // their own parent, which is already in the signature namespace, so they need no exception
        // of their own.
        const QString ns = member == QLatin1String("Signature") ? XMLSignatureNamespace() : parent->NamespaceURI();
        EXPECT_EQ(child->NamespaceURI(), ns) << member.toStdString();
    }

    // Starts the walk of one document. A Walk may be used for several in turn, and what is cleared
    // here and what is kept decides what the final checks can say about all the fixtures together.
    void begin(const IXMLNode &root)
    {
        // Paths repeat from fixture to fixture, so the reads of the previous document must go or
        // they would be compared with the wrong text. FMembers and FClasses are left alone because
        // they add up over all the walks.
        FReads.clear();
        // The root is nobody's child and so never passes through reached(). Without this line its
        // class would be missing and the count would end at 100 instead of 101.
        FClasses.insert(typeid(*root));
    }
    const std::map<QString, QString> &reads() const { return FReads; }
    const std::map<QString, bool> &members() const { return FMembers; }
    // Counts distinct classes and not nodes: three det items add one. List objects are not handed
    // to reached(), so their classes are not part of the number.
    size_t classCount() const { return FClasses.size(); }

private:
    // Path to text for the document being walked, list lengths included. Emptied by begin().
    std::map<QString, QString> FReads;
    // Class and member to whether some read gave a non-empty text. Kept across documents, so three
    // fixtures can share the work of filling every member.
    std::map<QString, bool> FMembers;
    // type_index is used because a type_info can be neither copied nor ordered by the set.
    std::set<std::type_index> FClasses;
};

// The reader macros expect the names w, at and n of the function around them. The member name is
// both turned into text for the path and pasted onto Get_, so NFE_ATTR(Id) reads n->Get_Id() and
// files it under @Id, and the recorded name cannot drift from the getter called.
#define NFE_ATTR(m) w.read(n, at, QStringLiteral("@" #m), n->Get_##m())
// As for attributes, without the @ sign. On a document that creates what is missing, the getter of
// an absent element adds an empty one and returns an empty text, so walking a fixture changes the
// tree in memory. The fixture's own text is therefore taken by FixtureText and not from the walked
// document.
#define NFE_TEXT(m) w.read(n, at, QStringLiteral(#m), n->Get_##m())
// Goes down into a single complex child. The getter is called once and its result used for both
// the checks and the recursion; the overload of read is chosen by the type the getter declares.
// The do and while wrapper makes the macro one statement that takes a semicolon.
#define NFE_NODE(m)                                                                                 \
    do {                                                                                            \
        auto child = n->Get_##m();                                                                  \
        w.reached(n, QStringLiteral(#m), child);                                                    \
        read(w, join(at, QStringLiteral(#m)), child);                                               \
    } while (false)
// Records the length, then walks the items. An empty list creates nothing, unlike a missing single
// child, so the readers of item types run only where a document really holds such an item.
// itemStep gives the first item the bare element name and the later ones a bracket, which is what
// lets paths of lists and of single nodes look alike for item 0.
#define NFE_LIST(m)                                                                                 \
    do {                                                                                            \
        auto list = n->Get_##m();                                                                   \
        w.count(at, QStringLiteral(#m), list->Count());                                             \
        for (int i = 0; i < list->Count(); ++i) {                                                   \
            auto item = list->Get_Item(i);                                                          \
            w.reached(n, QStringLiteral(#m), item);                                                 \
            read(w, join(at, itemStep(QStringLiteral(#m), i)), item);                               \
        }                                                                                           \
    } while (false)

// Setters: every attribute and text member is given its own path as its value.
#define NFE_SET_ATTR(m) n->Set_##m(join(at, QStringLiteral("@" #m)))
// Because the value is the member's own path, a setter that writes to the wrong element leaves a
// text there that does not match its place. The natOp of ide, for instance, must come back as a
// path that ends in ide/natOp.
#define NFE_SET_TEXT(m) n->Set_##m(join(at, QStringLiteral(#m)))
// The getter creates the child when it is missing, so a writer started on an empty document builds
// the whole tree while it goes down.
#define NFE_SET_NODE(m) write(join(at, QStringLiteral(#m)), n->Get_##m())
// Adds an item only to an empty list and then fills every item there is. Starting from an empty
// document this leaves exactly one item in each list, the count that the setter test expects.
#define NFE_SET_LIST(m)                                                                             \
    do {                                                                                            \
        auto list = n->Get_##m();                                                                   \
        if (list->Count() == 0)                                                                     \
            list->Add();                                                                            \
        for (int i = 0; i < list->Count(); ++i)                                                     \
            write(join(at, itemStep(QStringLiteral(#m), i)), list->Get_Item(i));                    \
    } while (false)

// One reader and one writer per binding type, each over its members in the type's order.
void read(Walk &w, const QString &at, const IXMLCanonicalizationMethod &n);
// All the overloads are declared ahead of their bodies because they call each other by argument
// type, in places before the body comes: readTransforms calls the reader of IXMLTransformType, and
// writeTransforms its writer, which are both defined further down. A new binding type needs its
// pair here, its two bodies, and a new number in the two checks of classCount.
void write(const QString &at, const IXMLCanonicalizationMethod &n);
void read(Walk &w, const QString &at, const IXMLSignatureMethod &n);
void write(const QString &at, const IXMLSignatureMethod &n);
void read(Walk &w, const QString &at, const IXMLDigestMethod &n);
void write(const QString &at, const IXMLDigestMethod &n);
void read(Walk &w, const QString &at, const IXMLTransformType &n);
void write(const QString &at, const IXMLTransformType &n);
void read(Walk &w, const QString &at, const IXMLTransformsType &n);
void write(const QString &at, const IXMLTransformsType &n);
void read(Walk &w, const QString &at, const IXMLReferenceType &n);
void write(const QString &at, const IXMLReferenceType &n);
void read(Walk &w, const QString &at, const IXMLSignedInfoType &n);
void write(const QString &at, const IXMLSignedInfoType &n);
void read(Walk &w, const QString &at, const IXMLSignatureValueType &n);
void write(const QString &at, const IXMLSignatureValueType &n);
void read(Walk &w, const QString &at, const IXMLX509DataType &n);
void write(const QString &at, const IXMLX509DataType &n);
void read(Walk &w, const QString &at, const IXMLKeyInfoType &n);
void write(const QString &at, const IXMLKeyInfoType &n);
void read(Walk &w, const QString &at, const IXMLSignatureType &n);
void write(const QString &at, const IXMLSignatureType &n);
void read(Walk &w, const QString &at, const IXMLInfProt &n);
void write(const QString &at, const IXMLInfProt &n);
void read(Walk &w, const QString &at, const IXMLTProtNFe &n);
void write(const QString &at, const IXMLTProtNFe &n);
void read(Walk &w, const QString &at, const IXMLPISAliq &n);
void write(const QString &at, const IXMLPISAliq &n);
void read(Walk &w, const QString &at, const IXMLPISQtde &n);
void write(const QString &at, const IXMLPISQtde &n);
void read(Walk &w, const QString &at, const IXMLPISNT &n);
void write(const QString &at, const IXMLPISNT &n);
void read(Walk &w, const QString &at, const IXMLPISOutr &n);
void write(const QString &at, const IXMLPISOutr &n);
void read(Walk &w, const QString &at, const IXMLPIS &n);
void write(const QString &at, const IXMLPIS &n);
void read(Walk &w, const QString &at, const IXMLPISST &n);
void write(const QString &at, const IXMLPISST &n);
void read(Walk &w, const QString &at, const IXMLCOFINSAliq &n);
void write(const QString &at, const IXMLCOFINSAliq &n);
void read(Walk &w, const QString &at, const IXMLCOFINSQtde &n);
void write(const QString &at, const IXMLCOFINSQtde &n);
void read(Walk &w, const QString &at, const IXMLCOFINSNT &n);
void write(const QString &at, const IXMLCOFINSNT &n);
void read(Walk &w, const QString &at, const IXMLCOFINSOutr &n);
void write(const QString &at, const IXMLCOFINSOutr &n);
void read(Walk &w, const QString &at, const IXMLCOFINS &n);
void write(const QString &at, const IXMLCOFINS &n);
void read(Walk &w, const QString &at, const IXMLCOFINSST &n);
void write(const QString &at, const IXMLCOFINSST &n);
void read(Walk &w, const QString &at, const IXMLIPI &n);
void write(const QString &at, const IXMLIPI &n);
void read(Walk &w, const QString &at, const IXMLImpostoDevol &n);
void write(const QString &at, const IXMLImpostoDevol &n);
void read(Walk &w, const QString &at, const IXMLICMS00 &n);
void write(const QString &at, const IXMLICMS00 &n);
void read(Walk &w, const QString &at, const IXMLICMS10 &n);
void write(const QString &at, const IXMLICMS10 &n);
void read(Walk &w, const QString &at, const IXMLICMS20 &n);
void write(const QString &at, const IXMLICMS20 &n);
void read(Walk &w, const QString &at, const IXMLICMS30 &n);
void write(const QString &at, const IXMLICMS30 &n);
void read(Walk &w, const QString &at, const IXMLICMS40 &n);
void write(const QString &at, const IXMLICMS40 &n);
void read(Walk &w, const QString &at, const IXMLICMS51 &n);
void write(const QString &at, const IXMLICMS51 &n);
void read(Walk &w, const QString &at, const IXMLICMS60 &n);
void write(const QString &at, const IXMLICMS60 &n);
void read(Walk &w, const QString &at, const IXMLICMS70 &n);
void write(const QString &at, const IXMLICMS70 &n);
void read(Walk &w, const QString &at, const IXMLICMS90 &n);
void write(const QString &at, const IXMLICMS90 &n);
void read(Walk &w, const QString &at, const IXMLICMSPart &n);
void write(const QString &at, const IXMLICMSPart &n);
void read(Walk &w, const QString &at, const IXMLICMSST &n);
void write(const QString &at, const IXMLICMSST &n);
void read(Walk &w, const QString &at, const IXMLICMSSN101 &n);
void write(const QString &at, const IXMLICMSSN101 &n);
void read(Walk &w, const QString &at, const IXMLICMSSN102 &n);
void write(const QString &at, const IXMLICMSSN102 &n);
void read(Walk &w, const QString &at, const IXMLICMSSN201 &n);
void write(const QString &at, const IXMLICMSSN201 &n);
void read(Walk &w, const QString &at, const IXMLICMSSN202 &n);
void write(const QString &at, const IXMLICMSSN202 &n);
void read(Walk &w, const QString &at, const IXMLICMSSN500 &n);
void write(const QString &at, const IXMLICMSSN500 &n);
void read(Walk &w, const QString &at, const IXMLICMSSN900 &n);
void write(const QString &at, const IXMLICMSSN900 &n);
void read(Walk &w, const QString &at, const IXMLICMS &n);
void write(const QString &at, const IXMLICMS &n);
void read(Walk &w, const QString &at, const IXMLIPITrib &n);
void write(const QString &at, const IXMLIPITrib &n);
void read(Walk &w, const QString &at, const IXMLIPINT &n);
void write(const QString &at, const IXMLIPINT &n);
void read(Walk &w, const QString &at, const IXMLTIpi &n);
void write(const QString &at, const IXMLTIpi &n);
void read(Walk &w, const QString &at, const IXMLII &n);
void write(const QString &at, const IXMLII &n);
void read(Walk &w, const QString &at, const IXMLISSQN &n);
void write(const QString &at, const IXMLISSQN &n);
void read(Walk &w, const QString &at, const IXMLImposto &n);
void write(const QString &at, const IXMLImposto &n);
void read(Walk &w, const QString &at, const IXMLAdi &n);
void write(const QString &at, const IXMLAdi &n);
void read(Walk &w, const QString &at, const IXMLDI &n);
void write(const QString &at, const IXMLDI &n);
void read(Walk &w, const QString &at, const IXMLExportInd &n);
void write(const QString &at, const IXMLExportInd &n);
void read(Walk &w, const QString &at, const IXMLDetExport &n);
void write(const QString &at, const IXMLDetExport &n);
void read(Walk &w, const QString &at, const IXMLVeicProd &n);
void write(const QString &at, const IXMLVeicProd &n);
void read(Walk &w, const QString &at, const IXMLMed &n);
void write(const QString &at, const IXMLMed &n);
void read(Walk &w, const QString &at, const IXMLArma &n);
void write(const QString &at, const IXMLArma &n);
void read(Walk &w, const QString &at, const IXMLCIDE &n);
void write(const QString &at, const IXMLCIDE &n);
void read(Walk &w, const QString &at, const IXMLComb &n);
void write(const QString &at, const IXMLComb &n);
void read(Walk &w, const QString &at, const IXMLProd &n);
void write(const QString &at, const IXMLProd &n);
void read(Walk &w, const QString &at, const IXMLDet &n);
void write(const QString &at, const IXMLDet &n);
void read(Walk &w, const QString &at, const IXMLRefNF &n);
void write(const QString &at, const IXMLRefNF &n);
void read(Walk &w, const QString &at, const IXMLRefNFP &n);
void write(const QString &at, const IXMLRefNFP &n);
void read(Walk &w, const QString &at, const IXMLRefECF &n);
void write(const QString &at, const IXMLRefECF &n);
void read(Walk &w, const QString &at, const IXMLNFref &n);
void write(const QString &at, const IXMLNFref &n);
void read(Walk &w, const QString &at, const IXMLIde &n);
void write(const QString &at, const IXMLIde &n);
void read(Walk &w, const QString &at, const IXMLTEnderEmi &n);
void write(const QString &at, const IXMLTEnderEmi &n);
void read(Walk &w, const QString &at, const IXMLEmit &n);
void write(const QString &at, const IXMLEmit &n);
void read(Walk &w, const QString &at, const IXMLAvulsa &n);
void write(const QString &at, const IXMLAvulsa &n);
void read(Walk &w, const QString &at, const IXMLTEndereco &n);
void write(const QString &at, const IXMLTEndereco &n);
void read(Walk &w, const QString &at, const IXMLDest &n);
void write(const QString &at, const IXMLDest &n);
void read(Walk &w, const QString &at, const IXMLTLocal &n);
void write(const QString &at, const IXMLTLocal &n);
void read(Walk &w, const QString &at, const IXMLAutXML &n);
void write(const QString &at, const IXMLAutXML &n);
void read(Walk &w, const QString &at, const IXMLICMSTot &n);
void write(const QString &at, const IXMLICMSTot &n);
void read(Walk &w, const QString &at, const IXMLISSQNtot &n);
void write(const QString &at, const IXMLISSQNtot &n);
void read(Walk &w, const QString &at, const IXMLRetTrib &n);
void write(const QString &at, const IXMLRetTrib &n);
void read(Walk &w, const QString &at, const IXMLTotal &n);
void write(const QString &at, const IXMLTotal &n);
void read(Walk &w, const QString &at, const IXMLTransporta &n);
void write(const QString &at, const IXMLTransporta &n);
void read(Walk &w, const QString &at, const IXMLRetTransp &n);
void write(const QString &at, const IXMLRetTransp &n);
void read(Walk &w, const QString &at, const IXMLTVeiculo &n);
void write(const QString &at, const IXMLTVeiculo &n);
void read(Walk &w, const QString &at, const IXMLLacres &n);
void write(const QString &at, const IXMLLacres &n);
void read(Walk &w, const QString &at, const IXMLVol &n);
void write(const QString &at, const IXMLVol &n);
void read(Walk &w, const QString &at, const IXMLTransp &n);
void write(const QString &at, const IXMLTransp &n);
void read(Walk &w, const QString &at, const IXMLFat &n);
void write(const QString &at, const IXMLFat &n);
void read(Walk &w, const QString &at, const IXMLDup &n);
void write(const QString &at, const IXMLDup &n);
void read(Walk &w, const QString &at, const IXMLCobr &n);
void write(const QString &at, const IXMLCobr &n);
void read(Walk &w, const QString &at, const IXMLCard &n);
void write(const QString &at, const IXMLCard &n);
void read(Walk &w, const QString &at, const IXMLPag &n);
void write(const QString &at, const IXMLPag &n);
void read(Walk &w, const QString &at, const IXMLObsCont &n);
void write(const QString &at, const IXMLObsCont &n);
void read(Walk &w, const QString &at, const IXMLObsFisco &n);
void write(const QString &at, const IXMLObsFisco &n);
void read(Walk &w, const QString &at, const IXMLProcRef &n);
void write(const QString &at, const IXMLProcRef &n);
void read(Walk &w, const QString &at, const IXMLInfAdic &n);
void write(const QString &at, const IXMLInfAdic &n);
void read(Walk &w, const QString &at, const IXMLExporta &n);
void write(const QString &at, const IXMLExporta &n);
void read(Walk &w, const QString &at, const IXMLCompra &n);
void write(const QString &at, const IXMLCompra &n);
void read(Walk &w, const QString &at, const IXMLForDia &n);
void write(const QString &at, const IXMLForDia &n);
void read(Walk &w, const QString &at, const IXMLDeduc &n);
void write(const QString &at, const IXMLDeduc &n);
void read(Walk &w, const QString &at, const IXMLCana &n);
void write(const QString &at, const IXMLCana &n);
void read(Walk &w, const QString &at, const IXMLInfNFe &n);
void write(const QString &at, const IXMLInfNFe &n);
void read(Walk &w, const QString &at, const IXMLTNFe &n);
void write(const QString &at, const IXMLTNFe &n);
void read(Walk &w, const QString &at, const IXMLTNfeProc &n);
void write(const QString &at, const IXMLTNfeProc &n);

// NVE is a list of plain texts and not of nodes, so NFE_LIST does not fit: there is no item to
// pass to reached() or to go down into. Each code is filed as a read of the owning node, with its
// item step as the member name.
template <class N>
void readNVE(Walk &w, const QString &at, const N &n)
{
    // Get_Item fails for an NVE element without text, as the failure test shows, so a fixture
    // walked here has to give each of its NVE elements a code.
    IXMLNVEList list = n->Get_NVE();
    w.count(at, QStringLiteral("NVE"), list->Count());
    for (int i = 0; i < list->Count(); ++i)
        w.read(n, at, itemStep(QStringLiteral("NVE"), i), list->Get_Item(i));
}

// Writes at most one code, and only into an empty list; codes that are already there stay as they
// are.
template <class N>
void writeNVE(const QString &at, const N &n)
{
    // The value is the path with the bare name NVE. It can be compared with the key that readNVE
    // builds for item 0, because the first item's step carries no bracket.
    if (n->Get_NVE()->Count() == 0)
        n->Get_NVE()->Add(join(at, QStringLiteral("NVE")));
}

// A transform is itself the collection of its XPath texts, so the count and the items come from
// the node and not from a list object. Unlike an NVE code, an empty XPath reads as an empty text
// and does not stop the walk.
void readXPaths(Walk &w, const QString &at, const IXMLTransformType &n)
{
    w.count(at, QStringLiteral("XPath"), n->Count());
    for (int i = 0; i < n->Count(); ++i)
        w.read(n, at, itemStep(QStringLiteral("XPath"), i), n->Get_XPath(i));
}

// The counterpart of readXPaths: one expression, its own path as text, and only when the transform
// has none yet.
void writeXPaths(const QString &at, const IXMLTransformType &n)
{
    if (n->Count() == 0)
        n->Add(join(at, QStringLiteral("XPath")));
}

// The Transforms node is a collection as well, but of nodes, so its items get the same namespace
// check and descent as the items of NFE_LIST. This is one of the two collections that the class
// count includes, the transform being the other.
void readTransforms(Walk &w, const QString &at, const IXMLTransformsType &n)
{
    w.count(at, QStringLiteral("Transform"), n->Count());
    for (int i = 0; i < n->Count(); ++i) {
        IXMLTransformType item = n->Get_Transform(i);
        w.reached(n, QStringLiteral("Transform"), item);
        read(w, join(at, itemStep(QStringLiteral("Transform"), i)), item);
    }
}

// Follows NFE_SET_LIST, with the node itself in the place of the list.
void writeTransforms(const QString &at, const IXMLTransformsType &n)
{
    if (n->Count() == 0)
        n->Add();
    // Runs after the Add above, so on a new document it has one transform to fill, with its
    // Algorithm and one XPath.
    for (int i = 0; i < n->Count(); ++i)
        write(join(at, itemStep(QStringLiteral("Transform"), i)), n->Get_Transform(i));
}

void read(Walk &w, const QString &at, const IXMLCanonicalizationMethod &n)
{
    NFE_ATTR(Algorithm);
}

void read(Walk &w, const QString &at, const IXMLSignatureMethod &n)
{
    NFE_ATTR(Algorithm);
}

void read(Walk &w, const QString &at, const IXMLDigestMethod &n)
{
    NFE_ATTR(Algorithm);
}

void read(Walk &w, const QString &at, const IXMLTransformType &n)
{
    NFE_ATTR(Algorithm);
    // The attribute and the expressions sit on the same node, so both are filed under the same
    // path: one below @Algorithm, the others below XPath steps.
    readXPaths(w, at, n);
}

void read(Walk &w, const QString &at, const IXMLTransformsType &n)
{
    readTransforms(w, at, n);
}

void read(Walk &w, const QString &at, const IXMLReferenceType &n)
{
    NFE_ATTR(Id);
    NFE_ATTR(URI);
    NFE_ATTR(Type);
    NFE_NODE(Transforms);
    NFE_NODE(DigestMethod);
    NFE_TEXT(DigestValue);
}

void read(Walk &w, const QString &at, const IXMLSignedInfoType &n)
{
    NFE_ATTR(Id);
    NFE_NODE(CanonicalizationMethod);
    NFE_NODE(SignatureMethod);
    NFE_NODE(Reference);
}

// The only type here whose value is its own text beside an attribute. It has no getter named after
// a member, so the macros cannot read it.
void read(Walk &w, const QString &at, const IXMLSignatureValueType &n)
{
    NFE_ATTR(Id);
    // The step #text keeps the element's text apart from its attributes. The fixture names the
    // same leaf by the element's path alone, so the fixture test accepts a leaf that was read with
    // /#text behind it. The key does not end in #, so it is not mistaken for a list length.
    w.read(n, at, QStringLiteral("#text"), n->Text());
}

void read(Walk &w, const QString &at, const IXMLX509DataType &n)
{
    NFE_TEXT(X509Certificate);
}

void read(Walk &w, const QString &at, const IXMLKeyInfoType &n)
{
    NFE_ATTR(Id);
    NFE_NODE(X509Data);
}

void read(Walk &w, const QString &at, const IXMLSignatureType &n)
{
    NFE_ATTR(Id);
    NFE_NODE(SignedInfo);
    NFE_NODE(SignatureValue);
    NFE_NODE(KeyInfo);
}

void read(Walk &w, const QString &at, const IXMLInfProt &n)
{
    NFE_ATTR(Id);
    NFE_TEXT(tpAmb);
    NFE_TEXT(verAplic);
    NFE_TEXT(chNFe);
    NFE_TEXT(dhRecbto);
    NFE_TEXT(nProt);
    NFE_TEXT(digVal);
    NFE_TEXT(cStat);
    NFE_TEXT(xMotivo);
}

void read(Walk &w, const QString &at, const IXMLTProtNFe &n)
{
    NFE_ATTR(versao);
    NFE_NODE(infProt);
    // The same signature type also hangs below NFe, so its members count as given when either
    // place holds a value. Where a protocol has no signature, this read makes an empty one in the
    // signature namespace.
    NFE_NODE(Signature);
}

void read(Walk &w, const QString &at, const IXMLPISAliq &n)
{
    NFE_TEXT(CST);
    NFE_TEXT(vBC);
    NFE_TEXT(pPIS);
    NFE_TEXT(vPIS);
}

void read(Walk &w, const QString &at, const IXMLPISQtde &n)
{
    NFE_TEXT(CST);
    NFE_TEXT(qBCProd);
    NFE_TEXT(vAliqProd);
    NFE_TEXT(vPIS);
}

void read(Walk &w, const QString &at, const IXMLPISNT &n)
{
    NFE_TEXT(CST);
}

void read(Walk &w, const QString &at, const IXMLPISOutr &n)
{
    NFE_TEXT(CST);
    NFE_TEXT(vBC);
    NFE_TEXT(pPIS);
    NFE_TEXT(qBCProd);
    NFE_TEXT(vAliqProd);
    NFE_TEXT(vPIS);
}

// The four children are variants of which an item carries one. All are visited even so: the absent
// ones are created and read empty, which checks that the getters of a variant work on a node that
// was not in the text.
void read(Walk &w, const QString &at, const IXMLPIS &n)
{
    NFE_NODE(PISAliq);
    NFE_NODE(PISQtde);
    NFE_NODE(PISNT);
    NFE_NODE(PISOutr);
}

void read(Walk &w, const QString &at, const IXMLPISST &n)
{
    NFE_TEXT(vBC);
    NFE_TEXT(pPIS);
    NFE_TEXT(qBCProd);
    NFE_TEXT(vAliqProd);
    NFE_TEXT(vPIS);
}

void read(Walk &w, const QString &at, const IXMLCOFINSAliq &n)
{
    NFE_TEXT(CST);
    NFE_TEXT(vBC);
    NFE_TEXT(pCOFINS);
    NFE_TEXT(vCOFINS);
}

void read(Walk &w, const QString &at, const IXMLCOFINSQtde &n)
{
    NFE_TEXT(CST);
    NFE_TEXT(qBCProd);
    NFE_TEXT(vAliqProd);
    NFE_TEXT(vCOFINS);
}

void read(Walk &w, const QString &at, const IXMLCOFINSNT &n)
{
    NFE_TEXT(CST);
}

void read(Walk &w, const QString &at, const IXMLCOFINSOutr &n)
{
    NFE_TEXT(CST);
    NFE_TEXT(vBC);
    NFE_TEXT(pCOFINS);
    NFE_TEXT(qBCProd);
    NFE_TEXT(vAliqProd);
    NFE_TEXT(vCOFINS);
}

void read(Walk &w, const QString &at, const IXMLCOFINS &n)
{
    NFE_NODE(COFINSAliq);
    NFE_NODE(COFINSQtde);
    NFE_NODE(COFINSNT);
    NFE_NODE(COFINSOutr);
}

void read(Walk &w, const QString &at, const IXMLCOFINSST &n)
{
    NFE_TEXT(vBC);
    NFE_TEXT(pCOFINS);
    NFE_TEXT(qBCProd);
    NFE_TEXT(vAliqProd);
    NFE_TEXT(vCOFINS);
}

// This is not the IPI group of imposto. Two elements named IPI exist, and their parent decides the
// class: below impostoDevol it is this type with a single value, below imposto it is IXMLTIpi with
// the full group.
void read(Walk &w, const QString &at, const IXMLIPI &n)
{
    NFE_TEXT(vIPIDevol);
}

void read(Walk &w, const QString &at, const IXMLImpostoDevol &n)
{
    NFE_TEXT(pDevol);
    NFE_NODE(IPI);
}

// The first of the ICMS variants. They share most member names, but the keys of FMembers start
// with the class, so a CST given in one variant does not count for another: each needs a fixture
// item of its own.
void read(Walk &w, const QString &at, const IXMLICMS00 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBC);
    NFE_TEXT(vBC);
    NFE_TEXT(pICMS);
    NFE_TEXT(vICMS);
}

void read(Walk &w, const QString &at, const IXMLICMS10 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBC);
    NFE_TEXT(vBC);
    NFE_TEXT(pICMS);
    NFE_TEXT(vICMS);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
}

void read(Walk &w, const QString &at, const IXMLICMS20 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBC);
    NFE_TEXT(pRedBC);
    NFE_TEXT(vBC);
    NFE_TEXT(pICMS);
    NFE_TEXT(vICMS);
    NFE_TEXT(vICMSDeson);
    NFE_TEXT(motDesICMS);
}

void read(Walk &w, const QString &at, const IXMLICMS30 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
    NFE_TEXT(vICMSDeson);
    NFE_TEXT(motDesICMS);
}

void read(Walk &w, const QString &at, const IXMLICMS40 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(vICMSDeson);
    NFE_TEXT(motDesICMS);
}

void read(Walk &w, const QString &at, const IXMLICMS51 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBC);
    NFE_TEXT(pRedBC);
    NFE_TEXT(vBC);
    NFE_TEXT(pICMS);
    // vICMSOp, pDif and vICMSDif are read for this variant alone, so only an ICMS51 item in a
    // fixture can show that they work.
    NFE_TEXT(vICMSOp);
    NFE_TEXT(pDif);
    NFE_TEXT(vICMSDif);
    NFE_TEXT(vICMS);
}

void read(Walk &w, const QString &at, const IXMLICMS60 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(vBCSTRet);
    NFE_TEXT(vICMSSTRet);
}

void read(Walk &w, const QString &at, const IXMLICMS70 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBC);
    NFE_TEXT(pRedBC);
    NFE_TEXT(vBC);
    NFE_TEXT(pICMS);
    NFE_TEXT(vICMS);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
    NFE_TEXT(vICMSDeson);
    NFE_TEXT(motDesICMS);
}

void read(Walk &w, const QString &at, const IXMLICMS90 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBC);
    // Here vBC comes before pRedBC, the other way round from ICMS20, ICMS51 and ICMS70. The
    // readers follow each type's own order. The reads are kept by path, so the order does not
    // change the comparison, only the order in which missing elements are created.
    NFE_TEXT(vBC);
    NFE_TEXT(pRedBC);
    NFE_TEXT(pICMS);
    NFE_TEXT(vICMS);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
    NFE_TEXT(vICMSDeson);
    NFE_TEXT(motDesICMS);
}

void read(Walk &w, const QString &at, const IXMLICMSPart &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(modBC);
    NFE_TEXT(vBC);
    NFE_TEXT(pRedBC);
    NFE_TEXT(pICMS);
    NFE_TEXT(vICMS);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
    NFE_TEXT(pBCOp);
    NFE_TEXT(UFST);
}

void read(Walk &w, const QString &at, const IXMLICMSST &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CST);
    NFE_TEXT(vBCSTRet);
    NFE_TEXT(vICMSSTRet);
    NFE_TEXT(vBCSTDest);
    NFE_TEXT(vICMSSTDest);
}

void read(Walk &w, const QString &at, const IXMLICMSSN101 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CSOSN);
    NFE_TEXT(pCredSN);
    NFE_TEXT(vCredICMSSN);
}

void read(Walk &w, const QString &at, const IXMLICMSSN102 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CSOSN);
}

void read(Walk &w, const QString &at, const IXMLICMSSN201 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CSOSN);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
    NFE_TEXT(pCredSN);
    NFE_TEXT(vCredICMSSN);
}

void read(Walk &w, const QString &at, const IXMLICMSSN202 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CSOSN);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
}

void read(Walk &w, const QString &at, const IXMLICMSSN500 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CSOSN);
    NFE_TEXT(vBCSTRet);
    NFE_TEXT(vICMSSTRet);
}

void read(Walk &w, const QString &at, const IXMLICMSSN900 &n)
{
    NFE_TEXT(orig);
    NFE_TEXT(CSOSN);
    NFE_TEXT(modBC);
    NFE_TEXT(vBC);
    NFE_TEXT(pRedBC);
    NFE_TEXT(pICMS);
    NFE_TEXT(vICMS);
    NFE_TEXT(modBCST);
    NFE_TEXT(pMVAST);
    NFE_TEXT(pRedBCST);
    NFE_TEXT(vBCST);
    NFE_TEXT(pICMSST);
    NFE_TEXT(vICMSST);
    NFE_TEXT(pCredSN);
    NFE_TEXT(vCredICMSSN);
}

// Visits all 17 variants. An item that came with one of them, say ICMS20, leaves the walk with 17
// children below ICMS, 16 of them made by the getters and empty. The fixture comparison still
// holds, because those read as empty texts.
void read(Walk &w, const QString &at, const IXMLICMS &n)
{
    NFE_NODE(ICMS00);
    NFE_NODE(ICMS10);
    NFE_NODE(ICMS20);
    NFE_NODE(ICMS30);
    NFE_NODE(ICMS40);
    NFE_NODE(ICMS51);
    NFE_NODE(ICMS60);
    NFE_NODE(ICMS70);
    NFE_NODE(ICMS90);
    NFE_NODE(ICMSPart);
    NFE_NODE(ICMSST);
    NFE_NODE(ICMSSN101);
    NFE_NODE(ICMSSN102);
    NFE_NODE(ICMSSN201);
    NFE_NODE(ICMSSN202);
    NFE_NODE(ICMSSN500);
    NFE_NODE(ICMSSN900);
}

void read(Walk &w, const QString &at, const IXMLIPITrib &n)
{
    NFE_TEXT(CST);
    NFE_TEXT(vBC);
    NFE_TEXT(pIPI);
    NFE_TEXT(qUnid);
    NFE_TEXT(vUnid);
    NFE_TEXT(vIPI);
}

void read(Walk &w, const QString &at, const IXMLIPINT &n)
{
    NFE_TEXT(CST);
}

void read(Walk &w, const QString &at, const IXMLTIpi &n)
{
    NFE_TEXT(clEnq);
    NFE_TEXT(CNPJProd);
    NFE_TEXT(cSelo);
    NFE_TEXT(qSelo);
    NFE_TEXT(cEnq);
    // The taxed and the untaxed form are both visited, as with the PIS variants. The five texts
    // before them belong to the group itself and are read whichever form the item has.
    NFE_NODE(IPITrib);
    NFE_NODE(IPINT);
}

void read(Walk &w, const QString &at, const IXMLII &n)
{
    NFE_TEXT(vBC);
    NFE_TEXT(vDespAdu);
    NFE_TEXT(vII);
    NFE_TEXT(vIOF);
}

void read(Walk &w, const QString &at, const IXMLISSQN &n)
{
    NFE_TEXT(vBC);
    NFE_TEXT(vAliq);
    NFE_TEXT(vISSQN);
    NFE_TEXT(cMunFG);
    NFE_TEXT(cListServ);
    NFE_TEXT(vDeducao);
    NFE_TEXT(vOutro);
    NFE_TEXT(vDescIncond);
    NFE_TEXT(vDescCond);
    NFE_TEXT(vISSRet);
    NFE_TEXT(indISS);
    NFE_TEXT(cServico);
    NFE_TEXT(cMun);
    NFE_TEXT(cPais);
    NFE_TEXT(nProcesso);
    NFE_TEXT(indIncentivo);
}

void read(Walk &w, const QString &at, const IXMLImposto &n)
{
    NFE_TEXT(vTotTrib);
    NFE_NODE(ICMS);
    // The declared type of this getter is IXMLTIpi, so the recursion picks that reader and not the
    // one for the IPI of a returned item.
    NFE_NODE(IPI);
    NFE_NODE(II);
    NFE_NODE(ISSQN);
    NFE_NODE(PIS);
    NFE_NODE(PISST);
    NFE_NODE(COFINS);
    NFE_NODE(COFINSST);
}

void read(Walk &w, const QString &at, const IXMLAdi &n)
{
    NFE_TEXT(nAdicao);
    NFE_TEXT(nSeqAdic);
    NFE_TEXT(cFabricante);
    NFE_TEXT(vDescDI);
    NFE_TEXT(nDraw);
}

void read(Walk &w, const QString &at, const IXMLDI &n)
{
    NFE_TEXT(nDI);
    NFE_TEXT(dDI);
    NFE_TEXT(xLocDesemb);
    NFE_TEXT(UFDesemb);
    NFE_TEXT(dDesemb);
    NFE_TEXT(tpViaTransp);
    NFE_TEXT(vAFRMM);
    NFE_TEXT(tpIntermedio);
    NFE_TEXT(CNPJ);
    NFE_TEXT(UFTerceiro);
    NFE_TEXT(cExportador);
    // adi may repeat in the text, but the binding hands out only the first, so it is read as a
    // single node with a bare step. The later ones are excused by onlyFirstReached.
    NFE_NODE(adi);
}

void read(Walk &w, const QString &at, const IXMLExportInd &n)
{
    NFE_TEXT(nRE);
    NFE_TEXT(chNFe);
    NFE_TEXT(qExport);
}

void read(Walk &w, const QString &at, const IXMLDetExport &n)
{
    NFE_TEXT(nDraw);
    NFE_NODE(exportInd);
}

void read(Walk &w, const QString &at, const IXMLVeicProd &n)
{
    NFE_TEXT(tpOp);
    NFE_TEXT(chassi);
    NFE_TEXT(cCor);
    NFE_TEXT(xCor);
    NFE_TEXT(pot);
    NFE_TEXT(cilin);
    NFE_TEXT(pesoL);
    NFE_TEXT(pesoB);
    NFE_TEXT(nSerie);
    NFE_TEXT(tpComb);
    NFE_TEXT(nMotor);
    NFE_TEXT(CMT);
    NFE_TEXT(dist);
    NFE_TEXT(anoMod);
    NFE_TEXT(anoFab);
    NFE_TEXT(tpPint);
    NFE_TEXT(tpVeic);
    NFE_TEXT(espVeic);
    NFE_TEXT(VIN);
    NFE_TEXT(condVeic);
    NFE_TEXT(cMod);
    NFE_TEXT(cCorDENATRAN);
    NFE_TEXT(lota);
    NFE_TEXT(tpRest);
}

void read(Walk &w, const QString &at, const IXMLMed &n)
{
    NFE_TEXT(nLote);
    NFE_TEXT(qLote);
    NFE_TEXT(dFab);
    NFE_TEXT(dVal);
    NFE_TEXT(vPMC);
}

void read(Walk &w, const QString &at, const IXMLArma &n)
{
    NFE_TEXT(tpArma);
    NFE_TEXT(nSerie);
    NFE_TEXT(nCano);
    NFE_TEXT(descr);
}

void read(Walk &w, const QString &at, const IXMLCIDE &n)
{
    NFE_TEXT(qBCProd);
    NFE_TEXT(vAliqProd);
    NFE_TEXT(vCIDE);
}

void read(Walk &w, const QString &at, const IXMLComb &n)
{
    NFE_TEXT(cProdANP);
    NFE_TEXT(pMixGN);
    NFE_TEXT(CODIF);
    NFE_TEXT(qTemp);
    NFE_TEXT(UFCons);
    NFE_NODE(CIDE);
}

void read(Walk &w, const QString &at, const IXMLProd &n)
{
    NFE_TEXT(cProd);
    NFE_TEXT(cEAN);
    NFE_TEXT(xProd);
    NFE_TEXT(NCM);
    // The codes are read at their place between NCM and EXTIPI. The place matters only for the
    // order in which absent elements are made.
    readNVE(w, at, n);
    NFE_TEXT(EXTIPI);
    NFE_TEXT(CFOP);
    NFE_TEXT(uCom);
    NFE_TEXT(qCom);
    NFE_TEXT(vUnCom);
    NFE_TEXT(vProd);
    NFE_TEXT(cEANTrib);
    NFE_TEXT(uTrib);
    NFE_TEXT(qTrib);
    NFE_TEXT(vUnTrib);
    NFE_TEXT(vFrete);
    NFE_TEXT(vSeg);
    NFE_TEXT(vDesc);
    NFE_TEXT(vOutro);
    NFE_TEXT(indTot);
    // DI can repeat as well and is reached as one node, while detExport on the next line is a real
    // list. Which macro a member takes has to match the binding, and for the repeating single
    // nodes the list in onlyFirstReached too.
    NFE_NODE(DI);
    NFE_LIST(detExport);
    NFE_TEXT(xPed);
    NFE_TEXT(nItemPed);
    NFE_TEXT(nFCI);
    // An item without a vehicle gets an empty veicProd here, whereas med and arma below are lists
    // and stay empty. This is why reading a plain goods item adds some groups and not others.
    NFE_NODE(veicProd);
    NFE_LIST(med);
    NFE_LIST(arma);
    NFE_NODE(comb);
    NFE_TEXT(nRECOPI);
}

void read(Walk &w, const QString &at, const IXMLDet &n)
{
    NFE_ATTR(nItem);
    NFE_NODE(prod);
    NFE_NODE(imposto);
    // Leads to the other IPI type. In an item that returns nothing, both impostoDevol and the IPI
    // inside it are made by this walk.
    NFE_NODE(impostoDevol);
    NFE_TEXT(infAdProd);
}

void read(Walk &w, const QString &at, const IXMLRefNF &n)
{
    NFE_TEXT(cUF);
    NFE_TEXT(AAMM);
    NFE_TEXT(CNPJ);
    NFE_TEXT(mod);
    NFE_TEXT(serie);
    NFE_TEXT(nNF);
}

void read(Walk &w, const QString &at, const IXMLRefNFP &n)
{
    NFE_TEXT(cUF);
    NFE_TEXT(AAMM);
    NFE_TEXT(CNPJ);
    NFE_TEXT(CPF);
    NFE_TEXT(IE);
    NFE_TEXT(mod);
    NFE_TEXT(serie);
    NFE_TEXT(nNF);
}

void read(Walk &w, const QString &at, const IXMLRefECF &n)
{
    NFE_TEXT(mod);
    NFE_TEXT(nECF);
    NFE_TEXT(nCOO);
}

void read(Walk &w, const QString &at, const IXMLNFref &n)
{
    // Each reference takes one of five forms, two of them plain texts and three of them groups.
    // All five are read on every reference, and the forms that are absent read empty.
    NFE_TEXT(refNFe);
    NFE_NODE(refNF);
    NFE_NODE(refNFP);
    NFE_TEXT(refCTe);
    NFE_NODE(refECF);
}

void read(Walk &w, const QString &at, const IXMLIde &n)
{
    NFE_TEXT(cUF);
    NFE_TEXT(cNF);
    NFE_TEXT(natOp);
    NFE_TEXT(indPag);
    NFE_TEXT(mod);
    NFE_TEXT(serie);
    NFE_TEXT(nNF);
    NFE_TEXT(dhEmi);
    NFE_TEXT(dhSaiEnt);
    NFE_TEXT(tpNF);
    NFE_TEXT(idDest);
    NFE_TEXT(cMunFG);
    NFE_TEXT(tpImp);
    NFE_TEXT(tpEmis);
    NFE_TEXT(cDV);
    NFE_TEXT(tpAmb);
    NFE_TEXT(finNFe);
    NFE_TEXT(indFinal);
    NFE_TEXT(indPres);
    NFE_TEXT(procEmi);
    NFE_TEXT(verProc);
    NFE_TEXT(dhCont);
    NFE_TEXT(xJust);
    // The references stand last in this type, after the contingency texts dhCont and xJust.
    NFE_LIST(NFref);
}

void read(Walk &w, const QString &at, const IXMLTEnderEmi &n)
{
    NFE_TEXT(xLgr);
    NFE_TEXT(nro);
    NFE_TEXT(xCpl);
    NFE_TEXT(xBairro);
    NFE_TEXT(cMun);
    NFE_TEXT(xMun);
    NFE_TEXT(UF);
    NFE_TEXT(CEP);
    NFE_TEXT(cPais);
    NFE_TEXT(xPais);
    NFE_TEXT(fone);
}

void read(Walk &w, const QString &at, const IXMLEmit &n)
{
    NFE_TEXT(CNPJ);
    NFE_TEXT(CPF);
    NFE_TEXT(xNome);
    NFE_TEXT(xFant);
    NFE_NODE(enderEmit);
    NFE_TEXT(IE);
    NFE_TEXT(IEST);
    NFE_TEXT(IM);
    NFE_TEXT(CNAE);
    NFE_TEXT(CRT);
}

void read(Walk &w, const QString &at, const IXMLAvulsa &n)
{
    NFE_TEXT(CNPJ);
    NFE_TEXT(xOrgao);
    NFE_TEXT(matr);
    NFE_TEXT(xAgente);
    NFE_TEXT(fone);
    NFE_TEXT(UF);
    NFE_TEXT(nDAR);
    NFE_TEXT(dEmi);
    NFE_TEXT(vDAR);
    NFE_TEXT(repEmi);
    NFE_TEXT(dPag);
}

void read(Walk &w, const QString &at, const IXMLTEndereco &n)
{
    NFE_TEXT(xLgr);
    NFE_TEXT(nro);
    NFE_TEXT(xCpl);
    NFE_TEXT(xBairro);
    NFE_TEXT(cMun);
    NFE_TEXT(xMun);
    NFE_TEXT(UF);
    NFE_TEXT(CEP);
    NFE_TEXT(cPais);
    NFE_TEXT(xPais);
    NFE_TEXT(fone);
}

void read(Walk &w, const QString &at, const IXMLDest &n)
{
    NFE_TEXT(CNPJ);
    NFE_TEXT(CPF);
    NFE_TEXT(idEstrangeiro);
    NFE_TEXT(xNome);
    // The recipient's address has a type of its own, IXMLTEndereco, with the same member names as
    // the issuer's IXMLTEnderEmi. They stay separate readers because the classes are counted, and
    // their members checked, separately.
    NFE_NODE(enderDest);
    NFE_TEXT(indIEDest);
    NFE_TEXT(IE);
    NFE_TEXT(ISUF);
    NFE_TEXT(IM);
    NFE_TEXT(email);
}

void read(Walk &w, const QString &at, const IXMLTLocal &n)
{
    NFE_TEXT(CNPJ);
    NFE_TEXT(CPF);
    NFE_TEXT(xLgr);
    NFE_TEXT(nro);
    NFE_TEXT(xCpl);
    NFE_TEXT(xBairro);
    NFE_TEXT(cMun);
    NFE_TEXT(xMun);
    NFE_TEXT(UF);
}

void read(Walk &w, const QString &at, const IXMLAutXML &n)
{
    NFE_TEXT(CNPJ);
    NFE_TEXT(CPF);
}

void read(Walk &w, const QString &at, const IXMLICMSTot &n)
{
    NFE_TEXT(vBC);
    NFE_TEXT(vICMS);
    NFE_TEXT(vICMSDeson);
    NFE_TEXT(vBCST);
    NFE_TEXT(vST);
    NFE_TEXT(vProd);
    NFE_TEXT(vFrete);
    NFE_TEXT(vSeg);
    NFE_TEXT(vDesc);
    NFE_TEXT(vII);
    NFE_TEXT(vIPI);
    NFE_TEXT(vPIS);
    NFE_TEXT(vCOFINS);
    NFE_TEXT(vOutro);
    NFE_TEXT(vNF);
    NFE_TEXT(vTotTrib);
}

void read(Walk &w, const QString &at, const IXMLISSQNtot &n)
{
    NFE_TEXT(vServ);
    NFE_TEXT(vBC);
    NFE_TEXT(vISS);
    NFE_TEXT(vPIS);
    NFE_TEXT(vCOFINS);
    NFE_TEXT(dCompet);
    NFE_TEXT(vDeducao);
    NFE_TEXT(vOutro);
    NFE_TEXT(vDescIncond);
    NFE_TEXT(vDescCond);
    NFE_TEXT(vISSRet);
    NFE_TEXT(cRegTrib);
}

void read(Walk &w, const QString &at, const IXMLRetTrib &n)
{
    NFE_TEXT(vRetPIS);
    NFE_TEXT(vRetCOFINS);
    NFE_TEXT(vRetCSLL);
    NFE_TEXT(vBCIRRF);
    NFE_TEXT(vIRRF);
    NFE_TEXT(vBCRetPrev);
    NFE_TEXT(vRetPrev);
}

void read(Walk &w, const QString &at, const IXMLTotal &n)
{
    NFE_NODE(ICMSTot);
    NFE_NODE(ISSQNtot);
    NFE_NODE(retTrib);
}

void read(Walk &w, const QString &at, const IXMLTransporta &n)
{
    NFE_TEXT(CNPJ);
    NFE_TEXT(CPF);
    NFE_TEXT(xNome);
    NFE_TEXT(IE);
    NFE_TEXT(xEnder);
    NFE_TEXT(xMun);
    NFE_TEXT(UF);
}

void read(Walk &w, const QString &at, const IXMLRetTransp &n)
{
    NFE_TEXT(vServ);
    NFE_TEXT(vBCRet);
    NFE_TEXT(pICMSRet);
    NFE_TEXT(vICMSRet);
    NFE_TEXT(CFOP);
    NFE_TEXT(cMunFG);
}

void read(Walk &w, const QString &at, const IXMLTVeiculo &n)
{
    NFE_TEXT(placa);
    NFE_TEXT(UF);
    NFE_TEXT(RNTC);
}

void read(Walk &w, const QString &at, const IXMLLacres &n)
{
    NFE_TEXT(nLacre);
}

void read(Walk &w, const QString &at, const IXMLVol &n)
{
    NFE_TEXT(qVol);
    NFE_TEXT(esp);
    NFE_TEXT(marca);
    NFE_TEXT(nVol);
    NFE_TEXT(pesoL);
    NFE_TEXT(pesoB);
    // A list inside a list: the seals are read per volume, and their paths carry the volume's
    // step. A volume without seals gives a count of 0 and no items.
    NFE_LIST(lacres);
}

void read(Walk &w, const QString &at, const IXMLTransp &n)
{
    NFE_TEXT(modFrete);
    NFE_NODE(transporta);
    NFE_NODE(retTransp);
    // The vehicle and the trailers in reboque share one type and so one reader. Their paths
    // differ, but a member given in either place counts as given for the class.
    NFE_NODE(veicTransp);
    NFE_LIST(reboque);
    NFE_TEXT(vagao);
    NFE_TEXT(balsa);
    NFE_LIST(vol);
}

void read(Walk &w, const QString &at, const IXMLFat &n)
{
    NFE_TEXT(nFat);
    NFE_TEXT(vOrig);
    NFE_TEXT(vDesc);
    NFE_TEXT(vLiq);
}

void read(Walk &w, const QString &at, const IXMLDup &n)
{
    NFE_TEXT(nDup);
    NFE_TEXT(dVenc);
    NFE_TEXT(vDup);
}

void read(Walk &w, const QString &at, const IXMLCobr &n)
{
    NFE_NODE(fat);
    // Only the first instalment is read through the binding. The import test reaches the later
    // ones as plain nodes.
    NFE_NODE(dup);
}

void read(Walk &w, const QString &at, const IXMLCard &n)
{
    NFE_TEXT(CNPJ);
    NFE_TEXT(tBand);
    NFE_TEXT(cAut);
}

void read(Walk &w, const QString &at, const IXMLPag &n)
{
    NFE_TEXT(tPag);
    NFE_TEXT(vPag);
    NFE_NODE(card);
}

void read(Walk &w, const QString &at, const IXMLObsCont &n)
{
    NFE_ATTR(xCampo);
    NFE_TEXT(xTexto);
}

void read(Walk &w, const QString &at, const IXMLObsFisco &n)
{
    NFE_ATTR(xCampo);
    NFE_TEXT(xTexto);
}

void read(Walk &w, const QString &at, const IXMLProcRef &n)
{
    NFE_TEXT(nProc);
    NFE_TEXT(indProc);
}

void read(Walk &w, const QString &at, const IXMLInfAdic &n)
{
    NFE_TEXT(infAdFisco);
    NFE_TEXT(infCpl);
    // The three groups below are repeating elements reached through their first, and all three are
    // named in onlyFirstReached.
    NFE_NODE(obsCont);
    NFE_NODE(obsFisco);
    NFE_NODE(procRef);
}

void read(Walk &w, const QString &at, const IXMLExporta &n)
{
    NFE_TEXT(UFSaidaPais);
    NFE_TEXT(xLocExporta);
    NFE_TEXT(xLocDespacho);
}

void read(Walk &w, const QString &at, const IXMLCompra &n)
{
    NFE_TEXT(xNEmp);
    NFE_TEXT(xPed);
    NFE_TEXT(xCont);
}

void read(Walk &w, const QString &at, const IXMLForDia &n)
{
    NFE_ATTR(dia);
    NFE_TEXT(qtde);
}

void read(Walk &w, const QString &at, const IXMLDeduc &n)
{
    NFE_TEXT(xDed);
    NFE_TEXT(vDed);
}

void read(Walk &w, const QString &at, const IXMLCana &n)
{
    NFE_TEXT(safra);
    NFE_TEXT(ref);
    // The days are a true list, each with its number in the attribute dia, while deduc further
    // down repeats in the text but is bound as a single node.
    NFE_LIST(forDia);
    NFE_TEXT(qTotMes);
    NFE_TEXT(qTotAnt);
    NFE_TEXT(qTotGer);
    NFE_NODE(deduc);
    NFE_TEXT(vFor);
    NFE_TEXT(vTotDed);
    NFE_TEXT(vLiqFor);
}

// The widest step of the walk: each group of the document hangs from here. A group the fixture
// does not have is created empty and then walked to its end, so the readers of single groups run
// for every fixture; only the types reached through lists depend on an item being there.
void read(Walk &w, const QString &at, const IXMLInfNFe &n)
{
    NFE_ATTR(versao);
    NFE_ATTR(Id);
    NFE_NODE(ide);
    NFE_NODE(emit);
    NFE_NODE(avulsa);
    NFE_NODE(dest);
    // retirada and entrega are the same type at two paths, so one reader serves both and a value
    // in either of them marks the class's member as given.
    NFE_NODE(retirada);
    NFE_NODE(entrega);
    NFE_NODE(autXML);
    // det is the only list at this level. autXML above and pag below may repeat but are bound to
    // their first.
    NFE_LIST(det);
    NFE_NODE(total);
    NFE_NODE(transp);
    NFE_NODE(cobr);
    NFE_NODE(pag);
    NFE_NODE(infAdic);
    NFE_NODE(exporta);
    NFE_NODE(compra);
    NFE_NODE(cana);
}

void read(Walk &w, const QString &at, const IXMLTNFe &n)
{
    NFE_NODE(infNFe);
    // Leaves the invoice namespace. A document without a signature gets an empty one here, with
    // the whole tree below it down to the digest and the certificate.
    NFE_NODE(Signature);
}

// Entry point of a walk. The tests call it with an empty path, so the paths below start at the
// root's own children and attributes.
void read(Walk &w, const QString &at, const IXMLTNfeProc &n)
{
    NFE_ATTR(versao);
    NFE_NODE(NFe);
    NFE_NODE(protNFe);
}

// Each writer has to name the same members as its reader. A member that is read but not written
// comes back empty from the setter test and fails there. One that is written but not read would go
// unnoticed in that test, and is caught only by the fixture test, when a fixture holds it.
void write(const QString &at, const IXMLCanonicalizationMethod &n)
{
    NFE_SET_ATTR(Algorithm);
}

void write(const QString &at, const IXMLSignatureMethod &n)
{
    NFE_SET_ATTR(Algorithm);
}

void write(const QString &at, const IXMLDigestMethod &n)
{
    NFE_SET_ATTR(Algorithm);
}

void write(const QString &at, const IXMLTransformType &n)
{
    NFE_SET_ATTR(Algorithm);
    // Gives the transform its single expression, so the read back finds one XPath with its own
    // path as text.
    writeXPaths(at, n);
}

void write(const QString &at, const IXMLTransformsType &n)
{
    writeTransforms(at, n);
}

void write(const QString &at, const IXMLReferenceType &n)
{
    NFE_SET_ATTR(Id);
    NFE_SET_ATTR(URI);
    NFE_SET_ATTR(Type);
    NFE_SET_NODE(Transforms);
    NFE_SET_NODE(DigestMethod);
    NFE_SET_TEXT(DigestValue);
}

void write(const QString &at, const IXMLSignedInfoType &n)
{
    NFE_SET_ATTR(Id);
    NFE_SET_NODE(CanonicalizationMethod);
    NFE_SET_NODE(SignatureMethod);
    NFE_SET_NODE(Reference);
}

void write(const QString &at, const IXMLSignatureValueType &n)
{
    NFE_SET_ATTR(Id);
    // Writes the element's own text under the same #text step that the reader uses. The attribute
    // set just above stays, because both are read back.
    n->SetText(join(at, QStringLiteral("#text")));
}

void write(const QString &at, const IXMLX509DataType &n)
{
    NFE_SET_TEXT(X509Certificate);
}

void write(const QString &at, const IXMLKeyInfoType &n)
{
    NFE_SET_ATTR(Id);
    NFE_SET_NODE(X509Data);
}

void write(const QString &at, const IXMLSignatureType &n)
{
    NFE_SET_ATTR(Id);
    NFE_SET_NODE(SignedInfo);
    NFE_SET_NODE(SignatureValue);
    NFE_SET_NODE(KeyInfo);
}

void write(const QString &at, const IXMLInfProt &n)
{
    NFE_SET_ATTR(Id);
    NFE_SET_TEXT(tpAmb);
    NFE_SET_TEXT(verAplic);
    NFE_SET_TEXT(chNFe);
    NFE_SET_TEXT(dhRecbto);
    NFE_SET_TEXT(nProt);
    NFE_SET_TEXT(digVal);
    NFE_SET_TEXT(cStat);
    NFE_SET_TEXT(xMotivo);
}

void write(const QString &at, const IXMLTProtNFe &n)
{
    NFE_SET_ATTR(versao);
    NFE_SET_NODE(infProt);
    // Written here and again below NFe. The two trees are told apart by the start of their values,
    // since each text is its full path.
    NFE_SET_NODE(Signature);
}

void write(const QString &at, const IXMLPISAliq &n)
{
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pPIS);
    NFE_SET_TEXT(vPIS);
}

void write(const QString &at, const IXMLPISQtde &n)
{
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(qBCProd);
    NFE_SET_TEXT(vAliqProd);
    NFE_SET_TEXT(vPIS);
}

void write(const QString &at, const IXMLPISNT &n)
{
    NFE_SET_TEXT(CST);
}

void write(const QString &at, const IXMLPISOutr &n)
{
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pPIS);
    NFE_SET_TEXT(qBCProd);
    NFE_SET_TEXT(vAliqProd);
    NFE_SET_TEXT(vPIS);
}

// Fills all four variants at once, which an ordinary item would not hold. The written document
// only has to show that each setter reaches its own element, so the rules on which variants
// exclude each other do not matter.
void write(const QString &at, const IXMLPIS &n)
{
    NFE_SET_NODE(PISAliq);
    NFE_SET_NODE(PISQtde);
    NFE_SET_NODE(PISNT);
    NFE_SET_NODE(PISOutr);
}

void write(const QString &at, const IXMLPISST &n)
{
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pPIS);
    NFE_SET_TEXT(qBCProd);
    NFE_SET_TEXT(vAliqProd);
    NFE_SET_TEXT(vPIS);
}

void write(const QString &at, const IXMLCOFINSAliq &n)
{
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pCOFINS);
    NFE_SET_TEXT(vCOFINS);
}

void write(const QString &at, const IXMLCOFINSQtde &n)
{
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(qBCProd);
    NFE_SET_TEXT(vAliqProd);
    NFE_SET_TEXT(vCOFINS);
}

void write(const QString &at, const IXMLCOFINSNT &n)
{
    NFE_SET_TEXT(CST);
}

void write(const QString &at, const IXMLCOFINSOutr &n)
{
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pCOFINS);
    NFE_SET_TEXT(qBCProd);
    NFE_SET_TEXT(vAliqProd);
    NFE_SET_TEXT(vCOFINS);
}

void write(const QString &at, const IXMLCOFINS &n)
{
    NFE_SET_NODE(COFINSAliq);
    NFE_SET_NODE(COFINSQtde);
    NFE_SET_NODE(COFINSNT);
    NFE_SET_NODE(COFINSOutr);
}

void write(const QString &at, const IXMLCOFINSST &n)
{
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pCOFINS);
    NFE_SET_TEXT(qBCProd);
    NFE_SET_TEXT(vAliqProd);
    NFE_SET_TEXT(vCOFINS);
}

// The one setter of the returned item's IPI. The writer of the IPI group below imposto is the one
// for IXMLTIpi; the overloads keep the two apart, though both elements have the same name.
void write(const QString &at, const IXMLIPI &n)
{
    NFE_SET_TEXT(vIPIDevol);
}

void write(const QString &at, const IXMLImpostoDevol &n)
{
    NFE_SET_TEXT(pDevol);
    NFE_SET_NODE(IPI);
}

void write(const QString &at, const IXMLICMS00 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMS);
}

void write(const QString &at, const IXMLICMS10 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMS);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
}

void write(const QString &at, const IXMLICMS20 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(pRedBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMS);
    NFE_SET_TEXT(vICMSDeson);
    NFE_SET_TEXT(motDesICMS);
}

void write(const QString &at, const IXMLICMS30 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
    NFE_SET_TEXT(vICMSDeson);
    NFE_SET_TEXT(motDesICMS);
}

void write(const QString &at, const IXMLICMS40 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vICMSDeson);
    NFE_SET_TEXT(motDesICMS);
}

void write(const QString &at, const IXMLICMS51 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(pRedBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMSOp);
    NFE_SET_TEXT(pDif);
    NFE_SET_TEXT(vICMSDif);
    NFE_SET_TEXT(vICMS);
}

void write(const QString &at, const IXMLICMS60 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vBCSTRet);
    NFE_SET_TEXT(vICMSSTRet);
}

void write(const QString &at, const IXMLICMS70 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(pRedBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMS);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
    NFE_SET_TEXT(vICMSDeson);
    NFE_SET_TEXT(motDesICMS);
}

void write(const QString &at, const IXMLICMS90 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pRedBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMS);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
    NFE_SET_TEXT(vICMSDeson);
    NFE_SET_TEXT(motDesICMS);
}

void write(const QString &at, const IXMLICMSPart &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pRedBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMS);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
    NFE_SET_TEXT(pBCOp);
    NFE_SET_TEXT(UFST);
}

void write(const QString &at, const IXMLICMSST &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vBCSTRet);
    NFE_SET_TEXT(vICMSSTRet);
    NFE_SET_TEXT(vBCSTDest);
    NFE_SET_TEXT(vICMSSTDest);
}

void write(const QString &at, const IXMLICMSSN101 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CSOSN);
    NFE_SET_TEXT(pCredSN);
    NFE_SET_TEXT(vCredICMSSN);
}

void write(const QString &at, const IXMLICMSSN102 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CSOSN);
}

void write(const QString &at, const IXMLICMSSN201 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CSOSN);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
    NFE_SET_TEXT(pCredSN);
    NFE_SET_TEXT(vCredICMSSN);
}

void write(const QString &at, const IXMLICMSSN202 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CSOSN);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
}

void write(const QString &at, const IXMLICMSSN500 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CSOSN);
    NFE_SET_TEXT(vBCSTRet);
    NFE_SET_TEXT(vICMSSTRet);
}

void write(const QString &at, const IXMLICMSSN900 &n)
{
    NFE_SET_TEXT(orig);
    NFE_SET_TEXT(CSOSN);
    NFE_SET_TEXT(modBC);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pRedBC);
    NFE_SET_TEXT(pICMS);
    NFE_SET_TEXT(vICMS);
    NFE_SET_TEXT(modBCST);
    NFE_SET_TEXT(pMVAST);
    NFE_SET_TEXT(pRedBCST);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(pICMSST);
    NFE_SET_TEXT(vICMSST);
    NFE_SET_TEXT(pCredSN);
    NFE_SET_TEXT(vCredICMSSN);
}

// Makes 17 sibling groups with largely equal member names. Because the group is part of each
// value, a getter that returned the wrong variant would show at once: the CST of ICMS10 holds a
// path through ICMS10 and through no other group.
void write(const QString &at, const IXMLICMS &n)
{
    NFE_SET_NODE(ICMS00);
    NFE_SET_NODE(ICMS10);
    NFE_SET_NODE(ICMS20);
    NFE_SET_NODE(ICMS30);
    NFE_SET_NODE(ICMS40);
    NFE_SET_NODE(ICMS51);
    NFE_SET_NODE(ICMS60);
    NFE_SET_NODE(ICMS70);
    NFE_SET_NODE(ICMS90);
    NFE_SET_NODE(ICMSPart);
    NFE_SET_NODE(ICMSST);
    NFE_SET_NODE(ICMSSN101);
    NFE_SET_NODE(ICMSSN102);
    NFE_SET_NODE(ICMSSN201);
    NFE_SET_NODE(ICMSSN202);
    NFE_SET_NODE(ICMSSN500);
    NFE_SET_NODE(ICMSSN900);
}

void write(const QString &at, const IXMLIPITrib &n)
{
    NFE_SET_TEXT(CST);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(pIPI);
    NFE_SET_TEXT(qUnid);
    NFE_SET_TEXT(vUnid);
    NFE_SET_TEXT(vIPI);
}

void write(const QString &at, const IXMLIPINT &n)
{
    NFE_SET_TEXT(CST);
}

// Sets the group's own five texts and then both forms, IPITrib and IPINT, side by side.
void write(const QString &at, const IXMLTIpi &n)
{
    NFE_SET_TEXT(clEnq);
    NFE_SET_TEXT(CNPJProd);
    NFE_SET_TEXT(cSelo);
    NFE_SET_TEXT(qSelo);
    NFE_SET_TEXT(cEnq);
    NFE_SET_NODE(IPITrib);
    NFE_SET_NODE(IPINT);
}

void write(const QString &at, const IXMLII &n)
{
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(vDespAdu);
    NFE_SET_TEXT(vII);
    NFE_SET_TEXT(vIOF);
}

void write(const QString &at, const IXMLISSQN &n)
{
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(vAliq);
    NFE_SET_TEXT(vISSQN);
    NFE_SET_TEXT(cMunFG);
    NFE_SET_TEXT(cListServ);
    NFE_SET_TEXT(vDeducao);
    NFE_SET_TEXT(vOutro);
    NFE_SET_TEXT(vDescIncond);
    NFE_SET_TEXT(vDescCond);
    NFE_SET_TEXT(vISSRet);
    NFE_SET_TEXT(indISS);
    NFE_SET_TEXT(cServico);
    NFE_SET_TEXT(cMun);
    NFE_SET_TEXT(cPais);
    NFE_SET_TEXT(nProcesso);
    NFE_SET_TEXT(indIncentivo);
}

void write(const QString &at, const IXMLImposto &n)
{
    NFE_SET_TEXT(vTotTrib);
    NFE_SET_NODE(ICMS);
    NFE_SET_NODE(IPI);
    NFE_SET_NODE(II);
    NFE_SET_NODE(ISSQN);
    NFE_SET_NODE(PIS);
    NFE_SET_NODE(PISST);
    NFE_SET_NODE(COFINS);
    NFE_SET_NODE(COFINSST);
}

void write(const QString &at, const IXMLAdi &n)
{
    NFE_SET_TEXT(nAdicao);
    NFE_SET_TEXT(nSeqAdic);
    NFE_SET_TEXT(cFabricante);
    NFE_SET_TEXT(vDescDI);
    NFE_SET_TEXT(nDraw);
}

void write(const QString &at, const IXMLDI &n)
{
    NFE_SET_TEXT(nDI);
    NFE_SET_TEXT(dDI);
    NFE_SET_TEXT(xLocDesemb);
    NFE_SET_TEXT(UFDesemb);
    NFE_SET_TEXT(dDesemb);
    NFE_SET_TEXT(tpViaTransp);
    NFE_SET_TEXT(vAFRMM);
    NFE_SET_TEXT(tpIntermedio);
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(UFTerceiro);
    NFE_SET_TEXT(cExportador);
    // One adi is made, so the document read back has no later one that the binding could not
    // reach.
    NFE_SET_NODE(adi);
}

void write(const QString &at, const IXMLExportInd &n)
{
    NFE_SET_TEXT(nRE);
    NFE_SET_TEXT(chNFe);
    NFE_SET_TEXT(qExport);
}

void write(const QString &at, const IXMLDetExport &n)
{
    NFE_SET_TEXT(nDraw);
    NFE_SET_NODE(exportInd);
}

void write(const QString &at, const IXMLVeicProd &n)
{
    NFE_SET_TEXT(tpOp);
    NFE_SET_TEXT(chassi);
    NFE_SET_TEXT(cCor);
    NFE_SET_TEXT(xCor);
    NFE_SET_TEXT(pot);
    NFE_SET_TEXT(cilin);
    NFE_SET_TEXT(pesoL);
    NFE_SET_TEXT(pesoB);
    NFE_SET_TEXT(nSerie);
    NFE_SET_TEXT(tpComb);
    NFE_SET_TEXT(nMotor);
    NFE_SET_TEXT(CMT);
    NFE_SET_TEXT(dist);
    NFE_SET_TEXT(anoMod);
    NFE_SET_TEXT(anoFab);
    NFE_SET_TEXT(tpPint);
    NFE_SET_TEXT(tpVeic);
    NFE_SET_TEXT(espVeic);
    NFE_SET_TEXT(VIN);
    NFE_SET_TEXT(condVeic);
    NFE_SET_TEXT(cMod);
    NFE_SET_TEXT(cCorDENATRAN);
    NFE_SET_TEXT(lota);
    NFE_SET_TEXT(tpRest);
}

void write(const QString &at, const IXMLMed &n)
{
    NFE_SET_TEXT(nLote);
    NFE_SET_TEXT(qLote);
    NFE_SET_TEXT(dFab);
    NFE_SET_TEXT(dVal);
    NFE_SET_TEXT(vPMC);
}

void write(const QString &at, const IXMLArma &n)
{
    NFE_SET_TEXT(tpArma);
    NFE_SET_TEXT(nSerie);
    NFE_SET_TEXT(nCano);
    NFE_SET_TEXT(descr);
}

void write(const QString &at, const IXMLCIDE &n)
{
    NFE_SET_TEXT(qBCProd);
    NFE_SET_TEXT(vAliqProd);
    NFE_SET_TEXT(vCIDE);
}

void write(const QString &at, const IXMLComb &n)
{
    NFE_SET_TEXT(cProdANP);
    NFE_SET_TEXT(pMixGN);
    NFE_SET_TEXT(CODIF);
    NFE_SET_TEXT(qTemp);
    NFE_SET_TEXT(UFCons);
    NFE_SET_NODE(CIDE);
}

void write(const QString &at, const IXMLProd &n)
{
    NFE_SET_TEXT(cProd);
    NFE_SET_TEXT(cEAN);
    NFE_SET_TEXT(xProd);
    NFE_SET_TEXT(NCM);
    // Adds the code by its text. There is no NVE setter to call, as the member is a list of texts.
    writeNVE(at, n);
    NFE_SET_TEXT(EXTIPI);
    NFE_SET_TEXT(CFOP);
    NFE_SET_TEXT(uCom);
    NFE_SET_TEXT(qCom);
    NFE_SET_TEXT(vUnCom);
    NFE_SET_TEXT(vProd);
    NFE_SET_TEXT(cEANTrib);
    NFE_SET_TEXT(uTrib);
    NFE_SET_TEXT(qTrib);
    NFE_SET_TEXT(vUnTrib);
    NFE_SET_TEXT(vFrete);
    NFE_SET_TEXT(vSeg);
    NFE_SET_TEXT(vDesc);
    NFE_SET_TEXT(vOutro);
    NFE_SET_TEXT(indTot);
    NFE_SET_NODE(DI);
    // Adds the one detExport before writing into it; the macro fetches the list once and uses it
    // for the check, the Add and the loop.
    NFE_SET_LIST(detExport);
    NFE_SET_TEXT(xPed);
    NFE_SET_TEXT(nItemPed);
    NFE_SET_TEXT(nFCI);
    NFE_SET_NODE(veicProd);
    NFE_SET_LIST(med);
    NFE_SET_LIST(arma);
    NFE_SET_NODE(comb);
    NFE_SET_TEXT(nRECOPI);
}

void write(const QString &at, const IXMLDet &n)
{
    NFE_SET_ATTR(nItem);
    NFE_SET_NODE(prod);
    NFE_SET_NODE(imposto);
    NFE_SET_NODE(impostoDevol);
    NFE_SET_TEXT(infAdProd);
}

void write(const QString &at, const IXMLRefNF &n)
{
    NFE_SET_TEXT(cUF);
    NFE_SET_TEXT(AAMM);
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(mod);
    NFE_SET_TEXT(serie);
    NFE_SET_TEXT(nNF);
}

void write(const QString &at, const IXMLRefNFP &n)
{
    NFE_SET_TEXT(cUF);
    NFE_SET_TEXT(AAMM);
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(CPF);
    NFE_SET_TEXT(IE);
    NFE_SET_TEXT(mod);
    NFE_SET_TEXT(serie);
    NFE_SET_TEXT(nNF);
}

void write(const QString &at, const IXMLRefECF &n)
{
    NFE_SET_TEXT(mod);
    NFE_SET_TEXT(nECF);
    NFE_SET_TEXT(nCOO);
}

void write(const QString &at, const IXMLNFref &n)
{
    NFE_SET_TEXT(refNFe);
    NFE_SET_NODE(refNF);
    NFE_SET_NODE(refNFP);
    NFE_SET_TEXT(refCTe);
    NFE_SET_NODE(refECF);
}

void write(const QString &at, const IXMLIde &n)
{
    NFE_SET_TEXT(cUF);
    NFE_SET_TEXT(cNF);
    NFE_SET_TEXT(natOp);
    NFE_SET_TEXT(indPag);
    NFE_SET_TEXT(mod);
    NFE_SET_TEXT(serie);
    NFE_SET_TEXT(nNF);
    NFE_SET_TEXT(dhEmi);
    NFE_SET_TEXT(dhSaiEnt);
    NFE_SET_TEXT(tpNF);
    NFE_SET_TEXT(idDest);
    NFE_SET_TEXT(cMunFG);
    NFE_SET_TEXT(tpImp);
    NFE_SET_TEXT(tpEmis);
    NFE_SET_TEXT(cDV);
    NFE_SET_TEXT(tpAmb);
    NFE_SET_TEXT(finNFe);
    NFE_SET_TEXT(indFinal);
    NFE_SET_TEXT(indPres);
    NFE_SET_TEXT(procEmi);
    NFE_SET_TEXT(verProc);
    NFE_SET_TEXT(dhCont);
    NFE_SET_TEXT(xJust);
    // Adds one reference and fills all five of its forms.
    NFE_SET_LIST(NFref);
}

void write(const QString &at, const IXMLTEnderEmi &n)
{
    NFE_SET_TEXT(xLgr);
    NFE_SET_TEXT(nro);
    NFE_SET_TEXT(xCpl);
    NFE_SET_TEXT(xBairro);
    NFE_SET_TEXT(cMun);
    NFE_SET_TEXT(xMun);
    NFE_SET_TEXT(UF);
    NFE_SET_TEXT(CEP);
    NFE_SET_TEXT(cPais);
    NFE_SET_TEXT(xPais);
    NFE_SET_TEXT(fone);
}

void write(const QString &at, const IXMLEmit &n)
{
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(CPF);
    NFE_SET_TEXT(xNome);
    NFE_SET_TEXT(xFant);
    NFE_SET_NODE(enderEmit);
    NFE_SET_TEXT(IE);
    NFE_SET_TEXT(IEST);
    NFE_SET_TEXT(IM);
    NFE_SET_TEXT(CNAE);
    NFE_SET_TEXT(CRT);
}

void write(const QString &at, const IXMLAvulsa &n)
{
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(xOrgao);
    NFE_SET_TEXT(matr);
    NFE_SET_TEXT(xAgente);
    NFE_SET_TEXT(fone);
    NFE_SET_TEXT(UF);
    NFE_SET_TEXT(nDAR);
    NFE_SET_TEXT(dEmi);
    NFE_SET_TEXT(vDAR);
    NFE_SET_TEXT(repEmi);
    NFE_SET_TEXT(dPag);
}

void write(const QString &at, const IXMLTEndereco &n)
{
    NFE_SET_TEXT(xLgr);
    NFE_SET_TEXT(nro);
    NFE_SET_TEXT(xCpl);
    NFE_SET_TEXT(xBairro);
    NFE_SET_TEXT(cMun);
    NFE_SET_TEXT(xMun);
    NFE_SET_TEXT(UF);
    NFE_SET_TEXT(CEP);
    NFE_SET_TEXT(cPais);
    NFE_SET_TEXT(xPais);
    NFE_SET_TEXT(fone);
}

void write(const QString &at, const IXMLDest &n)
{
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(CPF);
    NFE_SET_TEXT(idEstrangeiro);
    NFE_SET_TEXT(xNome);
    NFE_SET_NODE(enderDest);
    NFE_SET_TEXT(indIEDest);
    NFE_SET_TEXT(IE);
    NFE_SET_TEXT(ISUF);
    NFE_SET_TEXT(IM);
    NFE_SET_TEXT(email);
}

void write(const QString &at, const IXMLTLocal &n)
{
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(CPF);
    NFE_SET_TEXT(xLgr);
    NFE_SET_TEXT(nro);
    NFE_SET_TEXT(xCpl);
    NFE_SET_TEXT(xBairro);
    NFE_SET_TEXT(cMun);
    NFE_SET_TEXT(xMun);
    NFE_SET_TEXT(UF);
}

void write(const QString &at, const IXMLAutXML &n)
{
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(CPF);
}

void write(const QString &at, const IXMLICMSTot &n)
{
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(vICMS);
    NFE_SET_TEXT(vICMSDeson);
    NFE_SET_TEXT(vBCST);
    NFE_SET_TEXT(vST);
    NFE_SET_TEXT(vProd);
    NFE_SET_TEXT(vFrete);
    NFE_SET_TEXT(vSeg);
    NFE_SET_TEXT(vDesc);
    NFE_SET_TEXT(vII);
    NFE_SET_TEXT(vIPI);
    NFE_SET_TEXT(vPIS);
    NFE_SET_TEXT(vCOFINS);
    NFE_SET_TEXT(vOutro);
    NFE_SET_TEXT(vNF);
    NFE_SET_TEXT(vTotTrib);
}

void write(const QString &at, const IXMLISSQNtot &n)
{
    NFE_SET_TEXT(vServ);
    NFE_SET_TEXT(vBC);
    NFE_SET_TEXT(vISS);
    NFE_SET_TEXT(vPIS);
    NFE_SET_TEXT(vCOFINS);
    NFE_SET_TEXT(dCompet);
    NFE_SET_TEXT(vDeducao);
    NFE_SET_TEXT(vOutro);
    NFE_SET_TEXT(vDescIncond);
    NFE_SET_TEXT(vDescCond);
    NFE_SET_TEXT(vISSRet);
    NFE_SET_TEXT(cRegTrib);
}

void write(const QString &at, const IXMLRetTrib &n)
{
    NFE_SET_TEXT(vRetPIS);
    NFE_SET_TEXT(vRetCOFINS);
    NFE_SET_TEXT(vRetCSLL);
    NFE_SET_TEXT(vBCIRRF);
    NFE_SET_TEXT(vIRRF);
    NFE_SET_TEXT(vBCRetPrev);
    NFE_SET_TEXT(vRetPrev);
}

void write(const QString &at, const IXMLTotal &n)
{
    NFE_SET_NODE(ICMSTot);
    NFE_SET_NODE(ISSQNtot);
    NFE_SET_NODE(retTrib);
}

void write(const QString &at, const IXMLTransporta &n)
{
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(CPF);
    NFE_SET_TEXT(xNome);
    NFE_SET_TEXT(IE);
    NFE_SET_TEXT(xEnder);
    NFE_SET_TEXT(xMun);
    NFE_SET_TEXT(UF);
}

void write(const QString &at, const IXMLRetTransp &n)
{
    NFE_SET_TEXT(vServ);
    NFE_SET_TEXT(vBCRet);
    NFE_SET_TEXT(pICMSRet);
    NFE_SET_TEXT(vICMSRet);
    NFE_SET_TEXT(CFOP);
    NFE_SET_TEXT(cMunFG);
}

void write(const QString &at, const IXMLTVeiculo &n)
{
    NFE_SET_TEXT(placa);
    NFE_SET_TEXT(UF);
    NFE_SET_TEXT(RNTC);
}

void write(const QString &at, const IXMLLacres &n)
{
    NFE_SET_TEXT(nLacre);
}

void write(const QString &at, const IXMLVol &n)
{
    NFE_SET_TEXT(qVol);
    NFE_SET_TEXT(esp);
    NFE_SET_TEXT(marca);
    NFE_SET_TEXT(nVol);
    NFE_SET_TEXT(pesoL);
    NFE_SET_TEXT(pesoB);
    // Runs once for the one volume that the writer of transp added, and adds one seal to it, so
    // both counts read back as 1.
    NFE_SET_LIST(lacres);
}

void write(const QString &at, const IXMLTransp &n)
{
    NFE_SET_TEXT(modFrete);
    NFE_SET_NODE(transporta);
    NFE_SET_NODE(retTransp);
    NFE_SET_NODE(veicTransp);
    // The trailer is created through the list, while the vehicle above it is created by its
    // getter. Both then go to the same writer.
    NFE_SET_LIST(reboque);
    NFE_SET_TEXT(vagao);
    NFE_SET_TEXT(balsa);
    NFE_SET_LIST(vol);
}

void write(const QString &at, const IXMLFat &n)
{
    NFE_SET_TEXT(nFat);
    NFE_SET_TEXT(vOrig);
    NFE_SET_TEXT(vDesc);
    NFE_SET_TEXT(vLiq);
}

void write(const QString &at, const IXMLDup &n)
{
    NFE_SET_TEXT(nDup);
    NFE_SET_TEXT(dVenc);
    NFE_SET_TEXT(vDup);
}

void write(const QString &at, const IXMLCobr &n)
{
    // Makes the first and only instalment through the single-node getter.
    NFE_SET_NODE(fat);
    NFE_SET_NODE(dup);
}

void write(const QString &at, const IXMLCard &n)
{
    NFE_SET_TEXT(CNPJ);
    NFE_SET_TEXT(tBand);
    NFE_SET_TEXT(cAut);
}

void write(const QString &at, const IXMLPag &n)
{
    NFE_SET_TEXT(tPag);
    NFE_SET_TEXT(vPag);
    NFE_SET_NODE(card);
}

void write(const QString &at, const IXMLObsCont &n)
{
    NFE_SET_ATTR(xCampo);
    NFE_SET_TEXT(xTexto);
}

void write(const QString &at, const IXMLObsFisco &n)
{
    NFE_SET_ATTR(xCampo);
    NFE_SET_TEXT(xTexto);
}

void write(const QString &at, const IXMLProcRef &n)
{
    NFE_SET_TEXT(nProc);
    NFE_SET_TEXT(indProc);
}

void write(const QString &at, const IXMLInfAdic &n)
{
    NFE_SET_TEXT(infAdFisco);
    NFE_SET_TEXT(infCpl);
    NFE_SET_NODE(obsCont);
    NFE_SET_NODE(obsFisco);
    NFE_SET_NODE(procRef);
}

void write(const QString &at, const IXMLExporta &n)
{
    NFE_SET_TEXT(UFSaidaPais);
    NFE_SET_TEXT(xLocExporta);
    NFE_SET_TEXT(xLocDespacho);
}

void write(const QString &at, const IXMLCompra &n)
{
    NFE_SET_TEXT(xNEmp);
    NFE_SET_TEXT(xPed);
    NFE_SET_TEXT(xCont);
}

void write(const QString &at, const IXMLForDia &n)
{
    NFE_SET_ATTR(dia);
    NFE_SET_TEXT(qtde);
}

void write(const QString &at, const IXMLDeduc &n)
{
    NFE_SET_TEXT(xDed);
    NFE_SET_TEXT(vDed);
}

void write(const QString &at, const IXMLCana &n)
{
    NFE_SET_TEXT(safra);
    NFE_SET_TEXT(ref);
    // One day is added, and its attribute dia gets a path as its value like any other; the binding
    // does not check that it is a number.
    NFE_SET_LIST(forDia);
    NFE_SET_TEXT(qTotMes);
    NFE_SET_TEXT(qTotAnt);
    NFE_SET_TEXT(qTotGer);
    NFE_SET_NODE(deduc);
    NFE_SET_TEXT(vFor);
    NFE_SET_TEXT(vTotDed);
    NFE_SET_TEXT(vLiqFor);
}

void write(const QString &at, const IXMLInfNFe &n)
{
    NFE_SET_ATTR(versao);
    NFE_SET_ATTR(Id);
    NFE_SET_NODE(ide);
    NFE_SET_NODE(emit);
    NFE_SET_NODE(avulsa);
    NFE_SET_NODE(dest);
    NFE_SET_NODE(retirada);
    NFE_SET_NODE(entrega);
    NFE_SET_NODE(autXML);
    // One item is enough to reach the types that hang from det, because the single groups inside
    // it are created by their getters and the lists by NFE_SET_LIST.
    NFE_SET_LIST(det);
    NFE_SET_NODE(total);
    NFE_SET_NODE(transp);
    NFE_SET_NODE(cobr);
    NFE_SET_NODE(pag);
    NFE_SET_NODE(infAdic);
    NFE_SET_NODE(exporta);
    NFE_SET_NODE(compra);
    NFE_SET_NODE(cana);
}

void write(const QString &at, const IXMLTNFe &n)
{
    NFE_SET_NODE(infNFe);
    NFE_SET_NODE(Signature);
}

// Called with an empty path on the root of an empty document, it builds the complete tree. The
// path has to be the same one the later read starts with, or no value would match its key.
void write(const QString &at, const IXMLTNfeProc &n)
{
    NFE_SET_ATTR(versao);
    NFE_SET_NODE(NFe);
    NFE_SET_NODE(protNFe);
}

// Repeating elements the binding reaches only through their first: the later ones are left to
// the plain node operations.
bool onlyFirstReached(const QString &path)
{
    // Built once and shared by all calls. Each name here is a member that the readers take with
    // NFE_NODE; if one of them became a list in the binding, it would have to leave this list and
    // change its macro.
    static const QStringList singles = {"autXML", "DI", "adi", "dup", "pag", "obsCont", "obsFisco", "procRef", "deduc"};
    // A bracket marks a later item, so both conditions must hold for the same step.
    // cobr/dup[2]/vDup gives true; cobr/dup/vDup gives false because it is the first;
    // det[2]/prod/cProd gives false because det is a list whose items are all reached.
    for (const QString &step : path.split(u'/'))
        if (step.contains(u'[') && singles.contains(step.section(u'[', 0, 0)))
            return true;
    return false;
}

// Together the three must hold every bound class and give every member a value, which no one of
// them has to do alone. A member added to a reader needs a value in one of them.
const char *const kFixtureNames[] = {"nfe310_frigorifico.xml", "nfe310_grupos_raros.xml", "nfe310_produtor_rural.xml"};

} // namespace

TEST(ProcNFeV310, EveryMemberReadsTheFixturesOwnText)
{
    // Stands outside the loop on purpose: the reads are reset for each fixture, while the classes
    // and members add up over all three for the checks at the end.
    Walk walk;
    for (const char *name : kFixtureNames) {
        SCOPED_TRACE(name);
        // Takes the fixture's paths and texts without the binding, so a mistake in a getter cannot
        // show up on both sides of the comparison.
        const FixtureText text{QString::fromLatin1(name)};
        IXMLDocument doc = loadFixture(QString::fromLatin1(name));
        IXMLTNfeProc root = GetnfeProc(doc);
        walk.begin(root);
        read(walk, {}, root);
        // First direction: each value and each list length that the binding gave must agree with
        // the fixture. Elements made by the walk itself take part too and have to read as empty.
        for (const auto &[path, got] : walk.reads())
            EXPECT_EQ(got, text.at(path)) << path.toStdString();
        // Everything the fixture holds was read, but the later ones of single nodes.
        for (const QString &leaf : text.leaves()) {
            // Second direction, from the text to the reads, which finds members that no reader
            // asks for. The later ones of single nodes must not have been read at all: should the
            // binding begin to reach them, this fails and onlyFirstReached has to be changed.
            if (onlyFirstReached(leaf))
                EXPECT_EQ(walk.reads().count(leaf), 0u) << leaf.toStdString();
            else
                EXPECT_TRUE(walk.reads().count(leaf) || walk.reads().count(leaf + QStringLiteral("/#text")))
                    << "not read: " << leaf.toStdString();
        }
    }
    // The 99 node types and the two signature collections, each member given a value somewhere.
    EXPECT_EQ(walk.classCount(), 101u);
    // The number above equals the number of read overloads. This loop goes one step finer, since a
    // class may have been reached while some of its members were empty in every fixture.
    for (const auto &[member, given] : walk.members())
        EXPECT_TRUE(given) << "no fixture gives " << member.toStdString();
}

// Shows that each setter and its getter meet in the same element. A getter and setter exchanged in
// the same way for two members would still pass here; the fixture test finds that, because it
// compares with names taken from the text.
TEST(ProcNFeV310, EverySetterWritesItsOwnMember)
{
    IXMLDocument doc = TXMLDocument::Create();
    // GetnfeProc makes the root in an empty document, so the whole content comes from the writers.
    write({}, GetnfeProc(doc));

    // Read back from the written text, so that each value is seen where the document holds it.
    IXMLDocument again = TXMLDocument::Create();
    // A second document is parsed from the first one's text. Reading the first again would also
    // pass if a value were held in the objects and never got into the XML.
    again->LoadFromXML(doc->XML());
    Walk walk;
    // The root is fetched twice, here and for the read. begin is still needed on a new Walk, since
    // it is what counts the root's class.
    walk.begin(GetnfeProc(again));
    read(walk, {}, GetnfeProc(again));
    int values = 0;
    for (const auto &[path, got] : walk.reads()) {
        // Keys that end in # are list lengths and not values. Each must be 1, as every writer adds
        // one item to an empty list. The #text keys end in a letter and are compared as values.
        if (path.endsWith(u'#')) {
            EXPECT_EQ(got, "1") << path.toStdString();
        } else {
            EXPECT_EQ(got, path) << path.toStdString();
            ++values;
        }
    }
    // Guards against a walk that read little or nothing, where the loop above would have nothing
    // to fail on.
    EXPECT_GT(values, 500);
    // Every type was created from nothing here, where the fixture test found the same 101 classes
    // with the help of existing elements.
    EXPECT_EQ(walk.classCount(), 101u);
}

// Checks chosen members against literal values, with neither the generic walk nor FixtureText
// between the getter and the expectation.
TEST(ProcNFeV310, WhatTheImportReadsComesBackAsWritten)
{
    IXMLDocument doc = loadFixture("nfe310_frigorifico.xml");
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    IXMLIde ide = inf->Get_ide();
    IXMLDetList dets = inf->Get_det();
    IXMLProd prod = dets->Get_Item(0)->Get_prod();
    IXMLICMSTot tot = inf->Get_total()->Get_ICMSTot();
    IXMLTransp transp = inf->Get_transp();

    // These are assertions, because the table below asks for item 2 of both lists and would fail
    // with an index error instead of a clear count.
    ASSERT_EQ(dets->Count(), 3);
    ASSERT_EQ(transp->Get_vol()->Count(), 3);
    // All getters run while the table is built. The values are texts and must come back digit for
    // digit: the quantity keeps its four decimals as 1250.5000 and the unit price its ten, as
    // nothing on the way turns them into numbers.
    const std::vector<std::pair<QString, const char *>> reads = {
        {inf->Get_Id(), "NFe50160312345678000195550010000045671456789012"},
        {ide->Get_mod(), "55"},
        {ide->Get_serie(), "1"},
        {ide->Get_nNF(), "4567"},
        {ide->Get_dhEmi(), "2016-03-10T08:45:00-04:00"},
        {ide->Get_indPag(), "1"},
        {inf->Get_emit()->Get_CNPJ(), "12345678000195"},
        {inf->Get_dest()->Get_CNPJ(), "98765432000110"},
        {dets->Get_Item(2)->Get_nItem(), "3"},
        {prod->Get_cProd(), "000123"},
        {prod->Get_xProd(), "CARNE BOVINA DESOSSADA CONGELADA - CONTRAFILE"},
        {prod->Get_CFOP(), "6101"},
        {prod->Get_uCom(), "KG"},
        {prod->Get_qCom(), "1250.5000"},
        {prod->Get_vUnCom(), "18.9000000000"},
        {prod->Get_vProd(), "23634.45"},
        {prod->Get_vFrete(), "150.00"},
        {dets->Get_Item(1)->Get_prod()->Get_vDesc(), "28.50"},
        {prod->Get_vOutro(), "5.00"},
        {prod->Get_xPed(), "PC-000981"},
        {dets->Get_Item(0)->Get_imposto()->Get_ICMS()->Get_ICMS00()->Get_vICMS(), "2856.21"},
        {dets->Get_Item(1)->Get_imposto()->Get_ICMS()->Get_ICMS20()->Get_pRedBC(), "33.3300"},
        {dets->Get_Item(0)->Get_imposto()->Get_PIS()->Get_PISAliq()->Get_vPIS(), "389.97"},
        {dets->Get_Item(1)->Get_imposto()->Get_COFINS()->Get_COFINSNT()->Get_CST(), "07"},
        {tot->Get_vProd(), "32184.45"},
        {tot->Get_vFrete(), "150.00"},
        {tot->Get_vDesc(), "28.50"},
        {tot->Get_vOutro(), "5.00"},
        {tot->Get_vIPI(), "0.00"},
        {tot->Get_vST(), "0.00"},
        {tot->Get_vNF(), "32323.25"},
        {transp->Get_modFrete(), "0"},
        {transp->Get_transporta()->Get_UF(), "MS"},
        {transp->Get_veicTransp()->Get_placa(), "HTX1234"},
        {transp->Get_vol()->Get_Item(1)->Get_pesoB(), "1688.000"},
        {transp->Get_vol()->Get_Item(1)->Get_pesoL(), "1600.000"},
        {transp->Get_vol()->Get_Item(2)->Get_esp(), "PACOTE"},
        {transp->Get_vol()->Get_Item(1)->Get_lacres()->Get_Item(1)->Get_nLacre(), "SIF-000112"},
        {GetnfeProc(doc)->Get_protNFe()->Get_infProt()->Get_nProt(), "150160000456789"},
    };
    // The index in the message counts from 0 and names the row of the table: read 9 is the product
    // code 000123.
    for (size_t i = 0; i < reads.size(); ++i)
        EXPECT_EQ(reads[i].first, QString::fromUtf8(reads[i].second)) << "read " << i;

    // The instalments after the first are reached as plain nodes, as the import walks them.
    IXMLCobr cobr = inf->Get_cobr();
    QStringList instalments;
    // The walk starts at the first dup and follows the siblings, among which there may be white
    // space or other elements, so the name is tested each time. With no dup at all, FindNode gives
    // null and the list stays empty.
    for (IXMLNode node = cobr->ChildNodes().FindNode("dup"); node; node = node->NextSibling())
        if (node->NodeName() == "dup")
            instalments << node->GetChildValue("nDup") + " " + node->GetChildValue("dVenc") + " " + node->GetChildValue("vDup");
    // The three amounts, 10774.41 and twice 10774.42, add up to the invoice total of 32323.25 read
    // above.
    EXPECT_EQ(instalments, QStringList({"4567/1 2016-04-09 10774.41", "4567/2 2016-05-09 10774.42",
                                        "4567/3 2016-06-08 10774.42"}));
    // The typed getter and the search by name must return the same object, so a change made
    // through one is a change to the other.
    EXPECT_EQ(cobr->Get_dup(), As<TXMLDup>(cobr->ChildNodes().FindNode("dup")));

    // A farmer issues by CPF: CNPJ reads empty, and is left behind as an empty element.
    IXMLDocument producer = loadFixture("nfe310_produtor_rural.xml");
    IXMLEmit farmer = GetnfeProc(producer)->Get_NFe()->Get_infNFe()->Get_emit();
    EXPECT_EQ(farmer->Get_CNPJ(), "");
    // Has to follow the read of CNPJ directly: the created element is the last one only until
    // something else is appended.
    EXPECT_EQ(lastElement(farmer)->NodeName(), "CNPJ");
    EXPECT_EQ(farmer->Get_CPF(), "12345678909");
    // A foreign recipient has neither.
    IXMLDocument rare = loadFixture("nfe310_grupos_raros.xml");
    // Both reads that follow create their element, since idEstrangeiro is the one that identifies
    // this recipient.
    IXMLDest foreign = GetnfeProc(rare)->Get_NFe()->Get_infNFe()->Get_dest();
    EXPECT_EQ(foreign->Get_CNPJ(), "");
    EXPECT_EQ(foreign->Get_CPF(), "");
    EXPECT_EQ(foreign->Get_idEstrangeiro(), "AR30712345678");
}

// Covers the default way of loading, where a getter adds what it does not find. Each case shows
// that the element is appended to the right parent, in the right namespace, and only once.
TEST(ProcNFeV310, AbsentChildrenAndAttributesAreCreatedOnceAndStay)
{
    IXMLDocument doc = loadFixture("nfe310_frigorifico.xml");
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    IXMLDet det2 = inf->Get_det()->Get_Item(1);
    IXMLImposto imposto = det2->Get_imposto();
    // The item's tax group is fetched before the cases and used in them both as parent and inside
    // the getters, so the check looks at the same node that the getter changes.
    IXMLICMS icms = imposto->Get_ICMS();

    // One case: a label for messages, the node that should receive the new element, a getter chain
    // that ends in a text, and the name of the element expected as the parent's last.
    struct Absent {
        const char *what;
        IXMLNode parent;
        std::function<QString()> read;
        const char *created;
    };
    // The parents are evaluated while the table is built, so a parent that was itself missing,
    // such as the item's IPI, already exists before the first case runs. The lambdas hold
    // references to the locals above and run only in the loop below, while those are still alive.
    const std::vector<Absent> cases = {
        {"ICMS00 of an ICMS20 item", icms, [&] { return icms->Get_ICMS00()->Get_CST(); }, "ICMS00"},
        {"ICMSSN102 of an ICMS20 item", icms, [&] { return icms->Get_ICMSSN102()->Get_CSOSN(); }, "ICMSSN102"},
        {"PISAliq of a PISNT item", imposto->Get_PIS(), [&] { return imposto->Get_PIS()->Get_PISAliq()->Get_CST(); }, "PISAliq"},
        {"IPINT of an item without IPI", imposto->Get_IPI(), [&] { return imposto->Get_IPI()->Get_IPINT()->Get_CST(); }, "IPINT"},
        {"II of a goods item without it", imposto, [&] { return imposto->Get_II()->Get_vII(); }, "II"},
        {"veicProd", det2->Get_prod(), [&] { return det2->Get_prod()->Get_veicProd()->Get_chassi(); }, "veicProd"},
        {"ISSQNtot", inf->Get_total(), [&] { return inf->Get_total()->Get_ISSQNtot()->Get_vServ(); }, "ISSQNtot"},
        {"dest/CPF", inf->Get_dest(), [&] { return inf->Get_dest()->Get_CPF(); }, "CPF"},
        {"entrega/CNPJ", inf->Get_entrega(), [&] { return inf->Get_entrega()->Get_CNPJ(); }, "CNPJ"},
        {"avulsa", inf, [&] { return inf->Get_avulsa()->Get_xOrgao(); }, "avulsa"},
    };
    // The order inside the loop matters. The first read creates, the last element is looked at
    // before another case can append to the same parent, and only then comes the second read.
    for (const Absent &c : cases) {
        EXPECT_EQ(c.read(), "") << c.what;
        IXMLNode last = lastElement(c.parent);
        ASSERT_TRUE(last) << c.what;
        EXPECT_EQ(last->NodeName(), c.created) << c.what;
        EXPECT_EQ(last->NamespaceURI(), TargetNamespace()) << c.what;
        EXPECT_EQ(c.read(), "") << c.what;
        // A getter that created on each call would still return an empty text; only the count
        // shows the difference.
        EXPECT_EQ(countNamed(c.parent, c.created), 1) << c.what << ": read again, not made twice";
    }
    // The variant the item holds is untouched; the returned-tax IPI is a type of its own.
    EXPECT_EQ(icms->Get_ICMS20()->Get_CST(), "20");
    // Both elements are called IPI, so the class can only come from the parent that holds them.
    // The negative check below shows that the one is not accepted as the other.
    EXPECT_TRUE(Supports<TXMLTIpi>(imposto->GetChildNode("IPI")));
    EXPECT_TRUE(Supports<TXMLIPI>(det2->Get_impostoDevol()->GetChildNode("IPI")));
    EXPECT_FALSE(Supports<TXMLTIpi>(det2->Get_impostoDevol()->GetChildNode("IPI")));

    // The created elements are part of the document's text from then on.
    IXMLDocument again = TXMLDocument::Create();
    again->LoadFromXML(doc->XML());
    IXMLInfNFe reread = GetnfeProc(again)->Get_NFe()->Get_infNFe();
    // Searched with FindNode and not with Get_avulsa: the getter would create a missing element
    // and the check could never fail.
    EXPECT_NE(reread->ChildNodes().FindNode("avulsa"), nullptr);
    EXPECT_NE(reread->Get_det()->Get_Item(1)->Get_imposto()->Get_ICMS()->ChildNodes().FindNode("ICMS00"), nullptr);

    // Attributes: a missing one is created empty; an empty value is set, never removed.
    IXMLInfProt infProt = GetnfeProc(loadFixture("nfe310_produtor_rural.xml"))->Get_protNFe()->Get_infProt();
    // Must come before Get_Id, which is what creates the attribute. HasAttribute only looks.
    EXPECT_FALSE(infProt->HasAttribute("Id"));
    EXPECT_EQ(infProt->Get_Id(), "");
    EXPECT_TRUE(infProt->HasAttribute("Id"));
    IXMLDet det1 = inf->Get_det()->Get_Item(0);
    det1->Set_nItem("");
    EXPECT_TRUE(det1->HasAttribute("nItem"));
    EXPECT_EQ(det1->Get_nItem(), "");

    // A value written through one reference is read through another.
    inf->Get_det()->Get_Item(0)->Get_prod()->Set_vProd("5");
    EXPECT_EQ(det1->Get_prod()->Get_vProd(), "5");
    EXPECT_EQ(GetnfeProc(doc)->Get_NFe()->Get_infNFe()->Get_versao(), "3.10");
    EXPECT_EQ(GetnfeProc(doc)->Get_versao(), "3.10");
}

// Covers loading without automatic creation. The same getters that add an element elsewhere now
// fail, and the message names the step that is missing.
TEST(ProcNFeV310, FailuresCarryTheModelsTexts)
{
    // The empty set of options turns creation off for this document, so the name of a missing
    // member appears in a failure and not in the tree.
    IXMLDocument doc = loadFixture("nfe310_produtor_rural.xml", {});
    IXMLTNfeProc root = GetnfeProc(doc);
    IXMLInfNFe inf = root->Get_NFe()->Get_infNFe();
    // Kept for the comparison after the failures, which shows that a failed read leaves no
    // half-made element behind.
    const QString before = doc->XML();
    EXPECT_EQ(inf->Get_emit()->Get_CPF(), "12345678909");
    EXPECT_EQ(failure([&] { inf->Get_emit()->Get_CNPJ(); }), "Node \"CNPJ\" not found");
    // The steps up to PIS exist, so the failure comes from the last getter only: this item holds
    // another variant.
    EXPECT_EQ(failure([&] { inf->Get_det()->Get_Item(0)->Get_imposto()->Get_PIS()->Get_PISAliq(); }),
              "Node \"PISAliq\" not found");
    EXPECT_EQ(failure([&] { inf->Get_cobr(); }), "Node \"cobr\" not found");
    EXPECT_EQ(failure([&] { root->Get_NFe()->Get_Signature(); }), "Node \"Signature\" not found");
    EXPECT_EQ(failure([&] { root->Get_protNFe()->Get_infProt()->Get_Id(); }), "Node \"Id\" not found");
    EXPECT_EQ(failure([&] { inf->Get_det()->Get_Item(1); }), "List index out of bounds (1)");
    // Asking for the list itself does not fail when it has no items; only the access to item 0
    // does. A missing list therefore differs from a missing single child such as cobr.
    EXPECT_EQ(failure([&] { inf->Get_transp()->Get_vol()->Get_Item(0); }), "List index out of bounds (0)");
    EXPECT_EQ(doc->XML(), before);

    // Text members: CDATA reads as its text, a comment beside the text fails, and so does an
    // element with element children.
    IXMLDocument odd = TXMLDocument::Create();
    // A small document with one oddity per member: a CDATA section, a text with a comment beside
    // it, an element inside a text member, and an NVE without a code.
    odd->LoadFromXML(QStringLiteral(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><NFe><infNFe>"
        "<ide><natOp><![CDATA[VENDA & REMESSA]]></natOp><xJust>TEXTO<!-- nota --></xJust>"
        "<verProc><x>1</x></verProc></ide>"
        "<det><prod><NVE>AA0001</NVE><NVE></NVE></prod></det></infNFe></NFe></nfeProc>"));
    IXMLIde ide = GetnfeProc(odd)->Get_NFe()->Get_infNFe()->Get_ide();
    EXPECT_EQ(ide->Get_natOp(), "VENDA & REMESSA");
    // The text and the comment are two child nodes, and the getter wants one text node, so it
    // refuses instead of returning TEXTO alone.
    EXPECT_EQ(failure([&] { ide->Get_xJust(); }), "Element \"xJust\" does not contain a single text node");
    // The setter follows the same rule as the getter: it does not replace the child element with a
    // text.
    EXPECT_EQ(failure([&] { ide->Set_verProc("2"); }), "Element \"verProc\" does not contain a single text node");

    // An empty NVE code has no value to give; the same element reads empty as a plain node.
    IXMLNVEList nve = GetnfeProc(odd)->Get_NFe()->Get_infNFe()->Get_det()->Get_Item(0)->Get_prod()->Get_NVE();
    // The empty element counts as an item. The list goes by element name and not by content, so a
    // loop over Count can meet an item that cannot be read.
    ASSERT_EQ(nve->Count(), 2);
    EXPECT_EQ(nve->Get_Item(0), "AA0001");
    EXPECT_EQ(failure([&] { nve->Get_Item(1); }), "Could not convert variant of type (Null) into type (OleStr)");
    // Nodes gives the element itself, whose text is empty, so code that has to accept empty codes
    // can go this way.
    EXPECT_EQ(nve->Nodes(1)->Text(), "");
    // An empty XPath reads empty.
    IXMLDocument rare = loadFixture("nfe310_grupos_raros.xml");
    IXMLTransformType xpaths =
        GetnfeProc(rare)->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Get_Transform(0);
    // The empty expression in the middle is counted and does not shift the one after it.
    ASSERT_EQ(xpaths->Count(), 3);
    EXPECT_EQ(xpaths->Get_XPath(1), "");
    EXPECT_EQ(xpaths->Get_XPath(2), "self::text()");
}

TEST(ProcNFeV310, ListsGrowByAddAndByInsertAtAChildPosition)
{
    IXMLDocument doc = loadFixture("nfe310_frigorifico.xml");
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    IXMLTransp transp = inf->Get_transp();
    // Fetched once and used to the end of the test, which also shows that the list follows each
    // change to its parent without being fetched again.
    IXMLVolList vols = transp->Get_vol();

    // Add appends after the last child of transp.
    IXMLVol added = vols->Add();
    added->Set_qVol("7");
    EXPECT_EQ(lastElement(transp), added);
    // Three volumes came from the fixture, so the new one is at index 3.
    ASSERT_EQ(vols->Count(), 4);
    EXPECT_EQ(vols->Get_Item(3)->Get_qVol(), "7");

    // Insert counts every child node, white space included: index 1 is the first element.
    TXMLNodeList children = transp->ChildNodes();
    // Child 0 is the white space before the first element. The assertion holds that layout fixed,
    // since the insert below depends on it.
    ASSERT_EQ(children[1]->NodeName(), "modFrete");
    // The argument is a position among all the children of transp, not among the trailers. The new
    // trailer goes in front of modFrete, and as the first one in document order it becomes item 0
    // of the list, with the former first, REB1A11, moving to item 1.
    IXMLTVeiculo first = transp->Get_reboque()->Insert(1);
    first->Set_placa("NEW0001");
    EXPECT_EQ(transp->ChildNodes()[1], first);
    EXPECT_EQ(transp->Get_reboque()->Get_Item(0)->Get_placa(), "NEW0001");
    EXPECT_EQ(transp->Get_reboque()->Get_Item(1)->Get_placa(), "REB1A11");
    EXPECT_EQ(transp->Get_modFrete(), "0");
    // -1 appends.
    IXMLLacres seal = vols->Get_Item(0)->Get_lacres()->Insert(-1);
    seal->Set_nLacre("SIF-9");
    EXPECT_EQ(lastElement(vols->Get_Item(0)), seal);
    EXPECT_EQ(vols->Get_Item(0)->Get_lacres()->Count(), 1);

    // Items separated by other children are counted in document order, the others skipped.
    IXMLDetList dets = inf->Get_det();
    // The position of total is used as the insert index, so the new item lands just in front of it
    // and behind the three existing ones, which makes it item 3.
    IXMLDet inserted = dets->Insert(inf->ChildNodes().IndexOf(inf->Get_total()));
    inserted->Set_nItem("9");
    ASSERT_EQ(dets->Count(), 4);
    EXPECT_EQ(dets->Get_Item(3)->Get_nItem(), "9");
    EXPECT_EQ(dets->Get_Item(0)->Get_nItem(), "1");

    // NVE codes and XPath expressions are added by their text.
    IXMLNVEList nve = dets->Get_Item(2)->Get_prod()->Get_NVE();
    EXPECT_EQ(nve->Count(), 0);
    nve->Add("ZZ0009");
    EXPECT_EQ(nve->Get_Item(0), "ZZ0009");
    // A code added to a product is appended after all its other children and not at the place
    // between NCM and EXTIPI.
    EXPECT_EQ(lastElement(dets->Get_Item(2)->Get_prod())->NodeName(), "NVE");
    IXMLTransformsType transforms = GetnfeProc(doc)->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms();
    ASSERT_EQ(transforms->Count(), 2);
    EXPECT_EQ(transforms->Get_Transform(1)->Get_Algorithm(), "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    // Position 0 lies before every child, white space included, so the new transform is the first
    // of three.
    IXMLTransformType transform = transforms->Insert(0);
    transform->Set_Algorithm("urn:first");
    transform->Add("b");
    // Adding b and then inserting a at position 0 gives the order a, b, which the two reads below
    // check by index.
    transform->Insert(0, "a");
    EXPECT_EQ(transforms->Count(), 3);
    EXPECT_EQ(transforms->Get_Transform(0)->Get_Algorithm(), "urn:first");
    EXPECT_EQ(transform->Get_XPath(0), "a");
    EXPECT_EQ(transform->Get_XPath(1), "b");
    // An index past the end fails on this document too, although it creates missing children:
    // reading never makes a list grow.
    EXPECT_EQ(failure([&] { transform->Get_XPath(2); }), "List index out of bounds (2)");
    // Items made by a collection inside the signature take the signature namespace and not the
    // invoice's.
    EXPECT_EQ(transform->NamespaceURI(), XMLSignatureNamespace());

    // Lists are held by their owner: the same object on every call.
    EXPECT_EQ(inf->Get_det(), inf->Get_det());
    EXPECT_EQ(transp->Get_vol(), vols);
}

TEST(ProcNFeV310, OnlyAnNfeProcInTheNfeNamespaceBindsAndLayoutsStayApart)
{
    // Three roots that come close: the right namespace with another element name, the right name
    // without a namespace, and the right name in a different namespace. Each is well-formed, so
    // the load succeeds and the refusal comes from the binding.
    const char *others[] = {
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"3.10\"/></NFe>",
        "<nfeProc versao=\"3.10\"><NFe/></nfeProc>",
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.10\"/>",
    };
    for (const char *xml : others) {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadFromXML(QString::fromLatin1(xml));
        // Only the binding call stands inside the check. A failure while loading would end the
        // test instead of being taken for the expected message.
        EXPECT_EQ(failure([&] { GetnfeProc(doc); }), "Interface not supported") << xml;
    }
    IXMLDocument broken = TXMLDocument::Create();
    // The closing tag does not match. SetXML has to return without failing, as it stands outside
    // the check; the error is expected once the root is asked for.
    broken->SetXML(QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe></nfeProc>"));
    // Only the fact of a failure is checked, not its text; the literal is what failure returns
    // when nothing was thrown.
    EXPECT_NE(failure([&] { GetnfeProc(broken); }), "<no failure>");

    IXMLDocument empty = TXMLDocument::Create();
    // An empty document is not a wrong one: here the root is created, in the namespace of the
    // binding, and the chain below builds each level on the way to the CNPJ.
    IXMLTNfeProc created = GetnfeProc(empty);
    EXPECT_EQ(created->NodeName(), "nfeProc");
    EXPECT_EQ(created->NamespaceURI(), TargetNamespace());
    EXPECT_EQ(created->Get_NFe()->Get_infNFe()->Get_emit()->Get_CNPJ(), "");

    // The same 4.00 document through either binding: the root's versao tells the layouts
    // apart, and a node bound by one layout never answers to the other's interfaces.
    IXMLDocument newer = TXMLDocument::Create();
    newer->LoadFromFile(testFixturePath(kFixtures + "nfe400_frigorifico.xml"));
    IXMLTNfeProc asOld = GetnfeProc(newer);
    // The binding accepts the newer document, as it looks at the element name and the namespace
    // but not at versao. A caller who needs the right layout has to read versao and choose.
    EXPECT_EQ(asOld->Get_versao(), "4.00");
    IXMLIde oldIde = asOld->Get_NFe()->Get_infNFe()->Get_ide();
    EXPECT_EQ(oldIde->Get_nNF(), "1234");
    // The 4.00 document has no such text in ide, so reading it through the older layout gives an
    // empty one instead of a failure.
    EXPECT_EQ(oldIde->Get_indPag(), "");
    EXPECT_FALSE(Supports<procNFe_v400::TXMLIde>(oldIde));
    // The node found by name is the one that was bound before, not a second wrapper around the
    // same element.
    EXPECT_EQ(As<TXMLIde>(oldIde->ParentNode()->ChildNodes().FindNode("ide")), oldIde);

    IXMLDocument older = loadFixture("nfe310_frigorifico.xml");
    // The document is read through the 3.10 layout first and through the 4.00 layout just after.
    // The second call still gets its own class, so the order of the two calls does not tie the
    // document to one layout.
    EXPECT_EQ(GetnfeProc(older)->Get_versao(), "3.10");
    procNFe_v400::IXMLTNfeProc asNew = procNFe_v400::GetnfeProc(older);
    EXPECT_EQ(asNew->Get_versao(), "3.10");
    EXPECT_FALSE(Supports<TXMLTNfeProc>(asNew));
    EXPECT_FALSE(Supports<TXMLInfNFe>(asNew->Get_NFe()->Get_infNFe()));
    // As fails where Supports answers false: the one is for code that requires the type, the other
    // for code that asks first.
    EXPECT_EQ(failure([&] { As<TXMLIde>(asNew->Get_NFe()->Get_infNFe()->Get_ide()); }), "Interface not supported");
}

// Checks that a file with a DOCTYPE does not become a document at all, whatever is in the rest of
// it.
TEST(ProcNFeV310, DocumentTypeDeclarationsAreRefused)
{
    IXMLDocument doc = TXMLDocument::Create();
    const QString message = failure([&] { doc->LoadFromFile(testFixturePath(kFixtures + "nfe310_doctype_entity.xml")); });
    // Only the start of the message is compared, so what follows it may vary.
    EXPECT_TRUE(message.startsWith("Documento XML recusado: declaração de tipo de documento (<!DOCTYPE>)")) << message.toStdString();
    // The failed load leaves the document inactive, so no part of the file's content is open for
    // reading.
    EXPECT_FALSE(doc->Active());
    // Asking for the root fails as well. An empty document would get a new nfeProc here, so a
    // caller who missed the first error does not go on with a blank invoice.
    EXPECT_NE(failure([&] { GetnfeProc(doc); }), "<no failure>");
}
