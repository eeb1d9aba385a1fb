/*
 * Wraps SQLite's default file layer. Each open fills one memory block with a wrapper handle and
 * the real handle behind it, and the method table forwards file calls from the first to the
 * second, all but the sync. Calls on no open file, such as a delete, use the functions copied from
 * the real layer. Connections opened before the install keep their old layer.
 */
#include "NoSyncVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_vfs;

// base must stay first: SQLite hands over a sqlite3_file pointer, which is cast to File.
struct File {
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

int xClose(sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file *f, void *p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), p, n, o); }
int xTruncate(sqlite3_file *f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file *, int) { return SQLITE_OK; }
int xFileSize(sqlite3_file *f, sqlite3_int64 *s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file *f, int op, void *a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file *f, int i, int sz, int e, void volatile **pp) { return real(f)->pMethods->xShmMap(real(f), i, sz, e, pp); }
int xShmLock(sqlite3_file *f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file *f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **pp) { return real(f)->pMethods->xFetch(real(f), o, n, pp); }
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Version 3 tells SQLite that the shared memory and fetch entries are present.
const sqlite3_io_methods g_methods = {3,         xClose,      xRead,     xWrite,     xTruncate,   xSync,
                                      xFileSize, xLock,       xUnlock,   xCheckReservedLock, xFileControl,
                                      xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                      xShmUnmap, xFetch,      xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *file = reinterpret_cast<File *>(f);
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so this follows the
    // real handle and not rc.
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}

}  // namespace

void installNoSyncVfs()
{
    // A second install would find this layer as the default, and xOpen would then call itself
    // without end.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "nosync";
    // SQLite allocates this many bytes per file, so it must cover both handles.
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.pNext = nullptr;
    sqlite3_vfs_register(&g_vfs, 1);
}
