/*
 * Shows one page of a prn::Document at a time, drawn into a cached image at the resolution the
 * zoom calls for and moved by the scroll bars. The document comes from the report in Generate or
 * directly through SetDocument; both drop the cached image and go on to showPage, which handles
 * every page change. dpi works out the resolution from the zoom setting and the viewport, and page
 * size, scroll ranges and painting all use it, so they agree. m_page counts from 1 and is 0 while
 * there is no page to show.
 */
#include "print/Viewer.h"

#include "print/PrintDialogs.h"
#include "print/Report.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kScreenDpi = 96;
}

TppViewer::TppViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Always there, so fitting the page width does not make the bar come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(ScrollStep());
    horizontalScrollBar()->setSingleStep(ScrollStep());
    // Scrolling repaints the viewport, where paintEvent draws the cached image at its new offset.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void TppViewer::SetReport(TCustomReport *report)
{
    m_report = report;
    m_doc = prn::Document();
    m_page = 0;
    m_cacheKey = -1;
    viewport()->update();
}

void TppViewer::Generate()
{
    if (!m_report)
        return;
    // Set before Prepare, so a status handler can show it ahead of the work.
    setStatus(QStringLiteral("Gerando o relatório..."));
    m_doc = m_report->Prepare();
    m_cacheKey = -1;
    // Page 0 makes showPage see a change, so OnPageChange runs even if page 1 of the previous
    // document was showing.
    m_page = 0;
    showPage(1);
}

void TppViewer::SetDocument(const prn::Document &doc)
{
    m_doc = doc;
    m_cacheKey = -1;
    m_page = 0;
    showPage(1);
}

// Without pages an A4 sheet stands in, so the zoom can still be worked out. With 800 free pixels
// for a 210 mm page, byWidth is 96.76 floored to 96; rounding down keeps the page within the
// space. The lower limit of 1 covers a viewport smaller than its dead space.
int TppViewer::dpi() const
{
    const QSizeF mm = m_doc.pages.empty() ? QSizeF(210, 297) : m_doc.pages[size_t(std::max(0, m_page - 1))].size;
    const int width = viewport()->width() - 2 * DeadSpace;
    const int height = viewport()->height() - 2 * DeadSpace;
    const int byWidth = std::max(1, int(std::floor(width * 25.4 / mm.width())));
    const int byHeight = std::max(1, int(std::floor(height * 25.4 / mm.height())));
    switch (m_zoomSetting) {
    case TppZoomSetting::zs100Percent: return kScreenDpi;
    case TppZoomSetting::zsPercentage: return std::max(1, int(std::lround(kScreenDpi * m_percent / 100.0)));
    case TppZoomSetting::zsPageWidth: return byWidth;
    case TppZoomSetting::zsWholePage: return std::min(byWidth, byHeight);
    }
    return kScreenDpi;
}

void TppViewer::SetZoomSetting(TppZoomSetting setting)
{
    m_zoomSetting = setting;
    // A later change to zsPercentage then starts at 100; the two fitting modes leave the stored
    // percentage alone.
    if (setting == TppZoomSetting::zs100Percent)
        m_percent = 100;
    updateScrollBars();
    viewport()->update();
}

// The zoom in effect, also when fitting: 120 dpi reads as 125.
int TppViewer::ZoomPercentage() const { return int(std::lround(dpi() * 100.0 / kScreenDpi)); }

void TppViewer::SetZoomPercentage(int percent)
{
    m_percent = std::max(1, percent);
    m_zoomSetting = TppZoomSetting::zsPercentage;
    updateScrollBars();
    viewport()->update();
}

QSize TppViewer::PageSizePixels() const
{
    if (m_doc.pages.empty())
        return QSize();
    // Needs m_page of at least 1 once there are pages, which showPage ensures before anything
    // measures the page.
    const QSizeF mm = m_doc.pages[size_t(m_page - 1)].size;
    const double d = dpi() / 25.4;
    return QSize(qRound(mm.width() * d), qRound(mm.height() * d));
}

