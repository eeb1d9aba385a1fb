// NOVRA.FORMATA_CNPJ: the digits of a CNPJ as 99.999.999/9999-99 (fewer digits are zero-filled on
// the left); Null when the text holds no digit.
#include "oracle/Registry.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA.FORMATA_CNPJ"), [](Session &, Args &a) -> QVariant {
        QString d;
        for (const QChar c : a.value(0).toString())
            if (c.isDigit())
                d += c;
        if (d.isEmpty())
            return QVariant();
        d = d.rightJustified(14, QLatin1Char('0'));
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, d.size() - 10) +
               QLatin1Char('-') + d.right(2);
    });
    return true;
}();

}  // namespace
