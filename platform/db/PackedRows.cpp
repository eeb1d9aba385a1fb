#include "db/PackedRows.h"
#include "db/PackedRowsRead.h"

#include "sys/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace db {

using namespace packed;

static constexpr size_t kBlockSize = 256 * 1024;
static constexpr size_t kFirstBlockSize = 4 * 1024;
// Bits no stored number has (SQLite keeps no NaN): the value was not read from packed bits.
static constexpr quint64 kNoBits = ~quint64(0);

void PackedRows::putSize(quint64 n)
{
    while (n >= 0x80) {
        *m_current.grow(1) = char(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *m_current.grow(1) = char(n);
}

// A text of 1 to 7 bytes as one word that tells it from any other of its size: its first and last
// four bytes (overlapping), or up to three bytes gathered, with the size (apart from the bytes:
// mixed in with them, "P" and "SP" hashed alike). Reads no byte past the text.
[[gnu::always_inline]] static inline quint64 shortTextWord(const char *text, qsizetype n)
{
    if (n >= 4) {
        quint32 a, b;
        std::memcpy(&a, text, sizeof a);
        std::memcpy(&b, text + n - 4, sizeof b);
        return (quint64(b) << 32) | a;
    }
    return quint64(static_cast<unsigned char>(text[0])) | quint64(static_cast<unsigned char>(text[n / 2])) << 8
        | quint64(static_cast<unsigned char>(text[n - 1])) << 16 | quint64(n) << 24;
}

// A hash of a text's bytes, a word at a time, that tells nearly every two texts apart (the
// bytes are compared too); `high` gathers the bytes' top bits (0 for ASCII).
[[gnu::always_inline]] static inline quint64 textHash(const char *text, qsizetype n, quint64 &high)
{
    quint64 hash = 0x9E3779B97F4A7C15ull ^ quint64(n);
    qsizetype i = 0;
    high = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, text + i, sizeof w);
        high |= w;
        hash = (hash ^ w) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    if (i < n) {
        // The last bytes as one word: the final eight (overlapping the loop's) when the text has
        // them, else the bytes themselves.
        quint64 w = 0;
        if (n >= 8)
            std::memcpy(&w, text + n - 8, sizeof w);
        else
            w = shortTextWord(text, n);
        high |= w;
        hash = (hash ^ w) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    return hash;
}

// Texts kept once are short ones (names, towns, codes); a result's first rows look for them
// among few slots, a large one among more.
static constexpr qsizetype kKeptTextMax = 64;
static constexpr size_t kFirstTextSlots = 64, kTextSlots = 4096;

// The first of a text's two slots (a pair side by side): a text whose slot a kept text holds still
// has the other. (Not named "slots": Qt defines that word away.)
static size_t textPairOf(quint64 hash, size_t count) { return size_t((hash * 0x9E3779B97F4A7C15ull) >> 40) & (count - 2); }

// Whether two runs of n bytes are the same, a word at a time (the last word overlapping the one
// before it); reads no byte past either.
[[gnu::always_inline]] static inline bool sameBytes(const char *a, const char *b, qsizetype n)
{
    const auto word = [](const char *p) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n >= 8) {
        for (qsizetype i = 0; i + 8 < n; i += 8)
            if (word(a + i) != word(b + i))
                return false;
        return word(a + n - 8) == word(b + n - 8);
    }
    if (n >= 4) {
        quint32 x, y, z, w;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        std::memcpy(&z, a + n - 4, 4);
        std::memcpy(&w, b + n - 4, 4);
        return x == y && z == w;
    }
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A text of 1 to 64 bytes as two words that tell it from any other text of its size: up to 16
// bytes its first and last eight (overlapping), a shorter one as shortTextWord; past 16 bytes the
// middle is compared apart. Reads no byte past the text.
[[gnu::always_inline]] static inline void textWords(const char *text, qsizetype n, quint64 &first, quint64 &last)
{
    if (n >= 8) {
        std::memcpy(&first, text, sizeof first);
        std::memcpy(&last, text + n - 8, sizeof last);
    } else {
        first = shortTextWord(text, n);
        last = 0;
    }
}

// The kept texts met lately, two to a place (the newer first): two texts of one place, met by
// turns, are both found. A result's first rows have few places, a large one more (as the slots).
static constexpr size_t kFirstRecentKept = 16, kRecentKept = 256;
static size_t recentKeptOf(quint64 first, quint64 last, qsizetype n, size_t count)
{
    return size_t(((first ^ (last * 31) ^ quint64(n)) * 0x9E3779B97F4A7C15ull) >> 56) & (count - 2);
}

void PackedRows::addText(const char *utf8, qsizetype size)
{
    // A text kept once and met lately: its number, from a few words compared (most texts of a
    // list's repeating columns); anything else by its hash among the slots.
    if (size > 0 && size <= kKeptTextMax && !m_recentKept.empty()) {
        quint64 first, last;
        textWords(utf8, size, first, last);
        const RecentKept *place = &m_recentKept[recentKeptOf(first, last, size, m_recentKept.size())];
        for (const RecentKept *recent = place; recent < place + 2; ++recent)
            if (recent->size == size && recent->first == first && recent->last == last
                && (size <= 16 || sameBytes(m_kept[size_t(recent->number)].utf8 + 8, utf8 + 8, size - 16))) {
                putTextRef(recent->number);
                return;
            }
    }
    addTextBySlot(utf8, size);
}

void PackedRows::addTextBySlot(const char *utf8, qsizetype size)
{
    if (size > 0 && size <= kKeptTextMax) {
        if (m_textSlots.empty()) {
            m_textSlots.resize(kFirstTextSlots);
            m_recentKept.resize(kFirstRecentKept);
        }
        quint64 high;
        const quint64 hash = textHash(utf8, size, high);
        TextSlot *pair = &m_textSlots[textPairOf(hash, m_textSlots.size())];
        const auto holds = [&](const TextSlot &s) { return s.hash == hash && s.size == size && sameBytes(s.utf8, utf8, size); };
        if (TextSlot *found = holds(pair[0]) ? &pair[0] : holds(pair[1]) ? &pair[1] : nullptr) {
            TextSlot &slot = *found;
            if (slot.number < 0) {
                slot.number = qint64(m_kept.size());
                m_kept.push_back({slot.utf8, size});
            }
            quint64 first, last;
            textWords(utf8, size, first, last);
            RecentKept *place = &m_recentKept[recentKeptOf(first, last, size, m_recentKept.size())];
            place[1] = place[0];
            place[0] = RecentKept{first, last, size, slot.number};
            putTextRef(slot.number);
            return;
        }
        if (pair[0].number < 0 || pair[1].number < 0)
            m_rowTexts.push_back({hash, m_current.size + 2, size});  // after its tag and one byte of size
    }
    if (size < 0x80) {  // the size in one byte
        char *p = m_current.grow(2 + size_t(size));
        p[0] = char(Text);
        p[1] = char(size);
        std::memcpy(p + 2, utf8, size_t(size));
        return;
    }
    *m_current.grow(1) = char(Text);
    putSize(quint64(size));
    std::memcpy(m_current.grow(size_t(size)), utf8, size_t(size));
}

const QString &PackedRows::keptText(size_t number) const
{
    if (m_keptStrings.size() < m_kept.size())
        m_keptStrings.resize(m_kept.size());
    QString &s = m_keptStrings[number];
    if (s.isNull())
        s = QString::fromUtf8(m_kept[number].utf8, m_kept[number].size);
    return s;
}

void PackedRows::addValue(const QVariant &value)
{
    if (!value.isValid()) {
        addNull();
        return;
    }
    *m_current.grow(1) = char(Extra);
    putSize(m_extras.size());
    m_extras.push_back(value);
}

size_t PackedRows::reserveSlot()
{
    m_extras.emplace_back();
    return m_extras.size() - 1;
}

void PackedRows::addSlot(size_t slot)
{
    *m_current.grow(1) = char(Extra);
    putSize(slot);
}

void PackedRows::reorderRows(const std::vector<size_t> &order)
{
    std::vector<const char *> rows(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        rows[i] = m_rows[order[i]];
    m_rows.swap(rows);
}

void PackedRows::endRow()
{
    const size_t n = m_current.size;
    if (n > m_blockFree) {
        // Rows never straddle blocks; a row larger than a block gets one of its own. Blocks start
        // small and double, so a query of a few rows does not pay for a large block, and they are
        // not zero-filled: every byte handed out is written before it is read.
        const size_t step = std::min(kBlockSize, kFirstBlockSize << std::min<size_t>(m_blocks.size(), 16));
        const size_t size = std::max(step, n);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_blockAt = m_blocks.back().get();
        m_blockFree = size;
    }
    if (n)
        std::memcpy(m_blockAt, m_current.data.get(), n);
    // The row's short texts, where they now stay, are the ones later rows find; a large result
    // gets more slots once it has many rows.
    if (m_rows.size() == 256 && !m_textSlots.empty() && m_textSlots.size() < kTextSlots) {
        std::vector<TextSlot> more(kTextSlots);
        for (const bool kept : {true, false})  // the kept texts placed first
            for (const TextSlot &slot : m_textSlots)
                if (slot.size >= 0 && (slot.number >= 0) == kept) {
                    TextSlot *pair = &more[textPairOf(slot.hash, more.size())];
                    if (TextSlot *to = pair[0].size < 0 ? &pair[0] : pair[1].size < 0 ? &pair[1] : nullptr)
                        *to = slot;
                }
        m_textSlots.swap(more);
        m_recentKept.assign(kRecentKept, RecentKept{});  // refilled as the kept texts are met again
    }
    // A text kept once keeps its slot: a text met once (a column's numbers or names that differ on
    // every row) takes only a slot no kept text holds, the first of its pair when it can (the one
    // there moving to the second, unless a kept text holds that).
    for (const RowText &t : m_rowTexts) {
        TextSlot *pair = &m_textSlots[textPairOf(t.hash, m_textSlots.size())];
        const TextSlot met{t.hash, m_blockAt + t.at, t.size, -1};
        if (pair[0].number < 0) {
            if (pair[1].number < 0)
                pair[1] = pair[0];
            pair[0] = met;
        } else if (pair[1].number < 0) {
            pair[1] = met;
        }
    }
    m_rowTexts.clear();
    m_rows.push_back(m_blockAt);
    m_blockAt += n;
    m_blockFree -= n;
}

const char *PackedRows::skip(const char *p) { return skipValue(p); }

const char *PackedRows::raw(const char *p, Raw &out) const
{
    if (*p == TextRef) {
        quint64 n = 0;
        p = getSize(p + 1, n);
        out.kind = Raw::Text;
        out.text = m_kept[size_t(n)].utf8;
        out.size = m_kept[size_t(n)].size;
        return p;
    }
    out.kind = !compactTag(*p) ? Raw::Kind(*p) : *p >= Day1 ? Raw::Date : Raw::Number;
    if (out.kind != Raw::Text)
        return skip(p);
    quint64 n = 0;
    out.text = getSize(p + 1, n);
    out.size = qsizetype(n);
    return out.text + n;
}

QVariant PackedRows::decode(const char *p) const
{
    if (compactTag(*p))
        return *p >= Day1 ? QVariant(date(compactValue(p))) : QVariant(compactValue(p));
    const char tag = *p++;
    quint64 n = 0;
    double d;
    switch (tag) {
    case Number:
        std::memcpy(&d, p, sizeof d);
        return d;
    case Date:
        std::memcpy(&d, p, sizeof d);
        return QVariant(date(d));
    case Text:
        p = getSize(p, n);
        return QString::fromUtf8(p, qsizetype(n));
    case Extra:
        getSize(p, n);
        return m_extras[size_t(n)];
    case TextRef:
        getSize(p, n);
        return keptText(size_t(n));
    default:
        return QVariant();
    }
}

const QDateTime &PackedRows::date(double days) const
{
    // The thread's dates converted lately serve every result, so a list read again or the next
    // search converts none of the dates it shares with the one before.
    if (!m_zoneRead) {
        sys::refreshTimeZone();
        m_zoneRead = true;
    }
    return sys::daysToDateTimeSameZone(days);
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

// Whether a text already read equals packed ASCII: eight characters a step (four for a short
// text, its first and last four), each byte widened to its UTF-16 unit. Reads no byte past the text.
static bool sameAscii(const QString &s, const char *p, qsizetype n)
{
    if (s.size() != n)
        return false;
    const ushort *c = reinterpret_cast<const ushort *>(s.constData());
    qsizetype i = 0;
#if defined(__SSE2__)
    const auto four = [&](qsizetype at) {
        quint32 b;
        std::memcpy(&b, p + at, sizeof b);
        const __m128i wide = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(b)), _mm_setzero_si128());
        const __m128i held = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(c + at));
        return (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, held)) & 0xFF) == 0xFF;
    };
    if (n >= 4 && n < 8)
        return four(0) && four(n - 4);
    for (; i + 8 <= n; i += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + i));
        const __m128i wide = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
        const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, held)) != 0xFFFF)
            return false;
    }
    if (i < n && n >= 8)
        return four(n - 4) && (n - i <= 4 || four(i));
