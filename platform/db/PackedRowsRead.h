#pragma once
// The steps of reading a packed row's value, in line where a value is read: the packed rows'
// own readers and the fields' typed reads (a cell is taken for every value a screen reads, and
// a call and a copy of the cell each time were a third of reading it). Internal to the dataset
// layer: included by PackedRows.cpp and Field.cpp only.
#include "db/PackedRows.h"

#include <cstring>

namespace db {
namespace packed {

inline const char *getSize(const char *p, quint64 &n)
{
    n = 0;
    int shift = 0;
    unsigned char b;
    do {
        b = static_cast<unsigned char>(*p++);
        n |= quint64(b & 0x7f) << shift;
        shift += 7;
    } while (b & 0x80);
    return p;
}

// The compact numbers' and dates' tags (PackedRows::kWhole1 and kDay1 on), and the kept texts'.
enum CompactTag : char { Whole1 = PackedRows::kWhole1, Whole2, Whole3, Whole4, Day1, Day2, Day3, Day4, TextRef };
static_assert(int(Whole1) > int(PackedRows::Raw::Extra), "the compact tags follow the kinds");
static_assert(Day1 == PackedRows::kDay1 && TextRef == PackedRows::kTextRef, "the tags as the header writes them");

inline bool compactTag(char tag) { return tag >= Whole1 && tag <= Day4; }

// The value under a compact tag at p (in line: every read of a key or a code takes it).
[[gnu::always_inline]] inline double compactValue(const char *p)
{
    const auto byte = [p](int i) { return quint32(static_cast<unsigned char>(p[1 + i])); };
    switch ((*p - Whole1) & 3) {
    case 0:
        return double(qint8(p[1]));
    case 1:
        return double(qint16(quint16(byte(0) | byte(1) << 8)));
    case 2:
        return double(qint32((byte(0) | byte(1) << 8 | byte(2) << 16) << 8) >> 8);  // the sign carried up
    default:
        return double(qint32(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24));
    }
}

// Where the value packed at p ends.
[[gnu::always_inline]] inline const char *skipValue(const char *p)
{
    using Raw = PackedRows::Raw;  // the tags are the kinds
    quint64 n = 0;
    switch (*p++) {
    case Raw::Number:
    case Raw::Date:
        return p + 8;
    case Raw::Text:
        p = getSize(p, n);
        return p + n;
    case Raw::Extra:
    case TextRef:
        return getSize(p, n);
    case Whole1: case Day1: return p + 1;
    case Whole2: case Day2: return p + 2;
    case Whole3: case Day3: return p + 3;
    case Whole4: case Day4: return p + 4;
    default:
        return p;
    }
}

// Where the row's column starts: the starts up to it found each from the one before, once a row.
[[gnu::always_inline]] inline const char *columnStart(PackedRows::Unpacked &from, size_t column)
{
    if (from.found <= column) {
        const char **at = from.at.data();
        size_t k = from.found;
        const char *q = at[k - 1];
        do {
            q = skipValue(q);
            at[k] = q;
        } while (++k <= column);
        from.found = k;
    }
    return from.at[column];
}

}  // namespace packed

[[gnu::always_inline]] inline PackedRows::Cell PackedRows::cell(Unpacked &from, size_t column) const
{
    using namespace packed;
    // Numbers and dates from their bytes, as read() takes them; the value read() holds, if any,
    // stays as it is (its bits still describe it).
    const char *p = columnStart(from, column);
    switch (const char tag = *p) {
    case Null:
        return Cell{};
    case Number:
    case Date: {
        double d;
        std::memcpy(&d, p + 1, sizeof d);
        return Cell{tag == Date ? Cell::Date : Cell::Number, d, nullptr, nullptr};
    }
    case Whole1: case Whole2: case Whole3: case Whole4:
        return Cell{Cell::Number, compactValue(p), nullptr, nullptr};
    case Day1: case Day2: case Day3: case Day4:
        return Cell{Cell::Date, compactValue(p), nullptr, nullptr};
    case TextRef: {
        quint64 number = quint8(p[1]);
        if (number >= 0x80)
            getSize(p + 1, number);
        // The string made for it, once made, is at hand (as read() takes it).
        const bool made = number < m_keptStrings.size() && !m_keptStrings[size_t(number)].isNull();
        return Cell{Cell::Text, 0, nullptr, made ? &m_keptStrings[size_t(number)] : &keptText(size_t(number))};
    }
    default:
        return Cell{Cell::Held, 0, &read(from, column), nullptr};
    }
}

}  // namespace db
