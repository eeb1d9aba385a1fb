#pragma once
// Oracle's SQL functions on a SQLite connection, and the server functions of the packages.
struct sqlite3;

namespace oracle {

class Session;

// Dates travel through SQL as fractional days tagged with this subtype, so TO_CHAR, TRUNC and the
// result columns know a date from a number.
constexpr unsigned int kDateSubtype = 68;

void registerOracleFunctions(sqlite3 *db, Session *session);

// Decimal rounding with halves away from zero, as Oracle's NUMBER does.
double roundHalfAway(double value, int places);
// Decimal rounding with halves to the even neighbour (prices: R2, R4), and truncation towards
// zero (T4); both read the number's decimal text, so binary noise never decides a digit.
double roundHalfEven(double value, int places);
double truncDecimal(double value, int places);

}  // namespace oracle