#endif
    for (; i < n; ++i)
        if (c[i] != static_cast<unsigned char>(p[i]))
            return false;
    return true;
}

// What a value holds, read off its type without a call.
static const QtPrivate::QMetaTypeInterface *heldType(const QVariant &v) { return v.data_ptr().typeInterface(); }
// The value held in place, of the type heldType gave (numbers, dates and texts are kept in the
// variant itself, never shared).
template <class T>
static T &held(QVariant &v)
{
    return *static_cast<T *>(const_cast<void *>(v.constData()));
}
static const QtPrivate::QMetaTypeInterface *const kDoubleType = QMetaType::fromType<double>().iface();
static const QtPrivate::QMetaTypeInterface *const kDateType = QMetaType::fromType<QDateTime>().iface();
static const QtPrivate::QMetaTypeInterface *const kTextType = QMetaType::fromType<QString>().iface();

// A column's recent texts are searched until they keep missing (a column of numbers or names
// that differ on every row): after a whole round of misses the column's next 120 texts are
// decoded without the search, then it searches again. Kept in the column's recentNext: below
// kUniqueFrom the low 3 bits are the slot a new text takes and the next 4 the misses in a row; from
// kUniqueFrom on, the texts left to decode without searching, counted up to 255.
static constexpr quint8 kUniqueFrom = 136;

