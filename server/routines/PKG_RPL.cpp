// NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE / DISABLE_REPLICATION_MODE: marks the session as writing
// replicated data (regenerated documents). The flag lives in the session; nothing in this
// database reads it yet, as it has no replication triggers. REPLICATION_MODE gives it (1 or 0).
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const QString kModo = QStringLiteral("PKG_RPL.REPLICATION_MODE");

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE"), [](Session &s, Args &) {
        s.state().insert(kModo, true);
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE"), [](Session &s, Args &) {
        s.state().remove(kModo);
        return QVariant();
    });
    registerFunction(QStringLiteral("NOVRA.PKG_RPL.REPLICATION_MODE"), [](Session &s, Args &) -> QVariant {
        return s.state().value(kModo).toBool() ? 1 : 0;
    });
    return true;
}();

}  // namespace
