#pragma once
// The banded report engine: a report over a dataset with title, page header and footer, column
// header, groups (header and footer, optionally a new page per group) breaking on a field, detail,
// summary and sub-reports; its bands hold labels, data-bound texts, memos that grow and split over
// pages, system data (print date and time, page number and count), calculated totals, pictures,
// lines and shapes. Every position and size is in millimetres. A report lays out into a document
// of pages (prn::Document) that goes to the preview, to a printer or to a PDF file.
//
// The report designers the screens were written for had two engines; both map onto this one
// (the names at the end of this header).
#include "print/PageDocument.h"
#include "sys/Component.h"
#include "vcl/Controls.h"

#include <QDateTime>
#include <functional>

class TDataSet;
class TField;
class TCustomReport;
class TReportBand;
class TReportGroup;
class TReportComponent;

namespace rpt {
class Engine;
struct Context;
struct Piece;
}  // namespace rpt

enum class TBandType { rbTitle, rbPageHeader, rbColumnHeader, rbDetail, rbGroupHeader, rbGroupFooter, rbSummary, rbPageFooter };
enum class TPrintOrientation { poPortrait, poLandscape };

// Page set-up in millimetres; the paper is given upright and turned by the orientation.
struct TReportPage {
    double PaperWidth = 210;
    double PaperHeight = 297;
    TPrintOrientation Orientation = TPrintOrientation::poPortrait;
    double LeftMargin = 10;
    double TopMargin = 10;
    double RightMargin = 10;
    double BottomMargin = 10;
    QString PaperName;  // a custom form of the printer ("Custom"); empty: a standard size
    double Width() const { return Orientation == TPrintOrientation::poPortrait ? PaperWidth : PaperHeight; }
    double Height() const { return Orientation == TPrintOrientation::poPortrait ? PaperHeight : PaperWidth; }
};

// printBand starts as the band's Visible; a handler clears it (or hides the band) to skip it.
using TReportBandEvent = std::function<void(TReportBand *sender, bool &printBand)>;
using TReportBandAfterEvent = std::function<void(TReportBand *sender)>;
using TReportNotifyEvent = std::function<void(TCustomReport *sender)>;
using TReportComponentEvent = std::function<void(TReportComponent *sender)>;

// Something printed in a band, placed relative to the band's top-left corner.
class TReportComponent : public TComponent {
    Q_OBJECT
public:
    explicit TReportComponent(TReportBand *band);
    TReportBand *Band() const;
    TCustomReport *Report() const;

    double Left = 0;
    double Top = 0;
    double Width = 20;
    double Height = 5;
    double Right() const { return Left + Width; }
    bool Visible = true;
    QFont Font;
    QColor FontColor = Qt::black;
    bool Transparent = true;
    QColor Color = Qt::white;  // background when not transparent
    TAlignment Alignment = TAlignment::taLeftJustify;
    // Runs just before the component prints; it may change the component (text, format, visibility).
    TReportComponentEvent OnPrint;

protected:
    friend class rpt::Engine;
    // Grows with its contents (memos with Stretch, sub-reports).
    virtual bool stretches() const { return false; }
    // Height follows the band when the band grows (frames and vertical rules).
    virtual bool followsBand() const { return false; }
    // Appends the component's items at vertical position top of the band (bandExtra: how much the
    // band grew, for components that follow it); returns the height it takes.
    virtual double produce(rpt::Context &ctx, double top, double bandExtra, std::vector<rpt::Piece> &out) = 0;
};

// Components that print a text.
class TReportText : public TReportComponent {
    Q_OBJECT
public:
    explicit TReportText(TReportBand *band);
    bool AutoSize = false;  // the width follows the text
    bool WordWrap = false;
    // Room for this many lines in Height: with a font whose line spacing would fit fewer, the
    // lines are set closer instead of the last ones being dropped. 0: as many as fit.
    int RoomForLines = 0;
    // The text as it would print now (at the dataset's current record).
    virtual QString PrintText() const = 0;

protected:
    double produce(rpt::Context &ctx, double top, double bandExtra, std::vector<rpt::Piece> &out) override;
    virtual QString textFor(rpt::Context &ctx) const { Q_UNUSED(ctx); return PrintText(); }
    virtual bool grows() const { return false; }
};

class TReportLabel : public TReportText {
    Q_OBJECT
public:
    explicit TReportLabel(TReportBand *band, const QString &caption = QString());
    QString Caption;
    QString PrintText() const override { return Caption; }
};

// A dataset field's text; DisplayFormat is a number or date pattern, or an edit mask for texts
// ("99.999.999/9999-99;0;_"). Without a dataset of its own it reads the report's.
class TReportDBText : public TReportText {
    Q_OBJECT
public:
    explicit TReportDBText(TReportBand *band, const QString &dataField = QString());
    TDataSet *DataSet = nullptr;
    QString DataField;
    QString DisplayFormat;
    QString PrintText() const override;
    TDataSet *dataSet() const;
};

