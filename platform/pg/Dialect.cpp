#include "pg/Dialect.h"

#include "db/DatabaseError.h"
#include "oracle/Dialect.h"
#include "oracle/DialectStages.h"
#include "oracle/Registry.h"

#include <QHash>
#include <QRegularExpression>

namespace pg {

using db::Token;
using db::TokenKind;
using oracle::nextSignificant;
using oracle::prevSignificant;

static Token word(const QString &s) { return Token{TokenKind::Word, s}; }
static Token sym(const QString &s) { return Token{TokenKind::Symbol, s}; }

// The arguments of the call whose "(" is at open, split at its top-level commas; close is set to
// the matching ")".
static std::vector<std::pair<int, int>> arguments(const std::vector<Token> &t, int open, int &close)
{
    std::vector<std::pair<int, int>> args;
    close = oracle::matchForward(t, open, "(", ")", false);
    if (close < 0)
        return args;
    int depth = 0, start = open + 1;
    for (int j = open + 1; j < close; ++j) {
        if (t[size_t(j)].sym("(") || t[size_t(j)].is("CASE"))
            ++depth;
        else if (t[size_t(j)].sym(")") || t[size_t(j)].is("END"))
            --depth;
        else if (depth == 0 && t[size_t(j)].sym(",")) {
            args.emplace_back(start, j);
            start = j + 1;
        }
    }
    args.emplace_back(start, close);
    return args;
}

// The arguments of the call of `name` at i, close set to its ")"; none (close -1) when t[i] is
// no such call.
static std::vector<std::pair<int, int>> callArguments(const std::vector<Token> &t, int i, const char *name, int &close)
{
    close = -1;
    if (!t[size_t(i)].is(name))
        return {};
    const int open = nextSignificant(t, i + 1);
    if (open < 0 || !t[size_t(open)].sym("("))
        return {};
    return arguments(t, open, close);
}

// DECODE(a, b1, r1, ..., d): Oracle compares with Nulls equal; PostgreSQL has no such function
// with mixed argument types, so it becomes a CASE.
static void rewriteDecode(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        int close = -1;
        const auto args = callArguments(t, i, "DECODE", close);
        if (close < 0 || args.size() < 3)
            continue;
        auto copy = [&](std::vector<Token> &out, std::pair<int, int> a) {
            out.push_back(sym(QStringLiteral("(")));
            out.insert(out.end(), t.begin() + a.first, t.begin() + a.second);
            out.push_back(sym(QStringLiteral(")")));
        };
        std::vector<Token> out{word(QStringLiteral("CASE"))};
        size_t k = 1;
        for (; k + 1 < args.size(); k += 2) {
            out.push_back(word(QStringLiteral(" WHEN ")));
            copy(out, args[0]);
            out.push_back(word(QStringLiteral(" IS NOT DISTINCT FROM ")));
            copy(out, args[k]);
            out.push_back(word(QStringLiteral(" THEN ")));
            copy(out, args[k + 1]);
        }
        if (k < args.size()) {
            out.push_back(word(QStringLiteral(" ELSE ")));
            copy(out, args[k]);
        }
        out.push_back(word(QStringLiteral(" END")));
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, out.begin(), out.end());
    }
}

// ORA_CONCAT(a, b, ...) of the shared step: CONCAT skips Nulls as Oracle's || does, and the
// all-Null (empty) result is Null.
static void rewriteConcatCalls(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("ORA_CONCAT"))
            continue;
        const int open = nextSignificant(t, i + 1);
        const int close = open < 0 ? -1 : oracle::matchForward(t, open, "(", ")", false);
        if (close < 0)
            continue;
        t.insert(t.begin() + close + 1, sym(QStringLiteral(", '')")));
        t[size_t(i)] = word(QStringLiteral("NULLIF(CONCAT"));
    }
}

// Each operand of || but a literal text goes through CONCAT_TEXT, which writes it as Oracle does
// (numbers without trailing zeros); a Null bind, sent without a type, is then a Null text (CONCAT
// itself takes any type and could not tell which).
static void textConcatOperands(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("ORA_CONCAT"))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open < 0 || !t[size_t(open)].sym("("))
            continue;
        int close = -1;
        const auto args = arguments(t, open, close);
        for (auto a = args.rbegin(); a != args.rend(); ++a) {
            const int first = nextSignificant(t, a->first);
            if (first < 0 || first >= a->second)
                continue;
            const int rest = nextSignificant(t, first + 1);
            if (t[size_t(first)].kind == TokenKind::String && (rest < 0 || rest >= a->second))
                continue;
            t.insert(t.begin() + a->second, sym(QStringLiteral(")")));
            t.insert(t.begin() + first, sym(QStringLiteral("(")));
            t.insert(t.begin() + first, word(QStringLiteral("CONCAT_TEXT")));
        }
    }
}

// The level (a query in its parentheses, or the statement) holding the tokens `first`..`last`:
// from `begin` up to (not including) `end`.
static void levelAround(const std::vector<Token> &t, int first, int last, int &begin, int &end)
{
    begin = 0;
    end = int(t.size());
    int depth = 0;
    for (int j = first - 1; j >= 0; --j) {
        if (t[size_t(j)].sym(")"))
            ++depth;
        else if (t[size_t(j)].sym("(") && depth-- == 0) {
            begin = j + 1;
            break;
        }
    }
    depth = 0;
    for (int j = last + 1; j < int(t.size()); ++j) {
        if (t[size_t(j)].sym("("))
            ++depth;
        else if (t[size_t(j)].sym(")") && depth-- == 0) {
            end = j;
            break;
        }
    }
}

