#pragma once
// The grid suite's second level: under a row of a master table view, the rows of a detail
// dataset whose link field holds the master row's key, opened and closed per row or all at once,
// each with its own footer; the master's cells are drawn in the master view's own look (its row
// colours, selection colours and struck-out font); and the footer line that shows a view's summaries under its
// columns. The detail level is read-only and never moves the detail dataset.
#include "vcl/cxGrid.h"

#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>

class QTableView;
class TcxDetailRows;

// The footer line under a table: each column's text right under it, following resizes and scrolls.
class TcxGridFooter : public QWidget {
    Q_OBJECT
public:
    TcxGridFooter(QTableView *view, std::function<QString(int column)> text, QWidget *parent = nullptr);
    QString Text(int column) const { return m_text ? m_text(column) : QString(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QTableView *m_view;
    std::function<QString(int)> m_text;
};

class TcxGridDetailLevel : public QObject {
    Q_OBJECT
public:
    // The master's rows are keyed by masterKeyField of its dataset.
    TcxGridDetailLevel(TcxGridDBTableView *master, const QString &masterKeyField);
    ~TcxGridDetailLevel() override;

    void SetDataSource(TDataSource *source, const QString &detailKeyField);
    TDataSource *DataSource() const { return m_source; }
    std::vector<TcxGridDBColumn> Columns;
    TcxGridDBColumn &AddColumn(const QString &fieldName, const QString &caption, int width = 64);

    bool Expanded(int viewRow) const;
    void SetExpanded(int viewRow, bool on);
    void ExpandAll();
    void CollapseAll();
    int ExpandedCount() const { return int(m_expanded.size()); }
    // Told after a master row's detail closes (a click, a key or a call).
    std::function<void(int viewRow)> OnCollapsed;

    // The detail rows under a master view row, as shown.
    int DetailRowCount(int viewRow) const;
    QString DetailCellText(int viewRow, int detailRow, int column) const;
    QString DetailFooterText(int viewRow, int column) const;
    // The open detail panel of a master row while it is on screen, else nothing.
    QWidget *DetailWidget(int viewRow) const;

    // Used by the detail panels and the delegate.
    TDataSet *detailDataSet() const;
    const std::vector<int> &detailRecords(const QString &key) const;
    QString masterKey(int record) const;
    int baseRowHeight() const;

private:
    friend class TcxDetailDelegate;
    void relayout();
    void placeWidgets();
    void schedulePlace();
    int extraHeight(int viewRow) const;
    void rebuildIndex() const;
    bool eventFilter(QObject *o, QEvent *e) override;

    TcxGridDBTableView *m_master;
    // Kept apart: the filter still hears the viewport while the master is half destroyed, when
    // asking the master for its viewport is no longer valid.
    QObject *m_viewport = nullptr;
    QString m_masterKey;
    QPointer<TDataSource> m_source;
    QString m_detailKey;
    QSet<QString> m_expanded;
    mutable QHash<QString, std::vector<int>> m_index;
    mutable bool m_indexDirty = true;
    QHash<QString, QWidget *> m_widgets;
    bool m_placePending = false;
};

// The master view's delegate: cells drawn in the row's top line (the detail panel takes the
// rest), the row's text and selection colours, and the open/close mark in the first column.
class TcxDetailDelegate : public QStyledItemDelegate {
public:
    TcxDetailDelegate(TcxGridDetailLevel *level, TcxGridDBTableView *view);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QStyleOptionViewItem topLine(const QStyleOptionViewItem &option) const;
    bool firstColumn(int column) const;
    TcxGridDetailLevel *m_level;
    TcxGridDBTableView *m_view;
};
