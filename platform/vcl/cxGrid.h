#pragma once
// The grid suite's table view over a data source: columns with captions, check-box columns that
// post at once, the view's own sort and filter (walking rows in the view's order), row colours,
// footer summaries, the rows' text colours, selection colours and struck-out font, one column's
// per-row ellipsis button, and the focused record following the dataset.
#include "db/DataSource.h"
#include "vcl/Controls.h"

#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <vector>

class TDataSetTableModel;
class TcxViewRows;

enum class TcxSummaryKind { skNone, skCount, skSum };

class TcxGridDBColumn {
public:
    QString FieldName;
    QString Caption;
    int Width = 64;
    bool Visible = true;
    bool Editing = false;          // Options.Editing
    bool Focusing = true;          // Options.Focusing: its cells can be current (and typed in)
    bool CheckBox = false;         // check-box properties
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    TcxSummaryKind FooterKind = TcxSummaryKind::skNone;
    QString FooterFormat;          // "Total:,0" style: text before ",", number pattern after
    // A typed value is checked before it reaches the dataset; false refuses it with the error
    // text (shown as an error box) and the cell stays in editing; refused with an empty text,
    // nothing is shown (the validator told the user itself).
    std::function<bool(QVariant &value, QString &errorText)> OnValidate;
    // An ellipsis button at the cell's right in the rows ButtonVisible accepts (a dataset row),
    // with its hint; a click (or Ctrl+Enter on the cell) makes the row current and runs
    // OnButtonClick. Other rows show plain text.
    std::function<bool(TDataSet *dataSet, int record)> ButtonVisible;
    QString ButtonHint;
    std::function<void(QObject *sender)> OnButtonClick;
    // A key (Qt::Key_F3 and so on; 0 none) that, pressed in the column's cell editor, runs the
    // column's button as a click does.
    int ButtonClickKey = 0;
    // A drop-down list (a lookup combo's key and list fields): the cell shows the text of the
    // item whose key the field holds, and its editor lists the items and stores the chosen one's
    // key (an empty key stores Null).
    std::vector<std::pair<QVariant, QString>> LookupItems;
    // The text of the item whose key is `key` (numbers compared as numbers); the value itself
    // when no item has it.
    QString LookupText(const QVariant &key) const;
    int LookupIndex(const QVariant &key) const;
    // Grouped by this column at this level (0 outermost; -1 not grouped): its cells leave the
    // rows and head a group row per text instead.
    int GroupIndex = -1;
};

// How a cell is drawn: text and fill colours (invalid: the default ones), the font struck out.
struct TcxCellLook {
    QColor Text;
    QColor Background;
    bool StrikeOut = false;
    bool Button = false;  // its column's ellipsis button shows in it
};

