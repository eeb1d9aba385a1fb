// The NF-e 2.00 binding: every text of a fixture of our own read back through the typed nodes
// and compared with the fixture's own text; the rows where 2.00 differs from the later layouts;
// reads that leave the received text as it came; malformed and foreign documents refused.
#include "bindings/procNFe_v200.h"
#include "bindings/procNFe_v310.h"

#include "ProcCTeTestSupport.h"

#include <set>

#include <gtest/gtest.h>

using namespace procNFe_v200;

namespace {

using ctetest::countNamed;
using ctetest::failure;
using ctetest::FixtureText;
using ctetest::lastElement;
using ctetest::loadFixture;

// The row paths in everyText are written for this fixture. Adding a text or attribute to it makes
// the first test report it as not read until a row is added.
const QString kFixture = QStringLiteral("nfe200_frigorifico.xml");

// Holds no expected value: the caller looks that up by path in the fixture's text, or compares
// with another run of the same rows.
struct Row {
    QString path;
    QString got;
};

// One read through the binding for every text and attribute the fixture holds, by the path
// the fixture holds it at (the later ones of dup and obsCont are not reachable by a row).
std::vector<Row> everyText(const IXMLTNfeProc &root)
{
    // The parents used by many rows are fetched once here. On a document loaded with auto-creation
    // these getters would add a missing group, so the function is meant for documents that hold
    // what the fixture holds.
    IXMLInfNFe inf = root->Get_NFe()->Get_infNFe();
    IXMLIde ide = inf->Get_ide();
    IXMLEmit issuer = inf->Get_emit();
    IXMLDest dest = inf->Get_dest();
    IXMLICMSTot tot = inf->Get_total()->Get_ICMSTot();
    IXMLTransp transp = inf->Get_transp();
    IXMLCobr cobr = inf->Get_cobr();
    IXMLInfAdic adic = inf->Get_infAdic();
    IXMLSignatureType sig = root->Get_NFe()->Get_Signature();
    IXMLReferenceType ref = sig->Get_SignedInfo()->Get_Reference();
    IXMLInfProt prot = root->Get_protNFe()->Get_infProt();
    // The index counts from 0 while nItem in the document is a text of its own. The list is
    // fetched anew on each call, and Get_Item throws for an index past the last item.
    auto det = [&](int i) { return inf->Get_det()->Get_Item(i); };
    auto prod = [&](int i) { return det(i)->Get_prod(); };
    auto tax = [&](int i) { return det(i)->Get_imposto(); };
    // A path starts below the root, marks an attribute with @ and numbers repeated elements from
    // 0, leaving out the number of the first: det is item 0, det[1] the second and det[2] the
    // third. The same notation keys the expected texts, so a typing slip in a path shows up as a
    // mismatch or as a leaf not read. Each item asks only for the tax groups it holds: ICMS00,
    // ICMS20 and ICMS40 in turn. The rows always come in the same order, which lets two runs be
    // compared index by index.
    return {
        {"@versao", root->Get_versao()},
        {"NFe/infNFe/@Id", inf->Get_Id()},
        {"NFe/infNFe/@versao", inf->Get_versao()},
        {"NFe/infNFe/ide/cUF", ide->Get_cUF()},
        {"NFe/infNFe/ide/cNF", ide->Get_cNF()},
        {"NFe/infNFe/ide/natOp", ide->Get_natOp()},
        {"NFe/infNFe/ide/indPag", ide->Get_indPag()},
        {"NFe/infNFe/ide/mod", ide->Get_mod()},
        {"NFe/infNFe/ide/serie", ide->Get_serie()},
        {"NFe/infNFe/ide/nNF", ide->Get_nNF()},
        {"NFe/infNFe/ide/dEmi", ide->Get_dEmi()},
        {"NFe/infNFe/ide/dSaiEnt", ide->Get_dSaiEnt()},
        {"NFe/infNFe/ide/hSaiEnt", ide->Get_hSaiEnt()},
        {"NFe/infNFe/ide/tpNF", ide->Get_tpNF()},
        {"NFe/infNFe/ide/cMunFG", ide->Get_cMunFG()},
        {"NFe/infNFe/ide/NFref/refNF/cUF", ide->Get_NFref()->Get_Item(0)->Get_refNF()->Get_cUF()},
        {"NFe/infNFe/ide/NFref/refNF/AAMM", ide->Get_NFref()->Get_Item(0)->Get_refNF()->Get_AAMM()},
        {"NFe/infNFe/ide/NFref/refNF/CNPJ", ide->Get_NFref()->Get_Item(0)->Get_refNF()->Get_CNPJ()},
        {"NFe/infNFe/ide/NFref/refNF/mod", ide->Get_NFref()->Get_Item(0)->Get_refNF()->Get_mod()},
        {"NFe/infNFe/ide/NFref/refNF/serie", ide->Get_NFref()->Get_Item(0)->Get_refNF()->Get_serie()},
        {"NFe/infNFe/ide/NFref/refNF/nNF", ide->Get_NFref()->Get_Item(0)->Get_refNF()->Get_nNF()},
        {"NFe/infNFe/ide/NFref[1]/refNFe", ide->Get_NFref()->Get_Item(1)->Get_refNFe()},
        {"NFe/infNFe/ide/tpImp", ide->Get_tpImp()},
        {"NFe/infNFe/ide/tpEmis", ide->Get_tpEmis()},
        {"NFe/infNFe/ide/cDV", ide->Get_cDV()},
        {"NFe/infNFe/ide/tpAmb", ide->Get_tpAmb()},
        {"NFe/infNFe/ide/finNFe", ide->Get_finNFe()},
        {"NFe/infNFe/ide/procEmi", ide->Get_procEmi()},
        {"NFe/infNFe/ide/verProc", ide->Get_verProc()},
        {"NFe/infNFe/emit/CNPJ", issuer->Get_CNPJ()},
        {"NFe/infNFe/emit/xNome", issuer->Get_xNome()},
        {"NFe/infNFe/emit/xFant", issuer->Get_xFant()},
        {"NFe/infNFe/emit/enderEmit/xLgr", issuer->Get_enderEmit()->Get_xLgr()},
        {"NFe/infNFe/emit/enderEmit/nro", issuer->Get_enderEmit()->Get_nro()},
        {"NFe/infNFe/emit/enderEmit/xCpl", issuer->Get_enderEmit()->Get_xCpl()},
        {"NFe/infNFe/emit/enderEmit/xBairro", issuer->Get_enderEmit()->Get_xBairro()},
        {"NFe/infNFe/emit/enderEmit/cMun", issuer->Get_enderEmit()->Get_cMun()},
        {"NFe/infNFe/emit/enderEmit/xMun", issuer->Get_enderEmit()->Get_xMun()},
        {"NFe/infNFe/emit/enderEmit/UF", issuer->Get_enderEmit()->Get_UF()},
        {"NFe/infNFe/emit/enderEmit/CEP", issuer->Get_enderEmit()->Get_CEP()},
        {"NFe/infNFe/emit/enderEmit/cPais", issuer->Get_enderEmit()->Get_cPais()},
        {"NFe/infNFe/emit/enderEmit/xPais", issuer->Get_enderEmit()->Get_xPais()},
        {"NFe/infNFe/emit/enderEmit/fone", issuer->Get_enderEmit()->Get_fone()},
        {"NFe/infNFe/emit/IE", issuer->Get_IE()},
        {"NFe/infNFe/emit/IEST", issuer->Get_IEST()},
        {"NFe/infNFe/emit/IM", issuer->Get_IM()},
        {"NFe/infNFe/emit/CNAE", issuer->Get_CNAE()},
        {"NFe/infNFe/emit/CRT", issuer->Get_CRT()},
        {"NFe/infNFe/dest/CNPJ", dest->Get_CNPJ()},
        {"NFe/infNFe/dest/xNome", dest->Get_xNome()},
        {"NFe/infNFe/dest/enderDest/xLgr", dest->Get_enderDest()->Get_xLgr()},
        {"NFe/infNFe/dest/enderDest/nro", dest->Get_enderDest()->Get_nro()},
        {"NFe/infNFe/dest/enderDest/xCpl", dest->Get_enderDest()->Get_xCpl()},
        {"NFe/infNFe/dest/enderDest/xBairro", dest->Get_enderDest()->Get_xBairro()},
        {"NFe/infNFe/dest/enderDest/cMun", dest->Get_enderDest()->Get_cMun()},
        {"NFe/infNFe/dest/enderDest/xMun", dest->Get_enderDest()->Get_xMun()},
        {"NFe/infNFe/dest/enderDest/UF", dest->Get_enderDest()->Get_UF()},
        {"NFe/infNFe/dest/enderDest/CEP", dest->Get_enderDest()->Get_CEP()},
        {"NFe/infNFe/dest/enderDest/cPais", dest->Get_enderDest()->Get_cPais()},
        {"NFe/infNFe/dest/enderDest/xPais", dest->Get_enderDest()->Get_xPais()},
        {"NFe/infNFe/dest/enderDest/fone", dest->Get_enderDest()->Get_fone()},
        {"NFe/infNFe/dest/IE", dest->Get_IE()},
        {"NFe/infNFe/dest/ISUF", dest->Get_ISUF()},
        {"NFe/infNFe/dest/email", dest->Get_email()},
        {"NFe/infNFe/det/@nItem", det(0)->Get_nItem()},
        {"NFe/infNFe/det/prod/cProd", prod(0)->Get_cProd()},
        {"NFe/infNFe/det/prod/cEAN", prod(0)->Get_cEAN()},
        {"NFe/infNFe/det/prod/xProd", prod(0)->Get_xProd()},
        {"NFe/infNFe/det/prod/NCM", prod(0)->Get_NCM()},
        {"NFe/infNFe/det/prod/EXTIPI", prod(0)->Get_EXTIPI()},
        {"NFe/infNFe/det/prod/CFOP", prod(0)->Get_CFOP()},
        {"NFe/infNFe/det/prod/uCom", prod(0)->Get_uCom()},
        {"NFe/infNFe/det/prod/qCom", prod(0)->Get_qCom()},
        {"NFe/infNFe/det/prod/vUnCom", prod(0)->Get_vUnCom()},
        {"NFe/infNFe/det/prod/vProd", prod(0)->Get_vProd()},
        {"NFe/infNFe/det/prod/cEANTrib", prod(0)->Get_cEANTrib()},
        {"NFe/infNFe/det/prod/uTrib", prod(0)->Get_uTrib()},
        {"NFe/infNFe/det/prod/qTrib", prod(0)->Get_qTrib()},
        {"NFe/infNFe/det/prod/vUnTrib", prod(0)->Get_vUnTrib()},
        {"NFe/infNFe/det/prod/vFrete", prod(0)->Get_vFrete()},
        {"NFe/infNFe/det/prod/vSeg", prod(0)->Get_vSeg()},
        {"NFe/infNFe/det/prod/vDesc", prod(0)->Get_vDesc()},
        {"NFe/infNFe/det/prod/vOutro", prod(0)->Get_vOutro()},
        {"NFe/infNFe/det/prod/indTot", prod(0)->Get_indTot()},
        {"NFe/infNFe/det/prod/xPed", prod(0)->Get_xPed()},
        {"NFe/infNFe/det/prod/nItemPed", prod(0)->Get_nItemPed()},
        {"NFe/infNFe/det/imposto/ICMS/ICMS00/orig", tax(0)->Get_ICMS()->Get_ICMS00()->Get_orig()},
        {"NFe/infNFe/det/imposto/ICMS/ICMS00/CST", tax(0)->Get_ICMS()->Get_ICMS00()->Get_CST()},
        {"NFe/infNFe/det/imposto/ICMS/ICMS00/modBC", tax(0)->Get_ICMS()->Get_ICMS00()->Get_modBC()},
        {"NFe/infNFe/det/imposto/ICMS/ICMS00/vBC", tax(0)->Get_ICMS()->Get_ICMS00()->Get_vBC()},
        {"NFe/infNFe/det/imposto/ICMS/ICMS00/pICMS", tax(0)->Get_ICMS()->Get_ICMS00()->Get_pICMS()},
        {"NFe/infNFe/det/imposto/ICMS/ICMS00/vICMS", tax(0)->Get_ICMS()->Get_ICMS00()->Get_vICMS()},
        {"NFe/infNFe/det/imposto/IPI/cEnq", tax(0)->Get_IPI()->Get_cEnq()},
        {"NFe/infNFe/det/imposto/IPI/IPINT/CST", tax(0)->Get_IPI()->Get_IPINT()->Get_CST()},
        {"NFe/infNFe/det/imposto/PIS/PISAliq/CST", tax(0)->Get_PIS()->Get_PISAliq()->Get_CST()},
        {"NFe/infNFe/det/imposto/PIS/PISAliq/vBC", tax(0)->Get_PIS()->Get_PISAliq()->Get_vBC()},
        {"NFe/infNFe/det/imposto/PIS/PISAliq/pPIS", tax(0)->Get_PIS()->Get_PISAliq()->Get_pPIS()},
        {"NFe/infNFe/det/imposto/PIS/PISAliq/vPIS", tax(0)->Get_PIS()->Get_PISAliq()->Get_vPIS()},
        {"NFe/infNFe/det/imposto/COFINS/COFINSAliq/CST", tax(0)->Get_COFINS()->Get_COFINSAliq()->Get_CST()},
        {"NFe/infNFe/det/imposto/COFINS/COFINSAliq/vBC", tax(0)->Get_COFINS()->Get_COFINSAliq()->Get_vBC()},
        {"NFe/infNFe/det/imposto/COFINS/COFINSAliq/pCOFINS", tax(0)->Get_COFINS()->Get_COFINSAliq()->Get_pCOFINS()},
        {"NFe/infNFe/det/imposto/COFINS/COFINSAliq/vCOFINS", tax(0)->Get_COFINS()->Get_COFINSAliq()->Get_vCOFINS()},
        {"NFe/infNFe/det/infAdProd", det(0)->Get_infAdProd()},
        {"NFe/infNFe/det[1]/@nItem", det(1)->Get_nItem()},
        {"NFe/infNFe/det[1]/prod/cProd", prod(1)->Get_cProd()},
        {"NFe/infNFe/det[1]/prod/cEAN", prod(1)->Get_cEAN()},
        {"NFe/infNFe/det[1]/prod/xProd", prod(1)->Get_xProd()},
        {"NFe/infNFe/det[1]/prod/NCM", prod(1)->Get_NCM()},
        {"NFe/infNFe/det[1]/prod/CFOP", prod(1)->Get_CFOP()},
        {"NFe/infNFe/det[1]/prod/uCom", prod(1)->Get_uCom()},
        {"NFe/infNFe/det[1]/prod/qCom", prod(1)->Get_qCom()},
        {"NFe/infNFe/det[1]/prod/vUnCom", prod(1)->Get_vUnCom()},
        {"NFe/infNFe/det[1]/prod/vProd", prod(1)->Get_vProd()},
        {"NFe/infNFe/det[1]/prod/cEANTrib", prod(1)->Get_cEANTrib()},
        {"NFe/infNFe/det[1]/prod/uTrib", prod(1)->Get_uTrib()},
        {"NFe/infNFe/det[1]/prod/qTrib", prod(1)->Get_qTrib()},
        {"NFe/infNFe/det[1]/prod/vUnTrib", prod(1)->Get_vUnTrib()},
        {"NFe/infNFe/det[1]/prod/indTot", prod(1)->Get_indTot()},
        {"NFe/infNFe/det[1]/imposto/ICMS/ICMS20/orig", tax(1)->Get_ICMS()->Get_ICMS20()->Get_orig()},
        {"NFe/infNFe/det[1]/imposto/ICMS/ICMS20/CST", tax(1)->Get_ICMS()->Get_ICMS20()->Get_CST()},
        {"NFe/infNFe/det[1]/imposto/ICMS/ICMS20/modBC", tax(1)->Get_ICMS()->Get_ICMS20()->Get_modBC()},
        {"NFe/infNFe/det[1]/imposto/ICMS/ICMS20/pRedBC", tax(1)->Get_ICMS()->Get_ICMS20()->Get_pRedBC()},
        {"NFe/infNFe/det[1]/imposto/ICMS/ICMS20/vBC", tax(1)->Get_ICMS()->Get_ICMS20()->Get_vBC()},
        {"NFe/infNFe/det[1]/imposto/ICMS/ICMS20/pICMS", tax(1)->Get_ICMS()->Get_ICMS20()->Get_pICMS()},
        {"NFe/infNFe/det[1]/imposto/ICMS/ICMS20/vICMS", tax(1)->Get_ICMS()->Get_ICMS20()->Get_vICMS()},
        {"NFe/infNFe/det[1]/imposto/PIS/PISNT/CST", tax(1)->Get_PIS()->Get_PISNT()->Get_CST()},
        {"NFe/infNFe/det[1]/imposto/COFINS/COFINSNT/CST", tax(1)->Get_COFINS()->Get_COFINSNT()->Get_CST()},
        {"NFe/infNFe/det[2]/@nItem", det(2)->Get_nItem()},
        {"NFe/infNFe/det[2]/prod/cProd", prod(2)->Get_cProd()},
        {"NFe/infNFe/det[2]/prod/cEAN", prod(2)->Get_cEAN()},
        {"NFe/infNFe/det[2]/prod/xProd", prod(2)->Get_xProd()},
        {"NFe/infNFe/det[2]/prod/NCM", prod(2)->Get_NCM()},
        {"NFe/infNFe/det[2]/prod/CFOP", prod(2)->Get_CFOP()},
        {"NFe/infNFe/det[2]/prod/uCom", prod(2)->Get_uCom()},
        {"NFe/infNFe/det[2]/prod/qCom", prod(2)->Get_qCom()},
        {"NFe/infNFe/det[2]/prod/vUnCom", prod(2)->Get_vUnCom()},
        {"NFe/infNFe/det[2]/prod/vProd", prod(2)->Get_vProd()},
        {"NFe/infNFe/det[2]/prod/cEANTrib", prod(2)->Get_cEANTrib()},
        {"NFe/infNFe/det[2]/prod/uTrib", prod(2)->Get_uTrib()},
        {"NFe/infNFe/det[2]/prod/qTrib", prod(2)->Get_qTrib()},
        {"NFe/infNFe/det[2]/prod/vUnTrib", prod(2)->Get_vUnTrib()},
        {"NFe/infNFe/det[2]/prod/indTot", prod(2)->Get_indTot()},
        {"NFe/infNFe/det[2]/imposto/ICMS/ICMS40/orig", tax(2)->Get_ICMS()->Get_ICMS40()->Get_orig()},
        {"NFe/infNFe/det[2]/imposto/ICMS/ICMS40/CST", tax(2)->Get_ICMS()->Get_ICMS40()->Get_CST()},
        {"NFe/infNFe/det[2]/imposto/ICMS/ICMS40/vICMS", tax(2)->Get_ICMS()->Get_ICMS40()->Get_vICMS()},
        {"NFe/infNFe/det[2]/imposto/ICMS/ICMS40/motDesICMS", tax(2)->Get_ICMS()->Get_ICMS40()->Get_motDesICMS()},
        {"NFe/infNFe/det[2]/imposto/IPI/clEnq", tax(2)->Get_IPI()->Get_clEnq()},
        {"NFe/infNFe/det[2]/imposto/IPI/CNPJProd", tax(2)->Get_IPI()->Get_CNPJProd()},
        {"NFe/infNFe/det[2]/imposto/IPI/cSelo", tax(2)->Get_IPI()->Get_cSelo()},
        {"NFe/infNFe/det[2]/imposto/IPI/qSelo", tax(2)->Get_IPI()->Get_qSelo()},
        {"NFe/infNFe/det[2]/imposto/IPI/cEnq", tax(2)->Get_IPI()->Get_cEnq()},
        {"NFe/infNFe/det[2]/imposto/IPI/IPITrib/CST", tax(2)->Get_IPI()->Get_IPITrib()->Get_CST()},
        {"NFe/infNFe/det[2]/imposto/IPI/IPITrib/vBC", tax(2)->Get_IPI()->Get_IPITrib()->Get_vBC()},
        {"NFe/infNFe/det[2]/imposto/IPI/IPITrib/pIPI", tax(2)->Get_IPI()->Get_IPITrib()->Get_pIPI()},
        {"NFe/infNFe/det[2]/imposto/IPI/IPITrib/vIPI", tax(2)->Get_IPI()->Get_IPITrib()->Get_vIPI()},
        {"NFe/infNFe/det[2]/imposto/PIS/PISOutr/CST", tax(2)->Get_PIS()->Get_PISOutr()->Get_CST()},
        {"NFe/infNFe/det[2]/imposto/PIS/PISOutr/vBC", tax(2)->Get_PIS()->Get_PISOutr()->Get_vBC()},
        {"NFe/infNFe/det[2]/imposto/PIS/PISOutr/pPIS", tax(2)->Get_PIS()->Get_PISOutr()->Get_pPIS()},
        {"NFe/infNFe/det[2]/imposto/PIS/PISOutr/vPIS", tax(2)->Get_PIS()->Get_PISOutr()->Get_vPIS()},
        {"NFe/infNFe/det[2]/imposto/COFINS/COFINSOutr/CST", tax(2)->Get_COFINS()->Get_COFINSOutr()->Get_CST()},
        {"NFe/infNFe/det[2]/imposto/COFINS/COFINSOutr/vBC", tax(2)->Get_COFINS()->Get_COFINSOutr()->Get_vBC()},
        {"NFe/infNFe/det[2]/imposto/COFINS/COFINSOutr/pCOFINS", tax(2)->Get_COFINS()->Get_COFINSOutr()->Get_pCOFINS()},
        {"NFe/infNFe/det[2]/imposto/COFINS/COFINSOutr/vCOFINS", tax(2)->Get_COFINS()->Get_COFINSOutr()->Get_vCOFINS()},
        {"NFe/infNFe/total/ICMSTot/vBC", tot->Get_vBC()},
        {"NFe/infNFe/total/ICMSTot/vICMS", tot->Get_vICMS()},
        {"NFe/infNFe/total/ICMSTot/vBCST", tot->Get_vBCST()},
        {"NFe/infNFe/total/ICMSTot/vST", tot->Get_vST()},
        {"NFe/infNFe/total/ICMSTot/vProd", tot->Get_vProd()},
        {"NFe/infNFe/total/ICMSTot/vFrete", tot->Get_vFrete()},
        {"NFe/infNFe/total/ICMSTot/vSeg", tot->Get_vSeg()},
        {"NFe/infNFe/total/ICMSTot/vDesc", tot->Get_vDesc()},
        {"NFe/infNFe/total/ICMSTot/vII", tot->Get_vII()},
        {"NFe/infNFe/total/ICMSTot/vIPI", tot->Get_vIPI()},
        {"NFe/infNFe/total/ICMSTot/vPIS", tot->Get_vPIS()},
        {"NFe/infNFe/total/ICMSTot/vCOFINS", tot->Get_vCOFINS()},
        {"NFe/infNFe/total/ICMSTot/vOutro", tot->Get_vOutro()},
        {"NFe/infNFe/total/ICMSTot/vNF", tot->Get_vNF()},
        {"NFe/infNFe/transp/modFrete", transp->Get_modFrete()},
        {"NFe/infNFe/transp/transporta/CNPJ", transp->Get_transporta()->Get_CNPJ()},
        {"NFe/infNFe/transp/transporta/xNome", transp->Get_transporta()->Get_xNome()},
        {"NFe/infNFe/transp/transporta/IE", transp->Get_transporta()->Get_IE()},
        {"NFe/infNFe/transp/transporta/xEnder", transp->Get_transporta()->Get_xEnder()},
        {"NFe/infNFe/transp/transporta/xMun", transp->Get_transporta()->Get_xMun()},
        {"NFe/infNFe/transp/transporta/UF", transp->Get_transporta()->Get_UF()},
        {"NFe/infNFe/transp/veicTransp/placa", transp->Get_veicTransp()->Get_placa()},
        {"NFe/infNFe/transp/veicTransp/UF", transp->Get_veicTransp()->Get_UF()},
        {"NFe/infNFe/transp/veicTransp/RNTC", transp->Get_veicTransp()->Get_RNTC()},
        {"NFe/infNFe/transp/reboque/placa", transp->Get_reboque()->Get_Item(0)->Get_placa()},
        {"NFe/infNFe/transp/reboque/UF", transp->Get_reboque()->Get_Item(0)->Get_UF()},
        {"NFe/infNFe/transp/reboque/RNTC", transp->Get_reboque()->Get_Item(0)->Get_RNTC()},
        {"NFe/infNFe/transp/vol/qVol", transp->Get_vol()->Get_Item(0)->Get_qVol()},
        {"NFe/infNFe/transp/vol/esp", transp->Get_vol()->Get_Item(0)->Get_esp()},
        {"NFe/infNFe/transp/vol/marca", transp->Get_vol()->Get_Item(0)->Get_marca()},
        {"NFe/infNFe/transp/vol/nVol", transp->Get_vol()->Get_Item(0)->Get_nVol()},
        {"NFe/infNFe/transp/vol/pesoL", transp->Get_vol()->Get_Item(0)->Get_pesoL()},
        {"NFe/infNFe/transp/vol/pesoB", transp->Get_vol()->Get_Item(0)->Get_pesoB()},
        {"NFe/infNFe/transp/vol/lacres/nLacre", transp->Get_vol()->Get_Item(0)->Get_lacres()->Get_Item(0)->Get_nLacre()},
        {"NFe/infNFe/transp/vol/lacres[1]/nLacre", transp->Get_vol()->Get_Item(0)->Get_lacres()->Get_Item(1)->Get_nLacre()},
        {"NFe/infNFe/transp/vol[1]/qVol", transp->Get_vol()->Get_Item(1)->Get_qVol()},
        {"NFe/infNFe/transp/vol[1]/esp", transp->Get_vol()->Get_Item(1)->Get_esp()},
        {"NFe/infNFe/transp/vol[1]/pesoL", transp->Get_vol()->Get_Item(1)->Get_pesoL()},
        {"NFe/infNFe/transp/vol[1]/pesoB", transp->Get_vol()->Get_Item(1)->Get_pesoB()},
        {"NFe/infNFe/cobr/fat/nFat", cobr->Get_fat()->Get_nFat()},
        {"NFe/infNFe/cobr/fat/vOrig", cobr->Get_fat()->Get_vOrig()},
        {"NFe/infNFe/cobr/fat/vDesc", cobr->Get_fat()->Get_vDesc()},
        {"NFe/infNFe/cobr/fat/vLiq", cobr->Get_fat()->Get_vLiq()},
        {"NFe/infNFe/cobr/dup/nDup", cobr->Get_dup()->Get_nDup()},
        {"NFe/infNFe/cobr/dup/dVenc", cobr->Get_dup()->Get_dVenc()},
        {"NFe/infNFe/cobr/dup/vDup", cobr->Get_dup()->Get_vDup()},
        {"NFe/infNFe/infAdic/infAdFisco", adic->Get_infAdFisco()},
        {"NFe/infNFe/infAdic/infCpl", adic->Get_infCpl()},
        {"NFe/infNFe/infAdic/obsCont/@xCampo", adic->Get_obsCont()->Get_xCampo()},
        {"NFe/infNFe/infAdic/obsCont/xTexto", adic->Get_obsCont()->Get_xTexto()},
        {"NFe/infNFe/infAdic/procRef/nProc", adic->Get_procRef()->Get_Item(0)->Get_nProc()},
        {"NFe/infNFe/infAdic/procRef/indProc", adic->Get_procRef()->Get_Item(0)->Get_indProc()},
        {"NFe/infNFe/infAdic/procRef[1]/nProc", adic->Get_procRef()->Get_Item(1)->Get_nProc()},
        {"NFe/infNFe/infAdic/procRef[1]/indProc", adic->Get_procRef()->Get_Item(1)->Get_indProc()},
        {"NFe/infNFe/compra/xNEmp", inf->Get_compra()->Get_xNEmp()},
        {"NFe/infNFe/compra/xPed", inf->Get_compra()->Get_xPed()},
        {"NFe/infNFe/compra/xCont", inf->Get_compra()->Get_xCont()},
        {"NFe/Signature/SignedInfo/CanonicalizationMethod/@Algorithm", sig->Get_SignedInfo()->Get_CanonicalizationMethod()->Get_Algorithm()},
        {"NFe/Signature/SignedInfo/SignatureMethod/@Algorithm", sig->Get_SignedInfo()->Get_SignatureMethod()->Get_Algorithm()},
        {"NFe/Signature/SignedInfo/Reference/@URI", ref->Get_URI()},
        {"NFe/Signature/SignedInfo/Reference/Transforms/Transform/@Algorithm", ref->Get_Transforms()->Get_Transform(0)->Get_Algorithm()},
        {"NFe/Signature/SignedInfo/Reference/Transforms/Transform[1]/@Algorithm", ref->Get_Transforms()->Get_Transform(1)->Get_Algorithm()},
        {"NFe/Signature/SignedInfo/Reference/DigestMethod/@Algorithm", ref->Get_DigestMethod()->Get_Algorithm()},
        {"NFe/Signature/SignedInfo/Reference/DigestValue", ref->Get_DigestValue()},
        {"NFe/Signature/SignatureValue", sig->Get_SignatureValue()->Text()},
        {"NFe/Signature/KeyInfo/X509Data/X509Certificate", sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate()},
        {"protNFe/@versao", root->Get_protNFe()->Get_versao()},
        {"protNFe/infProt/@Id", prot->Get_Id()},
        {"protNFe/infProt/tpAmb", prot->Get_tpAmb()},
        {"protNFe/infProt/verAplic", prot->Get_verAplic()},
        {"protNFe/infProt/chNFe", prot->Get_chNFe()},
        {"protNFe/infProt/dhRecbto", prot->Get_dhRecbto()},
        {"protNFe/infProt/nProt", prot->Get_nProt()},
        {"protNFe/infProt/digVal", prot->Get_digVal()},
        {"protNFe/infProt/cStat", prot->Get_cStat()},
        {"protNFe/infProt/xMotivo", prot->Get_xMotivo()},
    };
}

// What the earlier import asks of every item beyond what the item holds: the ICMS groups in
// its order, the IPI alternatives, the PIS and COFINS variants; and the parties' other ids.
void askLikeTheImport(const IXMLTNfeProc &root)
{
    // Works by side effect: the values read are dropped, and what matters is which empty elements
    // the getters leave in the tree. It needs a document with auto-creation, since otherwise the
    // first absent group throws.
    IXMLInfNFe inf = root->Get_NFe()->Get_infNFe();
    // Count is asked in every round, which is harmless because the reads below add children inside
    // an item and never another det.
    for (int i = 0; i < inf->Get_det()->Count(); ++i) {
        IXMLImposto tax = inf->Get_det()->Get_Item(i)->Get_imposto();
        IXMLICMS icms = tax->Get_ICMS();
        // Fifteen groups are asked of each item: nine give a CST and six a CSOSN. The fixture's
        // items hold one group each, so every item gains fourteen empty ones. A braced list is
        // evaluated from left to right, so the groups are created in the order written here.
        const QString codes[] = {
            icms->Get_ICMS00()->Get_CST(), icms->Get_ICMS10()->Get_CST(), icms->Get_ICMS20()->Get_CST(),
            icms->Get_ICMS30()->Get_CST(), icms->Get_ICMS40()->Get_CST(), icms->Get_ICMS51()->Get_CST(),
            icms->Get_ICMS60()->Get_CST(), icms->Get_ICMS70()->Get_CST(), icms->Get_ICMS90()->Get_CST(),
            icms->Get_ICMSSN101()->Get_CSOSN(), icms->Get_ICMSSN102()->Get_CSOSN(), icms->Get_ICMSSN201()->Get_CSOSN(),
            icms->Get_ICMSSN202()->Get_CSOSN(), icms->Get_ICMSSN500()->Get_CSOSN(), icms->Get_ICMSSN900()->Get_CSOSN(),
        };
        (void)codes;
        // The two IPI alternatives are both asked, so an item holding one gains the other. The
        // fixture's second item has no IPI values at all, and there both alternatives are added.
        tax->Get_IPI()->Get_IPINT()->Get_CST();
        tax->Get_IPI()->Get_IPITrib()->Get_CST();
        // Of the four PIS variants an item of the fixture holds one, PISAliq, PISNT or PISOutr in
        // turn; none holds PISQtde, which makes that name a good marker for added elements.
        tax->Get_PIS()->Get_PISAliq()->Get_CST();
        tax->Get_PIS()->Get_PISQtde()->Get_CST();
        tax->Get_PIS()->Get_PISNT()->Get_CST();
        tax->Get_PIS()->Get_PISOutr()->Get_CST();
        // COFINS follows the same pattern as PIS, with one variant held and three added per item.
        tax->Get_COFINS()->Get_COFINSAliq()->Get_CST();
        tax->Get_COFINS()->Get_COFINSQtde()->Get_CST();
        tax->Get_COFINS()->Get_COFINSNT()->Get_CST();
        tax->Get_COFINS()->Get_COFINSOutr()->Get_CST();
    }
    // Both parties are identified by CNPJ in the fixture, so each of these two reads adds an empty
    // CPF beside it.
    inf->Get_emit()->Get_CPF();
    inf->Get_dest()->Get_CPF();
    // From here on whole groups are absent: every chain first creates the group and then the
    // member asked of it.
    inf->Get_entrega()->Get_CNPJ();
    inf->Get_avulsa()->Get_dEmi();
    inf->Get_exporta()->Get_UFEmbarq();
    inf->Get_total()->Get_ISSQNtot()->Get_vServ();
    // The fixture's protocol is unsigned, so this adds an empty Signature with an empty
    // SignatureValue to protNFe, apart from the real signature inside NFe.
    root->Get_protNFe()->Get_Signature()->Get_SignatureValue()->Text();
}

} // namespace

