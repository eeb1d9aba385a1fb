#pragma once
// The classic data grid over a data source: columns (field, title, width, read-only), the
// selected column, rows following the dataset's current record, multi-row selection as
// bookmarks in list order, title clicks, row colours and double clicks.
#include "db/DataSource.h"
#include "vcl/Controls.h"

#include <QPointer>
#include <optional>
#include <QTableView>

class TColumn {
public:
    QString FieldName;
    QString Title;
    int Width = 64;
    bool ReadOnly = false;
    bool Visible = true;
    // The cells' alignment; unset, the field's own (numbers right, anything else left).
    std::optional<TAlignment> Alignment;
    TAlignment TitleAlignment = TAlignment::taLeftJustify;
    bool CheckBox = false;  // drawn as a check box, ticked for this value
    QString ValueChecked = QStringLiteral("1");
    // The cells' background; invalid, the grid's own. A row colour of the grid goes over it.
    QColor Color;
};

class TDataSetTableModel;

class TDBGrid : public QTableView, public TControlEvents {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    ~TDBGrid() override;

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);

    std::vector<TColumn> Columns;
    TColumn &AddColumn(const QString &fieldName, const QString &title, int width = 64);
    int ColumnCount() const { return int(Columns.size()); }
    // The field of a column, or null.
    TField *ColumnField(int column) const;
    // The alignment a column's cells are drawn with.
    TAlignment ColumnAlignment(int column) const;
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int i);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    // dgMultiSelect: several rows selected, walked as bookmarks in list order.
    void SetMultiSelect(bool on);
    std::vector<TBookmark> SelectedRows() const;

    // Row colours by value; an invalid colour keeps the default.
    std::function<QColor(TDataSet *dataSet, int row)> RowColor;
    std::function<QColor(TDataSet *dataSet, int row)> RowTextColor;
    std::function<void(QObject *sender, int column)> OnTitleClick;
    // Rows whose cells are never edited, whatever their columns allow.
    std::function<bool(TDataSet *dataSet, int row)> RowReadOnly;

    // The rows as the grid shows them, for exports and listings.
    int RowCount() const;
    QString CellText(int row, int column) const;
    QVariant CellValue(int row, int column) const;

    // Columns rebuilt from the dataset's visible fields when none were designed.
    void rebuildColumns();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget *editor) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    class TCellEditor *m_cells = nullptr;
    friend class TDataSetTableModel;
    void syncCurrentRow();
    QPointer<TDataSource> m_source;
    TDataSetTableModel *m_model;
    int m_selectedIndex = 0;
    bool m_readOnly = false;
    bool m_autoColumns = false;
    bool m_syncing = false;
};
