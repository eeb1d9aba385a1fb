/*
 * Reads and writes one INI file whose path is worked out anew on each call, from the override, the
 * environment or the program's folder. setting and setSetting go through QSettings, while
 * writeSettingLine edits the lines of text itself and swaps the result in with QSaveFile. Both
 * writers check for the file before writing, because only a file they create gets its permissions
 * narrowed.
 */
#include "sys/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

#include <stdexcept>

namespace sys {

static QString &overridePath()
{
    static QString path;
    return path;
}

QString applicationDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Lets the folder be found before the application object exists: the link is resolved and the
    // file name left off.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString settingsFile()
{
    if (!overridePath().isEmpty())
        return overridePath();
    const QString env = qEnvironmentVariable("NOVRA_SETTINGS");
    if (!env.isEmpty())
        return env;
    return applicationDir() + QStringLiteral("/novra.ini");
}

// An empty path lifts the override again.
void setSettingsFile(const QString &path) { overridePath() = path; }

QVariant setting(const QString &key, const QVariant &fallback)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    return s.value(key, fallback);
}

static constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

void setSetting(const QString &key, const QVariant &value)
{
    const QString file = settingsFile();
    const bool made = !QFileInfo::exists(file);
    QSettings s(file, QSettings::IniFormat);
    s.setValue(key, value);
    // Forces the write now, so that the file exists when its permissions are set below.
    s.sync();
    if (made)
        QFile::setPermissions(file, kOwnerOnly);
}

void writeSettingLine(const QString &key, const QString &value)
{
    const QString file = settingsFile();
    // Only the first slash separates: "a/b/c" is section "a" and name "b/c".
    const QString section = key.section(QLatin1Char('/'), 0, 0), name = key.section(QLatin1Char('/'), 1);
    const bool made = !QFileInfo::exists(file);
    QStringList lines;
    if (!made) {
        QFile in(file);
        // Going on with no lines would replace the whole file by this single key.
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("settings file %1 not read: %2").arg(file, in.errorString()).toStdString());
        lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        // The final newline leaves an empty last element; kept, it would add a blank line at each
        // write.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    const QString line = name + QLatin1Char('=') + value;
    int header = -1, at = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            // The next header ends the search, so a later section of the same name is not looked
            // at.
            if (header >= 0)
                break;
            if (t.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0)
                header = i;
        } else if (header >= 0 && t.section(QLatin1Char('='), 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0 && t.contains(QLatin1Char('='))) {
            at = i;
            break;
        }
    }
    // A key that was found is replaced where it stands, a new one goes right under its header, and
    // a missing section is appended with it.
    if (at >= 0)
        lines[at] = line;
    else if (header >= 0)
        lines.insert(header + 1, line);
    else
        lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
    QSaveFile out(file);  // an existing file keeps its permissions
    // The text goes to a temporary file that commit renames over the old one, so a failed write
    // leaves the old settings whole.
    if (!out.open(QIODevice::WriteOnly) || out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 || !out.commit())
        throw std::runtime_error(QStringLiteral("settings file %1 not written: %2").arg(file, out.errorString()).toStdString());
    if (made)
        QFile::setPermissions(file, kOwnerOnly);
}

}  // namespace sys
