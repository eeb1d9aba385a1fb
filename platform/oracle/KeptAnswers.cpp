#include "KeptAnswers.h"

#include <sqlite3.h>
#include <utility>

namespace oracle {

// A bound number of answers: a list of a million distinct clients keeps no million copies.
static constexpr qsizetype kMaximo = 8192;

bool KeptAnswers::find(sqlite3 *db, const QByteArray &key, sqlite3_value **answer)
{
    const long long mudancas = sqlite3_total_changes64(db);
    if (mudancas != m_changes) {
        forget();
        m_changes = mudancas;
        return false;
    }
    const auto it = m_answers.constFind(key);
    if (it == m_answers.constEnd())
        return false;
    *answer = it.value();
    return true;
}

void KeptAnswers::keep(const QByteArray &key, sqlite3_value *answer)
{
    if (m_answers.size() >= kMaximo) {
        for (sqlite3_value *v : std::as_const(m_answers))
            sqlite3_value_free(v);
        m_answers.clear();
    }
    sqlite3_value *copia = answer ? sqlite3_value_dup(answer) : nullptr;
    if (answer && !copia)
        return;  // out of memory: the answer is simply not kept
    const auto it = m_answers.find(key);
    if (it != m_answers.end()) {
        sqlite3_value_free(it.value());
        it.value() = copia;
    } else {
        m_answers.insert(key, copia);
    }
}

void KeptAnswers::forget()
{
    for (sqlite3_value *v : std::as_const(m_answers))
        sqlite3_value_free(v);
    m_answers.clear();
    m_changes = -1;
    ++m_generation;
}

}  // namespace oracle
