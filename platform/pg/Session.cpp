#include "pg/Session.h"

#include "db/BatchCount.h"
#include "db/DatabaseError.h"
#include "db/PackedRows.h"
#include "db/SqlTokenizer.h"
#include "oracle/Dialect.h"
#include "oracle/DialectStages.h"
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "pg/BindPlaces.h"
#include "pg/Dialect.h"
#include "pg/Trigger.h"
#include "sys/FormatSettings.h"
#include "sys/OsUser.h"
#include "sys/Settings.h"

#include <QHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimeZone>
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace pg {

extern const char *const kCompatSql;

namespace {

// Type numbers of PostgreSQL's catalog (pg_type.oid) that results and binds use.
enum : Oid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kUnknown = 705, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700
};

struct Result {
    PGresult *r = nullptr;
    explicit Result(PGresult *res) : r(res) {}
    ~Result() { PQclear(r); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
};

std::atomic<qint64> g_bindRetries{0}, g_failedStatements{0}, g_described{0}, g_readTogether{0};

// A result the server gave, counted when it is a failure.
PGresult *counted(PGresult *res)
{
    const ExecStatusType st = PQresultStatus(res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_PIPELINE_SYNC && st != PGRES_PIPELINE_ABORTED)
        ++g_failedStatements;
    return res;
}

struct OraCode {
    const char *state;
    int code;
    const char *text;
};

// SQLSTATE to the ORA number the module's messages and checks know.
const OraCode kCodes[] = {
    {"23505", 1, "unique constraint violated"},
    {"23502", 1400, "cannot insert NULL"},
    {"23503", 2291, "integrity constraint violated - parent key not found"},
    {"23514", 2290, "check constraint violated"},
    {"22012", 1476, "divisor is equal to zero"},
    {"42P01", 942, "table or view does not exist"},
    {"42703", 904, "invalid identifier"},
    {"42883", 904, "invalid identifier"},
    {"42601", 900, "invalid SQL statement"},
    {"42P07", 955, "name is already used by an existing object"},
    {"55P03", 54, "resource busy and acquire with NOWAIT specified"},
    {"40P01", 60, "deadlock detected while waiting for resource"},
    {"22001", 12899, "value too large for column"},
    {"22003", 1438, "value larger than specified precision allowed for this column"},
    {"22P02", 1722, "invalid number"},
    {"22007", 1858, "a non-numeric character was found where a numeric was expected"},
    {"22008", 1843, "not a valid month"},
    {"55000", 8002, "sequence CURRVAL is not yet defined in this session"},
    {"28P01", 1017, "invalid username/password; logon denied"},
    {"28000", 1017, "invalid username/password; logon denied"},
    {"42501", 1031, "insufficient privileges"},
};

// A relation the server does not know that the statement names as a sequence (s.seq.NEXTVAL, or
// the name itself for the session's own sequence calls): Oracle's "sequence does not exist".
bool unknownSequence(const QString &message, const QString &context)
{
    const int open = int(message.indexOf(QLatin1Char('"'))), close = int(message.indexOf(QLatin1Char('"'), open + 1));
    if (open < 0 || close < 0)
        return false;
    const QString name = message.mid(open + 1, close - open - 1);
    if (context.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    const QRegularExpression use(QStringLiteral("(^|[^\\w$#.])%1\\s*\\.\\s*(NEXTVAL|CURRVAL)\\b").arg(QRegularExpression::escape(name)),
                                 QRegularExpression::CaseInsensitiveOption);
    return use.match(context).hasMatch();
}

[[noreturn]] void raise(PGresult *res, pg_conn *conn, const QString &context)
{
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const char *primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    if (message.startsWith(QLatin1String("ORA-")))
        throw EDatabaseError(message, message.mid(4, 5).toInt());
    // A check of the compatibility schema's domains is named by the error Oracle gives.
    const char *constraint = res ? PQresultErrorField(res, PG_DIAG_CONSTRAINT_NAME) : nullptr;
    if (state && qstrcmp(state, "23514") == 0 && constraint && qstrncmp(constraint, "ORA-", 4) == 0) {
        const QString ora = QString::fromUtf8(constraint);
        throw EDatabaseError(ora, ora.mid(4, 5).toInt());
    }
    int code = 604;
    QString text = QStringLiteral("error occurred at recursive SQL level 1");
    if (state) {
        for (const OraCode &c : kCodes)
            if (qstrcmp(c.state, state) == 0) {
                code = c.code;
                text = QString::fromLatin1(c.text);
                break;
            }
        if (code == 942 && unknownSequence(message, context))
            code = 2289, text = QStringLiteral("sequence does not exist");
        if (code == 2291 && message.contains(QLatin1String("update or delete")))
            code = 2292, text = QStringLiteral("integrity constraint violated - child record found");
    }
    QString full = QStringLiteral("ORA-%1: %2 (%3)").arg(code, 5, 10, QLatin1Char('0')).arg(text, message);
    if (!context.isEmpty())
        full += QStringLiteral("\n") + db::statementSummary(context);
    throw EDatabaseError(full, code);
}

db::FieldType typeOf(Oid t)
{
    switch (t) {
    case kBool: case kInt2: case kInt4: case kInt8: case kOid: case kFloat4: case kFloat8: case kNumeric:
        return db::FieldType::Float;  // NUMBER and friends: BDE maps them to floats
    case kDate: case kTimestamp: case kTimestampTz:
        return db::FieldType::DateTime;
    case kBytea:
        return db::FieldType::Blob;
    default:
        return db::FieldType::String;
    }
}

int sizeOf(Oid t, int mod)
{
    if ((t == kVarchar || t == kBpchar) && mod > 4)
        return mod - 4;
    if (t == kNumeric && mod > 4)
        return ((mod - 4) >> 16) & 0xffff;
    return 0;
}

QVariant valueOf(const PGresult *r, int row, int col, db::FieldType type)
{
    if (PQgetisnull(r, row, col))
        return QVariant();
    const char *v = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (type) {
    case db::FieldType::Float:
        if (len == 1 && (v[0] == 't' || v[0] == 'f'))
            return v[0] == 't' ? 1.0 : 0.0;
        return QByteArray::fromRawData(v, len).toDouble();
    case db::FieldType::DateTime: {
        // ISO output: 2026-12-15 10:30:00[.ffffff][+zz]
        const QByteArray s = QByteArray::fromRawData(v, len);
        const QDate d(s.mid(0, 4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
        QTime t(0, 0);
        if (len >= 19)
            t = QTime(s.mid(11, 2).toInt(), s.mid(14, 2).toInt(), s.mid(17, 2).toInt());
        return QDateTime(d, t);
    }
    case db::FieldType::Blob: {
        size_t n = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(n));
        PQfreemem(bytes);
        return out;
    }
    default:
        if (len == 0)
            return QVariant();  // Oracle has no empty text
        return QString::fromUtf8(v, len);
    }
}

// Digits of an ISO date or time field, without allocating.
int digitsAt(const char *v, int at, int count)
{
    int n = 0;
    for (int i = at; i < at + count; ++i)
        n = n * 10 + (v[i] - '0');
    return n;
}

// A number of the server's text: a plain decimal of up to 15 digits, as NUMBER columns come, is
// its digits over a power of ten (both exact in a double, so the one division rounds as strtod
// would); anything else goes to strtod.
double numberOf(const char *v, int len)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int i = 0;
    const bool negative = len > 0 && v[0] == '-';
    if (negative)
        ++i;
    quint64 digits = 0;
    int count = 0, decimals = -1;
    for (; i < len; ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') {
            if (++count > 15)
                return std::strtod(v, nullptr);
            digits = digits * 10 + quint64(c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return std::strtod(v, nullptr);
        }
    }
    if (count == 0)
        return std::strtod(v, nullptr);
    const double d = decimals > 0 ? double(digits) / kPowers[decimals] : double(digits);
    return negative ? -d : d;
}

// Days from 1899-12-30 (sys::dateTimeToDays' day 0) of a day of the proleptic Gregorian calendar
// (years 1 on, as QDate counts them), by whole-number arithmetic: no QDate per value.
qint64 civilDays(int year, int month, int day)
{
    const int y = year - (month <= 2);
    const int era = y / 400;  // years from 1 on: never negative
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return qint64(era) * 146097 + doe - 693899;  // 0000-03-01 is 693,899 days before 1899-12-30
}

// A value into packed rows: numbers, dates and texts straight from libpq's text, the rest as
// valueOf gives them. Flattened: the packing steps are written in place, not called per value.
[[gnu::flatten]] void packValue(const PGresult *r, int row, int col, db::FieldType type, db::PackedRows &rows)
{
    // Only an empty value can be a null: most values cost libpq one call fewer.
    const int len = PQgetlength(r, row, col);
    if (len == 0 && PQgetisnull(r, row, col))
        return rows.addNull();
    const char *v = PQgetvalue(r, row, col);
    switch (type) {
    case db::FieldType::Float:
        if (len == 1 && (v[0] == 't' || v[0] == 'f'))
            return rows.addNumber(v[0] == 't' ? 1.0 : 0.0);
        return rows.addNumber(numberOf(v, len));
    case db::FieldType::DateTime: {
        if (len < 10)
            break;
        const int year = digitsAt(v, 0, 4), month = digitsAt(v, 5, 2), day = digitsAt(v, 8, 2);
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31)
            break;
        const double days = double(civilDays(year, month, day));
        const double frac = len >= 19 ? double(digitsAt(v, 11, 2) * 3600 + digitsAt(v, 14, 2) * 60 + digitsAt(v, 17, 2)) / 86400.0 : 0;
        return rows.addDate(days >= 0 ? days + frac : days - frac);
    }
    case db::FieldType::String:
    case db::FieldType::Memo:
        if (len == 0)
            return rows.addNull();  // Oracle has no empty text
        return rows.addText(v, len);
    default:
        break;
    }
    rows.addValue(valueOf(r, row, col, type));
}

// ---- rows in the server's binary format ----

// Whether a column of this type comes binary: the types read here, each giving what its text would.
bool binaryType(Oid t)
{
    switch (t) {
    case kBool: case kBytea: case kChar: case kName: case kInt8: case kInt2: case kInt4: case kText: case kOid:
    case kFloat4: case kFloat8: case kBpchar: case kVarchar: case kDate: case kTimestamp: case kNumeric:
        return true;
    default:
        return false;  // timestamptz among them: its text is in the session's zone
    }
}

quint16 be16(const char *p) { return quint16((quint8(p[0]) << 8) | quint8(p[1])); }
quint32 be32(const char *p) { return (quint32(be16(p)) << 16) | be16(p + 2); }
quint64 be64(const char *p) { return (quint64(be32(p)) << 32) | be32(p + 4); }

// A binary NUMERIC as the server writes it in text (base-10000 digit groups, dscale decimals),
// NUL-ended in `out`: read through numberOf it is the double the text gives.
void numericText(const char *v, int len, std::string &out)
{
    out.clear();
    if (len < 8)
        return;
    const int ndigits = qint16(be16(v)), weight = qint16(be16(v + 2)), dscale = qint16(be16(v + 6));
    const quint16 sign = be16(v + 4);
    if (sign == 0xC000 || ndigits < 0 || len < 8 + 2 * ndigits) {
        out = "NaN";
        return;
    }
    const auto group = [&](int i) { return i >= 0 && i < ndigits ? int(be16(v + 8 + 2 * i)) : 0; };
    if (sign == 0x4000)
        out += '-';
    char four[12];
    if (weight < 0) {
        out += '0';
    } else {
        for (int i = 0; i <= weight; ++i) {
            std::snprintf(four, sizeof four, i == 0 ? "%d" : "%04d", group(i));
            out += four;
        }
    }
    if (dscale > 0) {
        out += '.';
        int written = 0;
        for (int i = weight + 1; written < dscale; ++i) {
            std::snprintf(four, sizeof four, "%04d", group(i));
            for (int k = 0; k < 4 && written < dscale; ++k, ++written)
                out += four[k];
        }
    }
}

// Days of a binary DATE or TIMESTAMP from 2000-01-01, whole seconds (as the text is read).
void binaryDay(Oid t, const char *v, qint64 &day, int &seconds)
{
    if (t == kDate) {
        day = qint32(be32(v));
        seconds = 0;
        return;
    }
    const qint64 us = qint64(be64(v));
    qint64 s = us / 1000000 - (us % 1000000 < 0 ? 1 : 0);
    day = s / 86400 - (s % 86400 < 0 ? 1 : 0);
    seconds = int(s - day * 86400);
}

bool infiniteTime(Oid t, const char *v, int len)
{
    if (t == kDate)
        return len < 4 || qint32(be32(v)) == INT32_MAX || qint32(be32(v)) == INT32_MIN;
    return len < 8 || qint64(be64(v)) == INT64_MAX || qint64(be64(v)) == INT64_MIN;
}

// A binary NUMERIC as a double, the one its text gives: its digits as a whole number over a
// power of ten when both are exact in a double (the one division rounds as strtod would), else
// through its text.
double binaryNumeric(const char *v, int len)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    static constexpr quint64 kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000ULL,
                                        100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL};
    const auto viaText = [&] {
        thread_local std::string text;
        numericText(v, len, text);
        return numberOf(text.c_str(), int(text.size()));
    };
    if (len < 8)
        return viaText();
    const int ndigits = qint16(be16(v)), weight = qint16(be16(v + 2)), dscale = qint16(be16(v + 6));
    const quint16 sign = be16(v + 4);
    if ((sign != 0 && sign != 0x4000) || ndigits < 0 || len < 8 + 2 * ndigits || dscale < 0 || dscale > 15)
        return viaText();
    // Digits whose last one stands at 10^exponent, as a whole number of 10^-dscale: false when
    // that is not exact (digits past the scale, which the text rounds, or too many).
    const auto scaled = [](quint64 digits, int exponent, quint64 &out) {
        if (exponent >= 0)
            return exponent <= 15 && !__builtin_mul_overflow(digits, kTens[exponent], &out);
        if (exponent < -15 || digits % kTens[-exponent])
            return false;
        out = digits / kTens[-exponent];
        return true;
    };
    quint64 whole = 0;  // the value times 10^dscale
    if (ndigits <= 4) {
        // Up to four groups (as keys, quantities and amounts come): one whole number below 10^16,
        // the value being it times 10^exponent. Exact in a double and scaled by an exact power of
        // ten, it is one rounding of the value, as strtod's of its text, unless the last group has
        // digits past the scale (which the text leaves out).
        quint64 groups = 0;
        for (int i = 0; i < ndigits; ++i)
            groups = groups * 10000 + be16(v + 8 + 2 * i);
        const int exponent = 4 * (weight - ndigits + 1);
        if (ndigits == 0)
            return sign == 0x4000 ? -0.0 : 0.0;
        if (groups < (quint64(1) << 53) && exponent >= -15 && exponent <= 15) {
            const int past = -exponent - dscale;  // digits of the last group past the scale
            if (past <= 0 || (past < 4 && be16(v + 8 + 2 * (ndigits - 1)) % quint32(kTens[past]) == 0)) {
                const double d = exponent >= 0 ? double(groups) * kPowers[exponent] : double(groups) / kPowers[-exponent];
                return sign == 0x4000 ? -d : d;
            }
        }
        if (!scaled(groups, exponent + dscale, whole))
            return viaText();
    } else {
        for (int i = 0; i < ndigits; ++i) {
            const quint64 group = be16(v + 8 + 2 * i);
            quint64 part = 0;
            if (group && !scaled(group, 4 * (weight - i) + dscale, part))
                return viaText();
            whole += part;
            if (whole >= (quint64(1) << 53))
                return viaText();
        }
    }
    if (whole >= (quint64(1) << 53))
        return viaText();
    const double d = double(whole) / kPowers[dscale];
    return sign == 0x4000 ? -d : d;
}

double binaryNumber(Oid t, const char *v, int len)
{
    switch (t) {
    case kBool: return v[0] ? 1.0 : 0.0;
    case kInt2: return qint16(be16(v));
    case kInt4: return qint32(be32(v));
    case kInt8: return double(qint64(be64(v)));
    case kOid: return be32(v);
    case kFloat4: { const quint32 b = be32(v); float f; std::memcpy(&f, &b, 4); return f; }
    case kFloat8: { const quint64 b = be64(v); double d; std::memcpy(&d, &b, 8); return d; }
    default:
        return binaryNumeric(v, len);
    }
}

QVariant binaryValue(const PGresult *r, int row, int col, Oid t, db::FieldType type)
{
    if (PQgetisnull(r, row, col))
        return QVariant();
    const char *v = PQgetvalue(r, row, col);
    const int len = PQgetlength(r, row, col);
    switch (type) {
    case db::FieldType::Float:
        return binaryNumber(t, v, len);
    case db::FieldType::DateTime: {
        if (infiniteTime(t, v, len))
            return QDateTime();
        qint64 day = 0;
        int seconds = 0;
        binaryDay(t, v, day, seconds);
        static const QDate y2k(2000, 1, 1);
        return QDateTime(y2k.addDays(day), QTime(0, 0).addSecs(seconds));
    }
    case db::FieldType::Blob:
        return QByteArray(v, len);
    default:
        if (len == 0)
            return QVariant();  // Oracle has no empty text
        return QString::fromUtf8(v, len);
    }
}

