// The order header's discounts: novra_ven.pkg_condicao_desconto gives, for a company, agent,
// client, charge species and payment condition, the rate of the discount agreement that fits
// them best (DESCONTO_PROMOCIONAL, DESCONTO_ESPECIAL, DESCONTO_FINANCEIRO) and the ceiling a user
// may type up to (the "_ATE" columns). An agreement fits when each of its agent, client, species
// and condition is empty or the one asked; among those that fit, the one naming the most of them
// wins (the lowest key on a tie). Without an agreement, or with an empty column, the answer is 0.
// NOVRA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA names a delivery place as a combo shows it.
#include "oracle/Registry.h"
#include "oracle/Session.h"

using namespace oracle;

namespace {

QVariant melhorCondicao(Session &s, Args &a, const QString &coluna)
{
    const QVariantMap b{{QStringLiteral("e"), a.value(0)}, {QStringLiteral("r"), a.value(1)}, {QStringLiteral("c"), a.value(2)},
                        {QStringLiteral("s"), a.value(3)}, {QStringLiteral("p"), a.value(4)}};
    const QVariant v = s.scalar(QStringLiteral("SELECT NVL(%1, 0) FROM (\n"
                                               "  SELECT D.%1, D.ID_CONDICAO_DESCONTO,\n"
                                               "         CASE WHEN D.CODIGO_REPRESENTANTE IS NULL THEN 0 ELSE 1 END\n"
                                               "       + CASE WHEN D.CODIGO_CLIENTE IS NULL THEN 0 ELSE 1 END\n"
                                               "       + CASE WHEN D.ID_ESPECIE_COBRANCA IS NULL THEN 0 ELSE 1 END\n"
                                               "       + CASE WHEN D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL THEN 0 ELSE 1 END PESO\n"
                                               "    FROM NOVRA_VEN.CONDICAO_DESCONTO D\n"
                                               "   WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = :e)\n"
                                               "     AND (D.CODIGO_REPRESENTANTE IS NULL OR D.CODIGO_REPRESENTANTE = :r)\n"
                                               "     AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = :c)\n"
                                               "     AND (D.ID_ESPECIE_COBRANCA IS NULL OR D.ID_ESPECIE_COBRANCA = :s)\n"
                                               "     AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = :p)\n"
                                               "   ORDER BY PESO DESC, D.ID_CONDICAO_DESCONTO)\n"
                                               " WHERE ROWNUM = 1")
                                    .arg(coluna),
                                b);
    return v.isNull() ? QVariant(0) : v;
}

const bool registered = [] {
    const char *const funcoes[][2] = {{"DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL"}, {"DESCONTO_PROMOCIONAL_ATE", "DESCONTO_PROMOCIONAL_ATE"},
                                      {"DESCONTO_ESPECIAL", "DESCONTO_ESPECIAL"},       {"DESCONTO_ESPECIAL_ATE", "DESCONTO_ESPECIAL_ATE"},
                                      {"DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO"},   {"DESCONTO_FINANCEIRO_ATE", "DESCONTO_FINANCEIRO_ATE"}};
    for (const auto &f : funcoes) {
        const QString coluna = QString::fromLatin1(f[1]);
        registerFunction(QStringLiteral("NOVRA_VEN.PKG_CONDICAO_DESCONTO.") + QString::fromLatin1(f[0]),
                         [coluna](Session &s, Args &a) -> QVariant { return melhorCondicao(s, a, coluna); });
    }
    registerFunction(QStringLiteral("NOVRA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA"), [](Session &s, Args &a) -> QVariant {
        return s.scalar(QStringLiteral("SELECT NVL(L.NUMERO_MATRICULA, L.SEQUENCIAL_LOCAL_ENTREGA) || ' - ' || NVL(L.RAZAO_SOCIAL, '')"
                                       " || ' - ' || NVL(L.ENDERECO, '') FROM NOVRA_FIN.LOCAL_ENTREGA L WHERE L.SEQUENCIAL_LOCAL_ENTREGA = :l"),
                        {{QStringLiteral("l"), a.value(0)}});
    });
    return true;
}();

}  // namespace
