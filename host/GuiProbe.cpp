#include "GuiProbe.h"

#include "vcl/Forms.h"
#include "vcl/WindowFrame.h"
#include "vcl/WholeTexts.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"
#include "vcl/cxGridBanded.h"
#include "vcl/cxGridDetail.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <functional>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QLineEdit>
#include <QSaveFile>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// One word per value, so the tests can match lines with plain patterns.
QString word(QString s)
{
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.replace(QLatin1Char('\n'), QLatin1Char('_'));
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("none");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString centre(const QWidget *w, QPoint local)
{
    const QPoint g = w->mapToGlobal(local);
    return QStringLiteral("x=%1 y=%2").arg(g.x()).arg(g.y());
}

// A grid's column titles where they can be clicked.
void describeHeaders(QStringList &out, const QWidget *grid, QHeaderView *h, int columns, const std::function<QString(int)> &title)
{
    for (int c = 0; c < columns; ++c) {
        if (h->isSectionHidden(c))
            continue;
        const int x = h->sectionViewportPosition(c) + h->sectionSize(c) / 2;
        if (x < 0 || x > h->width())
            continue;
        out << QStringLiteral("header grid=%1 col=%2 caption=%3 %4").arg(nameOf(grid)).arg(c).arg(word(title(c)), centre(h, QPoint(x, h->height() / 2)));
    }
}

// The grid's current cell and whether its editor is open.
void describeCurrent(QStringList &out, QAbstractItemView *v)
{
    const QModelIndex i = v->currentIndex();
    QWidget *focus = QApplication::focusWidget();
    const bool editing = focus && v->viewport()->isAncestorOf(focus);
    out << QStringLiteral("current grid=%1 row=%2 col=%3 editing=%4").arg(nameOf(v)).arg(i.row()).arg(i.column()).arg(editing ? 1 : 0);
}

void describeGrid(QStringList &out, TcxGridDBTableView *v)
{
    int checked = 0;
    int checkColumn = -1;
    for (int c = 0; c < int(v->Columns.size()); ++c)
        if (v->Columns[size_t(c)].CheckBox) {
            checkColumn = c;
            break;
        }
    const int rows = v->ViewRowCount();
    if (checkColumn >= 0)
        for (int r = 0; r < rows; ++r)
            if (v->ViewCellValue(r, checkColumn).toString() == v->Columns[size_t(checkColumn)].ValueChecked)
                ++checked;
    QStringList first;
    for (int r = 0; r < rows && r < 8 && v->Columns.size() > 1; ++r)
        first << word(v->ViewCellText(r, 1));
    QHeaderView *h = v->horizontalHeader();
    out << QStringLiteral("grid name=%1 rows=%2 checked=%3 sort=%4:%5 first=%6")
               .arg(nameOf(v))
               .arg(rows)
               .arg(checked)
               .arg(h->isSortIndicatorShown() ? h->sortIndicatorSection() : -1)
               .arg(h->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("asc") : QStringLiteral("desc"))
               .arg(first.join(QLatin1Char(';')));
    describeHeaders(out, v, h, int(v->Columns.size()), [v](int c) { return v->Columns[size_t(c)].Caption; });
    // The texts of the first rows, cell by cell, where a case clicks and types.
    for (int r = 0; r < rows && r < 8; ++r)
        for (int c = 0; c < int(v->Columns.size()); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QRect cell = v->visualRect(v->model()->index(r, c));
            if (!cell.isValid() || !v->viewport()->rect().contains(cell.center()))
                continue;
            out << QStringLiteral("cell grid=%1 row=%2 col=%3 text=%4 %5").arg(nameOf(v)).arg(r).arg(c).arg(word(v->ViewCellText(r, c)), centre(v->viewport(), cell.center()));
        }
    describeCurrent(out, v);
    // A banded view's bands in their order, and the rows opened under a master row by its levels.
    if (auto *banded = qobject_cast<TcxGridDBBandedTableView *>(v))
        for (int b = 0; b < int(banded->Bands.size()); ++b)
            out << QStringLiteral("band grid=%1 index=%2 caption=%3 visible=%4")
                       .arg(nameOf(v))
                       .arg(b)
                       .arg(word(banded->Bands[size_t(b)].Caption))
                       .arg(banded->Bands[size_t(b)].Visible ? 1 : 0);
    for (TcxGridDetailLevel *level : v->findChildren<TcxGridDetailLevel *>(Qt::FindDirectChildrenOnly))
        for (int r = 0; r < rows && level->ExpandedCount() > 0; ++r) {
            if (!level->Expanded(r))
                continue;
            QStringList linhas;
            for (int d = 0; d < level->DetailRowCount(r) && d < 8; ++d) {
                QStringList celulas;
                for (int c = 0; c < int(level->Columns.size()); ++c)
                    celulas << word(level->DetailCellText(r, d, c));
                linhas << celulas.join(QLatin1Char(';'));
            }
            out << QStringLiteral("detail grid=%1 level=%2 row=%3 rows=%4 lines=%5")
                       .arg(nameOf(v), level->objectName().isEmpty() ? QStringLiteral("-") : level->objectName())
                       .arg(r)
                       .arg(level->DetailRowCount(r))
                       .arg(linhas.join(QLatin1Char('|')));
        }
}

// The classic data grid in the same words: its rows and the second column of the first ones.
void describeDBGrid(QStringList &out, TDBGrid *g)
{
    int checked = 0;
    const int rows = g->RowCount();
    for (int c = 0; c < g->ColumnCount(); ++c)
        if (g->Columns[size_t(c)].CheckBox) {
            for (int r = 0; r < rows; ++r)
                if (g->CellValue(r, c).toString() == g->Columns[size_t(c)].ValueChecked)
                    ++checked;
            break;
        }
    QStringList first;
    for (int r = 0; r < rows && r < 8 && g->ColumnCount() > 1; ++r)
        first << word(g->CellText(r, 1));
    out << QStringLiteral("grid name=%1 rows=%2 checked=%3 sort=-1:asc first=%4").arg(nameOf(g)).arg(rows).arg(checked).arg(first.join(QLatin1Char(';')));
    // Its column titles and the cells of its first rows, where a case clicks.
    describeHeaders(out, g, g->horizontalHeader(), g->ColumnCount(), [g](int c) { return g->Columns[size_t(c)].Title; });
    for (int r = 0; r < rows && r < 8; ++r)
        for (int c = 0; c < g->ColumnCount(); ++c) {
            const QRect cell = g->visualRect(g->model()->index(r, c));
            if (!cell.isValid() || !g->viewport()->rect().contains(cell.center()))
                continue;
            // A row drawn in its own text colour says so (a blocked entry in red, say).
            const QVariant cor = g->model()->data(g->model()->index(r, c), Qt::ForegroundRole);
            out << QStringLiteral("cell grid=%1 row=%2 col=%3 text=%4 %5").arg(nameOf(g)).arg(r).arg(c).arg(word(g->CellText(r, c)), centre(g->viewport(), cell.center()))
                       + (cor.canConvert<QColor>() && cor.value<QColor>().isValid() ? QStringLiteral(" fg=") + cor.value<QColor>().name() : QString());
        }
    // The rows picked in a grid that takes several (a click, Ctrl+A or "Selecionar").
    if (g->selectionMode() == QAbstractItemView::MultiSelection || g->selectionMode() == QAbstractItemView::ExtendedSelection)
        out << QStringLiteral("selected grid=%1 rows=%2").arg(nameOf(g)).arg(g->selectionModel()->selectedRows().size());
    describeCurrent(out, g);
}

// The key presses the windows have been handed: a case that presses a key the screens ignore
// after its input knows, once the count has grown, that everything it sent before was handled.
// The events handled under the wait cursor count too: work too short for a picture to catch its
// hourglass still shows in the count's growth.
class InputCount : public QObject {
public:
    using QObject::QObject;
    int keys = 0;
    int busy = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && o->isWindowType())
            ++keys;
        if (const QCursor *c = QApplication::overrideCursor(); c && (c->shape() == Qt::WaitCursor || c->shape() == Qt::BusyCursor))
            ++busy;
        return false;
    }
};

