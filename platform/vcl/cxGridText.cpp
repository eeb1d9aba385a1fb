/*
 * Draws a single line of text from glyph runs laid out once and kept in a hash, handing to
 * drawText what those glyphs could not reproduce. Draw asks line() for the entry of the text,
 * which is laid out on first sight, then works out place and clipping from the stored measures.
 * The hash serves one font and one pair of device resolutions at a time, so painting in two fonts
 * by turns empties it at each switch.
 */
#include "vcl/cxGridText.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

// When the hash holds this many entries, the next request empties it whole, even if its text is
// among them.
constexpr int kMaxLines = 4096;

// Characters drawText turns into something else on one line (tabs expanded, breaks as spaces).
bool plainText(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c.unicode() == 0x7f)
            return false;
    return !text.isRightToLeft();
}

}  // namespace

int TcxTextLines::Kept() const
{
    int n = 0;
    for (const Line &l : m_lines)
        n += l.plain ? 1 : 0;
    return n;
}

const TcxTextLines::Line &TcxTextLines::line(QPainter *p, const QString &text)
{
    QPaintDevice *device = p->device();
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    // Tested before the look-up, since glyphs laid out for another font or resolution would come
    // out at the wrong size.
    if (p->font() != m_font || dpiX != m_dpiX || dpiY != m_dpiY || m_lines.size() >= kMaxLines) {
        m_lines.clear();
        m_font = p->font();
        m_dpiX = dpiX;
        m_dpiY = dpiY;
    }
    auto it = m_lines.constFind(text);
    if (it != m_lines.constEnd())
        return it.value();
    // A text that fails the tests below is stored too, with plain false, so its layout is not
    // tried again.
    Line l;
    const QFont &f = m_font;
    if (plainText(text) && !f.underline() && !f.strikeOut() && !f.overline()) {
        // Laid out as drawText lays out a single line: no wrapping width, trailing spaces kept.
        QTextLayout layout(text, f, device);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        if (first.isValid())
            first.setLineWidth(0x01000000);
        const bool one = first.isValid() && !layout.createLine().isValid();
        layout.endLayout();
        if (one) {
            l.advance = first.horizontalAdvance();
            l.width = first.naturalTextWidth();
            l.height = first.ascent() + first.descent();
            l.runs = layout.glyphRuns();
            l.plain = true;
        }
    }
    return m_lines.insert(text, l).value();
}

void TcxTextLines::Draw(QPainter *p, const QRect &r, int flags, const QString &text)
{
    const int horizontal = flags & Qt::AlignHorizontal_Mask;
    // Any flag beyond alignment and TextSingleLine, such as word wrap, goes to drawText without
    // touching the hash.
    const bool known = (horizontal & ~(Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute)) == 0
                       && (flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine)) == 0
                       && p->layoutDirection() != Qt::RightToLeft && !text.isEmpty();
    const Line *found = known ? &line(p, text) : nullptr;
    if (!found || !found->plain) {
        p->drawText(r, flags, text);
        return;
    }
    const Line &l = *found;
    const QRectF box(r);
    // A centred text wider than its rectangle is placed by rules of drawText's own.
    if ((horizontal & Qt::AlignHCenter) && l.width > box.width()) {
        p->drawText(r, flags, text);
        return;
    }
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = box.height() - l.height;
    else if (flags & Qt::AlignVCenter)
        y = (box.height() - l.height) / 2;
    qreal x = 0, inked = 0;
    // Glyphs are placed by the advance, the clip test by the inked width. In a box 100 wide, an
    // advance of 43 and a width of 40 give x = 57 and inked = 60.
    if (horizontal & Qt::AlignRight) {
        x = box.width() - l.advance;
        inked = box.width() - l.width;
    } else if (horizontal & Qt::AlignHCenter) {
        x = (box.width() - l.advance) / 2;
        inked = (box.width() - l.width) / 2;
    }
    // drawText clips to the rectangle only a text whose box leaves it.
    const bool clip = !box.contains(QRectF(box.x() + inked, box.y() + y, l.width, l.height));
    if (clip) {
        p->save();
        p->setClipRect(box, Qt::IntersectClip);
    }
    const QPointF origin(box.x() + x, box.y() + y);
    for (const QGlyphRun &run : l.runs)
        p->drawGlyphRun(origin, run);
    if (clip)
        p->restore();
}
