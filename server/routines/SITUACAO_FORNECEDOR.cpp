// NOVRA_MAT.SITUACAO_FORNECEDOR: a supplier's situation today: "B" while a block of it is in force
// (begun, not lifted), otherwise its registered situation; Null for an unknown supplier.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QDateTime>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.SITUACAO_FORNECEDOR"), [](Session &s, Args &a) -> QVariant {
        const QVariant codigo = a.value(0, "P_CODIGO_FORNECEDOR");
        if (codigo.isNull())
            return QVariant();
        const QVariantMap binds{{QStringLiteral("c"), codigo.toDouble()}, {QStringLiteral("h"), serverNow()}};
        const QVariant bloqueios = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :c "
                                                           "AND DATA_BLOQUEIO <= :h AND (DATA_DESBLOQUEIO IS NULL OR DATA_DESBLOQUEIO > :h)"),
                                            binds);
        if (bloqueios.toInt() > 0)
            return QStringLiteral("B");
        return s.scalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :c"),
                        {{QStringLiteral("c"), codigo.toDouble()}});
    });
    return true;
}();

}  // namespace
