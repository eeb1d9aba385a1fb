/*
 * Declares the node classes of the 4.00 layout, from the NFe element down to single text elements,
 * as macro-made accessors over the XML tree. Most groups are written out in full here, and the
 * rest come from the family header, included inside the namespace so that its types belong to this
 * layout. A class that declares XML_NODE or XML_LIST members also overrides AfterConstruction,
 * whose body in procNFe_v400.cpp names the child classes and creates the lists. Accessor and
 * registration have to agree on tag and class.
 */
#pragma once
// Typed access to a received NF-e 4.00 document, the authorised-note envelope nfeProc.
// Every value is the document's text as written; nothing is converted or checked here.
#include "xml/XmlBinding.h"

namespace procNFe_v400 {

// Names this layout has beyond those of the family header. The list declarations further down give
// TXMLProd its TXMLDetExportList and TXMLRastroList.
XML_DECLARE_NODE(AutXML)
XML_DECLARE_NODE(DetExport)
XML_DECLARE_NODE(ExportInd)
XML_DECLARE_NODE(Rastro)
XML_DECLARE_NODE(Encerrante)
XML_DECLARE_NODE(ICMSUFDest)
XML_DECLARE_NODE(ImpostoDevol)
XML_DECLARE_NODE(IPI)
XML_DECLARE_NODE(Pag)
XML_DECLARE_NODE(DetPag)
XML_DECLARE_NODE(Card)
XML_DECLARE_NODE(InfNFeSupl)

XML_DECLARE_LIST(DetExport)
XML_DECLARE_LIST(Rastro)
// NVE codes of a product are plain text elements.
using TXMLNVEList = TXMLTextCollection;
using IXMLNVEList = std::shared_ptr<TXMLNVEList>;

#include "bindings/procNFe_family.h"

// ---- Signature and authorisation protocol ---------------------------------------------------

// Its own XPath children are its items.
class TXMLTransformType : public TXMLNode, public TXMLTextCollection
{
public:
    // An attribute of the Transform element itself, so it is not among the items of the
    // collection.
    XML_ATTRIBUTE(Algorithm)
protected:
    // Ties the collection half of the object to its XPath children.
    void AfterConstruction() override;
};

// Its own Transform children are its items.
class TXMLTransformsType : public TXMLNode, public TXMLNodeCollectionOf<TXMLTransformType>
{
protected:
    // Registers the class of the items as well as the collection, since these are nodes and not
    // text.
    void AfterConstruction() override;
};

// ---- Item taxes: destination ICMS, returned IPI ----------------------------------------------

class TXMLICMSUFDest : public TXMLNode
{
public:
    // Figures of one item. The totals of vFCPUFDest, vICMSUFDest and vICMSUFRemet stand under the
    // same names in TXMLICMSTot.
    XML_TEXT(vBCUFDest)
    XML_TEXT(vBCFCPUFDest)
    XML_TEXT(pFCPUFDest)
    XML_TEXT(pICMSUFDest)
    XML_TEXT(pICMSInter)
    XML_TEXT(pICMSInterPart)
    XML_TEXT(vFCPUFDest)
    XML_TEXT(vICMSUFDest)
    XML_TEXT(vICMSUFRemet)
};

// IPI inside impostoDevol; the IPI inside imposto is TXMLTIpi.
class TXMLIPI : public TXMLNode
{
public:
    // Appears under the same name in TXMLICMSTot, there as the total for the note.
    XML_TEXT(vIPIDevol)
};

// Belongs to TXMLDet, next to imposto. Its IPI is a TXMLIPI and has none of the elements of the
// IPI inside imposto.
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
    // The FCP pair has no base of its own in this group; ICMS10, 20, 51, 70 and 90 carry vBCFCP as
    // well.
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
    XML_TEXT(pFCP)
    XML_TEXT(vFCP)
};

// Holds two calculations: the item's own ICMS, and the tax by substitution in the elements that
// end in ST. Each has its own base, rate, amount and FCP.
class TXMLICMS10 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(modBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
    XML_TEXT(vBCFCP)
    XML_TEXT(pFCP)
    XML_TEXT(vFCP)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
    XML_TEXT(vBCFCPST)
    XML_TEXT(pFCPST)
    XML_TEXT(vFCPST)
};

