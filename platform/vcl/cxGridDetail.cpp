/*
 * Opens a panel of detail rows under a master row of the grid, with a footer that sums or counts
 * them. Master and detail are joined by the text of their key fields: the open rows, the index of
 * detail records and the panels are all held by that text, not by row number. Opening a row makes
 * its section taller, and a queued placeWidgets then lays a panel over the added space, building
 * panels only for open rows in sight. The delegate keeps the master's cells, editors and
 * open/close mark on the top line of the taller row. A change in the detail source marks the index
 * stale and drops the panels, which are then built anew.
 */
#include "vcl/cxGridDetail.h"

#include "db/Field.h"
#include "sys/Application.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMarca = 14;       // width of the open/close mark
constexpr int kMaxLinhas = 12;   // detail rows shown before the panel scrolls

// Splits at the first comma only, so the pattern may hold commas itself: "Total:,#,##0" gives
// "Total:" and "#,##0". Without a comma the whole format is the prefix and the pattern is "0", as
// it is when nothing follows the comma.
QString rodape(const TcxGridDBColumn &c, double v)
{
    const QString prefix = c.FooterFormat.section(QLatin1Char(','), 0, 0);
    const QString pattern = c.FooterFormat.contains(QLatin1Char(',')) ? c.FooterFormat.mid(c.FooterFormat.indexOf(QLatin1Char(',')) + 1) : QStringLiteral("0");
    return prefix + FormatFloat(pattern.isEmpty() ? QStringLiteral("0") : pattern, v);
}

}  // namespace

TcxGridFooter::TcxGridFooter(QTableView *view, std::function<QString(int)> text, QWidget *parent)
    : QWidget(parent ? parent : view->parentWidget()), m_view(view), m_text(std::move(text))
{
    setFixedHeight(fontMetrics().height() + 6);
    auto repinta = [this] { update(); };
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repinta);
    connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, repinta);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repinta);
    // Only the model the view has now is followed, so the view needs its model before the footer
    // is made.
    if (view->model()) {
        connect(view->model(), &QAbstractItemModel::modelReset, this, repinta);
        connect(view->model(), &QAbstractItemModel::dataChanged, this, repinta);
    }
}

void TcxGridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_view->model())
        return;
    // The footer is a sibling of the view, not an ancestor of its viewport:
    // QWidget::mapTo would assert, so go through global coordinates.
    const int x0 = mapFromGlobal(m_view->viewport()->mapToGlobal(QPoint(0, 0))).x();
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    for (int c = 0; c < m_view->model()->columnCount(); ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        const QString t = Text(c);
        if (t.isEmpty())
            continue;
        // Placed by the view's own column positions, which already include sideways scrolling and
        // moved columns, so each text stays under its column.
        const QRect r(x0 + m_view->columnViewportPosition(c), 0, m_view->columnWidth(c), height());
        p.drawText(r.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, t);
    }
}

// The rows of one master row's detail, for its panel.
class TcxDetailRows : public QAbstractTableModel {
public:
    // Holds only the key and asks the level for the records at each call, so it copies no detail
    // data. Nothing here tells the view that the records changed; the level deletes the whole
    // panel for that.
    TcxDetailRows(TcxGridDetailLevel *level, const QString &key, QObject *parent) : QAbstractTableModel(parent), m_level(level), m_key(key) {}
    int rowCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : int(m_level->detailRecords(m_key).size()); }
    int columnCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : int(m_level->Columns.size()); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        TDataSet *ds = m_level->detailDataSet();
        if (!ds)
            return QVariant();
        TField *f = ds->FindField(m_level->Columns[size_t(i.column())].FieldName);
        if (!f)
            return QVariant();
        // The row is in range because rowCount is the size of this same list.
        const int rec = m_level->detailRecords(m_key)[size_t(i.row())];
        if (role == Qt::DisplayRole)
            return ds->rowDisplayText(rec, f->Index());
        if (role == Qt::TextAlignmentRole && f->IsNumeric())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < columnCount())
            return m_level->Columns[size_t(s)].Caption;
        return QVariant();
    }
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TcxGridDetailLevel *m_level;
    QString m_key;
};

