/*
 * Binds fixture documents with GetcteProc and checks what the typed CT-e nodes give back: later
 * layouts read through this one, lists, absent members, signatures and refused input. A test
 * typically loads a document, binds it, walks down a chain of getters and compares plain texts.
 * With the loaders' default options a getter for an absent element adds that element to the
 * document, so reads have side effects; several tests therefore compare the document's XML before
 * and after, or count elements. Checks that hold for the 1.04 binding too run over a small table
 * with one bind function per layout.
 */
#include "bindings/procCTe_v104.h"
#include "bindings/procCTe_v200.h"

#include "ProcCTeTestSupport.h"

#include <functional>

using namespace procCTe_v200;
using namespace ctetest;

namespace {

// The entry of each layout, for what holds of both.
struct Entry {
    // Only labels failure messages; the layout really used is decided by the function in bind.
    const char *layout;
    // Returns the common node type because the two layouts have root types of their own. Shared
    // checks can therefore use only NodeName, NamespaceURI and GetAttribute, not getters such as
    // Get_versao.
    std::function<IXMLNode(const IXMLDocument &)> bind;
};

const std::vector<Entry> &entries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas name the namespace in full because an unqualified GetcteProc means the
    // 2.00 one here.
    static const std::vector<Entry> all = {
        {"2.00", [](const IXMLDocument &doc) -> IXMLNode { return procCTe_v200::GetcteProc(doc); }},
        {"1.04", [](const IXMLDocument &doc) -> IXMLNode { return procCTe_v104::GetcteProc(doc); }},
    };
    return all;
}

} // namespace

// The version detection reads the root's versao through this layout whatever the document's;
// it refills one document with each text.
TEST(ProcCTeV200, RootVersionOfEveryLayoutReadsThroughIt)
{
    // Pairs each fixture with the version written in it, which must come back as it stands
    // although the 2.00 binding does the reading.
    const struct {
        const char *fixture;
        const char *versao;
    } cases[] = {
        {"cte104_normal.xml", "1.04"},
        {"cte200_normal.xml", "2.00"},
        {"cte300_normal.xml", "3.00"},
        {"cte400_normal.xml", "4.00"},
    };
    IXMLDocument doc = TXMLDocument::Create();
    // Empty in the first round, so the comparison with it then says only that a root came back;
    // from the second round on it holds the root of the text before.
    IXMLCteProc previous;
    for (const auto &c : cases) {
        // The document is closed before it gets the next text. SetXML does not report bad text
        // itself: the malformed cases further down fail at the bind, so GetcteProc is where a new
        // text shows its errors.
        doc->SetActive(false);
        doc->SetXML(fixtureContents(QString::fromLatin1(c.fixture)));
        IXMLCteProc root = GetcteProc(doc);
        EXPECT_EQ(root->Get_versao(), c.versao) << c.fixture;
        // The root, infCte and protCTe each carry a versao attribute of their own, so one reading
        // right says nothing of the other two.
        EXPECT_EQ(root->Get_CTe()->Get_infCte()->Get_versao(), c.versao) << c.fixture;
        EXPECT_EQ(root->Get_protCTe()->Get_versao(), c.versao) << c.fixture;
        // A refilled document must hand out a new root; getting the old one back would mean
        // reading the previous fixture's tree.
        EXPECT_NE(root, previous) << c.fixture;
        previous = root;
    }
}

