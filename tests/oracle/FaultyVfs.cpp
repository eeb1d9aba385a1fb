/*
 * Puts a thin SQLite VFS in front of the default one so that a test can make file access fail. The
 * constructor copies the default layer, swaps in its own xOpen and registers the copy as default;
 * xOpen wraps the real file in a File whose methods forward to it. The faults sit in g_faults,
 * shared by the test and the threads doing I/O: the read-only suffix is read at open, the marker
 * at write.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// lock guards the two strings; failed is atomic, so failedWrites() reads it without the lock.
struct Faults {
    std::mutex lock;
    std::string writeMarker;
    std::string readOnlySuffix;
    std::atomic<int> failed{0};
};
Faults g_faults;
sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_vfs;

// base has to stay first, since SQLite's sqlite3_file pointer is cast to File. The real layer's
// file object lies in the same allocation, right behind this struct.
struct File {
    sqlite3_file base;
    sqlite3_file *real;
    char *path;  // checked against the marker at each write
};

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

bool endsWith(const std::string &s, const std::string &suffix)
{
    // The size test goes first, as the subtraction would wrap for a suffix longer than s. An empty
    // suffix matches, hence the separate empty test in xOpen.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int xClose(sqlite3_file *f)
{
    File *file = reinterpret_cast<File *>(f);
    const int rc = file->real->pMethods->xClose(file->real);
    sqlite3_free(file->path);
    file->path = nullptr;
    return rc;
}
int xRead(sqlite3_file *f, void *p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 o)
{
    const char *path = reinterpret_cast<File *>(f)->path;
    {
        std::lock_guard<std::mutex> g(g_faults.lock);
        // The marker may sit anywhere in the path, so "t.db" also hits t.db-journal and t.db-wal.
        // A hit returns before the real write, leaving the file as it was.
        if (path && !g_faults.writeMarker.empty() && std::strstr(path, g_faults.writeMarker.c_str())) {
            ++g_faults.failed;
            return SQLITE_FULL;
        }
    }
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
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

const sqlite3_io_methods g_methods = {3,         xClose,      xRead,     xWrite,     xTruncate,   xSync,
                                      xFileSize, xLock,       xUnlock,   xCheckReservedLock, xFileControl,
                                      xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                      xShmUnmap, xFetch,      xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *file = reinterpret_cast<File *>(f);
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    file->path = nullptr;
    const std::string path = name ? name : "";
    {
        std::lock_guard<std::mutex> g(g_faults.lock);
        // Journals and WAL files come without the MAIN_DB flag and keep their open mode.
        if ((flags & SQLITE_OPEN_MAIN_DB) && !g_faults.readOnlySuffix.empty() && endsWith(path, g_faults.readOnlySuffix))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, and skips it when
    // null. Mirroring the real file's state gets that file closed, and the path is copied just
    // when an xClose will free it.
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    if (file->base.pMethods && !path.empty())
        file->path = sqlite3_mprintf("%s", path.c_str());
    return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() : m_previous(sqlite3_vfs_find(nullptr))
{
    g_real = m_previous;
    std::memset(&g_vfs, 0, sizeof(g_vfs));
    g_vfs = *g_real;
    g_vfs.zName = "faulty";
    // SQLite allocates szOsFile bytes per file: room for File plus the real object that xOpen
    // places at file + 1.
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.pNext = nullptr;
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs()
{
    failWritesTo(QString());
    openReadOnly(QString());
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(m_previous, 1);
}

void FaultyVfs::failWritesTo(const QString &marker)
{
    std::lock_guard<std::mutex> g(g_faults.lock);
    g_faults.writeMarker = marker.toStdString();
    g_faults.failed = 0;
}

void FaultyVfs::openReadOnly(const QString &suffix)
{
    std::lock_guard<std::mutex> g(g_faults.lock);
    g_faults.readOnlySuffix = suffix.toStdString();
}

int FaultyVfs::failedWrites() const { return g_faults.failed; }
