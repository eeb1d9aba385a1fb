// The point of sale's small database functions: NOVRA_PDV.DESCRICAO_SITUACAO, the text of a
// coupon's situation, and NOVRA_PDV.FORMAT_DATE_PDV, a date and time written "DD/MM/YYYY
// HH24:MI:SS" read back as a date.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_PDV.DESCRICAO_SITUACAO"), [](Session &, Args &a) -> QVariant {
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
        if (s == QLatin1String("B"))
            return QStringLiteral("Não Transmitida");
        return QString();
    });
    registerFunction(QStringLiteral("NOVRA_PDV.FORMAT_DATE_PDV"), [](Session &s, Args &a) -> QVariant {
        const QString texto = a.value(0).toString().trimmed();
        if (texto.isEmpty())
            return QVariant();
        const db::ExecResult r = s.exec(QStringLiteral("SELECT TO_DATE(:t, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"), {{QStringLiteral("t"), texto}});
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    });
    return true;
}();

}  // namespace
