#include "vcl/DBGrids.h"

#include "db/DatabaseError.h"
#include "sys/Application.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>

class TDBGridModel : public QAbstractTableModel {
public:
    explicit TDBGridModel(TDBGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    TDataSet *dataSet() const
    {
        TDataSet *ds = m_grid->m_source ? m_grid->m_source->DataSet() : nullptr;
        return ds && ds->Active() ? ds : nullptr;
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() || !dataSet() ? 0 : dataSet()->rowCount(); }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_grid->ColumnCount(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        TDataSet *ds = dataSet();
        TField *f = m_grid->ColumnField(index.column());
        if (!ds || !f)
            return QVariant();
        if (role == Qt::DisplayRole)
            return ds->rowDisplayText(index.row(), f->Index());
        if (role == Qt::EditRole)
            return ds->rowValue(index.row(), f->Index());
        if (role == Qt::BackgroundRole && m_grid->RowColor) {
            const QColor c = m_grid->RowColor(ds, index.row());
            return c.isValid() ? QVariant(c) : QVariant();
        }
        if (role == Qt::TextAlignmentRole && f->IsNumeric())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_grid->ColumnCount())
            return m_grid->Columns[size_t(section)].Title;
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        TField *field = m_grid->ColumnField(index.column());
        if (!m_grid->m_readOnly && field && !field->ReadOnly && !m_grid->Columns[size_t(index.column())].ReadOnly)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        TDataSet *ds = dataSet();
        TField *f = m_grid->ColumnField(index.column());
        if (!ds || !f)
            return false;
        try {
            ds->setCurrentRow(index.row());
            if (ds->State() == TDataSetState::dsBrowse)
                ds->Edit();
            f->SetAsString(value.toString());
            return true;
        } catch (const EAbort &) {
        } catch (...) {
            Application()->HandleException(std::current_exception());
        }
        return false;
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row)
    {
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, std::max(0, m_grid->ColumnCount() - 1)));
    }

private:
    TDBGrid *m_grid;
};

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), m_model(new TDBGridModel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(20);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!OnTitleClick)
            return;
        try {
            OnTitleClick(this, section);
        } catch (const EAbort &) {
        } catch (...) {
            Application()->HandleException(std::current_exception());
        }
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || !current.isValid())
            return;
        m_selectedIndex = current.column();
        TDataSet *ds = m_model->dataSet();
        if (ds && ds->currentRow() != current.row()) {
            try {
                ds->setCurrentRow(current.row());
            } catch (const EAbort &) {
            } catch (...) {
                Application()->HandleException(std::current_exception());
            }
        }
    });
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::dataChanged, this, [this] {
            if (m_autoColumns || Columns.empty())
                rebuildColumns();
            m_model->reset();
            syncCurrentRow();
        });
        connect(source, &TDataSource::recordChanged, this, [this](TField *) {
            if (TDataSet *ds = m_model->dataSet())
                m_model->rowChanged(ds->currentRow());
        });
        connect(source, &TDataSource::stateChanged, this, [this] {
            m_model->reset();
            syncCurrentRow();
        });
    }
    if (m_autoColumns || Columns.empty())
        rebuildColumns();
    m_model->reset();
    syncCurrentRow();
}

void TDBGrid::rebuildColumns()
{
    TDataSet *ds = m_model->dataSet();
    if (!ds)
        return;
    Columns.clear();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField *f = ds->Fields(i);
        if (f->Visible)
            AddColumn(f->FieldName(), f->DisplayLabel());
    }
    m_autoColumns = true;
}

void TDBGrid::syncCurrentRow()
{
    TDataSet *ds = m_model->dataSet();
    if (!ds || ds->currentRow() < 0)
        return;
    m_syncing = true;
    setCurrentIndex(m_model->index(ds->currentRow(), std::min(m_selectedIndex, std::max(0, ColumnCount() - 1))));
    m_syncing = false;
}

TColumn &TDBGrid::AddColumn(const QString &fieldName, const QString &title, int width)
{
    TColumn c;
    c.FieldName = fieldName;
    c.Title = title;
    c.Width = width;
    Columns.push_back(c);
    m_autoColumns = false;
    return Columns.back();
}

TField *TDBGrid::ColumnField(int column) const
{
    TDataSet *ds = m_model->dataSet();
    if (!ds || column < 0 || column >= ColumnCount())
        return nullptr;
    return ds->FindField(Columns[size_t(column)].FieldName);
}

void TDBGrid::SetSelectedIndex(int i)
{
    if (i < 0 || i >= ColumnCount())
        return;
    m_selectedIndex = i;
    if (currentIndex().isValid()) {
        m_syncing = true;
        setCurrentIndex(m_model->index(currentIndex().row(), i));
        m_syncing = false;
    }
}

void TDBGrid::SetMultiSelect(bool on) { setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection); }

std::vector<TBookmark> TDBGrid::SelectedRows() const
{
    std::vector<TBookmark> out;
    TDataSet *ds = m_model->dataSet();
    if (!ds)
        return out;
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        out.push_back(ds->rowBookmark(r));
    return out;
}

int TDBGrid::RowCount() const { return model()->rowCount(); }
QString TDBGrid::CellText(int row, int column) const { return model()->data(model()->index(row, column), Qt::DisplayRole).toString(); }
QVariant TDBGrid::CellValue(int row, int column) const { return model()->data(model()->index(row, column), Qt::EditRole); }

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (OnDblClick) {
        try {
            OnDblClick(this);
        } catch (const EAbort &) {
        } catch (...) {
            Application()->HandleException(std::current_exception());
        }
    }
}
