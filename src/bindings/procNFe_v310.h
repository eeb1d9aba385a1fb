#pragma once
// Typed access to a received NF-e 3.10 document, the authorised-note envelope nfeProc. Its
// types bear the names of the 4.00 layout's but are types of their own: a node bound here
// answers only to this layout's interfaces. Every value is the document's text as written;
// nothing is converted or checked here.
#include "xml/XmlBinding.h"

namespace procNFe_v310 {

inline QString TargetNamespace()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

XML_DECLARE_NODE(TNfeProc)
XML_DECLARE_NODE(TNFe)
XML_DECLARE_NODE(InfNFe)
XML_DECLARE_NODE(Ide)
XML_DECLARE_NODE(NFref)
XML_DECLARE_NODE(RefNF)
XML_DECLARE_NODE(RefNFP)
XML_DECLARE_NODE(RefECF)
XML_DECLARE_NODE(Emit)
XML_DECLARE_NODE(TEnderEmi)
XML_DECLARE_NODE(Avulsa)
XML_DECLARE_NODE(Dest)
XML_DECLARE_NODE(TEndereco)
XML_DECLARE_NODE(TLocal)
XML_DECLARE_NODE(AutXML)
XML_DECLARE_NODE(Det)
XML_DECLARE_NODE(Prod)
XML_DECLARE_NODE(DI)
XML_DECLARE_NODE(Adi)
XML_DECLARE_NODE(DetExport)
XML_DECLARE_NODE(ExportInd)
XML_DECLARE_NODE(VeicProd)
XML_DECLARE_NODE(Med)
XML_DECLARE_NODE(Arma)
XML_DECLARE_NODE(Comb)
XML_DECLARE_NODE(CIDE)
XML_DECLARE_NODE(Imposto)
XML_DECLARE_NODE(ICMS)
XML_DECLARE_NODE(ICMS00)
XML_DECLARE_NODE(ICMS10)
XML_DECLARE_NODE(ICMS20)
XML_DECLARE_NODE(ICMS30)
XML_DECLARE_NODE(ICMS40)
XML_DECLARE_NODE(ICMS51)
XML_DECLARE_NODE(ICMS60)
XML_DECLARE_NODE(ICMS70)
XML_DECLARE_NODE(ICMS90)
XML_DECLARE_NODE(ICMSPart)
XML_DECLARE_NODE(ICMSST)
XML_DECLARE_NODE(ICMSSN101)
XML_DECLARE_NODE(ICMSSN102)
XML_DECLARE_NODE(ICMSSN201)
XML_DECLARE_NODE(ICMSSN202)
XML_DECLARE_NODE(ICMSSN500)
XML_DECLARE_NODE(ICMSSN900)
XML_DECLARE_NODE(TIpi)
XML_DECLARE_NODE(IPITrib)
XML_DECLARE_NODE(IPINT)
XML_DECLARE_NODE(II)
XML_DECLARE_NODE(ISSQN)
XML_DECLARE_NODE(PIS)
XML_DECLARE_NODE(PISAliq)
XML_DECLARE_NODE(PISQtde)
XML_DECLARE_NODE(PISNT)
XML_DECLARE_NODE(PISOutr)
XML_DECLARE_NODE(PISST)
XML_DECLARE_NODE(COFINS)
XML_DECLARE_NODE(COFINSAliq)
XML_DECLARE_NODE(COFINSQtde)
XML_DECLARE_NODE(COFINSNT)
XML_DECLARE_NODE(COFINSOutr)
XML_DECLARE_NODE(COFINSST)
XML_DECLARE_NODE(ImpostoDevol)
XML_DECLARE_NODE(IPI)
XML_DECLARE_NODE(Total)
XML_DECLARE_NODE(ICMSTot)
XML_DECLARE_NODE(ISSQNtot)
XML_DECLARE_NODE(RetTrib)
XML_DECLARE_NODE(Transp)
XML_DECLARE_NODE(Transporta)
XML_DECLARE_NODE(RetTransp)
XML_DECLARE_NODE(TVeiculo)
XML_DECLARE_NODE(Vol)
XML_DECLARE_NODE(Lacres)
XML_DECLARE_NODE(Cobr)
XML_DECLARE_NODE(Fat)
XML_DECLARE_NODE(Dup)
XML_DECLARE_NODE(Pag)
XML_DECLARE_NODE(Card)
XML_DECLARE_NODE(InfAdic)
XML_DECLARE_NODE(ObsCont)
XML_DECLARE_NODE(ObsFisco)
XML_DECLARE_NODE(ProcRef)
XML_DECLARE_NODE(Exporta)
XML_DECLARE_NODE(Compra)
XML_DECLARE_NODE(Cana)
XML_DECLARE_NODE(ForDia)
XML_DECLARE_NODE(Deduc)
XML_DECLARE_NODE(SignatureType)
XML_DECLARE_NODE(SignedInfoType)
XML_DECLARE_NODE(CanonicalizationMethod)
XML_DECLARE_NODE(SignatureMethod)
XML_DECLARE_NODE(ReferenceType)
XML_DECLARE_NODE(TransformsType)
XML_DECLARE_NODE(TransformType)
XML_DECLARE_NODE(DigestMethod)
XML_DECLARE_NODE(SignatureValueType)
XML_DECLARE_NODE(KeyInfoType)
XML_DECLARE_NODE(X509DataType)
XML_DECLARE_NODE(TProtNFe)
XML_DECLARE_NODE(InfProt)

XML_DECLARE_LIST(Det)
XML_DECLARE_LIST(NFref)
XML_DECLARE_LIST(DetExport)
XML_DECLARE_LIST(Med)
XML_DECLARE_LIST(Arma)
XML_DECLARE_LIST(TVeiculo)
XML_DECLARE_LIST(Vol)
XML_DECLARE_LIST(Lacres)
XML_DECLARE_LIST(ForDia)
// NVE codes of a product are plain text elements; an empty one has no code to give and its
// read fails.
class TXMLNVEList : public TXMLTextCollection
{
public:
    QString Get_Item(int index);
};
using IXMLNVEList = std::shared_ptr<TXMLNVEList>;

// ---- Signature and authorisation protocol ---------------------------------------------------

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

// Its own XPath children are its items, read as text (an empty one reads empty).
class TXMLTransformType : public TXMLNode, public TXMLTextCollection
{
public:
    XML_ATTRIBUTE(Algorithm)
    QString Get_XPath(int index) { return TXMLTextCollection::Get_Item(index); }
protected:
    void AfterConstruction() override;
private:
    using TXMLTextCollection::Get_Item;
};

// Its own Transform children are its items.
class TXMLTransformsType : public TXMLNode, public TXMLNodeCollectionOf<TXMLTransformType>
{
public:
    IXMLTransformType Get_Transform(int index) { return TXMLNodeCollectionOf<TXMLTransformType>::Get_Item(index); }
protected:
    void AfterConstruction() override;
private:
    using TXMLNodeCollectionOf<TXMLTransformType>::Get_Item;
};

class TXMLReferenceType : public TXMLNode
{
public:
    XML_ATTRIBUTE(Id)
    XML_ATTRIBUTE(URI)
    XML_ATTRIBUTE(Type)
    XML_NODE(Transforms, TXMLTransformsType)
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

// ---- Item taxes: PIS, COFINS, returned IPI --------------------------------------------------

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

// IPI inside impostoDevol; the IPI inside imposto is TXMLTIpi.
class TXMLIPI : public TXMLNode
{
public:
    XML_TEXT(vIPIDevol)
};

class TXMLImpostoDevol : public TXMLNode
{
public:
    XML_TEXT(pDevol)
    XML_NODE(IPI, TXMLIPI)
protected:
    void AfterConstruction() override;
};

// ---- Item taxes: ICMS, IPI, II, ISSQN -------------------------------------------------------

class TXMLICMS00 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
};

class TXMLICMS10 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
};

