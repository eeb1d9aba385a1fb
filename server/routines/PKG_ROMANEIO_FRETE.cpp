// Freight of a load list: NOVRA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO (the carrier's
// price table for the delivery sector, the vehicle's fleet type and the sector's distance, plus
// the load list's expenses, shared over the orders) and CALCULAR_FRETE_MANUAL (a typed price per
// kg over the truck's capacity, shared by gross weight). Both write the orders' share to pay
// (VALOR_FRETE_PAGAR) and the load list's total (VALOR_FRETE).
#include "oracle/Registry.h"
#include "oracle/Session.h"

#include <cmath>
#include <vector>

using namespace oracle;

namespace {

// Database rounding: halves away from zero.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// pedidos() fills this by position, so the field order is part of the contract: changing it here
// without changing that call would swap weight and expense, both doubles, with no compile error.
struct Pedido {
    QVariant seq;
    double bruto = 0;
    double despesa = 0;
    // False keeps the order out of the weight base and gives it a share of zero.
    bool rateio = true;
};

// An order's gross weight: the stored gross quantity, else the invoiced quantity plus its
// packaging (not for carcasses).
std::vector<Pedido> pedidos(Session &s, const QVariant &romaneio)
{
    // NVL falls back only on null, so a stored gross quantity of 0 stays 0. Worked fallback: 10
    // invoiced, individual packaging 0.05 times 4, box 0.5 and tare 0.1 give 0.8 per unit, so 10 +
    // 0.8 * 10 = 18; for class 'CCO' it stays 10. The left joins keep items that have no packaging
    // row. Sorting by key fixes which order comes last and so receives the rounding cents in
    // rateia.
    const auto r = s.exec(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, NVL(P.DESPESA_ADICIONAL, 0), NVL(P.RATEIO_FRETE, 1),\n"
                       "  (SELECT NVL(SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_FATURAR, 0) +\n"
                       "      CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0 ELSE\n"
                       "        (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))\n"
                       "        * NVL(I.QUANTIDADE_FATURAR, 0) END)), 0)\n"
                       "     FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                       "     LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       "     LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
                       "    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
                       "  FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :r ORDER BY P.SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("r"), romaneio}});
    std::vector<Pedido> lista;
    // The select's column order differs from the struct's: the weight is column 3, the expense
    // column 1. A null apportioning flag was read as 1, so an order takes part unless the flag
    // says otherwise.
    for (const auto &row : r.result.rows)
        lista.push_back({row[0], row[3].toDouble(), row[1].toDouble(), row[2].toInt() == 1});
    return lista;
}

// Returns the first row as a map from upper-case column name to value; an empty map means no row,
// which the callers test. When two columns share a name the later one replaces the earlier, so
// added columns need an alias if the table already has that name.
QVariantMap linha(Session &s, const QString &sql, const QVariantMap &binds)
{
    const auto r = s.exec(sql, binds);
    QVariantMap m;
    if (r.result.rows.empty())
        return m;
    for (int i = 0; i < int(r.result.columns.size()); ++i)
        m.insert(r.result.columns[i].name.toUpper(), r.result.rows[0][i]);
    return m;
}

// The share is overwritten, not added to, so a recalculation replaces the previous result. Orders
// without a share are written too, with 0, which clears an old value.
void gravaPedido(Session &s, const QVariant &pedido, double valor)
{
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :v WHERE SEQUENCIAL_PEDIDO = :p"),
           {{QStringLiteral("v"), valor}, {QStringLiteral("p"), pedido}});
}

void gravaTotal(Session &s, const QVariant &romaneio, double total)
{
    s.exec(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET VALOR_FRETE = :v WHERE SEQUENCIAL_ROMANEIO = :r"),
           {{QStringLiteral("v"), total}, {QStringLiteral("r"), romaneio}});
}

// Both calculations start here, so an unknown load list or one with closed freight is refused
// before anything is written. The left joins let a load list without vehicle or sector through
// with null columns; each calculation decides what that means.
QVariantMap romaneio(Session &s, const QVariant &seq)
{
    QVariantMap r = linha(s,
                          QStringLiteral("SELECT R.*, E.CODIGO_TIPO, E.CAPACIDADE_CARGA CAPACIDADE_VEICULO, S.DISTANCIA_KM\n"
                                         "  FROM NOVRA_VEN.ROMANEIO R\n"
                                         "  LEFT JOIN NOVRA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
                                         "  LEFT JOIN NOVRA_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA\n"
                                         " WHERE R.SEQUENCIAL_ROMANEIO = :r"),
                          {{QStringLiteral("r"), seq}});
    if (r.isEmpty())
        raiseApplicationError(20001, QStringLiteral("Romaneio %1 não encontrado.").arg(seq.toString()));
    if (!r.value(QStringLiteral("DATA_FECHAMENTO_FRETE")).isNull())
        raiseApplicationError(20001, QStringLiteral("O frete do romaneio %1 já foi fechado e não pode ser recalculado.").arg(seq.toString()));
    return r;
}

// Shares `total` over the apportioned orders by gross weight; the last one takes the cents the
// rounding leaves, so the shares add up to the total.
void rateia(Session &s, const std::vector<Pedido> &lista, double total)
{
    // The base holds the apportioned orders alone, so their fractions add up to one.
    double peso = 0;
    for (const auto &p : lista)
        if (p.rateio)
            peso += p.bruto;
    // The remainder must go to an order that carries weight, so the last index is found first. If
    // none qualifies it stays -1 and each order gets 0.
    int ultimo = -1;
    for (int i = 0; i < int(lista.size()); ++i)
        if (lista[i].rateio && lista[i].bruto > 0)
            ultimo = i;
    // Example: a total of 100.00 over three equal weights gives 33.33 and 33.33, and the last
    // takes 100 - 66.66 = 33.34. Plain rounding of all three would stop at 99.99.
    double distribuido = 0;
    for (int i = 0; i < int(lista.size()); ++i) {
        const auto &p = lista[i];
        double v = 0;
        if (i == ultimo)
            v = round2(total - distribuido);
        else if (p.rateio && peso > 0 && p.bruto > 0)
            v = round2(total * p.bruto / peso);
        distribuido += v;
        gravaPedido(s, p.seq, v);
    }
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO"), [](Session &s, Args &a) -> QVariant {
        const QVariant seq = a.value(0);
        const QVariantMap r = romaneio(s, seq);
        // Either flag switches the carrier's calculation from the normal one to the transhipment
        // one in the join below.
        const bool transbordo =
            r.value(QStringLiteral("TRANSBORDO_CARGA")).toInt() == 1 || r.value(QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO")).toInt() == 1;
        // The column goes into the text because a bind can carry a value but not a column name; it
        // is one of two fixed strings. The inner join also gives no row when the carrier has a
        // record but that calculation is not set.
        const QVariantMap c = linha(s,
                                    QStringLiteral("SELECT C.* FROM NOVRA_VEN.TRANSPORTADORA_FRETE_VENDA T\n"
                                                   "  JOIN NOVRA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = %1\n"
                                                   " WHERE T.SEQUENCIAL_TRANSPORTADORA = :t AND T.CODIGO_EMPRESA = :e")
                                        .arg(transbordo ? QStringLiteral("T.ID_CALCULO_TRANSBORDO") : QStringLiteral("T.ID_CALCULO_FRETE")),
                                    {{QStringLiteral("t"), r.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))},
                                     {QStringLiteral("e"), r.value(QStringLiteral("CODIGO_EMPRESA"))}});
        if (c.isEmpty())
            raiseApplicationError(20001, QStringLiteral("A transportadora do romaneio não possui cálculo de frete de venda para a empresa."));
        // A null distance becomes 0 and can match only a range that includes 0.
        const double distancia = r.value(QStringLiteral("DISTANCIA_KM")).toDouble();
        // BETWEEN includes both ends, so a distance on a shared border matches two ranges: with 0
        // to 100 and 100 to 200, a distance of 100 finds both. The sort makes linha() take the
        // lower one. A null value type becomes 'P', which no branch names, so it is priced per kg.
        const QVariantMap t =
            linha(s,
                  QStringLiteral("SELECT NVL(I.TIPO_VALOR, 'P') TIPO_VALOR, F.ID_PRECO_FRETE_DESTINO_FROTA, NVL(F.VALOR, 0) VALOR, NVL(F.PESO_MAXIMO, 0) PESO_MAXIMO,\n"
                                 "       NVL(K.FAIXA_KM_INICIAL, 0) FAIXA_KM_INICIAL, NVL(K.FATOR, 0) FATOR, K.TIPO, NVL(K.VALOR_BONUS_KM, 0) VALOR_BONUS_KM,\n"
                                 "       NVL(K.VALOR_BONUS_KM_PESO, 0) VALOR_BONUS_KM_PESO, NVL(TF.CAPACIDADE_KG, 0) CAPACIDADE_KG\n"
                                 "  FROM NOVRA_VEN.PRECO_FRETE_DESTINO_ITEM I\n"
                                 "  JOIN NOVRA_VEN.PRECO_FRETE_DESTINO_FROTA F ON F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM AND F.TIPO_FROTA = :tipo\n"
                                 "  JOIN NOVRA_VEN.PRECO_FRETE_FAIXA_KM K ON K.ID_PRECO_FRETE_DESTINO_FROTA = F.ID_PRECO_FRETE_DESTINO_FROTA\n"
                                 "   AND :d BETWEEN K.FAIXA_KM_INICIAL AND K.FAIXA_KM_FINAL\n"
                                 "  LEFT JOIN NOVRA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = F.TIPO_FROTA\n"
                                 " WHERE I.ID_PRECO_FRETE_DESTINO = :tab AND I.ID_SETOR_ENTREGA = :setor\n"
                                 " ORDER BY K.FAIXA_KM_INICIAL"),
                  {{QStringLiteral("tipo"), r.value(QStringLiteral("CODIGO_TIPO"))},
                   {QStringLiteral("d"), distancia},
                   {QStringLiteral("tab"), c.value(QStringLiteral("ID_PRECO_FRETE_DESTINO"))},
                   {QStringLiteral("setor"), r.value(QStringLiteral("ID_SETOR_ENTREGA"))}});
        if (t.isEmpty())
            raiseApplicationError(20001, QStringLiteral("Não existe tabela de preço de frete para o setor de entrega, o veículo e a distância do romaneio."));