TEST(ProcNFeV200, EveryTextOfTheFixtureReadsBackThroughItsNode)
{
    // Supplies the expected texts under the same path notation as the rows, so no expected value
    // has to come from the binding under test.
    const FixtureText text{kFixture};
    IXMLDocument doc = loadFixture(kFixture);
    // All rows are read before the first comparison, so a mismatch in one does not keep the others
    // from being reported.
    const std::vector<Row> rows = everyText(GetnfeProc(doc));
    std::set<QString> read;
    for (const Row &row : rows) {
        // Compared as text, so a lost trailing zero counts as a difference even where the number
        // would be equal.
        EXPECT_EQ(row.got, text.at(row.path)) << row.path.toStdString();
        // Remembers the path even if its value was wrong; the loop below looks for leaves that
        // have no row, not for wrong values.
        read.insert(row.path);
    }
    // Every text and attribute of the fixture was read, but the later ones of the single rows.
    for (const QString &leaf : text.leaves()) {
        // Only paths with a number in brackets are let through. The first dup and the first
        // obsCont carry none, so they still need their rows, while dup[1] is excused because the
        // getter reaches just the first.
        if (!leaf.contains(QLatin1String("dup[")) && !leaf.contains(QLatin1String("obsCont["))) {
            // Catches the opposite mistake to the loop above: there a row differs from the
            // fixture, here the fixture holds something no row asks for.
            EXPECT_TRUE(read.count(leaf)) << "not read: " << leaf.toStdString();
        }
    }

    // What the earlier import reads, spelled as the document spells it.
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    // These values are written out by hand, so they also hold the fixture itself in place: if its
    // text changed, the comparison above would still agree with it, but these rows would not.
    // Numbers keep the decimals of the document, four for the quantity 1250.5000 and ten for the
    // unit value 18.9000000000.
    const std::vector<ctetest::Read> reads = {
        {"issue date", inf->Get_ide()->Get_dEmi(), "2012-03-14"},
        {"exit date", inf->Get_ide()->Get_dSaiEnt(), "2012-03-15"},
        {"exit time", inf->Get_ide()->Get_hSaiEnt(), "06:30:00"},
        {"note", inf->Get_ide()->Get_nNF(), "2345"},
        {"quantity", inf->Get_det()->Get_Item(0)->Get_prod()->Get_qCom(), "1250.5000"},
        {"unit value", inf->Get_det()->Get_Item(0)->Get_prod()->Get_vUnCom(), "18.9000000000"},
        {"reduced base", inf->Get_det()->Get_Item(1)->Get_imposto()->Get_ICMS()->Get_ICMS20()->Get_pRedBC(), "33.33"},
        {"waived ICMS", inf->Get_det()->Get_Item(2)->Get_imposto()->Get_ICMS()->Get_ICMS40()->Get_vICMS(), "352.80"},
        {"IPI code", inf->Get_det()->Get_Item(2)->Get_imposto()->Get_IPI()->Get_IPITrib()->Get_CST(), "50"},
        {"total", inf->Get_total()->Get_ICMSTot()->Get_vNF(), "35913.35"},
        {"suframa", inf->Get_dest()->Get_ISUF(), "200123456"},
    };
    // The getters ran while the list was being built; this call only compares the texts collected.
    ctetest::expectReads(reads);

    // The instalments after the first are reached as plain nodes, each a TXMLDup.
    EXPECT_EQ(ctetest::walkSiblings(inf->Get_cobr(), "dup", {"nDup", "dVenc", "vDup"}),
              QStringList({"2345/1|2012-04-13|17956.67", "2345/2|2012-05-14|17956.68"}));
    // Steps from the typed first dup to the element after it. Although no getter leads there, the
    // node still has the layout's type. The two instalments, 17956.67 and 17956.68, add up to the
    // 35913.35 of vNF.
    EXPECT_TRUE(Supports<TXMLDup>(ctetest::nextElement(inf->Get_cobr()->Get_dup())));
    // procRef is a list in this layout; obsCont a single row over the first.
    EXPECT_EQ(inf->Get_infAdic()->Get_procRef()->Count(), 2);
    // No Get_Item is needed here: the getter gives the first obsCont directly, whereas a procRef
    // has to be picked from its list.
    EXPECT_EQ(inf->Get_infAdic()->Get_obsCont()->Get_xCampo(), "Lote");
}