TcxGridDetailLevel::TcxGridDetailLevel(TcxGridDBTableView *master, const QString &masterKeyField)
    : QObject(master), m_master(master), m_masterKey(masterKeyField)
{
    master->setItemDelegate(new TcxDetailDelegate(this, master));
    // Row heights carry the panels' space, so they are fixed against dragging; resizeSection still
    // works from code.
    master->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A model reset puts the rows back to the default height, so the open ones must be made taller
    // again.
    connect(master->model(), &QAbstractItemModel::modelReset, this, [this] { relayout(); });
    connect(master->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { schedulePlace(); });
    connect(master->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { schedulePlace(); });
    m_viewport = master->viewport();
    m_viewport->installEventFilter(this);
    master->installEventFilter(this);
}

TcxGridDetailLevel::~TcxGridDetailLevel() = default;

void TcxGridDetailLevel::SetDataSource(TDataSource *source, const QString &detailKeyField)
{
    // Drops the old source's signals, or its changes would go on clearing the panels of the new
    // one.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_detailKey = detailKeyField;
    auto mudou = [this] {
        m_indexDirty = true;
        // The panels show the rows of the dataset as it is now.
        qDeleteAll(m_widgets);
        m_widgets.clear();
        relayout();
    };
    if (source) {
        connect(source, &TDataSource::dataChanged, this, mudou);
        connect(source, &TDataSource::stateChanged, this, mudou);
    }
    // Run once by hand as well, so that the index and panels of the former source go at once.
    mudou();
}

TcxGridDBColumn &TcxGridDetailLevel::AddColumn(const QString &fieldName, const QString &caption, int width)
{
    TcxGridDBColumn c;
    c.FieldName = fieldName;
    c.Caption = caption;
    c.Width = width;
    Columns.push_back(c);
    return Columns.back();
}

