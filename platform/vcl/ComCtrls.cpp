#include "vcl/ComCtrls.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void TRichEdit::AddLine(const QString &text)
{
    QTextCharFormat format;
    format.setForeground(m_color);
    format.setFontWeight(m_bold ? QFont::Bold : QFont::Normal);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The document starts with one empty block: the first line goes into it.
    if (!m_lines.empty())
        cursor.insertBlock(QTextBlockFormat(), format);
    else
        cursor.setBlockCharFormat(format);
    // Text as it is, never read as markup.
    cursor.insertText(text, format);
    m_lines.push_back(Line{text, m_color, m_bold});
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TRichEdit::Clear()
{
    clear();
    m_lines.clear();
}

QStringList TRichEdit::Lines() const
{
    QStringList out;
    for (const Line &l : m_lines)
        out << l.text;
    return out;
}
