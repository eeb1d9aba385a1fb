/*
 * Gives SQLite the functions that Oracle SQL calls, and offers the same conversions and roundings
 * to C++ callers. registerOracleFunctions installs the built-ins with a Ctx that carries the
 * session; each call then reads its sqlite3_value arguments, works on them as numbers, UTF-8 bytes
 * or QString, and sets one result. A date travels as a day count tagged with kDateSubtype, so
 * functions that return a date must go through resultDate or resultValue to keep the tag.
 * Conversion errors are thrown as exceptions and turned into SQL errors by guarded. Formats are
 * compiled once into DateFormat or NumberFormat and kept by SQLite on the argument, and session
 * state supplies the NLS settings. The later helpers run SQL from inside a function through the
 * session's prepared statements and its store of kept answers.
 */
#include "oracle/Functions.h"

#include "db/DatabaseError.h"
#include "oracle/Dialect.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "sys/FormatSettings.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace oracle {

// Lends the bytes of an ASCII value without a copy, so the callers below can work on bytes where
// one byte is one character. It returns false, leaving the outputs untouched, for Null, floats,
// blobs and text with wider characters; callers then take their QString road. The pointer belongs
// to SQLite and holds only during the call, as long as the value is not converted again.
bool asciiText(sqlite3_value *v, const char *&text, int &size)
{
    const int type = sqlite3_value_type(v);
    // Floats are refused because SQLite writes them in its own way, while text() below writes them
    // with 15 significant digits; the two roads must give the same characters.
    if (type != SQLITE_TEXT && type != SQLITE_INTEGER)
        return false;
    // The text is asked for before its size: an integer is converted to text by this call, and the
    // byte count then describes the converted form.
    const unsigned char *p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (!p)
        return false;
    // A Nul ends the text a QString reads; such a text, and any wider character, takes that road.
    for (int i = 0; i < n; ++i)
        if (p[i] == 0 || p[i] >= 0x80)
            return false;
    text = reinterpret_cast<const char *>(p);
    size = n;
    return true;
}

