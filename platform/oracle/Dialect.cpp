#include "oracle/Dialect.h"
#include "oracle/DialectStages.h"
#include "oracle/WholeResult.h"

#include "oracle/Registry.h"

#include "db/DatabaseError.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace oracle {

const QStringList &knownSchemas()
{
    static const QStringList schemas = {
        QStringLiteral("NOVRA"),     QStringLiteral("NOVRA_VEN"), QStringLiteral("NOVRA_FIN"),
        QStringLiteral("NOVRA_MAT"), QStringLiteral("NOVRA_FIS"), QStringLiteral("NOVRA_NFE"),
        QStringLiteral("NOVRA_PEC"), QStringLiteral("NOVRA_RH"),  QStringLiteral("NOVRA_GER"),
        QStringLiteral("NOVRA_COOP"), QStringLiteral("NOVRA_PCP"), QStringLiteral("NOVRA_FRO"), QStringLiteral("NOVRA_PDV"), QStringLiteral("NOVRA_ACAD"), QStringLiteral("NOVRA_AGR"), QStringLiteral("NOVRA_MAN"),
        QStringLiteral("SYS")};
    return schemas;
}

bool isSchema(const QString &word)
{
    return knownSchemas().contains(word.toUpper());
}

QString sqlFunctionName(const QString &routineName)
{
    return QLatin1Char('"') + routineName.toUpper() + QLatin1Char('"');
}

int significant(const std::vector<Token> &tokens, int n)
{
    int seen = 0;
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (tokens[size_t(i)].blank())
            continue;
        if (seen == n)
            return i;
        ++seen;
    }
    return -1;
}

QString firstWord(const std::vector<Token> &tokens, int skip)
{
    const int i = significant(tokens, skip);
    return i < 0 ? QString() : tokens[size_t(i)].text.toUpper();
}

int nextSignificant(const std::vector<Token> &t, int from)
{
    for (int i = from; i < int(t.size()); ++i)
        if (!t[size_t(i)].blank())
            return i;
    return -1;
}

int prevSignificant(const std::vector<Token> &t, int from)
{
    for (int i = from; i >= 0; --i)
        if (!t[size_t(i)].blank())
            return i;
    return -1;
}

static Token word(const QString &s) { return Token{TokenKind::Word, s}; }
static Token sym(const QString &s) { return Token{TokenKind::Symbol, s}; }

// First token of the query level that holds position at: just after its unmatched '(' or 0.
static int levelStart(const std::vector<Token> &t, int at)
{
    int depth = 0;
    for (int j = at - 1; j >= 0; --j) {
        if (t[size_t(j)].sym(")"))
            ++depth;
        else if (t[size_t(j)].sym("(")) {
            if (depth == 0)
                return j + 1;
            --depth;
        }
    }
    return 0;
}

// First word of the level in [from, to) at parenthesis depth 0 that is one of words, or -1.
static int topLevelWord(const std::vector<Token> &t, int from, int to, std::initializer_list<const char *> words)
{
    int depth = 0;
    for (int j = from; j < to; ++j) {
        const Token &k = t[size_t(j)];
        if (k.sym("("))
            ++depth;
        else if (k.sym(")"))
            --depth;
        else if (depth == 0)
            for (const char *w : words)
                if (k.is(w))
                    return j;
    }
    return -1;
}

// Oracle numbers the rows before it groups, counts or removes duplicates: a level that does
// any of these reads its rows from a limited subquery of its single table. Returns false when
// the level's FROM is not a single table.
static bool limitBeforeAggregate(std::vector<Token> &t, int begin, int end, qint64 limit, int &shift)
{
    shift = 0;
    const int select = topLevelWord(t, begin, end, {"SELECT"});
    const int from = select < 0 ? -1 : topLevelWord(t, select + 1, end, {"FROM"});
    if (from < 0)
        return true;
    bool aggregate = firstWord(std::vector<Token>(t.begin() + select + 1, t.begin() + from)) == QLatin1String("DISTINCT");
    for (int j = select + 1; j < from && !aggregate; ++j) {
        const Token &k = t[size_t(j)];
        if (k.is("COUNT") || k.is("SUM") || k.is("MIN") || k.is("MAX") || k.is("AVG")) {
            const int n = nextSignificant(t, j + 1);
            aggregate = n >= 0 && t[size_t(n)].sym("(");
        }
    }
    const int where = topLevelWord(t, from + 1, end, {"WHERE"});
    int tail = topLevelWord(t, from + 1, end, {"GROUP", "HAVING", "ORDER", "UNION", "INTERSECT", "MINUS", "EXCEPT"});
    if (tail >= 0 && t[size_t(tail)].is("GROUP"))
        aggregate = true;
    if (!aggregate)
        return false;
    if (tail < 0)
        tail = end;
    // The single table and its alias.
    std::vector<Token> source;
    for (int j = from + 1; j < (where < 0 ? tail : where); ++j)
        if (!t[size_t(j)].blank())
            source.push_back(t[size_t(j)]);
    QString table, alias;
    size_t k = 0;
    while (k < source.size() && (source[k].kind == TokenKind::Word || source[k].kind == TokenKind::QuotedName || source[k].sym("."))) {
        if (source[k].is("AS") || (k > 0 && !source[k - 1].sym(".") && !source[k].sym(".")))
            break;
        table += source[k].text;
        ++k;
    }
    if (k < source.size() && source[k].is("AS"))
        ++k;
    if (k < source.size() && (source[k].kind == TokenKind::Word || source[k].kind == TokenKind::QuotedName))
        alias = source[k++].text;
    if (table.isEmpty() || k != source.size())
        throw EDatabaseError(QStringLiteral("ORA-03001: unimplemented feature (ROWNUM com agrupamento sobre mais de uma tabela)"), 3001);
    if (alias.isEmpty()) {
        const QStringList parts = table.split(QLatin1Char('.'));
        alias = parts.size() >= 2 && isSchema(parts[0]) ? QStringLiteral("\"%1.%2\"").arg(parts[0].toUpper(), parts[1].toUpper()) : table;
    }
    t.insert(t.begin() + tail, Token{TokenKind::Space, QStringLiteral(" LIMIT %1) %2 ").arg(limit).arg(alias)});
    t.insert(t.begin() + from + 1, Token{TokenKind::Space, QStringLiteral(" (SELECT * FROM ")});
    shift = 1;
    return true;
}

