#pragma once
// What a session keeps of the statements it runs again and again: the SQLite text each Oracle
// text rewrites to, and the prepared statement of each single-statement SQLite text with the
// bind name of each position. Both are bounded (the least recently used goes first) and are
// dropped when the session changes the schema or routines are registered after they were filled.
#include "db/Driver.h"

#include <QHash>
#include <QString>
#include <list>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace oracle {

// A small least-recently-used map keyed by text.
template <typename V>
class TextLru {
public:
    explicit TextLru(size_t capacity) : m_capacity(capacity) {}
    V *find(const QString &key)
    {
        // The text asked last time, the very same string (a statement run row after row): found
        // without hashing it again. A shared string cannot change while the map holds it.
        if (!m_order.empty() && m_order.front().first.isSharedWith(key) && m_order.front().first.constData() == key.constData()
            && m_order.front().first.size() == key.size())
            return &m_order.front().second;
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it.value());
        return &it.value()->second;
    }
    void insert(const QString &key, V value)
    {
        if (V *v = find(key)) {
            *v = std::move(value);
            return;
        }
        m_order.emplace_front(key, std::move(value));
        m_index.insert(key, m_order.begin());
        while (m_order.size() > m_capacity) {
            m_index.remove(m_order.back().first);
            m_order.pop_back();
        }
    }
    void clear()
    {
        m_index.clear();
        m_order.clear();
    }
    size_t size() const { return m_order.size(); }

private:
    using Entry = std::pair<QString, V>;
    size_t m_capacity;
    std::list<Entry> m_order;  // most recently used first
    QHash<QString, typename std::list<Entry>::iterator> m_index;
};

class StatementCache {
public:
    explicit StatementCache(size_t capacity = 256);
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    struct Prepared {
        sqlite3_stmt *stmt = nullptr;
        std::vector<QString> binds;  // [i - 1]: name of position i, upper case without ':'
        bool busy = false;
        // Of a lean text (see Rewrite): per position, the fits of its bind, and the list of
        // fits they were found in.
        std::vector<std::vector<int>> fitsOfPlace;
        const void *fitsFrom = nullptr;
        // The names of the last run's bind list, and per position the index of its value there:
        // a statement run row after row is given lists of the very same names each time.
        std::vector<QString> lastNames;
        std::vector<int> lastPlaces;
        // Its result's columns as the statement declares them (names, declared kinds and sizes),
        // read at its first run: `columnsRead` once they are, `finishes` when the session
        // finishes its totals or order (those are read at each run).
        std::vector<db::ColumnInfo> columns;
        bool columnsRead = false;
        bool finishes = false;
        // The last run's binds were left in place (see lease): cleared before a lease that binds
        // only some places.
        bool bindsLeft = false;
        ~Prepared();
    };

    // A value an INSERT ... VALUES or UPDATE ... SET writes that is a bind alone, and the type of
    // the column it fills (the arguments of ora_fit): 'V' a text of `size` characters, 'N' a number
    // of `size` digits (0: any) and `scale` decimals (when `scaled`), 'D' a date.
    struct BindFit {
        QString bind;  // as the statement names it, without the colon
        char kind = 'V';
        int size = 0;
        int scale = 0;
        bool scaled = false;
    };
    // What an Oracle text rewrites to. `lean` (null when there is none) is the same text with the
    // binds of `fits` written to their columns as they are, for a run whose values the session
    // fitted itself before binding them.
    struct Rewrite {
        QString text;
        QString lean;
        std::shared_ptr<const std::vector<BindFit>> fits;
    };

    // A prepared statement lent for one run. Giving it back resets it and clears its binds, so
    // nothing of one run (values, a half-stepped cursor, an error) reaches the next one; a lease
    // whose user binds every place before stepping leaves them (clearing them and binding a text
    // again costs a free and a malloc a text), to be cleared before a lease that binds fewer.
    class Lease {
    public:
        Lease() = default;
        explicit Lease(std::shared_ptr<Prepared> prepared, bool bindsEveryPlace = false);
        Lease(Lease &&other) noexcept = default;
        Lease &operator=(Lease &&other) noexcept;
        ~Lease() { release(); }
        explicit operator bool() const { return bool(m_prepared); }
        sqlite3_stmt *get() const { return m_prepared->stmt; }
        const std::vector<QString> &binds() const { return m_prepared->binds; }
        Prepared &entry() const { return *m_prepared; }
        // Ready for the next run of a lease kept between runs: reset, nothing bound.
        void rewind() const;

    private:
        void release();
        std::shared_ptr<Prepared> m_prepared;
        bool m_bindsEveryPlace = false;
    };

    // The SQLite text an Oracle text was rewritten to; null when it is not known.
    QString rewritten(const QString &oracleSql);
    // The whole rewrite; null when it is not known.
    const Rewrite *rewrite(const QString &oracleSql);
    void remember(const QString &oracleSql, const QString &sqliteSql);
    void remember(const QString &oracleSql, Rewrite rewrite);

    // The prepared statement of a text holding one statement. Empty for a text of several
    // statements, of none, or one that does not compile: the caller runs it the plain way.
    // `bindsEveryPlace`: the caller binds every place before each step (see Lease).
    Lease lease(sqlite3 *db, const QString &sqliteSql, bool bindsEveryPlace = false);
    // Wraps a statement prepared elsewhere; it is finalized when the lease ends.
    static Lease adopt(sqlite3_stmt *stmt);

    void clear();
    size_t rewrittenCount() const { return m_rewritten.size(); }
    size_t preparedCount() const { return m_prepared.size(); }

private:
    void checkRoutines();
    TextLru<Rewrite> m_rewritten;
    TextLru<std::shared_ptr<Prepared>> m_prepared;
    int m_routineGeneration = -1;
};

}  // namespace oracle
