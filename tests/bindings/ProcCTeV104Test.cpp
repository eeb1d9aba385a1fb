/*
 * Checks the 1.04 binding of CT-e documents against fixtures, partly side by side with the 2.00
 * binding. The first test binds one document through both GetcteProc functions, walks the two
 * trees in step and hands matching nodes to expectApart, which tests type support, failing casts
 * and node identity. The other two stay within 1.04: one mixes typed getters with lookups by name
 * and follows a write through to the serialised XML, the other compares two places that share a
 * tax type. Within a test the order matters, because later checks read what earlier bindings and
 * writes left in the document.
 */
#include "bindings/procCTe_v104.h"
#include "bindings/procCTe_v200.h"

#include "ProcCTeTestSupport.h"

using namespace ctetest;
namespace v104 = procCTe_v104;
namespace v200 = procCTe_v200;

namespace {

// The same element as a node of each layout: each answers to its own layout's type only.
template <class T104, class T200>
void expectApart(const char *what, const IXMLNode &node104, const IXMLNode &node200)
{
    // ASSERT_TRUE returns from this helper only, so a missing node ends its own comparison and the
    // calling test goes on to the next pair.
    ASSERT_TRUE(node104 && node200) << what;
    EXPECT_TRUE(Supports<T104>(node104)) << what;
    EXPECT_FALSE(Supports<T200>(node104)) << what;
    EXPECT_TRUE(Supports<T200>(node200)) << what;
    EXPECT_FALSE(Supports<T104>(node200)) << what;
    // failure() returns "<no failure>" when nothing is thrown, so a cast that wrongly succeeds
    // fails here too, as does one with another message.
    EXPECT_EQ(failure([&] { As<T200>(node104); }), "Interface not supported") << what;
    EXPECT_EQ(failure([&] { As<T104>(node200); }), "Interface not supported") << what;
    EXPECT_NE(node104, node200) << what;
}

} // namespace