namespace {

// The user data of one registered function. It is created at registration and freed by SQLite
// through destroyCtx; the session is only borrowed, so it has to outlive the registered functions.
// `routine` stays null for the built-ins and is set for the server functions, which serverFunction
// relies on.
struct Ctx {
    Session *session;
    const RoutineDef *routine = nullptr;
};

Session *sessionOf(sqlite3_context *c) { return static_cast<Ctx *>(sqlite3_user_data(c))->session; }

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }
// A date is a number that carries the subtype tag. The tag lives on values passed between
// functions and is not stored in a table, so a day count read from a column arrives here as a
// plain number; functions that can tell from their format argument allow for that.
bool isDate(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return (t == SQLITE_FLOAT || t == SQLITE_INTEGER) && sqlite3_value_subtype(v) == kDateSubtype;
}
bool isNumber(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_FLOAT || t == SQLITE_INTEGER;
}
// Reads a value as a QString: Null gives a null string, and a float is written with 15 significant
// digits to hide binary noise, so 0.1 + 0.2 reads as 0.3 and not 0.30000000000000004. Integers and
// texts take SQLite's own UTF-8.
QString text(sqlite3_value *v)
{
    if (isNull(v))
        return QString();
    if (isNumber(v) && sqlite3_value_type(v) == SQLITE_FLOAT) {
        QString s = QString::number(sqlite3_value_double(v), 'g', 15);
        return s;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
}
// A text argument is read by SQLite's rule: its leading number counts, and a text without one
// gives 0 and no error. Functions that must refuse bad text go through charToNumber.
double number(sqlite3_value *v) { return sqlite3_value_double(v); }

// A short ASCII text goes to SQLite from the stack: most results are codes and amounts.
constexpr qsizetype kStackText = 256;

void resultText(sqlite3_context *c, const QString &s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(c);  // the empty text is Null
        return;
    }
    // The copy stops at the first character beyond ASCII; only a text copied to its end is
    // returned from the buffer, and any other is converted to UTF-8 below.
    if (s.size() <= kStackText) {
        char buf[kStackText];
        const QChar *u = s.constData();
        qsizetype i = 0;
        for (; i < s.size() && u[i].unicode() < 0x80; ++i)
            buf[i] = char(u[i].unicode());
        if (i == s.size()) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because the
            // buffer dies with this block.
            sqlite3_result_text(c, buf, int(i), SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}
void resultBytes(sqlite3_context *c, const char *p, qsizetype n)
{
    if (n <= 0)
        sqlite3_result_null(c);  // the empty text is Null
    else
        sqlite3_result_text(c, p, int(n), SQLITE_TRANSIENT);
}
// The value goes in first and the tag after it, as the tag belongs to the result just set. Without
// the tag the next function sees an ordinary number, and TO_CHAR without a format would print a
// day count.
void resultDate(sqlite3_context *c, double days)
{
    sqlite3_result_double(c, days);
    sqlite3_result_subtype(c, kDateSubtype);
}
void resultDate(sqlite3_context *c, const QDateTime &dt) { resultDate(c, sys::dateTimeToDays(dt)); }
// Gives a whole result as an integer, so 6 / 2 shows as 3 and not 3.0 when SQLite turns it into
// text. The limit of 9e15 lies just under 2^53, up to which a double holds whole numbers exactly;
// larger values and fractions stay floats.
void resultNumber(sqlite3_context *c, double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(c, qint64(d));
    else
        sqlite3_result_double(c, d);
}
void resultError(sqlite3_context *c, const QString &message)
{
    const QByteArray u = message.toUtf8();
    sqlite3_result_error(c, u.constData(), int(u.size()));
}

// Passes a value through unchanged (subtype included).
void resultValue(sqlite3_context *c, sqlite3_value *v)
{
    // The subtype is set again by hand after the copy, so NVL, DECODE or GREATEST of dates still
    // yields a date to the function around it.
    sqlite3_result_value(c, v);
    if (isDate(v))
        sqlite3_result_subtype(c, kDateSubtype);
}

// Runs a function's body and turns its exceptions into the SQL error of the statement. SQLite
// calls these functions from C code, through which a C++ exception must not travel, so code that
// may throw belongs inside the lambda.
template <typename F>
void guarded(sqlite3_context *c, F &&f)
{
    try {
        f();
    } catch (const Exception &e) {
        resultError(c, e.Message());
    } catch (const std::exception &e) {
        resultError(c, QString::fromUtf8(e.what()));
    }
}

// Oracle's dates run from 4712 BC to 9999 AD; a day count outside is its error, not a cast overflow.
QDateTime checkedDate(const QDateTime &dt)
{
    if (!dt.isValid() || dt.date().year() < -4712 || dt.date().year() > 9999 || dt.date().year() == 0)
        throw EDatabaseError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"), 1841);
    return dt;
}
// A date in the functions' arithmetic: its stored date and time, of no zone (DATE has none).
QDateTime dateOf(sqlite3_value *v) { return checkedDate(sys::daysToClockTime(number(v))); }
// Built in UTC, which has no daylight-saving change: a wall time that local time would skip stays
// valid, and adding days keeps the hour.
QDateTime clockTime(const QDate &d, const QTime &t) { return QDateTime(d, t, Qt::UTC); }

// Oracle caps a text in SQL at 4,000 characters.
constexpr int kMaxText = 4000;

// An integer argument (places, lengths) truncated as Oracle does, clamped so it never overflows.
qint64 integerArg(sqlite3_value *v, qint64 low, qint64 high)
{
    // The fraction is dropped toward zero, so -2.7 becomes -2, before the clamp. Converting a
    // double outside the integer's range is undefined in C++, which is why the limits are applied
    // while the value is still a double.
    const double d = std::trunc(number(v));
    // Infinity takes the limit of its sign; NaN compares false and takes the low limit.
    if (!std::isfinite(d))
        return d > 0 ? high : low;
    return qint64(std::clamp(d, double(low), double(high)));
}

// Names and fallbacks as literals: most calls are a row's TO_CHAR, most sessions set no NLS.
QString nls(Session *s, const QString &name, const QString &fallback)
{
    // The C++ entry points such as toCharNumber pass no session, and so get the fallback for each
    // setting.
    if (!s)
        return fallback;
    const auto it = s->state().constFind(name);
    const QString set = it == s->state().cend() ? QString() : it->toString();
    // A setting that is present but empty counts as unset.
    return set.isEmpty() ? fallback : set;
}

bool portuguese(Session *s)
{
    // The name is searched for a part of it, so both BRAZILIAN PORTUGUESE and PORTUGUESE match;
    // any other language prints in English.
    const QString lang = nls(s, QStringLiteral("NLS_DATE_LANGUAGE"), QStringLiteral("AMERICAN")).toUpper();
    return lang.contains(QLatin1String("BRAZIL")) || lang.contains(QLatin1String("PORTUG"));
}

// Indexed by month number minus 1. charToDate reads both lists whatever the session's language, so
// the two must keep the same order.
const QStringList &monthNames(bool pt)
{
    static const QStringList en = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    static const QStringList ptb = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"), QStringLiteral("ABRIL"),
                                    QStringLiteral("MAIO"), QStringLiteral("JUNHO"), QStringLiteral("JULHO"), QStringLiteral("AGOSTO"),
                                    QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
    return pt ? ptb : en;
}
// Sunday stands first, so Qt's day of the week (1 Monday to 7 Sunday) modulo 7 is the index:
// Sunday's 7 gives 0 and Monday's 1 gives 1.
const QStringList &dayNames(bool pt)
{
    static const QStringList en = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    static const QStringList ptb = {QStringLiteral("DOMINGO"), QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"),
                                    QStringLiteral("QUARTA-FEIRA"), QStringLiteral("QUINTA-FEIRA"), QStringLiteral("SEXTA-FEIRA"),
                                    QStringLiteral("SÁBADO")};
    return pt ? ptb : en;
}

// The order matters: matchElement takes the first entry that fits, so a longer element must stand
// before those it begins with (YYYY before YYY, YY and Y; MONTH before MON; DDD before DD and D;
// HH24 before HH; SSSSS before SS). The null pointer ends the search. A new element also needs its
// kind in compileDateFormat, or it would print nothing.
const char *kDateElements[] = {"SSSSS", "MONTH", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.", "YYY", "MON", "DDD", "DAY",
                               "YY", "RR", "MM", "DD", "DY", "HH", "MI", "SS", "AM", "PM", "FM", "WW", "IW", "Y", "D", "Q", "J", "W", nullptr};

// Compared in place: TO_CHAR runs per row of a list, and a copy per element tried was most of its cost.
QString matchElement(const QString &fmt, int pos)
{
    // The element is returned as the format writes it, not as the table does, because the case of
    // a name element decides the case of the printed name. An empty result means that no element
    // starts here.
    const QStringView rest = QStringView(fmt).mid(pos);
    for (const char **e = kDateElements; *e; ++e) {
        const QLatin1String el(*e);
        if (rest.size() >= el.size() && rest.first(el.size()).compare(el, Qt::CaseInsensitive) == 0)
            return rest.first(el.size()).toString();
    }
    return QString();
}

// A date format read once into its elements and literal runs: a list formats one column of
// thousands of rows with one format, and reading the format was most of each call's cost. Texts
// are kept as UTF-8, names in the case the element asks, with and without their padding.
struct DateFormat {
    enum class El { Literal, FM, YYYY, YYY, YY, Y, MM, MONTH, MON, DD, DDD, D, DAY, DY, HH24, HH12, MI, SS, SSSSS, AM, AMDOT, Q, WW, IW, W, J };
    struct Part {
        El el;
        std::string text;                  // the literal
        std::vector<std::string> names[2];  // names as printed: [0] padded, [1] under FM
    };
    std::vector<Part> parts;
    size_t maxBytes = 0;  // the longest text it can print
};

// Case of a name element follows the format: "MONTH" upper, "Month" capitalised, "month" lower.
QString applyCase(const QString &name, const QString &element)
{
    // The first two letters decide, and this test must come before the next one, which looks at
    // the first letter alone: MON gives upper case, Mon capitalised, mon lower.
    if (element.size() >= 2 && element[0].isUpper() && element[1].isUpper())
        return name.toUpper();
    if (element[0].isUpper())
        return name.left(1).toUpper() + name.mid(1).toLower();
    return name.toLower();
}

// Reads a format from left to right into parts that renderDate prints in order. Nothing here
// fails: text that is no element becomes a literal. The result depends on the language too, as the
// names are cased, padded and encoded here once.
DateFormat compileDateFormat(const QString &fmt, bool pt)
{
    using El = DateFormat::El;
    // Several spellings share a kind. RRRR and RR differ from YYYY and YY only when a date is
    // read, and AM and PM print alike because the hour decides which of the two appears.
    static const std::pair<const char *, El> kinds[] = {
        {"FM", El::FM},     {"YYYY", El::YYYY}, {"RRRR", El::YYYY}, {"YYY", El::YYY},   {"YY", El::YY},     {"RR", El::YY},
        {"Y", El::Y},       {"MM", El::MM},     {"MONTH", El::MONTH}, {"MON", El::MON}, {"DD", El::DD},     {"DDD", El::DDD},
        {"D", El::D},       {"DAY", El::DAY},   {"DY", El::DY},     {"HH24", El::HH24}, {"HH", El::HH12},   {"HH12", El::HH12},
        {"MI", El::MI},     {"SS", El::SS},     {"SSSSS", El::SSSSS}, {"AM", El::AM},   {"PM", El::AM},     {"A.M.", El::AMDOT},
        {"P.M.", El::AMDOT}, {"Q", El::Q},      {"WW", El::WW},     {"IW", El::IW},     {"W", El::W},       {"J", El::J},
    };
    DateFormat f;
    // A literal that follows a literal is joined to it, so a run of punctuation is copied in one
    // go. DD/MM/YYYY compiles to five parts: DD, a slash, MM, a slash, YYYY.
    auto literal = [&](const QString &t) {
        if (t.isEmpty())
            return;
        const QByteArray u = t.toUtf8();
        if (!f.parts.empty() && f.parts.back().el == El::Literal)
            f.parts.back().text.append(u.constData(), size_t(u.size()));
        else
            f.parts.push_back({El::Literal, std::string(u.constData(), size_t(u.size())), {}});
    };
    // Full names pad to the longest name of the language; abbreviations are three letters.
    auto names = [&](DateFormat::Part &part, const QStringList &all, const QString &element, bool abbreviated) {
        // The width counts characters and the padding is done before the conversion to UTF-8.
        // MARÇO is thus padded to nine characters, the length of SETEMBRO plus one for FEVEREIRO,
        // and takes ten bytes; padding the bytes would leave it one column short.
        qsizetype width = 0;
        for (const QString &n : all)
            width = std::max(width, n.size());
        for (const QString &n : all) {
            const QString cased = applyCase(abbreviated ? n.left(3) : n, element);
            const QByteArray plain = cased.toUtf8(), padded = (abbreviated ? cased : cased.leftJustified(width, QLatin1Char(' '))).toUtf8();
            part.names[0].emplace_back(padded.constData(), size_t(padded.size()));
            part.names[1].emplace_back(plain.constData(), size_t(plain.size()));
        }
    };
    for (int i = 0; i < fmt.size();) {
        if (fmt[i] == QLatin1Char('"')) {
            // Quoted text is taken as written, so the letters in it are not read as elements. If
            // the closing quote is absent, the rest of the format is the literal.
            const int j = fmt.indexOf(QLatin1Char('"'), i + 1);
            literal(fmt.mid(i + 1, (j < 0 ? fmt.size() : j) - i - 1));
            i = j < 0 ? fmt.size() : j + 1;
            continue;
        }
        const QString el = matchElement(fmt, i);
        if (el.isEmpty()) {
            // One character at a time: the next position may start an element again.
            literal(QString(fmt[i]));
            ++i;
            continue;
        }
        i += el.size();
        const QString u = el.toUpper();
        for (const auto &[name, kind] : kinds)
            if (u == QLatin1String(name)) {
                DateFormat::Part part{kind, {}, {}};
                if (kind == El::MONTH || kind == El::MON)
                    names(part, monthNames(pt), el, kind == El::MON);
                else if (kind == El::DAY || kind == El::DY)
                    names(part, dayNames(pt), el, kind == El::DY);
                f.parts.push_back(std::move(part));
                break;
            }
    }
    // Adds up the most bytes each part can print, since renderDate writes through a bare pointer
    // without checking the room. Twelve covers an int of ten digits with its sign, and the A.M.
    // texts; the padded names are at least as long as the ones under FM, so only they are
    // measured. A new kind of part that prints more must raise this figure.
    for (const DateFormat::Part &p : f.parts) {
        size_t longest = 12;  // a number of any element, with its sign
        for (const std::string &n : p.names[0])
            longest = std::max(longest, n.size());
        f.maxBytes += std::max(longest, p.text.size());
    }
    return f;
}

const std::string kAm = "AM", kPm = "PM", kAmDot = "A.M.", kPmDot = "P.M.";

// A date's fields as TO_CHAR prints them.
struct Clock {
    // `msecs` is the whole time of day in milliseconds since midnight, not the fraction of the
    // second; SSSSS is worked out from it.
    int year, month, day, hour, minute, second, msecs;
    int dayOfWeek;  // 1 Monday .. 7 Sunday
    int dayOfYear;
    QDate date() const { return QDate(year, month, day); }
};

// The calendar's road to a Clock, for dates outside the years that clockOfDays covers and for
// callers that already hold a QDateTime. Both must fill the fields alike, as renderDate does not
// know which one was used.
Clock clockOf(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return Clock{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msecsSinceStartOfDay(), d.dayOfWeek(), d.dayOfYear()};
}

// The day count as the date conversion reads it (whole days from 30/12/1899, the time of day
// counting away from zero, to the millisecond), worked out in integers for the years 1 to 9999;
// other values take the calendar's road.
std::optional<Clock> clockOfDays(double days)
{
    // Written as a negated range so that NaN, for which both comparisons are false, leaves here
    // too. Day -693593 is 01/01/0001 and day 2958465 is 31/12/9999.
    if (!(days > -693594 && days < 2958466))
        return std::nullopt;
    qint64 whole = qint64(std::trunc(days));
    // The distance from the whole part is taken without its sign: -1.25 is day -1 (29/12/1899) at
    // 06:00, not 18:00 of the day before.
    qint64 ms = std::llround(std::fabs(days - double(whole)) * 86400000.0);
    // Rounding to the millisecond can reach a full day: 1.9999999999 gives 86400000 ms, which
    // becomes day 2 at 00:00. Without the carry the hour would print as 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        whole += days >= 0 ? 1 : -1;
    }
    // Tested again because the carry may have left the range, as from the last moment of
    // 31/12/9999 into the year 10000.
    if (whole < -693593 || whole > 2958465)
        return std::nullopt;
    // Civil date of a count of days from 01/01/1970 (proleptic Gregorian).
    const qint64 z = whole - 25569 + 719468;
    // `z` counts days from 01/03/0000. Starting the year in March puts the leap day at its end, so
    // the month lengths follow one formula. An era is 400 years or 146097 days, and for a negative
    // `z` the division is made to round down. Day 45292 gives z 739191, era 5 and doe 8706.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // The year within the era, corrected for the leap days passed. With doe 8706 this is (8706 -
    // 5) / 365 = 23, and the day of that March-based year is 8706 - 8400 = 306.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March, 0 to 11. With doy 306 this gives 10, so the day is 306 - 306 + 1
    // = 1 and the month 10 - 9 = 1.
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year and so belong to the next civil one: 23 +
    // 2000 + 1 makes day 45292 come out as 01/01/2024.
    const int year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Days before the month in a common year, plus the day, plus one after a leap February:
    // 01/03/2024 is 59 + 1 + 1 = 61.
    const int dayOfYear = kBefore[month - 1] + day + (leap && month > 2 ? 1 : 0);
    // The remainder is made positive before the shift, as C++ gives a negative one for days before
    // 1970. Day 45292 is 19723 days after it, remainder 4, which gives 1, a Monday.
    const int dayOfWeek = int(((whole - 25569) % 7 + 7 + 3) % 7) + 1;  // 01/01/1970 was a Thursday
    const int msecs = int(ms);
    return Clock{year, month, day, msecs / 3600000, msecs / 60000 % 60, msecs / 1000 % 60, msecs, dayOfWeek, dayOfYear};
}

// A number at a fixed width with leading zeros, or as it is under FM; `out` moves past it.
inline void appendNumber(char *&out, int v, int width, bool fm)
{
    if (width == 2 && !fm && v >= 0 && v < 100) {  // days, months, hours, minutes, seconds
        *out++ = char('0' + v / 10);
        *out++ = char('0' + v % 10);
        return;
    }
    // A year before Christ is negative and so are its remainders by 1000 and 100; the digit loop
    // below works on numbers from zero up only.
    if (v < 0) {
        const QByteArray t = (fm ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'))).toLatin1();
        std::memcpy(out, t.constData(), size_t(t.size()));
        out += t.size();
        return;
    }
    char buf[12];
    int n = 0;
    // Digits come out lowest first, so the padding zeros are added at the end of the buffer and
    // the whole is then copied backwards. The do loop makes 0 print one digit even under FM.
    do {
        buf[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (!fm)
        for (; n < width; ++n)
            buf[n] = '0';
    while (n > 0)
        *out++ = buf[--n];
}

void appendBytes(char *&out, const std::string &t)
{
    std::memcpy(out, t.data(), t.size());
    out += t.size();
}

// The date's text in UTF-8 into `out`, written in place over room for the longest text.
void renderDate(const DateFormat &f, const Clock &d, std::string &out)
{
    using El = DateFormat::El;
    // The string is grown to the longest possible text, filled through `o`, and cut to what was
    // written. It may be a buffer the caller reuses: its earlier contents are overwritten, and its
    // capacity saves an allocation per row.
    out.resize(f.maxBytes);
    char *const start = out.data();
    char *o = start;
    bool fm = false;
    for (const DateFormat::Part &p : f.parts) {
        switch (p.el) {
        case El::Literal: appendBytes(o, p.text); break;
        // FM is a switch, not a prefix: it holds for the parts after it until another FM turns the
        // padding back on. FMDD/MM/YYYY prints 5/3/2024 for 05/03/2024.
        case El::FM: fm = !fm; break;
        case El::YYYY: appendNumber(o, d.year, 4, fm); break;
        case El::YYY: appendNumber(o, d.year % 1000, 3, fm); break;
        case El::YY: appendNumber(o, d.year % 100, 2, fm); break;
        case El::Y: appendNumber(o, d.year % 10, 1, true); break;
        case El::MM: appendNumber(o, d.month, 2, fm); break;
        case El::MONTH:
        // Abbreviations are the same in both lists, so FM only changes the full names, which lose
        // their trailing blanks.
        case El::MON: appendBytes(o, p.names[fm ? 1 : 0][size_t(d.month - 1)]); break;
        case El::DD: appendNumber(o, d.day, 2, fm); break;
        case El::DDD: appendNumber(o, d.dayOfYear, 3, fm); break;
        // Numbers the days from Sunday: 7 % 7 + 1 is 1 for Sunday, and Monday gets 2.
        case El::D: appendNumber(o, d.dayOfWeek % 7 + 1, 1, true); break;
        case El::DAY:
        case El::DY: appendBytes(o, p.names[fm ? 1 : 0][size_t(d.dayOfWeek % 7)]); break;
        case El::HH24: appendNumber(o, d.hour, 2, fm); break;
        // Hours 0 and 12 both show as 12 on a twelve-hour clock; 13 shows as 01.
        case El::HH12: appendNumber(o, d.hour % 12 == 0 ? 12 : d.hour % 12, 2, fm); break;
        case El::MI: appendNumber(o, d.minute, 2, fm); break;
        case El::SS: appendNumber(o, d.second, 2, fm); break;
        case El::SSSSS: appendNumber(o, d.msecs / 1000, 5, fm); break;
        case El::AM: appendBytes(o, d.hour < 12 ? kAm : kPm); break;
        case El::AMDOT: appendBytes(o, d.hour < 12 ? kAmDot : kPmDot); break;
        case El::Q: appendNumber(o, (d.month - 1) / 3 + 1, 1, true); break;
        // Weeks of seven days counted from 1 January whatever its weekday: days 1 to 7 are week 1,
        // day 8 starts week 2. IW below is the ISO week instead, which starts on Monday and may
        // belong to the neighbouring year.
        case El::WW: appendNumber(o, (d.dayOfYear - 1) / 7 + 1, 2, fm); break;
        case El::IW: appendNumber(o, d.date().weekNumber(), 2, fm); break;
        case El::W: appendNumber(o, (d.day - 1) / 7 + 1, 1, true); break;
        case El::J: {
            const QByteArray j = QByteArray::number(d.date().toJulianDay());
            std::memcpy(o, j.constData(), size_t(j.size()));
            o += j.size();
            break;
        }
        }
    }
    out.resize(size_t(o - start));
}

// Compiles the format at each call, which suits single conversions. fnToChar keeps the compiled
// format between rows and calls renderDate itself.
QString dateToChar(Session *s, const QDateTime &dt, const QString &fmt)
{
    std::string out;
    renderDate(compileDateFormat(fmt, portuguese(s)), clockOf(checkedDate(dt)), out);
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

// Walks the format and moves a cursor through the input as each element takes its characters;
// fields are only collected, then checked together at the end. The result is a UTC clock time.
// Each failure throws the Oracle error with its code through `fail`.
QDateTime charToDate(Session *s, const QString &input, const QString &fmt)
{
    const bool pt = portuguese(s);
    const QDate today = sys::localTimeAt(QDateTime::currentSecsSinceEpoch()).date;  // what the format leaves out
    // A format without a year or month takes them from today, and one without a day gives the
    // first of the month: reading only HH24:MI yields that time on the first day of the current
    // month.
    int year = today.year(), month = today.month(), day = 1;
    int hour = 0, minute = 0, second = 0;
    bool pm = false, ampm = false;
    int p = 0;
    auto fail = [&](int code, const char *msg) -> QDateTime {
        throw EDatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(QLatin1String(msg)), code);
    };
    auto skipBlanks = [&] {
        while (p < input.size() && input[p] == QLatin1Char(' '))
            ++p;
    };
    // Takes up to `maxDigits` digits but is content with fewer, so 5/3/2024 reads under
    // DD/MM/YYYY. The limit is what separates fields written together, as in 20240305 under
    // YYYYMMDD.
    auto readInt = [&](int maxDigits) {
        skipBlanks();
        int start = p;
        while (p < input.size() && p - start < maxDigits && input[p].isDigit())
            ++p;
        if (p == start)
            fail(1858, "a non-numeric character was found where a numeric was expected");
        return input.mid(start, p - start).toInt();
    };
    for (int i = 0; i < fmt.size();) {
        if (fmt[i] == QLatin1Char('"')) {
            const int j = fmt.indexOf(QLatin1Char('"'), i + 1);
            const QString lit = fmt.mid(i + 1, (j < 0 ? fmt.size() : j) - i - 1);
            // A quoted literal skips as many characters of the input as it has, without comparing
            // them. The cursor may pass the end; the readers test it against the size before
            // looking at a character.
            p += lit.size();
            i = j < 0 ? fmt.size() : j + 1;
            continue;
        }
        const QString el = matchElement(fmt, i);
        // The input may lack the punctuation: 01012024 reads under DD/MM/YYYY, since the cursor
        // moves only when it stands on something that is neither a letter nor a digit.
        if (el.isEmpty()) {
            // Punctuation of the format matches any punctuation of the text.
            if (p < input.size() && !input[p].isLetterOrNumber())
                ++p;
            ++i;
            continue;
        }
        i += el.size();
        const QString u = el.toUpper();
        if (u == QLatin1String("FM"))
            continue;
        if (u == QLatin1String("YYYY") || u == QLatin1String("RRRR")) {
            const int start = p;
            year = readInt(4);
            // A short year under RRRR gets its century as RR does: 49 becomes 2049 and 50 becomes
            // 1950. Under YYYY the same text stays the year 49.
            if (u == QLatin1String("RRRR") && p - start <= 2)
                year += year < 50 ? 2000 : 1900;
        } else if (u == QLatin1String("YY") || u == QLatin1String("RR")) {
            year = readInt(2);
            // RR splits the centuries at 50, while YY takes the century of today.
            year += u == QLatin1String("RR") ? (year < 50 ? 2000 : 1900) : (today.year() / 100) * 100;
        } else if (u == QLatin1String("MM")) {
            month = readInt(2);
        } else if (u == QLatin1String("MON") || u == QLatin1String("MONTH")) {
            skipBlanks();
            bool found = false;
            // The session's language is tried first and the other one after it, so MAY reads in a
            // Portuguese session and MAIO in an English one.
            for (bool lang : {pt, !pt}) {
                const QStringList &names = monthNames(lang);
                for (int m = 0; m < 12 && !found; ++m) {
                    const QString full = names[m];
                    // The full name is tried before its first three letters. Otherwise MARCH would
                    // take only MAR and leave CH in the input for the next element to fail on.
                    if (input.mid(p, full.size()).compare(full, Qt::CaseInsensitive) == 0) {
                        month = m + 1;
                        p += full.size();
                        found = true;
                    } else if (input.mid(p, 3).compare(full.left(3), Qt::CaseInsensitive) == 0) {
                        month = m + 1;
                        p += 3;
                        found = true;
                    }
                }
                if (found)
                    break;
            }
            if (!found)
                fail(1843, "not a valid month");
        } else if (u == QLatin1String("DD")) {
            day = readInt(2);
        } else if (u == QLatin1String("HH24")) {
            hour = readInt(2);
        } else if (u == QLatin1String("HH") || u == QLatin1String("HH12")) {
            hour = readInt(2);
            // Marks the hour as a twelve-hour one for the adjustment after the loop. It cannot be
            // made here, since the AM or PM may stand later in the format.
            ampm = true;
        } else if (u == QLatin1String("MI")) {
            minute = readInt(2);
        } else if (u == QLatin1String("SS")) {
            second = readInt(2);
        } else if (u == QLatin1String("AM") || u == QLatin1String("PM")) {
            skipBlanks();
            // Anything but PM counts as AM, and two characters are used up in both cases.
            pm = input.mid(p, 2).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
            p += 2;
        } else {
            // Elements that TO_CHAR prints but that are not read here, such as DAY, Q, WW or
            // SSSSS, end in this error.
            fail(1821, "date format not recognized");
        }
    }
    skipBlanks();
    // Input left over after the format is an error, apart from blanks at the end.
    if (p < input.size())
        fail(1830, "date format picture ends before converting entire input string");
    if (ampm) {
        // 12 becomes 0 before PM adds its twelve hours, so 12:30 AM is 00:30 and 12:30 PM stays
        // 12:30.
        hour %= 12;
        if (pm)
            hour += 12;
    }
    // The order of the checks counts: the month and year must be good before a QDate is built from
    // them to ask for the days of the month.
    if (month < 1 || month > 12)
        fail(1843, "not a valid month");
    if (year == 0 || year > 9999)
        fail(1841, "(full) year must be between -4713 and +9999, and not be 0");
    // The first of the month exists for any year and month that passed, so its length judges the
    // day: 30/02/2024 is compared with 29 and refused.
    const QDate date(year, month, 1);
    if (day < 1 || day > date.daysInMonth())
        fail(1847, "day of month must be between 1 and last day of month");
    if (hour > 23)
        fail(1850, "hour must be between 0 and 23");
    if (minute > 59)
        fail(1851, "minutes must be between 0 and 59");
    if (second > 59)
        fail(1852, "seconds must be between 0 and 59");
    return clockTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The digits of |value|'s decimal text at 15 significant digits (the fixed text with as many
// decimals as leave 15 digits, at least one digit before the point) and how many stand before
// the point. Below 1e15 the text is worked out exactly in integers: the binary value is m * 2^e,
// so value * 10^p is m * 5^p * 2^(e + p), rounded to the nearest whole (a half up, as the text).
void decimalText(double a, std::string &digits, int &pointPos)
{
    // The number of decimals that leaves 15 significant digits: 123.456 has logarithm 2.09, so 15
    // - 2 - 1 = 12. Values under 1 stop at 15 decimals. The floor of 1e-300 keeps the logarithm of
    // zero finite.
    const int prec = std::max(0, std::min(15, 15 - int(std::floor(std::log10(std::max(a, 1e-300)))) - 1));
    if (a < 1e15) {
        int exp = 0;
        const double mant = std::frexp(a, &exp);
        // frexp gives a fraction from 0.5 up to 1, and scaling it by 2^53 makes it a whole number
        // without loss, so the value is exactly n * 2^(exp - 53).
        unsigned __int128 n = static_cast<unsigned __int128>(std::uint64_t(std::ldexp(mant, 53)));
        // Multiplies by 5^prec alone; the 2^prec that completes 10^prec goes into the shift. 5^15
        // is under 2^35, so the product stays below 2^88 and fits in 128 bits.
        for (int k = 0; k < prec; ++k)
            n *= 5;
        const int shift = exp - 53 + prec;
        // Stays 0 when the value is so small that the shift would reach the width of the type:
        // such a number has no digit within the 15 decimals. Shifting by 128 or more would be
        // undefined.
        std::uint64_t whole = 0;
        if (shift >= 0) {
            whole = std::uint64_t(n << shift);
        } else if (-shift < 128) {
            const int k = -shift;
            const unsigned __int128 q = n >> k, r = n - (q << k);
            // `r` is what the shift cut off; at half of the last unit or more, the number goes up
            // by one.
            whole = std::uint64_t(q) + (r >= (static_cast<unsigned __int128>(1) << (k - 1)) ? 1 : 0);
        }
        char buf[24];
        int len = 0;
        do {
            buf[len++] = char('0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        // Leading zeros are added until one digit stands before the point. For 0.05 there are 15
        // decimals and the whole number is 50000000000000, so two zeros go in front and the digits
        // read 0.050000000000000 with the point after the first.
        while (len < prec + 1)
            buf[len++] = '0';
        digits.assign(std::make_reverse_iterator(buf + len), std::make_reverse_iterator(buf));
        pointPos = len - prec;
        return;
    }
    const QByteArray t = QByteArray::number(a, 'f', prec);
    const qsizetype dot = t.indexOf('.');
    pointPos = int(dot < 0 ? t.size() : dot);
    digits.assign(t.constData(), size_t(pointPos));
    if (dot >= 0)
        digits.append(t.constData() + dot + 1, size_t(t.size() - dot - 1));
}

// Rounds the decimal text of a number (15 significant digits) so binary noise never decides a
// half: the whole and decimal digits of the result (the whole part "0" at least).
void decimalRound(double value, int places, bool &negative, std::string &whole, std::string &decimals)
{
    // Infinity and NaN are not Oracle numbers: what overflowed is Oracle's overflow error.
    if (!std::isfinite(value))
        throw EDatabaseError(QStringLiteral("ORA-01426: numeric overflow"), 1426);
    // The sign is kept apart and the digits are those of the absolute value, which is what makes a
    // half round away from zero on both sides. Callers put the sign back and decide whether a
    // result of zero may carry one.
    negative = value < 0;
    thread_local std::string digits;
    int pointPos = 0;
    decimalText(std::fabs(value), digits, pointPos);
    decimals.clear();
    // How many digits survive, counted from the left. `places` may be negative: 1234.5 at -2 has
    // four whole digits and keeps two, which become 12 and are padded to 1200 below.
    const int keep = pointPos + places;
    // The rounding place lies more than one position left of the first digit, so the result is
    // zero: 12 at -3 places. With `keep` equal to 0 the first digit still decides, and 60 at -2
    // places gives 100.
    if (keep < 0) {
        whole.assign("0");
        return;
    }
    if (keep < int(digits.size())) {
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            // The carry turns trailing nines into zeros and raises the digit before them. If all
            // were nines, a 1 goes in front and the point moves: 9.99 at one place keeps 99,
            // becomes 100 with the point after two digits, and reads 10.0.
            int k = keep - 1;
            for (; k >= 0 && digits[size_t(k)] == '9'; --k)
                digits[size_t(k)] = '0';
            if (k >= 0) {
                ++digits[size_t(k)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Puts back the whole digits that a negative `places` cut away, as zeros.
    if (int(digits.size()) < pointPos)
        digits.append(size_t(pointPos - int(digits.size())), '0');
    whole.assign(digits, 0, size_t(pointPos));
    if (whole.empty())
        whole.assign("0");
    // May hold fewer digits than `places` when the number had no more; formatDigits fills them up
    // for printing.
    decimals.assign(digits, size_t(pointPos));
}

// A number format read once: a list prints one column of many rows with one format.
struct NumberFormat {
    QString fmt;  // upper case, without FM, signs and $
    bool fm = false, signLead = false, signTrail = false, miTrail = false, dollar = false;
    // Position of the decimal point in `fmt`, -1 when there is none. `intSpec` and `decSpec` are
    // the parts on either side of it.
    int decPos = -1;
    QString intSpec, decSpec;
    // `places` and `intPositions` count the 9s and 0s only, not separators, while `firstZero` is
    // an index into `intSpec`, separators included, and -1 when the whole part has no 0.
    int places = 0, intPositions = 0, firstZero = -1;
    bool plain = false;  // digits and at most one point: no separator, sign or NLS character
};

// Takes the marks off the format from the outside in: FM, then S at either end, then MI at the
// end, then the dollar sign. The positions computed afterwards refer to the stripped text, so the
// stripping has to come first.
NumberFormat compileNumberFormat(const QString &format)
{
    NumberFormat f;
    QString fmt = format.toUpper();
    if (fmt.startsWith(QLatin1String("FM"))) {
        f.fm = true;
        fmt = fmt.mid(2);
    }
    if (fmt.startsWith(QLatin1Char('S'))) {
        f.signLead = true;
        fmt = fmt.mid(1);
    } else if (fmt.endsWith(QLatin1Char('S'))) {
        f.signTrail = true;
        fmt.chop(1);
    }
    if (fmt.endsWith(QLatin1String("MI"))) {
        f.miTrail = true;
        fmt.chop(2);
    }
    f.dollar = fmt.contains(QLatin1Char('$'));
    fmt.remove(QLatin1Char('$'));
    // The first point or D splits the format; D stands for the session's decimal character and is
    // told apart from the point when printing.
    for (int i = 0; i < fmt.size(); ++i)
        if (fmt[i] == QLatin1Char('.') || fmt[i] == QLatin1Char('D')) {
            f.decPos = i;
            break;
        }
    f.intSpec = f.decPos < 0 ? fmt : fmt.left(f.decPos);
    f.decSpec = f.decPos < 0 ? QString() : fmt.mid(f.decPos + 1);
    f.places = int(f.decSpec.count(QLatin1Char('9')) + f.decSpec.count(QLatin1Char('0')));
    f.intPositions = int(f.intSpec.count(QLatin1Char('9')) + f.intSpec.count(QLatin1Char('0')));
    f.firstZero = int(f.intSpec.indexOf(QLatin1Char('0')));
    f.fmt = fmt;
    // FM is allowed in a plain format, as renderPlainNumber handles it. A G, D or comma is not,
    // because those need the separators that only renderNumber receives.
    f.plain = !f.signLead && !f.signTrail && !f.miTrail && !f.dollar && fmt.count(QLatin1Char('.')) <= 1
              && std::all_of(fmt.cbegin(), fmt.cend(), [](QChar c) { return c == QLatin1Char('9') || c == QLatin1Char('0') || c == QLatin1Char('.'); });
    return f;
}

qsizetype firstNonBlank(const QString &t)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] != QLatin1Char(' '))
            return i;
    // A text of blanks alone gives 0, so a sign or dollar inserted there goes to the front.
    return 0;
}

// The value's digits for a format (no whole digit for a zero whole part; a zero is never
// negative): false when the whole digits overflow the format's positions.
bool formatDigits(const NumberFormat &f, double value, bool &negative, std::string &intDigits, std::string &fracDigits)
{
    decimalRound(value, f.places, negative, intDigits, fracDigits);
    if (int(fracDigits.size()) < f.places)
        fracDigits.append(size_t(f.places - int(fracDigits.size())), '0');
    // A zero whole part is no digit at all here, so 0.5 fits a format such as .99 that has no
    // whole position; emptyWholePosition decides later whether a 0 is shown.
    if (intDigits == "0")
        intDigits.clear();
    // What rounds to zero loses its sign: -0.004 with two places prints as 0.00 would, without a
    // minus.
    if (negative && intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos)
        negative = false;
    return int(intDigits.size()) <= f.intPositions;
}

// What a whole position shows when the value has no digit left for it.
char emptyWholePosition(const NumberFormat &f, int i)
{
    // Zeros start at the first 0 of the format, and the last whole position shows one when there
    // are no decimals. So 5 prints as 005 under 099, 0 prints as 0 under 999, and 0.5 under 999.99
    // has only blanks before its point.
    if ((f.firstZero >= 0 && i >= f.firstZero) || (i == int(f.intSpec.size()) - 1 && f.decSpec.isEmpty()))
        return '0';
    return ' ';
}

// A plain format's text as bytes, the same as `renderNumber` gives: the TX2 texts format every
// amount with one, and need neither the session's NLS nor a QString.
void renderPlainNumber(const NumberFormat &f, double value, std::string &out)
{
    bool negative = false;
    thread_local std::string intDigits, fracDigits;
    out.clear();
    if (!formatDigits(f, value, negative, intDigits, fracDigits)) {
        out.assign(size_t(f.fmt.size() + 2), '#');
        return;
    }
    const int intSize = int(f.intSpec.size());
    out.push_back(' ');  // the sign's place
    int di = int(intDigits.size()) - 1;
    out.resize(size_t(1 + intSize));
    // Filled from the right: digits while there are any, then whatever the empty position shows.
    // `intDigits` cannot be longer than the positions, as formatDigits refused that case above.
    for (int i = intSize - 1; i >= 0; --i)
        out[size_t(1 + i)] = di >= 0 ? intDigits[size_t(di--)] : emptyWholePosition(f, i);
    if (f.decPos >= 0) {
        out.push_back('.');
        // Only zeros under a 9 at the end go: 1.5 prints as 1.5 under FM999.99, and as 1.50 under
        // FM999.00.
        size_t end = fracDigits.size();
        if (f.fm)  // FM drops the trailing zeros that 9s would have shown
            for (int specIdx = int(f.decSpec.size()) - 1;
                 end > 0 && specIdx >= 0 && f.decSpec[specIdx] == QLatin1Char('9') && fracDigits[end - 1] == '0'; --specIdx)
                --end;
        out.append(fracDigits, 0, end);
    }
    if (negative) {
        // The minus goes right before the first visible character, and the reserved blank is taken
        // out so the width stays: -5 under 999 is built as three blanks and a 5 and ends as two
        // blanks, the minus and the 5.
        const size_t nonBlank = out.find_first_not_of(' ', 1);
        out.erase(0, 1);
        out.insert(nonBlank == std::string::npos ? 0 : nonBlank - 1, 1, '-');
    }
    // FM also drops the blanks, with the sign's place when it was not used. This comes last
    // because the steps above count on the fixed width.
    if (f.fm) {
        const size_t first = out.find_first_not_of(' ');
        if (first == std::string::npos) {
            out.clear();
            return;
        }
        out.erase(out.find_last_not_of(' ') + 1);
        out.erase(0, first);
    }
}

// The full version, for formats with separators, signs, a dollar or the session's characters. For
// a format that is also plain it must agree with renderPlainNumber, so a change to one belongs in
// the other.
QString renderNumber(const NumberFormat &f, double value, QChar nlsDec, QChar nlsGroup)
{
    bool negative = false;
    thread_local std::string intDigits, fracDigits;
    if (!formatDigits(f, value, negative, intDigits, fracDigits))
        return QString(f.fmt.size() + 2, QLatin1Char('#'));
    const QString &intSpec = f.intSpec, &decSpec = f.decSpec;
    const int intSize = int(intSpec.size());
    // Left uninitialized because the two loops and the point between them write each position
    // exactly once.
    QString number(intSize + (f.decPos >= 0 ? 1 + decSpec.size() : 0), Qt::Uninitialized);
    QChar *out = number.data();
    // Integer part, right to left.
    int di = int(intDigits.size()) - 1;
    for (int i = intSize - 1; i >= 0; --i) {
        const QChar c = intSpec[i];
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            out[i] = QLatin1Char(di >= 0 ? intDigits[size_t(di--)] : emptyWholePosition(f, i));
        } else if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
            // A group separator shows only with a digit to its left.
            const bool anyDigitLeft = di >= 0 || (f.firstZero >= 0 && i > f.firstZero);
            out[i] = anyDigitLeft ? (c == QLatin1Char('G') ? nlsGroup : QLatin1Char(',')) : QLatin1Char(' ');
        } else {
            out[i] = c;
        }
    }
    if (f.decPos >= 0) {
        qsizetype k = intSize;
        // D prints the session's decimal character and a point prints as a point.
        out[k++] = f.fmt[f.decPos] == QLatin1Char('D') ? nlsDec : QLatin1Char('.');
        size_t fi = 0;
        for (const QChar c : decSpec)
            out[k++] = c == QLatin1Char('9') || c == QLatin1Char('0') ? QLatin1Char(fracDigits[fi++]) : c;
        if (f.fm) {
            // FM drops the trailing zeros that 9s would have shown.
            qsizetype end = number.size();
            int specIdx = int(decSpec.size()) - 1;
            while (end - 1 > intSize && specIdx >= 0 && decSpec[specIdx] == QLatin1Char('9') && out[end - 1] == QLatin1Char('0')) {
                --end;
                --specIdx;
            }
            number.truncate(end);
        }
    }
    // The dollar goes in before the sign, so that the sign, inserted afterwards at the first
    // character that is not blank, ends up in front of it: -$12.
    if (f.dollar)
        number.insert(firstNonBlank(number), QLatin1Char('$'));
    if (f.signLead)
        number.insert(firstNonBlank(number), negative ? QLatin1Char('-') : QLatin1Char('+'));
    else if (f.signTrail)
        number += negative ? QLatin1Char('-') : QLatin1Char('+');
    else if (f.miTrail)
        number += negative ? QLatin1Char('-') : QLatin1Char(' ');
    else if (negative)
        number.insert(firstNonBlank(number), QLatin1Char('-'));
    else
        number.prepend(QLatin1Char(' '));
    return f.fm ? number.trimmed() : number;
}

// `separadores`: the call's own NLS_NUMERIC_CHARACTERS, else the session's.
QString numberToChar(Session *s, double value, const QString &format, const QString &separadores = QString(),
                     const NumberFormat *compiled = nullptr)
{
    // Owns a format compiled for this call alone; `f` points into it, so it has to live until the
    // function returns. A caller's compiled format is used instead when given.
    std::optional<NumberFormat> read;
    const NumberFormat *f = compiled ? compiled : format.isEmpty() ? nullptr : &read.emplace(compileNumberFormat(format));
    if (f && f->plain) {
        thread_local std::string out;
        renderPlainNumber(*f, value, out);
        return QString::fromLatin1(out.data(), qsizetype(out.size()));
    }
    // The call's own characters count only when there are exactly two, the decimal and then the
    // group character.
    const QString nlsChars = separadores.size() == 2 ? separadores : nls(s, QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(".,"));
    const QChar nlsDec = nlsChars.size() > 0 ? nlsChars[0] : QLatin1Char('.');
    const QChar nlsGroup = nlsChars.size() > 1 ? nlsChars[1] : QLatin1Char(',');
    if (!f) {
        QString t = QString::number(value, 'g', 15);
        if (t.contains(QLatin1Char('e')))
            t = QString::number(value, 'f', 10);
        // Without a format the zero before the point is not shown: 0.5 prints as .5 and -0.5 as
        // -.5. This is done before the point is replaced, as the tests look for a point.
        if (t.startsWith(QLatin1String("0.")))
            t.remove(0, 1);
        else if (t.startsWith(QLatin1String("-0.")))
            t.remove(1, 1);
        t.replace(QLatin1Char('.'), nlsDec);
        return t;
    }
    return renderNumber(*f, value, nlsDec, nlsGroup);
}

double charToNumber(Session *s, const QString &input, const QString &format)
{
    // Reads a number in the session's characters, as TO_NUMBER and implicit conversions do. The
    // text is brought to the form Qt reads (point as decimal, no groups, sign in front) and then
    // must be a number to its end; an empty text fails like any other.
    const QString nlsChars = nls(s, QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(".,"));
    QChar dec = nlsChars.size() > 0 ? nlsChars[0] : QLatin1Char('.');
    QChar group = nlsChars.size() > 1 ? nlsChars[1] : QLatin1Char(',');
    QString t = input.trimmed();
    // A format says which characters the text uses: D and G mean the session's, and without them
    // the point and the comma hold. With the session's characters set to comma and point, 1.234,56
    // under 9G999D99 loses its point and reads as 1234.56.
    if (!format.isEmpty()) {
        const QString f = format.toUpper();
        if (!f.contains(QLatin1Char('D')))
            dec = QLatin1Char('.');
        if (!f.contains(QLatin1Char('G')))
            group = QLatin1Char(',');
        // Groups are removed before the decimal character is turned into a point; in the other
        // order a group point would be taken for the decimal one.
        t.remove(group);
        t.remove(QLatin1Char('$'));
    }
    if (dec != QLatin1Char('.')) {
        // Where the decimal character is not a point, a point in a text without a format is
        // refused and not taken as a group, so 1.5 does not silently become 15.
        if (t.contains(QLatin1Char('.')) && format.isEmpty())
            throw EDatabaseError(QStringLiteral("ORA-01722: invalid number"), 1722);
        t.replace(dec, QLatin1Char('.'));
    }
    // Reads a trailing minus, as the MI format writes it: 12- is -12.
    if (t.endsWith(QLatin1Char('-')))
        t = QLatin1Char('-') + t.chopped(1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("ORA-01722: invalid number"), 1722);
    return v;
}

QDateTime truncDate(const QDateTime &dt, const QString &fmt)
{
    const QString f = fmt.isEmpty() ? QStringLiteral("DD") : fmt.toUpper();
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (f == QLatin1String("DD") || f == QLatin1String("DDD") || f == QLatin1String("J"))
        return clockTime(d, QTime(0, 0));
    if (f == QLatin1String("MM") || f == QLatin1String("MON") || f == QLatin1String("MONTH") || f == QLatin1String("RM"))
        return clockTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
    if (f == QLatin1String("YYYY") || f == QLatin1String("YEAR") || f == QLatin1String("YY") || f == QLatin1String("Y")
        || f == QLatin1String("SYYYY") || f == QLatin1String("YYY") || f == QLatin1String("RRRR"))
        return clockTime(QDate(d.year(), 1, 1), QTime(0, 0));
    // The first month of the quarter: August gives (7 / 3) * 3 + 1 = 7, July.
    if (f == QLatin1String("Q"))
        return clockTime(QDate(d.year(), ((d.month() - 1) / 3) * 3 + 1, 1), QTime(0, 0));
    if (f == QLatin1String("HH") || f == QLatin1String("HH24") || f == QLatin1String("HH12"))
        return clockTime(d, QTime(t.hour(), 0));
    if (f == QLatin1String("MI"))
        return clockTime(d, QTime(t.hour(), t.minute()));
    // Back to Sunday: the remainder is 0 on a Sunday and 3 on a Wednesday. IW below goes back to
    // Monday instead.
    if (f == QLatin1String("D") || f == QLatin1String("DY") || f == QLatin1String("DAY"))
        return clockTime(d.addDays(-(d.dayOfWeek() % 7)), QTime(0, 0));
    if (f == QLatin1String("IW"))
        return clockTime(d.addDays(-(d.dayOfWeek() - 1)), QTime(0, 0));
    throw EDatabaseError(QStringLiteral("ORA-01898: too many precision specifiers"), 1898);
}

// Orders two values for DECODE, GREATEST and LEAST. Two numbers compare by value; a number
// followed by a text that reads as one does too; any other pair compares as case-sensitive text.
// The callers deal with Null before calling.
int compareValues(sqlite3_value *a, sqlite3_value *b)
{
    if (isNumber(a) && isNumber(b)) {
        const double x = number(a), y = number(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumber(a) && !isNumber(b)) {
        bool ok = false;
        const double y = text(b).toDouble(&ok);
        if (ok) {
            const double x = number(a);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    return QString::compare(text(a), text(b), Qt::CaseSensitive);
}

// Greedy match with one backtrack point (the last '%'): time grows with text times pattern, never
// exponentially, whatever the number of '%' in a typed search value.
bool likeMatch(const QString &pattern, const QString &s, QChar escape)
{
    // The pattern is first turned into elements, so that an escaped % or _ becomes an ordinary
    // character and the matching loop need not know about escapes.
    struct Element {
        enum Kind { Char, One, Many } kind;
        QChar ch;
    };
    std::vector<Element> p;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // The escape makes the next character literal. As the last character of the pattern it has
        // nothing to escape and stands for itself.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size())
            p.push_back({Element::Char, pattern[++i]});
        else if (c == QLatin1Char('%')) {
            // A run of % means the same as one, and is stored as one.
            if (p.empty() || p.back().kind != Element::Many)
                p.push_back({Element::Many, QChar()});
        } else if (c == QLatin1Char('_'))
            p.push_back({Element::One, QChar()});
        else
            p.push_back({Element::Char, c});
    }
    size_t pi = 0, si = 0;
    size_t starP = SIZE_MAX, starS = 0;
    const size_t n = size_t(s.size());
    while (si < n) {
        if (pi < p.size() && p[pi].kind == Element::Many) {
            // Remembers the % and the place in the text, and first tries it as matching nothing.
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && (p[pi].kind == Element::One || p[pi].ch == s[qsizetype(si)])) {
            ++pi;
            ++si;
        } else if (starP != SIZE_MAX) {
            // On a mismatch the last % takes one more character and matching resumes after it.
            // With a%bc on abbc, the b at index 1 matches, c fails on the second b, the % swallows
            // the first b, and bc then matches the rest. Earlier % need no second look, since the
            // last one can absorb whatever they could.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // The text is used up; only a % may remain, as it matches nothing.
    while (pi < p.size() && p[pi].kind == Element::Many)
        ++pi;
    return pi == p.size();
}

using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);

void fnSysdate(sqlite3_context *c, int, sqlite3_value **) { resultDate(c, serverNow()); }
void fnUser(sqlite3_context *c, int, sqlite3_value **) { resultText(c, sessionOf(c)->userName()); }
// The connection's time zone as "-03:00": ALTER SESSION SET TIME_ZONE, else the machine's.
void fnSessionTimeZone(sqlite3_context *c, int, sqlite3_value **)
{
    QString tz = nls(sessionOf(c), QStringLiteral("TIME_ZONE"), QString());
    if (tz.isEmpty()) {
        // Seconds east of UTC: -10800 gives 180 minutes and so -03:00. The sign is written apart
        // because both remainders are taken from the absolute value.
        const int s = sys::localTimeAt(QDateTime::currentSecsSinceEpoch()).offsetFromUtc;
        const int m = std::abs(s) / 60;
        tz = QStringLiteral("%1%2:%3").arg(s < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    resultText(c, tz);
}
void fnUid(sqlite3_context *c, int, sqlite3_value **) { sqlite3_result_int(c, sessionOf(c)->userId()); }
void fnNextval(sqlite3_context *c, int, sqlite3_value **v)
{
    guarded(c, [&] { resultNumber(c, sessionOf(c)->nextVal(text(v[0]))); });
}
void fnCurrval(sqlite3_context *c, int, sqlite3_value **v)
{
    guarded(c, [&] { resultNumber(c, sessionOf(c)->currVal(text(v[0]))); });
}
// The chosen value passes with its date tag, so TO_CHAR(NVL(d, SYSDATE)) still sees a date.
void fnNvl(sqlite3_context *c, int, sqlite3_value **v) { resultValue(c, isNull(v[0]) ? v[1] : v[0]); }
void fnNvl2(sqlite3_context *c, int, sqlite3_value **v) { resultValue(c, isNull(v[0]) ? v[2] : v[1]); }
void fnDecode(sqlite3_context *c, int n, sqlite3_value **v)
{
    // DECODE takes two Nulls as equal, and compares in the type of the first search value: a
    // text against numbers as its number ('00' is 0).
    const bool comoNumero = n > 2 && !isNull(v[0]) && !isNumber(v[0]) && !isNull(v[1]) && isNumber(v[1]);
    bool numerico = false;
    // The text is read once for all the search values. If it is no number, `numerico` stays false
    // and compareValues does the comparison.
    const double x = comoNumero ? text(v[0]).trimmed().toDouble(&numerico) : 0;
    int i = 1;
    // Arguments go in pairs of search value and result from index 1. A single argument left at the
    // end is the default: DECODE(x, 1, 'A', 'B') stops with i at 3 and returns B. Without one the
    // result is Null.
    for (; i + 1 < n; i += 2) {
        const bool match = (isNull(v[0]) && isNull(v[i]))
                           || (!isNull(v[0]) && !isNull(v[i])
                               && (numerico && isNumber(v[i]) ? number(v[i]) == x : compareValues(v[0], v[i]) == 0));
        if (match) {
            resultValue(c, v[i + 1]);
            return;
        }
    }
    if (i < n)
        resultValue(c, v[i]);
    else
        sqlite3_result_null(c);
}
// Serves dates and numbers. The tests run from the cheapest: a tagged date without a format, then
// a date by its tag or by a text format, then a number, for which most values avoid the decimal
// text.
void fnTrunc(sqlite3_context *c, int n, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(c);
            return;
        }
        // A text as second argument means a date format. It lets a day count that lost its tag,
        // such as one read from a column, still be truncated as a date.
        const bool dateFormat = n > 1 && sqlite3_value_type(v[1]) == SQLITE_TEXT;
        if (isDate(v[0]) && n == 1) {
            // To the day: the whole part of the day count (before 1899 the time counts away from
            // zero), for any date of the years 1 to 9999.
            const double days = number(v[0]);
            if (days > -693594 && days < 2958466) {
                resultDate(c, std::trunc(days));
                return;
            }
        }
        if (isDate(v[0]) || dateFormat) {
            resultDate(c, truncDate(dateOf(v[0]), n > 1 ? text(v[1]) : QString()));
            return;
        }
        // The clamp is far beyond the digits of a double, so a larger argument gives the same
        // answer, while 10 to this power may still overflow to infinity or fall to zero; the tests
        // below cover both.
        const int places = n > 1 && !isNull(v[1]) ? int(integerArg(v[1], -1000, 1000)) : 0;
        if (n > 1 && isNull(v[1])) {
            sqlite3_result_null(c);
            return;
        }
        const double x = number(v[0]);
        const double f = std::pow(10.0, places);
        // The decimal text below decides only a value within 15 digits' noise under a whole
        // number (0.29 * 100 is 28.999999999999996); any other value truncates as it stands.
        const double y = x * f, whole = std::trunc(y);
        // `y` is far enough below the next whole number that noise cannot have hidden it, so plain
        // truncation is right. The margin grows with the size of `y`, as the error of a double
        // does.
        if (f > 0 && std::fabs(y) < 1e15 && 1 - std::fabs(y - whole) > std::max(std::fabs(y), 1.0) * 1e-13) {
            resultNumber(c, whole / f);
            return;
        }
        // Decimal text first, so 1.005 truncated to 2 places gives 1.00 and not 1.00 by noise luck.
        const double scaled = QString::number(x * f, 'g', 15).toDouble();
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e17) {
            resultNumber(c, x);  // no digit of x lies beyond the places
            return;
        }
        // A power of ten that fell to zero would divide by zero below; and a scaled value under 1
        // has no digit left to keep.
        if (f == 0 || std::fabs(scaled) < 1) {
            resultNumber(c, 0);
            return;
        }
        resultNumber(c, std::trunc(scaled) / f);
    });
}
void fnRound(sqlite3_context *c, int n, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(c);
            return;
        }
        if (isDate(v[0])) {
            const QDateTime dt = dateOf(v[0]);
            // Noon and later goes to the next day, and the time is dropped in both cases.
            resultDate(c, clockTime(dt.time().hour() >= 12 ? dt.date().addDays(1) : dt.date(), QTime(0, 0)));
            return;
        }
        if (n > 1 && isNull(v[1])) {
            sqlite3_result_null(c);
            return;
        }
        resultNumber(c, roundHalfAway(number(v[0]), n > 1 ? int(integerArg(v[1], -1000, 1000)) : 0));
    });
}
// What TO_CHAR reads of its format and of its NLS argument, kept by SQLite on the argument for as
// long as it stays the same (a constant of the statement: every row of a list).
struct ToCharFormat {
    QString text;
    // Any 9 or 0 marks the format as one for numbers. fnToChar uses this to tell a plain number
    // from a date that arrives without its tag.
    bool numberFormat = false;
    std::optional<DateFormat> date;      // read at its first date
    std::optional<NumberFormat> number;  // read at its first number
    // Compiles at the first number and returns a pointer into this object, good as long as the
    // object lives. Null means that no format was given.
    const NumberFormat *numberOf()
    {
        if (text.isEmpty())
            return nullptr;
        if (!number)
            number = compileNumberFormat(text);
        return &*number;
    }
};
struct ToCharNls {
    QString separadores;
};
// The destructor SQLite calls when it lets go of kept data; the type given must be the one that
// was created.
template <typename T>
void deleteAux(void *p)
{
    delete static_cast<T *>(p);
}

QString numericCharacters(const QString &nlsArgument)
{
    // Takes exactly two characters between the quotes; any other NLS text gives an empty result,
    // and the session's characters then hold.
    static const QRegularExpression nlsNumerico(QStringLiteral("NLS_NUMERIC_CHARACTERS\\s*=\\s*'(..)'"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nlsNumerico.match(nlsArgument);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Picks the conversion by the value and the format: a date by its tag, or a number whose format
// has no digit position, prints as a date; a number, or a text under a number format, prints as a
// number; any other text passes unchanged.
void fnToChar(sqlite3_context *c, int n, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(c);
            return;
        }
        Session *s = sessionOf(c);
        // The format as SQLite keeps it for this argument, else read now and handed to SQLite at
        // the end (it may drop it at once).
        std::unique_ptr<ToCharFormat> read;
        // Null on the first row, when the argument is not constant, or when SQLite has dropped
        // what it kept, so the format must be readable again at any call.
        ToCharFormat *format = n > 1 ? static_cast<ToCharFormat *>(sqlite3_get_auxdata(c, 1)) : nullptr;
        if (!format) {
            read = std::make_unique<ToCharFormat>();
            read->text = n > 1 ? text(v[1]) : QString();
            read->numberFormat = read->text.contains(QLatin1Char('9')) || read->text.contains(QLatin1Char('0'));
            format = read.get();
        }
        const QString &fmt = format->text;
        auto keep = [&] {
            // Gives up ownership, and SQLite may delete the object during this very call. `format`
            // and `fmt` must not be used afterwards, which is why keep() comes after the result is
            // set on each path.
            if (read && n > 1)
                sqlite3_set_auxdata(c, 1, read.release(), deleteAux<ToCharFormat>);
        };
        // A day count from a column has no tag, so a number with a format such as DD/MM/YYYY is
        // taken for a date. A number with no format prints as a number unless it is tagged.
        if (isDate(v[0]) || (isNumber(v[0]) && !fmt.isEmpty() && !format->numberFormat)) {
            if (fmt.isEmpty()) {
                resultText(c, dateToChar(s, dateOf(v[0]), nls(s, QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD-MON-RR"))));
                return;
            }
            if (!format->date)
                format->date = compileDateFormat(fmt, portuguese(s));
            // The integer road serves the years 1 to 9999; other values go through QDateTime,
            // whose range check raises Oracle's error.
            const std::optional<Clock> fast = clockOfDays(number(v[0]));
            thread_local std::string out;
            renderDate(*format->date, fast ? *fast : clockOf(dateOf(v[0])), out);
            resultBytes(c, out.data(), qsizetype(out.size()));
            keep();
            return;
        }
        // A third argument may give this call's NLS_NUMERIC_CHARACTERS = 'dg'.
        QString separadores;
        if (n > 2 && !isNull(v[2])) {
            if (const auto *kept = static_cast<ToCharNls *>(sqlite3_get_auxdata(c, 2))) {
                separadores = kept->separadores;
            } else {
                separadores = numericCharacters(text(v[2]));
                // The string is copied into the kept object and the local one is used from here
                // on, since SQLite may free the kept one at once.
                sqlite3_set_auxdata(c, 2, new ToCharNls{separadores}, deleteAux<ToCharNls>);
            }
        }
        if (isNumber(v[0])) {
            if (const NumberFormat *plain = format->numberOf(); plain && plain->plain) {
                thread_local std::string out;
                renderPlainNumber(*plain, number(v[0]), out);
                resultBytes(c, out.data(), qsizetype(out.size()));
                keep();
                return;
            }
            resultText(c, numberToChar(s, number(v[0]), fmt, separadores, format->numberOf()));
            keep();
            return;
        }
        if (!fmt.isEmpty() && format->numberFormat) {
            // A text under a number format is read as a number first, in the session's characters,
            // and fails with ORA-01722 if it is none.
            resultText(c, numberToChar(s, charToNumber(s, text(v[0]), QString()), fmt, separadores, format->numberOf()));
            keep();
            return;
        }
        resultText(c, text(v[0]));
        keep();
    });
}
void fnToDate(sqlite3_context *c, int n, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(c);
            return;
        }
        // A tagged date, or any number given alone, is already a day count and only gets the tag.
        // An untagged number with a format is read through its digits: TO_DATE(20240115,
        // 'YYYYMMDD') is 15/01/2024.
        if (isNumber(v[0]) && (isDate(v[0]) || n == 1)) {
            resultDate(c, number(v[0]));
            return;
        }
        Session *s = sessionOf(c);
        resultDate(c, charToDate(s, text(v[0]), n > 1 ? text(v[1]) : nls(s, QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD-MON-RR"))));
    });
}
// A text compared with a DATE column: the date it writes in the session's format (Oracle's
// implicit TO_DATE, with its errors); anything else as it is.
// A text read as the date it writes in the session's format; the empty text is Null.
void resultTextAsDate(sqlite3_context *c, sqlite3_value *v)
{
    if (sqlite3_value_bytes(v) == 0) {
        sqlite3_result_null(c);
        return;
    }
    Session *s = sessionOf(c);
    resultDate(c, charToDate(s, text(v), nls(s, QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD-MON-RR"))));
}
void fnDateText(sqlite3_context *c, int, sqlite3_value **v)
{
    guarded(c, [&] {
        if (sqlite3_value_type(v[0]) != SQLITE_TEXT)
            sqlite3_result_value(c, v[0]);
        else
            resultTextAsDate(c, v[0]);
    });
}
}  // namespace

bool fitNumber(double &d, int size, int scale, bool scaled, bool whole)
{
    // Rounds `d` in place before the limit is tested, because rounding can add a digit: 999.995 in
    // NUMBER(5,2) becomes 1000.00 and is refused. A whole number needs no rounding unless the
    // scale is negative.
    if (scaled && !(whole && scale >= 0))
        d = roundHalfAway(d, scale);
    static constexpr double kLimits[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
                                         1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
                                         1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38};
    // NUMBER(5,2) holds 5 - 2 = 3 whole digits, so the limit is 1000. A negative scale adds
    // digits: NUMBER(3,-2) holds numbers below 100000. A scale above the precision gives a
    // negative count, for which the power is computed. Size 0 means no limit.
    const int digits = size - scale;  // the integer digits the column holds
    return !(size > 0 && std::fabs(d) >= (digits >= 0 && digits <= 38 ? kLimits[digits] : std::pow(10.0, digits)));
}

namespace {

// A value written to a column, fitted to the column's declared type as Oracle stores it: a text
// over its length refused (ORA-12899), a number rounded to its scale and refused over its
// precision (ORA-01438), a text that is no number refused in a NUMBER (ORA-01722), a text in a
// DATE read as a date in the session's format (its errors). Arguments: the value, the kind
// ('V' text, 'N' number, 'D' date), the length or precision (0: none), the scale (Null: none)
// and the column's name for the message.
void fnFitColumn(sqlite3_context *c, int, sqlite3_value **v)
{
    guarded(c, [&] {
        const int type = sqlite3_value_type(v[0]);
        if (type == SQLITE_NULL) {
            sqlite3_result_null(c);
            return;
        }
        const char kind = char(sqlite3_value_text(v[1])[0]);
        const int size = sqlite3_value_int(v[2]);
        // Built only when a message needs it, since this function runs for each value written. A
        // name such as T.C comes out with each part in quotes.
        auto column = [&] {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v[4])));
            QStringList parts = name.split(QLatin1Char('.'));
            for (QString &part : parts)
                part = QLatin1Char('"') + part + QLatin1Char('"');
            return parts.join(QLatin1Char('.'));
        };
        if (kind == 'V') {
            // A column without a length takes any value, and a date is not measured as text.
            if (size <= 0 || isDate(v[0])) {
                resultValue(c, v[0]);
                return;
            }
            // The limit counts characters: ÇA takes three bytes and counts as two. A value that is
            // not text is measured by the text it reads as.
            qsizetype chars = 0;
            if (type == SQLITE_TEXT) {
                // UTF-8: every byte that does not continue a character starts one.
                const unsigned char *p = sqlite3_value_text(v[0]);
                const int bytes = sqlite3_value_bytes(v[0]);
                for (int i = 0; i < bytes; ++i)
                    chars += (p[i] & 0xC0) != 0x80;
            } else {
                chars = text(v[0]).size();
            }
            if (chars > size)
                throw EDatabaseError(QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)").arg(column()).arg(chars).arg(size),
                                     12899);
            resultValue(c, v[0]);
            return;
        }
        if (kind == 'D') {
            if (type != SQLITE_TEXT) {
                resultValue(c, v[0]);
                return;
            }
            try {
                resultTextAsDate(c, v[0]);
            } catch (const EDatabaseError &e) {
                // Thrown again with the same code and the column's name added, so that a statement
                // writing many columns tells which one failed.
                throw EDatabaseError(e.Message() + QStringLiteral(" (%1)").arg(column()), e.ErrorCode());
            }
            return;
        }
        if (isDate(v[0]) || type == SQLITE_BLOB) {
            resultValue(c, v[0]);
            return;
        }
        double d = 0;
        if (type == SQLITE_TEXT) {
            // The empty text is Null in a number column too, so it must not reach charToNumber,
            // which would refuse it.
            if (sqlite3_value_bytes(v[0]) == 0) {
                sqlite3_result_null(c);
                return;
            }
            try {
                d = charToNumber(sessionOf(c), text(v[0]), QString());
            } catch (const EDatabaseError &e) {
                throw EDatabaseError(e.Message() + QStringLiteral(" (%1)").arg(column()), e.ErrorCode());
            }
        } else {
            d = number(v[0]);
        }
        if (!std::isfinite(d))
            throw EDatabaseError(QStringLiteral("ORA-01426: numeric overflow"), 1426);
        const bool scaled = sqlite3_value_type(v[3]) != SQLITE_NULL;
        const int scale = scaled ? sqlite3_value_int(v[3]) : 0;
        if (!fitNumber(d, size, scale, scaled, type == SQLITE_INTEGER))
            throw EDatabaseError(QStringLiteral("ORA-01438: value larger than specified precision allowed for this column (%1)").arg(column()), 1438);
        // An integer that was not rounded goes through as it came: a 64-bit integer can hold more
        // digits than the double `d` it was tested with.
        if (type == SQLITE_INTEGER && !(scaled && scale < 0))
            sqlite3_result_value(c, v[0]);
        else
            resultNumber(c, d);
    });
}
void fnToNumber(sqlite3_context *c, int n, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(c);
            return;
        }
        if (isNumber(v[0])) {
            // A date passes here as well and comes out as its bare day count, without the tag.
            resultNumber(c, number(v[0]));
            return;
        }
        resultNumber(c, charToNumber(sessionOf(c), text(v[0]), n > 1 ? text(v[1]) : QString()));
    });
}
QDate addMonths(const QDate &d, int months)
{
    // Adds the months to the first day, which exists in each month, and fixes the day afterwards.
    // 30/01/2024 plus one month is limited to 29/02.
    const QDate first = QDate(d.year(), d.month(), 1).addMonths(months);
    // The last day of a month leads to the last day of the other: 29/02/2024 plus one month is
    // 31/03, not 29/03.
    const bool lastDay = d.day() == d.daysInMonth();
    const int day = lastDay ? first.daysInMonth() : std::min(d.day(), first.daysInMonth());
    return QDate(first.year(), first.month(), day);
}
void fnAddMonths(sqlite3_context *c, int, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0]) || isNull(v[1])) {
            sqlite3_result_null(c);
            return;
        }
        const QDateTime dt = dateOf(v[0]);
        // 200000 months exceed the whole span of Oracle's dates, so a clamped argument still lands
        // outside it and checkedDate raises the error.
        resultDate(c, checkedDate(clockTime(addMonths(dt.date(), int(integerArg(v[1], -200000, 200000))), dt.time())));
    });
}
void fnLastDay(sqlite3_context *c, int, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(c);
            return;
        }
        const QDateTime dt = dateOf(v[0]);
        resultDate(c, clockTime(QDate(dt.date().year(), dt.date().month(), dt.date().daysInMonth()), dt.time()));
    });
}
void fnMonthsBetween(sqlite3_context *c, int, sqlite3_value **v)
{
    guarded(c, [&] {
        if (isNull(v[0]) || isNull(v[1])) {
            sqlite3_result_null(c);
            return;
        }
        const QDateTime a = dateOf(v[0]), b = dateOf(v[1]);
        const double months = (a.date().year() - b.date().year()) * 12 + (a.date().month() - b.date().month());
        // Equal days, or two last days of a month, give a whole number of months whatever the
        // times of day: 31/03 and 29/02/2024 are exactly one month apart.
        const bool bothLast = a.date().day() == a.date().daysInMonth() && b.date().day() == b.date().daysInMonth();
        if (a.date().day() == b.date().day() || bothLast) {
            resultNumber(c, months);
            return;
        }
        // The remainder counts on a month of 31 days, with the time of day included: 16/03 against
        // 01/02 is 1 + 15/31, about 1.484. A later day in the second date makes this part
        // negative.
        const double dayDiff = (a.date().day() - b.date().day())
                               + (a.time().msecsSinceStartOfDay() - b.time().msecsSinceStartOfDay()) / 86400000.0;
        sqlite3_result_double(c, months + dayDiff / 31.0);
    });
}
void fnInstr(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (isNull(v[0]) || isNull(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    int pos = n > 2 ? sqlite3_value_int(v[2]) : 1;
    int occ = n > 3 ? sqlite3_value_int(v[3]) : 1;
    // Position 0 finds nothing, and neither does an occurrence below 1.
    if (pos == 0 || occ <= 0) {
        sqlite3_result_int(c, 0);
        return;
    }
    const char *sp = nullptr, *up = nullptr;
    int sn = 0, un = 0;
    // The byte search is used only forwards and for a needle that is not empty; byte positions
    // equal character positions because both texts are ASCII.
    if (pos > 0 && asciiText(v[0], sp, sn) && asciiText(v[1], up, un) && un > 0) {
        const std::string_view hay(sp, size_t(sn)), needle(up, size_t(un));
        size_t from = size_t(pos - 1), found = std::string_view::npos;
        for (int k = 0; k < occ; ++k) {
            found = hay.find(needle, from);
            if (found == std::string_view::npos)
                break;
            // The next search starts one character on, not after the match, so overlapping matches
            // count: INSTR('AAA', 'AA', 1, 2) is 2.
            from = found + 1;
        }
        sqlite3_result_int(c, found == std::string_view::npos ? 0 : int(found) + 1);
        return;
    }
    const QString s = text(v[0]), sub = text(v[1]);
    int found = -1;
    if (pos > 0) {
        int from = pos - 1;
        for (int k = 0; k < occ; ++k) {
            found = int(s.indexOf(sub, from));
            if (found < 0)
                break;
            from = found + 1;
        }
    } else {
        // A negative position counts from the end and searches backwards; -1 starts at the last
        // character. INSTR('ABCAB', 'AB', -1) starts at index 4, finds index 3 and returns 4.
        int from = int(s.size()) + pos;
        for (int k = 0; k < occ; ++k) {
            // A start below zero ends the search here, because lastIndexOf reads a negative start
            // as counted from the end and would begin again there.
            found = from < 0 ? -1 : int(s.lastIndexOf(sub, from));
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    sqlite3_result_int(c, found < 0 ? 0 : found + 1);
}
void pad(sqlite3_context *c, int n, sqlite3_value **v, bool left)
{
    if (isNull(v[0]) || isNull(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    const char *sp = nullptr, *pp = " ";
    int sn = 0, pn = 1;
    // A Null padding text fails the ASCII test and takes the QString road, where it reads as empty
    // and gives Null.
    if (asciiText(v[0], sp, sn) && (n <= 2 || asciiText(v[2], pp, pn))) {
        // The clamp to kMaxText is also what keeps the writes within `buf`.
        const int len = int(integerArg(v[1], 0, kMaxText));
        if (len <= 0 || pn == 0) {
            sqlite3_result_null(c);
            return;
        }
        // A text already long enough is cut to its first `len` characters, for LPAD as for RPAD.
        if (sn >= len) {
            resultBytes(c, sp, len);
            return;
        }
        char buf[kMaxText];
        char *out = buf;
        if (!left) {
            std::memcpy(out, sp, size_t(sn));
            out += sn;
        }
        // The padding repeats from its first character and stops where the length is reached:
        // LPAD('7', 6, 'ab') gives ababa7.
        for (int i = 0; i < len - sn; ++i)
            *out++ = pp[i % pn];
        if (left)
            std::memcpy(out, sp, size_t(sn));
        resultBytes(c, buf, len);
        return;
    }
    const QString s = text(v[0]);
    const int len = int(integerArg(v[1], 0, kMaxText));
    const QString p = n > 2 ? text(v[2]) : QStringLiteral(" ");
    if (len <= 0 || p.isEmpty()) {
        sqlite3_result_null(c);
        return;
    }
    if (s.size() >= len) {
        resultText(c, s.left(len));
        return;
    }
    QString fill;
    // Ends because an empty padding was returned as Null above.
    while (fill.size() < len - s.size())
        fill += p;
    fill.truncate(len - s.size());
    resultText(c, left ? fill + s : s + fill);
}
void fnLpad(sqlite3_context *c, int n, sqlite3_value **v) { pad(c, n, v, true); }
void fnRpad(sqlite3_context *c, int n, sqlite3_value **v) { pad(c, n, v, false); }
// GREATEST and LEAST in one loop: `sign` turns the comparison round. One Null argument makes the
// result Null, and among equals the first is kept. The winner is returned as it was given, with
// its type and date tag.
void extreme(sqlite3_context *c, int n, sqlite3_value **v, int sign)
{
    if (n == 0) {
        resultError(c, QStringLiteral("ORA-00938: not enough arguments for function"));
        return;
    }
    int best = 0;
    for (int i = 0; i < n; ++i) {
        if (isNull(v[i])) {
            sqlite3_result_null(c);
            return;
        }
        if (i > 0 && compareValues(v[i], v[best]) * sign > 0)
            best = i;
    }
    resultValue(c, v[best]);
}
void fnGreatest(sqlite3_context *c, int n, sqlite3_value **v) { extreme(c, n, v, 1); }
void fnLeast(sqlite3_context *c, int n, sqlite3_value **v) { extreme(c, n, v, -1); }
// ASCII letters change case by themselves; any other text goes through QString's tables.
bool asciiCase(sqlite3_context *c, sqlite3_value *v, bool upper)
{
    const char *p = nullptr;
    int n = 0;
    if (!asciiText(v, p, n))
        return false;
    std::string out(p, size_t(n));
    for (char &ch : out) {
        if (upper && ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        else if (!upper && ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    }
    resultBytes(c, out.data(), qsizetype(out.size()));
    return true;
}
void fnUpper(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(c);
    else if (!asciiCase(c, v[0], true))
        resultText(c, text(v[0]).toUpper());
}
void fnLower(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(c);
    else if (!asciiCase(c, v[0], false))
        resultText(c, text(v[0]).toLower());
}
void fnInitcap(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0])) {
        sqlite3_result_null(c);
        return;
    }
    QString s = text(v[0]).toLower();
    bool start = true;
    for (QChar &ch : s) {
        // A letter is raised only right after a character that is neither letter nor digit, or at
        // the start, so 2nd street becomes 2nd Street.
        if (start && ch.isLetter())
            ch = ch.toUpper();
        start = !ch.isLetterOrNumber();
    }
    resultText(c, s);
}
void fnLike(sqlite3_context *c, int n, sqlite3_value **v)
{
    // SQLite calls like(pattern, text[, escape]); Oracle's LIKE is case-sensitive.
    if (isNull(v[0]) || isNull(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    const QString esc = n > 2 ? text(v[2]) : QString();
    // Without an escape argument a null QChar is passed, which likeMatch takes as no escape. Of a
    // longer escape text only the first character counts.
    sqlite3_result_int(c, likeMatch(text(v[0]), text(v[1]), esc.isEmpty() ? QChar() : esc[0]) ? 1 : 0);
}
void fnSubstr(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (isNull(v[0]) || isNull(v[1]) || (n > 2 && isNull(v[2]))) {
        sqlite3_result_null(c);
        return;
    }
    const char *sp = nullptr;
    int sn = 0;
    // Same rules as the QString road below, on bytes. Changes to the treatment of positions must
    // be made in both.
    if (asciiText(v[0], sp, sn)) {
        const qint64 size = sn;
        // Clamped to one past either end: a position beyond the text stays beyond it and gives
        // Null, and the conversion to int cannot overflow.
        int start = int(integerArg(v[1], -size - 1, size + 1));
        if (start == 0)
            start = 1;
        // A negative position counts from the end: -2 in ABCDE becomes 5 - 2 + 1 = 4, and the
        // result starts at D.
        if (start < 0)
            start = sn + start + 1;
        if (start < 1 || start > sn) {
            sqlite3_result_null(c);
            return;
        }
        const int len = n > 2 ? int(integerArg(v[2], -1, size)) : sn;
        if (len < 1) {
            sqlite3_result_null(c);
            return;
        }
        // The length is cut to what is left after the start, so the read stays inside the value's
        // bytes.
        resultBytes(c, sp + start - 1, std::min(len, sn - start + 1));
        return;
    }
    const QString s = text(v[0]);
    const qint64 size = s.size();
    int start = int(integerArg(v[1], -size - 1, size + 1));
    if (start == 0)
        start = 1;  // Oracle reads position 0 as 1
    if (start < 0)
        start = int(s.size()) + start + 1;
    if (start < 1 || start > s.size()) {
        sqlite3_result_null(c);
        return;
    }
    const int len = n > 2 ? int(integerArg(v[2], -1, size)) : int(size);
    if (len < 1) {
        sqlite3_result_null(c);
        return;
    }
    resultText(c, s.mid(start - 1, len));
}
void fnReplace(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (isNull(v[0])) {
        sqlite3_result_null(c);
        return;
    }
    const char *sp = nullptr, *fp = nullptr, *tp = nullptr;
    int sn = 0, fn = 0, tn = 0;
    // A Null search or replacement keeps a null pointer and length 0 and so counts as the empty
    // text: nothing is searched for, or what is found is removed.
    if (asciiText(v[0], sp, sn) && (isNull(v[1]) || asciiText(v[1], fp, fn)) && (n <= 2 || isNull(v[2]) || asciiText(v[2], tp, tn))) {
        if (fn == 0) {
            resultBytes(c, sp, sn);
            return;
        }
        const std::string_view in(sp, size_t(sn)), from(fp, size_t(fn));
        std::string out;
        out.reserve(size_t(sn));
        size_t at = 0;
        // Continues after the match in the input, so the replacement text is not searched itself:
        // replacing a by aa ends.
        for (size_t found; (found = in.find(from, at)) != std::string_view::npos; at = found + size_t(fn)) {
            out.append(in.substr(at, found - at));
            out.append(tp ? tp : "", size_t(tn));
        }
        out.append(in.substr(at));
        resultBytes(c, out.data(), qsizetype(out.size()));
        return;
    }
    QString s = text(v[0]);
    const QString from = text(v[1]);
    if (!from.isEmpty())
        s.replace(from, n > 2 ? text(v[2]) : QString());
    resultText(c, s);
}
// ASCII operands join as bytes; false (nothing set) when one is not ASCII or a float.
bool asciiConcat(sqlite3_context *c, int n, sqlite3_value **v)
{
    // Collected here and set only at the end, as a false return must leave the result to the
    // caller, which then starts over with QString.
    std::string out;
    for (int i = 0; i < n; ++i) {
        // A Null operand adds nothing, and when all are Null the empty outcome is returned as
        // Null.
        if (isNull(v[i]))
            continue;
        const char *p = nullptr;
        int len = 0;
        if (!asciiText(v[i], p, len))
            return false;
        out.append(p, size_t(len));
    }
    resultBytes(c, out.data(), qsizetype(out.size()));
    return true;
}
void fnConcat(sqlite3_context *c, int, sqlite3_value **v)
{
    if (!asciiConcat(c, 2, v))
        resultText(c, text(v[0]) + text(v[1]));
}
void fnConcatAll(sqlite3_context *c, int n, sqlite3_value **v)
{
    if (asciiConcat(c, n, v))
        return;
    QString s;
    for (int i = 0; i < n; ++i)
        s += text(v[i]);
    resultText(c, s);
}
void fnMod(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0]) || isNull(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    const double m = number(v[0]), d = number(v[1]);
    // A zero divisor returns the first argument and avoids the division. The quotient is cut
    // toward zero, so the remainder has the sign of the first argument: MOD(-7, 3) is -7 + 6 = -1.
    resultNumber(c, d == 0 ? m : m - d * std::trunc(m / d));
}
void fnFloor(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(c);
    else
        resultNumber(c, std::floor(number(v[0])));
}
void fnCeil(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(c);
    else
        resultNumber(c, std::ceil(number(v[0])));
}
void fnPower(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0]) || isNull(v[1]))
        sqlite3_result_null(c);
    else
        resultNumber(c, std::pow(number(v[0]), number(v[1])));
}
void fnSign(sqlite3_context *c, int, sqlite3_value **v)
{
    if (isNull(v[0]))
        sqlite3_result_null(c);
    else
        sqlite3_result_int(c, number(v[0]) > 0 ? 1 : (number(v[0]) < 0 ? -1 : 0));
}
void fnTrim(sqlite3_context *c, int, sqlite3_value **v)
{
    const char *p = nullptr;
    int n = 0;
    if (isNull(v[0])) {
        sqlite3_result_null(c);
    } else if (asciiText(v[0], p, n)) {
        // Oracle's TRIM takes off blanks only; a tab or a line break stays.
        int from = 0, to = n;
        while (from < to && p[from] == ' ')
            ++from;
        while (to > from && p[to - 1] == ' ')
            --to;
        // A text of blanks alone leaves `from` equal to `to`, and the empty length is returned as
        // Null.
        resultBytes(c, p + from, to - from);
    } else {
        const QString t = text(v[0]);
        qsizetype from = 0, to = t.size();
        while (from < to && t.at(from) == QLatin1Char(' '))
            ++from;
        while (to > from && t.at(to - 1) == QLatin1Char(' '))
            --to;
        resultText(c, t.mid(from, to - from));
    }
}

// Turns an SQL value into the QVariant that a routine's body receives. Numbers go as double
// whether SQLite holds them as integer or float, and a date only becomes a QDateTime if it still
// has its tag.
QVariant fromValue(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (isDate(v))  // a routine gets the local date-time a query's field gives
            return checkedDate(sys::daysToDateTime(number(v)));
        return sqlite3_value_double(v);
    case SQLITE_BLOB:
        return QByteArray(reinterpret_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return text(v);
    }
}

void routineResult(sqlite3_context *c, const QVariant &r);

void serverFunction(sqlite3_context *c, int n, sqlite3_value **v)
{
    guarded(c, [&] {
        auto *ctx = static_cast<Ctx *>(sqlite3_user_data(c));
        // A routine may bring a version that works directly on SQLite's values. If that returns
        // true it has set the result; otherwise the arguments are converted and the general body
        // runs.
        if (ctx->routine->sql && ctx->routine->sql(c, n, v))
            return;
        Args args;
        args.items.reserve(size_t(n));
        // The arguments are passed by position: both text fields of Arg stay empty.
        for (int i = 0; i < n; ++i)
            args.items.push_back(Arg{QString(), fromValue(v[i]), QString()});
        routineResult(c, ctx->routine->body(*ctx->session, args));
    });
}

// ora_remote(link, name, args...): a server function run in the database the link reaches.
void fnRemote(sqlite3_context *c, int n, sqlite3_value **v)
{
    guarded(c, [&] {
        if (n < 2)
            throw EDatabaseError(QStringLiteral("ORA-00909: invalid number of arguments"), 909);
        const RoutineDef *r = findRoutine(text(v[1]));
        if (!r)
            throw EDatabaseError(QStringLiteral("ORA-00904: %1: invalid identifier").arg(text(v[1])), 904);
        Args args;
        for (int i = 2; i < n; ++i)
            args.items.push_back(Arg{QString(), fromValue(v[i]), QString()});
        Session &s = *sessionOf(c);
        // The link is set in the session's state for the duration of the call only. The old value
        // is kept so that a call made within another remote call gives the outer one its link
        // back.
        const QVariant antes = s.state().value(QStringLiteral("ORA_LINK"));
        s.state().insert(QStringLiteral("ORA_LINK"), text(v[0]).toUpper());
        QVariant valor;
        try {
            valor = r->body(s, args);
        } catch (...) {
            // Restored on failure as well; a link left behind would send the session's later work
            // to the other database.
            s.state().insert(QStringLiteral("ORA_LINK"), antes);
            throw;
        }
        s.state().insert(QStringLiteral("ORA_LINK"), antes);
        routineResult(c, valor);
    });
}

void routineResult(sqlite3_context *c, const QVariant &r)
{
    {
        if (!r.isValid() || r.isNull())
            sqlite3_result_null(c);
        else if (r.typeId() == QMetaType::QDateTime || r.typeId() == QMetaType::QDate)
            resultDate(c, r.typeId() == QMetaType::QDate ? sys::dateToDays(r.toDate()) : sys::dateTimeToDays(r.toDateTime()));
        else if (r.typeId() == QMetaType::QString)
            resultText(c, r.toString());
        else if (r.typeId() == QMetaType::QByteArray)
            sqlite3_result_blob(c, r.toByteArray().constData(), int(r.toByteArray().size()), SQLITE_TRANSIENT);
        else
            resultNumber(c, r.toDouble());
    }
}

void destroyCtx(void *p) { delete static_cast<Ctx *>(p); }

}  // namespace

// Without a session the separators are point and comma, and dateToChar below prints names in
// English, whatever a connection has set.
QString toCharNumber(double value, const QString &format) { return numberToChar(nullptr, value, format); }
QString toCharDate(const QDateTime &value, const QString &format) { return dateToChar(nullptr, value, format); }
QDateTime toDate(const QString &text, const QString &format)
{
    const QDateTime read = charToDate(nullptr, text, format);
    // charToDate gives a UTC clock time; the same date and time are rebuilt here as local time,
    // without converting the hour.
    return QDateTime(read.date(), read.time());
}

// Rounds a half away from zero, judged on the decimal text at 15 digits. A quick path answers when
// the value is clearly off a half; the rest goes through decimalRound. `places` may be negative,
// which the quick path leaves to the second one.
double roundHalfAway(double value, int places)
{
    // Lists round every item: a number of up to eight whole digits whose scaled value is not near a
    // half rounds as its decimal text does (the text differs from the binary value by less than the
    // margin), without writing the text.
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (std::isfinite(value) && places >= 0 && places <= 8) {
        const double x = std::fabs(value) * kScale[places];
        if (x < 1e8) {
            const double whole = std::floor(x);
            const double frac = x - whole;
            // 1.005 at two places scales to about 100.49999999999999, within the margin of a half,
            // so it is not decided here; its text 1.00500000000000 then rounds to 1.01.
            if (std::fabs(frac - 0.5) > 1e-6) {
                const double r = (frac > 0.5 ? whole + 1 : whole) / kScale[places];
                return value < 0 ? -r : r;
            }
        }
    }
    bool negative = false;
    thread_local std::string whole, decimals;
    decimalRound(value, places, negative, whole, decimals);
    // The digits as a whole number over a power of ten: both exact, so the one division is the
    // nearest double to the decimal, as reading the text would give.
    double r = 0;
    // Up to 15 digits fit a whole number that a double holds exactly, and powers of ten are exact
    // up to 1e22. Longer results are read from their text instead.
    if (whole.size() + decimals.size() <= 15 && decimals.size() <= 22) {
        std::uint64_t n = 0;
        for (const char ch : whole)
            n = n * 10 + std::uint64_t(ch - '0');
        for (const char ch : decimals)
            n = n * 10 + std::uint64_t(ch - '0');
        static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        r = double(n) / kPowers[decimals.size()];
    } else {
        std::string t = whole;
        if (!decimals.empty())
            t.append(1, '.').append(decimals);
        r = QByteArray::fromRawData(t.data(), qsizetype(t.size())).toDouble();  // the C locale's point
    }
    return negative ? -r : r;
}

namespace {

// The digits of |value| at 15 significant digits, split at the place to keep; false when the
// number has no digit beyond it.
bool casasDecimais(double value, int places, QString &kept, QString &rest)
{
    if (!std::isfinite(value))
        throw EDatabaseError(QStringLiteral("ORA-01426: numeric overflow"), 1426);
    const double a = std::fabs(value);
    // The same count of decimals as in decimalText, written by Qt: 15 significant digits, with at
    // most 15 after the point.
    const QString s = QString::number(a, 'f', std::max(0, std::min(15, 15 - int(std::floor(std::log10(std::max(a, 1e-300)))) - 1)));
    const QString intPart = s.section(QLatin1Char('.'), 0, 0);
    const QString frac = s.section(QLatin1Char('.'), 1);
    // Nothing lies beyond the place to keep, so the callers return the value unchanged.
    if (frac.size() <= places)
        return false;
    // With no places `kept` ends in the point itself, which roundHalfEven allows for when it looks
    // for the last digit.
    kept = intPart + QLatin1Char('.') + frac.left(places);
    rest = frac.mid(places);
    return true;
}

double comSinal(double value, double magnitude, int places)
{
    // Writing the number at its places and reading it back removes the noise that adding a power
    // of ten may leave. A zero result is returned without a minus.
    const double r = QString::number(magnitude, 'f', places).toDouble();
    return value < 0 && r != 0 ? -r : r;
}

}  // namespace

double roundHalfEven(double value, int places)
{
    QString kept, rest;
    if (!casasDecimais(value, places, kept, rest))
        return value;
    // The first digit cut off decides unless it is 5. Then any later digit above zero means more
    // than a half and rounds up; an exact half rounds up only if the last kept digit is odd, so
    // 2.5 gives 2, 3.5 gives 4 and 0.125 at two places gives 0.12.
    const int first = rest.at(0).digitValue();
    const bool beyondHalf = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    QChar last = kept.at(kept.size() - 1);
    // Steps over the point when no decimals are kept, to reach the units digit.
    if (last == QLatin1Char('.'))
        last = kept.at(kept.size() - 2);
    const bool up = first > 5 || (first == 5 && (beyondHalf || last.digitValue() % 2 == 1));
    return comSinal(value, kept.toDouble() + (up ? std::pow(10.0, -places) : 0.0), places);
}

double truncDecimal(double value, int places)
{
    QString kept, rest;
    if (!casasDecimais(value, places, kept, rest))
        return value;
    return comSinal(value, kept.toDouble(), places);
}

namespace {

// The distinct non-null values of a window, counted; values are told apart by type and text.
struct ContagemDistinta {
    // Each distinct value with the number of rows in the window that hold it. It is a pointer
    // because SQLite supplies the struct as zeroed bytes and runs no constructor; it is created at
    // first use and deleted by contaDistintoFim.
    std::map<QString, int> *valores;
};

std::map<QString, int> *contagem(sqlite3_context *ctx, bool cria)
{
    // A size of 0 asks for the existing state without creating one, so reading the count of an
    // empty window allocates nothing and gives null here.
    auto *c = static_cast<ContagemDistinta *>(sqlite3_aggregate_context(ctx, cria ? int(sizeof(ContagemDistinta)) : 0));
    if (!c)
        return nullptr;
    if (!c->valores && cria)
        c->valores = new std::map<QString, int>;
    return c->valores;
}

// The first letter keeps the number 1 and the text 1 apart. Numbers go through double, so 1 and
// 1.0 count as one value, and 17 digits tell any two doubles apart.
QString chaveValor(sqlite3_value *v)
{
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)
        return QStringLiteral("n") + QString::number(sqlite3_value_double(v), 'g', 17);
    return QStringLiteral("t") + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void contaDistintoPasso(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    if (auto *m = contagem(ctx, true))
        ++(*m)[chaveValor(argv[0])];
}

// Called for a row that leaves the window. The count is needed because another row may hold the
// same value: with 5, 5, 7 the window has two distinct values, and still two after one 5 leaves.
void contaDistintoInverso(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto *m = contagem(ctx, true);
    if (!m)
        return;
    auto it = m->find(chaveValor(argv[0]));
    // An entry is erased when its last row leaves, so that the size of the map is the answer.
    if (it != m->end() && --it->second <= 0)
        m->erase(it);
}

void contaDistintoValor(sqlite3_context *ctx)
{
    // Read while the window goes on moving, so the state must stay as it is.
    auto *m = contagem(ctx, false);
    sqlite3_result_int64(ctx, m ? sqlite3_int64(m->size()) : 0);
}

void contaDistintoFim(sqlite3_context *ctx)
{
    // The result is taken before the map is deleted. The pointer is cleared after, as the struct
    // itself belongs to SQLite.
    contaDistintoValor(ctx);
    auto *c = static_cast<ContagemDistinta *>(sqlite3_aggregate_context(ctx, 0));
    if (c) {
        delete c->valores;
        c->valores = nullptr;
    }
}

}  // namespace

// Runs `sql` and hands the first column of its first row to `use`, or null when there is no row.
// It returns false, without calling `use`, when the query could not be run through the session.
// The value belongs to the statement and must be used inside the callback.
bool firstValue(sqlite3_context *c, const QString &sql, std::initializer_list<Bind> binds, const std::function<void(sqlite3_value *)> &use)
{
    return firstRow(c, sql, binds, [&](sqlite3_stmt *st) {
        sqlite3_value *none = nullptr;
        use(st ? sqlite3_column_value(st, 0) : none);
    });
}

bool firstRow(sqlite3_context *c, const QString &sql, std::initializer_list<Bind> binds, const std::function<void(sqlite3_stmt *)> &use)
{
    return firstRowBound(
        c, sql,
        [&](sqlite3_stmt *st, const std::vector<QString> &names) {
            // SQLite numbers parameters from 1, hence i + 1. Names are matched without regard to
            // case, and the first bind of that name is taken.
            for (size_t i = 0; i < names.size(); ++i)
                for (const Bind &b : binds)
                    if (names[i].compare(QLatin1String(b.first), Qt::CaseInsensitive) == 0) {
                        sqlite3_bind_value(st, int(i + 1), b.second);
                        break;
                    }
        },
        use);
}

bool firstRowBound(sqlite3_context *c, const QString &sql, const std::function<void(sqlite3_stmt *, const std::vector<QString> &)> &bind,
                   const std::function<void(sqlite3_stmt *)> &use)
{
    // Only an SQLite session can prepare the statement. A false return, here or when no statement
    // is leased, means that neither `bind` nor `use` was called, and the caller needs another way
    // to its answer.
    auto *session = dynamic_cast<SqliteSession *>(sessionOf(c));
    if (!session)
        return false;
    // Holds the prepared statement until this function returns, so the row is still there while
    // `use` reads it.
    const StatementCache::Lease lease = session->prepared(sql);
    if (!lease)
        return false;
    sqlite3_stmt *st = lease.get();
    bind(st, lease.binds());
    // One step only: the rows after the first are not read.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        use(st);
        return true;
    }
    if (rc != SQLITE_DONE)
        raiseSqliteError(session->handle(), rc, sql);
    // No row is still an answer: `use` is called with null, and true tells the caller that the
    // query ran.
    use(nullptr);
    return true;
}

// Sorts an argument for functions with a quick numeric path. For Null it has set the result
// already and the caller only returns; for Other (a date, text or blob) nothing is set and the
// caller must handle the value itself.
NumberArgument numberArgument(sqlite3_context *c, sqlite3_value *v)
{
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_NULL) {
        sqlite3_result_null(c);
        return NumberArgument::Null;
    }
    if ((tipo != SQLITE_FLOAT && tipo != SQLITE_INTEGER) || sqlite3_value_subtype(v) == kDateSubtype)
        return NumberArgument::Other;
    return NumberArgument::Number;
}

