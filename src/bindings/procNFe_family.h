// Node types that the NF-e layouts 4.00, 3.10 and 2.00 share row for row. Included inside each
// layout's namespace: every layout gets types of its own from the one text, and a node bound by
// one layout never answers to another's. Rows whose class is the layout's own are cast when read
// (XML_NODE_LATE). No include guard: one translation unit may hold several layouts.

inline QString TargetNamespace()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

// Types each layout defines for itself, which the shared types refer to.
XML_DECLARE_NODE(InfNFe)
XML_DECLARE_NODE(Ide)
XML_DECLARE_NODE(Dest)
XML_DECLARE_NODE(Det)
XML_DECLARE_NODE(Prod)
XML_DECLARE_NODE(DI)
XML_DECLARE_NODE(Adi)
XML_DECLARE_NODE(Comb)
XML_DECLARE_NODE(Imposto)
XML_DECLARE_NODE(ICMS00)
XML_DECLARE_NODE(ICMS10)
XML_DECLARE_NODE(ICMS20)
XML_DECLARE_NODE(ICMS30)
XML_DECLARE_NODE(ICMS40)
XML_DECLARE_NODE(ICMS51)
XML_DECLARE_NODE(ICMS60)
XML_DECLARE_NODE(ICMS70)
XML_DECLARE_NODE(ICMS90)
XML_DECLARE_NODE(ICMSSN201)
XML_DECLARE_NODE(ICMSSN202)
XML_DECLARE_NODE(ICMSSN500)
XML_DECLARE_NODE(ICMSSN900)
XML_DECLARE_NODE(TIpi)
XML_DECLARE_NODE(ISSQN)
XML_DECLARE_NODE(ICMSTot)
XML_DECLARE_NODE(ISSQNtot)
XML_DECLARE_NODE(InfAdic)
XML_DECLARE_NODE(Exporta)
XML_DECLARE_NODE(Med)
XML_DECLARE_NODE(TNFe)
XML_DECLARE_NODE(TransformType)
XML_DECLARE_NODE(TransformsType)
XML_DECLARE_LIST(Det)

XML_DECLARE_NODE(CanonicalizationMethod)
XML_DECLARE_NODE(SignatureMethod)
XML_DECLARE_NODE(DigestMethod)
XML_DECLARE_NODE(ReferenceType)
XML_DECLARE_NODE(SignedInfoType)
XML_DECLARE_NODE(SignatureValueType)
XML_DECLARE_NODE(X509DataType)
XML_DECLARE_NODE(KeyInfoType)
XML_DECLARE_NODE(SignatureType)
XML_DECLARE_NODE(InfProt)
XML_DECLARE_NODE(TProtNFe)
XML_DECLARE_NODE(PISAliq)
XML_DECLARE_NODE(PISQtde)
XML_DECLARE_NODE(PISNT)
XML_DECLARE_NODE(PISOutr)
XML_DECLARE_NODE(PIS)
XML_DECLARE_NODE(PISST)
XML_DECLARE_NODE(COFINSAliq)
XML_DECLARE_NODE(COFINSQtde)
XML_DECLARE_NODE(COFINSNT)
XML_DECLARE_NODE(COFINSOutr)
XML_DECLARE_NODE(COFINS)
XML_DECLARE_NODE(COFINSST)
XML_DECLARE_NODE(ICMSPart)
XML_DECLARE_NODE(ICMSST)
XML_DECLARE_NODE(ICMSSN101)
XML_DECLARE_NODE(ICMSSN102)
XML_DECLARE_NODE(ICMS)
XML_DECLARE_NODE(IPITrib)
XML_DECLARE_NODE(IPINT)
XML_DECLARE_NODE(II)
XML_DECLARE_NODE(VeicProd)
XML_DECLARE_NODE(Arma)
XML_DECLARE_NODE(CIDE)
XML_DECLARE_NODE(RefNF)
XML_DECLARE_NODE(RefNFP)
XML_DECLARE_NODE(RefECF)
XML_DECLARE_NODE(NFref)
XML_DECLARE_NODE(TEnderEmi)
XML_DECLARE_NODE(Emit)
XML_DECLARE_NODE(Avulsa)
XML_DECLARE_NODE(TEndereco)
XML_DECLARE_NODE(TLocal)
XML_DECLARE_NODE(RetTrib)
XML_DECLARE_NODE(Total)
XML_DECLARE_NODE(Transporta)
XML_DECLARE_NODE(RetTransp)
XML_DECLARE_NODE(TVeiculo)
XML_DECLARE_NODE(Lacres)
XML_DECLARE_NODE(Vol)
XML_DECLARE_NODE(Transp)
XML_DECLARE_NODE(Fat)
XML_DECLARE_NODE(Dup)
XML_DECLARE_NODE(Cobr)
XML_DECLARE_NODE(ObsCont)
XML_DECLARE_NODE(ObsFisco)
XML_DECLARE_NODE(ProcRef)
XML_DECLARE_NODE(Compra)
XML_DECLARE_NODE(ForDia)
XML_DECLARE_NODE(Deduc)
XML_DECLARE_NODE(Cana)
XML_DECLARE_NODE(TNfeProc)

