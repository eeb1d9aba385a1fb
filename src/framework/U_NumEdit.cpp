/*
 * Keeps the number as plain text in the edit and derives the value from that text on demand, so
 * there is no separate numeric field to keep in step. Typed keys pass through TypeChar, which
 * filters them and edits the text; SetValue writes text directly in the current number of
 * decimals. With the focus the control paints as an ordinary line edit, without it paintEvent
 * draws DisplayText over the frame. DoEnter normalises the text and DoExit runs the range check
 * before the focus may leave.
 */
#include "framework/U_NumEdit.h"

#include "db/DatabaseError.h"
#include "sys/FormatSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>
#include <cmath>

std::function<void()> TNumEdit::Beep = [] { QApplication::beep(); };

TNumEdit::TNumEdit(QWidget *parent) : TEdit(parent)
{
    SetAlignment(TAlignment::taRightJustify);
    SetValue(0);
}

QChar TNumEdit::decimalSeparator() const { return sys::formatSettings().DecimalSeparator; }

QString TNumEdit::fixedText(double v) const
{
    QString s = QString::number(v, 'f', m_decimals);
    s.replace(QLatin1Char('.'), decimalSeparator());
    return s;
}

double TNumEdit::TextToValue(const QString &text) const
{
    QString number = QStringLiteral("0");
    bool separator = false;
    for (const QChar c : text) {
        if (c.isDigit())
            number += c;
        else if (c == decimalSeparator() && !separator) {
            number += QLatin1Char('.');
            separator = true;
        }
    }
    double v = number.toDouble();
    if (number != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        v = -v;
    return v;
}

double TNumEdit::Value() const
{
    // Text equal to the control's own name counts as no value; otherwise a name such as "Edit1"
    // would be parsed as 1.
    if (text() == objectName() && !objectName().isEmpty())
        return 0;
    return TextToValue(text());
}

void TNumEdit::SetValue(double v)
{
    setText(fixedText(v));
    if (hasFocus())
        selectAll();
    update();
}

// Rewrites the text at the new precision, so digits are rounded away for good: 1.239 cut to two
// decimals becomes 1.24 and stays so if the count is raised again. Negative counts become 0.
void TNumEdit::SetDecimals(int d)
{
    const double v = Value();
    m_decimals = std::max(0, d);
    SetValue(v);
}

void TNumEdit::SetAlignment(TAlignment a)
{
    m_alignment = a;
    setAlignment(a == TAlignment::taLeftJustify ? Qt::AlignLeft : a == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignRight);
}

QString TNumEdit::DisplayText() const
{
    const double v = Value();
    if (!ShowSeparator)
        return fixedText(v);
    QLocale c = QLocale::c();
    // The C locale leaves out group separators unless its number options are reset.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    QString s = c.toString(std::fabs(v), 'f', m_decimals);  // "1,234.50"
    // The placeholder keeps the two swaps apart. With a decimal comma and a thousands point,
    // "1,234.50" must end as "1.234,50"; replacing directly would turn both marks into the same
    // character.
    s.replace(QLatin1Char(','), QLatin1Char('\x01'));
    s.replace(QLatin1Char('.'), decimalSeparator());
    s.replace(QLatin1Char('\x01'), sys::formatSettings().ThousandSeparator);
    return (v < 0 ? QStringLiteral("-") : QString()) + s;
}

// Both limits at 0 mean no range. Once either is set, both apply, so a limit left at 0 still
// counts.
bool TNumEdit::CheckRange()
{
    if (MinValue == 0 && MaxValue == 0)
        return true;
    const double v = Value();
    if (v <= MaxValue && v >= MinValue)
        return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        Beep();
    selectAll();
    setFocus();
    return false;
}

void TNumEdit::DoEnter(QWidget *self)
{
    setText(fixedText(Value()));
    TEdit::DoEnter(self);
    selectAll();
}

void TNumEdit::DoExit(QWidget *self)
{
    // Checked before the base DoExit, which is therefore reached only with a value in range.
    if (!CheckRange())
        Abort();  // the focus stays here
    update();
    TEdit::DoExit(self);
}

bool TNumEdit::allSelected() const { return hasSelectedText() && selectedText() == text(); }

void TNumEdit::TypeChar(QChar c)
{
    const QChar sep = decimalSeparator();
    const bool control = c.unicode() == 8 || c.unicode() == 3 || c.unicode() == 22 || c.unicode() == 24;  // BS, Ctrl+C/V/X
    // CheckKey
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = sep;
    const bool allowed = c.isDigit() || c == sep || c == QLatin1Char('-') || control;
    // With the caret in front of the minus sign, a digit would land to the left of it, so only "-"
    // is accepted there.
    const bool beforeMinus = Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && c != QLatin1Char('-');
    if (!allowed || beforeMinus || (c == sep && m_decimals == 0)) {
        Beep();
        return;
    }
    if (c.unicode() == 3 || c.unicode() == 22 || c.unicode() == 24) {
        if (c.unicode() == 3)
            copy();
        else if (c.unicode() == 22)
            paste();
        else
            cut();
        return;
    }
    // ToggleSign
    if (c == QLatin1Char('-')) {
        // With everything selected, "-" starts a new negative number instead of toggling the old
        // one. Otherwise a zero value is left unchanged.
        if (allSelected()) {
            insert(QStringLiteral("-"));
            return;
        }
        const int pos = cursorPosition();
        const double v = Value();
        if (v > 0) {
            setText(QLatin1Char('-') + text());
            setCursorPosition(pos + 1);
        } else if (v < 0) {
            setText(text().mid(1));
            setCursorPosition(std::max(0, pos - 1));
        }
        return;
    }
    const int sepAt = int(text().indexOf(sep));
    // DecimalKey
    if (c == sep) {
        // A second separator is not inserted; the caret just moves past the one already there.
        if (sepAt >= 0 && !allSelected()) {
            setCursorPosition(sepAt + 1);
            return;
        }
        if (!allSelected()) {
            const int pos = cursorPosition();
            // Splitting a number must not leave too many decimals: with two decimals, "12345" and
            // the caret after the 2 is cut to "1234", then becomes "12,34".
            if (text().size() - pos > m_decimals) {
                setText(text().left(pos + m_decimals));
                setCursorPosition(pos);
            }
        }
        insert(QString(sep));
        return;
    }
    // LimitDecimals
    if (sepAt >= 0 && cursorPosition() > sepAt && !hasSelectedText() && text().size() - sepAt - 1 >= m_decimals) {
        // Typing inside full decimals drops the last digit to make room: "1,23" with the caret
        // after the comma and a 9 typed becomes "1,2", then "1,92". At the end of the text there
        // is no room, so a digit is refused.
        if (cursorPosition() < text().size()) {
            const int pos = cursorPosition();
            setText(text().left(text().size() - 1));
            setCursorPosition(pos);
        } else if (c.unicode() != 8) {
            Beep();
            return;
        }
    }
    if (c.unicode() == 8)
        backspace();
    else
        insert(QString(c));
}

void TNumEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    // Keys without printable text, such as the arrows, Tab and Delete, keep the line edit's own
    // handling.
    if (!t.isEmpty() && (t[0].isPrint() || t[0].unicode() == 8 || t[0].unicode() == 3 || t[0].unicode() == 22 || t[0].unicode() == 24)) {
        TypeChar(t[0]);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TNumEdit::paintEvent(QPaintEvent *e)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Unfocused: the formatted value drawn by hand over the edit's frame.
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(2, 0, -2, 0);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(alignment()) | Qt::AlignVCenter, DisplayText());
}

void TNumEdit::mousePressEvent(QMouseEvent *e)
{
    const bool wasFocused = hasFocus();
    QLineEdit::mousePressEvent(e);
    if (!wasFocused)
        selectAll();
}