TEST(ProcCTeV200, Layouts300And400ReadThroughItForWhatTheImportsRead)
{
    // Both documents stay open side by side, so the a and b handles below can be read in any order
    // without one disturbing the other.
    IXMLDocument doc300 = fixtureText("cte300_normal.xml");
    IXMLDocument doc400 = fixtureText("cte400_normal.xml");
    IXMLInfCte a = GetcteProc(doc300)->Get_CTe()->Get_infCte();
    IXMLInfCte b = GetcteProc(doc400)->Get_CTe()->Get_infCte();
    IXMLTImp icmsA = a->Get_imp()->Get_ICMS();
    IXMLTImp icmsB = b->Get_imp()->Get_ICMS();
    IXMLCompList compsA = a->Get_vPrest()->Get_Comp();
    IXMLCompList compsB = b->Get_vPrest()->Get_Comp();
    // The counts are asserted, not just expected, because the rows below fetch Get_Item(1) and
    // Get_Item(2), and an index past the end throws.
    ASSERT_EQ(compsA->Count(), 2);
    ASSERT_EQ(compsB->Count(), 3);

    // Each row is a label, the text read and the text expected. The amounts hang together: in the
    // 3.00 fixture 7800.00 + 620.00 = 8420.00, and 12% of the base 6736.00 is 808.32. In the 4.00
    // one 2001.10 less 33.33% is 1334.13, and 12% of that is 160.10. The rows expecting an empty
    // text ask for groups or ids the document does not use; such a read adds the empty element,
    // and the group in use must still read right after it.
    expectReads({
        {"3.00 infCte/Id", a->Get_Id(), "CTe51190833222111000144570010000123451000123459"},
        {"3.00 ide/nCT", a->Get_ide()->Get_nCT(), "12345"},
        {"3.00 ide/serie", a->Get_ide()->Get_serie(), "1"},
        {"3.00 ide/dhEmi", a->Get_ide()->Get_dhEmi(), "2019-08-12T16:20:00-04:00"},
        {"3.00 ide/CFOP", a->Get_ide()->Get_CFOP(), "6352"},
        {"3.00 ide/cMunIni", a->Get_ide()->Get_cMunIni(), "5107602"},
        {"3.00 ide/UFIni", a->Get_ide()->Get_UFIni(), "MT"},
        {"3.00 ide/cMunFim", a->Get_ide()->Get_cMunFim(), "3509502"},
        {"3.00 ide/UFFim", a->Get_ide()->Get_UFFim(), "SP"},
        {"3.00 emit/CNPJ", a->Get_emit()->Get_CNPJ(), "33222111000144"},
        {"3.00 dest/CNPJ", a->Get_dest()->Get_CNPJ(), "98765432000110"},
        {"3.00 vPrest/vTPrest", a->Get_vPrest()->Get_vTPrest(), "8420.00"},
        {"3.00 Comp[0]/xNome", compsA->Get_Item(0)->Get_xNome(), "FRETE VALOR"},
        {"3.00 Comp[0]/vComp", compsA->Get_Item(0)->Get_vComp(), "7800.00"},
        {"3.00 Comp[1]/xNome", compsA->Get_Item(1)->Get_xNome(), "GRIS"},
        {"3.00 Comp[1]/vComp", compsA->Get_Item(1)->Get_vComp(), "620.00"},
        {"3.00 ICMS00/CST", icmsA->Get_ICMS00()->Get_CST(), ""},
        {"3.00 ICMS20/CST", icmsA->Get_ICMS20()->Get_CST(), "20"},
        {"3.00 ICMS20/vBC", icmsA->Get_ICMS20()->Get_vBC(), "6736.00"},
        {"3.00 ICMS20/pICMS", icmsA->Get_ICMS20()->Get_pICMS(), "12.00"},
        {"3.00 ICMS20/vICMS", icmsA->Get_ICMS20()->Get_vICMS(), "808.32"},
        {"4.00 infCte/Id", b->Get_Id(), "CTe35240311222333000144570010000987651009876540"},
        {"4.00 ide/nCT", b->Get_ide()->Get_nCT(), "98765"},
        {"4.00 ide/serie", b->Get_ide()->Get_serie(), "1"},
        {"4.00 ide/dhEmi", b->Get_ide()->Get_dhEmi(), "2024-03-18T09:12:44-03:00"},
        {"4.00 ide/CFOP", b->Get_ide()->Get_CFOP(), "6353"},
        {"4.00 ide/cMunIni", b->Get_ide()->Get_cMunIni(), "3509502"},
        {"4.00 ide/UFIni", b->Get_ide()->Get_UFIni(), "SP"},
        {"4.00 ide/cMunFim", b->Get_ide()->Get_cMunFim(), "4106902"},
        {"4.00 ide/UFFim", b->Get_ide()->Get_UFFim(), "PR"},
        {"4.00 emit/CNPJ", b->Get_emit()->Get_CNPJ(), "11222333000144"},
        {"4.00 dest/CNPJ", b->Get_dest()->Get_CNPJ(), ""},
        {"4.00 dest/CPF", b->Get_dest()->Get_CPF(), "85296374100"},
        {"4.00 vPrest/vTPrest", b->Get_vPrest()->Get_vTPrest(), "2001.10"},
        {"4.00 Comp[2]/xNome", compsB->Get_Item(2)->Get_xNome(), "TDE"},
        {"4.00 Comp[2]/vComp", compsB->Get_Item(2)->Get_vComp(), "112.00"},
        {"4.00 ICMS00/CST", icmsB->Get_ICMS00()->Get_CST(), ""},
        {"4.00 ICMS20/CST", icmsB->Get_ICMS20()->Get_CST(), ""},
        {"4.00 ICMS45/CST", icmsB->Get_ICMS45()->Get_CST(), ""},
        {"4.00 ICMS60/CST", icmsB->Get_ICMS60()->Get_CST(), ""},
        {"4.00 ICMS90/CST", icmsB->Get_ICMS90()->Get_CST(), "90"},
        {"4.00 ICMS90/pRedBC", icmsB->Get_ICMS90()->Get_pRedBC(), "33.33"},
        {"4.00 ICMS90/vBC", icmsB->Get_ICMS90()->Get_vBC(), "1334.13"},
        {"4.00 ICMS90/pICMS", icmsB->Get_ICMS90()->Get_pICMS(), "12.00"},
        {"4.00 ICMS90/vICMS", icmsB->Get_ICMS90()->Get_vICMS(), "160.10"},
        {"4.00 ICMS90/vCred", icmsB->Get_ICMS90()->Get_vCred(), "48.03"},
    });

    // The documents carried and the freight titles, found by name below the typed infDoc and cobr.
    const QStringList noteFields = {"dEmi", "serie", "nDoc", "mod", "vNF"};
    // walkSiblings gives one string per element found, its fields joined by a bar in the order of
    // the names passed. With noteFields the first note becomes 2019-08-11|1|4410|01|127000.00, so
    // reordering the names changes the expected text.
    EXPECT_EQ(walkSiblings(a->Get_infCTeNorm()->Get_infDoc(), "infNF", noteFields),
              QStringList({"2019-08-11|1|4410|01|127000.00", "2019-08-12|1|4411|01|127000.50"}));
    // The 3.00 document lists its notes as infNF, so asking for infNFe gives an empty list and no
    // failure.
    EXPECT_EQ(walkSiblings(a->Get_infCTeNorm()->Get_infDoc(), "infNFe", {"chave"}), QStringList());
    EXPECT_EQ(walkSiblings(b->Get_infCTeNorm()->Get_infDoc(), "infNFe", {"chave"}),
              QStringList({"35240398765432000110550010000456781004567812", "35240398765432000110550010000456791004567918"}));
    EXPECT_EQ(walkSiblings(a->Get_infCTeNorm()->Get_cobr(), "fat", {"vOrig"}), QStringList({"8420.00"}));
    EXPECT_EQ(walkSiblings(b->Get_infCTeNorm()->Get_cobr(), "fat", {"vOrig"}), QStringList({"2001.10"}));

    // Elements the later layouts added stay plain nodes and do not disturb the typed reads.
    IXMLNode toma3 = a->Get_ide()->ChildNodes().FindNode("toma3");
    // Asserted because the checks below go through the handle, which is empty when FindNode finds
    // nothing.
    ASSERT_TRUE(toma3);
    // This layout's own element is named toma03, so a toma3 must not be taken for it; its child is
    // still readable by name on the plain node.
    EXPECT_FALSE(Supports<TXMLToma03>(toma3));
    EXPECT_EQ(toma3->GetChildValue("toma"), "3");
    IXMLNode respTec = b->ChildNodes().FindNode("infRespTec");
    ASSERT_TRUE(respTec);
    EXPECT_FALSE(Supports<TXMLAutXML>(respTec));
    EXPECT_EQ(b->Get_emit()->Get_enderEmit()->Get_CEP(), "13040000"); // before the emitter's CRT
    EXPECT_EQ(b->Get_imp()->Get_infAdFisco(), "REDUCAO DE BASE CONFORME CONVENIO"); // before ICMSUFFim
    EXPECT_EQ(GetcteProc(doc400)->Get_CTe()->Get_Signature()->Get_SignatureValue()->Text(),
              "cXVhdHJvIHBvbnRvIHplcm8gc2lnbmF0dXJl"); // past infCTeSupl
    // Each GetcteProc call on the same document makes a new root object over the same tree, so
    // binding again here reads the same content as b does.
    EXPECT_EQ(GetcteProc(doc400)->Get_protCTe()->Get_infProt()->Get_cStat(), "100");
}

