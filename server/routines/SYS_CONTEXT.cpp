// SYS_CONTEXT('USERENV', parameter): what the server reports about the session and its machine.
// The stand-in server runs on the client's machine, so server and client host are the same.
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/OsUser.h"

#include <QFileInfo>
#include <QSysInfo>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("SYS.SYS_CONTEXT"), [](Session &s, Args &a) -> QVariant {
        const QString space = a.value(0).toString().trimmed().toUpper();
        const QString parameter = a.value(1).toString().trimmed().toUpper();
        if (space != QLatin1String("USERENV"))
            return QVariant();  // an application context nobody set
        if (parameter == QLatin1String("SERVER_HOST") || parameter == QLatin1String("HOST"))
            return QSysInfo::machineHostName();
        if (parameter == QLatin1String("DB_NAME"))
            return QFileInfo(s.path()).completeBaseName();
        if (parameter == QLatin1String("OS_USER"))
            return sys::osUserName();
        if (parameter == QLatin1String("SESSION_USER") || parameter == QLatin1String("CURRENT_USER"))
            return s.userName();
        raiseApplicationError(2003, QStringLiteral("invalid USERENV parameter"));
    });
    return true;
}();

}  // namespace
