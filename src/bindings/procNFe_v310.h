/*
 * Declares the node classes of the 3.10 layout as macro-made accessors over the XML tree. Groups
 * shared with 2.00 come as Base classes from the family header, and the classes here add the 3.10
 * elements to them. That header is included inside the namespace, so its types belong to this
 * layout alone. A class here that declares XML_NODE or XML_LIST members also overrides
 * AfterConstruction, so a new complex child takes two changes: the accessor here and its
 * registration in procNFe_v310.cpp.
 */
#pragma once
// Typed access to a received NF-e 3.10 document, the authorised-note envelope nfeProc. Its
// types bear the names of the 4.00 layout's but are types of their own: a node bound here
// answers only to this layout's interfaces. Every value is the document's text as written;
// nothing is converted or checked here.
#include "xml/XmlBinding.h"

namespace procNFe_v310 {

// Names this layout has beyond those of the family header. The list declaration below gives
// TXMLProd its TXMLDetExportList.
XML_DECLARE_NODE(AutXML)
XML_DECLARE_NODE(DetExport)
XML_DECLARE_NODE(ExportInd)
XML_DECLARE_NODE(ImpostoDevol)
XML_DECLARE_NODE(IPI)
XML_DECLARE_NODE(Pag)
XML_DECLARE_NODE(Card)

XML_DECLARE_LIST(DetExport)
// NVE codes of a product are plain text elements; an empty one has no code to give and its
// read fails.
class TXMLNVEList : public TXMLTextCollection
{
public:
    // Adds the check for an empty code to the plain text read; the 4.00 layout uses
    // TXMLTextCollection itself and has no such check.
    QString Get_Item(int index);
};
using IXMLNVEList = std::shared_ptr<TXMLNVEList>;

#include "bindings/procNFe_family_v200_v310.h"

// ---- Item taxes: returned IPI ----------------------------------------------------------------

// IPI inside impostoDevol; the IPI inside imposto is TXMLTIpi.
class TXMLIPI : public TXMLNode
{
public:
    // In 2.00 the name TXMLIPI is an alias of TXMLTIpi; here it is a separate class with this one
    // element.
    XML_TEXT(vIPIDevol)
};

// Held by TXMLDet beside imposto, not inside it. Child classes are registered per parent, so the
// tag IPI can mean TXMLIPI here and TXMLTIpi in imposto.
class TXMLImpostoDevol : public TXMLNode
{
public:
    XML_TEXT(pDevol)
    XML_NODE(IPI, TXMLIPI)
protected:
    void AfterConstruction() override;
};

// ---- Item taxes: ICMS, IPI, II, ISSQN -------------------------------------------------------

class TXMLICMS20 : public TXMLICMS20Base
{
public:
    // Kept out of the shared base, because 2.00 builds on the same base and has neither element in
    // this group.
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

class TXMLICMS30 : public TXMLICMS30Base
{
public:
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// Has no shared base: 2.00 carries vICMS where this layout has vICMSDeson.
class TXMLICMS40 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// 2.00 adds vICMS alone to the same base; the deferral elements vICMSOp, pDif and vICMSDif come
// with this layout.
class TXMLICMS51 : public TXMLICMS51Base
{
public:
    XML_TEXT(vICMSOp)
    XML_TEXT(pDif)
    XML_TEXT(vICMSDif)
    XML_TEXT(vICMS)
};

class TXMLICMS70 : public TXMLICMS70Base
{
public:
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

class TXMLICMS90 : public TXMLICMS90Base
{
public:
    XML_TEXT(vICMSDeson)
    XML_TEXT(motDesICMS)
};

// Shares its first five elements with 2.00, whose cSitTrib has no accessor here.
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

// The tax groups and their registration come from TXMLImpostoBase, so no override is needed for
// one more text element.
class TXMLImposto : public TXMLImpostoBase
{
public:
    XML_TEXT(vTotTrib)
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

// One item of the detExport list of TXMLProd.
class TXMLDetExport : public TXMLNode
{
public:
    XML_TEXT(nDraw)
    XML_NODE(exportInd, TXMLExportInd)
protected:
    void AfterConstruction() override;
};

class TXMLComb : public TXMLCombBase
{
public:
    XML_TEXT(pMixGN)
};

// DI, med, arma and the other shared children come from TXMLProdBase, whose construction step the
// override has to call.
class TXMLProd : public TXMLProdBase
{
public:
    XML_LIST(NVE, TXMLNVEList, FNVE)
    XML_LIST(detExport, TXMLDetExportList, FDetExport)
    XML_TEXT(nFCI)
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

class TXMLIde : public TXMLIdeBase
{
public:
    // Date and time are one value here; 2.00 splits the exit into dSaiEnt and hSaiEnt and has dEmi
    // for the issue.
    XML_TEXT(dhEmi)
    XML_TEXT(dhSaiEnt)
    XML_TEXT(idDest)
    XML_TEXT(indFinal)
    XML_TEXT(indPres)
};

// CNPJ, CPF and idEstrangeiro are alternatives in the layout. The class offers all three and does
// not tell which one the note has.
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

class TXMLAutXML : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
};

// ---- Totals, transport, billing, payment and closing groups ---------------------------------

class TXMLICMSTot : public TXMLICMSTotBase
{
public:
    XML_TEXT(vICMSDeson)
    XML_TEXT(vTotTrib)
};

// The first five elements are those of 2.00; the rest have no accessor there.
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

class TXMLCard : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(tBand)
    XML_TEXT(cAut)
};

// The payment's own elements lie directly in pag here, while 4.00 puts them one level down, in
// detPag.
class TXMLPag : public TXMLNode
{
public:
    XML_TEXT(tPag)
    XML_TEXT(vPag)
    XML_NODE(card, TXMLCard)
protected:
    void AfterConstruction() override;
};

// procRef is a single node here but a list in 2.00, so calling code cannot treat the two alike.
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

// None of these names matches 2.00, which has UFEmbarq and xLocEmbarq.
class TXMLExporta : public TXMLNode
{
public:
    XML_TEXT(UFSaidaPais)
    XML_TEXT(xLocExporta)
    XML_TEXT(xLocDespacho)
};

// ---- Document root --------------------------------------------------------------------------

class TXMLInfNFe : public TXMLInfNFeBase
{
public:
    // Both are single accessors: where autXML or pag repeats, they reach the first.
    XML_NODE(autXML, TXMLAutXML)
    XML_NODE(pag, TXMLPag)
protected:
    void AfterConstruction() override;
};

} // namespace procNFe_v310
