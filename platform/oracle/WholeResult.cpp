/*
 * Takes whole-result totals and the outer ORDER BY away from SQLite and computes them while the
 * rows are read. rewriteWholeResult edits the query's tokens so that arguments and sort keys come
 * back as plain columns under marker names. parse later finds those markers among the result's
 * column names and sets up the vectors that the other WholeResult methods index, so it has to run
 * first. addTotal and addKeys then collect values row by row, and total and order turn them into
 * results after the last row. Sums go through DecimalSum, which keeps an ExactSum beside its
 * decimal to fall back on.
 */
#include "oracle/WholeResult.h"

#include "db/DatabaseError.h"
#include "oracle/DialectStages.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>

namespace oracle {

using db::Token;
using db::TokenKind;

// The rewriting side puts these prefixes before a column's name and parse strips them again, so
// both sides must keep using the same constants. The total's own alias follows the prefix: T
// becomes ora$total$sum$T.
static const char kSum[] = "ora$total$sum$";
static const char kCount[] = "ora$total$count$";
static const char kKey[] = "ora$key$";  // then A or D, then F (Nulls first) or L

static bool anyWord(const Token &k, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (k.is(w))
            return true;
    return false;
}

static Token space() { return Token{TokenKind::Space, QStringLiteral(" ")}; }

// Index of the next non-blank token before `end`, or -1.
static int nextBefore(const std::vector<Token> &t, int from, int end)
{
    // A token found at or past `end` counts as none, so a lookup within one select item or one
    // sort key can't run on into what follows it.
    const int i = nextSignificant(t, from);
    return i >= 0 && i < end ? i : -1;
}

namespace {

// The positions refer to the token list before any edit, so replacements have to be applied from
// the last to the first.
struct Replacement {
    int from = 0, to = 0;  // [from, to) replaced
    std::vector<Token> tokens;
};

// fn ( args ) OVER ( ) [AS] alias, a whole select item in [a, b): the argument in the total's
// place under its marker name. False when the item is any other window.
bool totalItem(const std::vector<Token> &t, int a, int b, Replacement &out)
{
    const int fn = nextBefore(t, a, b);
    const int open = fn < 0 ? -1 : nextBefore(t, fn + 1, b);
    // `open` is tested first because the later tests index with `fn` and `open`, which are -1 when
    // the item has run out of tokens.
    if (open < 0 || !(t[size_t(fn)].is("SUM") || t[size_t(fn)].is("COUNT")) || !t[size_t(open)].sym("("))
        return false;
    const int close = matchForward(t, open, "(", ")", false);
    const int over = close < 0 ? -1 : nextBefore(t, close + 1, b);
    const int o1 = over < 0 ? -1 : nextBefore(t, over + 1, b);
    const int o2 = o1 < 0 ? -1 : nextBefore(t, o1 + 1, b);
    // The ")" must follow the "(" directly: with a PARTITION BY, ORDER BY or frame inside, the
    // value would differ from row to row and not be one total.
    if (o2 < 0 || !t[size_t(over)].is("OVER") || !t[size_t(o1)].sym("(") || !t[size_t(o2)].sym(")"))
        return false;
    int alias = nextBefore(t, o2 + 1, b);
    if (alias >= 0 && t[size_t(alias)].is("AS"))
        alias = nextBefore(t, alias + 1, b);
    // The alias must be the item's last token. SUM(x) OVER () without an alias, or with an
    // operator after it, is refused.
    if (alias < 0 || nextBefore(t, alias + 1, b) >= 0)
        return false;
    const Token &al = t[size_t(alias)];
    QString name;
    // An unquoted alias is folded to upper case as Oracle does. A quoted one keeps its case, loses
    // its outer quotes and has doubled quotes made single: "a""b" gives a"b.
    if (al.kind == TokenKind::Word && !anyWord(al, {"FROM", "OVER", "AS", "END", "AND", "OR"}))
        name = al.text.toUpper();
    else if (al.kind == TokenKind::QuotedName)
        name = al.text.mid(1, al.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    else
        return false;
    const bool count = t[size_t(fn)].is("COUNT");
    int arg = nextBefore(t, open + 1, close);
    // A DISTINCT total would need the set of values already seen, which addTotal doesn't keep, so
    // the item is refused. ALL is the default and is just skipped below.
    if (arg < 0 || t[size_t(arg)].is("DISTINCT"))
        return false;
    if (t[size_t(arg)].is("ALL"))
        arg = nextBefore(t, arg + 1, close);
    if (arg < 0)
        return false;
    out.from = fn;
    out.to = alias + 1;
    // COUNT(*) has no argument to return, so the column becomes the constant 1, which is never
    // Null and makes addTotal count every row.
    if (count && t[size_t(arg)].sym("*") && nextBefore(t, arg + 1, close) < 0) {
        out.tokens.push_back(Token{TokenKind::Number, QStringLiteral("1")});
    } else {
        // The brackets keep the argument one expression in front of its new name: SUM(a.v) OVER ()
        // AS T becomes (a.v) followed by the marker name for T.
        out.tokens.push_back(Token{TokenKind::Symbol, QStringLiteral("(")});
        out.tokens.insert(out.tokens.end(), t.begin() + arg, t.begin() + close);
        out.tokens.push_back(Token{TokenKind::Symbol, QStringLiteral(")")});
    }
    out.tokens.push_back(space());
    out.tokens.push_back(Token{TokenKind::QuotedName, db::quotedName(QString::fromLatin1(count ? kCount : kSum) + name)});
    return true;
}

// ORDER BY q.col [ASC|DESC] [NULLS FIRST|LAST], ... over [by, end): each item's column with its
// key marker, or nothing when an item is anything else.
std::vector<std::vector<Token>> orderKeys(const std::vector<Token> &t, int by, int end)
{
    // An empty result means that some key was not understood. The caller then gives up the whole
    // rewrite, since sorting by only part of the keys would give a different order.
    std::vector<std::vector<Token>> keys;
    int i = by + 1;
    while (true) {
        const int q = nextBefore(t, i, end);
        // The qualifier, dot and column must be adjacent tokens, with no blank between them. A
        // further dot, as in s.t.c, is refused just below.
        if (q < 0 || q + 2 >= end || t[size_t(q)].kind != TokenKind::Word || !t[size_t(q + 1)].sym(".")
            || t[size_t(q + 2)].kind != TokenKind::Word)
            return {};
        int k = nextBefore(t, q + 3, end);
        if (k >= 0 && t[size_t(k)].sym("."))
            return {};
        bool descending = false;
        if (k >= 0 && (t[size_t(k)].is("ASC") || t[size_t(k)].is("DESC"))) {
            descending = t[size_t(k)].is("DESC");
            k = nextBefore(t, k + 1, end);
        }
        bool nullsFirst = descending;  // Oracle's default
        if (k >= 0 && t[size_t(k)].is("NULLS")) {
            const int which = nextBefore(t, k + 1, end);
            if (which < 0 || !(t[size_t(which)].is("FIRST") || t[size_t(which)].is("LAST")))
                return {};
            nullsFirst = t[size_t(which)].is("FIRST");
            k = nextBefore(t, which + 1, end);
        }
        // The key starts with a comma because it is appended to the select list. For a.x DESC
        // NULLS LAST the marker ends in DL, for a plain a.x in AL.
        std::vector<Token> key{Token{TokenKind::Symbol, QStringLiteral(",")}, space(), t[size_t(q)], t[size_t(q + 1)], t[size_t(q + 2)], space(),
                               Token{TokenKind::QuotedName, db::quotedName(QString::fromLatin1(kKey) + QLatin1Char(descending ? 'D' : 'A')
                                                                           + QLatin1Char(nullsFirst ? 'F' : 'L'))},
                               space()};
        keys.push_back(std::move(key));
        if (k < 0)
            return keys;
        if (!t[size_t(k)].sym(","))
            return {};
        i = k + 1;
    }
}

}  // namespace

// Tokens are changed only after the last check has passed, so every early return leaves the
// statement exactly as it came.
void rewriteWholeResult(std::vector<Token> &t)
{
    const int n = int(t.size());
    const int select = nextSignificant(t, 0);
    if (select < 0 || !t[size_t(select)].is("SELECT"))
        return;
    // Only words outside brackets are looked at, so a GROUP BY or ORDER BY inside a subquery
    // neither stops the rewrite nor is taken for the outer one.
    int from = -1, order = -1, end = n, depth = 0;
    for (int i = select + 1; i < n; ++i) {
        const Token &k = t[size_t(i)];
        if (k.sym("(")) {
            ++depth;
        } else if (k.sym(")")) {
            if (--depth < 0)
                return;
        } else if (depth == 0 && k.sym(";")) {
            // Keeping `end` at the semicolon lets the ORDER BY be cut out without taking the
            // terminator with it.
            end = i;
            break;
        } else if (depth == 0 && k.kind == TokenKind::Word) {
            // With these clauses the rows read are not simply the rows the total covers. A LIMIT,
            // for one, cuts rows off after the window has counted them, and grouping changes what
            // a row is.
            if (anyWord(k, {"UNION", "INTERSECT", "EXCEPT", "MINUS", "GROUP", "HAVING", "LIMIT", "OFFSET", "FETCH", "CONNECT", "START", "FOR",
                            "WINDOW", "INTO", "MODEL", "PIVOT", "UNPIVOT", "ROWNUM"}))
                return;
            if (k.is("FROM") && from < 0)
                from = i;
            if (k.is("ORDER") && order < 0)
                order = i;
        }
    }
    const int first = nextSignificant(t, select + 1);
    // Under DISTINCT the added key columns and bare arguments would take part in deciding which
    // rows are duplicates, and so change the result.
    if (from < 0 || first < 0 || anyWord(t[size_t(first)], {"DISTINCT", "UNIQUE", "ALL"}))
        return;
    // The select list's items: each window among them must be a whole-result total.
    std::vector<Replacement> totals;
    // Items are split at commas outside brackets, so the comma in NVL(a.x, 0) doesn't end one. `b`
    // stops on the comma or on FROM, and the next item starts one past it.
    for (int a = select + 1; a < from;) {
        int b = a;
        bool over = false;
        for (int d = 0; b < from; ++b) {
            const Token &k = t[size_t(b)];
            if (k.sym("("))
                ++d;
            else if (k.sym(")"))
                --d;
            else if (d == 0 && k.sym(","))
                break;
            else if (d == 0 && k.is("OVER"))
                over = true;
        }
        if (over) {
            Replacement r;
            if (!totalItem(t, a, b, r))
                return;
            totals.push_back(std::move(r));
        }
        a = b + 1;
    }
    if (totals.empty())
        return;
    // An ORDER BY of anything but qualified columns (a position, an alias, perhaps a total's)
    // stays SQLite's, and so do the totals. From the end back, so the earlier positions hold.
    if (order >= 0) {
        const int by = nextBefore(t, order + 1, end);
        const std::vector<std::vector<Token>> keys = by >= 0 && t[size_t(by)].is("BY") ? orderKeys(t, by, end) : std::vector<std::vector<Token>>();
        if (keys.empty())
            return;
        // The ORDER BY lies behind FROM, so cutting it first leaves `from` valid. Inserting the
        // keys last to first at that one position leaves them in the order they were written.
        t.erase(t.begin() + order, t.begin() + end);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            t.insert(t.begin() + from, it->begin(), it->end());
    }
    // The totals stand before FROM, so the edits made there and behind it haven't moved them.
    for (auto it = totals.rbegin(); it != totals.rend(); ++it) {
        t.erase(t.begin() + it->from, t.begin() + it->to);
        t.insert(t.begin() + it->from, it->tokens.begin(), it->tokens.end());
    }
}

// ---- reading ----------------------------------------------------------------------------

static bool startsWith(const QByteArray &s, const char *prefix) { return s.startsWith(QByteArray::fromRawData(prefix, int(std::strlen(prefix)))); }

bool WholeResult::parse(const std::vector<QByteArray> &names)
{
    // Everything is cleared first so that one object can serve several results without mixing
    // their totals or rows.
    m_names.clear();
    m_total.clear();
    m_totals.clear();
    m_keys.clear();
    m_rows.clear();
    m_visible = int(names.size());
    for (size_t c = 0; c < names.size(); ++c) {
        const QByteArray &nm = names[c];
        // Only a name with exactly two letters after the prefix is a key; the first gives the
        // direction and the second the place of Nulls. For columns A, ora$total$sum$T and
        // ora$key$DF, m_visible is 2, m_names is A and T, and m_total is -1 and 0.
        if (startsWith(nm, kKey) && nm.size() == int(std::strlen(kKey)) + 2) {
            if (m_keys.empty())
                m_visible = int(c);
            m_keys.push_back(Key{nm.at(nm.size() - 2) == 'D', nm.at(nm.size() - 1) == 'F'});
            continue;
        }
        if (!m_keys.empty())
            return false;  // keys come last
        const bool sum = startsWith(nm, kSum), count = startsWith(nm, kCount);
        m_total.push_back(sum || count ? int(m_totals.size()) : -1);
        if (sum || count) {
            Total t;
            t.count = count;
            m_totals.push_back(t);
        }
        m_names.push_back(sum ? nm.mid(int(std::strlen(kSum))) : count ? nm.mid(int(std::strlen(kCount))) : nm);
    }
    return !m_totals.empty() || !m_keys.empty();
}

QByteArray WholeResult::name(int column) const { return m_names[size_t(column)]; }

// Call it only for a column for which isTotal is true: m_total holds -1 for the others, which is
// no index.
void WholeResult::addTotal(int column, sqlite3_value *v)
{
    Total &t = m_totals[size_t(m_total[size_t(column)])];
    if (t.count) {
        if (sqlite3_value_type(v) != SQLITE_NULL)
            ++t.n;
        return;
    }
    // As SQLite's sum(): whole numbers add exactly until one overflows, any other value makes
    // the total a double.
    const int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL)
        return;
    ++t.n;
    if (type == SQLITE_INTEGER) {
        const qint64 x = sqlite3_value_int64(v);
        t.sum.add(double(x));
        // After an overflow `integer` holds a wrapped value; setting `approx` as well stops
        // further additions to it. Once a double has come in, integers go to `sum` alone and can
        // no longer overflow.
        if (!t.approx && !t.overflow && __builtin_add_overflow(t.integer, x, &t.integer))
            t.approx = t.overflow = true;
    } else {
        t.sum.add(sqlite3_value_double(v));
        t.approx = true;
    }
}

void WholeResult::addKeys(sqlite3_value *const *keys)
{
    // Every row appends exactly one value per key, Nulls included with kind 0, because order finds
    // a row's keys by position.
    for (size_t k = 0; k < m_keys.size(); ++k) {
        sqlite3_value *v = keys[k];
        Value out;
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out.kind = 1;
            out.integer = true;
            out.i = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            out.kind = 1;
            out.d = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT:
            out.kind = 2;
            // The bytes are copied because SQLite's pointer does not outlive the row, while the
            // keys are needed until the sort.
            out.bytes = QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
            break;
        case SQLITE_BLOB:
            out.kind = 3;
            out.bytes = QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
            break;
        default:
            break;
        }
        m_rows.push_back(std::move(out));
    }
}

