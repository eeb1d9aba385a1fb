/*
 * Measures text, paints pages whose items are laid out in millimetres, and sends documents to a
 * printer, a PDF file or an image. Measuring uses one fixed resolution, while painting multiplies
 * each coordinate by d, the dots per millimetre of the device at hand. printDocument and writePdf
 * prepare a QPrinter and pass it to paintDocument, which calls renderPage for each page in the
 * range; renderPageImage calls it for a single page. Text reaches renderPage already split into
 * lines, so nothing is wrapped again while painting.
 */
#include "print/PageDocument.h"

#include "db/DatabaseError.h"
#include "print/PageFonts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace prn {

namespace {

constexpr int kReferenceDpi = 1200;

// Metrics are taken at a fixed resolution so that line breaks do not depend on the output device.
const QPaintDevice *referenceDevice()
{
    // Built on first use and kept for the life of the process, so the pointer handed out stays
    // valid. Nothing is painted on its single pixel; only its resolution counts, 1200 / 0.0254
    // rounded to 47244 dots per metre.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(kReferenceDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kReferenceDpi / 0.0254));
        return img;
    }();
    return &device;
}

// About 47.24 dots per millimetre: the measuring functions divide font metrics by it, and wrapText
// multiplies its width by it.
constexpr double kRefDotsPerMm = kReferenceDpi / 25.4;

// Joins several lambdas into one callable for std::visit, which picks the overload by the item's
// type. An item kind with no matching lambda does not compile, so a new kind has to be handled at
// each visit.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces; C++17 needs this guide for an
// aggregate.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

QRectF scaled(const QRectF &r, double d) { return QRectF(r.x() * d, r.y() * d, r.width() * d, r.height() * d); }

}  // namespace

// A line may run upwards, so the smaller y of its two ends is its top; its pen width is not
// counted.
double itemTop(const Item &item)
{
    return std::visit(Overloaded{[](const TextItem &t) { return t.box.top(); },
                                 [](const LineItem &l) { return std::min(l.from.y(), l.to.y()); },
                                 [](const ShapeItem &s) { return s.box.top(); },
                                 [](const ImageItem &i) { return i.box.top(); }},
                      item);
}

// For text this is the bottom of the box, not of the last line: renderPage does not cut lines that
// run below a low box.
double itemBottom(const Item &item)
{
    return std::visit(Overloaded{[](const TextItem &t) { return t.box.bottom(); },
                                 [](const LineItem &l) { return std::max(l.from.y(), l.to.y()); },
                                 [](const ShapeItem &s) { return s.box.bottom(); },
                                 [](const ImageItem &i) { return i.box.bottom(); }},
                      item);
}

void moveItem(Item &item, double dx, double dy)
{
    std::visit(Overloaded{[&](TextItem &t) { t.box.translate(dx, dy); },
                          [&](LineItem &l) {
                              l.from += QPointF(dx, dy);
                              l.to += QPointF(dx, dy);
                          },
                          [&](ShapeItem &s) { s.box.translate(dx, dy); },
                          [&](ImageItem &i) { i.box.translate(dx, dy); }},
               item);
}

// The font goes through pageFont just as in renderPage, so the width measured belongs to the font
// that is painted.
double textWidth(const QFont &font, const QString &text)
{
    QFontMetricsF fm(pageFont(font), referenceDevice());
    return fm.horizontalAdvance(text) / kRefDotsPerMm;
}

// Distance from one baseline to the next, leading included, whereas textHeight leaves the leading
// out. Three lines therefore take two line heights plus one text height.
double lineHeight(const QFont &font)
{
    QFontMetricsF fm(pageFont(font), referenceDevice());
    return fm.lineSpacing() / kRefDotsPerMm;
}

double textHeight(const QFont &font)
{
    QFontMetricsF fm(pageFont(font), referenceDevice());
    return fm.height() / kRefDotsPerMm;
}

// Fills each line with as many words as fit in width, given in millimetres. Line breaks in the
// text are kept: an empty paragraph gives an empty line, and an empty text gives a list of one
// empty line, not an empty list.
QStringList wrapText(const QFont &font, const QString &text, double width)
{
    QFontMetricsF fm(pageFont(font), referenceDevice());
    const double limit = width * kRefDotsPerMm;
    QStringList out;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalized.split(QLatin1Char('\n'))) {
        QString line;
        // Tells a line with no word yet from one whose first word is empty, which keeps leading
        // spaces: " a" splits into "" and "a" and is joined back to " a".
        bool started = false;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = started ? line + QLatin1Char(' ') + word : word;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                started = true;
                continue;
            }
            if (started)
                out << line;
            // A word wider than the line is broken between characters.
            while (word.size() > 1 && fm.horizontalAdvance(word) > limit) {
                // At least one character is taken even when it is wider than the line, so the loop
                // always ends. With room for three characters, ABCDEFG puts out ABC and DEF, and G
                // stays to start the next line, where following words may join it.
                int n = 1;
                while (n < word.size() - 1 && fm.horizontalAdvance(word.left(n + 1)) <= limit)
                    ++n;
                out << word.left(n);
                word = word.mid(n);
            }
            line = word;
            started = true;
        }
        out << line;
    }
    return out;
}

