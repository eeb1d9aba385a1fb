/*
 * Presents the active dataset of a data source as a flat Qt table, reading rows and columns live
 * instead of copying them. The data source's signals become either a redraw or a full reset,
 * depending on whether the row count still equals m_rows, the count at the last reset. Edits go
 * the other way: setData and toggle move the dataset to the row, put it into edit and set the
 * field, inside DispatchEvent, whose result tells the view whether the change went through. The
 * owner supplies columnCountFn and columnFn; the colour and read-only callbacks may stay empty.
 */
#include "vcl/DataSetModel.h"

#include "vcl/Controls.h"

#include <algorithm>

#include "db/DatabaseError.h"
#include "sys/Application.h"

// The result is never 0, which leaves 0 free to mean "not set" in TModelColumn.
int qtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify: return int(Qt::AlignRight | Qt::AlignVCenter);
    case TAlignment::taCenter: return int(Qt::AlignHCenter | Qt::AlignVCenter);
    default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

TDataSetTableModel::TDataSetTableModel(QObject *owner) : QAbstractTableModel(owner) {}

void TDataSetTableModel::SetDataSource(TDataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::dataChanged, this, [this] {
            // A move of the current row alone keeps the rows: they are redrawn, not read again
            // (a reset per move made a walk over the rows cost the square of their number).
            if (m_source && m_source->scrolling() && rowCount() == m_rows && m_rows > 0)
                emit dataChanged(index(0, 0), index(m_rows - 1, std::max(0, columnCount() - 1)));
            else
                reset();
            // Emitted after the refresh because a reset clears a view's current index; the grid
            // answers by placing it again.
            emit currentRecordMoved();
        });
        // Going into edit or back leaves the rows as they are: the cells are redrawn, and an
        // editor open in the grid stays open with what the user typed.
        connect(source, &TDataSource::stateChanged, this, [this] {
            if (rowCount() == m_rows && m_rows > 0)
                emit dataChanged(index(0, 0), index(m_rows - 1, std::max(0, columnCount() - 1)));
            else
                reset();
            emit currentRecordMoved();
        });
        // A field change redraws the current row alone, whichever field it was.
        connect(source, &TDataSource::recordChanged, this, [this](TField *) {
            if (TDataSet *ds = dataSet())
                rowChanged(ds->currentRow());
        });
    }
    // Also run for a null source, so that the views drop the rows of the former one.
    reset();
}

TDataSet *TDataSetTableModel::dataSet() const
{
    TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    // A closed dataset counts as none, which gives the model 0 rows and leaves its cells empty.
    return ds && ds->Active() ? ds : nullptr;
}

TField *TDataSetTableModel::columnField(int column) const
{
    TDataSet *ds = dataSet();
    // columnFn may index its columns unchecked, so the range is tested before it is called.
    if (!ds || column < 0 || column >= columnCount())
        return nullptr;
    return ds->FindField(columnFn(column).FieldName);
}

// A valid parent is a cell, and cells of a flat table have no children.
int TDataSetTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() || !dataSet() ? 0 : dataSet()->rowCount(); }

int TDataSetTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() || !columnCountFn ? 0 : columnCountFn(); }

QVariant TDataSetTableModel::data(const QModelIndex &index, int role) const
{
    TDataSet *ds = dataSet();
    TField *f = columnField(index.column());
    if (!ds || !f)
        return QVariant();
    const TModelColumn c = columnFn(index.column());
    if (c.CheckBox) {
        // Values are compared as text: with ValueChecked "1", a stored 1 is ticked, while "0" or
        // any other text is not.
        if (role == Qt::CheckStateRole)
            return ds->rowValue(index.row(), f->Index()).toString() == c.ValueChecked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return QVariant();
    }
    if (role == Qt::DisplayRole)
        return ds->rowDisplayText(index.row(), f->Index());
    if (role == Qt::EditRole)
        return ds->rowValue(index.row(), f->Index());
    if (role == Qt::BackgroundRole) {
        // A valid row colour covers the column's own; an invalid one lets the column's colour
        // through.
        const QColor color = RowColor ? RowColor(ds, index.row()) : QColor();
        if (color.isValid())
            return color;
        return c.Color.isValid() ? QVariant(c.Color) : QVariant();
    }
    if (role == Qt::ForegroundRole && RowTextColor) {
        const QColor color = RowTextColor(ds, index.row());
        return color.isValid() ? QVariant(color) : QVariant();
    }
    if (role == Qt::TextAlignmentRole && c.Alignment)
        return c.Alignment;
    if (role == Qt::TextAlignmentRole && f->IsNumeric())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
        return columnFn(section).Title;
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && section < columnCount() && columnFn(section).TitleAlignment)
        return columnFn(section).TitleAlignment;
    return QVariant();
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    TField *f = columnField(index.column());
    // Any one of these locks the cell: the whole model, a missing field, the field itself or the
    // column.
    if (ReadOnly || !f || f->ReadOnly || columnFn(index.column()).ReadOnly)
        return fl;
    if (RowReadOnly && dataSet() && RowReadOnly(dataSet(), index.row()))
        return fl;
    // A check-box cell is not editable as text, so no editor opens over it; a click arrives in
    // setData as CheckStateRole.
    return columnFn(index.column()).CheckBox ? fl | Qt::ItemIsUserCheckable : fl | Qt::ItemIsEditable;
}

bool TDataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TDataSet *ds = dataSet();
    TField *f = columnField(index.column());
    if (!ds || !f)
        return false;
    // The value passed in is not used: toggle flips what the field holds.
    if (role == Qt::CheckStateRole)
        return toggle(index.row(), index.column());
    if (role != Qt::EditRole)
        return false;
    // A value typed in the current row stays in that row's edit: moving "to" it would post it.
    return DispatchEvent([&] {
        if (ds->currentRow() != index.row())
            ds->setCurrentRow(index.row());
        // A row already in edit or insert keeps that state. Nothing is posted here, so the row
        // stays open for its other cells.
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
        f->SetAsString(value.toString());
    });
}

bool TDataSetTableModel::toggle(int row, int column)
{
    TDataSet *ds = dataSet();
    TField *f = columnField(column);
    // The flags are asked again because toggle can be called directly, not only after a click the
    // view has allowed.
    if (!ds || !f || (flags(index(row, column)) & Qt::ItemIsUserCheckable) == 0)
        return false;
    const TModelColumn c = columnFn(column);
    return DispatchEvent([&] {
        ds->setCurrentRow(row);
        if (ds->State() == TDataSetState::dsBrowse)
            ds->Edit();
        // Read after the move, since the field gives the current record's value. With the default
        // values "1" becomes "0", and anything other than "1" becomes "1".
        const bool checked = f->AsString() == c.ValueChecked;
        f->SetAsString(checked ? c.ValueUnchecked : c.ValueChecked);
        // Without ImmediatePost the row stays in edit after the tick.
        if (ImmediatePost)
            ds->Post();
    });
}

void TDataSetTableModel::reset()
{
    beginResetModel();
    endResetModel();
    // Keeps the count the signal handlers compare with: if it is 50 and the dataset now has 51
    // rows, a redraw would miss the new row, so they reset.
    m_rows = rowCount();
}

void TDataSetTableModel::rowChanged(int row)
{
    // The current row can be negative when there is no record, and then there is nothing to
    // redraw.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
}