// ROWNUM with an aggregate reads its rows from a limited subquery named as the table was; a
// level whose FROM is one schema.table without a name gets the table's own name first (a
// subquery cannot be called schema.table here), and its schema.table.column references use it.
static void nameRownumTables(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("ROWNUM"))
            continue;
        int begin = 0, end = 0;
        levelAround(t, i, i, begin, end);
        int from = -1, depth = 0;
        for (int j = begin; j < end && from < 0; ++j) {
            if (t[size_t(j)].sym("("))
                ++depth;
            else if (t[size_t(j)].sym(")"))
                --depth;
            else if (depth == 0 && t[size_t(j)].is("FROM"))
                from = j;
        }
        const int schema = from < 0 ? -1 : nextSignificant(t, from + 1);
        if (schema < 0 || t[size_t(schema)].kind != TokenKind::Word || schema + 2 >= end || !t[size_t(schema + 1)].sym(".")
            || t[size_t(schema + 2)].kind != TokenKind::Word)
            continue;
        const int table = schema + 2;
        const int after = nextSignificant(t, table + 1);
        if (after >= 0 && after < end && !t[size_t(after)].is("WHERE") && !t[size_t(after)].is("GROUP") && !t[size_t(after)].is("ORDER")
            && !t[size_t(after)].sym(";"))
            continue;
        const QString schemaName = t[size_t(schema)].text, tableName = t[size_t(table)].text;
        for (int k = begin; k + 4 < end; ++k) {
            if (k == schema || !t[size_t(k)].is(schemaName.toUtf8().constData()) || !t[size_t(k + 1)].sym(".")
                || !t[size_t(k + 2)].is(tableName.toUtf8().constData()) || !t[size_t(k + 3)].sym("."))
                continue;
            const int prev = prevSignificant(t, k - 1);
            if (prev >= 0 && prev == k - 1 && t[size_t(prev)].sym("."))
                continue;
            t[size_t(k)] = Token{TokenKind::Space, QString()};
            t[size_t(k + 1)] = Token{TokenKind::Space, QString()};
        }
        t.insert(t.begin() + table + 1, word(QLatin1Char(' ') + tableName));
        i = std::max(i, table + 1);
    }
}

// SELECT ... FOR UPDATE OF columns: PostgreSQL names tables there, so the OF list goes (the lock
// then covers the rows of every table read, as Oracle's does for the columns' tables).
static void rewriteForUpdateOf(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("FOR"))
            continue;
        const int u = nextSignificant(t, i + 1);
        if (u < 0 || !t[size_t(u)].is("UPDATE"))
            continue;
        const int of = nextSignificant(t, u + 1);
        if (of < 0 || !t[size_t(of)].is("OF"))
            continue;
        int end = of + 1;
        while (end < int(t.size()) && !t[size_t(end)].is("NOWAIT") && !t[size_t(end)].sym(";") && !t[size_t(end)].sym(")"))
            ++end;
        t.erase(t.begin() + of, t.begin() + end);
    }
}

// A subquery in FROM needs a name in PostgreSQL; Oracle's may have none.
static void nameSubqueries(std::vector<Token> &t)
{
    static const char *const follows[] = {"WHERE", "GROUP", "ORDER", "UNION", "MINUS", "INTERSECT", "EXCEPT", "HAVING",
                                          "JOIN", "LEFT", "RIGHT", "INNER", "FULL", "CROSS", "ON", "CONNECT", "START",
                                          "FOR", "LIMIT", "OFFSET", "FETCH", "WINDOW", "NATURAL", "USING"};
    int named = 0;
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].sym("("))
            continue;
        const int inner = nextSignificant(t, i + 1);
        if (inner < 0 || !(t[size_t(inner)].is("SELECT") || t[size_t(inner)].is("WITH")))
            continue;
        const int before = prevSignificant(t, i - 1);
        if (before < 0)
            continue;
        bool inFrom = t[size_t(before)].is("FROM") || t[size_t(before)].is("JOIN");
        if (!inFrom && t[size_t(before)].sym(",")) {
            // A list item: of FROM when FROM comes before SELECT at this level.
            int depth = 0;
            for (int j = before - 1; j >= 0; --j) {
                const Token &k = t[size_t(j)];
                if (k.sym(")"))
                    ++depth;
                else if (k.sym("(")) {
                    if (depth == 0)
                        break;
                    --depth;
                } else if (depth == 0 && (k.is("FROM") || k.is("SELECT"))) {
                    inFrom = k.is("FROM");
                    break;
                }
            }
        }
        if (!inFrom)
            continue;
        const int close = oracle::matchForward(t, i, "(", ")", false);
        if (close < 0)
            continue;
        const int after = nextSignificant(t, close + 1);
        bool hasName = false;
        if (after >= 0 && (t[size_t(after)].kind == TokenKind::Word || t[size_t(after)].kind == TokenKind::QuotedName)) {
            hasName = true;
            for (const char *w : follows)
                if (t[size_t(after)].is(w))
                    hasName = false;
        }
        if (!hasName)
            t.insert(t.begin() + close + 1, word(QStringLiteral(" ora_subquery%1").arg(++named)));
    }
}

// The significant tokens from `from` up to (not including) `to`, blanks and comments left out.
static std::vector<int> significantBetween(const std::vector<Token> &t, int from, int to)
{
    std::vector<int> out;
    for (int i = from; i >= 0 && i < to; i = nextSignificant(t, i + 1)) {
        if (i < 0 || i >= to)
            break;
        out.push_back(i);
    }
    return out;
}

// Inside the subquery `open`..`close`, the source of its own level named `alias` (`schema.table
// alias` or `table alias` after FROM or JOIN) and every `alias.` that reads it, at any depth.
// Not `found` when `alias` is there in any other way (two such sources, a nested level naming one
// of its own, a bare word); found with no source when the subquery does not name it at all.
struct OwnSource {
    bool found = false;
    int source = -1;
    std::vector<int> uses;
};