TEST(ProcCTeV104, NodesOfOneLayoutNeverAnswerToTheOther)
{
    // One document bound through both layouts in turn; the 1.04 tree stays held.
    IXMLDocument doc = loadFixture("cte104_normal.xml");
    v104::IXMLCteProc a = v104::GetcteProc(doc);
    // The second binding must come while a is still held: only then do two typed trees exist over
    // the document at once, which the comparisons below rely on.
    v200::IXMLCteProc b = v200::GetcteProc(doc);
    v104::IXMLInfCte infA = a->Get_CTe()->Get_infCte();
    v200::IXMLInfCte infB = b->Get_CTe()->Get_infCte();

    expectApart<v104::TXMLCteProc, v200::TXMLCteProc>("cteProc", a, b);
    expectApart<v104::TXMLTCTe, v200::TXMLTCTe>("CTe", a->Get_CTe(), b->Get_CTe());
    expectApart<v104::TXMLInfCte, v200::TXMLInfCte>("infCte", infA, infB);
    expectApart<v104::TXMLIde, v200::TXMLIde>("ide", infA->Get_ide(), infB->Get_ide());
    expectApart<v104::TXMLToma03, v200::TXMLToma03>("toma03", infA->Get_ide()->Get_toma03(), infB->Get_ide()->Get_toma03());
    expectApart<v104::TXMLTEndereco, v200::TXMLTEndereco>("enderReme", infA->Get_rem()->Get_enderReme(),
                                                          infB->Get_rem()->Get_enderReme());
    expectApart<v104::TXMLRem, v200::TXMLRem>("rem", infA->Get_rem(), infB->Get_rem());
    // Items count from 0, so this is the second Comp and the fixture needs at least two.
    expectApart<v104::TXMLComp, v200::TXMLComp>("Comp", infA->Get_vPrest()->Get_Comp()->Get_Item(1),
                                                infB->Get_vPrest()->Get_Comp()->Get_Item(1));
    expectApart<v104::TXMLTImp, v200::TXMLTImp>("ICMS", infA->Get_imp()->Get_ICMS(), infB->Get_imp()->Get_ICMS());
    expectApart<v104::TXMLICMS00, v200::TXMLICMS00>("ICMS00", infA->Get_imp()->Get_ICMS()->Get_ICMS00(),
                                                    infB->Get_imp()->Get_ICMS()->Get_ICMS00());
    expectApart<v104::TXMLInfCTeNorm, v200::TXMLInfCTeNorm>("infCTeNorm", infA->Get_infCTeNorm(), infB->Get_infCTeNorm());
    expectApart<v104::TXMLCobr, v200::TXMLCobr>("cobr", infA->Get_infCTeNorm()->Get_cobr(),
                                                infB->Get_infCTeNorm()->Get_cobr());
    expectApart<v104::TXMLDocAnt, v200::TXMLDocAnt>("docAnt", infA->Get_infCTeNorm()->Get_docAnt(),
                                                    infB->Get_infCTeNorm()->Get_docAnt());
    expectApart<v104::TXMLSignatureType, v200::TXMLSignatureType>("Signature", a->Get_CTe()->Get_Signature(),
                                                                  b->Get_CTe()->Get_Signature());
    expectApart<v104::TXMLInfProt, v200::TXMLInfProt>("infProt", a->Get_protCTe()->Get_infProt(),
                                                      b->Get_protCTe()->Get_infProt());

    // Found by name, a child is a node of the tree it was found in.
    IXMLNode viaA = infA->ChildNodes().FindNode("emit");
    // FindNode is untyped in its signature, yet the node it returns must still carry the typed
    // class of the tree that was searched, so a later As to that layout's type works.
    IXMLNode viaB = infB->ChildNodes().FindNode("emit");
    expectApart<v104::TXMLEmit, v200::TXMLEmit>("emit by name", viaA, viaB);

    // Both trees are views of the one document.
    EXPECT_EQ(infA->Get_ide()->Get_nCT(), "4321");
    EXPECT_EQ(infB->Get_ide()->Get_nCT(), "4321");
    // Both trees are already bound when this value is written, so a text copied at binding time
    // would show up as a stale read in the 2.00 tree.
    infA->Get_ide()->Set_xDetRetira("DOCA 5");
    EXPECT_EQ(infB->Get_ide()->Get_xDetRetira(), "DOCA 5");

    // The sender's documents hang under rem in 1.04: a 2.00 reading finds none under infDoc.
    EXPECT_EQ(infA->Get_rem()->Get_infNF()->Count(), 2);
    EXPECT_EQ(infB->Get_infCTeNorm()->Get_infDoc()->Get_infNF()->Count(), 0);
}

