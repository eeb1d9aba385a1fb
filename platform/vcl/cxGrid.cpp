#include "vcl/cxGrid.h"
#include "vcl/cxGridText.h"

#include "db/DatabaseError.h"
#include "db/Field.h"
#include "sys/Application.h"
#include "vcl/DataSetModel.h"
#include "vcl/Dialogs.h"
#include "vcl/GridEditing.h"
#include "vcl/WholeTexts.h"

#include <QApplication>
#include <algorithm>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QComboBox>
#include <QToolTip>

#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The view's OnChange is its OnEditValueChanged: the user changed a cell (a tick, a typed value)
// and the value reached the dataset; changes made by code say nothing.
void valorAlterado(TcxGridDBTableView *view)
{
    if (view->OnChange)
        DispatchEvent([view] { view->OnChange(view); });
}

// The view's cells: typed through the grid's cell editor, drawn in the view's look, the
// column's button drawn, hinted and clicked.
class TcxCellDelegate : public TCellEditor {
public:
    TcxCellDelegate(TcxGridDBTableView *view, std::function<TField *(int)> field, std::function<bool(int)> rightAligned)
        : TCellEditor(view, std::move(field), std::move(rightAligned)), m_view(view)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TcxGridDBColumn *c = lookupColumn(index);
        if (!c)
            return TCellEditor::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        for (const auto &[chave, texto] : c->LookupItems)
            combo->addItem(texto, chave);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        const TcxGridDBColumn *c = lookupColumn(index);
        if (combo && c) {
            if (!combo->property("novra_preenchido").toBool())
                combo->setCurrentIndex(std::max(0, c->LookupIndex(index.data(Qt::EditRole))));
            combo->setProperty("novra_preenchido", true);
            return;
        }
        TCellEditor::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (combo && lookupColumn(index)) {
            const QVariant chave = combo->currentData();
            model->setData(index, chave.isNull() ? QVariant(QString()) : chave, Qt::EditRole);
            return;
        }
        TCellEditor::setModelData(editor, model, index);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        if (m_view->ViewRowIsGroup(index.row())) {
            // A group row: its text in bold on the window colour, indented by its level.
            if (!(option.state & QStyle::State_Selected))
                p->fillRect(option.rect, option.palette.window());
            o.font.setBold(true);
            o.fontMetrics = QFontMetrics(o.font);
            o.rect.setLeft(o.rect.left() + 16 * m_view->ViewGroupLevel(index.row()));
            desenha(p, o);
            return;
        }
        if (const TcxGridDBColumn *c = lookupColumn(index))
            o.text = c->LookupText(index.data(Qt::EditRole));
        QColor fundo;
        m_view->ApplyLook(o, index, option.state & QStyle::State_Selected, fundo);
        if (fundo.isValid())
            p->fillRect(option.rect, fundo);
        const bool botao = m_view->CellLook(index.row(), index.column(), false).Button;
        if (botao)
            o.rect.setRight(TcxGridDBTableView::ButtonRect(option.rect).left() - 1);
        desenha(p, o);
        if (botao) {
            QStyleOptionButton b;
            b.rect = TcxGridDBTableView::ButtonRect(option.rect);
            b.text = QStringLiteral("...");
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            b.palette = option.palette;
            m_view->style()->drawControl(QStyle::CE_PushButton, &b, p, m_view);
        }
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        // Taken at the press, before the press moves the current row under the view.
        if (event->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() == Qt::LeftButton && TcxGridDBTableView::ButtonRect(option.rect).contains(m->position().toPoint())
                && m_view->ClickButton(index.row(), index.column()))
                return true;
        }
        return TCellEditor::editorEvent(event, model, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        if (event->type() == QEvent::ToolTip && index.isValid() && m_view->CellLook(index.row(), index.column(), false).Button
            && TcxGridDBTableView::ButtonRect(option.rect).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), m_view->Columns[size_t(index.column())].ButtonHint, view);
            return true;
        }
        return TCellEditor::helpEvent(event, view, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // Without a cell's width the style measures one line, wrapping or not.
        if (!simples(o) || ((o.features & QStyleOptionViewItem::WrapText) && o.rect.isValid()))
            return QStyledItemDelegate::sizeHint(option, index);
        // As the style measures one line of text: its advance and the text margins.
        const QWidget *w = o.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        const int margem = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        return QSize(o.text.isEmpty() ? 0 : largura(o) + 2 * margem, o.fontMetrics.height());
    }