void PackedRows::select(const char *row, size_t columns, Unpacked &into) const
{
    into.row = row;
    if (into.values.size() != columns) {
        into.values.assign(columns, QVariant());
        into.bits.assign(columns, 0);
        into.recent.assign(columns * Unpacked::kRecent, QString());
        into.recentHash.assign(columns * Unpacked::kRecent, 0);
        into.recentNext.assign(columns, 0);
    }
    into.at.resize(columns);
    into.fresh.resize(columns);
    // Nothing of the row is read yet: a new stamp, and only the first column's start known.
    if (++into.stamp == 0) {
        std::fill(into.fresh.begin(), into.fresh.end(), 0);
        into.stamp = 1;
    }
    if (columns)
        into.at[0] = row;
    into.found = columns ? 1 : 0;
}

// A text of the row read: the previous row's or a recent one taken again when it is the same
// (their bits are the text's hash), else decoded.
[[gnu::always_inline]] static inline void readText(PackedRows::Unpacked &from, size_t column, QVariant &v, const char *p)
{
    using Unpacked = PackedRows::Unpacked;
    quint64 size = 0;
    const char *text = getSize(p + 1, size);
    const qsizetype n = qsizetype(size);
    // Whether the text is ASCII, and a hash that rules out nearly every text it is not before a
    // character is compared.
    quint64 high;
    const quint64 hash = textHash(text, n, high);
    const bool ascii = (high & 0x8080808080808080ull) == 0;
    QString decoded;
    if (!ascii)
        decoded = QString::fromUtf8(text, n);
    auto same = [&](const QString &s) { return ascii ? sameAscii(s, text, n) : s == decoded; };
    const quint64 previous = from.bits[column];
    from.bits[column] = hash;  // a text's bits are its hash
    if (previous == hash && heldType(v) == kTextType && same(*static_cast<const QString *>(v.constData())))
        return;
    quint8 &state = from.recentNext[column];
    if (state < kUniqueFrom) {
        QString *recent = &from.recent[column * Unpacked::kRecent];
        quint64 *recentHash = &from.recentHash[column * Unpacked::kRecent];
        for (size_t k = 0; k < Unpacked::kRecent; ++k) {
            if (recentHash[k] == hash && !recent[k].isNull() && same(recent[k])) {
                if (heldType(v) == kTextType && !v.data_ptr().is_shared)
                    held<QString>(v) = recent[k];
                else
                    v.setValue(recent[k]);
                state &= 7;  // no misses in a row
                return;
            }
        }
        if (ascii)
            decoded = QString::fromLatin1(text, n);
        const unsigned slot = state & 7, misses = (state >> 3) + 1u;
        recent[slot] = decoded;
        recentHash[slot] = hash;
        state = misses >= Unpacked::kRecent ? kUniqueFrom : quint8((misses << 3) | ((slot + 1) % Unpacked::kRecent));
    } else {
        state = state == 255 ? 0 : quint8(state + 1);
        // A text of a column whose texts differ on every row goes into the string the value holds
        // when no one else holds it and it has the room: no allocation a row.
        if (ascii && heldType(v) == kTextType && !v.data_ptr().is_shared) {
            QString &s = held<QString>(v);
            if (s.isDetached() && s.capacity() >= n) {
                s.resize(n);
                char16_t *out = reinterpret_cast<char16_t *>(s.data());
                for (qsizetype i = 0; i < n; ++i)
                    out[i] = static_cast<unsigned char>(text[i]);
                return;
            }
        }
        if (ascii)
            decoded = QString::fromLatin1(text, n);
    }
    if (heldType(v) == kTextType && !v.data_ptr().is_shared)
        held<QString>(v) = std::move(decoded);
    else
        v.setValue(std::move(decoded));
}