XML_DECLARE_LIST(NFref)
XML_DECLARE_LIST(Arma)
XML_DECLARE_LIST(TVeiculo)
XML_DECLARE_LIST(Vol)
XML_DECLARE_LIST(Lacres)
XML_DECLARE_LIST(ForDia)

class TXMLCanonicalizationMethod : public TXMLNode
{
public:
    XML_ATTRIBUTE(Algorithm)
};

class TXMLSignatureMethod : public TXMLNode
{
public:
    XML_ATTRIBUTE(Algorithm)
};

class TXMLDigestMethod : public TXMLNode
{
public:
    XML_ATTRIBUTE(Algorithm)
};

class TXMLReferenceType : public TXMLNode
{
public:
    XML_ATTRIBUTE(Id)
    XML_ATTRIBUTE(URI)
    XML_ATTRIBUTE(Type)
    XML_NODE_LATE(Transforms, TXMLTransformsType)
    XML_NODE(DigestMethod, TXMLDigestMethod)
    XML_TEXT(DigestValue)
protected:
    void AfterConstruction() override;
};

class TXMLSignedInfoType : public TXMLNode
{
public:
    XML_ATTRIBUTE(Id)
    XML_NODE(CanonicalizationMethod, TXMLCanonicalizationMethod)
    XML_NODE(SignatureMethod, TXMLSignatureMethod)
    XML_NODE(Reference, TXMLReferenceType)
protected:
    void AfterConstruction() override;
};

// The signature value is the element's own text (Text()).
class TXMLSignatureValueType : public TXMLNode
{
public:
    XML_ATTRIBUTE(Id)
};

class TXMLX509DataType : public TXMLNode
{
public:
    XML_TEXT(X509Certificate)
};

class TXMLKeyInfoType : public TXMLNode
{
public:
    XML_ATTRIBUTE(Id)
    XML_NODE(X509Data, TXMLX509DataType)
protected:
    void AfterConstruction() override;
};

class TXMLSignatureType : public TXMLNode
{
public:
    XML_ATTRIBUTE(Id)
    XML_NODE(SignedInfo, TXMLSignedInfoType)
    XML_NODE(SignatureValue, TXMLSignatureValueType)
    XML_NODE(KeyInfo, TXMLKeyInfoType)
protected:
    void AfterConstruction() override;
};

class TXMLInfProt : public TXMLNode
{
public:
    XML_ATTRIBUTE(Id)
    XML_TEXT(tpAmb)
    XML_TEXT(verAplic)
    XML_TEXT(chNFe)
    XML_TEXT(dhRecbto)
    XML_TEXT(nProt)
    XML_TEXT(digVal)
    XML_TEXT(cStat)
    XML_TEXT(xMotivo)
};

