// The XML document model and the generated fiscal-document bindings on any text: parse, walk,
// read through the bindings, write back.
#include "bindings/procNFe_v200.h"
#include "bindings/procNFe_v310.h"
#include "bindings/procNFe_v400.h"
#include "xml/XmlDom.h"

using namespace procNFe_v400;

#include <cstdint>
#include <exception>

namespace {
// Visits the tree depth first and drops what it reads: the calls themselves are the test. A null
// node, or one deeper than kMaxXmlDepth, ends its branch without an error.
void walk(const IXMLNode &node, int depth)
{
    if (!node || depth > kMaxXmlDepth)
        return;
    node->NodeName();
    TXMLNodeList children = node->ChildNodes();
    // Only the first 64 children of a node are visited, which bounds the width as the depth check
    // bounds the recursion.
    for (int i = 0; i < children.Count() && i < 64; ++i) {
        const IXMLNode c = children[i];
        if (c->IsTextElement())
            c->Text();
        walk(c, depth + 1);
    }
}
}  // namespace

// Four passes parse the same text, each into its own document, since reads can change the tree and
// would otherwise carry over into the next pass. Each has its own try block, so a refusal in one
// does not keep the others from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadFromXML(text);
        walk(doc->DocumentElement(), 0);
        doc->XML();
    } catch (const std::exception &) {
    }
    try {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadFromXML(text);
        IXMLTNfeProc proc = GetnfeProc(doc);
        IXMLInfNFe inf = proc->Get_NFe()->Get_infNFe();
        inf->Get_ide()->Get_nNF();
        inf->Get_emit()->Get_CNPJ();
        for (int i = 0; i < inf->Get_det()->Count() && i < 8; ++i)
            inf->Get_det()->Get_Item(i)->Get_prod()->Get_xProd();
        proc->Get_protNFe()->Get_infProt()->Get_chNFe();
        doc->XML();
    } catch (const std::exception &) {
    }
    try {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadFromXML(text);
        procNFe_v310::IXMLInfNFe inf = procNFe_v310::GetnfeProc(doc)->Get_NFe()->Get_infNFe();
        inf->Get_ide()->Get_indPag();
        // Items and their NVE entries are each capped at 8, so at most 64 entries are read per
        // document.
        for (int i = 0; i < inf->Get_det()->Count() && i < 8; ++i) {
            procNFe_v310::IXMLProd prod = inf->Get_det()->Get_Item(i)->Get_prod();
            for (int j = 0; j < prod->Get_NVE()->Count() && j < 8; ++j)
                prod->Get_NVE()->Get_Item(j);
            prod->Get_med()->Count();
        }
        doc->XML();
    } catch (const std::exception &) {
    }
    try {
        IXMLDocument doc = TXMLDocument::Create();
        doc->LoadFromXML(text);
        procNFe_v200::IXMLTNfeProc proc = procNFe_v200::GetnfeProc(doc);
        procNFe_v200::IXMLInfNFe inf = proc->Get_NFe()->Get_infNFe();
        inf->Get_ide()->Get_dEmi();
        for (int i = 0; i < inf->Get_det()->Count() && i < 8; ++i) {
            procNFe_v200::IXMLImposto tax = inf->Get_det()->Get_Item(i)->Get_imposto();
            tax->Get_ICMS()->Get_ICMS40()->Get_vICMS();
            tax->Get_PIS()->Get_PISOutr()->Get_vPIS();
        }
        for (int i = 0; i < inf->Get_infAdic()->Get_procRef()->Count() && i < 8; ++i)
            inf->Get_infAdic()->Get_procRef()->Get_Item(i)->Get_nProc();
        // An exception from a read above skips the comparison below, so it is reached only when
        // the whole chain returns. The trap is not a C++ exception: the catch cannot absorb it,
        // and the run ends as a crash.
        proc->Get_NFe()->Get_Signature()->Get_SignatureValue()->Text();
        // Reads change the tree, never the text as received.
        if (doc->SourceXML() != text)
            __builtin_trap();
        doc->XML();
    } catch (const std::exception &) {
    }
    return 0;
}
