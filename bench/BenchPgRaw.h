#pragma once
// A binary libpq result read as a hand-written client reads it: each column's decoder chosen once
// from its type, integers and floats by byte swap, a NUMERIC from its base-10000 groups, a
// timestamp or a date as days from 1899-12-30 (the module's day count), a text left as its UTF-8
// (pointer and length). The floors of the PostgreSQL benchmarks read their timed results so, as
// the job's session decodes every value of a kept statement's binary result.
#include <QDateTime>
#include <QVariant>
#include <QtEndian>
#include <libpq-fe.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

enum class RawKind { Int2, Int4, Int8, Float4, Float8, Numeric, Timestamp, Date, Text };
using RawRows = std::vector<std::vector<QVariant>>;

inline quint16 rawBe16(const char *p)
{
    quint16 v;
    std::memcpy(&v, p, 2);
    return qFromBigEndian(v);
}
inline quint32 rawBe32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromBigEndian(v);
}
inline quint64 rawBe64(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return qFromBigEndian(v);
}

// A binary NUMERIC as the double its text gives: up to four groups as one whole number scaled by
// one exact power of ten (one rounding, as strtod's); a longer one or a NaN through its text.
inline double rawNumeric(const char *v)
{
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const int groups = qint16(rawBe16(v)), weight = qint16(rawBe16(v + 2));
    const quint16 sign = rawBe16(v + 4);
    if (sign == 0xC000)
        return std::nan("");
    const int exponent = 4 * (weight - groups + 1);
    if (groups <= 4 && exponent >= -16 && exponent <= 16) {
        quint64 whole = 0;
        for (int i = 0; i < groups; ++i)
            whole = whole * 10000 + rawBe16(v + 8 + 2 * i);
        const double d = exponent >= 0 ? double(whole) * kTens[exponent] : double(whole) / kTens[-exponent];
        return sign == 0x4000 ? -d : d;
    }
    std::string text = sign == 0x4000 ? "-0" : "0";
    for (int i = 0; i < groups; ++i)
        text += std::to_string(10000 + rawBe16(v + 8 + 2 * i)).substr(1);
    text += 'e' + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

inline std::vector<RawKind> rawKinds(const PGresult *r)
{
    std::vector<RawKind> kinds(static_cast<size_t>(PQnfields(r)));
    for (size_t c = 0; c < kinds.size(); ++c) {
        switch (PQftype(r, int(c))) {
        case 21: kinds[c] = RawKind::Int2; break;
        case 23: kinds[c] = RawKind::Int4; break;
        case 20: kinds[c] = RawKind::Int8; break;
        case 700: kinds[c] = RawKind::Float4; break;
        case 701: kinds[c] = RawKind::Float8; break;
        case 1700: kinds[c] = RawKind::Numeric; break;
        case 1114: case 1184: kinds[c] = RawKind::Timestamp; break;
        case 1082: kinds[c] = RawKind::Date; break;
        default: kinds[c] = RawKind::Text;
        }
    }
    return kinds;
}

// A number's or a day's value (whole seconds of a timestamp as the day's fraction); a text's is
// its length and first byte, the least a reader of it touches.
inline double rawValue(RawKind kind, const char *v, int n)
{
    switch (kind) {
    case RawKind::Int2: return qint16(rawBe16(v));
    case RawKind::Int4: return qint32(rawBe32(v));
    case RawKind::Int8: return double(qint64(rawBe64(v)));
    case RawKind::Float4: {
        const quint32 bits = rawBe32(v);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    case RawKind::Float8: {
        const quint64 bits = rawBe64(v);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    case RawKind::Numeric: return rawNumeric(v);
    case RawKind::Timestamp: {
        // Microseconds from 2000-01-01.
        const qint64 s = qint64(rawBe64(v)) / 1000000;
        const qint64 day = s / 86400 - (s % 86400 < 0);
        return double(day + 36526) + double(s - day * 86400) / 86400.0;
    }
    case RawKind::Date: return double(qint32(rawBe32(v))) + 36526;  // days from 2000-01-01
    case RawKind::Text: return n ? n + v[0] : 0;
    }
    return 0;
}

// One value of a binary result by its column's kind, a null as 0.
inline double rawAt(const PGresult *r, int row, int col, RawKind kind)
{
    const int n = PQgetlength(r, row, col);
    return n == 0 && PQgetisnull(r, row, col) ? 0 : rawValue(kind, PQgetvalue(r, row, col), n);
}

// Reads every value of a binary result and returns their sum; `keep` also gives them as values
// (numbers as doubles, days as date-times, texts as strings), to be compared.
template <bool keep>
double readRaw(const PGresult *r, RawRows *out = nullptr)
{
    const int rows = PQntuples(r), cols = PQnfields(r);
    const std::vector<RawKind> kinds = rawKinds(r);
    double sum = 0;
    for (int i = 0; i < rows; ++i) {
        std::vector<QVariant> *row = nullptr;
        if constexpr (keep)
            row = &out->emplace_back(size_t(cols));
        for (int c = 0; c < cols; ++c) {
            // Only an empty value can be a null.
            const int n = PQgetlength(r, i, c);
            if (n == 0 && PQgetisnull(r, i, c))
                continue;
            const RawKind kind = kinds[size_t(c)];
            const char *v = PQgetvalue(r, i, c);
            const double d = rawValue(kind, v, n);
            sum += d;
            if constexpr (keep) {
                QVariant &cell = (*row)[size_t(c)];
                if (kind == RawKind::Text) {
                    if (n > 0)  // an empty text is a null, as in Oracle
                        cell = QString::fromUtf8(v, n);
                } else if (kind == RawKind::Timestamp || kind == RawKind::Date) {
                    const qint64 day = qint64(std::floor(d)) - 36526;
                    const int seconds = int(std::lround((d - std::floor(d)) * 86400.0));
                    cell = QDateTime(QDate(2000, 1, 1).addDays(day), QTime(0, 0).addSecs(seconds));
                } else {
                    cell = d;
                }
            }
        }
    }
    return sum;
}

// A text result's values as readRaw<true> gives a binary one's: numbers by strtod, days by their
// digits, texts as they are (the empty text a null).
inline RawRows rawTextRows(const PGresult *r)
{
    const std::vector<RawKind> kinds = rawKinds(r);
    RawRows out;
    for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<QVariant> &row = out.emplace_back(size_t(PQnfields(r)));
        for (int c = 0; c < PQnfields(r); ++c) {
            if (PQgetisnull(r, i, c))
                continue;
            const char *v = PQgetvalue(r, i, c);
            const int n = PQgetlength(r, i, c);
            switch (kinds[size_t(c)]) {
            case RawKind::Text:
                if (n > 0)
                    row[size_t(c)] = QString::fromUtf8(v, n);
                break;
            case RawKind::Timestamp:
                row[size_t(c)] = QDateTime::fromString(QString::fromLatin1(v, std::min(n, 19)), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
            case RawKind::Date:
                row[size_t(c)] = QDateTime(QDate::fromString(QString::fromLatin1(v, n), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                break;
            default:
                row[size_t(c)] = std::strtod(v, nullptr);
            }
        }
    }
    return out;
}

// Whether rows read one way are, value by value, the server's text; prints the first difference
// (its row counted from `firstRow`, where the rows are a slice of a longer result).
inline bool sameAsText(const char *what, const char *who, const RawRows &a, const RawRows &text, const std::vector<const char *> &columns,
                       size_t firstRow = 0)
{
    if (a.size() != text.size()) {
        std::printf("%s: %s gave %zu rows, the server's text %zu\n", what, who, a.size(), text.size());
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t c = 0; c < text[i].size(); ++c)
            if (c >= a[i].size() || a[i][c] != text[i][c] || a[i][c].isNull() != text[i][c].isNull()) {
                std::printf("%s: %s differs from the server's text at row %zu, column %s\n", what, who, firstRow + i, c < columns.size() ? columns[c] : "?");
                return false;
            }
    return true;
}

// The floor's binary decoding checked against the server's text of the same statement (or of the
// same slice of its rows, the first of them row `firstRow`).
inline bool binaryAsText(const char *what, const PGresult *binary, const PGresult *text, size_t firstRow = 0)
{
    RawRows decoded;
    readRaw<true>(binary, &decoded);
    std::vector<const char *> columns;
    for (int c = 0; c < PQnfields(text); ++c)
        columns.push_back(PQfname(text, c));
    return sameAsText(what, "the floor's binary reading", decoded, rawTextRows(text), columns, firstRow);
}

}  // namespace bench
