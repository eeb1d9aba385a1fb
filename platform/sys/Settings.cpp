#include "sys/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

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

void setSettingsFile(const QString &path) { overridePath() = path; }

QVariant setting(const QString &key, const QVariant &fallback)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    return s.value(key, fallback);
}

void setSetting(const QString &key, const QVariant &value)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

}  // namespace sys
