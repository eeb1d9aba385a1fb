#pragma once
// A scratch database of the stand-in server for a benchmark, the TDatabase the job's queries
// run on, and a raw SQLite connection to the same file for the floor.
#include "db/Database.h"
#include "oracle/Session.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace bench {

class Database {
public:
    Database()
    {
        m_session = oracle::SqliteSession::create(m_dir.filePath(QStringLiteral("bench.db")));
        m_db.SetDatabaseName(QStringLiteral("BENCH"));
        m_db.SetHandle(m_session.get());
        sqlite3_open_v2(m_dir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &m_raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(m_raw, 10000);
        raw("PRAGMA foreign_keys=ON");
    }
    ~Database()
    {
        m_db.SetHandle(nullptr);
        sqlite3_close_v2(m_raw);
    }
    oracle::SqliteSession &session() { return *m_session; }
    TDatabase &db() { return m_db; }
    sqlite3 *rawHandle() { return m_raw; }
    void raw(const char *sql) { sqlite3_exec(m_raw, sql, nullptr, nullptr, nullptr); }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<oracle::SqliteSession> m_session;
    TDatabase m_db;
    sqlite3 *m_raw = nullptr;
};

}  // namespace bench
