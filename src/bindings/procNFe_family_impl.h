// Construction steps of the node types in procNFe_family.h, included inside each layout's
// namespace in its source file, once all its types are complete.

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

void TXMLCana::AfterConstruction()
{
    RegisterChildNode<TXMLForDia>(QStringLiteral("forDia"));
    RegisterChildNode<TXMLDeduc>(QStringLiteral("deduc"));
    CreateCollection(FForDia, QStringLiteral("forDia"));
    TXMLNode::AfterConstruction();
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

void TXMLKeyInfoType::AfterConstruction()
{
    RegisterChildNode<TXMLX509DataType>(QStringLiteral("X509Data"));
    TXMLNode::AfterConstruction();
}

void TXMLInfNFeBase::AfterConstruction()
{
    RegisterChildNode<TXMLIde>(QStringLiteral("ide"));
    RegisterChildNode<TXMLEmit>(QStringLiteral("emit"));
    RegisterChildNode<TXMLAvulsa>(QStringLiteral("avulsa"));
    RegisterChildNode<TXMLDest>(QStringLiteral("dest"));
    RegisterChildNode<TXMLTLocal>(QStringLiteral("retirada"));
    RegisterChildNode<TXMLTLocal>(QStringLiteral("entrega"));
    RegisterChildNode<TXMLDet>(QStringLiteral("det"));
    RegisterChildNode<TXMLTotal>(QStringLiteral("total"));
    RegisterChildNode<TXMLTransp>(QStringLiteral("transp"));
    RegisterChildNode<TXMLCobr>(QStringLiteral("cobr"));
    RegisterChildNode<TXMLInfAdic>(QStringLiteral("infAdic"));
    RegisterChildNode<TXMLExporta>(QStringLiteral("exporta"));
    RegisterChildNode<TXMLCompra>(QStringLiteral("compra"));
    RegisterChildNode<TXMLCana>(QStringLiteral("cana"));
    CreateCollection(FDet, QStringLiteral("det"));
    TXMLNode::AfterConstruction();
}
