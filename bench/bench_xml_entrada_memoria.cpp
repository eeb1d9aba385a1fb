// The XML intake's memory: the largest NF-e the layout allows (990 items) read from its file,
// checked and loaded into the data binding with every item reached, its peak resident memory as
// a ratio to the file's size; and a 200 MB file, refused by its size, which costs nothing.
#include "Bench.h"
#include "BenchNotaXml.h"
#include "bindings/procNFe_v400.h"
#include "db/DatabaseError.h"
#include "incoming/LimitesXmlEntrada.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace procNFe_v400;

namespace {

constexpr double kLimite = 25;  // the peak as a multiple of the file it read

qint64 g_sink = 0;

void leNota(const QString &caminho)
{
    const QString texto = LeArquivoXmlEntrada(caminho);
    VerificaXmlEntrada(texto, true);
    IXMLDocument doc = TXMLDocument::Create();
    doc->LoadFromXML(texto);
    IXMLDetList itens = GetnfeProc(doc)->Get_NFe()->Get_infNFe()->Get_det();
    for (int i = 0; i < itens->Count(); ++i)
        g_sink += itens->Get_Item(i)->Get_prod()->Get_vProd().size();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    QTemporaryDir dir;
    bool certo = true;

    const QString caminho = dir.filePath(QStringLiteral("nfe990.xml"));
    {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(noteWithItems(o.small ? 99 : 990).toUtf8());
    }
    const double arquivo = double(QFileInfo(caminho).size()) / 1024;
    const long base = bench::resetPeak();
    leNota(caminho);
    const double pico = double(bench::peakKiB() - base);
    const QString nome = QStringLiteral("NF-e of %1 items, peak memory").arg(o.small ? 99 : 990);
    std::printf("%-34s %10.0f KiB   file %10.0f KiB   ratio %5.2f   limit %.1f %s\n", qPrintable(nome), pico, arquivo, pico / arquivo, kLimite,
                bench::verdict(nome, pico / arquivo, kLimite));

    // Sparse: were it read, the 200 MB would show in the peak.
    const QString grande = dir.filePath(QStringLiteral("nfe200mb.xml"));
    {
        QFile f(grande);
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\"?><nfeProc>");
        f.resize(qint64(200) * 1024 * 1024);
    }
    const long antes = bench::resetPeak();
    try {
        leNota(grande);
        std::printf("the 200 MB file was read\n");
        certo = false;
    } catch (const Exception &) {
    }
    const double picoGrande = double(bench::peakKiB() - antes);
    const double tamanhoGrande = double(QFileInfo(grande).size()) / 1024;
    std::printf("%-34s %10.0f KiB   file %10.0f KiB   ratio %5.3f   limit 0.01 %s\n", "200 MB NF-e refused, peak memory", picoGrande, tamanhoGrande,
                picoGrande / tamanhoGrande, bench::verdict(QStringLiteral("200 MB NF-e refused"), picoGrande / tamanhoGrande, 0.01));
    return certo && g_sink >= 0 ? 0 : 1;
}
