/*
 * Tells the 3.10 nodes which class to build for a child tag and which tags to gather into lists. A
 * node registers its direct children, so the tree is typed level by level, for example infNFe to
 * pag to card. An override ends with the step of its base class, and where that base is shared
 * with 2.00 the call also brings in the shared children. The shared steps are included last,
 * inside the namespace, so that they bind to this layout's classes.
 */
#include "bindings/procNFe_v310.h"

// Construction steps: the classes of each node's complex children, then its lists. Children
// are registered in the node's own namespace, but for the XML-Signature elements.

namespace procNFe_v310 {

void TXMLInfNFe::AfterConstruction()
{
    RegisterChildNode<TXMLAutXML>(QStringLiteral("autXML"));
    RegisterChildNode<TXMLPag>(QStringLiteral("pag"));
    // Goes through TXMLInfNFeBase; a direct call to TXMLNode would skip the base's own step.
    TXMLInfNFeBase::AfterConstruction();
}

// ---- Identification, parties and products ---------------------------------------------------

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
    RegisterChildNode<TXMLDetExport>(QStringLiteral("detExport"));
    // NVE gets a list but no registered class, since its items are text; detExport needs both.
    CreateCollection(FNVE, QStringLiteral("NVE"));
    CreateCollection(FDetExport, QStringLiteral("detExport"));
    TXMLProdBase::AfterConstruction();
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

// ---- Item taxes -----------------------------------------------------------------------------

void TXMLImpostoDevol::AfterConstruction()
{
    RegisterChildNode<TXMLIPI>(QStringLiteral("IPI"));
    TXMLNode::AfterConstruction();
}

// ---- Totals, transport, billing, payment and closing groups ---------------------------------

void TXMLPag::AfterConstruction()
{
    RegisterChildNode<TXMLCard>(QStringLiteral("card"));
    TXMLNode::AfterConstruction();
}

void TXMLInfAdic::AfterConstruction()
{
    RegisterChildNode<TXMLObsCont>(QStringLiteral("obsCont"));
    RegisterChildNode<TXMLObsFisco>(QStringLiteral("obsFisco"));
    RegisterChildNode<TXMLProcRef>(QStringLiteral("procRef"));
    TXMLNode::AfterConstruction();
}

// ---- Product codes --------------------------------------------------------------------------

QString TXMLNVEList::Get_Item(int index)
{
    const QString code = TXMLTextCollection::Get_Item(index);
    // isEmpty() holds for a null QString as well as a zero-length one, so both raise the error and
    // a caller never gets an empty code.
    if (code.isEmpty())
        throw EXMLDocError(QStringLiteral("Could not convert variant of type (Null) into type (OleStr)"));
    return code;
}

#include "bindings/procNFe_family_v200_v310_impl.h"

} // namespace procNFe_v310
