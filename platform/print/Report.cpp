/*
 * Lays a report out into pages of items placed in millimetres and sends them to the screen, a
 * printer or a PDF. Engine::run() starts a page, and walk() steps through the dataset placing
 * group headers, details and footers. Each band goes from layout(), where its components produce
 * pieces, to output(), which puts them on the page or breaks them over several. A subreport runs a
 * second engine in flow mode, whose pieces join the parent's band and are paged there. Texts and
 * totals read the dataset's current record, so a band must be placed while the right one is
 * current.
 */
#include "print/Report.h"

#include <QRegularExpression>

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "print/PaperForms.h"
#include "print/PrintDialogs.h"
#include "sys/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace rpt {

// One drawable item on its way to a page, measured from the top of its band until it is placed. A
// keep of 0 means no group yet; layout() numbers such pieces when the band can split.
struct Piece {
    prn::Item item;
    int keep = 0;       // pieces with the same keep move to the next page together
    bool clip = false;  // frames and backgrounds: cut in two at a page break
};

// Shared by the main engine and the engines of its subreports, so keep numbers stay unique when a
// child's pieces are merged into the parent's band, and every page shows the same print time and
// title.
struct Context {
    QDateTime printTime;
    QString title;
    int nextKeep = 1;
    int newKeep() { return nextKeep++; }
};

// Page number and page count are known only once every page is laid out.
const QString kPageToken = QStringLiteral("\x01P\x01");
// The control character marks the tokens, so run() can pass over ordinary lines with one search
// before it replaces anything.
const QString kCountToken = QStringLiteral("\x01N\x01");
// Tolerance in millimetres, so that rounding in sums of heights does not push a band that just
// fits to the next page.
constexpr double kEps = 0.01;

struct BandLayout {
    std::vector<Piece> pieces;
    double height = 0;
    bool splittable = false;
};

// m_y is the next free position on the page, or in the endless column of a flow. m_pageTopY is
// where the body starts below the headers, and m_bodyBottom is where it must end above the page
// footer. In a flow there are no pages: output() collects in m_flowPieces and newPage() does
// nothing. An engine serves one layout, since run() and flow() move their results out of it.
class Engine {
public:
    Engine(TCustomReport *report, Context &ctx, bool flow) : m_report(report), m_ctx(ctx), m_flow(flow) {}

    prn::Document run();
    BandLayout flow();

private:
    BandLayout layout(TReportBand *band);
    bool prepareBand(TReportBand *band);
    void place(TReportBand *band);
    void placeFixed(TReportBand *band, double y);
    void output(BandLayout &bl);
    void put(std::vector<Piece> &pieces, double y);
    void startPage(bool first);
    void finishPage();
    void newPage();
    bool atPageTop() const { return m_y <= m_pageTopY + kEps; }
    void walk();
    std::vector<TReportDBCalc *> calcs() const;
    QVariantList keysAt(TDataSet *ds, int row, const QList<TReportGroup *> &groups) const;

    TCustomReport *m_report;
    Context &m_ctx;
    bool m_flow;
    prn::Document m_doc;
    double m_y = 0;
    double m_pageTopY = 0;
    double m_bodyBottom = 0;
    std::vector<Piece> m_flowPieces;
};

}  // namespace rpt

using rpt::Piece;
using rpt::kEps;

namespace {

QFont defaultReportFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    return f;
}

prn::HAlign hAlign(TAlignment a)
{
    switch (a) {
    case TAlignment::taRightJustify: return prn::HAlign::Right;
    case TAlignment::taCenter: return prn::HAlign::Center;
    default: return prn::HAlign::Left;
    }
}

// Past the last record the fields still show it (summary and last footer).
bool hasRecord(TDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty(); }

// A field's text as a report shows it: the field's own display text, or the component's format
// (number and date patterns, edit masks for texts).
QString formatField(TField *f, const QString &format)
{
    if (f->IsNull())
        return QString();
    if (format.isEmpty())
        return f->DisplayText();
    // A date read from a computed column comes as its number of days: a date format shows it as
    // the date it is.
    static const QRegularExpression formatoData(QStringLiteral("dd|mm/|yy|hh:|nn"), QRegularExpression::CaseInsensitiveOption);
    // The format decides how a number prints: dd/mm/yyyy matches the pattern and the number is
    // read as days, while #,##0.00 does not match and goes to FormatFloat.
    switch (f->DataType()) {
    case TFieldType::Integer:
    case TFieldType::Float:
        if (formatoData.match(format).hasMatch())
            return sys::formatDateTime(format, sys::daysToDateTime(f->AsFloat()));
        return FormatFloat(format, f->AsFloat());
    case TFieldType::DateTime: return sys::formatDateTime(format, f->AsDateTime());
    default: return FormatMaskText(format, f->AsString());
    }
}

}  // namespace

// ---- components --------------------------------------------------------------------------------

TReportComponent::TReportComponent(TReportBand *band) : TComponent(band), Font(defaultReportFont()) {}

TReportBand *TReportComponent::Band() const { return qobject_cast<TReportBand *>(parent()); }

