#pragma once
// Helpers every test suite can use without touching the database.
#include <QString>

// Root of the source tree (fixtures live under tests/).
QString testSourceDir();
// Absolute path of a fixture file given relative to tests/.
QString testFixturePath(const QString &relative);