// Own ICMS on a base reduced by pRedBC. No substitution elements belong to this group.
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
    XML_TEXT(vBCFCP)
    XML_TEXT(pFCP)
    XML_TEXT(vFCP)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// Has substitution elements but none for the item's own ICMS, so there is no vBC or vICMS to read
// here.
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
    XML_TEXT(vBCFCPST)
    XML_TEXT(pFCPST)
    XML_TEXT(vFCPST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// The layout uses this one element for CST 40, 41 and 50, so a caller has to read CST and not
// infer it from the class.
class TXMLICMS40 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// Deferral: vICMSOp is the full tax, pDif the deferred percentage, vICMSDif the deferred part and
// vICMS what is left. With vICMSOp 180.00 and pDif 50, vICMSDif is 90.00 and vICMS 90.00. The
// class gives the four texts and does not check that they agree.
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
    XML_TEXT(vBCFCP)
    XML_TEXT(pFCP)
    XML_TEXT(vFCP)
};

// The names ending in Ret are for substitution tax withheld earlier, so they must not be mixed
// with the vBCST and vICMSST of the other groups.
class TXMLICMS60 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vBCSTRet)
    XML_TEXT(pST)
    XML_TEXT(vICMSSTRet)
    XML_TEXT(vBCFCPSTRet)
    XML_TEXT(pFCPSTRet)
    XML_TEXT(vFCPSTRet)
};

// Joins the elements of TXMLICMS20 with the substitution block of TXMLICMS10.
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
    XML_TEXT(vBCFCP)
    XML_TEXT(pFCP)
    XML_TEXT(vFCP)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
    XML_TEXT(vBCFCPST)
    XML_TEXT(pFCPST)
    XML_TEXT(vFCPST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// Has the same elements as TXMLICMS70, though with vBC ahead of pRedBC.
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
    XML_TEXT(vBCFCP)
    XML_TEXT(pFCP)
    XML_TEXT(vFCP)
    XML_TEXT(modBCST)
    XML_TEXT(pMVAST)
    XML_TEXT(pRedBCST)
    XML_TEXT(vBCST)
    XML_TEXT(pICMSST)
    XML_TEXT(vICMSST)
    XML_TEXT(vBCFCPST)
    XML_TEXT(pFCPST)
    XML_TEXT(vFCPST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// The Simples Nacional groups identify themselves by CSOSN and have no CST. This one adds the
// credit pair pCredSN and vCredICMSSN to the substitution block.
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
    XML_TEXT(vBCFCPST)
    XML_TEXT(pFCPST)
    XML_TEXT(vFCPST)
    XML_TEXT(pCredSN)
    XML_TEXT(vCredICMSSN)
};

// TXMLICMSSN201 without the credit pair. The layout uses it for CSOSN 202 and 203, so the code
// itself has to be read.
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
    XML_TEXT(vBCFCPST)
    XML_TEXT(pFCPST)
    XML_TEXT(vFCPST)
};

// The counterpart of TXMLICMS60, with CSOSN in the place of CST and the other names unchanged.
class TXMLICMSSN500 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CSOSN)
    XML_TEXT(vBCSTRet)
    XML_TEXT(pST)
    XML_TEXT(vICMSSTRet)
    XML_TEXT(vBCFCPSTRet)
    XML_TEXT(pFCPSTRet)
    XML_TEXT(vFCPSTRet)
};

// Own ICMS, substitution and credit together. FCP exists here for the substitution part only:
// there is no vBCFCP, pFCP or vFCP.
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
    XML_TEXT(vBCFCPST)
    XML_TEXT(pFCPST)
    XML_TEXT(vFCPST)
    XML_TEXT(pCredSN)
    XML_TEXT(vCredICMSSN)
};

// IPI inside imposto.
class TXMLTIpi : public TXMLNode
{
public:
    // IPITrib and IPINT are alternatives in the layout. Both accessors exist whichever the note
    // has, so a caller must find out which group is present.
    XML_TEXT(CNPJProd)
    XML_TEXT(cSelo)
    XML_TEXT(qSelo)
    XML_TEXT(cEnq)
    XML_NODE(IPITrib, TXMLIPITrib)
    XML_NODE(IPINT, TXMLIPINT)
protected:
    void AfterConstruction() override;
};