TCustomReport *TReportComponent::Report() const { return Band() ? Band()->Report() : nullptr; }

TReportText::TReportText(TReportBand *band) : TReportComponent(band) {}

// Places the text at top, the component's position in the band after any shift, and returns the
// height used, from which layout() works out the growth. Text that does not grow is cut to the
// lines that fit its box.
double TReportText::produce(rpt::Context &ctx, double top, double, std::vector<Piece> &out)
{
    const QString text = textFor(ctx);
    double lh = prn::lineHeight(Font);
    // When RoomForLines lines must fit the fixed box, the line step shrinks to suit. With Height
    // 8, two lines and a natural step of 4.3, 8.6 is too much and the step becomes 4.
    if (RoomForLines > 0 && !grows() && RoomForLines * lh > Height + kEps)
        lh = Height / RoomForLines;
    QStringList lines;
    if (WordWrap || grows()) {
        lines = prn::wrapText(Font, text, Width);
    } else {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines = t.split(QLatin1Char('\n'));
    }
    double left = Left;
    double width = Width;
    // The box shrinks to the widest line but keeps the edge or centre the alignment refers to.
    // With Left 10, Width 40 and a widest line of 15, right alignment starts at 35 and centring at
    // 22.5.
    if (AutoSize && !WordWrap && !grows()) {
        double w = 0;
        for (const QString &l : lines)
            w = std::max(w, prn::textWidth(Font, l));
        if (Alignment == TAlignment::taRightJustify)
            left = Left + Width - w;
        else if (Alignment == TAlignment::taCenter)
            left = Left + (Width - w) / 2;
        width = w;
    }
    double height = Height;
    if (grows()) {
        height = std::max(Height, lines.size() * lh);
    } else {
        // At least one line is kept, even in a box lower than a line. A Height of 10 with a step
        // of 4.2 keeps two lines and drops the rest.
        const int fit = std::max(1, int(std::floor((Height + kEps) / lh)));
        if (lines.size() > fit)
            lines = lines.mid(0, fit);
    }
    if (!Transparent) {
        prn::ShapeItem bg;
        bg.box = QRectF(left, top, width, height);
        bg.penWidth = 0;
        bg.brush = Color;
        out.push_back(Piece{bg, 0, grows()});
    }
    prn::TextItem t;
    t.font = Font;
    t.color = FontColor;
    t.align = hAlign(Alignment);
    t.lineHeight = lh;
    if (grows()) {
        // One piece per line, so the text can break between pages at any line.
        for (int i = 0; i < lines.size(); ++i) {
            t.box = QRectF(left, top + i * lh, width, lh);
            t.lines = QStringList{lines[i]};
            // A keep number of its own stops layout() from tying the lines together again, as it
            // does with pieces left at 0.
            out.push_back(Piece{t, ctx.newKeep(), false});
        }
    } else {
        t.box = QRectF(left, top, width, height);
        t.lines = lines;
        out.push_back(Piece{t, 0, false});
    }
    return height;
}

TReportLabel::TReportLabel(TReportBand *band, const QString &caption) : TReportText(band), Caption(caption) {}

TReportDBText::TReportDBText(TReportBand *band, const QString &dataField) : TReportText(band), DataField(dataField) {}

TDataSet *TReportDBText::dataSet() const { return DataSet ? DataSet : Report() ? Report()->DataSet : nullptr; }

QString TReportDBText::PrintText() const
{
    TDataSet *ds = dataSet();
    if (DataField.isEmpty() || !hasRecord(ds))
        return QString();
    return formatField(ds->FieldByName(DataField), DisplayFormat);
}

TReportMemo::TReportMemo(TReportBand *band) : TReportText(band) { WordWrap = true; }

TReportDBMemo::TReportDBMemo(TReportBand *band, const QString &dataField) : TReportMemo(band), DataField(dataField) {}

QString TReportDBMemo::PrintText() const
{
    TDataSet *ds = DataSet ? DataSet : Report() ? Report()->DataSet : nullptr;
    if (DataField.isEmpty() || !hasRecord(ds))
        return QString();
    TField *f = ds->FieldByName(DataField);
    return f->IsNull() ? QString() : f->AsString();
}

TReportSysData::TReportSysData(TReportBand *band, TSysDataKind data) : TReportText(band), Data(data) {}

// Common to both callers: PrintText() passes the report's numbers of the moment, textFor() passes
// tokens that run() replaces once the page count is known.
static QString sysDataText(const TReportSysData *s, const QDateTime &when, const QString &title, const QString &page, const QString &count)
{
    const sys::FormatSettings &fs = sys::formatSettings();
    auto pattern = [&](const QString &fallback) { return s->DisplayFormat.isEmpty() ? fallback : s->DisplayFormat; };
    QString value;
    switch (s->Data) {
    case TSysDataKind::sdDate: value = sys::formatDateTime(pattern(fs.ShortDateFormat), when); break;
    case TSysDataKind::sdTime: value = sys::formatDateTime(pattern(fs.LongTimeFormat), when); break;
    case TSysDataKind::sdDateTime: value = sys::formatDateTime(pattern(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat), when); break;
    case TSysDataKind::sdPageNumber: value = page; break;
    case TSysDataKind::sdPageCount: value = count; break;
    case TSysDataKind::sdPageNofM: value = page + QLatin1Char('/') + count; break;
    case TSysDataKind::sdReportTitle: value = title; break;
    case TSysDataKind::sdDetailNo: value = QString::number(s->Report() ? s->Report()->DetailNo() : 0); break;
    case TSysDataKind::sdDetailCount: {
        TDataSet *ds = s->Report() ? s->Report()->DataSet : nullptr;
        value = QString::number(ds && ds->Active() ? ds->RecordCount() : 0);
        break;
    }
    }
    return s->Text + value;
}

