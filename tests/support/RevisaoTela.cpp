/*
 * Walks a window's widgets and turns what a clerk would trip over into lines of Portuguese text,
 * an empty list meaning that nothing was found. The checks of letters, ampersands and English
 * words also work on a window not yet shown; those of position and cut texts wait until it is
 * visible. RevisaTela ties them together: it checks the window as it stands, then brings the other
 * pages of its tab controls forward and checks again. Each check can also be called alone, without
 * the class name RevisaTela puts before a line.
 */
#include "RevisaoTela.h"

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/WindowFrame.h"
#include "vcl/WholeTexts.h"
#include "vcl/Mnemonics.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>

namespace {

// The name comes from Qt's meta-object, so a class without Q_OBJECT is reported under its nearest
// base that has it.
QString classe(const QWidget *w) { return QString::fromLatin1(w->metaObject()->className()); }

// Asks whether the widget would show if the window did, so a hidden window can be checked too.
// Children that are windows of their own are left out, and so are controls on a tab page that is
// not in front.
bool visto(const QWidget *w, const QWidget *janela) { return w->window() == janela && (w == janela || w->isVisibleTo(janela)); }

// Every text the window's controls show, with who shows it.
QList<QPair<QString, QString>> textos(QWidget *janela)
{
    QList<QPair<QString, QString>> out;
    // The title goes in by hand, as findChildren returns the window's children and not the window.
    out << qMakePair(QStringLiteral("título"), janela->windowTitle());
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!visto(w, janela))
            continue;
        const QString quem = w->objectName().isEmpty() ? classe(w) : w->objectName();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            out << qMakePair(quem, b->text());
        else if (auto *l = qobject_cast<QLabel *>(w))
            out << qMakePair(quem, l->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            out << qMakePair(quem, g->title());
        if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    out << qMakePair(quem, t->tabText(i));
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c) {
                auto *tabela = v->findChild<QHeaderView *>();
                if (tabela && tabela->orientation() == Qt::Horizontal && tabela->isSectionHidden(c))
                    continue;
                out << qMakePair(quem + QStringLiteral(" (coluna)"), v->model()->headerData(c, Qt::Horizontal).toString());
            }
    }
    return out;
}

// The checks that depend on which tab pages are in front but need no layout. RevisaTela repeats
// them after each page change.
QStringList revisaUmaVez(QWidget *janela)
{
    QStringList out;
    for (const QString &l : LetrasRepetidas(janela) + EComercialVisivel(janela) + TextosEmIngles(janela))
        out << classe(janela) + QStringLiteral(": ") + l;
    return out;
}

}  // namespace

QStringList LetrasRepetidas(QWidget *janela)
{
    // Keyed by letter in a sorted map, so the lines come out in the same order on each run.
    QMap<QChar, QStringList> porLetra;
    auto anota = [&](const QString &texto) {
        const QChar c = MnemonicOf(texto);
        // Captions without a letter all give the null character; kept, they would be reported as
        // sharing one.
        if (!c.isNull())
            porLetra[c] << texto;
    };
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!visto(w, janela))
            continue;
        // A label counts only with a buddy, since without one its letter moves the focus nowhere.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            anota(b->text());
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            anota(l->text());
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    anota(t->tabText(i));
    }
    QStringList out;
    for (auto it = porLetra.cbegin(); it != porLetra.cend(); ++it)
        if (it.value().size() > 1)
            out << QStringLiteral("letra %1 repetida: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    return out;
}

QStringList EComercialVisivel(QWidget *janela)
{
    QStringList out;
    // True when the text holds a marked letter. In the places checked here nothing underlines it,
    // so the mark itself would be drawn.
    auto literal = [](const QString &t) { return !MnemonicOf(t).isNull(); };
    if (literal(janela->windowTitle()))
        out << QStringLiteral("\"&\" no título: ") + janela->windowTitle();
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!visto(w, janela))
            continue;
        // A label of the platform underlines its letter by itself; any other needs its field.
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->buddy() && !qobject_cast<TLabel *>(l) && l->textFormat() != Qt::RichText && literal(l->text()))
            out << QStringLiteral("\"&\" à vista: ") + l->text();
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (const QString h = v->model()->headerData(c, Qt::Horizontal).toString(); literal(h))
                    out << QStringLiteral("\"&\" no cabeçalho: ") + h;
    }
    return out;
}