private:
    // A cell of one line of text, without tick, icon or focus frame: drawn and measured here
    // with one shaping of its text, where the style would lay it out two or three times.
    // (A view wraps words by default: a text that fits its cell has nothing to wrap; one that
    // does not is left to the style.)
    static bool simples(const QStyleOptionViewItem &o)
    {
        return !(o.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
               && !(o.state & QStyle::State_HasFocus) && !o.text.contains(QLatin1Char('\n'));
    }
    // The advance of a cell's text, kept per text while the font stays: fitting the columns
    // measures the rows on screen and a list opened again shows mostly the same texts, and each
    // measure shapes the text anew.
    int largura(const QStyleOptionViewItem &o) const
    {
        if (o.font != m_fonteLarguras || m_larguras.size() > 8192) {
            m_larguras.clear();
            m_fonteLarguras = o.font;
        }
        auto it = m_larguras.constFind(o.text);
        if (it == m_larguras.constEnd())
            it = m_larguras.insert(o.text, o.fontMetrics.horizontalAdvance(o.text));
        return it.value();
    }
    // The cell as the style draws an item: its panel (background, selection), then the text in
    // the state's colour, elided when it does not fit.
    void desenha(QPainter *p, const QStyleOptionViewItem &o) const
    {
        const QWidget *w = o.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        if (!simples(o)) {
            style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            return;
        }
        const int margem = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect r = o.rect.adjusted(margem, 0, -margem, 0);
        // A text that fits even at the font's widest glyph is drawn without being measured first
        // (measuring shapes it once more); only a longer one is measured, to wrap or elide it.
        const bool cabe = qint64(o.text.size()) * o.fontMetrics.maxWidth() <= r.width();
        const int medida = o.text.isEmpty() || cabe ? 0 : largura(o);
        if (medida > r.width() && (o.features & QStyleOptionViewItem::WrapText)) {
            style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            return;
        }
        p->save();
        p->setClipRect(o.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        if (!o.text.isEmpty()) {
            const QPalette::ColorGroup grupo = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                               : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                                   : QPalette::Inactive;
            p->setPen(o.palette.color(grupo, (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
            p->setFont(o.font);
            const QString texto = medida > r.width() ? o.fontMetrics.elidedText(o.text, o.textElideMode, r.width()) : o.text;
            m_linhas.Draw(p, r, int(QStyle::visualAlignment(o.direction, o.displayAlignment)) | Qt::TextSingleLine, texto);
        }
        p->restore();
    }
    const TcxGridDBColumn *lookupColumn(const QModelIndex &index) const
    {
        const int c = index.column();
        return c >= 0 && c < int(m_view->Columns.size()) && !m_view->Columns[size_t(c)].LookupItems.empty() ? &m_view->Columns[size_t(c)] : nullptr;
    }
    TcxGridDBTableView *m_view;
    mutable QHash<QString, int> m_larguras;
    mutable QFont m_fonteLarguras;
    mutable TcxTextLines m_linhas;
};

// The rows' header, measured per text: the view asks it for its width (the largest of the first
// and last hundred sections) at every layout after the rows are read again, and the rows'
// sections all read alike.
class TcxRowHeader : public QHeaderView {
public:
    explicit TcxRowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the table view's own header is made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QAbstractItemModel *m = model();
        // A section with a size, font or icon of its own is measured by the header itself.
        if (!m || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid()
            || m->headerData(logicalIndex, orientation(), Qt::FontRole).isValid()
            || m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        if (font() != m_fonte || isSortIndicatorShown() != m_ordem || m_medidas.size() > 4096) {
            m_medidas.clear();
            m_fonte = font();
            m_ordem = isSortIndicatorShown();
        }
        const QString texto = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        auto it = m_medidas.constFind(texto);
        if (it == m_medidas.constEnd())
            it = m_medidas.insert(texto, QHeaderView::sectionSizeFromContents(logicalIndex));
        return it.value();
    }
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
            m_medidas.clear();
        QHeaderView::changeEvent(e);
    }

private:
    mutable QHash<QString, QSize> m_medidas;
    mutable QFont m_fonte;
    mutable bool m_ordem = false;
};

}  // namespace

int TcxGridDBColumn::LookupIndex(const QVariant &key) const
{
    const bool vazio = key.isNull() || key.toString().isEmpty();
    bool numero = false;
    const double n = key.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    for (size_t i = 0; i < LookupItems.size(); ++i) {
        const QVariant &k = LookupItems[i].first;
        const bool kVazio = k.isNull() || k.toString().isEmpty();
        if (vazio || kVazio) {
            if (vazio && kVazio)
                return int(i);
            continue;
        }
        bool kNumero = false;
        const double kn = k.toString().toDouble(&kNumero);
        if (numero && kNumero ? kn == n : k.toString() == key.toString())
            return int(i);
    }
    return -1;
}

QString TcxGridDBColumn::LookupText(const QVariant &key) const
{
    const int i = LookupIndex(key);
    return i >= 0 ? LookupItems[size_t(i)].second : key.toString();
}

// The view's rows: the dataset rows that pass the view's filter, in the view's sort order.
class TcxViewRows : public QAbstractTableModel {
public:
    TcxViewRows(TcxGridDBTableView *view, TDataSetTableModel *source) : QAbstractTableModel(view), m_view(view), m_source(source)
    {
        connect(source, &QAbstractItemModel::modelReset, this, [this] { rebuild(); });
        connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
            // Every row (a move of the current row, a change of state): redrawn as one range.
            if (a.row() <= 0 && b.row() >= m_source->rowCount() - 1) {
                if (!m_order.empty())
                    emit dataChanged(index(0, a.column()), index(int(m_order.size()) - 1, b.column()));
                return;
            }
            // One row changes at a time (a tick, a post): look it up instead of walking the view.
            for (int r = a.row(); r <= b.row(); ++r)
                if (const int v = viewRow(r); v >= 0)
                    emit dataChanged(index(v, a.column()), index(v, b.column()));
        });
    }
    void rebuild()
    {
        beginResetModel();
        m_order.clear();
        TDataSet *ds = m_source->dataSet();
        const int n = m_source->rowCount();
        for (int r = 0; r < n; ++r)
            if (!m_view->ViewFilter || !ds || m_view->ViewFilter(ds, r))
                m_order.push_back(r);
        if (m_sortColumn >= 0 && m_sortColumn < m_source->columnCount())
            sortOrder(n);
        m_groups.clear();
        if (const std::vector<int> niveis = groupColumns(); !niveis.empty() && ds) {
            std::vector<int> linhas;
            linhas.swap(m_order);
            group(linhas, niveis, 0);
        }
        m_viewRowOf.assign(size_t(std::max(n, 0)), -1);
        for (int v = 0; v < int(m_order.size()); ++v)
            if (m_order[size_t(v)] >= 0)
                m_viewRowOf[size_t(m_order[size_t(v)])] = v;
        endResetModel();
    }
    // A group row's text and level; an empty text and -1 for a data row.
    const QString *groupText(int viewRow) const
    {
        const int g = groupOf(viewRow);
        return g >= 0 ? &m_groups[size_t(g)].text : nullptr;
    }
    int groupLevel(int viewRow) const
    {
        const int g = groupOf(viewRow);
        return g >= 0 ? m_groups[size_t(g)].level : -1;
    }
    void sortBy(int column, Qt::SortOrder order)
    {
        m_sortColumn = column;
        m_sortOrder = order;
        rebuild();
    }
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    int record(int viewRow) const { return viewRow >= 0 && viewRow < int(m_order.size()) ? std::max(m_order[size_t(viewRow)], -1) : -1; }
    int viewRow(int record) const { return record >= 0 && record < int(m_viewRowOf.size()) ? m_viewRowOf[size_t(record)] : -1; }
    int rowCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : int(m_order.size()); }
    int columnCount(const QModelIndex &p = QModelIndex()) const override { return m_source->columnCount(p); }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (const QString *texto = groupText(i.row()))
            return role == Qt::DisplayRole ? QVariant(*texto) : QVariant();
        return m_source->data(m_source->index(record(i.row()), i.column()), role);
    }
    // A cell's roles asked together (as a delegate does for each cell it draws or measures): the
    // dataset row found once for all of them.
    void multiData(const QModelIndex &i, QModelRoleDataSpan roles) const override
    {
        if (groupOf(i.row()) >= 0) {
            for (QModelRoleData &r : roles)
                r.setData(data(i, r.role()));
            return;
        }
        m_source->multiData(m_source->index(record(i.row()), i.column()), roles);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        QVariant v = m_source->headerData(s, o, role);
        // A caption's "\r" starts its second line.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && v.typeId() == QMetaType::QString)
            v = v.toString().replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return v;
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        if (groupOf(i.row()) >= 0)
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return m_source->flags(m_source->index(record(i.row()), i.column()));
    }
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (groupOf(i.row()) >= 0)
            return false;
        QVariant valor = v;
        // The validator reads the row being typed in.
        if (TDataSet *atual = m_source->dataSet(); role == Qt::EditRole && atual && atual->currentRow() != record(i.row()) &&
                                                   !DispatchEvent([&] { atual->setCurrentRow(record(i.row())); }))
            return false;
        if (role == Qt::EditRole && !m_view->validaCelula(i.column(), valor)) {
            m_view->m_commitOk = false;
            return false;
        }
        const bool feito = m_source->setData(m_source->index(record(i.row()), i.column()), valor, role);
        if (!feito && role == Qt::EditRole)
            m_view->m_commitOk = false;
        TDataSet *ds = m_source->dataSet();
        if (feito && role == Qt::EditRole && m_view->ImmediatePost && ds && ds->State() == TDataSetState::dsEdit && !DispatchEvent([ds] { ds->Post(); })) {
            m_view->postRecusado();
            return false;
        }
        if (feito && (role == Qt::EditRole || role == Qt::CheckStateRole))
            valorAlterado(m_view);
        return feito;
    }

