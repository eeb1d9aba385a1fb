#pragma once
// Rewrites Oracle SQL text into SQL that SQLite runs: schema-qualified names become the quoted
// "SCHEMA.NAME" objects, sequences, SYSDATE/USER/UID, ROWNUM, DELETE without FROM, MINUS and the
// server functions of the packages.
#include "db/SqlTokenizer.h"

#include <QString>
#include <QStringList>

namespace oracle {

using db::Token;
using db::TokenKind;
using db::tokenize;
using db::joinTokens;
using db::bindNames;

const QStringList &knownSchemas();
bool isSchema(const QString &word);

std::vector<Token> rewriteTokens(const std::vector<Token> &tokens);
QString rewriteSql(const QString &sql);

// First word of the statement (upper case), skipping blanks and comments.
QString firstWord(const std::vector<Token> &tokens, int skip = 0);
// Index of the n-th non-blank token, or -1.
int significant(const std::vector<Token> &tokens, int n);

// The SQLite function name a server routine is reached by inside SQL.
QString sqlFunctionName(const QString &routineName);

}  // namespace oracle