QString TReportSysData::PrintText() const
{
    TCustomReport *r = Report();
    const QDateTime when = r && r->PrintDateTime.isValid() ? r->PrintDateTime : QDateTime::currentDateTime();
    const QString page = QString::number(r ? r->PageNo() : 0);
    return sysDataText(this, when, r ? r->ReportTitle : QString(), page, QString::number(r ? r->PageCount() : 0));
}

QString TReportSysData::textFor(rpt::Context &ctx) const
{
    return sysDataText(this, ctx.printTime, ctx.title, rpt::kPageToken, rpt::kCountToken);
}

TReportDBCalc::TReportDBCalc(TReportBand *band, const QString &dataField, TCalcType type) : TReportText(band), DataField(dataField), CalcType(type)
{
    Alignment = TAlignment::taRightJustify;
}

void TReportDBCalc::reset()
{
    m_sum = m_min = m_max = 0;
    m_count = 0;
}

// Takes the current record in; walk() calls it once per record. dcCount counts records and needs
// no field, while the other kinds leave nulls out. For 10, null and 20 the count is 3, but the
// average is 15, from two values.
void TReportDBCalc::accumulate()
{
    TDataSet *ds = DataSet ? DataSet : Report() ? Report()->DataSet : nullptr;
    if (!hasRecord(ds))
        return;
    if (CalcType == TCalcType::dcCount) {
        ++m_count;
        return;
    }
    TField *f = ds->FieldByName(DataField);
    if (f->IsNull())
        return;
    const double v = f->AsFloat();
    // The first value sets both limits. Starting from the 0 of reset() would give a minimum of 0
    // for the values 5 and 8.
    if (m_count == 0) {
        m_min = m_max = v;
    } else {
        m_min = std::min(m_min, v);
        m_max = std::max(m_max, v);
    }
    m_sum += v;
    ++m_count;
}

double TReportDBCalc::Value() const
{
    switch (CalcType) {
    case TCalcType::dcSum: return m_sum;
    case TCalcType::dcCount: return m_count;
    case TCalcType::dcMin: return m_min;
    case TCalcType::dcMax: return m_max;
    case TCalcType::dcAverage: return m_count ? m_sum / m_count : 0;
    }
    return 0;
}

QString TReportDBCalc::PrintText() const
{
    const double v = Value();
    if (!DisplayFormat.isEmpty())
        return FormatFloat(DisplayFormat, v);
    return sys::floatToStr(v);
}

TReportImage::TReportImage(TReportBand *band) : TReportComponent(band) {}

double TReportImage::produce(rpt::Context &, double top, double, std::vector<Piece> &out)
{
    if (!Transparent) {
        prn::ShapeItem bg;
        bg.box = QRectF(Left, top, Width, Height);
        bg.penWidth = 0;
        bg.brush = Color;
        out.push_back(Piece{bg, 0, false});
    }
    const QImage pic = picture();
    if (!pic.isNull()) {
        prn::ImageItem i;
        i.box = QRectF(Left, top, Width, Height);
        i.image = pic;
        i.stretch = Stretch;
        i.keepAspect = KeepAspect;
        i.center = Center;
        out.push_back(Piece{i, 0, false});
    }
    return Height;
}

TReportDBImage::TReportDBImage(TReportBand *band, const QString &dataField) : TReportImage(band), DataField(dataField) {}

QImage TReportDBImage::picture() const
{
    TDataSet *ds = DataSet ? DataSet : Report() ? Report()->DataSet : nullptr;
    if (DataField.isEmpty() || !hasRecord(ds))
        return QImage();
    TField *f = ds->FieldByName(DataField);
    if (f->IsNull())
        return QImage();
    return QImage::fromData(f->Value().toByteArray());  // a blob that is no picture prints nothing
}

TReportShape::TReportShape(TReportBand *band, TShapeType shape) : TReportComponent(band), Shape(shape) {}

