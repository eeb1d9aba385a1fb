/*
 * Keeps rewritten texts and prepared SQLite statements for reuse, and lends a statement to one run
 * at a time. A lookup has two steps: the Oracle text finds its rewrite, then the rewritten text
 * finds or compiles the statement that a lease hands out. The busy and bindsLeft flags sit on the
 * shared entry and carry its state from one lease to the next. Map and lease share ownership, so a
 * statement is finalized when the last of them lets go.
 */
#include "oracle/StatementCache.h"

#include "db/SqlTokenizer.h"
#include "oracle/Registry.h"

#include <sqlite3.h>

namespace oracle {

StatementCache::Prepared::~Prepared()
{
    if (stmt)
        sqlite3_finalize(stmt);
}

StatementCache::Lease::Lease(std::shared_ptr<Prepared> prepared, bool bindsEveryPlace)
    : m_prepared(std::move(prepared)), m_bindsEveryPlace(bindsEveryPlace)
{
    if (!m_prepared)
        return;
    m_prepared->busy = true;
    // A place this lease leaves unbound would otherwise still hold the previous run's value
    // instead of NULL.
    if (m_prepared->bindsLeft && !bindsEveryPlace) {
        sqlite3_clear_bindings(m_prepared->stmt);
        m_prepared->bindsLeft = false;
    }
}

StatementCache::Lease &StatementCache::Lease::operator=(Lease &&other) noexcept
{
    if (this != &other) {
        // The statement held so far goes back first; overwriting m_prepared alone would leave its
        // entry marked busy, and each later run of that text would compile a copy.
        release();
        m_prepared = std::move(other.m_prepared);
        m_bindsEveryPlace = other.m_bindsEveryPlace;
    }
    return *this;
}

void StatementCache::Lease::rewind() const
{
    sqlite3_reset(m_prepared->stmt);
    sqlite3_clear_bindings(m_prepared->stmt);
}

void StatementCache::Lease::release()
{
    if (!m_prepared)
        return;
    if (m_bindsEveryPlace) {
        // SQLite keeps bindings across a reset, so bindsLeft has to tell the next lease that old
        // values are still there.
        sqlite3_reset(m_prepared->stmt);
        m_prepared->bindsLeft = true;
    } else {
        rewind();
        m_prepared->bindsLeft = false;
    }
    m_prepared->busy = false;
    m_prepared.reset();  // an evicted or uncached statement is finalized here
}

static std::shared_ptr<StatementCache::Prepared> wrap(sqlite3_stmt *stmt)
{
    auto p = std::make_shared<StatementCache::Prepared>();
    p->stmt = stmt;
    // SQLite counts positions from 1 and gives a repeated name one position: "a = :X AND b = :Y
    // AND c = :X" has two, X in binds[0] and Y in binds[1]. A nameless place keeps an empty name.
    const int n = sqlite3_bind_parameter_count(stmt);
    p->binds.resize(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const char *name = sqlite3_bind_parameter_name(stmt, i);
        if (name && name[0] == ':')
            p->binds[size_t(i - 1)] = QString::fromUtf8(name + 1);
    }
    return p;
}

StatementCache::StatementCache(size_t capacity) : m_rewritten(capacity), m_prepared(capacity) {}

StatementCache::~StatementCache() = default;

void StatementCache::checkRoutines()
{
    // A routine registered later may turn a call the rewrite left alone into a server function.
    const int generation = routineGeneration();
    // Prepared statements can stay: they are keyed by SQLite text, and a call that now rewrites
    // differently yields a different key.
    if (generation != m_routineGeneration) {
        m_rewritten.clear();
        m_routineGeneration = generation;
    }
}

QString StatementCache::rewritten(const QString &oracleSql)
{
    const Rewrite *found = rewrite(oracleSql);
    return found ? found->text : QString();
}

// The pointer leads into the map's own entry, so use it before the next remember or clear, which
// may replace or drop that entry.
const StatementCache::Rewrite *StatementCache::rewrite(const QString &oracleSql)
{
    checkRoutines();
    return m_rewritten.find(oracleSql);
}

void StatementCache::remember(const QString &oracleSql, const QString &sqliteSql) { remember(oracleSql, Rewrite{sqliteSql, QString(), nullptr}); }

void StatementCache::remember(const QString &oracleSql, Rewrite rewrite)
{
    db::refuseNulCharacter(oracleSql);  // so a text found here needs no check again
    checkRoutines();
    m_rewritten.insert(oracleSql, std::move(rewrite));
}

StatementCache::Lease StatementCache::lease(sqlite3 *db, const QString &sqliteSql, bool bindsEveryPlace)
{
    if (std::shared_ptr<Prepared> *found = m_prepared.find(sqliteSql)) {
        if (!(*found)->busy)
            return Lease(*found, bindsEveryPlace);
        // Running already (a routine called from inside it runs it again): a copy of its own.
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sqlite3_sql((*found)->stmt), -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
            sqlite3_finalize(stmt);
            return Lease();
        }
        // The map holds one statement per text, so this copy stays out of it and is finalized when
        // its lease ends.
        return Lease(wrap(stmt));
    }
    const QByteArray utf8 = sqliteSql.toUtf8();
    const char *end = utf8.constData() + utf8.size();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return Lease();
    }
    // Only blanks and comments may follow.
    while (tail && tail < end) {
        sqlite3_stmt *more = nullptr;
        const char *next = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, int(end - tail), &more, &next);
        // Blanks or a comment compile to no statement and move the tail on, so "SELECT 1; -- x" is
        // accepted and "SELECT 1; SELECT 2" gives an empty lease. The test on next stops a loop
        // that makes no progress.
        if (more || rc != SQLITE_OK || next == tail) {
            sqlite3_finalize(more);
            sqlite3_finalize(stmt);
            return Lease();
        }
        tail = next;
    }
    std::shared_ptr<Prepared> p = wrap(stmt);
    m_prepared.insert(sqliteSql, p);
    return Lease(p, bindsEveryPlace);
}

StatementCache::Lease StatementCache::adopt(sqlite3_stmt *stmt) { return Lease(wrap(stmt)); }

void StatementCache::clear()
{
    m_rewritten.clear();
    m_prepared.clear();  // statements out on a lease are finalized when they come back
}

}  // namespace oracle
