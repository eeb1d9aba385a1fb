#pragma once
// The module on a scratch database of the stand-in server, handed its session as the host does,
// for the benchmarks of the screens' jobs; `exec` runs SQL on the host's own session.
#include "TestDatabase.h"
#include "module/DataModule_Library.h"
#include "module/Library.h"

namespace bench {

struct Modulo {
    Modulo()
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
    }
    ~Modulo() { LibExit(); }
    db::ExecResult exec(const QString &sql, const db::ParamList &p = {}) { return database.host().connection().execute(sql, p); }

    TestDatabase database;
};

}  // namespace bench