TEST(ProcCTeV200, ListsAreLiveViewsOverTheirOwnChildren)
{
    // The fixture is read and also changed in this test. The read-only checks come first, since
    // the counts and the XML comparison hold only until the first Add.
    IXMLDocument doc = loadFixture("cte200_normal.xml");
    IXMLCteProc root = GetcteProc(doc);
    IXMLInfCte inf = root->Get_CTe()->Get_infCte();
    IXMLInfDoc infDoc = inf->Get_infCTeNorm()->Get_infDoc();
    IXMLInfNF note = infDoc->Get_infNF()->Get_Item(0);
    IXMLTUnidadeTransp unit = note->Get_infUnidTransp()->Get_Item(0);
    // A Transform is itself a list: its items are the texts of its XPath children, so
    // xpaths->Get_Item(1) gives a string and not a node.
    IXMLTransformType xpaths =
        root->Get_protCTe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Get_Item(0);
    // Taken from a second fixture to supply a docAnt holding three emiDocAnt; changes to it leave
    // doc alone.
    IXMLDocument substitute = loadFixture("cte200_substituto.xml");
    IXMLDocAnt previous = GetcteProc(substitute)->Get_CTe()->Get_infCte()->Get_infCTeNorm()->Get_docAnt();

    struct Range {
        const char *what;
        int count;
        // Returns nothing, so lists with items of different types fit one table; only whether the
        // call throws matters here.
        std::function<void(int)> item;
    };
    // Each lambda asks the parent for its list again on every call. The infUnidCarga row shows
    // that only direct children count: the note has one of its own and another inside its
    // infUnidTransp, yet the list must hold 1 and not 2.
    const std::vector<Range> lists = {
        {"infNF", 2, [&](int i) { infDoc->Get_infNF()->Get_Item(i); }},
        {"infNFe", 0, [&](int i) { infDoc->Get_infNFe()->Get_Item(i); }},
        {"infNF[0]/infUnidCarga, its own only", 1, [&](int i) { note->Get_infUnidCarga()->Get_Item(i); }},
        {"infUnidTransp/lacUnidTransp", 2, [&](int i) { unit->Get_lacUnidTransp()->Get_Item(i); }},
        {"infUnidTransp/infUnidCarga", 1, [&](int i) { unit->Get_infUnidCarga()->Get_Item(i); }},
        {"Comp", 2, [&](int i) { inf->Get_vPrest()->Get_Comp()->Get_Item(i); }},
        {"dup", 2, [&](int i) { inf->Get_infCTeNorm()->Get_cobr()->Get_dup()->Get_Item(i); }},
        {"docAnt/emiDocAnt", 3, [&](int i) { previous->Get_Item(i); }},
        {"Transform/XPath", 2, [&](int i) { xpaths->Get_Item(i); }},
    };
    const QString before = doc->XML();
    for (const Range &list : lists) {
        for (int i = 0; i < list.count; ++i)
            EXPECT_NO_THROW(list.item(i)) << list.what << " " << i;
        // These are the nearest indexes outside the valid range 0 to count - 1. For the empty
        // infNFe list they are -1 and 0, so even the first position has to be refused.
        for (int index : {-1, list.count})
            EXPECT_EQ(failure([&] { list.item(index); }), QStringLiteral("List index out of bounds (%1)").arg(index))
                << list.what;
    }
    EXPECT_EQ(doc->XML(), before); // walking lists adds nothing

    // The typed nodes are the nodes the imports find by name.
    IXMLNode first = infDoc->ChildNodes().FindNode("infNF");
    // Typed access and a search by name must reach the very same node, or code mixing the two
    // would see different objects for one element.
    EXPECT_EQ(first, infDoc->Get_infNF()->Get_Item(0));
    EXPECT_EQ(nextElement(first), infDoc->Get_infNF()->Get_Item(1));
    IXMLCobr cobr = inf->Get_infCTeNorm()->Get_cobr();
    EXPECT_EQ(cobr->ChildNodes().FindNode("fat"), cobr->Get_fat());
    // Asking twice gives the same list, so a caller may hold it or fetch it anew.
    EXPECT_EQ(infDoc->Get_infNF(), infDoc->Get_infNF());
    EXPECT_EQ(previous->Get_Item(2)->Get_xNome(), "RODOBOI MT LTDA");
    EXPECT_EQ(xpaths->Get_Item(1), "self::text()");

    // Changes through the list are changes of the document, and the list follows them.
    IXMLVPrest prest = inf->Get_vPrest();
    IXMLCompList comps = prest->Get_Comp();
    // Starts from two Comp items. Add puts the new one at the end of prest, making its index 2.
    IXMLComp added = comps->Add();
    added->Set_xNome("SEGURO");
    EXPECT_EQ(lastElement(prest), added);
    // Index 0 places the element before every other child of prest, which moves the added SEGURO
    // item from index 2 to 3.
    IXMLComp inserted = comps->Insert(0);
    EXPECT_EQ(prest->ChildNodes().First(), inserted);
    ASSERT_EQ(comps->Count(), 4);
    EXPECT_EQ(comps->Get_Item(0), inserted);
    EXPECT_EQ(comps->Get_Item(3)->Get_xNome(), "SEGURO");
    // Removing the inserted item shifts the rest down by one, so Remove finds the added item at 2
    // and returns that index. The two original items are left, PEDAGIO being the second.
    comps->Delete(0);
    EXPECT_EQ(comps->Remove(added), 2);
    EXPECT_EQ(comps->Count(), 2);
    EXPECT_EQ(comps->Get_Item(1)->Get_xNome(), "PEDAGIO");
    // Clears the Comp elements only; their sibling vTPrest under the same parent has to survive.
    comps->Clear();
    EXPECT_EQ(comps->Count(), 0);
    EXPECT_EQ(prest->Get_vTPrest(), "3850.75");

    // This list takes the text and makes the element itself. The new XPath must land in the
    // signature namespace, not in that of the CT-e around it.
    IXMLNode xpath = xpaths->Add("self::comment()");
    EXPECT_EQ(xpath->NodeName(), "XPath");
    EXPECT_EQ(xpath->NamespaceURI(), XMLSignatureNamespace());
    EXPECT_EQ(xpaths->Count(), 3);
    EXPECT_EQ(xpaths->Get_Item(2), "self::comment()");
    EXPECT_EQ(previous->Add()->NodeName(), "emiDocAnt");
    EXPECT_EQ(previous->Count(), 4);
}