class TXMLTProtNFe : public TXMLNode
{
public:
    XML_ATTRIBUTE(versao)
    XML_NODE(infProt, TXMLInfProt)
    XML_NODE_NS(Signature, TXMLSignatureType, XMLSignatureNamespace())
protected:
    void AfterConstruction() override;
};

class TXMLPISAliq : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(vBC)
    XML_TEXT(pPIS)
    XML_TEXT(vPIS)
};

class TXMLPISQtde : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(qBCProd)
    XML_TEXT(vAliqProd)
    XML_TEXT(vPIS)
};

class TXMLPISNT : public TXMLNode
{
public:
    XML_TEXT(CST)
};

class TXMLPISOutr : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(vBC)
    XML_TEXT(pPIS)
    XML_TEXT(qBCProd)
    XML_TEXT(vAliqProd)
    XML_TEXT(vPIS)
};

class TXMLPIS : public TXMLNode
{
public:
    XML_NODE(PISAliq, TXMLPISAliq)
    XML_NODE(PISQtde, TXMLPISQtde)
    XML_NODE(PISNT, TXMLPISNT)
    XML_NODE(PISOutr, TXMLPISOutr)
protected:
    void AfterConstruction() override;
};

class TXMLPISST : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(pPIS)
    XML_TEXT(qBCProd)
    XML_TEXT(vAliqProd)
    XML_TEXT(vPIS)
};

class TXMLCOFINSAliq : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(vBC)
    XML_TEXT(pCOFINS)
    XML_TEXT(vCOFINS)
};

class TXMLCOFINSQtde : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(qBCProd)
    XML_TEXT(vAliqProd)
    XML_TEXT(vCOFINS)
};

class TXMLCOFINSNT : public TXMLNode
{
public:
    XML_TEXT(CST)
};

class TXMLCOFINSOutr : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(vBC)
    XML_TEXT(pCOFINS)
    XML_TEXT(qBCProd)
    XML_TEXT(vAliqProd)
    XML_TEXT(vCOFINS)
};

class TXMLCOFINS : public TXMLNode
{
public:
    XML_NODE(COFINSAliq, TXMLCOFINSAliq)
    XML_NODE(COFINSQtde, TXMLCOFINSQtde)
    XML_NODE(COFINSNT, TXMLCOFINSNT)
    XML_NODE(COFINSOutr, TXMLCOFINSOutr)
protected:
    void AfterConstruction() override;
};

class TXMLCOFINSST : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(pCOFINS)
    XML_TEXT(qBCProd)
    XML_TEXT(vAliqProd)
    XML_TEXT(vCOFINS)
};

class TXMLICMSPart : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(vBC)
    XML_TEXT(pRedBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
    XML_TEXT(pBCOp)
    XML_TEXT(UFST)
};

class TXMLICMSST : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vBCSTRet)
    XML_TEXT(vICMSSTRet)
    XML_TEXT(vBCSTDest)
    XML_TEXT(vICMSSTDest)
};

class TXMLICMSSN101 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CSOSN)
    XML_TEXT(pCredSN)
    XML_TEXT(vCredICMSSN)
};

class TXMLICMSSN102 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CSOSN)
};

