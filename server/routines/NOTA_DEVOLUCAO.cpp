// What the return-invoice forms read of a return's entry note: its operation (CFOP), the entry
// operation whose name is printed, the ICMS rate and the IPI credited, each from the note's tax
// lines and items. Each has its PostgreSQL twin in NOTA_DEVOLUCAO.pg.sql.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace server {
namespace {

QVariant consulta(Session &s, const QString &sql, const QVariant &nota)
{
    if (nota.isNull())
        return QVariant();
    return s.scalar(sql, {{QStringLiteral("n"), nota.toDouble()}});
}

// The ICMS lines of the note (tax type 1) with the largest base.
const QString kIcmsMaiorBase = QStringLiteral(
    "  FROM NOVRA_MAT.TRIBUTACAO_ENTRADA T\n"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :n AND T.CODIGO_TIPO_IMPOSTO = 1\n"
    "   AND NVL(T.BASE_CALCULO, 0) = (SELECT MAX(NVL(X.BASE_CALCULO, 0)) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA X\n"
    "                                  WHERE X.SEQUENCIAL_NOTA_ENTRADA = :n AND X.CODIGO_TIPO_IMPOSTO = 1)");

const bool registered = [] {
    // NOVRA_MAT.F_NATUREZA_OPERACAO(entry note): the note's operation, that of its ICMS line of the
    // largest base (the lowest code on a tie), else the lowest of its items'; Null without either.
    registerFunction(QStringLiteral("NOVRA_MAT.F_NATUREZA_OPERACAO"), [](Session &s, Args &a) -> QVariant {
        const QVariant icms = consulta(s, QStringLiteral("SELECT MIN(T.CODIGO_NATUREZA_OPERACAO)\n") + kIcmsMaiorBase, a.value(0));
        if (!icms.isNull())
            return icms;
        return consulta(s, QStringLiteral("SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"),
                        a.value(0));
    });
    // NOVRA_MAT.NATUREZA_DEVOLUCAO(entry note): the return operation of the note, the lowest of the
    // operations of its tax lines and items that is registered as an entry operation; Null without.
    registerFunction(QStringLiteral("NOVRA_MAT.NATUREZA_DEVOLUCAO"), [](Session &s, Args &a) -> QVariant {
        return consulta(s,
                        QStringLiteral("SELECT MIN(NO.CODIGO_NATUREZA_OPERACAO) FROM NOVRA_MAT.NATUREZA_OPERACAO NO\n"
                                       " WHERE NO.TIPO_NATUREZA = 'E' AND NO.CODIGO_NATUREZA_OPERACAO IN (\n"
                                       "       SELECT T.CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :n\n"
                                       "       UNION SELECT I.CODIGO_NATUREZA_OPERACAO FROM NOVRA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n)"),
                        a.value(0));
    });
    // NOVRA_MAT.F_ALIQUOTA_ICMS(entry note): the rate of its ICMS line of the largest base; 0 without.
    registerFunction(QStringLiteral("NOVRA_MAT.F_ALIQUOTA_ICMS"), [](Session &s, Args &a) -> QVariant {
        const QVariant v = consulta(s, QStringLiteral("SELECT MAX(NVL(T.ALIQUOTA, 0))\n") + kIcmsMaiorBase, a.value(0));
        return v.isNull() ? 0.0 : v.toDouble();
    });
    // NOVRA_MAT.F_VALOR_IPI(entry note): the IPI credited on its IPI lines (tax type 2); 0 without.
    registerFunction(QStringLiteral("NOVRA_MAT.F_VALOR_IPI"), [](Session &s, Args &a) -> QVariant {
        const QVariant v = consulta(s,
                                    QStringLiteral("SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA\n"
                                                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_TIPO_IMPOSTO = 2"),
                                    a.value(0));
        return v.isNull() ? 0.0 : v.toDouble();
    });
    return true;
}();

}  // namespace
}  // namespace server