TEST(ProcCTeV200, AbsentMembersReadEmptyAndStayInTheDocument)
{
    // Loaded with the default options, under which a getter for an absent member creates it. The
    // test without auto-create uses the same fixture and expects failures instead.
    IXMLDocument doc = loadFixture("cte200_substituto.xml");
    IXMLCteProc root = GetcteProc(doc);
    IXMLInfCte inf = root->Get_CTe()->Get_infCte();
    IXMLIde ide = inf->Get_ide();
    IXMLTImp icms = inf->Get_imp()->Get_ICMS();
    IXMLTomaICMS toma = inf->Get_infCTeNorm()->Get_infCteSub()->Get_tomaICMS();

    // The new element is looked for under parent by the name in created; read is a function
    // because it has to run twice.
    struct Absent {
        const char *what;
        IXMLNode parent;
        std::function<QString()> read;
        const char *created;
    };
    // The parents are fetched while the table is built, before the first read runs. Two rows share
    // icms: ICMS00 is added first and ICMSSN after it, so each is the last child at the moment it
    // is checked.
    const std::vector<Absent> cases = {
        {"ICMS00 of an ICMS20 document", icms, [&] { return icms->Get_ICMS00()->Get_CST(); }, "ICMS00"},
        {"ICMSSN of an ICMS20 document", icms, [&] { return icms->Get_ICMSSN()->Get_indSN(); }, "ICMSSN"},
        {"toma03 of a toma4 document", ide, [&] { return ide->Get_toma03()->Get_toma(); }, "toma03"},
        {"dest/CPF", inf->Get_dest(), [&] { return inf->Get_dest()->Get_CPF(); }, "CPF"},
        {"refNFe beside refNF", toma, [&] { return toma->Get_refNFe(); }, "refNFe"},
        {"infCteComp of a normal CT-e", inf, [&] { return inf->Get_infCteComp()->Get_chave(); }, "infCteComp"},
    };
    for (const Absent &c : cases) {
        // This read is what creates the element, so it has to come before the search for the last
        // child.
        EXPECT_EQ(c.read(), "") << c.what;
        IXMLNode last = lastElement(c.parent);
        ASSERT_TRUE(last) << c.what;
        // A created element goes to the end of its parent, whatever place the layout would give
        // it.
        EXPECT_EQ(last->NodeName(), c.created) << c.what;
        EXPECT_EQ(last->NamespaceURI(), TargetNamespace()) << c.what;
        EXPECT_EQ(c.read(), "") << c.what;
        EXPECT_EQ(countNamed(c.parent, c.created), 1) << c.what << ": read again, not made twice";
    }
    // What the document holds still reads as before.
    EXPECT_EQ(icms->Get_ICMS20()->Get_CST(), "20");
    EXPECT_EQ(ide->Get_toma4()->Get_toma(), "4");
    EXPECT_EQ(toma->Get_refNF()->Get_nro(), "118");

    // The created elements are part of the document's text from then on.
    IXMLDocument again = TXMLDocument::Create();
    // doc->XML() writes out the current tree, so the copy holds the elements the reads have made.
    again->LoadFromXML(doc->XML());
    IXMLInfCte reread = GetcteProc(again)->Get_CTe()->Get_infCte();
    // Looked up with FindNode because Get_toma03 would create the element and so prove nothing.
    EXPECT_NE(reread->Get_ide()->ChildNodes().FindNode("toma03"), nullptr);
    EXPECT_NE(reread->Get_imp()->Get_ICMS()->ChildNodes().FindNode("ICMS00"), nullptr);

    // An attribute the element lacks is created empty.
    IXMLInfProt prot = root->Get_protCTe()->Get_infProt();
    // The order matters: the attribute is absent, the read gives an empty text, and only then does
    // the attribute exist.
    EXPECT_FALSE(prot->HasAttribute("Id"));
    EXPECT_EQ(prot->Get_Id(), "");
    EXPECT_TRUE(prot->HasAttribute("Id"));

    // Without an ide, its number reads empty and leaves an empty ide with an empty nCT.
    IXMLDocument bare = TXMLDocument::Create();
    bare->LoadFromXML(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\"><CTe><infCte versao=\"2.00\"/></CTe></cteProc>");
    IXMLInfCte empty = GetcteProc(bare)->Get_CTe()->Get_infCte();
    // One chain creates two levels, first ide and then nCT inside it.
    EXPECT_EQ(empty->Get_ide()->Get_nCT(), "");
    IXMLNode created = empty->ChildNodes().FindNode("ide");
    ASSERT_TRUE(created);
    EXPECT_NE(created->ChildNodes().FindNode("nCT"), nullptr);
}