// An ICMS group holds one variant; every variant has its accessor. Groups whose rows differ
// between layouts are each layout's own classes.
class TXMLICMS : public TXMLNode
{
public:
    XML_NODE_LATE(ICMS00, TXMLICMS00)
    XML_NODE_LATE(ICMS10, TXMLICMS10)
    XML_NODE_LATE(ICMS20, TXMLICMS20)
    XML_NODE_LATE(ICMS30, TXMLICMS30)
    XML_NODE_LATE(ICMS40, TXMLICMS40)
    XML_NODE_LATE(ICMS51, TXMLICMS51)
    XML_NODE_LATE(ICMS60, TXMLICMS60)
    XML_NODE_LATE(ICMS70, TXMLICMS70)
    XML_NODE_LATE(ICMS90, TXMLICMS90)
    XML_NODE(ICMSPart, TXMLICMSPart)
    XML_NODE(ICMSST, TXMLICMSST)
    XML_NODE(ICMSSN101, TXMLICMSSN101)
    XML_NODE(ICMSSN102, TXMLICMSSN102)
    XML_NODE_LATE(ICMSSN201, TXMLICMSSN201)
    XML_NODE_LATE(ICMSSN202, TXMLICMSSN202)
    XML_NODE_LATE(ICMSSN500, TXMLICMSSN500)
    XML_NODE_LATE(ICMSSN900, TXMLICMSSN900)
protected:
    void AfterConstruction() override;
};

class TXMLIPITrib : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(vBC)
    XML_TEXT(pIPI)
    XML_TEXT(qUnid)
    XML_TEXT(vUnid)
    XML_TEXT(vIPI)
};

class TXMLIPINT : public TXMLNode
{
public:
    XML_TEXT(CST)
};

class TXMLII : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(vDespAdu)
    XML_TEXT(vII)
    XML_TEXT(vIOF)
};

class TXMLVeicProd : public TXMLNode
{
public:
    XML_TEXT(tpOp)
    XML_TEXT(chassi)
    XML_TEXT(cCor)
    XML_TEXT(xCor)
    XML_TEXT(pot)
    XML_TEXT(cilin)
    XML_TEXT(pesoL)
    XML_TEXT(pesoB)
    XML_TEXT(nSerie)
    XML_TEXT(tpComb)
    XML_TEXT(nMotor)
    XML_TEXT(CMT)
    XML_TEXT(dist)
    XML_TEXT(anoMod)
    XML_TEXT(anoFab)
    XML_TEXT(tpPint)
    XML_TEXT(tpVeic)
    XML_TEXT(espVeic)
    XML_TEXT(VIN)
    XML_TEXT(condVeic)
    XML_TEXT(cMod)
    XML_TEXT(cCorDENATRAN)
    XML_TEXT(lota)
    XML_TEXT(tpRest)
};

class TXMLArma : public TXMLNode
{
public:
    XML_TEXT(tpArma)
    XML_TEXT(nSerie)
    XML_TEXT(nCano)
    XML_TEXT(descr)
};

class TXMLCIDE : public TXMLNode
{
public:
    XML_TEXT(qBCProd)
    XML_TEXT(vAliqProd)
    XML_TEXT(vCIDE)
};

class TXMLRefNF : public TXMLNode
{
public:
    XML_TEXT(cUF)
    XML_TEXT(AAMM)
    XML_TEXT(CNPJ)
    XML_TEXT(mod)
    XML_TEXT(serie)
    XML_TEXT(nNF)
};

class TXMLRefNFP : public TXMLNode
{
public:
    XML_TEXT(cUF)
    XML_TEXT(AAMM)
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(IE)
    XML_TEXT(mod)
    XML_TEXT(serie)
    XML_TEXT(nNF)
};

class TXMLRefECF : public TXMLNode
{
public:
    XML_TEXT(mod)
    XML_TEXT(nECF)
    XML_TEXT(nCOO)
};

// A reference holds one of its five children; the others read as absent elements.
class TXMLNFref : public TXMLNode
{
public:
    XML_TEXT(refNFe)
    XML_NODE(refNF, TXMLRefNF)
    XML_NODE(refNFP, TXMLRefNFP)
    XML_TEXT(refCTe)
    XML_NODE(refECF, TXMLRefECF)
protected:
    void AfterConstruction() override;
};