double TReportShape::produce(rpt::Context &, double top, double bandExtra, std::vector<Piece> &out)
{
    const double height = Height + (StretchWithParent ? bandExtra : 0);
    const QRectF box(Left, top, Width, height);
    if (Shape == TShapeType::stHorLine || Shape == TShapeType::stVertLine) {
        prn::LineItem l;
        l.width = PenWidth;
        l.color = PenColor;
        if (Shape == TShapeType::stHorLine) {
            l.from = QPointF(box.left(), box.center().y());
            l.to = QPointF(box.right(), box.center().y());
        } else {
            l.from = QPointF(box.center().x(), box.top());
            l.to = QPointF(box.center().x(), box.bottom());
        }
        out.push_back(Piece{l, 0, StretchWithParent});
        return height;
    }
    prn::ShapeItem s;
    s.kind = Shape == TShapeType::stEllipse ? prn::ShapeItem::Ellipse : Shape == TShapeType::stRoundRect ? prn::ShapeItem::RoundRect : prn::ShapeItem::Rectangle;
    s.box = box;
    s.penWidth = PenWidth;
    s.pen = PenColor;
    s.brush = BrushColor;
    out.push_back(Piece{s, 0, StretchWithParent});
    return height;
}

TReportLine::TReportLine(TReportBand *band, TLinePosition position) : TReportComponent(band), Position(position) {}

double TReportLine::produce(rpt::Context &, double top, double bandExtra, std::vector<Piece> &out)
{
    const double height = Height + (StretchWithParent ? bandExtra : 0);
    const QRectF box(Left, top, Width, height);
    prn::LineItem l;
    l.width = PenWidth;
    l.color = PenColor;
    switch (Position) {
    case TLinePosition::lpTop: l.from = box.topLeft(); l.to = box.topRight(); break;
    case TLinePosition::lpBottom: l.from = box.bottomLeft(); l.to = box.bottomRight(); break;
    case TLinePosition::lpLeft: l.from = box.topLeft(); l.to = box.bottomLeft(); break;
    case TLinePosition::lpRight: l.from = box.topRight(); l.to = box.bottomRight(); break;
    }
    out.push_back(Piece{l, 0, StretchWithParent});
    return height;
}

TReportSubReport::TReportSubReport(TReportBand *band) : TReportComponent(band), m_report(new TCustomReport(this))
{
    m_report->SetName(QStringLiteral("ChildReport"));
    // Makes PrintableWidth() answer with this component's width, so the child's bands are as wide
    // as the space they get in the parent.
    m_report->m_subReport = this;
}

// The child's bands are laid out as one endless column, moved to this component's place and added
// to the parent's pieces. The parent's output() then finds the page breaks. The height returned is
// that of the column, whatever Height is set to.
double TReportSubReport::produce(rpt::Context &ctx, double top, double, std::vector<Piece> &out)
{
    rpt::Engine child(m_report, ctx, true);
    rpt::BandLayout bl = child.flow();
    for (Piece &p : bl.pieces) {
        prn::moveItem(p.item, Left, top);
        out.push_back(std::move(p));
    }
    return bl.height;
}

// ---- bands, groups, report ---------------------------------------------------------------------

TReportBand::TReportBand(TCustomReport *report, TBandType type, TReportGroup *group)
    : TComponent(report), m_report(report), m_type(type), m_group(group)
{
    // Group bands are left out of m_bands, so FindBand() does not return them; they are reached
    // through their TReportGroup.
    if (!group)
        report->m_bands << this;
}

double TReportBand::Width() const { return m_report->PrintableWidth(); }

QList<TReportComponent *> TReportBand::Components() const
{
    return findChildren<TReportComponent *>(QString(), Qt::FindDirectChildrenOnly);
}

TReportGroup::TReportGroup(TCustomReport *report, const QString &breakName) : TComponent(report), BreakName(breakName)
{
    m_header = new TReportBand(report, TBandType::rbGroupHeader, this);
    m_footer = new TReportBand(report, TBandType::rbGroupFooter, this);
    report->m_groups << this;
}

TCustomReport::TCustomReport(QObject *owner) : TComponent(owner) {}

TCustomReport::~TCustomReport()
{
    // Bands and groups go first, while the lists they are kept in still exist.
    const auto kids = children();
    m_bands.clear();
    m_groups.clear();
    // kids is a copy because each deleted child takes itself out of children().
    qDeleteAll(kids);
}

TReportBand *TCustomReport::FindBand(TBandType type) const
{
    for (TReportBand *b : m_bands)
        if (b->BandType() == type)
            return b;
    return nullptr;
}

TReportBand *TCustomReport::Band(TBandType type)
{
    if (TReportBand *b = FindBand(type))
        return b;
    return new TReportBand(this, type);
}

TReportGroup *TCustomReport::AddGroup(const QString &breakName) { return new TReportGroup(this, breakName); }

double TCustomReport::PrintableWidth() const
{
    if (m_subReport)
        return m_subReport->Width;
    return Page.Width() - Page.LeftMargin - Page.RightMargin;
}

// Lays the whole report out anew on each call. The returned reference is to m_document, which the
// next call replaces.
const prn::Document &TCustomReport::Prepare()
{
    rpt::Context ctx;
    rpt::Engine engine(this, ctx, false);
    m_document = engine.run();
    return m_document;
}

std::function<void(TCustomReport *)> &TCustomReport::ScreenDevice()
{
    static std::function<void(TCustomReport *)> device = [](TCustomReport *report) { ShowReportPreview(report); };
    return device;
}

