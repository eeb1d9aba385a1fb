#pragma once
// The rewriting steps of the Oracle dialect that do not depend on the database they target, for
// the dialect layers of each backend (SQLite here, PostgreSQL in platform/pg).
#include "db/SqlTokenizer.h"

#include <QString>

#include <functional>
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
// A subquery whose SELECT carries Oracle's hint /*+ NO_MERGE */ stays a level of its own: `fence`
// (the backend's no-op limit) closes it, so the planner does not merge it into the outer query
// and repeat its expressions wherever the outer query names their columns.
void rewriteNoMerge(std::vector<db::Token> &t, const QString &fence);
// A text (literal or bind) compared with a DATE column is a date in the session's format, as
// Oracle converts it: `column op text` and `column BETWEEN text AND text` take the text through
// ora_date_text(), which leaves other values as they are. `isDateColumn` says whether a column
// name (upper case) is a DATE column of the statement's tables; it is asked only where such a
// comparison is written. The assignments of an UPDATE's SET list are not comparisons.
void rewriteDateComparisons(std::vector<db::Token> &t, const std::function<bool(const QString &column)> &isDateColumn);
// An ORDER BY item `alias.column` whose table declares the column NOT NULL holds no Null, so its
// NULLS FIRST|LAST (Oracle's, written in by the rewrite, or its own) is moot and goes, so SQLite
// can walk an index in that order instead of sorting (it does not for Nulls placed otherwise than
// its own way). The alias must name one table of the statement and nothing else; `notNull(table,
// column)` reads the declaration.
void dropNullsOfNotNullKeys(std::vector<db::Token> &t, const std::function<bool(const QString &table, const QString &column)> &notNull);

}  // namespace oracle
