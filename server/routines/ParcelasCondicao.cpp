/*
 * Loads a payment condition's instalments and turns their percents into money; valoresParcelas
 * returns one value per entry of the list parcelasCondicao built, in the same order.
 */
#include "routines/ParcelasCondicao.h"

#include <cmath>

namespace routines {

namespace {
double centavos(double v) { return std::round(v * 100.0) / 100.0; }
}  // namespace

std::vector<ParcelaCondicao> parcelasCondicao(oracle::Session &s, const QVariant &condicao)
{
    std::vector<ParcelaCondicao> lista;
    if (!condicao.isNull()) {
        const db::ExecResult r = s.exec(QStringLiteral("SELECT NVL(QUANTIDADE_DIAS, 0), NVL(PERCENTUAL, 0) FROM NOVRA_VEN.PARCELA_CONDICAO "
                                                       "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :c ORDER BY NVL(PARCELA, 0), QUANTIDADE_DIAS"),
                                        {{QStringLiteral("c"), condicao}});
        for (const auto &row : r.result.rows)
            lista.push_back({row[0].toInt(), row[1].toDouble()});
    }
    // Covers both a Null condition and one with no stored rows, so the list is never returned
    // empty.
    if (lista.empty())
        lista.push_back({0, 100});
    return lista;
}

std::vector<double> valoresParcelas(const std::vector<ParcelaCondicao> &parcelas, double total)
{
    double soma = 0;
    for (const ParcelaCondicao &p : parcelas)
        soma += p.percentual;
    std::vector<double> valores;
    valores.reserve(parcelas.size());
    double lancado = 0;
    for (size_t i = 0; i < parcelas.size(); ++i) {
        // Dividing by the sum rather than by 100 lets percents that miss 100 still share the whole
        // total: 30 and 30 give one half each.
        const double parte = soma > 0 ? parcelas[i].percentual / soma : 1.0 / double(parcelas.size());
        // A total of 100 in three equal shares gives 33.33, 33.33 and then 100 - 66.66 = 33.34.
        const double valor = i + 1 == parcelas.size() ? centavos(total - lancado) : centavos(total * parte);
        lancado += valor;
        valores.push_back(valor);
    }
    return valores;
}

}  // namespace routines