QVariant WholeResult::total(int column) const
{
    const Total &t = m_totals[size_t(m_total[size_t(column)])];
    if (t.count)
        return double(t.n);
    // A sum over no rows, or over Nulls only, is Null and not 0; a count returned above is 0
    // instead.
    if (t.n == 0)
        return QVariant();
    // This must come before the `approx` test, since an overflow sets both flags and would
    // otherwise pass as an ordinary double.
    if (t.overflow)
        throw EDatabaseError(QStringLiteral("ORA-01426: numeric overflow"), 1426);
    if (!t.approx)
        return double(t.integer);
    const double d = t.sum.value();
    // Positive and negative infinity together give NaN, which is returned as Null, as SQLite does.
    return std::isnan(d) ? QVariant() : QVariant(d);
}

// SQLite's order of two values that are not Null: numbers by value, texts and blobs by bytes.
int WholeResult::compare(const Value &a, const Value &b)
{
    // Values of different kinds are never converted: any number sorts before any text, and any
    // text before any blob. Nulls don't get here, as order deals with them first.
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == 1) {
        if (a.integer && b.integer)
            return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
        // long double holds every 64-bit whole number exactly
        const long double x = a.integer ? (long double)a.i : (long double)a.d, y = b.integer ? (long double)b.i : (long double)b.d;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const int n = std::min(a.bytes.size(), b.bytes.size());
    // With an empty value on either side nothing is compared here and the lengths decide, so the
    // shorter of two values with a common start comes first.
    const int c = n ? std::memcmp(a.bytes.constData(), b.bytes.constData(), size_t(n)) : 0;
    if (c)
        return c < 0 ? -1 : 1;
    return a.bytes.size() < b.bytes.size() ? -1 : a.bytes.size() > b.bytes.size() ? 1 : 0;
}

