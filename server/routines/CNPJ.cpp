// NOVRA_MAT.CNPJ: "S" when the CNPJ's check digits are right, "N" otherwise. The CNPJ may be
// alphanumeric (letters in its first twelve places); each character counts its code minus 48.
#include "oracle/Registry.h"
#include "routines/ChaveAcesso.h"

using namespace oracle;

namespace {

bool validCnpj(const QString &text)
{
    const QString d = server::cnpjCaracteres(text);
    if (d.size() != 14 || d.count(d[0]) == 14 || !d[12].isDigit() || !d[13].isDigit())
        return false;
    auto digit = [&](int len) {
        static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < len; ++i)
            sum += (d[i].unicode() - '0') * (len == 12 ? w1[i] : w2[i]);
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digit(12) == d[12].digitValue() && digit(13) == d[13].digitValue();
}

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.CNPJ"), [](Session &, Args &a) -> QVariant {
        return validCnpj(a.value(0).toString()) ? QStringLiteral("S") : QStringLiteral("N");
    });
    return true;
}();

}  // namespace
