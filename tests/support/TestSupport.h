#pragma once
// Helpers every test suite can use without touching the database.
#include <QLocale>
#include <QString>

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