// "WHERE ROWNUM = 1", "AND ROWNUM <= n", "AND ROWNUM < n": the condition becomes 1 = 1 and the
// query level it belongs to gets a LIMIT.
void rewriteRownum(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("ROWNUM"))
            continue;
        const int before = prevSignificant(t, i - 1);
        const int op = nextSignificant(t, i + 1);
        int num = op < 0 ? -1 : nextSignificant(t, op + 1);
        const int minus = num >= 0 && t[size_t(num)].sym("-") ? num : -1;
        if (minus >= 0)
            num = nextSignificant(t, minus + 1);
        const bool condition = before >= 0 && (t[size_t(before)].is("WHERE") || t[size_t(before)].is("AND")) && op >= 0
                               && num >= 0 && t[size_t(num)].kind == TokenKind::Number
                               && (t[size_t(op)].sym("=") || t[size_t(op)].sym("<") || t[size_t(op)].sym("<="));
        if (!condition) {
            t[size_t(i)] = word(QStringLiteral("ROW_NUMBER() OVER ()"));
            continue;
        }
        // ROWNUM takes 1, 2, 3...: "< 2.5" keeps two rows, "<= 1.5" one, "= 1" one, "< 0" none.
        const double n = t[size_t(num)].text.toDouble();
        const double bound = minus >= 0 ? -n : n;
        double rows = 0;
        if (t[size_t(op)].sym("<"))
            rows = std::ceil(bound) - 1;
        else if (t[size_t(op)].sym("<="))
            rows = std::floor(bound);
        else
            rows = bound == 1 ? 1 : 0;
        const qint64 limit = qint64(std::clamp(rows, 0.0, 9e18));
        t[size_t(i)] = Token{TokenKind::Number, QStringLiteral("1")};
        t[size_t(op)] = sym(QStringLiteral("="));
        t[size_t(num)] = Token{TokenKind::Number, QStringLiteral("1")};
        if (minus >= 0)
            t[size_t(minus)] = Token{TokenKind::Space, QStringLiteral(" ")};
        // End of this query level: the closing parenthesis of the level, or the end of the text.
        int depth = 0;
        int end = int(t.size());
        for (int j = num + 1; j < int(t.size()); ++j) {
            if (t[size_t(j)].sym("("))
                ++depth;
            else if (t[size_t(j)].sym(")")) {
                if (depth == 0) {
                    end = j;
                    break;
                }
                --depth;
            } else if (depth == 0 && t[size_t(j)].sym(";")) {
                end = j;
                break;
            }
        }
        int shift = 0;
        if (limitBeforeAggregate(t, levelStart(t, i), end, limit, shift)) {
            i += shift;
            continue;
        }
        t.insert(t.begin() + end, Token{TokenKind::Space, QStringLiteral(" LIMIT %1 ").arg(limit)});
    }
}

static const QSet<QString> &builtinFunctions()
{
    static const QSet<QString> names = {
        QStringLiteral("NVL"), QStringLiteral("NVL2"), QStringLiteral("DECODE"), QStringLiteral("TRUNC"),
        QStringLiteral("ROUND"), QStringLiteral("TO_CHAR"), QStringLiteral("TO_DATE"), QStringLiteral("TO_NUMBER"),
        QStringLiteral("ADD_MONTHS"), QStringLiteral("LAST_DAY"), QStringLiteral("MONTHS_BETWEEN"),
        QStringLiteral("INSTR"), QStringLiteral("LPAD"), QStringLiteral("RPAD"), QStringLiteral("GREATEST"),
        QStringLiteral("LEAST"), QStringLiteral("UPPER"), QStringLiteral("LOWER"), QStringLiteral("SUBSTR"),
        QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MAX"), QStringLiteral("MIN"),
        QStringLiteral("AVG"), QStringLiteral("TRIM"), QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),
        QStringLiteral("REPLACE"), QStringLiteral("LENGTH"), QStringLiteral("ABS"), QStringLiteral("MOD"),
        QStringLiteral("COALESCE"), QStringLiteral("NULLIF"), QStringLiteral("CONCAT"), QStringLiteral("EXISTS")};
    return names;
}

// COUNT(DISTINCT x) OVER (...): neither SQLite nor PostgreSQL has DISTINCT in window functions,
// so the count of distinct values over the window is a window function of our own.
void rewriteCountDistinctOver(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("COUNT"))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open < 0 || !t[size_t(open)].sym("("))
            continue;
        const int distinct = nextSignificant(t, open + 1);
        if (distinct < 0 || !t[size_t(distinct)].is("DISTINCT"))
            continue;
        int depth = 0;
        int close = -1;
        for (int j = open; j < int(t.size()); ++j) {
            if (t[size_t(j)].sym("("))
                ++depth;
            else if (t[size_t(j)].sym(")") && --depth == 0) {
                close = j;
                break;
            }
        }
        const int over = close < 0 ? -1 : nextSignificant(t, close + 1);
        if (over < 0 || !t[size_t(over)].is("OVER"))
            continue;
        t[size_t(i)] = word(QStringLiteral("ORA_COUNT_DISTINCT"));
        t[size_t(distinct)] = Token{TokenKind::Space, QStringLiteral(" ")};
    }
}

// TABLE(pkg.fn(args)) in FROM: a registered table function gives its rows as a JSON array of
// arrays; json_each reads them back as a subquery with the function's columns.
static void rewriteTableFunctions(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("TABLE"))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open < 0 || !t[size_t(open)].sym("("))
            continue;
        const int nameStart = nextSignificant(t, open + 1);
        if (nameStart < 0 || t[size_t(nameStart)].kind != TokenKind::Word)
            continue;
        QString name = t[size_t(nameStart)].text;
        int j = nameStart;
        while (j + 2 < int(t.size()) && t[size_t(j + 1)].sym(".") && t[size_t(j + 2)].kind == TokenKind::Word) {
            name += QLatin1Char('.') + t[size_t(j + 2)].text;
            j += 2;
        }
        const QStringList columns = tableFunctionColumns(name);
        if (columns.isEmpty())
            continue;
        int depth = 0, close = -1;
        for (int k = open; k < int(t.size()); ++k) {
            if (t[size_t(k)].sym("("))
                ++depth;
            else if (t[size_t(k)].sym(")") && --depth == 0) {
                close = k;
                break;
            }
        }
        if (close < 0)
            continue;
        std::vector<Token> sub{sym(QStringLiteral("(")), word(QStringLiteral("SELECT "))};
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0)
                sub.push_back(sym(QStringLiteral(", ")));
            sub.push_back(word(QStringLiteral("JSON_EXTRACT")));
            sub.push_back(sym(QStringLiteral("(")));
            sub.push_back(word(QStringLiteral("ORA_TF.VALUE")));
            sub.push_back(sym(QStringLiteral(", ")));
            sub.push_back(Token{TokenKind::String, QStringLiteral("'$[%1]'").arg(c)});
            sub.push_back(sym(QStringLiteral(") ")));
            sub.push_back(word(columns[c]));
        }
        sub.push_back(word(QStringLiteral(" FROM JSON_EACH")));
        sub.push_back(sym(QStringLiteral("(")));
        sub.insert(sub.end(), t.begin() + nameStart, t.begin() + close);
        sub.push_back(sym(QStringLiteral(")")));
        sub.push_back(word(QStringLiteral(" ORA_TF")));
        sub.push_back(sym(QStringLiteral(")")));
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, sub.begin(), sub.end());
        i += int(sub.size()) - 1;
    }
}

