/*
 * Ties each "$n" of a PostgreSQL statement to a column, a Null test or a function call by looking
 * at the tokens around it. bindShape answers from a cache shared by the process; on a miss shapeOf
 * builds the answer, splitting the text with serverTokens, gathering tables and aliases with
 * tablesOf and then testing both neighbours of each bind. insertColumnPlaces works on the same
 * text last, and the columns it finds replace those found by comparison. Matching knows no grammar
 * and no scopes: subqueries and the outer query share one table list, and a bind that fits no
 * pattern is left without a column.
 */
#include "pg/BindPlaces.h"

#include "db/SqlTokenizer.h"
#include "oracle/Dialect.h"
#include "oracle/DialectStages.h"

#include <QHash>
#include <QMutex>
#include <QSet>

namespace pg {

namespace {

using db::Token;
using db::TokenKind;

// The server text's tokens, each "$n" one token of kind Bind.
std::vector<Token> serverTokens(const QByteArray &pgSql)
{
    std::vector<Token> t = db::tokenize(QString::fromUtf8(pgSql));
    std::vector<Token> out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        // The tokenizer gives "$" and its digits apart. Joined, "$12" counts as one token, which
        // the neighbour tests and the one-token item test of insertColumnPlaces rely on. A number
        // with a decimal point is no bind number and stays apart.
        if (t[i].sym("$") && i + 1 < t.size() && t[i + 1].kind == TokenKind::Number && !t[i + 1].text.contains(QLatin1Char('.'))) {
            out.push_back(Token{TokenKind::Bind, QLatin1Char('$') + t[i + 1].text});
            ++i;
            continue;
        }
        out.push_back(std::move(t[i]));
    }
    return out;
}

// 0 stands for "no bind", as server binds count from 1. A Bind token whose text does not start
// with "$" gives 0 too, such as one that shapeOf has turned into NULL.
int bindNumber(const Token &t) { return t.kind == TokenKind::Bind && t.text.startsWith(QLatin1Char('$')) ? t.text.mid(1).toInt() : 0; }

// True for anything that cannot be a plain name here: the listed keywords, but also every token
// that is no Word, such as a symbol, a number, a bind or a quoted name. Callers use it to stop at
// the end of a name or alias, so a keyword missing from the list would be read as an alias or a
// column.
bool reserved(const Token &t)
{
    static const QSet<QString> words = {
        QStringLiteral("WHERE"), QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("INNER"), QStringLiteral("OUTER"), QStringLiteral("FULL"), QStringLiteral("CROSS"), QStringLiteral("SET"),
        QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("UNION"), QStringLiteral("HAVING"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("USING"), QStringLiteral("VALUES"), QStringLiteral("SELECT"), QStringLiteral("FROM"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("LIMIT"),
        QStringLiteral("FOR"), QStringLiteral("NATURAL"), QStringLiteral("LATERAL"), QStringLiteral("RETURNING"), QStringLiteral("AS"),
        QStringLiteral("WINDOW"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("OFFSET"), QStringLiteral("FETCH"),
        QStringLiteral("NOT"), QStringLiteral("IN"), QStringLiteral("EXISTS"), QStringLiteral("IS"), QStringLiteral("NULL"),
        QStringLiteral("CASE"), QStringLiteral("BETWEEN"), QStringLiteral("LIKE"), QStringLiteral("ALL"), QStringLiteral("ANY"),
        QStringLiteral("DISTINCT"), QStringLiteral("WITH"), QStringLiteral("INTO"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
        QStringLiteral("INSERT"), QStringLiteral("NOWAIT"), QStringLiteral("OF"), QStringLiteral("TRUE"), QStringLiteral("FALSE")};
    return t.kind != TokenKind::Word || words.contains(t.text.toUpper());
}

bool comparison(const Token &t)
{
    // LIKE, IN and BETWEEN are not among these; shapeOf handles IN by itself, and a bind right
    // after LIKE or BETWEEN gets no column from that operator.
    return t.sym("=") || t.sym("<>") || t.sym("!=") || t.sym("<") || t.sym(">") || t.sym("<=") || t.sym(">=");
}

// The tables the statement names after FROM, JOIN, UPDATE and INTO, and their aliases (upper
// case; an alias given to two tables names neither).
struct Tables {
    QStringList all;
    QHash<QString, QString> byAlias;
};

Tables tablesOf(const std::vector<Token> &t)
{
    Tables out;
    // Names already found ambiguous. Without this set a third mention would put the name back: for
    // "a x", "b x", "a x" the second drops x and the third must not restore it.
    QSet<QString> twice;
    const auto alias = [&](const QString &name, const QString &table) {
        const QString key = name.toUpper();
        if (twice.contains(key))
            return;
        const auto it = out.byAlias.constFind(key);
        // The same table named again under the same alias, as in two branches of a UNION, is no
        // conflict.
        if (it != out.byAlias.constEnd() && it.value() != table) {
            out.byAlias.remove(key);
            twice.insert(key);
            return;
        }
        out.byAlias.insert(key, table);
    };
    // Goes through every token whatever its depth, so the FROM of a subquery is met in its turn
    // even though the list walk below stops at its "(".
    for (int i = 0; i < int(t.size()); ++i) {
        if (!(t[size_t(i)].is("FROM") || t[size_t(i)].is("JOIN") || t[size_t(i)].is("UPDATE") || t[size_t(i)].is("INTO")))
            continue;
        for (int at = oracle::nextSignificant(t, i + 1); at >= 0;) {
            if (reserved(t[size_t(at)]))
                break;
            QString table = t[size_t(at)].text, last = table;
            int end = at;
            // The parts of a dotted name must touch: a blank around the dot ends the name.
            while (end + 2 < int(t.size()) && t[size_t(end + 1)].sym(".") && t[size_t(end + 2)].kind == TokenKind::Word) {
                last = t[size_t(end + 2)].text;
                table += QLatin1Char('.') + last;
                end += 2;
            }
            table = table.toLower();
            if (!out.all.contains(table))
                out.all << table;
            // A table's own name serves as an alias too, so "orders.id" resolves after "FROM
            // s.orders", with or without another alias.
            alias(last, table);
            int next = oracle::nextSignificant(t, end + 1);
            if (next >= 0 && t[size_t(next)].is("AS"))
                next = oracle::nextSignificant(t, next + 1);
            if (next >= 0 && !reserved(t[size_t(next)]) && !t[size_t(next)].sym("(")) {
                alias(t[size_t(next)].text, table);
                next = oracle::nextSignificant(t, next + 1);
            }
            if (next < 0 || !t[size_t(next)].sym(","))
                break;
            at = oracle::nextSignificant(t, next + 1);
        }
    }
    return out;
}

// The column written at [alias.]column ending at `end` (a word not followed by "(" or ".").
bool columnEndingAt(const std::vector<Token> &t, int end, const Tables &tables, BindShape::Place &place)
{
    // Each failing return leaves place without a new column: either untouched or cleared. shapeOf
    // passes call.result in directly and depends on that.
    if (end < 0 || t[size_t(end)].kind != TokenKind::Word || reserved(t[size_t(end)]))
        return false;
    const int after = oracle::nextSignificant(t, end + 1);
    if (after >= 0 && (t[size_t(after)].sym("(") || t[size_t(after)].sym(".")))
        return false;
    place.column = t[size_t(end)].text.toLower();
    // Only the word right before the dot counts, so "s.orders.id" is looked up as ORDERS. An
    // unknown or ambiguous alias gives no table, and the column is then dropped rather than
    // offered for every table.
    if (end >= 2 && t[size_t(end - 1)].sym(".") && t[size_t(end - 2)].kind == TokenKind::Word) {
        const QString table = tables.byAlias.value(t[size_t(end - 2)].text.toUpper());
        place.tables = table.isEmpty() ? QStringList() : QStringList{table};
    } else {
        // Without an alias the text does not tell the owner, so each table of the statement is a
        // candidate.
        place.tables = tables.all;
    }
    if (place.tables.isEmpty())
        place.column.clear();
    return !place.column.isEmpty();
}

// The column starting at `start` ([alias.]column), compared with a bind before it.
bool columnStartingAt(const std::vector<Token> &t, int start, const Tables &tables, BindShape::Place &place)
{
    if (start < 0 || t[size_t(start)].kind != TokenKind::Word)
        return false;
    // For "o.id" the column's own word is two tokens on; columnEndingAt expects that position, not
    // the alias.
    int end = start;
    if (start + 2 < int(t.size()) && t[size_t(start + 1)].sym(".") && t[size_t(start + 2)].kind == TokenKind::Word)
        end = start + 2;
    const int after = oracle::nextSignificant(t, end + 1);
    // Only a column standing alone: "col + 1" is another value.
    if (after >= 0 && !(t[size_t(after)].sym(")") || t[size_t(after)].sym(",") || t[size_t(after)].sym(";") || reserved(t[size_t(after)])))
        return false;
    return columnEndingAt(t, end, tables, place);
}

}  // namespace

bool insertColumnPlaces(const QString &pgSql, QString &table, QStringList &columns, std::vector<int> &columnOf)
{
    // The three results are added to, not reset, so the caller passes them empty.
    const std::vector<Token> t = serverTokens(pgSql.toUtf8());
    int i = oracle::significant(t, 0);
    if (i < 0 || !t[size_t(i)].is("INSERT"))
        return false;
    i = oracle::nextSignificant(t, i + 1);
    if (i < 0 || !t[size_t(i)].is("INTO"))
        return false;
    for (i = oracle::nextSignificant(t, i + 1); i >= 0 && i < int(t.size()) && !t[size_t(i)].sym("(") && !t[size_t(i)].blank(); ++i)
        table += t[size_t(i)].text;
    // Without a column list, as in "INSERT INTO t SELECT ...", the next token is no "(" and the
    // function gives up, since positions could not be turned into names.
    const int open = oracle::nextSignificant(t, i);
    const int close = open < 0 || !t[size_t(open)].sym("(") ? -1 : oracle::matchForward(t, open, "(", ")", false);
    if (table.isEmpty() || close < 0)
        return false;
    QString column;
    // Runs up to and including the closing parenthesis, which ends the last column as a comma ends
    // the others.
    for (int k = open + 1; k <= close; ++k) {
        if (t[size_t(k)].sym(",") || k == close) {
            columns << column;
            column.clear();
        } else if (!t[size_t(k)].blank()) {
            column += t[size_t(k)].text;
        }
    }
    // item is the position in the current list, -1 while outside one; tokens met then are ignored.
    int depth = 0, item = -1;
    bool any = false;
    // The items of a select list, or of VALUES (...): each bind that is a whole item fills the
    // column of its position.
    const int values = oracle::nextSignificant(t, close + 1);
    const bool isValues = values >= 0 && t[size_t(values)].is("VALUES");
    int bind = 0, parts = 0;
    const auto endItem = [&] {
        // An item counts when its one significant token is the bind: "$1 + 1" or "f($1)" has more
        // parts and is no column's plain value. Items beyond the column list are dropped, so each
        // position stored is a valid index into columns.
        if (item >= 0 && item < int(columns.size()) && bind >= 1 && parts == 1) {
            // Binds may come in any order. For (a, b, c) VALUES ($2, now(), $1), $2 first makes
            // columnOf {-1, 0}, then $1 makes it {2, 0}. A bind filling two columns keeps the
            // later one.
            if (int(columnOf.size()) < bind)
                columnOf.resize(size_t(bind), -1);
            columnOf[size_t(bind - 1)] = item;
            any = true;
        }
        bind = 0;
        parts = 0;
    };
    const auto take = [&](const Token &tok) {
        if (tok.blank())
            return;
        ++parts;
        // Holds the number of the latest token alone, which is why endItem also asks for parts ==
        // 1.
        bind = bindNumber(tok);
    };
    for (int k = close + 1; k < int(t.size()); ++k) {
        const Token &tok = t[size_t(k)];
        if (isValues) {
            // The depth changes inside the condition even when the comparison fails. Depth 1 opens
            // a row and starts again at column 0, so in "($1, $2), ($3, $4)" $3 fills the first
            // column; a deeper "(" falls through and counts as a part of its item.
            if (tok.sym("(") && ++depth == 1) {
                item = 0;
                bind = parts = 0;
                continue;
            }
            if (tok.sym(")") && --depth == 0) {
                endItem();
                item = -1;
                continue;
            }
            if (depth == 1 && tok.sym(",")) {
                endItem();
                ++item;
            } else if (item >= 0) {
                take(tok);
            }
            continue;
        }
        if (tok.sym("("))
            ++depth;
        else if (tok.sym(")"))
            --depth;
        // Each SELECT at the top level starts again at column 0, which covers the branches of a
        // UNION ALL. Those inside parentheses belong to an item.
        if (depth == 0 && tok.is("SELECT")) {
            item = 0;
            bind = parts = 0;
            continue;
        }
        if (item < 0)
            continue;
        // Leaving the select list sets item back to -1, so binds in the WHERE that follows are not
        // taken for column values.
        if (depth == 0 && (tok.is("FROM") || tok.is("UNION") || tok.sym(";"))) {
            endItem();
            item = -1;
        } else if (depth == 0 && tok.sym(",")) {
            endItem();
            ++item;
        } else {
            take(tok);
        }
    }
    // A select list may end with the text, without FROM or ";". After VALUES item is already -1
    // and this does nothing.
    endItem();
    return any;
}

// Builds the shape in one pass over the binds, then applies the INSERT columns. A bind may occur
// several times: its flags add up, while the first column found and the first call found are kept.
static std::shared_ptr<const BindShape> shapeOf(const QByteArray &pgSql, int binds)
{
    auto shape = std::make_shared<BindShape>();
    shape->places.resize(size_t(binds));
    shape->nullTested.resize(size_t(binds), false);
    shape->elsewhere.resize(size_t(binds), false);
    shape->callArgument.resize(size_t(binds), false);
    shape->calls.resize(size_t(binds));
    std::vector<Token> t = serverTokens(pgSql);
    const Tables tables = tablesOf(t);
    // The token that opened the group each token stands in (-1 at the top).
    std::vector<int> opener(t.size(), -1);
    std::vector<int> open;
    for (int i = 0; i < int(t.size()); ++i) {
        // Recorded before the stack changes, so "(" carries the group around it while ")" carries
        // its own "(".
        opener[size_t(i)] = open.empty() ? -1 : open.back();
        if (t[size_t(i)].sym("("))
            open.push_back(i);
        else if (t[size_t(i)].sym(")") && !open.empty())
            open.pop_back();
    }
    bool neutralized = false;
    for (int i = 0; i < int(t.size()); ++i) {
        const int n = bindNumber(t[size_t(i)]);
        // The result vectors have exactly `binds` entries; a higher number in the text has no
        // slot.
        if (n < 1 || n > binds)
            continue;
        const size_t b = size_t(n - 1);
        const int prev = oracle::prevSignificant(t, i - 1), next = oracle::nextSignificant(t, i + 1);
        // "$n IS [NOT] NULL" (and "($n) IS [NOT] DISTINCT FROM (NULL)", DECODE's test for Null)
        // says nothing of its type: read as NULL IS [NOT] NULL when described.
        int is = next;
        if (prev >= 0 && next >= 0 && t[size_t(prev)].sym("(") && t[size_t(next)].sym(")")) {
            const int call = oracle::prevSignificant(t, prev - 1);  // "f($n) IS NULL" tests the call's value
            // Symbols and keywords count as reserved, so "AND ($1) IS NULL" is a test of the bind
            // itself.
            if (call < 0 || reserved(t[size_t(call)]))
                is = oracle::nextSignificant(t, next + 1);
        }
        if (is >= 0 && t[size_t(is)].is("IS")) {
            int k = oracle::nextSignificant(t, is + 1);
            if (k >= 0 && t[size_t(k)].is("NOT"))
                k = oracle::nextSignificant(t, k + 1);
            if (k >= 0 && t[size_t(k)].is("DISTINCT")) {
                k = oracle::nextSignificant(t, k + 1);
                k = k >= 0 && t[size_t(k)].is("FROM") ? oracle::nextSignificant(t, k + 1) : -1;
                bool wrapped = false;
                if (k >= 0 && t[size_t(k)].sym("(")) {
                    wrapped = true;
                    k = oracle::nextSignificant(t, k + 1);
                }
                const int close = k >= 0 ? oracle::nextSignificant(t, k + 1) : -1;
                // Inside parentheses NULL must stand alone; "(NULL || x)" is another value.
                if (k >= 0 && t[size_t(k)].is("NULL") && wrapped && !(close >= 0 && t[size_t(close)].sym(")")))
                    k = -1;
            }
            if (k >= 0 && t[size_t(k)].is("NULL")) {
                shape->nullTested[b] = true;
                // Only the text changes, the token count does not, so the positions in opener stay
                // valid. The bind's other occurrences keep their "$n".
                t[size_t(i)].text = QStringLiteral("NULL");
                neutralized = true;
                continue;
            }
        }
        // Reached for occurrences that are no Null test. "$1 IS NULL OR c = $1" sets both flags
        // and gives $1 the column c.
        shape->elsewhere[b] = true;
        BindShape::Place place;
        if (shape->places[b].column.isEmpty()) {
            // The column is looked for on the left first, then on the right. On the right an
            // operator before the bind rules it out: in "x - $1 = c" the column is compared with
            // the difference, not with $1.
            if (prev >= 0 && comparison(t[size_t(prev)]) && columnEndingAt(t, oracle::prevSignificant(t, prev - 1), tables, place))
                shape->places[b] = place;
            else if (next >= 0 && comparison(t[size_t(next)]) && columnStartingAt(t, oracle::nextSignificant(t, next + 1), tables, place)
                     && (prev < 0 || !(t[size_t(prev)].sym("+") || t[size_t(prev)].sym("-") || t[size_t(prev)].sym("*") || t[size_t(prev)].sym("/")
                                       || t[size_t(prev)].sym("||"))))
                shape->places[b] = place;
        }
        // A whole item of a group: of "col IN (...)", or an argument of a call.
        const bool whole = prev >= 0 && next >= 0 && (t[size_t(prev)].sym("(") || t[size_t(prev)].sym(","))
                           && (t[size_t(next)].sym(")") || t[size_t(next)].sym(","));
        // The innermost "(" around the bind; the word before it tells an IN list from a call.
        const int group = opener[size_t(i)];
        if (whole && group >= 0) {
            const int before = oracle::prevSignificant(t, group - 1);
            if (before >= 0 && t[size_t(before)].is("IN")) {
                int col = oracle::prevSignificant(t, before - 1);
                if (col >= 0 && t[size_t(col)].is("NOT"))
                    col = oracle::prevSignificant(t, col - 1);
                if (shape->places[b].column.isEmpty() && columnEndingAt(t, col, tables, place))
                    shape->places[b] = place;
            } else if (before >= 0 && !reserved(t[size_t(before)]) && !shape->callArgument[b]) {
                // Later calls with the same bind are passed over, so function, position and result
                // all describe one call.
                shape->callArgument[b] = true;
                BindShape::Call &call = shape->calls[b];
                call.function = t[size_t(before)].text.toLower();
                int nameStart = before;
                if (before >= 2 && t[size_t(before - 1)].sym(".") && t[size_t(before - 2)].kind == TokenKind::Word) {
                    call.function = t[size_t(before - 2)].text.toLower() + QLatin1Char('.') + call.function;
                    // The name starts at its schema, so the search for a comparison has to begin
                    // before that: in "c = ora.nvl($1, 0)" it must find "=", not the dot.
                    nameStart = before - 2;
                }
                const int ahead = oracle::prevSignificant(t, nameStart - 1);
                const int close = oracle::matchForward(t, group, "(", ")", false);
                const int behind = close < 0 ? -1 : oracle::nextSignificant(t, close + 1);
                // The right side is tried when the left gives no column, as in "trunc($1) = c".
                if (!(ahead >= 0 && comparison(t[size_t(ahead)]) && columnEndingAt(t, oracle::prevSignificant(t, ahead - 1), tables, call.result))
                    && behind >= 0 && comparison(t[size_t(behind)]))
                    columnStartingAt(t, oracle::nextSignificant(t, behind + 1), tables, call.result);
                // Commas count when their opener is this group. For $1 in "f(a, g(b, c), $1)" that
                // gives 3 arguments and position 2; the comma inside g belongs to another group.
                call.arguments = 1;
                for (int k = group + 1; k < int(t.size()) && !(t[size_t(k)].sym(")") && opener[size_t(k)] == opener[size_t(group)]); ++k)
                    if (t[size_t(k)].sym(",") && opener[size_t(k)] == group) {
                        ++call.arguments;
                        if (k < i)
                            ++call.position;
                    }
            }
        }
    }
    // The columns an INSERT's binds fill.
    QString table;
    QStringList columns;
    // An INSERT target is certain, so it replaces a place found by comparison and names a single
    // table. Binds that fill no column keep what the loop found.
    std::vector<int> columnOf;
    if (insertColumnPlaces(QString::fromUtf8(pgSql), table, columns, columnOf))
        for (size_t b = 0; b < columnOf.size() && b < shape->places.size(); ++b)
            if (columnOf[b] >= 0)
                shape->places[b] = BindShape::Place{QStringList{table.toLower()}, columns.at(columnOf[b]).toLower()};
    // Stays empty when no bind was replaced.
    if (neutralized)
        shape->describeText = db::joinTokens(t).toUtf8();
    return shape;
}

std::shared_ptr<const BindShape> bindShape(const QByteArray &pgSql, int binds)
{
    static QMutex mutex;
    // Shared pointers let a caller keep its shape after the cache has been cleared or the entry
    // replaced.
    static QHash<QByteArray, std::shared_ptr<const BindShape>> shapes;
    {
        // The lock is let go before shapeOf runs, so a long statement does not hold up other
        // threads. Two threads may then build the same shape; the later insert replaces an equal
        // one.
        QMutexLocker lock(&mutex);
        const auto it = shapes.constFind(pgSql);
        // The key is the text alone, so an entry built for another number of binds is rebuilt and
        // replaced: its vectors would have the wrong length.
        if (it != shapes.constEnd() && int(it.value()->places.size()) == binds)
            return it.value();
    }
    std::shared_ptr<const BindShape> shape = shapeOf(pgSql, binds);
    QMutexLocker lock(&mutex);
    // Bounds memory for statements whose text keeps changing: past 20000 entries all are dropped
    // and built again when next asked for.
    if (shapes.size() > 20000)
        shapes.clear();
    shapes.insert(pgSql, shape);
    return shape;
}

}  // namespace pg