TEST(ProcCTeV200, WithoutAutoCreateAbsentMembersFailAndNothingIsAdded)
{
    // The empty option set turns auto-creation off, so a getter for an absent member throws and
    // names it.
    IXMLDocument doc = loadFixture("cte200_substituto.xml", {});
    IXMLCteProc root = GetcteProc(doc);
    IXMLInfCte inf = root->Get_CTe()->Get_infCte();
    const QString before = doc->XML();
    // Members that are present read the same with or without auto-creation.
    EXPECT_EQ(inf->Get_imp()->Get_ICMS()->Get_ICMS20()->Get_CST(), "20");
    EXPECT_EQ(failure([&] { inf->Get_imp()->Get_ICMS()->Get_ICMS00(); }), "Node \"ICMS00\" not found");
    EXPECT_EQ(failure([&] { inf->Get_ide()->Get_toma03(); }), "Node \"toma03\" not found");
    EXPECT_EQ(failure([&] { inf->Get_dest()->Get_CPF(); }), "Node \"CPF\" not found");
    EXPECT_EQ(failure([&] { root->Get_CTe()->Get_Signature(); }), "Node \"Signature\" not found");
    // A missing attribute is reported in the same words as a missing element.
    EXPECT_EQ(failure([&] { root->Get_protCTe()->Get_infProt()->Get_Id(); }), "Node \"Id\" not found");
    EXPECT_EQ(doc->XML(), before);
}