void TCustomReport::Preview() { ScreenDevice()(this); }

void TCustomReport::Print()
{
    const QString device = DeviceType.trimmed();
    if (device.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
        Preview();
    } else if (device.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0) {
        if (ShowPrintDialog) {
            PrintWithDialog();
        } else {
            prn::OutputOptions o;
            o.copies = Copies;
            PrintToPrinter(PrinterName, o);
        }
    } else if (device.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        if (PdfFileName.isEmpty())
            throw Exception(QStringLiteral("Informe o arquivo PDF do relatório."));
        PrintToPdf(PdfFileName);
    } else {
        throw Exception(QStringLiteral("Dispositivo de impressão desconhecido: %1").arg(DeviceType));
    }
}

std::function<void(TCustomReport *, const QString &)> &TCustomReport::PrinterDevice()
{
    static std::function<void(TCustomReport *, const QString &)> device;
    return device;
}

void TCustomReport::PrintToPrinter(const QString &printerName, const prn::OutputOptions &options)
{
    // A form the application selected on this printer is the paper the pages print on.
    const prn::PaperForm form = prn::selectedPaperForm(printerName);
    // The paper must be set before Prepare(), since the page size decides where bands break. It
    // stays in Page for later layouts.
    if (!form.isNull()) {
        Page.PaperName = form.name;
        Page.PaperWidth = form.size.width();
        Page.PaperHeight = form.size.height();
        Page.Orientation = TPrintOrientation::poPortrait;
    }
    Prepare();
    if (PrinterDevice()) {
        PrinterDevice()(this, printerName);
        return;
    }
    prn::printDocument(m_document, printerName, options);
}

void TCustomReport::PrintToPdf(const QString &fileName)
{
    Prepare();
    prn::writePdf(m_document, fileName);
}

// The pages are laid out first because the dialog limits its range to their number.
bool TCustomReport::PrintWithDialog()
{
    Prepare();
    return PrintDocumentWithDialog(m_document, AllowPrintToFile, PrinterName, Copies);
}

// ---- layout ------------------------------------------------------------------------------------

namespace rpt {

// Gathers the totals of the report's bands once per walk. Group bands need their own loop, since
// they are not in m_bands.
std::vector<TReportDBCalc *> Engine::calcs() const
{
    std::vector<TReportDBCalc *> out;
    auto collect = [&](TReportBand *b) {
        if (!b)
            return;
        for (TReportComponent *c : b->Components())
            if (auto *calc = qobject_cast<TReportDBCalc *>(c))
                out.push_back(calc);
    };
    for (TReportBand *b : m_report->m_bands)
        collect(b);
    for (TReportGroup *g : m_report->m_groups) {
        collect(g->Header());
        collect(g->Footer());
    }
    return out;
}

// Reads the break values by row number, so walk() can compare the next row while the current
// record stays where it is. A group without a break field gets a null key on every row and so
// never causes a break itself.
QVariantList Engine::keysAt(TDataSet *ds, int row, const QList<TReportGroup *> &groups) const
{
    QVariantList keys;
    for (TReportGroup *g : groups) {
        if (g->BreakName.isEmpty()) {
            keys << QVariant();
            continue;
        }
        TField *f = ds->FieldByName(g->BreakName);
        keys << ds->rowValue(row, f->Index());
    }
    return keys;
}

// Returns the index of the outermost group whose value changed, or the number of keys when none
// did. Two nulls count as equal, a null and a value as different. (North, 1) against (North, 2)
// gives 1.
static int firstDifference(const QVariantList &a, const QVariantList &b)
{
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        const bool na = !a[i].isValid() || a[i].isNull();
        const bool nb = !b[i].isValid() || b[i].isNull();
        if (na != nb || (!na && a[i] != b[i]))
            return i;
    }
    return int(std::min(a.size(), b.size()));
}

