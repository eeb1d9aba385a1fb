/*
 * Compares the width that column titles and labels have with the width they need. KeepTitlesWhole
 * attaches a Titulos to the grid, which calls WidenCutTitles once control is back in the event
 * loop. That function and CutTitles both measure through folga, so they agree on which titles are
 * cut and on the room to spare. CutTexts goes over a whole window and only reports.
 */
#include "vcl/WholeTexts.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <vector>

namespace {

struct Corte {
    int coluna;
    int falta;  // pixels the title lacks
};

// The width the columns leave unused in the grid's page, and the visible columns whose title
// needs more than they have.
int folga(const QTableView *view, std::vector<Corte> *cortes)
{
    const QHeaderView *h = view->horizontalHeader();
    // A stretched last column already takes up the spare room; 0 makes the callers stop.
    if (!h || !view->model() || h->stretchLastSection())
        return 0;
    for (int i = 0; i < h->count(); ++i) {
        const int c = h->logicalIndex(i);
        if (h->isSectionHidden(c) || !cortes)
            continue;
        if (const int falta = h->sectionSizeHint(c) - h->sectionSize(c); falta > 0)
            cortes->push_back({c, falta});
    }
    // A page of 500 pixels with columns of 460 leaves 40; the result is negative when the columns
    // run past the page.
    return view->viewport()->width() - h->length();
}

// Runs the widening once the view has settled after what changed it.
class Titulos : public QObject {
public:
    explicit Titulos(QTableView *view) : QObject(view), m_view(view)
    {
        view->installEventFilter(this);
        connect(view->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { agenda(); });
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Resize || e->type() == QEvent::FontChange)
            agenda();
        return false;
    }

private:
    void agenda()
    {
        // Several events in a row share one pending run. A hidden view needs none, as its Show
        // event asks again.
        if (m_agendado || !m_view->isVisible())
            return;
        m_agendado = true;
        QTimer::singleShot(0, this, [this] {
            m_agendado = false;
            if (m_view)
                WidenCutTitles(m_view);
        });
    }
    QPointer<QTableView> m_view;
    bool m_agendado = false;
};

}  // namespace

void KeepTitlesWhole(QTableView *view)
{
    // The property marks a view that already has its watcher, so a second call adds no other.
    if (!view || view->property("novra_titulos_inteiros").toBool())
        return;
    view->setProperty("novra_titulos_inteiros", true);
    new Titulos(view);
}

void WidenCutTitles(QTableView *view)
{
    std::vector<Corte> cortes;
    const int livre = folga(view, &cortes);
    if (livre <= 0 || cortes.empty())
        return;
    qint64 total = 0;
    for (const Corte &c : cortes)
        total += c.falta;
    QHeaderView *h = view->horizontalHeader();
    // Titles lacking 30, 20 and 10 with 40 to spare get 20, 13 and 7: the first two shares are
    // rounded down, and the last is the smaller of 10 and the 7 left. The columns then fill the
    // page exactly.
    int dado = 0;
    for (size_t i = 0; i < cortes.size(); ++i) {
        // The last one takes what the rounding left, never more than it lacks.
        int mais = total <= livre ? cortes[i].falta : int(cortes[i].falta * qint64(livre) / total);
        if (i + 1 == cortes.size() && total > livre)
            mais = std::min(cortes[i].falta, livre - dado);
        dado += mais;
        h->resizeSection(cortes[i].coluna, h->sectionSize(cortes[i].coluna) + mais);
    }
}

QStringList CutTitles(const QTableView *view)
{
    std::vector<Corte> cortes;
    const int livre = folga(view, &cortes);
    QStringList out;
    // Titles cut in a grid with no room to spare are not reported, since widening could not help
    // them.
    if (livre <= 0)
        return out;
    const QHeaderView *h = view->horizontalHeader();
    for (const Corte &c : cortes)
        out << QStringLiteral("%1 (%2 de %3)")
                   .arg(view->model()->headerData(c.coluna, Qt::Horizontal).toString())
                   .arg(h->sectionSize(c.coluna))
                   .arg(h->sectionSizeHint(c.coluna));
    return out;
}

QStringList CutTexts(const QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // The children found include those of dialogs owned by the window, which are windows of
        // their own.
        if (w->window() != window || !w->isVisible())
            continue;
        if (auto *v = qobject_cast<QTableView *>(w))
            for (const QString &t : CutTitles(v))
                out << QStringLiteral("título cortado em %1: %2").arg(w->objectName(), t);
        // A caption of one line: its contents are as wide as its text.
        auto *l = qobject_cast<QLabel *>(w);
        if (!l || l->wordWrap() || l->textFormat() == Qt::RichText || l->text().isEmpty() || l->text().contains(QLatin1Char('\n'))
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            continue;
        // Drops the '&' that marks a mnemonic and one of each "&&": "&Nome" measures as "Nome" and
        // "R&&D" as "R&D".
        static const QRegularExpression mnemonico(QStringLiteral("&(?!&)"));
        QString texto = l->text();
        texto.remove(mnemonico);
        // A negative indent is QLabel's way of leaving it to the style, so it must not shorten the
        // width needed.
        const int precisa = l->fontMetrics().horizontalAdvance(texto) + 2 * l->margin() + std::max(0, l->indent());
        if (l->contentsRect().width() < precisa)
            out << QStringLiteral("texto cortado: %1 (%2 de %3)").arg(l->text()).arg(l->contentsRect().width()).arg(precisa);
    }
    return out;
}
