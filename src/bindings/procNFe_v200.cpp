#include "bindings/procNFe_v200.h"

// Construction steps: the classes of each node's complex children, then its lists. Children
// are registered in the node's own namespace, but for the XML-Signature elements.

namespace procNFe_v200 {

void TXMLDest::AfterConstruction()
{
    RegisterChildNode<TXMLTEndereco>(QStringLiteral("enderDest"));
    TXMLNode::AfterConstruction();
}

void TXMLDet::AfterConstruction()
{
    RegisterChildNode<TXMLProd>(QStringLiteral("prod"));
    RegisterChildNode<TXMLImposto>(QStringLiteral("imposto"));
    TXMLNode::AfterConstruction();
}

void TXMLDI::AfterConstruction()
{
    RegisterChildNode<TXMLAdi>(QStringLiteral("adi"));
    TXMLNode::AfterConstruction();
}

void TXMLInfAdic::AfterConstruction()
{
    RegisterChildNode<TXMLObsCont>(QStringLiteral("obsCont"));
    RegisterChildNode<TXMLObsFisco>(QStringLiteral("obsFisco"));
    RegisterChildNode<TXMLProcRef>(QStringLiteral("procRef"));
    CreateCollection(FProcRef, QStringLiteral("procRef"));
    TXMLNode::AfterConstruction();
}

#include "bindings/procNFe_family_v200_v310_impl.h"

} // namespace procNFe_v200
