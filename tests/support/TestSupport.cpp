#include "TestSupport.h"

#include <QProcessEnvironment>

QString testSourceDir()
{
    return qEnvironmentVariable("NOVRA_SOURCE_DIR", QStringLiteral(NOVRA_SOURCE_DIR_FALLBACK));
}

QString testFixturePath(const QString &relative)
{
    return testSourceDir() + QStringLiteral("/tests/") + relative;
}