const QVariant &PackedRows::read(Unpacked &from, size_t column) const
{
    QVariant &v = from.values[column];
    if (from.fresh[column] == from.stamp)
        return v;
    from.fresh[column] = from.stamp;
    const char *p = columnStart(from, column);
    switch (const char tag = *p) {
    case Number:
    case Date:
    case Whole1: case Whole2: case Whole3: case Whole4:
    case Day1: case Day2: case Day3: case Day4: {
        // The bits of the value as a double, whichever way it was kept.
        double d;
        if (compactTag(tag))
            d = compactValue(p);
        else
            std::memcpy(&d, p + 1, sizeof d);
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        const bool isDate = tag == Date || tag >= Day1;
        if (from.bits[column] != bits || heldType(v) != (isDate ? kDateType : kDoubleType)) {
            const auto *type = heldType(v);
            if (isDate) {
                if (type == kDateType && !v.data_ptr().is_shared)
                    held<QDateTime>(v) = date(d);
                else
                    v.setValue(date(d));
            } else {
                if (type == kDoubleType && !v.data_ptr().is_shared)
                    held<double>(v) = d;
                else
                    v.setValue(d);
            }
        }
        from.bits[column] = bits;
        break;
    }
    case Text:
        readText(from, column, v, p);
        break;
    case TextRef: {
        // A text kept once: the result's one string of it, taken unless the value holds it.
        // A number below 128 is its one byte; the string made for it, once made, is at hand.
        quint64 number = quint8(p[1]);
        if (number >= 0x80)
            getSize(p + 1, number);
        const QString &kept = number < m_keptStrings.size() && !m_keptStrings[size_t(number)].isNull() ? m_keptStrings[size_t(number)]
                                                                                                        : keptText(size_t(number));
        if (heldType(v) == kTextType && !v.data_ptr().is_shared) {
            QString &text = held<QString>(v);
            if (text.constData() != kept.constData())
                text = kept;
        } else {
            v.setValue(kept);
        }
        from.bits[column] = kNoBits;
        break;
    }
    case Null:
        if (heldType(v))
            v = QVariant();
        from.bits[column] = kNoBits;
        break;
    default:
        v = decode(p);
        // A number read here (an expression's first row) leaves no bits to compare with.
        from.bits[column] = kNoBits;
    }
    return v;
}

void PackedRows::unpack(const char *row, size_t columns, Unpacked &into) const
{
    select(row, columns, into);
    for (size_t i = 0; i < columns; ++i)
        read(into, i);
}

}  // namespace db