void TppViewer::updateScrollBars() const
{
    const QSize page = PageSizePixels();
    const int w = page.width() + 2 * DeadSpace;
    const int h = page.height() + 2 * DeadSpace;
    QScrollBar *v = verticalScrollBar();
    QScrollBar *hb = horizontalScrollBar();
    // The range covers the page plus dead space on both sides, less what the viewport shows; a
    // page that fits leaves nothing to scroll.
    v->setRange(0, std::max(0, h - viewport()->height()));
    v->setPageStep(viewport()->height());
    hb->setRange(0, std::max(0, w - viewport()->width()));
    hb->setPageStep(viewport()->width());
}

void TppViewer::setStatus(const QString &text)
{
    if (text == m_status)
        return;
    m_status = text;
    if (OnStatusChange)
        OnStatusChange(this);
}

void TppViewer::showPage(int page)
{
    if (m_doc.pages.empty()) {
        m_page = 0;
        setStatus(QStringLiteral("Nenhuma página"));
        viewport()->update();
        return;
    }
    // Moving past either end stays on the first or last page, and still scrolls back to its top.
    page = std::clamp(page, 1, m_doc.pageCount());
    const bool changed = page != m_page;
    // Must be set before updateScrollBars, which measures the page that m_page points at.
    m_page = page;
    updateScrollBars();
    ScrollToTop();
    viewport()->update();
    if (changed && OnPageChange)
        OnPageChange(this);
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(m_doc.pageCount()));
}

void TppViewer::FirstPage() { showPage(1); }
void TppViewer::PriorPage() { showPage(m_page - 1); }
void TppViewer::NextPage() { showPage(m_page + 1); }
void TppViewer::LastPage() { showPage(m_doc.pageCount()); }
void TppViewer::GotoPage(int page) { showPage(page); }

void TppViewer::ScrollVertical(int steps)
{
    // setValue is limited to the current range, so the range is brought up to date first.
    updateScrollBars();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + steps * ScrollStep());
}

void TppViewer::ScrollHorizontal(int steps)
{
    updateScrollBars();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + steps * ScrollStep());
}

void TppViewer::ScrollToTop()
{
    updateScrollBars();
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void TppViewer::ScrollToBottom()
{
    updateScrollBars();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool TppViewer::AtTop() const
{
    updateScrollBars();
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool TppViewer::AtBottom() const
{
    updateScrollBars();
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

int TppViewer::ScrollPosition() const { return verticalScrollBar()->value(); }

bool TppViewer::Print()
{
    // A handler takes over printing altogether, and true then means only that it was called.
    if (PrintHandler) {
        PrintHandler();
        return true;
    }
    if (m_doc.pages.empty())
        return false;
    return PrintDocumentWithDialog(m_doc, true, m_report ? m_report->PrinterName : QString(), m_report ? m_report->Copies : 1);
}

void TppViewer::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // In the fitting modes the resolution follows the viewport, so a new size changes the scroll
    // ranges as well.
    updateScrollBars();
}

void TppViewer::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (m_doc.pages.empty() || m_page < 1)
        return;
    const int res = dpi();
    // The page is drawn again only for another page or resolution; scrolling reuses the image. A
    // new document resets the key to -1, since its page 1 would otherwise match the old one.
    if (m_cacheKey != m_page || m_cacheDpi != res) {
        const prn::Page &page = m_doc.pages[size_t(m_page - 1)];
        const double d = res / 25.4;
        QImage img(std::max(1, qRound(page.size.width() * d)), std::max(1, qRound(page.size.height() * d)), QImage::Format_RGB32);
        // Qt turns font point sizes into pixels with the image's own resolution, so it has to
        // match res for text to fit the page scale.
        img.setDotsPerMeterX(qRound(res / 0.0254));
        img.setDotsPerMeterY(qRound(res / 0.0254));
        img.fill(PageColor);
        QPainter ip(&img);
        prn::renderPage(ip, page, d);
        // Ended before the image is shared with m_cache, because Qt makes a full copy of an image
        // that still has an active painter.
        ip.end();
        m_cache = img;
        m_cacheKey = m_page;
        m_cacheDpi = res;
    }
    int x = DeadSpace - horizontalScrollBar()->value();
    // A page narrower than the viewport is centred: a 600 pixel image in 800 pixels starts at 100.
    if (m_cache.width() + 2 * DeadSpace < viewport()->width())
        x = (viewport()->width() - m_cache.width()) / 2;
    const int y = DeadSpace - verticalScrollBar()->value();
    p.drawImage(QPoint(x, y), m_cache);
}