private:
    // A row's value in the sort column, read once for the whole sort: a comparison reads no cell
    // (a sort reads each value about 2 log n times otherwise).
    struct SortKey {
        QVariant value;
        QString text;  // the value as text, kept when the column holds any text
        bool null = false;
        bool isText = false;
    };
    static bool lessThan(const SortKey &x, const SortKey &y)
    {
        if (x.null != y.null)
            return x.null;
        if (x.isText || y.isText)
            return x.text != y.text && QString::localeAwareCompare(x.text, y.text) < 0;  // equal texts: never less
        return QVariant::compare(x.value, y.value) == QPartialOrdering::Less;
    }
    void sortOrder(int n)
    {
        std::vector<SortKey> keys(size_t(std::max(n, 0)));
        bool anyText = false;
        // The cells' value (their edit role), read from the field found once.
        TDataSet *ds = m_source->dataSet();
        const TField *field = m_source->columnField(m_sortColumn);
        for (const int r : m_order) {
            SortKey &k = keys[size_t(r)];
            if (ds && field)
                k.value = ds->rowValue(r, field->Index());
            k.null = k.value.isNull();
            k.isText = k.value.typeId() == QMetaType::QString;
            anyText = anyText || k.isText;
        }
        if (anyText)
            for (const int r : m_order)
                keys[size_t(r)].text = keys[size_t(r)].value.toString();
        const bool ascending = m_sortOrder == Qt::AscendingOrder;
        std::stable_sort(m_order.begin(), m_order.end(), [&keys, ascending](int a, int b) {
            return ascending ? lessThan(keys[size_t(a)], keys[size_t(b)]) : lessThan(keys[size_t(b)], keys[size_t(a)]);
        });
    }
    int groupOf(int viewRow) const
    {
        return viewRow >= 0 && viewRow < int(m_order.size()) && m_order[size_t(viewRow)] < 0 ? -1 - m_order[size_t(viewRow)] : -1;
    }
    // The grouped columns, outermost first.
    std::vector<int> groupColumns() const
    {
        std::vector<int> colunas;
        for (int c = 0; c < int(m_view->Columns.size()); ++c)
            if (m_view->Columns[size_t(c)].GroupIndex >= 0 && m_source->columnField(c))
                colunas.push_back(c);
        std::stable_sort(colunas.begin(), colunas.end(),
                         [this](int a, int b) { return m_view->Columns[size_t(a)].GroupIndex < m_view->Columns[size_t(b)].GroupIndex; });
        return colunas;
    }
    // The rows split by the level's column text, the groups in the order their texts first come;
    // each group row followed by its rows (or by the next level's groups).
    void group(const std::vector<int> &linhas, const std::vector<int> &niveis, size_t nivel)
    {
        if (nivel >= niveis.size()) {
            m_order.insert(m_order.end(), linhas.begin(), linhas.end());
            return;
        }
        TDataSet *ds = m_source->dataSet();
        const int campo = m_source->columnField(niveis[nivel])->Index();
        QStringList textos;
        QHash<QString, std::vector<int>> porTexto;
        for (const int r : linhas) {
            const QString texto = ds->rowDisplayText(r, campo);
            auto it = porTexto.find(texto);
            if (it == porTexto.end()) {
                textos.push_back(texto);
                it = porTexto.insert(texto, {});
            }
            it->push_back(r);
        }
        const QString &caption = m_view->Columns[size_t(niveis[nivel])].Caption;
        for (const QString &texto : textos) {
            m_groups.push_back({caption + QLatin1Char(' ') + texto, int(nivel)});
            m_order.push_back(-int(m_groups.size()));
            group(porTexto.value(texto), niveis, nivel + 1);
        }
    }
    struct Group {
        QString text;
        int level = 0;
    };
    TcxGridDBTableView *m_view;
    TDataSetTableModel *m_source;
    std::vector<Group> m_groups;
    // View rows: a dataset row, or -1 - n for the group row m_groups[n].
    std::vector<int> m_order;
    std::vector<int> m_viewRowOf;  // dataset row -> view row, -1 where filtered out
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

