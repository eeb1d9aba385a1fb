// Statement text split into tokens: operators of two characters stay one token (and only those),
// literals, quoted names, comments and binds keep their inside whole, and the tokens joined give
// the text back unchanged.
#include "db/SqlTokenizer.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using db::TokenKind;

// A token written as a kind letter and its text: W word, S symbol, B bind, N number, L literal,
// Q quoted name, C comment, _ space.
QString shown(const std::vector<db::Token> &tokens)
{
    QStringList out;
    for (const db::Token &t : tokens) {
        const char kind = t.kind == TokenKind::Word ? 'W' : t.kind == TokenKind::Symbol ? 'S' : t.kind == TokenKind::Bind ? 'B'
                          : t.kind == TokenKind::Number ? 'N' : t.kind == TokenKind::String ? 'L' : t.kind == TokenKind::QuotedName ? 'Q'
                          : t.kind == TokenKind::Comment ? 'C' : '_';
        out << QString(QLatin1Char(kind)) + QLatin1Char(':') + (t.kind == TokenKind::Space ? QString() : t.text);
    }
    return out.join(QLatin1Char(' '));
}

TEST(SqlTokenizer, EachTokenIsWholeAndTheTokensGiveTheTextBack)
{
    struct Case {
        const char *sql;
        const char *tokens;
    };
    const Case cases[] = {
        // Every operator of two characters, written tight and at the very end.
        {"a<=b", "W:a S:<= W:b"},
        {"a>=b", "W:a S:>= W:b"},
        {"a<>b", "W:a S:<> W:b"},
        {"a!=b", "W:a S:!= W:b"},
        {"x||'y'", "W:x S:|| L:'y'"},
        {"v:=1", "W:v S::= N:1"},
        {"f(p=>q)", "W:f S:( W:p S:=> W:q S:)"},
        {"c::int", "W:c S::: W:int"},
        // Pairs that are not one operator stay two symbols; a lone one at the end stays one.
        {"a=<b", "W:a S:= S:< W:b"},
        {"a>", "W:a S:>"},
        {"a|", "W:a S:|"},
        {"(-1)", "S:( S:- N:1 S:)"},
        {"a = :b", "W:a _: S:= _: B::b"},
        {": x", "S:: _: W:x"},
        // Inside literals, quoted names and comments nothing is split.
        {"'it''s :a <= b'", "L:'it''s :a <= b'"},
        {"\"A\"\"B\" <> 1", "Q:\"A\"\"B\" _: S:<> _: N:1"},
        {"1 -- x <> y\n+ 2", "N:1 _: C:-- x <> y _: S:+ _: N:2"},
        {"/* :a */x", "C:/* :a */ W:x"},
        {"1.5e-3 .5 2E+10", "N:1.5e-3 _: N:.5 _: N:2E+10"},
        {"NVL(:VALOR_1, 0)", "W:NVL S:( B::VALOR_1 S:, _: N:0 S:)"},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        SCOPED_TRACE(c.sql);
        const std::vector<db::Token> tokens = db::tokenize(sql);
        EXPECT_EQ(shown(tokens).toStdString(), c.tokens);
        EXPECT_EQ(db::joinTokens(tokens).toStdString(), c.sql);
    }
}

}  // namespace
