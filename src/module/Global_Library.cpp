/*
 * Wraps the host's second connection in a TDatabase, which DBXSync replaces or drops.
 */
#include "module/Global_Library.h"

#include "module/Library.h"

TGlobal_Library *Global_Library = nullptr;

TGlobal_Library::TGlobal_Library(void *handle) : DBXConnection(new TDatabase(this))
{
    DBXConnection->SetDatabaseName(QStringLiteral("DBXConnection"));
    DBXConnection->SetHandle(handle);
}

TGlobal_Library::~TGlobal_Library()
{
    DBXConnection->CloseDataSets();
    DBXConnection->SetHandle(nullptr);
}

void DBXSync(void *, void *handle)
{
    TGlobal_Library *anterior = Global_Library;
    // Cleared and deleted before the new one is built, so two databases named "DBXConnection"
    // never coexist here.
    Global_Library = nullptr;
    delete anterior;
    if (handle)
        Global_Library = new TGlobal_Library(handle);
}
