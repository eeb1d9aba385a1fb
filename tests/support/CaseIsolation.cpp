/*
 * Keeps one test case from influencing the next through state that belongs to the whole process.
 * OnTestStart takes a snapshot of the environment, folder, settings file and formats; OnTestEnd
 * compares, puts back what differs and collects a name for each difference. The clock offset,
 * dialogs, modal runner and cursor have no snapshot and are measured against a fixed idle state.
 * Anything found fails the case that left it, after the repair is done.
 */
#include "CaseIsolation.h"

#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QStringList>

#include <cstdlib>
#include <ctime>

extern char **environ;

struct CaseIsolation::State {
    QMap<QByteArray, QByteArray> environment;
    QString folder;
    QString settingsFile;
    QString defaultSettingsFile;
    sys::FormatSettings format;
};

static QMap<QByteArray, QByteArray> environment()
{
    QMap<QByteArray, QByteArray> vars;
    for (char **e = environ; e && *e; ++e) {
        const QByteArray entry(*e);
        const qsizetype eq = entry.indexOf('=');
        // An entry without "=" is kept with an empty value; otherwise the split is at the first
        // "=", so "A=b=c" gives "b=c".
        vars.insert(entry.left(eq), eq < 0 ? QByteArray() : entry.mid(eq + 1));
    }
    return vars;
}

// The file the settings go to when nobody points them elsewhere.
static QString defaultSettingsFile()
{
    const QString env = qEnvironmentVariable("NOVRA_SETTINGS");
    return env.isEmpty() ? sys::applicationDir() + QStringLiteral("/novra.ini") : env;
}

// Compares only these four fields, so a change to another one alone would go unnoticed.
static bool operator!=(const sys::FormatSettings &a, const sys::FormatSettings &b)
{
    return a.DecimalSeparator != b.DecimalSeparator || a.ThousandSeparator != b.ThousandSeparator
           || a.ShortDateFormat != b.ShortDateFormat || a.LongTimeFormat != b.LongTimeFormat;
}

void CaseIsolation::OnTestStart(const ::testing::TestInfo &)
{
    m_before = std::make_shared<State>(State{environment(), QDir::currentPath(), sys::settingsFile(), defaultSettingsFile(), sys::formatSettings()});
}

void CaseIsolation::OnTestEnd(const ::testing::TestInfo &)
{
    if (!m_before)
        return;
    const State &before = *m_before;
    QStringList left;

    const QMap<QByteArray, QByteArray> now = environment();
    // The fallback is the current value plus "x", which can never equal it. A variable the case
    // added therefore counts as changed even when it is empty.
    for (auto it = now.begin(); it != now.end(); ++it)
        if (before.environment.value(it.key(), it.value() + 'x') != it.value()) {
            left << QStringLiteral("environment variable %1").arg(QString::fromLocal8Bit(it.key()));
            if (before.environment.contains(it.key()))
                qputenv(it.key().constData(), before.environment.value(it.key()));
            else
                qunsetenv(it.key().constData());
        }
    // The first pass sees only variables that still exist; this one brings back those the case
    // removed.
    for (auto it = before.environment.begin(); it != before.environment.end(); ++it)
        if (!now.contains(it.key())) {
            left << QStringLiteral("environment variable %1").arg(QString::fromLocal8Bit(it.key()));
            qputenv(it.key().constData(), it.value());
        }
    // The C library keeps its time zone until told to read TZ again, so restoring the variable
    // alone is not enough.
    if (before.environment.value("TZ") != now.value("TZ"))
        tzset();
    if (QDir::currentPath() != before.folder) {
        left << QStringLiteral("current folder");
        QDir::setCurrent(before.folder);
    }
    if (sys::settingsFile() != before.settingsFile) {
        left << QStringLiteral("settings file");
        // A case that began on the default file gets an empty name back rather than that path; a
        // file chosen explicitly is restored by name.
        sys::setSettingsFile(before.settingsFile == before.defaultSettingsFile ? QString() : before.settingsFile);
    }
    if (sys::formatSettings() != before.format) {
        left << QStringLiteral("format settings");
        sys::formatSettings() = before.format;
    }
    if (oracle::serverClockOffset() != 0) {
        left << QStringLiteral("server clock offset");
        oracle::setServerClockOffset(0);
    }
    if (dynamic_cast<ScriptedDialogs *>(&dialogs())) {
        left << QStringLiteral("scripted dialogs");
        setDialogsService(nullptr);
    }
    if (dynamic_cast<ScriptedModal *>(&modalRunner())) {
        left << QStringLiteral("scripted modal runner");
        setModalRunner(nullptr);
    }
    if (QApplication::overrideCursor()) {
        left << QStringLiteral("wait cursor");
        // Override cursors are stacked, one per call, so they are removed until none is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    m_before.reset();
    if (!left.isEmpty())
        ADD_FAILURE() << "the case left for the next one: " << left.join(QStringLiteral(", ")).toStdString();
}