class TcxGridDBTableView : public QTableView, public TControlEvents {
    Q_OBJECT
public:
    explicit TcxGridDBTableView(QWidget *parent = nullptr);
    ~TcxGridDBTableView() override;

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);

    std::vector<TcxGridDBColumn> Columns;
    TcxGridDBColumn &AddColumn(const QString &fieldName, const QString &caption, int width = 64);
    int ColumnIndex(const QString &fieldName) const;
    // Re-reads the columns after they were changed in place.
    void ColumnsChanged();
    // Each typed value is posted at once (the row leaves edit state after every cell).
    bool ImmediatePost = false;
    // The header's height (0: one text line); captions may hold "\r" for a second line.
    int HeaderHeight = 0;
    // Types a value into a cell of a view row as the cell editor does: the column's validator
    // first, then the dataset. False when the value was refused.
    bool SetCellValue(int viewRow, int column, const QVariant &value);

    // The view's own filter (on dataset rows) and sort (by a column); both keep the dataset as is.
    std::function<bool(TDataSet *dataSet, int row)> ViewFilter;
    void RefreshFilter();
    void SortBy(int column, Qt::SortOrder order);
    void ClearSorting();

    // Rows as the view shows them: count, the dataset row and bookmark behind each, cell texts.
    int ViewRowCount() const;
    int ViewRowRecord(int viewRow) const;
    // The dataset rows behind the view's data rows, in the view's order.
    std::vector<int> ViewRecords() const;
    TBookmark ViewRowBookmark(int viewRow) const;
    QString ViewCellText(int viewRow, int column) const;
    QVariant ViewCellValue(int viewRow, int column) const;
    // Ticks a check-box cell of a view row through the dataset (posts at once).
    void ToggleCheck(int viewRow, int column);
    // Group rows (the view grouped by columns' GroupIndex): each heads the rows with one text of
    // its column, in the order the texts first come in the view's rows, and shows its column's
    // caption and the text; every group is open. A group row has no dataset row (-1).
    bool ViewRowIsGroup(int viewRow) const;
    QString ViewGroupText(int viewRow) const;
    int ViewGroupLevel(int viewRow) const;
    // Footer summary of a column over the rows shown.
    QString FooterText(int column) const;

    std::function<QColor(TDataSet *dataSet, int row)> RowColor;
    // The text colour of a dataset row (invalid: the default) and whether its font is struck
    // out; the selected row is drawn in SelectedText on SelectedColor when that is set.
    std::function<QColor(TDataSet *dataSet, int record)> TextColor;
    std::function<bool(TDataSet *dataSet, int record)> StrikeOut;
    QColor SelectedColor;
    QColor SelectedText = Qt::white;
    // The look of a view row's cell, selected or not; and the same applied to a delegate's
    // options (every delegate of the view draws through it).
    TcxCellLook CellLook(int viewRow, int column, bool selected) const;
    void ApplyLook(QStyleOptionViewItem &option, const QModelIndex &index, bool selected, QColor &fill) const;
    // The button's place inside a cell.
    static QRect ButtonRect(const QRect &cell);
    // The column's button in a view row, as a click on it does; false when none shows there.
    bool ClickButton(int viewRow, int column);
    std::function<void(QObject *sender, int column)> OnTitleClick;
    bool ReadOnly = false;

    // A key pressed in a cell editor, with the column being edited, before the editor sees it;
    // setting the key to 0 takes it. The column's ButtonClickKey is tested after it.
    std::function<void(TcxGridDBTableView *view, int column, int &key, Qt::KeyboardModifiers shift)> OnEditKeyDown;
    // The column's button for the current row, as its click does: the open cell editor is
    // closed without handing its text to the field first, since the button sets the field.
    void RunColumnButton(int column);
    // Editing and focusing of a column switched while the view shows its rows, for all rows: a
    // column taken out of editing closes its open editor (its text left unstored); a column that
    // loses focusing hands the current cell to the next one that takes typing.
    void SetColumnEditing(int column, bool editing);
    void SetColumnFocusing(int column, bool focusing);

    // Some cell of the view takes typing (a column being edited, the view not read only).
    bool HasEditableCells() const;
    // Enter and Tab as a person types: what the open editor holds goes to the field, then the
    // next cell that takes typing is current (from the last one of a row to the next row, whose
    // leaving posts the row). False when the cell's value was refused: the editor stays open.
    bool MoveToNextCell(bool forward = true);

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget *editor) override;

private:
    friend class TcxViewRows;
    bool validaCelula(int column, QVariant &value);
    void syncCurrentRow();
    void spanGroupRows();
    // A post the view started was refused: the row goes back to what is stored.
    void postRecusado();
    bool editavel(int viewRow, int column) const;
    bool teclaNoEditor(QWidget *editor, QKeyEvent *key);
    void fechaEditorSemGravar();
    class TCellEditor *m_cells = nullptr;
    int m_column = -1;       // the current column, kept over the rows being read again
    bool m_commitOk = true;  // the last value typed reached the dataset
    QPointer<TDataSource> m_source;
    TDataSetTableModel *m_model;
    TcxViewRows *m_proxy;
    bool m_syncing = false;
};

// The grid control holding its views (one active).
class TcxGrid : public QWidget, public TControlEvents {
    Q_OBJECT
public:
    explicit TcxGrid(QWidget *parent = nullptr);
    TcxGridDBTableView *AddView();
    TcxGridDBTableView *ActiveView() const { return m_active; }
    void SetActiveView(TcxGridDBTableView *view);

private:
    TcxGridDBTableView *m_active = nullptr;
};