class TXMLTEnderEmi : public TXMLNode
{
public:
    XML_TEXT(xLgr)
    XML_TEXT(nro)
    XML_TEXT(xCpl)
    XML_TEXT(xBairro)
    XML_TEXT(cMun)
    XML_TEXT(xMun)
    XML_TEXT(UF)
    XML_TEXT(CEP)
    XML_TEXT(cPais)
    XML_TEXT(xPais)
    XML_TEXT(fone)
};

class TXMLEmit : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(xNome)
    XML_TEXT(xFant)
    XML_NODE(enderEmit, TXMLTEnderEmi)
    XML_TEXT(IE)
    XML_TEXT(IEST)
    XML_TEXT(IM)
    XML_TEXT(CNAE)
    XML_TEXT(CRT)
protected:
    void AfterConstruction() override;
};

class TXMLAvulsa : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(xOrgao)
    XML_TEXT(matr)
    XML_TEXT(xAgente)
    XML_TEXT(fone)
    XML_TEXT(UF)
    XML_TEXT(nDAR)
    XML_TEXT(dEmi)
    XML_TEXT(vDAR)
    XML_TEXT(repEmi)
    XML_TEXT(dPag)
};

// Same children as TXMLTEnderEmi, a type of its own.
class TXMLTEndereco : public TXMLNode
{
public:
    XML_TEXT(xLgr)
    XML_TEXT(nro)
    XML_TEXT(xCpl)
    XML_TEXT(xBairro)
    XML_TEXT(cMun)
    XML_TEXT(xMun)
    XML_TEXT(UF)
    XML_TEXT(CEP)
    XML_TEXT(cPais)
    XML_TEXT(xPais)
    XML_TEXT(fone)
};

// Serves both retirada and entrega.
class TXMLTLocal : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(xLgr)
    XML_TEXT(nro)
    XML_TEXT(xCpl)
    XML_TEXT(xBairro)
    XML_TEXT(cMun)
    XML_TEXT(xMun)
    XML_TEXT(UF)
};

class TXMLRetTrib : public TXMLNode
{
public:
    XML_TEXT(vRetPIS)
    XML_TEXT(vRetCOFINS)
    XML_TEXT(vRetCSLL)
    XML_TEXT(vBCIRRF)
    XML_TEXT(vIRRF)
    XML_TEXT(vBCRetPrev)
    XML_TEXT(vRetPrev)
};

class TXMLTotal : public TXMLNode
{
public:
    XML_NODE_LATE(ICMSTot, TXMLICMSTot)
    XML_NODE_LATE(ISSQNtot, TXMLISSQNtot)
    XML_NODE(retTrib, TXMLRetTrib)
protected:
    void AfterConstruction() override;
};

class TXMLTransporta : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(xNome)
    XML_TEXT(IE)
    XML_TEXT(xEnder)
    XML_TEXT(xMun)
    XML_TEXT(UF)
};

class TXMLRetTransp : public TXMLNode
{
public:
    XML_TEXT(vServ)
    XML_TEXT(vBCRet)
    XML_TEXT(pICMSRet)
    XML_TEXT(vICMSRet)
    XML_TEXT(CFOP)
    XML_TEXT(cMunFG)
};

// Serves veicTransp and every reboque.
class TXMLTVeiculo : public TXMLNode
{
public:
    XML_TEXT(placa)
    XML_TEXT(UF)
    XML_TEXT(RNTC)
};

class TXMLLacres : public TXMLNode
{
public:
    XML_TEXT(nLacre)
};

class TXMLVol : public TXMLNode
{
public:
    XML_TEXT(qVol)
    XML_TEXT(esp)
    XML_TEXT(marca)
    XML_TEXT(nVol)
    XML_TEXT(pesoL)
    XML_TEXT(pesoB)
    XML_LIST(lacres, TXMLLacresList, FLacres)
protected:
    void AfterConstruction() override;
};

