// Node types that the NF-e layouts 3.10 and 2.00 share row for row (4.00 has rows of its own in
// them). Included inside the layout's namespace in place of procNFe_family.h, which it takes
// in; no include guard.

#include "bindings/procNFe_family.h"

XML_DECLARE_LIST(Med)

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

class TXMLICMS60 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vBCSTRet)
    XML_TEXT(vICMSSTRet)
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

class TXMLMed : public TXMLNode
{
public:
    XML_TEXT(nLote)
    XML_TEXT(qLote)
    XML_TEXT(dFab)
    XML_TEXT(dVal)
    XML_TEXT(vPMC)
};

class TXMLTNFe : public TXMLNode
{
public:
    XML_NODE_LATE(infNFe, TXMLInfNFe)
    XML_NODE_NS(Signature, TXMLSignatureType, XMLSignatureNamespace())
protected:
    void AfterConstruction() override;
};

// ---- Rows 2.00 and 3.10 share in types where 3.10 adds rows of its own --------------------
// Each layout's class derives from the base and adds its own rows.

class TXMLICMS20Base : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(pRedBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
};

class TXMLICMS30Base : public TXMLNode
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
};

// The rows before vICMS, which 3.10 precedes with the deferral rows.
class TXMLICMS51Base : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(pRedBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
};

class TXMLICMS70Base : public TXMLNode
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
};

// pRedBC after vBC, unlike ICMS70.
class TXMLICMS90Base : public TXMLNode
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
};

class TXMLImpostoBase : public TXMLNode
{
public:
    XML_NODE(ICMS, TXMLICMS)
    XML_NODE(IPI, TXMLTIpi)
    XML_NODE(II, TXMLII)
    XML_NODE_LATE(ISSQN, TXMLISSQN)
    XML_NODE(PIS, TXMLPIS)
    XML_NODE(PISST, TXMLPISST)
    XML_NODE(COFINS, TXMLCOFINS)
    XML_NODE(COFINSST, TXMLCOFINSST)
protected:
    void AfterConstruction() override;
};

class TXMLCombBase : public TXMLNode
{
public:
    XML_TEXT(cProdANP)
    XML_TEXT(CODIF)
    XML_TEXT(qTemp)
    XML_TEXT(UFCons)
    XML_NODE(CIDE, TXMLCIDE)
protected:
    void AfterConstruction() override;
};

class TXMLProdBase : public TXMLNode
{
public:
    XML_TEXT(cProd)
    XML_TEXT(cEAN)
    XML_TEXT(xProd)
    XML_TEXT(NCM)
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
    XML_NODE_LATE(DI, TXMLDI)
    XML_TEXT(xPed)
    XML_TEXT(nItemPed)
    XML_NODE(veicProd, TXMLVeicProd)
    XML_LIST(med, TXMLMedList, FMed)
    XML_LIST(arma, TXMLArmaList, FArma)
    XML_NODE_LATE(comb, TXMLComb)
protected:
    void AfterConstruction() override;
};

// The issue and exit dates are the layout's own rows (dEmi in 2.00, dhEmi in 3.10).
class TXMLIdeBase : public TXMLNode
{
public:
    XML_TEXT(cUF)
    XML_TEXT(cNF)
    XML_TEXT(natOp)
    XML_TEXT(indPag)
    XML_TEXT(mod)
    XML_TEXT(serie)
    XML_TEXT(nNF)
    XML_TEXT(tpNF)
    XML_TEXT(cMunFG)
    XML_LIST(NFref, TXMLNFrefList, FNFref)
    XML_TEXT(tpImp)
    XML_TEXT(tpEmis)
    XML_TEXT(cDV)
    XML_TEXT(tpAmb)
    XML_TEXT(finNFe)
    XML_TEXT(procEmi)
    XML_TEXT(verProc)
    XML_TEXT(dhCont)
    XML_TEXT(xJust)
protected:
    void AfterConstruction() override;
};

class TXMLICMSTotBase : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(vICMS)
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
};
