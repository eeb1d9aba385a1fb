// NOVRA_NFE.DESCRICAO_SITUACAO and DESCRICAO_FORMA_EMISSAO: the texts of an NF-e's situation
// and emission form.
#include "oracle/Registry.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_NFE.DESCRICAO_SITUACAO"), [](Session &, Args &a) -> QVariant {
        const QString s = a.value(0).toString().trimmed().toUpper();
        if (s == QLatin1String("D"))
            return QStringLiteral("Em Digitação");
        if (s == QLatin1String("P"))
            return QStringLiteral("Em Processamento");
        if (s == QLatin1String("A"))
            return QStringLiteral("Autorizada");
        if (s == QLatin1String("G"))
            return QStringLiteral("Denegada");
        if (s == QLatin1String("C"))
            return QStringLiteral("Cancelada");
        if (s == QLatin1String("I"))
            return QStringLiteral("Inutilizada");
        if (s == QLatin1String("R"))
            return QStringLiteral("Rejeitada");
        return QString();
    });
    registerFunction(QStringLiteral("NOVRA_NFE.DESCRICAO_FORMA_EMISSAO"), [](Session &, Args &a) -> QVariant {
        switch (a.value(0).toInt()) {
        case 1: return QStringLiteral("Normal");
        case 2: return QStringLiteral("Contingência FS");
        case 3: return QStringLiteral("Contingência SCAN");
        case 4: return QStringLiteral("Contingência DPEC");
        case 5: return QStringLiteral("Contingência FS-DA");
        case 6: return QStringLiteral("Contingência SVC-AN");
        case 7: return QStringLiteral("Contingência SVC-RS");
        case 9: return QStringLiteral("Contingência off-line NFC-e");
        default: return QString();
        }
    });
    return true;
}();

}  // namespace
