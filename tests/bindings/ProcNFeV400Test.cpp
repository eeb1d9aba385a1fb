/*
 * Checks the typed accessors over NF-e 4.00 XML against fixture notes and documents built in
 * memory. A test loads or creates an IXMLDocument, binds its root with GetnfeProc, walks down
 * through the Get_ methods and compares the text they return, mostly in tables run by expectReads
 * or a loop. Errors are compared as text too, through failure(). With doNodeAutoCreate set,
 * reading an absent child writes an empty element into the document, so the order of reads and
 * checks matters and several tests compare doc->XML() before and after. Each test makes its own
 * documents, so such changes do not reach another test.
 */
#include "bindings/procNFe_v400.h"

#include "TestSupport.h"

#include <QStringList>

#include <functional>
#include <set>
#include <typeindex>

#include <gtest/gtest.h>

using namespace procNFe_v400;

// Found by googletest through argument-dependent lookup, which searches the namespace of QString.
// That is why it stands at global scope and not in the unnamed namespace below, where the lookup
// would miss it and a failed comparison would no longer print the string as quoted text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Parses the named fixture into a new document on each call, so a test may change what it gets. By
// default absent children are created on reading; passing {} clears all the options, and then
// reading an absent child throws instead.
IXMLDocument loadFixture(const char *name, TXMLDocOptions options = doNodeAutoCreate)
{
    IXMLDocument doc = TXMLDocument::Create();
    // Set before loading and before any accessor runs, so the choice between creating and throwing
    // is in force from the first read.
    doc->SetOptions(options);
    doc->LoadFromFile(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(name)));
    return doc;
}

// One row of a table of expected reads. The getter runs while the row is being built, so a table's
// reads have all happened, in the order written, before the first comparison. A getter that throws
// therefore ends the test with none of its table compared.
struct Read {
    const char *what;
    QString got;
    // UTF-8 text, compared character for character. Numbers and dates stay strings, so "4.00" and
    // "4.0" would differ.
    const char *expected;
};

// Compares the rows with EXPECT and not ASSERT, so one wrong field does not hide the others. Each
// mismatch is labelled with the row's name, since the source line reported is the same for all of
// them.
void expectReads(const std::vector<Read> &reads)
{
    for (const Read &read : reads)
        EXPECT_EQ(read.got, QString::fromUtf8(read.expected)) << read.what;
}

// The last child element, skipping the white space that follows it.
IXMLNode lastElement(const IXMLNode &node)
{
    // Used to see where a new element landed: created and added elements are expected at the end
    // of their parent, and walking backwards meets them first. A plain last child would not do,
    // because indented fixtures can end in a white space text node.
    TXMLNodeList children = node->ChildNodes();
    for (int i = children.Count() - 1; i >= 0; --i)
        if (children[i]->NodeType() == QDomNode::ElementNode)
            return children[i];
    // Null stands for a node with no child elements, which is why the loop over absent children
    // asserts the result before it reads a name from it.
    return nullptr;
}

// Counts direct children by name and leaves the namespace out on purpose. If an accessor missed an
// existing element and created a second one in another namespace, both would be counted and the
// result would be 2.
int countNamed(const IXMLNode &node, const QString &name)
{
    int count = 0;
    TXMLNodeList children = node->ChildNodes();
    // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
    for (int i = 0; i < children.Count(); ++i)
        count += children[i]->NodeName() == name;
    return count;
}

// Turns an expected exception into a string, so one EXPECT_EQ checks both that the call failed and
// what it said. Only EXMLDocError is caught; an exception of another type passes through and fails
// the test.
template <class F>
QString failure(F &&f)
{
    try {
        f();
    } catch (const EXMLDocError &e) {
        return e.message();
    }
    // A text unlike the messages expected here, so a call that wrongly succeeds shows up clearly
    // in the failed comparison.
    return QStringLiteral("<no failure>");
}

} // namespace

