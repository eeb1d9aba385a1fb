// What the stand-alone invoice forms select per note: its operation code and description, its ICMS
// rate and its IPI value, all from the note and its tax lines. Each has its PostgreSQL twin in
// NOTA_AVULSA.pg.sql.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace server {
namespace {

QVariant daNota(Session &s, const QString &sql, const QVariant &nota)
{
    if (nota.isNull())
        return QVariant();
    return s.scalar(sql, {{QStringLiteral("n"), nota.toDouble()}});
}

const bool registered = [] {
    // NOVRA_VEN.CODIGO_NATUREZA(note): the note's CFOP, else its operation code, else the code of
    // its first taxed line; Null for an unknown note.
    registerFunction(QStringLiteral("NOVRA_VEN.CODIGO_NATUREZA"), [](Session &s, Args &a) -> QVariant {
        return daNota(s,
                      QStringLiteral("SELECT NVL(NS.CFOP, NVL(TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO),\n"
                                     "       (SELECT TO_CHAR(MIN(T.CODIGO_NATUREZA_OPERACAO)) FROM NOVRA_FIS.TRIBUTACAO_SAIDA T\n"
                                     "         WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)))\n"
                                     "  FROM NOVRA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :n"),
                      a.value(0));
    });
    // NOVRA_VEN.DESCRICAO_NATUREZA(note): the description of the outgoing operation of that code.
    registerFunction(QStringLiteral("NOVRA_VEN.DESCRICAO_NATUREZA"), [](Session &s, Args &a) -> QVariant {
        return daNota(s,
                      QStringLiteral("SELECT MIN(NO.DESCRICAO) FROM NOVRA_MAT.NATUREZA_OPERACAO NO\n"
                                     " WHERE NO.TIPO_NATUREZA = 'S' AND TO_CHAR(NO.CODIGO_NATUREZA_OPERACAO) = NOVRA_VEN.CODIGO_NATUREZA(:n)"),
                      a.value(0));
    });
    // NOVRA_FIS.ALIQUOTA_ICMS(note): the highest rate of its taxed ICMS lines; 0 without any.
    registerFunction(QStringLiteral("NOVRA_FIS.ALIQUOTA_ICMS"), [](Session &s, Args &a) -> QVariant {
        const QVariant v = daNota(s,
                                  QStringLiteral("SELECT NVL(MAX(ALIQUOTA), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                                 " WHERE SEQUENCIAL_NOTA_SAIDA = :n AND TIPO_IMPOSTO = 1 AND TIPO_TRIBUTACAO = 1"),
                                  a.value(0));
        return v.isNull() ? 0.0 : v.toDouble();
    });
    // NOVRA_FIS.VALOR_IPI(note): the tax of its taxed IPI lines; 0 without any.
    registerFunction(QStringLiteral("NOVRA_FIS.VALOR_IPI"), [](Session &s, Args &a) -> QVariant {
        const QVariant v = daNota(s,
                                  QStringLiteral("SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                                 " WHERE SEQUENCIAL_NOTA_SAIDA = :n AND TIPO_IMPOSTO = 2 AND TIPO_TRIBUTACAO = 1"),
                                  a.value(0));
        return v.isNull() ? 0.0 : v.toDouble();
    });
    return true;
}();

}  // namespace
}  // namespace server