// The items of every ORDER BY (a window's too): the first and last significant token of each.
static std::vector<std::pair<int, int>> orderByItems(const std::vector<Token> &t)
{
    std::vector<std::pair<int, int>> items;
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("ORDER"))
            continue;
        const int by = nextSignificant(t, i + 1);
        if (by < 0 || !t[size_t(by)].is("BY"))
            continue;
        int depth = 0, first = -1, last = -1;
        auto endItem = [&] {
            if (last >= 0)
                items.emplace_back(first, last);
            first = last = -1;
        };
        int k = by + 1;
        for (; k < int(t.size()); ++k) {
            const Token &tok = t[size_t(k)];
            if (tok.blank())
                continue;
            if (tok.sym("(")) {
                ++depth;
            } else if (tok.sym(")")) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0) {
                if (tok.sym(";"))
                    break;
                if (tok.sym(",")) {
                    endItem();
                    continue;
                }
                if (tok.kind == TokenKind::Word) {
                    static const char *const stops[] = {"LIMIT", "OFFSET", "FETCH", "ROWS", "RANGE", "GROUPS", "UNION",
                                                        "INTERSECT", "EXCEPT", "MINUS", "FOR"};
                    bool stop = false;
                    for (const char *w : stops)
                        stop = stop || tok.is(w);
                    if (stop)
                        break;
                }
            }
            if (first < 0)
                first = k;
            last = k;
        }
        endItem();
        i = k - 1;
    }
    return items;
}