// Null for a missing source, a missing dataset or a closed one, so callers need a single test.
TDataSet *TcxGridDetailLevel::detailDataSet() const
{
    TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

void TcxGridDetailLevel::rebuildIndex() const
{
    m_index.clear();
    // Cleared before the early returns: with no open dataset or no key field, the empty index
    // stands until the source next signals a change.
    m_indexDirty = false;
    TDataSet *ds = detailDataSet();
    if (!ds)
        return;
    TField *f = ds->FindField(m_detailKey);
    if (!f)
        return;
    const int n = ds->rowCount();
    // Groups row numbers by key text, in dataset order: keys 7, 9, 7 in rows 0 to 2 give "7" ->
    // {0, 2} and "9" -> {1}. As text, a number in one dataset matches the same digits held as a
    // string in the other.
    for (int r = 0; r < n; ++r)
        m_index[ds->rowValue(r, f->Index()).toString()].push_back(r);
}

// Rebuilds the index on first use after a change. The reference points into the index, so it must
// not be kept past the next rebuild; a key without records gets the shared empty list.
const std::vector<int> &TcxGridDetailLevel::detailRecords(const QString &key) const
{
    static const std::vector<int> nenhum;
    if (m_indexDirty)
        rebuildIndex();
    auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nenhum : it.value();
}

// Takes a dataset row, not a view row. A group row (-1), a closed dataset or a missing key field
// gives an empty key, which SetExpanded refuses.
QString TcxGridDetailLevel::masterKey(int record) const
{
    TDataSource *src = m_master->DataSource();
    TDataSet *ds = src ? src->DataSet() : nullptr;
    if (!ds || !ds->Active() || record < 0)
        return QString();
    TField *f = ds->FindField(m_masterKey);
    return f ? ds->rowValue(record, f->Index()).toString() : QString();
}

// The header's default size, which resizing single rows leaves unchanged, so it still gives the
// plain line height while rows are open.
int TcxGridDetailLevel::baseRowHeight() const { return m_master->verticalHeader()->defaultSectionSize(); }

// Looked up by key, so a row stays open when sorting or filtering moves it.
bool TcxGridDetailLevel::Expanded(int viewRow) const { return m_expanded.contains(masterKey(m_master->ViewRowRecord(viewRow))); }

void TcxGridDetailLevel::SetExpanded(int viewRow, bool on)
{
    const QString key = masterKey(m_master->ViewRowRecord(viewRow));
    if (key.isEmpty() || m_expanded.contains(key) == on)
        return;
    if (on)
        m_expanded.insert(key);
    else
        m_expanded.remove(key);
    // Comes after the set is changed, since extraHeight reads it: a row just closed gets 0 extra
    // and returns to the plain height.
    m_master->verticalHeader()->resizeSection(viewRow, baseRowHeight() + extraHeight(viewRow));
    schedulePlace();
    // Called last, when the row already counts as closed.
    if (!on && OnCollapsed)
        OnCollapsed(viewRow);
}

void TcxGridDetailLevel::ExpandAll()
{
    const TWaitCursor wait;
    m_expanded.clear();
    for (int r = 0; r < m_master->ViewRowCount(); ++r)
        m_expanded.insert(masterKey(m_master->ViewRowRecord(r)));
    relayout();
}

void TcxGridDetailLevel::CollapseAll()
{
    m_expanded.clear();
    relayout();
}

int TcxGridDetailLevel::DetailRowCount(int viewRow) const { return int(detailRecords(masterKey(m_master->ViewRowRecord(viewRow))).size()); }

QString TcxGridDetailLevel::DetailCellText(int viewRow, int detailRow, int column) const
{
    TDataSet *ds = detailDataSet();
    const std::vector<int> &recs = detailRecords(masterKey(m_master->ViewRowRecord(viewRow)));
    if (!ds || detailRow < 0 || detailRow >= int(recs.size()))
        return QString();
    // A column outside Columns throws here, whereas a detail row out of range gave an empty text
    // above.
    TField *f = ds->FindField(Columns.at(size_t(column)).FieldName);
    return f ? ds->rowDisplayText(recs[size_t(detailRow)], f->Index()) : QString();
}

QString TcxGridDetailLevel::DetailFooterText(int viewRow, int column) const
{
    const TcxGridDBColumn &c = Columns.at(size_t(column));
    TDataSet *ds = detailDataSet();
    const std::vector<int> &recs = detailRecords(masterKey(m_master->ViewRowRecord(viewRow)));
    if (c.FooterKind == TcxSummaryKind::skNone || !ds)
        return QString();
    // Counts the records whatever the field holds, so empty values count too.
    if (c.FooterKind == TcxSummaryKind::skCount)
        return rodape(c, double(recs.size()));
    TField *f = ds->FindField(c.FieldName);
    double v = 0;
    if (f)
        for (int r : recs)
            v += ds->rowValue(r, f->Index()).toDouble();
    return rodape(c, v);
}

QWidget *TcxGridDetailLevel::DetailWidget(int viewRow) const
{
    // Null for a closed row or one out of sight, and also just after opening, until the queued
    // placing has run.
    return m_widgets.value(masterKey(m_master->ViewRowRecord(viewRow)), nullptr);
}

int TcxGridDetailLevel::extraHeight(int viewRow) const
{
    if (!Expanded(viewRow))
        return 0;
    const int linha = baseRowHeight();
    // At least one line, so an empty detail still shows a panel, and at most 12. With lines of 20,
    // no records give 20 * 3 + 6 = 66, three give 106 and thirty give 286.
    const int n = std::clamp(DetailRowCount(viewRow), 1, kMaxLinhas);
    // Header, rows and footer of the panel.
    return linha * (n + 2) + 6;
}

void TcxGridDetailLevel::relayout()
{
    QHeaderView *h = m_master->verticalHeader();
    if (!m_expanded.isEmpty()) {
        for (int r = 0; r < m_master->ViewRowCount(); ++r)
            if (m_expanded.contains(masterKey(m_master->ViewRowRecord(r))))
                h->resizeSection(r, baseRowHeight() + extraHeight(r));
    }
    // Queued even when nothing is open, because placeWidgets also removes the panels left over.
    schedulePlace();
}

void TcxGridDetailLevel::schedulePlace()
{
    // Many requests in one turn of the event loop, as when scrolling, end in a single placing.
    if (m_placePending)
        return;
    m_placePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the placing, so a request raised while it runs is queued and not lost.
        m_placePending = false;
        placeWidgets();
    });
}

