#pragma once
// Splits SQL text into tokens, keeping strings, comments, quoted names and binds intact,
// so rewriting never touches the inside of a literal or a comment.
#include <QString>
#include <vector>

namespace db {

enum class TokenKind { Space, Comment, String, QuotedName, Bind, Number, Word, Symbol };

struct Token {
    TokenKind kind;
    QString text;
    bool is(const char *word) const { return kind == TokenKind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }
    bool sym(const char *s) const { return kind == TokenKind::Symbol && text == QLatin1String(s); }
    bool blank() const { return kind == TokenKind::Space || kind == TokenKind::Comment; }
};

std::vector<Token> tokenize(const QString &sql);
QString joinTokens(const std::vector<Token> &tokens);

// The name as a double-quoted identifier, inner quotes doubled, so it can never end early.
QString quotedName(const QString &name);

// Statement text for an error message: its first non-blank line (cut to a readable length)
// and a tag that names the whole text (the same text always gives the same tag), so a message
// stays short and still points at the statement.
QString statementSummary(const QString &sql);

// A NUL character in statement text: the servers' parsers stop at it, so the statement would
// not be the one written. Refused with ORA-00911.
void refuseNulCharacter(const QString &sql);

// Bind names in order of first appearance, upper case, without the colon.
std::vector<QString> bindNames(const std::vector<Token> &tokens);

}  // namespace db
