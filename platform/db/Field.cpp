/*
 * Turns field values into texts and native types and back: dates, numbers, Delphi number formats
 * and edit masks, and on top of them the typed reads and writes of TField. A read finds the
 * current value through Value() or CurrentCell(), in a packed row, a row of variants or the
 * dataset's own lookup, and then converts it. A write brings the value to the field's type where
 * it can and hands it to the dataset, which holds the rows. Fields of one dataset share its
 * unpacked-row state, so even const reads may change it.
 */
#include "db/Field.h"
#include "db/EditMask.h"

#include "db/DataSet.h"
#include "db/DatabaseError.h"
#include "db/PackedRowsRead.h"
#include "sys/FormatSettings.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Covers both a variant without a type and one that has a type but no value.
bool isNullValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Tries date with time, then date alone at midnight, then time alone, and ISO last. Within a group
// the first pattern that fits wins. On failure ok is false and the returned value is invalid, so
// callers must test ok first.
QDateTime parseDateTime(const QString &text, bool &ok)
{
    const QString t = text.trimmed();
    for (const char *pattern : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(pattern));
        if (dt.isValid()) {
            ok = true;
            return dt;
        }
    }
    for (const char *pattern : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(pattern));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy, so years before 1950 move up a century:
            // "05/03/24" becomes 2024 while "05/03/75" stays 1975. The pattern is checked too,
            // because a year typed in full as 1924 must stay as typed.
            if (d.year() < 1950 && QLatin1String(pattern) == QLatin1String("dd/MM/yy"))
                d = d.addYears(100);
            ok = true;
            return QDateTime(d, QTime(0, 0));
        }
    }
    // A time alone is that time of day zero, as the original's conversion reads it.
    for (const char *pattern : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(pattern));
        if (h.isValid()) {
            ok = true;
            return QDateTime(QDate(1899, 12, 30), h);
        }
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    ok = iso.isValid();
    return iso;
}

// The decimal digits of |value| rounded to `decimals` places, halves away from zero, read from
// its 15 significant digits (so 2.675 rounds as the 2.675 it stands for).
void decimalDigits(double value, int decimals, QString &intPart, QString &fracPart)
{
    value = std::fabs(value);
    if (value == 0) {
        intPart.clear();
        fracPart = QString(decimals, QLatin1Char('0'));
        return;
    }
    // Scientific notation gives one digit, 14 decimals and an exponent. 2.675 becomes the digits
    // 267500000000000 with point 1; for two decimals keep is 3, the digit after it is 5, and 267
    // rounds up to 268, giving "2" and "68".
    const QString e = QString::number(value, 'e', 14);
    const int ePos = e.indexOf(QLatin1Char('e'));
    const int exp = e.mid(ePos + 1).toInt();
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    int point = exp + 1;
    // Below 0.1 the zeros after the point are not among the digits and are put in front: 0.00123
    // has exponent -3 and point -2, so two zeros are added and the point moves to 0.
    if (point < 0) {
        digits = QString(-point, QLatin1Char('0')) + digits;
        point = 0;
    }
    // From 1e15 upwards the integer part is longer than the 15 digits and is filled with zeros.
    if (digits.size() < point)
        digits += QString(point - digits.size(), QLatin1Char('0'));
    const int keep = point + decimals;
    if (digits.size() > keep) {
        const bool up = digits[keep] >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[i] == QLatin1Char('9')) {
                    digits[i] = QLatin1Char('0');
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            // The carry ran off the front, so the number gains a digit: 9.996 at two decimals
            // turns 999 into 000, then 1000 with point 2, giving "10" and "00". This also covers
            // keep being 0, where 0.5 without decimals becomes "1".
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                ++point;
            }
        }
    } else {
        digits += QString(keep - digits.size(), QLatin1Char('0'));
    }
    // A result below one leaves intPart empty, not "0". FormatFloat() relies on this for its zero
    // test and adds the leading zeros the format asks for.
    intPart = digits.left(point);
    while (intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    fracPart = digits.mid(point);
}

