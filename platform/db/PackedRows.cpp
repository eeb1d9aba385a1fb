#include "db/PackedRows.h"

#include "sys/FormatSettings.h"

#include <cstring>

namespace db {

static constexpr size_t kBlockSize = 256 * 1024;

void PackedRows::putSize(quint64 n)
{
    while (n >= 0x80) {
        m_current.push_back(char(0x80 | (n & 0x7f)));
        n >>= 7;
    }
    m_current.push_back(char(n));
}

static const char *getSize(const char *p, quint64 &n)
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

void PackedRows::addNumber(double value)
{
    m_current.push_back(char(Number));
    const char *b = reinterpret_cast<const char *>(&value);
    m_current.insert(m_current.end(), b, b + sizeof value);
}

void PackedRows::addDate(double days)
{
    m_current.push_back(char(Date));
    const char *b = reinterpret_cast<const char *>(&days);
    m_current.insert(m_current.end(), b, b + sizeof days);
}

void PackedRows::addText(const char *utf8, qsizetype size)
{
    m_current.push_back(char(Text));
    putSize(quint64(size));
    m_current.insert(m_current.end(), utf8, utf8 + size);
}

void PackedRows::addValue(const QVariant &value)
{
    if (!value.isValid()) {
        addNull();
        return;
    }
    m_current.push_back(char(Extra));
    putSize(m_extras.size());
    m_extras.push_back(value);
}

void PackedRows::endRow()
{
    const size_t n = m_current.size();
    if (n > m_blockFree) {
        // Rows never straddle blocks; a row larger than a block gets one of its own.
        const size_t size = std::max(kBlockSize, n);
        m_blocks.push_back(std::make_unique<char[]>(size));
        m_blockAt = m_blocks.back().get();
        m_blockFree = size;
    }
    std::memcpy(m_blockAt, m_current.data(), n);
    m_rows.push_back(m_blockAt);
    m_blockAt += n;
    m_blockFree -= n;
}

const char *PackedRows::skip(const char *p)
{
    quint64 n = 0;
    switch (*p++) {
    case Number:
    case Date:
        return p + 8;
    case Text:
        p = getSize(p, n);
        return p + n;
    case Extra:
        return getSize(p, n);
    default:
        return p;
    }
}

QVariant PackedRows::decode(const char *p) const
{
    const char tag = *p++;
    quint64 n = 0;
    double d;
    switch (tag) {
    case Number:
        std::memcpy(&d, p, sizeof d);
        return d;
    case Date:
        std::memcpy(&d, p, sizeof d);
        return sys::daysToDateTime(d);
    case Text:
        p = getSize(p, n);
        return QString::fromUtf8(p, qsizetype(n));
    case Extra:
        getSize(p, n);
        return m_extras[size_t(n)];
    default:
        return QVariant();
    }
}

QVariant PackedRows::value(const char *row, size_t column) const
{
    const char *p = row;
    for (size_t i = 0; i < column; ++i)
        p = skip(p);
    return decode(p);
}

std::vector<QVariant> PackedRows::values(const char *row, size_t columns) const
{
    std::vector<QVariant> out;
    out.reserve(columns);
    const char *p = row;
    for (size_t i = 0; i < columns; ++i) {
        out.push_back(decode(p));
        p = skip(p);
    }
    return out;
}

// Whether a text already read equals packed UTF-8 (ASCII compared in place, the rest decoded).
static bool sameText(const QVariant &v, const char *p, qsizetype n)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString &s = *static_cast<const QString *>(v.constData());
    if (s.size() != n) {
        for (qsizetype i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) >= 0x80)
                return s == QString::fromUtf8(p, n);
        return false;
    }
    const QChar *c = s.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        if (b >= 0x80)
            return s == QString::fromUtf8(p, n);
        if (c[i].unicode() != b)
            return false;
    }
    return true;
}

void PackedRows::unpack(const char *row, size_t columns, Unpacked &into) const
{
    into.row = row;
    into.values.resize(columns);
    into.bits.resize(columns);
    const char *p = row;
    for (size_t i = 0; i < columns; ++i) {
        const char tag = *p;
        const char *next = skip(p);
        QVariant &v = into.values[i];
        quint64 bits = 0;
        switch (tag) {
        case Number:
        case Date:
            std::memcpy(&bits, p + 1, sizeof bits);
            if (into.bits[i] != bits || v.typeId() != (tag == Date ? QMetaType::QDateTime : QMetaType::Double) || !v.isValid())
                v = decode(p);
            into.bits[i] = bits;
            break;
        case Text: {
            quint64 n = 0;
            const char *text = getSize(p + 1, n);
            if (!sameText(v, text, qsizetype(n)))
                v = QString::fromUtf8(text, qsizetype(n));
            break;
        }
        default:
            v = decode(p);
            into.bits[i] = ~quint64(0);  // a number after this value is decoded, whatever its bits
        }
        p = next;
    }
}

}  // namespace db