void renderPage(QPainter &painter, const Page &page, double d)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double pageHeight = page.size.height() * d;
    // Items are painted in list order, so a later one covers an earlier one. They share the
    // painter, which is why a clip set for one item is switched off before the next.
    for (const Item &item : page.items) {
        std::visit(Overloaded{
                       [&](const TextItem &t) {
                           const QFont font = pageFont(t.font);
                           painter.setFont(font);
                           painter.setPen(t.color);
                           // These metrics come from the painter's own device, unlike those used
                           // for wrapping, because the positions below are in that device's dots.
                           QFontMetricsF fm(font, painter.device());
                           // Clipped sideways only: a narrow box cuts the text, a low one does not.
                           painter.setClipRect(QRectF((t.box.left() - 1) * d, 0, (t.box.width() + 2) * d, pageHeight));
                           for (int i = 0; i < t.lines.size(); ++i) {
                               const QString &line = t.lines[i];
                               // drawText places the baseline, hence the added ascent. Lines are
                               // spaced by the item's own lineHeight in millimetres: with the box
                               // at 10 and a height of 5, the third line starts at 20 mm on any
                               // device.
                               const double y = (t.box.top() + i * t.lineHeight) * d + fm.ascent();
                               double x = t.box.left() * d;
                               if (t.align == HAlign::Right)
                                   x = t.box.right() * d - fm.horizontalAdvance(line);
                               else if (t.align == HAlign::Center)
                                   x = t.box.left() * d + (t.box.width() * d - fm.horizontalAdvance(line)) / 2;
                               painter.drawText(QPointF(x, y), line);
                           }
                           painter.setClipping(false);
                       },
                       [&](const LineItem &l) {
                           // A pen is never thinner than one dot: 0.1 mm at 96 dpi would be 0.38
                           // dots and is drawn as 1. The flat cap ends the line exactly at its end
                           // points, where Qt's default square cap would add half the pen width.
                           QPen pen(l.color, std::max(l.width * d, 1.0));
                           pen.setCapStyle(Qt::FlatCap);
                           painter.setPen(pen);
                           painter.drawLine(QPointF(l.from.x() * d, l.from.y() * d), QPointF(l.to.x() * d, l.to.y() * d));
                       },
                       [&](const ShapeItem &s) {
                           // A pen width of zero means no outline here, whereas a line item of
                           // zero width still gets one dot. An invalid brush colour means no fill.
                           if (s.penWidth > 0)
                               painter.setPen(QPen(s.pen, std::max(s.penWidth * d, 1.0)));
                           else
                               painter.setPen(Qt::NoPen);
                           painter.setBrush(s.brush.isValid() ? QBrush(s.brush) : QBrush(Qt::NoBrush));
                           const QRectF r = scaled(s.box, d);
                           if (s.kind == ShapeItem::Ellipse)
                               painter.drawEllipse(r);
                           else if (s.kind == ShapeItem::RoundRect)
                               painter.drawRoundedRect(r, 2 * d, 2 * d);
                           else
                               painter.drawRect(r);
                           painter.setBrush(Qt::NoBrush);
                       },
                       [&](const ImageItem &i) {
                           if (i.image.isNull())
                               return;
                           const QRectF box = scaled(i.box, d);
                           QSizeF size;
                           if (i.stretch) {
                               // Without keepAspect the picture fills the box and may be
                               // distorted; with it, a 200 x 100 picture in a box of 30 x 30 mm
                               // becomes 30 x 15 mm.
                               size = box.size();
                               if (i.keepAspect)
                                   size = QSizeF(i.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                           } else {
                               // Natural size: the picture's own resolution, 96 per inch when it has none.
                               const double dpmX = i.image.dotsPerMeterX() > 0 ? i.image.dotsPerMeterX() / 1000.0 : 96 / 25.4;
                               const double dpmY = i.image.dotsPerMeterY() > 0 ? i.image.dotsPerMeterY() / 1000.0 : 96 / 25.4;
                               // Pixels become millimetres, then device dots: 192 pixels at 96 per
                               // inch are 50.8 mm, which is 1200 dots on a 600 dpi device.
                               size = QSizeF(i.image.width() / dpmX * d, i.image.height() / dpmY * d);
                           }
                           QPointF at = box.topLeft();
                           // For a picture larger than the box the offsets are negative, so its
                           // middle shows and the clip cuts the edges; without centring, the top
                           // left corner shows.
                           if (i.center)
                               at += QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
                           painter.setClipRect(box);
                           painter.drawImage(QRectF(at, size), i.image);
                           painter.setClipping(false);
                       }},
                   item);
    }
    painter.restore();
}