TEST(ProcNFeV200, ReadingLeavesTheReceivedTextAsItCame)
{
    // The raw text is kept apart from the document, as the measure for what SourceXML must still
    // return after all the reads.
    const QString received = ctetest::fixtureContents(kFixture);
    // Loaded from the file, and set as text the way the imports set it before binding.
    for (IXMLDocument doc : {loadFixture(kFixture), ctetest::fixtureText(kFixture)}) {
        // Runs once for each way of filling a document, since the received text has to be kept in
        // both.
        IXMLTNfeProc root = GetnfeProc(doc);
        // Taken before the absent groups are asked for, so the values come from the tree as it was
        // received.
        const std::vector<Row> before = everyText(root);
        // Changes the tree on purpose; without it the check on the received text would hold
        // trivially.
        askLikeTheImport(root);

        // The tree now holds the empty groups and variants asked for; the received text does not.
        EXPECT_GT(doc->XML().count(QLatin1String("<ICMS00")), received.count(QLatin1String("<ICMS00")));
        // The fixture holds no PISQtde, so any found here was added by a read. ICMS00 does occur
        // in it, which is why the check above compares two counts instead of looking for more than
        // zero. The searched text leaves out the closing bracket, so both an empty tag and one
        // with children count.
        EXPECT_GT(doc->XML().count(QLatin1String("<PISQtde")), 0);
        // XML gives the tree as it stands now, with the additions, while SourceXML gives the text
        // that came in. Whoever needs the document as received, for instance because it is signed,
        // has to take the second.
        EXPECT_EQ(doc->SourceXML(), received);

        // The received text binds again and reads as before.
        IXMLDocument again = TXMLDocument::Create();
        // Loaded into a fresh document, so nothing of the enlarged tree can carry over into the
        // second reading.
        again->LoadFromXML(doc->SourceXML());
        const std::vector<Row> after = everyText(GetnfeProc(again));
        // Asserted because the loop below uses one index for both vectors.
        ASSERT_EQ(after.size(), before.size());
        // Rows with the same index have the same path, as everyText builds its list in a fixed
        // order; comparing got alone is therefore enough.
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].got, before[i].got) << after[i].path.toStdString();
    }
}