class TXMLTransp : public TXMLNode
{
public:
    XML_TEXT(modFrete)
    XML_NODE(transporta, TXMLTransporta)
    XML_NODE(retTransp, TXMLRetTransp)
    XML_NODE(veicTransp, TXMLTVeiculo)
    XML_LIST(reboque, TXMLTVeiculoList, FReboque)
    XML_TEXT(vagao)
    XML_TEXT(balsa)
    XML_LIST(vol, TXMLVolList, FVol)
protected:
    void AfterConstruction() override;
};

class TXMLFat : public TXMLNode
{
public:
    XML_TEXT(nFat)
    XML_TEXT(vOrig)
    XML_TEXT(vDesc)
    XML_TEXT(vLiq)
};

class TXMLDup : public TXMLNode
{
public:
    XML_TEXT(nDup)
    XML_TEXT(dVenc)
    XML_TEXT(vDup)
};

// dup may repeat; the accessor reaches the first, the others are plain child nodes.
class TXMLCobr : public TXMLNode
{
public:
    XML_NODE(fat, TXMLFat)
    XML_NODE(dup, TXMLDup)
protected:
    void AfterConstruction() override;
};

class TXMLObsCont : public TXMLNode
{
public:
    XML_ATTRIBUTE(xCampo)
    XML_TEXT(xTexto)
};

class TXMLObsFisco : public TXMLNode
{
public:
    XML_ATTRIBUTE(xCampo)
    XML_TEXT(xTexto)
};

class TXMLProcRef : public TXMLNode
{
public:
    XML_TEXT(nProc)
    XML_TEXT(indProc)
};

class TXMLCompra : public TXMLNode
{
public:
    XML_TEXT(xNEmp)
    XML_TEXT(xPed)
    XML_TEXT(xCont)
};

class TXMLForDia : public TXMLNode
{
public:
    XML_ATTRIBUTE(dia)
    XML_TEXT(qtde)
};

class TXMLDeduc : public TXMLNode
{
public:
    XML_TEXT(xDed)
    XML_TEXT(vDed)
};

class TXMLCana : public TXMLNode
{
public:
    XML_TEXT(safra)
    XML_TEXT(ref)
    XML_LIST(forDia, TXMLForDiaList, FForDia)
    XML_TEXT(qTotMes)
    XML_TEXT(qTotAnt)
    XML_TEXT(qTotGer)
    XML_NODE(deduc, TXMLDeduc)
    XML_TEXT(vFor)
    XML_TEXT(vTotDed)
    XML_TEXT(vLiqFor)
protected:
    void AfterConstruction() override;
};

// The rows of the note that every layout has; 3.10 and 4.00 add autXML and pag.
class TXMLInfNFeBase : public TXMLNode
{
public:
    XML_ATTRIBUTE(versao)
    XML_ATTRIBUTE(Id)
    XML_NODE_LATE(ide, TXMLIde)
    XML_NODE(emit, TXMLEmit)
    XML_NODE(avulsa, TXMLAvulsa)
    XML_NODE_LATE(dest, TXMLDest)
    XML_NODE(retirada, TXMLTLocal)
    XML_NODE(entrega, TXMLTLocal)
    XML_LIST(det, TXMLDetList, FDet)
    XML_NODE(total, TXMLTotal)
    XML_NODE(transp, TXMLTransp)
    XML_NODE(cobr, TXMLCobr)
    XML_NODE_LATE(infAdic, TXMLInfAdic)
    XML_NODE_LATE(exporta, TXMLExporta)
    XML_NODE(compra, TXMLCompra)
    XML_NODE(cana, TXMLCana)
protected:
    void AfterConstruction() override;
};

class TXMLTNfeProc : public TXMLNode
{
public:
    XML_ATTRIBUTE(versao)
    XML_NODE_LATE(NFe, TXMLTNFe)
    XML_NODE(protNFe, TXMLTProtNFe)
protected:
    void AfterConstruction() override;
};

// Binds the document's root nfeProc in the NF-e namespace; a root of another name or
// namespace fails with "Interface not supported".
IXMLTNfeProc GetnfeProc(const IXMLDocument &doc);