std::vector<size_t> WholeResult::order() const
{
    const size_t nk = m_keys.size();
    // m_rows is one flat list: with 2 keys, 6 values are 3 rows, and row 1 has its keys at
    // positions 2 and 3. Without keys the result is empty.
    std::vector<size_t> idx(nk ? m_rows.size() / nk : 0);
    std::iota(idx.begin(), idx.end(), size_t(0));
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < nk; ++k) {
            const Value &x = m_rows[a * nk + k], &y = m_rows[b * nk + k];
            if (x.kind == 0 || y.kind == 0) {
                if (x.kind == y.kind)
                    continue;
                // The place of Nulls is already settled in nullsFirst, so a descending key must
                // not turn it round again.
                return (x.kind == 0) == m_keys[k].nullsFirst;
            }
            const int c = compare(x, y);
            if (c)
                return m_keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    return idx;
}

void WholeResult::ExactSum::add(double x)
{
    // An infinity would turn the error term below into NaN (infinity minus infinity), so such
    // values are kept out of the partials, and value then returns m_special alone.
    if (!std::isfinite(x)) {
        m_special += x;
        m_hasSpecial = true;
        return;
    }
    size_t i = 0;
    for (double y : m_partials) {
        // The error term y - (hi - x) is exact only when x is the larger in magnitude, hence the
        // swap.
        if (std::fabs(x) < std::fabs(y))
            std::swap(x, y);
        const double hi = x + y;
        if (!std::isfinite(hi)) {  // beyond the doubles: infinite as a plain sum would be
            m_special += hi;
            m_hasSpecial = true;
            return;
        }
        const double lo = y - (hi - x);
        // What rounding lost is kept as a partial of its own. Adding 1e16, 1 and -1e16 gives 1,
        // where a plain sum gives 0. Writing in place works because `i` never passes the element
        // being read.
        if (lo != 0)
            m_partials[i++] = lo;
        x = hi;
    }
    // The partials now run from small to large in magnitude; value relies on this when it starts
    // from the back.
    m_partials.resize(i);
    m_partials.push_back(x);
}