// Covers the ordinary note field by field. The fixture is loaded with auto-creation, so a field
// that the accessor cannot find gives an empty string and one failed row, and the rest of the
// table is still compared.
TEST(ProcNFeV400, AuthorisedNoteReadsEveryFieldAsWritten)
{
    IXMLDocument doc = loadFixture("nfe400_frigorifico.xml");
    IXMLTNfeProc root = GetnfeProc(doc);
    IXMLInfNFe inf = root->Get_NFe()->Get_infNFe();
    IXMLIde ide = inf->Get_ide();
    IXMLEmit issuer = inf->Get_emit();
    IXMLTEnderEmi ender = issuer->Get_enderEmit();
    IXMLDest dest = inf->Get_dest();
    IXMLTEndereco enderDest = dest->Get_enderDest();
    // List positions start at 0 while the nItem attribute starts at 1: the table expects nItem "1"
    // from position 0 and "3" from position 2.
    IXMLDet det1 = inf->Get_det()->Get_Item(0);
    IXMLDet det2 = inf->Get_det()->Get_Item(1);
    IXMLDet det3 = inf->Get_det()->Get_Item(2);
    IXMLProd prod1 = det1->Get_prod();
    IXMLProd prod2 = det2->Get_prod();
    IXMLImposto imp1 = det1->Get_imposto();
    // The tax variant has to match what the item holds: position 0 has ICMS00, position 1 ICMS20
    // and position 2 ICMS60. Asking an item for another variant would not fail but would add an
    // empty element to it, and its fields would read "".
    IXMLICMS00 icms00 = imp1->Get_ICMS()->Get_ICMS00();
    IXMLICMS20 icms20 = det2->Get_imposto()->Get_ICMS()->Get_ICMS20();
    IXMLICMS60 icms60 = det3->Get_imposto()->Get_ICMS()->Get_ICMS60();
    IXMLICMSTot tot = inf->Get_total()->Get_ICMSTot();
    IXMLTransp transp = inf->Get_transp();
    IXMLInfAdic adic = inf->Get_infAdic();
    // The protocol hangs from the root beside NFe, not inside infNFe, so it is reached from root.
    IXMLTProtNFe prot = root->Get_protNFe();
    IXMLInfProt infProt = prot->Get_infProt();

    // The rows pin down that text is returned untouched: leading zeros stay ("000123"), trailing
    // zeros stay ("28.9000000000"), the time zone stays in dhEmi, and the blanks around " DOCA 4 "
    // are not trimmed. Rows marked "(first)" use accessors that return one node although the
    // element may repeat. No amount is computed by the binding; that 1250.5000 times 28.9000000000
    // gives the 36139.45 of vProd is a property of the fixture.
    expectReads({
        {"nfeProc/versao", root->Get_versao(), "4.00"},
        {"infNFe/versao", inf->Get_versao(), "4.00"},
        {"infNFe/Id", inf->Get_Id(), "NFe35240112345678000195550010000012341123456780"},
        {"ide/cUF", ide->Get_cUF(), "35"},
        {"ide/cNF", ide->Get_cNF(), "12345678"},
        {"ide/natOp", ide->Get_natOp(), "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {"ide/mod", ide->Get_mod(), "55"},
        {"ide/serie", ide->Get_serie(), "1"},
        {"ide/nNF", ide->Get_nNF(), "1234"},
        {"ide/dhEmi", ide->Get_dhEmi(), "2024-01-15T10:30:00-03:00"},
        {"ide/dhSaiEnt", ide->Get_dhSaiEnt(), "2024-01-15T14:00:00-03:00"},
        {"ide/tpNF", ide->Get_tpNF(), "1"},
        {"ide/idDest", ide->Get_idDest(), "1"},
        {"ide/cMunFG", ide->Get_cMunFG(), "3550308"},
        {"ide/tpImp", ide->Get_tpImp(), "1"},
        {"ide/tpEmis", ide->Get_tpEmis(), "1"},
        {"ide/cDV", ide->Get_cDV(), "0"},
        {"ide/tpAmb", ide->Get_tpAmb(), "1"},
        {"ide/finNFe", ide->Get_finNFe(), "1"},
        {"ide/indFinal", ide->Get_indFinal(), "0"},
        {"ide/indPres", ide->Get_indPres(), "9"},
        {"ide/procEmi", ide->Get_procEmi(), "0"},
        {"ide/verProc", ide->Get_verProc(), "FRIGO-ERP 5.2.1"},
        {"NFref[0]/refNFe", ide->Get_NFref()->Get_Item(0)->Get_refNFe(), "35231212345678000195550010000011991000011990"},
        {"NFref[1]/refNFe", ide->Get_NFref()->Get_Item(1)->Get_refNFe(), "35231212345678000195550010000012001000012007"},
        {"emit/CNPJ", issuer->Get_CNPJ(), "12345678000195"},
        {"emit/xNome", issuer->Get_xNome(), "FRIGORIFICO BOI DOURADO LTDA"},
        {"emit/xFant", issuer->Get_xFant(), "BOI DOURADO"},
        {"emit/IE", issuer->Get_IE(), "110042490114"},
        {"emit/CRT", issuer->Get_CRT(), "3"},
        {"enderEmit/xLgr", ender->Get_xLgr(), "RODOVIA SP 330"},
        {"enderEmit/nro", ender->Get_nro(), "KM 212"},
        {"enderEmit/xCpl", ender->Get_xCpl(), "GALPAO 3"},
        {"enderEmit/xBairro", ender->Get_xBairro(), "DISTRITO INDUSTRIAL"},
        {"enderEmit/cMun", ender->Get_cMun(), "3550308"},
        {"enderEmit/xMun", ender->Get_xMun(), "SAO PAULO"},
        {"enderEmit/UF", ender->Get_UF(), "SP"},
        {"enderEmit/CEP", ender->Get_CEP(), "04567000"},
        {"enderEmit/cPais", ender->Get_cPais(), "1058"},
        {"enderEmit/xPais", ender->Get_xPais(), "BRASIL"},
        {"enderEmit/fone", ender->Get_fone(), "1133334444"},
        {"dest/CNPJ", dest->Get_CNPJ(), "98765432000110"},
        {"dest/xNome", dest->Get_xNome(), "NOVRA ALIMENTOS S.A."},
        {"dest/indIEDest", dest->Get_indIEDest(), "1"},
        {"dest/IE", dest->Get_IE(), "244123456119"},
        {"dest/email", dest->Get_email(), "fiscal@novra.example"},
        {"enderDest/xLgr", enderDest->Get_xLgr(), "AVENIDA DAS INDUSTRIAS"},
        {"enderDest/nro", enderDest->Get_nro(), "1500"},
        {"enderDest/cMun", enderDest->Get_cMun(), "3509502"},
        {"enderDest/CEP", enderDest->Get_CEP(), "13010000"},
        {"retirada/CNPJ", inf->Get_retirada()->Get_CNPJ(), "12345678000276"},
        {"retirada/xLgr", inf->Get_retirada()->Get_xLgr(), "RUA DO ENTREPOSTO"},
        {"retirada/xBairro", inf->Get_retirada()->Get_xBairro(), "CEAGESP"},
        {"entrega/CNPJ", inf->Get_entrega()->Get_CNPJ(), "98765432000200"},
        {"entrega/nro", inf->Get_entrega()->Get_nro(), "S/N"},
        {"entrega/xCpl", inf->Get_entrega()->Get_xCpl(), " DOCA 4 "},
        {"entrega/xMun", inf->Get_entrega()->Get_xMun(), "CAMPINAS"},
        {"entrega/UF", inf->Get_entrega()->Get_UF(), "SP"},
        {"autXML (first)/CNPJ", inf->Get_autXML()->Get_CNPJ(), "11222333000181"},
        {"det[0]/nItem", det1->Get_nItem(), "1"},
        {"det[2]/nItem", det3->Get_nItem(), "3"},
        {"prod/cProd", prod1->Get_cProd(), "000123"},
        {"prod/cEAN", prod1->Get_cEAN(), "SEM GTIN"},
        {"prod/xProd", prod1->Get_xProd(), "CARNE BOVINA DESOSSADA CONGELADA - CONTRAFILE"},
        {"prod/NCM", prod1->Get_NCM(), "02023000"},
        {"prod/CFOP", prod1->Get_CFOP(), "5101"},
        {"prod/uCom", prod1->Get_uCom(), "KG"},
        {"prod/qCom", prod1->Get_qCom(), "1250.5000"},
        {"prod/vUnCom", prod1->Get_vUnCom(), "28.9000000000"},
        {"prod/vProd", prod1->Get_vProd(), "36139.45"},
        {"prod/cEANTrib", prod1->Get_cEANTrib(), "SEM GTIN"},
        {"prod/uTrib", prod1->Get_uTrib(), "KG"},
        {"prod/qTrib", prod1->Get_qTrib(), "1250.5000"},
        {"prod/vUnTrib", prod1->Get_vUnTrib(), "28.9000000000"},
        {"prod/vFrete", prod1->Get_vFrete(), "150.00"},
        {"prod/indTot", prod1->Get_indTot(), "1"},
        {"prod/xPed", prod1->Get_xPed(), "PC-000981"},
        {"prod/nItemPed", prod1->Get_nItemPed(), "1"},
        {"prod2/vDesc", prod2->Get_vDesc(), "28.50"},
        {"prod3/CEST", det3->Get_prod()->Get_CEST(), "1700100"},
        {"rastro[1]/nLote", prod1->Get_rastro()->Get_Item(1)->Get_nLote(), "L2401-16"},
        {"rastro[1]/qLote", prod1->Get_rastro()->Get_Item(1)->Get_qLote(), "450.500"},
        {"rastro[0]/dFab", prod1->Get_rastro()->Get_Item(0)->Get_dFab(), "2024-01-10"},
        {"rastro[0]/dVal", prod1->Get_rastro()->Get_Item(0)->Get_dVal(), "2024-07-10"},
        {"NVE[0]", prod1->Get_NVE()->Get_Item(0), "AA0001"},
        {"NVE[1]", prod1->Get_NVE()->Get_Item(1), "AB0002"},
        {"imposto/vTotTrib", imp1->Get_vTotTrib(), "9848.00"},
        {"ICMS00/orig", icms00->Get_orig(), "0"},
        {"ICMS00/CST", icms00->Get_CST(), "00"},
        {"ICMS00/modBC", icms00->Get_modBC(), "3"},
        {"ICMS00/vBC", icms00->Get_vBC(), "36139.45"},
        {"ICMS00/pICMS", icms00->Get_pICMS(), "18.0000"},
        {"ICMS00/vICMS", icms00->Get_vICMS(), "6505.10"},
        {"ICMS20/pRedBC", icms20->Get_pRedBC(), "33.3300"},
        {"ICMS20/vBC", icms20->Get_vBC(), "1900.10"},
        {"ICMS20/vICMS", icms20->Get_vICMS(), "342.02"},
        {"ICMS20/vICMSDeson", icms20->Get_vICMSDeson(), "170.98"},
        {"ICMS20/motDesICMS", icms20->Get_motDesICMS(), "9"},
        {"ICMS60/CST", icms60->Get_CST(), "60"},
        {"ICMS60/vBCSTRet", icms60->Get_vBCSTRet(), "1200.00"},
        {"ICMS60/pST", icms60->Get_pST(), "18.0000"},
        {"ICMS60/vICMSSTRet", icms60->Get_vICMSSTRet(), "48.60"},
        {"IPI/cEnq", imp1->Get_IPI()->Get_cEnq(), "999"},
        {"IPINT/CST", imp1->Get_IPI()->Get_IPINT()->Get_CST(), "53"},
        {"PISAliq/CST", imp1->Get_PIS()->Get_PISAliq()->Get_CST(), "01"},
        {"PISAliq/vBC", imp1->Get_PIS()->Get_PISAliq()->Get_vBC(), "36139.45"},
        {"PISAliq/pPIS", imp1->Get_PIS()->Get_PISAliq()->Get_pPIS(), "1.6500"},
        {"PISAliq/vPIS", imp1->Get_PIS()->Get_PISAliq()->Get_vPIS(), "596.30"},
        {"COFINSAliq/pCOFINS", imp1->Get_COFINS()->Get_COFINSAliq()->Get_pCOFINS(), "7.6000"},
        {"COFINSAliq/vCOFINS", imp1->Get_COFINS()->Get_COFINSAliq()->Get_vCOFINS(), "2746.60"},
        {"PISNT/CST", det2->Get_imposto()->Get_PIS()->Get_PISNT()->Get_CST(), "06"},
        {"COFINSNT/CST", det2->Get_imposto()->Get_COFINS()->Get_COFINSNT()->Get_CST(), "06"},
        {"det[1]/infAdProd", det2->Get_infAdProd(), "PRODUTO COM SIF 1234"},
        {"ICMSTot/vBC", tot->Get_vBC(), "38039.55"},
        {"ICMSTot/vICMS", tot->Get_vICMS(), "6847.12"},
        {"ICMSTot/vICMSDeson", tot->Get_vICMSDeson(), "170.98"},
        {"ICMSTot/vFCP", tot->Get_vFCP(), "0.00"},
        {"ICMSTot/vBCST", tot->Get_vBCST(), "0.00"},
        {"ICMSTot/vST", tot->Get_vST(), "0.00"},
        {"ICMSTot/vFCPST", tot->Get_vFCPST(), "0.00"},
        {"ICMSTot/vFCPSTRet", tot->Get_vFCPSTRet(), "0.00"},
        {"ICMSTot/vProd", tot->Get_vProd(), "40189.45"},
        {"ICMSTot/vFrete", tot->Get_vFrete(), "150.00"},
        {"ICMSTot/vSeg", tot->Get_vSeg(), "0.00"},
        {"ICMSTot/vDesc", tot->Get_vDesc(), "28.50"},
        {"ICMSTot/vII", tot->Get_vII(), "0.00"},
        {"ICMSTot/vIPI", tot->Get_vIPI(), "0.00"},
        {"ICMSTot/vIPIDevol", tot->Get_vIPIDevol(), "0.00"},
        {"ICMSTot/vPIS", tot->Get_vPIS(), "596.30"},
        {"ICMSTot/vCOFINS", tot->Get_vCOFINS(), "2746.60"},
        {"ICMSTot/vOutro", tot->Get_vOutro(), "0.00"},
        {"ICMSTot/vNF", tot->Get_vNF(), "40140.00"},
        {"ICMSTot/vTotTrib", tot->Get_vTotTrib(), "9848.00"},
        {"transp/modFrete", transp->Get_modFrete(), "0"},
        {"transporta/CNPJ", transp->Get_transporta()->Get_CNPJ(), "55666777000199"},
        {"transporta/xNome", transp->Get_transporta()->Get_xNome(), "TRANSFRIO LOGISTICA LTDA"},
        {"transporta/IE", transp->Get_transporta()->Get_IE(), "110987654111"},
        {"transporta/xEnder", transp->Get_transporta()->Get_xEnder(), "RUA DOS CAMINHOES, 10"},
        {"transporta/xMun", transp->Get_transporta()->Get_xMun(), "GUARULHOS"},
        {"transporta/UF", transp->Get_transporta()->Get_UF(), "SP"},
        {"veicTransp/placa", transp->Get_veicTransp()->Get_placa(), "ABC1D23"},
        {"veicTransp/UF", transp->Get_veicTransp()->Get_UF(), "SP"},
        {"veicTransp/RNTC", transp->Get_veicTransp()->Get_RNTC(), "012345678"},
        {"reboque[0]/placa", transp->Get_reboque()->Get_Item(0)->Get_placa(), "REB1A11"},
        {"reboque[0]/RNTC", transp->Get_reboque()->Get_Item(0)->Get_RNTC(), "012345679"},
        {"reboque[1]/placa", transp->Get_reboque()->Get_Item(1)->Get_placa(), "REB2B22"},
        {"reboque[1]/UF", transp->Get_reboque()->Get_Item(1)->Get_UF(), "MG"},
        {"vol[0]/qVol", transp->Get_vol()->Get_Item(0)->Get_qVol(), "50"},
        {"vol[0]/esp", transp->Get_vol()->Get_Item(0)->Get_esp(), "CAIXA"},
        {"vol[0]/marca", transp->Get_vol()->Get_Item(0)->Get_marca(), "BOI DOURADO"},
        {"vol[0]/nVol", transp->Get_vol()->Get_Item(0)->Get_nVol(), "1-50"},
        {"vol[0]/pesoL", transp->Get_vol()->Get_Item(0)->Get_pesoL(), "1250.500"},
        {"vol[0]/pesoB", transp->Get_vol()->Get_Item(0)->Get_pesoB(), "1300.000"},
        {"vol[1]/lacres[0]", transp->Get_vol()->Get_Item(1)->Get_lacres()->Get_Item(0)->Get_nLacre(), "SIF-000111"},
        {"vol[1]/lacres[1]", transp->Get_vol()->Get_Item(1)->Get_lacres()->Get_Item(1)->Get_nLacre(), "SIF-000112"},
        {"vol[2]/pesoB", transp->Get_vol()->Get_Item(2)->Get_pesoB(), "208.000"},
        {"fat/nFat", inf->Get_cobr()->Get_fat()->Get_nFat(), "1234"},
        {"fat/vOrig", inf->Get_cobr()->Get_fat()->Get_vOrig(), "40168.50"},
        {"fat/vDesc", inf->Get_cobr()->Get_fat()->Get_vDesc(), "28.50"},
        {"fat/vLiq", inf->Get_cobr()->Get_fat()->Get_vLiq(), "40140.00"},
        {"dup (first)/nDup", inf->Get_cobr()->Get_dup()->Get_nDup(), "001"},
        {"dup (first)/dVenc", inf->Get_cobr()->Get_dup()->Get_dVenc(), "2024-02-14"},
        {"dup (first)/vDup", inf->Get_cobr()->Get_dup()->Get_vDup(), "13380.00"},
        {"detPag (first)/indPag", inf->Get_pag()->Get_detPag()->Get_indPag(), "1"},
        {"detPag (first)/tPag", inf->Get_pag()->Get_detPag()->Get_tPag(), "15"},
        {"detPag (first)/vPag", inf->Get_pag()->Get_detPag()->Get_vPag(), "40140.00"},
        {"pag/vTroco", inf->Get_pag()->Get_vTroco(), "0.00"},
        {"infAdic/infAdFisco", adic->Get_infAdFisco(), "ICMS ST RETIDO ANTERIORMENTE NO ITEM 3"},
        {"infAdic/infCpl", adic->Get_infCpl(), "PEDIDO PC-000981; TEMPERATURA DE TRANSPORTE -18 C"},
        {"obsCont (first)/xCampo", adic->Get_obsCont()->Get_xCampo(), "Pedido"},
        {"obsCont (first)/xTexto", adic->Get_obsCont()->Get_xTexto(), "PC-000981"},
        {"obsFisco/xCampo", adic->Get_obsFisco()->Get_xCampo(), "Beneficio"},
        {"obsFisco/xTexto", adic->Get_obsFisco()->Get_xTexto(), "RED BC 33,33%"},
        {"procRef/nProc", adic->Get_procRef()->Get_nProc(), "0001234-56.2023.8.26.0100"},
        {"procRef/indProc", adic->Get_procRef()->Get_indProc(), "1"},
        {"protNFe/versao", prot->Get_versao(), "4.00"},
        {"infProt/Id", infProt->Get_Id(), "ID135240000123456"},
        {"infProt/tpAmb", infProt->Get_tpAmb(), "1"},
        {"infProt/verAplic", infProt->Get_verAplic(), "SP_NFE_PL009_V4"},
        {"infProt/chNFe", infProt->Get_chNFe(), "35240112345678000195550010000012341123456780"},
        {"infProt/dhRecbto", infProt->Get_dhRecbto(), "2024-01-15T10:31:12-03:00"},
        {"infProt/nProt", infProt->Get_nProt(), "135240000123456"},
        {"infProt/digVal", infProt->Get_digVal(), "kV3tP6c0rR9y0tYQ0Q2m1v8Hc0E="},
        {"infProt/cStat", infProt->Get_cStat(), "100"},
        {"infProt/xMotivo", infProt->Get_xMotivo(), "Autorizado o uso da NF-e"},
    });
}

// The note's signature and the protocol's signature sit under different parents but are both read
// as IXMLSignatureType. Their elements belong to the XML signature namespace and not to that of
// the surrounding note, so a lookup in the parent's namespace would miss them.
TEST(ProcNFeV400, SignaturesOfNoteAndProtocolReadThroughOneType)
{
    IXMLDocument doc = loadFixture("nfe400_frigorifico.xml");
    IXMLTNfeProc root = GetnfeProc(doc);
    IXMLSignatureType note = root->Get_NFe()->Get_Signature();
    IXMLSignatureType prot = root->Get_protNFe()->Get_Signature();
    IXMLReferenceType ref = note->Get_SignedInfo()->Get_Reference();
    IXMLTransformsType transforms = ref->Get_Transforms();

    // Checked on the node itself: with auto-creation on, a signature looked up in the wrong
    // namespace would be created empty there and still be returned without an error.
    EXPECT_EQ(note->NamespaceURI(), XMLSignatureNamespace());
    EXPECT_EQ(prot->NamespaceURI(), XMLSignatureNamespace());
    // An ASSERT because the table below reads positions 0 and 1, which would throw on a shorter
    // list.
    ASSERT_EQ(transforms->Count(), 2);
    // A transform is a node and also the list of its XPath children. The second one has none, so
    // its count is 0 although its Algorithm attribute is filled.
    EXPECT_EQ(transforms->Get_Item(1)->Count(), 0);
    // With two items the valid positions are 0 and 1, so 2 is the first one out of range. The
    // message carries the position that was asked for.
    EXPECT_EQ(failure([&] { transforms->Get_Item(2); }), "List index out of bounds (2)");
    // SignatureValue comes back as a node and its content is taken with Text(), while DigestValue
    // comes back directly as a string. The URIs show how a signature points at what it covers: "#"
    // followed by the Id of infNFe for the note, and by the Id of infProt for the protocol.
    expectReads({
        {"CanonicalizationMethod", note->Get_SignedInfo()->Get_CanonicalizationMethod()->Get_Algorithm(),
         "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {"SignatureMethod", note->Get_SignedInfo()->Get_SignatureMethod()->Get_Algorithm(),
         "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
        {"Reference/URI", ref->Get_URI(), "#NFe35240112345678000195550010000012341123456780"},
        {"Transform[0]", transforms->Get_Item(0)->Get_Algorithm(), "http://www.w3.org/2000/09/xmldsig#enveloped-signature"},
        {"Transform[1]", transforms->Get_Item(1)->Get_Algorithm(), "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {"DigestMethod", ref->Get_DigestMethod()->Get_Algorithm(), "http://www.w3.org/2000/09/xmldsig#sha1"},
        {"DigestValue", ref->Get_DigestValue(), "kV3tP6c0rR9y0tYQ0Q2m1v8Hc0E="},
        {"SignatureValue", note->Get_SignatureValue()->Text(), "bm90IGEgcmVhbCBzaWduYXR1cmUsIGZpeHR1cmUgb25seQ=="},
        {"X509Certificate", note->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), "MIIDfixtureCERTIFICATEbase64AAAA=="},
        {"protocol Signature/Id", prot->Get_Id(), "SigProt"},
        {"protocol Reference/URI", prot->Get_SignedInfo()->Get_Reference()->Get_URI(), "#ID135240000123456"},
        {"protocol SignatureValue", prot->Get_SignatureValue()->Text(), "cHJvdG9jb2wgc2lnbmF0dXJlIGZpeHR1cmU="},
        {"protocol X509Certificate", prot->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), "MIIDsefazCERTIFICATEbase64BBBB=="},
    });
    // Inside the signature the children lie in its namespace: nothing was created by those reads.
    EXPECT_EQ(countNamed(note, "SignedInfo"), 1);
    // Reference was read several times above, directly and through its children. A lookup that
    // missed it would have appended another, making this 2.
    EXPECT_EQ(countNamed(note->Get_SignedInfo(), "Reference"), 1);
}

// Reads two more kinds of issuer: one taxed under the CSOSN variants of ICMS, and one identified
// by a CPF where the first fixture has a CNPJ. Both documents are open at once, and their rows
// share one table.
TEST(ProcNFeV400, SimplesNacionalAndRuralProducerNotes)
{
    IXMLDocument simples = loadFixture("nfe400_simples_nacional.xml");
    IXMLInfNFe inf = GetnfeProc(simples)->Get_NFe()->Get_infNFe();
    // The two items use different variants, ICMSSN101 and ICMSSN102, so their imposto nodes are
    // kept apart and each is asked only for the groups it holds.
    IXMLImposto imp1 = inf->Get_det()->Get_Item(0)->Get_imposto();
    IXMLImposto imp2 = inf->Get_det()->Get_Item(1)->Get_imposto();

    IXMLDocument producer = loadFixture("nfe400_produtor_rural.xml");
    IXMLInfNFe rural = GetnfeProc(producer)->Get_NFe()->Get_infNFe();
    IXMLICMS51 icms51 = rural->Get_det()->Get_Item(0)->Get_imposto()->Get_ICMS()->Get_ICMS51();
    // An NFref entry holds one kind of reference. Here it is refNFP, where the first fixture's
    // entries hold refNFe.
    IXMLRefNFP refNFP = rural->Get_ide()->Get_NFref()->Get_Item(0)->Get_refNFP();

    // The rows come from the first document down to the first detPag/tPag ("15") and from the
    // producer's note after it, so the label appears twice with different values. Zeros are real
    // content: in ICMS51 a vICMSOp of 19380.00 with a pDif of 100.0000 gives a vICMSDif of
    // 19380.00 and leaves vICMS at "0.00", which must not be mistaken for the empty string of an
    // absent field.
    expectReads({
        {"emit/CRT", inf->Get_emit()->Get_CRT(), "1"},
        {"ICMSSN101/orig", imp1->Get_ICMS()->Get_ICMSSN101()->Get_orig(), "0"},
        {"ICMSSN101/CSOSN", imp1->Get_ICMS()->Get_ICMSSN101()->Get_CSOSN(), "101"},
        {"ICMSSN101/pCredSN", imp1->Get_ICMS()->Get_ICMSSN101()->Get_pCredSN(), "2.5600"},
        {"ICMSSN101/vCredICMSSN", imp1->Get_ICMS()->Get_ICMSSN101()->Get_vCredICMSSN(), "110.08"},
        {"PISOutr/CST", imp1->Get_PIS()->Get_PISOutr()->Get_CST(), "99"},
        {"PISOutr/pPIS", imp1->Get_PIS()->Get_PISOutr()->Get_pPIS(), "0.0000"},
        {"COFINSOutr/vCOFINS", imp1->Get_COFINS()->Get_COFINSOutr()->Get_vCOFINS(), "0.00"},
        {"ICMSSN102/CSOSN", imp2->Get_ICMS()->Get_ICMSSN102()->Get_CSOSN(), "102"},
        {"COFINSOutr/CST", imp2->Get_COFINS()->Get_COFINSOutr()->Get_CST(), "49"},
        {"prod2/vUnCom", inf->Get_det()->Get_Item(1)->Get_prod()->Get_vUnCom(), "4.9900"},
        {"detPag/tPag", inf->Get_pag()->Get_detPag()->Get_tPag(), "15"},
        {"emit/CPF", rural->Get_emit()->Get_CPF(), "12345678909"},
        {"emit/xNome", rural->Get_emit()->Get_xNome(), "JOAO DA SILVA - FAZENDA BOA VISTA"},
        {"ICMS51/pRedBC", icms51->Get_pRedBC(), "0.0000"},
        {"ICMS51/vICMSOp", icms51->Get_vICMSOp(), "19380.00"},
        {"ICMS51/pDif", icms51->Get_pDif(), "100.0000"},
        {"ICMS51/vICMSDif", icms51->Get_vICMSDif(), "19380.00"},
        {"ICMS51/vICMS", icms51->Get_vICMS(), "0.00"},
        {"refNFP/cUF", refNFP->Get_cUF(), "50"},
        {"refNFP/AAMM", refNFP->Get_AAMM(), "2402"},
        {"refNFP/CPF", refNFP->Get_CPF(), "12345678909"},
        {"refNFP/IE", refNFP->Get_IE(), "283456789"},
        {"refNFP/mod", refNFP->Get_mod(), "04"},
        {"refNFP/serie", refNFP->Get_serie(), "0"},
        {"refNFP/nNF", refNFP->Get_nNF(), "118"},
        {"infAdProd", rural->Get_det()->Get_Item(0)->Get_infAdProd(), "GTA 123456 SERIE A"},
        {"detPag/tPag", rural->Get_pag()->Get_detPag()->Get_tPag(), "90"},
    });
}

// Reaches the groups that the ordinary notes lack, spread over twelve items because an item
// carries one ICMS variant and one kind of product detail. Rows address items by position, so
// inserting an item in the fixture shifts the numbers used here.
TEST(ProcNFeV400, LessCommonGroupsReadAsWritten)
{
    IXMLDocument doc = loadFixture("nfe400_grupos_raros.xml");
    IXMLTNFe nfe = GetnfeProc(doc)->Get_NFe();
    IXMLInfNFe inf = nfe->Get_infNFe();
    IXMLDetList dets = inf->Get_det();
    // Guards the fixed positions below, which run up to 11; on a shorter list Get_Item would throw
    // in the middle of building the table.
    ASSERT_EQ(dets->Count(), 12);
    IXMLProd prod1 = dets->Get_Item(0)->Get_prod();
    IXMLDI di = prod1->Get_DI();
    IXMLImposto imp1 = dets->Get_Item(0)->Get_imposto();
    // The product details are taken from separate items: veicProd from position 1, med from 2,
    // arma from 3 and comb from 4.
    IXMLVeicProd veic = dets->Get_Item(1)->Get_prod()->Get_veicProd();
    IXMLComb comb = dets->Get_Item(4)->Get_prod()->Get_comb();
    // Position 5 is the service item. Its tax is read from ISSQN, and the table asks this item for
    // no ICMS variant.
    IXMLISSQN issqn = dets->Get_Item(5)->Get_imposto()->Get_ISSQN();
    // Shortens the path to an item's ICMS group. The argument is the position counted from 0, so
    // icmsOf(1) is the second det. The caller still has to pick the variant that the item really
    // holds.
    auto icmsOf = [&](int item) { return dets->Get_Item(item)->Get_imposto()->Get_ICMS(); };
    IXMLICMSUFDest ufDest = dets->Get_Item(1)->Get_imposto()->Get_ICMSUFDest();
    IXMLTotal total = inf->Get_total();
    IXMLCana cana = inf->Get_cana();
    IXMLNFrefList refs = inf->Get_ide()->Get_NFref();
    // The first transform, used below in both its roles: Get_Algorithm reads its attribute and
    // Get_Item reads its XPath texts.
    IXMLTransformType xpaths = nfe->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Get_Item(0);

    // These four counts are asserted because the table indexes position 1 of forDia, detExport,
    // arma and the XPath list without any further check.
    ASSERT_EQ(xpaths->Count(), 2);
    ASSERT_EQ(cana->Get_forDia()->Count(), 2);
    ASSERT_EQ(prod1->Get_detExport()->Count(), 2);
    ASSERT_EQ(dets->Get_Item(3)->Get_prod()->Get_arma()->Count(), 2);
    // The element name does not settle the code inside it: ICMS40 here carries CST "41" and
    // ICMSSN202 carries CSOSN "203", so code must read the field and not derive it from the
    // variant. The number of decimals also varies by field, as with "12.00" in pICMSInter and
    // "100.0000" in pICMSInterPart, and is kept as written. Rows such as "DI (first)" and "adi
    // (first)" go through accessors that give a single node.
    expectReads({
        {"ide/dhCont", inf->Get_ide()->Get_dhCont(), "2024-04-02T09:00:00-03:00"},
        {"ide/xJust", inf->Get_ide()->Get_xJust(), "FALHA DE COMUNICACAO COM A SEFAZ AUTORIZADORA"},
        {"refNF/AAMM", refs->Get_Item(0)->Get_refNF()->Get_AAMM(), "2403"},
        {"refNF/mod", refs->Get_Item(0)->Get_refNF()->Get_mod(), "01"},
        {"refNF/nNF", refs->Get_Item(0)->Get_refNF()->Get_nNF(), "5501"},
        {"refECF/mod", refs->Get_Item(1)->Get_refECF()->Get_mod(), "2D"},
        {"refECF/nECF", refs->Get_Item(1)->Get_refECF()->Get_nECF(), "007"},
        {"refECF/nCOO", refs->Get_Item(1)->Get_refECF()->Get_nCOO(), "004521"},
        {"refCTe", refs->Get_Item(2)->Get_refCTe(), "33240411222333000144570010000012341000012345"},
        {"emit/IEST", inf->Get_emit()->Get_IEST(), "123456789012"},
        {"emit/IM", inf->Get_emit()->Get_IM(), "4455667"},
        {"emit/CNAE", inf->Get_emit()->Get_CNAE(), "1011201"},
        {"avulsa/xOrgao", inf->Get_avulsa()->Get_xOrgao(), "SECRETARIA DE FAZENDA RJ"},
        {"avulsa/matr", inf->Get_avulsa()->Get_matr(), "0098765"},
        {"avulsa/vDAR", inf->Get_avulsa()->Get_vDAR(), "1520.75"},
        {"avulsa/dPag", inf->Get_avulsa()->Get_dPag(), "2024-04-01"},
        {"dest/idEstrangeiro", inf->Get_dest()->Get_idEstrangeiro(), "AR30712345678"},
        {"dest/ISUF", inf->Get_dest()->Get_ISUF(), "123456789"},
        {"dest/IM", inf->Get_dest()->Get_IM(), "998877"},
        {"prod/indEscala", prod1->Get_indEscala(), "S"},
        {"prod/CNPJFab", prod1->Get_CNPJFab(), "44555666000177"},
        {"prod/cBenef", prod1->Get_cBenef(), "RJ123456"},
        {"prod/EXTIPI", prod1->Get_EXTIPI(), "01"},
        {"prod/vSeg", prod1->Get_vSeg(), "12.34"},
        {"prod/vOutro", prod1->Get_vOutro(), "5.60"},
        {"prod/nFCI", prod1->Get_nFCI(), "B01F70AF-10BF-4B1F-848C-65FF57F616FE"},
        {"DI (first)/nDI", di->Get_nDI(), "2401234567"},
        {"DI/xLocDesemb", di->Get_xLocDesemb(), "PORTO DO RIO DE JANEIRO"},
        {"DI/vAFRMM", di->Get_vAFRMM(), "310.25"},
        {"DI/tpIntermedio", di->Get_tpIntermedio(), "2"},
        {"DI/UFTerceiro", di->Get_UFTerceiro(), "SP"},
        {"DI/cExportador", di->Get_cExportador(), "EXP-UY-77"},
        {"adi (first)/nSeqAdic", di->Get_adi()->Get_nSeqAdic(), "1"},
        {"adi (first)/cFabricante", di->Get_adi()->Get_cFabricante(), "FAB-UY-01"},
        {"adi (first)/vDescDI", di->Get_adi()->Get_vDescDI(), "10.00"},
        {"adi (first)/nDraw", di->Get_adi()->Get_nDraw(), "20240000001"},
        {"detExport[0]/nDraw", prod1->Get_detExport()->Get_Item(0)->Get_nDraw(), "20230000009"},
        {"exportInd/nRE", prod1->Get_detExport()->Get_Item(0)->Get_exportInd()->Get_nRE(), "240000000001"},
        {"exportInd/qExport", prod1->Get_detExport()->Get_Item(0)->Get_exportInd()->Get_qExport(), "10.5000"},
        {"detExport[1]/nDraw", prod1->Get_detExport()->Get_Item(1)->Get_nDraw(), "20230000010"},
        {"ICMS10/vBCFCP", imp1->Get_ICMS()->Get_ICMS10()->Get_vBCFCP(), "100.00"},
        {"ICMS10/pMVAST", imp1->Get_ICMS()->Get_ICMS10()->Get_pMVAST(), "35.0000"},
        {"ICMS10/pFCPST", imp1->Get_ICMS()->Get_ICMS10()->Get_pFCPST(), "2.0000"},
        {"IPI/CNPJProd", imp1->Get_IPI()->Get_CNPJProd(), "44555666000177"},
        {"IPI/cSelo", imp1->Get_IPI()->Get_cSelo(), "SELO-01"},
        {"IPI/qSelo", imp1->Get_IPI()->Get_qSelo(), "10"},
        {"IPITrib/pIPI", imp1->Get_IPI()->Get_IPITrib()->Get_pIPI(), "5.0000"},
        {"IPITrib/vIPI", imp1->Get_IPI()->Get_IPITrib()->Get_vIPI(), "50.00"},
        {"IPITrib/qUnid", dets->Get_Item(1)->Get_imposto()->Get_IPI()->Get_IPITrib()->Get_qUnid(), "10.0000"},
        {"IPITrib/vUnid", dets->Get_Item(1)->Get_imposto()->Get_IPI()->Get_IPITrib()->Get_vUnid(), "1.2500"},
        {"II/vDespAdu", imp1->Get_II()->Get_vDespAdu(), "45.10"},
        {"II/vII", imp1->Get_II()->Get_vII(), "133.00"},
        {"II/vIOF", imp1->Get_II()->Get_vIOF(), "3.80"},
        {"PISQtde/qBCProd", imp1->Get_PIS()->Get_PISQtde()->Get_qBCProd(), "120.0000"},
        {"PISQtde/vAliqProd", imp1->Get_PIS()->Get_PISQtde()->Get_vAliqProd(), "0.1234"},
        {"PISST/vAliqProd", imp1->Get_PISST()->Get_vAliqProd(), "0.0100"},
        {"PISST/vPIS", imp1->Get_PISST()->Get_vPIS(), "0.17"},
        {"COFINSQtde/vAliqProd", imp1->Get_COFINS()->Get_COFINSQtde()->Get_vAliqProd(), "0.5678"},
        {"COFINSST/pCOFINS", imp1->Get_COFINSST()->Get_pCOFINS(), "7.6000"},
        {"COFINSST/vCOFINS", imp1->Get_COFINSST()->Get_vCOFINS(), "0.76"},
        {"veicProd/chassi", veic->Get_chassi(), "9BWZZZ377VT004251"},
        {"veicProd/pesoL", veic->Get_pesoL(), "5.5000"},
        {"veicProd/CMT", veic->Get_CMT(), "16.0000"},
        {"veicProd/VIN", veic->Get_VIN(), "N"},
        {"veicProd/cCorDENATRAN", veic->Get_cCorDENATRAN(), "16"},
        {"veicProd/tpRest", veic->Get_tpRest(), "0"},
        {"ICMS30/modBCST", icmsOf(1)->Get_ICMS30()->Get_modBCST(), "4"},
        {"ICMS30/vICMSDeson", icmsOf(1)->Get_ICMS30()->Get_vICMSDeson(), "11.11"},
        {"ICMSUFDest/pICMSInter", ufDest->Get_pICMSInter(), "12.00"},
        {"ICMSUFDest/pICMSInterPart", ufDest->Get_pICMSInterPart(), "100.0000"},
        {"ICMSUFDest/vICMSUFDest", ufDest->Get_vICMSUFDest(), "60.00"},
        {"med/cProdANVISA", dets->Get_Item(2)->Get_prod()->Get_med()->Get_cProdANVISA(), "1234567890123"},
        {"med/vPMC", dets->Get_Item(2)->Get_prod()->Get_med()->Get_vPMC(), "45.90"},
        {"ICMS40/CST", icmsOf(2)->Get_ICMS40()->Get_CST(), "41"},
        {"ICMS40/motDesICMS", icmsOf(2)->Get_ICMS40()->Get_motDesICMS(), "90"},
        {"arma[1]/nSerie", dets->Get_Item(3)->Get_prod()->Get_arma()->Get_Item(1)->Get_nSerie(), "AR-002"},
        {"arma[1]/descr", dets->Get_Item(3)->Get_prod()->Get_arma()->Get_Item(1)->Get_descr(), "PISTOLA DE ATORDOAMENTO RESERVA"},
        {"ICMS70/pRedBC", icmsOf(3)->Get_ICMS70()->Get_pRedBC(), "20.0000"},
        {"ICMS70/vICMSST", icmsOf(3)->Get_ICMS70()->Get_vICMSST(), "77.70"},
        {"comb/cProdANP", comb->Get_cProdANP(), "820101034"},
        {"comb/descANP", comb->Get_descANP(), "OLEO DIESEL B S10"},
        {"comb/qTemp", comb->Get_qTemp(), "500.0000"},
        {"comb/UFCons", comb->Get_UFCons(), "RJ"},
        {"CIDE/vAliqProd", comb->Get_CIDE()->Get_vAliqProd(), "0.0500"},
        {"CIDE/vCIDE", comb->Get_CIDE()->Get_vCIDE(), "25.00"},
        {"encerrante/nTanque", comb->Get_encerrante()->Get_nTanque(), "3"},
        {"encerrante/vEncFin", comb->Get_encerrante()->Get_vEncFin(), "1500.000"},
        {"prod/nRECOPI", dets->Get_Item(4)->Get_prod()->Get_nRECOPI(), "20240402000000000001"},
        {"ICMS90/vBC", icmsOf(4)->Get_ICMS90()->Get_vBC(), "2500.00"},
        {"ICMS90/pRedBC", icmsOf(4)->Get_ICMS90()->Get_pRedBC(), "5.0000"},
        {"ICMS90/vFCPST", icmsOf(4)->Get_ICMS90()->Get_vFCPST(), "9.99"},
        {"ISSQN/vAliq", issqn->Get_vAliq(), "5.0000"},
        {"ISSQN/cListServ", issqn->Get_cListServ(), "14.05"},
        {"ISSQN/vISSRet", issqn->Get_vISSRet(), "4.00"},
        {"ISSQN/indISS", issqn->Get_indISS(), "1"},
        {"ISSQN/nProcesso", issqn->Get_nProcesso(), "PROC-ISS-1"},
        {"ISSQN/indIncentivo", issqn->Get_indIncentivo(), "2"},
        {"ICMSPart/pBCOp", icmsOf(6)->Get_ICMSPart()->Get_pBCOp(), "60.0000"},
        {"ICMSPart/UFST", icmsOf(6)->Get_ICMSPart()->Get_UFST(), "MG"},
        {"ICMSST/vBCSTDest", icmsOf(7)->Get_ICMSST()->Get_vBCSTDest(), "20.00"},
        {"ICMSST/vICMSSTDest", icmsOf(7)->Get_ICMSST()->Get_vICMSSTDest(), "3.60"},
        {"ICMSSN201/pCredSN", icmsOf(8)->Get_ICMSSN201()->Get_pCredSN(), "1.2500"},
        {"ICMSSN202/CSOSN", icmsOf(9)->Get_ICMSSN202()->Get_CSOSN(), "203"},
        {"ICMSSN202/vICMSST", icmsOf(9)->Get_ICMSSN202()->Get_vICMSST(), "4.44"},
        {"ICMSSN500/pST", icmsOf(10)->Get_ICMSSN500()->Get_pST(), "18.0000"},
        {"ICMSSN500/vFCPSTRet", icmsOf(10)->Get_ICMSSN500()->Get_vFCPSTRet(), "0.55"},
        {"ICMSSN900/vBC", icmsOf(11)->Get_ICMSSN900()->Get_vBC(), "100.00"},
        {"ICMSSN900/vCredICMSSN", icmsOf(11)->Get_ICMSSN900()->Get_vCredICMSSN(), "3.00"},
        {"impostoDevol/pDevol", dets->Get_Item(11)->Get_impostoDevol()->Get_pDevol(), "50.00"},
        {"impostoDevol/IPI/vIPIDevol", dets->Get_Item(11)->Get_impostoDevol()->Get_IPI()->Get_vIPIDevol(), "12.34"},
        {"ICMSTot/vFCPUFDest", total->Get_ICMSTot()->Get_vFCPUFDest(), "20.00"},
        {"ICMSTot/vICMSUFDest", total->Get_ICMSTot()->Get_vICMSUFDest(), "60.00"},
        {"ISSQNtot/vServ", total->Get_ISSQNtot()->Get_vServ(), "800.00"},
        {"ISSQNtot/dCompet", total->Get_ISSQNtot()->Get_dCompet(), "2024-04-02"},
        {"ISSQNtot/cRegTrib", total->Get_ISSQNtot()->Get_cRegTrib(), "6"},
        {"retTrib/vRetCSLL", total->Get_retTrib()->Get_vRetCSLL(), "8.00"},
        {"retTrib/vBCRetPrev", total->Get_retTrib()->Get_vBCRetPrev(), "800.00"},
        {"retTrib/vRetPrev", total->Get_retTrib()->Get_vRetPrev(), "88.00"},
        {"transporta/CPF", inf->Get_transp()->Get_transporta()->Get_CPF(), "98765432100"},
        {"retTransp/pICMSRet", inf->Get_transp()->Get_retTransp()->Get_pICMSRet(), "12.0000"},
        {"retTransp/CFOP", inf->Get_transp()->Get_retTransp()->Get_CFOP(), "5352"},
        {"transp/vagao", inf->Get_transp()->Get_vagao(), "VAG-0001"},
        {"procRef/nProc", inf->Get_infAdic()->Get_procRef()->Get_nProc(), "PROC-2"},
        {"exporta/UFSaidaPais", inf->Get_exporta()->Get_UFSaidaPais(), "RJ"},
        {"exporta/xLocDespacho", inf->Get_exporta()->Get_xLocDespacho(), "RECINTO ALFANDEGADO 1"},
        {"compra/xNEmp", inf->Get_compra()->Get_xNEmp(), "EMP-2024-01"},
        {"compra/xCont", inf->Get_compra()->Get_xCont(), "CONTRATO-9"},
        {"cana/safra", cana->Get_safra(), "2023/2024"},
        {"cana/ref", cana->Get_ref(), "03/2024"},
        {"forDia[1]/dia", cana->Get_forDia()->Get_Item(1)->Get_dia(), "2"},
        {"forDia[1]/qtde", cana->Get_forDia()->Get_Item(1)->Get_qtde(), "12.5000000000"},
        {"cana/qTotGer", cana->Get_qTotGer(), "122.5000000000"},
        {"deduc (first)/xDed", cana->Get_deduc()->Get_xDed(), "TAXA DE ARMAZENAGEM"},
        {"deduc (first)/vDed", cana->Get_deduc()->Get_vDed(), "15.00"},
        {"cana/vLiqFor", cana->Get_vLiqFor(), "1980.00"},
        {"infNFeSupl/qrCode", nfe->Get_infNFeSupl()->Get_qrCode(),
         "https://www.fazenda.rj.gov.br/nfce/qrcode?p=33240499888777000166550010000000991000000997|2|1|1|ABC"},
        {"infNFeSupl/urlChave", nfe->Get_infNFeSupl()->Get_urlChave(), "www.fazenda.rj.gov.br/nfce/consulta"},
        {"Signature/Id", nfe->Get_Signature()->Get_Id(), "Sig99"},
        {"SignedInfo/Id", nfe->Get_Signature()->Get_SignedInfo()->Get_Id(), "SI99"},
        {"Reference/Id", nfe->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Id(), "Ref99"},
        {"Reference/Type", nfe->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Type(),
         "http://www.w3.org/2000/09/xmldsig#Object"},
        {"Transform/Algorithm", xpaths->Get_Algorithm(), "http://www.w3.org/TR/1999/REC-xpath-19991116"},
        {"XPath[0]", xpaths->Get_Item(0), "not(ancestor-or-self::ds:Signature)"},
        {"XPath[1]", xpaths->Get_Item(1), "self::text()"},
        {"SignatureValue/Id", nfe->Get_Signature()->Get_SignatureValue()->Get_Id(), "SV99"},
        {"KeyInfo/Id", nfe->Get_Signature()->Get_KeyInfo()->Get_Id(), "KI99"},
    });
}

// Checks the list accessors at their edges: the positions that exist, the two just outside, lists
// with no element at all, and appending. The append comes last because it changes the document
// that the earlier checks compare against.
TEST(ProcNFeV400, ListsCountAndIndexInDocumentOrder)
{
    IXMLDocument doc = loadFixture("nfe400_frigorifico.xml");
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    IXMLTransp transp = inf->Get_transp();
    IXMLProd prod1 = inf->Get_det()->Get_Item(0)->Get_prod();

    // One list to probe. The expected count is written by hand and not taken from Count(), so the
    // bounds are checked against the fixture and not against the list's own answer.
    struct Count {
        const char *what;
        int count;
        // Fetches one item and drops it; what matters is whether the call throws. Wrapping it in a
        // function lets lists of different types go through the same loop.
        std::function<void(int)> item;
    };
    // Each lambda starts from a local node and fetches the list again, so the loop exercises the
    // accessor as well as the index. They capture by reference and must not outlive the locals
    // above. The entries with a count of 0 are lists whose elements the parent does not have.
    const std::vector<Count> lists = {
        {"det", 3, [&](int i) { inf->Get_det()->Get_Item(i); }},
        {"NFref", 2, [&](int i) { inf->Get_ide()->Get_NFref()->Get_Item(i); }},
        {"NVE", 2, [&](int i) { prod1->Get_NVE()->Get_Item(i); }},
        {"rastro", 2, [&](int i) { prod1->Get_rastro()->Get_Item(i); }},
        {"detExport", 0, [&](int i) { prod1->Get_detExport()->Get_Item(i); }},
        {"arma", 0, [&](int i) { prod1->Get_arma()->Get_Item(i); }},
        {"reboque", 2, [&](int i) { transp->Get_reboque()->Get_Item(i); }},
        {"vol", 3, [&](int i) { transp->Get_vol()->Get_Item(i); }},
        {"vol[0]/lacres", 0, [&](int i) { transp->Get_vol()->Get_Item(0)->Get_lacres()->Get_Item(i); }},
        {"vol[1]/lacres", 2, [&](int i) { transp->Get_vol()->Get_Item(1)->Get_lacres()->Get_Item(i); }},
    };
    // Taken before the first lambda runs. Auto-creation is on, so a list accessor that behaved
    // like a single-node one would leave an extra empty element behind and change this text.
    const QString before = doc->XML();
    for (const Count &list : lists) {
        // For an empty list this loop has no pass, and the two failing positions below are all
        // that is tried.
        for (int i = 0; i < list.count; ++i)
            EXPECT_NO_THROW(list.item(i)) << list.what << " " << i;
        // The two nearest invalid positions. For det, with 3 items, they are -1 and 3; for an
        // empty list they are -1 and 0. The message must name the position that was asked for.
        for (int index : {-1, list.count})
            EXPECT_EQ(failure([&] { list.item(index); }), QStringLiteral("List index out of bounds (%1)").arg(index))
                << list.what;
    }
    // Count() is compared as well, since the loop proved the bounds through Get_Item alone.
    EXPECT_EQ(inf->Get_det()->Count(), 3);
    EXPECT_EQ(transp->Get_vol()->Get_Item(1)->Get_lacres()->Count(), 2);
    // Two reads of the same list accessor give handles that compare equal.
    EXPECT_EQ(inf->Get_det(), inf->Get_det());
    // Walking lists, empty ones included, adds nothing to the document.
    EXPECT_EQ(doc->XML(), before);

    // Loaded without auto-creation, where an absent single child throws. An absent list does not:
    // it answers with a count of 0.
    IXMLDocument simples = loadFixture("nfe400_simples_nacional.xml", {});
    IXMLTransp noVolumes = GetnfeProc(simples)->Get_NFe()->Get_infNFe()->Get_transp();
    EXPECT_EQ(noVolumes->Get_vol()->Count(), 0);
    EXPECT_EQ(noVolumes->Get_reboque()->Count(), 0);
    // Looked up through the plain child list, which cannot create the element it is asked about.
    EXPECT_EQ(noVolumes->ChildNodes().FindNode("vol"), nullptr);

    // Appending a volume puts it after the last child of transp, as the last item.
    IXMLVol added = transp->Get_vol()->Add();
    // Writing through the returned handle has to change the element in the document; the read
    // through a newly fetched list at the end confirms that it did.
    added->Set_qVol("7");
    // Compares the handles themselves, so Add() must have returned the very node that now stands
    // last in transp.
    EXPECT_EQ(lastElement(transp), added);
    // Three volumes became four, and the new one is at position 3. A list that kept an old count
    // would fail here.
    EXPECT_EQ(transp->Get_vol()->Count(), 4);
    EXPECT_EQ(transp->Get_vol()->Get_Item(3)->Get_qVol(), "7");
}

// Some elements may repeat in the XML although the binding offers a single-node accessor for them.
// That accessor gives the first one in document order, and the others have to be walked as plain
// nodes.
TEST(ProcNFeV400, SingleNodesReachTheFirstOfRepeatedElements)
{
    IXMLDocument doc = loadFixture("nfe400_frigorifico.xml");
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    EXPECT_EQ(inf->Get_autXML()->Get_CNPJ(), "11222333000181");
    EXPECT_EQ(inf->Get_pag()->Get_detPag()->Get_tPag(), "15");
    EXPECT_EQ(inf->Get_infAdic()->Get_obsCont()->Get_xCampo(), "Pedido");
    // Repeated reads reach the same node, so values set through one handle are seen through the
    // other.
    EXPECT_EQ(inf->Get_autXML(), inf->Get_autXML());

    // The later instalments are reached as plain nodes, as the import walks them.
    IXMLCobr cobr = inf->Get_cobr();
    // Gathers "number/value" for each instalment, so that one comparison covers how many there
    // are, their order and their content.
    QStringList instalments;
    // NextSibling steps through all the nodes that follow, which can include white space and other
    // elements, so the name is tested on each step. Stopping at the first different name would
    // lose instalments that are separated by white space.
    for (IXMLNode node = cobr->ChildNodes().FindNode("dup"); node; node = node->NextSibling())
        if (node->NodeName() == "dup")
            instalments << node->GetChildValue("nDup") + "/" + node->GetChildValue("vDup");
    // Three instalments of 13380.00 make up the 40140.00 that the same fixture gives as vLiq.
    // Get_dup alone would show just the first of them.
    EXPECT_EQ(instalments, QStringList({"001/13380.00", "002/13380.00", "003/13380.00"}));
    // Ties the two ways together: the typed accessor and a plain search for "dup" must end at the
    // same node.
    EXPECT_EQ(cobr->Get_dup(), As<TXMLDup>(cobr->ChildNodes().FindNode("dup")));

    IXMLDocument rare = loadFixture("nfe400_grupos_raros.xml");
    IXMLInfNFe rareInf = GetnfeProc(rare)->Get_NFe()->Get_infNFe();
    // The rule holds at nested levels too: the first DI is taken, and inside it the first adi.
    IXMLDI di = rareInf->Get_det()->Get_Item(0)->Get_prod()->Get_DI();
    EXPECT_EQ(di->Get_nDI(), "2401234567");
    EXPECT_EQ(di->Get_adi()->Get_cFabricante(), "FAB-UY-01");
    EXPECT_EQ(rareInf->Get_cana()->Get_deduc()->Get_xDed(), "TAXA DE ARMAZENAGEM");
}

// Pins down the side effect of reading with auto-creation: an absent child reads as "", and an
// empty element with its name is appended to the parent and later written out. Callers that ask
// for optional fields change the document by doing so.
TEST(ProcNFeV400, AbsentChildrenReadEmptyAndStayInTheDocument)
{
    IXMLDocument doc = loadFixture("nfe400_frigorifico.xml");
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    IXMLDet det2 = inf->Get_det()->Get_Item(1);
    IXMLICMS icms = det2->Get_imposto()->Get_ICMS();
    IXMLPIS pis = det2->Get_imposto()->Get_PIS();

    // One read of something the fixture lacks, with the place where the new element must then
    // appear.
    struct Absent {
        const char *what;
        // The node that receives the new element, fetched while the table is built. All the
        // parents exist in the fixture, so nothing is created before the loop.
        IXMLNode parent;
        // Runs twice per case, first to create the element and then to find it again.
        std::function<QString()> read;
        // The outermost element that the read creates. A deeper read makes more than one: asking
        // avulsa for its CNPJ adds avulsa to infNFe and a CNPJ inside it, and the check looks at
        // avulsa.
        const char *created;
    };
    // The order is safe although two cases share the same ICMS node: each is checked straight
    // after its own read, when its element is the last child. Checking them all after the loop
    // would find ICMSSN102 last for both.
    const std::vector<Absent> cases = {
        {"emit/CPF", inf->Get_emit(), [&] { return inf->Get_emit()->Get_CPF(); }, "CPF"},
        {"dest/CPF", inf->Get_dest(), [&] { return inf->Get_dest()->Get_CPF(); }, "CPF"},
        {"entrega/CPF", inf->Get_entrega(), [&] { return inf->Get_entrega()->Get_CPF(); }, "CPF"},
        {"det[0]/infAdProd", inf->Get_det()->Get_Item(0),
         [&] { return inf->Get_det()->Get_Item(0)->Get_infAdProd(); }, "infAdProd"},
        {"ICMS00 of an ICMS20 item", icms, [&] { return icms->Get_ICMS00()->Get_CST(); }, "ICMS00"},
        {"ICMSSN102 of an ICMS20 item", icms, [&] { return icms->Get_ICMSSN102()->Get_CSOSN(); }, "ICMSSN102"},
        {"PISAliq of a PISNT item", pis, [&] { return pis->Get_PISAliq()->Get_CST(); }, "PISAliq"},
        {"ISSQN of a goods item", det2->Get_imposto(), [&] { return det2->Get_imposto()->Get_ISSQN()->Get_vBC(); }, "ISSQN"},
        {"NFref[0]/refNF", inf->Get_ide()->Get_NFref()->Get_Item(0),
         [&] { return inf->Get_ide()->Get_NFref()->Get_Item(0)->Get_refNF()->Get_nNF(); }, "refNF"},
        {"avulsa", inf, [&] { return inf->Get_avulsa()->Get_CNPJ(); }, "avulsa"},
    };
    for (const Absent &c : cases) {
        // This first read does the creating, so it must come before the search for the last child.
        EXPECT_EQ(c.read(), "") << c.what;
        IXMLNode last = lastElement(c.parent);
        ASSERT_TRUE(last) << c.what;
        EXPECT_EQ(last->NodeName(), c.created) << c.what;
        // An element created in another namespace would have the right name but would not be found
        // by the next read.
        EXPECT_EQ(last->NamespaceURI(), TargetNamespace()) << c.what;
        EXPECT_EQ(c.read(), "") << c.what;
        // Two reads must leave one element. A count of 2 would mean that the second read did not
        // recognise what the first had made.
        EXPECT_EQ(countNamed(c.parent, c.created), 1) << c.what << ": read again, not made twice";
    }
    // The emitter still reads its number, and the variant the item holds is untouched.
    EXPECT_EQ(inf->Get_emit()->Get_CNPJ(), "12345678000195");
    // The ICMS group now holds ICMS20 from the fixture with empty ICMS00 and ICMSSN102 elements
    // beside it. Finding a variant's element after such reads therefore does not prove that the
    // item uses that variant; its fields have to be looked at.
    EXPECT_EQ(icms->Get_ICMS20()->Get_CST(), "20");

    // The created elements are part of the document's text from then on.
    IXMLDocument again = TXMLDocument::Create();
    // Goes through text and a second parse, which shows that the new elements are written out and
    // not just kept in memory.
    again->LoadFromXML(doc->XML());
    IXMLInfNFe reread = GetnfeProc(again)->Get_NFe()->Get_infNFe();
    // FindNode is used on purpose. A typed getter could create the missing element itself and make
    // the check pass for nothing.
    EXPECT_NE(reread->Get_emit()->ChildNodes().FindNode("CPF"), nullptr);
    EXPECT_NE(reread->ChildNodes().FindNode("avulsa"), nullptr);
    EXPECT_NE(reread->Get_det()->Get_Item(1)->Get_imposto()->Get_ICMS()->ChildNodes().FindNode("ICMS00"), nullptr);

    IXMLDocument producer = loadFixture("nfe400_produtor_rural.xml");
    // The same rule for an issuer that has a CPF and no CNPJ. Reading the CNPJ first appends an
    // empty one, and the CPF must still read correctly afterwards.
    IXMLEmit farmer = GetnfeProc(producer)->Get_NFe()->Get_infNFe()->Get_emit();
    EXPECT_EQ(farmer->Get_CNPJ(), "");
    EXPECT_EQ(lastElement(farmer)->NodeName(), "CNPJ");
    EXPECT_EQ(farmer->Get_CPF(), "12345678909");

    // An attribute the element lacks is created empty.
    IXMLDocument simples = loadFixture("nfe400_simples_nacional.xml");
    IXMLInfProt infProt = GetnfeProc(simples)->Get_protNFe()->Get_infProt();
    // Has to come before Get_Id, because that read adds the attribute. The three lines show the
    // state before, the read and the state after.
    EXPECT_FALSE(infProt->HasAttribute("Id"));
    EXPECT_EQ(infProt->Get_Id(), "");
    EXPECT_TRUE(infProt->HasAttribute("Id"));
}

// The counterpart of auto-creation: with the options cleared, an absent child or attribute raises
// an error that names it, and the document stays as it was loaded.
TEST(ProcNFeV400, WithoutAutoCreateAbsentChildrenFail)
{
    IXMLDocument doc = loadFixture("nfe400_produtor_rural.xml", {});
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    // The text to compare with at the end, after all the failing reads.
    const QString before = doc->XML();
    // Clearing the option changes nothing for a child that is present.
    EXPECT_EQ(inf->Get_emit()->Get_CPF(), "12345678909");
    EXPECT_EQ(failure([&] { inf->Get_emit()->Get_CNPJ(); }), "Node \"CNPJ\" not found");
    // The failure comes from the last step of the chain: det, imposto and PIS exist, and the
    // message names PISAliq. It also appears as soon as the group is asked for, without reading a
    // field of it.
    EXPECT_EQ(failure([&] { inf->Get_det()->Get_Item(0)->Get_imposto()->Get_PIS()->Get_PISAliq(); }),
              "Node \"PISAliq\" not found");
    EXPECT_EQ(failure([&] { inf->Get_cobr(); }), "Node \"cobr\" not found");
    EXPECT_EQ(failure([&] { GetnfeProc(doc)->Get_NFe()->Get_Signature(); }), "Node \"Signature\" not found");
    // Id is an attribute, yet the message has the same "Node ... not found" form as for elements.
    EXPECT_EQ(failure([&] { GetnfeProc(doc)->Get_protNFe()->Get_infProt()->Get_Id(); }), "Node \"Id\" not found");
    // Proves that a failing read leaves nothing half made behind.
    EXPECT_EQ(doc->XML(), before);
}

// Binding needs both the root's name and its namespace to match. A mismatch is reported by
// GetnfeProc and not by loading, since the text is well-formed XML either way.
TEST(ProcNFeV400, OnlyAnNfeProcInTheNfeNamespaceBinds)
{
    // In order: a bare note without the nfeProc wrapper, the right name with no namespace, the
    // right name in another namespace, and a different name in that other namespace.
    const char *others[] = {
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\"/></NFe>",
        "<nfeProc versao=\"4.00\"><NFe/></nfeProc>",
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"/>",
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"/>",
    };
    for (const char *xml : others) {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadFromXML(QString::fromLatin1(xml));
        EXPECT_EQ(failure([&] { GetnfeProc(doc); }), "Interface not supported") << xml;
        // The refused binding leaves the document loaded and open, so a caller can go on to try
        // another kind of root on it.
        EXPECT_TRUE(doc->Active());
    }

    // A document with no root at all is not refused: GetnfeProc creates the nfeProc element in the
    // NF-e namespace.
    IXMLDocument empty = TXMLDocument::Create();
    IXMLTNfeProc created = GetnfeProc(empty);
    EXPECT_EQ(created->NodeName(), "nfeProc");
    EXPECT_EQ(created->NamespaceURI(), TargetNamespace());
    // Each step of this chain creates the next level, so a deep read on an empty document gives ""
    // and needs no checks in between.
    EXPECT_EQ(created->Get_NFe()->Get_infNFe()->Get_ide()->Get_nNF(), "");

    IXMLDocument doc = loadFixture("nfe400_simples_nacional.xml");
    IXMLTNfeProc first = GetnfeProc(doc);
    IXMLTNfeProc second = GetnfeProc(doc);
    // Binding twice gives two separate root handles, unlike the child accessors, whose repeated
    // reads compare equal. Code must not compare root handles to tell whether two of them belong
    // to one document.
    EXPECT_NE(first, second);
    // The earlier binding has to keep working after the later one was made.
    EXPECT_EQ(first->Get_versao(), "4.00");
    EXPECT_EQ(second->Get_versao(), "4.00");
    EXPECT_EQ(second->Get_NFe()->Get_infNFe()->Get_ide()->Get_nNF(), "567");
}

// Elements for which the binding has no accessor must neither break the fields around them nor get
// lost. They stay reachable by name through the plain node methods.
TEST(ProcNFeV400, GroupsOfLaterTechnicalNotesStayAndDoNotDisturb)
{
    IXMLDocument doc = loadFixture("nfe400_frigorifico.xml");
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    EXPECT_EQ(inf->Get_ide()->Get_procEmi(), "0"); // read past indIntermed
    EXPECT_EQ(inf->Get_det()->Get_Item(2)->Get_prod()->Get_xProd(), "CHARQUE BOVINO 5KG"); // past cBarra
    EXPECT_EQ(inf->Get_retirada()->Get_xLgr(), "RUA DO ENTREPOSTO"); // past xNome
    EXPECT_EQ(GetnfeProc(doc)->Get_protNFe()->Get_infProt()->Get_xMotivo(), "Autorizado o uso da NF-e");

    // Searched by name as a plain node, which returns null when nothing matches; hence the
    // assertion before it is used.
    IXMLNode respTec = inf->ChildNodes().FindNode("infRespTec");
    ASSERT_TRUE(respTec);
    // The node must not pass for an arbitrary typed class, here TXMLIde, so a caller can test a
    // node's kind before converting it.
    EXPECT_FALSE(Supports<TXMLIde>(respTec));
    EXPECT_EQ(respTec->GetChildValue("xContato"), "SUPORTE FRIGO-ERP");
    // An element without an accessor inside a typed group is read by name from that group's node.
    EXPECT_EQ(inf->Get_ide()->GetChildValue("indIntermed"), "0");
    // Created elements go to the end of their parent, so infRespTec still being last shows that
    // the reads above added nothing to infNFe.
    EXPECT_EQ(lastElement(inf), respTec);
}

// A document type declaration can define entities, including ones that point at outside resources.
// The loader has to refuse such a text as a whole, and these two fixtures cover one entity case
// each.
TEST(ProcNFeV400, DocumentTypeDeclarationsAreRefused)
{
    for (const char *name : {"nfe400_doctype_entity.xml", "nfe400_external_entity.xml"}) {
        IXMLDocument doc = TXMLDocument::Create();
        // The load is done here and not through loadFixture, because the document has to remain at
        // hand after the exception for the checks that follow.
        const QString message = failure([&] {
            doc->LoadFromFile(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(name)));
        });
        // Compares the beginning of the message, so any detail that comes after it is left open.
        // The label prints the full text when the check fails.
        EXPECT_TRUE(message.startsWith("Documento XML recusado: declaração de tipo de documento (<!DOCTYPE>)"))
            << name << ": " << message.toStdString();
        // After the refusal the document is not active, so it cannot be taken for a loaded one.
        EXPECT_FALSE(doc->Active()) << name;
        // XML() still returns text although nothing was bound, so an empty result is not the sign
        // of a refused document; Active() is.
        EXPECT_FALSE(doc->XML().isEmpty()) << name;
    }
    // A file that cannot be opened fails with a different message, which keeps it apart from a
    // refused declaration.
    EXPECT_TRUE(failure([] {
                    IXMLDocument doc = TXMLDocument::Create();
                    doc->LoadFromFile(testFixturePath(QStringLiteral("bindings/fixtures/absent.xml")));
                }).startsWith("Não foi possível abrir o arquivo XML"));
}

