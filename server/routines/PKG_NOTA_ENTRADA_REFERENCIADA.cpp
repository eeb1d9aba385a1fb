// NOVRA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA (invoice): which accounts the invoice's cost
// distribution may take. This is the database's choice: 1 when the invoice relates incoming
// invoices that carry cost lines (their accounts), 2 when its items' material groups name a
// stock-expense account for its company (those accounts), 0 otherwise (no restriction). Its
// PostgreSQL twin is PKG_NOTA_ENTRADA_REFERENCIADA.pg.sql.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

const bool registered = [] {
    registerFunction(QStringLiteral("NOVRA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA"), [](Session &s, Args &a) -> QVariant {
        const QVariantMap k{{QStringLiteral("k"), a.value(0, "P_SEQUENCIAL_NOTA_ENTRADA")}};
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
                                    "  JOIN NOVRA_MAT.NOTA_ENTRADA_CUSTO C ON C.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA\n"
                                    " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :k"),
                     k)
                .toInt()
            > 0)
            return 1;
        if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                    "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                                    "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                                    "  JOIN NOVRA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
                                    "       AND G.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                                    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :k AND G.CONTA_DESPESA_ESTOQUE IS NOT NULL"),
                     k)
                .toInt()
            > 0)
            return 2;
        return 0;
    });
    return true;
}();

}  // namespace