TEST(ProcNFeV200, RowsOfThisLayoutAndTypesOfItsOwn)
{
    IXMLDocument doc = TXMLDocument::Create();
    // A small document written out here for rows the fixture does not have: avulsa, exporta,
    // ICMS51, ISSQN and ISSQNtot. It leaves out most of the layout, which shows that the binding
    // does not ask for a complete document.
    doc->LoadFromXML(QStringLiteral(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><NFe><infNFe versao=\"2.00\">"
        "<ide><dhEmi>2014-01-02T10:00:00-03:00</dhEmi></ide>"
        "<avulsa><dEmi>2012-02-01</dEmi></avulsa>"
        "<det nItem=\"1\"><imposto><ICMS><ICMS51><orig>0</orig><CST>51</CST><pICMS>12.00</pICMS><vICMS>7.20</vICMS>"
        "</ICMS51></ICMS><ISSQN><vBC>100.00</vBC><cSitTrib>N</cSitTrib></ISSQN></imposto></det>"
        "<total><ISSQNtot><vServ>100.00</vServ><vCOFINS>3.00</vCOFINS></ISSQNtot></total>"
        "<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>PORTO DE SANTOS</xLocEmbarq></exporta>"
        "</infNFe></NFe></nfeProc>"));
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    // The item's ICMS and ISSQN groups are read from one handle, which is used again below for the
    // type checks.
    IXMLImposto tax = inf->Get_det()->Get_Item(0)->Get_imposto();
    // For the first row the document holds a dhEmi but no dEmi. The getter goes by the exact
    // element name, so it gives an empty text and does not derive a date from
    // 2014-01-02T10:00:00-03:00.
    const std::vector<ctetest::Read> reads = {
        // A later layout's date and time is no row of this one.
        {"ide/dEmi of a dhEmi", inf->Get_ide()->Get_dEmi(), ""},
        {"avulsa/dEmi", inf->Get_avulsa()->Get_dEmi(), "2012-02-01"},
        {"ICMS51/vICMS", tax->Get_ICMS()->Get_ICMS51()->Get_vICMS(), "7.20"},
        {"ISSQN/cSitTrib", tax->Get_ISSQN()->Get_cSitTrib(), "N"},
        {"ISSQNtot/vCOFINS", inf->Get_total()->Get_ISSQNtot()->Get_vCOFINS(), "3.00"},
        {"exporta/UFEmbarq", inf->Get_exporta()->Get_UFEmbarq(), "SP"},
        {"exporta/xLocEmbarq", inf->Get_exporta()->Get_xLocEmbarq(), "PORTO DE SANTOS"},
    };
    ctetest::expectReads(reads);
    // Types shared in text with 3.10 are still this layout's own, both ways.
    IXMLDocument older = loadFixture("nfe310_frigorifico.xml");
    // The variable older holds the 3.10 document. It is bound with the 3.10 layout first and with
    // the 2.00 layout further down, both over the same document.
    procNFe_v310::IXMLTNfeProc asNewer = procNFe_v310::GetnfeProc(older);
    procNFe_v310::IXMLImposto newerTax = asNewer->Get_NFe()->Get_infNFe()->Get_det()->Get_Item(0)->Get_imposto();
    // Supports asks for the class of the node, not for the name of its element: a PIS read through
    // the 3.10 layout is no TXMLPIS of 2.00, though both stand for the same tag. A helper written
    // for one layout's types can thus not be handed nodes of the other.
    EXPECT_FALSE(Supports<TXMLPIS>(newerTax->Get_PIS()));
    EXPECT_FALSE(Supports<TXMLImposto>(newerTax));
    EXPECT_FALSE(Supports<TXMLTNfeProc>(asNewer));
    // The same test the other way round, with nodes of the 2.00 document checked against the 3.10
    // classes.
    EXPECT_FALSE(Supports<procNFe_v310::TXMLPIS>(tax->Get_PIS()));
    EXPECT_FALSE(Supports<procNFe_v310::TXMLIde>(inf->Get_ide()));
    // As throws where Supports answers false, so a cast to the wrong layout is noticed at once and
    // gives no empty handle.
    EXPECT_EQ(failure([&] { As<TXMLInfNFe>(asNewer->Get_NFe()->Get_infNFe()); }), "Interface not supported");
    // The bind goes by the root's name and namespace and not by versao, so a 3.10 document is
    // accepted and its versao reads 3.10. A caller has to choose the layout before binding, as a
    // wrong choice is not refused.
    IXMLTNfeProc asOlder = GetnfeProc(older);
    EXPECT_EQ(asOlder->Get_versao(), "3.10");
    // The price of the wrong layout: the issue date comes back empty and not as an error.
    EXPECT_EQ(asOlder->Get_NFe()->Get_infNFe()->Get_ide()->Get_dEmi(), "");
}