// Turns a band into pieces measured from its own top: first the components that set the band's
// growth, then those that follow its height. Nothing is placed on a page here; output() or put()
// does that.
BandLayout Engine::layout(TReportBand *band)
{
    struct Placed {
        TReportComponent *c;
        double offset = 0;
        double growth = 0;
    };
    BandLayout bl;
    QList<TReportComponent *> comps;
    for (TReportComponent *c : band->Components()) {
        if (!c->Visible)
            continue;
        // OnPrint runs before sorting and measuring, so a handler may change the text, position or
        // size, or hide the component. A component already hidden gets no call.
        if (c->OnPrint)
            c->OnPrint(c);
        if (c->Visible)
            comps << c;
    }
    // The loop below looks for a shift only among components already placed, so they must come
    // from top to bottom. The stable sort keeps components of equal Top in their order.
    std::stable_sort(comps.begin(), comps.end(), [](TReportComponent *a, TReportComponent *b) { return a->Top < b->Top; });
    for (TReportComponent *c : comps)
        if (c->stretches())
            bl.splittable = true;

    // What is below a component that grew moves down by as much as it grew.
    std::vector<Placed> placed;
    std::vector<Piece> pieces;
    std::vector<TReportComponent *> following;
    double extra = 0;
    for (TReportComponent *c : comps) {
        Placed p{c};
        // A memo at Top 5 with Height 5 that prints 17 high grew by 12, so a label at Top 10 moves
        // to 22, while one beside the memo at Top 5 stays. Adding offset and growth passes the
        // shift on down a chain, and the largest one wins.
        for (const Placed &s : placed)
            if (s.c->Top + s.c->Height <= c->Top + kEps)
                p.offset = std::max(p.offset, s.offset + s.growth);
        // The height of these depends on how much the whole band grew, which is known only after
        // the loop.
        if (c->followsBand()) {
            following.push_back(c);
            placed.push_back(p);
            continue;
        }
        const size_t first = pieces.size();
        const double h = c->produce(m_ctx, c->Top + p.offset, 0, pieces);
        if (c->stretches())
            p.growth = std::max(0.0, h - c->Height);
        // Pieces a component left unnumbered share one keep and change page together, while the
        // lines a growing text numbered itself remain free to part.
        if (bl.splittable) {
            const int keep = m_ctx.newKeep();
            for (size_t i = first; i < pieces.size(); ++i)
                if (pieces[i].keep == 0)
                    pieces[i].keep = keep;
        }
        extra = std::max(extra, p.offset + p.growth);
        placed.push_back(p);
    }
    for (TReportComponent *c : following) {
        double offset = 0;
        for (const Placed &p : placed)
            if (p.c == c)
                offset = p.offset;
        const size_t first = pieces.size();
        // The component's own shift is taken off the band's growth: in a band that grew by 12, a
        // frame that was not shifted gains 12, and one already shifted by 12 gains nothing.
        c->produce(m_ctx, c->Top + offset, std::max(0.0, extra - offset), pieces);
        for (size_t i = first; i < pieces.size(); ++i)
            pieces[i].clip = true;
    }
    bl.height = band->Height + extra;
    if (band->Color.isValid()) {
        prn::ShapeItem bg;
        bg.box = QRectF(0, 0, band->Width(), bl.height);
        bg.penWidth = 0;
        bg.brush = band->Color;
        bl.pieces.push_back(Piece{bg, 0, true});
    }
    for (Piece &p : pieces)
        bl.pieces.push_back(std::move(p));
    return bl;
}

// A BeforePrint handler can keep the band out through its print argument or by clearing Visible;
// either is enough. A band that starts hidden still gets the event.
bool Engine::prepareBand(TReportBand *band)
{
    if (!band)
        return false;
    bool print = band->Visible;
    if (band->BeforePrint)
        band->BeforePrint(band, print);
    return print && band->Visible;
}

void Engine::place(TReportBand *band)
{
    if (!prepareBand(band))
        return;
    BandLayout bl = layout(band);
    output(bl);
    if (band->AfterPrint)
        band->AfterPrint(band);
}

// Puts page headers, column headers and page footers at y without checking the room, and so
// without starting a page. m_y only moves down here.
void Engine::placeFixed(TReportBand *band, double y)
{
    if (!prepareBand(band))
        return;
    BandLayout bl = layout(band);
    put(bl.pieces, y);
    m_y = std::max(m_y, y + bl.height);
    if (band->AfterPrint)
        band->AfterPrint(band);
}

// The left margin is added here, so pieces must arrive without it. They go to the last page
// opened.
void Engine::put(std::vector<Piece> &pieces, double y)
{
    prn::Page &page = m_doc.pages.back();
    for (Piece &p : pieces) {
        prn::moveItem(p.item, m_report->Page.LeftMargin, y);
        page.items.push_back(std::move(p.item));
    }
    pieces.clear();
}

// The lowest place at or above avail where no piece is cut, keeping pieces of one keep together.
static double findCut(const std::vector<Piece> &pieces, double avail)
{
    // Each change may make the cut run through a piece higher up, so the search repeats until none
    // is crossed; it ends because the cut only moves towards the top. With lines of 4 mm and 18 mm
    // free, the line from 16 to 20 is crossed and the cut moves to 16.
    double cut = avail;
    for (bool changed = true; changed;) {
        changed = false;
        for (const Piece &p : pieces) {
            if (p.clip)
                continue;
            const double t = prn::itemTop(p.item);
            const double b = prn::itemBottom(p.item);
            if (t < cut - kEps && b > cut + kEps) {
                double nt = t;
                // A crossed piece takes its whole keep group with it, up to the top of the highest
                // member.
                if (p.keep != 0)
                    for (const Piece &q : pieces)
                        if (q.keep == p.keep && !q.clip)
                            nt = std::min(nt, prn::itemTop(q.item));
                if (nt < cut) {
                    cut = nt;
                    changed = true;
                }
            }
        }
    }
    return cut;
}

