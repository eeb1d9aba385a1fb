#pragma once
// The answers of small lookups a statement asks once per row (a client's name, a product's
// factor in a price table), kept for the run of one statement of the session: its nested
// statements read the same data as it does (one read transaction of the connection), and a
// change it makes through them (SQLite's total of changes) forgets them all. The session forgets
// them before each statement it is given. Only for lookups that read tables by the values they
// are given.
#include <QByteArray>
#include <QHash>

struct sqlite3;
struct sqlite3_value;

namespace oracle {

class KeptAnswers {
public:
    KeptAnswers() = default;
    ~KeptAnswers() { forget(); }
    KeptAnswers(const KeptAnswers &) = delete;
    KeptAnswers &operator=(const KeptAnswers &) = delete;

    // The kept answer of a key: false when there is none; *answer is null for "no row".
    bool find(sqlite3 *db, const QByteArray &key, sqlite3_value **answer);
    // Keeps a copy of the answer (null: the lookup found no row).
    void keep(const QByteArray &key, sqlite3_value *answer);
    void forget();
    // Moves on at every forget: what a routine keeps of its own for the same span compares it.
    unsigned long long generation() const { return m_generation; }

private:
    QHash<QByteArray, sqlite3_value *> m_answers;
    long long m_changes = -1;
    unsigned long long m_generation = 0;
};

}  // namespace oracle