// Flattened as packValue is.
[[gnu::flatten]] void packBinary(const PGresult *r, int row, int col, Oid t, db::FieldType type, db::PackedRows &rows)
{
    const int len = PQgetlength(r, row, col);
    if (len == 0 && PQgetisnull(r, row, col))
        return rows.addNull();
    const char *v = PQgetvalue(r, row, col);
    switch (type) {
    case db::FieldType::Float:
        return rows.addNumber(binaryNumber(t, v, len));
    case db::FieldType::DateTime: {
        if (infiniteTime(t, v, len))
            break;
        qint64 day = 0;
        int seconds = 0;
        binaryDay(t, v, day, seconds);
        const double days = double(day + 36526);  // 2000-01-01 in the days of sys::dateTimeToDays
        const double frac = double(seconds) / 86400.0;
        return rows.addDate(days >= 0 ? days + frac : days - frac);
    }
    case db::FieldType::String:
    case db::FieldType::Memo:
        if (len == 0)
            return rows.addNull();
        return rows.addText(v, len);
    default:
        break;
    }
    rows.addValue(binaryValue(r, row, col, t, type));
}

}  // namespace

// One bind as libpq takes it: its text (or bytes), type and format.
struct Bind {
    QByteArray data;
    Oid type = 0;
    int format = 0;
    bool null = false;
    Oid declared = 0;  // the type the caller gave the bind, 0 for none
};

namespace {

// The server's type for a bind the caller declared of a field type.
Oid declaredType(db::FieldType t)
{
    switch (t) {
    case db::FieldType::String: case db::FieldType::Memo: return kText;
    case db::FieldType::Integer: case db::FieldType::Float: return kNumeric;
    case db::FieldType::DateTime: return kTimestamp;
    case db::FieldType::Blob: return kBytea;
    default: return 0;
    }
}

// A day and time as the server reads a timestamp ("yyyy-MM-dd HH:mm:ss"), written digit by digit
// where a format string would be read again on every bind; empty for a year outside 1-9999, which
// the caller writes through Qt's own writer.
QByteArray timestampText(const QDate &day, const QTime &time)
{
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    if (!day.isValid() || !time.isValid() || y < 1 || y > 9999)
        return {};
    QByteArray out(19, Qt::Uninitialized);
    char *p = out.data();
    const auto two = [&p](int n) {
        *p++ = char('0' + n / 10);
        *p++ = char('0' + n % 10);
    };
    two(y / 100);
    two(y % 100);
    *p++ = '-';
    two(m);
    *p++ = '-';
    two(d);
    *p++ = ' ';
    two(time.hour());
    *p++ = ':';
    two(time.minute());
    *p++ = ':';
    two(time.second());
    return out;
}

// An integer's digits as the server reads a numeric.
template <typename Integer>
QByteArray numberText(Integer n)
{
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, n);
    return QByteArray(text, int(written.ptr - text));
}

// A double's text as the server reads a numeric: its shortest digits that read back as the same
// double, with an exponent where that is shorter. A whole number written without one keeps only
// those digits, the rest zeros (2^60 binds as 1152921504606847000, the number the double shows,
// not as its exact binary value 1152921504606846976, which std::to_chars would write).
QByteArray numberText(double d)
{
    // The common numbers, a whole number or one of a few decimals (a price, a quantity), written
    // from their digits: std::to_chars' shortest search costs many times that. A number of up to
    // six decimals under 1e9 has one such decimal at most (its double's neighbours are nearer
    // than 1e-6), so the fewest decimals that read back as the double are the shortest text's.
    static constexpr double kScales[] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (d == 0 && !std::signbit(d))
        return QByteArrayLiteral("0");
    if (d != 0 && std::fabs(d) < 1e15 && d == std::trunc(d))
        return numberText(qint64(d));
    if (d != 0 && std::fabs(d) < 1e9)
        for (int k = 0; k < int(std::size(kScales)); ++k) {
            const double scaled = std::nearbyint(d * kScales[k]);
            if (scaled / kScales[k] != d)
                continue;
            char text[32];
            char *p = text + sizeof text;
            quint64 u = quint64(std::fabs(scaled));
            for (int i = 0; i <= k; ++i, u /= 10)
                *--p = char('0' + u % 10);
            *--p = '.';
            do
                *--p = char('0' + u % 10);
            while (u /= 10);
            if (d < 0)
                *--p = '-';
            return QByteArray(p, int(text + sizeof text - p));
        }
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, d).ptr;
    const int length = int(end - text);
    const bool sign = text[0] == '-';
    if (length - int(sign) <= 15 || std::memchr(text, '.', size_t(length)) || std::memchr(text, 'e', size_t(length)))
        return QByteArray(text, length);
    char digits[32];
    const char *digitsEnd = std::to_chars(digits, digits + sizeof digits, d, std::chars_format::scientific).ptr;
    QByteArray out(text, length);  // the same length: the exponent counts the places
    char *p = out.data() + int(sign);
    for (const char *q = digits + int(sign); q < digitsEnd && *q != 'e'; ++q)
        if (*q != '.')
            *p++ = *q;
    std::memset(p, '0', size_t(out.data() + length - p));
    return out;
}

Bind bindOf(const QVariant &v)
{
    Bind b;
    if (!v.isValid() || v.isNull()) {
        b.null = true;
        return b;
    }
    // The common kinds read in place (the variant's conversions cost more than the binding).
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(v.constData());
        b.null = s.isEmpty();  // Oracle stores the empty text as Null
        b.data = s.toUtf8();
        return b;
    }
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        b.data = timestampText(t.date(), t.time());
        if (b.data.isEmpty())
            b.data = t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        b.type = kTimestamp;
        return b;
    }
    case QMetaType::QDate: {  // its midnight, even on a day the local clocks skip it
        const QDate day = v.toDate();
        b.data = timestampText(day, QTime(0, 0));
        if (b.data.isEmpty())
            b.data = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
        b.type = kTimestamp;
        return b;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.typeId() == QMetaType::Double ? *static_cast<const double *>(v.constData()) : v.toDouble();
        if (!std::isfinite(d))
            throw EDatabaseError(QStringLiteral("ORA-01426: numeric overflow"), 1426);
        // The shortest text that reads back as the same double: 1.1 binds as 1.1, so it equals
        // a NUMBER column holding 1.1 (17 digits would give 1.1000000000000001, a different number).
        // std::to_chars writes it without the locale machinery Qt's writer goes through.
        b.data = numberText(d);
        b.type = kNumeric;
        return b;
    }
    case QMetaType::Int:
        b.data = numberText(qint64(*static_cast<const int *>(v.constData())));
        b.type = kNumeric;
        return b;
    case QMetaType::LongLong:
        b.data = numberText(*static_cast<const qlonglong *>(v.constData()));
        b.type = kNumeric;
        return b;
    case QMetaType::Short: case QMetaType::Long:
        b.data = numberText(v.toLongLong());
        b.type = kNumeric;
        return b;
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::ULong:
        b.data = numberText(v.toULongLong());
        b.type = kNumeric;
        return b;
    case QMetaType::Bool:
        b.data = v.toBool() ? "1" : "0";
        b.type = kNumeric;
        return b;
    case QMetaType::QByteArray:
        b.data = v.toByteArray();
        b.type = kBytea;
        b.format = 1;
        return b;
    default:
        b.data = v.toString().toUtf8();
        b.null = b.data.isEmpty();
        return b;
    }
}

// A text[] literal of PostgreSQL's array syntax, each element quoted.
QString textArray(const QStringList &items)
{
    QStringList quoted;
    for (QString item : items)
        quoted << QLatin1Char('"') + item.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\"")) + QLatin1Char('"');
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString machineTimeZone()
{
    const QByteArray tz = qgetenv("TZ");
    if (!tz.isEmpty())
        return QString::fromLocal8Bit(tz.startsWith(':') ? tz.mid(1) : tz);
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}


// ---- binds typed from where they go ----

// The server refused a bind's type where it goes: a column of another type (42804) or an
// operator without that pair of types (42883).
bool wrongBindType(const PGresult *res)
{
    const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
    return state && (qstrcmp(state, "42804") == 0 || qstrcmp(state, "42883") == 0);
}

// The server found no type for a bind (42P08, 42P18), as for a bind first tested with IS NULL:
// the bind's number (1-based), or 0.
int untypedBind(const PGresult *res)
{
    const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
    const char *primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
    if (!state || (qstrcmp(state, "42P08") != 0 && qstrcmp(state, "42P18") != 0) || !primary)
        return 0;
    const QByteArray message(primary);
    const int at = message.lastIndexOf('$');
    return at < 0 ? 0 : message.mid(at + 1).toInt();
}

// The server could not choose between a function's forms (42725), as for TRUNC(:D) with :D Null.
bool ambiguousCall(const PGresult *res)
{
    const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
    return state && qstrcmp(state, "42725") == 0;
}

// The binds ($n) written inside the call whose name starts at position at of sql.
std::vector<int> bindsOfCall(const QString &sql, int at)
{
    std::vector<int> found;
    int i = at;
    while (i >= 0 && i < sql.size() && sql.at(i) != QLatin1Char('(')) {
        if (!sql.at(i).isLetterOrNumber() && sql.at(i) != QLatin1Char('_') && sql.at(i) != QLatin1Char('.') && sql.at(i) != QLatin1Char('$')
            && !sql.at(i).isSpace())
            return found;
        ++i;
    }
    int depth = 0;
    bool quoted = false;
    for (; i >= 0 && i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            break;
        else if (c == QLatin1Char('$')) {
            int j = i + 1;
            while (j < sql.size() && sql.at(j).isDigit())
                ++j;
            if (j > i + 1)
                found.push_back(sql.mid(i + 1, j - i - 1).toInt());
        }
    }
    return found;
}

bool isDateType(Oid t) { return t == kDate || t == kTimestamp || t == kTimestampTz; }

bool isNumberType(Oid t) { return t == kNumeric || t == kInt2 || t == kInt4 || t == kInt8 || t == kFloat4 || t == kFloat8; }

// The type a bind takes at a place of the given type, or 0 when it keeps its own: a number where
// a date goes is the embedded server's day number; a text or Null where a number or date goes is
// converted by the server, as Oracle converts it; one where a VARCHAR2 goes is a text in all its
// places.
Oid typeAt(Oid place, Oid bind)
{
    if (isDateType(place) && (bind == kNumeric || bind == 0))
        return kTimestamp;
    if (isNumberType(place) && bind == 0)
        return kNumeric;
    if ((place == kText || place == kVarchar) && bind == 0)
        return kText;
    return 0;
}

// A number's text as the timestamp of the embedded server's day number it is; false (unchanged)
// for a text that is no number.
bool dayNumberAsTimestamp(QByteArray &data)
{
    bool ok = false;
    const double days = data.toDouble(&ok);
    if (ok)
        data = sys::daysToClockTime(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    return ok;
}

void applyBindPlaces(const std::vector<Oid> &places, std::vector<Oid> &types, std::vector<QByteArray> &data)
{
    for (size_t i = 0; i < places.size() && i < types.size(); ++i) {
        const Oid to = typeAt(places[i], types[i]);
        if (!to)
            continue;
        if (types[i] == kNumeric && !dayNumberAsTimestamp(data[i]))
            continue;
        types[i] = to;
    }
}

}  // namespace

ServerAddress parseServerName(const QString &serverName)
{
    ServerAddress a;
    QString rest = serverName.trimmed();
    const int slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        a.database = rest.mid(slash + 1);
        rest = rest.left(slash);
    }
    const int colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        a.port = rest.mid(colon + 1).toInt();
        rest = rest.left(colon);
    }
    if (!rest.isEmpty())
        a.host = rest;
    a.sslMode = sys::setting(QStringLiteral("connection/ssl_mode")).toString().trimmed().toLower();
    a.caFile = sys::setting(QStringLiteral("connection/ssl_ca_file")).toString().trimmed();
    if (!a.caFile.isEmpty() && QFileInfo(a.caFile).isRelative() && !sys::settingsFile().isEmpty())
        a.caFile = QFileInfo(sys::settingsFile()).absolutePath() + QLatin1Char('/') + a.caFile;
    return a;
}

QString effectiveSslMode(const ServerAddress &address)
{
    if (!address.sslMode.isEmpty())
        return address.sslMode;
    const QString h = address.host.toLower();
    const bool local = h.startsWith(QLatin1Char('/')) || h == QLatin1String("localhost") || h == QLatin1String("::1") || h.startsWith(QLatin1String("127."));
    return local ? QString() : QStringLiteral("verify-full");
}

// The savepoint each statement of a transaction takes and its release, prepared on the server
// once per connection: a statement's round trip then carries only their names.
static const char *const kSavepointStep = "ora_savepoint", *const kReleaseStep = "ora_release";
// The steps that give the session a plan mode (in Session::PlanMode's order), prepared so too.
static const std::pair<const char *, const char *> kPlanSteps[] = {{"ora_plan_server", "RESET plan_cache_mode"},
                                                                   {"ora_plan_custom", "SET plan_cache_mode = force_custom_plan"},
                                                                   {"ora_plan_generic", "SET plan_cache_mode = force_generic_plan"}};

static std::vector<PGresult *> pipelineResults(pg_conn *conn, bool sent, size_t steps, const QElapsedTimer *clock = nullptr,
                                              std::vector<qint64> *arrived = nullptr);

