// An NF-e 4.00 of 500 and of 990 items (the most the layout allows) loaded through the data
// binding and every field of every item read by index, against QXmlStreamReader reading the
// same text; per-item costs at growing sizes show whether the walk stays linear.
#include "Bench.h"
#include "bindings/procNFe_v400.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

using namespace procNFe_v400;

// The fixture note with its items replaced by `items` copies of its first one.
static QString noteWithItems(int items)
{
    QFile f(QStringLiteral(NOVRA_SOURCE_DIR "/tests/bindings/fixtures/nfe400_frigorifico.xml"));
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype first = text.indexOf(QLatin1String("<det "));
    const qsizetype last = text.lastIndexOf(QLatin1String("</det>")) + 6;
    QString det = text.mid(first, text.indexOf(QLatin1String("</det>"), first) + 6 - first);
    det.replace(QLatin1String("nItem=\"1\""), QLatin1String("nItem=\"%1\""));
    QString all;
    for (int i = 1; i <= items; ++i)
        all += det.arg(i);
    return text.left(first) + all + text.mid(last);
}

static qint64 g_sink = 0;
static void use(const QString &s) { g_sink += s.size(); }

static void walk(const IXMLDocument &doc);

static void readThroughBinding(const QString &xml)
{
    IXMLDocument doc = TXMLDocument::Create();
    if (!std::getenv("BENCH_SPLIT")) {
        doc->LoadFromXML(xml);
        walk(doc);
        return;
    }
    const double load = bench::seconds([&] { doc->LoadFromXML(xml); });
    const double read = bench::seconds([&] { walk(doc); });
    const double release = bench::seconds([&] { doc.reset(); });
    std::printf("load %.1f ms, walk %.1f ms, release %.1f ms\n", load * 1e3, read * 1e3, release * 1e3);
}

static void walk(const IXMLDocument &doc)
{
    IXMLInfNFe inf = GetnfeProc(doc)->Get_NFe()->Get_infNFe();
    IXMLDetList list = inf->Get_det();
    for (int i = 0; i < list->Count(); ++i) {
        IXMLDet det = list->Get_Item(i);
        use(det->Get_nItem());
        IXMLProd p = det->Get_prod();
        for (const QString &s : {p->Get_cProd(), p->Get_cEAN(), p->Get_xProd(), p->Get_NCM(), p->Get_CFOP(), p->Get_uCom(),
                                 p->Get_qCom(), p->Get_vUnCom(), p->Get_vProd(), p->Get_cEANTrib(), p->Get_uTrib(),
                                 p->Get_qTrib(), p->Get_vUnTrib(), p->Get_vFrete(), p->Get_indTot(), p->Get_xPed(),
                                 p->Get_nItemPed()})
            use(s);
        IXMLNVEList nve = p->Get_NVE();
        for (int k = 0; k < nve->Count(); ++k)
            use(nve->Get_Item(k));
        IXMLRastroList rastro = p->Get_rastro();
        for (int k = 0; k < rastro->Count(); ++k) {
            IXMLRastro r = rastro->Get_Item(k);
            for (const QString &s : {r->Get_nLote(), r->Get_qLote(), r->Get_dFab(), r->Get_dVal()})
                use(s);
        }
        IXMLImposto imp = det->Get_imposto();
        use(imp->Get_vTotTrib());
        IXMLICMS00 icms = imp->Get_ICMS()->Get_ICMS00();
        for (const QString &s : {icms->Get_orig(), icms->Get_CST(), icms->Get_modBC(), icms->Get_vBC(), icms->Get_pICMS(), icms->Get_vICMS()})
            use(s);
        use(imp->Get_IPI()->Get_cEnq());
        use(imp->Get_IPI()->Get_IPINT()->Get_CST());
        IXMLPISAliq pis = imp->Get_PIS()->Get_PISAliq();
        for (const QString &s : {pis->Get_CST(), pis->Get_vBC(), pis->Get_pPIS(), pis->Get_vPIS()})
            use(s);
        IXMLCOFINSAliq cofins = imp->Get_COFINS()->Get_COFINSAliq();
        for (const QString &s : {cofins->Get_CST(), cofins->Get_vBC(), cofins->Get_pCOFINS(), cofins->Get_vCOFINS()})
            use(s);
    }
}

// The floor: one pass of the stream reader taking every element's text and the item numbers.
static void readThroughStream(const QString &xml)
{
    QXmlStreamReader r(xml);
    bool leaf = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            if (r.name() == QLatin1String("det"))
                use(r.attributes().value(QLatin1String("nItem")).toString());
            leaf = true;
            break;
        case QXmlStreamReader::Characters:
            if (leaf && !r.isWhitespace())
                use(r.text().toString());
            break;
        case QXmlStreamReader::EndElement:
            leaf = false;
            break;
        default:
            break;
        }
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const std::vector<int> sizes = o.small ? std::vector<int>{50, 99} : std::vector<int>{500, 990, 2000};
    double firstPerItem = 0;
    for (int items : sizes) {
        const QString xml = noteWithItems(items);
        readThroughBinding(xml);
        const bench::Pair p = bench::paired(o.runs, [&] { readThroughBinding(xml); }, [&] { readThroughStream(xml); });
        bench::report(QStringLiteral("NF-e walk, %1 items").arg(items), p, QStringLiteral("raw QXmlStreamReader"), 1.5);
        const double perItem = p.job / items * 1e6;
        if (firstPerItem == 0)
            firstPerItem = perItem;
        std::printf("%-34s %10.2f us an item (%.2fx the first size's)\n", "", perItem, perItem / firstPerItem);
    }
    return g_sink == -1;
}
