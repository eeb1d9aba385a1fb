#pragma once
// A file layer under SQLite that fails on demand: writes to the files whose name holds a marker
// fail as a full disk does, or such files open read-only. Installed as the default for the
// lifetime of the object, so every connection of the test goes through it.
#include <QString>

struct sqlite3_vfs;

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs &) = delete;
    FaultyVfs &operator=(const FaultyVfs &) = delete;

    // Every write to a file whose path contains marker fails with SQLITE_FULL (empty: none).
    void failWritesTo(const QString &marker);
    // Database files whose path ends with suffix open read-only from now on (empty: none).
    void openReadOnly(const QString &suffix);
    int failedWrites() const;

private:
    sqlite3_vfs *m_previous;
};