static OwnSource ownSource(const std::vector<Token> &t, int open, int close, const QString &alias)
{
    const auto named = [&alias](const Token &k) { return k.kind == TokenKind::Word && k.text.compare(alias, Qt::CaseInsensitive) == 0; };
    OwnSource own;
    int depth = 0;
    for (int j = open + 1; j < close; ++j) {
        const Token &k = t[size_t(j)];
        if (k.sym("("))
            ++depth;
        else if (k.sym(")"))
            --depth;
        if (!named(k))
            continue;
        const int before = prevSignificant(t, j - 1), after = nextSignificant(t, j + 1);
        const bool afterDot = before >= 0 && t[size_t(before)].sym(".");
        const bool beforeDot = after >= 0 && after < close && t[size_t(after)].sym(".");
        if (afterDot && !beforeDot)
            continue;  // a table's or a column's own name
        if (!afterDot && beforeDot) {
            own.uses.push_back(j);
            continue;
        }
        // The alias of a table: after `schema.table` or `FROM|JOIN table`, at the subquery's level.
        const int beforeTable = before < 0 ? -1 : prevSignificant(t, before - 1);
        const bool table = before >= 0 && t[size_t(before)].kind == TokenKind::Word && beforeTable >= 0 &&
                           (t[size_t(beforeTable)].sym(".") || t[size_t(beforeTable)].is("FROM") || t[size_t(beforeTable)].is("JOIN"));
        if (afterDot || depth != 0 || own.source >= 0 || !table)
            return {};
        own.source = j;
    }
    own.found = own.source >= 0 || own.uses.empty();
    return own;
}

// The subquery's own source and its uses take a name the statement has nowhere else.
static void renameOwnSource(std::vector<Token> &t, const OwnSource &own, const QString &alias)
{
    QString fresh = QStringLiteral("ora_own_") + alias.toLower();
    for (bool taken = true; taken;) {
        taken = false;
        for (const Token &k : t)
            taken = taken || (k.kind == TokenKind::Word && k.text.compare(fresh, Qt::CaseInsensitive) == 0);
        if (taken)
            fresh += QLatin1Char('_');
    }
    t[size_t(own.source)].text = fresh;
    for (int j : own.uses)
        t[size_t(j)].text = fresh;
}

// The table named before the alias at `alias` (`schema.table alias` or `table alias` after FROM or
// JOIN), as written; empty when it is not so. `from` is set to where the source begins (its
// FROM or JOIN).
static QString tableOfAlias(const std::vector<Token> &t, int alias, int &from)
{
    const int table = prevSignificant(t, alias - 1);
    if (table < 0 || t[size_t(table)].kind != TokenKind::Word)
        return {};
    from = prevSignificant(t, table - 1);
    if (from >= 0 && (t[size_t(from)].is("FROM") || t[size_t(from)].is("JOIN")))
        return t[size_t(table)].text;
    const int schema = from < 0 ? -1 : prevSignificant(t, from - 1);
    if (from < 0 || !t[size_t(from)].sym(".") || schema < 0 || t[size_t(schema)].kind != TokenKind::Word)
        return {};
    from = prevSignificant(t, schema - 1);
    if (from < 0 || !(t[size_t(from)].is("FROM") || t[size_t(from)].is("JOIN")))
        return {};
    return t[size_t(schema)].text + QLatin1Char('.') + t[size_t(table)].text;
}

// A token that ends a join's condition: the next join, WHERE, the end of a group or statement.
static bool endsJoinCondition(const Token &k)
{
    return k.is("LEFT") || k.is("JOIN") || k.is("INNER") || k.is("RIGHT") || k.is("FULL") || k.is("CROSS") || k.is("WHERE") || k.is("GROUP") ||
           k.is("ORDER") || k.is("UNION") || k.sym(")") || k.sym(";");
}

// The tokens of `text` put in at `at`.
static void insertTokens(std::vector<Token> &t, int at, const QString &text)
{
    const std::vector<Token> more = db::tokenize(text);
    t.insert(t.begin() + at, more.begin(), more.end());
}