// Oracle sorts Nulls last ascending and first descending; SQLite the other way round. Every
// ORDER BY item without its own NULLS gets Oracle's.
static void rewriteOrderByNulls(std::vector<Token> &t)
{
    std::vector<std::pair<int, bool>> inserts;  // after this token; descending
    for (const auto &[first, last] : orderByItems(t)) {
        bool hasNulls = false;
        for (int k = first, depth = 0; k <= last; ++k) {
            const Token &tok = t[size_t(k)];
            depth += tok.sym("(") ? 1 : tok.sym(")") ? -1 : 0;
            hasNulls = hasNulls || (depth == 0 && tok.is("NULLS"));
        }
        if (!hasNulls)
            inserts.emplace_back(last, t[size_t(last)].is("DESC"));
    }
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
        t.insert(t.begin() + it->first + 1, word(it->second ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST")));
}

// A word's text in upper case as ASCII into `out` (room for `room` characters and the end), or
// false when it is longer or holds any other character (the caller then compares as Token::is
// does, Unicode's case folding included). Every rewrite walks every token of a statement and asks
// most of them for a few words; this asks once, without a case-insensitive compare per word.
static bool asciiUpper(const QString &text, char *out, qsizetype room)
{
    if (text.size() > room)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return false;
        out[i] = c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : char(c);
    }
    out[text.size()] = '\0';
    return true;
}

namespace {
// A fixed list of upper-case words, asked by a word token in any case.
class WordList {
public:
    WordList(std::initializer_list<const char *> words) : m_words(words)
    {
        std::sort(m_words.begin(), m_words.end(), [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
        for (const char *w : m_words)
            m_longest = std::max<qsizetype>(m_longest, qsizetype(std::strlen(w)));
    }
    bool holds(const Token &k) const
    {
        if (k.kind != TokenKind::Word || k.text.size() > m_longest)
            return false;
        char up[32];
        if (m_longest >= qsizetype(sizeof up) || !asciiUpper(k.text, up, m_longest)) {
            for (const char *w : m_words)
                if (k.is(w))
                    return true;
            return false;
        }
        return std::binary_search(m_words.begin(), m_words.end(), static_cast<const char *>(up),
                                  [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    }

private:
    std::vector<const char *> m_words;
    qsizetype m_longest = 0;
};
}  // namespace

// Words that end an operand of || (clause and condition words); a word before "(" that is one of
// them opens a group, not a call.
static bool clauseWord(const Token &k)
{
    static const WordList words = {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "LIKE", "BETWEEN",
                                   "THEN", "ELSE", "WHEN", "CASE", "END", "ON", "AS", "BY", "SET", "VALUES",
                                   "INTO", "GROUP", "ORDER", "HAVING", "UNION", "ALL", "DISTINCT", "EXISTS",
                                   "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "USING", "RETURN",
                                   "RETURNING", "WITH", "ESCAPE", "PRIOR", "CONNECT", "START", "ANY", "SOME",
                                   "UPDATE", "DELETE", "INSERT", "MINUS", "INTERSECT", "EXCEPT", "OVER",
                                   "BEGIN", "DECLARE", "LIMIT", "OFFSET", "FOR", "CROSS", "NATURAL"};
    return words.holds(k);
}

static bool nameToken(const Token &k) { return (k.kind == TokenKind::Word && !clauseWord(k)) || k.kind == TokenKind::QuotedName; }

int matchForward(const std::vector<Token> &t, int at, const char *open, const char *close, bool words)
{
    int depth = 0;
    for (int j = at; j < int(t.size()); ++j) {
        const Token &k = t[size_t(j)];
        if (words ? k.is(open) : k.sym(open))
            ++depth;
        else if ((words ? k.is(close) : k.sym(close)) && --depth == 0)
            return j;
    }
    return -1;
}

static int matchBackward(const std::vector<Token> &t, int at, const char *open, const char *close, bool words)
{
    int depth = 0;
    for (int j = at; j >= 0; --j) {
        const Token &k = t[size_t(j)];
        if (words ? k.is(close) : k.sym(close))
            ++depth;
        else if ((words ? k.is(open) : k.sym(open)) && --depth == 0)
            return j;
    }
    return -1;
}

// Last token of the term starting at i (a sign, a name, call, literal, bind, group or CASE, and
// its * and / factors), or -1 when it is not one.
static int termEnd(const std::vector<Token> &t, int i)
{
    while (i >= 0 && (t[size_t(i)].sym("-") || t[size_t(i)].sym("+")))
        i = nextSignificant(t, i + 1);
    if (i < 0)
        return -1;
    const Token &k = t[size_t(i)];
    int end = -1;
    if (k.sym("(")) {
        end = matchForward(t, i, "(", ")", false);
    } else if (k.is("CASE")) {
        end = matchForward(t, i, "CASE", "END", true);
    } else if (k.kind == TokenKind::String || k.kind == TokenKind::Number || k.kind == TokenKind::Bind || k.sym("?")) {
        end = i;
    } else if (nameToken(k)) {
        end = i;
        while (end + 2 < int(t.size()) && t[size_t(end + 1)].sym(".") && nameToken(t[size_t(end + 2)]))
            end += 2;
        const int open = nextSignificant(t, end + 1);
        if (open >= 0 && t[size_t(open)].sym("("))
            end = matchForward(t, open, "(", ")", false);
    }
    if (end < 0)
        return -1;
    const int op = nextSignificant(t, end + 1);
    if (op >= 0 && (t[size_t(op)].sym("*") || t[size_t(op)].sym("/")))
        return termEnd(t, nextSignificant(t, op + 1));
    return end;
}

// First token of the term that ends at i (the mirror of termEnd), or -1.
static int termStart(const std::vector<Token> &t, int i)
{
    if (i < 0)
        return -1;
    const Token &k = t[size_t(i)];
    int start = -1;
    if (k.sym(")")) {
        start = matchBackward(t, i, "(", ")", false);
        if (start < 0)
            return -1;
        const int name = prevSignificant(t, start - 1);
        if (name >= 0 && t[size_t(name)].is("OVER"))
            return -1;
        if (name >= 0 && nameToken(t[size_t(name)])) {
            start = name;
            while (start >= 2 && t[size_t(start - 1)].sym(".") && nameToken(t[size_t(start - 2)]))
                start -= 2;
        }
    } else if (k.is("END")) {
        start = matchBackward(t, i, "CASE", "END", true);
    } else if (k.kind == TokenKind::String || k.kind == TokenKind::Number || k.kind == TokenKind::Bind || k.sym("?")) {
        start = i;
    } else if (nameToken(k)) {
        start = i;
        while (start >= 2 && t[size_t(start - 1)].sym(".") && nameToken(t[size_t(start - 2)]))
            start -= 2;
    }
    if (start < 0)
        return -1;
    const int before = prevSignificant(t, start - 1);
    if (before >= 0 && (t[size_t(before)].sym("*") || t[size_t(before)].sym("/")))
        return termStart(t, prevSignificant(t, before - 1));
    if (before >= 0 && (t[size_t(before)].sym("-") || t[size_t(before)].sym("+"))) {
        const int sign = prevSignificant(t, before - 1);
        const bool unary = sign < 0 || (t[size_t(sign)].kind == TokenKind::Symbol && !t[size_t(sign)].sym(")"))
                           || clauseWord(t[size_t(sign)]);
        if (unary)
            return before;
    }
    return start;
}

// Oracle's a || b skips a Null operand (only all-Null gives Null); SQLite's gives Null. Each
// chain of || becomes one ORA_CONCAT call; a chain whose operands cannot be told apart is left.
void rewriteConcatenation(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].sym("||"))
            continue;
        const int first = termStart(t, prevSignificant(t, i - 1));
        if (first < 0)
            continue;
        std::vector<std::pair<int, int>> operands{{first, i - 1}};
        int op = i, last = -1;
        while (op >= 0 && t[size_t(op)].sym("||")) {
            const int begin = nextSignificant(t, op + 1);
            const int end = termEnd(t, begin);
            if (end < 0) {
                last = -1;
                break;
            }
            operands.emplace_back(op + 1, end);
            last = end;
            op = nextSignificant(t, end + 1);
        }
        if (last < 0)
            continue;
        std::vector<Token> call{word(QStringLiteral("ORA_CONCAT")), sym(QStringLiteral("("))};
        for (size_t n = 0; n < operands.size(); ++n) {
            if (n)
                call.push_back(sym(QStringLiteral(",")));
            call.insert(call.end(), t.begin() + operands[n].first, t.begin() + operands[n].second + 1);
        }
        call.push_back(sym(QStringLiteral(")")));
        t.erase(t.begin() + first, t.begin() + last + 1);
        t.insert(t.begin() + first, call.begin(), call.end());
        i = first + 1;  // operands may hold chains of their own, inside their groups
    }
}

// DELETE table WHERE ... is Oracle's short form of DELETE FROM.
void rewriteDeleteWithoutFrom(std::vector<Token> &t)
{
    const int d = significant(t, 0);
    if (d >= 0 && t[size_t(d)].is("DELETE")) {
        const int n = nextSignificant(t, d + 1);
        if (n >= 0 && !t[size_t(n)].is("FROM"))
            t.insert(t.begin() + d + 1, word(QStringLiteral(" FROM")));
    }
}

// --- The plan of a query over a numbered subquery ------------------------------------------------
// SQLite cannot merge a FROM subquery that has a window function into its query; as the first
// source it runs it as a co-routine, and every reference to one of its columns then copies the
// value (text included) again. A query that reads such a subquery's columns several times each
// gets it as a materialised CTE instead, read in place. And when the query has nothing but that
// subquery and is ordered by the subquery's ROW_NUMBER, its rows already come in that order (the
// numbers are handed out as the window emits them, and a single scan keeps it), so the second
// sort of every result column goes.

void rewriteNoMerge(std::vector<Token> &t, const QString &fence)
{
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &c = t[size_t(i)];
        if (c.kind != TokenKind::Comment || !c.text.startsWith(QLatin1String("/*+")))
            continue;
        QString hint = c.text.mid(3, c.text.size() - 5).simplified().toUpper();
        if (!hint.split(QLatin1Char(' ')).contains(QLatin1String("NO_MERGE")))
            continue;
        const int select = prevSignificant(t, i - 1);
        const int open = select < 0 ? -1 : prevSignificant(t, select - 1);
        if (open < 0 || !t[size_t(select)].is("SELECT") || !t[size_t(open)].sym("("))
            continue;
        const int close = matchForward(t, open, "(", ")", false);
        if (close < 0)
            continue;
        // A level with a limit of its own (ROWNUM's is written as blank text) is kept apart already.
        bool limitada = topLevelWord(t, select, close, {"LIMIT", "OFFSET", "FETCH", "ROWNUM", "UNION", "MINUS", "INTERSECT", "EXCEPT"}) >= 0;
        for (int j = select; j < close && !limitada; ++j)
            limitada = t[size_t(j)].kind == TokenKind::Space && t[size_t(j)].text.contains(QLatin1String("LIMIT"), Qt::CaseInsensitive);
        if (limitada)
            continue;
        const std::vector<Token> more = tokenize(QLatin1Char(' ') + fence);
        t.insert(t.begin() + close, more.begin(), more.end());
    }
}

static const char *const kNumberedName = "ORA_NUMBERED";

// Alias of the single ROW_NUMBER() OVER (ORDER BY ...) of the select list [from, to) of a level,
// or empty when the list has any other window.
static QString rowNumberAlias(const std::vector<Token> &t, int from, int to)
{
    QString alias;
    int windows = 0;
    for (int j = topLevelWord(t, from, to, {"OVER"}); j >= 0; j = topLevelWord(t, j + 1, to, {"OVER"})) {
        ++windows;
        const int callClose = prevSignificant(t, j - 1);
        const int callOpen = callClose >= 0 && t[size_t(callClose)].sym(")") ? matchBackward(t, callClose, "(", ")", false) : -1;
        const int fn = callOpen >= 0 ? prevSignificant(t, callOpen - 1) : -1;
        const int open = nextSignificant(t, j + 1);
        const int close = open >= 0 && t[size_t(open)].sym("(") ? matchForward(t, open, "(", ")", false) : -1;
        const int first = open >= 0 ? nextSignificant(t, open + 1) : -1;
        if (fn < 0 || !t[size_t(fn)].is("ROW_NUMBER") || nextSignificant(t, callOpen + 1) != callClose || close < 0 || first < 0
            || !t[size_t(first)].is("ORDER"))
            return QString();
        int name = nextSignificant(t, close + 1);
        if (name >= 0 && t[size_t(name)].is("AS"))
            name = nextSignificant(t, name + 1);
        const int after = name >= 0 ? nextSignificant(t, name + 1) : -1;
        if (name < 0 || !nameToken(t[size_t(name)]) || t[size_t(name)].kind != TokenKind::Word || (after >= 0 && after < to && !t[size_t(after)].sym(",")))
            return QString();
        alias = t[size_t(name)].text.toUpper();
        j = close;
    }
    return windows == 1 ? alias : QString();
}

// True when [from, end) is "ORDER BY [alias.]column [ASC] [NULLS LAST]" and nothing else.
static bool orderedOnlyBy(const std::vector<Token> &t, int from, int end, const QString &alias, const QString &column)
{
    std::vector<QString> words;
    for (int j = from; j < end; ++j) {
        const Token &k = t[size_t(j)];
        if (k.blank())
            continue;
        if (k.sym(";") && nextSignificant(t, j + 1) < 0)
            break;
        if (k.kind != TokenKind::Word && !k.sym("."))
            return false;
        for (const QString &w : k.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words.push_back(w.toUpper());
    }
    std::vector<QString> bare{QStringLiteral("ORDER"), QStringLiteral("BY"), column};
    std::vector<QString> qualified{QStringLiteral("ORDER"), QStringLiteral("BY"), alias, QStringLiteral("."), column};
    for (std::vector<QString> *form : {&bare, &qualified}) {
        if (words.size() < form->size() || !std::equal(form->begin(), form->end(), words.begin()))
            continue;
        std::vector<QString> rest(words.begin() + long(form->size()), words.end());
        if (!rest.empty() && rest.front() == QLatin1String("ASC"))
            rest.erase(rest.begin());
        if (rest.empty() || rest == std::vector<QString>{QStringLiteral("NULLS"), QStringLiteral("LAST")})
            return true;
    }
    return false;
}

static void planNumberedSubquery(std::vector<Token> &t)
{
    const int select = significant(t, 0);
    if (select < 0 || !t[size_t(select)].is("SELECT"))
        return;
    const int n = int(t.size());
    const int from = topLevelWord(t, select + 1, n, {"FROM"});
    const int open = from < 0 ? -1 : nextSignificant(t, from + 1);
    if (open < 0 || !t[size_t(open)].sym("("))
        return;
    const int close = matchForward(t, open, "(", ")", false);
    const int inner = nextSignificant(t, open + 1);
    if (close < 0 || inner < 0 || !t[size_t(inner)].is("SELECT"))
        return;
    const int innerFrom = topLevelWord(t, inner + 1, close, {"FROM"});
    if (innerFrom < 0 || topLevelWord(t, inner + 1, close, {"UNION", "INTERSECT", "MINUS", "EXCEPT", "OVER"}) < 0)
        return;
    if (topLevelWord(t, inner + 1, close, {"UNION", "INTERSECT", "MINUS", "EXCEPT"}) >= 0)
        return;
    int aliasAt = nextSignificant(t, close + 1);
    if (aliasAt >= 0 && t[size_t(aliasAt)].is("AS"))
        aliasAt = nextSignificant(t, aliasAt + 1);
    if (aliasAt < 0 || t[size_t(aliasAt)].kind != TokenKind::Word || !nameToken(t[size_t(aliasAt)]))
        return;
    const QString alias = t[size_t(aliasAt)].text.toUpper();
    // Only the subquery: no join, no condition, no grouping, no compound around it.
    const int after = nextSignificant(t, aliasAt + 1);
    if (after >= 0 && !t[size_t(after)].is("ORDER") && !(t[size_t(after)].sym(";") && nextSignificant(t, after + 1) < 0))
        return;
    const int firstItem = nextSignificant(t, select + 1);
    if (firstItem < 0 || t[size_t(firstItem)].is("DISTINCT") || t[size_t(firstItem)].is("UNIQUE")
        || topLevelWord(t, select + 1, from, {"OVER"}) >= 0)
        return;
    for (const Token &k : t)
        if (k.is(kNumberedName))
            return;

    // References to the subquery's columns outside it.
    int references = 0;
    QSet<QString> columns;
    for (int j = 0; j + 2 < n; ++j) {
        if (j >= open && j <= close)
            continue;
        if (t[size_t(j)].kind == TokenKind::Word && t[size_t(j)].text.toUpper() == alias && t[size_t(j + 1)].sym(".")
            && t[size_t(j + 2)].kind == TokenKind::Word) {
            ++references;
            columns.insert(t[size_t(j + 2)].text.toUpper());
        }
    }
    if (after >= 0 && t[size_t(after)].is("ORDER")) {
        const QString number = rowNumberAlias(t, inner + 1, innerFrom);
        if (!number.isEmpty() && orderedOnlyBy(t, after, n, alias, number)) {
            int end = n;
            while (end > after && (t[size_t(end - 1)].blank() || t[size_t(end - 1)].sym(";")))
                --end;
            t.erase(t.begin() + after, t.begin() + end);
        }
    }
    if (references < 2 * int(columns.size()))
        return;
    std::vector<Token> out(t.begin(), t.begin() + select);
    out.push_back(word(QStringLiteral("WITH %1 AS MATERIALIZED").arg(QLatin1String(kNumberedName))));
    out.push_back(Token{TokenKind::Space, QStringLiteral(" ")});
    out.insert(out.end(), t.begin() + open, t.begin() + close + 1);
    out.push_back(Token{TokenKind::Space, QStringLiteral("\n")});
    out.insert(out.end(), t.begin() + select, t.begin() + open);
    out.push_back(word(QLatin1String(kNumberedName)));
    out.insert(out.end(), t.begin() + close + 1, t.end());
    t.swap(out);
}

// NVL(a, b) is COALESCE(a, b) where reading b can neither fail nor change anything (a literal, a
// bind, a column): SQLite then computes it in place, where the function is a call per row.
// NVL reads b even when a has a value, so a b that could raise an error or take a sequence's next
// number keeps the function. The empty text is Null on either side, as the function reads it.
static bool plainOperand(const std::vector<Token> &t, int from, int to)
{
    std::vector<int> k;
    for (int j = from; j < to; ++j)
        if (!t[size_t(j)].blank())
            k.push_back(j);
    if (k.empty())
        return false;
    const Token &first = t[size_t(k[0])];
    if (k.size() == 1)
        return first.kind == TokenKind::Number || first.kind == TokenKind::String || first.kind == TokenKind::Bind
               || first.kind == TokenKind::QuotedName || (first.kind == TokenKind::Word && !clauseWord(first));
    if (k.size() == 2)
        return (first.sym("-") || first.sym("+")) && t[size_t(k[1])].kind == TokenKind::Number;
    // alias.column (schema.table.column): adjacent names joined by dots, none a sequence's value
    // and the whole not a function called without parentheses.
    if (k.size() % 2 == 0 || k.back() - k.front() != int(k.size()) - 1)
        return false;
    QStringList parts;
    for (size_t n = 0; n < k.size(); ++n) {
        const Token &p = t[size_t(k[n])];
        if (n % 2 ? !p.sym(".") : p.kind != TokenKind::Word || clauseWord(p) || p.is("NEXTVAL") || p.is("CURRVAL"))
            return false;
        if (n % 2 == 0)
            parts << p.text.toUpper();
    }
    const RoutineDef *r = findRoutine(parts.join(QLatin1Char('.')));
    return !r || r->kind != RoutineKind::Function;
}

static void rewriteNvl(std::vector<Token> &t)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("NVL"))
            continue;
        const int before = prevSignificant(t, i - 1);
        if (before >= 0 && t[size_t(before)].sym("."))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open < 0 || !t[size_t(open)].sym("("))
            continue;
        const int close = matchForward(t, open, "(", ")", false);
        if (close < 0)
            continue;
        int comma = -1, commas = 0;
        for (int j = open + 1, depth = 0; j < close; ++j) {
            const Token &k = t[size_t(j)];
            if (k.sym("("))
                ++depth;
            else if (k.sym(")"))
                --depth;
            else if (depth == 0 && k.sym(",") && ++commas == 1)
                comma = j;
            else if (k.sym("@"))
                commas = 2;  // over a database link: left as written
        }
        if (commas == 1 && plainOperand(t, comma + 1, close))
            t[size_t(i)].text = QStringLiteral("COALESCE");
    }
}