// Splits a number format at the semicolons outside quotes. The quotes stay in the sections because
// analyse() and FormatFloat() read them again. The list has at least one entry, even for an empty
// format.
QStringList formatSections(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// What one section asks for: digit places before the point, the fewest integer digits, and the
// most and fewest decimals. "#,##0.0#" gives intPlaces 4, minInt 1, maxDec 2, minDec 1 and
// thousands on.
struct SectionInfo {
    int intPlaces = 0;
    int minInt = 0;
    int maxDec = 0;
    int minDec = 0;
    bool thousands = false;
};

SectionInfo analyse(const QString &section)
{
    SectionInfo info;
    bool inFrac = false;
    int firstZero = -1;
    int decCount = 0;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = section.indexOf(c, i + 1);
            // Skips to the closing quote so that quoted digits and commas do not count; without a
            // closing quote the rest of the section is literal.
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (inFrac) {
                ++decCount;
                if (c == QLatin1Char('0'))
                    info.minDec = decCount;
            } else {
                // The leftmost zero decides the minimum: in "0##" it is place 0 of 3, so minInt is
                // 3 and 7 shows as "007".
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = info.intPlaces;
                ++info.intPlaces;
            }
        } else if (c == QLatin1Char('.')) {
            inFrac = true;
        } else if (c == QLatin1Char(',')) {
            info.thousands = true;
        }
    }
    info.maxDec = decCount;
    info.minInt = firstZero < 0 ? 0 : info.intPlaces - firstZero;
    return info;
}

}  // namespace