void TcxGridDetailLevel::placeWidgets()
{
    QSet<QString> mostrados;
    if (!m_expanded.isEmpty() && m_master->ViewRowCount() > 0) {
        QWidget *vp = m_master->viewport();
        // rowAt gives -1 where there is no row: at the top the walk then starts from row 0, at the
        // bottom it runs to the last row, as when the rows end above the viewport's edge.
        int primeira = m_master->rowAt(0);
        int ultima = m_master->rowAt(vp->height() - 1);
        if (primeira < 0)
            primeira = 0;
        if (ultima < 0)
            ultima = m_master->ViewRowCount() - 1;
        for (int r = primeira; r <= ultima; ++r) {
            const QString key = masterKey(m_master->ViewRowRecord(r));
            if (!m_expanded.contains(key))
                continue;
            QWidget *w = m_widgets.value(key, nullptr);
            if (!w) {
                // A child of the viewport, so it is clipped to the rows' area and its position
                // uses the same coordinates as rowViewportPosition. The table, its model and the
                // footer hang below it and are deleted with it.
                w = new QWidget(vp);
                auto *l = new QVBoxLayout(w);
                l->setContentsMargins(kMarca + 4, 0, 0, 2);
                l->setSpacing(0);
                auto *t = new QTableView(w);
                t->setObjectName(QStringLiteral("DetailView"));
                auto *model = new TcxDetailRows(this, key, t);
                // Set before the column widths and hiding, which need existing sections, and
                // before the footer, which connects to the model when it is made.
                t->setModel(model);
                t->setEditTriggers(QAbstractItemView::NoEditTriggers);
                t->setSelectionBehavior(QAbstractItemView::SelectRows);
                t->verticalHeader()->hide();
                t->verticalHeader()->setDefaultSectionSize(baseRowHeight());
                // Widths and visibility are read only when the panel is built; a later change in
                // Columns shows once the panel is made again.
                for (int c = 0; c < int(Columns.size()); ++c) {
                    t->setColumnWidth(c, Columns[size_t(c)].Width);
                    t->setColumnHidden(c, !Columns[size_t(c)].Visible);
                }
                l->addWidget(t, 1);
                const int row = r;
                l->addWidget(new TcxGridFooter(t, [this, key](int c) {
                    // The master row is searched by key at each call, since sorting or filtering
                    // may have moved it after the panel was built; a key no longer in the view
                    // gives an empty text.
                    for (int v = 0; v < m_master->ViewRowCount(); ++v)
                        if (masterKey(m_master->ViewRowRecord(v)) == key)
                            return DetailFooterText(v, c);
                    return QString();
                }, w));
                Q_UNUSED(row);
                m_widgets.insert(key, w);
            }
            // Starts below the master's own line and fills the rest of the row: a row at 40 with
            // lines of 20 puts the panel at 60.
            const int top = m_master->rowViewportPosition(r) + baseRowHeight();
            w->setGeometry(0, top, vp->width(), m_master->rowHeight(r) - baseRowHeight());
            w->show();
            mostrados.insert(key);
        }
    }
    // Panels out of sight go; they are made again when their rows come back.
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (!mostrados.contains(it.key())) {
            // Deleted from the event loop, not here, but taken out of the map at once, so a row
            // that comes back gets a new panel.
            it.value()->deleteLater();
            it = m_widgets.erase(it);
        } else {
            ++it;
        }
    }
}