QStringList TextosEmIngles(QWidget *janela)
{
    // Words of the toolkits' and services' own messages that no Portuguese text holds. "Preview",
    // "Download" and the load-list picker's "&Cancel" are the system's own.
    static const QSet<QString> ingles = {
        QStringLiteral("the"),       QStringLiteral("and"),        QStringLiteral("of"),       QStringLiteral("with"),       QStringLiteral("not"),
        QStringLiteral("is"),        QStringLiteral("are"),        QStringLiteral("error"),    QStringLiteral("file"),       QStringLiteral("open"),
        QStringLiteral("save"),      QStringLiteral("cancel"),     QStringLiteral("close"),    QStringLiteral("search"),     QStringLiteral("print"),
        QStringLiteral("refused"),   QStringLiteral("accepted"),   QStringLiteral("success"),  QStringLiteral("failed"),     QStringLiteral("invalid"),
        QStringLiteral("unknown"),   QStringLiteral("value"),      QStringLiteral("name"),     QStringLiteral("date"),       QStringLiteral("number"),
        QStringLiteral("select"),    QStringLiteral("clear"),      QStringLiteral("help"),     QStringLiteral("interface"),  QStringLiteral("supported"),
        QStringLiteral("document"),   QStringLiteral("line"),     QStringLiteral("type"),       QStringLiteral("found"),
        QStringLiteral("new"),       QStringLiteral("delete"),     QStringLiteral("edit"),     QStringLiteral("yes"),        QStringLiteral("apply"),
    };
    // Takes whole runs of unaccented letters, so "Documento" is not mistaken for "document". An
    // accented letter ends a run: "Código" is looked up as "c" and "digo".
    static const QRegularExpression palavra(QStringLiteral("[A-Za-z]+"));
    QStringList out;
    // Compared with the whole caption, mark included: "&Cancel" passes, while a plain "Cancel" is
    // reported.
    static const QSet<QString> proprios = {QStringLiteral("&Cancel")};
    for (const auto &[quem, texto] : textos(janela)) {
        if (proprios.contains(texto))
            continue;
        // The mark would split a word: "Can&cel" would be read as "Can" and "cel", and neither is
        // in the list.
        QString limpo = texto;
        limpo.remove(QLatin1Char('&'));
        for (auto m = palavra.globalMatch(limpo); m.hasNext();)
            if (ingles.contains(m.next().captured().toLower())) {
                // One line per text is enough, however many English words it holds. Both values
                // are filled in at once, so a "%2" inside a control's name stays as it is.
                out << QStringLiteral("inglês em %1: %2").arg(quem, texto);
                break;
            }
    }
    return out;
}

QStringList ForaDaTela(QWidget *janela, const QRect &tela)
{
    QStringList out;
    // The frame the platform keeps room for while no window manager put one around it.
    const QRect quadro = FrameRect(janela);
    // The whole frame must lie inside, edges included. On the default screen a 1366x768 frame at
    // 0,0 passes; moved to 1,0 its last column is 1366, past the screen's 1365, and it is
    // reported.
    if (!tela.contains(quadro))
        out << QStringLiteral("fora da tela: %1,%2 %3x%4").arg(quadro.x()).arg(quadro.y()).arg(quadro.width()).arg(quadro.height());
    // A window without a scroll area of this name has no page to roll. The bar counts as visible
    // only once the window is shown, and the size reported is the window's without its frame.
    if (auto *rolagem = janela->findChild<QAbstractScrollArea *>(QStringLiteral("qt_rolagem")); rolagem && rolagem->horizontalScrollBar()->isVisible())
        out << QStringLiteral("página rola de lado (%1x%2)").arg(janela->width()).arg(janela->height());
    return out;
}

QStringList RevisaTela(QWidget *janela)
{
    // Handling events can lay out controls and queue more events, hence several rounds. Visibility
    // is asked again each time, because an event may close the window.
    for (int vez = 0; janela->isVisible() && vez < 3; ++vez)
        QCoreApplication::processEvents();
    QStringList out = revisaUmaVez(janela);
    if (janela->isVisible())
        for (const QString &l : ForaDaTela(janela) + CutTexts(janela))
            out << classe(janela) + QStringLiteral(": ") + l;
    for (QTabWidget *abas : janela->findChildren<QTabWidget *>()) {
        if (!visto(abas, janela))
            continue;
        // This page was covered by the checks above, so the loop skips it; it is also the one to
        // go back to.
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (i == atual || !abas->isTabVisible(i) || !abas->isTabEnabled(i))
                continue;
            // A page's own opening may fail without its caller's rows: its controls are there.
            try {
                abas->setCurrentIndex(i);
            } catch (...) {
            }
            // The page's controls now count as seen, and those of the page before no longer do.
            // The window's place on the screen is not checked again, only its texts.
            out << revisaUmaVez(janela);
            if (janela->isVisible()) {
                // The page laid out and its grids fitted (they fit once laid out), as it is seen.
                for (int vez = 0; vez < 3; ++vez)
                    QCoreApplication::processEvents();
                for (const QString &l : CutTexts(janela))
                    out << classe(janela) + QStringLiteral(": ") + l;
            }
        }
        // The window is left on the page it was found on, for the tab controls still to come and
        // for the test that goes on using it.
        try {
            abas->setCurrentIndex(atual);
        } catch (...) {
        }
    }
    // What lies outside the pages is read again for each one: with three pages, a fault in the
    // title is found three times and kept once, at its first place.
    out.removeDuplicates();
    return out;
}
