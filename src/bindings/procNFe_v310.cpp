#include "bindings/procNFe_v310.h"

// Construction steps: the classes of each node's complex children, then its lists. Children
// are registered in the node's own namespace, but for the XML-Signature elements.

namespace procNFe_v310 {

IXMLTNfeProc GetnfeProc(const IXMLDocument &doc)
{
    return As<TXMLTNfeProc>(doc->GetDocBinding<TXMLTNfeProc>(QStringLiteral("nfeProc"), TargetNamespace()));
}

void TXMLTNfeProc::AfterConstruction()
{
    RegisterChildNode<TXMLTNFe>(QStringLiteral("NFe"));
    RegisterChildNode<TXMLTProtNFe>(QStringLiteral("protNFe"));
    TXMLNode::AfterConstruction();
}

void TXMLTNFe::AfterConstruction()
{
    RegisterChildNode<TXMLInfNFe>(QStringLiteral("infNFe"));
    RegisterChildNode<TXMLSignatureType>(QStringLiteral("Signature"), XMLSignatureNamespace());
    TXMLNode::AfterConstruction();
}

void TXMLInfNFe::AfterConstruction()
{
    RegisterChildNode<TXMLIde>(QStringLiteral("ide"));
    RegisterChildNode<TXMLEmit>(QStringLiteral("emit"));
    RegisterChildNode<TXMLAvulsa>(QStringLiteral("avulsa"));
    RegisterChildNode<TXMLDest>(QStringLiteral("dest"));
    RegisterChildNode<TXMLTLocal>(QStringLiteral("retirada"));
    RegisterChildNode<TXMLTLocal>(QStringLiteral("entrega"));
    RegisterChildNode<TXMLAutXML>(QStringLiteral("autXML"));
    RegisterChildNode<TXMLDet>(QStringLiteral("det"));
    RegisterChildNode<TXMLTotal>(QStringLiteral("total"));
    RegisterChildNode<TXMLTransp>(QStringLiteral("transp"));
    RegisterChildNode<TXMLCobr>(QStringLiteral("cobr"));
    RegisterChildNode<TXMLPag>(QStringLiteral("pag"));
    RegisterChildNode<TXMLInfAdic>(QStringLiteral("infAdic"));
    RegisterChildNode<TXMLExporta>(QStringLiteral("exporta"));
    RegisterChildNode<TXMLCompra>(QStringLiteral("compra"));
    RegisterChildNode<TXMLCana>(QStringLiteral("cana"));
    CreateCollection(FDet, QStringLiteral("det"));
    TXMLNode::AfterConstruction();
}

// ---- Identification, parties and products ---------------------------------------------------

void TXMLIde::AfterConstruction()
{
    RegisterChildNode<TXMLNFref>(QStringLiteral("NFref"));
    CreateCollection(FNFref, QStringLiteral("NFref"));
    TXMLNode::AfterConstruction();
}

void TXMLNFref::AfterConstruction()
{
    RegisterChildNode<TXMLRefNF>(QStringLiteral("refNF"));
    RegisterChildNode<TXMLRefNFP>(QStringLiteral("refNFP"));
    RegisterChildNode<TXMLRefECF>(QStringLiteral("refECF"));
    TXMLNode::AfterConstruction();
}

void TXMLEmit::AfterConstruction()
{
    RegisterChildNode<TXMLTEnderEmi>(QStringLiteral("enderEmit"));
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
    RegisterChildNode<TXMLVeicProd>(QStringLiteral("veicProd"));
    RegisterChildNode<TXMLMed>(QStringLiteral("med"));
    RegisterChildNode<TXMLArma>(QStringLiteral("arma"));
    RegisterChildNode<TXMLComb>(QStringLiteral("comb"));
    CreateCollection(FNVE, QStringLiteral("NVE"));
    CreateCollection(FDetExport, QStringLiteral("detExport"));
    CreateCollection(FMed, QStringLiteral("med"));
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
    TXMLNode::AfterConstruction();
}

// ---- Item taxes -----------------------------------------------------------------------------

void TXMLImposto::AfterConstruction()
{
    RegisterChildNode<TXMLICMS>(QStringLiteral("ICMS"));
    RegisterChildNode<TXMLTIpi>(QStringLiteral("IPI"));
    RegisterChildNode<TXMLII>(QStringLiteral("II"));
    RegisterChildNode<TXMLISSQN>(QStringLiteral("ISSQN"));
    RegisterChildNode<TXMLPIS>(QStringLiteral("PIS"));
    RegisterChildNode<TXMLPISST>(QStringLiteral("PISST"));
    RegisterChildNode<TXMLCOFINS>(QStringLiteral("COFINS"));
    RegisterChildNode<TXMLCOFINSST>(QStringLiteral("COFINSST"));
    TXMLNode::AfterConstruction();
}

void TXMLICMS::AfterConstruction()
{
    RegisterChildNode<TXMLICMS00>(QStringLiteral("ICMS00"));
    RegisterChildNode<TXMLICMS10>(QStringLiteral("ICMS10"));
    RegisterChildNode<TXMLICMS20>(QStringLiteral("ICMS20"));
    RegisterChildNode<TXMLICMS30>(QStringLiteral("ICMS30"));
    RegisterChildNode<TXMLICMS40>(QStringLiteral("ICMS40"));
    RegisterChildNode<TXMLICMS51>(QStringLiteral("ICMS51"));
    RegisterChildNode<TXMLICMS60>(QStringLiteral("ICMS60"));
    RegisterChildNode<TXMLICMS70>(QStringLiteral("ICMS70"));
    RegisterChildNode<TXMLICMS90>(QStringLiteral("ICMS90"));
    RegisterChildNode<TXMLICMSPart>(QStringLiteral("ICMSPart"));
    RegisterChildNode<TXMLICMSST>(QStringLiteral("ICMSST"));
    RegisterChildNode<TXMLICMSSN101>(QStringLiteral("ICMSSN101"));
    RegisterChildNode<TXMLICMSSN102>(QStringLiteral("ICMSSN102"));
    RegisterChildNode<TXMLICMSSN201>(QStringLiteral("ICMSSN201"));
    RegisterChildNode<TXMLICMSSN202>(QStringLiteral("ICMSSN202"));
    RegisterChildNode<TXMLICMSSN500>(QStringLiteral("ICMSSN500"));
    RegisterChildNode<TXMLICMSSN900>(QStringLiteral("ICMSSN900"));
    TXMLNode::AfterConstruction();
}

void TXMLTIpi::AfterConstruction()
{
    RegisterChildNode<TXMLIPITrib>(QStringLiteral("IPITrib"));
    RegisterChildNode<TXMLIPINT>(QStringLiteral("IPINT"));
    TXMLNode::AfterConstruction();
}

void TXMLPIS::AfterConstruction()
{
    RegisterChildNode<TXMLPISAliq>(QStringLiteral("PISAliq"));
    RegisterChildNode<TXMLPISQtde>(QStringLiteral("PISQtde"));
    RegisterChildNode<TXMLPISNT>(QStringLiteral("PISNT"));
    RegisterChildNode<TXMLPISOutr>(QStringLiteral("PISOutr"));
    TXMLNode::AfterConstruction();
}

void TXMLCOFINS::AfterConstruction()
{
    RegisterChildNode<TXMLCOFINSAliq>(QStringLiteral("COFINSAliq"));
    RegisterChildNode<TXMLCOFINSQtde>(QStringLiteral("COFINSQtde"));
    RegisterChildNode<TXMLCOFINSNT>(QStringLiteral("COFINSNT"));
    RegisterChildNode<TXMLCOFINSOutr>(QStringLiteral("COFINSOutr"));
    TXMLNode::AfterConstruction();
}

void TXMLImpostoDevol::AfterConstruction()
{
    RegisterChildNode<TXMLIPI>(QStringLiteral("IPI"));
    TXMLNode::AfterConstruction();
}

// ---- Totals, transport, billing, payment and closing groups ---------------------------------

void TXMLTotal::AfterConstruction()
{
    RegisterChildNode<TXMLICMSTot>(QStringLiteral("ICMSTot"));
    RegisterChildNode<TXMLISSQNtot>(QStringLiteral("ISSQNtot"));
    RegisterChildNode<TXMLRetTrib>(QStringLiteral("retTrib"));
    TXMLNode::AfterConstruction();
}

void TXMLTransp::AfterConstruction()
{
    RegisterChildNode<TXMLTransporta>(QStringLiteral("transporta"));
    RegisterChildNode<TXMLRetTransp>(QStringLiteral("retTransp"));
    RegisterChildNode<TXMLTVeiculo>(QStringLiteral("veicTransp"));
    RegisterChildNode<TXMLTVeiculo>(QStringLiteral("reboque"));
    RegisterChildNode<TXMLVol>(QStringLiteral("vol"));
    CreateCollection(FReboque, QStringLiteral("reboque"));
    CreateCollection(FVol, QStringLiteral("vol"));
    TXMLNode::AfterConstruction();
}

void TXMLVol::AfterConstruction()
{
    RegisterChildNode<TXMLLacres>(QStringLiteral("lacres"));
    CreateCollection(FLacres, QStringLiteral("lacres"));
    TXMLNode::AfterConstruction();
}

void TXMLCobr::AfterConstruction()
{
    RegisterChildNode<TXMLFat>(QStringLiteral("fat"));
    RegisterChildNode<TXMLDup>(QStringLiteral("dup"));
    TXMLNode::AfterConstruction();
}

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

void TXMLCana::AfterConstruction()
{
    RegisterChildNode<TXMLForDia>(QStringLiteral("forDia"));
    RegisterChildNode<TXMLDeduc>(QStringLiteral("deduc"));
    CreateCollection(FForDia, QStringLiteral("forDia"));
    TXMLNode::AfterConstruction();
}

// ---- Signature and authorisation protocol ---------------------------------------------------

QString TXMLNVEList::Get_Item(int index)
{
    const QString code = TXMLTextCollection::Get_Item(index);
    if (code.isEmpty())
        throw EXMLDocError(QStringLiteral("Could not convert variant of type (Null) into type (OleStr)"));
    return code;
}

void TXMLTProtNFe::AfterConstruction()
{
    RegisterChildNode<TXMLInfProt>(QStringLiteral("infProt"));
    RegisterChildNode<TXMLSignatureType>(QStringLiteral("Signature"), XMLSignatureNamespace());
    TXMLNode::AfterConstruction();
}

void TXMLSignatureType::AfterConstruction()
{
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
    InitCollection(this, QStringLiteral("Transform"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLTransformType::AfterConstruction()
{
    InitCollection(this, QStringLiteral("XPath"), NamespaceURI());
    TXMLNode::AfterConstruction();
}

void TXMLKeyInfoType::AfterConstruction()
{
    RegisterChildNode<TXMLX509DataType>(QStringLiteral("X509Data"));
    TXMLNode::AfterConstruction();
}

} // namespace procNFe_v310
