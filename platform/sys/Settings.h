#pragma once
// The installation's settings (the stand-in for the registry and the protected configuration):
// an INI file named by NOVRA_SETTINGS, else "novra.ini" beside the program.
#include <QString>
#include <QVariant>

namespace sys {

QString settingsFile();
void setSettingsFile(const QString &path);  // tests and the host point it elsewhere
QVariant setting(const QString &key, const QVariant &fallback = QVariant());
void setSetting(const QString &key, const QVariant &value);
// Writes one key ("section/name") of the settings file in place, its comments and order kept
// (setSetting writes the file anew). A settings file made by either is readable by its owner
// only: it holds the installation's passwords.
void writeSettingLine(const QString &key, const QString &value);

// Folder of the running program (the host's executable).
QString applicationDir();

}  // namespace sys