// Service tax of an item, with the same elements as in 3.10. The amounts of the whole note are in
// TXMLISSQNtot.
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

// PISST and COFINSST are groups beside PIS and COFINS, not parts of them. IPI has to stay a
// TXMLTIpi, the class its registration names.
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
    XML_NODE(ICMSUFDest, TXMLICMSUFDest)
protected:
    void AfterConstruction() override;
};

// ---- Product details ------------------------------------------------------------------------

class TXMLAdi : public TXMLNode
{
public:
    // nDraw also exists on TXMLDetExport; the two are separate elements under different parents.
    XML_TEXT(nAdicao)
    XML_TEXT(nSeqAdic)
    XML_TEXT(cFabricante)
    XML_TEXT(vDescDI)
    XML_TEXT(nDraw)
};

// adi is a single accessor, so where a DI holds several it reaches the first.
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

// One item of the detExport list of TXMLProd; exportInd is a single child of it.
class TXMLDetExport : public TXMLNode
{
public:
    XML_TEXT(nDraw)
    XML_NODE(exportInd, TXMLExportInd)
protected:
    void AfterConstruction() override;
};

// Batch data hangs on the product as a list of its own, so it is not reached through med.
class TXMLRastro : public TXMLNode
{
public:
    XML_TEXT(nLote)
    XML_TEXT(qLote)
    XML_TEXT(dFab)
    XML_TEXT(dVal)
    XML_TEXT(cAgreg)
};

// A single node here, and without batch elements; those are in TXMLRastro.
class TXMLMed : public TXMLNode
{
public:
    XML_TEXT(cProdANVISA)
    XML_TEXT(vPMC)
};

// vEncIni and vEncFin are the start and end readings. A caller must convert the texts to get a
// quantity: 1040.500 less 1000.000 gives 40.500.
class TXMLEncerrante : public TXMLNode
{
public:
    XML_TEXT(nBico)
    XML_TEXT(nBomba)
    XML_TEXT(nTanque)
    XML_TEXT(vEncIni)
    XML_TEXT(vEncFin)
};

// Written out without TXMLCombBase, so CIDE is registered by this class's own step. The pMixGN of
// 3.10 has no accessor here.
class TXMLComb : public TXMLNode
{
public:
    XML_TEXT(cProdANP)
    XML_TEXT(descANP)
    XML_TEXT(pGLP)
    XML_TEXT(pGNn)
    XML_TEXT(pGNi)
    XML_TEXT(vPart)
    XML_TEXT(CODIF)
    XML_TEXT(qTemp)
    XML_TEXT(UFCons)
    XML_NODE(CIDE, TXMLCIDE)
    XML_NODE(encerrante, TXMLEncerrante)
protected:
    void AfterConstruction() override;
};

// Repeating children come in two forms: NVE, detExport, rastro and arma are lists, while DI is a
// single accessor that reaches the first.
class TXMLProd : public TXMLNode
{
public:
    // The product is stated in a commercial unit (names ending in Com) and a taxable one (names
    // ending in Trib). Ten boxes at 30.00 may appear as 120 pieces at 2.50, both making a vProd of
    // 300.00, so quantity and unit price must be taken from the same set.
    XML_TEXT(cProd)
    XML_TEXT(cEAN)
    XML_TEXT(xProd)
    XML_TEXT(NCM)
    XML_LIST(NVE, TXMLNVEList, FNVE)
    XML_TEXT(CEST)
    XML_TEXT(indEscala)
    XML_TEXT(CNPJFab)
    XML_TEXT(cBenef)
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
    XML_LIST(rastro, TXMLRastroList, FRastro)
    XML_NODE(veicProd, TXMLVeicProd)
    XML_NODE(med, TXMLMed)
    XML_LIST(arma, TXMLArmaList, FArma)
    XML_NODE(comb, TXMLComb)
    XML_TEXT(nRECOPI)
protected:
    void AfterConstruction() override;
};

