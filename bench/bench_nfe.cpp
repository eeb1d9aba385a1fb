// An NF-e 4.00 of 500 and of 990 items (the most the layout allows) loaded through the data
// binding, every field of every item read and its numbers and dates converted into plain
// structs, against QXmlStreamReader reading the same text into the same structs; both sides
// must give the same items. Per-item costs at growing sizes show whether the walk stays linear.
#include "Bench.h"
#include "BenchNotaXml.h"
#include "bindings/procNFe_v400.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QXmlStreamReader>

using namespace procNFe_v400;

namespace {

struct Lote {
    QString nLote;
    double qLote = 0;
    QDate dFab, dVal;
    bool operator==(const Lote &) const = default;
};

// What the walk reads of an item: codes and names as text, quantities and values as numbers.
struct Item {
    int nItem = 0;
    QString cProd, cEAN, xProd, NCM, CFOP, uCom, cEANTrib, uTrib, indTot, xPed, nItemPed;
    double qCom = 0, vUnCom = 0, vProd = 0, qTrib = 0, vUnTrib = 0, vFrete = 0;
    QStringList NVE;
    std::vector<Lote> rastro;
    double vTotTrib = 0;
    QString icmsOrig, icmsCST, modBC;
    double icmsVBC = 0, pICMS = 0, vICMS = 0;
    QString cEnq, ipiCST;
    QString pisCST;
    double pisVBC = 0, pPIS = 0, vPIS = 0;
    QString cofinsCST;
    double cofinsVBC = 0, pCOFINS = 0, vCOFINS = 0;
    bool operator==(const Item &) const = default;
};

double number(QStringView text)
{
    return QLocale::c().toDouble(text.trimmed());
}

QDate date(QStringView text)
{
    return QDate::fromString(text, Qt::ISODate);
}

std::vector<Item> readThroughBinding(const QString &xml)
{
    IXMLDocument doc = TXMLDocument::Create();
    doc->LoadFromXML(xml);
    IXMLDetList list = GetnfeProc(doc)->Get_NFe()->Get_infNFe()->Get_det();
    std::vector<Item> items(size_t(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        Item &it = items[size_t(i)];
        IXMLDet det = list->Get_Item(i);
        it.nItem = det->Get_nItem().toInt();
        IXMLProd p = det->Get_prod();
        it.cProd = p->Get_cProd();
        it.cEAN = p->Get_cEAN();
        it.xProd = p->Get_xProd();
        it.NCM = p->Get_NCM();
        IXMLNVEList nve = p->Get_NVE();
        for (int k = 0; k < nve->Count(); ++k)
            it.NVE.append(nve->Get_Item(k));
        it.CFOP = p->Get_CFOP();
        it.uCom = p->Get_uCom();
        it.qCom = number(p->Get_qCom());
        it.vUnCom = number(p->Get_vUnCom());
        it.vProd = number(p->Get_vProd());
        it.cEANTrib = p->Get_cEANTrib();
        it.uTrib = p->Get_uTrib();
        it.qTrib = number(p->Get_qTrib());
        it.vUnTrib = number(p->Get_vUnTrib());
        it.vFrete = number(p->Get_vFrete());
        it.indTot = p->Get_indTot();
        it.xPed = p->Get_xPed();
        it.nItemPed = p->Get_nItemPed();
        IXMLRastroList rastro = p->Get_rastro();
        for (int k = 0; k < rastro->Count(); ++k) {
            IXMLRastro r = rastro->Get_Item(k);
            it.rastro.push_back({r->Get_nLote(), number(r->Get_qLote()), date(r->Get_dFab()), date(r->Get_dVal())});
        }
        IXMLImposto imp = det->Get_imposto();
        it.vTotTrib = number(imp->Get_vTotTrib());
        IXMLICMS00 icms = imp->Get_ICMS()->Get_ICMS00();
        it.icmsOrig = icms->Get_orig();
        it.icmsCST = icms->Get_CST();
        it.modBC = icms->Get_modBC();
        it.icmsVBC = number(icms->Get_vBC());
        it.pICMS = number(icms->Get_pICMS());
        it.vICMS = number(icms->Get_vICMS());
        it.cEnq = imp->Get_IPI()->Get_cEnq();
        it.ipiCST = imp->Get_IPI()->Get_IPINT()->Get_CST();
        IXMLPISAliq pis = imp->Get_PIS()->Get_PISAliq();
        it.pisCST = pis->Get_CST();
        it.pisVBC = number(pis->Get_vBC());
        it.pPIS = number(pis->Get_pPIS());
        it.vPIS = number(pis->Get_vPIS());
        IXMLCOFINSAliq cofins = imp->Get_COFINS()->Get_COFINSAliq();
        it.cofinsCST = cofins->Get_CST();
        it.cofinsVBC = number(cofins->Get_vBC());
        it.pCOFINS = number(cofins->Get_pCOFINS());
        it.vCOFINS = number(cofins->Get_vCOFINS());
    }
    return items;
}

// The floor: one pass of the stream reader, each item's elements taken by name within their
// group as they come, numbers and dates converted from the reader's own text.
class StreamWalk {
public:
    explicit StreamWalk(const QString &xml) : r(xml) {}

    std::vector<Item> items()
    {
        std::vector<Item> out;
        while (r.readNextStartElement()) {
            const QStringView n = r.name();
            if (n == u"det") {
                out.emplace_back();
                det(out.back());
            } else if (n != u"nfeProc" && n != u"NFe" && n != u"infNFe") {
                r.skipCurrentElement();
            }
        }
        // The rest read too (signature, protocol), so a note broken anywhere is refused as the
        // binding refuses it.
        while (!r.atEnd())
            r.readNext();
        return m_pieces || r.hasError() ? std::vector<Item>() : out;
    }

private:
    QXmlStreamReader r;
    bool m_pieces = false;

    // A leaf element's text converted while the reader still holds it (its views last until the
    // next token); the reader then stands on the leaf's end. The note has no leaf whose text
    // comes in pieces (comments or character data inside): one would leave the floor without
    // items, which the comparison reports.
    template <class F>
    auto leaf(F &&convert)
    {
        if (r.readNext() != QXmlStreamReader::Characters)
            return convert(QStringView());
        auto value = convert(r.text());
        if (r.readNext() != QXmlStreamReader::EndElement) {
            m_pieces = true;
            r.skipCurrentElement();
        }
        return value;
    }
    QString str() { return leaf([](QStringView t) { return t.toString(); }); }
    double num() { return leaf(number); }
    QDate day() { return leaf(date); }

    // Each child element of the current one offered to `take` by its name; what it does not
    // take is skipped whole.
    template <class F>
    void children(F &&take)
    {
        while (r.readNextStartElement())
            if (!take(r.name()))
                r.skipCurrentElement();
    }
    template <class F>
    void only(QStringView name, F &&read)
    {
        children([&](QStringView n) { return n == name && (read(), true); });
    }

    void det(Item &it)
    {
        it.nItem = r.attributes().value(QLatin1StringView("nItem")).toInt();
        children([&](QStringView n) {
            if (n == u"prod") prod(it);
            else if (n == u"imposto") imposto(it);
            else return false;
            return true;
        });
    }

    void prod(Item &it)
    {
        children([&](QStringView n) {
            if (n == u"cProd") it.cProd = str();
            else if (n == u"cEAN") it.cEAN = str();
            else if (n == u"xProd") it.xProd = str();
            else if (n == u"NCM") it.NCM = str();
            else if (n == u"NVE") it.NVE.append(str());
            else if (n == u"CFOP") it.CFOP = str();
            else if (n == u"uCom") it.uCom = str();
            else if (n == u"qCom") it.qCom = num();
            else if (n == u"vUnCom") it.vUnCom = num();
            else if (n == u"vProd") it.vProd = num();
            else if (n == u"cEANTrib") it.cEANTrib = str();
            else if (n == u"uTrib") it.uTrib = str();
            else if (n == u"qTrib") it.qTrib = num();
            else if (n == u"vUnTrib") it.vUnTrib = num();
            else if (n == u"vFrete") it.vFrete = num();
            else if (n == u"indTot") it.indTot = str();
            else if (n == u"xPed") it.xPed = str();
            else if (n == u"nItemPed") it.nItemPed = str();
            else if (n == u"rastro") rastro(it.rastro.emplace_back());
            else return false;
            return true;
        });
    }

    void rastro(Lote &l)
    {
        children([&](QStringView n) {
            if (n == u"nLote") l.nLote = str();
            else if (n == u"qLote") l.qLote = num();
            else if (n == u"dFab") l.dFab = day();
            else if (n == u"dVal") l.dVal = day();
            else return false;
            return true;
        });
    }

    void imposto(Item &it)
    {
        children([&](QStringView n) {
            if (n == u"vTotTrib") it.vTotTrib = num();
            else if (n == u"ICMS") only(u"ICMS00", [&] { icms(it); });
            else if (n == u"IPI") ipi(it);
            else if (n == u"PIS") only(u"PISAliq", [&] { taxGroup(it.pisCST, it.pisVBC, u"pPIS", it.pPIS, u"vPIS", it.vPIS); });
            else if (n == u"COFINS")
                only(u"COFINSAliq", [&] { taxGroup(it.cofinsCST, it.cofinsVBC, u"pCOFINS", it.pCOFINS, u"vCOFINS", it.vCOFINS); });
            else return false;
            return true;
        });
    }

    void icms(Item &it)
    {
        children([&](QStringView n) {
            if (n == u"orig") it.icmsOrig = str();
            else if (n == u"CST") it.icmsCST = str();
            else if (n == u"modBC") it.modBC = str();
            else if (n == u"vBC") it.icmsVBC = num();
            else if (n == u"pICMS") it.pICMS = num();
            else if (n == u"vICMS") it.vICMS = num();
            else return false;
            return true;
        });
    }

    void ipi(Item &it)
    {
        children([&](QStringView n) {
            if (n == u"cEnq") it.cEnq = str();
            else if (n == u"IPINT") only(u"CST", [&] { it.ipiCST = str(); });
            else return false;
            return true;
        });
    }

    void taxGroup(QString &cst, double &base, QStringView rateName, double &rate, QStringView valueName, double &value)
    {
        children([&](QStringView n) {
            if (n == u"CST") cst = str();
            else if (n == u"vBC") base = num();
            else if (n == rateName) rate = num();
            else if (n == valueName) value = num();
            else return false;
            return true;
        });
    }
};

std::vector<Item> readThroughStream(const QString &xml)
{
    return StreamWalk(xml).items();
}

// Both sides must read the same items: counted, summed and compared whole.
bool sameItems(const std::vector<Item> &binding, const std::vector<Item> &stream, int expected)
{
    double vProd = 0, lotes = 0;
    for (const Item &it : stream) {
        vProd += it.vProd;
        for (const Lote &l : it.rastro)
            lotes += l.qLote;
    }
    const bool codes = !stream.empty() && stream.front().cProd == QLatin1String("P1") &&
                       stream.back().cProd == QStringLiteral("P%1").arg(expected);
    const bool same = binding == stream && int(stream.size()) == expected && codes && vProd > 0 && lotes > 0;
    std::printf("%-34s %d items, vProd %.2f, lots %.3f: %s\n", "", int(stream.size()), vProd, lotes,
                same ? "the binding reads the same" : "MISMATCH between the binding and the stream reader");
    return same;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const std::vector<int> sizes = o.small ? std::vector<int>{50, 99} : std::vector<int>{500, 990, 2000};
    double firstPerItem = 0;
    for (int items : sizes) {
        const QString xml = noteWithItems(items, true);
        if (!sameItems(readThroughBinding(xml), readThroughStream(xml), items))
            return 1;
        // A walk of fifty items takes a few milliseconds: three pairs of it read one scheduling
        // hiccup as the ratio, so the small sizes take more pairs (still well under a second).
        const bench::Pair p = bench::paired(bench::steadyPairs(o), [&] { readThroughBinding(xml); }, [&] { readThroughStream(xml); });
        bench::report(QStringLiteral("NF-e walk, %1 items").arg(items), p, QStringLiteral("raw QXmlStreamReader"), 1.5);
        const double perItem = p.job / items * 1e6;
        if (firstPerItem == 0)
            firstPerItem = perItem;
        std::printf("%-34s %10.2f us an item (%.2fx the first size's)\n", "", perItem, perItem / firstPerItem);
    }
    return 0;
}
