// NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA (product sequence, quantity): a
// quantity of a product in the unit of the product's material. A product in the material's own
// unit (or without a unit of its own) counts as it stands; a product in another unit holds
// QUANTIDADE_CAIXA of the material per unit (none or zero: one). A quantity without a product
// known to the register stays as it is. Four decimals.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA"), [](Session &s, Args &a) -> QVariant {
        const QVariant produto = a.value(0, "P_SEQUENCIAL_PRODUTO");
        const QVariant quantidade = a.value(1, "P_QUANTIDADE");
        if (quantidade.isNull())
            return QVariant();
        const double q = quantidade.toDouble();
        if (produto.isNull())
            return q;
        const db::ExecResult r = s.exec(QStringLiteral("SELECT P.CODIGO_UNIDADE_MEDIDA, M.CODIGO_UNIDADE_MEDIDA, P.QUANTIDADE_CAIXA FROM NOVRA_VEN.PRODUTO P\n"
                                                       "  LEFT JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                                       " WHERE P.SEQUENCIAL_PRODUTO = :p"),
                                        {{QStringLiteral("p"), produto.toDouble()}});
        if (r.result.rows.empty())
            return q;
        const auto &l = r.result.rows[0];
        const QString unidade = l[0].toString().trimmed().toUpper(), doMaterial = l[1].toString().trimmed().toUpper();
        const double caixa = l[2].isNull() || l[2].toDouble() == 0 ? 1.0 : l[2].toDouble();
        const double fator = unidade.isEmpty() || unidade == doMaterial ? 1.0 : caixa;
        return std::round(q * fator * 10000.0) / 10000.0;
    });
    return true;
}();

}  // namespace