TEST(ProcNFeV200, AbsentElementsReadEmptyAndFailWithoutAutoCreation)
{
    // Has auto-creation on, unlike strict further down, which loads the same fixture without it.
    IXMLDocument doc = loadFixture(kFixture);
    IXMLTNfeProc root = GetnfeProc(doc);
    IXMLInfNFe inf = root->Get_NFe()->Get_infNFe();
    // The second item is taxed under ICMS20, which makes every other ICMS group an absent one.
    IXMLICMS icms = inf->Get_det()->Get_Item(1)->Get_imposto()->Get_ICMS();

    // Asking ICMS00 of an ICMS20 item adds one empty group after ICMS20, once.
    EXPECT_EQ(icms->Get_ICMS00()->Get_CST(), "");
    // The new group stands last, behind the ICMS20 the item came with, so code that takes the
    // first child still meets the real one.
    EXPECT_EQ(lastElement(icms)->NodeName(), "ICMS00");
    EXPECT_EQ(icms->Get_ICMS00()->Get_CST(), "");
    // The second read has to find the element made by the first; otherwise each further read would
    // make the tree grow.
    EXPECT_EQ(countNamed(icms, "ICMS00"), 1);
    EXPECT_EQ(icms->Get_ICMS20()->Get_CST(), "20");
    // The signature is sought in its own namespace: the document's own is found, none is added.
    IXMLTNFe nfe = root->Get_NFe();
    // NFe and its Signature lie in different namespaces. Were the signature sought in that of the
    // NF-e, the existing one would be missed and an empty second one created, which the count
    // below would show as 2.
    EXPECT_EQ(nfe->Get_Signature()->NamespaceURI(), XMLSignatureNamespace());
    EXPECT_EQ(countNamed(nfe, "Signature"), 1);
    // A product without medicines: an empty list, and taking it adds nothing.
    IXMLProd prod = inf->Get_det()->Get_Item(1)->Get_prod();
    // A list getter differs from an element getter: it returns a view that may be empty and
    // creates no med element, even with auto-creation on.
    EXPECT_EQ(prod->Get_med()->Count(), 0);
    EXPECT_EQ(countNamed(prod, "med"), 0);

    // The empty option set turns auto-creation off for this document alone; doc above keeps its
    // behaviour.
    IXMLDocument strict = loadFixture(kFixture, {});
    IXMLTNfeProc sroot = GetnfeProc(strict);
    IXMLInfNFe sinf = sroot->Get_NFe()->Get_infNFe();
    // Taken after binding and reaching infNFe, so the comparison at the end covers just the
    // failing calls.
    const QString before = strict->XML();
    // The issuer exists and only the member is absent, so the message names CPF, the last step of
    // the chain.
    EXPECT_EQ(failure([&] { sinf->Get_emit()->Get_CPF(); }), "Node \"CPF\" not found");
    EXPECT_EQ(failure([&] { sinf->Get_det()->Get_Item(1)->Get_imposto()->Get_PIS()->Get_PISAliq(); }),
              "Node \"PISAliq\" not found");
    // The fixture has three items, so the valid indexes are 0 to 2 and 3 is the first one refused.
    EXPECT_EQ(failure([&] { sinf->Get_det()->Get_Item(3); }), "List index out of bounds (3)");
    // A negative index gets the same message as one past the end.
    EXPECT_EQ(failure([&] { sinf->Get_ide()->Get_NFref()->Get_Item(-1); }), "List index out of bounds (-1)");
    // An absent group fails at its own getter, before any member of it is asked for.
    EXPECT_EQ(failure([&] { sinf->Get_cana(); }), "Node \"cana\" not found");
    // The signature of the NF-e must not be offered for the protocol's: the search covers only the
    // children of protNFe.
    EXPECT_EQ(failure([&] { sroot->Get_protNFe()->Get_Signature(); }), "Node \"Signature\" not found");
    // Setting fails just like reading. The first NFref holds a refNF, so there is no refNFe to
    // write to, and without auto-creation none is made.
    EXPECT_EQ(failure([&] { sinf->Get_ide()->Get_NFref()->Get_Item(0)->Set_refNFe("x"); }), "Node \"refNFe\" not found");
    // Covers the failed setter too: nothing may be left behind by a call that threw.
    EXPECT_EQ(strict->XML(), before);
    // An element with children is no text.
    EXPECT_EQ(failure([&] { sinf->GetChildValue("ide"); }), "Element \"ide\" does not contain a single text node");
}