QImage renderPageImage(const Page &page, int dpi)
{
    const double d = dpi / 25.4;
    // At least one pixel each way, since a QImage with a zero side is null and cannot be painted
    // on. An A4 page at 96 dpi gives 794 x 1123 pixels.
    QImage img(std::max(1, qRound(page.size.width() * d)), std::max(1, qRound(page.size.height() * d)), QImage::Format_RGB32);
    // Must be set before the painter starts: fonts sized in points follow the device's resolution
    // and would otherwise not match the geometry scaled by d.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, page, d);
    return img;
}

QString pageText(const Page &page)
{
    struct Piece {
        double y, x;
        QString text;
    };
    std::vector<Piece> pieces;
    // Only text items count, one piece for each line that is not blank, placed at the height where
    // renderPage would put it.
    for (const Item &item : page.items)
        if (const auto *t = std::get_if<TextItem>(&item))
            for (int i = 0; i < t->lines.size(); ++i)
                if (!t->lines[i].trimmed().isEmpty())
                    pieces.push_back({t->box.top() + i * t->lineHeight, t->box.left(), t->lines[i].trimmed()});
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
        if (std::fabs(a.y - b.y) > 0.5)
            return a.y < b.y;
        return a.x < b.x;
    });
    QStringList lines;
    double lastY = -1000;
    for (const Piece &p : pieces) {
        // lastY stays at the first piece of the row, so pieces joined to it lie within half a
        // millimetre of that one rather than of their neighbour.
        if (lines.isEmpty() || std::fabs(p.y - lastY) > 0.5) {
            lines << p.text;
            lastY = p.y;
        } else {
            lines.last() += QLatin1Char(' ') + p.text;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

static QPageLayout layoutFor(const Page &page)
{
    // QPageSize is given upright and the layout turns it: a page of 297 x 210 mm becomes 210 x 297
    // with Landscape. A square page counts as portrait.
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    // Without a name, a size close to a standard one is taken as that standard size; with a name,
    // the exact measures are kept under it.
    const QPageSize size = page.sizeName.isEmpty()
        ? QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch)
        : QPageSize(portrait, QPageSize::Millimeter, page.sizeName, QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paintDocument(const Document &doc, QPrinter &printer, const OutputOptions &options)
{
    // Pages count from 1, and a toPage of zero or less means up to the end. In a document of 5
    // pages, 2 to 9 prints 2 to 5, while starting at 7 leaves nothing and takes the blank branch.
    const int first = std::max(1, options.fromPage);
    const int last = options.toPage > 0 ? std::min(options.toPage, doc.pageCount()) : doc.pageCount();
    // Puts the origin at the corner of the paper instead of the printable area, which is where
    // page coordinates start.
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    if (first > last) {
        // Nothing to print still makes a valid (blank) document for the file outputs.
        printer.setPageLayout(layoutFor(doc.pages.empty() ? Page() : doc.pages.front()));
        QPainter painter;
        if (!painter.begin(&printer))
            throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
        painter.end();
        return;
    }
    printer.setPageLayout(layoutFor(doc.pages[size_t(first - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
    const double d = printer.resolution() / 25.4;
    for (int i = first; i <= last; ++i) {
        const Page &page = doc.pages[size_t(i - 1)];
        if (i > first) {
            // The layout has to change before newPage, because it takes effect on the page begun
            // next; the first page got its layout before the painter began.
            const QPageLayout layout = layoutFor(page);
            if (!printer.pageLayout().isEquivalentTo(layout))
                printer.setPageLayout(layout);
            printer.newPage();
        }
        renderPage(painter, page, d);
    }
    // Output can still fail while the job is being closed, so the result of end is checked too.
    if (!painter.end())
        throw Exception(QStringLiteral("Não foi possível concluir a impressão."));
}

void printDocument(const Document &doc, const QString &printerName, const OutputOptions &options)
{
    const QStringList names = printerNames();
    QString target = printerName;
    if (target.isEmpty())
        target = defaultPrinterName();
    if (target.isEmpty())
        throw Exception(QStringLiteral("Nenhuma impressora instalada."));
    // Checked before the QPrinter is set up, because setPrinterName ignores a name it does not
    // know and the job could go to another printer.
    if (!names.contains(target))
        throw Exception(QStringLiteral("Impressora \"%1\" não encontrada.").arg(target));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(target);
    printer.setCopyCount(std::max(1, options.copies));
    paintDocument(doc, printer, options);
}

void writePdf(const Document &doc, const QString &fileName, const OutputOptions &options)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    OutputOptions once = options;
    once.copies = 1;
    // A failure is reported again with the file's name in place of the general printing message.
    // The page range still applies, and a range without pages writes one blank page rather than
    // failing.
    try {
        paintDocument(doc, printer, once);
    } catch (const Exception &) {
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
    }
}

QStringList printerNames() { return QPrinterInfo::availablePrinterNames(); }

QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

}  // namespace prn