// The text in upper case; most words are written so already, and are kept as they are without
// a walk of Unicode's case tables.
static QString upperWord(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80 || (c.unicode() >= u'a' && c.unicode() <= u'z'))
            return text.toUpper();
    return text;
}

// A name of one part not after a dot (`w` in upper case; `call` when "(" follows): what the
// server's words and the package functions called by their name alone become. False when it
// stays as it is.
static bool loneWord(const QString &w, bool call, std::vector<Token> &out)
{
    if (w == QLatin1String("SYSDATE") || w == QLatin1String("SYSTIMESTAMP")) {
        out.push_back(word(QStringLiteral("ora_sysdate()")));
        return true;
    }
    if (w == QLatin1String("SESSIONTIMEZONE") && !call) {
        out.push_back(word(QStringLiteral("ora_sessiontimezone()")));
        return true;
    }
    if ((w == QLatin1String("USER") || w == QLatin1String("UID")) && !call) {
        out.push_back(word(QStringLiteral("ora_%1()").arg(w.toLower())));
        return true;
    }
    if (w == QLatin1String("MINUS")) {
        out.push_back(word(QStringLiteral("EXCEPT")));
        return true;
    }
    if (call && !builtinFunctions().contains(w)) {
        if (const RoutineDef *r = findRoutine(w); r && r->kind == RoutineKind::Function) {
            out.push_back(Token{TokenKind::QuotedName, sqlFunctionName(r->name)});
            return true;
        }
    }
    return false;
}

