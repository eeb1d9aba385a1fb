#pragma once
// The rewriting steps of the Oracle dialect that do not depend on the database they target, for
// the dialect layers of each backend (SQLite here, PostgreSQL in platform/pg).
#include "db/SqlTokenizer.h"

#include <vector>

namespace oracle {

// Index of the next (previous) non-blank token from `from`, or -1.
int nextSignificant(const std::vector<db::Token> &t, int from);
int prevSignificant(const std::vector<db::Token> &t, int from);
// The closing token of the group opened at `at` ("(" ... ")", or CASE ... END with words), or -1.
int matchForward(const std::vector<db::Token> &t, int at, const char *open, const char *close, bool words);

// ROWNUM conditions become a LIMIT of their query level; other uses of ROWNUM a row number.
void rewriteRownum(std::vector<db::Token> &t);
// Each chain of || becomes one ORA_CONCAT(...) call that skips Null operands as Oracle does.
void rewriteConcatenation(std::vector<db::Token> &t);
// COUNT(DISTINCT x) OVER (...) becomes ORA_COUNT_DISTINCT(x) OVER (...), the backend's own window
// function.
void rewriteCountDistinctOver(std::vector<db::Token> &t);
// DELETE table WHERE ... becomes DELETE FROM table WHERE ...
void rewriteDeleteWithoutFrom(std::vector<db::Token> &t);

}  // namespace oracle
