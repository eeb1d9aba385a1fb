#pragma once
// The report viewer: shows one page of a report (or of any laid-out document) at a zoom, with the
// dead space around it, page navigation and scrolling, and prints what it shows.
#include "print/PageDocument.h"
#include "print/Report.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <functional>

enum class TppZoomSetting { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };

class TppViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TppViewer(QWidget *parent = nullptr);

    TCustomReport *Report() const { return m_report; }
    // Attaches a report; its pages appear once Generate lays them out.
    void SetReport(TCustomReport *report);
    // Lays the report's pages out and shows the first one.
    void Generate();
    // Shows pages laid out elsewhere (the text printer's).
    void SetDocument(const prn::Document &doc);
    const prn::Document &Document() const { return m_doc; }

    int DeadSpace = 30;               // pixels around the page
    QColor PageColor = Qt::white;     // the paper

    TppZoomSetting ZoomSetting() const { return m_zoomSetting; }
    void SetZoomSetting(TppZoomSetting setting);
    // The zoom in percent (the one in effect for page width and whole page).
    int ZoomPercentage() const;
    void SetZoomPercentage(int percent);

    int PageCount() const { return m_doc.pageCount(); }
    int AbsolutePageNo() const { return m_page; }  // 1-based; 0 with no pages
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void GotoPage(int page);

    // Scrolling the page shown, in scroll steps.
    int ScrollStep() const { return 20; }
    void ScrollVertical(int steps);
    void ScrollHorizontal(int steps);
    void ScrollToTop();
    void ScrollToBottom();
    bool AtTop() const;
    bool AtBottom() const;
    int ScrollPosition() const;

    // Size of the page on the screen at the zoom in effect.
    QSize PageSizePixels() const;
    QString Status() const { return m_status; }

    // The print dialog, then the pages to the printer or a file; false when cancelled. A print
    // handler, when set, prints instead (the text printer sends its own stream).
    bool Print();
    std::function<void()> PrintHandler;

    std::function<void(TppViewer *)> OnPageChange;
    std::function<void(TppViewer *)> OnStatusChange;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int dpi() const;
    void showPage(int page);
    void updateScrollBars() const;
    void setStatus(const QString &text);

    QPointer<TCustomReport> m_report;
    prn::Document m_doc;
    int m_page = 0;
    TppZoomSetting m_zoomSetting = TppZoomSetting::zsPageWidth;
    int m_percent = 100;
    QString m_status;
    mutable QImage m_cache;
    mutable int m_cacheKey = -1;
    mutable int m_cacheDpi = -1;
};