// Dates and floating-point numbers follow the sys:: conversions, byte arrays are read as UTF-8,
// and a Null gives an empty text that cannot be told from an empty string.
QString valueToText(const QVariant &v)
{
    if (isNullValue(v))
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return sys::dateTimeToStr(v.toDateTime());
    case QMetaType::QDate:
        return sys::dateTimeToStr(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::Double:
    case QMetaType::Float:
        return sys::floatToStr(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// Picks a section by sign, rounds the number to that section's decimals, and then walks the
// section once, putting out literals and digits. Rounding comes first because it can add an
// integer digit or turn the value into zero.
QString FormatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return sys::floatToStr(value);
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    const QStringList sections = formatSections(format);
    int sec = 0;
    // An empty or absent second section leaves a negative number to the first one, and the minus
    // sign is then added at the end.
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        sec = 1;
    QString intPart, fracPart;
    SectionInfo info = analyse(sections[sec]);
    decimalDigits(value, info.maxDec, intPart, fracPart);
    // Zero is judged after rounding: with "0.00;-0.00;none", both 0.004 and -0.004 round to zero
    // and show "none". The digits are then made again, since the third section may have other
    // decimals.
    const bool zero = intPart.isEmpty() && fracPart.count(QLatin1Char('0')) == fracPart.size();
    if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        sec = 2;
        info = analyse(sections[sec]);
        decimalDigits(0, info.maxDec, intPart, fracPart);
    }
    const QString section = sections[sec];
    // Optional decimals that are zero are dropped down to minDec: 1.5 under "0.0#" is first "50"
    // and ends as "5".
    while (fracPart.size() > info.minDec && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    if (intPart.size() < info.minInt)
        intPart = QString(info.minInt - intPart.size(), QLatin1Char('0')) + intPart;

    const sys::FormatSettings &fs = sys::formatSettings();
    QString out;
    const int len = intPart.size();
    bool intDone = false;
    auto emitDigit = [&](int pos) {  // pos: index in intPart
        out += intPart[pos];
        const int fromRight = len - pos;  // 1 for the units digit
        // The separator follows a digit when a multiple of three digits remains to its right: in
        // 1234567 it comes after 1 and after 4.
        if (info.thousands && fromRight > 1 && (fromRight - 1) % 3 == 0)
            out += fs.ThousandSeparator;
    };
    int intIndex = 0;
    bool inFrac = false;
    int fracIndex = 0;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = section.indexOf(c, i + 1);
            out += section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (inFrac) {
                if (fracIndex < fracPart.size())
                    out += fracPart[fracIndex];
                ++fracIndex;
                continue;
            }
            // Digit places count from the right; the first one takes every digit beyond them.
            const int place = info.intPlaces - intIndex;
            // For 12345 under "#,##0" there are four places, so the first puts out 1 and 2 and the
            // others 3, 4 and 5. For 5 the first three places find no digit and put out nothing.
            if (intIndex == 0) {
                for (int p = 0; p < len && len - p >= place; ++p)
                    emitDigit(p);
            } else if (len - place >= 0) {
                emitDigit(len - place);
            }
            ++intIndex;
            if (intIndex == info.intPlaces)
                intDone = true;
        } else if (c == QLatin1Char('.')) {
            if (inFrac)
                continue;
            // A section such as ".00" has no integer place, so the whole integer part goes out
            // before the point: 12.5 shows 12 and then its decimals.
            if (!intDone && info.intPlaces == 0)
                for (int p = 0; p < len; ++p)
                    emitDigit(p);
            intDone = true;
            inFrac = true;
            // No separator is left hanging when all decimals were dropped: 3 under "0.##" is just
            // "3".
            if (!fracPart.isEmpty())
                out += fs.DecimalSeparator;
        } else if (c == QLatin1Char(',')) {
            // analyse() has already noted the comma; where it stands in the section makes no
            // difference.
            continue;
        } else {
            out += c;
        }
    }
    // A section with neither integer places nor a point still shows the number after its literals:
    // 12 under "Total " gives "Total 12". A zero has no integer digits here, so a third section of
    // plain text shows that text alone.
    if (!intDone && info.intPlaces == 0 && !inFrac)
        for (int p = 0; p < len; ++p)
            emitDigit(p);
    // A negative that rounds to zero shows no sign: -0.004 under "0.00" is "0.00". The second
    // section writes its own sign, hence the test for section 0.
    const bool roundedZero = intPart.count(QLatin1Char('0')) == intPart.size() && fracPart.count(QLatin1Char('0')) == fracPart.size();
    if (value < 0 && sec == 0 && !roundedZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

// One character of a Delphi edit mask as shown: a place the user types (its mask character and
// case conversion) or a literal.
struct MaskSlot {
    bool placeholder = false;
    QChar ch;      // the mask character, or the literal itself
    int caseMode;  // 1 upper, -1 lower, 0 as typed
};

bool isMaskPlaceholder(QChar c) { return QStringLiteral("LlAaCc09#").contains(c); }

// Makes one slot for each position shown, so a slot's index is also the index in an edit's full
// text, which MaskedTextToValue() relies on. "!" and the case marks take no slot; a case mark
// holds for the slots after it until the next mark.
std::vector<MaskSlot> maskSlots(const QString &mask)
{
    std::vector<MaskSlot> casas;
    int caseMode = 0;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('<') && i + 1 < mask.size() && mask[i + 1] == QLatin1Char('>')) {
            caseMode = 0;  // "<>": no case conversion
            ++i;
        } else if (c == QLatin1Char('>')) {
            caseMode = 1;
        } else if (c == QLatin1Char('<')) {
            caseMode = -1;
        } else if (c == QLatin1Char('\\')) {
            // The next character becomes a literal even if it is a mask character: a backslash
            // before 0 shows a plain 0.
            if (i + 1 < mask.size())
                casas.push_back({false, mask[++i], caseMode});
        } else if (isMaskPlaceholder(c)) {
            casas.push_back({true, c, caseMode});
        } else if (c == QLatin1Char('_')) {
            // An underscore in the mask is shown as a space.
            casas.push_back({false, QLatin1Char(' '), caseMode});
        } else {
            casas.push_back({false, c, caseMode});
        }
    }
    return casas;
}

}  // namespace

