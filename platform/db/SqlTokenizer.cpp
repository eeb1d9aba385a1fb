/*
 * Cuts statement text into tokens that lose nothing: joined again in order they give the text
 * back, blanks and comments included. Code that looks for binds goes by token kind, as bindNames
 * does, so a colon inside a string or comment is not taken for one. The other helpers quote a
 * name, shorten a statement for a message and refuse one that holds a NUL.
 */
#include "db/SqlTokenizer.h"

#include "db/DatabaseError.h"

#include <QCryptographicHash>
#include <QStringList>

namespace db {

static bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
// Also decides what may follow a bind's colon, so :1 is a bind although a word cannot start with a
// digit.
static bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> out;
    const int n = sql.size();
    out.reserve(size_t(n / 4));
    int i = 0;
    // Each branch moves i at least one character on, which ends the loop; the token is then the
    // text from start up to i. Comments are tested before symbols, which would split -- into two
    // minus signs.
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        TokenKind kind;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            kind = TokenKind::Space;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            kind = TokenKind::Comment;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            kind = TokenKind::Comment;
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (sql[i] == QLatin1Char('\'')) {
                    // A doubled quote belongs to the literal: 'it''s' is one token.
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = TokenKind::String;
        } else if (c == QLatin1Char('"')) {
            // A doubled quote stays inside the name.
            ++i;
            while (i < n) {
                if (sql[i] == QLatin1Char('"')) {
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('"')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = TokenKind::QuotedName;
        } else if (c == QLatin1Char(':') && i + 1 < n && (isWordChar(sql[i + 1]))) {
            // A word character must follow the colon, so := and :: fall through to the symbols.
            ++i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            kind = TokenKind::Bind;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            // 1.5e-3 is one number, but in 1em no digit follows the e, so the number ends at 1 and
            // em is a word.
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E')) && i + 1 < n
                && (sql[i + 1].isDigit() || ((sql[i + 1] == QLatin1Char('+') || sql[i + 1] == QLatin1Char('-')) && i + 2 < n && sql[i + 2].isDigit()))) {
                i += 2;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            kind = TokenKind::Number;
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            kind = TokenKind::Word;
        } else {
            static const char *two[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>", "::", nullptr};
            kind = TokenKind::Symbol;
            i += 1;
            // Compared in place: a text cut out per pair tried costs more than the whole token.
            if (i < n) {
                const QChar next = sql[i];
                for (const char **t = two; *t; ++t)
                    if (c == QLatin1Char((*t)[0]) && next == QLatin1Char((*t)[1])) {
                        // For <= the token ends at start + 2; without a match i stays one past
                        // start.
                        i = start + 2;
                        break;
                    }
            }
        }
        out.push_back(Token{kind, sql.mid(start, i - start)});
    }
    return out;
}

QString joinTokens(const std::vector<Token> &tokens)
{
    QString s;
    for (const Token &t : tokens)
        s += t.text;
    return s;
}

QString quotedName(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

std::vector<QString> bindNames(const std::vector<Token> &tokens)
{
    std::vector<QString> names;
    for (const Token &t : tokens) {
        if (t.kind != TokenKind::Bind)
            continue;
        // Upper-cased before the search, so :b, :a, :B gives B, A.
        const QString name = t.text.mid(1).toUpper();
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

QString statementSummary(const QString &sql)
{
    constexpr int kLongest = 160;
    QString first;
    int lines = 0;
    for (const QString &line : sql.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        ++lines;
        if (first.isEmpty())
            first = line.trimmed();
    }
    // A cut line gets its dots whatever follows it; a shorter one gets them only when another
    // non-blank line exists.
    if (first.size() > kLongest)
        first = first.left(kLongest) + QStringLiteral("...");
    else if (lines > 1)
        first += QStringLiteral(" ...");
    const QByteArray tag = QCryptographicHash::hash(sql.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    // Both values go into one arg call, so a %2 inside the SQL text is not filled in.
    return QStringLiteral("%1 [SQL %2]").arg(first, QString::fromLatin1(tag));
}

void refuseNulCharacter(const QString &sql)
{
    if (sql.contains(QChar(0)))
        throw EDatabaseError(QStringLiteral("ORA-00911: invalid character (NUL in the statement)\n%1").arg(statementSummary(QString(sql).replace(QChar(0), QLatin1Char(' ')))), 911);
}

}  // namespace db