// A CT-e's signature lies in the XML-Signature namespace: the read gives it, and adds nothing.
TEST(ProcCTeV200, SignaturesReadInTheXmlSignatureNamespace)
{
    IXMLDocument doc = loadFixture("cte200_normal.xml");
    IXMLCteProc root = GetcteProc(doc);
    IXMLSignatureType cte = root->Get_CTe()->Get_Signature();
    IXMLSignatureType prot = root->Get_protCTe()->Get_Signature();
    // The signature of the CT-e and that of the protocol must be of one and the same class.
    EXPECT_EQ(typeid(*cte), typeid(*prot));
    EXPECT_EQ(cte->NamespaceURI(), XMLSignatureNamespace());
    EXPECT_EQ(cte->Get_SignatureValue()->Text(), "bm90IGEgcmVhbCBzaWduYXR1cmUsIGN0ZSBmaXh0dXJl");
    EXPECT_EQ(prot->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), "MIIDsefazCERTIFICATEcte==");
    // A search in the CT-e's namespace would miss the existing Signature and add an empty second
    // one, giving a count of 2.
    EXPECT_EQ(countNamed(root->Get_CTe(), "Signature"), 1);
    EXPECT_EQ(countNamed(cte->Get_SignedInfo(), "Reference"), 1);

    // An unsigned document gets an empty signature element of that namespace on the read.
    IXMLDocument unsigned_ = loadFixture("cte200_complemento.xml");
    IXMLTCTe cteNode = GetcteProc(unsigned_)->Get_CTe();
    // The chain creates Signature, SignatureValue and its Id attribute in one go, since this
    // fixture has no signature.
    EXPECT_EQ(cteNode->Get_Signature()->Get_SignatureValue()->Get_Id(), "");
    EXPECT_EQ(lastElement(cteNode)->NamespaceURI(), XMLSignatureNamespace());
    EXPECT_EQ(countNamed(cteNode, "Signature"), 1);
}