TEditMask ParseEditMask(const QString &editMask)
{
    // Sections: mask ; save literals (anything but "0" saves them) ; blank character.
    TEditMask m;
    QStringList sections;
    QString cur;
    for (int i = 0; i < editMask.size(); ++i) {
        // An escaped pair is kept whole, backslash included: an escaped semicolon does not end the
        // section, and maskSlots() still sees the character as a literal.
        if (editMask[i] == QLatin1Char('\\') && i + 1 < editMask.size()) {
            cur += editMask[i];
            cur += editMask[++i];
        } else if (editMask[i] == QLatin1Char(';') && sections.size() < 2) {
            sections << cur;
            cur.clear();
        } else {
            cur += editMask[i];
        }
    }
    sections << cur;
    m.Mask = sections.value(0);
    // A missing section keeps the default from TEditMask, so a mask without semicolons saves its
    // literals and uses "_" as blank.
    if (sections.size() > 1)
        m.SaveLiterals = sections.value(1).trimmed() != QLatin1String("0");
    if (sections.size() > 2 && !sections.value(2).isEmpty())
        m.Blank = sections.value(2).at(0);
    return m;
}

QString FormatMaskText(const QString &editMask, const QString &value)
{
    if (editMask.isEmpty())
        return value;
    const TEditMask m = ParseEditMask(editMask);
    const std::vector<MaskSlot> casas = maskSlots(m.Mask);
    // A stored value keeps the literals of a mask that saves them; a mask of placeholders only
    // has none to keep, and its positions take the value's first characters.
    const bool soPosicoes = std::all_of(casas.begin(), casas.end(), [](const MaskSlot &s) { return s.placeholder; });
    // The second test matters for a mask such as ">LLL", which saves literals by default but has
    // none: "abc" still goes through the slots and comes out as "ABC".
    if (m.SaveLiterals && !soPosicoes)
        return value;
    QString out;
    int v = 0;
    for (const MaskSlot &s : casas) {
        if (!s.placeholder) {
            out += s.ch;
            continue;
        }
        // Output ends at the first place left without a character, and value characters beyond the
        // mask are not shown: under "000.000;0" the value "1234" gives "123.4" and "1234567" gives
        // "123.456".
        if (v >= value.size())
            break;
        QChar ch = value[v++];
        if (s.caseMode > 0)
            ch = ch.toUpper();
        else if (s.caseMode < 0)
            ch = ch.toLower();
        out += ch;
    }
    return out;
}

QString EditMaskToInputMask(const QString &editMask)
{
    const TEditMask m = ParseEditMask(editMask);
    if (m.Mask.isEmpty())
        return QString();
    // Delphi 0 is a required digit and 9 an optional one; Qt has them the other way round.
    static const QHash<QChar, QChar> qt{
        {QLatin1Char('0'), QLatin1Char('9')}, {QLatin1Char('9'), QLatin1Char('0')}, {QLatin1Char('#'), QLatin1Char('#')},
        {QLatin1Char('L'), QLatin1Char('A')}, {QLatin1Char('l'), QLatin1Char('a')}, {QLatin1Char('A'), QLatin1Char('N')},
        {QLatin1Char('a'), QLatin1Char('n')}, {QLatin1Char('C'), QLatin1Char('X')}, {QLatin1Char('c'), QLatin1Char('x')},
    };
    // A literal that has a meaning in Qt's notation must be escaped, or Qt would read it as a
    // place or a mark.
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb<>!\\[]{};");
    QString out;
    int caseMode = 0;
    for (const MaskSlot &s : maskSlots(m.Mask)) {
        // A mark is written just where the case mode changes. Qt ends a conversion with "!", where
        // Delphi writes "<>".
        if (s.caseMode != caseMode) {
            out += s.caseMode > 0 ? QLatin1Char('>') : s.caseMode < 0 ? QLatin1Char('<') : QLatin1Char('!');
            caseMode = s.caseMode;
        }
        if (s.placeholder)
            out += qt.value(s.ch);
        else if (qtMeta.contains(s.ch))
            out += QLatin1Char('\\') + QString(s.ch);
        else
            out += s.ch;
    }
    // Qt takes the blank character after the semicolon: "00/00/0000;1;_" becomes "99/99/9999;_".
    return out + QLatin1Char(';') + (m.Blank == QLatin1Char(' ') ? QLatin1Char(' ') : m.Blank);
}