namespace {
// The words and the symbol the rewriting stages start from, found in one walk of the statement:
// a stage whose word is not there would walk every token only to change nothing.
struct StageWords {
    bool over = false, rownum = false, table = false, order = false, nvl = false, forWord = false, concatenation = false;
    bool outerOver = false;  // an OVER outside every parenthesis: a window of the outer query's own
    explicit StageWords(const std::vector<Token> &t)
    {
        static const WordList words = {"OVER", "ROWNUM", "TABLE", "ORDER", "NVL", "FOR"};
        int depth = 0;
        for (const Token &k : t) {
            if (k.kind == TokenKind::Symbol) {
                concatenation = concatenation || k.sym("||");
                depth += k.sym("(") ? 1 : k.sym(")") ? -1 : 0;
                continue;
            }
            if (!words.holds(k))
                continue;
            over = over || k.is("OVER");
            outerOver = outerOver || (depth == 0 && k.is("OVER"));
            rownum = rownum || k.is("ROWNUM");
            table = table || k.is("TABLE");
            order = order || k.is("ORDER");
            nvl = nvl || k.is("NVL");
            forWord = forWord || k.is("FOR");
        }
    }
};
}  // namespace

std::vector<Token> rewriteTokens(const std::vector<Token> &input)
{
    std::vector<Token> t = input;
    const StageWords has(t);
    if (has.rownum)
        rewriteRownum(t);
    rewriteNoMerge(t, QStringLiteral("LIMIT -1 OFFSET 0"));
    // The stages up to here write no word and no "||" the later ones start from (ROWNUM's row
    // number is one word of its own text, not OVER), so what the statement held says it. A
    // window's total may take the query's order into its text: with OVER every stage runs.
    if (has.over)
        rewriteCountDistinctOver(t);
    if (has.outerOver)  // the totals are the outer select list's windows
        rewriteWholeResult(t);
    if (has.over || has.table)
        rewriteTableFunctions(t);
    if (has.over || has.order)
        rewriteOrderByNulls(t);
    if (has.over || has.concatenation)
        rewriteConcatenation(t);
    if (has.over || has.nvl)
        rewriteNvl(t);

    rewriteDeleteWithoutFrom(t);
    if (has.over)
        planNumberedSubquery(t);
    // SELECT ... FOR UPDATE [OF ...] [NOWAIT]: SQLite locks the whole file anyway.
    for (int i = 0; (has.over || has.forWord) && i < int(t.size()); ++i) {
        if (t[size_t(i)].is("FOR")) {
            const int n = nextSignificant(t, i + 1);
            if (n >= 0 && t[size_t(n)].is("UPDATE")) {
                int end = n + 1;
                while (end < int(t.size()) && !t[size_t(end)].sym(";") && !t[size_t(end)].sym(")"))
                    ++end;
                t.erase(t.begin() + i, t.begin() + end);
                break;
            }
        }
    }

    std::vector<Token> out;
    out.reserve(t.size());
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &tok = t[size_t(i)];
        if (tok.kind == TokenKind::String && tok.text == QLatin1String("''")) {
            out.push_back(word(QStringLiteral("NULL")));  // Oracle reads the empty text as Null
            continue;
        }
        if (tok.kind == TokenKind::Bind) {
            out.push_back(Token{TokenKind::Bind, QLatin1Char(':') + tok.text.mid(1).toUpper()});
            continue;
        }
        if (tok.sym("/")) {
            // Oracle divides exactly; SQLite would divide two integers as integers (1/1440 = 0).
            out.push_back(sym(QStringLiteral("* 1.0 /")));
            continue;
        }
        if (tok.kind != TokenKind::Word) {
            out.push_back(tok);
            continue;
        }
        const bool afterDot = i > 0 && t[size_t(i - 1)].sym(".");
        if (!(i + 2 < int(t.size()) && (t[size_t(i + 1)].sym(".") || t[size_t(i + 1)].sym("@")) && t[size_t(i + 2)].kind == TokenKind::Word)) {
            // A word alone (most of a statement's): the steps below for a name of one part.
            QString w = upperWord(tok.text);
            if (afterDot) {
                out.push_back(Token{TokenKind::Word, std::move(w)});
                continue;
            }
            const int after = nextSignificant(t, i + 1);
            if (!loneWord(w, after >= 0 && t[size_t(after)].sym("("), out))
                out.push_back(Token{TokenKind::Word, std::move(w)});
            continue;
        }
        // Gather name.name.name without blanks in between.
        QStringList parts{tok.text};
        int j = i;
        while (j + 2 < int(t.size()) && t[size_t(j + 1)].sym(".") && t[size_t(j + 2)].kind == TokenKind::Word) {
            parts << t[size_t(j + 2)].text;
            j += 2;
        }
        // name@LINK: an object of the database that the link reaches (attached under the link's
        // name); a sequence's NEXTVAL@LINK and a function's call over the link likewise.
        QString link;
        if (j + 2 < int(t.size()) && t[size_t(j + 1)].sym("@") && t[size_t(j + 2)].kind == TokenKind::Word) {
            link = t[size_t(j + 2)].text.toUpper();
            j += 2;
        }
        const int after = nextSignificant(t, j + 1);
        const bool call = after >= 0 && t[size_t(after)].sym("(");
        QStringList upper;
        for (const QString &p : parts)
            upper << p.toUpper();
        if (!link.isEmpty() && !afterDot && parts.size() >= 2) {
            if (upper.last() == QLatin1String("NEXTVAL") || upper.last() == QLatin1String("CURRVAL")) {
                const QString seq = QStringList(upper.mid(0, upper.size() - 1)).join(QLatin1Char('.'));
                out.push_back(word(QStringLiteral("ora_%1('%2@%3')").arg(upper.last().toLower(), seq, link)));
                i = j;
                continue;
            }
            const QString full = upper.join(QLatin1Char('.'));
            if (const RoutineDef *r = findRoutine(full); r && r->kind == RoutineKind::Function) {
                // ora_remote('LINK', 'NAME'[, args...])
                out.push_back(word(QStringLiteral("ora_remote")));
                const QString head = QStringLiteral("'%1', '%2'").arg(link, r->name);
                if (!call) {
                    out.push_back(sym(QStringLiteral("(") + head + QStringLiteral(")")));
                } else {
                    const int close = nextSignificant(t, after + 1);
                    const bool empty = close >= 0 && t[size_t(close)].sym(")");
                    t[size_t(after)] = sym(QStringLiteral("(") + head + (empty ? QString() : QStringLiteral(", ")));
                }
                i = j;
                continue;
            }
            if (isSchema(upper[0]) && parts.size() == 2) {
                out.push_back(word(link));
                out.push_back(sym(QStringLiteral(".")));
                out.push_back(Token{TokenKind::QuotedName, QStringLiteral("\"%1.%2\"").arg(upper[0], upper[1])});
                i = j;
                continue;
            }
        }

        if (!afterDot && parts.size() >= 2 && (upper.last() == QLatin1String("NEXTVAL") || upper.last() == QLatin1String("CURRVAL"))) {
            const QString seq = QStringList(upper.mid(0, upper.size() - 1)).join(QLatin1Char('.'));
            out.push_back(word(QStringLiteral("ora_%1('%2')").arg(upper.last().toLower(), seq)));
            i = j;
            continue;
        }
        if (!afterDot && parts.size() >= 2) {
            const QString full = upper.join(QLatin1Char('.'));
            if (const RoutineDef *r = findRoutine(full); r && r->kind == RoutineKind::Function) {
                out.push_back(Token{TokenKind::QuotedName, sqlFunctionName(r->name)});
                if (!call)
                    out.push_back(sym(QStringLiteral("()")));
                i = j;
                continue;
            }
            if (isSchema(upper[0])) {
                out.push_back(Token{TokenKind::QuotedName, QStringLiteral("\"%1.%2\"").arg(upper[0], upper[1])});
                for (int k = 2; k < parts.size(); ++k) {
                    out.push_back(sym(QStringLiteral(".")));
                    out.push_back(word(parts[k]));
                }
                i = j;
                continue;
            }
        }
        if (!afterDot && parts.size() == 1 && loneWord(upper[0], call, out))
            continue;
        // Unquoted names are upper case in Oracle (column names of results included).
        for (int k = i; k <= j; ++k) {
            Token copy = t[size_t(k)];
            if (copy.kind == TokenKind::Word)
                copy.text = copy.text.toUpper();
            out.push_back(copy);
        }
        i = j;
    }
    return out;
}