bool TcxGridDetailLevel::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_viewport && e->type() == QEvent::Resize)
        schedulePlace();
    if (o == m_master && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int row = m_master->currentIndex().row();
        if (row >= 0 && (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus) && k->modifiers() == Qt::NoModifier) {
            SetExpanded(row, k->key() == Qt::Key_Plus);
            // Taken here even when the row already is in the state asked for, so the key does not
            // go on to the view.
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

TcxDetailDelegate::TcxDetailDelegate(TcxGridDetailLevel *level, TcxGridDBTableView *view)
    : QStyledItemDelegate(view), m_level(level), m_view(view)
{
}

bool TcxDetailDelegate::firstColumn(int column) const
{
    // Walks places on screen and turns each into a column, so the mark follows whichever shown
    // column stands leftmost after columns were moved or hidden.
    for (int c = 0; c < m_view->model()->columnCount(); ++c)
        if (!m_view->isColumnHidden(m_view->horizontalHeader()->logicalIndex(c)))
            return m_view->horizontalHeader()->logicalIndex(c) == column;
    return false;
}

// Cuts the cell to its top line, so text, mark and clicks stay above the panel instead of being
// centred in the tall row.
QStyleOptionViewItem TcxDetailDelegate::topLine(const QStyleOptionViewItem &option) const
{
    QStyleOptionViewItem o = option;
    o.rect.setHeight(std::min(option.rect.height(), m_level->baseRowHeight()));
    return o;
}

void TcxDetailDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem o = topLine(option);
    initStyleOption(&o, index);
    const bool selecionada = option.state & QStyle::State_Selected;
    const int record = m_view->ViewRowRecord(index.row());
    // The master's own look: the same colours and font as its plain cells.
    QColor fundo;
    m_view->ApplyLook(o, index, selecionada, fundo);
    // The whole row's cell is filled; the detail panel lies over its lower part.
    p->fillRect(option.rect, fundo.isValid() ? fundo : option.palette.color(QPalette::Base));
    if (firstColumn(index.column())) {
        // Centred on the top line: with a line of 20 the box of 9 starts 5 down.
        const QRect marca(o.rect.left() + 1, o.rect.top() + (o.rect.height() - 9) / 2, 9, 9);
        p->save();
        p->setPen(o.palette.color(QPalette::Text));
        p->drawRect(marca);
        p->drawLine(marca.left() + 2, marca.center().y(), marca.right() - 2, marca.center().y());
        // The upright stroke turns the minus of an open row into the plus of a closed one.
        if (!m_level->m_expanded.contains(m_level->masterKey(record)))
            p->drawLine(marca.center().x(), marca.top() + 2, marca.center().x(), marca.bottom() - 2);
        p->restore();
        o.rect.setLeft(o.rect.left() + kMarca);
    }
    o.backgroundBrush = QBrush();
    QStyledItemDelegate::paint(p, o, index);
}

bool TcxDetailDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    QStyleOptionViewItem o = topLine(option);
    if (event->type() == QEvent::MouseButtonPress && firstColumn(index.column())) {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->position().toPoint().x() < o.rect.left() + kMarca && o.rect.contains(m->position().toPoint())) {
            m_level->SetExpanded(index.row(), !m_level->Expanded(index.row()));
            return true;
        }
    }
    // The same indent as in paint, so a check box is hit where it is drawn.
    if (firstColumn(index.column()))
        o.rect.setLeft(o.rect.left() + kMarca);
    // Clicks below the top line belong to the detail panel.
    if (auto *m = dynamic_cast<QMouseEvent *>(event); m && !o.rect.contains(m->position().toPoint()) &&
                                                    (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick))
        return false;
    return QStyledItemDelegate::editorEvent(event, model, o, index);
}

// Keeps the editor on the top line; over the whole cell it would stretch across the detail panel.
void TcxDetailDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, topLine(option), index);
}