// The subquery's own source that re-joins the outer row itself: `[INNER] JOIN table a ON a.k = g`
// (or `g = a.k`), `a` the outer join's alias, `g` the group key (of another source), `k` the outer
// join's column and a key of `table` (no two rows share a value), the outer `a` that same table
// at the join's level. Under the LATERAL condition `g` is the outer row's `k`, so that one row is
// the outer row itself, which the subquery then reads as it is: the join goes (else each outer
// row's key is probed again). True when it went; nothing changes otherwise.
static bool dropOwnRejoin(std::vector<Token> &t, int join, int close, const OwnSource &own, const QString &outerColumn,
                          const std::vector<int> &groupKey, const UniqueKey &uniqueKey)
{
    const auto same = [](const Token &a, const Token &b) {
        return a.kind == TokenKind::Word && b.kind == TokenKind::Word && a.text.compare(b.text, Qt::CaseInsensitive) == 0;
    };
    const Token &alias = t[size_t(own.source)];
    if (!uniqueKey || groupKey.size() != 3 || same(t[size_t(groupKey[0])], alias))
        return false;
    int start = -1;
    const QString table = tableOfAlias(t, own.source, start);
    if (table.isEmpty() || !t[size_t(start)].is("JOIN"))
        return false;
    const int kind = prevSignificant(t, start - 1);
    if (kind >= 0 && (t[size_t(kind)].is("LEFT") || t[size_t(kind)].is("RIGHT") || t[size_t(kind)].is("FULL") || t[size_t(kind)].is("OUTER") ||
                      t[size_t(kind)].is("CROSS") || t[size_t(kind)].is("NATURAL")))
        return false;
    if (kind >= 0 && t[size_t(kind)].is("INNER"))
        start = kind;
    const int on = nextSignificant(t, own.source + 1);
    if (on < 0 || on >= close || !t[size_t(on)].is("ON"))
        return false;
    std::vector<int> c;
    for (int k = nextSignificant(t, on + 1); k >= 0 && k <= close && c.size() < 8 && !endsJoinCondition(t[size_t(k)]); k = nextSignificant(t, k + 1))
        c.push_back(k);
    if (c.size() != 7 || !t[size_t(c[1])].sym(".") || !t[size_t(c[3])].sym("=") || !t[size_t(c[5])].sym("."))
        return false;
    const bool ownFirst = same(t[size_t(c[0])], alias);
    const size_t key = ownFirst ? 2 : 6, other = ownFirst ? 4 : 0;
    if (!same(t[size_t(c[ownFirst ? 0 : 4])], alias) || !same(t[size_t(c[other])], t[size_t(groupKey[0])]) ||
        !same(t[size_t(c[other + 2])], t[size_t(groupKey[2])]) || t[size_t(c[key])].text.compare(outerColumn, Qt::CaseInsensitive) != 0)
        return false;
    // The outer alias's source at the level of the join: that same table, named once.
    int begin = 0, end = 0, depth = 0;
    levelAround(t, join, close, begin, end);
    QString outerTable;
    for (int j = begin; j < end; ++j) {
        if (t[size_t(j)].sym("("))
            ++depth;
        else if (t[size_t(j)].sym(")"))
            --depth;
        int from = -1;
        const QString name = depth == 0 && same(t[size_t(j)], alias) ? tableOfAlias(t, j, from) : QString();
        if (name.isEmpty())
            continue;
        if (!outerTable.isEmpty())
            return false;
        outerTable = name;
    }
    if (outerTable.compare(table, Qt::CaseInsensitive) != 0 || !uniqueKey(table, t[size_t(c[key])].text))
        return false;
    for (int j = start; j <= c.back(); ++j)
        t[size_t(j)] = Token{TokenKind::Space, QString()};
    return true;
}

// A subquery grouped by one key and joined on that key alone,
//   [LEFT] JOIN (SELECT k, ... FROM ... [WHERE c] GROUP BY x.k) a ON a.k = o.col,
// is joined LATERAL with the key's condition inside it:
//   [LEFT] JOIN LATERAL (SELECT k, ... FROM ... WHERE x.k = o.col [AND (c)] GROUP BY x.k) a ON TRUE.
// The rows are the same (the group of the outer row's key, or none); PostgreSQL can then reach
// each outer row's group through the key's index instead of grouping the whole table, and when
// it counts on few outer rows it never groups the whole table again for each of them.
static void lateralGroupedJoins(std::vector<Token> &t, const UniqueKey &uniqueKey)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("JOIN"))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open < 0 || !t[size_t(open)].sym("(") || nextSignificant(t, open + 1) < 0 || !t[size_t(nextSignificant(t, open + 1))].is("SELECT"))
            continue;
        const int close = oracle::matchForward(t, open, "(", ")", false);
        if (close < 0)
            continue;
        const int alias = nextSignificant(t, close + 1);
        const int on = alias < 0 ? -1 : nextSignificant(t, alias + 1);
        if (on < 0 || t[size_t(alias)].kind != TokenKind::Word || !t[size_t(on)].is("ON"))
            continue;
        // The condition: a.k = o.col (or o.col = a.k), and nothing after it but the next join,
        // WHERE, the end of the statement or of its group.
        std::vector<int> cond;
        int end = nextSignificant(t, on + 1);
        for (; end >= 0 && cond.size() < 8; end = nextSignificant(t, end + 1)) {
            const Token &k = t[size_t(end)];
            if (endsJoinCondition(k))
                break;
            cond.push_back(end);
        }
        if (end < 0)
            end = int(t.size());
        if (cond.size() != 7 || !t[size_t(cond[3])].sym("=") || !t[size_t(cond[1])].sym(".") || !t[size_t(cond[5])].sym("."))
            continue;
        const bool aliasFirst = t[size_t(cond[0])].text.compare(t[size_t(alias)].text, Qt::CaseInsensitive) == 0;
        const bool aliasLast = t[size_t(cond[4])].text.compare(t[size_t(alias)].text, Qt::CaseInsensitive) == 0;
        if (aliasFirst == aliasLast)
            continue;
        const QString key = t[size_t(aliasFirst ? cond[2] : cond[6])].text;
        const QString outerAlias = t[size_t(aliasFirst ? cond[4] : cond[0])].text;
        const QString outerColumn = t[size_t(aliasFirst ? cond[6] : cond[2])].text;
        const QString outer = outerAlias + QLatin1Char('.') + outerColumn;
        // Inside: one GROUP BY item naming the key, no set operation, an optional WHERE.
        int where = -1, group = -1, depth = 0;
        bool plain = true;
        for (int j = open + 1; j < close; ++j) {
            const Token &k = t[size_t(j)];
            if (k.sym("("))
                ++depth;
            else if (k.sym(")"))
                --depth;
            else if (depth == 0 && (k.is("UNION") || k.is("MINUS") || k.is("INTERSECT") || k.is("EXCEPT") || k.is("HAVING") ||
                                    k.is("ORDER") || k.is("CONNECT") || k.is("ROWNUM")))
                plain = false;
            else if (depth == 0 && k.is("WHERE") && group < 0)
                where = j;
            else if (depth == 0 && k.is("GROUP"))
                group = j;
        }
        if (!plain || group < 0)
            continue;
        const int by = nextSignificant(t, group + 1);
        if (by < 0 || !t[size_t(by)].is("BY"))
            continue;
        const std::vector<int> item = significantBetween(t, nextSignificant(t, by + 1), close);
        const bool qualified = item.size() == 3 && t[size_t(item[1])].sym(".");
        if (!(item.size() == 1 || qualified) || t[size_t(item.back())].text.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // A subquery that names a source of its own as the outer one would read the key's
        // condition against its own rows once made LATERAL: that source takes a name of its own
        // (the group key with it), or, when it cannot, the subquery stays as it is.
        const OwnSource own = ownSource(t, open, close, outerAlias);
        if (!own.found)
            continue;
        if (own.source >= 0 && !dropOwnRejoin(t, i, close, own, outerColumn, item, uniqueKey))
            renameOwnSource(t, own, outerAlias);
        QString groupKey;
        for (int k : item)
            groupKey += t[size_t(k)].text;
        const QString test = groupKey + QStringLiteral(" = ") + outer;
        // Last edits first, so the earlier positions stay where they are.
        t.erase(t.begin() + cond.front(), t.begin() + cond.back() + 1);
        insertTokens(t, cond.front(), QStringLiteral("TRUE"));
        if (where >= 0) {
            insertTokens(t, group, QStringLiteral(") "));
            insertTokens(t, where + 1, QStringLiteral(" ") + test + QStringLiteral(" AND ("));
        } else {
            insertTokens(t, group, QStringLiteral("WHERE ") + test + QStringLiteral(" "));
        }
        insertTokens(t, open, QStringLiteral("LATERAL "));
        i = open;
    }
}

