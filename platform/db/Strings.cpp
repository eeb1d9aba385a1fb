/*
 * Holds the lines and, built on demand, the text joined from them. Edits other than SetText end in
 * changed(), which drops that text and then calls OnChange. A null m_text means it must be
 * rebuilt, while an empty one is the finished text of a list without lines.
 */
#include "db/Strings.h"

void TStrings::changed()
{
    // Dropped before OnChange runs, so a listener that calls Text() gets the new lines.
    m_text = QString();
    if (OnChange)
        OnChange();
}

void TStrings::Add(const QString &line)
{
    m_lines << line;
    changed();
}

void TStrings::Clear()
{
    m_lines.clear();
    changed();
}

void TStrings::Insert(int index, const QString &line)
{
    m_lines.insert(index, line);
    changed();
}

void TStrings::Delete(int index)
{
    m_lines.removeAt(index);
    changed();
}

void TStrings::SetLine(int i, const QString &line)
{
    m_lines[i] = line;
    changed();
}

QString TStrings::Text() const
{
    // Queries run the same text many times; build it once per change.
    if (m_text.isNull()) {
        QString s = QLatin1String("");
        for (const QString &l : m_lines)
            s += l + QLatin1Char('\n');
        m_text = s;
    }
    // The copy shares its data with m_text, which lets TUpdateSQL::parsed recognise an unchanged
    // text without comparing characters.
    return m_text;
}

void TStrings::SetText(const QString &text)
{
    QString t = text;
    if (t.contains(QLatin1Char('\r')))
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // One final newline closes the last line instead of opening another, so the text Text() built
    // from two lines splits into two again.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    m_lines = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    // The text as Text() would join it from the lines, kept for the query that reads it next.
    m_text = t.isEmpty() ? QString(QLatin1String("")) : t + QLatin1Char('\n');
    if (OnChange)
        OnChange();
}

void TStrings::Assign(const QStringList &lines)
{
    m_lines = lines;
    changed();
}

QString TStrings::Values(const QString &name) const
{
    for (const QString &l : m_lines) {
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq >= 0 && l.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return l.mid(eq + 1);
    }
    return QString();
}

void TStrings::SetValues(const QString &name, const QString &value)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const int eq = m_lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && m_lines[i].left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            // Only the first match is replaced, and its name takes the spelling passed in.
            m_lines[i] = name + QLatin1Char('=') + value;
            changed();
            return;
        }
    }
    Add(name + QLatin1Char('=') + value);
}
