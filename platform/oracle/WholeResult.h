#pragma once
// Totals of the whole result (SUM(x) OVER () and COUNT(...) OVER () in a query's own select list)
// and that query's ORDER BY, done by the session as it reads the rows instead of by SQLite: its
// window buffers every wide row once more and its sorter once again, while the session holds the
// rows anyway. The rewritten query returns each total's argument in the total's place and the
// sort keys as trailing columns, all named with markers that the reading side recognizes.
#include "db/SqlTokenizer.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3_value;

namespace oracle {

// The outermost query of a plain SELECT (no set operation, grouping, DISTINCT or limit) whose
// window functions are all whole-result SUM/COUNT with an alias, ordered (if at all) by qualified
// columns only: the totals become their arguments under marker names and the ORDER BY trailing
// key columns. Any other statement is left as it is.
void rewriteWholeResult(std::vector<db::Token> &t);

// The reading side: what the marker names of a result's columns ask for.
class WholeResult {
public:
    // Recognizes the markers among the column names; false when there are none.
    bool parse(const std::vector<QByteArray> &names);
    int visibleColumns() const { return m_visible; }
    // The column's name as the caller sees it (the marker taken off).
    QByteArray name(int column) const;
    bool isTotal(int column) const { return m_total[size_t(column)] >= 0; }

    // One row: its totals' arguments and its keys.
    void addTotal(int column, sqlite3_value *v);
    void addKeys(sqlite3_value *const *keys);
    // After the last row: each total (SQLite's type rules; throws ORA-01426 on an integer
    // overflow) and the order the rows go in (ties keep the order they were read in).
    QVariant total(int column) const;
    bool sorts() const { return !m_keys.empty(); }
    std::vector<size_t> order() const;

    // Sum of doubles rounded once at the end (Shewchuk's partials): the result does not depend
    // on the order the rows come in, and is the double nearest the exact sum of the values.
    class ExactSum {
    public:
        void add(double x);
        double value() const;

    private:
        std::vector<double> m_partials;
        double m_special = 0;  // infinities summed apart
        bool m_hasSpecial = false;
    };
    // Sum of the decimals the doubles stand for (each one's shortest text that reads back as
    // it), as the other server sums NUMBER: 0.1 + 0.2 is 0.3. Values too far apart in scale for
    // 38 digits are summed as doubles, exactly.
    class DecimalSum {
    public:
        void add(double x);
        double value() const;

    private:
        __int128 m_digits = 0;  // the sum is m_digits * 10^m_scale
        int m_scale = 0;
        bool m_any = false, m_inexact = false;
        ExactSum m_doubles;
    };

private:
    struct Total {
        bool count = false;
        qint64 n = 0;
        qint64 integer = 0;
        bool approx = false, overflow = false;
        DecimalSum sum;
    };
    struct Key {
        bool descending = false, nullsFirst = false;
    };
    struct Value {
        int kind = 0;  // 0 Null, 1 number, 2 text, 3 blob: SQLite's order of kinds
        bool integer = false;
        qint64 i = 0;
        double d = 0;
        QByteArray bytes;
    };
    static int compare(const Value &a, const Value &b);

    int m_visible = 0;
    std::vector<QByteArray> m_names;
    std::vector<int> m_total;  // per visible column: index into m_totals, or -1
    std::vector<Total> m_totals;
    std::vector<Key> m_keys;
    std::vector<Value> m_rows;  // the keys of each row read, row after row
};

}  // namespace oracle