// Like firstValue, but an answer already given for the same text and values is taken from the
// session's store without running the query. It suits only queries whose answer depends on their
// text, their binds and the data alone.
bool keptFirstValue(sqlite3_context *c, const QString &sql, std::initializer_list<Bind> binds, const std::function<void(sqlite3_value *)> &use)
{
    auto *session = dynamic_cast<SqliteSession *>(sessionOf(c));
    static const QString link = QStringLiteral("ORA_LINK");
    if (!session || !session->state().value(link).toString().isEmpty())
        return firstValue(c, sql, binds, use);  // over a link the same text reads another database
    // The key: the text, then each value by its kind and bytes (a whole number and its float
    // alike, as SQLite compares them).
    QByteArray key(reinterpret_cast<const char *>(sql.constData()), sql.size() * qsizetype(sizeof(QChar)));
    for (const Bind &b : binds) {
        key.append('\0').append(b.first).append('\0');
        const int tipo = sqlite3_value_type(b.second);
        // The kind and the subtype are part of the key, so a date and a plain number with the same
        // count are kept apart.
        key.append(char(tipo)).append(char(sqlite3_value_subtype(b.second)));
        if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(b.second);
            key.append(reinterpret_cast<const char *>(&d), sizeof d);
        } else if (tipo != SQLITE_NULL) {
            const char *bytes = static_cast<const char *>(sqlite3_value_blob(b.second));
            const int n = sqlite3_value_bytes(b.second);
            // The length goes before the bytes, so that where one value ends and the next begins
            // cannot be read in two ways.
            key.append(reinterpret_cast<const char *>(&n), sizeof n);
            key.append(bytes, n);
        }
    }
    sqlite3_value *kept = nullptr;
    if (session->keptAnswers().find(session->handle(), key, &kept)) {
        use(kept);
        return true;
    }
    return firstValue(c, sql, binds, [&](sqlite3_value *v) {
        // Stored before it is used, and the absence of a row (a null value) is stored in the same
        // way as a value.
        session->keptAnswers().keep(key, v);
        use(v);
    });
}