class TXMLICMS20 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(pRedBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

class TXMLICMS30 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

class TXMLICMS40 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

class TXMLICMS51 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(pRedBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMSOp)
    XML_TEXT(pDif)
    XML_TEXT(vICMSDif)
    XML_TEXT(vICMS)
};

class TXMLICMS60 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vBCSTRet)
    XML_TEXT(vICMSSTRet)
};

class TXMLICMS70 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(pRedBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

class TXMLICMS90 : public TXMLNode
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
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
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

class TXMLICMSSN201 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CSOSN)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
    XML_TEXT(pCredSN)
    XML_TEXT(vCredICMSSN)
};

class TXMLICMSSN202 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CSOSN)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
};

class TXMLICMSSN500 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CSOSN)
    XML_TEXT(vBCSTRet)
    XML_TEXT(vICMSSTRet)
};

class TXMLICMSSN900 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CSOSN)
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
    XML_TEXT(pCredSN)
    XML_TEXT(vCredICMSSN)
};

// An ICMS group holds one variant; every variant has its accessor.
class TXMLICMS : public TXMLNode
{
public:
    XML_NODE(ICMS00, TXMLICMS00)
    XML_NODE(ICMS10, TXMLICMS10)
    XML_NODE(ICMS20, TXMLICMS20)
    XML_NODE(ICMS30, TXMLICMS30)
    XML_NODE(ICMS40, TXMLICMS40)
    XML_NODE(ICMS51, TXMLICMS51)
    XML_NODE(ICMS60, TXMLICMS60)
    XML_NODE(ICMS70, TXMLICMS70)
    XML_NODE(ICMS90, TXMLICMS90)
    XML_NODE(ICMSPart, TXMLICMSPart)
    XML_NODE(ICMSST, TXMLICMSST)
    XML_NODE(ICMSSN101, TXMLICMSSN101)
    XML_NODE(ICMSSN102, TXMLICMSSN102)
    XML_NODE(ICMSSN201, TXMLICMSSN201)
    XML_NODE(ICMSSN202, TXMLICMSSN202)
    XML_NODE(ICMSSN500, TXMLICMSSN500)
    XML_NODE(ICMSSN900, TXMLICMSSN900)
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

// IPI inside imposto.
class TXMLTIpi : public TXMLNode
{
public:
    XML_TEXT(clEnq)
    XML_TEXT(CNPJProd)
    XML_TEXT(cSelo)
    XML_TEXT(qSelo)
    XML_TEXT(cEnq)
    XML_NODE(IPITrib, TXMLIPITrib)
    XML_NODE(IPINT, TXMLIPINT)
protected:
    void AfterConstruction() override;
};

class TXMLII : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(vDespAdu)
    XML_TEXT(vII)
    XML_TEXT(vIOF)
};

