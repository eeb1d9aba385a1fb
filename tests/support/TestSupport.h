#pragma once
// Helpers every test suite can use without touching the database.
#include <QLocale>
#include <QString>
#include <QtCore/qnamespace.h>

class QWidget;

// Root of the source tree (fixtures live under tests/).
QString testSourceDir();
// Absolute path of a fixture file given relative to tests/.
QString testFixturePath(const QString &relative);

// The process's default locale for the scope of a test, the one before put back after it.
class LocalidadeTemporaria {
public:
    explicit LocalidadeTemporaria(const QLocale &localidade) { QLocale::setDefault(localidade); }
    ~LocalidadeTemporaria() { QLocale::setDefault(m_antes); }
    LocalidadeTemporaria(const LocalidadeTemporaria &) = delete;
    LocalidadeTemporaria &operator=(const LocalidadeTemporaria &) = delete;

private:
    QLocale m_antes;
};

// A key as the keyboard gives it: press and release sent to the control through the application,
// so the forms' key routing handles it as it handles a person's typing.
void pressKey(QWidget *target, int qtKey, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
