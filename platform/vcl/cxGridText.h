#pragma once
// One line of a cell's text drawn as QPainter::drawText(rect, flags, text) draws it, from the
// glyphs laid out the first time the text was drawn in that font: a grid draws the same texts
// again at each open and scroll, and laying a text out costs about twice its drawing.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPainter;
class QRect;

class TcxTextLines {
public:
    // Draws text in the painter's font and pen. Texts it cannot reproduce exactly (tabs, control
    // characters, right-to-left, underlined or struck fonts, several lines) go to drawText.
    void Draw(QPainter *p, const QRect &r, int flags, const QString &text);
    // The texts it keeps glyphs of (those drawText draws are only remembered as such).
    int Kept() const;

private:
    struct Line {
        QList<QGlyphRun> runs;
        qreal advance = 0;  // the pen's advance, trailing spaces included
        qreal width = 0;    // the inked width, as the text's bounding rectangle takes it
        qreal height = 0;   // ascent and descent
        bool plain = false;
    };
    const Line &line(QPainter *p, const QString &text);
    QHash<QString, Line> m_lines;
    QFont m_font;
    int m_dpiX = 0, m_dpiY = 0;
};