class TXMLISSQN : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(vAliq)
    XML_TEXT(vISSQN)
    XML_TEXT(cMunFG)
    XML_TEXT(cListServ)
    XML_TEXT(vDeducao)
    XML_TEXT(vOutro)
    XML_TEXT(vDescIncond)
    XML_TEXT(vDescCond)
    XML_TEXT(vISSRet)
    XML_TEXT(indISS)
    XML_TEXT(cServico)
    XML_TEXT(cMun)
    XML_TEXT(cPais)
    XML_TEXT(nProcesso)
    XML_TEXT(indIncentivo)
};

class TXMLImposto : public TXMLNode
{
public:
    XML_TEXT(vTotTrib)
    XML_NODE(ICMS, TXMLICMS)
    XML_NODE(IPI, TXMLTIpi)
    XML_NODE(II, TXMLII)
    XML_NODE(ISSQN, TXMLISSQN)
    XML_NODE(PIS, TXMLPIS)
    XML_NODE(PISST, TXMLPISST)
    XML_NODE(COFINS, TXMLCOFINS)
    XML_NODE(COFINSST, TXMLCOFINSST)
protected:
    void AfterConstruction() override;
};

// ---- Product details ------------------------------------------------------------------------

class TXMLAdi : public TXMLNode
{
public:
    XML_TEXT(nAdicao)
    XML_TEXT(nSeqAdic)
    XML_TEXT(cFabricante)
    XML_TEXT(vDescDI)
    XML_TEXT(nDraw)
};

class TXMLDI : public TXMLNode
{
public:
    XML_TEXT(nDI)
    XML_TEXT(dDI)
    XML_TEXT(xLocDesemb)
    XML_TEXT(UFDesemb)
    XML_TEXT(dDesemb)
    XML_TEXT(tpViaTransp)
    XML_TEXT(vAFRMM)
    XML_TEXT(tpIntermedio)
    XML_TEXT(CNPJ)
    XML_TEXT(UFTerceiro)
    XML_TEXT(cExportador)
    XML_NODE(adi, TXMLAdi)
protected:
    void AfterConstruction() override;
};

