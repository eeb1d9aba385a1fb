// NOVRA.FORMATA_RG_INSCRICAO: the recipient's state registration (or, for a natural person, the
// identity number) as printed on a form: "ISENTO" when there is none or it says so; a São Paulo
// registration of twelve digits as ###.###.###.###; any other as stored, trimmed.
#include "oracle/Registry.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA.FORMATA_RG_INSCRICAO"), [](Session &, Args &a) -> QVariant {
        const QString inscricao = a.value(0).toString().trimmed();
        const QString uf = a.value(2).toString().trimmed().toUpper();
        if (inscricao.isEmpty() || inscricao.toUpper().startsWith(QLatin1String("ISENT")))
            return QStringLiteral("ISENTO");
        QString digitos;
        for (const QChar c : inscricao)
            if (c.isDigit())
                digitos += c;
        if (uf == QLatin1String("SP") && digitos.size() == 12 && digitos.size() == inscricao.size())
            return digitos.mid(0, 3) + '.' + digitos.mid(3, 3) + '.' + digitos.mid(6, 3) + '.' + digitos.mid(9, 3);
        return inscricao;
    });
    return true;
}();

}  // namespace
