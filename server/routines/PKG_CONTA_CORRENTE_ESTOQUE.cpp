// NOVRA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA (material code, quantity, unit): the
// quantity in the material's stock unit. Typed in the stock unit (or without a unit) it stays;
// in another unit it is multiplied by that unit's factor for the material; a unit without a
// factor, or an unknown material, gives 0 (the caller then keeps its own conversion).
// NOVRA_MAT.CUSTO_MEDIO (material code, day, company): the average unit cost of the material over
// the company's incoming items entered up to the day (cancelled and denied notes left out), value
// over quantity to six places; 0 when none.
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <QDateTime>
#include <cmath>

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA"), [](Session &s, Args &a) -> QVariant {
        const QVariant material = a.value(0, "P_CODIGO_MATERIAL");
        const double quantidade = a.value(1, "P_QUANTIDADE").toDouble();
        const QString unidade = a.value(2, "P_UNIDADE").toString().trimmed().toUpper();
        if (material.isNull())
            return 0.0;
        const QVariant estoque = s.scalar(QStringLiteral("SELECT MAX(NVL(CODIGO_UNIDADE_MEDIDA, ' ')) FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :m"),
                                          {{QStringLiteral("m"), material.toDouble()}});
        if (estoque.isNull())
            return 0.0;
        if (unidade.isEmpty() || unidade == estoque.toString().trimmed().toUpper())
            return quantidade;
        const QVariant fator = s.scalar(QStringLiteral("SELECT MAX(FATOR) FROM NOVRA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :m "
                                                       "AND UPPER(TRIM(UNIDADE_MEDIDA_CONVERSAO)) = :u"),
                                        {{QStringLiteral("m"), material.toDouble()}, {QStringLiteral("u"), unidade}});
        if (fator.isNull())
            return 0.0;
        return std::round(quantidade * fator.toDouble() * 10000.0) / 10000.0;
    });
    registerFunction(QStringLiteral("NOVRA_MAT.CUSTO_MEDIO"), [](Session &s, Args &a) -> QVariant {
        const QVariant material = a.value(0, "P_CODIGO_MATERIAL");
        const QVariant dia = a.value(1, "P_DATA");
        const QVariant empresa = a.value(2, "P_CODIGO_EMPRESA");
        if (material.isNull() || dia.isNull() || empresa.isNull())
            return 0.0;
        const db::ExecResult r = s.exec(
            QStringLiteral("SELECT SUM(NVL(I.VALOR_TOTAL, 0)), SUM(I.QUANTIDADE) FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                           "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                           " WHERE I.CODIGO_MATERIAL = :m AND N.CODIGO_EMPRESA = :e AND I.QUANTIDADE > 0\n"
                           "   AND TRUNC(N.DATA_ENTRADA) <= TRUNC(:d) AND NVL(N.SITUACAO, 'A') NOT IN ('C', 'R')"),
            {{QStringLiteral("m"), material.toDouble()}, {QStringLiteral("e"), empresa.toDouble()}, {QStringLiteral("d"), dia.toDateTime()}});
        if (r.result.rows.empty() || r.result.rows[0][1].isNull() || r.result.rows[0][1].toDouble() <= 0)
            return 0.0;
        return std::round(r.result.rows[0][0].toDouble() / r.result.rows[0][1].toDouble() * 1e6) / 1e6;
    });
    return true;
}();

}  // namespace