QString MaskedTextToValue(const QString &editMask, const QString &text)
{
    const TEditMask m = ParseEditMask(editMask);
    if (m.Mask.isEmpty() || m.SaveLiterals)
        return text;
    // The characters typed at the mask's places, literals and blanks left out.
    const std::vector<MaskSlot> casas = maskSlots(m.Mask);
    QString out;
    // Text and slots are walked in step, so the text must still hold its literals and blanks:
    // under "000.000;0;_" the text "123.4__" gives "1234". Spaces are left out even when the blank
    // is another character.
    for (int i = 0; i < int(casas.size()) && i < text.size(); ++i)
        if (casas[size_t(i)].placeholder && text[i] != m.Blank && text[i] != QLatin1Char(' '))
            out += text[i];
    return out;
}

TField::TField(TDataSet *dataSet, const QString &name, TFieldType type, int size, TFieldKind kind)
    : m_dataSet(dataSet), m_name(name), m_type(type), m_size(size), m_kind(kind)
{
}

int TField::DisplayWidth() const
{
    // A negative width means none was set, so 0 is a width of its own.
    if (m_displayWidth >= 0)
        return m_displayWidth;
    switch (m_type) {
    case TFieldType::String:
    case TFieldType::Memo:
        return m_size > 0 ? m_size : 20;
    case TFieldType::DateTime:
        return 18;
    default:
        return 10;
    }
}

QVariant TField::Value() const
{
    // While m_validating is set, reads give the value under validation in place of the row's;
    // CurrentCell() does the same for the typed getters.
    if (m_validating)
        return m_validateValue;
    // A data field of a fetched row never changed, as the dataset's fieldValue reads it first,
    // this field at hand: every read of a screen's fetched rows.
    const TDataSet *d = m_dataSet;
    const TDataSet::Row *r = d->readRow();
    // Only a data field has a column (-1 otherwise, past any count as a size).
    if (r && r->packed && !r->partial && size_t(m_column) < d->m_packedColumns) {
        // m_unpacked belongs to the dataset and is shared by its fields. It is pointed at this row
        // just when it holds another one, so reading several fields of a row selects it once.
        if (d->m_unpacked.row != r->packed)
            d->m_packedRows->select(r->packed, d->m_packedColumns, d->m_unpacked);
        return d->m_packedRows->read(d->m_unpacked, size_t(m_column));
    }
    return d->fieldValue(m_index);
}

QVariant TField::OldValue() const { return m_dataSet->fieldOldValue(m_index); }

[[gnu::always_inline]] inline db::PackedRows::Cell TField::CurrentCell() const
{
    using Cell = db::PackedRows::Cell;
    // The cell carries the address of the value, not a copy, so it is to be used at once, before
    // the field or the row changes.
    if (m_validating)
        return Cell{Cell::Held, 0, &m_validateValue, nullptr};
    // Value()'s steps, the packed row's value read in place.
    const TDataSet *d = m_dataSet;
    const TDataSet::Row *r = d->readRow();
    if (r && r->packed && !r->partial && size_t(m_column) < d->m_packedColumns) {
        if (d->m_unpacked.row != r->packed)
            d->m_packedRows->select(r->packed, d->m_packedColumns, d->m_unpacked);
        return d->m_packedRows->cell(d->m_unpacked, size_t(m_column));
    }
    // A data field of a row held as values (an in-memory table's, a changed row's): in place.
    if (r && !r->packed && !r->partial && m_kind == TFieldKind::fkData && m_index >= 0 && size_t(m_index) < r->values.size())
        return Cell{Cell::Held, 0, &r->values[size_t(m_index)], nullptr};
    // The cell keeps the address of what heldFieldValue() returns, so that must be a reference to
    // a value that outlives this call.
    return Cell{Cell::Held, 0, &d->heldFieldValue(m_index), nullptr};
}