// Several lines of text, wrapped to the width; with Stretch it grows and pushes down what is
// below it, and splits over pages at line boundaries.
class TReportMemo : public TReportText {
    Q_OBJECT
public:
    explicit TReportMemo(TReportBand *band);
    QStringList Lines;
    bool Stretch = false;
    QString PrintText() const override { return Lines.join(QLatin1Char('\n')); }

protected:
    bool stretches() const override { return Stretch; }
    bool grows() const override { return Stretch; }
};

class TReportDBMemo : public TReportMemo {
    Q_OBJECT
public:
    explicit TReportDBMemo(TReportBand *band, const QString &dataField = QString());
    TDataSet *DataSet = nullptr;
    QString DataField;
    QString PrintText() const override;
};

enum class TSysDataKind { sdDate, sdTime, sdDateTime, sdPageNumber, sdPageCount, sdPageNofM, sdReportTitle, sdDetailNo, sdDetailCount };

// Print date and time, page number ("1/3" with sdPageNofM), report title, record number; Text goes
// in front ("Pag.: ").
class TReportSysData : public TReportText {
    Q_OBJECT
public:
    explicit TReportSysData(TReportBand *band, TSysDataKind data = TSysDataKind::sdPageNumber);
    TSysDataKind Data;
    QString Text;
    QString DisplayFormat;  // date and time pattern; the module's formats when empty
    QString PrintText() const override;

protected:
    QString textFor(rpt::Context &ctx) const override;
};

enum class TCalcType { dcSum, dcCount, dcMin, dcMax, dcAverage };

// A total over the records printed: of the whole report, or of each group of ResetGroup.
class TReportDBCalc : public TReportText {
    Q_OBJECT
public:
    explicit TReportDBCalc(TReportBand *band, const QString &dataField = QString(), TCalcType type = TCalcType::dcSum);
    TDataSet *DataSet = nullptr;
    QString DataField;
    TCalcType CalcType;
    TReportGroup *ResetGroup = nullptr;
    QString DisplayFormat;
    double Value() const;
    QString PrintText() const override;

private:
    friend class rpt::Engine;
    void reset();
    void accumulate();
    double m_sum = 0, m_min = 0, m_max = 0;
    int m_count = 0;
};

class TReportImage : public TReportComponent {
    Q_OBJECT
public:
    explicit TReportImage(TReportBand *band);
    QImage Picture;
    bool Stretch = false;
    bool KeepAspect = false;
    bool Center = false;

protected:
    double produce(rpt::Context &ctx, double top, double bandExtra, std::vector<rpt::Piece> &out) override;
    virtual QImage picture() const { return Picture; }
};

// A picture stored in a blob field.
class TReportDBImage : public TReportImage {
    Q_OBJECT
public:
    explicit TReportDBImage(TReportBand *band, const QString &dataField = QString());
    TDataSet *DataSet = nullptr;
    QString DataField;

protected:
    QImage picture() const override;
};

enum class TShapeType { stRectangle, stRoundRect, stEllipse, stHorLine, stVertLine };

class TReportShape : public TReportComponent {
    Q_OBJECT
public:
    explicit TReportShape(TReportBand *band, TShapeType shape = TShapeType::stRectangle);
    TShapeType Shape;
    double PenWidth = 0.25;  // mm
    QColor PenColor = Qt::black;
    QColor BrushColor;  // invalid: not filled
    bool StretchWithParent = false;

protected:
    bool followsBand() const override { return StretchWithParent; }
    double produce(rpt::Context &ctx, double top, double bandExtra, std::vector<rpt::Piece> &out) override;
};

enum class TLinePosition { lpTop, lpBottom, lpLeft, lpRight };

// A rule along one side of its box.
class TReportLine : public TReportComponent {
    Q_OBJECT
public:
    explicit TReportLine(TReportBand *band, TLinePosition position = TLinePosition::lpTop);
    TLinePosition Position;
    double PenWidth = 0.25;  // mm
    QColor PenColor = Qt::black;
    bool StretchWithParent = false;

protected:
    bool followsBand() const override { return StretchWithParent; }
    double produce(rpt::Context &ctx, double top, double bandExtra, std::vector<rpt::Piece> &out) override;
};

// A report of its own (title, groups, detail and summary over its own dataset) printed inside a
// band at the sub-report's place, as wide as the sub-report; its rows flow on over the pages.
class TReportSubReport : public TReportComponent {
    Q_OBJECT
public:
    explicit TReportSubReport(TReportBand *band);
    TCustomReport *Report() const { return m_report; }  // the child report

protected:
    bool stretches() const override { return true; }
    double produce(rpt::Context &ctx, double top, double bandExtra, std::vector<rpt::Piece> &out) override;

private:
    TCustomReport *m_report;
};

class TReportBand : public TComponent {
    Q_OBJECT
public:
    TReportBand(TCustomReport *report, TBandType type, TReportGroup *group = nullptr);
    TCustomReport *Report() const { return m_report; }
    TBandType BandType() const { return m_type; }
    TReportGroup *Group() const { return m_group; }