// The newest row of a table for the outer row, joined on its key,
//   LEFT JOIN s.t a ON a.k = (SELECT MAX(b.k) FROM s.t b WHERE ...),
// is joined LATERAL with that condition inside it, kept apart (OFFSET 0):
//   LEFT JOIN LATERAL (SELECT a.* FROM s.t a WHERE a.k = (SELECT MAX(b.k) ...) OFFSET 0) a ON TRUE.
// The rows are the same (a left join's condition is the filter of what each outer row joins).
// PostgreSQL can only hash a condition over a subquery, reading the whole table (a history that
// grows with the business) for every list; kept apart, each outer row seeks its row by the key.
static void lateralNewestRowJoins(std::vector<Token> &t)
{
    for (const Token &k : t)
        if (k.is("ROWID"))
            return;  // a.ROWID is no column of a.*
    const auto at = [&t](int i) -> const Token & {
        static const Token none{TokenKind::Symbol, QString()};
        return i >= 0 && i < int(t.size()) ? t[size_t(i)] : none;
    };
    const auto same = [](const Token &a, const Token &b) { return a.kind == TokenKind::Word && b.kind == TokenKind::Word && a.text.compare(b.text, Qt::CaseInsensitive) == 0; };
    // A table's name (`schema.table` or `table`) from `i`: its tokens' positions, empty when none.
    const auto table = [&](int i) {
        std::vector<int> n;
        if (at(i).kind != TokenKind::Word)
            return n;
        n.push_back(i);
        const int dot = nextSignificant(t, i + 1);
        if (at(dot).sym(".") && at(nextSignificant(t, dot + 1)).kind == TokenKind::Word) {
            n.push_back(dot);
            n.push_back(nextSignificant(t, dot + 1));
        }
        return n;
    };
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("LEFT"))
            continue;
        int j = nextSignificant(t, i + 1);
        if (at(j).is("OUTER"))
            j = nextSignificant(t, j + 1);
        if (!at(j).is("JOIN"))
            continue;
        const std::vector<int> source = table(nextSignificant(t, j + 1));
        if (source.empty())
            continue;
        const int alias = nextSignificant(t, source.back() + 1), on = nextSignificant(t, alias + 1);
        if (at(alias).kind != TokenKind::Word || at(alias).is("ON") || !at(on).is("ON"))
            continue;
        // a . k = ( SELECT MAX ( b . k ) FROM <the same table> b
        std::vector<int> c;
        for (int k = nextSignificant(t, on + 1); k >= 0 && c.size() < 14; k = nextSignificant(t, k + 1))
            c.push_back(k);
        if (c.size() < 14 || !same(at(c[0]), at(alias)) || !at(c[1]).sym(".") || !at(c[3]).sym("=") || !at(c[4]).sym("(") || !at(c[5]).is("SELECT") ||
            !at(c[6]).is("MAX") || !at(c[7]).sym("(") || !at(c[9]).sym(".") || !same(at(c[10]), at(c[2])) || !at(c[11]).sym(")") || !at(c[12]).is("FROM"))
            continue;
        const std::vector<int> inner = table(c[13]);
        if (inner.size() != source.size())
            continue;
        bool sameTable = true;
        for (size_t k = 0; k < source.size(); ++k)
            sameTable = sameTable && (at(source[k]).sym(".") ? at(inner[k]).sym(".") : same(at(source[k]), at(inner[k])));
        if (!sameTable || !same(at(nextSignificant(t, inner.back() + 1)), at(c[8])))
            continue;
        const int close = oracle::matchForward(t, c[4], "(", ")", false);
        const Token &after = at(nextSignificant(t, close + 1));
        if (close < 0 || !(nextSignificant(t, close + 1) < 0 || endsJoinCondition(after)))
            continue;
        const QString name = t[size_t(alias)].text;
        // Last edits first, so the earlier positions stay where they are.
        insertTokens(t, close + 1, QStringLiteral(" OFFSET 0) %1 ON TRUE").arg(name));
        t[size_t(on)] = db::tokenize(QStringLiteral("WHERE")).front();
        insertTokens(t, source.front(), QStringLiteral("LATERAL (SELECT %1.* FROM ").arg(name));
        i = close;
    }
}

