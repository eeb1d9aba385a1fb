/*
 * Declares one class per element type of cteProc, with macros that make the accessors for
 * attributes, text children, complex children and lists. Callers start at GetcteProc and walk
 * down, through CTe and infCte to the content or through protCTe and infProt to the authorisation.
 * A class that has complex children or lists, or is itself a collection, overrides
 * AfterConstruction; one with plain text and attributes does not. Child classes stand before their
 * parents, so that each is complete when a parent names it. The 1.04 binding uses many of the same
 * class names, and the namespace keeps the two apart.
 */
#pragma once
// Typed access to a received CT-e of layout 2.00, the authorised envelope cteProc. The imports
// read documents of layouts 3.00 and 4.00 through it as well, and the version detection reads
// the root's versao through it whatever the layout. Every value is the document's text as
// written; nothing is converted or checked here.
#include "xml/XmlBinding.h"

namespace procCTe_v200 {

inline QString TargetNamespace()
{
    // Namespace names are compared as plain strings, so a change of case or a trailing slash would
    // make it another namespace. It carries no layout number; the layout is told from versao.
    return QStringLiteral("http://www.portalfiscal.inf.br/cte");
}

// A new element type needs a line here and a class below and, if it repeats, a line among the
// lists, as InfQ has. TransformType and EmiDocAnt repeat without a list line, because their
// parents are collections themselves.
XML_DECLARE_NODE(CteProc)
XML_DECLARE_NODE(TCTe)
XML_DECLARE_NODE(InfCte)
XML_DECLARE_NODE(Ide)
XML_DECLARE_NODE(Toma03)
XML_DECLARE_NODE(Toma4)
XML_DECLARE_NODE(TEndereco)
XML_DECLARE_NODE(Compl)
XML_DECLARE_NODE(Fluxo)
XML_DECLARE_NODE(Pass)
XML_DECLARE_NODE(Entrega)
XML_DECLARE_NODE(SemData)
XML_DECLARE_NODE(ComData)
XML_DECLARE_NODE(NoPeriodo)
XML_DECLARE_NODE(SemHora)
XML_DECLARE_NODE(ComHora)
XML_DECLARE_NODE(NoInter)
XML_DECLARE_NODE(ObsCont)
XML_DECLARE_NODE(ObsFisco)
XML_DECLARE_NODE(Emit)
XML_DECLARE_NODE(TEndeEmi)
XML_DECLARE_NODE(Rem)
XML_DECLARE_NODE(TEndReEnt)
XML_DECLARE_NODE(Exped)
XML_DECLARE_NODE(Receb)
XML_DECLARE_NODE(Dest)
XML_DECLARE_NODE(VPrest)
XML_DECLARE_NODE(Comp)
XML_DECLARE_NODE(Imp)
XML_DECLARE_NODE(TImp)
XML_DECLARE_NODE(ICMS00)
XML_DECLARE_NODE(ICMS20)
XML_DECLARE_NODE(ICMS45)
XML_DECLARE_NODE(ICMS60)
XML_DECLARE_NODE(ICMS90)
XML_DECLARE_NODE(ICMSOutraUF)
XML_DECLARE_NODE(ICMSSN)
XML_DECLARE_NODE(InfCTeNorm)
XML_DECLARE_NODE(InfCarga)
XML_DECLARE_NODE(InfQ)
XML_DECLARE_NODE(InfDoc)
XML_DECLARE_NODE(InfNF)
XML_DECLARE_NODE(TUnidadeTransp)
XML_DECLARE_NODE(LacUnidTransp)
XML_DECLARE_NODE(TUnidCarga)
XML_DECLARE_NODE(LacUnidCarga)
XML_DECLARE_NODE(InfNFe)
XML_DECLARE_NODE(InfOutros)
XML_DECLARE_NODE(DocAnt)
XML_DECLARE_NODE(EmiDocAnt)
XML_DECLARE_NODE(IdDocAnt)
XML_DECLARE_NODE(IdDocAntPap)
XML_DECLARE_NODE(IdDocAntEle)
XML_DECLARE_NODE(Seg)
XML_DECLARE_NODE(InfModal)
XML_DECLARE_NODE(Peri)
XML_DECLARE_NODE(VeicNovos)
XML_DECLARE_NODE(Cobr)
XML_DECLARE_NODE(Fat)
XML_DECLARE_NODE(Dup)
XML_DECLARE_NODE(InfCteSub)
XML_DECLARE_NODE(TomaICMS)
XML_DECLARE_NODE(RefNF)
XML_DECLARE_NODE(TomaNaoICMS)
XML_DECLARE_NODE(InfCteComp)
XML_DECLARE_NODE(InfCteAnu)
XML_DECLARE_NODE(AutXML)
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
XML_DECLARE_NODE(TProtCTe)
XML_DECLARE_NODE(InfProt)

XML_DECLARE_LIST(Pass)
XML_DECLARE_LIST(Comp)
XML_DECLARE_LIST(InfQ)
XML_DECLARE_LIST(InfNF)
XML_DECLARE_LIST(InfNFe)
XML_DECLARE_LIST(InfOutros)
XML_DECLARE_LIST(TUnidadeTransp)
XML_DECLARE_LIST(LacUnidTransp)
XML_DECLARE_LIST(TUnidCarga)
XML_DECLARE_LIST(LacUnidCarga)
XML_DECLARE_LIST(IdDocAnt)
XML_DECLARE_LIST(IdDocAntPap)
XML_DECLARE_LIST(IdDocAntEle)
XML_DECLARE_LIST(Seg)
XML_DECLARE_LIST(Peri)
XML_DECLARE_LIST(VeicNovos)
XML_DECLARE_LIST(Dup)

// ---- Signature and authorisation protocol ---------------------------------------------------

class TXMLCanonicalizationMethod : public TXMLNode
{
public:
    // XML-Signature writes the method as a whole URI, not as a short name, so compare the full
    // text.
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

// Its own XPath children are its items.
class TXMLTransformType : public TXMLNode, public TXMLTextCollection
{
public:
    XML_ATTRIBUTE(Algorithm)
protected:
    void AfterConstruction() override;
};

// Its own Transform children are its items.
class TXMLTransformsType : public TXMLNode, public TXMLNodeCollectionOf<TXMLTransformType>
{
protected:
    // Two Transform children give two items on the node that Transforms returns; there is no inner
    // list to ask for.
    void AfterConstruction() override;
};

class TXMLReferenceType : public TXMLNode
{
public:
    // In a signed CT-e the URI is a # followed by the Id of the signed element, infCte.
    // DigestValue is Base64 text and must be decoded before it is compared with raw hash bytes.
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
    // Reference is a node and not a list, so one signed reference is reached here. The signature
    // value is computed over this SignedInfo element, which covers the content indirectly, through
    // the digest in Reference.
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
    // Base64 text of the DER certificate, without the BEGIN and END lines of a PEM file. Code that
    // expects PEM must add them.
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
    // The chCTe value is the bare key and ties the protocol to its CT-e; compare it with the Id of
    // infCte without that Id's prefix. The status cStat is text too, so test it against "100" and
    // not the number 100. The wording in xMotivo is for people and no basis for a decision.
    XML_ATTRIBUTE(Id)
    XML_TEXT(tpAmb)
    XML_TEXT(verAplic)
    XML_TEXT(chCTe)
    XML_TEXT(dhRecbto)
    XML_TEXT(nProt)
    XML_TEXT(digVal)
    XML_TEXT(cStat)
    XML_TEXT(xMotivo)
};

class TXMLTProtCTe : public TXMLNode
{
public:
    // The attribute versao also exists on cteProc and on infCte. These are three separate values,
    // so take the one of the element you mean.
    XML_ATTRIBUTE(versao)
    XML_NODE(infProt, TXMLInfProt)
    XML_NODE_NS(Signature, TXMLSignatureType, XMLSignatureNamespace())
protected:
    void AfterConstruction() override;
};

// ---- Identification -------------------------------------------------------------------------

class TXMLToma03 : public TXMLNode
{
public:
    // A code that points to a party already in the document: 0 is rem, 1 exped, 2 receb and 3
    // dest. With 3, the taker's name and address are read from dest.
    XML_TEXT(toma)
};

// Address of the taker, sender, dispatcher, receiver and addressee.
class TXMLTEndereco : public TXMLNode
{
public:
    // Keep the codes as text. A CEP of 01234000 turned into a number would become 1234000 and lose
    // a digit.
    XML_TEXT(xLgr)
    XML_TEXT(nro)
    XML_TEXT(xCpl)
    XML_TEXT(xBairro)
    XML_TEXT(cMun)
    XML_TEXT(xMun)
    XML_TEXT(CEP)
    XML_TEXT(UF)
    XML_TEXT(cPais)
    XML_TEXT(xPais)
};

class TXMLToma4 : public TXMLNode
{
public:
    // The taker here is none of the four parties, so its data stand in this node. CNPJ and CPF are
    // alternatives, for a company or a person, so readers have to look at both, here and in the
    // other classes that have the pair.
    XML_TEXT(toma)
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(IE)
    XML_TEXT(xNome)
    XML_TEXT(xFant)
    XML_TEXT(fone)
    XML_NODE(enderToma, TXMLTEndereco)
    XML_TEXT(email)
protected:
    void AfterConstruction() override;
};

// The taker stands in either toma03 or toma4, so code that wants it must try both.
class TXMLIde : public TXMLNode
{
public:
    // Most of the access key comes from these fields. Its parts are cUF, year and month of issue,
    // the issuer's CNPJ, mod, serie, nCT, tpEmis, cCT and cDV, with widths 2+4+14+2+3+9+1+8+1 =
    // 44. The key pads with zeros: nCT 123 appears in it as 000000123, so pad before comparing.
    XML_TEXT(cUF)
    XML_TEXT(cCT)
    XML_TEXT(CFOP)
    XML_TEXT(natOp)
    XML_TEXT(forPag)
    XML_TEXT(mod)
    XML_TEXT(serie)
    XML_TEXT(nCT)
    XML_TEXT(dhEmi)
    XML_TEXT(tpImp)
    XML_TEXT(tpEmis)
    XML_TEXT(cDV)
    XML_TEXT(tpAmb)
    XML_TEXT(tpCTe)
    XML_TEXT(procEmi)
    XML_TEXT(verProc)
    XML_TEXT(refCTE)
    XML_TEXT(cMunEnv)
    XML_TEXT(xMunEnv)
    XML_TEXT(UFEnv)
    XML_TEXT(modal)
    XML_TEXT(tpServ)
    XML_TEXT(cMunIni)
    XML_TEXT(xMunIni)
    XML_TEXT(UFIni)
    XML_TEXT(cMunFim)
    XML_TEXT(xMunFim)
    XML_TEXT(UFFim)
    XML_TEXT(retira)
    XML_TEXT(xDetRetira)
    XML_NODE(toma03, TXMLToma03)
    XML_NODE(toma4, TXMLToma4)
    XML_TEXT(dhCont)
    XML_TEXT(xJust)
protected:
    void AfterConstruction() override;
};

// ---- Complementary data ---------------------------------------------------------------------

class TXMLPass : public TXMLNode
{
public:
    XML_TEXT(xPass)
};

class TXMLFluxo : public TXMLNode
{
public:
    // The route runs from xOrig through the pass items in document order to xDest, so two pass
    // elements make four points.
    XML_TEXT(xOrig)
    XML_LIST(pass, TXMLPassList, FPass)
    XML_TEXT(xDest)
    XML_TEXT(xRota)
protected:
    void AfterConstruction() override;
};

class TXMLSemData : public TXMLNode
{
public:
    XML_TEXT(tpPer)
};

class TXMLComData : public TXMLNode
{
public:
    // One set date, where TXMLNoPeriodo has a span from dIni to dFim. The three date classes all
    // have tpPer, so read it from the group that is present.
    XML_TEXT(tpPer)
    XML_TEXT(dProg)
};

class TXMLNoPeriodo : public TXMLNode
{
public:
    XML_TEXT(tpPer)
    XML_TEXT(dIni)
    XML_TEXT(dFim)
};

class TXMLSemHora : public TXMLNode
{
public:
    XML_TEXT(tpHor)
};

class TXMLComHora : public TXMLNode
{
public:
    XML_TEXT(tpHor)
    XML_TEXT(hProg)
};

class TXMLNoInter : public TXMLNode
{
public:
    // A delivery between 08:00 and 12:00 uses hIni and hFim here, while one at a set hour uses
    // hProg of TXMLComHora. As with tpPer, tpHor exists in all three time classes.
    XML_TEXT(tpHor)
    XML_TEXT(hIni)
    XML_TEXT(hFim)
};

// A document holds one date group and one time group.
class TXMLEntrega : public TXMLNode
{
public:
    XML_NODE(semData, TXMLSemData)
    XML_NODE(comData, TXMLComData)
    XML_NODE(noPeriodo, TXMLNoPeriodo)
    XML_NODE(semHora, TXMLSemHora)
    XML_NODE(comHora, TXMLComHora)
    XML_NODE(noInter, TXMLNoInter)
protected:
    void AfterConstruction() override;
};

class TXMLObsCont : public TXMLNode
{
public:
    // The label of the remark is an attribute and its content a child element, so reading one
    // remark takes both accessors.
    XML_ATTRIBUTE(xCampo)
    XML_TEXT(xTexto)
};

class TXMLObsFisco : public TXMLNode
{
public:
    XML_ATTRIBUTE(xCampo)
    XML_TEXT(xTexto)
};

// ObsCont and ObsFisco are single children: the first element of each name.
class TXMLCompl : public TXMLNode
{
public:
    XML_TEXT(xCaracAd)
    XML_TEXT(xCaracSer)
    XML_TEXT(xEmi)
    XML_NODE(fluxo, TXMLFluxo)
    XML_NODE(Entrega, TXMLEntrega)
    XML_TEXT(origCalc)
    XML_TEXT(destCalc)
    XML_TEXT(xObs)
    XML_NODE(ObsCont, TXMLObsCont)
    XML_NODE(ObsFisco, TXMLObsFisco)
protected:
    void AfterConstruction() override;
};

// ---- Parties --------------------------------------------------------------------------------

// The issuer's address: no country, the telephone last.
class TXMLTEndeEmi : public TXMLNode
{
public:
    XML_TEXT(xLgr)
    XML_TEXT(nro)
    XML_TEXT(xCpl)
    XML_TEXT(xBairro)
    XML_TEXT(cMun)
    XML_TEXT(xMun)
    XML_TEXT(CEP)
    XML_TEXT(UF)
    XML_TEXT(fone)
};

class TXMLEmit : public TXMLNode
{
public:
    // The issuer has no CPF accessor, unlike the other parties, so code shared between the parties
    // cannot count on one.
    XML_TEXT(CNPJ)
    XML_TEXT(IE)
    XML_TEXT(xNome)
    XML_TEXT(xFant)
    XML_NODE(enderEmit, TXMLTEndeEmi)
protected:
    void AfterConstruction() override;
};

// Pick-up and delivery place.
class TXMLTEndReEnt : public TXMLNode
{
public:
    // The street fields match those of TXMLTEndereco, but CEP and country are not there, and the
    // place names its own holder. The two classes cannot stand in for each other.
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(xNome)
    XML_TEXT(xLgr)
    XML_TEXT(nro)
    XML_TEXT(xCpl)
    XML_TEXT(xBairro)
    XML_TEXT(cMun)
    XML_TEXT(xMun)
    XML_TEXT(UF)
};

class TXMLRem : public TXMLNode
{
public:
    // The notes carried are not found here as in the 1.04 binding, but in TXMLInfDoc. Of rem,
    // exped, receb and dest, this is the one with xFant.
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(IE)
    XML_TEXT(xNome)
    XML_TEXT(xFant)
    XML_TEXT(fone)
    XML_NODE(enderReme, TXMLTEndereco)
    XML_TEXT(email)
    XML_NODE(locColeta, TXMLTEndReEnt)
protected:
    void AfterConstruction() override;
};

class TXMLExped : public TXMLNode
{
public:
    // TXMLReceb has the same fields, but its address is called enderReceb. Code that treats both
    // alike must still pick the address accessor by party.
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(IE)
    XML_TEXT(xNome)
    XML_TEXT(fone)
    XML_NODE(enderExped, TXMLTEndereco)
    XML_TEXT(email)
protected:
    void AfterConstruction() override;
};

class TXMLReceb : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(IE)
    XML_TEXT(xNome)
    XML_TEXT(fone)
    XML_NODE(enderReceb, TXMLTEndereco)
    XML_TEXT(email)
protected:
    void AfterConstruction() override;
};

class TXMLDest : public TXMLNode
{
public:
    // ISUF is the addressee's SUFRAMA registration. The delivery place locEnt is separate from
    // enderDest, which stays the addressee's own address.
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(IE)
    XML_TEXT(xNome)
    XML_TEXT(fone)
    XML_TEXT(ISUF)
    XML_NODE(enderDest, TXMLTEndereco)
    XML_TEXT(email)
    XML_NODE(locEnt, TXMLTEndReEnt)
protected:
    void AfterConstruction() override;
};

// ---- Service values and taxes ---------------------------------------------------------------

class TXMLComp : public TXMLNode
{
public:
    XML_TEXT(xNome)
    XML_TEXT(vComp)
};

class TXMLVPrest : public TXMLNode
{
public:
    // The price of the service, vTPrest, and the amount to receive, vRec, can differ, so one does
    // not replace the other. Amounts are written with a decimal point: convert 1250.50 with the C
    // locale, since Brazilian settings take the point as a thousands separator.
    XML_TEXT(vTPrest)
    XML_TEXT(vRec)
    XML_LIST(Comp, TXMLCompList, FComp)
protected:
    void AfterConstruction() override;
};

class TXMLICMS00 : public TXMLNode
{
public:
    // The rate is a percentage: vBC 1000.00 at pICMS 12.00 gives vICMS 120.00.
    XML_TEXT(CST)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
};

class TXMLICMS20 : public TXMLNode
{
public:
    // The base in vBC is already reduced. A service of 1000.00 with pRedBC 20.00 has vBC 800.00
    // and, at 12.00, vICMS 96.00. Applying pRedBC again would cut the base twice.
    XML_TEXT(CST)
    XML_TEXT(pRedBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
};

class TXMLICMS45 : public TXMLNode
{
public:
    // No base, rate or tax can be read here. The group covers CST 40, 41 and 51, so take the code
    // from CST and not from the element's name.
    XML_TEXT(CST)
};

class TXMLICMS60 : public TXMLNode
{
public:
    // The tax was withheld earlier by substitution, hence the names ending in STRet. There is no
    // vBC or vICMS, so code that reads the other groups needs its own branch here.
    XML_TEXT(CST)
    XML_TEXT(vBCSTRet)
    XML_TEXT(vICMSSTRet)
    XML_TEXT(pICMSSTRet)
    XML_TEXT(vCred)
};

class TXMLICMS90 : public TXMLNode
{
public:
    XML_TEXT(CST)
    XML_TEXT(pRedBC)
    XML_TEXT(vBC)
    XML_TEXT(pICMS)
    XML_TEXT(vICMS)
    XML_TEXT(vCred)
};

class TXMLICMSOutraUF : public TXMLNode
{
public:
    // The same figures as in TXMLICMS90, apart from vCred, but with a suffix on their names: vBC
    // there is vBCOutraUF here. A common reader has to map them.
    XML_TEXT(CST)
    XML_TEXT(pRedBCOutraUF)
    XML_TEXT(vBCOutraUF)
    XML_TEXT(pICMSOutraUF)
    XML_TEXT(vICMSOutraUF)
};

class TXMLICMSSN : public TXMLNode
{
public:
    // The one tax group without a CST accessor; it is known by its presence, and indSN is a flag,
    // not an amount.
    XML_TEXT(indSN)
};

// A document holds one of the groups; callers tell which by its CST.
class TXMLTImp : public TXMLNode
{
public:
    XML_NODE(ICMS00, TXMLICMS00)
    XML_NODE(ICMS20, TXMLICMS20)
    XML_NODE(ICMS45, TXMLICMS45)
    XML_NODE(ICMS60, TXMLICMS60)
    XML_NODE(ICMS90, TXMLICMS90)
    XML_NODE(ICMSOutraUF, TXMLICMSOutraUF)
    XML_NODE(ICMSSN, TXMLICMSSN)
protected:
    void AfterConstruction() override;
};

class TXMLImp : public TXMLNode
{
public:
    // The total in vTotTrib stands beside the ICMS group, not inside it, and is not the ICMS
    // amount.
    XML_NODE(ICMS, TXMLTImp)
    XML_TEXT(vTotTrib)
    XML_TEXT(infAdFisco)
protected:
    void AfterConstruction() override;
};

// ---- Normal CT-e: cargo and the documents carried -------------------------------------------

class TXMLInfQ : public TXMLNode
{
public:
    // Each item measures the same cargo in its own unit, so quantities must not be added across
    // items: 1500 kg and 20 boxes are two views of one load.
    XML_TEXT(cUnid)
    XML_TEXT(tpMed)
    XML_TEXT(qCarga)
};

class TXMLInfCarga : public TXMLNode
{
public:
    XML_TEXT(vCarga)
    XML_TEXT(proPred)
    XML_TEXT(xOutCat)
    XML_LIST(infQ, TXMLInfQList, FInfQ)
protected:
    void AfterConstruction() override;
};

class TXMLLacUnidCarga : public TXMLNode
{
public:
    XML_TEXT(nLacre)
};

// A cargo unit.
class TXMLTUnidCarga : public TXMLNode
{
public:
    // Cargo units are reached in two ways, inside a transport unit or directly under a note. Both
    // use this class.
    XML_TEXT(tpUnidCarga)
    XML_TEXT(idUnidCarga)
    XML_LIST(lacUnidCarga, TXMLLacUnidCargaList, FLacUnidCarga)
    XML_TEXT(qtdRat)
protected:
    void AfterConstruction() override;
};

class TXMLLacUnidTransp : public TXMLNode
{
public:
    XML_TEXT(nLacre)
};

// A transport unit.
class TXMLTUnidadeTransp : public TXMLNode
{
public:
    // A vehicle with two containers is one item here with two in infUnidCarga. Its own seals are
    // in lacUnidTransp, those of the containers in their own lists.
    XML_TEXT(tpUnidTransp)
    XML_TEXT(idUnidTransp)
    XML_LIST(lacUnidTransp, TXMLLacUnidTranspList, FLacUnidTransp)
    XML_LIST(infUnidCarga, TXMLTUnidCargaList, FInfUnidCarga)
    XML_TEXT(qtdRat)
protected:
    void AfterConstruction() override;
};

// A paper note carried.
class TXMLInfNF : public TXMLNode
{
public:
    // To gather all cargo units of a note, read infUnidCarga here and also the one inside each
    // infUnidTransp. The same goes for TXMLInfNFe and TXMLInfOutros.
    XML_TEXT(nRoma)
    XML_TEXT(nPed)
    XML_TEXT(mod)
    XML_TEXT(serie)
    XML_TEXT(nDoc)
    XML_TEXT(dEmi)
    XML_TEXT(vBC)
    XML_TEXT(vICMS)
    XML_TEXT(vBCST)
    XML_TEXT(vST)
    XML_TEXT(vProd)
    XML_TEXT(vNF)
    XML_TEXT(nCFOP)
    XML_TEXT(nPeso)
    XML_TEXT(PIN)
    XML_TEXT(dPrev)
    XML_LIST(infUnidTransp, TXMLTUnidadeTranspList, FInfUnidTransp)
    XML_LIST(infUnidCarga, TXMLTUnidCargaList, FInfUnidCarga)
protected:
    void AfterConstruction() override;
};

// An NF-e carried.
class TXMLInfNFe : public TXMLNode
{
public:
    // Issuer, series and number have no accessors, because the 44-digit key holds them: digits 7
    // to 20 are the issuer's CNPJ, 23 to 25 the series and 26 to 34 the number.
    XML_TEXT(chave)
    XML_TEXT(PIN)
    XML_TEXT(dPrev)
    XML_LIST(infUnidTransp, TXMLTUnidadeTranspList, FInfUnidTransp)
    XML_LIST(infUnidCarga, TXMLTUnidCargaList, FInfUnidCarga)
protected:
    void AfterConstruction() override;
};

// Any other document carried.
class TXMLInfOutros : public TXMLNode
{
public:
    // The value is vDocFisc here and vNF in TXMLInfNF, while TXMLInfNFe has none. A sum over the
    // documents must treat the three kinds separately.
    XML_TEXT(tpDoc)
    XML_TEXT(descOutros)
    XML_TEXT(nDoc)
    XML_TEXT(dEmi)
    XML_TEXT(vDocFisc)
    XML_TEXT(dPrev)
    XML_LIST(infUnidTransp, TXMLTUnidadeTranspList, FInfUnidTransp)
    XML_LIST(infUnidCarga, TXMLTUnidCargaList, FInfUnidCarga)
protected:
    void AfterConstruction() override;
};

class TXMLInfDoc : public TXMLNode
{
public:
    // The documents are split by kind, so a full count adds the three lists.
    XML_LIST(infNF, TXMLInfNFList, FInfNF)
    XML_LIST(infNFe, TXMLInfNFeList, FInfNFe)
    XML_LIST(infOutros, TXMLInfOutrosList, FInfOutros)
protected:
    void AfterConstruction() override;
};

// ---- Normal CT-e: previous documents, insurance, modal, dangerous goods, vehicles -----------

class TXMLIdDocAntPap : public TXMLNode
{
public:
    // A paper document is identified by its type, series, number and date together, an electronic
    // one by its key alone.
    XML_TEXT(tpDoc)
    XML_TEXT(serie)
    XML_TEXT(subser)
    XML_TEXT(nDoc)
    XML_TEXT(dEmi)
};

class TXMLIdDocAntEle : public TXMLNode
{
public:
    XML_TEXT(chave)
};

class TXMLIdDocAnt : public TXMLNode
{
public:
    XML_LIST(idDocAntPap, TXMLIdDocAntPapList, FIdDocAntPap)
    XML_LIST(idDocAntEle, TXMLIdDocAntEleList, FIdDocAntEle)
protected:
    void AfterConstruction() override;
};

class TXMLEmiDocAnt : public TXMLNode
{
public:
    // These fields describe the issuer of the previous documents, not the emit of this CT-e.
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(IE)
    XML_TEXT(UF)
    XML_TEXT(xNome)
    XML_LIST(idDocAnt, TXMLIdDocAntList, FIdDocAnt)
protected:
    void AfterConstruction() override;
};

// Its own emiDocAnt children are its items.
class TXMLDocAnt : public TXMLNode, public TXMLNodeCollectionOf<TXMLEmiDocAnt>
{
protected:
    void AfterConstruction() override;
};

class TXMLSeg : public TXMLNode
{
public:
    // The vCarga here is the value given for the insurance and is a different element from the
    // vCarga of infCarga.
    XML_TEXT(respSeg)
    XML_TEXT(xSeg)
    XML_TEXT(nApol)
    XML_TEXT(nAver)
    XML_TEXT(vCarga)
};

// The modal block inside it is reached through the plain node only.
class TXMLInfModal : public TXMLNode
{
public:
    // The version of the modal's own layout, which need not equal the versao of infCte.
    XML_ATTRIBUTE(versaoModal)
};

class TXMLPeri : public TXMLNode
{
public:
    XML_TEXT(nONU)
    XML_TEXT(xNomeAE)
    XML_TEXT(xClaRisco)
    XML_TEXT(grEmb)
    XML_TEXT(qTotProd)
    XML_TEXT(qVolTipo)
    XML_TEXT(pontoFulgor)
};

class TXMLVeicNovos : public TXMLNode
{
public:
    // One item is one vehicle, known by its chassi. There is no quantity field, so the number of
    // vehicles is the number of items.
    XML_TEXT(chassi)
    XML_TEXT(cCor)
    XML_TEXT(xCor)
    XML_TEXT(cMod)
    XML_TEXT(vUnit)
    XML_TEXT(vFrete)
};

// ---- Normal CT-e: billing and substitution --------------------------------------------------

class TXMLFat : public TXMLNode
{
public:
    // All values are read as written, and vLiq is not worked out here. A bill with vOrig 1000.00
    // and vDesc 50.00 states vLiq 950.00.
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

class TXMLCobr : public TXMLNode
{
public:
    // The bill is one node and its instalments a list: 900.00 paid in three parts is one fat and
    // three dup of 300.00.
    XML_NODE(fat, TXMLFat)
    XML_LIST(dup, TXMLDupList, FDup)
protected:
    void AfterConstruction() override;
};

class TXMLRefNF : public TXMLNode
{
public:
    // Here nro is the number of the note, while in the address classes it is the house number. The
    // sub-series is subserie, but subser in TXMLIdDocAntPap.
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
    XML_TEXT(mod)
    XML_TEXT(serie)
    XML_TEXT(subserie)
    XML_TEXT(nro)
    XML_TEXT(valor)
    XML_TEXT(dEmi)
};

// A document holds one of the three references.
class TXMLTomaICMS : public TXMLNode
{
public:
    XML_TEXT(refNFe)
    XML_NODE(refNF, TXMLRefNF)
    XML_TEXT(refCte)
protected:
    void AfterConstruction() override;
};

class TXMLTomaNaoICMS : public TXMLNode
{
public:
    XML_TEXT(refCteAnu)
};

class TXMLInfCteSub : public TXMLNode
{
public:
    // The key of the CT-e being replaced. Which of the two nodes follows depends on whether the
    // taker is an ICMS taxpayer, so callers test for both.
    XML_TEXT(chCte)
    XML_NODE(tomaICMS, TXMLTomaICMS)
    XML_NODE(tomaNaoICMS, TXMLTomaNaoICMS)
protected:
    void AfterConstruction() override;
};

class TXMLInfCTeNorm : public TXMLNode
{
public:
    // The accessors seg, peri and veicNovos return lists, while docAnt returns a node that is
    // itself iterated. There is no contQt as in the 1.04 binding.
    XML_NODE(infCarga, TXMLInfCarga)
    XML_NODE(infDoc, TXMLInfDoc)
    XML_NODE(docAnt, TXMLDocAnt)
    XML_LIST(seg, TXMLSegList, FSeg)
    XML_NODE(infModal, TXMLInfModal)
    XML_LIST(peri, TXMLPeriList, FPeri)
    XML_LIST(veicNovos, TXMLVeicNovosList, FVeicNovos)
    XML_NODE(cobr, TXMLCobr)
    XML_NODE(infCteSub, TXMLInfCteSub)
protected:
    void AfterConstruction() override;
};

// ---- Complement, annulment and downloaders --------------------------------------------------

class TXMLInfCteComp : public TXMLNode
{
public:
    // The node has no amounts: the values of a complement are read from vPrest and imp of infCte.
    XML_TEXT(chave)
};

class TXMLInfCteAnu : public TXMLNode
{
public:
    // Keys go by several spellings, chCte here, chave in infCteComp and chCTe in infProt. As XML
    // names are case-sensitive, one cannot be used for another.
    XML_TEXT(chCte)
    XML_TEXT(dEmi)
};

// A single child of infCte, not a list.
class TXMLAutXML : public TXMLNode
{
public:
    XML_TEXT(CNPJ)
    XML_TEXT(CPF)
};

// ---- Document -------------------------------------------------------------------------------

class TXMLInfCte : public TXMLNode
{
public:
    // Id is "CTe" followed by the 44 digits of the key, so the key starts at the fourth character.
    // Of infCTeNorm, infCteComp and infCteAnu a document holds the one that fits its kind, which
    // tpCTe in ide states.
    XML_ATTRIBUTE(versao)
    XML_ATTRIBUTE(Id)
    XML_NODE(ide, TXMLIde)
    XML_NODE(compl, TXMLCompl)
    XML_NODE(emit, TXMLEmit)
    XML_NODE(rem, TXMLRem)
    XML_NODE(exped, TXMLExped)
    XML_NODE(receb, TXMLReceb)
    XML_NODE(dest, TXMLDest)
    XML_NODE(vPrest, TXMLVPrest)
    XML_NODE(imp, TXMLImp)
    XML_NODE(infCTeNorm, TXMLInfCTeNorm)
    XML_NODE(infCteComp, TXMLInfCteComp)
    XML_NODE(infCteAnu, TXMLInfCteAnu)
    XML_NODE(autXML, TXMLAutXML)
protected:
    void AfterConstruction() override;
};

class TXMLTCTe : public TXMLNode
{
public:
    // The signature is a sibling of infCte, not a part of it, so the signed element does not
    // contain its own signature.
    XML_NODE(infCte, TXMLInfCte)
    XML_NODE_NS(Signature, TXMLSignatureType, XMLSignatureNamespace())
protected:
    void AfterConstruction() override;
};

class TXMLCteProc : public TXMLNode
{
public:
    XML_ATTRIBUTE(versao)
    XML_NODE(CTe, TXMLTCTe)
    XML_NODE(protCTe, TXMLTProtCTe)
protected:
    void AfterConstruction() override;
};

// Binds the document's root cteProc in the CT-e namespace, whatever the layout it was written
// in; a root of another name or namespace fails with "Interface not supported".
IXMLCteProc GetcteProc(const IXMLDocument &doc);

} // namespace procCTe_v200