class TXMLDet : public TXMLNode
{
public:
    // An attribute of det, unlike the other members, which are child elements. It is text too, so
    // sorting items needs a conversion: as text, "10" comes before "2".
    XML_ATTRIBUTE(nItem)
    XML_NODE(prod, TXMLProd)
    XML_NODE(imposto, TXMLImposto)
    XML_NODE(impostoDevol, TXMLImpostoDevol)
    XML_TEXT(infAdProd)
protected:
    void AfterConstruction() override;
};

// ---- Identification and parties -------------------------------------------------------------

class TXMLIde : public TXMLNode
{
public:
    // indPag is not among these; in this layout it stands on TXMLDetPag.
    XML_TEXT(cUF)
    XML_TEXT(cNF)
    XML_TEXT(natOp)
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

// CNPJ, CPF and idEstrangeiro are alternatives in the layout, so code that needs an identifier has
// to look at all three.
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

// CNPJ and CPF are alternatives here too. TXMLInfNFe has one accessor for autXML, which gives the
// first where there are several.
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
    // The note's own stated totals; nothing here adds up the items. Some names differ from the
    // item's: items with vICMSST 12.00 and 8.00 have their sum, 20.00, in vST.
    XML_TEXT(vBC)
    XML_TEXT(vICMS)
    XML_TEXT(vICMSDeson)
    XML_TEXT(vFCPUFDest)
    XML_TEXT(vICMSUFDest)
    XML_TEXT(vICMSUFRemet)
    XML_TEXT(vFCP)
    XML_TEXT(vBCST)
    XML_TEXT(vST)
    XML_TEXT(vFCPST)
    XML_TEXT(vFCPSTRet)
    XML_TEXT(vProd)
    XML_TEXT(vFrete)
    XML_TEXT(vSeg)
    XML_TEXT(vDesc)
    XML_TEXT(vII)
    XML_TEXT(vIPI)
    XML_TEXT(vIPIDevol)
    XML_TEXT(vPIS)
    XML_TEXT(vCOFINS)
    XML_TEXT(vOutro)
    XML_TEXT(vNF)
    XML_TEXT(vTotTrib)
};

// Totals of the services on the note, with the same elements as in 3.10.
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

// Adds tpIntegra to the three elements that 3.10 has.
class TXMLCard : public TXMLNode
{
public:
    XML_TEXT(tpIntegra)
    XML_TEXT(CNPJ)
    XML_TEXT(tBand)
    XML_TEXT(cAut)
};

// One means of payment with its amount. In 3.10 tPag, vPag and card are direct children of pag, so
// the path to them is one level longer here.
class TXMLDetPag : public TXMLNode
{
public:
    XML_TEXT(indPag)
    XML_TEXT(tPag)
    XML_TEXT(vPag)
    XML_NODE(card, TXMLCard)
protected:
    void AfterConstruction() override;
};

// detPag may repeat; the accessor reaches the first.
class TXMLPag : public TXMLNode
{
public:
    // vTroco is the change and belongs to the whole payment, not to one detPag. If 100.00 is paid
    // on a note of 87.50, vPag is 100.00 and vTroco 12.50.
    XML_NODE(detPag, TXMLDetPag)
    XML_TEXT(vTroco)
protected:
    void AfterConstruction() override;
};

// The three groups are single accessors; procRef is a list in 2.00 but not here.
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

// A child of the NFe element beside infNFe, so it is reached from TXMLTNFe and not through
// TXMLInfNFe.
class TXMLInfNFeSupl : public TXMLNode
{
public:
    XML_TEXT(qrCode)
    XML_TEXT(urlChave)
};

// ---- Document root --------------------------------------------------------------------------

class TXMLInfNFe : public TXMLInfNFeBase
{
public:
    // Added to what TXMLInfNFeBase declares. The override has to call the base's step as well as
    // register these two.
    XML_NODE(autXML, TXMLAutXML)
    XML_NODE(pag, TXMLPag)
protected:
    void AfterConstruction() override;
};

class TXMLTNFe : public TXMLNode
{
public:
    XML_NODE(infNFe, TXMLInfNFe)
    XML_NODE(infNFeSupl, TXMLInfNFeSupl)
    XML_NODE_NS(Signature, TXMLSignatureType, XMLSignatureNamespace())
protected:
    void AfterConstruction() override;
};

} // namespace procNFe_v400