// schema.package.function without parentheses: a call only when a routine of that name is
// registered (else it is schema.table.column).
static bool isPackageFunction(const QStringList &parts)
{
    const oracle::RoutineDef *r = oracle::findRoutine(parts.join(QLatin1Char('.')));
    return r && r->kind == oracle::RoutineKind::Function && r->name.compare(parts.join(QLatin1Char('.')), Qt::CaseInsensitive) == 0;
}

// TRIM(x) alone, without LEADING/TRAILING/BOTH or a character FROM.
static bool plainTrim(const std::vector<Token> &t, int open)
{
    int close = -1;
    if (arguments(t, open, close).size() != 1 || close < 0)
        return false;
    int depth = 0;
    for (int j = open + 1; j < close; ++j) {
        const Token &k = t[size_t(j)];
        if (k.sym("("))
            ++depth;
        else if (k.sym(")"))
            --depth;
        else if (depth == 0 && (k.is("FROM") || k.is("LEADING") || k.is("TRAILING") || k.is("BOTH")))
            return false;
    }
    return true;
}

// name@LINK: this server has no database links, so every link is one it does not know (the
// module then goes on without the linked database, as on an embedded server without it).
static void refuseDatabaseLinks(const std::vector<Token> &t)
{
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if (t[i].sym("@") && (t[i - 1].kind == TokenKind::Word || t[i - 1].kind == TokenKind::QuotedName)
            && (t[i + 1].kind == TokenKind::Word || t[i + 1].kind == TokenKind::QuotedName))
            throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1)").arg(t[i + 1].text), 2019);
}

static QString columnType(const QString &word);

// CAST(x AS type): Oracle's type names as in the DDL (VARCHAR2(250), NUMBER, DATE).
static void rewriteCastTypes(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("CAST"))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open < 0 || !t[size_t(open)].sym("("))
            continue;
        const int close = oracle::matchForward(t, open, "(", ")", false);
        int depth = 0;
        for (int j = open + 1; j < close; ++j) {
            if (t[size_t(j)].sym("("))
                ++depth;
            else if (t[size_t(j)].sym(")"))
                --depth;
            else if (depth == 0 && t[size_t(j)].is("AS")) {
                const int type = nextSignificant(t, j + 1);
                const QString pgType = type < 0 ? QString() : columnType(t[size_t(type)].text);
                if (!pgType.isEmpty())
                    t[size_t(type)].text = pgType;
                break;
            }
        }
    }
}

// TO_CHAR(x, 'FM9990.00'): a literal model of digits and one decimal point, FM first or not.
// PostgreSQL's own TO_CHAR writes such a model as ora.to_char does but for a value too wide,
// where it fills each digit with '#' and ora.to_char writes '#' over the whole width: with no
// other mark in the model that text is one of two (with a sign or without), told apart by
// comparing with them, where ora.to_char tests every text with a pattern and translates its
// marks (a call of ~1 us a value, the model's tests folded or not). The value is named once and
// its range checked by the same domain; a Null stays Null ('~' stands for it, no such text).
static void rewriteFixedNumberModels(std::vector<Token> &t)
{
    static const QRegularExpression fixed(QStringLiteral("^'(FM)?([09]+(\\.[09]+)?)'$"));
    for (int i = 0; i < int(t.size()); ++i) {
        int close = -1;
        const auto args = callArguments(t, i, "TO_CHAR", close);
        const int prev = prevSignificant(t, i - 1);
        if (close < 0 || args.size() != 2 || (prev >= 0 && t[size_t(prev)].sym(".")))
            continue;
        const int model = nextSignificant(t, args[1].first);
        if (model < 0 || model >= args[1].second || t[size_t(model)].kind != TokenKind::String)
            continue;
        const int value = nextSignificant(t, args[0].first);
        if (nextSignificant(t, model + 1) != close || value < 0 || value >= args[0].second)
            continue;
        const QRegularExpressionMatch m = fixed.match(t[size_t(model)].text);
        if (!m.hasMatch())
            continue;
        const QString body = m.captured(2);
        QString full = body;
        for (QChar &c : full)
            if (c != QLatin1Char('.'))
                c = QLatin1Char('#');
        const QString positive = (m.captured(1).isEmpty() ? QStringLiteral(" ") : QString()) + full;
        const QString negative = QLatin1Char('-') + full;
        const QString hashes(body.size() + 2, QLatin1Char('#'));
        // Inside ora.to_char of a text (itself, written into the statement): a column without a
        // name of its own is still named to_char.
        std::vector<Token> out{word(QStringLiteral("ora.to_char(nullif(coalesce(nullif(nullif(coalesce(pg_catalog.to_char(("))};
        out.insert(out.end(), t.begin() + args[0].first, t.begin() + args[0].second);
        out.push_back(word(QStringLiteral(")::ora.number_range, %1), '~'), '%2'), '%3'), '%4'), '~'))")
                               .arg(t[size_t(model)].text, positive, negative, hashes)));
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, out.begin(), out.end());
    }
}

Rewritten rewrite(const QString &oracleSql) { return rewrite(oracleSql, UniqueKey()); }