namespace {

// The typed reads of a text and of a value, as the getters give them.
double textFloat(const QString &text)
{
    double d = 0;
    if (!sys::strToFloat(text, d))
        throw Exception(MensagemValorInvalido(text, TFieldType::Float));
    return d;
}

// A text must be a whole number: "3.5" throws here, while a number 3.5 is rounded by integerOf().
// These reads throw a plain Exception, whereas convert() throws EDatabaseError for the same
// message.
int textInteger(const QString &text)
{
    bool ok = false;
    const int i = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(MensagemValorInvalido(text, TFieldType::Integer));
    return i;
}

QDateTime textDateTime(const QString &text)
{
    bool ok = false;
    const QDateTime dt = parseDateTime(text, ok);
    if (!ok)
        throw Exception(MensagemValorInvalido(text, TFieldType::DateTime));
    return dt;
}

double floatOf(const QVariant &v)
{
    // A number held as a double or a whole number, as a grid's edited values mostly are: itself,
    // or 0 for a Null.
    switch (v.typeId()) {
    case QMetaType::Double:
        // The switch has fixed the type, so the stored number can be read in place without a
        // conversion.
        return v.data_ptr().is_null ? 0 : *static_cast<const double *>(v.constData());
    case QMetaType::Int:
        return v.data_ptr().is_null ? 0 : *static_cast<const int *>(v.constData());
    case QMetaType::LongLong:
        return v.data_ptr().is_null ? 0 : double(*static_cast<const qlonglong *>(v.constData()));
    default:
        break;
    }
    if (isNullValue(v))
        return 0;
    // A date counts as its number of days, the inverse of dateTimeOf(), which reads a double as
    // days.
    if (v.typeId() == QMetaType::QDateTime)
        return sys::dateTimeToDays(v.toDateTime());
    if (v.typeId() == QMetaType::QString)
        return textFloat(v.toString());
    return v.toDouble();
}

int integerOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && !isNullValue(v))
        return textInteger(v.toString());
    // nearbyint() follows the current rounding mode, by default halves to even: 2.5 gives 2 and
    // 3.5 gives 4. decimalDigits() rounds halves away from zero, so a formatted text can differ
    // from the integer read.
    return int(std::nearbyint(floatOf(v)));
}

QDateTime dateTimeOf(const QVariant &v)
{
    if (isNullValue(v))
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::Double)
        return sys::daysToDateTime(v.toDouble());
    return textDateTime(v.toString());
}

// A Null's, a number's or a date's cell as the double its value converts to.
template <class DateOf>
double cellNumber(const db::PackedRows::Cell &c, DateOf dateOf)
{
    using Cell = db::PackedRows::Cell;
    // Whatever is neither Null nor Number is taken as a date, so callers must deal with Text and
    // Held cells first. A date's cell number goes through dateOf() before it is turned into days.
    return c.kind == Cell::Null ? 0 : c.kind == Cell::Number ? c.number : sys::dateTimeToDays(dateOf(c.number));
}

}  // namespace

// The typed reads take the current value in place (CurrentCell): a fetched number or date as its
// double, a fetched text kept once as its string, anything else as held, each converted as its
// QVariant would be.
bool TField::IsNull() const
{
    const db::PackedRows::Cell c = CurrentCell();
    return c.kind == db::PackedRows::Cell::Held ? isNullValue(*c.value) : c.kind == db::PackedRows::Cell::Null;
}

QString TField::AsString() const
{
    using Cell = db::PackedRows::Cell;
    const Cell c = CurrentCell();
    switch (c.kind) {
    case Cell::Null:
        return QString();
    case Cell::Number:
        return sys::floatToStr(c.number);
    case Cell::Date:
        return sys::dateTimeToStr(m_dataSet->m_packedRows->dateOf(c.number));
    case Cell::Text:
        return *c.text;
    case Cell::Held:
        break;
    }
    // Held is the one kind that leaves the switch. A string is returned as it is, without a pass
    // through valueToText().
    if (c.value->typeId() == QMetaType::QString)
        return *static_cast<const QString *>(c.value->constData());
    return valueToText(*c.value);
}

double TField::AsFloat() const
{
    using Cell = db::PackedRows::Cell;
    const Cell c = CurrentCell();
    if (c.kind == Cell::Text)
        return textFloat(*c.text);
    if (c.kind == Cell::Held)
        return floatOf(*c.value);
    return cellNumber(c, [this](double days) { return m_dataSet->m_packedRows->dateOf(days); });
}

