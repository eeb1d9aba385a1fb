// Construction steps of the node types in procNFe_family_v200_v310.h, included inside the
// layout's namespace in its source file, in place of procNFe_family_impl.h.

#include "bindings/procNFe_family_impl.h"

// The class names resolve in the namespace that includes this text, so TXMLInfNFe is that layout's
// own class. Signature has its namespace passed in, because it differs from the note's.
void TXMLTNFe::AfterConstruction()
{
    RegisterChildNode<TXMLInfNFe>(QStringLiteral("infNFe"));
    RegisterChildNode<TXMLSignatureType>(QStringLiteral("Signature"), XMLSignatureNamespace());
    TXMLNode::AfterConstruction();
}

void TXMLTIpi::AfterConstruction()
{
    RegisterChildNode<TXMLIPITrib>(QStringLiteral("IPITrib"));
    RegisterChildNode<TXMLIPINT>(QStringLiteral("IPINT"));
    TXMLNode::AfterConstruction();
}

void TXMLTransformsType::AfterConstruction()
{
    RegisterChildNode<TXMLTransformType>(QStringLiteral("Transform"));
    // The node is its own list: the registration gives the class of the items, and this call the
    // tag and namespace they are found by.
    InitCollection(this, QStringLiteral("Transform"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLTransformType::AfterConstruction()
{
    // No class is registered for XPath, because its items are read as plain text.
    InitCollection(this, QStringLiteral("XPath"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLImpostoBase::AfterConstruction()
{
    RegisterChildNode<TXMLICMS>(QStringLiteral("ICMS"));
    // The IPI of imposto is a TXMLTIpi; the tag of the same name inside 3.10's impostoDevol is
    // bound to another class there.
    RegisterChildNode<TXMLTIpi>(QStringLiteral("IPI"));
    RegisterChildNode<TXMLII>(QStringLiteral("II"));
    RegisterChildNode<TXMLISSQN>(QStringLiteral("ISSQN"));
    RegisterChildNode<TXMLPIS>(QStringLiteral("PIS"));
    RegisterChildNode<TXMLPISST>(QStringLiteral("PISST"));
    RegisterChildNode<TXMLCOFINS>(QStringLiteral("COFINS"));
    RegisterChildNode<TXMLCOFINSST>(QStringLiteral("COFINSST"));
    TXMLNode::AfterConstruction();
}

void TXMLCombBase::AfterConstruction()
{
    RegisterChildNode<TXMLCIDE>(QStringLiteral("CIDE"));
    TXMLNode::AfterConstruction();
}

// A derived override must end by calling this step, as 3.10's TXMLProd does; otherwise DI,
// veicProd, med, arma and comb have no class and the two lists are not created.
void TXMLProdBase::AfterConstruction()
{
    RegisterChildNode<TXMLDI>(QStringLiteral("DI"));
    RegisterChildNode<TXMLVeicProd>(QStringLiteral("veicProd"));
    RegisterChildNode<TXMLMed>(QStringLiteral("med"));
    RegisterChildNode<TXMLArma>(QStringLiteral("arma"));
    RegisterChildNode<TXMLComb>(QStringLiteral("comb"));
    CreateCollection(FMed, QStringLiteral("med"));
    CreateCollection(FArma, QStringLiteral("arma"));
    TXMLNode::AfterConstruction();
}

void TXMLIdeBase::AfterConstruction()
{
    RegisterChildNode<TXMLNFref>(QStringLiteral("NFref"));
    CreateCollection(FNFref, QStringLiteral("NFref"));
    TXMLNode::AfterConstruction();
}