    double Height = 0;  // mm, as designed; stretching components make it taller
    bool Visible = true;
    QColor Color;  // background; invalid: none
    double Width() const;  // the report's printable width
    TReportBandEvent BeforePrint;
    TReportBandAfterEvent AfterPrint;

    // The band's components in the order they were added.
    QList<TReportComponent *> Components() const;

private:
    TCustomReport *m_report;
    TBandType m_type;
    TReportGroup *m_group;
};

// Breaks the detail into groups of records with the same value of BreakName.
class TReportGroup : public TComponent {
    Q_OBJECT
public:
    TReportGroup(TCustomReport *report, const QString &breakName = QString());
    QString BreakName;
    bool NewPage = false;  // each group after the first starts on a new page
    TReportBand *Header() const { return m_header; }
    TReportBand *Footer() const { return m_footer; }

private:
    TReportBand *m_header;
    TReportBand *m_footer;
};

class TCustomReport : public TComponent {
    Q_OBJECT
public:
    explicit TCustomReport(QObject *owner = nullptr);
    ~TCustomReport() override;

    TDataSet *DataSet = nullptr;  // opened when it is closed
    TReportPage Page;
    QString ReportTitle;
    // "Screen" (the preview), "Printer" (the print queue), "PDF" (PdfFileName).
    QString DeviceType = QStringLiteral("Screen");
    QString PrinterName;  // empty: the default printer
    QString PdfFileName;
    bool ShowPrintDialog = true;
    bool AllowPrintToFile = false;
    int Copies = 1;
    QDateTime PrintDateTime;  // the moment the report is laid out when not set
    TReportNotifyEvent BeforePrint;
    TReportNotifyEvent AfterPrint;

    // The band of a type (created on first use); group bands belong to their groups.
    TReportBand *Band(TBandType type);
    TReportBand *FindBand(TBandType type) const;
    QList<TReportGroup *> Groups() const { return m_groups; }
    TReportGroup *AddGroup(const QString &breakName);

    // Width between the margins (a sub-report's own width).
    double PrintableWidth() const;
    // The page being laid out (1-based) while the report is generated.
    int PageNo() const { return m_pageNo; }
    // The record being printed (1-based) while the report is generated.
    int DetailNo() const { return m_detailNo; }

    // Lays out every page; the events run and the dataset is walked from the first record.
    const prn::Document &Prepare();
    const prn::Document &Document() const { return m_document; }
    int PageCount() const { return m_document.pageCount(); }

    // By DeviceType.
    void Print();
    // The engine's own preview window (through ScreenDevice).
    void Preview();
    void PrintToPrinter(const QString &printerName = QString(), const prn::OutputOptions &options = prn::OutputOptions());
    void PrintToPdf(const QString &fileName);
    // The print dialog (printer, copies, pages, a file when AllowPrintToFile), then the output;
    // false when the dialog was cancelled.
    bool PrintWithDialog();

    // What the "Screen" device does; the default shows the engine's preview window modally.
    static std::function<void(TCustomReport *)> &ScreenDevice();
    // When set, what PrintToPrinter does with the laid-out report instead of the print queue
    // (tests and installations without a queue).
    static std::function<void(TCustomReport *, const QString &printerName)> &PrinterDevice();

private:
    friend class rpt::Engine;
    friend class TReportBand;
    friend class TReportGroup;
    friend class TReportSubReport;
    QList<TReportBand *> m_bands;
    QList<TReportGroup *> m_groups;
    prn::Document m_document;
    int m_pageNo = 0;
    int m_detailNo = 0;
    TReportSubReport *m_subReport = nullptr;  // the sub-report a child report prints in
};

// The names of the two report designers' engines.
using TppReport = TCustomReport;
using TppBand = TReportBand;
using TppGroup = TReportGroup;
using TppLabel = TReportLabel;
using TppDBText = TReportDBText;
using TppMemo = TReportMemo;
using TppDBMemo = TReportDBMemo;
using TppSystemVariable = TReportSysData;
using TppDBCalc = TReportDBCalc;
using TppImage = TReportImage;
using TppDBImage = TReportDBImage;
using TppShape = TReportShape;
using TppLine = TReportLine;
using TppSubReport = TReportSubReport;

// The second engine printed at once on Print and previewed with Preview.
class TQuickRep : public TCustomReport {
    Q_OBJECT
public:
    explicit TQuickRep(QObject *owner = nullptr) : TCustomReport(owner)
    {
        DeviceType = QStringLiteral("Printer");
        ShowPrintDialog = false;
    }
};
using TQRBand = TReportBand;
using TQRGroup = TReportGroup;
using TQRLabel = TReportLabel;
using TQRDBText = TReportDBText;
using TQRMemo = TReportMemo;
using TQRDBMemo = TReportDBMemo;
using TQRSysData = TReportSysData;
using TQRImage = TReportImage;
using TQRDBImage = TReportDBImage;
using TQRShape = TReportShape;