int TField::AsInteger() const
{
    using Cell = db::PackedRows::Cell;
    const Cell c = CurrentCell();
    if (c.kind == Cell::Text)
        return textInteger(*c.text);
    if (c.kind == Cell::Held)
        return integerOf(*c.value);
    return int(std::nearbyint(cellNumber(c, [this](double days) { return m_dataSet->m_packedRows->dateOf(days); })));
}

QDateTime TField::AsDateTime() const
{
    using Cell = db::PackedRows::Cell;
    const Cell c = CurrentCell();
    switch (c.kind) {
    case Cell::Null:
        return QDateTime();
    case Cell::Number:
        return sys::daysToDateTime(c.number);
    case Cell::Date:
        return m_dataSet->m_packedRows->dateOf(c.number);
    case Cell::Text:
        return textDateTime(*c.text);
    case Cell::Held:
        break;
    }
    return dateTimeOf(*c.value);
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (isNullValue(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        // After trimming and upper-casing, these four texts are true and any other text is false,
        // without an error.
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S") || s == QLatin1String("1");
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toDouble() != 0;
}

// A text as a text field keeps it: a String's cut to its size, the empty text as Null.
static QVariant fieldText(QString s, TFieldType type, int size)
{
    // A size of 0 or less sets no limit, and a Memo is not cut: "abcdef" in a String of size 4 is
    // kept as "abcd".
    if (type == TFieldType::String && size > 0 && s.size() > size)
        s.truncate(size);
    return s.isEmpty() ? QVariant() : QVariant(std::move(s));
}

// Brings a value to the type this field stores, or throws EDatabaseError when a text or value
// cannot be read as that type. Null stays Null. A text of blanks alone becomes Null for numbers
// and dates, but a text field keeps it, as fieldText() turns just the empty text into Null.
QVariant TField::convert(const QVariant &value) const
{
    if (isNullValue(value))
        return QVariant();
    switch (m_type) {
    case TFieldType::String:
    case TFieldType::Memo:
        return fieldText(value.typeId() == QMetaType::QString ? value.toString() : valueToText(value), m_type, m_size);
    case TFieldType::Float:
    case TFieldType::Integer: {
        double d = 0;
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QString t = value.toString();
            if (t.trimmed().isEmpty())
                return QVariant();
            if (!sys::strToFloat(t, d))
                throw EDatabaseError(MensagemValorInvalido(t, m_type));
            break;
        }
        case QMetaType::QDateTime:
            d = sys::dateTimeToDays(value.toDateTime());
            break;
        case QMetaType::QDate:
            d = sys::dateToDays(value.toDate());
            break;
        case QMetaType::Bool:
            d = value.toBool() ? 1 : 0;
            break;
        default: {
            bool ok = false;
            d = value.toDouble(&ok);
            if (!ok)
                throw EDatabaseError(MensagemValorInvalido(value.toString(), TFieldType::Float));
        }
        }
        // Both number types share the parsing above, so an Integer field accepts a fraction and
        // rounds it: 2.7 is stored as 3.
        if (m_type == TFieldType::Integer)
            return int(std::nearbyint(d));
        return d;
    }
    case TFieldType::DateTime: {
        switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.toDateTime();
        case QMetaType::QDate:
            return QDateTime(value.toDate(), QTime(0, 0));
        case QMetaType::QString: {
            const QString t = value.toString();
            if (t.trimmed().isEmpty())
                return QVariant();
            bool ok = false;
            const QDateTime dt = parseDateTime(t, ok);
            if (!ok)
                throw EDatabaseError(MensagemValorInvalido(t, TFieldType::DateTime));
            return dt;
        }
        default:
            // Any other kind is read as a number of days.
            return sys::daysToDateTime(value.toDouble());
        }
    }
    case TFieldType::Blob:
        // Encoded as UTF-8, the same encoding valueToText() decodes byte arrays with.
        if (value.typeId() == QMetaType::QString)
            return value.toString().toUtf8();
        return value.toByteArray();
    default:
        return value;
    }
}