TcxGridDBTableView::TcxGridDBTableView(QWidget *parent) : QTableView(parent), m_model(new TDataSetTableModel(this))
{
    setVerticalHeader(new TcxRowHeader(this));
    m_model->columnCountFn = [this] { return int(Columns.size()); };
    m_model->columnFn = [this](int c) {
        const TcxGridDBColumn &col = Columns[size_t(c)];
        return TModelColumn{col.FieldName, col.Caption, ReadOnly || !col.Focusing || (!col.Editing && !col.CheckBox), col.CheckBox, col.ValueChecked,
                            col.ValueUnchecked};
    };
    m_model->RowColor = [this](TDataSet *ds, int row) { return RowColor ? RowColor(ds, row) : QColor(); };
    m_proxy = new TcxViewRows(this, m_model);
    setModel(m_proxy);
    m_cells = new TcxCellDelegate(
        this, [this](int c) { return m_model->columnField(c); },
        [this](int c) {
            const TField *f = m_model->columnField(c);
            return f && f->IsNumeric();
        });
    // The key is the view's either way: a refused value keeps its editor open.
    m_cells->OnLeaveKey = [this](QWidget *, QKeyEvent *k) {
        MoveToNextCell(k->key() != Qt::Key_Backtab && !(k->modifiers() & Qt::ShiftModifier));
        return true;
    };
    m_cells->OnEditorKey = [this](QWidget *editor, QKeyEvent *k) { return teclaNoEditor(editor, k); };
    setItemDelegate(m_cells);
    // Rows or columns read again: the current cell is the dataset's row again, in the same column.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
        spanGroupRows();
        if (!m_syncing)
            syncCurrentRow();
    });
    KeepTitlesWhole(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_model, &TDataSetTableModel::currentRecordMoved, this, [this] { syncCurrentRow(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OnTitleClick) {
            DispatchEvent([&] { OnTitleClick(this, section); });
            return;
        }
        // Where the screen leaves title clicks alone, a click sorts by the column; the next
        // click on it reverses.
        const bool again = m_proxy->sortColumn() == section && m_proxy->sortOrder() == Qt::AscendingOrder;
        DispatchEvent([&] { SortBy(section, again ? Qt::DescendingOrder : Qt::AscendingOrder); });
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_column = current.column();
        if (m_syncing || !current.isValid())
            return;
        TDataSet *ds = m_model->dataSet();
        const int record = m_proxy->record(current.row());
        // A group row has no dataset row: the dataset stays where it is.
        if (record < 0)
            return;
        // Leaving a row posts it; refused, the row shows what is stored and stays current.
        if (ds && ds->currentRow() != record && !DispatchEvent([&] { ds->setCurrentRow(record); }))
            postRecusado();
    });
}