// The oldest import reads the header through the typed interfaces, the sender's documents by
// name, and writes one value: the taker of toma3 into toma03.
TEST(ProcCTeV104, WhatTheOldImportReadsAndWrites)
{
    // Unlike loadFixture, this sets no options and leaves the document inactive until GetcteProc
    // binds it.
    IXMLDocument doc = fixtureText("cte104_normal.xml");
    v104::IXMLInfCte inf = v104::GetcteProc(doc)->Get_CTe()->Get_infCte();
    v104::IXMLRem rem = inf->Get_rem();

    const QStringList noteFields = {"dEmi", "serie", "nDoc", "mod", "vNF"};
    // Values follow the order of noteFields, not that of the file: the first row is dEmi
    // 2013-05-19, serie 2, nDoc 77001, mod 01, vNF 91225.15. Siblings with other names are
    // skipped.
    EXPECT_EQ(walkSiblings(rem, "infNF", noteFields),
              QStringList({"2013-05-19|2|77001|01|91225.15", "2013-05-20|1|77002|04|91225.15"}));
    EXPECT_EQ(walkSiblings(rem, "infNFe", {"chave"}), QStringList({"35130598765432000110550010000123451000123453"}));
    IXMLNode firstNote = rem->ChildNodes().FindNode("infNF");
    EXPECT_EQ(firstNote, rem->Get_infNF()->Get_Item(0));
    // Stepping through siblings passes over white space nodes, which a plain NextSibling would
    // return, and must arrive at the very node the typed list holds.
    EXPECT_EQ(nextElement(firstNote), rem->Get_infNF()->Get_Item(1));
    EXPECT_EQ(rem->Get_infNFe()->Get_Item(0), rem->ChildNodes().FindNode("infNFe"));
    EXPECT_EQ(walkSiblings(inf->Get_infCTeNorm()->Get_cobr(), "fat", {"vOrig"}), QStringList({"3850.75"}));

    // The taker's write on a document that holds toma4 and no toma03.
    IXMLDocument substitute = loadFixture("cte104_substituto.xml");
    v104::IXMLIde ide = v104::GetcteProc(substitute)->Get_CTe()->Get_infCte()->Get_ide();
    // This has to precede Get_toma03, since loadFixture turns on doNodeAutoCreate and the getter
    // may add the element itself. FindNode must report its absence without creating it.
    ASSERT_EQ(ide->ChildNodes().FindNode("toma03"), nullptr);
    ide->Get_toma03()->Set_toma("4");
    // The new element is expected at the end of ide, behind the existing toma4, whose content must
    // survive the write.
    IXMLNode toma03 = lastElement(ide);
    ASSERT_TRUE(toma03);
    EXPECT_EQ(toma03->NodeName(), "toma03");
    // An element created without the layout's namespace would have the right name but be a
    // different element to a namespace-aware reader.
    EXPECT_EQ(toma03->NamespaceURI(), v104::TargetNamespace());
    EXPECT_EQ(toma03->GetChildValue("toma"), "4");
    EXPECT_EQ(ide->Get_toma4()->Get_CNPJ(), "12312312000112");

    IXMLDocument again = TXMLDocument::Create();
    // Parsing the serialised text into a fresh document proves that the value reached the XML and
    // was not merely kept in the typed node.
    again->LoadFromXML(substitute->XML());
    EXPECT_EQ(v104::GetcteProc(again)->Get_CTe()->Get_infCte()->Get_ide()->Get_toma03()->Get_toma(), "4");
}

// The complement's ICMSComp is the tax type of imp's ICMS, with its seven groups.
TEST(ProcCTeV104, ComplementTaxesReadThroughTheSameTaxType)
{
    IXMLDocument doc = loadFixture("cte104_complemento.xml");
    v104::IXMLInfCte inf = v104::GetcteProc(doc)->Get_CTe()->Get_infCte();
    v104::IXMLTImp icms = inf->Get_imp()->Get_ICMS();
    v104::IXMLTImp complement = inf->Get_infCteComp()->Get_impComp()->Get_ICMSComp();
    // Both variables have the same declared type, so typeid is applied to the objects behind them
    // to compare their run-time classes.
    EXPECT_EQ(typeid(*icms), typeid(*complement));
    EXPECT_NE(icms, complement);
    // Each side is read for a group it has and for the one only the other has: ICMS gives "90" for
    // ICMS90 and an empty text for ICMS00, ICMSComp the reverse. A mix-up between the two nodes
    // would therefore show in both directions.
    expectReads({
        {"ICMS/ICMS90/CST", icms->Get_ICMS90()->Get_CST(), "90"},
        {"ICMS/ICMS00/CST", icms->Get_ICMS00()->Get_CST(), ""},
        {"ICMSComp/ICMS00/CST", complement->Get_ICMS00()->Get_CST(), "00"},
        {"ICMSComp/ICMS00/vICMS", complement->Get_ICMS00()->Get_vICMS(), "21.60"},
        {"ICMSComp/ICMS90/CST", complement->Get_ICMS90()->Get_CST(), ""},
    });
}
