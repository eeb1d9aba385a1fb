#pragma once
// The grid suite's vertical grid over a data source: one record (the dataset's current one) laid
// out as one row per field, its caption on the left and the value's text on the right. Rows may
// be hidden and may carry their own display format. The grid only shows: it never edits, inserts,
// appends or deletes.
#include "db/DataSource.h"
#include "vcl/Controls.h"

#include <QPointer>
#include <QTableWidget>
#include <vector>

class TcxDBEditorRow {
public:
    QString FieldName;
    QString Caption;
    bool Visible = true;
    // FormatFloat pattern for numbers, FormatDateTime pattern for dates; empty: the field's own
    // display text (its DisplayFormat included).
    QString DisplayFormat;
};

class TcxDBVerticalGrid : public QTableWidget, public TControlEvents {
    Q_OBJECT
public:
    explicit TcxDBVerticalGrid(QWidget *parent = nullptr);

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);

    std::vector<TcxDBEditorRow> Rows;
    TcxDBEditorRow &AddRow(const QString &fieldName, const QString &caption);
    // Index in Rows of the row of a field (-1 when none).
    int RowIndex(const QString &fieldName) const;
    // Re-reads the rows after they were changed in place.
    void RowsChanged();

    // What a row shows for the current record: empty without a record, a field or a value.
    QString RowText(int row) const;
    // The rows as the grid shows them: visible rows only, in order.
    int VisibleRowCount() const;
    QString VisibleCaption(int visibleRow) const;
    QString VisibleText(int visibleRow) const;
    // The width of the captions' column.
    int HeaderWidth = 140;

private:
    void refresh();
    QPointer<TDataSource> m_source;
};