// Every complex child of every type, reached on an empty document: each read must give a node of
// its own class (right registration), in the right namespace.
TEST(ProcNFeV400, EveryNodeAccessorGivesItsTypedNode)
{
    // Nothing is loaded and no option is set; the reads below rely on the document creating what
    // they ask for.
    IXMLDocument doc = TXMLDocument::Create();
    IXMLTNfeProc root = GetnfeProc(doc);
    std::vector<IXMLNode> nodes;
    // Records a node for the checks at the end and hands it back so that calls can be nested. It
    // comes back as a plain IXMLNode, which is why As<> is needed wherever the walk continues
    // below it.
    auto add = [&](const IXMLNode &node) {
        nodes.push_back(node);
        return node;
    };
    // Walks everything below one signature. It is called for both the note's and the protocol's,
    // so the same classes are recorded twice, which the set used later absorbs. The caller records
    // the signature node itself.
    auto signature = [&](const IXMLSignatureType &sig) {
        IXMLSignedInfoType info = As<TXMLSignedInfoType>(add(sig->Get_SignedInfo()));
        add(info->Get_CanonicalizationMethod());
        add(info->Get_SignatureMethod());
        IXMLReferenceType ref = As<TXMLReferenceType>(add(info->Get_Reference()));
        IXMLTransformsType transforms = As<TXMLTransformsType>(add(ref->Get_Transforms()));
        // Transforms and XPath entries are list items, so they must be added: indexing an empty
        // list throws. The transform added here is the one that Get_Item(0) finds on the next
        // line.
        add(transforms->Add());
        add(transforms->Get_Item(0)->Add("xpath"));
        add(ref->Get_DigestMethod());
        add(sig->Get_SignatureValue());
        // The inner call records KeyInfo and returns it, and the outer call then records the
        // X509Data below it. The same nesting is used further down for other pairs.
        add(As<TXMLKeyInfoType>(add(sig->Get_KeyInfo()))->Get_X509Data());
    };

    IXMLTNFe nfe = As<TXMLTNFe>(add(root->Get_NFe()));
    IXMLInfNFe inf = As<TXMLInfNFe>(add(nfe->Get_infNFe()));
    add(nfe->Get_infNFeSupl());
    // Kept in a variable because the namespace check at the end has to recognise this exact node.
    IXMLSignatureType noteSignature = As<TXMLSignatureType>(add(nfe->Get_Signature()));
    signature(noteSignature);
    IXMLTProtNFe prot = As<TXMLTProtNFe>(add(root->Get_protNFe()));
    add(prot->Get_infProt());
    IXMLSignatureType protSignature = As<TXMLSignatureType>(add(prot->Get_Signature()));
    signature(protSignature);

    IXMLIde ide = As<TXMLIde>(add(inf->Get_ide()));
    // NFref is a list. Reading it creates nothing, so Add() makes the entry whose children are
    // then visited. The other lists below are treated the same way.
    IXMLNFref ref = As<TXMLNFref>(add(ide->Get_NFref()->Add()));
    add(ref->Get_refNF());
    add(ref->Get_refNFP());
    add(ref->Get_refECF());
    add(As<TXMLEmit>(add(inf->Get_emit()))->Get_enderEmit());
    add(inf->Get_avulsa());
    add(As<TXMLDest>(add(inf->Get_dest()))->Get_enderDest());
    add(inf->Get_retirada());
    add(inf->Get_entrega());
    add(inf->Get_autXML());

    IXMLDet det = As<TXMLDet>(add(inf->Get_det()->Add()));
    IXMLProd prod = As<TXMLProd>(add(det->Get_prod()));
    // An NVE entry is plain text, so Add takes its value and the node that comes back is of the
    // plain class and not of a typed one.
    add(prod->Get_NVE()->Add("AA0001"));
    add(As<TXMLDI>(add(prod->Get_DI()))->Get_adi());
    add(As<TXMLDetExport>(add(prod->Get_detExport()->Add()))->Get_exportInd());
    add(prod->Get_rastro()->Add());
    add(prod->Get_veicProd());
    add(prod->Get_med());
    add(prod->Get_arma()->Add());
    IXMLComb comb = As<TXMLComb>(add(prod->Get_comb()));
    add(comb->Get_CIDE());
    add(comb->Get_encerrante());

    IXMLImposto imposto = As<TXMLImposto>(add(det->Get_imposto()));
    IXMLICMS icms = As<TXMLICMS>(add(imposto->Get_ICMS()));
    // Converts the differently typed variants to a common handle so that one loop can record them.
    // All 17 can stand side by side in one ICMS group because the accessors do not enforce a
    // choice between them.
    for (const IXMLNode &variant :
         std::vector<IXMLNode>{icms->Get_ICMS00(), icms->Get_ICMS10(), icms->Get_ICMS20(), icms->Get_ICMS30(),
                               icms->Get_ICMS40(), icms->Get_ICMS51(), icms->Get_ICMS60(), icms->Get_ICMS70(),
                               icms->Get_ICMS90(), icms->Get_ICMSPart(), icms->Get_ICMSST(), icms->Get_ICMSSN101(),
                               icms->Get_ICMSSN102(), icms->Get_ICMSSN201(), icms->Get_ICMSSN202(),
                               icms->Get_ICMSSN500(), icms->Get_ICMSSN900()})
        add(variant);
    // An element named IPI occurs in two places with different content. Under imposto it must come
    // back as TXMLTIpi, with IPITrib and IPINT below it.
    IXMLTIpi ipi = As<TXMLTIpi>(add(imposto->Get_IPI()));
    add(ipi->Get_IPITrib());
    add(ipi->Get_IPINT());
    add(imposto->Get_II());
    add(imposto->Get_ISSQN());
    IXMLPIS pis = As<TXMLPIS>(add(imposto->Get_PIS()));
    add(pis->Get_PISAliq());
    add(pis->Get_PISQtde());
    add(pis->Get_PISNT());
    add(pis->Get_PISOutr());
    add(imposto->Get_PISST());
    IXMLCOFINS cofins = As<TXMLCOFINS>(add(imposto->Get_COFINS()));
    add(cofins->Get_COFINSAliq());
    add(cofins->Get_COFINSQtde());
    add(cofins->Get_COFINSNT());
    add(cofins->Get_COFINSOutr());
    add(imposto->Get_COFINSST());
    add(imposto->Get_ICMSUFDest());
    IXMLImpostoDevol devol = As<TXMLImpostoDevol>(add(det->Get_impostoDevol()));
    // The IPI under impostoDevol, which must come back as TXMLIPI, the class that has vIPIDevol.
    IXMLIPI returnedIpi = As<TXMLIPI>(add(devol->Get_IPI()));

    IXMLTotal total = As<TXMLTotal>(add(inf->Get_total()));
    add(total->Get_ICMSTot());
    add(total->Get_ISSQNtot());
    add(total->Get_retTrib());
    IXMLTransp transp = As<TXMLTransp>(add(inf->Get_transp()));
    add(transp->Get_transporta());
    add(transp->Get_retTransp());
    add(transp->Get_veicTransp());
    add(transp->Get_reboque()->Add());
    // Reads from the inside out: a volume is added and recorded, then a seal is added to its
    // lacres list and recorded as well.
    add(As<TXMLVol>(add(transp->Get_vol()->Add()))->Get_lacres()->Add());
    IXMLCobr cobr = As<TXMLCobr>(add(inf->Get_cobr()));
    add(cobr->Get_fat());
    add(cobr->Get_dup());
    // Two levels of the same nesting: pag, then its detPag, then the card group inside that.
    add(As<TXMLDetPag>(add(As<TXMLPag>(add(inf->Get_pag()))->Get_detPag()))->Get_card());
    IXMLInfAdic adic = As<TXMLInfAdic>(add(inf->Get_infAdic()));
    add(adic->Get_obsCont());
    add(adic->Get_obsFisco());
    add(adic->Get_procRef());
    add(inf->Get_exporta());
    add(inf->Get_compra());
    IXMLCana cana = As<TXMLCana>(add(inf->Get_cana()));
    add(cana->Get_forDia()->Add());
    add(cana->Get_deduc());

    // All 106 node classes of the binding, and the plain nodes of the NVE and XPath items.
    std::set<std::type_index> classes{typeid(*root)};
    // The set starts with the root's class because root itself was never passed to add.
    for (const IXMLNode &node : nodes) {
        // Must come before the next line, which dereferences the handle to learn the class behind
        // it.
        ASSERT_TRUE(node);
        // Takes the class of the object and not of the handle, which is IXMLNode for all of them.
        // Classes met more than once, as with both signatures, are stored once.
        classes.insert(typeid(*node));
        // A node belongs to the signature namespace if its parent does: SignedInfo lies under
        // Signature, so it counts. The two Signature elements have parents in the NF-e namespace,
        // so they are matched by identity. The trailing underscore avoids the keyword signed.
        const bool signed_ = node == noteSignature || node == protSignature ||
                             node->ParentNode()->NamespaceURI() == XMLSignatureNamespace();
        EXPECT_EQ(node->NamespaceURI(), signed_ ? XMLSignatureNamespace() : TargetNamespace()) << node->NodeName().toStdString();
    }
    // 106 typed classes and one plain class shared by the NVE and XPath items make 107. If one
    // element were registered with no class of its own and came back as a plain node, its class
    // would be absent from the set and the size would fall to 106.
    EXPECT_EQ(classes.size(), 107u);
    // The two IPI groups are told apart by their parent.
    EXPECT_TRUE(Supports<TXMLTIpi>(imposto->GetChildNode("IPI")));
    // Both elements have the same name and namespace, so nothing but the place in the tree can
    // decide which class they get.
    EXPECT_TRUE(Supports<TXMLIPI>(devol->GetChildNode("IPI")));
    EXPECT_EQ(returnedIpi->Get_vIPIDevol(), "");

    // A reread of the written text binds to the same classes.
    IXMLDocument again = TXMLDocument::Create();
    // Checks that the written text carries the namespaces needed to find the same elements again,
    // since all the nodes so far were created in memory.
    again->LoadFromXML(doc->XML());
    IXMLTNfeProc reread = GetnfeProc(again);
    EXPECT_EQ(reread->Get_NFe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms()->Get_Item(0)->Get_Item(0),
              "xpath");
    // The value given to Add must come back through the list after the text was parsed again.
    EXPECT_EQ(reread->Get_NFe()->Get_infNFe()->Get_det()->Get_Item(0)->Get_prod()->Get_NVE()->Get_Item(0), "AA0001");
    // Signature was read just above. Had its namespace been lost in writing, that read would have
    // created a second one, and the count by name would be 2.
    EXPECT_EQ(countNamed(reread->Get_NFe(), "Signature"), 1);
}
