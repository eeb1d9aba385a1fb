#pragma once
// A laid-out document: pages of texts, lines, shapes and pictures placed in millimetres. The report
// engine and the text printer produce it; the viewer, the printer and the PDF output draw it, so a
// page looks the same on the screen, on paper and in a file.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <variant>
#include <vector>

class QPainter;
class QPrinter;

namespace prn {

enum class HAlign { Left, Right, Center };

// Lines already broken; each line is drawn on its own, so breaks are the same on every device.
struct TextItem {
    QRectF box;
    QStringList lines;
    QFont font;
    double lineHeight = 0;  // mm
    HAlign align = HAlign::Left;
    QColor color = Qt::black;
};

struct LineItem {
    QPointF from, to;
    double width = 0.25;  // mm
    QColor color = Qt::black;
};

struct ShapeItem {
    enum Kind { Rectangle, RoundRect, Ellipse };
    Kind kind = Rectangle;
    QRectF box;
    double penWidth = 0.25;  // mm; 0 draws no outline
    QColor pen = Qt::black;
    QColor brush;  // invalid: not filled
};

struct ImageItem {
    QRectF box;
    QImage image;
    bool stretch = false;     // fill the box
    bool keepAspect = false;  // with stretch: fit inside the box keeping the proportions
    bool center = false;
};

using Item = std::variant<TextItem, LineItem, ShapeItem, ImageItem>;

// Vertical extent of an item and moving it.
double itemTop(const Item &item);
double itemBottom(const Item &item);
void moveItem(Item &item, double dx, double dy);

struct Page {
    QSizeF size{210, 297};  // mm
    QString sizeName;       // a named form of the printer ("Custom"); empty: matched to a standard size
    std::vector<Item> items;
};

struct Document {
    QString title;
    std::vector<Page> pages;
    int pageCount() const { return int(pages.size()); }
};

// Text measured with its page font (PageFonts.h) on a fixed high-resolution reference, in
// millimetres. textHeight is what the characters of a line take (ascent and descent); lineHeight
// adds the font's leading.
double textWidth(const QFont &font, const QString &text);
double lineHeight(const QFont &font);
double textHeight(const QFont &font);
// Breaks a text at blanks (and inside words longer than the width) into lines that fit.
QStringList wrapText(const QFont &font, const QString &text, double width);

// Draws a page with its top-left corner at the painter's origin, at dotsPerMm device pixels per
// millimetre (the device's own resolution must match for the fonts to size right).
void renderPage(QPainter &painter, const Page &page, double dotsPerMm);
// The page as a picture at the given resolution (dots per inch), on white.
QImage renderPageImage(const Page &page, int dpi);

// The texts of a page, top to bottom and left to right, one text line per line.
QString pageText(const Page &page);

// Which pages to output (1-based, inclusive; 0 for the first or the last page) and how often.
struct OutputOptions {
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
};

// Prints through the system print queue: printerName empty means the default printer. Raises
// when the printer does not exist or cannot start the job.
void printDocument(const Document &doc, const QString &printerName, const OutputOptions &options = OutputOptions());
// Writes the document as a PDF file (raises when the file cannot be written).
void writePdf(const Document &doc, const QString &fileName, const OutputOptions &options = OutputOptions());
// Draws the pages on a printer already set up (page size and orientation follow each page).
void paintDocument(const Document &doc, QPrinter &printer, const OutputOptions &options);

// The installed print queues and the default one.
QStringList printerNames();
QString defaultPrinterName();

// Screen units of the original designs (pixels at 96 per inch) in millimetres.
inline double screenUnitsToMm(double units) { return units * 25.4 / 96.0; }

}  // namespace prn
