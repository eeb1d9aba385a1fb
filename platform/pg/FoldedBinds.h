#pragma once
// A bind's own tests written as their outcome before the server sees the text. "$n IS NULL" of a
// bound Null is true, of a value false; "$n = 1" of a bound number is true or false by its value.
// The server text then carries only the filters in use ("($1 IS NULL OR c = $1)" with a Null is
// "(true OR c = $1)", which the planner drops), so a plan made once for any values, a generic
// plan, is the plan made for these values, and planning it weighs no filter left unused. One
// text per pattern of outcomes: each is its own kept statement on the server.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace pg {

struct FoldedText {
    QString sql;                // empty: the text as it was (nothing folded)
    QByteArray utf8;
    std::vector<bool> vanished;  // by bind: no longer named anywhere in the folded text
};

// A bind as the fold reads it: whether it is Null, its server type and its text.
struct FoldedBindValue {
    bool null = false;
    unsigned type = 0;
    const QByteArray *data = nullptr;
};

// The text with each foldable test of a bind written as its outcome for these values; kept per
// text and pattern of outcomes for the process. An empty `sql` when the text has no such test.
std::shared_ptr<const FoldedText> foldedBinds(const QByteArray &pgSql, const std::vector<FoldedBindValue> &binds);

}  // namespace pg
