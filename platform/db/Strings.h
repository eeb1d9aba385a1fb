#pragma once
// A list of text lines with a change notification (SQL texts, parameter lists, memo lines).
#include <QStringList>
#include <functional>

class TStrings {
public:
    void Add(const QString &line);
    void Clear();
    void Insert(int index, const QString &line);
    void Delete(int index);
    int Count() const { return int(m_lines.size()); }
    QString operator[](int i) const { return m_lines.value(i); }
    void SetLine(int i, const QString &line);
    QString Text() const;  // lines joined with "\r\n"-free newlines, as the statement text
    void SetText(const QString &text);
    const QStringList &Lines() const { return m_lines; }
    void Assign(const QStringList &lines);
    int IndexOf(const QString &line) const { return int(m_lines.indexOf(line)); }
    // name=value access
    QString Values(const QString &name) const;
    void SetValues(const QString &name, const QString &value);

    std::function<void()> OnChange;

private:
    void changed();
    QStringList m_lines;
    mutable QString m_text;  // Text() as last built; null after a change

};