std::shared_ptr<Session> Session::connect(const ServerAddress &address, const QString &user, const QString &password)
{
    const QByteArray host = address.host.toUtf8(), port = QByteArray::number(address.port), db = address.database.toUtf8(),
                     u = user.toLower().toUtf8(), pw = password.toUtf8();
    const QByteArray sslMode = effectiveSslMode(address).toUtf8(), caFile = address.caFile.toUtf8();
    std::vector<const char *> keys = {"host", "port", "dbname", "user", "password", "connect_timeout", "application_name", "client_encoding"};
    std::vector<const char *> values = {host.constData(), port.constData(), db.constData(), u.constData(), pw.constData(), "10", "novra", "UTF8"};
    if (!sslMode.isEmpty()) {
        keys.push_back("sslmode");
        values.push_back(sslMode.constData());
    }
    if (!caFile.isEmpty()) {
        keys.push_back("sslrootcert");
        values.push_back(caFile.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        // TLS refused by the server or the site's CA (the server's own refusals name SSL too).
        if (!msg.contains(QLatin1String("password authentication failed")) && !msg.contains(QLatin1String("pg_hba.conf"))
            && (msg.contains(QLatin1String("SSL")) || msg.contains(QLatin1String("certificate"))))
            throw EDatabaseError(QStringLiteral("ORA-29024: Certificate validation failure (%1)").arg(msg), 29024);
        if (msg.contains(QLatin1String("password authentication failed")) || msg.contains(QLatin1String("does not exist"))
            || msg.contains(QLatin1String("is not permitted to log in")))
            throw EDatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"), 1017);
        throw EDatabaseError(QStringLiteral("ORA-12541: TNS:no listener (%1)").arg(msg), 12541);
    }
    std::shared_ptr<Session> s(new Session);
    s->m_conn = conn;
    s->m_address = address;
    s->m_user = user.toUpper();
    s->runPlain(QStringLiteral("SET search_path = ora, pg_catalog, public"));
    s->runPlain(QStringLiteral("SET DateStyle = ISO, DMY"));
    // The screens' lists are wide statements over rows read by index: compiling them to machine
    // code costs more than they take to run (most of a second for the order list), every time.
    if (PQserverVersion(conn) >= 110000)
        s->runPlain(QStringLiteral("SET jit = off"));
    // The session's own steps, prepared in one round trip.
    std::vector<std::pair<const char *, const char *>> steps = {{kSavepointStep, "SAVEPOINT ora_statement"},
                                                                {kReleaseStep, "RELEASE SAVEPOINT ora_statement"}};
    if (PQserverVersion(conn) >= 120000) {
        steps.insert(steps.end(), std::begin(kPlanSteps), std::end(kPlanSteps));
        s->m_planMode = PlanMode::Server;
    }
    {
        bool sent = PQenterPipelineMode(conn) == 1;
        for (const auto &[name, text] : steps)
            sent = sent && PQsendPrepare(conn, name, text, 0, nullptr) == 1;
        sent = sent && PQpipelineSync(conn) == 1;
        std::vector<std::unique_ptr<Result>> prepared;
        for (PGresult *r : pipelineResults(conn, sent, steps.size()))
            prepared.push_back(std::make_unique<Result>(counted(r)));
        for (size_t i = 0; i < steps.size(); ++i)
            if (i >= prepared.size() || PQresultStatus(prepared[i]->r) != PGRES_COMMAND_OK)
                raise(i < prepared.size() ? prepared[i]->r : nullptr, conn, QString::fromLatin1(steps[i].second));
    }
    // A row another workstation holds is waited for as long as the embedded server waits for
    // its file, then ORA-00054.
    s->setLockWait(kLockWaitMs);
    s->run(QStringLiteral("SELECT set_config('TimeZone', $1, false)"), {QStringLiteral("Z")}, {db::Param{QStringLiteral("Z"), machineTimeZone()}}, {});
    // ---- the client's machine and account, which SYS_CONTEXT on the server reports ----
    {
        const QString osUser = sys::osUserName();
        s->run(QStringLiteral("SELECT set_config('novra.client_host', $1, false), set_config('novra.client_os_user', $2, false)"),
               {QStringLiteral("H"), QStringLiteral("U")},
               {db::Param{QStringLiteral("H"), QSysInfo::machineHostName()}, db::Param{QStringLiteral("U"), osUser}}, {});
    }
    // Rows a session of the same backend number left behind are not this session's (a database
    // without the built-ins yet has none).
    if (!s->run(QStringLiteral("SELECT to_regproc('ora.clear_session_rows')"), {}, {}, {}).result.rows.at(0).at(0).isNull())
        s->runPlain(QStringLiteral("SELECT ora.clear_session_rows()"));
    // UID as ora_uid() gives it (a new database has no built-ins yet).
    s->m_uid = s->run(QStringLiteral("SELECT oid::text::numeric FROM pg_catalog.pg_roles WHERE rolname = session_user"), {}, {}, {})
                   .result.rows.at(0).at(0).toInt();
    return s;
}

Session::~Session()
{
    if (m_conn)
        PQfinish(m_conn);
}

void Session::runPlain(const QString &pgSql)
{
    const Result r(counted(PQexec(m_conn, pgSql.toUtf8().constData())));
    const ExecStatusType st = PQresultStatus(r.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        raise(r.r, m_conn, pgSql);
}

// The values of a statement's binds in their order, each found by its name.
// Where each bind's value is in a list of values, found for one list and kept for the lists of a
// batch after it whose names are the same.
struct BindPlacesOfNames {
    std::vector<QString> names;
    std::vector<size_t> places;
};

static bool sameNames(const BindPlacesOfNames &kept, const db::ParamList &params)
{
    if (kept.names.size() != params.size())
        return false;
    for (size_t k = 0; k < params.size(); ++k)
        if (kept.names[k] != params[k].name)
            return false;
    return true;
}

static std::vector<Bind> bindsFor(const QStringList &bindNames, const db::ParamList &params, BindPlacesOfNames *kept = nullptr)
{
    std::vector<Bind> binds;
    binds.reserve(size_t(bindNames.size()));
    const auto bind = [&binds](const db::Param &p) {
        binds.push_back(bindOf(p.value));
        binds.back().declared = declaredType(p.type);
    };
    if (kept && !kept->places.empty() && sameNames(*kept, params)) {
        for (const size_t place : kept->places)
            bind(params[place]);
        return binds;
    }
    // A statement of many rows has thousands of binds: their names are looked up by hash, not by
    // reading the list once per name. The first of a name counts, as in the plain search.
    QHash<QString, size_t> byName;
    if (params.size() > 16)
        for (size_t k = params.size(); k-- > 0;)
            byName.insert(params[k].name.toCaseFolded(), k);
    std::vector<size_t> places;
    places.reserve(size_t(bindNames.size()));
    for (const QString &name : bindNames) {
        size_t found = params.size();
        if (!byName.isEmpty()) {
            found = byName.value(name.toCaseFolded(), params.size());
        } else {
            for (size_t k = 0; k < params.size(); ++k)
                if (params[k].name.compare(name, Qt::CaseInsensitive) == 0) {
                    found = k;
                    break;
                }
        }
        if (found == params.size())
            throw EDatabaseError(QStringLiteral("ORA-01008: not all variables bound (%1)").arg(name), 1008);
        places.push_back(found);
        bind(params[found]);
    }
    if (kept) {
        kept->names.clear();
        for (const db::Param &p : params)
            kept->names.push_back(p.name);
        kept->places = std::move(places);
    }
    return binds;
}

// PostgreSQL plans a prepared statement again for each run's binds until it judges, by its cost
// estimates, that one generic plan serves as well; those estimates count planning as almost
// free, which it is not for a statement of some forty relations. So a statement kept here is
// timed: its first two runs (planned for their binds, as before) against runs on a generic plan
// (the first builds it), and keeps the generic plan when a run of it takes at most three
// quarters of the faster planned one; a second generic run decides when the first is neither
// that nor twice as slow (one reading under load is not taken for the plan's), and the
// measuring stops as soon as the generic plan is plainly slower (building and running it took
// three times the planned run). A statement whose planned runs take under kTimedMs leaves the
// choice to the server; one whose generic runs were slower than the planned one (the faster of
// two, or one twice as slow) is planned for its binds from then on (left to the server, its
// estimates may switch to that plan after five runs: a range between two binds guessed a few
// rows, sorted on disk). A later run much faster than the planned one measured (other binds) measures both again, and so
// does a generic run much slower than both, up to kPlanTrials times in all.
// A read of many sources (see planningBound), whose planning is a large share of each run, is
// weighed on one set of binds instead, at its first run: planned for its binds (the rows it
// gives), then run again on the generic plan with the same binds (read only, undone, and cut
// off when plainly slower); the generic plan is kept when that run, or a second one, is no
// slower than the planned run, and each run is planned for its binds otherwise (left to the
// server, its estimates would switch to that generic plan after five runs: the incoming-invoice
// list's estimates one note for its dates and loops over every note). A first run over
// kTrialMaxMs (a whole history) is planned for its binds from then on without a trial: planning
// is a small share of it, all a generic plan could save (the whole order history's generic plan,
// which the server's estimates chose after five runs, ran half as slow again at a million
// orders). Runs of other binds are never weighed against each other (the whole history and a
// day of one list differ a hundredfold): a run much faster than the planned one measured weighs
// its own binds the same way at once (it was the planned run), and a kept run much slower than
// those measured weighs its binds at the next run; one over kTrialMaxMs is planned for its
// binds from the next run, and the first run much faster than it after that goes back to the
// generic plan kept. A run four times faster than a long one measured (a day after the whole
// history) is weighed when it takes up to kShortTrialMaxMs: its trial costs once what its
// planning costs at every run (a day of a million orders: 350 ms at its first run, 30-50 ms of
// it planning, its generic plan no slower).
// A read with binds whose runs take under kTimedMs is left to the server, whose estimates may
// plan it for its binds at every run (fifty binds of an IN, whose generic estimate looks dearer)
// though its planning takes longer than the run. So after its first runs there (kBriefWeighAt)
// it is weighed once on a run's binds (see planTrial): planned for them, then twice on the
// generic plan (building it, then reusing it), each timed by the server's gap between its
// settings and its rows. It keeps the generic plan when a generic run takes at most three
// quarters of the planned one, and is planned for its binds at every run when the planned one
// took at most three quarters of the generic runs (its plan pays: a bound pattern, skewed
// binds); between the two (runs of a few microseconds, as alike as the noise) the server
// chooses as before. A kept generic run much slower than the planned one measured (other binds)
// weighs its own binds at once, both ways, and is planned for its binds from then on when that
// plan is a quarter faster, up to kPlanTrials such checks.
// A plan found far slower is not gone back to: when a planned run takes at most a quarter of a
// generic run found much slower on the same binds (the run right after it, planned, as a rule),
// or the generic plan was found much slower kFoundSlower times on any binds (a kept run much
// slower than those measured, a generic run plainly slower than the planned one before it, a
// trial cut off), the statement is planned for its binds from then on and never weighed again:
// a list whose generic plan is fine for one period and takes seconds for another would
// otherwise swing back to it at every run that looked fast.
struct Session::PlanChoice {
    enum Step { Planned, Custom, GenericFirst, Generic, GenericAgain, Kept, Server, Trial, CustomKept, First, Weigh, Check };
    static constexpr double kTimedMs = 5;
    static constexpr int kPlanTrials = 3;
    // A short read's runs left to the server before it is weighed (the server's own five planned
    // runs: a statement run fewer times pays no trial), and how much slower than its planned run
    // (besides twice that run) a kept generic run may be before its binds are weighed: a round
    // trip and the load's noise.
    static constexpr int kBriefWeighAt = 5;
    static constexpr double kBriefSlackMs = 1;
    // Over this a planned run's planning is a small share of it, and a trial would cost more
    // than it can save: such a run is planned for its binds.
    static constexpr double kTrialMaxMs = 300;
    static constexpr double kShortTrialMaxMs = 2000;
    static constexpr int kFoundSlower = 2;
    explicit PlanChoice(double firstMs) : step(firstMs < kTimedMs ? Server : Planned), customMs(firstMs) {}
    static PlanChoice trialled()
    {
        PlanChoice p(0);
        p.step = Trial;
        p.sameBinds = true;
        return p;
    }
    // Prepared at its first run: that run is the one a statement first sent as it is gives.
    static PlanChoice unmeasured()
    {
        PlanChoice p(0);
        p.step = First;
        return p;
    }
    Step step;
    double customMs, genericMs = 0;
    int trials = 1;
    bool genericBuilt = false;
    bool sameBinds = false;  // weighed on one set of binds (Trial) rather than across runs
    // The generic plan kept for the binds weighed (customMs, genericMs) while runs over
    // kTrialMaxMs are planned for theirs (CustomKept, the last of them longMs).
    bool genericKept = false;
    double longMs = 0;
    bool weighable = false;  // a read with binds, which a trial may run again
    bool briefWeighed = false;  // weighed as a short read (once)
    bool brief = false;  // on the generic plan that short read's trial chose
    int serverRuns = 0, checks = 0;
    // The generic plan found much slower: how often, and the binds and time of its last such run.
    int slower = 0;
    size_t slowBinds = 0;
    double slowMs = 0;
    bool plannedOnly = false;  // settled: planned for its binds at every run

    void settle()
    {
        plannedOnly = true;
        step = CustomKept;
        genericKept = brief = false;
    }
    // A generic run (of `binds`, `ms` long, or cut off: negative) found much slower.
    void foundSlower(size_t binds, double ms)
    {
        if (ms >= 0)
            slowBinds = binds, slowMs = ms;
        if (++slower >= kFoundSlower)
            settle();
    }

    // A run that may be weighed on its own binds: it is planned for them.
    bool weighs() const { return sameBinds && (step == Trial || step == CustomKept); }

    // The measure after a planned run of `planned` ms: whether to run these binds generic (true,
    // then `tried` with each generic run), or the choice made without.
    bool wantsTrial(double planned)
    {
        if (planned > (longMs > 4 * planned ? kShortTrialMaxMs : kTrialMaxMs)) {
            step = CustomKept;
            longMs = planned;
            customMs = genericKept ? customMs : planned;
            return false;
        }
        customMs = planned;
        genericKept = false;
        if (planned < kTimedMs) {
            step = Server;
            return false;
        }
        return true;
    }
    // The generic runs' limits: the first builds the plan as the planned run did, so it may take
    // up to twice as long; a second, when the first was slower than the planned run, plans nothing.
    double trialLimit(int run) const { return run == 0 ? 2 * customMs + kTimedMs : customMs; }
    // A generic run of the same binds took `ms` (negative: failed or cut off). True when another
    // is worth running.
    bool tried(int run, double ms)
    {
        if (ms >= 0 && ms <= customMs) {
            genericMs = ms;
            step = Kept;
            genericKept = true;
            return false;
        }
        step = CustomKept;
        if (run == 0 && ms < 0)
            foundSlower(0, ms);
        return run == 0 && ms >= 0 && !plannedOnly;
    }

    // The plan mode for the next run: forced custom, forced generic, or the server's.
    PlanMode mode() const
    {
        switch (step) {
        case Custom:
        case Trial:
        case CustomKept:
            return PlanMode::Custom;
        case GenericFirst:
        case Generic:
        case GenericAgain:
        case Kept:
        case Check:
            return PlanMode::Generic;
        case Planned:
        case Server:
        case First:
        case Weigh:
            break;
        }
        return PlanMode::Server;
    }
    // A short read's trial on one run's binds: planned for them `custom` ms, on the generic plan
    // `generic` ms (the faster of building it and reusing it); negative: failed or cut off.
    void weighed(double custom, double generic)
    {
        briefWeighed = true;
        step = Server;
        if (custom < 0)
            return;  // not weighed (a read that writes, say): left to the server
        customMs = custom;
        if (generic >= 0 && generic <= 0.75 * custom)
            step = Kept, brief = true, genericMs = generic;
        else if (generic < 0 || custom <= 0.75 * generic)
            step = CustomKept;
    }
    // A slow run of a short read kept generic, weighed on its binds: `generic` and `custom` ms as
    // in weighed.
    void checked(double generic, double custom)
    {
        ++checks;
        step = Kept;
        if (custom >= 0 && (generic < 0 || custom <= 0.75 * generic))
            step = CustomKept, brief = false, customMs = custom;
    }
    // A run of `binds` (their hash) that took `ms`.
    void ran(double ms, size_t binds)
    {
        if (plannedOnly)
            return;
        if (slowMs > 0 && binds == slowBinds && mode() == PlanMode::Custom && 4 * ms < slowMs) {
            settle();  // the same binds planned: the generic plan was far slower for them
            return;
        }
        switch (step) {
        case First: {
            const bool read = weighable;
            *this = PlanChoice(ms);
            weighable = read;
            break;
        }
        case Planned:
            customMs = std::min(customMs, ms);
            step = customMs < kTimedMs ? Server : GenericFirst;
            break;
        case Custom:
            customMs = ms;
            step = ms < kTimedMs ? Server : genericBuilt ? Generic : GenericFirst;
            break;
        case GenericFirst:
            genericBuilt = true;
            step = ms > 3 * customMs ? CustomKept : Generic;
            if (step == CustomKept)
                foundSlower(binds, ms);
            break;
        case Generic:
            genericMs = ms;
            step = ms <= 0.75 * customMs ? Kept : ms > 2 * customMs ? CustomKept : GenericAgain;
            if (step == CustomKept)
                foundSlower(binds, ms);
            break;
        case GenericAgain:
            genericMs = std::min(genericMs, ms);
            step = genericMs <= 0.75 * customMs ? Kept : genericMs > customMs ? CustomKept : Server;
            break;
        case Kept:
            if (brief) {
                if (checks < kPlanTrials && ms > 2 * customMs + kBriefSlackMs)
                    step = Check;  // its binds weighed at once (planTrial)
                break;
            }
            if (ms <= 8 * std::max(customMs, genericMs) || ms <= 100)
                break;
            foundSlower(binds, ms);
            if (plannedOnly)
                break;
            if (sameBinds && ms > kTrialMaxMs)
                step = CustomKept, longMs = ms;
            else if (trials < kPlanTrials)
                ++trials, step = sameBinds ? Trial : Custom;
            break;
        case CustomKept:
            if (genericKept) {
                if (4 * ms < longMs)
                    step = Kept;
                break;
            }
            [[fallthrough]];
        case Server:
            if (step == Server && weighable && !briefWeighed && customMs < kTimedMs && ++serverRuns >= kBriefWeighAt)
                step = Weigh;  // its binds weighed at once (planTrial)
            else if (customMs >= kTimedMs && 4 * ms < customMs && trials < kPlanTrials)
                ++trials, step = sameBinds ? Trial : Custom;  // weighed on this run's binds (see weighs)
            break;
        case Trial:
        case Weigh:
        case Check:
            break;  // weighed by the caller (wantsTrial, tried; weighed, checked)
        }
    }
};

// A statement whose planning outweighs its run as a rule: one of many sources (tables, views and
// subqueries read, joined by JOIN or listed after FROM), where the planner weighs every order of
// joining them. Not one matching a bound pattern with LIKE, which only a plan made for the
// pattern reads by an index.
static bool planningBound(const QByteArray &text)
{
    static constexpr int kSources = 12;
    int sources = 0, depth = 0;
    bool quoted = false;
    std::vector<bool> inFrom(1, false);  // by depth of parentheses: inside a FROM list
    const auto is = [&](qsizetype at, qsizetype end, const char *w) {
        return qsizetype(std::strlen(w)) == end - at && qstrnicmp(text.constData() + at, w, uint(end - at)) == 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == '(') {
            ++depth;
            inFrom.resize(size_t(depth) + 1, false);
            inFrom[size_t(depth)] = false;
            continue;
        }
        if (c == ')') {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (c == ',' && inFrom[size_t(depth)]) {
            ++sources;
            continue;
        }
        if (!std::isalpha(uchar(c)) || (i > 0 && (std::isalnum(uchar(text.at(i - 1))) || text.at(i - 1) == '_' || text.at(i - 1) == '$')))
            continue;
        qsizetype j = i;
        while (j < text.size() && (std::isalnum(uchar(text.at(j))) || text.at(j) == '_' || text.at(j) == '$'))
            ++j;
        const auto w = [&](const char *word) { return is(i, j, word); };
        if (w("FROM") || w("JOIN")) {
            ++sources;
            inFrom[size_t(depth)] = true;
        } else if (w("WHERE") || w("GROUP") || w("HAVING") || w("ORDER") || w("UNION") || w("LIMIT") || w("ON") || w("WINDOW")
                   || w("EXCEPT") || w("INTERSECT") || w("SET") || w("RETURNING")) {
            inFrom[size_t(depth)] = false;
        } else if (w("LIKE") || w("ILIKE")) {
            qsizetype k = j;
            while (k < text.size() && std::isspace(uchar(text.at(k))))
                ++k;
            if (k < text.size() && text.at(k) == '$')
                return false;
        }
        i = j - 1;
    }
    return sources >= kSources;
}

struct Session::Prepared {
    QByteArray name;
    int format = 0;  // of its rows: 1 for binary
    PlanChoice plan{0};
    // Its result's columns as the module reads them, made once: a kept statement's columns do
    // not change (the server refuses a plan whose result would), checked by type all the same.
    std::vector<db::ColumnInfo> columns;
    std::vector<std::pair<Oid, int>> columnTypes;
    bool columnsOf(const PGresult *r) const
    {
        if (columnTypes.empty() || int(columnTypes.size()) != PQnfields(r))
            return false;
        for (int c = 0; c < PQnfields(r); ++c)
            if (columnTypes[size_t(c)] != std::pair{PQftype(r, c), PQfmod(r, c)})
                return false;
        return true;
    }
    void keepColumns(const PGresult *r, const std::vector<db::ColumnInfo> &made)
    {
        columns = made;
        columnTypes.clear();
        for (int c = 0; c < PQnfields(r); ++c)
            columnTypes.emplace_back(PQftype(r, c), PQfmod(r, c));
    }
    std::shared_ptr<std::vector<QByteArray>> unprepare;
    ~Prepared()
    {
        if (unprepare)
            unprepare->push_back(name);  // deallocated on the server at the next chance
    }
};

static bool preparable(const QByteArray &text);
static QString preparedKey(const QString &pgSql, const std::vector<Oid> &types);

struct Session::ServerText {
    QString sql;
    QByteArray utf8;
    bool preparable = false;
    explicit ServerText(const QString &pgSql) : sql(pgSql), utf8(pgSql.toUtf8()), preparable(pg::preparable(utf8)) {}
    // Its binds' shape and the catalog's type of the column each goes to (see typeBinds).
    std::shared_ptr<const BindShape> shape;
    std::shared_ptr<const std::vector<Oid>> columns;
    // The places it was last described with and a copy of what the server gave them (the
    // process's table of them moves its entries as it grows).
    bool describedOnce = false, describedFound = false;
    std::vector<Oid> describedFrom, described;
    // Its places found by retypeBinds, as m_bindPlaces held them after that many entries.
    int bindPlacesAt = -1;
    std::shared_ptr<const std::vector<Oid>> bindPlaces;
    // Its kept statement's key for the bind types it ran with last.
    std::vector<Oid> keyTypes;
    QString key;
    const QString &keyFor(const std::vector<Oid> &types)
    {
        if (key.isNull() || keyTypes != types) {
            key = preparedKey(sql, types);
            keyTypes = types;
        }
        return key;
    }
};

const std::vector<Oid> *Session::bindPlacesOf(ServerText &text)
{
    if (text.bindPlacesAt != m_bindPlacesChanges) {
        text.bindPlaces = m_bindPlaces.value(text.utf8);
        text.bindPlacesAt = m_bindPlacesChanges;
    }
    return text.bindPlaces.get();
}

db::ExecResult Session::run(const QString &pgSql, const QStringList &bindNames, const db::ParamList &params, const QString &context,
                            const std::shared_ptr<db::PackedRows> &pack, BindPlacesOfNames *places, ServerText *resolved)
{
    std::optional<ServerText> own;
    ServerText &text = resolved ? *resolved : own.emplace(pgSql);
    std::vector<Bind> binds = bindsFor(bindNames, params, places);
    std::vector<const char *> values(binds.size());
    std::vector<int> lengths(binds.size()), formats(binds.size());
    std::vector<Oid> types(binds.size());
    std::vector<QByteArray> data(binds.size());
    for (size_t i = 0; i < binds.size(); ++i) {
        formats[i] = binds[i].format;
        types[i] = binds[i].type;
        data[i] = std::move(binds[i].data);  // typing reads the binds' kinds, never their data
    }
    typeBinds(text, binds, types, data);
    const std::vector<Oid> *known = bindPlacesOf(text);
    if (known)
        applyBindPlaces(*known, types, data);
    // Oracle fails the statement, not the transaction: inside one, each statement is its own
    // savepoint, so a failure leaves the work before it standing.
    const bool guarded = inTransaction();
    std::shared_ptr<Prepared> kept;  // the kept statement the run went to, if any
    const auto attempt = [&]() -> PGresult * {
        for (size_t i = 0; i < binds.size(); ++i) {
            values[i] = binds[i].null ? nullptr : data[i].constData();
            lengths[i] = int(data[i].size());
        }
        return exchange(text, types, values.data(), lengths.data(), formats.data(), guarded, &kept);
    };
    std::unique_ptr<Result> r = std::make_unique<Result>(attempt());
    ExecStatusType st = PQresultStatus(r->r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && !known && (wrongBindType(r->r) || untypedBind(r->r) > 0 || ambiguousCall(r->r))
        && retypeBinds(text.utf8, types, data)) {
        ++g_bindRetries;
        r = std::make_unique<Result>(attempt());
        st = PQresultStatus(r->r);
    }
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        raise(r->r, m_conn, context);
    return resultOf(r->r, kept.get(), context, pack);
}

db::ExecResult Session::resultOf(PGresult *res, Prepared *kept, const QString &context, const std::shared_ptr<db::PackedRows> &pack)
{
    db::ExecResult out;
    const ExecStatusType st = PQresultStatus(res);
    if (st == PGRES_TUPLES_OK) {
        out.hasResultSet = true;
        const int cols = PQnfields(res), rows = PQntuples(res);
        if (kept && kept->columnsOf(res)) {
            out.result.columns = kept->columns;
        } else {
            out.result.columns.reserve(size_t(cols));
            // Most statements quote no name: their text is searched once, not once a column.
            const bool quotesNames = context.contains(QLatin1Char('"'));
            for (int c = 0; c < cols; ++c) {
                db::ColumnInfo info;
                info.name = QString::fromUtf8(PQfname(res, c));
                // Unquoted names are upper case in Oracle (and come back folded to lower here); a
                // name the statement quotes in lower case keeps it.
                if (info.name == info.name.toLower() && !(quotesNames && context.contains(QLatin1Char('"') + info.name + QLatin1Char('"'))))
                    info.name = info.name.toUpper();
                info.type = typeOf(PQftype(res, c));
                info.size = sizeOf(PQftype(res, c), PQfmod(res, c));
                out.result.columns.push_back(info);
            }
            if (kept)
                kept->keepColumns(res, out.result.columns);
        }
        const bool binary = cols > 0 && PQfformat(res, 0) == 1;  // a statement's columns share one format
        std::vector<Oid> oids(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c)
            oids[size_t(c)] = PQftype(res, c);
        if (pack && cols > 0) {
            std::vector<db::FieldType> fieldTypes(static_cast<size_t>(cols));
            for (int c = 0; c < cols; ++c)
                fieldTypes[size_t(c)] = out.result.columns[size_t(c)].type;
            for (int i = 0; i < rows; ++i) {
                pack->beginRow();
                if (binary)
                    for (int c = 0; c < cols; ++c)
                        packBinary(res, i, c, oids[size_t(c)], fieldTypes[size_t(c)], *pack);
                else
                    for (int c = 0; c < cols; ++c)
                        packValue(res, i, c, fieldTypes[size_t(c)], *pack);
                pack->endRow();
            }
            out.result.packed = pack;
            return out;
        }
        out.result.rows.resize(size_t(rows));
        for (int i = 0; i < rows; ++i) {
            auto &row = out.result.rows[size_t(i)];
            row.reserve(size_t(cols));
            for (int c = 0; c < cols; ++c) {
                const db::FieldType type = out.result.columns[size_t(c)].type;
                row.push_back(binary ? binaryValue(res, i, c, oids[size_t(c)], type) : valueOf(res, i, c, type));
            }
        }
    } else {
        out.rowsAffected = QByteArray(PQcmdTuples(res)).toInt();
    }
    return out;
}

// The first word of a server text, upper case.
static QByteArray firstWordOf(const QByteArray &text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\n' || text.at(i) == '\t' || text.at(i) == '\r' || text.at(i) == '('))
        ++i;
    int j = i;
    while (j < text.size() && std::isalpha(uchar(text.at(j))))
        ++j;
    return text.mid(i, j - i).toUpper();
}

// A read: what a generic trial may run again (in a read-only transaction, undone).
static bool isRead(const QByteArray &text)
{
    const QByteArray word = firstWordOf(text);
    return word == "SELECT" || word == "WITH";
}

// Statements the server can keep prepared (DDL, transaction and session commands run as sent).
static bool preparable(const QByteArray &text)
{
    const QByteArray word = firstWordOf(text);
    return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "WITH" || word == "VALUES";
}

// A plan the server kept that no longer fits the tables (another session changed a column), or
// a name the server no longer has: prepared again, once.
static bool stalePlan(const PGresult *res)
{
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return state && (qstrcmp(state, "0A000") == 0 || qstrcmp(state, "26000") == 0)
           && (qstrcmp(state, "26000") == 0 || QByteArray(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY)).contains("cached plan"));
}

static bool failed(const PGresult *res)
{
    const ExecStatusType st = PQresultStatus(res);
    return st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK;
}

// The results of the steps sent in pipeline mode (one each, or an aborted one after a failure),
// read up to the sync; the connection leaves pipeline mode. Fewer than `steps` when the exchange
// broke off.
static std::vector<PGresult *> pipelineResults(pg_conn *conn, bool sent, size_t steps, const QElapsedTimer *clock, std::vector<qint64> *arrived)
{
    std::vector<PGresult *> got;
    if (sent) {
        for (int nulls = 0;;) {
            PGresult *r = PQgetResult(conn);
            if (!r) {
                if (PQstatus(conn) != CONNECTION_OK || ++nulls > int(steps) + 1)
                    break;
                continue;
            }
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            got.push_back(r);
            if (arrived)
                arrived->push_back(clock->nsecsElapsed());  // when each step's result came
        }
    }
    PQexitPipelineMode(conn);
    return got;
}

// A run of a trial: the plan mode it forces (a plan_cache_mode value) and when it is cut off.
struct TrialRun {
    const char *mode;
    double limitMs;
};
constexpr const char *kForceGeneric = "force_generic_plan";
constexpr const char *kForceCustom = "force_custom_plan";

// Runs of the prepared statement `name` on the same binds, each on its plan mode and cut off
// after its limit, in a read-only transaction or savepoint of their own that is then undone (so
// they write nothing, whatever they call): each run's time in ms from the server's taking its
// settings to its rows, or -1 when it (or a run before it) failed or was cut off. `clean` is
// false after a failure (the settings the session gave may then be undone with it).
static std::vector<double> planTrial(pg_conn *conn, const QByteArray &name, int n, const char *const *values, const int *lengths,
                                     const int *formats, int format, std::initializer_list<TrialRun> runs, bool &clean)
{
    std::vector<double> times(runs.size(), -1);
    clean = false;
    const bool inTransaction = PQtransactionStatus(conn) != PQTRANS_IDLE;
    const char *const undo = inTransaction ? "ROLLBACK TO SAVEPOINT ora_trial; RELEASE SAVEPOINT ora_trial" : "ROLLBACK";
    if (PQenterPipelineMode(conn) != 1)
        return times;
    const auto send = [&](const char *sql) { return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1; };
    QElapsedTimer clock;
    clock.start();
    // The server answers a pipeline's steps together at its end unless asked to send what it has.
    bool sent = send(inTransaction ? "SAVEPOINT ora_trial" : "BEGIN READ ONLY");
    for (const TrialRun &run : runs) {
        const QByteArray settings = QByteArray("SELECT set_config('transaction_read_only', 'on', true), set_config('plan_cache_mode', '") + run.mode
                                    + "', true), set_config('statement_timeout', '" + QByteArray::number(std::max(1, int(std::ceil(run.limitMs))))
                                    + "ms', true)";
        sent = sent && send(settings.constData()) && PQsendFlushRequest(conn) == 1
               && PQsendQueryPrepared(conn, name.constData(), n, values, lengths, formats, format) == 1 && PQsendFlushRequest(conn) == 1;
    }
    if (inTransaction)
        sent = sent && send("ROLLBACK TO SAVEPOINT ora_trial") && send("RELEASE SAVEPOINT ora_trial");
    else
        sent = sent && send("ROLLBACK");
    sent = sent && PQpipelineSync(conn) == 1;
    const size_t steps = 1 + 2 * runs.size() + (inTransaction ? 2 : 1);
    std::vector<qint64> arrived;
    std::vector<PGresult *> got = pipelineResults(conn, sent, steps, &clock, &arrived);
    bool ok = got.size() == steps;
    for (size_t i = 0; i < got.size(); ++i) {
        ok = ok && !failed(got[i]);
        const size_t run = (i - 1) / 2;
        if (ok && i > 0 && i % 2 == 0 && run < runs.size())
            times[run] = double(arrived[i] - arrived[i - 1]) / 1e6;
        PQclear(got[i]);
    }
    clean = ok;
    if (!ok && PQstatus(conn) == CONNECTION_OK) {
        const Result undone(PQexec(conn, undo));  // the undo after a failure did not run
        (void)undone;
    }
    return times;
}

// A kept statement's key: its server text, a Nul (no text holds one) and each bind's type as
// two characters.
static QString preparedKey(const QString &pgSql, const std::vector<Oid> &types)
{
    QString key;
    key.reserve(pgSql.size() + 1 + 2 * qsizetype(types.size()));
    key += pgSql;
    key += QChar(0);
    for (const Oid t : types) {
        key += QChar(char16_t(t & 0xffff));
        key += QChar(char16_t(t >> 16));
    }
    return key;
}

// The plan mode step for a run that needs `want`, sent in its pipeline when the session may have
// another: whether it went.
bool Session::sendPlanMode(PlanMode want, bool &sent)
{
    if (m_planMode == want || m_planMode == PlanMode::Fixed)
        return false;
    sent = sent && PQsendQueryPrepared(m_conn, kPlanSteps[int(want)].first, 0, nullptr, nullptr, nullptr, 0);
    return true;
}

// A SET is undone with the transaction or savepoint it ran in, and with the implicit transaction
// of a failed pipeline: after one of those, the next run sends its mode whatever it is.
void Session::forgetPlanMode()
{
    if (m_planMode != PlanMode::Fixed)
        m_planMode = PlanMode::Unknown;
}

struct Session::PlanBinds {
    int n;
    const char *const *values;
    const int *lengths;
    const int *formats;
    int rowFormat;
};

// A kept statement's run of `runMs` (`ms` with its round trip) taken into its plan choice; a run
// to weigh (see PlanChoice) is weighed at once on the same binds.
void Session::weighRun(PlanChoice &plan, bool alone, double runMs, double ms, const QByteArray &name, const PlanBinds &b)
{
    // The run's binds as one number, to tell a run of the same binds again.
    size_t binds = size_t(b.n);
    for (int i = 0; i < b.n; ++i)
        binds = b.values[i] ? qHashBits(b.values[i], size_t(b.lengths[i]), binds ^ size_t(b.formats[i])) : qHash(i, binds ^ 0x9e3779b9u);
    plan.ran(runMs, binds);
    bool clean = true;
    if (alone && plan.step == PlanChoice::Trial && plan.wantsTrial(runMs) && !name.isEmpty())
        for (int run = 0;; ++run) {
            const double trialMs = planTrial(m_conn, name, b.n, b.values, b.lengths, b.formats, b.rowFormat, {{kForceGeneric, plan.trialLimit(run)}}, clean)[0];
            if (!plan.tried(run, trialMs))
                break;
        }
    if ((plan.step == PlanChoice::Weigh || plan.step == PlanChoice::Check) && !name.isEmpty()) {
        // A short read weighed on this run's binds, cut off well past this run.
        const double limit = 2 * ms + PlanChoice::kTimedMs;
        if (plan.step == PlanChoice::Weigh) {
            const std::vector<double> t = planTrial(m_conn, name, b.n, b.values, b.lengths, b.formats, b.rowFormat,
                                                    {{kForceCustom, limit}, {kForceGeneric, limit}, {kForceGeneric, limit}}, clean);
            plan.weighed(t[0], t[2] >= 0 && (t[1] < 0 || t[2] < t[1]) ? t[2] : t[1]);
        } else {
            const std::vector<double> t =
                planTrial(m_conn, name, b.n, b.values, b.lengths, b.formats, b.rowFormat, {{kForceGeneric, limit}, {kForceCustom, limit}}, clean);
            plan.checked(t[0], t[1]);
        }
    }
    if (!clean)
        forgetPlanMode();
}

// The kept statements the cache let go, deallocated on the server while no transaction is open.
void Session::dropUnprepared()
{
    if (m_unprepare->empty() || PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return;
    QByteArray drop;
    for (const QByteArray &name : *m_unprepare)
        drop += "DEALLOCATE " + name + ";";
    m_unprepare->clear();
    const Result done(PQexec(m_conn, drop.constData()));
    (void)done;
}

PGresult *Session::exchange(ServerText &server, const std::vector<Oid> &types, const char *const *values, const int *lengths,
                            const int *formats, bool guarded, std::shared_ptr<Prepared> *ran)
{
    const QString &pgSql = server.sql;
    const QByteArray &text = server.utf8;
    const int n = int(types.size());
    dropUnprepared();
    const bool keep = server.preparable;
    QString key;
    std::shared_ptr<Prepared> known;
    bool prepare = false, trial = false, first = false;
    double firstMs = 0;  // the first run's time, once it ran
    if (keep) {
        key = server.keyFor(types);
        if (std::shared_ptr<Prepared> *found = m_prepared.find(key))
            known = *found;
        else if (const float *ms = m_seenOnce.find(key))
            prepare = true, firstMs = *ms;
        else if (PQserverVersion(m_conn) >= 120000 && isRead(text) && planningBound(text))
            prepare = trial = true;  // weighed on its first run's binds
        else if (guarded && n > 0)
            prepare = first = true;  // its round trip goes through the pipeline anyway
    }
    // Every statement but a kept one's forced runs sees the server's own plan mode: a statement
    // to keep goes through the pipeline below when the session has another.
    const bool serverMode = m_planMode == PlanMode::Server || m_planMode == PlanMode::Fixed;
    if (!guarded && !known && !prepare && (serverMode || !keep)) {
        if (!serverMode) {
            forgetPlanMode();
            const Result reset(PQexecPrepared(m_conn, kPlanSteps[int(PlanMode::Server)].first, 0, nullptr, nullptr, nullptr, 0));
            if (!failed(reset.r))
                m_planMode = PlanMode::Server;
        }
        QElapsedTimer clock;
        clock.start();
        PGresult *res = counted(PQexecParams(m_conn, text.constData(), n, types.data(), values, lengths, formats, 0));
        if (keep)
            m_seenOnce.insert(key, float(double(clock.nsecsElapsed()) / 1e6));
        return res;
    }
    if (!keep) {
        forgetPlanMode();
        runPlain(serverMode ? QStringLiteral("SAVEPOINT ora_statement") : QStringLiteral("SAVEPOINT ora_statement; RESET plan_cache_mode"));
        m_planMode = m_planMode == PlanMode::Fixed ? m_planMode : PlanMode::Server;
        PGresult *res = counted(PQexecParams(m_conn, text.constData(), n, types.data(), values, lengths, formats, 0));
        if (failed(res)) {
            const Result undo(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_statement; RELEASE SAVEPOINT ora_statement"));
            (void)undo;
            forgetPlanMode();
            return res;
        }
        try {
            runPlain(QStringLiteral("RELEASE SAVEPOINT ora_statement"));
        } catch (...) {
            PQclear(res);
            throw;
        }
        return res;
    }
    PlanChoice fresh = trial ? PlanChoice::trialled() : first ? PlanChoice::unmeasured() : PlanChoice(firstMs);
    for (int round = 0;; ++round) {
        QByteArray name = known ? known->name : QByteArray();
        if (prepare) {
            name = "ora_" + QByteArray::number(++m_preparedNumber);
            fresh.weighable = n > 0 && isRead(text);
        }
        if (PQenterPipelineMode(m_conn) != 1)
            raise(nullptr, m_conn, pgSql);
        enum Step { Savepoint, Prepare, Describe, Setting, Execute, Release };
        std::vector<Step> steps;
        bool sent = true;
        if (guarded) {
            sent = sent && PQsendQueryPrepared(m_conn, kSavepointStep, 0, nullptr, nullptr, nullptr, 0);
            steps.push_back(Savepoint);
        }
        if (prepare) {
            sent = sent && PQsendPrepare(m_conn, name.constData(), text.constData(), n, types.data());
            sent = sent && PQsendDescribePrepared(m_conn, name.constData());
            steps.push_back(Prepare);
            steps.push_back(Describe);
        }
        // The plan mode this run needs, when the session has another: it stands after the run.
        PlanChoice *plan = known ? &known->plan : prepare ? &fresh : nullptr;
        const PlanMode planMode = plan ? plan->mode() : PlanMode::Server;
        if (sendPlanMode(planMode, sent))
            steps.push_back(Setting);
        // A run weighed on its own: the steps before it answered first (the server answers a
        // pipeline's steps together at its end unless asked to send what it has).
        const bool alone = plan && plan->weighs();
        if (alone)
            sent = sent && PQsendFlushRequest(m_conn) == 1;
        QElapsedTimer clock;
        clock.start();
        if (!name.isEmpty())
            sent = sent && PQsendQueryPrepared(m_conn, name.constData(), n, values, lengths, formats, known ? known->format : 0);
        else
            sent = sent && PQsendQueryParams(m_conn, text.constData(), n, types.data(), values, lengths, formats, 0);
        steps.push_back(Execute);
        if (guarded) {
            sent = sent && PQsendQueryPrepared(m_conn, kReleaseStep, 0, nullptr, nullptr, nullptr, 0);
            steps.push_back(Release);
        }
        sent = sent && PQpipelineSync(m_conn);
        // Every step answers with one result (or an aborted one after a failure), then the sync.
        std::vector<qint64> arrived;
        std::vector<PGresult *> got = pipelineResults(m_conn, sent, steps.size(), &clock, &arrived);
        if (got.size() != steps.size()) {
            for (PGresult *r : got)
                PQclear(r);
            forgetPlanMode();
            raise(nullptr, m_conn, pgSql);
        }
        // The statement's result, unless a step failed: then the first failure (those after it
        // were not run).
        PGresult *outcome = nullptr;
        int format = 0;
        bool preparedOk = false;
        for (size_t i = 0; i < steps.size(); ++i) {
            PGresult *r = got[i];
            if (steps[i] == Describe && !failed(r)) {
                format = PQnfields(r) > 0 ? 1 : 0;
                for (int c = 0; c < PQnfields(r); ++c)
                    if (!binaryType(PQftype(r, c)))
                        format = 0;
            }
            if (steps[i] == Prepare)
                preparedOk = !failed(r);
            const bool firstFailure = failed(r) && PQresultStatus(r) != PGRES_PIPELINE_ABORTED && (!outcome || !failed(outcome));
            if (firstFailure || (!outcome && steps[i] == Execute)) {
                PQclear(outcome);
                outcome = r;
            } else {
                PQclear(r);
            }
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (failed(outcome))
            forgetPlanMode();
        else if (m_planMode != PlanMode::Fixed)
            m_planMode = planMode;
        if (plan && !failed(outcome)) {
            // A planned run's own time (from the step before it answered); one to weigh (its
            // first, or much faster than the planned run measured) then runs its binds on the
            // generic plan.
            const size_t at = size_t(std::find(steps.begin(), steps.end(), Execute) - steps.begin());
            const double runMs = alone && at > 0 ? double(arrived[at] - arrived[at - 1]) / 1e6 : ms;
            weighRun(*plan, alone, runMs, ms, name, PlanBinds{n, values, lengths, formats, known ? known->format : format});
        } else if (keep && !known && !prepare) {
            m_seenOnce.insert(key, float(ms));
        }
        if (ran)
            *ran = known;
        if (preparedOk) {
            auto entry = std::make_shared<Prepared>();
            entry->name = name;
            entry->format = format;
            entry->plan = fresh;
            entry->unprepare = m_unprepare;
            m_prepared.insert(key, entry);  // a stale one it replaces is deallocated
            if (ran)
                *ran = entry;
        }
        if (failed(outcome) && guarded) {
            const Result undo(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_statement; RELEASE SAVEPOINT ora_statement"));
            (void)undo;
        }
        counted(outcome);
        if (known && round == 0 && stalePlan(outcome)) {
            PQclear(outcome);
            known.reset();
            prepare = true;
            continue;
        }
        return outcome;
    }
}

std::vector<db::ExecResult> Session::executeTogether(const std::vector<db::Read> &reads)
{
    std::vector<db::ExecResult> out;
    out.reserve(reads.size());
    bool alone = false;  // the next read failed in the pipeline
    for (size_t at = 0; at < reads.size();) {
        bool failedOne = false;
        const size_t next = alone ? at : readPipelined(reads, at, out, failedOne);
        alone = false;
        if (next > at) {
            at = next;
            alone = failedOne;
            continue;
        }
        // Alone, as it would have run in its place: one that failed in the pipeline gives its own
        // error here (or runs, where the usual way mends what failed it: a stale plan, a bind's type).
        out.push_back(db::executeRead(*this, reads[at++]));
    }
    return out;
}

size_t Session::readPipelined(const std::vector<db::Read> &reads, size_t from, std::vector<db::ExecResult> &out, bool &failedOne)
{
    failedOne = false;
    if (oracle::routineGeneration() != m_plainGeneration || reads.size() - from < 2)
        return from;
    // A read goes when it is a plain statement of the module already kept on the server for its
    // binds' types and not due to be weighed alone: the steps the usual way adds to the others'
    // first runs (preparing, describing, a retry) stay with it.
    struct Bound {
        const db::Read *read;
        std::shared_ptr<ServerText> text;
        std::shared_ptr<Prepared> kept;
        std::vector<Bind> binds;
        std::vector<const char *> values;
        std::vector<int> lengths, formats;
        std::vector<Oid> types;
        std::vector<QByteArray> data;
        PlanMode mode = PlanMode::Server;
    };
    std::vector<Bound> bound;
    bound.reserve(reads.size() - from);
    syncState();
    syncClockOffset();
    for (size_t i = from; i < reads.size(); ++i) {
        PlainStatement *plain = m_plain.find(reads[i].sql);
        if (!plain || !plain->text->preparable || !isRead(plain->text->utf8))
            break;
        if (!plain->places)
            plain->places = std::make_shared<BindPlacesOfNames>();
        Bound b;
        b.read = &reads[i];
        b.text = plain->text;
        const std::shared_ptr<BindPlacesOfNames> places = plain->places;
        b.binds = bindsFor(plain->server.binds, reads[i].params, places.get());
        const size_t n = b.binds.size();
        b.values.resize(n);
        b.lengths.resize(n);
        b.formats.resize(n);
        b.types.resize(n);
        b.data.resize(n);
        for (size_t k = 0; k < n; ++k) {
            b.formats[k] = b.binds[k].format;
            b.types[k] = b.binds[k].type;
            b.data[k] = std::move(b.binds[k].data);
        }
        typeBinds(*b.text, b.binds, b.types, b.data);
        if (const std::vector<Oid> *known = bindPlacesOf(*b.text))
            applyBindPlaces(*known, b.types, b.data);
        std::shared_ptr<Prepared> *found = m_prepared.find(b.text->keyFor(b.types));
        if (!found || (*found)->plan.weighs())
            break;
        b.kept = *found;
        for (size_t k = 0; k < n; ++k) {
            b.values[k] = b.binds[k].null ? nullptr : b.data[k].constData();
            b.lengths[k] = int(b.data[k].size());
        }
        bound.push_back(std::move(b));
    }
    if (bound.size() < 2)
        return from;
    dropUnprepared();

    const bool guarded = inTransaction();
    if (PQenterPipelineMode(m_conn) != 1)
        raise(nullptr, m_conn, reads[from].sql);
    enum Step : char { Savepoint, Setting, Execute, Release };
    std::vector<std::pair<size_t, Step>> steps;  // the read each step is for
    bool sent = true;
    PlanMode mode = m_planMode;
    QElapsedTimer clock;
    clock.start();
    for (size_t k = 0; k < bound.size(); ++k) {
        Bound &b = bound[k];
        if (guarded) {
            sent = sent && PQsendQueryPrepared(m_conn, kSavepointStep, 0, nullptr, nullptr, nullptr, 0);
            steps.emplace_back(k, Savepoint);
        }
        b.mode = b.kept->plan.mode();
        if (mode != b.mode && mode != PlanMode::Fixed) {
            sent = sent && PQsendQueryPrepared(m_conn, kPlanSteps[int(b.mode)].first, 0, nullptr, nullptr, nullptr, 0);
            steps.emplace_back(k, Setting);
            mode = b.mode;
        }
        sent = sent && PQsendQueryPrepared(m_conn, b.kept->name.constData(), int(b.types.size()), b.values.data(), b.lengths.data(), b.formats.data(),
                                           b.kept->format);
        steps.emplace_back(k, Execute);
        if (guarded) {
            sent = sent && PQsendQueryPrepared(m_conn, kReleaseStep, 0, nullptr, nullptr, nullptr, 0);
            steps.emplace_back(k, Release);
        }
        // Each read its own sync: outside a transaction its own, as it runs alone; a failure
        // stops no read after it.
        sent = sent && PQpipelineSync(m_conn);
    }
    // Each read's result, or its first failing step's, taken in as its sync arrives (while the
    // server runs the next). Those from the first failure on run again alone (inside a
    // transaction the ones after it met the failed transaction).
    std::vector<PGresult *> outcome(bound.size(), nullptr);
    std::vector<double> runMs(bound.size(), 0);
    size_t got = 0, ok = 0;
    qint64 last = 0;
    bool broken = !sent;
    std::exception_ptr error;
    for (size_t syncs = 0, nulls = 0; !broken && syncs < bound.size();) {
        PGresult *r = PQgetResult(m_conn);
        if (!r) {
            broken = PQstatus(m_conn) != CONNECTION_OK || ++nulls > steps.size() + bound.size() + 1;
            continue;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            if (syncs == ok && outcome[ok] && !failed(outcome[ok]) && !error) {
                try {
                    const Bound &b = bound[ok];
                    out.push_back(resultOf(outcome[ok], b.kept.get(), b.read->sql, b.read->pack));
                    ++ok;
                } catch (...) {
                    error = std::current_exception();  // the pipeline is read to its end first
                }
            }
            ++syncs;
            continue;
        }
        if (got >= steps.size()) {
            PQclear(r);
            broken = true;
            continue;
        }
        const qint64 at = clock.nsecsElapsed();
        const size_t k = steps[got].first;
        const bool firstFailure = failed(r) && PQresultStatus(r) != PGRES_PIPELINE_ABORTED && (!outcome[k] || !failed(outcome[k]));
        if (firstFailure || (!outcome[k] && steps[got].second == Execute)) {
            PQclear(outcome[k]);
            outcome[k] = r;
            if (steps[got].second == Execute)
                runMs[k] = double(at - last) / 1e6;
        } else {
            PQclear(r);
        }
        last = at;
        ++got;
    }
    PQexitPipelineMode(m_conn);
    const auto clear = [&] {
        for (PGresult *r : outcome)
            PQclear(r);
    };
    if (broken || got != steps.size()) {
        clear();
        forgetPlanMode();
        raise(nullptr, m_conn, reads[from].sql);
    }
    const bool serverFailed = std::any_of(outcome.begin(), outcome.end(), [](const PGresult *r) { return !r || failed(r); });
    if (serverFailed) {
        forgetPlanMode();
        if (guarded) {
            const Result undo(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_statement; RELEASE SAVEPOINT ora_statement"));
            (void)undo;
        }
    } else if (m_planMode != PlanMode::Fixed) {
        m_planMode = mode;
    }
    if (error) {
        clear();
        std::rethrow_exception(error);
    }
    for (size_t k = 0; k < ok; ++k) {
        const Bound &b = bound[k];
        weighRun(b.kept->plan, false, runMs[k], runMs[k], b.kept->name,
                 PlanBinds{int(b.types.size()), b.values.data(), b.lengths.data(), b.formats.data(), b.kept->format});
    }
    clear();
    g_readTogether += qint64(ok);
    failedOne = ok < bound.size();
    return from + ok;
}

// The first list runs the usual way (checked, rewritten, typed and prepared). Inside a
// transaction the others then go to that prepared statement in runs of up to 100 lists per round
// trip under one savepoint. A failing list undoes its round trip, whose lists up to it then run
// again one by one, each its own savepoint as a lone statement is: the lists before it stand and
// the batch stops with its own error. (Outside a transaction, the lists of a round trip would
// share one implicit transaction, so each goes alone.)
int Session::executeBatch(const QString &sql, const std::vector<db::ParamList> &rows, std::vector<int> *each)
{
    if (rows.empty())
        return 0;
    db::BatchCount count(each);
    count.add(execute(sql, rows.front()).rowsAffected);
    size_t alone = 0;  // lists before this one go one by one
    for (size_t next = 1; next < rows.size();) {
        const size_t done = next >= alone && inTransaction() ? executePipelined(sql, rows, next, count, alone) : next;
        if (done > next) {
            next = done;
            continue;
        }
        count.add(execute(sql, rows[next]).rowsAffected);
        ++next;
    }
    return count.total;
}

size_t Session::executePipelined(const QString &sql, const std::vector<db::ParamList> &rows, size_t from, db::BatchCount &count,
                                 size_t &alone)
{
    const PlainStatement *plain = m_plain.find(sql);
    if (!plain)
        return from;
    const QStringList names = plain->server.binds;
    const std::shared_ptr<ServerText> text = plain->text;  // held: its lists' look-ups go to it
    // Writes only: a query's lists go the usual way, which reads their rows.
    const QByteArray word = firstWordOf(text->utf8);
    if (word != "INSERT" && word != "UPDATE" && word != "DELETE")
        return from;
    const std::vector<Oid> *places = bindPlacesOf(*text);
    struct Lista {
        std::vector<Oid> types;
        std::vector<QByteArray> data;
        std::vector<int> formats;
        std::vector<bool> nulls;
    };
    std::vector<Lista> listas;
    QByteArray name;
    BindPlacesOfNames kept;
    for (size_t i = from; i < rows.size() && listas.size() < 100; ++i) {
        std::vector<Bind> binds = bindsFor(names, rows[i], &kept);
        Lista l;
        l.types.reserve(binds.size());
        l.data.reserve(binds.size());
        l.formats.reserve(binds.size());
        l.nulls.reserve(binds.size());
        for (Bind &b : binds) {
            l.types.push_back(b.type);
            l.data.push_back(std::move(b.data));
            l.formats.push_back(b.format);
            l.nulls.push_back(b.null);
        }
        typeBinds(*text, binds, l.types, l.data);
        if (places)
            applyBindPlaces(*places, l.types, l.data);
        // Only lists whose bind types the one prepared statement takes (looked up again only
        // when the types change from the list before).
        if (listas.empty() || l.types != listas.back().types) {
            const std::shared_ptr<Prepared> *prepared = m_prepared.find(text->keyFor(l.types));
            if (!prepared || (!name.isEmpty() && (*prepared)->name != name))
                break;
            name = (*prepared)->name;
        }
        listas.push_back(std::move(l));
    }
    if (listas.empty())
        return from;
    syncState();
    syncClockOffset();
    if (PQenterPipelineMode(m_conn) != 1)
        raise(nullptr, m_conn, sql);
    bool sent = PQsendQueryPrepared(m_conn, kSavepointStep, 0, nullptr, nullptr, nullptr, 0);
    // The lists run on the server's own plan mode, as before the batch kept its statement.
    const size_t first = sendPlanMode(PlanMode::Server, sent) ? 2 : 1;  // the first list's step
    for (const Lista &l : listas) {
        const int n = int(l.types.size());
        std::vector<const char *> values(l.types.size());
        std::vector<int> lengths(l.types.size());
        for (size_t i = 0; i < l.types.size(); ++i) {
            values[i] = l.nulls[i] ? nullptr : l.data[i].constData();
            lengths[i] = int(l.data[i].size());
        }
        sent = sent && PQsendQueryPrepared(m_conn, name.constData(), n, values.data(), lengths.data(), l.formats.data(), 0);
    }
    sent = sent && PQsendQueryPrepared(m_conn, kReleaseStep, 0, nullptr, nullptr, nullptr, 0);
    sent = sent && PQpipelineSync(m_conn);
    const size_t steps = listas.size() + first + 1;
    std::vector<PGresult *> got = pipelineResults(m_conn, sent, steps);
    struct Limpa {
        std::vector<PGresult *> &results;
        ~Limpa()
        {
            for (PGresult *r : results)
                PQclear(r);
        }
    } limpa{got};
    if (got.size() != steps) {
        forgetPlanMode();
        raise(nullptr, m_conn, sql);
    }
    size_t failing = 0;
    PGresult *falha = nullptr;
    for (size_t k = 0; k < steps && !falha; ++k)
        if (failed(got[k]) && PQresultStatus(got[k]) != PGRES_PIPELINE_ABORTED) {
            falha = counted(got[k]);
            failing = k < first ? 0 : std::min(k - first, listas.size() - 1);
        }
    if (!falha) {
        for (size_t i = 0; i < listas.size(); ++i)
            count.add(QByteArray(PQcmdTuples(got[i + first])).toInt());
        if (m_planMode != PlanMode::Fixed)
            m_planMode = PlanMode::Server;
        return from + listas.size();
    }
    forgetPlanMode();
    // The round trip undone; its lists up to the failing one go again the usual way, alone (a plan
    // the server no longer fits is prepared again there).
    const Result undo(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_statement; RELEASE SAVEPOINT ora_statement"));
    (void)undo;
    alone = from + failing + 1;
    return from;
}

// The server's type of each column of a table, read once per database and table for the process
// (empty for a name the server has no relation of).
QHash<QString, Oid> Session::tableColumns(const QString &table)
{
    static QMutex mutex;
    static QHash<QString, QHash<QString, Oid>> tables;
    const QString key = databaseKey() + QChar(0) + table;
    {
        QMutexLocker lock(&mutex);
        const auto it = tables.constFind(key);
        if (it != tables.constEnd())
            return it.value();
    }
    QHash<QString, Oid> columns;
    const QByteArray name = table.toUtf8();
    const char *values[] = {name.constData()};
    const Oid types[] = {kText};
    const Result r(counted(PQexecParams(m_conn,
                                        "SELECT attname, atttypid FROM pg_catalog.pg_attribute WHERE attrelid = to_regclass($1) "
                                        "AND attnum > 0 AND NOT attisdropped",
                                        1, types, values, nullptr, nullptr, 0)));
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
        return columns;  // not kept: the session's transaction may have failed before
    for (int i = 0; i < PQntuples(r.r); ++i)
        columns.insert(QString::fromUtf8(PQgetvalue(r.r, i, 0)), Oid(std::strtoul(PQgetvalue(r.r, i, 1), nullptr, 10)));
    QMutexLocker lock(&mutex);
    tables.insert(key, columns);
    return columns;
}

// The types a function's forms take at a call's argument: {0} when a form takes any type (the
// server then types the argument from the others), empty for no function of that name (COALESCE,
// GREATEST and the like are the server's own words). Kept per database and call for the process.
QList<Oid> Session::callArgumentForms(const BindShape::Call &call)
{
    static QMutex mutex;
    static QHash<QString, QList<Oid>> known;
    const QString key = databaseKey() + QChar(0) + call.function + QChar(0) + QString::number(call.arguments) + QLatin1Char(',')
                        + QString::number(call.position);
    {
        QMutexLocker lock(&mutex);
        const auto it = known.constFind(key);
        if (it != known.constEnd())
            return it.value();
    }
    const QString schema = call.function.contains(QLatin1Char('.')) ? call.function.section(QLatin1Char('.'), 0, 0) : QString();
    const QByteArray name = call.function.section(QLatin1Char('.'), -1).toUtf8(), ns = schema.toUtf8(),
                     arguments = QByteArray::number(call.arguments), position = QByteArray::number(call.position);
    const char *values[] = {name.constData(), arguments.constData(), position.constData(), ns.constData()};
    const Oid types[] = {kText, kInt4, kInt4, kText};
    const Result r(counted(PQexecParams(m_conn,
                                        "SELECT DISTINCT p.proargtypes[$3], (SELECT typtype = 'p' FROM pg_catalog.pg_type WHERE oid = p.proargtypes[$3]) "
                                        "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE "
                                        "p.proname = $1 AND (n.nspname = $4 OR ($4 = '' AND n.nspname IN ('ora', 'pg_catalog'))) "
                                        "AND p.pronargs >= $2 AND p.pronargs - p.pronargdefaults <= $2 AND p.provariadic = 0",
                                        4, types, values, nullptr, nullptr, 0)));
    QList<Oid> forms;
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
        return forms;
    for (int i = 0; i < PQntuples(r.r); ++i) {
        if (*PQgetvalue(r.r, i, 1) == 't') {
            forms = {0};
            break;
        }
        forms << Oid(std::strtoul(PQgetvalue(r.r, i, 0), nullptr, 10));
    }
    QMutexLocker lock(&mutex);
    known.insert(key, forms);
    return forms;
}

// The type a bind that is a whole argument of a call takes when nothing else places it, 0 to let
// the server type it: a number the form for numbers; a Null the kind of the column the call's
// value goes to, else its declared type, when a form takes that kind, else a date, a number or a
// text, in that order (a Null gives the same value through any form). Where a form takes any type, the call's other arguments type it.
Oid Session::callArgumentType(const BindShape::Call &call, Oid value, bool null, Oid declared)
{
    const QList<Oid> forms = callArgumentForms(call);
    if (forms.isEmpty() || forms.contains(0))
        return 0;
    const auto takes = [&](bool (*kind)(Oid)) { return std::any_of(forms.begin(), forms.end(), kind); };
    static const auto isText = [](Oid t) { return t == kText || t == kVarchar || t == kBpchar; };
    if (!null)
        return value == kNumeric && takes(isNumberType) ? kNumeric : 0;
    // The kind of the column the call's value goes to ("VALOR = TRUNC(:V)"), else the declared one.
    const Oid result = columnType(call.result);
    if (isNumberType(result) && takes(isNumberType))
        return kNumeric;
    if (isDateType(result) && takes(isDateType))
        return kTimestamp;
    if (isText(result) && takes(isText))
        return kText;
    if ((declared == kNumeric && takes(isNumberType)) || (declared == kTimestamp && takes(isDateType)) || (declared == kText && takes(isText)))
        return declared;
    if (takes(isDateType))
        return kTimestamp;
    if (takes(isNumberType))
        return kNumeric;
    if (takes(isText))
        return kText;
    return 0;
}

QString Session::databaseKey() const
{
    return QStringLiteral("%1:%2/%3").arg(m_address.host).arg(m_address.port).arg(m_address.database);
}

// The type of the column a bind goes to, 0 when the statement's tables do not tell one.
Oid Session::columnType(const BindShape::Place &place)
{
    if (place.column.isEmpty())
        return 0;
    Oid found = 0;
    for (const QString &table : place.tables) {
        const Oid t = tableColumns(table).value(place.column);
        if (!t)
            continue;
        if (found && found != t)
            return 0;  // two tables hold it with different types
        found = t;
    }
    return found;
}

// The types the server gives the binds of a statement described with `types` (0: let the server
// tell), kept per database, text and types for the process; null when it could not describe it.
const std::vector<Oid> *Session::describedPlaces(ServerText &text, const QByteArray &describedSql, const std::vector<Oid> &types)
{
    // The text's own last answer: a session is on one database, and entries stay.
    if (!text.describedOnce || text.describedFrom != types) {
        text.describedFound = describedPlacesOf(text.utf8, describedSql, types, text.described);
        text.describedOnce = true;
        text.describedFrom = types;
    }
    return text.describedFound ? &text.described : nullptr;
}

bool Session::describedPlacesOf(const QByteArray &pgSql, const QByteArray &describedSql, const std::vector<Oid> &types, std::vector<Oid> &out)
{
    static QMutex mutex;
    static QHash<QByteArray, std::vector<Oid>> known;
    QByteArray key = databaseKey().toUtf8() + '\0' + pgSql + '\0';
    for (const Oid t : types)
        key += QByteArray::number(t) + ',';
    {
        QMutexLocker lock(&mutex);
        const auto it = known.constFind(key);
        if (it != known.constEnd()) {
            out = *it;  // copied under the lock: another session's insert may move the entries
            return !out.empty();
        }
    }
    std::vector<Oid> places;
    const bool guarded = inTransaction();
    ++g_described;
    if (PQenterPipelineMode(m_conn) != 1)
        raise(nullptr, m_conn, QString::fromUtf8(pgSql));
    bool sent = true;
    size_t steps = 2;
    if (guarded)
        sent = sent && PQsendQueryParams(m_conn, "SAVEPOINT ora_describe", 0, nullptr, nullptr, nullptr, nullptr, 0);
    sent = sent && PQsendPrepare(m_conn, "", describedSql.constData(), int(types.size()), types.data());
    sent = sent && PQsendDescribePrepared(m_conn, "");
    if (guarded) {
        sent = sent && PQsendQueryParams(m_conn, "RELEASE SAVEPOINT ora_describe", 0, nullptr, nullptr, nullptr, nullptr, 0);
        steps += 2;
    }
    sent = sent && PQpipelineSync(m_conn);
    std::vector<PGresult *> got = pipelineResults(m_conn, sent, steps);
    bool ok = got.size() == steps;
    for (PGresult *r : got)
        ok = !failed(counted(r)) && ok;
    const PGresult *description = ok ? got[guarded ? 2 : 1] : nullptr;
    if (description && PQnparams(description) == int(types.size()))
        for (int i = 0; i < PQnparams(description); ++i)
            places.push_back(PQparamtype(description, i));
    for (PGresult *r : got)
        PQclear(r);
    if (got.size() != steps)
        raise(nullptr, m_conn, QString::fromUtf8(pgSql));
    if (!ok && guarded) {
        const Result end(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_describe; RELEASE SAVEPOINT ora_describe"));
        (void)end;
    }
    QMutexLocker lock(&mutex);
    known.insert(key, places);
    out = std::move(places);
    return !out.empty();
}

// Each bind typed for where it goes before the statement first runs: the column it is compared
// with or written to (from the catalog), else the type the server gives its place when the
// statement is described once, the Null tests of binds read as NULL's. A number where a date goes
// is the embedded server's day number; a text or Null takes its place's type, which the server
// converts to as Oracle does. Dates and bytes keep their own.
void Session::typeBinds(ServerText &text, const std::vector<Bind> &binds, std::vector<Oid> &types, std::vector<QByteArray> &data)
{
    if (binds.empty())
        return;
    const size_t n = binds.size();
    const QByteArray &pgSql = text.utf8;
    if (!text.shape) {
        if (const auto *cached = m_columnPlaces.find(text.sql)) {
            text.shape = cached->first;
            text.columns = cached->second;
        } else {
            text.shape = bindShape(pgSql, int(n));
            auto c = std::make_shared<std::vector<Oid>>(n, 0);
            for (size_t i = 0; i < n && i < text.shape->places.size(); ++i)
                (*c)[i] = columnType(text.shape->places[i]);
            text.columns = c;
            m_columnPlaces.insert(text.sql, {text.shape, text.columns});
        }
    }
    const std::shared_ptr<const BindShape> &shape = text.shape;
    const std::shared_ptr<const std::vector<Oid>> &columns = text.columns;
    if (shape->places.size() != n || columns->size() != n)
        return;
    std::vector<Oid> places(n, 0);
    bool describe = false;
    for (size_t i = 0; i < n; ++i) {
        const Bind &b = binds[i];
        Oid &p = places[i];
        if ((*columns)[i])
            p = (*columns)[i];
        else if (b.type == kTimestamp || b.type == kBytea)
            p = b.type;
        else if (!shape->elsewhere[i])  // only tested for Null: any type will do
            p = b.null ? (b.declared ? b.declared : kText) : (b.type ? b.type : kText);
        else if (shape->callArgument[i] && (b.null || b.type == kNumeric))
            p = callArgumentType(shape->calls[i], b.type, b.null, b.declared);
        describe = describe || (!p && (b.type == kNumeric || shape->nullTested[i]));
    }
    if (describe) {
        if (const std::vector<Oid> *described = describedPlaces(text, shape->describeText.isEmpty() ? pgSql : shape->describeText, places))
            places = *described;
    }
    for (size_t i = 0; i < n; ++i) {
        const Oid p = places[i];
        if (!p || p == kUnknown)
            continue;
        if (types[i] == kNumeric) {
            if (isDateType(p) && dayNumberAsTimestamp(data[i]))
                types[i] = kTimestamp;
        } else if (types[i] == 0) {
            types[i] = p;
        }
    }
}

StatementCounts statementCounts() { return StatementCounts{g_bindRetries.load(), g_failedStatements.load(), g_described.load(), g_readTogether.load()}; }

// The numbers bound where the statement wants dates: the statement is described with those
// binds untyped, so the server says what each place takes. False when no place takes a date.
bool Session::retypeBinds(const QByteArray &pgSql, std::vector<Oid> &types, std::vector<QByteArray> &data)
{
    std::vector<Oid> untyped = types;
    for (Oid &t : untyped)
        if (t == kNumeric)
            t = 0;
    const bool guarded = inTransaction();
    if (guarded)
        runPlain(QStringLiteral("SAVEPOINT ora_describe"));
    std::vector<Oid> places(types.size(), 0);
    bool described = false;
    // The binds of an INSERT ... SELECT list take the types of the columns they fill (the server
    // would make them texts and refuse the statement even to describe it).
    QString table;
    QStringList columns;
    std::vector<int> columnOf;
    if (insertColumnPlaces(QString::fromUtf8(pgSql), table, columns, columnOf)) {
        const Result r(counted(PQexec(m_conn, QStringLiteral("SELECT %1 FROM %2 WHERE false").arg(columns.join(QStringLiteral(", ")), table).toUtf8().constData())));
        if (PQresultStatus(r.r) == PGRES_TUPLES_OK) {
            described = true;
            for (size_t i = 0; i < columnOf.size() && i < places.size(); ++i)
                if (columnOf[i] >= 0 && columnOf[i] < PQnfields(r.r))
                    untyped[i] = places[i] = PQftype(r.r, columnOf[i]);
        }
    }
    // A bind the server cannot type where it stands (":X IS NULL OR C = :X" with a Null) is
    // described with that place read as a Null, so its other places give its type; one with no
    // other place is a text, as Oracle takes it.
    QString describedSql = QString::fromUtf8(pgSql);
    bool ready = false;
    // A Null bind that leaves a function's form open is tried as a date, then a number, then a
    // text: being Null, it gives the same value through any form the statement takes.
    static const Oid kTrials[] = {kTimestamp, kNumeric, kText};
    std::vector<int> trial(untyped.size(), -1);
    int tried = -1;
    for (size_t tries = 0; tries <= 4 * untyped.size(); ++tries) {
        const Result prepared(counted(PQprepare(m_conn, "", describedSql.toUtf8().constData(), int(untyped.size()), untyped.data())));
        if (PQresultStatus(prepared.r) == PGRES_COMMAND_OK) {
            ready = true;
            break;
        }
        if (guarded) {
            const Result back(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_describe"));
            (void)back;
        }
        const bool ambiguous = ambiguousCall(prepared.r);
        if (ambiguous || (tried >= 0 && wrongBindType(prepared.r))) {
            int next = -1;
            if (!ambiguous && trial[size_t(tried)] + 1 < int(std::size(kTrials)))
                next = tried;
            const char *position = PQresultErrorField(prepared.r, PG_DIAG_STATEMENT_POSITION);
            if (ambiguous && position)
                for (const int n : bindsOfCall(describedSql, std::atoi(position) - 1))
                    if (n >= 1 && n <= int(untyped.size()) && types[size_t(n - 1)] == 0 && data[size_t(n - 1)].isEmpty()
                        && trial[size_t(n - 1)] < 0) {
                        next = n - 1;
                        break;
                    }
            if (next < 0)
                break;
            untyped[size_t(next)] = places[size_t(next)] = kTrials[++trial[size_t(next)]];
            tried = next;
            continue;
        }
        const int n = untypedBind(prepared.r);
        if (n < 1 || n > int(untyped.size()))
            break;
        const char *position = PQresultErrorField(prepared.r, PG_DIAG_STATEMENT_POSITION);
        const int at = position ? std::atoi(position) - 1 : -1;
        const QString name = QLatin1Char('$') + QString::number(n);
        const int after = at + int(name.size());
        if (at >= 0 && describedSql.mid(at, name.size()) == name && (after >= describedSql.size() || !describedSql.at(after).isDigit()))
            describedSql.replace(at, name.size(), QStringLiteral("NULL"));
        else if (untyped[size_t(n - 1)] == 0)
            untyped[size_t(n - 1)] = kText;
        else
            break;
    }
    if (ready) {
        const Result d(PQdescribePrepared(m_conn, ""));
        if (PQresultStatus(d.r) == PGRES_COMMAND_OK && PQnparams(d.r) == int(types.size())) {
            described = true;
            for (int i = 0; i < PQnparams(d.r); ++i)
                if (!places[size_t(i)])
                    places[size_t(i)] = PQparamtype(d.r, i);
        }
    }
    if (guarded) {
        // Describing changes nothing; a failure in it must not leave the transaction failed.
        const Result end(PQexec(m_conn, "ROLLBACK TO SAVEPOINT ora_describe; RELEASE SAVEPOINT ora_describe"));
        (void)end;
    }
    if (!described)
        return false;
    // The places are kept as the server gave them: another run may bind other types there.
    bool changed = false;
    for (size_t i = 0; i < places.size(); ++i)
        changed = changed || typeAt(places[i], types[i]);
    if (!changed)
        return false;
    m_bindPlaces.insert(pgSql, std::make_shared<const std::vector<Oid>>(places));
    ++m_bindPlacesChanges;
    applyBindPlaces(places, types, data);
    return true;
}

// Words of the Oracle DDL that PostgreSQL does not take (sequence cache and ordering).
static QString withoutSequenceOptions(const QString &sql)
{
    std::vector<db::Token> t = db::tokenize(sql);
    for (size_t i = 0; i < t.size(); ++i) {
        db::Token &k = t[i];
        if (k.is("NOCACHE") || k.is("NOORDER") || k.is("ORDER") || k.is("NOCYCLE"))
            k.text = k.is("NOCYCLE") ? QStringLiteral("NO CYCLE") : QString();
        else if (k.is("NOMAXVALUE") || k.is("NOMINVALUE"))
            k.text = k.text.toUpper().replace(QLatin1String("NO"), QLatin1String("NO "));
        else if (k.is("CACHE")) {
            // CACHE n: the server's own cache is per session and harmless, the number goes.
            k.text.clear();
            for (size_t j = i + 1; j < t.size() && (t[j].blank() || t[j].kind == db::TokenKind::Number); ++j) {
                const bool number = t[j].kind == db::TokenKind::Number;
                t[j].text.clear();
                if (number)
                    break;
            }
        }
    }
    return db::joinTokens(t);
}

db::ExecResult Session::runDdl(const QString &sql, const QString &first, bool &handled)
{
    handled = true;
    forgetUniqueKeys();
    const std::vector<db::Token> tokens = db::tokenize(sql);
    int k = 1;
    if (oracle::firstWord(tokens, 1) == QLatin1String("OR") && oracle::firstWord(tokens, 2) == QLatin1String("REPLACE"))
        k = 3;
    const QString kind = oracle::firstWord(tokens, k);
    if (first == QLatin1String("GRANT") || first == QLatin1String("REVOKE") || (first == QLatin1String("COMMENT") && kind == QLatin1String("ON"))
        || kind == QLatin1String("SYNONYM") || (kind == QLatin1String("PUBLIC") && oracle::firstWord(tokens, k + 1) == QLatin1String("SYNONYM")))
        return {};  // rights of the Oracle schema scripts and comments have no counterpart here
    if (kind == QLatin1String("SEQUENCE")) {
        const Rewritten r = rewrite(withoutSequenceOptions(sql));
        return run(r.sql, r.binds, {}, sql);
    }
    if (first == QLatin1String("CREATE") && kind == QLatin1String("GLOBAL")) {
        // CREATE GLOBAL TEMPORARY TABLE s.t (columns) ON COMMIT ...: the rows of all sessions
        // live in one table told apart by the backend; the name is a view of this session's.
        const int nameAt = oracle::significant(tokens, k + 3);
        QString name;
        int i = nameAt;
        for (; i >= 0 && i < int(tokens.size()) && (tokens[size_t(i)].kind == db::TokenKind::Word || tokens[size_t(i)].sym(".")); ++i)
            name += tokens[size_t(i)].text;
        const int open = oracle::nextSignificant(tokens, i);
        const int close = open < 0 ? -1 : oracle::matchForward(tokens, open, "(", ")", false);
        if (close < 0)
            throw EDatabaseError(QStringLiteral("ORA-00906: missing left parenthesis"), 906);
        const QString columns = db::joinTokens(std::vector<db::Token>(tokens.begin() + open + 1, tokens.begin() + close));
        createSessionTable(name, columns);
        return {};
    }
    if (first == QLatin1String("CREATE") && (kind == QLatin1String("INDEX") || kind == QLatin1String("UNIQUE"))) {
        // The index lives in its table's schema: PostgreSQL takes its name unqualified.
        std::vector<db::Token> t = tokens;
        const int nameAt = oracle::significant(t, kind == QLatin1String("UNIQUE") ? 3 : 2);
        if (nameAt >= 0 && nameAt + 2 < int(t.size()) && t[size_t(nameAt + 1)].sym(".")) {
            t[size_t(nameAt)].text.clear();
            t[size_t(nameAt + 1)].text.clear();
        }
        const Rewritten r = rewrite(db::joinTokens(t));
        return run(r.sql, r.binds, {}, sql);
    }
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER")) {
        const Rewritten r = rewriteDdl(sql);
        if (k == 3 && kind == QLatin1String("VIEW"))
            return replaceView(tokens, r, sql);
        return run(r.sql, r.binds, {}, sql);
    }
    handled = false;
    return {};
}

// Oracle's CREATE OR REPLACE VIEW may give the view other columns; PostgreSQL's keeps the old
// ones, so a view whose columns change is made again (a view that others read is refused).
db::ExecResult Session::replaceView(const std::vector<db::Token> &tokens, const Rewritten &r, const QString &sql)
{
    try {
        return run(r.sql, r.binds, {}, sql);
    } catch (const EDatabaseError &e) {
        if (!e.Message().contains(QLatin1String("of view column")) && !e.Message().contains(QLatin1String("columns from view")))
            throw;
        QString name;
        for (int i = oracle::significant(tokens, 4); i >= 0 && i < int(tokens.size()) && (tokens[size_t(i)].kind == db::TokenKind::Word || tokens[size_t(i)].sym(".")); ++i)
            name += tokens[size_t(i)].text;
        const Rewritten drop = rewrite(QStringLiteral("DROP VIEW ") + name);
        run(drop.sql, drop.binds, {}, sql);
        return run(r.sql, r.binds, {}, sql);
    }
}

void Session::createSessionTable(const QString &name, const QString &columns)
{
    const QString schema = name.section(QLatin1Char('.'), 0, 0).toLower();
    const QString table = name.section(QLatin1Char('.'), 1).toLower();
    const QString base = schema + QStringLiteral("__") + table;
    const Rewritten cols = rewriteDdl(QStringLiteral("CREATE TABLE x (%1)").arg(columns));
    const QString pgColumns = cols.sql.mid(cols.sql.indexOf(QLatin1Char('(')) + 1).chopped(1);
    runPlain(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ora_session"));
    runPlain(QStringLiteral("CREATE TABLE ora_session.%1 (%2, ora_session integer NOT NULL DEFAULT pg_backend_pid())").arg(base, pgColumns));
    runPlain(QStringLiteral("CREATE INDEX ON ora_session.%1 (ora_session)").arg(base));
    // The view's columns are the table's own, without the session's number.
    const Result r(PQexecParams(m_conn,
                                "SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) FROM pg_attribute "
                                "WHERE attrelid = ('ora_session.' || quote_ident($1))::regclass AND attnum > 0 AND NOT attisdropped AND attname <> 'ora_session'",
                                1, nullptr, std::vector<const char *>{base.toUtf8().constData()}.data(), nullptr, nullptr, 0));
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
        raise(r.r, m_conn, name);
    const QString list = QString::fromUtf8(PQgetvalue(r.r, 0, 0));
    runPlain(QStringLiteral("CREATE VIEW %1.%2 AS SELECT %3 FROM ora_session.%4 WHERE ora_session = pg_backend_pid()").arg(schema, table, list, base));
    run(QStringLiteral("INSERT INTO ora.session_tables (name) VALUES ($1) ON CONFLICT DO NOTHING"), {QStringLiteral("N")},
        {db::Param{QStringLiteral("N"), base}}, {});
}

// The application role cannot log in: its password is checked against the mark its set-up left
// on it, a salted PBKDF2 of the password kept as the role's comment (the server's own catalogue,
// shared by its databases and readable by its logins, as the embedded server keeps its roles').
static const QString kRoleMark = QStringLiteral("novra-role-password pbkdf2-sha256 ");

std::optional<bool> Session::rolePasswordMatches(const QString &role, const QString &password)
{
    const db::ExecResult r = run(QStringLiteral("SELECT shobj_description(oid, 'pg_authid') FROM pg_catalog.pg_roles WHERE rolname = $1"),
                                 {QStringLiteral("R")}, {db::Param{QStringLiteral("R"), role.toLower()}}, {});
    if (r.result.rows.empty())
        throw EDatabaseError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role.toUpper()), 1919);
    const QString mark = r.result.rows[0][0].toString();
    if (!mark.startsWith(kRoleMark))
        return std::nullopt;
    const QStringList parts = mark.mid(kRoleMark.size()).split(QLatin1Char(' '));
    if (parts.size() != 2)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    return oracle::passwordHash(password, salt).toHex() == parts[1].toLatin1();
}

void Session::setRole(const QString &role, const QString &password)
{
    // The password is checked here; the role is then taken on this session, which the server
    // allows only to its members. A role of an earlier set-up (a login role, no mark) is checked
    // by logging in as it.
    const std::optional<bool> matches = rolePasswordMatches(role, password);
    bool ok = matches.value_or(false);
    if (!matches) {
        try {
            connect(m_address, role, password);
            ok = true;
        } catch (const EDatabaseError &e) {
            if (e.ErrorCode() != 1017)
                throw;
        }
    }
    if (!ok)
        throw EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role), 1979);
    run(QStringLiteral("SELECT set_config('role', $1, false)"), {QStringLiteral("R")}, {db::Param{QStringLiteral("R"), role.toLower()}}, {});
    if (!m_roles.contains(role.toUpper()))
        m_roles << role.toUpper();
}

static QString passwordOf(const std::vector<db::Token> &tokens, int from)
{
    QString pw;
    for (int i = from; i >= 0 && i < int(tokens.size()) && !tokens[size_t(i)].blank() && !tokens[size_t(i)].sym(";"); ++i) {
        const db::Token &t = tokens[size_t(i)];
        pw += t.kind == db::TokenKind::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text;
    }
    return pw;
}

// TABLE(pkg.fn(args)) in FROM, fn a table function of this program's registry: the server cannot
// call it, so its rows are computed here from the arguments' values and reach the statement as a
// JSON bind, read back with the function's columns (numbers where every value is one).
static QString withTableFunctionRows(oracle::Session &session, const std::vector<db::Token> &tokens, db::ParamList &params)
{
    using db::TokenKind;
    std::vector<db::Token> t = tokens;
    int made = 0;
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].is("TABLE"))
            continue;
        const int open = oracle::nextSignificant(t, i + 1);
        const int nameAt = open < 0 || !t[size_t(open)].sym("(") ? -1 : oracle::nextSignificant(t, open + 1);
        if (nameAt < 0 || t[size_t(nameAt)].kind != TokenKind::Word)
            continue;
        QString name = t[size_t(nameAt)].text;
        int j = nameAt;
        while (j + 2 < int(t.size()) && t[size_t(j + 1)].sym(".") && t[size_t(j + 2)].kind == TokenKind::Word) {
            name += QLatin1Char('.') + t[size_t(j + 2)].text;
            j += 2;
        }
        const QStringList columns = oracle::tableFunctionColumns(name);
        const int close = oracle::matchForward(t, open, "(", ")", false);
        if (columns.isEmpty() || close < 0)
            continue;
        const int argsOpen = oracle::nextSignificant(t, j + 1);
        oracle::Args args;
        if (argsOpen >= 0 && argsOpen < close && t[size_t(argsOpen)].sym("(")) {
            const int argsClose = oracle::matchForward(t, argsOpen, "(", ")", false);
            const QString list = db::joinTokens(std::vector<db::Token>(t.begin() + argsOpen + 1, t.begin() + std::max(argsClose, argsOpen + 1)));
            if (!list.trimmed().isEmpty()) {
                const db::ExecResult values = session.execute(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM DUAL"), params);
                for (const QVariant &v : values.result.rows.at(0))
                    args.items.push_back(oracle::Arg{QString(), v, QString()});
            }
        }
        const QString json = oracle::findRoutine(name)->body(session, args).toString();
        const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).array();
        QString sub = QStringLiteral("(SELECT ");
        for (int c = 0; c < columns.size(); ++c) {
            bool number = !rows.isEmpty();
            for (const QJsonValue &row : rows) {
                const QJsonValue v = row.toArray().at(c);
                number = number && (v.isNull() || v.isUndefined() || v.isDouble());
            }
            const QString value = QStringLiteral("JSON_EXTRACT_PATH_TEXT(ORA_TF.VALUE, '%1')").arg(c);
            sub += (c ? QStringLiteral(", ") : QString()) + (number ? QStringLiteral("CAST(%1 AS NUMERIC)").arg(value) : value)
                   + QLatin1Char(' ') + columns[c];
        }
        const QString bind = QStringLiteral("ORA_TF%1").arg(++made);
        sub += QStringLiteral(" FROM JSON_ARRAY_ELEMENTS(CAST(:%1 AS JSON)) ORA_TF)").arg(bind);
        params.push_back(db::Param{bind, json});
        t.erase(t.begin() + i, t.begin() + close + 1);
        t.insert(t.begin() + i, db::Token{TokenKind::Word, sub});
    }
    return made ? db::joinTokens(t) : QString();
}

// Text after a ';' is a second statement riding on the first: refused, as the embedded server
// refuses it (blocks split their own statements).
static void refuseSecondStatement(const std::vector<db::Token> &t, const QString &sql)
{
    for (int i = 0; i < int(t.size()); ++i) {
        if (!t[size_t(i)].sym(";"))
            continue;
        const int next = oracle::nextSignificant(t, i + 1);
        if (next >= 0 && !t[size_t(next)].sym(";"))
            throw EDatabaseError(QStringLiteral("ORA-00911: invalid character (one statement per call)\n%1").arg(db::statementSummary(sql)), 911);
    }
}

bool Session::serverHasFunction(const QString &schema, const QString &name)
{
    const QString key = schema + QLatin1Char('.') + name;
    auto it = m_serverFunctions.constFind(key);
    if (it != m_serverFunctions.constEnd())
        return it.value();
    const bool has = run(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
                                        "WHERE n.nspname = $1 AND p.proname = $2)"),
                         {QStringLiteral("S"), QStringLiteral("N")}, {db::Param{QStringLiteral("S"), schema}, db::Param{QStringLiteral("N"), name}}, {})
                         .result.rows.at(0).at(0).toDouble() != 0;
    m_serverFunctions.insert(key, has);
    return has;
}

bool Session::uniqueKey(const QString &table, const QString &column)
{
    auto it = m_uniqueKeys.constFind(table);
    if (it == m_uniqueKeys.constEnd()) {
        // A partial, expression or deferrable index leaves room for two rows of one value.
        const QByteArray name = table.toUtf8();
        const char *values[] = {name.constData()};
        const Oid types[] = {kText};
        const Result r(counted(PQexecParams(m_conn,
                                            "SELECT a.attname FROM pg_catalog.pg_index i JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid "
                                            "AND a.attnum = i.indkey[0] WHERE i.indrelid = to_regclass($1) AND i.indisunique AND i.indimmediate "
                                            "AND i.indisvalid AND i.indnkeyatts = 1 AND i.indpred IS NULL AND i.indexprs IS NULL",
                                            1, types, values, nullptr, nullptr, 0)));
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
            return false;  // not kept: the session's transaction may have failed before
        QStringList keys;
        for (int i = 0; i < PQntuples(r.r); ++i)
            keys << QString::fromUtf8(PQgetvalue(r.r, i, 0));
        it = m_uniqueKeys.insert(table, keys);
    }
    return it->contains(column, Qt::CaseInsensitive);
}

void Session::forgetUniqueKeys()
{
    if (m_uniqueKeys.isEmpty())
        return;
    m_uniqueKeys.clear();
    m_plain.clear();
}

QString Session::withClientFunctionValues(const std::vector<db::Token> &tokens, const db::ParamList &in, db::ParamList &out)
{
    using db::TokenKind;
    std::vector<db::Token> t = tokens;
    int made = 0;
    for (int i = 0; i < int(t.size()); ++i) {
        if (t[size_t(i)].kind != TokenKind::Word || (i > 0 && t[size_t(i - 1)].sym(".")))
            continue;
        QStringList parts{t[size_t(i)].text};
        int j = i;
        while (j + 2 < int(t.size()) && t[size_t(j + 1)].sym(".") && t[size_t(j + 2)].kind == TokenKind::Word) {
            parts << t[size_t(j + 2)].text;
            j += 2;
        }
        if (parts.size() != 3) {
            i = j;
            continue;
        }
        const QString name = parts.join(QLatin1Char('.'));
        const oracle::RoutineDef *r = oracle::findRoutine(name);
        if (!r || r->kind != oracle::RoutineKind::Function || r->name.compare(name, Qt::CaseInsensitive) != 0
            || serverHasFunction(parts[0].toLower(), parts[1].toLower() + QLatin1Char('$') + parts[2].toLower())) {
            i = j;
            continue;
        }
        int end = j;
        oracle::Args args;
        const int open = oracle::nextSignificant(t, j + 1);
        if (open >= 0 && t[size_t(open)].sym("(")) {
            end = oracle::matchForward(t, open, "(", ")", false);
            if (end < 0)
                break;
            const QString list = db::joinTokens(std::vector<db::Token>(t.begin() + open + 1, t.begin() + end));
            if (!list.trimmed().isEmpty()) {
                const db::ExecResult values = execute(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM DUAL"), in);
                for (const QVariant &v : values.result.rows.at(0))
                    args.items.push_back(oracle::Arg{QString(), v, QString()});
            }
        }
        if (!made && out.empty())
            out = in;
        const QString bind = QStringLiteral("ORA_FN%1").arg(++made);
        out.push_back(db::Param{bind, r->body(*this, args)});
        t.erase(t.begin() + i, t.begin() + end + 1);
        t.insert(t.begin() + i, db::Token{TokenKind::Bind, QLatin1Char(':') + bind});
    }
    return made ? db::joinTokens(t) : QString();
}

db::ExecResult Session::execute(const QString &sql, const db::ParamList &params)
{
    // Packed rows were asked for the statement's own rows: blocks and commands read plain ones.
    const std::shared_ptr<db::PackedRows> pack = takePackRequest();
    db::refuseNulCharacter(sql);  // the server would read the statement only up to it
    if (oracle::routineGeneration() != m_plainGeneration) {
        m_plain.clear();
        m_plainGeneration = oracle::routineGeneration();
    }
    if (PlainStatement *known = m_plain.find(sql)) {
        syncState();
        syncClockOffset();
        if (!known->places)
            known->places = std::make_shared<BindPlacesOfNames>();
        // Held here: the run may put other statements in the cache.
        const std::shared_ptr<BindPlacesOfNames> places = known->places;
        const std::shared_ptr<ServerText> text = known->text;
        const Rewritten server = known->server;
        return run(server.sql, server.binds, params, sql, pack, places.get(), text.get());
    }
    const std::vector<db::Token> tokens = db::tokenize(sql);
    const QString first = oracle::firstWord(tokens);
    if (first.isEmpty())
        return {};
    if (oracle::isTriggerDefinition(tokens) || !oracle::droppedTrigger(tokens).isEmpty()) {
        runTriggerDdl(*this, tokens);  // a trigger's body holds statements of its own
        return {};
    }
    if (isBlock(tokens))
        return runBlock(sql, params);
    refuseSecondStatement(tokens, sql);
    if (first == QLatin1String("COMMIT")) {
        commit();
        return {};
    }
    if (first == QLatin1String("ROLLBACK")) {
        rollback();
        return {};
    }
    if (first == QLatin1String("SET") && oracle::firstWord(tokens, 1) == QLatin1String("ROLE")) {
        setRole(oracle::firstWord(tokens, 2), passwordOf(tokens, oracle::significant(tokens, 5)));
        return {};
    }
    if (first == QLatin1String("ALTER") && oracle::firstWord(tokens, 1) == QLatin1String("SESSION")) {
        // ALTER SESSION SET NLS_x = 'value': a setting of this session the built-ins read.
        const QString name = oracle::firstWord(tokens, 3);
        const int v = oracle::significant(tokens, 5);
        if (v >= 0)
            m_state.insert(name, tokens[size_t(v)].text.mid(1, tokens[size_t(v)].text.size() - 2));
        syncState();
        return {};
    }
    if (first == QLatin1String("CREATE") || first == QLatin1String("ALTER") || first == QLatin1String("GRANT")
        || first == QLatin1String("REVOKE") || first == QLatin1String("COMMENT")) {
        bool handled = false;
        db::ExecResult r = runDdl(sql, first, handled);
        if (handled)
            return r;
    }
    // LOCK TABLE ... IN EXCLUSIVE MODE goes to the server as it is; as Oracle's lock, it opens a
    // transaction when none is open, and the lock is held to its commit or rollback.
    if (first == QLatin1String("LOCK") && !inTransaction()) {
        startTransaction();
        try {
            syncState();
            db::ParamList binds;
            const Rewritten r = serverStatement(sql, tokens, params, binds);
            return run(r.sql, r.binds, binds, sql, pack);
        } catch (...) {
            rollback();
            throw;
        }
    }
    syncState();
    syncClockOffset();
    db::ParamList binds;
    bool plain = false;
    const Rewritten r = serverStatement(sql, tokens, params, binds, &plain);
    if (!plain || first == QLatin1String("LOCK"))
        return run(r.sql, r.binds, binds, sql, pack);
    const auto text = std::make_shared<ServerText>(r.sql);
    m_plain.insert(sql, PlainStatement{r, nullptr, text});
    return run(r.sql, r.binds, binds, sql, pack, nullptr, text.get());
}

Rewritten Session::serverStatement(const QString &sql, const std::vector<db::Token> &tokens, const db::ParamList &params, db::ParamList &binds,
                                   bool *plain)
{
    // Rows and values that this program computes for the statement, as binds.
    db::ParamList withValues;
    const bool table = std::any_of(tokens.begin(), tokens.end(), [](const db::Token &k) { return k.is("TABLE"); });
    QString expanded = table ? withTableFunctionRows(*this, tokens, withValues = params) : QString();
    const QString values = withClientFunctionValues(expanded.isEmpty() ? tokens : db::tokenize(expanded), params, withValues);
    if (!values.isEmpty())
        expanded = values;
    binds = expanded.isEmpty() ? params : withValues;
    if (plain)
        *plain = expanded.isEmpty();
    if (oracle::firstWord(tokens) == QLatin1String("DROP"))
        forgetUniqueKeys();
    return rewrite(expanded.isEmpty() ? sql : expanded, [this](const QString &table, const QString &column) { return uniqueKey(table, column); });
}

// The planner weighs the rows a table holds: sequential scans are priced out so that a small
// table is planned as a large one would be, and a step with no index to take still scans.
QStringList Session::queryPlan(const QString &sql, const db::ParamList &params)
{
    syncState();
    syncClockOffset();
    db::ParamList binds;
    const Rewritten r = serverStatement(sql, db::tokenize(sql), params, binds);
    runPlain(QStringLiteral("SET enable_seqscan = off"));
    db::ExecResult plan;
    try {
        plan = run(QStringLiteral("EXPLAIN ") + r.sql, r.binds, binds, sql);
    } catch (...) {
        runPlain(QStringLiteral("RESET enable_seqscan"));
        throw;
    }
    runPlain(QStringLiteral("RESET enable_seqscan"));
    QStringList steps;
    for (const auto &row : plan.result.rows)
        steps << row.front().toString();
    return steps;
}

// A name of the package state the server's settings can hold ("PKG_NOVRA.EMPRESA" is
// "novra.pkg_novra.empresa").
static bool settingName(const QString &key)
{
    for (const QString &part : key.split(QLatin1Char('.'))) {
        if (part.isEmpty() || !part.at(0).isLetter())
            return false;
        for (QChar c : part)
            if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
                return false;
    }
    return true;
}

static QString settingText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

void Session::syncState()
{
    if (m_state == m_synced)
        return;
    QStringList names, values;
    for (auto it = m_state.cbegin(); it != m_state.cend(); ++it)
        if (settingName(it.key()) && (!m_synced.contains(it.key()) || m_synced.value(it.key()) != it.value())) {
            names << QStringLiteral("novra.") + it.key().toLower();
            values << settingText(it.value());
        }
    for (auto it = m_synced.cbegin(); it != m_synced.cend(); ++it)
        if (settingName(it.key()) && !m_state.contains(it.key())) {
            names << QStringLiteral("novra.") + it.key().toLower();
            values << QString();
        }
    if (!names.isEmpty()) {
        // One round trip for every change: two arrays of the same length.
        run(QStringLiteral("SELECT count(set_config(n, v, false)) FROM unnest($1::text[], $2::text[]) AS s(n, v)"),
            {QStringLiteral("N"), QStringLiteral("V")},
            {db::Param{QStringLiteral("N"), textArray(names)}, db::Param{QStringLiteral("V"), textArray(values)}}, {});
    }
    m_synced = m_state;
}

void Session::syncClockOffset()
{
    const qint64 offset = oracle::serverClockOffset();
    if (offset == m_clockOffset)
        return;
    run(QStringLiteral("SELECT set_config('novra.clock_offset', $1, false)"), {QStringLiteral("O")},
        {db::Param{QStringLiteral("O"), QString::number(offset)}}, {});
    m_clockOffset = offset;
}

double Session::currVal(const QString &sequence)
{
    if (sequence.contains(QLatin1Char('@')))
        throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1)").arg(sequence), 2019);
    return run(QStringLiteral("SELECT currval($1::regclass)"), {QStringLiteral("S")}, {db::Param{QStringLiteral("S"), sequence.toLower()}}, sequence)
        .result.rows.at(0).at(0).toDouble();
}

std::vector<oracle::Session::Steps> Session::nextVals(const std::vector<std::pair<QString, int>> &steps)
{
    std::vector<Steps> out(steps.size());
    if (steps.empty())
        return out;
    // Every sequence in one round trip. Each value is a step of its own: another session may take
    // the values between two of them, and every value taken here is this session's, none wasted.
    // The names are resolved before any step (the lateral join reads them first), so an unknown
    // one takes nothing from the others; the increment is read from the catalog by the
    // sequence's own id (the pg_sequences view reads every sequence of the database).
    QStringList names, selects, binds, uses;
    db::ParamList params;
    for (size_t k = 0; k < steps.size(); ++k) {
        const QString name = steps[k].first.toLower();
        uses << steps[k].first + QStringLiteral(".NEXTVAL");
        if (name.contains(QLatin1Char('@')))
            throw EDatabaseError(QStringLiteral("ORA-02019: connection description for remote database not found (%1)").arg(steps[k].first), 2019);
        const QString s = QStringLiteral("S%1").arg(k), n = QStringLiteral("N%1").arg(k), r = QStringLiteral("s.r%1").arg(k);
        names << QStringLiteral("$%1::text::regclass r%2").arg(2 * k + 1).arg(k);
        selects << QStringLiteral("SELECT %1 k, nextval(%2) v, (SELECT seqincrement FROM pg_catalog.pg_sequence WHERE seqrelid = %2) i "
                                  "FROM generate_series(1, $%3::integer)")
                       .arg(k)
                       .arg(r)
                       .arg(2 * k + 2);
        binds << s << n;
        params.push_back(db::Param{s, name});
        params.push_back(db::Param{n, std::max(steps[k].second, 1)});
    }
    // A failure names the sequences as the module's statements do (an unknown one is ORA-02289).
    const QString context = steps.size() == 1 ? steps.front().first : uses.join(QStringLiteral(", "));
    const db::ExecResult r = run(QStringLiteral("SELECT t.k, t.v, t.i FROM (SELECT ") + names.join(QStringLiteral(", "))
                                     + QStringLiteral(" OFFSET 0) s, LATERAL (") + selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") t"),
                                 binds, params, context);
    for (const auto &row : r.result.rows) {
        Steps &got = out.at(size_t(row.at(0).toInt()));
        if (got.values.empty())
            got.increment = row.at(2).isNull() ? 1 : row.at(2).toDouble();
        got.values.push_back(row.at(1).toDouble());
    }
    return out;
}

void Session::setLockWait(int milliseconds)
{
    run(QStringLiteral("SELECT set_config('lock_timeout', $1, false)"), {QStringLiteral("T")},
        {db::Param{QStringLiteral("T"), QString::number(std::max(milliseconds, 1)) + QStringLiteral("ms")}}, {});
}

void Session::startTransaction()
{
    if (!inTransaction())
        runPlain(QStringLiteral("BEGIN"));
}

void Session::commit()
{
    if (!inTransaction())
        return;
    // A transaction the server aborted ends undone, and so does one whose commit fails.
    const bool aborted = PQtransactionStatus(m_conn) == PQTRANS_INERROR;
    try {
        runPlain(QStringLiteral("COMMIT"));
    } catch (...) {
        undone();
        throw;
    }
    // The server answers the COMMIT of a transaction it had aborted (a failed script or command
    // the caller went on from) with a rollback and no error: the work is lost, and the caller
    // hears so as Oracle tells of a commit undone.
    if (aborted) {
        undone();
        throw EDatabaseError(QStringLiteral("ORA-02091: transaction rolled back (an earlier failure in the transaction undid its work)"), 2091);
    }
}

void Session::rollback()
{
    undone();
    if (inTransaction())
        runPlain(QStringLiteral("ROLLBACK"));
}

// What the session knows of the server's settings went with a transaction undone.
void Session::undone()
{
    forgetPlanMode();
    m_synced.clear();
    if (m_clockOffset != 0)
        m_clockOffset = kClockUnknown;
}

bool Session::inTransaction() const
{
    const PGTransactionStatusType st = PQtransactionStatus(m_conn);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

// Kept apart from the savepoints the session itself takes around each statement.
static QString savepointName(const QString &name) { return QStringLiteral("sp_") + oracle::nomeSavepoint(name); }

// As on the embedded server: a savepoint needs a transaction to nest in, and undoing or releasing
// one outside a transaction does nothing.
void Session::savepoint(const QString &name)
{
    const QString n = savepointName(name);
    if (!inTransaction())
        throw EDatabaseError(QStringLiteral("Savepoint sem transação ativa: ") + oracle::nomeSavepoint(name));
    runPlain(QStringLiteral("SAVEPOINT ") + n);
}
void Session::rollbackToSavepoint(const QString &name)
{
    const QString n = savepointName(name);
    if (!inTransaction())
        return;
    undone();
    runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT ") + n);
}
void Session::releaseSavepoint(const QString &name)
{
    const QString n = savepointName(name);
    if (inTransaction())
        runPlain(QStringLiteral("RELEASE SAVEPOINT ") + n);
}

void Session::installCompatibility()
{
    runPlain(QString::fromUtf8(kCompatSql));
}

void Session::runServerScript(const QString &pgSql)
{
    runPlain(QStringLiteral("SET check_function_bodies = off"));
    try {
        runPlain(pgSql);
    } catch (...) {
        const Result reset(PQexec(m_conn, "RESET check_function_bodies"));
        throw;
    }
    runPlain(QStringLiteral("RESET check_function_bodies"));
}

void Session::createSchema(const QString &name)
{
    const QString n = name.toLower();
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            throw EDatabaseError(QStringLiteral("ORA-00911: invalid character (%1)").arg(name), 911);
    runPlain(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(n));
}

static QString roleName(const QString &name)
{
    const QString n = name.toLower();
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            throw EDatabaseError(QStringLiteral("ORA-00911: invalid character (%1)").arg(name), 911);
    return n;
}

void Session::createUser(const QString &name, const QString &password)
{
    const QString n = roleName(name);
    // The password travels as a literal of the statement (roles take no binds); it is quoted by
    // the server's own rules and never logged. NOINHERIT: a user has the rights of a role granted
    // to it only once it takes the role with the role's password, as on Oracle.
    const Result q(PQexecParams(m_conn, "SELECT quote_literal($1)", 1, nullptr, std::vector<const char *>{password.toUtf8().constData()}.data(), nullptr, nullptr, 0));
    if (PQresultStatus(q.r) != PGRES_TUPLES_OK)
        raise(q.r, m_conn, {});
    const QString literal = QString::fromUtf8(PQgetvalue(q.r, 0, 0));
    const Result r(PQexec(m_conn, QStringLiteral("CREATE ROLE %1 LOGIN NOINHERIT PASSWORD %2").arg(n, literal).toUtf8().constData()));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
        raise(r.r, m_conn, QStringLiteral("CREATE ROLE %1").arg(n));
}

void Session::createRole(const QString &name, const QString &password)
{
    // Not a login: the role is taken by a user that holds it, with its password. One made as a
    // login role by an earlier set-up stops being one.
    const QString n = roleName(name);
    const db::ExecResult there = run(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = $1"), {QStringLiteral("R")},
                                     {db::Param{QStringLiteral("R"), n}}, {});
    const bool exists = there.result.rows.at(0).at(0).toDouble() > 0;
    runPlain((exists ? QStringLiteral("ALTER ROLE %1 NOLOGIN NOINHERIT PASSWORD NULL") : QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT")).arg(n));
    const QByteArray salt = oracle::newPasswordSalt();
    const QString mark = kRoleMark + QString::fromLatin1(salt.toHex()) + QLatin1Char(' ') + QString::fromLatin1(oracle::passwordHash(password, salt).toHex());
    runPlain(QStringLiteral("COMMENT ON ROLE %1 IS '%2'").arg(n, mark));  // hex digits and the mark's own words only
}

void Session::grantRole(const QString &role, const QString &user)
{
    runPlain(QStringLiteral("GRANT %1 TO %2").arg(roleName(role), roleName(user)));
}

void Session::grantSchemaRights(const QString &role, const QStringList &schemas)
{
    const QString r = roleName(role);
    runPlain(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ora_session"));
    QStringList all = schemas;
    all << QStringLiteral("ora_session");
    for (const QString &schema : all) {
        const QString n = roleName(schema);
        runPlain(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(n, r));
        runPlain(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(n, r));
        runPlain(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(n, r));
    }
}

// ---- driver ------------------------------------------------------------------------------------

namespace {

class PostgresDriver : public db::Driver {
public:
    std::shared_ptr<db::Connection> connect(const QStringList &params) override
    {
        return Session::connect(parseServerName(db::paramValue(params, QStringLiteral("SERVER NAME"))),
                                db::paramValue(params, QStringLiteral("USER NAME")), db::paramValue(params, QStringLiteral("PASSWORD")));
    }
};

const bool registered = [] {
    db::registerDriver(QStringLiteral("POSTGRES"), [] { return std::make_shared<PostgresDriver>(); });
    return true;
}();

}  // namespace

}  // namespace pg
