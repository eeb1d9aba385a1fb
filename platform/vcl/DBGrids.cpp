/*
 * Shows a dataset's rows in a table view and keeps the view's current row and the dataset's
 * current record in step. The cells come from a TDataSetTableModel, which calls back into the grid
 * for columns, colours and read-only rows. A user's move goes from the selection model to the
 * dataset; a move in the dataset comes back through currentRecordMoved and syncCurrentRow, with
 * m_syncing set so that it is not sent out again. Columns are either added by the caller or built
 * from the dataset's visible fields, and m_autoColumns tells which.
 */
#include "vcl/DBGrids.h"

#include "db/DatabaseError.h"
#include "sys/Application.h"

#include "vcl/DataSetModel.h"
#include "vcl/GridEditing.h"
#include "vcl/WholeTexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>


TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), m_model(new TDataSetTableModel(this))
{
    // The model keeps no columns of its own: it asks these callbacks on each read, so a change to
    // Columns or m_readOnly shows at the next one. columnFn indexes the vector unchecked, so the
    // column must be in range before it is called.
    m_model->columnCountFn = [this] { return ColumnCount(); };
    m_model->columnFn = [this](int c) {
        const TColumn &col = Columns[size_t(c)];
        TModelColumn m{col.FieldName, col.Title, col.ReadOnly || m_readOnly};
        // 0 tells the model that the column sets no alignment, and the field's type then decides.
        m.Alignment = col.Alignment ? qtAlignment(*col.Alignment) : 0;
        m.TitleAlignment = qtAlignment(col.TitleAlignment);
        m.CheckBox = col.CheckBox;
        m.ValueChecked = col.ValueChecked;
        m.Color = col.Color;
        return m;
    };
    // The handlers are looked up at call time, so they may be assigned or replaced after the grid
    // is built.
    m_model->RowColor = [this](TDataSet *ds, int row) { return RowColor ? RowColor(ds, row) : QColor(); };
    m_model->RowTextColor = [this](TDataSet *ds, int row) { return RowTextColor ? RowTextColor(ds, row) : QColor(); };
    m_model->RowReadOnly = [this](TDataSet *ds, int row) { return RowReadOnly && RowReadOnly(ds, row); };
    setFocusPolicy(Qt::StrongFocus);
    setModel(m_model);
    m_cells = new TCellEditor(
        this, [this](int c) { return ColumnField(c); }, [this](int c) { return ColumnAlignment(c) == TAlignment::taRightJustify; });
    setItemDelegate(m_cells);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    KeepTitlesWhole(this);
    verticalHeader()->setDefaultSectionSize(20);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick)
            DispatchEvent([&] { OnTitleClick(this, section); });
    });
    connect(m_model, &TDataSetTableModel::currentRecordMoved, this, [this] { syncCurrentRow(); });
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || !current.isValid())
            return;
        m_selectedIndex = current.column();
        TDataSet *ds = m_model->dataSet();
        // A move along the same row must not reach the dataset, or it would post the edit in
        // progress there.
        if (ds && ds->currentRow() != current.row())
            DispatchEvent([&] { ds->setCurrentRow(current.row()); });
    });
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    // Connected before the model connects to the same signal: Qt runs the slots in connection
    // order, so the columns are rebuilt before the model refreshes and the current row is placed
    // again.
    if (source)
        connect(source, &TDataSource::dataChanged, this, [this] {
            if (m_autoColumns || Columns.empty()) {
                rebuildColumns();
                m_model->reset();
            }
        });
    m_model->SetDataSource(source);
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
    // AddColumn clears this flag for each column it adds, so it is set after the loop; otherwise
    // the next dataset would keep these columns.
    m_autoColumns = true;
}

void TDBGrid::syncCurrentRow()
{
    TDataSet *ds = m_model->dataSet();
    if (!ds || ds->currentRow() < 0)
        return;
    m_syncing = true;
    // The selected column is clamped to the columns there are: with 3 columns, a selected index of
    // 4 lands on column 2. m_selectedIndex itself stays 4, because the currentChanged handler
    // returns early while m_syncing is set.
    setCurrentIndex(m_model->index(ds->currentRow(), std::min(m_selectedIndex, std::max(0, ColumnCount() - 1))));
    m_syncing = false;
}

// The reference points into the Columns vector, so it is valid only until the next column is added
// or the columns are rebuilt. Calling this marks the columns as the caller's own, which stops the
// automatic rebuild.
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

// Looked up by name on each call; null also when the dataset is closed or has no such field.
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
    // Qt promises no order for the selected rows, so rows picked as 5, 2, 9 are sorted to 2, 5, 9
    // before their bookmarks are taken.
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        out.push_back(ds->rowBookmark(r));
    return out;
}

// The column's own setting wins, then the field's type. The cell editor asks here while the
// model's data() decides for the drawn cells, so both must follow the same rule.
TAlignment TDBGrid::ColumnAlignment(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return TAlignment::taLeftJustify;
    if (Columns[size_t(column)].Alignment)
        return *Columns[size_t(column)].Alignment;
    const TField *f = ColumnField(column);
    return f && f->IsNumeric() ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
}

int TDBGrid::RowCount() const { return model()->rowCount(); }
// Empty for a check-box column, as the model gives no display text there; CellValue still returns
// the stored value.
QString TDBGrid::CellText(int row, int column) const { return model()->data(model()->index(row, column), Qt::DisplayRole).toString(); }
QVariant TDBGrid::CellValue(int row, int column) const { return model()->data(model()->index(row, column), Qt::EditRole); }

void TDBGrid::keyPressEvent(QKeyEvent *e)
{
    // Up on the first row and Down on the last still leave the row, as a move does: what was
    // typed in it is posted (or the post refused, with the row kept in edit).
    TDataSet *ds = m_model->dataSet();
    const QModelIndex atual = currentIndex();
    const bool vertical = (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // With 10 rows, this holds for Down on row 9 and Up on row 0. The keypad modifier is masked
    // out so that the keypad's arrows count too.
    if (vertical && ds && atual.isValid() && atual.row() == (e->key() == Qt::Key_Down ? RowCount() - 1 : 0)) {
        // The open editor's text has to reach the field before CheckBrowseMode below, or the post
        // would go without it.
        if (QWidget *editor = QApplication::focusWidget(); state() == EditingState && editor && viewport()->isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        // With nothing being edited the key falls through to the view's normal handling.
        if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) {
            DispatchEvent([ds] { ds->CheckBrowseMode(); });
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void TDBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QWidget *focused = QApplication::focusWidget();
    // Read before the base class closes the editor, since the focus may have moved by the time it
    // returns.
    const bool tinhaFoco = editor && focused && (focused == editor || editor->isAncestorOf(focused));
    QTableView::closeEditor(editor, hint);
    // The user typed in the grid: the focus stays in it when the cell's editor goes.
    if (tinhaFoco && isVisible() && QApplication::focusWidget() != this)
        setFocus(Qt::OtherFocusReason);
}

void TDBGrid::commitData(QWidget *editor)
{
    // An editor that m_cells does not own is ignored, and nothing is written to the model.
    if (m_cells->Owns(editor))
        QTableView::commitData(editor);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The view handles the click first, so an editor it opens is already there when OnDblClick
    // runs. The handler is also called for a double click below the last row.
    QTableView::mouseDoubleClickEvent(e);
    if (OnDblClick)
        DispatchEvent([&] { OnDblClick(this); });
}
