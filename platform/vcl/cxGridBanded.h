#pragma once
// The grid suite's banded table view: the table view with its columns gathered under bands, each
// band a captioned header over its columns; columns are ordered by band, then by their place in
// the band.
#include "vcl/cxGrid.h"

class TcxGridBandHeader;

class TcxGridBand {
public:
    QString Caption;
    int Width = 0;  // 0: the sum of its columns; else shared out over its shown columns
    bool Visible = true;
};

// A column's place: its band and its order inside the band.
class TcxGridBandedColumnPosition {
public:
    int BandIndex = 0;
    int ColIndex = 0;
};

class TcxGridDBBandedTableView : public TcxGridDBTableView {
    Q_OBJECT
public:
    explicit TcxGridDBBandedTableView(QWidget *parent = nullptr);

    std::vector<TcxGridBand> Bands;
    // One position per column of Columns (a column without one stands in band 0).
    std::vector<TcxGridBandedColumnPosition> Positions;
    TcxGridBand &AddBand(const QString &caption, int width = 0);
    using TcxGridDBTableView::AddColumn;
    // A column at the end of the band.
    TcxGridDBColumn &AddColumn(int bandIndex, const QString &fieldName, const QString &caption, int width = 64);
    TcxGridBandedColumnPosition Position(int column) const;
    // The columns as the view shows them: band by band, in their order inside each band; with
    // `visibleOnly`, hidden columns and the columns of hidden bands are left out.
    std::vector<int> ColumnsInBandOrder(bool visibleOnly) const;
    // Re-reads columns and bands after they were changed in place.
    void BandsChanged();
    // The width a band takes on screen: its own when set, else the sum of its shown columns; 0
    // for a hidden band or one without shown columns.
    int BandWidth(int band) const;

protected:
    void updateGeometries() override;

private:
    TcxGridBandHeader *m_bandHeader;
};

// A banded view added to a grid, as its AddView does for a table view (active when it is the first).
TcxGridDBBandedTableView *AddBandedView(TcxGrid *grid);
