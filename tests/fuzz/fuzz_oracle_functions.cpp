// The Oracle functions of the stand-in with arguments of any type and value: the input names a
// function and its arguments (text, number or date), separated by zero bytes.
#include "FuzzSupport.h"

#include <QVariantMap>

#include <cstdint>
#include <cstring>
#include <exception>

namespace {
// The first input byte modulo the 29 entries picks the name, so position is part of the input
// format: byte 30 gives index 1, NVL2. Adding or reordering names makes saved inputs reach other
// functions.
const char *const kFunctions[] = {"NVL", "NVL2", "DECODE", "TRUNC", "ROUND", "TO_CHAR", "TO_DATE", "TO_NUMBER",
                                  "ADD_MONTHS", "LAST_DAY", "MONTHS_BETWEEN", "INSTR", "LPAD", "RPAD", "GREATEST",
                                  "LEAST", "UPPER", "LOWER", "INITCAP", "SUBSTR", "REPLACE", "CONCAT", "MOD",
                                  "FLOOR", "CEIL", "POWER", "SIGN", "TRIM", "LIKE"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // At least one byte is needed, both to read data[0] and to keep size - 1 from wrapping.
    if (size < 1 || size > 2048)
        return 0;
    const char *fn = kFunctions[data[0] % (sizeof(kFunctions) / sizeof(kFunctions[0]))];
    QStringList args;
    QVariantMap binds;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // Splitting an empty array would give one empty part, thus one NULL argument; the check keeps
    // the call without arguments reachable.
    const QList<QByteArray> parts = rest.isEmpty() ? QList<QByteArray>() : rest.split('\0');
    for (qsizetype i = 0; i < parts.size() && i < 5; ++i) {
        const QByteArray &p = parts[i];
        const QString name = QStringLiteral("A%1").arg(i);
        const char kind = p.isEmpty() ? 'x' : p[0];
        const QByteArray value = p.mid(1);
        if (kind == 'n' || kind == 'd') {
            // Length decides the reading: exactly eight bytes are copied as a raw double, so
            // "12345678" is not parsed as digits; other lengths are parsed, with 0 for unreadable
            // text.
            double d = 0;
            if (value.size() == 8)
                std::memcpy(&d, value.constData(), 8);  // any bit pattern, infinities and NaN included
            else
                d = QString::fromLatin1(value).toDouble();
            binds.insert(name, d);
            args << (kind == 'd' ? QStringLiteral("TO_DATE(:%1)").arg(name) : QLatin1Char(':') + name);
        } else if (kind == 'x') {
            args << QStringLiteral("NULL");
        } else {
            binds.insert(name, QString::fromUtf8(value));
            args << QLatin1Char(':') + name;
        }
    }
    // LIKE is an operator, so two or more arguments make a CASE expression; with fewer it takes
    // the plain call form.
    const QString call = QString::fromLatin1(fn) == QLatin1String("LIKE") && args.size() >= 2
                             ? QStringLiteral("CASE WHEN %1 LIKE %2 THEN 1 ELSE 0 END").arg(args[0], args[1])
                             : QStringLiteral("%1(%2)").arg(QString::fromLatin1(fn), args.join(QLatin1Char(',')));
    try {
        fuzzSession().exec(QStringLiteral("SELECT %1 FROM DUAL").arg(call), binds);
    } catch (const std::exception &) {
    }
    return 0;
}