unsigned long long keptAnswersGeneration(sqlite3_context *c)
{
    auto *session = dynamic_cast<SqliteSession *>(sessionOf(c));
    if (!session)
        return 0;
    sqlite3_value *nada = nullptr;
    session->keptAnswers().find(session->handle(), QByteArray(), &nada);  // a change of data forgets them first
    return session->keptAnswers().generation();
}

// Returns a value as a column would give it: whole numbers as integers, a date without its tag,
// the empty text as Null. A null pointer, which is how firstValue reports no row, gives Null.
// False means a blob, for which no result was set.
bool resultPlain(sqlite3_context *c, sqlite3_value *v)
{
    switch (v ? sqlite3_value_type(v) : SQLITE_NULL) {
    case SQLITE_NULL:
        sqlite3_result_null(c);
        return true;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        resultNumber(c, sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT:
        if (sqlite3_value_bytes(v) == 0)
            sqlite3_result_null(c);  // the empty text is Null
        else
            sqlite3_result_value(c, v);
        return true;
    default:
        return false;
    }
}

void resultNumberOf(sqlite3_context *c, double d) { resultNumber(c, d); }

// Installs the built-ins, the distinct count and then the server functions on one connection. The
// functions keep the session pointer until the connection drops them.
void registerOracleFunctions(sqlite3 *db, Session *session)
{
    struct Def {
        const char *name;
        // The exact number of arguments, with one entry for each count a function takes; -1
        // accepts any number, and the function must then check it.
        int args;
        Fn fn;
        bool deterministic;
    };
    // SYSDATE is one value for the whole of a statement, as Oracle gives it: deterministic lets
    // SQLite read it once per run instead of once per row.
    static const Def defs[] = {
        {"ora_sysdate", 0, fnSysdate, true}, {"ora_user", 0, fnUser, false}, {"ora_uid", 0, fnUid, false},
        {"ora_sessiontimezone", 0, fnSessionTimeZone, false},
        {"ora_nextval", 1, fnNextval, false}, {"ora_currval", 1, fnCurrval, false}, {"ora_remote", -1, fnRemote, false},
        {"NVL", 2, fnNvl, true}, {"NVL2", 3, fnNvl2, true}, {"DECODE", -1, fnDecode, true},
        {"TRUNC", 1, fnTrunc, true}, {"TRUNC", 2, fnTrunc, true}, {"ROUND", 1, fnRound, true}, {"ROUND", 2, fnRound, true},
        {"TO_CHAR", 1, fnToChar, true}, {"TO_CHAR", 2, fnToChar, true}, {"TO_CHAR", 3, fnToChar, true},
        {"TO_DATE", 1, fnToDate, true}, {"TO_DATE", 2, fnToDate, true}, {"TO_DATE", 3, fnToDate, true},
        {"ora_date_text", 1, fnDateText, true}, {"ora_fit", 5, fnFitColumn, true},
        {"TO_NUMBER", 1, fnToNumber, true}, {"TO_NUMBER", 2, fnToNumber, true},
        {"ADD_MONTHS", 2, fnAddMonths, true}, {"LAST_DAY", 1, fnLastDay, true}, {"MONTHS_BETWEEN", 2, fnMonthsBetween, true},
        {"INSTR", 2, fnInstr, true}, {"INSTR", 3, fnInstr, true}, {"INSTR", 4, fnInstr, true},
        {"LPAD", 2, fnLpad, true}, {"LPAD", 3, fnLpad, true}, {"RPAD", 2, fnRpad, true}, {"RPAD", 3, fnRpad, true},
        {"GREATEST", -1, fnGreatest, true}, {"LEAST", -1, fnLeast, true},
        {"UPPER", 1, fnUpper, true}, {"LOWER", 1, fnLower, true}, {"INITCAP", 1, fnInitcap, true},
        {"LIKE", 2, fnLike, true}, {"LIKE", 3, fnLike, true},
        {"SUBSTR", 2, fnSubstr, true}, {"SUBSTR", 3, fnSubstr, true},
        {"REPLACE", 2, fnReplace, true}, {"REPLACE", 3, fnReplace, true}, {"CONCAT", 2, fnConcat, true},
        {"ORA_CONCAT", -1, fnConcatAll, true},
        {"MOD", 2, fnMod, true}, {"FLOOR", 1, fnFloor, true}, {"CEIL", 1, fnCeil, true}, {"POWER", 2, fnPower, true},
        {"SIGN", 1, fnSign, true}, {"TRIM", 1, fnTrim, true},
    };
    for (const Def &d : defs) {
        const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Each entry gets a Ctx of its own, because SQLite runs destroyCtx once per registration,
        // also when the registration fails; a shared one would be deleted repeatedly.
        sqlite3_create_function_v2(db, d.name, d.args, flags, new Ctx{session}, d.fn, nullptr, nullptr, destroyCtx);
    }
    // The two callbacks for the value and the inverse are what allow it to run over a moving
    // window. It needs no session, so it has no user data, and its callbacks must not call
    // sessionOf.
    sqlite3_create_window_function(db, "ORA_COUNT_DISTINCT", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, contaDistintoPasso,
                                   contaDistintoFim, contaDistintoValor, contaDistintoInverso, nullptr);
    QSet<QString> installed;
    registerNewServerFunctions(db, session, installed);
}

// Registers the server functions not yet in `installed` and adds them to it. The caller keeps the
// set, so calling again after more routines are known installs only the new ones.
void registerNewServerFunctions(sqlite3 *db, Session *session, QSet<QString> &installed)
{
    for (const RoutineDef *r : allFunctions()) {
        if (installed.contains(r->name))
            continue;  // its context follows a later registration of the same name
        installed.insert(r->name);
        const QString name = sqlFunctionName(r->name);
        // The name as written inside SQL has one enclosing character at each end; the registration
        // takes the name without them.
        const QByteArray n = name.mid(1, name.size() - 2).toUtf8();
        const int flags = SQLITE_UTF8 | (r->deterministic ? SQLITE_DETERMINISTIC : 0);
        // Accepts any number of arguments and leaves their checking to the routine. The same
        // serverFunction serves all of them and finds its routine through the Ctx.
        sqlite3_create_function_v2(db, n.constData(), -1, flags, new Ctx{session, r}, serverFunction, nullptr, nullptr, destroyCtx);
    }
}

}  // namespace oracle
