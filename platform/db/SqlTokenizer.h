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

// Bind names in order of first appearance, upper case, without the colon.
std::vector<QString> bindNames(const std::vector<Token> &tokens);

}  // namespace db
