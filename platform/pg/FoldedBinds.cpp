#include "pg/FoldedBinds.h"

#include "db/SqlTokenizer.h"

#include <QHash>
#include <QMutex>

#include <cctype>
#include <cstring>

namespace pg {

namespace {

using db::Token;
using db::TokenKind;

constexpr unsigned kNumeric = 1700;

// One test of a bind the text holds: the span of characters it takes and how its outcome is read.
struct Site {
    int from = 0, to = 0;  // [from, to) of the text
    int bind = 0;          // 0-based
    enum Kind { IsNull, IsNotNull, Equal, NotEqual } kind = IsNull;
    QByteArray literal;    // a whole number, for Equal and NotEqual
};

struct Sites {
    std::vector<Site> sites;
    std::vector<int> uses;  // by bind: how many times the text names it
    QString sql;
    QMutex mutex;
    QHash<QByteArray, std::shared_ptr<const FoldedText>> byOutcome;
};

bool isWord(const Token &t, const char *const *words)
{
    if (t.kind != TokenKind::Word)
        return false;
    for (const char *const *w = words; *w; ++w)
        if (t.is(*w))
            return true;
    return false;
}

// Where a whole condition may start: after these a bind's test is an operand of its own.
bool opensCondition(const Token &t)
{
    static const char *const words[] = {"AND", "OR", "NOT", "WHERE", "WHEN", "ON", "HAVING", "THEN", "ELSE", "SELECT", nullptr};
    return t.sym("(") || t.sym(",") || isWord(t, words);
}

// Where a whole condition may end (nothing binding tighter follows it).
bool closesCondition(const Token *t)
{
    static const char *const words[] = {"AND", "OR", "THEN", "ELSE", "END", "ORDER", "GROUP", "UNION", "LIMIT", "HAVING", "WINDOW",
                                        "OFFSET", "FETCH", "FOR", "EXCEPT", "INTERSECT", "RETURNING", nullptr};
    return !t || t->sym(")") || t->sym(",") || t->sym(";") || isWord(*t, words);
}

int bindAt(const std::vector<Token> &t, int i)
{
    if (i < 0 || i + 1 >= int(t.size()) || !t[size_t(i)].sym("$") || t[size_t(i + 1)].kind != TokenKind::Number)
        return 0;
    bool ok = false;
    const int n = t[size_t(i + 1)].text.toInt(&ok);
    return ok ? n : 0;
}

bool wholeNumber(const Token &t)
{
    if (t.kind != TokenKind::Number || t.text.isEmpty() || t.text.size() > 15)
        return false;
    for (const QChar c : t.text)
        if (!c.isDigit())
            return false;
    return true;
}

// An AND that belongs to "x BETWEEN a AND b" (the AND before `at` at the same depth).
bool betweenAnd(const std::vector<Token> &t, const std::vector<int> &depth, int at)
{
    for (int k = at - 1; k >= 0; --k) {
        if (depth[size_t(k)] < depth[size_t(at)])
            return false;
        if (depth[size_t(k)] != depth[size_t(at)] || t[size_t(k)].blank())
            continue;
        if (t[size_t(k)].is("BETWEEN"))
            return true;
        if (t[size_t(k)].is("AND") || t[size_t(k)].is("OR") || t[size_t(k)].is("WHERE") || t[size_t(k)].is("WHEN")
            || t[size_t(k)].is("ON") || t[size_t(k)].is("HAVING") || t[size_t(k)].is("THEN") || t[size_t(k)].sym(","))
            return false;
    }
    return false;
}

bool blankByte(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Whether the text may hold a test of a bind: "$n" after "(", "," or a word and before IS, "=",
// "<>" or "!=". Most texts hold none, and this look at their bytes spares them the tokenizing.
bool mayHoldSites(const QByteArray &pgSql)
{
    const char *start = pgSql.constData(), *p = start, *end = p + pgSql.size();
    while ((p = static_cast<const char *>(std::memchr(p, '$', size_t(end - p))))) {
        const char *b = p - 1;
        const char *q = ++p;
        while (q < end && *q >= '0' && *q <= '9')
            ++q;
        if (q == p)
            continue;
        while (b >= start && blankByte(*b))
            --b;
        if (b >= start && *b != '(' && *b != ',' && !std::isalpha(uchar(*b)))
            continue;
        while (q < end && blankByte(*q))
            ++q;
        if (q < end && (*q == '=' || *q == '<' || *q == '!' || ((*q == 'I' || *q == 'i') && q + 1 < end && (q[1] == 'S' || q[1] == 's'))))
            return true;
    }
    return false;
}

std::shared_ptr<Sites> sitesOf(const QByteArray &pgSql)
{
    auto out = std::make_shared<Sites>();
    if (!mayHoldSites(pgSql))
        return out;
    out->sql = QString::fromUtf8(pgSql);
    const std::vector<Token> t = db::tokenize(out->sql);
    std::vector<int> start(t.size() + 1, 0), depth(t.size(), 0), significant;
    int d = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        start[i + 1] = start[i] + int(t[i].text.size());
        if (t[i].sym(")"))
            --d;
        depth[i] = d;
        if (t[i].sym("("))
            ++d;
        if (!t[i].blank())
            significant.push_back(int(i));
    }
    const int count = int(significant.size());
    const auto tok = [&](int s) -> const Token * { return s >= 0 && s < count ? &t[size_t(significant[size_t(s)])] : nullptr; };
    for (int s = 0; s < count; ++s) {
        const int n = bindAt(t, significant[size_t(s)]);
        if (n < 1 || !tok(s + 1) || tok(s + 1)->kind != TokenKind::Number)
            continue;
        if (int(out->uses.size()) < n)
            out->uses.resize(size_t(n), 0);
        ++out->uses[size_t(n - 1)];
        // The bind takes two tokens ("$" and its number); it must stand as a whole operand.
        const Token *before = tok(s - 1);
        if (!before || !opensCondition(*before) || (before->is("AND") && betweenAnd(t, depth, significant[size_t(s - 1)])))
            continue;
        Site site;
        site.bind = n - 1;
        site.from = start[size_t(significant[size_t(s)])];
        int last = -1;
        const Token *a = tok(s + 2), *b = tok(s + 3), *c = tok(s + 4);
        if (a && a->is("IS") && b && b->is("NULL")) {
            site.kind = Site::IsNull, last = s + 3;
        } else if (a && a->is("IS") && b && b->is("NOT") && c && c->is("NULL")) {
            site.kind = Site::IsNotNull, last = s + 4;
        } else if (a && (a->sym("=") || a->sym("<>") || a->sym("!=")) && b && wholeNumber(*b)) {
            site.kind = a->sym("=") ? Site::Equal : Site::NotEqual, last = s + 3;
            site.literal = b->text.toLatin1();
        }
        if (last < 0 || !closesCondition(tok(last + 1)))
            continue;
        site.to = start[size_t(significant[size_t(last)]) + 1];
        out->sites.push_back(site);
    }
    return out;
}

// A number's text as its digits without sign, leading zeros or a fractional part of zeros; empty
// when it is no plain decimal or has a fraction (then it equals no whole number).
QByteArray wholeDigits(const QByteArray &v, bool &negative)
{
    int i = 0;
    negative = !v.isEmpty() && v.at(0) == '-';
    if (negative || (!v.isEmpty() && v.at(0) == '+'))
        ++i;
    QByteArray digits;
    bool point = false, any = false;
    for (; i < v.size(); ++i) {
        const char c = v.at(i);
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            any = true;
            if (point) {
                if (c != '0')
                    return "x";  // a fraction: no whole number
            } else if (!(digits.isEmpty() && c == '0')) {
                digits += c;
            }
        } else {
            return {};
        }
    }
    if (!any)
        return {};
    if (digits.isEmpty())
        negative = false, digits = "0";
    return digits;
}

// The outcome of a site for these values: 't', 'f', or '-' when it stays as written.
char outcome(const Site &site, const std::vector<FoldedBindValue> &binds)
{
    if (site.bind >= int(binds.size()))
        return '-';
    const FoldedBindValue &b = binds[size_t(site.bind)];
    switch (site.kind) {
    case Site::IsNull:
        return b.null ? 't' : 'f';
    case Site::IsNotNull:
        return b.null ? 'f' : 't';
    case Site::Equal:
    case Site::NotEqual: {
        // Only a number bound as a number: its comparison is the decimal one.
        if (b.null || b.type != kNumeric || !b.data)
            return '-';
        bool negative = false;
        const QByteArray digits = wholeDigits(*b.data, negative);
        if (digits.isEmpty())
            return '-';
        QByteArray literal = site.literal;
        while (literal.size() > 1 && literal.at(0) == '0')
            literal.remove(0, 1);
        const bool equal = !negative && digits == literal;
        return (site.kind == Site::Equal) == equal ? 't' : 'f';
    }
    }
    return '-';
}

std::shared_ptr<const FoldedText> unfolded()
{
    static const std::shared_ptr<const FoldedText> none = std::make_shared<FoldedText>();
    return none;
}

}  // namespace