QString MensagemValorInvalido(const QString &text, TFieldType type)
{
    switch (type) {
    case TFieldType::Integer: return QStringLiteral("'%1' não é um valor inteiro válido").arg(text);
    case TFieldType::DateTime: return QStringLiteral("'%1' não é uma data válida").arg(text);
    default: return QStringLiteral("'%1' não é um valor numérico válido").arg(text);
    }
}

// displayText chooses between the text shown and the text offered for editing; OnGetText does not
// run here, text() looks after that.
QString TField::formatValue(const QVariant &v, bool displayText) const
{
    if (isNullValue(v))
        return QString();
    switch (m_type) {
    case TFieldType::Float:
    case TFieldType::Integer: {
        if (v.typeId() == QMetaType::QString)
            return v.toString();  // a text the database gave for a number column
        // Editing uses EditFormat and falls back to DisplayFormat when it is empty; display does
        // not look at EditFormat.
        const QString fmt = (displayText || EditFormat.isEmpty()) ? DisplayFormat : EditFormat;
        if (fmt.isEmpty())
            return m_type == TFieldType::Integer ? QString::number(qlonglong(std::nearbyint(v.toDouble()))) : sys::floatToStr(v.toDouble());
        return FormatFloat(fmt, v.toDouble());
    }
    case TFieldType::DateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::Double)
            dt = sys::daysToDateTime(v.toDouble());
        else
            return v.toString();
        // The edit text of a date leaves DisplayFormat aside and uses the general date text.
        if (displayText && !DisplayFormat.isEmpty())
            return sys::formatDateTime(DisplayFormat, dt);
        return sys::dateTimeToStr(dt);
    }
    case TFieldType::String:
        // The mask shapes the display text alone; the edit text is the plain value, without the
        // mask's literals added.
        if (displayText && !EditMask.isEmpty())
            return FormatMaskText(EditMask, valueToText(v));
        return valueToText(v);
    case TFieldType::Blob:
        return displayText ? QStringLiteral("(BLOB)") : QString();
    default:
        return valueToText(v);
    }
}

QString TField::text(bool displayText) const
{
    // A handler replaces the formatting altogether: t starts empty, so one that sets nothing shows
    // an empty text whatever the value. A handler that asks this field for DisplayText() or Text()
    // would come back here and recurse; it should read the value itself.
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<TField *>(this), t, displayText);
        return t;
    }
    return formatValue(Value(), displayText);
}

QString TField::DisplayText() const { return text(true); }
QString TField::Text() const { return text(false); }

void TField::SetValue(const QVariant &value) { m_dataSet->setFieldValue(this, value); }
// A value of the field's own kind goes in as it is, without a conversion through a variant.
void TField::SetAsString(const QString &value)
{
    // fieldText() applies the same cut and the same empty-to-Null rule as convert(), which this
    // path does not go through.
    if (m_type == TFieldType::String || m_type == TFieldType::Memo)
        m_dataSet->putFieldValue(this, fieldText(value, m_type, m_size), true, true);
    else
        SetValue(value);
}

void TField::SetAsInteger(int value)
{
    // The variant has to carry the field's own type, hence an int for Integer and a double for
    // Float.
    if (m_type == TFieldType::Integer)
        m_dataSet->putFieldValue(this, QVariant(value), true, true);
    else if (m_type == TFieldType::Float)
        m_dataSet->putFieldValue(this, QVariant(double(value)), true, true);
    else
        SetValue(value);
}

void TField::SetAsFloat(double value)
{
    // An Integer field is not written directly here, because the number would first have to be
    // rounded.
    if (m_type == TFieldType::Float)
        m_dataSet->putFieldValue(this, QVariant(value), true, true);
    else
        SetValue(value);
}
// An invalid date is written as Null, the counterpart of AsDateTime(), which reads a Null as an
// invalid date.
void TField::SetAsDateTime(const QDateTime &value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }

void TField::SetAsBoolean(bool value)
{
    // AsBoolean() reads "True" back as true, even when a field of size 1 has cut it to "T".
    if (m_type == TFieldType::String || m_type == TFieldType::Memo)
        SetValue(value ? QStringLiteral("True") : QStringLiteral("False"));
    else
        SetValue(value ? 1 : 0);
}