TEST(ProcCTeV200, OnlyACteProcInTheCteNamespaceBindsInEitherLayout)
{
    // In turn: a bare CTe without its wrapper, the right name without a namespace, the right name
    // in the NF-e namespace, and a root that is foreign in both.
    const char *others[] = {
        "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"2.00\"/></CTe>",
        "<cteProc versao=\"2.00\"><CTe/></cteProc>",
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"/>",
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"/>",
    };
    for (const Entry &entry : entries()) {
        for (const char *xml : others) {
            IXMLDocument doc = TXMLDocument::Create();
            doc->SetXML(QString::fromLatin1(xml));
            EXPECT_EQ(failure([&] { entry.bind(doc); }), "Interface not supported") << entry.layout << " " << xml;
            // These texts are well-formed, so the document stays open and only the binding is
            // refused; with malformed text it ends up closed.
            EXPECT_TRUE(doc->Active()) << entry.layout << " " << xml;
        }

        IXMLDocument broken = TXMLDocument::Create();
        broken->SetXML("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe></cteProc>");
        EXPECT_TRUE(failure([&] { entry.bind(broken); }).startsWith("Documento XML inválido na linha 1")) << entry.layout;
        EXPECT_FALSE(broken->Active()) << entry.layout;

        IXMLDocument empty = TXMLDocument::Create();
        // Binding an empty document creates the root. Its versao stays empty and is not filled in
        // with the layout's number.
        IXMLNode created = entry.bind(empty);
        EXPECT_EQ(created->NodeName(), "cteProc") << entry.layout;
        EXPECT_EQ(created->NamespaceURI(), TargetNamespace()) << entry.layout;
        EXPECT_EQ(created->GetAttribute("versao"), "") << entry.layout;

        IXMLDocument doc = fixtureText("cte200_anulacao.xml");
        IXMLNode first = entry.bind(doc);
        IXMLNode second = entry.bind(doc);
        // Two binds give two root objects, and the later one still reads the document's content.
        EXPECT_NE(first, second) << entry.layout;
        EXPECT_EQ(second->GetAttribute("versao"), "2.00") << entry.layout;
    }
    // A new root in this layout reads empty all the way down.
    IXMLDocument empty = TXMLDocument::Create();
    EXPECT_EQ(GetcteProc(empty)->Get_CTe()->Get_infCte()->Get_ide()->Get_nCT(), "");
}

