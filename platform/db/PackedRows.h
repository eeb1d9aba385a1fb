#pragma once
// Fetched rows kept compactly: each row one run of bytes in a shared arena (a tag per value, then
// 8 bytes for a number or a date, or the UTF-8 text), turned back into QVariants when read. A
// dataset keeps the rows of a query this way until a row is edited, so a large result costs
// about the size of its values rather than a QVariant and a string object per value. A short
// text met again (a name, a town, a situation down a column) is kept once: later rows hold its
// number, and a reader gives each such text as one string made once for the result.
#include <QDateTime>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace db {

class PackedRows {
public:
    PackedRows() = default;
    PackedRows(const PackedRows &) = delete;
    PackedRows &operator=(const PackedRows &) = delete;

    // Building: values in column order between beginRow and endRow.
    void beginRow()
    {
        m_current.size = 0;
        m_rowTexts.clear();
    }
    void addNull() { *m_current.grow(1) = char(Null); }
    void addNumber(double value) { addCompact(char(Number), kWhole1, value); }
    void addDate(double days) { addCompact(char(Date), kDay1, days); }  // read back as sys::daysToDateTime(days)
    void addText(const char *utf8, qsizetype size);
    void addValue(const QVariant &value);  // anything else, kept as it is
    // A value known only once every row is read (a total of the whole result): each row holds a
    // reference to one slot, set after the rows are in.
    size_t reserveSlot();
    void addSlot(size_t slot);
    void setSlot(size_t slot, const QVariant &value) { m_extras[slot] = value; }
    void endRow();

    size_t rowCount() const { return m_rows.size(); }
    const char *row(size_t index) const { return m_rows[index]; }
    // The rows in a new order: order[i] is the index of the row that becomes row i.
    void reorderRows(const std::vector<size_t> &order);
    void releaseRowIndex() { std::vector<const char *>().swap(m_rows); }  // the rows are held elsewhere

    QVariant value(const char *row, size_t column) const;
    std::vector<QVariant> values(const char *row, size_t columns) const;

    // One row unpacked for reading, a column when it is first read; the next row unpacked into
    // it keeps the values that did not change, and a text seen lately in the column is taken
    // again rather than decoded (a text or date repeated down a column costs nothing).
    struct Unpacked {
        static constexpr size_t kRecent = 8;  // texts kept per column
        const char *row = nullptr;
        std::vector<QVariant> values;
        std::vector<quint64> bits;          // the 8 bytes of each number or date as packed
        std::vector<const char *> at;       // where each column of the row starts, found as read
        size_t found = 0;                   // columns whose start is in `at`
        std::vector<quint32> fresh;         // values[i] is the row's already when fresh[i] == stamp
        quint32 stamp = 0;                  // one per row selected
        std::vector<QString> recent;        // kRecent texts per column
        std::vector<quint64> recentHash;    // the hash of each of them
        std::vector<quint8> recentNext;     // the slot a new text goes to, per column
    };
    void unpack(const char *row, size_t columns, Unpacked &into) const;  // every column at once
    void select(const char *row, size_t columns, Unpacked &into) const;  // the row, nothing read yet
    const QVariant &read(Unpacked &from, size_t column) const;
    // A value of the row read without making a QVariant (the fields' typed reads): a number or a
    // date as its double, straight off the packed bytes; a text kept once as the result's string
    // of it; any other text or value as the value read() holds for it. Each gives what read() would.
    struct Cell {
        enum Kind : char { Null, Number, Date, Text, Held } kind = Null;
        double number = 0;                // a number, or a date's days
        const QVariant *value = nullptr;  // Held: the value itself
        const QString *text = nullptr;    // Text
    };
    inline Cell cell(Unpacked &from, size_t column) const;  // in line from PackedRowsRead.h
    // The date read() gives for a Date cell's days.
    const QDateTime &dateOf(double days) const { return date(days); }

    // Reading a row's values in column order without making QVariants of them (the TX2 writers
    // write a text straight from its UTF-8).
    struct Raw {
        enum Kind : char { Null, Number, Date, Text, Extra } kind = Null;
        const char *text = nullptr;  // a text's UTF-8
        qsizetype size = 0;
    };
    // The value packed at p, and where the next one starts.
    const char *raw(const char *p, Raw &out) const;
    QVariant decodeAt(const char *p) const { return decode(p); }

