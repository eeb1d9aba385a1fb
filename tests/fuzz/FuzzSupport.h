#pragma once
// Shared by the fuzz targets: a scratch database session whose statements are bounded in time
// and size, so a slow or huge query is cut short instead of reported as a hang.
#include "oracle/Session.h"

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <memory>

inline oracle::SqliteSession &fuzzSession()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/novra-fuzz-XXXXXX"));
    static std::shared_ptr<oracle::SqliteSession> session = [] {
        auto s = oracle::SqliteSession::create(dir.filePath(QStringLiteral("fuzz.db")));
        s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.PEDIDO (NUMERO NUMBER(10), CLIENTE VARCHAR2(40), DATA DATE, VALOR NUMBER(15,2))"));
        s->exec(QStringLiteral("CREATE TABLE NOVRA_VEN.ITEM (NUMERO NUMBER(10), PESO NUMBER(15,3))"));
        s->exec(QStringLiteral("CREATE SEQUENCE NOVRA_VEN.SQ_PEDIDO"));
        for (int i = 1; i <= 4; ++i)
            s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO VALUES (%1, 'cliente %1', SYSDATE - %1, %1.5)").arg(i));
        s->exec(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM VALUES (1, 2.5)"));
        sqlite3 *db = s->handle();
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1000000);
        sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 100000);
        // About a second of work at most per statement.
        sqlite3_progress_handler(db, 1000, [](void *) -> int {
            static thread_local int ticks = 0;
            return ++ticks % 20000 == 0;
        }, nullptr);
        return s;
    }();
    return *session;
}