class TXMLExportInd : public TXMLNode
{
public:
    XML_TEXT(nRE)
    XML_TEXT(chNFe)
    XML_TEXT(qExport)
};

class TXMLDetExport : public TXMLNode
{
public:
    XML_TEXT(nDraw)
    XML_NODE(exportInd, TXMLExportInd)
protected:
    void AfterConstruction() override;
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

class TXMLMed : public TXMLNode
{
public:
    XML_TEXT(nLote)
    XML_TEXT(qLote)
    XML_TEXT(dFab)
    XML_TEXT(dVal)
    XML_TEXT(vPMC)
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

class TXMLComb : public TXMLNode
{
public:
    XML_TEXT(cProdANP)
    XML_TEXT(pMixGN)
    XML_TEXT(CODIF)
    XML_TEXT(qTemp)
    XML_TEXT(UFCons)
    XML_NODE(CIDE, TXMLCIDE)
protected:
    void AfterConstruction() override;
};

class TXMLProd : public TXMLNode
{
public:
    XML_TEXT(cProd)
    XML_TEXT(cEAN)
    XML_TEXT(xProd)
    XML_TEXT(NCM)
    XML_LIST(NVE, TXMLNVEList, FNVE)
    XML_TEXT(EXTIPI)
    XML_TEXT(CFOP)
    XML_TEXT(uCom)
    XML_TEXT(qCom)
    XML_TEXT(vUnCom)
    XML_TEXT(vProd)
    XML_TEXT(cEANTrib)
    XML_TEXT(uTrib)
    XML_TEXT(qTrib)
    XML_TEXT(vUnTrib)
    XML_TEXT(vFrete)
    XML_TEXT(vSeg)
    XML_TEXT(vDesc)
    XML_TEXT(vOutro)
    XML_TEXT(indTot)
    XML_NODE(DI, TXMLDI)
    XML_LIST(detExport, TXMLDetExportList, FDetExport)
    XML_TEXT(xPed)
    XML_TEXT(nItemPed)
    XML_TEXT(nFCI)
    XML_NODE(veicProd, TXMLVeicProd)
    XML_LIST(med, TXMLMedList, FMed)
    XML_LIST(arma, TXMLArmaList, FArma)
    XML_NODE(comb, TXMLComb)
    XML_TEXT(nRECOPI)
protected:
    void AfterConstruction() override;
};

class TXMLDet : public TXMLNode
{
public:
    XML_ATTRIBUTE(nItem)
    XML_NODE(prod, TXMLProd)
    XML_NODE(imposto, TXMLImposto)
    XML_NODE(impostoDevol, TXMLImpostoDevol)
    XML_TEXT(infAdProd)
protected:
    void AfterConstruction() override;
};

// ---- Identification and parties -------------------------------------------------------------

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

class TXMLIde : public TXMLNode
{
public:
    XML_TEXT(cUF)
    XML_TEXT(cNF)
    XML_TEXT(natOp)
    XML_TEXT(indPag)
    XML_TEXT(mod)
    XML_TEXT(serie)
    XML_TEXT(nNF)
    XML_TEXT(dhEmi)
    XML_TEXT(dhSaiEnt)
    XML_TEXT(tpNF)
    XML_TEXT(idDest)
    XML_TEXT(cMunFG)
    XML_TEXT(tpImp)
    XML_TEXT(tpEmis)
    XML_TEXT(cDV)
    XML_TEXT(tpAmb)
    XML_TEXT(finNFe)
    XML_TEXT(indFinal)
    XML_TEXT(indPres)
    XML_TEXT(procEmi)
    XML_TEXT(verProc)
    XML_TEXT(dhCont)
    XML_TEXT(xJust)
    XML_LIST(NFref, TXMLNFrefList, FNFref)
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

class TXMLDest : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(idEstrangeiro)
    XML_TEXT(xNome)
    XML_NODE(enderDest, TXMLTEndereco)
    XML_TEXT(indIEDest)
    XML_TEXT(IE)
    XML_TEXT(ISUF)
    XML_TEXT(IM)
    XML_TEXT(email)
protected:
    void AfterConstruction() override;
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

class TXMLAutXML : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
};

// ---- Totals, transport, billing, payment and closing groups ---------------------------------

class TXMLICMSTot : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(vICMS)
    XML_TEXT(vICMSDeson)
    XML_TEXT(vBCST)
    XML_TEXT(vST)
    XML_TEXT(vProd)
    XML_TEXT(vFrete)
    XML_TEXT(vSeg)
    XML_TEXT(vDesc)
    XML_TEXT(vII)
    XML_TEXT(vIPI)
    XML_TEXT(vPIS)
    XML_TEXT(vCOFINS)
    XML_TEXT(vOutro)
    XML_TEXT(vNF)
    XML_TEXT(vTotTrib)
};

class TXMLISSQNtot : public TXMLNode
{
public:
    XML_TEXT(vServ)
    XML_TEXT(vBC)
    XML_TEXT(vISS)
    XML_TEXT(vPIS)
    XML_TEXT(vCOFINS)
    XML_TEXT(dCompet)
    XML_TEXT(vDeducao)
    XML_TEXT(vOutro)
    XML_TEXT(vDescIncond)
    XML_TEXT(vDescCond)
    XML_TEXT(vISSRet)
    XML_TEXT(cRegTrib)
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
    XML_NODE(ICMSTot, TXMLICMSTot)
    XML_NODE(ISSQNtot, TXMLISSQNtot)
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

class TXMLCard : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(tBand)
    XML_TEXT(cAut)
};

class TXMLPag : public TXMLNode
{
public:
    XML_TEXT(tPag)
    XML_TEXT(vPag)
    XML_NODE(card, TXMLCard)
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

class TXMLInfAdic : public TXMLNode
{
public:
    XML_TEXT(infAdFisco)
    XML_TEXT(infCpl)
    XML_NODE(obsCont, TXMLObsCont)
    XML_NODE(obsFisco, TXMLObsFisco)
    XML_NODE(procRef, TXMLProcRef)
protected:
    void AfterConstruction() override;
};

class TXMLExporta : public TXMLNode
{
public:
    XML_TEXT(UFSaidaPais)
    XML_TEXT(xLocExporta)
    XML_TEXT(xLocDespacho)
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

// ---- Document root --------------------------------------------------------------------------

class TXMLInfNFe : public TXMLNode
{
public:
    XML_ATTRIBUTE(versao)
    XML_ATTRIBUTE(Id)
    XML_NODE(ide, TXMLIde)
    XML_NODE(emit, TXMLEmit)
    XML_NODE(avulsa, TXMLAvulsa)
    XML_NODE(dest, TXMLDest)
    XML_NODE(retirada, TXMLTLocal)
    XML_NODE(entrega, TXMLTLocal)
    XML_NODE(autXML, TXMLAutXML)
    XML_LIST(det, TXMLDetList, FDet)
    XML_NODE(total, TXMLTotal)
    XML_NODE(transp, TXMLTransp)
    XML_NODE(cobr, TXMLCobr)
    XML_NODE(pag, TXMLPag)
    XML_NODE(infAdic, TXMLInfAdic)
    XML_NODE(exporta, TXMLExporta)
    XML_NODE(compra, TXMLCompra)
    XML_NODE(cana, TXMLCana)
protected:
    void AfterConstruction() override;
};

class TXMLTNFe : public TXMLNode
{
public:
    XML_NODE(infNFe, TXMLInfNFe)
    XML_NODE_NS(Signature, TXMLSignatureType, XMLSignatureNamespace())
protected:
    void AfterConstruction() override;
};

class TXMLTNfeProc : public TXMLNode
{
public:
    XML_ATTRIBUTE(versao)
    XML_NODE(NFe, TXMLTNFe)
    XML_NODE(protNFe, TXMLTProtNFe)
protected:
    void AfterConstruction() override;
};

// Binds the document's root nfeProc in the NF-e namespace; a root of another name or
// namespace fails with "Interface not supported".
IXMLTNfeProc GetnfeProc(const IXMLDocument &doc);

} // namespace procNFe_v310
