/*
 * Draws a strip of band captions above a table view's column header and keeps the columns gathered
 * under their bands. Callers fill Bands and Positions, directly or through AddBand and AddColumn,
 * and BandsChanged then carries them into the header as section widths, order and hiding.
 * ColumnsInBandOrder supplies the column order to the layout, the width sums and the painting. The
 * strip stores no geometry: it reads the header's sections at each paint, and updateGeometries
 * makes room for it.
 */
#include "vcl/cxGridBanded.h"

#include <QHeaderView>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

// The band captions above the column header, each over the columns of its band.
class TcxGridBandHeader : public QWidget {
public:
    explicit TcxGridBandHeader(TcxGridDBBandedTableView *view) : QWidget(view), m_view(view) {}
    QSize sizeHint() const override { return QSize(0, m_view->horizontalHeader()->sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QHeaderView *h = m_view->horizontalHeader();
        for (int b = 0; b < int(m_view->Bands.size()); ++b) {
            const TcxGridBand &band = m_view->Bands[size_t(b)];
            if (!band.Visible)
                continue;
            // Start inverted, so a band without shown columns ends with left > right and draws
            // nothing. Columns at 50..110 and 110..150 give a caption from 50 to 150.
            int left = INT_MAX, right = INT_MIN;
            for (int c : m_view->ColumnsInBandOrder(true))
                if (m_view->Position(c).BandIndex == b) {
                    left = std::min(left, h->sectionViewportPosition(c));
                    right = std::max(right, h->sectionViewportPosition(c) + h->sectionSize(c));
                }
            if (left > right)
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = QRect(left, 0, right - left, height());
            opt.text = band.Caption;
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }

private:
    TcxGridDBBandedTableView *m_view;
};

TcxGridDBBandedTableView::TcxGridDBBandedTableView(QWidget *parent) : TcxGridDBTableView(parent), m_bandHeader(new TcxGridBandHeader(this))
{
    // The captions are placed from the header's sections, so a resized or moved section or a
    // sideways scroll must redraw them.
    auto repaint = [this] { m_bandHeader->update(); };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, repaint);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

TcxGridBand &TcxGridDBBandedTableView::AddBand(const QString &caption, int width)
{
    TcxGridBand b;
    b.Caption = caption;
    b.Width = width;
    Bands.push_back(b);
    return Bands.back();
}

TcxGridDBColumn &TcxGridDBBandedTableView::AddColumn(int bandIndex, const QString &fieldName, const QString &caption, int width)
{
    // Lines Positions up with Columns first: columns added without a band get the default band 0,
    // place 0. Otherwise the position pushed below could land on another column's index.
    Positions.resize(Columns.size());
    int next = 0;
    for (const TcxGridBandedColumnPosition &p : Positions)
        if (p.BandIndex == bandIndex)
            next = std::max(next, p.ColIndex + 1);
    // Pushed before the base class appends the column, so both vectors hold it at the same index.
    // A band with places 0 and 2 gives the new column place 3.
    Positions.push_back(TcxGridBandedColumnPosition{bandIndex, next});
    return TcxGridDBTableView::AddColumn(fieldName, caption, width);
}

TcxGridBandedColumnPosition TcxGridDBBandedTableView::Position(int column) const
{
    return column >= 0 && column < int(Positions.size()) ? Positions[size_t(column)] : TcxGridBandedColumnPosition{};
}

std::vector<int> TcxGridDBBandedTableView::ColumnsInBandOrder(bool visibleOnly) const
{
    std::vector<int> out;
    for (int c = 0; c < int(Columns.size()); ++c) {
        const int band = Position(c).BandIndex;
        const bool bandVisible = band < 0 || band >= int(Bands.size()) || Bands[size_t(band)].Visible;
        if (!visibleOnly || (Columns[size_t(c)].Visible && bandVisible))
            out.push_back(c);
    }
    // Stable, so columns with the same band and place keep their order in Columns.
    std::stable_sort(out.begin(), out.end(), [this](int a, int b) {
        const TcxGridBandedColumnPosition pa = Position(a), pb = Position(b);
        return pa.BandIndex != pb.BandIndex ? pa.BandIndex < pb.BandIndex : pa.ColIndex < pb.ColIndex;
    });
    return out;
}

int TcxGridDBBandedTableView::BandWidth(int band) const
{
    if (band < 0 || band >= int(Bands.size()) || !Bands[size_t(band)].Visible)
        return 0;
    int soma = 0, mostradas = 0;
    for (int c : ColumnsInBandOrder(true))
        if (Position(c).BandIndex == band) {
            soma += Columns[size_t(c)].Width;
            ++mostradas;
        }
    if (mostradas == 0)
        return 0;
    return Bands[size_t(band)].Width > 0 ? Bands[size_t(band)].Width : soma;
}

void TcxGridDBBandedTableView::BandsChanged()
{
    // The base class reads the columns again first; the band widths, order and hidden bands below
    // are laid over that result.
    ColumnsChanged();
    // A band of a set width shares it out over the columns it shows (the last takes the rest).
    for (int b = 0; b < int(Bands.size()); ++b) {
        if (Bands[size_t(b)].Width <= 0 || !Bands[size_t(b)].Visible)
            continue;
        std::vector<int> mostradas;
        for (int c : ColumnsInBandOrder(true))
            if (Position(c).BandIndex == b)
                mostradas.push_back(c);
        if (mostradas.empty())
            continue;
        // A width of 100 over three columns gives 33, 33 and 34.
        const int cada = Bands[size_t(b)].Width / int(mostradas.size());
        for (size_t i = 0; i < mostradas.size(); ++i)
            setColumnWidth(mostradas[i], i + 1 < mostradas.size() ? cada : Bands[size_t(b)].Width - cada * int(mostradas.size() - 1));
    }
    QHeaderView *h = horizontalHeader();
    const std::vector<int> ordem = ColumnsInBandOrder(false);
    // Filled from the left: sections already placed sit before `visual`, so each move takes one
    // from further right and leaves them alone. Hidden columns are listed too, so they also get
    // their place.
    for (int visual = 0; visual < int(ordem.size()); ++visual)
        h->moveSection(h->visualIndex(ordem[size_t(visual)]), visual);
    for (int c = 0; c < int(Columns.size()); ++c) {
        const int band = Position(c).BandIndex;
        if (band >= 0 && band < int(Bands.size()) && !Bands[size_t(band)].Visible)
            setColumnHidden(c, true);
    }
    updateGeometries();
    m_bandHeader->update();
}

void TcxGridDBBandedTableView::updateGeometries()
{
    TcxGridDBTableView::updateGeometries();
    QHeaderView *h = horizontalHeader();
    const int hh = h->isHidden() ? 0 : h->sizeHint().height();
    const int bh = m_bandHeader->sizeHint().height();
    const QMargins m = viewportMargins();
    // The base call leaves room for the column header alone, so the top margin is raised for the
    // captions afterwards. With both 24 high the margin is 48: the captions start 48 above the
    // viewport and the header 24 above it.
    if (m.top() != hh + bh)
        setViewportMargins(m.left(), hh + bh, m.right(), m.bottom());
    const QRect vg = viewport()->geometry();
    h->setGeometry(vg.left(), vg.top() - hh, vg.width(), hh);
    m_bandHeader->setGeometry(vg.left(), vg.top() - hh - bh, vg.width(), bh);
    if (!verticalHeader()->isHidden())
        verticalHeader()->setGeometry(vg.left() - m.left(), vg.top(), m.left(), vg.height());
}

TcxGridDBBandedTableView *AddBandedView(TcxGrid *grid)
{
    auto *v = new TcxGridDBBandedTableView(grid);
    grid->layout()->addWidget(v);
    if (!grid->ActiveView())
        grid->SetActiveView(v);
    else
        v->hide();
    return v;
}