        const auto lista = pedidos(s, seq);
        // This weight counts all orders of the load list, also those out of the apportioning, as
        // it measures what the vehicle carries; rateia makes its own sum for the shares.
        double bruto = 0;
        for (const auto &p : lista)
            bruto += p.bruto;
        const QString tipo = t.value(QStringLiteral("TIPO_VALOR")).toString();
        // The price comes from the load list itself; the table's VALOR is used in the 'FB' case
        // only.
        const double preco = r.value(QStringLiteral("VALOR_FRETE_TABELA")).toDouble();
        const double capacidadeFrota = t.value(QStringLiteral("CAPACIDADE_KG")).toDouble();
        double frete = 0;
        if (tipo == QLatin1String("K")) {
            raiseApplicationError(20001, QStringLiteral("Tabela de preço de frete por faixa de peso: calcule no fechamento de frete de venda."));
        } else if (tipo == QLatin1String("F") || tipo == QLatin1String("C")) {
            frete = preco;
        } else if (tipo == QLatin1String("M")) {
            // Per km; the factor weighs the trip by the real weight above the fleet's
            // capacity (R) or always by the fleet's capacity (C).
            double fator = 1;
            // With price 5, 100 km, factor 1.2 and capacity 10000, mode R gives 5 * 100 * 1.2 =
            // 600 for 12000 kg and 500 for 9000 kg. A missing capacity reads as 0 and never
            // triggers the factor in mode R, while mode C applies it at either weight.
            const double f = t.value(QStringLiteral("FATOR")).toDouble();
            const QString modo = t.value(QStringLiteral("TIPO")).toString();
            if (f > 0 && (modo == QLatin1String("C") || (modo == QLatin1String("R") && capacidadeFrota > 0 && bruto > capacidadeFrota)))
                fator = f;
            frete = preco * distancia * fator;
        } else if (tipo == QLatin1String("FB")) {
            // A base value plus a bonus per km beyond the start of the range, and a second bonus
            // over the same km when the load exceeds the maximum weight. With base 300, start 50,
            // distance 80, bonuses 2 and 1 and maximum 10000, a load of 12000 costs 300 + 60 + 30
            // = 390 and one of 9000 costs 360. A maximum of 0 means no weight limit.
            const double inicial = t.value(QStringLiteral("FAIXA_KM_INICIAL")).toDouble();
            const double pesoMaximo = t.value(QStringLiteral("PESO_MAXIMO")).toDouble();
            const double excesso = distancia > inicial ? distancia - inicial : 0;
            frete = t.value(QStringLiteral("VALOR")).toDouble() + t.value(QStringLiteral("VALOR_BONUS_KM")).toDouble() * excesso
                    + ((pesoMaximo > 0 && pesoMaximo < bruto) ? t.value(QStringLiteral("VALOR_BONUS_KM_PESO")).toDouble() * (distancia - inicial) : 0);
        } else {
            frete = preco * bruto;  // per kg
        }
        double entrega = 0;
        // The count must exceed the limit: with a limit of 5, five orders add nothing and the
        // sixth brings in the fee. The fee is added once, not per order.
        if (int(lista.size()) > c.value(QStringLiteral("QUANTIDADE_ENTREGA")).toInt() && r.value(QStringLiteral("PAGAR_ENTREGA")).toInt() == 1)
            entrega = round2(c.value(QStringLiteral("VALOR_ENTREGA")).toDouble() / 1000.0);
        // Each part is rounded before it is added, so the total equals the sum of the amounts as
        // shown in cents; null expenses count as 0. The rounding after the loop removes the binary
        // residue of the additions.
        double total = round2(frete) + entrega;
        for (const char *col : {"VALOR_DESCARGA", "VALOR_PEDAGIO", "VALOR_SEGURO", "DESPESA_ADICIONAL_FRETE"})
            total += round2(r.value(QString::fromLatin1(col)).toDouble());
        total = round2(total);
        // The same rounded total goes to the shares and to the load list, which keeps the two in
        // agreement.
        rateia(s, lista, total);
        gravaTotal(s, seq, total);
        return QVariant();
    });

    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL"), [](Session &s, Args &a) -> QVariant {
        const QVariant seq = a.value(0);
        const QVariantMap r = romaneio(s, seq);
        const double preco = r.value(QStringLiteral("VALOR_FRETE_TABELA")).toDouble();
        const double capacidade = r.value(QStringLiteral("CAPACIDADE_VEICULO")).toDouble();
        const auto lista = pedidos(s, seq);
        // Here the base excludes orders out of the apportioning, unlike the weight in the
        // automatic calculation.
        double bruto = 0;
        for (const auto &p : lista)
            if (p.rateio)
                bruto += p.bruto;
        double total = 0;
        for (const auto &p : lista) {
            double v = 0;
            // Price 0.10, capacity 10000, order of 2000 kg, expense 10: if the load weighs 8000,
            // the share is 0.10 * 10000 / 8000 * 2000 + 10 = 260; if it weighs 12000, it is 0.10 *
            // 2000 + 10 = 210. At exactly the capacity both formulas agree. An apportioned order
            // with weight is part of bruto, so the divisor is above zero. Orders failing the test
            // get 0, their expense included.
            if (preco > 0 && !r.value(QStringLiteral("CODIGO_VEICULO")).isNull() && p.rateio && p.bruto > 0) {
                // Below capacity the freight of a full truck is shared by gross weight.
                if (bruto > capacidade)
                    v = round2(preco * p.bruto + p.despesa);
                else
                    v = round2(round2(preco * capacidade / bruto * p.bruto + p.despesa));
            }
            // The total is built from the rounded shares, the reverse of rateia, so there are no
            // cents left to place.
            total += v;
            gravaPedido(s, p.seq, v);
        }
        gravaTotal(s, seq, round2(total));
        return QVariant();
    });
    return true;
}();

}  // namespace
