/*
 * Finds fixtures under the source tree and plays keystrokes into widgets, handling them before the
 * call returns, so a test can check the outcome on its next line.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcessEnvironment>
#include <QWidget>

QString testSourceDir()
{
    return qEnvironmentVariable("NOVRA_SOURCE_DIR", QStringLiteral(NOVRA_SOURCE_DIR_FALLBACK));
}

QString testFixturePath(const QString &relative)
{
    return testSourceDir() + QStringLiteral("/tests/") + relative;
}

void pressKey(QWidget *target, int qtKey, const QString &text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(target, &release);
    // Runs what the two events queued, since the tests have no event loop to do it.
    QApplication::processEvents();
}