// ---- texts compared with DATE columns ----

static bool comparisonSymbol(const Token &k)
{
    if (k.kind != TokenKind::Symbol || k.text.isEmpty() || k.text.size() > 2)
        return false;
    const char16_t c = k.text.front().unicode();  // most symbols are none: "(", ")", ",", "."
    if (c != u'=' && c != u'<' && c != u'>' && c != u'!')
        return false;
    return k.sym("=") || k.sym("<>") || k.sym("!=") || k.sym("<") || k.sym("<=") || k.sym(">") || k.sym(">=");
}

static bool arithmeticSymbol(const Token &k) { return k.sym("+") || k.sym("-") || k.sym("*") || k.sym("/") || k.sym("||"); }

static bool textOperand(const Token &k) { return k.kind == TokenKind::String || k.kind == TokenKind::Bind || k.sym("?"); }

static QString nameText(const Token &k)
{
    return k.kind == TokenKind::QuotedName ? k.text.mid(1, k.text.size() - 2).toUpper() : k.text.toUpper();
}

// The column a bare reference ending at `last` names ("N.EMISSAO" gives EMISSAO), or empty when
// the tokens there are not one (a call, part of a sum, nothing).
static QString columnEndingAt(const std::vector<Token> &t, int last)
{
    if (last < 0 || !nameToken(t[size_t(last)]))
        return {};
    int first = last;
    while (first >= 2 && t[size_t(first - 1)].sym(".") && nameToken(t[size_t(first - 2)]))
        first -= 2;
    const int before = prevSignificant(t, first - 1);
    if (before >= 0 && (arithmeticSymbol(t[size_t(before)]) || t[size_t(before)].sym(".")))
        return {};
    return nameText(t[size_t(last)]);
}

static QString columnStartingAt(const std::vector<Token> &t, int first)
{
    if (first < 0 || !nameToken(t[size_t(first)]))
        return {};
    int last = first;
    while (last + 2 < int(t.size()) && t[size_t(last + 1)].sym(".") && nameToken(t[size_t(last + 2)]))
        last += 2;
    const int after = nextSignificant(t, last + 1);
    if (after >= 0 && (arithmeticSymbol(t[size_t(after)]) || t[size_t(after)].sym("(") || t[size_t(after)].sym(".")))
        return {};
    return nameText(t[size_t(last)]);
}

// A text or bind at i that is a whole operand (nothing added to it on either side).
static bool wholeTextOperand(const std::vector<Token> &t, int i)
{
    if (i < 0 || !textOperand(t[size_t(i)]))
        return false;
    const int before = prevSignificant(t, i - 1), after = nextSignificant(t, i + 1);
    return !(before >= 0 && arithmeticSymbol(t[size_t(before)])) && !(after >= 0 && arithmeticSymbol(t[size_t(after)]));
}

// Whether the "=" at i assigns a column of an UPDATE's SET list.
static bool assignment(const std::vector<Token> &t, int i)
{
    for (int j = i - 1; j >= 0; --j) {
        const Token &k = t[size_t(j)];
        if (k.sym(")")) {
            j = matchBackward(t, j, "(", ")", false);
            if (j < 0)
                return false;
            continue;
        }
        if (k.sym("("))
            return false;
        if (k.is("SET"))
            return true;
        if (k.kind == TokenKind::Word && clauseWord(k))
            return false;
    }
    return false;
}

