#pragma once
// The host's global form as the module sees it: the host hands over the second connection of
// that form (its DBXConnection, same database, a transaction of its own) through DBXSync, and
// takes it back with a null handle. Empty while the host has none; every reader tests it.
#include "db/Database.h"

class TGlobal_Library : public QObject {
public:
    explicit TGlobal_Library(void *handle);
    ~TGlobal_Library() override;
    // Bound to the host's connection; queries reach it by the name "DBXConnection".
    TDatabase *DBXConnection;
};

extern TGlobal_Library *Global_Library;
