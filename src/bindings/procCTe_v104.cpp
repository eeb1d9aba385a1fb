/*
 * Sets up the typed tree of a cteProc document: GetcteProc binds the root, and each node class
 * then names the C++ class that wraps each of its complex child elements. The tree runs from
 * TXMLCteProc through CTe and infCte to the content, and through protCTe to the authorisation. An
 * AfterConstruction deals with its own direct children and leaves deeper levels to the child
 * classes. XML names are case-sensitive, so the literals must match the document letter for
 * letter.
 */
#include "bindings/procCTe_v104.h"

// Construction steps: the classes of each node's complex children and list items, then its
// lists. Children are registered in the node's own namespace, but for the XML-Signature
// element, which lies in the signature's namespace.

namespace procCTe_v104 {

IXMLCteProc GetcteProc(const IXMLDocument &doc)
{
    // The tag asked for is the envelope's, so this is meant for a CT-e already joined with its
    // protocol. A bare CTe document has another root. The result goes through As, which gives
    // callers the typed interface instead of a plain node.
    return As<TXMLCteProc>(doc->GetDocBinding<TXMLCteProc>(QStringLiteral("cteProc"), TargetNamespace()));
}

void TXMLCteProc::AfterConstruction()
{
    RegisterChildNode<TXMLTCTe>(QStringLiteral("CTe"));
    RegisterChildNode<TXMLTProtCTe>(QStringLiteral("protCTe"));
    // The base class step comes last here and in the other overrides, once the node's own classes
    // and lists are in place. Put new registrations above it.
    TXMLNode::AfterConstruction();
}

void TXMLTCTe::AfterConstruction()
{
    RegisterChildNode<TXMLInfCte>(QStringLiteral("infCte"));
    // Without the second argument the name would be taken in the CT-e namespace, and a Signature
    // element of the XML-Signature namespace would not get this class.
    RegisterChildNode<TXMLSignatureType>(QStringLiteral("Signature"), XMLSignatureNamespace());
    TXMLNode::AfterConstruction();
}

void TXMLInfCte::AfterConstruction()
{
    RegisterChildNode<TXMLIde>(QStringLiteral("ide"));
    RegisterChildNode<TXMLCompl>(QStringLiteral("compl"));
    RegisterChildNode<TXMLEmit>(QStringLiteral("emit"));
    RegisterChildNode<TXMLRem>(QStringLiteral("rem"));
    RegisterChildNode<TXMLExped>(QStringLiteral("exped"));
    RegisterChildNode<TXMLReceb>(QStringLiteral("receb"));
    RegisterChildNode<TXMLDest>(QStringLiteral("dest"));
    RegisterChildNode<TXMLVPrest>(QStringLiteral("vPrest"));
    RegisterChildNode<TXMLImp>(QStringLiteral("imp"));
    // The three kinds of body are registered side by side, because the kind of CT-e is known only
    // from the document itself. Mind the spelling: infCTeNorm has a capital T, the other two do
    // not.
    RegisterChildNode<TXMLInfCTeNorm>(QStringLiteral("infCTeNorm"));
    RegisterChildNode<TXMLInfCteComp>(QStringLiteral("infCteComp"));
    RegisterChildNode<TXMLInfCteAnu>(QStringLiteral("infCteAnu"));
    TXMLNode::AfterConstruction();
}

// ---- Identification and complementary data --------------------------------------------------

void TXMLIde::AfterConstruction()
{
    RegisterChildNode<TXMLToma03>(QStringLiteral("toma03"));
    RegisterChildNode<TXMLToma4>(QStringLiteral("toma4"));
    TXMLNode::AfterConstruction();
}

void TXMLToma4::AfterConstruction()
{
    // The same address class serves enderToma, enderReme, enderExped, enderReceb and enderDest, so
    // a change to TXMLTEndereco reaches five places.
    RegisterChildNode<TXMLTEndereco>(QStringLiteral("enderToma"));
    TXMLNode::AfterConstruction();
}

void TXMLCompl::AfterConstruction()
{
    RegisterChildNode<TXMLFluxo>(QStringLiteral("fluxo"));
    RegisterChildNode<TXMLEntrega>(QStringLiteral("Entrega"));
    // ObsCont and ObsFisco get a class but no collection, unlike pass in TXMLFluxo, so they are
    // reached as single children.
    RegisterChildNode<TXMLObsCont>(QStringLiteral("ObsCont"));
    RegisterChildNode<TXMLObsFisco>(QStringLiteral("ObsFisco"));
    TXMLNode::AfterConstruction();
}

void TXMLFluxo::AfterConstruction()
{
    RegisterChildNode<TXMLPass>(QStringLiteral("pass"));
    // The name must equal the one registered above: the registration gives the item class, the
    // collection gathers the elements. Three pass elements become three TXMLPass items in FPass.
    CreateCollection(FPass, QStringLiteral("pass"));
    TXMLNode::AfterConstruction();
}

void TXMLEntrega::AfterConstruction()
{
    // Three date forms, then three time forms, chosen independently: a fixed day at no fixed hour
    // uses comData with semHora.
    RegisterChildNode<TXMLSemData>(QStringLiteral("semData"));
    RegisterChildNode<TXMLComData>(QStringLiteral("comData"));
    RegisterChildNode<TXMLNoPeriodo>(QStringLiteral("noPeriodo"));
    RegisterChildNode<TXMLSemHora>(QStringLiteral("semHora"));
    RegisterChildNode<TXMLComHora>(QStringLiteral("comHora"));
    RegisterChildNode<TXMLNoInter>(QStringLiteral("noInter"));
    TXMLNode::AfterConstruction();
}

// ---- Parties --------------------------------------------------------------------------------

void TXMLEmit::AfterConstruction()
{
    RegisterChildNode<TXMLTEndeEmi>(QStringLiteral("enderEmit"));
    TXMLNode::AfterConstruction();
}

void TXMLRem::AfterConstruction()
{
    RegisterChildNode<TXMLTEndereco>(QStringLiteral("enderReme"));
    // In this layout the notes carried hang under the sender. The 2.00 binding has them in infDoc
    // under infCTeNorm, so code that walks the notes needs a path for each.
    RegisterChildNode<TXMLInfNF>(QStringLiteral("infNF"));
    RegisterChildNode<TXMLInfNFe>(QStringLiteral("infNFe"));
    RegisterChildNode<TXMLInfOutros>(QStringLiteral("infOutros"));
    // With one list per kind, the order between kinds is lost: infNFe, infNF, infNFe gives two
    // items in FInfNFe and one in FInfNF.
    CreateCollection(FInfNF, QStringLiteral("infNF"));
    CreateCollection(FInfNFe, QStringLiteral("infNFe"));
    CreateCollection(FInfOutros, QStringLiteral("infOutros"));
    TXMLNode::AfterConstruction();
}

void TXMLInfNF::AfterConstruction()
{
    // The pick-up place belongs to the single paper note, while the delivery place locEnt belongs
    // to dest. Both use the same class.
    RegisterChildNode<TXMLTEndReEnt>(QStringLiteral("locRet"));
    TXMLNode::AfterConstruction();
}

void TXMLExped::AfterConstruction()
{
    RegisterChildNode<TXMLTEndereco>(QStringLiteral("enderExped"));
    TXMLNode::AfterConstruction();
}

void TXMLReceb::AfterConstruction()
{
    RegisterChildNode<TXMLTEndereco>(QStringLiteral("enderReceb"));
    TXMLNode::AfterConstruction();
}

void TXMLDest::AfterConstruction()
{
    RegisterChildNode<TXMLTEndereco>(QStringLiteral("enderDest"));
    RegisterChildNode<TXMLTEndReEnt>(QStringLiteral("locEnt"));
    TXMLNode::AfterConstruction();
}

// ---- Service values and taxes ---------------------------------------------------------------

void TXMLVPrest::AfterConstruction()
{
    RegisterChildNode<TXMLComp>(QStringLiteral("Comp"));
    CreateCollection(FComp, QStringLiteral("Comp"));
    TXMLNode::AfterConstruction();
}

void TXMLImp::AfterConstruction()
{
    // TXMLTImp also serves ICMSComp in TXMLImpComp, so a tax group added to it becomes readable in
    // both places.
    RegisterChildNode<TXMLTImp>(QStringLiteral("ICMS"));
    TXMLNode::AfterConstruction();
}

void TXMLTImp::AfterConstruction()
{
    RegisterChildNode<TXMLICMS00>(QStringLiteral("ICMS00"));
    RegisterChildNode<TXMLICMS20>(QStringLiteral("ICMS20"));
    RegisterChildNode<TXMLICMS45>(QStringLiteral("ICMS45"));
    RegisterChildNode<TXMLICMS60>(QStringLiteral("ICMS60"));
    RegisterChildNode<TXMLICMS90>(QStringLiteral("ICMS90"));
    RegisterChildNode<TXMLICMSOutraUF>(QStringLiteral("ICMSOutraUF"));
    RegisterChildNode<TXMLICMSSN>(QStringLiteral("ICMSSN"));
    TXMLNode::AfterConstruction();
}

// ---- Normal CT-e ----------------------------------------------------------------------------

void TXMLInfCTeNorm::AfterConstruction()
{
    RegisterChildNode<TXMLInfCarga>(QStringLiteral("infCarga"));
    RegisterChildNode<TXMLContQt>(QStringLiteral("contQt"));
    RegisterChildNode<TXMLDocAnt>(QStringLiteral("docAnt"));
    RegisterChildNode<TXMLSeg>(QStringLiteral("seg"));
    RegisterChildNode<TXMLInfModal>(QStringLiteral("infModal"));
    RegisterChildNode<TXMLPeri>(QStringLiteral("peri"));
    RegisterChildNode<TXMLVeicNovos>(QStringLiteral("veicNovos"));
    RegisterChildNode<TXMLCobr>(QStringLiteral("cobr"));
    RegisterChildNode<TXMLInfCteSub>(QStringLiteral("infCteSub"));
    // Four of the nine children repeat and get a list. The docAnt element is a single child, yet a
    // collection in itself.
    CreateCollection(FContQt, QStringLiteral("contQt"));
    CreateCollection(FSeg, QStringLiteral("seg"));
    CreateCollection(FPeri, QStringLiteral("peri"));
    CreateCollection(FVeicNovos, QStringLiteral("veicNovos"));
    TXMLNode::AfterConstruction();
}

void TXMLInfCarga::AfterConstruction()
{
    RegisterChildNode<TXMLInfQ>(QStringLiteral("infQ"));
    CreateCollection(FInfQ, QStringLiteral("infQ"));
    TXMLNode::AfterConstruction();
}

void TXMLContQt::AfterConstruction()
{
    RegisterChildNode<TXMLLacContQt>(QStringLiteral("lacContQt"));
    // Each contQt has its own list, so the seals of one container do not mix with those of
    // another.
    CreateCollection(FLacContQt, QStringLiteral("lacContQt"));
    TXMLNode::AfterConstruction();
}

void TXMLDocAnt::AfterConstruction()
{
    RegisterChildNode<TXMLEmiDocAnt>(QStringLiteral("emiDocAnt"));
    // Passing this makes the emiDocAnt children the items of docAnt itself, so there is no list
    // field. The items are looked for in the namespace of docAnt.
    InitCollection(this, QStringLiteral("emiDocAnt"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLEmiDocAnt::AfterConstruction()
{
    RegisterChildNode<TXMLIdDocAnt>(QStringLiteral("idDocAnt"));
    // Reaching one previous document takes three nested loops: emiDocAnt, then idDocAnt, then
    // idDocAntPap or idDocAntEle.
    CreateCollection(FIdDocAnt, QStringLiteral("idDocAnt"));
    TXMLNode::AfterConstruction();
}

void TXMLIdDocAnt::AfterConstruction()
{
    RegisterChildNode<TXMLIdDocAntPap>(QStringLiteral("idDocAntPap"));
    RegisterChildNode<TXMLIdDocAntEle>(QStringLiteral("idDocAntEle"));
    CreateCollection(FIdDocAntPap, QStringLiteral("idDocAntPap"));
    CreateCollection(FIdDocAntEle, QStringLiteral("idDocAntEle"));
    TXMLNode::AfterConstruction();
}

void TXMLCobr::AfterConstruction()
{
    RegisterChildNode<TXMLFat>(QStringLiteral("fat"));
    RegisterChildNode<TXMLDup>(QStringLiteral("dup"));
    CreateCollection(FDup, QStringLiteral("dup"));
    TXMLNode::AfterConstruction();
}

void TXMLInfCteSub::AfterConstruction()
{
    RegisterChildNode<TXMLTomaICMS>(QStringLiteral("tomaICMS"));
    RegisterChildNode<TXMLTomaNaoICMS>(QStringLiteral("tomaNaoICMS"));
    TXMLNode::AfterConstruction();
}

void TXMLTomaICMS::AfterConstruction()
{
    RegisterChildNode<TXMLRefNF>(QStringLiteral("refNF"));
    TXMLNode::AfterConstruction();
}

// ---- Complement ----------------------------------------------------------------------------

void TXMLInfCteComp::AfterConstruction()
{
    // The complement carries its own values and taxes here. In the 2.00 binding infCteComp offers
    // no more than a key.
    RegisterChildNode<TXMLVPresComp>(QStringLiteral("vPresComp"));
    RegisterChildNode<TXMLImpComp>(QStringLiteral("impComp"));
    TXMLNode::AfterConstruction();
}

void TXMLVPresComp::AfterConstruction()
{
    RegisterChildNode<TXMLCompComp>(QStringLiteral("compComp"));
    CreateCollection(FCompComp, QStringLiteral("compComp"));
    TXMLNode::AfterConstruction();
}

void TXMLImpComp::AfterConstruction()
{
    RegisterChildNode<TXMLTImp>(QStringLiteral("ICMSComp"));
    TXMLNode::AfterConstruction();
}

// ---- Signature and authorisation protocol ---------------------------------------------------

void TXMLTProtCTe::AfterConstruction()
{
    RegisterChildNode<TXMLInfProt>(QStringLiteral("infProt"));
    // This signature belongs to the protocol and is another node than the one under CTe, though
    // both share the class.
    RegisterChildNode<TXMLSignatureType>(QStringLiteral("Signature"), XMLSignatureNamespace());
    TXMLNode::AfterConstruction();
}

void TXMLSignatureType::AfterConstruction()
{
    // No namespace argument is needed from here down: the node already lies in the signature's
    // namespace, and children default to that of their parent.
    RegisterChildNode<TXMLSignedInfoType>(QStringLiteral("SignedInfo"));
    RegisterChildNode<TXMLSignatureValueType>(QStringLiteral("SignatureValue"));
    RegisterChildNode<TXMLKeyInfoType>(QStringLiteral("KeyInfo"));
    TXMLNode::AfterConstruction();
}

void TXMLSignedInfoType::AfterConstruction()
{
    RegisterChildNode<TXMLCanonicalizationMethod>(QStringLiteral("CanonicalizationMethod"));
    RegisterChildNode<TXMLSignatureMethod>(QStringLiteral("SignatureMethod"));
    RegisterChildNode<TXMLReferenceType>(QStringLiteral("Reference"));
    TXMLNode::AfterConstruction();
}

void TXMLReferenceType::AfterConstruction()
{
    RegisterChildNode<TXMLTransformsType>(QStringLiteral("Transforms"));
    RegisterChildNode<TXMLDigestMethod>(QStringLiteral("DigestMethod"));
    TXMLNode::AfterConstruction();
}

void TXMLTransformsType::AfterConstruction()
{
    RegisterChildNode<TXMLTransformType>(QStringLiteral("Transform"));
    // NamespaceURI() gives the signature's namespace here. With the CT-e namespace in its place
    // the collection would find no Transform.
    InitCollection(this, QStringLiteral("Transform"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLTransformType::AfterConstruction()
{
    // XPath has no class registered, unlike Transform one level up, because its items have no
    // typed children.
    InitCollection(this, QStringLiteral("XPath"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLKeyInfoType::AfterConstruction()
{
    RegisterChildNode<TXMLX509DataType>(QStringLiteral("X509Data"));
    TXMLNode::AfterConstruction();
}

} // namespace procCTe_v104