Rewritten rewrite(const QString &oracleSql, const UniqueKey &uniqueKey)
{
    std::vector<Token> t = db::tokenize(oracleSql);
    refuseDatabaseLinks(t);
    nameRownumTables(t);
    oracle::rewriteRownum(t);
    oracle::rewriteNoMerge(t, QStringLiteral("OFFSET 0"));
    oracle::rewriteConcatenation(t);
    oracle::rewriteDeleteWithoutFrom(t);
    oracle::rewriteCountDistinctOver(t);
    textConcatOperands(t);
    rewriteConcatCalls(t);
    rewriteDecode(t);
    rewriteForUpdateOf(t);
    nameSubqueries(t);
    lateralGroupedJoins(t, uniqueKey);
    lateralNewestRowJoins(t);
    rewriteCastTypes(t);
    rewriteFixedNumberModels(t);

    Rewritten r;
    QHash<QString, int> bindNumber;
    QString out;
    out.reserve(oracleSql.size() + 32);
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &tok = t[size_t(i)];
        switch (tok.kind) {
        case TokenKind::String:
            out += tok.text == QLatin1String("''") ? QStringLiteral("NULL") : tok.text;  // Oracle reads '' as Null
            continue;
        case TokenKind::Bind: {
            const QString name = tok.text.mid(1).toUpper();
            int n = bindNumber.value(name);
            if (!n) {
                r.binds << name;
                n = int(r.binds.size());
                bindNumber.insert(name, n);
            }
            out += QLatin1Char('$') + QString::number(n);
            continue;
        }
        case TokenKind::QuotedName:
            // Oracle's quoted upper-case name is the unquoted one; PostgreSQL folds those to lower.
            out += tok.text == tok.text.toUpper() ? tok.text.toLower() : tok.text;
            continue;
        case TokenKind::Symbol:
            // Oracle divides exactly; PostgreSQL divides two integers as integers (1/1440 = 0).
            out += tok.sym("/") ? QStringLiteral("* 1.0 /") : tok.text;
            continue;
        case TokenKind::Word:
            break;
        default:
            out += tok.text;
            continue;
        }
        const int prev = prevSignificant(t, i - 1);
        const bool afterDot = prev >= 0 && prev == i - 1 && t[size_t(prev)].sym(".");
        QStringList parts{tok.text};
        int j = i;
        while (j + 2 < int(t.size()) && t[size_t(j + 1)].sym(".") && t[size_t(j + 2)].kind == TokenKind::Word) {
            parts << t[size_t(j + 2)].text;
            j += 2;
        }
        const int after = nextSignificant(t, j + 1);
        const bool call = after >= 0 && t[size_t(after)].sym("(");
        const QString last = parts.last().toUpper();
        if (!afterDot && !call && last == QLatin1String("ROWID") && parts.size() <= 2) {
            // The row's address is the server's tuple address, as text; in a select list it keeps
            // its name (valid as Oracle's, for finding the row again until it is changed).
            const QString table = parts.size() == 2 ? parts[0] + QLatin1Char('.') : QString();
            out += QStringLiteral("(%1ctid::text)").arg(table);
            const int p = prevSignificant(t, i - 1);
            const bool listed = p >= 0 && (t[size_t(p)].is("SELECT") || t[size_t(p)].is("DISTINCT") || t[size_t(p)].sym(","));
            if (listed && (after < 0 || t[size_t(after)].sym(",") || t[size_t(after)].is("FROM")))
                out += QStringLiteral(" rowid");
            i = j;
            continue;
        }
        if (!afterDot && parts.size() >= 2 && (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL"))) {
            const QString seq = QStringList(parts.mid(0, parts.size() - 1)).join(QLatin1Char('.')).toLower();
            out += QStringLiteral("%1('%2')").arg(last.toLower(), seq);
            i = j;
            continue;
        }
        if (!afterDot && parts.size() == 3 && (call || isPackageFunction(parts))) {
            // A package function, schema.package.function[(...)]: the server has no packages, its
            // functions are schema.package$function.
            out += parts[0] + QLatin1Char('.') + parts[1] + QLatin1Char('$') + parts[2] + (call ? QString() : QStringLiteral("()"));
            i = j;
            continue;
        }
        if (!afterDot && parts.size() == 1) {
            if (last == QLatin1String("SYSDATE") || last == QLatin1String("SYSTIMESTAMP")) {
                out += QStringLiteral("ora_sysdate()");
                continue;
            }
            if ((last == QLatin1String("USER") || last == QLatin1String("UID") || last == QLatin1String("SESSIONTIMEZONE")) && !call) {
                out += QStringLiteral("ora_%1()").arg(last.toLower());
                continue;
            }
            if (last == QLatin1String("MINUS")) {
                out += QStringLiteral("EXCEPT");
                continue;
            }
            if (call && (last == QLatin1String("GREATEST") || last == QLatin1String("LEAST"))) {
                // PostgreSQL's skip Nulls; Oracle's give Null.
                const int first = nextSignificant(t, after + 1);
                if (first >= 0 && t[size_t(first)].sym(")"))
                    throw EDatabaseError(QStringLiteral("ORA-00938: not enough arguments for function (%1)").arg(tok.text), 938);
                out += QStringLiteral("ora_") + last.toLower();
                continue;
            }
            if (call && last == QLatin1String("TRIM") && plainTrim(t, after)) {
                // TRIM(x) is the server's grammar, not a function of a schema: the blanks the
                // embedded server takes off come from ora_trim.
                out += QStringLiteral("ora_trim");
                continue;
            }
        }
        for (int k = i; k <= j; ++k)
            out += t[size_t(k)].text;
        i = j;
    }
    r.sql = out;
    return r;
}

