#pragma once
// Typed access to a received NF-e 2.00 document, the authorised-note envelope nfeProc. Its types
// bear the names of the later layouts' but are types of their own: a node bound here answers
// only to this layout's interfaces. Every value is the document's text as written; nothing is
// converted or checked here. Reads of absent elements add empty ones to the tree, so the text
// a caller keeps as the document received is the document's SourceXML(), never its XML().
#include "xml/XmlBinding.h"

namespace procNFe_v200 {

#include "bindings/procNFe_family_v200_v310.h"

XML_DECLARE_LIST(ProcRef)

// The IPI of an item: the rows of 3.10's TXMLTIpi, under the name this layout gives it.
using TXMLIPI = TXMLTIpi;
using IXMLIPI = IXMLTIpi;

// ---- Item taxes -----------------------------------------------------------------------------

class TXMLICMS20 : public TXMLICMS20Base
{
};

class TXMLICMS30 : public TXMLICMS30Base
{
};

// vICMS where the later layouts have the exempted vICMSDeson.
class TXMLICMS40 : public TXMLNode
{
public:
    XML_TEXT(orig)
    XML_TEXT(CST)
    XML_TEXT(vICMS)
    XML_TEXT(motDesICMS)
};

class TXMLICMS51 : public TXMLICMS51Base
{
public:
    XML_TEXT(vICMS)
};

class TXMLICMS70 : public TXMLICMS70Base
{
};

class TXMLICMS90 : public TXMLICMS90Base
{
};

class TXMLISSQN : public TXMLNode
{
public:
    XML_TEXT(vBC)
    XML_TEXT(vAliq)
    XML_TEXT(vISSQN)
    XML_TEXT(cMunFG)
    XML_TEXT(cListServ)
    XML_TEXT(cSitTrib)
};

class TXMLImposto : public TXMLImpostoBase
{
};

// ---- Items ----------------------------------------------------------------------------------

class TXMLAdi : public TXMLNode
{
public:
    XML_TEXT(nAdicao)
    XML_TEXT(nSeqAdic)
    XML_TEXT(cFabricante)
    XML_TEXT(vDescDI)
};

// The first DI of a product; its first adi.
class TXMLDI : public TXMLNode
{
public:
    XML_TEXT(nDI)
    XML_TEXT(dDI)
    XML_TEXT(xLocDesemb)
    XML_TEXT(UFDesemb)
    XML_TEXT(dDesemb)
    XML_TEXT(cExportador)
    XML_NODE(adi, TXMLAdi)
protected:
    void AfterConstruction() override;
};

class TXMLComb : public TXMLCombBase
{
};

class TXMLProd : public TXMLProdBase
{
};

class TXMLDet : public TXMLNode
{
public:
    XML_ATTRIBUTE(nItem)
    XML_NODE(prod, TXMLProd)
    XML_NODE(imposto, TXMLImposto)
    XML_TEXT(infAdProd)
protected:
    void AfterConstruction() override;
};

// ---- Identification and recipient -----------------------------------------------------------

// The issue date is dEmi, the exit date and time dSaiEnt and hSaiEnt.
class TXMLIde : public TXMLIdeBase
{
public:
    XML_TEXT(dEmi)
    XML_TEXT(dSaiEnt)
    XML_TEXT(hSaiEnt)
};

class TXMLDest : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(xNome)
    XML_NODE(enderDest, TXMLTEndereco)
    XML_TEXT(IE)
    XML_TEXT(ISUF)
    XML_TEXT(email)
protected:
    void AfterConstruction() override;
};

// ---- Totals, additional information, export -------------------------------------------------

class TXMLICMSTot : public TXMLICMSTotBase
{
};

class TXMLISSQNtot : public TXMLNode
{
public:
    XML_TEXT(vServ)
    XML_TEXT(vBC)
    XML_TEXT(vISS)
    XML_TEXT(vPIS)
    XML_TEXT(vCOFINS)
};

// obsCont and obsFisco may repeat; their accessors reach the first. procRef is a list here.
class TXMLInfAdic : public TXMLNode
{
public:
    XML_TEXT(infAdFisco)
    XML_TEXT(infCpl)
    XML_NODE(obsCont, TXMLObsCont)
    XML_NODE(obsFisco, TXMLObsFisco)
    XML_LIST(procRef, TXMLProcRefList, FProcRef)
protected:
    void AfterConstruction() override;
};

class TXMLExporta : public TXMLNode
{
public:
    XML_TEXT(UFEmbarq)
    XML_TEXT(xLocEmbarq)
};

// ---- The note -------------------------------------------------------------------------------

class TXMLInfNFe : public TXMLInfNFeBase
{
};

} // namespace procNFe_v200