std::shared_ptr<const FoldedText> foldedBinds(const QByteArray &pgSql, const std::vector<FoldedBindValue> &binds)
{
    static QMutex mutex;
    static QHash<QByteArray, std::shared_ptr<Sites>> texts;
    std::shared_ptr<Sites> sites;
    {
        QMutexLocker lock(&mutex);
        sites = texts.value(pgSql);
    }
    if (!sites) {
        sites = sitesOf(pgSql);
        QMutexLocker lock(&mutex);
        if (texts.size() > 4000)
            texts.clear();
        texts.insert(pgSql, sites);
    }
    if (sites->sites.empty())
        return unfolded();
    QByteArray outcomes(qsizetype(sites->sites.size()), '-');
    bool any = false;
    for (size_t i = 0; i < sites->sites.size(); ++i) {
        outcomes[qsizetype(i)] = outcome(sites->sites[i], binds);
        any = any || outcomes[qsizetype(i)] != '-';
    }
    if (!any)
        return unfolded();
    QMutexLocker lock(&sites->mutex);
    if (const auto found = sites->byOutcome.constFind(outcomes); found != sites->byOutcome.constEnd())
        return found.value();
    auto folded = std::make_shared<FoldedText>();
    std::vector<int> left = sites->uses;
    int at = 0;
    for (size_t i = 0; i < sites->sites.size(); ++i) {
        const Site &site = sites->sites[i];
        const char o = outcomes[qsizetype(i)];
        if (o == '-')
            continue;
        folded->sql += QStringView(sites->sql).mid(at, site.from - at);
        folded->sql += o == 't' ? QLatin1String("true") : QLatin1String("false");
        at = site.to;
        --left[size_t(site.bind)];
    }
    folded->sql += QStringView(sites->sql).mid(at);
    folded->utf8 = folded->sql.toUtf8();
    folded->vanished.resize(std::max(binds.size(), left.size()), false);
    for (size_t b = 0; b < left.size(); ++b)
        folded->vanished[b] = sites->uses[b] > 0 && left[b] == 0;
    if (sites->byOutcome.size() > 64)
        sites->byOutcome.clear();
    sites->byOutcome.insert(outcomes, folded);
    return folded;
}

}  // namespace pg