// Oracle's column types in PostgreSQL's: DATE keeps the time of day, NUMBER is exact.
static QString columnType(const QString &word)
{
    const QString w = word.toUpper();
    if (w == QLatin1String("VARCHAR2") || w == QLatin1String("NVARCHAR2"))
        return QStringLiteral("VARCHAR");
    if (w == QLatin1String("NUMBER"))
        return QStringLiteral("NUMERIC");
    if (w == QLatin1String("DATE"))
        return QStringLiteral("TIMESTAMP(0)");
    if (w == QLatin1String("CLOB") || w == QLatin1String("NCLOB") || w == QLatin1String("LONG"))
        return QStringLiteral("TEXT");
    if (w == QLatin1String("BLOB") || w == QLatin1String("RAW"))
        return QStringLiteral("BYTEA");
    if (w == QLatin1String("FLOAT"))
        return QStringLiteral("DOUBLE PRECISION");
    return QString();
}

Rewritten rewriteDdl(const QString &oracleSql)
{
    std::vector<Token> t = db::tokenize(oracleSql);
    const QString w0 = oracle::firstWord(t, 0);
    const QString w1 = oracle::firstWord(t, 1);
    const bool table = (w0 == QLatin1String("CREATE") && (w1 == QLatin1String("TABLE") || w1 == QLatin1String("GLOBAL")))
                       || (w0 == QLatin1String("ALTER") && w1 == QLatin1String("TABLE"));
    if (!table)
        return rewrite(oracleSql);
    for (int i = 0; i < int(t.size()); ++i) {
        Token &k = t[size_t(i)];
        if (k.kind != TokenKind::Word)
            continue;
        const int prev = prevSignificant(t, i - 1);
        if (prev >= 0 && t[size_t(prev)].sym("."))
            continue;
        const QString type = columnType(k.text);
        if (!type.isEmpty()) {
            // NUMBER(*, 0) is NUMBER(38, 0); RAW(16) has no length in BYTEA.
            const int open = nextSignificant(t, i + 1);
            if (open >= 0 && t[size_t(open)].sym("(") && (type == QLatin1String("BYTEA") || type == QLatin1String("TEXT")
                                                          || type.startsWith(QLatin1String("TIMESTAMP")))) {
                const int close = oracle::matchForward(t, open, "(", ")", false);
                if (close > 0)
                    t.erase(t.begin() + open, t.begin() + close + 1);
            } else if (open >= 0 && t[size_t(open)].sym("(")) {
                const int star = nextSignificant(t, open + 1);
                if (star >= 0 && t[size_t(star)].sym("*"))
                    t[size_t(star)] = Token{TokenKind::Number, QStringLiteral("38")};
            }
            k.text = type;
        } else if (k.is("BYTE") || k.is("CHAR")) {
            // VARCHAR2(40 BYTE)
            const int n = nextSignificant(t, i + 1);
            if (prev >= 0 && t[size_t(prev)].kind == TokenKind::Number && n >= 0 && t[size_t(n)].sym(")"))
                k.text.clear();
        }
    }
    // ALTER TABLE t MODIFY c type / MODIFY (c1 type, c2 type): one ALTER COLUMN ... TYPE each.
    if (w0 == QLatin1String("ALTER")) {
        int modify = -1;
        for (int i = oracle::significant(t, 2); i >= 0 && i < int(t.size()) && modify < 0; ++i)
            if (t[size_t(i)].kind == TokenKind::Word && t[size_t(i)].is("MODIFY"))
                modify = i;
        if (modify > 0) {
            std::vector<std::pair<int, int>> cols;
            int close = -1;
            const int open = nextSignificant(t, modify + 1);
            if (open >= 0 && t[size_t(open)].sym("(")) {
                cols = arguments(t, open, close);
            } else {
                close = int(t.size()) - 1;
                while (close > modify && (t[size_t(close)].blank() || t[size_t(close)].sym(";")))
                    --close;
                cols.push_back({modify + 1, close + 1});
                close = int(t.size()) - 1;
            }
            std::vector<Token> out(t.begin(), t.begin() + modify);
            for (size_t c = 0; c < cols.size(); ++c) {
                const int name = nextSignificant(t, cols[c].first);
                if (name < 0 || name >= cols[c].second)
                    continue;
                out.push_back(word(c ? QStringLiteral(", ALTER COLUMN ") : QStringLiteral("ALTER COLUMN ")));
                out.push_back(t[size_t(name)]);
                out.push_back(word(QStringLiteral(" TYPE ")));
                out.insert(out.end(), t.begin() + name + 1, t.begin() + cols[c].second);
            }
            if (open >= 0 && t[size_t(open)].sym("("))
                out.insert(out.end(), t.begin() + close + 1, t.end());
            t = out;
            return rewrite(db::joinTokens(t));
        }
    }
    // ALTER TABLE t ADD c type / ADD (c1 type, c2 type): one ADD COLUMN each.
    if (w0 == QLatin1String("ALTER")) {
        const int add = oracle::significant(t, 3);
        if (add >= 0 && t[size_t(add)].is("ADD")) {
            const int open = nextSignificant(t, add + 1);
            if (open >= 0 && t[size_t(open)].sym("(")) {
                int close = -1;
                const auto cols = arguments(t, open, close);
                std::vector<Token> out(t.begin(), t.begin() + add);
                for (size_t c = 0; c < cols.size(); ++c) {
                    out.push_back(word(c ? QStringLiteral(", ADD COLUMN ") : QStringLiteral("ADD COLUMN ")));
                    out.insert(out.end(), t.begin() + cols[c].first, t.begin() + cols[c].second);
                }
                out.insert(out.end(), t.begin() + close + 1, t.end());
                t = out;
            } else if (open >= 0 && !t[size_t(open)].is("CONSTRAINT") && !t[size_t(open)].is("PRIMARY") && !t[size_t(open)].is("UNIQUE")
                       && !t[size_t(open)].is("FOREIGN") && !t[size_t(open)].is("CHECK")) {
                t[size_t(add)].text = QStringLiteral("ADD COLUMN");
            }
        }
    }
    return rewrite(db::joinTokens(t));
}

}  // namespace pg