double WholeResult::ExactSum::value() const
{
    if (m_hasSpecial)
        return m_special;
    size_t n = m_partials.size();
    if (n == 0)
        return 0;
    // Adding from the largest down can stop at the first rounding error, because the partials left
    // are too small to matter except in a tie.
    double hi = m_partials[--n], lo = 0;
    while (n > 0) {
        const double x = hi, y = m_partials[--n];
        hi = x + y;
        lo = y - (hi - x);
        if (lo != 0)
            break;
    }
    // Half-way cases round to even on the whole sum, not on its first two partials.
    if (n > 0 && ((lo < 0 && m_partials[n - 1] < 0) || (lo > 0 && m_partials[n - 1] > 0))) {
        const double y = lo * 2, x = hi + y;
        if (y == x - hi)
            hi = x;
    }
    return hi;
}

// a * 10^n, false when it leaves the 128 bits.
static bool scaleUp(__int128 &a, int n)
{
    for (; n > 0; --n) {
        if (__builtin_mul_overflow(a, __int128(10), &a))
            return false;
    }
    return true;
}

void WholeResult::DecimalSum::add(double x)
{
    // This comes before any return so that the fallback has seen every value, including those
    // added before the decimal sum was given up.
    m_doubles.add(x);
    if (m_inexact)
        return;
    char text[40];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    // At most 17 digits with sign, point and exponent fit well within the buffer.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    if (!std::isfinite(x) || r.ec != std::errc()) {
        m_inexact = true;
        return;
    }
    // d.ddddde±x: the digits as one whole number and the power of ten of its last digit
    const char *p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    __int128 digits = 0;
    int count = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') {
            digits = digits * 10 + (*p - '0');
            ++count;
        }
    // The exponent ends where to_chars stopped: the buffer holds no terminator past it.
    const char *e = p + 1;
    if (e < r.ptr && *e == '+')
        ++e;
    int exponent = 0;
    std::from_chars(e, r.ptr, exponent);
    // 12.5 is written 1.25e+01: digits 125, count 3, exponent 1, so the scale is 1 - 2 = -1 and
    // the value is 125 * 10^-1.
    const int scale = exponent - (count - 1);
    if (negative)
        digits = -digits;
    if (!m_any) {
        m_digits = digits;
        m_scale = scale;
        m_any = true;
        return;
    }
    // Both numbers are brought to the smaller scale, since going to the larger would drop digits.
    // For 12.5 + 0.25, 125 at scale -1 becomes 1250 at -2, and adding 25 gives 1275, that is
    // 12.75.
    if (scale < m_scale) {
        if (!scaleUp(m_digits, m_scale - scale)) {
            m_inexact = true;
            return;
        }
        m_scale = scale;
    }
    // Once m_inexact is set, m_digits may be half scaled; it is not read again, because add and
    // value both go to m_doubles from then on.
    if (!scaleUp(digits, scale - m_scale) || __builtin_add_overflow(m_digits, digits, &m_digits))
        m_inexact = true;
}

double WholeResult::DecimalSum::value() const
{
    if (m_inexact)
        return m_doubles.value();
    if (m_digits == 0)
        return 0;
    // The decimal as text, read back by strtod: the double nearest it.
    unsigned __int128 u = m_digits < 0 ? -(unsigned __int128)m_digits : (unsigned __int128)m_digits;
    // The text is built from the back: terminator, exponent, digits, then sign. A 128-bit number
    // has at most 39 digits, so 64 characters are enough.
    char text[64];
    char *end = text + sizeof text, *p = end;
    *--p = 0;
    const int exponent = m_scale;
    std::string e = "e" + std::to_string(exponent);
    p -= e.size();
    std::memcpy(p, e.data(), e.size());
    do {
        *--p = char('0' + int(u % 10));
        u /= 10;
    } while (u);
    if (m_digits < 0)
        *--p = '-';
    // The text has no decimal point, for instance 3e-1 for 0.1 + 0.2, so the locale's decimal sign
    // can't affect how strtod reads it.
    return std::strtod(p, nullptr);
}

}  // namespace oracle
