#pragma once
// Oracle's SQL functions on a SQLite connection, and the server functions of the packages.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;
struct sqlite3_stmt;

namespace oracle {

class Session;

// Dates travel through SQL as fractional days tagged with this subtype, so TO_CHAR, TRUNC and the
// result columns know a date from a number.
constexpr unsigned int kDateSubtype = 68;

void registerOracleFunctions(sqlite3 *db, Session *session);
// The server functions registered since `installed` was filled (a library loaded after the
// session opened) made callable on the connection; `installed` gains their names.
void registerNewServerFunctions(sqlite3 *db, Session *session, QSet<QString> &installed);

// TO_CHAR of a number or a date and TO_DATE of a text, as the SQL functions compute them with the
// default session settings (decimal point, American names), for code that formats many values.
QString toCharNumber(double value, const QString &format);
QString toCharDate(const QDateTime &value, const QString &format);
QDateTime toDate(const QString &text, const QString &format);

// Decimal rounding with halves away from zero, as Oracle's NUMBER does.
double roundHalfAway(double value, int places);
// A number as a NUMBER(size, scale) column keeps it (ora_fit): rounded to `scale` decimals when
// `scaled` (a whole number only to a negative scale), in place; false when its whole digits are
// more than the column holds (ORA-01438). A size of 0 holds any number.
bool fitNumber(double &d, int size, int scale, bool scaled, bool whole);
// Decimal rounding with halves to the even neighbour (prices: R2, R4), and truncation towards
// zero (T4); both read the number's decimal text, so binary noise never decides a digit.
double roundHalfEven(double value, int places);
double truncDecimal(double value, int places);

// For the SQL bodies of server functions: a text (or integer) argument as its bytes when every
// character is one ASCII byte, so sizes and positions are those a QString of it would give.
// False for Null, floats, blobs and any other text.
bool asciiText(sqlite3_value *v, const char *&text, int &size);

// For the SQL bodies of server functions called once per row: a query of the module's SQL,
// rewritten and prepared once per session, run with the call's own values bound by name; `use`
// sees the first column of its first row (Null without a row) while the row is current. False
// when the query cannot run that way (over a database link, or not one statement): the
// routine's own body then runs.
using Bind = std::pair<const char *, sqlite3_value *>;
bool firstValue(sqlite3_context *c, const QString &sql, std::initializer_list<Bind> binds, const std::function<void(sqlite3_value *)> &use);
// The same for a query whose first row is read column by column: `use` sees the statement on
// that row, or nullptr when there is none.
bool firstRow(sqlite3_context *c, const QString &sql, std::initializer_list<Bind> binds, const std::function<void(sqlite3_stmt *)> &use);
// The same with the binds set by the caller: `bind` is given the statement and its bind names
// in their order.
bool firstRowBound(sqlite3_context *c, const QString &sql, const std::function<void(sqlite3_stmt *, const std::vector<QString> &)> &bind,
                   const std::function<void(sqlite3_stmt *)> &use);
// The same for a lookup that reads only tables by the values bound: its answer to the same values
// is kept for the run of the statement calling it (KeptAnswers), so a list of many rows of few
// distinct clients or products asks each once.
bool keptFirstValue(sqlite3_context *c, const QString &sql, std::initializer_list<Bind> binds, const std::function<void(sqlite3_value *)> &use);
// The span the kept answers of the statement calling the function stand for (it moves on with each
// statement of the session, a rollback and a change of data), for a SQL body keeping answers of
// its own alike: the same value, the same data. Zero when the session keeps none.
unsigned long long keptAnswersGeneration(sqlite3_context *c);
// The first check of a SQL body that takes a number: a Null answers Null at once (Null), a number
// that is no date goes on (Number), anything else is left to the routine's own body (Other).
enum class NumberArgument { Null, Number, Other };
NumberArgument numberArgument(sqlite3_context *c, sqlite3_value *v);
// A text or number as the function's result the way a routine's own result goes: the empty text
// as Null, a whole number as an integer. False for a value of another kind (a blob).
bool resultPlain(sqlite3_context *c, sqlite3_value *v);
// A number as the function's result (a whole one as an integer).
void resultNumberOf(sqlite3_context *c, double d);

}  // namespace oracle