// Cuts a frame or rule in two at cut; the second part is returned moved to the top.
static bool splitClipped(Piece &p, double cut, Piece &rest)
{
    const double t = prn::itemTop(p.item);
    const double b = prn::itemBottom(p.item);
    if (b <= cut + kEps || t >= cut - kEps)
        return false;
    rest = p;
    if (auto *s = std::get_if<prn::ShapeItem>(&p.item)) {
        s->box.setBottom(cut);
        auto *r = std::get_if<prn::ShapeItem>(&rest.item);
        r->box.setTop(cut);
    } else if (auto *l = std::get_if<prn::LineItem>(&p.item)) {
        auto *r = std::get_if<prn::LineItem>(&rest.item);
        // The ends are picked by their y before either is changed, since a line may be drawn
        // upwards.
        QPointF &lo = l->from.y() < l->to.y() ? l->to : l->from;  // the lower end
        QPointF &hi = l->from.y() < l->to.y() ? r->from : r->to;  // the upper end of the rest
        lo.setY(cut);
        hi.setY(cut);
    } else {
        return false;
    }
    return true;
}

// Places a band at m_y: collected in a flow, put whole where it fits, moved to a new page if it
// cannot split, and otherwise divided page by page.
void Engine::output(BandLayout &bl)
{
    if (m_flow) {
        // A row that cannot split moves to the next page as a whole.
        const int keep = bl.splittable ? 0 : m_ctx.newKeep();
        for (Piece &p : bl.pieces) {
            if (keep)
                p.keep = keep;
            prn::moveItem(p.item, 0, m_y);
            m_flowPieces.push_back(std::move(p));
        }
        m_y += bl.height;
        return;
    }
    if (bl.height <= m_bodyBottom - m_y + kEps) {
        put(bl.pieces, m_y);
        m_y += bl.height;
        return;
    }
    // newPage() does nothing at the top of a page, so a band taller than the body prints there at
    // once. Pieces that would start below the body are not printed, and m_y stops at its bottom.
    if (!bl.splittable) {
        newPage();
        const double avail = m_bodyBottom - m_y;
        std::vector<Piece> fits;
        for (Piece &p : bl.pieces)
            if (prn::itemTop(p.item) < avail)
                fits.push_back(std::move(p));
        put(fits, m_y);
        m_y += std::min(bl.height, avail);
        return;
    }
    std::vector<Piece> rest = std::move(bl.pieces);
    double height = bl.height;
    for (;;) {
        const double avail = m_bodyBottom - m_y;
        if (height <= avail + kEps) {
            put(rest, m_y);
            m_y += height;
            return;
        }
        double cut = avail > kEps ? findCut(rest, avail) : 0;
        // Nothing can go above the cut. Further down the page, a new page gives more room and the
        // loop tries again. At the top it would not, so the cut is forced at the full space, which
        // keeps the loop from running forever.
        if (cut <= kEps) {
            if (!atPageTop()) {
                newPage();
                continue;
            }
            if (avail <= kEps) {  // no room at all: print what there is and stop
                put(rest, m_y);
                m_y += height;
                return;
            }
            cut = avail;  // a single piece taller than the page
        }
        // Pieces are measured from the top of what is left, so the ones carried over move up by
        // the cut. A band 30 high cut at 16 leaves 14 for the next page.
        std::vector<Piece> here, next;
        for (Piece &p : rest) {
            Piece tail;
            if (p.clip && splitClipped(p, cut, tail)) {
                prn::moveItem(tail.item, 0, -cut);
                next.push_back(std::move(tail));
                here.push_back(std::move(p));
            } else if (prn::itemTop(p.item) < cut - kEps) {
                here.push_back(std::move(p));
            } else {
                prn::moveItem(p.item, 0, -cut);
                next.push_back(std::move(p));
            }
        }
        put(here, m_y);
        m_y += cut;
        rest = std::move(next);
        height -= cut;
        // What is left is no more than the band's blank bottom and its frames: no page for that.
        if (std::all_of(rest.begin(), rest.end(), [](const Piece &p) { return p.clip; }))
            return;
        // m_y has just moved by more than kEps, so atPageTop() is false and a page really starts.
        newPage();
    }
}

// Opens a page in a fixed order: page number, body limits, page header, title on the first page,
// column header. The number comes first because handlers and texts of the bands can read it, and
// m_bodyBottom must be set before the title, as output() measures the room with it.
void Engine::startPage(bool first)
{
    prn::Page page;
    page.size = QSizeF(m_report->Page.Width(), m_report->Page.Height());
    page.sizeName = m_report->Page.PaperName;
    m_doc.pages.push_back(std::move(page));
    m_report->m_pageNo = int(m_doc.pages.size());
    m_y = m_report->Page.TopMargin;
    TReportBand *footer = m_report->FindBand(TBandType::rbPageFooter);
    m_bodyBottom = m_report->Page.Height() - m_report->Page.BottomMargin - (footer && footer->Visible ? footer->Height : 0);
    placeFixed(m_report->FindBand(TBandType::rbPageHeader), m_y);
    if (first) {
        // A provisional top for the title, so that one too tall for the page and unable to split
        // does not leave the first page empty and open a second.
        m_pageTopY = m_y;
        const size_t pages = m_doc.pages.size();
        place(m_report->FindBand(TBandType::rbTitle));
        if (m_doc.pages.size() != pages)
            return;  // the title ran on; the new page has its column header already
    }
    placeFixed(m_report->FindBand(TBandType::rbColumnHeader), m_y);
    m_pageTopY = m_y;
}

