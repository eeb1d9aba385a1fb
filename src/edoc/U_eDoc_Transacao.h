#pragma once
// The workspace's own transaction on the module's connection: opened when none is, ended only
// when one is open, so a step can call them whether or not its caller holds one.
#include "db/Database.h"
#include "module/DataModule_Library.h"

namespace edoc_transacao {

inline TDatabase *banco() { return DataModule_Library ? DataModule_Library->Database1 : nullptr; }

inline void iniciaTransacao()
{
    if (TDatabase *db = banco(); db && !db->InTransaction())
        db->StartTransaction();
}

inline void desfazTransacao()
{
    if (TDatabase *db = banco(); db && db->InTransaction())
        db->Rollback();
}

inline void confirmaTransacao()
{
    if (TDatabase *db = banco(); db && db->InTransaction())
        db->Commit();
}

}  // namespace edoc_transacao
