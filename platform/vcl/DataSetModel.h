#pragma once
// A Qt table model over a data source's dataset, shared by the classic grid and the grid suite's
// table view: one row per dataset row (view order of the dataset), one column per grid column.
#include "db/DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>

struct TModelColumn {
    QString FieldName;
    QString Title;
    bool ReadOnly = false;
    bool CheckBox = false;          // shown as a check box, toggled by a click
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    int Alignment = 0;       // Qt alignment flags of the cells; 0: by the field (numbers right)
    int TitleAlignment = 0;  // of the title; 0: the header's own
    QColor Color;            // of the cells; invalid: the view's own
};

enum class TAlignment;
// The Qt flags of an alignment (vertically centred).
int qtAlignment(TAlignment alignment);

class TDataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetTableModel(QObject *owner);

    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_source; }
    TDataSet *dataSet() const;
    std::function<int()> columnCountFn;
    std::function<TModelColumn(int)> columnFn;
    std::function<QColor(TDataSet *, int row)> RowColor;
    std::function<QColor(TDataSet *, int row)> RowTextColor;  // text colour; invalid: the default
    std::function<bool(TDataSet *, int row)> RowReadOnly;     // true: no cell of the row is edited
    bool ReadOnly = false;
    // A check-box column posts its row at once.
    bool ImmediatePost = true;

    TField *columnField(int column) const;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    void reset();
    void rowChanged(int row);
    // Ticks or unticks a check-box cell through the dataset (edit, set, post); false when the cell
    // cannot be ticked or the change failed.
    bool toggle(int row, int column);

signals:
    void currentRecordMoved();

private:
    QPointer<TDataSource> m_source;
    int m_rows = 0;  // the rows the views were last told of
};
