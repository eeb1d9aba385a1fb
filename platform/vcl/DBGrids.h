#pragma once
// The classic data grid: columns over a data source's dataset, the selected column, multi-row
// selection as bookmarks, title clicks, row colours and double clicks.
#include "vcl/Controls.h"

#include <QTableView>

class TColumn {
public:
    QString FieldName;
    QString Title;
    int Width = 64;
    bool ReadOnly = false;
    bool Visible = true;
};

class TDBGrid : public QTableView, public TControlEvents {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    ~TDBGrid() override;

    std::vector<TColumn> Columns;
    TColumn &AddColumn(const QString &fieldName, const QString &title, int width = 64);
    int ColumnCount() const { return int(Columns.size()); }
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int i);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    // The rows as the grid shows them (after its own sort and filter), for exports and listings.
    int RowCount() const;
    QString CellText(int row, int column) const;
    QVariant CellValue(int row, int column) const;

private:
    int m_selectedIndex = 0;
    bool m_readOnly = false;
};