QString snapshot(const InputCount *input)
{
    QStringList out;
    out << QStringLiteral("pid %1").arg(QCoreApplication::applicationPid());
    out << QStringLiteral("input keys=%1").arg(input->keys);
    const QCursor *cursor = QApplication::overrideCursor();
    out << QStringLiteral("cursor %1").arg(cursor ? int(cursor->shape()) : -1);
    out << QStringLiteral("busy events=%1").arg(input->busy);
    QWidget *focus = QApplication::focusWidget();
    out << QStringLiteral("focus class=%1 name=%2 window=%3")
               .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("none"), nameOf(focus),
                    focus ? nameOf(focus->window()) : QStringLiteral("none"));
    if (QWindow *modal = QGuiApplication::modalWindow())
        out << QStringLiteral("modal title=%1 visible=%2").arg(word(modal->title())).arg(modal->isVisible() ? 1 : 0);
    if (QWidget *popup = QApplication::activePopupWidget())
        out << QStringLiteral("popup class=%1").arg(QString::fromLatin1(popup->metaObject()->className()));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        // With no window manager, the frame the platform keeps room for.
        const QRect frame = FrameRect(top);
        out << QStringLiteral("window class=%1 name=%2 title=%3 modal=%4 active=%5 %6 left=%7 top=%8 right=%9 bottom=%10 minw=%11 minh=%12")
                   .arg(QString::fromLatin1(top->metaObject()->className()), nameOf(top), word(top->windowTitle()))
                   .arg(top->isModal() ? 1 : 0)
                   .arg(top->isActiveWindow() ? 1 : 0)
                   .arg(centre(top, top->rect().center()))
                   .arg(frame.left())
                   .arg(frame.top())
                   .arg(frame.right() + 1)
                   .arg(frame.bottom() + 1)
                   .arg(top->minimumSizeHint().width())
                   .arg(top->minimumSizeHint().height());
        if (auto *form = qobject_cast<TForm *>(top))
            out << QStringLiteral("form name=%1 active=%2").arg(nameOf(form), nameOf(form->ActiveControl()));
        if (auto *box = qobject_cast<QMessageBox *>(top))
            out << QStringLiteral("message text=%1").arg(word(box->text()));
        for (const QString &t : CutTexts(top))
            out << QStringLiteral("cut window=%1 text=%2").arg(QString::fromLatin1(top->metaObject()->className()), word(t));
        for (QWidget *w : top->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->window() != top)
                continue;
            if (auto *grid = qobject_cast<TcxGridDBTableView *>(w))
                describeGrid(out, grid);
            if (auto *grid = qobject_cast<TDBGrid *>(w))
                describeDBGrid(out, grid);
            // A grid's footer: what it shows under each column of the table beside it.
            if (auto *footer = qobject_cast<TcxGridFooter *>(w)) {
                QTableView *view = footer->parentWidget() ? footer->parentWidget()->findChild<QTableView *>() : nullptr;
                QStringList textos;
                for (int c = 0; view && view->model() && c < view->model()->columnCount(); ++c)
                    textos << footer->Text(c);
                out << QStringLiteral("footer name=%1 window=%2 texts=%3").arg(nameOf(w), nameOf(top), word(textos.join(QLatin1Char(';'))));
            }
            // The tabs of a page control, so a case can click one by its caption.
            if (auto *bar = qobject_cast<QTabBar *>(w))
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabVisible(i))
                        out << QStringLiteral("tab bar=%1 index=%2 text=%3 %4")
                                   .arg(nameOf(bar->parentWidget()))
                                   .arg(i)
                                   .arg(word(bar->tabText(i)), centre(bar, bar->tabRect(i).center()));
            auto *button = qobject_cast<QAbstractButton *>(w);
            auto *label = qobject_cast<QLabel *>(w);
            const bool named = !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
            if (!button && !named)
                continue;
            auto *edit = qobject_cast<QLineEdit *>(w);
            auto *combo = qobject_cast<QComboBox *>(w);
            auto *memo = qobject_cast<QPlainTextEdit *>(w);
            auto *log = qobject_cast<QTextEdit *>(w);  // a log pane: its newest line
            const QString text = button ? button->text()
                                 : label ? label->text()
                                 : edit  ? edit->text()
                                 : combo ? combo->currentText()
                                 : memo  ? memo->toPlainText().section(QLatin1Char('\n'), 0, 0)
                                 : log   ? log->toPlainText().trimmed().section(QLatin1Char('\n'), -1)
                                         : QString();
            out << QStringLiteral("widget class=%1 name=%2 window=%3 text=%4 %5")
                       .arg(QString::fromLatin1(w->metaObject()->className()), nameOf(w), nameOf(top), word(text),
                            centre(w, w->rect().center()))
                   + QStringLiteral(" w=%1 enabled=%2").arg(w->width()).arg(w->isEnabled() ? 1 : 0)
                   + (button && button->isCheckable() ? QStringLiteral(" checked=%1").arg(button->isChecked() ? 1 : 0) : QString())
                   // An edit's lock and colour, as a release box leaves them.
                   + (edit ? QStringLiteral(" readonly=%1 bg=%2").arg(edit->isReadOnly() ? 1 : 0).arg(GetColor(edit).name()) : QString());
            // Every line of a read-only log pane (its newest 300), so a case can find a step that
            // an answer written after it has pushed off the newest line.
            if (log && log->isReadOnly()) {
                const QStringList linhas = log->toPlainText().split(QLatin1Char('\n'));
                const qsizetype primeira = std::max<qsizetype>(0, linhas.size() - 300);
                for (qsizetype n = primeira; n < linhas.size(); ++n)
                    out << QStringLiteral("log name=%1 window=%2 line=%3 text=%4").arg(nameOf(w), nameOf(top)).arg(n).arg(word(linhas[n]));
                // The colour each of those lines is written in (its block's character format).
                QTextBlock bloco = log->document()->findBlockByNumber(int(primeira));
                for (qsizetype n = primeira; bloco.isValid() && n < linhas.size(); ++n, bloco = bloco.next())
                    out << QStringLiteral("logcolor name=%1 window=%2 line=%3 color=%4")
                               .arg(nameOf(w), nameOf(top))
                               .arg(n)
                               .arg((bloco.begin().atEnd() ? bloco.charFormat() : bloco.begin().fragment().charFormat()).foreground().color().name());
            }
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

void startGuiProbe(QObject *owner)
{
    const QString path = qEnvironmentVariable("NOVRA_GUI_PROBE");
    if (path.isEmpty())
        return;
    auto *input = new InputCount(owner);
    QCoreApplication::instance()->installEventFilter(input);
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [path, input] {
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(snapshot(input).toUtf8());
            f.commit();
        }
    });
    timer->start(100);
}