TEST(ProcCTeV200, DocumentTypeDeclarationsAreRefusedInEitherLayout)
{
    for (const char *name : {"cte_doctype_entity.xml", "cte_external_entity.xml"}) {
        for (const Entry &entry : entries()) {
            IXMLDocument doc = fixtureText(QString::fromLatin1(name));
            // The second attempt shows that a refused text is refused again and has not left a
            // half-open document that would then bind.
            for (int attempt = 0; attempt < 2; ++attempt) {
                const QString message = failure([&] { entry.bind(doc); });
                EXPECT_TRUE(message.startsWith("Documento XML recusado: declaração de tipo de documento (<!DOCTYPE>)"))
                    << name << " " << entry.layout << ": " << message.toStdString();
                EXPECT_FALSE(doc->Active()) << name << " " << entry.layout;
            }
        }
        IXMLDocument file = TXMLDocument::Create();
        // LoadFromFile parses at once and throws by itself, whereas text given through SetXML is
        // refused at the bind.
        EXPECT_TRUE(failure([&] { file->LoadFromFile(testFixturePath(QStringLiteral("bindings/fixtures/") + name)); })
                        .startsWith("Documento XML recusado"))
            << name;
        EXPECT_FALSE(file->Active()) << name;
    }

    // An entity reference without a declaration does not parse either.
    IXMLDocument doc = TXMLDocument::Create();
    doc->SetXML("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\">&segredo;</cteProc>");
    // The message starts differently from the one for a DOCTYPE: this is a parse error, not a
    // refusal of the declaration.
    EXPECT_TRUE(failure([&] { GetcteProc(doc); }).startsWith("Documento XML inválido"));
    EXPECT_FALSE(doc->Active());
}
