// The fonts pages print with: every family the layouts name resolves to the metric-compatible
// family the set-up installs, the page measures with that family's metrics, the PDF embeds it, and
// a text with room for N lines keeps its N lines whatever the font's line spacing.
#include "PrintTestSupport.h"
#include "print/PageDocument.h"
#include "print/PageFonts.h"
#include "print/Report.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Familia {
    const char *nomeada;
    const char *impressa;
};

// The names the layouts and pages use (grep QFont and the demo templates) and the generic ones.
const Familia kFamilias[] = {
    {"Arial", "Liberation Sans"},          {"ARIAL", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},      {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},         {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},        {"Sans", "DejaVu Sans"},
    {"Sans Serif", "DejaVu Sans"},         {"Serif", "DejaVu Serif"},
    {"Monospace", "DejaVu Sans Mono"},
};

TEST(PaginaFontes, EachNamedFamilyResolvesToTheSetUpFamily)
{
    for (const Familia &f : kFamilias) {
        SCOPED_TRACE(f.nomeada);
        const QString esperada = QString::fromLatin1(f.impressa);
        ASSERT_TRUE(QFontDatabase::hasFamily(esperada)) << f.impressa << " is not installed: run scripts/setup";
        // What the page asks for, and what the machine gives.
        EXPECT_EQ(prn::pageFont(QFont(QString::fromLatin1(f.nomeada))).family(), esperada);
        for (bool negrito : {false, true}) {
            QFont pedida(QString::fromLatin1(f.nomeada));
            pedida.setPointSizeF(8);
            pedida.setBold(negrito);
            const QFontInfo info(prn::pageFont(pedida));
            EXPECT_EQ(info.family(), esperada);
            EXPECT_EQ(info.bold(), negrito);
        }
    }
    // A family no layout names is left to the system.
    EXPECT_EQ(prn::pageFont(QFont(QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
}

// Arial's own metrics, in units of its 2048-unit em: every digit advances 1139; the line is the
// ascent 1854, the descent 434 and the gap 67. The page measures with them (within the 0.2 % of a
// size rounded to whole pixels of the reference; DejaVu's digits are 14 % wider, Noto's 3 %).
TEST(PaginaFontes, PagesMeasureWithArialsMetrics)
{
    const double ponto = 25.4 / 72;  // mm
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(10);
    const double em = 10 * ponto;
    auto perto = [](double medido, double esperado) { EXPECT_NEAR(medido, esperado, esperado * 0.005); };
    perto(prn::textWidth(arial, QStringLiteral("0123456789")), 10 * 1139.0 / 2048 * em);
    perto(prn::lineHeight(arial), (1854.0 + 434 + 67) / 2048 * em);
    perto(prn::textHeight(arial), (1854.0 + 434) / 2048 * em);
    // Courier New: every character advances 1229.
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(12);
    perto(prn::textWidth(courier, QStringLiteral("ABCDEFGHIJ")), 10 * 1229.0 / 2048 * 12 * ponto);
}

// The PDF carries the set-up families, whatever else the machine has.
TEST(PaginaFontes, ThePdfEmbedsTheSetUpFamilies)
{
    TCustomReport r;
    TReportBand *band = r.Band(TBandType::rbTitle);
    band->Height = 30;
    double y = 0;
    for (const char *familia : {"Arial", "Times New Roman", "Courier New"}) {
        auto *l = new TReportLabel(band, QStringLiteral("Texto em %1").arg(QLatin1String(familia)));
        l->Font = QFont(QString::fromLatin1(familia));
        l->Top = y;
        l->Width = 100;
        y += 8;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fontes.pdf"));
    r.PrintToPdf(pdf);
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(p.waitForFinished(30000));
    // "name type encoding emb sub uni object ID" under a rule; the name carries a subset prefix.
    QStringList nomes;
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &linha : linhas.mid(2))
        nomes << linha.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{"LiberationMono", "LiberationSans", "LiberationSerif"}));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Texto em Courier New")));
}

// Room for N lines keeps N lines when the font's spacing would fit fewer; a spacing that fits is
// kept as it is.
TEST(PaginaFontes, RoomForLinesKeepsItsLines)
{
    struct Caso {
        double pontos, altura;
        int linhas;        // RoomForLines
        int impressas;     // lines printed of the six
    };
    // 12 pt: about 4.9 mm a line, so 10 mm hold two by the font's own spacing.
    const Caso casos[] = {{12, 10, 0, 2}, {12, 10, 4, 4}, {12, 10, 1, 2}, {7, 30, 4, 6}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.pontos << " pt, room " << c.linhas);
        TCustomReport r;
        TReportBand *band = r.Band(TBandType::rbTitle);
        band->Height = 40;
        auto *m = new TReportMemo(band);
        m->Width = 100;
        m->Height = c.altura;
        m->Font = QFont(QStringLiteral("Arial"));
        m->Font.setPointSizeF(c.pontos);
        m->RoomForLines = c.linhas;
        m->Lines = QStringList{"um", "dois", "tres", "quatro", "cinco", "seis"};
        const prn::Document &doc = r.Prepare();
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList texto = prn::pageText(doc.pages[0]).split(QLatin1Char('\n'));
        EXPECT_EQ(texto, m->Lines.mid(0, c.impressas));
        const double natural = prn::lineHeight(m->Font);
        for (const prn::Item &item : doc.pages[0].items)
            if (const auto *t = std::get_if<prn::TextItem>(&item)) {
                const double esperado = c.linhas * natural > c.altura ? c.altura / c.linhas : natural;
                EXPECT_NEAR(t->lineHeight, esperado, 1e-9);
                EXPECT_LE(t->lines.size() * t->lineHeight, c.altura + 0.01);
            }
    }
}

}  // namespace
