// NOVRA_FRO.DESCRICAO_EQUIPAMENTO(codigo): the vehicle's description as the fleet shows it (its
// own description, else its model's, followed by its plate); Null for an unknown vehicle.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

// The constant exists for its initialiser, which registers the function.
const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_FRO.DESCRICAO_EQUIPAMENTO"), [](Session &s, Args &a) -> QVariant {
        const QVariant codigo = a.value(0, "P_CODIGO_EQUIPAMENTO");
        if (codigo.isNull())
            return QVariant();
        // The left join keeps a vehicle that has no model; its description then comes from its own
        // row alone.
        const db::ExecResult r = s.exec(QStringLiteral("SELECT TRIM(NVL(E.DESCRICAO, M.DESCRICAO)), TRIM(E.NUMERO_PLACA) "
                                                       "FROM NOVRA_FRO.EQUIPAMENTO E "
                                                       "LEFT JOIN NOVRA_FRO.MODELO M ON M.CODIGO_MODELO = E.CODIGO_MODELO "
                                                       "WHERE E.CODIGO_EQUIPAMENTO = :c"),
                                        {{QStringLiteral("c"), codigo.toDouble()}});
        if (r.result.rows.empty())
            return QVariant();
        const QString descricao = r.result.rows[0][0].toString();
        const QString placa = r.result.rows[0][1].toString();
        // Without a plate the description stands alone, and it is empty text when the vehicle has
        // neither.
        if (placa.isEmpty())
            return descricao;
        // The separator appears only between two filled parts: "TRUCK" and "ABC1234" give "TRUCK -
        // ABC1234", while a missing description gives "ABC1234".
        return descricao.isEmpty() ? placa : descricao + QStringLiteral(" - ") + placa;
    });
    return true;
}();

}  // namespace