TcxGridDBTableView::~TcxGridDBTableView() = default;

void TcxGridDBTableView::SetDataSource(TDataSource *source)
{
    m_source = source;
    m_model->SetDataSource(source);
    syncCurrentRow();
}

TcxGridDBColumn &TcxGridDBTableView::AddColumn(const QString &fieldName, const QString &caption, int width)
{
    TcxGridDBColumn c;
    c.FieldName = fieldName;
    c.Caption = caption;
    c.Width = width;
    Columns.push_back(c);
    m_model->reset();
    return Columns.back();
}

int TcxGridDBTableView::ColumnIndex(const QString &fieldName) const
{
    for (int i = 0; i < int(Columns.size()); ++i)
        if (Columns[size_t(i)].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TcxGridDBTableView::ColumnsChanged()
{
    m_model->reset();
    for (int i = 0; i < int(Columns.size()); ++i) {
        setColumnHidden(i, !Columns[size_t(i)].Visible || Columns[size_t(i)].GroupIndex >= 0);
        setColumnWidth(i, Columns[size_t(i)].Width);
    }
    if (HeaderHeight > 0)
        horizontalHeader()->setFixedHeight(HeaderHeight);
    spanGroupRows();
}

bool TcxGridDBTableView::validaCelula(int column, QVariant &value)
{
    if (column < 0 || column >= int(Columns.size()) || !Columns[size_t(column)].OnValidate)
        return true;
    QString erro;
    bool aceito = true;
    DispatchEvent([&] { aceito = Columns[size_t(column)].OnValidate(value, erro); });
    if (aceito)
        return true;
    // Refused without a text: the validator told the user itself.
    if (erro.isEmpty())
        return false;
    MessageBox(erro, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    // The cell stays in editing for another value.
    const QModelIndex atual = currentIndex();
    if (isVisible() && atual.isValid() && atual.column() == column)
        QMetaObject::invokeMethod(this, [this, atual] { edit(atual); }, Qt::QueuedConnection);
    return false;
}

bool TcxGridDBTableView::SetCellValue(int viewRow, int column, const QVariant &value)
{
    return m_proxy->setData(m_proxy->index(viewRow, column), value, Qt::EditRole);
}

TcxCellLook TcxGridDBTableView::CellLook(int viewRow, int column, bool selected) const
{
    TcxCellLook look;
    TDataSet *ds = m_model->dataSet();
    if (!ds || !ds->Active() || viewRow < 0 || viewRow >= m_proxy->rowCount())
        return look;
    const int record = m_proxy->record(viewRow);
    if (record < 0)
        return look;
    if (RowColor)
        look.Background = RowColor(ds, record);
    if (TextColor)
        look.Text = TextColor(ds, record);
    if (StrikeOut)
        look.StrikeOut = StrikeOut(ds, record);
    if (selected && SelectedColor.isValid()) {
        look.Background = SelectedColor;
        look.Text = SelectedText;
    }
    if (column >= 0 && column < int(Columns.size())) {
        const TcxGridDBColumn &c = Columns[size_t(column)];
        look.Button = c.ButtonVisible && c.ButtonVisible(ds, record);
    }
    return look;
}

void TcxGridDBTableView::ApplyLook(QStyleOptionViewItem &o, const QModelIndex &index, bool selected, QColor &fill) const
{
    const TcxCellLook look = CellLook(index.row(), index.column(), selected);
    if (look.Text.isValid()) {
        o.palette.setColor(QPalette::Text, look.Text);
        o.palette.setColor(QPalette::HighlightedText, look.Text);
    }
    if (look.Background.isValid()) {
        fill = look.Background;
        o.palette.setColor(QPalette::Highlight, look.Background);
        o.backgroundBrush = QBrush();
        // The fill is the row's own: the style draws no selection over it.
        if (selected)
            o.state &= ~QStyle::State_Selected;
    }
    if (look.StrikeOut)
        o.font.setStrikeOut(true);
}

QRect TcxGridDBTableView::ButtonRect(const QRect &cell)
{
    const int w = std::min(18, cell.width());
    return QRect(cell.right() - w + 1, cell.top() + 1, w, cell.height() - 2);
}

bool TcxGridDBTableView::ClickButton(int viewRow, int column)
{
    if (!CellLook(viewRow, column, false).Button)
        return false;
    TDataSet *ds = m_model->dataSet();
    const int record = m_proxy->record(viewRow);
    if (ds->currentRow() != record && !DispatchEvent([&] { ds->setCurrentRow(record); }))
        return true;
    syncCurrentRow();
    if (const auto &click = Columns[size_t(column)].OnButtonClick)
        DispatchEvent([&] { click(this); });
    return true;
}

bool TcxGridDBTableView::teclaNoEditor(QWidget *, QKeyEvent *k)
{
    const int coluna = currentIndex().column();
    int tecla = k->key();
    if (OnEditKeyDown)
        DispatchEvent([&] { OnEditKeyDown(this, coluna, tecla, k->modifiers()); });
    if (tecla == 0)
        return true;
    if (coluna >= 0 && coluna < int(Columns.size()) && Columns[size_t(coluna)].ButtonClickKey != 0 && tecla == Columns[size_t(coluna)].ButtonClickKey
        && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0) {
        RunColumnButton(coluna);
        return true;
    }
    return false;
}

void TcxGridDBTableView::fechaEditorSemGravar()
{
    QWidget *editor = QApplication::focusWidget();
    if (state() != EditingState || !editor || !viewport()->isAncestorOf(editor))
        return;
    while (editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (m_cells->Owns(editor))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TcxGridDBTableView::RunColumnButton(int column)
{
    if (column < 0 || column >= int(Columns.size()) || !Columns[size_t(column)].OnButtonClick)
        return;
    fechaEditorSemGravar();
    const auto click = Columns[size_t(column)].OnButtonClick;
    DispatchEvent([&] { click(this); });
}

void TcxGridDBTableView::SetColumnEditing(int column, bool editing)
{
    if (column < 0 || column >= int(Columns.size()) || Columns[size_t(column)].Editing == editing)
        return;
    if (!editing && currentIndex().column() == column)
        fechaEditorSemGravar();
    Columns[size_t(column)].Editing = editing;
    viewport()->update();
}

void TcxGridDBTableView::SetColumnFocusing(int column, bool focusing)
{
    if (column < 0 || column >= int(Columns.size()) || Columns[size_t(column)].Focusing == focusing)
        return;
    const bool atual = currentIndex().isValid() && currentIndex().column() == column;
    if (!focusing && atual)
        fechaEditorSemGravar();
    Columns[size_t(column)].Focusing = focusing;
    if (!focusing && atual) {
        // The current cell goes on to the next one of the row that takes typing, else stays.
        const int linha = currentIndex().row();
        for (int c = column + 1; c < int(Columns.size()); ++c)
            if (editavel(linha, c)) {
                setCurrentIndex(m_proxy->index(linha, c));
                break;
            }
    }
    viewport()->update();
}

void TcxGridDBTableView::RefreshFilter() { m_proxy->rebuild(); }

void TcxGridDBTableView::SortBy(int column, Qt::SortOrder order)
{
    const TWaitCursor wait;
    m_proxy->sortBy(column, order);
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        horizontalHeader()->setSortIndicator(column, order);
    syncCurrentRow();
}

void TcxGridDBTableView::ClearSorting() { SortBy(-1, Qt::AscendingOrder); }

int TcxGridDBTableView::ViewRowCount() const { return m_proxy->rowCount(); }

int TcxGridDBTableView::ViewRowRecord(int viewRow) const { return m_proxy->record(viewRow); }

std::vector<int> TcxGridDBTableView::ViewRecords() const
{
    std::vector<int> registros;
    const int linhas = ViewRowCount();
    registros.reserve(size_t(std::max(0, linhas)));
    for (int r = 0; r < linhas; ++r)
        if (const int registro = ViewRowRecord(r); registro >= 0)
            registros.push_back(registro);
    return registros;
}

TBookmark TcxGridDBTableView::ViewRowBookmark(int viewRow) const
{
    TDataSet *ds = m_model->dataSet();
    return ds ? ds->rowBookmark(ViewRowRecord(viewRow)) : 0;
}

QString TcxGridDBTableView::ViewCellText(int viewRow, int column) const
{
    TDataSet *ds = m_model->dataSet();
    TField *f = m_model->columnField(column);
    if (ViewRowRecord(viewRow) < 0)
        return QString();
    if (ds && f && column >= 0 && column < int(Columns.size()) && !Columns[size_t(column)].LookupItems.empty())
        return Columns[size_t(column)].LookupText(ds->rowValue(ViewRowRecord(viewRow), f->Index()));
    return ds && f ? ds->rowDisplayText(ViewRowRecord(viewRow), f->Index()) : QString();
}

QVariant TcxGridDBTableView::ViewCellValue(int viewRow, int column) const
{
    TDataSet *ds = m_model->dataSet();
    TField *f = m_model->columnField(column);
    if (ViewRowRecord(viewRow) < 0)
        return QVariant();
    return ds && f ? ds->rowValue(ViewRowRecord(viewRow), f->Index()) : QVariant();
}

void TcxGridDBTableView::ToggleCheck(int viewRow, int column)
{
    if (ViewRowRecord(viewRow) >= 0 && m_model->toggle(ViewRowRecord(viewRow), column))
        valorAlterado(this);
}



QString TcxGridDBTableView::FooterText(int column) const
{
    const TcxGridDBColumn &c = Columns.at(size_t(column));
    if (c.FooterKind == TcxSummaryKind::skNone)
        return QString();
    double v = 0;
    // Over the data rows: group rows count for nothing.
    if (c.FooterKind == TcxSummaryKind::skCount)
        v = double(ViewRecords().size());
    else
        for (int r = 0; r < ViewRowCount(); ++r)
            v += ViewCellValue(r, column).toDouble();
    const QString prefix = c.FooterFormat.section(QLatin1Char(','), 0, 0);
    const QString pattern = c.FooterFormat.contains(QLatin1Char(',')) ? c.FooterFormat.mid(c.FooterFormat.indexOf(QLatin1Char(',')) + 1) : QStringLiteral("0");
    return prefix + FormatFloat(pattern.isEmpty() ? QStringLiteral("0") : pattern, v);
}

bool TcxGridDBTableView::ViewRowIsGroup(int viewRow) const { return m_proxy->groupText(viewRow) != nullptr; }

QString TcxGridDBTableView::ViewGroupText(int viewRow) const
{
    const QString *texto = m_proxy->groupText(viewRow);
    return texto ? *texto : QString();
}

int TcxGridDBTableView::ViewGroupLevel(int viewRow) const { return m_proxy->groupLevel(viewRow); }

// A group row's text takes the whole width, from the first column shown.
void TcxGridDBTableView::spanGroupRows()
{
    clearSpans();
    int primeira = 0;
    while (primeira < m_proxy->columnCount() && isColumnHidden(primeira))
        ++primeira;
    const int largura = m_proxy->columnCount() - primeira;
    if (largura < 2)
        return;
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        if (ViewRowIsGroup(r))
            setSpan(r, primeira, 1, largura);
}

void TcxGridDBTableView::syncCurrentRow()
{
    TDataSet *ds = m_model->dataSet();
    if (!ds || ds->currentRow() < 0)
        return;
    m_syncing = true;
    const int v = m_proxy->viewRow(ds->currentRow());
    const int coluna = m_column >= 0 && m_column < m_proxy->columnCount() ? m_column : 0;
    if (v >= 0 && (currentIndex().row() != v || currentIndex().column() != coluna))
        setCurrentIndex(m_proxy->index(v, coluna));
    m_syncing = false;
}

void TcxGridDBTableView::postRecusado()
{
    TDataSet *ds = m_model->dataSet();
    if (ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert))
        DispatchEvent([ds] { ds->Cancel(); });
    // After the box that told the refusal: back on the row, the grid with the keyboard.
    QTimer::singleShot(0, this, [this] {
        syncCurrentRow();
        QWidget *f = QApplication::focusWidget();
        if (isVisible() && (!f || f->window() != window()))
            setFocus(Qt::OtherFocusReason);
    });
}

bool TcxGridDBTableView::editavel(int viewRow, int column) const
{
    if (column < 0 || column >= int(Columns.size()) || isColumnHidden(column) || Columns[size_t(column)].CheckBox)
        return false;
    return (m_proxy->flags(m_proxy->index(viewRow, column)) & Qt::ItemIsEditable) != 0;
}

bool TcxGridDBTableView::HasEditableCells() const
{
    if (ReadOnly || m_proxy->rowCount() == 0)
        return false;
    for (int c = 0; c < int(Columns.size()); ++c)
        if (editavel(std::max(0, currentIndex().row()), c))
            return true;
    return false;
}

bool TcxGridDBTableView::MoveToNextCell(bool forward)
{
    QWidget *editor = QApplication::focusWidget();
    if (state() == EditingState && editor && viewport()->isAncestorOf(editor)) {
        while (editor->parentWidget() != viewport())
            editor = editor->parentWidget();
        m_commitOk = true;
        commitData(editor);
        if (!m_commitOk)
            return false;
        // The rows read again under it may have taken the editor already.
        if (m_cells->Owns(editor))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        else if (isVisible())
            setFocus(Qt::OtherFocusReason);
    }
    const QModelIndex atual = currentIndex();
    if (!atual.isValid())
        return true;
    const int colunas = int(Columns.size());
    int linha = atual.row();
    int coluna = atual.column();
    for (int passos = 0; passos < colunas * 2 + 2; ++passos) {
        coluna += forward ? 1 : -1;
        if (coluna >= colunas) {
            coluna = 0;
            ++linha;
        } else if (coluna < 0) {
            coluna = colunas - 1;
            --linha;
        }
        if (linha < 0 || linha >= m_proxy->rowCount()) {
            // Past the last row the row is done: it is posted where it is.
            TDataSet *ds = m_model->dataSet();
            if (ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) && !DispatchEvent([ds] { ds->Post(); }))
                postRecusado();
            return true;
        }
        if (editavel(linha, coluna)) {
            setCurrentIndex(m_proxy->index(linha, coluna));
            return true;
        }
    }
    return true;
}

void TcxGridDBTableView::keyPressEvent(QKeyEvent *e)
{
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool ctrlEnter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier);
    if (ctrlEnter && currentIndex().isValid() && ClickButton(currentIndex().row(), currentIndex().column())) {
        e->accept();
        return;
    }
    if (enter && HasEditableCells()) {
        MoveToNextCell(true);
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TcxGridDBTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QWidget *focused = QApplication::focusWidget();
    const bool tinhaFoco = editor && focused && (focused == editor || editor->isAncestorOf(focused));
    QTableView::closeEditor(editor, hint);
    // The user typed in the grid: the focus stays in it when the cell's editor goes.
    if (tinhaFoco && isVisible() && QApplication::focusWidget() != this)
        setFocus(Qt::OtherFocusReason);
}

void TcxGridDBTableView::commitData(QWidget *editor)
{
    if (m_cells->Owns(editor))
        QTableView::commitData(editor);
}

void TcxGridDBTableView::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (OnDblClick)
        DispatchEvent([&] { OnDblClick(this); });
}

TcxGrid::TcxGrid(QWidget *parent) : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

TcxGridDBTableView *TcxGrid::AddView()
{
    auto *v = new TcxGridDBTableView(this);
    layout()->addWidget(v);
    if (!m_active)
        m_active = v;
    else
        v->hide();
    return v;
}

void TcxGrid::SetActiveView(TcxGridDBTableView *view)
{
    if (m_active)
        m_active->hide();
    m_active = view;
    if (view)
        view->show();
}
