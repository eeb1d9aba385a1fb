/*
 * Parses INI text into an ordered list of sections, each with an ordered list of key and value
 * pairs, and turns that list back into text with CRLF line ends. Loading runs from bytes through
 * decoding to fromText; reads and writes then go through find, which ignores case and settles on
 * the first section of a name. Comment lines are not stored, so text and save leave them out.
 */
#include "sys/IniFile.h"

#include <QFile>
#include <QStringConverter>

TIniFile TIniFile::fromText(const QString &text)
{
    TIniFile ini;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString &raw : t.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // A bracketed line is tested before the search for '=', so "[a=b]" opens a section named
        // "a=b". A repeated header adds a second section of that name, which find does not reach.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            ini.m_sections.push_back(Section{line.mid(1, line.size() - 2), {}});
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // Pairs ahead of the first header have no section to go into and are dropped.
        if (eq < 0 || ini.m_sections.empty())
            continue;
        // The first '=' splits the line, and only the key is trimmed again: "Nome = a=b" gives the
        // key "Nome" and the value " a=b" with its leading space.
        ini.m_sections.back().values.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return ini;
}

TIniFile TIniFile::fromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return TIniFile();
    const QByteArray bytes = f.readAll();
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    // Assigning to a QString is what runs the conversion, so hasError tells something only after
    // this line.
    QString text = decode(bytes);
    if (decode.hasError())
        text = QString::fromLatin1(bytes);  // files of the ANSI code page
    return fromText(text);
}

const TIniFile::Section *TIniFile::find(const QString &name) const
{
    // The pointer returned leads into m_sections and stops being valid once a section is added.
    for (const Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    if (const Section *s = find(section))
        for (const auto &kv : s->values)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
                return kv.second;
    return fallback;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Section *s = const_cast<Section *>(find(section));
    if (!s) {
        m_sections.push_back(Section{section, {}});
        // Taken after push_back, which may have moved the whole vector.
        s = &m_sections.back();
    }
    for (auto &kv : s->values)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            kv.second = value;
            return;
        }
    s->values.emplace_back(key, value);
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QStringList TIniFile::Sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList TIniFile::Keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = find(section))
        for (const auto &kv : s->values)
            out << kv.first;
    return out;
}

QString TIniFile::text() const
{
    QString out;
    for (const Section &s : m_sections) {
        out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const auto &kv : s.values)
            out += kv.first + QLatin1Char('=') + kv.second + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool TIniFile::save(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text().toUtf8());
    return true;
}