    // A whole number (or a date at midnight) of up to four bytes is kept in as many bytes as it
    // needs, little-endian and signed, under tags past the kinds: kWhole1 + n - 1 and kDay1 + n - 1
    // hold n bytes. kTextRef is a text kept once, by its number.
    static constexpr char kWhole1 = 5, kDay1 = 9, kTextRef = 13;

private:
    enum Tag : char { Null = Raw::Null, Number = Raw::Number, Date = Raw::Date, Text = Raw::Text, Extra = Raw::Extra };
    static const char *skip(const char *p);
    QVariant decode(const char *p) const;
    const QDateTime &date(double days) const;
    void putSize(quint64 n);
    void putTextRef(qint64 number)
    {
        if (number < 0x80) {  // the number in one byte
            char *p = m_current.grow(2);
            p[0] = char(kTextRef);
            p[1] = char(number);
        } else {
            *m_current.grow(1) = char(kTextRef);
            putSize(quint64(number));
        }
    }
    [[gnu::noinline]] void addTextBySlot(const char *utf8, qsizetype size);
    // Numbers and dates: whole, within 32 bits and not -0 (whose sign a whole number would lose),
    // in one to four bytes under `one`'s tags, else the 8 bytes of the double under `eight`.
    void addCompact(char eight, char one, double value)
    {
        if (value >= -2147483648.0 && value <= 2147483647.0 && value == double(qint32(value)) && !(value == 0 && std::signbit(value))) {
            const qint32 n = qint32(value);
            const quint32 bits = quint32(n);
            if (n >= -0x80 && n < 0x80) {
                char *p = m_current.grow(2);
                p[0] = one;
                p[1] = char(bits);
            } else if (n >= -0x8000 && n < 0x8000) {
                char *p = m_current.grow(3);
                p[0] = char(one + 1);
                p[1] = char(bits);
                p[2] = char(bits >> 8);
            } else if (n >= -0x800000 && n < 0x800000) {
                char *p = m_current.grow(4);
                p[0] = char(one + 2);
                p[1] = char(bits);
                p[2] = char(bits >> 8);
                p[3] = char(bits >> 16);
            } else {
                char *p = m_current.grow(5);
                p[0] = char(one + 3);
                p[1] = char(bits);
                p[2] = char(bits >> 8);
                p[3] = char(bits >> 16);
                p[4] = char(bits >> 24);
            }
            return;
        }
        char *p = m_current.grow(1 + sizeof value);
        *p = eight;
        std::memcpy(p + 1, &value, sizeof value);
    }
    // The kept texts' UTF-8, by number (each where the text was first packed), and the string of
    // each once a reader asked for it.
    struct KeptText {
        const char *utf8;
        qsizetype size;
    };
    const QString &keptText(size_t number) const;

    // The row being built: grows without clearing what it is about to overwrite.
    struct Buffer {
        std::unique_ptr<char[]> data;
        size_t size = 0, capacity = 0;
        char *grow(size_t n)
        {
            if (size + n > capacity) {
                const size_t c = std::max(capacity * 2, size + n + 64);
                std::unique_ptr<char[]> d(new char[c]);
                if (size)
                    std::memcpy(d.get(), data.get(), size);
                data = std::move(d);
                capacity = c;
            }
            char *at = data.get() + size;
            size += n;
            return at;
        }
    };
    Buffer m_current;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockFree = 0;
    char *m_blockAt = nullptr;
    std::vector<const char *> m_rows;
    std::vector<QVariant> m_extras;
    // Whether the zone was looked at for this result: its dates are read in one zone.
    mutable bool m_zoneRead = false;
    // Short texts seen lately, by a hash of their bytes (two slots each): a text packed again while
    // a slot holds it is kept once. A slot names the text where its row was packed; the texts of
    // the row being built are put in their slots when it ends (their bytes have moved by then).
    struct TextSlot {
        quint64 hash = 0;
        const char *utf8 = nullptr;
        qsizetype size = -1;
        qint64 number = -1;  // its number among the kept texts, once it was met twice
    };
    struct RowText {
        quint64 hash;
        size_t at;  // where its bytes are in the row being built
        qsizetype size;
    };
    std::vector<TextSlot> m_textSlots;
    // Kept texts met lately, by their bytes as two words (a text met again down a column is found
    // without its hash or a read of the large table): a cache of m_kept, never its only record.
    struct RecentKept {
        quint64 first = 0, last = 0;
        qsizetype size = -1;
        qint64 number = -1;
    };
    std::vector<RecentKept> m_recentKept;
    std::vector<RowText> m_rowTexts;
    std::vector<KeptText> m_kept;
    mutable std::vector<QString> m_keptStrings;
};

}  // namespace db
