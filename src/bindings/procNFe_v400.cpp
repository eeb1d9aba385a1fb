/*
 * Gives the 4.00 nodes the classes of their complex children and creates their lists. It uses the
 * general family steps at the end, not those shared by 2.00 and 3.10, and so defines for itself
 * the steps of TXMLTNFe, TXMLTIpi and the two transform types. Products, taxes, fuel and
 * identification also have no shared base here, so their children are registered in full.
 * Registration goes one level at a time, and each override ends with its base class's step.
 */
#include "bindings/procNFe_v400.h"

// Construction steps: the classes of each node's complex children, then its lists. Children
// are registered in the node's own namespace, but for the XML-Signature elements.

namespace procNFe_v400 {

void TXMLTNFe::AfterConstruction()
{
    // These tags must match the accessor names in the header, since accessor and registration meet
    // by tag name.
    RegisterChildNode<TXMLInfNFe>(QStringLiteral("infNFe"));
    RegisterChildNode<TXMLInfNFeSupl>(QStringLiteral("infNFeSupl"));
    // The namespace is passed because the signature's differs from the note's; the accessor in the
    // header names the same one.
    RegisterChildNode<TXMLSignatureType>(QStringLiteral("Signature"), XMLSignatureNamespace());
    TXMLNode::AfterConstruction();
}

void TXMLInfNFe::AfterConstruction()
{
    RegisterChildNode<TXMLAutXML>(QStringLiteral("autXML"));
    RegisterChildNode<TXMLPag>(QStringLiteral("pag"));
    // The base step comes in through this call; going straight to TXMLNode would leave it out.
    TXMLInfNFeBase::AfterConstruction();
}

// ---- Identification, parties and products ---------------------------------------------------

void TXMLIde::AfterConstruction()
{
    // A list of complex items takes two calls with the same tag: this one for the class of the
    // items, the next for the list itself.
    RegisterChildNode<TXMLNFref>(QStringLiteral("NFref"));
    CreateCollection(FNFref, QStringLiteral("NFref"));
    TXMLNode::AfterConstruction();
}

void TXMLDest::AfterConstruction()
{
    RegisterChildNode<TXMLTEndereco>(QStringLiteral("enderDest"));
    TXMLNode::AfterConstruction();
}

void TXMLDet::AfterConstruction()
{
    RegisterChildNode<TXMLProd>(QStringLiteral("prod"));
    RegisterChildNode<TXMLImposto>(QStringLiteral("imposto"));
    RegisterChildNode<TXMLImpostoDevol>(QStringLiteral("impostoDevol"));
    TXMLNode::AfterConstruction();
}

void TXMLProd::AfterConstruction()
{
    RegisterChildNode<TXMLDI>(QStringLiteral("DI"));
    RegisterChildNode<TXMLDetExport>(QStringLiteral("detExport"));
    RegisterChildNode<TXMLRastro>(QStringLiteral("rastro"));
    RegisterChildNode<TXMLVeicProd>(QStringLiteral("veicProd"));
    // med is registered without a list, as it is a single node in this layout; 2.00 and 3.10 keep
    // a list of it.
    RegisterChildNode<TXMLMed>(QStringLiteral("med"));
    RegisterChildNode<TXMLArma>(QStringLiteral("arma"));
    RegisterChildNode<TXMLComb>(QStringLiteral("comb"));
    // The NVE items are text, so this list has no registered class behind it.
    CreateCollection(FNVE, QStringLiteral("NVE"));
    CreateCollection(FDetExport, QStringLiteral("detExport"));
    CreateCollection(FRastro, QStringLiteral("rastro"));
    CreateCollection(FArma, QStringLiteral("arma"));
    TXMLNode::AfterConstruction();
}

void TXMLDI::AfterConstruction()
{
    RegisterChildNode<TXMLAdi>(QStringLiteral("adi"));
    TXMLNode::AfterConstruction();
}

void TXMLDetExport::AfterConstruction()
{
    RegisterChildNode<TXMLExportInd>(QStringLiteral("exportInd"));
    TXMLNode::AfterConstruction();
}

void TXMLComb::AfterConstruction()
{
    RegisterChildNode<TXMLCIDE>(QStringLiteral("CIDE"));
    RegisterChildNode<TXMLEncerrante>(QStringLiteral("encerrante"));
    TXMLNode::AfterConstruction();
}

// ---- Item taxes -----------------------------------------------------------------------------

void TXMLImposto::AfterConstruction()
{
    RegisterChildNode<TXMLICMS>(QStringLiteral("ICMS"));
    // Must be TXMLTIpi, which has IPITrib and IPINT; TXMLIPI is the class for the IPI inside
    // impostoDevol.
    RegisterChildNode<TXMLTIpi>(QStringLiteral("IPI"));
    RegisterChildNode<TXMLII>(QStringLiteral("II"));
    RegisterChildNode<TXMLISSQN>(QStringLiteral("ISSQN"));
    RegisterChildNode<TXMLPIS>(QStringLiteral("PIS"));
    RegisterChildNode<TXMLPISST>(QStringLiteral("PISST"));
    RegisterChildNode<TXMLCOFINS>(QStringLiteral("COFINS"));
    RegisterChildNode<TXMLCOFINSST>(QStringLiteral("COFINSST"));
    // This group has no counterpart in the step that 2.00 and 3.10 share.
    RegisterChildNode<TXMLICMSUFDest>(QStringLiteral("ICMSUFDest"));
    TXMLNode::AfterConstruction();
}

void TXMLTIpi::AfterConstruction()
{
    RegisterChildNode<TXMLIPITrib>(QStringLiteral("IPITrib"));
    RegisterChildNode<TXMLIPINT>(QStringLiteral("IPINT"));
    TXMLNode::AfterConstruction();
}

void TXMLImpostoDevol::AfterConstruction()
{
    RegisterChildNode<TXMLIPI>(QStringLiteral("IPI"));
    TXMLNode::AfterConstruction();
}

// ---- Totals, transport, billing, payment and closing groups ---------------------------------

void TXMLPag::AfterConstruction()
{
    // card is not registered here, because it is a child of detPag, whose own step does it.
    RegisterChildNode<TXMLDetPag>(QStringLiteral("detPag"));
    TXMLNode::AfterConstruction();
}

void TXMLDetPag::AfterConstruction()
{
    RegisterChildNode<TXMLCard>(QStringLiteral("card"));
    TXMLNode::AfterConstruction();
}

void TXMLInfAdic::AfterConstruction()
{
    RegisterChildNode<TXMLObsCont>(QStringLiteral("obsCont"));
    RegisterChildNode<TXMLObsFisco>(QStringLiteral("obsFisco"));
    // Registered without a list, so the accessor gives one procRef node.
    RegisterChildNode<TXMLProcRef>(QStringLiteral("procRef"));
    TXMLNode::AfterConstruction();
}

// ---- Signature and authorisation protocol ---------------------------------------------------

void TXMLTransformsType::AfterConstruction()
{
    RegisterChildNode<TXMLTransformType>(QStringLiteral("Transform"));
    // The node serves as its own list, so the collection is set up on this object instead of a
    // field. NamespaceURI() makes it look for Transform in the namespace of the node itself.
    InitCollection(this, QStringLiteral("Transform"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLTransformType::AfterConstruction()
{
    // XPath items are text, so no class is registered before the collection is set up.
    InitCollection(this, QStringLiteral("XPath"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

#include "bindings/procNFe_family_impl.h"

} // namespace procNFe_v400