void rewriteDateComparisons(std::vector<Token> &t, const std::function<bool(const QString &column)> &isDateColumn)
{
    std::vector<int> wrap;
    QHash<QString, bool> asked;
    auto dateColumn = [&](const QString &column) {
        if (column.isEmpty())
            return false;
        auto it = asked.find(column);
        if (it == asked.end())
            it = asked.insert(column, isDateColumn(column));
        return it.value();
    };
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &k = t[size_t(i)];
        if (comparisonSymbol(k)) {
            const int left = prevSignificant(t, i - 1), right = nextSignificant(t, i + 1);
            if (k.sym("=") && assignment(t, i))
                continue;
            if (wholeTextOperand(t, right) && dateColumn(columnEndingAt(t, left)))
                wrap.push_back(right);
            else if (wholeTextOperand(t, left) && dateColumn(columnStartingAt(t, right)))
                wrap.push_back(left);
        } else if (k.kind == TokenKind::Word && k.text.size() == 7 && k.is("BETWEEN")) {
            int col = prevSignificant(t, i - 1);
            if (col >= 0 && t[size_t(col)].is("NOT"))
                col = prevSignificant(t, col - 1);
            const int low = nextSignificant(t, i + 1);
            const int conj = low < 0 ? -1 : nextSignificant(t, low + 1);
            const int high = conj < 0 || !t[size_t(conj)].is("AND") ? -1 : nextSignificant(t, conj + 1);
            if (!dateColumn(columnEndingAt(t, col)))
                continue;
            if (wholeTextOperand(t, low) && high >= 0)
                wrap.push_back(low);
            if (wholeTextOperand(t, high))
                wrap.push_back(high);
        }
    }
    std::sort(wrap.begin(), wrap.end());
    for (auto it = wrap.rbegin(); it != wrap.rend(); ++it) {
        const auto at = t.begin() + *it;
        t.insert(at + 1, sym(QStringLiteral(")")));
        t.insert(t.begin() + *it, {word(QStringLiteral("ora_date_text")), sym(QStringLiteral("("))});
    }
}

QString rewriteSql(const QString &sql)
{
    return joinTokens(rewriteTokens(tokenize(sql)));
}

// The table an alias names in the statement, or empty when it names none, a subquery, or several
// tables (an alias used again at another level): only a plain `table alias` binding counts.
static QString aliasedTable(const std::vector<Token> &t, const QString &alias)
{
    QString table;
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &k = t[size_t(i)];
        if (!(k.kind == TokenKind::Word && k.text.compare(alias, Qt::CaseInsensitive) == 0) || clauseWord(k))
            continue;
        int before = prevSignificant(t, i - 1);
        if (before >= 0 && t[size_t(before)].is("AS"))
            before = prevSignificant(t, before - 1);
        const int next = nextSignificant(t, i + 1);
        if (before < 0 || (next >= 0 && t[size_t(next)].sym(".")))
            continue;  // a qualifier in use, not a binding
        const Token &b = t[size_t(before)];
        if (b.sym(")"))
            return {};  // a subquery (or a computed column) of that name
        if (b.kind != TokenKind::QuotedName && !(b.kind == TokenKind::Word && !clauseWord(b)))
            continue;
        const int from = prevSignificant(t, before - 1);
        if (from < 0 || !(t[size_t(from)].is("FROM") || t[size_t(from)].is("JOIN") || t[size_t(from)].sym(",")))
            continue;
        const QString name = b.kind == TokenKind::QuotedName ? b.text.mid(1, b.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""))
                                                             : b.text;
        if (!table.isEmpty() && table.compare(name, Qt::CaseInsensitive) != 0)
            return {};
        table = name;
    }
    return table;
}

void dropNullsOfNotNullKeys(std::vector<Token> &t, const std::function<bool(const QString &table, const QString &column)> &notNull)
{
    auto nullsAt = [&t](int k, int last) {  // the tokens of a NULLS FIRST|LAST clause at k, or 0
        const QString w = t[size_t(k)].kind == TokenKind::Word ? t[size_t(k)].text.trimmed() : QString();
        if (w.compare(QLatin1String("NULLS LAST"), Qt::CaseInsensitive) == 0 || w.compare(QLatin1String("NULLS FIRST"), Qt::CaseInsensitive) == 0)
            return k == last ? 1 : 0;
        const int n = nextSignificant(t, k + 1);
        return t[size_t(k)].is("NULLS") && n == last && (t[size_t(n)].is("FIRST") || t[size_t(n)].is("LAST")) ? n - k + 1 : 0;
    };
    // Only a word NULLS, or one of the rewrite's own " NULLS LAST" or " NULLS FIRST", starts a
    // clause (nullsAt); any other word is passed over by its size or first letter.
    if (std::none_of(t.begin(), t.end(), [](const Token &k) {
            if (k.kind != TokenKind::Word)
                return false;
            const QStringView w = QStringView(k.text).trimmed();
            return (w.size() == 5 || w.size() == 10 || w.size() == 11) && (w.front() == u'N' || w.front() == u'n')
                   && w.startsWith(QLatin1String("NULLS"), Qt::CaseInsensitive);
        }))
        return;
    QHash<QString, QString> tables;  // alias (upper case) -> its table, found once
    std::vector<std::pair<int, int>> drops;  // first token, count
    for (const auto &[first, last] : orderByItems(t)) {
        // alias . column [ASC | DESC] NULLS FIRST | LAST
        const int dot = nextSignificant(t, first + 1);
        const int column = dot < 0 ? -1 : nextSignificant(t, dot + 1);
        if (column < 0 || column >= last || t[size_t(first)].kind != TokenKind::Word || !t[size_t(dot)].sym(".")
            || (t[size_t(column)].kind != TokenKind::Word && t[size_t(column)].kind != TokenKind::QuotedName))
            continue;
        int nulls = nextSignificant(t, column + 1);
        if (nulls >= 0 && nulls < last && (t[size_t(nulls)].is("ASC") || t[size_t(nulls)].is("DESC")))
            nulls = nextSignificant(t, nulls + 1);
        const int count = nulls < 0 ? 0 : nullsAt(nulls, last);
        if (count == 0)
            continue;
        const QString alias = t[size_t(first)].text.toUpper();
        auto known = tables.find(alias);
        if (known == tables.end())
            known = tables.insert(alias, aliasedTable(t, alias));
        const QString &table = known.value();
        const Token &c = t[size_t(column)];
        if (!table.isEmpty() && notNull(table, c.kind == TokenKind::QuotedName ? c.text.mid(1, c.text.size() - 2) : c.text))
            drops.emplace_back(nulls, count);
    }
    for (auto it = drops.rbegin(); it != drops.rend(); ++it)
        t.erase(t.begin() + it->first, t.begin() + it->first + it->second);
}

}  // namespace oracle