TEST(ProcNFeV200, MalformedAndForeignDocumentsAreRefused)
{
    IXMLDocument doc = TXMLDocument::Create();
    // LoadFromFile parses at once, so the refusal comes from the load and not from a later bind.
    const QString message =
        failure([&] { doc->LoadFromFile(testFixturePath("bindings/fixtures/nfe200_doctype_entity.xml")); });
    EXPECT_TRUE(message.startsWith("Documento XML recusado: declaração de tipo de documento (<!DOCTYPE>)")) << message.toStdString();
    // A refused file must leave the document closed, with no part of its tree available.
    EXPECT_FALSE(doc->Active());
    // An empty document would be given a new root here, as the end of this test shows. A document
    // whose load was refused must not pass for an empty one and yield a blank nfeProc. The helper
    // returns the text "<no failure>" when nothing was thrown, so any message will do.
    EXPECT_NE(failure([&] { GetnfeProc(doc); }), "<no failure>");

    // One text declares an external entity in a DOCTYPE, the other leaves NFe unclosed; both must
    // stop before a typed root is handed out.
    const char *refused[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><NFe>&x;</NFe></nfeProc>",
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><NFe></nfeProc>",
    };
    for (const char *xml : refused) {
        IXMLDocument bad = TXMLDocument::Create();
        // Handing over the text reports nothing yet, which is why only the bind is wrapped in
        // failure.
        bad->SetXML(QString::fromLatin1(xml));
        EXPECT_NE(failure([&] { GetnfeProc(bad); }), "<no failure>") << xml;
    }
    // All three are well-formed, but the first lacks the nfeProc wrapper, the second lacks the
    // namespace and the third is a CT-e.
    const char *foreign[] = {
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"2.00\"/></NFe>",
        "<nfeProc versao=\"2.00\"><NFe/></nfeProc>",
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.04\"/>",
    };
    for (const char *xml : foreign) {
        IXMLDocument other = TXMLDocument::Create();
        // Stands outside failure on purpose: the load has to succeed, so that the refusal below
        // can come only from the root's name or namespace.
        other->LoadFromXML(QString::fromLatin1(xml));
        EXPECT_EQ(failure([&] { GetnfeProc(other); }), "Interface not supported") << xml;
    }
    // An empty document gets its root.
    IXMLDocument empty = TXMLDocument::Create();
    // With no text at all the bind creates the root element, in the layout's namespace, instead of
    // failing.
    IXMLTNfeProc created = GetnfeProc(empty);
    EXPECT_EQ(created->NodeName(), "nfeProc");
    EXPECT_EQ(created->NamespaceURI(), TargetNamespace());
    // The new root does not claim a version: versao reads empty, so code that builds a document
    // has to set it.
    EXPECT_EQ(created->Get_versao(), "");
}