void Engine::finishPage()
{
    TReportBand *footer = m_report->FindBand(TBandType::rbPageFooter);
    if (footer) {
        // placeFixed() moves m_y down to the footer's end, which is not where the body stopped, so
        // the value is put back.
        const double keepY = m_y;
        placeFixed(footer, m_report->Page.Height() - m_report->Page.BottomMargin - footer->Height);
        m_y = keepY;
    }
}

// On a page whose body is still empty this does nothing, so a group that asks for a new page right
// after a break does not leave a blank one.
void Engine::newPage()
{
    if (m_flow || atPageTop())
        return;
    finishPage();
    startPage(false);
}

// Runs over the records in order. With groups by region and customer, a change of customer alone
// prints the customer footer and header; a change of region prints both footers, customer first,
// then both headers, region first.
void Engine::walk()
{
    const std::vector<TReportDBCalc *> totals = calcs();
    for (TReportDBCalc *c : totals)
        c->reset();
    TReportBand *detail = m_report->FindBand(TBandType::rbDetail);
    TDataSet *ds = m_report->DataSet;
    m_report->m_detailNo = 0;
    if (!ds) {
        // Without a dataset the detail prints once (a form of one page).
        m_report->m_detailNo = 1;
        place(detail);
    } else {
        if (!ds->Active())
            ds->Open();
        ds->First();
        QList<TReportGroup *> groups;
        for (TReportGroup *g : m_report->m_groups)
            groups << g;
        QVariantList previous;
        int recNo = 0;
        while (!ds->Eof()) {
            ++recNo;
            m_report->m_detailNo = recNo;
            const int row = ds->currentRow();
            const QVariantList keys = keysAt(ds, row, groups);
            // On the first record level 0 opens every group; unchanged keys give groups.size(), so
            // no header prints. A change in an outer group opens the inner ones again too, even if
            // their own values are equal.
            const int level = recNo == 1 ? 0 : firstDifference(previous, keys);
            for (int i = level; i < groups.size(); ++i) {
                TReportGroup *g = groups[i];
                if (g->NewPage && recNo > 1)
                    newPage();
                // Totals of the group restart before its header is placed; a total without a
                // ResetGroup runs on to the summary.
                for (TReportDBCalc *c : totals)
                    if (c->ResetGroup == g)
                        c->reset();
                place(g->Header());
            }
            // Totals take the record in before the detail prints, so a total in the detail band is
            // a running one that includes the current record.
            for (TReportDBCalc *c : totals)
                c->accumulate();
            place(detail);
            // Footers print while the last record of their group is still the current one.
            const int endLevel = row + 1 < ds->rowCount() ? firstDifference(keys, keysAt(ds, row + 1, groups)) : 0;
            // Inner groups close before outer ones; after the last row endLevel is 0 and all of
            // them close.
            for (int i = int(groups.size()) - 1; i >= endLevel; --i)
                place(groups[i]->Footer());
            previous = keys;
            ds->Next();
        }
    }
    place(m_report->FindBand(TBandType::rbSummary));
}

// Builds the whole document in one pass and fills in the page numbers afterwards. The print time
// is read once, so the pages agree however long the layout takes.
prn::Document Engine::run()
{
    m_ctx.printTime = m_report->PrintDateTime.isValid() ? m_report->PrintDateTime : QDateTime::currentDateTime();
    m_ctx.title = m_report->ReportTitle;
    if (m_report->BeforePrint)
        m_report->BeforePrint(m_report);
    startPage(true);
    walk();
    finishPage();
    // Tokens that came from subreports are replaced here too, since their items are on these pages
    // by now.
    const QString count = QString::number(m_doc.pageCount());
    for (int i = 0; i < m_doc.pageCount(); ++i) {
        const QString number = QString::number(i + 1);
        for (prn::Item &item : m_doc.pages[size_t(i)].items)
            if (auto *t = std::get_if<prn::TextItem>(&item))
                for (QString &line : t->lines)
                    if (line.contains(QLatin1Char('\x01')))
                        line.replace(kPageToken, number).replace(kCountToken, count);
    }
    m_doc.title = m_report->ReportTitle.isEmpty() ? m_report->Name() : m_report->ReportTitle;
    if (m_report->AfterPrint)
        m_report->AfterPrint(m_report);
    return std::move(m_doc);
}

// The subreport's counterpart of run(): title, records and summary, but no page header, column
// header or page footer. m_y starts at 0 and ends as the height of the column. Page tokens are
// left in the texts for the main report's run().
BandLayout Engine::flow()
{
    if (m_report->BeforePrint)
        m_report->BeforePrint(m_report);
    m_y = 0;
    place(m_report->FindBand(TBandType::rbTitle));
    walk();
    if (m_report->AfterPrint)
        m_report->AfterPrint(m_report);
    BandLayout bl;
    bl.pieces = std::move(m_flowPieces);
    bl.height = m_y;
    bl.splittable = true;
    return bl;
}

}  // namespace rpt
